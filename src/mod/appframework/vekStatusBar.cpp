/*
 * Lays out a row of panes along the bottom of a parent window: text labels, then an optional
 * language button and an optional logo. The constructor only collects ids and widths; Create
 * appends the two image panes, turns the widths into styles and builds the labels, after which
 * every size change lays the panes out again. Ids, widths, styles and labels are parallel lists
 * sharing one index. Texts pass through the formatter and translation before they reach a label.
 * One progress owner, shared by all status bars of the process, holds back ordinary reports while
 * it is set.
 */
#include "vekStatusBar.h"

#include "vekCallbackInfo.h"
#include "vekFont.h"
#include "vekIntArray.h"
#include "vekLabel.h"
#include "vekMessageBox.h"
#include "vekNLSUtils.h"
#include "vekOemConfigInfo.h"
#include "vekOemInfo.h"
#include "vekPathUtils.h"
#include "vekProgressBar.h"
#include "vekUtils.h"
#include "vekWndUtils.h"

#include "plDeviceContext.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Not owned here; whoever sets it must also take it back through SetProgressOwner.
vekProgressBar* s_progressOwner = nullptr;

// Space between panes and the bar's vertical border.
constexpr int PANE_GAP = 2;
constexpr int VERTICAL_BORDER = 2;

bool IsFile(const vekString& path)
{
    return !path.IsEmpty() && GetPathType(path.GetString()) == 0;
}

vekString ToVek(const std::string& text)
{
    return vekString(text.c_str());
}

} // namespace

vekStatusBar::vekStatusBar(const vekIntArray& ids, const vekIntArray& widths)
{
    for (int i = 0; i < ids.GetCount(); ++i) {
        m_ids.push_back(*ids.GetAt(i));
        // An id without a width gets 0, which Create turns into a stretching pane.
        m_widths.push_back(i < widths.GetCount() ? *widths.GetAt(i) : 0);
    }
}

vekStatusBar::~vekStatusBar() = default;

bool vekStatusBar::Create(platform::Window* parent, vekStatusBarCallback callback)
{
    if (parent == nullptr || !parent->IsCreated())
        return false;
    const platform::Rect client = parent->GetClientRect();
    // The height of 20 is provisional; PlaceInParent replaces it once m_minHeight is known.
    if (!platform::Window::Create("vekStatusBar", "", platform::StyleChild | platform::StyleVisible,
                                  platform::Rect{0, client.bottom - 20, client.right, client.bottom}, parent, STATUS_BAR_ID))
        return false;

    // Comes before the pane list is completed, because the logo's pane exists only if a bitmap was
    // loaded and takes its width from it.
    LoadLogo();
    if (callback != nullptr) {
        m_languageButton.Create(LANGUAGE_IMAGE, platform::Rect{0, 0, 16, 16}, this, true, LANGUAGE_PANE_ID);
        const int width = std::max(16, m_languageButton.GetImageSize().width);
        m_ids.push_back(LANGUAGE_PANE_ID);
        // The negative width marks a pane filled by a child window instead of a label; the loop
        // below turns it positive again.
        m_widths.push_back(-width);
        m_callback = callback;
    }
    if (m_logo.IsCreated() && !m_logo.GetBitmap().IsNull()) {
        m_ids.push_back(LOGO_PANE_ID);
        m_widths.push_back(-m_logo.GetBitmapSize().width);
    }

    // The bar is as high as the tallest of text, button and logo, plus a border of 2 above and
    // below: an image 24 high needs 28.
    m_minHeight = GetDialogFont().GetHeight(this) + 2 * VERTICAL_BORDER;
    if (m_languageButton.IsCreated())
        m_minHeight = std::max(m_minHeight, m_languageButton.GetImageSize().height + 2 * VERTICAL_BORDER);
    if (m_logo.IsCreated() && !m_logo.GetBitmap().IsNull())
        m_minHeight = std::max(m_minHeight, m_logo.GetBitmapSize().height + 2 * VERTICAL_BORDER);

    for (size_t i = 0; i < m_ids.size(); ++i) {
        // A copy of the entry before it is rewritten, so the later test still sees the sign. Width
        // 0 becomes a stretching pane of at least 100, -16 an image pane of 16, and 60 stays a
        // fixed label pane.
        const int width = m_widths[i];
        if (width == 0) {
            m_styles.push_back(STYLE_STRETCH);
            m_widths[i] = 100;
        } else if (width < 0) {
            m_styles.push_back(STYLE_NOBORDERS | STYLE_OWNERDRAW);
            m_widths[i] = -width;
        } else {
            m_styles.push_back(STYLE_NONE);
        }
        if (width < 0) {
            // The empty entry keeps m_panes in step with m_ids; LayoutPanes takes it as the sign
            // to place an image window.
            m_panes.push_back(nullptr);
            continue;
        }
        auto pane = std::make_unique<vekLabel>();   // owned by m_panes
        pane->Create(" ", this, platform::Rect{0, 0, 1, 1});
        pane->SetId(m_ids[i]);
        m_panes.push_back(std::move(pane));
    }
    // Has to wait for the loop, as LayoutPanes does nothing until each id has its entry in
    // m_panes.
    PlaceInParent();
    SetLanguage(GetLanguageName());
    return true;
}

