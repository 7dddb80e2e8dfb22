// The maths helpers: adding points held as arrays, the intersection of a line with a plane,
// a coordinate system built from a measured plane of the model database, rounding to an increment, the tolerance test, angle differences and plane angles,
// intersections of planes, closest points of lines, the nearest point of a segment, bounds,
// clamping and the kit of vectors held as arrays.

#include "vekCastError.h"
#include "vekCoordinate.h"
#include "vekCoordinateSystem.h"
#include "vekDBPlane.h"
#include "vekGeometryUTestTools.h"
#include "vekMaths.h"
#include "vekString.h"
#include "vekUTest.h"
#include "vekUTestCastErrors.h"
#include "vekVPoint.h"
#include "vekVPointCO.h"
#include "vekVector.h"

#include <cmath>
#include <cstring>

using namespace vekGeometryUTestTools;

// Compares vekMaths results with values worked out by hand, one method per group of helpers. Run
// calls the groups in a fixed order, and each builds its own inputs, so no numbers pass from one
// group to the next. What they share is the check record kept by the base class: Assert adds to it
// and HasPassed reads it at the end. Outputs are often filled beforehand with values that cannot
// be right, so that a result left unwritten shows up. Where a helper refuses its input, the tests
// also pin what happens to the output argument.
class vekMathsUTest : public vekUTest
{
public:
    bool Run() override
    {
        // The groups return nothing, so a failed check does not stop the later ones; the verdict
        // comes from HasPassed after the last group.
        TestAddPoint();
        TestLinePlane();
        TestSystemFromPlane();
        TestRounding();
        TestTolerance();
        TestAngles();
        TestPlanesAndLines();
        TestBoundsAndClamp();
        TestArrays();
        return HasPassed();
    }

private:
    void TestAddPoint()
    {
        // Both inputs have 1 in the fourth element and the sum must have 1 there too, not 2: the
        // first three elements are added, while the fourth marks a point and is set. Because out
        // starts at zero, that 1 has to be written by the call.
        const double a[4] = {2.0, 2.0, 2.0, 1.0};
        const double b[4] = {4.0, 4.0, 4.0, 1.0};
        double out[4] = {0, 0, 0, 0};
        vekMaths::AddArrays(a, b, out);
        Assert(1, out[0] == 6 && out[1] == 6 && out[2] == 6 && out[3] == 1, "Add point returned invalid point");
    }

