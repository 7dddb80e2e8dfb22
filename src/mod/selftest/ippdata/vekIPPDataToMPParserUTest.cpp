// The value readers of the measured-point parsers: what each stores in the work point, that
// a record appends a copy and leaves the work point alone, that the collection is the
// caller's; and that a text a field cannot hold is refused with nothing stored.

#include "vekError.h"
#include "vekHeadAngle.h"
#include "vekIPPDataToMPParserTester.h"
#include "vekMeasuredPoint.h"
#include "vekMeasuredPointCO.h"
#include "vekTokenCO.h"
#include "vekUTest.h"

#include <cmath>

class vekIPPDataToMPParserUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekTokenCO format(false);
        vekMeasuredPointCO points;
        vekIPPDataToMPParserTester parser(&format, &points, ",");

        Assert(1, parser.GetPointCO() == &points, "Wrong PointCO");
        Assert(2, parser.GetCollection() == &points, "Wrong PointCO");
        // Added through the caller's variable and then counted through both of the parser's
        // accessors, which shows that the parser works on this collection and not on a copy.
        points.AddCopy(vekMeasuredPoint());
        Assert(3, parser.GetPointCO()->GetCount() == 1, "Expected 1 Point");
        Assert(4, parser.GetCollection()->GetCount() == 1, "Expected 1 Point");
        Assert(5, points.GetCount() == 1, "Expected 1 Point");
        // Emptied so that check 13 can expect no points after the values are read, and check 15
        // exactly one after the record step.
        points.Reset();
        Assert(6, &parser.GetPoint() == &parser.GetPointConst(), "Wrong Parsed Point");

        // The work point starts from known values that differ from every value read below, so a
        // reader that stored nothing would be noticed.
        ResetPoint(parser.GetPoint());
        parser.SetX("1.456");
        parser.SetY("2.456");
        parser.SetZ("3.456");
        parser.SetER("4.456");
        parser.SetIJK("0.1,0.1,0.1");
        parser.SetIJKAct("2");
        parser.SetQ("5");
        parser.SetR("6.456");
        parser.SetRotCorr("7.456,8.456,9.456");
        parser.SetTool("Tool.A()", "10.456");
        parser.SetTool("Tool.B()", "11.456");
        parser.SetTool("Tool.C()", "12.456");

        vekMeasuredPoint& point = parser.GetPoint();
        // The approach point is never set by the test; it is expected to be the touch point moved
        // by the normal. In X that is 1.456 + 0.1 = 1.556, so this check covers the coordinate
        // readers and the IJK reader together.
        Assert(1, point.GetApproachPoint() == vekCoordinate(1.556, 2.556, 3.556), "Parse Error, Approach");
        Assert(2, point.GetTouchPoint() == vekCoordinate(1.456, 2.456, 3.456), "Parse Error, Touch");
        Assert(3, point.GetIJKAct() == 2, "Parse Error, IJKAct");
        Assert(4, static_cast<uint16_t>(point.GetQ()) == 5, "Parse Error, Q");
        struct Value
        {
            double actual;
            double expected;
            const char* message;
        };
        // Each correction and tool angle has a different value, so a reader that stored into the
        // neighbouring member would fail. The eight rows take the numbers 5 to 12, and 13 follows
        // below.
        const Value values[] = {
            {point.GetRotationalCorrectionA(), 7.456, "Parse Error, Rot Cor A"},
            {point.GetRotationalCorrectionB(), 8.456, "Parse Error, Rot Cor B"},
            {point.GetRotationalCorrectionC(), 9.456, "Parse Error, Rot Cor C"},
            {point.GetTipRadius(), 4.456, "Parse Error, ER"},
            {point.GetToolA(), 10.456, "Parse Error, Tool.A"},
            {point.GetToolB(), 11.456, "Parse Error, Tool.B"},
            {point.GetToolC(), 12.456, "Parse Error, Tool.C"},
            {point.GetRotaryW(), 6.456, "Parse Error, R/W"},
        };
        int check = 5;
        for (const Value& value : values)
            Assert(check++, std::fabs(value.actual - value.expected) <= 1e-9, value.message);
        // Reading values changes only the work point; nothing reaches the collection until
        // OnRecord is called.
        Assert(13, points.GetCount() == 0, "Expected no Points");
        Assert(14, parser.OnRecord().IsOk(), "Expected no Error");
        Assert(15, points.GetCount() == 1, "Expected 1 Point");
        // Equal contents at a different address prove a copy, so later readings cannot change a
        // point already added. The count is tested first, as GetAt(0) needs a point to be there.
        Assert(16, points.GetCount() == 1 && points.GetAt(0)->IsEqual(parser.GetPoint()) &&
                       points.GetAt(0) != &parser.GetPoint(),
               "Expected Parsed Point to be added");

        // Must follow the readings above: the refused tool names are checked against the 11.456
        // and 12.456 left in tool B and C.
        CheckRefused(parser);
        return HasPassed();
    }

    // Every member to its start value, the head angle made.
    void ResetPoint(vekMeasuredPoint& point)
    {
        point.SetApproachPoint(vekCoordinate(0.0, 0.0, 0.0));
        point.SetTouchPoint(vekCoordinate(0.0, 0.0, 0.0));
        point.SetIJKAct(1);
        point.SetQ(0);
        point.SetRotationalCorrections(0.0, 0.0, 0.0);
        point.SetSurfaceNormal(vekVector(0.0, 0.0, 0.0));
        point.SetTipRadius(0.0);
        point.SetToolA(0.0);
        point.SetToolB(0.0);
        point.SetToolC(0.0);
        point.SetRotaryW(0.0);
    }

