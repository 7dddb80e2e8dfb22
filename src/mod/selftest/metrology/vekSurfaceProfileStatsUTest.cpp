// The four section counters on their own, and as a profile keeps them from the tags of
// the sections added.

#include "vekSurfaceProfileCO.h"
#include "vekSurfaceProfileStats.h"
#include "vekUTest.h"

// Checks the four counters twice with the same expected numbers: first raised directly, then
// raised by a profile as tagged sections are added to it. The expected counts 1, 2, 3 and 4 all
// differ, so two counters swapped by mistake cannot pass. The filled profile is then shrunk and
// reset in turn, each step working on what the one before left.
class vekSurfaceProfileStatsUTest : public vekUTest
{
public:
    bool Run() override
    {
        int n = 1;
        vekSurfaceProfileStats stats;
        CheckCounts(n, stats, 0, 0, 0, 0, "new");
        stats.AddOffSurface();
        for (int i = 0; i < 2; ++i)
            stats.AddOnSurface();
        for (int i = 0; i < 3; ++i)
            stats.AddRotational();
        for (int i = 0; i < 4; ++i)
            stats.AddTranslational();
        CheckCounts(n, stats, 1, 2, 3, 4, "after adding");
        stats.Clear();
        CheckCounts(n, stats, 0, 0, 0, 0, "after Clear");

        vekSurfaceProfileCO profile;
        // One -1 counts as off surface, two 1s as on surface, three 3s as rotational and four 2s
        // as translational. The tags 0, 7 and -2 add a section but raise no counter, so 13
        // sections give a total count of 10.
        for (int tag : {-1, 1, 1, 3, 3, 3, 2, 2, 2, 2, 0, 7, -2})
        {
            vekSurfaceProfileSection section;
            section.SetTag(tag);
            profile.Add(section);
        }
        CheckCounts(n, profile.GetStats(), 1, 2, 3, 4, "profile tagged -1 1 1 3 3 3 2 2 2 2 0 7 -2");
        Assert(n++, profile.GetAt(11)->GetTag() == 7, "A tag that is not counted should still be stored");
        profile.Shrink(100);
        Assert(n++, profile.GetCount() == 13, "Shrinking to more sections than held should keep the 13 held");
        profile.Shrink(11);
        // Indices 0 to 10 remain: the last is the section tagged 0, with the last tag 2 before it
        // at index 9, while the 7 at index 11 is gone. The count is tested first because GetAt
        // answers null outside the profile.
        Assert(n++, profile.GetCount() == 11 && profile.GetAt(11) == nullptr && profile.GetAt(10)->GetTag() == 0 && profile.GetAt(9)->GetTag() == 2,
               "Shrinking to 11 should keep the first 11 sections");
        profile.Reset();
        CheckCounts(n, profile.GetStats(), 0, 0, 0, 0, "profile after reset");
        return HasPassed();
    }

private:
    // Puts expected and actual counts into one message, so a failure shows at once which counter
    // is off. It takes one check number per call, through the reference.
    void CheckCounts(int& n, const vekSurfaceProfileStats& stats, int off, int on, int rotational, int translational,
                     const char* when)
    {
        vekString text;
        text.Format("Counts %s: expected off %d on %d rotational %d translational %d, got %d %d %d %d", when, off, on,
                    rotational, translational, stats.GetOffSurfaceCount(), stats.GetOnSurfaceCount(),
                    stats.GetRotationalCount(), stats.GetTranslationalCount());
        Assert(n++, stats.GetOffSurfaceCount() == off && stats.GetOnSurfaceCount() == on &&
                        stats.GetRotationalCount() == rotational && stats.GetTranslationalCount() == translational,
               text.GetString());
    }
};

VEK_REGISTER_UTEST(vekSurfaceProfileStatsUTest);
