/*
 * Builds, runs and closes the program's main window and the process-wide state that goes with it.
 * The constructor registers the frame as current and sets the language; Create makes the window
 * hidden, loads the desktop settings, builds the client area and then shows it. CloseFrame saves
 * the placement, writes a test script's verdict and destroys the window. Language requests arrive
 * at a static callback, which reaches the frame through s_currentFrame. Hidden, test-script and
 * unit-test runs share this path with some steps left out.
 */
#include "vekFrame.h"

#include "vekApp.h"
#include "vekCallbackInfo.h"
#include "vekCommandLineInfo.h"
#include "vekConfig.h"
#include "vekDataPath.h"
#include "vekDlgBase.h"
#include "vekDlgLanguage.h"
#include "vekDlgTestComplete.h"
#include "vekFile.h"
#include "vekFileUtils.h"
#include "vekIntArray.h"
#include "vekMask.h"
#include "vekMessageBox.h"
#include "vekNLSDomain.h"
#include "vekNLSNeutralNumbers.h"
#include "vekNLSUtils.h"
#include "vekOemInfo.h"
#include "vekPathUtils.h"
#include "vekPattern.h"
#include "vekProgressBase.h"
#include "vekSplashScreen.h"
#include "vekTree.h"
#include "vekTreeData.h"
#include "vekTreeView.h"
#include "vekUTestRegister.h"
#include "vekUtils.h"
#include "vekWndUtils.h"
#include "vekXMLDataLoader.h"
#include "vekXMLDataSaver.h"

#include "plDesktop.h"
#include "plMessageLoop.h"
#include "plTrayIcon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The frame built last. The destructor clears it only if it still names the frame being destroyed,
// so an older frame going away does not unhook a newer one.
vekFrame* s_currentFrame = nullptr;
bool s_hiddenMode = false;
bool s_testScriptMode = false;

vekString& ScriptName()
{
    static vekString name;
    return name;
}

vekString& TestLogName()
{
    static vekString name;
    return name;
}

// The status bar's text translator is the language callback.
int StatusBarTranslator(vekCallbackInfo* info)
{
    return info == nullptr ? 0 : vekFrame::OnLanguageCallback(*info);
}

platform::Rect Union(const platform::Rect& a, const platform::Rect& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// The rectangle moved into `bounds`, made smaller only where it is larger than they are: a
// window left partly off the screen comes back whole at its size.
platform::Rect MoveInto(const platform::Rect& rect, const platform::Rect& bounds)
{
    // A rectangle whose right edge lies left of its left edge gets width 0 instead of a negative
    // one. For {1800, 100, 2600, 700} in {0, 0, 1920, 1080} the size stays 800 by 600 and the left
    // edge moves to 1120.
    const int width = std::max(0, std::min(rect.Width(), bounds.Width()));
    const int height = std::max(0, std::min(rect.Height(), bounds.Height()));
    const int left = std::max(bounds.left, std::min(rect.left, bounds.right - width));
    const int top = std::max(bounds.top, std::min(rect.top, bounds.bottom - height));
    return {left, top, left + width, top + height};
}

// Reads "Path0", "Path1" ... of the section up to the first missing or empty value, then the
// configuration folder.
void LoadNumberedPaths(const char* section, vekStringArray& paths)
{
    paths.RemoveAll();
    vekConfig config;
    // The numbering must have no gaps: with Path0 and Path2 set, Path2 is not read. The
    // configuration folder follows even when there are no numbered paths.
    for (int n = 0;; ++n) {
        vekString key;
        key.Format("Path%d", n);
        const vekString value = config.ReadSectionString(section, key, "");
        if (value.IsEmpty())
            break;
        paths.Add(value);
    }
    paths.Add(vekConfig::GetConfigDirectory());
}

} // namespace

vekFrame::vekFrame(const vekString& title, const vekIntArray& paneIds, const vekIntArray& paneWidths)
    : m_applicationTitle(title), m_statusBar(paneIds, paneWidths), m_productNumber("UNKNOWN")
{
    if (GetPathType("../install/locale/default/support_html") == vekPATH_FOLDER)
        m_helpPaths.AddPath("../install/locale/default/support_html", 2);
    m_helpPaths.AddPath("locale/default/support_html", 3);
    // Set before the language, whose callback reaches the frame through this pointer. There is no
    // window yet, so the SetLanguage call inside leaves the status bar, tree and menus alone.
    s_currentFrame = this;
    InitialiseLanguage();
}

vekFrame::~vekFrame()
{
    vekApp::ClearMainFrame();
    if (platform::MessageLoop::GetMainWindow() == this)
        platform::MessageLoop::SetMainWindow(nullptr);
    // The view lets go of the tree before the tree is freed, so it is not left holding a dangling
    // root.
    if (m_treeView != nullptr)
        m_treeView->Detach();
    m_treeRoot.reset();
    vekNLSUtils::SetLanguage("");
    m_mainView.reset();
    ReleaseProgressBar();
    // Tested while s_currentFrame still holds its value. A callback installed by other code, such
    // as a unit test, stays in place, and so does one that a newer frame relies on.
    if (GetLanguageCallback() == &vekFrame::OnLanguageCallback && s_currentFrame == this)
        SetLanguageCallback(nullptr);
    if (s_currentFrame == this)
        s_currentFrame = nullptr;
    Destroy();
}

// The command line's language wins over the configured one, but only for this run, as nothing is
// written back here. A name without a matching language falls back to the configured one and tells
// the user.
void vekFrame::InitialiseLanguage()
{
    const vekDataPath root("locale", 1);
    vekNLSUtils::SetRootFolder(root);
    vekConfig config;
    const vekString configured = config.ReadSectionString("DESKTOP", "LANGUAGE", "English-UK");
    // A unit-test run keeps the process's language callback as the tests set it: the tests
    // of number formats and translations install their own.
    if (!IsUnitTestMode())
        SetLanguageCallback(&vekFrame::OnLanguageCallback);
    vekApp* application = vekApp::GetApp();
    vekCommandLineInfo* info = application != nullptr ? application->GetCommandLineInfo() : nullptr;
    if (info != nullptr && info->HasLanguage()) {
        if (vekNLSUtils::LanguageExists(info->GetLanguage()))
            SetLanguage(info->GetLanguage());
        else {
            // Switched first, so that the message below is translated under the configured
            // language.
            SetLanguage(configured);
            vekString text;
            text.Format(Translate("%s is not a supported language, using default").GetString(),
                        info->GetLanguage().GetString());
            vekMessageBox box(text);
            box.ShowOK();
        }
    } else
        SetLanguage(configured);
}

bool vekFrame::Create(const vekString& title, uint32_t style, platform::Window* parent)
{
    if (s_hiddenMode)
        style = platform::StyleDisabled;
    // Also a hidden frame (a unit-test run) has its tray service, so the tests see the
    // program's own; the service writes back only the settings it read.
    m_trayService.Attach(this, style);
    m_trayService.GetParentWindow(parent);
    if (parent != nullptr)
        style |= platform::StylePopup;
    // The window is built hidden: a shown window would paint, and resize its buffer, for every
    // control added and moved while its client area is made.
    const bool visible = (style & platform::StyleVisible) != 0;
    // Cleared before the client area is made: when RestorePlacement runs during that step in a
    // hidden or unit-test run, it sets the flag and the final Show is skipped.
    m_keptHidden = false;
    if (!platform::Window::Create("vekFrame", title.GetString(), style & ~platform::StyleVisible,
                                  platform::Rect{0, 0, 100, 100}, parent, 0))
        return false;
    // Read before the client area is built, so that step finds the path lists and the left
    // column's width ready.
    LoadDesktopSettings();
    if (!OnCreateClient())
        return false;
    if (visible && !m_keptHidden)
        platform::Window::Show(true);
    return true;
}

