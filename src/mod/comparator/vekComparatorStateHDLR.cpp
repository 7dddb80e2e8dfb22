/*
 * Routes a comparator request in two steps: HandleAction picks the On... method by action, and
 * that method picks the run operation by state. OnEnd alone chooses by the state the manager
 * holds, not by the one requested. OnReset is the one path here that touches the manager itself,
 * checking before the data is cleared and applying the request after; for Start and End that is
 * left to the run operations.
 */
#include "vekComparatorStateHDLR.h"

#include "vekYQCompareInfo.h"

namespace
{
vekError StateRefused(const char* text, const vekComparatorState& state)
{
    return vekError(vekComparatorStateMGR::ERROR_STATE_REFUSED, vekString(text) + state.GetText());
}

// Not only blanks, tabs and line ends.
bool IsNamed(const vekString& text)
{
    // Empty text never enters the loop and so counts as not named.
    for (int i = 0; i < text.Length(); ++i)
    {
        const char c = text.GetAt(i);
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            return true;
    }
    return false;
}
} // namespace

vekComparatorStateHDLR::vekComparatorStateHDLR() = default;

vekComparatorStateHDLR::~vekComparatorStateHDLR() = default;

vekError vekComparatorStateHDLR::HandleAction(const vekYQCompareInfo& request)
{
    switch (request.GetAction().GetValue())
    {
    case vekComparatorAction::START: return OnStart(request);
    case vekComparatorAction::END: return OnEnd(request);
    case vekComparatorAction::LOAD: return OnLoad(request);
    case vekComparatorAction::RESET: return OnReset(request);
    default: return vekError(ERROR_INVALID_ACTION, vekString("Invalid Action, ") + request.GetAction().GetText());
    }
}

vekError vekComparatorStateHDLR::OnStart(const vekYQCompareInfo& request)
{
    switch (request.GetState().GetValue())
    {
    case vekComparatorState::MASTER: return StartMaster(request);
    case vekComparatorState::MEASURE: return StartMeasure(request);
    default: return StateRefused("Invalid State for Start, ", request.GetState());
    }
}

vekError vekComparatorStateHDLR::OnEnd(const vekYQCompareInfo& request)
{
    // A copy, so the switch and the message keep the state held on entry even if an operation
    // changes the manager's run.
    const vekComparatorState held = GetStateMGR().GetStateInfo().GetState();
    const vekComparatorState& requested = request.GetState();
    // Inactive stands for whatever run is held. With Measure held, End naming Inactive or Measure
    // ends it, while End naming Master is refused.
    if (requested != vekComparatorState::INACTIVE && requested != held)
        return vekError(vekComparatorStateMGR::ERROR_STATE_REFUSED, vekString("State mismatch in ") + held.GetText() +
                                                                        " trying to End " + requested.GetText());
    switch (held.GetValue())
    {
    // With no run held there is nothing to end, and that counts as success.
    case vekComparatorState::INACTIVE: return vekError(0);
    case vekComparatorState::MASTER: return EndMaster(request);
    case vekComparatorState::MEASURE: return EndMeasure(request);
    default: return StateRefused("Invalid State for End, ", requested);
    }
}

vekError vekComparatorStateHDLR::OnLoad(const vekYQCompareInfo& request)
{
    switch (request.GetState().GetValue())
    {
    case vekComparatorState::INACTIVE:
    {
        // Stays at code 0 when neither a name nor a file is given, so such a Load succeeds without
        // loading anything.
        vekError result(0);
        if (IsNamed(request.GetName()))
            result = LoadMaster(request);
        // A failed master load stops here, and its error is the answer; the calibration is not
        // tried.
        if (result.IsOk() && IsNamed(request.GetFile()))
            result = LoadCalibration(request);
        return result;
    }
    case vekComparatorState::MASTER:
    {
        // A calibration file named with the master is loaded with it, never left unread.
        vekError result = LoadMaster(request);
        if (result.IsOk() && IsNamed(request.GetFile()))
            result = LoadCalibration(request);
        return result;
    }
    case vekComparatorState::CALIBRATE: return LoadCalibration(request);
    default: return StateRefused("Invalid State for Load, ", request.GetState());
    }
}

vekError vekComparatorStateHDLR::OnReset(const vekYQCompareInfo& request)
{
    // A Reset the run in hand refuses clears nothing: the client is told it was refused.
    const vekError refused = GetStateMGR().ValidateStateInfo(request);
    // The reset operations return nothing and could not report a refusal themselves. With Measure
    // held, a Reset naming Master ends here with 2008.
    if (refused.IsError())
        return refused;
    switch (request.GetState().GetValue())
    {
    case vekComparatorState::MASTER: ResetMaster(); break;
    case vekComparatorState::CALIBRATE: ResetCalibration(); break;
    case vekComparatorState::MEASURE: ResetMeasure(); break;
    case vekComparatorState::RESET: ResetAll(); break;
    // Inactive passes the validation above but has no reset of its own, so it is refused with the
    // data and the held run unchanged.
    default: return StateRefused("Invalid State for Reset, ", request.GetState());
    }
    // Applied last, so the reset operations still see the run that was held; this call then
    // returns the manager to idle.
    return GetStateMGR().ApplyStateInfo(request);
}
