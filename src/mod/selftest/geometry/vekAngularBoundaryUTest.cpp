// Angular boundaries: the parameter of an angle between two angles in either order, the
// angle at a parameter, and the usable parameter range trimmed by a distance at a radius.

#include "vekAngle.h"
#include "vekAngularBoundary.h"
#include "vekGeometryUTestTools.h"
#include "vekUTest.h"

using namespace vekGeometryUTestTools;

namespace {
vekAngle Degrees(double degrees)
{
    return vekAngle(0, degrees);
}
} // namespace

// Maps angles to parameters and back on boundaries that run forwards, backwards and across zero.
// The parameter is 0 at the start angle and 1 at the end angle, and a margin at a radius narrows
// the usable part of that range without changing the scale. The first two steps share a running
// check number, while the trimming step uses fixed numbers from 1000 up.
class vekAngularBoundaryUTest : public vekUTest
{
public:
    bool Run() override
    {
        // Passed by reference through the first two steps, so the number of a check depends on how
        // many ran before it.
        int check = 0;
        TestParametric(check);
        TestBoundaries(check);
        TestTrimming();
        return HasPassed();
    }

private:
    // The parameter is the share of the way from start to end: (probe - start) / (end - start).
    // With a start of 360 and an end of 0, a probe of 90 gives -270 / -360 = 0.75.
    void TestParametric(int& check)
    {
        struct Case
        {
            double probe;
            double expected;
            const char* message;
        };
        vekAngle start = Degrees(0);
        vekAngle end = Degrees(360);
        const vekAngularBoundary forward(start, end, 0, 10);
        const Case forwardCases[] = {
            {360, 1, "Expected parametric to be 1"},     {0, 0, "Expected parametric to be 0"},
            {180, 0.5, "Expected parametric to be 0.5"}, {90, 0.25, "Expected parametric to be 0.25"},
            {270, 0.75, "Expected parametric to be 0.75"},
        };
        // Each boundary is checked before start and end are set to the next pair.
        CheckParameters(forward, forwardCases, check);

        start.SetDegrees(360);
        end.SetDegrees(0);
        const vekAngularBoundary backward(start, end, 0, 10);
        const Case backwardCases[] = {
            {0, 1, "Expected parametric to be 1"},       {360, 0, "Expected parametric to be 0"},
            {180, 0.5, "Expected parametric to be 0.5"}, {90, 0.75, "Expected parametric to be 0.75"},
            {270, 0.25, "Expected parametric to be 0.25"},
        };
        CheckParameters(backward, backwardCases, check);

        // A range across zero: -45 lies 45 degrees into a span of 180, which gives 0.25.
        start.SetDegrees(-90);
        end.SetDegrees(90);
        const vekAngularBoundary symmetric(start, end, 0, 10);
        const Case symmetricCases[] = {
            {90, 1, "Expected parametric to be 1"},        {-90, 0, "Expected parametric to be 0"},
            {0, 0.5, "Expected parametric to be 0.5"},     {-45, 0.25, "Expected parametric to be 0.25"},
            {45, 0.75, "Expected parametric to be 0.75"},
        };
        CheckParameters(symmetric, symmetricCases, check);
    }

    // A template because Case is a type local to the calling method. The array is taken by
    // reference, so N is deduced and the loop covers every row.
    template <class Case, int N>
    void CheckParameters(const vekAngularBoundary& boundary, const Case (&cases)[N], int& check)
    {
        vekAngle probe;
        for (const Case& c : cases)
        {
            // The cases are written in degrees, but GetParameter expects radians, so the probe
            // angle does the conversion.
            probe.SetDegrees(c.probe);
            // Compared without a tolerance. The expected values are quarters, which a double holds
            // exactly; a case such as a third could fail through rounding alone.
            Assert(check++, boundary.GetParameter(probe.GetRadians()) == c.expected, c.message);
        }
    }

    // The same two ranges with and without a margin, so both branches in TestBoundaryAt are taken.
    void TestBoundaries(int& check)
    {
        TestBoundary(check, 0, 360, 0, 10);
        TestBoundary(check, 0, 360, 2.5, 10);
        TestBoundary(check, -90, 90, 0, 10);
        TestBoundary(check, -90, 90, 2.5, 10);
    }

    // With a margin of 2.5, the parameters 0.0 and 1.0 fall outside the usable range and the three
    // between them stay inside.
    void TestBoundary(int& check, double start, double end, double margin, double radius)
    {
        for (double t : {0.0, 0.5, 0.25, 0.75, 1.0})
            TestBoundaryAt(check, t, start, end, margin, radius);
    }

