/*
 * Turns command words into test runs and writes the results to a log, line by line.
 * ParseCommandWords picks the command and must come before RunTests, which refuses to work until
 * unit-test mode is on. CreateTest looks a number up in the registry, makes the test through its
 * factory and hands it to the collection; RunTest then runs it and reports. The static variables
 * hold the process-wide state that the free functions at the end answer, with the register
 * constructed last as the current one.
 */
#include "vekUTestRegister.h"

#include "vekUTest.h"
#include "vekUTestRegistry.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

static bool s_unitTestMode = false;
static vekUTestRegister* s_currentRegister = nullptr;
static int s_processAssertCount = 0;
static void* s_harnessWindow = nullptr;
static vekUTestHarnessCallback s_harnessCallback = nullptr;

static bool StartsWithDigit(const char* word)
{
    return word != nullptr && word[0] >= '0' && word[0] <= '9';
}

// "%02d/%02d/%04d-%02d:%02d:%02d.%03d", local time, day first.
static vekString LongTimeStamp()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The remainder keeps only the part of a second: 1500 ms since the epoch gives 500.
    const int millis = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    vekString text;
    // tm_mon counts from 0 and tm_year from 1900, hence the two corrections.
    text.Format("%02d/%02d/%04d-%02d:%02d:%02d.%03d", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900,
                local.tm_hour, local.tm_min, local.tm_sec, millis);
    return text;
}

// The first line of a small system file, or the fallback.
static vekString ReadFirstLine(const char* path, const char* fallback)
{
    vekString text(fallback);
    if (FILE* f = std::fopen(path, "r"))
    {
        char line[256];
        if (std::fgets(line, sizeof line, f) != nullptr)
        {
            // Cuts the line end off. Without one, strcspn gives the text's length and the write
            // lands on the existing terminator.
            line[std::strcspn(line, "\r\n")] = 0;
            // An empty first line leaves the fallback in place.
            if (line[0] != 0)
                text = line;
        }
        std::fclose(f);
    }
    return text;
}

static vekString UserName()
{
    const char* user = std::getenv("USER");
    // LOGNAME is tried when USER is missing or empty.
    if (user == nullptr || *user == 0)
        user = std::getenv("LOGNAME");
    return vekString(user != nullptr && *user != 0 ? user : "user-get-error");
}

// The os line: system name, major, minor and build of the running kernel, and its version text.
static vekString OsLine()
{
    const vekString name = ReadFirstLine("/proc/sys/kernel/ostype", "windows-get-error");
    const vekString release = ReadFirstLine("/proc/sys/kernel/osrelease", "");
    const vekString version = ReadFirstLine("/proc/sys/kernel/version", "");
    int major = 0, minor = 0, build = 0;
    // Reading stops at the first part that does not match, and the rest stay 0: "5.15.0-91" gives
    // 5, 15 and 0.
    std::sscanf(release.GetString(), "%d.%d.%d", &major, &minor, &build);
    vekString line;
    line.Format("os:%s(%d.%d,Build#%d,\"%s\")\n", name.GetString(), major, minor, build, version.GetString());
    return line;
}

vekUTestRegister::vekUTestRegister(const char* version)
    : m_logFileName("utest.log"), m_version(version)
{
    s_processAssertCount = 0;
    s_currentRegister = this;
}

vekUTestRegister::~vekUTestRegister()
{
    CloseLog();
    // Another register may have been made since; destroying this one must not clear that one's
    // entry.
    if (s_currentRegister == this)
        s_currentRegister = nullptr;
}

int vekUTestRegister::CreateTest(int number)
{
    // The number -2 asks for the row count and makes no test; GetTestCount relies on it.
    if (number == -2)
        return vekUTestRegistry::GetRowCount();
    const vekUTestRow* row = vekUTestRegistry::GetRow(number);
    if (row == nullptr)
        return 0;
    vekUTestFactory factory = vekUTestFactoryRegistration::Find(row->className);
    // The answer is 0 whether or not a test was made, so callers have to look at the collection to
    // find out.
    if (factory == nullptr)
        return 0;
    vekUTest* test = factory();
    test->SetIdentity(row->number, row->className, row->moduleName);
    // The collection owns the test from here on. A second call for the same number adds another
    // instance, and FindByNumber answers the latest.
    m_tests.Add(test);
    return 0;
}

