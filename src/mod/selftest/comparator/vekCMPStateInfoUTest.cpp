// The state and action pair: it keeps its own copies, setters replace them, the default is
// Inactive with No Action, and equality needs both values equal.

#include "vekCMPStateInfo.h"
#include "vekUTest.h"

#include <memory>

class vekCMPStateInfoUTest : public vekUTest
{
public:
    bool Run() override
    {
        auto action = std::make_unique<vekComparatorAction>(3);
        auto state = std::make_unique<vekComparatorState>(3);
        vekCMPStateInfo info(*state, *action);
        // Both sources are destroyed before the first read, so the values can come only from
        // copies inside info; a kept pointer or reference would dangle here.
        action.reset();
        state.reset();
        Assert(1, info.GetAction() == 3, "Wrong Action Read");
        Assert(2, info.GetState() == 3, "Wrong State read");

        // The new values differ from the old 3 and from each other, so a setter that changed the
        // wrong member would show.
        info.SetAction(vekComparatorAction(4));
        info.SetState(vekComparatorState(2));
        Assert(3, info.GetAction() == 4, "Wrong Action Read");
        Assert(4, info.GetState() == 2, "Wrong State read");
        AssertText(7, info.GetAction().GetText(), "Load", "The set action's text should come with it");

        const vekCMPStateInfo defaults;
        Assert(5, defaults.GetAction() == 1, "Wrong Action Read");
        Assert(6, defaults.GetState() == 1, "Wrong State read");

        // Starts at the default pair (1, 1), so Assign has to bring over both the state 2 and the
        // action 4 to make the two equal.
        vekCMPStateInfo copy;
        copy.Assign(info);
        Assert(8, copy == info, "An assigned state info should equal its source");
        // Changes the action from 4 to 2 and leaves the state at 2 in both, so the difference must
        // come from the action alone.
        copy.SetAction(vekComparatorAction(2));
        Assert(9, copy != info, "State infos with different actions should differ");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekCMPStateInfoUTest);
