// The cross-section scan request: its own fields' values after construction and read back,
// and the closed flag of its base.

#include "vekScanCrossSectionInfo.h"
#include "vekUTest.h"

// Reads the initial values from an untouched record, then sets a second record's fields and reads
// those back. The two records are separate, so nothing set in the second half can hide a wrong
// initial value.
class vekScanCrossSectionInfoUTest : public vekUTest
{
public:
    bool Run() override
    {
        {
            const vekScanCrossSectionInfo fresh;
            Assert(10, fresh.GetPlaneIJK() == vekVector(0.0, 0.0, 0.0), "PlaneIJK should start as a zero vector");
            Assert(11, fresh.GetPositionalTolerance() == 0.0 && fresh.GetRotationalTolerance() == 0.0,
                   "The tolerances should start at 0");
            Assert(12, fresh.GetData().GetCount() == 0 && !fresh.IsClosed(), "No data and not closed at first");
        }
        vekScanCrossSectionInfo info;
        // The first record showed that the flag starts as false, so reading true later proves that
        // this call took effect. The tolerances below differ from each other, 60 and 70, so a
        // mix-up of the two would be noticed.
        info.SetIsClosed(true);
        info.SetPlaneIJK(vekVector(0.0, 0.0, 1.0));
        info.SetPositionalTolerance(60.0);
        info.SetRotationalTolerance(70.0);
        Assert(1, info.GetPlaneIJK() == vekVector(0.0, 0.0, 1.0), "PlaneIJK Set and Get failed");
        Assert(2, info.GetPositionalTolerance() == 60.0, "Positional Tolerance Set and Get Failed");
        Assert(3, info.GetRotationalTolerance() == 70.0, "Rotational Tolerance Set and Get Failed");
        Assert(4, info.IsClosed(), "Is Closed Set and Get failed");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekScanCrossSectionInfoUTest);
