// Portable wrappers of the C runtime: character classes and case, text comparisons and
// number conversions.

#include "vekCRunTime.h"
#include "vekString.h"
#include "vekUTest.h"

#include <cstdint>

// Pins down the points on which C runtimes or careless callers may differ: arguments outside the
// byte range, signed characters, null texts, and numbers too large for 32 bits. The functions are
// called with fixed arguments and keep nothing between calls here, so the tests are independent of
// each other.
class vekCRunTimeUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestCharacters();
        TestComparisons();
        TestParseLong();
        TestCompareAsNumbers();
        return HasPassed();
    }

private:
    void TestCharacters()
    {
        Assert(1, IsSpace(' ') && IsSpace('\t') && IsSpace('\n') && !IsSpace('a'), "IsSpace should accept blanks only");
        Assert(2, IsDigit('7') && !IsDigit('x') && IsXDigit('f') && IsXDigit('A') && !IsXDigit('g'), "IsDigit and IsXDigit should accept digits");
        Assert(3, IsAlpha('q') && !IsAlpha('1') && IsAlnum('1') && IsAlnum('Z') && !IsAlnum('-'), "IsAlpha and IsAlnum should accept letters");
        Assert(4, IsPunct('!') && !IsPunct('a') && IsCntrl('\x07') && !IsCntrl('a') && IsGraph('#') && !IsGraph(' '),
               "IsPunct, IsCntrl and IsGraph should classify as the C runtime does");
        Assert(5, IsLower('a') && !IsLower('A') && IsUpper('A') && !IsUpper('a'), "IsLower and IsUpper should tell the case");
        Assert(6, ToUpper('a') == 'A' && ToLower('Q') == 'q' && ToUpper('1') == '1', "ToUpper and ToLower should change letters only");
        // 0x100 + '5' is 0x135, whose low byte 0x35 is "5" again. The standard C functions are
        // defined only for EOF and values an unsigned char can hold, so the wrappers have to cut
        // the argument down first.
        Assert(7, IsDigit(0x100 + '5') && IsSpace(-256 + ' ') && ToUpper(0x300 + 'b') == 'B',
               "Only the low 8 bits of the argument should count");
        // Where char is signed, 0xE9 arrives as -23. The check asks only that both forms get the
        // same answer, because the class of such a byte depends on the locale.
        Assert(8, IsAlpha(static_cast<char>(0xE9)) == IsAlpha(0xE9) && IsSpace(static_cast<char>(0xA0)) == IsSpace(0xA0),
               "A negative char should be taken as its byte value");
    }

    void TestComparisons()
    {
        Assert(10, CompareNoCase("Hello", "hELLO") == 0 && CompareNoCase("abc", "ABD") < 0 && CompareNoCase("b", "A") > 0,
               "CompareNoCase should ignore case");
        // "A" is 65 and "a" is 97, so capitals come first. 0xE9 is 233 and must come after "z",
        // 122; compared as signed characters it would come before it.
        Assert(11, CompareText("abc", "abc") == 0 && CompareText("ABC", "abc") < 0 && CompareText("\xE9", "z") > 0,
               "CompareText should compare bytes unsigned, with case");
        Assert(12, CompareText(nullptr, "") == 0 && CompareNoCase("", nullptr) == 0 && CompareText(nullptr, "a") < 0,
               "Null texts should compare as empty");
    }

    void TestParseLong()
    {
        struct Case
        {
            const char* text;
            int base;
            int32_t value;
        };
        // Reading stops at the first character that is no digit of the base, so "0x100" gives 0 in
        // base 2, where only the "0" counts, but 256 in base 16, which allows the prefix. Values
        // too large stop at the limits of 32 bits. Base 0 takes the base from the text: "077" is
        // octal, 7 * 8 + 7 = 63.
        const Case cases[] = {
            {"100", 16, 256},
            {"100", 10, 100},
            {"100000000", 2, 256},
            {"0x100", 2, 0},
            {"0x100 invalid", 16, 256},
            {"invalid 0x100", 16, 0},
            {"  -42xyz", 10, -42},
            {"", 10, 0},
            {"99999999999", 10, INT32_MAX},
            {"-99999999999", 10, INT32_MIN},
            {"077", 0, 63},
        };
        // The eleven rows take the numbers 20 to 30; the checks after the loop go on at 40.
        int check = 20;
        for (const Case& c : cases)
        {
            vekString message;
            message.Format("ParseLong(\"%s\", %d) should be %d", c.text, c.base, static_cast<int>(c.value));
            Assert(check++, ParseLong(c.text, c.base) == c.value, message);
        }
        Assert(40, ParseUnsignedLong("0xFFFFFFFF", 16) == 4294967295u, "ParseUnsignedLong of \"0xFFFFFFFF\" in base 16 should be 4294967295");
        // The value is taken modulo 4294967296, so "-5" becomes 4294967296 - 5 = 4294967291.
        Assert(41, ParseUnsignedLong("-1", 10) == 4294967295u && ParseUnsignedLong("-5", 10) == 4294967291u,
               "A negative text should wrap around in 32 bits");
        // Too large a value clamps and does not wrap as a negative one does. In "- 5" the blank
        // after the sign means that no number was found.
        Assert(42, ParseUnsignedLong("99999999999", 10) == 4294967295u && ParseUnsignedLong("x", 10) == 0 &&
                       ParseUnsignedLong(nullptr, 10) == 0 && ParseUnsignedLong("- 5", 10) == 0,
               "Values beyond 32 bits should clamp, texts without a number give 0");
    }

    void TestCompareAsNumbers()
    {
        // As text "10" would come before "9". The results are exactly 1, 0 or -1, and "7abc"
        // equals "7" because the rest is ignored.
        Assert(50, CompareAsIntegers("10", "9") == 1 && CompareAsIntegers("-3", "2") == -1 && CompareAsIntegers("7abc", "7") == 0,
               "CompareAsIntegers should order by the leading integers");
        // "1e2" is read with its exponent as 100, and "x" has no number and counts as 0.
        Assert(51, CompareAsDoubles("1.5", "1.25") == 1 && CompareAsDoubles("1e2", "99.9") == 1 && CompareAsDoubles("x", "0") == 0 &&
                       CompareAsDoubles("-0.5", "0.5") == -1,
               "CompareAsDoubles should order by the leading floating-point values");
    }
};

VEK_REGISTER_UTEST(vekCRunTimeUTest);
