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

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

class TestDisplay : public vekDlgTextDisplay
{
public:
    TestDisplay(const vekString& text) : vekDlgTextDisplay(nullptr, vekString("Shown Text..."), text) {}
    vekString answer;

protected:
    vekString AskSaveFile() override { return answer; }
};

// Standard error goes to a file while the object lives; Take gives what was written.
class StderrCapture
{
public:
    explicit StderrCapture(const vekString& path) : m_path(path.GetString())
    {
        std::fflush(stderr);
        m_saved = dup(2);
        const int file = open(m_path.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
        dup2(file, 2);
        close(file);
    }
    ~StderrCapture() { Restore(); }
    std::string Take()
    {
        Restore();
        std::string text;
        if (std::FILE* file = std::fopen(m_path.c_str(), "rb")) {
            char buffer[4096];
            size_t n;
            while ((n = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
                text.append(buffer, n);
            std::fclose(file);
        }
        return text;
    }

private:
    void Restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        dup2(m_saved, 2);
        close(m_saved);
        m_saved = -1;
    }
    std::string m_path;
    int m_saved = -1;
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
        display.OnSave();
        Assert(9, GetPathType((scratch / "missing/saved.txt").GetString()) != vekPATH_FILE,
               "nothing is saved where the folder is missing");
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
