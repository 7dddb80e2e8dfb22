#pragma once
// Walks a vekMeasuredDataCO, optionally only over the items of one kind (or kinds derived
// from it); the count is read at every step.

#include "vekTypedIT.h"

class vekClassInfo;
class vekMeasuredData;
class vekMeasuredDataCO;

class vekMeasuredDataIT : public vekTypedIT<vekMeasuredDataCO>
{
public:
    vekMeasuredDataIT(vekMeasuredDataCO& collection, int mode);
    // A read-only walk, over every item or (kind not null) over the items of that kind.
    explicit vekMeasuredDataIT(const vekMeasuredDataCO& collection, const vekClassInfo* kind = nullptr);
    ~vekMeasuredDataIT() override;

    // The step, repeated past items of other kinds.
    bool Next() override;
    bool Prev() override;
    // The item at the current position, or null outside the collection.
    vekMeasuredData* GetData() const;

private:
    const vekClassInfo* m_kind = nullptr;

    bool Matches() const;
};
