// Matrices: rotations to and from a plane normal, the order of products, rotation angles
// and their rebuilding, Euler angles in every order, validity and inversion, rotation
// about a vector, and unknown axis orders.

#include "vekCoordinate.h"
#include "vekEulerAngles.h"
#include "vekGeometryUTestTools.h"
#include "vekMatrix.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"
#include "vekString.h"
#include "vekUTest.h"
#include "vekUTestDataLoader.h"
#include "vekUTestDataNode.h"
#include "vekUTestDataSaver.h"
#include "vekVector.h"

#include <cmath>
#include <memory>

using namespace vekGeometryUTestTools;

namespace {

// Exercises vekMatrix and vekEulerAngles by reaching the same rotation along two routes and
// comparing the results. Some checks compare transformed points through Transformed, others
// compare whole matrices through SameMatrix, which relies on Within. Matrices are often reused
// between checks without a reset, which also tests that the setters replace the old rotation. Two
// conventions meet here: the SetRotationX, Y and Z family turns the frame, while SetRotationAbout
// turns the point. Degrees and radians are mixed as well, so the unit has to be checked for each
// call.
bool Within(double value, double expected, double tolerance)
{
    return std::fabs(value - expected) <= tolerance;
}

// Works on a copy because TransformPoint changes its argument, so callers can nest calls and reuse
// the same point.
vekCoordinate Transformed(const vekMatrix& m, const vekCoordinate& p)
{
    vekCoordinate q(p);
    m.TransformPoint(q);
    return q;
}

// Every element within 1e-9.
bool SameMatrix(const vekMatrix& a, const vekMatrix& b)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (!Within(a.Get(r, c), b.Get(r, c), 1e-9))
                return false;
    return true;
}

} // namespace

