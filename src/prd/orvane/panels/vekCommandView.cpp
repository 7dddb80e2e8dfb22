/*
 * Passes events and the event target on to the hosted dialog, if any.
 */
#include "vekCommandView.h"

#include "vekDlgCommand.h"

vekCommandView::vekCommandView() = default;

// Defined here because destroying the dialog needs the complete vekDlgCommand.
vekCommandView::~vekCommandView() = default;

int vekCommandView::OnEvent(int code, void* data)
{
    return GetDialog() != nullptr ? GetDialog()->OnEvent(code, data) : 0;
}

void vekCommandView::SetEventTarget(vekListener* target)
{
    if (GetDialog() != nullptr)
        GetDialog()->SetEventTarget(target);
}
