// Helix points over cones of both axis senses, both turning senses, rising and falling
// heights and opening and closing surface angles: every point lies on the cone, the first
// on the bottom circle, the last on the top circle, each vector is a unit vector normal to
// the cone's line through the point, and the points are appended to what the list held.

#include "vekAngle.h"
#include "vekCone.h"
#include "vekPointCalculator.h"
#include "vekString.h"
#include "vekUTest.h"
#include "vekVPointCO.h"

#include <cmath>

class vekPointCalculatorUTest : public vekUTest
{
public:
    bool Run() override
    {
        int check = 0;
        for (double axisK : {1.0, -1.0})
            for (bool ccw : {true, false})
                for (double height : {40.0, -40.0})
                    for (double sfa : {45.0, 315.0, 135.0})
                        CheckCone(check, axisK, ccw, height, sfa);
        return HasPassed();
    }

private:
    void CheckCone(int& check, double axisK, bool ccw, double height, double sfa)
    {
        const vekVPoint axis(vekCoordinate(0, 0, 0), vekVector(0, 0, axisK));
        const vekCone cone(axis, vekAngle(0, 0.0), vekAngle(0, 360.0), vekAngle(0, sfa), 50.0, vekVector(1, 0, 0), !ccw,
                           height);
        vekVPointCO points;
        points.Add(vekVPoint(vekCoordinate(1, 2, 3)));
        const int n = 33;
        vekPointCalculator().CalcConePoints(cone, 4.0, n, points);
        vekString what;
        what.Format("Axis K %g, %s, height %g, surface angle %g: ", axisK, ccw ? "ccw" : "cw", height, sfa);
        Assert(check++, points.GetCount() == n + 1 && points.Get(0).GetPoint() == vekCoordinate(1, 2, 3),
               what + "the points were not appended to the list");
        if (points.GetCount() != n + 1)
            return;
        double worst = 0.0, worstNormal = 0.0;
        for (int i = 1; i <= n; ++i)
        {
            const vekCoordinate& p = points.Get(i).GetPoint();
            const double h = p.GetZ() * axisK;
            const double r = std::hypot(p.GetX(), p.GetY());
            worst = std::fmax(worst, std::fabs(r - cone.RadiusAt(h)));
            // The cone's line through the point: radial out by the change of radius per height.
            const double slope = cone.RadiusAt(h + 1.0) - cone.RadiusAt(h);
            const vekVector line(p.GetX() / r * slope, p.GetY() / r * slope, axisK);
            const vekVector& v = points.Get(i).GetVector();
            worstNormal = std::fmax(worstNormal, std::fabs(v.Dot(line)) + std::fabs(v.GetLength() - 1.0));
        }
        vekString text;
        text.Format("points up to %g off the cone", worst);
        Assert(check++, worst <= 1e-9, what + text);
        text.Format("vectors up to %g from unit normals", worstNormal);
        Assert(check++, worstNormal <= 1e-9, what + text);
        const double first = points.Get(1).GetPoint().GetZ() * axisK;
        const double last = points.Get(n).GetPoint().GetZ() * axisK;
        text.Format("first point at height %g (bottom %g), last at %g (top %g)", first, cone.GetDistanceToBottom(), last,
                    cone.GetDistanceToTop());
        Assert(check++, std::fabs(first - cone.GetDistanceToBottom()) <= 1e-9 &&
                            std::fabs(last - cone.GetDistanceToTop()) <= 1e-9,
               what + text);
    }
};

VEK_REGISTER_UTEST(vekPointCalculatorUTest);