    void TestLinePlane()
    {
        vekCoordinate l(0, 0, 0);
        vekCoordinate q(0, 0, 0);
        vekVector d(0, 0, 1);
        vekVector n(0, 0, 1);
        vekCoordinate r;
        vekCoordinate e;
        // Every step makes two checks, so the five steps use the numbers 2 to 11 and the next
        // group carries on at 12. Another step would collide with those numbers.
        int check = 2;
        // The inputs carry over from step to step, and each case changes just a few of them.
        // Reordering the cases would therefore change what the later ones test. Step 0 takes the
        // default branch and uses the starting values: a line through the origin along Z meets z =
        // 0 at the origin.
        for (int step = 0; step < 5; ++step)
        {
            switch (step)
            {
            case 1:
                l.Set(20.0, 0, 20.0);
                e.Set(20.0, 0, 0);
                break;
            case 2:
                // The line now slopes at 45 degrees. Going down 20 in Z also takes 20 off X, so
                // starting at (40, 0, 20) it still arrives at (20, 0, 0) and e stays as it was.
                d.Set(0.707, 0, 0.707);
                d.Normalise();
                l.Set(40.0, 0, 20.0);
                break;
            case 3:
                // The plane's point slides within z = 0. The plane is the same, so the result must
                // not move.
                q.Set(10.0, 10.0, 0);
                break;
            case 4:
                // The normal is tilted to an elevation of 60 degrees, given in radians. The
                // expected point (20, 0, 0) differs from the plane point (20, 10, 0) along Y
                // alone, so it stays in the plane as long as azimuth 0 gives a normal without a Y
                // part.
                n.SetAzimuthElevation(0, 1.0471975511965976);
                n.Normalise();
                q.Set(20.0, 10.0, 0);
                break;
            default:
                break;
            }
            Assert(check++, vekMaths::IntersectLinePlane(l, d, q, n, r), "Line/plane intersection calculation failed");
            // Compared by distance because the normalised 0.707 direction and the tilted normal
            // bring rounding into the result.
            Assert(check++, e.Distance(r) < 1e-6, "Line/plane intersection resulted in wrong intesection point");
        }

        // A line parallel to the plane fails and leaves the result; a normal pointing away
        // from the origin side gives the same point.
        vekCoordinate untouched(1, 2, 3);
        // The direction (1, 0, 0) and the normal (0, 0, -1) have a dot product of 0, so there is
        // no parameter to solve for. The result starts at (1, 2, 3) to show that a failed call
        // does not write to it.
        Assert(1001, !vekMaths::IntersectLinePlane(vekCoordinate(10, 10, 10), vekVector(1, 0, 0), vekCoordinate(),
                                                   vekVector(0, 0, -1), untouched) &&
                         untouched == vekCoordinate(1, 2, 3),
               "A line parallel to the plane should fail and leave the result");
        const vekVPoint line(vekCoordinate(10, 10, 10), vekVector(0, 0, 1));
        vekCoordinate hit;
        Assert(1002, vekMaths::IntersectLinePlaneVPoint(line, vekVPoint(vekCoordinate(), vekVector(0, 0, -1)), hit) &&
                         hit == vekCoordinate(10, 10, 0),
               "The line through (10, 10, 10) along Z should meet z = 0 at (10, 10, 0)");
        Assert(1003, vekMaths::IntersectLinePlaneVPoint(line, vekVPoint(vekCoordinate(0, 0, -5), vekVector(0, 0, 3)), hit) &&
                         hit == vekCoordinate(10, 10, -5),
               "A plane below the origin with an upward normal of any length");
        vekCoordinate w;
        // Starting at z = 4 with direction (0, 0, -2), the plane z = 1 is reached at parameter
        // 1.5, since 4 - 2 * 1.5 = 1. A parameter worked out for a unit direction but applied to
        // the raw one would miss the plane.
        Assert(1004, vekMaths::IntersectLinePlaneVPoint(vekVPoint(vekCoordinate(0, 0, 4), vekVector(0, 0, -2)),
                                                        vekVPoint(vekCoordinate(0, 0, 1), vekVector(0, 0, 1)), w) &&
                         w == vekCoordinate(0, 0, 1),
               "An unnormalised line direction should be used as given");
    }

    // A system built from the axes of a plane through the origin with normal Z is the
    // identity: a point keeps its X, also when transformed a second time.
    void TestSystemFromPlane()
    {
        vekDBPlane plane("TestPlane", nullptr);
        plane.SetOrigin(vekCoordinate(0, 0, 0));
        plane.SetNormal(vekVector(0, 0, 1));
        vekCoordinateSystem system(vekString("Alignment"));
        vekVector first;
        vekVector second;
        // The two axes are derived from the normal, so together with it they form the frame given
        // to SetFromAxes. This has to come after SetNormal.
        plane.GetNormal().GetOrthogonalAxes(first, second);
        system.SetFromAxes(plane.GetOrigin(), first, second, plane.GetNormal());

        const vekCoordinate c(100.0, 0, 0);
        const vekVector v(0, 0, 1);
        vekVPoint t1;
        vekVPoint t2;
        // Both records start with the same point and vector; t1 stays untouched as the reference
        // while t2 is transformed in place.
        for (vekVPoint* t : {&t1, &t2})
        {
            t->GetPointRef().SetFrom(c);
            t->GetVectorRef().Assign(v);
        }
        system.PointToCsy(t2.GetPointRef());
        Assert(12, Near(std::fabs(t1.GetPoint().GetX() - t2.GetPoint().GetX()), 0), "X not = transformed X ");
        // X is put back to the reference value so that the second transform starts from the same X
        // as the first, without a rounding error left over from it.
        t2.GetPointRef().SetX(t1.GetPoint().GetX());
        system.PointToCsy(t2.GetPointRef());
        Assert(13, Near(std::fabs(t1.GetPoint().GetX() - t2.GetPoint().GetX()), 0), "X not = transformed X ");
    }

