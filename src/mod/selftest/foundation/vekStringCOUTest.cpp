// Paged collection of texts.

#include "vekString.h"
#include "vekStringCO.h"
#include "vekUTest.h"
#include "vekUTestJoined.h"

#include <vector>

namespace
{
// Checks a text collection that stores its items in pages of eight. The main collection is filled
// with 20 numbered texts, loses one and is then reset, and the addresses noted while filling are
// used again at the end to show that the slots stayed in place. A second pair of collections
// covers comparison and shrinking.
vekString Joined(const vekStringCO& collection)
{
    return ::Joined(collection.GetCount(), [&](int i) { return *collection.GetAt(i); });
}
} // namespace

class vekStringCOUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekStringCO collection;
        Assert(1, collection.GetCount() == 0 && collection.GetItemsPerPage() == 8, "A new collection should be empty with 8 items a page");

        std::vector<const vekString*> addresses;
        for (int i = 0; i < 20; ++i)
            addresses.push_back(collection.Add(vekString(i)));
        bool stable = true;
        for (int i = 0; i < 20; ++i)
            stable = stable && collection.GetAt(i) == addresses[i] && *collection.GetAt(i) == vekString(i);
        // Twenty items need three pages (8 + 8 + 4). The addresses were noted during filling, so
        // an Add that moved earlier items would show here.
        Assert(2, stable && collection.GetPageCount() == 3, "Items should keep their addresses and values across pages");
        Assert(3, collection.GetAt(20) == nullptr && collection.GetAt(-1) == nullptr && collection.GetCount() == 20,
               "GetAt outside the collection should answer null and add nothing");

        // Index 7 is the last slot of the first page, so "8" has to come over from the second.
        collection.RemoveAt(7);
        Assert(4, collection.GetCount() == 19 && SameText(*collection.GetAt(7), "8") && SameText(*collection.GetAt(18), "19"),
               "RemoveAt should move the later items down across a page boundary");
        // After the removal 19 equals the count, one past the last item.
        collection.RemoveAt(19);
        collection.RemoveAt(-1);
        Assert(5, collection.GetCount() == 19, "RemoveAt outside the collection should change nothing");

        vekStringCO same;
        vekStringCO other;
        for (const char* text : {"Alpha", "beta"})
        {
            same.Add(text);
            other.Add(text);
        }
        *other.GetAt(0) = "ALPHA";
        Assert(6, same.IsEqual(other) && !same.IsNotEqual(other), "Collections equal ignoring case should be equal");
        other.Add("gamma");
        Assert(7, same.IsNotEqual(other), "Collections of different counts should differ");

        other.Shrink(1);
        // Only one item is left, so a limit of 5 has no effect.
        other.Shrink(5);
        AssertText(8, Joined(other), "ALPHA", "Shrink should drop the later items and never raise the count");
        other.Add("again");
        AssertText(9, Joined(other), "ALPHA|again", "Adding after Shrink should fill the freed slot");

        collection.Reset();
        Assert(10, collection.GetCount() == 0 && collection.GetPageCount() == 3, "Reset should empty the collection and keep its pages");
        // The first address from the first filling must return, which proves that the page was
        // kept.
        const vekString* first = collection.Add("x");
        Assert(11, first == addresses[0] && SameText(Joined(collection), "x"), "After Reset the first slot should be reused");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekStringCOUTest);
