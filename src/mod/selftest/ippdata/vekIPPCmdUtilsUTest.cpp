// The I++ command utilities: axes and head angles copied under an argument mask whose bits
// accumulate, and the codes of head-touch types given as numbers and as texts.

#include "vekCalibration.h"
#include "vekCoordinate.h"
#include "vekHeadAngle.h"
#include "vekIPPCmdUtils.h"
#include "vekString.h"
#include "vekUTest.h"

// Every case follows one pattern: call a utility, then compare its return value and its target
// with written-out expectations. The check numbers are split by method: 1 to 18 for the masks, 20
// to 28 for the numbers and from 40 for the texts, so that a failing number leads to one case.
class vekIPPCmdUtilsUTest : public vekUTest
{
public:
    bool Run() override
    {
        CheckMasks();
        CheckHeadTouchTypeNumbers();
        CheckHeadTouchTypeTexts();
        return HasPassed();
    }

    // Only 0 to 3 are codes and come back unchanged. Any other number in the table, below or above
    // that range, gives -1: -10 and 4 both do.
    void CheckHeadTouchTypeNumbers()
    {
        const int numbers[] = {-10, -1, 0, 1, 2, 3, 4, 5, 10};
        const int expected[] = {-1, -1, 0, 1, 2, 3, -1, -1, -1};
        // The bound 9 is the length of both arrays, which are read in step, so a new case needs an
        // entry in each and a larger bound.
        for (int i = 0; i < 9; ++i)
        {
            const int type = vekIPPCmdUtils::HeadTouchTypeFromInt(numbers[i]);
            vekString message;
            message.Format("Head touch type incorrect: %d gave %d instead of %d", numbers[i], type, expected[i]);
            Assert(20 + i, type == expected[i], message);
        }
    }

    // The whole text must match, but its case is ignored: "fixedquill" gives 1, while "FixedHead "
    // with one blank more gives -1. An empty text is no type either and gives -1 as well.
    void CheckHeadTouchTypeTexts()
    {
        struct Row
        {
            const char* text;
            int expected;
        };
        const Row rows[] = {{"", -1},         {"hello", -1},       {"FixedHead", 0},   {"FixedQuill", 1},
                            {"AllAxes", 2},   {"fixedquill", 1},   {"ALLAXES", 2},     {"FixedHead ", -1},
                            {" FixedHead", -1}, {"FixedHeadX", -1}};
        // Ten rows take the numbers 40 to 49, clear of the 20 to 28 used for the numeric codes.
        int check = 40;
        for (const Row& row : rows)
        {
            const int type = vekIPPCmdUtils::HeadTouchTypeFromText(vekString(row.text));
            vekString message;
            message.Format("Head touch type incorrect: \"%s\" gave %d instead of %d", row.text, type, row.expected);
            Assert(check++, type == row.expected, message);
        }
    }

private:
    // One mask, one target and one head angle are carried through all the steps, so each step
    // starts from what the last one left. Moving or dropping a step changes what the later ones
    // should expect.
    void CheckMasks()
    {
        const vekCalibration calibration(0);
        vekMask mask(0);
        const vekCoordinate source(1.1, 2.2, 3.3);
        vekCoordinate target(4.4, 5.5, 6.6);
        vekHeadAngle h0(0.0, 0.0, calibration);
        const vekHeadAngle h1(90.0, 180.0, calibration);

        mask |= vekIPPCMD_X;
        Assert(1, vekIPPCmdUtils::UpdateCoordinate(mask, source, target), "Return not returned correctly");
        Assert(2, target == vekCoordinate(1.1, 5.5, 6.6), "Point updated not correct: X alone should be copied");
        // X is still set from the step before, so this call has to copy X and Z together and leave
        // Y at 5.5.
        mask |= vekIPPCMD_Z;
        // The first call left X at 1.1, the source's value. Putting 4.4 back lets check 4 show
        // that X is copied again and not just left over.
        target.SetX(4.4);
        Assert(3, vekIPPCmdUtils::UpdateCoordinate(mask, source, target), "Return not returned correctly");
        Assert(4, target == vekCoordinate(1.1, 5.5, 3.3), "Point updated not correct: X and Z should be copied");
        mask |= vekIPPCMD_Y;
        target.SetX(4.4);
        target.SetZ(6.6);
        Assert(5, vekIPPCmdUtils::UpdateCoordinate(mask, source, target), "Return not returned correctly");
        Assert(6, target == vekCoordinate(1.1, 2.2, 3.3), "Point updated not correct: X, Y and Z should be copied");
        // With no bit set the utility must return false, which tells its caller that nothing was
        // copied. The target gets its own values back first, so that a stray copy would show.
        mask.SetAll(false);
        target.Set(4.4, 5.5, 6.6);
        Assert(7, !vekIPPCmdUtils::UpdateCoordinate(mask, source, target), "Return not returned correctly");
        Assert(8, target == vekCoordinate(4.4, 5.5, 6.6), "Point updated not correct: an empty mask copied something");

        mask.SetAll(false);
        Assert(9, !vekIPPCmdUtils::UpdateHeadAngle(mask, h1, h0), "Return not returned correctly");
        Assert(10, h0 == vekHeadAngle(0.0, 0.0, calibration), "HeadAngle should have been untouched");
        mask |= vekIPPCMD_B;
        Assert(11, vekIPPCmdUtils::UpdateHeadAngle(mask, h1, h0), "Return not returned correctly");
        Assert(12, h0 == vekHeadAngle(0.0, 180.0, calibration), "The head angle should have taken B 180 and kept A 0");
        mask.SetAll(false);
        // B still holds the 180 taken in the step before. Without this reset the angle would end
        // as (90, 180) and check 14, which expects (90, 0), would fail.
        h0.SetB(0.0);
        mask |= vekIPPCMD_A;
        Assert(13, vekIPPCmdUtils::UpdateHeadAngle(mask, h1, h0), "Return not returned correctly");
        Assert(14, h0 == vekHeadAngle(90.0, 0.0, calibration), "The head angle should have taken A 90 and kept B 0");
        mask.SetAll(false);
        h0.SetA(0.0);
        h0.SetB(0.0);
        // Both bits are added in one step here, after both angles went back to 0, so check 16
        // needs both copies to happen in a single call.
        mask |= vekIPPCMD_A | vekIPPCMD_B;
        Assert(15, vekIPPCmdUtils::UpdateHeadAngle(mask, h1, h0), "Return not returned correctly");
        Assert(16, h0 == vekHeadAngle(90.0, 180.0, calibration), "The head angle should have taken A 90 and B 180");

        // Bits the utilities do not read copy nothing.
        vekMask other(4);
        other |= vekMask(7);
        target.Set(4.4, 5.5, 6.6);
        Assert(17, !vekIPPCmdUtils::ApplyPoint(other, source, target) && target == vekCoordinate(4.4, 5.5, 6.6),
               "Bits 4 and 7 should copy no axis");
        Assert(18, !vekIPPCmdUtils::ApplyHeadAngles(other, h1, h0) && h0 == vekHeadAngle(90.0, 180.0, calibration),
               "Bits 4 and 7 should copy no head angle");
    }
};

VEK_REGISTER_UTEST(vekIPPCmdUtilsUTest);
