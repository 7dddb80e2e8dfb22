// The collection of machine input and output records: copies added and read back through
// every accessor, removal from the end and from the front keeping the order, clearing.

#include "vekMachineIOInfoCO.h"
#include "vekString.h"
#include "vekUTest.h"

// Fills a collection with records whose pin number equals their insertion index, so the pin alone
// shows whether the order was kept. Run uses one collection from the first Add to the last check,
// each step starting from what the previous one left. After adding and after each kind of removal
// it calls CheckOrder with the pin expected at index 0. MakeInfo builds both the stored records
// and the ones they are compared with.
class vekMachineIOInfoCOUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekMachineIOInfoCO empty;
        Assert(1, empty.GetCount() == 0 && empty.GetAt(0) == nullptr, "Expected 0 items in a new collection");

        vekMachineIOInfoCO infos;
        vekMachineIOInfo info;
        for (int i = 0; i < 100; ++i)
        {
            MakeInfo(i, info);
            infos.Add(info);
        }
        // Pin -5 matches no record made by the loop, so an item still tied to info would fail
        // check 3.
        info.SetPinNo(-5); // the collection keeps its own copies
        Assert(2, infos.GetCount() == 100, "Incorrect count after adding 100 items");
        CheckOrder(3, infos, 0, "after adding");

        // The index 99 - k runs from 99 down to 50, the last item at each turn, which leaves pins
        // 0 to 49.
        for (int k = 0; k < 50; ++k)
            infos.RemoveAt(99 - k);
        Assert(4, infos.GetCount() == 50, "Incorrect count after removing 50 from the end");
        CheckOrder(5, infos, 0, "after removing from the end");

        Assert(6, infos.RemoveAt(0) && infos.GetCount() == 49, "Removing the first item should leave 49");
        // With pin 0 gone, item i holds pin i + 1, hence a first of 1.
        CheckOrder(7, infos, 1, "after removing the first");
        // The 49 items have indexes 0 to 48, so 49 is the nearest index past the end.
        Assert(8, !infos.RemoveAt(49) && !infos.RemoveAt(-1) && infos.GetCount() == 49,
               "Removing outside the collection should fail and change nothing");
        Assert(9, infos.GetAt(49) == nullptr && infos[-1] == nullptr, "An index outside the collection gives no item");

        infos.Reset();
        Assert(10, infos.GetCount() == 0, "Expected 0 items after Reset");
        MakeInfo(7, info);
        infos.Add(info);
        Assert(11, infos.GetCount() == 1 && infos.GetAt(0) != nullptr && *infos.GetAt(0) == info,
               "A record added after Reset should be read back");
        return HasPassed();
    }

private:
    static void MakeInfo(int index, vekMachineIOInfo& info)
    {
        info.SetPinNo(index);
        info.SetStatus(2);
        info.SetType(2);
    }

    // Item i holds the record made for first + i, through all three accessors.
    void CheckOrder(int check, vekMachineIOInfoCO& infos, int first, const char* when)
    {
        // Stays -1 while the items match; the loop stops at the first mismatch. An empty
        // collection would pass, so Run asserts the count before each call.
        int wrong = -1;
        vekMachineIOInfo expected;
        for (int i = 0; i < infos.GetCount() && wrong < 0; ++i)
        {
            MakeInfo(first + i, expected);
            const vekMachineIOInfoCO& constInfos = infos;
            if (infos.GetAt(i) == nullptr || !(*infos.GetAt(i) == expected) || !(*infos[i] == expected) ||
                !(*infos.Access(i) == expected) || !(*constInfos.GetAt(i) == expected))
                wrong = i;
        }
        vekString message;
        message.Format("%s: item %d is not the record added for it", when, wrong);
        Assert(check, wrong < 0, message.GetString());
    }
};

VEK_REGISTER_UTEST(vekMachineIOInfoCOUTest);
