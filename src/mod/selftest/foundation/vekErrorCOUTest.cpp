// Lists of errors and lists of such lists.

#include "vekError.h"
#include "vekErrorCO.h"
#include "vekErrorCOCO.h"
#include "vekUTest.h"
#include "vekUTestJoined.h"

namespace
{
// The codes of the list, "|"-joined.
vekString Codes(const vekErrorCO& errors)
{
    return Joined(errors.GetCount(), [&](int i) {
        vekString code;
        code.AppendInt(errors.GetAt(i).GetCode());
        return code;
    });
}

// Appends count errors with consecutive codes: Fill(errors, 40, 100) adds 100 to 139. Errors
// already in the list stay in front.
void Fill(vekErrorCO& errors, int count, int firstCode)
{
    for (int i = 0; i < count; ++i)
        errors.Add(firstCode + i);
}
} // namespace

// Contents are mostly compared as the joined text from Codes, which shows order and count at once.
// Hints and extended codes don't appear in that text and are checked separately. The cases centre
// on growth past 32 entries and on lists that are handed to themselves, where source and target
// share storage.
class vekErrorCOUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestAdding();
        TestCopying();
        TestPop();
        TestListOfLists();
        return HasPassed();
    }

private:
    void TestAdding()
    {
        vekErrorCO errors;
        Assert(1, errors.GetCount() == 0 && errors.IsEmpty(), "A new list should be empty");
        // Tries both forms, an error object and a bare code. Add answers false for each, so a list
        // doesn't gain entries that stand for success.
        Assert(2, !errors.Add(vekError()) && !errors.Add(VEK_NO_ERROR) && errors.GetCount() == 0,
               "Adding a no-error value should leave the list unchanged");
        errors.Add(vekError(VEK_ERROR_RANGE, "range"));
        errors.Add(VEK_ERROR_BUSY);
        Assert(3, SameText(Codes(errors), "2|3") && SameText(errors.GetAt(0).GetHint(), "range"), "Two added errors should keep their order");

        Fill(errors, 40, 100);
        bool kept = errors.GetCount() == 42;
        // Two errors were there before, so code 100 + i is expected at index i + 2, up to 139 at
        // index 41.
        for (int i = 0; i < 40 && kept; ++i)
            kept = errors.GetAt(i + 2).GetCode() == 100 + i;
        Assert(4, kept && SameText(errors.GetAt(0).GetHint(), "range"), "Growing past 32 errors should keep every value in order");

        vekErrorCO full;
        // Exactly 32 errors fill the first storage, so the next Add has to grow it while its
        // argument still refers to the old block.
        Fill(full, 32, 1);
        full.Add(full.GetAt(0)); // the added value lies in the storage that grows
        Assert(5, full.GetCount() == 33 && full.GetAt(32).GetCode() == 1, "Adding one of the list's own errors while it grows should copy it");

        Assert(6, errors.GetAt(42).IsOk() && errors.GetAt(-1).IsOk(), "An index outside the list should read a no-error value");
        // GetAt has to return something writable even for a bad index. The value 5 must not be
        // seen by the next out-of-range read, so that read has to give a no-error value again.
        errors.GetAt(99) = 5;
        Assert(7, errors.GetAt(99).IsOk() && errors.GetCount() == 42, "Writing through an index outside the list should change nothing");
    }

    void TestCopying()
    {
        vekErrorCO longer;
        Fill(longer, 5, 1);
        vekErrorCO shorter;
        vekError special(9, "hint");
        special.SetExtErrorCode(4);
        shorter.Add(special);
        shorter.Add(8);

        vekErrorCO target;
        target.CopyFrom(longer);
        Assert(10, target.IsEqual(longer) && SameText(Codes(target), "1|2|3|4|5"), "CopyFrom into an empty list should copy all errors");
        // The target shrinks from five errors to two, and the codes 3, 4 and 5 left from the
        // longer list must not remain.
        target.CopyFrom(shorter);
        Assert(11, target.IsEqual(shorter) && SameText(Codes(target), "9|8") && target.GetAt(0).GetExtErrorCode() == 4,
               "CopyFrom of a shorter list should give an equal list, extended codes included");
        // Emptying the target before copying would destroy the source here, since both are the
        // same list.
        target.CopyFrom(target);
        Assert(12, target.IsEqual(shorter), "CopyFrom of the list itself should change nothing");

        Assert(13, !longer.IsEqual(shorter), "Lists of different counts should differ");
        vekErrorCO other;
        other.CopyFrom(shorter);
        // Code and hint stay equal and just the extended code changes from 4 to 5, so IsEqual must
        // compare that too. It also shows that the copy has errors of its own.
        other.GetAt(0).SetExtErrorCode(5);
        Assert(14, !other.IsEqual(shorter), "Lists whose errors differ should differ");

        vekErrorCO appended;
        appended.Add(7);
        appended.Append(longer);
        // The list holds 6 errors when the call starts and must end with 12. A loop that compared
        // against the growing count would not come to an end.
        appended.Append(appended);
        AssertText(15, Codes(appended), "7|1|2|3|4|5|7|1|2|3|4|5", "Append should add the other's errors, also of the list itself");

        const vekErrorCO copied(appended);
        Assert(16, copied.IsEqual(appended), "A copy of a list should equal it");
    }

    void TestPop()
    {
        vekErrorCO errors;
        Fill(errors, 3, 1);
        // The error is kept by value, so it stays readable after its place in the list is gone.
        const vekError last = errors.Pop();
        Assert(20, last.GetCode() == 3 && SameText(Codes(errors), "1|2"), "Pop should remove and answer the last error");
        errors.Pop();
        errors.Pop();
        const vekError none = errors.Pop();
        Assert(21, none.IsOk() && errors.GetCount() == 0, "Pop of an empty list should answer no error and change nothing");
        errors.Add(6);
        AssertText(22, Codes(errors), "6", "A list emptied by Pop should take new errors");
    }

    void TestListOfLists()
    {
        vekErrorCOCO lists;
        Assert(30, lists.GetCount() == 0, "A new list of lists should be empty");
        vekErrorCO errors;
        Fill(errors, 2, 1);
        Assert(31, lists.Add(errors) == 0, "The first list should go to index 0");
        // Changing the local list after it was added shows that the entry at index 0 is a separate
        // copy: it still reads "1|2" while the next one reads "1|2|3".
        errors.Add(3);
        lists.Add(errors);
        // Cuts the local list down to nothing, which must leave both stored lists as they were.
        errors.Shrink(0);
        Assert(32, SameText(Codes(lists.GetAt(0)), "1|2") && SameText(Codes(lists.GetAt(1)), "1|2|3"), "Added lists should be copies of the lists given");

        // The argument refers to an entry inside the list's own storage, which is replaced when
        // the 33rd list goes in. With the two lists already there the count becomes 42, so the
        // last index is 41.
        for (int i = 0; i < 40; ++i)
            lists.Add(lists.GetAt(1));
        Assert(33, lists.GetCount() == 42 && SameText(Codes(lists.GetAt(41)), "1|2|3") && SameText(Codes(lists.GetAt(0)), "1|2"),
               "Growing past 32 lists should keep every list, also when a list of its own is added");
        // Index 42 is the first one past the end, and -1 the last one before the start.
        Assert(34, lists.GetAt(42).GetCount() == 0 && lists.GetAt(-1).GetCount() == 0, "An index outside should read an empty list");
    }
};

VEK_REGISTER_UTEST(vekErrorCOUTest);
