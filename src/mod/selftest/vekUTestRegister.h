#pragma once
// Carries out the command words after "-utest": counts, lists and runs the built-in tests
// and writes the test log that an outside driver reads.

#include "vekString.h"
#include "vekUTestCo.h"

#include <cstdio>

class vekCallbackInfo;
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

    explicit vekUTestRegister(const char* version);
    ~vekUTestRegister();
    vekUTestRegister(const vekUTestRegister&) = delete;
    vekUTestRegister& operator=(const vekUTestRegister&) = delete;

    // Makes and registers the test of that number (answers 0), or answers the number of
    // rows for -2. A row whose class is not built into this program makes nothing.
    int CreateTest(int number);

    // Reads the command words that follow argv[index] ("-utest"); on return index is the
    // last word consumed. folder is the program folder with a trailing separator.
    void ParseCommandWords(char** argv, int argc, int& index, const char* folder);

    // Carries the parsed command out. False outside unit-test mode and after "list".
    bool RunTests();

    void RunTest(int number);
    void RunAll();
    void WriteHeader();
    void Finish();
    void WriteClassList();
    void RegisterAll();
    int GetTestCount();
    int GetCount() const { return m_testCount; }
    // Writes the text to the log unchanged (never used as a format).
    void WriteLine(const char* text);

    void SetHarnessCallback(void* window, vekUTestHarnessCallback callback);

    int GetCommand() const { return m_command; }
    int GetCurrentNumber() const { return m_currentNumber; }
    const vekString& GetLogFileName() const { return m_logFileName; }
    const vekUTestCo& GetTests() const { return m_tests; }

    // Results of the tests run by this register: passed, failed, and rows whose class is
    // not built into this program.
    int GetPassedCount() const { return m_passed; }
    int GetFailedCount() const { return m_failed; }
    int GetSkippedCount() const { return m_skipped; }

private:
    void OpenLog(const char* mode);
    void CloseLog();
    vekString OutputFile(const char* name) const;
    void WriteNotFound(int number);
    void WriteNotBuilt(int number);

    int m_command = NONE;
    int m_currentNumber = -1;
    vekString m_logFileName;
    vekString m_version;
    vekString m_outputFolder;
    int m_testCount = 0;
    int m_classNumber = -1;
    FILE* m_logFile = nullptr;
    vekUTestCo m_tests;
    int m_passed = 0;
    int m_failed = 0;
    int m_skipped = 0;
};

// The process-wide state of a test run.
bool IsUnitTestMode();
vekUTest* GetCurrentTest();
void* GetHarnessWindow();
vekUTestHarnessCallback GetHarnessCallback();
int GetProcessAssertCount();
