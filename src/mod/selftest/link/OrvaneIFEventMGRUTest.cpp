// The event manager of a machine interface tells every handler of every record, in the
// order the handlers were added, and leaves the handlers to their owner.

#include "OrvaneIFEventMGR.h"
#include "vekCallbackInfo.h"
#include "vekStringArray.h"
#include "vekUTest.h"
#include "vekUTestEventHDLR.h"

#include <memory>

class OrvaneIFEventMGRUTest : public vekUTest
{
public:
    bool Run() override
    {
        auto first = std::make_unique<vekUTestEventHDLR>("1");
        auto second = std::make_unique<vekUTestEventHDLR>("2");
        vekStringArray seen;
        {
            OrvaneIFEventMGR manager;
            manager.AddHandler(first.get());
            manager.AddHandler(second.get());
            for (int id = 1; id <= 5; ++id)
            {
                vekCallbackInfo info(id, &seen);
                manager.Notify(info);
            }
        }
        int check = 1;
        for (int k = 1; k <= 5; ++k)
        {
            for (int l = 1; l <= 2; ++l, ++check)
            {
                vekString expected;
                expected.AppendInt(k);
                expected.AppendInt(l);
                const vekString actual = seen.GetString(check - 1);
                vekString message("Wrong string expected from array. Expected ");
                message += expected;
                message += ", got \"";
                message += actual;
                message += "\"";
                Assert(check, actual.CompareWithCase(expected.GetString()), message.GetString());
            }
        }
        // The manager is gone; the handlers are still whole and still work.
        vekStringArray after;
        vekCallbackInfo info(3, &after);
        first->HandleEvent(info);
        Assert(11, after.GetCount() == 1 && after.GetString(0).CompareWithCase("31"),
               "A handler did not survive its event manager");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(OrvaneIFEventMGRUTest);
