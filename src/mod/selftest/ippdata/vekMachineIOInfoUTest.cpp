// A machine input or output record: its defaults, each setter changing only its own field,
// value and availability following the status, validity, copying and comparison.

#include "vekMachineIOInfo.h"
#include "vekString.h"
#include "vekUTest.h"

// Checks a single record in two independent parts. CheckStatusTable takes one record through a
// chain of setter calls and compares the full state after each, so a setter that disturbs another
// field shows at once. CheckCopies fills a record, copies it by constructor, assignment and
// CopyFrom, and then alters one field at a time to prove that equality looks at each of them. Both
// parts use CheckRecord to compare all readings except the tag, which is asserted separately.
class vekMachineIOInfoUTest : public vekUTest
{
public:
    bool Run() override
    {
        CheckStatusTable();
        CheckCopies();
        return HasPassed();
    }

private:
    // Six readings share one assertion, so the message prints the expected and the actual side of
    // each; otherwise a failure would not tell which one differed.
    void CheckRecord(int check, const char* step, const vekMachineIOInfo& info, int type, int status, int pin,
                     int value, bool available, bool valid)
    {
        vekString message;
        message.Format("%s: expected type %d, status %d, pin %d, value %d, %savailable, %svalid; got %d, %d, %d, %d, "
                       "%savailable, %svalid",
                       step, type, status, pin, value, available ? "" : "not ", valid ? "" : "not ", info.GetType(),
                       info.GetStatus(), info.GetPinNo(), info.GetValue(), info.IsAvailable() ? "" : "not ",
                       info.IsValid() ? "" : "not ");
        Assert(check, info.GetType() == type && info.GetStatus() == status && info.GetPinNo() == pin &&
                          info.GetValue() == value && info.IsAvailable() == available && info.IsValid() == valid,
               message.GetString());
    }

    void CheckStatusTable()
    {
        vekMachineIOInfo info;
        CheckRecord(1, "new record", info, 0, 0, -1, 99999, false, false);
        Assert(2, info.GetTag().CompareWithCase("BADTAG"), "A new record should have the tag BADTAG");
        struct Step
        {
            const char* name;
            // Selects the setter in the loop below; a number other than 0 or 1 ends up in SetType.
            int field; // 0 pin, 1 status, 2 type
            int set;
            int type, status, pin, value;
            bool available, valid;
        };
        // The rows build on each other and cannot be reordered freely: "type 1" expects pin 1 from
        // the first row and status 3 from the row before it. Status 2 reads as value 1 and status
        // 3 as value 0; the other statuses here give 99999 and not available. Validity goes its
        // own way: it needs the type and pin set, so status 7 stays valid while pin -1 ends it.
        const Step steps[] = {
            {"pin 1", 0, 1, 0, 0, 1, 99999, false, false},  {"status high", 1, 2, 0, 2, 1, 1, true, false},
            {"status unavailable", 1, 1, 0, 1, 1, 99999, false, false},
            {"status low", 1, 3, 0, 3, 1, 0, true, false},  {"type 1", 2, 1, 1, 3, 1, 0, true, true},
            {"type 2", 2, 2, 2, 3, 1, 0, true, true},       {"status 7", 1, 7, 2, 7, 1, 99999, false, true},
            {"pin unset", 0, -1, 2, 7, -1, 99999, false, false},
        };
        // The eight rows take check numbers 3 to 10, clear of CheckCopies, which starts at 20.
        int check = 3;
        for (const Step& s : steps)
        {
            if (s.field == 0)
                info.SetPinNo(s.set);
            else if (s.field == 1)
                info.SetStatus(s.set);
            else
                info.SetType(s.set);
            CheckRecord(check++, s.name, info, s.type, s.status, s.pin, s.value, s.available, s.valid);
        }
    }

    // Each value differs from that of a new record (pin -1, status 0, type 0, tag BADTAG), so a
    // copy that loses a field cannot pass by luck.
    static void Fill(vekMachineIOInfo& info)
    {
        info.SetPinNo(2);
        info.SetStatus(2);
        info.SetType(2);
        info.SetTag("00012");
    }

    void CheckCopies()
    {
        vekMachineIOInfo a;
        Fill(a);
        const vekMachineIOInfo b(a);
        CheckRecord(20, "copy", b, 2, 2, 2, 1, true, true);
        Assert(21, b.GetTag().CompareWithCase("00012"), "A copy should keep the tag");
        vekMachineIOInfo c;
        c = a;
        CheckRecord(22, "assigned", c, 2, 2, 2, 1, true, true);
        vekMachineIOInfo d;
        d.CopyFrom(a);
        Assert(23, d.IsEqual(a) && !d.IsNotEqual(a) && d == a, "CopyFrom should make an equal record");

        vekMachineIOInfo h;
        Assert(24, a != h && h.IsNotEqual(a), "A set record should differ from a new one");
        struct Change
        {
            const char* name;
            void (*apply)(vekMachineIOInfo&);
        };
        // Each entry moves one field away from what Fill sets, for example pin 2 to 5, so a
        // comparison that skips that field fails in its own row. The lambdas capture nothing,
        // which lets them convert to the plain function pointer.
        const Change changes[] = {
            {"type", [](vekMachineIOInfo& i) { i.SetType(1); }},
            {"status", [](vekMachineIOInfo& i) { i.SetStatus(3); }},
            {"pin", [](vekMachineIOInfo& i) { i.SetPinNo(5); }},
            {"tag", [](vekMachineIOInfo& i) { i.SetTag("00013"); }},
        };
        int check = 25;
        for (const Change& change : changes)
        {
            // A fresh copy for each change keeps the differences from adding up; otherwise only
            // the first row would prove anything.
            vekMachineIOInfo other(a);
            change.apply(other);
            vekString message;
            message.Format("Records differing in the %s should not be equal", change.name);
            Assert(check++, !other.IsEqual(a) && other != a, message.GetString());
        }
    }
};

VEK_REGISTER_UTEST(vekMachineIOInfoUTest);
