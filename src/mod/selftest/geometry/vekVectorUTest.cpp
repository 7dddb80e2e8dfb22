// Vectors: component access, validity, orthogonality, snapping to an axis, orthogonal axes,
// head angles, rotation, length, tilt, the keep-unit setters, azimuth and elevation, projection,
// closeness, parallelism, and the faults of the opposite-vector angle and of the keep-unit
// component setter.

#include "vekCalibration.h"
#include "vekCoordinate.h"
#include "vekGeometryUTestTools.h"
#include "vekHeadAngle.h"
#include "vekString.h"
#include "vekUTest.h"
#include "vekVector.h"

#include <chrono>
#include <cmath>
#include <initializer_list>

using namespace vekGeometryUTestTools;

namespace {

struct NamedAxis
{
    const char* name;
    vekVector vector;
};

// The three positive axes come first and their negatives follow in the same order.
// TestOrthogonality relies on this: index % 3 gives the axis and (index + 3) % 6 its opposite, so
// -Y at 4 maps to axis 1 and to Y at 1.
const NamedAxis AXES[6] = {
    {"X", vekVector(1, 0, 0)},  {"Y", vekVector(0, 1, 0)},  {"Z", vekVector(0, 0, 1)},
    {"-X", vekVector(-1, 0, 0)}, {"-Y", vekVector(0, -1, 0)}, {"-Z", vekVector(0, 0, -1)},
};

// The sine, cosine and sine / sqrt(2) of the angles 0.001, 0.999, 1 and 1.001 degrees.
struct AngleSet
{
    // t is s / sqrt(2) so that (t, t, c) keeps unit length, since 2 * t * t + c * c = s * s + c *
    // c = 1. Such a diagonal vector is therefore tilted from Z by the same angle as (s, 0, c).
    double s, c, t;
};
// At 0.001 degrees the cosine falls short of 1 by only about 1.5e-10. This set is used with
// tolerance 0 and must be refused, so the comparison has to resolve cosines this near to 1.
constexpr AngleSet S0 = {0.0000174532925190572, 0.9999999998476913, 0.000012341341494257786};
// S1, S2 and S3 straddle a tolerance of 1 degree: 0.999 and 1 must be accepted, 1.001 must be
// refused.
constexpr AngleSet S1 = {0.01743495580032729, 0.9998479996060604, 0.012328375476099156};
constexpr AngleSet S2 = {0.01745240643728351, 0.9998476951563913, 0.012340714939826926};
constexpr AngleSet S3 = {0.017469857068923428, 0.999847390402151, 0.0123530543997955};

} // namespace

// Two kinds of check numbers are in use. Check counts upwards through m_check across the whole
// run, while direct calls of Assert carry fixed numbers, so that they can be added without
// shifting the running count.
class vekVectorUTest : public vekUTest
{
public:
    // The order of the calls decides the running numbers. The tests before TestHeadAngle use up
    // 113 of them, which is why its first block starts at 114; a Check added or moved earlier
    // renumbers all those behind it. Single failures don't stop the run, because the results of
    // the tests aren't looked at here and HasPassed supplies the outcome at the end.
    bool Run() override
    {
        TestComponents();
        TestAzimuthElevation();
        TestValidity();
        TestOrthogonality();
        TestClearTinyComponents();
        TestOrthogonalAxes();
        TestHeadAngle();
        TestRotation();
        TestLength();
        TestTilt();
        TestKeepUnitSetters();
        TestVectorsAreClose();
        TestVectorsAreCloseToOrthogonal();
        TestParallel();
        TestTinyVector();
        TestOppositeAngle();
        TestSetComponentKeepUnit();
        TestOtherOperations();
        return HasPassed();
    }

private:
    // Holds the number last handed out by Check, so the first check gets 1.
    int m_check = 0;

    // The number is used up whether the condition holds or not, so a failure doesn't shift the
    // numbers of the checks after it.
    bool Check(bool condition, const char* message) { return Assert(++m_check, condition, message); }

    void TestComponents()
    {
        vekVector v(2.0, 0.7, 1.0);
        // Exact comparison is right here, because the same literal is stored and read back with no
        // arithmetic in between.
        Check(v[0] == 2, "I did not get set");
        Check(v[1] == 0.7, "J did not get set");
        Check(v[2] == 1, "K did not get set");
        v.Set(-2.0, -0.7, -1.0);
        Check(v[0] == -2, "I did not get set");
        Check(v[1] == -0.7, "J did not get set");
        Check(v[2] == -1, "K did not get set");
        v[0] = -0.3;
        Check(v[0] == -0.3, "I did not get set");
        v[1] = -0.3;
        Check(v[1] == -0.3, "J did not get set");
        v[2] = -0.3;
        Check(v[2] == -0.3, "K did not get set");
        vekCoordinate c(-50.0, 100.0, 98.3);
        v.SetFromPoint(c, false);
        Check(v.GetI() == c.GetX(), "I did not get set");
        Check(v.GetJ() == c.GetY(), "J did not get set");
        Check(v.GetK() == c.GetZ(), "Z did not get set");
        c.Set(0, 160.0, 120.0);
        // With true the vector is also normalised: (0, 160, 120) has length 200, which gives (0,
        // 0.8, 0.6).
        v.SetFromPoint(c, true);
        Check(Near(v.GetI(), 0), "I did not get set");
        Check(Near(v.GetJ(), 0.8), "J did not get set");
        Check(Near(v.GetK(), 0.6), "Z did not get set");
    }

    void TestAzimuthElevation()
    {
        struct AxisRow
        {
            const char* text;
            double i, j, k;
            double azimuth, elevation;
        };
        // Azimuth runs from +X towards +Y and isn't negative in these rows: -Y gives three
        // quarters of a turn, not minus a quarter. Along Z the azimuth has no geometric meaning,
        // and 0 is expected for both directions.
        const AxisRow axes[] = {
            {"0.0,0.0,1.0", 0, 0, 1, 0, HALF_PI},   {"0.0,0.0,-1.0", 0, 0, -1, 0, -HALF_PI},
            {"1.0,0.0,0.0", 1, 0, 0, 0, 0},         {"0.0,1.0,0.0", 0, 1, 0, HALF_PI, 0},
            {"-1.0,0.0,0.0", -1, 0, 0, PI, 0},      {"0.0,-1.0,0.0", 0, -1, 0, THREE_HALF_PI, 0},
        };
        vekVector a(0, 0, 1);
        vekVector b;
        // Neither starting value is a possible result, so a getter that left its outputs untouched
        // would fail on the first row.
        double azimuth = -500;
        double elevation = -500;
        for (const AxisRow& row : axes)
        {
            a.Set(row.i, row.j, row.k);
            a.GetAzimuthElevation(azimuth, elevation);
            Check(Near(azimuth, row.azimuth), vekString("Azimuth at (") + row.text + ") Failed");
            Check(Near(elevation, row.elevation), vekString("Elevation at (") + row.text + ") Failed");
            b.SetAzimuthElevation(azimuth, elevation);
            // The way back goes through sines and cosines, where for example the cosine of HALF_PI
            // comes out near 6e-17 instead of 0. The check therefore needs an == that allows for
            // rounding.
            Check(b == a, vekString("Convert Azimuth/Elevation (") + row.text + ") Failed");
        }

        struct RoundTrip
        {
            const char* text;
            double i, j, k;
        };
        // One row for each of the eight sign combinations, so that a wrong quadrant in the azimuth
        // or a lost sign in the elevation shows up.
        const RoundTrip trips[] = {
            {"0.1,0.5,0.7", 0.1, 0.5, 0.7},         {"-0.7,0.8,0.2", -0.7, 0.8, 0.2},
            {"-0.7,-0.6,0.45", -0.7, -0.6, 0.45},   {"0.6,-0.6,0.45", 0.6, -0.6, 0.45},
            {"0.1,0.5,-0.15", 0.1, 0.5, -0.15},     {"-0.7,0.8,-0.15", -0.7, 0.8, -0.15},
            {"-0.7,-0.6,-0.45", -0.7, -0.6, -0.45}, {"0.6,-0.6,-0.45", 0.6, -0.6, -0.45},
        };
        for (const RoundTrip& trip : trips)
        {
            a.Set(trip.i, trip.j, trip.k);
            // Two angles carry a direction but no length, so the vector must have unit length
            // before the trip for b to equal it afterwards.
            a.Normalise();
            a.GetAzimuthElevation(azimuth, elevation);
            b.SetAzimuthElevation(azimuth, elevation);
            Check(b == a, vekString("Convert Azimuth/Elevation (") + trip.text + ") Failed");
        }

        a.Set(0.6, -0.6, -0.45);
        Check(a[0] == 0.6, "Assigmnent or getting of index 0 Failed");
        Check(a[1] == -0.6, "Assigmnent or getting of index 1 Failed");
        Check(a[2] == -0.45, "Assigmnent or getting of index 2 Failed");
        Check(a[0] == a.GetI(), "Assigmnent or getting of index 0 Failed");
        Check(a[1] == a.GetJ(), "Assigmnent or getting of index 1 Failed");
        Check(a[2] == a.GetK(), "Assigmnent or getting of index 2 Failed");

        const vekVector x(1, 0, 0);
        const vekVector y(0, 1, 0);
        const vekVector z(0, 0, 1);
        a.Set(-0.7, -0.6, -0.45);
        a.Normalise();
        vekVector p(x);
        // The part of X that lies in the plane with normal X is zero, which leaves no direction to
        // return, so the call has to report failure.
        Check(!p.ProjectOntoPlane(x), "Projection should have failed! Parallel vector.");
        // The order matters: the normal at index n is the axis of component n, which is the
        // component that the projection must remove and that p[n] reads below.
        const vekVector* normals[3] = {&x, &y, &z};
        for (int n = 0; n < 3; ++n)
        {
            // ProjectOntoPlane changes the vector in place, so each pass has to start again from
            // a.
            p = a;
            Check(p.ProjectOntoPlane(*normals[n]), "Projection should not have failed.");
            Check(p.IsValid(), "Should return valid vector.");
            Check(Near(p[n], 0), "Should be Zero.");
        }
    }

    void TestValidity()
    {
        const double zeros[3] = {0, 0, 0};
        Check(!vekVector().IsValid(), "Default constructor - empty vector should not be valid");
        Check(!vekVector(0, 0, 0).IsValid(), "Doubles - empty vector should not be valid");
        Check(!vekVector(zeros, false).IsValid(), "Doubles array  - empty vector should not be valid");
        // These values bracket the length at which a vector starts to count as valid: 1e-10 is
        // below it and 2e-9 above it. Asking for normalisation can't make zeros valid either.
        Assert(1001, !vekVector(1e-10, 0, 0).IsValid() && vekVector(2e-9, 0, 0).IsValid() &&
                         !vekVector(zeros, true).IsValid(),
               "(1e-10, 0, 0) and normalised zeros should not be valid, (2e-9, 0, 0) should");
    }

    void TestOrthogonality()
    {
        for (int first = 0; first < 6; ++first)
        {
            // Each axis is paired with both directions of the two other axes. For first = 4 (-Y)
            // axis is 1, so other takes 0 and 2 and the partners are X, -X, Z and -Z. That makes
            // four pairs for each of the six axes, followed by the axis with itself and with its
            // opposite.
            const int axis = first % 3;
            for (int other = 0; other < 3; ++other)
            {
                if (other == axis)
                    continue;
                for (int sign = 0; sign < 2; ++sign)
                {
                    const NamedAxis& b = AXES[other + 3 * sign];
                    Check(AXES[first].vector.IsOrthogonal(b.vector),
                          vekString(AXES[first].name) + "/" + b.name + " Vectors should be orthogonal");
                }
            }
            const int opposite = (first + 3) % 6;
            Check(!AXES[first].vector.IsOrthogonal(AXES[first].vector),
                  vekString(AXES[first].name) + " Vectors parallel - should not be orthogonal");
            Check(!AXES[first].vector.IsOrthogonal(AXES[opposite].vector),
                  vekString(AXES[first].name) + " Vectors opposing - should not be orthogonal");
        }

        struct Row
        {
            vekVector a, b;
            bool orthogonal;
            const char* message;
        };
        // The fourth constructor argument normalises, so the diagonals enter as unit vectors. The
        // orthogonal pairs have products that cancel, as in 1 * 1 + 1 * -1 = 0 for XZ and X-Z.
        const Row rows[] = {
            {vekVector(1, 0, 1, true), vekVector(1, 0, -1, true), true, "XZ/X-Z Vectors should be orthogonal"},
            {vekVector(-1, 0, 1, true), vekVector(1, 0, 1, true), true, "-XZ/XZ Vectors should be orthogonal"},
            {vekVector(1, 1, 0, true), vekVector(1, -1, 0, true), true, "XY/X-Y Vectors should be orthogonal"},
            {vekVector(-1, 1, 0, true), vekVector(1, 1, 0, true), true, "-XY/XY Vectors should be orthogonal"},
            {vekVector(0, 1, 1, true), vekVector(0, 1, -1, true), true, "YZ/Y-Z Vectors should be orthogonal"},
            {vekVector(0, -1, 1, true), vekVector(0, 1, 1, true), true, "-YZ/YZ Vectors should be orthogonal"},
            {vekVector(1, 1, 1, true), vekVector(1, 1, 1, true), false,
             "XYZ/XYZ Vectors parallel - should not be orthogonal"},
            {vekVector(1, 1, 1, true), vekVector(-1, -1, -1, true), false,
             "XYZ/-X-Y-Z Vectors opposing - should not be orthogonal"},
        };
        for (const Row& row : rows)
            Check(row.a.IsOrthogonal(row.b) == row.orthogonal, row.message);

        // The second pair is 45 degrees apart, far enough from a right angle that no reasonable
        // tolerance could accept it.
        Assert(1002, vekVector(1, 0, 0).IsPerpendicular(vekVector(0, 1, 0)) &&
                         !vekVector(1, 0, 0).IsPerpendicular(vekVector(1, 1, 0, true)),
               "IsPerpendicular should test the angle against pi/2");
    }

    void TestClearTinyComponents()
    {
        struct Row
        {
            vekVector v;
            double i, j, k;
            const char* message;
        };
        // The component of 1e-11 is to be set to zero and the rest normalised again, so that (0,
        // 1e-11, -0.99) ends as (0, 0, -1) with its sign kept.
        const Row rows[] = {
            {vekVector(0, 1e-11, 1.0), 0, 0, 1, "Expecting vector to snap to +Z axis and be normalised"},
            {vekVector(0, 1e-11, -0.99), 0, 0, -1, "Expecting vector to snap to -Z axis and be normalised"},
            {vekVector(0.9, 0, 1e-11), 1, 0, 0, "Expecting vector to snap to +X axis and be normalised"},
        };
        for (const Row& row : rows)
        {
            vekVector v(row.v);
            Check(v.ClearTinyComponents(), "Expecting vector to snap to major axis");
            // Compared exactly, since a leftover of 1e-11 is the very thing that must be gone and
            // a tolerance could hide it.
            Check(v.GetI() == row.i && v.GetJ() == row.j && v.GetK() == row.k, row.message);
        }
        vekVector z(0, 0, 1);
        // The return value tells whether something was cleared, so an exact axis gives false and
        // stays as it is.
        Assert(1003, !z.ClearTinyComponents() && z == vekVector(0, 0, 1), "(0, 0, 1) has nothing to clear");
    }

    void TestOrthogonalAxes()
    {
        const vekVector n(0, 0, 1);
        vekVector u(1, 0, 0);
        vekVector s(1, 0, 0);
        s.MakeOrthogonalTo(n);
        Check(u == s, "Primary Orthogonal incorrect");
        vekVector r;
        // Both arguments are outputs. For the normal Z the first axis is X and the second is Z x X
        // = Y, so the three form a right-handed frame.
        n.GetOrthogonalAxes(u, r);
        Check(u == s, "Primary Orthogonal incorrect");
        Check(r == vekVector(0, 1, 0), "Secondary Orthogonal incorrect");

        vekVector slanted(1, 1, 0);
        // The vector is already perpendicular to n, so only its length changes: (1, 1, 0) becomes
        // about (0.7071, 0.7071, 0). A result pointing the other way would be just as
        // perpendicular but fails here.
        Assert(1004, slanted.MakeOrthogonalTo(n) && slanted == vekVector(1, 1, 0, true),
               "MakeOrthogonalTo should keep the vector's side in the common plane");
        vekVector parallel(0, 0, 3);
        // The length of 3 shows that the failing call neither cleared nor normalised the vector.
        Assert(1005, !parallel.MakeOrthogonalTo(n) && parallel == vekVector(0, 0, 3),
               "MakeOrthogonalTo of parallel vectors should fail and change nothing");
        vekVector p, q;
        vekVector(1, 0, 0).GetOrthogonalAxes(p, q);
        // X can't serve as its own reference direction. The check asks only for two unit axes
        // perpendicular to X and to each other, so it doesn't fix which way they point.
        Assert(1006, p.IsNormalised() && q.IsNormalised() && p.IsOrthogonal(vekVector(1, 0, 0)) &&
                         q.IsOrthogonal(vekVector(1, 0, 0)) && p.IsOrthogonal(q),
               "Axes of X should use Y as reference and be perpendicular");
        vekVector::GetPerpendicularAxes(vekVector(0.3, -2, 0.5), p, q);
        const vekVector d(0.3, -2, 0.5, true);
        vekVector right;
        // The cross product settles the order of the two axes: p x q must give d, while swapped
        // axes would give -d. The input has a length of about 2.08, so d is normalised for the
        // comparison.
        p.CrossProduct(q, right);
        Assert(1007, p.IsNormalised() && q.IsNormalised() && p.IsOrthogonal(d) && q.IsOrthogonal(d) && right == d,
               "GetPerpendicularAxes should give a right-handed frame around v");
        // p and q still hold the valid axes of the previous call, so this passes only if the call
        // overwrites them with zeros.
        vekVector::GetPerpendicularAxes(vekVector(), p, q);
        Assert(1008, !p.IsValid() && !q.IsValid(), "GetPerpendicularAxes of a zero vector should give zero vectors");
    }

    // The head angles that point a probe along a vector (checks 114 to 125).
    void TestHeadAngle()
    {
        vekVector p(0, 0, -1);
        vekHeadAngle h;
        // The angles are written into the argument and also returned, so later checks may read
        // either. A is measured from straight down and equals the elevation plus 90 degrees; B is
        // the azimuth plus 90 degrees. An elevation of 15 degrees with an azimuth of 180, as in
        // the last case of this block, gives A 105 and B 270.
        h = p.GetHeadAngle(h);
        Check(Near(h.GetA(), 0), "Head angle of vector should be zero");
        p.Set(1, 0, 0);
        h = p.GetHeadAngle(h);
        Check(Near(h.GetA(), 90), "Head angle of vector should be  90");
        Check(Near(h.GetB(), 90), "Head angle of vector should be  90");
        p.Set(0, -0.707107, -0.707107);
        h = p.GetHeadAngle(h);
        Check(Near(h.GetA(), 45), "Head angle of vector should be about 45");
        // -Y has azimuth 270, so B comes to 360 and must not wrap round to 0.
        Check(Near(h.GetB(), 360), "Head angle of vector should be 360");
        p.SetAzimuthElevation(0, -QUARTER_PI);
        h = p.GetHeadAngle(h);
        Check(Near(h.GetA(), 45), "Head angle of vector should be about 45");
        Check(Near(h.GetB(), 90), "Head angle of vector should be about 90");
        p.SetAzimuthElevation(0, -HALF_PI);
        h = p.GetHeadAngle(h);
        Check(Near(h.GetA(), 0), "Head angle of vector should be about 0");
        p.SetAzimuthElevation(QUARTER_PI, -QUARTER_PI);
        h = p.GetHeadAngle(h);
        Check(Near(h.GetA(), 45), "Head angle of vector should be about 45");
        Check(Near(h.GetB(), 135), "Head angle of vector should be about 135");
        p.SetAzimuthElevation(PI, 0.2617993877991494);
        h = p.GetHeadAngle(h);
        Check(Near(h.GetA(), 105), "Head angle of vector should be about 105");
        Check(Near(h.GetB(), 270), "Head angle of vector should be about 270");

        struct Case
        {
            vekVector vector;
            double a, b;
            const char* message;
        };
        // Straight down is the exception to B being the azimuth plus 90: its azimuth is 0, yet B
        // must be 0. Straight up follows the rule and gives 90.
        const Case cases[] = {
            {vekVector(0, 0, -1), 0, 0, "Straight down should give A 0, B 0"},
            {vekVector(0, 0, 1), 180, 90, "Straight up should give A 180"},
            {vekVector(0, 1, 0), 90, 180, "+Y should give A 90, B 180"},
            {vekVector(-1, 0, 0), 90, 270, "-X should give A 90, B 270"},
            {vekVector(0, -1, 0), 90, 360, "-Y should give A 90, B 360, not 0"},
        };
        int check = 2000;
        for (const Case& c : cases)
        {
            // The start values differ from what the cases expect, so a field left untouched is
            // noticed: C must go from 3 to 0 and the calibrated flag must be cleared.
            vekHeadAngle result(1, 2, 3, vekCalibration(vekCalibration::CALIBRATED));
            c.vector.GetHeadAngle(result);
            Assert(check++, Near(result.GetA(), c.a) && Near(result.GetB(), c.b) && result.GetC() == 0 &&
                                result.GetCalibration().GetFlags() == 0,
                   c.message);
        }
    }

    void TestRotation()
    {
        const vekVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
        vekVector v(x);
        // A vector along the axis isn't moved by the rotation, and the call reports this as a
        // failure.
        Check(!v.RotateAbout(x, HALF_PI), "Should NOT be able to rotate");
        struct Row
        {
            vekVector start, axis;
            double angle;
            vekVector result;
            const char* message;
        };
        // Positive angles follow the right-hand rule: about Z they carry X to Y. About Y a
        // positive quarter turn carries X to -Z, hence the negative angle in the row that ends on
        // +Z.
        const Row rows[] = {
            {x, z, HALF_PI, y, "Should have rotated X onto the Y axis!"},
            {x, z, -HALF_PI, vekVector(0, -1, 0), "Should have rotated X onto the -ve Y axis!"},
            {y, z, HALF_PI, vekVector(-1, 0, 0), "Should have rotated onto the -ve X axis!"},
            {y, z, -HALF_PI, x, "Should have rotated onto the +ve X axis!"},
            {x, y, -HALF_PI, z, "Should have rotated onto the +ve Z axis!"},
        };
        for (const Row& row : rows)
        {
            v = row.start;
            Check(v.RotateAbout(row.axis, row.angle), "Should be able to rotate");
            Check(v == row.result, row.message);
        }

        vekVector o;
        o.SetAzimuthElevation(QUARTER_PI, QUARTER_PI);
        vekVector m(1, 0, 0);
        vekVector l;
        // l is perpendicular to m and o, and l x o then gives an m in their common plane at a
        // right angle to o. After normalising, l is computed again as m x o, because a positive
        // quarter turn about that axis carries m onto o. With the factors swapped the turn would
        // end on -o.
        m.CrossProduct(o, l);
        l.CrossProduct(o, m);
        m.Normalise();
        m.CrossProduct(o, l);
        vekVector h(m);
        h.RotateAbout(l, HALF_PI);
        Check(h == o, "Compound rotation failed");

        vekVector keep(1, 2, 3);
        Assert(1010, !keep.RotateAbout(vekVector(), 1.0) && keep == vekVector(1, 2, 3),
               "Rotating about a zero axis should fail and change nothing");
        vekVector longer(0, 2, 0);
        // Neither length is 1, on purpose: using the axis without normalising it would distort the
        // result, and normalising the vector would lose its length of 2.
        longer.RotateAbout(vekVector(0, 0, 5), HALF_PI);
        Assert(1011, longer == vekVector(-2, 0, 0), "Rotation should keep the length and ignore the axis length");
    }

    void TestLength()
    {
        vekVector g;
        Check(!g.IsValid(), "A new vector should not be valid");
        Check(g.GetLength() == 0, "New vector is not zero length");
        g.Set(3.0, 4.0, 5.0);
        // The squares 9, 16 and 25 and their sum are exact in a double, so both sides take the
        // root of the same number and can be compared exactly.
        Check(g.GetLength() == std::sqrt(50.0), "Wrong length");
        vekVector tiny(5e-10, 0, 0);
        // Together with TestTinyVector this brackets the shortest length that can be normalised,
        // between 5e-10 and 2e-9. A refused vector keeps its components.
        Assert(1012, !tiny.Normalise() && tiny.GetI() == 5e-10, "A vector of length 5e-10 should not normalise");
        // Components whose squares overflow: the direction is kept, not lost to zeros.
        vekVector huge(3e200, -4e200, 0);
        // The squares reach 1.6e401, while a double ends near 1.8e308. A plain sum of squares
        // would become infinite and dividing by it would give zeros. The true length is 5e200,
        // which gives 3 / 5 and -4 / 5.
        const bool normalised = huge.Normalise();
        vekString message;
        message.Format("A vector (3e200, -4e200, 0) should normalise to (0.6, -0.8, 0), not (%.17g, %.17g, %.17g)",
                       huge.GetI(), huge.GetJ(), huge.GetK());
        Assert(1013, normalised && Near(huge.GetI(), 0.6) && Near(huge.GetJ(), -0.8) && huge.GetK() == 0.0,
               message.GetString());
    }

    void TestTilt()
    {
        vekVector f(0, 0, 1);
        const vekVector e(0, 1, 0);
        f.Set(0, 0, 1);
        f.Tilt(e, 0.5235987755982988, 0);
        Check(Near(f.GetI(), -0.5), "Wrong I Tilt");
        Check(Near(f.GetJ(), 0), "Wrong J Tilt");
        Check(Near(f.GetK(), std::cos(0.5235987755982988)), "Wrong K Tilt");

        vekVector v(0, 0, 1);
        v.Tilt(e, 0.3, 0.2);
        double a = 0, b = 0;
        // The angles come back measured from the reversed in-plane direction.
        Assert(1013, vekVector(0, 0, 1).GetTilt(e, v, a, b) && Near(a, PI - 0.3) && Near(b, 0.2 - PI),
               "GetTilt should give pi - a and b - pi for a tilt by a and b");
        vekVector parallel(0, 2, 0);
        Assert(1014, !parallel.Tilt(e, 0.3, 0.2) && parallel == vekVector(0, 2, 0) &&
                         !vekVector(0, 0, 1).GetTilt(vekVector(), v, a, b),
               "Tilt against a parallel or zero reference should fail");

        double angle = 0.7;
        const vekVector start(1, 0, 0);
        vekVector target(1, 0, 0);
        target.RotateAbout(vekVector(0, 0, 1), 0.7);
        // The angle is both input and output. The target lies at +0.7 about Z, and the convention
        // is to rotate by -angle, so 0.7 would turn the wrong way and has to become -0.7.
        Assert(1015, start.FixRotationSign(target, vekVector(0, 0, 1), angle) && Near(angle, -0.7),
               "FixRotationSign should flip the angle so that rotating by -angle reaches the target");
    }

    // Starts v afresh from d on each call, so one setter's result doesn't carry over into the next
    // case. Both branches give v the value of d; first only chooses whether that goes through a
    // temporary copy. Component 0 is I, 1 is J and the rest mean K. Each call uses two numbers of
    // the running count.
    void CheckKeepUnit(vekVector& v, int component, double value, bool first, const vekVector& d)
    {
        if (first)
            v = vekVector(d);
        else
            v = d;
        if (component == 0)
            v.SetVectorI(value, true);
        else if (component == 1)
            v.SetVectorJ(value, true);
        else
            v.SetVectorK(value, true);
        Check(v.IsValid(), "Should be valid!");
        Check(v.IsNormalised(), "Should be normalised!");
    }

    void TestKeepUnitSetters()
    {
        // No component is zero and the signs are mixed, so a setter that flips or drops one of the
        // other components is caught by the sense checks.
        vekVector d(-0.6961588536991, -0.096797979657471, 0.71133185051043);
        Check(d.Normalise(), "Should be able to normalise this vector!");

        vekVector v;
        CheckKeepUnit(v, 0, -0.7, true, d);
        Check(Near(v.GetI(), -0.7), "SetVectorI I value has not been correctly set!");
        // The margin of 1e-9 makes this a test of sign that a zero blurred by rounding can't pass.
        Check(v.GetI() < -1e-9, "SetVectorI Sense of vector's I has been corrupted!");
        Check(v.GetJ() < -1e-9, "SetVectorI Sense of vector's J has been corrupted!");
        Check(v.GetK() > 1e-9, "SetVectorI Sense of vector's K has been corrupted!");
        // A component of a unit vector can't exceed 1, so -2 and 2 are cut to -1 and 1, which is
        // value / 2. Nothing is then left for J and K.
        for (double value : {-2.0, 2.0})
        {
            CheckKeepUnit(v, 0, value, false, d);
            Check(Near(v.GetI(), value / 2), "SetVectorI I value has not been correctly set!");
            Check(Near(v.GetJ(), 0), "SetVectorI Sense of vector's J has been corrupted!");
            Check(Near(v.GetK(), 0), "SetVectorI Sense of vector's K has been corrupted!");
        }

        CheckKeepUnit(v, 1, -0.1, true, d);
        Check(v.GetI() < -1e-9, "SetVectorJ Sense of vector's I has been corrupted!");
        Check(Near(v.GetJ(), -0.1), "SetVectorJ. J value has not been correctly set!");
        Check(v.GetJ() < -1e-9, "SetVectorJ Sense of vector's J has been corrupted!");
        Check(v.GetK() > 1e-9, "SetVectorJ Sense of vector's K has been corrupted!");
        CheckKeepUnit(v, 1, -2.0, false, d);
        Check(Near(v.GetI(), 0), "SetVectorJ I value (-2.0) has not been correctly set!");
        Check(Near(v.GetJ(), -1), "SetVectorJ Sense of vector's J has been corrupted!");
        Check(Near(v.GetK(), 0), "SetVectorJ Sense of vector's K has been corrupted!");
        CheckKeepUnit(v, 1, 2.0, false, d);
        Check(Near(v.GetI(), 0), "SetVectorJ I value (2.0) has not been correctly set!");
        Check(Near(v.GetJ(), 1), "SetVectorJ Sense of vector's J has been corrupted!");
        Check(Near(v.GetK(), 0), "SetVectorJ Sense of vector's K has been corrupted!");

        CheckKeepUnit(v, 2, 0.7, true, d);
        Check(v.GetI() < -1e-9, "SetVectorK Sense of vector's I has been corrupted!");
        Check(v.GetJ() < -1e-9, "SetVectorK Sense of vector's J has been corrupted!");
        Check(v.GetK() > 1e-9, "SetVectorK Sense of vector's K has been corrupted!");
        Check(Near(v.GetK(), 0.7), "SetVectorK K value has not been correctly set!");
        for (double value : {-2.0, 2.0})
        {
            CheckKeepUnit(v, 2, value, false, d);
            Check(Near(v.GetI(), 0), "SetVectorK Sense of vector's I has been corrupted!");
            Check(Near(v.GetJ(), 0), "SetVectorK Sense of vector's J has been corrupted!");
            Check(Near(v.GetK(), value / 2), "SetVectorK Sense of vector's K has been corrupted!");
        }

        // When J and K are both zero there is nothing to rescale, and the result is the positive
        // axis whatever the sign of the value. With other components present the sign counts: -2
        // applied to d above gives -1.
        vekVector axis(0, 0, 0);
        axis.SetVectorI(-2, true);
        vekVector minusX(-1, 0, 0);
        minusX.SetVectorI(-0.5, true);
        Assert(1020, axis == vekVector(1, 0, 0) && minusX == vekVector(1, 0, 0),
               "With no other component left SetVectorI should give (1, 0, 0)");
        vekVector plain(0.1, 0.2, 0.3);
        plain.SetVectorJ(5, false);
        Assert(1021, plain.GetI() == 0.1 && plain.GetJ() == 5 && plain.GetK() == 0.3,
               "Without keepUnit only the component should change");
    }

    // Compares v2 with the fixed direction Z, using the test that orthogonal selects; the
    // tolerance is in degrees. The number comes from the caller and doesn't touch m_check.
    void CheckClose(int number, bool orthogonal, double tolerance, bool expected, double i2, double j2, double k2)
    {
        vekVector v1(0, 0, 1);
        vekVector v2(i2, j2, k2);
        v1.Normalise();
        // Normalising takes out what rounding in the tabulated sines and cosines leaves of a
        // length error, so only the angle is judged.
        v2.Normalise();
        const bool result = orthogonal ? v1.VectorsAreCloseToOrthogonal(v2, tolerance) : v1.VectorsAreClose(v2, tolerance);
        vekString message;
        // The text is built only on a mismatch and shows the components as passed in, before
        // normalising.
        if (result != expected)
            message.Format(orthogonal ? "VectorsAreCloseToOrthogonal() failed V1 (%f, %f, %f), V2 (%f, %f, %f), Tol(%f)"
                                      : "VectorsAreClose() failed V1 (%f, %f, %f), V2 (%f, %f, %f), Tol(%f)",
                           0.0, 0.0, 1.0, i2, j2, k2, tolerance);
        Assert(number, result == expected, message);
    }

    // Tries eight directions spaced 45 degrees apart around Z, all tilted from it by the angle of
    // the set. The number is taken by reference, so the caller's count moves on by eight.
    void CheckNearPattern(int& number, double tolerance, bool expected, const AngleSet& set)
    {
        const double s = set.s, c = set.c, t = set.t;
        const double pattern[8][3] = {{0, s, c},  {0, -s, c},  {s, 0, c},  {-s, 0, c},
                                      {t, t, c},  {t, -t, c},  {-t, t, c}, {-t, -t, c}};
        for (const auto& v2 : pattern)
            CheckClose(number++, false, tolerance, expected, v2[0], v2[1], v2[2]);
    }

    void CheckOrthogonalPattern(int& number, double tolerance, bool expected, const AngleSet& set)
    {
        const double s = set.s, c = set.c;
        // The vectors lie below the XY plane by the angle of the set, so they stand at 90 degrees
        // plus that angle to Z, for example 90.001 with S0. The caller's count moves on by four.
        const double pattern[4][3] = {{0, c, -s}, {0, -c, -s}, {c, 0, -s}, {-c, 0, -s}};
        for (const auto& v2 : pattern)
            CheckClose(number++, true, tolerance, expected, v2[0], v2[1], v2[2]);
    }

    void TestVectorsAreClose()
    {
        int number = 1;
        for (double tolerance : {0.0, 1.0})
        {
            CheckClose(number++, false, tolerance, true, 0, 0, 1);
            CheckClose(number++, false, tolerance, false, 0, 0, -1);
            // The tolerance of 0 has only this one pattern, which takes numbers 3 to 10; the three
            // patterns around 1 degree follow after the loop as 13 to 36.
            if (tolerance == 0.0)
                CheckNearPattern(number, 0, false, S0);
        }
        CheckNearPattern(number, 1, true, S1);
        // S2 lies right on the tolerance and has to be accepted in all eight directions, so the
        // limit is inclusive and must hold in spite of rounding in the dot product.
        CheckNearPattern(number, 1, true, S2);
        CheckNearPattern(number, 1, false, S3);
    }

    void TestVectorsAreCloseToOrthogonal()
    {
        // Counts from 1 again: six axis checks and four pattern checks for tolerance 0, six axis
        // checks for tolerance 1, then the three patterns, ending at 28.
        int number = 1;
        for (double tolerance : {0.0, 1.0})
        {
            CheckClose(number++, true, tolerance, false, 0, 0, 1);
            CheckClose(number++, true, tolerance, false, 0, 0, -1);
            CheckClose(number++, true, tolerance, true, 0, 1, 0);
            CheckClose(number++, true, tolerance, true, 0, -1, 0);
            CheckClose(number++, true, tolerance, true, 1, 0, 0);
            CheckClose(number++, true, tolerance, true, -1, 0, 0);
            if (tolerance == 0.0)
                CheckOrthogonalPattern(number, 0, false, S0);
        }
        CheckOrthogonalPattern(number, 1, true, S1);
        CheckOrthogonalPattern(number, 1, true, S2);
        CheckOrthogonalPattern(number, 1, false, S3);
    }

    void TestParallel()
    {
        vekVector p1(1, 0, 0);
        vekVector p2(1, 0, 0);
        Check(p1.IsParallel(p2), "Should be parallel");
        Check(p2.IsParallel(p1), "Should be parallel");
        // Opposite directions count as parallel too, unlike in VectorsAreClose.
        p1.Reverse();
        Check(p1.IsParallel(p2), "Should be parallel");
        Check(p2.IsParallel(p1), "Should be parallel");
        // Without keeping unit length p2 becomes (1, 1, 0), which is 45 degrees off the X line.
        // Setting J of p1 to -1 below gives (-1, -1, 0), its exact opposite, so the two are
        // parallel again although neither has unit length.
        p2.SetVectorJ(1, false);
        Check(!p1.IsParallel(p2), "Should not parallel");
        Check(!p2.IsParallel(p1), "Should not parallel");
        p1.SetVectorJ(-1, false);
        Check(p1.IsParallel(p2), "Should be parallel");
        Check(p2.IsParallel(p1), "Should be parallel");
        Assert(1030, !p1.IsParallel(vekVector()) && !vekVector().IsParallel(p1), "A zero vector is parallel to nothing");
    }

    void TestTinyVector()
    {
        vekVector tiny(2e-9, 0, 0);
        Check(tiny.Normalise(), "Should be able to normalise tiny vector");
    }

    // Unit vectors whose dot product rounds beyond -1 are opposite: their angle is pi.
    void TestOppositeAngle()
    {
        const vekVector a(0.5773502691896258, 0.5773502691896258, 0.5773502691896258);
        const vekVector b(-a.GetI(), -a.GetJ(), -a.GetK());
        // Guards the checks that follow: they say something about the rounding case only if the
        // product really falls below -1. The arc cosine of such a value is not a number, so
        // AngleBetween has to limit the product first.
        Assert(1040, a.Dot(b) < -1.0, "The chosen unit vectors should have a dot product rounded below -1");
        Assert(1041, a.AngleBetween(b) == PI, "Opposite vectors with a dot product below -1 should be pi apart");
        Assert(1042, a.AngleBetween(a) == 0, "A vector with a dot product above 1 with itself should be 0 apart");
        Assert(1043, !a.VectorsAreClose(b, 1) && a.VectorsAreClose(a, 0),
               "Opposite vectors should not be close, a vector should be close to itself");
        Assert(1044, vekVector(0, 0, 1).AngleBetween(vekVector(0, 0, -1)) == PI, "Z and -Z should be pi apart");
    }

    // The keep-unit component setter ends for every input.
    void TestSetComponentKeepUnit()
    {
        struct Row
        {
            vekVector start;
            // 1, 2 and 4 select I, J and K. The row with 0 expects a result along I.
            int flags;
            double value;
            vekVector expected;
            const char* message;
        };
        // With J at -0.5 the other two share 1 - 0.25 = 0.75 of the squared length equally, so
        // each is sqrt(0.375), about 0.612.
        const double r = std::sqrt(0.75 / 2);
        const Row rows[] = {
            {vekVector(0, 0.6, 0.8), 1, 0.5, vekVector(0.5, 0.6 * std::sqrt(0.75), 0.8 * std::sqrt(0.75)),
             "I 0.5 should keep J and K in ratio"},
            {vekVector(1, 1, 1, true), 2, -0.5, vekVector(r, -0.5, r), "J -0.5 should rescale I and K"},
            {vekVector(0.3, 0.3, 0.9), 4, 0.999999, vekVector(0.001, 0.001, 0.999999), "K close to 1 should end"},
            {vekVector(1, 1, 1), 0, -1.0000000001, vekVector(1, 0, 0), "A value near -1 should give the axis +1"},
            {vekVector(0, 0.6, 0.8), 1, 1.5, vekVector(1, 0, 0), "A value above 1 should give the axis"},
            {vekVector(0, 0.6, 0.8), 1, -7, vekVector(-1, 0, 0), "A value below -1 should give the negative axis"},
            {vekVector(0, 0.3, 0), 2, 0.5, vekVector(0, 1, 0), "Nothing else to rescale should give the axis"},
            {vekVector(1, 0, 0), 2, 0.5, vekVector(std::sqrt(0.75), 0.5, 0), "J 0.5 should rescale I"},
            {vekVector(0, 0, 0), 4, 0, vekVector(0, 0, 0), "0 with nothing else left should stay zero"},
            {vekVector(0, 1, 0), 1, 0, vekVector(0, 1, 0), "0 should keep the others"},
        };
        int check = 1050;
        for (const Row& row : rows)
        {
            vekVector v(row.start);
            // The time limit of 0.1 seconds catches a calculation that closes in on its result too
            // slowly. A steady clock is used because it doesn't jump when the system time is
            // changed.
            const auto start = std::chrono::steady_clock::now();
            v.SetComponentKeepUnit(row.flags, row.value);
            const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            bool close = true;
            for (int n = 0; n < 3; ++n)
                close = close && std::fabs(v[n] - row.expected[n]) <= 2e-5;
            Assert(check++, close && took < 0.1, row.message);
        }
        // The rows above allow an error of 2e-5 in each component, so unit length is checked
        // separately for the value close to 1.
        vekVector nearOne(0.3, 0.3, 0.9);
        nearOne.SetComponentKeepUnit(4, 0.999999);
        Assert(check++, nearOne.IsNormalised(), "A value close to 1 should still leave a unit vector");
    }

    void TestOtherOperations()
    {
        vekVector v(1, 2, 3);
        v.Add(vekVector(1, 0, 1), false);
        Assert(1070, v == vekVector(2, 2, 4), "Add without normalising");
        // Continues from the (2, 2, 4) left by the first Add: the sum is (0, 0, 4), which
        // normalises to (0, 0, 1).
        v.Add(vekVector(-2, -2, 0), true);
        Assert(1071, v == vekVector(0, 0, 1), "Add with normalising");
        vekVector mid;
        Assert(1072, mid.Interpolate(vekVector(1, 0, 0), vekVector(0, 1, 0), 0.5) && mid == vekVector(1, 1, 0, true),
               "Interpolate half way between X and Y");
        // Half way between opposite vectors lies the zero vector, which has no direction to
        // normalise.
        Assert(1073, !mid.Interpolate(vekVector(1, 0, 0), vekVector(-1, 0, 0), 0.5), "Interpolating opposites fails");
        vekVector cross;
        Assert(1074, !vekVector(1, 0, 0).CrossProduct(vekVector(2, 0, 0), cross) && !cross.IsValid(),
               "The cross product of parallel vectors should fail");
        Assert(1075, vekVector(1, 1, 0).HasSameSense(vekVector(1, 0, 0)) &&
                         !vekVector(1, 0, 0).HasSameSense(vekVector(0, 1, 0)),
               "Same sense needs a dot product above 1e-8");
        AssertText(1076, vekVector(0, 0, 1).ToString(), "0.000000 0.000000 1.000000", "ToString of (0, 0, 1)");
        vekVector read(9, 9, 9);
        // The operands run from left to right and share one vector, so each comparison sees the
        // result of the read before it. The last one shows that a refused text leaves (4, 5, 6) in
        // place, without taking over the 7 and 8.
        Assert(1077, read.FromString("1 2 3") && read == vekVector(1, 2, 3) && read.FromString("4, 5, 6") &&
                         read == vekVector(4, 5, 6) && !read.FromString("7, 8") && read == vekVector(4, 5, 6),
               "FromString should read three numbers in either form and refuse two");
        // The vector runs from the first point to the second: the difference is (0, 0, 4), and
        // swapped points would give -Z.
        const vekVector fromPoints(vekCoordinate(1, 1, 1), vekCoordinate(1, 1, 5), true);
        Assert(1078, fromPoints == vekVector(0, 0, 1), "A vector between two points, normalised");
    }
};

VEK_REGISTER_UTEST(vekVectorUTest);
