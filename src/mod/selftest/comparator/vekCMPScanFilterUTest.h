#pragma once
// What the tests of the three point-pairing filters share: the arc mapping with its error
// statistics and consistency checks, the search scenario and the append scenario. A test
// says which filter it tests, how many measured points its arcs have, whether its lists
// carry the extra measured points that only a searching filter can take, and what counts
// as a real scan point among the paired items.

#include "vekUTest.h"

#include <memory>
#include <vector>

class vekCMPDataFilter;
class vekCMPMeasData;
class vekMeasuredDataCO;
class vekMeasuredPointCO;
class vekVPointCO;
class vekVector;

class vekCMPScanFilterUTest : public vekUTest
{
protected:
    // The filter under test, appending to the target.
    virtual std::unique_ptr<vekCMPDataFilter> MakeFilter(vekMeasuredDataCO& target) const = 0;
    // Whether a paired item holds one of the measured points as the filter should hand it on.
    virtual bool IsRealScanPoint(const vekCMPMeasData& item, const vekMeasuredPointCO& measured) const = 0;

    // Nominal circle of 37 points (radius 25, every 10 degrees, radial vectors); measured
    // circles (radius 28) of base + 1, 10 base + 1, 74 and 1000 base + 1 points.
    void TestArcMapping(int base);
    // Nominals at x = 0 to 40 by 10, measured points around them; with the extra point at
    // 5.5 the paired points move one index on.
    void TestSearch(bool extraPoint);
    // Two lists filtered one after the other into one collection.
    void TestAppend(bool extraPoints);

    // Points (x, 0, height) with the vector.
    static void AddNominals(vekVPointCO& list, const std::vector<double>& xs, double height, const vekVector& vector);
    // Touch points (x, 0, height) with the normal, the tip radius and W 0.
    static void AddMeasured(vekMeasuredPointCO& list, const std::vector<double>& xs, double height,
                            const vekVector& normal, double tipRadius);
    // The comparator item at the index; null when there is none.
    static const vekCMPMeasData* ItemAt(const vekMeasuredDataCO& data, int index);
    // Whether the item at the index holds measured point number point of the list.
    static bool Holds(const vekMeasuredDataCO& data, int index, const vekMeasuredPointCO& measured, int point);
    static bool IsValidAt(const vekMeasuredDataCO& data, int index);

    int m_next = 1; // the running check number

private:
    void MapArc(int count, const double tolerances[4], const vekVPointCO& nominals);
    void CheckErrorStatistics(const vekMeasuredDataCO& data, const double tolerances[4]);
    void CheckMapping(const vekVPointCO& nominals, const vekMeasuredDataCO& data, const vekMeasuredPointCO& measured);
    bool AllRealScanPoints(const vekMeasuredDataCO& data, const vekMeasuredPointCO& measured) const;
};
