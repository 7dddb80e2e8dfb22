#include "vekXMLLibrary.h"

#include "vekPathUtils.h"
#include "vekString.h"
#include "vekXMLErrorRep.h"

#include "plFileSystem.h"

#include "vekXSLTLibrary.h"

#include <libxml/globals.h>
#include <libxml/parser.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlschemastypes.h>

#include <filesystem>

namespace
{
// Process-wide and unguarded: all XML work runs on the user-interface thread.
bool s_parserRunning = false;
bool s_extensionsRegistered = false;
bool s_entityLoaderInstalled = false;
bool s_stylesheetLoaderInstalled = false;
xsltDocLoaderFunc s_libraryStylesheetLoader = nullptr;
// The loader that was in place when ours was installed; it is put back when ours goes.
xsltDocLoaderFunc s_replacedStylesheetLoader = nullptr;

// What the libraries held before this copy of the code installed its own, so that a plug-in
// that carries this code can hand them back before it is unloaded. libxslt's part is saved
// when this copy first installs its function there, which is when it first transforms.
struct Previous
{
    bool saved = false;
    xmlGenericErrorFunc generic = nullptr;
    void* genericContext = nullptr;
    xmlStructuredErrorFunc structured = nullptr;
    void* structuredContext = nullptr;
    bool xsltSaved = false;
    xmlGenericErrorFunc xsltGeneric = nullptr;
    void* xsltGenericContext = nullptr;
};
Previous s_previous;

// Stylesheets and the documents they load never reach the network and never read an
// external DTD. Stylesheets (files of the installation) still have their entities replaced,
// as XSLT needs; documents a stylesheet reads are data and get no entity replaced.
xmlDocPtr LoadStylesheetDocument(const xmlChar* uri, xmlDictPtr dict, int options, void* context, xsltLoadType type)
{
    options &= ~(XML_PARSE_DTDLOAD | XML_PARSE_DTDATTR | XML_PARSE_DTDVALID | XML_PARSE_XINCLUDE);
    if (type == XSLT_LOAD_DOCUMENT)
        options &= ~XML_PARSE_NOENT;
    options |= XML_PARSE_NONET;
    return s_libraryStylesheetLoader(uri, dict, options, context, type);
}

void InstallEntityLoader()
{
    if (s_entityLoaderInstalled)
        return;
    s_entityLoaderInstalled = true;
    // Refuses http and ftp addresses for every document, DTD, schema part or stylesheet.
    xmlSetExternalEntityLoader(xmlNoNetExternalEntityLoader);
}

void InstallStylesheetLoader(const vekXSLTLibrary& xslt)
{
    if (s_stylesheetLoaderInstalled)
        return;
    s_stylesheetLoaderInstalled = true;
    // Ours calls libxslt's own loader, never the one another copy of this code installed:
    // a plug-in's copy goes with the plug-in, and a loader that calls into it would then
    // call code that is gone (or, with the plug-in loaded again at the same place, itself).
    s_replacedStylesheetLoader = *xslt.DocDefaultLoader;
    xslt.SetLoaderFunc(nullptr);
    s_libraryStylesheetLoader = *xslt.DocDefaultLoader;
    xslt.SetLoaderFunc(LoadStylesheetDocument);
    // The process's default settings are shared by every copy of this code (a plug-in carries
    // its own): one made earlier is tightened, not replaced and lost.
    xsltSecurityPrefsPtr prefs = xslt.GetDefaultSecurityPrefs();
    if (prefs == nullptr)
    {
        prefs = xslt.NewSecurityPrefs();
        if (prefs != nullptr)
            xslt.SetDefaultSecurityPrefs(prefs);
    }
    if (prefs != nullptr)
    {
        xslt.SetSecurityPrefs(prefs, XSLT_SECPREF_READ_NETWORK, xslt.SecurityForbid);
        xslt.SetSecurityPrefs(prefs, XSLT_SECPREF_WRITE_NETWORK, xslt.SecurityForbid);
    }
}

// libxslt's part of InstallHandlers.
void InstallStylesheetHandlers(const vekXSLTLibrary& xslt)
{
    if (!s_previous.xsltSaved)
    {
        s_previous.xsltSaved = true;
        s_previous.xsltGeneric = *xslt.GenericError;
        s_previous.xsltGenericContext = *xslt.GenericErrorContext;
    }
    xslt.SetGenericErrorFunc(nullptr, vekXMLErrorRep::ReportGeneric);
    InstallStylesheetLoader(xslt);
}
} // namespace