    void TestRounding()
    {
        struct Case
        {
            int check;
            double value;
            double expected;
            const char* message;
        };
        // Halves round away from zero on both sides: 0.05 / 0.1 is half a step and gives 0.1, and
        // -0.05 gives -0.1. A quotient of 0.4 falls to 0 and one of 0.6 rises to a full step.
        const Case cases[] = {{14, 0.05, 0.1, "Should round 0.05 to 0.1"},  {15, 0.04, 0, "Should round 0.04 to 0.0"},
                              {16, 0.06, 0.1, "Should round 0.06 to 0.1"},  {17, -0.05, -0.1, "Should round -0.05 to -0.1"},
                              {18, -0.04, 0, "Should round -0.04 to 0.0"}, {19, -0.06, -0.1, "Should round -0.06 to -0.1"}};
        for (const Case& c : cases)
            Assert(c.check, Near(vekMaths::RoundToIncrement(c.value, 0.1), c.expected), c.message);

        // The sign bit is read directly because -0.0 compares equal to 0, so check 18 cannot tell
        // them apart. The other values are 7.25 / 0.5 = 14.5, which rounds to 15 steps or 7.5, and
        // 12 / 5 = 2.4, which rounds to 2 steps or 10. An increment of 0 must return the value
        // without dividing by it.
        Assert(1010, std::signbit(vekMaths::RoundToIncrement(-0.04, 0.1)) && vekMaths::RoundToIncrement(7.25, 0.5) == 7.5 &&
                         vekMaths::RoundToIncrement(12, 5) == 10 && vekMaths::RoundToIncrement(3, 0) == 3,
               "Rounding keeps the sign of a negative value, and an increment of 0 keeps the value");

        // Created before the two calls below, since the check expects it to have counted exactly
        // their two reports.
        const vekUTestCastErrors castErrors;
        // The quotient is 1e33, far above the 64-bit limit of about 9.22e18. That limit times the
        // increment 1e-3 is about 9.22e15, which is why the check asks for more than 9e15.
        const double huge = vekMaths::RoundToIncrement(1e30, 1e-3);
        // The quotient is too large even for a double and becomes minus infinity. Although it is
        // negative, the last message is expected to be the one for exceeding the maximum, and the
        // result must keep its negative sign.
        const double negative = vekMaths::RoundToIncrement(-1e300, 1e-300);
        Assert(1011, castErrors.GetCount() == 2 && castErrors.GetLastLine() == 826 && std::strcmp(castErrors.GetLastFile(), "vekmaths") == 0 &&
                         std::strcmp(castErrors.GetLastMessage(), vekCAST_ABOVE_MAX) == 0 && huge > 9e15 && negative < 0,
               "A quotient beyond the 64-bit range should be reported from vekmaths line 826 and stay finite");
    }

