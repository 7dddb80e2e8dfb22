// PtMeas: each missing argument is its own 2004 error, in the order IJK(), X(), Y(), Z();
// the nominal comes from the arguments (an exponent or an empty value read sensibly); data
// replies in the wrong field order are refused with the parser's hint and add no point; the
// reply sequence gives one measured point and one point line in the client's format; the
// comparison needs exactly one measured and one nominal point. A direction of no length is
// refused (2001).

#include "vekError.h"
#include "vekIPPCxInputHDLRTester.h"
#include "vekIPPCxOutputHDLRTester.h"
#include "vekIPPCxPtMeas.h"
#include "vekIPPScanDataParser.h"
#include "vekMeasuredPointCO.h"
#include "vekMeasurement.h"
#include "vekToken.h"
#include "vekUTest.h"
#include "vekUTestCommaLocale.h"
#include "vekVPoint.h"

#include <cmath>
#include <vector>

namespace
{
constexpr const char* ARGUMENTS = "X(15), Y(16), Z(17), IJK(0,0,1)";
// The measured z of 20 lies 3 above the nominal's 17, along its normal. ER carries the tip radius,
// and Q is present because the server's point format set up in Run asks for it.
constexpr const char* D1 = "# X(15), Y(16), Z(20), IJK(0,0,1), ER(3.123), Q(0)";
} // namespace

// Run prepares the two handlers, and the checks then share them while building their own commands.
// CheckErrors compares the complete error list and empties it, so a check that causes errors
// without calling it has to reset the list itself, or the next count would be wrong.
class vekIPPCxPtMeasUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekTokenCO format;
        vekIPPCxOutputHDLRTester::AddStandardFormat(format);
        // The client's format has no Q(), while the server's list gets one below. A reply must
        // therefore carry Q, yet the line reported to the client ends with ER().
        m_output = std::make_unique<vekIPPCxOutputHDLRTester>(&format);
        vekIPPCxOutputHDLRTester::AddStandardFormat(m_input.GetPtMeasFormatList());
        m_input.GetPtMeasFormatList().Add(new vekToken("Q()", 13));
        // The scan list gets an unrelated item on purpose. A PtMeas reply read by that list
        // instead of the point list could not fit, so a mix-up of the two would show.
        m_input.GetScanFormatList().Add(new vekToken("IJKAct()", 52));

        CheckMissing();
        CheckNominals();
        {
            // Numbers are read with "." whatever the language.
            const vekUTestCommaLocale comma;
            // Without an active comma locale a second pass would just repeat the first, so it is
            // skipped.
            if (comma.IsActive())
                CheckNominals();
        }
        CheckZeroNormal();
        CheckRefusedData();
        CheckSequence();
        CheckComparison();
        return HasPassed();
    }

