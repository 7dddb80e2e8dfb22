/*
 * Steps an index through a collection and looks the feature up there on request. Once Next has
 * answered false, GetFeature answers null unless features are added.
 */
#include "vekFeatureIT.h"

#include "vekFeatureCO.h"

vekFeatureIT::vekFeatureIT(vekFeatureCO* collection, int mode) : vekTypedIT(collection, mode)
{
}

vekFeatureIT::~vekFeatureIT() = default;

bool vekFeatureIT::Next()
{
    const vekFeatureCO* features = GetCollection();
    if (!features)
        return false;
    ++m_forwardIndex;
    return m_forwardIndex < features->GetCount();
}

vekFeature* vekFeatureIT::GetFeature() const
{
    const vekFeatureCO* features = GetCollection();
    return features ? features->GetAt(m_forwardIndex) : nullptr;
}
