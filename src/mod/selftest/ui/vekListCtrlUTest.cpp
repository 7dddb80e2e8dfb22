// The edit-state machine of the report list, on a list without a window.

#include "vekListCtrl.h"
#include "vekUTest.h"

// All steps share one list, so each starts from the state the step before it left. 0 and 1 are
// states that can be read back, while 2 is a request to end that reads back as 0.
class vekListCtrlUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekListCtrl list;
        Assert(0, list.GetEditState() == 0, "Initial state should be not editing");
        list.SetEditState(1);
        Assert(1, list.GetEditState() == 1, "State should be editing");
        list.SetEditState(2);
        Assert(2, list.GetEditState() == 0, "State should be no edit");
        // Setting 0 when the state is already 0 is expected to raise one assert; going from 1 to 0
        // raises none.
        SetExpectedAsserts(1);
        list.SetEditState(0);
        CheckExpectedAsserts(3);
        list.SetEditState(1);
        Assert(4, list.GetEditState() == 1, "State should be editing");
        list.SetEditState(0);
        Assert(5, list.GetEditState() == 0, "State should be no editing");
        SetExpectedAsserts(1);
        list.SetEditState(0);
        CheckExpectedAsserts(6);
        // Unlike 0, a 2 is accepted quietly when no edit is running, even twice in a row.
        list.SetEditState(2);
        Assert(7, list.GetEditState() == 0, "State should be no edit");
        list.SetEditState(2);
        Assert(8, list.GetEditState() == 0, "State should be no edit");
        list.SetEditState(1);
        Assert(9, list.GetEditState() == 1, "State should be editing");
        list.SetEditState(2);
        Assert(10, list.GetEditState() == 0, "State should not be no edit");
        list.SetEditState(1);
        const int kept = list.GetEditState();
        // Starting an edit during an edit is expected to raise two asserts and leave the state at
        // 1.
        SetExpectedAsserts(2);
        list.SetEditState(1);
        Assert(11, list.GetEditState() == kept, "State should be editing");
        CheckExpectedAsserts(12);
        list.SetEditState(2);
        const int ended = list.GetEditState();
        Assert(13, ended == 0, "State should be no editing");
        list.SetEditState(2);
        Assert(14, list.GetEditState() == ended, "State should be no editing");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekListCtrlUTest);