private:
    // Texts a field cannot hold: error 3001, and the work point exactly as before.
    void CheckRefused(vekIPPDataToMPParserTester& parser)
    {
        using Reader = vekError (vekIPPDataToMPParser::*)(const vekString&);
        struct Bad
        {
            Reader reader;
            const char* text;
            const char* what;
        };
        // Each text breaks one rule of its reader. The two Q limits are the nearest values
        // outside: 65536 is one past the unsigned range of 16 bits and -32769 one below the signed
        // range. 3e10 is a whole number, but too large for a 32-bit int.
        const Bad bad[] = {
            {&vekIPPDataToMPParser::ReadX, "abc", "X of letters"},
            {&vekIPPDataToMPParser::ReadY, "", "an empty Y"},
            {&vekIPPDataToMPParser::ReadZ, "1.5x", "Z with a letter after the number"},
            {&vekIPPDataToMPParser::ReadER, "nan", "ER as nan"},
            {&vekIPPDataToMPParser::ReadR, "1,5", "R with a decimal comma"},
            {&vekIPPDataToMPParser::ReadIJK, "0,0", "IJK of two numbers"},
            {&vekIPPDataToMPParser::ReadIJK, "0,0,1,1", "IJK of four numbers"},
            {&vekIPPDataToMPParser::ReadIJK, "0,,1", "IJK with an empty number"},
            {&vekIPPDataToMPParser::ReadRotationalCorrections, "1,2,x", "rotational corrections with a letter"},
            {&vekIPPDataToMPParser::ReadQ, "1.5", "Q not whole"},
            {&vekIPPDataToMPParser::ReadQ, "65536", "Q beyond 16 bits"},
            {&vekIPPDataToMPParser::ReadQ, "-32769", "Q below 16 bits"},
            {&vekIPPDataToMPParser::ReadIJKAct, "0.5", "IJKAct not whole"},
            {&vekIPPDataToMPParser::ReadIJKAct, "3e10", "IJKAct beyond an int"},
        };
        // The fourteen rows take 20 to 33, and the checks after the loop go on from there, past
        // the 1 to 16 used in Run.
        int check = 20;
        for (const Bad& b : bad)
        {
            // A full copy is taken before each call, so a row is compared with the state just
            // before it and a change made by one row is not blamed on the next. Q and IJKAct are
            // kept separately, so that their check does not depend on what IsEqual compares.
            const vekMeasuredPoint before(parser.GetPointConst());
            const int16_t q = parser.GetPointConst().GetQ();
            const int ijkAct = parser.GetPointConst().GetIJKAct();
            // The row's reader is called through a pointer to a base-class member, so one loop
            // serves readers of different fields as long as they share this signature.
            const vekError error = (parser.*b.reader)(b.text);
            vekString message;
            message.Format("%s (\"%s\") should be error 3001 and change nothing; code %d", b.what, b.text,
                           error.GetCode());
            Assert(check++, error.GetCode() == 3001 && before.IsEqual(parser.GetPointConst()) &&
                                q == parser.GetPointConst().GetQ() && ijkAct == parser.GetPointConst().GetIJKAct(),
                   message);
        }

        // Q is 16 bits read as unsigned: 65535 is -1; whole numbers written with a point count.
        Assert(check++, parser.ReadQ("65535").IsOk() && parser.GetPointConst().GetQ() == -1, "Q 65535 should be kept as -1");
        // Being whole is judged by the value and not by the spelling: 3.0 is accepted where 0.5
        // was refused, and the blank before it and the line end after it are ignored.
        Assert(check++, parser.ReadIJKAct(" 3.0\r\n").IsOk() && parser.GetPointConst().GetIJKAct() == 3,
               "IJKAct \" 3.0\" with a line end should read as 3");

        // The tool angle is named by the letter after "Tool."; any other name is refused.
        struct Tool
        {
            const char* token;
            bool ok;
        };
        // Only the one capital letter after the dot counts, so "Tool.Alignment()" is read as A.
        // "Tool.a()" fails because case matters, and "ToolA()" because it has no dot.
        const Tool tools[] = {{"Tool.Alignment()", true}, {"Tool.D()", false}, {"Tool.a()", false},
                              {"Tool()", false},          {"ToolA()", false},  {"", false}};
        for (const Tool& tool : tools)
        {
            // Set again for every row: the first row leaves 42 in tool A, and a refused row must
            // find its 1.0 unchanged.
            parser.GetPoint().SetToolA(1.0);
            const vekError error = parser.ReadTool(tool.token, "42");
            vekString message;
            message.Format("The tool token \"%s\" should be %s", tool.token, tool.ok ? "read as A" : "refused (3001)");
            // A refused name must leave all three angles alone. B and C still hold what Run read
            // into them, which is why the literals 11.456 and 12.456 must agree with the texts
            // there.
            Assert(check++, tool.ok ? error.IsOk() && parser.GetPoint().GetToolA() == 42.0
                                    : error.GetCode() == 3001 && parser.GetPoint().GetToolA() == 1.0 &&
                                          parser.GetPoint().GetToolB() == 11.456 && parser.GetPoint().GetToolC() == 12.456,
                   message);
        }
    }
};

VEK_REGISTER_UTEST(vekIPPDataToMPParserUTest);
