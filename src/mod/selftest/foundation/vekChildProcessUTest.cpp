// Child processes: the command line and its quoting, output read through pipes in
// portions, input written to the child, the working directory, exit codes, ending a child,
// and what is left running when the object goes.

#include "vekChildProcess.h"
#include "plProcess.h"
#include "vekPathUtils.h"
#include "vekTimer.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace
{

// Polls until the child has ended or the seconds have passed.
bool WaitForEnd(vekChildProcess& child, double seconds)
{
    // The timer runs from its construction, so the limit covers the whole wait.
    const vekTimer timer;
    while (child.IsRunning())
    {
        // The limit is checked after IsRunning, so a child found to have ended counts as ended
        // even when the time is already up.
        if (timer.GetElapsed() > seconds)
            return false;
        vekTimer::Sleep(5);
    }
    return true;
}

// Collects output until it holds `expected` or the seconds have passed.
vekString ReadUntil(vekChildProcess& child, const char* expected, double seconds)
{
    vekString output;
    const vekTimer timer;
    // When the time runs out, what was collected so far is returned. The caller has to check the
    // text and cannot take a return for success.
    while (output.Find(expected) < 0 && timer.GetElapsed() < seconds)
    {
        output += child.ReadOutput();
        vekTimer::Sleep(5);
    }
    return output;
}

// Runs a child with pipes to its end; its whole output.
vekString RunToEnd(vekChildProcess& child)
{
    vekString output;
    if (!child.Start())
        return output;
    // The result is not used: a child that hangs shows itself through missing output or a wrong
    // exit code in the caller's check.
    WaitForEnd(child, 10.0);
    // One ReadOutput may return just a part of what is waiting, so reading goes on until a piece
    // comes back empty.
    for (vekString piece = child.ReadOutput(); !piece.IsEmpty(); piece = child.ReadOutput())
        output += piece;
    return output;
}

// Whether the process runs: it exists and is not a zombie waiting to be collected.
bool IsAlive(int pid)
{
    // Asks the system instead of the vekChildProcess object, because the tests need an answer
    // after that object has gone and about processes it did not start itself.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (pid <= 0 || !std::getline(stat, line))
        return false;
    // The second field is the program name in parentheses and may itself hold blanks or
    // parentheses, so the last one is searched for. In "42 (my sh) S 1" the state letter S stands
    // two characters after it.
    const size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z' && line[close + 2] != 'X';
}

// The counterpart of WaitForEnd for a process known by its id alone.
bool BecomesDead(int pid, double seconds)
{
    const vekTimer timer;
    while (IsAlive(pid))
    {
        if (timer.GetElapsed() > seconds)
            return false;
        vekTimer::Sleep(10);
    }
    return true;
}

vekString Canonical(const vekString& path)
{
    // With the error code passed in, a path that cannot be resolved does not throw, and the path
    // comes back as it was given.
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::canonical(path.GetString(), error);
    return error ? path : vekString(canonical.c_str());
}

} // namespace

// The helpers above either watch a child through its object or watch a process id through /proc.
// Children run to their end within a test or are ended by it, so that none outlives the run.
class vekChildProcessUTest : public vekUTest
{
public:
    vekChildProcessUTest() : m_scratch("vekChildProcessUTest") {}

    bool Run() override
    {
        // Several tests write scripts or need a folder, so without the scratch folder nothing else
        // is run.
        if (!Assert(1, m_scratch.IsValid(), "The scratch folder could not be made"))
            return HasPassed();
        TestQuoting();
        TestLargeOutput();
        TestInputAndTerminate();
        TestExitCodes();
        TestWorkingDirectory();
        TestFailures();
        TestEndOnDestruction();
        TestDetach();
        TestFreshStart();
        TestWaitForOutput();
        return HasPassed();
    }

private:
    vekUTestScratchFolder m_scratch;

