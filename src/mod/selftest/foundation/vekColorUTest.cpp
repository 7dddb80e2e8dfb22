// Colours: the word layout, integer and float components, hexadecimal texts both ways,
// HSL both ways, scaling, dividing and blending.

#include "vekColor.h"
#include "vekString.h"
#include "vekUTest.h"
#include "vekUTestCastErrors.h"

#include <cmath>
#include <limits>

namespace
{
// The limit itself still counts as near, and a NaN on either side gives false because the
// comparison fails. The default of 0.01 is wider than one byte step, 1/255 or about 0.004, so
// values that went through bytes still match.
bool Near(float a, float b, float tolerance = 0.01f)
{
    return std::fabs(a - b) <= tolerance;
}

// Compares the four components exactly, without tolerance, as they are read back through the
// getters.
bool HasBytes(const vekColor& c, int red, int green, int blue, int alpha)
{
    return c.GetRed() == red && c.GetGreen() == green && c.GetBlue() == blue && c.GetAlpha() == alpha;
}

// Wraps the setter so that a colour given in HSL can be used inside an expression or to initialise
// a constant.
vekColor FromHSLA(float h, float s, float l, float a)
{
    vekColor c;
    c.SetHSLA(h, s, l, a);
    return c;
}

} // namespace

// Checks the colour type from its stored word outwards: first the bytes, then the conversions to
// and from floats, hexadecimal text and HSL, and last the arithmetic built on them. The groups
// share no state. The components are kept as bytes, so tests that pass through floats or HSL
// compare with a tolerance, while byte results are compared exactly.
class vekColorUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestLayout();
        TestFloats();
        TestHex();
        TestHSL();
        TestScaleAndDivide();
        TestBlend();
        return HasPassed();
    }

