// The test-complete dialog: the verdicts of its buttons, a typed reason that survives leaving
// the field (the dialog ends only through its buttons), the auto-exit switch written to
// section TEST, the configuration's section restored, auto-run with and without a function,
// and the test modes read from the configuration.

#include "vekAppFrameworkFixture.h"
#include "vekConfig.h"
#include "vekDlgTestComplete.h"
#include "vekUTest.h"

#include "plButton.h"
#include "plInput.h"
#include "plMessageLoop.h"

#include <string>

namespace {

// Answers the test-complete dialog by clicks and by auto-run functions, then compares the number
// from DoModal with the pass flag and the reason. A pass answers 6 and a failure 7. Verdict,
// reason, test name and both mode switches are static in vekDlgTestComplete and outlive each
// dialog, so the groups depend on values set beforehand and Run resets the modes and the function
// at the end. The two functions below supply a reason and return 2 for a pass or 1 for a failure.
int AutoPass(vekString& reason)
{
    reason = vekString("auto pass");
    return 2;
}

// Its 1 becomes the dialog's answer 7, and the text it writes into the parameter becomes the
// stored reason.
int AutoFail(vekString& reason)
{
    reason = vekString("auto fail");
    return 1;
}

} // namespace

class vekDlgTestCompleteTest : public vekUTest
{
public:
    bool Run() override
    {
        platform::MessageLoop::Initialise();
        vekUTestScratchFolder scratch("vekDlgTestCompleteTest");
        if (!Assert(1, scratch.IsValid(), "no scratch folder"))
            return false;
        vekTestConfigFile file(scratch, "[DEFAULT]\n[TEST]\n");
        // With auto-run on, DoModal would answer without a window and the driver's clicks would
        // have nothing to hit, so both modes are switched off before the first group.
        vekDlgTestComplete::SetAutoRun(false);
        vekDlgTestComplete::SetAutoExit(false);

        TestButtons();
        TestTypedReason();
        TestAutoExitAndSection();
        TestAutoRun();
        TestLoadModes(scratch);
        vekDlgTestComplete::SetAutoRun(false);
        vekDlgTestComplete::SetAutoExit(false);
        // Removes the pointer to a function of this file, so that no later dialog calls it.
        vekDlgTestComplete::SetAutoRunFunction(nullptr);
        return HasPassed();
    }

private:
    void TestButtons()
    {
        struct Row
        {
            const char* what;
            int button;
            int answer;
            bool passed;
            const char* reason;
        };
        // Failing without choosing a reason gives the dialog's own "Known problem", while a pass
        // leaves the reason empty.
        const Row rows[] = {{"Pass", vekDlgBase::IDOK, 6, true, ""},
                            {"Fail with a known problem", vekDlgBase::IDCANCEL, 7, false, "Known problem"}};
        for (const Row& row : rows) {
            vekConfig config;
            vekDlgTestComplete dialog(nullptr, &config);
            vekTestDriver driver;
            driver.Start([&dialog, &row] { ClickControl(dialog, row.button); });
            const int answer = dialog.DoModal();
            const std::string message = std::string(row.what) + " answered " + std::to_string(answer) + " with the reason \""
                + Str(vekDlgTestComplete::GetReason()) + "\"";
            // The verdict and reason are read through static calls after the dialog has closed, so
            // they must survive its end.
            Assert(10, answer == row.answer && vekDlgTestComplete::GetPassed() == row.passed
                           && vekDlgTestComplete::GetReason().CompareWithCase(row.reason),
                   message.c_str());
        }
    }

    void TestTypedReason()
    {
        vekConfig config;
        vekDlgTestComplete dialog(nullptr, &config);
        bool stillOpen = false;
        vekTestDriver driver;
        driver.Start([&dialog, &stillOpen] {
            // The own-reason choice is made and its messages are handled before the field gets the
            // focus and the text.
            ClickControl(dialog, vekDlgTestComplete::IDC_OWN_REASON);
            platform::MessageLoop::PumpFor(30);
            dialog.GetReasonField().SetFocus();
            platform::Input::TypeText(dialog.GetReasonField(), "Probe broke");
            // Clicking elsewhere takes the focus from the field.
            dialog.GetControl(vekDlgTestComplete::IDC_AUTO_EXIT)->SetFocus();
            // Two clicks tick and untick the box, so the auto-exit mode ends as it began while the
            // focus has left the reason field.
            ClickControl(dialog, vekDlgTestComplete::IDC_AUTO_EXIT);
            ClickControl(dialog, vekDlgTestComplete::IDC_AUTO_EXIT);
            platform::MessageLoop::PumpFor(30);
            // Has to be sampled inside the callback: once DoModal has returned, the dialog has
            // ended whatever the cause.
            stillOpen = dialog.IsVisible();
            ClickControl(dialog, vekDlgBase::IDCANCEL);
        });
        const int answer = dialog.DoModal();
        Assert(20, stillOpen, "leaving the reason field ended the dialog with a verdict nobody chose");
        Assert(21, answer == 7 && !vekDlgTestComplete::GetPassed() && vekDlgTestComplete::GetReason().CompareWithCase("Probe broke"),
               ("Fail with a typed reason answered " + std::to_string(answer) + " and \"" + Str(vekDlgTestComplete::GetReason()) + "\"").c_str());

        // A second dialog with the same config and driver. The typed reason is still in the field
        // when Pass is clicked, and Pass must win.
        vekDlgTestComplete passing(nullptr, &config);
        driver.Start([&passing] {
            ClickControl(passing, vekDlgTestComplete::IDC_OWN_REASON);
            platform::MessageLoop::PumpFor(30);
            passing.GetReasonField().SetFocus();
            platform::Input::TypeText(passing.GetReasonField(), "not a failure");
            ClickControl(passing, vekDlgTestComplete::IDC_AUTO_EXIT);
            ClickControl(passing, vekDlgTestComplete::IDC_AUTO_EXIT);
            ClickControl(passing, vekDlgBase::IDOK);
        });
        Assert(22, passing.DoModal() == 6 && vekDlgTestComplete::GetPassed(), "typing a reason, then Pass did not pass the test");
    }

    void TestAutoExitAndSection()
    {
        vekConfig config;
        // Any name other than TEST would do; it lets the checks tell the dialog's section from the
        // restored one.
        config.SetSection("OTHER");
        {
            // The constructor already switches the section, as the next check sees before any
            // DoModal. The enclosing block destroys the dialog, so that the restored section can
            // be checked after it.
            vekDlgTestComplete dialog(nullptr, &config);
            Assert(30, std::string(config.GetSectionName()) == "TEST", "the dialog did not make section TEST current");
            struct Row
            {
                int written;
                bool on;
            };
            // Both rows use the same dialog, so their order matters: the first click ticks the box
            // and stores 1, the second unticks it and stores 0.
            const Row rows[] = {{1, true}, {0, false}};
            for (const Row& row : rows) {
                vekTestDriver driver;
                driver.Start([&dialog] {
                    ClickControl(dialog, vekDlgTestComplete::IDC_AUTO_EXIT);
                    ClickControl(dialog, vekDlgBase::IDOK);
                });
                dialog.DoModal();
                vekConfig check;
                // The default of -1 tells a missing entry from a stored 0. A separate config
                // object does the reading, so the section of the one under test is not disturbed.
                const int stored = check.ReadSectionInt("TEST", "AUTOEXITMODE", -1);
                Assert(31, stored == row.written && vekDlgTestComplete::GetAutoExit() == row.on,
                       ("ticking the check box stored AUTOEXITMODE " + std::to_string(stored)).c_str());
            }
            // Auto-exit is off after the second row, so it is turned on first to give
            // SwitchOffAutoExit something to change.
            vekDlgTestComplete::SetAutoExit(true);
            dialog.SwitchOffAutoExit();
            vekConfig check;
            Assert(32, !vekDlgTestComplete::GetAutoExit() && check.ReadSectionInt("TEST", "AUTOEXITMODE", -1) == 0,
                   "SwitchOffAutoExit did not turn auto-exit off and store 0");
        }
        Assert(33, std::string(config.GetSectionName()) == "OTHER",
               ("after destruction the current section is " + std::string(config.GetSectionName())).c_str());
    }

    void TestAutoRun()
    {
        struct Row
        {
            vekTestAutoRunFunction function;
            int answer;
            const char* reason;
        };
        // Without a function there is no verdict: not passed, and no failure of the call.
        const Row rows[] = {{&AutoPass, 6, "auto pass"}, {&AutoFail, 7, "auto fail"}, {nullptr, 7, ""}};
        vekDlgTestComplete::SetAutoRun(true);
        for (const Row& row : rows) {
            // The reason is static, so without this the row with no function would still show
            // "auto fail" from the row before.
            vekDlgTestComplete::SetFailedWithReason(vekString());
            vekDlgTestComplete::SetAutoRunFunction(row.function);
            vekConfig config;
            vekDlgTestComplete dialog(nullptr, &config);
            const int answer = dialog.DoModal();
            // No window may have been made, which is also why no driver is started for these rows.
            Assert(40, answer == row.answer && !dialog.IsCreated() && vekDlgTestComplete::GetReason().CompareWithCase(row.reason),
                   ("auto-run answered " + std::to_string(answer) + " with \"" + Str(vekDlgTestComplete::GetReason()) + "\"").c_str());
        }
        // The loop ran with auto-run on, so the previous value is true; the same call turns it off
        // for what follows.
        Assert(41, vekDlgTestComplete::SetAutoRun(false), "SetAutoRun did not answer the previous value");
        vekDlgTestComplete::SetTestName(vekString("Script.pl"));
        Assert(42, vekDlgTestComplete::GetTestName().CompareWithCase("Script.pl"), "the test name was not kept");
    }

    void TestLoadModes(const vekUTestScratchFolder& scratch)
    {
        // AUTORUNMODE is 3 and must still count as on, so the mode is not simply compared with 1.
        scratch.WriteFile("modes.cfg", "[MAIN]\nx=1\n[TEST]\nAUTORUNMODE=3\nAUTOEXITMODE=1\n");
        // The config starts in MAIN, while the modes lie in TEST; loading has to switch over and
        // come back.
        vekConfig config((scratch / "modes.cfg").GetString(), "MAIN", 0);
        vekDlgTestComplete::SetAutoExit(false);
        vekDlgTestComplete::SetAutoRun(false);
        vekDlgTestComplete::LoadTestModes(&config);
        Assert(50, vekDlgTestComplete::GetAutoRun() && vekDlgTestComplete::GetAutoExit() && std::string(config.GetSectionName()) == "MAIN",
               "LoadTestModes did not read both modes or did not restore the section");
        // Auto-exit is still on from the first load. The second load must therefore skip the file:
        // auto-run stays off although the file still says 3.
        vekDlgTestComplete::SetAutoRun(false);
        vekDlgTestComplete::LoadTestModes(&config);
        Assert(51, !vekDlgTestComplete::GetAutoRun(), "with auto-exit on LoadTestModes read the file again");
        vekDlgTestComplete::SetAutoExit(false);
    }
};

VEK_REGISTER_UTEST(vekDlgTestCompleteTest);
