// Iterator over a snapshot of a callback-record queue.

#include "vekCallbackInfo.h"
#include "vekCallbackInfoCO.h"
#include "vekCallbackInfoIT.h"
#include "vekString.h"
#include "vekUTest.h"

#include <vector>

// The blocks share one queue and have to run in this order: the second removes the last record,
// and the fourth counts on finding the nine that are left.
class vekCallbackInfoITUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekCallbackInfoCO queue;
        for (int id = 10000; id < 10010; ++id)
        {
            vekCallbackInfo info(id, nullptr);
            // The text repeats the id, which lets Ids check that a record's text came along with
            // its id.
            info.SetText(vekString(id));
            queue.Add(info);
        }

        {
            // A mode without the TAKE_ALL bit copies the records and leaves the queue alone.
            vekCallbackInfoIT it(&queue, 2);
            // Ids walks the iterator to its end, which is the state that the next two checks need.
            Assert(1, Ids(it) == Range(10000, 10010), "A plain iterator should yield the ten records in order");
            Assert(2, !it.Next() && !it.Next(), "Next after the last record should stay false");
            Assert(3, it.GetCurrent().GetId() == 0, "GetCurrent past the end should give an empty record");
            Assert(4, queue.GetCount() == 10, "A plain iterator should leave the collection as it was");
            // Reset answers the number of records and stands before the first one, so Next has to
            // be called before GetCurrent is of use.
            Assert(5, it.Reset() == 10 && it.Next() && it.GetCurrent().GetId() == 10000, "Reset should start the walk again");
            Assert(6, it.IsValidIndex(9) && !it.IsValidIndex(10) && !it.IsValidIndex(-1), "IsValidIndex should check the snapshot");
        }

        {
            vekCallbackInfoIT it(&queue, 1);
            // Removing after the iterator was made shows that its records are copies and not
            // references into the queue.
            queue.RemoveAt(9);
            Assert(10, queue.GetCount() == 9, "RemoveAt(9) should leave nine records");
            Assert(11, Ids(it) == Range(10000, 10010), "An iterator made before RemoveAt should still yield all ten");
        }

        {
            vekCallbackInfoIT it(&queue, 2);
            it.Next();
            it.GetCurrent().SetText("answer");
            AssertText(12, queue.GetAt(0).GetText(), "10000", "Writing into the snapshot should leave the collection's record");
        }

        {
            // The queue is emptied when the iterator is made and not as the walk proceeds, so a
            // record added during the walk is neither yielded nor lost.
            vekCallbackInfoIT it(&queue, vekCallbackInfoIT::TAKE_ALL);
            Assert(20, queue.GetCount() == 0, "An iterator with mode 0x08 should empty the collection at once");
            vekCallbackInfo late(20000, nullptr);
            queue.Add(late);
            Assert(21, Ids(it) == Range(10000, 10009), "It should yield the nine records the collection held");
            Assert(22, queue.GetCount() == 1 && queue.GetAt(0).GetId() == 20000, "A record added afterwards should stay in the collection");
        }

        vekCallbackInfoCO empty;
        vekCallbackInfoIT overEmpty(&empty, 2);
        Assert(30, !overEmpty.Next(), "An iterator over an empty collection yields nothing");
        // TAKE_ALL with no collection is the harder case, since there is nothing to empty either.
        vekCallbackInfoIT overNothing(nullptr, vekCallbackInfoIT::TAKE_ALL);
        Assert(31, !overNothing.Next() && overNothing.GetCurrent().GetId() == 0, "An iterator over no collection yields nothing");
        return HasPassed();
    }

private:
    // Uses up the iterator. A record whose text does not match its id is left out, so the list
    // comes up short and the comparison with Range fails.
    static std::vector<int> Ids(vekCallbackInfoIT& it)
    {
        std::vector<int> ids;
        while (it.Next())
        {
            const vekCallbackInfo& info = it.GetCurrent();
            if (info.GetText() == vekString(info.GetId()))
                ids.push_back(info.GetId());
        }
        return ids;
    }

    // The upper end is excluded: Range(10000, 10010) gives ten ids.
    static std::vector<int> Range(int from, int to)
    {
        std::vector<int> ids;
        for (int id = from; id < to; ++id)
            ids.push_back(id);
        return ids;
    }
};

VEK_REGISTER_UTEST(vekCallbackInfoITUTest);
