// The application's run on its message loop: the marker mutexes at the first idle moment,
// idle work called again at once after activity, the loop asleep (no idle calls, next to no
// processor time) while nothing happens, the frame's closing ending the run with its code,
// and the frame's test-script result line.

#include "vekApp.h"
#include "vekConfig.h"
#include "vekFrame.h"
#include "vekIntArray.h"
#include "vekMutex.h"
#include "vekOemInfo.h"
#include "vekPathUtils.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"

#include "plClock.h"
#include "plMessageLoop.h"

#include <sys/resource.h>

#include <string>
#include <sys/stat.h>

namespace {

// User and system time of the whole process, all threads included. The microsecond parts are added
// before they are scaled: 250000 and 500000 give 0.75 s.
double ProcessorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// In milliseconds; only differences between two calls are used.
double Now()
{
    return static_cast<double>(platform::Clock::TickCount64());
}

// What the run measured; it outlives the frame.
struct Figures
{
    int idleCalls = 0;
    // The -1 here and below means "never measured". The checks ask for at least 0, so a run that
    // ends before its measurements fails instead of passing.
    int idleCallsWhileQuiet = -1;
    double quietProcessorSeconds = -1;
    double pokedAt = 0;
    double idleAfterPoke = -1;
    bool readyAtFirstIdle = false;
    bool listeningAtFirstIdle = false;
};

// Timer 1 starts a quiet second, timer 2 ends it and posts a message, whose handling is
// followed by idle work at once; timer 3 closes the frame.
class ScriptedFrame : public vekFrame
{
public:
    static constexpr uint32_t POKE = platform::MessageUser + 77;

    explicit ScriptedFrame(Figures& figures) : vekFrame("Idle", vekIntArray(0), vekIntArray(0)), m_figures(figures) {}

    void Begin() { SetTimer(1, 100); }

protected:
    // Each timer is killed as it fires, so each step happens once: timer 1 after 100 ms, timer 2 a
    // second later, and timer 3 only once the posted message has been handled.
    void OnTimer(int id) override
    {
        KillTimer(id);
        if (id == 1) {
            // Idle calls and processor time spent on start-up are noted here and subtracted when
            // timer 2 fires, so that only the quiet second counts.
            m_quietCalls = m_figures.idleCalls;
            m_quietStart = ProcessorSeconds();
            SetTimer(2, 1000);
        } else if (id == 2) {
            // Both differences are taken before the message is posted, which keeps the work it
            // causes out of the quiet figures.
            m_figures.idleCallsWhileQuiet = m_figures.idleCalls - m_quietCalls;
            m_figures.quietProcessorSeconds = ProcessorSeconds() - m_quietStart;
            m_figures.pokedAt = Now();
            PostMessage(POKE);
        } else if (id == 3)
            PostClose();
    }

    intptr_t OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override
    {
        if (message == POKE) {
            m_waitingForIdle = true;
            // Timer 3 also guards the measurement: idle work that came only when this timer woke
            // the loop would be about 50 ms late and miss the 40 ms limit of check 16.
            SetTimer(3, 50);
            return 0;
        }
        return vekFrame::OnMessage(message, wParam, lParam);
    }

public:
    // Called by the application for each idle call. Only the first one after the message is timed,
    // since the flag is cleared with it; later ones are just counted.
    void OnIdleCall()
    {
        ++m_figures.idleCalls;
        if (m_waitingForIdle) {
            m_waitingForIdle = false;
            m_figures.idleAfterPoke = Now() - m_figures.pokedAt;
        }
    }

private:
    // Refers to the application's own figures, because the frame is already deleted when the
    // checks read them.
    Figures& m_figures;
    int m_quietCalls = 0;
    double m_quietStart = 0;
    bool m_waitingForIdle = false;
};

class IdleApp : public vekApp
{
public:
    explicit IdleApp(const vekString& folder) : vekApp("30125"), m_folder(folder) { SetApp(this); }
    // Takes back the registration made in the constructor, so that no pointer to this object stays
    // behind.
    ~IdleApp() override { SetApp(nullptr); }

    // The frame's settings go to a configuration of the test's own.
    bool InitApplication() override
    {
        vekApp::InitApplication();
        // Set after the base class has run, so this folder wins over any chosen there.
        vekConfig::SetConfigDirectory(m_folder);
        return true;
    }

    Figures figures;

    bool StartUp() override
    {
        auto* frame = new ScriptedFrame(figures);   // the application deletes it after the run
        // The frame is handed over before its window is created, so a failed creation below leaves
        // it with an owner.
        SetMainFrame(frame);
        if (!frame->CreateFrame("Idle"))
            return false;
        AttachMainFrame();
        // Timers belong to a window, so the script can start only after CreateFrame has succeeded.
        frame->Begin();
        return true;
    }

    // Passes each idle call on to the frame. The answer false says that no more idle work is
    // waiting, which lets the loop go to sleep; the quiet second depends on it.
    bool OnIdleWork(int) override
    {
        auto* frame = static_cast<ScriptedFrame*>(GetMainFrame());
        if (frame == nullptr)
            return false;
        // The count is still 0 only before the first OnIdleCall, so the mutexes are looked up
        // once, at the very first idle moment.
        if (figures.idleCalls == 0) {
            const vekString name = vekOemInfo::GetProgramTypeName();
            figures.readyAtFirstIdle = vekMutex::Exists(name + "_READY");
            figures.listeningAtFirstIdle = vekMutex::Exists(name + "_LISTENING");
        }
        frame->OnIdleCall();
        return false;
    }

private:
    vekString m_folder;
};

} // namespace

