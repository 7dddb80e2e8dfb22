// Spheres: surface angles snapped to a side, elevations, latitude circles and meridians
// whose frames lie on the sphere with its normals, reversal, copies and bounding boxes under
// coordinate systems.

#include "vekBox.h"
#include "vekCoordinateSystem.h"
#include "vekFeaturesUTestTools.h"
#include "vekPointFrame.h"
#include "vekSphereNew.h"
#include "vekUTest.h"

#include <cmath>

using namespace vekFeaturesUTestTools;

// Compares the arcs, frames and boxes a sphere hands out with values worked out from its centre,
// radius and elevations. Each test builds its own spheres, so the tests pass nothing to each other
// and share just the pass state that Run returns at the end. MakeSphere supplies the common
// off-centre sphere, and FrameOnSphere is the geometric check behind both the latitude and the
// meridian tests. Values that should come back as constants or unchanged input are compared
// exactly, while computed geometry goes through Near. Check numbers are kept in separate blocks
// per test, so a number points to one place.
class vekSphereUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestSurfaceAngles();
        TestElevations();
        TestLatitudes();
        TestMeridians();
        TestCopyAndReverse();
        TestBoundingBox();
        return HasPassed();
    }

private:
    static vekSphereNew MakeSphere()
    {
        // The centre is away from the origin and the axis is Y, so a result that drops the centre
        // or assumes a Z axis fails. Elevations and surface type stay at their defaults until a
        // test sets them.
        vekSphereNew sphere;
        sphere.SetAxis(vekVector(0, 1, 0));
        sphere.SetCenter(vekCoordinate(-132, 12, 164));
        sphere.SetRadius(15);
        return sphere;
    }

    // The frame's point lies on the sphere, its normal is the unit radial vector (inward for
    // an internal sphere) and its tangent is a unit vector orthogonal to the normal.
    bool FrameOnSphere(const vekPointFrame& frame, const vekSphereNew& sphere, double sign)
    {
        // The vector from centre to point serves twice: its length is held against the radius, its
        // direction against the normal. Because a matching normal is parallel to that direction, a
        // tangent with a zero dot product against it is also orthogonal to the normal. The sign is
        // 1 for outward normals and -1 for inward ones.
        const Triple d = Minus(Of(frame.GetPoint()), Of(sphere.GetCenter()));
        const Triple radial = Unit(d);
        return Near(Length(d), sphere.GetRadius()) && Near(Dot(Of(frame.GetNormal()), radial), sign) &&
               Near(Length(Of(frame.GetTangent())), 1) && Near(Dot(Of(frame.GetTangent()), radial), 0);
    }

    void TestSurfaceAngles()
    {
        vekSphereNew sphere;
        Assert(1, sphere.GetSurfaceType() == 1 && Near(sphere.GetSurfaceAngle(), 0), "A default sphere should be external");
        sphere.SetSurfaceType(0);
        Assert(2, sphere.GetSurfaceType() == 0 && Near(sphere.GetSurfaceAngle(), PI), "SetSurfaceType (0) should give pi");
        sphere.SetSurfaceType(1);
        Assert(3, sphere.GetSurfaceType() == 1 && Near(sphere.GetSurfaceAngle(), 0), "SetSurfaceType (1) should give 0");
        struct Case
        {
            double degrees;
            double snapped;
            int type;
        };
        // Angles on the 0 side of the right angles give 0 (89.9, 270.1), those on the pi side give
        // pi (91, 269). Negative angles count as their equivalent in a full turn: -90 is 270
        // degrees, a right angle that keeps its value with type 2, and -180 is 180 degrees, so pi.
        const Case cases[] = {{45, 0, 1},   {89.9, 0, 1}, {270.1, 0, 1}, {315, 0, 1}, {91, PI, 0},
                              {135, PI, 0}, {269, PI, 0}, {-90, 3 * HALF_PI, 2}, {-180, PI, 0}};
        // Nine rows take the numbers 4 to 12. The fixed checks below start at 20, so the table can
        // grow by seven rows before numbers collide.
        int check = 4;
        for (const Case& c : cases)
        {
            sphere.SetSurfaceAngle(c.degrees * PI / 180);
            vekString message;
            message.Format("Surface angle %g degrees should snap to %.9g (type %d), was %.9g (type %d)", c.degrees,
                           c.snapped, c.type, sphere.GetSurfaceAngle(), sphere.GetSurfaceType());
            Assert(check++, Near(sphere.GetSurfaceAngle(), c.snapped) && sphere.GetSurfaceType() == c.type, message);
        }
        // A right angle is equally far from 0 and pi, so it belongs to neither side and is kept.
        // The comparison is exact, which means the setter must hand back the very value it was
        // given.
        sphere.SetSurfaceAngle(HALF_PI);
        Assert(20, sphere.GetSurfaceAngle() == HALF_PI && sphere.GetSurfaceType() == 2, "Exactly pi/2 should stay, type 2");
        sphere.SetSurfaceAngle(3 * HALF_PI);
        Assert(21, sphere.GetSurfaceAngle() == 3 * HALF_PI && sphere.GetSurfaceType() == 2, "Exactly 3pi/2 should stay, type 2");
    }

    void TestElevations()
    {
        vekSphereNew sphere;
        Assert(30, sphere.GetMinElevation() == -HALF_PI && sphere.GetMaxElevation() == HALF_PI,
               "A default sphere should span the elevations -pi/2 to pi/2");
        struct Case
        {
            double min, max, expectedMin, expectedMax;
        };
        // Each limit is clamped to -pi/2 to pi/2 on its own. The first maximum is just 1e-9 above
        // pi/2 and must still come back as exactly pi/2; 2 and 3 both become pi/2. The limits are
        // not sorted: 0.2 with a value below -pi/2 stays a range running downwards, from 0.2 to
        // -pi/2.
        const Case cases[] = {{-2, 1.5707963277948966, -HALF_PI, HALF_PI},
                              {-0.5, 0.5, -0.5, 0.5},
                              {2, 3, HALF_PI, HALF_PI},
                              {0.2, -1.5707963277948966, 0.2, -HALF_PI},
                              {0, -7, 0, -HALF_PI}};
        int check = 31;
        for (const Case& c : cases)
        {
            // The same sphere is used for all rows, so a limit left over from the row before would
            // show up here.
            sphere.SetElevations(c.min, c.max);
            vekString message;
            message.Format("SetElevations (%.17g, %.17g) should give %.9g and %.9g, was %.9g and %.9g", c.min, c.max,
                           c.expectedMin, c.expectedMax, sphere.GetMinElevation(), sphere.GetMaxElevation());
            Assert(check++, sphere.GetMinElevation() == c.expectedMin && sphere.GetMaxElevation() == c.expectedMax, message);
        }
    }

    // Latitude circles of a tilted sphere: their centre on the axis at r sin e, radius r cos e,
    // and every frame on them on the sphere with its normal.
    void TestLatitudes()
    {
        int check = 40;
        for (int type : {1, 0})
        {
            vekSphereNew sphere = MakeSphere();
            // The vector (1, 2, 2) has length 3, so the axis has to be made a unit vector before
            // heights along it are right; the check below does the same with Unit.
            sphere.SetAxis(vekVector(1, 2, 2));
            sphere.SetSurfaceType(type);
            sphere.SetElevations(-1.2, 1.0);
            for (double t : {0.0, 0.25, 0.5, 1.0})
            {
                vekArcNew latitude;
                sphere.LatitudeArc(t, latitude);
                // The parameter runs linearly from the lowest to the highest elevation: t = 0.25
                // gives -1.2 + 0.55 = -0.65 and t = 0.5 gives -0.1. At -0.1 the circle has radius
                // 15 cos(-0.1), about 14.93, and its centre lies about 1.50 below the sphere's
                // centre along the axis.
                const double e = -1.2 + t * 2.2;
                double height = 0;
                double off = 0;
                AxialAndRadial(Of(latitude.GetCenter()), Of(sphere.GetCenter()), Unit({1, 2, 2}), height, off);
                bool ok = Near(latitude.GetRadius(), 15 * std::cos(e)) && Near(height, 15 * std::sin(e)) && Near(off, 0);
                for (double u : {0.0, 0.3, 0.7})
                {
                    vekPointFrame frame;
                    latitude.FrameAt(u, frame);
                    // Results are gathered in ok, so each latitude makes one check however many
                    // frames are tried, and the numbers stay at 40 to 47.
                    ok = ok && FrameOnSphere(frame, sphere, type == 1 ? 1 : -1);
                }
                vekString message;
                message.Format("The %s latitude at t = %.2f should lie on the sphere with its normals",
                               type == 1 ? "external" : "internal", t);
                Assert(check++, ok, message);
            }
        }
    }

    // Meridians: they run through the sphere's point at t from the lowest to the highest
    // elevation, their angle pi/2 pointing along the axis, every frame on the sphere.
    void TestMeridians()
    {
        int check = 60;
        for (int type : {1, 0})
        {
            vekSphereNew sphere = MakeSphere();
            sphere.SetSurfaceType(type);
            sphere.SetElevations(-1.0, 1.3);
            for (double t : {0.0, 0.4})
            {
                vekArcNew meridian;
                sphere.MeridianArc(t, meridian);
                vekPointFrame equator;
                sphere.FrameAt(t, equator);
                // The sphere's own point at t gives the direction the meridian must start its
                // angles from, so the arc's angle 0 is tied to the sphere's parameter and not just
                // to some plane through the axis.
                const Triple out = Unit(Minus(Of(equator.GetPoint()), Of(sphere.GetCenter())));
                bool ok = Near(meridian.GetRadius(), 15) && meridian.GetSurfaceType() == type &&
                          Near(Dot(Of(meridian.GetDirection()), out), 1);
                vekPointFrame low;
                meridian.FrameAt(0, low);
                vekPointFrame high;
                meridian.FrameAt(1, high);
                const Triple axis = {0, 1, 0};
                const Triple lowOut = Unit(Minus(Of(low.GetPoint()), Of(sphere.GetCenter())));
                const Triple highOut = Unit(Minus(Of(high.GetPoint()), Of(sphere.GetCenter())));
                // The dot product of a unit radial vector with the axis is the sine of the
                // elevation, so the ends should give sin(-1.0), about -0.84, and sin(1.3), about
                // 0.96. This also fixes which end comes first.
                ok = ok && Near(Dot(lowOut, axis), std::sin(-1.0)) && Near(Dot(highOut, axis), std::sin(1.3));
                ok = ok && FrameOnSphere(low, sphere, type == 1 ? 1 : -1) && FrameOnSphere(high, sphere, type == 1 ? 1 : -1);
                // Angle pi/2 of the meridian points along the sphere's axis.
                vekArcNew pole(meridian);
                // Done on a copy, so the meridian keeps its own angles. With the start angle at
                // pi/2, the frame at parameter 0 is the pole: one radius above the centre, at y =
                // 12 + 15 = 27.
                pole.SetAngles(HALF_PI, PI);
                vekPointFrame top;
                pole.FrameAt(0, top);
                ok = ok && NearXYZ(top.GetPoint(), -132, 12 + 15, 164);
                vekString message;
                message.Format("The %s meridian at t = %.1f should run on the sphere from elevation -1 to 1.3",
                               type == 1 ? "external" : "internal", t);
                Assert(check++, ok, message);
            }
        }
        vekSphereNew upsideDown = MakeSphere();
        // The limits are kept in descending order, and the meridian must carry that direction in
        // its reverse flag.
        upsideDown.SetElevations(0.5, -0.5);
        vekArcNew meridian;
        upsideDown.MeridianArc(0, meridian);
        Assert(70, meridian.GetReverse(), "A meridian from a higher to a lower elevation should be reversed");
    }

    void TestCopyAndReverse()
    {
        vekSphereNew source = MakeSphere();
        source.SetElevations(-0.5, 1.0);
        const vekSphereNew copy(source);
        Assert(80, copy.GetAxis() == source.GetAxis() && copy.GetCenter() == source.GetCenter() &&
                       copy.GetRadius() == 15 && copy.IsFullCircle() == source.IsFullCircle(),
               "A copied sphere should have the axis, centre, radius and full-circle state of its source");
        Assert(81, copy.GetMinElevation() == -0.5 && copy.GetMaxElevation() == 1.0, "A copy should keep the elevations");
        vekSphereNew assigned;
        assigned = source;
        Assert(82, assigned.Equals(source) && assigned.GetMaxElevation() == 1.0, "An assigned sphere should equal its source");
        // From here the sphere is changed through a reference to its base type. Both calls must
        // still have the sphere's own effect, on the elevations and on the snapping of the angle.
        vekArcNew& asArc = assigned;
        asArc.Reverse();
        // Each elevation changes sign in its own place and the two are not swapped: -0.5 and 1.0
        // become 0.5 and -1.0. With the axis turned round as well, the same latitudes are run
        // through in the same order.
        Assert(83, assigned.GetMinElevation() == 0.5 && assigned.GetMaxElevation() == -1.0 &&
                       NearIJK(assigned.GetAxis(), 0, -1, 0),
               "Reversing a sphere should negate its elevations and reverse its axis");
        // 2.0 radians is about 114.6 degrees, on the pi side of the right angle.
        asArc.SetSurfaceAngle(2.0);
        Assert(84, Near(assigned.GetSurfaceAngle(), PI), "The sphere's surface angle should snap through the arc too");
    }

    void TestBoundingBox()
    {
        const vekSphereNew sphere = MakeSphere();
        vekBox box;
        // The default coordinate system leaves the position as it is, so the box should sit at the
        // sphere's centre with sides of twice the radius, 2 x 15 = 30.
        sphere.GetBoundingBox(box, vekCoordinateSystem());
        Assert(90, box.GetWidth() == 30 && box.GetHeight() == 30 && box.GetDepth() == 30 &&
                       NearXYZ(box.GetPosition(), -132, 12, 164),
               "The sphere's box should be 30 x 30 x 30 at its centre");
        Assert(91, box.GetZAxis() == sphere.GetAxis() && box.GetXAxis() == sphere.GetDirection(),
               "The box should take the sphere's axis and direction as Z and X");
        vekCoordinateSystem system;
        system.SetEulerAngles(30, 40, 50, "XYZr");
        system.SetOrigin(vekCoordinate(5, -6, 7));
        sphere.GetBoundingBox(box, system);
        Assert(92, box.GetWidth() == 30 && box.GetHeight() == 30 && box.GetDepth() == 30,
               "Under any coordinate system the sizes should stay 30");
        // Taking the origin away leaves the turned centre, and a turn keeps lengths, so the
        // remainder must be as long as (-132, 12, 164), about 210.86.
        const Triple p = Minus(Of(box.GetPosition()), {5, -6, 7});
        Assert(93, Near(Length(p), Length({-132, 12, 164})), "The position should be turned about the system's origin");
    }
};

VEK_REGISTER_UTEST(vekSphereUTest);
