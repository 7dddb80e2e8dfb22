// The I++ client module as a whole: its command table is consistent (every name has its own
// bit and finds itself again) and its groups hold what handlers registered under them rely on.

#include "vekIPPRxMasks.h"
#include "vekIPPRxUtils.h"
#include "vekUTest.h"

#include <set>

class zolIPPInterfaceUTest : public vekUTest
{
public:
    bool Run() override
    {
        Assert(1, true, "This test passes");

        // Collects the bits seen so far over the whole table; insert reports false for a bit that
        // an earlier command already took.
        std::set<int> bits;
        for (const vekIPPCommandName& command : VEK_IPP_COMMANDS)
        {
            vekString message;
            message.Format("Command %s (bit %d) does not come back from its own mask", command.name, command.bit);
            // Checked in both directions, from bit to name and from name to mask. Two commands
            // sharing a name or a bit would break one of them.
            Assert(2, vekIPPRxUtils::GetCommandName(vekMask(command.bit)).CompareWithCase(command.name) &&
                          vekIPPRxUtils::GetCommandMask(command.name) == vekMask(command.bit),
                   message.GetString());
            message.Format("Bit %d of %s is not free for one command", command.bit, command.name);
            // Commands may use the bits 1 to 93 except 3 and 48 to 55; the latter belong to the
            // event group, as check 7 shows. The insert stands last, so a bit that fails the range
            // test is not added to the set.
            Assert(3, command.bit >= 1 && command.bit <= 93 && command.bit != 3 && (command.bit < 48 || command.bit > 55) &&
                          bits.insert(command.bit).second,
                   message.GetString());
        }
        const vekMask* groups[] = {&VEK_IPP_GROUP_ACTIONS, &VEK_IPP_GROUP_PLAIN, &VEK_IPP_GROUP_BOOL, &VEK_IPP_GROUP_POINT,
                                   &VEK_IPP_GROUP_PROP, &VEK_IPP_GROUP_SCAN, &VEK_IPP_GROUP_CSY_TRANSFORM, &VEK_IPP_GROUP_CSY,
                                   &VEK_IPP_GROUP_EVENT, &VEK_IPP_GROUP_XTD_ERR};
        // IsAnySet is asked as well because being part of the whole says nothing about a group
        // that is empty.
        for (const vekMask* group : groups)
            Assert(4, VEK_IPP_GROUP_ALL.HasAll(*group) && group->IsAnySet(), "Every group is part of the group of all");
        Assert(5, VEK_IPP_GROUP_PLAIN.HasAll(VEK_IPP_GROUP_ACTIONS), "The actions are plain commands");
        // A bit in two of these groups would put one command under two kinds of answer.
        Assert(6, !VEK_IPP_GROUP_PLAIN.HasAny(VEK_IPP_GROUP_BOOL) && !VEK_IPP_GROUP_PLAIN.HasAny(VEK_IPP_GROUP_POINT),
               "Plain commands must not overlap the boolean or point groups");
        // Tests both ends of the range, 48 and 55, and 56 as the first bit beyond it.
        Assert(7, VEK_IPP_GROUP_EVENT.IsSet(7) && VEK_IPP_GROUP_EVENT.IsSet(48) && VEK_IPP_GROUP_EVENT.IsSet(55) &&
                      !VEK_IPP_GROUP_EVENT.IsSet(56),
               "The event group is OnMoveReportE and the bits 48 to 55");
        Assert(8, !VEK_IPP_MASK_NONE.IsAnySet(), "The empty mask has no bit");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(zolIPPInterfaceUTest);
