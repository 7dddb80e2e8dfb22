// The tagged record base: its defaults, setters, copy, assignment and equality.

#include "vekBaseInfo.h"
#include "vekUTest.h"

class vekBaseInfoUTest : public vekUTest
{
public:
    bool Run() override
    {
        int n = 1;
        const vekError none(0);
        // Has both a code and a hint, so the copy and assignment checks below compare more than a
        // bare number.
        const vekError hinted(-1, vekString("A Hint here"));
        vekBaseInfo b1;
        Assert(n++, none.IsEqual(b1.GetError()), "Expected the initial error to be no error");
        Assert(n++, b1.GetTag().CompareWithCase("BADTAG"), "Expected initial tag to be BADTAG");

        vekBaseInfo b2;
        b2.SetError(hinted);
        // Asking both questions also rules out an IsEqual that would answer true for any pair.
        Assert(n++, hinted.IsEqual(b2.GetError()) && !none.IsEqual(b2.GetError()), "Expected the error to have changed");
        b2.SetTag("Test tag here");
        Assert(n++, b2.GetTag().CompareWithCase("Test tag here"), "Expected the tag to have changed");

        const vekBaseInfo b4(b2);
        Assert(n++, hinted.IsEqual(b4.GetError()), "A copy should carry the error with its hint");
        Assert(n++, b4.GetTag().CompareWithCase("Test tag here"), "A copy should carry the tag");
        // Default construction followed by assignment exercises the operator; the line for b4
        // above uses the copy constructor.
        vekBaseInfo b6;
        b6 = b2;
        Assert(n++, hinted.IsEqual(b6.GetError()), "An assignment should carry the error with its hint");
        Assert(n++, b6.GetTag().CompareWithCase("Test tag here"), "An assignment should carry the tag");
        Assert(n++, b6 == b2, "A record and its copy should be equal");

        Assert(n++, vekBaseInfo() == vekBaseInfo(), "Expected the two to be the same");
        vekBaseInfo lower;
        // Differs from b1's initial "BADTAG" in case only, and neither record has an error, so
        // this equality rests on how tags are compared.
        lower.SetTag("badtag");
        Assert(n++, lower == b1, "Tags should compare ignoring case");
        // Here the tag and the error differ together, so this check does not show which of them
        // decided.
        Assert(n++, !(b1 == b2), "Records with different tags and errors should differ");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekBaseInfoUTest);
