// The handler base and the test doubles built on it: default masks, what each
// notification changes, clones that are independent of their original, and Reset.

#include "vekIPPRxBoolHandler.h"
#include "vekIPPRxMasks.h"
#include "vekIPPRxTestHandler.h"
#include "vekUTest.h"

#include <memory>

class vekIPPRxHandlerUTest : public vekUTest
{
public:
    bool Run() override
    {
        Assert(1, true, "This test passes");

        // Both are made without a mask, so that the check below sees the defaults.
        vekIPPRxTestHandler test;
        vekIPPRxBoolHandler boolean;
        Assert(2, test.GetMask() == VEK_IPP_GROUP_PLAIN && boolean.GetMask() == VEK_IPP_GROUP_BOOL,
               "Default masks: plain commands for the test handler, boolean commands for the boolean handler");
        Assert(3, test.GetAcknowledgeCount() == 0 && test.GetDataCount() == 0 && test.GetCompleteCount() == 0 && !test.GetFlag(),
               "A new handler has no counts and no flag");
        vekIPPRxTestHandler point(VEK_IPP_GROUP_POINT);
        Assert(4, point.GetMask() == VEK_IPP_GROUP_POINT, "A handler made with a mask reports that mask");

        struct ValueRow
        {
            const char* text;
            bool flag;
        };
        // The first integer in the text decides: 1 and -3 give true, 0 gives false, and so does a
        // text without digits. As true and false alternate, each row also shows that an answer
        // replaces the one before it.
        const ValueRow values[] = {{"IsHomed(1)", true}, {"IsHomed(0)", false}, {"no digit", false}, {"-3", true}};
        for (const ValueRow& row : values)
        {
            test.OnValue(vekString(row.text));
            boolean.OnValue(vekString(row.text));
            vekString message;
            message.Format("The boolean answer %s should give the flag %s", row.text, row.flag ? "true" : "false");
            // All four rows share check number 10; the message tells which text failed.
            Assert(10, test.GetFlag() == row.flag && boolean.GetFlag() == row.flag, message.GetString());
        }

        // Three notifications in a row, of which only OnData may leave a trace, so one check
        // covers them all.
        test.OnData(vekString("X(1)"));
        test.OnError(vekString("Error(3, 0500, \"x\", \"y\")"));
        test.OnNotify(1);
        Assert(20, test.GetDataCount() == 1 && test.GetAcknowledgeCount() == 0 && test.GetCompleteCount() == 0,
               "OnData adds one data count only; OnError and OnNotify change nothing");
        // The boolean handler offers no data count to read, so the check looks at whether its
        // other counts stay unaffected.
        boolean.OnData(vekString("X(1)"));
        boolean.OnAcknowledge();
        Assert(21, boolean.GetAcknowledgeCount() == 1 && boolean.GetCompleteCount() == 0,
               "The boolean handler ignores data");

        // With the data text from above, each of the three counts now stands at 1 and the flag is
        // true, so a clone that left one of them out would be noticed.
        test.OnAcknowledge();
        test.OnComplete();
        test.OnValue(vekString("1"));
        // Clone returns a new object that belongs to the caller, so it goes straight into a
        // unique_ptr.
        std::unique_ptr<vekIPPRxHandler> clone(test.Clone());
        // Valid because the clone of a test handler is itself a test handler; the pointer is only
        // borrowed from clone.
        auto* copy = static_cast<vekIPPRxTestHandler*>(clone.get());
        Assert(30, copy->GetMask() == test.GetMask() && copy->GetAcknowledgeCount() == 1 && copy->GetDataCount() == 1 &&
                       copy->GetCompleteCount() == 1 && copy->GetFlag(),
               "A clone has the mask, counts and flag of its original");
        // Each side gets a notification the other does not: the original goes to 2 acknowledges
        // and the copy to 2 completions. The check then reads the opposite counts, which must
        // still be 1.
        test.OnAcknowledge();
        copy->OnComplete();
        Assert(31, copy->GetAcknowledgeCount() == 1 && test.GetCompleteCount() == 1,
               "A clone and its original count separately");
        // All counts and the flag are set at this point, so the zeros below are the work of Reset.
        test.Reset();
        Assert(32, test.GetAcknowledgeCount() == 0 && test.GetDataCount() == 0 && test.GetCompleteCount() == 0 &&
                       !test.GetFlag() && test.GetMask() == VEK_IPP_GROUP_PLAIN,
               "Reset clears counts and flag and keeps the mask");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekIPPRxHandlerUTest);
