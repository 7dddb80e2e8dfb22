/*
 * Turns the window's mouse and paint events into calls on the pluggable handler and on the view's
 * virtual hooks. Button events reach the handler through PassButton; a plain right release it does
 * not claim goes on to ShowContextMenu. Moves it declines are sorted into moved or still against
 * the last screen position.
 */
#include "vekView.h"

#include "vekMenuDef.h"
#include "vekMouseHandler.h"
#include "vekPopupMenu.h"
#include "vekUtils.h"

#include "plDeviceContext.h"

#include <cstdlib>

namespace {

// The result is added to the action, so a button not listed here leaves the bare action code.
int ButtonCode(int button)
{
    switch (button) {
    case platform::MouseLeft:
        return vekMouseHandler::LEFT;
    case platform::MouseMiddle:
        return vekMouseHandler::MIDDLE;
    case platform::MouseRight:
        return vekMouseHandler::RIGHT;
    default:
        return 0;
    }
}

} // namespace

vekView::vekView() = default;

vekView::~vekView() = default;

vekMouseHandler* vekView::SetMouseHandler(vekMouseHandler* handler)
{
    vekMouseHandler* previous = m_handler;
    m_handler = handler;
    return previous;
}

void vekView::AddToolTip(platform::Window* window, const vekString& text)
{
    if (window != nullptr)
        window->SetToolTipText(Translate(text.GetString()).GetString());
}

void vekView::GetPopupMenuName(vekString& name, platform::Point)
{
    name = vekString("RUBBISH");
}

bool vekView::PassButton(int action, int button, platform::Point point)
{
    if (m_handler == nullptr)
        return false;
    return m_handler->OnMouseEvent(GetMouseKeyFlags(), point.x, point.y, action + ButtonCode(button));
}

bool vekView::OnMouseDown(int button, platform::Point point)
{
    // The handler's answer is dropped: a press counts as handled either way.
    PassButton(vekMouseHandler::BUTTON_DOWN, button, point);
    return true;
}

bool vekView::OnMouseUp(int button, platform::Point point)
{
    PassButton(vekMouseHandler::BUTTON_UP, button, point);
    // A plain right-button release opens the context menu: no key or other button held.
    if (button == platform::MouseRight && GetMouseKeyFlags() == 0 && (m_handler == nullptr || !m_handler->OnContextMenu(0, 0)))
        ShowContextMenu(ClientToScreen(point));
    return true;
}

bool vekView::ShowContextMenu(platform::Point screenPoint)
{
    vekMenuDef items;
    FillPopupMenu(items);
    vekString name;
    GetPopupMenuName(name, screenPoint);
    vekPopupMenu menu;
    if (!menu.LoadFromDefinition(name, items, this))
        return false;
    menu.TrackAt(screenPoint, false);
    return true;
}

bool vekView::OnMouseMove(platform::Point point)
{
    OnMouseHover(point);
    const platform::Point screen = ClientToScreen(point);
    if (m_handler == nullptr)
        return false;
    if (!m_handler->OnMouseEvent(GetMouseKeyFlags(), point.x, point.y, vekMouseHandler::MOVE)) {
        // Screen coordinates keep the comparison independent of where the window lies. A
        // difference of 5 pixels is still, 6 is moved.
        const bool moved = std::abs(screen.x - m_lastPosition.x) > MOVE_THRESHOLD || std::abs(screen.y - m_lastPosition.y) > MOVE_THRESHOLD;
        if (moved)
            OnMouseMoved(point);
        else
            OnMouseStill();
    }
    // Stored after each event the handler saw, claimed or not, so the threshold measures a single
    // step: steps of 3 pixels stay still however far they add up.
    m_lastPosition = screen;
    return false;
}

// A delta of 30 or 120 makes one call, 121 or -240 two; the direction is told by the code alone.
bool vekView::OnMouseWheel(int delta, platform::Point point)
{
    if (m_handler == nullptr || delta == 0)
        return true;
    // One call for every started notch.
    const int notches = (std::abs(delta) + WHEEL_NOTCH - 1) / WHEEL_NOTCH;
    const int code = delta > 0 ? vekMouseHandler::WHEEL_AWAY : vekMouseHandler::WHEEL_TOWARDS;
    for (int i = 0; i < notches; ++i)
        m_handler->OnMouseEvent(GetMouseKeyFlags(), point.x, point.y, code);
    return true;
}

void vekView::OnPaint(platform::DeviceContext& dc)
{
    // Erasing comes first and happens for a hidden view too. The paint hook gets a default
    // rectangle, not the area to redraw.
    OnEraseView(dc, GetClientRect());
    if (IsVisible())
        OnPaintView(dc, platform::Rect{});
}
