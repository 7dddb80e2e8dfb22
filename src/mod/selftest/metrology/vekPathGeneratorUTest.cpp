// The spherical path: around a sphere of radius 95, the moves to five targets on radius 100
// stay outside the sphere and within twice its radius, touch each target and start and end
// on the safe plane; a second path continues the list; the arc point count stays finite
// for clearances of 0 or beyond the radius; settings read back unchanged.

#include "vekMove.h"
#include "vekMoveCO.h"
#include "vekPathGenerator.h"
#include "vekString.h"
#include "vekUTest.h"
#include "vekVPointCO.h"

#include <cmath>

namespace {
// Five points on the axes at distance 100 with vectors towards the centre. The last lies on the
// pole, straight below the safe plane.
vekVPointCO Targets()
{
    vekVPointCO targets;
    const double values[][6] = {{-100, 0, 0, 1, 0, 0}, {0, -100, 0, 0, 1, 0}, {100, 0, 0, -1, 0, 0},
                                {0, 100, 0, 0, -1, 0}, {0, 0, 100, 0, 0, -1}};
    for (const auto& v : values)
        targets.Add(vekVPoint(vekCoordinate(v[0], v[1], v[2]), vekVector(v[3], v[4], v[5])));
    return targets;
}
} // namespace

// A generated path is checked by its geometry and not move by move: distances from the centre, the
// kinds of moves and the two ends. The arc point count is a static calculation and gets its own
// table of limiting cases. m_check numbers the checks across the three methods.
class vekPathGeneratorUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestPath();
        TestArcPointCount();
        TestSettings();
        return HasPassed();
    }

private:
    void TestPath()
    {
        vekPathGenerator generator;
        generator.SetSafePlane(vekVPoint(vekCoordinate(0, 0, 130), vekVector(0, 0, -1)));
        const vekCoordinate centre(0, 0, 0);
        const vekVector axis(0, 0, 1);
        vekMoveCO moves;
        Assert(m_check++, generator.GenerateSphericalPath(centre, axis, Targets(), 5.0, moves, 5.0, 8.0, true, true, false) == 0,
               "GenerateSphericalPath should answer 0");
        int touches = 0;
        for (int i = 0; i < moves.GetCount(); ++i)
        {
            const vekMove& move = *moves.GetAt(i);
            const double r = move.GetPosition().GetMagnitude();
            vekString text;
            text.Format("Move %d (%s) at distance %g from the centre", i, move.GetTypeName(), r);
            // The slack of 0.0001 allows for rounding of points computed on the arcs.
            Assert(m_check++, r >= 95.0 - 0.0001 && r <= 2 * 95.0, text);
            if (move.GetType() == vekMove::TOUCH_TRIGGER_POINT)
            {
                // a 5 along and c 8 against the vector: 3 beyond the target.
                text.Format("Touch %d at distance %g, expected 103", touches, r);
                Assert(m_check++, std::fabs(r - 103.0) < 1e-9, text);
                ++touches;
            }
        }
        Assert(m_check++, touches == 5, "Every target should be touched once");
        // Kept for the second path too, where it is the index of the first appended move.
        const int count = moves.GetCount();
        // The first target (-100, 0, 0) shifted by 5 along its vector (1, 0, 0) gives X = -95, and
        // the height comes from the plane at Z = 130. The last target lies on the axis, so its end
        // point is (0, 0, 130).
        Assert(m_check++, count > 2 && moves.GetAt(0)->GetPosition() == vekCoordinate(-95, 0, 130) &&
                              moves.GetAt(count - 1)->GetPosition() == vekCoordinate(0, 0, 130),
               "The path should start and end on the safe plane above the first and last clearance points");

        // The list is not reset: a second path continues from its last intermediate move.
        vekVPointCO one;
        one.Add(vekVPoint(vekCoordinate(-100, 0, 0), vekVector(1, 0, 0)));
        generator.GenerateSphericalPath(centre, axis, one, 5.0, moves, 5.0, 8.0, false, false, false);
        // The touch is expected in the last place but one, so one move still follows it.
        Assert(m_check++, moves.GetCount() > count + 3 && moves.GetAt(count)->GetType() == vekMove::AUTO_INTERMEDIATE &&
                              moves.GetAt(moves.GetCount() - 2)->GetType() == vekMove::TOUCH_TRIGGER_POINT,
               "A second path should be appended, reaching its target over an arc");
        bool outside = true;
        for (int i = count; i < moves.GetCount(); ++i)
            outside = outside && moves.GetAt(i)->GetPosition().GetMagnitude() >= 95.0 - 0.0001;
        Assert(m_check++, outside, "The continuing arc cuts into the sphere");
    }

    void TestArcPointCount()
    {
        struct Case
        {
            double radius, clearance;
            int expected;
            const char* what;
        };
        const vekCoordinate centre(0, 0, 0);
        const vekVector axis(0, 0, 1);
        // Two points a quarter turn apart about the Z axis.
        const vekCoordinate t(100, 0, 0), u(0, 100, 0);
        // With a clearance of 1 on radius 100, the half angle pi/4 = 0.7854 divided by acos(1 -
        // 1/100) = 0.14154 gives 5.548. Adding 1 and cutting off the fraction leaves 6. A
        // clearance of 0 would make the divisor acos(1) = 0, and one beyond twice the radius would
        // leave the range of acos, so these cases need fixed answers: the maximum and 1.
        const Case cases[] = {
            {0.0, 1.0, 1, "a radius of 0"},
            {100.0, 250.0, 1, "a clearance beyond twice the radius"},
            {100.0, 100.0, 1, "a clearance of the radius"},
            {100.0, 0.0, vekPathGenerator::MAX_ARC_POINTS, "a clearance of 0"},
            {100.0, -5.0, vekPathGenerator::MAX_ARC_POINTS, "a negative clearance"},
            // a quarter circle: h = pi/4, e = acos(0.99) = 0.14154...: 1 + 5.548
            {100.0, 1.0, 6, "a clearance of 1"},
        };
        for (const Case& c : cases)
        {
            const int n = vekPathGenerator::CalcArcPointCount(centre, axis, c.radius, c.clearance, t, u);
            vekString text;
            text.Format("Arc point count with %s: %d, expected %d", c.what, n, c.expected);
            Assert(m_check++, n == c.expected, text);
        }
    }

    void TestSettings()
    {
        vekPathGenerator generator;
        Assert(m_check++, generator.GetClearanceTolerance() == 0.25, "The default clearance tolerance should be 0.25");
        generator.SetClearanceTolerance(3);
        Assert(m_check++, generator.GetClearanceTolerance() == 3, "Set or Get ClearanceTolerance() failed");
        generator.SetSafePlane(vekVPoint(vekCoordinate(100, 200, 300), vekVector(0, 0, -1)));
        // A local copy, so the two references taken from it below stay valid.
        const vekVPoint plane = generator.GetSafePlane();
        const vekCoordinate& p = plane.GetPoint();
        const vekVector& v = plane.GetVector();
        Assert(m_check++, p.GetX() == 100 && p.GetY() == 200 && p.GetZ() == 300 && v.GetI() == 0 && v.GetJ() == 0 &&
                              v.GetK() == -1,
               "Set or Get SafePlane() failed");
    }

    // Starts at 0 and is raised by each check, so the numbers depend on the order of the calls in
    // Run().
    int m_check = 0;
};

VEK_REGISTER_UTEST(vekPathGeneratorUTest);
