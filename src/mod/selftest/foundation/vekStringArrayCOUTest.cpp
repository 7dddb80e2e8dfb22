// Collection of string arrays held as copies.

#include "vekString.h"
#include "vekStringArray.h"
#include "vekStringArrayCO.h"
#include "vekUTest.h"

// Checks a collection that stores whole string arrays by value. A single collection lives through
// Run: it takes three Adds of the same array, grows to 34 entries, is emptied and then filled
// again, so later checks depend on the entries left by earlier ones. The source array is changed
// in between to show that stored copies do not follow it.
class vekStringArrayCOUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekStringArrayCO collection;
        Assert(1, collection.GetSize() == 0 && collection.GetAt(0) == nullptr, "A new collection should be empty");

        vekStringArray array;
        array.Add("a");
        for (int i = 0; i < 3; ++i)
            Assert(2 + i, collection.Add(array), "Add should answer true");
        Assert(5, collection.GetSize() == 3, "Three Add calls should give size 3");
        // GetCount and IsValidIndex do not see the stored arrays; GetSize and GetAt do.
        Assert(6, collection.GetCount() == 0 && !collection.IsValidIndex(0),
               "The container base should keep answering as an empty container");

        array.Add("b");
        Assert(7, collection.GetAt(0)->GetCount() == 1, "The collection should hold copies, not the array itself");
        collection.GetAt(1)->Add("c");
        Assert(8, collection.GetAt(0)->GetCount() == 1 && collection.GetAt(2)->GetCount() == 1, "Stored arrays should be independent");

        // Growth past 32 keeps every array; the 33rd is a copy of one already held.
        for (int i = 3; i < 32; ++i)
        {
            vekStringArray numbered;
            numbered.Add(vekString(i));
            collection.Add(numbered);
        }
        // The argument refers to an entry inside the collection, which holds 32 arrays at this
        // point. Growing must not destroy that entry before it has been copied.
        collection.Add(*collection.GetAt(31));
        vekStringArray flagged;
        flagged.AllowEmptyItems();
        flagged.Add("");
        collection.Add(flagged);
        Assert(9, collection.GetSize() == 34 && SameText(collection.GetAt(32)->GetString(0), "31") && SameText(collection.GetAt(1)->GetString(1), "c"),
               "Growing should keep the arrays in order, including one copied from the collection itself");
        Assert(10, collection.GetAt(33)->IsValidIndex(0), "A stored copy should keep the empty-items flag");
        Assert(11, collection.GetAt(34) == nullptr && collection.GetAt(-1) == nullptr, "GetAt outside the collection should answer null");

        collection.Reset();
        Assert(12, collection.GetSize() == 0 && collection.GetAt(0) == nullptr, "Reset should empty the collection");
        collection.Add(array);
        // The source array gained "b" after the first Adds, so the fresh copy has two items.
        Assert(13, collection.GetSize() == 1 && collection.GetAt(0)->GetCount() == 2, "The collection should be usable after Reset");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekStringArrayCOUTest);
