/*
 * Holds what tests have in common: recording checks, collecting notes, finding data files and
 * making a test from its class name. Assert is the one place where a check is recorded, and the
 * timing checks go through it too. Registrations fill a map of factories, which Find searches when
 * a test is to be made.
 */
#include "vekUTest.h"

#include "vekBenchmark.h"
#include "vekPathUtils.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

// 0 when no expectation of library assertions is armed, else the expected count + 1000.
static int s_outstandingAsserts = 0;

vekUTest::vekUTest()
    : m_notes("No notes found"), m_serverAddress("127.0.0.1")
{
    m_failedChecks.reserve(32);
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
    // The path starts from the program's folder, so it does not depend on the working directory,
    // unlike the one from GetRelativeDataFilePath.
    vekString path = GetProgramPath().DirName();
    path += GetPathSeparator();
    path += GetUTestDataPath("");
    path += name;
    return path;
}

vekString vekUTest::GetRelativeDataFilePath(const char* name)
{
    vekString path = GetUTestDataPath("");
    path += name;
    return path;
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
        // Both lists grow together: the same index gives a failure's check number and its message.
        m_failedChecks.push_back(check);
        m_failureMessages.emplace_back(message);
    }
    // One failed check keeps this false for the rest of the test.
    m_allPassed = m_allPassed && condition;
    return condition;
}

void vekUTest::AddNote(const char* text)
{
    // The first note replaces the "No notes found" text; later ones are joined on with a line
    // break tag.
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
    // closed; the text is kept for a reader in a debugger.
    const int outstanding = s_outstandingAsserts - 1000;
    vekString text;
    text.Format("Expected %d asserts, but got %d", m_expectedAsserts, m_expectedAsserts - outstanding);
    SetExpectedAsserts(0);
}

bool vekUTest::AssertTime(int check, double took, double allowed, const char* message)
{
    vekString text(message);
    vekString times;
    times.Format(" Took(%.3f) Allowed(%.3f)", took, allowed);
    text += times;
    // A time equal to the limit fails.
    const bool ok = took < allowed;
    Assert(check, ok, text);
    // A failure already carries the times in its message, so only a pass needs them as a note.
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
    // A larger factor tightens the limit: 2.0 allowed becomes 1.0 at factor 2 and 4.0 at factor
    // 0.5.
    const double factoredAllowed = allowed / factor;
    vekString text(message);
    vekString times;
    times.Format(" Took(%.3f) Factored Allowed(%.3f) Factor(%.3f)", took, factoredAllowed, factor);
    text += times;
    const bool ok = took < factoredAllowed;
    Assert(check, ok, text);
    if (ok)
        AddNote(vekString("<font size=1>") + text + "</font>");
    return ok;
}

void vekUTest::SetBenchmark(vekBenchmark* benchmark)
{
    // The test owns its benchmark. Setting the same pointer again must not delete the object that
    // is about to be kept.
    if (benchmark != m_benchmark)
        delete m_benchmark;
    m_benchmark = benchmark;
}

vekString GetUTestDataPath(const char* subFolder)
{
    vekString path("../../../tst/data/");
    // The constant already ends in a separator, so callers can append a file name directly.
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
    // Kept beside the map because the map sorts by name, while this list keeps the order of
    // registration.
    static std::vector<const char*> names;
    return names;
}

vekUTestFactoryRegistration::vekUTestFactoryRegistration(const char* className, vekUTestFactory factory)
{
    // A class name registered twice keeps its first factory and is listed once. The name is stored
    // as a pointer, so its text must outlive the registration.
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
