/*
 * Runs a set of pages behind a row of tabs, as a modal or a modeless sheet. Pages are added first;
 * Build then sizes and creates the window, a plain row and the pages, and OnInitDialog replaces
 * the row with one that can disable tabs, lays everything out and picks the start page. Later tab
 * changes come back from the row to OnMessage, where the active page may refuse to leave, and end
 * in ActivatePage, which keeps m_active and the row's selection in step. Closing saves the window
 * position and, on OK, the page.
 */
#include "vekTabDlgBase.h"

#include "vekConfig.h"
#include "vekDialogResource.h"
#include "vekDlgBase.h"
#include "vekPageBase.h"
#include "vekUtils.h"
#include "vekWndUtils.h"

#include "plDesktop.h"

#include <algorithm>

namespace {

const char* const SECTION_LASTPAGES = "LASTPAGES";

// Points to the sheet constructed last and does not own it. When that sheet is destroyed it
// becomes null; an earlier sheet does not return to it.
vekTabDlgBase* s_currentSheet = nullptr;

} // namespace

vekTabDlgBase::vekTabDlgBase(platform::Window* parent)
    : m_keyOptions(KEY_ESCAPE_CLOSES), m_parentWindow(parent)
{
    s_currentSheet = this;
}

vekTabDlgBase::~vekTabDlgBase()
{
    // An older sheet may be destroyed while a newer one is current, and must then leave the
    // pointer alone.
    if (s_currentSheet == this)
        s_currentSheet = nullptr;
    Destroy();
}

int vekTabDlgBase::DoModal()
{
    // The -1 for a failed build differs from IDOK and IDCANCEL, so a caller can tell it from a
    // closed sheet.
    if (!Build())
        return -1;
    const int result = RunModal();
    Destroy();
    return result;
}

bool vekTabDlgBase::Create()
{
    if (!Build())
        return false;
    platform::Window::Show(true);
    Activate();
    return true;
}

bool vekTabDlgBase::Build()
{
    // A sheet that already has its window is kept, so a second Create only shows and activates it.
    if (IsCreated())
        return true;
    if (m_pages.empty())
        return false;
    int width = 0;
    int height = 0;
    // Width and height are maximised separately: pages of 300 x 200 and 250 x 240 need 300 x 240.
    // A missing template ends the build before any window exists.
    for (vekPageBase* page : m_pages) {
        const vekDialogResource* resource = vekDialogResource::Find(page->GetTemplateId());
        if (resource == nullptr)
            return false;
        width = std::max(width, resource->GetWidth());
        height = std::max(height, resource->GetHeight());
    }
    m_pageRect = platform::Rect{0, 0, width, height};
    // Where a new sheet goes: centred on its parent, else on the work area.
    const platform::Rect area = m_parentWindow != nullptr && m_parentWindow->IsCreated() ? m_parentWindow->GetScreenRect()
                                                                                        : platform::Desktop::GetWorkArea();
    const int sheetHeight = TAB_ROW_HEIGHT + height;
    // Half the spare room goes on each side: an area 1000 wide and a sheet 400 wide give an offset
    // of 300. A sheet larger than the area starts at its edge, as the offset is never negative.
    const int left = area.left + std::max(0, (area.Width() - width) / 2);
    const int top = area.top + std::max(0, (area.Height() - sheetHeight) / 2);
    if (!platform::Window::Create(platform::DialogClassName, GetText(), platform::StylePopup | platform::StyleCaption,
                                  platform::Rect{left, top, left + width, top + sheetHeight}, m_parentWindow, 0))
        return false;
    // The sheet's own tab row, which OnInitDialog takes over with the tab control of ours.
    platform::TabControl row;
    // This local object has to live until OnInitDialog has run, because Attach reads the tabs from
    // it before destroying its window.
    row.Create(platform::StyleChild | platform::StyleVisible | platform::StyleTabStop,
               platform::Rect{0, 0, width, TAB_ROW_HEIGHT}, this, TAB_CONTROL_ID);
    const platform::Rect pageRect{0, TAB_ROW_HEIGHT, width, TAB_ROW_HEIGHT + height};
    for (size_t i = 0; i < m_pages.size(); ++i) {
        vekPageBase* page = m_pages[i];
        page->SetSheet(this);
        // One failed page takes the whole window down; otherwise IsCreated would make the next
        // Build answer true for a half-made sheet.
        if (!page->CreatePage(pageRect)) {
            Destroy();
            return false;
        }
        // Hidden explicitly, so showing the sheet does not show every page.
        page->platform::Window::Show(false);
        page->Setup();
        page->LayoutHeader();
        page->ApplyFonts();
        // Tab i belongs to m_pages[i]; the rest of the class uses one index for both.
        row.InsertTab(static_cast<int>(i), page->GetText());
    }
    OnInitDialog();
    return true;
}

