// Walking a tolerance collection of 100 pairs backwards and forwards, with growth in steps
// of 32 and index checks.

#include "vekMeasuredToleranceCO.h"
#include "vekMeasuredToleranceIT.h"
#include "vekUTest.h"

#include <cmath>

// Fills a collection with 100 pairs whose limits follow from their index, then walks it in both
// directions and recomputes the limits at each step. The first walk goes backwards from a fresh
// iterator, is reset and then goes forwards; a second iterator repeats the forward walk with the
// values checked. The flag ordered is shared by both value checks, so a mismatch backwards also
// fails check 7.
class vekMeasuredToleranceITUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekMeasuredToleranceCO collection;
        Assert(1, collection.GetMaxSize() == 0 && !collection.HasItem(0), "A new collection should have no cells");
        for (int i = 0; i < 100; ++i)
        {
            collection.Add(vekMeasuredTolerance(i * 0.4 + 0.1, i * 0.1));
            if (i == 0)
                Assert(2, collection.GetMaxSize() == 32, "The first Add should make 32 cells");
        }
        // 128 is the smallest multiple of 32 that holds 100 pairs, since 96 is too few.
        Assert(3, collection.GetMaxSize() == 128 && collection.GetCount() == 100, "100 pairs should take 128 cells");
        vekMeasuredToleranceIT it(collection, vekIterator::PLAIN);
        Assert(4, it.GetPosition() == -1, "A new walk should stand before the first pair");
        int backwards = 0;
        bool ordered = true;
        // From the starting position -1, Prev goes to the last pair, so the first round expects
        // index 99.
        while (it.Prev())
        {
            const int i = 99 - backwards;
            ordered = ordered && std::fabs(it.GetTolerance().GetUpper() - (i * 0.4 + 0.1)) <= 1e-12 &&
                      std::fabs(it.GetTolerance().GetLower() - i * 0.1) <= 1e-12;
            ++backwards;
        }
        Assert(5, backwards == 100 && ordered, "Decrment failed");
        it.Reset();
        int steps = 0;
        while (it.Next())
            ++steps;
        Assert(6, steps == 100, "After Reset the walk should take 100 steps forwards");
        vekMeasuredToleranceIT forwardsWalk(collection, vekIterator::PLAIN);
        int forwards = 0;
        while (forwardsWalk.Next())
            ordered = ordered && std::fabs(forwardsWalk.GetTolerance().GetLower() - forwards++ * 0.1) <= 1e-12;
        Assert(7, forwards == 100 && ordered, "A forward walk should visit the 100 pairs in order");
        // Index 100 is one past the end. The write to the pair answered must not stick: the next
        // call gives the default upper limit 2 again.
        vekMeasuredTolerance& outside = collection.GetAt(100);
        outside.SetUpper(99);
        Assert(8, collection.GetAt(100).GetUpper() == 2 && std::fabs(collection.GetAt(99).GetLower() - 9.9) <= 1e-12,
               "An index outside the collection should answer a default pair and change nothing held");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekMeasuredToleranceITUTest);
