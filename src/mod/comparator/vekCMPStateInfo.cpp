/*
 * Both constructors set state and action in their initialiser lists, so a pair never starts half
 * filled.
 */
#include "vekCMPStateInfo.h"

vekCMPStateInfo::vekCMPStateInfo()
    : m_state(vekComparatorState::INACTIVE), m_action(vekComparatorAction::NO_ACTION)
{
}

vekCMPStateInfo::vekCMPStateInfo(const vekComparatorState& state, const vekComparatorAction& action)
    : m_state(state), m_action(action)
{
}

vekCMPStateInfo::~vekCMPStateInfo() = default;