// Check numbers are not unique: 23 to 30, for example, occur both in TestRotations and in
// TestEulerRoundTrip, and some tables repeat a number. The message is needed to find the failing
// check.
class vekMatrixUTest : public vekUTest
{
public:
    bool Run() override
    {
        Assert(1, true, "This test passes");
        TestRotations();
        TestRotationAboutVector();
        TestEulerRoundTrip();
        TestComposeAndXYZAngles();
        TestEulerOrders();
        TestInversionAndAccess();
        TestUnknownOrders();
        TestToString();
        TestPersistence();
        return HasPassed();
    }

private:
    void TestRotations()
    {
        struct Normal
        {
            vekVector w;
            const char* to;
            const char* from;
        };
        const Normal normals[] = {
            {vekVector(0, 0, 1), "RotationToPlane(0,0,1) failed", "RotationFromPlane(0,0,1) failed"},
            {vekVector(0, 0, -1), "RotationToPlane(0,0,-1) failed", "RotationFromPlane(0,0,-1) failed"},
            {vekVector(1, 0, 0), "RotationToPlane(1,0,0) failed", "RotationFromPlane(1,0,0) failed"},
            {vekVector(-1, 0, 0), "RotationToPlane(-1,0,0) failed", "RotationFromPlane(-1,0,0) failed"},
            {vekVector(0, 1, 0), "RotationToPlane(0,1,0) failed", "RotationFromPlane(0,1,0) failed"},
            {vekVector(0, -1, 0), "RotationToPlane(0,-1,0) failed", "RotationFromPlane(0,-1,0) failed"},
        };
        // Two checks per normal give the numbers 1 to 12.
        int check = 1;
        vekMatrix m1;
        vekMatrix m2;
        for (const Normal& normal : normals)
        {
            // m1 must turn the normal onto Z, and m2 must then turn that Z back onto the normal,
            // so v carries the first result into the second check. Neither matrix is cleared
            // between rows, so each call has to replace the previous rotation completely.
            m1.RotationToPlane(normal.w);
            vekVector v(normal.w);
            m1.TransformVector(v);
            Assert(check++, v == vekVector(0, 0, 1), normal.to);
            m2.RotationFromPlane(normal.w);
            m2.TransformVector(v);
            Assert(check++, v == normal.w, normal.from);
        }

        const vekCoordinate p0(10, 10, 0);
        vekMatrix t;
        t.SetUnit();
        t.SetTranslation(-7, -3, 0);
        m1.SetRotationZ(90);
        vekMatrix m(t);
        // PreMultiply puts its argument on the left, m = m1 * t, so a point meets the translation
        // first. (10, 10, 0) moves to (3, 7, 0) and then turns to (7, -3, 0).
        m.PreMultiply(m1);
        Assert(13, Transformed(m1, Transformed(t, p0)) == Transformed(m, p0),
               "Transformation pipeline (Rotation then translation) failed");
        m = m1;
        // In the other order the rotation comes first: (10, 10, 0) turns to (10, -10, 0) and then
        // moves to (3, -13, 0), a different point from the one above.
        m.PreMultiply(t);
        Assert(14, Transformed(t, Transformed(m1, p0)) == Transformed(m, p0),
               "Transformation pipeline (translation then rotation) failed");

        struct Rebuild
        {
            char axis;
            double degrees;
            const char* message;
        };
        // The unit row stands first, which also removes the translation left in m by the products
        // above. The rows with Y at 90 and -90 are the ones where the X and Z angles cannot be
        // told apart.
        const Rebuild rebuilds[] = {
            {'U', 0, "Rotation matrix Angles. (unit matrix) failed"},
            {'X', 90, "Rotation matrix Angles. (X 90) failed"},
            {'X', -90, "Rotation matrix Angles. (X -90) failed"},
            {'Y', 90, "Rotation matrix Angles. (Y 90) failed"},
            {'Y', -90, "Rotation matrix Angles. (Y -90) failed"},
            {'Z', 90, "Rotation matrix Angles. (Z 90) failed"},
            {'Z', -90, "Rotation matrix Angles. (Z -90) failed"},
            {'Y', -100, "Rotation matrix Angles. (Y -100 after X 30 and Z -20) failed"},
        };
        check = 15;
        for (const Rebuild& row : rebuilds)
        {
            if (row.axis == 'U')
                m.SetUnit();
            else if (row.axis == 'X')
                m.SetRotationX(row.degrees);
            else if (row.axis == 'Y')
            {
                // The X and Z turns leave a rotation behind on purpose. SetRotationY must discard
                // it, because the angles expected below are those of a turn of -100 degrees about
                // Y alone.
                if (row.degrees == -100)
                {
                    m.SetRotationX(30);
                    m.SetRotationZ(-20);
                }
                m.SetRotationY(row.degrees);
            }
            else
                m.SetRotationZ(row.degrees);
            // Impossible starting angles, so that one left unwritten makes the rebuilt matrix
            // differ.
            double a = 1e9, b = 1e9, c = 1e9;
            m.GetXYZAngles(a, b, c);
            vekMatrix r;
            r.Compose(a, b, c, "XYZ");
            Assert(check++, Transformed(m, p0) == Transformed(r, p0), row.message);
            // The middle angle is kept between -90 and 90 degrees, so -100 cannot come back as it
            // went in. Half turns about X and Z together with -80 about Y describe the same
            // rotation. The absolute values are compared because pi and -pi are the same turn.
            if (row.degrees == -100)
                Assert(1001, Within(std::fabs(a), PI, 1e-9) && Within(b * DEGREES_PER_RADIAN, -80, 1e-9) &&
                                 Within(std::fabs(c), PI, 1e-9),
                       "Y -100 should give the angles pi, -80 degrees, pi");
        }

        m1.SetUnit();
        m1.SetRotationX(1.2);
        m1.SetRotationY(-2.5);
        m1.SetRotationZ(6);
        double a = -1, b = -1, c = -1;
        m1.GetXYZAngles(a, b, c);
        vekEulerAngles e;
        // The order has to be set before GetEulerAngles, since it decides which angles are
        // extracted. With XYZr they must match the three from GetXYZAngles, in radians.
        e.SetOrder("XYZr");
        m1.GetEulerAngles(e);
        Assert(23, Within(a, e.GetFirstAngle(), 1e-9), "Primary euler angle not the same!");
        Assert(24, Within(b, e.GetSecondAngle(), 1e-9), "Secondary euler angle not the same!");
        Assert(25, Within(c, e.GetThirdAngle(), 1e-9), "Tirtiary euler angle not the same!");
        m1.Zero();
        Assert(26, !m1.IsInvertible(), "Zero matrix should not be valid!");
        m1.SetUnit();
        Assert(27, m1.IsInvertible(), "Unit matrix should be valid!");

        m.SetUnit();
        m.SetFromAxes(vekVector(0, 1, 0), vekVector(0, 0, -1), vekVector(-1, 0, 0));
        vekCoordinate q(1, -2, -3);
        // The transposed transform weights the three axes with the coordinates and adds them: 1 *
        // (0, 1, 0) - 2 * (0, 0, -1) - 3 * (-1, 0, 0) = (3, 1, 2). The plain transform would take
        // the dot product with each axis instead.
        m.TransformPointTransposed(q);
        Assert(37, q == vekCoordinate(3, 1, 2), "Rotation matrix (A90 B90) failed");
        Assert(38, q != vekCoordinate(3, -2, 1), "Rotation matrix (A90 B90) failed, rotated only in Y");

        // Rounded to ten digits, so the axes are not exactly of unit length. That is why the B
        // angle is allowed 0.0001 degrees, while A and C are held to 1e-9.
        const double h = 0.7071067811;
        m.SetUnit();
        m.SetFromAxes(vekVector(0, 1, 0), vekVector(-h, 0, -h), vekVector(-h, 0, h));
        a = b = c = -1;
        m.GetXYZAngles(a, b, c);
        Assert(39, Within(a * DEGREES_PER_RADIAN, 0, 1e-9), "Rotation matrix to angles (A45 B90) failed on A/X angle");
        Assert(40, std::fabs(b * DEGREES_PER_RADIAN + 45) < 0.0001, "Rotation matrix to angles (A45 B90) failed on B/Y angle");
        Assert(41, Within(c * DEGREES_PER_RADIAN, 90, 1e-9), "Rotation matrix to angles (A45 B90) failed on C/Z angle");

        struct Gimbal
        {
            vekVector x, y, z;
            double b, c;
            const char* messages[3];
        };
        // With B at -90 or 90 degrees the X and Z turns act about the same line, and just their
        // combination is defined. The convention tested here sets A to 0 and puts the whole turn
        // into C.
        const Gimbal locks[] = {
            {vekVector(0, 1, 0), vekVector(0, 0, -1), vekVector(-1, 0, 0), -90, 90,
             {"Rotation matrix to angles (A90 B90) failed on A/X angle (expecting 0)",
              "Rotation matrix to angles (A90 B90) failed on B/Y angle (expecting -90)",
              "Rotation matrix to angles (A90 B90) failed on C/Z angle (expecting +90)"}},
            {vekVector(0, -1, 0), vekVector(0, 0, -1), vekVector(1, 0, 0), 90, -90,
             {"Rotation matrix to angles (A90 B-90) failed on A/X angle (expecting 0)",
              "Rotation matrix to angles (A90 B-90) failed on B/Y angle (expecting +90",
              "Rotation matrix to angles (A90 B-90) failed on C/Z angle (expecting -90)"}},
        };
        for (const Gimbal& lock : locks)
        {
            m.SetUnit();
            m.SetFromAxes(lock.x, lock.y, lock.z);
            // Starting at -1 proves that the expected 0 for A is really written.
            a = b = c = -1;
            m.GetXYZAngles(a, b, c);
            Assert(42, Within(a * DEGREES_PER_RADIAN, 0, 1e-9), lock.messages[0]);
            Assert(43, Within(b * DEGREES_PER_RADIAN, lock.b, 1e-9), lock.messages[1]);
            Assert(44, std::fabs(c * DEGREES_PER_RADIAN - lock.c) < 0.0001, lock.messages[2]);
        }
    }

    void TestRotationAboutVector()
    {
        const double r = 0.7071067811865476;
        const double s = 1.4142135623730951;
        struct Row
        {
            int check;
            vekVector v;
            double angle;
            vekCoordinate p;
            vekCoordinate expected;
        };
        // Angles are in degrees and turn the point counter-clockwise when seen against the axis:
        // 90 about Z takes X to Y. In the first row numbered 36, the part of (1, 0, 0) along the
        // diagonal, (0.5, 0.5, 0), stays, and the rest turns into (0, 0, -r). The last row negates
        // both axis and angle, which is the same rotation, so negating the point just negates the
        // result.
        const Row rows[] = {
            {31, vekVector(0, 0, 1), 0, vekCoordinate(1, 0, 0), vekCoordinate(1, 0, 0)},
            {32, vekVector(0, 0, 1), 90, vekCoordinate(0, 0, 10), vekCoordinate(0, 0, 10)},
            {33, vekVector(0, 0, 1), 90, vekCoordinate(10, 0, 10), vekCoordinate(0, 10, 10)},
            {34, vekVector(0, 0, 1), 45, vekCoordinate(2, 0, 0), vekCoordinate(s, s, 0)},
            {35, vekVector(r, r, 0), 180, vekCoordinate(1, 0, 0), vekCoordinate(0, 1, 0)},
            {36, vekVector(r, r, 0), 90, vekCoordinate(1, 0, 0), vekCoordinate(0.5, 0.5, -r)},
            {36, vekVector(-r, -r, 0), -90, vekCoordinate(-1, 0, 0), vekCoordinate(-0.5, -0.5, r)},
        };
        vekMatrix m;
        for (const Row& row : rows)
        {
            vekVector v;
            v.Set(row.v.GetI(), row.v.GetJ(), row.v.GetK());
            m.SetRotationAbout(v, row.angle);
            Assert(row.check, Transformed(m, row.p) == row.expected, "Rotation about vector test failed");
        }

        // The same 90 degrees about Z gives opposite results in the next two checks, because
        // SetRotationZ turns the frame and SetRotationAbout turns the point. Replacing one by the
        // other needs the sign of the angle changed.
        m.SetRotationZ(90);
        Assert(1002, Transformed(m, vekCoordinate(10, 10, 0)) == vekCoordinate(10, -10, 0),
               "SetRotationZ(90) should turn (10, 10, 0) into (10, -10, 0)");
        m.SetRotationAbout(vekVector(0, 0, 1), 90);
        Assert(1003, Transformed(m, vekCoordinate(10, 10, 0)) == vekCoordinate(-10, 10, 0),
               "SetRotationAbout(Z, 90) should turn (10, 10, 0) into (-10, 10, 0)");
    }

    void TestEulerRoundTrip()
    {
        // The angles are 90, 10 and 270 degrees in radians. The middle one is not 0, so the first
        // and third turns act about different lines and can be read back separately.
        vekEulerAngles e1(1.5707963267948966, 0.17453292519943295, 4.71238898038469, "ZXZr");
        vekMatrix m;
        Assert(1004, m.SetFromEulerAngles(e1), "SetFromEulerAngles should accept ZXZr");
        vekEulerAngles e2;
        e2.SetOrder("ZXZr");
        m.GetEulerAngles(e2);
        // An extracted angle may differ by a whole turn, such as -90 for 270 degrees, so the
        // angles are normalised before they are compared.
        e2.NormaliseAngles();
        double a = 0, b = 0, c = 0;
        e2.GetAngles(a, b, c);
        Assert(23, Within(a * DEGREES_PER_RADIAN, 90, 1e-9), "Wrong Angle returned from matrix");
        Assert(24, Within(b * DEGREES_PER_RADIAN, 10, 1e-9), "Wrong Angle returned from matrix");
        Assert(25, Within(c * DEGREES_PER_RADIAN, 270, 1e-9), "Wrong Angle returned from matrix");
        const vekVector r0(m.Get(0, 0), m.Get(0, 1), m.Get(0, 2));
        const vekVector r1(m.Get(1, 0), m.Get(1, 1), m.Get(1, 2));
        const vekVector r2(m.Get(2, 0), m.Get(2, 1), m.Get(2, 2));
        Assert(26, r2.IsPerpendicular(r1), "Y Z axis distortion");
        Assert(27, r0.IsPerpendicular(r1), "Y X axis distortion");
        Assert(28, r2.IsPerpendicular(r0), "X Z axis distortion");
        // Kept because the next call writes the inverse over its own input.
        const vekMatrix before(m);
        Assert(29, m.InvertRotation(m), "Matrix would not invert");
        Assert(1005, m.IsInverseOf(before), "The rotation inverted into itself should be the inverse");
        // The order ZXZr stays in place and just the angles are cleared. The matrix still holds
        // the inverted rotation, so the unit matrix has to come from the new angles.
        e1.SetAngles(0, 0, 0);
        m.SetFromEulerAngles(e1);
        Assert(30, m.IsUnit(), "Unit matrix expected");
    }

    void TestComposeAndXYZAngles()
    {
        vekMatrix m;
        m.SetFromAxes(vekVector(0, 1, 0), vekVector(0, 0, -1), vekVector(-1, 0, 0));
        double a = 1, b = 1, c = 1;
        m.GetXYZAngles(a, b, c);
        // Compared without a tolerance: the axes consist of exact 0 and 1 values, so the angles
        // must come out as exact constants, without rounding from trigonometric functions.
        Assert(1010, a == 0 && b == -HALF_PI && c == HALF_PI, "The exact-zero branches should give (0, -pi/2, pi/2)");

        // Compose turns the frame about its own axes, so it equals the product of the
        // elementary rotations, and keeps a translation turned.
        vekMatrix composed;
        // The translation is set before Compose, which must keep it but turn it. The mixed case in
        // "xYz" shows that small letters are accepted.
        composed.MakeTranslation(1, 2, 3);
        composed.Compose(0.3, -0.4, 0.5, "xYz");
        vekMatrix expected;
        expected.SetRotationXRad(0.3);
        vekMatrix step;
        step.SetRotationYRad(-0.4);
        expected.PreMultiply(step);
        step.SetRotationZRad(0.5);
        expected.PreMultiply(step);
        vekCoordinate t(1, 2, 3);
        // The point is turned while expected still holds a pure rotation. Setting the translation
        // first would add it to the point as well.
        expected.TransformPoint(t);
        expected.SetTranslation(t);
        Assert(1011, SameMatrix(composed, expected), "Compose should be S3 S2 S1 with the translation turned");
        composed.GetXYZAngles(a, b, c);
        // The angles can be compared directly because the middle one, -0.4, lies within a quarter
        // turn of 0, where the extraction returns the angles that were put in.
        Assert(1012, Within(a, 0.3, 1e-12) && Within(b, -0.4, 1e-12) && Within(c, 0.5, 1e-12),
               "GetXYZAngles should give back the composed angles");

        vekMatrix fixedAxes;
        fixedAxes.SetUnit();
        fixedAxes.ComposeFixedAxes(0.3, -0.4, 0.5, "XYZ");
        vekMatrix reversed;
        reversed.SetUnit();
        reversed.Compose(0.3, -0.4, 0.5, "ZYX");
        // Just the letters are reversed and the angles keep their places, so 0.3 turns about Z
        // although it stands beside X in the fixed-axes call. The static Euler orders below
        // differ: there the angles are swapped along with the letters.
        Assert(1013, SameMatrix(fixedAxes, reversed), "ComposeFixedAxes should compose the reversed order");

        vekMatrix zxz;
        // The first argument is the middle turn about X, the second the left Z turn and the third
        // the right one, which reaches a point first. SetZXZ takes radians and SetRotationAbout
        // degrees, hence the conversions below.
        zxz.SetZXZ(0.3, 0.4, 0.5);
        vekMatrix active;
        active.SetRotationAbout(vekVector(0, 0, 1), 0.4 * DEGREES_PER_RADIAN);
        step.SetRotationAbout(vekVector(1, 0, 0), 0.3 * DEGREES_PER_RADIAN);
        vekMatrix last;
        last.SetRotationAbout(vekVector(0, 0, 1), 0.5 * DEGREES_PER_RADIAN);
        step.PreMultiply(active);
        last.PreMultiply(step);
        Assert(1014, SameMatrix(zxz, last), "SetZXZ should be Rz(b) Rx(a) Rz(c)");
    }

    // For each of the twelve orders, rotating frames equal Compose in that order and static
    // frames Compose of the reversed order with the angles swapped, and the angles read
    // back rebuild the same rotation.
    void TestEulerOrders()
    {
        // Six orders use three different axes and six repeat the first axis at the end. Four
        // checks for each give the numbers 1100 to 1147.
        const char* orders[] = {"XYZ", "XZY", "YXZ", "YZX", "ZXY", "ZYX", "XYX", "XZX", "YXY", "YZY", "ZXZ", "ZYZ"};
        int check = 1100;
        for (const char* order : orders)
        {
            vekString reversed;
            for (int n = 2; n >= 0; --n)
                reversed.AppendChar(order[n]);
            // A middle angle of 0.7 stays clear of 0 and of a quarter turn, the values where one
            // or the other kind of order loses a separate first and third angle.
            const double first = 0.4, second = 0.7, third = -1.1;

            vekEulerAngles rotating(first, second, third, vekString(order) + "r");
            vekMatrix fromEuler;
            fromEuler.SetFromEulerAngles(rotating);
            vekMatrix composed;
            composed.SetUnit();
            composed.Compose(first, second, third, order);
            Assert(check++, SameMatrix(fromEuler, composed), vekString("Rotating Euler order ") + order);

            vekEulerAngles fixedAxes(first, second, third, vekString(order) + "s");
            fromEuler.SetFromEulerAngles(fixedAxes);
            // Turning about fixed axes equals turning about moving axes in the opposite sequence,
            // so letters and angles are both reversed. The matrix is not cleared first, because
            // Compose replaces the old rotation.
            composed.Compose(third, second, first, reversed);
            Assert(check++, SameMatrix(fromEuler, composed), vekString("Static Euler order ") + order);

            vekEulerAngles back;
            back.SetOrder(vekString(order) + "r");
            composed.Compose(first, second, third, order);
            composed.GetEulerAngles(back);
            vekMatrix rebuilt;
            rebuilt.SetFromEulerAngles(back);
            // The rebuilt rotation is compared, not the angles, since different angle triples can
            // describe the same rotation.
            Assert(check++, SameMatrix(rebuilt, composed), vekString("Euler angles read back in ") + order);

            vekEulerAngles zero(0, 0, 0, order);
            // Zeroed first, so the unit matrix can come from nowhere but SetFromEulerAngles.
            rebuilt.Zero();
            rebuilt.SetFromEulerAngles(zero);
            Assert(check++, rebuilt.IsUnit(), vekString("Zero Euler angles should give the unit matrix in ") + order);
        }

        struct Code
        {
            const char* text;
            int code;
        };
        // The code is 8 times the index of the first axis plus the three flags. XYZr gives 21, one
        // more than ZYXs with 20, because a rotating order is held as the reversed static one with
        // the frame flag added. ZXZ reads the same both ways, so 18 becomes 19. Without a fourth
        // letter the order is static, and case does not matter.
        const Code codes[] = {{"XYZ", 0},  {"XYZs", 0},  {"XZYs", 4},  {"ZYXs", 20},
                              {"ZXZs", 18}, {"ZXZr", 19}, {"XYZr", 21}, {"zyzR", 23}};
        for (const Code& code : codes)
        {
            vekEulerAngles e;
            e.SetOrder(code.text);
            int i = 0, j = 0, k = 0, parity = 0, repetition = 0, frame = 0;
            e.GetOrderParts(i, j, k, parity, repetition, frame);
            Assert(check++, 8 * i + parity + repetition + frame == code.code,
                   vekString("Wrong order code for ") + code.text);
        }

        vekEulerAngles normalised(-1.0, 7.0, -2.0, "XYZ");
        normalised.NormaliseAngles();
        // Each angle is moved by one whole turn: -1 becomes about 5.283, 7 about 0.717 and -2
        // about 4.283.
        Assert(check++, Within(normalised.GetFirstAngle(), 6.283185307179586 - 1.0, 1e-12) &&
                            Within(normalised.GetSecondAngle(), 7.0 - 6.283185307179586, 1e-12) &&
                            Within(normalised.GetThirdAngle(), 6.283185307179586 - 2.0, 1e-12),
               "NormaliseAngles should raise negative first and third angles and reduce whole turns");
    }

    void TestInversionAndAccess()
    {
        vekMatrix m;
        Assert(1200, !m.IsInvertible(), "A new matrix should not be invertible");
        vekMatrix untouched;
        untouched.MakeTranslation(1, 2, 3);
        const vekMatrix kept(untouched);
        // m is still the new, non-invertible matrix, so the call must return false before it
        // writes any element of the output.
        Assert(1201, !m.InvertRotation(untouched) && untouched == kept, "A failed inversion should leave the output");
        m.SetUnit();
        Assert(1202, m.IsInvertible() && m.IsUnit(), "The unit matrix is invertible and unit");

        m.SetRotationX(30);
        m.SetTranslation(4, 5, 6);
        vekMatrix inverse;
        Assert(1203, m.InvertRotation(inverse), "A rotation should invert");
        double x = 0, y = 0, z = 0;
        inverse.GetTranslation(x, y, z);
        // The translation comes out as (4, 5, 6), neither negated nor turned back. The output
        // undoes the rotation alone, so code that needs the inverse of the whole transform has to
        // handle the translation itself.
        Assert(1204, x == 4 && y == 5 && z == 6, "The translation column should be copied, not inverted");
        vekVector v(0.2, 0.3, 0.4);
        m.TransformVector(v);
        m.TransformVectorTransposed(v);
        Assert(1205, v == vekVector(0.2, 0.3, 0.4), "R^T R of a vector should give it back");
        Assert(1206, Within(m.Determinant(), 1, 1e-12), "A rotation has determinant 1");

        double values[16];
        for (int n = 0; n < 16; ++n)
            values[n] = n;
        m.SetFromArray16(values);
        // Each element holds its own position in the array, so (2, 1) must be 4 * 2 + 1 = 9 and
        // (3, 0) must be 12.
        Assert(1207, m.Get(2, 1) == 9 && m.Get(3, 0) == 12, "Elements should be stored row by row");
        m.Transpose();
        Assert(1208, m.Get(1, 2) == 9 && m.Get(0, 3) == 12, "Transpose should swap rows and columns");
        vekMatrix other(m);
        Assert(1209, other == m && !(other != m), "A copy should be exactly equal");
        // Element (3, 3) is 15, where neighbouring doubles lie about 1.8e-15 apart. Adding 1e-15
        // is more than half of that and rounds to the next value; a step below about 0.9e-15 would
        // be lost and the matrices would stay equal.
        other.Set(3, 3, other.Get(3, 3) + 1e-15);
        Assert(1210, other != m, "Equality should have no tolerance");

        vekCoordinate p(1, 2, 3);
        // The fourth element is W = 2 and it multiplies the translation: x = 1 + 10 * 2 = 21. W is
        // then set to 1 without dividing by it, otherwise y and z would not stay at 2 and 3.
        const double weighted[4] = {1, 2, 3, 2};
        p.SetFromArray4(weighted);
        vekMatrix shift;
        shift.MakeTranslation(10, 0, 0);
        shift.TransformPoint(p);
        Assert(1211, p == vekCoordinate(21, 2, 3) && p.GetW() == 1, "TransformPoint should use W and set it to 1");

        vekMatrix frames;
        frames.SetRotationBetweenFrames(vekVector(1, 0, 0), vekVector(0, 1, 0), vekVector(0, 1, 0),
                                        vekVector(-1, 0, 0));
        // Rows (e.w, b.w, a.w), (e.d, b.d, a.d), (e.c, b.c, a.c) with e = unit(a x b), w = unit(c x d).
        vekMatrix expected;
        // Here e and w are both (0, 0, 1), which makes the first row (1, 0, 0). The second is (0,
        // 0, -1), because a.d = -1, and the third is (0, 1, 0), because b.c = 1.
        expected.SetUnit();
        expected.Set(1, 1, 0);
        expected.Set(1, 2, -1);
        expected.Set(2, 1, 1);
        expected.Set(2, 2, 0);
        Assert(1212, SameMatrix(frames, expected), "SetRotationBetweenFrames should hold the direction cosines");
        // (1, 0, 0) and (2, 0, 0) have no cross product, so no axis can be formed. The matrix
        // still holds the previous rotation, which the call must replace with the unit matrix.
        frames.SetRotationBetweenFrames(vekVector(1, 0, 0), vekVector(2, 0, 0), vekVector(0, 1, 0), vekVector(1, 0, 0));
        Assert(1213, frames.IsUnit(), "Parallel frame vectors should leave the unit matrix");
    }

    // Orders outside the known ones are reported and never index outside the 3 by 3 block.
    void TestUnknownOrders()
    {
        vekEulerAngles e(0.1, 0.2, 0.3, "ZXZr");
        // Covers unknown letters, orders that are too short or empty, a letter repeated next to
        // itself and a digit. Orders such as ZXZ, with the repeat at the ends, are valid.
        const char* bad[] = {"ABC", "XY", "", "XXY", "YZZ", "X1Z", "WXY"};
        int check = 1300;
        for (const char* text : bad)
        {
            Assert(check++, !e.SetOrder(text), vekString("SetOrder should refuse \"") + text + "\"");
            int i = 0, j = 0, k = 0, parity = 0, repetition = 0, frame = 0;
            e.GetOrderParts(i, j, k, parity, repetition, frame);
            // 19 is the code of ZXZr from the start of the test. It has to survive every refusal,
            // so the order must be checked in full before it is stored.
            Assert(check++, 8 * i + parity + repetition + frame == 19,
                   vekString("A refused order should keep the previous one: ") + text);
        }
        vekEulerAngles fromBadText(0.1, 0.2, 0.3, "QQQ");
        // A new record has no earlier order to keep, so it falls back to code 0, the static XYZ,
        // which counts as valid. HasValidOrder therefore does not reveal that the text was
        // refused.
        Assert(check++, fromBadText.HasValidOrder(), "A record built with a refused order should keep code 0");

        vekMatrix m;
        m.MakeTranslation(1, 2, 3);
        // Compose takes exactly three letters; the frame letter that SetOrder accepts is refused
        // here.
        Assert(check++, !m.Compose(0.1, 0.2, 0.3, "XYZr"), "Compose should refuse a fourth letter");
        vekMatrix cleared;
        cleared.Set(3, 3, 1);
        // A refused Compose does not leave the matrix as it was: even the translation (1, 2, 3) is
        // gone. Callers have to check the return value before they use the matrix, unlike after a
        // failed InvertRotation, which leaves its output alone.
        Assert(check++, m == cleared, "A refused Compose should leave only element (3, 3) as 1");
        m.SetUnit();
        Assert(check++, !m.Compose(0.1, 0.2, 0.3, "XXY") && !m.ComposeFixedAxes(0.1, 0.2, 0.3, "AB"),
               "Compose should refuse unknown orders");
    }

    void TestToString()
    {
        vekMatrix m;
        m.SetUnit();
        // The exact text is compared, including the extra space at the very start, the space
        // before each line end and the CR LF line breaks.
        const char* expected = "  1.00000  0.00000  0.00000  0.00000 \r\n"
                               " 0.00000  1.00000  0.00000  0.00000 \r\n"
                               " 0.00000  0.00000  1.00000  0.00000 \r\n"
                               " 0.00000  0.00000  0.00000  1.00000 \r\n";
        AssertText(1400, m.ToString(), expected, "ToString of the unit matrix");
        // The unit matrix reads the same by rows and by columns, so the first check cannot show
        // which is printed. With a translation of 7, the last column (7, 0, 0, 1) must appear as
        // one line.
        m.MakeTranslation(7, 0, 0);
        Assert(1401, m.ToString().Find(" 7.00000  0.00000  0.00000  1.00000 \r\n") > 0, "Each line should list one column");
    }

    void TestPersistence()
    {
        vekMatrix original;
        // The axis (0, 0.6, 0.8) has length 1 and lies along no coordinate axis, so elements saved
        // in the wrong place are more likely to show.
        original.SetRotationAbout(vekVector(0, 0.6, 0.8), 33);
        original.SetTranslation(4, -5, 6);
        vekUTestDataSaver writer("vekXMLTree");
        {
            // The block ends the life of the saver before the saved tree is read.
            vekSessionSaver saver(&writer);
            saver.SetSaveAll(true);
            saver.SaveObject(&original, "Transform");
        }
        const vekUTestDataNode* section = writer.GetRoot().GetChildAt(1);
        // The null test comes first so that a missing section fails the check and is not
        // dereferenced. Children are counted from 1, which puts the first row at 1 to 4 and the
        // last element at 16.
        Assert(1500, section && SameText(section->GetName(), "vekMatrix") && section->GetChildCount() == 16 &&
                         SameText(section->GetChildAt(1)->GetName(), "R1C1") && SameText(section->GetChildAt(4)->GetName(), "R1C4") &&
                         SameText(section->GetChildAt(16)->GetName(), "R4C4"),
               "A matrix should save its sixteen elements as R1C1 to R4C4, row by row");
        vekUTestDataLoader reader(writer.GetRoot());
        vekSessionLoader loader(&reader);
        // The loader hands over a plain pointer, and the unique_ptr deletes the object when the
        // test ends.
        const std::unique_ptr<vekClassBase> object(loader.LoadObject(0));
        // The cast gives null when nothing was loaded or the object has another class, and the
        // check below tests for that before it reads the matrix.
        const auto* loaded = dynamic_cast<vekMatrix*>(object.get());
        Assert(1501, loaded && SameMatrix(*loaded, original), "The loaded matrix should equal the saved one");
    }
};

VEK_REGISTER_UTEST(vekMatrixUTest);
