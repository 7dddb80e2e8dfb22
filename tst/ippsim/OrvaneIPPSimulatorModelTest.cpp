// The I++ server simulator's head model and tool aliases, checked through the client: the
// alignment volume's centre must read as the client's own geometry expresses it in the part
// system (so that the program replay's expectations hold for any part system, not only for
// the one it happens to run with), and aliases must be refused where they would hide a tool.
// As a real server, it refuses a command it does not know with the error line alone, and a
// scan of an absurd number of points with an argument error.

#include "vekCoordinate.h"
#include "vekCoordinateSystem.h"
#include "vekIPPCoordinateSystem.h"
#include "vekIPPRxCommandMGR.h"
#include "vekIPPRxHandler.h"
#include "vekIPPRxHandlerCO.h"
#include "vekIPPRxMasks.h"
#include "vekIPPRxUtils.h"
#include "vekString.h"
#include "vekUTest.h"
#include "vekUTestIPPSimulator.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// The data and error texts of the commands sent since the last clear.
struct Answers
{
    std::vector<std::string> data;
    std::vector<std::string> errors;
};

class Collector : public vekIPPRxHandler
{
public:
    Collector(const vekMask& mask, Answers& answers) : vekIPPRxHandler(mask), m_answers(answers) {}
    void OnData(const vekString& text) override { m_answers.data.emplace_back(text.GetString()); }
    void OnError(const vekString& text) override { m_answers.errors.emplace_back(text.GetString()); }
    vekIPPRxHandler* Clone() const override { return new Collector(GetMask(), m_answers); }

private:
    Answers& m_answers;
};

} // namespace

class OrvaneIPPSimulatorModelTest : public vekUTest
{
public:
    bool Run() override
    {
        vekUTestIPPSimulator simulator(VEK_IPPSIM);
        if (!Assert(1, simulator.StartOnFreePort({"-mutex", "OrvaneSimulatorModelTestMutex"}), "The simulator did not start"))
            return HasPassed();
        m_handlers.Add(std::make_unique<Collector>(VEK_IPP_GROUP_ALL, m_answers));
        if (!Assert(2, m_manager.Connect(vekString("127.0.0.1"), &m_handlers, 0, 0.0, simulator.GetPort()),
                    "The client did not connect to the simulator"))
            return HasPassed();
        CheckAlignmentVolumes();
        CheckAliases();
        CheckRefusals();
        return HasPassed();
    }

private:
    Answers m_answers;
    vekIPPRxHandlerCO m_handlers;
    vekIPPRxCommandMGR m_manager;

    // Sends one command and waits for its completion; false when it did not complete.
    bool Send(const std::string& name, const std::string& arguments)
    {
        m_answers = Answers();
        auto entry = std::make_unique<vekIPPRxTaggedEntry>(vekIPPRxUtils::GetCommandMask(name.c_str()), &m_handlers,
                                                          vekString(arguments.c_str()));
        return m_manager.SendCommand(std::move(entry), true);
    }

    // The centre of "Tool.AlignmentVolume(SPH, x, y, z, r)"; false when the text is not one.
    static bool ReadCentre(const std::string& text, double centre[3])
    {
        double radius = 0.0;
        char end = 0;
        return std::sscanf(text.c_str(), "Tool.AlignmentVolume(SPH, %lf, %lf, %lf, %lf%c", &centre[0], &centre[1], &centre[2],
                           &radius, &end) == 5 &&
               end == ')';
    }

    // The centre seen from the tip is the tool's length back along the tool towards the
    // head's centre, for part systems turned about every axis and moved away from the
    // machine's origin (which must not matter: the centre is a direction, not a place).
    void CheckAlignmentVolumes()
    {
        struct Row
        {
            double angles[3]; // the part system's three angles
            const char* head; // the head's angles
            vekCoordinate along; // the direction from the tip to the head's centre, machine axes
            bool partCurrent;
        };
        const double half = std::sqrt(0.5);
        const Row rows[] = {
            {{0, 0, 0}, "Tool.A(0), Tool.B(0)", vekCoordinate(0, 0, 1), true},
            {{0, 90, 0}, "Tool.A(90), Tool.B(0)", vekCoordinate(0, 1, 0), true},
            {{90, 0, 0}, "Tool.A(90), Tool.B(0)", vekCoordinate(0, 1, 0), true},
            {{0, 0, 90}, "Tool.A(90), Tool.B(90)", vekCoordinate(-1, 0, 0), true},
            {{30, 40, 50}, "Tool.A(45), Tool.B(0)", vekCoordinate(0, half, half), true},
            {{20, 170, 35}, "Tool.A(90), Tool.B(180)", vekCoordinate(0, -1, 0), true},
            {{20, 170, 35}, "Tool.A(90), Tool.B(-90)", vekCoordinate(1, 0, 0), true},
            {{30, 40, 50}, "Tool.A(45), Tool.B(0)", vekCoordinate(0, half, half), false},
        };
        const double origin[3] = {100.0, -50.0, 25.0};
        int id = 100;
        for (const Row& row : rows)
        {
            char transformation[160];
            std::snprintf(transformation, sizeof transformation, "PartCsy, %g, %g, %g, %g, %g, %g", origin[0], origin[1], origin[2],
                          row.angles[0], row.angles[1], row.angles[2]);
            const bool set = Send("SetCsyTransformation", transformation) && m_answers.errors.empty() &&
                             Send("SetCoordSystem", row.partCurrent ? "PartCsy" : "MachineCsy") && m_answers.errors.empty() &&
                             Send("GoTo", row.head) && m_answers.errors.empty();
            const bool read = set && Send("GetProp", "Tool.AlignmentVolume()") && m_answers.errors.empty() && m_answers.data.size() == 1;
            const std::string text = read ? m_answers.data[0] : std::string();

            vekCoordinateSystem part;
            part.SetOrigin(vekCoordinate(origin[0], origin[1], origin[2]));
            vekIPPCoordinateSystem::SetEulerAngles(part, row.angles[0], row.angles[1], row.angles[2]);
            vekCoordinate expected(origin[0] + 136.0 * row.along.GetX(), origin[1] + 136.0 * row.along.GetY(),
                                   origin[2] + 136.0 * row.along.GetZ());
            if (row.partCurrent)
                part.PointToCsy(expected);
            else
                expected = vekCoordinate(136.0 * row.along.GetX(), 136.0 * row.along.GetY(), 136.0 * row.along.GetZ());

            double centre[3] = {0.0, 0.0, 0.0};
            const bool parsed = ReadCentre(text, centre);
            const bool close = parsed && std::fabs(centre[0] - expected.GetX()) < 1e-4 && std::fabs(centre[1] - expected.GetY()) < 1e-4 &&
                               std::fabs(centre[2] - expected.GetZ()) < 1e-4;
            char message[512];
            std::snprintf(message, sizeof message,
                          "Part system (%g, %g, %g), %s, head %s: expected the centre (%.6f, %.6f, %.6f), got [%s]%s", row.angles[0],
                          row.angles[1], row.angles[2], row.partCurrent ? "part system current" : "machine system current", row.head,
                          expected.GetX(), expected.GetY(), expected.GetZ(), text.c_str(),
                          m_answers.errors.empty() ? "" : (" error " + m_answers.errors[0]).c_str());
            Assert(id++, close, message);
        }
        Send("SetCsyTransformation", "PartCsy, 0, 0, 0, 0, 0, 0");
        Send("SetCoordSystem", "MachineCsy");
        Send("GoTo", "Tool.A(0), Tool.B(0)");
    }

    // One command of the alias steps and what it must give: a data text, or an error text
    // that begins with the given one, or nothing.
    struct Step
    {
        const char* name;
        const char* arguments;
        const char* data;
        const char* error;
    };

