// ScanOnLine: ten numbers give nominal points along the line at the client's pitch with the
// surface normal; data replies fill the measured points; the at-nominal report carries the
// nominals that found their points (the last one too: the scan ends 0.1 short of it, within
// half the client's pitch); the server gets the line at the dense pitch 0.1. A line
// of no length, a normal along the line, a pitch of 0 and a pitch so small that the count
// would have no bound are refused.

#include "vekError.h"
#include "vekIPPCxInputHDLRTester.h"
#include "vekIPPCxOutputHDLRTester.h"
#include "vekIPPCxScanOnLine.h"
#include "vekIPPScanDataParser.h"
#include "vekMeasuredPointCO.h"
#include "vekMeasurement.h"
#include "vekToken.h"
#include "vekUTest.h"
#include "vekUTestCommaLocale.h"
#include "vekVPoint.h"

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// Drives a line scan command through construction, replies, report and server line, with tester
// handlers that collect its lines and errors. The checks build commands of their own but share
// m_output, so what one check leaves there is seen by the next; for this reason they take lines
// out and reset errors. The argument text here gives nominals at x 0.1, 10.1 and so on to 50.1,
// and the replies and the expected report below are laid out around them.
constexpr const char* IPPCX_SCAN_ON_LINE_ARGUMENTS = "0.1,0.2,0.3, 50.1,0.2,0.3, 0,0,1, 10";
// Ten measured points, eight of them in pairs 0.1 apart: x 10.0 and 10.1, 20.0 and 20.1, and so
// on. The second of a pair lies on a nominal, so the report has a near miss to pass over. The z of
// 3.3 is the surface at 0.3 plus 3.0 along the normal.
constexpr const char* R3 =
    "# 0.10000,0.20000,3.30000,0.00000000,0.00000000,1.00000000,3.0,0,10.00000,0.20000,3.30000,0.00000000,0.00000000,"
    "1.00000000,3.0,0,10.10000,0.20000,3.30000,0.00000000,0.00000000,1.00000000,3.0,0,20.00000,0.20000,3.30000,"
    "0.00000000,0.00000000,1.00000000,3.0,0,20.10000,0.20000,3.30000,0.00000000,0.00000000,1.00000000,3.0,0,30.00000,"
    "0.20000,3.30000,0.00000000,0.00000000,1.00000000,3.0,0,30.10000,0.20000,3.30000,0.00000000,0.00000000,1.00000000,"
    "3.0,0,40.00000,0.20000,3.30000,0.00000000,0.00000000,1.00000000,3.0,0,40.10000,0.20000,3.30000,0.00000000,"
    "0.00000000,1.00000000,3.0,0,50.00000,0.20000,3.30000,0.00000000,0.00000000,1.00000000,3.0,0";
// The same scan without the point at x 20.0, nine points in all. The one at 20.1 still serves its
// nominal, so six points are expected again.
constexpr const char* IPPCX_SCAN_ON_LINE_R5 =
    "# 0.10000,0.20000,3.30000,0.00000000,0.00000000,1.00000000,3.0,0,10.00000,0.20000,3.30000,0.00000000,0.00000000,"
    "1.00000000,3.0,0,10.10000,0.20000,3.30000,0.00000000,0.00000000,1.00000000,3.0,0,20.10000,0.20000,3.30000,"
    "0.00000000,0.00000000,1.00000000,3.0,0,30.00000,0.20000,3.30000,0.00000000,0.00000000,1.00000000,3.0,0,30.10000,"
    "0.20000,3.30000,0.00000000,0.00000000,1.00000000,3.0,0,40.00000,0.20000,3.30000,0.00000000,0.00000000,1.00000000,"
    "3.0,0,40.10000,0.20000,3.30000,0.00000000,0.00000000,1.00000000,3.0,0,50.00000,0.20000,3.30000,0.00000000,"
    "0.00000000,1.00000000,3.0,0";
// Of R3 the points at x 0.1, 10.1, 20.1, 30.1, 40.1 and 50.0 remain, each as seven fields with the
// tip radius last. The leading 4 is the command's tag.
constexpr const char* L4 =
    "4 0.10000,0.20000,3.30000,0.00000000,0.00000000,1.00000000,3.00000,10.10000,0.20000,3.30000,0.00000000,0.00000000,1.00000000,3.00000,20.10000,0.20000,3.30000,0.00000000,0.00000000,"
    "1.00000000,3.00000,30.10000,0.20000,3.30000,0.00000000,0.00000000,1.00000000,3.00000,40.10000,0.20000,3.30000,"
    "0.00000000,0.00000000,1.00000000,3.00000,"
    "50.00000,0.20000,3.30000,0.00000000,0.00000000,1.00000000,3.00000";
} // namespace

class vekIPPCxScanOnLineUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekIPPCxOutputHDLRTester::AddStandardFormat(m_format);
        m_output = std::make_unique<vekIPPCxOutputHDLRTester>(&m_format);
        m_input.GetPtMeasFormatList().Add(new vekToken("IJKAct()", 52));
        vekIPPCxOutputHDLRTester::AddStandardFormat(m_input.GetScanFormatList());
        m_input.GetScanFormatList().Add(new vekToken("Q()", 13));

        {
            const vekIPPCxScanOnLine command(1, "0,0,0, 50,0,0, 0,0,1, 10", m_output.get(), &m_input);
            Assert(1, m_output->GetErrors().GetCount() == 0, "Should not have gotten any Errors");
        }
        CheckNominals();
        CheckResponses();
        CheckReport(4, R3, 6, true);
        CheckReport(6, IPPCX_SCAN_ON_LINE_R5, 6, false);
        // This check asks for exactly one line in m_output, so it relies on CheckReport having
        // taken out its own.
        CheckServerLine();
        {
            // Numbers are read and written with "." whatever the language.
            const vekUTestCommaLocale comma;
            // Where the comma locale could not be set, a second run would just repeat the first,
            // so it is skipped.
            if (comma.IsActive())
                CheckServerLine();
        }
        CheckRefused();
        return HasPassed();
    }

private:
    // Declared ahead of m_output, which is given its address: members are destroyed in reverse
    // order, so the output handler goes first.
    vekTokenCO m_format;
    std::unique_ptr<vekIPPCxOutputHDLRTester> m_output;
    vekIPPCxInputHDLRTester m_input;

    // A length of 50 at pitch 10 gives 50 / 10 + 1 = 6 nominals, the end point among them. The two
    // ends are compared by value.
    void CheckNominals()
    {
        const vekIPPCxScanOnLine command(2, IPPCX_SCAN_ON_LINE_ARGUMENTS, m_output.get(), &m_input);
        Assert(2, m_output->GetErrors().GetCount() == 0, "Should not have any errors");
        const vekVPointCO& nominals = command.GetMeasurementConst()->GetNominals();
        Assert(3, nominals.GetCount() == 6, "Should have read 6 surface points");
        if (nominals.GetCount() != 6)
            return;
        static const char* const messages[] = {"X position failed to parse", "Y position failed to parse",
                                               "Z position failed to parse", "I direction failed to parse",
                                               "J direction failed to parse", "K direction failed to parse"};
        const double expected[2][6] = {{0.1, 0.2, 0.3, 0, 0, 1}, {50.1, 0.2, 0.3, 0, 0, 1}};
        const int indexes[] = {0, 5};
        for (int p = 0; p < 2; ++p)
        {
            const vekVPoint& point = nominals.Get(indexes[p]);
            const double got[] = {point.GetPoint().GetX(),  point.GetPoint().GetY(),  point.GetPoint().GetZ(),
                                  point.GetVector().GetI(), point.GetVector().GetJ(), point.GetVector().GetK()};
            // The ids run from 4 to 15: p = 1 and i = 2, the z of the end point, give 4 + 6 + 2 =
            // 12.
            for (int i = 0; i < 6; ++i)
                Assert(4 + 6 * p + i, std::fabs(got[i] - expected[p][i]) <= 1e-9, messages[i]);
        }
    }

    // Walks the command from state 0 to 1 with "&" and to 2 with a data reply. The ten points are
    // held as they came, not yet matched to the six nominals, so points 0 and 9 are the first and
    // last of R3.
    void CheckResponses()
    {
        vekIPPCxScanOnLine command(3, IPPCX_SCAN_ON_LINE_ARGUMENTS, m_output.get(), &m_input);
        Assert(16, command.GetState() == 0, "Should be initialised");
        const vekCMPAnswer acknowledged = command.OnResponse("&");
        Assert(17, command.GetState() == 1, "Should be acknowledged");
        Assert(18, acknowledged == vekCMPAnswer::Followed, "State should be handled");
        const vekCMPAnswer data = command.OnResponse(R3);
        Assert(19, command.GetState() == 2, "A data reply should leave the command with a response");
        Assert(20, data == vekCMPAnswer::Captured, "State should be Captured");
        const vekMeasuredPointCO& measured = command.GetMeasurementConst()->GetMeasured();
        Assert(25, measured.GetCount() == 10, "Ten points were measured");
        if (measured.GetCount() != 10)
            return;
        Assert(21, measured.GetPointAt(0)->GetTouchPointConst() == vekCoordinate(0.1, 0.2, 3.3),
               "Point 0 should touch at (0.1, 0.2, 3.3)");
        Assert(22, measured.GetPointAt(0)->GetSurfaceNormal() == vekVector(0, 0, 1),
               "Point 0's normal should be the vector of the data line");
        Assert(23, measured.GetPointAt(9)->GetTouchPointConst() == vekCoordinate(50.0, 0.2, 3.3),
               "Point 9 should touch at (50, 0.2, 3.3)");
        Assert(24, measured.GetPointAt(9)->GetSurfaceNormal() == vekVector(0, 0, 1),
               "Point 9's normal should be the vector of the data line");
    }

    // The report's line, and its points read back, each with its tip radius.
    void CheckReport(int tag, const char* data, int points, bool compareLine)
    {
        vekIPPCxScanOnLine command(tag, IPPCX_SCAN_ON_LINE_ARGUMENTS, m_output.get(), &m_input);
        command.OnResponse("&");
        command.OnResponse(data);
        // Two ways lead to the report: a direct call of CalculateErrors, or the closing "%" with
        // no such call here. Both must leave six points.
        if (compareLine)
            command.CalculateErrors();
        else
            command.OnResponse("%");
        command.ReportMeasuredData();
        // The line is taken out so that the next check starts with none. If there is no line, an
        // empty text stands in and the asserts below fail.
        const vekString line = m_output->GetLines().GetCount() > 0 ? m_output->GetLines().TakeAt(0) : vekString();
        if (compareLine)
            AssertText(26, line, L4, "Incorrect Response String");
        vekMeasuredPointCO parsed;
        vekIPPScanDataParser parser(&m_format, &parsed);
        // Skips the tag and the blank after it, which fits the one-digit tags 4 and 6 used here; a
        // longer tag would need a longer skip.
        parser.ParseData(line.Length() > 2 ? line.GetString() + 2 : "");
        vekString message;
        message.Format("Should have read %d points, read %d", points, parsed.GetCount());
        Assert(compareLine ? 27 : 29, parsed.GetCount() == points, message);
        for (int i = 0; i < parsed.GetCount(); ++i)
        {
            message.Format("Tip Radius was Zero on Point %d, that indicates that it was an invalid Point", i);
            Assert(compareLine ? 28 : 30, std::fabs(parsed.GetPointAt(i)->GetTipRadius()) > 1e-9, message);
        }
        m_output->GetErrors().Reset();
    }

    // The tag 8 leads the line and the client's pitch of 10 has become 0.1000, while the other
    // nine numbers keep their values at four decimals. Asking for exactly one line also catches a
    // command that writes twice.
    void CheckServerLine()
    {
        vekIPPCxScanOnLine command(8, IPPCX_SCAN_ON_LINE_ARGUMENTS, m_output.get(), &m_input);
        Assert(40, command.SendServerCommand(), "The line is rewritten for the server");
        AssertText(41, m_output->GetLines().GetCount() == 1 ? m_output->GetLines().TakeAt(0) : vekString(),
                   "8 ScanOnLine(0.1000,0.2000,0.3000,50.1000,0.2000,0.3000,0.0000,0.0000,1.0000,0.1000)",
                   "The line for the server");
    }

    // The rows pair an argument text with the hints it must raise, in order. The pitch 0.00001
    // would cut the line of 50 into 5,000,000 steps. Two equal end points raise two errors, since
    // a line without direction leaves the normal nothing to be checked against.
    void CheckRefused()
    {
        struct Row
        {
            const char* arguments;
            std::vector<const char*> hints;
        };
        const Row rows[] = {
            {"1,2,3, 1,2,3, 0,0,1, 10",
             {"Start and End point produce a Line of 0 length", "Surface Normal is invalid"}},
            {"0,0,0, 50,0,0, 1,0,0, 10", {"Surface Normal is invalid"}},
            {"0,0,0, 50,0,0, 0,0,1, 0", {"StepW is Invalid"}},
            {"0,0,0, 50,0,0, 0,0,1, -5", {"StepW is Invalid"}},
            {"0,0,0, 50,0,0, 0,0,1, 1e-12", {"StepW is Invalid"}},
            {"0,0,0, 50,0,0, 0,0,1, 0.00001", {"StepW is Invalid"}},
            {"0,0,0, 50,0,0, 0,0,1", {"10 values needed, Got 9"}},
            {"0,0,0, 50,0,0, 0,0,1, 10, 11", {"10 values needed, Got 11"}},
        };
        // A row uses three ids: 50 to 52 for the first, 53 to 55 for the second. The error loop
        // repeats the third id for its hints.
        int id = 50;
        for (const Row& row : rows)
        {
            m_output->GetErrors().Reset();
            const vekIPPCxScanOnLine command(9, row.arguments, m_output.get(), &m_input);
            vekString message;
            message.Format("\"%s\" should be refused, with its nominals untouched", row.arguments);
            Assert(id++, !command.IsValid() && command.GetMeasurementConst()->GetNominals().GetCount() == 0, message);
            const vekErrorCO& errors = m_output->GetErrors();
            message.Format("\"%s\": %d errors expected, got %d", row.arguments, static_cast<int>(row.hints.size()),
                           errors.GetCount());
            Assert(id++, errors.GetCount() == static_cast<int>(row.hints.size()), message);
            // Bounded by both counts, so a wrong number of errors fails in the assert above and
            // does not lead to reading past either list.
            for (int i = 0; i < errors.GetCount() && i < static_cast<int>(row.hints.size()); ++i)
            {
                message.Format("\"%s\": error %d", row.arguments, i);
                Assert(id, errors.GetAt(i).GetCode() == 2001, message);
                AssertText(id, errors.GetAt(i).GetHint(), row.hints[i], message);
            }
            ++id;
        }
        m_output->GetErrors().Reset();
    }
};

VEK_REGISTER_UTEST(vekIPPCxScanOnLineUTest);
