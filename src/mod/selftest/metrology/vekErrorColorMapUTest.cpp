// The error colour map: the default bands, the band added last winning on both sides of 0,
// band limits that belong to no band, and the class colours.

#include "vekColor.h"
#include "vekErrorColorMap.h"
#include "vekUTest.h"

// Colours are read from a map with its default rows first, because the row added later changes the
// answer near 0. The class colours of the local map and of the shared one are counted last, to
// show that the addition stayed local. Check numbers do not follow the order of the calls: 20 runs
// before 3.
class vekErrorColorMapUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekErrorColorMap m;
        vekColor c = m.GetColourForValue(0.0);
        Assert(1, c.GetGreen() > c.GetBlue(), "0 error not green enough");
        Assert(2, c.GetGreen() > c.GetRed(), "0 error not green enough");
        struct Case
        {
            double value;
            int red, green, blue;
        };
        // 2 and -2 expect the same (230, 0, 0) as 1e6, while -1.5, which lies between them,
        // expects (230, 230, 0).
        const Case cases[] = {{5, 230, 0, 0}, {-5, 240, 0, 247}, {-1.5, 230, 230, 0}, {2, 230, 0, 0}, {-2, 230, 0, 0}, {1e6, 230, 0, 0}};
        int check = 10;
        for (const Case& k : cases)
        {
            const vekColor colour = m.GetColourForValue(k.value);
            vekString message;
            message.Format("Value %g should be shown in (%d, %d, %d), was (%d, %d, %d)", k.value, k.red, k.green, k.blue,
                           colour.GetRed(), colour.GetGreen(), colour.GetBlue());
            Assert(check++, colour.GetRed() == k.red && colour.GetGreen() == k.green && colour.GetBlue() == k.blue, message);
        }
        c.SetRGBA(0.123, 0.123, 0.123, 1.0);
        vekColor d;
        d.SetRGBA(0.456, 0.456, 0.456, 1.0);
        // 255 times 0.123 is 31.365 and 255 times 0.456 is 116.28, so the whole parts are
        // compared.
        Assert(20, c.GetRed() == 31 && d.GetRed() == 116 && c.GetAlpha() == 255, "The fractions should give 31 and 116");
        m.AddRow(c, -1.0, d, 1.0);
        Assert(3, m.GetColourForValue(-0.00001).IsEqual(c), "No color match");
        // Expects c again, although d was passed with the limit 1.0.
        Assert(4, m.GetColourForValue(0.00001).IsEqual(c), "No upper color match");
        Assert(21, m.GetClassColourCount() == 6, "The new row should add a class colour");
        Assert(22, vekErrorColorMap::GetShared().GetClassColourCount() == 5, "The shared map should keep its five rows");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekErrorColorMapUTest);
