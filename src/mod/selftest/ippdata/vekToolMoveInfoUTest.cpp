// The tool move request: both parts pending at first, each setter clearing only its own
// pending flag, and a copy keeping all fields.

#include "vekToolMoveInfo.h"
#include "vekUTest.h"

class vekToolMoveInfoUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekToolMoveInfo info("Probe1.1.20.2.A0.0-B0.0");
        Assert(1, info.GetToolName().CompareWithCase("Probe1.1.20.2.A0.0-B0.0"), "The tool name should be kept");
        // Neither setter has run yet, so both flags come from the constructor, which was given
        // only the name.
        Assert(2, info.IsPositionPending() && info.IsOrientationPending(), "Both should be pending at first");
        Assert(3, info.GetTipCorrectionMode() == 0 && info.GetFinalToolPosition() == vekCoordinate(0.0, 0.0, 0.0),
               "Tip correction mode and final position should start at 0");

        info.SetFinalToolPosition(vekCoordinate(1.0, 2.0, 3.0));
        Assert(4, !info.IsPositionPending() && info.IsOrientationPending(),
               "Setting the position should leave only the orientation pending");
        info.SetFinalHeadOrientation(vekHeadOrientation(90.0, 180.0));
        Assert(5, !info.IsPositionPending() && !info.IsOrientationPending(),
               "Setting the orientation should leave nothing pending");
        // A value other than the initial 0, so that check 7 can tell a copied mode from a default
        // one.
        info.SetTipCorrectionMode(2);

        // This second object takes the orientation first, the reverse of the order above. The
        // position must still be pending, which shows that the two flags are separate and not
        // steps of one sequence.
        vekToolMoveInfo other("x");
        other.SetFinalHeadOrientation(vekHeadOrientation(10.0, 0.0));
        Assert(6, other.IsPositionPending() && !other.IsOrientationPending(),
               "Setting only the orientation should leave the position pending");

        // By now the source differs from a new object in both flags, the position, the orientation
        // and the mode, so a field that the copy left at its default would fail check 7.
        const vekToolMoveInfo copy(info);
        Assert(7, copy.GetToolName().CompareWithCase("Probe1.1.20.2.A0.0-B0.0") &&
                      copy.GetFinalToolPosition() == vekCoordinate(1.0, 2.0, 3.0) &&
                      copy.GetFinalHeadOrientation().IsEqual(vekHeadOrientation(90.0, 180.0)) &&
                      !copy.IsPositionPending() && !copy.IsOrientationPending() && copy.GetTipCorrectionMode() == 2,
               "A copy should keep all six fields");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekToolMoveInfoUTest);
