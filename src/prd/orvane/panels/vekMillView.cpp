/*
 * Forwards the event target to the hosted panel.
 */
#include "vekMillView.h"

#include "vekDlgMill.h"

vekMillView::vekMillView() = default;

vekMillView::~vekMillView() = default;

void vekMillView::SetEventTarget(vekListener* target)
{
    // A target given before the panel exists is not kept.
    if (GetDialog() != nullptr)
        GetDialog()->SetEventTarget(target);
}
