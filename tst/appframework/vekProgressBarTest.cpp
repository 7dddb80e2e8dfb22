// The status bar and the progress bar that runs inside it: pane layout from the two arrays,
// texts (blank, translated, dropped while a progress bar runs unless forced), the language
// button's flag and command, the progress bar's scale, percentage text, an empty range, and a
// long loop on the user-interface thread cancelled by clicking the cancel button.

#include "vekAppFrameworkFixture.h"
#include "vekCallbackInfo.h"
#include "vekIntArray.h"
#include "vekNLSUtils.h"
#include "vekOemConfigInfo.h"
#include "vekProgressBar.h"
#include "vekStatusBar.h"
#include "vekUTest.h"
#include "vekUtils.h"

#include "plInput.h"
#include "plMessageLoop.h"

#include <map>
#include <string>
#include <vector>

namespace {

// Drives a status bar and the progress bar that reports through it, all on one frame window that
// stays open for the whole run. Run first prepares the scratch folder, the configuration file and
// the frame, and gives up if the folder or the frame fails. After that each group builds its own
// bar with MakeBar, compares what the bar reports with literal values, and deletes it. The groups
// also touch state that outlives a bar: the recorded calls, the language callback, the locale root
// folder and the loaded edition configuration. A group that changes one of the last three puts it
// back, so the next group starts from the same ground.
struct ButtonCall
{
    int id;
    intptr_t data;
};
// Filled by RecordCall and cleared right before each simulated action, so a size of 1 proves that
// this action alone made exactly one call.
std::vector<ButtonCall> g_calls;

// The data pointer carries a plain number here, such as 999 or 995, not an address. It is
// therefore turned back into an integer and never dereferenced.
int RecordCall(vekCallbackInfo* info)
{
    g_calls.push_back(ButtonCall{info->GetId(), reinterpret_cast<intptr_t>(info->GetData())});
    return 0;
}

// Changes only the exact text "Ready", and only for a translate request. Other texts such as
// "Loading" or "forced" pass through as they are, so the tests can compare them literally while
// this callback is installed.
int32_t TranslateForTest(vekCallbackInfo& info)
{
    if (info.GetId() == vekLANGUAGE_TRANSLATE && info.GetText().CompareWithCase("Ready"))
        info.SetText(vekString("Bereit"));
    return 1;
}

class TestStatusBar : public vekStatusBar
{
public:
    TestStatusBar(const vekIntArray& ids, const vekIntArray& widths) : vekStatusBar(ids, widths) {}
};

} // namespace

class vekProgressBarTest : public vekUTest
{
public:
    bool Run() override
    {
        platform::MessageLoop::Initialise();
        vekUTestScratchFolder scratch("vekProgressBarTest");
        if (!Assert(1, scratch.IsValid(), "no scratch folder"))
            return false;
        // Lives in Run's scope, so it stays in place for all the groups below, including TestLogo,
        // which rewrites the configuration.
        vekTestConfigFile config(scratch, "[DEFAULT]\n");
        if (!Assert(2, m_frame.Open(), "the frame window was not made"))
            return false;

        TestPanes();
        TestTexts();
        TestLanguageButton(scratch);
        TestLogo(scratch);
        TestScale();
        TestPercentageAndFinish();
        TestCancelInsideLoop();
        // Comes after the last group because every bar is created on this frame and has been
        // deleted by its own group by now.
        m_frame.Destroy();
        return HasPassed();
    }

private:
    vekTestFrame m_frame;

    // Hands back a new bar through the reference, and the caller must delete it. With withButton
    // the bar gets RecordCall as its callback, which adds a fourth pane for the language button.
    // Without it the pane count stays at three, or four when a logo is configured.
    void MakeBar(TestStatusBar*& bar, bool withButton)
    {
        const int32_t ids[] = {0, 101, 102};
        // Matched with the ids by index. Width 0 asks for the stretching pane, a positive 80 for a
        // bordered pane of 80 pixels, and a negative -40 for a borderless, owner-drawn pane of 40
        // pixels.
        const int32_t widths[] = {0, 80, -40};
        vekIntArray idArray(ids, 3);
        vekIntArray widthArray(widths, 3);
        bar = new TestStatusBar(idArray, widthArray);   // owned by the caller's delete
        bar->Create(&m_frame, withButton ? &RecordCall : nullptr);
    }

    void TestPanes()
    {
        TestStatusBar* bar = nullptr;
        MakeBar(bar, false);
        Assert(10, bar->IsCreated() && bar->GetPaneCount() == 3, "a status bar without a callback did not keep exactly its three panes");
        struct Row
        {
            int style;
            int width;
            const char* what;
        };
        // The stretching pane was given width 0 but reports 100. That is its nominal width, not
        // the room it takes on screen, which is why the layout check below uses the pane
        // rectangles.
        const Row rows[] = {{vekStatusBar::STYLE_STRETCH, 100, "stretching pane"},
                            {vekStatusBar::STYLE_NONE, 80, "80-pixel bordered pane"},
                            {vekStatusBar::STYLE_NOBORDERS | vekStatusBar::STYLE_OWNERDRAW, 40, "40-pixel owner-drawn pane"}};
        for (int i = 0; i < 3; ++i) {
            const std::string message = std::string("pane ") + std::to_string(i) + " is not the " + rows[i].what + ": style "
                + std::to_string(bar->GetPaneStyle(i)) + ", width " + std::to_string(bar->GetPaneWidth(i));
            Assert(11, bar->GetPaneStyle(i) == rows[i].style && bar->GetPaneWidth(i) == rows[i].width, message.c_str());
        }
        const platform::Rect stretch = bar->GetPaneRect(0);
        const platform::Rect fixed = bar->GetPaneRect(1);
        // Comparing stretch.right with fixed.left also checks the order: the panes lie left to
        // right in array order without overlapping.
        Assert(12, fixed.Width() == 80 && stretch.Width() > 80 && stretch.right < fixed.left,
               "the stretching pane does not take the room the fixed panes leave");
        Assert(13, bar->GetRect().bottom == m_frame.GetClientRect().bottom && bar->GetRect().Width() == m_frame.GetClientRect().Width(),
               "the status bar does not lie along the bottom of the frame");
        delete bar;
    }

    void TestTexts()
    {
        TestStatusBar* bar = nullptr;
        MakeBar(bar, false);
        // Kept so that it can be put back at the end; otherwise later groups would run with the
        // test translator.
        const vekLanguageCallback previous = GetLanguageCallback();
        SetLanguageCallback(&TranslateForTest);
        const char* blanks[] = {"", "   ", "\t \t"};
        for (const char* blank : blanks) {
            // Writes a visible text first. If the blank report were ignored, "something" would
            // remain and the check would fail instead of passing on a leftover blank.
            bar->ReportStatus(vekString("something"), false);
            bar->ReportStatus(vekString(blank), false);
            Assert(20, Str(bar->GetStatusText()) == " ", ("a status text of blanks \"" + std::string(blank) + "\" did not write one blank").c_str());
        }
        bar->ReportStatus(vekString("Ready"), false);
        Assert(21, Str(bar->GetStatusText()) == "Bereit", ("the status text was not translated: " + Str(bar->GetStatusText())).c_str());
        // Leaves "Bereit" in pane 1, which is also the starting value for the dropped pane report
        // further down.
        bar->Report(1, vekString("Ready"));
        Assert(22, Str(bar->GetPaneText(1)) == "Bereit", "a pane text was not translated");

        vekProgressBar progress;
        progress.SetOwner(bar);
        // From here until Finish the bar belongs to the progress run: unforced reports are
        // discarded, not queued, so they do not appear later either.
        progress.Start(vekString("Loading"), 10, 10, true);
        bar->ReportStatus(vekString("unforced"), false);
        Assert(23, Str(bar->GetStatusText()) == "Loading", ("a report without force replaced the running progress text: " + Str(bar->GetStatusText())).c_str());
        bar->Report(1, vekString("pane text"));
        // The translator leaves "pane text" alone, so a report that got through would show as
        // exactly that. Seeing the old "Bereit" proves the drop.
        Assert(24, Str(bar->GetPaneText(1)) == "Bereit", "a pane report during a progress run was not dropped");
        bar->ReportStatus(vekString("forced"), true);
        Assert(25, Str(bar->GetStatusText()) == "forced", "a forced report during a progress run was dropped");
        progress.Finish();
        // The owner is read through the class, not through this bar, so it is shared by all status
        // bars and must be released when a run ends.
        Assert(26, vekStatusBar::GetProgressOwner() == nullptr, "a finished progress bar is still the status bar's progress owner");
        bar->ReportStatus(vekString("after"), false);
        Assert(27, Str(bar->GetStatusText()) == "after", "after the progress run ended reports are still dropped");
        SetLanguageCallback(previous);
        delete bar;
    }

    void TestLanguageButton(const vekUTestScratchFolder& scratch)
    {
        // The root folder is shared by the whole process, so it is restored after the bar is gone.
        const vekString previousRoot = vekNLSUtils::GetRootFolder();
        scratch.MakeFolder("locale/Flagged");
        // The width of 12 serves as a marker: the button's image size later shows that the picture
        // came from this file.
        platform::Image flag(12, 9, platform::MakeColor(0, 0, 255));
        // The flag is found under the root folder as a folder named after the language, holding a
        // bitmap of the same name.
        flag.Save((scratch / "locale/Flagged/Flagged.bmp").GetString());
        vekNLSUtils::SetRootFolder((scratch / "locale").GetString());

        TestStatusBar* bar = nullptr;
        MakeBar(bar, true);
        Assert(30, bar->GetPaneCount() == 4 && bar->GetPaneId(3) == vekStatusBar::LANGUAGE_PANE_ID
                       && (bar->GetPaneStyle(3) & vekStatusBar::STYLE_OWNERDRAW) != 0,
               "a callback did not add the owner-drawn language pane 999");
        // Without a flag file the path stays empty and the button falls back to its built-in
        // image.
        bar->SetLanguage(vekString("NoFlagHere"));
        Assert(31, bar->GetFlagFile().IsEmpty() && bar->GetLanguageButton().GetImageId() == vekStatusBar::LANGUAGE_IMAGE,
               "a language without a flag file does not show image 739");
        bar->SetLanguage(vekString("Flagged"));
        Assert(32, bar->GetFlagFile().CompareWithCase((scratch / "locale/Flagged/Flagged.bmp").GetString())
                       && bar->GetLanguageButton().GetImageSize().width == 12,
               ("the language's flag file is not shown on the button: " + Str(bar->GetFlagFile())).c_str());
        bar->SetLanguage(vekString("../Flagged"));
        Assert(33, bar->GetFlagFile().IsEmpty(), "a language name reaching outside the locale folder found a flag file");

        g_calls.clear();
        platform::Input::Click(bar->GetLanguageButton(), platform::MouseLeft, platform::Point{2, 2});
        platform::MessageLoop::PumpFor(30);
        Assert(34, g_calls.size() == 1 && g_calls[0].id == vekStatusBar::CALLBACK_LANGUAGE && g_calls[0].data == 999,
               "pressing the language button did not send callback 15 with data 999");
        g_calls.clear();
        // Posted, not sent, so the command reaches the bar only when the message loop is pumped on
        // the next line.
        bar->PostMessage(platform::MessageCommand, 995);
        platform::MessageLoop::PumpFor(30);
        Assert(35, g_calls.size() == 1 && g_calls[0].id == vekStatusBar::CALLBACK_COMMAND && g_calls[0].data == 995,
               "command 995 did not reach the callback as id 139 with its command id");
        delete bar;
        vekNLSUtils::SetRootFolder(previousRoot.GetString());
    }

    void TestLogo(const vekUTestScratchFolder& scratch)
    {
        // The width of 30 is what the logo pane must take over.
        platform::Image logo(30, 14, platform::MakeColor(0, 200, 0));
        logo.Save((scratch / "logo.png").GetString());
        struct Row
        {
            const char* file;
            bool pane;
            const char* what;
        };
        const Row rows[] = {{"logo.png", true, "a configured logo file did not add the owner-drawn pane 998 of its width"},
                            {"missing.png", false, "a configured logo file that is missing still added pane 998"}};
        for (const Row& row : rows) {
            const std::string text = std::string("[DEFAULT]\n[Logo_OEM]\nStatus=") + (scratch / row.file).GetString() + "\n";
            // The file has to be written before LoadOemConfig, and the bar made after it, for the
            // bar to see this row's logo. The name "Logo" selects the section [Logo_OEM].
            scratch.WriteFile("orvane.cfg", text.c_str());
            vekOemConfigInfo::LoadOemConfig("Logo");
            TestStatusBar* bar = nullptr;
            MakeBar(bar, false);
            // A logo pane is appended last. Without one the last pane is the one with id 102, so
            // the id comparison gives false for the missing file.
            const int last = bar->GetPaneCount() - 1;
            const bool hasPane = bar->GetPaneId(last) == vekStatusBar::LOGO_PANE_ID;
            Assert(36, hasPane == row.pane && (!row.pane || (bar->GetPaneWidth(last) == 30 && bar->GetLogo().IsCreated())), row.what);
            delete bar;
        }
        // Unloads the edition so that bars made by the later groups have no logo pane.
        vekOemConfigInfo::LoadOemConfig("");
        scratch.WriteFile("orvane.cfg", "[DEFAULT]\n");
    }

    void TestScale()
    {
        TestStatusBar* bar = nullptr;
        MakeBar(bar, false);
        struct Row
        {
            int range;
            int steps;
            // Control positions per step, by integer division of range by steps: 1000 / 10 = 100,
            // while 10 / 20 = 0. With zero or negative steps nothing is divided and the scale is
            // 1.
            int scale;
        };
        // The last row has nothing to divide: it must neither fail nor divide by zero.
        const Row rows[] = {{1000, 10, 100}, {100, 0, 1}, {10, 20, 0}, {50, -3, 1}, {0, 0, 1}, {0, -1, 1}};
        for (const Row& row : rows) {
            vekProgressBar progress;
            progress.SetOwner(bar);
            progress.Start(vekString("Scale"), row.range, row.steps, false);
            // A non-zero result means that the caller may go on. It must hold even for scale 0 or
            // an empty range, or a caller's loop would stop as if cancelled.
            const bool going = progress.SetPosition(5) != 0;
            const std::string message = "range " + std::to_string(row.range) + " with " + std::to_string(row.steps) + " steps gave scale "
                + std::to_string(progress.GetScale());
            Assert(40, progress.GetScale() == row.scale && going, message.c_str());
        }
        vekProgressBar still;
        still.SetOwner(bar);
        still.Start(vekString("Still"), 10, 20, false);
        // The control position is step times scale, here 7 * 0 = 0.
        still.SetPosition(7);
        Assert(41, still.GetPosition() == 0, "with scale 0 the bar moved");
        delete bar;
    }

    void TestPercentageAndFinish()
    {
        TestStatusBar* bar = nullptr;
        MakeBar(bar, false);
        vekProgressBar progress;
        progress.SetOwner(bar);
        progress.Start(vekString("Copying"), 1000, 10, true);
        Assert(50, progress.IsVisible() && progress.GetCancelButton().IsVisible() && vekStatusBar::GetProgressOwner() == &progress,
               "a started progress bar is not shown with its cancel button, or is not the progress owner");
        // Scale is 1000 / 10 = 100, so step 3 is control position 300 of 1000, shown as 30%.
        progress.SetPosition(3);
        Assert(51, Str(bar->GetStatusText()) == "Copying (30%)", ("three of ten steps read " + Str(bar->GetStatusText())).c_str());
        progress.SetPosition(10);
        Assert(52, progress.GetPosition() == 1000 && Str(bar->GetStatusText()) == "Copying (100%)",
               ("ten of ten steps did not fill the bar: " + Str(bar->GetStatusText())).c_str());
        progress.SetShowPercentage(false);
        progress.SetPosition(4);
        Assert(53, Str(bar->GetStatusText()) == "Copying", "without the percentage the label alone is not shown");
        // Advances by one step from the last position set: step 4 becomes 5, and 5 * 100 = 500.
        progress.Step();
        Assert(54, progress.GetPosition() == 500, ("a step from step 4 did not reach control position 500: " + std::to_string(progress.GetPosition())).c_str());

        vekProgressBar empty;
        empty.SetOwner(bar);
        empty.Start(vekString("Empty"), 0, 0, false);
        // With a range of 0 there is nothing to take a percentage of, so the text must read 0%
        // without a division by zero.
        empty.SetPosition(3);
        Assert(55, Str(bar->GetStatusText()) == "Empty (0%)", ("an empty range read " + Str(bar->GetStatusText())).c_str());
        empty.Finish();

        progress.Finish();
        // Finish sets the same flag as a click on the cancel button, so after Finish IsCancelled
        // does not tell whether the user stopped the run.
        Assert(56, progress.IsCancelled() && !progress.IsVisible() && !progress.GetCancelButton().IsVisible() && Str(bar->GetStatusText()) == " ",
               "Finish did not set the cancel flag, hide bar and button and clear the text");
        progress.Start(vekString("Again"), 10, 10, true);
        Assert(57, !progress.IsCancelled() && progress.IsVisible(), "Start after Finish did not clear the flag and show the bar");
        progress.Finish();
        Assert(58, vekStatusBar::GetProgressOwner() == nullptr, "the status bar kept a progress owner after Finish");

        // Never given an owner or started. Its calls must still answer "go on", so that code
        // without a visible bar runs to its end.
        vekProgressBar harmless;
        Assert(59, harmless.SetPosition(4) != 0 && harmless.GetPosition() == 0 && harmless.Step() != 0 && harmless.Bounce(),
               "operations before the control exists were not harmless");
        delete bar;
    }

    void TestCancelInsideLoop()
    {
        TestStatusBar* bar = nullptr;
        MakeBar(bar, false);
        vekProgressBar progress;
        progress.SetOwner(bar);
        // Range and steps are equal, so the scale is 1 and the loop has a million steps in which
        // the click can arrive.
        progress.Start(vekString("Long run"), 1000000, 1000000, true);
        vekTestDriver driver;
        // Set up before the loop, which keeps this thread busy until it ends. The lambda holds a
        // reference to progress, so progress must outlive the driver; declaring the driver later
        // has it destroyed first.
        driver.Start([&progress] {
            platform::Input::Click(progress.GetCancelButton(), platform::MouseLeft, platform::Point{2, 2});
        }, 50);
        // Counts the steps that returned non-zero. The limit ends the loop even if the click never
        // arrives, and the check below then fails instead of hanging.
        int steps = 0;
        // A long loop on this thread: only the pumping inside Step lets the click through.
        while (progress.Step() != 0 && steps < 1000000)
            ++steps;
        Assert(60, progress.IsCancelled() && steps < 1000000, "clicking the cancel button did not stop the running loop");
        // The cancel request sticks: each later call keeps answering 0 until Start clears it.
        Assert(61, progress.SetPosition(steps) == 0, "after the cancel click SetPosition still lets the caller go on");
        progress.Start(vekString("Next run"), 10, 10, true);
        Assert(62, progress.SetPosition(1) != 0, "Start did not clear the cancel request");
        progress.Finish();
        delete bar;
    }
};

VEK_REGISTER_UTEST(vekProgressBarTest);
