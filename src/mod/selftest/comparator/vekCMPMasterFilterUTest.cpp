// The master filter: equal lists paired point for point, others searched; the paired
// measured points keep the normals the scan delivered.

#include "vekCMPMasterFilter.h"
#include "vekCMPMeasData.h"
#include "vekCMPPairingFilterUTest.h"
#include "vekMeasuredPointCO.h"

class vekCMPMasterFilterUTest : public vekCMPPairingFilterUTest
{
protected:
    std::unique_ptr<vekCMPDataFilter> MakeFilter(vekMeasuredDataCO& target) const override
    {
        return std::make_unique<vekCMPMasterFilter>(target);
    }

    bool IsRealScanPoint(const vekCMPMeasData& item, const vekMeasuredPointCO& measured) const override
    {
        const vekMeasuredPoint& held = item.GetMeasuredPoint();
        for (int j = 0; j < measured.GetCount(); ++j)
            if (held.GetTouchPointConst() == measured.GetAt(j)->GetTouchPointConst() &&
                held.GetSurfaceNormal() == measured.GetAt(j)->GetSurfaceNormal())
                return true;
        return false;
    }

    // The scan's own normal is kept, so the attack is its opposite.
    bool ExpectsUpAttack(int set, int item) const override
    {
        if (set == 0)
            return false;
        if (set == 1)
            return true;
        return item % 2 == 1;
    }
};

VEK_REGISTER_UTEST(vekCMPMasterFilterUTest);
