// The module-facts collection: records of this process's files, copies kept in the order of
// adding, three accessors agreeing, removal from the end and from the front, reset.

#include "vekDLLInfoCO.h"
#include "vekDLLInfoTestItems.h"
#include "vekDLLModules.h"
#include "vekUTest.h"

// Takes one collection through adding, reading, removing and resetting, after a short look at a
// second one filled from the loaded modules. MakeInfo rebuilds the record for a number, so a
// stored record is compared with a fresh equal one and no list of originals is kept. The steps
// build on the state the previous one left, so their order matters.
class vekDLLInfoCOUTest : public vekUTest
{
public:
    static vekDLLInfo MakeInfo(int i) { return MakeDLLInfoItem(i); }

    bool Run() override
    {
        // The first block uses one number per loaded module, so the numbers of later checks shift
        // with the count of loaded files.
        int check = 0;
        {
            vekDLLModules modules;
            vekDLLInfoCO infos(modules);
            Assert(check++, infos.GetCount() > 0, "Expected multiple items");
            for (int i = 0; i < infos.GetCount(); ++i)
                Assert(check++, !infos.GetAt(i).GetSize().IsEmpty(), "Expected to find an object here");
        }
        vekDLLInfoCO infos;
        for (int i = 0; i < 100; ++i) {
            infos.Add(MakeInfo(i));
            Assert(check++, infos.GetCount() == i + 1, "Incorrect count after adding item");
        }
        for (int i = 0; i < 100; ++i) {
            const vekDLLInfo info = MakeInfo(i);
            Assert(check++, info == infos.GetAt(i), "Didn't get the Info i added");
            Assert(check++, info == infos[i], "Didn't [] operator the Info i added");
            const vekDLLInfo* stored = infos.GetItemAt(i);
            Assert(check++, stored != nullptr && info == *stored, "Didn't access the Info i added");
        }
        for (int l = 0; l < 50; ++l) {
            // The index is the last one each time: l = 0 removes 99 and leaves 99 records, l = 49
            // removes 50 and leaves 50.
            infos.RemoveAt(99 - l);
            Assert(check++, infos.GetCount() == 99 - l, "Incorrect count after removing item");
        }
        for (int i = 0; i < 50; ++i)
            Assert(check++, MakeInfo(i) == infos[i], "Didn't [] operator the Info i expected");
        // Removing the first moves every later record down, unchanged.
        Assert(check++, infos.RemoveAt(0) && infos.GetCount() == 49, "RemoveAt(0) should leave 49 records");
        for (int i = 0; i < 49; ++i)
            Assert(check++, MakeInfo(i + 1) == infos[i], "a record changed when the first was removed");
        // With 49 records the valid indexes are 0 to 48, so 49 is the first one past the end.
        Assert(check++, !infos.RemoveAt(-1) && !infos.RemoveAt(49) && infos.GetCount() == 49,
               "an index outside the collection should remove nothing");
        AssertText(check++, infos.GetAt(49).GetPath(), "", "an index outside the collection gives a blank record");
        infos.Reset();
        Assert(check++, infos.GetCount() == 0, "Expected 0 items");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekDLLInfoCOUTest);
