// The text display: a text set before the window exists is shown once it does, appended text
// follows, saving writes exactly the field's text (carriage returns and line feeds included),
// a file that cannot be written is not reported as saved; offscreen a modal display writes
// its title and text to standard error and returns at once, which is what the script runner's
// "Fatal Perl Error" display does with it.

#include "vekAppFrameworkFixture.h"
#include "vekDlgTextDisplay.h"
#include "vekMessageBox.h"
#include "vekPathUtils.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"

#include "OrvanePerl.h"

#include "plMessageLoop.h"

#include <string>

namespace {

class TestDisplay : public vekDlgTextDisplay
{
public:
    TestDisplay(const vekString& text) : vekDlgTextDisplay(nullptr, vekString("Shown Text..."), text) {}
    vekString answer;

protected:
    vekString AskSaveFile() override { return answer; }
};

} // namespace

class vekDlgTextDisplayTest : public vekUTest
{
public:
    bool Run() override
    {
        platform::MessageLoop::Initialise();
        SetMessageBoxesMuted(true);
        vekUTestScratchFolder scratch("vekDlgTextDisplayTest");
        if (!Assert(1, scratch.IsValid(), "no scratch folder"))
            return false;
        vekTestConfigFile config(scratch, "[DEFAULT]\n");
        const char* text = "line one\r\nline two\r\n\ttabbed\nlast";

        TestDisplay display(vekString("first"));
        display.SetText(vekString(text), false);
        AssertText(2, display.GetText(), text, "before the window the text is only stored");
        Assert(3, !display.GetField().IsCreated(), "SetText should not make the window");
        Assert(4, display.Create() && display.GetField().IsCreated(), "the display should be made");
        AssertText(5, vekString(display.GetField().GetText().c_str()), text, "the field shows the stored text");
        Assert(6, display.GetField().IsReadOnly() && display.GetField().GetLineCount() == 4,
               "the field is read-only and shows four lines");
        display.AppendText(vekString("\r\nmore"));
        const std::string whole = std::string(text) + "\r\nmore";
        AssertText(7, vekString(display.GetField().GetText().c_str()), whole.c_str(), "appended text is shown");

        display.answer = scratch / "saved.txt";
        display.OnSave();
        AssertText(8, scratch.ReadFile("saved.txt"), whole.c_str(), "the saved file holds exactly the text");
        display.answer = scratch / "missing/saved.txt";
        std::string reported;
        {
            SetMessageBoxesMuted(false);
            StderrCapture capture(scratch / "stderr-save.txt");
            display.OnSave();
            reported = capture.Take();
            SetMessageBoxesMuted(true);
        }
        Assert(9, GetPathType((scratch / "missing/saved.txt").GetString()) != vekPATH_FILE,
               "nothing is saved where the folder is missing");
        Assert(12, reported.find("Failed to save file") != std::string::npos, "a failed save should be reported");
        display.Destroy();

        if (platform::MessageLoop::IsOffscreen()) {
            StderrCapture capture(scratch / "stderr.txt");
            TestDisplay modal(vekString("Offscreen text"));
            const int answer = modal.DoModal();
            OrvanePerl::SetTextDisplay(&vekDlgTextDisplay::ShowText);
            OrvanePerl::GetTextDisplay()(vekString("Fatal Perl Error"), vekString("died at line 3"));
            OrvanePerl::SetTextDisplay(nullptr);
            const std::string written = capture.Take();
            Assert(10, answer == vekDlgBase::IDOK, "offscreen the display should answer OK at once");
            AssertText(11, vekString(written.c_str()), "Shown Text\nOffscreen text\nFatal Perl Error\ndied at line 3\n",
                       "offscreen the title and text go to standard error");
        }
        SetMessageBoxesMuted(false);
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekDlgTextDisplayTest);
