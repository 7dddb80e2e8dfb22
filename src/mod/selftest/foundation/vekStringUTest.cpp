// The text type: construction, copy on write, formatting, number pieces, searching,
// comparisons ignoring case, editing, and the conversion-error hook it reports through.

#include "vekCastError.h"
#include "vekString.h"
#include "vekUTest.h"
#include "vekUTestCastErrors.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
// Nothing sets this count back to zero, so TestCastErrorHook compares running totals: 0 before its
// first report, then 1, then 2, and still 2 once the recorder is taken out.
int s_castErrorCalls = 0;
// The file and message are copied into strings, so the checks do not depend on how long the
// reporter's pointers stay valid.
std::string s_castErrorFile;
int s_castErrorLine = 0;
std::string s_castErrorMessage;

// Answers 42 so that a result passed on from this handler can be told from the 0 of the do-nothing
// handler.
int RecordCastError(const char* file, int line, const char* message)
{
    ++s_castErrorCalls;
    s_castErrorFile = file;
    s_castErrorLine = line;
    s_castErrorMessage = message;
    return 42;
}

// printf of one double into a std::string, the reference for number pieces of any size.
std::string Printed(const char* format, int precision, double value)
{
    // With no buffer and size 0, snprintf writes nothing and answers the length the result would
    // have. For 1e300 with two decimals that is 301 digits, the point and 2 more, 304 in all.
    const int n = std::snprintf(nullptr, 0, format, precision, value);
    std::string text(static_cast<size_t>(n), ' ');
    // The size includes one more byte for the closing zero, which lands on the string's own
    // terminator. With just text.size() the last character would be cut off.
    std::snprintf(text.data(), text.size() + 1, format, precision, value);
    return text;
}

// Folds A to Z by the fixed distance of 32, so 'A' (65) becomes 'a' (97), and leaves all other
// bytes alone whatever the locale. It is the yardstick for TestFoldingIsAsciiOnly. The unsigned
// type keeps bytes from 128 up positive in the comparisons.
unsigned char AsciiLower(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c;
}
}

// Each group of checks has its own range of numbers, from 1 in TestConstruction to 170 in
// TestCastRangeCheck. A loop over a table uses the same number for every row, so the message has
// to name the row that failed.
class vekStringUTest : public vekUTest
{
public:
    vekStringUTest() = default;
    ~vekStringUTest() override = default;

    // The groups build their own texts and can run in any order. What outlives a group is the
    // recorder's count and the installed cast error handler, which TestCastErrorHook puts back
    // before it returns.
    bool Run() override
    {
        TestConstruction();
        TestNumberConstructors();
        TestCopyOnWrite();
        TestLiteral();
        TestBuffer();
        TestConcatenation();
        TestNumberPieces();
        TestFormat();
        TestSearch();
        TestEquality();
        TestFoldingIsAsciiOnly();
        TestContainsSubString();
        TestEdits();
        TestExtracts();
        TestCastErrorHook();
        TestZeroBytes();
        TestCastRangeCheck();
        return HasPassed();
    }

private:
    void CheckText(int check, const vekString& actual, const char* expected, const char* what)
    {
        // strcmp stops at the first zero byte, so the length is compared as well. A text of "abc"
        // that wrongly reports length 10 would pass on strcmp alone.
        const bool ok = std::strcmp(actual.GetString(), expected) == 0 &&
                        actual.Length() == static_cast<int>(std::strlen(expected));
        // The message is only formatted for a failure and stays empty otherwise, which spares the
        // tests with texts of up to 100000 characters the work of printing them twice.
        vekString message;
        if (!ok)
            message.Format("%s: \"%s\" (length %d), expected \"%s\"", what, actual.GetString(), actual.Length(), expected);
        Assert(check, ok, message);
    }

    void TestConstruction()
    {
        CheckText(1, vekString(), "", "default construction");
        CheckText(2, vekString("text"), "text", "from a C text");
        // The cast picks the constructor for a C text, since a bare nullptr could also be
        // converted to other parameter types.
        CheckText(3, vekString(static_cast<const char*>(nullptr)), "", "from a null text");
        CheckText(4, vekString("abcdef", 3), "abc", "at most 3 bytes of \"abcdef\"");
        // The count is an upper limit: copying ends at the closing zero after "ab", so the eight
        // further bytes are not part of the text.
        CheckText(5, vekString("ab", 10), "ab", "at most 10 bytes of \"ab\"");
        CheckText(6, vekString(nullptr, 5), "", "at most 5 bytes of null");
        CheckText(7, vekString("abc", 0), "", "at most 0 bytes");
        // The capacity follows the requested 10 and not the two characters found. Ten characters
        // and the closing zero need 11 bytes, which become 16, and one of those is kept for the
        // zero, leaving 15. WithRoom(100) below goes from 101 to 128 in the same way.
        Assert(8, vekString("ab", 10).MaxLength() == 15, "a text with a maximum of 10 has no room for 10");
        CheckText(9, vekString::Adopt(nullptr), "", "adopting null");
        const vekString room = vekString::WithRoom(100);
        Assert(10, room.IsEmpty() && room.MaxLength() == 127, "WithRoom(100) is not an empty text of capacity 128");
        Assert(11, vekString().GetString() != nullptr, "GetString of an empty text is null");
        // Index 3 is the position of the closing zero and -1 lies before the text. Both must
        // answer 0 rather than read whatever is in memory there.
        Assert(12, vekString("abc").GetAt(1) == 'b' && vekString("abc").GetAt(3) == 0 && vekString("abc").GetAt(-1) == 0,
               "GetAt inside or outside the text is wrong");

        vekString moved("moved text");
        // The cast does what std::move does and selects the move constructor. The source must
        // remain a usable empty text, since it is read again below and destroyed later.
        const vekString target(static_cast<vekString&&>(moved));
        CheckText(13, target, "moved text", "the target of a move");
        CheckText(14, moved, "", "the source of a move");
    }

    void TestNumberConstructors()
    {
        CheckText(20, vekString(-42), "-42", "vekString(int)");
        // INT_MIN has no positive counterpart in int, so a conversion that simply negates the
        // value before taking its digits would overflow.
        CheckText(21, vekString(INT_MIN), "-2147483648", "vekString(INT_MIN)");
        CheckText(22, vekString(2147483647L), "2147483647", "vekString(long)");
        CheckText(23, vekString(3.14159, 2), "3.14", "vekString(3.14159, 2)");
        CheckText(24, vekString(vekDOUBLE_FIXED, 2.5, 3), "2.500", "fixed form");
        // The precision counts decimals here, so 1.2345e+03 is cut to 1.23e+03. In the general
        // form below it counts significant digits: 0.0001234 with 3 gives 0.000123.
        CheckText(25, vekString(vekDOUBLE_EXPONENT, 1234.5, 2), "1.23e+03", "exponent form");
        CheckText(26, vekString(vekDOUBLE_GENERAL, 0.0001234, 3), "0.000123", "general form");
        // The result has 304 characters, so this fails if the number is built in a small fixed
        // buffer. The expected text comes from printf because the digits after the first few are
        // those of the nearest double, not zeros.
        CheckText(27, vekString(1e300, 2), Printed("%.*f", 2, 1e300).c_str(), "vekString(1e300, 2)");
        CheckText(28, vekString(true), "true", "vekString(true)");
        CheckText(29, vekString(false), "false", "vekString(false)");
    }

    void TestCopyOnWrite()
    {
        const vekString first("copy on write");
        vekString second = first;
        // Equal data pointers are the visible sign of sharing: a copy takes another hold on the
        // same characters until one of the two is changed.
        Assert(30, second.GetString() == first.GetString(), "two copies do not share one data pointer");
        // The pointer stays valid for the comparison below because first keeps its characters
        // alive. The check covers both sides: the changed text must move away and the unchanged
        // one must stay where it was.
        const char* before = first.GetString();
        second += "!";
        Assert(31, second.GetString() != before && first.GetString() == before,
               "changing a copy did not give it a new pointer, or moved the other");
        CheckText(32, first, "copy on write", "the unchanged copy");
        CheckText(33, second, "copy on write!", "the changed copy");

        vekString third = first;
        third.Capitalise();
        CheckText(34, first, "copy on write", "the copy of a capitalised text");
        vekString fourth = first;
        // GetBuffer hands out a writable pointer and cannot know what will be written, so it has
        // to give a shared text its own copy before it returns.
        fourth.GetBuffer()[0] = 'C';
        CheckText(35, first, "copy on write", "the copy of a text written through GetBuffer");
        vekString fifth = first;
        fifth.Replace("copy", "COPY");
        fifth.RemoveChars(" ");
        CheckText(36, first, "copy on write", "the copy of an edited text");

        vekString self("same");
        const auto& selfRef = self; // assigned to itself through a reference
        // An assignment that let go of its old characters before taking hold of the new ones would
        // lose the text here, as both are the same.
        self = selfRef;
        CheckText(37, self, "same", "self-assignment");
    }

    void TestLiteral()
    {
        // The array is static because the string points straight at it without a copy. A pointer
        // comparison is therefore enough to show that nothing was copied.
        static const char literal[] = "lit";
        vekString text = vekString::Literal(literal);
        Assert(40, text.GetString() == literal, "a literal string does not point at the literal");
        const auto* block = text.GetBlock();
        text.Clear();
        // Emptying a text means writing a zero at its start, which must not happen in the literal.
        // Clear therefore turns the data pointer to room inside the same block, and the check asks
        // for the same block but another data pointer.
        Assert(41, text.GetBlock() == block && text.GetString() != literal && text.IsEmpty(),
               "Clear of a short literal string did not keep its block with the data inside it");
        Assert(42, std::strcmp(literal, "lit") == 0, "Clear wrote into the literal");

        static const char longLiteral[] = "a literal longer than seven";
        vekString longText = vekString::Literal(longLiteral);
        // The characters belong to a constant array, so SetAt must first copy the whole text to
        // writable memory and then change the one byte there.
        longText.SetAt(0, 'A');
        CheckText(43, longText, "A literal longer than seven", "SetAt on a long literal string");
        Assert(44, std::strcmp(longLiteral, "a literal longer than seven") == 0, "SetAt wrote into the literal");
    }

    void TestBuffer()
    {
        vekString text = vekString::WithRoom(20);
        // strcpy writes behind the text's back, so its stored length is out of date until
        // ReleaseBuffer(7) sets it. WithRoom(20) has made sure that the seven characters and their
        // zero fit.
        std::strcpy(text.GetBuffer(), "written");
        text.ReleaseBuffer(7);
        CheckText(50, text, "written", "ReleaseBuffer(7)");
        // The stored length is still 7 after this shorter write. SetLength(-1) has to search for
        // the closing zero and finds it at index 3.
        std::strcpy(text.GetBuffer(), "abc");
        Assert(51, text.SetLength(-1) == 3, "SetLength(-1) did not take the zero-terminated length");
        CheckText(52, text, "abc", "after SetLength(-1)");
        text.ReleaseBuffer(-1);
        CheckText(53, text, "abc", "ReleaseBuffer(-1)");
        Assert(54, text.SetLength(2) == 2, "SetLength(2) did not answer 2");
        CheckText(55, text, "ab", "after SetLength(2)");
        // Reserve makes room and drops the content: the "ab" from the step before is gone
        // afterwards. Code that wants to keep its text must not call it in between.
        Assert(56, text.Reserve(300) && text.IsEmpty() && text.MaxLength() >= 300,
               "Reserve(300) did not give an empty text with room for 300");
        text = "abc";
        text.Reset();
        // Reset gives up the text's own buffer and goes back to the block that default-constructed
        // texts share, while Clear, checked below, keeps the buffer for reuse.
        Assert(57, text.IsEmpty() && text.GetBlock() == vekString().GetBlock(), "Reset did not take the shared empty block");
        vekString cleared("some text");
        const int room = cleared.MaxLength();
        cleared.Clear();
        Assert(58, cleared.IsEmpty() && cleared.MaxLength() == room, "Clear did not keep the buffer");
    }

    void TestConcatenation()
    {
        const vekString ab("ab");
        CheckText(60, ab + "cd", "abcd", "vekString + C text");
        CheckText(61, ab + vekString("cd"), "abcd", "vekString + vekString");
        CheckText(62, "xy" + ab, "xyab", "C text + vekString");
        // Both operands are the same object, so its characters have to be read twice without being
        // changed by the first append.
        CheckText(63, ab + ab, "abab", "a text + itself");
        CheckText(64, ab + static_cast<const char*>(nullptr), "ab", "vekString + null");
        // The cast gives the null pointer the type const char*, which the operator with a C text
        // on the left needs. A null operand counts as an empty text on either side.
        CheckText(65, static_cast<const char*>(nullptr) + ab, "ab", "null + vekString");
        CheckText(66, vekString() + "", "", "empty + empty");
        vekString text("a");
        text += static_cast<const char*>(nullptr);
        text += "";
        text += vekString("b");
        CheckText(67, text, "ab", "+= of null, \"\" and a string");
        vekString assigned;
        assigned.Assign("abcdef", 4);
        CheckText(68, assigned, "abcd", "Assign(\"abcdef\", 4)");
        assigned.Assign("xyz", 0);
        CheckText(69, assigned, "", "Assign(text, 0)");
    }

    void TestNumberPieces()
    {
        vekString text;
        text.AppendInt(INT_MIN);
        text.AppendChar(' ');
        text.AppendInt(0);
        text.AppendChar(' ');
        text.AppendHex(255);
        text.AppendChar(' ');
        // A negative number is printed as its 32-bit pattern, so -1 becomes eight f digits and not
        // a minus sign with 0x1.
        text.AppendHex(-1);
        CheckText(70, text, "-2147483648 0 0xff 0xffffffff", "AppendInt and AppendHex");

        struct Case
        {
            double value;
            int precision;
        };
        // The values press on the buffer size from both sides. The lowest double gives a minus
        // sign, 309 digits, the point and 6 decimals, 317 characters, while 1.0 with 300 decimals
        // gives 302. Two thirds with 40 decimals prints more digits than a double holds exactly,
        // so the tail must match printf.
        const Case cases[] = {{1.5, 2}, {-0.125, 6}, {1e300, 6}, {-1.7976931348623157e308, 6}, {1.0, 300}, {2.0 / 3.0, 40}};
        for (const Case& c : cases)
        {
            // The text is not empty at the start, so the check also shows that the number is added
            // behind what was there.
            vekString piece("v=");
            piece.AppendDouble(c.value, nullptr, c.precision);
            CheckText(71, piece, ("v=" + Printed("%.*f", c.precision, c.value)).c_str(), "AppendDouble");
            vekString prefixed("v");
            prefixed.AppendDouble(c.value, " = ", c.precision);
            CheckText(72, prefixed, ("v = " + Printed("%.*f", c.precision, c.value)).c_str(), "AppendDouble with a prefix");
        }
        vekString defaults;
        defaults.AppendDouble(0.5);
        CheckText(73, defaults, "0.500000", "AppendDouble with its defaults");

        // 2.25 is exact in binary and lies halfway between 2.2 and 2.3. The expected text has 2.2,
        // the neighbour with the even last digit.
        const double values[] = {1.0, 2.25, 1e300};
        vekString list;
        // The prefix goes before every number, the first one included, so the list starts with a
        // comma. It is not a separator between numbers.
        list.AppendDoubles(values, 3, ",", 1);
        CheckText(74, list, (",1.0,2.2," + Printed("%.*f", 1, 1e300)).c_str(), "AppendDoubles");
        vekString none("x");
        none.AppendDoubles(values, 0, ",", 1);
        // A null array with a count of 3 must add nothing at all, neither numbers nor prefixes.
        none.AppendDoubles(nullptr, 3, ",", 1);
        CheckText(75, none, "x", "AppendDoubles of nothing");
        vekString bare;
        bare.AppendDoubles(values, 2, nullptr, 0);
        CheckText(76, bare, "12", "AppendDoubles without a prefix");

        vekString ownPrefix("p:");
        // The prefix points into the text that is being extended. Growing may move or overwrite
        // those characters, so they must be kept safe until they have been copied: "p:" with the
        // prefix "p:" and the number 1 gives "p:p:1".
        ownPrefix.AppendDouble(1.0, ownPrefix.GetString(), 0);
        CheckText(77, ownPrefix, "p:p:1", "AppendDouble with the own text as prefix");
        vekString ownPrefixes("p:");
        // The prefix must stay as it was when the call began. Read again after the first number it
        // would already be "p:p:1", and the second number would get that longer text in front of
        // it.
        ownPrefixes.AppendDoubles(values, 2, ownPrefixes.GetString(), 0);
        CheckText(78, ownPrefixes, "p:p:1p:2", "AppendDoubles with the own text as prefix");

        vekString chars("ab");
        // A zero character must leave the length at 2. Counting it would give a length of 3 that
        // no longer agrees with the zero-terminated text.
        chars.AppendChar(0);
        CheckText(79, chars, "ab", "AppendChar(0)");
    }

    void TestFormat()
    {
        vekString text;
        text.Format("%s=%d", "x", 5);
        CheckText(80, text, "x=5", "a short Format");
        // Numbered arguments are a POSIX addition to printf and not part of standard C, so Format
        // must not depend on a library function without them. The third argument is printed first,
        // then the second, then the first.
        text.Format("%3$s %2$d %1$.2f", 1.5, 7, "str");
        CheckText(81, text, "str 7 1.50", "a Format with positional arguments");
        text.Format("%s", "");
        CheckText(82, text, "", "a Format of an empty result");

        // Results around and far beyond the 2047 characters of the stack buffer.
        const int lengths[] = {2046, 2047, 2048, 2049, 5000, 100000};
        for (const int length : lengths)
        {
            // The format adds three characters of its own, "<", "|" and ">", so a result of 2047
            // needs a body of 2044. The closing "|>" shows whether the end of a long result was
            // lost.
            const std::string body(static_cast<size_t>(length) - 3, 'a');
            vekString big;
            big.Format("<%s|>", body.c_str());
            CheckText(83, big, ("<" + body + "|>").c_str(), "a long Format");
        }

        vekString own("abc");
        // The arguments point into the text that receives the result. Format has to finish the new
        // text before it overwrites or frees the old characters.
        own.Format("[%s|%s]", own.GetString(), own.GetString());
        CheckText(84, own, "[abc|abc]", "a short Format of the own text");
        const std::string half(3000, 'b');
        vekString ownLong(half.c_str());
        // Two halves of 3000 and the dash make 6001 characters, too long for the stack buffer. The
        // same rule about its own text must therefore hold on the path for long results as well.
        ownLong.Format("%s-%s", ownLong.GetString(), ownLong.GetString());
        CheckText(85, ownLong, (half + "-" + half).c_str(), "a long Format of the own text");

        vekString shared("keep");
        const vekString copy = shared;
        // The text is shared with copy at this point, so Format must not write its "12" into the
        // characters both of them use.
        shared.Format("%d", 12);
        CheckText(86, copy, "keep", "the copy of a formatted text");
        CheckText(87, shared, "12", "a Format of a shared text");
    }

