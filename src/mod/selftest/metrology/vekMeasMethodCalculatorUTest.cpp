// The measuring-method choice for bores of four sizes along five axes, with both feature
// kinds: kind 2 and sizes beyond the probe length always give CURVE, small bores along the
// probe give TOUCH, tilted ones HELIX, a tilt inside the critical band or against the
// probe CURVE; and a derived calculator that overrides one decision changes the choice.

#include "vekMeasMethod.h"
#include "vekMeasMethodCalculator.h"
#include "vekMeasMethodParams.h"
#include "vekString.h"
#include "vekUTest.h"

namespace {
const vekVector Z(0.0, 0.0, 1.0);
const vekVector NZ(0.0, 0.0, -1.0);
const vekVector V40(0.766, 0.0, 0.643);
const vekVector V6(0.10453, 0.0, 0.99452);
const vekVector V1(0.01745, 0.0, 0.99985);
const double L2 = 2 * 250.0;

vekMeasMethodParamsPTR MakeParams()
{
    return vekMeasMethodParamsPTR(new vekMeasMethodParams(false, 3.0, vekAngle(0, 1.0), vekAngle(0, 30.0), // owned by the pointer
                                                          vekAngle(0, 5.0)));
}

// Never sees a small bore.
class NoSmallBores : public vekMeasMethodCalculator
{
public:
    NoSmallBores() : vekMeasMethodCalculator(MakeParams()) {}
    bool IsSmallBore() const override { return false; }
};
} // namespace

class vekMeasMethodCalculatorUTest : public vekUTest
{
public:
    bool Run() override
    {
        struct Case
        {
            double size;
            const vekVector* axis;
            const char* axisName;
            int expected;
        };
        const Case cases[] = {
            {4.5, &Z, "Z", vekMeasMethod::TOUCH},     {4.5, &V40, "V40", vekMeasMethod::HELIX},
            {30.0, &Z, "Z", vekMeasMethod::HELIX},    {30.0, &V40, "V40", vekMeasMethod::HELIX},
            {125.0, &Z, "Z", vekMeasMethod::CURVE},   {125.0, &V40, "V40", vekMeasMethod::CURVE},
            {L2, &Z, "Z", vekMeasMethod::CURVE},      {L2, &V40, "V40", vekMeasMethod::CURVE},
            {4.5, &V1, "V1", vekMeasMethod::CURVE},   {30.0, &V6, "V6", vekMeasMethod::CURVE},
            {125.0, &V6, "V6", vekMeasMethod::CURVE}, {L2, &V6, "V6", vekMeasMethod::CURVE},
            {4.5, &NZ, "NZ", vekMeasMethod::CURVE},   {30.0, &NZ, "NZ", vekMeasMethod::CURVE},
            {125.0, &NZ, "NZ", vekMeasMethod::CURVE}, {L2, &NZ, "NZ", vekMeasMethod::CURVE},
        };
        vekMeasMethodCalculator calculator(MakeParams());
        int check = 0;
        for (int kind = 1; kind <= 2; ++kind)
            for (const Case& c : cases)
            {
                const int expected = kind == 2 ? static_cast<int>(vekMeasMethod::CURVE) : c.expected;
                const int got = calculator.ChooseMethod(c.size, 250.0, 3.0, *c.axis, kind);
                vekString text;
                text.Format("Size %g along %s, kind %d: %s, expected %s", c.size, c.axisName, kind,
                            MeasMethodToText(got), MeasMethodToText(expected));
                Assert(check++, got == expected, text);
            }
        NoSmallBores derived;
        Assert(check++, derived.ChooseMethod(4.5, 250.0, 3.0, Z, 1) == vekMeasMethod::HELIX,
               "An overridden small-bore decision does not change the choice");
        Assert(check++, calculator.GetParams().Get() != nullptr && calculator.GetParams()->GetMinBoreClearanceRadius() == 3.0,
               "The calculator does not hand out its parameters");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekMeasMethodCalculatorUTest);
