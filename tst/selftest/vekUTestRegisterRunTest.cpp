// Runs the program with the test words and checks the files a test driver reads: the count
// and class files in the program folder and the lines of the test log.

#include "vekUTest.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

const fs::path s_program = ORVANE_PROGRAM;

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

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
    return text.compare(0, head.size(), head) == 0;
}

// Runs the program with the words; answers its exit code, its standard output in out.
int RunProgram(const std::string& words, std::string& out)
{
    const fs::path capture = fs::temp_directory_path() / "orvane-register-run.out";
    const std::string command = "\"" + s_program.string() + "\" " + words + " > \"" + capture.string() + "\" 2>&1";
    const int status = std::system(command.c_str());
    out = ReadAll(capture);
    fs::remove(capture);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
} // namespace

class vekUTestRegisterRunTest : public vekUTest
{
public:
    bool Run() override
    {
        m_folder = s_program.parent_path();
        m_scratch = fs::temp_directory_path() / "orvane-register-run";
        fs::remove_all(m_scratch);
        fs::create_directories(m_scratch);

        CheckCount();
        CheckClass();
        CheckOneTest();
        CheckNotFound();
        CheckInitAndShut();
        CheckAllWithAbsoluteLog();
        CheckUnknownWord();

        fs::remove_all(m_scratch);
        return HasPassed();
    }

private:
    void CheckCount()
    {
        std::string out;
        fs::remove(m_folder / "utestcount.txt");
        Assert(1, RunProgram("-utest count", out) == 0, "count must succeed");
        Assert(2, ReadAll(m_folder / "utestcount.txt") == "421\r\n", "utestcount.txt must hold 421");
    }

    void CheckClass()
    {
        std::string out;
        fs::remove(m_folder / "utestclass.txt");
        RunProgram("-utest class 355", out);
        Assert(10, ReadAll(m_folder / "utestclass.txt") == "355 vekStringUTest\r\n",
               "class 355 must write its single class line");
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
        Assert(21, lines.size() == 1 && StartsWith(lines[0], "355:vekStringUTest:vekutils:") &&
                       lines[0].find(":PASS:") != std::string::npos,
               "one test must append exactly its PASS result line");
        Assert(22, out.find("1 passed, 0 failed, 0 skipped") != std::string::npos,
               "the closing line must count the one test");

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

    void CheckInitAndShut()
    {
        const fs::path log = m_scratch / "driver.log";
        std::string out;
        RunProgram("-utest init -log " + log.string(), out);
        const std::vector<std::string> header = Lines(ReadAll(log));
        const char* keys[] = {"product:Orvane", "user:", "computer:", "exe_path:", "exe_language:",
                              "exe_culture:", "os:", "version:30125", "codebase:20121113415", "starttime:"};
        bool ordered = header.size() == 10;
        for (size_t i = 0; ordered && i < 10; ++i)
            ordered = StartsWith(header[i], keys[i]);
        Assert(40, ordered, "init must write the ten header lines in order");
        Assert(41, ReadAll(m_folder / "utestcount.txt") == "421\r\n", "init must write the count file");
        const std::vector<std::string> classes = Lines(ReadAll(m_folder / "utestclass.txt"));
        Assert(42, classes.size() == 421 && classes[0] == "1 VEKUtilsUTest\r" && classes[420] ==
                       "421 zolserverinterfacetoollistUTest\r",
               "init must write one class line per test");

        RunProgram("-utest shut -log " + log.string(), out);
        const std::vector<std::string> after = Lines(ReadAll(log));
        Assert(43, after.size() == 11 && StartsWith(after[10], "endtime:"), "shut must append the end line");
        Assert(44, !fs::exists(m_folder / "utestcount.txt") && !fs::exists(m_folder / "utestclass.txt"),
               "shut must remove the count and class files");
    }

    void CheckAllWithAbsoluteLog()
    {
        const fs::path log = m_scratch / "all.log";
        { std::ofstream stale(log); stale << "stale line\n"; }
        std::string out;
        RunProgram("-utest -log " + log.string() + " ALL", out);
        const std::vector<std::string> lines = Lines(ReadAll(log));
        int results = 0;
        for (const std::string& line : lines)
            results += !line.empty() && line[0] >= '1' && line[0] <= '9' ? 1 : 0;
        Assert(50, !lines.empty() && StartsWith(lines[0], "product:"), "all must truncate the log and start with the header");
        Assert(51, results == 421, "all must write one result line per test");
        Assert(52, !lines.empty() && StartsWith(lines.back(), "endtime:"), "all must end with the end line");
    }

    void CheckUnknownWord()
    {
        const fs::path log = m_scratch / "unknown.log";
        std::string out;
        fs::remove(m_folder / "utest.log");
        RunProgram("-utest bogus -log " + log.string(), out);
        Assert(60, out.find("Unknown arg : bogus") != std::string::npos,
               "a word that is no test word must go to the ordinary parser");
        Assert(61, fs::exists(m_folder / "utest.log") && !fs::exists(log),
               "the default log must still be created, and -log after the unknown word is no test word");
    }

    fs::path m_folder;
    fs::path m_scratch;
};

VEK_REGISTER_UTEST(vekUTestRegisterRunTest);