    void TestTolerance()
    {
        struct Case
        {
            int check;
            double a, b, tolerance;
            bool within;
        };
        // The gap |a - b| is compared with the tolerance, and a gap equal to it counts as within.
        // Row 20 has a gap of 2.3 against 2.4 and passes, while row 21 has 2.8 and fails. From row
        // 29 on, gaps of 2.49999999, 2.5 and 2.50000001 are tried above and below a, for positive
        // and negative a, and across zero, as in row 41 with 1 - (-1.49999999).
        const Case cases[] = {{20, 10.0, 12.3, 2.4, true},
                              {21, 9.5, 12.3, 2.4, false},
                              {22, 13.0, 12.3, 2.4, true},
                              {23, 13.0, 12.3, 0.55, false},
                              {24, 0, 0, 0.55, true},
                              {25, -0.4, 0, 0.55, true},
                              {29, 10.0, 12.49999999, 2.49999999, true},
                              {30, 10.0, 12.5, 2.49999999, false},
                              {31, 10.0, 12.50000001, 2.49999999, false},
                              {32, 10.0, 7.50000001, 2.49999999, true},
                              {33, 10.0, 7.5, 2.49999999, false},
                              {34, 10.0, 7.49999999, 2.49999999, false},
                              {35, -10.0, -12.49999999, 2.49999999, true},
                              {36, -10.0, -12.5, 2.49999999, false},
                              {37, -10.0, -12.50000001, 2.49999999, false},
                              {38, -10.0, -7.50000001, 2.49999999, true},
                              {39, -10.0, -7.5, 2.49999999, false},
                              {40, -10.0, -7.49999999, 2.49999999, false},
                              {41, 1.0, -1.49999999, 2.49999999, true},
                              {42, 1.0, -1.5, 2.49999999, false},
                              {43, 1.0, -1.50000001, 2.49999999, false},
                              {44, -1.0, 1.49999999, 2.49999999, true},
                              {45, -1.0, 1.5, 2.49999999, false},
                              {46, -1.0, 1.50000001, 2.49999999, false}};
        for (const Case& c : cases)
        {
            // Checks 26 to 28 are slipped in before row 29, which keeps the numbers ascending and
            // fills the gap the table leaves between 25 and 29.
            if (c.check == 29)
            {
                // The expected count is set before the two calls with a negative and a zero
                // tolerance, and it is compared after them under check number 28.
                SetExpectedAsserts(2);
                Assert(26, !vekMaths::IsWithinTolerance(-0.4, 0, -56.78), "Should fail - Tolerance was negative");
                Assert(27, !vekMaths::IsWithinTolerance(-0.4, 0, 0), "Should fail - Tolerance was zero");
                CheckExpectedAsserts(28);
            }
            Assert(c.check, vekMaths::IsWithinTolerance(c.a, c.b, c.tolerance) == c.within,
                   c.within ? "Values were within tolerance." : "Values were not within tolerance.");
        }
        // With equal values the gap is 0, so even -1e-300 has to be refused for its sign. Taking
        // the absolute value of the tolerance would let the second call pass.
        Assert(1020, vekMaths::IsWithinTolerance(3.5, 3.5, 0) && !vekMaths::IsWithinTolerance(0, 0, -1e-300),
               "A zero tolerance passes equal values; a negative one never passes");
    }

    void TestAngles()
    {
        struct Difference
        {
            double a, b;
            bool otherWay;
            double expected;
        };
        // Without otherWay the result is a - b, raised by a full turn when it is not positive: 0.5
        // - 1 becomes 2 pi - 0.5. Equal angles therefore give a whole turn, not 0. With otherWay
        // the same pairs give 0.5 and 0, so both ways together make one turn.
        const Difference differences[] = {{0.5, 0.5, false, TWO_PI}, {0.5, 0.5, true, 0}, {1, 0.5, false, 0.5},
                                          {0.5, 1, false, TWO_PI - 0.5}, {0.5, 1, true, 0.5}};
        for (const Difference& d : differences)
        {
            vekString message;
            message.Format("AngleDifference(%g, %g, %d) should be %g", d.a, d.b, d.otherWay, d.expected);
            // All rows share one check number, so the formatted message is what identifies the
            // failing row.
            Assert(1030, Near(vekMaths::AngleDifference(d.a, d.b, d.otherWay), d.expected), message);
        }

        struct Plane
        {
            double x, y, expected;
        };
        // Angles run from 0 up to, but not including, a full turn, and the undefined (0, 0) is
        // fixed at three quarters of a turn. Directions just below the X axis must give 0 and not
        // nearly 2 pi. In the last row y is -0.1, not tiny in itself, but against x = 1e8 the
        // ratio is -1e-9, so a limit on y alone would not catch it.
        const Plane planes[] = {{0, 0, THREE_HALF_PI},  {-1, 0, PI},          {1, -1, SEVEN_QUARTER_PI},
                                {1, 0, 0},              {0, 2, HALF_PI},      {5e-7, -3, THREE_HALF_PI},
                                {-1, 1, THREE_QUARTER_PI}, {-1, -1, FIVE_QUARTER_PI}, {1, 1, QUARTER_PI},
                                {1, -1e-9, 0},          {1e8, -1e-1, 0}};
        for (const Plane& p : planes)
        {
            vekString message;
            message.Format("Angle2D(%g, %g) should be %.15g", p.x, p.y, p.expected);
            Assert(1031, Near(vekMaths::Angle2D(p.x, p.y), p.expected), message);
        }

        // The arguments are start, end and value. From 350 to 10 the range passes through 0, so 5
        // and 355 lie inside and 200 outside; from 10 to 350 there is no wrap and 5 lies outside.
        Assert(1032, vekMaths::IsBetween(350, 10, 5) && !vekMaths::IsBetween(10, 350, 5) &&
                         vekMaths::IsBetween(10, 350, 10) && vekMaths::IsBetween(10, 350, 350) &&
                         vekMaths::IsBetween(350, 10, 355) && !vekMaths::IsBetween(350, 10, 200),
               "IsBetween should include its ends and wrap when the end is not above the start");
    }

    void TestPlanesAndLines()
    {
        // Filled with a point and direction that neither of the next two answers has, so an
        // unwritten result cannot pass.
        vekVPoint line(vekCoordinate(7, 7, 7), vekVector(1, 1, 1));
        Assert(1040, vekMaths::IntersectPlanes(vekVPoint(vekCoordinate(5, 5, 0), vekVector(0, 0, 1)),
                                               vekVPoint(vekCoordinate(0, 3, 9), vekVector(1, 0, 0)), line) &&
                         line.GetPoint() == vekCoordinate(0, 0, 0) && line.GetVector() == vekVector(0, 1, 0),
               "The planes z = 0 and x = 0 should meet in the Y axis");
        // The planes are z = 2 and x + y = 4, whose common line comes nearest the origin at (2, 2,
        // 2). The direction is the first normal crossed with the second: (0, 0, 3) x (1, 1, 0) =
        // (-3, 3, 0), which points along (-1, 1, 0). Swapping the planes would reverse it.
        Assert(1041, vekMaths::IntersectPlanes(vekVPoint(vekCoordinate(0, 0, 2), vekVector(0, 0, 3)),
                                               vekVPoint(vekCoordinate(4, 0, 0), vekVector(1, 1, 0)), line) &&
                         line.GetPoint() == vekCoordinate(2, 2, 2) && line.GetVector() == vekVector(-1, 1, 0, true),
               "The line of two planes should run through the point nearest the origin");
        const vekVPoint before(line);
        // The normals point in opposite directions and differ in length, so the test for parallel
        // planes must depend on neither.
        Assert(1042, !vekMaths::IntersectPlanes(vekVPoint(vekCoordinate(), vekVector(0, 0, 1)),
                                                vekVPoint(vekCoordinate(0, 0, 5), vekVector(0, 0, -2)), line) &&
                         line == before,
               "Parallel planes should fail and leave the line");

        struct Lines
        {
            vekVPoint first;
            vekVPoint second;
            int expected;
            double t1, t2;
        };
        // The answer is 2 for lines that pass each other, 1 for lines that meet and 0 for parallel
        // ones. t1 and t2 are lengths, not multiples of the given vectors: in the third row the
        // first line goes from x = -3 to 0 with vector (2, 0, 0), which gives 3 and not 1.5, and
        // the second covers 4 with a vector of length 3.
        const Lines cases[] = {
            {vekVPoint(vekCoordinate(), vekVector(1, 0, 0)), vekVPoint(vekCoordinate(0, 0, 5), vekVector(0, 1, 0)), 2, 0, 0},
            {vekVPoint(vekCoordinate(), vekVector(1, 0, 0)), vekVPoint(vekCoordinate(), vekVector(0, 1, 0)), 1, 0, 0},
            {vekVPoint(vekCoordinate(-3, 0, 0), vekVector(2, 0, 0)), vekVPoint(vekCoordinate(0, 4, 1), vekVector(0, -3, 0)), 2, 3, 4},
            {vekVPoint(vekCoordinate(), vekVector(1, 1, 0)), vekVPoint(vekCoordinate(0, 1, 0), vekVector(-2, -2, 0)), 0, 0, 0},
        };
        for (const Lines& c : cases)
        {
            // Starting at 99 shows that both parameters are written even for parallel lines, where
            // 0 is expected.
            double t1 = 99;
            double t2 = 99;
            const int kind = vekMaths::ClosestPointsOfLines(c.first, t1, c.second, t2);
            vekString message;
            message.Format("ClosestPointsOfLines should answer %d with t1 %g and t2 %g", c.expected, c.t1, c.t2);
            Assert(1043, kind == c.expected && Near(t1, c.t1) && Near(t2, c.t2), message);
        }

        const vekVPoint a(vekCoordinate(0, 0, 0), vekVector(0, 0, 1));
        const vekVPoint b(vekCoordinate(10, 0, 0), vekVector(1, 0, 0));
        vekVPoint r;
        // The foot of (5, 3, 0) is (5, 0, 0), halfway along, so the two end vectors count equally:
        // (0, 0, 1) and (1, 0, 0) blend to a direction along (1, 0, 1).
        const double distance = vekMaths::NearestOnSegment(vekVPoint(vekCoordinate(5, 3, 0), vekVector()), a, b, r);
        Assert(1044, Near(distance, 3) && r.GetPoint() == vekCoordinate(5, 0, 0) &&
                         r.GetVector() == vekVector(1, 0, 1, true),
               "The nearest point of the segment should carry the blend of both vectors");
        vekVPoint q(vekCoordinate(20, 0, 0), vekVector());
        // The same object is input and output, so the call must finish reading the point before it
        // overwrites it.
        vekMaths::NearestOnSegment(q, a, b, q);
        vekVPoint same;
        // Both ends coincide, so there is no length to divide by when placing the foot. The first
        // end must win, with its vector (0, 0, 1) and not (0, 1, 0).
        vekMaths::NearestOnSegment(vekVPoint(vekCoordinate(1, 1, 1), vekVector()), a,
                                   vekVPoint(vekCoordinate(0, 0, 0), vekVector(0, 1, 0)), same);
        Assert(1045, q.GetPoint() == vekCoordinate(10, 0, 0) && q.GetVector() == vekVector(1, 0, 0) &&
                         same.GetPoint() == vekCoordinate() && same.GetVector() == vekVector(0, 0, 1),
               "Beyond the end the end point is nearest; a segment of no length takes the first vector");

        vekVPointCO points;
        points.Add(vekVPoint(vekCoordinate(1, 1, 1), vekVector(0, 0, 2)));
        points.Add(vekVPoint(vekCoordinate(0, 0, 0), vekVector(3, 4, 0)));
        // The shift is 2 - 0.5 = 1.5 along each vector after scaling it to length 1. (3, 4, 0) has
        // length 5 and gives (0.9, 1.2, 0); the vector (0, 0, 2) raises z from 1 to 2.5.
        vekMaths::OffsetPointsAlongVectors(points, 2, 0.5);
        Assert(1046, points.Get(0).GetPoint() == vekCoordinate(1, 1, 2.5) &&
                         points.Get(1).GetPoint() == vekCoordinate(0.9, 1.2, 0),
               "Every point should move along its own unit vector by a - b");
    }

