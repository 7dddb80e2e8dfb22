// The helical scan record: stored values, turns and direction, surface-angle types, radial
// and surface vectors, radius and point pitch at an offset, the step for a wanted pitch,
// end points for every quadrant of the surface angle with and without offset, and end
// points that stay finite near the limits of the surface angle.

#include "vekCone.h"
#include "vekCylinderScanInfo.h"
#include "vekGeometryConstants.h"
#include "vekUTest.h"

#include <cmath>

namespace {
// The first argument of vekAngle selects the unit: 0 here for degrees, 1 in Rad for radians.
vekAngle Deg(double degrees)
{
    return vekAngle(0, degrees);
}
vekAngle Rad(double radians)
{
    return vekAngle(1, radians);
}
// The tolerance is absolute, the same for lengths, turns and coordinates. A NaN on either side
// makes the comparison false, so it fails a check and cannot slip through.
bool CylinderScanInfoNear(double a, double b)
{
    return std::fabs(a - b) <= 1e-9;
}
} // namespace

class vekCylinderScanInfoUTest : public vekUTest
{
public:
    bool Run() override
    {
        // Passed by reference through all the tests, so the check numbers run on without a gap;
        // adding a check or moving a call renumbers those after it.
        int n = 1;
        TestStoredValues(n);
        TestTurnsAndDirection(n);
        TestTypesAndVectors(n);
        TestOffsetsAndPitch(n);
        // Once on the surface itself and once with an offset of 1 along the surface vector, since
        // the offset adds to both the radial and the axial part of the result.
        TestEndPoints(n, 0.0);
        TestEndPoints(n, 1.0);
        TestEndPointLimits(n);
        TestEqualityAndCone(n);
        return HasPassed();
    }

private:
    void TestStoredValues(int& n)
    {
        const vekVPoint axis(vekCoordinate(10, 20, 30), vekVector(1, 2, 3));
        // The order of the angles is delta, surface angle, step and, after the flag, the
        // threshold. They are 90, 80, 100 and 110 degrees, so two arguments stored in each other's
        // place would be noticed.
        vekCylinderScanInfo s(axis, vekCoordinate(40, 50, 60), Deg(90), Deg(80), Deg(100), 70.0, true, Deg(110), 0);
        Assert(n++, s.GetCentreAxis() == axis && s.GetStartPoint() == vekCoordinate(40, 50, 60) &&
                        s.GetHelicalPitch() == 70.0 && s.GetSfa() == Deg(80) && s.GetDo5AxisScan() &&
                        s.GetDelta() == Deg(90) && s.GetStepW() == Deg(100) && s.GetSfaThreshold() == Deg(110) &&
                        s.GetScanSpeed() == 0,
               "The full constructor should store every value");
        const vekVPoint axis2(vekCoordinate(100, 200, 300), vekVector(10, 20, 30));
        s.SetCentreAxis(axis2);
        s.SetStartPoint(vekCoordinate(400, 500, 600));
        s.SetHelicalPitch(700.0);
        s.SetSfa(Deg(800));
        s.SetDo5AxisScan(false);
        s.SetDelta(Deg(900));
        s.SetStepW(Deg(1000));
        s.SetSfaThreshold(Deg(1100));
        s.SetScanSpeed(3);
        Assert(n++, s.GetCentreAxis() == axis2 && s.GetStartPoint() == vekCoordinate(400, 500, 600) &&
                        s.GetHelicalPitch() == 700.0 && s.GetSfa() == Deg(800) && !s.GetDo5AxisScan() &&
                        s.GetDelta() == Deg(900) && s.GetStepW() == Deg(1000) && s.GetSfaThreshold() == Deg(1100) &&
                        s.GetScanSpeed() == 3,
               "The setters should store every value");
        const vekCylinderScanInfo fresh;
        Assert(n++, fresh.GetScanSpeed() == 1 && !fresh.GetDo5AxisScan() && fresh.GetHelicalPitch() == 0.0 &&
                        fresh.GetCentreAxis() == vekVPoint() && fresh.GetDelta() == Deg(0),
               "A default record should have speed selector 1 and everything else zero");
    }

    void TestTurnsAndDirection(int& n)
    {
        struct Row
        {
            vekAngle delta;
            double turns;
            bool anticlockwise;
        };
        // The turns are the size of delta over a full circle, and the sign gives only the
        // direction: 4.712... is three quarters of two pi, so it makes 0.75 turns either way
        // round. A delta of 0 counts as anticlockwise.
        const Row rows[] = {
            {Rad(vekTWO_PI), 1, true},       {-Rad(vekTWO_PI), 1, false},
            {Rad(vekPI), 0.5, true},         {-Rad(vekPI), 0.5, false},
            {Rad(vekTWO_PI) * 4, 4, true},   {(-Rad(vekTWO_PI)) * 4, 4, false},
            {Rad(4.71238898038469), 0.75, true}, {-Rad(4.71238898038469), 0.75, false},
            {Deg(0), 0, true},
        };
        vekCylinderScanInfo s;
        for (const Row& row : rows)
        {
            s.SetDelta(row.delta);
            vekString text;
            text.Format("Delta %g degrees: turns %g (expected %g), anticlockwise %d", row.delta.GetDegrees(),
                        s.GetTurns(), row.turns, s.IsAntiClockwise());
            Assert(n++, CylinderScanInfoNear(s.GetTurns(), row.turns) && s.IsAntiClockwise() == row.anticlockwise, text.GetString());
        }
    }

    void TestTypesAndVectors(int& n)
    {
        vekCylinderScanInfo s;
        s.SetCentreAxis(vekVPoint(vekCoordinate(0, 0, 0), vekVector(0, 0, 1)));
        // With the axis along Z through the origin, a start at (-50, 0, 0) has radius 50 and
        // radial vector (-1, 0, 0): the radius stays positive and the vector carries the side.
        for (double x : {50.0, -50.0, -77.0})
        {
            s.SetStartPoint(vekCoordinate(x, 0, 0));
            const vekVector radial = s.GetRadialVector();
            vekCoordinate slid(0, 0, 0);
            // Going out from the axis by the radius along the radial vector must land on the start
            // point. The origin serves as the foot on the axis because the start has Z 0.
            slid.MoveAlong(radial, s.GetRadius());
            vekString text;
            text.Format("Start (%g, 0, 0): radius %g, radial (%g, %g, %g)", x, s.GetRadius(), radial.GetI(),
                        radial.GetJ(), radial.GetK());
            Assert(n++, CylinderScanInfoNear(s.GetRadius(), std::fabs(x)) && radial == vekVector(x > 0 ? 1 : -1, 0, 0) &&
                            CylinderScanInfoNear(slid.Distance(s.GetStartPoint()), 0.0),
                   text.GetString());
        }

        s.SetSfaThreshold(Deg(45));
        struct TypeRow
        {
            double sfa;
            int type;
        };
        // With threshold 45, angles up to and including 45 degrees from 0 give type 2, those up to
        // and including 45 from 180 give type 1, and the rest give 0. Hence 45 is type 2 and 46 is
        // type 0, while 225 is type 1 and 226 is type 0. The row with -1 shows that negative
        // angles wrap round, and only type 1 is inner.
        const TypeRow types[] = {{0, 2},   {45, 2},  {46, 0},  {90, 0},  {134, 0}, {135, 1}, {180, 1},
                                 {225, 1}, {226, 0}, {270, 0}, {314, 0}, {315, 2}, {-1, 2}};
        for (const TypeRow& row : types)
        {
            s.SetSfa(Deg(row.sfa));
            vekString text;
            text.Format("Sfa %g with threshold 45: type %d (expected %d)", row.sfa, s.GetSfaType(), row.type);
            Assert(n++, s.GetSfaType() == row.type && s.IsInner() == (row.type == 1), text.GetString());
        }

        struct VectorRow
        {
            double sfa;
            vekCoordinate start;
            vekVector expected;
        };
        const double h = std::sqrt(0.5);
        // The surface vector is cos(Sfa) times the radial vector plus sin(Sfa) times the axis
        // direction. At 0 it points straight out, at 90 along the axis, at 180 towards the axis,
        // and at 135 it is (-h, 0, h), with h the sine and cosine of 45 degrees.
        const VectorRow vectors[] = {
            {180, vekCoordinate(50, 0, 0), vekVector(-1, 0, 0)}, {0, vekCoordinate(50, 0, 0), vekVector(1, 0, 0)},
            {180, vekCoordinate(0, 50, 0), vekVector(0, -1, 0)}, {0, vekCoordinate(0, 50, 0), vekVector(0, 1, 0)},
            {45, vekCoordinate(50, 0, 0), vekVector(h, 0, h)},   {90, vekCoordinate(50, 0, 0), vekVector(0, 0, 1)},
            {135, vekCoordinate(50, 0, 0), vekVector(-h, 0, h)},
        };
        for (const VectorRow& row : vectors)
        {
            s.SetSfa(Deg(row.sfa));
            s.SetStartPoint(row.start);
            const vekVector v = s.GetSurfaceVector();
            vekString text;
            text.Format("Sfa %g at (%g, %g): surface vector (%g, %g, %g)", row.sfa, row.start.GetX(), row.start.GetY(),
                        v.GetI(), v.GetJ(), v.GetK());
            Assert(n++, v == row.expected, text.GetString());
        }
        // Sets start and surface angle afresh, so the result does not hang on what the last table
        // row left behind.
        s.SetStartPoint(vekCoordinate(50, 0, 0));
        s.SetSfa(Deg(0));
        s.SetDelta(Deg(90));
        Assert(n++, s.GetEndSurfaceVector() == vekVector(0, 1, 0),
               "A quarter turn should turn the surface vector from X to Y");
    }

    void TestOffsetsAndPitch(int& n)
    {
        const vekVPoint axis(vekCoordinate(10, 20, 30), vekVector(0, 0, 1));
        vekCylinderScanInfo s2(axis, vekCoordinate(20, 20, 30), Deg(360), Deg(0), Deg(1), 1.0, true, Deg(90), 0);
        Assert(n++, CylinderScanInfoNear(s2.GetRadius(), 10), "Invalid radius calculated");
        struct Row
        {
            double sfa;
            double radius;
        };
        // The offset counts only by its radial part, so the radius is 10 + 3 cos(Sfa): 13 at 0
        // degrees, 11.5 at 60, 10 at 90 and 7 at 180.
        const Row rows[] = {{0, 13}, {90, 10}, {60, 11.5}, {180, 7}};
        for (const Row& row : rows)
        {
            s2.SetSfa(Deg(row.sfa));
            // The factor is 1/360, the 1 degree step as a share of the 360 degree delta, and the
            // root is the length of one turn with rise 1. At radius 13 the turn is about 81.69
            // long, giving a pitch of about 0.2269.
            const double pitch = 0.002777777777777778 * std::sqrt(std::pow(6.283185307179586 * row.radius, 2) + 1.0);
            vekString text;
            text.Format("At Sfa %g with offset 3: radius %.17g (expected %g), pitch %.17g (expected %.17g)", row.sfa,
                        s2.GetRadiusAt(3.0), row.radius, s2.GetPointPitch(3.0), pitch);
            // Compared with == and not with the tolerance, so the expected pitch has to agree to
            // the last bit; rearranging its formula could change the rounding and fail the check.
            Assert(n++, s2.GetRadiusAt(3.0) == row.radius && s2.GetPointPitch(3.0) == pitch, text.GetString());
        }

        struct StepRow
        {
            double helicalPitch;
            double delta;
        };
        // Flat circles and rising helices, each with one and with two turns, since both the rise
        // and the delta enter into the length.
        const StepRow steps[] = {{0.0, 360}, {10.0, 720}, {0.0, 720}, {10.0, 360}};
        for (const StepRow& row : steps)
        {
            vekCylinderScanInfo s(axis, vekCoordinate(30, 20, 30), Deg(row.delta), Deg(0), Deg(1), row.helicalPitch,
                                  true, Deg(90), 0);
            // A round trip: the step worked out for a pitch of 0.01 replaces the initial 1 degree
            // and must give 0.01 again. For the flat single turn of radius 20, about 125.66 long,
            // that step is about 0.0286 degrees.
            s.SetStepW(s.GetStepForPointPitch(0.01));
            vekString text;
            text.Format("Pitch %g, Delta %g: point pitch %.12g for the step found", row.helicalPitch, row.delta,
                        s.GetPointPitch(0.0));
            Assert(n++, CylinderScanInfoNear(s.GetPointPitch(0.0), 0.01), text.GetString());
        }
        // Radius, rise and delta are all 0 here, so the length is 0 and cannot be divided by; the
        // answer must be a plain 0 step.
        vekCylinderScanInfo flat;
        Assert(n++, flat.GetStepForPointPitch(0.01) == Rad(0.0), "A helix without length should give a step of 0");
        vekCylinderScanInfo helix(axis, vekCoordinate(30, 20, 30), Deg(360), Deg(0), Deg(1), 10.0, true, Deg(90), 0);
        // Unrolled, one turn is the hypotenuse of a right triangle with the circumference and the
        // rise as its sides: about 125.66 and 10, so about 126.06.
        const double expected = std::sqrt(std::pow(20 * vekTWO_PI, 2) + 100.0);
        Assert(n++, CylinderScanInfoNear(helix.GetHelixLength(0.0), expected), "One turn of radius 20 and rise 10 has that length");
    }

    // Radius 10 with a quarter turn from the X axis, so the end lies on the Y axis at a distance
    // of 10 before any shift. The axis point is at Z -10 and the start at Z 0, which shows whether
    // the height is counted from the start point, as it should be.
    vekCylinderScanInfo EndPointRecord(double helicalPitch)
    {
        vekCylinderScanInfo s;
        s.SetCentreAxis(vekVPoint(vekCoordinate(0, 0, -10), vekVector(0, 0, 1)));
        s.SetStartPoint(vekCoordinate(10, 0, 0));
        s.SetDelta(Deg(90));
        s.SetHelicalPitch(helicalPitch);
        return s;
    }

    void TestEndPoints(int& n, double offset)
    {
        const double sfas[] = {0, 30, 45, 90, 135, 150, 180, 210, 225, 270, 315, 330};
        // A falling helix turns the sign of the height, and with it the direction of the radial
        // shift.
        for (double pitch : {1.0, -1.0})
        {
            vekCylinderScanInfo s = EndPointRecord(pitch);
            // Delta is 90 of 360 degrees, so a quarter of the pitch is climbed: 0.25 or -0.25.
            const double height = 0.25 * pitch;
            for (double sfa : sfas)
            {
                s.SetSfa(Deg(sfa));
                // The radial shift of the rule: h / tan or -h tan of the angle within its quadrant.
                const double e = std::fmod(sfa, 90.0) * vekRADIANS_PER_DEGREE;
                // Both branches amount to height / tan(Sfa), written with the angle inside its
                // quadrant: at 30 degrees and height 0.25 the shift is 0.4330, at 135 it is -0.25.
                // At exact multiples of 90 neither branch applies and the shift stays 0, so tan(0)
                // is never a divisor.
                double shift = 0.0;
                if ((sfa > 0 && sfa < 90) || (sfa > 180 && sfa < 270))
                    shift = height / std::tan(e);
                else if ((sfa > 90 && sfa < 180) || (sfa > 270 && sfa < 360))
                    shift = -height * std::tan(e);
                const double s0 = sfa * vekRADIANS_PER_DEGREE;
                // The offset follows the surface vector, with its cosine going outwards along Y
                // and its sine up along Z. At 30 degrees, pitch 1 and offset 1 this gives Y
                // 10.4330 + 0.8660 = 11.2990 and Z 0.25 + 0.5 = 0.75.
                const vekCoordinate expected(0, 10 + shift + offset * std::cos(s0), height + offset * std::sin(s0));
                const vekCoordinate actual = s.GetEndPoint(offset);
                vekString text;
                text.Format("Invalid End Point at %g (pitch %g, offset %g) is %f away", sfa, pitch, offset,
                            expected.Distance(actual));
                Assert(n++, CylinderScanInfoNear(expected.Distance(actual), 0.0), text.GetString());
            }
        }
        // Two values of the fixed table, written out, so the rule above cannot drift.
        vekCylinderScanInfo s = EndPointRecord(1.0);
        s.SetSfa(Deg(30));
        const vekCoordinate end = s.GetEndPoint(offset);
        const vekCoordinate expected = offset == 0.0 ? vekCoordinate(0, 10.4330127019, 0.25)
                                                     : vekCoordinate(0, 11.2990381057, 0.75);
        Assert(n++, end.Distance(expected) < 1e-9, "Invalid End Point at 30 against the written value");
    }

    void TestEndPointLimits(int& n)
    {
        // Surface angles a hair beside 0, 180 and 360 degrees: the radial shift would grow
        // without bound; the end point stays where the limit angle itself puts it.
        vekCylinderScanInfo s = EndPointRecord(1.0);
        // At 1e-12 degrees the rule height / tan would shift the point by about 1.4e13. Both sides
        // of 180 are tried, and 5e-324 is the smallest positive double.
        const double sfas[] = {1e-12, -1e-12, 180 - 1e-12, 180 + 1e-12, 360 - 1e-12, 5e-324};
        for (double sfa : sfas)
        {
            s.SetSfa(Deg(sfa));
            const vekCoordinate end = s.GetEndPoint(0.0);
            vekString text;
            text.Format("Sfa %g: end point (%g, %g, %g) should be finite and beside (0, 10, 0.25)", sfa, end.GetX(),
                        end.GetY(), end.GetZ());
            // Finite alone is not enough: the point must also lie within 1e-6 of the place that
            // belongs to the limit angle.
            Assert(n++, std::isfinite(end.GetX()) && std::isfinite(end.GetY()) && std::isfinite(end.GetZ()) &&
                            end.Distance(vekCoordinate(0, 10, 0.25)) < 1e-6,
                   text.GetString());
        }
        // Far enough from 0 for the shift rule to hold, which would give about 1.4e7 here, so only
        // finiteness is asked for and no fixed position.
        s.SetSfa(Deg(1e-6));
        const vekCoordinate end = s.GetEndPoint(0.0);
        Assert(n++, std::isfinite(end.GetY()), "A small but clear surface angle should give a finite end point");
        // With pitch 400 the quarter turn rises 100, so the rule gives a shift of about -57.7
        // against a radius of 10. Only X and Y are checked, because the stop on the axis concerns
        // the radial part alone.
        s.SetSfa(Deg(-60));
        s.SetHelicalPitch(400.0);
        // Shift -h tan(30) would carry the point far past the axis; it stops on the axis.
        const vekCoordinate clamped = s.GetEndPoint(0.0);
        Assert(n++, CylinderScanInfoNear(clamped.GetX(), 0.0) && CylinderScanInfoNear(clamped.GetY(), 0.0),
               "The radial shift should never carry the end point past the axis");
    }

    void TestEqualityAndCone(int& n)
    {
        const vekVPoint axis(vekCoordinate(0, 0, 0), vekVector(0, 0, 1));
        // A delta of -720 degrees makes two clockwise turns, so the equality and copy checks also
        // cover a negative angle.
        vekCylinderScanInfo a(axis, vekCoordinate(20, 0, 0), Deg(-720), Deg(30), Deg(1), 5.0, true, Deg(45), 0);
        vekCylinderScanInfo b(axis, vekCoordinate(20, 0, 0), Deg(-720), Deg(30), Deg(1), 5.0, true, Deg(45), 0);
        b.SetTag("other");
        Assert(n++, a == b, "Records from the same arguments should be equal whatever their tags");
        const vekCylinderScanInfo copy(a);
        Assert(n++, copy == a, "A record should equal its copy");
        vekCylinderScanInfo assigned;
        // The answer is kept apart from the record assigned to, so both can be compared with the
        // source.
        const vekCylinderScanInfo returned = assigned.Assign(a);
        Assert(n++, assigned == a && returned == a && assigned.GetTag().CompareWithCase("BADTAG"),
               "Assign should copy the values, not the tag, and answer the record");
        // The records were equal up to here, so the flag alone must account for the difference.
        b.SetDo5AxisScan(false);
        Assert(n++, !(a == b), "A different 5-axis flag should make the records unequal");

        // The start (20, 0, 0) lies 20 from the Z axis, and the cone must report that radius.
        const vekCone cone = a.GetCone();
        Assert(n++, CylinderScanInfoNear(cone.GetRadius(), 20.0), "The cone should carry the scan's radius");
    }
};

VEK_REGISTER_UTEST(vekCylinderScanInfoUTest);
