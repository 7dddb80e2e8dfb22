// The gauge comparator's state manager: Align starts from idle or a started run and counts
// as in progress, an aligned run passes only End, Quit, Reset and Start of its own state;
// then it answers the shared sequence as the plain manager does.

#include "vekCMPStateMGRUTestBase.h"
#include "vekGageCMPStateMGR.h"

#include <vector>

// Runs one gauge state manager through three phases: the two flags after a walk of state changes,
// a table of allowed and refused requests, then the base class's shared sequence. The base reaches
// the manager through the pointer set at the start, so that call must come before any check.
// Passing depends on the result of the base run, which comes last.
class vekGageCMPStateMGRUTest : public vekCMPStateMGRUTestBase
{
public:
    bool Run() override
    {
        vekGageCMPStateMGR manager;
        SetStateMGR(&manager);
        CheckAlign(manager);
        CheckValidity(manager);
        // The table ends in stage (4, 2), so the manager is reset before the shared sequence uses
        // it.
        manager.Reset();
        const bool passed = vekCMPStateMGRUTestBase::Run();
        // The manager is a local object; its address is withdrawn from the base before it is
        // destroyed.
        SetStateMGR(nullptr);
        return passed;
    }

private:
    // An aligned run must report both flags, a plainly started one only the second.
    void CheckFlags(const vekGageCMPStateMGR& manager, bool aligning, bool inProgress)
    {
        Assert(NextCheckId(), manager.IsAligning() == aligning,
               aligning ? "Expect to be in Align state" : "Expect not in Align state");
        Assert(NextCheckId(), manager.IsComparing() == inProgress,
               inProgress ? "Expect the comparison to be in progress" : "Expect the comparison not to be in progress");
    }

    void CheckAlign(vekGageCMPStateMGR& manager)
    {
        manager.Reset();
        CheckFlags(manager, false, false);
        Change(2, 2);
        CheckFlags(manager, false, true);
        Change(2, 3);
        Change(4, 2);
        CheckFlags(manager, false, true);
        Change(4, 3);
        // Here (2, 7) follows the closing (4, 3), with no run started first; the last two stages
        // of the validity table cover going to action 7 from a started run.
        Change(2, 7);
        CheckFlags(manager, true, true);
        Change(2, 3);
        Change(4, 7);
        CheckFlags(manager, true, true);
        Change(4, 3);
    }

    void CheckValidity(vekGageCMPStateMGR& manager)
    {
        struct Request
        {
            int state;
            int action;
            bool valid;
        };
        struct Stage
        {
            int state;
            int action;
            std::vector<Request> requests;
        };
        // Rows are requests judged against the stage's own state: from (2, 7), (2, 3) is valid but
        // (4, 3) is not. (5, 6) is expected to pass from both aligned stages although its state
        // matches neither.
        const Stage stages[] = {
            {2, 7, {{3, 4, false}, {4, 3, false}, {4, 7, false}, {4, 5, false}, {4, 6, false}, {4, 2, false},
                    {2, 3, true}, {2, 5, true}, {2, 2, true}, {2, 3, true}, {2, 7, false}, {5, 6, true}}},
            {4, 7, {{3, 4, false}, {4, 3, true}, {4, 7, false}, {4, 5, true}, {4, 6, true}, {4, 2, true},
                    {2, 3, false}, {2, 5, false}, {2, 2, false}, {2, 3, false}, {2, 7, false}, {5, 6, true}}},
            {2, 2, {{4, 3, false}, {4, 7, false}, {2, 3, true}, {2, 7, true}}},
            {4, 2, {{4, 3, true}, {4, 7, true}, {2, 3, false}, {2, 7, false}}},
        };
        for (const Stage& stage : stages)
        {
            // Without the reset the second stage could not be entered: the first stage's table
            // expects (4, 7) to be refused from (2, 7).
            manager.Reset();
            Change(stage.state, stage.action);
            for (const Request& request : stage.requests)
            {
                const vekError result = manager.ValidateStateInfo(MakeRequest(request.state, request.action));
                vekString message;
                message.Format("From (%d, %d) the request (%d, %d): %s", stage.state, stage.action, request.state,
                               request.action, request.valid ? "Expected valid Change" : "Expected invalid Change");
                Assert(NextCheckId(), result.IsOk() == request.valid, message);
            }
        }
    }
};

VEK_REGISTER_UTEST(vekGageCMPStateMGRUTest);
