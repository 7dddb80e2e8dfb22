/*
 * Loads libxslt and libexslt at run time and binds the functions and variables that the XML layer
 * needs to the pointers of a vekXSLTLibrary. Get triggers the load through XSLTLoadedOnce, which
 * keeps the outcome in a static object; IfLoaded only looks at that outcome through s_xsltLoaded.
 * Errors travel as text from the loader or binder up to Get, which reports them.
 */
#include "vekXSLTLibrary.h"

#include "vekXMLErrorRep.h"

#include "plBindFunction.h"

namespace
{
// The number at the end is the library's binary interface version, so a library with an
// incompatible interface is not picked up under this name.
const char XSLT_FILE_NAME[] = "libxslt.so.1";
const char EXSLT_FILE_NAME[] = "libexslt.so.0";

// Binds every name of one library; the first missing one is named in error.
class XSLTBinder
{
public:
    XSLTBinder(void* library, const char* fileName, std::string& error) : m_library(library), m_fileName(fileName), m_error(error) {}

    template <typename FunctionPointer>
    XSLTBinder& Function(const char* name, FunctionPointer& function)
    {
        // Once an error is set, the remaining calls of the chain do nothing, so the message names
        // the first missing symbol and is not overwritten.
        if (m_error.empty() && !platform::BindFunction(m_library, name, function))
            Missing(name);
        return *this;
    }
    template <typename Value>
    XSLTBinder& Variable(const char* name, Value*& variable)
    {
        if (m_error.empty() && !platform::BindVariable(m_library, name, variable))
            Missing(name);
        return *this;
    }

private:
    void* m_library;
    const char* m_fileName;
    std::string& m_error;

    void Missing(const char* name) { m_error = std::string(m_fileName) + " has no " + name; }
};

// Null with the reason in error when the library cannot be loaded.
void* LoadXSLTPart(const char* fileName, std::string& error)
{
    std::string reason;
    void* library = platform::LoadLibraryForProcess(fileName, reason);
    if (library == nullptr)
        error = std::string(fileName) + " cannot be loaded: " + reason;
    return library;
}

// The outcome of the one load: either loaded is true and library is fully bound, or error holds
// the reason and the pointers in library are still null.
struct LoadedXSLT
{
    bool loaded = false;
    std::string error;
    vekXSLTLibrary library;
};

// Loaded once per copy of this code; the outcome, good or bad, is kept.
LoadedXSLT* s_xsltLoaded = nullptr;

const LoadedXSLT& XSLTLoadedOnce()
{
    // The initialiser of a local static runs once, even when several threads arrive together. A
    // failed load is therefore not tried again while the program runs, and the address of the
    // library inside stays the same.
    static LoadedXSLT loaded = [] {
        LoadedXSLT made;
        made.loaded = vekXSLTLibrary::Load(XSLT_FILE_NAME, EXSLT_FILE_NAME, made.library, made.error);
        return made;
    }();
    // Set only after the load has finished, so IfLoaded gives null for a program that has not
    // called Get.
    s_xsltLoaded = &loaded;
    return loaded;
}
} // namespace

bool vekXSLTLibrary::Load(const char* xsltFileName, const char* exsltFileName, vekXSLTLibrary& library, std::string& error)
{
    error.clear();
    // Bound into a local first: the caller's library changes only after both libraries have loaded
    // and all names were found, and never ends up half filled.
    vekXSLTLibrary made;
    void* xslt = LoadXSLTPart(xsltFileName, error);
    if (xslt == nullptr)
        return false;
    XSLTBinder(xslt, xsltFileName, error)
        .Function("xsltParseStylesheetFile", made.ParseStylesheetFile)
        .Function("xsltFreeStylesheet", made.FreeStylesheet)
        .Function("xsltNewTransformContext", made.NewTransformContext)
        .Function("xsltFreeTransformContext", made.FreeTransformContext)
        .Function("xsltApplyStylesheetUser", made.ApplyStylesheetUser)
        .Function("xsltSaveResultToFd", made.SaveResultToFd)
        .Function("xsltSaveResultToString", made.SaveResultToString)
        .Function("xsltSetLoaderFunc", made.SetLoaderFunc)
        .Function("xsltGetDefaultSecurityPrefs", made.GetDefaultSecurityPrefs)
        .Function("xsltNewSecurityPrefs", made.NewSecurityPrefs)
        .Function("xsltSetDefaultSecurityPrefs", made.SetDefaultSecurityPrefs)
        .Function("xsltSetSecurityPrefs", made.SetSecurityPrefs)
        .Function("xsltSecurityForbid", made.SecurityForbid)
        .Function("xsltSetGenericErrorFunc", made.SetGenericErrorFunc)
        .Variable("xsltDocDefaultLoader", made.DocDefaultLoader)
        .Variable("xsltGenericError", made.GenericError)
        .Variable("xsltGenericErrorContext", made.GenericErrorContext);
    if (!error.empty())
        return false;
    // When this second load fails, libxslt stays loaded in the process, but its bound pointers are
    // dropped with the local object.
    void* exslt = LoadXSLTPart(exsltFileName, error);
    if (exslt == nullptr)
        return false;
    XSLTBinder(exslt, exsltFileName, error).Function("exsltRegisterAll", made.RegisterExsltFunctions);
    if (!error.empty())
        return false;
    library = made;
    return true;
}

const vekXSLTLibrary* vekXSLTLibrary::Get()
{
    const LoadedXSLT& loaded = XSLTLoadedOnce();
    if (loaded.loaded)
        return &loaded.library;
    // The load happens once, but the report is repeated for each call, using the kept reason.
    vekXMLErrorRep::ReportGeneric(nullptr, "XSL transforms are not available: %s\n", loaded.error.c_str());
    return nullptr;
}

const vekXSLTLibrary* vekXSLTLibrary::IfLoaded()
{
    // The pointer is also set after a failed load, so the loaded flag has to be checked as well.
    return s_xsltLoaded != nullptr && s_xsltLoaded->loaded ? &s_xsltLoaded->library : nullptr;
}