bool vekTabDlgBase::OnInitDialog()
{
    // Comes first, since the layout and the page choice below work on m_tabs.
    m_tabs.Attach(TAB_CONTROL_ID, this);
    // LayoutPages keeps the window's current left and top, so the position has to be restored
    // before it.
    RestoreWindowPosition(this);
    LayoutPages();
    SetWindowIcon(this);
    // The page the sheet was last closed on, when it may be chosen; else the first page that
    // may be.
    vekConfig config;
    config.SetSection(SECTION_LASTPAGES);
    vekString last;
    config.ReadStringInto(GetRuntimeClassName(this).GetString(), last, "");
    int start = 0;
    for (size_t i = 0; i < m_pages.size(); ++i) {
        // Pages are remembered by class name, not by number, so a changed page order does no harm.
        // Of two pages of the same class the first is taken.
        if (!last.IsEmpty() && GetRuntimeClassName(m_pages[i]) == last) {
            start = static_cast<int>(i);
            break;
        }
    }
    // No page is shown yet, and with -1 a refusal in ActivatePage has no earlier tab to return to.
    m_active = -1;
    if (!ActivatePage(start)) {
        // Starting at -1 tries tab 0 first, and without wrapping the search ends after the last
        // tab. If every page refuses, m_active stays -1 and no page is shown.
        for (int tab = m_tabs.NextEnabledTab(-1, false); tab >= 0; tab = m_tabs.NextEnabledTab(tab, false)) {
            if (ActivatePage(tab))
                break;
        }
    }
    return true;
}

bool vekTabDlgBase::ActivatePage(int index)
{
    vekPageBase* page = GetPage(index);
    // OnSetActive is asked only for a page that exists and whose tab is enabled. The row may
    // already have moved when this runs, so a refusal puts its selection back on the page still
    // shown.
    if (page == nullptr || !m_tabs.IsTabEnabled(index) || !page->OnSetActive()) {
        if (m_active >= 0)
            m_tabs.SetCurSel(m_active);
        return false;
    }
    if (m_tabs.GetCurSel() != index)
        m_tabs.SetCurSel(index);
    for (vekPageBase* other : m_pages) {
        if (other != page)
            other->platform::Window::Show(false);
    }
    page->platform::Window::Show(true);
    m_active = index;
    return true;
}

void vekTabDlgBase::AddKeyOption(const vekMask& bit, bool add)
{
    if (!add)
        return;
    // Bits are numbered from 1 up to and including GetSize(). Options set earlier stay set.
    for (uint32_t n = 1; n <= bit.GetSize(); ++n) {
        if (bit.IsSet(static_cast<int>(n)))
            m_keyOptions.SetBit(static_cast<int>(n));
    }
}

void vekTabDlgBase::AddAndShowPage(vekPageBase* page)
{
    if (page == nullptr || IndexOf(page) >= 0)
        return;
    // Nothing is shown here: the page is only listed and noted as active, and its window is made
    // in Build. The bare pointer is kept, so the page must stay valid while the sheet uses it.
    m_pages.push_back(page);
    page->SetSheet(this);
    m_active = static_cast<int>(m_pages.size()) - 1;
}

vekPageBase* vekTabDlgBase::GetPage(int index) const
{
    return index >= 0 && index < GetPageCount() ? m_pages[static_cast<size_t>(index)] : nullptr;
}

int vekTabDlgBase::IndexOf(const vekPageBase* page) const
{
    const auto found = std::find(m_pages.begin(), m_pages.end(), page);
    return found == m_pages.end() ? -1 : static_cast<int>(found - m_pages.begin());
}

vekPageBase* vekTabDlgBase::FindPage(const platform::Window* window) const
{
    for (vekPageBase* page : m_pages) {
        if (static_cast<const platform::Window*>(page) == window)
            return page;
    }
    return nullptr;
}

