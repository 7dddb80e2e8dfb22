// The collection that owns coordinate systems: order of adding, growth past its first
// storage, removal by index and name, and what removing the last system does.

#include "vekCoordinateSystem.h"
#include "vekCoordinateSystemCO.h"
#include "vekString.h"
#include "vekUTest.h"

// Fills collections with named coordinate systems and follows the count, the slot capacity and the
// order of the names through adding and removing. Systems are made with new and handed over, and
// nothing here deletes them, because the collection owns them. The checks on c2 build on one
// another, each relying on the removals before it.
class vekCoordinateSystemCOUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekCoordinateSystemCO c1(0);
        for (int n = 0; n < 10; ++n)
            c1.Add(new vekCoordinateSystem("PartCsy"));
        Assert(1, c1.GetCount() == 10, "Container size incorrect");
        for (int n = 0; n < 10; ++n)
            AssertText(2, c1.GetAt(n)->GetName(), "PartCsy", "Container returned incorrect commands");

        // Twenty systems: the collection grows past its first ten slots.
        vekCoordinateSystemCO c2(0);
        // Adds the names in pairs, so even indexes hold PartCsy and odd ones MachineCsy.
        for (int n = 0; n < 10; ++n)
        {
            c2.Add(new vekCoordinateSystem("PartCsy"));
            c2.Add(new vekCoordinateSystem("MachineCsy"));
        }
        for (int n = 0; n < 10; ++n)
            AssertText(3, c2.GetAt(n)->GetName(), n % 2 == 0 ? "PartCsy" : "MachineCsy",
                       "Container returned incorrect commands");
        Assert(1001, c2.GetCount() == 20 && c2.GetMaxSize() == 20 && SameText(c2.GetAt(19)->GetName(), "MachineCsy"),
               "Twenty systems should fill two steps of ten in order");

        // The later systems move down by one and the capacity stays at 20. Index 0 is now a
        // MachineCsy and index 1 a PartCsy.
        c2.RemoveAt(0);
        Assert(1002, c2.GetCount() == 19 && SameText(c2.GetAt(0)->GetName(), "MachineCsy") && c2.GetMaxSize() == 20,
               "RemoveAt(0) should move the later systems down");
        // The first match is at index 1. Once it is gone, the MachineCsy behind it moves into that
        // place.
        Assert(1003, c2.Remove("partcsy") && c2.GetCount() == 18 && SameText(c2.GetAt(1)->GetName(), "MachineCsy"),
               "Remove should take out the first system of that name, ignoring case");
        Assert(1004, !c2.Remove("NoSuchCsy") && c2.GetCount() == 18, "Remove of an absent name should change nothing");
        // With 18 systems the last index is 17, so 18 is the first one past the end.
        c2.RemoveAt(-1);
        c2.RemoveAt(18);
        Assert(1005, c2.GetCount() == 18 && c2.HasItem(17) && !c2.HasItem(18) && !c2.HasItem(-1),
               "Indexes outside the collection should remove nothing");

        // Removing the last system takes the capacity from ten to zero, so the next Add has to
        // create the storage again.
        vekCoordinateSystemCO single(0);
        single.Add(new vekCoordinateSystem("Only"));
        single.RemoveAt(0);
        Assert(1006, single.GetCount() == 0 && single.GetMaxSize() == 0 && !single.HasItem(0),
               "Removing the only system should free the item array");
        single.Add(new vekCoordinateSystem("Again"));
        Assert(1007, single.GetCount() == 1 && single.GetMaxSize() == 10 && SameText(single.GetAt(0)->GetName(), "Again"),
               "Adding after that should start again with ten slots");

        c1.Reset();
        Assert(1008, c1.GetCount() == 0 && c1.GetMaxSize() == 0 && !c1.HasItem(0), "Reset should empty the collection");
        // An empty slot raises the count, so a count above zero does not prove that a system is
        // there. HasItem tells the two apart.
        c1.Add(nullptr);
        Assert(1009, c1.GetCount() == 1 && !c1.HasItem(0), "A slot without a system is no item");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekCoordinateSystemCOUTest);
