// I++ tool names: seven-part names split into probe, stylus and head angles; special names
// and names of other forms refused with the outputs untouched; names composed and read back.

#include "vekHeadOrientation.h"
#include "vekIPPToolName.h"
#include "vekUTest.h"
#include "vekUTestCommaLocale.h"

#include <limits>

// Each group of checks starts at a fixed number and counts on from there, so a group that grows
// must stay below the start of the next. CheckParse takes six numbers for each of its six names: 1
// to 36 in the first pass and 100 to 135 in the second.
class vekIPPToolNameUTest : public vekUTest
{
public:
    bool Run() override
    {
        CheckParse(1);
        {
            // The second pass reads the same table while this object lives, so angles written with
            // a point must come out the same under a decimal comma. If the locale did not become
            // active, the pass is skipped without a failure.
            const vekUTestCommaLocale comma;
            if (comma.IsActive())
                CheckParse(100);
        }
        CheckRefused(200);
        CheckCompose(300);
        return HasPassed();
    }

private:
    void CheckParse(int check)
    {
        struct Case
        {
            const char* name;
            const char* probe;
            const char* stylus;
            double a;
            double b;
        };
        // The dots inside the angles count too: "QV73_10x5.1.10.5.A0.0-B0.0" gives QV73_10x5, 1,
        // 10, 5, A0, 0-B0 and 0, which makes seven parts. The last name has an empty part between
        // its two dots, and it must not count as one.
        const Case cases[] = {
            {"QV73_10x5.1.10.5.A0.0-B0.0", "QV73_10x5", "1.10.5", 0.0, 0.0},
            {"QV73_20x2.1.20.2.A0.0-B0.0", "QV73_20x2", "1.20.2", 0.0, 0.0},
            {"QV73_20x2.1.20.2.A90.0-B0.0", "QV73_20x2", "1.20.2", 90.0, 0.0},
            {"QV73_20x2.1.20.2.A30.0-B180.0", "QV73_20x2", "1.20.2", 30.0, 180.0},
            {"P.2.30.4.A-90.0-B-172.5", "P", "2.30.4", -90.0, -172.5},
            {"P..1.10.5.A7.5-B0.0", "P", "1.10.5", 7.5, 0.0},
        };
        // The outputs live across the loop, so a value that Parse did not write shows up as the
        // one left by the name before, wherever the two names expect different values.
        vekIPPToolName tool;
        vekString probe;
        vekString stylus;
        vekHeadOrientation orientation;
        for (const Case& c : cases)
        {
            tool.Assign(c.name);
            const bool parsed = tool.Parse(probe, stylus, orientation);
            vekString what;
            what.Format(" (%s)", c.name);
            Assert(check++, parsed, vekString("Invalid name!") + what);
            Assert(check++, probe.CompareWithCase(c.probe), vekString("Tool name is incorrect!") + what);
            Assert(check++, stylus.CompareWithCase(c.stylus), vekString("Stylus name is incorrect!") + what);
            // Exact comparison works because every angle in the table, 7.5 and -172.5 included,
            // has an exact binary form.
            Assert(check++, orientation.GetA() == c.a, vekString("Orientation A is incorrect!") + what);
            Assert(check++, orientation.GetB() == c.b, vekString("Orientation B is incorrect!") + what);
            int index = 0;
            // The expected index is the first character of the stylus text, '2' - '0' = 2 for
            // "2.30.4", so the table can only hold styluses with a one-digit index. No case
            // expects 0, the value set beforehand.
            Assert(check++, tool.IsValid() && tool.GetStylusIndex(index) && index == c.stylus[0] - '0',
                   vekString("The stylus index should be read") + what);
        }
    }

    // Names that are not of the seven-part form, or whose head part is not "A<a>-B<b>" with
    // neutral numbers: false, and the outputs as they were.
    void CheckRefused(int check)
    {
        // Several names do have seven parts and must fail on their content alone:
        // "P.1.10.5.A-B0.0.0" has no number after the A, and "Anan", "Ainf", "A0x1" and "0x" are
        // not plain decimal numbers. "A0,0-B0.0" loses a dot to the comma and comes to six parts.
        const char* names[] = {"RefTool",
                               "NoTool",
                               "",
                               "P.1.10.5.A0.0",
                               "P.1.10.5.A0.0-B0.0.1",
                               "P.1.10.5.X0.0-B0.0",
                               "P.1.10.5.A0.0-C0.0",
                               "P.1.10.5.B0.0-A0.0",
                               "P.1.10.5.A0,0-B0.0",
                               "P.1.10.5.Anan.0-B0.0",
                               "P.1.10.5.Ainf.0-B0.0",
                               "P.1.10.5.A0x1.0-B0.0",
                               "P.1.10.5.A-B0.0.0",
                               "P.1.10.5.A1.0-B2.0x"};
        for (const char* name : names)
        {
            vekIPPToolName tool(name);
            // These starting values occur in none of the names, so even a partly written result is
            // noticed.
            vekString probe("before");
            vekString stylus("before");
            vekHeadOrientation orientation(12.0, 34.0);
            const bool parsed = tool.Parse(probe, stylus, orientation);
            vekString message;
            message.Format("\"%s\" should be refused with the outputs untouched", name);
            Assert(check++,
                   !parsed && !tool.IsValid() && probe.CompareWithCase("before") && stylus.CompareWithCase("before") &&
                       orientation.GetA() == 12.0 && orientation.GetB() == 34.0,
                   message);
        }
        struct Special
        {
            const vekIPPToolName& name;
            bool real;
            bool ref;
        };
        const Special specials[] = {{vekIPPToolName::GetNoToolName(), false, false},
                                    {vekIPPToolName::GetBaseToolName(), false, false},
                                    {vekIPPToolName::GetUnDefToolName(), false, false},
                                    {vekIPPToolName::GetRefToolName(), true, true}};
        for (const Special& s : specials)
        {
            vekString message;
            message.Format("\"%s\": real tool %d and reference tool %d expected", s.name.GetString(), s.real, s.ref);
            Assert(check++, s.name.IsRealTool() == s.real && s.name.IsRefTool() == s.ref, message);
        }
        Assert(check++, !vekIPPToolName("unknowntool").IsRealTool() && vekIPPToolName("P.1.10.5.A0.0-B0.0").IsRealTool(),
               "\"UnKnownTool\" in any case is no real tool; a seven-part name is");
        int index = 0;
        // The index is compared before the second call, which is handed the same variable.
        Assert(check++, vekIPPToolName("RefTool").GetStylusIndex(index) && index == 1 &&
                            !vekIPPToolName("NoTool").GetStylusIndex(index),
               "RefTool has stylus 1; NoTool none");
    }

    void CheckCompose(int check)
    {
        vekIPPToolName tool;
        // The name carries the diameter, not the radius: 2.5 becomes 5.
        Assert(check++, tool.Compose("P", 1, 10.0, 2.5, vekHeadOrientation(0.0, 0.0)) && tool.CompareWithCase("P.1.10.5.A0.0-B0.0"),
               "Probe P, stylus 1, length 10, radius 2.5 at A0 B0 should be \"P.1.10.5.A0.0-B0.0\"");
        // Rounding would give 21 and 3 here: the length 20.9 must become 20, and the diameter 2 *
        // 1.49 = 2.98 must become 2.
        Assert(check++,
               tool.Compose("Q", 3, 20.9, 1.49, vekHeadOrientation(-90.0, 172.5)) && tool.CompareWithCase("Q.3.20.2.A-90.0-B172.5"),
               "Length and diameter should be truncated; negative angles kept");
        vekString probe;
        vekHeadOrientation orientation;
        // Splits the name left by the check above, so the two must stay in this order. The null
        // pointer stands for the stylus text, which is not asked for.
        Assert(check++, tool.Split(&probe, nullptr, &orientation) && probe.CompareWithCase("Q") &&
                            orientation.GetA() == -90.0 && orientation.GetB() == 172.5,
               "A composed name should split back into its probe and angles");
        // The probe is recognised in any case and the name gets its fixed spelling; index, length,
        // radius and angles do not appear in it.
        Assert(check++, tool.Compose("reftool", 1, 1.0, 1.0, vekHeadOrientation()) && tool.CompareWithCase("RefTool"),
               "The probe RefTool should give the name RefTool");
        tool = vekString("unchanged");
        // 1e300 is a finite double but far beyond an int, so it tests the range of the length,
        // while the infinity tests the angle.
        Assert(check++,
               !tool.Compose("P", 1, 1e300, 1.0, vekHeadOrientation()) && !tool.Compose("P", 1, 1.0, 1.0, vekHeadOrientation(std::numeric_limits<double>::infinity(), 0.0)) &&
                   tool.CompareWithCase("unchanged"),
               "A length beyond an int or an angle that is not finite should be refused, the name unchanged");
        Assert(check++,
               tool.ComposeFromTexts("P", "1.20.2", vekHeadOrientation(90.0, 0.0)) && tool.CompareWithCase("P.1.20.2.A90.0-B0.0"),
               "ComposeFromTexts should give \"P.1.20.2.A90.0-B0.0\"");
        // With "1.20" the name would come to six parts instead of seven.
        Assert(check++, !tool.ComposeFromTexts("P", "1.20", vekHeadOrientation()), "A stylus text of two parts is no valid name");
        // A name without a dot is its own probe name, and a name need not have seven parts for
        // this call.
        Assert(check++, tool.GetProbeName(probe) && probe.CompareWithCase("P") &&
                            vekIPPToolName("NoTool").GetProbeName(probe) && probe.CompareWithCase("NoTool") &&
                            !vekIPPToolName(" .1").GetProbeName(probe),
               "The probe name is the text before the first dot, and must not be blank");
    }
};

VEK_REGISTER_UTEST(vekIPPToolNameUTest);
