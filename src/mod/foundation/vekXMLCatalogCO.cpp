/*
 * Keeps part catalogues in a growing array of owned pointers and answers look-ups by walking it in
 * order of insertion. Look-ups by identifier stop at the first hit, while Query visits all entries
 * and gathers their results. Both pass an entry through IsUsable first, so a file not yet tried is
 * read when a search reaches it.
 */
#include "vekXMLCatalogCO.h"

#include "vekClassInfo.h"
#include "vekStorageUtils.h"
#include "vekString.h"
#include "vekXMLCatalogElement.h"
#include "vekXMLPartsCatalog.h"

VEK_IMPLEMENT_CLASS_INFO(vekXMLCatalogCO)

vekXMLCatalogCO::vekXMLCatalogCO() = default;

vekXMLCatalogCO::~vekXMLCatalogCO()
{
    vekXMLCatalogCO::Reset();
}

void vekXMLCatalogCO::Reset()
{
    // Shrink deletes the catalogues themselves; delete[] frees only the array of pointers, so it
    // must come second.
    Shrink(0);
    delete[] m_catalogues;
    m_catalogues = nullptr;
    m_maxSize = 0;
}

void vekXMLCatalogCO::Shrink(int n)
{
    if (n < 0)
        n = 0;
    for (int i = n; i < m_count; ++i)
    {
        delete m_catalogues[i];
        m_catalogues[i] = nullptr;
    }
    if (n < m_count)
        m_count = n;
}

void vekXMLCatalogCO::Expand()
{
    // Capacity runs 16, 32, 64; doubling alone would never leave 0.
    const int capacity = m_maxSize == 0 ? 16 : m_maxSize * 2;
    MoveToNewStorage(m_catalogues, m_count, capacity);
    m_maxSize = capacity;
}

void vekXMLCatalogCO::Add(vekXMLPartsCatalog* catalogue)
{
    // The searches dereference entries unchecked, so null must stay out.
    if (catalogue == nullptr)
        return;
    if (m_count >= m_maxSize)
        Expand();
    m_catalogues[m_count++] = catalogue;
}

vekXMLPartsCatalog* vekXMLCatalogCO::GetAt(int index) const
{
    return index >= 0 && index < m_count ? m_catalogues[index] : nullptr;
}

vekXMLPartsCatalog* vekXMLCatalogCO::FindByFileName(const char* fileName) const
{
    for (int i = 0; i < m_count; ++i)
    {
        if (m_catalogues[i]->GetFileName() == fileName)
            return m_catalogues[i];
    }
    return nullptr;
}

bool vekXMLCatalogCO::FindById(const char* id, vekXMLCatalogElement& out)
{
    for (int i = 0; i < m_count; ++i)
    {
        if (IsUsable(*m_catalogues[i]) && m_catalogues[i]->FindById(id, out))
            return true;
    }
    return false;
}

bool vekXMLCatalogCO::HasPart(const char* id)
{
    vekXMLCatalogElement found;
    return FindById(id, found);
}

vekString vekXMLCatalogCO::GetPartNumber(const char* id)
{
    vekString number("Unspecified");
    vekXMLCatalogElement part;
    if (FindById(id, part))
    {
        // The first catalogue that finds the part decides; when its number is empty, later ones
        // are not asked.
        const vekString text = part.GetChildText("PartNumber");
        if (!text.IsEmpty())
            number = text;
    }
    return number;
}

bool vekXMLCatalogCO::Query(const char* xpath, const char* value, vekXMLCatalogElementCO& out)
{
    bool found = false;
    const bool withValue = value != nullptr && *value != 0;
    for (int i = 0; i < m_count; ++i)
    {
        vekXMLPartsCatalog& catalogue = *m_catalogues[i];
        if (!IsUsable(catalogue))
            continue;
        // With a value the expression selects the node holding the text and ".." steps up, so
        // "//Part/PartNumber" with "3001" yields the Part. A later catalogue without matches
        // leaves found true.
        if (withValue ? catalogue.QueryMatches(xpath, value, "..", out) : catalogue.Query(xpath, out))
            found = true;
    }
    return found;
}

bool vekXMLCatalogCO::IsUsable(vekXMLPartsCatalog& catalogue)
{
    // Without the second test a catalogue that failed to load would be read again on each search.
    if (!catalogue.IsLoaded() && !catalogue.IsLoadAttempted())
        catalogue.Load();
    return catalogue.IsLoaded() && catalogue.IsValid();
}
