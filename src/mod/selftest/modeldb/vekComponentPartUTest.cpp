// One assembly component: its setters and getters, the record built from values (no part
// number), its copy, and the connections it copies rather than shares.

#include "vekComponentPart.h"
#include "vekIntArray.h"
#include "vekUTest.h"

// Sets and reads back the values of single components and then checks that copies are independent.
// One component is filled through its setters, a second is built from values and a third copied
// from it. The copy is then given a connection array that is changed afterwards, which must affect
// neither the copy nor its original. Last, the first component takes the changed array and is
// assigned to a fourth.
class vekComponentPartUTest : public vekUTest
{
public:
    bool Run() override
    {
        int check = 0;
        vekComponentPart p1;
        Assert(++check, p1.GetAzimuth() == 999.0 && p1.GetConnections().GetCount() == 0,
               "A default component should have azimuth 999 and no connections");
        p1.SetAzimuth(10);
        p1.SetPart("GX94-2");
        p1.SetPartId("B-6158-4079");
        p1.SetNumber(0);
        p1.SetType("Holder");
        // The 32 creates no entries: the count checked below is still 0.
        p1.SetConnections(vekIntArray(32));
        Assert(++check, p1.GetAzimuth() == 10.0, "Wrong azimuth set");
        AssertText(++check, p1.GetPart(), "GX94-2", "Wrong part name set");
        Assert(++check, p1.GetNumber() == 0, "Wrong part number set");
        AssertText(++check, p1.GetType(), "Holder", "Wrong type set");
        Assert(++check, p1.GetConnections().GetCount() == 0, "Wrong number of connections");
        AssertText(++check, p1.GetPartId(), "B-6158-4079", "Wrong part ID set");

        const vekComponentPart p2(0, "Module", "MB63-1", vekIntArray(32), 0.0);
        vekComponentPart p3(p2);
        // The cast gives both pointers the same type, without which the list's element type could
        // not be deduced.
        for (const vekComponentPart* part : {&p2, static_cast<const vekComponentPart*>(&p3)})
        {
            Assert(++check, part->GetNumber() == 0, "Wrong part number set");
            AssertText(++check, part->GetType(), "Module", "Wrong type set");
            AssertText(++check, part->GetPart(), "MB63-1", "Wrong part set");
            Assert(++check, part->GetConnections().GetCount() == 0, "Wrong number of connections");
            Assert(++check, part->GetAzimuth() == 0.0, "Wrong azimuth set");
            AssertText(++check, part->GetPartId(), "", "Should be no part ID set");
        }

        vekIntArray one(32);
        one.Add(1);
        p3.SetConnections(one);
        // The value comes first and the index second: entry 0 becomes 5. The component must keep
        // the 1 it was given.
        one.SetAt(5, 0);
        Assert(++check, p3.GetConnections().GetCount() == 1, "Expected to have 1 connection");
        Assert(++check, *p3.GetConnections().GetAt(0) == 1, "Wrong connection value returned (the array must be copied)");
        Assert(++check, p2.GetConnections().GetCount() == 0, "A copy's connections must not be shared with the original");

        p1.SetConnections(one);
        vekComponentPart p4;
        // Assigns to an existing default component, so this exercises the assignment operator and
        // not the copy constructor used for p3.
        p4 = p1;
        AssertText(++check, p4.GetPartId() + "/" + p4.GetType() + "/" + p4.GetPart(), "B-6158-4079/Holder/GX94-2",
                   "An assigned component should take part ID, type and part name");
        Assert(++check, p4.GetAzimuth() == 10.0 && p4.GetConnections().GetCount() == 1 && *p4.GetConnections().GetAt(0) == 5,
               "An assigned component should take azimuth and connections");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekComponentPartUTest);
