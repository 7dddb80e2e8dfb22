/*
 * Scales a dialog's keys and their font with its client area. OnInitDialog records the starting
 * size and each key's rectangle, and OnSize later passes new sizes to ScaleControls, which works
 * from those first rectangles, so rounding does not build up over many resizes. Show, hide and
 * destruction update the key state and tell the optional handler.
 */
#include "vekDlgKeyPad.h"

#include "vekButton.h"
#include "vekCastError.h"
#include "vekDlgKeypadHandler.h"
#include "vekWndUtils.h"

#include <cmath>
#include <cstdlib>

namespace {

int ToInt(double value, int line)
{
    return ClampToIntReported(value, "vekDlgKeyPad", line);
}

} // namespace

vekDlgKeyPad::vekDlgKeyPad(int templateId, platform::Window* parent)
    : vekDlgResizer(parent, templateId, 119, 0)
{
}

vekDlgKeyPad::~vekDlgKeyPad()
{
    // This runs after a derived pad's own part is already destroyed, so OnClosing may use base
    // members at most. The handler must still exist here.
    m_keyState.state = vekKeyPadState::CLOSED;
    if (m_handler != nullptr)
        m_handler->OnClosing();
}

void vekDlgKeyPad::SetText(const vekString&)
{
}

std::vector<platform::Window*> vekDlgKeyPad::GetKeys() const
{
    std::vector<platform::Window*> keys;
    for (platform::Window* child : GetChildren()) {
        if (dynamic_cast<vekButton*>(child) == nullptr)
            keys.push_back(child);
    }
    return keys;
}

bool vekDlgKeyPad::OnInitDialog()
{
    vekDlgResizer::OnInitDialog();
    m_lastApplied = GetClientRect();
    m_initialSize = m_lastApplied;
    AddFrameToRect(m_initialSize, true);
    m_initialRects.Reset();
    // Rectangles are stored by position in GetKeys, and ScaleControls pairs them by the same
    // index, so the order of the children must not change afterwards.
    for (platform::Window* key : GetKeys())
        m_initialRects.Add(key->GetRect());
    SetMinimumSize(platform::Size{m_initialSize.right, m_initialSize.bottom});
    ScaleControls(GetClientRect());
    OnShowChanged(true);
    return true;
}

void vekDlgKeyPad::ScaleControls(const platform::Rect& rect)
{
    // Also keeps the divisions below from dividing by zero.
    if (m_initialSize.Width() <= 0 || m_initialSize.Height() <= 0)
        return;
    const double xs = static_cast<double>(rect.Width()) / m_initialSize.Width();
    const double ys = static_cast<double>(rect.Height()) / m_initialSize.Height();
    if (std::fabs(rect.Width() - m_lastApplied.Width()) < 1e-9 && std::fabs(rect.Height() - m_lastApplied.Height()) < 1e-9)
        return;

    const int h = std::abs(GetDialogFont().GetHeight(nullptr));
    const int s = ToInt(h * ys, __LINE__);
    platform::FontDescription description;
    // The font is enlarged only when the pad has grown in height: a height of 16 at scale 1.5
    // gives 24, while at scale 1 it falls back to the fixed -11.
    if (h >= s)
        BuildLogFont(description, -11, false);
    else
        BuildLogFont(description, s, true);
    m_keyFont.CreateIndirect(description);

    const std::vector<platform::Window*> keys = GetKeys();
    for (size_t i = 0; i < keys.size() && static_cast<int>(i) < m_initialRects.GetCount(); ++i) {
        const platform::Rect& first = *m_initialRects.GetAt(static_cast<int>(i));
        keys[i]->SetFont(m_keyFont.GetFont());
        // Edges are scaled, not widths, so keys sharing an edge still meet: at 1.5, edges 40 and
        // 80 become 60 and 120.
        keys[i]->SetRect(platform::Rect{ToInt(first.left * xs, __LINE__), ToInt(first.top * ys, __LINE__),
                                        ToInt(first.right * xs, __LINE__), ToInt(first.bottom * ys, __LINE__)});
    }
    Invalidate();
    m_lastApplied = rect;
}

void vekDlgKeyPad::OnShowChanged(bool shown)
{
    if (shown) {
        // The handler is called before the state changes, and not again if the pad already counts
        // as shown.
        if (m_keyState.state != vekKeyPadState::SHOWN && m_handler != nullptr)
            m_handler->OnShown();
        m_keyState.state = vekKeyPadState::SHOWN;
        ScaleControls(m_lastApplied);
    } else {
        if (m_handler != nullptr)
            m_handler->OnHidden();
        m_keyState.state = vekKeyPadState::HIDDEN;
    }
}

void vekDlgKeyPad::OnSize(int width, int height)
{
    vekDlgResizer::OnSize(width, height);
    // Sizes that arrive before initialisation have no recorded rectangles to scale from.
    if (IsInitialised())
        ScaleControls(platform::Rect{0, 0, width, height});
}
