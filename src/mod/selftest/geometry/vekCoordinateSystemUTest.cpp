// Coordinate systems: construction and naming, conversions into and out of a system,
// translations, rotations about the system's own axes, Euler angles, systems from axes and
// from three points, nesting and inversion, splitting a rotation into axis rotations,
// rotation about an axis line (with a report of thirty rotations written to
// "CSyRotation.log" in the scratch folder), handedness, equality, invalid Euler orders and singular rotations.

#include "vekCoordinate.h"
#include "vekCoordinateSystem.h"
#include "vekErrorMGR.h"
#include "vekFile.h"
#include "vekGeometryUTestTools.h"
#include "vekMatrix.h"
#include "vekPointArray.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"
#include "vekString.h"
#include "vekUTest.h"
#include "vekUTestDataLoader.h"
#include "vekUTestDataSaver.h"
#include "vekVPoint.h"
#include "vekVector.h"

#include <cmath>
#include <memory>
#include <vector>

using namespace vekGeometryUTestTools;

namespace {

// Compares without a tolerance, so a check that uses this leaves no room for rounding: the quarter
// turns and translations tested with it must give whole numbers. A result of -0 still equals 0.
bool Exactly(const vekCoordinate& p, double x, double y, double z)
{
    return p.GetX() == x && p.GetY() == y && p.GetZ() == z;
}

bool NearXYZ(const vekCoordinate& p, double x, double y, double z)
{
    return Near(p.GetX(), x) && Near(p.GetY(), y) && Near(p.GetZ(), z);
}

// PointToCsy overwrites its argument, so the point is copied first and the caller's stays as it
// was. Nested calls read from the inside out: To(c, To(b, To(a, p))) converts into a first, then
// into b, then into c.
vekCoordinate To(const vekCoordinateSystem& s, const vekCoordinate& p)
{
    vekCoordinate q(p);
    s.PointToCsy(q);
    return q;
}

vekCoordinate From(const vekCoordinateSystem& s, const vekCoordinate& p)
{
    vekCoordinate q(p);
    s.PointFromCsy(q);
    return q;
}

// Every element of the rotation blocks within the tolerance.
bool SameRotation(const vekMatrix& a, const vekMatrix& b, double tolerance)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (std::fabs(a.Get(r, c) - b.Get(r, c)) > tolerance)
                return false;
    return true;
}

// Appends a formatted line to the report; the report is written whole at the end.
void AddLine(vekString& report, const char* format, double value)
{
    vekString line;
    line.Format(format, value);
    report += line;
}

void AddPointLine(vekString& report, const vekCoordinate& p)
{
    vekString line;
    line.Format("%.12f, %.12f, %.12f\r\n", p.GetX(), p.GetY(), p.GetZ());
    report += line;
}

} // namespace

// Tests coordinate systems from single moves up to saving and loading. Many checks convert points
// through a system and compare them with values worked out by hand, or reach one result by two
// routes, such as a chain of systems against a single composed one. The class has no fields: the
// sub-tests called by Run build their own systems, and a helper that takes a first number uses
// that and the numbers following it for its checks.
class vekCoordinateSystemUTest : public vekUTest
{
public:
    bool Run() override
    {
        // The sub-tests do not depend on this order. What they share is the tally of checks and
        // the error text in vekErrorMGR, and those that read that text clear it beforehand.
        TestBasics();
        TestRotateAboutAxis(false);
        TestHandedness();
        TestRotationLog();
        TestThreePointSystems();
        TestEquality();
        TestEulerOrderErrors();
        TestSingularInversion();
        TestFurtherOperations();
        TestPersistence();
        return HasPassed();
    }

    // The system with the first point as origin, the second on its X axis and the third in
    // its XY plane; false, out left reset, for collinear points.
    static bool MakeCsyFromPoints(const vekCoordinate& origin, const vekCoordinate& onX, const vekCoordinate& inXY,
                                  vekCoordinateSystem& out)
    {
        out.Reset();
        vekVector x;
        vekVector t;
        origin.GetVectorTo(onX, x);
        origin.GetVectorTo(inXY, t);
        vekVector z;
        // The cross product fails for parallel vectors, which is how collinear points are caught.
        // Otherwise z stands at right angles to the plane of the three points; t itself need not
        // be at a right angle to x.
        if (!x.CrossProduct(t, z))
            return false;
        // z cross x completes a right-handed set. It also points to the side of the X axis on
        // which the third point lies, so that point gets a positive Y in the new system.
        vekVector y;
        z.CrossProduct(x, y);
        out.SetFromAxes(origin, x, y, z);
        return true;
    }

    // The system that maps each of b1, b2, b3, converted into it, onto a1, a2, a3.
    static bool MakeTransformFromPoints(const vekCoordinate& a1, const vekCoordinate& a2, const vekCoordinate& a3,
                                        const vekCoordinate& b1, const vekCoordinate& b2, const vekCoordinate& b3,
                                        vekCoordinateSystem& out)
    {
        out.Reset();
        vekCoordinateSystem sa;
        if (!MakeCsyFromPoints(a1, a2, a3, sa))
            return false;
        vekCoordinateSystem sb;
        if (!MakeCsyFromPoints(b1, b2, b3, sb))
            return false;
        // Converting into the inverse of sa is the same as converting out of sa. Compose applies
        // sb first, so b1 becomes (0, 0, 0) in sb, and ia then turns that into the origin of sa,
        // which is a1. All three points match only when both triangles have the same shape and
        // size; otherwise b2 merely lands on the ray from a1 through a2, and b3 in the plane of
        // the a points.
        vekCoordinateSystem ia(sa);
        ia.Invert();
        sb.Compose(ia, out);
        return true;
    }

private:
    void TestBasics()
    {
        vekCoordinateSystem m("test Coordinate System");
        AssertText(1, m.GetName(), "test Coordinate System", "Name has not been assigned in constructor");
        vekCoordinate p(10, 11, 12);
        Assert(2, p == To(m, p), "Coordinate system not initialised to zero transformation");
        p.Set(4, 5, 6);
        // The output starts far from the expected value, so a copying conversion that writes
        // nothing cannot pass.
        vekCoordinate q(-1e9, -1e9, -1e9);
        m.PointToCsyCopy(p, q);
        Assert(3, p == q, "Return point not valid ");
        q.Set(-1e9, -1e9, -1e9);
        m.PointFromCsyCopy(p, q);
        Assert(4, p == q, "Coordinate system not initialised to zero transformation");

        const vekCoordinate P(5, -6, 7);
        m.Reset();
        // Translating moves the system and not the point: with its origin at X = 4, the parent's
        // point (4, 0, 0) reads X = 0. Likewise Translate(P) further down makes the parent's
        // origin read -P.
        m.TranslateX(4);
        Assert(5, Near(To(m, vekCoordinate(4, 0, 0)).GetX(), 0), "Return point not valid ");
        m.Reset();
        m.TranslateY(4);
        Assert(6, Near(To(m, vekCoordinate(0, 4, 0)).GetY(), 0), "Return point not valid ");
        m.Reset();
        m.TranslateZ(4);
        Assert(7, Near(To(m, vekCoordinate(0, 0, 4)).GetZ(), 0), "Return point not valid ");
        m.Reset();
        m.Translate(P);
        Assert(8, Exactly(To(m, vekCoordinate()), -5, 6, -7), "Return point not valid ");
        m.Reset();
        // After a quarter turn about X the system's Y axis lies along the parent's Z and its Z
        // axis along the parent's -Y, so (5, -6, 7) reads X = 5, Y = 7 and Z = 6. The turns about
        // Y and Z follow the same pattern.
        m.RotateX(90);
        Assert(9, Exactly(To(m, P), 5, 7, 6), "Return point not valid ");
        m.Reset();
        m.RotateY(90);
        Assert(10, Exactly(To(m, P), -7, -6, 5), "Return point not valid ");
        m.Reset();
        m.RotateZ(90);
        Assert(11, Exactly(To(m, P), -6, -5, 7), "Return point not valid ");

        TestChains(P);
        TestEulerAngles(m, P);
        TestNesting();
        TestDecomposition();
        TestRotationAboutLine();
    }

    void TestChains(const vekCoordinate& P)
    {
        vekCoordinateSystem a("A");
        vekCoordinateSystem b("B");
        vekCoordinateSystem c("C");
        vekCoordinateSystem d("D");
        // Three systems, each shifted by P and passed through in turn, are held against one system
        // shifted three times. Both take the origin to -3P, which is (-15, 18, -21).
        a.Translate(P);
        b.Translate(P);
        c.Translate(P);
        vekCoordinate q = To(c, To(b, To(a, vekCoordinate())));
        for (int n = 0; n < 3; ++n)
            d.Translate(P);
        Assert(12, q == To(d, vekCoordinate()), "Transformation pipe line failed ");

        // A point off the origin, so that the rotations are seen.
        const vekCoordinate start(1, 2, 3);
        for (vekCoordinateSystem* s : {&a, &b, &c, &d})
            s->Reset();
        // The chain below runs b, a, c, the same order as the turns on d, where each later turn
        // acts about axes already turned. Traced, (1, 2, 3) becomes (-3, 2, 1) after the turn
        // about Y, (2, 3, 1) after Z and (2, 1, -3) after X.
        b.RotateY(90);
        a.RotateZ(90);
        c.RotateX(90);
        q = To(c, To(a, To(b, start)));
        d.RotateY(90);
        d.RotateZ(90);
        d.RotateX(90);
        Assert(13, q == To(d, start), "Transformation pipe line failed ");

        for (vekCoordinateSystem* s : {&a, &b, &c, &d})
            s->Reset();
        b.Translate(P);
        a.RotateZ(90);
        q = To(a, To(b, start));
        d.Translate(P);
        d.RotateZ(90);
        Assert(14, q == To(d, start), "Transformation pipe line failed");

        d.Reset();
        d.Translate(vekCoordinate(-10, 0, 0));
        d.Translate(vekCoordinate(0, -10, 0));
        Assert(15, Exactly(To(d, vekCoordinate()), 10, 10, 0),
               "Transformation pipe line failed - compound translations");
        d.Reset();
        // The point (1, 2, 3) reads (2, -1, 3) after the turn about Z and (2, 3, 1) after the turn
        // about the new X axis.
        d.RotateZ(90);
        d.RotateX(90);
        Assert(16, Exactly(To(d, vekCoordinate(1, 2, 3)), 2, 3, 1),
               "Transformation pipe line failed - compound rotations");
    }

    void TestEulerAngles(vekCoordinateSystem& m, const vekCoordinate& P)
    {
        // Each row has one angle of 90 and two of 0, so it must agree with the single-axis turn in
        // checks 9 to 11. a, b and c are the angles set; x, y and z are the expected reading of P.
        struct Case
        {
            int check;
            double a, b, c;
            double x, y, z;
        };
        const Case cases[] = {{17, 90, 0, 0, 5, 7, 6}, {18, 0, 90, 0, -7, -6, 5}, {19, 0, 0, 90, -6, -5, 7}};
        for (const Case& k : cases)
        {
            m.Reset();
            m.SetEulerAngles(k.a, k.b, k.c, "XYZr");
            Assert(k.check, NearXYZ(To(m, P), k.x, k.y, k.z), "Return point not valid ");
        }
        vekCoordinateSystem d("D");
        // ZXZr turns about Z, then about the new X, then about the new Z, here by 0. That is the
        // motion of RotateZ(90) and RotateX(90) in check 16, hence the same (2, 3, 1).
        d.SetEulerAngles(90, 90, 0, "ZXZr");
        Assert(20, NearXYZ(To(d, vekCoordinate(1, 2, 3)), 2, 3, 1),
               "Transformation pipe line failed - compound rotations");

        // a, b and c go in, and ea, eb and ec must come out. With normalise set, negative angles
        // are raised by full turns: -359 + 360 gives 1, and -719 needs two turns to reach 1.
        struct Readback
        {
            int check;
            double a, b, c;
            bool normalise;
            double ea, eb, ec;
        };
        // The middle angle lies between 0 and 180 in all rows, because (a, b, c) and (a + 180, -b,
        // c + 180) are the same ZXZ rotation. A negative middle angle could be read back as the
        // other set.
        const Readback readbacks[] = {{21, 10, 20, 30, false, 10, 20, 30},
                                      {22, 359, 179, 359, true, 359, 179, 359},
                                      {23, -359, 179, -359, true, 1, 179, 1},
                                      {24, -719, 179, -719, true, 1, 179, 1}};
        for (const Readback& r : readbacks)
        {
            m.Reset();
            m.SetEulerAngles(r.a, r.b, r.c, "ZXZr");
            double a = 0;
            double b = 0;
            double c = 0;
            m.GetEulerAngles(a, b, c, "ZXZr", r.normalise);
            Assert(r.check, Near(a, r.ea) && Near(b, r.eb) && Near(c, r.ec), "Euler angles incorrect");
        }
    }

