// The pattern type: its syntax case by case, registers, the first-match rule, compile
// errors and the time to compile and match a long measurement-line pattern.

#include "vekPattern.h"
#include "vekString.h"
#include "vekUTest.h"
#include "vekUTestProcessorTimer.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

namespace
{
// CheckRow asks the same of "" as of this value: HasRegister false and an empty text. A group that
// took part but matched nothing therefore cannot be told from one that took no part, and the table
// may use either form.
const char* const ABSENT = nullptr; // the register is not present (HasRegister false)

// One pattern tried on one text. An empty success does not count as a match, so a row such as x*
// on "abx" has null in whole, not "".
struct MatchRow
{
    const char* pattern;
    const char* text;
    const char* whole;        // register 0, or null when the pattern must not match
    // Must not exceed 4, the size of registers, because CheckRow reads registers[n - 1] for n from
    // 1 up to this count. With 0 the registers are not looked at, even if the pattern has groups.
    int registerCount;        // how many of registers 1.. to check
    // Entry 0 belongs to register 1. Entries left out of a row are null, the same as ABSENT, but
    // they are compared only when registerCount covers them.
    const char* registers[4]; // expected texts; ABSENT for a register that is not there
};

// clang-format off
const MatchRow kRows[] = {
    // Ordinary characters, case-sensitive.
    {R"p(abc)p", "xxabcxx", "abc", 0, {}},
    {R"p(abc)p", "xxabxcx", nullptr, 0, {}},
    {R"p(abc)p", "ABC", nullptr, 0, {}},
    {R"p((a))p", "x(a)", "(a)", 1, {ABSENT}},
    // Any character but a line feed.
    {R"p(a.c)p", "a-c", "a-c", 0, {}},
    {R"p(a.c)p", "a\nc", nullptr, 0, {}},
    // Sets.
    {R"p([abc]+)p", "xxbcay", "bca", 0, {}},
    {R"p([^abc]+)p", "abxyzc", "xyz", 0, {}},
    {R"p([]a]+)p", "x]a]y", "]a]", 0, {}},
    {R"p([^]a]+)p", "]]xy]", "xy", 0, {}},
    {R"p([a-c]+)p", "dabcd", "abc", 0, {}},
    {R"p([c-a])p", "abc", nullptr, 0, {}},
    {R"p([^\]]+)p", "\\]ab", "ab", 0, {}},
    {R"p([\.]+)p", "a.\\b", ".\\", 0, {}},
    {R"p([a-]x]+)p", "-ax", "x", 0, {}}, // "]" ends the empty range a-], "x]" follows
    {R"p([-a]+)p", "b-a-", "-a-", 0, {}},
    {R"p([0-9-]+)p", "a1-2b", "1-2", 0, {}},
    {R"p(a[^b]c)p", "a\nc", "a\nc", 0, {}},
    {R"p([\t]+)p", "a\t\tb", "\t\t", 0, {}},
    // Start and end of a line; literal where they cannot anchor.
    {R"p(^ab)p", "ab", "ab", 0, {}},
    {R"p(^ab)p", "cab", nullptr, 0, {}},
    {R"p(^ab)p", "x\nab", "ab", 0, {}},
    {R"p(a^b)p", "a^b", "a^b", 0, {}},
    {R"p(\(^a\))p", "ba", nullptr, 0, {}},
    {R"p(x\|^a)p", "ba", nullptr, 0, {}},
    {R"p(x\|^a)p", "ab", "a", 0, {}},
    {R"p(^*a)p", "*a", "*a", 0, {}},
    {R"p(^*a)p", "x*a", nullptr, 0, {}},
    {R"p(ab$)p", "xab", "ab", 0, {}},
    {R"p(ab$)p", "abx", nullptr, 0, {}},
    {R"p(ab$)p", "ab\nx", "ab", 0, {}},
    {R"p(a$b)p", "a$b", "a$b", 0, {}},
    {R"p(\(b$\)\|x)p", "b\nx", "b", 1, {"b"}},
    // Repetition: greedy, a run acts as one, literal with no atom before.
    {R"p(ab*c)p", "ac", "ac", 0, {}},
    {R"p(ab*c)p", "abbbc", "abbbc", 0, {}},
    {R"p(ab+c)p", "ac", nullptr, 0, {}},
    {R"p(ab+c)p", "abbc", "abbc", 0, {}},
    {R"p(ab?c)p", "abc", "abc", 0, {}},
    {R"p(ab?c)p", "abbc", nullptr, 0, {}},
    {R"p(a?)p", "aa", "a", 0, {}},
    {R"p(*a)p", "x*a", "*a", 0, {}},
    {R"p(\(*a\))p", "*a", "*a", 1, {"*a"}},
    {R"p(x\|*a)p", "b*a", "*a", 0, {}},
    {R"p(a**)p", "aaab", "aaa", 0, {}},
    {R"p(a**)p", "baaa", nullptr, 0, {}},
    {R"p([cc-a]+)p", "abcd", "c", 0, {}},
    {R"p(a+?)p", "aab", "aa", 0, {}},
    {R"p(a+?)p", "baa", nullptr, 0, {}},
    {R"p(\(ab\)*c)p", "ababc", "ababc", 1, {"ab"}},
    {R"p(\(a\|b\)*c)p", "abac", "abac", 1, {"a"}},
    {R"p(\(\(a\)\|b\)*)p", "ab", "ab", 2, {"b", "a"}},
    {R"p(\(a*\)*b)p", "aab", "aab", 0, {}},
    {R"p(\(x*\)*y)p", "zzy", "y", 0, {}},
    // The first success at the leftmost position decides; an empty one ends the search.
    {R"p(x*)p", "abx", nullptr, 0, {}},
    {R"p(x*)p", "xab", "x", 0, {}},
    {R"p(x*\|b)p", "abc", nullptr, 0, {}},
    {R"p(b\|x*)p", "abc", nullptr, 0, {}},
    {R"p(a\|ab)p", "abc", "a", 0, {}},
    {R"p(\(a\|ab\)c)p", "abc", "abc", 1, {"ab"}},
    {R"p(\(a*\)\(a*\))p", "aaa", "aaa", 2, {"aaa", ABSENT}},
    {R"p(a.*b)p", "aXbYbZ", "aXbYb", 0, {}},
    {R"p(a.*b)p", "aXb\nYb", "aXb", 0, {}},
    {R"p(b+)p", "abbb", "bbb", 0, {}},
    // Groups, numbered by their opening.
    {R"p(\(a\)\(b\)\(c\))p", "abc", "abc", 3, {"a", "b", "c"}},
    {R"p(\(a\(b\)\)\(c\))p", "abc", "abc", 3, {"ab", "b", "c"}},
    // Alternation.
    {R"p(cat\|dog)p", "hotdog", "dog", 0, {}},
    // Back-references; a digit is literal while its group is open or absent.
    {R"p(\(a+\)x\1)p", "aaxaa", "aaxaa", 1, {"aa"}},
    {R"p(\(a+\)x\1)p", "aaxa", "axa", 1, {"a"}},
    {R"p(\(a\)\2)p", "a2", "a2", 1, {"a"}},
    {R"p(\(a\1\))p", "a1", "a1", 1, {"a1"}},
    {R"p(\([a-z]+\) \1)p", "hello hello", "hello hello", 1, {"hello"}},
    {R"p(\([a-z]+\) \1)p", "hello world", nullptr, 0, {}},
    {R"p(\(x\)?y\1)p", "yx", nullptr, 0, {}},
    // Word characters are letters and digits.
    {R"p(\w+)p", "  ab_1 ", "ab", 0, {}},
    {R"p(\W+)p", "ab, cd", ", ", 0, {}},
    {R"p(\<c.)p", "abcd ce", "ce", 0, {}},
    {R"p(a.\>)p", "abc ax", "ax", 0, {}},
    {R"p(\bb.)p", "abc bd", "bd", 0, {}},
    {R"p(\Bb.)p", "bd abc", "bc", 0, {}},
    // Start and end of the whole text.
    {R"p(\`a)p", "b\na", nullptr, 0, {}},
    {R"p(^a)p", "b\na", "a", 0, {}},
    {R"p(a\')p", "a\nb", nullptr, 0, {}},
    {R"p(a$)p", "a\nb", "a", 0, {}},
    {R"p(a\')p", "ba", "a", 0, {}},
    // A backslash makes the next character literal; "\t" is a tab.
    {R"p(a\.c)p", "abc", nullptr, 0, {}},
    {R"p(a\.c)p", "a.c", "a.c", 0, {}},
    {R"p(\*)p", "a*", "*", 0, {}},
    {R"p(\n)p", "and", "n", 0, {}},
    {R"p(\{x)p", "a{x", "{x", 0, {}},
    {R"p(a\\b)p", "a\\b", "a\\b", 0, {}},
    {R"p(\[\$\^)p", "x[$^", "[$^", 0, {}},
    {R"p(a\tb)p", "a\tb", "a\tb", 0, {}},
    // Patterns the system relies on.
    {R"p(^\(AB\(\(CAT\)\|\(DOG\)\)\)EF$)p", "ABCATEF", "ABCATEF", 4, {"ABCAT", "CAT", "CAT", ABSENT}},
    {R"p(^\(AB\(\(CAT\)\|\(DOG\)\)\)EF$)p", "ABDOGEF", "ABDOGEF", 4, {"ABDOG", "DOG", ABSENT, "DOG"}},
    {R"p(^\(\(AB\(CD\)?\)EF\).*$)p", "ABEF", "ABEF", 3, {"ABEF", "AB", ABSENT}},
    {R"p(^\(\(AB\(CD\)?\)EF\).*$)p", "ABCDEF", "ABCDEF", 3, {"ABCDEF", "ABCD", "CD"}},
    {R"p(^\([0-9][0-9][0-9][0-9][0-9]\)\(.*\)$)p", "12345 and this is the rest of the text",
     "12345 and this is the rest of the text", 2, {"12345", " and this is the rest of the text"}},
    {R"p(\([A-Za-z][A-Za-z]*\)\[\([^\]]*\)\]/\(.*\))p", "Part[Id=3]/rest/more", "Part[Id=3]/rest/more", 3,
     {"Part", "Id=3", "rest/more"}},
    {R"p(\([A-Za-z][A-Za-z]*\)\[\([^\]]*\)\]/\(.*\))p", "A[x]y]/z", nullptr, 0, {}},
    {"^[ \t\n\r]*$", " ", " ", 0, {}},
    {"^[ \t\n\r]*$", "\t", "\t", 0, {}},
    {"^[ \t\n\r]*$", "\r", "\r", 0, {}},
    {"^[ \t\n\r]*$", "\n", "\n", 0, {}},
    {"^[ \t\n\r]*$", "", nullptr, 0, {}},
    {"^[ \t\n\r]*$", " x ", nullptr, 0, {}},
    {R"p(E[0-9][0-9][0-9][0-9])p", "Error E0000 here", "E0000", 0, {}},
    {R"p(^\([0-9]+\): \[\([0-9]+\)\] \(.*\))p", "0510: [4706] Axis error", "0510: [4706] Axis error", 3,
     {"0510", "4706", "Axis error"}},
    {R"p(^Tool.Name("\(["A-Za-z0-9-+.,_]*\)")$)p", "Tool.Name(\"Probe_1\")", "Tool.Name(\"Probe_1\")", 1, {"Probe_1"}},
};
// clang-format on

// The number field of the measurement-line patterns: number and exponent registers.
const std::string kNumber = R"p(\( *[-+]?[0-9]*[\.]?[0-9]*\([eE][-+]?[0-9][0-9]*\)? *\))p";
} // namespace

// Holds the checks for vekPattern. The tests build their own patterns and texts and share no
// fields, so their order does not matter. Check numbers are kept apart by range (1 to 8 for the
// empty pattern, 20 to 31 for registers, 1000 and up for the syntax table), so a failure can be
// traced to its test. A new check needs a number outside the ranges in use.
class vekPatternUTest : public vekUTest
{
public:
    // Runs the tests one after the other without looking at their outcome, so a failure in one
    // does not hide the results of the next. The answer at the end is the combined result.
    bool Run() override
    {
        TestSyntaxTable();
        TestEmptyPattern();
        TestRegisters();
        TestThirtyOneRegisters();
        TestKeptText();
        TestCompileErrors();
        TestCopies();
        TestBadPatternsNeverCrash();
        TestLongMeasurementLine();
        TestZeroBytes();
        TestMemoKeepsEveryAnswer();
        TestBlowUpsEnd();
        TestNestingGuard();
        TestLongLinesLinear();
        TestLongTextScannedFirst();
        return HasPassed();
    }

private:
    // Every row, matched as the program matches it, with failed states remembered from
    // the first step, with plain backtracking, and with the automaton asked before the first
    // attempt: neither the memo nor the automaton may change an answer.
    void TestSyntaxTable()
    {
        // The four ways to run the table. INT64_MAX puts a threshold out of reach, which turns
        // that mechanism off, while 0 brings it in at once. The first entry passes -1 for both and
        // stands for ordinary use, so its name is empty and adds nothing to the messages.
        const struct
        {
            // Handed to SetStateMemoThreshold: the amount of search work after which failed states
            // are remembered.
            int64_t memoAfter;
            // Handed to SetMatchScanThreshold: the point from which the automaton is asked before
            // the matcher.
            int64_t scanAfter;
            // Put at the end of the pattern and text in a failure message, so the same row failing
            // in two modes can be told apart.
            const char* name;
        } modes[] = {{-1, -1, ""},
                     {0, INT64_MAX, " (memo from the start)"},
                     {INT64_MAX, INT64_MAX, " (no memo)"},
                     {INT64_MAX, 0, " (automaton first)"}};
        // The bound must follow the number of entries in modes.
        for (int mode = 0; mode < 4; ++mode)
        {
            // Restarts for each mode, so a row keeps its place within the mode's block. Row 3 in
            // mode 2 gets 1000 + 10000 + 30 = 11030 as its first check number. Blocks are 5000
            // apart and rows 10 apart, which leaves room for 500 rows before two modes would share
            // numbers.
            int rowNumber = 0;
            for (const MatchRow& row : kRows)
                CheckRow(row, 1000 + 5000 * mode + 10 * rowNumber++, modes[mode].memoAfter, modes[mode].scanAfter, modes[mode].name);
        }
    }