bool vekTabDlgBase::SetActivePage(int index)
{
    if (index < 0 || index >= GetPageCount() || !m_tabs.IsTabEnabled(index))
        return false;
    // Without a window there is no tab to select, so only the number is noted.
    if (!IsCreated()) {
        m_active = index;
        return true;
    }
    if (index == m_active)
        return true;
    // SelectTab notifies this sheet, and ActivatePage runs inside that call. The page may still
    // refuse there and the row goes back, although SelectTab answers true; comparing m_active
    // catches that case.
    return m_tabs.SelectTab(index) && m_active == index;
}

void vekTabDlgBase::EnablePage(bool enable, int index)
{
    vekPageBase* page = GetPage(index);
    if (page == nullptr)
        return;
    // The row is changed first, because the test below depends on where its selection stands
    // afterwards.
    m_tabs.EnableTab(enable, index);
    page->AllowActivation(enable);
    // A shown page that is disabled gives way to the tab the row moved on to.
    if (!enable && IsCreated() && index == m_active && m_tabs.GetCurSel() != index)
        ActivatePage(m_tabs.GetCurSel());
}

void vekTabDlgBase::EnablePages(bool all)
{
    // With all false only the active page stays enabled; if m_active is -1, every page is
    // disabled.
    for (size_t i = 0; i < m_pages.size(); ++i)
        m_pages[i]->platform::Window::Enable(all || static_cast<int>(i) == m_active);
}

void vekTabDlgBase::LayoutPages()
{
    if (!IsCreated())
        return;
    m_tabFont.CreateIndirect(GetDialogFont().GetLogFont());
    SetFontOnChildren(&m_tabs, &m_tabFont, true);
    // Room for the pages' title lines: the font's height less twice the measured caption.
    const int h = m_tabFont.GetHeight(nullptr);
    const int m = m_tabFont.GetHeight(this);
    // Each layout starts from the size Build measured, so repeated calls do not make the pages
    // grow.
    platform::Rect pages = m_pageRect;
    // With both heights 13 the pages gain 13 - 26 + 16 = 3; with both 20 the sum is -4, and
    // nothing is added.
    pages.bottom += std::max(0, h - 2 * m + 16);
    const platform::Rect placed{0, TAB_ROW_HEIGHT, pages.Width(), TAB_ROW_HEIGHT + pages.Height()};
    for (vekPageBase* page : m_pages) {
        page->SetRect(placed);
        page->ApplyFonts();
        page->LayoutHeader();
    }
    SetTabTitles();
    m_tabs.SetRect(platform::Rect{0, 0, pages.Width(), TAB_ROW_HEIGHT});
    if (!m_fixedLayout) {
        // The rectangle in placed starts at x 0 and below the tab row, so its right and bottom are
        // the width and height of the whole sheet.
        const platform::Rect window = GetRect();
        SetRect(platform::Rect{window.left, window.top, window.left + placed.right, window.top + placed.bottom});
    }
    Invalidate();
}

void vekTabDlgBase::SetTabTitles()
{
    for (size_t i = 0; i < m_pages.size(); ++i) {
        vekPageBase* page = m_pages[i];
        // The title is made from the page's own caption, not from the tab's present text, so
        // calling this again never translates a translation.
        const std::string caption = page->GetText();
        const std::string title = Translate(caption.c_str()).GetString();
        m_tabs.SetTabText(static_cast<int>(i), title.substr(0, 256));
        page->RefreshTexts();
    }
}

void vekTabDlgBase::SaveLastPage(vekPageBase* page)
{
    if (page == nullptr)
        return;
    vekConfig config;
    config.SetSection(SECTION_LASTPAGES);
    // The sheet's class name is the key and the page's the value, the pair OnInitDialog looks up
    // at the next start.
    config.WriteString(GetRuntimeClassName(this).GetString(), GetRuntimeClassName(page).GetString());
}

void vekTabDlgBase::EndSheet(int result)
{
    // A modeless sheet is only hidden; its window and pages remain, and Create can show them
    // again.
    if (IsModal())
        EndModal(result);
    else
        platform::Window::Show(false);
}

void vekTabDlgBase::CloseWithOK(vekPageBase* page)
{
    m_closingPage = page;
    // Read before EndSheet, so the saved position does not depend on the window's state after
    // closing.
    const platform::Rect rect = GetRect();
    EndSheet(IDOK);
    SaveWindowXY(this, rect.left, rect.top);
    SaveLastPage(page);
}

void vekTabDlgBase::CloseWithCancel()
{
    // Cancelling saves the position but not the page, so the entry from the last OK remains.
    const platform::Rect rect = GetRect();
    EndSheet(IDCANCEL);
    SaveWindowXY(this, rect.left, rect.top);
}

void vekTabDlgBase::CancelAllPages()
{
    // Every page gets this call, including those never shown, before the sheet closes.
    for (vekPageBase* page : m_pages)
        page->Hook3();
    CloseWithCancel();
}

void vekTabDlgBase::NotifyActivePage()
{
    if (vekPageBase* page = GetActivePage())
        page->OnActivated();
}

void vekTabDlgBase::ConfirmActivePage()
{
    vekPageBase* page = GetActivePage();
    if (page == nullptr || !page->IsCreated())
        return;
    platform::Window* ok = page->GetControl(IDOK);
    // Sends the page what a press of its own OK button would send. The check above keeps Enter
    // from confirming while that button is disabled.
    if (ok != nullptr && ok->IsEnabled())
        page->SendMessage(platform::MessageCommand, IDOK, reinterpret_cast<intptr_t>(ok));
}

intptr_t vekTabDlgBase::OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    // The row's id is in the low 16 bits and the code above them, as NotifyParent packs them.
    if (message == platform::MessageCommand && static_cast<int>(wParam & 0xFFFF) == TAB_CONTROL_ID) {
        const int code = static_cast<int>(wParam >> 16);
        if (code == vekTabCtrlWithDisable::NOTIFY_SELECTION_CHANGING) {
            vekPageBase* page = GetActivePage();
            // An answer of 1 keeps the current tab. Without an active page nobody can object, so
            // the change goes ahead.
            return page != nullptr && !page->OnKillActive() ? 1 : 0;
        }
        if (code == vekTabCtrlWithDisable::NOTIFY_SELECTION_CHANGED)
            ActivatePage(m_tabs.GetCurSel());
        return 0;
    }
    return platform::Window::OnMessage(message, wParam, lParam);
}

void vekTabDlgBase::OnClose()
{
    // The close box and the system menu close the sheet only while Close may be pressed.
    if (vekPageBase* page = GetActivePage()) {
        // A page without such a button does not hold the sheet open.
        platform::Window* close = page->GetControl(IDCANCEL);
        if (close != nullptr && !close->IsEnabled())
            return;
    }
    CloseWithCancel();
}

bool vekTabDlgBase::OnKeyDown(int key)
{
    if (key == platform::KeyControl)
        m_controlDown = true;
    else if (key == platform::KeyShift)
        m_shiftDown = true;
    if (m_controlDown && (key == platform::KeyTab || key == platform::KeyPageDown || key == platform::KeyPageUp)) {
        m_tabs.HandleCtrlTab(key, true, m_shiftDown);
        return true;
    }
    // Escape is used up here even when the option is off or no page is active, so the base class
    // does not see it. Closing goes through the page, not straight to CloseWithCancel.
    if (key == platform::KeyEscape) {
        vekPageBase* page = GetActivePage();
        if (m_keyOptions.IsSet(KEY_ESCAPE_CLOSES) && page != nullptr)
            page->PostClose();
        return true;
    }
    // Enter is likewise used up whether or not it may confirm.
    if (key == platform::KeyReturn) {
        if (m_keyOptions.IsSet(KEY_ENTER_CONFIRMS))
            ConfirmActivePage();
        return true;
    }
    return platform::Window::OnKeyDown(key);
}

bool vekTabDlgBase::OnKeyUp(int key)
{
    if (key == platform::KeyControl)
        m_controlDown = false;
    else if (key == platform::KeyShift)
        m_shiftDown = false;
    return platform::Window::OnKeyUp(key);
}

vekTabDlgBase* GetCurrentSheet()
{
    return s_currentSheet;
}

void RefreshCurrentSheetTitles()
{
    vekTabDlgBase* sheet = s_currentSheet;
    // Only a created sheet with a fixed layout is refreshed; its texts change, but no new layout
    // is made.
    if (sheet != nullptr && sheet->IsCreated() && sheet->IsFixedLayout())
        sheet->SetTabTitles();
}
