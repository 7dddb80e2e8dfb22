// The comparator's item of one nominal: an unpaired item (from a nominal alone) has quality
// 100 and is not valid; a paired one is valid; validity needs the valid flag and a quality
// other than 100; clones are separate equal objects. Whether an item was paired is kept
// apart from the quality: a measured point whose real quality is 100 is still paired.

#include "vekCMPMeasData.h"
#include "vekUTest.h"

#include <memory>

class vekCMPMeasDataUTest : public vekUTest
{
public:
    bool Run() override
    {
        const vekCoordinate c(10, 20, 30);
        const vekVector v(0.2, 0.6, 0.8, true);
        const vekVPoint nominal(c, v);
        const vekMeasuredPoint measured(c, v, 2.25, 0.0);
        vekMeasuredPoint unmeasured;
        unmeasured.SetQ(100);

        vekCMPMeasData a(nominal);
        Assert(1, a.GetNominal() == nominal, "Wrong Point Set");
        Assert(2, a.GetMeasuredPoint().IsEqual(unmeasured) && a.GetMeasuredPoint().GetQ() == 100, "Wrong MP");
        Assert(3, !a.IsValid(), "Should not be valid");
        Assert(18, !a.IsMatched(), "An item from a nominal alone should be unpaired");
        {
            std::unique_ptr<vekCMPMeasData> x(a.Clone());
            Assert(4, x.get() != &a, "Same object returned");
            Assert(5, x->IsEqual(a) && !x->IsMatched(), "Not copied correctly");
        }
        a.GetMeasuredPoint().SetQ(0);
        a.SetValid(true);
        Assert(7, a.IsValid(), "Should be valid");
        a.SetValid(false);
        Assert(8, !a.IsValid(), "Should not be valid");
        a.GetMeasuredPoint().SetQ(100);
        Assert(9, !a.IsValid(), "Should not be valid");

        vekCMPMeasData b(measured, nominal);
        Assert(10, b.GetNominal() == nominal, "Wrong Point Set");
        Assert(11, b.GetMeasuredPoint().IsEqual(measured), "Wrong MP");
        Assert(12, b.IsValid(), "Should be valid");
        Assert(19, b.IsMatched(), "An item from a measured point should be paired");
        {
            std::unique_ptr<vekCMPMeasData> y(b.Clone());
            Assert(13, y.get() != &b, "Same object returned");
            Assert(14, y->IsEqual(b) && y->IsMatched(), "Not copied correctly");
        }
        b.GetMeasuredPoint().SetQ(100);
        Assert(15, !b.IsValid(), "Should not be valid");
        Assert(20, b.IsMatched(), "A paired point whose server quality is 100 should still count as paired");
        b.SetValid(false);
        Assert(16, !b.IsValid(), "Should not be valid");
        b.GetMeasuredPoint().SetQ(0);
        Assert(17, !b.IsValid(), "Should not be valid");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekCMPMeasDataUTest);