    // Checks one row in one mode, using check for compiling, check + 1 for the match result, check
    // + 2 and check + 3 for the whole match, and check + 3 + n for register n. With four registers
    // the last number is check + 7, inside the ten that a row owns. A failure in one of the first
    // two steps ends the row, since the later checks would only repeat it.
    void CheckRow(const MatchRow& row, int check, int64_t memoAfter, int64_t scanAfter, const char* mode)
    {
        // The common start of the row's messages, for example: pattern "abc" on "xxabcxx" (no
        // memo).
        vekString where;
        where.Format("pattern \"%s\" on \"%s\"%s", row.pattern, row.text, mode);
        vekPattern pattern(row.pattern);
        // Both thresholds have to be in place before Match, as they steer the search that it runs.
        pattern.SetStateMemoThreshold(memoAfter);
        pattern.SetMatchScanThreshold(scanAfter);
        if (!Assert(check, pattern.GetError() == 0, (where + ": should compile").GetString()))
            return;
        const bool matched = pattern.Match(row.text);
        if (!Assert(check + 1, matched == (row.whole != nullptr), (where + (row.whole ? ": should match" : ": should not match")).GetString()))
            return;
        if (!row.whole)
        {
            // The length is tested with <= 0 because a failed match has two forms: -1 when no
            // position succeeds, as for abc on "ABC", and 0 when the first success is empty, as
            // for x* on "abx". In both, register 0 must read as absent.
            Assert(check + 2, !pattern.HasRegister(0) && pattern.GetRegister(0).IsEmpty() && pattern.GetMatchLength() <= 0,
                   (where + ": a failed match should leave no registers").GetString());
            return;
        }
        vekString message = where + ": whole match should be \"" + row.whole + "\", is \"" + pattern.GetRegister(0) + "\"";
        // CompareWithCase answers true for equal texts, the reverse of strcmp's zero.
        Assert(check + 2, pattern.GetRegister(0).CompareWithCase(row.whole), message.GetString());
        // strlen is enough here because the table's texts are C strings and hold no zero bytes;
        // TestZeroBytes covers those.
        Assert(check + 3, pattern.GetMatchLength() == static_cast<int>(std::strlen(row.whole)),
               (where + ": GetMatchLength should be the match's length").GetString());
        for (int n = 1; n <= row.registerCount; ++n)
        {
            const char* expected = row.registers[n - 1];
            vekString text = pattern.GetRegister(n);
            // Set in one of two branches. A register expected to be absent must be absent and read
            // as "". For an expected text, HasRegister must agree with whether that text has
            // characters: "ab" needs true, "" needs false.
            bool ok;
            if (expected == ABSENT)
                ok = !pattern.HasRegister(n) && text.IsEmpty();
            else
                ok = text.CompareWithCase(expected) && pattern.HasRegister(n) == (*expected != 0);
            // Puts quotes around an expected text but not around the word absent, so a register
            // expected to be missing is not mistaken for one holding that word.
            vekString detail;
            detail.Format("%s: register %d should be %s%s%s, is \"%s\"", where.GetString(), n, expected ? "\"" : "",
                          expected ? expected : "absent", expected ? "\"" : "", text.GetString());
            Assert(check + 3 + n, ok, detail.GetString());
        }
    }

    // Separates three states that all make Match answer false: no pattern set, a pattern that
    // finds no success (length -1), and a pattern whose first success is empty (length 0).
    void TestEmptyPattern()
    {
        // An empty text leaves the pattern unset with error 0. It is not reported as a compile
        // error, unlike a malformed pattern, which counts as set.
        vekPattern blank("");
        Assert(1, !blank.IsSet() && blank.GetError() == 0, "A pattern made from \"\" should not be set");
        Assert(2, !blank.Match("anything") && !blank.Match(""), "A pattern made from \"\" should match nothing");
        vekPattern unset;
        Assert(3, !unset.IsSet() && !unset.Match("x"), "A default pattern should be unset and match nothing");
        // Filling a pattern that was made without a text must bring it to the same state as
        // constructing it with one: compiled, set and able to fill registers.
        Assert(4, unset.SetPattern("x\\(y\\)") == 0 && unset.IsSet() && unset.Match("axy") && SameText(unset.GetRegister(1), "y"),
               "SetPattern should compile a new text");
        Assert(5, unset.GetPattern().CompareWithCase("x\\(y\\)"), "GetPattern should answer the kept text");
        // The C++ literal holds four characters: a, a backslash, t and b. GetPattern is expected
        // to give three, with a real tab in the middle, so the kept text can differ from the text
        // passed in.
        vekPattern tabbed("a\\tb");
        Assert(6, tabbed.GetPattern().CompareWithCase("a\tb"), "The kept text should have \"\\t\" turned into a tab");
        vekPattern any(".");
        Assert(7, !any.Match("") && any.GetMatchLength() == -1, "Every pattern should fail on the empty text");
        vekPattern star("x*");
        // At position 0 the x* succeeds with no characters, before the search can reach the x at
        // position 2. That success settles the answer, so the result is no match with length 0,
        // where a search that found nothing has -1.
        Assert(8, !star.Match("abx") && star.GetMatchLength() == 0, "An empty first success should end the search with length 0");
    }

