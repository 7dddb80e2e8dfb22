// Crash reports of real fatal signals, made by a helper program in a child process: the file
// name, the report's contents, the program ending by its signal as it would without the
// report, and two crashes within one second giving two files.

#include "vekChildProcess.h"
#include "vekCrashDump.h"
#include "vekTimeStamp.h"
#include "vekTimer.h"
#include "vekUTest.h"
#include "vekUTestEnvironment.h"
#include "vekUTestScratchFolder.h"

#include "plCrashHandler.h"

#include <algorithm>
#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace
{

// One file of the report folder, read whole; the name is without its folder, so that kReportName
// can match it.
struct Report
{
    std::string name;
    std::string text;
};

// The files of the folder, by name.
std::vector<Report> ReadReports(const std::string& folder)
{
    std::vector<Report> reports;
    // With an error code, a folder that cannot be opened gives an empty list instead of an
    // exception, and the caller's count check then fails.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    {
        std::ifstream file(entry.path());
        reports.push_back({entry.path().filename().string(),
                           std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>())});
    }
    // Directory order is unspecified. Sorting also puts a plain name before its numbered sibling,
    // since '.' sorts before '_'.
    std::sort(reports.begin(), reports.end(), [](const Report& a, const Report& b) { return a.name < b.name; });
    return reports;
}

// Empties the folder but keeps it. The tests count files, so reports left from an earlier step
// would spoil the next count.
void ClearFolder(const std::string& folder)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        std::filesystem::remove(entry.path(), error);
}

// Polls every 5 ms until the child ends or the time is up. It does not stop a child that is still
// running; it only answers false.
bool WaitForEnd(vekChildProcess& child, double seconds)
{
    const vekTimer timer;
    while (child.IsRunning() && timer.GetElapsed() < seconds)
        vekTimer::Sleep(5);
    // Asked afresh, so a child that ends just as the time runs out still counts as ended.
    return !child.IsRunning();
}

// A backtrace line as the system writes it: "program(function+0x1f)[0x55d0c0de]".
bool HasBacktrace(const std::string& text)
{
    // The backtrace is the stretch between the two headings, which must come in this order.
    const size_t start = text.find("Backtrace:\n");
    const size_t end = text.find("Memory map:\n");
    if (start == std::string::npos || end == std::string::npos || end < start)
        return false;
    // Searching only this stretch matters because a memory map also names the program, which would
    // satisfy the search below without any real frame.
    const std::string frames = text.substr(start, end - start);
    // The heading itself ends one line, so three line ends mean at least two lines after it.
    return std::count(frames.begin(), frames.end(), '\n') >= 3 && frames.find("vekcrashchild") != std::string::npos &&
           frames.find("[0x") != std::string::npos;
}

// Group 1 is the time to the second, group 2 the counter that tells reports of one second apart.
// Group 2 has length 0 when there is no counter.
const std::regex kReportName("DebugInfo_([0-9]{14})(_[0-9]+)?\\.dmp");

} // namespace

// Runs four parts in turn over one scratch folder. The first calls the report writer inside the
// test process; the others start the helper program, since a fatal signal would end the test
// itself. Parts that use the helper point TMPDIR at the scratch folder before starting it, because
// that is where they look for its reports.
class vekCrashDumpTest : public vekUTest
{
public:
    vekCrashDumpTest() : m_scratch("vekCrashDumpTest") {}

    bool Run() override
    {
        if (!Assert(1, m_scratch.IsValid(), "The scratch folder could not be made"))
            return HasPassed();
        // Set before the parts run, as each of them builds its paths or its TMPDIR from it.
        m_folder = m_scratch.GetPath().GetString();
        TestUniqueNames();
        TestReportOnRequest();
        TestSignals();
        TestTwoInOneSecond();
        return HasPassed();
    }

private:
    vekUTestScratchFolder m_scratch;
    std::string m_folder;

