// The program replay test: recorded I++ programs (tst/data/IPPPrograms) played to the I++
// server simulator, the answers counted by one handler and asserted per program: counts,
// data and error texts, pattern matches and values. It fixes what an offline I++ server
// answers to sessions, versions, machine state, user enabling, error status, homing and
// coordinate systems.

#include "vekCoordinate.h"
#include "vekCoordinateSystem.h"
#include "vekIPPCoordinateSystem.h"
#include "vekIPPFileTester.h"
#include "vekIPPRxFileTestHandler.h"
#include "vekOemInfo.h"
#include "vekPattern.h"
#include "vekTimer.h"
#include "vekUTest.h"
#include "vekUTestDataFilename.h"
#include "vekUTestIPPSimulator.h"
#include "vekUtils.h"
#include "zolServerEvents.h"
#include "zolServerInterface.h"

#include <chrono>
#include <initializer_list>
#include <memory>
#include <string>
#include <thread>

namespace
{
// The number fragment: optional blanks, sign, digits, point, digits, exponent, blanks.
const std::string N = " *[-+]?[0-9]*[\\.]?[0-9]*\\([eE][-+]?[0-9][0-9]*\\)? *";

std::string ErrorPattern(const char* severity, const char* code)
{
    return std::string("^Error(") + severity + ", *" + code + ", *\"[^\"]*\", *\"[^\"]*\")$";
}

// A pattern that must match one data (or error) text of a program.
struct TextCheck
{
    bool error; // the error texts, else the data texts
    int index;
    std::string pattern;
};

TextCheck Data(int index, const std::string& pattern)
{
    return {false, index, pattern};
}

TextCheck Error(int index, const std::string& pattern)
{
    return {true, index, pattern};
}

// The counts a program must give; -1: not looked at. `atLeast`: the data count is a minimum.
struct Counts
{
    int complete;
    int acknowledge;
    int data;
    int errors;
    int errorSeen; // -1 not looked at, 0 no error, 1 an error
    bool atLeast = false;
};
} // namespace

class vekIPPFileTesterUTest : public vekUTest
{
public:
    bool Run() override
    {
        const int type = vekOemInfo::GetProgramType();
        if (type != 1 && type != 5)
        {
            AddNote("Tests have not been run as product is not Tarvik");
            return HasPassed();
        }
        // The offline server is our simulator, started here on a free port.
        if (!Assert(1, m_simulator.StartOnFreePort(), "Unable to connect to server. (the I++ simulator did not start)"))
            return HasPassed();
        DeleteServerCoordSystems();
        m_runner = std::make_unique<vekIPPFileTester>();
        m_handler = m_runner->GetHandler();
        if (!m_runner->Connect(GetServerAddress(), m_simulator.GetPort()))
            Assert(1, false, "Unable to connect to server.");
        else if (TestVersion())
        {
            RunProgram("Test0004.dme");
            TestPartCoordinateSystem();
            Check("Test0001.dme", {2, 2, 0, 0, -1}, {}, 1, "0001-1 Empty session test failed.");
            Check("Test0056.dme", {2, 3, 0, 1, 1}, {Error(0, ErrorPattern("3", "0008"))}, 56,
                  "0056-1 StartSession while session active test failed.");
            Check("Test0002.dme", {3, 5, 0, 2, 1}, {Error(0, ErrorPattern("3", "0510"))}, 2,
                  "0002-1 Get invalid properties test failed.");
            Check("Test0006.dme", {3, 3, 1, 0, -1}, {Data(0, "^DMEVersion(\"1.7\")$")}, 6, "0006-1 GetDMEVersion test failed.");
            TestUserEnable();
            TestErrorStatus();
            TestCoordSystems();
            Check("Test0030.dme", {3, 3, 1, 0, -1}, {Data(0, "^GetMachineClass(\\<CartCMM\\|CartCMMWithRotaryTable\\>)$")}, 30,
                  "0030-1 GetMachineClass test failed.");
            RunProgram("StartSession.dme");
            Check("Test0043.dme", {1, 2, 0, -1, 1}, {Error(0, ErrorPattern("2", "0006"))}, 43, "0043-1 AbortE test failed.");
            RunProgram("EndSession.dme");
            Check("Test0046.dme", {2, 3, 0, -1, 1}, {Error(0, ErrorPattern("3", "0502"))}, 46,
                  "0046-1 Get with bad param test failed.");
            Check("Test0053.dme", {2, 3, 0, -1, 1}, {Error(0, ErrorPattern("3", "0501"))}, 53,
                  "0053-1 Unsupported command test failed.");
            TestCsyCommandErrors();
            TestCsyTransformationErrors();
            Check("Test0003.dme", {3, 3, 0, 0, -1}, {}, 3, "0003-2 Set RefTool dummy test failed.");
            TestHome();
        }
        m_handler = nullptr;
        m_runner->Disconnect();
        m_runner.reset();
        return HasPassed();
    }

    const vekCoordinateSystem& GetCoordinateSystem() const { return m_coordinateSystem; }

private:
    vekUTestIPPSimulator m_simulator;
    std::unique_ptr<vekIPPFileTester> m_runner;
    vekIPPRxFileTestHandler* m_handler = nullptr;
    vekCoordinateSystem m_coordinateSystem;

    // Runs tst/data/IPPPrograms/<name>; false when it could not be run or did not finish.
    bool RunProgram(const char* name)
    {
        vekString relative("IPPPrograms/");
        relative += name;
        vekUTestDataFilename path(this, relative.GetString());
        return m_runner->RunProgram(path);
    }

    vekString DataText(int index) const
    {
        const vekString* text = index < m_handler->GetDataTexts().GetCount() ? m_handler->GetDataTexts()[index] : nullptr;
        return text != nullptr ? *text : vekString();
    }

    vekString ErrorText(int index) const
    {
        const vekString* text = index < m_handler->GetErrorTexts().GetCount() ? m_handler->GetErrorTexts()[index] : nullptr;
        return text != nullptr ? *text : vekString();
    }

    // Whether the counts hold; `detail` says what the program gave.
    bool CountsHold(const Counts& counts, vekString& detail) const
    {
        const vekIPPRxFileTestHandler& h = *m_handler;
        detail.Format(" (complete %d, acknowledged %d, data %d, errors %d%s%s)", h.GetCompleteCount(), h.GetAcknowledgeCount(),
                      h.GetDataCount(), h.GetErrorCount(), h.GetErrorCount() > 0 ? ", first error " : "",
                      h.GetErrorCount() > 0 ? ErrorText(0).GetString() : "");
        return (counts.complete < 0 || h.GetCompleteCount() == counts.complete) &&
               (counts.acknowledge < 0 || h.GetAcknowledgeCount() == counts.acknowledge) &&
               (counts.data < 0 || (counts.atLeast ? h.GetDataCount() >= counts.data : h.GetDataCount() == counts.data)) &&
               (counts.errors < 0 || h.GetErrorCount() == counts.errors) &&
               (counts.errorSeen < 0 || h.HasError() == (counts.errorSeen == 1));
    }

    // Runs the program and makes one assertion of its counts and text patterns.
    bool Check(const char* program, const Counts& counts, std::initializer_list<TextCheck> texts, int id, const char* message)
    {
        RunProgram(program);
        return CheckLast(counts, texts, id, message);
    }

    bool CheckLast(const Counts& counts, std::initializer_list<TextCheck> texts, int id, const char* message)
    {
        vekString detail;
        bool holds = CountsHold(counts, detail);
        for (const TextCheck& check : texts)
        {
            if (!holds)
                break;
            vekPattern pattern(check.pattern.c_str());
            const vekString text = check.error ? ErrorText(check.index) : DataText(check.index);
            holds = pattern.Match(text);
            if (!holds)
            {
                vekString mismatch;
                mismatch.Format(" [%s] does not match %s", text.GetString(), check.pattern.c_str());
                detail += mismatch;
            }
        }
        vekString full(message);
        full += detail;
        return Assert(id, holds, full);
    }