    // Covers the ways of reading registers after a match with an empty group, and again after a
    // failed match. HasRegister tells whether a register holds text, while the answer of
    // GetRegister(n, out) tells only whether n is a possible register number.
    void TestRegisters()
    {
        // On "zac" the groups take "a", "" and "c", which leaves a gap at register 2.
        // CountRegisters skips the gap and gives 2, but ConcatRegisters stops there and gives "a",
        // without the "c". The two must not be expected to cover the same registers.
        vekPattern pattern("\\(a\\)\\(x*\\)\\(c\\)");
        Assert(20, pattern.Match("zac"), "\\(a\\)\\(x*\\)\\(c\\) should match \"zac\"");
        Assert(21, pattern.CountRegisters() == 2, "An empty register should not be counted");
        Assert(22, pattern.ConcatRegisters().CompareWithCase("a"), "ConcatRegisters should stop at the first absent register");
        // The output starts with a leftover text so that a call which failed to write to it would
        // be noticed. It is set back to "stale" before the later calls for the same reason.
        vekString out("stale");
        Assert(23, pattern.GetRegister(2, out) && out.IsEmpty(), "GetRegister of an empty span should answer true and \"\"");
        out = "stale";
        // Number 5 is within range though the pattern has three groups, so the call succeeds with
        // an empty text.
        Assert(24, pattern.GetRegister(5, out) && out.IsEmpty() && pattern.GetRegister(5).IsEmpty(),
               "GetRegister(5) after a three-group match should answer true and \"\"");
        out = "stale";
        Assert(25, pattern.GetRegister(3, out) && out.CompareWithCase("c"), "GetRegister(3, out) should give \"c\"");
        out = "stale";
        // Beyond the range the call answers false but must still clear the output, so a caller
        // that ignores the answer does not go on with an old value.
        Assert(26, !pattern.GetRegister(40, out) && out.IsEmpty(), "A register number beyond 31 should answer false and clear the output");
        Assert(27, !pattern.HasRegister(-1) && !pattern.HasRegister(32) && pattern.GetRegister(-3).IsEmpty(),
               "Register numbers outside 0..31 should not be present");
        Assert(28, pattern.HasRegister(0) && pattern.GetRegister(0).CompareWithCase("ac"), "Register 0 should span the match");

        vekPattern split("^\\(.*\\)=\\(.*\\)$");
        // The first group takes "key" and the second "value". Concatenation gives "keyvalue"
        // because the equals sign lies outside both groups.
        Assert(29, split.Match("key=value") && split.ConcatRegisters().CompareWithCase("keyvalue") && split.CountRegisters() == 2,
               "ConcatRegisters should join the present registers");
        // The same object has just matched "key=value", so registers left from that match would
        // show up here.
        Assert(30, !split.Match("no equals") && !split.HasRegister(1) && split.GetRegister(1).IsEmpty() && split.CountRegisters() == 0,
               "A failed match should unset every register");
        out = "stale";
        Assert(31, split.GetRegister(1, out) && out.IsEmpty(), "An unset register reads as \"\" through GetRegister(n, out)");
    }

    // Uses 33 groups, two more than the registers 1 to 31 can hold. The extra groups must still
    // take part in matching, but their texts are not kept.
    void TestThirtyOneRegisters()
    {
        std::string text;
        std::string patternText;
        for (int i = 0; i < 33; ++i)
        {
            // The letters start again after Z: group 27 is A once more and group 31 is E. Register
            // 31 is therefore expected to be "E", the character at index 30.
            const char c = static_cast<char>('A' + i % 26);
            patternText += std::string("\\(") + c + "\\)";
            text += c;
        }
        vekPattern pattern(patternText.c_str());
        Assert(40, pattern.GetError() == 0, "A pattern of 33 groups should compile");
        // Register 0 must span all 33 characters. If groups 32 and 33 were dropped from the
        // pattern and not just from the registers, it would end after 31.
        Assert(41, pattern.Match(text.c_str()) && pattern.GetRegister(0).CompareWithCase(text.c_str()), "33 groups should match their text");
        Assert(42, pattern.CountRegisters() == 31, "Only groups 1 to 31 should fill registers");
        Assert(43, pattern.ConcatRegisters().CompareWithCase(text.substr(0, 31).c_str()), "ConcatRegisters should join 31 registers");
        Assert(44, pattern.GetRegister(31).CompareWithCase(text.substr(30, 1).c_str()), "Register 31 should hold group 31");
    }

    // Registers are read after the matched text has been changed by its owner, once for a
    // vekString and once for a C buffer. Both must still give the text as it was at the time of
    // the match.
    void TestKeptText()
    {
        vekPattern pattern("\\([a-z]+\\) \\([a-z]+\\)");
        vekString text("hello world");
        Assert(50, pattern.Match(text), "Should match \"hello world\"");
        text = "HELLO WORLD";
        Assert(51, pattern.GetRegister(2).CompareWithCase("world"), "Registers should read the matched text, not the caller's changed one");

        char buffer[32];
        std::strcpy(buffer, "abc def");
        Assert(52, pattern.Match(buffer), "Should match a C text");
        // Overwrites the same memory that Match was given. A register that pointed into the buffer
        // would now read "zzz".
        std::strcpy(buffer, "zzz zzz");
        Assert(53, pattern.GetRegister(1).CompareWithCase("abc"), "Registers should read a copy of a matched C text");

        // A text taken from the pattern's own registers is passed back to Match, which replaces
        // those registers while it works. The call must not lose its input on the way.
        const vekString kept = pattern.GetRegister(0);
        Assert(54, pattern.Match(kept) && SameText(pattern.GetRegister(1), "abc"), "Matching a register of the last match should work");
        Assert(55, !pattern.Match("") && kept.CompareWithCase("abc def"), "A later match should not change a register taken before");
    }

    // Checks the result code for malformed patterns, the size limit and the text of each code. A
    // pattern that fails to compile remains usable as an object: it is set, matches nothing and
    // can be given a new text.
    void TestCompileErrors()
    {
        struct ErrorRow
        {
            const char* pattern;
            int error;
        };
        // "[]" counts as unfinished because a "]" directly after the opening bracket is a member
        // of the set, so nothing closes it. The last two rows differ by one level of nesting and
        // mark the edge of the group limit: the deeper one gives 7, the other compiles.
        const ErrorRow rows[] = {
            {"abc\\", 3},
            {"[abc", 6},
            {"[a\\", 6},
            {"[", 6},
            {"[]", 6},
            {"[^", 6},
            {"\\)", 5},
            {"a\\)b", 5},
            {"a\\(b\\)\\)", 5},
            {"\\(a", 4},
            {"\\(\\(a\\)", 4},
            {"\\(\\(\\(\\(\\(\\(\\(\\(\\(\\(\\(a\\)\\)\\)\\)\\)\\)\\)\\)\\)\\)\\)", 7},
            {"\\(\\(\\(\\(\\(\\(\\(\\(\\(\\(a\\)\\)\\)\\)\\)\\)\\)\\)\\)\\)", 0},
        };
        // Row i uses check 60 + i and, when an error is expected, 80 + i. Check 95 follows, so the
        // table has room for 15 rows.
        int i = 0;
        for (const ErrorRow& row : rows)
        {
            vekPattern pattern(row.pattern);
            vekString message;
            message.Format("Pattern \"%s\" should give compile result %d, gives %d", row.pattern, row.error, pattern.GetError());
            Assert(60 + i, pattern.GetError() == row.error, message.GetString());
            // The first text is the pattern itself, which would show a broken pattern being
            // compared as plain characters.
            if (row.error != 0)
                Assert(80 + i, pattern.IsSet() && !pattern.Match(row.pattern) && !pattern.Match("a"),
                       "A pattern that did not compile should be set but match nothing");
            ++i;
        }

        // One object goes from a failed compile to a good one, to show that the error is replaced
        // and does not stick.
        vekPattern pattern;
        Assert(95, pattern.SetPattern("\\(") == 4 && pattern.GetError() == 4, "SetPattern should answer and keep the compile result");
        Assert(96, pattern.SetPattern("a") == 0 && pattern.GetError() == 0 && pattern.Match("a"), "A later good pattern should clear the error");

        // At 70000 characters the text alone is longer than the limit, so even one byte of program
        // for a character would be too much.
        const std::string huge(70000, 'a');
        Assert(97, vekPattern(huge.c_str()).GetError() == 8, "A pattern whose program passes 65536 bytes should give 8");
        // The text is 10000 characters, far under 65536. The error shows that the limit applies to
        // the compiled program, where a set takes more room than the four characters that write
        // it: over 26 bytes each would be needed to pass the limit.
        std::string sets;
        for (int k = 0; k < 2500; ++k)
            sets += "[ab]";
        Assert(98, vekPattern(sets.c_str()).GetError() == 8, "2500 sets should give 8");
        // The counterpart to the sizes that fail: 20000 ordinary characters fit, so one of them
        // can take about 3 bytes of program at most.
        const std::string large(20000, 'a');
        Assert(99, vekPattern(large.c_str()).GetError() == 0, "A 20000-character pattern should compile");

        // The index is the error code, so the order matters, and the loop below needs exactly the
        // entries 0 to 11.
        const char* const texts[] = {"", "pattern was NULL, or empty", "ran out of memory", "the pattern was invalid",
                                     "unmatched open bracket", "unmatched close bracket", "pattern ended too soon",
                                     "too many nested pattern levels", "the pattern was too big",
                                     "pattern failed to initialise syntax table", "cannot copy pattern for some reason",
                                     "repetitions nested too deeply"};
        bool allTexts = true;
        for (int code = 0; code <= 11; ++code)
            allTexts = allTexts && std::strcmp(vekPattern::GetErrorText(code), texts[code]) == 0;
        Assert(100, allTexts, "GetErrorText should answer the text of each code 0 to 11");
        Assert(101, std::strcmp(vekPattern::GetErrorText(12), "This should have asserted") == 0 &&
                        std::strcmp(vekPattern::GetErrorText(-1), "This should have asserted") == 0,
               "GetErrorText of an unknown code should answer \"This should have asserted\"");
    }

    // Copying carries over the pattern but not the result of the last match. Afterwards the two
    // objects must not affect each other.
    void TestCopies()
    {
        vekPattern original("\\(b+\\)");
        // Gives the source a filled register 1, "bb", before the copy is made. Without it, the
        // check that the copy has no register would prove nothing.
        original.Match("abbc");
        vekPattern copy(original);
        Assert(110, copy.GetPattern().CompareWithCase("\\(b+\\)") && !copy.HasRegister(1), "A copy should compile the same text with no registers");
        Assert(111, copy.Match("xbx") && SameText(copy.GetRegister(1), "b") && SameText(original.GetRegister(1), "bb"),
               "A copy's registers should be its own");
        vekPattern assigned("zzz");
        // The target already holds another compiled pattern, which the assignment has to replace.
        assigned = original;
        Assert(112, assigned.Match("bbb") && SameText(assigned.GetRegister(1), "bbb"), "An assigned pattern should match as its source");
        const auto& selfRef = assigned; // assigned to itself through a reference
        // An assignment that discarded its own text before reading the source would lose the
        // pattern here, and the match after it would fail.
        assigned = selfRef;
        Assert(113, assigned.Match("bb") && SameText(assigned.GetRegister(1), "bb"), "Self-assignment should keep the pattern");
    }

    void TestBadPatternsNeverCrash()
    {
        // Patterns and texts from the characters that mean something; each must compile to
        // a known result and match without crashing.
        const char alphabet[] = "ab\\()|*+?.[]^$-12<>bBwW`'\n";
        // A fixed start value makes the sequence the same in each run, so a failure can be
        // repeated.
        uint32_t seed = 12345;
        // A linear congruential generator whose arithmetic wraps at 32 bits by the rules of
        // unsigned numbers. It gives bits 16 to 30, a value from 0 to 32767, because the low bits
        // of such a generator repeat after short periods.
        auto next = [&seed]() {
            seed = seed * 1103515245u + 12345u;
            return (seed >> 16) & 0x7fff;
        };
        // Gathers the outcome of the 3000 rounds into one check. Once false it stays false, as
        // each update includes the old value.
        bool known = true;
        for (int i = 0; i < 3000; ++i)
        {
            std::string patternText;
            const int length = 1 + static_cast<int>(next() % 12);
            // The 1 taken off sizeof leaves out the literal's closing zero, which would otherwise
            // cut some patterns short.
            for (int k = 0; k < length; ++k)
                patternText += alphabet[next() % (sizeof alphabet - 1)];
            std::string text;
            const int textLength = static_cast<int>(next() % 16);
            for (int k = 0; k < textLength; ++k)
                text += "ab12 \n*(["[next() % 9];
            vekPattern pattern(patternText.c_str());
            // Code 1 is ruled out because the pattern has at least one character. Codes above 8
            // are not expected from at most 12 characters.
            known = known && pattern.GetError() >= 0 && pattern.GetError() <= 8 && pattern.GetError() != 1;
            // A reported match must have a positive length, since an empty success counts as no
            // match, and register 0 must be exactly that long.
            if (pattern.Match(text.c_str()))
                known = known && pattern.GetMatchLength() > 0 && pattern.GetRegister(0).Length() == pattern.GetMatchLength();
        }
        Assert(120, known, "Random patterns should give compile results 0 or 2 to 8 and consistent matches");

        // Nested repetitions of groups that can match nothing must end.
        vekPattern nested("\\(\\(a*\\)*\\)*b");
        // "aaaa" makes the nested loops run out of input with the b still missing, which is where
        // turns that consume nothing could go on without end. "aab" then shows that stopping them
        // does not cost a real match.
        Assert(121, !nested.Match("aaaa") && nested.Match("aab") && SameText(nested.GetRegister(0), "aab"),
               "Repeated groups that can match nothing should end and match");
    }

    // A text with zero bytes is matched and kept whole.
    void TestZeroBytes()
    {
        vekString text;
        // The length is given explicitly because a C text would end at its first byte here and
        // leave the string empty.
        text.Append("\0ab", 3);
        vekPattern pattern("\\(a\\)b");
        Assert(140, pattern.Match(text), "\\(a\\)b should match \"\\0ab\"");
        AssertText(141, pattern.GetRegister(0), "ab", "Register 0 on \"\\0ab\"");
        AssertText(142, pattern.GetRegister(1), "a", "Register 1 on \"\\0ab\"");
        vekString binary;
        // The zero byte lies inside the part that is to match. The dot has to accept it like
        // another character, giving a, zero, b: three bytes from position 1.
        binary.Append("xa\0b", 4);
        vekPattern spanning("\\(a.b\\)");
        Assert(143, spanning.Match(binary) && spanning.GetMatchLength() == 3, "\\(a.b\\) should match \"a\\0b\"");
        AssertBytes(144, spanning.GetRegister(1), "a\0b", 3, "A register holding a zero byte should keep every byte");
        AssertBytes(145, spanning.ConcatRegisters(), "a\0b", 3, "ConcatRegisters should keep zero bytes");
    }

    // Random well-formed patterns (groups, alternatives and repetitions nested at random)
    // on random texts: the memo of failed states, from the first step, and the automaton,
    // asked before the first attempt, each give the same match, length and registers as
    // plain backtracking.
    void TestMemoKeepsEveryAnswer()
    {
        // A fixed seed again, so a pattern and text named in a failure come up in the next run
        // too.
        uint32_t seed = 4711;
        // Gives a number from 0 to n - 1, so n must not be 0.
        auto next = [&seed](uint32_t n) {
            seed = seed * 1103515245u + 12345u;
            return ((seed >> 16) & 0x7fff) % n;
        };
        // The back-references may appear before their group exists or while it is open, where they
        // mean a plain digit, so both readings are tried. A repetition after "ab" applies to the b
        // alone.
        const char* const atoms[] = {"a", "b", ".", "[ab]", "[^a]", "\\w", "\\<", "\\>", "\\b", "^", "$", "ab", "\\1", "\\2"};
        // Builds a pattern by calling itself for groups, which is why it is a std::function: a
        // lambda held in an auto variable could not name itself. It gives one or two alternatives
        // at the top and up to three inside a group, each with one to three items.
        std::function<std::string(int)> alternatives = [&](int depth) {
            std::string out;
            const int branches = 1 + static_cast<int>(next(depth > 0 ? 3 : 2));
            for (int b = 0; b < branches; ++b)
            {
                if (b > 0)
                    out += "\\|";
                const int items = 1 + static_cast<int>(next(3));
                for (int i = 0; i < items; ++i)
                {
                    // About one item in three becomes a group. The depth test ends the recursion,
                    // so groups nest at most three deep and stay well inside the compiler's limit.
                    if (depth < 3 && next(3) == 0)
                        out += "\\(" + alternatives(depth + 1) + "\\)";
                    else
                        out += atoms[next(sizeof atoms / sizeof atoms[0])];
                    // Of the six values, three add a repetition and three add nothing, so about
                    // half the items are repeated.
                    const uint32_t repeat = next(6);
                    out += repeat == 0 ? "*" : repeat == 1 ? "+" : repeat == 2 ? "?" : "";
                }
            }
            return out;
        };
        // Counts the rounds that differ, while the matching text variable keeps just the first of
        // them. The memo and the automaton have their own pair, so a failure names the mechanism
        // at fault.
        int differences = 0;
        vekString first;
        int scanDifferences = 0;
        vekString firstScan;
        for (int i = 0; i < 3000; ++i)
        {
            const std::string patternText = alternatives(0);
            std::string text;
            const int textLength = static_cast<int>(next(13));
            // Picks from six characters of which two are a and two are b, so that repetitions find
            // runs to work on, with blanks and line feeds between them for the word and line
            // anchors.
            for (int k = 0; k < textLength; ++k)
                text += "aab b\n"[next(6)];
            // Three separate objects are compiled from one text, because the thresholds and the
            // registers belong to the object.
            vekPattern plain(patternText.c_str());
            vekPattern memo(patternText.c_str());
            vekPattern scan(patternText.c_str());
            // Plain has both aids switched off and serves as the reference. Memo and scan each
            // switch on one, so the two are judged independently.
            plain.SetStateMemoThreshold(INT64_MAX);
            plain.SetMatchScanThreshold(INT64_MAX);
            memo.SetStateMemoThreshold(0);
            memo.SetMatchScanThreshold(INT64_MAX);
            scan.SetStateMemoThreshold(INT64_MAX);
            scan.SetMatchScanThreshold(0);
            plain.Match(text.c_str());
            memo.Match(text.c_str());
            scan.Match(text.c_str());
            const vekString where = vekString("pattern \"") + patternText.c_str() + "\" on \"" + text.c_str() + "\"";
            // The increment runs only when the answers differ, and its old value is 0 just once.
            // That is how every difference is counted but only the first is recorded.
            if (!SameAnswer(plain, memo) && differences++ == 0)
                first = where;
            if (!SameAnswer(plain, scan) && scanDifferences++ == 0)
                firstScan = where;
        }
        Assert(150, differences == 0, (vekString("Remembering failed states should change no answer; first difference: ") + first).GetString());
        Assert(151, scanDifferences == 0, (vekString("Asking the automaton first should change no answer; first difference: ") + firstScan).GetString());

        // A pattern whose automaton has more states than it keeps (a byte twelve places from
        // the end), on long texts with and without a match far in: the automaton's table is
        // emptied and built again on the way, and the answers stay those of backtracking.
        const char* const manyStates = R"p(\(a\|b\)*a[ab][ab][ab][ab][ab][ab][ab][ab][ab][ab][ab][ab]c)p";
        // Whether a c completes a match depends on the letter 13 places before it. An automaton
        // reading forward has to tell apart which of the last 13 letters were a, up to 2 to the
        // 13th or 8192 combinations, and a long random text runs through a great many of them.
        std::string text;
        for (int k = 0; k < 30000; ++k)
            text += "ab"[next(2)];
        // In the first two texts the one c is at the end, and the 13th letter before it decides
        // whether they match. The third is built to match early: 20000 letters for the group, then
        // a, twelve letters and c, which makes 20014 characters with nearly 10000 more after them.
        const std::string texts[] = {text + "c", text.substr(0, 20000) + "b" + text.substr(20000) + "c",
                                     text.substr(0, 20000) + "a" + text.substr(20000, 12) + "c" + text.substr(20012)};
        int i = 0;
        for (const std::string& candidate : texts)
        {
            vekPattern plain(manyStates);
            vekPattern scan(manyStates);
            // Only the scan threshold differs between the two. The memo keeps its default setting
            // in both, unlike in the random rounds above.
            plain.SetMatchScanThreshold(INT64_MAX);
            scan.SetMatchScanThreshold(0);
            plain.Match(candidate.c_str());
            scan.Match(candidate.c_str());
            vekString message;
            message.Format("%s on text %d of %d characters: the automaton, asked first, should change no answer (lengths %d and %d)",
                           manyStates, i, static_cast<int>(candidate.size()), plain.GetMatchLength(), scan.GetMatchLength());
            Assert(152 + i++, SameAnswer(plain, scan), message.GetString());
        }
    }

    // The same match, length and registers.
    static bool SameAnswer(const vekPattern& a, const vekPattern& b)
    {
        bool same = a.GetMatchLength() == b.GetMatchLength();
        // Starts at register 0, so the whole match is compared too, and ends at the first
        // difference.
        for (int n = 0; n < vekPattern::REGISTER_COUNT && same; ++n)
        {
            vekString x;
            vekString y;
            // Compares what the two calls answer as well as the texts they write.
            same = a.GetRegister(n, x) == b.GetRegister(n, y) && x.CompareWithCase(y);
        }
        return same;
    }

