// The tokens of one parsed line: adding, growing, look-ups, copies, comparison and the
// release of the tokens.

#include "vekToken.h"
#include "vekTokenCO.h"
#include "vekUTest.h"

namespace
{
// Counts across the whole program run, so TestRelease sets it to 0 before it makes its first
// token.
int s_destroyed = 0;

// A token that counts its destruction.
class CountedToken : public vekToken
{
public:
    explicit CountedToken(const char* text, int category = 0)
        : vekToken(text, category)
    {
    }
    // Runs when the collection deletes the token through a vekToken pointer; override compiles
    // only because the base destructor is virtual.
    ~CountedToken() override { ++s_destroyed; }
};

// Gives the text at index i the category i + 1, so three texts get the categories 1, 2 and 3, and
// none has the default 0. The look-up and assign tests rely on these numbers.
void Fill(vekTokenCO& tokens, const char* const* texts, int n)
{
    for (int i = 0; i < n; ++i)
        tokens.Add(new vekToken(texts[i], i + 1));
}
} // namespace

class vekTokenCOUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestAddAndGrow();
        TestLookups();
        TestEquality();
        TestAssign();
        TestRelease();
        return HasPassed();
    }

private:
    void TestAddAndGrow()
    {
        vekTokenCO tokens(true);
        Assert(1, tokens.GetCount() == 0 && tokens.GetMaxSize() == 0 && !tokens.IsSet(0), "A new collection should be empty without storage");
        // The category equals the index, so a token that was lost or moved while the storage grew
        // would show up as a wrong category.
        for (int i = 0; i < 300; ++i)
            tokens.Add(new vekToken("T", i));
        // One step of 256 slots is too small for 300 tokens, a second step gives 512.
        Assert(2, tokens.GetCount() == 300 && tokens.GetMaxSize() == 512, "300 tokens should need two steps of 256 slots");
        Assert(3, tokens.GetAt(299)->GetCategory() == 299 && tokens.IsSet(0), "Tokens should keep their order across growth");
        // 300 equals the count and is thus the first index past the end; -1 is the one before the
        // start.
        Assert(4, tokens.GetAt(300) == nullptr && tokens.GetAt(-1) == nullptr && !tokens.IsSet(300),
               "An index outside the collection should give no token");
        // The null takes slot 300 and raises the count to 301. GetAt would answer null for it just
        // as for an index outside, so count and IsSet together tell the two apart.
        tokens.Add(nullptr);
        Assert(5, tokens.GetCount() == 301 && !tokens.IsSet(300), "A null token is held but not set");
    }

    void TestLookups()
    {
        vekTokenCO tokens(true);
        const char* const texts[] = {"Alpha", "Beta", "Gamma"};
        Fill(tokens, texts, 3);
        // A new token holds one argument; setting index 3 stretches it to the indices 0 to 3,
        // which is the 4 in the total of 6 below.
        tokens.GetAt(2)->SetArg(1.0, 3);
        Assert(10, tokens.IndexOf("BETA") == 1 && tokens.Contains("gamma") && tokens.IndexOf("Delta") == -1 && !tokens.Contains("Delta"),
               "IndexOf and Contains should find texts ignoring case");
        Assert(11, tokens.IndexOfCategory(3) == 2 && tokens.HasCategory(1) && tokens.IndexOfCategory(9) == -1 && !tokens.HasCategory(9),
               "IndexOfCategory and HasCategory should find the first token of a category");
        // Has the text of the first token but another address. It lives on the stack and is not
        // added, so the collection must not come to delete it.
        vekToken outsider("Alpha");
        Assert(12, tokens.ContainsToken(tokens.GetAt(0)) && !tokens.ContainsToken(&outsider),
               "ContainsToken should look for the pointer, not the text");
        Assert(13, tokens.GetArgTotal() == 6, "GetArgTotal should add up the argument counts (1 + 1 + 4)");
    }

    void TestEquality()
    {
        vekTokenCO upper(true);
        vekTokenCO lower(true);
        const char* const upperTexts[] = {"X()", "Y()", "Z()"};
        const char* const lowerTexts[] = {"x()", "y()", "z()"};
        Fill(upper, upperTexts, 3);
        Fill(lower, lowerTexts, 3);
        // Category and argument value now differ from those in upper, yet the collections must
        // still count as equal: the texts decide, without regard to case. SetArg at index 0
        // replaces the value and leaves the argument count at 1.
        lower.GetAt(0)->SetCategory(77);
        lower.GetAt(1)->SetArg(5.0, 0);
        Assert(20, upper.IsEqual(lower) && !upper.IsNotEqual(lower), "X(), Y(), Z() and x(), y(), z() should be equal");
        lower.Add(new vekToken("W()"));
        Assert(21, !upper.IsEqual(lower) && upper.IsNotEqual(lower), "Collections of different counts should differ");
        // Same count and same spelling as upper, so the order is the one thing left that can make
        // the two differ.
        vekTokenCO swapped(true);
        const char* const swappedTexts[] = {"Y()", "X()", "Z()"};
        Fill(swapped, swappedTexts, 3);
        Assert(22, !upper.IsEqual(swapped), "The order of the texts should count");
    }

    void TestAssign()
    {
        vekTokenCO source(true);
        const char* const texts[] = {"A", "B"};
        Fill(source, texts, 2);
        // Flag and category are checked apart from IsEqual, since equality takes no notice of the
        // category and would not reveal one that was not copied.
        source.GetAt(1)->Activate();
        vekTokenCO target(true);
        // Must be gone after Assign: a count of 3 would mean that the copies were appended.
        target.Add(new vekToken("Old"));
        target.Assign(source);
        Assert(30, target.GetCount() == 2 && target.IsEqual(source) && target.GetAt(1)->IsActive() && target.GetAt(1)->GetCategory() == 2,
               "Assign should replace the tokens by copies of the other's");
        Assert(31, target.GetAt(0) != source.GetAt(0) && !target.ContainsToken(source.GetAt(0)), "Assign should copy, not share the tokens");
    }

    void TestRelease()
    {
        s_destroyed = 0;
        {
            // Made with the owns flag off; the counts below expect the tokens to be deleted all
            // the same.
            vekTokenCO tokens(false);
            tokens.Add(new CountedToken("a"));
            tokens.Add(new CountedToken("b"));
            tokens.Add(new CountedToken("c"));
            tokens.Shrink(2);
            Assert(40, s_destroyed == 1 && tokens.GetCount() == 2, "Shrink should delete the tokens it drops");
            // 5 is above the count of 2, so nothing may be dropped or added.
            tokens.Shrink(5);
            Assert(41, tokens.GetCount() == 2, "Shrink must never raise the count");
            // Deletes the two tokens that Shrink left, which brings the counter from 1 to 3.
            tokens.Reset();
            Assert(42, s_destroyed == 3 && tokens.GetCount() == 0 && tokens.GetMaxSize() == 0,
                   "Reset should delete every token and free the storage, owns flag or not");
            tokens.Add(new CountedToken("d"));
            Assert(43, tokens.GetCount() == 1 && !tokens.OwnsTokens(), "The collection should be usable after Reset");
        }
        // Has to stand behind the inner block, because the collection is destroyed at its closing
        // brace. Token "d" is the fourth deletion, after one by Shrink and two by Reset.
        Assert(44, s_destroyed == 4, "Destroying the collection should delete its tokens");
    }
};

VEK_REGISTER_UTEST(vekTokenCOUTest);
