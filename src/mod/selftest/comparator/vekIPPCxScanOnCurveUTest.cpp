// ScanOnCurve: a missing argument or format item is exactly one 2004 error; the nodes tagged
// 1 become the nominal points (-1 skipped, others 2019); data replies fill the measured
// points and the at-nominal report carries the nominals that found theirs (an end nominal
// the scan stops short of within half the step too); the line for the
// server carries StepW 0.010 on every node. Any speed passes (even 1e18), but the format
// parser's own error and a node that cannot be scanned (a pitch of 0, a surface vector of
// no length) are reported.

#include "vekError.h"
#include "vekIPPCxInputHDLRTester.h"
#include "vekIPPCxOutputHDLRTester.h"
#include "vekIPPCxScanOnCurve.h"
#include "vekIPPScanDataParser.h"
#include "vekMeasuredPointCO.h"
#include "vekMeasurement.h"
#include "vekToken.h"
#include "vekUTest.h"
#include "vekVPoint.h"

#include <cmath>
#include <memory>

namespace
{
// Argument texts, server replies and expected lines for curve scans, which the checks below parse,
// replay and compare. Each number in Data() follows the order of Format(), with IJK() taking
// three, so a node here is seven numbers: position, surface vector and tag. A text, its reply and
// its expected line belong together: A4 goes with R4, R5 and R6, and its report and server line
// are L5 and G8.
constexpr const char* A1 =
    "Closed(0), Format(X(),Y(),Z(),IJK(),tag), Data(0,0,0, 0,0,1, 1,  10.0,0,0, 0,0,1, 1,  20.0,0,0, 0,0,1, 1)";
// Five nodes 45 degrees apart on a half circle of radius 12.5 in the YZ plane, around Y 0.227 and
// Z -0.167, with the vectors pointing outwards; 0.227 + 12.5 gives the first Y of 12.727.
constexpr const char* A3 =
    "Closed(0),Format(X(),Y(),Z(),IJK(),tag),Data(0.1180,12.7270,-0.1670, 0.0000,1.0000,0.0000, 1,0.1180,9.0658,"
    "8.6718, 0.0000,0.7071,0.7071, 1,0.1180,0.2270,12.3330, 0.0000,0.0000,1.0000, 1,0.1180,-8.6118,8.6718, "
    "0.0000,-0.7071,0.7071, 1,0.1180,-12.2730,-0.1670, 0.0000,-1.0000,0.0000, 1)";
constexpr const char* A4 =
    "Closed(0), Format(X(),Y(),Z(), IJK(), tag), Data(0,0,0, 0,0,1, 1, 10,0,0, 0,0,1, 1, 20,0,0, 0,0,1, 1, 30,0,0, "
    "0,0,1, 1)";
// The nodes of A4 with a StepW of 25 added to each, so both texts can be held against the one
// server line G8.
constexpr const char* A9 = "Closed(0), Format(X(),Y(),Z(), IJK(), tag, StepW), Data(0,0,0, 0,0,1, 1, 25, 10,0,0, "
                           "0,0,1, 1, 25, 20,0,0, 0,0,1, 1, 25, 30,0,0, 0,0,1, 1, 25)";
// The speed is 10 to the power 18, far beyond the range of a 32-bit integer.
constexpr const char* A10 =
    "Closed(0), Format(X(),Y(),Z(), IJK(), tag, Speed), Data(0,0,0, 0,0,1, 1, 1000000000000000000)";
constexpr const char* A11 = "Closed(0), Format(X(),Y(),Z(),IJK(),tag,Speed),Data(0,0,0, 0,0,1, 1, 100, 10,0,0, "
                            "0,1,0, -1, 100, 20,0,0, 1,0,0, 1, 100, 30,0,0, 0,1,0, -1, 100)";
// Differs from A11 just in the tag of the second node, 2 instead of -1, so the one error expected
// must come from that tag.
constexpr const char* A12 = "Closed(0), Format(X(),Y(),Z(),IJK(),tag,Speed),Data(0,0,0, 0,0,1, 1, 100, 10,0,0, "
                            "0,1,0, 2, 100, 20,0,0, 1,0,0, 1, 100, 30,0,0, 0,1,0, -1, 100)";
constexpr const char* R4 =
    "# 5.00000,0.00000,2.99917,0.00000000,0.00000000,1.00000000,2.99917,0,10.00000,0.00000,2.99917,0.00000000,"
    "0.00000000,1.00000000,2.99917,0,15.00000,0.00000,2.99917,0.00000000,0.00000000,1.00000000,2.99917,0,20.00000,"
    "0.00000,2.99917,0.00000000,0.00000000,1.00000000,2.99917,0,25.00000,0.00000,2.99917,0.00000000,0.00000000,"
    "1.00000000,2.99917,0,30.00000,0.00000,2.99917,0.00000000,0.00000000,1.00000000,2.99917,0";
// Points at X 0, 9.5, 10, 19, 20 and 29.5 against nominals at 0, 10, 20 and 30. The 9.5 and 19 lie
// close to nominals that have an exact hit, so L5 leaves them out; 29.5 is the best there is for
// 30 and is reported.
constexpr const char* R5 = "# 0,0,1.0, 0,0,1, 1,0, 9.5,0,1.0, 0,0,1, 1,0, 10,0,1.0, 0,0,1, 1,0, 19,0,1.0, 0,0,1, "
                           "1,0, 20,0,1.0, 0,0,1, 1,0, 29.5,0,1.0, 0,0,1, 1,0";
constexpr const char* R6 = "# 0,0,1.0, 0,0,1, 1,0, 9.5,0,1.0, 0,0,1, 1,0, 10,0,1.0, 0,0,1, 1,0, 20,0,1.0, 0,0,1, "
                           "1,0, 29.5,0,1.0, 0,0,1, 1,0";
constexpr const char* L5 = "10 0.00000,0.00000,1.00000,0.00000000,0.00000000,1.00000000,1.00000,10.00000,0.00000,1.00000,0.00000000,0.00000000,1.00000000,1.00000,20.00000,0.00000,"
                           "1.00000,0.00000000,0.00000000,1.00000000,1.00000,29.50000,0.00000,1.00000,0.00000000,0.00000000,"
                           "1.00000000,1.00000";
constexpr const char* G8 =
    "13 ScanOnCurve(Closed(0),Format(X(),Y(),Z(),IJK(),tag,StepW),Data(0.000,0.000,0.000,0.000000,0.000000,1.000000,"
    "1,0.010,10.000,0.000,0.000,0.000000,0.000000,1.000000,1,0.010,20.000,0.000,0.000,0.000000,0.000000,1.000000,1,"
    "0.010,30.000,0.000,0.000,0.000000,0.000000,1.000000,1,0.010))";
constexpr const char* DATA3 = "Data(0,0,0, 0,0,1, 1,  10.0,0,0, 0,0,1, 1,  20.0,0,0, 0,0,1, 1)";
} // namespace

