// Run outcome flags: kinds, leak and corruption flags, the problem and failure tests and
// the texts of the flags.

#include "vekRunStatus.h"
#include "vekStringArray.h"
#include "vekUTest.h"

// Sets kinds, leak and corruption on a run status and compares the flag bits, the problem and
// failure answers and the described texts. Each table row uses a fresh status, while the later
// steps share one and depend on their order.
class vekRunStatusTest : public vekUTest
{
public:
    bool Run() override
    {
        struct Case
        {
            int kind;
            int32_t flags;
            bool problem;
            bool failed;
        };
        // Kind 0 sets flag 4 and is the one failure; the other kinds are problems. Kind -1 lies
        // outside the table's range 0 to 3 and shares flag 32 with kind 3.
        const Case cases[] = {
            {0, 4, false, true}, {1, 8, true, false}, {2, 16, true, false}, {3, 32, true, false}, {-1, 32, true, false},
        };
        for (const Case& c : cases)
        {
            vekRunStatus status;
            status.SetKind(c.kind);
            vekString message;
            message.Format("Kind %d should set flag %d", c.kind, c.flags);
            Assert(1, status.GetFlags() == c.flags && status.HasProblem() == c.problem && status.HasFailed() == c.failed,
                   message);
        }

        vekRunStatus status;
        status.SetLeak(true);
        status.SetCorrupt(true);
        Assert(10, status.GetFlags() == 3 && !status.HasProblem() && !status.HasFailed(),
               "Leak and corruption should set flags 1 and 2 and be neither problem nor failure");
        status.SetLeak(false);
        Assert(11, status.GetFlags() == 2, "SetLeak(false) should clear flag 1 only");

        status.SetLeak(true);
        status.SetKind(0);
        status.SetKind(1);
        status.SetKind(2);
        // Kind 5 adds flag 32 while 16 from kind 2 stays, so kinds accumulate. Kinds 0 and 1 add
        // no text to the expected result.
        status.SetKind(5);
        vekStringArray texts;
        texts.Add("earlier");
        status.Describe(texts);
        vekString joined;
        texts.Join(joined, "|");
        AssertText(20, joined, "earlier|Leak|Corrupt memory|Assert failure|Unknown",
               "Describe should append the texts of flags 1, 2, 16 and 32 in this order");
        status.Clear();
        Assert(21, status.GetFlags() == 0, "Clear should drop every flag");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekRunStatusTest);
