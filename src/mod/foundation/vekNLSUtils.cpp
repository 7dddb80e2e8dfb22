/*
 * Keeps the process's root folder and current language domain, and answers questions about
 * languages, locales and NLS errors. SetRootFolder should come before the first SetLanguage,
 * because a new domain copies the root; SetLanguage then makes or changes the domain and sets the
 * C locale. GetLanguage, GetOption and GetLanguageFolder answer empty strings while there is no
 * domain. The system's language name is derived apart from the domain, by CurrentLocaleName and
 * Describe, from the locale and the environment.
 */
#include "vekNLSUtils.h"

#include "vekNLSDomain.h"
#include "vekNLSNeutralNumbers.h"
#include "vekPathUtils.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <locale.h>
#include <string>
#include <strings.h>
#include <syslog.h>

namespace
{

vekString& RootFolder()
{
    // Made on first use, so it is ready even when other static objects ask for it during start-up.
    static vekString folder;
    return folder;
}

vekNLSDomain* s_domain = nullptr;

// English names of the languages by ISO 639-1 code; other languages are named by the
// locale's own description.
struct LanguageName
{
    const char* code;
    const char* name;
};

const LanguageName LANGUAGE_NAMES[] = {
    {"cs", "Czech"},      {"da", "Danish"},    {"de", "German"},   {"el", "Greek"},      {"en", "English"},
    {"es", "Spanish"},    {"fi", "Finnish"},   {"fr", "French"},   {"hr", "Croatian"},   {"hu", "Hungarian"},
    {"it", "Italian"},    {"ja", "Japanese"},  {"ko", "Korean"},   {"nb", "Norwegian"},  {"nl", "Dutch"},
    {"nn", "Norwegian"},  {"no", "Norwegian"}, {"pl", "Polish"},   {"pt", "Portuguese"}, {"ro", "Romanian"},
    {"ru", "Russian"},    {"sk", "Slovak"},    {"sl", "Slovenian"}, {"sv", "Swedish"},   {"tr", "Turkish"},
    {"zh", "Chinese"},
};

// What is known of a locale's language and country.
struct LocaleNames
{
    std::string languageCode; // ISO 639, "en"
    std::string countryCode;  // ISO 3166, "GB"
    std::string language;     // English name, "English"
    std::string country;      // English name, "United Kingdom"
    std::string languageAbbreviation; // "ENG"
    std::string countryAbbreviation;  // "GBR"
};

bool IsPlainCLocale(const char* name)
{
    // The prefix test catches names with a code set, such as "C.UTF-8".
    return !name || !*name || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0 ||
           std::strncmp(name, "C.", 2) == 0;
}

std::string Upper(std::string text)
{
    for (char& c : text)
    {
        // ASCII letters only, so the result does not depend on the locale in force.
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

// The locale of the program's messages; while that is the plain "C" locale, the user's
// locale as the environment names it.
std::string CurrentLocaleName()
{
    const char* current = std::setlocale(LC_MESSAGES, nullptr);
    if (!IsPlainCLocale(current))
        return current;
    // The first variable with a value decides, as in POSIX: LC_ALL=C hides LANG=de_DE and gives an
    // empty name.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* value = std::getenv(variable);
        if (value && *value)
            return IsPlainCLocale(value) ? std::string() : std::string(value);
    }
    return std::string();
}

bool Describe(const std::string& localeName, LocaleNames& names)
{
    if (localeName.empty())
        return false;
    // language[_COUNTRY][.codeset][@modifier]
    const size_t end = localeName.find_first_of(".@");
    // "en_GB.UTF-8" is cut at position 5 to "en_GB" and gives "en" and "GB"; a bare "de" stays
    // whole and leaves the country code empty.
    const std::string base = localeName.substr(0, end);
    const size_t underscore = base.find('_');
    names.languageCode = base.substr(0, underscore);
    if (underscore != std::string::npos)
        names.countryCode = base.substr(underscore + 1);
    for (const LanguageName& entry : LANGUAGE_NAMES)
    {
        if (strcasecmp(entry.code, names.languageCode.c_str()) == 0)
            names.language = entry.name;
    }
    // Fails when the locale is not installed; then just the codes and a name from the table are
    // known. The langinfo strings belong to the locale, so they are copied before freelocale.
    const locale_t locale = newlocale(LC_ALL_MASK, localeName.c_str(), static_cast<locale_t>(0));
    if (locale)
    {
        if (names.language.empty())
            names.language = nl_langinfo_l(_NL_IDENTIFICATION_LANGUAGE, locale);
        names.country = nl_langinfo_l(_NL_IDENTIFICATION_TERRITORY, locale);
        names.languageAbbreviation = Upper(nl_langinfo_l(_NL_ADDRESS_LANG_TERM, locale));
        names.countryAbbreviation = nl_langinfo_l(_NL_ADDRESS_COUNTRY_AB3, locale);
        freelocale(locale);
    }
    return !names.languageCode.empty();
}

} // namespace

void vekNLSUtils::SetRootFolder(const char* folder)
{
    // A domain already made keeps its own copy of the old root.
    RootFolder() = folder;
}

const vekString& vekNLSUtils::GetRootFolder()
{
    return RootFolder();
}

void vekNLSUtils::SetLanguage(const char* language)
{
    if (!language || *language == 0)
    {
        delete s_domain;
        s_domain = nullptr;
        return;
    }
    // An existing domain is changed in place, so pointers from GetDomain stay valid. A first
    // domain does not go on to the system's language; ChangeLanguage does.
    if (s_domain)
        s_domain->ChangeLanguage(language);
    else
        s_domain = new vekNLSDomain(RootFolder(), language);
    SetLocale(LC_ALL, language);
}

vekString vekNLSUtils::GetLanguage()
{
    return s_domain ? vekString(s_domain->GetLanguage()) : vekString();
}

vekNLSDomain* vekNLSUtils::GetDomain()
{
    return s_domain;
}

void vekNLSUtils::SetDomain(vekNLSDomain* domain)
{
    // Takes ownership without deleting the domain held before. SetLanguage may later delete the
    // new one, so it must come from new.
    s_domain = domain;
}

vekString vekNLSUtils::GetOption(const char* section, const char* key)
{
    return s_domain ? s_domain->GetOption(section, key) : vekString();
}

bool vekNLSUtils::LanguageExists(const char* language)
{
    if (!language || *language == 0 || std::strpbrk(language, "/\\"))
        return false;
    // The folder alone is tested, not whether a catalogue in it can be read.
    return GetPathType(vekNLSDomain::GetFolder(RootFolder(), language)) == vekPATH_FOLDER;
}

vekString vekNLSUtils::GetLanguageFolder()
{
    return s_domain ? vekNLSDomain::GetFolder(RootFolder(), s_domain->GetLanguage()) : vekString();
}

vekString vekNLSUtils::GetLanguageBitmap(const char* language)
{
    if (!language || *language == 0 || std::strpbrk(language, "/\\"))
        return vekString();
    vekString bitmap = vekNLSDomain::GetFolder(RootFolder(), language);
    bitmap += GetPathSeparator();
    bitmap += language;
    bitmap += ".bmp";
    return GetPathType(bitmap) == vekPATH_FILE ? bitmap : vekString();
}

vekString vekNLSUtils::GetLocaleSubfolder()
{
    return GetLocaleSubfolder(s_domain ? s_domain->GetLanguage().GetString() : "English");
}

vekString vekNLSUtils::GetLocaleSubfolder(const char* language)
{
    vekString folder("locale");
    folder += GetPathSeparator();
    folder += language;
    return folder;
}

bool vekNLSUtils::SetLocale(int category, const char* language)
{
    // A null or empty language takes the user's locale from the environment. On a refusal the C
    // locale stays as it was.
    const char* accepted = std::setlocale(category, language ? language : "");
    vekString::RefreshDecimalSeparator();
    return accepted != nullptr;
}

bool vekNLSUtils::SetLocaleCategory(int category)
{
    return SetLocale(category, s_domain ? s_domain->GetLanguage().GetString() : "");
}

bool vekNLSUtils::UseLanguageNumbers(bool flag)
{
    return vekNLSNeutralNumbers::SwitchThreadNumbers(flag);
}

// For the locale en_GB the result is "en-GB" with vekNLSNAME_CODES, "English" with
// vekNLSNAME_LANGUAGE, "English-United Kingdom" with vekNLSNAME_COUNTRY and "English-GBR" with
// another form. It stays empty when the locale is plain "C" or unset.
void vekNLSUtils::GetSystemLanguageName(vekString& out, int form)
{
    out.Clear();
    LocaleNames names;
    if (!Describe(CurrentLocaleName(), names))
        return;
    if (form == vekNLSNAME_CODES)
    {
        // Without a country code there is no pair to build, and out stays empty.
        if (!names.countryCode.empty())
            out.Format("%s-%s", names.languageCode.c_str(), names.countryCode.c_str());
        return;
    }
    out = names.language.c_str();
    if (form == vekNLSNAME_LANGUAGE || out.IsEmpty())
        return;
    // Equal abbreviations suppress the country: "DEU" for both leaves "German", while "DEU" and
    // "AUT" give "German-AUT" in the abbreviated form.
    if (names.countryAbbreviation.empty() || names.languageAbbreviation == names.countryAbbreviation)
        return;
    out.AppendChar('-');
    out += form == vekNLSNAME_COUNTRY ? names.country.c_str() : names.countryAbbreviation.c_str();
}

void vekNLSUtils::GetCodePageName(vekString& out)
{
    // Code sets other than the ones compared here, plain ASCII included, are reported as UTF-8.
    const char* codeSet = nl_langinfo(CODESET);
    if (codeSet && strcasecmp(codeSet, "ISO-8859-1") == 0)
        out = "ISO-8859-1";
    else if (codeSet && (strcasecmp(codeSet, "SHIFT_JIS") == 0 || strcasecmp(codeSet, "SJIS") == 0))
        out = "Shift-JIS";
    else
        out = "UTF-8";
}

const char* vekNLSUtils::GetErrorName(int32_t code)
{
    switch (code)
    {
    case vekNLSERROR_NONE:
        return "vekNLSERROR_NONE";
    case vekNLSERROR_INIT:
        return "Initialisation failed";
    case vekNLSERROR_STAT:
        return "Could not stat the catalog";
    case vekNLSERROR_OPEN:
        return "Could not open the catalog";
    case vekNLSERROR_MAGIC:
        return "Catalog Magic number failed";
    case vekNLSERROR_REVISION:
        return "Catalog revision number is incompatible";
    case vekNLSERROR_NO_DOMAIN:
        return "Domain does not exist";
    case vekNLSERROR_MEMORY:
        return "memory error";
    case vekNLSERROR_DAMAGED:
        return "Catalog is damaged";
    case vekNLSERROR_LANG_FALLBACK:
        return "Lang fallback failed";
    case vekNLSERROR_LANG_SETTING:
        return "Lang setting failed";
    case vekNLSERROR_DOMAIN_PATH:
        return "Path to domain failed";
    case vekNLSERROR_DOMAIN_EXISTS:
        return "Domain already exists for catalog ";
    case vekNLSERROR_LANG_FALLBACK_USED:
        return "Lang fallback failed";
    default:
        return "Internal error";
    }
}

bool vekNLSUtils::ReportError(int32_t code)
{
    // openlog keeps the pointer it is given instead of copying the text, so the name must outlive
    // this call.
    static std::string name;
    const vekString program = GetProgramPath();
    const int slash = program.FindChar('/', true);
    // With the slash at 8 in "/usr/bin/app" the name starts at 9 and is "app"; without a slash the
    // whole path is used.
    name = program.GetString() + (slash >= 0 ? slash + 1 : 0);
    openlog(name.c_str(), LOG_PID, LOG_USER);
    syslog(LOG_WARNING, "%s", GetErrorName(code));
    closelog();
    return true;
}