void vekStatusBar::LoadLogo()
{
    const vekString& configured = vekOemConfigInfo::GetStatus();
    if (vekOemConfigInfo::IsConfigured() && !configured.IsEmpty()) {
        if (IsFile(configured)) {
            m_logo.Create(vekString(), this, platform::Rect{0, 0, 1, 1});
            m_logo.SetBitmapFromFile(configured);
        } else {
            vekMessageBox box(vekString("OEM status bitmap not found:") + configured);
            box.Show(vekMessageBox::MB_OK, vekString());
        }
    }
    // A configured picture that loaded takes precedence; otherwise the bitmap named after the
    // company tag is tried.
    if (m_logo.IsCreated() && !m_logo.GetBitmap().IsNull())
        return;
    const vekString name = vekOemInfo().GetCompanyTag() + "STATUSLOGO";
    if (FindBitmapResource(name).IsEmpty())
        return;
    // The logo window may already exist from a configured picture that gave no bitmap, and must
    // not be created twice.
    if (!m_logo.IsCreated())
        m_logo.Create(vekString(), this, platform::Rect{0, 0, 1, 1});
    m_logo.SetBitmapFromResourceName(name);
}

void vekStatusBar::PlaceInParent()
{
    platform::Window* parent = GetParent();
    if (parent == nullptr || !IsCreated())
        return;
    const platform::Rect client = parent->GetClientRect();
    const platform::Rect wanted{0, client.bottom - m_minHeight, client.right, client.bottom};
    // An unchanged rectangle is not set again, so the panes are then laid out directly.
    if (GetRect() != wanted)
        SetRect(wanted);   // OnSize lays the panes out
    else
        LayoutPanes();
}

platform::Rect vekStatusBar::GetPaneRect(int index) const
{
    if (index < 0 || index >= GetPaneCount() || !IsCreated())
        return platform::Rect{};
    // Stretching panes share what the fixed widths and one gap per pane leave over. In a client
    // 400 wide, a stretching pane followed by 60 and 16 has 400 - (76 + 6) = 318 to fill, giving 0
    // to 318, 320 to 380 and 382 to 398. In a narrow client the stretching pane keeps its minimum,
    // and later panes run past the right edge.
    const platform::Rect client = GetClientRect();
    int fixed = 0;
    int stretching = 0;
    for (int i = 0; i < GetPaneCount(); ++i) {
        if ((GetPaneStyle(i) & STYLE_STRETCH) != 0)
            ++stretching;
        else
            fixed += m_widths[i];
        fixed += PANE_GAP;
    }
    const int spare = std::max(0, client.Width() - fixed);
    int left = 0;
    for (int i = 0; i < GetPaneCount(); ++i) {
        // The division happens only for a stretching pane, so the count is at least 1 here.
        const int width = (GetPaneStyle(i) & STYLE_STRETCH) != 0 ? std::max(m_widths[i], spare / stretching) : m_widths[i];
        if (i == index)
            return platform::Rect{left, client.top + VERTICAL_BORDER / 2, left + width, client.bottom - VERTICAL_BORDER / 2};
        left += width + PANE_GAP;
    }
    return platform::Rect{};
}

void vekStatusBar::LayoutPanes()
{
    if (m_panes.size() != m_ids.size())
        return;   // still being made
    for (int i = 0; i < GetPaneCount(); ++i) {
        const platform::Rect rect = GetPaneRect(i);
        if (m_panes[i])
            m_panes[i]->SetRect(rect);
        else
            DrawItem(i, rect);
    }
}

void vekStatusBar::DrawItem(int index, const platform::Rect& rect)
{
    platform::Window* window = nullptr;
    platform::Size size;
    if (m_ids[index] == LOGO_PANE_ID && m_logo.IsCreated()) {
        window = &m_logo;
        size = m_logo.GetBitmapSize();
    } else if (m_ids[index] == LANGUAGE_PANE_ID && m_languageButton.IsCreated()) {
        window = &m_languageButton;
        size = m_languageButton.GetImageSize();
    }
    if (window == nullptr)
        return;
    // The image window is cut to the pane if larger and centred if smaller: 16 high in a pane of
    // 22 starts 3 below its top.
    const int width = std::min(size.width, rect.Width());
    const int height = std::min(size.height, rect.Height());
    const int left = rect.left + (rect.Width() - width) / 2;
    const int top = rect.top + (rect.Height() - height) / 2;
    window->SetRect(platform::Rect{left, top, left + width, top + height});
    window->Invalidate();
}

void vekStatusBar::OnSize(int width, int height)
{
    platform::Window::OnSize(width, height);
    LayoutPanes();
    RepositionProgress();
}

int vekStatusBar::GetPaneId(int index) const
{
    return index >= 0 && index < GetPaneCount() ? m_ids[index] : 0;
}

int vekStatusBar::GetPaneStyle(int index) const
{
    return index >= 0 && index < static_cast<int>(m_styles.size()) ? m_styles[index] : 0;
}

int vekStatusBar::GetPaneWidth(int index) const
{
    return index >= 0 && index < GetPaneCount() ? m_widths[index] : 0;
}

vekString vekStatusBar::GetPaneText(int index) const
{
    // Checked against m_panes, which stays empty until Create; image panes have no label and
    // answer an empty text.
    if (index < 0 || index >= static_cast<int>(m_panes.size()) || !m_panes[index])
        return vekString();
    // The qualified name calls the window's own GetText directly, passing over any override in the
    // label.
    return ToVek(m_panes[index]->platform::Window::GetText());
}

// A formatter that accepts the pane replaces the text, and may blank it with an empty result; if
// it declines, the text given is used. Either way a text that is not empty is translated.
vekString vekStatusBar::FormatText(int pane, const vekString& text)
{
    vekString out;
    if (m_formatter != nullptr && m_formatter->Format(pane, text, out))
        return out.IsEmpty() ? out : Translate(out.GetString());
    return Translate(text.GetString());
}

void vekStatusBar::WritePane(int index, const vekString& text)
{
    if (index < 0 || index >= static_cast<int>(m_panes.size()) || !m_panes[index])
        return;
    m_panes[index]->SetText(text);
    m_panes[index]->Update();
}

void vekStatusBar::Report(int pane, const vekString& text)
{
    // Even a blank text is dropped while a progress owner is set; ReportStatus differs there, as
    // it still clears pane 0 and lets a forced text through.
    if (s_progressOwner != nullptr)
        return;
    if (text.IsBlank())
        WritePane(pane, vekString(" "));
    else
        WritePane(pane, FormatText(pane, text));
}

void vekStatusBar::ReportStatus(const vekString& text, bool force)
{
    if (text.IsBlank())
        WritePane(0, vekString(" "));
    else if (s_progressOwner == nullptr || force)
        WritePane(0, FormatText(0, text));
}

void vekStatusBar::GetText(vekString& text)
{
    text = GetPaneText(0);
}

vekString vekStatusBar::GetStatusText()
{
    return GetPaneText(0);
}

intptr_t vekStatusBar::OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    if (message == platform::MessageCommand) {
        // The command id is in the low 16 bits. Ids from CANCEL_COMMAND to LANGUAGE_PANE_ID are
        // handled here and do not reach the base class.
        const int id = static_cast<int>(wParam & 0xFFFF);
        if (id >= CANCEL_COMMAND && id <= LANGUAGE_PANE_ID) {
            OnButtonCommand(id);
            return 0;
        }
    }
    return platform::Window::OnMessage(message, wParam, lParam);
}

void vekStatusBar::OnButtonCommand(int id)
{
    // The record lives on the stack, so the callback must not keep its address.
    vekCallbackInfo info(this, id == LANGUAGE_PANE_ID ? CALLBACK_LANGUAGE : CALLBACK_COMMAND,
                         reinterpret_cast<void*>(static_cast<intptr_t>(id)));
    // The progress owner is asked to cancel first; the callback then hears of the same command.
    if (id == CANCEL_COMMAND && s_progressOwner != nullptr)
        s_progressOwner->RequestCancel();
    if (m_callback != nullptr)
        m_callback(&info);
}

void vekStatusBar::RepositionProgress()
{
    // The progress owner may belong to another status bar, whose size has not changed.
    if (s_progressOwner != nullptr && s_progressOwner->GetOwner() == this)
        s_progressOwner->Reposition();
}

void vekStatusBar::SetLanguage(const vekString& language)
{
    m_flagFile = vekString();
    // The name becomes both folder and file, so root /nls and German give /nls/German/German.bmp.
    // A name with a separator or two dots is passed over, which keeps the path one folder below
    // the root; the standard image is then shown.
    if (!language.IsBlank() && language.Find("/") < 0 && language.Find("\\") < 0 && language.Find("..") < 0) {
        vekString path = vekNLSUtils::GetRootFolder();
        if (!path.IsEmpty() && path.GetAt(path.Length() - 1) != '/')
            path += "/";
        path += language;
        path += "/";
        path += language;
        path += ".bmp";
        if (IsFile(path))
            m_flagFile = path;
    }
    if (m_languageButton.IsCreated()) {
        // A picture that does not load also clears m_flagFile, so the member does not name a file
        // the button is not showing.
        if (m_flagFile.IsEmpty() || !m_languageButton.LoadImageFile(m_flagFile)) {
            m_flagFile = vekString();
            m_languageButton.SetImageId(LANGUAGE_IMAGE);
        }
    }
    UpdateToolTip();
}

void vekStatusBar::UpdateToolTip()
{
    // Setting the language therefore also clears the status text, with or without a language
    // button.
    WritePane(0, vekString(" "));
    if (m_languageButton.IsCreated())
        m_languageButton.SetToolTipText(Translate(GetLanguageName().GetString()).GetString());
}

// Hands back the previous owner so that a caller can restore it afterwards.
vekProgressBar* vekStatusBar::SetProgressOwner(vekProgressBar* owner)
{
    vekProgressBar* previous = s_progressOwner;
    s_progressOwner = owner;
    return previous;
}

vekProgressBar* vekStatusBar::GetProgressOwner()
{
    return s_progressOwner;
}

void vekStatusBar::GetPaneRects(platform::Rect& pane1, platform::Rect& pane0) const
{
    pane0 = GetPaneRect(0);
    // With a single pane both results describe it, but pane1 is copied before the inset below: 0,
    // 1, 318, 21 stays so for pane1 and becomes 1, 2, 317, 20 for pane0.
    pane1 = GetPaneCount() > 1 ? GetPaneRect(1) : pane0;
    pane0 = platform::Rect{pane0.left + 1, pane0.top + 1, pane0.right - 1, pane0.bottom - 1};
}
