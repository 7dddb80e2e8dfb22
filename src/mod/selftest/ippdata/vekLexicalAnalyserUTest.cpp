// The lexical analyser: top-level commas cut, commas inside parentheses do not; the first
// matching rule gives the category and its registers the arguments; empty items and
// repeated unique categories are reported; more rules than the old fixed table held.

#include "vekBenchmark.h"
#include "vekLexicalAnalyser.h"
#include "vekString.h"
#include "vekUTestProcessorTimer.h"
#include "vekToken.h"
#include "vekTokenIT.h"
#include "vekUTest.h"

namespace
{
// Drives the analyser from rule to token: each check builds its own analyser, adds rules of
// pattern, category and unique flag, analyses a text, then looks at the return value and the
// tokens left behind. The return values met here are 0 for success, 1 for an empty item and 4 for
// a repeated unique category. Category 0 marks an item no rule matched, and category 1 the single
// token of an empty text. Several checks analyse repeatedly with one object, so they also rely on
// every analysis replacing the tokens of the one before.
#define NUMBER R"(\( *[-+]?[0-9]*[\.]?[0-9]*\([eE][-+]?[0-9][0-9]*\)? *\))"
// In these patterns a plain parenthesis is a literal character and an escaped one opens or closes
// a register. X(10) therefore needs its parentheses in the text, but the register holds only 10.
const char* const RULE_X = "^X(" NUMBER ")$";
const char* const RULE_Y = "^Y(" NUMBER ")$";
const char* const RULE_Z = "^Z(" NUMBER ")$";
// Each NUMBER brings two registers, the number and its optional exponent, so this rule has six
// although IJK takes three values.
const char* const RULE_IJK = "^IJK(" NUMBER "," NUMBER "," NUMBER ")$";
const char* const RULE_CLOSED = "^Closed(" NUMBER ")$";
// The whole list is one register, commas included. The class excludes a closing parenthesis, so
// Data(1,2) matches but Data(1,(2,3)) does not.
const char* const RULE_DATA = R"(^Data *(\([^)]+\))$)";
#undef NUMBER

// All six rules are unique, so a text analysed with them may hold each category once;
// CheckDuplicates depends on this.
void AddScanRules(vekLexicalAnalyser& analyser)
{
    analyser.AddRule(RULE_X, 16, true);
    analyser.AddRule(RULE_Y, 17, true);
    analyser.AddRule(RULE_Z, 18, true);
    analyser.AddRule(RULE_IJK, 19, true);
    analyser.AddRule(RULE_CLOSED, 44, true);
    analyser.AddRule(RULE_DATA, 62, true);
}
} // namespace

class vekLexicalAnalyserUTest : public vekUTest
{
public:
    bool Run() override
    {
        SetBenchmark(new vekBenchmark());
        CheckScanArguments();
        CheckNumbers();
        CheckSingleToken();
        CheckEmpty();
        CheckDuplicates();
        CheckAllCharacters();
        CheckBlanksAndArguments();
        CheckManyRules();
        return HasPassed();
    }

private:
    void CheckScanArguments()
    {
        vekLexicalAnalyser analyser;
        AddScanRules(analyser);
        analyser.Analyse(vekString("X(10), Y(10), Z(10), IJK(0,2,3), Closed(1), Data(1,2,3,4,5,6)"));
        const vekTokenCO& tokens = analyser.GetTokens();
        // Stops here on a wrong count, because the loop below reads six tokens by index.
        if (!Assert(0, tokens.GetCount() == 6, "Incorrect TokenCount"))
            return;
        // Same order as the items in the text: token i must carry categories[i].
        const int categories[] = {16, 17, 18, 19, 44, 62};
        const char* const messages[] = {"Should be the X arg", "Should be the Y arg", "Should be the Z arg",
                                        "Should be the IJK arg", "Should be the Closed arg", "Should be the Data arg"};
        for (int i = 0; i < 6; ++i)
            Assert(1 + i, tokens.GetAt(i)->GetCategory() == categories[i], messages[i]);
    }

    void CheckNumbers()
    {
        vekLexicalAnalyser analyser;
        // Not unique, because a thousand tokens share category 6 and the second would otherwise be
        // reported as a repeat.
        analyser.AddRule("^[0-9-+][0-9]*$", 6, false);
        vekString text("0");
        for (int i = 1; i < 1000; ++i)
        {
            text += ",";
            text += vekString(i);
        }
        // Best of three: one run on a loaded machine shares its caches with the load.
        const double took = vekUTestProcessorTimer::Best(3, [&] { analyser.Analyse(text); });
        AssertFactoredTime(1, took, 1.0, "Time to parse 1000 ints");

        bool categories = true;
        bool integers = true;
        bool values = true;
        vekTokenIT it(&analyser.GetTokens());
        // The iterator is advanced by Next before the first GetToken, so the loop also copes with
        // an empty list.
        it.Reset();
        int position = 0;
        while (it.Next())
        {
            const vekToken* token = it.GetToken();
            // Starts at -1, which equals no position. Once one token fails to convert, the short
            // circuit below skips later conversions, value stays -1 and check 9 fails along with
            // check 8.
            int value = -1;
            categories = categories && token->GetCategory() == 6;
            integers = integers && token->GetText().GetAsInteger(value);
            values = values && value == it.GetPosition();
            ++position;
        }
        Assert(7, categories, "Expected Int: every number should have the category 6");
        Assert(8, integers, "Expect int: every token should read as an integer");
        Assert(9, values && position == 1000, "Wrong Value: the tokens should be 0 to 999 in order");
    }

    void CheckSingleToken()
    {
        vekLexicalAnalyser analyser;
        // This rule matches anything, so the check is about cutting alone: the nested parentheses
        // must come through as one token with its text unchanged.
        analyser.AddRule(".*", 2, false);
        Assert(10, analyser.Analyse(vekString("Format(X())")) == 0, "Shoudl be no error");
        Assert(11, analyser.GetCount() == 1, "Should be 1 token");
        // The count is tested again in front of GetAt so that a missing token fails the check
        // instead of being indexed. The same guard recurs below.
        Assert(12, analyser.GetCount() == 1 && analyser.GetAt(0)->GetText().CompareWithCase("Format(X())"), "Wrong Token");
    }

    void CheckEmpty()
    {
        vekLexicalAnalyser analyser;
        // Empty text is no error although an empty item is one: it yields a single empty token of
        // category 1, with no rule added.
        Assert(13, analyser.Analyse(vekString("")) == 0, "Expect no Error");
        Assert(14, analyser.GetCount() == 1, "Expected 1 Token");
        Assert(15, analyser.GetCount() == 1 && analyser.GetAt(0)->GetCategory() == 1 && analyser.GetAt(0)->IsEmpty(),
               "Expected No Args");

        // The blank after the first comma is skipped, so the second comma ends an item with
        // nothing in it. The error leaves the tokens already cut in place and adds none for the
        // empty item.
        Assert(16, analyser.Analyse(vekString("Hello, ,")) == 1, "Expected mising arg Error");
        Assert(30, analyser.GetCount() == 1 && analyser.GetAt(0)->GetText().CompareWithCase("Hello"),
               "The item before the empty one should stay");
        Assert(31, analyser.Analyse(vekString(",Hello")) == 1, "A leading comma is an empty item");
        // Unlike a leading comma, one at the very end opens no further item, so no empty token
        // appears.
        Assert(32, analyser.Analyse(vekString("A,")) == 0 && analyser.GetCount() == 1,
               "A trailing comma should end the text without error");
        Assert(33, analyser.Analyse(vekString("A")) == 0 && analyser.GetCount() == 1 && analyser.GetAt(0)->GetCategory() == 0 &&
                       analyser.GetAt(0)->GetKeys().GetCount() == 0,
               "A text no rule matches should give category 0 without arguments");
    }

    void CheckDuplicates()
    {
        vekLexicalAnalyser unique;
        unique.AddRule(".*", 9, true);
        // What counts as repeated is the category, not the text: the rule matches everything, so
        // any two items would collide in category 9.
        Assert(17, unique.Analyse(vekString("Hello, Hello")) == 4, "Duplicate Arg expected");
        Assert(34, unique.Analyse(vekString("Hello")) == 0, "One item of a unique category is no duplicate");
        Assert(35, unique.Analyse(vekString("Hello, Hello")) == 4, "The used marks should be cleared for every analysis");

        vekLexicalAnalyser plain;
        plain.AddRule(".*", 9, false);
        Assert(36, plain.Analyse(vekString("Hello, Hello")) == 0 && plain.GetCount() == 2,
               "Without the unique flag the same text should give two tokens");

        vekLexicalAnalyser scan;
        AddScanRules(scan);
        // X(1) and X(3) differ in text but share category 16, and the Y between them does not
        // reset the mark.
        Assert(37, scan.Analyse(vekString("X(1), Y(2), X(3)")) == 4, "A second X should be a repeated unique item");
    }

