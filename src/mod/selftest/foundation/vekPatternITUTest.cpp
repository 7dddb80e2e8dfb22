// Walks over a collection of compiled patterns.

#include "vekPattern.h"
#include "vekPatternCO.h"
#include "vekPatternIT.h"
#include "vekString.h"
#include "vekUTest.h"

// Walks a small collection forwards, backwards, read-only and with a null slot. A new walk stands
// before the first pattern, and a slot becomes current only once Next or Prev has answered true.
// The walks share one collection, whose patterns are local variables it does not own.
class vekPatternITUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekPattern a("a");
        vekPattern b("b");
        vekPattern c("c");
        vekPatternCO patterns;
        patterns.Add(&a);
        patterns.Add(&b);
        patterns.Add(&c);

        vekPatternIT forward(&patterns);
        Assert(1, forward.GetPattern() == nullptr, "Before the first Next there should be no current pattern");
        vekPattern* seen[3] = {};
        int steps = 0;
        while (forward.Next())
        {
            // Guards the array if a walk runs too long; steps goes on counting, so check 3 still
            // reports it.
            if (steps < 3)
                seen[steps] = forward.GetPattern();
            Assert(2, forward.IsLast() == (steps == 2), "IsLast should be true at the third pattern only");
            ++steps;
        }
        Assert(3, steps == 3 && seen[0] == &a && seen[1] == &b && seen[2] == &c, "A forward walk should give the patterns in order");
        Assert(4, forward.GetPattern() == nullptr, "Past the end there should be no current pattern");

        vekPatternIT backward(&patterns);
        backward.Reset();
        vekString order;
        while (backward.Prev())
            order += backward.GetPattern()->GetPattern();
        Assert(5, order.CompareWithCase("cba"), "A backward walk should give the patterns last first");

        const vekPatternCO& readOnly = patterns;
        vekPatternIT constWalk(&readOnly);
        Assert(6, constWalk.GetContainer() == nullptr && constWalk.Next() && constWalk.GetPattern() == &a,
               "A read-only walk should read the collection's patterns");

        // Added only now, as the earlier walks count on three patterns. GetPattern answers null
        // for this slot as well as past the end, so a loop must go by what Next answers.
        patterns.Add(nullptr);
        vekPatternIT withNull(&patterns);
        int nulls = 0;
        while (withNull.Next())
            nulls += withNull.GetPattern() == nullptr ? 1 : 0;
        Assert(7, nulls == 1, "A null slot should come out as null");

        // The cast picks the constructor, since a bare nullptr would fit both the const and the
        // non-const pointer.
        vekPatternIT none(static_cast<vekPatternCO*>(nullptr));
        Assert(8, !none.Next() && none.GetPattern() == nullptr, "A walk over no collection should give nothing");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekPatternITUTest);
