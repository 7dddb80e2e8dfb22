// Mapping nominal vpoints onto a measured polyline: one result per nominal, each on the
// polyline and of the smallest weighted distance among the segments' nearest points, aligned candidates
// preferred over nearer perpendicular ones, the offset applied along the nominal's vector,
// and default results when there is no segment.

#include "vekUTest.h"
#include "vekUTestPolyline.h"
#include "vekVPointCalcLinear.h"

using namespace vekUTestPolyline;

// Feeds hand-built nominals and measured paths to vekVPointCalcLinear and judges the results with
// the plain arithmetic of vekUTestPolyline. Run calls three independent groups: curved data
// compared with a search over the segments, a small layout whose winner is known by hand, and
// paths too short to hold a segment. Each group builds its own lists and shares nothing with the
// others but the pass state behind Assert. Check numbers run in blocks (from 1, 20 and 30), so a
// number points to its group.
class vekVPointCalcLinearUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestAgainstSampling();
        TestPreference();
        TestNoSegment();
        return HasPassed();
    }

private:
    // Nine nominals at radius 34 face a path at radius 30 whose angles 0 to 2.8 cover theirs, 0.1
    // to 2.58. Heights and vectors vary from point to point, so neighbouring segments really
    // compete and the blended vector matters.
    void TestAgainstSampling()
    {
        vekVPointCO path;
        for (int n = 0; n <= 8; ++n)
        {
            const double a = n * 0.35;
            path.Add(vekVPoint(vekCoordinate(30 * std::cos(a), 30 * std::sin(a), 0.5 * n),
                               vekVector(std::cos(a), std::sin(a), 0.2 * (n % 3), true)));
        }
        vekVPointCO nominals;
        for (int n = 0; n < 9; ++n)
        {
            const double a = 0.1 + n * 0.31;
            nominals.Add(vekVPoint(vekCoordinate(34 * std::cos(a), 34 * std::sin(a), 0.4 * n + (n % 2)),
                                   vekVector(std::cos(a), std::sin(a), 0.1 * n, true)));
        }
        // The nominals' vectors point mostly outwards, so -2 brings them closer to the path: the
        // first moves from radius 34 to 32.
        const double offsets[] = {0.0, -2.0};
        int check = 1;
        for (double offset : offsets)
        {
            vekVPointCO out;
            vekVPointCalcLinear calc;
            Assert(check++, calc.Calculate(nominals, path, offset, out) && out.GetCount() == nominals.GetCount(),
                   "Calculate should answer true with one result per nominal");
            bool onPath = true;
            bool best = true;
            vekString worst;
            // Both counts bound the loop, so a wrong count fails the check above without reading
            // past a list.
            for (int n = 0; n < out.GetCount() && n < nominals.GetCount(); ++n)
            {
                const T p = Of(out.Get(n).GetPoint());
                const T nominal = Of(nominals.Get(n).GetPoint());
                const T nv = Of(nominals.Get(n).GetVector());
                onPath = onPath && DistanceToPath(path, p) < 1e-9;
                const double got = Weighted(nominal, nv, offset, p, Of(out.Get(n).GetVector()), true);
                const double sampled = BestWeighted(path, nominal, nv, offset, true);
                // One-sided on purpose: BestWeighted tries one point per segment, the nearest by
                // plain distance, and another point may have a smaller weighted distance. Only a
                // result worse than that is wrong.
                if (got > sampled + 1e-9)
                {
                    best = false;
                    worst.Format("nominal %d: weighted distance %.9g, the segments offer %.9g", n, got, sampled);
                }
            }
            Assert(check++, onPath, "Every result should lie on the measured polyline");
            Assert(check++, best, "Every result should have the smallest weighted distance; " + worst);
        }
    }

    // A nominal looking down Z: the path point 3 below it beats one 1.5 to its side.
    void TestPreference()
    {
        // The side point weighs 1.5 * 4 * 4 = 24, as both vectors are perpendicular to the way
        // there; the point below weighs 3 * 1 * 1 = 3.
        vekVPointCO path;
        path.Add(vekVPoint(vekCoordinate(1.5, -5, 0), vekVector(0, 0, 1)));
        path.Add(vekVPoint(vekCoordinate(1.5, 5, 0), vekVector(0, 0, 1)));
        path.Add(vekVPoint(vekCoordinate(0, 5, -3), vekVector(0, 0, 1)));
        path.Add(vekVPoint(vekCoordinate(0, -5, -3), vekVector(0, 0, 1)));
        vekVPointCO nominals;
        nominals.Add(vekVPoint(vekCoordinate(0, 0, 0), vekVector(0, 0, 1)));
        vekVPointCO out;
        vekVPointCalcLinear().Calculate(nominals, path, 0.0, out);
        const T p = Of(out.Get(0).GetPoint());
        vekString message;
        message.Format("The aligned point (0, 0, -3) should win over the nearer perpendicular (1.5, 0, 0); got (%g, %g, %g)",
                       p.x, p.y, p.z);
        Assert(20, out.GetCount() == 1 && Len(Sub(p, T{0, 0, -3})) < 1e-9, message);

        // The moved nominal is (0, 0, -2.9), so the point below weighs 0.1. The nominal's own
        // factor is still measured from the unmoved position.
        vekVPointCO shifted;
        vekVPointCalcLinear().Calculate(nominals, path, -2.9, shifted);
        Assert(21, Len(Sub(Of(shifted.Get(0).GetPoint()), T{0, 0, -3})) < 1e-9,
               "With the nominal moved 2.9 down its vector the point below it should still win");
    }

    void TestNoSegment()
    {
        vekVPointCO nominals;
        nominals.Add(vekVPoint(vekCoordinate(1, 2, 3), vekVector(0, 0, 1)));
        nominals.Add(vekVPoint(vekCoordinate(4, 5, 6), vekVector(0, 1, 0)));
        vekVPointCO one;
        one.Add(vekVPoint(vekCoordinate(7, 7, 7), vekVector(1, 0, 0)));
        const vekVPointCO* paths[] = {&one, nullptr};
        vekVPointCO empty;
        // The loop dereferences both entries, so the second must be set before it starts.
        paths[1] = &empty;
        int check = 30;
        for (const vekVPointCO* path : paths)
        {
            vekVPointCO out;
            vekVPointCalcLinear().Calculate(nominals, *path, 0.0, out);
            Assert(check++, out.GetCount() == 2 && out.Get(0) == vekVPoint() && out.Get(1) == vekVPoint(),
                   "With fewer than two measured points every result should be the default vpoint");
        }
        // The loop used checks 30 and 31, so this one is 32.
        vekVPointCO out;
        Assert(check, !vekVPointCalc().Calculate(nominals, one, 0.0, out) && out.GetCount() == 0,
               "The base calculation should answer false and add nothing");
    }
};

VEK_REGISTER_UTEST(vekVPointCalcLinearUTest);
