// A set of comparator measurements: one collection behind both accessors, Clear empties it
// whatever its measurements held, and CopyFrom makes an equal, separate copy.

#include "vekCMPStateData.h"
#include "vekMeasSurfPt800.h"
#include "vekUTest.h"

#include <utility>

namespace
{
// Gives one measurement count entries in each of its three collections, so that Clear and CopyFrom
// are tried on a measurement that is full in all of them.
void AddPoints(vekMeasurement& measurement, int count)
{
    for (int i = 0; i < count; ++i)
    {
        // The nominals lie at x = 0, 1, 2 and so on, while the raw points and the surface items
        // are default-built and all alike.
        measurement.GetNominals().Add(vekVPoint(vekCoordinate(i, 0, 0)));
        measurement.GetMeasured().AddCopy(vekMeasuredPoint());
        measurement.GetAtNominal().AddClone(vekMeasSurfPt800());
    }
}
} // namespace

class vekCMPStateDataUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekCMPStateData a;
        // as_const picks the const accessor. Comparing addresses, not contents, shows that both
        // accessors lead to one object; an equal copy would fail here.
        Assert(1, &std::as_const(a).GetMeasurements() == &a.GetMeasurements(), "Should be the same object");
        AddPoints(*a.GetMeasurements().AddNew(), 1);
        // Refers to a measurement inside the set, so it may be used only up to the Clear below.
        const vekMeasurement& first = *a.GetMeasurements().GetAt(0);
        Assert(2, first.GetAtNominal().GetCount() == 1, "Expected 1 MeasuredData item");
        Assert(3, first.GetMeasured().GetCount() == 1, "Expected 1 MeasuredPoint item");
        Assert(4, first.GetNominals().GetCount() == 1, "Expected 1 VPoint item");
        a.Clear();
        Assert(5, a.GetMeasurements().GetCount() == 0, "Expected 0 Measurements");

        vekCMPStateData b;
        AddPoints(*b.GetMeasurements().AddNew(), 10);
        vekCMPStateData c;
        // Checked before the copy, so that the equality afterwards means something: c is still
        // empty while b holds one measurement.
        Assert(19, c.GetMeasurements().IsNotEqual(b.GetMeasurements()), "Should not be equal");
        c.CopyFrom(b);
        Assert(20, c.GetMeasurements().IsEqual(b.GetMeasurements()), "should be equal");
        Assert(21, c.GetMeasurements().GetAt(0) != b.GetMeasurements().GetAt(0),
               "A copied set should hold measurements of its own");
        // The target is no longer empty this time. Since b holds one measurement, a copy that
        // appended would leave two.
        c.CopyFrom(b);
        Assert(22, c.GetMeasurements().GetCount() == 1, "Copying again should replace, not append");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekCMPStateDataUTest);
