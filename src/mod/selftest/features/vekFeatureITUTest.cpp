// Walks over feature collections: index order, the end, an empty walk, a walk without a
// collection, features added during a walk, and reading past the end.

#include "vekBox.h"
#include "vekFeatureCO.h"
#include "vekFeatureIT.h"
#include "vekUTest.h"

// A walk stands before the first feature until Next is called; Next moves on and tells whether
// there is a feature to read. This is why the loops call Next before reading anything.
class vekFeatureITUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestOrder();
        TestEdges();
        return HasPassed();
    }

private:
    void TestOrder()
    {
        vekFeatureCO features;
        vekFeature* items[10];
        for (vekFeature*& item : items)
            features.Add(item = new vekBox());
        vekFeatureIT it(&features);
        // Reset puts the walk before the first feature. The walks in TestEdges do without it, so a
        // new one already stands there.
        it.Reset();
        int visited = 0;
        bool inOrder = true;
        while (it.Next())
        {
            // Once false, inOrder stays false, so a single wrong step fails check 1 even if later
            // steps match.
            inOrder = inOrder && it.GetIndex() == visited && it.GetFeature() == items[visited] &&
                      it.GetCurrent() == items[visited];
            ++visited;
        }
        Assert(1, inOrder, "The walk should visit the features in index order");
        Assert(2, visited == 10, "The walk should stop after the tenth feature");
        Assert(3, !it.Next(), "Next after the end should stay false");
        Assert(4, it.GetFeature() == nullptr, "The feature after the end should be null");
    }

    void TestEdges()
    {
        vekFeatureCO empty;
        vekFeatureIT overEmpty(&empty);
        Assert(10, !overEmpty.Next() && overEmpty.GetFeature() == nullptr, "A walk over nothing should end at once");

        vekFeatureIT withoutCollection(nullptr);
        Assert(11, !withoutCollection.Next() && withoutCollection.GetFeature() == nullptr,
               "A walk without a collection should end at once");

        vekFeatureCO features;
        features.Add(new vekBox());
        vekFeatureIT growing(&features);
        int visited = 0;
        while (growing.Next())
        {
            // Only the first visit adds a feature; adding on every visit would keep the walk from
            // ending. Next has to look at the present count: after index 0 the count is 2, so
            // index 1 is visited too and the walk ends with visited at 2.
            if (++visited == 1)
                features.Add(new vekBox());
        }
        Assert(12, visited == 2, "A feature added during the walk should be visited");
    }
};

VEK_REGISTER_UTEST(vekFeatureITUTest);
