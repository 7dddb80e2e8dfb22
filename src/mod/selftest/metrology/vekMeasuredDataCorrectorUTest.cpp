// Correcting measured data by reference errors: a collection corrected by its own errors
// has errors of 0 afterwards in both error modes; small errors move nothing; invalid errors
// reject their items; a count mismatch fails that call only.

#include "vekCoordinateSystem.h"
#include "vekHeadAngle.h"
#include "vekMeasSurfPt800.h"
#include "vekMeasuredDataCO.h"
#include "vekMeasuredDataCorrector.h"
#include "vekMeasuredError.h"
#include "vekMeasuredErrorCO.h"
#include "vekUTest.h"
#include "vekVPoint.h"

#include <cmath>

namespace {

// Runs the corrector first on whole collections and then on single items. For a collection, errors
// are calculated, handed to a corrector, applied to the same data and calculated again, once per
// error mode. Correct pairs errors with items and so needs equal counts, while CorrectItem takes
// its error as an argument. The single-item checks work on one item whose state carries over from
// call to call, so their order matters.
bool MeasuredDataCorrectorClose(double value, double expected)
{
    return std::fabs(value - expected) <= 1e-9;
}

// Touch points (10i, i, i + 1) with tip radius 1 against nominals (10i, 0, 0) with normal Z.
void MeasuredDataCorrectorFill(vekMeasuredDataCO& data)
{
    // With tip radius 1, item i lies i above the nominal along Z and i to the side in Y. For i = 3
    // that is an error of 3 in mode 1, measured along the normal, and 3 * sqrt(2), about 4.243, in
    // mode 0, the straight distance. Item 0 has error 0 in both modes.
    for (int i = 0; i < 10; ++i)
    {
        vekMeasSurfPt800 item;
        item.Set(vekCoordinate(10 * i, 0, 0), vekVector(0, 0, 1), 0.0, vekCoordinate(10 * i, i, i + 1), 1.0);
        data.AddClone(item);
    }
}

} // namespace

class vekMeasuredDataCorrectorUTest : public vekUTest
{
public:
    bool Run() override
    {
        // Three checks per mode use the numbers 200 to 205.
        int check = 200;
        for (int mode : {1, 0})
        {
            vekMeasuredDataCO data;
            MeasuredDataCorrectorFill(data);
            data.SetErrorMode(static_cast<int16_t>(mode));
            data.CalculateErrors(vekCoordinateSystem());
            bool before = true;
            for (int i = 0; i < 10; ++i)
                before = before && MeasuredDataCorrectorClose(data.GetErrorsConst().GetAt(i)->GetError(), mode == 1 ? i : i * std::sqrt(2.0));
            vekString message;
            message.Format("Mode %d errors should be i%s before correcting", mode, mode == 1 ? "" : " sqrt(2)");
            Assert(check++, before, message);
            // The errors come from a separate copy, so the reference values stay as they are while
            // data is moved and its own errors are recalculated.
            const vekMeasuredDataCO reference(data);
            vekMeasuredDataCorrector corrector(reference.GetErrorsConst());
            Assert(check++, corrector.Correct(data), "Correcting by matching errors should succeed");
            data.CalculateErrors(vekCoordinateSystem());
            bool after = true;
            for (int i = 0; i < 10; ++i)
                after = after && MeasuredDataCorrectorClose(data.GetErrorsConst().GetAt(i)->GetError(), 0.0);
            message.Format("Mode %d errors should be 0 after correcting", mode);
            Assert(check++, after, message);
        }

        vekMeasuredDataCO three;
        MeasuredDataCorrectorFill(three);
        // Only three of the ten items are kept, to face the two errors added below.
        three.Shrink(3);
        vekMeasuredErrorCO two;
        two.AddError(vekMeasuredError(vekVPoint(vekCoordinate(), vekVector(0, 0, 1)), 0.5));
        two.AddError(vekMeasuredError(vekVPoint(vekCoordinate(), vekVector(0, 0, 1)), 0.5));
        vekMeasuredDataCorrector mismatched(two);
        Assert(300, !mismatched.Correct(three) && mismatched.GetError().GetCode() == 7007 &&
                        mismatched.GetError().GetHint().CompareWithCase("Reference errors do not match current surface"),
               "Two errors for three items should fail with code 7007");
        // The same corrector is used again after its failure, now with two items for two errors.
        // Its error code has to return to 0, so a caller should read GetError before the next
        // call.
        three.Shrink(2);
        Assert(301, mismatched.Correct(three) && mismatched.GetError().GetCode() == 0,
               "A later call with matching counts should succeed: the failure belongs to one call");

        vekMeasSurfPt800 item;
        item.Set(vekCoordinate(0, 0, 0), vekVector(0, 0, 1), 0.0, vekCoordinate(0, 0, 1), 1.0);
        const vekMeasuredErrorCO none;
        // No stored errors are needed here, since CorrectItem gets the error passed in.
        vekMeasuredDataCorrector single(none);
        // The touch starts at (0, 0, 1) and the correction goes against the error vector: 1 - 0.5
        // = 0.5. The approach moves by the same amount, so the distance between the two is kept.
        single.CorrectItem(item, vekMeasuredError(vekVPoint(vekCoordinate(), vekVector(0, 0, 1)), 0.5));
        Assert(302, item.GetMeasuredPoint().GetTouchPointConst() == vekCoordinate(0, 0, 0.5) &&
                        item.GetMeasuredPoint().GetApproachPointConst() == vekCoordinate(0, 0, 1.5),
               "An error of 0.5 along Z should move touch and approach down by 0.5");
        // The item still has its touch at 0.5 from the call before, which is the value expected
        // again.
        single.CorrectItem(item, vekMeasuredError(vekVPoint(vekCoordinate(), vekVector(0, 0, 1)), 5e-10));
        Assert(303, item.GetMeasuredPoint().GetTouchPointConst() == vekCoordinate(0, 0, 0.5), "An error of 5e-10 should move nothing");
        // A default error is invalid. This has to be the last call on the item, because rejecting
        // it overwrites the touch that the earlier checks read.
        single.CorrectItem(item, vekMeasuredError());
        Assert(304, !item.GetValid() && item.GetMeasuredPoint().GetQ() == 100 &&
                        item.GetMeasuredPoint().GetTouchPointConst() == vekCoordinate() && item.GetMeasuredPoint().HasHeadAngle(),
               "An invalid error should reject the item with the reject point");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekMeasuredDataCorrectorUTest);
