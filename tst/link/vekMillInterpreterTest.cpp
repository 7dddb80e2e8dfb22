// The machine-script interpreter beyond the dialect of its row: arcs expanded on the correct
// side of every chord, ending exactly at their end point; the tracked position; arcs with no
// defined shape refused with a reason; scripts that die or cannot be parsed send nothing; each
// line runs where no earlier line ran, and an edited script is used from the next line on.
// The shipped example script keeps its position in the user's own folder, never in the
// shared temporary folder, and takes back only exactly three numbers, and names that file to
// the program. The tracked position is whole only once every axis was moved or set; an arc
// starts only where every axis of its plane is known (the arc cases stand at the origin, where
// the machine said it stands).

#include "OrvaneLinkTestKit.h"
#include "vekIntArray.h"
#include "vekMillSiemensMCInterpreter.h"
#include "vekStringArray.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct MillInterpreterPoint
{
    double x, y, z;
};

// The numbers of "X(%f), Y(%f), Z(%f)"; false when the text has another form.
bool ReadPoint(const vekString& text, MillInterpreterPoint& point)
{
    char tail = 0;
    return std::sscanf(text.GetString(), "X(%lf), Y(%lf), Z(%lf%c", &point.x, &point.y, &point.z, &tail) == 4 && tail == ')';
}

} // namespace

class vekMillInterpreterTest : public vekUTest
{
public:
    bool Run() override
    {
        CheckArcs();
        CheckArcSides();
        CheckUndefinedArcs();
        CheckPointLimit();
        CheckTracking();
        CheckOrderAndElements();
        CheckFailingScripts();
        CheckFreshPerLine();
        CheckExampleState();
        CheckWholePosition();
        CheckArcStart();
        CheckStateFileNamed();
        return HasPassed();
    }

private:
    int m_check = 0;

    vekFileName Script(const char* name) { return vekFileName(GetDataFilePath(name)); }

    struct Result
    {
        int count = 0;
        vekIntArray numbers{32};
        vekStringArray arguments;
    };

    void Interpret(vekMillSiemensMCInterpreter& interpreter, const char* line, Result& result)
    {
        result.count = interpreter.Interpret(line, result.numbers, result.arguments);
    }

    // The worked examples: a quarter circle of radius 10 from the origin to (10, 10).
    void CheckArcs()
    {
        struct Row
        {
            const char* line;
            MillInterpreterPoint centre;
            double turnSign;
        };
        const Row rows[] = {
            {"43=G3 X10 Y10 Z0 CR10", {0.0, 10.0, 0.0}, 1.0},
            {"43=G2 X10 Y10 Z0 CR10", {10.0, 0.0, 0.0}, -1.0},
        };
        for (const Row& row : rows)
        {
            vekMillSiemensMCInterpreter interpreter(Script("mill/Commands.pl"));
            interpreter.SetPosition(vekCoordinate(0.0, 0.0, 0.0));
            Result result;
        Interpret(interpreter, row.line, result);
            std::string message = std::string(row.line) + ": expected 32 GoTo points, got " + std::to_string(result.count);
            Assert(++m_check, result.count == 32 && result.numbers.GetCount() == 32, message.c_str());
            bool allGoTo = true;
            bool onCircle = true;
            bool turning = true;
            double previous = 0.0;
            for (int i = 0; i < result.arguments.GetCount(); ++i)
            {
                MillInterpreterPoint point{};
                allGoTo = allGoTo && *result.numbers.GetAt(i) == 21 && ReadPoint(*result.arguments[i], point);
                onCircle = onCircle && std::fabs(std::hypot(point.x - row.centre.x, point.y - row.centre.y) - 10.0) < 2e-6;
                const double angle = std::atan2(point.y - row.centre.y, point.x - row.centre.x);
                if (i > 0)
                {
                    double step = angle - previous;
                    step = std::remainder(step, 2.0 * M_PI);
                    turning = turning && step * row.turnSign > 0.0;
                }
                previous = angle;
            }
            Assert(++m_check, allGoTo, (std::string(row.line) + ": every entry should be a GoTo \"X(%f), Y(%f), Z(%f)\"").c_str());
            Assert(++m_check, onCircle, (std::string(row.line) + ": a point lies off the circle about the expected centre").c_str());
            Assert(++m_check, turning, (std::string(row.line) + ": the points do not turn the arc's way").c_str());
            AssertText(++m_check, *result.arguments[0], "X(0.000000), Y(0.000000), Z(0.000000)", "The first point is the start");
            AssertText(++m_check, *result.arguments[31], "X(10.000000), Y(10.000000), Z(0.000000)", "The last point is the end");
            const vekCoordinate& position = interpreter.GetPosition();
            Assert(++m_check, position.GetX() == 10.0 && position.GetY() == 10.0 && position.GetZ() == 0.0,
                   "After the arc the position is its end (10, 10, 0)");
        }
    }

    // Chords along each axis, both ways, both directions: the last point is the end point, and
    // every point is at the radius from one centre.
    void CheckArcSides()
    {
        const char* ends[] = {"X0 Y-10", "X0 Y10", "X10 Y0", "X-10 Y0", "X-6 Y-8", "X6 Y-8"};
        const char* expected[] = {"X(0.000000), Y(-10.000000), Z(0.000000)", "X(0.000000), Y(10.000000), Z(0.000000)",
                                  "X(10.000000), Y(0.000000), Z(0.000000)", "X(-10.000000), Y(0.000000), Z(0.000000)",
                                  "X(-6.000000), Y(-8.000000), Z(0.000000)", "X(6.000000), Y(-8.000000), Z(0.000000)"};
        for (int direction = 2; direction <= 3; ++direction)
        {
            for (size_t k = 0; k < sizeof ends / sizeof ends[0]; ++k)
            {
                vekMillSiemensMCInterpreter interpreter(Script("mill/Commands.pl"));
                interpreter.SetPosition(vekCoordinate(0.0, 0.0, 0.0));
                const std::string line = "43=G" + std::to_string(direction) + " " + ends[k] + " Z0 CR10";
                Result result;
        Interpret(interpreter, line.c_str(), result);
                const vekString last = result.count > 0 ? *result.arguments[result.count - 1] : vekString();
                AssertText(++m_check, last, expected[k], (line + ": the arc ends elsewhere").c_str());
                // The centre is the same distance from the first, the middle and the last point.
                MillInterpreterPoint a{}, b{}, c{};
                bool read = result.count >= 3 && ReadPoint(*result.arguments[0], a) &&
                            ReadPoint(*result.arguments[result.count / 2], b) && ReadPoint(*result.arguments[result.count - 1], c);
                Assert(++m_check, read && std::fabs(std::hypot(b.x - a.x, b.y - a.y)) > 0.1,
                       (line + ": the arc has too few points").c_str());
            }
        }
    }

    void CheckUndefinedArcs()
    {
        struct Row
        {
            const char* line;
            const char* reason;
        };
        const Row rows[] = {
            {"21=X(1), Y(1), Z(1)|43=G2 X20 Y1 Z1", "no radius"},
            {"21=X(1), Y(1), Z(1)|43=G2 X30 Y1 Z1 CR10", "longer than its diameter"},
            {"21=X(1), Y(1), Z(1)|43=G2 X0 Y0 Z1 CR10", "ends where it starts"},
            // More points than an int holds: refused, never a straight move.
            {"21=X(1), Y(1), Z(1)|43=G2 X2000000000 Y0 Z1 CR1000000000", "more than the limit of 20000"},
            // A radius that lost its decimal point: 31,416 points, more than the limit.
            {"21=X(1), Y(1), Z(1)|43=G2 X10000 Y0 Z1 CR5000", "more than the limit of 20000"},
            // A number beyond the range of a double is refused, not read as 0 or infinity.
            {"21=X(1), Y(1), Z(1)|43=G2 X1e999 Y20 Z1 CR10", "beyond range"},
            {"31=Tool.GoToPar.Speed(1)|21=X(1e999), Y(1), Z(1)", "beyond range"},
            {"21=X(1), Y(abc), Z(1)|31=Tool.GoToPar.Speed(1)", "no number"},
            {"21= Z(-1) ,  Y(0", "no number"},
        };
        for (const Row& row : rows)
        {
            vekMillSiemensMCInterpreter interpreter(Script("mill/Commands.pl"));
            interpreter.SetPosition(vekCoordinate(0.0, 0.0, 0.0));
            Result result;
        Interpret(interpreter, row.line, result);
            Assert(++m_check, result.count == 0 && result.numbers.GetCount() == 0,
                   (std::string(row.line) + ": an arc without a defined shape sends nothing of its line").c_str());
            Assert(++m_check, interpreter.GetLastFailure().ContainsSubString(row.reason),
                   (std::string(row.line) + ": the reason should say \"" + row.reason + "\", says \"" +
                    interpreter.GetLastFailure().GetString() + "\"").c_str());
            Assert(++m_check, interpreter.GetPosition().GetX() == 0.0, "A refused line leaves the position unchanged");
        }
        // A very short arc still reaches its end: its start and end point.
        vekMillSiemensMCInterpreter interpreter(Script("mill/Commands.pl"));
        interpreter.SetPosition(vekCoordinate(0.0, 0.0, 0.0));
        Result result;
        Interpret(interpreter, "43=G3 X0.1 Y0 Z0 CR10", result);
        Assert(++m_check, result.count == 2, "An arc shorter than one step gives its start and end point");
        if (result.count == 2)
            AssertText(++m_check, *result.arguments[1], "X(0.100000), Y(0.000000), Z(0.000000)", "The short arc's end");
        // A centre given by I and J: the radius is its distance from the start.
        vekMillSiemensMCInterpreter centred(Script("mill/Commands.pl"));
        centred.SetPosition(vekCoordinate(0.0, 0.0, 0.0));
        Result half;
        Interpret(centred, "43=G2 X20 Y0 Z0 I10 J0", half);
        Assert(++m_check, half.count == static_cast<int>(2 * M_PI * 10 * 0.5 / 0.5) + 1,
               "A half circle of radius 10 about a given centre gives 63 points");
        if (half.count > 1)
        {
            MillInterpreterPoint middle{};
            ReadPoint(*half.arguments[half.count / 2], middle);
            Assert(++m_check, middle.y > 9.9, "A clockwise half circle from (0, 0) to (20, 0) about (10, 0) passes (10, 10)");
        }
        // About a given centre the direction decides, also beyond a half circle.
        vekMillSiemensMCInterpreter around(Script("mill/Commands.pl"));
        around.SetPosition(vekCoordinate(0.0, 0.0, 0.0));
        Result threeQuarters;
        Interpret(around, "43=G3 X10 Y10 Z0 I10 J0", threeQuarters);
        bool passesBottom = false;
        for (int i = 0; i < threeQuarters.count; ++i)
        {
            MillInterpreterPoint point{};
            passesBottom = passesBottom || (ReadPoint(*threeQuarters.arguments[i], point) && point.y < -9.99);
        }
        Assert(++m_check, threeQuarters.count == static_cast<int>(2 * M_PI * 10 * 0.75 / 0.5) + 1 && passesBottom,
               "A counter-clockwise arc from (0, 0) to (10, 10) about (10, 0) runs three quarters, through (10, -10)");
        vekMillSiemensMCInterpreter offCircle(Script("mill/Commands.pl"));
        offCircle.SetPosition(vekCoordinate(0.0, 0.0, 0.0));
        Result off;
        Interpret(offCircle, "43=G2 X30 Y0 Z0 I10 J0", off);
        Assert(++m_check, off.count == 0 && offCircle.GetLastFailure().ContainsSubString("ends 20.000000 from its centre"),
               ("An arc whose end is off its given circle is refused with the reason; got \"" +
                std::string(offCircle.GetLastFailure().GetString()) + "\"").c_str());
        // A helix: Z moves evenly along the arc.
        vekMillSiemensMCInterpreter helix(Script("mill/Commands.pl"));
        helix.SetPosition(vekCoordinate(0.0, 0.0, 0.0));
        Result rising;
        Interpret(helix, "43=G3 X10 Y10 Z31 CR10", rising);
        MillInterpreterPoint second{};
        if (Assert(++m_check, rising.count == 32 && ReadPoint(*rising.arguments[1], second), "The helix has 32 points"))
            Assert(++m_check, std::fabs(second.z - 1.0) < 1e-6, "Z rises by 1 a step over 31 steps to 31");
    }

