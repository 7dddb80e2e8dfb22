// The measuring-command base: a new command owns an empty measurement; a data reply is read
// in the server's scan format; the comparison keeps the one nominal that found its point and
// the report of it drops the others; the measured report sends every point; the measurement
// can be handed over once; the server's format must hold X(), Y(), Z(), IJK() and ER().

#include "vekError.h"
#include "vekIPPCxDataCmdBaseTester.h"
#include "vekIPPCxInputHDLRTester.h"
#include "vekIPPCxOutputHDLRTester.h"
#include "vekMeasSurfPt800.h"
#include "vekMeasurement.h"
#include "vekToken.h"
#include "vekUTest.h"
#include "vekVPoint.h"

#include <memory>

// The blocks and helper checks run one after another against one recording output handler. Each
// must take the lines and clear the errors it causes, because later checks count the whole lists.
class vekIPPCxDataCmdBaseUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekTokenCO format;
        vekIPPCxOutputHDLRTester::AddStandardFormat(format);
        vekIPPCxOutputHDLRTester output(&format);
        vekIPPCxInputHDLRTester input;
        // Both server lists get the standard items, so a bare reply is cut into points of seven
        // values: X, Y, Z, three for IJK and one for ER.
        vekIPPCxOutputHDLRTester::AddStandardFormat(input.GetScanFormatList());
        vekIPPCxOutputHDLRTester::AddStandardFormat(input.GetPtMeasFormatList());

        {
            vekIPPCxDataCmdBaseTester command(1, "", &output, &input);
            const vekMeasuredPoint point(vekCoordinate(10, 20, 30), vekCoordinate(10.1, 20.1, 30.1), 3.0);
            command.GetMeasurement()->GetMeasured().AddCopy(point);
            Assert(5, command.GetMeasurementConst()->GetMeasured().GetCount() == 1, "Should have added 1 point");
            command.GetMeasurement()->GetAtNominal().AddClone(
                vekMeasSurfPt800(point, vekVPoint(vekCoordinate(10, 20, 30), vekVector(0, 0, 1))));
            Assert(6, command.GetMeasurementConst()->GetAtNominal().GetCount() == 1, "Should have added 1 point");
            command.SetState(vekIPPCxBase::STATE_HAS_RESPONSE);
        }
        {
            vekIPPCxDataCmdBaseTester command(2, "", &output, &input);
            command.OnResponse("&");
            // The nominals lie at x 15, 16 and 17 and the replies below at 15.5, 16 and 16.5, with
            // the normal along Z. Just the nominal at 16 has a measured point straight along its
            // normal; the other two are 0.5 away sideways.
            for (double x : {15.0, 16.0, 17.0})
                command.GetMeasurement()->GetNominals().Add(vekVPoint(vekCoordinate(x, 16, 19), vekVector(0, 0, 1)));
            // The 21 values make three points of seven. They carry no item names, and the line end
            // that closes the reply must not disturb the last value.
            const vekCMPAnswer result =
                command.OnResponse("# 15.50000,16.00000,20.00000,0.00000000,0.00000000,1.000000000,1.000000, "
                                   "16.00000,16.00000,20.00000,0.00000000,0.00000000,1.000000000,1.000000, "
                                   "16.50000,16.00000,20.00000,0.00000000,0.00000000,1.000000000,1.000000\r\n");
            Assert(1, result == vekCMPAnswer::Captured && command.GetState() == vekIPPCxBase::STATE_HAS_RESPONSE,
                   "A data reply that parses leaves the command with a response");
            Assert(2, command.GetMeasurementConst()->GetMeasured().GetCount() == 3, "Three points were measured");
            command.CalculateErrors();
            command.ReportMeasuredData();
            // The count is taken before the line is removed, so it also shows that neither the
            // replies nor the comparison wrote a line of their own.
            Assert(3, output.GetLines().GetCount() == 1, "One line of at-nominal data");
            // The reported position is the measured one, z 20, and not the nominal's z 19. Taking
            // the line out of the recorder makes the next report index 0 again.
            AssertText(7, output.GetLines().TakeAt(0),
                       "2 16.00000,16.00000,20.00000,0.00000000,0.00000000,1.00000000,1.00000",
                       "Incorrect Response String");
            // This report does not depend on the nominals: the three points follow each other in
            // one line, behind a single tag.
            command.ReportMeasuredPoints();
            AssertText(8, output.GetLines().TakeAt(0),
                       "2 15.50000,16.00000,20.00000,0.00000000,0.00000000,1.00000000,1.00000,"
                       "16.00000,16.00000,20.00000,0.00000000,0.00000000,1.00000000,1.00000,"
                       "16.50000,16.00000,20.00000,0.00000000,0.00000000,1.00000000,1.00000",
                       "Incorrect Response String");
            Assert(4, output.GetErrors().GetCount() == 0, "No error while all went well");
        }
        {
            vekIPPCxDataCmdBaseTester command(1, "", &output, &input);
            // This pointer is kept just to compare addresses; the measurement still belongs to the
            // command here.
            const vekMeasurement* held = command.GetMeasurementConst();
            Assert(9, held != nullptr, "Should not be NULL Measurement");
            // Taking the measurement passes ownership to the caller, so the unique_ptr must hold
            // it or it would leak.
            std::unique_ptr<vekMeasurement> taken(command.TakeMeasurement());
            Assert(10, taken != nullptr, "Should not be a null measurement");
            Assert(11, taken.get() == held, "Should be the same obj");
            Assert(12, !command.HasMeasurement(), "Should have no measurement");
            // The reply itself is well formed, seven values for one point, so the refusal comes
            // from the missing measurement and not from the parser.
            Assert(13, command.OnResponse("# 1,2,3,0,0,1,2") == vekCMPAnswer::Error && !command.IsValid(),
                   "Data after the measurement was handed over is refused, not written anywhere");
            output.GetErrors().Reset();
        }
        // This check relies on the line list being empty on entry, which holds because both
        // reports above were taken out.
        CheckFailedCompletion(output, input);
        CheckReportFormat(output);
        return HasPassed();
    }

