#pragma once
// The process's language support: the root folder of the language folders, the current
// language domain, the C runtime's locale of the program, the names of the system's
// language and character set, and the language support's error codes.
//
// Locale changes stay inside this program: the process's own C-runtime locale is set, no
// user or system setting is ever changed, and UseLanguageNumbers switches the number format
// of the calling thread only.

#include "vekString.h"

#include <cstdint>

class vekNLSDomain;

// Error codes: bit 0 marks an error, bit 0x400 a language error.
enum vekNLSError
{
    vekNLSERROR_NONE = 0,
    vekNLSERROR_INIT = 5,
    vekNLSERROR_STAT = 9,               // the catalogue's size could not be read, or is below 28
    vekNLSERROR_OPEN = 17,
    vekNLSERROR_MAGIC = 33,
    vekNLSERROR_REVISION = 65,
    vekNLSERROR_NO_DOMAIN = 129,
    vekNLSERROR_MEMORY = 257,
    vekNLSERROR_DAMAGED = 513,          // a table, string or hash entry lies outside the file
    vekNLSERROR_LANG_FALLBACK = 3072,
    vekNLSERROR_LANG_SETTING = 5120,    // the language has no catalogue
    vekNLSERROR_DOMAIN_PATH = 9216,
    vekNLSERROR_DOMAIN_EXISTS = 17408,
    vekNLSERROR_LANG_FALLBACK_USED = 33792 // the base language's catalogue stands in
};

// Forms of GetSystemLanguageName.
enum vekNLSNameForm
{
    vekNLSNAME_ABBREVIATED_COUNTRY = 1, // "English-GBR"; "French" when language and country agree
    vekNLSNAME_COUNTRY = 2,             // "English-United Kingdom"
    vekNLSNAME_LANGUAGE = 3,            // "English"
    vekNLSNAME_CODES = 5                // "en-GB"
};

class vekNLSUtils
{
public:
    vekNLSUtils() = delete;

    static void SetRootFolder(const char* folder);
    static const vekString& GetRootFolder();
    // An empty name drops the domain. Otherwise the domain changes to the language (made
    // when there is none), then the program's C-runtime locale follows the name.
    static void SetLanguage(const char* language);
    // The domain's language; empty without domain.
    static vekString GetLanguage();
    static vekNLSDomain* GetDomain();
    // Replaces the current domain (the previous one is not deleted).
    static void SetDomain(vekNLSDomain* domain);
    static bool IsActive() { return GetDomain() != nullptr; }
    // The domain's option; empty without domain.
    static vekString GetOption(const char* section, const char* key);
    // The language's folder exists below the root.
    static bool LanguageExists(const char* language);
    // The current language's folder; empty without domain.
    static vekString GetLanguageFolder();
    // The language's bitmap file when it exists; otherwise empty.
    static vekString GetLanguageBitmap(const char* language);
    // "locale\" followed by the current language, or "English" without domain.
    static vekString GetLocaleSubfolder();
    static vekString GetLocaleSubfolder(const char* language);

    // The program's C-runtime locale for the category (LC_ALL, LC_NUMERIC ...): an empty
    // language selects the user's default. True when the C runtime accepted the name.
    static bool SetLocale(int category, const char* language);
    static bool SetLocaleCategory(int category);
    // The calling thread formats numbers in the language's format (flag set) or neutrally;
    // answers whether the decimal separator was other than "." before.
    static bool UseLanguageNumbers(bool flag);
    // The language of the program's current C-runtime locale (or, while that is the plain
    // "C" locale, of the user's locale environment) in a vekNLSNameForm; out is emptied
    // first and stays empty when the language cannot be told.
    static void GetSystemLanguageName(vekString& out, int form);
    // "ISO-8859-1", "Shift-JIS" or "UTF-8" after the current locale's character set.
    static void GetCodePageName(vekString& out);

    static const char* GetErrorName(int32_t code);
    static bool IsError(int32_t code) { return (code & 1) != 0; }
    static bool IsLanguageError(int32_t code) { return (code & 0x400) != 0; }
    // Writes the code's text to the system log as a warning; true.
    static bool ReportError(int32_t code);
};
