// Portable forms of platform services: line ends, environment variables and system error
// texts.

#include "vekPorting.h"
#include "vekUTest.h"

#include <cerrno>
#include <cstdlib>

// Checks three portable helpers against fixed answers: line-end normalising, environment look-ups
// and system error texts. Run calls the three groups in turn, and Assert and AssertText record the
// results that HasPassed sums up. The groups share no data, so their order is free, but check
// numbers must stay distinct.
class vekPortingUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestLineEnds();
        TestEnvironment();
        TestErrorTexts();
        return HasPassed();
    }

private:
    void TestLineEnds()
    {
        AssertText(1, vekString(GetLineEnd()), "\r\n", "The line end should be \"\\r\\n\"");

        // Nine ends result when "\r\n" is taken first and "\n\r" counts as one end unless its "\r"
        // begins a "\r\n": \r\n, \n, \r\n, \r, \r\n, \r\n, \n\r, \r, \r.
        vekString mixed("start\r\n\n\r\n\r\r\n\r\n\n\r\r\rend");
        NormaliseLineEnds(mixed);
        vekString expected("start");
        for (int i = 0; i < 9; ++i)
            expected += "\r\n";
        expected += "end";
        Assert(2, mixed.CompareWithCase(expected), "The mixed line ends should become nine \"\\r\\n\"");

        struct Case
        {
            const char* text;
            const char* normalised;
        };
        // The UTF-8 row holds no CR or LF byte, so its bytes must pass through untouched.
        const Case cases[] = {
            {"a\nb", "a\r\nb"},
            {"a\rb", "a\r\nb"},
            {"a\n\rb", "a\r\nb"},
            {"a\r\n\rb", "a\r\n\r\nb"},
            {"\n", "\r\n"},
            {"no line end", "no line end"},
            {"euro \xE2\x82\xAC and not \xC2\xAC", "euro \xE2\x82\xAC and not \xC2\xAC"},
        };
        // Seven cases use checks 3 to 9.
        int check = 3;
        for (const Case& c : cases)
        {
            vekString text(c.text);
            NormaliseLineEnds(text);
            Assert(check++, text.CompareWithCase(c.normalised), "NormaliseLineEnds gave the wrong text");
        }
        vekString empty;
        NormaliseLineEnds(empty);
        Assert(20, empty.IsEmpty(), "An empty text should stay empty");

        vekString shared("x\ny");
        const vekString copy = shared;
        // Normalising lengthens the text, so it must not work inside a buffer that the copy may
        // still use.
        NormaliseLineEnds(shared);
        Assert(21, copy.CompareWithCase("x\ny") && shared.CompareWithCase("x\r\ny"), "Copies sharing the text should keep it");
    }

    void TestEnvironment()
    {
        setenv("VEK_PORTING_TEST", "value 1", 1);
        AssertText(30, GetEnvironment("VEK_PORTING_TEST"), "value 1", "GetEnvironment should answer the variable's value");
        // The environment belongs to the whole process, so the variable is removed again, which
        // also sets up the unset case.
        unsetenv("VEK_PORTING_TEST");
        Assert(31, GetEnvironment("VEK_PORTING_TEST").IsEmpty() && GetEnvironment(nullptr).IsEmpty(),
               "An unset variable should give the empty text");
    }

    void TestErrorTexts()
    {
        const vekString noEntry = GetSystemErrorText(ENOENT);
        // The message wording depends on the system, so just its presence is checked, apart from
        // the single blank that marks an unknown number.
        Assert(40, noEntry.Length() > 1 && noEntry != " ", "A known error number should have a message");
        Assert(41, SameText(GetSystemErrorText(987654), " ") && SameText(GetSystemErrorText(-3), " "), "An unknown error number should give one blank");
    }
};

VEK_REGISTER_UTEST(vekPortingUTest);
