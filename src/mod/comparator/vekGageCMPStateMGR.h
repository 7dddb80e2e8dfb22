#pragma once
// The gauge comparator's state manager: as the plain one, with the alignment action. Align
// may start from the idle or a started run and holds the run as "aligning"; from there
// End, Quit, Reset and Start pass and every other action is refused
// (vekComparatorStateMGR::ERROR_STATE_REFUSED).

#include "vekComparatorStateMGR.h"

class vekGageCMPStateMGR : public vekComparatorStateMGR
{
public:
    vekGageCMPStateMGR();
    ~vekGageCMPStateMGR() override;

    // Align, when allowed, makes the request the held run; anything else as the plain
    // manager.
    vekError ApplyStateInfo(const vekCMPStateInfo& info) override;
    // The plain answer, or true while aligning.
    bool IsComparing() const override;
    vekError ValidateAction(const vekComparatorAction& requested) const override;

    bool IsAligning() const { return GetStateInfo().GetAction() == vekComparatorAction::ALIGN; }
};
