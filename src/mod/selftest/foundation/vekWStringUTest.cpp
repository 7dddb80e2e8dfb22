// Wide texts and their conversions from and to UTF-8, ill-formed input included.

#include "vekString.h"
#include "vekUTest.h"
#include "vekWString.h"

#include <utility>

class vekWStringUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestEmpty();
        TestFromUtf8();
        TestToUtf8();
        TestCopies();
        return HasPassed();
    }

private:
    // Compares the length first, which keeps the reads from GetData inside the text. The loop then
    // runs up to and including n, so the closing zero is compared too.
    static bool Equals(const vekWString& text, const char16_t* expected)
    {
        int n = 0;
        while (expected[n] != 0)
            ++n;
        if (text.Length() != n)
            return false;
        for (int i = 0; i <= n; ++i)
        {
            if (text.GetData()[i] != expected[i])
                return false;
        }
        return true;
    }

    void TestEmpty()
    {
        vekWString text;
        Assert(1, text.Length() == 0 && text.GetData() != nullptr && text.GetData()[0] == 0,
               "A new wide text should be one zero character");
        Assert(2, text.ToString().IsEmpty(), "The empty wide text should convert to the empty string");

        text.Assign("Test");
        // Both overloads of Assign take a pointer, so a bare nullptr would be ambiguous; the cast
        // picks the one for UTF-8. The text is filled with "Test" before, so an empty result
        // cannot be left over from the step above.
        text.Assign(static_cast<const char*>(nullptr));
        Assert(3, text.Length() == 0 && text.GetData()[0] == 0, "Assigning a null text should leave the empty value");
        text.Assign("Test");
        text.Assign(static_cast<const char16_t*>(nullptr));
        Assert(4, text.Length() == 0 && text.GetData()[0] == 0, "Assigning a null wide text should leave the empty value");
        text.Assign("Test");
        text.Clear();
        Assert(5, text.Length() == 0 && text.GetData()[0] == 0, "Clear should leave the empty value");
        Assert(6, vekWString(static_cast<const char*>(nullptr)).Length() == 0, "A wide text made from null is not empty");
    }

    void TestFromUtf8()
    {
        struct Case
        {
            const char* utf8;
            const char16_t* wide;
            bool wellFormed; // converts back to the same bytes
        };
        // An ill-formed sequence gives one U+FFFD for the longest start that could still have
        // become valid. E2 82 is a proper beginning of three bytes and gives one. E0 may not be
        // followed by 80, so E0, 80 and AF are replaced singly and give three. In "a\xFF" "b" the
        // literal is split because b is a hex digit and would be read as part of the escape.
        const Case cases[] = {
            {"", u"", true},
            {"Test", u"Test", true},
            {"\xC2\xB0", u"\u00B0", true},                  // degree sign: two bytes, one character
            {"\xE2\x82\xAC 5", u"\u20AC 5", true},           // euro sign: three bytes
            {"\xF0\x9D\x84\x9E", u"\xD834\xDD1E", true},     // beyond the basic plane: a surrogate pair
            {"\xEF\xBF\xBF", u"\xFFFF", true},
            {"a\xFF" "b", u"a\xFFFD" "b", false},            // no lead byte
            {"\x80", u"\xFFFD", false},                      // a lone continuation byte
            {"\xC0\xAF", u"\xFFFD\xFFFD", false},            // overlong "/"
            {"\xE0\x80\xAF", u"\xFFFD\xFFFD\xFFFD", false},  // overlong three-byte form
            {"\xED\xA0\x80", u"\xFFFD\xFFFD\xFFFD", false},  // an encoded surrogate
            {"\xF4\x90\x80\x80", u"\xFFFD\xFFFD\xFFFD\xFFFD", false}, // beyond U+10FFFF
            {"\xE2\x82", u"\xFFFD", false},                  // cut short at the end
            {"\xE2\x82x\xC2", u"\xFFFD" "x\xFFFD", false},   // cut short inside and at the end
        };
        // Counts on through the rows: a well-formed one uses three numbers, an ill-formed one two.
        // The 6 and 8 rows take 10 to 43, so the table can grow a little before it meets the
        // numbers from 60 on in TestToUtf8.
        int check = 10;
        for (const Case& c : cases)
        {
            const vekWString text(c.utf8);
            Assert(check++, Equals(text, c.wide), "UTF-8 text converted to the wrong wide characters");
            // The same bytes through the constructor for vekString, which must agree with the one
            // for a C text.
            const vekWString fromString{vekString(c.utf8)};
            Assert(check++, Equals(fromString, c.wide), "A vekString converted other than its C text");
            // Ill-formed rows are left out: a U+FFFD converts back to EF BF BD, not to the bytes
            // it replaced.
            if (c.wellFormed)
                Assert(check++, text.ToString().CompareWithCase(c.utf8), "A wide text does not convert back to its UTF-8 text");
        }
    }

    void TestToUtf8()
    {
        struct Case
        {
            const char16_t* wide;
            const char* utf8;
        };
        const Case cases[] = {
            {u"A\u00E9\u4E2D", "A\xC3\xA9\xE4\xB8\xAD"},
            {u"\xD83D\xDE00", "\xF0\x9F\x98\x80"},
            {u"\xD800" "a", "\xEF\xBF\xBD" "a"}, // unpaired surrogates become U+FFFD
            {u"a\xDC00", "a\xEF\xBF\xBD"},
            {u"\xD800", "\xEF\xBF\xBD"},
        };
        int check = 60;
        for (const Case& c : cases)
        {
            const vekWString text(c.wide);
            Assert(check++, text.ToString().CompareWithCase(c.utf8), "A wide text converted to the wrong UTF-8 bytes");
        }
    }

    void TestCopies()
    {
        vekWString first("Kreis \xC2\xB0");
        vekWString copy(first);
        // Changes the original after the copy; with a shared buffer the copy would read "x" as
        // well.
        first.Assign("x");
        Assert(80, Equals(copy, u"Kreis \u00B0") && Equals(first, u"x"), "A copy shares its buffer with the original");

        vekWString assigned;
        assigned = copy;
        const auto& selfRef = assigned; // assigned to itself through a reference
        // Source and target are the same object, so an assignment that freed its buffer before
        // reading the source would lose the text.
        assigned = selfRef;
        Assert(81, Equals(assigned, u"Kreis \u00B0") && assigned.GetData() != copy.GetData(), "Assignment did not copy");

        // The source pointer leads into the text's own buffer, so the characters must be read
        // before that buffer is released or overwritten.
        assigned.Assign(assigned.GetData());
        Assert(82, Equals(assigned, u"Kreis \u00B0"), "Assigning a wide text its own characters lost them");

        vekWString moved(std::move(assigned));
        // The moved-from object is read on purpose: the class has to leave it as a usable empty
        // text, with a data pointer that is not null.
        Assert(83, Equals(moved, u"Kreis \u00B0") && assigned.GetData() != nullptr && assigned.Length() == 0,
               "A moved wide text should leave the empty value behind");
    }
};

VEK_REGISTER_UTEST(vekWStringUTest);
