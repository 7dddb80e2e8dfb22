// Value displayers: clamping doubles, integers and texts into the range, texts written
// with the length or angle decimals, and nothing done without a range.

#include "vekString.h"
#include "vekUTest.h"
#include "vekUnits.h"
#include "vekValueDisplayer.h"

namespace
{
// The smallest concrete displayer: the overrides do nothing, so a test sees only the base class's
// range and text handling. Values travel through the parameters of ClampText, Clamp and ClampInt,
// never through a control.
class vekTestDisplayer : public vekValueDisplayer
{
public:
    explicit vekTestDisplayer(bool angle) : vekValueDisplayer(angle) {}
    void SetLabelText(int, const vekString&) override {}
    void SetText(const vekString&, bool) override {}
    void GetText(vekString&) override {}
};
} // namespace

class vekValueDisplayerTest : public vekUTest
{
public:
    bool Run() override
    {
        const int lengthDecimals = vekUnits::GetLengthDecimals();
        const int angleDecimals = vekUnits::GetAngleDecimals();
        // The expected texts below depend on these counts. They differ, so "10.000" and "90.0"
        // show which of the two was used.
        vekUnits::SetLengthDecimals(3);
        vekUnits::SetAngleDecimals(1);

        vekTestDisplayer length(false);
        // This check has to come before SetRange, as it needs a displayer without a range.
        vekString text("12");
        length.ClampText(text);
        Assert(1, !length.HasRange() && SameText(text, "12") && !length.IsAngle(), "Without a range a text should stay unchanged");

        length.SetRange(0.0, 10.0);
        struct Case
        {
            const char* text;
            const char* clamped;
        };
        // A text already inside the range is still rewritten with 3 decimals (2.25 becomes 2.250),
        // and one that holds no number is expected as 0.000.
        const Case cases[] = {{"12", "10.000"}, {"-3.5", "0.000"}, {"2.25", "2.250"}, {"no number", "0.000"}};
        for (const Case& c : cases)
        {
            vekString value(c.text);
            length.ClampText(value);
            vekString message;
            message.Format("With the range 0 to 10, \"%s\" should become \"%s\"", c.text, c.clamped);
            // All rows share number 2, so the message has to name the row.
            AssertText(2, value, c.clamped, message);
        }

        vekTestDisplayer angle(true);
        angle.SetRange(-90.0, 90.0);
        vekString degrees("135");
        angle.ClampText(degrees);
        Assert(10, angle.IsAngle() && SameText(degrees, "90.0"), "An angle should be written with the angle decimals");

        Assert(20, length.Clamp(11.0) == 10.0 && length.Clamp(-1.0) == 0.0 && length.Clamp(4.5) == 4.5 &&
                       length.GetMinimum() == 0.0 && length.GetMaximum() == 10.0,
               "Clamp should hold values within the range");
        vekTestDisplayer ints(false);
        ints.SetRange(-2.7, 5.9);
        // -2.7 is cut to -2 and 5.9 to 5, so 9 gives 5 and -9 gives -2.
        Assert(21, ints.ClampInt(9) == 5 && ints.ClampInt(-9) == -2 && ints.ClampInt(3) == 3,
               "ClampInt should use the bounds cut toward zero");
        // Neither bound fits an int, and C++ leaves converting such a double undefined. The two
        // extreme integers must come back unchanged.
        ints.SetRange(-1e300, 1e300);
        Assert(22, ints.ClampInt(2147483647) == 2147483647 && ints.ClampInt(-2147483647 - 1) == -2147483647 - 1,
               "Bounds beyond the integer range should let every integer through");
        ints.SetAngle(true);
        Assert(23, ints.IsAngle(), "SetAngle should mark the value as an angle");

        // The decimals are shared with other code, so the values found on entry go back.
        vekUnits::SetLengthDecimals(lengthDecimals);
        vekUnits::SetAngleDecimals(angleDecimals);
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekValueDisplayerTest);
