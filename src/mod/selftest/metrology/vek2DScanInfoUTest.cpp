// The 2-D scan request: its stored values, the start attack and scan direction, and
// equality that looks at every value.

#include "vek2DScanInfo.h"
#include "vekUTest.h"

class vek2DScanInfoUTest : public vekUTest
{
public:
    bool Run() override
    {
        // Counts the checks in the order they run: 1 to 3 for the new record, 4 to 18 for the
        // rows, 19 to 21 for equality.
        int n = 1;
        vek2DScanInfo fresh;
        Assert(n++, fresh.GetPointPitch() == 0.0 && fresh.GetNoOfPasses() == 0 && fresh.GetGateWidth() == 0.0 &&
                        fresh.GetScanSpeed() == 0 && !fresh.GetIsClosed() && fresh.GetScanEndType() == 0,
               "Every plain value of a new record should be 0 or false");
        Assert(n++, fresh.GetStartPoint() == vekCoordinate() && fresh.GetEndSurfaceNormal() == vekVector(),
               "Points and vectors of a new record should be zero");
        // All points of a new record lie at the origin, so there is no length to scale a direction
        // by, and the answer must be the zero vector.
        Assert(n++, fresh.GetScanDirection() == vekVector(), "Coinciding points should give a zero scan direction");

        vek2DScanInfo r;
        Fill(r, 0);
        struct Row
        {
            bool ok;
            const char* message;
        };
        // Each condition is evaluated while the table is built, so r has to be filled beforehand.
        // The last two rows test derived values: the start attack is the start surface normal (0,
        // 1, 0) reversed, and the scan direction has length 1 although the direction point is 10
        // away and the end point 20.
        const Row rows[] = {
            {r.GetStartPoint() == vekCoordinate(10, 10, 10), "get start point failure"},
            {r.GetStartSurfaceNormal() == vekVector(0, 1, 0), "get start surface normal failure"},
            {r.GetDirectionPoint() == vekCoordinate(20, 10, 10), "get direction point failure"},
            {r.GetScanPlaneNormal() == vekVector(0, 0, 1), "get scan plane normal failure"},
            {r.GetEndPlaneNormal() == vekVector(-1, 0, 0), "get end plane normal failure"},
            {r.GetEndPoint() == vekCoordinate(30, 10, 10), "get end point failure"},
            {r.GetEndSurfaceNormal() == vekVector(0, 1, 0), "get end surface normal failure"},
            {r.GetNoOfPasses() == 1, "get no of passes failure"},
            {r.GetPointPitch() == 2.0, "get point pitch failure"},
            {r.GetScanSpeed() == 1, "get scan speed failure"},
            {r.GetGateWidth() == 20.0, "get gate width failure"},
            {r.GetIsClosed(), "get is closed failure"},
            {r.GetScanEndType() == 0, "get scan end type failure"},
            {r.GetStartAttack() == vekVector(0, -1, 0), "Expected the start attack to be -ve in y"},
            {r.GetScanDirection() == vekVector(1, 0, 0), "Expected the scan direction to be +ve in x"},
        };
        for (const Row& row : rows)
            Assert(n++, row.ok, row.message);

        vek2DScanInfo a;
        vek2DScanInfo b;
        // The same end type for both, so that the tag set below is the only thing that differs
        // between them.
        Fill(a, 1);
        Fill(b, 1);
        a.SetTag("other tag");
        Assert(n++, a == b, "Expected the equality operator to return true (tags are not compared)");
        // The getter gives access to the stored point itself, so this changes b in place. A shift
        // of 0.1 in X alone must be enough to make the records unequal.
        b.GetStartPoint().Set(10.1, 10, 10);
        Assert(n++, !(a == b), "Expected the equality operator to return false");
        // Filling again also puts the start point back to (10, 10, 10), which leaves end type 2
        // against 1 as the only compared difference.
        Fill(b, 2);
        Assert(n++, !(a == b), "A different end type should make the records unequal");
        return HasPassed();
    }

private:
    // Sets every value that the rows check, so a record can be filled again after a change. The
    // tag is left alone, and the end type is the one value the caller chooses.
    static void Fill(vek2DScanInfo& r, int endType)
    {
        r.GetStartPoint().Set(10, 10, 10);
        r.GetStartSurfaceNormal().Set(0, 1, 0);
        r.GetDirectionPoint().Set(20, 10, 10);
        r.GetScanPlaneNormal().Set(0, 0, 1);
        r.GetEndPlaneNormal().Set(-1, 0, 0);
        r.GetEndPoint().Set(30, 10, 10);
        r.GetEndSurfaceNormal().Set(0, 1, 0);
        r.SetNoOfPasses(1);
        r.SetPointPitch(2.0);
        r.SetScanSpeed(1);
        r.SetGateWidth(20.0);
        r.SetIsClosed(true);
        r.SetScanEndType(endType);
    }
};

VEK_REGISTER_UTEST(vek2DScanInfoUTest);