    // Runs the helper to its end: its exit code, -1 when it did not end.
    int RunChild(const char* mode)
    {
        vekChildProcess child(VEK_CRASH_CHILD, mode, "");
        // A failed start gives -1 too. No caller expects that value: they want 0 or 128 plus a
        // signal number, so either failure shows up in their exit code check.
        if (!child.Start() || !WaitForEnd(child, 30.0))
            return -1;
        return child.GetExitCode();
    }

    void TestUniqueNames()
    {
        // Reports made in a row within one second never share a file.
        std::vector<std::string> paths;
        for (int i = 0; i < 3; ++i)
        {
            char path[PATH_MAX];
            // The folder is passed with its closing slash. The call returns an open descriptor and
            // puts the chosen name into path, which is read after the loop.
            const int fd = platform::CrashHandler::CreateReportFile((m_folder + "/").c_str(), "Unique_", ".txt", path,
                                                                    sizeof path);
            Assert(10, fd >= 0, "A report file should be made");
            // The null second argument stands for a report without a signal, which check 15 finds
            // as "Signal: none".
            WriteCrashDump(fd, nullptr);
            platform::CrashHandler::CloseReportFile(fd);
            paths.push_back(path);
        }
        const std::regex pattern(".*/Unique_([0-9]{14})(_[0-9]+)?\\.txt");
        std::smatch first;
        Assert(11, std::regex_match(paths[0], first, pattern) && first[2].length() == 0,
               "The first name should be the prefix, fourteen digits and the suffix");
        std::smatch last;
        // The clock may move on between the three calls. Only when the first and third names share
        // their digits must the second share them too, and then the names end in .txt, _2.txt and
        // _3.txt. Otherwise the counters are not checked.
        if (std::regex_match(paths[2], last, pattern) && last[1] == first[1])
            Assert(12, paths[1].find("_2.txt") != std::string::npos && paths[2].find("_3.txt") != std::string::npos,
                   "Further names of the same second should end in _2 and _3");
        // Unlike the counters, this must hold even when the second changes in between.
        Assert(13, paths[0] != paths[1] && paths[1] != paths[2] && paths[0] != paths[2], "No two names should be the same");
        const std::vector<Report> reports = ReadReports(m_folder);
        Assert(14, reports.size() == 3, "Three files should exist");
        for (const Report& report : reports)
            Assert(15, report.text.find("Signal: none") != std::string::npos && report.text.find("Backtrace:\n") != std::string::npos,
                   "A report written on request should say so and hold a backtrace");
        ClearFolder(m_folder);
    }

    // Takes the time before and after the helper runs and expects the report's digits to lie
    // between the two, so a run that crosses into another second still passes.
    void TestReportOnRequest()
    {
        const vekUTestEnvironment reportsHere("TMPDIR", m_folder.c_str());
        const vekString before = GetCompactDateTime(3);
        Assert(20, RunChild("report") == 0, "Writing a report on request should end the helper normally");
        const vekString after = GetCompactDateTime(3);
        const std::vector<Report> reports = ReadReports(m_folder);
        std::smatch match;
        // With any other number of files the match is not tried and stays empty, which the guard
        // below relies on.
        Assert(21, reports.size() == 1 && std::regex_match(reports[0].name, match, kReportName) && match[2].length() == 0,
               "One report named DebugInfo_<fourteen digits>.dmp should be in the temporary folder");
        if (!match.empty())
            Assert(22, match[1].str() >= before.GetString() && match[1].str() <= after.GetString(),
                   "The fourteen digits should be the local date and time of the report");
        if (!reports.empty())
            Assert(23, HasBacktrace(reports[0].text), "The report should hold a backtrace of the helper");
        ClearFolder(m_folder);
    }

