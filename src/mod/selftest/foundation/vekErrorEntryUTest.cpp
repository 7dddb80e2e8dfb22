// Rows of error tables and the names of the I++ severity classes.

#include "vekErrorEntry.h"
#include "vekUTest.h"

// The groups cover when an entry counts as valid, how entries compare and copy, and how a severity
// number becomes a name. The first and last run over small tables of cases whose messages name the
// values, since all cases of a table share one check number.
class vekErrorEntryUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestValidity();
        TestEquality();
        TestSeverityNames();
        return HasPassed();
    }

private:
    void TestValidity()
    {
        const vekErrorEntry empty;
        // The unset value is -1 and not 0, because id 0 and severity 0 are both valid.
        Assert(1, empty.GetErrorId() == -1 && empty.GetSeverity() == -1 && empty.GetText().IsEmpty() && !empty.IsValid(),
               "A default entry should have id -1, severity -1, no text and not be valid");
        struct Case
        {
            int id;
            int severity;
            const char* text;
            bool valid;
        };
        // The first three cases each spoil one part, id, severity or text, and leave the others
        // good. The valid ones show that 0 is allowed for both numbers and that 9 is accepted as a
        // severity.
        const Case cases[] = {
            {-1, 3, "text", false}, {0, -1, "text", false}, {0, 3, "", false},
            {0, 3, "No Error", true}, {12521, 9, "x", true}, {5, 0, "info", true},
        };
        for (const Case& c : cases)
        {
            vekString message;
            message.Format("An entry (%d, %d, \"%s\") should %sbe valid", c.id, c.severity, c.text, c.valid ? "" : "not ");
            Assert(2, vekErrorEntry(c.id, c.severity, c.text).IsValid() == c.valid, message);
        }

        // Starting from an invalid default entry, all three setters must work for IsValid to
        // become true.
        vekErrorEntry entry;
        entry.SetErrorId(7);
        entry.SetSeverity(2);
        entry.SetText("seven");
        Assert(3, entry.GetErrorId() == 7 && entry.GetSeverity() == 2 && SameText(entry.GetText(), "seven") && entry.IsValid(),
               "The setters should set id, severity and text");
        // SetText takes a literal as well as a vekString; this calls it with the latter.
        entry.SetText(vekString("eight"));
        AssertText(4, entry.GetText(), "eight", "SetText from a text should set the text");
    }

    void TestEquality()
    {
        const vekErrorEntry entry(4, 2, "Probe Hit");
        Assert(10, entry.IsEqual(vekErrorEntry(4, 2, "PROBE HIT")), "Entries should compare their texts ignoring case");
        // Each comparison changes one part only. "Probe" is the beginning of "Probe Hit", so the
        // whole text has to be compared, though its case does not count.
        Assert(11, !entry.IsEqual(vekErrorEntry(5, 2, "Probe Hit")) && !entry.IsEqual(vekErrorEntry(4, 3, "Probe Hit")) &&
                       !entry.IsEqual(vekErrorEntry(4, 2, "Probe")),
               "Entries with another id, severity or text should differ");
        vekErrorEntry copy(entry);
        vekErrorEntry assigned;
        assigned.Assign(entry);
        Assert(12, copy.IsEqual(entry) && assigned.IsEqual(entry), "Copy and Assign should give equal entries");
        // The entry must own its text: if Assign shared it, the original would now read "changed"
        // as well.
        assigned.SetText("changed");
        AssertText(13, entry.GetText(), "Probe Hit", "Changing a copy should not change the original");
    }

    void TestSeverityNames()
    {
        struct Case
        {
            int severity;
            const char* name;
            bool known;
        };
        // The known numbers have a gap: 0 to 3 and 9 have names, 4 and 8 do not. A test for a
        // range from 0 to 9 would therefore not do.
        const Case cases[] = {
            {0, "Info", true}, {1, "Warning", true}, {2, "Client fix", true}, {3, "User fix", true},
            {9, "Fatal server", true}, {4, "", false}, {-1, "", false}, {8, "", false},
        };
        for (const Case& c : cases)
        {
            // The text starts filled so that an unknown severity shows its effect: GetSeverityName
            // must empty it, not just answer false.
            vekString name = "previous";
            const bool known = vekErrorEntry::GetSeverityName(c.severity, name);
            vekString message;
            message.Format("Severity %d should be named \"%s\" (%s), not \"%s\"", c.severity, c.name, c.known ? "true" : "false",
                           name.GetString());
            Assert(20, known == c.known && name.CompareWithCase(c.name), message);
        }
    }
};

VEK_REGISTER_UTEST(vekErrorEntryUTest);
