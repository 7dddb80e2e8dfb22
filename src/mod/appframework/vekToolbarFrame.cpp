#include "vekToolbarFrame.h"

#include "vekConfig.h"
#include "vekTabbedSplitter.h"
#include "vekUTestRegister.h"

#include <algorithm>
#include <cmath>
#include <vector>

vekToolbarFrame::vekToolbarFrame(const vekString& title, const vekIntArray& paneIds, const vekIntArray& paneWidths)
    : vekFrame(title, paneIds, paneWidths)
{
}

vekToolbarFrame::~vekToolbarFrame()
{
    m_firstTabbedSplitter.reset();
    m_secondTabbedSplitter.reset();
}

int vekToolbarFrame::InitialiseFrame()
{
    return CreateFrame(GetApplicationTitle()) ? 1 : 0;
}

bool vekToolbarFrame::LoadFrame(int resourceId, uint32_t style, platform::Window* parent)
{
    SetHelpID(resourceId);
    vekConfig config;
    SetMenuResourceId(config.ReadSectionBool("DESKTOP", "MENUBAR", true) ? resourceId : 0);
    return Create(GetApplicationTitle(), style, parent);
}

bool vekToolbarFrame::OnCreateClient()
{
    const bool result = vekFrame::OnCreateClient();
    m_keptLeftPaneWidth = GetLeftPaneWidth();
    m_startLeftPaneWidth = m_keptLeftPaneWidth;
    if (m_subFrame.Create(platform::Rect{0, 0, 0, 0}, this, PANE_FIRST))
        GetSplitter().Create(platform::StyleChild | platform::StyleVisible, platform::Rect{0, 0, 0, 0}, &m_subFrame,
                             PANE_FIRST);
    RecalcLayout();
    return result;
}

void vekToolbarFrame::RecalcLayout()
{
    if (!m_subFrame.IsCreated())
        return;
    // The sub-frame fills the client area between the menu bar and the status bar.
    const platform::Rect client = GetClientRect();
    if (GetStatusBar().IsCreated())
        GetStatusBar().PlaceInParent();
    const int statusHeight = GetStatusBar().IsCreated() ? GetStatusBar().GetRect().Height() : 0;
    const int top = std::min(GetMenuBarHeight(), client.Height());
    m_subFrame.SetRect(platform::Rect{0, top, client.Width(), std::max(top, client.Height() - statusHeight)});
    if (!ArePanesReady() || !GetSplitter().IsCreated())
        return;
    GetSplitter().SetRect(m_subFrame.GetClientRect());
    std::vector<int> sizes = GetSplitter().GetPaneSizes();
    // A collapsed first column stays collapsed; until the window is placed (while it is made)
    // there is no width to keep yet.
    if (IsLeftPanePlaced() || sizes.size() != 2 || !IsLeftPaneCollapsedNext())
        return;
    const int total = sizes[0] + sizes[1];
    sizes[0] = std::max(0, std::min(m_startLeftPaneWidth, total - SMALLEST_SECOND_COLUMN));
    sizes[1] = total - sizes[0];
    GetSplitter().SetPaneSizes(sizes);
}

void vekToolbarFrame::RestorePlacement(platform::Window* view)
{
    vekFrame::RestorePlacement(view);
    // A window fitted narrower than it was kept gives its left column the same share.
    m_startLeftPaneWidth = static_cast<int>(std::lround(m_keptLeftPaneWidth * GetPlacementFit()));
    // A width kept on another screen or at another scale leaves the second column (the log, the
    // Mill panel) the room its pages need; in a window too narrow for that the first column
    // keeps a third of it. A window left unplaced (hidden) has no width to share yet.
    const int width = GetClientRect().Width();
    if (!IsHiddenMode() && !IsUnitTestMode() && width > 0)
        m_startLeftPaneWidth = std::min(m_startLeftPaneWidth, std::max(width - ROOM_OF_SECOND_COLUMN, width / 3));
    if (!IsLeftPanePlaced())
        RememberLeftPane(m_startLeftPaneWidth);
    RecalcLayout();
}

void vekToolbarFrame::OnSize(int width, int height)
{
    vekFrame::OnSize(width, height);
    RecalcLayout();
}

void vekToolbarFrame::OnFocus(bool gained)
{
    if (gained && m_subFrame.IsCreated())
        m_subFrame.SetFocus();
}

void vekToolbarFrame::OnDestroy()
{
    m_firstTabbedSplitter.reset();
    m_secondTabbedSplitter.reset();
    vekFrame::OnDestroy();
}

void vekToolbarFrame::SelectFirstTabPage(vekString& previous, const vekString& page)
{
    SelectTabPage(previous, 1, page);
}

void vekToolbarFrame::SelectSecondTabPage(vekString& previous, const vekString& page)
{
    SelectTabPage(previous, 2, page);
}

void vekToolbarFrame::SelectTabPage(vekString& previous, int which, const vekString& page)
{
    vekTabbedSplitter* splitter = GetTabbedSplitter(which);
    if (splitter == nullptr)
        return;
    previous = splitter->GetCurrentLabel();
    splitter->SelectPageByName(page, 0);
}

void vekToolbarFrame::OnTabSplitterResized(vekTabbedSplitter* splitter)
{
    if (splitter == nullptr || splitter != m_firstTabbedSplitter.get() || !GetSplitter().IsCreated())
        return;
    const std::vector<int> sizes = GetSplitter().GetPaneSizes();
    if (sizes.empty())
        return;
    RememberLeftPane(sizes[0]);
}

vekTabbedSplitter* vekToolbarFrame::GetTabbedSplitter(int which) const
{
    return which == 1 ? m_firstTabbedSplitter.get() : m_secondTabbedSplitter.get();
}

bool vekToolbarFrame::HasTabbedSplitter(int which) const
{
    return which == 1 ? m_firstTabbedSplitter != nullptr : which == 2 && m_secondTabbedSplitter != nullptr;
}

vekString vekToolbarFrame::GetSecondPageName() const
{
    return m_secondTabbedSplitter != nullptr ? m_secondTabbedSplitter->GetCurrentLabel() : vekString();
}

void vekToolbarFrame::SetTabbedSplitter(int which, std::unique_ptr<vekTabbedSplitter> splitter)
{
    if (which == 1)
        m_firstTabbedSplitter = std::move(splitter);
    else
        m_secondTabbedSplitter = std::move(splitter);
}