void vekUTestRegister::ParseCommandWords(char** argv, int argc, int& index, const char* folder)
{
    m_outputFolder = folder;
    s_unitTestMode = true;
    m_command = NONE;
    // Words are read until an unknown one or the end. When several commands are given, the last
    // one wins.
    for (;;)
    {
        ++index;
        if (index >= argc)
            break;
        const vekString word(argv[index]);
        if (word == "-log")
        {
            ++index;
            m_logFileName = index < argc ? argv[index] : "";
        }
        else if (word == "init")
            m_command = INIT;
        else if (word == "shut")
            m_command = SHUT;
        else if (word == "count")
            m_command = COUNT;
        else if (word == "class")
        {
            m_command = CLASS;
            // The number is optional and is consumed only if it starts with a digit. Without it
            // m_classNumber stays as it was, at first -1, which RunTests ignores.
            if (index + 1 < argc && StartsWithDigit(argv[index + 1]))
            {
                ++index;
                m_classNumber = std::atoi(argv[index]);
            }
        }
        else if (word == "list")
            m_command = LIST;
        else if (word == "all")
            m_command = ALL;
        else if (StartsWithDigit(word))
        {
            m_currentNumber = std::atoi(word);
            m_command = ONE;
        }
        else
        {
            // The unknown word is not ours, so the step back leaves index on the last word
            // consumed.
            --index;
            break;
        }
    }
    // Running off the end leaves index at argc, or one further after a final "-log"; this puts it
    // back on the last argument.
    if (index >= argc)
        index = argc - 1;
    const char* name = m_logFileName.GetString();
    // A name that does not start with a separator is placed in the output folder.
    if (name[0] != '/' && name[0] != '\\')
        m_logFileName = m_outputFolder + m_logFileName;
    // The other commands append, so separate runs of the program can add to one log. RunAll opens
    // the log itself, to start it empty.
    if (m_command != ALL)
        OpenLog("ab+");
}

bool vekUTestRegister::RunTests()
{
    if (!s_unitTestMode)
        return false;
    switch (m_command)
    {
    case INIT:
        WriteHeader();
        // The count and list steps are reused by switching the command and calling this method
        // again. INIT is put back afterwards so that GetCommand still answers the command that was
        // given.
        m_command = COUNT;
        RunTests();
        m_command = LIST;
        RunTests();
        m_command = INIT;
        return true;
    case SHUT:
        Finish();
        break;
    case LIST:
        WriteClassList();
        return false;
    case COUNT:
        if (FILE* f = std::fopen(OutputFile("utestcount.txt"), "wb"))
        {
            // GetCount answers this stored number, which is set only if the file could be opened.
            m_testCount = GetTestCount();
            std::fprintf(f, "%d\r\n", m_testCount);
            std::fclose(f);
        }
        break;
    case ONE:
        RunTest(m_currentNumber);
        break;
    case ALL:
        RunAll();
        break;
    case CLASS:
        if (m_classNumber < 1)
            break;
        {
            vekUTest* test = nullptr;
            // The class is looked up only while no tests exist, so a count of exactly 1 afterwards
            // proves that this call made it.
            if (m_tests.IsEmpty())
            {
                CreateTest(m_classNumber);
                if (m_tests.GetCount() == 1)
                    test = m_tests.FindByNumber(m_classNumber);
            }
            if (test != nullptr)
            {
                if (FILE* f = std::fopen(OutputFile("utestclass.txt"), "wb"))
                {
                    std::fprintf(f, "%d %s\r\n", m_classNumber, test->GetClassName().GetString());
                    std::fclose(f);
                }
            }
        }
        break;
    default:
        break;
    }
    return true;
}

