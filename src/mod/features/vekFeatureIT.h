#pragma once
// Walks a vekFeatureCO; the count is read at every step, so features added during the
// walk are visited.

#include "vekTypedIT.h"

class vekFeature;
class vekFeatureCO;

class vekFeatureIT : public vekTypedIT<vekFeatureCO>
{
public:
    explicit vekFeatureIT(vekFeatureCO* collection, int mode = PLAIN);
    ~vekFeatureIT() override;

    // Forward index + 1; true while it is below the count. False without a collection.
    bool Next() override;
    // The feature at the forward index, or null outside the collection.
    vekFeature* GetFeature() const;
    vekFeature* GetCurrent() const { return GetFeature(); }
    int GetIndex() const { return m_forwardIndex; }
};
