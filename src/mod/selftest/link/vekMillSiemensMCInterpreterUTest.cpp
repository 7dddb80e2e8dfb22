// The G-code dialect of the machine script, line by line through the interpreter: moves,
// feeds, accelerations and coordinate systems give the I++ commands they stand for, and
// every other bare G word gives none. The script is the test data's machine script, named
// by the configuration as the program finds it.

#include "vekIntArray.h"
#include "vekMask.h"
#include "vekMillSiemensMCInterpreter.h"
#include "vekPattern.h"
#include "vekStringArray.h"
#include "vekUTest.h"
#include "vekUTestMillConfig.h"

#include <memory>

namespace {

// Command numbers that the interpreter puts in the tag array, each with its argument text at the
// same index of the argument array.
constexpr int GOTO = 21;
constexpr int SET_COORD_SYSTEM = 24;
constexpr int SET_PROP = 31;
constexpr int LOAD_COORD_SYSTEM = 73;

} // namespace

class vekMillSiemensMCInterpreterUTest : public vekUTest
{
public:
    vekMillSiemensMCInterpreterUTest()
    {
        // This object lives only until the constructor ends, and its destructor puts the earlier
        // configuration back. The interpreter must therefore be created after it, in this scope,
        // while the scratch configuration still names the machine script.
        vekUTestMillConfig config(this);
        m_interpreter = std::make_unique<vekMillSiemensMCInterpreter>();
    }

    bool Run() override
    {
        // One pair of arrays serves all four tests; Interpret empties both before each line.
        vekIntArray tags(32);
        vekStringArray arguments;
        TestMoves(tags, arguments);
        TestSpeeds(tags, arguments);
        TestAccelerations(tags, arguments);
        TestCoordinateSystems(tags, arguments);
        return HasPassed();
    }

private:
    // Runs on through all four tests, one check per line interpreted: moves take 1 to 100, speeds
    // 101 to 200, accelerations 201 to 300 and coordinate systems 301 to 900. A failure at 355 is
    // thus G54.
    int m_check = 0;
    std::unique_ptr<vekMillSiemensMCInterpreter> m_interpreter;

    // The result is non-zero, the first tag is the command and its argument is exactly the
    // text; the message shows what came instead.
    void CheckFirst(int result, const vekIntArray& tags, const vekStringArray& arguments, int command,
                    const vekString& expected, const vekString& line, const char* what)
    {
        // The count is tested before GetAt(0), so a line that gave nothing fails the check and is
        // never indexed. Both numbers go through vekMask, so the comparison is one of masks.
        const bool tagOk = result != 0 && tags.GetCount() > 0 && vekMask(*tags.GetAt(0)) == vekMask(command);
        const bool textOk = tagOk && arguments.GetCount() > 0 && arguments[0]->CompareWithCase(expected.GetString());
        vekString message;
        // When there is no tag or argument, -1 and an empty text stand in, which keeps the message
        // printable for an empty result.
        message.Format("%s Line \"%s\": expected command %d \"%s\", got result %d, %d commands, first %d \"%s\"", what,
                       line.GetString(), command, expected.GetString(), result, tags.GetCount(),
                       tags.GetCount() > 0 ? *tags.GetAt(0) : -1,
                       arguments.GetCount() > 0 ? arguments[0]->GetString() : "");
        Assert(++m_check, tagOk && textOk, message.GetString());
    }

    int Interpret(const vekString& line, vekIntArray& tags, vekStringArray& arguments)
    {
        // The checks read from index 0, so a command left over from the line before would be taken
        // for this line's result.
        tags.Clear();
        arguments.Clear();
        return m_interpreter->Interpret(line, tags, arguments);
    }

    void TestMoves(vekIntArray& tags, vekStringArray& arguments)
    {
        for (int i = 0; i < 100; ++i)
        {
            vekString line;
            // For i = 2 the line is "N15 G01 X2.000000 Y4.000000 Z6.000000" and the argument must
            // be "X(2.000000), Y(4.000000), Z(6.000000)". The digits have to come through
            // unchanged, as the texts are compared and not the numbers.
            line.Format("N%d G01 X%f Y%f Z%f", 5 * i + 5, static_cast<double>(i), 2.0 * i, 3.0 * i);
            vekString expected;
            expected.Format("X(%f), Y(%f), Z(%f)", static_cast<double>(i), 2.0 * i, 3.0 * i);
            const int result = Interpret(line, tags, arguments);
            CheckFirst(result, tags, arguments, GOTO, expected, line, "GoTo tag mismatch.");
        }
    }

