// The row lists of error tables: order, sorting, removal, copying and saving.

#include "vekErrorEntry.h"
#include "vekErrorEntryCO.h"
#include "vekUTest.h"
#include "vekUTestJoined.h"
#include "vekUTestDataSaver.h"

namespace
{
// The ids of the list, "|"-joined.
vekString Ids(const vekErrorEntryCO& entries)
{
    // The lambda turns one index into the decimal text of that entry's id, so a list with ids 3, 4
    // and 5 reads as "3|4|5" and a single comparison checks count, ids and order together.
    return Joined(entries.GetCount(), [&](int i) {
        vekString id;
        id.AppendInt(entries.GetAt(i).GetErrorId());
        return id;
    });
}
} // namespace

// Run calls four groups of checks, and each group builds its own list, so no group depends on what
// another left behind. Within a group the order matters: most steps work on the list as the
// previous step left it.
class vekErrorEntryCOUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestOrder();
        TestRemoval();
        TestGrowthAndCopy();
        TestSave();
        return HasPassed();
    }

private:
    void TestOrder()
    {
        vekErrorEntryCO entries;
        Assert(1, entries.GetCount() == 0, "A new list should be empty");
        // The Add calls are part of the condition, and && runs them from left to right, stopping
        // at the first wrong index. The ids go in as 5, 3, 4, so the list is unsorted when Sort is
        // called and the later checks have three entries to work on.
        Assert(2, entries.Add(vekErrorEntry(5, 1, "five")) == 0 && entries.Add(vekErrorEntry(3, 1, "three")) == 1 &&
                      entries.Add(vekErrorEntry(4, 1, "four")) == 2,
               "Add should answer the new entry's index");
        entries.Sort();
        // Reading the text as well as the ids shows that Sort moves whole entries: "three" must
        // travel with id 3.
        Assert(3, SameText(Ids(entries), "3|4|5") && SameText(entries.GetAt(0).GetText(), "three"), "Sort should order the entries by id");
        entries.RemoveAt(0);
        AssertText(4, Ids(entries), "4|5", "RemoveAt(0) should leave the later entries in order");
        // Two entries remain, so the valid indexes are 0 and 1. Index 2 is the first one past the
        // end and -1 the first one before the start.
        entries.RemoveAt(2);
        entries.RemoveAt(-1);
        AssertText(5, Ids(entries), "4|5", "RemoveAt outside the list should change nothing");
        Assert(6, entries.GetAt(2).GetErrorId() == -1 && entries.GetAt(-3).GetText().IsEmpty(),
               "An index outside the list should read an empty entry");
    }

    void TestRemoval()
    {
        vekErrorEntryCO entries;
        // The index of each text becomes its id. Texts 0, 2 and 4 differ only in case, while text
        // 3 has one more character, so a comparison of the beginning alone would wrongly remove it
        // too.
        const char* texts[] = {"Probe Hit", "other", "PROBE HIT", "probe hit!", "probe hit"};
        for (int i = 0; i < 5; ++i)
            entries.Add(vekErrorEntry(i, 1, texts[i]));
        // RemoveText has to run before Ids reads the list, which && guarantees. Entries 0, 2 and 4
        // go, and the remaining two keep their order.
        Assert(10, entries.RemoveText("probe HIT") == 3 && SameText(Ids(entries), "1|3"),
               "RemoveText should remove every entry with an equal text, whatever its case");
        Assert(11, entries.RemoveText("missing") == 0 && SameText(Ids(entries), "1|3"), "RemoveText of an unknown text should remove nothing");
    }

    void TestGrowthAndCopy()
    {
        vekErrorEntryCO entries;
        // The ids fall from 1000 to 351 (1000 - 649), so the entry at index i has id 1000 - i and
        // the list is in exactly the reverse of sorted order.
        for (int i = 0; i < 650; ++i)
            entries.Add(vekErrorEntry(1000 - i, 2, "row"));
        // The count is compared first, and the loop ends as soon as kept is false, so a list of
        // the wrong length is not walked.
        bool kept = entries.GetCount() == 650;
        for (int i = 0; i < 650 && kept; ++i)
            kept = entries.GetAt(i).GetErrorId() == 1000 - i;
        Assert(20, kept, "Growing past 300 entries should keep every entry in order");
        entries.Add(entries.GetAt(0)); // the added entry lies in the storage that may grow
        Assert(21, entries.GetAt(650).GetErrorId() == 1000, "Adding one of the list's own entries should copy it");
        entries.Sort();
        bool sorted = true;
        // Neighbours may be equal here: id 1000 is in the list twice since the list's own first
        // entry was added again, so a strict comparison would fail.
        for (int i = 1; i < entries.GetCount() && sorted; ++i)
            sorted = entries.GetAt(i - 1).GetErrorId() <= entries.GetAt(i).GetErrorId();
        Assert(22, sorted && entries.GetAt(0).GetErrorId() == 351, "Sort should order a long list");

        vekErrorEntryCO copy;
        // This entry must be gone after CopyFrom. Were the entries appended instead, the copy
        // would count 652 against 651.
        copy.Add(vekErrorEntry(1, 1, "old"));
        copy.CopyFrom(entries);
        bool equal = copy.GetCount() == entries.GetCount();
        for (int i = 0; i < copy.GetCount() && equal; ++i)
            equal = copy.GetAt(i).IsEqual(entries.GetAt(i));
        Assert(23, equal, "CopyFrom should replace the entries by copies of the other's");
        copy.CopyFrom(copy);
        Assert(24, copy.GetCount() == entries.GetCount(), "CopyFrom of the list itself should change nothing");
        // GetAt gives access to the stored entry, so this changes the copy in place. The original
        // still reads "row" only if the two lists share no entries.
        copy.GetAt(0).SetText("changed");
        AssertText(25, entries.GetAt(0).GetText(), "row", "Changing a copied entry should not change the original");
    }

    void TestSave()
    {
        vekErrorEntryCO entries;
        entries.Add(vekErrorEntry(2, 2, "Action would require value to exceed allowable range"));
        entries.Add(vekErrorEntry(0, 3, "No Error"));
        // The saver keeps what Save writes as a tree of nodes, so the checks can look up sections
        // by name and position.
        vekUTestDataSaver saver("Document");
        entries.Save(saver, "Errors");
        const vekUTestDataNode* root = saver.GetRoot().FindChild("Errors");
        Assert(30, root && root->GetChildCount() == 2 && saver.GetOpenSectionCount() == 0,
               "Save should write one closed root section holding one section per entry");
        // The checks below read through root, so the method ends here when the section was not
        // written.
        if (!root)
            return;
        // Child positions count from 1, unlike the indexes of the list: entry 0 is child 1 and
        // entry 1 is child 2.
        const vekUTestDataNode* first = root->GetChildAt(1);
        const vekUTestDataNode* second = root->GetChildAt(2);
        Assert(31, first && SameText(first->GetName(), "ErrorEntry") && first->GetChildCount() == 3 &&
                       SameText(first->FindChild("ErrorId")->GetText(), "2") && SameText(first->FindChild("ErrorSeverity")->GetText(), "2") &&
                       SameText(first->FindChild("ErrorString")->GetText(), "Action would require value to exceed allowable range"),
               "The first entry should be saved with its id, severity and text");
        // The ids were added as 2 and then 0, so finding 0 in second place also shows that Save
        // does not sort.
        Assert(32, second && SameText(second->FindChild("ErrorId")->GetText(), "0") && SameText(second->FindChild("ErrorString")->GetText(), "No Error"),
               "The entries should be saved in list order");
    }
};

VEK_REGISTER_UTEST(vekErrorEntryCOUTest);
