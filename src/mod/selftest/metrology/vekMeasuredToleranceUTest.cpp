// Tolerance pairs: construction, setters, copies, comparison and the ordering of limits
// given in either order.

#include "vekMeasuredTolerance.h"
#include "vekUTest.h"

// Checks that a tolerance may hold its two limits in either order while the getters answer the
// greater as upper and the smaller as lower. The setters write the stored limits as they are, and
// Order is what swaps them in place.
class vekMeasuredToleranceUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekMeasuredTolerance t(8.6, 3.1);
        Assert(1, t.GetUpper() == 8.6, "Upper incorrect");
        Assert(2, t.GetLower() == 3.1, "Lower incorrect");
        t.SetUpper(7.5);
        t.SetLower(2.8);
        Assert(3, t.GetUpper() == 7.5, "Upper incorrect");
        Assert(4, t.GetLower() == 2.8, "Lower incorrect");
        vekMeasuredTolerance u;
        Assert(5, u.GetUpper() == 2 && u.GetLower() == -2, "A default tolerance should be -2 to 2");
        u = t;
        Assert(6, u.IsEqual(t), "copy not identical");
        Assert(7, t.GetUpper() == 7.5 && t.GetLower() == 2.8, "The source should keep its limits");
        const vekMeasuredTolerance v(3.1, 8.6);
        Assert(10, v.GetUpper() == 8.6, "Upper incorrect");
        Assert(11, v.GetLower() == 3.1, "Lower incorrect");
        vekMeasuredTolerance w;
        w.SetUpper(-5);
        // Stored are now upper -5 and lower -2, and the getters sort them only for reading.
        Assert(12, w.GetUpper() == -2 && w.GetLower() == -5, "An upper limit set below the lower should be read as the lower");
        w.Order();
        w.SetLower(0);
        // After Order the stored upper is -2, so setting the lower to 0 reads as 0 and -2. Without
        // the swap it would read as 0 and -5.
        Assert(13, w.GetUpper() == 0 && w.GetLower() == -2, "Order should have swapped the stored limits");
        Assert(14, !vekMeasuredTolerance(1, 0).IsEqual(vekMeasuredTolerance(1 + 1e-6, 0)) &&
                       vekMeasuredTolerance(1, 0).IsEqual(vekMeasuredTolerance(0, 1 + 1e-10)),
               "Tolerances should compare their ordered limits within 1e-9");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekMeasuredToleranceUTest);
