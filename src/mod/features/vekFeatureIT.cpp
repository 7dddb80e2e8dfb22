#include "vekFeatureIT.h"

#include "vekFeatureCO.h"

vekFeatureIT::vekFeatureIT(vekFeatureCO* collection, int mode) : vekIterator(collection, mode), m_collection(collection)
{
}

vekFeatureIT::~vekFeatureIT() = default;

bool vekFeatureIT::Next()
{
    if (!m_collection)
        return false;
    ++m_forwardIndex;
    return m_forwardIndex < m_collection->GetCount();
}

vekFeature* vekFeatureIT::GetFeature() const
{
    return m_collection ? m_collection->GetAt(m_forwardIndex) : nullptr;
}
