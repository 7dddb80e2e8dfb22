/*
 * Builds one splash window on the heap, shows it centred in the work area and removes it when its
 * timer fires or CloseSplash is called. The startup path works out the notice and the picture name
 * and closes the present splash; ShowSplash then creates the object, which loads its picture and
 * makes its window on the first Show. Painting draws the picture first and the texts over it. The
 * mouse handlers move the window in screen coordinates. The end of a drag hides the window without
 * deleting it, so the object stays until the timer or CloseSplash.
 */
#include "vekSplashScreen.h"

#include "vekMessageBox.h"
#include "vekOemConfigInfo.h"
#include "vekOemInfo.h"
#include "vekUtils.h"
#include "vekWndUtils.h"

#include "plDesktop.h"
#include "plDeviceContext.h"

#include <cmath>

namespace {

// Owns the splash: ShowSplash fills it, CloseSplash empties it and deletes the object.
vekSplashScreen* s_splash = nullptr;

const char* const CODEBASE = "20121113415";

// The lowest byte is passed first, so 0x3399FF becomes the components 255, 153, 51.
uint32_t ToColour(int rgb)
{
    // Colours are stored as the original platform's 0x00BBGGRR.
    return platform::MakeColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

} // namespace

vekSplashScreen::vekSplashScreen(platform::Window* frame, const vekString& bitmapName, const vekCoordinate& textPosition,
                                 const vekString& text, const vekString& productNumber, int textColour)
    : m_bitmapName(bitmapName), m_frame(frame), m_textPosition(textPosition), m_text(text), m_productNumber(productNumber),
      m_textColour(textColour), m_fontName("Arial")
{
    // With an edition configuration the caller's position and colour are only starting values.
    // They pass through whole-number locals, so fractions of the position are dropped.
    if (vekOemConfigInfo::IsConfigured()) {
        vekOemConfigInfo info;
        vekString label;
        int x = static_cast<int>(m_textPosition.GetX());
        int y = static_cast<int>(m_textPosition.GetY());
        int colour = m_textColour;
        info.GetVersionLayout(label, x, y, m_fontName, m_fontSize, colour);
        m_textPosition = vekCoordinate(x, y, 0.0);
        m_textColour = colour;
        // DrawLine divides the size by 6, so this floor of 100 gives a font of at least 16; the
        // default 80 gives 13.
        if (m_fontSize <= 100)
            m_fontSize = 100;
    }
    vekString version;
    vekOemInfo().FormatVersion(m_productNumber.GetString(), version);
    // The version lines become part of m_text here, so GetText answers them too and one DrawLine
    // call paints them with the notice.
    m_text += FormatText("\r\n\r\n%s %s\r\nCodebase: %s", Translate("Version:").GetString(), version.GetString(), CODEBASE);
}

vekSplashScreen::~vekSplashScreen()
{
    // Clears the pointer only when it names this object, so deleting a splash by another way than
    // CloseSplash leaves no dangling pointer.
    if (s_splash == this)
        s_splash = nullptr;
}

bool vekSplashScreen::CreateSplashWindow(const char* className)
{
    if (vekOemConfigInfo::IsConfigured() && !vekOemConfigInfo::GetSplash().IsEmpty()) {
        const vekString& file = vekOemConfigInfo::GetSplash();
        if (!m_bitmap.Load(file.GetString())) {
            vekMessageBox box(vekString("OEM splash not found:") + file);
            box.Show(vekMessageBox::MB_OK, vekString());
        }
    }
    // Reached without a configured picture or after its load failed; the named bitmap is then the
    // fallback.
    if (m_bitmap.IsNull()) {
        const vekString path = FindBitmapResource(m_bitmapName);
        if (!path.IsEmpty())
            m_bitmap.Load(path.GetString());
    }
    // Without a picture the window is still made, one pixel by one.
    const int width = m_bitmap.IsNull() ? 1 : m_bitmap.GetWidth();
    const int height = m_bitmap.IsNull() ? 1 : m_bitmap.GetHeight();
    // The client area is the bitmap's size: the window manager draws any frame outside it.
    if (!platform::Window::Create(className != nullptr ? className : "vekSplashScreen", "bitmap_window",
                                  platform::StylePopup | platform::StyleBorder, platform::Rect{0, 0, width, height}, nullptr))
        return false;
    m_created = true;
    return true;
}

void vekSplashScreen::Show()
{
    if (m_shown)
        return;
    // Only the first Show makes and centres the window; a later one keeps the place it was dragged
    // to. In a work area 1920 wide starting at 0, a splash 600 wide gets left 660.
    if (!m_created) {
        if (!CreateSplashWindow())
            return;
        const platform::Rect area = platform::Desktop::GetWorkArea();
        const platform::Rect rect = GetRect();
        const int left = area.left + (area.Width() - rect.Width()) / 2;
        const int top = area.top + (area.Height() - rect.Height()) / 2;
        SetRect(platform::Rect{left, top, left + rect.Width(), top + rect.Height()});
    }
    platform::Window::Show(true);
    Invalidate();
    Update();
    m_shown = true;
    m_capturing = false;
}

bool vekSplashScreen::Hide()
{
    // Refuses to hide during a drag, so m_dragging must be cleared before a call that has to
    // succeed.
    if (m_shown && !m_dragging) {
        platform::Window::Show(false);
        m_shown = false;
    }
    return !m_shown;
}

void vekSplashScreen::BeginDrag(int x, int y)
{
    m_dragPoint = platform::Point{x, y};
    m_dragging = true;
}

void vekSplashScreen::EndDrag(int, int)
{
    // Must come before Hide, which would otherwise leave the window shown.
    m_dragging = false;
    Hide();
    m_dragPoint = platform::Point{-1, -1};
}

bool vekSplashScreen::OnMouseDown(int button, platform::Point point)
{
    if (button != platform::MouseLeft)
        return false;
    m_capturing = true;
    // The drag is measured in screen coordinates because client coordinates shift along with the
    // window being moved.
    const platform::Point screen = ClientToScreen(point);
    BeginDrag(screen.x, screen.y);
    return true;
}

bool vekSplashScreen::OnMouseMove(platform::Point point)
{
    if (!m_dragging)
        return false;
    const platform::Point screen = ClientToScreen(point);
    const int dx = screen.x - m_dragPoint.x;
    const int dy = screen.y - m_dragPoint.y;
    const platform::Rect rect = GetRect();
    SetRect(platform::Rect{rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy});
    // The next move is measured from here; keeping the first point would add the distance already
    // covered again.
    m_dragPoint = screen;
    return true;
}

bool vekSplashScreen::OnMouseUp(int button, platform::Point point)
{
    if (button != platform::MouseLeft)
        return false;
    m_capturing = false;
    const platform::Point screen = ClientToScreen(point);
    // Letting go hides the splash even when the pointer has not moved, so a plain click dismisses
    // it.
    EndDrag(screen.x, screen.y);
    return true;
}

void vekSplashScreen::OnTimer(int id)
{
    if (id == TIMER_ID)
        CloseSplash();   // deletes this object: nothing may follow
}

platform::Rect vekSplashScreen::GetTextRect(const vekCoordinate& position, int width, int height, int& align)
{
    const int x = static_cast<int>(position.GetX());
    const int y = static_cast<int>(position.GetY());
    // Tested before the other negative values, since -1 would otherwise mean a left edge of 1.
    // With width 400, X -40 gives left 40 and right 400, while X 30 gives left 20 and right 390.
    if (x == -1) {
        align = platform::DeviceContext::AlignCenter;
        return platform::Rect{0, y, width, height};
    }
    if (x < 0) {
        align = platform::DeviceContext::AlignLeft;
        return platform::Rect{-x, y, width, height};
    }
    align = platform::DeviceContext::AlignRight;
    return platform::Rect{x + 10 - 20, y, width - 10, height};
}

void vekSplashScreen::DrawLine(platform::DeviceContext& dc, const vekCoordinate& position, const vekString& text,
                               const vekString& fontName, int fontSize, int colour)
{
    const int width = m_bitmap.IsNull() ? GetClientRect().Width() : m_bitmap.GetWidth();
    const int height = m_bitmap.IsNull() ? GetClientRect().Height() : m_bitmap.GetHeight();
    int align = 0;
    const platform::Rect rect = GetTextRect(position, width, height, align);
    // Font sizes are held in sixths of the size used here; the lower limit keeps small values from
    // dividing down to 0.
    dc.SetFont(fontName.GetString(), std::max(1, fontSize / 6));
    dc.SetTextColor(ToColour(colour));
    dc.SetBackOpaque(false);
    vekString lines(text);
    lines.Replace("\r\n", "\n");
    dc.DrawText(rect, lines.GetString(), align);
}

void vekSplashScreen::OnPaint(platform::DeviceContext& dc)
{
    if (!m_bitmap.IsNull())
        dc.DrawImage(0, 0, m_bitmap, true);
    DrawLine(dc, m_textPosition, m_text, m_fontName, m_fontSize, m_textColour);
    if (vekOemConfigInfo::IsConfigured())
        return;
    // Without an edition configuration the edition row adds its tag line.
    vekOemInfo info;
    int x = 0;
    int y = 0;
    int size = 0;
    int colour = 0;
    vekString font;
    const vekString tagLine = info.GetTagLine(x, y, font, size, colour);
    // The factor 6 cancels the division in DrawLine, so a tag line of size 12 goes in as 72 and is
    // drawn at 12.
    if (!tagLine.IsBlank())
        DrawLine(dc, vekCoordinate(x, y, 0.0), Translate(tagLine.GetString()), font, size * 6, colour);
}

void ShowSplashAtStartup(platform::Window* frame, const vekString& productNumber, int milliseconds)
{
    const vekOemInfo info;
    const vekString firm = vekOemInfo::GetProgramType() == 1 ? vekString() : info.GetCompanyName();
    const vekString notice = FormatCopyright(firm);
    const vekString bitmapName = info.GetSplashBitmapName();
    // Needed first, because ShowSplash does nothing while a splash exists.
    CloseSplash();
    ShowSplash(frame, bitmapName, notice, productNumber, milliseconds);
}

void ShowSplash(platform::Window* frame, const vekString& bitmapName, const vekString& text, const vekString& productNumber,
                int milliseconds)
{
    if (s_splash != nullptr)
        return;
    int x = 0;
    int y = 0;
    int colour = 0;
    vekOemInfo().GetSplashPoint(x, y, colour);
    s_splash = new vekSplashScreen(frame, bitmapName, vekCoordinate(x, y, 0.0), text, productNumber, colour);   // owned by s_splash
    s_splash->Show();
    // Without a window no timer is set, and the object then stays until CloseSplash is called.
    if (s_splash->IsCreated())
        s_splash->SetTimer(vekSplashScreen::TIMER_ID, milliseconds);
}

void CloseSplash()
{
    vekSplashScreen* splash = s_splash;
    if (splash == nullptr)
        return;
    // A splash that is being dragged ends its drag and closes like any other.
    if (splash->IsDragging())
        splash->EndDrag(-1, -1);
    splash->KillTimer(vekSplashScreen::TIMER_ID);
    splash->Hide();
    // Cleared before the window goes, so a call to GetSplash or CloseSplash made during the
    // destruction finds no splash instead of one half removed.
    s_splash = nullptr;
    splash->Destroy();
    delete splash;
}

vekSplashScreen* GetSplash()
{
    return s_splash;
}