class vekAppIdleTest : public vekUTest
{
public:
    bool Run() override
    {
        vekUTestScratchFolder scratch("vekAppIdleTest");
        if (!Assert(1, scratch.IsValid(), "no scratch folder"))
            return false;
        // The marker mutexes of this run are private to the test.
        const std::string runtime = std::string(scratch.GetPath().GetString());
        // A runtime folder has to be open to its owner alone. Mode and variable are set before the
        // application is made, so its mutexes are already placed here.
        chmod(runtime.c_str(), 0700);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        vekOemInfo edition(vekPROGRAM_ORVANE);

        // Directory and default file are settings of the whole process; they are put back after
        // the run so that later tests find them unchanged.
        const vekString savedFolder = vekConfig::GetConfigDirectory();
        const vekString savedFile = vekConfig::GetDefaultFile();
        // The closing slash is needed because file names are appended to the configuration
        // directory as they stand.
        CheckRun(scratch.GetPath() + "/");
        vekConfig::SetConfigDirectory(savedFolder);
        vekConfig::SetDefaultFile(savedFile);
        CheckResultLine(scratch);
        return HasPassed();
    }

private:
    void CheckRun(const vekString& folder)
    {
        char name[] = "vekAppIdleTest";
        char* argv[] = {name, nullptr};
        // Stays alive until the end of the method: the figures and the _READY mutex checked below
        // go with it.
        IdleApp application(folder);
        const int code = application.Run(1, argv);
        Assert(10, code == 0, "closing the main frame should end the run with code 0");
        const Figures& figures = application.figures;
        Assert(11, figures.readyAtFirstIdle && figures.listeningAtFirstIdle,
               "the _READY and _LISTENING mutexes should exist from the first idle moment");
        Assert(12, application.GetMainFrame() == nullptr && application.GetCommandLineInfo() == nullptr,
               "the main frame and the command line should be gone after the run");
        const vekString marker = vekOemInfo::GetProgramTypeName() + "_READY";
        Assert(13, application.HasReadyMutex() && vekMutex::Exists(marker),
               "the _READY mutex should stay until the application goes");
        vekString message;
        message.Format("a quiet second should call idle work only after the odd timer; it was called %d times", figures.idleCallsWhileQuiet);
        // A few stray wake-ups are allowed, but a loop that kept spinning would call idle work far
        // more than 5 times in a second.
        Assert(14, figures.idleCallsWhileQuiet >= 0 && figures.idleCallsWhileQuiet <= 5, message);
        message.Format("a quiet second should take almost no processor time; it took %.3f s",
                       figures.quietProcessorSeconds);
        // 0.01 s in a quiet second is one percent of one processor.
        Assert(15, figures.quietProcessorSeconds >= 0 && figures.quietProcessorSeconds < 0.01, message);
        message.Format("idle work should follow a message at once; it came after %.1f ms", figures.idleAfterPoke);
        Assert(16, figures.idleAfterPoke >= 0 && figures.idleAfterPoke < 40, message);
    }

    // Checks both the text written and the answer given for each row, then a log whose folder does
    // not exist.
    void CheckResultLine(vekUTestScratchFolder& scratch)
    {
        struct Row
        {
            const char* what;
            const char* script;
            const char* verdict;
            const char* comment;
            const char* expected;   // null: no line
        };
        const vekString log = scratch / "results.log";
        const Row rows[] = {
            {"a plain path", "/s/t/run.vbs", "Pass", " ", "demo:/s/t/run.vbs:Pass: :\r\n"},
            {"behind the last vekcc folder", "/a/vekcc1/b/vekcc12/c/run.vbs", "Fail", "why",
             "demo:c/run.vbs:Fail:why:\r\n"},
            {"a blank script writes nothing", "  ", "Pass", " ", nullptr},
        };
        // Each row uses two numbers: 30 and 31, 32 and 33, 34 and 35. The check after the loop is
        // therefore 36.
        int check = 30;
        for (const Row& row : rows) {
            // Without this the line of an earlier row would still be there, and the blank script's
            // row could not show that nothing was written.
            Unlink(log);
            const bool written = vekFrame::WriteTestResult(log, "demo", row.script, row.verdict, row.comment);
            const vekString text = scratch.ReadFile("results.log");
            vekString message;
            message.Format("%s: the result line", row.what);
            AssertText(check++, text, row.expected == nullptr ? "" : row.expected, message);
            message.Format("%s: the answer", row.what);
            Assert(check++, written == (row.expected != nullptr), message);
        }
        const bool written =
            vekFrame::WriteTestResult(scratch / "no-such-folder/results.log", "demo", "/s/run.vbs", "Pass", " ");
        Assert(check, !written, "a result file that cannot be opened should be reported, not taken as written");
    }
};

VEK_REGISTER_UTEST(vekAppIdleTest);
