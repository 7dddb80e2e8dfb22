/*
 * Shows one of several pages above a tab strip and reports page changes to the parent frame. Pages
 * are entered with AddPage before Create, which makes the views first, then lets linked pages
 * ("Owner:Label") share their owner's window, and finally makes the strip. Entries, factories and
 * page windows are parallel lists under one index, and the views are owned separately. Clicks in
 * the strip come back through SelectPage, which asks the frame, swaps the windows, lays out and
 * repaints the tabs.
 */
#include "vekTabbedSplitter.h"

#include "vekFrameHooks.h"
#include "vekTabWnd.h"
#include "vekUtils.h"
#include "vekView.h"

#include <algorithm>

namespace {

// Ids of the panes: row 0 holds one column per page, row 1 the tab strip.
constexpr int PANE_FIRST = 0xE900;
// The strip's id is 0xE910 and page i gets 0xE900 + i, so the ids are distinct for page indexes 0
// to 15.
constexpr int PANE_ROW = 16;

// The owner part of an "Owner:Label" entry, empty for a page of its own.
vekString OwnerPart(const vekString& entry)
{
    const int colon = entry.FindChar(':');
    // Splits at the first colon: "Main:Detail" gives "Main".
    return colon < 0 ? vekString() : vekString(entry.GetString(), colon);
}

bool StartsWith(const vekString& text, const vekString& prefix)
{
    // The length test comes first because the comparison reads prefix.Length() characters from the
    // text.
    return text.Length() >= prefix.Length() && vekString(text.GetString(), prefix.Length()) == prefix;
}

} // namespace

const char* const vekTabbedSplitter::ClassName = "vekTabbedSplitter";

vekTabbedSplitter::vekTabbedSplitter(int columnCount, bool largeFont)
    : m_fontScale(largeFont ? 2.0f : 1.0f), m_columnCount(columnCount)
{
}

vekTabbedSplitter::~vekTabbedSplitter()
{
    Destroy();
}

int vekTabbedSplitter::AddPage(vekViewFactory factory, const vekString& label)
{
    // A page added afterwards would have no window to show.
    if (!IsCreated()) {
        m_pageEntries.push_back(label);
        m_pageClasses.push_back(factory);
    }
    // The count comes back whether or not the page was taken; a refused page shows as an unchanged
    // number.
    return GetPageCount();
}

bool vekTabbedSplitter::IsLinked(int index) const
{
    return m_pageEntries[static_cast<size_t>(index)].FindChar(':') >= 0;
}

bool vekTabbedSplitter::Create(platform::Window* parent, int id)
{
    if (IsCreated() || parent == nullptr || !parent->IsCreated())
        return false;
    m_parentFrame = vekFrameHooks::FindFor(parent);
    m_columnCount = std::max(m_columnCount, GetPageCount());
    if (!platform::Window::Create(ClassName, "", platform::StyleChild | platform::StyleVisible | platform::StyleBorder,
                                  parent->GetClientRect(), parent, id))
        return false;

    // Pages with a view of their own first, so that a linked page may name a page after it.
    const int count = GetPageCount();
    // Starts with null for every page; the first loop fills the pages with their own view, the
    // second the linked ones.
    m_pageWindows.assign(static_cast<size_t>(count), nullptr);
    for (int i = 0; i < count; ++i) {
        if (IsLinked(i))
            continue;
        vekViewFactory factory = m_pageClasses[static_cast<size_t>(i)];
        std::unique_ptr<vekView> view = factory ? factory() : nullptr;
        if (!view || !view->Create("vekView", "", platform::StyleChild, platform::Rect{}, this, PANE_FIRST + i)) {
            Destroy();
            return false;
        }
        platform::Window* window = view.get();
        // Views start hidden; RecalcLayout or SelectPage shows the one that is current.
        window->Show(false);
        m_pageWindows[static_cast<size_t>(i)] = window;
        // Moving the pointer leaves the view where it is, so the raw pointer stored above stays
        // valid for as long as m_views holds the view.
        m_views.push_back(std::move(view));
    }
    for (int i = 0; i < count; ++i) {
        if (!IsLinked(i))
            continue;
        const int owner = FindPage(OwnerPart(m_pageEntries[static_cast<size_t>(i)]));
        // An owner must have a view of its own; links to links are refused. With "A", "A:B" and
        // "B:C", the last page names B, which is itself linked, and Create fails.
        if (owner < 0 || IsLinked(owner)) {
            Destroy();
            return false;
        }
        m_pageWindows[static_cast<size_t>(i)] = m_pageWindows[static_cast<size_t>(owner)];
    }

    m_tabWnd = std::make_unique<vekTabWnd>();
    const platform::Rect client = parent->GetClientRect();
    if (!m_tabWnd->Create(vekTabWnd::ClassName, "", platform::StyleChild | platform::StyleVisible,
                          platform::Rect{0, 0, client.Width(), TAB_STRIP_HEIGHT}, this, PANE_FIRST + PANE_ROW)) {
        Destroy();
        return false;
    }
    // Must precede SetOwner, which measures the labels at once and calls back into RecalcLayout;
    // with the fonts set later, the tabs would be sized for the old scale.
    vekTabWnd::SetFonts(m_fontScale);
    m_tabWnd->AddTabStates(count);
    m_tabWnd->SetOwner(this);
    return true;
}

platform::Window* vekTabbedSplitter::PageWindowAt(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_pageWindows.size()))
        return nullptr;
    return m_pageWindows[static_cast<size_t>(index)];
}

void vekTabbedSplitter::RecalcLayout()
{
    if (!IsCreated() || !m_tabWnd || !m_tabWnd->IsCreated())
        return;
    platform::Rect area = GetClientRect();
    area.left += 2;
    area.top += 2;
    area.right -= 2;
    area.bottom -= 2;
    // A client area of 400 by 300 with tabs 26 high gives an area from 2 to 298 and a strip top of
    // 298 - 31 = 267. In a very low window the strip top stops at the area's top and the page gets
    // no height.
    const int stripTop = std::max(area.top, area.bottom - (m_tabWnd->GetTabHeight() + 5));
    m_tabWnd->SetRect(platform::Rect{area.left, stripTop, area.right, area.bottom});
    if (platform::Window* page = PageWindowAt(m_currentPage)) {
        page->SetRect(platform::Rect{area.left, area.top, area.right, stripTop});
        page->Show(true);
    }
}

void vekTabbedSplitter::SelectPage(int index, int mode)
{
    // A click beside the tabs: the frame is told, and the current page stays as it is.
    if (index == -1) {
        if (m_parentFrame != nullptr) {
            m_parentFrame->OnTabPageEvent(this, vekString(), CODE_NO_PAGE);
            m_parentFrame->OnTabPageShown(this, SHOWN_NO_PAGE);
        }
        return;
    }
    if (index < 0 || index >= GetPageCount())
        return;
    const vekString label = GetPageLabel(index);
    // A double-click is only reported; neither the frame's consent nor a page switch is involved.
    if (mode == MODE_DOUBLE_CLICK) {
        if (m_parentFrame != nullptr)
            m_parentFrame->OnTabPageEvent(this, label, MODE_DOUBLE_CLICK);
        return;
    }
    // The frame can refuse here, before anything has changed.
    if (m_parentFrame != nullptr && !m_parentFrame->CanShowTabPage(this, label))
        return;
    // Hiding has to come before showing: linked pages share one window, and in the reverse order a
    // switch between them would leave that window hidden.
    if (platform::Window* current = PageWindowAt(m_currentPage)) {
        current->Show(false);
        m_previousPageWindow = current;
    }
    platform::Window* page = PageWindowAt(index);
    if (page != nullptr)
        page->Show(true);
    // Set before RecalcLayout, which places and shows the window of the current page.
    m_currentPage = index;
    RecalcLayout();
    if (page != nullptr)
        page->Invalidate();
    if (m_parentFrame != nullptr)
        m_parentFrame->OnTabPageEvent(this, label, mode);
    if (m_tabWnd)
        m_tabWnd->Invalidate();
}

void vekTabbedSplitter::SelectPageByName(const vekString& label, int mode)
{
    // Other modes are dropped. A label that is not found becomes -1, which SelectPage reports to
    // the frame as no page.
    if (mode == 0 || mode == 2)
        SelectPage(FindPage(label), mode);
}

int vekTabbedSplitter::FindPage(const vekString& label) const
{
    for (int i = 0; i < GetPageCount(); ++i) {
        // A linked page answers to its short label and to its full entry, "Detail" or
        // "Main:Detail"; with equal labels the lowest index wins.
        if (GetPageLabel(i) == label || m_pageEntries[static_cast<size_t>(i)] == label)
            return i;
    }
    return -1;
}

platform::Window* vekTabbedSplitter::GetPageWindow(const vekString& label) const
{
    return PageWindowAt(FindPage(label));
}

vekString vekTabbedSplitter::GetPageLabel(int index) const
{
    if (index < 0 || index >= GetPageCount())
        return vekString();
    const vekString& entry = m_pageEntries[static_cast<size_t>(index)];
    const int colon = entry.FindChar(':');
    return colon < 0 ? entry : vekString(entry.GetString() + colon + 1);
}

vekString vekTabbedSplitter::GetTranslatedLabel(int index) const
{
    return Translate(GetPageLabel(index).GetString());
}

void vekTabbedSplitter::SetPageLabel(int index, const vekString& label)
{
    if (index < 0 || index >= GetPageCount())
        return;
    vekString& entry = m_pageEntries[static_cast<size_t>(index)];
    // A copy is needed, because entry is a reference into the list and is overwritten below while
    // the old text still serves to find the linked pages.
    const vekString previous = entry;
    const vekString owner = OwnerPart(entry);
    entry = owner.IsEmpty() ? label : owner + ":" + label;
    const vekString prefix = previous + ":";
    for (int i = 0; i < GetPageCount(); ++i) {
        vekString& other = m_pageEntries[static_cast<size_t>(i)];
        // Keeps links intact: renaming "Main" to "Home" turns "Main:Detail" into "Home:Detail".
        // Without this FindPage would no longer find the owner.
        if (i != index && StartsWith(other, prefix))
            other = label + ":" + vekString(other.GetString() + prefix.Length());
    }
    if (m_tabWnd)
        m_tabWnd->Relayout();
}

void vekTabbedSplitter::OnSize(int, int)
{
    // Does nothing until the strip exists, so an early resize is harmless; the frame is notified
    // regardless.
    RecalcLayout();
    if (m_parentFrame != nullptr)
        m_parentFrame->OnTabPageShown(this, SHOWN_RESIZED);
}

void vekTabbedSplitter::OnDestroy()
{
    m_pageEntries.clear();
    m_pageClasses.clear();
    // These pointers own nothing; once they are gone, PageWindowAt returns null for every index.
    // Pages have to be added again before another Create.
    m_pageWindows.clear();
    m_previousPageWindow = nullptr;
}
