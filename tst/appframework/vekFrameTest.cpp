// The frame base: built hidden and shown once complete, its window title in the three forms, the harness callback's answers, the
// left pane's collapse and return to its remembered width and the 26-pixel threshold, the
// show state and size stored only when the placement changed (never in hidden mode), and the
// language dialog opened through the language callback, whose accepted language is stored.

#include "vekAppFrameworkFixture.h"
#include "vekCallbackInfo.h"
#include "vekConfig.h"
#include "vekDlgBase.h"
#include "vekDlgLanguage.h"
#include "vekListBox.h"
#include "vekFrame.h"
#include "vekIntArray.h"
#include "vekNLSUtils.h"
#include "vekUTest.h"
#include "vekUtils.h"

#include "plInput.h"
#include "plMessageLoop.h"

#include <string>
#include <vector>

namespace {

// Creates one real frame window and passes it through checks of title, harness callback, left
// pane, placement and language dialog, in that order. The derived frame records whether it was
// visible while its client area was built and which test numbers reached it, so the checks can see
// calls that leave no other trace. Configuration results are read back as text from orvane.cfg in
// the scratch folder. Hidden mode, the language callback and the language root are global, so they
// are put back after use.
class TestFrame : public vekFrame
{
public:
    TestFrame() : vekFrame("Gauge", vekIntArray(0), vekIntArray(0)) {}
    std::vector<int> tests;
    // Starts as true, so the check also fails if OnCreateClient is never called.
    bool visibleWhileBuilt = true;
    bool OnCreateClient() override
    {
        // Sampled before the base class builds the client area.
        visibleWhileBuilt = IsVisible();
        return vekFrame::OnCreateClient();
    }
    // Every call is recorded but only 7 succeeds, which lets the harness check tell a refused test
    // from one that was never run.
    bool RunTest(int number) override
    {
        tests.push_back(number);
        return number == 7;
    }
};

} // namespace

class vekFrameTest : public vekUTest
{
public:
    bool Run() override
    {
        platform::MessageLoop::Initialise();
        vekUTestScratchFolder scratch("vekFrameTest");
        if (!Assert(1, scratch.IsValid(), "no scratch folder"))
            return false;
        vekTestConfigFile file(scratch, "[DEFAULT]\n[DESKTOP]\n");
        // CheckLanguageDialog replaces the callback. It is put back after the block below has
        // destroyed the frame.
        const vekLanguageCallback savedCallback = GetLanguageCallback();
        {
            TestFrame frame;
            // The checks inside need a real window, so they are skipped when none could be made.
            if (Assert(2, frame.CreateFrame("Gauge"), "the frame window should be made")) {
                // Built hidden, so that adding controls neither paints nor resizes a shown window.
                Assert(3, !frame.visibleWhileBuilt && frame.IsVisible(),
                       "a visible frame should be hidden while its client area is built and shown after");
                CheckTitle(frame);
                CheckHarness(frame);
                CheckLeftPane(frame);
                CheckPlacement(frame, scratch);
                CheckLanguageDialog(frame, scratch);
            }
        }
        SetLanguageCallback(savedCallback);
        return HasPassed();
    }

private:
    void CheckTitle(TestFrame& frame)
    {
        struct Row
        {
            const char* text;
            const char* shown;
        };
        // An empty text shows the name alone, a text that already starts with the name is shown as
        // it is, and any other gets "Gauge - " put before it.
        const Row rows[] = {{"", "Gauge"}, {"Gauge - part 4", "Gauge - part 4"}, {"part 4", "Gauge - part 4"}};
        int check = 10;
        for (const Row& row : rows) {
            frame.SetWindowTitle(row.text);
            AssertText(check++, frame.GetWindowText(), row.shown, (std::string("the title for \"") + row.text + "\"").c_str());
        }
    }

    void CheckHarness(TestFrame& frame)
    {
        struct Row
        {
            const char* what;
            int id;
            const char* text;
            bool withFrame;
            int answer;
            bool runs;
        };
        // Only id 56 with a frame and a numeric text reaches RunTest. "8" gets there and is
        // refused, "seven" does not get there; both answer 0, so the last column is needed to tell
        // them apart.
        const Row rows[] = {
            {"a test the frame runs", 56, "7", true, 1, true},
            {"a test the frame refuses", 56, "8", true, 0, true},
            {"a text that is no number", 56, "seven", true, 0, false},
            {"another id", 57, "7", true, 0, false},
            {"no frame", 56, "7", false, 0, false},
        };
        int check = 20;
        for (const Row& row : rows) {
            frame.tests.clear();
            vekCallbackInfo info(row.withFrame ? &frame : nullptr, row.id, nullptr);
            info.SetText(row.text);
            const int answer = vekFrame::OnHarnessCallback(&info);
            // Both sides must agree: the record is empty exactly when the row expects no call. It
            // is cleared at the start of each row.
            Assert(check++, answer == row.answer && frame.tests.empty() == !row.runs,
                   (std::string(row.what) + ": wrong answer or RunTest call").c_str());
        }
    }

    void CheckLeftPane(TestFrame& frame)
    {
        // Two panes side by side in the frame's splitter.
        vekSplitterWnd& splitter = frame.GetSplitter();
        splitter.Create(platform::StyleChild | platform::StyleVisible, platform::Rect{0, 0, 600, 300}, &frame, 1);
        platform::Window left, right;
        left.Create("Pane", "", platform::StyleChild | platform::StyleVisible, platform::Rect{0, 0, 200, 300}, &splitter, 2);
        right.Create("Pane", "", platform::StyleChild | platform::StyleVisible, platform::Rect{0, 0, 400, 300}, &splitter, 3);
        splitter.SetPaneSizes({200, 400});
        platform::MessageLoop::PumpPending();
        // The width is read back after layout instead of assuming the requested 200, so the later
        // comparison uses what the splitter really gave.
        const int open = splitter.GetPaneSizes()[0];
        frame.ToggleLeftPane(0);
        platform::MessageLoop::PumpPending();
        Assert(30, splitter.GetPaneSizes()[0] == 0, "the first toggle should collapse the left pane");
        frame.ToggleLeftPane(0);
        platform::MessageLoop::PumpPending();
        const int back = splitter.GetPaneSizes()[0];
        // Two pixels either way are allowed for the layout.
        Assert(31, back >= open - 2 && back <= open + 2,
               ("the second toggle should give the left pane its width back: " + std::to_string(open) + " -> " +
                std::to_string(back)).c_str());
        frame.RememberLeftPane(25);
        // The answer tells what the next toggle would do: false at 25, as the pane already counts
        // as collapsed, and true at 26, as an open pane would be collapsed.
        Assert(32, !frame.IsLeftPaneCollapsedNext(), "a column of 25 pixels should count as collapsed");
        frame.RememberLeftPane(26);
        Assert(33, frame.IsLeftPaneCollapsedNext() && frame.GetLeftPaneWidth() == 26,
               "a column of 26 pixels should count as open and be remembered");
        // The panes are local objects and children of the splitter, so they are destroyed before
        // it and before they go out of scope.
        right.Destroy();
        left.Destroy();
        splitter.Destroy();
    }

    void CheckPlacement(TestFrame& frame, vekUTestScratchFolder& scratch)
    {
        // Moves the window so that the placement differs from the earlier one; an unchanged
        // placement would not be stored.
        frame.SetRect(platform::Rect{10, 10, 510, 410});
        platform::MessageLoop::PumpPending();
        frame.SavePlacement();
        const std::string stored = Str(scratch.ReadFile("orvane.cfg"));
        Assert(41, stored.find("State=1") != std::string::npos && stored.find("SIZE=") != std::string::npos &&
                       stored.find("SPLITTERXWIDTH=") != std::string::npos,
               ("a moved window should store State, SIZE and SPLITTERXWIDTH: " + stored).c_str());
        // SavePlacement has just stored this placement, so a second save must answer false.
        Assert(42, !frame.SaveWindowState(), "nothing should be stored again while the placement did not change");
        vekFrame::SetHiddenMode(true);
        // The file is reset and the window moved again, so a save would be due; only hidden mode
        // can then keep the file as it is.
        scratch.WriteFile("orvane.cfg", "[DEFAULT]\n[DESKTOP]\n");
        frame.SetRect(platform::Rect{20, 20, 520, 420});
        platform::MessageLoop::PumpPending();
        frame.SavePlacement();
        // Hidden mode is a static switch and must be off again before the language check.
        vekFrame::SetHiddenMode(false);
        Assert(43, Str(scratch.ReadFile("orvane.cfg")) == "[DEFAULT]\n[DESKTOP]\n", "hidden mode should store no placement");
    }

    void CheckLanguageDialog(TestFrame& frame, vekUTestScratchFolder& scratch)
    {
        scratch.MakeFolder("locale/English-UK");
        scratch.MakeFolder("locale/fr.fr");
        const vekString savedRoot = vekNLSUtils::GetRootFolder();
        vekNLSUtils::SetRootFolder(scratch / "locale");
        SetLanguageCallback(&vekFrame::OnLanguageCallback);
        vekTestDriver driver;
        // The callback under test makes the dialog itself, so the driver has no variable for it
        // and searches the open dialogs, passing over those of another type.
        driver.Start([] {
            for (vekDlgBase* dialog : GetOpenDialogs()) {
                auto* language = dynamic_cast<vekDlgLanguage*>(dialog);
                if (language == nullptr)
                    continue;
                vekListBox& list = language->GetList();
                for (int i = 0; i < list.GetCount(); ++i) {
                    if (list.GetText(i) == "fr.fr")
                        list.SetCurSel(i);
                }
                if (platform::Window* accept = language->GetControl(vekDlgBase::IDOK))
                    platform::Input::Click(*accept, platform::MouseLeft, platform::Point{3, 3});
            }
        });
        // Id 15 makes the frame's callback open the language dialog. The file is read right after
        // the call, so the choice must be stored by the time it returns.
        vekCallbackInfo info(15, nullptr);
        GetLanguageCallback()(info);
        const std::string stored = Str(scratch.ReadFile("orvane.cfg"));
        // CheckPlacement left the file with two empty sections, so this entry comes from the
        // dialog just accepted.
        Assert(50, stored.find("LANGUAGE=fr.fr") != std::string::npos,
               ("the accepted language should be stored under DESKTOP: " + stored).c_str());
        AssertText(51, vekNLSUtils::GetLanguage(), "fr.fr", "the accepted language should be in force");
        // The language is reset while the scratch root is still set; the saved root follows.
        frame.SetLanguage("");
        vekNLSUtils::SetRootFolder(savedRoot);
    }
};

VEK_REGISTER_UTEST(vekFrameTest);