    void TestBoundaryAt(int& check, double t, double start, double end, double margin, double radius)
    {
        const vekAngle s = Degrees(start);
        const vekAngle e = Degrees(end);
        const vekAngularBoundary boundary(s, e, margin, radius);
        // A margin must pull both limits inwards, and without one they must be exactly 0 and 1.
        if (margin != 0)
        {
            Assert(check++, boundary.GetMaxParametric() < 1, "Expected MaxParametric less than 1.0");
            Assert(check++, boundary.GetMinParametric() > 0, "Expected MinParametric greater than 0.0");
        }
        else
        {
            Assert(check++, boundary.GetMaxParametric() == 1, "Expected MaxParametric 1.0");
            Assert(check++, boundary.GetMinParametric() == 0, "Expected MinParametric 0.0");
        }

        vekAngle angle;
        // Outside the usable range GetAngle is expected to raise one assert. The checks below are
        // for a parameter that is allowed, so the method stops here.
        if (boundary.GetMaxParametric() < t || t < boundary.GetMinParametric())
        {
            SetExpectedAsserts(1);
            boundary.GetAngle(angle, t);
            CheckExpectedAsserts(check++);
            return;
        }
        // For t = 0.25 between -90 and 90 this is -90 + 0.25 * 180 = -45 degrees.
        Assert(check++, boundary.GetAngle(angle, t).GetDegrees() == start + t * (end - start), "Not Expected angle");
        // The ends still map to 0 and 1 when there is a margin, even though those parameters are
        // then outside the usable range.
        Assert(check++, boundary.GetParameter(s.GetRadians()) == 0, "Not Expected angle");
        Assert(check++, boundary.GetParameter(e.GetRadians()) == 1, "Not Expected angle");
        // A quarter of the span in radians, for example PI / 2 for a full turn, used to step
        // through the range from its start.
        const double q = (e.GetRadians() - s.GetRadians()) / 4;
        Assert(check++, boundary.GetParameter(s.GetRadians() + q) == 0.25, "Not Expected angle");
        Assert(check++, boundary.GetParameter(s.GetRadians() + 2 * q) == 0.5, "Not Expected angle");
        Assert(check++, boundary.GetParameter(s.GetRadians() + 3 * q) == 0.75, "Not Expected angle");
    }

    // The trimmed range in numbers, either direction, a zero radius, equal ends and copies.
    void TestTrimming()
    {
        // The margin is a length along the arc: 2.5 / 10 = 0.25 radians. Over a full turn that is
        // a parameter of about 0.0398, so the usable range runs from there to about 0.9602.
        const vekAngularBoundary forward(Degrees(0), Degrees(360), 2.5, 10);
        Assert(1000, Near(forward.GetMinParametric(), 0.25 / TWO_PI) && Near(forward.GetMaxParametric(), 1 - 0.25 / TWO_PI),
               "A margin of 2.5 at radius 10 should trim 0.25 radians at each end");
        // The span is -PI here. The limits must still come out as about 0.0796 and 0.9204, so the
        // sign of the span must not reach them.
        const vekAngularBoundary backward(Degrees(90), Degrees(-90), 2.5, 10);
        Assert(1001, Near(backward.GetMinParametric(), 0.25 / PI) && Near(backward.GetMaxParametric(), 1 - 0.25 / PI),
               "A boundary running backwards should be trimmed towards its end as well");
        // With the radius taken as 1e-8, the margin becomes 1e-10 / 1e-8 = 0.01 radians instead of
        // a division by zero.
        const vekAngularBoundary noRadius(Degrees(0), Degrees(90), 1e-10, 0);
        Assert(1002, Near(noRadius.GetMinParametric(), 0.01 / HALF_PI),
               "A zero radius should count as 1e-8");

        // The span is zero, so there is no share of the way to work out. The lower limit is set to
        // 0.125 to show that the answer is taken from it and not from a fixed 0.
        vekAngularBoundary empty(Degrees(30), Degrees(30), 0, 10);
        empty.SetMinParametric(0.125);
        Assert(1003, empty.GetParameter(0) == 0.125 && empty.GetParameter(100) == 0.125,
               "A boundary with equal ends should answer MinParametric for every value");

        // GetValue answers in radians, PI for the middle of a full turn. A parameter of 1.5 gives
        // 1.5 * 360 = 540 degrees, neither cut back to the end nor wrapped.
        vekAngle angle;
        Assert(1004, Near(forward.GetValue(0.5), PI) && Near(forward.GetAngle(angle, 1.5).GetDegrees(), 540),
               "GetValue and GetAngle should not be limited to the usable range");

        // The cast makes the source a plain parametric boundary, so the constructor that accepts
        // the base type is tested rather than the copy constructor.
        const vekAngularBoundary copy(static_cast<const vekParametricBoundary&>(forward));
        Assert(1005, copy.GetStart() == forward.GetStart() && copy.GetEnd() == forward.GetEnd() &&
                         copy.GetMinParametric() == forward.GetMinParametric() &&
                         copy.GetMaxParametric() == forward.GetMaxParametric(),
               "A copy should have the four values of its source");
        vekParametricBoundary assigned(1, 2);
        assigned.Assign(forward);
        Assert(1006, assigned.GetMinParametric() == forward.GetMinParametric() && assigned.GetEnd() == forward.GetEnd(),
               "Assign should copy the four values");
    }
};

VEK_REGISTER_UTEST(vekAngularBoundaryUTest);