// Runs the curve command through parsing, replies, reporting and rewriting for the server. Each
// check builds its own commands, and construction alone already parses the arguments, so nominals
// and errors can be read straight after it. The output double is shared: errors or lines left by
// one check would be counted by the next, which is why the checks clear them between steps.
class vekIPPCxScanOnCurveUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekIPPCxOutputHDLRTester::AddStandardFormat(m_format);
        m_output = std::make_unique<vekIPPCxOutputHDLRTester>(&m_format);
        m_input.GetPtMeasFormatList().Add(new vekToken("IJKAct()", 52));
        vekIPPCxOutputHDLRTester::AddStandardFormat(m_input.GetScanFormatList());
        // Replies carry eight values per point, but the standard format covers the seven seen in
        // L5; Q() accounts for the eighth, the 0 that ends each point in R4 to R6.
        m_input.GetScanFormatList().Add(new vekToken("Q()", 13));

        {
            const vekIPPCxScanOnCurve command(1, A1, m_output.get(), &m_input);
            Assert(1, m_output->GetErrors().GetCount() == 0, "Should not have gotten any Errors");
            Assert(98, command.GetMeasurementConst()->GetNominals().GetCount() == 3, "Three nodes, three nominals");
        }
        CheckOneError();
        CheckNominals();
        CheckResponses();
        CheckReports();
        CheckServerLine();
        CheckTags();
        return HasPassed();
    }

