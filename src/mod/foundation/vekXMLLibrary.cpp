#include "vekXMLLibrary.h"

#include "vekPathUtils.h"
#include "vekString.h"
#include "vekXMLErrorRep.h"

#include "plFileSystem.h"

#include <libexslt/exslt.h>
#include <libxml/globals.h>
#include <libxml/parser.h>
#include <libxml/xmlIO.h>
#include <libxslt/documents.h>
#include <libxslt/security.h>
#include <libxslt/xsltutils.h>

#include <filesystem>

namespace
{
// Process-wide and unguarded: all XML work runs on the user-interface thread.
bool s_parserRunning = false;
bool s_extensionsRegistered = false;
bool s_loadersInstalled = false;
xsltDocLoaderFunc s_libraryStylesheetLoader = nullptr;
// The loader that was in place when ours was installed; it is put back when ours goes.
xsltDocLoaderFunc s_replacedStylesheetLoader = nullptr;

// What the libraries held before this copy of the code installed its own, so that a plug-in
// that carries this code can hand them back before it is unloaded.
struct Previous
{
    bool saved = false;
    xmlGenericErrorFunc generic = nullptr;
    void* genericContext = nullptr;
    xmlGenericErrorFunc xsltGeneric = nullptr;
    void* xsltGenericContext = nullptr;
    xmlStructuredErrorFunc structured = nullptr;
    void* structuredContext = nullptr;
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

void InstallLoaders()
{
    if (s_loadersInstalled)
        return;
    s_loadersInstalled = true;
    // Refuses http and ftp addresses for every document, DTD, schema part or stylesheet.
    xmlSetExternalEntityLoader(xmlNoNetExternalEntityLoader);
    // Ours calls libxslt's own loader, never the one another copy of this code installed:
    // a plug-in's copy goes with the plug-in, and a loader that calls into it would then
    // call code that is gone (or, with the plug-in loaded again at the same place, itself).
    s_replacedStylesheetLoader = xsltDocDefaultLoader;
    xsltSetLoaderFunc(nullptr);
    s_libraryStylesheetLoader = xsltDocDefaultLoader;
    xsltSetLoaderFunc(LoadStylesheetDocument);
    // The process's default settings are shared by every copy of this code (a plug-in carries
    // its own): one made earlier is tightened, not replaced and lost.
    xsltSecurityPrefsPtr prefs = xsltGetDefaultSecurityPrefs();
    if (prefs == nullptr)
    {
        prefs = xsltNewSecurityPrefs();
        if (prefs != nullptr)
            xsltSetDefaultSecurityPrefs(prefs);
    }
    if (prefs != nullptr)
    {
        xsltSetSecurityPrefs(prefs, XSLT_SECPREF_READ_NETWORK, xsltSecurityForbid);
        xsltSetSecurityPrefs(prefs, XSLT_SECPREF_WRITE_NETWORK, xsltSecurityForbid);
    }
}
} // namespace

vekXMLLibrary::vekXMLLibrary()
{
    xmlInitParser();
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

void vekXMLLibrary::RegisterExtensions()
{
    if (s_extensionsRegistered)
        return;
    exsltRegisterAll();
    s_extensionsRegistered = true;
}

void vekXMLLibrary::InstallHandlers()
{
    if (!s_previous.saved)
    {
        s_previous.saved = true;
        s_previous.generic = xmlGenericError;
        s_previous.genericContext = xmlGenericErrorContext;
        s_previous.xsltGeneric = xsltGenericError;
        s_previous.xsltGenericContext = xsltGenericErrorContext;
        s_previous.structured = xmlStructuredError;
        s_previous.structuredContext = xmlStructuredErrorContext;
    }
    xmlSetGenericErrorFunc(nullptr, vekXMLErrorRep::ReportGeneric);
    xsltSetGenericErrorFunc(nullptr, vekXMLErrorRep::ReportGeneric);
    xmlSetStructuredErrorFunc(nullptr, vekXMLErrorRep::ReportStructured);
    InstallLoaders();
}

void vekXMLLibrary::UninstallHandlers()
{
    if (s_loadersInstalled && xsltDocDefaultLoader == LoadStylesheetDocument)
        xsltSetLoaderFunc(s_replacedStylesheetLoader);
    s_loadersInstalled = false;
    if (!s_previous.saved)
        return;
    if (xmlGenericError == vekXMLErrorRep::ReportGeneric)
        xmlSetGenericErrorFunc(s_previous.genericContext, s_previous.generic);
    if (xsltGenericError == vekXMLErrorRep::ReportGeneric)
        xsltSetGenericErrorFunc(s_previous.xsltGenericContext, s_previous.xsltGeneric);
    if (xmlStructuredError == vekXMLErrorRep::ReportStructured)
        xmlSetStructuredErrorFunc(s_previous.structuredContext, s_previous.structured);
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