    void CheckAliases()
    {
        static const char* const HIDES = "Error(3, 0509, \"The alias names another tool\"";
        const Step steps[] = {
            {"JQCreateTool", "\"AliasProbe\"", nullptr, nullptr},
            {"GetProp", "FoundTool.Name()", "FoundTool.Name(\"AliasProbe\")", nullptr}, // a created tool is the found one
            {"GetProp", "FoundTool.Alias()", "FoundTool.Alias(\"\")", nullptr},
            {"SetProp", "FoundTool.Alias(\"Short\")", nullptr, nullptr},
            {"FindTool", "\"RefTool\"", nullptr, nullptr},
            // A refused SetProp hands its arguments over as a data text before the error.
            {"SetProp", "FoundTool.Alias(\"AliasProbe\")", "(FoundTool.Alias(\"AliasProbe\"))", HIDES}, // another tool's name
            {"SetProp", "FoundTool.Alias(\"Short\")", "(FoundTool.Alias(\"Short\"))", HIDES},           // another tool's alias
            {"SetProp", "FoundTool.Alias(\"NoTool\")", "(FoundTool.Alias(\"NoTool\"))", HIDES},         // a reserved name
            {"SetProp", "FoundTool.Alias(Short)", "(FoundTool.Alias(Short))",
             "Error(3, 0502, \"FoundTool.Alias(Short)\", \"Incorrect arguments\")"},
            {"ClearAllErrors", "", nullptr, nullptr},
            {"SetTool", "\"Short\"", nullptr, nullptr},
            {"GetProp", "Tool.Name(), Tool.Alias()", "Tool.Name(\"AliasProbe\"), Tool.Alias(\"Short\")", nullptr},
            {"ChangeTool", "\"RefTool\"", nullptr, nullptr},
            {"FindTool", "\"Short\"", nullptr, nullptr},
            {"SetProp", "FoundTool.Alias(\"Other\")", nullptr, nullptr}, // a new alias takes the old one's place
            {"FindTool", "\"Short\"", nullptr, "Error(3, 1502, \"\", \"Tool not found\")"},
            {"FindTool", "\"Other\"", nullptr, nullptr},
            {"JQDeleteTool", "\"AliasProbe\"", nullptr, nullptr},
            {"GetProp", "FoundTool.Name()", nullptr, "Error(3, 0510, \"\", \"Bad property\")"}, // the found tool has gone
            {"FindTool", "\"Other\"", nullptr, "Error(3, 1502, \"\", \"Tool not found\")"},    // its alias with it
            {"JQCreateTool", "\"AliasProbe\"", nullptr, nullptr},
            {"GetProp", "FoundTool.Alias()", "FoundTool.Alias(\"\")", nullptr}, // a new tool of the name has none
            {"JQDeleteTool", "\"AliasProbe\"", nullptr, nullptr},
            {"FindTool", "\"RefTool\"", nullptr, nullptr},
        };
        int id = 200;
        for (const Step& step : steps)
        {
            const bool completed = Send(step.name, step.arguments);
            const std::string data = m_answers.data.empty() ? std::string() : m_answers.data[0];
            const std::string error = m_answers.errors.empty() ? std::string() : m_answers.errors[0];
            const bool dataRight = step.data != nullptr ? m_answers.data.size() == 1 && data == step.data : m_answers.data.empty();
            const bool errorRight = step.error != nullptr ? m_answers.errors.size() == 1 && error.rfind(step.error, 0) == 0 : m_answers.errors.empty();
            char message[512];
            std::snprintf(message, sizeof message, "%s(%s): expected data [%s] and error [%s...], got [%s] and [%s]%s", step.name,
                          step.arguments, step.data != nullptr ? step.data : "", step.error != nullptr ? step.error : "", data.c_str(),
                          error.c_str(), completed ? "" : ", not completed");
            Assert(id++, completed && dataRight && errorRight, message);
        }
    }

    // What the simulator answers as a real server does: the error of each command (none:
    // it is answered and completed), and whether it gives data.
    void CheckRefusals()
    {
        struct Row
        {
            const char* name;
            const char* arguments;
            const char* error;
            bool data;
        };
        const Row rows[] = {
            {"UnrecognisedCommand", "", "Error(3, 0507, \"UnrecognisedCommand\", \"Illegal command\")", false},
            {"ScanOnLine", "123456789,0,0,0,0,0,0,0,1,0.01",
             "Error(3, 0509, \"[3008] Too many scan points for the step width\", \"Bad Argument\")", false},
            {"ScanOnCircle", "0,0,0,10,0,0,0,0,1,360,0,0.0001",
             "Error(3, 0509, \"[3008] Too many scan points for the step width\", \"Bad Argument\")", false},
            {"ScanOnLine", "0,0,0,10,0,0,0,0,1,1", "", true},
            {"YQInhibit", "", "", false},
            // A curve 10 mm long, at a point every micrometre after the density, then every mm.
            {"ScanOnCurveDensity", "Dis(0.000001)", "", false},
            {"ScanOnCurve", "Closed(0), Format(X(), Y(), Z(), IJK(), tag), Data(0, 0, 0, 0, 0, 1, 1, 10, 0, 0, 0, 0, 1, 1)",
             "Error(3, 0509, \"[3008] Too many scan points for the step width\", \"Bad Argument\")", false},
            {"ScanOnCurveDensity", "Dis(1)", "", false},
            {"ScanOnCurve", "Closed(0), Format(X(), Y(), Z(), IJK(), tag), Data(0, 0, 0, 0, 0, 1, 1, 10, 0, 0, 0, 0, 1, 1)", "", true},
        };
        int id = 40;
        for (const Row& row : rows)
        {
            const bool ended = Send(row.name, row.arguments);
            const std::string call = std::string(row.name) + "(" + row.arguments + ")";
            const vekString error(m_answers.errors.empty() ? "" : m_answers.errors.front().c_str());
            AssertText(id++, error, row.error, (call + ": the error answered").c_str());
            Assert(id++, ended && m_answers.errors.size() <= 1 && m_answers.data.empty() != row.data,
                   (call + (row.data ? " should end with data" : " should end without data")).c_str());
        }
    }
};

VEK_REGISTER_UTEST(OrvaneIPPSimulatorModelTest);