    void TestNesting()
    {
        vekCoordinateSystem creation("Creation");
        creation.SetFromAxes(vekCoordinate(50, 50, 50), vekVector(0, -1, 0), vekVector(1, 0, 0), vekVector(0, 0, 1));
        Assert(25, To(creation, vekCoordinate(50, 100, 50)) == vekCoordinate(-50, 0, 0),
               "Point translation failed from created Csy");

        // The two turns of 45 about Z add up to 90, and SetEulerAngles has to leave the origin set
        // by Translate in place. The parent's origin lies at (-3, -4, -5) as seen from the origin
        // of primary, and after 90 degrees in all it reads (-4, 3, -5).
        vekCoordinateSystem primary("Primary");
        primary.Translate(vekCoordinate(3, 4, 5));
        primary.SetEulerAngles(0, 0, 45, "XYZr");
        vekCoordinateSystem secondary("Secondary");
        secondary.Translate(vekCoordinate(0, 0, 0));
        secondary.SetEulerAngles(0, 0, 45, "XYZr");

        vekVector i(1, 0, 0);
        vekVector j(0, 1, 0);
        vekVector k(0, 0, 1);
        vekCoordinate o;
        // Directions pass through the same two systems as the point, but the origins have no
        // effect on them: only the 90 degrees act, so (1, 0, 0) becomes (0, -1, 0).
        for (vekVector* v : {&i, &j, &k})
        {
            primary.VectorToCsy(*v);
            secondary.VectorToCsy(*v);
        }
        o = To(secondary, To(primary, o));
        CheckMapped(26, i, j, k, o, -4, 3, -5);

        // The composed system must do in one step what converting into primary and then into
        // secondary did above. t starts as a copy of secondary, so Compose has to overwrite its
        // turn and origin.
        vekCoordinateSystem t(secondary);
        i.Set(1, 0, 0);
        j.Set(0, 1, 0);
        k.Set(0, 0, 1);
        o.Set(0, 0, 0);
        t.SetName("Transformed");
        primary.Compose(secondary, t);
        for (vekVector* v : {&i, &j, &k})
            t.VectorToCsy(*v);
        o = To(t, o);
        CheckMapped(32, i, j, k, o, -4, 3, -5);

        for (vekVector* v : {&i, &j, &k})
            t.VectorFromCsy(*v);
        o = From(t, o);
        CheckUnmapped(38, i, j, k, o, 0, 0, 0);

        // Converting out of an inverted system equals converting into the original one. Leaving
        // primary and then v therefore cancels out, and (3, 4, 5) comes back.
        vekCoordinateSystem v(primary);
        v.Invert();
        i.Set(1, 0, 0);
        j.Set(0, 1, 0);
        k.Set(0, 0, 1);
        o.Set(3, 4, 5);
        for (vekVector* w : {&i, &j, &k})
        {
            primary.VectorFromCsy(*w);
            v.VectorFromCsy(*w);
        }
        o = From(v, From(primary, o));
        CheckUnmapped(44, i, j, k, o, 3, 4, 5);

        vekCoordinateSystem u(primary);
        // t carries the same name, so a difference in names cannot decide this comparison of
        // Transform, which works in place, with Compose, which fills another system.
        u.SetName("Transformed");
        u.Transform(secondary);
        Assert(50, t == u, "Transform(const vekCSY&) Wrong");
    }

    // Checks from `first` on: the origin's X, Y, Z, then the three axes mapped to
    // (0, -1, 0), (1, 0, 0) and (0, 0, 1).
    void CheckMapped(int first, const vekVector& i, const vekVector& j, const vekVector& k, const vekCoordinate& o,
                     double x, double y, double z)
    {
        Assert(first, Near(o.GetX(), x), "X Origin shift not calculated correctly");
        Assert(first + 1, Near(o.GetY(), y), "Y Origin shift not calculated correctly");
        Assert(first + 2, Near(o.GetZ(), z), "Z Origin shift not calculated correctly");
        Assert(first + 3, i == vekVector(0, -1, 0), "X Rotation in correct");
        Assert(first + 4, j == vekVector(1, 0, 0), "Y Rotation in correct");
        Assert(first + 5, k == vekVector(0, 0, 1), "Z Rotation in correct");
    }

    // As CheckMapped with the axes back on the parent's.
    void CheckUnmapped(int first, const vekVector& i, const vekVector& j, const vekVector& k, const vekCoordinate& o,
                       double x, double y, double z)
    {
        Assert(first, Near(o.GetX(), x), "X Origin shift not calculated correctly");
        Assert(first + 1, Near(o.GetY(), y), "Y Origin shift not calculated correctly");
        Assert(first + 2, Near(o.GetZ(), z), "Z Origin shift not calculated correctly");
        Assert(first + 3, i == vekVector(1, 0, 0), "X UnRotation in correct");
        Assert(first + 4, j == vekVector(0, 1, 0), "Y UnRotation in correct");
        Assert(first + 5, k == vekVector(0, 0, 1), "Z UnRotation in correct");
    }

    void TestDecomposition()
    {
        vekCoordinateSystem fitting("Test fitting");
        fitting.TranslateX(0);
        fitting.TranslateY(0);
        fitting.TranslateZ(0);
        fitting.RotateX(1);
        fitting.RotateY(0);
        fitting.RotateZ(0);
        vekVector a1;
        vekVector a2;
        double angle1 = 99;
        double angle2 = 99;
        fitting.GetPrimarySecondaryRotation(a1, angle1, a2, angle2);
        Assert(50, a1.IsValid(), "Invalid primary axis");
        // The axis is expected as -X with an angle of -1, which is the same turn as 1 about X. The
        // secondary turn is 0, yet its axis must still be valid.
        vekVector x(1, 0, 0);
        x.Reverse();
        Assert(51, a1 == x, "Should be the X axis");
        Assert(52, Near(angle1, -1), "Angle is invalid");
        Assert(53, a2.IsValid(), "Invalid Secondary axis");
        Assert(54, Near(angle2, 0), "Secondary Angle is invalid");
    }

    void TestRotationAboutLine()
    {
        const vekCoordinate c(430.764, 306.045, -15.556);
        const vekVector n(0.003238, 0.002782, 1.0, true);
        const vekVPoint axis(c, n);
        const vekCoordinate p0(100, 200, 300);
        vekCoordinate p45(p0);
        // A turn of 45 followed by one of 315 makes a full circle, so the point has to return to
        // p0. p45 is kept as the yardstick for the turned system below.
        p45.RotateAboutLine(c, n, 45);
        vekCoordinate p360(p45);
        p360.RotateAboutLine(c, n, 315);
        Assert(55, p0.Distance(p360) <= 1e-9, "Point rotation around axis failed");

        // Builds a right-handed system whose Z axis runs along the line: X is made orthogonal to
        // n, and n cross X gives Y.
        vekVector x(1, 0, 0);
        x.MakeOrthogonalTo(n);
        vekVector y;
        n.CrossProduct(x, y);
        vekCoordinateSystem s;
        s.SetFromAxes(c, x, y, n);
        // q1 is fixed to the system. When the system turns about the line, converting q1 back to
        // the parent shows the point carried along with it, at p45 after 45 degrees and at p0
        // after a further 315.
        vekCoordinate q1 = To(s, p0);
        Assert(56, p0.Distance(From(s, q1)) <= 1e-9, "Transform to and from PartCsy changed point");
        s.RotateAboutLine(axis, 45);
        Assert(57, p45.Distance(From(s, q1)) <= 1e-9,
               "45 Point rotation in PartCsy did not match rotation in MachineCsy");
        q1 = To(s, From(s, q1));
        s.RotateAboutLine(axis, 315);
        Assert(58, p0.Distance(From(s, q1)) <= 1e-9,
               "360 Point rotation in PartCsy did not match rotation in MachineCsy");
    }

    void TestRotateAboutAxis(bool normaliseAxis)
    {
        const vekCoordinate c(607.710637, 2456.113029, 92.168002);
        // With normaliseAxis false the direction is used at its given length, which exceeds 1 by
        // about 2.9e-10.
        const vekVector n(-0.000024, 0, 1.0, normaliseAxis);
        const vekVPoint axis(c, n);
        const vekCoordinate e0(800, 2500, 100);
        const vekCoordinate east(e0);
        // The expected positions come from rotating the point itself, each in one go from e0,
        // while the system below gets there by repeated quarter turns. The two routes are
        // independent, and rounding in the repeated turns must stay within 1e-9.
        vekCoordinate compass[4] = {east, e0, e0, e0};
        for (int quarter = 1; quarter < 4; ++quarter)
            compass[quarter].RotateAboutLine(c, n, 90.0 * quarter);
        const char* messages[5] = {
            "East transformed from PartCsy doesn't match East from MachineCsy",
            "North transformed from PartCsy doesn't match North from MachineCsy",
            "West transformed from PartCsy doesn't match West from MachineCsy",
            "South transformed from PartCsy doesn't match South from MachineCsy",
            "East transformed from PartCsy (after 360 rotation) doesn't match East from MachineCsy",
        };

        vekCoordinateSystem s;
        const vekCoordinate ep = To(s, e0);
        const vekCoordinate cp = To(s, c);
        for (int turn = 0; turn < 5; ++turn)
        {
            // Turn 0 checks the unturned system, and turn 4 completes the circle, where 4 % 4
            // leads back to the east point. The check numbers run in pairs, from 59 and 60 up to
            // 67 and 68. The centre lies on the axis, so it must stay put at each turn.
            if (turn > 0)
                s.RotateAboutLine(axis, 90);
            Assert(59 + 2 * turn, From(s, ep).Distance(compass[turn % 4]) <= 1e-9, messages[turn]);
            vekCoordinate b;
            b.SetFrom(cp);
            Assert(60 + 2 * turn, From(s, b).Distance(c) <= 1e-9,
                   "Centre transformed from PartCsy doesn't match Centre from MachineCsy");
        }
    }

    void TestHandedness()
    {
        const vekCoordinate o;
        vekVector x(1, 0, 0);
        const vekVector y(0, 1, 0);
        vekVector z(0, 0, 1);
        vekCoordinateSystem s1;
        s1.SetFromAxes(o, x, y, z);
        Assert(69, s1.IsRightHanded(), "IsRightHanded test failed");
        // Reversing one axis mirrors the system and makes it left-handed. Reversing a second one,
        // X further down, makes it right-handed again.
        z.Reverse();
        vekCoordinateSystem s2;
        s2.SetFromAxes(o, x, y, z);
        Assert(70, !s2.IsRightHanded(), "!IsRightHanded test failed");
        x.Reverse();
        s1.SetFromAxes(o, x, y, z);
        Assert(71, s1.IsRightHanded(), "IsRightHanded second test failed");
    }

    void TestRotationLog()
    {
        const vekCoordinate i0(700, 260, 150);
        const vekCoordinate h(673.594168, 265.131591, 167.466846);
        const vekVector u(0.0001642882110099586, -0.0002706460489484661, 0.9999999498800487, true);
        const vekVPoint q(h, u);
        // g is the centre used for the actual positions and equals h, so the offsets between the
        // two lists should come out as 0.
        const vekCoordinate g(h);
        const double r0 = h.Distance(i0);
        const vekCoordinateSystem s0;
        constexpr int POINTS = 30;

        vekString report;
        vekPointArray a;
        for (int n = 0; n < POINTS; ++n)
            a.Add(To(s0, i0));
        report += "Nominal Positions\r\n";
        vekPointArray b(a);
        for (int n = 0; n < POINTS; ++n)
        {
            // Each angle starts from a fresh copy, so rounding in one turn is not passed on to the
            // next. The last point stands at 29 * 12 = 348 degrees.
            vekCoordinateSystem si(s0);
            si.RotateAboutLine(q, 12.0 * n);
            si.PointFromCsy(*b.GetAt(n));
            AddPointLine(report, *b.GetAt(n));
        }
        report += "\r\nActual Positions\r\n";
        for (int n = 0; n < POINTS; ++n)
        {
            vekCoordinateSystem si(s0);
            si.RotateAboutLine(vekVPoint(g, u), 12.0 * n);
            si.PointFromCsy(*a.GetAt(n));
            AddPointLine(report, *a.GetAt(n));
        }
        report += "\r\nOffset from Actual to Nominal Positions\r\n";
        for (int n = 0; n < POINTS; ++n)
        {
            vekCoordinate offset(*a.GetAt(n));
            offset.Subtract(*b.GetAt(n));
            AddPointLine(report, offset);
        }
        report += "\r\nDistance of each point from centre\r\n";
        for (int n = 0; n < POINTS; ++n)
            AddLine(report, "%.12f\r\n", h.Distance(*a.GetAt(n)));
        report += "\r\nOffset from nominal\r\n";
        // Each line is added before its value is judged, so the report keeps all thirty offsets
        // even after one is out of tolerance. h lies on the axis, so the distance from it must
        // stay at r0, about 32.07.
        bool sameRadius = true;
        for (int n = 0; n < POINTS; ++n)
        {
            const double offset = h.Distance(*a.GetAt(n)) - r0;
            AddLine(report, "%.15f\r\n", offset);
            sameRadius = sameRadius && Near(offset, 0);
        }
        Assert(72, sameRadius, "Rotation changed distance from centre");

        report += "\r\nAngular distances between each pair of points\r\n";
        std::vector<double> chords;
        double sum = 0;
        // Starts at 1 because a chord needs the point before it. Thirty points give 29 chords, and
        // the step from 348 degrees back to the start is not measured.
        for (int n = 1; n < POINTS; ++n)
        {
            chords.push_back(a.GetAt(n - 1)->Distance(*a.GetAt(n)));
            sum += chords.back();
            AddLine(report, "%.12f\r\n", chords.back());
        }
        // The nominal chord comes from rotating the point directly. The point is about 26.90 from
        // the axis, so 12 degrees give 2 * 26.90 * sin(6 degrees), about 5.62.
        vekCoordinate i12(i0);
        i12.RotateAboutLine(h, u, 12);
        const double chord = i0.Distance(i12);
        Assert(73, Near(sum / static_cast<double>(chords.size()), chord), "Average angular distance should match nominal");
        report += "\r\nOffset from nominal distance between each point\r\n";
        // An average can hide errors of opposite sign, so each chord is also held against the
        // nominal one.
        bool sameChord = true;
        for (double d : chords)
        {
            AddLine(report, "%.15f\r\n", d - chord);
            sameChord = sameChord && Near(d - chord, 0);
        }
        Assert(74, sameChord, "Angular distance between points not constant");
        WriteReport(report);

        vekCoordinateSystem s;
        s.SetOrigin(vekCoordinate(1, 2, 3));
        // RotateAbout takes its axis in the system's own axes and turns the opposite way to
        // RotateZ and RotateX: 90 about Z puts the X axis on (0, -1, 0), while RotateZ(90) below
        // puts it on (0, 1, 0). The second turn, about the system's own X, leaves that axis alone
        // and swings Z onto (1, 0, 0).
        s.RotateAbout(vekVector(0, 0, 1), 90);
        CheckAxes(80, s, vekVector(0, -1, 0), vekVector(1, 0, 0), vekVector(0, 0, 1));
        s.RotateAbout(vekVector(1, 0, 0), 90);
        CheckAxes(90, s, vekVector(0, -1, 0), vekVector(0, 0, -1), vekVector(1, 0, 0));
        s.Reset();
        s.SetOrigin(vekCoordinate(1, 2, 3));
        s.RotateZ(90);
        CheckAxes(100, s, vekVector(0, 1, 0), vekVector(-1, 0, 0), vekVector(0, 0, 1));
        s.RotateX(90);
        CheckAxes(110, s, vekVector(0, 1, 0), vekVector(0, 0, 1), vekVector(1, 0, 0));
    }

    // The report replaces the one of an earlier run.
    void WriteReport(const vekString& report)
    {
        vekFile file(GetScratchFilePath("CSyRotation.log").GetString(), 'w');
        // Flush is reached only when the whole text was written. A report that cannot be written
        // leaves a note here and makes no Assert fail.
        if (file.WriteAll(report) != report.Length() || file.Flush() != 0)
            AddNote("CSyRotation.log could not be written");
    }

    // Compares the axes in the parent's coordinates and uses four check numbers. The expected
    // origin is fixed at (1, 2, 3), so a caller must place the system there first; the turns must
    // not move it.
    void CheckAxes(int first, const vekCoordinateSystem& s, const vekVector& x, const vekVector& y, const vekVector& z)
    {
        vekVector ax;
        vekVector ay;
        vekVector az;
        s.GetAxes(ax, ay, az);
        Assert(first, ax == x, "Wrong X vector");
        Assert(first + 1, ay == y, "Wrong Y vector");
        Assert(first + 2, az == z, "Wrong Z vector");
        Assert(first + 3, s.GetOrigin() == vekCoordinate(1, 2, 3), "Wrong origin");
    }

    void TestThreePointSystems()
    {
        const vekCoordinate pm(20, 20, 5);
        const vekCoordinate pn(300, 60, 50);
        const vekCoordinate pd(50, 240, -1);

        vekCoordinateSystem l;
        // The answer is not tested here. Had the system not been built, l would be left reset and
        // pm would read X = 20 in the first check below.
        MakeCsyFromPoints(pm, pn, pd, l);
        const vekCoordinate m1 = To(l, pm);
        const vekCoordinate n1 = To(l, pn);
        const vekCoordinate d1 = To(l, pd);
        Assert(75, Near(m1.GetX(), 0), "X Should be at the origin");
        Assert(76, Near(m1.GetY(), 0), "Y Should be at the origin");
        Assert(77, Near(m1.GetZ(), 0), "Z Should be at the origin");
        Assert(78, !Near(n1.GetX(), 0), "X Should be non zero");
        Assert(79, Near(n1.GetY(), 0), "Y Should be zero");
        Assert(80, Near(n1.GetZ(), 0), "Z Should be in plane");
        Assert(81, !Near(d1.GetX(), 0), "X Should be non zero");
        Assert(82, !Near(d1.GetY(), 0), "Y Should be non zero");
        Assert(83, Near(d1.GetZ(), 0), "Z Should be in plane");

        // u holds the same triangle as seen from a system turned by 10 degrees. A triangle has the
        // same coordinates in its own three-point system wherever it lies, so going into i and
        // then out of k brings back the original points.
        vekCoordinateSystem w;
        w.RotateX(10);
        vekCoordinate u[3] = {To(w, pm), To(w, pn), To(w, pd)};
        vekCoordinateSystem k;
        MakeCsyFromPoints(pm, pn, pd, k);
        vekCoordinateSystem i;
        MakeCsyFromPoints(u[0], u[1], u[2], i);
        for (vekCoordinate& p : u)
            p = From(k, To(i, p));
        CheckSamePoints(84, pm, pn, pd, u);

        // first is the lowest of three check numbers, which is why the rows are three apart. A
        // rotateX of 0 means no turn. The parts that are switched on apply in the order Euler
        // angles, translation, turn about X.
        struct Placement
        {
            int first;
            double rotateX;
            bool translate;
            bool euler;
        };
        const Placement placements[] = {{87, 10, false, false}, {90, 0, true, false}, {93, 0, true, true}, {96, 90, false, false}};
        for (const Placement& placement : placements)
        {
            vekCoordinateSystem moved;
            if (placement.euler)
                moved.SetEulerAngles(10, -11, 12, "XYZs");
            if (placement.translate)
                moved.Translate(vekCoordinate(-10, 11, -12));
            if (placement.rotateX != 0)
                moved.RotateX(placement.rotateX);
            // The moved points are passed as the b points and the originals as the a points, so
            // converting into t must undo whatever moved did.
            vekCoordinate v[3] = {To(moved, pm), To(moved, pn), To(moved, pd)};
            vekCoordinateSystem t;
            MakeTransformFromPoints(pm, pn, pd, v[0], v[1], v[2], t);
            for (vekCoordinate& p : v)
                p = To(t, p);
            CheckSamePoints(placement.first, pm, pn, pd, v);
        }
    }

    void CheckSamePoints(int first, const vekCoordinate& a, const vekCoordinate& b, const vekCoordinate& c,
                         const vekCoordinate u[3])
    {
        Assert(first, a == u[0], "Should be in the same");
        Assert(first + 1, b == u[1], "Should be in the same");
        Assert(first + 2, c == u[2], "Should be in the same");
    }

    void TestEquality()
    {
        // s2 is given no order, so the checks against s3 also fix XYZr as the default order of a
        // new system.
        vekCoordinateSystem s3;
        s3.SetName("Csy");
        s3.SetOrigin(vekCoordinate(1, 2, 3));
        s3.SetDefaultOrder("XYZr");
        vekCoordinateSystem s2;
        s2.SetName("Csy");
        s2.SetOrigin(vekCoordinate(1, 2, 3));
        Assert(99, s2 == s3, "Coordinate Systems should be same");
        Assert(101, s2 == s3, "Coordinate Systems should still be same when compared again");
        AssertText(102, s2.GetName(), s3.GetName(), "Name should be same");
        Assert(103, s2.GetOrigin() == s3.GetOrigin(), "Origin should be same");
        Assert(104, s2.GetMatrix() == s3.GetMatrix(), "Matrix should be same");
        AssertText(105, s2.GetDefaultOrder(), s3.GetDefaultOrder(), "Order should be unchanged");
        vekCoordinateSystem s(s3);
        Assert(106, s == s3, "Coordinate Systems should be same");
        s.SetName("TestCsy3");
        s.SetOrigin(vekCoordinate(5, 6, 7));
        s.SetDefaultOrder("xyz");
        Assert(107, !(s == s3), "Coordinate Systems should not be same");
        Assert(108, !(SameText(s.GetName(), s3.GetName())), "Name should be different");
        Assert(109, s.GetOrigin() != s3.GetOrigin(), "Origin should be different");
        // The matrices match although the origins differ, so GetMatrix must not reflect the
        // origin.
        Assert(110, s.GetMatrix() == s3.GetMatrix(), "Matrix should be unchanged");
        Assert(111, !(SameText(s.GetDefaultOrder(), s3.GetDefaultOrder())), "Order xyz should differ from XYZr");

        vekCoordinateSystem lower(s3);
        lower.SetName("csy");
        lower.SetDefaultOrder("xyzR");
        Assert(1001, lower == s3, "Names and orders differing only in case should compare equal");
        vekCoordinateSystem turned(s3);
        // 1e-7 degrees is about 1.7e-9 radians. The cosine still rounds to 1 and only the two sine
        // elements change, so a loose matrix comparison would miss this turn.
        turned.RotateZ(1e-7);
        Assert(1002, turned != s3, "A changed matrix should make systems unequal");
        const vekCoordinateSystem named("Other", s3);
        Assert(1003, SameText(named.GetName(), "Other") && named.GetOrigin() == s3.GetOrigin() &&
                         named.GetMatrix() == s3.GetMatrix(),
               "The naming copy should take the other's values and the given name");
    }

