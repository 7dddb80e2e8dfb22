// The point-data handler: the exact line of one point with all twelve fields, one point per
// line, a one-field format through the invalid-data filter; the point and direction converted
// into the handler's coordinate system, empty unknown fields, the tool letters, invalid items
// dropped, and a handler without an output.

#include "vekCoordinate.h"
#include "vekCoordinateSystem.h"
#include "vekIPPOutputHDLRTester.h"
#include "vekIPPPointDataHDLR.h"
#include "vekScanDataTester.h"
#include "vekString.h"
#include "vekStringArray.h"
#include "vekStringCO.h"
#include "vekToken.h"
#include "vekTokenCO.h"
#include "vekUTest.h"

class vekIPPPointDataHDLRUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekIPPOutputHDLRTester output;
        CheckAllFields(output);
        CheckOneField(output);
        CheckFormats(output);
        CheckCoordinateSystem(output);
        CheckInvalidData(output);
        CheckNoOutput();
        return HasPassed();
    }

private:
    void CheckAllFields(vekIPPOutputHDLRTester& output)
    {
        {
            vekIPPPointDataHDLR handler("00001", &output);
            vekScanDataTester data;
            handler.HandleData(data);
        }
        Assert(1, output.GetResponses().GetCount() == 1, "Expected 1 Response");
        if (output.GetResponses().GetCount() != 1)
            return;
        const vekString& reply = *output.GetResponses().GetAt(0);
        AssertText(2, reply,
                   "00001 X(1.00000),Y(2.00000),Z(3.00000),IJK(4.00000000,5.00000000,6.00000000),ER(7.00000),Q(8),"
                   "IJKAct(1),R(9.00000),Tool.A(10.00),Tool.B(11.00),Tool.C(12.00),"
                   "RotationalCorrections(13.00000,14.00000,15.00000)",
                   "Unexpected response");
        vekStringArray pieces;
        reply.Splice(',', pieces);
        Assert(3, pieces.GetCount() == 16, "Expected 16 parameters back");
    }

    // One point per line: the first point already makes a line.
    void CheckOneField(vekIPPOutputHDLRTester& output)
    {
        output.PtMeasReportFormat().Reset();
        output.PtMeasReportFormat().Add(new vekToken("X()", 10)); // owned by the format
        output.ClearResponses();
        vekIPPPointDataHDLR handler("00001", &output);
        Assert(24, handler.GetRequiredCount() == handler.GetCount() + 1, "Expected one point per line");
        Assert(25, output.GetResponses().GetCount() == 0, "Expected 0 responses");
        vekScanDataTester data;
        handler.HandleData(data);
        Assert(26, handler.GetCount() == 0, "Expected 0 points after the line was sent");
        Assert(27, output.GetResponses().GetCount() == 1, "Expected 1 response");
        if (output.GetResponses().GetCount() == 1)
            AssertText(28, *output.GetResponses().GetAt(0), "00001 X(1.00000)", "Wrong data returned");
    }

    // Field texts for formats other than the default one.
    void CheckFormats(vekIPPOutputHDLRTester& output)
    {
        struct Case
        {
            const char* tokens[3];
            int categories[3];
            const char* line;
        };
        const Case cases[] = {
            {{"X()", "Unknown()", "Y()"}, {10, 99, 11}, "5 X(1.00000),,Y(2.00000)"},
            {{"Tool.Alignment()", "Tool.C()", "Tool.D()"}, {25, 25, 25}, "5 Tool.A(10.00),Tool.C(12.00),"},
            {{"Q()", "IJKAct()", "R()"}, {13, 52, 48}, "5 Q(-2),IJKAct(1),R(9.00000)"},
        };
        int check = 30;
        for (const Case& c : cases)
        {
            output.PtMeasReportFormat().Reset();
            for (int i = 0; i < 3; ++i)
                output.PtMeasReportFormat().Add(new vekToken(c.tokens[i], c.categories[i])); // owned by the format
            output.ClearResponses();
            {
                vekIPPPointDataHDLR handler("5", &output);
                vekScanDataTester data;
                data.SetQ(65534); // a 16-bit quality is written signed
                handler.HandleData(data);
            }
            vekString message;
            message.Format("The format %s %s %s should give one line \"%s\"", c.tokens[0], c.tokens[1], c.tokens[2],
                           c.line);
            if (Assert(check, output.GetResponses().GetCount() == 1, message.GetString()))
                AssertText(check, *output.GetResponses().GetAt(0), c.line, message.GetString());
            ++check;
        }
    }

    // The point moves by the origin and turns with the system; the direction only turns.
    void CheckCoordinateSystem(vekIPPOutputHDLRTester& output)
    {
        output.PtMeasReportFormat().Reset();
        output.PtMeasReportFormat().Add(new vekToken("X()", 10)); // owned by the format
        output.PtMeasReportFormat().Add(new vekToken("Y()", 11)); // owned by the format
        output.PtMeasReportFormat().Add(new vekToken("Z()", 12)); // owned by the format
        output.PtMeasReportFormat().Add(new vekToken("IJK()", 14)); // owned by the format
        output.ClearResponses();
        {
            vekIPPPointDataHDLR handler("9", &output);
            handler.GetCoordinateSystem().SetOrigin(vekCoordinate(1.0, 1.0, 1.0));
            handler.GetCoordinateSystem().RotateZ(90.0);
            vekScanDataTester data;
            handler.HandleData(data);
        }
        if (Assert(40, output.GetResponses().GetCount() == 1, "One point should make one line"))
            AssertText(40, *output.GetResponses().GetAt(0),
                       "9 X(1.00000),Y(0.00000),Z(2.00000),IJK(5.00000000,-4.00000000,6.00000000)",
                       "The point and direction should be given in the handler's coordinate system");
    }

    // Without Q in the format the handler drops items of quality 100.
    void CheckInvalidData(vekIPPOutputHDLRTester& output)
    {
        output.PtMeasReportFormat().Reset();
        output.PtMeasReportFormat().Add(new vekToken("X()", 10)); // owned by the format
        output.ClearResponses();
        {
            vekIPPPointDataHDLR handler("3", &output);
            vekScanDataTester data;
            data.SetQ(100);
            handler.HandleData(data);
            Assert(41, handler.GetCount() == 0, "An invalid item should not be counted");
        }
        Assert(42, output.GetResponses().GetCount() == 0, "An invalid item should not be sent");
    }

    void CheckNoOutput()
    {
        vekIPPPointDataHDLR handler("1", nullptr);
        vekScanDataTester data;
        handler.HandleData(data);
        Assert(43, handler.GetCount() == 0 && handler.GetResponse().IsEmpty(),
               "A handler without an output should write nothing");
    }
};

VEK_REGISTER_UTEST(vekIPPPointDataHDLRUTest);
