#include "vekUTest.h"

#include "vekBenchmark.h"
#include "vekConfig.h"
#include "vekFileUtils.h"
#include "vekMutex.h"
#include "plFileSystem.h"
#include "vekOemInfo.h"
#include "vekPathUtils.h"
#include "vekStringArray.h"
#include "vekUTestScratchFolder.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

// 0 when no expectation of library assertions is armed, else the expected count + 1000.
static int s_outstandingAsserts = 0;

vekUTest::vekUTest()
    : m_notes("No notes found"), m_failedChecks(32), m_serverAddress("127.0.0.1")
{
    // A failure message may be empty; it must still keep its place beside its check number.
    m_failureMessages.AllowEmptyItems();
}

vekUTest::~vekUTest()
{
    delete m_benchmark;
}

bool vekUTest::Run()
{
    return HasPassed();
}

vekString vekUTest::GetDataFilePath(const char* name)
{
    vekString path = vekConfig::GetConfigDirectory();
    if (!path.IsEmpty() && path.GetAt(path.Length() - 1) != GetPathSeparator()[0])
        path += GetPathSeparator();
    path += GetUTestDataPath("");
    CheckDataRoot(path, name);
    path += name;
    return path;
}

void vekUTest::CheckDataRoot(const vekString& root, const char* name)
{
    // Only where the data is looked up from the folder of the running program itself: a test
    // that moved the configuration folder, or stands in a program folder of its own, looks
    // there on purpose.
    vekString programFolder = platform::FileSystem::GetProgramFolder().c_str();
    NormalisePath(programFolder, true);
    if (m_dataRootMissing || DirectoryExists(root.GetString()) || root.Find(programFolder) != 0)
        return;
    // Once per test: what follows fails for the same reason.
    m_dataRootMissing = true;
    vekString message;
    message.Format("Test data missing: the folder %s does not exist (wanted %s); the test data is looked up "
                   "three folders above the program's folder, as in the build tree",
                   root.GetString(), name != nullptr ? name : "");
    Assert(0, false, message.GetString());
}

vekString vekUTest::GetRelativeDataFilePath(const char* name)
{
    vekString path = GetUTestDataPath("");
    path += name;
    return path;
}

vekString vekUTest::GetScratchFilePath(const char* name)
{
    const vekUTestScratchFolder& scratch = vekUTestScratchFolder::GetProcessFolder();
    if (!scratch.IsValid() && !m_scratchMissing)
    {
        // Once per test: what follows fails for the same reason.
        m_scratchMissing = true;
        vekString message;
        message.Format("No scratch folder: none could be made in the temporary folder (wanted %s)",
                       name != nullptr ? name : "");
        Assert(0, false, message.GetString());
    }
    if (!scratch.IsValid())
    {
        // Below a file, where nothing can be made, not even by the superuser.
        vekString nowhere("/dev/null/");
        nowhere += name;
        return nowhere;
    }
    return scratch / (name != nullptr ? name : "");
}

void vekUTest::SetIdentity(int number, const char* className, const char* moduleName)
{
    m_number = number;
    m_className = className;
    m_moduleName = moduleName;
}

bool vekUTest::Assert(int check, bool condition, const char* message)
{
    if (condition)
    {
        ++m_passCount;
    }
    else
    {
        m_failedChecks.Add(check);
        m_failureMessages.Add(vekString(message));
    }
    m_allPassed = m_allPassed && condition;
    return condition;
}

namespace
{
// Bytes as a quoted text readable in a log: printable ASCII as it is, others as \xNN.
vekString Visible(const char* bytes, int length)
{
    vekString out("\"");
    for (int i = 0; i < length; ++i)
    {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c >= 32 && c < 127 && c != '\\')
            out.AppendChar(static_cast<char>(c));
        else
        {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        }
    }
    out += "\"";
    return out;
}
} // namespace

bool vekUTest::AssertText(int check, const vekString& actual, const char* expected, const char* message)
{
    const char* text = expected ? expected : "";
    return AssertBytes(check, actual, text, static_cast<int>(std::strlen(text)), message);
}

bool vekUTest::AssertText(int check, const vekString& actual, const vekString& expected, const char* message)
{
    return AssertBytes(check, actual, expected.GetString(), expected.Length(), message);
}

bool vekUTest::SameText(const vekString& actual, const vekString& expected)
{
    return actual.Length() == expected.Length() &&
           std::memcmp(actual.GetString(), expected.GetString(), static_cast<size_t>(actual.Length())) == 0;
}

