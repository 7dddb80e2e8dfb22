// The measuring-method parameters: minimum bore size computed or fixed by the flag, the
// critical angle as the arcsine of size over length, and the run-out.

#include "vekMeasMethodParams.h"
#include "vekString.h"
#include "vekUTest.h"

#include <cmath>

// Runs one parameter object through a table of sizes and lengths, switching its flag before each
// row. The minimum bore size depends on that flag, while the critical angle and the run-out come
// from static functions that take nothing from the object.
class vekMeasMethodParamsUTest : public vekUTest
{
public:
    bool Run() override
    {
        const double a = 0.0046, b = -0.00095, c0 = -0.35028, d = -0.1249, e = 1.00191;
        struct Case
        {
            bool autoCalc;
            double p1, p2, minBore, critical, runOut;
        };
        // With c = 280 - 0.35028 = 279.64972 the expected run-out equals sqrt(a * a + (b * c +
        // d)^2) = 0.39059. The computed minimum bore is that plus 1.5 * e, or 1.89346; with the
        // flag off it is the 3.0 given to the constructor. Neither changes with p1.
        const Case cases[] = {
            {true, 25.0, 280.0, 1.8934593218665765, 5.122516099780906, 0.3905943218665765},
            {false, 25.0, 280.0, 3.0, 5.122516099780906, 0.3905943218665765},
            {true, 1.0, 280.0, 1.8934593218665765, 0.20462821898583505, 0.3905943218665765},
            {false, 1.0, 280.0, 3.0, 0.20462821898583505, 0.3905943218665765},
            {true, 2.0, 280.0, 1.8934593218665765, 0.4092590480948432, 0.3905943218665765},
            {false, 2.0, 280.0, 3.0, 0.4092590480948432, 0.3905943218665765},
        };
        vekMeasMethodParams params(true, 3.0, vekAngle(0, 2.0), vekAngle(0, 30.0), vekAngle(0, 5.0));
        int check = 0;
        for (const Case& c : cases)
        {
            params.SetAutoCalc(c.autoCalc);
            const double minBore = params.GetMinBoreSize(a, b, c0 + c.p2, d, e);
            // For 25 over 280 the arcsine of 0.0892857 is 5.1225 degrees.
            const double critical = vekMeasMethodParams::GetCriticalAngle(c.p1, c.p2).GetDegrees();
            const double runOut = vekMeasMethodParams::GetRunOut(a, b, c0 + c.p2, d);
            vekString text;
            text.Format("Flag %d: MinBoreSize is %.17g, expected %.17g", c.autoCalc, minBore, c.minBore);
            Assert(check++, std::fabs(minBore - c.minBore) <= 1e-9, text);
            text.Format("CriticalAngle of %g / %g is %.17g, expected %.17g", c.p1, c.p2, critical, c.critical);
            Assert(check++, std::fabs(critical - c.critical) <= 1e-9, text);
            text.Format("RunOut is %.17g, expected %.17g", runOut, c.runOut);
            Assert(check++, std::fabs(runOut - c.runOut) <= 1e-9, text);
        }
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekMeasMethodParamsUTest);
