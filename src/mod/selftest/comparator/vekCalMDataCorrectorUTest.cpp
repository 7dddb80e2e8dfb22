// The calibration corrector adds reference errors: data whose errors are 0 gets errors r,
// for a whole collection and for one item; an error within 1e-9 of 0 moves nothing; an
// invalid reference error rejects the item.

#include "vekCMPUTestData.h"
#include "vekCalMDataCorrector.h"
#include "vekMeasSurfPt800.h"
#include "vekMeasuredDataCO.h"
#include "vekMeasuredError.h"
#include "vekUTest.h"

#include <cmath>

// Tests the corrector through both of its entries: Correct pairs a whole collection with the
// references given at construction, and CorrectItem takes one reference as an argument.
class vekCalMDataCorrectorUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestCollection();
        TestItem();
        return HasPassed();
    }

private:
    void TestCollection()
    {
        vekMeasuredErrorCO references;
        // Reference r lies at x = 10 * r and has the error r, so an item corrected with another
        // item's reference ends with a visibly wrong error.
        for (int r = 0; r < 10; ++r)
            references.AddError(vekMeasuredError(vekVPoint(vekCoordinate(10 * r, 0, 0), vekVector(0, 0, 1)), r));
        vekMeasuredDataCO data;
        vekCMPUTestData::FillSurface(data, 0.0, 0.0);
        Assert(200, vekCMPUTestData::ErrorsAre(data, 10, 0.0, 0.0), "Wrong Error before correcting");
        vekCalMDataCorrector corrector(references);
        Assert(201, corrector.Correct(data), "Correcting equal counts should succeed");
        vekCMPUTestData::Recalculate(data);
        // Start 0 and step 1: item 7 must end with error 7.
        Assert(210, vekCMPUTestData::ErrorsAre(data, 10, 0.0, 1.0), "Item i should end with the reference error i");
    }

    void TestItem()
    {
        const vekVPoint nominal(vekCoordinate(10, 0, 0), vekVector(0, 0, 1));
        struct Row
        {
            double reference;
            double expected;
            const char* message;
        };
        // The middle row lies below the 1e-9 threshold, and the last shows that the sign of the
        // reference is kept.
        const Row rows[] = {{5.0, 5.0, "An item corrected by 5 should have error 5"},
                            {1e-10, 0.0, "An error of 1e-10 should move nothing"},
                            {-2.5, -2.5, "An item corrected by -2.5 should have error -2.5"}};
        // Two checks a row: the three rows use 301 to 306, which leaves 307 for the invalid
        // reference.
        int check = 301;
        for (const Row& row : rows)
        {
            // The item starts without error: the measured point stands 1 above the nominal and has
            // the radius 1, so 1 - 1 = 0 and the result equals the reference alone.
            vekMeasSurfPt800 item(vekMeasuredPoint(vekCoordinate(10, 0, 1), vekVector(0, 0, 1), 1.0, 0.0), nominal);
            item.SetErrorMode(1);
            // The collection can stay empty because CorrectItem is handed its reference directly.
            const vekMeasuredErrorCO none;
            vekCalMDataCorrector corrector(none);
            Assert(check++, corrector.CorrectItem(item, vekMeasuredError(nominal, row.reference)),
                   "CorrectItem should let the walk go on");
            vekMeasuredError error;
            item.CalculateError(error);
            Assert(check++, std::fabs(error.GetError() - row.expected) <= 1e-9, row.message);
        }

        vekMeasSurfPt800 item(vekMeasuredPoint(vekCoordinate(10, 0, 1), vekVector(0, 0, 1), 1.0, 0.0), nominal);
        const vekMeasuredErrorCO none;
        vekCalMDataCorrector corrector(none);
        vekMeasuredError invalid(nominal, 5.0);
        invalid.SetCalculated(false);
        corrector.CorrectItem(item, invalid);
        // A rejected item carries two marks, and both are checked: the cleared valid flag and a Q
        // of 100.
        Assert(check, !item.IsValid() && item.GetMeasuredPoint().GetQ() == 100,
               "An invalid reference error should reject the item");
    }
};

VEK_REGISTER_UTEST(vekCalMDataCorrectorUTest);