private:
    // A command that failed is completed without comparing or reporting anything.
    void CheckFailedCompletion(vekIPPCxOutputHDLRTester& output, vekIPPCxInputHDLRTester& input)
    {
        vekIPPCxDataCmdBaseTester command(3, "", &output, &input);
        // The nominal and the measured point both lie at 1,2,3, so a comparison would have a pair
        // to work on. Finding nothing at nominal afterwards therefore shows that the comparison
        // was skipped because of the error.
        command.GetMeasurement()->GetNominals().Add(vekVPoint(vekCoordinate(1, 2, 3), vekVector(0, 0, 1)));
        command.OnResponse("# 1,2,3,0,0,1,2");
        command.OnResponse("! Error(3, 1029, \"Hello\", \"Machine in Error State\")");
        Assert(20, command.OnResponse("%") == vekCMPAnswer::Followed, "Completing a failed command answers 1");
        Assert(21, command.GetState() == vekIPPCxBase::STATE_COMPLETE && !command.IsValid(),
               "A failed command is complete but stays not valid");
        Assert(22, command.GetMeasurementConst()->GetAtNominal().GetCount() == 0,
               "A failed command compares nothing");
        // Both reports are asked for explicitly, since a failed command must stay silent even when
        // a caller requests its data.
        command.ReportMeasuredData();
        command.ReportMeasuredPoints();
        Assert(23, output.GetLines().GetCount() == 0, "A failed command reports nothing");
        output.GetErrors().Reset();
    }

    void CheckReportFormat(vekIPPCxOutputHDLRTester& output)
    {
        // A separate input handler is needed because the shared one already holds the complete
        // format, and its list would hide the missing items.
        vekIPPCxInputHDLRTester input;
        input.GetScanFormatList().Add(new vekToken("Y()", 11));
        input.GetScanFormatList().Add(new vekToken("IJK()", 14));
        vekIPPCxDataCmdBaseTester command(4, "", &output, &input);
        Assert(30, !command.ValidateReportFormat() && !command.IsValid(), "A format without X(), Z() and ER() fails");
        // The order matters: the errors are expected in the order X(), Z(), ER(), and the loop
        // below pairs them by index.
        static const char* const hints[] = {"Invalid OnReport Format, X() Missing", "Invalid OnReport Format, Z() Missing",
                                            "Invalid OnReport Format, ER() Missing"};
        Assert(31, output.GetErrors().GetCount() == 3, "One error per missing item");
        for (int i = 0; i < 3; ++i)
        {
            Assert(32, output.GetErrors().GetAt(i).GetCode() == 3002, "A missing item is error 3002");
            AssertText(33 + i, output.GetErrors().GetAt(i).GetHint(), hints[i], "The missing item's hint");
        }
        output.GetErrors().Reset();
    }
};

VEK_REGISTER_UTEST(vekIPPCxDataCmdBaseUTest);
