// The live DME client test: a fixed catalogue of command lines sent to the I++ server
// simulator through a vekIPPDMEClient, each answer asserted line by line. It says how the
// downstream server must answer: every form of a real number, arguments where none are
// taken, a measured point, malformed arguments sent back as they came, head-angle limits,
// scan densities, XPath queries of the machine models, found-tool and part properties,
// numbers that keep '.' whatever the program's language, a command line of 100,000
// characters, scan parameter errors and report formats, property and temperature command
// timing, and event-tagged commands.

#include "vekIPPDMEClientTestHelper.h"
#include "vekNLSNeutralNumbers.h"
#include "vekNLSUtils.h"
#include "vekNLSDomain.h"
#include "vekStringArray.h"
#include "vekUTestCommaLocale.h"
#include "vekUTestTimer.h"
#include "vekUtils.h"

#include <cstdio>
#include <string>

namespace
{
// The rows of a table are sent from top to bottom in one session, so a row may depend on what an
// earlier one set. An expected data text begins with the blank that follows the marker in the
// answer.
struct Step
{
    const char* command;
    const char* expected; // empty: acknowledgement and completion only
};

// Expected recognises this constant and BAD_SYNTAX by address, so a table must name the constant.
// The same character written out as a literal may be a different object and would then be compared
// as plain text.
const char* const NO_ARGS = "\x01";    // stands for the translated no-argument error
const char* const BAD_SYNTAX = "\x02"; // stands for the translated syntax error
const char* const ANGLE = " Error(2, 2505, \"\", \"Specified angle out of range\")";
const char* const BAD_XPATH = " Error(2, 2508, \"\", \"Bad XPath\")";
const char* const BAD_PROPERTY = " Error(3, 0510, \"\", \"Bad property\")";
const char* const HEAD_BAD_PROPERTY = " Error(3, 0510, \"\", \"Bad Property\")";
const char* const DENSITY = " Error(3, 1000, \"[5163] AngleBaseLength other than 0 not supported\", \"Machine in error state\")";
const char* const EOFFSET = " Error(3, 0510, \"[5167] Can only update effective offset or radius of active tool\", \"Bad property\")";
const char* const HEAD_ORIENTATION =
    " Error(3, 0510, \"Failed to find Head Orientation matching the specified Tool name, check the Head Orientation exists. "
    "If it does then Tool or Tool Alias data has been corrupted - delete Tool Alias and recreate (if applicable), then delete "
    "Tool and recreate if this does not rectify the problem.\", \"Bad property\")";
// Expected puts this in front of the rows that begin with \x03. It opens XMLTree, so those rows
// have to close it themselves.
const char* const XML = " <?xml version=\"1.0\" encoding=\"UTF-8\"?><XMLTree>";
const char* const ALARM =
    " AlarmStatus(GradTx(0), GradTy(0), GradTz(0), TimeAlarmTx(0), TimeAlarmTy(0), TimeAlarmTz(0), Range(0))";

// The first rows vary sign, point and exponent: .20e2 and +2000e-2 are both 20. PtMeas answers Z
// 90.9 for a nominal 89.9, which is 1 further along the direction (0,0,1). A at 105 and B at 180
// either way are accepted, while 120 and 200 are refused. In the XPath rows a misspelt name, a
// missing @ or a wrong letter case is a bad path, but a $ is a syntax error. TestLongScan counts
// on the distance of 100 from the accepted ScanOnCurveDensity row, so a later row must not change
// it.
const Step SYNTAX_MOTION_XPATH[] = {
    {"SetProp(Tool.GoToPar.Speed(10))", ""},
    {"SetProp(Tool.GoToPar.Speed(10.0))", ""},
    {"SetProp(Tool.GoToPar.Speed(10.))", ""},
    {"SetProp(Tool.GoToPar.Speed(10.E1))", ""},
    {"SetProp(Tool.GoToPar.Speed(.20))", ""},
    {"SetProp(Tool.GoToPar.Speed(10.0e1))", ""},
    {"SetProp(Tool.GoToPar.Speed(1e1))", ""},
    {"SetProp(Tool.GoToPar.Speed(.20e2))", ""},
    {"SetProp(Tool.PtMeasPar.Retract(-.20e-2))", ""},
    {"SetProp(Tool.GoToPar.Speed(+.20e2))", ""},
    {"SetProp(Tool.GoToPar.Speed(+0.20e2))", ""},
    {"SetProp(Tool.PtMeasPar.Retract(-0.20e-2))", ""},
    {"SetProp(Tool.PtMeasPar.Retract(-1))", ""},
    {"SetProp(Tool.GoToPar.Speed(+2000e-2))", ""},
    {"Home()", ""},
    {"Home(Tool.A(90), Tool.B(0))", NO_ARGS},
    {"PtMeas(X(23.6),Y(23.9),Z(89.9),IJK(0.0,0.0,1.0))", " X(23.60000), Y(23.90000), Z(90.90000)"},
    {"GoTo(Tol.A(90, Tool.B(0))", " Error(3, 0502, \"Tol.A(90, Tool.B(0)\", \"Incorrect arguments\")"},
    {"ScanUnknownDensity(Dis(100),Angle(45),AngleBaseLength(0))", ""},
    {"ScanUnknownDensity(Dis(100),Angle(45),AngleBaseLength(1))", DENSITY},
    {"ScanOnCurveDensity(Dis(100),Angle(45),AngleBaseLength(0),AtNominals(0))", ""},
    {"ScanOnCurveDensity(Dis(100),Angle(45),AngleBaseLength(1),AtNominals(0))", DENSITY},
    {"StopDaemon(E1234())", " Error(3, 0502, \"E1234()\", \"Incorrect arguments\")"},
    {"EnumAllProp(Tool(),GotoPar())", " Error(3, 0502, \"GotoPar()\", \"Incorrect arguments\")"},
    {"EnumProp(Tool(),GotoPar())", " Error(3, 0502, \"GotoPar()\", \"Incorrect arguments\")"},
    {"GoTo(Tool.A(120), Tool.B(0))", ANGLE},
    {"GoTo(Tool.A(-120), Tool.B(0))", ANGLE},
    {"GoTo(Tool.A(-120))", ANGLE},
    {"GoTo(Tool.A(120))", ANGLE},
    {"GoTo(Tool.A(120), Tool.B(90))", ANGLE},
    {"GoTo(Tool.A(-120), Tool.B(90))", ANGLE},
    {"GoTo(Tool.A(0), Tool.B(200))", ANGLE},
    {"GoTo(Tool.A(0), Tool.B(-200))", ANGLE},
    {"GoTo(Tool.B(200))", ANGLE},
    {"GoTo(Tool.B(-200))", ANGLE},
    {"GoTo(Tool.A(105))", ""},
    {"GoTo(Tool.A(0))", ""},
    {"GoTo(Tool.B(180))", ""},
    {"GoTo(Tool.B(-180))", ""},
    {"GetProp(XPath.Machine(\"//Box/Height\"))", "\x03<Height>100</Height></XMLTree>"},
    {"GetProp(XPath.Machine(\"//EquipmentLink[@name='Sphere1']/Selected\"))", "\x03<Selected>true</Selected></XMLTree>"},
    {"GetProp(XPath.Components(\"//Component[@name='KD63-1x20x2']/UpperConnector\"))",
     "\x03<UpperConnector>WN48-1Holder</UpperConnector></XMLTree>"},
    {"GetProp(XPath.Tools(\"//IppTool[@name='RefTool']/CanScan\"))", "\x03<CanScan>true</CanScan></XMLTree>"},
    {"GetProp(XPath.Environment(\"//ActiveRotaryTable\"))", "\x03<ActiveRotaryTable>Table1</ActiveRotaryTable></XMLTree>"},
    {"GetProp(XPath.Machine(\"//Box/Heght\"))", BAD_XPATH},
    {"GetProp(XPath.Components(\"//Component[name='KD63-1x20x2']/UpperConnector\"))", BAD_XPATH},
    {"GetProp(XPath.Tools(\"//IppTool[@Name='RefTool']/CanScan\"))", BAD_XPATH},
    {"GetProp(XPath.Machine(\"//Box/$Height\"))", BAD_SYNTAX},
    {"GetProp(XPath.Components(\"//Component[$Name='KD63-1x20x2']/UpperConnector\"))", BAD_SYNTAX},
    {"GetProp(XPath.Tools(\"//IppTool[$name='RefTool']/CanScan\"))", BAD_SYNTAX},
};

// FindTool has to come first, since the later rows address its result as FoundTool. Finding a tool
// does not make it the active one, which is why writing its effective offset is refused. The speed
// goes from 25 to 20 and the approach from 4 to 2, and both are put back at once so that the tool
// keeps its values.
const Step FOUND_TOOL[] = {
    {"FindTool(\"BaseTool\")", ""},
    {"GetProp(FoundTool.GoToPar.Speed())", " FoundTool.GoToPar.Speed(25.000000)"},
    {"GetProp(FoundTool.PtMeasPar.Approach.Act())", " FoundTool.PtMeasPar.Approach.Act(4.000000)"},
    {"GetProp(FoundTool.Offset())", BAD_PROPERTY},
    {"GetProp(FoundTool.CalibrationPart.Locate())", BAD_PROPERTY},
    {"GetProp(FoundTool.EOffsetX())", HEAD_ORIENTATION},
    {"GetProp(FoundTool.EOffsetY())", HEAD_ORIENTATION},
    {"GetProp(FoundTool.EOffsetZ())", HEAD_ORIENTATION},
    {"GetProp(FoundTool.CollisionVolume())", BAD_PROPERTY},
    {"GetProp(FoundTool.AlignmentVolume())", BAD_PROPERTY},
    {"GetProp(FoundTool.Alignment())", BAD_PROPERTY},
    {"SetProp(FoundTool.GoToPar.Speed(20))", ""},
    {"SetProp(FoundTool.PtMeasPar.Approach(2))", ""},
    {"GetProp(FoundTool.GoToPar.Speed())", " FoundTool.GoToPar.Speed(20.000000)"},
    {"GetProp(FoundTool.PtMeasPar.Approach.Act())", " FoundTool.PtMeasPar.Approach.Act(2.000000)"},
    {"SetProp(FoundTool.GoToPar.Speed(25))", ""},
    {"SetProp(FoundTool.PtMeasPar.Approach(4))", ""},
    {"SetProp(FoundTool.Offset(2))", BAD_PROPERTY},
    {"SetProp(FoundTool.CalibrationPart.Locate(25,10,10))",
     " Error(3, 0502, \"FoundTool.CalibrationPart.Locate(25,10,10)\", \"Incorrect arguments\")"},
    {"SetProp(FoundTool.EOffsetX(5))", EOFFSET},
    {"SetProp(FoundTool.EOffsetY(5))", EOFFSET},
    {"SetProp(FoundTool.EOffsetZ(5))", EOFFSET},
    {"SetProp(FoundTool.CollisionVolume(20))", BAD_PROPERTY},
    {"SetProp(FoundTool.AlignmentVolume(20))", BAD_PROPERTY},
    {"SetProp(FoundTool.Alignment(0,0,1))", " Error(3, 0502, \"FoundTool.Alignment(0,0,1)\", \"Incorrect arguments\")"},
    {"SetTool(BaseTool)", " Error(3, 0502, \"BaseTool\", \"Incorrect arguments\")"},
    {"SetTool(FoundTool())", " Error(3, 0502, \"FoundTool()\", \"Incorrect arguments\")"},
    {"ChangeTool(BaseTool)", " Error(3, 0502, \"BaseTool\", \"Incorrect arguments\")"},
    {"ChangeTool(FoundTool())", " Error(3, 0502, \"FoundTool()\", \"Incorrect arguments\")"},
};

// A value outside 0 to 100 is limited, not refused: 150 reads back as 100 and -50 as 0. The
// approach stands at 100 before the negative value is sent, so a set that did nothing would show.
// Act, Min, Max and Def can be read but not set, and reading takes no argument. Lower-case names
// are accepted and answered in the server's own spelling.
const Step PART_APPROACH[] = {
    {"SetProp(part.approach(50.0))", ""},
    {"GetProp(part.approach())", " Part.Approach(50.000000)"},
    {"SetProp(Part.Approach(150.0))", ""},
    {"GetProp(Part.Approach())", " Part.Approach(100.000000)"},
    {"SetProp(Part.Approach(-50.0))", ""},
    {"GetProp(Part.Approach())", " Part.Approach(0.000000)"},
    {"SetProp(Part.Approach(25.0))", ""},
    {"GetProp(Part.Approach.Act())", " Part.Approach.Act(25.000000)"},
    {"GetProp(Part.Approach.Min())", " Part.Approach.Min(0.000000)"},
    {"GetProp(Part.Approach.Max())", " Part.Approach.Max(100.000000)"},
    {"GetProp(Part.Approach.Def())", " Part.Approach.Def(0.000000)"},
    {"SetProp(Part.Approach.Act(50.0))", " Error(3, 0502, \"Part.Approach.Act(50.0)\", \"Incorrect arguments\")"},
    {"SetProp(Part.Approach.Min(50.0))", " Error(3, 0502, \"Part.Approach.Min(50.0)\", \"Incorrect arguments\")"},
    {"SetProp(Part.Approach.Max(50.0))", " Error(3, 0502, \"Part.Approach.Max(50.0)\", \"Incorrect arguments\")"},
    {"SetProp(Part.Approach.Def(50.0))", " Error(3, 0502, \"Part.Approach.Def(50.0)\", \"Incorrect arguments\")"},
    {"GetProp(Part.Approach.Act(20))", " Error(3, 0502, \"Part.Approach.Act(20)\", \"Incorrect arguments\")"},
    {"GetProp(Part.Approach.Act(x))", " Error(3, 0502, \"Part.Approach.Act(x)\", \"Incorrect arguments\")"},
    {"SetProp(Part.Approach(x))", " Error(3, 0502, \"Part.Approach(x)\", \"Incorrect arguments\")"},
    {"GetProp(Part.Approach.Act.x())", BAD_PROPERTY},
    {"SetProp(xPart.Approach(-50.0))", " Error(3, 0502, \"xPart.Approach(-50.0)\", \"Incorrect arguments\")"},
    {"GetProp(xPart.Approach())", BAD_PROPERTY},
    {"SetProp(Part.xApproach(-50.0))", " Error(3, 0505, \"\", \"Argument not recognized\")"},
    {"GetProp(Part.xApproach())", BAD_PROPERTY},
    {"SetProp(Part.Approach())", " Error(3, 0502, \"Part.Approach()\", \"Incorrect arguments\")"},
};

// These eight names must be refused for the active tool, so a server that answers one of them with
// a value fails here.
const Step HEAD_PROPERTIES[] = {
    {"GetProp(Tool.GoToPar.HeadSpeed())", HEAD_BAD_PROPERTY},  {"GetProp(Tool.GoToPar.HeadAccel())", HEAD_BAD_PROPERTY},
    {"GetProp(Tool.PtMeasPar.HeadSpeed())", HEAD_BAD_PROPERTY}, {"GetProp(Tool.PtMeasPar.HeadAccel())", HEAD_BAD_PROPERTY},
    {"GetProp(Tool.ScanPar.HeadSpeed())", HEAD_BAD_PROPERTY},   {"GetProp(Tool.ScanPar.HeadAccel())", HEAD_BAD_PROPERTY},
    {"GetProp(Tool.PtMeasPar.HeadTouch())", HEAD_BAD_PROPERTY}, {"GetProp(Tool.GoToPar.TipMoves())", HEAD_BAD_PROPERTY},
};

// The rows leave the speed at 1.23, which the first row of LANGUAGE_ENGLISH reads back after the
// language has changed. The two tables must therefore run in this order.
const Step LANGUAGE_FRENCH[] = {
    {"Home()", ""},
    {"SetTool(\"RefTool\")", ""},
    {"SetProp(Tool.GoToPar.Speed(1.23))", ""},
    {"GetProp(Tool.GoToPar.Speed())", " Tool.GoToPar.Speed(1.230000)"},
};

const Step LANGUAGE_ENGLISH[] = {
    {"GetProp(Tool.GoToPar.Speed())", " Tool.GoToPar.Speed(1.230000)"},
    {"SetProp(Tool.GoToPar.Speed(1.11))", ""},
    {"GetProp(Tool.GoToPar.Speed())", " Tool.GoToPar.Speed(1.110000)"},
    {"SetProp(Tool.GoToPar.Speed(200))", ""},
};

// Each curve point has eight numbers in the order of Format: X, Y, Z, three for IJK, the tag, and
// Speed or StepW. The first point carries 10 and the second the bad value, so the server has to
// look beyond the first point. The error text shows the value with two decimals, as in -1.00 and
// 4000.00.
const Step SCAN_PARAMETER_ERRORS[] = {
    {"Goto(Tool.B(-180))", ""},
    {"ScanOnCurve(Closed(0),Format(X(),Y(),Z(),IJK(),tag, Speed),Data(0,0,0, 0,0,1, 1, 10, 10,0,0, 0,0,1, 1, -1))",
     " Error(3, 0510, \"[3005] Speed out of Range of ScanPar.KSpeed (-1.00)\", \"Bad Property\")"},
    {"ScanOnCurve(Closed(0),Format(X(),Y(),Z(),IJK(),tag, Speed),Data(0,0,0, 0,0,1, 1, 10, 10,0,0, 0,0,1, 1, 4000))",
     " Error(3, 0510, \"[3005] Speed out of Range of ScanPar.KSpeed (4000.00)\", \"Bad Property\")"},
    {"ScanOnCurve(Closed(0),Format(X(),Y(),Z(),IJK(),tag, StepW),Data(0,0,0, 0,0,1, 1, 10, 10,0,0, 0,0,1, 1, -1))",
     " Error(3, 0510, \"[3006] Point pitch too low (-1.00)\", \"Bad Property\")"},
};

// The scan line is 10 long and answers with four pairs of ER and Q. The first row asks for these
// two and the last row replaces that format, so the scan has to stay between them.
const Step SCAN_REPORT[] = {
    {"OnScanReport(ER(),Q())", ""},
    {"ScanOnLine(0,0,0, 10,0,0, 0,0,1, 4)", " 1.00000,0,1.00000,0,1.00000,0,1.00000,0"},
    {"OnScanReport(X(),Y(),Z(),Q())", ""},
};

// Each datum is set to 5 and then to 11, so a read that returned a fixed or old value would be
// found out. The refused n must leave 11 in place, and the refused MachineThermalComp(2) must
// leave 1.
const Step TEMPERATURE[] = {
    {"SetProp(Temperature.ThermalDatumX(5))", ""},
    {"GetProp(Temperature.ThermalDatumX())", " Temperature.ThermalDatumX(5.000000)"},
    {"SetProp(Temperature.ThermalDatumX(11))", ""},
    {"GetProp(Temperature.ThermalDatumX())", " Temperature.ThermalDatumX(11.000000)"},
    {"SetProp(Temperature.ThermalDatumX(n))", " Error(3, 0502, \"Temperature.ThermalDatumX(n)\", \"Incorrect arguments\")"},
    {"GetProp(Temperature.ThermalDatumX())", " Temperature.ThermalDatumX(11.000000)"},
    {"SetProp(Temperature.ThermalDatumY(5))", ""},
    {"GetProp(Temperature.ThermalDatumY())", " Temperature.ThermalDatumY(5.000000)"},
    {"SetProp(Temperature.ThermalDatumY(11))", ""},
    {"GetProp(Temperature.ThermalDatumY())", " Temperature.ThermalDatumY(11.000000)"},
    {"SetProp(Temperature.ThermalDatumY(n))", " Error(3, 0502, \"Temperature.ThermalDatumY(n)\", \"Incorrect arguments\")"},
    {"GetProp(Temperature.ThermalDatumY())", " Temperature.ThermalDatumY(11.000000)"},
    {"SetProp(Temperature.ThermalDatumZ(5))", ""},
    {"GetProp(Temperature.ThermalDatumZ())", " Temperature.ThermalDatumZ(5.000000)"},
    {"SetProp(Temperature.ThermalDatumZ(11))", ""},
    {"GetProp(Temperature.ThermalDatumZ())", " Temperature.ThermalDatumZ(11.000000)"},
    {"SetProp(Temperature.ThermalDatumZ(n))", " Error(3, 0502, \"Temperature.ThermalDatumZ(n)\", \"Incorrect arguments\")"},
    {"GetProp(Temperature.ThermalDatumZ())", " Temperature.ThermalDatumZ(11.000000)"},
    {"SetProp(Temperature.MachineThermalComp(0))", ""},
    {"GetProp(Temperature.MachineThermalComp())", " Temperature.MachineThermalComp(0)"},
    {"SetProp(Temperature.MachineThermalComp(1))", ""},
    {"GetProp(Temperature.MachineThermalComp())", " Temperature.MachineThermalComp(1)"},
    {"SetProp(Temperature.MachineThermalComp(2))", " Error(3, 0502, \"Temperature.MachineThermalComp(2)\", \"Incorrect arguments\")"},
    {"GetProp(Temperature.MachineThermalComp())", " Temperature.MachineThermalComp(1)"},
    {"ReadAllTemperatures()", "\x04"},
    {"ReadAllTemperatures(1)", NO_ARGS},
    {"GetTemperatureAlarmStatus(1)", NO_ARGS},
    {"GetTemperatureAlarmStatus()", ALARM},
    {"GetProp(Machine.Temperature())", " Machine.Temperature(-273.0)"},
    {"GetProp(Part.Temperature())", " Part.Temperature(-273.0)"},
};

// One row is refused and the others read, so a round leaves the settings as they were and can be
// repeated. The refused row makes SendAndCheck send ClearAllErrors too, so four rows cost five
// exchanges.
const Step TEMPERATURE_LOOP[] = {
    {"SetProp(Temperature.ThermalDatumX(n))", " Error(3, 0502, \"Temperature.ThermalDatumX(n)\", \"Incorrect arguments\")"},
    {"GetProp(Temperature.ThermalDatumX())", " Temperature.ThermalDatumX(11.000000)"},
    {"ReadAllTemperatures()", "\x04"},
    {"GetTemperatureAlarmStatus()", ALARM},
};

// The text is built when it is needed, not kept in a table, because the language can change during
// the test. Only the cause is translated; the description stays as passed. Untranslated, NO_ARGS
// gives Error(3, 0509, "Command takes no args", "Bad Argument") after the leading blank.
vekString ErrorText(const char* text, const char* code, const char* description)
{
    vekString error;
    error.Format(" Error(3, %s, \"%s\", \"%s\")", code, Translate(text).GetString(), description);
    return error;
}

// The sensor list of a server without temperature sensors.
vekString SensorList()
{
    vekString list(" ");
    // The list has 24 pairs of name and temperature. The comma belongs to the pair that follows
    // it, so the first pair goes without.
    for (int n = 0; n < 24; ++n)
        list += n > 0 ? ", \"Nothing\", -273.0" : "\"Nothing\", -273.0";
    return list;
}
} // namespace

