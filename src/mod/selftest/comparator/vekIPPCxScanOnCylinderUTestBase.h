/*
 * Exercises a circle or helix scan command from argument text to report, with everything that
 * differs between the two taken from a Traits type. Run sets up the formats and the output double,
 * then each check builds a fresh command, which parses its text and makes its nominals on
 * construction, and feeds it replies or has it write its line. Lines and errors collect in the one
 * shared output double, so checks clear what they leave there; a new check has to do the same or
 * later counts go wrong.
 */
#pragma once
// What the circle and the helix scan must both do, run on each with its own argument texts
// and lines (the Traits): parse without error, place the nominal points on the path with
// vectors towards the axis on an inner surface, take the data replies as measured points,
// report the three nominals a quarter-turn scan pairs, rewrite the line for the server with
// the dense step, and refuse a step of 0, a negative one or one with no bound on the count.
//
// Traits give: Command, the argument texts Stage1 .. Stage8, the data lines R3 and R6, the
// server lines G7 and G8, the extra value Extra (", <pitch>" or ""), the count Count and
// LastZ, the Z of nominal 4 of stage 2.

#include "vekCMPAnswer.h"
#include "vekError.h"
#include "vekIPPCxInputHDLRTester.h"
#include "vekIPPCxOutputHDLRTester.h"
#include "vekIPPScanDataParser.h"
#include "vekMeasuredPointCO.h"
#include "vekMeasurement.h"
#include "vekToken.h"
#include "vekUTest.h"
#include "vekUTestCommaLocale.h"
#include "vekVPoint.h"

#include <cmath>
#include <memory>

// A concrete test derives from this with its Traits and is registered under its own name; Run
// needs no override. The assertion ids are the same for each Traits type.
template <class Traits>
class vekIPPCxScanOnCylinderUTestBase : public vekUTest
{
    using Command = typename Traits::Command;

public:
    bool Run() override
    {
        vekIPPCxOutputHDLRTester::AddStandardFormat(m_format);
        m_output = std::make_unique<vekIPPCxOutputHDLRTester>(&m_format);
        m_input.GetPtMeasFormatList().Add(new vekToken("IJKAct()", 52));
        vekIPPCxOutputHDLRTester::AddStandardFormat(m_input.GetScanFormatList());
        // Each point in the data replies ends with a value after the tip radius, and this token
        // gives it a place in the scan format.
        m_input.GetScanFormatList().Add(new vekToken("Q()", 13));

        {
            const Command command(1, Traits::Stage1, m_output.get(), &m_input);
            Assert(1, m_output->GetErrors().GetCount() == 0, "Should not have gotten any Errors");
            // 360 / 10 steps plus the start point; a helix must give the same count, since its
            // pitch changes the height and not the number of steps.
            Assert(40, command.GetMeasurementConst()->GetNominals().GetCount() == 37,
                   "A full turn in 10 degree steps gives 37 nominal points");
        }
        CheckNominals();
        CheckResponses();
        CheckReport();
        // Each call uses two ids, the one passed and the next, so the calls take 31 and 32, 33 and
        // 34, 35 and 36.
        CheckServerLine(31, 6, Traits::Stage7, Traits::G7);
        CheckServerLine(33, 7, Traits::Stage8, Traits::G8);
        {
            // Numbers are read and written with "." whatever the language.
            const vekUTestCommaLocale comma;
            // Repeats the text and expected line of ids 33 and 34, so a decimal comma slipping in
            // while reading or writing, as in -0,70711000, shows as a difference. Where the locale
            // is not active the check is left out, not failed.
            if (comma.IsActive())
                CheckServerLine(35, 7, Traits::Stage8, Traits::G8);
        }
        CheckRefused();
        return HasPassed();
    }

private:
    // Has to stay declared before the output double, which holds its address and is destroyed
    // first.
    vekTokenCO m_format;
    std::unique_ptr<vekIPPCxOutputHDLRTester> m_output;
    vekIPPCxInputHDLRTester m_input;

    // Checks the first and last of the five nominals that 360 degrees in steps of 90 give. After a
    // full turn X, Y and the vector are back at their start values, and Z alone may differ, which
    // is what LastZ is for.
    void CheckNominals()
    {
        const Command command(2, Traits::Stage2, m_output.get(), &m_input);
        Assert(2, m_output->GetErrors().GetCount() == 0, "Should not have any errors");
        const vekVPointCO& nominals = command.GetMeasurementConst()->GetNominals();
        Assert(3, nominals.GetCount() == 5, "Should have read 5 surface points");
        if (nominals.GetCount() != 5)
            return;
        static const char* const messages[] = {"X position failed to parse", "Y position failed to parse",
                                               "Z position failed to parse", "I direction failed to parse",
                                               "J direction failed to parse", "K direction failed to parse"};
        const double expected[2][6] = {{50.1, 0.2, 0.3, -1, 0, 0}, {50.1, 0.2, Traits::LastZ, -1, 0, 0}};
        const int indexes[] = {0, 4};
        for (int p = 0; p < 2; ++p)
        {
            const vekVPoint& point = nominals.Get(indexes[p]);
            const double got[] = {point.GetPoint().GetX(),  point.GetPoint().GetY(),  point.GetPoint().GetZ(),
                                  point.GetVector().GetI(), point.GetVector().GetJ(), point.GetVector().GetK()};
            for (int i = 0; i < 6; ++i)
            {
                vekString message;
                message.Format("Nominal %d: %s (%g expected, got %g)", indexes[p], messages[i], expected[p][i], got[i]);
                // The ids run from 4 to 9 for nominal 0 and from 10 to 15 for nominal 4.
                Assert(4 + 6 * p + i, std::fabs(got[i] - expected[p][i]) <= 1e-9, message);
            }
        }
    }

    // Takes one command from state 0 through "&" to 1 and through the data reply to 2, then checks
    // the first and last measured points.
    void CheckResponses()
    {
        Command command(3, Traits::Stage2, m_output.get(), &m_input);
        Assert(16, command.GetState() == 0, "Should be initialised");
        const vekCMPAnswer acknowledged = command.OnResponse("&");
        Assert(17, command.GetState() == 1, "Should be acknowledged");
        Assert(18, acknowledged == vekCMPAnswer::Followed, "State should be handled");
        const vekCMPAnswer data = command.OnResponse(Traits::R3);
        Assert(19, command.GetState() == 2, "A data reply should leave the command with a response");
        Assert(20, data == vekCMPAnswer::Captured, "State should be Captured");
        const vekMeasuredPointCO& measured = command.GetMeasurementConst()->GetMeasured();
        // Point 4 is read below, so the check ends here on any other count.
        if (!Assert(25, measured.GetCount() == 5, "Five points were measured"))
            return;
        const double r = measured.GetPointAt(0)->GetTipRadius();
        // On an inner surface the measured position lies one tip radius nearer the axis: for the
        // circle, 50.1 - 2.99939 = 47.10061, the first X in the reply.
        Assert(21, measured.GetPointAt(0)->GetTouchPointConst() == vekCoordinate(50.1 - r, 0.2, 0.3),
               "Should be 47.1mm on X");
        Assert(22, measured.GetPointAt(0)->GetAttackVector() == vekVector(1, 0, 0),
               "Should be in the inverse of the SurfaceVector");
        Assert(23, measured.GetPointAt(4)->GetTouchPointConst() == vekCoordinate(50.1 - r, 0.2, Traits::LastZ),
               "Should be 47.1mm on X");
        Assert(24, measured.GetPointAt(4)->GetAttackVector() == vekVector(1, 0, 0),
               "Should be in the inverse of the SurfaceVector");
    }

    // A quarter-turn scan pairs the nominal its first point lies on and those at 90, 180 and
    // 270 degrees: four points, each with its tip radius, in the report read back.
    void CheckReport()
    {
        Command command(6, Traits::Stage6, m_output.get(), &m_input);
        // The replies come in the order acknowledgement, data, completion; the report is asked for
        // after "%", with no separate call to pair the points.
        for (const char* line : {"&", Traits::R6, "%"})
            command.OnResponse(line);
        command.ReportMeasuredData();
        const vekString line = m_output->GetLines().GetCount() > 0 ? m_output->GetLines().TakeAt(0) : vekString();
        vekMeasuredPointCO parsed;
        vekIPPScanDataParser parser(&m_format, &parsed);
        // Skips the one-digit tag 6 and its blank. A command with a longer tag would need a larger
        // offset.
        parser.ParseData(line.Length() > 2 ? line.GetString() + 2 : "");
        vekString count;
        count.Format("Should have read 4 points, read %d", parsed.GetCount());
        Assert(29, parsed.GetCount() == 4, count);
        for (int i = 0; i < parsed.GetCount(); ++i)
        {
            vekString message;
            message.Format("Tip Radius was Zero on Point %d, that indicates that it was an invalid Point", i);
            Assert(30, std::fabs(parsed.GetPointAt(i)->GetTipRadius()) > 1e-9, message);
        }
        // CheckServerLine comes next and accepts exactly one line in the shared double.
        m_output->GetLines().RemoveAll();
        m_output->GetErrors().Reset();
    }

    // The tag has to be the number that opens the expected line, such as 6 for G7. The line
    // repeats the arguments except for the step, which becomes 0.0001 whatever was given: 10 in
    // Stage7 and 99 in Stage8 of the circle.
    void CheckServerLine(int id, int tag, const char* arguments, const char* expected)
    {
        Command command(tag, arguments, m_output.get(), &m_input);
        Assert(id, command.SendServerCommand(), "Expected to be generated");
        // Any count other than one is compared as an empty text and so fails, without taking a
        // line that may not exist.
        AssertText(id + 1, m_output->GetLines().GetCount() == 1 ? m_output->GetLines().TakeAt(0) : vekString(), expected,
                   "Wrong line for the server");
        m_output->GetLines().RemoveAll();
    }

    // Checks that a bad step or a short list gives one error and an invalid command, and for a bad
    // step that no nominal was made.
    void CheckRefused()
    {
        struct Row
        {
            const char* step;
            const char* hint;
        };
        // The last two steps are positive but far too fine: 360 / 0.0001 would mean 3,600,001
        // points, and 1e-300 a count no integer type can hold. The 0.0001 written to the server is
        // thus refused as an argument.
        static const Row rows[] = {
            {"0", "StepW is Invalid"},
            {"-10", "StepW is Invalid"},
            {"1e-300", "StepW is Invalid"},
            {"0.0001", "StepW is Invalid"},
        };
        // Three ids a row, 50 to 61 for the four rows, which leaves 62 and 63 for the short list.
        int id = 50;
        for (const Row& row : rows)
        {
            m_output->GetErrors().Reset();
            vekString arguments;
            // Extra completes the list for a scan that needs a value after the step; without it
            // the count error would come up in place of the StepW one.
            arguments.Format("0,0,0, 50,0,0, 0,0,1, 360, 180, %s%s", row.step, Traits::Extra);
            const Command command(9, arguments.GetString(), m_output.get(), &m_input);
            vekString message;
            message.Format("A StepW of %s should be refused with no nominal point", row.step);
            Assert(id++, !command.IsValid() && command.GetMeasurementConst()->GetNominals().GetCount() == 0, message);
            Assert(id++, m_output->GetErrors().GetCount() == 1 && m_output->GetErrors().GetAt(0).GetCode() == 2001,
                   message);
            AssertText(id++, m_output->GetErrors().GetAt(0).GetHint(), row.hint, message);
        }
        m_output->GetErrors().Reset();
        // Eleven values, ending before the step: too few for the circle, whose hint then reads "12
        // values needed, Got 11".
        const Command tooFew(10, "0,0,0, 50,0,0, 0,0,1, 360, 180", m_output.get(), &m_input);
        vekString hint;
        hint.Format("%d values needed, Got 11", Traits::Count);
        Assert(id, !tooFew.IsValid() && m_output->GetErrors().GetCount() == 1, "A short list is refused");
        AssertText(id + 1, m_output->GetErrors().GetAt(0).GetHint(), hint.GetString(), "The count error");
        m_output->GetErrors().Reset();
    }
};
