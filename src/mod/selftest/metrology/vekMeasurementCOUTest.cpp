// Measurement collections: creation order, ownership of appended measurements, copies,
// equality and index checks.

#include "vekMeasurement.h"
#include "vekMeasurementCO.h"
#include "vekUTest.h"

// Builds a collection both from measurements it makes itself and from one handed to it, then
// copies it and cuts the copy down. The source must stay whole to the end, because the copy and an
// empty collection are compared with it.
class vekMeasurementCOUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekMeasurementCO measurements;
        vekMeasurement* made[3];
        for (vekMeasurement*& m : made)
            m = measurements.AddNew();
        Assert(1, measurements.GetAt(0) == made[0] && measurements.GetAt(1) == made[1] && measurements.GetAt(2) == made[2],
               "AddNew should place the measurements in creation order");
        // Not deleted here, since Append passes it to the collection.
        vekMeasurement* outside = new vekMeasurement("7");
        Assert(2, measurements.Append(outside) && measurements.GetAt(3) == outside,
               "An appended measurement should be the one stored");
        Assert(3, measurements.GetAt(4) == nullptr && measurements.GetAt(-1) == nullptr,
               "Indexes outside the collection should answer null");
        // Filling it through the old pointer changes the stored measurement, as they are one
        // object, and gives the copy contents to match.
        outside->GetNominals().Add(vekVPoint(vekCoordinate(1, 1, 1), vekVector(0, 0, 1)));
        outside->GetMeasured().AddCopy(vekMeasuredPoint(vekCoordinate(1, 1, 1), vekCoordinate(1, 1, 2), 0.5));

        vekMeasurementCO copy;
        copy.SetFrom(measurements);
        Assert(4, copy.IsEqual(measurements) && copy.GetAt(3) != outside && copy.GetAt(3)->GetNominals().GetCount() == 1,
               "A copied collection should equal its source with measurements of its own");
        // The source's tag is "7", yet check 4 found the collections equal, so equality leaves
        // tags out. Must run before Shrink drops index 3.
        Assert(5, copy.GetAt(3)->GetTag().GetTag().CompareWithCase("-1"), "Tags should not be copied");
        const vekMeasurementCO empty;
        Assert(6, empty.IsNotEqual(measurements), "An empty collection should differ");
        copy.Shrink(2);
        Assert(7, copy.GetCount() == 2 && copy.IsNotEqual(measurements), "Shrink should drop the later measurements");
        copy.Reset();
        Assert(8, copy.GetCount() == 0, "Reset should empty the collection");
        Assert(9, !measurements.Append(nullptr), "A null measurement should be refused");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekMeasurementCOUTest);
