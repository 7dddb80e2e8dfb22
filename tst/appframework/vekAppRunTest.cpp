// The program as a process, offscreen: start-up to its _READY mutex, an idle program that
// takes next to no processor time, a second instance refused with a message and exit code
// 3 while the first runs on, SIGTERM and SIGINT closing it through the normal shutdown (code
// 0, every marker mutex released), "-utest list" with "-r" showing the main window and
// writing the script's result line at close, a missing script, and result files and test
// logs that cannot be opened. Its marker mutexes live in a runtime folder of the test's own.

#include "vekUTest.h"
#include "vekUTestScratchFolder.h"

#include "plClock.h"
#include "plNamedMutex.h"
#include "plProcess.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

const char* const kProgram = ORVANE_PROGRAM;

uint64_t Ticks()
{
    return platform::Clock::TickCount64();
}

void Sleep(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The program as a child with its output collected.
class Child
{
public:
    bool Start(const std::vector<std::string>& words)
    {
        std::vector<std::string> arguments{kProgram};
        arguments.insert(arguments.end(), words.begin(), words.end());
        return m_process.Start(arguments, std::string(), platform::Process::Mode::Pipes);
    }
    void Drain()
    {
        char buffer[4096];
        int n;
        while ((n = m_process.Read(buffer, sizeof buffer)) > 0)
            m_output.append(buffer, n);
    }
    // Waits for the condition while collecting output; false after the time.
    template <class Condition> bool WaitFor(Condition condition, int milliseconds)
    {
        const uint64_t end = Ticks() + milliseconds;
        for (;;) {
            Drain();
            if (condition())
                return true;
            if (Ticks() > end)
                return false;
            Sleep(5);
        }
    }
    bool WaitEnded(int milliseconds)
    {
        return WaitFor([this] { return m_process.GetState() == platform::Process::State::Ended; }, milliseconds);
    }
    bool IsRunning() { return m_process.GetState() == platform::Process::State::Running; }
    void Signal(int number) { kill(m_process.GetId(), number); }
    int GetExitCode() { return m_process.GetExitCode(); }
    int GetId() const { return m_process.GetId(); }
    const std::string& GetOutput() const { return m_output; }
    void Kill() { m_process.Kill(99); }

private:
    platform::Process m_process;
    std::string m_output;
};

// User and system processor time of a process, in clock ticks.
long long ProcessorTicks(int pid)
{
    const std::string stat = ReadText("/proc/" + std::to_string(pid) + "/stat");
    const size_t close = stat.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    long long utime = 0, stime = 0;
    for (int index = 3; fields >> field; ++index) {
        if (index == 14)
            utime = std::atoll(field.c_str());
        else if (index == 15) {
            stime = std::atoll(field.c_str());
            return utime + stime;
        }
    }
    return -1;
}

long ResidentKilobytes(int pid)
{
    std::istringstream status(ReadText("/proc/" + std::to_string(pid) + "/status"));
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

bool Exists(const char* name)
{
    return platform::NamedMutex::Exists(name);
}

} // namespace

class vekAppRunTest : public vekUTest
{
public:
    bool Run() override
    {
        vekUTestScratchFolder scratch("vekAppRunTest");
        if (!Assert(1, scratch.IsValid(), "no scratch folder"))
            return false;
        m_scratch = scratch.GetPath().GetString();
        chmod(m_scratch.c_str(), 0700);
        setenv("XDG_RUNTIME_DIR", m_scratch.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);

        CheckStartIdleSecondInstanceAndTerm();
        CheckInterrupt();
        CheckScriptRun(scratch);
        CheckMissingScript();
        CheckUnwritableFiles(scratch);
        return HasPassed();
    }

private:
    std::string m_scratch;

    // Starts the program and waits for its _READY mutex; a failure is check `check`, and the
    // child is ended then.
    bool StartReady(Child& child, const std::vector<std::string>& words, int check, const char* what)
    {
        child.Start(words);
        const bool ready = child.WaitFor([] { return Exists("Orvane_READY"); }, 30000);
        if (!Assert(check, ready, (std::string(what) + "; output: " + child.GetOutput()).c_str()))
            child.Kill();
        return ready;
    }

    // Sends the signal and waits for the end; false (and the child ended) when it does not end.
    bool SignalEnded(Child& child, int number)
    {
        child.Signal(number);
        const bool ended = child.WaitEnded(20000);
        if (!ended)
            child.Kill();
        return ended;
    }

    void CheckStartIdleSecondInstanceAndTerm()
    {
        Child first;
        const uint64_t start = Ticks();
        if (!Assert(10, first.Start({}), "the program should start"))
            return;
        const bool ready = first.WaitFor([] { return Exists("Orvane_READY"); }, 30000);
        const double startUp = static_cast<double>(Ticks() - start);
        if (!Assert(11, ready, ("the program should make its _READY mutex; output: " + first.GetOutput()).c_str())) {
            first.Kill();
            return;
        }
        Assert(12, Exists("Orvane_LISTENING") && Exists("vekOrvaneRunning"),
               "the _LISTENING and running mutexes should exist once the program is up");

        // Idle: a program that polls would take a percent or more of a core.
        Sleep(500);
        const long long before = ProcessorTicks(first.GetId());
        const int seconds = 10;
        first.WaitFor([] { return false; }, seconds * 1000);
        const long long after = ProcessorTicks(first.GetId());
        const double percent = 100.0 * static_cast<double>(after - before) / sysconf(_SC_CLK_TCK) / seconds;
        const long resident = ResidentKilobytes(first.GetId());
        std::printf("  start-up to _READY %.0f ms, idle processor %.2f %% of a core over %d s, resident %ld kB\n",
                    startUp, percent, seconds, resident);
        char message[160];
        std::snprintf(message, sizeof message, "an idle program should use under 1%% of a core; it used %.2f %%", percent);
        Assert(13, before >= 0 && after >= before && percent < 1.0, message);

        Child second;
        second.Start({});
        const bool refused = second.WaitEnded(30000);
        Assert(14, refused && second.GetExitCode() == 3,
               ("a second instance should end with code 3; output: " + second.GetOutput()).c_str());
        Assert(15, second.GetOutput().find("already running. This instance will now exit.") != std::string::npos,
               ("a second instance should say the program runs already; output: " + second.GetOutput()).c_str());
        Assert(16, first.IsRunning() && Exists("Orvane_READY") && Exists("vekOrvaneRunning"),
               "the first instance should run on undisturbed");

        const bool ended = SignalEnded(first, SIGTERM);
        Assert(17, ended && first.GetExitCode() == 0,
               ("SIGTERM should close the program with code 0; output: " + first.GetOutput()).c_str());
        Assert(18, !Exists("Orvane_READY") && !Exists("Orvane_LISTENING") && !Exists("vekOrvaneRunning"),
               "every marker mutex should be released at the end");
    }

    void CheckInterrupt()
    {
        Child child;
        if (!StartReady(child, {}, 20, "the program should come up again"))
            return;
        const bool ended = SignalEnded(child, SIGINT);
        Assert(21, ended && child.GetExitCode() == 0, ("SIGINT should close the program with code 0; output: " +
                                                         child.GetOutput()).c_str());
        Assert(22, !Exists("vekOrvaneRunning"), "the running mutex should be released after SIGINT");
    }

    void CheckScriptRun(vekUTestScratchFolder& scratch)
    {
        scratch.MakeFolder("vektestDemo");
        scratch.WriteFile("vektestDemo/run.vbs", "' a script\n");
        const std::string script = m_scratch + "/vektestDemo/run.vbs";
        const std::string log = m_scratch + "/script-results.log";
        Child child;
        if (!StartReady(child, {"-utest", "list", "-test", log, "-r", script}, 30,
                        "\"-utest list\" with \"-r\" should go on to the main window"))
            return;
        const bool ended = SignalEnded(child, SIGTERM);
        Assert(31, ended && child.GetExitCode() == 0, ("the script run should end with code 0; output: " +
                                                         child.GetOutput()).c_str());
        const std::string text = ReadText(log);
        // Offscreen nobody can give the verdict, so the run is not counted as passed.
        Assert(32, text == "vektestDemo:" + script + ":Fail:No display to ask for the verdict:\r\n",
               ("the result line should name the test, the script and the verdict: " + text).c_str());
    }

    void CheckMissingScript()
    {
        Child child;
        const std::string script = m_scratch + "/no-such-script.vbs";
        if (!StartReady(child, {"-test", m_scratch + "/missing.log", "-r", script}, 40,
                        "a missing script should not stop the program"))
            return;
        SignalEnded(child, SIGTERM);
        Assert(41, child.GetOutput().find("Command line script not found") != std::string::npos &&
                       child.GetOutput().find(script) != std::string::npos,
               ("a missing script should be named: " + child.GetOutput()).c_str());
        Assert(42, ReadText(m_scratch + "/missing.log").empty(), "a missing script should write no result line");
    }

    void CheckUnwritableFiles(vekUTestScratchFolder& scratch)
    {
        scratch.MakeFolder("vektestDemo");
        scratch.WriteFile("vektestDemo/run.vbs", "' a script\n");
        Child child;
        const std::string log = m_scratch + "/no-such-folder/results.log";
        if (!StartReady(child, {"-test", log, "-r", m_scratch + "/vektestDemo/run.vbs"}, 50, "the program should come up"))
            return;
        SignalEnded(child, SIGTERM);
        Assert(51, child.GetOutput().find("cannot be opened for writing") != std::string::npos &&
                       child.GetOutput().find(log) != std::string::npos,
               ("a result file that cannot be opened should be reported: " + child.GetOutput()).c_str());

        Child run;
        const std::string testLog = m_scratch + "/no-such-folder/utest.log";
        run.Start({"-utest", "355", "-log", testLog});
        run.WaitEnded(60000);
        Assert(52, run.GetOutput().find("The test log " + testLog + " cannot be opened for writing") != std::string::npos,
               ("a test log that cannot be opened should be reported: " + run.GetOutput()).c_str());
    }
};

VEK_REGISTER_UTEST(vekAppRunTest);
