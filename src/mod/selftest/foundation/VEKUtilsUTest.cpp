// The process-wide utilities: translation and the other language requests, formatting and
// bit helpers, the UTF-8 form of texts, message pumps, and taking texts apart (splicing,
// path components, characters a pattern rejects, pattern registers).

#include "vekCallbackInfo.h"
#include "vekPattern.h"
#include "vekString.h"
#include "vekStringArray.h"
#include "vekUTest.h"
#include "vekUTestJoined.h"
#include "vekUtils.h"

#include "plMessageLoop.h"
#include "plWindow.h"

#include <cstring>
#include <vector>

namespace
{
// What the test language callback was asked and answers.
struct LanguageState
{
    // Request ids in order of arrival, including those the callback does not answer.
    std::vector<int> requests;
    vekString languageName = "Lang-A";
    bool translate = true;
    // The data pointer of the latest neutral numbers request; the tests only compare it with null
    // and never read through it.
    void* neutralData = nullptr;
};

// The callback receives nothing but the request, so it finds its state here. It points to a local
// variable of the running test and must be set back to null before that variable goes out of
// scope.
LanguageState* s_language = nullptr;

// Logs every request first and then answers it: texts go back through info, while the return value
// carries the answer for neutral numbers.
int32_t TestLanguage(vekCallbackInfo& info)
{
    // The tests clear s_language before they put the previous callback back, so a request may
    // still arrive here with no state to use.
    if (!s_language)
        return 0;
    s_language->requests.push_back(info.GetId());
    switch (info.GetId())
    {
    case vekLANGUAGE_TRANSLATE:
        // Only "Yes" is replaced. Other texts stay as they came in, which check 4 relies on with
        // "No".
        if (s_language->translate && info.GetText() == "Yes")
            info.SetText("Ja");
        return 0;
    case vekLANGUAGE_NAME:
        info.SetText(s_language->languageName);
        return 0;
    case vekLANGUAGE_LOCALE_CODE:
        info.SetText("de-DE");
        return 0;
    case vekLANGUAGE_NEUTRAL_NUMBERS:
        s_language->neutralData = info.GetData();
        return 1;
    default:
        return 0;
    }
}

// A window that counts the messages that reach it.
class CountingWindow : public platform::Window
{
public:
    int m_messages = 0;

protected:
    // Counts whatever arrives, not just the posted test messages, so a test must empty the queue
    // and reset the counter before it compares counts.
    intptr_t OnMessage(uint32_t, uintptr_t, intptr_t) override
    {
        ++m_messages;
        return 0;
    }
};

} // namespace

// Runs its checks one after another in a single process. The language callback and the product
// number belong to the whole process, so the tests that change them save the old value first and
// put it back at the end; a new early return between the two would leak the test's value into
// later tests. Each method has its own range of check numbers.
class VEKUtilsUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestTranslate();
        TestLanguageRequests();
        TestTexts();
        TestBits();
        TestUTF8();
        TestMessagePumps();
        TestSplice();
        TestSplitPath();
        TestReplaceNonMatching();
        TestRegisters();
        return HasPassed();
    }

private:
    void TestTranslate()
    {
        const vekLanguageCallback previous = GetLanguageCallback();
        SetLanguageCallback(nullptr);
        const char* text = "Yes";
        const vekString plain = Translate(text);
        // Comparing the pointers as well as the texts shows that the result has storage of its
        // own.
        Assert(1, SameText(plain, "Yes") && plain.GetString() != text, "Without a callback Translate should return a copy of its argument");
        Assert(2, Translate(nullptr).IsEmpty(), "Translate of null should give an empty text");

        LanguageState state;
        s_language = &state;
        SetLanguageCallback(&TestLanguage);
        Assert(3, Translate("Yes").CompareWithCase("Ja"), "Translate should return the callback's translation");
        char buffer[8];
        std::strcpy(buffer, "No");
        const vekString untranslated = Translate(buffer);
        // The buffer is overwritten after the call, so a result that still pointed into it would
        // now read "XX" instead of "No".
        std::strcpy(buffer, "XX");
        AssertText(4, untranslated, "No", "A text the callback leaves alone should come back as a copy of the argument");
        // Just two requests are expected, for "Yes" and "No"; the earlier calls ran before this
        // callback was installed.
        Assert(5, state.requests.size() == 2 && state.requests[0] == 10001, "Translate should ask the callback with request 10001");
        s_language = nullptr;
        SetLanguageCallback(previous);
    }

    void TestLanguageRequests()
    {
        const vekLanguageCallback previous = GetLanguageCallback();
        SetLanguageCallback(nullptr);
        Assert(10, SameText(GetLanguageText(), "English-UK") && SameText(GetDefaultLanguage(), "English-UK") && !SetNeutralNumbers(true),
               "Without a callback the language texts should be \"English-UK\" and SetNeutralNumbers false");
        // Nothing is asserted here; the call only has to return when there is no callback to take
        // the notice.
        SendTextNotice("nobody hears this");

        LanguageState state;
        s_language = &state;
        SetLanguageCallback(&TestLanguage);
        const vekString first = GetLanguageName();
        // The callback's answer changes between the two calls, so asking it again would give
        // "Lang-B" and the texts would differ. The first result is not compared with "Lang-A",
        // because a name fetched earlier in the process would still be the one returned.
        state.languageName = "Lang-B";
        const vekString second = GetLanguageName();
        Assert(11, !first.IsEmpty() && SameText(first, second), "GetLanguageName should ask the callback once per process");
        AssertText(12, GetLanguageText(), "de-DE", "GetLanguageText should answer the callback's language and country code");
        SendTextNotice("note");
        Assert(13, SetNeutralNumbers(true) && state.neutralData != nullptr, "SetNeutralNumbers(true) should pass a set flag and answer the callback's 1");
        SetNeutralNumbers(false);
        Assert(14, state.neutralData == nullptr, "SetNeutralNumbers(false) should pass a clear flag");
        bool noticed = false;
        // The whole log is searched because the notice has no fixed position: whether a name
        // request stands before it depends on whether the name was already known.
        for (int request : state.requests)
            noticed = noticed || request == 10002;
        Assert(15, noticed, "SendTextNotice should reach the callback with request 10002");
        s_language = nullptr;
        SetLanguageCallback(previous);

        const vekString product = GetProductNumber();
        SetProductNumber("30125");
        AssertText(16, GetProductNumber(), "30125", "SetProductNumber should set the product number");
        SetProductNumber(product);
    }

    void TestTexts()
    {
        AssertText(20, FormatText("%s-%03d", "Part", 7), "Part-007", "FormatText should format printf-style");
        // "%2$s" picks the second argument, so "hello" comes out first although it is passed last.
        AssertText(21, FormatText("%2$s %1$s", "world", "hello"), "hello world", "FormatText should take positional arguments");
        // The width of 500 pads the number with 499 zeros, which puts the only 1 at index 499.
        const vekString longText = FormatText("%0500d", 1);
        Assert(22, longText.Length() == 500 && longText.GetAt(499) == '1', "FormatText should format texts of any length");

        // The first argument is the number of texts that follow. The result is a new array that
        // the caller must release with delete[].
        char* joined = ConcatTexts(3, "ab", static_cast<const char*>(nullptr), "cd");
        Assert(23, std::strcmp(joined, "abcd") == 0, "ConcatTexts should join the texts, null ones as empty");
        delete[] joined;
        char* single = ConcatTexts(1, "only");
        Assert(24, std::strcmp(single, "only") == 0, "ConcatTexts with count 1 should copy the first text");
        delete[] single;
        // Even a count of 0 returns an allocated array, holding just the closing zero, so it is
        // released like the others.
        char* none = ConcatTexts(0, "ignored");
        Assert(25, none[0] == 0, "ConcatTexts with count 0 should give an empty text");
        delete[] none;
        Assert(26, !IsSplashDisabled(), "The splash screen should not be disabled");
    }

    void TestBits()
    {
        Assert(30, Int2HexChar(10) == 'A' && Int2HexChar(0) == '0' && Int2HexChar(15) == 'F' && Int2HexChar(9) == '9',
               "Int2HexChar should give the hex digit");
        // Values on either side of 0 to 15 fall back to the digit 0, so this result alone does not
        // tell a caller that the input was out of range.
        Assert(31, Int2HexChar(-1) == '0' && Int2HexChar(16) == '0', "Int2HexChar of -1 and of 16 should be \"0\"");

        // The steps build on one another: 0x0F with 0x30 added is 0x3F, taking out 0x05 leaves
        // 0x3A, mode 3 keeps that, and mode 0 drops it all for 0x80. Reordering them changes the
        // expected values.
        uint32_t flags = 0x0F;
        SetBits(flags, 0x30, 1);
        Assert(32, flags == 0x3F, "Mode 1 should add the bits");
        SetBits(flags, 0x05, 2);
        Assert(33, flags == 0x3A, "Mode 2 should remove the bits");
        SetBits(flags, 0x80, 3);
        Assert(34, flags == 0x3A, "Other modes should change nothing");
        SetBits(flags, 0x80, 0);
        Assert(35, flags == 0x80, "Mode 0 should assign the bits");

        // 0x28 is binary 101000, so its lowest set bit has index 3; 0x4000 is bit 14, the highest
        // one that counts.
        Assert(36, LowestBitIndex(1) == 0 && LowestBitIndex(0x28) == 3 && LowestBitIndex(0x4000) == 14,
               "LowestBitIndex should give the index of the lowest set bit");
        // -1 stands both for no bit at all and for bits only from index 15 up, as in 0x18000,
        // which has bits 15 and 16 set.
        Assert(37, LowestBitIndex(0) == -1 && LowestBitIndex(0x8000) == -1 && LowestBitIndex(0x18000) == -1,
               "Bits above the lowest 15 should not count");
    }

    void TestUTF8()
    {
        char buffer[16];
        // The returned length leaves out the closing zero: three letters and the two bytes C3 A9
        // make 5.
        Assert(40, ConvertToUTF8("caf\xE9", buffer, sizeof buffer) == 5 && std::strcmp(buffer, "caf\xC3\xA9") == 0,
               "A Windows-1252 e acute should become two UTF-8 bytes");
        // The three bytes E2 82 AC already form one UTF-8 character, the euro sign. Recoding them
        // one by one would spoil it; kept, they give 3 + 1 = 4 bytes.
        Assert(41, ConvertToUTF8("\xE2\x82\xAC!", buffer, sizeof buffer) == 4 && std::strcmp(buffer, "\xE2\x82\xAC!") == 0,
               "Valid UTF-8 should stay as it is");
        // In Windows-1252 byte 80 is U+20AC and byte 9F is U+0178, both above 255. The literal is
        // split before "b" because b is a hex digit and would otherwise be read as part of the
        // escape.
        Assert(42, ConvertToUTF8("a\x80\x9F" "b", buffer, sizeof buffer) == 2 && std::strcmp(buffer, "ab") == 0,
               "Bytes whose Windows-1252 characters lie above 255 should be left out");

        // The array is one byte larger than the room passed on, so its last "x" shows any write
        // past the room.
        char small[5];
        std::memset(small, 'x', sizeof small);
        // A room of 4 leaves 3 bytes for text. "ab" takes 2, and the next character needs 2 more
        // but only 1 is left, so it is dropped whole and 2 is returned.
        const int written = ConvertToUTF8("ab\xE9\xE9", small, 4);
        Assert(43, written == 2 && std::strcmp(small, "ab") == 0 && small[4] == 'x',
               "The result should be cut to room - 1 bytes, never inside a character nor past the room");
        char one = 'x';
        Assert(44, ConvertToUTF8("abc", &one, 1) == 0 && one == 0 && ConvertToUTF8("abc", buffer, 0) == 0,
               "A room of 1 should hold just the zero, a room of 0 nothing");
    }

    void TestMessagePumps()
    {
        platform::MessageLoop::Initialise();
        CountingWindow window;
        if (!Assert(50, window.Create("vekUtilsPumpWindow", "pump", 0, platform::Rect{0, 0, 20, 20}), "The test window should be created"))
            return;
        // Creating the window may already have brought it messages. They are handled first and the
        // counter is set back, so that the counts below come from the posted messages.
        PumpMessages(&window);
        window.m_messages = 0;

        window.PostMessage(platform::MessageUser + 1);
        window.PostMessage(platform::MessageUser + 2);
        // Two messages are waiting and a single call has to handle both, not just the first.
        Assert(51, PumpMessage(&window) && window.m_messages == 2, "PumpMessage should handle the waiting messages and answer true");
        Assert(52, !PumpMessage(nullptr), "PumpMessage should answer false when nothing waits");

        // The counter is not reset from here on: each pump function gets one new message and must
        // raise the count by one, from 2 to 3, 4 and 5.
        window.PostMessage(platform::MessageUser + 3);
        PumpAllMessages();
        Assert(53, window.m_messages == 3, "PumpAllMessages should handle posted messages");
        window.PostMessage(platform::MessageUser + 4);
        PumpMessagesDeferInput();
        Assert(54, window.m_messages == 4, "PumpMessagesDeferInput should handle posted messages");
        window.PostMessage(platform::MessageUser + 5);
        PumpMessages(&window);
        Assert(55, window.m_messages == 5, "PumpMessages should handle everything waiting");
        window.Destroy();
    }

    void TestSplice()
    {
        struct Case
        {
            const char* text;
            bool keep;
            bool answer;
            const char* pieces;
        };
        // A run of separators acts as one and empty pieces are never added. The answer tells
        // whether the text held a separator, not whether pieces came out: "###" gives true with no
        // pieces, while "Hello" gives false and is not added itself. When separators are kept,
        // each piece keeps one, so "#a##b#" gives "a#" and "b#", and the leading one is lost.
        const Case cases[] = {
            {"Hello####There", false, true, "Hello|There"},
            {"Hello", false, false, ""},
            {"Hello#There#", false, true, "Hello|There"},
            {"Hello#There", true, true, "Hello#|There"},
            {"#a##b#", true, true, "a#|b#"},
            {"", false, false, ""},
            {"###", false, true, ""},
        };
        // The rows take the numbers 60 to 66 in table order, so at most three more fit before
        // check 70.
        int check = 60;
        for (const Case& c : cases)
        {
            vekStringArray pieces;
            const bool answer = vekString(c.text).Splice('#', pieces, c.keep);
            vekString message;
            message.Format("Splice of \"%s\"%s gave the wrong pieces or answer", c.text, c.keep ? " keeping separators" : "");
            Assert(check++, answer == c.answer && SameText(Joined(pieces), c.pieces), message);
        }
        vekStringArray kept;
        kept.Add("first");
        vekString("x#y").Splice('#', kept);
        AssertText(70, Joined(kept), "first|x|y", "Splice should add to the items already in the list");
    }

    void TestSplitPath()
    {
        struct Case
        {
            const char* text;
            char separator;
            int mode;
            const char* piece;
            const char* rest;
        };
        // Modes 0 and 2 take the piece before the first separator, modes 1 and 3 the piece after
        // the last one; 0 and 1 leave the separator in the rest, 2 and 3 drop it. Modes 0 and 2
        // skip leading separators, and mode 2 drops the whole run after the piece: "//a//b//"
        // gives "a" and leaves "b//". The rows with '.', '*', ']', '^' and '$' show that
        // characters with a meaning in patterns are taken literally.
        const Case cases[] = {
            {"a/b/c", '/', 1, "c", "a/b/"},
            {"a/b/c", '/', 3, "c", "a/b"},
            {"a/b/c", '/', 0, "a", "/b/c"},
            {"a/b/c", '/', 2, "a", "b/c"},
            {"//a//b//", '/', 2, "a", "b//"},
            {"a/b//", '/', 3, "", "a/b/"},
            {"abc", '/', 0, "abc", ""},
            {"abc", '/', 3, "", ""},
            {"a/", '/', 0, "a", ""},
            {"", '/', 1, "", ""},
            {"Label=Value", '=', 3, "Value", "Label"},
            {"x.y.z", '.', 3, "z", "x.y"},
            {"x*y", '*', 2, "x", "y"},
            {"C:\\dir\\file", '\\', 1, "file", "C:\\dir\\"},
            {"p]q", ']', 3, "q", "p"},
            {"p-q-r", '-', 0, "p", "-q-r"},
            {"p^q", '^', 3, "q", "p"},
            {"p$q", '$', 2, "p", "q"},
        };
        // The 18 rows take the numbers 80 to 97, which leaves room for two more before check 100.
        int check = 80;
        for (const Case& c : cases)
        {
            vekString text(c.text);
            // The piece starts with a text of its own, so a split that finds nothing must clear it
            // rather than leave it alone.
            vekString piece("junk");
            text.SplitPath(c.separator, c.mode, piece);
            vekString message;
            message.Format("SplitPath('%c', %d) of \"%s\" gave \"%s\" and left \"%s\"", c.separator, c.mode, c.text, piece.GetString(),
                           text.GetString());
            Assert(check++, piece.CompareWithCase(c.piece) && text.CompareWithCase(c.rest), message);
        }

        vekString path("root/leaf");
        const vekString leaf = path.SplitPath('/', 3);
        Assert(100, SameText(leaf, "leaf") && SameText(path, "root"), "The form that returns the piece should split as the other");
        vekString same("one/two");
        // Text and piece are the same object here, so the rest "two" and the piece "one" compete
        // for it, and the piece must be what remains.
        same.SplitPath('/', 2, same);
        AssertText(101, same, "one", "The piece may be the text itself");
        vekString unchanged("a/b");
        vekString piece("junk");
        unchanged.SplitPath('/', 7, piece);
        Assert(102, SameText(unchanged, "a/b") && piece.IsEmpty(), "An unknown mode should leave the text alone and give no piece");
    }

    void TestReplaceNonMatching()
    {
        // The pattern describes one accepted character. The "-" stands first in the brackets,
        // where it means itself and not a range.
        vekPattern pattern("[-a-zA-Z0-9_]");
        vekString name("Tool.20.1.5.(A0.0-B0.0)");
        // The count is of different characters, not of places: eight characters are replaced here,
        // six dots and two brackets, but the answer is 3.
        const int replaced = name.ReplaceNonMatching(pattern, '_', true);
        Assert(110, name.CompareWithCase("Tool_20_1_5__A0_0-B0_0_") && replaced == 3,
               "Replacing \".\", \"(\" and \")\" should give \"Tool_20_1_5__A0_0-B0_0_\"");
        vekString removed("a.b(c).d");
        const int removedCount = removed.ReplaceNonMatching(pattern, '_', false);
        Assert(111, removed.CompareWithCase("abcd") && removedCount == 3, "Without replace the rejected characters should be removed");
        vekString clean("abc");
        Assert(112, clean.ReplaceNonMatching(pattern, '_', true) == 0 && SameText(clean, "abc"), "A text the pattern accepts should stay");
        vekString dotted("a.b");
        // The copy is taken before the change, so a replacement that wrote into shared storage
        // would show up in it.
        const vekString before = dotted;
        dotted.ReplaceNonMatching(pattern, '_', true);
        Assert(113, SameText(before, "a.b") && SameText(dotted, "a_b"), "Changing a text should not change the copies that share it");
        vekString empty;
        Assert(114, empty.ReplaceNonMatching(pattern, '_', true) == 0 && empty.IsEmpty(), "An empty text should stay empty");
    }

    void TestRegisters()
    {
        // Registers are numbered by their opening brackets: 1 is the part up to "EF", 2 is "AB"
        // with an optional "CD", 3 is that "CD", and 4 is whatever follows. With "ABEFgh" register
        // 3 takes no part and is skipped, so a position in the list is not a register number.
        vekPattern pattern("^\\(\\(AB\\(CD\\)?\\)EF\\)\\(.*\\)$");
        vekStringArray registers;
        registers.Add("old");
        pattern.Match("ABEFgh");
        pattern.GetRegisters(registers);
        AssertText(120, Joined(registers), "ABEF|AB|gh", "GetRegisters should replace the list by the present registers in order");
        // Now "CD" is present, but nothing follows "EF", so register 4 matches an empty span and
        // the list again has three items.
        pattern.Match("ABCDEF");
        pattern.GetRegisters(registers);
        AssertText(121, Joined(registers), "ABCDEF|ABCD|CD", "A register with an empty span should be left out");
        // The list still holds the registers of the match before, so this also shows that a
        // failure clears them.
        pattern.Match("zzz");
        pattern.GetRegisters(registers);
        Assert(122, registers.GetCount() == 0, "After a failed match the list should be empty");
    }
};

VEK_REGISTER_UTEST(VEKUtilsUTest);
