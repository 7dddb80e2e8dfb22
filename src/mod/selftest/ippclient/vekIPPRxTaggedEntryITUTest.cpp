// The walk over the pending commands: every entry in the order of sending.

#include "vekIPPRxTaggedEntryCO.h"
#include "vekIPPRxTaggedEntryIT.h"
#include "vekIPPRxUtils.h"
#include "vekUTest.h"

#include <memory>

class vekIPPRxTaggedEntryITUTest : public vekUTest
{
public:
    bool Run() override
    {
        Assert(1, true, "This test passes");
        vekIPPRxTaggedEntryCO entries;
        // Added in descending order so that the order of sending differs from the order of tags: a
        // walk sorted by tag would give 000010000200003 and fail.
        for (int tag = 3; tag >= 1; --tag)
        {
            // No line is processed here, so the entry needs no handlers.
            auto entry = std::make_unique<vekIPPRxTaggedEntry>(vekIPPRxUtils::GetCommandMask("Home"), nullptr);
            entry->SetTag(tag, false);
            entries.Add(std::move(entry));
        }
        vekIPPRxTaggedEntryIT walk(&entries);
        vekString order;
        // Reset puts the walk before the first entry, so Next must succeed before Get is used.
        for (walk.Reset(); walk.Next();)
            order += walk.Get()->GetTagText();
        vekString message("The walk should give 000030000200001, gave ");
        message += order;
        Assert(2, order.CompareWithCase("000030000200001"), message.GetString());
        Assert(3, walk.Get() == nullptr, "Past the end the walk has no entry");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekIPPRxTaggedEntryITUTest);
