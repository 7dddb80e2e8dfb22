#pragma once
// The requested sections of one surface-profile scan, in order; owns copies.

#include "vekSurfaceProfileParams.h"
#include "vekTypedPagedCO.h"

class vekSurfaceProfileDataCO : public vekTypedPagedCO<vekSurfaceProfileParams>
{
public:
    vekSurfaceProfileDataCO();
    vekSurfaceProfileDataCO(const vekSurfaceProfileDataCO& other);
    vekSurfaceProfileDataCO& operator=(const vekSurfaceProfileDataCO& other);
    ~vekSurfaceProfileDataCO() override;

    // Reset, then copies of the other's records in order.
    void Assign(const vekSurfaceProfileDataCO& other);
    // Null outside 0 to count - 1.
    const vekSurfaceProfileParams* GetAt(int index) const { return GetItemAt(index); }
    vekSurfaceProfileParams* GetAt(int index) { return GetItemAt(index); }
    // Appends a copy; true.
    bool Add(const vekSurfaceProfileParams& record);
    // The other's records in order; false at the first that cannot be added.
    bool AddAll(const vekSurfaceProfileDataCO& other);
};