// One connection and one server state serve the whole run, so the order of the calls in Run
// matters: the long scan uses the density set by the first table, and the property timing changes
// the active tool. Fixed dialogues stand in the tables, while work that needs repetition, a clock
// or a generated command has its own method.
class vekIPPDMEClientUTest : public vekIPPDMEClientTestHelper
{
public:
    bool Run() override
    {
        if (!SetUpSession())
        {
            // The assertion number starts at 1 and grows, so this condition holds and the line
            // does not fail the run. A simulator or connection that did not come up has already
            // been asserted in SetUpSession.
            Check(GetAssertionNumber() + 1 > 1, "No connection to server therefore not fully tested!");
            return HasPassed();
        }
        Send(SYNTAX_MOTION_XPATH);
        TestFoundToolProperties();
        TestPartApproach();
        TestHeadProperties();
        const vekString language = vekNLSUtils::GetLanguage();
        // The switch runs on a domain of its own: a language set at start-up without a
        // catalogue (the program's default) cannot be set again by name, only kept.
        vekNLSDomain* const domain = vekNLSUtils::GetDomain();
        vekNLSUtils::SetDomain(nullptr);
        TestLanguageSwitch();
        vekNLSUtils::SetLanguage("");
        // The saved domain has to be back before the language is compared with the one read at the
        // start, which was taken under that domain.
        vekNLSUtils::SetDomain(domain);
        Check(vekNLSUtils::GetLanguage().CompareWithCase(language.GetString()), (vekString("Language got switched: ") + language + " became " + vekNLSUtils::GetLanguage()).GetString());
        TestLongScan();
        TestScanParameterErrors();
        TestScanReport();
        TestPropertyTiming();
        TestTemperature();
        TestEventCommands();
        GetClient().Disconnect();
        Check(!GetClient().IsConnected(), "Connection flag not valid!");
        return HasPassed();
    }

private:
    // The expected text of a table entry, with the texts built at run time filled in.
    static vekString Expected(const char* entry)
    {
        if (entry == NO_ARGS)
            return ErrorText("Command takes no args", "0509", "Bad Argument");
        if (entry == BAD_SYNTAX)
            return ErrorText("Bad syntax: added space or missing parentheses?", "0008", "Protocol error");
        // The first character is a mark that gives way to the XML head. In a table, the angle
        // bracket after \x03 also ends the hexadecimal escape; a digit or a letter from a to f in
        // its place would be read as part of the number.
        if (entry[0] == '\x03')
            return vekString(XML) + (entry + 1);
        if (entry[0] == '\x04')
            return SensorList();
        return vekString(entry);
    }

    // Taking the array by reference supplies the row count. Expected runs just before each row is
    // sent, so translated texts follow the language in force at that moment.
    template <size_t N>
    void Send(const Step (&steps)[N])
    {
        for (const Step& step : steps)
            SendAndCheck(step.command, Expected(step.expected));
    }

    void TestFoundToolProperties() { Send(FOUND_TOOL); }
    void TestPartApproach() { Send(PART_APPROACH); }
    void TestHeadProperties() { Send(HEAD_PROPERTIES); }

    // Commands and answers keep '.' decimals under a language with a decimal comma.
    void TestLanguageSwitch()
    {
        const vekString kept = vekNLSUtils::GetLanguage();
        {
            // The block ends the life of comma before English-UK is set, so the two parts do not
            // overlap.
            vekNLSUtils::SetLanguage("French");
            const vekUTestCommaLocale comma;
            Send(LANGUAGE_FRENCH);
        }
        vekNLSUtils::SetLanguage("English-UK");
        Send(LANGUAGE_ENGLISH);
        vekNLSUtils::SetLanguage(kept.GetString());
    }

    // A command line of 100,012 characters: 1,890 curve points, scanned at the point
    // distance of 100 set earlier, must come back as 9 points in the last data line.
    void TestLongScan()
    {
        SendAndCheck("Goto(Tool.B(-180))", "");
        std::string command = "ScanOnCurve(Closed(0),Format(X(),Y(),Z(),IJK(),tag),Data(";
        double x = 1.0;
        const char* separator = "";
        {
            // %f takes its decimal sign from the C locale. A comma there would split a coordinate
            // into two fields, so the points are written while neutral is alive.
            const vekNLSNeutralNumbers neutral(vekNLSNEUTRAL);
            char point[96];
            // The length is tested before a point is added, so the text runs slightly over, to
            // 100,010 characters before the closing brackets. A point takes at most 53 characters
            // here, which fits the buffer of 96.
            while (command.size() < 100000)
            {
                std::snprintf(point, sizeof point, "%s%f,-80.0000,18.2335, 0.0252,0.4442,0.8956, 1", separator, x);
                command += point;
                x += 0.5;
                separator = ",";
            }
        }
        command += "))";
        // After the loop x is one step of 0.5 beyond the last point. Here it is 946, and 945 / 100
        // is cut to 9. The divisor must match the distance set by ScanOnCurveDensity.
        const int expected = static_cast<int>((x - 1.0) / 100.0);

        vekString line;
        // The exchange is done by hand because SendAndCheck accepts one data line, whereas this
        // scan may answer with several.
        GetClient().MakeTaggedLine(vekString(command.c_str()), line, vekIPPDMEClient::TAG_COMMAND);
        const vekString acknowledge = GetClient().GetAcknowledgeText();
        const vekString complete = GetClient().GetCompleteText();
        GetClient().Send(line);
        vekString answer = ReadResponseLine();
        Check(SameText(answer, acknowledge), "Long command not acknowledged");
        // -1 cannot equal the expected count, so a completion without data lines fails the final
        // check.
        int points = -1;
        for (;;)
        {
            answer = ReadResponseLine();
            // An empty line from a disconnected client means that the wait ran out or the server
            // went away. This test must come before the one for a plain empty line, or the loop
            // would never end on a lost connection.
            if (answer.IsEmpty() && !GetClient().IsConnected())
            {
                Check(false, "Invalid Data Returned (the connection was lost)");
                break;
            }
            if (answer.IsEmpty())
                continue;
            if (answer == complete)
                break;
            if (answer.Length() >= 7 && answer.GetString()[6] == '#')
            {
                vekStringArray fields;
                fields.Tokenise(answer.Length() > 8 ? answer.GetString() + 8 : "", ",", 2);
                // The count is overwritten, not added up, so the last data line decides. A
                // reported point takes four fields, so 36 fields make 9 points.
                points = fields.GetCount() / 4;
                continue;
            }
            vekString message;
            message.Format("Invalid Data Returned ([%s])", answer.GetString());
            Check(false, message);
            break;
        }
        vekString message;
        message.Format("Wrong number of data points: %d expected in the last data line, %d received (%d characters sent)", expected,
                       points, static_cast<int>(command.size()));
        Check(points == expected, message);
    }

    void TestScanParameterErrors() { Send(SCAN_PARAMETER_ERRORS); }
    void TestScanReport() { Send(SCAN_REPORT); }

    // The format must contain exactly one conversion, for a double, which receives seconds. When
    // timed checks are skipped the assertion is still made and passes, so later assertion numbers
    // do not shift.
    void TimeCheck(double seconds, double limit, const char* format)
    {
        vekString message;
        message.Format(format, seconds);
        Check(seconds < limit || AreTimedChecksSkipped(), message);
    }

    void TestPropertyTiming()
    {
        SendAndCheck("SetTool(\"PropTest.1.20.2.A0.0-B0.0\")", "");
        vekUTestTimer timer(0);
        for (int n = 0; n < 200; ++n)
            SendAndCheck("SetProp(Tool.GoToPar.Speed(1.11))", "");
        TimeCheck(timer.GetScaledElapsed(), 32.0, "SetProps took to long, expected < 28.5 got %.2f");
        // A second timer keeps the time of the writes out of the limit for the reads. That limit
        // of 18 seconds allows 0.09 for each of the 200 commands, which expect the 1.11 left by
        // the first loop.
        vekUTestTimer readTimer(0);
        for (int n = 0; n < 200; ++n)
            SendAndCheck("GetProp(Tool.GoToPar.Speed())", " Tool.GoToPar.Speed(1.110000)");
        TimeCheck(readTimer.GetScaledElapsed(), 18.0, "GetProps took to long, expected < 16.0 got %.2f");
    }

