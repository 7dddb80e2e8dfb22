// Walks over the rows of an error table.

#include "vekErrorEntry.h"
#include "vekErrorEntryCO.h"
#include "vekErrorEntryIT.h"
#include "vekUTest.h"

// Several iterators walk one list of three entries, forwards, backwards, writing and read-only;
// two more walk an empty list and no list at all. The list is shared by the steps, so the one that
// adds an entry to it comes last.
class vekErrorEntryITUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekErrorEntryCO entries;
        // All ids have two digits, so they can be strung together without a separator and still
        // show which entries were reached and in what order.
        for (int id : {10, 20, 30})
            entries.Add(vekErrorEntry(id, 1, "row"));

        // A new iterator stands before the first entry. Next must be called once before there is
        // anything to read.
        vekErrorEntryIT it(&entries);
        Assert(1, it.GetCurrent() == nullptr, "Before the first step there should be no current entry");
        vekString forward;
        while (it.Next())
            forward.AppendInt(it.GetCurrent()->GetErrorId());
        AssertText(2, forward, "102030", "A forward walk should reach every entry in order");
        Assert(3, it.GetCurrent() == nullptr && !it.IsValid(), "After the last entry there should be no current entry");

        // After Reset the same iterator can walk either way: the first Prev goes to the last
        // entry, 30, as the first Next would go to 10.
        it.Reset();
        vekString backward;
        while (it.Prev())
            backward.AppendInt(it.GetCurrent()->GetErrorId());
        AssertText(4, backward, "302010", "A backward walk should reach every entry in reverse order");

        vekErrorEntryIT changer(&entries);
        while (changer.Next())
            changer.GetCurrent()->SetSeverity(3);
        Assert(5, entries.GetAt(0).GetSeverity() == 3 && entries.GetAt(2).GetSeverity() == 3,
               "Entries reached by the walk should be changeable in place");

        // Building the iterator from a pointer to a const list makes it read-only: GetCurrentConst
        // answers the entry while GetCurrent stays null.
        const vekErrorEntryCO& constant = entries;
        vekErrorEntryIT reader(&constant);
        int seen = 0;
        while (reader.Next())
            seen += reader.GetCurrentConst() && reader.GetCurrent() == nullptr ? 1 : 0;
        Assert(6, seen == 3, "A read-only walk should reach every entry without handing out a writable one");

        vekErrorEntryCO empty;
        vekErrorEntryIT none(&empty);
        Assert(7, !none.Next() && none.GetCurrent() == nullptr, "A walk over an empty list should reach nothing");
        // The cast gives the null a pointer type, so it is the constructor for a writable list
        // that gets it.
        vekErrorEntryIT nothing(static_cast<vekErrorEntryCO*>(nullptr));
        Assert(8, !nothing.Next() && nothing.GetCurrent() == nullptr && nothing.GetCurrentConst() == nullptr,
               "A walk without a list should reach nothing");

        // The walk stands on 10 when 40 is added. count starts at 1 for that step, and the steps
        // to 20, 30 and 40 bring it to 4, which works only if Next looks at the list's present
        // length.
        vekErrorEntryIT growing(&entries);
        growing.Next();
        entries.Add(vekErrorEntry(40, 1, "late"));
        int count = 1;
        while (growing.Next())
            ++count;
        Assert(9, count == 4, "An entry added during a walk should be reached");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekErrorEntryITUTest);