private:
    // The output double is given the address of this format. Members are destroyed in reverse
    // order, so declaring the format first lets it outlive the double.
    vekTokenCO m_format;
    std::unique_ptr<vekIPPCxOutputHDLRTester> m_output;
    vekIPPCxInputHDLRTester m_input;

    // Builds one command per faulty text and wants exactly one error, with the given code and
    // hint, an invalid command and no nominals. A second error following from the first, such as a
    // missing tag also reported as bad data, would fail the count.
    void CheckOneError()
    {
        struct Row
        {
            vekString arguments;
            int code;
            const char* hint;
        };
        // The first nine rows each lack one required piece. In the last of them pi and pj are
        // given without pk, which shows that the three belong together.
        const Row rows[] = {
            {vekString("Closed(0), Format(X(),Y(),Z(),IJK()), ") + DATA3, 2004, "tag argument is missing"},
            {vekString("Closed(0), Format(X(),Y(),Z(),tag), ") + DATA3, 2004, "IJK() argument is missing"},
            {vekString("Closed(0), Format(X(),Y(),IJK(),tag), ") + DATA3, 2004, "Z() argument is missing"},
            {vekString("Closed(0), Format(X(),Z(),IJK(),tag), ") + DATA3, 2004, "Y() argument is missing"},
            {vekString("Closed(0), Format(Y(),Z(),IJK(),tag), ") + DATA3, 2004, "X() argument is missing"},
            {vekString("Format(X(),Y(),Z(),IJK(),tag), ") + DATA3, 2004, "Closed() argument is missing"},
            {vekString("Closed(0), ") + DATA3, 2004, "Format() argument is missing"},
            {vekString("Closed(0), Format(X(),Y(),Z(),IJK(),tag)"), 2004, "Data() argument is missing"},
            {vekString("Closed(0), Format(X(),Y(),Z(),IJK(),tag,pi,pj), ") + DATA3, 2004, "pk argument is missing"},
            // The format parser's own error, and nothing after it.
            {vekString("Closed(0), Format(X(),Y(),Z(),IJK(),tag,Junk()), ") + DATA3, 3002,
             "\"Junk()\" is no field of Format()"},
            {vekString("Closed(0), Format(), ") + DATA3, 3002, "\"\" is no field of Format()"},
            {vekString("Closed(0), Format(X(),X(),Y(),Z(),IJK(),tag), ") + DATA3, 3002,
             "\"X(),X(),Y(),Z(),IJK(),tag\" has an empty or repeated item"},
            // Nodes that cannot be scanned.
            {vekString("Closed(0), Format(X(),Y(),Z(),IJK(),tag,StepW), Data(0,0,0, 0,0,1, 1, 0)"), 3006,
             "Point pitch too low (0.00)"},
            {vekString("Closed(0), Format(X(),Y(),Z(),IJK(),tag), Data(0,0,0, 0,0,0, 1)"), 3007,
             "Surface Vector has no normal (0.00,0.00,0.00)"},
        };
        int tag = 1;
        for (const Row& row : rows)
        {
            // Without this an error left from the row before would break the count of one.
            m_output->GetErrors().Reset();
            const vekIPPCxScanOnCurve command(++tag, row.arguments.GetString(), m_output.get(), &m_input);
            vekString message;
            message.Format("\"%s\": exactly one error expected, got %d", row.arguments.GetString(),
                           m_output->GetErrors().GetCount());
            Assert(2, m_output->GetErrors().GetCount() == 1 && !command.IsValid(), message);
            const vekError error = m_output->GetErrors().Pop();
            message.Format("\"%s\": the error's code should be %d, got %d", row.arguments.GetString(), row.code,
                           error.GetCode());
            Assert(3, error == row.code, message);
            message.Format("Should be \"%s\"", row.hint);
            AssertText(4, error.GetHint(), row.hint, message);
            // Nominals must stay empty even where Data() itself was readable, as in the rows that
            // lack just a format item.
            Assert(5, command.GetMeasurementConst()->GetNominals().GetCount() == 0, "A refused curve has no nominals");
        }
        // CheckNominals expects a count of zero, so a row that failed here must not leave its
        // errors behind.
        m_output->GetErrors().Reset();
    }

    void CheckNominals()
    {
        const vekIPPCxScanOnCurve command(9, A3, m_output.get(), &m_input);
        Assert(30, m_output->GetErrors().GetCount() == 0, "Should not have any errors");
        const vekVPointCO& nominals = command.GetMeasurementConst()->GetNominals();
        Assert(31, nominals.GetCount() == 5, "Should have read 5 surface points");
        // Nominal 4 is read below, so a wrong count ends the check before the index can run past
        // the end.
        if (nominals.GetCount() != 5)
            return;
        static const char* const messages[] = {"X position failed to parse", "Y position failed to parse",
                                               "Z position failed to parse", "I direction failed to parse",
                                               "J direction failed to parse", "K direction failed to parse"};
        const double expected[2][6] = {{0.118, 12.727, -0.167, 0, 1, 0}, {0.118, -12.273, -0.167, 0, -1, 0}};
        const int indexes[] = {0, 4};
        for (int p = 0; p < 2; ++p)
        {
            const vekVPoint& point = nominals.Get(indexes[p]);
            const double got[] = {point.GetPoint().GetX(),  point.GetPoint().GetY(),  point.GetPoint().GetZ(),
                                  point.GetVector().GetI(), point.GetVector().GetJ(), point.GetVector().GetK()};
            // Six ids for each of the two points: 32 to 37 for the first node and 38 to 43 for the
            // last.
            for (int i = 0; i < 6; ++i)
                Assert(32 + 6 * p + i, std::fabs(got[i] - expected[p][i]) <= 1e-9, messages[i]);
        }
    }

    // Walks one command through its states: 0 when built, 1 after the "&" acknowledgement, 2 after
    // a "#" data reply. The two kinds of reply also give different answers, Followed and Captured.
    void CheckResponses()
    {
        vekIPPCxScanOnCurve command(9, A4, m_output.get(), &m_input);
        Assert(44, command.GetState() == 0, "Should be initialised");
        const vekCMPAnswer acknowledged = command.OnResponse("&");
        Assert(45, command.GetState() == 1, "Should be acknowledged");
        Assert(46, acknowledged == vekCMPAnswer::Followed, "State should be handled");
        const vekCMPAnswer data = command.OnResponse(R4);
        Assert(47, command.GetState() == 2, "A data reply should leave the command with a response");
        Assert(48, data == vekCMPAnswer::Captured, "State should be Captured");
        const vekMeasuredPointCO& measured = command.GetMeasurementConst()->GetMeasured();
        if (!Assert(61, measured.GetCount() == 6, "Six points were measured"))
            return;
        // The reply gives 2.99917 both as Z and as tip radius, so the radius read back serves as
        // the expected Z of all six points.
        const double r = measured.GetPointAt(0)->GetTipRadius();
        for (int i = 0; i < 6; ++i)
        {
            vekString message;
            message.Format("Should be %dmm on X", 5 * (i + 1));
            Assert(49 + 2 * i, measured.GetPointAt(i)->GetTouchPointConst() == vekCoordinate(5.0 * (i + 1), 0, r),
                   message);
            // The reply holds the surface vector (0,0,1); the attack vector runs against it, so
            // its K is -1.
            Assert(50 + 2 * i, measured.GetPointAt(i)->GetAttackVector() == vekVector(0, 0, -1),
                   "Should be in the inverse of the SurfaceVector");
        }
    }

    // Checks the report of paired points in two ways: first against the exact text L5, then by
    // parsing a second report back into points.
    void CheckReports()
    {
        {
            vekIPPCxScanOnCurve command(10, A4, m_output.get(), &m_input);
            command.OnResponse("&");
            command.OnResponse(R5);
            // This scan gets no "%" reply, so the pairing is asked for directly. The second
            // command below receives "%" and reports without this call.
            command.CalculateErrors();
            command.ReportMeasuredData();
            AssertText(82, m_output->GetLines().GetCount() > 0 ? m_output->GetLines().TakeAt(0) : vekString(), L5,
                       "Incorrect Response String");
        }
        vekIPPCxScanOnCurve command(11, A4, m_output.get(), &m_input);
        for (const char* line : {"&", R6, "%"})
            command.OnResponse(line);
        command.ReportMeasuredData();
        const vekString line = m_output->GetLines().GetCount() > 0 ? m_output->GetLines().TakeAt(0) : vekString();
        vekMeasuredPointCO parsed;
        vekIPPScanDataParser parser(&m_format, &parsed);
        // Three characters are skipped, the tag "11" and its blank. A missing line parses as empty
        // text, so the count check fails instead of a read past the end.
        parser.ParseData(line.Length() > 3 ? line.GetString() + 3 : "");
        vekString count;
        count.Format("Should have read 4 points (nominals 0, 10, 20 and 30: the scan ends 0.5 short of 30, within half "
                     "the step of 10), read %d",
                     parsed.GetCount());
        Assert(83, parsed.GetCount() == 4, count);
        // The count is tested first, so point 0 is not touched when nothing was parsed.
        Assert(84, parsed.GetCount() == 4 && std::fabs(parsed.GetPointAt(0)->GetTipRadius()) > 1e-9,
               "Tip Radius was Zero on Point 0, that indicates that it was an invalid Point");
        // Errors are not looked at in this check, but CheckServerLine wants none in the shared
        // double.
        m_output->GetErrors().Reset();
    }

    // Sends A4, which has no StepW, and A9, which has 25, and expects the same line for both: the
    // item is added in the first case and its value replaced in the second, always with 0.010.
    void CheckServerLine()
    {
        m_output->GetLines().RemoveAll();
        for (const char* arguments : {A4, A9})
        {
            vekIPPCxScanOnCurve command(13, arguments, m_output.get(), &m_input);
            Assert(86, command.SendServerCommand(), "The curve is rewritten for the server");
            // The second round wants a count of exactly one again with no clearing in between, so
            // it relies on TakeAt having removed the line of the first.
            AssertText(87, m_output->GetLines().GetCount() == 1 ? m_output->GetLines().TakeAt(0) : vekString(), G8,
                       "Different Command produced");
            Assert(88, m_output->GetErrors().GetCount() == 0, "Writing the curve for the server gives no error");
        }
        // Built but not sent: the huge speed has to get through parsing without an error and
        // without state 4.
        const vekIPPCxScanOnCurve command(13, A10, m_output.get(), &m_input);
        Assert(89, command.GetState() != 4 && m_output->GetErrors().GetCount() == 0, "Should be no Error");
    }

    void CheckTags()
    {
        {
            // Nodes at X 0, 10, 20 and 30 carry the tags 1, -1, 1 and -1, so the nominals are
            // those at 0 and 20, in the order of the nodes and each with its own vector.
            const vekIPPCxScanOnCurve command(14, A11, m_output.get(), &m_input);
            const vekVPointCO& nominals = command.GetMeasurementConst()->GetNominals();
            Assert(90, nominals.GetCount() == 2, "Expected 2 nominal points from the 4 specified nodes");
            if (nominals.GetCount() == 2)
            {
                Assert(91, nominals.Get(0).GetPoint() == vekCoordinate(0, 0, 0), "Wrong point");
                Assert(92, nominals.Get(0).GetVector() == vekVector(0, 0, 1), "Wrong Normal");
                Assert(94, nominals.Get(1).GetPoint() == vekCoordinate(20, 0, 0), "Wrong point");
                Assert(95, nominals.Get(1).GetVector() == vekVector(1, 0, 0), "Wrong Normal");
            }
        }
        // The count of one below must cover the bad tag alone.
        m_output->GetErrors().Reset();
        const vekIPPCxScanOnCurve command(15, A12, m_output.get(), &m_input);
        Assert(99, m_output->GetErrors().GetCount() == 1, "One error for the bad tag");
        const vekError error = m_output->GetErrors().Pop();
        Assert(96, error == 2019, "Expected data error");
        AssertText(97, error.GetHint(), "2 is an invalid tag value", "Wrong Hint returned");
    }
};

VEK_REGISTER_UTEST(vekIPPCxScanOnCurveUTest);