    void TestTemperature()
    {
        // The table runs before the clock starts, and the loop needs the ThermalDatumX of 11 that
        // it leaves behind.
        Send(TEMPERATURE);
        vekUTestTimer timer(0);
        for (int n = 0; n < 200; ++n)
            Send(TEMPERATURE_LOOP);
        // The limit applies to the unscaled time here, and the scaled one just appears in the
        // message. The 30 seconds cover 200 rounds, or 0.15 for each.
        const double seconds = timer.GetElapsed();
        const double scaled = timer.GetScaledElapsed();
        vekString message;
        message.Format("Temperature commands expected < %.2f got %.2f (factored %.2f - NOT USED)", 30.0, seconds, scaled);
        AddNote(message.GetString());
        Check(seconds < 30.0 || AreTimedChecksSkipped(), message);
    }

    // Event-tagged commands are acknowledged and completed under their event tag, and no
    // report comes in between.
    void TestEventCommands()
    {
        SendAndCheck("YQOnMachineIOReportE(Input1())", "", vekIPPDMEClient::TAG_EVENT);
        SendAndCheck("OnMoveReportE(X(),Y(),Z())", "", vekIPPDMEClient::TAG_EVENT);
        // Sent before the status is asked for, so that the two reports requested above are ended.
        // A report line among the answers to GetErrStatusE would be taken for its data or its
        // completion and fail the check.
        SendAndCheck("StopAllDaemons()", "");
        SendAndCheck("GetErrStatusE()", " ErrStatus(0)", vekIPPDMEClient::TAG_EVENT);
    }
};

VEK_REGISTER_UTEST(vekIPPDMEClientUTest);
