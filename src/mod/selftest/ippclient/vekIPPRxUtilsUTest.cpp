// Command names of command masks and masks of names: the table's lookup order, case, the
// empty mask and bits that no named command carries.

#include "vekIPPRxMasks.h"
#include "vekIPPRxUtils.h"
#include "vekUTest.h"

class vekIPPRxUtilsUTest : public vekUTest
{
public:
    bool Run() override
    {
        // A round trip from name to mask and back, which must end at the same spelling.
        const vekString name = vekIPPRxUtils::GetCommandName(vekIPPRxUtils::GetCommandMask("StartSession"));
        AssertText(1, name, "StartSession", "Returned wrong type string");

        struct NameRow
        {
            vekMask mask;
            bool upper;
            const char* expected;
        };
        // A mask with several bits gets the name that comes first in the table: VEK_IPP_GROUP_ALL
        // gives StartSession and VEK_IPP_GROUP_BOOL gives IsHomed. The empty mask and bit 48,
        // which have no name, both give "Error".
        const NameRow rows[] = {
            {vekIPPRxUtils::GetCommandMask("StartSession"), false, "StartSession"},
            {vekIPPRxUtils::GetCommandMask("StartSession"), true, "STARTSESSION"},
            {VEK_IPP_MASK_NONE, false, "Error"},
            {vekMask(48), false, "Error"},
            {VEK_IPP_GROUP_ALL, false, "StartSession"},
            {VEK_IPP_GROUP_BOOL, false, "IsHomed"},
            {vekIPPRxUtils::GetCommandMask("YQReadHeadProbeTemperature"), false, "YQReadHeadProbeTemperature"},
            {vekMask(56), false, "GetDMEVersion"},
        };
        // Eight rows use the numbers 10 to 17, clear of the 30 that follows.
        int check = 10;
        for (const NameRow& row : rows)
        {
            const vekString got = vekIPPRxUtils::GetCommandName(row.mask, row.upper);
            vekString message;
            message.Format("Command name of mask %s: expected \"%s\", got \"%s\"", row.mask.ToString().GetString(),
                           row.expected, got.GetString());
            Assert(check++, got.CompareWithCase(row.expected), message.GetString());
        }
        // vekMask(1) is the mask with bit 1 set, the one that belongs to StartSession.
        Assert(30, vekIPPRxUtils::GetCommandMask("startsession") == vekMask(1), "The mask of a name is found ignoring case");
        // An unknown name does not survive a round trip: its empty mask would come back as
        // "Error".
        Assert(31, vekIPPRxUtils::GetCommandMask("NoSuchCommand") == VEK_IPP_MASK_NONE,
               "A name not in the table must give the empty mask");
        // Tells a named mask from one for which GetCommandName only has its fallback "Error",
        // without comparing texts.
        Assert(32, !vekIPPRxUtils::HasNamedCommand(vekMask(48)) && vekIPPRxUtils::HasNamedCommand(VEK_IPP_GROUP_EVENT),
               "Bit 48 alone names no command, the event group names OnMoveReportE");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekIPPRxUtilsUTest);
