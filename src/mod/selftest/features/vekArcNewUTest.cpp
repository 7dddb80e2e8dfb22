// Arcs, both the persistent vekArc and the lightweight vekArcNew: surface angles and sides,
// the angle functions, reversal, copies and conversion between the two, what equal start
// and end angles mean to each, and the point generators (circles, interior points, helices,
// cone grids) checked against closed-form positions and normals.

#include "vekAngle.h"
#include "vekArc.h"
#include "vekArcNew.h"
#include "vekCoordinateSystem.h"
#include "vekFeaturesUTestTools.h"
#include "vekPointFrame.h"
#include "vekUTest.h"
#include "vekVPoint.h"
#include "vekVPointCO.h"

#include <cmath>

using namespace vekFeaturesUTestTools;

namespace {

// The radians of an angle object.
vekAngle Rad(double radians)
{
    return vekAngle(1, radians);
}

// Every point of the list at the radius from the centre, in the plane through the centre
// normal to the unit axis, with a unit radial vector pointing outwards (sign +1) or
// inwards (-1).
bool OnCircle(const vekVPointCO& points, const Triple& centre, const Triple& unitAxis, double radius, double sign)
{
    // An empty list passes, so this says nothing about the number of points.
    for (int i = 0; i < points.GetCount(); ++i)
    {
        const Triple d = Minus(Of(points.Get(i).GetPoint()), centre);
        // The distance alone would accept a whole sphere; the zero component along the axis
        // confines the points to the circle's plane.
        if (!Near(Length(d), radius) || !Near(Dot(d, unitAxis), 0.0))
            return false;
        const Triple v = Of(points.Get(i).GetVector());
        // For unit vectors a dot product of +1 or -1 means parallel or opposite, so one comparison
        // tests both that the vector is radial and which way it points.
        if (!Near(Length(v), 1.0) || !Near(Dot(v, Unit(d)), sign))
            return false;
    }
    return true;
}

} // namespace

// Each test builds its own arcs, so the order in Run carries no meaning. The check numbers are
// grouped in blocks by test, which lets a failing number be traced to its method. The tests up to
// persistence concern mainly vekArc and the angle functions, the last three vekArcNew and the
// conversion between the classes.
class vekArcNewUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestSurfaceAngles();
        TestAngleFunctions();
        TestReverse();
        TestCopies();
        TestDirectionFromAngles();
        TestEqualAngles();
        TestCirclePoints();
        TestCountsAndSteps();
        TestHelix();
        TestConeGrid();
        TestTransformAndPersistence();
        TestArcNewBasics();
        TestArcNewFrames();
        TestConversion();
        return HasPassed();
    }

