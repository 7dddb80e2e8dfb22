// Callback records and the collection that keeps them by copy.

#include "vekCallbackInfo.h"
#include "vekCallbackInfoCO.h"
#include "vekString.h"
#include "vekUTest.h"

// The tests work by giving records recognisable ids and texts and then asking by index which
// record is where. Since the collection holds copies, a change to a record outside must not reach
// the one inside, nor the other way round.
class vekCallbackInfoCOUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestRecord();
        TestAddAndGrow();
        TestTextSearch();
        TestRemoveAt();
        TestCopies();
        TestBadIndexes();
        return HasPassed();
    }

private:
    void TestRecord()
    {
        // The addresses of these two locals serve as distinct markers for object and data. They
        // are compared but not read through, so their values do not matter.
        int sender = 0;
        int payload = 0;
        vekCallbackInfo empty;
        Assert(1, empty.GetId() == 0 && empty.GetData() == nullptr && empty.GetObject() == nullptr && empty.GetText().IsEmpty(),
               "A default record should hold id 0, no data, no object and no text");
        vekCallbackInfo coded(7, &payload);
        Assert(2, coded.GetId() == 7 && coded.GetData() == &payload && coded.GetObject() == nullptr, "Record (id, data) should keep both");

        // This constructor takes the object first and the id in the middle, unlike the one above,
        // which starts with the id.
        vekCallbackInfo first(&sender, 18, &payload);
        Assert(3, first.GetId() == 18 && first.GetData() == &payload && first.GetObject() == &sender,
               "Record (object, 18, data) should answer 18, the data and the object");
        first.SetText("original");
        vekCallbackInfo copy(first);
        Assert(4, copy.GetId() == 18 && copy.GetData() == &payload && copy.GetObject() == &sender && SameText(copy.GetText(), "original"),
               "A copy should answer the same four fields");
        copy.SetText("changed");
        AssertText(5, first.GetText(), "original", "A text assigned to the copy should leave the first record's text unchanged");
        // GetText gives the record's own string to write to. Appending in place is a harder test
        // than SetText, because two records sharing one text buffer would both change.
        copy.GetText() += " more";
        Assert(6, SameText(copy.GetText(), "changed more") && SameText(first.GetText(), "original"), "Writing into the copy's text should not reach the first");

        vekCallbackInfo target;
        target.Copy(first);
        Assert(7, target.GetId() == 18 && target.GetObject() == &sender && target.GetData() == &payload && SameText(target.GetText(), "original"),
               "Copy should take id, object, data and text");
        // The copied record is altered afterwards to show that copying the pointers did not tie
        // the two records together.
        target.SetData(nullptr);
        target.SetObject(&payload);
        Assert(8, target.GetData() == nullptr && target.GetObject() == &payload && first.GetObject() == &sender,
               "SetData and SetObject should change only the record they are called on");
    }

    void TestAddAndGrow()
    {
        vekCallbackInfoCO records;
        Assert(10, records.GetCount() == 0 && records.GetMaxSize() == 0 && !records.IsSet(0), "A new collection has no records and no storage");
        bool added = true;
        int roomAfterFirst = 0;
        int roomAfter32 = 0;
        for (int i = 0; i < 33; ++i)
        {
            // The id and the text both follow from i, so a record that lands in the wrong place or
            // loses its text while the storage grows is found in the loop below.
            vekCallbackInfo info(1000 + i, nullptr);
            info.SetText(vekString(i));
            // The call stands on the left of the && so that Add still runs after an earlier one
            // has failed.
            added = records.Add(info) && added;
            // The room is sampled after the 1st and the 32nd record, the two ends of the first
            // block. The 33rd record then has to double it to 64.
            if (i == 0)
                roomAfterFirst = records.GetMaxSize();
            if (i == 31)
                roomAfter32 = records.GetMaxSize();
        }
        Assert(11, added, "Add should answer true");
        Assert(13, roomAfterFirst == 32, "The first Add should make room for 32 records");
        Assert(14, roomAfter32 == 32, "32 records should fit the first block");
        Assert(15, records.GetMaxSize() == 64 && records.GetCount() == 33, "The 33rd Add should grow the room to 64");
        bool intact = true;
        for (int i = 0; i < 33; ++i)
            intact = intact && records.GetAt(i).GetId() == 1000 + i && records.GetAt(i).GetText() == vekString(i);
        Assert(16, intact, "Records should keep ids and texts across growth");
        // With 33 records the last held index is 32. Index 33 has storage behind it, since there
        // is room for 64, but holds no record.
        Assert(17, records.IsSet(32) && !records.IsSet(33) && !records.IsSet(-1), "IsSet should accept held indexes only");

        records.Reset();
        Assert(18, records.GetCount() == 0 && records.GetMaxSize() == 64 && !records.IsSet(0), "Reset should empty the collection and keep its room");
        vekCallbackInfo again(5, nullptr);
        records.Add(again);
        Assert(19, records.GetCount() == 1 && records.GetAt(0).GetId() == 5, "Adds after Reset should start at index 0");

        // The record added is one of the full collection's own, which growing moves.
        vekCallbackInfoCO full;
        // Exactly 32 records fill the first block, so the next Add is one that has to grow the
        // storage.
        for (int i = 0; i < 32; ++i)
        {
            vekCallbackInfo info(i, nullptr);
            vekString text;
            // A short text might be kept inside the string object itself. A long one lies in
            // memory of its own, where a copy made too late would lose it.
            text.Format("a record text long enough to live on the heap, number %d", i);
            info.SetText(text);
            full.Add(info);
        }
        // GetAt returns a reference into the very storage that this Add replaces. Add therefore
        // has to take its copy before the old records are gone; copying after the move would read
        // a record that no longer exists.
        full.Add(full.GetAt(5));
        Assert(12, full.GetCount() == 33 && full.GetAt(32).GetId() == 5 &&
                       full.GetAt(32).GetText().CompareWithCase("a record text long enough to live on the heap, number 5"),
               "Adding a record of the full collection itself should add a whole copy of it");
    }

    void TestTextSearch()
    {
        vekCallbackInfoCO records;
        // "Beta" at 1 and "beta" at 3 differ in case alone, so a search for "BETA" has two matches
        // and shows which one is answered.
        const char* texts[] = {"Alpha", "Beta", "GAMMA", "beta"};
        for (const char* text : texts)
        {
            vekCallbackInfo info;
            info.SetText(text);
            records.Add(info);
        }
        vekCallbackInfo probe;
        probe.SetText("gamma");
        Assert(20, records.IndexOfText(probe) == 2, "IndexOfText should ignore case");
        probe.SetText("BETA");
        Assert(21, records.IndexOfText(probe) == 1, "IndexOfText should answer the first match");
        probe.SetText("Delta");
        Assert(22, records.IndexOfText(probe) == -1, "IndexOfText of an absent text should be -1");
        // "Alph" is the start of "Alpha", so a comparison limited to the length of the probe would
        // wrongly find index 0.
        probe.SetText("Alph");
        Assert(23, records.IndexOfText(probe) == -1, "IndexOfText should not match a prefix");
    }

    void TestRemoveAt()
    {
        vekCallbackInfoCO records;
        // Ids equal indexes at the start, so a record's id tells where it stood before the
        // removal.
        for (int id = 0; id < 5; ++id)
            records.Add(vekCallbackInfo(id, nullptr));
        // Leaves the ids 0, 2, 3, 4.
        records.RemoveAt(1);
        Assert(30, records.GetCount() == 4, "RemoveAt should lower the count by one");
        Assert(31, records.GetAt(0).GetId() == 0 && records.GetAt(1).GetId() == 2 && records.GetAt(3).GetId() == 4,
               "Later records should move down one place");
        // Index 3 now holds id 4, the last record, so nothing has to move and 0, 2, 3 remain.
        records.RemoveAt(3);
        Assert(32, records.GetCount() == 3 && records.GetAt(2).GetId() == 3, "RemoveAt of the last record should just drop it");
        // Three records are left, so 3 is the first index past the end and -1 the first before the
        // start.
        records.RemoveAt(3);
        records.RemoveAt(-1);
        Assert(33, records.GetCount() == 3, "RemoveAt of an invalid index should change nothing");
    }

    void TestCopies()
    {
        vekCallbackInfoCO records;
        // Forty records exceed the first block of 32, so the copies are made from a collection
        // that has grown.
        for (int id = 0; id < 40; ++id)
        {
            vekCallbackInfo info(id, nullptr);
            info.SetText("text");
            records.Add(info);
        }
        vekCallbackInfoCO copy(records);
        Assert(40, copy.GetCount() == 40 && copy.GetAt(39).GetId() == 39 && SameText(copy.GetAt(0).GetText(), "text"),
               "The copy constructor should copy every record in order");
        copy.GetAt(0).SetText("changed");
        AssertText(41, records.GetAt(0).GetText(), "text", "Changing a copied record should leave the original");

        vekCallbackInfoCO assigned;
        // The record 99 is there to be displaced: the count has to be 40 and not 41, and index 0
        // has to hold id 0.
        assigned.Add(vekCallbackInfo(99, nullptr));
        assigned.Assign(records);
        Assert(42, assigned.GetCount() == 40 && assigned.GetAt(0).GetId() == 0, "Assign should replace the contents");
        // Emptying the target before copying would lose the records here, because source and
        // target are the same collection.
        assigned.Assign(assigned);
        Assert(43, assigned.GetCount() == 40 && assigned.GetAt(39).GetId() == 39, "Assigning a collection to itself should keep its records");
        assigned = records;
        Assert(44, assigned.GetCount() == 40, "Operator = should copy like Assign");
    }

    void TestBadIndexes()
    {
        vekCallbackInfoCO records;
        // An index without a record still gives a reference to an empty record, so callers get
        // something they can read instead of a failure.
        Assert(50, records.GetAt(0).GetId() == 0 && records.GetAt(-5).GetText().IsEmpty(), "GetAt on an empty collection should give an empty record");
        records.Add(vekCallbackInfo(3, nullptr));
        records.GetAt(7).SetText("scribble");
        Assert(51, records.GetAt(7).GetText().IsEmpty() && records.GetCount() == 1 && records.GetAt(0).GetId() == 3,
               "Writing through a bad index should reach no record");
        // The argument is the count to keep. With one record held, 10 must not create nine more.
        records.Shrink(10);
        Assert(52, records.GetCount() == 1, "Shrink should never raise the count");
        records.Shrink(0);
        Assert(53, records.GetCount() == 0, "Shrink(0) should drop every record");
    }
};

VEK_REGISTER_UTEST(vekCallbackInfoCOUTest);
