// The circle and helix scan base: thirteen values fill the scan definition (the axis kept as
// given), and a full turn on an inner surface in 10 degree steps gives 37 nominal points
// with vectors towards the axis, the first equal to the last.

#include "vekIPPCxScanOnCylinderBaseTester.h"
#include "vekMeasurement.h"
#include "vekUTest.h"
#include "vekVPoint.h"

#include <cmath>

// Drives the circle and helix scan base directly, without any argument text: thirteen numbers go
// in through SetScanInfo, and the scan definition or the nominal points generated from it are read
// back. The tester class parses nothing, so the values set here are the sole source. SetScanInfo
// has to come before GenerateNominals, which works from the definition last set.
class vekIPPCxScanOnCylinderBaseUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekIPPCxScanOnCylinderBaseTester command;
        // Each value is its position plus one, so two swapped fields show up at once. The order is
        // centre, start point, axis, Delta, SFA, StepW and pitch; the axis (7,8,9) also shows that
        // no normalising takes place.
        const double values[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
        command.SetScanInfo(values);
        const vekCylinderScanInfo info(command.GetScanInfo());
        struct Row
        {
            int id;
            double got;
            double expected;
            const char* message;
        };
        const Row rows[] = {
            {1, info.GetDelta().GetDegrees(), 10, "Delta Parsed incorrectly"},
            {2, info.GetCentreAxis().GetPoint().GetX(), 1, "Cx Parsed incorrectly"},
            {3, info.GetCentreAxis().GetPoint().GetY(), 2, "Cy Parsed incorrectly"},
            {4, info.GetCentreAxis().GetPoint().GetZ(), 3, "Cz Parsed incorrectly"},
            {5, info.GetCentreAxis().GetVector().GetI(), 7, "I Parsed incorrectly"},
            {6, info.GetCentreAxis().GetVector().GetJ(), 8, "J Parsed incorrectly"},
            {7, info.GetCentreAxis().GetVector().GetK(), 9, "K Parsed incorrectly"},
            {8, info.GetHelicalPitch(), 13, "Pitch Parsed incorrectly"},
            {9, info.GetSfa().GetDegrees(), 11, "SFA Parsed incorrectly"},
            {10, info.GetStartPoint().GetX(), 4, "Sx Parsed incorrectly"},
            {11, info.GetStartPoint().GetY(), 5, "Sy Parsed incorrectly"},
            {12, info.GetStartPoint().GetZ(), 6, "Sz Parsed incorrectly"},
            {13, info.GetStepW().GetDegrees(), 12, "StepW Parsed incorrectly"},
        };
        for (const Row& row : rows)
            Assert(row.id, std::fabs(row.got - row.expected) <= 1e-9, row.message);

        // Centre at the origin, start at X 50, axis along Z, Delta 360, SFA 180, StepW 10 and a
        // pitch of 0, which keeps the path flat.
        const double circle[] = {0, 0, 0, 50, 0, 0, 0, 0, 1, 360, 180, 10, 0};
        command.SetScanInfo(circle);
        Assert(40, command.GenerateNominals(), "A full turn in 10 degree steps is a valid scan");
        const vekVPointCO& nominals = command.GetMeasurementConst()->GetNominals();
        // 360 / 10 = 36 steps, and the start point makes 37.
        Assert(14, nominals.GetCount() == 37, "Should have produced 37 Points");
        // Index 36 is used below, so a wrong count stops here; the failed assertion still decides
        // the result.
        if (nominals.GetCount() != 37)
            return HasPassed();
        Assert(15, nominals.Get(0).GetPoint() == nominals.Get(36).GetPoint() &&
                       nominals.Get(0).GetVector() == nominals.Get(36).GetVector(),
               "First Point must equal last Point");
        struct PointRow
        {
            int index;
            double values[6];
        };
        // At 10 degrees a step, index 9 is 90 degrees: the point (0,50,0) with the vector (0,-1,0)
        // back towards the axis.
        const PointRow points[] = {
            {0, {50, 0, 0, -1, 0, 0}}, {9, {0, 50, 0, 0, -1, 0}}, {18, {-50, 0, 0, 1, 0, 0}}, {27, {0, -50, 0, 0, 1, 0}}};
        static const char* const names[] = {"X", "Y", "Z", "I", "J", "K"};
        // Four points with six values use the ids 16 to 39, which is why GenerateNominals above
        // has 40.
        int id = 16;
        for (const PointRow& row : points)
        {
            const vekVPoint& point = nominals.Get(row.index);
            const double got[] = {point.GetPoint().GetX(),  point.GetPoint().GetY(),  point.GetPoint().GetZ(),
                                  point.GetVector().GetI(), point.GetVector().GetJ(), point.GetVector().GetK()};
            for (int i = 0; i < 6; ++i)
            {
                vekString message;
                message.Format("Nominal %d: %s should be %g, got %g", row.index, names[i], row.values[i], got[i]);
                Assert(id++, std::fabs(got[i] - row.values[i]) <= 1e-9, message);
            }
        }
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekIPPCxScanOnCylinderBaseUTest);