    // An order text that names no Euler order is reported and changes nothing.
    void TestEulerOrderErrors()
    {
        // These have the wrong length, letters that are no axes, or the same axis twice in a row.
        // XYX further down is valid because its equal axes are not neighbours.
        const char* badOrders[] = {"", "XY", "XXZ", "XYY", "ABC", "X1Z", "ZZZr"};
        for (const char* order : badOrders)
        {
            // The turn of 30 sets the system apart from a new one, so a failing call that resets
            // it is noticed.
            vekCoordinateSystem s;
            s.RotateX(30);
            const vekCoordinateSystem before(s);
            // Cleared before the call under test, so the text found afterwards belongs to that
            // call.
            vekErrorMGR::ClearErrors();
            const bool set = s.SetEulerAngles(10, 20, 30, order);
            const vekString reported = vekErrorMGR::GetLastErrorText();
            Assert(1010, !set && s == before && !reported.IsEmpty() && reported.Find("Euler") >= 0,
                   vekString("SetEulerAngles with the order \"") + order + "\" should fail, be reported and change nothing");

            vekErrorMGR::ClearErrors();
            Assert(1011, !s.SetEulerAnglesFixed(10, 20, 30, order) && s == before &&
                             !vekErrorMGR::GetLastErrorText().IsEmpty(),
                   vekString("SetEulerAnglesFixed with the order \"") + order + "\" should fail and be reported");

            double a = 7;
            double b = 8;
            double c = 9;
            vekErrorMGR::ClearErrors();
            const bool got = s.GetEulerAngles(a, b, c, order, true);
            Assert(1012, !got && a == 7 && b == 8 && c == 9 && !vekErrorMGR::GetLastErrorText().IsEmpty(),
                   vekString("GetEulerAngles with the order \"") + order + "\" should fail, be reported and leave the outputs");

            // A copy takes the bad order, so s stays as it was. SetDefaultOrder has to accept the
            // text here: had it kept the earlier XYZr, the read below would succeed.
            vekCoordinateSystem bad(s);
            bad.SetDefaultOrder(order);
            Assert(1013, !bad.GetDefaultEulerAngles(a, b, c) && a == 7,
                   vekString("GetDefaultEulerAngles with the default order \"") + order + "\" should fail");
        }
        // Removes the errors provoked above, so that check 1015 after the loops sees only what the
        // valid orders report.
        vekErrorMGR::ClearErrors();

        // Every valid sequence, rotating and static, reads back the rotation it set.
        const char* sequences[] = {"XYZ", "XZY", "YXZ", "YZX", "ZXY", "ZYX", "XYX", "XZX", "YXY", "YZY", "ZXZ", "ZYZ"};
        for (const char* sequence : sequences)
        {
            for (const char* frame : {"r", "s", ""})
            {
                const vekString order = vekString(sequence) + frame;
                vekCoordinateSystem s;
                const bool set = s.SetEulerAngles(20, 40, 60, order);
                double a = 0;
                double b = 0;
                double c = 0;
                const bool got = s.GetEulerAngles(a, b, c, order, false);
                vekCoordinateSystem back;
                // Rebuilds a system from the angles read and compares rotations instead of angles,
                // since two different sets of angles can stand for the same rotation.
                back.SetEulerAngles(a, b, c, order);
                Assert(1014, set && got && SameRotation(s.GetMatrix(), back.GetMatrix(), 1e-9),
                       vekString("The order ") + order + " should be accepted and read back its rotation");
            }
        }
        Assert(1015, vekErrorMGR::GetLastErrorText().IsEmpty(), "Valid orders should report nothing");

        // Static axes: fixed "XYZ" (a, b, c) equals rotating "ZYX" (c, b, a) and static "XYZ".
        vekCoordinateSystem fixed;
        fixed.SetEulerAnglesFixed(10, 20, 30, "XYZ");
        vekCoordinateSystem rotating;
        rotating.SetEulerAngles(30, 20, 10, "ZYXr");
        vekCoordinateSystem stat;
        stat.SetEulerAngles(10, 20, 30, "XYZs");
        // Single-axis turns give a reference that needs no order text. Each one acts about the
        // axes as already turned, so Z, Y, X matches the rotating order ZYXr.
        vekCoordinateSystem byTurns;
        byTurns.RotateZ(30);
        byTurns.RotateY(20);
        byTurns.RotateX(10);
        Assert(1016, SameRotation(fixed.GetMatrix(), rotating.GetMatrix(), 1e-12) &&
                         SameRotation(fixed.GetMatrix(), stat.GetMatrix(), 1e-12) &&
                         SameRotation(rotating.GetMatrix(), byTurns.GetMatrix(), 1e-12),
               "Fixed XYZ angles should equal rotating ZYX angles reversed and static XYZ angles");
    }

    // Inverting a singular rotation is reported and leaves the system as it was.
    void TestSingularInversion()
    {
        vekCoordinateSystem flat("Flat");
        // X and Y coincide, so the matrix has determinant 0 and no inverse. The name given to the
        // system is what check 1022 looks for in the error text.
        flat.SetFromAxes(vekCoordinate(1, 2, 3), vekVector(1, 0, 0), vekVector(1, 0, 0), vekVector(0, 0, 1));
        const vekCoordinateSystem before(flat);
        vekErrorMGR::ClearErrors();
        Assert(1020, !flat.IsInvertible(), "Parallel X and Y axes cannot be inverted");
        Assert(1021, !flat.Invert() && flat == before && flat.GetOrigin() == vekCoordinate(1, 2, 3),
               "Invert of a singular rotation should fail and leave the system unchanged");
        Assert(1022, vekErrorMGR::GetLastErrorText().Find("Flat") >= 0,
               "The failed inversion should be reported, naming the system");
        vekErrorMGR::ClearErrors();

        vekCoordinateSystem turned("Turned");
        turned.SetEulerAngles(25, -40, 70, "ZYXr");
        turned.SetOrigin(vekCoordinate(4, -5, 6));
        const vekCoordinateSystem original(turned);
        // This check also performs the inversion that the next one relies on. original keeps the
        // system as it was before, so both directions of conversion can be compared.
        Assert(1023, turned.IsInvertible() && turned.Invert(), "A rotation can be inverted");
        const vekCoordinate p(7, 8, -9);
        Assert(1024, To(turned, p).Distance(From(original, p)) < 1e-9 &&
                         From(turned, p).Distance(To(original, p)) < 1e-9,
               "After Invert the conversions into and out of the system should swap");
    }

    void TestFurtherOperations()
    {
        // A system in its zero transformation converts points as the applied matrix does.
        vekMatrix m;
        m.SetRotationAbout(vekVector(0, 0.6, 0.8), 35);
        m.SetTranslation(3, -2, 7);
        vekCoordinateSystem applied;
        applied.ApplyMatrix(m);
        const vekCoordinate p(1.5, -4, 2);
        vekCoordinate byMatrix(p);
        m.TransformPoint(byMatrix);
        Assert(1030, To(applied, p).Distance(byMatrix) < 1e-9, "ApplyMatrix should convert points as the matrix does");

        // ApplyTransform moves the origin along the system's own axes before turning it.
        vekCoordinateSystem placed;
        // After this turn the system's own X axis lies along the parent's Y, so a step of 1 along
        // X takes the origin to (0, 1, 0) and not to (1, 0, 0).
        placed.RotateZ(90);
        vekMatrix step;
        step.SetRotationX(90);
        step.SetTranslation(1, 0, 0);
        placed.ApplyTransform(step);
        vekCoordinateSystem expected;
        expected.RotateZ(90);
        expected.TranslateX(1);
        expected.RotateX(90);
        Assert(1031, placed.GetOrigin() == expected.GetOrigin() &&
                         SameRotation(placed.GetMatrix(), expected.GetMatrix(), 1e-12),
               "ApplyTransform should translate along the own axes, then turn");

        // Two axis rotations undo the system, also when X points exactly along -X.
        struct Turned
        {
            const char* description;
            double a, b, c;
        };
        // A half turn about Z or Y puts the X axis on (-1, 0, 0). Its cross product with the
        // parent's X is then zero and gives no axis to turn it back about, so that case needs its
        // own choice of axis.
        const Turned turns[] = {{"20, 30, 40", 20, 30, 40}, {"half turn about Z", 0, 0, 180},
                                {"half turn about Y", 0, 180, 0}, {"half turn about Z and 30 about X", 30, 0, 180},
                                {"90 about Y", 0, 90, 0}, {"-70, 10, 120", -70, 10, 120}};
        for (const Turned& t : turns)
        {
            vekCoordinateSystem s;
            s.SetEulerAngles(t.a, t.b, t.c, "XYZr");
            vekVector primary;
            vekVector secondary;
            double primaryAngle = 0;
            double secondaryAngle = 0;
            s.GetPrimarySecondaryRotation(primary, primaryAngle, secondary, secondaryAngle);
            vekVector axes[3];
            s.GetAxes(axes[0], axes[1], axes[2]);
            // The turns are taken back with negated angles, the primary one first. RotateAbout on
            // a vector takes radians while the system reports degrees, hence the division.
            for (vekVector& axis : axes)
            {
                axis.RotateAbout(primary, -primaryAngle / DEGREES_PER_RADIAN);
                axis.RotateAbout(secondary, -secondaryAngle / DEGREES_PER_RADIAN);
            }
            const bool undone = axes[0].VectorsAreClose(vekVector(1, 0, 0), 1e-6) &&
                                axes[1].VectorsAreClose(vekVector(0, 1, 0), 1e-6) &&
                                axes[2].VectorsAreClose(vekVector(0, 0, 1), 1e-6);
            Assert(1032, undone, vekString("The primary and secondary rotations should undo ") + t.description);
        }

        // Interpolation runs from this system (t = 0) to the other (t = 1).
        vekCoordinateSystem from("From");
        vekCoordinateSystem to("To");
        to.RotateZ(90);
        to.SetOrigin(vekCoordinate(10, 0, -4));
        vekCoordinateSystem between("Between");
        from.Interpolate(to, 0.5, between);
        vekCoordinateSystem half;
        half.RotateZ(45);
        Assert(1033, SameText(between.GetName(), "Between") && between.GetOrigin() == vekCoordinate(5, 0, -2) &&
                         SameRotation(between.GetMatrix(), half.GetMatrix(), 1e-12),
               "Halfway between no turn and 90 about Z should be 45 about Z at the middle origin");
        // The output is the starting system itself, so Interpolate must not lose values it still
        // needs while writing the result.
        from.Interpolate(to, 1, from);
        Assert(1034, SameRotation(from.GetMatrix(), to.GetMatrix(), 1e-12) && from.GetOrigin() == to.GetOrigin(),
               "Interpolating into this system with t = 1 should give the other");

        // The Z axis follows the direction, also close to the X axis.
        for (const vekVector& direction :
             {vekVector(1, 1, 1, true), vekVector(1, 0.01, 0, true), vekVector(-1, 0, 0), vekVector(0, 0, 1)})
        {
            // (1, 0.01, 0) is almost parallel to X and (-1, 0, 0) exactly opposite, so a cross
            // product of the direction with X would be tiny or zero.
            vekCoordinateSystem s;
            s.RotateZ(30);
            s.SetOrigin(vekCoordinate(1, 2, 3));
            vekCoordinateSystem expected(s);
            s.RotateToDirection(direction);
            vekVector x;
            vekVector y;
            vekVector z;
            s.GetAxes(x, y, z);
            // The direction is given in the system's axes before the turn, so it is converted with
            // the copy that was not turned. For (-1, 0, 0) and the 30 degrees about Z that gives
            // about (-0.866, -0.5, 0).
            vekVector along(direction);
            expected.VectorFromCsy(along);
            Assert(1035, z == along && s.IsRightHanded() && x.IsNormalised() && y.IsNormalised() &&
                             s.GetOrigin() == vekCoordinate(1, 2, 3),
                   vekString("RotateToDirection should put the Z axis along the direction (in the system's own axes) ") +
                       direction.ToString());
        }

        // Composing into the inner system itself gives the same as into a third system.
        vekCoordinateSystem outer("Outer");
        outer.SetEulerAngles(10, 20, 30, "XYZr");
        outer.Translate(vekCoordinate(1, 2, 3));
        vekCoordinateSystem inner("Inner");
        inner.RotateY(15);
        inner.Translate(vekCoordinate(-4, 5, 0));
        // third has to be composed first, because the second call overwrites inner. It is also
        // named Inner, so the names cannot decide the comparison.
        vekCoordinateSystem third("Inner");
        outer.Compose(inner, third);
        outer.Compose(inner, inner);
        Assert(1036, inner == third, "Compose into the inner system itself should match composing into another");

        double a = 0;
        double b = 0;
        double c = 0;
        vekCoordinateSystem xyz;
        // The middle angle lies between -90 and 90, so the angles read back are these and not the
        // second set that describes the same rotation.
        xyz.SetEulerAngles(15, -25, 35, "XYZr");
        xyz.GetXYZAngles(a, b, c);
        Assert(1037, Near(a, 15) && Near(b, -25) && Near(c, 35), "GetXYZAngles should give the XYZr angles");
        Assert(1038, xyz.GetDefaultEulerAngles(a, b, c) && Near(a, 15) && Near(b, -25) && Near(c, 35),
               "The default order XYZr should read back the angles set");
    }

    // Saved with its four members and made again by name.
    void TestPersistence()
    {
        // Name, turn, origin and default order are all given values that a new system does not
        // have, so one lost in saving or loading would show as a difference. The default order
        // ZYXs also differs from the ZXZr used to set the turn.
        vekCoordinateSystem original("Saved");
        original.SetEulerAngles(5, 10, 15, "ZXZr");
        original.SetOrigin(vekCoordinate(1, -2, 3.5));
        original.SetDefaultOrder("ZYXs");
        vekUTestDataSaver writer("vekXMLTree");
        {
            vekSessionSaver saver(&writer);
            saver.SaveObject(&original, "Part");
        }
        vekUTestDataLoader reader(writer.GetRoot());
        vekSessionLoader loader(&reader);
        const std::unique_ptr<vekClassBase> object(loader.LoadObject(0));
        // The cast gives null when there is no object or it is of another class, and the check
        // tests for that before it compares.
        const auto* loaded = dynamic_cast<vekCoordinateSystem*>(object.get());
        Assert(1040, loaded && *loaded == original, "A saved coordinate system should load back equal");
    }
};

VEK_REGISTER_UTEST(vekCoordinateSystemUTest);
