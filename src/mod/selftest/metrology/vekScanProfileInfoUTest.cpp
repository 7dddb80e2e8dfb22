// The profile-scan request: every field defined at construction, and one round trip each.

#include "vekScanProfileInfo.h"
#include "vekUTest.h"

class vekScanProfileInfoUTest : public vekUTest
{
public:
    bool Run() override
    {
        int n = 1;
        // Nothing is set before the first group of checks, so they see only what the constructor
        // left. They must stay ahead of the setters below.
        vekScanProfileInfo r;
        Assert(n++, r.GetSurfaceStartPoint() == 0 && !r.IsClosed(), "Start point 0 and not closed at construction");
        Assert(n++, r.GetValue1() == 0.0 && r.GetValue2() == 0.0 && r.GetValue3() == 0.0,
               "The three values should be 0 at construction");
        Assert(n++, r.GetRange().GetMin() == 0.0 && r.GetRange().GetMax() == 0.0 && r.GetVector() == vekVector(),
               "Range (0, 0) and a zero vector at construction");
        Assert(n++, r.GetSurfaceProfile().GetCount() == 0 && r.GetTokens().GetCount() == 0 && r.GetText().IsEmpty(),
               "Profile, tokens and text should start empty");
        Assert(n++, r.GetTag().CompareWithCase("BADTAG"), "The record should carry the base's tag");

        // The three values differ in size and sign, so a setter or getter that reached a
        // neighbouring field would show up. All the numbers are exactly representable in binary,
        // which makes the comparisons with == valid.
        r.SetSurfaceStartPoint(12);
        r.SetIsClosed(true);
        r.SetValue1(1.5);
        r.SetValue2(-2.5);
        r.SetValue3(3.5);
        r.SetText("Profile A");
        r.SetVector(vekVector(0, 0, 1));
        r.SetRange(vekRange(-4, 4));
        // Adds through the getter itself, so the getter must hand out the record's own profile. If
        // it returned a copy, the section would be lost and the count below would be 0.
        r.GetSurfaceProfile().Add(vekSurfaceProfileSection());
        Assert(n++, r.GetSurfaceStartPoint() == 12 && r.IsClosed(), "Start point and closed flag should read back");
        Assert(n++, r.GetValue1() == 1.5 && r.GetValue2() == -2.5 && r.GetValue3() == 3.5,
               "The three values should read back");
        Assert(n++, r.GetText().CompareWithCase("Profile A") && r.GetVector() == vekVector(0, 0, 1) &&
                        r.GetRange().GetMin() == -4 && r.GetRange().GetMax() == 4,
               "Text, vector and range should read back");
        Assert(n++, r.GetSurfaceProfile().GetCount() == 1, "The profile should hold the section added");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekScanProfileInfoUTest);
