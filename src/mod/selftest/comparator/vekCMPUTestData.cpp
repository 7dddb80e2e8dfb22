/*
 * Builds surface measurements whose errors can be worked out by hand, and tests calculated errors
 * against a straight line over the item index. The nominals all lie at height 0 and point along z,
 * so an item's error is the height of its touch point less the tip radius. FillSurface finishes
 * with Recalculate; AddTenPoints does not, and leaves that to its caller. After points have been
 * moved, Recalculate has to come before ErrorsAre, which reads the errors without asking for a new
 * calculation.
 */
#include "vekCMPUTestData.h"

#include "vekCMPStateData.h"
#include "vekCoordinateSystem.h"
#include "vekMeasSurfPt800.h"
#include "vekMeasuredDataCO.h"

#include <cmath>

// The raw point and the surface item are made from the same measured point, so the two collections
// agree. With the offset 3.5 each touch point lies at height 3.5, which the radius 3 turns into
// the error 0.5. The reference returned is to the measurement inside the set, so a caller can add
// more to it.
vekMeasurement& vekCMPUTestData::AddTenPoints(vekCMPStateData& data, double offset)
{
    vekMeasurement& measurement = *data.GetMeasurements().AddNew();
    const vekVector up(0, 0, 1);
    for (int i = 0; i < 10; ++i)
    {
        const vekVPoint nominal(vekCoordinate(i, 0, 0), up);
        measurement.GetNominals().Add(nominal);
        vekCoordinate touch(i, 0, 0);
        touch.MoveAlong(up, offset);
        const vekMeasuredPoint measured(touch, up, 3.0, 0.0);
        measurement.GetMeasured().AddCopy(measured);
        vekMeasSurfPt800 item(measured, nominal);
        // Set before the item is cloned into the collection, so that the clone carries the mode.
        item.SetErrorMode(0);
        measurement.GetAtNominal().AddClone(item);
    }
    return measurement;
}

void vekCMPUTestData::FillSurface(vekMeasuredDataCO& data, double base, double slope)
{
    const vekVector up(0, 0, 1);
    for (int i = 0; i < 10; ++i)
    {
        const vekVPoint nominal(vekCoordinate(10 * i, 0, 0), up);
        // The + 1 makes up for the tip radius 1: with base 0 and slope 1, item 3 touches at height
        // 4 and has the error 3.
        const vekMeasuredPoint measured(vekCoordinate(10 * i, 0, base + slope * i + 1), up, 1.0, 0.0);
        data.AddClone(vekMeasSurfPt800(measured, nominal));
    }
    Recalculate(data);
}

void vekCMPUTestData::Recalculate(vekMeasuredDataCO& data)
{
    // The mode comes first because the calculation on the next line depends on it.
    data.SetErrorMode(1);
    data.CalculateErrors(vekCoordinateSystem());
}

bool vekCMPUTestData::ErrorsAre(const vekMeasuredDataCO& data, int count, double base, double slope)
{
    const vekMeasuredErrorCO& errors = data.GetErrorsConst();
    // Tested before the loop, so that GetAt is never asked for an index beyond the end.
    if (errors.GetCount() != count)
        return false;
    for (int i = 0; i < count; ++i)
        if (std::fabs(errors.GetAt(i)->GetError() - (base + slope * i)) > 1e-9)
            return false;
    return true;
}

vekCoordinateSystem vekCMPUTestData::MasterLocation()
{
    vekCoordinateSystem system;
    // Must come before the angles are set, since that call reads the order back through
    // GetDefaultOrder.
    system.SetDefaultOrder("ZXZr");
    system.SetOrigin(vekCoordinate(10, 20, 30));
    system.SetEulerAngles(40, 50, 60, system.GetDefaultOrder());
    return system;
}
