// The probe-path display colours: the defaults when the configuration sets none, replacing
// each colour, and how the PROBEPATH keys of a file are read (commas or blanks, 8 bits per
// component, anything else black, empty means the default).

#include "vekColor.h"
#include "vekConfig.h"
#include "vekPPColors.h"
#include "vekTmpUTestFile.h"
#include "vekUTest.h"

namespace
{
// Alpha is fixed at 255, so the colours given to the setters below are all opaque.
vekColor RGBA(int red, int green, int blue)
{
    vekColor color;
    color.SetRGBA(red, green, blue, 255);
    return color;
}

// Gives the components in decimal in the order red, green, blue, alpha, so RGBA(255, 0, 102)
// becomes "255,0,102,255". The expected texts of the rows depend on this exact form.
vekString Describe(const vekColor& color)
{
    vekString text;
    text.Format("%d,%d,%d,%d", color.GetRed(), color.GetGreen(), color.GetBlue(), color.GetAlpha());
    return text;
}

// The value is written after "TipColor=" as it stands. The expected text is in the form of
// Describe, so it ends in an alpha that the value does not give.
struct ValueRow
{
    const char* value;
    const char* expected;
    const char* what;
};
} // namespace

class vekPPColorsUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestDefaultsAndSetters();
        TestValues();
        return HasPassed();
    }

private:
    void TestDefaultsAndSetters()
    {
        vekPPColors colors;
        // The packed number holds red in its lowest byte: 65280 is 255 * 256 and so green, while
        // 255 is red.
        Assert(1, colors.GetGoToLineColor().IsEqual(vekColor::ConstructRGB(65280)), "Incorrect GoTo colour - expected green");
        Assert(2, colors.GetPtMeasLineColor().IsEqual(vekColor::ConstructRGB(255)), "Incorrect PtMeas colour - expected red");
        // The default is compared in both notations: 0.4 as a fraction of 255 is 102.
        Assert(3, colors.GetTipColor().IsEqual(vekColor(1.0f, 0.0f, 0.4f, 1.0f)) && colors.GetTipColor().IsEqual(RGBA(255, 0, 102)),
               "Incorrect tip colour - expected red tint");
        Assert(4, colors.GetPendingColor().IsEqual(RGBA(176, 176, 176)), "Incorrect pending sphere colour - expected grey");
        Assert(5, colors.GetBouncingBallColor().IsEqual(RGBA(0, 0, 255)), "Incorrect bouncing ball colour - expected blue");

        // Each new colour differs from the default checked above, so a setter without effect would
        // fail its check.
        colors.SetGoToLineColor(RGBA(0, 255, 255));
        Assert(6, colors.GetGoToLineColor().IsEqual(RGBA(0, 255, 255)), "Incorrect GoTo colour - expected cyan");
        colors.SetPtMeasLineColor(RGBA(255, 140, 0));
        Assert(7, colors.GetPtMeasLineColor().IsEqual(RGBA(255, 140, 0)), "Incorrect PtMeas colour - expected dark orange");
        colors.SetTipColor(RGBA(255, 0, 255));
        Assert(8, colors.GetTipColor().IsEqual(RGBA(255, 0, 255)), "Incorrect tip colour - expected magenta");
        colors.SetPendingColor(RGBA(255, 255, 0));
        Assert(9, colors.GetPendingColor().IsEqual(RGBA(255, 255, 0)), "Incorrect pending sphere colour - expected yellow");
        colors.SetBouncingBallColor(RGBA(0, 128, 0));
        Assert(10, colors.GetBouncingBallColor().IsEqual(RGBA(0, 128, 0)), "Incorrect bouncing ball colour - expected green");
    }

    void TestValues()
    {
        // 256 has nothing in its lowest 8 bits, so "256,0,0" ends as black and not as red.
        const ValueRow rows[] = {
            {"0,0,255", "0,0,255,255", "components separated by commas"},
            {"0 0 255", "0,0,255,255", "components separated by blanks"},
            {"blue", "0,0,0,255", "a value that is no colour gives black"},
            {"256,0,0", "0,0,0,255", "only the lowest 8 bits of a component count"},
            {"", "255,0,102,255", "an empty value gives the default"},
        };
        // The five rows take the numbers 20 to 24, and 30 belongs to the last check.
        int check = 20;
        for (const ValueRow& row : rows)
        {
            const vekTmpUTestFile file(this, "vekPPColorsUTest.cfg");
            file.WriteText(vekString("[PROBEPATH]\nTipColor=") + row.value + "\n");
            // The configuration is a temporary that ends with this statement, so the colours must
            // not need it later. With round brackets the line would declare a function.
            const vekPPColors colors{vekConfig(file)};
            AssertText(check++, Describe(colors.GetTipColor()), row.expected, row.what);
        }
        const vekTmpUTestFile file(this, "vekPPColorsUTest.cfg");
        // The key is the right one in the wrong section, so 1,2,3 would show up if the section
        // were ignored.
        file.WriteText("[OTHER]\nTipColor=1,2,3\n");
        const vekPPColors colors{vekConfig(file)};
        AssertText(30, Describe(colors.GetTipColor()) + " " + Describe(colors.GetBouncingBallColor()),
                   "255,0,102,255 0,0,255,255", "Without a PROBEPATH section every colour is its default");
    }
};

VEK_REGISTER_UTEST(vekPPColorsUTest);
