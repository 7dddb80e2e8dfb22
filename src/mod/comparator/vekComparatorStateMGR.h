#pragma once
// The comparator's run in progress (state and action) and the rules for which requests may
// change it. A run is entered by Start and left by End, Quit or Reset; while a run is held
// only requests that belong to it pass. Every check answers code 0 when allowed, else the
// code and a message naming the requested state or action; a refused request leaves the
// held run as it was.

#include "vekCMPStateInfo.h"
#include "vekError.h"

class vekComparatorStateMGR
{
public:
    static constexpr int ERROR_ACTION_REFUSED = 2007;
    static constexpr int ERROR_STATE_REFUSED = 2008;

    // Inactive, No Action.
    vekComparatorStateMGR();
    vekComparatorStateMGR(const vekComparatorStateMGR&) = delete;
    vekComparatorStateMGR& operator=(const vekComparatorStateMGR&) = delete;

    // Validates the request; when allowed, Start makes it the held run and End, Quit and
    // Reset end the held run (Load and the other actions change nothing). Answers the
    // validation's result.
    virtual vekError ApplyStateInfo(const vekCMPStateInfo& info);
    // True during a master or measure run.
    virtual bool IsComparing() const;
    virtual ~vekComparatorStateMGR();
    // The state check, then (when it passed) the action check. A run can only be started
    // in a state it can be held in: Start naming Invalid, Calibrate or Reset is refused
    // (ERROR_STATE_REFUSED), as such a run would refuse every later request.
    virtual vekError ValidateStateInfo(const vekCMPStateInfo& info) const;
    // By the held state: Inactive allows any; Master allows Master, Reset, Inactive;
    // Measure allows Measure, Reset, Inactive; refusals 2008.
    virtual vekError ValidateState(const vekComparatorState& requested) const;
    // By the held action: No Action allows any; Start allows Quit, End, Reset; refusals 2007.
    virtual vekError ValidateAction(const vekComparatorAction& requested) const;

    // Inactive, No Action, whatever is held.
    void Reset();
    const vekCMPStateInfo& GetStateInfo() const { return m_info; }

protected:
    void Hold(const vekCMPStateInfo& info) { m_info = info; }
    // Whether a run can be held in the state (any but Invalid, Calibrate and Reset).
    static bool CanHoldRunIn(const vekComparatorState& state);

private:
    vekCMPStateInfo m_info;
};
