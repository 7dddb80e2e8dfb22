/*
 * Switches between two pictures on a left click released inside the button.
 */
#include "vekSeparatorToggleButton.h"

vekSeparatorToggleButton::vekSeparatorToggleButton() = default;

vekSeparatorToggleButton::~vekSeparatorToggleButton() = default;

void vekSeparatorToggleButton::SetState(int state)
{
    // Keeps the number as given, so 5 stays 5 until a click makes it 0.
    m_state = state;
    SetImageId(state == 0 ? IMAGE_STATE_OFF : IMAGE_STATE_ON);
}

bool vekSeparatorToggleButton::OnMouseUp(int button, platform::Point point)
{
    // The state changes before the base handler runs, so whatever that sets off reads the new one.
    if (button == platform::MouseLeft && GetClientRect().Contains(point.x, point.y))
        SetState(GetImageId() == IMAGE_STATE_OFF ? 1 : 0);
    return vekButton::OnMouseUp(button, point);
}

bool vekSeparatorToggleButton::OnDoubleClick(int, platform::Point)
{
    return true;
}
