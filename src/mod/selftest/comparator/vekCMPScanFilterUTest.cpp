/*
 * Feeds synthetic nominal and measured lists to a filter from MakeFilter and checks the collection
 * it fills. In the arc mapping, MapArc filters one measured circle, then hands the result first to
 * the error statistics and then to the mapping checks, which number themselves through the shared
 * m_next. The search and append scenarios use points along X with fixed numbers and expected
 * indices. An item is read through ItemAt, so a missing item or one of another type counts as a
 * failure or is skipped as invalid.
 */
#include "vekCMPScanFilterUTest.h"

#include "vekCMPDataFilter.h"
#include "vekCMPMeasData.h"
#include "vekCoordinateSystem.h"
#include "vekDataTag.h"
#include "vekMeasuredDataCO.h"
#include "vekMeasuredPointCO.h"
#include "vekVPointCO.h"

#include <cmath>

namespace
{
constexpr double NOMINAL_RADIUS = 25.0;
constexpr double TIP_RADIUS = 3.0;

// count points on the circle about Z through the origin, from 0 to 360 degrees, with
// outward vectors.
void AddCirclePoints(vekVPointCO& list, double radius, int count)
{
    for (int i = 0; i < count; ++i)
    {
        // Dividing by count - 1 closes the circle: 37 points give steps of 10 degrees, and the
        // last one lies at 360 degrees, on top of the first. The count must be at least 2, or the
        // division has no valid result.
        const double angle = 2.0 * M_PI * i / (count - 1);
        const vekVector outward(std::cos(angle), std::sin(angle), 0.0);
        vekCoordinate point;
        point.MoveAlong(outward, radius);
        list.Add(vekVPoint(point, outward));
    }
}
} // namespace

void vekCMPScanFilterUTest::AddNominals(vekVPointCO& list, const std::vector<double>& xs, double height,
                                       const vekVector& vector)
{
    for (double x : xs)
        list.Add(vekVPoint(vekCoordinate(x, 0, height), vector));
}

void vekCMPScanFilterUTest::AddMeasured(vekMeasuredPointCO& list, const std::vector<double>& xs, double height,
                                       const vekVector& normal, double tipRadius)
{
    for (double x : xs)
        list.AddCopy(vekMeasuredPoint(vekCoordinate(x, 0, height), normal, tipRadius, 0.0));
}

const vekCMPMeasData* vekCMPScanFilterUTest::ItemAt(const vekMeasuredDataCO& data, int index)
{
    return dynamic_cast<const vekCMPMeasData*>(data.GetAt(index));
}

bool vekCMPScanFilterUTest::Holds(const vekMeasuredDataCO& data, int index, const vekMeasuredPointCO& measured,
                                  int point)
{
    const vekCMPMeasData* item = ItemAt(data, index);
    const vekMeasuredPoint* expected = measured.GetAt(point);
    // The whole measured point is compared, not just its touch point, so the filter must hand it
    // on unchanged for this to hold.
    return item != nullptr && expected != nullptr && item->GetMeasuredPoint().IsEqual(*expected);
}

bool vekCMPScanFilterUTest::IsValidAt(const vekMeasuredDataCO& data, int index)
{
    const vekCMPMeasData* item = ItemAt(data, index);
    return item != nullptr && item->IsValid();
}

void vekCMPScanFilterUTest::TestArcMapping(int base)
{
    vekVPointCO nominals;
    AddCirclePoints(nominals, NOMINAL_RADIUS, 37);
    const double exact[4] = {0.0, 0.0, 0.0, 0.0};
    // The limits stand in the order mean, range, standard deviation, SSr. They serve the circle of
    // 74 points, whose steps of 360 / 73, about 4.93 degrees, miss most nominal angles. With base
    // 36 the other circles step by 10, 1 and 0.01 degrees and meet every nominal angle, so their
    // limits are zero.
    const double loose[4] = {0.017, 0.041, 0.015, 0.001};
    MapArc(base + 1, exact, nominals);
    MapArc(10 * base + 1, exact, nominals);
    MapArc(74, loose, nominals);
    MapArc(1000 * base + 1, exact, nominals);
}

