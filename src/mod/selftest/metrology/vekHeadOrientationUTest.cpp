// Head orientations: head angles from probe, primary and secondary vectors and back, the
// nominal stylus offset on six head mountings, calibration state, texts, limits, the
// vectors turned by the head, the head mount and its guard.

#include "plThread.h"
#include "vekCoordinateSystem.h"
#include "vekFile.h"
#include "vekHeadAngleInfo.h"
#include "vekHeadOrientation.h"
#include "vekMatrix.h"
#include "vekTmpUTestFile.h"
#include "vekUTest.h"

#include <atomic>
#include <cmath>

namespace {
// Degrees to radians: the head angles here are in degrees, while std::cos, std::sin and
// RotateAbout are given radians.
constexpr double DEG = 0.017453292519943295;

// The bound is inclusive and absolute, not relative to the size of the values. A NaN on either
// side makes the comparison false, so a check built on this fails instead of passing by accident.
bool Near(double a, double b, double tolerance = 1e-9)
{
    return std::fabs(a - b) <= tolerance;
}

// Prints six decimals, so two vectors that differ by less than about 5e-7 can look the same in a
// failure text although the check itself was stricter.
vekString Describe(const char* what, const vekVector& expected, const vekVector& actual)
{
    vekString text;
    text.Format("%s: expected (%f, %f, %f) got (%f, %f, %f)", what, expected.GetI(), expected.GetJ(), expected.GetK(),
                actual.GetI(), actual.GetJ(), actual.GetK());
    return text;
}

// The actual angles get twelve significant digits so that a small miss against the expected value,
// such as 44.9999999 for 45, stays visible in the text.
vekString DescribeAB(const char* what, double a, double b, const vekHeadOrientation& o)
{
    vekString text;
    text.Format("%s: expected A %g B %g, got A %.12g B %.12g", what, a, b, o.GetA(), o.GetB());
    return text;
}

// The mount is static state shared by every vekHeadOrientation, so a test that changes it changes
// the results of the tests after it. The four vectors are set one call at a time, so the mount is
// a mixture in between; call this only while no other thread reads or sets the mount.
void SetDefaultMount()
{
    vekHeadOrientation::SetHeadAAxis(vekVector(-1, 0, 0));
    vekHeadOrientation::SetHeadBAxis(vekVector(0, 0, 1));
    vekHeadOrientation::SetDefaultProbeVector(vekVector(0, 0, -1));
    vekHeadOrientation::SetDefaultSecondaryVector(vekVector(0, -1, 0));
}

// The order is minimum, maximum and two steps for A, then the same for B. With indexed true the
// angles are expected on step positions; with false the tests expect in-between angles such as 1
// degree to survive.
vekHeadAngleInfo Limits(double aMin, double aMax, double aStep0, double aStep1, double bMin, double bMax,
                        double bStep0, double bStep1, bool indexed)
{
    vekHeadAngleInfo limits(true);
    limits.SetA(aMin, aMax, aStep0, aStep1, "A");
    limits.SetB(bMin, bMax, bStep0, bStep1, "B");
    limits.SetIndexed(indexed);
    return limits;
}

// The rotation by A about (-1, 0, 0) followed by B about (0, 0, 1), written out here so
// that the table does not depend on the code under test.
vekVector HeadOrientationTurn(const vekVector& v, double a, double b)
{
    // Example: (0, 0, -1) with A 90 has ca 0 and sa 1, so y1 is -1 and z1 is 0, giving (0, -1, 0).
    // B 90 then has cb 0 and sb 1, which gives (1, 0, 0), the direction the tests expect at A90
    // B90.
    const double ca = std::cos(a * DEG);
    const double sa = std::sin(a * DEG);
    const double cb = std::cos(b * DEG);
    const double sb = std::sin(b * DEG);
    // Right-handed turn about -X by a is a turn about +X by -a.
    const double x1 = v.GetI();
    // B must be applied to x1 and y1, the result of the A turn, and not to the components of v.
    // Swapping the two turns gives other vectors as soon as both angles are non-zero.
    const double y1 = v.GetJ() * ca + v.GetK() * sa;
    const double z1 = -v.GetJ() * sa + v.GetK() * ca;
    return vekVector(x1 * cb - y1 * sb, x1 * sb + y1 * cb, z1);
}

// Returns a unit vector, so the inputs must not be parallel: their product is zero and has no
// direction to normalise. The table test takes another path for the one input where that would
// happen.
vekVector Cross(const vekVector& a, const vekVector& b)
{
    vekVector c(a.GetJ() * b.GetK() - a.GetK() * b.GetJ(), a.GetK() * b.GetI() - a.GetI() * b.GetK(),
                a.GetI() * b.GetJ() - a.GetJ() * b.GetI());
    c.Normalise();
    return c;
}
} // namespace

// Checks vekHeadOrientation through a series of tests called in a fixed order by Run. The tests
// build their own orientations but share the static head mount, so those that change it put it
// back, and Run sets the default mount again at several points. Expected values are mostly tables
// written out by hand, and for the larger sweeps they come from the helper functions above. Check
// numbers can occur in more than one test, so the failure text is what identifies a case.
class vekHeadOrientationUTest : public vekUTest
{
public:
    bool Run() override
    {
        // This test works on vekMatrix alone and needs no mount, so it can run before the default
        // mount is set. The tests that follow do depend on it.
        TestProbeVectorFrames();
        SetDefaultMount();
        TestProbeVectorToAngles();
        TestNominalOffset();
        TestMountings();
        TestCalibration();
        TestTexts();
        TestLimits();
        SetDefaultMount();
        TestVerticalProbe();
        TestPrimarySecondaryRoundTrip();
        TestTurnedVectors();
        TestProbeVectorAlone();
        TestFromHeadAngle();
        TestPrimaryAndSecondaryTable();
        TestMountChanged();
        TestFailedSetFromVectorsStoresNothing();
        TestCopiesAndEquality();
        TestHeadFrame();
        TestLoadHeadAxes();
        TestMountIsReadWhole();
        // Leaves the shared mount at the default for whatever runs after this class.
        SetDefaultMount();
        return HasPassed();
    }

private:
    // The expected values belong to the rotation that carries a row's probe vector onto (0, 0, -1)
    // and its secondary onto (0, -1, 0), not the other way round. For probe (1, 0, 0) and
    // secondary (0, 0, 1), z goes to -y, so (0, 0, -1) becomes (0, 1, 0), as the third row says.
    void TestProbeVectorFrames()
    {
        // f1 and f2 are the expected images of (0, 0, -1) and (0, -1, 0). The flag orthogonalise
        // marks the rows whose two vectors are rounded and therefore not quite perpendicular.
        struct Row
        {
            vekVector probe;
            vekVector secondary;
            vekVector f1;
            vekVector f2;
            bool orthogonalise;
        };
        const Row rows[] = {
            {{0, 1, 0}, {0, 0, 1}, {0, 1, 0}, {0, 0, 1}, false},
            {{0, -1, 0}, {0, 0, 1}, {0, 1, 0}, {0, 0, -1}, false},
            {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}, false},
            {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}, false},
            {{0, 0, 1}, {0, -1, 0}, {0, 0, 1}, {0, -1, 0}, false},
            {{0, 0, -1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}, false},
            {{0.5, 0.5, 0.7071}, {-0.5, -0.5, 0.7071}, {0, 0.7071101717879502, 0.7071},
             {-0.7071067811865476, -0.4999976024712596, 0.5}, true},
            {{-0.5, -0.5, -0.7071}, {-0.5, -0.5, 0.7071}, {0, 0.7071101717879502, -0.7071},
             {0.7071067811865476, -0.4999976024712596, -0.5}, true},
        };
        for (const Row& row : rows)
        {
            // MakeOrthogonalTo changes the vector in place, so a copy of the const row is needed.
            // In the rounded rows the dot product is about 0.00001 in size, because 0.7071 squared
            // is 0.49999041 and not 0.5.
            vekVector secondary(row.secondary);
            if (row.orthogonalise)
                secondary.MakeOrthogonalTo(row.probe);
            vekMatrix m;
            m.SetRotationBetweenFrames(vekVector(0, 0, -1), vekVector(0, -1, 0), row.probe, secondary);
            vekVector f1(0, 0, -1);
            vekVector f2(0, -1, 0);
            m.TransformVector(f1);
            m.TransformVector(f2);
            Assert(1, f1 == row.f1, Describe("frame rotation of (0,0,-1)", row.f1, f1).GetString());
            Assert(1, f2 == row.f2, Describe("frame rotation of (0,-1,0)", row.f2, f2).GetString());
        }
    }

    void TestProbeVectorToAngles()
    {
        // 45 and 90 are 6 and 12 whole steps of 7.5, so every angle in the table is an index
        // position inside the limits.
        const vekHeadAngleInfo l1 = Limits(0, 105, 7.5, 7.5, -180, 180, 7.5, 7.5, true);
        // check is the first number of a row: the result uses it directly, and the vector, A and B
        // checks use it plus 3, 4 and 5.
        struct Row
        {
            int check;
            vekVector q;
            double a;
            double b;
        };
        const Row rows[] = {
            {1, {0, 0, -1}, 0, 0},  {7, {0, 1, 0}, 90, 180}, {13, {0, -1, 0}, 90, 0},
            {19, {1, 0, 0}, 90, 90}, {25, {-1, 0, 0}, 90, -90}, {31, {0.7071067811, 0, -0.7071067811}, 45, 90},
        };
        vekHeadOrientation o1;
        const vekVector s(0, -1, 0);
        for (const Row& row : rows)
        {
            // The same object serves all rows, so each request starts from the angles of the row
            // before and must not depend on them.
            const bool result = o1.SetFromVectors(row.q, s, l1, 0.01, 0.01, 0.002565);
            Assert(row.check, result, DescribeAB("SetFromVectors should reach", row.a, row.b, o1).GetString());
            const vekVector r = o1.GetProbeVector();
            // The last row gives 0.7071067811 where the exact component is 0.70710678118..., a
            // difference of about 9e-11, which the default tolerance of 1e-9 accepts.
            Assert(row.check + 3,
                   Near(r.GetI(), row.q.GetI()) && Near(r.GetJ(), row.q.GetJ()) && Near(r.GetK(), row.q.GetK()),
                   Describe("Should be no vector difference", row.q, r).GetString());
            // Angles are compared exactly, without a tolerance: a reachable indexed request must
            // store the index position itself and not a value close to it.
            Assert(row.check + 4, o1.GetA() == row.a, DescribeAB("A angle wrong", row.a, row.b, o1).GetString());
            Assert(row.check + 5, o1.GetB() == row.b, DescribeAB("B angle wrong", row.a, row.b, o1).GetString());
        }
        // The orientation already stands at A45 B90 here, so this checks that a request which
        // needs no movement still answers true.
        Assert(39, o1.SetFromVectors(rows[5].q, s, l1, 0.01, 0.01, 0.002565), "Repeating a reachable request failed");
    }

    // c is the stylus offset at A0 B0 and expected is the same offset after the head has turned.
    // Example: (-30, 0, -130) at A90 becomes (-30, -130, 0), and B90 then turns that into (130,
    // -30, 0).
    void TestNominalOffset()
    {
        struct Row
        {
            int check;
            vekCoordinate c;
            double a;
            double b;
            vekCoordinate expected;
        };
        const Row rows[] = {
            {40, {0, 0, -130}, 0, 0, {0, 0, -130}},     {41, {0, 0, -130}, 90, 0, {0, -130, 0}},
            {42, {0, 0, -130}, 90, 180, {0, 130, 0}},   {43, {0, 0, -130}, 90, 90, {130, 0, 0}},
            {43, {0, 0, -130}, 90, -90, {-130, 0, 0}},  {46, {-30, 0, -130}, 90, 0, {-30, -130, 0}},
            {47, {-30, 0, -130}, 90, 90, {130, -30, 0}}, {48, {-30, 0, -130}, 0, 0, {-30, 0, -130}},
            {49, {30, 0, -130}, 0, 0, {30, 0, -130}},   {50, {30, 0, -130}, 90, 180, {-30, 130, 0}},
        };
        vekHeadOrientation o1;
        for (const Row& row : rows)
        {
            // The angles must be set first, because CalcNominalOffset works with the orientation
            // as it stands at the call.
            o1.SetAB(row.a, row.b);
            o1.CalcNominalOffset(row.c);
            const vekCoordinate& n = o1.GetNominalOffset();
            vekString text;
            text.Format("Nominal offset at A%g B%g: expected (%g, %g, %g) got (%.12g, %.12g, %.12g)", row.a, row.b,
                        row.expected.GetX(), row.expected.GetY(), row.expected.GetZ(), n.GetX(), n.GetY(), n.GetZ());
            Assert(row.check, n == row.expected, text.GetString());
        }
        o1.SetAB(45, 90);
        o1.CalcNominalOffset(vekCoordinate(0, 0, -130));
        const vekCoordinate n44 = o1.GetNominalOffset();
        // At A45 the 130 long stylus splits into two equal parts of about 91.92. B90 points the
        // horizontal part along +X with Z negative, so X and Z add up to 0; at B-90 both are
        // negative and their difference is 0.
        Assert(44, Near(n44.GetY(), 0) && Near(n44.GetX() + n44.GetZ(), 0), "A45 B90 Offset not correct");
        o1.SetAB(45, -90);
        o1.CalcNominalOffset(vekCoordinate(0, 0, -130));
        const vekCoordinate n45 = o1.GetNominalOffset();
        Assert(45, Near(n45.GetY(), 0) && Near(n45.GetX() - n45.GetZ(), 0), "A45 B-90 Offset not correct");
    }

    // Repeats the same six orientations on six mountings, using the probe vector itself as a
    // stylus of length 1. Since the probe lies along the B axis, B has no effect at A0 and the
    // first two expected offsets are equal. At A90 B0 the offset is the mounting's secondary
    // vector, and at A90 B180 its reverse, which helps when adding a row.
    void TestMountings()
    {
        // first is the check number of the first orientation, and expected follows the order of
        // the angles table below. The last two mountings use the same numbers, so the mounting
        // name in the text tells them apart.
        struct Mounting
        {
            const char* name;
            int first;
            vekVector a;
            vekVector b;
            vekVector probe;
            vekVector secondary;
            vekCoordinate expected[6];
        };
        const Mounting mountings[] = {
            {"Default(-Y+Z)", 57, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}, {0, -1, 0},
             {{0, 0, -1}, {0, 0, -1}, {0, -1, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}}},
            {"+X+Z", 63, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}, {1, 0, 0},
             {{0, 0, -1}, {0, 0, -1}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {-1, 0, 0}}},
            {"-X+Z", 69, {0, 1, 0}, {0, 0, 1}, {0, 0, -1}, {-1, 0, 0},
             {{0, 0, -1}, {0, 0, -1}, {-1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {1, 0, 0}}},
            {"+X+Y", 75, {0, 0, 1}, {0, 1, 0}, {0, -1, 0}, {1, 0, 0},
             {{0, -1, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, -1}, {0, 0, 1}, {-1, 0, 0}}},
            {"-Z+Y", 81, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, -1},
             {{0, -1, 0}, {0, -1, 0}, {0, 0, -1}, {-1, 0, 0}, {1, 0, 0}, {0, 0, 1}}},
            {"-Z-X", 81, {0, 1, 0}, {-1, 0, 0}, {1, 0, 0}, {0, 0, -1},
             {{1, 0, 0}, {1, 0, 0}, {0, 0, -1}, {0, -1, 0}, {0, 1, 0}, {0, 0, 1}}},
        };
        // This order is tied to names and to every expected array; a change in one needs the same
        // change in the others.
        const double angles[6][2] = {{0, 0}, {0, 90}, {90, 0}, {90, 90}, {90, -90}, {90, 180}};
        const char* names[6] = {"A0B0", "A0B90", "A90B0", "A90B90", "A90B-90", "A90B180"};
        for (const Mounting& m : mountings)
        {
            // Setting all four vectors in one call means that no orientation is worked out with a
            // mixture of two mountings.
            vekHeadOrientation::SetMount({m.a, m.b, m.probe, m.secondary});
            vekHeadOrientation o2;
            const vekCoordinate c(m.probe.GetI(), m.probe.GetJ(), m.probe.GetK());
            for (int i = 0; i < 6; ++i)
            {
                o2.SetAB(angles[i][0], angles[i][1]);
                o2.CalcNominalOffset(c);
                vekString text;
                text.Format("Incorrect offset on %s mounting, %s orientation", m.name, names[i]);
                Assert(m.first + i, o2.GetNominalOffset().Distance(m.expected[i]) <= 1e-9, text.GetString());
            }
        }
        SetDefaultMount();
    }

    void TestCalibration()
    {
        vekHeadOrientation o2;
        o2.SetCalibrated(true);
        Assert(87, o2.IsCalibrated(), "Incorrect calibrate setting");
        o2.SetCalibrated(false);
        Assert(88, !o2.IsCalibrated(), "Incorrect calibrate setting");
        o2.SetCalibrated(true);
        vekHeadOrientation o3(o2);
        Assert(89, o3.IsCalibrated(), "A copy should keep the calibration");
        // The flag of o2 is cleared and that of o3 set, so the next check can only pass if
        // AssignHeadAngle carries the calibration across.
        o2.SetCalibrated(false);
        o3.SetCalibrated(true);
        o2.AssignHeadAngle(o3);
        Assert(90, o3.IsCalibrated() && o2.IsCalibrated(), "Copied angles should carry the calibration");
        o2.SetA(10.0);
        Assert(90, !o2.IsCalibrated(), "A new A should clear the calibration");
        // Only a real change of angle clears the calibration. Handing back the current values must
        // leave it alone, otherwise a harmless repeat would throw the calibration away.
        o3.SetAB(o3.GetA(), o3.GetB());
        Assert(90, o3.IsCalibrated(), "Setting the same angles should keep the calibration");
    }

    void TestTexts()
    {
        // The dash before B separates the two parts and the one after B is the sign: A7.5-B-42.5
        // means A 7.5 and B -42.5. Each angle is written with one decimal, even when it is whole.
        vekHeadOrientation o4(vekString("A90.0-B-90.0"));
        Assert(91, o4.ToText().CompareWithCase("A90.0-B-90.0"), ("Invalid String Format: " + o4.ToText()).GetString());
        o4.SetAB(105, -180);
        Assert(92, o4.ToText().CompareWithCase("A105.0-B-180.0"), ("Invalid String Format: " + o4.ToText()).GetString());
        Assert(93, o4.SetFromText(vekString("A7.5-B-42.5")), "Invalid String Format");
        Assert(94, Near(o4.GetA(), 7.5), "Wrong A angle extracted");
        Assert(95, Near(o4.GetB(), -42.5), "Wrong B angle extracted");
        Assert(96, o4.ToText().CompareWithCase("A7.5-B-42.5"), "Invalid String Format");
        // The angles of the last good text, 7.5 and -42.5, are still stored here, so the check
        // shows that a refused text overwrites neither.
        Assert(96, !o4.SetFromText(vekString("Invalid")) && Near(o4.GetA(), 7.5) && Near(o4.GetB(), -42.5),
               "An invalid text should change nothing and answer false");
        Assert(96, !o4.SetFromText(vekString("A12")) && Near(o4.GetA(), 7.5),
               "A text with one number should change nothing");
        // The constructor is more lenient than SetFromText: the same kind of text, with an A and
        // no B, is accepted here for its A, while SetFromText refuses it whole.
        const vekHeadOrientation half(vekString("A12.5"));
        Assert(96, Near(half.GetA(), 12.5) && Near(half.GetB(), 0.0), "A partial text should give A and leave B 0");
    }

    void TestLimits()
    {
        // The ranges are the other way round from the other tests: A runs from -180 to 180 and B
        // from 0 to 105, so that -16 and 91 both lie inside and only the step matters.
        vekHeadAngleInfo l2 = Limits(-180, 180, 7.5, 7.5, 0, 105, 7.5, 7.5, true);
        vekHeadOrientation o5;
        o5.SetA(-16);
        o5.SetB(91);
        // The calibration must be set after the angles, because a new angle clears it.
        o5.SetCalibrated(true);
        Assert(97, Near(o5.GetA(), -16) && Near(o5.GetB(), 91), "A and B weren't set properly");
        // Validate moves each angle to the nearest step: -16 / 7.5 is about -2.13, so -2 steps
        // give -15, and 91 / 7.5 is about 12.13, so 12 steps give 90. Unlike SetA, this change of
        // angle keeps the calibration flag.
        o5.Validate(l2);
        Assert(98, Near(o5.GetA(), -15) && Near(o5.GetB(), 90), DescribeAB("Validate failed", -15, 90, o5).GetString());
        Assert(98, o5.IsCalibrated(), "Validate should not touch the calibration");
    }

    // With the primary along +Z the probe lies on the B axis, so the primary says nothing about B
    // and only the secondary can determine it. Each pass starts at A45 and must come back to A0
    // with the B it had.
    void TestVerticalProbe()
    {
        // Not indexed, so every whole degree must be returned as given; with indexing a B of 1
        // would not lie on a 2.5 step.
        const vekHeadAngleInfo l3 = Limits(0, 105, 2.5, 0, -180, 180, 2.5, 0, false);
        const vekVector u(0, 0, 1);
        int n = 99;
        // Stops at -179 because -180 is the same direction as 180. That makes 360 orientations
        // with two checks each, numbers 99 to 818.
        for (int b = 180; b >= -179; --b)
        {
            vekHeadOrientation oa(45, b);
            // Takes the secondary vector of the same B at A0, which is the orientation the
            // alignment below has to find.
            const vekHeadOrientation ob(0, oa.GetB());
            const vekVector s = ob.GetSecondaryVector();
            oa.SetFromStylusAlignment(vekHeadOrientation::GetDefaultProbeVector(), u, s, l3);
            Assert(n++, Near(oa.GetA(), 0), DescribeAB("A Angle should be 0", 0, b, oa).GetString());
            Assert(n++, Near(oa.GetB(), b), DescribeAB("B Angle should not be changed", 0, b, oa).GetString());
        }
    }

    // Goes from vectors to angles and back. At b 0 the primary (-1, 0, 0) means a probe direction
    // of (1, 0, 0), which is A90 B90, and the loop then carries it once round the B axis.
    void TestPrimarySecondaryRoundTrip()
    {
        const vekHeadAngleInfo l3 = Limits(0, 105, 2.5, 0, -180, 180, 2.5, 0, false);
        int n = 819;
        for (int b = 180; b >= -179; --b)
        {
            vekVector q(-1, 0, 0);
            vekVector p(0, 0, 1);
            q.RotateAbout(vekVector(0, 0, 1), b * DEG);
            // p lies along the turning axis and so stays (0, 0, 1). This is also where the default
            // secondary (0, -1, 0) ends up at A90, whatever B is.
            p.RotateAbout(vekVector(0, 0, 1), b * DEG);
            for (int sense = 0; sense < 2; ++sense)
            {
                vekVector given(p);
                // The second pass hands in the secondary reversed but still expects p back: the
                // sense of the given secondary must not change the orientation found.
                if (sense == 1)
                    given.Reverse();
                vekHeadOrientation o;
                o.SetFromStylusAlignment(vekHeadOrientation::GetDefaultProbeVector(), q, given, l3);
                vekVector primary;
                vekVector secondary;
                o.CalcPrimaryAndSecondary(vekHeadOrientation::GetDefaultProbeVector(), primary, secondary);
                Assert(n++, primary == q, Describe("Primary should be equal", q, primary).GetString());
                Assert(n++, secondary == p, Describe("Secondary should be equal", p, secondary).GetString());
            }
        }
    }

    // For five directions turned at A45 and every whole degree of B, the secondary derived from
    // the turned vector must be perpendicular to it. The directions include the probe vector and
    // ones along the A axis, so special cases are covered too.
    void TestTurnedVectors()
    {
        const vekVector ws[] = {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}, {0, -1, 0}, {-1, 0, 0}};
        vekHeadOrientation o6;
        o6.SetA(45);
        int n = 820;
        bool all = true;
        for (int i = -180; i < 180; ++i)
        {
            o6.SetB(i);
            for (const vekVector& w : ws)
            {
                const vekVector v = o6.RotateToOrientation(w);
                const vekVector u = o6.GetStylusSecondaryVector(v);
                vekString text;
                text.Format("Test %d: Primary NOT orthogonal to Secondary", n);
                all = Assert(n++, v.IsPerpendicular(u), text.GetString()) && all;
            }
        }
        // The default probe vector turned to A90 B0 is the probe vector of that orientation.
        const vekHeadOrientation side(90, 0);
        const vekVector turned = side.RotateToOrientation(vekHeadOrientation::GetDefaultProbeVector());
        // n has already moved past the loop, so this check has a number of its own. The vector
        // expected at A90 B0 is (0, -1, 0).
        Assert(n, turned == side.GetProbeVector(), Describe("Turned probe vector", side.GetProbeVector(), turned).GetString());
    }

    // Without a secondary vector, B follows from the probe direction except along the B axis,
    // where it is undetermined and keeps its value. The first row therefore expects B 45 from the
    // start position, and the second B -140 from the SetAB before it.
    void TestProbeVectorAlone()
    {
        struct Row
        {
            vekVector t;
            double a;
            double b;
        };
        const Row rows[] = {
            {{0, 0, -1}, 0, 45}, {{0, 0, 1}, 180, -140}, {{1, 0, 0}, 90, 90},
            {{-1, 0, 0}, 90, -90}, {{0, 1, 0}, 90, 180}, {{0, -1, 0}, 90, 0},
        };
        vekHeadOrientation oc(30, 45);
        int n = 1000;
        bool first = true;
        for (const Row& row : rows)
        {
            if (!first)
                oc.SetAB(125, -140);
            // The first row must start from the constructor's A30 B45; the rows after it are all
            // reset to A125 B-140, so none depends on the result of the row before.
            first = false;
            oc.SetFromProbeVector(row.t);
            Assert(n++, Near(oc.GetA(), row.a), DescribeAB("SetFromProbeVector A", row.a, row.b, oc).GetString());
            Assert(n++, Near(oc.GetB(), row.b), DescribeAB("SetFromProbeVector B", row.a, row.b, oc).GetString());
        }
    }

    void TestFromHeadAngle()
    {
        const vekCoordinate k(10, 20, 30);
        vekHeadAngle h(30, 45, vekCalibration(0));
        vekHeadOrientation od(h);
        Assert(1100, Near(od.GetA(), 30), "A angle should be 30.0!");
        Assert(1101, Near(od.GetB(), 45), "B angle should be 45.0!");
        Assert(1102, !od.IsCalibrated(), "Should not be calibrated!");
        od.SetCalibrated(true);
        od.SetCalibratedOffset(k);
        od.SetCalibratedTipRadius(2.222);
        Assert(1103, od.IsCalibrated(), "Should be calibrated!");
        // Changes only the separate head angle; od takes the new values with AssignHeadAngle. Tip
        // radius and calibrated offset are not part of a head angle and must outlive the
        // assignment even though the calibrated flag does not.
        h.SetA(75);
        h.SetB(120);
        od.AssignHeadAngle(h);
        Assert(1104, Near(od.GetA(), 75), "A angle should be 75 after copying the head angle");
        Assert(1105, Near(od.GetB(), 120), "B angle should be 120 after copying the head angle");
        Assert(1106, !od.IsCalibrated(), "Should not be calibrated. Setting angles should clear calibration!");
        Assert(1107, Near(od.GetCalibratedTipRadius(), 2.222), "Radius should not change when resetting angles!");
        Assert(1108, od.GetCalibratedOffset() == k, "Offset should not change when resetting angles!");
    }

    // The primary points opposite to q, and both vectors are then turned by the head. The sweep
    // covers 4 inputs, 8 values of B and 5 of A, so it uses numbers 1 to 160, and the written-out
    // rows below all share 161.
    void TestPrimaryAndSecondaryTable()
    {
        const vekVector inputs[] = {{0, 0, -1}, {1, 0, 0}, {0, -1, 0}, {-0.5, 0.5, -0.707107}};
        const vekVector p0(0, 0, -1);
        int number = 1;
        for (int k = 0; k < 4; ++k)
        {
            vekVector q(inputs[k]);
            // The last input is rounded to six decimals, so it is made a unit vector before use.
            q.Normalise();
            for (int b = 0; b < 360; b += 45)
            {
                for (int a = -90; a <= 90; a += 45)
                {
                    vekVector reversed(q);
                    reversed.Reverse();
                    const vekVector expectedPrimary = HeadOrientationTurn(reversed, a, b);
                    const vekVector expectedSecondary =
                        k == 0 ? HeadOrientationTurn(vekVector(0, -1, 0), a, b) : HeadOrientationTurn(Cross(Cross(p0, q), q), a, b);
                    const vekHeadOrientation o(a, b);
                    vekVector p;
                    vekVector s;
                    o.CalcPrimaryAndSecondary(q, p, s);
                    const bool passed = expectedPrimary.VectorsAreClose(p, 0.001) &&
                                        expectedSecondary.VectorsAreClose(s, 0.001);
                    vekString text;
                    text.Format("Expected (%f, %f, %f)(%f, %f, %f) Got (%f, %f, %f)(%f, %f, %f)", expectedPrimary.GetI(),
                                expectedPrimary.GetJ(), expectedPrimary.GetK(), expectedSecondary.GetI(),
                                expectedSecondary.GetJ(), expectedSecondary.GetK(), p.GetI(), p.GetJ(), p.GetK(),
                                s.GetI(), s.GetJ(), s.GetK());
                    Assert(number++, passed, text.GetString());
                }
            }
        }
        // Rows written out, which fix the sense and order of the two turns.
        struct Row
        {
            vekVector q;
            double a;
            double b;
            vekVector primary;
            vekVector secondary;
        };
        // Second row: the reverse of (0, 0, -1) is (0, 0, 1); A -45 turns it to (0, -0.70711,
        // 0.70711) and B 45 to (0.5, -0.5, 0.70711). Turning by B first would leave (0, 0, 1)
        // unchanged and give a different result, so the row fixes the order.
        const Row rows[] = {
            {{0, 0, -1}, -90, 0, {0, -1, 0}, {0, 0, -1}},
            {{0, 0, -1}, -45, 45, {0.5, -0.5, 0.70711}, {0.5, -0.5, -0.70711}},
            {{0, 0, -1}, 0, 90, {0, 0, 1}, {1, 0, 0}},
            {{1, 0, 0}, -45, 45, {-0.70711, -0.70711, 0}, {0.5, -0.5, 0.70711}},
            {{0, -1, 0}, -45, 0, {0, 0.707107, 0.707107}, {0, -0.707107, 0.707107}},
            {{-0.5, 0.5, -0.707107}, -45, 45, {0.95711, -0.25, 0.14645}, {-0.25, -0.45711, 0.85355}},
            {{-0.5, 0.5, -0.707107}, 90, 315, {0.85355, 0.14645, 0.5}, {0.14645, 0.85355, -0.5}},
        };
        for (const Row& row : rows)
        {
            vekVector q(row.q);
            q.Normalise();
            // The written-out components are rounded, so they are normalised first and then
            // compared with a tolerance of 0.001.
            vekVector ep(row.primary);
            ep.Normalise();
            vekVector es(row.secondary);
            es.Normalise();
            vekVector p;
            vekVector s;
            vekHeadOrientation(row.a, row.b).CalcPrimaryAndSecondary(q, p, s);
            Assert(number, ep.VectorsAreClose(p, 0.001), Describe("Table primary", ep, p).GetString());
            Assert(number, es.VectorsAreClose(s, 0.001), Describe("Table secondary", es, s).GetString());
        }
    }

    // Reversing the A axis alone, with the other three vectors left at their defaults, must
    // already count as a changed mount.
    void TestMountChanged()
    {
        const vekHeadOrientation::Mount saved = vekHeadOrientation::GetMount();
        SetDefaultMount();
        Assert(1200, !vekHeadOrientation::HeadMountChanged(), "Expected HeadMountChanged() to return false");
        vekHeadOrientation::SetHeadAAxis(vekVector(1, 0, 0));
        Assert(1201, vekHeadOrientation::HeadMountChanged(), "Expected HeadMountChanged() to return true");
        vekHeadOrientation::SetMount(saved);
    }

    // A request beyond the A limits answers false and leaves the orientation as it was.
    void TestFailedSetFromVectorsStoresNothing()
    {
        const vekHeadAngleInfo l1 = Limits(0, 105, 7.5, 7.5, -180, 180, 7.5, 7.5, true);
        vekHeadOrientation o(30, 45);
        o.SetCalibrated(true);
        // The vector points 45 degrees above the horizontal, which needs A 135 and B 90. B would
        // be allowed, so the refusal rests on A alone, and the B that could be reached must not be
        // stored either.
        const bool result = o.SetFromVectors(vekVector(0.7071, 0, 0.7071), vekVector(0, -1, 0), l1, 0.01, 0.01, 0.002565);
        Assert(1300, !result, "A 135 is beyond the A maximum 105 and should be refused");
        Assert(1301, o.GetA() == 30 && o.GetB() == 45 && o.IsCalibrated(),
               DescribeAB("A refused request should store nothing", 30, 45, o).GetString());
        vekHeadOrientation reachable;
        Assert(1302, reachable.SetFromVectors(vekVector(0.7071067811865476, 0, -0.7071067811865476), vekVector(0, -1, 0),
                                              l1, 0.01, 0.01, 0.002565) &&
                         reachable.GetA() == 45 && reachable.GetB() == 90,
               DescribeAB("A reachable request should store its angles", 45, 90, reachable).GetString());
        // Along the B axis: A 0 or 180 and B kept.
        vekHeadOrientation up(20, 33);
        up.SetFromProbeVector(vekVector(0, 0, 1));
        Assert(1303, Near(up.GetA(), 180) && Near(up.GetB(), 33), DescribeAB("Probe along +B", 180, 33, up).GetString());
    }

    // Copy construction and assignment treat the offsets differently, so they cannot be exchanged
    // freely. A copy starts with both offsets at their default, while assignment takes the
    // calibrated offset and keeps the target's own nominal one.
    void TestCopiesAndEquality()
    {
        vekHeadOrientation source(10, 20);
        source.SetNominalOffset(vekCoordinate(1, 2, 3));
        source.SetCalibratedOffset(vekCoordinate(4, 5, 6));
        source.SetCalibratedTipRadius(1.5);
        const vekHeadOrientation copy(source);
        Assert(1400, copy.GetNominalOffset() == vekCoordinate() && copy.GetCalibratedOffset() == vekCoordinate() &&
                         Near(copy.GetCalibratedTipRadius(), 1.5) && Near(copy.GetA(), 10),
               "A copy takes the angles and the tip radius, not the offsets");
        vekHeadOrientation target(0, 0);
        target.SetNominalOffset(vekCoordinate(7, 8, 9));
        target = source;
        Assert(1401, target.GetNominalOffset() == vekCoordinate(7, 8, 9) &&
                         target.GetCalibratedOffset() == vekCoordinate(4, 5, 6) && Near(target.GetB(), 20),
               "Assignment keeps the target's nominal offset and takes the calibrated offset");
        Assert(1402, target.GetChangePosition().CompareWithCase("Use Default"), "The change position should be kept");
        // B is compared as a direction, so both ends of its range match. The A cases lie on either
        // side of the 0.001 tolerance: 0.0005 passes and 0.002 does not.
        Assert(1403, vekHeadOrientation(10, 180).IsEqual(vekHeadOrientation(10, -180)), "B 180 and -180 are equal");
        Assert(1404, vekHeadOrientation(10, 0).IsEqual(vekHeadOrientation(10.0005, 0)), "A within 0.001 is equal");
        Assert(1405, !vekHeadOrientation(10, 0).IsEqual(vekHeadOrientation(10.002, 0)), "A 0.002 apart differs");
    }

    void TestHeadFrame()
    {
        const vekHeadOrientation::Mount saved = vekHeadOrientation::GetMount();
        // The 0.2 along Z tilts the A axis towards the B axis (0, 0, 1), so the two are no longer
        // perpendicular and cannot span a right-angled frame.
        vekHeadOrientation::SetHeadAAxis(vekVector(-1, 0, 0.2));
        vekVector x;
        vekVector y;
        vekVector z;
        vekHeadOrientation::GetHeadCoordinateSystem().GetAxes(x, y, z);
        Assert(1500, x == vekVector(1, 0, 0) && y == vekVector(0, 1, 0) && z == vekVector(0, 0, 1),
               "A head A axis not perpendicular to the B axis should give the unit head frame");
        // The next check expects the default frame, so the mount on entry must be the default one,
        // as it is in the order used by Run.
        vekHeadOrientation::SetMount(saved);
        vekHeadOrientation::GetHeadCoordinateSystem().GetAxes(x, y, z);
        Assert(1501, x == vekVector(-1, 0, 0) && y == vekVector(0, -1, 0) && z == vekVector(0, 0, 1),
               "The default head frame is (A axis, default secondary, B axis)");
    }

    // Loads the two axes from a configuration text and expects the probe and secondary vectors to
    // follow from them. These axes match the +X+Z mounting above, which has the same probe (0, 0,
    // -1) and secondary (1, 0, 0).
    void TestLoadHeadAxes()
    {
        const vekHeadOrientation::Mount saved = vekHeadOrientation::GetMount();
        SetDefaultMount();
        vekTmpUTestFile file(this, "headaxes.cfg");
        {
            // The inner block destroys the writing file object before LoadHeadAxes reads the same
            // path.
            vekFile out(file.GetString(), 'w');
            out.WriteString("[MachineConfiguration]\nHeadAOrEAxisVectorI=0\nHeadAOrEAxisVectorJ=-1\n"
                            "HeadAOrEAxisVectorK=0\nHeadBOrDAxisVectorI=0\nHeadBOrDAxisVectorJ=0\n"
                            "HeadBOrDAxisVectorK=1\n",
                            true);
        }
        vekHeadOrientation::LoadHeadAxes(file.GetString());
        const vekHeadOrientation::Mount loaded = vekHeadOrientation::GetMount();
        Assert(1600, loaded.m_aAxis == vekVector(0, -1, 0) && loaded.m_bAxis == vekVector(0, 0, 1),
               Describe("Loaded head A axis", vekVector(0, -1, 0), loaded.m_aAxis).GetString());
        Assert(1601, loaded.m_probe == vekVector(0, 0, -1) && loaded.m_secondary == vekVector(1, 0, 0),
               Describe("Derived default secondary", vekVector(1, 0, 0), loaded.m_secondary).GetString());
        // Back to the default first, so that HeadMountChanged answering false below really means
        // that the load left the mount alone.
        SetDefaultMount();
        {
            vekFile out(file.GetString(), 'w');
            // The A axis has no K component here and the B axis is absent. Taking over the J of 1
            // alone would leave a mount that nobody configured.
            out.WriteString("[MachineConfiguration]\nHeadAOrEAxisVectorI=0\nHeadAOrEAxisVectorJ=1\n", true);
        }
        vekHeadOrientation::LoadHeadAxes(file.GetString());
        Assert(1602, !vekHeadOrientation::HeadMountChanged(), "An incomplete triple should change nothing");
        vekHeadOrientation::LoadHeadAxes("/nonexistent/orvane/headaxes.cfg");
        Assert(1603, !vekHeadOrientation::HeadMountChanged(), "A missing file should change nothing");
        vekHeadOrientation::SetMount(saved);
    }

    // One thread switches between two whole mounts while this one reads: every read must be
    // one of the two, never a mix.
    void TestMountIsReadWhole()
    {
        // The two mounts differ in all four vectors, so a read that mixes them in any field
        // matches neither. The mount on entry must also be one of them, because the first reads
        // can come before the writer's first set; the default mount equals first.
        const vekHeadOrientation::Mount first = {{-1, 0, 0}, {0, 0, 1}, {0, 0, -1}, {0, -1, 0}};
        const vekHeadOrientation::Mount second = {{0, 1, 0}, {-1, 0, 0}, {1, 0, 0}, {0, 0, -1}};
        std::atomic<bool> stop(false);
        platform::Thread writer;
        writer.Start(
            [&]
            {
                for (int i = 0; !stop.load(); ++i)
                    vekHeadOrientation::SetMount(i % 2 ? first : second);
            });
        const auto same = [](const vekHeadOrientation::Mount& a, const vekHeadOrientation::Mount& b) {
            return a.m_aAxis == b.m_aAxis && a.m_bAxis == b.m_bAxis && a.m_probe == b.m_probe &&
                   a.m_secondary == b.m_secondary;
        };
        bool whole = true;
        for (int i = 0; i < 100000 && whole; ++i)
        {
            const vekHeadOrientation::Mount m = vekHeadOrientation::GetMount();
            // The loop ends at the first mixed read and otherwise after 100000 reads.
            whole = same(m, first) || same(m, second);
        }
        stop.store(true);
        // Waiting must come before the mount is reset, otherwise the writer could overwrite the
        // default again.
        writer.Wait();
        Assert(1700, whole, "A head mount read while another thread sets it should be one whole mount");
        SetDefaultMount();
    }
};

VEK_REGISTER_UTEST(vekHeadOrientationUTest);