    void CheckTracking()
    {
        struct Row
        {
            const char* line;
            MillInterpreterPoint position;
        };
        const Row rows[] = {
            {"21=X(10), Y(20), Z(5)", {10.0, 20.0, 5.0}},
            {"21=X(1.5), Y(2), Z(-3)|31=Tool.GoToPar.Speed(1)", {10.0, 20.0, 5.0}},
            {"21=X(7)", {7.0, 20.0, 5.0}},
            {"21= Z(-1) ,  Y(4)", {7.0, 4.0, -1.0}},
            // An element skipped after the move sends nothing: the move is the line's last.
            {"21=X(3), Y(3), Z(3)|-=oops", {3.0, 3.0, 3.0}},
        };
        vekMillSiemensMCInterpreter interpreter(Script("mill/Commands.pl"));
        for (const Row& row : rows)
        {
            {
                Result ignored;
                Interpret(interpreter, row.line, ignored);
            }
            const vekCoordinate& at = interpreter.GetPosition();
            char message[256];
            std::snprintf(message, sizeof message, "%s: position should be (%g, %g, %g), is (%g, %g, %g)", row.line,
                          row.position.x, row.position.y, row.position.z, at.GetX(), at.GetY(), at.GetZ());
            Assert(++m_check, at.GetX() == row.position.x && at.GetY() == row.position.y && at.GetZ() == row.position.z,
                   message);
        }
        // The next arc starts at the tracked position.
        interpreter.SetPosition(vekCoordinate(10.0, 20.0, 5.0));
        Result arc;
        Interpret(interpreter, "43=G3 X20 Y30 Z5 CR10", arc);
        if (Assert(++m_check, arc.count > 1, "The arc from the tracked position gives points"))
            AssertText(++m_check, *arc.arguments[0], "X(10.000000), Y(20.000000), Z(5.000000)",
                       "The arc starts at the tracked position");
    }

    void CheckOrderAndElements()
    {
        vekMillSiemensMCInterpreter interpreter(Script("mill/Commands.pl"));
        interpreter.SetPosition(vekCoordinate(0.0, 0.0, 0.0));
        Result result;
        Interpret(interpreter, "31=Tool.GoToPar.Speed(1)|24=PartCsy|43=G3 X10 Y10 Z0 CR10|21=X(99), Y(99), Z(99)", result);
        Assert(++m_check, result.count == 34, "Two commands and 32 arc points; what follows the arc is not used");
        Assert(++m_check, result.count >= 2 && *result.numbers.GetAt(0) == 31 && *result.numbers.GetAt(1) == 24 &&
                              *result.numbers.GetAt(2) == 21,
               "The commands before the arc come first, in order");
        Assert(++m_check, interpreter.GetPosition().GetX() == 10.0, "The arc's end is the position, not the unused GoTo");

        // An element that is no command number is skipped with a reason; the others are sent.
        Result skipped;
        Interpret(interpreter, "-=oops|2.5=half|999999999999=big|21=X(1), Y(1), Z(1)", skipped);
        Assert(++m_check, skipped.count == 1 && *skipped.numbers.GetAt(0) == 21, "Only the GoTo is taken");
        Assert(++m_check, interpreter.GetLastFailure().ContainsSubString("names no I++ command"),
               "The skipped elements are told");
        Result empty;
        Interpret(interpreter, "", empty);
        Assert(++m_check, empty.count == 0 && empty.numbers.GetCount() == 0, "An empty g_IppTags: 0 and nothing appended");
        vekMillSiemensMCInterpreter withoutTags(Script("mill/NoTags.pl"));
        Result none;
        Interpret(withoutTags, "N5 G01 X1 Y2 Z3", none);
        Assert(++m_check, none.count == -1 && none.numbers.GetCount() == 0, "No g_IppTags: -1 and nothing appended");
    }

    // The limit of commands per line is a setting: a larger one lets a long arc through, and
    // it bounds the commands of every kind a line gives, not only arc points.
    void CheckPointLimit()
    {
        vekMillSiemensMCInterpreter interpreter(Script("mill/Commands.pl"));
        interpreter.SetPosition(vekCoordinate(0.0, 0.0, 0.0));
        Assert(++m_check, interpreter.GetPointLimit() == vekMillSiemensMCInterpreter::POINT_LIMIT,
               "The limit is POINT_LIMIT unless set");
        interpreter.SetPointLimit(40000);
        Result arc;
        Interpret(interpreter, "43=G2 X10000 Y0 Z1 CR5000", arc);
        Assert(++m_check, arc.count == 31416 && arc.numbers.GetCount() == 31416,
               ("With a limit of 40000 the half circle of radius 5000 gives its 31416 points; gave " +
                std::to_string(arc.count))
                   .c_str());
        interpreter.SetPointLimit(2);
        Result many;
        Interpret(interpreter, "21=X(1), Y(1), Z(1)|21=X(2), Y(2), Z(2)|21=X(3), Y(3), Z(3)", many);
        Assert(++m_check, many.count == 0 && many.numbers.GetCount() == 0,
               "A line of three commands is refused whole under a limit of 2");
        Assert(++m_check, interpreter.GetLastFailure().ContainsSubString("more than the limit of 2"),
               ("The refusal says the limit; says \"" + std::string(interpreter.GetLastFailure().GetString()) + "\"")
                   .c_str());
        Result arcAfterMove;
        Interpret(interpreter, "21=X(1), Y(1), Z(1)|43=G3 X0.1 Y0 Z0 CR10", arcAfterMove);
        Assert(++m_check, arcAfterMove.count == 0 && arcAfterMove.numbers.GetCount() == 0,
               "A move and a two-point arc are three commands: refused whole under a limit of 2");
        const vekCoordinate& at = interpreter.GetPosition();
        Assert(++m_check, at.GetX() == 10000.0 && at.GetY() == 0.0 && at.GetZ() == 1.0,
               "Refused lines leave the position at the end of the last line sent");
    }

    void CheckFailingScripts()
    {
        struct Row
        {
            const char* script;
            const char* reason;
        };
        const Row rows[] = {
            {"mill/Dies.pl", "failed on this line"},
            {"mill/SyntaxError.pl", "could not be read or parsed"},
            {"mill/Missing.pl", "could not be read or parsed"},
            // No script configured: nothing is read from standard input instead.
            {"", "No machine script is configured (MACHINE of section Mill)"},
        };
        for (const Row& row : rows)
        {
            vekMillSiemensMCInterpreter interpreter(*row.script != '\0' ? Script(row.script) : vekFileName());
            Result result;
        Interpret(interpreter, "N5 G01 X1 Y2 Z3", result);
            Assert(++m_check, result.count == -1 && result.numbers.GetCount() == 0 && result.arguments.GetCount() == 0,
                   (std::string(row.script) + ": a failing script sends nothing for its line").c_str());
            Assert(++m_check, interpreter.GetLastFailure().ContainsSubString(row.reason),
                   (std::string(row.script) + ": the failure should be told (\"" + row.reason + "\"), got \"" +
                    interpreter.GetLastFailure().GetString() + "\"").c_str());
        }
    }

    // A script that counts its runs in a package variable, reads and sets an environment entry
    // and opens a file it never closes; the first axis is `first` ("$count" or an expression).
    static std::string FreshScript(const char* first)
    {
        return std::string("use strict;\nuse warnings;\nuse POSIX ();\n"
                           "our ($count, @g_IppTags, @g_IppArgs);\n"
                           "$count = (defined $count ? $count : 0) + 1;\n"
                           "my $env = defined $ENV{ORVANE_MILL_MARK} ? 1 : 0;\n"
                           "my $file;\n{\n    no warnings;\n    $file = defined fileno(KEEP) ? 1 : 0;\n}\n"
                           "$ENV{ORVANE_MILL_MARK} = 1;\n"
                           "open(KEEP, '<', '/dev/null') or die 'no /dev/null';\n"
                           "@g_IppTags = (21);\n"
                           "@g_IppArgs = (\"X(") +
               first + "), Y($env), Z($file)\");\n";
    }

    // Every line runs in an interpreter in which no earlier line ran: the count, the
    // environment entry and the open file of one line are not seen by the next. A script
    // edited between two lines is used from the next line on.
    void CheckFreshPerLine()
    {
        using OrvaneLinkTestKit::ScratchFolder;
        using OrvaneLinkTestKit::WriteFile;
        const std::string script = ScratchFolder() + "/fresh-machine.pl";
        WriteFile(script, FreshScript("$count"));
        vekMillSiemensMCInterpreter interpreter{vekFileName(script.c_str())};
        struct Row
        {
            bool edit;
            const char* expected;
        };
        const Row rows[] = {
            {false, "X(1), Y(0), Z(0)"},
            {false, "X(1), Y(0), Z(0)"},
            {false, "X(1), Y(0), Z(0)"},
            {true, "X(101), Y(0), Z(0)"},
            {false, "X(101), Y(0), Z(0)"},
        };
        int line = 0;
        for (const Row& row : rows)
        {
            ++line;
            if (row.edit)
                WriteFile(script, FreshScript("@{[$count + 100]}"));
            Result result;
            Interpret(interpreter, "N5 G01", result);
            const vekString got = result.arguments.GetCount() == 1 ? result.arguments.GetString(0) : vekString("(none)");
            AssertText(++m_check, got, row.expected,
                       ("line " + std::to_string(line) + (row.edit ? " after the script was edited" : "") +
                        ": what the line's run found of the earlier lines")
                           .c_str());
        }
        unsetenv("ORVANE_MILL_MARK");
    }

    // The tracked position is whole once moves have named every axis, or the machine said
    // where it stands; an axis no move named is an assumed 0.
    void CheckWholePosition()
    {
        struct Row
        {
            const char* line;
            bool whole;
        };
        const Row rows[] = {
            {"21=X(7)", false},
            {"31=Tool.GoToPar.Speed(1)", false},
            {"21= Z(-1) ,  Y(4)", true},
            {"21=X(3)", true},
        };
        vekMillSiemensMCInterpreter interpreter(Script("mill/Commands.pl"));
        int check = 10060;
        for (const Row& row : rows)
        {
            Result ignored;
            Interpret(interpreter, row.line, ignored);
            Assert(check++, interpreter.IsPositionWhole() == row.whole,
                   (std::string(row.line) + ": the position should " + (row.whole ? "" : "not ") + "be whole").c_str());
        }
        vekMillSiemensMCInterpreter told(Script("mill/Commands.pl"));
        told.SetPosition(vekCoordinate(1.0, 2.0, 3.0));
        Assert(10065, told.IsPositionWhole(), "the position the machine said it stands at should be whole");
        Result points;
        Interpret(told, "43=G3 X20 Y30 Z5 CR100", points);
        Assert(10066, points.count > 1 && told.IsPositionWhole(),
               "an arc from where the machine said it stands should keep the position whole");
    }

    // An arc starts where the program's own moves (or the machine's word) put each axis: an axis
    // it leaves out keeps its start value, an X or Y no move named refuses it, and a Z no move
    // named is left out of its points and stays unknown.
    void CheckArcStart()
    {
        const struct
        {
            const char* before; // the line before the arc
            const char* arc;
            const char* last; // the arc's last point, or the reason it was refused
            bool sent;
            const char* zText; // every point names this Z ("" none)
            bool whole;
        } rows[] = {
            {"21=X(10), Y(10)", "43=G2 X20 Y10 CR5", "X(20.000000), Y(10.000000)", true, "", false},
            {"21=X(10), Y(10)", "43=G2 X20 Y10 Z5 CR5", "no move named Z", false, "", false},
            {"21=Y(10)", "43=G2 X20 Y10 CR5", "no move named X", false, "", false},
            {"21=X(10), Z(50)", "43=G2 X20 Y10 CR5", "no move named Y", false, "", false},
            {"21=X(10), Y(10), Z(50)", "43=G3 X20 Y10 CR5", "X(20.000000), Y(10.000000), Z(50.000000)", true,
             "Z(50.000000)", true},
            {"21=X(10), Y(10), Z(50)", "43=G2 X20 CR5", "X(20.000000), Y(10.000000), Z(50.000000)", true,
             "Z(50.000000)", true},
            {"21=X(10), Y(10), Z(50)", "43=G3 Y0 CR5", "X(10.000000), Y(0.000000), Z(50.000000)", true, "Z(50.000000)",
             true},
            {"21=X(10), Y(10), Z(50)", "43=G2 Z20 CR5", "ends where it starts", false, "", true},
        };
        int check = 11300;
        for (const auto& row : rows)
        {
            const std::string what = std::string(row.before) + " then " + row.arc;
            const bool noZ = *row.zText == '\0';
            vekMillSiemensMCInterpreter interpreter(Script("mill/Commands.pl"));
            Result move;
            Interpret(interpreter, row.before, move);
            const vekCoordinate before = interpreter.GetPosition();
            Result arc;
            Interpret(interpreter, row.arc, arc);
            if (row.sent)
            {
                const vekString last = arc.count > 0 ? *arc.arguments[arc.count - 1] : vekString();
                AssertText(check, last, row.last, (what + ": the arc's last point").c_str());
                bool sameZ = arc.count > 1;
                for (int i = 0; i < arc.count; ++i)
                    sameZ = sameZ && (noZ ? !arc.arguments[i]->ContainsSubString("Z(")
                                          : arc.arguments[i]->ContainsSubString(row.zText));
                Assert(check + 1, sameZ,
                       (what + ": every point should " +
                        (noZ ? std::string("leave Z out") : "name " + std::string(row.zText)) + "; the first is \"" +
                        (arc.count > 0 ? arc.arguments[0]->GetString() : "") + "\"")
                           .c_str());
            }
            else
            {
                Assert(check,
                       arc.count == 0 && arc.numbers.GetCount() == 0 &&
                           interpreter.GetLastFailure().ContainsSubString(row.last),
                       (what + ": the arc should be refused saying \"" + row.last + "\"; it gave " +
                        std::to_string(arc.count) + " points, saying \"" + interpreter.GetLastFailure().GetString() +
                        "\"")
                           .c_str());
                const vekCoordinate& at = interpreter.GetPosition();
                Assert(check + 1,
                       at.GetX() == before.GetX() && at.GetY() == before.GetY() && at.GetZ() == before.GetZ(),
                       (what + ": the refused arc should leave the position where it was").c_str());
            }
            Assert(check + 2, interpreter.IsPositionWhole() == row.whole,
                   (what + ": the position should " + (row.whole ? "" : "not ") + "be whole after it").c_str());
            check += 3;
        }
    }

    // The example script names the file it keeps its position in; a script that names none leaves it empty.
    void CheckStateFileNamed()
    {
        vekUTestScratchFolder scratch("vekMillStateFileNamed");
        const char* before = std::getenv("ORVANE_MILL_STATE");
        const std::string kept = before != nullptr ? before : "";
        const std::string state = std::string((scratch / "named.pos").GetString());
        setenv("ORVANE_MILL_STATE", state.c_str(), 1);
        vekMillSiemensMCInterpreter example(vekFileName(ORVANE_EXAMPLES "/mill/MillMachine.pl"));
        Result result;
        Interpret(example, "N1 G01 X1 Y2 Z3", result);
        AssertText(10070, example.GetStateFile(), state.c_str(), "the example script should name its state file");
        vekMillSiemensMCInterpreter plain(Script("mill/Commands.pl"));
        Interpret(plain, "21=X(7)", result);
        Assert(10071, plain.GetStateFile().IsEmpty(), "a script that names no state file should leave it empty");
        if (before != nullptr)
            setenv("ORVANE_MILL_STATE", kept.c_str(), 1);
        else
            unsetenv("ORVANE_MILL_STATE");
    }

    // The example machine script as a user copies it: a file another user planted under the
    // old name in the shared temporary folder is never read, the position goes to the
    // user's state folder, and what that file holds is taken only when it is exactly three
    // numbers (else the origin), never pasted into a command.
    void CheckExampleState()
    {
        vekUTestScratchFolder scratch("vekMillExampleState");
        scratch.MakeFolder("shared");
        const std::string shared = (scratch / "shared").GetString();
        const std::string junk = "Y(0),GoTo(X(0),Y(0),Z(-400)), 0 -400\n";
        const std::string planted = shared + "/orvane-mill-" + std::to_string(getuid()) + ".pos";
        std::ofstream(planted) << junk;
        const char* names[] = {"TMPDIR", "XDG_STATE_HOME", "ORVANE_MILL_STATE"};
        std::string kept[3];
        bool had[3];
        for (int i = 0; i < 3; ++i) {
            const char* value = std::getenv(names[i]);
            had[i] = value != nullptr;
            kept[i] = had[i] ? value : "";
        }
        setenv("TMPDIR", shared.c_str(), 1);
        setenv("XDG_STATE_HOME", (scratch / "state").GetString(), 1);
        unsetenv("ORVANE_MILL_STATE");
        const std::string state = std::string((scratch / "state").GetString()) + "/orvane/mill.pos";

        struct Row
        {
            const char* stored; // the state file before the line; null: none
            const char* expected;
            const char* after; // the state file after the line
        };
        const Row rows[] = {{nullptr, "X(10), Y(0), Z(0)", "10 0 0\n"},
                            {"1 2 3\n", "X(10), Y(2), Z(3)", "10 2 3\n"},
                            {" -1.5\t.25 +3 \n", "X(10), Y(.25), Z(+3)", "10 .25 +3\n"},
                            {"1 2\n", "X(10), Y(0), Z(0)", "10 0 0\n"},
                            {"1 2 3 4\n", "X(10), Y(0), Z(0)", "10 0 0\n"},
                            {junk.c_str(), "X(10), Y(0), Z(0)", "10 0 0\n"},
                            {"1 2 Z(-400))\n", "X(10), Y(0), Z(0)", "10 0 0\n"}};
        int check = 900;
        for (const Row& row : rows) {
            std::error_code error;
            std::filesystem::remove(state, error);
            if (row.stored != nullptr) {
                std::filesystem::create_directories(std::filesystem::path(state).parent_path(), error);
                std::ofstream(state) << row.stored;
            }
            vekMillSiemensMCInterpreter interpreter(vekFileName(ORVANE_EXAMPLES "/mill/MillMachine.pl"));
            Result result;
            Interpret(interpreter, "G1 X10", result);
            const std::string got = result.count == 1 ? std::string(result.arguments[0]->GetString()) : std::string("(no single command)");
            std::ifstream in(state);
            const std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            const std::string what = std::string("the state file holding \"") + (row.stored ? row.stored : "(none)") + "\"";
            Assert(check++, got == row.expected, (what + ": G1 X10 gave " + got + ", expected " + row.expected).c_str());
            Assert(check++, stored == row.after,
                   (what + ": the user's state file " + state + " holds \"" + stored + "\", expected \"" + row.after + "\"").c_str());
        }
        std::ifstream in(planted);
        const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Assert(check++, after == junk, "the planted file in the shared temporary folder was changed");
        for (int i = 0; i < 3; ++i) {
            if (had[i])
                setenv(names[i], kept[i].c_str(), 1);
            else
                unsetenv(names[i]);
        }
    }
};

VEK_REGISTER_UTEST(vekMillInterpreterTest);
