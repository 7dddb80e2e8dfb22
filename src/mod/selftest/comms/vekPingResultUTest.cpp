// A ping result keeps the values it was built with, also after their sources are gone.

#include "vekPingResult.h"
#include "vekUTest.h"

#include <memory>

// Builds a result inside an inner block, changes both source texts and lets them go, then reads
// the values back. A copy is then read after the original has been deleted.
class vekPingResultUTest : public vekUTest
{
public:
    bool Run() override
    {
        std::unique_ptr<vekPingResult> result;
        {
            vekString target("1.2.3.4");
            vekString reply("5.6.7.8");
            // The three numbers and the two addresses all differ, so values stored in the wrong
            // place would be noticed.
            result = std::make_unique<vekPingResult>(target, 100, reply, 200, 300);
            target = "9.9.9.9";
            reply.Clear();
        }
        AssertText(1, result->GetAddress(), "1.2.3.4", "Wrong Addr");
        Assert(2, result->GetReplies() == 100, "Wrong Replies");
        AssertText(3, result->GetReplyAddress(), "5.6.7.8", "Wrong Addr");
        Assert(4, result->GetRoundTrip() == 200, "Wrong Round Trip");
        Assert(5, result->GetStatus() == 300, "Wrong Status");

        const vekPingResult copy(*result);
        // Deletes the original first, so the copy cannot lean on its texts.
        result.reset();
        Assert(6, SameText(copy.GetAddress(), "1.2.3.4") && copy.GetReplies() == 100 && SameText(copy.GetReplyAddress(), "5.6.7.8") &&
                      copy.GetRoundTrip() == 200 && copy.GetStatus() == 300,
               "A copy lost values");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekPingResultUTest);