void vekCMPScanFilterUTest::MapArc(int count, const double tolerances[4], const vekVPointCO& nominals)
{
    vekVPointCO circle;
    // The measured circle has radius 28. Less the tip radius of 3 that is the nominal 25, which is
    // why an exact match should show no error.
    AddCirclePoints(circle, NOMINAL_RADIUS + TIP_RADIUS, count);
    vekMeasuredPointCO measured;
    for (int i = 0; i < circle.GetCount(); ++i)
        measured.AddCopy(vekMeasuredPoint(circle.Get(i).GetPoint(), circle.Get(i).GetVector(), TIP_RADIUS, 0.0));

    vekMeasuredDataCO data;
    const std::unique_ptr<vekCMPDataFilter> filter = MakeFilter(data);
    const vekError result = filter->Filter(nominals, measured, vekDataTag(1));
    // A failed filter uses up one check number instead of the eight of a full run, so later
    // numbers shift; the point count in the message tells which circle it was.
    if (!result.IsOk())
    {
        vekString message;
        message.Format("Could not find fit for data of %d points", count);
        Assert(m_next++, false, message);
        return;
    }
    CheckErrorStatistics(data, tolerances);
    CheckMapping(nominals, data, measured);
}

void vekCMPScanFilterUTest::CheckErrorStatistics(const vekMeasuredDataCO& data, const double tolerances[4])
{
    // Errors are calculated on a copy because the caller's data is const and goes on to
    // CheckMapping as the filter left it.
    vekMeasuredDataCO copy(data);
    copy.CalculateErrors(vekCoordinateSystem());
    double statistics[4] = {0.0, 0.0, 0.0, 0.0};
    copy.GetErrorsConst().CalculateStatistics(statistics[0], statistics[1], statistics[2], statistics[3]);
    const char* const messages[4] = {"Mean Error too large", "Error Range too large", "Standard Deviation too large",
                                     "SSr too large"};
    for (int i = 0; i < 4; ++i)
    {
        vekString message;
        message.Format("%s: %.12f, allowed %.3f", messages[i], statistics[i], tolerances[i]);
        // The mean can be negative, hence the absolute value. The 1e-9 absorbs rounding where the
        // allowed value is zero.
        Assert(m_next++, std::fabs(statistics[i]) <= tolerances[i] + 1e-9, message);
    }
}

void vekCMPScanFilterUTest::CheckMapping(const vekVPointCO& nominals, const vekMeasuredDataCO& data,
                                         const vekMeasuredPointCO& measured)
{
    Assert(m_next++, nominals.GetCount() == data.GetCount(),
           "There should be the same number of Nominal Points as Measured");

    // Only neighbours are compared. That leaves out the pair of first and last item, whose
    // nominals coincide at 0 and 360 degrees.
    bool unique = true;
    for (int i = 0; i + 1 < data.GetCount(); ++i)
        unique = unique && !data.GetAt(i)->IsEqual(*data.GetAt(i + 1));
    Assert(m_next++, unique, "The same point was returned against two different nominals");

    // Starting from false makes a result without a single valid item fail. Invalid items are
    // skipped, and the first mismatch ends the loop with false.
    bool sameSense = false;
    for (int i = 0; i < nominals.GetCount() && i < data.GetCount(); ++i)
    {
        const vekCMPMeasData* item = ItemAt(data, i);
        if (item == nullptr || !item->IsValid())
            continue;
        sameSense = nominals.Get(i).GetVector().HasSameSense(item->GetMeasuredPoint().GetSurfaceNormal());
        if (!sameSense)
            break;
    }
    Assert(m_next++, sameSense, "Each Nominal and Measured Point should have the same vector");
    Assert(m_next++, AllRealScanPoints(data, measured), "Not all points are real Scan data");
}

bool vekCMPScanFilterUTest::AllRealScanPoints(const vekMeasuredDataCO& data, const vekMeasuredPointCO& measured) const
{
    // False until a valid item proves otherwise, so a collection with no paired item does not
    // pass.
    bool all = false;
    for (int i = 0; i < data.GetCount(); ++i)
    {
        const vekCMPMeasData* item = ItemAt(data, i);
        if (item == nullptr || !item->IsValid())
            continue;
        all = IsRealScanPoint(*item, measured);
        if (!all)
            break;
    }
    return all;
}

