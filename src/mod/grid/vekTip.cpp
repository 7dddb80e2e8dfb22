/*
 * Runs a text window near the cursor through two timed phases. Show only stores the text and
 * starts the owner's timer; the first expiry, handed to OnOwnerTimer, leads to ShowProcedure,
 * which fetches the text, places the window and starts the same timer again for the display time.
 * The next expiry hides it. A file-wide pointer names the current tip, and expiries reaching
 * another tip are ignored.
 */
#include "vekTip.h"

#include "vekCallbackInfo.h"

#include "plCursor.h"
#include "plDesktop.h"
#include "plDeviceContext.h"
#include "plFont.h"

namespace {

vekTip* g_currentTip = nullptr;

} // namespace

vekTip::vekTip(platform::Window* owner, int timerId, vekTipTextProvider provider, int value)
    : m_owner(owner), m_timerId(timerId), m_provider(provider), m_value(value)
{
}

vekTip::~vekTip()
{
    if (g_currentTip == this) {
        // The owner is called here, so it must still exist when the current tip is destroyed.
        if (m_owner)
            m_owner->KillTimer(m_timerId);
        g_currentTip = nullptr;
    }
}

vekTip* vekTip::GetCurrentTip()
{
    return g_currentTip;
}

bool vekTip::IsWaiting() const
{
    return g_currentTip == this && !IsShown();
}

bool vekTip::CursorOverOwner() const
{
    if (m_owner == nullptr || !m_owner->IsCreated())
        return false;
    const platform::Point cursor = platform::Cursor::GetPosition();
    return m_owner->GetScreenRect().Contains(cursor.x, cursor.y);
}

void vekTip::CreateTipWindow()
{
    if (m_owner == nullptr || !m_owner->IsCreated())
        return;
    if (Create("vekTip", "vekTip", platform::StylePopup | platform::StyleBorder, platform::Rect{0, 0, 100, 20}, m_owner))
        m_state |= CREATED;
}

bool vekTip::Show(platform::Point point, const vekString& text)
{
    // Has to come first: Hide resets the last point and the current tip, which are set below.
    Hide();
    if ((m_state & CREATED) == 0)
        CreateTipWindow();
    if (!CursorOverOwner())
        return false;
    m_lastPoint = point;
    m_text = text;
    if (g_currentTip != nullptr && g_currentTip != this && g_currentTip->m_owner)
        g_currentTip->m_owner->KillTimer(g_currentTip->m_timerId);
    g_currentTip = this;
    return m_owner->SetTimer(m_timerId, m_delay);
}

bool vekTip::Hide()
{
    if (m_owner)
        m_owner->KillTimer(m_timerId);
    if (IsCreated())
        platform::Window::Show(false);
    if (g_currentTip != nullptr) {
        if (g_currentTip->m_owner)
            g_currentTip->m_owner->KillTimer(g_currentTip->m_timerId);
        g_currentTip = nullptr;
    }
    // Only the shown bit goes; the created bit stays, so the next Show reuses the window.
    m_state &= ~SHOWN;
    m_lastPoint = platform::Point{-1, -1};
    return true;
}

void vekTip::OnOwnerTimer(int id)
{
    if (g_currentTip != this || id != m_timerId)
        return;
    if (IsShown()) {
        // The display time is over, or a show timer fired while the tip is up.
        Hide();
        return;
    }
    ShowProcedure();
}

void vekTip::ShowProcedure()
{
    if (!CursorOverOwner()) {
        Hide();
        return;
    }
    // Ends the delay phase before the provider is asked; the same timer id serves the display time
    // below.
    m_owner->KillTimer(m_timerId);
    if (m_provider) {
        vekCallbackInfo info(6, m_owner);
        if (!m_provider(info)) {
            Hide();
            return;
        }
        // The provider's text replaces the one given to Show, which appears only when there is no
        // provider.
        m_text = info.GetText();
    }
    if ((m_state & CREATED) == 0)
        return;
    // The offset of 20 keeps the window clear of the cursor, and 4 is added to each side's length.
    // A text of 80 by 14 with the cursor at (100, 200) gives (120, 220) to (204, 238).
    const platform::Size extent = GetFont().MeasureText(m_text.GetString());
    const platform::Point cursor = platform::Cursor::GetPosition();
    // A tip is a top-level window: its rectangle is on the screen.
    SetRect(platform::Rect{cursor.x + 20, cursor.y + 20, cursor.x + 20 + extent.width + 4, cursor.y + 20 + extent.height + 4});
    platform::Window::Show(true);
    m_state |= SHOWN;
    m_owner->SetTimer(m_timerId, m_displayTime);
}

void vekTip::OnPaint(platform::DeviceContext& dc)
{
    platform::Rect rect = GetClientRect();
    dc.SaveState();
    dc.FillRect(rect, platform::Desktop::GetSystemColor(platform::Desktop::ColorInfoBack));
    dc.SetTextColor(platform::Desktop::GetSystemColor(platform::Desktop::ColorInfoText));
    rect.top += 2;
    dc.DrawText(rect, m_text.GetString(), platform::DeviceContext::AlignCenter | platform::DeviceContext::AlignMiddle);
    dc.RestoreState();
}

bool vekTip::OnMouseMove(platform::Point)
{
    Hide();
    return true;
}
