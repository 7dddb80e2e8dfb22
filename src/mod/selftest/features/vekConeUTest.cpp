// Cones: the radius law and its setters, half angles from surface angles, cones from their
// two circles, validity, scaling, points generated on circles of the cone (on the surface
// with normals that stand on it), centres answered as values, heights of cones without
// slope, copies and bounding boxes that hold every point of the cone.

#include "vekAngle.h"
#include "vekBox.h"
#include "vekCone.h"
#include "vekCoordinateSystem.h"
#include "vekFeaturesUTestTools.h"
#include "vekRange.h"
#include "vekUTest.h"
#include "vekVPoint.h"
#include "vekVPointCO.h"

#include <cmath>

using namespace vekFeaturesUTestTools;

namespace {

// Every point at the cone's radius for its height along the unit axis from the centre, with
// unit vectors orthogonal to the slant line through it and to the circle's tangent, on the
// given side (+1 outwards).
bool OnConeSurface(const vekVPointCO& points, int first, const vekCone& cone, double sign)
{
    // The axis may have any length, so it is normalised before heights are measured along it.
    // Heights count in the direction of GetAxis and the reverse flag is not consulted, so this
    // helper fits cones that are not reversed.
    const Triple axis = Unit(Of(cone.GetAxis()));
    const Triple centre = Of(cone.GetCenter());
    // The slope is the gain in radius per unit of height, so the radius law is radius at height 0
    // plus slope times height. For a default cone that is 15 + 0.5 * height.
    const double slope = std::tan(cone.GetHalfAngle());
    // Starting at first lets a caller check just the points it appended last. With no points in
    // the range the answer is true, so the number of points has to be checked separately.
    for (int i = first; i < points.GetCount(); ++i)
    {
        double height = 0;
        double radius = 0;
        const Triple p = Of(points.Get(i).GetPoint());
        AxialAndRadial(p, centre, axis, height, radius);
        // Beyond the apex the law turns negative while a measured distance cannot, hence the
        // absolute value. With 15 + 0.5 * height, height -40 gives -5, a circle of radius 5.
        if (!Near(radius, std::fabs(cone.GetRadius() + slope * height)))
            return false;
        const Triple d = Minus(p, centre);
        // Removing the axial part of the offset leaves the direction straight out from the axis.
        // It needs a point off the axis, since on the axis there is no such direction to
        // normalise.
        const Triple radial = Unit({d.x - axis.x * height, d.y - axis.y * height, d.z - axis.z * height});
        // This is the direction of the slant line: one unit up the axis moves the surface outwards
        // by slope. A normal is proportional to radial - slope * axis, whose dot product with the
        // slant is slope - slope = 0.
        const Triple slant = {radial.x * slope + axis.x, radial.y * slope + axis.y, radial.z * slope + axis.z};
        const Triple tangent = Cross(axis, radial);
        const Triple v = Of(points.Get(i).GetVector());
        // Being orthogonal to both slant and tangent fixes the vector up to its sign; the last
        // term settles the side. A vector with no radial part fails too, as the product must be
        // above 0.
        if (!Near(Length(v), 1) || !Near(Dot(v, slant), 0) || !Near(Dot(v, tangent), 0) || Dot(v, radial) * sign <= 0)
            return false;
    }
    return true;
}

} // namespace

// Runs the cone tests in turn, each on cones of its own. Many expected values come from the
// default cone: distances -10 and 10 to its top and bottom, radius 15 at height 0 and slope 0.5,
// hence radii 10 and 20. Changing those defaults would change the numbers in several tests below.
class vekConeUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestDefaults();
        TestRadiusSetters();
        TestConstructedFromAngles();
        TestHalfAngleFromSurfaceAngle();
        TestNormalised();
        TestPointsOnCircles();
        TestCentres();
        TestHeightWithoutSlope();
        TestCopiesAndScale();
        TestBoundingBox();
        return HasPassed();
    }

