// The property sheet and its pages: a sheet closed with OK on a page opens on that page the
// next time (section LASTPAGES, page names matched ignoring case; a name no page has, or a
// page that is disabled, opens an enabled page instead); a disabled page is never chosen by
// Ctrl+Tab, Ctrl+Page Down from inside a page, a click or the program, and disabling the shown
// page moves on; a page that refuses activation stays hidden; Escape closes, Enter confirms
// only with its option and an enabled OK; the close box does nothing while Close is disabled.

#include "vekCallbackInfo.h"
#include "vekConfig.h"
#include "vekDialogResource.h"
#include "vekDlgBase.h"
#include "vekIntArray.h"
#include "vekMask.h"
#include "vekPageBase.h"
#include "vekTabDlgBase.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"
#include "vekUtils.h"

#include "plDesktop.h"
#include "plInput.h"
#include "plMessageLoop.h"
#include "plWindow.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

using platform::Rect;

namespace {

// Builds a property sheet of four pages from templates registered in memory and checks which page
// is active, which is visible and what is stored when it closes. Run points the default
// configuration at a scratch file and registers the templates before the first sheet is made,
// since sheets read both. Most checks create the sheet without a modal loop and pump messages
// themselves; TestLastPage uses DoModal, with a timer window acting from inside the loop. The
// methods share the LASTPAGES entry, so each sets it before making its sheets or checks what an
// earlier sheet left there.
enum
{
    // The first of four template ids in a row: page i uses IDD_PAGE_FIRST + i, so 9201 to 9204
    // must stay free.
    IDD_PAGE_FIRST = 9201,
    IDC_PAGE_NAME = 1101,
    IDC_PAGE_LABEL = 1102,
    IDC_PAGE_TITLE = 1103,
    IDC_EXTRA = 1104,
    IDC_LOAD = 1105,
};

// The control id must be in the page's template, where the button takes that control's place. The
// text becomes its tooltip.
const vekPageButtonDescription EXTRA_BUTTONS[] = {{IDC_EXTRA, 9003, "Measure the probe"}};

// The four templates have the same controls and differ in caption and id. Pages name their
// template by id alone, so this must run before a sheet is created.
void RegisterPageTemplates()
{
    // The order must match the page classes, as a caption becomes the text of its page's tab:
    // "Report" is expected on tab 3.
    const char* captions[] = {"General", "Axes", "Probe", "Report"};
    for (int i = 0; i < 4; ++i) {
        vekDialogResource page(vekString(captions[i]), 300, 180);
        page.AddControl("STATIC", vekString("Name"), IDC_PAGE_LABEL, Rect{10, 60, 100, 80})
            .AddControl("EDIT", vekString(), IDC_PAGE_NAME, Rect{110, 60, 250, 80})
            .AddControl("BUTTON", vekString("OK"), vekPageBase::IDOK, Rect{180, 150, 230, 175})
            .AddControl("BUTTON", vekString("Close"), vekPageBase::IDCANCEL, Rect{240, 150, 290, 175})
            .AddControl("STATIC", vekString(), IDC_PAGE_TITLE, Rect{50, 5, 290, 30})
            .AddControl("BUTTON", vekString(), IDC_EXTRA, Rect{10, 100, 40, 125})
            .AddControl("BUTTON", vekString("Load\tLoad a master file"), IDC_LOAD, Rect{50, 100, 120, 125});
        vekDialogResource::Register(IDD_PAGE_FIRST + i, page);
    }
}

// Pages that count their third hook (the sheet's cancel of all pages).
int g_hook3Calls = 0;

// No name is handed to the base class, yet the sheet stores "FirstPage" for this page. Renaming a
// page class therefore breaks the checks on LASTPAGES.
class FirstPage : public vekPageBase
{
public:
    FirstPage() : vekPageBase(IDD_PAGE_FIRST) {}
    void Hook3() override { ++g_hook3Calls; }
};
class SecondPage : public vekPageBase
{
public:
    SecondPage() : vekPageBase(IDD_PAGE_FIRST + 1) {}
    void Hook3() override { ++g_hook3Calls; }
};
class ThirdPage : public vekPageBase
{
public:
    // The 1 is the number of entries in EXTRA_BUTTONS and must follow the array.
    ThirdPage() : vekPageBase(IDD_PAGE_FIRST + 2, 1, EXTRA_BUTTONS)
    {
        SetHeader(0, 0, IDC_PAGE_TITLE, vekString("Probe settings"), 9001, 9002);
    }
};
// Like the third page it leaves Hook3 alone, so cancelling the whole sheet counts two calls and
// not four.
class FourthPage : public vekPageBase
{
public:
    FourthPage() : vekPageBase(IDD_PAGE_FIRST + 3) {}
};

class TestSheet : public vekTabDlgBase
{
public:
    // The page members are already constructed when this body runs, so their addresses can be
    // given away. The order of the calls fixes the indexes 0 to 3 used throughout.
    TestSheet() : vekTabDlgBase(nullptr)
    {
        AddAndShowPage(&m_first);
        AddAndShowPage(&m_second);
        AddAndShowPage(&m_third);
        AddAndShowPage(&m_fourth);
    }

private:
    FirstPage m_first;
    SecondPage m_second;
    ThirdPage m_third;
    FourthPage m_fourth;
};

// Runs an action from inside a modal loop.
class TabDlgBaseDriver : public platform::Window
{
public:
    std::function<void()> action;
    // Call it before DoModal, which does not return until the sheet closes. The timer then fires
    // inside the modal loop and runs the action there. A timer needs a window, so a tiny one is
    // created on first use.
    void Start(std::function<void()> what)
    {
        action = std::move(what);
        if (!IsCreated())
            Create("Driver", "", 0, Rect{0, 0, 1, 1});
        SetTimer(1, 20);
    }

protected:
    void OnTimer(int id) override
    {
        // Stopped before the action runs, so that an action which handles messages itself is not
        // started a second time.
        KillTimer(id);
        if (action)
            action();
    }
};

std::map<std::string, std::string> g_tabDlgBaseTranslations;

// Answers 0 for requests other than translation. For a text that is not in the map it answers 1
// and leaves the text alone, so emptying the map brings the untranslated captions back.
int32_t TabDlgBaseTranslateForTest(vekCallbackInfo& info)
{
    if (info.GetId() != vekLANGUAGE_TRANSLATE)
        return 0;
    auto found = g_tabDlgBaseTranslations.find(info.GetText().GetString());
    if (found != g_tabDlgBaseTranslations.end())
        info.SetText(vekString(found->second.c_str()));
    return 1;
}

std::vector<std::string> g_statusTexts;
void TabDlgBaseRecordStatus(const vekString& text)
{
    g_statusTexts.push_back(text.GetString());
}

// Opens the configuration anew on each call, so it reads what the sheet has written and not an
// older copy held by the test. A missing entry gives an empty string, which fails a comparison
// with a page name.
std::string StoredLastPage()
{
    vekConfig config;
    config.SetSection("LASTPAGES");
    vekString value;
    config.ReadStringInto("TestSheet", value, "");
    return value.GetString();
}

// An empty value counts as no stored page, which is how the other checks get a sheet that opens on
// page 0.
void StoreLastPage(const char* value)
{
    vekConfig config;
    config.SetSection("LASTPAGES");
    config.WriteString("TestSheet", value);
}

void ClickCentre(platform::Window& window)
{
    // The client rectangle is used because the click point is relative to the window itself.
    const Rect rect = window.GetClientRect();
    platform::Input::Click(window, platform::MouseLeft, platform::Point{rect.Width() / 2, rect.Height() / 2});
}

} // namespace

class vekTabDlgBaseTest : public vekUTest
{
public:
    bool Run() override
    {
        platform::MessageLoop::Initialise();
        vekUTestScratchFolder scratch("vekTabDlgBaseTest");
        if (!Assert(1, scratch.IsValid(), "no scratch folder"))
            return false;
        // The default file is shared by the whole process. It is remembered here and put back at
        // the end, so that later tests do not read from the scratch folder.
        const vekString previousFile = vekConfig::GetDefaultFile();
        scratch.WriteFile("orvane.cfg", "[DEFAULT]\n");
        vekConfig::SetDefaultFile((scratch / "orvane.cfg").GetString());
        RegisterPageTemplates();

        TestLastPage();
        TestDisabledPages();
        TestKeysAndClose();
        TestPage();
        TestPositionTitlesAndCancel();

        vekConfig::SetDefaultFile(previousFile.GetString());
        return HasPassed();
    }

private:
    void TestLastPage()
    {
        // Closed with OK on the third page.
        {
            TestSheet sheet;
            TabDlgBaseDriver driver;
            bool chosen = false;
            // The lambda holds references to locals. That is sound because it runs inside DoModal,
            // before this block ends.
            driver.Start([&sheet, &chosen] {
                chosen = sheet.SetActivePage(2);
                if (platform::Window* ok = sheet.GetPage(2)->GetControl(vekPageBase::IDOK))
                    ClickCentre(*ok);
            });
            // The click on OK must be made on the page that is showing, since the page whose OK
            // was used is the one answered by GetClosingPage and stored.
            const int answer = sheet.DoModal();
            Assert(10, chosen, "the third page could not be chosen");
            Assert(11, answer == vekTabDlgBase::IDOK && sheet.GetClosingPage() == sheet.GetPage(2),
                   ("OK on the third page did not close the sheet with that page: answer " + std::to_string(answer)).c_str());
            AssertEqualText(12, StoredLastPage(), "ThirdPage", "the page stored in LASTPAGES");
        }
        // Opens on it again; Escape cancels and stores nothing new.
        {
            TestSheet sheet;
            TabDlgBaseDriver driver;
            // -1 is no page index, so an action that did not run fails the check.
            int opened = -1;
            bool shown = false;
            driver.Start([&sheet, &opened, &shown] {
                opened = sheet.GetActiveIndex();
                shown = sheet.GetPage(2)->IsVisible() && !sheet.GetPage(0)->IsVisible();
                platform::Input::PressKey(sheet, platform::KeyEscape);
            });
            const int answer = sheet.DoModal();
            Assert(13, opened == 2 && shown, ("the sheet did not open on the stored page: page " + std::to_string(opened)).c_str());
            Assert(14, answer == vekTabDlgBase::IDCANCEL, "Escape did not close the sheet with Cancel");
            // Cancel must leave the entry written by the previous sheet as it was.
            AssertEqualText(15, StoredLastPage(), "ThirdPage", "the page stored after Cancel");
        }
        struct Row
        {
            const char* stored;
            // The index of the page to disable before the sheet is created, or -1 for none.
            int disabled;
            int expected;
            const char* what;
        };
        // A usable name wins, whatever its letter case. Otherwise the first enabled page opens:
        // page 0, or page 1 in the last two rows, where page 0 is disabled. The fourth row shows
        // that a matching name does not override the disabling.
        const Row rows[] = {
            {"thirdpage", -1, 2, "a stored name in other letter case"},
            {"NoSuchPage", -1, 0, "a stored name no page has"},
            {"", -1, 0, "no stored name"},
            {"FirstPage", 0, 1, "a stored page that is disabled"},
            {"NoSuchPage", 0, 1, "no match with the first page disabled"},
        };
        for (const Row& row : rows) {
            // The name and the disabled page must be in place before Create, which chooses the
            // page to open.
            StoreLastPage(row.stored);
            TestSheet sheet;
            if (row.disabled >= 0)
                sheet.DisablePage(row.disabled);
            sheet.Create();
            // The page and the tab row keep their own idea of the current index, so both are
            // compared.
            Assert(16, sheet.GetActiveIndex() == row.expected && sheet.GetTabControl().GetCurSel() == row.expected,
                   (std::string(row.what) + ": the sheet opened on page " + std::to_string(sheet.GetActiveIndex())
                    + ", tab " + std::to_string(sheet.GetTabControl().GetCurSel()))
                       .c_str());
        }
    }

    void TestDisabledPages()
    {
        StoreLastPage("");
        TestSheet sheet;
        sheet.DisablePage(2);
        if (!Assert(20, sheet.Create(), "the sheet was not built"))
            return;
        // The 300 is the width given to the templates. A disabled page keeps its tab, so there are
        // still four.
        Assert(21, sheet.GetPageRect().Width() == 300 && sheet.GetTabControl().GetTabCount() == 4,
               "the sheet's pages or tabs are not those of its templates");
        AssertEqualText(22, sheet.GetTabControl().GetTabText(3), "Report", "the fourth tab's text");

        struct KeyRow
        {
            int start;
            bool shift;
            int key;
            // True sends the keys to the active page and not to the sheet, to show that the sheet
            // also acts on keys pressed inside a page.
            bool fromPage;
            int expected;
            const char* what;
        };
        // Page 2 is disabled throughout. Going forward from 1 the next candidate is 2, which is
        // passed over for 3; from 3 the search goes round to 0. Backward it runs the other way: 0
        // goes round to 3, and 3 passes over 2 to reach 1.
        const KeyRow rows[] = {
            {1, false, platform::KeyTab, false, 3, "Ctrl+Tab on page 1 did not step over the disabled page"},
            {3, false, platform::KeyTab, false, 0, "Ctrl+Tab on the last page did not go on at the first"},
            {0, true, platform::KeyTab, false, 3, "Ctrl+Shift+Tab on the first page did not go to the last enabled page"},
            {3, true, platform::KeyTab, false, 1, "Ctrl+Shift+Tab on page 3 did not step over the disabled page"},
            {1, false, platform::KeyPageDown, true, 3, "Ctrl+Page Down inside page 1 did not step over the disabled page"},
            {3, false, platform::KeyPageUp, true, 1, "Ctrl+Page Up inside page 3 did not step over the disabled page"},
        };
        for (const KeyRow& row : rows) {
            sheet.SetActivePage(row.start);
            // Chosen after SetActivePage, so that the keys go to the page the row starts on. The
            // casts give both branches the same type, which lets the reference bind to the window
            // itself.
            platform::Window& target = row.fromPage ? static_cast<platform::Window&>(*sheet.GetActivePage())
                                                    : static_cast<platform::Window&>(sheet);
            platform::Input::KeyDown(target, platform::KeyControl);
            if (row.shift)
                platform::Input::KeyDown(target, platform::KeyShift);
            platform::Input::PressKey(target, row.key);
            if (row.shift)
                platform::Input::KeyUp(target, platform::KeyShift);
            // The modifiers are released again, or the next row would start with them still held.
            platform::Input::KeyUp(target, platform::KeyControl);
            // The index alone does not show that the windows were switched, so the visible page is
            // checked too.
            Assert(23, sheet.GetActiveIndex() == row.expected && VisiblePage(sheet) == row.expected,
                   (std::string(row.what) + ": page " + std::to_string(sheet.GetActiveIndex()) + ", shown "
                    + std::to_string(VisiblePage(sheet)))
                       .c_str());
        }

        // Neither a click nor the program chooses the disabled page.
        sheet.SetActivePage(1);
        Rect tab;
        sheet.GetTabControl().GetTabRect(2, tab);
        platform::Input::Click(sheet.GetTabControl(), platform::MouseLeft,
                               platform::Point{(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2});
        Assert(24, sheet.GetActiveIndex() == 1 && VisiblePage(sheet) == 1, "a click chose the disabled page");
        Assert(25, !sheet.SetActivePage(2) && sheet.GetActiveIndex() == 1, "the program chose the disabled page");
        // Disabling a page in the sheet also withdraws the page's own permission to be activated.
        Assert(26, !sheet.GetPage(2)->IsActivationAllowed(), "the disabled page still allows activation");

        // A click on an enabled tab shows its page.
        sheet.GetTabControl().GetTabRect(3, tab);
        platform::Input::Click(sheet.GetTabControl(), platform::MouseLeft,
                               platform::Point{(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2});
        Assert(27, sheet.GetActiveIndex() == 3 && VisiblePage(sheet) == 3, "a click on an enabled tab did not show its page");

        // Disabling the page shown moves on to an enabled one.
        sheet.DisablePage(3);
        // Page 2 is disabled as well, so the sheet can go to 0 or 1. The check accepts either and
        // asks that the new page is enabled and is the one visible.
        Assert(28, sheet.GetActiveIndex() != 3 && sheet.IsPageEnabled(sheet.GetActiveIndex())
                       && VisiblePage(sheet) == sheet.GetActiveIndex(),
               ("the disabled page stayed shown: page " + std::to_string(sheet.GetActiveIndex())).c_str());

        // A page enabled again can be chosen.
        sheet.EnablePage(2);
        Assert(29, sheet.SetActivePage(2) && VisiblePage(sheet) == 2, "a page enabled again could not be chosen");

        // A page that refuses activation, with its tab enabled, is not shown and the tab row
        // goes back.
        sheet.GetPage(1)->AllowActivation(false);
        // The tab of page 1 is enabled, so the refusal comes from the page. The tab row may
        // already have moved by then and must return to 2.
        Assert(30, !sheet.SetActivePage(1), "a page that refuses activation was chosen");
        Assert(31, sheet.GetActiveIndex() == 2 && sheet.GetTabControl().GetCurSel() == 2 && VisiblePage(sheet) == 2,
               "the tab row or the pages did not stay on the page shown");
    }

    void TestKeysAndClose()
    {
        StoreLastPage("");
        TestSheet sheet;
        sheet.Create();
        // Enter does nothing by default.
        platform::Input::PressKey(sheet, platform::KeyReturn);
        // The sheet runs without a modal loop here, so its messages are handled while the test
        // pumps. The same wait follows the later keys and close requests.
        platform::MessageLoop::PumpFor(30);
        Assert(40, sheet.IsVisible() && sheet.GetClosingPage() == nullptr, "Enter closed the sheet without its option");
        // With the option, Enter does nothing while the page's OK is disabled, and confirms
        // the page when it is enabled.
        sheet.AddKeyOption(vekMask(vekTabDlgBase::KEY_ENTER_CONFIRMS), true);
        // Page 0 is active, as no page name is stored. OK and Close are taken from the page,
        // because the sheet looks at the active page's buttons.
        platform::Window* ok = sheet.GetActivePage()->GetControl(vekPageBase::IDOK);
        ok->Enable(false);
        platform::Input::PressKey(sheet, platform::KeyReturn);
        platform::MessageLoop::PumpFor(30);
        Assert(41, sheet.IsVisible() && sheet.GetClosingPage() == nullptr, "Enter confirmed a page whose OK is disabled");
        // The close box does nothing while the page's Close is disabled.
        platform::Window* close = sheet.GetActivePage()->GetControl(vekPageBase::IDCANCEL);
        close->Enable(false);
        // Posts the close request as the close box does; it takes effect in the pump that follows.
        sheet.PostClose();
        platform::MessageLoop::PumpFor(30);
        Assert(42, sheet.IsVisible(), "the close box closed the sheet while Close was disabled");
        // Both buttons are enabled again, so that a refusal can no longer explain a sheet that
        // stays open.
        close->Enable(true);
        ok->Enable(true);
        platform::Input::PressKey(sheet, platform::KeyReturn);
        platform::MessageLoop::PumpFor(30);
        // Closing hides the sheet and keeps the object, so the closing page can still be asked for
        // and the window shown again below.
        Assert(43, !sheet.IsVisible() && sheet.GetClosingPage() == sheet.GetPage(0),
               "Enter with its option did not confirm the page");
        AssertEqualText(44, StoredLastPage(), "FirstPage", "the page stored after Enter");
        // The close box closes again once Close is enabled.
        sheet.platform::Window::Show(true);
        sheet.PostClose();
        platform::MessageLoop::PumpFor(30);
        Assert(45, !sheet.IsVisible(), "the close box did not close the sheet with Close enabled");
    }

    void TestPage()
    {
        StoreLastPage("");
        TestSheet sheet;
        sheet.Create();
        // The page's controls exist once the sheet is created, even though page 0 is the one
        // showing.
        vekPageBase& page = *sheet.GetPage(2);
        // Header, image buttons and the extra button with their tooltips; a control text with
        // a tab shows the part before it and has the rest as its tooltip.
        AssertEqualText(50, Text(page.GetControl(IDC_PAGE_TITLE)), "Probe settings", "the page's title line");
        AssertEqualText(51, ToolTip(page.GetControl(vekPageBase::IDOK)), "Apply changes and close", "the apply button's tooltip");
        AssertEqualText(52, ToolTip(page.GetControl(vekPageBase::IDCANCEL)), "Close", "the close button's tooltip");
        AssertEqualText(53, ToolTip(page.GetControl(IDC_EXTRA)), "Measure the probe", "the extra button's tooltip");
        Assert(54, page.GetExtraButton(0) != nullptr && page.GetControl(IDC_EXTRA) == page.GetExtraButton(0),
               "the extra button is not the page's own image button");
        AssertEqualText(55, Text(page.GetControl(IDC_LOAD)), "Load", "a caption with a tab");
        AssertEqualText(56, ToolTip(page.GetControl(IDC_LOAD)), "Load a master file", "the tooltip after the tab");
        // The comparison is by address: the image buttons have replaced the template's plain ones,
        // and looking them up by id finds the same objects.
        Assert(57, &page.GetButton(2) == page.GetControl(vekPageBase::IDCANCEL) && &page.GetButton(1) == page.GetControl(vekPageBase::IDOK),
               "GetButton does not answer the close button for 2 and the apply button otherwise");

        // Every tab-stop control but the excepted ones is greyed; static texts stay.
        vekIntArray except(4);
        except.Add(vekPageBase::IDOK);
        page.EnableControlsExcept(false, except);
        // OK stays enabled as the exception. Close and the edit are greyed, and the label stays
        // because it is no tab stop.
        Assert(58, page.GetControl(vekPageBase::IDOK)->IsEnabled() && !page.GetControl(vekPageBase::IDCANCEL)->IsEnabled()
                       && !page.GetControl(IDC_PAGE_NAME)->IsEnabled() && page.GetControl(IDC_PAGE_LABEL)->IsEnabled(),
               "EnableControlsExcept greyed the wrong controls");
        // With no exceptions listed this enables the controls again; Close is clicked at the end
        // of this method.
        page.EnableControlsExcept(true, vekIntArray(1));

        // The status line: empty over the page, the help text over a control, once per window.
        sheet.SetActivePage(2);
        SetDialogStatusTextSink(&TabDlgBaseRecordStatus);
        // Cleared after the sink is set and the page changed, so that the list holds just the
        // three mouse moves below.
        g_statusTexts.clear();
        platform::Input::MouseMove(page, platform::Point{2, 2});
        platform::Input::MouseMove(*page.GetControl(IDC_LOAD), platform::Point{3, 3});
        // A second move over the same control must add nothing, which leaves two texts for three
        // moves.
        platform::Input::MouseMove(*page.GetControl(IDC_LOAD), platform::Point{4, 4});
        // Taken out again, so that later mouse moves in this process do not add to the list.
        SetDialogStatusTextSink(nullptr);
        Assert(59, g_statusTexts == std::vector<std::string>{"", "Statusbar help here"},
               ("the status line showed " + Joined(g_statusTexts) + ", not an empty text and the help text once").c_str());

        // A page can have the other pages disabled while it works, and enabled again.
        page.EnableOtherPages(false);
        Assert(61, page.IsEnabled() && !sheet.GetPage(0)->IsEnabled() && !sheet.GetPage(3)->IsEnabled(),
               "EnableOtherPages(false) did not disable every page but the active one");
        page.EnableOtherPages(true);
        Assert(62, sheet.GetPage(0)->IsEnabled() && sheet.GetPage(3)->IsEnabled(), "EnableOtherPages(true) left pages disabled");

        // The page's Cancel closes the sheet with Cancel.
        ClickCentre(*page.GetControl(vekPageBase::IDCANCEL));
        platform::MessageLoop::PumpFor(30);
        // The closing page stays null after Cancel, which is how a caller can tell it from a page
        // confirmed with OK.
        Assert(60, !sheet.IsVisible() && sheet.GetClosingPage() == nullptr, "the page's Close did not close the sheet");
    }

    void TestPositionTitlesAndCancel()
    {
        StoreLastPage("");
        // A stored position partly off the screen opens inside the work area.
        const Rect area = platform::Desktop::GetWorkArea();
        {
            vekConfig config;
            config.SetSection("DIALOGS");
            vekString value;
            // The left edge is 50 from the right end of the work area, and the pages alone are 300
            // wide, so the sheet would stick out by at least 250. It has to move left, while its
            // top of area.top + 10 can stay.
            value.Format("%d %d", area.right - 50, area.top + 10);
            config.WriteString("TestSheet", value.GetString());
        }
        TestSheet sheet;
        sheet.Create();
        const Rect rect = sheet.GetRect();
        Assert(70, rect.right <= area.right && rect.left >= area.left && rect.top == area.top + 10,
               "the sheet did not open inside the work area at its stored height");

        // The tab titles are the translated page captions, again after a language change with
        // the fixed layout.
        const vekLanguageCallback previous = GetLanguageCallback();
        // The callback is shared by the process, so the previous one is put back after the two
        // title checks.
        SetLanguageCallback(&TabDlgBaseTranslateForTest);
        g_tabDlgBaseTranslations["Probe"] = "Sonde";
        sheet.SetFixedLayout(true);
        // Takes no sheet: it works on the current one, which here is the sheet just created.
        RefreshCurrentSheetTitles();
        AssertEqualText(71, sheet.GetTabControl().GetTabText(2), "Sonde", "the third tab after a language change");
        g_tabDlgBaseTranslations.clear();
        RefreshCurrentSheetTitles();
        AssertEqualText(72, sheet.GetTabControl().GetTabText(2), "Probe", "the third tab back in the first language");
        SetLanguageCallback(previous);

        // Cancelling all pages runs each page's third hook, closes with Cancel and stores the
        // position.
        g_hook3Calls = 0;
        // Moves the sheet without resizing it. The new corner differs from the stored one, so
        // check 74 cannot pass on the old entry.
        sheet.SetRect(Rect{area.left + 20, area.top + 30, area.left + 20 + rect.Width(), area.top + 30 + rect.Height()});
        sheet.CancelAllPages();
        // Two calls show that the hook runs on pages that are not showing too, since the first and
        // second page both count.
        Assert(73, g_hook3Calls == 2 && !sheet.IsVisible(), "CancelAllPages did not reach the pages' hooks and close the sheet");
        vekConfig config;
        config.SetSection("DIALOGS");
        vekString stored;
        config.ReadStringInto("TestSheet", stored, "");
        vekString expected;
        expected.Format("%d %d", area.left + 20, area.top + 30);
        AssertEqualText(74, stored.GetString(), expected.GetString(), "the position stored on Cancel");
    }

    static std::string Joined(const std::vector<std::string>& texts)
    {
        std::string joined;
        for (const std::string& text : texts)
            joined += "\"" + text + "\" ";
        return joined;
    }

    static std::string Text(const platform::Window* window)
    {
        return window != nullptr ? window->GetText() : std::string("(no window)");
    }

    static std::string ToolTip(const platform::Window* window)
    {
        return window != nullptr ? window->GetToolTipText() : std::string("(no window)");
    }

    // Answers the index of the one visible page, -1 if none is visible and -2 if there are
    // several. Once -2 is set it stays, because just -1 is replaced by an index. Comparing with an
    // index therefore also proves that the other pages are hidden.
    static int VisiblePage(const vekTabDlgBase& sheet)
    {
        int shown = -1;
        for (int i = 0; i < sheet.GetPageCount(); ++i) {
            if (sheet.GetPage(i)->IsVisible())
                shown = shown == -1 ? i : -2;
        }
        return shown;
    }

    void AssertEqualText(int id, const std::string& actual, const char* expected, const char* what)
    {
        Assert(id, actual == expected, (std::string(what) + " is \"" + actual + "\", expected \"" + expected + "\"").c_str());
    }
};

VEK_REGISTER_UTEST(vekTabDlgBaseTest);
