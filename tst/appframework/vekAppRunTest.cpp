// The program as a process, offscreen: start-up to its _READY mutex, an idle program that
// takes next to no processor time, a second instance refused with a message and exit code
// 3 while the first runs on, SIGTERM, SIGINT and SIGHUP closing it through the normal
// shutdown (code 0, every marker mutex released and no marker file left), "-utest list"
// with "-r" showing the main window and writing the script's result line at close, a
// missing script, and result files and test logs that cannot be opened. The program runs
// as an I++ proxy (no client comes) in a folder of its own, its marker mutexes in a
// runtime folder of the test's own; a program without a private folder for its
// single-instance guard refuses to start, and so does one whose guard lock another process
// keeps (after a while, not for ever).

#include "../comms/vekCommsTestKit.h"
#include "../vekOrvaneProgram.h"
#include "vekUTest.h"

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

using namespace vekOrvaneProgram;

class vekAppRunTest : public vekUTest
{
public:
    bool Run() override
    {
        Folder folder("vekAppRunTest");
        if (!Assert(1, folder.IsValid(), "no program folder"))
            return false;
        const std::vector<int> ports = vekCommsTestKit::FreePorts(2);
        folder.WriteConfiguration(ProxyConfiguration(ports[0], ports[1]));
        m_folder = &folder;
        m_scratch = folder.Path();

        CheckStartIdleSecondInstanceAndTerm();
        CheckInterrupt();
        CheckScriptRun();
        CheckMissingScript();
        CheckUnwritableFiles();
        CheckGuardFolderNotPrivate();
        CheckGuardLockHeld();
        CheckGuardLockHeldAtShutdown();
        return HasPassed();
    }

private:
    Folder* m_folder = nullptr;
    std::string m_scratch;

    // Starts the program and waits for its _READY mutex; a failure is check `check`, and the
    // child is ended then.
    bool StartReady(Child& child, const std::vector<std::string>& words, int check, const char* what)
    {
        child.Start(words);
        const bool ready = child.WaitReady();
        if (!Assert(check, ready, (std::string(what) + "; output: " + child.GetOutput()).c_str()))
            child.Kill();
        return ready;
    }

    void CheckStartIdleSecondInstanceAndTerm()
    {
        Child first(*m_folder);
        const uint64_t start = Ticks();
        if (!Assert(10, first.Start({}), "the program should start"))
            return;
        const bool ready = first.WaitFor([] { return Exists("Orvane_READY"); }, 30000);
        const double startUp = static_cast<double>(Ticks() - start);
        if (!Assert(11, ready, ("the program should make its _READY mutex; output: " + first.GetOutput()).c_str())) {
            first.Kill();
            return;
        }
        // The _LISTENING mutex is made just after _READY, in the same idle moment.
        Assert(12, first.WaitFor([] { return Exists("Orvane_LISTENING") && Exists("vekOrvaneRunning"); }, 30000),
               "the _LISTENING and running mutexes should exist once the program is up");

        // Idle: a program that spins takes a whole core.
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
        // Only a spinning program is caught here (a busy machine shares its cores); the idle
        // figure itself is vekProgramBench's.
        std::snprintf(message, sizeof message, "an idle program spins: it used %.2f %% of a core", percent);
        Assert(13, before >= 0 && after >= before && percent < 50.0, message);

        Child second(*m_folder);
        second.Start({});
        const bool refused = second.WaitEnded(30000);
        Assert(14, refused && second.GetExitCode() == 3,
               ("a second instance should end with code 3; output: " + second.GetOutput()).c_str());
        Assert(15, second.GetOutput().find("already running. This instance will now exit.") != std::string::npos,
               ("a second instance should say the program runs already; output: " + second.GetOutput()).c_str());
        Assert(16, first.IsRunning() && Exists("Orvane_READY") && Exists("vekOrvaneRunning"),
               "the first instance should run on undisturbed");

        const bool ended = first.SignalEnded(SIGTERM);
        Assert(17, ended && first.GetExitCode() == 0,
               ("SIGTERM should close the program with code 0; output: " + first.GetOutput()).c_str());
        Assert(18, !Exists("Orvane_READY") && !Exists("Orvane_LISTENING") && !Exists("vekOrvaneRunning"),
               "every marker mutex should be released at the end");
    }

    // Without a runtime folder of the session, the guard's folder orvane-<uid> in the temporary
    // folder is open to other users or a link: the program says why and does not start, as a
    // second instance would otherwise start unseen.
    void CheckGuardFolderNotPrivate()
    {
        const fs::path shared = fs::path(m_scratch) / "shared";
        const fs::path own = shared / ("orvane-" + std::to_string(getuid()));
        std::error_code error;
        fs::create_directories(shared, error);
        fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit, error);
        struct Row
        {
            const char* what;
            bool link;
        };
        const Row rows[] = {{"a folder open to every user", false}, {"a link to a private folder", true}};
        int check = 60;
        for (const Row& row : rows) {
            fs::remove_all(own, error);
            if (row.link) {
                fs::create_directory_symlink(fs::path(m_scratch) / "runtime", own, error);
            } else {
                fs::create_directory(own, error);
                fs::permissions(own, fs::perms::all, error);
            }
            const char* tmp = std::getenv("TMPDIR");
            const std::string keptTmp = tmp != nullptr ? tmp : "";
            setenv("TMPDIR", shared.c_str(), 1);
            unsetenv("XDG_RUNTIME_DIR");
            Child child(*m_folder);
            child.Start({});
            setenv("XDG_RUNTIME_DIR", (m_scratch + "/runtime").c_str(), 1);
            if (tmp != nullptr)
                setenv("TMPDIR", keptTmp.c_str(), 1);
            else
                unsetenv("TMPDIR");
            const bool ended = child.WaitEnded(30000);
            if (!ended)
                child.Kill();
            Assert(check++, ended && child.GetExitCode() == 5 && child.GetOutput().find("cannot start") != std::string::npos &&
                                child.GetOutput().find(own.string()) != std::string::npos,
                   (std::string(row.what) + " as the guard's folder: the program should say it cannot start and end with code 5; " +
                    (ended ? "it ended with code " + std::to_string(child.GetExitCode()) : std::string("it kept running")) +
                    ", output: " + child.GetOutput())
                       .c_str());
        }
        fs::remove_all(own, error);
    }

    // Another process keeps the guard lock of the named mutexes in the runtime folder: the
    // program waits for it a while, then says it cannot start and ends with code 5, instead of
    // hanging at its start for ever.
    void CheckGuardLockHeld()
    {
        const std::string guard = m_scratch + "/runtime/.orvane-mutex.guard";
        const int held = open(guard.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        Assert(70, held >= 0 && flock(held, LOCK_EX | LOCK_NB) == 0, "the test could not hold the guard lock");
        Child child(*m_folder);
        child.Start({});
        // Generous: the program gives up on the guard well before this.
        const bool ended = child.WaitEnded(120000);
        if (held >= 0)
            close(held);
        if (!ended)
            child.Kill();
        Assert(71, ended && child.GetExitCode() == 5 &&
                       child.GetOutput().find("single-instance guard could not be taken") != std::string::npos,
               (std::string("with the guard lock held elsewhere the program should say it cannot start and end with code 5; ") +
                (ended ? "it ended with code " + std::to_string(child.GetExitCode()) : std::string("it kept waiting")) +
                ", output: " + child.GetOutput())
                   .c_str());
    }

    // Another process takes the guard lock while the program runs: its shutdown waits for the
    // lock once, at most the README's 10 seconds for all its markers together (not 10 seconds
    // for each), then leaves the markers for the next start to clear.
    void CheckGuardLockHeldAtShutdown()
    {
        Child child(*m_folder);
        if (!StartReady(child, {}, 75, "the program should come up before the guard is taken"))
            return;
        const std::string guard = m_scratch + "/runtime/.orvane-mutex.guard";
        const int held = open(guard.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        Assert(76, held >= 0 && flock(held, LOCK_EX | LOCK_NB) == 0, "the test could not hold the guard lock");
        const uint64_t start = Ticks();
        child.Signal(SIGTERM);
        // Generous beside the one wait of 10 s; a wait for each marker would take 40 s.
        const bool ended = child.WaitEnded(30000);
        const uint64_t took = Ticks() - start;
        const std::string left = MarkerFiles();
        if (held >= 0)
            close(held);
        if (!ended)
            child.Kill();
        Assert(77, ended && child.GetExitCode() == 0 && !left.empty(),
               ("with the guard lock held elsewhere the program should end within one wait for the lock and leave its "
                "markers; " +
                (ended ? "it ended with code " + std::to_string(child.GetExitCode()) + " after " + std::to_string(took) + " ms"
                       : std::string("it was still running after 30 s")) +
                ", markers left:" + left)
                   .c_str());
        // The next start clears what was left.
        Child next(*m_folder);
        if (StartReady(next, {}, 78, "the program should start again over the markers left"))
            Assert(79, next.SignalEnded(SIGTERM), "the next program should end on SIGTERM");
    }

    // The marker files left in the test's runtime folder (the guard file of the mutexes aside).
    std::string MarkerFiles() const
    {
        std::string names;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(m_scratch + "/runtime", error))
            if (entry.path().filename().string().rfind('.', 0) != 0)
                names += " " + entry.path().filename().string();
        return names;
    }

    // Ctrl+C and the end of the terminal close the program as SIGTERM does.
    void CheckInterrupt()
    {
        struct Case
        {
            int signal;
            const char* name;
            int check;
        };
        const Case cases[] = {{SIGINT, "SIGINT", 20}, {SIGHUP, "SIGHUP", 23}};
        for (const Case& c : cases) {
            Child child(*m_folder);
            if (!StartReady(child, {}, c.check, "the program should come up again"))
                continue;
            const bool ended = child.SignalEnded(c.signal);
            Assert(c.check + 1, ended && child.GetExitCode() == 0,
                   (std::string(c.name) + " should close the program with code 0; output: " + child.GetOutput()).c_str());
            const std::string left = MarkerFiles();
            Assert(c.check + 2, left.empty(),
                   (std::string("no marker file should be left after ") + c.name + "; left:" + left).c_str());
        }
    }

    void CheckScriptRun()
    {
        fs::create_directories(m_scratch + "/vektestDemo");
        WriteText(m_scratch + "/vektestDemo/run.vbs", "' a script\n");
        const std::string script = m_scratch + "/vektestDemo/run.vbs";
        const std::string log = m_scratch + "/script-results.log";
        Child child(*m_folder);
        if (!StartReady(child, {"-utest", "list", "-test", log, "-r", script}, 30,
                        "\"-utest list\" with \"-r\" should go on to the main window"))
            return;
        const bool ended = child.SignalEnded(SIGTERM);
        Assert(31, ended && child.GetExitCode() == 0, ("the script run should end with code 0; output: " +
                                                         child.GetOutput()).c_str());
        const std::string text = ReadText(log);
        // Offscreen nobody can give the verdict, so the run is not counted as passed.
        Assert(32, text == "vektestDemo:" + script + ":Fail:No display to ask for the verdict:\r\n",
               ("the result line should name the test, the script and the verdict: " + text).c_str());
    }

    void CheckMissingScript()
    {
        Child child(*m_folder);
        const std::string script = m_scratch + "/no-such-script.vbs";
        if (!StartReady(child, {"-test", m_scratch + "/missing.log", "-r", script}, 40,
                        "a missing script should not stop the program"))
            return;
        child.SignalEnded(SIGTERM);
        Assert(41, child.GetOutput().find("Command line script not found") != std::string::npos &&
                       child.GetOutput().find(script) != std::string::npos,
               ("a missing script should be named: " + child.GetOutput()).c_str());
        Assert(42, ReadText(m_scratch + "/missing.log").empty(), "a missing script should write no result line");
    }

    void CheckUnwritableFiles()
    {
        Child child(*m_folder);
        const std::string log = m_scratch + "/no-such-folder/results.log";
        if (!StartReady(child, {"-test", log, "-r", m_scratch + "/vektestDemo/run.vbs"}, 50, "the program should come up"))
            return;
        child.SignalEnded(SIGTERM);
        Assert(51, child.GetOutput().find("cannot be opened for writing") != std::string::npos &&
                       child.GetOutput().find(log) != std::string::npos,
               ("a result file that cannot be opened should be reported: " + child.GetOutput()).c_str());

        Child run(*m_folder);
        const std::string testLog = m_scratch + "/no-such-folder/utest.log";
        run.Start({"-utest", "355", "-log", testLog});
        run.WaitEnded(60000);
        Assert(52, run.GetOutput().find("The test log " + testLog + " cannot be opened for writing") != std::string::npos,
               ("a test log that cannot be opened should be reported: " + run.GetOutput()).c_str());
    }
};

VEK_REGISTER_UTEST(vekAppRunTest);
