/*
 * Finds and holds the catalogue of one language, trying the language's own folder first and then
 * that of its base language. Load is the common path: the constructor and ChangeLanguage set the
 * name and then call it, and it calls OpenCatalogue up to twice. The catalogue gets a pointer back
 * to the domain and writes m_error both when it is made and when it is deleted, so the order of
 * deleting and setting errors matters.
 */
#include "vekNLSDomain.h"

#include "vekConfig.h"
#include "vekNLSCatalog.h"
#include "vekNLSUtils.h"
#include "vekPathUtils.h"

#include <cstring>

namespace
{

// A language name names one folder inside the root: no separators, not "." or "..".
bool IsPlainName(const char* name)
{
    return name && *name && !std::strpbrk(name, "/\\") && std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0;
}

} // namespace

vekNLSDomain::vekNLSDomain(const char* rootFolder, const char* language)
    : m_rootFolder(rootFolder), m_language(language)
{
    Load();
}

vekNLSDomain::~vekNLSDomain()
{
    DropCatalogue();
}

vekString vekNLSDomain::GetFolder(const char* rootFolder, const char* language)
{
    vekString folder(rootFolder);
    folder += GetPathSeparator();
    folder += language;
    NormalisePath(folder);
    return folder;
}

vekString vekNLSDomain::GetCatalogueName(const char* rootFolder, const char* language)
{
    vekString name = GetFolder(rootFolder, language);
    name += GetPathSeparator();
    name += language;
    name += ".mo";
    return name;
}

vekString vekNLSDomain::GetOptionsName(const char* rootFolder, const char* language)
{
    vekString name = GetFolder(rootFolder, language);
    name += GetPathSeparator();
    name += "options.cfg";
    return name;
}

bool vekNLSDomain::Load()
{
    DropCatalogue();
    m_error = vekNLSERROR_NONE;
    if (!OpenCatalogue(m_language) && m_language.FindDash())
    {
        // Copied, since GetBaseLanguage answers one shared object. "German-AT" tries "German"
        // next.
        const vekString base = vekNLSLanguage::GetBaseLanguage(m_language);
        // The error is set after the open, because reading the base catalogue has just put its own
        // outcome into m_error.
        if (OpenCatalogue(base))
            m_error = vekNLSERROR_LANG_FALLBACK_USED;
    }
    if (!m_catalogue && std::strcmp(m_language.GetString(), "C") != 0)
        m_error = vekNLSERROR_LANG_SETTING;
    m_loaded = true;
    return m_catalogue != nullptr;
}

bool vekNLSDomain::OpenCatalogue(const char* language)
{
    if (!IsPlainName(language))
        return false;
    const vekString fileName = GetCatalogueName(m_rootFolder, language);
    if (GetPathType(fileName) != vekPATH_FILE)
        return false;
    // The object exists even when reading failed, so HasFailed decides whether it is kept.
    m_catalogue = new vekNLSCatalog(fileName, GetOptionsName(m_rootFolder, language), this);
    if (m_catalogue->HasFailed())
    {
        // Deleting clears the error the catalogue set: keep it.
        const int32_t error = m_error;
        DropCatalogue();
        m_error = error;
    }
    return m_catalogue != nullptr;
}

void vekNLSDomain::DropCatalogue()
{
    delete m_catalogue;
    m_catalogue = nullptr;
}

bool vekNLSDomain::ChangeLanguage(const char* language)
{
    if (m_language == language)
        return true;
    m_loaded = false;
    m_language = language;
    Load();
    if (m_catalogue || m_language == "C")
        return true;
    // Reached only without a catalogue for the wanted name. If the system's language has none
    // either, the name becomes "C", which needs no catalogue, and TranslateText passes texts
    // through.
    vekString system;
    vekNLSUtils::GetSystemLanguageName(system, 1);
    m_language.Assign(system);
    m_loaded = false;
    if (Load())
        return false;
    m_language = "C";
    return false;
}

const char* vekNLSDomain::TranslateText(const char* text) const
{
    return m_catalogue ? m_catalogue->Lookup(text) : text;
}

vekString vekNLSDomain::GetOption(const char* section, const char* key) const
{
    // The options file counts only while a catalogue is open.
    if (!m_catalogue || !m_catalogue->GetOptions().IsValid())
        return vekString();
    return m_catalogue->GetOptions().ReadSectionString(section, key, "");
}

vekString vekNLSDomain::GetCatalogueFileName() const
{
    return m_catalogue ? m_catalogue->GetFileName() : vekString();
}