private:
    void TestLayout()
    {
        vekColor c;
        Assert(1, c.GetValue() == 0, "A new colour should be black with alpha 0");
        // Read from the top, 0xFF0080FF is alpha 255, blue 0, green 128, red 255. The red and blue
        // ends are easily confused, since red lies lowest.
        c.SetRGBA(255, 128, 0, 255);
        Assert(2, HasBytes(c, 255, 128, 0, 255) && c.GetValue() == 0xFF0080FFu,
               "Red, green, blue and alpha should lie in bits 0-7, 8-15, 16-23 and 24-31");
        Assert(3, c.GetColorRef() == 0x0080FFu, "The colour reference should be the low 24 bits");
        // The top byte 0x12 of the argument must not survive as alpha. It is replaced by 0xFF,
        // while the low 24 bits stay as they are.
        c.SetRGB(0x12345678u);
        Assert(4, c.GetValue() == 0xFF345678u, "SetRGB should take the reference and make it opaque");
        Assert(5, vekColor::ConstructRGB(0xC000).GetValue() == 0xFF00C000u, "ConstructRGB should make an opaque colour");
        // The word is 0xFF345678 at this point, so red is 0x78 and green 0x56. Only blue, formerly
        // 0x34, and alpha should change.
        c.SetBlue(7);
        c.SetAlpha(9);
        Assert(6, HasBytes(c, 0x78, 0x56, 7, 9), "Setting one component should keep the others");
        // 257 is 0x101 and keeps 1, and -1 has all bits set and keeps 255. Neither may spill into
        // a neighbouring component.
        c.SetRGBA(256 + 1, -1, 2, 3);
        Assert(7, HasBytes(c, 1, 255, 2, 3), "A component outside 0-255 should keep only its low byte");
        vekColor d;
        d.Assign(c);
        Assert(8, d.IsEqual(c) && !d.IsEqual(vekColor()), "Assign should copy the word; IsEqual compare words");
    }

    void TestFloats()
    {
        Assert(10, HasBytes(vekColor(1.0f, 1.0f, 1.0f, 1.0f), 255, 255, 255, 255), "Floats 1 should give bytes 255");
        vekColor c;
        // 0.5 * 255 is 127.5, which rounding to nearest would make 128. The expected 127 pins down
        // the cut.
        c.SetRGBA(0.5f, 0.2f, 0.0f, 1.0f);
        Assert(11, HasBytes(c, 127, 51, 0, 255), "Floats should be cut toward zero: 0.5 gives 127, 0.2 gives 51");
        // Without the f suffix these literals are doubles, so this call covers double arguments.
        c.SetRGBA(0.5, 0.2, 1.0, 0.0);
        Assert(12, HasBytes(c, 127, 51, 255, 0), "Doubles should be cut toward zero like floats");
        // Neither value has a meaningful byte. Red is expected to become 0 for the NaN, while
        // green, which gets 1e30, is left out of the check.
        c.SetRGBA(std::numeric_limits<float>::quiet_NaN(), 1e30f, 0.0f, 1.0f);
        Assert(13, c.GetRed() == 0 && c.GetBlue() == 0 && c.GetAlpha() == 255,
               "A NaN or huge component should not disturb the other components");
        // Bytes 0 and 255 give exactly 0 and 1 and can be compared with ==. Blue is 51 / 255,
        // which may differ from 0.2f in the last bits.
        const vekRGBA rgba = vekColor(1.0f, 0.0f, 0.2f, 1.0f).GetRGBAFloat();
        Assert(14, rgba.red == 1.0f && rgba.green == 0.0f && Near(rgba.blue, 0.2f) && rgba.alpha == 1.0f,
               "GetRGBAFloat should give each byte / 255");
    }

    void TestHex()
    {
        struct Case
        {
            int red, green, blue;
            char prefix;
            const char* text;
        };
        // A prefix of 0 means that no character is put in front, as the last case shows. The
        // digits are expected in lower case.
        const Case cases[] = {
            {255, 128, 0, '#', "#ff8000"},
            {0, 128, 255, '#', "#0080ff"},
            {0, 0, 0, '#', "#000000"},
            {255, 255, 0, 0, "ffff00"},
        };
        for (const Case& c : cases)
        {
            vekColor color;
            color.SetRGBA(c.red, c.green, c.blue, 255);
            vekString message;
            // All cases share one assertion number, so the message carries the values that tell
            // which one failed.
            message.Format("(%d, %d, %d) should be written \"%s\"", c.red, c.green, c.blue, c.text);
            Assert(20, color.ToHexRGB(c.prefix).CompareWithCase(c.text), message);
        }
        vekColor color;
        // Eight different digits make a swapped pair, or a swapped digit within a pair, visible.
        color.SetRGBA(0x12, 0x34, 0x56, 0x78);
        Assert(21, color.ToHexRGBA(0).CompareWithCase("12345678") && color.ToHexRGBA('#').CompareWithCase("#12345678"),
               "ToHexRGBA should add alpha as a fourth pair");

        vekColor read;
        // Upper case digits are read too, and six digits leave alpha at 255. Green 0xC0 lies in
        // bits 8-15, hence the reference 0xC000.
        read.FromHex("#00C000");
        Assert(22, HasBytes(read, 0, 192, 0, 255) && read.GetColorRef() == 0xC000,
               "\"#00C000\" should read as green 192, opaque");
        read.FromHex("0x11223344");
        Assert(23, HasBytes(read, 0x11, 0x22, 0x33, 0x44), "Eight digits after \"0x\" should read with alpha last");
        const uint32_t before = read.GetValue();
        // Seven digits after the prefix, an empty text and a null pointer are tried in a row. One
        // comparison afterwards suffices, because none of them may change the word.
        read.FromHex("#1234567");
        read.FromHex("");
        read.FromHex(nullptr);
        Assert(24, read.GetValue() == before, "A text of neither 6 nor 8 characters should leave the colour unchanged");
        vekColor original;
        // Alpha must be 255 for this round trip: ToHexRGB writes no alpha, and FromHex makes a
        // six-digit text opaque.
        original.SetRGBA(1, 2, 250, 255);
        vekColor back;
        back.FromHex(original.ToHexRGB(0));
        Assert(25, back.IsEqual(original), "ToHexRGB read back with FromHex should give the same colour");
    }

    void TestHSL()
    {
        struct ToHSL
        {
            int red, green, blue;
            float hue, saturation, lightness;
        };
        // The greys have no hue of their own and are expected to give hue and saturation 0. Their
        // lightness is the byte over 255, so 51 gives 0.2. Magenta lies halfway between blue at
        // 240 and the full turn at 360.
        const ToHSL toHSL[] = {
            {0, 0, 0, 0, 0, 0},       {255, 255, 255, 0, 0, 1},  {51, 51, 51, 0, 0, 0.2f},
            {255, 0, 0, 0, 1, 0.5f},  {0, 255, 0, 120, 1, 0.5f}, {0, 0, 255, 240, 1, 0.5f},
            {255, 0, 255, 300, 1, 0.5f},
        };
        for (const ToHSL& c : toHSL)
        {
            vekColor color;
            color.SetRGBA(c.red, c.green, c.blue, 255);
            const vekHSLA hsla = color.GetHSLA();
            vekString message;
            message.Format("(%d, %d, %d) should have HSL (%g, %g, %g)", c.red, c.green, c.blue, c.hue, c.saturation,
                           c.lightness);
            Assert(30, Near(hsla.hue, c.hue) && Near(hsla.saturation, c.saturation) && Near(hsla.lightness, c.lightness) &&
                           hsla.alpha == 1.0f,
                   message);
        }

        struct FromHSL
        {
            float hue, saturation, lightness, alpha;
            int red, green, blue, alphaByte;
        };
        // Hue 360 should give the same red as hue 0, so the end of the circle counts as a valid
        // input. The last row shows that alpha is taken from the argument and is not forced to
        // opaque.
        const FromHSL fromHSL[] = {
            {0, 0, 1, 1, 255, 255, 255, 255}, {0, 0, 0.2f, 1, 51, 51, 51, 255}, {240, 1, 0.5f, 1, 0, 0, 255, 255},
            {120, 1, 0.5f, 1, 0, 255, 0, 255}, {360, 1, 0.5f, 1, 255, 0, 0, 255}, {0, 0, 0, 0, 0, 0, 0, 0},
        };
        for (const FromHSL& c : fromHSL)
        {
            vekString message;
            message.Format("HSLA (%g, %g, %g, %g) should give (%d, %d, %d, %d)", c.hue, c.saturation, c.lightness, c.alpha,
                           c.red, c.green, c.blue, c.alphaByte);
            Assert(31, HasBytes(FromHSLA(c.hue, c.saturation, c.lightness, c.alpha), c.red, c.green, c.blue, c.alphaByte),
                   message);
        }

        int reports = 0;
        vekColor huge;
        {
            // The block limits this object's lifetime to the one conversion under test. The count
            // has to be copied out before the block ends, because castErrors no longer exists
            // after it.
            const vekUTestCastErrors castErrors;
            huge = FromHSLA(1e30f, 1, 0.5f, 1);
            reports = castErrors.GetCount();
        }
        // Lightness 0.5 gives 127.5, cut to 127 in all three components, so the result carries no
        // colour.
        Assert(32, reports == 1 && HasBytes(huge, 127, 127, 127, 255),
               "A hue beyond the integer range should be reported and give the grey of its lightness");
    }

    void TestScaleAndDivide()
    {
        vekColor c;
        c.SetRGBA(200, 100, 50, 77);
        c.Scale(0.5f);
        Assert(40, HasBytes(c, 100, 50, 25, 77), "Scale(0.5) should halve red, green and blue and keep alpha");
        // Scale changed the colour in place, so the starting values are set again before each
        // division.
        c.SetRGBA(200, 100, 50, 77);
        // 200 / 0.5 is 400 and is held at 255, while 100 and 50 become 200 and 100 without
        // reaching the limit.
        c.Divide(0.5f);
        Assert(41, HasBytes(c, 255, 200, 100, 77), "Divide(0.5) should double the components, at most 255, alpha kept");
        c.SetRGBA(0, 100, 50, 77);
        // A zero divisor is an accepted input with a fixed result: 0 stays 0 and anything above it
        // goes to the maximum.
        c.Divide(0.0f);
        Assert(42, HasBytes(c, 0, 255, 255, 77), "Divide(0) should give 0 for a 0 component and 255 for the others");
    }

    void TestBlend()
    {
        // The two hues are given 180 degrees apart, so neither way round is shorter. The half-way
        // check below expects the path through 180, not the one through 0.
        const vekColor from = FromHSLA(90, 0.25f, 0.25f, 0.25f);
        const vekColor to = FromHSLA(270, 0.75f, 0.75f, 0.75f);
        Assert(50, vekColor::Blend(from, to, -1).IsEqual(from) && vekColor::Blend(from, to, 0).IsEqual(from),
               "Blending at t -1 and 0 should give the first colour");
        Assert(51, vekColor::Blend(from, to, 1).IsEqual(to) && vekColor::Blend(from, to, 2).IsEqual(to),
               "Blending at t 1 and 2 should give the second colour");
        // The blend is read back from bytes. At saturation and lightness 0.5 the components span
        // about 127 steps, and one step moves the hue by about 60 / 127 or half a degree, hence
        // the wider tolerance for hue.
        const vekHSLA half = vekColor::Blend(from, to, 0.5f).GetHSLA();
        Assert(52, Near(half.hue, 180, 1.0f) && Near(half.saturation, 0.5f) && Near(half.lightness, 0.5f) &&
                       Near(half.alpha, 0.5f),
               "Blending half way should give hue 180 and saturation, lightness and alpha 0.5");
        // Hues 20 and 300 are 280 degrees apart directly but only 80 across 0. Half of that is 40:
        // 20 - 40 wraps to 340, and 300 + 40 is 340 as well.
        const vekColor warm = FromHSLA(20, 1, 0.5f, 1);
        const vekColor violet = FromHSLA(300, 1, 0.5f, 1);
        Assert(53, Near(vekColor::Blend(warm, violet, 0.5f).GetHSLA().hue, 340, 1.5f) &&
                       Near(vekColor::Blend(violet, warm, 0.5f).GetHSLA().hue, 340, 1.5f),
               "Blending hue 20 with hue 300 should go the short way round to 340 in either order");
    }
};

VEK_REGISTER_UTEST(vekColorUTest);
