/*
 * Runs an owner-drawn picture button: input handlers change a few state flags and invalidate, and
 * OnPaint derives the whole look from those flags. A mouse click travels from OnMouseDown to
 * OnMouseUp, which posts the command, while Enter in keyboard mode ends in Click, which sends it.
 * Hovering is shared between the buttons through one static pointer: mouse movement lights a
 * button, and a timer puts it out once the cursor has left. Without a picture, the caption is
 * drawn instead and may set the button's size.
 */
#include "vekButton.h"

#include "vekWndUtils.h"

#include "plCursor.h"
#include "plDesktop.h"
#include "plDeviceContext.h"

namespace {

// The one lit button, or null; not owned. It is cleared when that button is destroyed, so it must
// not outlive its target.
vekButton* s_hot = nullptr;

// The caption of a window text: up to a tab, after which the tooltip follows.
std::string CaptionOf(const std::string& text)
{
    // Without a tab, find gives npos and substr returns the whole text. "Open\tOpens a file" gives
    // "Open".
    return text.substr(0, text.find('\t'));
}

} // namespace

vekButton::vekButton(int imageId)
    : m_imageId(imageId)
{
}

vekButton::~vekButton()
{
    if (s_hot == this)
        s_hot = nullptr;
}

bool vekButton::Create(int imageId, const platform::Rect& rect, platform::Window* parent, bool enabled, int id)
{
    if (!platform::Button::Create(ButtonOwnerDraw | platform::StyleChild | platform::StyleVisible | platform::StyleTabStop,
                                  rect, parent, id))
        return false;
    // With 0, an id given to the constructor is kept, and LoadImage can still load it.
    if (imageId != 0)
        SetImageId(imageId);
    Enable(enabled);
    return true;
}

void vekButton::Enable(bool enable)
{
    vekWnd::Enable(enable);
    Invalidate();
}

void vekButton::SetImageId(int imageId)
{
    // The id is kept even when no picture is found, and SetHot depends on it. With id 0 or a
    // failed load, the current picture stays.
    m_imageId = imageId;
    if (imageId == 0)
        return;
    const vekString path = FindBitmapResource(imageId);
    platform::Image image;
    if (!path.IsEmpty() && image.Load(path.GetString())) {
        SetImage(image);
        Invalidate();
    }
}

bool vekButton::LoadImageFile(const vekString& path)
{
    platform::Image image;
    if (!image.Load(path.GetString()))
        return false;
    SetImage(image);
    return true;
}

void vekButton::SetImageFile(const vekString& path)
{
    if (LoadImageFile(path))
        Invalidate();
}

vekString vekButton::GetCaption() const
{
    return vekString(CaptionOf(platform::Window::GetText()).c_str());
}

void vekButton::SetCaption(const vekString& caption)
{
    SetText(caption);
    // A picture dictates the size through SetImage, so the caption must not resize the button
    // then.
    if (!m_normal.IsNull() || !IsCreated())
        return;
    const platform::Size extent = GetFont().MeasureText(CaptionOf(platform::Window::GetText()));
    platform::Rect rect = GetRect();
    // A caption measuring 40 by 12 gives a button of 48 by 20, with the margin on both sides.
    rect.right = rect.left + extent.width + 2 * CAPTION_MARGIN;
    rect.bottom = rect.top + extent.height + 2 * CAPTION_MARGIN;
    SetRect(rect);
    Invalidate();
}

void vekButton::FitCaption()
{
    if (!m_normal.IsNull() || !IsCreated())
        return;
    const int needed = GetFont().MeasureText(CaptionOf(platform::Window::GetText())).width + 2 * CAPTION_MARGIN;
    platform::Rect rect = GetRect();
    // With a caption 60 wide, 68 is needed: a button 50 wide grows to 68, one 80 wide is left
    // alone.
    if (rect.Width() >= needed)
        return;
    rect.right = rect.left + needed;
    SetRect(rect);
}

void vekButton::SetImage(const platform::Image& image)
{
    m_normal = image;
    // Must come before MakeDisabledImage, which skips transparent pixels. Magenta left opaque has
    // luminance 104 and would turn into shadow-coloured blocks.
    m_normal.MakeTransparent(TRANSPARENT_COLOUR);
    m_disabled = MakeDisabledImage(m_normal);
    m_imageSize = platform::Size{image.GetWidth(), image.GetHeight()};
    // Before the window exists, only m_imageSize records the size.
    if (IsCreated()) {
        platform::Rect rect = GetRect();
        rect.right = rect.left + m_imageSize.width;
        rect.bottom = rect.top + m_imageSize.height;
        SetRect(rect);
    }
}

void vekButton::SetImage(const vekDIB& picture)
{
    platform::Image image;
    if (picture.CopyToBitmap(image))
        SetImage(image);
}

platform::Image vekButton::MakeDisabledImage(const platform::Image& image)
{
    platform::Image disabled = image;
    if (disabled.IsNull())
        return disabled;
    const uint32_t shadow = platform::Desktop::GetSystemColor(platform::Desktop::ColorButtonShadow);
    for (int y = 0; y < disabled.GetHeight(); ++y) {
        for (int x = 0; x < disabled.GetWidth(); ++x) {
            if (disabled.GetAlpha(x, y) == 0)
                continue;
            const uint32_t colour = disabled.GetPixel(x, y);
            // Weighted brightness from 0 to 255. Pure red gives 76 and becomes shadow; yellow
            // gives 226 and becomes transparent, as does a grey of exactly 160.
            const int luminance = (platform::RedOf(colour) * 30 + platform::GreenOf(colour) * 59 + platform::BlueOf(colour) * 11) / 100;
            if (luminance < 160) {
                disabled.SetPixel(x, y, shadow);
            } else {
                disabled.SetAlpha(x, y, 0);
            }
        }
    }
    return disabled;
}

void vekButton::SetChecked(bool checked)
{
    if (checked == m_checked)
        return;
    m_checked = checked;
    Invalidate();
}

void vekButton::Click()
{
    // The low 16 bits carry the control id and the next 16 the click code. SendMessage returns
    // only after the parent has handled the command.
    if (IsEnabled() && GetParent() != nullptr)
        GetParent()->SendMessage(platform::MessageCommand,
                                 static_cast<uintptr_t>(GetId() & 0xFFFF) | static_cast<uintptr_t>(ButtonClicked) << 16,
                                 reinterpret_cast<intptr_t>(static_cast<platform::Window*>(this)));
}

// Queues the same message as Click without testing the enabled state, which OnMouseUp has already
// done.
void vekButton::PostCommand()
{
    if (GetParent() != nullptr)
        GetParent()->PostMessage(platform::MessageCommand,
                                 static_cast<uintptr_t>(GetId() & 0xFFFF) | static_cast<uintptr_t>(ButtonClicked) << 16,
                                 reinterpret_cast<intptr_t>(static_cast<platform::Window*>(this)));
}

void vekButton::SetHot(bool hot)
{
    // m_notHot is the inverse of hot, so the second test means the state would not change.
    if (m_imageId == 0 || hot == !m_notHot)
        return;
    if (hot) {
        // Puts out the previous button first, so that no two stay lit.
        if (s_hot != nullptr && s_hot != this)
            s_hot->SetHot(false);
        s_hot = this;
        // OnMouseMove only ever lights the button; this timer is what notices that the cursor has
        // gone.
        SetTimer(HOVER_TIMER_ID, HOVER_TIMER_MS);
        m_hoverTimer = HOVER_TIMER_ID;
    } else {
        StopHover();
        if (s_hot == this)
            s_hot = nullptr;
    }
    m_notHot = !hot;
    Invalidate();
}

vekButton* vekButton::GetHotButton()
{
    return s_hot;
}

// Harmless when no timer runs, so each path that ends hovering may call it.
void vekButton::StopHover()
{
    if (m_hoverTimer != 0) {
        KillTimer(m_hoverTimer);
        m_hoverTimer = 0;
    }
}

void vekButton::OnPaint(platform::DeviceContext& dc)
{
    const platform::Rect client = GetClientRect();
    const bool disabled = !IsEnabled();
    const platform::Image& picture = disabled && !m_disabled.IsNull() ? m_disabled : m_normal;
    dc.FillRect(client, platform::Desktop::GetSystemColor(platform::Desktop::ColorButtonFace));
    if (m_checked && m_notHot) {
        const uint32_t highlight = platform::Desktop::GetSystemColor(platform::Desktop::ColorButtonHighlight);
        for (int y = client.top; y < client.bottom; ++y) {
            for (int x = client.left; x < client.right; ++x) {
                // Lights every second pixel in a checkerboard, such as (1,0) and (0,1), to mark a
                // latched button that is not hot.
                if ((x + y) % 2 == 1)
                    dc.SetPixel(x, y, highlight);
            }
        }
    }
    // Dragging off the button while holding the mouse lifts it again; Enter held counts as pushed
    // wherever the mouse is.
    const bool pushed = (m_pressed && m_mouseInside) || m_keyDown;
    const uint32_t shadow = platform::Desktop::GetSystemColor(platform::Desktop::ColorButtonShadow);
    const uint32_t light = platform::Desktop::GetSystemColor(platform::Desktop::ColorButtonHighlight);
    int offset = 0;
    // Right and bottom of the client area are exclusive, hence the minus one on the far edges.
    auto edge = [&](uint32_t topLeft, uint32_t bottomRight) {
        dc.SetPen(topLeft);
        dc.DrawLine(client.left, client.top, client.right - 1, client.top);
        dc.DrawLine(client.left, client.top, client.left, client.bottom - 1);
        dc.SetPen(bottomRight);
        dc.DrawLine(client.left, client.bottom - 1, client.right - 1, client.bottom - 1);
        dc.DrawLine(client.right - 1, client.top, client.right - 1, client.bottom - 1);
    };
    // Dark above and light below looks sunken, and the content shifts one pixel with it.
    if (pushed || m_checked) {
        edge(shadow, light);
        offset = 1;
    } else if (!m_notHot || picture.IsNull()) {
        // Without a picture the raised edge shows where the button is.
        edge(light, shadow);
    }
    if (!picture.IsNull()) {
        DrawBitmapBlended(dc, picture, offset, offset);
    } else {
        dc.SetFont(GetFont());
        dc.SetTextColor(disabled ? shadow : platform::Desktop::GetSystemColor(platform::Desktop::ColorButtonText));
        const platform::Rect text{client.left + offset, client.top + offset, client.right + offset, client.bottom + offset};
        dc.DrawText(text, CaptionOf(platform::Window::GetText()),
                    platform::DeviceContext::AlignCenter | platform::DeviceContext::AlignMiddle | platform::DeviceContext::Mnemonic);
    }
    // The keyboard's place: a dotted frame inside the edge, so Tab and Space show what they press.
    if (HasFocus() && !disabled) {
        constexpr int INSET = 3;
        const uint32_t dots = platform::Desktop::GetSystemColor(platform::Desktop::ColorButtonText);
        // The extra one is needed because the loops below include the far edges. In a client 40
        // wide, the dots run from 3 to 36, leaving three pixels on either side.
        const platform::Rect frame{client.left + INSET, client.top + INSET, client.right - INSET - 1, client.bottom - INSET - 1};
        for (int x = frame.left; x <= frame.right; x += 2) {
            dc.SetPixel(x, frame.top, dots);
            dc.SetPixel(x, frame.bottom, dots);
        }
        for (int y = frame.top; y <= frame.bottom; y += 2) {
            dc.SetPixel(frame.left, y, dots);
            dc.SetPixel(frame.right, y, dots);
        }
    }
}

