// Growable persistent array of texts: splitting, joining, searching, editing, growth,
// copies and saving through the saved-object-graph layer.

#include "vekClassInfo.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"
#include "vekString.h"
#include "vekStringArray.h"
#include "vekUTest.h"
#include "vekUTestJoined.h"
#include "vekUTestDataLoader.h"
#include "vekUTestDataNode.h"
#include "vekUTestDataSaver.h"

#include <initializer_list>
#include <memory>

namespace
{
// Checks the growable text array by comparing its items, joined with "|", against expected texts.
// Make builds the small arrays that most groups start from; the groups share no array, so they can
// run in a different order, but their check numbers must stay apart. Within a group the order
// matters, because each edit works on the items left by the previous one. The last group sends an
// array through a saver into a tree of data nodes and reads it back from there.
vekStringArray Make(std::initializer_list<const char*> items)
{
    vekStringArray array;
    for (const char* item : items)
        array.Add(item);
    return array;
}

} // namespace

class vekStringArrayUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestTokeniseAndJoin();
        TestSplitEvery();
        TestFind();
        TestInsertAndRemove();
        TestGrowthAndValidity();
        TestSortAndCompare();
        TestCopies();
        TestSaveAndLoad();
        return HasPassed();
    }

private:
    void TestTokeniseAndJoin()
    {
        vekStringArray array;
        array.Add("old");
        // The empty token between the two dashes is dropped here, so the text gives 5 items and
        // "old" is gone.
        array.Tokenise("1-2-3--4-5", "-");
        Assert(1, array.GetCount() == 5 && SameText(Joined(array), "1|2|3|4|5"), "Tokenise should replace the items by the 5 tokens");
        // With flag 2 the empty token between "3" and "4" is kept as a single space at index 3,
        // which makes 6 items.
        array.Tokenise("1-2-3--4-5", "-", 2);
        Assert(2, array.GetCount() == 6 && SameText(*array[3], " "), "Tokenise with flag 2 should give 6 items, the fourth \" \"");

        // Separators stand between items even when these are empty: two empty items with "-" give
        // "-". A null separator joins like an empty one.
        const struct
        {
            std::initializer_list<const char*> items;
            const char* separator;
            const char* expected;
        } joins[] = {
            {{"a", "b", "c"}, ", ", "a, b, c"},
            {{}, ", ", ""},
            {{"a"}, ", ", "a"},
            {{"", ""}, "", ""},
            {{"", ""}, "-", "-"},
            {{"a", "b"}, "", "ab"},
            {{"a", "b"}, nullptr, "ab"},
        };
        // The rows take check numbers 3 to 9, so added rows would move the later numbers.
        int check = 3;
        for (const auto& c : joins)
        {
            // The old content shows that Join replaces the output text, even for an array without
            // items.
            vekString out = "previous";
            Make(c.items).Join(out, c.separator);
            vekString message;
            message.Format("Join gave \"%s\", expected \"%s\"", out.GetString(), c.expected);
            Assert(check++, out.CompareWithCase(c.expected), message);
        }
    }

    void TestSplitEvery()
    {
        // The answer is true when the text was really cut, which needs a positive n and a text
        // longer than n. "abcdefg" with 3 gives two full pieces and the rest "g", while "abc" with
        // 3 stays whole and answers false.
        const struct
        {
            const char* text;
            int n;
            bool answer;
            const char* expected;
        } cases[] = {
            {"abcdefg", 3, true, "abc|def|g"},
            {"abcdef", 3, true, "abc|def"},
            {"ab", 3, false, "ab"},
            {"abc", 3, false, "abc"},
            {"", 3, false, ""},
            {"abc", 0, false, "abc"},
            {"abc", -2, false, "abc"},
            {"abc", 1, true, "a|b|c"},
        };
        int check = 20;
        for (const auto& c : cases)
        {
            vekStringArray array;
            const bool answer = array.SplitEvery(c.text, c.n);
            vekString message;
            message.Format("SplitEvery(\"%s\", %d) gave \"%s\" and %d", c.text, c.n, Joined(array).GetString(), answer);
            Assert(check++, answer == c.answer && Joined(array).CompareWithCase(c.expected), message);
        }
    }

    void TestFind()
    {
        vekStringArray array = Make({"one", "hello", "HELLO"});
        Assert(40, array.Find("HELLO") == 1 && array.Contains("Hello"), "Find should answer the first item equal ignoring case");
        // "hell" is the start of a held item, so this shows that a match needs the whole text.
        Assert(41, array.Find("hell") == -1 && !array.Contains("") && array.Find(nullptr) == -1, "Find of a text not held should answer -1");
        // Index 1 holds "hello" and index 2 "HELLO". Both match, and the lower index goes.
        array.Remove("hello");
        AssertText(42, Joined(array), "one|HELLO", "Remove should take away the first equal item");
        array.Remove("absent");
        Assert(43, array.GetCount() == 2, "Remove of a text not held should change nothing");
        // "one" is held as an item, but an item is not a key: Lookup does not find it and Store
        // does not replace it.
        Assert(44, array.Lookup("one").IsEmpty(), "Lookup in an array should answer the empty text");
        array.Store("one", "two");
        AssertText(45, Joined(array), "one|HELLO", "Store should change nothing in an array");
    }

    void TestInsertAndRemove()
    {
        vekStringArray array = Make({"a", "b", "c"});
        // A false answer from InsertAt does not mean that the text was lost; it was appended
        // instead of placed at the index.
        Assert(50, !array.InsertAt("d", 3) && SameText(Joined(array), "a|b|c|d"), "InsertAt at the count should append and answer false");
        Assert(51, array.InsertAt("z", 0) && SameText(Joined(array), "z|a|b|c|d"), "InsertAt at 0 should move the items up and answer true");
        Assert(52, !array.InsertAt("n", -1) && SameText(Joined(array), "z|a|b|c|d|n"), "InsertAt at a negative index should append and answer false");
        // The argument refers to slot 5 of the same array, holding "n". Moving the items up from
        // index 1 puts "d" into that slot, so the text has to be secured before the move.
        Assert(53, array.InsertAt(*array[5], 1) && SameText(Joined(array), "z|n|a|b|c|d|n"), "InsertAt of one of the array's own items should insert it");

        array.RemoveAt(1);
        // Seven items become six, but slot 6 still exists in the storage. The index operator
        // reaches such slots, so a non-null pointer does not prove that an item is there.
        Assert(54, SameText(Joined(array), "z|a|b|c|d|n") && array[6]->IsEmpty(), "RemoveAt should move the later items down and empty the last slot");
        // Index 6 now equals the count: it is inside the storage but outside the items.
        array.RemoveAt(6);
        array.RemoveAt(-1);
        Assert(55, array.GetCount() == 6, "RemoveAt outside the items should change nothing");
        Assert(56, SameText(array.TakeAt(0), "z") && SameText(Joined(array), "a|b|c|d|n"), "TakeAt should answer the item and remove it");
        Assert(57, array.TakeAt(9).IsEmpty() && array.GetCount() == 5, "TakeAt outside the items should answer the empty text");

        array.SetItem(0, "A");
        array.SetItem(-1, "x");
        array.SetItem(1000, "x");
        Assert(58, SameText(*array[0], "A") && array.GetCount() == 5, "SetItem should replace the item and ignore indexes outside the storage");

        vekStringArray grown;
        // Index 4 on an empty array needs five new texts, at 0 to 4, and the pointer to the last
        // one is returned.
        vekString* item = grown.ItemAt(4, true);
        Assert(59, grown.GetCount() == 5 && item == grown[4] && SameText(Joined(grown), "Empty|Empty|Empty|Empty|Empty"),
               "ItemAt with grow should append \"Empty\" texts until the index exists");
        // Without the grow argument a high index adds nothing, and a negative index gives null
        // even with it.
        Assert(60, grown.ItemAt(1000) == nullptr && grown[-1] == nullptr && grown.ItemAt(-1, true) == nullptr,
               "ItemAt outside the storage should answer null");
        Assert(61, grown.GetString(99).IsEmpty() && SameText(grown.GetString(1), "Empty"), "GetString should copy the item, empty outside the storage");
    }

    void TestGrowthAndValidity()
    {
        vekStringArray array;
        Assert(70, !array.IsValidIndex(0) && !array.HasItems() && array[0] == nullptr, "A new array should have no storage");
        // The 33rd Add no longer fits into 32 slots and forces the storage to grow to 64.
        for (int i = 0; i < 33; ++i)
            array.Add(vekString(i));
        Assert(71, array.GetCount() == 33 && SameText(*array[32], "32") && SameText(*array[0], "0"), "Growing past 32 items should keep the items in order");
        Assert(72, array.IsValidIndex(32) && !array.IsValidIndex(40) && !array.IsValidIndex(-1),
               "An empty slot should not be a valid index while empty items are not valid");
        // From here IsValidIndex goes by the capacity instead of the slot's text, so the unused
        // slot 40 becomes valid although the count is still 33.
        array.AllowEmptyItems();
        Assert(73, array.IsValidIndex(40) && array.IsValidIndex(63) && !array.IsValidIndex(64),
               "With empty items valid, every slot below the capacity (64) should be a valid index");
        array.Clear();
        // Slot 63 can still be reached, yet index 0 is invalid again, so the effect of
        // AllowEmptyItems does not outlast Clear.
        Assert(74, array.GetCount() == 0 && !array.IsValidIndex(0) && array[63] != nullptr, "Clear should keep the storage");
        array.Add("x");
        Assert(75, SameText(*array[0], "x") && array.GetCount() == 1, "Adding after Clear should start at 0");
        array.RemoveAll();
        Assert(76, array.GetCount() == 0 && array[0] == nullptr, "RemoveAll should free the storage");

        vekStringArray doubled = Make({"a", "b"});
        // The number of items to add must be fixed before the first one is appended. A loop that
        // followed the growing count would not stop at four.
        Assert(77, doubled.AddAll(doubled) && SameText(Joined(doubled), "a|b|a|b"), "AddAll of the array itself should double it once");
    }

    void TestSortAndCompare()
    {
        vekStringArray array = Make({"pear", "Apple", "banana", "apple2", "Cherry"});
        array.Sort();
        AssertText(80, Joined(array), "Apple|apple2|banana|Cherry|pear", "Sort should order the items ignoring case");
        // FindSorted relies on the Sort above, and its answers are positions in the sorted order:
        // "Apple" 0, "apple2" 1, "banana" 2, "Cherry" 3, "pear" 4.
        Assert(81, array.FindSorted("BANANA") == 2 && array.FindSorted("pear") == 4 && array.FindSorted("apple") == 0,
               "FindSorted should find items ignoring case");
        // "cherries" would sort between "banana" and "Cherry", so the search ends next to a
        // similar item without a match.
        Assert(82, array.FindSorted("cherries") == -1 && array.FindSorted("") == -1 && vekStringArray().FindSorted("a") == -1,
               "FindSorted of a text not held should answer -1");

        const vekStringArray lower = Make({"a", "b"});
        Assert(83, lower.IsEqual(Make({"A", "B"})) && !lower.IsNotEqual(Make({"A", "B"})), "Arrays equal ignoring case should be equal");
        Assert(84, lower.IsNotEqual(Make({"a"})) && lower.IsNotEqual(Make({"b", "a"})), "Arrays of other counts or order should differ");
    }

    void TestCopies()
    {
        vekStringArray original = Make({"a", "", "c"});
        original.AllowEmptyItems();
        vekStringArray copy(original);
        // Item 1 is empty, so its index is valid only because the flag came along with the items.
        Assert(90, SameText(Joined(copy), "a||c") && copy.IsValidIndex(1), "A copy should have the items and the empty-items flag");
        copy.SetItem(0, "changed");
        AssertText(91, *original[0], "a", "Changing a copy should not change the original");
        const auto& selfRef = copy; // assigned to itself through a reference
        // The items must not be freed before they are read, since source and target are the same
        // array.
        copy = selfRef;
        AssertText(92, Joined(copy), "changed||c", "Assigning an array to itself should keep its items");

        vekStringArray assigned = Make({"old"});
        assigned.Assign(original);
        // Different block addresses show that Assign duplicates the characters instead of sharing
        // the text blocks.
        Assert(93, SameText(Joined(assigned), "a||c") && assigned[0]->GetBlock() != original[0]->GetBlock(),
               "Assign should replace the items by fresh copies");
        assigned.Assign(assigned);
        AssertText(94, Joined(assigned), "a||c", "Assign of the array itself should keep its items");

        vekStringArray moved(std::move(copy));
        // The source stays usable after the move and reports no items.
        Assert(95, SameText(Joined(moved), "changed||c") && copy.GetCount() == 0, "Moving should take over the items");
    }

    void TestSaveAndLoad()
    {
        const vekStringArray original = Make({"first", "", "a < b"});
        // The writer lives outside the inner scope because its tree is read after the saver has
        // been destroyed.
        vekUTestDataSaver writer("vekXMLTree");
        {
            vekSessionSaver saver(&writer);
            saver.SaveObject(&original, "Names");
        }
        const vekUTestDataNode* section = writer.GetRoot().GetChildAt(1);
        // FindChild numbers the "String" sections from 1, so 3 is the last item. Its "<" must come
        // back unchanged.
        Assert(100, section && SameText(section->GetName(), "vekStringArray") && section->GetChildCount() == 3 &&
                        section->FindChild("String", 3) && SameText(section->FindChild("String", 3)->GetText(), "a < b"),
                "Each item should be saved as a \"String\" section inside the array's section");

        vekUTestDataLoader reader(writer.GetRoot());
        vekSessionLoader loader(&reader);
        // The test owns the loaded object, and the unique_ptr deletes it.
        std::unique_ptr<vekClassBase> object(loader.LoadObject(0));
        auto* loaded = dynamic_cast<vekStringArray*>(object.get());
        Assert(101, loaded && loaded->IsEqual(original) && loaded->GetCount() == 3, "The loaded array should hold the saved items in order");

        vekStringArray appended = Make({"kept"});
        // Load is called directly here, so the reader is first placed on the array's own section,
        // the child at index 1 that was checked above.
        reader.EnterChildAt(1);
        appended.Load(loader);
        AssertText(102, Joined(appended), "kept|first||a < b", "Load should append to the items already held");

        // Clone answers null for this class, so code that needs a duplicate has to use the copy
        // constructor or Assign.
        Assert(103, vekClassInfo::Find("vekStringArray") == original.GetClassInfo() && original.Clone() == nullptr,
               "vekStringArray should be registered and keep the root's Clone");
    }
};

VEK_REGISTER_UTEST(vekStringArrayUTest);