    void TestQuoting()
    {
        // A program in a folder whose name holds a blank prints each argument on a line.
        m_scratch.MakeFolder("with blank");
        // Both the folder and the script have a blank in their names, so an unquoted path would
        // break into pieces.
        const vekString script = m_scratch / "with blank/print args";
        Assert(10, m_scratch.WriteFile("with blank/print args", "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done\n"),
               "The script could not be written");
        // Passing the error code keeps a failure from throwing. The script then cannot be started,
        // and the rows below fail with their own messages.
        std::error_code error;
        std::filesystem::permissions(script.GetString(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace, error);

        // Backslashes count as escapes just before a quote: in the fourth row a\\b keeps both,
        // while the two before the closing quote become one. A doubled quote inside quotes gives
        // one quote, and "" alone gives an empty argument. The last row shows that no shell is
        // involved, as single quotes, $HOME and the semicolon arrive unchanged.
        static const struct
        {
            bool whole; // a whole command line, else program and arguments
            const char* arguments;
            const char* expected;
        } rows[] = {
            {false, "\"a b\" c", "[a b]\n[c]\n"},
            {false, "", ""},
            {true, "\"x\\\"y\"  z \"\"", "[x\"y]\n[z]\n[]\n"},
            {true, "a\\\\b \"c\\\\\"", "[a\\\\b]\n[c\\]\n"},
            {true, "\"one \"\"two\"\" three\"", "[one \"two\" three]\n"},
            {true, "'single quotes' $HOME;true", "['single]\n[quotes']\n[$HOME;true]\n"},
        };
        for (const auto& row : rows)
        {
            std::unique_ptr<vekChildProcess> child;
            if (row.whole)
            {
                // In a whole command line the program is the first word, so its path needs quotes
                // of its own because of the blanks.
                vekString line("\"");
                line += script;
                line += "\" ";
                line += row.arguments;
                child = std::make_unique<vekChildProcess>(line, "");
            }
            else
            {
                // With the program given separately, the path needs no quotes, and the arguments
                // alone are split.
                child = std::make_unique<vekChildProcess>(script, row.arguments, "");
            }
            child->UsePipes();
            const vekString output = RunToEnd(*child);
            vekString message;
            message.Format("Arguments %s should reach the program as %s, not %s", row.arguments, row.expected,
                           output.GetString());
            // The rows share one number, so the message has to name the row that failed.
            Assert(11, output.CompareWithCase(row.expected), message);
        }

        // The path reads /bin\sh, a form that would name no file unless the backslash were turned
        // into a slash.
        vekChildProcess backslashes("/bin\\sh", "-c \"echo found\"", "");
        backslashes.UsePipes();
        Assert(12, RunToEnd(backslashes).CompareWithCase("found\n"),
               "A program path with backslashes should be found with them as separators");
        vekChildProcess fromPath("sh", "-c \"echo found\"", "");
        fromPath.UsePipes();
        Assert(13, RunToEnd(fromPath).CompareWithCase("found\n"), "A program name alone should be found on the PATH");
    }

    void TestLargeOutput()
    {
        // 400 lines of 50 characters: 20000 in all.
        vekChildProcess child("/bin/sh",
                              "-c \"i=0; while [ $i -lt 400 ]; do "
                              "echo 0123456789012345678901234567890123456789abcdefghi; i=$((i+1)); done\"",
                              "");
        child.UsePipes();
        Assert(20, child.Start(), "The shell should start");
        // The child is waited for before anything is read. Its whole output has to fit in what
        // lies between the two processes, and has to stay readable after its end.
        Assert(21, WaitForEnd(child, 10.0), "The shell should end");
        const vekString first = child.ReadOutput();
        // The upper bound matters as much as the lower one: it shows that a single read is limited
        // and that callers have to read again.
        Assert(22, first.Length() >= 10240 && first.Length() < 20000,
               "One read should return at least 10240 characters and leave the rest");
        const vekString second = child.ReadOutput();
        Assert(23, first.Length() + second.Length() == 20000, "The rest should come with the next read");
        vekString all = first;
        all += second;
        bool lines = true;
        for (int i = 0; i < 400 && lines; ++i)
            lines = all.GetAt(i * 50 + 49) == '\n' && all.GetAt(i * 50) == '0';
        Assert(24, lines, "The output should arrive whole and in order");
        Assert(25, child.ReadOutput().IsEmpty(), "Nothing should remain after everything was read");
        Assert(26, child.GetExitCode() == 0, "The shell should have ended with 0");
    }

    void TestInputAndTerminate()
    {
        // cat returns what it reads and runs until its input closes, so it stays alive for the
        // checks until Terminate is called.
        vekChildProcess child("cat", "", "");
        child.UsePipes();
        Assert(30, child.Start() && child.IsRunning(), "cat should start and run");
        Assert(31, child.GetExitCode() == vekChildProcess::STILL_ACTIVE, "A running child should answer 259");
        Assert(32, child.WriteInput("hello\nworld\n"), "Writing to the child should succeed");
        // The answer may arrive in parts, so reading goes on until the last line is there.
        const vekString output = ReadUntil(child, "world\n", 10.0);
        Assert(33, output.CompareWithCase("hello\nworld\n"), "cat should give back what was written to it");
        Assert(34, child.Terminate(), "Terminate should end a running child");
        // 99 is the exit code given to a child ended by Terminate, which tells it from one that
        // ended by itself.
        Assert(35, !child.IsRunning() && child.GetExitCode() == 99, "A terminated child should have ended with 99");
        Assert(36, !child.Terminate(), "Terminating an ended child should answer false");
        Assert(37, !child.WriteInput("late\n"), "Writing to an ended child should fail, not end this program");

        vekChildProcess errors("/bin/sh", "-c \"echo out; echo err 1>&2\"", "");
        errors.UsePipes();
        // The order of the two texts is not checked, just that both come through the one
        // ReadOutput.
        const vekString both = RunToEnd(errors);
        Assert(38, both.Find("out\n") >= 0 && both.Find("err\n") >= 0,
               "Standard output and standard error should both be read");
    }

    void TestExitCodes()
    {
        // A child ended by a signal is reported as 128 plus the signal's number, as shells do, so
        // kill -9 gives 137.
        static const struct
        {
            const char* script;
            int code;
        } rows[] = {
            {"-c \"exit 0\"", 0},
            {"-c \"exit 7\"", 7},
            {"-c \"kill -9 $$\"", 128 + 9},
        };
        for (const auto& row : rows)
        {
            // UsePipes is left out on purpose: the start and the exit code have to work without
            // pipes, and reading or writing must fail quietly.
            vekChildProcess child("/bin/sh", row.script, "");
            Assert(40, child.Start(), "The shell should start in a session of its own");
            Assert(41, WaitForEnd(child, 10.0), "The shell should end");
            vekString message;
            message.Format("sh %s should end with %d, not %d", row.script, row.code, child.GetExitCode());
            Assert(42, child.GetExitCode() == row.code, message);
            Assert(43, child.ReadOutput().IsEmpty() && !child.WriteInput("x"),
                   "A child without pipes should have nothing to read or write");
        }
    }

    void TestWorkingDirectory()
    {
        // pwd -P prints the path with symbolic links resolved, so the expected path has to be
        // resolved in the same way.
        const vekString folder = Canonical(m_scratch.GetPath());
        vekChildProcess given("/bin/sh", "-c \"pwd -P\"", folder);
        given.UsePipes();
        AssertText(50, RunToEnd(given), folder + "\n", "The child should start in the given folder");

        // An empty folder is the current folder at construction.
        const vekString current = GetCurrentDirectory(0);
        vekChildProcess empty("/bin/sh", "-c \"pwd -P\"", "");
        empty.UsePipes();
        // The folder changes between construction and start. If the empty folder were looked up at
        // the start, the child would print the scratch folder.
        ChangeDirectory(folder);
        const vekString output = RunToEnd(empty);
        // Changed back before the check, since the current folder belongs to the whole program and
        // later tests run in it.
        ChangeDirectory(current);
        AssertText(51, output, Canonical(current) + "\n", "An empty folder should mean the folder at construction");

        vekChildProcess missing("/bin/sh", "-c \"exit 0\"", m_scratch / "missing");
        Assert(52, !missing.Start(), "A missing working folder should make the start fail");
    }

    void TestFailures()
    {
        vekChildProcess unstarted("/bin/sh", "", "");
        Assert(60, !unstarted.IsRunning() && unstarted.GetExitCode() == -1 && unstarted.ReadOutput().IsEmpty() &&
                       !unstarted.WriteInput("x") && !unstarted.Terminate(),
               "Every operation on a child never started should fail quietly");

        // The file is missing in a folder that exists, so the failure comes from the program
        // itself. A failed start has to leave the object in the same state as no start at all.
        vekChildProcess missing(m_scratch / "no such program", "", "");
        missing.UsePipes();
        Assert(61, !missing.Start(), "A missing program should make the start fail");
        Assert(62, !missing.IsRunning() && missing.GetExitCode() == -1 && missing.ReadOutput().IsEmpty() &&
                       !missing.WriteInput("x") && !missing.Terminate(),
               "Every operation after a failed start should fail quietly");

        // The file is written but not made executable, unlike the script in TestQuoting.
        m_scratch.WriteFile("not executable", "#!/bin/sh\necho no\n");
        vekChildProcess notExecutable(m_scratch / "not executable", "", "");
        Assert(63, !notExecutable.Start(), "A file that may not be run should make the start fail");
        vekChildProcess blank("   ", "");
        Assert(64, !blank.Start(), "A blank command line should make the start fail");
        vekChildProcess unknown("no-such-program-anywhere", "");
        Assert(65, !unknown.Start(), "A name found nowhere on the PATH should make the start fail");
    }

    void TestEndOnDestruction()
    {
        // Declared outside the block, because both ids are needed after the child object has gone.
        int pid = 0;
        int grandchild = 0;
        {
            // The shell reports itself and a process it started, then waits.
            vekChildProcess child("/bin/sh", "-c \"sleep 60 & echo $$ $!; wait\"", "");
            child.UsePipes();
            Assert(70, child.Start(), "The shell should start");
            // $$ is the shell's own id and $! that of the sleep it put in the background. Both
            // come on one line, so the newline shows that the line is complete.
            const vekString line = ReadUntil(child, "\n", 10.0);
            Assert(71, std::sscanf(line.GetString(), "%d %d", &pid, &grandchild) == 2 && IsAlive(pid) &&
                           IsAlive(grandchild),
                   "The shell should report itself and the process it started");
        }
        // There is no waiting here: the destructor has to have ended and collected the child by
        // the time it returns.
        Assert(72, !IsAlive(pid), "The child should be ended and collected when its object goes");
        // The sleep is a child of the shell and not of this program, which cannot collect it, so
        // it is given some time to disappear.
        Assert(73, BecomesDead(grandchild, 5.0), "What the child started should be ended with it");

        // With exec the sleep takes over the shell's process, so the printed id is that of the
        // process to be ended.
        vekChildProcess restarted("/bin/sh", "-c \"echo $$; exec sleep 60\"", "");
        restarted.UsePipes();
        restarted.Start();
        const int first = std::atoi(ReadUntil(restarted, "\n", 10.0));
        Assert(74, restarted.Start() && !IsAlive(first), "A second Start should end the first child");
        restarted.Terminate();
    }

    void TestDetach()
    {
        int pid = 0;
        {
            vekChildProcess child("/bin/sh", "-c \"echo $$; exec sleep 60\"", "");
            child.UsePipes();
            // Detach is called before Start and has to hold for the child started afterwards.
            child.Detach();
            Assert(80, child.Start(), "The shell should start");
            pid = std::atoi(ReadUntil(child, "\n", 10.0));
        }
        Assert(81, IsAlive(pid), "A detached child should run on after its object went");
        // The test has to end the child itself, or it would sleep on after the run. The guard is
        // needed because kill with an id of 0 would signal this program's own process group.
        if (pid > 0)
            kill(pid, SIGKILL);
        Assert(82, BecomesDead(pid, 5.0), "The detached child should be collected once it ends");
    }

    // A child starts as a fresh program: no descriptor of this process but its pipes, no
    // signal blocked or ignored, whatever this process blocks or ignores.
    void TestFreshStart()
    {
        // Opened without the close-on-exec flag, so by default a new program would inherit it.
        const int held = open("/dev/null", O_RDONLY);
        struct sigaction ignore{};
        struct sigaction before{};
        // An ignored signal stays ignored across exec, whereas a handler would be reset, so
        // ignoring is the case to test.
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGUSR1, &ignore, &before);
        sigset_t blocked;
        sigset_t mask;
        sigemptyset(&blocked);
        sigaddset(&blocked, SIGUSR2);
        // The signal mask is inherited across fork and exec too. The old mask is kept for putting
        // it back.
        pthread_sigmask(SIG_BLOCK, &blocked, &mask);

        // grep takes the shell's place (exec) and reads its own masks: the shell's would show
        // what it blocks for a moment around starting a command of its own.
        const std::string script = "-c \"[ -e /proc/$$/fd/" + std::to_string(held) +
                                   " ] && echo held; exec grep -E '^Sig(Blk|Ign)' /proc/self/status\"";
        vekChildProcess child("/bin/sh", script.c_str(), "");
        child.UsePipes();
        const vekString output = RunToEnd(child);

        // Mask, action and descriptor are put back before the checks, so that the tests that
        // follow run as if nothing had been changed.
        pthread_sigmask(SIG_SETMASK, &mask, nullptr);
        sigaction(SIGUSR1, &before, nullptr);
        close(held);
        // A number of at least 3 is not one of the standard streams, which the child has in any
        // case and which would make the shell print "held".
        Assert(90, held >= 3 && output.Find("held") < 0, "A descriptor of this process should not reach the child");
        // Signals 1 to 31; the C library sets its own reserved real-time signals itself.
        unsigned long long blockedBits = ~0ULL;
        // Starting with every bit set makes an unread value fail the check instead of passing as
        // zero.
        unsigned long long ignoredBits = ~0ULL;
        // A blank in the format matches the newline and tab of the status lines. The system lists
        // SigBlk before SigIgn, the order expected here.
        const int read = std::sscanf(output.GetString(), "SigBlk: %llx SigIgn: %llx", &blockedBits, &ignoredBits);
        // Signal n is bit n - 1, so 0x7fffffff covers signals 1 to 31, among them the SIGUSR1 and
        // SIGUSR2 set up above.
        Assert(91, read == 2 && (blockedBits & 0x7fffffffULL) == 0 && (ignoredBits & 0x7fffffffULL) == 0,
               "The child should start with no signal blocked or ignored");
    }

