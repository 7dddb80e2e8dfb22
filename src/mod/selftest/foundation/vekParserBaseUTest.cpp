// Validated conversions of value texts to integers, doubles, truth values and texts, and
// the normalised text of the last value.

#include "vekParserBase.h"
#include "vekPattern.h"
#include "vekUTest.h"

// Feeds value texts to one shared parser and checks the answer, the output and the normalised text
// of the last value. That last value is state inside the parser which the next conversion
// replaces, so it is read straight after the conversion it belongs to. The table-driven tests
// number their checks upwards from 1, 30 and 50, so added rows must not run into the next fixed
// number, such as 20 after the integer rows.
class vekParserBaseUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestInt();
        TestDouble();
        TestBool();
        TestString();
        TestPatterns();
        return HasPassed();
    }

private:
    vekParserBase m_parser;

    void TestInt()
    {
        struct Case
        {
            const char* text;
            bool ok;
            int value;
            const char* last;
        };
        // The value column counts only in rows that should succeed. "1.5" must be refused, not cut
        // to 1, and 99999999999 is all digits yet exceeds 2147483647, the largest 32-bit int. A
        // leading "+" is dropped from the last value, and a refused text leaves it empty.
        const Case cases[] = {
            {"+1", true, 1, "1"},
            {"-1", true, -1, "-1"},
            {"1", true, 1, "1"},
            {"  42  ", true, 42, "42"},
            {"", false, 0, ""},
            {" \t\r\n", false, 0, ""},
            {"-", false, 0, ""},
            {"+ string", false, 0, ""},
            {"ABCD string", false, 0, ""},
            {"1.5", false, 0, ""},
            {"99999999999", false, 0, ""},
        };
        int check = 1;
        for (const Case& c : cases)
        {
            // 12345 stands in no row, so a refused text that still writes to the output is caught:
            // after "1.5" the value has to be 12345, not the 0 of its row.
            int value = 12345;
            const bool ok = m_parser.ParseInt(c.text, &value);
            vekString message;
            message.Format("ParseInt(\"%s\") gave the wrong answer, value or last value", c.text);
            Assert(check++, ok == c.ok && value == (ok ? c.value : 12345) && m_parser.GetLastValue().CompareWithCase(c.last), message);
        }
        Assert(20, m_parser.ParseInt("7", nullptr) && SameText(m_parser.GetLastValue(), "7"), "ParseInt without an output should still answer");
    }

    void TestDouble()
    {
        struct Case
        {
            const char* text;
            bool ok;
            double value;
            const char* last;
        };
        // The last value is written with eight decimals, so "-1.0E-3" becomes "-0.00100000".
        // Values are compared with ==, so the parser has to give the very double that the literal
        // in the row stands for.
        const Case cases[] = {
            {"1E3", true, 1000.0, "1000.00000000"},
            {"-1.0E-3", true, -0.001, "-0.00100000"},
            {"+0.1", true, 0.1, "0.10000000"},
            {"1", true, 1.0, "1.00000000"},
            {" 2.5 ", true, 2.5, "2.50000000"},
            {"-", false, 0.0, ""},
            {"+ string", false, 0.0, ""},
            {"ABCD string", false, 0.0, ""},
            {"", false, 0.0, ""},
            {"1,5", false, 0.0, ""},
        };
        int check = 30;
        for (const Case& c : cases)
        {
            double value = 99.0;
            const bool ok = m_parser.ParseDouble(c.text, &value);
            vekString message;
            message.Format("ParseDouble(\"%s\") gave the wrong answer, value or last value", c.text);
            Assert(check++, ok == c.ok && value == (ok ? c.value : 99.0) && m_parser.GetLastValue().CompareWithCase(c.last), message);
        }
    }

    void TestBool()
    {
        struct Case
        {
            const char* text;
            bool ok;
            bool value;
        };
        const Case cases[] = {
            {"0", true, false},  {"1", true, true},    {"TRUE", true, true},   {"true", true, true},
            {"YeS", true, true}, {"on", true, true},   {"nO", true, false},    {"FALSE", true, false},
            {"OFF", true, false}, {" yes ", true, true}, {"ttrue", false, false}, {"", false, false},
            {"maybe", false, false},
        };
        int check = 50;
        for (const Case& c : cases)
        {
            // Starting from the opposite of the expected value shows whether a successful parse
            // really writes: for "on" it goes from false to true. Refused rows list false, start
            // at true and must stay there.
            bool value = !c.value;
            const bool before = value;
            const bool ok = m_parser.ParseBool(c.text, &value);
            // A refused text such as "maybe" also leaves "false" as the last value, where integers
            // and doubles leave it empty.
            const char* last = ok && c.value ? "true" : "false";
            vekString message;
            message.Format("ParseBool(\"%s\") gave the wrong answer, value or last value", c.text);
            Assert(check++, ok == c.ok && value == (ok ? c.value : before) && m_parser.GetLastValue().CompareWithCase(last), message);
        }
    }

    void TestString()
    {
        vekString out("untouched");
        Assert(70, !m_parser.ParseString("   ", &out) && SameText(out, "untouched") && m_parser.GetLastValue().IsEmpty(),
               "ParseString of a blank text should fail and leave the output alone");
        Assert(71, !m_parser.ParseString("", &out) && !m_parser.ParseString(nullptr, &out), "ParseString of an empty text should fail");
        Assert(72, m_parser.ParseString("ABCD", &out) && out.CompareWithCase("ABCD") && m_parser.GetLastValue().CompareWithCase("ABCD"),
               "ParseString of \"ABCD\" should give \"ABCD\"");
        Assert(73, m_parser.ParseString("  lead and trail  ", &out) && out.CompareWithCase("lead and trail  "),
               "ParseString should drop the leading blanks and keep the trailing ones");
    }

    void TestPatterns()
    {
        const vekPattern* integer = m_parser.GetParserPattern(vekParserBase::INTEGER_PATTERN);
        const vekPattern* truth = m_parser.GetParserPattern(vekParserBase::BOOL_PATTERN);
        // The pattern alone does not decide: a lone "-" and 99999999999 both fit it, and ParseInt
        // must still refuse them.
        Assert(80, integer && SameText(integer->GetPattern(), "^ *\\([-+0-9][0-9]*\\) *$") && integer->GetError() == vekPattern::PATTERN_OK,
               "Pattern 0 should be the compiled integer pattern");
        // "ttrue" cannot fit because T is missing from the second set. The letters in both sets
        // are capitals, although TestBool expects "true" and "YeS" to be accepted.
        Assert(81, truth && SameText(truth->GetPattern(), "^ *\\([TF10OYN][RAOEULSNF]*\\) *$"), "Pattern 3 should be the truth-value pattern");
        Assert(82, m_parser.GetParserPattern(1) && m_parser.GetParserPattern(2) && m_parser.GetParserPattern(2)->GetError() == vekPattern::PATTERN_OK &&
                       m_parser.GetParserPattern(1)->GetError() == vekPattern::PATTERN_OK,
               "The double and text patterns should compile");
        Assert(83, m_parser.GetParserPattern(4) == nullptr && m_parser.GetParserPattern(-1) == nullptr,
               "GetParserPattern outside 0 to 3 should answer null");
    }
};

VEK_REGISTER_UTEST(vekParserBaseUTest);