void vekButton::OnFocus(bool gained)
{
    platform::Button::OnFocus(gained);
    // The dotted frame depends on the focus, so both gaining and losing it need a repaint.
    Invalidate();
}

bool vekButton::OnMouseDown(int button, platform::Point point)
{
    if (button != platform::MouseLeft)
        return false;
    // A checked button ignores the press unless m_clickWhenChecked is set, yet the message still
    // counts as handled.
    if (!m_pressed && IsEnabled() && (!m_checked || m_clickWhenChecked)) {
        m_pressed = true;
        m_mouseInside = GetClientRect().Contains(point.x, point.y);
        Invalidate();
    }
    return true;
}

bool vekButton::OnMouseUp(int button, platform::Point point)
{
    if (button != platform::MouseLeft)
        return false;
    // A release counts only after a press that began on this button.
    if (IsEnabled() && m_pressed) {
        m_pressed = false;
        Invalidate();
        if (GetClientRect().Contains(point.x, point.y) && (!m_checked || m_clickWhenChecked)) {
            PostCommand();
            // The command is merely queued, so its handler finds the toggled state.
            if (m_toggleOnClick)
                SetChecked(!m_checked);
        }
    }
    return true;
}

bool vekButton::OnMouseMove(platform::Point point)
{
    SetHot(true);
    if (m_pressed) {
        const bool inside = GetClientRect().Contains(point.x, point.y);
        // Repaints only when the mouse crosses the border, not on each move.
        if (inside != m_mouseInside) {
            m_mouseInside = inside;
            Invalidate();
        }
    }
    return true;
}

bool vekButton::OnDoubleClick(int button, platform::Point)
{
    // A double click is no second click.
    return button == platform::MouseLeft;
}

bool vekButton::OnKeyDown(int key)
{
    if (!m_keyboardMode || !IsEnabled())
        return false;
    if (key == platform::KeySpace || key == platform::KeyEscape)
        return true;
    if (key == platform::KeyReturn) {
        // Only shows the pushed look; the command follows when the key is released.
        m_keyDown = true;
        Invalidate();
        return true;
    }
    return false;
}

bool vekButton::OnKeyUp(int key)
{
    if (!m_keyboardMode || !IsEnabled())
        return false;
    if (key == platform::KeySpace || key == platform::KeyEscape)
        return true;
    if (key == platform::KeyReturn) {
        // Cleared before Click, which waits for the parent's handler, so the button is no longer
        // marked as held meanwhile.
        m_keyDown = false;
        Invalidate();
        Click();
        return true;
    }
    return false;
}

void vekButton::OnTimer(int id)
{
    if (id != HOVER_TIMER_ID)
        return;
    const platform::Point cursor = platform::Cursor::GetPosition();
    // Both the cursor and the rectangle are in screen coordinates.
    if (GetScreenRect().Contains(cursor.x, cursor.y))
        return;
    StopHover();
    if (s_hot != nullptr)
        s_hot->SetHot(false);
    s_hot = nullptr;
}

void vekButton::OnDestroy()
{
    if (s_hot == this)
        s_hot = nullptr;
    // Drops the timer and the pictures with the window, even if the object lives on. m_imageId
    // remains, so LoadImage can restore the picture.
    StopHover();
    m_normal = platform::Image();
    m_disabled = platform::Image();
}
