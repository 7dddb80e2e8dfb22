/*
 * Steps through several property collections in the order they were added, with m_current for the
 * collection and the inherited m_forwardIndex for the place in it. Next must succeed before
 * GetProperty has a property to give.
 */
#include "vekIPPPropIT.h"

#include "vekIPPPropBase.h"
#include "vekIPPPropCO.h"

// The collection list grows by 4 at a time.
static constexpr std::size_t COLLECTION_GROWTH = 4;

vekIPPPropIT::vekIPPPropIT() : vekIterator(static_cast<vekContainer*>(nullptr))
{
    m_forwardIndex = -1;
}

vekIPPPropIT::vekIPPPropIT(vekIPPPropCO* collection) : vekIPPPropIT()
{
    AddCollection(collection);
}

void vekIPPPropIT::AddCollection(vekIPPPropCO* collection)
{
    if (collection == nullptr)
        return;
    if (m_collections.size() == m_collections.capacity())
        m_collections.reserve(m_collections.size() + COLLECTION_GROWTH);
    m_collections.push_back(collection);
    if (m_container == nullptr)
        m_container = collection;
}

int vekIPPPropIT::Reset()
{
    m_current = 0;
    m_forwardIndex = -1;
    m_container = m_collections.empty() ? nullptr : m_collections.front();
    return 0;
}

bool vekIPPPropIT::Next()
{
    while (m_current < m_collections.size())
    {
        // Looks one place ahead, so empty collections are passed over: sizes 2, 0 and 1 give three
        // properties.
        if (m_forwardIndex + 1 < m_collections[m_current]->GetCount())
        {
            ++m_forwardIndex;
            m_container = m_collections[m_current];
            return true;
        }
        ++m_current;
        m_forwardIndex = -1;
    }
    // m_current now equals the number of collections, so one added later is walked by the next
    // call.
    return false;
}

vekIPPPropBase* vekIPPPropIT::GetProperty() const
{
    return m_current < m_collections.size() ? m_collections[m_current]->GetAt(m_forwardIndex) : nullptr;
}

vekIPPPropBase* vekIPPPropIT::FindInAll(const char* name) const
{
    // Searches from the first collection without moving the walk's place.
    for (const vekIPPPropCO* collection : m_collections)
        if (vekIPPPropBase* property = collection->Find(name))
            return property;
    return nullptr;
}