private:
    std::unique_ptr<vekIPPCxOutputHDLRTester> m_output;
    vekIPPCxInputHDLRTester m_input;

    // Expects the recorded errors to match the hints in number and order, all with the same code,
    // and then empties the list for the next caller. The context text names the input in each
    // failure message.
    void CheckErrors(int id, const char* context, int code, const std::vector<const char*>& hints)
    {
        vekErrorCO& errors = m_output->GetErrors();
        vekString message;
        message.Format("%s: %d errors expected, got %d", context, static_cast<int>(hints.size()), errors.GetCount());
        Assert(id, errors.GetCount() == static_cast<int>(hints.size()), message);
        // The loop stops at the shorter of the two lists, so a wrong count, already reported
        // above, cannot lead to reading past the end of either.
        for (int i = 0; i < errors.GetCount() && i < static_cast<int>(hints.size()); ++i)
        {
            message.Format("%s: error %d", context, i);
            Assert(id, errors.GetAt(i).GetCode() == code, message);
            AssertText(id, errors.GetAt(i).GetHint(), hints[i], message);
        }
        errors.Reset();
    }

    void CheckMissing()
    {
        struct Row
        {
            const char* arguments;
            std::vector<const char*> hints;
        };
        // Four arguments can be given incompletely in 14 ways, leaving aside the empty list, and
        // each has its row. A missing IJK() is reported first although it comes last in the usual
        // argument order.
        const Row rows[] = {
            {"X(1)", {"IJK() argument is missing", "Y() argument is missing", "Z() argument is missing"}},
            {"Y(2)", {"IJK() argument is missing", "X() argument is missing", "Z() argument is missing"}},
            {"Z(3)", {"IJK() argument is missing", "X() argument is missing", "Y() argument is missing"}},
            {"X(1), Y(2)", {"IJK() argument is missing", "Z() argument is missing"}},
            {"X(1), Z(3)", {"IJK() argument is missing", "Y() argument is missing"}},
            {"Y(2), Z(3)", {"IJK() argument is missing", "X() argument is missing"}},
            {"X(1), Y(2), Z(3)", {"IJK() argument is missing"}},
            {"IJK(0,0,1)", {"X() argument is missing", "Y() argument is missing", "Z() argument is missing"}},
            {"X(1), IJK(0,0,1)", {"Y() argument is missing", "Z() argument is missing"}},
            {"Y(2), IJK(0,0,1)", {"X() argument is missing", "Z() argument is missing"}},
            {"Z(3), IJK(0,0,1)", {"X() argument is missing", "Y() argument is missing"}},
            {"X(1), Y(2), IJK(0,0,1)", {"Z() argument is missing"}},
            {"X(1), Z(3), IJK(0,0,1)", {"Y() argument is missing"}},
            {"Y(2), Z(3), IJK(0,0,1)", {"X() argument is missing"}},
        };
        int tag = 0;
        for (const Row& row : rows)
        {
            // The constructor parses the arguments, so validity and errors can be read at once,
            // with no reply from the server. The tag also serves as the check number, which ties a
            // failure to its row.
            const vekIPPCxPtMeas command(++tag, row.arguments, m_output.get(), &m_input);
            vekString message;
            message.Format("\"%s\": command should not have been parsed successfully", row.arguments);
            Assert(tag, !command.IsValid(), message);
            CheckErrors(tag, row.arguments, 2004, row.hints);
        }
        m_output->GetErrors().Reset();
    }

    void CheckNominals()
    {
        struct Row
        {
            const char* arguments;
            double values[6];
            bool valid;
        };
        // An empty X() reads as 0 and is accepted, but an empty IJK() reads as 0,0,0, which is no
        // direction, so that row is refused. The direction 1,0,1 is expected back as given, not
        // scaled to unit length.
        const Row rows[] = {
            {"X(1), Y(2), Z(3), IJK(0,0,1)", {1, 2, 3, 0, 0, 1}, true},
            {"X(1), Y(2), Z(3), IJK(1e0,0,1)", {1, 2, 3, 1, 0, 1}, true},
            {"X(-1.5e1), Y(+2), Z( 3 ), IJK(0, 0.6 ,0.8)", {-15, 2, 3, 0, 0.6, 0.8}, true},
            {"X(), Y(2), Z(3), IJK(0,0,1)", {0, 2, 3, 0, 0, 1}, true},
            {"X(1), Y(2), Z(3), IJK()", {1, 2, 3, 0, 0, 0}, false},
        };
        for (const Row& row : rows)
        {
            const vekIPPCxPtMeas command(15, row.arguments, m_output.get(), &m_input);
            vekString message;
            message.Format("\"%s\" should %sbe valid", row.arguments, row.valid ? "" : "not ");
            Assert(45, command.IsValid() == row.valid, message);
            const vekVPointCO& nominals = command.GetMeasurementConst()->GetNominals();
            message.Format("\"%s\" should give one nominal point", row.arguments);
            // A refused row must still give its nominal, so the values are compared for it too.
            // Without exactly one point there is nothing to compare, and the loop goes on to the
            // next row.
            if (!Assert(43, nominals.GetCount() == 1, message))
                continue;
            const vekVPoint& nominal = nominals.Get(0);
            const double got[] = {nominal.GetPoint().GetX(),  nominal.GetPoint().GetY(),  nominal.GetPoint().GetZ(),
                                  nominal.GetVector().GetI(), nominal.GetVector().GetJ(), nominal.GetVector().GetK()};
            for (int i = 0; i < 6; ++i)
            {
                message.Format("\"%s\": value %d of the nominal should be %g, got %g", row.arguments, i,
                               row.values[i], got[i]);
                Assert(44, std::fabs(got[i] - row.values[i]) <= 1e-12, message);
            }
        }
        // Drops what the refused row may have recorded, because CheckErrors counts the whole list.
        m_output->GetErrors().Reset();
    }

    // A direction of no length is refused when the command arrives, as the scans refuse it.
    void CheckZeroNormal()
    {
        // The second direction is 1e-12 long and must be refused as well, so the length has to be
        // tested against a tolerance and not for exact zero.
        for (const char* arguments : {"X(1), Y(2), Z(3), IJK(0,0,0)", "X(1), Y(2), Z(3), IJK(0, 0, 1e-12)"})
        {
            const vekIPPCxPtMeas command(16, arguments, m_output.get(), &m_input);
            vekString message;
            message.Format("\"%s\" should not be valid", arguments);
            Assert(49, !command.IsValid(), message);
            CheckErrors(49, arguments, 2001, {"Surface Normal is invalid"});
        }
    }

    void CheckRefusedData()
    {
        struct Row
        {
            const char* line;
            const char* hint;
        };
        // There are two kinds of hint. A field in the wrong place names the expected one, and
        // reading stops there: Y(20), Z(10) gives one error, about Y. A reply that ends inside a
        // point lists the fields to add after the plus and those to remove after the minus, so
        // X(20), Y(10) could be completed by Z to Q or cut by X and Y.
        const Row rows[] = {
            {"# Z(20)", "Expected X() data but got Z"},
            {"# Y(20)", "Expected X() data but got Y"},
            {"# X(20)", "Incorrect number of fields in Data (+Y() Z() IJK() ER() Q() or -X() needed)"},
            {"# X(20), Y(10)", "Incorrect number of fields in Data (+Z() IJK() ER() Q() or -X() Y() needed)"},
            {"# X(20), Z(10)", "Expected Y() data but got Z"},
            {"# Y(20), Z(10)", "Expected X() data but got Y"},
            {"# X(20), Y(20), Z(10)", "Incorrect number of fields in Data (+IJK() ER() Q() or -X() Y() Z() needed)"},
            // A whole point followed by a refused one: neither is taken as measured.
            {"# X(15), Y(16), Z(20), IJK(0,0,1), ER(3.123), Q(0), X(1), Z(2)", "Expected Y() data but got Z"},
        };
        for (const Row& row : rows)
        {
            // A refused reply leaves the command not valid, so each row needs a new one.
            vekIPPCxPtMeas command(15, ARGUMENTS, m_output.get(), &m_input);
            vekString message;
            message.Format("\"%s\": response should be invalid", row.line);
            Assert(46, command.OnResponse(row.line) == vekCMPAnswer::Error && !command.IsValid(), message);
            CheckErrors(47, row.line, 3001, {row.hint});
            message.Format("\"%s\": a refused reply adds no measured point", row.line);
            Assert(48, command.GetMeasurementConst()->GetMeasured().GetCount() == 0, message);
        }
    }

    void CheckSequence()
    {
        {
            vekIPPCxPtMeas command(15, ARGUMENTS, m_output.get(), &m_input);
            // The replies move the state from 0 to 1 on the acknowledgement, to 2 on data and to 3
            // on completion. Each step also has its own answer: Followed, Captured, then Compared.
            Assert(68, command.GetState() == 0, "Should be initialised");
            const vekCMPAnswer acknowledged = command.OnResponse("&");
            Assert(69, command.GetState() == 1, "Should be acknowledged");
            Assert(70, acknowledged == vekCMPAnswer::Followed, "State should be handled");
            const vekCMPAnswer data = command.OnResponse(D1);
            Assert(71, command.GetState() == 2, "A data reply should leave the command with a response");
            Assert(72, data == vekCMPAnswer::Captured, "State should be Captured");
            Assert(73, command.OnResponse("%") == vekCMPAnswer::Compared, "The completion compares the point");
            Assert(81, command.GetState() == 3, "Response should be Complete");
            const vekMeasuredPoint* point = command.GetMeasurementConst()->GetMeasured().GetPointAt(0);
            Assert(75, point != nullptr, "One point was measured");
            if (point != nullptr)
            {
                Assert(76, std::fabs(point->GetTouchPointConst().GetX() - 15) <= 1e-9, "Incorrect X value");
                Assert(77, std::fabs(point->GetTouchPointConst().GetY() - 16) <= 1e-9, "Incorrect Y value");
                Assert(78, std::fabs(point->GetTouchPointConst().GetZ() - 20) <= 1e-9, "Incorrect Z value");
                Assert(79, std::fabs(point->GetTipRadius() - 3.123) <= 1e-9, "Incorrect tip radius");
            }
        }
        {
            vekIPPCxPtMeas command(16, ARGUMENTS, m_output.get(), &m_input);
            for (const char* line : {"&", D1, "%"})
                command.OnResponse(line);
            command.ReportMeasuredData();
            // The command in the block above was completed but not asked for a report. A count of
            // one therefore also shows that completion alone writes no line.
            Assert(80, m_output->GetLines().GetCount() == 1, "One point line per report");
            const vekString line = m_output->GetLines().TakeAt(0);
            // The line gives the measured z of 20, not the nominal 17, and leaves out Q. Positions
            // and radius have five decimals, the direction eight.
            AssertText(82, line, "16 X(15.00000),Y(16.00000),Z(20.00000),IJK(0.00000000,0.00000000,1.00000000),ER(3.12300)",
                       "Incorrect Response String");

            // The line read back as scan data gives the one point, with its tip radius.
            vekString values(line.GetString() + 3);
            // The offset of 3 above skips the tag 16 and its space, so it fits two-digit tags.
            // Removing names and brackets leaves seven bare values, 15.00000 up to 3.12300, in the
            // order of the standard format.
            values.RemoveChars("()XYZERIJK");
            vekMeasuredPointCO points;
            vekTokenCO format;
            vekIPPCxOutputHDLRTester::AddStandardFormat(format);
            vekIPPScanDataParser parser(&format, &points);
            parser.ParseData(values.GetString());
            Assert(83, points.GetCount() == 1, "Should have read 1 point");
            // The count is tested again because a failed check does not stop the test, and reading
            // the point needs one to exist.
            Assert(84, points.GetCount() == 1 && std::fabs(points.GetPointAt(0)->GetTipRadius()) > 1e-9,
                   "Tip Radius was Zero on Point 0, that indicates that it was an invalid Point");
        }
        vekIPPCxPtMeas command(12, ARGUMENTS, m_output.get(), &m_input);
        // The measured direction points against the nominal's 0,0,1. The point must still be
        // compared and reported.
        for (const char* line : {"&", "# X(15), Y(16), Z(20), IJK(0,0,-1), ER(3.123), Q(0)", "%"})
            command.OnResponse(line);
        command.ReportMeasuredData();
        Assert(85, m_output->GetLines().GetCount() == 1, "Should have read 1 point");
        m_output->GetLines().RemoveAll();
    }

    void CheckComparison()
    {
        {
            vekIPPCxPtMeas command(12, ARGUMENTS, m_output.get(), &m_input);
            // The arguments have supplied the one nominal, but no data has come, so the measured
            // count is the one at fault.
            vekError error = command.CalculateErrors();
            Assert(86, error == 2019, "Wrong error returned");
            AssertText(87, error.GetHint(), "Number of measured points does not equal 1.", "Wrong error hint returned");
            command.GetMeasurement()->GetNominals().Reset();
            // Now both counts are 0 and the hint speaks of the nominal points, so these are
            // checked before the measured ones. The code is 2019 in both cases; the hint alone
            // tells them apart.
            error = command.CalculateErrors();
            Assert(88, error == 2019, "Wrong error returned");
            AssertText(89, error.GetHint(), "Number of nominal points does not equal 1.", "Wrong error hint returned");
        }
        {
            vekIPPCxPtMeas command(12, ARGUMENTS, m_output.get(), &m_input);
            command.OnResponse("# X(15), Y(16), Z(20), IJK(0,0,-1), ER(3.123)");
            Assert(90, command.CalculateErrors().IsOk(), "No error expected");
            m_output->GetErrors().Reset();
        }
        vekIPPCxPtMeas command(13, ARGUMENTS, m_output.get(), &m_input);
        command.OnResponse("&");
        command.OnResponse(D1);
        // A second data reply adds a point instead of replacing the first, which leaves two where
        // the comparison accepts exactly one.
        command.OnResponse(D1);
        // The command still reaches state 3, so a failed comparison does not leave it waiting for
        // more replies.
        Assert(91, command.OnResponse("%") == vekCMPAnswer::Error && command.GetState() == 3,
               "Two measured points complete the command with an error");
        Assert(92, m_output->GetErrors().GetCount() == 1 && m_output->GetErrors().GetAt(0) == 2019,
               "Two measured points are error 2019");
        m_output->GetErrors().Reset();
    }
};

VEK_REGISTER_UTEST(vekIPPCxPtMeasUTest);
