// The line-scan request: zero at construction, its scan direction and cut-plane normal.

#include "vekLineScanInfo.h"
#include "vekUTest.h"

// Checks the two vectors that a line scan derives from its end points and surface direction,
// including the cases where they have no direction.
class vekLineScanInfoUTest : public vekUTest
{
public:
    bool Run() override
    {
        int n = 1;
        vekLineScanInfo fresh;
        Assert(n++, fresh.GetStartPoint() == vekCoordinate() && fresh.GetEndPoint() == vekCoordinate() &&
                        fresh.GetSurfaceDirection() == vekVector(),
               "A new line scan should be all zero");
        Assert(n++, fresh.GetScanDirection() == vekVector() && fresh.GetCutPlaneNormal() == vekVector(),
               "A line scan of no length should give zero vectors");

        vekLineScanInfo line;
        // The getters give access to the stored values, so setting through them changes the
        // request itself.
        line.GetEndPoint().Set(10, 0, 0);
        line.GetSurfaceDirection().Set(0, 0, 1);
        Assert(n++, line.GetScanDirection() == vekVector(1, 0, 0), "The scan direction should be (1, 0, 0)");
        // This is scan direction cross surface direction: (1, 0, 0) x (0, 0, 1) = (0, -1, 0).
        // Swapping the factors would flip the sign.
        Assert(n++, line.GetCutPlaneNormal() == vekVector(0, -1, 0), "The cut-plane normal should be (0, -1, 0)");
        line.GetSurfaceDirection().Set(2, 0, 0);
        Assert(n++, line.GetCutPlaneNormal() == vekVector(),
               "A surface direction along the scan should give a zero cut-plane normal");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekLineScanInfoUTest);
