// Runs the program with the test words and checks the files a test driver reads: the count
// and class files in the program folder and the lines of the test log.

#include "vekUTest.h"
#include "vekUTestScratchFolder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// The build supplies ORVANE_PROGRAM. The folder that holds the program is also where the checks
// expect its count file, class file and default log.
const fs::path s_program = ORVANE_PROGRAM;

// A file that is missing or cannot be opened reads as an empty string, so a check on its content
// fails with its own message instead of throwing. Binary mode keeps each "\r\n" as written, which
// the comparisons with "421\r\n" depend on.
std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Splits at '\n' only, so a '\r' stays at the end of its line, and a final line end adds no empty
// element: "a\r\nb\r\n" gives "a\r" and "b\r". The exact line counts in the checks rely on this.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

bool StartsWith(const std::string& text, const std::string& head)
{
    // compare clamps the length to what text holds, so a text shorter than head is simply unequal
    // and nothing is read past its end.
    return text.compare(0, head.size(), head) == 0;
}

// Runs the program with the words; answers its exit code, its standard output in out.
int RunProgram(const std::string& words, std::string& out)
{
    // In the process's private scratch folder: no other account can put a file or link there.
    const fs::path capture = (vekUTestScratchFolder::GetProcessFolder() / "register-run.out").GetString();
    // The words stay unquoted so that the shell splits them into arguments, while the quotes keep
    // each path whole. 2>&1 comes after the file redirection, so error output lands in the same
    // capture.
    const std::string command = "\"" + s_program.string() + "\" " + words + " > \"" + capture.string() + "\" 2>&1";
    const int status = std::system(command.c_str());
    out = ReadAll(capture);
    fs::remove(capture);
    // A program ended by a signal shows up as -1 or as the shell's own non-zero code, so a crash
    // cannot be mistaken for exit code 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The first line a shell command prints, without its line end.
std::string Capture(const std::string& command)
{
    // Stays empty when the command cannot be started or prints nothing. One fgets call stops at
    // the first line end or after 1023 characters.
    std::string line;
    if (FILE* pipe = popen(command.c_str(), "r"))
    {
        char buffer[1024];
        if (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
            line = buffer;
        pclose(pipe);
    }
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    return line;
}

// The "os:" line the running system should give: name, release numbers and version text.
std::string ExpectedSystemLine()
{
    int major = 0, minor = 0, build = 0;
    // Parsing stops at the first character that does not fit, so "5.15.0-91-generic" gives 5, 15
    // and 0. A part that is absent keeps its 0.
    std::sscanf(Capture("uname -r").c_str(), "%d.%d.%d", &major, &minor, &build);
    return "os:" + Capture("uname -s") + "(" + std::to_string(major) + "." + std::to_string(minor) + ",Build#" +
           std::to_string(build) + ",\"" + Capture("uname -v") + "\")";
}

// The line of a test number in a log, or empty.
std::string ResultLine(const std::vector<std::string>& lines, int number)
{
    // The colon ends the number, so 12 finds "12:..." but not "121:...". With no match the empty
    // result contains no ":PASS:", and the caller's check fails.
    const std::string head = std::to_string(number) + ":";
    for (const std::string& line : lines)
    {
        if (StartsWith(line, head))
            return line;
    }
    return std::string();
}

// True when text has the shape: each '9' of it a digit, every other character itself. (A
// regular expression would do, but <regex> alone tripled this file's compile time.)
bool HasShape(const std::string& text, const char* shape)
{
    const std::string form(shape);
    if (text.size() != form.size())
        return false;
    // The condition reads as: for a '9' in the shape, is the character outside '0' to '9';
    // otherwise, does it differ from the shape. Either one is a mismatch. The equal sizes tested
    // above keep both indexes in range.
    for (size_t i = 0; i < form.size(); ++i)
        if (form[i] == '9' ? text[i] < '0' || text[i] > '9' : text[i] != form[i])
            return false;
    return true;
}

} // namespace

// Runs its checks one after another because they share the files in the program folder. A check
// that depends on a file being absent or fresh removes it first, so leftovers of an earlier check
// or run cannot decide the result.
class vekUTestRegisterRunTest : public vekUTest
{
public:
    bool Run() override
    {
        m_folder = s_program.parent_path();
        // The process's own: test runs of other build folders may run at the same time.
        m_scratch = GetScratchFilePath("register-run").GetString();
        // Clears what an interrupted run may have left under the same path; the single-test checks
        // count log lines from an absent file.
        fs::remove_all(m_scratch);
        fs::create_directories(m_scratch);

        CheckCount();
        CheckClass();
        CheckOneTest();
        CheckNotFound();
        CheckUnwritableLog();
        CheckDriverRun();
        CheckAllWithAbsoluteLog();
        CheckUnknownWord();

        fs::remove_all(m_scratch);
        return HasPassed();
    }

private:
    void CheckCount()
    {
        std::string out;
        // Without this a count file from an earlier run could satisfy the check even if the
        // program wrote nothing. Removing a file that does not exist is no error.
        fs::remove(m_folder / "utestcount.txt");
        Assert(1, RunProgram("-utest count", out) == 0, "count must succeed");
        Assert(2, ReadAll(m_folder / "utestcount.txt") == "421\r\n", "utestcount.txt must hold 421");
    }

    void CheckClass()
    {
        std::string out;
        fs::remove(m_folder / "utestclass.txt");
        RunProgram("-utest class 12", out);
        Assert(10, ReadAll(m_folder / "utestclass.txt") == "12 vekBBoxUTest\r\n",
               "class 12 must write its single class line");
        // The run above has just made this file, so it must go before its absence can say anything
        // about the run without a number.
        fs::remove(m_folder / "utestclass.txt");
        RunProgram("-utest class", out);
        Assert(11, !fs::exists(m_folder / "utestclass.txt"), "class without a number must write nothing");
    }

    void CheckOneTest()
    {
        const fs::path log = m_scratch / "one.log";
        std::string out;
        const int code = RunProgram("-utest 355 -log " + log.string(), out);
        const std::vector<std::string> lines = Lines(ReadAll(log));
        Assert(20, code == 0, "a passing test must give exit code 0");
        // The size is tested first, which guards lines[0] against an empty log. Exactly one line
        // also shows that a single number writes no header.
        Assert(21, lines.size() == 1 && StartsWith(lines[0], "355:vekStringUTest:vekutils:") &&
                       lines[0].find(":PASS:") != std::string::npos,
               "one test must append exactly its PASS result line");
        Assert(22, out.find("1 passed, 0 failed, 0 skipped") != std::string::npos,
               "the closing line must count the one test");

        // Same log again: two lines prove appending, where a truncated log would hold one.
        RunProgram("-utest 355 -log " + log.string(), out);
        Assert(23, Lines(ReadAll(log)).size() == 2, "a single-test run must append to the log");
    }

    void CheckNotFound()
    {
        const fs::path log = m_scratch / "missing.log";
        std::string out;
        const int code = RunProgram("-utest 500 -log " + log.string(), out);
        const std::vector<std::string> lines = Lines(ReadAll(log));
        Assert(30, lines.size() == 1 && StartsWith(lines[0], "500:NOT FOUND:Unknown:This test was missing") &&
                       lines[0].find(":FAIL::") != std::string::npos,
               "an unknown number must write one NOT FOUND line");
        Assert(31, code != 0, "an unknown number must give a failing exit code");
    }

    void CheckUnwritableLog()
    {
        std::string out;
        // The log path given is an existing folder, so opening it for writing fails whatever
        // permissions the user has.
        const int code = RunProgram("-utest 12 -log " + m_scratch.string(), out);
        Assert(32, code == 0 && out.find("1 passed, 0 failed, 0 skipped") != std::string::npos && fs::is_directory(m_scratch),
               "a log that cannot be written must not stop the run");
    }

    // A driver's run test by test: init, one number, shut, all into the default log in the
    // program folder, the program started in a working folder of its own.
    void CheckDriverRun()
    {
        const fs::path log = m_folder / "utest.log";
        // The line counts below build on an empty start: 10 header lines after init, 11 after one
        // test, 12 after shut.
        fs::remove(log);
        // Taken before the program starts, so that a run crossing midnight is still accepted: the
        // start time may carry this day or the day at the moment of the check.
        const std::string dayBefore = Capture("date +%d/%m/%Y");
        std::string out;
        RunInFolder("-utest init", out);
        const std::vector<std::string> header = Lines(ReadAll(log));
        const char* keys[] = {"product:Orvane", "user:", "computer:", "exe_path:", "exe_language:",
                              "exe_culture:", "os:", "version:30125", "codebase:20121113415", "starttime:"};
        // With any other number of lines the loop does not run, so header[i] stays in range; it
        // also stops at the first key out of order.
        bool ordered = header.size() == 10;
        for (size_t i = 0; ordered && i < 10; ++i)
            ordered = StartsWith(header[i], keys[i]);
        Assert(40, ordered, "init must write the ten header lines in order");
        Assert(41, ReadAll(m_folder / "utestcount.txt") == "421\r\n", "init must write the count file");
        const std::vector<std::string> classes = Lines(ReadAll(m_folder / "utestclass.txt"));
        Assert(42, classes.size() == 421 && classes[0] == "1 VEKUtilsUTest\r" && classes[420] ==
                       "421 zolserverinterfacetoollistUTest\r",
               "init must write one class line per test");
        // A failed Assert does not end the method, so the size is tested again before the values
        // are read by index up to header[9].
        if (header.size() == 10)
            CheckHeaderValues(header, dayBefore);

        RunInFolder("-utest 12", out);
        const std::vector<std::string> run = Lines(ReadAll(log));
        // The ten header lines fill indexes 0 to 9, so the new result is run[10].
        Assert(43, run.size() == 11 && StartsWith(run[10], "12:vekBBoxUTest:vekmaths:") &&
                       run[10].find(":PASS:") != std::string::npos,
               "a single number must append its PASS result line to the log in the program folder");
        Assert(44, out.find("1 passed, 0 failed, 0 skipped") != std::string::npos,
               "the closing line must count the one test");

        RunInFolder("-utest shut", out);
        const std::vector<std::string> after = Lines(ReadAll(log));
        Assert(45, after.size() == 12 && StartsWith(after[11], "endtime:"), "shut must append the end line");
        Assert(46, !fs::exists(m_folder / "utestcount.txt") && !fs::exists(m_folder / "utestclass.txt"),
               "shut must remove the count and class files");
    }

    void CheckHeaderValues(const std::vector<std::string>& header, const std::string& dayBefore)
    {
        // With an error code, a folder that cannot be resolved gives an empty path and a failed
        // check 49 rather than an exception.
        std::error_code error;
        // Start-up makes the program's own folder the working folder, wherever it was started.
        const fs::path working = fs::canonical(m_folder, error);
        Assert(47, header[1] == "user:" + Capture("id -un"), ("the user line names the wrong user: " + header[1]).c_str());
        Assert(48, header[2] == "computer:" + Capture("uname -n"),
               ("the computer line names the wrong computer: " + header[2]).c_str());
        Assert(49, header[3] == "exe_path:" + working.string(),
               ("the working folder must be the program's folder: " + header[3]).c_str());
        Assert(50, header[4] == "exe_language:English-UK" && header[5] == "exe_culture:English-UK",
               "without a language callback both language lines must be English-UK");
        Assert(51, header[6] == ExpectedSystemLine(), ("the os line must name the running system: " + header[6]).c_str());
        const bool formed = HasShape(header[9], "starttime:99/99/9999-99:99:99.999");
        // "starttime:" takes 10 characters and the day in the form 99/99/9999 the next 10, hence
        // substr(10, 10). A line of the wrong shape is never cut, as it could be too short.
        const std::string day = formed ? header[9].substr(10, 10) : std::string();
        Assert(52, formed && (day == dayBefore || day == Capture("date +%d/%m/%Y")),
               ("the start time must be today's local time with milliseconds: " + header[9]).c_str());
    }

    // Runs the program with the words in the scratch folder as its working folder.
    int RunInFolder(const std::string& words, std::string& out)
    {
        // The working folder belongs to the whole process and the child inherits it, so it is put
        // back right after the run. The program path must be absolute, or the shell would look for
        // it from the scratch folder.
        const fs::path previous = fs::current_path();
        fs::current_path(m_scratch);
        const int code = RunProgram(words, out);
        fs::current_path(previous);
        return code;
    }

    void CheckAllWithAbsoluteLog()
    {
        // The log is given a line beforehand, so finding "product:" first proves that a full run
        // truncates, unlike a run of a single number.
        const fs::path log = m_scratch / "all.log";
        { std::ofstream stale(log); stale << "stale line\n"; }
        std::string out;
        RunProgram("-utest -log " + log.string() + " ALL", out);
        const std::vector<std::string> lines = Lines(ReadAll(log));
        // Result lines begin with their test number, which has no leading zero, while header and
        // end lines begin with a letter; the first character is enough to tell them apart.
        int results = 0;
        for (const std::string& line : lines)
            results += !line.empty() && line[0] >= '1' && line[0] <= '9' ? 1 : 0;
        Assert(53, !lines.empty() && StartsWith(lines[0], "product:"), "all must truncate the log and start with the header");
        Assert(54, results == 421, "all must write one result line per test");
        Assert(55, !lines.empty() && StartsWith(lines.back(), "endtime:"), "all must end with the end line");

        int notBuilt = 0;
        for (const std::string& line : lines)
            notBuilt += line.find(":NOT FOUND:") != std::string::npos ? 1 : 0;
        // If the closing line is not found or not parsed, these add up to -3, which cannot pass
        // for 421.
        int passed = -1, failed = -1, skipped = -1;
        // Searches from the end for the last " passed, " and then back to the line end before it.
        // In "...\n400 passed, 0 failed, 21 skipped" parsing starts at the 4; if no line end
        // precedes it, at the start of the output.
        const size_t closing = out.rfind(" passed, ");
        const size_t lineStart = closing == std::string::npos ? std::string::npos : out.rfind('\n', closing);
        if (closing != std::string::npos)
            std::sscanf(out.c_str() + (lineStart == std::string::npos ? 0 : lineStart + 1), "%d passed, %d failed, %d skipped",
                        &passed, &failed, &skipped);
        Assert(56, passed + failed + skipped == 421 && skipped == notBuilt,
               "the closing line must count every row, the rows not built as skipped");

        // The framework's own tests, and the check counting of the test base.
        for (int number : {77, 365, 366, 370, 371, 385, 386})
            Assert(57, ResultLine(lines, number).find(":PASS:") != std::string::npos,
                   ("a test of the framework failed: " + ResultLine(lines, number)).c_str());
        Assert(58, ResultLine(lines, 386).find(":Pass(2):Fail(0):") != std::string::npos,
               "the test of the test base must count two passes and no failure");
    }

    void CheckUnknownWord()
    {
        const fs::path log = m_scratch / "unknown.log";
        std::string out;
        // Removed so that its existence afterwards can only come from this run.
        fs::remove(m_folder / "utest.log");
        RunProgram("-utest bogus -log " + log.string(), out);
        Assert(60, out.find("Unknown arg : bogus") != std::string::npos,
               "a word that is no test word must go to the ordinary parser");
        Assert(61, fs::exists(m_folder / "utest.log") && !fs::exists(log),
               "the default log must still be created, and -log after the unknown word is no test word");
    }

    // Both paths are set at the start of Run, before the first check uses them.
    fs::path m_folder;
    fs::path m_scratch;
};

VEK_REGISTER_UTEST(vekUTestRegisterRunTest);
