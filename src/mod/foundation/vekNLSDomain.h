#pragma once
// The process's language: the root folder of the language folders, the language name and
// the catalogue of that language, when one could be read. The language L lives in the
// folder root/L, which holds the catalogue "L.mo", the options file "options.cfg" and the
// bitmap "L.bmp". A language whose catalogue is missing or damaged runs untranslated; the
// error code tells why.

#include "vekNLSLanguage.h"
#include "vekString.h"

#include <cstdint>

class vekNLSCatalog;

class vekNLSDomain
{
public:
    // Stores both, then Load.
    vekNLSDomain(const char* rootFolder, const char* language);
    vekNLSDomain(const vekNLSDomain&) = delete;
    vekNLSDomain& operator=(const vekNLSDomain&) = delete;
    ~vekNLSDomain();

    // Opens the language's catalogue. For a name with a variant ("German-AT") whose
    // catalogue is missing, the base language's ("German") is taken and the error becomes
    // vekNLSERROR_LANG_FALLBACK_USED. Without a catalogue, a language other than "C" sets
    // vekNLSERROR_LANG_SETTING. True when a catalogue is open.
    bool Load();
    // The same language (ignoring case) changes nothing and answers true. Otherwise the
    // language is loaded; without its catalogue the system's language is tried, and then
    // "C" is taken; both answer false.
    bool ChangeLanguage(const char* language);

    // The translation, or the same pointer when there is none.
    const char* TranslateText(const char* text) const;
    // The key's value in that section of the language's "options.cfg"; empty without one.
    vekString GetOption(const char* section, const char* key) const;
    // The open catalogue's file; empty without one.
    vekString GetCatalogueFileName() const;
    const vekString& GetRootFolder() const { return m_rootFolder; }

    int32_t GetError() const { return m_error; }
    void SetError(int32_t error) { m_error = error; }
    const vekNLSLanguage& GetLanguage() const { return m_language; }
    bool IsLoaded() const { return m_loaded; }
    bool HasCatalogue() const { return m_catalogue != nullptr; }

    // root/language, root/language/language.mo and root/language/options.cfg.
    static vekString GetFolder(const char* rootFolder, const char* language);
    static vekString GetCatalogueName(const char* rootFolder, const char* language);
    static vekString GetOptionsName(const char* rootFolder, const char* language);

private:
    int32_t m_error = 0;
    vekString m_rootFolder;
    bool m_loaded = false;
    vekNLSLanguage m_language;
    vekNLSCatalog* m_catalogue = nullptr;

    // Opens the catalogue of that language's folder; true when it could be read.
    bool OpenCatalogue(const char* language);
    void DropCatalogue();
};