vekXMLLibrary::vekXMLLibrary()
{
    xmlInitParser();
    // The schema types every validation uses, made once here: made on first use, two threads
    // validating at once could both make them.
    xmlSchemaInitTypes();
    s_parserRunning = true;
}

vekXMLLibrary::~vekXMLLibrary()
{
    xmlCleanupParser();
    s_parserRunning = false;
}

bool vekXMLLibrary::IsRunning()
{
    return s_parserRunning;
}

const vekXSLTLibrary* vekXMLLibrary::StartStylesheets()
{
    const vekXSLTLibrary* xslt = vekXSLTLibrary::Get();
    if (xslt == nullptr)
        return nullptr;
    InstallStylesheetHandlers(*xslt);
    if (!s_extensionsRegistered)
    {
        xslt->RegisterExsltFunctions();
        s_extensionsRegistered = true;
    }
    return xslt;
}

void vekXMLLibrary::InstallHandlers()
{
    if (!s_previous.saved)
    {
        s_previous.saved = true;
        s_previous.generic = xmlGenericError;
        s_previous.genericContext = xmlGenericErrorContext;
        s_previous.structured = xmlStructuredError;
        s_previous.structuredContext = xmlStructuredErrorContext;
    }
    xmlSetGenericErrorFunc(nullptr, vekXMLErrorRep::ReportGeneric);
    xmlSetStructuredErrorFunc(nullptr, vekXMLErrorRep::ReportStructured);
    InstallEntityLoader();
    if (const vekXSLTLibrary* xslt = vekXSLTLibrary::IfLoaded())
        InstallStylesheetHandlers(*xslt);
}

void vekXMLLibrary::UninstallHandlers()
{
    const vekXSLTLibrary* xslt = vekXSLTLibrary::IfLoaded();
    if (xslt != nullptr)
    {
        if (s_stylesheetLoaderInstalled && *xslt->DocDefaultLoader == LoadStylesheetDocument)
            xslt->SetLoaderFunc(s_replacedStylesheetLoader);
        if (s_previous.xsltSaved && *xslt->GenericError == vekXMLErrorRep::ReportGeneric)
            xslt->SetGenericErrorFunc(s_previous.xsltGenericContext, s_previous.xsltGeneric);
    }
    s_stylesheetLoaderInstalled = false;
    s_entityLoaderInstalled = false;
    if (s_previous.saved)
    {
        if (xmlGenericError == vekXMLErrorRep::ReportGeneric)
            xmlSetGenericErrorFunc(s_previous.genericContext, s_previous.generic);
        if (xmlStructuredError == vekXMLErrorRep::ReportStructured)
            xmlSetStructuredErrorFunc(s_previous.structuredContext, s_previous.structured);
    }
    s_previous = Previous();
}

int vekXMLLibrary::GetSafeParseOptions()
{
    return XML_PARSE_NONET;
}

std::string vekXMLLibrary::ResolveFileName(const char* fileName)
{
    vekString path(fileName);
    ToForwardSlashes(path);
    return platform::FileSystem::ResolveIgnoringCase(path.GetString());
}

bool vekXMLLibrary::IsReadOnlyFile(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error || !fs::is_regular_file(status))
        return false;
    const fs::perms write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    return (status.permissions() & write) == fs::perms::none;
}