    void TestSearch()
    {
        struct FindCase
        {
            const char* text;
            const char* search;
            int start;
            int expected;
        };
        // A negative start counts as 0, and a start at the length finds nothing. An empty search
        // text is found at 0 in "hello" but answers -1 in an empty text. The answer counts from
        // the beginning of the text and not from start: "abc" in "abcabc" from 1 is at 3.
        const FindCase finds[] = {
            {"hello world", "o", 0, 4}, {"hello world", "o", 5, 7},   {"hello world", "xyz", 0, -1},
            {"hello", "l", 5, -1},       {"hello", "", 0, 0},          {"", "", 0, -1},
            {"Hello", "hello", 0, -1},   {"abc", nullptr, 0, -1},      {"abc", "c", -5, 2},
            {"abcabc", "abc", 1, 3},
        };
        for (const FindCase& c : finds)
        {
            const int found = vekString(c.text).Find(c.search, c.start);
            vekString message;
            message.Format("Find(\"%s\", %d) in \"%s\" answered %d, expected %d", c.search != nullptr ? c.search : "(null)",
                           c.start, c.text, found, c.expected);
            Assert(90, found == c.expected, message);
        }

        struct CharCase
        {
            const char* text;
            char c;
            int first;
            int last;
            int count;
        };
        // The expected values are the first position, the last position and the number of
        // occurrences. A character that does not occur gives -1, -1 and 0.
        const CharCase chars[] = {{"a/b/c", '/', 1, 3, 2}, {"abc", 'x', -1, -1, 0}, {"", 'a', -1, -1, 0}, {"aaa", 'a', 0, 2, 3}};
        for (const CharCase& c : chars)
        {
            const vekString text(c.text);
            vekString message;
            message.Format("FindChar or CountChar of '%c' in \"%s\"", c.c, c.text);
            Assert(91, text.FindChar(c.c) == c.first && text.FindChar(c.c, true) == c.last && text.CountChar(c.c) == c.count,
                   message);
        }

        struct LineCase
        {
            const char* text;
            int longest;
        };
        // Line ends do not count towards the length, neither \n nor the \r before it, so
        // "abcdef\r\n" gives 6. The last line counts even without a line end: in the first row it
        // is the longest.
        const LineCase lines[] = {{"1234\n12345\n12\n123456", 6}, {"ab\r\ncd", 2}, {"", 0}, {"abc", 3}, {"abcdef\r\n", 6}};
        for (const LineCase& c : lines)
        {
            vekString message;
            message.Format("LongestLine of \"%s\"", c.text);
            Assert(92, vekString(c.text).LongestLine() == c.longest, message);
        }
    }

    // Binary data: a text that begins with a zero byte keeps every byte through Assign and
    // every copy made of it.
    void TestZeroBytes()
    {
        const char bytes[] = {0, 'a', 0, 'b'};
        vekString text("stale");
        // Unlike the constructor with a maximum, Assign takes the count literally and does not
        // stop at a zero byte. The text holds "stale" beforehand to show that the old content and
        // length are replaced.
        text.Assign(bytes, 4);
        AssertBytes(160, text, bytes, 4, "Assign of a text beginning with a zero byte should keep all its bytes");
        const vekString shared(text);
        vekString assigned;
        assigned = text;
        vekString copied;
        // The length must be passed along, because the characters alone look like an empty C text:
        // the first byte is zero.
        copied.Assign(text.GetString(), text.Length());
        AssertBytes(161, shared, bytes, 4, "A copy of a text with zero bytes should keep them");
        AssertBytes(162, assigned, bytes, 4, "An assigned text with zero bytes should keep them");
        AssertBytes(163, copied, bytes, 4, "Assign from a text with zero bytes should keep them");
        vekString changed(text);
        // The text shares its characters with others here, so SetAt makes a private copy first.
        // That copy must go by the stored length, since one made with strlen would hold no bytes
        // at all.
        changed.SetAt(1, 'z');
        const char expected[] = {0, 'z', 0, 'b'};
        AssertBytes(164, changed, expected, 4, "A private copy made on change should keep the zero bytes");
        AssertBytes(165, text, bytes, 4, "The original should stay as it was after a copy changed");
        text.Assign(bytes, 0);
        Assert(166, text.IsEmpty(), "Assign of no bytes should give the empty text");
        // The null pointer has to be checked before the count is used, or three bytes would be
        // read from address zero.
        text.Assign(nullptr, 3);
        Assert(167, text.IsEmpty(), "Assign of a null text should give the empty text");
    }

    void TestEquality()
    {
        struct Case
        {
            const char* a;
            const char* b;
            bool equal;    // operator== and Compare
            bool withCase; // CompareWithCase
        };
        // '[' and '{' are 32 apart, like '@' and '`' and the last bytes of the two UTF-8 letters,
        // yet none of them are case pairs. Folding by that bit alone would call them equal. The
        // long rows span several machine words, and one of them differs only in its last byte. A
        // null C text equals the empty text.
        const Case cases[] = {
            {"TRUE", "true", true, false},
            {"TRue", "true", true, false},
            {"true", "true", true, true},
            {"hello", "HELLO", true, false},
            {"hello", "hell", false, false},
            {"hell", "hello", false, false},
            {"", "", true, true},
            {"", nullptr, true, true},
            {"abc", nullptr, false, false},
            {"a[", "A{", false, false},
            {"@", "`", false, false},
            {"\xc3\xa9", "\xc3\x89", false, false},
            {"The Quick Brown Fox Jumps", "the quick brown fox jumps", true, false},
            {"The Quick Brown Fox Jumps", "the quick brown fox jumpz", false, false},
            {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz", true, false},
            {"[\\]^_@[\\]^_@", "{|}~\x7f`{|}~\x7f`", false, false},
        };
        for (const Case& c : cases)
        {
            const vekString a(c.a);
            const char* b = c.b;
            vekString message;
            message.Format("comparing \"%s\" with \"%s\"", c.a, b != nullptr ? b : "(null)");
            // Both operators are checked on every row because nothing here guarantees that != is
            // built from ==.
            Assert(100, (a == b) == c.equal && (a != b) == !c.equal, message);
            Assert(101, a.Compare(b) == c.equal, message);
            Assert(102, a.CompareWithCase(b) == c.withCase, message);
            // These are the overloads with a vekString on the right, first against another object
            // and then with the C text on the left. Rows with a null C text end before them.
            if (b != nullptr)
            {
                const vekString other(b);
                Assert(103, (a == other) == c.equal && (a != other) == !c.equal, message);
                Assert(104, (b == a) == c.equal && (b != a) == !c.equal, message);
            }
        }

        const vekString own("own");
        // Both sides are the same memory here, and the answer must still be true.
        Assert(105, own == own.GetString(), "a text does not equal its own data pointer");

        struct WhiteCase
        {
            const char* a;
            const char* b;
            bool equal;
        };
        // White space is skipped wherever it stands, also at the ends, and case is ignored as
        // well. \v and \f count as white space here, although IsBlank does not accept \v.
        const WhiteCase white[] = {
            {" a b\tc\n", "ABC", true}, {"a b", "ab", true}, {"ab ", "ab", true}, {"a", " ", false},
            {"a\v\fb", "a b", true},    {"", " \r\n", true}, {"abc", "abd", false},
        };
        for (const WhiteCase& c : white)
        {
            vekString message;
            message.Format("Compare(\"%s\", \"%s\", ignoring white space)", c.a, c.b);
            Assert(106, vekString(c.a).Compare(c.b, true) == c.equal, message);
        }
        Assert(107, !vekString("a b").Compare("ab"), "Compare without the flag ignored white space");
    }

    // Every pair of bytes, at a position the word-wise comparison covers and at one it
    // does not, against ASCII folding.
    void TestFoldingIsAsciiOnly()
    {
        int wrong = 0;
        // Eleven characters and the closing zero fill the 12 bytes exactly. Index 3 lies within
        // the first eight bytes and index 10 is the last character, behind them.
        char a[12] = "0123456789_";
        char b[12] = "0123456789_";
        // Starts at 1 because a zero byte would end the C text early. That leaves 255 times 255,
        // or 65025 pairs.
        for (int x = 1; x < 256; ++x)
        {
            for (int y = 1; y < 256; ++y)
            {
                const bool expected = AsciiLower(static_cast<unsigned char>(x)) == AsciiLower(static_cast<unsigned char>(y));
                a[3] = static_cast<char>(x);
                b[3] = static_cast<char>(y);
                // The pair is swapped at the second position. Equality under folding is the same
                // in both directions, so one expected value serves both places.
                a[10] = static_cast<char>(y);
                b[10] = static_cast<char>(x);
                const vekString left(a);
                if ((left == b) != expected || (left == vekString(b)) != expected || left.Compare(b) != expected)
                    ++wrong;
            }
        }
        vekString message;
        message.Format("%d byte pairs compare differently from ASCII case folding", wrong);
        // The loop only counts, and one check reports the total, so a broken comparison gives a
        // single message and not thousands.
        Assert(110, wrong == 0, message);

        vekString capitals("Hello, w\xc3\xb6rld 1a [@]");
        // Only a to z may change. The two bytes of the UTF-8 letter, the digit and the characters
        // next to the alphabet in ASCII, '[', '@' and ']', must come through as they were.
        capitals.Capitalise();
        CheckText(111, capitals, "HELLO, W\xc3\xb6RLD 1A [@]", "Capitalise");
    }

    void TestContainsSubString()
    {
        struct Case
        {
            const char* text;
            const char* search;
            bool atEnd;
            bool caseSensitive;
            bool expected;
        };
        // With atEnd the first occurrence decides: "abcabc" ends in "abc", but the first one is at
        // 0, so the answer is false. EndsWith answers true for the same pair in the table below. A
        // null search text is never contained.
        const Case cases[] = {
            {"hello world", "world", false, true, true},  {"hello world", "WORLD", false, true, false},
            {"hello world", "WORLD", false, false, true}, {"hello world", "world", true, true, true},
            {"hello world", "hello", true, true, false},  {"abcabc", "abc", true, true, false},
            {"file.TXT", ".txt", true, false, true},      {"abc", nullptr, false, true, false},
            {"abc", "abcd", false, false, false},         {"a[b", "A{", false, false, false},
            {"xABCx", "abc", false, false, true},         {"", "a", false, false, false},
        };
        for (const Case& c : cases)
        {
            vekString message;
            message.Format("ContainsSubString(\"%s\", atEnd %d, caseSensitive %d) in \"%s\"",
                           c.search != nullptr ? c.search : "(null)", c.atEnd, c.caseSensitive, c.text);
            Assert(120, vekString(c.text).ContainsSubString(c.search, c.atEnd, c.caseSensitive) == c.expected, message);
        }
        // EndsWith looks at the end alone: an earlier occurrence does not hide the last one.
        const Case ends[] = {
            {"abcabc", "abc", true, true, true},         {"a\r\nb\r\n", "\r\n", true, true, true},
            {"hello world", "hello", true, true, false}, {"file.TXT", ".txt", true, false, true},
            {"file.TXT", ".txt", true, true, false},     {"my.exe.EXE", ".exe", true, false, true},
            {"abc", "abcd", true, true, false},          {"", "", true, true, true},
            {"abc", nullptr, true, true, false},
        };
        // EndsWith takes no atEnd argument, so that field of the shared struct is not read here.
        // The empty text ends with the empty text, while a null search text gives false.
        for (const Case& c : ends)
        {
            vekString message;
            message.Format("EndsWith(\"%s\", caseSensitive %d) of \"%s\" should be %d",
                           c.search != nullptr ? c.search : "(null)", c.caseSensitive, c.text, c.expected);
            Assert(121, vekString(c.text).EndsWith(c.search, c.caseSensitive) == c.expected, message);
        }
    }

    void TestEdits()
    {
        // answer: what the edit returns (1 true, 0 false), -1 for an edit without an answer.
        struct Case
        {
            const char* name;
            const char* input;
            // A plain function pointer is enough because the lambdas capture nothing. Each one
            // turns its edit's bool into 1 or 0, or returns -1 itself.
            int (*edit)(vekString&);
            const char* expected;
            int answer;
        };
        // Replace goes from left to right and continues behind what it inserted, so "a" to "aa"
        // ends, and "ana" in "banana" is replaced once. The search is exact, yet a replacement
        // that differs from the search text only in case changes nothing and answers 0. Rows
        // marked "own text" pass a pointer into the text being edited, which must be read before
        // it is overwritten.
        const Case cases[] = {
            {"Strip(\"hello\", 0)", "hello", [](vekString& s) { return int(s.Strip("hello", 0)); }, "hello", 0},
            {"Strip(\" strip\", 1)", "hello world strip", [](vekString& s) { return int(s.Strip(" strip", 1)); }, "hello world", 1},
            {"Strip(\"hello \", 0)", "hello world", [](vekString& s) { return int(s.Strip("hello ", 0)); }, "world", 1},
            {"Strip(\"xy\", 1)", "hello", [](vekString& s) { return int(s.Strip("xy", 1)); }, "hello", 0},
            {"Strip(null, 0)", "hello", [](vekString& s) { return int(s.Strip(nullptr, 0)); }, "hello", 0},
            {"ReplaceChar('#', 0)", "How#Are#You", [](vekString& s) { return int(s.ReplaceChar('#', 0)); }, "How", 1},
            {"ReplaceChar('#', '-')", "How#Are#You", [](vekString& s) { return int(s.ReplaceChar('#', '-')); }, "How-Are-You", 1},
            {"ReplaceChar('x', 'y')", "abc", [](vekString& s) { return int(s.ReplaceChar('x', 'y')); }, "abc", 0},
            {"Replace(\"hello\", \"HELLO\")", "say hello", [](vekString& s) { return int(s.Replace("hello", "HELLO")); }, "say hello", 0},
            {"Replace(\"\", \"x\")", "abc", [](vekString& s) { return int(s.Replace("", "x")); }, "abc", 0},
            {"Replace(null, \"x\")", "abc", [](vekString& s) { return int(s.Replace(nullptr, "x")); }, "abc", 0},
            {"Replace(\"a\", \"aa\")", "banana", [](vekString& s) { return int(s.Replace("a", "aa")); }, "baanaanaa", 1},
            {"Replace(\"ana\", \"X\")", "banana", [](vekString& s) { return int(s.Replace("ana", "X")); }, "bXna", 1},
            {"Replace(\"a\", \"b\", first only)", "aaa", [](vekString& s) { return int(s.Replace("a", "b", true)); }, "baa", 1},
            {"Replace(\"ab\", \"\")", "abcabc", [](vekString& s) { return int(s.Replace("ab", "")); }, "cc", 1},
            {"Replace(\"ab\", null)", "abcab", [](vekString& s) { return int(s.Replace("ab", nullptr)); }, "c", 1},
            {"Replace(\"x\", \"y\") in \"\"", "", [](vekString& s) { return int(s.Replace("x", "y")); }, "", 0},
            {"Replace(\"zz\", \"y\")", "abc", [](vekString& s) { return int(s.Replace("zz", "y")); }, "abc", 0},
            {"Replace(\"c\", \"END\")", "abc", [](vekString& s) { return int(s.Replace("c", "END")); }, "abEND", 1},
            {"Replace(\"A\", \"b\") is exact", "aAa", [](vekString& s) { return int(s.Replace("A", "b")); }, "aba", 1},
            {"Replace(own text, \"<>\")", "abc", [](vekString& s) { return int(s.Replace(s.GetString(), "<>")); }, "<>", 1},
            {"ReplaceCharWithString('/', \"\\\\\")", "a/b/c", [](vekString& s) { s.ReplaceCharWithString('/', "\\\\"); return -1; }, "a\\\\b\\\\c", -1},
            {"ReplaceCharWithString('x', \"yy\")", "abc", [](vekString& s) { s.ReplaceCharWithString('x', "yy"); return -1; }, "abc", -1},
            {"ReplaceCharWithString('b', \"\")", "abcb", [](vekString& s) { s.ReplaceCharWithString('b', ""); return -1; }, "ac", -1},
            {"ReplaceCharWithString('b', own text)", "ab", [](vekString& s) { s.ReplaceCharWithString('b', s.GetString()); return -1; }, "aab", -1},
            {"RemoveChars(white space)", " a b\tc\r\nd ", [](vekString& s) { s.RemoveChars(" \t\r\n"); return -1; }, "abcd", -1},
            {"RemoveChars(\".:\")", "dotsatend...:", [](vekString& s) { s.RemoveChars(".:"); return -1; }, "dotsatend", -1},
            {"RemoveChars(\"\")", "abc", [](vekString& s) { s.RemoveChars(""); return -1; }, "abc", -1},
            {"RemoveLeadingChars('0')", "000120", [](vekString& s) { s.RemoveLeadingChars('0'); return -1; }, "120", -1},
            {"RemoveLeadingChars('0') without one", "120", [](vekString& s) { s.RemoveLeadingChars('0'); return -1; }, "120", -1},
            {"RemoveLeadingChars('a') of all", "aaa", [](vekString& s) { s.RemoveLeadingChars('a'); return -1; }, "", -1},
            {"RemoveTrailingChars('0')", "1.2300", [](vekString& s) { s.RemoveTrailingChars('0'); return -1; }, "1.23", -1},
            {"RemoveTrailingChars(' ') of all", "   ", [](vekString& s) { s.RemoveTrailingChars(' '); return -1; }, "", -1},
            {"RemoveTrailingCharSet(\" \\r\\n\")", "line \r\n", [](vekString& s) { s.RemoveTrailingCharSet(" \r\n"); return -1; }, "line", -1},
            {"TrimTrailing(\"\\r\\n\")", "a\r\nb\r\n", [](vekString& s) { return int(s.TrimTrailing("\r\n")); }, "a\r\nb", 1},
            {"TrimTrailing(\"\\r\\n\") without one", "a\r\nb", [](vekString& s) { return int(s.TrimTrailing("\r\n")); }, "a\r\nb", 0},
            {"TrimTrailing(\".exe\") ignoring case", "tool.exe.EXE", [](vekString& s) { return int(s.TrimTrailing(".exe", false)); }, "tool.exe", 1},
            {"TrimTrailing(\"\")", "abc", [](vekString& s) { return int(s.TrimTrailing("")); }, "abc", 0},
            {"RemoveTrailingCharSet(\"xyz\")", "abc", [](vekString& s) { s.RemoveTrailingCharSet("xyz"); return -1; }, "abc", -1},
            {"SetStartPos(3)", "abcdef", [](vekString& s) { s.SetStartPos(3); return -1; }, "def", -1},
            {"SetStartPos(0)", "abc", [](vekString& s) { s.SetStartPos(0); return -1; }, "abc", -1},
            {"SetStartPos(99)", "abc", [](vekString& s) { s.SetStartPos(99); return -1; }, "", -1},
            {"Unquote('\"')", "\"quoted\"", [](vekString& s) { return int(s.Unquote('"')); }, "quoted", 1},
            {"Unquote('\"') of one quote", "\"", [](vekString& s) { return int(s.Unquote('"')); }, "\"", 0},
            {"Unquote('\"') of \"\"", "", [](vekString& s) { return int(s.Unquote('"')); }, "", 0},
            {"Unquote('\\'') of one side", "'a", [](vekString& s) { return int(s.Unquote('\'')); }, "'a", 0},
            {"Unquote('\"') of two quotes", "\"\"", [](vekString& s) { return int(s.Unquote('"')); }, "", 1},
            {"RemoveExtension", "d:\\this\\..\\has\\..\\dots\\change.me", [](vekString& s) { return int(s.RemoveExtension()); }, "d:\\this\\..\\has\\..\\dots\\change", 1},
            {"RemoveExtension without one", "d:\\this\\has\\no\\extension", [](vekString& s) { return int(s.RemoveExtension()); }, "d:\\this\\has\\no\\extension", 0},
            {"RemoveExtension of a dotted folder", "a/b.c/file", [](vekString& s) { return int(s.RemoveExtension()); }, "a/b.c/file", 0},
            {"RemoveExtension of two", "file.tar.gz", [](vekString& s) { return int(s.RemoveExtension()); }, "file.tar", 1},
            {"Capitalise of \"\"", "", [](vekString& s) { s.Capitalise(); return -1; }, "", -1},
            {"ClearCharsFromString", "x=1.5;y=-2", [](vekString& s) { s.ClearCharsFromString(); return -1; }, "  1.5   -2", -1},
            {"Truncate(3)", "abcdef", [](vekString& s) { s.Truncate(3); return -1; }, "abc", -1},
            {"Truncate(10)", "abc", [](vekString& s) { s.Truncate(10); return -1; }, "abc", -1},
            {"Truncate(0)", "abc", [](vekString& s) { s.Truncate(0); return -1; }, "", -1},
            {"Clear", "abc", [](vekString& s) { s.Clear(); return -1; }, "", -1},
            {"AssignUpToControl(tab)", "", [](vekString& s) { s.AssignUpToControl("name\tvalue"); return -1; }, "name", -1},
            {"AssignUpToControl(byte 128 up)", "", [](vekString& s) { s.AssignUpToControl("abc\xc3\xa9"); return -1; }, "abc", -1},
            {"AssignUpToControl(null)", "abc", [](vekString& s) { s.AssignUpToControl(nullptr); return -1; }, "", -1},
            {"AssignUpToControl(own text)", "ab\ncd", [](vekString& s) { s.AssignUpToControl(s.GetString()); return -1; }, "ab", -1},
            {"SetAt(1, 'X')", "abc", [](vekString& s) { s.SetAt(1, 'X'); return -1; }, "aXc", -1},
            {"SetAt at the length", "abc", [](vekString& s) { s.SetAt(3, 'X'); return -1; }, "abc", -1},
            {"SetAt past the length", "abc", [](vekString& s) { s.SetAt(7, 'X'); return -1; }, "abc", -1},
            {"SetAt(-1)", "abc", [](vekString& s) { s.SetAt(-1, 'X'); return -1; }, "abc", -1},
            {"operator= of null", "abc", [](vekString& s) { s = static_cast<const char*>(nullptr); return -1; }, "", -1},
            {"operator= of own tail", "abcdef", [](vekString& s) { s = s.GetString() + 2; return -1; }, "cdef", -1},
        };
        // Positions outside the text are harmless in these rows: SetAt ignores them, Truncate(10)
        // leaves "abc" whole and SetStartPos(99) empties it. ClearCharsFromString puts a space for
        // each character it clears, so the length stays 10 in "x=1.5;y=-2". RemoveExtension only
        // accepts a dot after the last separator, so "a/b.c/file" has none.
        for (const Case& c : cases)
        {
            vekString text(c.input);
            const vekString untouched = text; // a second handle must keep the input
            // The text is still shared when the edit runs, so an edit that writes without making
            // its own copy shows up as a changed second handle in check 131.
            const int answer = c.edit(text);
            CheckText(130, text, c.expected, c.name);
            CheckText(131, untouched, c.input, c.name);
            vekString message;
            message.Format("%s answered %d, expected %d", c.name, answer, c.answer);
            Assert(132, answer == c.answer, message);
        }
    }

    void TestExtracts()
    {
        struct Case
        {
            const char* input;
            const char* dirName;
            const char* quoted;
        };
        // DirName cuts at the last separator of either kind and drops the separator itself, so
        // "/file" and a bare file name both give "". GetQuotedText returns what stands between two
        // single quotes, and a lone quote gives "".
        const Case cases[] = {
            {"C:/temp/points.txt", "C:/temp", ""},
            {"C:\\temp\\points.txt", "C:\\temp", ""},
            {"points.txt", "", ""},
            {"a\\b/c", "a\\b", ""},
            {"/file", "", ""},
            {"say 'hello' now", "", "hello"},
            {"one ' quote", "", ""},
            {"''", "", ""},
            {"a/'x'/b", "a/'x'", "x"},
        };
        for (const Case& c : cases)
        {
            // The text is const and used for both calls, so each answer has to be a new text built
            // from the unchanged input.
            const vekString text(c.input);
            CheckText(140, text.DirName(), c.dirName, c.input);
            CheckText(141, text.GetQuotedText(), c.quoted, c.input);
        }

        CheckText(142, vekString("abc").Quote("\""), "\"abc\"", "Quote(\")");
        // The whole argument goes on both sides. It is not split into an opening and a closing
        // half.
        CheckText(143, vekString("abc").Quote("<>"), "<>abc<>", "Quote(<>)");
        CheckText(144, vekString("abc").Quote(""), "abc", "Quote(\"\")");
        // 'X' is 88, that is 64 + 16 + 8, written with the highest bit first and padded to eight
        // digits.
        CheckText(145, vekString("X").ToBinary(), "01011000", "ToBinary of X");
        // Byte 255 must give eight ones even where char is signed and the byte reads as -1. The
        // bytes are separated by one space with none at the end.
        CheckText(146, vekString("A\xff").ToBinary(), "01000001 11111111", "ToBinary of A and byte 255");
        CheckText(147, vekString().ToBinary(), "", "ToBinary of nothing");

        struct BlankCase
        {
            const char* text;
            bool blank;
        };
        // An empty text is blank, and one other character is enough to make a text not blank. \v
        // is such a character here.
        const BlankCase blanks[] = {{"", true}, {" \t\r\n", true}, {" a ", false}, {"\v", false}};
        for (const BlankCase& c : blanks)
            Assert(148, vekString(c.text).IsBlank() == c.blank, "IsBlank is wrong");
    }

    void TestCastErrorHook()
    {
        // Setting a handler answers the one before it. The first call fetches the handler to put
        // back at the end, and the second one shows what null had installed.
        const vekCastErrorHandler installed = SetCastErrorHandler(nullptr);
        const vekCastErrorHandler doNothing = SetCastErrorHandler(RecordCastError);
        // Null must be stored as a handler that can be called and answers 0, so that a report
        // needs no check for a missing one. Calling it directly must leave the recorder's count at
        // 0.
        Assert(150, doNothing != nullptr && doNothing("vekThing", 1, vekCAST_ABOVE_MAX) == 0 && s_castErrorCalls == 0,
               "the do-nothing handler is missing or had an effect");

        Assert(151, ReportCastError("vekThing", 12, vekCAST_ABOVE_MIN) == 42, "ReportCastError did not answer the handler's result");
        Assert(152, s_castErrorCalls == 1 && s_castErrorFile == "vekThing" && s_castErrorLine == 12 &&
                        s_castErrorMessage == vekCAST_ABOVE_MIN,
               "the handler was not called once with the file, line and message");
        ReportCastError("vekOther", 34, vekCAST_UNSIGNED_ABOVE_INT_MAX);
        Assert(153, s_castErrorCalls == 2 && s_castErrorLine == 34, "a second report did not reach the handler once");

        // Taking the recorder out must answer the recorder itself, which shows that the reports in
        // between did not change the installed handler.
        Assert(154, SetCastErrorHandler(doNothing) == RecordCastError, "SetCastErrorHandler did not answer the last handler");
        Assert(155, ReportCastError("vekThing", 56, vekCAST_ABOVE_MAX) == 0 && s_castErrorCalls == 2,
               "a report reached a handler that is no longer installed");
        // The handler is shared by the whole program. Without this line the do-nothing handler
        // would stay in place and later reports would be lost.
        SetCastErrorHandler(installed);
    }

    // The one range check of conversions: inside the range nothing is reported; above and
    // below (and not a number) are reported with the source file's name and line.
    void TestCastRangeCheck()
    {
        // The object must exist before the first check, as its count is compared from 0 on. It
        // grows by one with each value out of range: 11, then -1, then not a number, which makes 3
        // at check 175.
        const vekUTestCastErrors reports;
        // Both ends belong to the range, so 0 and 10 pass just as 5 does.
        Assert(170, VEK_CHECK_CAST_RANGE(5, 0, 10) && VEK_CHECK_CAST_RANGE(0, 0, 10) && VEK_CHECK_CAST_RANGE(10, 0, 10) &&
                        reports.GetCount() == 0,
               "Values inside the range should pass unreported");
        // The check that reports must stay on the line directly below this one. A comment or blank
        // line between the two would shift it and make check 172 fail.
        const int line = __LINE__ + 1;
        Assert(171, !VEK_CHECK_CAST_RANGE(11, 0, 10) && reports.GetCount() == 1, "A value above the range should be reported");
        Assert(172, reports.GetLastLine() == line && std::strcmp(reports.GetLastMessage(), vekCAST_ABOVE_MAX) == 0,
               "A value above the range should be reported as above MAX at its line");
        AssertText(173, reports.GetLastFile(), "vekStringUTest.cpp", "The source name should be the file's name without folders");
        Assert(174, !VEK_CHECK_CAST_RANGE(-1, 0, 10) && std::strcmp(reports.GetLastMessage(), vekCAST_ABOVE_MIN) == 0,
               "A value below the range should be reported as above MIN");
        // Every ordered comparison with not a number is false. A test for "below the minimum or
        // above the maximum" would let it through, so the check has to ask whether the value is
        // inside the range.
        Assert(175, !VEK_CHECK_CAST_RANGE(std::nan(""), 0, 10) && reports.GetCount() == 3, "Not a number should be reported");
        // The backslash comes first and the slash last, so the name must start after whichever
        // separator stands furthest to the right.
        AssertText(176, vekSourceName("a\\b/c.cpp"), "c.cpp", "vekSourceName should drop folders of either separator");
    }
};

VEK_REGISTER_UTEST(vekStringUTest);