void vekCMPScanFilterUTest::TestSearch(bool extraPoint)
{
    const vekVector up(0, 0, 1);
    vekVPointCO nominals;
    AddNominals(nominals, {0, 10, 20, 30, 40}, 0.0, up);
    // Nothing lies close to 0, and nothing lies beyond 40, so both end nominals are expected to
    // stay unpaired, the last one in spite of 39.6. The points wanted for 10, 20 and 30 stand at
    // indices 0, 3 and 6.
    std::vector<double> xs = {9.6, 10.5, 15.5, 19.6, 20.5, 25.5, 29.6, 30.5, 35.5, 39.6};
    // The point at 5.5 goes in front and moves the wanted points to indices 1, 4 and 7, while the
    // expected pairs stay the same.
    if (extraPoint)
        xs.insert(xs.begin(), 5.5);
    vekMeasuredPointCO measured;
    AddMeasured(measured, xs, 3.0, up, 3.0);
    vekMeasuredDataCO data;
    MakeFilter(data)->Filter(nominals, measured, vekDataTag(1));
    const int shift = extraPoint ? 1 : 0;
    Assert(4, data.GetCount() == 5 && !IsValidAt(data, 0), "Expected invalid: nothing lies before the first nominal");
    Assert(5, Holds(data, 1, measured, 0 + shift), "Point mismatch: 9.6 is nearer to 10 than 10.5");
    Assert(6, Holds(data, 2, measured, 3 + shift), "Point mismatch: 19.6 is nearer to 20 than 20.5");
    Assert(7, Holds(data, 3, measured, 6 + shift), "Point mismatch: 29.6 is nearer to 30 than 30.5");
    Assert(8, !IsValidAt(data, 4), "Expected invalid: the last nominal");
}

void vekCMPScanFilterUTest::TestAppend(bool extraPoints)
{
    const vekVector up(0, 0, 1);
    vekVPointCO firstNominals;
    AddNominals(firstNominals, {0, 10, 20, 30, 40}, 0.0, up);
    vekVPointCO secondNominals;
    AddNominals(secondNominals, {50, 60, 70, 80, 90}, 0.0, up);
    std::vector<double> firstXs = {9.6, 10.5, 15.5, 19.6, 20.5, 25.5, 29.6, 30.5, 35.5, 39.6};
    // The second list is the first moved by 50, like its nominals, so the same indices are
    // expected in both blocks.
    std::vector<double> secondXs = {59.6, 60.5, 65.5, 69.6, 70.5, 75.5, 79.6, 80.5, 85.5, 89.6};
    if (extraPoints)
    {
        firstXs.insert(firstXs.begin(), 5.6);
        secondXs.insert(secondXs.begin(), 55.6);
    }
    vekMeasuredPointCO first;
    AddMeasured(first, firstXs, 3.0, up, 3.0);
    vekMeasuredPointCO second;
    AddMeasured(second, secondXs, 3.0, up, 3.0);

    vekMeasuredDataCO data;
    const std::unique_ptr<vekCMPDataFilter> filter = MakeFilter(data);
    int check = 100;
    Assert(check++, filter->Filter(firstNominals, first, vekDataTag(1)).IsOk(), "Expected no error");
    const int shift = extraPoints ? 1 : 0;
    // Checks five items from the offset on. The counter is captured by reference, so each call
    // takes the next number: 101 for the first block, then 103 and 104 after the count check.
    auto block = [&](int offset, const vekMeasuredPointCO& measured, const char* which) {
        vekString message;
        message.Format("%s: the first and the last nominal should be unpaired, the others paired with x.6 points", which);
        Assert(check++,
               !IsValidAt(data, offset) && Holds(data, offset + 1, measured, shift) &&
                   Holds(data, offset + 2, measured, 3 + shift) && Holds(data, offset + 3, measured, 6 + shift) &&
                   !IsValidAt(data, offset + 4),
               message);
    };
    block(0, first, "First list");
    filter->Filter(secondNominals, second, vekDataTag(1));
    Assert(check++, data.GetCount() == 10, "The second list should be appended behind the first");
    // The first block is checked again to show that the second run left the earlier items alone.
    block(0, first, "First list after the second was filtered");
    block(5, second, "Second list");
}
