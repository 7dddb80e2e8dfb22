/*
 * Shows an etched line in place of a button's face and keeps mouse input from the button class.
 * Create stores the rectangle whose width and height OnPaint uses, so the line has the size given
 * there.
 */
#include "vekSeparatorButton.h"

#include "plDesktop.h"
#include "plDeviceContext.h"

vekSeparatorButton::vekSeparatorButton(bool vertical) : m_vertical(vertical)
{
}

vekSeparatorButton::~vekSeparatorButton() = default;

bool vekSeparatorButton::Create(platform::Window* parent, const platform::Rect& rect, int id)
{
    m_rect = rect;
    if (!vekButton::Create(0, rect, parent, true, id))
        return false;
    SetHelpID(id);
    return true;
}

void vekSeparatorButton::OnPaint(platform::DeviceContext& dc)
{
    const int width = m_rect.Width();
    const int height = m_rect.Height();
    // Centres the 3 pixels, rounding down. A vertical line in a width of 10 has left 3 and right
    // 6: shadow in column 3, highlight in column 5, column 4 left unpainted.
    platform::Rect line = m_vertical ? platform::Rect{(width - 3) / 2, 0, (width - 3) / 2 + 3, height}
                                     : platform::Rect{0, (height - 3) / 2, width, (height - 3) / 2 + 3};
    const uint32_t shadow = platform::Desktop::GetSystemColor(platform::Desktop::ColorButtonShadow);
    const uint32_t highlight = platform::Desktop::GetSystemColor(platform::Desktop::ColorButtonHighlight);
    // A 3D rectangle: shadow at the top left, highlight at the bottom right.
    dc.SetPen(shadow);
    dc.DrawLine(line.left, line.top, line.right - 1, line.top);
    dc.DrawLine(line.left, line.top, line.left, line.bottom - 1);
    dc.SetPen(highlight);
    dc.DrawLine(line.right - 1, line.top, line.right - 1, line.bottom - 1);
    dc.DrawLine(line.left, line.bottom - 1, line.right - 1, line.bottom - 1);
}

// Answers true without calling vekButton, so the base class never sees the press; the three
// handlers below do the same.
bool vekSeparatorButton::OnMouseDown(int, platform::Point)
{
    return true;
}

bool vekSeparatorButton::OnMouseUp(int, platform::Point)
{
    return true;
}

bool vekSeparatorButton::OnMouseMove(platform::Point)
{
    return true;
}

bool vekSeparatorButton::OnDoubleClick(int, platform::Point)
{
    return true;
}
