// The scan-pairing filter: the arc mapping, search and append scenarios, the time to pair
// 100000 measured points with 1000 nominals, too few measured points (2014), a slot whose
// end was not scanned (the nominals there stay unpaired, the last nominal of the scan is
// paired like every other), lists of no and of one nominal, a nominal whose vector tilts
// where the scan's direction does not, and scans whose points lie on the nominals, half a
// step beside them, denser and sparser than them (every nominal the scan reaches on both
// sides, or with a point on its plane, is paired with the point nearest to it), and the end
// reach: a scan a few micrometres off its end nominals keeps them when the reach covers it.

#include "vekBenchmark.h"
#include "vekCMPDataFilter.h"
#include "vekCMPMeasData.h"
#include "vekCMPScanFilterUTest.h"
#include "vekDataTag.h"
#include "vekMeasuredDataCO.h"
#include "vekMeasuredPointCO.h"
#include "vekUTestProcessorTimer.h"
#include "vekVPointCO.h"

#include <cmath>
#include <vector>

class vekCMPDataFilterUTest : public vekCMPScanFilterUTest
{
public:
    bool Run() override
    {
        SetBenchmark(new vekBenchmark());
        TestArcMapping(108);
        TestSearch(true);
        TestAppend(true);
        TestFilterTime();
        TestLowDensity();
        TestGap();
        TestFewNominals();
        TestTiltedNominal();
        TestScanDensities();
        TestEndReach();
        return HasPassed();
    }

protected:
    std::unique_ptr<vekCMPDataFilter> MakeFilter(vekMeasuredDataCO& target) const override
    {
        return std::make_unique<vekCMPDataFilter>(target);
    }

    bool IsRealScanPoint(const vekCMPMeasData& item, const vekMeasuredPointCO& measured) const override
    {
        for (int j = 0; j < measured.GetCount(); ++j)
            if (measured.GetAt(j)->IsEqual(item.GetMeasuredPoint()))
                return true;
        return false;
    }

private:
    void TestFilterTime()
    {
        const vekVector up(0, 0, 1);
        vekVPointCO nominals;
        for (double x = 0.0; x - 100.0 < -1e-9; x += 0.1)
            nominals.Add(vekVPoint(vekCoordinate(x, 0, 0), up));
        vekMeasuredPointCO measured;
        for (double x = 0.0; x - 100.0 < -1e-9; x += 0.001)
            measured.AddCopy(vekMeasuredPoint(vekCoordinate(x, 0, 3), up, 3.0, 0.0));
        vekMeasuredDataCO data;
        vekCMPDataFilter filter(data);
        vekUTestProcessorTimer timer;
        filter.Filter(nominals, measured, vekDataTag(1));
        AssertFactoredTime(300, timer.GetElapsed(), 0.3, "Time To Filter 100,000 points to 1000 nominals");
        Assert(301, data.GetCount() == nominals.GetCount(), "Every nominal should get one item");
    }

    void TestLowDensity()
    {
        const vekVector up(0, 0, 1);
        vekVPointCO nominals;
        for (int x = 0; x < 100; ++x)
            nominals.Add(vekVPoint(vekCoordinate(x, 0, 0), up));
        vekMeasuredPointCO measured;
        for (int x = 0; x < 50; x += 2)
            measured.AddCopy(vekMeasuredPoint(vekCoordinate(x, 0, 3), up, 3.0, 0.0));
        vekMeasuredDataCO data;
        const vekError result = vekCMPDataFilter(data).Filter(nominals, measured, vekDataTag(1));
        Assert(400, result.GetCode() == 2014, "Wrong Error");
        AssertText(401, result.GetHint(), "Low Denisty of Scan Points", "Wrong Hint");
        Assert(402, data.GetCount() == 0, "Too few measured points should add no items");
    }

    void TestGap()
    {
        auto inGap = [](double y) { return y - 8.5 > 1e-9 && y - 13.5 < -1e-9; };
        vekVector v(-1, 0, 0);
        vekVPointCO nominals;
        vekMeasuredPointCO measured;
        for (double y = 0.0; y - 10.0 <= 1e-9; y += 1.0)
            nominals.Add(vekVPoint(vekCoordinate(-1, y, 0), v));
        for (double y = 0.0; y - 10.0 <= 1e-9; y += 0.1)
            if (!inGap(y))
                measured.AddCopy(vekMeasuredPoint(vekCoordinate(-4, y, 0), v, 3.0, 0.0));
        nominals.Add(vekVPoint(vekCoordinate(-0.5, 11, 0), v));
        nominals.Add(vekVPoint(vekCoordinate(0, 12, 0), v));
        nominals.Add(vekVPoint(vekCoordinate(0.5, 11, 0), v));
        v.Set(1, 0, 0);
        for (double y = 10.0; y >= -1e-9; y -= 1.0)
            nominals.Add(vekVPoint(vekCoordinate(1, y, 0), v));
        for (double y = 10.0; y >= -1e-9; y -= 0.1)
            if (!inGap(y))
                measured.AddCopy(vekMeasuredPoint(vekCoordinate(4, y, 0), v, 3.0, 0.0));

        vekMeasuredDataCO data;
        vekCMPDataFilter(data).Filter(nominals, measured, vekDataTag(1));
        Assert(501, data.GetCount() == 25, "Should Have 25 points");
        Assert(502, IsValidAt(data, 0) && Holds(data, 0, measured, 0),
               "Should be paired with the first measured point, which lies on its plane");
        for (int i = 1; i < data.GetCount(); ++i)
        {
            const bool expectValid = !inGap(nominals.Get(i).GetPoint().GetY());
            vekString message;
            message.Format("Nominal %d (y %.1f) should be %s", i, nominals.Get(i).GetPoint().GetY(),
                           expectValid ? "valid" : "invalid: no scan data around it");
            Assert(503 + i, IsValidAt(data, i) == expectValid, message);
        }
    }

    void TestFewNominals()
    {
        const vekVector up(0, 0, 1);
        vekMeasuredPointCO measured;
        AddMeasured(measured, {0, 1, 2}, 0.0, up, 1.0);
        const vekVPointCO none;
        vekMeasuredDataCO data;
        const vekError result = vekCMPDataFilter(data).Filter(none, measured, vekDataTag(1));
        Assert(600, result.IsOk() && data.GetCount() == 0, "No nominals should give no items and no error");

        vekVPointCO lone;
        AddNominals(lone, {1.2}, -1.0, up);
        vekCMPDataFilter(data).Filter(lone, measured, vekDataTag(1));
        Assert(601, data.GetCount() == 1 && Holds(data, 0, measured, 1),
               "A lone nominal should be paired with the measured point nearest to it");
    }

    // Nominals along x every millimetre, their vectors up but the third one's tilted towards x:
    // its section plane is the scan's direction made orthogonal to that vector, normal
    // (0.8, 0, -0.6), so touch points 0.5 above the line lie behind it up to x 2.375 and it is
    // paired with the one at x 2.3; a section made from the direction alone (normal (1, 0, 0),
    // the one of the nominals beside it) would pair it with x 2.0. The nominals after it are
    // paired as before it.
    void TestTiltedNominal()
    {
        const vekVector up(0, 0, 1);
        vekVPointCO nominals;
        AddNominals(nominals, {0, 1}, 0.0, up);
        AddNominals(nominals, {2}, 0.0, vekVector(0.6, 0, 0.8));
        AddNominals(nominals, {3, 4}, 0.0, up);
        std::vector<double> xs;
        for (int j = 0; j <= 40; ++j)
            xs.push_back(0.1 * j);
        vekMeasuredPointCO measured;
        AddMeasured(measured, xs, 0.5, up, 0.0);
        vekMeasuredDataCO data;
        vekCMPDataFilter(data).Filter(nominals, measured, vekDataTag(1));
        Assert(700, data.GetCount() == 5 && Holds(data, 2, measured, 23),
               "The tilted nominal should be paired across its own section plane, with the point at x 2.3");
        Assert(701, data.GetCount() == 5 && Holds(data, 1, measured, 10) && Holds(data, 3, measured, 30),
               "The nominals beside the tilted one should be paired with the points at their own x");
    }

