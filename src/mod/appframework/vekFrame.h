#pragma once
// The main-window base of every program of the framework. It owns the status bar with its
// progress bar, the two-column splitter and the tray service; it restores and stores the
// window placement (section DESKTOP), loads the bitmap and data-file search paths, chooses
// and switches the user-interface language, shows the splash while the client area is made,
// serves the test harness (harness callback, test-script result line) and runs the close
// sequence. Process-wide modes (hidden, test script) are set by the application before or
// right after the frame is made.

#include "vekFrameHooks.h"
#include "vekPathList.h"
#include "vekProgressBar.h"
#include "vekSplitterWnd.h"
#include "vekStatusBar.h"
#include "vekString.h"
#include "vekSysTrayService.h"
#include "vekWnd.h"

#include "plWindow.h"

#include <memory>

class vekCallbackInfo;
class vekDataLoader;
class vekDataSaver;
class vekIntArray;
class vekTree;
class vekTreeView;

class vekFrame : public platform::Window, public vekWnd, public vekFrameHooks
{
public:
    static constexpr int SMS_TIMER_ID = 8888894;
    static constexpr int HARNESS_RUN_TEST = 56;
    // The tray icon's notifications to the main window.
    static constexpr uint32_t TRAY_MESSAGE = platform::MessageUser + 1;

    vekFrame(const vekString& title, const vekIntArray& paneIds, const vekIntArray& paneWidths);
    ~vekFrame() override;

    platform::Window* GetWnd() override { return this; }
    using platform::Window::Enable;
    using platform::Window::Show;

    // The window text: the application title alone for an empty text, the text itself when
    // it begins with the title, else title + " - " + text. The tray tooltip follows.
    virtual void SetWindowTitle(const vekString& text);
    virtual void OnMenuItemSelected(int /*id*/) {}
    // The derived frame creates its window here; 0 in the base.
    virtual int InitialiseFrame() { return 0; }
    // Deletes the tree root; with create a new root labelled with the application title.
    virtual void ResetTreeRoot(bool create);
    // Receives the "-r" script path after start-up; nothing in the base.
    virtual void RunScript(const vekString& /*path*/) {}
    virtual void OnStartupComplete() {}
    // The harness asks the frame to run test `number`; false in the base.
    virtual bool RunTest(int /*number*/) { return false; }
    // Stores the show state (key State of DESKTOP) when the placement changed and the window
    // is not minimised; true when it did.
    virtual bool SaveWindowState();
    virtual void OnTrayClickWhenOnTop() { SaveWindowState(); }
    virtual void RestoreFromTray();
    virtual void ShowReport(const vekString& /*name*/) {}
    virtual void ShowAbout() {}
    // Switches the message catalogue, the menu, the open dialogs, the status bar and the
    // help paths to the language.
    virtual void SetLanguage(const vekString& name);
    virtual void CustomiseMenus() {}
    // Places the window as section DESKTOP says (hidden: no placement, icon only); a kept size
    // is moved onto the screen, and made smaller only where it is larger than the screen.
    virtual void RestorePlacement(platform::Window* view);
    // The placed window's width over the kept width: below 1 when the kept size was fitted
    // to a smaller screen, else 1.
    double GetPlacementFit() const { return m_placementFit; }
    virtual void OnLanguageCommand(const vekString& /*text*/) {}
    // The bitmap and data-file search paths and the left pane width from the configuration.
    virtual void LoadDesktopSettings();
    // Writes SIZE and SPLITTERXWIDTH of DESKTOP (not in hidden mode, not when nothing moved).
    virtual void SavePlacement();
    // The close sequence: splash, tray icon, placement, progress bar, tree view, the test
    // result of a test-script run, then the window is destroyed.
    virtual void CloseFrame();

    // Makes the window (top-level, hidden in hidden mode) and loads the desktop settings,
    // then the client area. A visible style shows the window once its client area is built
    // (unless the placement kept it hidden). False when the window cannot be made.
    bool Create(const vekString& title, uint32_t style, platform::Window* parent);
    bool CreateFrame(const vekString& title);
    // Collapses the splitter's first column or gives it back its remembered width.
    void ToggleLeftPane(int width);
    // The language dialog: an accepted language is switched to and stored as LANGUAGE of
    // DESKTOP (callback id 15 of the language callback).
    void AskLanguage();
    // The first column's width as the user left it: below 26 pixels it counts as collapsed,
    // otherwise it becomes the remembered width and the next toggle collapses it.
    void RememberLeftPane(int width);
    bool IsLeftPaneCollapsedNext() const { return m_leftPaneCollapsedNext; }
    // Whether the user has dragged the splitter's bar; until then the frame keeps the first
    // column (unless collapsed) at the remembered width as the window is sized.
    bool IsLeftPanePlaced() const { return m_leftPanePlaced; }
    void OnSplitterMoved(vekSplitterWnd* splitter, vekCallbackInfo& info) override;
    // False in hidden mode, in test-script mode and during a unit-test run.
    bool IsSplashWanted() const;

