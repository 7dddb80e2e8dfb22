/*
 * Drives a comparator state manager through scripted (state, action) requests and compares its
 * answers and the state it then reports with the expected ones. A derived test hands over its
 * manager with SetStateMGR before Run, which uses the pointer at once. Change builds a record with
 * MakeRequest and applies it; CheckStateAndAction then reads the manager's state info. The manager
 * carries its state from one request to the next, so each expectation depends on the requests
 * before it, and a row moved or removed changes what the later ones should give. Check numbers
 * come from one running counter.
 */
#pragma once
// The sequence of requests every comparator state manager must answer alike, each request a
// YQCompare record as a client would send it: runs started, ended, quit and reset, starts
// refused while started, Master and Measure refused while the other runs, the progress flag,
// and Load refused in a run but harmless outside one. The derived test owns the manager.

#include "vekComparatorStateMGR.h"
#include "vekCoordinateSystem.h"
#include "vekError.h"
#include "vekUTest.h"
#include "vekYQCompareInfo.h"

class vekCMPStateMGRUTestBase : public vekUTest
{
public:
    bool Run() override
    {
        // The script assumes a manager that has handled no run yet: it must start at the same pair
        // (1, 1) that a default vekCMPStateInfo holds.
        CheckStateAndAction(1, 1);
        // One request, the error code and hint it should return, and the pair the manager should
        // hold afterwards. An accepted start leaves its own pair, the other accepted requests lead
        // back to (1, 1), and a refused one leaves the pair of the row before.
        struct Row
        {
            int state;
            int action;
            int code;
            const char* hint;
            int thenState;
            int thenAction;
        };
        // A second start of the running state gives 2007, a request for the other state 2008.
        // Ending without a run is accepted: the third row sends (2, 3) while the manager is at (1,
        // 1), and it answers 0 and stays there. The last row returns to (1, 1), where the progress
        // list below takes over.
        static const Row rows[] = {
            {2, 2, 0, "", 2, 2},
            {5, 6, 0, "", 1, 1},
            {2, 3, 0, "", 1, 1},
            {2, 5, 0, "", 1, 1},
            {4, 2, 0, "", 4, 2},
            {5, 6, 0, "", 1, 1},
            {5, 6, 0, "", 1, 1},
            {4, 3, 0, "", 1, 1},
            {4, 5, 0, "", 1, 1},
            {5, 6, 0, "", 1, 1},
            {2, 2, 0, "", 2, 2},
            {2, 2, 2007, "Cannot change to Start from Start", 2, 2},
            {2, 3, 0, "", 1, 1},
            {2, 2, 0, "", 2, 2},
            {2, 5, 0, "", 1, 1},
            {2, 2, 0, "", 2, 2},
            {4, 2, 2008, "Cannot change to Measure from Master", 2, 2},
            {4, 3, 2008, "Cannot change to Measure from Master", 2, 2},
            {4, 5, 2008, "Cannot change to Measure from Master", 2, 2},
            {5, 6, 0, "", 1, 1},
            {4, 2, 0, "", 4, 2},
            {2, 2, 2008, "Cannot change to Master from Measure", 4, 2},
            {2, 3, 2008, "Cannot change to Master from Measure", 4, 2},
            {2, 5, 2008, "Cannot change to Master from Measure", 4, 2},
            {4, 2, 2007, "Cannot change to Start from Start", 4, 2},
            {4, 3, 0, "", 1, 1},
            {4, 2, 0, "", 4, 2},
            {4, 5, 0, "", 1, 1},
            {4, 2, 0, "", 4, 2},
            {5, 6, 0, "", 1, 1},
        };
        int row = 0;
        for (const Row& r : rows)
        {
            // Raised before the message is made, so the request numbers in failures count from 1.
            ++row;
            const vekError result = Change(r.state, r.action);
            vekString message;
            message.Format("Request %d (%d, %d): expected the code %d, got %d", row, r.state, r.action, r.code,
                           result.GetCode());
            Assert(NextCheckId(), result.GetCode() == r.code, message);
            message.Format("\"%s\"", r.hint);
            AssertText(NextCheckId(), result.GetHint(), r.hint, message);
            CheckStateAndAction(r.thenState, r.thenAction);
        }

        struct Progress
        {
            int state;
            int action;
            bool inProgress;
        };
        // Adds a request the table above lacks: (2, 6), a reset sent with the Master state, which
        // must end the progress as well. The last entry starts a Master run and leaves it open on
        // purpose, because the Load check that follows needs one.
        static const Progress progress[] = {{5, 6, false}, {2, 2, true},  {2, 3, false}, {2, 2, true}, {2, 6, false},
                                            {2, 2, true},  {2, 5, false}, {5, 6, false}, {2, 2, true}};
        for (const Progress& p : progress)
        {
            Change(p.state, p.action);
            Assert(NextCheckId(), m_manager->IsComparing() == p.inProgress,
                   p.inProgress ? "Expect comparison to be in progress" : "Do not expect comparison to be in progress");
        }

        // Refused because the Master run from the last progress entry is still open; after a reset
        // in between, this check would no longer test a Load within a run.
        Assert(NextCheckId(), Change(3, 4) == 2008, "Expect State Change error");
        const vekError reset = Change(5, 6);
        Assert(NextCheckId(), !m_manager->IsComparing(), "Expect comparison to not be in progress");
        Assert(NextCheckId(), reset.IsOk(), "Expect comparison to not be in progress");
        // The same Load again, now outside a run. Its return value is not looked at; what counts
        // is that no comparison starts and the pair stays (1, 1).
        Change(3, 4);
        Assert(NextCheckId(), !m_manager->IsComparing(), "Expect comparison to not be in progress");
        CheckStateAndAction(1, 1);
        return HasPassed();
    }

protected:
    // Stores the bare pointer and never deletes it, so the manager must live until Run has ended.
    void SetStateMGR(vekComparatorStateMGR* manager) { m_manager = manager; }
    vekComparatorStateMGR* GetStateMGR() const { return m_manager; }
    // Counts up before returning, so the first check is number 1. A derived test that adds checks
    // should take its numbers here too, or they would repeat those used in Run.
    int NextCheckId() { return ++m_checkId; }

    // The request (state, action) as a YQCompare record; Master Start names a part and
    // Calibrate Load a part and a file, as clients send them.
    static vekYQCompareInfo MakeRequest(int state, int action)
    {
        // Any other request goes out with an empty name and an empty file.
        const char* name = state == 2 && action == 2 ? "Comparison" : state == 3 && action == 4 ? "MyPart" : "";
        const char* file = state == 3 && action == 4 ? "File" : "";
        const vekCoordinateSystem csy;
        return vekYQCompareInfo(vekComparatorState(state), vekComparatorAction(action), vekString(name),
                                vekString(file), vekString(), &csy);
    }

    vekError Change(int state, int action) { return m_manager->ApplyStateInfo(MakeRequest(state, action)); }

    // Uses two check numbers per call, one for the state and one for the action, and puts the
    // actual value into each message.
    void CheckStateAndAction(int state, int action)
    {
        const vekCMPStateInfo& info = m_manager->GetStateInfo();
        vekString message;
        message.Format("Unexpected State: %d expected, got %d", state, info.GetState().GetValue());
        Assert(NextCheckId(), info.GetState() == state, message);
        message.Format("Unexpected Action: %d expected, got %d", action, info.GetAction().GetValue());
        Assert(NextCheckId(), info.GetAction() == action, message);
    }

private:
    int m_checkId = 0;
    // Null until SetStateMGR is called; Change and CheckStateAndAction use it without a test.
    vekComparatorStateMGR* m_manager = nullptr;
};