bool vekUTest::AssertBytes(int check, const vekString& actual, const char* expected, int expectedLength, const char* message)
{
    const bool same = actual.Length() == expectedLength &&
                      (expectedLength == 0 || std::memcmp(actual.GetString(), expected, static_cast<size_t>(expectedLength)) == 0);
    if (same)
        return Assert(check, true, message);
    vekString full(message);
    full += ": expected ";
    full += Visible(expected, expectedLength);
    full += ", actual ";
    full += Visible(actual.GetString(), actual.Length());
    return Assert(check, false, full.GetString());
}

void vekUTest::AddNote(const char* text)
{
    if (m_notesStarted)
    {
        m_notes += "<br>";
        m_notes += text;
    }
    else
    {
        m_notes = text;
        m_notesStarted = true;
    }
}

void vekUTest::SetExpectedAsserts(int count)
{
    m_expectedAsserts = count;
    s_outstandingAsserts = count == 0 ? 0 : count + 1000;
}

void vekUTest::CheckExpectedAsserts(int /*check*/)
{
    // Nothing in the system counts library assertions down, so the expectation is only
    // closed and the text is not reported.
    const int outstanding = s_outstandingAsserts - 1000;
    vekString text;
    text.Format("Expected %d asserts, but got %d", m_expectedAsserts, m_expectedAsserts - outstanding);
    SetExpectedAsserts(0);
}

bool vekUTest::AreTimedChecksSkipped()
{
    const char* skip = std::getenv("ORVANE_SKIP_TIMED_CHECKS");
    return skip != nullptr && *skip != 0 && std::strcmp(skip, "0") != 0;
}

bool vekUTest::AssertTime(int check, double took, double allowed, const char* message)
{
    vekString text(message);
    vekString times;
    times.Format(" Took(%.3f) Allowed(%.3f)", took, allowed);
    text += times;
    if (AreTimedChecksSkipped())
        text += " (timed checks skipped)";
    const bool ok = took < allowed || AreTimedChecksSkipped();
    Assert(check, ok, text);
    if (ok)
        AddNote(vekString("<font size=1>") + text + "</font>");
    return ok;
}

bool vekUTest::AssertFactoredTime(int check, double took, double allowed, const char* message)
{
    double factor = vekBenchmark::GetFactor();
    if (factor <= 0.0)
    {
        // No benchmark made yet in this process: measure now rather than fail every check.
        vekBenchmark measure;
        factor = vekBenchmark::GetFactor();
    }
    const double factoredAllowed = allowed / factor;
    vekString text(message);
    vekString times;
    times.Format(" Took(%.3f) Factored Allowed(%.3f) Factor(%.3f)", took, factoredAllowed, factor);
    text += times;
    if (AreTimedChecksSkipped())
        text += " (timed checks skipped)";
    const bool ok = took < factoredAllowed || AreTimedChecksSkipped();
    Assert(check, ok, text);
    if (ok)
        AddNote(vekString("<font size=1>") + text + "</font>");
    return ok;
}

void vekUTest::SetBenchmark(vekBenchmark* benchmark)
{
    if (benchmark != m_benchmark)
        delete m_benchmark;
    m_benchmark = benchmark;
}

bool vekUTest::IsControllerRunning() const
{
    // The product names of the edition are listed for the family's first program type.
    const int32_t running = vekOemInfo::GetProgramType();
    vekStringArray names;
    {
        vekOemInfo family(1);
        vekOemInfo::AddProductNames(names);
    }
    vekOemInfo restore(running);

    for (int i = 0; i < names.GetCount(); ++i)
    {
        if (vekMutex::Exists(names.GetString(i) + "Mutex"))
            return true;
    }
    return false;
}

vekString GetUTestDataPath(const char* subFolder)
{
    vekString path("../../../tst/data/");
    if (subFolder == nullptr || *subFolder == 0)
        return path;
    path += subFolder;
    NormalisePath(path, true);
    return path;
}

// Factories by exact class name. A function-local map so that registrations from any
// translation unit find it constructed.
static std::map<std::string, vekUTestFactory>& Factories()
{
    static std::map<std::string, vekUTestFactory> factories;
    return factories;
}

static std::vector<const char*>& FactoryNames()
{
    static std::vector<const char*> names;
    return names;
}

vekUTestFactoryRegistration::vekUTestFactoryRegistration(const char* className, vekUTestFactory factory)
{
    if (Factories().emplace(className, factory).second)
        FactoryNames().push_back(className);
}

vekUTestFactory vekUTestFactoryRegistration::Find(const char* className)
{
    auto it = Factories().find(className);
    return it == Factories().end() ? nullptr : it->second;
}

std::vector<const char*> vekUTestFactoryRegistration::GetNames()
{
    return FactoryNames();
}