    // Nested repetitions that make plain backtracking take exponential time end in
    // milliseconds (processor time), with the answers of the rules.
    void TestBlowUpsEnd()
    {
        // Thirty characters are already too many for plain backtracking: a run of 30 can be cut
        // into non-empty pieces in 2 to the 29th ways, over 500 million, and a failing search
        // would try them all.
        const std::string as30(30, 'a');
        // Long enough to expose costs that grow faster than the length even where they are not
        // exponential.
        const std::string as5000(5000, 'a');
        const std::string words(3000, 'w');
        struct Row
        {
            const char* pattern;
            std::string text;
            // The code tests this for null only. With another value, the match must be as long as
            // the text.
            const char* whole; // null: no match; "*": the whole text
        };
        const Row rows[] = {
            {R"p(\(a*\)*b)p", as30, nullptr},
            {R"p(\(a*\)*b)p", as5000, nullptr},
            {R"p(\(a*\)*b)p", as30 + "b", "*"},
            {R"p(\(\(a*\)*\)*b)p", as30, nullptr},
            {R"p(\(a+\)+b)p", as5000, nullptr},
            {R"p(\(a\|aa\)*c)p", as5000, nullptr},
            {R"p(\(a\|a\)*c)p", as30, nullptr},
            {R"p(\(\(a*\)*\|b\)*c)p", as30, nullptr},
            {R"p(\(.*\)*;)p", words, nullptr},
            {R"p(\(w*\)*\(w*\)*x)p", words, nullptr},
            {R"p(^\(a?\)*\(a*\)*$)p", as5000 + "b", nullptr},
        };
        int i = 0;
        for (const Row& row : rows)
        {
            vekPattern pattern(row.pattern);
            // Started after the pattern is compiled, so the time is that of the match alone.
            vekUTestProcessorTimer timer;
            const bool matched = pattern.Match(row.text.c_str());
            const double took = timer.GetElapsed();
            vekString message;
            message.Format("%s on %d characters", row.pattern, static_cast<int>(row.text.size()));
            // A missing match is right only if the search came to its end. MATCH_GAVE_UP also
            // makes Match answer false, but it leaves the question open, so it counts as a failure
            // here.
            const bool right = row.whole == nullptr ? !matched && pattern.GetMatchLength() != vekPattern::MATCH_GAVE_UP
                                                    : matched && pattern.GetMatchLength() == static_cast<int>(row.text.size());
            // A row takes two check numbers, 160 + 2i for the answer and 161 + 2i for the time.
            // Since 190 is used below, there is room for 15 rows.
            Assert(160 + 2 * i, right,
                   (message + (row.whole ? ": should match" : ": should not match, without giving up")).GetString());
            AssertTime(161 + 2 * i, took, 0.2, message.GetString());
            ++i;
        }
        vekPattern endsWithB("\\(a*\\)*b");
        const std::string matching = as5000 + "b";
        // The group first takes the 5000 letters and then has one more turn that takes nothing.
        // Register 1 shows that last turn and is empty, though the whole match is 5001 long.
        Assert(190, endsWithB.Match(matching.c_str()) && endsWithB.GetMatchLength() == 5001 && endsWithB.GetRegister(1).IsEmpty(),
               "\\(a*\\)*b should match 5000 \"a\" and a \"b\"; the last turn of the group is empty");

        // A back-reference: no memo, but the step budget ends the search as no match. The
        // text holds the "b" every match needs, so no scan for it can end the search early.
        vekPattern backReference("\\(a\\)\\(a*\\)*b\\1");
        vekUTestProcessorTimer timer;
        // The b is followed by c where \1 needs an a, so every way of dividing the letters fails
        // at the very end. Failed states cannot be remembered here, because whether a state fails
        // depends on what group 1 holds and not just on the place in the pattern and text.
        const bool matched = backReference.Match((as30 + "bc").c_str());
        const double took = timer.GetElapsed();
        Assert(191, !matched && backReference.GetMatchLength() == vekPattern::MATCH_GAVE_UP,
               "A pattern with a back-reference that spends its step budget should report no match and length -3");
        AssertTime(192, took, 0.5, "Spending the step budget of a back-reference pattern");
        // Also shows that the budget starts afresh with each Match. Group 1 takes "a", the
        // repeated group "aa", then come b and the back-reference.
        Assert(193, backReference.Match("aaaba") && backReference.GetRegister(0).CompareWithCase("aaaba"),
               "The same pattern should still match where it can, after giving up once");

        // Loops that can match nothing nested 293 deep (found by fuzzing): the search ends
        // in bounded time on the step budget.
        std::string deep = "a";
        // Each round adds a repetition around what stands before it, not beside it, so the depth
        // grows with the length of the pattern.
        for (int i = 0; i < 293; ++i)
            deep += "\\<*";
        vekPattern deepLoops(deep.c_str());
        const std::string text = deep.substr(1) + deep + std::string(50, 'p');
        // Leaves the compiling and the building of the text out of the measurement.
        timer.Reset();
        // The answer is left unchecked, since what matters here is that the search comes to an end
        // in time.
        deepLoops.Match(text.c_str());
        AssertTime(194, timer.GetElapsed(), 0.5, "Loops that can match nothing, nested 293 deep, on 1807 characters");
    }

    // The group limit (error 7) counts open groups only; repetitions wrapped around
    // repetitions have their own limit and error.
    void TestNestingGuard()
    {
        std::string wrapped = "a";
        for (int i = 0; i < 67; ++i)
            wrapped += "\\<*";
        vekPattern pattern(wrapped.c_str());
        Assert(200, pattern.GetError() == 0, "67 repetitions of \\<* after a letter open no group and should compile");
        // Length 0 on "xa" shows that the leading letter has become optional through the
        // repetitions around it. If it had to be there, the search would pass over x and go on to
        // the a.
        Assert(201, !pattern.Match("xa") && pattern.GetMatchLength() == 0,
               "The wrapped pattern's first success is empty, so it should not match");
        std::string deep = "a";
        // With 400 rounds the limit of 1000 levels is passed, so one round counts as more than two
        // levels.
        for (int i = 0; i < 400; ++i)
            deep += "\\<*";
        Assert(202, vekPattern(deep.c_str()).GetError() == vekPattern::PATTERN_NESTED_TOO_DEEP,
               "Repetitions nested over 1000 levels should give error 11, not 7");
    }

    // Failing searches on one long line take work in proportion to its length: twice the
    // text takes at most a little over twice the steps, and 200,000 characters end in far
    // less than the processor-time budget (plain backtracking takes minutes on some).
    void TestLongLinesLinear()
    {
        struct Row
        {
            const char* pattern;
            // With a single repeated character the repetition can take the whole line from any
            // start, and the byte the pattern needs at its end is missing. A search that tried
            // each start in turn would do work that grows with the square of the length.
            char fill; // the line is this character repeated
        };
        // Each pattern needs one of two bytes at its end, so no single byte rules the line
        // out and the matcher itself must fail; the last row is refused by one scan.
        const Row rows[] = {
            {R"p(a*[bc])p", 'a'},
            {R"p(\(a*\)*[bc])p", 'a'},
            {R"p(\(a+\)+[bc])p", 'a'},
            {R"p(\(\(a*\)*\)*[bc])p", 'a'},
            {R"p([ab]*[cd])p", 'a'},
            {R"p(.*[xy])p", 'a'},
            {R"p(\(.*\)*[;:])p", 'w'},
            {R"p(\(w*\)*\(w*\)*[xy])p", 'w'},
            {R"p(\(a\|aa\)*[cd])p", 'a'},
            {R"p(\(a?\)*\(a*\)*$[xy])p", 'a'},
            {R"p(\<a*\>[bc])p", 'a'},
            {R"p(a*a*a*a*[bc])p", 'a'},
            {R"p(\(a*\)*b)p", 'a'},
        };
        // The second text is twice this long, and the comparison of the steps below relies on that
        // factor.
        const int length = 100000;
        int i = 0;
        for (const Row& row : rows)
        {
            const std::string shortText(static_cast<size_t>(length), row.fill);
            const std::string longText(static_cast<size_t>(2 * length), row.fill);
            // One object runs both searches. GetSearchSteps must therefore count the last search
            // alone, or the second figure would include the first.
            vekPattern pattern(row.pattern);
            const bool shortMatched = pattern.Match(shortText.c_str());
            // Answer and steps of the short text have to be read now, as the next Match replaces
            // them.
            const int shortAnswer = pattern.GetMatchLength();
            const int64_t shortSteps = pattern.GetSearchSteps();
            vekUTestProcessorTimer timer;
            const bool longMatched = pattern.Match(longText.c_str());
            const double took = timer.GetElapsed();
            const int longAnswer = pattern.GetMatchLength();
            const int64_t longSteps = pattern.GetSearchSteps();
            vekString message;
            message.Format("%s on %d and %d characters: %lld and %lld steps", row.pattern, length, 2 * length,
                           static_cast<long long>(shortSteps), static_cast<long long>(longSteps));
            // -1 rules out both an empty success (0) and a search that gave up (-3), so the line
            // was really searched to its end. The row's three checks start at 210 + 3i, and since
            // the next test begins at 300, up to 30 rows fit.
            Assert(210 + 3 * i, !shortMatched && !longMatched && shortAnswer == -1 && longAnswer == -1,
                   (message + ": should not match, without giving up").GetString());
            // If the short text took 300000 steps, the long one may take 610000, while work
            // growing with the square would take about 1200000. The fixed 10000 allows for costs
            // that do not depend on the length and keeps the bound usable when the short search
            // takes few steps or none.
            Assert(211 + 3 * i, longSteps <= 2 * shortSteps + 10000, (message + ": the steps should grow in proportion to the length").GetString());
            AssertTime(212 + 3 * i, took, 1.0, (message + ": processor time").GetString());
            ++i;
        }
    }

    // A failing search on a long text is refused by the automaton's one pass before the matcher
    // starts: its first attempt alone would run a repetition over the whole text and back. No
    // backtracking step is taken; a shorter text still goes to the matcher first.
    void TestLongTextScannedFirst()
    {
        struct Row
        {
            const char* pattern;
            int length;
            // True when the search must end without a single matcher step, false when it must take
            // at least one.
            bool scannedFirst;
        };
        // The lengths 16384 and 16383 lie on either side of the default scan threshold. Both use
        // the same pattern, so the length alone decides who goes first. A change to the default
        // means changing these two rows.
        const Row rows[] = {
            {R"p(\(a\|aa\)*[cd])p", 200000, true}, {R"p(\(a\|aa\)*[cd])p", 16384, true},
            {R"p(\(a*\)*[bc])p", 100000, true},    {R"p(a*[bc])p", 20000, true},
            {R"p(\(a\|aa\)*[cd])p", 16383, false},
        };
        int check = 300;
        for (const Row& row : rows)
        {
            const vekString text(std::string(static_cast<size_t>(row.length), 'a').c_str());
            vekPattern pattern(row.pattern);
            const bool matched = pattern.Match(text);
            // Widened to long long to fit the %lld in the message, as int64_t may be another type
            // on some platforms.
            const long long steps = static_cast<long long>(pattern.GetSearchSteps());
            vekString message;
            message.Format("%s on %d \"a\": matched %d, answer %d, %lld steps (expected %s)", row.pattern, row.length,
                           matched ? 1 : 0, pattern.GetMatchLength(), steps, row.scannedFirst ? "none" : "some");
            // Comparing the two truth values checks both directions: a scanned text must take no
            // steps, and a shorter one must take some.
            Assert(check++, !matched && pattern.GetMatchLength() == -1 && (steps == 0) == row.scannedFirst,
                   message.GetString());
        }
    }

    // Compiles and matches a pattern with 17 groups as used on measurement lines, then tries the
    // number field on its own inside a shorter pattern.
    void TestLongMeasurementLine()
    {
        std::string patternText = "^G800 *N\\([0-9]+\\)";
        for (const char* axis : {"X", "Y", "Z", "I", "J", "K", "O", "U"})
            patternText += std::string(" *") + axis + kNumber;
        // Takes whatever follows the eight fields, here the L and W values. Without it the pattern
        // would have to end at U, and the line would not match.
        patternText += ".*$";
        const char* line = "G800 N1 X102.949 Y49.362 Z-6.532 I-0.00052 J-0.29109 K0.95670 O0.000  U2.000  L-2.000 W1.000";

        vekUTestProcessorTimer timer;
        vekPattern pattern(patternText.c_str());
        const double compiling = timer.GetElapsed();
        // Sets the clock back so that compiling and matching are measured separately.
        timer.Reset();
        const bool matched = pattern.Match(line);
        const double matching = timer.GetElapsed();
        Assert(130, pattern.GetError() == 0 && matched, "The G800 pattern with eight number fields should match a G800 line");
        // The blanks after a number are inside its group, which is why the expected texts end in
        // one or two of them. Register 3 is absent because the X value has no exponent.
        Assert(131, SameText(pattern.GetRegister(1), "1") && pattern.GetRegister(2).CompareWithCase("102.949 ") &&
                        pattern.GetRegister(4).CompareWithCase("49.362 ") && pattern.GetRegister(8).CompareWithCase("-0.00052 ") &&
                        pattern.GetRegister(16).CompareWithCase("2.000  ") && !pattern.HasRegister(3),
               "The G800 registers should hold the point number and each number field with its blanks");
        AssertTime(132, compiling, 0.4, "Compiling the G800 pattern");
        AssertTime(133, matching, 0.4, "Matching the G800 pattern");

        // The parentheses around the number have no backslash and so stand for themselves. That
        // leaves four groups: the name, the number, its exponent and the rest.
        vekPattern field(("^ *\\([A-Za-z0-9_\\.][A-Za-z0-9_\\.]*\\) *(" + kNumber + ")[ ,]*\\(.*\\)").c_str());
        // The [ ,]* after the closing parenthesis takes the comma and the blank, so the rest
        // begins directly with "Y(".
        Assert(134, field.Match("X(1.2345), Y(0.2345), Z(0.489)") && SameText(field.GetRegister(1), "X") &&
                        field.GetRegister(2).CompareWithCase("1.2345") && field.GetRegister(4).CompareWithCase("Y(0.2345), Z(0.489)"),
               "The single-field pattern should take the name, the number and the rest");
        // The exponent group lies within the number group, so "E-3" appears both at the end of
        // register 2 and by itself in register 3.
        Assert(135, field.Match("ER(1.5E-3)") && field.GetRegister(2).CompareWithCase("1.5E-3") && field.GetRegister(3).CompareWithCase("E-3"),
               "The number field should take an exponent into its second register");
    }
};

VEK_REGISTER_UTEST(vekPatternUTest);