    void TestBoundsAndClamp()
    {
        vekCoordinate low(0, 0, 0);
        vekCoordinate high(0, 0, 0);
        // The bounds are widened in place and never shrink, so their starting values count as a
        // point. Both inputs have a positive z, yet low keeps z = 0 from the start.
        vekMaths::UpdateBounds(vekCoordinate(1, -2, 3), low, high);
        vekMaths::UpdateBounds(vekCoordinate(-4, 5, 1), low, high);
        Assert(1050, low == vekCoordinate(-4, -2, 0) && high == vekCoordinate(1, 5, 3), "UpdateBounds per axis");

        double v = 5;
        // v runs through all three calls, 5 to 6 to 2 and then unchanged, so each intermediate
        // value is saved before the next call overwrites it.
        const bool low1 = vekMaths::Clamp(v, 6, 9);
        const double afterLow = v;
        const bool high1 = vekMaths::Clamp(v, 1, 2);
        const double afterHigh = v;
        const bool inside = vekMaths::Clamp(v, 0, 3);
        Assert(1051, low1 && afterLow == 6 && high1 && afterHigh == 2 && !inside && v == 2,
               "Clamp should raise, lower, or leave and say whether it changed the value");
        double a = 1;
        double b = 2;
        vekMaths::Swap(a, b);
        Assert(1052, a == 2 && b == 1, "Swap");
    }

