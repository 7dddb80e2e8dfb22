/*
 * Copies scan request records into an ordered collection, with every copying path ending in Add.
 */
#include "vekSurfaceProfileDataCO.h"

vekSurfaceProfileDataCO::vekSurfaceProfileDataCO() = default;

vekSurfaceProfileDataCO::vekSurfaceProfileDataCO(const vekSurfaceProfileDataCO& other) : vekTypedPagedCO()
{
    AddAll(other);
}

vekSurfaceProfileDataCO& vekSurfaceProfileDataCO::operator=(const vekSurfaceProfileDataCO& other)
{
    Assign(other);
    return *this;
}

vekSurfaceProfileDataCO::~vekSurfaceProfileDataCO() = default;

void vekSurfaceProfileDataCO::Assign(const vekSurfaceProfileDataCO& other)
{
    // Self-assignment must stop here, because Reset would empty the source first.
    if (&other == this)
        return;
    Reset();
    AddAll(other);
}

bool vekSurfaceProfileDataCO::Add(const vekSurfaceProfileParams& record)
{
    AppendCopy(record);
    return true;
}

bool vekSurfaceProfileDataCO::AddAll(const vekSurfaceProfileDataCO& other)
{
    // Reading the count once makes adding a collection to itself end: 2 records become 4.
    const int count = other.GetCount();
    for (int i = 0; i < count; ++i)
        if (!Add(other.At(i)))
            return false;
    return true;
}
