#pragma once
// Carries out the command words after "-utest": counts, lists and runs the built-in tests
// and writes the test log that an outside driver reads.

#include "vekString.h"
#include "vekUTestCo.h"

class vekCallbackInfo;
class vekFile;
class vekUTest;

using vekUTestHarnessCallback = int (*)(vekCallbackInfo*);

class vekUTestRegister
{
public:
    enum Command
    {
        NONE = 0,
        INIT = 1,
        SHUT = 2,
        LIST = 3,
        COUNT = 4,
        ONE = 5,
        ALL = 6,
        CLASS = 7
    };

    // Becomes the process's current register.
    explicit vekUTestRegister(const char* version);
    ~vekUTestRegister();
    vekUTestRegister(const vekUTestRegister&) = delete;
    vekUTestRegister& operator=(const vekUTestRegister&) = delete;

    // Makes and registers the test of that number (answers 0), or answers the number of
    // rows for -2. A row whose class is not built into this program makes nothing.
    int CreateTest(int number);

    // Reads the command words that follow argv[index] ("-utest"); on return index is the
    // last word consumed. folder is the program folder with a trailing separator. Opens the
    // log for appending unless the command is "all".
    void ParseCommandWords(char** argv, int argc, int& index, const char* folder);

    // Carries the parsed command out. False outside unit-test mode and after "list".
    bool RunTests();

    // Runs the test of that number once and logs its result and failure lines; a number
    // without a row gets the NOT FOUND line, a row whose class is not built is skipped.
    void RunTest(int number);
    // Truncates the log, then the header, every test and the end line.
    void RunAll();
    // The ten header lines: product, user, computer, working folder, language, culture,
    // system, version, code base and start time.
    void WriteHeader();
    // The end line, then the count and class files are deleted.
    void Finish();
    // "utestclass.txt": one line per row, after making every test that is built.
    void WriteClassList();
    void RegisterAll();
    // The number of rows of the registry.
    int GetTestCount();
    // The count stored by "count".
    int GetCount() const { return m_testCount; }
    // Writes the text to the log unchanged (never used as a format); nothing without a log.
    void WriteLine(const char* text);

    // The harness's main window and callback, for NotifyHarness and GetHarnessWindow.
    void SetHarnessCallback(void* window, vekUTestHarnessCallback callback);

    int GetCommand() const { return m_command; }
    int GetCurrentNumber() const { return m_currentNumber; }
    const vekString& GetLogFileName() const { return m_logFileName; }
    // True when the last opening of the log failed (reported on standard error).
    bool HasLogFailed() const { return m_logFailed; }
    const vekUTestCo& GetTests() const { return m_tests; }

    // Results of the tests run by this register: passed, failed, and rows whose class is
    // not built into this program.
    int GetPassedCount() const { return m_passed; }
    int GetFailedCount() const { return m_failed; }
    int GetSkippedCount() const { return m_skipped; }

private:
    int m_command = NONE;
    int m_currentNumber = -1;
    vekString m_logFileName;
    vekString m_version;
    vekString m_outputFolder;
    int m_testCount = 0;
    int m_classNumber = -1;
    vekFile* m_logFile = nullptr;
    bool m_logFailed = false;
    vekUTestCo m_tests;
    int m_passed = 0;
    int m_failed = 0;
    int m_skipped = 0;

    // Replaces the log by the file opened with the vekFile mode letter ('a' appends and
    // reads, 'w' truncates).
    void OpenLog(char mode);
    vekString OutputFile(const char* name) const;
    void WriteNotFound(int number);
    void WriteNotBuilt(int number);
};

// The process-wide state of a test run.
bool IsUnitTestMode();
// The test of the current number in the current register, or null.
vekUTest* GetCurrentTest();
void* GetHarnessWindow();
vekUTestHarnessCallback GetHarnessCallback();
// Sends the code (as decimal text, id 56, the harness window as sender) to the harness
// callback and answers its result; 0 while no callback is installed.
int NotifyHarness(int code);
// Library assertions raised while the current test's body runs; each one fails that test
// and is logged with it as an "Assert:" line.
int GetProcessAssertCount();
void AddProcessAssert(const char* text);