private:
    void TestDefaults()
    {
        const vekCone cone;
        Assert(1, Near(cone.GetTopRadius(), 10) && Near(cone.GetBottomRadius(), 20) && Near(cone.GetRadius(), 15),
               "A default cone should have top radius 10, bottom radius 20 and radius 15 at height 0");
        Assert(2, Near(cone.GetHalfAngle(), std::atan(0.5)) && cone.GetDistanceToTop() == -10 &&
                      cone.GetDistanceToBottom() == 10,
               "A default cone should have half angle atan(0.5) between heights -10 and 10");
        // The height is signed: -10 - 10 = -20. Code that needs a length has to take the absolute
        // value.
        Assert(3, Near(cone.GetHeight(), -20), "GetHeight should be the distance to top minus the distance to bottom");
        Assert(4, cone.IsValid(), "A default cone should be valid");
    }

    void TestRadiusSetters()
    {
        vekCone cone;
        cone.SetAxis(vekVector(0, 0, 1));
        cone.SetCenter(vekCoordinate());
        // The distances go in before the radii, because a radius setter fits the slope to the
        // distances in force. Here the radius falls from 4 to 2 over a height of 1, a slope of -2,
        // so height -0.25 has radius 3 + 0.5 = 3.5.
        cone.SetDistanceToTop(-0.5);
        cone.SetDistanceToBottom(0.5);
        cone.SetBottomRadius(2);
        cone.SetTopRadius(4);
        // The surface angle is set last and the radii are still expected at 2 and 4, so it is kept
        // beside the radius law and does not bend it.
        cone.SetSurfaceAngle(QUARTER_PI);
        Assert(10, Near(cone.GetBottomRadius(), 2) && Near(cone.GetTopRadius(), 4) && Near(cone.GetRadius(), 3),
               "Bottom 2 and top 4 over heights 0.5 and -0.5 should give radius 3 at height 0");
        Assert(11, Near(cone.GetSurfaceAngle(), QUARTER_PI), "The cone should keep a surface angle set on it");
        Assert(12, Near(cone.RadiusAt(-0.25), 3.5), "The radius at -0.25 should be 3.5");
        Assert(13, !cone.IsValid(), "A cone wider at the top than at the bottom should not be valid");
        // SetBottomRadius keeps the top radius 10, which moves the radius at height 0 to (10 + 5 *
        // i) / 2. SetHalfAngle (0) then keeps that middle radius and gives it to the whole cone.
        // For i = 3 the bottom goes from 15 to 12.5.
        for (int i = 0; i < 4; ++i)
        {
            vekCone fresh;
            fresh.SetBottomRadius(5 * i);
            fresh.SetHalfAngle(0);
            vekString message;
            message.Format("SetBottomRadius (%d) then half angle 0 should give bottom radius %g, was %.9g", 5 * i,
                           5 + 2.5 * i, fresh.GetBottomRadius());
            Assert(14 + i, Near(fresh.GetBottomRadius(), 5 + 2.5 * i), message);
        }
        // SetDistanceToTop extends the same slant line instead of holding the top radius: 15 + 0.5
        // * -20 = 5.
        vekCone moved;
        moved.SetDistanceToTop(-20);
        Assert(20, Near(moved.GetTopRadius(), 5) && Near(moved.GetRadius(), 15),
               "A new distance should keep the radius law: top radius 5 at -20");
        // With both distances at 3 the slope would be a difference of radii divided by 0. The
        // expected answer is a half angle of exactly 0 and the second radius, 9.
        vekCone flat;
        flat.SetDistanceToTop(3);
        flat.SetDistanceToBottom(3);
        flat.SetRadii(7, 9);
        Assert(21, Near(flat.GetRadius(), 9) && flat.GetHalfAngle() == 0, "Equal distances should make a cylinder of the bottom radius");
        // The slope is (8 - 4) / 10 = 0.4, and the bottom circle itself lies at height 0, so its
        // radius is the one GetRadius answers.
        vekCone onBottom;
        onBottom.SetDistanceToBottom(0);
        onBottom.SetRadii(4, 8);
        Assert(22, Near(onBottom.GetRadius(), 8) && Near(onBottom.GetTopRadius(), 4),
               "With the bottom at height 0 the radius should be the bottom radius");
    }

    void TestConstructedFromAngles()
    {
        const vekVPoint centreAndAxis(vekCoordinate(1, 0, 0), vekVector(2, 0, 0));
        // The numeric arguments all differ, so a mixed-up pair would show in the checks. The third
        // angle, 5 degrees, is the one that sets the half angle, and the last argument, 8, comes
        // back as the height.
        const vekCone cone(centreAndAxis, vekAngle(0, 3), vekAngle(0, 4), vekAngle(0, 5), 6, vekVector(7, 0, 0), true, 8);
        Assert(30, NearIJK(cone.GetAxis(), 2, 0, 0) && NearIJK(cone.GetDirection(), 7, 0, 0),
               "The cone should keep the axis (2, 0, 0) and direction (7, 0, 0) as given");
        Assert(31, Near(cone.GetHeight(), 8) && cone.GetDistanceToBottom() == 0 && cone.GetReverse(),
               "The cone should have height 8, bottom at 0 and be reversed");
        // The sign flips, as it does in HalfAngleFromSurfaceAngle for angles just above 0.
        Assert(32, Near(cone.GetHalfAngle(), -5 * PI / 180), "The half angle of surface angle 5 degrees should be -5 degrees");
    }

    void TestHalfAngleFromSurfaceAngle()
    {
        struct Case
        {
            double surface, half;
        };
        // In each case the half angle is the nearest multiple of PI minus the surface angle. So
        // 3/4 PI gives PI - 3/4 PI = 1/4 PI, while 5/4 PI gives PI - 5/4 PI = -1/4 PI.
        const Case cases[] = {{PI, 0},         {0, 0},          {QUARTER_PI, -QUARTER_PI}, {3 * QUARTER_PI, QUARTER_PI},
                              {5 * QUARTER_PI, -QUARTER_PI}, {7 * QUARTER_PI, QUARTER_PI}};
        int check = 40;
        for (const Case& c : cases)
        {
            // A first argument of 1 makes vekAngle take radians; the angles built with 0 in the
            // test above are in degrees.
            const double half = HalfAngleFromSurfaceAngle(vekAngle(1, c.surface)).GetRadians();
            vekString message;
            message.Format("The half angle of surface angle %.9g should be %.9g, was %.9g", c.surface, c.half, half);
            Assert(check++, Near(half, c.half), message);
        }
    }

    // Circles of radius 3 at height 2 and 6 at height -4 (axis (0, 1, 0) at (5, 5, 5)):
    // whichever is called top, the cone comes out wider at its bottom with a half angle not
    // below 0, and its circles where they were.
    void TestNormalised()
    {
        int check = 50;
        // Both passes describe the same two circles, with the pairs of radius and height exchanged
        // in the second. The expectations are therefore identical, as checks 50 to 53 and 54 to
        // 57.
        for (bool swap : {false, true})
        {
            vekCone cone;
            if (!swap)
                cone.SetNormalised(vekCoordinate(5, 5, 5), vekVector(0, 1, 0), 3, 2, 6, -4, 0, TWO_PI, false);
            else
                cone.SetNormalised(vekCoordinate(5, 5, 5), vekVector(0, 1, 0), 6, -4, 3, 2, 0, TWO_PI, false);
            Assert(check++, cone.IsValid() && Near(cone.GetTopRadius(), 3) && Near(cone.GetBottomRadius(), 6),
                   "A normalised cone should be valid with top radius 3 and bottom radius 6");
            // The radius grows by 6 - 3 = 3 over a height of 2 - (-4) = 6, a slope of 0.5.
            Assert(check++, Near(cone.GetHalfAngle(), std::atan(0.5)), "Its half angle should be atan(3 / 6)");
            double height = 0;
            double radius = 0;
            // The centres are measured against the axis and centre passed in, not those the cone
            // now answers. The check thus holds however the cone expresses its direction, as long
            // as the circle stays at 5 + 2 = 7 in y and on the axis.
            AxialAndRadial(Of(cone.GetTopCentre()), {5, 5, 5}, {0, 1, 0}, height, radius);
            Assert(check++, Near(height, 2) && Near(radius, 0), "The narrow circle should stay at y = 7");
            AxialAndRadial(Of(cone.GetBottomCentre()), {5, 5, 5}, {0, 1, 0}, height, radius);
            Assert(check++, Near(height, -4) && Near(radius, 0), "The wide circle should stay at y = 1");
        }
    }

    void TestPointsOnCircles()
    {
        vekCone cone;
        cone.SetCenter(vekCoordinate(1, -2, 3));
        // This axis has length 3, so distances multiplied by the raw vector would put the circles
        // three times too far from the centre.
        cone.SetAxis(vekVector(1, 2, 2));
        cone.SetDistanceToTop(-4);
        cone.SetDistanceToBottom(6);
        // Radii 3 at height -4 and 8 at height 6 give a slope of 5 / 10 = 0.5 and a radius of 5 at
        // height 0.
        cone.SetRadii(3, 8);
        vekVPointCO points;
        cone.GeneratePointsAt(points, cone.GetDistanceToTop(), 12);
        Assert(60, points.GetCount() == 12, "Twelve points should be generated on the top circle");
        bool top = true;
        for (int i = 0; i < points.GetCount(); ++i)
            top = top && Near(points.Get(i).GetPoint().Distance(cone.GetTopCentre()), cone.GetTopRadius());
        Assert(61, top, "Points at the distance to top should lie at the top radius round the top centre");
        // No material side has been set yet, so this covers the default, internal side, where
        // normals point towards the axis.
        Assert(62, OnConeSurface(points, 0, cone, -1), "Internal cone points should have inward surface normals");
        // GeneratePointsAt appends to the container, so the count before the call is the index of
        // the first new point. Later checks start there to leave out points made with the other
        // material side.
        const int first = points.GetCount();
        cone.SetMaterialSide(1);
        cone.GeneratePointsAt(points, cone.GetDistanceToBottom(), 7);
        bool bottom = points.GetCount() == first + 7;
        for (int i = first; i < points.GetCount(); ++i)
            bottom = bottom && Near(points.Get(i).GetPoint().Distance(cone.GetBottomCentre()), cone.GetBottomRadius());
        Assert(63, bottom, "Points at the distance to bottom should lie at the bottom radius round the bottom centre");
        Assert(64, OnConeSurface(points, first, cone, 1), "External cone points should have outward surface normals");
        // Starting from 0, the range holds twelve points with inward normals followed by seven
        // with outward ones, so the helper has to answer false for the inward side.
        Assert(65, OnConeSurface(points, 0, cone, -1) == false, "The earlier points should keep their own (inward) normals");
        // These five points follow the 12 + 7 earlier ones, from index 19 on. At height 1.5 their
        // circle has radius 5 + 0.5 * 1.5 = 5.75.
        cone.GeneratePointsAt(points, 1.5, 5);
        Assert(66, OnConeSurface(points, first + 7, cone, 1), "Points at any height should lie on the cone");
    }

    // The centres are values: a second call cannot overwrite the first answer.
    void TestCentres()
    {
        vekCone cone;
        cone.SetCenter(vekCoordinate(0, 0, 1));
        cone.SetAxis(vekVector(0, 0, 1));
        // Both answers are held at once, and binding a returned value to a const reference keeps
        // it alive to the end of the test. The centres lie at 1 - 10 = -9 and 1 + 10 = 11 in z.
        const vekCoordinate& top = cone.GetTopCentre();
        const vekCoordinate& bottom = cone.GetBottomCentre();
        Assert(70, NearXYZ(top, 0, 0, -9) && NearXYZ(bottom, 0, 0, 11),
               "Top and bottom centres should both hold their own values, top was " + Text(top));
        cone.SetReverse(true, 1);
        // The getters are called again because top and bottom still hold the centres from before
        // the reversal. Negated distances give 1 + 10 = 11 and 1 - 10 = -9.
        Assert(71, NearXYZ(cone.GetTopCentre(), 0, 0, 11) && NearXYZ(cone.GetBottomCentre(), 0, 0, -9),
               "A reversed cone should place its centres with the distances negated");
    }

    // A cone without slope has its radius at every height of its extent.
    void TestHeightWithoutSlope()
    {
        vekCone cone;
        // HeightAt inverts the radius law: (20 - 15) / 0.5 = 10.
        Assert(80, Near(cone.HeightAt(20), 10) && Near(cone.HeightAt(15), 0), "A sloped cone should find its heights");
        cone.SetHalfAngle(0);
        // With slope 0 that inversion would be 0 / 0, so the result is tested for being finite.
        // The middle of the extent is (-10 + 10) / 2 = 0.
        const double height = cone.HeightAt(15);
        Assert(81, std::isfinite(height) && Near(height, 0), "A cone without slope should answer the middle of its extent");
        // Starting the range at 99 shows that the call really writes both ends.
        vekRange heights(99, 99);
        Assert(82, cone.GetHeightRange(15, heights) && heights.GetMin() == -10 && heights.GetMax() == 10,
               "A cone without slope should answer its whole extent for its own radius");
        // The range still holds -10 from the call before, so this also checks that a failed search
        // leaves its output alone.
        Assert(83, !cone.GetHeightRange(16, heights) && heights.GetMin() == -10,
               "No height of a cone without slope has another radius");
        vekCone sloped;
        // On a slope one radius belongs to one height, so the range shrinks to a single value, (20
        // - 15) / 0.5 = 10 at both ends.
        Assert(84, sloped.GetHeightRange(20, heights) && Near(heights.GetMin(), 10) && Near(heights.GetMax(), 10),
               "A sloped cone should answer one height");
    }

    void TestCopiesAndScale()
    {
        vekCone source;
        source.SetCenter(vekCoordinate(1, 2, 3));
        source.SetMaterialSide(1);
        const vekCone copy(source);
        Assert(90, copy.Equals(source) && Near(copy.GetTopRadius(), 10) && copy.GetMaterialSide() == 1,
               "A copied cone should equal its source");
        vekCone assigned;
        // The changed half angle makes the target differ from the source beforehand, so equality
        // afterwards has to come from the assignment.
        assigned.SetHalfAngle(0.1);
        assigned = source;
        Assert(91, assigned.Equals(source), "An assigned cone should equal its source");
        assigned.SetDistanceToTop(-9);
        Assert(92, !assigned.Equals(source), "Cones of different distances should differ");

        vekCone scaled(source);
        // Scaling multiplies the centre, counted from the origin, as well as the radii and
        // distances. The half angle stays: the radius grows by 20 over a height of 40, still a
        // slope of 0.5.
        scaled.Scale(2);
        Assert(93, Near(scaled.GetTopRadius(), 20) && Near(scaled.GetBottomRadius(), 40) &&
                       NearXYZ(scaled.GetCenter(), 2, 4, 6),
               "A cone scaled by 2 should have radii 20 and 40 about (2, 4, 6)");
        double height = 0;
        double radius = 0;
        AxialAndRadial(Of(scaled.GetTopCentre()), {2, 4, 6}, {0, 0, 1}, height, radius);
        Assert(94, Near(height, -20) && Near(radius, 0), "The scaled top circle should lie at -20");
    }

    // Every point of the cone, on both circles, lies inside its bounding box: for distances
    // of either sign, reversed or not.
    void TestBoundingBox()
    {
        struct Case
        {
            double top, bottom;
            bool reverse;
        };
        // The cases put the centre between the circles, on one of them and outside both. With
        // unequal distances such as -10 and 12 the box centre is off the cone centre, so a wrong
        // sign for the reversal shows.
        const Case cases[] = {{-10, 10, false}, {0, 10, false}, {8, 0, false}, {-10, 12, false}, {-10, 12, true}, {3, 9, true}};
        int check = 100;
        for (const Case& c : cases)
        {
            vekCone cone;
            cone.SetCenter(vekCoordinate(1, 2, 3));
            cone.SetAxis(vekVector(0, 1, 0));
            cone.SetDistanceToTop(c.top);
            cone.SetDistanceToBottom(c.bottom);
            // The radii follow the distances, so the circles have radii 4 and 6 at exactly the
            // heights of the case. The box must be as wide as the larger circle, 2 * 6 = 12, in
            // both cross directions.
            cone.SetRadii(4, 6);
            if (c.reverse)
                cone.SetReverse(true, 1);
            vekBox box;
            cone.GetBoundingBox(box, vekCoordinateSystem());
            // Box along Y: position and height from the two circle heights, in the sense the
            // centres are placed.
            const double sense = c.reverse ? -1 : 1;
            // The 2 is the y of the centre. For -10 and 12 the middle is 2 + 1 = 3, or 2 - 1 = 1
            // when reversed; for 3 and 9 reversed it is 2 - 6 = -4.
            const double middle = 2 + sense * (c.top + c.bottom) / 2;
            vekString message;
            message.Format("A cone between %g and %g%s should have a box of height %g at y = %g, was %g at y = %g", c.top,
                           c.bottom, c.reverse ? " (reversed)" : "", std::fabs(c.top - c.bottom), middle, box.GetHeight(),
                           box.GetPosition().GetY());
            Assert(check++, Near(box.GetHeight(), std::fabs(c.top - c.bottom)) && NearXYZ(box.GetPosition(), 1, middle, 3) &&
                                Near(box.GetWidth(), 12) && Near(box.GetDepth(), 12),
                   message);
        }
        vekCoordinateSystem system;
        system.SetFromAxes(vekCoordinate(10, 20, 30), vekVector(0, 1, 0), vekVector(-1, 0, 0), vekVector(0, 0, 1));
        // The default cone reaches equally far on both sides of the origin, so its box centre
        // lands on the origin of the system, and the box's X axis becomes the system's X axis.
        vekCone cone;
        vekBox box;
        cone.GetBoundingBox(box, system);
        Assert(110, NearXYZ(box.GetPosition(), 10, 20, 30) && NearIJK(box.GetZAxis(), 0, 0, 1) &&
                        NearIJK(box.GetXAxis(), 0, 1, 0),
               "The box should be taken out of the system: X axis (0, 1, 0) at (10, 20, 30)");
    }
};

VEK_REGISTER_UTEST(vekConeUTest);
