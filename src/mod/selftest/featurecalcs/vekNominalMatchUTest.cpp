// Nominal matches: the unmatched default, index and distance, and which of two is better
// (shorter by more than 1e-9).

#include "vekNominalMatch.h"
#include "vekUTest.h"

#include <vector>

// Checks a match's index and distance, then runs a table of distance pairs through IsBetterThan.
// Both matches of a pair get index 10, so only the distances can decide.
class vekNominalMatchUTest : public vekUTest
{
public:
    bool Run() override
    {
        const vekNominalMatch none;
        Assert(1, none.GetIndex() == -1 && none.GetDistance() == 1e9 && !none.IsMatched(),
               "A default match should have index -1, distance 1e9 and not be matched");
        // The setters replace both constructor values, so a setter without effect would show.
        vekNominalMatch match(3, 4.0);
        match.SetIndex(5);
        match.SetDistance(6.0);
        Assert(2, match.GetIndex() == 5 && match.GetDistance() == 6.0 && match.IsMatched(),
               "The set index and distance should be kept");

        struct Row
        {
            double mine;
            double other;
            bool better;
        };
        // Equal distances are not better. Around the margin of 1e-9, a lead of 2e-9 counts and one
        // of 5e-10 does not. The last row sets a distance of 0 against 1e9, the distance of an
        // unmatched default.
        const std::vector<Row> rows = {
            {20.0, 30.0, true}, {40.0, 30.0, false}, {30.0, 30.0, false},
            {30.0 - 2e-9, 30.0, true}, {30.0 - 5e-10, 30.0, false}, {0.0, 1e9, true},
        };
        int check = 10;
        for (const Row& row : rows)
        {
            const vekNominalMatch mine(10, row.mine);
            const vekNominalMatch other(10, row.other);
            vekString message;
            message.Format("A match at %.12g should %sbe better than one at %.12g", row.mine, row.better ? "" : "not ",
                           row.other);
            Assert(check++, mine.IsBetterThan(other) == row.better, message);
        }
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekNominalMatchUTest);
