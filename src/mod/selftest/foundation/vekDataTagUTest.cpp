// Tags of measured items: construction, copies, numbers, comparison and validity.

#include "vekDataTag.h"
#include "vekUTest.h"

// Exercises a tag that holds text but can also be set, read and compared as a number. The checks
// share no state, since each works on tags built inside Run, and HasPassed gives the combined
// answer.
class vekDataTagUTest : public vekUTest
{
public:
    bool Run() override
    {
        const vekDataTag tag("12345");
        const vekDataTag copied(tag);
        vekDataTag assigned;
        assigned = tag;
        Assert(1, copied == tag && assigned == tag && !(assigned != tag), "Copied and assigned tags should equal the original");
        Assert(2, vekDataTag("one") != vekDataTag("two"), "Tags \"one\" and \"two\" should differ");
        Assert(3, vekDataTag("Abc") == vekDataTag("aBC"), "Tags should compare ignoring case");

        vekDataTag number;
        number.SetTagNumber(999);
        Assert(10, number.GetTagNumber() == 999 && SameText(number.GetTag(), "999") && number == 999 && number != 998,
               "After SetTagNumber(999) the tag should read 999");
        // The tag still holds "999" here, so reading "42" afterwards shows that assigning a number
        // replaces the old text.
        number = 42;
        Assert(11, SameText(number.GetTag(), "42") && SameText(vekDataTag(7).GetTag(), "7"), "A number should become its decimal text");
        Assert(12, vekDataTag("abc").GetTagNumber() == -1 && vekDataTag("").GetTagNumber() == -1,
               "A tag without a number should read -1");
        // Reading stops at the point, so "12.5" gives 12 and the 5 is dropped.
        Assert(13, vekDataTag("12.5").GetTagNumber() == 12, "A tag should read its first integer");

        vekDataTag minusOne;
        minusOne.SetTagNumber(-1);
        Assert(20, SameText(vekDataTag().GetTag(), "-1") && !vekDataTag().IsValid(), "A default tag should be \"-1\" and not valid");
        Assert(21, !vekDataTag("").IsValid() && !minusOne.IsValid(), "An empty tag and a tag set to -1 should not be valid");
        // A tag such as "valid" has no digits, so its number reads -1 like that of an invalid tag.
        // Validity therefore can't be decided from GetTagNumber alone, and 0 counts as a real
        // number.
        Assert(22, vekDataTag("valid").IsValid() && vekDataTag(0).IsValid(), "Tags \"valid\" and \"0\" should be valid");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekDataTagUTest);