    // Nominals at x 0 to 10 by 1 and a line of measured points from first by step: a nominal
    // the scan passes is paired with the point nearest to it (of two equally near, the later);
    // the first nominal needs a point on or behind it, the last one on or past it.
    void TestScanDensities()
    {
        struct Case
        {
            const char* name;
            double first;
            double step;
            int count;
            bool firstPaired;
            bool lastPaired;
        };
        const Case cases[] = {
            {"one point on each nominal", 0.0, 1.0, 11, true, true},
            {"points half a step past the nominals", 0.5, 1.0, 11, false, true},
            {"points half a step before the nominals", -0.5, 1.0, 11, true, false},
            {"points four to a step, starting on the first nominal", 0.0, 0.25, 41, true, true},
            {"points every 1.5 around the nominals", -3.0, 1.5, 11, true, true},
            {"points every 4 around the nominals", -16.0, 4.0, 12, true, true},
        };
        const vekVector up(0, 0, 1);
        vekVPointCO nominals;
        AddNominals(nominals, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0.0, up);
        int id = 800;
        for (const Case& c : cases)
        {
            std::vector<double> xs;
            for (int j = 0; j < c.count; ++j)
                xs.push_back(c.first + c.step * j);
            vekMeasuredPointCO measured;
            AddMeasured(measured, xs, 3.0, up, 3.0);
            vekMeasuredDataCO data;
            const vekError result = vekCMPDataFilter(data).Filter(nominals, measured, vekDataTag(1));
            vekString message;
            message.Format("%s: no error and one item per nominal expected, got error %d and %d items", c.name,
                           result.GetCode(), data.GetCount());
            Assert(id++, result.IsOk() && data.GetCount() == nominals.GetCount(), message);
            for (int k = 0; k < nominals.GetCount() && k < data.GetCount(); ++k)
            {
                const bool paired = (k > 0 || c.firstPaired) && (k + 1 < nominals.GetCount() || c.lastPaired);
                const int expected = static_cast<int>(std::floor((k - c.first) / c.step + 0.5 + 1e-9));
                if (paired)
                    message.Format("%s: nominal at x %d should hold the point at x %.2f (%s)", c.name, k, xs[expected],
                                   IsValidAt(data, k) ? "holds another" : "unpaired");
                else
                    message.Format("%s: nominal at x %d should be unpaired", c.name, k);
                Assert(id, paired ? IsValidAt(data, k) && Holds(data, k, measured, expected) : !IsValidAt(data, k),
                       message);
            }
            ++id;
        }
    }

    // A scan that starts a few micrometres past its first nominal, or stops a few short of
    // its last, keeps that nominal when the end reach (half the client's step) covers it; a
    // point half a step or more off stays unpaired, as without a reach.
    void TestEndReach()
    {
        struct Case
        {
            const char* name;
            double first;
            int count;
            double reach;
            bool firstPaired;
            bool lastPaired;
        };
        const Case cases[] = {
            {"9 um past the first nominal, reach half a step", 0.009, 41, 0.5, true, true},
            {"9 um short of the last nominal, reach half a step", -0.009, 41, 0.5, true, true},
            {"9 um past the first nominal, no reach", 0.009, 41, 0.0, false, true},
            {"9 um short of the last nominal, no reach", -0.009, 41, 0.0, true, false},
            {"half a step past the first nominal and short of the last", 0.5, 37, 0.5, false, false},
        };
        const vekVector up(0, 0, 1);
        vekVPointCO nominals;
        AddNominals(nominals, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0.0, up);
        int id = 900;
        for (const Case& c : cases)
        {
            std::vector<double> xs;
            for (int j = 0; j < c.count; ++j)
                xs.push_back(c.first + 0.25 * j);
            vekMeasuredPointCO measured;
            AddMeasured(measured, xs, 3.0, up, 3.0);
            vekMeasuredDataCO data;
            vekCMPDataFilter filter(data);
            filter.SetEndReach(c.reach, c.reach);
            filter.Filter(nominals, measured, vekDataTag(1));
            const int last = nominals.GetCount() - 1;
            vekString message;
            message.Format("%s: first nominal %s, last nominal %s expected", c.name, c.firstPaired ? "paired" : "unpaired",
                           c.lastPaired ? "paired" : "unpaired");
            Assert(id++, data.GetCount() == nominals.GetCount() &&
                             (c.firstPaired ? IsValidAt(data, 0) && Holds(data, 0, measured, 0) : !IsValidAt(data, 0)) &&
                             (c.lastPaired ? IsValidAt(data, last) && Holds(data, last, measured, c.count - 1)
                                           : !IsValidAt(data, last)),
                   message);
        }
    }
};

VEK_REGISTER_UTEST(vekCMPDataFilterUTest);