    void TestArrays()
    {
        const double a[4] = {1, 2, 3, 0};
        const double b[4] = {1, 2, 3.00001, 0};
        // For a gap of 1e-5 the squared distance is expected, whereas the next check, with
        // differences 3, 4 and 0, expects the plain distance 5. Callers that compare very small
        // results with a limit need to know this.
        Assert(1060, Near(vekMaths::DistanceArrays(a, b), 1e-10) && Near(vekMaths::DistanceArrays(a, a), 0),
               "Points 1e-5 apart should give the squared distance 1e-10");
        // Three elements are enough here, so DistanceArrays must not read a fourth from its
        // inputs.
        const double c[3] = {4, 6, 3};
        Assert(1061, Near(vekMaths::DistanceArrays(a, c), 5), "Points 5 apart");

        double v[4] = {0, 3, 4, 7};
        // The length is 5, taken from 3 and 4 alone; the 7 in the fourth element neither counts
        // towards it nor gets scaled.
        Assert(1062, vekMaths::NormaliseArray(v) && Near(v[1], 0.6) && Near(v[2], 0.8) && v[3] == 7,
               "NormaliseArray should leave w");
        double tiny[4] = {5e-5, 0, 0, 0};
        Assert(1063, !vekMaths::NormaliseArray(tiny) && tiny[0] == 5e-5, "A length up to 1e-4 counts as zero");

        double out[4] = {9, 9, 9, 9};
        const double x[3] = {2, 0, 0};
        const double y[3] = {0, 3, 0};
        // The raw product is (0, 0, 6), and it is scaled to length 1 before it is returned. The 9s
        // in out show that all four elements are written.
        Assert(1064, vekMaths::CrossArrays(x, y, out) && out[0] == 0 && out[1] == 0 && out[2] == 1 && out[3] == 1,
               "The cross product of X and Y should be the unit Z with w = 1");
        // The conditions run from left to right: the refused cross product comes first, then
        // VectorBetweenArrays fills out, and only then are its elements read. The vector goes from
        // the first argument to the second, (-2, 3, 0) / sqrt(13).
        Assert(1065, !vekMaths::CrossArrays(x, x, out) && vekMaths::VectorBetweenArrays(x, y, out) &&
                         Near(out[0], -2 / std::sqrt(13.0)) && Near(out[1], 3 / std::sqrt(13.0)),
               "Parallel arrays have no cross product; the unit vector between two points");

        // The 4 in the last element shows which helpers set it: subtracting and adding must give 1
        // there, while negating and copying treat it like the other three.
        double p[4] = {1, 2, 3, 4};
        vekMaths::SubtractArrays(p, x, out);
        const bool subtracted = out[0] == -1 && out[1] == 2 && out[2] == 3 && out[3] == 1;
        // The direction is used at its own length: 2 + 3 * 2 = 8. A unit direction would give 4.
        // The result is saved in a flag because out is reused by the next call.
        vekMaths::OffsetArray(p, y, 2, out);
        const bool offset = out[0] == 1 && out[1] == 8 && out[2] == 3;
        vekMaths::MidpointArrays(p, x, out);
        const bool middle = out[0] == 1.5 && out[1] == 1 && out[2] == 1.5;
        // Both inputs and the output are the same array, so each element must be read before it is
        // overwritten.
        vekMaths::AddArrays(p, p, p);
        const bool doubled = p[0] == 2 && p[1] == 4 && p[2] == 6 && p[3] == 1;
        vekMaths::NegateArray4(p);
        const bool negated = p[0] == -2 && p[3] == -1;
        vekMaths::CopyArray4(p, out);
        Assert(1066, subtracted && offset && middle && doubled && negated && out[1] == -4 && out[3] == -1,
               "Subtract, offset, midpoint, add into an input, negate and copy");
    }
};

VEK_REGISTER_UTEST(vekMathsUTest);
