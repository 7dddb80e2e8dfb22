// The head-touch info: its defaults, one round trip of each setting, the head centre of a
// tip and the axis ranges it hands on.

#include "vekCoordinate.h"
#include "vekHeadAngleCalculator.h"
#include "vekHeadOrientation.h"
#include "vekHeadTouchInfo.h"
#include "vekMoveParameters.h"
#include "vekRange.h"
#include "vekUTest.h"

#include <cmath>

// Builds one head position by hand and checks what the info object derives from it. A tip is
// placed 250 from the origin along the stylus direction that the calculator gives for the chosen A
// and B, so the head centre must come back to the origin. The four objects are handed over by
// address and outlive the info as earlier locals. The head axes are static settings and are
// therefore set before the calculator and the angle are made. Later checks reuse the state left by
// earlier ones, so their order matters.
class vekHeadTouchInfoUTest : public vekUTest
{
public:
    bool Run() override
    {
        int n = 1;
        vekHeadOrientation::SetHeadAAxis(vekVector(-1, 0, 0));
        vekHeadOrientation::SetDefaultProbeVector(vekVector(0, 0, -1));
        vekHeadOrientation::SetHeadBAxis(vekVector(0, 0, 1));
        vekHeadOrientation::SetDefaultSecondaryVector(vekVector(0, -1, 0));
        vekHeadAngleInfo limits(true);
        // These A and B limits return unchanged through GetAxisRange at the end of the test.
        limits.SetA(-5, 120, 2.5, 0.0001, "A");
        limits.SetB(-180, 180, 2.5, 0.0001, "B");
        vekHeadAngleCalculator calculator(vekHeadGeometry(limits, 250.0),
                                          vekMeasMethodParamsPTR());
        // A right triangle with hypotenuse 250 and one side of 50 has a other side of sqrt(62500 -
        // 2500) = 244.949, so A is about 11.54 degrees.
        const double a = std::atan(50.0 / 244.949) * 180.0 / 3.141592653589793;
        vekHeadOrientation angle(a, 90.0);
        vekVector stylus;
        calculator.StylusVectorFromHeadAngles(angle.GetA(), angle.GetB(), stylus);
        vekCoordinate tip(0, 0, 0);
        tip.MoveAlong(stylus, 250.0);
        vekMoveParameters params;
        vekHeadTouchInfo info(&tip, &angle, &calculator, &params);

        Assert(n++, info.GetTipPosition() == &tip && info.GetHeadAngle() == &angle &&
                        info.GetHeadAngleCalculator() == &calculator && info.GetMoveParameters() == &params,
               "The info should answer the four objects it was given");
        Assert(n++, info.GetTooCloseZoneMultiplier() == -1 && info.GetMidZoneMultiplier() == -1 &&
                        info.GetConfiguredType() == -1 && !info.GetNarrowBTolerance() && info.GetSpareFlag() == 0,
               "Multipliers -1, configured type -1, narrow tolerance off and spare flag 0 at construction");
        // The settings take values that differ from their defaults and from each other, so two
        // swapped fields would show.
        info.SetTooCloseZoneMultiplier(2);
        info.SetMidZoneMultiplier(4);
        info.SetConfiguredType(3);
        info.SetNarrowBTolerance(true);
        info.SetSpareFlag(7);
        Assert(n++, info.GetTooCloseZoneMultiplier() == 2 && info.GetMidZoneMultiplier() == 4 &&
                        info.GetConfiguredType() == 3 && info.GetNarrowBTolerance() && info.GetSpareFlag() == 7,
               "The settings should read back");
        Assert(n++, info.GetProbeLength() == 250.0, "The probe length should be the calculator's");

        vekString text;
        text.Format("The tip (%g, %g, %g) at A %g, B 90 should hang from the origin", tip.GetX(), tip.GetY(),
                    tip.GetZ(), a);
        Assert(n++, info.GetHeadCentre().Distance(vekCoordinate()) < 1e-9 &&
                        info.GetHeadCentreFor(tip).Distance(vekCoordinate()) < 1e-9,
               text.GetString());
        // At B 90 the sideways part lies along one axis, so |x| + |y| equals the 50 whatever its
        // sign.
        Assert(n++, std::fabs(std::fabs(tip.GetX()) + std::fabs(tip.GetY()) - 50.0) < 1e-3 &&
                        std::fabs(tip.GetZ() + 244.949) < 1e-3,
               "At that angle the tip lies 50 out and 244.949 down");
        // The offset goes into a copy; the stored tip stays put, so the centre must follow the
        // argument.
        vekCoordinate moved(tip);
        moved.Set(tip.GetX() + 11.1, tip.GetY() - 22.2, tip.GetZ() + 33.3);
        Assert(n++, info.GetHeadCentreFor(moved).Distance(vekCoordinate(11.1, -22.2, 33.3)) < 1e-9,
               "Moving the tip should move the head centre with it");

        vekRange range(0, 0);
        info.GetAxisRange(vekHeadTouchInfo::AXIS_A, range);
        Assert(n++, range.GetMin() == -5 && range.GetMax() == 120, "Axis 9 should give the A range");
        info.GetAxisRange(vekHeadTouchInfo::AXIS_B, range);
        Assert(n++, range.GetMin() == -180 && range.GetMax() == 180, "Axis 10 should give the B range");
        // The range still holds the B limits from the call before, which is why those are
        // expected.
        info.GetAxisRange(11, range);
        Assert(n++, range.GetMin() == -180 && range.GetMax() == 180, "Another axis should leave the range alone");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekHeadTouchInfoUTest);
