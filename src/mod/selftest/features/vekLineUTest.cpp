// Lines: points at a pitch (the end handling, pitches refused, counts beyond the int range
// reported), plane vectors of lines from two points, surface normals with flip and side,
// moving the ends by mid point, direction and length, derived values answered as values,
// copies and scaling.

#include "vekCastError.h"
#include "vekFeaturesUTestTools.h"
#include "vekLine.h"
#include "vekUTest.h"
#include "vekVPoint.h"
#include "vekVPointCO.h"

#include <vector>

using namespace vekFeaturesUTestTools;

// Most expected vectors here follow from one rule: the surface normal is the direction crossed
// with the plane vector, so (1, 0, 0) x (0, 0, 1) = (0, -1, 0). Several groups take one line
// through a series of changes, and each expected value then builds on the state left by the step
// before.
class vekLineUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestPitch();
        TestBadPitch();
        TestPlaneVector();
        TestSurfaceNormal();
        TestMovingEnds();
        TestValues();
        TestCopyAndScale();
        return HasPassed();
    }

private:
    void TestPitch()
    {
        struct Case
        {
            double pitch;
            bool withoutEnd;
            std::vector<double> xs;
        };
        // Points fall at multiples of the pitch up to the length, and the end is added unless it
        // is left out. Pitch 3 gives 0, 3, 6, 9 and then 10, or stops at 9 without the end. Pitch
        // 5 reaches 10 by itself, so the end is neither doubled nor, with the flag set, removed. A
        // pitch of 20 is longer than the line and leaves the start, plus the end if wanted.
        const Case cases[] = {
            {20, false, {0, 10}}, {10, false, {0, 10}}, {5, false, {0, 5, 10}}, {3, false, {0, 3, 6, 9, 10}},
            {3, true, {0, 3, 6, 9}}, {5, true, {0, 5, 10}}, {20, true, {0}}, {2.5, false, {0, 2.5, 5, 7.5, 10}},
        };
        const vekLine line(vekCoordinate(0, 0, 0), vekCoordinate(10, 0, 0));
        int check = 1;
        for (const Case& c : cases)
        {
            // GeneratePoints appends, so each case needs an empty collection for its count to be
            // right.
            vekVPointCO points;
            const bool done = line.GeneratePoints(points, c.pitch, c.withoutEnd);
            bool ok = done && points.GetCount() == static_cast<int>(c.xs.size());
            // The count is compared first and the loop runs only while ok holds, so xs is not read
            // past its end when too many points come back.
            for (int i = 0; ok && i < points.GetCount(); ++i)
                ok = NearXYZ(points.Get(i).GetPoint(), c.xs[i], 0, 0) && NearIJK(points.Get(i).GetVector(), 0, -1, 0);
            vekString message;
            message.Format("Pitch %g%s on 0..10 should give %d points at the pitch, got %d", c.pitch,
                           c.withoutEnd ? " without the end" : "", static_cast<int>(c.xs.size()), points.GetCount());
            Assert(check++, ok, message);
        }
        // Along a tilted line the points lie on the segment at pitch spacing.
        const vekLine tilted(vekCoordinate(1, 2, 3), vekCoordinate(4, 6, 3));
        vekVPointCO points;
        tilted.GeneratePoints(points, 2, false);
        Assert(20, points.GetCount() == 4 && NearXYZ(points.Get(1).GetPoint(), 1 + 1.2, 2 + 1.6, 3) &&
                       NearXYZ(points.Get(3).GetPoint(), 4, 6, 3),
               "A line of length 5 at pitch 2 should give points at 0, 2, 4 and the end");
    }

    // A pitch of 0 divided the length by zero and a tiny pitch overflowed the int count.
    void TestBadPitch()
    {
        const vekLine line(vekCoordinate(0, 0, 0), vekCoordinate(10, 0, 0));
        // Both pitches share check number 30, and the message tells which one failed.
        for (double pitch : {0.0, -3.0})
        {
            vekVPointCO points;
            vekString message;
            message.Format("A pitch of %g should be refused and append nothing", pitch);
            Assert(30, !line.GeneratePoints(points, pitch, false) && points.GetCount() == 0, message);
        }
        // Made after the refused pitches, so the count of 1 in check 31 belongs to the next call
        // alone. It stays in place until the end of the method because check 34 reads its last
        // message too.
        CastReportRecorder reports;
        vekVPointCO points;
        // The length 10 divided by 1e-12 is 1e13, far above the int maximum of 2147483647. Unlike
        // a refused pitch, this call also appends the start and the end before it answers false.
        const bool done = line.GeneratePoints(points, 1e-12, false);
        Assert(31, !done && reports.GetCount() == 1, "A count beyond the int range should be reported once and answer false");
        // The name and the line are compared literally, so changing what vekLine passes in its
        // report means changing this check as well.
        Assert(32, reports.GetLastFile().CompareWithCase("vekLine") && reports.GetLastLine() == 571 &&
                       reports.GetLastMessage().CompareWithCase(vekCAST_ABOVE_MAX),
               "The report should name \"vekLine\", line 571 and the above-maximum message, was " + reports.GetLastFile() +
                   " " + reports.GetLastMessage());
        Assert(33, points.GetCount() == 2 && NearXYZ(points.Get(1).GetPoint(), 10, 0, 0),
               "Only the start and end should be appended for such a pitch");
        // INT_MIN is written as a difference because 2147483648 does not fit an int and cannot
        // simply be negated. The && makes sure that the clamping has reported before the last
        // message is read.
        Assert(34, ClampToIntReported(-1e20, "x", 1) == -2147483647 - 1 && reports.GetLastMessage().CompareWithCase(vekCAST_ABOVE_MIN),
               "A value below the int range should be clamped to INT_MIN with the below-minimum message");
    }

    void TestPlaneVector()
    {
        // The plane vector must not be parallel to the line, or its cross product with the
        // direction would be zero. The line along X gets (0, 0, 1); for a line along Z that vector
        // is the direction itself, so (0, 1, 0) is used.
        const vekLine alongZ(vekCoordinate(1, 1, 0), vekCoordinate(1, 1, 5));
        Assert(40, NearIJK(alongZ.GetPlaneVector(), 0, 1, 0), "A line along Z should get the plane vector (0, 1, 0)");
        Assert(41, !alongZ.GetFirstOption() && alongZ.GetSecondOption(), "A line from two points should clear the first option");
        const vekLine alongX(vekCoordinate(0, 0, 0), vekCoordinate(3, 0, 0));
        Assert(42, NearIJK(alongX.GetPlaneVector(), 0, 0, 1), "A line along X should get the plane vector (0, 0, 1)");
        const vekLine defaults;
        Assert(43, NearXYZ(defaults.GetStartPoint(), -50, 0, 0) && NearXYZ(defaults.GetEndPoint(), 50, 0, 0) &&
                       NearXYZ(defaults.GetCurrentPoint(), -50, 0, 0) && defaults.GetFirstOption() && defaults.HasNoWidth(),
               "A default line should run from -50 to 50 on X without width, its current point at the start");
    }

    // Direction (1, 0, 0), plane vector (0, 0, 1): the surface normal is d x n = (0, -1, 0),
    // reversed by flip and by side 1.
    void TestSurfaceNormal()
    {
        struct Case
        {
            bool flip;
            int side;
            double j;
        };
        // Flip and side 1 each reverse the normal, so together they cancel out and j is -1 again.
        // Side 2 does not reverse it and gives the same result as side 0.
        const Case cases[] = {{false, 0, -1}, {true, 0, 1}, {false, 1, 1}, {true, 1, -1}, {false, 2, -1}};
        int check = 50;
        for (const Case& c : cases)
        {
            vekLine line;
            line.SetFromPoints(vekCoordinate(0, 0, 0), vekCoordinate(2, 0, 0), vekVPoint(vekCoordinate(), vekVector(0, 0, 1)),
                               c.flip, c.side);
            vekString message;
            message.Format("Flip %d and side %d should give the surface normal (0, %g, 0)", c.flip, c.side, c.j);
            Assert(check++, NearIJK(line.GetSurfaceNormal(), 0, c.j, 0), message);
        }
        vekLine line;
        // Without width, the flip also takes the side from 0 to 1, and the two reversals cancel to
        // (0, -1, 0).
        line.SetFlip(true);
        Assert(60, line.GetSide() == 1 && NearIJK(line.GetSurfaceNormal(), 0, -1, 0),
               "Flipping a line without width should toggle its side and keep its surface normal");
        // The width must be set before the next flip, because it decides whether the side is
        // toggled. With a width the side stays 1 while the flip goes back to false; one reversal
        // is left, and the normal becomes (0, 1, 0).
        line.SetWidth(3);
        line.SetFlip(false);
        Assert(61, line.GetSide() == 1 && NearIJK(line.GetSurfaceNormal(), 0, 1, 0),
               "Flipping a line with width should keep its side and turn its surface normal");
        const vekVector before = line.GetSurfaceNormal();
        // Between the two setters the line runs from (1, 1, 1) to (50, 0, 0) and would have
        // another normal, but it is not asked for. The normal kept is therefore the one answered
        // last, not one for each change of the ends.
        line.SetStartPoint(vekCoordinate(1, 1, 1));
        line.SetEndPoint(vekCoordinate(1, 1, 1));
        Assert(62, line.GetSurfaceNormal() == before, "A line of no length should answer its last surface normal");
        vekLine fresh;
        // This line has not been asked for a normal before it loses its length, so it has no
        // earlier answer to fall back on.
        fresh.SetEndPoint(fresh.GetStartPoint());
        Assert(63, !fresh.GetSurfaceNormal().IsValid(), "A new line of no length should answer the zero vector");

        vekLine setter;
        Assert(64, !setter.SetFromPoints(vekCoordinate(), vekCoordinate(), vekVPoint(vekVector(0, 0, 1)), false, 0),
               "A line of no length should be reported by SetFromPoints");
        Assert(65, !setter.SetFromPoints(vekCoordinate(), vekCoordinate(1, 0, 0), vekVPoint(vekVector()), false, 0),
               "A zero plane vector should be reported by SetFromPoints");
        Assert(66, NearXYZ(setter.GetEndPoint(), 1, 0, 0), "The values should be kept even when reported");
        // The refused call above left a zero plane vector, and this one replaces it. For the line
        // towards (1, 0, 0), (1, 0, 0) x (0, 0, -1) = (0, 1, 0).
        setter.SetPlaneVector(vekVector(0, 0, -1));
        Assert(67, setter.GetSide() == 0 && NearIJK(setter.GetSurfaceNormal(), 0, 1, 0),
               "A reversed plane vector should keep side 0 and turn the surface normal");
    }

    void TestMovingEnds()
    {
        vekLine line(vekCoordinate(0, 0, 0), vekCoordinate(10, 0, 0));
        // Half the length is 5, so the ends lie at x = 3 - 5 = -2 and 3 + 5 = 8, both at y = 4.
        line.SetMidPoint(vekCoordinate(3, 4, 0));
        Assert(70, NearXYZ(line.GetStartPoint(), -2, 4, 0) && NearXYZ(line.GetEndPoint(), 8, 4, 0),
               "SetMidPoint should keep length and direction");
        line.SetLength(4);
        Assert(71, NearXYZ(line.GetStartPoint(), 1, 4, 0) && NearXYZ(line.GetEndPoint(), 5, 4, 0),
               "SetLength should keep mid point and direction");
        // The plane vector is (0, 0, 1), so the z part of (0, 1, 1) is dropped and (0, 1, 0)
        // remains. With half the length at 2, the ends lie at y = 4 - 2 and 4 + 2, with x at the
        // mid point's 3.
        line.SetDirection(vekVector(0, 1, 1));
        Assert(72, NearXYZ(line.GetStartPoint(), 3, 2, 0) && NearXYZ(line.GetEndPoint(), 3, 6, 0),
               "SetDirection should make the direction orthogonal to the plane vector and keep mid point and length");

        vekLine centred;
        // The direction (0, 2, 0) is made a unit vector first; otherwise the ends would lie 6 from
        // the mid point instead of 3. The current point comes from the point of the vekVPoint
        // argument, independent of the mid point.
        Assert(73, centred.SetCentred(vekCoordinate(1, 1, 1), vekVector(0, 2, 0), vekVPoint(vekCoordinate(9, 9, 9), vekVector(1, 0, 0)),
                                      6, 2.5, false, 0),
               "SetCentred should succeed for valid vectors");
        Assert(74, NearXYZ(centred.GetStartPoint(), 1, -2, 1) && NearXYZ(centred.GetEndPoint(), 1, 4, 1) &&
                       NearXYZ(centred.GetCurrentPoint(), 9, 9, 9) && centred.GetWidth() == 2.5 && centred.HasPositiveWidth(),
               "SetCentred should place the ends 3 either side of the mid point along the unit direction");
        // The same line is set anew, so nothing of the first setting may show. The mid point at
        // the origin and the length of 2 give the ends -1 and 1 that check 77 expects.
        centred.SetCentredNegative(vekCoordinate(), vekVector(1, 0, 0), vekVPoint(vekVector(0, 0, 1)), 2, 4, false, 0, false, false);
        Assert(75, centred.GetWidth() == -4 && centred.HasNegativeWidth() && centred.GetNegatedWidth() == 4 &&
                       !centred.GetFirstOption() && !centred.GetSecondOption(),
               "SetCentredNegative should store the width negated and set the options");
        centred.SetNegatedWidth(6);
        Assert(76, centred.GetWidth() == -6 && centred.GetNegatedHalfWidth() == 3, "SetNegatedWidth should set both widths");

        vekVPointCO ends;
        centred.AddEndPoints(ends);
        Assert(77, ends.GetCount() == 2 && NearXYZ(ends.Get(0).GetPoint(), -1, 0, 0) && NearXYZ(ends.Get(1).GetPoint(), 1, 0, 0) &&
                       NearIJK(ends.Get(1).GetVector(), 0, -1, 0),
               "AddEndPoints should append both ends with the surface normal");
    }

    // Derived values are answered as values: holding one and asking again keeps the first.
    void TestValues()
    {
        vekLine line(vekCoordinate(0, 0, 0), vekCoordinate(4, 0, 0));
        const vekCoordinate mid = line.GetMidPoint();
        line.SetEndPoint(vekCoordinate(8, 0, 0));
        const vekCoordinate later = line.GetMidPoint();
        Assert(80, NearXYZ(mid, 2, 0, 0) && NearXYZ(later, 4, 0, 0), "Mid points asked before and after a change should both hold");
        // The current point is still the original start (0, 0, 0), as moving the end did not touch
        // it. The swap exchanges it with the end at (8, 0, 0) and leaves the start alone, so start
        // and end coincide and check 82 finds length 0.
        const vekVPoint current = line.GetCurrentVPoint();
        line.SwapCurrentAndEnd();
        Assert(81, NearXYZ(current.GetPoint(), 0, 0, 0) && NearXYZ(line.GetCurrentPoint(), 8, 0, 0) &&
                       NearXYZ(line.GetEndPoint(), 0, 0, 0),
               "SwapCurrentAndEnd should exchange the points, the earlier answer unchanged");
        Assert(82, Near(line.GetLength(), 0), "After the swap the line should end at the old current point, its start");
    }

    void TestCopyAndScale()
    {
        vekLine line;
        // Half of 10 either side of x = 1 gives ends at -4 and 6, which scaling by 3 takes to -12
        // and 18. Flip and side are set to values other than false and 0 so that losing them would
        // show.
        line.SetCentred(vekCoordinate(1, 2, 3), vekVector(1, 0, 0), vekVPoint(vekCoordinate(1, 2, 3), vekVector(0, 0, 1)), 10, 2,
                        true, 1);
        // The copy is compared before the source is scaled, so its points can be checked with ==
        // against unchanged values.
        const vekLine copy(line);
        Assert(90, copy.GetStartPoint() == line.GetStartPoint() && copy.GetWidth() == 2 && copy.GetFlip() && copy.GetSide() == 1,
               "A copied line should keep points, width, flip and side");
        line.Scale(3);
        Assert(91, NearXYZ(line.GetStartPoint(), -12, 6, 9) && NearXYZ(line.GetEndPoint(), 18, 6, 9) &&
                       NearXYZ(line.GetCurrentPoint(), 3, 6, 9) && Near(line.GetWidth(), 6) && line.GetFlip() &&
                       line.GetSide() == 1,
               "Scaling by 3 should scale the points and the width and keep flip and side");
        vekLine narrow;
        // Stores the width as -2, and scaling by 0.5 must give -1 and not 1. The default end at x
        // = 50 moves to 25.
        narrow.SetNegatedWidth(2);
        narrow.Scale(0.5);
        Assert(92, Near(narrow.GetWidth(), -1) && NearXYZ(narrow.GetEndPoint(), 25, 0, 0),
               "Scaling a line of negative width should keep the sign");
    }
};

VEK_REGISTER_UTEST(vekLineUTest);
