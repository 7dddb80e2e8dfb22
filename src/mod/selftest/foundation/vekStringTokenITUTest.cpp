// Tokenizer that walks a text by delimiter characters.

#include "vekString.h"
#include "vekStringTokenIT.h"
#include "vekUTest.h"

namespace
{
// All tokens joined with "|": as the iterator makes their text, or taken where each stands in
// the text (start and length).
vekString Tokens(const char* text, const char* delimiters, int flags, bool pieces = false)
{
    vekString joined;
    vekStringTokenIT tokens(text, delimiters, flags);
    // A flag marks the first token, since an empty joined text could also mean that the first
    // token itself was empty.
    bool first = true;
    while (tokens.Next())
    {
        if (!first)
            joined += "|";
        // Start and length must describe the same text that GetToken returns. This holds for empty
        // tokens under EMPTY_AS_SPACE too, where the start has to lead to a space even if the
        // walked text has none.
        joined += pieces ? vekString(tokens.GetTokenStart(), tokens.GetTokenLength()) : tokens.GetToken();
        first = false;
    }
    return joined;
}

vekString Pieces(const char* text, const char* delimiters, int flags)
{
    return Tokens(text, delimiters, flags, true);
}
} // namespace

class vekStringTokenITUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestTable();
        TestEnd();
        return HasPassed();
    }

private:
    void TestTable()
    {
        // Without flags, runs of delimiters give no empty tokens. With EMPTY_AS_SPACE each
        // delimiter ends a token, an empty one reading as " ", but nothing follows the last
        // delimiter: "..." gives three spaces and "a." only "a". IGNORE_LINE_ENDS takes \r and \n
        // out of the delimiters, so "a\r\nb c" splits at the space alone.
        const struct
        {
            const char* text;
            const char* delimiters;
            int flags;
            const char* expected;
        } cases[] = {
            {"1.2.3..4.5", ".", 0, "1|2|3|4|5"},
            {"1.2.3..4.5", ".", vekStringTokenIT::EMPTY_AS_SPACE, "1|2|3| |4|5"},
            {"1.2.3.4.5. ", ".", 0, "1|2|3|4|5| "},
            {"1-2-3--4-5", "-", 0, "1|2|3|4|5"},
            {".a", ".", vekStringTokenIT::EMPTY_AS_SPACE, " |a"},
            {"a.", ".", vekStringTokenIT::EMPTY_AS_SPACE, "a"},
            {"...", ".", 0, ""},
            {"...", ".", vekStringTokenIT::EMPTY_AS_SPACE, " | | "},
            {"", ".", 0, ""},
            {"abc", "", 0, "abc"},
            {"a,b;c", ",;", 0, "a|b|c"},
            {"a\r\nb", "\r\n", 0, "a|b"},
            {"a\r\nb c", "\r\n ", vekStringTokenIT::IGNORE_LINE_ENDS, "a\r\nb|c"},
            {"key = value", " =", 0, "key|value"},
            {",a,,b,", ",", vekStringTokenIT::EMPTY_AS_SPACE | vekStringTokenIT::TEXT_OUTLIVES, " |a| |b"},
            {"1,2\r\n,3,,4,", ",\r\n", vekStringTokenIT::IGNORE_LINE_ENDS | vekStringTokenIT::TEXT_OUTLIVES, "1|2\r\n|3|4"},
            {"", ",", vekStringTokenIT::TEXT_OUTLIVES, ""},
            {nullptr, ",", vekStringTokenIT::TEXT_OUTLIVES, ""},
            {nullptr, ".", 0, ""},
        };
        // The number is raised between the two checks of a row, so the 19 rows use 1 to 19 for
        // tokens and 102 to 120 for pieces, clear of 50 to 52 in TestEnd.
        int check = 1;
        for (const auto& c : cases)
        {
            const vekString got = Tokens(c.text, c.delimiters, c.flags);
            vekString message;
            // A null text is replaced here because printf leaves %s of a null pointer undefined.
            message.Format("\"%s\" split at \"%s\" with flags %d gave \"%s\", expected \"%s\"", c.text ? c.text : "(null)", c.delimiters,
                           c.flags, got.GetString(), c.expected);
            Assert(check++, got.CompareWithCase(c.expected), message);
            const vekString pieces = Pieces(c.text, c.delimiters, c.flags);
            message.Format("\"%s\" split at \"%s\" with flags %d gave the pieces \"%s\", expected \"%s\"",
                           c.text ? c.text : "(null)", c.delimiters, c.flags, pieces.GetString(), c.expected);
            Assert(100 + check, pieces.CompareWithCase(c.expected), message);
        }
    }

    void TestEnd()
    {
        vekStringTokenIT tokens("a.b", ".");
        Assert(50, tokens.GetToken().IsEmpty(), "The token should be empty before the first Next");
        // The order inside the && chain matters: each GetToken reads the token that the Next
        // before it moved to.
        Assert(51, tokens.Next() && SameText(tokens.GetToken(), "a") && tokens.Next() && SameText(tokens.GetToken(), "b"),
               "Next should give a then b");
        Assert(52, !tokens.Next() && !tokens.Next(), "Next should keep answering false at the end");
    }
};

VEK_REGISTER_UTEST(vekStringTokenITUTest);
