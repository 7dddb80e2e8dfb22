/*
 * Extends the plain run rules with Align, which can be held like Start. The base's
 * ValidateStateInfo calls the ValidateAction override here, so both managers share one validation
 * sequence.
 */
#include "vekGageCMPStateMGR.h"

vekGageCMPStateMGR::vekGageCMPStateMGR() = default;

vekGageCMPStateMGR::~vekGageCMPStateMGR() = default;

vekError vekGageCMPStateMGR::ApplyStateInfo(const vekCMPStateInfo& info)
{
    vekError result = ValidateStateInfo(info);
    if (result.IsError())
        return result;
    // Held here because the base would accept Align without storing it.
    if (info.GetAction() == vekComparatorAction::ALIGN)
    {
        Hold(info);
        return result;
    }
    // The base validates again; nothing has changed in between, so the answer is the same.
    return vekComparatorStateMGR::ApplyStateInfo(info);
}

bool vekGageCMPStateMGR::IsComparing() const
{
    return vekComparatorStateMGR::IsComparing() || IsAligning();
}

vekError vekGageCMPStateMGR::ValidateAction(const vekComparatorAction& requested) const
{
    const vekComparatorAction& held = GetStateInfo().GetAction();
    if (held == vekComparatorAction::NO_ACTION)
        return vekError(0);
    // A started Master run can thus turn into an aligning one, and a later Start turns it back.
    if (held == vekComparatorAction::START && requested == vekComparatorAction::ALIGN)
        return vekError(0);
    if (held == vekComparatorAction::ALIGN)
    {
        if (requested == vekComparatorAction::END || requested == vekComparatorAction::QUIT ||
            requested == vekComparatorAction::RESET || requested == vekComparatorAction::START)
            return vekError(0);
        vekString message;
        message.Format("Cannot change to %s from Alignment", requested.GetText().GetString());
        return vekError(ERROR_STATE_REFUSED, message);
    }
    return vekComparatorStateMGR::ValidateAction(requested);
}