bool vekFrame::CreateFrame(const vekString& title)
{
    return Create(title, platform::StyleOverlapped | platform::StyleVisible, nullptr);
}

bool vekFrame::OnCreateClient()
{
    GetTempDirectory(true);
    vekString temporary = vekOemInfo::GetProductName() + m_productNumber;
    UseTempSubdirectory(temporary);

    if (IsSplashWanted())
        ShowSplashAtStartup(this, m_productNumber, m_splashTime);

    m_statusBar.Create(this, &StatusBarTranslator);
    m_progressBar.SetOwner(&m_statusBar);
    // Both globals point at a member of this frame, so ReleaseProgressBar has to withdraw them
    // before the frame goes.
    vekStatusBar::SetProgressOwner(&m_progressBar);
    vekProgressBase::SetCurrent(&m_progressBar);

    SetWindowTitle(vekOemInfo::GetProductName());
    return true;
}

bool vekFrame::IsSplashWanted() const
{
    return !s_hiddenMode && !s_testScriptMode && !IsUnitTestMode();
}

// With the application title "Vek", an empty text shows "Vek", "part1" shows "Vek - part1", and
// "Vek - part1" is kept as it is, so a title passed back in does not gain a second prefix.
void vekFrame::SetWindowTitle(const vekString& text)
{
    vekString shown;
    if (text.IsEmpty())
        shown = m_applicationTitle;
    else if (text.Find(m_applicationTitle) == 0 && !m_applicationTitle.IsEmpty())
        shown = text;
    else
        shown = m_applicationTitle + " - " + text;
    SetText(shown.GetString());
    m_trayService.SetToolTip(shown);
}

vekString vekFrame::GetWindowText() const
{
    return vekString(GetText().c_str());
}

// Frees the current tree and, if asked, makes a new one. The view is detached first and stays
// detached; this method does not attach it to the new root.
void vekFrame::ResetTreeRoot(bool create)
{
    if (m_treeView != nullptr)
        m_treeView->Detach();
    m_treeRoot.reset();
    if (!create)
        return;
    m_treeRoot = std::make_unique<vekTree>(m_applicationTitle, vekMask(), 1);
    if (vekTreeData* data = m_treeRoot->GetTreeData())
        data->SetDataMask(36);
}

void vekFrame::RestorePlacement(platform::Window* view)
{
    (void)view;
    if (s_hiddenMode || IsUnitTestMode()) {
        m_keptHidden = true;
        platform::Window::Show(false);
        AddTrayIcon();
        return;
    }
    platform::Rect rect{0, 0, 1024, 768};
    platform::Rect bounds = platform::Desktop::GetWorkArea();
    // Without a usable work area the default rectangle serves as its own bounds, which keeps the
    // fitting below from shrinking the window to nothing.
    if (bounds.Width() <= 0 || bounds.Height() <= 0)
        bounds = rect;
    vekConfig config;
    const vekString size = config.ReadSectionString("DESKTOP", "SIZE", "");
    int left = 0, top = 0, right = 0, bottom = 0;
    if (!size.IsEmpty() && std::sscanf(size.GetString(), "%d %d %d %d", &left, &top, &right, &bottom) == 4) {
        // Stored in screen pixels, so that a size saved at another scale fits this one.
        const double scale = platform::Desktop::GetScaleFactor();
        left = static_cast<int>(std::lround(left / scale));
        top = static_cast<int>(std::lround(top / scale));
        right = static_cast<int>(std::lround(right / scale));
        bottom = static_cast<int>(std::lround(bottom / scale));
        rect = {left, top, right, bottom};
        // One-pixel rectangles at the top left and bottom right corners find the work area each
        // corner belongs to.
        const platform::Rect first = platform::Desktop::GetWorkAreaFor({left, top, left + 1, top + 1});
        const platform::Rect second = platform::Desktop::GetWorkAreaFor({right - 1, bottom - 1, right, bottom});
        const int centreX = (bounds.left + bounds.right) / 2;
        const int centreY = (bounds.top + bounds.bottom) / 2;
        // The default work area is kept only when both corners share one area and that area
        // contains the default's centre. A window wholly on a second screen is then held to that
        // screen, not pulled back to the first, and one across two screens may use both.
        if (first != second || !first.Contains(centreX, centreY))
            bounds = Union(first, second);
    }
    // Taken before the fit, because m_placementFit compares the two: a kept width of 2000 cut to
    // 1600 gives 0.8, and a window that was not narrowed gives 1.
    const int keptWidth = rect.Width();
    rect = MoveInto(rect, bounds);
    // Also catches a stored rectangle with reversed edges, whose size MoveInto has turned to 0.
    if (rect.Width() < 150 || rect.Height() < 150)
        rect = bounds;
    m_placementFit = keptWidth > rect.Width() && keptWidth > 0 ? static_cast<double>(rect.Width()) / keptWidth : 1.0;
    SetRect(rect);
    m_normalRect = rect;
    AddTrayIcon();
}

