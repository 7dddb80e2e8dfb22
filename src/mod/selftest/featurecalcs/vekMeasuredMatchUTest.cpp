// Measured matches: the unmatched default, the given and changed index and distance, copies.

#include "vekMeasuredMatch.h"
#include "vekUTest.h"

// Checks a match's index and distance through construction, setters and copying. The index alone
// decides whether it counts as matched: -1 means unmatched, whatever the distance.
class vekMeasuredMatchUTest : public vekUTest
{
public:
    bool Run() override
    {
        const vekMeasuredMatch none;
        Assert(1, none.GetIndex() == -1 && none.GetDistance() == 1e9 && !none.IsMatched(),
               "A default match should have index -1, distance 1e9 and not be matched");

        vekMeasuredMatch match(10, 20.0);
        Assert(2, match.GetIndex() == 10 && match.GetDistance() == 20.0 && match.IsMatched(),
               "A match made with (10, 20) should keep both and be matched");
        // Index 0 is the lowest valid one, so a test for an index above 0 would fail here.
        match.SetIndex(0);
        Assert(3, match.IsMatched(), "Index 0 is a match");
        match.SetIndex(-1);
        match.SetDistance(2.5);
        Assert(4, !match.IsMatched() && match.GetDistance() == 2.5,
               "Setting index -1 should unmatch and the distance should be kept");

        // Goes through copy construction and then assignment, so the last check covers both. 0.125
        // is exact in binary and can be compared directly.
        const vekMeasuredMatch copy(vekMeasuredMatch(7, 0.125));
        vekMeasuredMatch assigned;
        assigned = copy;
        Assert(5, assigned.GetIndex() == 7 && assigned.GetDistance() == 0.125,
               "A copied and assigned match should keep index and distance");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekMeasuredMatchUTest);