    // The server's version; false (and the catalogue is not run) when it is not offline.
    bool TestVersion()
    {
        vekPattern version("^Version([a-zA-Z0-9 ]+, *\\([a-zA-Z0-9_ ]+\\), *[0-9]+)$");
        RunProgram("Test0005.dme");
        const vekIPPRxFileTestHandler& h = *m_handler;
        const bool holds = h.GetCompleteCount() == 3 && h.GetAcknowledgeCount() == 3 && h.GetErrorCount() == 0 &&
                           h.GetDataCount() >= 1 && version.Match(DataText(0)) && h.GetDataCount() == 1;
        vekString message;
        message.Format("0005-1 YQVersion test failed. (data [%s])", DataText(0).GetString());
        Assert(5, holds, message);
        if (!(version.HasRegister(1) && version.GetRegister(1) == "Offline"))
            return Assert(2, false, "Server not running in offline mode.");
        return true;
    }

    // Removes every coordinate system the server stores, through a server interface.
    void DeleteServerCoordSystems()
    {
        zolServerEvents events;
        auto serverInterface = std::make_unique<zolServerInterface>(GetServerAddress(), &events);
        serverInterface->Initialise(false, 3, 1.0, true, m_simulator.GetPort(), 0);
        serverInterface->EnumCoordSystems();
        WaitWhileBusy(*serverInterface);
        const vekStringArray names = serverInterface->GetCoordSystemNames();
        for (int i = 0; i < names.GetCount(); ++i)
            serverInterface->DeleteCoordSystem(*names[i]);
        WaitWhileBusy(*serverInterface);
        serverInterface.reset();
    }