    vekStatusBar& GetStatusBar() { return m_statusBar; }
    vekProgressBar& GetProgressBar() { return m_progressBar; }
    vekSplitterWnd& GetSplitter() { return m_splitter; }
    vekSysTrayService& GetTrayService() { return m_trayService; }
    vekTreeView* GetTreeView() const { return m_treeView; }
    void SetTreeView(vekTreeView* view) { m_treeView = view; }
    vekTree* GetTreeRoot() const { return m_treeRoot.get(); }
    platform::Window* GetMainView() const { return m_mainView.get(); }
    vekPathList& GetHelpPaths() { return m_helpPaths; }
    vekString GetWindowText() const;
    const vekString& GetApplicationTitle() const { return m_applicationTitle; }
    const vekString& GetProductNumber() const { return m_productNumber; }
    void SetProductNumber(const vekString& number) { m_productNumber = number; }
    int GetLeftPaneWidth() const { return m_leftPaneWidth; }
    const platform::Rect& GetNormalRect() const { return m_normalRect; }
    int GetMenuResourceId() const { return m_menuResourceId; }
    // The main view, owned by the frame from here on.
    void SetMainView(std::unique_ptr<platform::Window> view) { m_mainView = std::move(view); }

    static void SetHiddenMode(bool hidden);
    static bool IsHiddenMode();
    static void SetTestScriptMode(bool on);
    static bool IsTestScriptMode();
    static void SetScriptName(const vekString& name);
    static const vekString& GetScriptName();
    static void SetTestLogName(const vekString& name);
    static const vekString& GetTestLogName();
    static vekFrame* GetCurrentFrame();

    // The translation callback of the process (ids vekLANGUAGE_TRANSLATE to
    // vekLANGUAGE_NEUTRAL_NUMBERS, 15, 139).
    static int32_t OnLanguageCallback(vekCallbackInfo& info);
    // The test harness's callback: id 56 with a test number runs that test on the frame that
    // sent it; 1 when RunTest answers true, else 0.
    static int OnHarnessCallback(vekCallbackInfo* info);
    // Appends "test:script:verdict:comment:\r\n" to the log; a script path inside a folder
    // vekcc<digits> is written from the part behind the last such folder. False, reported on
    // standard error, when the log cannot be opened for writing; false for a blank script.
    static bool WriteTestResult(const vekString& logName, const vekString& testName, const vekString& scriptPath,
                                const vekString& verdict, const vekString& comment);
    // XML files get the XML loader and saver; other names null.
    static vekDataLoader* CreateDataLoader(const char* fileName);
    static vekDataSaver* CreateDataSaver(const char* fileName, const char* rootName);

protected:
    // The client area: temporary folder, splash, status bar with progress bar, title.
    virtual bool OnCreateClient();
    void OnTimer(int id) override;
    void OnClose() override;
    intptr_t OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    void OnSize(int width, int height) override;
    void SetMenuResourceId(int id) { m_menuResourceId = id; }
    void MarkPlacementDirty() { m_placementDirty |= 1; }

private:
    int m_menuResourceId = 0;
    static constexpr int DEFAULT_LEFT_PANE_WIDTH = 250;
    int m_leftPaneWidth = DEFAULT_LEFT_PANE_WIDTH;
    vekString m_applicationTitle;
    std::unique_ptr<platform::Window> m_mainView;
    vekStatusBar m_statusBar;
    vekProgressBar m_progressBar;
    vekSplitterWnd m_splitter;
    bool m_leftPaneCollapsedNext = false;
    bool m_leftPanePlaced = false;
    bool m_keptHidden = false;
    vekTreeView* m_treeView = nullptr;
    std::unique_ptr<vekTree> m_treeRoot;
    vekString m_productNumber;
    int m_splashTime = 4000;
    platform::Rect m_normalRect{0, 0, 100, 100};
    double m_placementFit = 1.0;
    int m_placementDirty = 0;
    vekPathList m_helpPaths;
    vekSysTrayService m_trayService;
    vekString m_languageFolder;

    void InitialiseLanguage();
    // Adds the tray icon with the window's title as its tooltip.
    void AddTrayIcon();
    // The progress bar stops being the status bar's and the process's progress display.
    void ReleaseProgressBar();
    // The test-complete dialog's verdict written to the test log (test-script mode).
    void WriteScriptResult();
};