    // A reader waits for output as a terminal does: nothing comes while the child is quiet,
    // its output ends the wait, and so does its end.
    void TestWaitForOutput()
    {
        // This test uses the class platform::Process directly. Its arguments are given one by one,
        // so no quoting is involved.
        platform::Process child;
        const bool started =
            child.Start({"/bin/sh", "-c", "read line; echo \"$line\"; read line"}, "", platform::Process::Mode::Pipes);
        // The shell is waiting in its first read and has printed nothing, so the wait has to run
        // out and answer false.
        Assert(92, started && !child.WaitForOutput(50), "A wait with nothing written should end at its time");
        child.Write("word\n", 5);
        bool answered = child.WaitForOutput(30000);
        char buffer[16] = {};
        // Reading one byte less than the buffer holds keeps the last zero in place, so the text is
        // terminated. "word" and its newline make the 5 bytes.
        answered = answered && child.Read(buffer, sizeof buffer - 1) == 5 && std::string(buffer) == "word\n";
        // Satisfies the second read, which has kept the shell alive until now. The shell then ends
        // without printing anything more.
        child.Write("\n", 1);
        // WaitForOutput answers true for the end of the output as well, so it is the Read giving 0
        // or less that tells the end from new text.
        Assert(93, answered && child.WaitForOutput(30000) && child.Read(buffer, sizeof buffer) <= 0,
               "A wait should end on the child's output and on its end");
        platform::Process unstarted;
        Assert(94, !unstarted.WaitForOutput(0), "Without pipes there is nothing to wait for");
    }
};

VEK_REGISTER_UTEST(vekChildProcessUTest);
