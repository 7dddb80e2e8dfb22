/*
 * Turns the words after the unit-test switch into one command, runs it over the registry's
 * numbered tests and writes the log and the small count and class files. ParseCommandWords must
 * come first: it sets unit-test mode, the output folder and the log name, and until then RunTests
 * answers false. RunTests hands the command to the methods that count, list or run; tests are
 * built by CreateTest, kept in m_tests and found again by number. Mode, current register, harness
 * and assertion records are file-level statics, so the free functions at the end work without
 * being passed a register.
 */
#include "vekUTestRegister.h"

#include "plOperatingSystem.h"
#include "vekCPUUsage.h"
#include "vekCallbackInfo.h"
#include "vekComputerInfo.h"
#include "vekFile.h"
#include "vekFileUtils.h"
#include "vekOemInfo.h"
#include "vekPathUtils.h"
#include "vekStringArray.h"
#include "vekTimeStamp.h"
#include "vekTimer.h"
#include "vekUTest.h"
#include "vekUTestRegistry.h"
#include "vekUtils.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
bool s_unitTestMode = false;
vekUTestRegister* s_currentRegister = nullptr;
void* s_harnessWindow = nullptr;
vekUTestHarnessCallback s_harnessCallback = nullptr;

// Library assertions raised while the current test's body runs.
int s_processAssertCount = 0;
// Built on the first call, so an assertion raised while other statics are still being constructed
// finds a ready array.
vekStringArray& ProcessAsserts()
{
    static vekStringArray texts;
    return texts;
}

const int kHarnessNotifyId = 56;

// A leading minus is no digit, so a command word cannot ask for the -2 that CreateTest takes as a
// count request. Only the first character is looked at: "12abc" passes and atoi then reads 12.
bool StartsWithDigit(const char* word)
{
    return word != nullptr && word[0] >= '0' && word[0] <= '9';
}

// A failed lookup becomes a fixed marker text, so the header keeps its user line.
vekString UserName()
{
    std::string name;
    return vekString(platform::OperatingSystem::GetUserName(name) ? name.c_str() : "user-get-error");
}

vekString ComputerName()
{
    const vekComputerInfo computer;
    return computer.GetHostName().IsEmpty() ? vekString("computer-get-error") : computer.GetHostName();
}

// One line of the class file: number and class name.
void WriteClassLine(vekFile& file, int number, const char* className)
{
    file.Printf("%d %s\r\n", number, className);
}

// The system's name, release numbers and version text in the form of the "os:" line.
vekString SystemLine()
{
    platform::SystemVersion version;
    vekString line;
    if (platform::OperatingSystem::GetVersion(version))
        line.Format("os:%s(%d.%d,Build#%d,\"%s\")\n", version.name.c_str(), version.major, version.minor,
                    version.build, version.text.c_str());
    else
        line.Format("os:%s(%d.%d,Build#%d,\"%s\")\n", "windows-get-error", 0, 0, 0, "");
    return line;
}
} // namespace

vekUTestRegister::vekUTestRegister(const char* version)
    : m_logFileName("utest.log"), m_version(version)
{
    // Assertions recorded before this point are dropped, and the newest register takes the place
    // of an earlier one as current.
    s_processAssertCount = 0;
    ProcessAsserts().RemoveAll();
    s_currentRegister = this;
}

vekUTestRegister::~vekUTestRegister()
{
    delete m_logFile;
    // A register built later may have taken over; it must stay current when an older one goes.
    if (s_currentRegister == this)
        s_currentRegister = nullptr;
}

// The answer 0 is the same for a built test, an unknown number and a class without a factory, so
// RunTest tells them apart by the registry and by whether m_tests grew.
int vekUTestRegister::CreateTest(int number)
{
    if (number == -2)
        return vekUTestRegistry::GetRowCount();
    const vekUTestRow* row = vekUTestRegistry::GetRow(number);
    if (row == nullptr)
        return 0;
    vekUTestFactory factory = vekUTestFactoryRegistration::Find(row->className);
    if (factory == nullptr)
        return 0;
    vekUTest* test = factory();
    // RunTest and WriteClassList look tests up by this number, so a row's number field has to
    // equal the number GetRow takes for it.
    test->SetIdentity(row->number, row->className, row->moduleName);
    m_tests.Add(test);
    return 0;
}

// Steps onto each word before reading it; a later command word replaces an earlier one. With argv
// {prog, -utest, class, 7, -x} and index 1, class is read at 2 and takes the 7 at 3; -x at 4 is
// unknown, so index goes back to 3 and the caller can read -x itself.
void vekUTestRegister::ParseCommandWords(char** argv, int argc, int& index, const char* folder)
{
    m_outputFolder = folder;
    s_unitTestMode = true;
    m_command = NONE;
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
            // The number after class is optional. It has to be consumed here, since the loop would
            // otherwise take it as the command to run that test.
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
            --index;
            break;
        }
    }
    // Running out of words leaves index at argc, or at argc + 1 when -log was the last word; both
    // come back to the last argument.
    if (index >= argc)
        index = argc - 1;
    if (!IsAbsolutePath(m_logFileName))
        m_logFileName = m_outputFolder + m_logFileName;
    // "all" is left out because RunAll opens the log itself, in mode 'w'.
    if (m_command != ALL)
        OpenLog('a');
}

bool vekUTestRegister::RunTests()
{
    if (!s_unitTestMode)
        return false;
    switch (m_command)
    {
    // The count and the list are made by switching m_command and calling this method again, after
    // which INIT is restored. The inner LIST answers false, which is dropped, so init as a whole
    // answers true.
    case INIT:
        WriteHeader();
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
    {
        vekFile file(OutputFile("utestcount.txt"), 'w');
        m_testCount = GetTestCount();
        file.Printf("%d\r\n", m_testCount);
        break;
    }
    case ONE:
        RunTest(m_currentNumber);
        break;
    case ALL:
        RunAll();
        break;
    case CLASS:
    {
        // m_classNumber is still -1 when class came without a number; nothing is written then.
        if (m_classNumber < 1)
            break;
        vekUTest* test = nullptr;
        // Starting from an empty collection, a count of 1 proves that the class is built. When
        // tests are already registered, or the class is not built, test stays null and no class
        // file is opened.
        if (m_tests.IsEmpty())
        {
            CreateTest(m_classNumber);
            if (m_tests.GetCount() == 1)
                test = m_tests.FindByNumber(m_classNumber);
        }
        if (test != nullptr)
        {
            vekFile file(OutputFile("utestclass.txt"), 'w');
            WriteClassLine(file, m_classNumber, test->GetClassName());
        }
        break;
    }
    default:
        break;
    }
    return true;
}

// CreateTest's answer does not tell what happened, so the outcome is read from the registry and
// the collection: no row means not found, a row without growth of m_tests means not built.
// Otherwise the test runs and its result line is followed by one line per failed check and one per
// assertion.
void vekUTestRegister::RunTest(int number)
{
    const int before = m_tests.GetCount();
    CreateTest(number);
    if (vekUTestRegistry::GetRow(number) == nullptr)
    {
        WriteNotFound(number);
        return;
    }
    if (m_tests.GetCount() == before)
    {
        WriteNotBuilt(number);
        return;
    }
    // Set before the body runs, so that GetCurrentTest finds this test from inside it.
    m_currentNumber = number;
    // Tests are found by number: rows whose class is not built leave gaps in the collection.
    vekUTest* test = m_tests.FindByNumber(number);

    // Each test answers for the assertions raised while its own body runs.
    s_processAssertCount = 0;
    ProcessAsserts().RemoveAll();

    vekCPUUsage usage;
    const vekTimer timer(0);
    const bool result = test->Run();
    const double seconds = timer.GetElapsed();
    const double cpuPercent = usage.GetUsage();

    vekString timeText;
    // Without a positive CPU figure the time stands alone. A run of 1.5 seconds at 42 percent is
    // written as 1.500s with 42.0 percent CPU behind it.
    if (cpuPercent > 0.0)
        timeText.Format("%5.3lfs<BR>(%3.1lf percent CPU)", seconds, cpuPercent);
    else
        timeText.Format("%5.3lfs", seconds);

    // The choice yields a temporary string, which this reference keeps alive to the end of the
    // function.
    const vekString& notes = test->GetNotes().IsEmpty() ? vekString("No notes for test") : test->GetNotes();
    // All three conditions must hold: a body that answers true with 5 passed checks and no failed
    // one is still a FAIL when a single assertion was raised.
    const bool passed = result && test->GetFailCount() == 0 && s_processAssertCount == 0;
    ++(passed ? m_passed : m_failed);

    // The Memory field is a constant 0; nothing is measured for it here.
    vekString line;
    line.Format("%d:%s:%s:%s:Result(%s):Pass(%d):Fail(%d):Assert(%d):Memory(%d):%s:%s:\n", number,
                test->GetClassName().GetString(), test->GetModuleName().GetString(), notes.GetString(),
                result ? "true" : "false", test->GetPassCount(), test->GetFailCount(), s_processAssertCount, 0,
                passed ? "PASS" : "FAIL", timeText.GetString());
    WriteLine(line);
    // Check numbers and messages are parallel arrays: entry i of one belongs to entry i of the
    // other, and the loop is bounded by the first.
    const vekIntArray& checks = test->GetFailedChecks();
    const vekStringArray& messages = test->GetFailureMessages();
    for (int i = 0; i < checks.GetCount(); ++i)
    {
        line.Format("Failure:%d:%d:%s:\n", number, *checks.GetAt(i), messages[i]->GetString());
        WriteLine(line);
    }
    const vekStringArray& asserts = ProcessAsserts();
    for (int i = 0; i < asserts.GetCount(); ++i)
    {
        line.Format("Assert:%d:%d:%s:\n", number, i, asserts[i]->GetString());
        WriteLine(line);
    }
}

void vekUTestRegister::RunAll()
{
    OpenLog('w');
    WriteHeader();
    const int count = GetTestCount();
    for (int n = 1; n <= count; ++n)
        RunTest(n);
    Finish();
}

void vekUTestRegister::WriteHeader()
{
    vekString line;
    line.Format("product:%s\n", vekOemInfo::GetProgramTypeName().GetString());
    WriteLine(line);
    line.Format("user:%s\n", UserName().GetString());
    WriteLine(line);
    line.Format("computer:%s\n", ComputerName().GetString());
    WriteLine(line);
    line.Format("exe_path:%s\n", GetCurrentDirectory(0).GetString());
    WriteLine(line);
    line.Format("exe_language:%s\n", GetLanguageName().GetString());
    WriteLine(line);
    line.Format("exe_culture:%s\n", GetLanguageText().GetString());
    WriteLine(line);
    WriteLine(SystemLine());
    line.Format("version:%s\n", m_version.GetString());
    WriteLine(line);
    WriteLine("codebase:20121113415\n");
    line.Format("starttime:%s\n", GetTimeStamp(false).GetString());
    WriteLine(line);
}

void vekUTestRegister::Finish()
{
    vekString line;
    line.Format("endtime:%s\r\n", GetTimeStamp(false).GetString());
    WriteLine(line);
    RemoveFile(OutputFile("utestclass.txt"));
    RemoveFile(OutputFile("utestcount.txt"));
}

void vekUTestRegister::WriteClassList()
{
    // Registering comes first, and happens even when the class file cannot be written, so that the
    // lookups below can tell built rows from the others.
    RegisterAll();
    vekFile file(OutputFile("utestclass.txt"), 'w');
    if (!file.IsWritable())
        return;
    const int count = GetTestCount();
    for (int n = 1; n <= count; ++n)
    {
        // Every row is listed, so a driver can ask for each number; a row whose class is
        // not built is listed by its row's class name.
        const vekUTest* test = m_tests.FindByNumber(n);
        // n stays within 1 and the row count, so GetRow has a row to answer here.
        WriteClassLine(file, n, test != nullptr ? test->GetClassName().GetString() : vekUTestRegistry::GetRow(n)->className);
    }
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
    if (m_logFile != nullptr)
        m_logFile->WriteString(text, true);
}

void vekUTestRegister::SetHarnessCallback(void* window, vekUTestHarnessCallback callback)
{
    s_harnessWindow = window;
    s_harnessCallback = callback;
}

// The old file object goes before the new one is made, so two never hold the log at once.
// m_logFile is set even when opening fails; m_logFailed, not the pointer, tells whether the log
// can be written.
void vekUTestRegister::OpenLog(char mode)
{
    delete m_logFile;
    m_logFile = mode == 'a' ? new vekFile(m_logFileName) : new vekFile(m_logFileName, mode);
    // A run whose results go nowhere must not look like a clean run.
    m_logFailed = !m_logFile->IsWritable();
    if (m_logFailed)
        std::fprintf(stderr, "The test log %s cannot be opened for writing\n", m_logFileName.GetString());
}

vekString vekUTestRegister::OutputFile(const char* name) const
{
    return m_outputFolder + name;
}

void vekUTestRegister::WriteNotFound(int number)
{
    ++m_failed;
    vekString line;
    line.Format("%d:%s:%s:%s:Result(%s):Pass(%d):Fail(%d):Assert(%d):Memory(%d):%s:%s:\n", number, "NOT FOUND",
                "Unknown",
                "This test was missing from the test register for some reason,this signifies a scripting error",
                "false", 0, 0, s_processAssertCount, 0, "FAIL:", "0.000s");
    WriteLine(line);
}

// Counts as skipped, not as failed. The row is used without a check because RunTest has already
// found it.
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

// A number parsed from the command line is current before its test exists; the lookup can find it
// only once CreateTest has built it.
vekUTest* GetCurrentTest()
{
    if (s_currentRegister == nullptr)
        return nullptr;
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

int NotifyHarness(int code)
{
    if (s_harnessCallback == nullptr)
        return 0;
    // info lives only for this call, so the callback must not keep the pointer.
    vekCallbackInfo info(s_harnessWindow, kHarnessNotifyId, nullptr);
    vekString text;
    text.Format("%d", code);
    info.SetText(text);
    return s_harnessCallback(&info);
}

int GetProcessAssertCount()
{
    return s_processAssertCount;
}

// Counter and list grow together, a null text being stored as an empty one, so the Assert figure
// in the result line matches the number of Assert lines after it.
void AddProcessAssert(const char* text)
{
    ++s_processAssertCount;
    ProcessAsserts().Add(vekString(text != nullptr ? text : ""));
}
