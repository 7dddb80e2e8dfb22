// The point-data parser: named fields ("X(1), IJK(0,0,1)") read into measured points, every
// field one value of its record, the hint naming the missing and the read tokens, the parse
// speed; and the names a field must carry, fresh records and refused values.

#include "vekError.h"
#include "vekIPPMPParserUTestBase.h"
#include "vekIPPPointDataParser.h"
#include "vekMeasuredPoint.h"
#include "vekMeasuredPointCO.h"
#include "vekToken.h"
#include "vekTokenCO.h"

class vekIPPPointDataParserUTest : public vekIPPMPParserUTestBase
{
public:
    bool Run() override
    {
        CheckThreePoints("Incorrect number of fields in Data (+ER() or -X() Y() Z() IJK() needed)");
        CheckComponentCounts(1);
        CheckTiming(0.15, 0.18, 0.31);
        CheckAllFields();
        CheckFaults(300);
        CheckNames(320);
        return HasPassed();
    }

protected:
    std::unique_ptr<vekIPPDataToMPParser> MakeParser(const vekTokenCO* format, vekMeasuredPointCO* points) override
    {
        return std::make_unique<vekIPPPointDataParser>(format, points);
    }

    vekString Field(const char* name, const char* value) const override
    {
        vekString field;
        field.Format("%s(%s)", name, value);
        return field;
    }

private:
    // The name before "(" must be the expected token's; a tool field may name its angle by
    // the letter alone. Blanks, commas and line ends before a name are skipped.
    void CheckNames(int check)
    {
        struct Case
        {
            const char* token;
            int category;
            const char* text;
            int points; // -1: error 3001 expected
        };
        const Case cases[] = {
            {"X()", 10, " \r\n X(1),\r\n X(2)\r\n", 2},
            {"X()", 10, "Y(1)", -1},
            {"X()", 10, "x(1)", -1},
            {"X()", 10, "(1)", -1},
            {"X()", 10, "X1", -1},
            {"X()", 10, "XY(1)", -1},
            {"IJKAct()", 52, "IJK(1)", -1},
            {"IJK()", 14, "IJK(0,0)", -1},
            {"IJK()", 14, "IJK(0,0,1,0)", -1},
            {"Tool.Alignment()", 25, "Tool.A(5), Tool.Alignment(6)", 2},
            {"Tool.A()", 25, "Tool.B(5)", -1},
            {"Tool.Alignment()", 25, "Tool.D(5)", -1},
            {"Tool.Alignment()", 25, "Tool(5)", -1},
            {"Q()", 13, "Q(-1)", 1},
        };
        for (const Case& c : cases)
        {
            vekTokenCO format(true);
            format.Add(new vekToken(c.token, c.category));
            vekMeasuredPointCO points;
            vekIPPPointDataParser parser(&format, &points);
            const vekError error = parser.ParseData(c.text);
            vekString message;
            message.Format("\"%s\" for the format %s should give %s; code %d, hint \"%s\", %d points", c.text, c.token,
                           c.points < 0 ? "error 3001" : "its points", error.GetCode(), error.GetHint().GetString(),
                           points.GetCount());
            Assert(check++, c.points < 0 ? error.GetCode() == 3001 && points.GetCount() == 0
                                         : error.IsOk() && points.GetCount() == c.points,
                   message);
        }
        vekTokenCO format(true);
        format.Add(new vekToken("X()", 10));
        format.Add(new vekToken("Y()", 11));
        vekMeasuredPointCO points;
        const vekError error = vekIPPPointDataParser(&format, &points).ParseData("X(1), Z(2)");
        Assert(check++, error.GetHint().CompareWithCase("Expected Y() data but got Z"),
               "A wrong name should be named in the hint \"Expected Y() data but got Z\"");
        vekTokenCO tool(true);
        tool.Add(new vekToken("Tool.Alignment()", 25));
        points.Reset();
        vekIPPPointDataParser(&tool, &points).ParseData("Tool.A(5), Tool.Alignment(6)");
        Assert(check++, points.GetCount() == 2 && points.GetAt(0)->GetToolA() == 5.0 && points.GetAt(1)->GetToolA() == 6.0,
               "Tool.Alignment should be read as the A angle");
    }
};

VEK_REGISTER_UTEST(vekIPPPointDataParserUTest);