void vekFrame::AddTrayIcon()
{
    m_trayService.AddIcon();
    // The title the window already has becomes the new icon's tooltip, as every later title does.
    m_trayService.SetToolTip(GetWindowText());
}

bool vekFrame::SaveWindowState()
{
    // Only the lowest bit is looked at and cleared. After a write the next call returns false
    // until the placement is marked again, and SavePlacement goes by that answer to skip its own
    // writing.
    if ((m_placementDirty & 1) == 0 || !IsCreated())
        return false;
    vekConfig config;
    config.WriteSectionInt("DESKTOP", "State", IsVisible() ? 1 : 0);
    m_placementDirty &= ~1;
    return true;
}

void vekFrame::SavePlacement()
{
    if (s_hiddenMode || !SaveWindowState())
        return;
    const platform::Rect rect = GetRect();
    vekConfig config;
    // A window of 200 or less either way leaves the stored size as it was; the column width below
    // is written all the same.
    if (rect.Width() > 200 && rect.Height() > 200) {
        // In screen pixels: the window's coordinates shrink with the scale (960 x 540 for a
        // full-HD screen at 200 %), which another scale would read as a small window.
        const double scale = platform::Desktop::GetScaleFactor();
        vekString text;
        // The reverse of the division in RestorePlacement: {100, 100, 900, 600} at a scale of 2 is
        // stored as "200 200 1800 1200".
        text.Format("%ld %ld %ld %ld", std::lround(rect.left * scale), std::lround(rect.top * scale),
                    std::lround(rect.right * scale), std::lround(rect.bottom * scale));
        config.WriteSectionString("DESKTOP", "SIZE", text);
    }
    config.WriteSectionInt("DESKTOP", "SPLITTERXWIDTH", m_leftPaneWidth);
}

void vekFrame::LoadDesktopSettings()
{
    LoadNumberedPaths("BITMAPPATHS", GetBitmapPaths());
    LoadNumberedPaths("DATAFILEPATHS", GetDataFilePaths());
    vekConfig config;
    m_leftPaneWidth = config.ReadSectionInt("DESKTOP", "SPLITTERXWIDTH", DEFAULT_LEFT_PANE_WIDTH);
    // A collapsed column keeps the width it had, so no kept width is this narrow: 0, a negative
    // number or a word is no width, and the column opens at its default.
    if (m_leftPaneWidth < 26)
        m_leftPaneWidth = DEFAULT_LEFT_PANE_WIDTH;
}

void vekFrame::OnSplitterMoved(vekSplitterWnd* /*splitter*/, vekCallbackInfo& /*info*/)
{
    m_leftPanePlaced = true;
}