    static bool WaitWhileBusy(zolServerInterface& serverInterface)
    {
        const vekTimer timer(0);
        while (serverInterface.IsBusy() && timer.GetElapsed() < 60.0)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            PumpMessages();
        }
        return !serverInterface.IsBusy();
    }

    void SetCoordinateSystem(double x, double y, double z, double a, double b, double c)
    {
        m_coordinateSystem.SetOrigin(vekCoordinate(x, y, z));
        vekIPPCoordinateSystem::SetEulerAngles(m_coordinateSystem, a, b, c);
    }

    static std::string TransformationPattern(const char* name)
    {
        std::string pattern = std::string("^") + name + "(";
        for (int i = 0; i < 6; ++i)
            pattern += (i > 0 ? ", *\\(" : "\\(") + N + "\\)";
        return pattern + ")$";
    }

    // The server's part coordinate system becomes the test's coordinate system.
    void TestPartCoordinateSystem()
    {
        Check("Test0177.dme", {3, 3, 1, 0, -1}, {}, 177, "0177-1 GetRotaryCsy calls failed.");
        vekPattern pattern(TransformationPattern("GetCsyTransformation").c_str());
        Assert(177, pattern.Match(DataText(0)), "177-2 Csy pattern didn't match expected");
        double values[6] = {0, 0, 0, 0, 0, 0};
        for (int i = 0; i < 6; ++i)
            if (!pattern.GetRegister(2 * i + 1).GetAsDouble(values[i]))
                values[i] = 0.0;
        SetCoordinateSystem(values[0], values[1], values[2], values[3], values[4], values[5]);
    }

    void TestUserEnable()
    {
        Check("Test0012.dme", {3, 3, 1, 0, -1}, {Data(0, "^IsUserEnabled([01])$")}, 12, "0012-1 IsUserEnabled (default) test failed.");
        Check("Test0013.dme", {4, 4, 1, 0, -1}, {Data(0, "^IsUserEnabled(0)$")}, 13, "0012-2 DisableUser/IsUserEnabled(0) test failed.");
        Check("Test0021.dme", {5, 5, 1, 0, -1}, {Data(0, "^IsUserEnabled(1)$")}, 21, "0021-2 EnableUser test failed.");
    }

    void TestErrorStatus()
    {
        Check("Test0014.dme", {3, 3, 1, 0, -1}, {Data(0, "^\"Machine in error state\"$")}, 14, "0014-1 GetErrorInfo(1000) test failed.");
        RunProgram("StartSession.dme");
        Check("Test0015.dme", {1, 1, 1, 0, -1}, {Data(0, "^ErrStatus([01])$")}, 15, "0015-1 GetErrStatusE test failed.");
        vekPattern status("^ErrStatus(\\([01]\\))$");
        const bool matched = status.Match(DataText(0));
        RunProgram("EndSession.dme");
        if (matched && status.HasRegister(1))
        {
            int value = -1;
            if (!status.GetRegister(1).GetAsInteger(value))
                value = -1;
            Assert(15, value == 0, "0015-2 Expected Error status to be 0.");
        }
        else
            Assert(15, false, "0015-3 GetErrStatusE response not recognised.");
        Counts xtd{3, 3, 3, 0, -1};
        xtd.atLeast = true;
        Check("Test0016.dme", xtd, {}, 16, "0016-1 GetXtdErrStatus test failed.");
        Check("Test0020.dme", {4, 5, 1, -1, -1}, {Data(0, "^IsHomed([01])$")}, 20, "0020-1 ClearAllErrors test failed.");
    }

    void TestHome()
    {
        const std::string homed = "^IsHomed(\\([01]\\))$";
        Check("Test0004.dme", {5, 5, 2, 0, -1}, {Data(0, homed), Data(1, homed)}, 4, "0004-1 Home test failed.");
        vekPattern pattern(homed.c_str());
        if (pattern.Match(DataText(1)))
        {
            int value = -1;
            if (!pattern.GetRegister(1).GetAsInteger(value))
                value = -1;
            Assert(4, value == 1, "0004-2 After Home() command, home state should be 1");
        }
        else
            Assert(4, false, "0004-3 IsHomed response not recognised");
    }

    // The names a coordinate system may have, grouped so that each matches whole and
    // nothing else does.
    static constexpr const char* CSY_ANY = "^CoordSystem(\\(Machine\\|MoveableMachine\\|MultipleArm\\|Part\\)Csy)$";

    void TestCoordSystems()
    {
        // The pattern itself: each of the four names, and no other.
        vekPattern any(CSY_ANY);
        for (const char* text : {"CoordSystem(MachineCsy)", "CoordSystem(MoveableMachineCsy)", "CoordSystem(MultipleArmCsy)",
                                 "CoordSystem(PartCsy)"})
        {
            vekString message;
            message.Format("0026-0 The coordinate-system name pattern should match %s", text);
            Assert(26, any.Match(text), message);
        }
        for (const char* text : {"CoordSystem(Csy)", "CoordSystem(PartCsyX)", "CoordSystem(XPartCsy)", "CoordSystem(Machine)",
                                 "CoordSystem(MachinePartCsy)"})
        {
            vekString message;
            message.Format("0026-0 The coordinate-system name pattern should not match %s", text);
            Assert(26, !any.Match(text), message);
        }
        Check("Test0026.dme", {3, 3, 1, 0, -1}, {Data(0, CSY_ANY)}, 26, "0026-1 GetCoordSystem test failed.");
        Check("Test0027.dme", {6, 6, 2, 0, -1}, {Data(0, "^CoordSystem(PartCsy)$"), Data(1, "^CoordSystem(MachineCsy)$")}, 27,
              "0027-1 GetCoordSystem test failed.");
        const std::string transformation = TransformationPattern("GetCsyTransformation");
        Check("Test0028.dme", {3, 3, 1, 0, -1}, {Data(0, transformation)}, 28, "0028-1 GetCsyTransformation test failed.");
        Check("Test0029.dme", {4, 4, 1, 0, -1}, {Data(0, transformation)}, 29, "0029-1 SetCsyTransformation test failed.");
        vekPattern pattern(transformation.c_str());
        if (pattern.Match(DataText(0)) && pattern.HasRegister(9))
        {
            const double expected[5] = {10, 20, 30, 90, 0};
            bool same = true;
            for (int i = 0; i < 5; ++i)
            {
                double value = 0.0;
                if (!pattern.GetRegister(2 * i + 1).GetAsDouble(value))
                    value = 0.0;
                same = same && value == expected[i];
            }
            vekString message;
            message.Format("0029-2 SetCsyTransformation failed. (read back [%s])", DataText(0).GetString());
            Assert(29, same, message);
        }
        else
            Assert(29, false, "0029-3 Failed to recognise GetCsyTransformation");
    }

    // "Error(3, 0502, "<m>", "Incorrect arguments")" with both texts translated.
    static vekString IncorrectArguments(const char* text)
    {
        vekString error("Error(3, 0502, \"");
        error += Translate(text);
        error += "\", \"";
        error += Translate("Incorrect arguments");
        error += "\")";
        return error;
    }

    struct ErrorProgram
    {
        const char* program;
        int id;
        vekString expected;
        const char* noError;
        const char* wrongError;
    };

    void CheckErrorPrograms(std::initializer_list<ErrorProgram> programs)
    {
        for (const ErrorProgram& row : programs)
        {
            RunProgram(row.program);
            if (!Assert(row.id, m_handler->GetErrorCount() > 0, row.noError))
                continue;
            vekString message;
            message.Format("%s (got [%s], expected [%s])", row.wrongError, ErrorText(0).GetString(), row.expected.GetString());
            Assert(row.id, ErrorText(0) == row.expected, message);
        }
    }

    void TestCsyCommandErrors()
    {
        CheckErrorPrograms({
            {"Test0198.dme", 198, IncorrectArguments("Wrong numbers of arguments, 7 expected"), "0198-1 Should have error for not enough args",
             "0198-2 Incorrect error returned"},
            {"Test0199.dme", 199, vekString("Error(3, 0502, \"six\", \"Incorrect arguments\")"), "0199-1 Should have error for incorrect arg",
             "0199-2 Incorrect error returned"},
            {"Test0200.dme", 200, vekString("Error(3, 0506, \"JogDisplayCsy\", \"Argument not supported\")"),
             "0200-1 Should have error for unsupported arg", "0200-2 Incorrect error returned"},
            {"Test0201.dme", 201, vekString("Error(3, 1007, \"\", \"Theta out of range\")"), "0201-1 Should have error for theta out of range",
             "0201-2 Incorrect error returned"},
            {"Test0202.dme", 202, IncorrectArguments("No arguments provided"), "0202-1 Should have error for no args",
             "0202-2 Incorrect error returned"},
        });
        Check("Test0206.dme", {3, 3, 0, 0, -1}, {}, 206, "0206-1 SetCsyTransformation command failed");
    }

    void TestCsyTransformationErrors()
    {
        CheckErrorPrograms({
            {"Test0203.dme", 203, IncorrectArguments("No arguments provided"), "0203-1 Should have error for no args",
             "0203-2 Incorrect error returned"},
            {"Test0204.dme", 204, vekString("Error(3, 0506, \"JogDisplayCsy\", \"Argument not supported\")"),
             "0204-1 Should have error for no args", "0204-2 Incorrect error returned"},
            {"Test0205.dme", 205, vekString("Error(3, 0502, \"SomeUnknownCsy\", \"Incorrect arguments\")"),
             "0205-1 Should have error for no args", "0205-2 Incorrect error returned"},
        });
        Check("Test0207.dme", {3, 3, 1, 0, -1}, {}, 207, "0207-1 GetCsyTransformation command failed");
        if (m_handler->GetDataCount() > 0)
        {
            const char* expected = "GetCsyTransformation( 10.00000, 10.00000, 10.00000, 1.00000, 2.00000, 3.00000)";
            vekString message;
            message.Format("0207-2 Incorrect DataString returned (got [%s])", DataText(0).GetString());
            Assert(207, DataText(0) == expected, message);
        }
    }
};

VEK_REGISTER_UTEST(vekIPPFileTesterUTest);
