#pragma once
// A pane of the frame turned into named pages with a tab strip along the bottom: one window
// per page, only the current one visible above the strip. A linked page ("Owner:Label")
// shows the window of the page named Owner under a tab of its own. Labels are compared
// without regard to case; the strip shows them translated, look-ups use them as given.
// Selections are offered to the frame that contains the splitter (CanShowTabPage) and
// reported to it (OnTabPageEvent, OnTabPageShown).

#include "vekString.h"
#include "vekWnd.h"

#include "plWindow.h"

#include <memory>
#include <vector>

class vekFrameHooks;
class vekTabWnd;
class vekView;

// Makes the (not yet created) view of a page.
using vekViewFactory = std::unique_ptr<vekView> (*)();

class vekTabbedSplitter : public platform::Window, public vekWnd
{
public:
    static const char* const ClassName;   // "vekTabbedSplitter"

    // Codes of the frame notifications.
    static constexpr int MODE_SELECT = 0;
    static constexpr int MODE_DOUBLE_CLICK = 1;
    static constexpr int CODE_NO_PAGE = 2;
    static constexpr int SHOWN_NO_PAGE = 0;
    static constexpr int SHOWN_RESIZED = 161;
    // Height the tab strip is created with, before it has measured its tabs.
    static constexpr int TAB_STRIP_HEIGHT = 20;

    explicit vekTabbedSplitter(int columnCount = 0, bool largeFont = false);
    ~vekTabbedSplitter() override;

    platform::Window* GetWnd() override { return this; }

    // Appends a page: a view made by the factory, or, for a linked label, none (the owner's
    // window is shown). Answers the number of pages; pages cannot be added once created.
    int AddPage(vekViewFactory factory, const vekString& label);
    // Builds the pages' windows (hidden) and the tab strip inside the parent. False when
    // created already, the parent is not created, a view cannot be made, or a linked page
    // names no page with a window of its own.
    bool Create(platform::Window* parent, int id);

    // Selects a page (mode 0 or another non-1 mode, passed on to the frame) or reports a
    // double-click on it (mode 1). -1 reports that no page was chosen; any other index
    // outside the pages selects nothing.
    void SelectPage(int index, int mode);
    // Modes 0 and 2 only; a label no page has reports as -1.
    void SelectPageByName(const vekString& label, int mode);

    // -1 when no page has the label (its own, or the whole "Owner:Label" entry).
    int FindPage(const vekString& label) const;
    platform::Window* GetPageWindow(const vekString& label) const;
    // The page's label (behind the ":" of a linked page); empty for an index out of range.
    vekString GetPageLabel(int index) const;
    vekString GetTranslatedLabel(int index) const;
    int GetCurrentPage() const { return m_currentPage; }
    vekString GetCurrentLabel() const { return GetPageLabel(m_currentPage); }
    int GetPageCount() const { return static_cast<int>(m_pageEntries.size()); }
    int GetColumnCount() const { return m_columnCount; }
    float GetFontScale() const { return m_fontScale; }
    vekFrameHooks* GetParentFrame() const { return m_parentFrame; }
    vekTabWnd* GetTabWnd() const { return m_tabWnd.get(); }
    platform::Window* GetPreviousPageWindow() const { return m_previousPageWindow; }
    // A linked page keeps its owner part; linked pages owned by this page follow its new
    // label. Ignored for an index out of range.
    void SetPageLabel(int index, const vekString& label);

    // The tab strip at the bottom, the current page's window above it.
    void RecalcLayout();

protected:
    void OnSize(int width, int height) override;
    void OnDestroy() override;

private:
    int m_currentPage = 0;
    std::unique_ptr<vekTabWnd> m_tabWnd;
    std::vector<vekString> m_pageEntries;
    std::vector<platform::Window*> m_pageWindows;
    std::vector<vekViewFactory> m_pageClasses;
    float m_fontScale = 1.0f;
    int m_columnCount = 0;
    platform::Window* m_previousPageWindow = nullptr;
    vekFrameHooks* m_parentFrame = nullptr;
    // The views this splitter made.
    std::vector<std::unique_ptr<vekView>> m_views;

    platform::Window* PageWindowAt(int index) const;
    bool IsLinked(int index) const;
};