    void TestSpeeds(vekIntArray& tags, vekStringArray& arguments)
    {
        for (int i = 0; i < 100; ++i)
        {
            vekString line;
            line.Format("N%d G01 F%f", 5 * i + 5, static_cast<double>(i));
            vekString expected;
            // The feed is divided by 60 on its way to the speed, so F90.000000 must give
            // Speed(1.5). The %.15g form writes no trailing zeros, and F0.000000 gives Speed(0).
            expected.Format("Tool.GoToPar.Speed(%.15g)", i / 60.0);
            const int result = Interpret(line, tags, arguments);
            CheckFirst(result, tags, arguments, SET_PROP, expected, line, "GoToPar.Speed tag mismatch.");
        }
    }

    void TestAccelerations(vekIntArray& tags, vekStringArray& arguments)
    {
        for (int i = 0; i < 100; ++i)
        {
            vekString line;
            line.Format("N%d G05 M%f", 5 * i + 5, static_cast<double>(i));
            vekString expected;
            // Unlike the feed, this value is not scaled and keeps six decimals: "G05 M7.000000"
            // gives Accel(7.000000).
            expected.Format("Tool.GoToPar.Accel(%.6f)", static_cast<double>(i));
            const int result = Interpret(line, tags, arguments);
            CheckFirst(result, tags, arguments, SET_PROP, expected, line, "GoToPar.Accel tag mismatch.");
        }
    }

    void TestCoordinateSystems(vekIntArray& tags, vekStringArray& arguments)
    {
        // Fits G54 to G57 and G505 to G599. G50 to G53, G58, G59 and G500 to G504 fall outside it,
        // as does every word that does not begin with G5.
        vekPattern loading("^\\(G5\\(0[5-9]\\|[1-9][0-9]\\|[4-7]\\)\\)");
        for (int i = 0; i < 600; ++i)
        {
            vekString line;
            line.Format("G%d", i);
            if (i == 53)
            {
                // G53 is the one word here that gets axis values, since it holds for a single
                // move: switch to machine coordinates, go there, switch back to part coordinates.
                line += " X0.0 Y0.0 Z0.0";
                Interpret(line, tags, arguments);
                const int expectedTags[] = {SET_COORD_SYSTEM, GOTO, SET_COORD_SYSTEM};
                const char* expectedTexts[] = {"MachineCsy", "X(0.0), Y(0.0), Z(0.0)", "PartCsy"};
                // Both arrays must hold three entries before the loop indexes them; the loop then
                // stops at the first difference.
                bool same = tags.GetCount() >= 3 && arguments.GetCount() >= 3;
                for (int k = 0; same && k < 3; ++k)
                    same = vekMask(*tags.GetAt(k)) == vekMask(expectedTags[k]) &&
                           arguments[k]->CompareWithCase(expectedTexts[k]);
                vekString message;
                message.Format("Incorrect G53 tag. Got %d commands, the first \"%s\"", tags.GetCount(),
                               arguments.GetCount() > 0 ? arguments[0]->GetString() : "");
                Assert(++m_check, same, message.GetString());
                continue;
            }
            const int result = Interpret(line, tags, arguments);
            // G500 gives a command although the pattern does not match it, so it has to leave the
            // loop before the general rule, which would expect nothing from it.
            if (i == 500)
            {
                CheckFirst(result, tags, arguments, SET_COORD_SYSTEM, "MachineCsy", line, "Failed to parse G500 command.");
                continue;
            }
            const bool loads = loading.Match(line.GetString());
            // A non-zero result and a match must go together, both ways. The tag is looked at only
            // when a command was given.
            bool passed = (result != 0) == loads;
            if (passed && result != 0)
                passed = tags.GetCount() > 0 && vekMask(*tags.GetAt(0)) == vekMask(LOAD_COORD_SYSTEM);
            vekString message;
            message.Format("Csy test failure. Line \"%s\" should %s; got result %d, first command %d", line.GetString(),
                           loads ? "load a coordinate system" : "give no command", result,
                           tags.GetCount() > 0 ? *tags.GetAt(0) : -1);
            Assert(++m_check, passed, message.GetString());
        }
    }
};

VEK_REGISTER_UTEST(vekMillSiemensMCInterpreterUTest);
