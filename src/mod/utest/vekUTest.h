#pragma once
// Base class of every built-in test. A test counts its checks, keeps the number and
// message of every failed check and collects notes for the test log.

#include "vekIntArray.h"
#include "vekString.h"
#include "vekStringArray.h"

#include <vector>

class vekBenchmark;

class vekUTest
{
public:
    vekUTest();
    virtual ~vekUTest();

    // The test body; ends by returning HasPassed().
    virtual bool Run();
    // Configuration folder + test-data root + name; the test data of the program found from
    // its configuration folder. When that is the program's folder and the root folder does
    // not exist, the test fails once with a message that says the test data is missing and
    // where it was looked for.
    virtual vekString GetDataFilePath(const char* name);
    // Test-data root + name.
    virtual vekString GetRelativeDataFilePath(const char* name);
    // The running process's scratch folder + "/" + name: where a test writes what it makes.
    // The test data is only read. When the folder cannot be made the test fails once with a
    // message that says so.
    vekString GetScratchFilePath(const char* name);

    void SetIdentity(int number, const char* className, const char* moduleName);
    int GetNumber() const { return m_number; }
    const vekString& GetClassName() const { return m_className; }
    const vekString& GetModuleName() const { return m_moduleName; }
    const vekString& GetNotes() const { return m_notes; }

    // The one check of the framework: counts a pass, or records the check number and
    // message of a failure. Returns the condition.
    bool Assert(int check, bool condition, const char* message);
    // Exact-text checks: the bytes must be equal, letter case included (vekString ==
    // ignores case). A failure's message ends with the expected and the actual text, bytes
    // outside printable ASCII written as \xNN. Returns whether they were equal.
    bool AssertText(int check, const vekString& actual, const char* expected, const char* message);
    bool AssertText(int check, const vekString& actual, const vekString& expected, const char* message);
    bool AssertBytes(int check, const vekString& actual, const char* expected, int expectedLength, const char* message);
    // Exact equality, letter case included, for a condition that combines several tests.
    static bool SameText(const vekString& actual, const vekString& expected);
    void AddNote(const char* text);
    bool HasPassed() const { return m_allPassed; }

    int GetPassCount() const { return m_passCount; }
    int GetFailCount() const { return m_failedChecks.GetCount(); }
    int GetCheckCount() const { return GetPassCount() + GetFailCount(); }
    // The check number of every failed check, in order, and their messages, parallel to it.
    const vekIntArray& GetFailedChecks() const { return m_failedChecks; }
    const vekStringArray& GetFailureMessages() const { return m_failureMessages; }
    // One failure by its index; the index is not checked (stay below GetFailCount).
    int GetFailedCheck(int index) const { return *m_failedChecks.GetAt(index); }
    const vekString& GetFailureMessage(int index) const { return *m_failureMessages[index]; }

    // Arms an expectation of that many library assertions (0 disarms it).
    void SetExpectedAsserts(int count);
    // Closes the expectation. Nothing counts library assertions down, so it changes neither
    // the verdict nor the log.
    void CheckExpectedAsserts(int check);

    // Timing checks: took must be strictly below allowed (seconds). A passing check adds a
    // small-font note with the times.
    bool AssertTime(int check, double took, double allowed, const char* message);
    // As AssertTime with allowed divided by the machine factor of vekBenchmark, which is
    // measured first when no vekBenchmark was made yet.
    bool AssertFactoredTime(int check, double took, double allowed, const char* message);
    // True when the environment variable ORVANE_SKIP_TIMED_CHECKS is set (not "0"): builds
    // whose speed means nothing (sanitizers) pass timed checks and note the time only.
    static bool AreTimedChecksSkipped();

    // Takes ownership; the destructor deletes it.
    void SetBenchmark(vekBenchmark* benchmark);
    vekBenchmark* GetBenchmark() const { return m_benchmark; }

    const vekString& GetServerAddress() const { return m_serverAddress; }
    void SetServerAddress(const char* address) { m_serverAddress = address; }

    // Whether another program of the product family runs on this machine.
    bool IsControllerRunning() const;

    void IgnoreMemoryCheck() { m_memoryCheckOff = true; }
    bool IsMemoryCheckOff() const { return m_memoryCheckOff; }

private:
    // Fails the test once when the test-data root does not exist.
    void CheckDataRoot(const vekString& root, const char* name);

    int m_number = -1;
    vekString m_className;
    vekString m_moduleName;
    vekString m_notes;
    bool m_notesStarted = false;
    int m_passCount = 0;
    int m_expectedAsserts = 0;
    bool m_allPassed = true;
    bool m_memoryCheckOff = true;
    bool m_dataRootMissing = false;
    bool m_scratchMissing = false;
    vekIntArray m_failedChecks;
    vekStringArray m_failureMessages;
    vekString m_serverAddress;
    vekBenchmark* m_benchmark = nullptr;
};

// The test-data root "../../../tst/data/", relative to the configuration folder; with a
// sub-folder, the root and the sub-folder normalised to the platform separator and closed
// with one.
vekString GetUTestDataPath(const char* subFolder);

// Self-registration of test classes by class name (case-sensitive). The registry rows
// and the separate ctest suite make their tests through these factories.
using vekUTestFactory = vekUTest* (*)();

class vekUTestFactoryRegistration
{
public:
    vekUTestFactoryRegistration(const char* className, vekUTestFactory factory);

    // The factory registered under the exact class name, or null.
    static vekUTestFactory Find(const char* className);
    // Every registered class name, in registration order.
    static std::vector<const char*> GetNames();
};

#define VEK_REGISTER_UTEST(ClassName)                                                   \
    static vekUTestFactoryRegistration s_register_##ClassName(                         \
        #ClassName, []() -> vekUTest* { return new ClassName(); })
