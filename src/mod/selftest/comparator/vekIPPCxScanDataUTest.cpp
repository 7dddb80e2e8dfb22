// The scan-data view of a measured point answers each value of the point; I, J and K are the
// plain difference of approach and touch point, not a unit vector.

#include "vekIPPCxScanData.h"
#include "vekMeasuredPoint.h"
#include "vekUTest.h"

#include <cmath>

// Fills one measured point with values mostly different from each other, hangs a scan-data view on
// it and compares each getter with the value put in. X, Y and Z come from the first coordinate,
// while I, J and K are the second minus the first: 4-1, 5-2 and 6-3 each give 3, where a
// normalised vector would give about 0.577. A second view with no point checks the fallback to
// zero.
class vekIPPCxScanDataUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekMeasuredPoint point(vekCoordinate(1, 2, 3), vekCoordinate(4, 5, 6), 7.0);
        point.SetIJKAct(3);
        point.SetQ(8);
        point.SetRotationalCorrections(9, 10, 11);
        point.SetToolA(12);
        point.SetToolB(13);
        point.SetToolC(14);
        point.SetRotaryW(15);
        vekIPPCxScanData data;
        // The view hands back this very address, so the point has to outlive it; being declared
        // first, it is destroyed after the view.
        data.SetPoint(&point);
        Assert(17, data.GetPoint() == &point, "The view should show the point it was given");

        struct Row
        {
            int id;
            double got;
            double expected;
            const char* message;
        };
        // Integer getters are cast to double so that one table and one tolerance serve them too.
        // The getters run here, before the loop.
        const Row rows[] = {
            {1, data.GetTipRadius(), 7.0, "Expected Tip Radius to be 7.0"},
            {2, data.GetI(), 3.0, "Expected I to be 3.0"},
            {3, static_cast<double>(data.GetIJKAct()), 3.0, "Expected Tool Alignment for IJKAct type"},
            {4, data.GetJ(), 3.0, "Expected J to be 3.0"},
            {5, data.GetK(), 3.0, "Expected K to be 3.0"},
            {6, static_cast<double>(data.GetQ()), 8.0, "Expected Q to be 8"},
            {7, data.GetW(), 15.0, "Expected R to be 15.0"},
            {8, data.GetRotCorrA(), 9.0, "Expected Rot Corr A to be 9.0"},
            {9, data.GetRotCorrB(), 10.0, "Expected Rot Corr B to be 10"},
            {10, data.GetRotCorrC(), 11.0, "Expected rot corr c to be 11.0"},
            {11, data.GetToolA(), 12.0, "Expected Tool.A to be 12.0"},
            {12, data.GetToolB(), 13.0, "Expected Tool.B to be 13.0"},
            {13, data.GetToolC(), 14.0, "Expected Tool.Cs to be 14.0"},
            {14, data.GetX(), 1.0, "Expected X to be 1.0"},
            {15, data.GetY(), 2.0, "Expected Y to be 2.0"},
            {16, data.GetZ(), 3.0, "Expected Z to be 3.0"},
        };
        for (const Row& row : rows)
            Assert(row.id, std::fabs(row.got - row.expected) <= 1e-9, row.message);

        vekIPPCxScanData empty;
        // No SetPoint call comes before these getters, so they have to cope with an unset point.
        Assert(18, empty.GetX() == 0.0 && empty.GetQ() == 0 && empty.GetTipRadius() == 0.0,
               "A view without a point answers zeros");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekIPPCxScanDataUTest);
