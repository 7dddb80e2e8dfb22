/*
 * Guards the single held run, m_info. ApplyStateInfo first validates a request against the held
 * state and then against the held action, and changes m_info only when both pass. The checks are
 * virtual, so a derived manager can widen the rules while this sequence stays the same.
 */
#include "vekComparatorStateMGR.h"

vekComparatorStateMGR::vekComparatorStateMGR() = default;

vekComparatorStateMGR::~vekComparatorStateMGR() = default;

vekError vekComparatorStateMGR::ApplyStateInfo(const vekCMPStateInfo& info)
{
    vekError result = ValidateStateInfo(info);
    if (result.IsError())
        return result;
    switch (info.GetAction().GetValue())
    {
    case vekComparatorAction::START:
        Hold(info);
        break;
    case vekComparatorAction::END:
    case vekComparatorAction::QUIT:
    case vekComparatorAction::RESET:
        Reset();
        break;
    // Load and Align, for instance, may pass validation, but they leave the held run alone here.
    default:
        break;
    }
    return result;
}

bool vekComparatorStateMGR::IsComparing() const
{
    const vekComparatorState& held = m_info.GetState();
    return held == vekComparatorState::MASTER || held == vekComparatorState::MEASURE;
}

vekError vekComparatorStateMGR::ValidateStateInfo(const vekCMPStateInfo& info) const
{
    // The state check comes first, so its code wins when both would refuse. With a started Master
    // run held, Start naming Measure gives 2008, while Start naming Master passes here and gets
    // 2007 from the action check.
    vekError result = ValidateState(info.GetState());
    if (result.IsError())
        return result;
    result = ValidateAction(info.GetAction());
    if (result.IsError())
        return result;
    const int action = info.GetAction().GetValue();
    // Align is checked along with Start because a derived manager may hold it as a run too.
    if ((action == vekComparatorAction::START || action == vekComparatorAction::ALIGN) && !CanHoldRunIn(info.GetState()))
    {
        vekString message;
        message.Format("Cannot start a run in state %s", info.GetState().GetText().GetString());
        return vekError(ERROR_STATE_REFUSED, message);
    }
    return result;
}

vekError vekComparatorStateMGR::ValidateState(const vekComparatorState& requested) const
{
    // Each refusal text needs exactly one %s, as the Format call below passes one argument, the
    // requested state's text.
    const char* refusal = nullptr;
    switch (m_info.GetState().GetValue())
    {
    case vekComparatorState::INACTIVE:
        return vekError(0);
    case vekComparatorState::MASTER:
        if (requested == vekComparatorState::MASTER || requested == vekComparatorState::RESET ||
            requested == vekComparatorState::INACTIVE)
            return vekError(0);
        refusal = "Cannot change to %s from Master";
        break;
    case vekComparatorState::MEASURE:
        if (requested == vekComparatorState::MEASURE || requested == vekComparatorState::RESET ||
            requested == vekComparatorState::INACTIVE)
            return vekError(0);
        refusal = "Cannot change to %s from Measure";
        break;
    // Held Invalid, Calibrate or Reset would refuse every request, even Reset; CanHoldRunIn keeps
    // Start from getting there.
    default:
        refusal = "Cannot be in state %s";
        break;
    }
    vekString message;
    message.Format(refusal, requested.GetText().GetString());
    return vekError(ERROR_STATE_REFUSED, message);
}

vekError vekComparatorStateMGR::ValidateAction(const vekComparatorAction& requested) const
{
    switch (m_info.GetAction().GetValue())
    {
    case vekComparatorAction::NO_ACTION:
        return vekError(0);
    case vekComparatorAction::START:
        if (requested == vekComparatorAction::QUIT || requested == vekComparatorAction::END ||
            requested == vekComparatorAction::RESET)
            return vekError(0);
        // This also covers a second Start and a Load: a started run must be left before either is
        // accepted.
        return vekError(ERROR_ACTION_REFUSED, vekString("Cannot change to ") + requested.GetText() + " from Start");
    default:
        return vekError(ERROR_ACTION_REFUSED, vekString("Cannot be doing Action ") + requested.GetText());
    }
}

void vekComparatorStateMGR::Reset()
{
    m_info = vekCMPStateInfo();
}

bool vekComparatorStateMGR::CanHoldRunIn(const vekComparatorState& state)
{
    // Must agree with the cases in ValidateState: a state allowed here without a case there could
    // not be left by any request.
    return state != vekComparatorState::INVALID && state != vekComparatorState::CALIBRATE &&
           state != vekComparatorState::RESET;
}