void vekUTestRegister::RunTest(int number)
{
    const int before = m_tests.GetCount();
    CreateTest(number);
    // This check comes before the next one because WriteNotBuilt reads the row and needs it to
    // exist.
    if (vekUTestRegistry::GetRow(number) == nullptr)
    {
        WriteNotFound(number);
        return;
    }
    // An unchanged count means that the row has no factory in this program.
    if (m_tests.GetCount() == before)
    {
        WriteNotBuilt(number);
        return;
    }
    // Set before the run, so that GetCurrentTest answers this test while it is running.
    m_currentNumber = number;
    // Tests are found by number: rows whose class is not built leave gaps in the collection.
    vekUTest* test = m_tests.FindByNumber(number);

    const auto start = std::chrono::steady_clock::now();
    // Processor time covers the whole process, so a test with several threads can show more than
    // 100 percent.
    const std::clock_t cpuStart = std::clock();
    const bool result = test->Run();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    // Runs of 0.25 s or less get 0, which also selects the shorter text below. For example, 0.4 s
    // of processor time in 0.5 s gives 80.0.
    const double cpuPercent = seconds > 0.25 ? cpuSeconds * 100.0 / seconds : 0.0;

    vekString timeText;
    if (cpuPercent > 0.0)
        timeText.Format("%5.3lfs<BR>(%3.1lf percent CPU)", seconds, cpuPercent);
    else
        timeText.Format("%5.3lfs", seconds);

    const vekString notes = test->GetNotes().IsEmpty() ? vekString("No notes for test") : test->GetNotes();
    // A true answer from Run is not enough: there must be no failed checks, and the assertion
    // count, which belongs to the process and not to the test, must be zero.
    const bool passed = result && test->GetFailCount() == 0 && s_processAssertCount == 0;
    if (passed)
        ++m_passed;
    else
        ++m_failed;

    vekString line;
    // WriteNotFound and WriteNotBuilt write the same fields in the same order, so a change here
    // has to be made there too.
    line.Format("%d:%s:%s:%s:Result(%s):Pass(%d):Fail(%d):Assert(%d):Memory(%d):%s:%s:\n", number,
                test->GetClassName().GetString(), test->GetModuleName().GetString(), notes.GetString(),
                result ? "true" : "false", test->GetPassCount(), test->GetFailCount(), s_processAssertCount, 0,
                passed ? "PASS" : "FAIL", timeText.GetString());
    WriteLine(line);
    // Failure lines follow their result line, one for each failed check.
    for (int i = 0; i < test->GetFailCount(); ++i)
    {
        line.Format("Failure:%d:%d:%s:\n", number, test->GetFailedCheck(i), test->GetFailureMessage(i).GetString());
        WriteLine(line);
    }
}

void vekUTestRegister::RunAll()
{
    // Mode "wb" empties a log left by an earlier run.
    OpenLog("wb");
    WriteHeader();
    const int count = GetTestCount();
    // Test numbers start at 1 and are expected to run up to the row count without gaps.
    for (int n = 1; n <= count; ++n)
        RunTest(n);
    Finish();
}

void vekUTestRegister::WriteHeader()
{
    vekString line;
    line.Format("product:%s\n", "Orvane");
    WriteLine(line);
    line.Format("user:%s\n", UserName().GetString());
    WriteLine(line);
    line.Format("computer:%s\n", ReadFirstLine("/proc/sys/kernel/hostname", "computer-get-error").GetString());
    WriteLine(line);
    // With an error code, a working directory that cannot be read gives an empty path instead of
    // an exception.
    std::error_code ec;
    const std::filesystem::path cwd = std::filesystem::current_path(ec);
    line.Format("exe_path:%s\n", ec ? "" : cwd.c_str());
    WriteLine(line);
    line.Format("exe_language:%s\n", "English-UK");
    WriteLine(line);
    line.Format("exe_culture:%s\n", "en-GB");
    WriteLine(line);
    WriteLine(OsLine());
    line.Format("version:%s\n", m_version.GetString());
    WriteLine(line);
    WriteLine("codebase:20121113415\n");
    line.Format("starttime:%s\n", LongTimeStamp().GetString());
    WriteLine(line);
}

void vekUTestRegister::Finish()
{
    vekString line;
    line.Format("endtime:%s\r\n", LongTimeStamp().GetString());
    WriteLine(line);
    // Removes the files the class, list and count commands may have left; if one does not exist,
    // the failed call is ignored.
    std::remove(OutputFile("utestclass.txt"));
    std::remove(OutputFile("utestcount.txt"));
}

void vekUTestRegister::WriteClassList()
{
    // The tests have to be made first, because the loop below takes the class names from them.
    RegisterAll();
    FILE* f = std::fopen(OutputFile("utestclass.txt"), "wb");
    if (f == nullptr)
        return;
    const int count = GetTestCount();
    for (int n = 1; n <= count; ++n)
    {
        // Every row is listed; a row whose class is not built is listed by its row's name.
        const vekUTest* test = m_tests.FindByNumber(n);
        const char* name = test != nullptr ? test->GetClassName().GetString() : vekUTestRegistry::GetRow(n)->className;
        std::fprintf(f, "%d %s\r\n", n, name);
    }
    std::fclose(f);
}

void vekUTestRegister::RegisterAll()
{
    const int count = GetTestCount();
    for (int n = 1; n <= count; ++n)
        CreateTest(n);
}

int vekUTestRegister::GetTestCount()
{
    return CreateTest(-2);
}

void vekUTestRegister::WriteLine(const char* text)
{
    // Without an open log the text is dropped and the run goes on.
    if (m_logFile == nullptr)
        return;
    std::fputs(text, m_logFile);
    // Flushing after each write keeps the finished lines if a later test crashes.
    std::fflush(m_logFile);
}

void vekUTestRegister::SetHarnessCallback(void* window, vekUTestHarnessCallback callback)
{
    s_harnessWindow = window;
    s_harnessCallback = callback;
}

void vekUTestRegister::OpenLog(const char* mode)
{
    // Closes a log that is still open, so its handle is not lost when the pointer is replaced.
    CloseLog();
    m_logFile = std::fopen(m_logFileName, mode);
}

void vekUTestRegister::CloseLog()
{
    if (m_logFile != nullptr)
        std::fclose(m_logFile);
    // Null marks the log as closed, so a further call, such as the destructor's, does nothing.
    m_logFile = nullptr;
}

vekString vekUTestRegister::OutputFile(const char* name) const
{
    return m_outputFolder + name;
}

void vekUTestRegister::WriteNotFound(int number)
{
    // An unknown number counts as a failure, whereas a known row that is not built counts as
    // skipped.
    ++m_failed;
    vekString line;
    line.Format("%d:%s:%s:%s:Result(%s):Pass(%d):Fail(%d):Assert(%d):Memory(%d):%s:%s:\n", number, "NOT FOUND",
                "Unknown",
                "This test was missing from the test register for some reason,this signifies a scripting error",
                "false", 0, 0, s_processAssertCount, 0, "FAIL:", "0.000s");
    WriteLine(line);
}

void vekUTestRegister::WriteNotBuilt(int number)
{
    ++m_skipped;
    const vekUTestRow* row = vekUTestRegistry::GetRow(number);
    vekString line;
    line.Format("%d:%s:%s:%s:Result(%s):Pass(%d):Fail(%d):Assert(%d):Memory(%d):%s:%s:\n", number, row->className,
                row->moduleName, "This test is not built into this program", "false", 0, 0, s_processAssertCount, 0,
                "NOT FOUND", "0.000s");
    WriteLine(line);
}

bool IsUnitTestMode()
{
    return s_unitTestMode;
}

vekUTest* GetCurrentTest()
{
    if (s_currentRegister == nullptr)
        return nullptr;
    // Answers null as well when the current number has no test, as at the start, when it is -1.
    return s_currentRegister->GetTests().FindByNumber(s_currentRegister->GetCurrentNumber());
}

void* GetHarnessWindow()
{
    return s_harnessWindow;
}

vekUTestHarnessCallback GetHarnessCallback()
{
    return s_harnessCallback;
}

int GetProcessAssertCount()
{
    return s_processAssertCount;
}
