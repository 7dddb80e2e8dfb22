#pragma once
// Measurements the comparator tests build again and again.

class vekCMPStateData;
class vekCoordinateSystem;
class vekMeasuredDataCO;
class vekMeasurement;

class vekCMPUTestData
{
public:
    vekCMPUTestData() = delete;

    // A new measurement of the set with ten points: nominals (i, 0, 0) with vector (0, 0, 1),
    // touch points (i, 0, offset) with that normal and tip radius 3, and one surface item
    // each (error mode 0). Its error is offset - 3.
    static vekMeasurement& AddTenPoints(vekCMPStateData& data, double offset);
    // Ten surface items of nominals (10i, 0, 0) with vector (0, 0, 1) and touch points
    // (10i, 0, e + 1) with tip radius 1, e = base + slope * i, appended with their errors
    // calculated in mode 1: item i's error is e.
    static void FillSurface(vekMeasuredDataCO& data, double base, double slope);
    // Recalculates the errors in mode 1 in the unit system.
    static void Recalculate(vekMeasuredDataCO& data);
    // Whether error i of the data is base + slope * i within 1e-9 (bounds included), for
    // every item, and there are count errors.
    static bool ErrorsAre(const vekMeasuredDataCO& data, int count, double base, double slope);
    // The master location of the master-file tests: order "ZXZr", origin (10, 20, 30),
    // Euler angles 40, 50 and 60 degrees.
    static vekCoordinateSystem MasterLocation();
};
