// Measurements: empty collections and tags, equality item by item whatever the tags, and
// clearing.

#include "vekMeasSurfPt800.h"
#include "vekMeasurement.h"
#include "vekUTest.h"
#include "vekVPoint.h"

// Keeps two measurements with different tags side by side and changes them in turn, so that
// equality is seen to break and return with each kind of content. The measurements are only
// changed through the references their getters answer, which is why check 3 compares addresses.
class vekMeasurementUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekMeasurement a;
        Assert(1, a.GetNominals().GetCount() == 0 && a.GetMeasured().GetCount() == 0 && a.GetAtNominal().GetCount() == 0,
               "A new measurement should have empty collections");
        Assert(2, a.GetTag().GetTag().CompareWithCase("-1"), "A new measurement's tag should read \"-1\"");
        Assert(3, &a.GetNominals() == &a.GetNominals() && &a.GetMeasured() == &a.GetMeasured(),
               "The collections should be the same objects each time");
        const vekMeasurement tagged("1010101");
        Assert(4, tagged.GetTag().GetTag().CompareWithCase("1010101"), "A tag given at construction should read back");

        vekMeasurement b("other");
        Assert(5, a.IsEqual(b), "Two new measurements should be equal whatever their tags");
        // A label for the messages and the change to make. The lambdas capture nothing, so they
        // convert to plain function pointers.
        struct Step
        {
            const char* what;
            void (*add)(vekMeasurement&);
        };
        const Step steps[] = {
            {"a nominal", [](vekMeasurement& m) { m.GetNominals().Add(vekVPoint(vekCoordinate(1, 2, 3), vekVector(0, 0, 1))); }},
            {"a measured point", [](vekMeasurement& m) { m.GetMeasured().AddCopy(vekMeasuredPoint(vekCoordinate(1, 2, 3), vekCoordinate(), 1.0)); }},
            {"an at-nominal item", [](vekMeasurement& m) { m.GetAtNominal().AddClone(vekMeasSurfPt800(vekVPoint(vekCoordinate(1, 2, 3), vekVector(0, 0, 1)), 1.0)); }},
        };
        // Three steps with two checks each use the numbers 10 to 15.
        int check = 10;
        for (const Step& step : steps)
        {
            // Items of earlier steps stay in both measurements, so a difference here can only come
            // from the item just added.
            step.add(a);
            vekString message;
            message.Format("Adding %s to one measurement should make them unequal", step.what);
            Assert(check++, a.IsNotEqual(b), message);
            step.add(b);
            message.Format("Adding %s to the other too should make them equal again", step.what);
            Assert(check++, a.IsEqual(b), message);
        }
        // Only one side is cleared at first, so check 20 sees the contents gone from a while b
        // still has all three.
        a.Clear();
        Assert(20, a.IsNotEqual(b), "A cleared measurement should differ from a filled one");
        b.Clear();
        Assert(21, a.IsEqual(b) && a.GetAtNominal().GetErrorsConst().GetCount() == 0, "Two cleared measurements should be equal");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekMeasurementUTest);
