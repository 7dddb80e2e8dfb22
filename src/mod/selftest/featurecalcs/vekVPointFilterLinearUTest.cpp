// The linear vpoint filter: profile points mapped onto a measured path as it streams in, one
// point per profile point in order, each the nearest (weighted by the profile point's vector)
// found independently; profile points beyond the path get the last segment's nearest at
// Finish; a second pass gives the same; a long profile over a few segments runs in constant
// stack.

#include "vekUTest.h"
#include "vekUTestPolyline.h"
#include "vekVPointFilterHandler.h"
#include "vekVPointFilterLinear.h"

#include <vector>

using namespace vekUTestPolyline;

namespace {

// Streams measured paths through vekVPointFilterLinear and records what comes out. Collector is
// the handler: it keeps the positions and counts the start and finish calls, while Stream pushes a
// path through the filter, ends it with Finish and hands back the collected points. The tests then
// compare these with known positions on a straight path, with the arithmetic of vekUTestPolyline
// on a curved one, and with the point below each profile point on a very long profile. The filter
// holds a pointer to the collector, so the collector is declared first and outlives it.
class Collector : public vekVPointFilterHandler
{
public:
    void OnStart() override { ++m_starts; }
    void OnPoint(const vekVPoint& point) override { m_points.push_back(Of(point.GetPoint())); }
    void OnFinish() override { ++m_finishes; }
    std::vector<T> m_points;
    int m_starts = 0;
    int m_finishes = 0;
};

// Returns a copy of the points, so the result of one pass survives the clearing at the start of
// the next. The start and finish counts are left to add up over the passes.
std::vector<T> Stream(vekVPointFilterLinear& filter, Collector& collector, const vekVPointCO& path)
{
    collector.m_points.clear();
    for (int n = 0; n < path.GetCount(); ++n)
        filter.Filter(path.Get(n), path.Get(n));
    // Profile points still waiting for a nearer segment are settled here, so the list must not be
    // read before this call.
    filter.Finish();
    return collector.m_points;
}

} // namespace

class vekVPointFilterLinearUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestStraightPath();
        TestCurvedPath();
        TestLongProfile();
        return HasPassed();
    }

private:
    // The profile point at 25 sits over a path point shared by two segments and must still come
    // out once. The one at 40 lies beyond the path's end at 30 and gets that end.
    void TestStraightPath()
    {
        vekVPointCO path;
        for (int n = 0; n <= 30; ++n)
            path.Add(vekVPoint(vekCoordinate(n, 0, 0), vekVector(0, 0, 1)));
        vekVPointCO profile;
        const double xs[] = {5.5, 15.25, 25.0, 40.0};
        for (double x : xs)
            profile.Add(vekVPoint(vekCoordinate(x, 0, 2), vekVector(0, 0, -1)));
        Collector collector;
        vekVPointFilterLinear filter(profile);
        filter.SetHandler(&collector);
        const std::vector<T> first = Stream(filter, collector, path);
        bool right = first.size() == 4;
        const double expected[] = {5.5, 15.25, 25.0, 30.0};
        // A wrong count has already made right false, which keeps the index inside the four
        // expected values.
        for (size_t n = 0; n < first.size() && right; ++n)
            right = Len(Sub(first[n], T{expected[n], 0, 0})) < 1e-9;
        Assert(1, right, "Four profile points should give (5.5, 0, 0), (15.25, 0, 0), (25, 0, 0) and the path's end");
        // The same filter object is used again, so this passes only if Finish brings it back to
        // the first profile point.
        const std::vector<T> second = Stream(filter, collector, path);
        bool same = second.size() == first.size();
        for (size_t n = 0; n < second.size() && same; ++n)
            same = Len(Sub(second[n], first[n])) < 1e-12;
        Assert(2, same, "A second pass after Finish should give the same points");
        Assert(3, collector.m_starts == 1 && collector.m_finishes == 2,
               "The handler should be started once and finished at each Finish");
    }

    void TestCurvedPath()
    {
        vekVPointCO path;
        for (int n = 0; n <= 60; ++n)
        {
            const double a = n * 0.05;
            path.Add(vekVPoint(vekCoordinate(20 * std::cos(a), 20 * std::sin(a), 0), vekVector(std::cos(a), std::sin(a), 0)));
        }
        vekVPointCO profile;
        for (int n = 0; n < 3; ++n)
        {
            const double a = 0.4 + n;
            profile.Add(vekVPoint(vekCoordinate(23 * std::cos(a), 23 * std::sin(a), 1.0 + n),
                                  vekVector(-std::cos(a), -std::sin(a), -0.3, true)));
        }
        Collector collector;
        vekVPointFilterLinear filter(profile);
        filter.SetHandler(&collector);
        const std::vector<T> points = Stream(filter, collector, path);
        bool right = points.size() == 3;
        vekString detail;
        for (size_t n = 0; n < points.size() && right; ++n)
        {
            const int i = static_cast<int>(n);
            const T target = Of(profile.Get(i).GetPoint());
            const T vector = Of(profile.Get(i).GetVector());
            const double got = Weighted(target, vector, 0.0, points[n], T{0, 0, 1}, false);
            // The candidate's vector is left out of the weight here, unlike in the mapping test,
            // so the (0, 0, 1) passed for it has no effect.
            const double sampled = BestWeighted(path, target, vector, 0.0, false);
            right = DistanceToPath(path, points[n]) < 1e-9 && got <= sampled + 1e-9;
            // The loop stops at the first failure, so the text describes the failing point or, if
            // all pass, the last one.
            detail.Format("profile point %d: weighted %.9g, sampling %.9g", i, got, sampled);
        }
        Assert(10, right, "Three profile points should give three points on the path, each the nearest to its own; " + detail);
    }

    // 200,000 profile points over two segments: every one is decided inside the last call.
    void TestLongProfile()
    {
        constexpr int count = 200000;
        vekVPointCO profile;
        // The path points lie at x = 0, 100,000 and 400,000. Half the profile points are above the
        // first segment and half above the second, so a filter that called itself once per profile
        // point would nest about 100,000 deep.
        for (int n = 0; n < count; ++n)
            profile.Add(vekVPoint(vekCoordinate(n + 0.5, 1, 0), vekVector(0, -1, 0)));
        vekVPointCO path;
        path.Add(vekVPoint(vekCoordinate(0, 0, 0), vekVector(0, 1, 0)));
        path.Add(vekVPoint(vekCoordinate(count / 2, 0, 0), vekVector(0, 1, 0)));
        path.Add(vekVPoint(vekCoordinate(count * 2, 0, 0), vekVector(0, 1, 0)));
        Collector collector;
        vekVPointFilterLinear filter(profile);
        filter.SetHandler(&collector);
        const std::vector<T> points = Stream(filter, collector, path);
        // Index of the first misplaced point, or -1 when there is none.
        int wrong = -1;
        for (int n = 0; n < static_cast<int>(points.size()) && wrong < 0; ++n)
        {
            if (Len(Sub(points[static_cast<size_t>(n)], T{n + 0.5, 0, 0})) > 1e-9)
                wrong = n;
        }
        vekString message;
        message.Format("200,000 profile points over two segments should each map to the point below it; %d points, "
                       "first wrong %d",
                       static_cast<int>(points.size()), wrong);
        Assert(20, points.size() == static_cast<size_t>(count) && wrong < 0, message);
    }
};

VEK_REGISTER_UTEST(vekVPointFilterLinearUTest);
