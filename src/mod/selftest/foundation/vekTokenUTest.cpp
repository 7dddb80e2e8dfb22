// One lexical token: text and category, numeric arguments, argument text, keys, the
// active flag and copies.

#include "vekToken.h"
#include "vekUTest.h"

class vekTokenUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestNewToken();
        TestArguments();
        TestCopies();
        return HasPassed();
    }

private:
    void TestNewToken()
    {
        const vekToken token("X()", 4);
        Assert(1, SameText(token.GetText(), "X()") && token.GetCategory() == 4, "A new token should keep its text and category");
        // The single argument is there from the start, so the count of a new token is 1 and not 0.
        Assert(2, token.GetArgCount() == 1 && token.GetArg(0) == 0.0, "A new token should hold one argument value 0");
        Assert(3, !token.IsActive() && token.GetKeys().GetCount() == 0 && token.GetArgText().IsEmpty(),
               "A new token should be inactive, without keys and without argument text");
        Assert(4, vekToken().GetCategory() == 0 && vekToken().IsEmpty(), "A default token should be empty with category 0");

        vekToken changed("A");
        changed.Set("B", 9);
        // Comes after Set, which has just given the category 9; the check must find the later
        // value 10.
        changed.SetCategory(10);
        changed.Activate();
        Assert(5, SameText(changed, "B") && changed.GetCategory() == 10 && changed.IsActive(), "Set, SetCategory and Activate should change the token");
        changed.Deactivate();
        Assert(6, !changed.IsActive(), "Deactivate should clear the active flag");
    }

    void TestArguments()
    {
        vekToken token("T");
        // Index 2 lies beyond the one argument of a new token, so the count grows to 3 and the
        // skipped index 1 is filled with 0.
        token.SetArg(2.3, 2);
        Assert(10, token.GetArgCount() == 3 && token.GetArg(0) == 0.0 && token.GetArg(1) == 0.0 && token.GetArg(2) == 2.3,
               "SetArg(2.3, 2) on a new token should give the values 0, 0, 2.3");
        token.SetArg(1.5, 0);
        // A negative index is ignored: the count stays 3 and no value changes.
        token.SetArg(9.0, -1);
        Assert(11, token.GetArgCount() == 3 && token.GetArg(0) == 1.5, "SetArg inside the arguments should replace, a negative index nothing");
        // The answer 0 is also a valid value, as at index 1 here. Only GetArgCount tells a missing
        // argument from one that is 0.
        Assert(12, token.GetArg(7) == 0.0 && token.GetArg(-1) == 0.0, "GetArg outside the arguments should answer 0");
        token.SetArgText("(1,2)");
        AssertText(13, token.GetArgText(), "(1,2)", "SetArgText should keep the argument text");
    }

    void TestCopies()
    {
        // Every part gets a value that a new token does not have, so a part the copy leaves out
        // shows up as its default.
        vekToken token("Move", 3);
        token.SetArg(4.0, 1);
        token.SetArgText("arg");
        token.Activate();
        token.GetKeys().Add("K1");

        vekToken copy(token);
        Assert(20, SameText(copy, "Move") && copy.GetCategory() == 3 && copy.GetArgCount() == 2 && copy.GetArg(1) == 4.0 &&
                       SameText(copy.GetArgText(), "arg") && copy.IsActive() && copy.GetKeys().GetCount() == 1,
               "The copy constructor should copy text, category, arguments, argument text, keys and flag");

        // Starts with another text and category, which CopyFrom has to overwrite and not merge.
        vekToken target("Other", 1);
        target.CopyFrom(token);
        // Changes the source after the copy was made. If the two tokens shared their arguments or
        // keys, target would now answer 8.0 at index 1 or hold two keys; it must keep 4.0 and one
        // key.
        token.SetArg(8.0, 1);
        token.GetKeys().Add("K2");
        Assert(21, target.GetArg(1) == 4.0 && target.GetKeys().GetCount() == 1 && target.GetCategory() == 3 && SameText(target, "Move"),
               "CopyFrom should copy everything, independent of later changes to the source");
        // Source and target are one object here. A copy that cleared the target before reading the
        // source would lose the text and both arguments.
        target.CopyFrom(target);
        Assert(22, target.GetArgCount() == 2 && SameText(target, "Move"), "CopyFrom of the token itself should change nothing");
    }
};

VEK_REGISTER_UTEST(vekTokenUTest);
