// The message box: line breaks written out in texts, the answers of boxes nobody is asked
// (muted, quiet, offscreen questions), the box's title, and the window mix-in's focus rule on
// disabling.

#include "vekMessageBox.h"
#include "vekOemInfo.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"
#include "vekWnd.h"

#include "plMessageLoop.h"
#include "plWindow.h"

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

// Joins a platform window with the vekWnd mix-in, which reaches the window through GetWnd. Calls
// written as vekWnd::Enable or vekWnd::Show pick the mix-in's version by name, because the window
// base has its own functions for the same job.
class MixedWindow : public platform::Window, public vekWnd
{
public:
    platform::Window* GetWnd() override { return this; }
};

} // namespace

class vekMessageBoxTest : public vekUTest
{
public:
    bool Run() override
    {
        // Comes before the tests because the last of them creates real windows.
        platform::MessageLoop::Initialise();
        TestText();
        TestUnaskedAnswers();
        TestTitle();
        TestWindowMixIn();
        return HasPassed();
    }

private:
    void TestText()
    {
        // The literal holds a backslash, an r, a backslash and an n as four separate characters,
        // as a text file would deliver them. GetText must give the two control characters in their
        // place.
        vekMessageBox box(vekString("first\\r\\nsecond"));
        Assert(1, box.GetText().CompareWithCase("first\r\nsecond"), "a written-out \\r\\n is not a line break");
        vekMessageBox real(vekString("a\r\nb"));
        Assert(2, real.GetText().CompareWithCase("a\r\nb"), "a real line break changed");
    }

    // Takes each button set down three paths that must agree: the static answer, a box set quiet,
    // and a box shown while all are muted.
    void TestUnaskedAnswers()
    {
        struct Row
        {
            uint32_t type;
            int answer;
        };
        // The expected answer is the one that does least: Cancel where there is one, otherwise No,
        // Abort or OK. Icon and default-button bits must not change it, so MB_YESNO gives IDNO
        // with and without MB_DEFBUTTON2.
        const Row rows[] = {
            {vekMessageBox::MB_OK, vekMessageBox::IDOK},
            {vekMessageBox::MB_OK | vekMessageBox::MB_ICONERROR, vekMessageBox::IDOK},
            {vekMessageBox::MB_YESNO, vekMessageBox::IDNO},
            {vekMessageBox::MB_YESNO | vekMessageBox::MB_ICONQUESTION, vekMessageBox::IDNO},
            {vekMessageBox::MB_YESNOCANCEL, vekMessageBox::IDCANCEL},
            {vekMessageBox::MB_OKCANCEL, vekMessageBox::IDCANCEL},
            {vekMessageBox::MB_RETRYCANCEL, vekMessageBox::IDCANCEL},
            {vekMessageBox::MB_ABORTRETRYIGNORE, vekMessageBox::IDABORT},
            {vekMessageBox::MB_YESNO | vekMessageBox::MB_DEFBUTTON2, vekMessageBox::IDNO},
            {vekMessageBox::MB_YESNOCANCEL | vekMessageBox::MB_DEFBUTTON3, vekMessageBox::IDCANCEL},
            {vekMessageBox::MB_OKCANCEL | vekMessageBox::MB_DEFBUTTON2, vekMessageBox::IDCANCEL},
        };
        for (const Row& row : rows)
        {
            vekString message;
            // Built before the check so that a failure names the row's type. Checks 11 and 12 have
            // fixed texts and do not tell which row failed.
            message.Format("type 0x%x: unasked answer %d, expected %d", row.type,
                           vekMessageBox::GetUnaskedAnswer(row.type), row.answer);
            Assert(10, vekMessageBox::GetUnaskedAnswer(row.type) == row.answer, message);

            vekMessageBox quiet(vekString("Delete everything?"));
            quiet.SetQuiet(true);
            Assert(11, quiet.Show(row.type, vekString()) == row.answer, "a quiet box answered unlike an unasked one");

            // The switch is not tied to one box. It is turned off again before the check, so the
            // next row's quiet box and the offscreen boxes after the loop are not answered by
            // muting.
            SetMessageBoxesMuted(true);
            vekMessageBox muted(vekString("Delete everything?"));
            const int mutedAnswer = muted.Show(row.type, vekString());
            SetMessageBoxesMuted(false);
            Assert(12, mutedAnswer == row.answer, "a muted box answered unlike an unasked one");
        }
        // Offscreen a real box prints and answers: OK for OK, never Yes for a question.
        vekMessageBox question(vekString("Overwrite the master?"));
        // This box is neither quiet nor muted, so the answer comes from the offscreen path itself.
        Assert(13, question.Show(vekMessageBox::MB_YESNO, vekString()) == vekMessageBox::IDNO,
               "an offscreen question was answered Yes");
        vekMessageBox inform(vekString("Port 1294 is in use"));
        Assert(14, inform.ShowOK() == vekMessageBox::IDOK, "an offscreen OK box did not answer OK");
    }

    // The box is titled with the application's name, not the program file's; offscreen the
    // title heads the line the box writes to standard error.
    void TestTitle()
    {
        vekUTestScratchFolder scratch("vekMessageBoxTest");
        if (!Assert(30, scratch.IsValid(), "no scratch folder"))
            return;
        const std::string path = std::string(scratch.GetPath().GetString()) + "/stderr.txt";
        // Empties what is already buffered, so that earlier output does not end up in the captured
        // file.
        std::fflush(stderr);
        // Keeps a second descriptor for the real standard error. Without it the redirection below
        // could not be undone.
        const int saved = dup(2);
        const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(file, 2);
        // Descriptor 2 now refers to the same open file, so closing this one does not end the
        // capture.
        close(file);
        vekMessageBox(vekString("Port 1294 is in use")).ShowOK();
        // Must come before descriptor 2 is restored, or text still in the buffer would go to the
        // real standard error and be missing from the file.
        std::fflush(stderr);
        dup2(saved, 2);
        close(saved);
        std::string written;
        if (FILE* f = std::fopen(path.c_str(), "r"))
        {
            char buffer[512];
            // One read of at most 512 bytes is enough for the single short line expected. If the
            // file cannot be opened the text stays empty and check 31 fails.
            written.assign(buffer, std::fread(buffer, 1, sizeof buffer, f));
            std::fclose(f);
        }
        const std::string expected =
            std::string(vekOemInfo::GetApplicationName().GetString()) + ": Port 1294 is in use\n";
        // The whole file is compared, so anything else written to standard error during the
        // capture fails the check too.
        Assert(31, written == expected, ("the box wrote \"" + written + "\", not \"" + expected + "\"").c_str());
    }

    void TestWindowMixIn()
    {
        // Declared before the two controls, so it is destroyed after its children.
        platform::Window dialog;
        Assert(20, dialog.Create(platform::DialogClassName, "Dialog", platform::StylePopup | platform::StyleVisible,
                                 platform::Rect{0, 0, 200, 100}, nullptr),
               "the dialog was not created");
        MixedWindow first;
        MixedWindow second;
        Assert(21, first.Create("EDIT", "", platform::StyleChild | platform::StyleVisible | platform::StyleTabStop,
                                platform::Rect{10, 10, 80, 20}, &dialog) &&
                       second.Create("EDIT", "", platform::StyleChild | platform::StyleVisible | platform::StyleTabStop,
                                     platform::Rect{10, 40, 80, 20}, &dialog),
               "the controls were not created");
        first.SetId(1001);
        // Until SetHelpID is called the help id follows the control id.
        Assert(22, first.GetHelpID() == 1001, "the help id without an explicit id is not the control id");
        first.SetHelpID(77);
        Assert(23, first.GetHelpID() == 77, "the explicit help id was not kept");

        // Checks 24 and 25 mean something only when the first control really holds the focus, so
        // they are skipped if it cannot take it.
        if (first.SetFocus())
        {
            // The mix-in's Enable has to pass the focus on before or while disabling. The second
            // edit is the dialog's only other tab stop, so it must receive the focus.
            first.vekWnd::Enable(false);
            Assert(24, !first.IsEnabled(), "the control was not disabled");
            Assert(25, second.HasFocus(), "disabling the focused control did not move the focus on");
        }
        MixedWindow uncreated;
        // Show on a window that was never created must do nothing.
        uncreated.vekWnd::Show(true);
        Assert(26, !uncreated.IsCreated(), "Show created a window");
    }
};

VEK_REGISTER_UTEST(vekMessageBoxTest);
