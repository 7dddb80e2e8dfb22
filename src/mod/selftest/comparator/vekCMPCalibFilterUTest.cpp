// The calibration filter: pairs as the master filter, but every paired measured point takes
// the nominal vector as its normal, so it is approached against the nominal vector whatever
// normal the scan delivered.

#include "vekCMPCalibFilter.h"
#include "vekCMPMeasData.h"
#include "vekCMPPairingFilterUTest.h"
#include "vekMeasuredPointCO.h"

class vekCMPCalibFilterUTest : public vekCMPPairingFilterUTest
{
protected:
    std::unique_ptr<vekCMPDataFilter> MakeFilter(vekMeasuredDataCO& target) const override
    {
        return std::make_unique<vekCMPCalibFilter>(target);
    }

    bool IsRealScanPoint(const vekCMPMeasData& item, const vekMeasuredPointCO& measured) const override
    {
        const vekMeasuredPoint& held = item.GetMeasuredPoint();
        for (int j = 0; j < measured.GetCount(); ++j)
            if (held.GetTouchPointConst() == measured.GetAt(j)->GetTouchPointConst() &&
                held.GetSurfaceNormal() == item.GetNominalVector())
                return true;
        return false;
    }

    // The nominals alternate up (even items) and down (odd items); the attack runs against
    // the nominal vector.
    bool ExpectsUpAttack(int, int item) const override { return item % 2 == 1; }
};

VEK_REGISTER_UTEST(vekCMPCalibFilterUTest);
