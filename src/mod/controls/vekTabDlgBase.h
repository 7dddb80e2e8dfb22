#pragma once
// Base of the program's tabbed dialogs: a property sheet whose pages are vekPageBase pages,
// one tab each, in a top-level dialog window. Tabs carry the dialog font and the pages'
// translated captions, and can be disabled: a disabled page cannot be chosen by a click, by
// the keys (arrows, Ctrl+Tab, Ctrl+Page Down, Ctrl+Page Up skip it) or by the program. The
// sheet remembers its position in section DIALOGS and the page it was closed on with OK in
// section LASTPAGES, and opens on that page again. Escape closes the active page (key option
// 1, set at construction), Enter confirms it (key option 2). While the active page's Close
// button is disabled, neither the close box nor the system menu closes the sheet.
// The sheet does not own its pages: the derived sheet keeps them for the sheet's life.

#include "vekFont.h"
#include "vekMask.h"
#include "vekTabCtrlWithDisable.h"
#include "vekWnd.h"

#include "plWindow.h"

#include <vector>

class vekPageBase;

class vekTabDlgBase : public platform::Window, public vekWnd
{
public:
    static constexpr int IDOK = 1;
    static constexpr int IDCANCEL = 2;
    // Control id of the sheet's tab control.
    static constexpr int TAB_CONTROL_ID = 0x3020;
    // Height of the tab row above the pages.
    static constexpr int TAB_ROW_HEIGHT = 28;
    // Key options (bit numbers of AddKeyOption).
    static constexpr int KEY_ESCAPE_CLOSES = 1;
    static constexpr int KEY_ENTER_CONFIRMS = 2;

    explicit vekTabDlgBase(platform::Window* parent);
    ~vekTabDlgBase() override;

    platform::Window* GetWnd() override { return this; }
    using vekWnd::Enable;
    using vekWnd::Show;

    // Builds the sheet with its pages, runs it modally and destroys its window: IDOK or
    // IDCANCEL; -1 when there are no pages or a page's template is missing.
    int DoModal();
    // Builds the sheet modeless and shows it; false as DoModal's -1.
    bool Create();

    // ORs the option bit into the key options when add is true.
    void AddKeyOption(const vekMask& bit, bool add);
    const vekMask& GetKeyOptions() const { return m_keyOptions; }
    // Adds the page (not owned), makes it the active page and tells it its sheet.
    void AddAndShowPage(vekPageBase* page);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    // The page of the index; null for an index out of range.
    vekPageBase* GetPage(int index) const;
    // The page shown now (before the sheet is built: the one that will be shown first).
    vekPageBase* GetActivePage() const { return GetPage(m_active); }
    int GetActiveIndex() const { return m_active; }
    // The page whose window this is, else null.
    vekPageBase* FindPage(const platform::Window* window) const;
    // Chooses the page as the user does, through the tab control: false for an index out of
    // range, a disabled page, or a change the pages refuse.
    bool SetActivePage(int index);
    // The page that closed the sheet with OK, or null.
    vekPageBase* GetClosingPage() const { return m_closingPage; }

    // Enables or disables the page's tab and tells the page whether it may become active.
    void EnablePage(bool enable, int index);
    void EnablePage(int index) { EnablePage(true, index); }
    void DisablePage(int index) { EnablePage(false, index); }
    bool IsPageEnabled(int index) const { return m_tabs.IsTabEnabled(index); }
    // Enables every page window, or only the active one (the others disabled).
    void EnablePages(bool all);

    // With the fixed layout the window height is kept and the tab titles follow language
    // changes (RefreshCurrentSheetTitles).
    void SetFixedLayout(bool fixed) { m_fixedLayout = fixed; }
    bool IsFixedLayout() const { return m_fixedLayout; }
    // Tab font, page rectangle with room for the pages' title lines, page fonts and headers,
    // tab titles, and the window sized to hold the tab row and the pages.
    void LayoutPages();
    // Each tab shows its page's translated caption; each page refreshes its own texts.
    void SetTabTitles();
    // Writes key = this sheet's class name, value = the page's class name to LASTPAGES.
    void SaveLastPage(vekPageBase* page);
    vekTabCtrlWithDisable& GetTabControl() { return m_tabs; }
    const vekFont& GetTabFont() const { return m_tabFont; }
    const platform::Rect& GetPageRect() const { return m_pageRect; }

    // Operations a sheet may change, in this order.
    // Remembers the page, ends the sheet with IDOK, stores the position and the page.
    virtual void CloseWithOK(vekPageBase* page);
    // Ends the sheet with IDCANCEL and stores the position.
    virtual void CloseWithCancel();
    // Every page's third hook, then CloseWithCancel.
    virtual void CancelAllPages();
    // The active page's first hook (OnActivated).
    virtual void NotifyActivePage();
    // The active page's OK handling, when its OK control is enabled.
    virtual void ConfirmActivePage();

protected:
    // After the pages exist: position, layout, icon, and the page the sheet was last closed
    // on with OK (page 0, or the first enabled page, when none matches). True.
    virtual bool OnInitDialog();

    intptr_t OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    void OnClose() override;
    bool OnKeyDown(int key) override;
    bool OnKeyUp(int key) override;

private:
    platform::Rect m_pageRect;
    int m_active = -1;
    vekPageBase* m_closingPage = nullptr;
    vekFont m_tabFont;
    bool m_fixedLayout = false;
    vekTabCtrlWithDisable m_tabs;
    vekMask m_keyOptions;
    platform::Window* m_parentWindow;
    std::vector<vekPageBase*> m_pages;
    bool m_controlDown = false;
    bool m_shiftDown = false;

    bool Build();
    // Shows the page when it accepts activation; otherwise the tab row goes back to the page
    // shown. True when the page is shown.
    bool ActivatePage(int index);
    // The page's index among the pages, -1 when it is none of them.
    int IndexOf(const vekPageBase* page) const;
    void EndSheet(int result);
};

// The most recently constructed sheet still alive, or null.
vekTabDlgBase* GetCurrentSheet();
// The current sheet's tab titles after a language change, when it exists, has a window and
// has the fixed layout.
void RefreshCurrentSheetTitles();
