#pragma once
// The state and action pair of a comparator request, and of the run a state manager holds.

#include "vekComparatorAction.h"
#include "vekComparatorState.h"

class vekCMPStateInfo
{
public:
    // Inactive, No Action.
    vekCMPStateInfo();
    // Copies of both; the arguments may be destroyed afterwards.
    vekCMPStateInfo(const vekComparatorState& state, const vekComparatorAction& action);
    vekCMPStateInfo(const vekCMPStateInfo& other) = default;
    vekCMPStateInfo& operator=(const vekCMPStateInfo& other) = default;
    virtual ~vekCMPStateInfo();

    const vekComparatorState& GetState() const { return m_state; }
    const vekComparatorAction& GetAction() const { return m_action; }
    // Value and text copied.
    void SetState(const vekComparatorState& state) { m_state = state; }
    void SetAction(const vekComparatorAction& action) { m_action = action; }
    void Assign(const vekCMPStateInfo& other) { *this = other; }

    // Both values equal.
    bool operator==(const vekCMPStateInfo& other) const { return m_state == other.m_state && m_action == other.m_action; }
    bool operator!=(const vekCMPStateInfo& other) const { return !(*this == other); }

private:
    vekComparatorState m_state;
    vekComparatorAction m_action;
};
