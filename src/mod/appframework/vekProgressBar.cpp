/*
 * Draws a progress bar over a status bar pane and handles waiting messages on each update. Start
 * registers the bar with vekStatusBar, remembers the one it replaces and resets the counters;
 * Step, SetPosition and Bounce then move the bar and tell the caller whether to go on. Finish
 * hides it, and the destructor hands progress back to the remembered bar. Callers count in steps,
 * the control in units of the range, with m_scale units to a step.
 */
#include "vekProgressBar.h"

#include "vekStatusBar.h"
#include "vekUtils.h"

#include "plDeviceContext.h"

#include <algorithm>

namespace {

constexpr uint32_t BAR_COLOUR = platform::MakeColor(0, 120, 215);
constexpr uint32_t TROUGH_COLOUR = platform::MakeColor(230, 230, 230);
// A visible smooth child control.
constexpr uint32_t CONTROL_STYLE = 0x50000001;

} // namespace

vekProgressBar::vekProgressBar() = default;

vekProgressBar::vekProgressBar(const vekString& label, int range, int steps, int options) : m_options(options), m_label(label)
{
    if (range != 0)
        Start(label, range, steps, true);
}

vekProgressBar::~vekProgressBar()
{
    if (IsCreated())
        Finish();
    // The previous bar runs again, unless another bar took over meanwhile.
    vekProgressBar* current = vekStatusBar::GetProgressOwner();
    // Null is what Finish leaves behind when this bar was the registered one.
    if (m_started && (current == this || current == nullptr))
        vekStatusBar::SetProgressOwner(m_previous);
}

void vekProgressBar::ReportLabel(const vekString& text)
{
    if ((m_options & OPTION_SHOW_LABEL) != 0 && m_owner != nullptr && m_owner->IsCreated())
        m_owner->ReportStatus(text, true);
}

void vekProgressBar::SetText(const vekString& label)
{
    m_label = label;
    ReportLabel(label);
}

void vekProgressBar::Start(const vekString& label, int range, int steps, bool showCancel)
{
    SetText(label);
    vekProgressBar* previous = vekStatusBar::SetProgressOwner(this);
    // A second Start on the registered bar gets the bar itself back; storing that would make it
    // its own predecessor.
    if (previous != this)
        m_previous = previous;
    m_started = true;

    if (m_owner != nullptr && m_owner->IsCreated()) {
        platform::Rect pane1;
        platform::Rect pane0;
        m_owner->GetPaneRects(pane1, pane0);
        if (!m_cancelButton.IsCreated())
            m_cancelButton.Create(CANCEL_IMAGE, platform::Rect{pane0.left, pane0.top, pane0.left + 16, pane0.bottom}, m_owner, true, CANCEL_ID);
        if (!IsCreated())
            platform::Window::Create("vekProgressBar", "", CONTROL_STYLE & ~platform::StyleVisible, pane1, m_owner, CONTROL_ID);
        Reposition();
        platform::Window::Show(true);
        m_cancelButton.Show(showCancel);
    }

    m_cancelled = false;
    m_range = range;
    m_direction = 1;
    // The scale is a whole number: a range of 100 in 20 steps gives 5 units per step, while 30
    // steps give 3, so the last step reaches 90 and Finish fills the rest.
    if (steps <= 0)
        steps = range;
    // An empty range with no steps has nothing to divide: one control unit per step.
    m_scale = steps > 0 ? range / steps : 1;
    m_position = 0;
    SetControlPosition(0);
}

void vekProgressBar::Reposition()
{
    if (!IsCreated() || m_owner == nullptr)
        return;
    platform::Rect pane1;
    platform::Rect pane0;
    m_owner->GetPaneRects(pane1, pane0);
    SetRect(pane1);
    if (m_cancelButton.IsCreated()) {
        // Without its image the button is as wide as the pane is high.
        const int imageWidth = m_cancelButton.GetImageSize().width;
        const int width = imageWidth > 0 ? imageWidth : pane0.Height();
        // Keeps the button inside a narrow pane: with a pane from 0 to 10 and a width of 16 it
        // starts at 0, not -6.
        const int left = std::max(pane0.left, pane0.right - width);
        m_cancelButton.SetRect(platform::Rect{left, pane0.top, pane0.right, pane0.bottom});
    }
}

void vekProgressBar::SetControlPosition(int position)
{
    // The inner max covers a negative range, since std::clamp needs an upper bound that is not
    // below the lower one.
    m_controlPosition = std::clamp(position, 0, std::max(0, m_range));
    if (IsCreated())
        Invalidate();
}

bool vekProgressBar::PumpAndAsk()
{
    // Messages are handled before the flag is read, so a cancel click that is waiting counts in
    // this same call.
    PumpMessages(m_owner);
    return !IsCancelled();
}

int vekProgressBar::SetPosition(int position)
{
    // Without a window the position stays as it was, but messages are still handled and a cancel
    // is still answered.
    if (IsCreated()) {
        m_position = position;
        SetControlPosition(position * m_scale);
        if ((m_options & OPTION_SHOW_LABEL) != 0) {
            if (m_showPercentage) {
                // An empty range shows no progress rather than dividing by zero.
                const int percent = m_range > 0 ? static_cast<int>(static_cast<double>(m_controlPosition) / m_range * 100.0) : 0;
                ReportLabel(FormatText("%s (%d%%)", m_label.GetString(), percent));
            } else {
                ReportLabel(m_label);
            }
        }
    }
    return PumpAndAsk() ? 1 : 0;
}

int vekProgressBar::Step()
{
    return SetPosition(m_position + 1);
}

bool vekProgressBar::Bounce()
{
    if (IsCreated()) {
        // With a range of 3 the positions run 1, 2, 3, 2, 1, 0, 1.
        int next = m_controlPosition + m_direction;
        if (next >= m_range) {
            next = m_range;
            m_direction = -1;
        } else if (next <= 0) {
            next = 0;
            m_direction = 1;
        }
        SetControlPosition(next);
    }
    return PumpAndAsk();
}

void vekProgressBar::Finish()
{
    // Set first because SetPosition handles messages, and code run from them then already sees the
    // bar as cancelled.
    m_cancelled = true;
    // The range is passed as a step count and clamped after scaling: with a range of 100 and a
    // scale of 5, 500 becomes 100.
    SetPosition(m_range);
    SetText(vekString(" "));
    if (m_cancelButton.IsCreated())
        m_cancelButton.Show(false);
    if (IsCreated())
        platform::Window::Show(false);
    if (vekStatusBar::GetProgressOwner() == this)
        vekStatusBar::SetProgressOwner(nullptr);
}

void vekProgressBar::OnPaint(platform::DeviceContext& dc)
{
    const platform::Rect client = GetClientRect();
    dc.FillRect(client, TROUGH_COLOUR);
    if (m_range > 0) {
        // Multiplied in 64 bits, as 2000 pixels times 2000000 units would not fit an int.
        const int filled = static_cast<int>(static_cast<long long>(client.Width()) * m_controlPosition / m_range);
        dc.FillRect(platform::Rect{client.left, client.top, client.left + filled, client.bottom}, BAR_COLOUR);
    }
}
