#pragma once
// Process-wide start and stop of the XML parser, the EXSLT extensions, and the hooks every
// XML parse runs under: the error routing of vekXMLErrorRep and loaders that keep parsing
// off the network and away from external entities (XML from outside is untrusted).

#include <string>

struct vekXSLTLibrary;

class vekXMLLibrary
{
public:
    // Starts the parser for the object's life.
    vekXMLLibrary();
    vekXMLLibrary(const vekXMLLibrary&) = delete;
    vekXMLLibrary& operator=(const vekXMLLibrary&) = delete;
    // Stops the parser; no document may be used afterwards.
    ~vekXMLLibrary();

    static bool IsRunning();
    // Makes stylesheets ready to use: loads libxslt and libexslt on the first call, installs
    // this code's error function and stylesheet loader there, and registers the EXSLT
    // functions once. Null, with the reason reported to vekXMLErrorRep, when the libraries
    // cannot be loaded.
    static const vekXSLTLibrary* StartStylesheets();
    // Installs vekXMLErrorRep as the generic and structured error functions of libxml2 (and
    // of libxslt once it is loaded), and the loaders that refuse network access and external
    // entities.
    static void InstallHandlers();
    // Hands back what InstallHandlers replaced (error functions and the stylesheet loader)
    // where this code's own are still installed: a plug-in carrying this code calls it
    // before it is unloaded, so that nothing points into its code afterwards.
    static void UninstallHandlers();
    // The options every parse adds to its own: no network access.
    static int GetSafeParseOptions();
    // The name with "\" made "/" and, when no such file exists, the one entry of its folder
    // whose name matches it ignoring case (a new file keeps the name as given).
    static std::string ResolveFileName(const char* fileName);
    // True for a file carrying the read-only mark (no write permission for anyone): the XML
    // writers do not overwrite it, even where the process could write it anyway.
    static bool IsReadOnlyFile(const std::string& path);
};