private:
    // The surface angle is stored within one turn and decides the material side: 0 strictly
    // between pi/2 and 3pi/2, 2 exactly at those two limits, 1 elsewhere. Setting the side works
    // the other way and stores one fixed angle for it.
    void TestSurfaceAngles()
    {
        vekArc arc;
        Assert(1, Near(arc.GetSurfaceAngle(), PI) && arc.GetMaterialSide() == 0,
               "A default arc should have surface angle pi and material side 0");
        struct Case
        {
            double angle;
            double stored;
            int side;
        };
        // Examples: 9pi/4 loses a turn and becomes pi/4, -pi/2 becomes 3pi/2 on side 2, -7pi
        // becomes pi, and a full turn is stored as 0. In the last case doubles are about 0.001
        // apart, so the expected value is the remainder of the rounded sum and not simply 1.
        const Case cases[] = {
            {QUARTER_PI, QUARTER_PI, 1},       {9 * QUARTER_PI, QUARTER_PI, 1}, {-HALF_PI, 3 * HALF_PI, 2},
            {HALF_PI, HALF_PI, 2},             {PI, PI, 0},                     {HALF_PI + 1e-6, HALF_PI + 1e-6, 0},
            {3 * HALF_PI - 1e-6, 3 * HALF_PI - 1e-6, 0}, {TWO_PI, 0.0, 1},     {-7 * PI, PI, 0},
            {1e12 * TWO_PI + 1.0, std::fmod(1e12 * TWO_PI + 1.0, TWO_PI), 1},
        };
        int check = 2;
        for (const Case& c : cases)
        {
            arc.SetSurfaceAngle(c.angle);
            vekString message;
            message.Format("Surface angle %.9g should be stored as %.9g with side %d, was %.9g with side %d", c.angle,
                           c.stored, c.side, arc.GetSurfaceAngle(), arc.GetMaterialSide());
            // The angles 1e-6 inside the limits differ from the limits by no more than about this
            // tolerance, so there it is the side that tells them apart.
            Assert(check++, Near(arc.GetSurfaceAngle(), c.stored, 1e-6) && arc.GetMaterialSide() == c.side, message);
        }
        // The last case left an angle of about 1, already on side 1. Setting that same side must
        // still replace the angle by 0.
        arc.SetMaterialSide(1);
        Assert(20, Near(arc.GetSurfaceAngle(), 0.0) && !arc.IsNotExternal(), "Material side 1 should give surface angle 0");
        arc.SetMaterialSide(2);
        Assert(21, Near(arc.GetSurfaceAngle(), HALF_PI) && arc.IsNotExternal(), "Material side 2 should give pi/2");
        arc.SetMaterialSide(0);
        Assert(22, Near(arc.GetSurfaceAngle(), PI), "Material side 0 should give pi");

        Assert(23, IsInternalAngle(Rad(HALF_PI)) && IsInternalAngle(Rad(3 * HALF_PI)) && IsInternalAngle(Rad(PI)),
               "pi/2, pi and 3pi/2 should be internal angles (limits included)");
        Assert(24, !IsInternalAngle(Rad(HALF_PI - 1e-6)) && !IsInternalAngle(Rad(0)),
               "Angles below pi/2 should not be internal");
    }

    void TestAngleFunctions()
    {
        // The function asks whether two angles lie a full turn apart, so equal angles do not
        // count. The third argument is 1 for radians and 0 for degrees, the fourth is the
        // tolerance; 0 and 359 miss a full turn by 1 degree, more than the 0.5 allowed.
        Assert(30, AnglesCoincide(0, TWO_PI, 1, 0) && !AnglesCoincide(1, 1, 1, 0),
               "In radians 0 and 2pi should coincide and 1 and 1 should not");
        Assert(31, AnglesCoincide(0, 360, 0, 1e-6) && !AnglesCoincide(0, 359, 0, 0.5),
               "In degrees 0 and 360 should coincide and 0 and 359 not within 0.5");
        struct SpanCase
        {
            double a, b, span;
        };
        // Angles that are equal or almost equal span a whole turn and not zero. The sign of that
        // turn is negative for the pair near -1 and positive for the pair near 1.
        const SpanCase spans[] = {
            {0, PI, PI}, {PI, 0, PI}, {1, 1, TWO_PI}, {0.5, 2.5, 2.0}, {-1, -1 + 1e-12, -TWO_PI}, {1, 1 + 1e-12, TWO_PI},
        };
        int check = 32;
        for (const SpanCase& c : spans)
        {
            vekString message;
            message.Format("AngularSpan (%.12g, %.12g) should be %.9g, was %.9g", c.a, c.b, c.span, AngularSpan(c.a, c.b));
            Assert(check++, Near(AngularSpan(c.a, c.b), c.span, 1e-9), message);
        }
        // Clamping is not wrapping: 7 becomes 2pi and not 7 - 2pi = 0.717. The limits themselves
        // come back, so exact comparison works.
        Assert(40, ClampAngle(7) == TWO_PI && ClampAngle(-7) == -TWO_PI && ClampAngle(1) == 1,
               "ClampAngle should limit to [-2pi, 2pi]");
    }

    void TestReverse()
    {
        struct Case
        {
            int mode;
            double start, end;
        };
        // On 0..pi/2, mode 1 mirrors each angle to 2pi minus itself, giving 0 and 3pi/2; mode 2
        // exchanges start and end; mode 0 sets the flag and leaves the angles.
        const Case cases[] = {{1, 0, 3 * HALF_PI}, {2, HALF_PI, 0}, {0, 0, HALF_PI}};
        int check = 50;
        for (const Case& c : cases)
        {
            vekArc arc;
            arc.SetAngles(0, HALF_PI);
            // The list needs points in it, or the check that SetReverse empties it would prove
            // nothing.
            arc.GeneratePoints(3);
            arc.SetReverse(true, c.mode);
            vekString message;
            message.Format("SetReverse (true, %d) on 0..pi/2 should give %.9g..%.9g, was %.9g..%.9g", c.mode, c.start,
                           c.end, arc.GetStartAngle(), arc.GetEndAngle());
            Assert(check++, Near(arc.GetStartAngle(), c.start) && Near(arc.GetEndAngle(), c.end) && arc.GetReverse(),
                   message);
            Assert(check++, arc.GetPointList().GetCount() == 0, "SetReverse should empty the point list");
            // Repeating the call would show a missing test of the flag: a second exchange in mode
            // 2, or a second mirroring in mode 1, would bring 0..pi/2 back.
            arc.SetReverse(true, c.mode);
            Assert(check++, Near(arc.GetStartAngle(), c.start) && Near(arc.GetEndAngle(), c.end),
                   "A second SetReverse with the same flag should change nothing");
        }
        // Mode 1 describes the same arc in the opposite sense: with the axis reversed the
        // start and end points stay where they were.
        vekArc arc;
        arc.SetAngles(0.3, 1.2);
        vekCoordinate start;
        vekCoordinate end;
        // Both end points must be taken before SetReverse changes the angles they depend on.
        arc.StartPoint(start);
        arc.EndPoint(end);
        arc.SetReverse(true, 1);
        vekArc mirrored(arc);
        // Seen about the opposite axis with the same direction, an angle of 2pi - 0.3 lands where
        // 0.3 did about the original axis. Direction and angles are set again after the axis so
        // that the comparison rests on known values.
        mirrored.SetAxis(vekVector(0, 0, -1));
        mirrored.SetDirection(vekVector(1, 0, 0));
        mirrored.SetAngles(arc.GetStartAngle(), arc.GetEndAngle());
        vekCoordinate mirroredStart;
        mirrored.StartPoint(mirroredStart);
        Assert(60, mirroredStart == start, "Reversed in mode 1, the start point seen about the reversed axis should stay, was " + Text(mirroredStart));
    }

    // A copy takes over the material side and not the exact surface angle, and it leaves the
    // generated points behind. Equality follows the same idea: it looks at the side and ignores
    // the angle within it.
    void TestCopies()
    {
        vekArc source;
        source.SetSurfaceAngle(QUARTER_PI);
        source.SetRadius(7);
        source.SetCenter(vekCoordinate(1, 2, 3));
        source.GeneratePoints(5);
        // The source has angle pi/4, which is side 1, and the angle that stands for side 1 is 0.
        const vekArc copy(source);
        Assert(70, Near(copy.GetSurfaceAngle(), 0.0) && copy.GetMaterialSide() == 1,
               "A copy of an arc with surface angle pi/4 should have surface angle 0 (its side's angle)");
        Assert(71, copy.GetPointList().GetCount() == 0, "A copied arc should start with an empty point list");
        Assert(72, copy.Equals(source), "A copy should equal its source");
        vekArc other(source);
        other.SetRadius(7 + 1e-6);
        Assert(73, !other.Equals(source), "Arcs of different radius should differ");
        // Assigning the source again undoes the changed radius, so the next two checks depend on
        // the surface alone.
        other = source;
        // pi/4 + 0.1 is about 0.885, still below pi/2, so the side stays 1 while the angle
        // differs.
        other.SetSurfaceAngle(QUARTER_PI + 0.1);
        Assert(74, other.Equals(source), "The surface angle itself should not be compared");
        other.SetMaterialSide(0);
        Assert(75, !other.Equals(source), "Arcs of different material side should differ");
    }

    // The fault: an arc built from angles had a zero direction until SetDirection.
    void TestDirectionFromAngles()
    {
        // The axis (0, 1, 1) is tilted, so a fixed default direction along Y or Z would not be
        // orthogonal to it.
        const vekVPoint centreAndAxis(vekCoordinate(1, 2, 3), vekVector(0, 1, 1, true));
        // After the centre and axis come the start angle, the end angle, the surface angle and the
        // radius. Surface angle pi is the internal side, hence the inward vectors expected below.
        vekArc arc(centreAndAxis, Rad(0), Rad(PI), Rad(PI), 5);
        Assert(80, arc.HasDirection(), "An arc built from angles should have a usable direction");
        Assert(81, Near(Dot(Of(arc.GetDirection()), Of(arc.GetAxis())), 0.0) && Near(Length(Of(arc.GetDirection())), 1.0),
               "Its direction should be a unit vector orthogonal to the axis, was " + Text(arc.GetDirection()));
        arc.GeneratePoints(7);
        Assert(82, OnCircle(arc.GetPointList(), {1, 2, 3}, Unit({0, 1, 1}), 5, -1),
               "Its points should lie on the circle of radius 5 with inward vectors");
        arc.SetDirection(vekVector());
        Assert(83, !arc.HasDirection(), "An arc with a zero direction should say it has none");
        // (0, 2, 2) is parallel to the axis and has no part in the circle's plane from which
        // angles could be measured. vekArc keeps it and reports it as unusable, whereas vekArcNew
        // replaces such a direction.
        arc.SetDirection(vekVector(0, 2, 2));
        Assert(84, !arc.HasDirection(), "A direction along the axis should not count as usable");
    }

    // Equal start and end angles make a full circle for both arc classes.
    void TestEqualAngles()
    {
        const vekVPoint centreAndAxis(vekCoordinate(), vekVector(0, 0, 1));
        vekArc arc(centreAndAxis, Rad(1), Rad(1), Rad(PI), 10);
        Assert(90, arc.IsFullCircle() && arc.GetCircle(), "A vekArc with equal angles should be a full circle");
        arc.GeneratePoints(-1);
        Assert(91, arc.GetPointList().GetCount() == 160, "Its default count should be that of a full turn, 160");
        const vekVPointCO& points = arc.GetPointList();
        // 160 points over a full turn are pi/80 apart, so the last lies one step before the start,
        // at 1 - pi/80 = 0.961, and the start point is not repeated.
        const double lastAngle = std::atan2(points.Get(159).GetPoint().GetY(), points.Get(159).GetPoint().GetX());
        Assert(92, Near(lastAngle, 1 - PI / 80, 1e-9), "The points should run once round from angle 1");
        vekArc open(centreAndAxis, Rad(1), Rad(2), Rad(PI), 10);
        Assert(93, !open.IsFullCircle() && !open.GetCircle(), "An arc from 1 to 2 should not be a full circle");
        vekArc turn(centreAndAxis, Rad(1), Rad(1 + TWO_PI), Rad(PI), 10);
        Assert(94, turn.IsFullCircle(), "Angles a full turn apart should make a full circle");

        vekArcNew light;
        light.SetAngles(1, 1);
        Assert(95, light.IsFullCircle() && Near(light.GetSweep(), TWO_PI),
               "A vekArcNew with equal angles should be a full circle with sweep 2pi");
        light.SetAngles(1, 2);
        Assert(96, !light.IsFullCircle() && Near(light.GetSweep(), 1.0), "A vekArcNew from 1 to 2 should sweep 1");
    }

    // The spacing depends on the kind of arc: a full circle is divided by the number of points, so
    // the start is not repeated, while an open arc is divided by one less, so both ends are
    // included.
    void TestCirclePoints()
    {
        vekArc arc;
        // A count of -1 asks for the default, which is 160 for a full turn.
        arc.GeneratePoints(-1);
        const vekVPointCO& points = arc.GetPointList();
        Assert(100, points.GetCount() == 160, "A default full circle should give 160 points");
        Assert(101, NearXYZ(points.Get(0).GetPoint(), 20, 0, 0) && NearIJK(points.Get(0).GetVector(), -1, 0, 0),
               "The first point should be (20, 0, 0) with vector (-1, 0, 0)");
        bool spaced = true;
        for (int i = 0; i < points.GetCount(); ++i)
        {
            const vekCoordinate& p = points.Get(i).GetPoint();
            spaced = spaced && NearXYZ(p, 20 * std::cos(i * PI / 80), 20 * std::sin(i * PI / 80), 0);
        }
        Assert(102, spaced, "Point i should lie at angle i pi/80 on the circle of radius 20");
        Assert(103, OnCircle(points, {0, 0, 0}, {0, 0, 1}, 20, -1), "Internal points should have inward unit vectors");

        vekArc boss;
        // Side 1 turns the vectors outwards; the default side 0 in the block above gives inward
        // ones.
        boss.SetMaterialSide(1);
        boss.GeneratePoints(4);
        Assert(104, NearIJK(boss.GetPointList().Get(0).GetVector(), 1, 0, 0) &&
                        OnCircle(boss.GetPointList(), {0, 0, 0}, {0, 0, 1}, 20, 1),
                "External points should have outward vectors, the first (1, 0, 0)");

        // A tilted circle: axis (1, 1, 1), centre (3, -2, 5), radius 4; points lie at 4 from
        // the centre in the plane normal to the axis.
        vekArc tilted;
        tilted.SetCenter(vekCoordinate(3, -2, 5));
        tilted.SetAxis(vekVector(1, 1, 1));
        tilted.SetRadius(4);
        tilted.GeneratePoints(9);
        // OnCircle does not care where on the circle the points begin, so no direction has to be
        // assumed for the tilted axis. The start is compared with StartPoint instead.
        Assert(105, OnCircle(tilted.GetPointList(), {3, -2, 5}, Unit({1, 1, 1}), 4, -1),
               "Points of a tilted circle should lie on it with radial vectors");
        vekCoordinate start;
        tilted.StartPoint(start);
        Assert(106, start == tilted.GetPointList().Get(0).GetPoint(), "The first point should be the start point");

        vekArc half;
        half.SetAngles(0, PI);
        half.GeneratePoints(3);
        const vekVPointCO& three = half.GetPointList();
        Assert(107, three.GetCount() == 3 && NearXYZ(three.Get(0).GetPoint(), 20, 0, 0) &&
                        NearXYZ(three.Get(1).GetPoint(), 0, 20, 0) && NearXYZ(three.Get(2).GetPoint(), -20, 0, 0),
               "An arc from 0 to pi with three points should give angles 0, pi/2 and pi");
        // Three is the smallest count GeneratePoints will use on an open arc.
        for (int count : {1, 2})
        {
            vekArc small;
            small.SetAngles(0, PI);
            small.GeneratePoints(count);
            Assert(108, small.GetPointList().GetCount() == 3, "Counts of 1 and 2 should be raised to 3");
        }
        // The list still holds the three points from above, so appending three more gives six.
        half.GeneratePoints(3);
        Assert(109, half.GetPointList().GetCount() == 6, "GeneratePoints should append to the list");
        // The radius was already 20, so the list is emptied even when a setter brings no new
        // value.
        half.SetRadius(20);
        Assert(110, half.GetPointList().GetCount() == 0, "A setter should empty the point list");
        half.GeneratePoints(3);
        // This setter is the exception: it leaves the generated points in place.
        half.SetSurfaceAngle(0);
        Assert(111, half.GetPointList().GetCount() == 3, "SetSurfaceAngle should keep the point list");
    }

    // A step or a chord deviation is turned into a point count, which is rounded, raised to at
    // least 3 and refused when the step is not positive or the count does not fit an int.
    void TestCountsAndSteps()
    {
        // It records from the beginning, so the count of one checked further down also shows that
        // the ordinary steps before it reported nothing.
        CastReportRecorder reports;
        vekArc arc;
        arc.SetRadius(10);
        arc.SetAngles(0, PI);
        // Arc length 10 pi = 31.4159; step 3 gives 10.47, rounded to 10.
        Assert(120, arc.GeneratePointsByStep(3).GetCount() == 10, "An arc of length 10 pi by step 3 should get 10 points");
        // The radius stays 10; the setter is called to empty the list before the next count is
        // taken.
        arc.SetRadius(10);
        Assert(121, arc.GeneratePointsByStep(100).GetCount() == 3, "A long step should still give 3 points");
        arc.SetRadius(10);
        // No emptying is needed between these calls or before the next, because none of them adds
        // a point.
        Assert(122, arc.GeneratePointsByStep(0).GetCount() == 0 && arc.GeneratePointsByStep(-1).GetCount() == 0,
               "A step that is not positive should generate nothing");
        Assert(123, arc.GeneratePointsByStep(1e-300).GetCount() == 0 && reports.GetCount() == 1,
               "A step whose count leaves the int range should be reported and generate nothing");
        // Chord deviation d on radius r: step 2 r acos((r - d) / r).
        arc.SetRadius(10);
        // With d = 1 and r = 10 the step is 20 acos(0.9) = 9.02, and 31.42 / 9.02 = 3.48 rounds to
        // 3.
        const int expected = static_cast<int>(std::floor(10 * PI / (20 * std::acos(0.9)) + 0.5));
        Assert(124, arc.GeneratePointsByDeviation(1).GetCount() == expected, "The count by deviation should follow the chord");
        arc.SetRadius(10);
        // Without the limit the cosine would be (10 - 50) / 10 = -4, for which acos has no value.
        Assert(125, arc.GeneratePointsByDeviation(50).GetCount() == 3, "A deviation above the radius should be limited");

        vekArc interior;
        interior.SetAngles(0, PI);
        interior.SetCircle(false);
        // Interior points leave out both ends: three of them divide 0..pi into four equal parts,
        // so point i lies at (i + 1) pi/4.
        interior.GetInteriorPoints(3);
        const vekVPointCO& inside = interior.GetPointList();
        Assert(126, inside.GetCount() == 3 && NearXYZ(inside.Get(0).GetPoint(), 20 * std::cos(PI / 4), 20 * std::sin(PI / 4), 0) &&
                        NearXYZ(inside.Get(2).GetPoint(), 20 * std::cos(3 * PI / 4), 20 * std::sin(3 * PI / 4), 0),
               "Three interior points of 0..pi should lie at pi/4, pi/2 and 3pi/4");
        // Unlike GeneratePoints, this does not append. The reference inside still refers to the
        // arc's own list, so it would show any added point.
        interior.GetInteriorPoints(5);
        Assert(127, inside.GetCount() == 3, "Interior points should only fill an empty list");
        vekArc one;
        one.SetAngles(0, PI);
        one.GetInteriorPoints(-1);
        Assert(128, one.GetPointList().GetCount() == 1 && NearXYZ(one.GetPointList().Get(0).GetPoint(), 0, 20, 0),
               "The default interior point of 0..pi should be the middle one");

        vekArc first;
        // No points have been generated here, so FirstPoint has to work the position out from the
        // arc itself.
        const vekVPoint point = first.FirstPoint();
        Assert(129, NearXYZ(point.GetPoint(), 20, 0, 0), "FirstPoint should be the point at the start angle");
    }

    // Helix over two turns on a cone: from height 10 and radius 8 down to height 0 and radius
    // 4. Each point has the interpolated height and radius; the vectors are unit normals of
    // the cone: orthogonal to its slant line and to the circle's tangent.
    void TestHelix()
    {
        const double h0 = 0, r0 = 4, h1 = 10, r1 = 8;
        const int n = 41;
        vekArc arc;
        // The heights and radii are passed with the h0 end first, yet the helix starts at the h1
        // end as long as the reversing flag is false. With 41 points over two turns each step
        // turns by pi/10, drops 0.25 and shrinks the radius by 0.1; point 20 is at height 5,
        // radius 6, after one full turn.
        arc.GenerateHelixPoints(vekCoordinate(1, 1, 1), h0, r0, h1, r1, vekVector(0, 0, 1), vekVector(1, 0, 0), true, 1, 0,
                                TWO_PI, 2, n, false, false);
        const vekVPointCO& points = arc.GetPointList();
        Assert(140, points.GetCount() == n, "The helix should have 41 points");
        // Starting from the count keeps the loop from reading beyond a list that is too short.
        bool ok = points.GetCount() == n;
        // The radius grows by 4 over a height of 10, so the slant line runs 0.4 outwards for each
        // unit upwards.
        const double slope = (r1 - r0) / (h1 - h0);
        for (int i = 0; ok && i < n; ++i)
        {
            const double height = h1 - i * (h1 - h0) / (n - 1);
            const double radius = r1 + i * (r0 - r1) / (n - 1);
            const double angle = i * 2 * TWO_PI / (n - 1);
            ok = NearXYZ(points.Get(i).GetPoint(), 1 + radius * std::cos(angle), 1 + radius * std::sin(angle), 1 + height);
            const Triple v = Of(points.Get(i).GetVector());
            const Triple radial = {std::cos(angle), std::sin(angle), 0};
            const Triple slant = {radial.x * slope, radial.y * slope, 1};
            const Triple tangent = {-std::sin(angle), std::cos(angle), 0};
            // Being orthogonal to slant and tangent fixes the normal only up to its sign; the last
            // condition picks the outward one.
            ok = ok && Near(Length(v), 1) && Near(Dot(v, slant), 0) && Near(Dot(v, tangent), 0) && Dot(v, radial) > 0;
        }
        Assert(141, ok, "Helix points should follow the closed form, with outward cone normals");

        vekArc single;
        // With a single point there is no interval to interpolate over, as n - 1 is 0, so the
        // helix must fall back to its first end: radius 8 at height 10.
        single.GenerateHelixPoints(vekCoordinate(), h0, r0, h1, r1, vekVector(0, 0, 1), vekVector(1, 0, 0), true, 0, 0,
                                   TWO_PI, 1, 1, false, false);
        Assert(142, single.GetPointList().GetCount() == 1 && NearXYZ(single.GetPointList().Get(0).GetPoint(), r1, 0, h1),
               "A helix of one point should give the point at the first height and radius");
        vekArc none;
        none.GenerateHelixPoints(vekCoordinate(), h0, r0, h1, r1, vekVector(0, 0, 1), vekVector(1, 0, 0), true, 0, 0,
                                 TWO_PI, 1, 0, false, false);
        Assert(143, none.GetPointList().GetCount() == 0, "A helix of no points should give none");

        // The radius shrinking with the height: the normals still stand on the surface.
        vekArc shrinking;
        // Here the radius falls from 8 to 4 as the height rises from 0 to 10, side 0 asks for
        // inward normals, and the reversing flag makes the helix begin at the h0 end, at (8, 0,
        // 0).
        shrinking.GenerateHelixPoints(vekCoordinate(), 0, 8, 10, 4, vekVector(0, 0, 1), vekVector(1, 0, 0), true, 0, 0,
                                      TWO_PI, 1, 5, true, false);
        const vekVPointCO& back = shrinking.GetPointList();
        bool normal = back.GetCount() == 5;
        for (int i = 0; normal && i < back.GetCount(); ++i)
        {
            const Triple p = Of(back.Get(i).GetPoint());
            // The axis is Z through the origin, so the radial direction can be read off the point
            // itself without knowing its angle.
            const Triple radial = Unit({p.x, p.y, 0});
            const Triple slant = {radial.x * -0.4, radial.y * -0.4, 1};
            const Triple v = Of(back.Get(i).GetVector());
            normal = Near(Dot(v, slant), 0) && Dot(v, radial) < 0;
        }
        Assert(144, normal, "On a cone narrowing upwards the internal normals should stand on the surface");
        Assert(145, NearXYZ(back.Get(0).GetPoint(), 8, 0, 0), "With reversed order the helix should start at the far end");
        // The same call again must leave five points; appending would make ten.
        shrinking.GenerateHelixPoints(vekCoordinate(), 0, 8, 10, 4, vekVector(0, 0, 1), vekVector(1, 0, 0), true, 0, 0,
                                      TWO_PI, 1, 5, true, false);
        Assert(146, back.GetCount() == 5, "The helix should only fill an empty list");
    }

    // Grid on a cone from the bottom circle (height -5, radius 10) to the top (height 5,
    // radius 6): every point lies on the cone, lines alternate direction, normals are
    // constant along a line and stand on the surface.
    void TestConeGrid()
    {
        const double hb = -5, rb = 10, ht = 5, rt = 6;
        // There are m lines of k points, stored line after line, so point i of line j is at index
        // j * k + i.
        const int m = 4, k = 5;
        vekArc arc;
        arc.GenerateConeGrid(vekCoordinate(), hb, rb, ht, rt, vekVector(0, 0, 1), vekVector(1, 0, 0), true, 1, 0, HALF_PI, m, k);
        const vekVPointCO& points = arc.GetPointList();
        Assert(150, points.GetCount() == m * k, "The grid should have 4 lines of 5 points");
        bool onCone = points.GetCount() == m * k;
        bool zigzag = true;
        for (int j = 0; onCone && j < m; ++j)
        {
            // Over an open range the lines include both ends: four lines over pi/2 lie at 0, 30,
            // 60 and 90 degrees.
            const double angle = j * HALF_PI / (m - 1);
            const Triple radial = {std::cos(angle), std::sin(angle), 0};
            const Triple slant = {radial.x * (rt - rb) / (ht - hb), radial.y * (rt - rb) / (ht - hb), 1};
            for (int i = 0; i < k; ++i)
            {
                const vekVPoint& point = points.Get(j * k + i);
                const Triple p = Of(point.GetPoint());
                const double height = p.z;
                // The radius is worked out from the point's own height, for example 8 at height 0,
                // so this check holds whatever the order of the points. The order is tested by
                // zigzag alone.
                const double radius = rb + (height - hb) * (rt - rb) / (ht - hb);
                onCone = onCone && NearXYZ(point.GetPoint(), radius * radial.x, radius * radial.y, height);
                const Triple v = Of(point.GetVector());
                onCone = onCone && Near(Length(v), 1) && Near(Dot(v, slant), 0) && Dot(v, radial) > 0;
                const double expected = (j % 2 == 0) ? ht - i * (ht - hb) / (k - 1) : hb + i * (ht - hb) / (k - 1);
                zigzag = zigzag && Near(height, expected);
            }
        }
        Assert(151, onCone, "Grid points should lie on the cone with outward unit normals");
        Assert(152, zigzag, "Even lines should run from the top down, odd lines back up");

        vekArc oneLine;
        // A single line leaves no interval between lines to divide the angle by, so it is placed
        // at the start angle.
        oneLine.GenerateConeGrid(vekCoordinate(), hb, rb, ht, rt, vekVector(0, 0, 1), vekVector(1, 0, 0), true, 0, 0, HALF_PI, 1, 3);
        Assert(153, oneLine.GetPointList().GetCount() == 3 && NearXYZ(oneLine.GetPointList().Get(0).GetPoint(), rt, 0, ht),
               "One line should lie at the start angle");
        vekArc onePoint;
        onePoint.GenerateConeGrid(vekCoordinate(), hb, rb, ht, rt, vekVector(0, 0, 1), vekVector(1, 0, 0), true, 0, 0, HALF_PI, 3, 1);
        Assert(154, onePoint.GetPointList().GetCount() == 3, "One point per line should give one point on each line");
        vekArc full;
        // On a full turn the range is divided by the four lines and not by three, or the last line
        // would fall on the first. With two points per line, index 2 is the start of the second
        // line, which begins at the bottom: (0, 10, -5).
        full.GenerateConeGrid(vekCoordinate(), hb, rb, ht, rt, vekVector(0, 0, 1), vekVector(1, 0, 0), true, 0, 0, TWO_PI, 4, 2);
        Assert(155, NearXYZ(full.GetPointList().Get(2).GetPoint(), 0, rb, hb),
               "On a full circle four lines should lie a quarter turn apart (the second at pi/2)");
        // The slant line at angle 0 is (-0.4, 0, 1). Its product with (-1, 0, -0.4) is 0.4 - 0.4 =
        // 0, and the length of that normal is the root of 1 + 0.16.
        Assert(156, NearIJK(full.GetPointList().Get(0).GetVector(), -1 / std::sqrt(1.16), 0, -0.4 / std::sqrt(1.16)),
               "Internal grid normals should point into the hole: (-1, 0, -0.4) normalised");
    }

    void TestTransformAndPersistence()
    {
        vekArc arc;
        arc.SetCenter(vekCoordinate(1, 2, 3));
        arc.SetAxis(vekVector(0, 1, 0));
        arc.SetRadius(12.5);
        arc.SetAngles(0.25, 2.5);
        // pi/4 is deliberately not the angle that stands for its side, which is 0, so a save that
        // kept just the side would be noticed after loading.
        arc.SetSurfaceAngle(QUARTER_PI);
        arc.SetReverse(true, 0);
        arc.SetCircle(false);
        vekCoordinateSystem system;
        // The centre minus the origin is (-9, 2, 3). Its products with the axes (0, 1, 0), (-1, 0,
        // 0) and (0, 0, 1) give 2, 9 and 3, and the arc's axis (0, 1, 0) becomes (1, 0, 0).
        system.SetFromAxes(vekCoordinate(10, 0, 0), vekVector(0, 1, 0), vekVector(-1, 0, 0), vekVector(0, 0, 1));
        vekArc moved(arc);
        // The copy above reduced the surface angle to 0, so it is set again to match the source.
        moved.SetSurfaceAngle(QUARTER_PI);
        moved.Transform(system, true);
        // Into the system: p' = R (p - origin), R's rows the axes.
        Assert(160, NearXYZ(moved.GetCenter(), 2, 9, 3) && NearIJK(moved.GetAxis(), 1, 0, 0),
               "Into the system the centre should be (2, 9, 3) and the axis (1, 0, 0), was " + Text(moved.GetCenter()));
        moved.Transform(system, false);
        Assert(161, moved.Equals(arc), "Out of the system again the arc should be as before");

        const std::unique_ptr<vekClassBase> object = SavedAndLoaded(arc);
        // An object of another type gives a null pointer here, which the check below turns into a
        // failure. The surface angle is compared separately because Equals ignores it.
        const auto* loaded = dynamic_cast<const vekArc*>(object.get());
        Assert(162, loaded && loaded->Equals(arc) && Near(loaded->GetSurfaceAngle(), QUARTER_PI) && !loaded->GetCircle(),
               "A saved arc should load back with every field");
    }

    // vekArcNew keeps itself consistent in its setters: the axis always ends up as a unit vector
    // and the direction as a unit vector orthogonal to it, even when the values passed in cannot
    // be used directly.
    void TestArcNewBasics()
    {
        vekArcNew arc;
        Assert(170, arc.GetSurfaceType() == 0 && arc.IsNotExternal(), "A default vekArcNew should be internal");
        arc.SetSurfaceType(1);
        Assert(171, arc.GetSurfaceType() == 1 && Near(arc.GetSurfaceAngle(), 0), "SetSurfaceType (1) should be external");
        // Surface types other than 0 and 1 all end as type 2, so 5 is not kept.
        arc.SetSurfaceType(5);
        Assert(172, arc.GetSurfaceType() == 2 && Near(arc.GetSurfaceAngle(), HALF_PI), "Other types should give pi/2");

        struct WrapCase
        {
            double in, out;
        };
        // A full turn stays 2pi here, although vekArc stores a surface angle of 2pi as 0; this
        // lets an end angle of 2pi remain distinct from a start angle of 0. -2pi does become 0,
        // and 5pi loses two turns to give pi.
        const WrapCase wraps[] = {{-HALF_PI, 3 * HALF_PI}, {TWO_PI, TWO_PI}, {5 * PI, PI}, {0, 0}, {-TWO_PI, 0}};
        int check = 173;
        for (const WrapCase& c : wraps)
        {
            vekString message;
            message.Format("WrapAngle (%.9g) should be %.9g, was %.9g", c.in, c.out, WrapAngle(c.in));
            Assert(check++, Near(WrapAngle(c.in), c.out), message);
        }

        arc.SetAxis(vekVector(0, 0, 5));
        Assert(180, NearIJK(arc.GetAxis(), 0, 0, 1), "The axis should be normalised");
        arc.SetAxis(vekVector());
        Assert(181, NearIJK(arc.GetAxis(), 0, 0, 1), "An axis of no length should become (0, 0, 1)");
        arc.SetAxis(vekVector(1, 1, 0));
        Assert(182, Near(Dot(Of(arc.GetDirection()), Of(arc.GetAxis())), 0) && Near(Length(Of(arc.GetDirection())), 1),
               "The direction should be made orthogonal to a new axis");
        // The axis is (1, 1, 0) at this point, so (3, 3, 0) has no part orthogonal to it and
        // another direction has to be chosen.
        arc.SetDirection(vekVector(3, 3, 0));
        Assert(183, Near(Dot(Of(arc.GetDirection()), Of(arc.GetAxis())), 0) && Near(Length(Of(arc.GetDirection())), 1),
               "A direction along the axis should be replaced by one orthogonal to it, was " + Text(arc.GetDirection()));
        arc.SetDiameter(9);
        Assert(184, arc.GetRadius() == 4.5 && arc.GetDiameter() == 9, "Diameter 9 should give radius 4.5");

        vekArcNew a;
        vekArcNew b;
        b = a;
        Assert(185, a.Equals(b), "Arcs should be equal after assignment");
        b.SetSurfaceAngle(0);
        Assert(186, !a.Equals(b), "Arcs should differ after one gets surface angle 0");

        vekArcNew open;
        // The checks that follow build on each other through this arc: SwapAngles gives 1.5..0.5,
        // SetReverse exchanges them back to 0.5..1.5, and the sweep and Reverse are then tested in
        // that state.
        open.SetAngles(0.5, 1.5);
        open.SwapAngles();
        Assert(187, Near(open.GetStartAngle(), 1.5) && Near(open.GetEndAngle(), 0.5), "SwapAngles should exchange the angles");
        vekArcNew full;
        // On a full circle an exchange would turn 0..2pi into 2pi..0, so the angles are left
        // alone.
        full.SwapAngles();
        Assert(188, Near(full.GetStartAngle(), 0) && Near(full.GetEndAngle(), TWO_PI), "SwapAngles should leave a full circle");
        open.SetReverse(true);
        Assert(189, open.GetReverse() && Near(open.GetStartAngle(), 0.5), "SetReverse should swap the angles back");
        // A second exchange would put the start back at 1.5, so this shows that the flag is
        // compared first.
        open.SetReverse(true);
        Assert(190, Near(open.GetStartAngle(), 0.5), "SetReverse with the same flag should do nothing");
        // Sweep in the reversed sense: from 0.5 down to 1.5 is 2pi - 1.
        Assert(191, Near(open.GetSweep(), TWO_PI - 1), "A reversed arc from 0.5 to 1.5 should sweep 2pi - 1");
        // Clockwise about one axis is anticlockwise about its opposite. Flipping the axis, turning
        // 0.5 into 2pi - 0.5 and clearing the flag therefore belong together; with one of them
        // left out the arc would run elsewhere.
        open.Reverse();
        Assert(192, !open.GetReverse() && NearIJK(open.GetAxis(), 0, 0, -1) && Near(open.GetStartAngle(), TWO_PI - 0.5),
               "Reverse should flip the axis, mirror the angles and toggle the flag");
    }

    // Frames along an arc of radius 3 about (0, 0, 1) at (1, 1, 1): the point at the angle,
    // the tangent along the sense of travel, the normal outwards or inwards.
    void TestArcNewFrames()
    {
        vekArcNew arc;
        arc.SetCenter(vekCoordinate(1, 1, 1));
        arc.SetRadius(3);
        arc.SetAngles(0, PI);
        // Values of t outside the range give the nearest end: -3 gives the start and 7 the end.
        Assert(200, Near(arc.AngleAt(0), 0) && Near(arc.AngleAt(1), PI) && Near(arc.AngleAt(0.5), HALF_PI) &&
                        Near(arc.AngleAt(-3), 0) && Near(arc.AngleAt(7), PI),
               "AngleAt should run from the start to the end angle, t limited to [0, 1]");
        int check = 201;
        for (double t : {0.0, 0.3, 0.5, 1.0})
        {
            const double angle = t * PI;
            vekPointFrame frame;
            arc.FrameAt(t, frame);
            // The tangent is the direction in which the point moves as the angle grows, and the
            // normal points to the centre. At t = 0 the point is (4, 1, 1), the tangent (0, 1, 0)
            // and the normal (-1, 0, 0).
            const bool ok = NearXYZ(frame.GetPoint(), 1 + 3 * std::cos(angle), 1 + 3 * std::sin(angle), 1) &&
                            NearIJK(frame.GetTangent(), -std::sin(angle), std::cos(angle), 0) &&
                            NearIJK(frame.GetNormal(), -std::cos(angle), -std::sin(angle), 0);
            vekString message;
            message.Format("The internal frame at t = %.2f should lie at angle %.4f with an inward normal", t, angle);
            Assert(check++, ok, message);
        }
        arc.SetSurfaceType(1);
        // This also exchanges the angles, so the arc now starts at pi and ends at 0.
        arc.SetReverse(true);
        vekPointFrame frame;
        arc.FrameAt(0.25, frame);
        // Reversed: from pi down to 0 the long way round is 2pi - pi = pi clockwise.
        const double angle = PI - 0.25 * PI;
        // At 3pi/4 the point is about (-1.12, 3.12, 1). Compared with the forward internal arc,
        // both tangent and normal change sign: the first through the reversal, the second through
        // surface type 1.
        Assert(210, NearXYZ(frame.GetPoint(), 1 + 3 * std::cos(angle), 1 + 3 * std::sin(angle), 1) &&
                        NearIJK(frame.GetTangent(), std::sin(angle), -std::cos(angle), 0) &&
                        NearIJK(frame.GetNormal(), std::cos(angle), std::sin(angle), 0),
               "A reversed external arc should run clockwise with outward normals");
    }

    void TestConversion()
    {
        vekArc arc;
        arc.SetSurfaceAngle(QUARTER_PI);
        arc.SetCenter(vekCoordinate(4, 5, 6));
        arc.SetAxis(vekVector(0, 0, 2));
        arc.SetRadius(9);
        vekArcNew light;
        // CopyFrom keeps the exact surface angle pi/4, where copying one vekArc to another would
        // reduce it to 0.
        light.CopyFrom(arc);
        Assert(220, Near(light.GetSurfaceAngle(), QUARTER_PI) && NearXYZ(light.GetCenter(), 4, 5, 6) &&
                        NearIJK(light.GetAxis(), 0, 0, 1) && light.GetRadius() == 9,
               "CopyFrom should take centre, unit axis, radius and surface angle pi/4");
        // The source is changed for two reasons: to show that the light arc holds its own values,
        // and to give CopyTo something different to overwrite.
        arc.SetSurfaceAngle(PI);
        arc.SetRadius(1);
        Assert(221, Near(light.GetSurfaceAngle(), QUARTER_PI) && light.GetRadius() == 9,
               "Later changes of the vekArc should not reach the copy");
        light.CopyTo(arc);
        // The side follows from the angle again: pi/4 lies below pi/2, so the vekArc goes from
        // side 0 back to side 1.
        Assert(222, Near(arc.GetSurfaceAngle(), QUARTER_PI) && arc.GetRadius() == 9 && arc.GetMaterialSide() == 1,
               "CopyTo should give the vekArc surface angle pi/4 again");
    }
};

VEK_REGISTER_UTEST(vekArcNewUTest);
