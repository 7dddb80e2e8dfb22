#pragma once
// libxslt and libexslt, loaded when a stylesheet is first used instead of at every start (a
// transform is rare, and the loader would otherwise map both libraries and bind their symbols
// each time the program starts). The functions and variables the XML layer uses are reached
// through the pointers here; each copy of the XML layer (the program's, a plug-in's) binds its
// own to the process's one copy of the libraries, which stays loaded for good. Only the XML
// layer's sources include this header.

#include <libexslt/exslt.h>
#include <libxslt/documents.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <string>

struct vekXSLTLibrary
{
    // The libraries with everything bound, loaded on the first call. Null when either cannot
    // be loaded or lacks something this code uses: each call then reports why to the XML
    // error reporter, so the failed transform carries the reason.
    static const vekXSLTLibrary* Get();
    // The libraries when an earlier Get loaded them; null otherwise, loading nothing.
    static const vekXSLTLibrary* IfLoaded();
    // Loads the libraries of these file names and binds everything into library. False with
    // error saying which library and why when one cannot be loaded or lacks a name.
    static bool Load(const char* xsltFileName, const char* exsltFileName, vekXSLTLibrary& library, std::string& error);

    decltype(&::xsltParseStylesheetFile) ParseStylesheetFile = nullptr;
    decltype(&::xsltFreeStylesheet) FreeStylesheet = nullptr;
    decltype(&::xsltNewTransformContext) NewTransformContext = nullptr;
    decltype(&::xsltFreeTransformContext) FreeTransformContext = nullptr;
    decltype(&::xsltApplyStylesheetUser) ApplyStylesheetUser = nullptr;
    decltype(&::xsltSaveResultToFd) SaveResultToFd = nullptr;
    decltype(&::xsltSaveResultToString) SaveResultToString = nullptr;
    decltype(&::xsltSetLoaderFunc) SetLoaderFunc = nullptr;
    decltype(&::xsltGetDefaultSecurityPrefs) GetDefaultSecurityPrefs = nullptr;
    decltype(&::xsltNewSecurityPrefs) NewSecurityPrefs = nullptr;
    decltype(&::xsltSetDefaultSecurityPrefs) SetDefaultSecurityPrefs = nullptr;
    decltype(&::xsltSetSecurityPrefs) SetSecurityPrefs = nullptr;
    decltype(&::xsltSecurityForbid) SecurityForbid = nullptr;
    decltype(&::xsltSetGenericErrorFunc) SetGenericErrorFunc = nullptr;
    decltype(&::exsltRegisterAll) RegisterExsltFunctions = nullptr;
    // libxslt's process-wide settings: the stylesheet loader and the generic error function.
    xsltDocLoaderFunc* DocDefaultLoader = nullptr;
    xmlGenericErrorFunc* GenericError = nullptr;
    void** GenericErrorContext = nullptr;
};