    void CheckAllCharacters()
    {
        vekString t;
        for (char c = '!'; c <= '}'; ++c)
        {
            // A comma would cut the text. The opening parenthesis comes just before the closing
            // one in character order, so t is balanced and the comma joining the two copies below
            // is at top level.
            if (c != ',')
                t.AppendChar(c);
        }
        vekLexicalAnalyser analyser;
        // With no rules added both tokens get category 0, which is not an error.
        Assert(18, analyser.Analyse(t + "," + t) == 0, "Expect no Error");
        Assert(19, analyser.GetCount() == 2, "Expected 2 Tokens");
        Assert(20, analyser.GetCount() == 2 && analyser.GetAt(0)->GetText().CompareWithCase(t), "Wrong Token");
        Assert(21, analyser.GetCount() == 2 && analyser.GetAt(1)->GetText().CompareWithCase(t), "Wrong Token");
    }

    // Blanks stay where the text has them except after a separating comma; the registers
    // that matched something are the arguments.
    void CheckBlanksAndArguments()
    {
        vekLexicalAnalyser analyser;
        AddScanRules(analyser);
        // Only the blanks and the tab after the first comma are dropped. Those at the start and
        // before that comma stay in the item, giving " X(1) ".
        analyser.Analyse(vekString(" X(1) ,  \tIJK(0,2,3),Z(1.45044E+001)"));
        const char* const texts[] = {" X(1) ", "IJK(0,2,3)", "Z(1.45044E+001)"};
        bool same = analyser.GetCount() == 3;
        for (int i = 0; same && i < 3; ++i)
            same = analyser.GetAt(i)->GetText().CompareWithCase(texts[i]);
        Assert(40, same, "The items should be \" X(1) \", \"IJK(0,2,3)\" and \"Z(1.45044E+001)\"");

        const vekStringArray& ijk = analyser.GetAt(1)->GetKeys();
        // Of the six registers of RULE_IJK the three exponents match nothing and are left out, so
        // the keys close up to 0, 2 and 3.
        Assert(41, analyser.GetAt(1)->GetCategory() == 19 && ijk.GetCount() == 3 && ijk.GetString(0).CompareWithCase("0") &&
                       ijk.GetString(1).CompareWithCase("2") && ijk.GetString(2).CompareWithCase("3"),
               "The arguments of IJK(0,2,3) should be 0, 2 and 3");
        const vekStringArray& z = analyser.GetAt(2)->GetKeys();
        // The exponent register lies inside the number register, so E+001 appears twice: at the
        // end of key 0 and alone as key 1.
        Assert(42, analyser.GetAt(2)->GetCategory() == 18 && z.GetCount() == 2 && z.GetString(0).CompareWithCase("1.45044E+001") &&
                       z.GetString(1).CompareWithCase("E+001"),
               "The arguments of Z(1.45044E+001) should be the number and its exponent");
        Assert(43, analyser.GetAt(0)->GetCategory() == 0, "\" X(1) \" has blanks around it and should match no rule");

        // Commas at depth one and two are kept; the one after the second closing parenthesis is
        // back at top level and cuts. The Data item fits no rule, yet the result is still 0.
        Assert(44, analyser.Analyse(vekString("Data(1,(2,3)),X(1)")) == 0 && analyser.GetCount() == 2,
               "Nested parentheses should keep their commas");
        // A depth allowed to fall to -1 here would no longer be zero at the comma, and the text
        // would stay one item.
        Assert(45, analyser.Analyse(vekString("a),b")) == 0 && analyser.GetCount() == 2 &&
                       analyser.GetAt(0)->GetText().CompareWithCase("a)"),
               "A \")\" without its \"(\" should not hide the next comma");
    }

    // More rules than a fixed table of 100 could hold are kept and found.
    void CheckManyRules()
    {
        vekLexicalAnalyser analyser;
        for (int i = 0; i < 250; ++i)
        {
            vekString rule;
            // The end anchor matters because the first matching rule wins: without it R249 would
            // be taken by the rule for R2 and get 1002 instead of 1249.
            rule.Format("^R%d$", i);
            analyser.AddRule(rule, 1000 + i, false);
        }
        Assert(50, analyser.GetTypeGetter().GetCount() == 250, "All 250 rules should be kept");
        Assert(51, analyser.Analyse(vekString("R249, R0, R100, R250")) == 0 && analyser.GetCount() == 4 &&
                       analyser.GetAt(0)->GetCategory() == 1249 && analyser.GetAt(1)->GetCategory() == 1000 &&
                       analyser.GetAt(2)->GetCategory() == 1100 && analyser.GetAt(3)->GetCategory() == 0,
               "Rules 249, 0 and 100 should give their categories; R250 none");
        // The escaped parenthesis opens a register that is never closed. AddRule must answer false
        // and leave the 250 rules as they were.
        Assert(52, !analyser.AddRule("\\(unclosed", 5, false) && analyser.GetTypeGetter().GetCount() == 250,
               "A rule that does not compile should be refused");
    }
};

VEK_REGISTER_UTEST(vekLexicalAnalyserUTest);