    void TestSignals()
    {
        const vekUTestEnvironment reportsHere("TMPDIR", m_folder.c_str());
        // Running out of stack reaches memory that may not be touched, so "overflow" ends by
        // SIGSEGV like the null write. It also needs the handler to work when the normal stack is
        // used up.
        static const struct
        {
            const char* mode;
            int signal;
            const char* name;
        } rows[] = {
            {"segv", SIGSEGV, "SIGSEGV"},
            {"abort", SIGABRT, "SIGABRT"},
            {"fpe", SIGFPE, "SIGFPE"},
            {"overflow", SIGSEGV, "SIGSEGV"},
        };
        for (const auto& row : rows)
        {
            vekString message;
            // Death by a signal is expected as 128 plus its number, the shell's convention:
            // SIGSEGV is 11 on Linux, giving 139, and SIGABRT is 6, giving 134. A handler that
            // ended the program with an ordinary exit code would fail here.
            const int code = RunChild(row.mode);
            message.Format("The helper (%s) should end by its signal as without a report, code %d, not %d", row.mode,
                           128 + row.signal, code);
            Assert(30, code == 128 + row.signal, message);
            const std::vector<Report> reports = ReadReports(m_folder);
            message.Format("A fatal %s should leave one report in the temporary folder", row.name);
            if (!Assert(31, reports.size() == 1 && std::regex_match(reports[0].name, kReportName), message))
                continue;
            const std::string& text = reports[0].text;
            message.Format("The report should name the signal %s", row.name);
            // For the segv row the text looked for is "Signal: 11 SIGSEGV", number and name
            // together.
            Assert(32, text.find(std::string("Signal: ") + std::to_string(row.signal) + " " + row.name) != std::string::npos,
                   message);
            message.Format("The report of %s should hold the helper's backtrace", row.mode);
            Assert(33, HasBacktrace(text), message);
            Assert(34, text.find("Registers:") != std::string::npos && text.find("Program: ") != std::string::npos,
                   "The report should hold the registers and the program");
            ClearFolder(m_folder);
        }
    }

    // Shows that two processes reporting at the same moment do not overwrite or mix their files.
    // Timing cannot be forced, so it tries up to five times until both reports carry the same
    // second.
    void TestTwoInOneSecond()
    {
        const vekUTestEnvironment reportsHere("TMPDIR", m_folder.c_str());
        // Two helpers crash at once; a second boundary between them spoils the attempt.
        bool sameSecond = false;
        for (int attempt = 0; attempt < 5 && !sameSecond; ++attempt)
        {
            // Reports of a spoiled attempt must go, or this attempt would find more than two.
            ClearFolder(m_folder);
            vekChildProcess first(VEK_CRASH_CHILD, "segv", "");
            vekChildProcess second(VEK_CRASH_CHILD, "segv", "");
            const bool started = first.Start() && second.Start();
            // Both waits come before the check of started, so that a helper already running gets
            // its time to end even if the other did not start.
            WaitForEnd(first, 30.0);
            WaitForEnd(second, 30.0);
            if (!Assert(40, started, "The helpers should start"))
                return;
            const std::vector<Report> reports = ReadReports(m_folder);
            std::smatch a;
            std::smatch b;
            const bool named = reports.size() == 2 && std::regex_match(reports[0].name, a, kReportName) &&
                               std::regex_match(reports[1].name, b, kReportName);
            if (!Assert(41, named, "Two crashes should leave two reports"))
                return;
            // Only the digits are compared: names ending in .dmp and _2.dmp with equal digits
            // count as the same second.
            sameSecond = a[1] == b[1];
            if (sameSecond)
                Assert(42, HasBacktrace(reports[0].text) && HasBacktrace(reports[1].text),
                       "Both reports of the same second should be whole");
        }
        // Fails if all five attempts straddled a second, since the case to be tested then never
        // occurred.
        Assert(43, sameSecond, "Two crashes within one second should have been seen");
        ClearFolder(m_folder);
    }
};

VEK_REGISTER_UTEST(vekCrashDumpTest);