// Opens the left column at a given width, or with 0 switches it between open and collapsed.
// m_leftPaneCollapsedNext says what the next switch does. With panes {240, 760} and width 0 the
// 240 is kept, the panes become {0, 1000} and the flag turns false; a second call with 0 finds a
// column of 0, opens it to {240, 760} and sets the flag again.
void vekFrame::ToggleLeftPane(int width)
{
    std::vector<int> sizes = m_splitter.IsCreated() ? m_splitter.GetPaneSizes() : std::vector<int>();
    const int current = sizes.empty() ? 0 : sizes[0];
    if (width != 0) {
        m_leftPaneCollapsedNext = false;
        m_leftPaneWidth = width;
    } else if (current > 25)
        m_leftPaneCollapsedNext = true;
    int total = 0;
    for (int size : sizes)
        total += size;
    if (m_leftPaneCollapsedNext && current > 25) {
        m_leftPaneWidth = current;
        if (sizes.size() >= 2) {
            sizes[1] = total;
            sizes[0] = 0;
        }
    } else if (sizes.size() >= 2) {
        // A kept width larger than the whole splitter is cut to it, so the second pane gets 0 and
        // not a negative size.
        sizes[0] = std::min(m_leftPaneWidth, total);
        sizes[1] = total - sizes[0];
    }
    m_leftPaneCollapsedNext = !m_leftPaneCollapsedNext;
    if (sizes.size() >= 2)
        m_splitter.SetPaneSizes(sizes);
}

void vekFrame::AskLanguage()
{
    vekDlgLanguage dialog(this, vekNLSUtils::GetRootFolder(), vekNLSUtils::GetLanguage());
    if (dialog.DoModal() != vekDlgBase::IDOK)
        return;
    SetLanguage(dialog.GetLanguage());
    vekConfig config;
    config.WriteSectionString("DESKTOP", "LANGUAGE", dialog.GetLanguage());
    vekApp* application = vekApp::GetApp();
    vekCommandLineInfo* info = application != nullptr ? application->GetCommandLineInfo() : nullptr;
    if (info != nullptr && info->HasLanguage()) {
        vekMessageBox box("This instance of the application was started with the -lang command line. If used when you "
                          "next start up it will override this selection.");
        box.ShowOK();
    }
}

// A column narrower than 26 counts as collapsed: the kept width survives for reopening, and the
// next toggle opens it. The limit matches the 25 in ToggleLeftPane and the 26 in
// LoadDesktopSettings, so change them together.
void vekFrame::RememberLeftPane(int width)
{
    m_leftPaneCollapsedNext = width >= 26;
    if (m_leftPaneCollapsedNext)
        m_leftPaneWidth = width;
}

void vekFrame::RestoreFromTray()
{
    m_trayService.RestorePlacement();
    platform::Window::Show(true);
    Activate();
}

void vekFrame::SetLanguage(const vekString& name)
{
    // m_languageFolder still names the previous language here; it is replaced only after the
    // switch, so the old help folder has to go first.
    if (!m_languageFolder.IsBlank())
        m_helpPaths.RemovePath(m_languageFolder);
    {
        // Lives just for this block, so it is gone again before the dialogs, status bar and tree
        // are refreshed.
        vekNLSNeutralNumbers neutral;
        vekNLSUtils::SetLanguage(name);
    }
    RefreshLanguageOfAllDialogs();
    if (IsCreated()) {
        m_statusBar.SetLanguage(name);
        if (m_treeView != nullptr && m_treeView->GetRootNode() != nullptr)
            m_treeView->RebuildRoot();
        CustomiseMenus();
    }
    m_languageFolder = vekNLSUtils::IsActive() ? vekNLSUtils::GetLanguageFolder() : vekString();
    if (!m_languageFolder.IsBlank()) {
        m_helpPaths.RemovePath(m_languageFolder);
        m_helpPaths.AddPath(m_languageFolder, 3);
    }
}

int32_t vekFrame::OnLanguageCallback(vekCallbackInfo& info)
{
    switch (info.GetId()) {
    case vekLANGUAGE_TRANSLATE: {
        // A reference, so the translation is written into the caller's info. An empty text, a lone
        // "..." and a missing domain leave it unchanged.
        vekString& text = info.GetText();
        if (text.IsEmpty() || text.CompareWithCase("..."))
            return 1;
        vekNLSDomain* domain = vekNLSUtils::GetDomain();
        if (domain == nullptr)
            return 1;
        const int dots = text.Find("...");
        // Trailing dots are kept out of the lookup: "Open..." has its dots at 4 and a length of 7,
        // so "Open" is translated and the dots are put back. Find gives the first dots, so a text
        // with others earlier is looked up whole.
        if (dots >= 0 && dots == text.Length() - 3) {
            vekString bare(text);
            bare.Truncate(dots);
            vekString translated(domain->TranslateText(bare));
            text = translated + "...";
        } else {
            vekString translated(domain->TranslateText(text));
            if (!translated.CompareWithCase(text))
                text = translated;
        }
        return 1;
    }
    case vekLANGUAGE_NAME:
        info.SetText(vekNLSUtils::IsActive() ? vekNLSUtils::GetLanguage() : vekString());
        return 1;
    case vekLANGUAGE_LOCALE_CODE: {
        vekString code;
        vekNLSUtils::GetSystemLanguageName(code, vekNLSNAME_CODES);
        info.SetText(code);
        return 1;
    }
    case vekLANGUAGE_NEUTRAL_NUMBERS:
        // The one request whose result is not fixed at 1; the data pointer serves as an on/off
        // switch.
        return vekNLSUtils::UseLanguageNumbers(info.GetData() != nullptr) ? 1 : 0;
    case 15:
        if (s_currentFrame != nullptr)
            s_currentFrame->AskLanguage();
        return 1;
    case 139:
        if (s_currentFrame != nullptr)
            s_currentFrame->OnLanguageCommand(info.GetText());
        return 1;
    default:
        return 1;
    }
}

// Runs the test numbered by the info's text on the frame passed as its object. Another request, a
// text that is no number, a null frame and a failed test all give 0.
int vekFrame::OnHarnessCallback(vekCallbackInfo* info)
{
    if (info == nullptr || info->GetId() != HARNESS_RUN_TEST)
        return 0;
    int number = 0;
    if (!info->GetText().GetAsInteger(number))
        return 0;
    auto* frame = static_cast<vekFrame*>(info->GetObject());
    if (frame == nullptr)
        return 0;
    return frame->RunTest(number) ? 1 : 0;
}

bool vekFrame::WriteTestResult(const vekString& logName, const vekString& testName, const vekString& scriptPath,
                               const vekString& verdict, const vekString& comment)
{
    vekFile file(logName, 'a');
    if (!file.IsWritable()) {
        std::fprintf(stderr, "The test result could not be written: %s cannot be opened for writing\n",
                     logName.GetString());
        return false;
    }
    if (scriptPath.IsBlank())
        return false;
    vekString path(scriptPath);
    // Cuts everything up to and including a folder such as vekcc12: /work/vekcc12/tests/a.txt is
    // logged as tests/a.txt. A path that does not match is logged in full.
    vekPattern pattern("^.*[/\\\\]vekcc[0-9]+[/\\\\]\\(.*\\)$");
    if (pattern.Match(path) && pattern.HasRegister(1))
        path = pattern.GetRegister(1);
    return file.Printf("%s:%s:%s:%s:\r\n", testName.GetString(), path.GetString(), verdict.GetString(),
                       comment.GetString()) > 0 &&
           file.Close();
}

vekDataLoader* vekFrame::CreateDataLoader(const char* fileName)
{
    return CreateXMLDataLoader(fileName);
}

vekDataSaver* vekFrame::CreateDataSaver(const char* fileName, const char* rootName)
{
    return CreateXMLDataSaver(fileName, rootName);
}

void vekFrame::OnTimer(int id)
{
    // Every timer, the SMS poll timer included, is the derived frame's.
    (void)id;
}

void vekFrame::OnClose()
{
    CloseFrame();
}

// The placement is saved while the window still exists, because SaveWindowState refuses without
// one, and the verdict dialog takes this frame as its parent. Both therefore come before Destroy.
// Without a log name the verdict is not asked for.
void vekFrame::CloseFrame()
{
    CloseSplash();
    m_trayService.RemoveIcon();
    SavePlacement();
    ReleaseProgressBar();
    if (m_treeView != nullptr && m_treeView->IsCreated())
        m_treeView->Destroy();
    if (s_testScriptMode && !TestLogName().IsEmpty())
        WriteScriptResult();
    Destroy();
}

// Withdraws the two globals only where they still point at this frame's bar, so another owner's
// bar stays registered. CloseFrame and the destructor both call it.
void vekFrame::ReleaseProgressBar()
{
    if (vekStatusBar::GetProgressOwner() == &m_progressBar)
        vekStatusBar::SetProgressOwner(nullptr);
    if (vekProgressBase::GetCurrent() == &m_progressBar)
        vekProgressBase::SetCurrent(nullptr);
}

void vekFrame::WriteScriptResult()
{
    vekConfig config;
    int answer = vekMessageBox::IDNO;
    // Auto-run still goes through the dialog; otherwise answer keeps its starting IDNO and the
    // verdict is Fail.
    if (platform::MessageLoop::IsOffscreen() && !vekDlgTestComplete::GetAutoRun()) {
        // Nobody can answer a dialog without a display: the run counts as not passed.
        std::fprintf(stderr, "The test-complete dialog could not ask without a display: %s counts as failed\n",
                     vekDlgTestComplete::GetTestName().GetString());
        vekDlgTestComplete::SetFailedWithReason("No display to ask for the verdict");
    } else {
        vekDlgTestComplete dialog(this, &config);
        answer = dialog.DoModal();
    }
    const vekString verdict = answer == vekMessageBox::IDYES ? "Pass" : "Fail";
    // A single space stands in when there is no reason, so the comment field of the log line is
    // not empty.
    vekString comment(" ");
    const vekString reason = vekDlgTestComplete::GetReason();
    if (!reason.IsEmpty())
        comment = reason;
    WriteTestResult(TestLogName(), vekDlgTestComplete::GetTestName(), ScriptName(), verdict, comment);
}

intptr_t vekFrame::OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    // Tray messages end here and do not reach the platform window. A left press is handled by the
    // frame, everything else by the tray service.
    if (message == TRAY_MESSAGE) {
        if (lParam == platform::TrayIcon::MouseLeftDown)
            RestoreFromTray();
        else
            m_trayService.OnTrayMessage(wParam, lParam);
        return 0;
    }
    return platform::Window::OnMessage(message, wParam, lParam);
}

void vekFrame::OnSize(int width, int height)
{
    // SavePlacement writes nothing at closing unless the placement was marked, so a resize has to
    // be noted here.
    MarkPlacementDirty();
    platform::Window::OnSize(width, height);
}

// These settings are process-wide, not per frame. The modes have to be set before Create, which
// reads them while making the window and deciding on the splash.
void vekFrame::SetHiddenMode(bool hidden) { s_hiddenMode = hidden; }
bool vekFrame::IsHiddenMode() { return s_hiddenMode; }
void vekFrame::SetTestScriptMode(bool on) { s_testScriptMode = on; }
bool vekFrame::IsTestScriptMode() { return s_testScriptMode; }
void vekFrame::SetScriptName(const vekString& name) { ScriptName() = name; }
const vekString& vekFrame::GetScriptName() { return ScriptName(); }
void vekFrame::SetTestLogName(const vekString& name) { TestLogName() = name; }
const vekString& vekFrame::GetTestLogName() { return TestLogName(); }
// Null before the first frame is built and after the current one is destroyed, so callers must
// check.
vekFrame* vekFrame::GetCurrentFrame() { return s_currentFrame; }
