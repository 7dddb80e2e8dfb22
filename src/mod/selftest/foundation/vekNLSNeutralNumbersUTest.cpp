// Number texts: readings of integers, doubles and truth values, the decimal-separator
// functions, and the neutral-number guard, also while another thread formats numbers.

#include "plThread.h"
#include "vekCallbackInfo.h"
#include "vekNLSNeutralNumbers.h"
#include "vekString.h"
#include "vekUTest.h"

#include <atomic>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <langinfo.h>
#include <locale.h>
#include <string>
#include <thread>

namespace
{
// Atomic because LanguageCallback counts here too, and in TestOtherThread guards on two threads
// call it at once.
std::atomic<int> g_requests{0};
std::atomic<int> g_languageRequests{0};

// The language layer's answer to the number-format request, as the application framework
// gives it: the calling thread's numbers follow the language (data set) or become neutral;
// 1 when the separator before was not ".".
int32_t LanguageCallback(vekCallbackInfo& info)
{
    // Requests with another id are answered with 0 and are not counted.
    if (info.GetId() != vekNLSNeutralNumbers::SWITCH_NUMBERS)
        return 0;
    ++g_requests;
    if (info.GetData())
        ++g_languageRequests;
    return vekNLSNeutralNumbers::SwitchThreadNumbers(info.GetData() != nullptr) ? 1 : 0;
}

// Records the requests and answers 1 without switching anything.
int32_t RecordingCallback(vekCallbackInfo& info)
{
    // Counts before looking at the id, so the exact totals in TestGuardRequests would also show a
    // request of another kind.
    ++g_requests;
    if (info.GetData())
        ++g_languageRequests;
    // The answer 1 is what a guard keeps, and it makes the guard ask with data set when it ends.
    return info.GetId() == vekNLSNeutralNumbers::SWITCH_NUMBERS ? 1 : 0;
}

// 1.5 as the calling thread's number format prints it with "%.*f".
std::string Printed()
{
    char buffer[32];
    // The 2 is the precision taken by the asterisk, so the text is "1.50" or "1,50" and shows
    // which separator is in force.
    std::snprintf(buffer, sizeof buffer, "%.*f", 2, 1.5);
    return buffer;
}

// The name of an installed locale whose decimal separator is ","; null when none is.
const char* FindCommaLocale()
{
    static const char* const names[] = {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8", "fr_FR",
                                        "nl_NL.UTF-8", "it_IT.UTF-8", "es_ES.UTF-8", "pt_BR.UTF-8", "ru_RU.UTF-8",
                                        "sv_SE.UTF-8", "da_DK.UTF-8", "de_AT.UTF-8", "de_CH.UTF-8", "pl_PL.UTF-8"};
    for (const char* name : names)
    {
        // newlocale makes a separate locale object, so trying the names does not change the
        // numbers of the process or of a thread. A name that is not installed gives null and is
        // passed over.
        const locale_t locale = newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(0));
        if (!locale)
            continue;
        // Compared before freelocale, because the text from nl_langinfo_l may belong to the locale
        // object.
        const bool comma = std::strcmp(nl_langinfo_l(RADIXCHAR, locale), ",") == 0;
        freelocale(locale);
        if (comma)
            return name;
    }
    return nullptr;
}
} // namespace

// The tests run in a fixed order: first those that expect neutral numbers, then the guard with a
// recording callback, then with none, and last those under a comma locale. The callback and the
// locale are shared by the whole process, so a test that changes them has to put them back or
// clear them before the next one starts. TestOtherThread runs inside TestLanguageNumbers because
// it needs both the comma locale and LanguageCallback.
class vekNLSNeutralNumbersUTest : public vekUTest
{
public:
    bool Run() override
    {
        // Kept so that the program's own callback can be put back at the end, since the tests
        // below replace it and leave none set.
        const vekLanguageCallback previous = GetLanguageCallback();
        TestIntegerReadings();
        TestOtherReadings();
        TestSeparatorFunctionsNeutral();
        TestGuardRequests();
        SetLanguageCallback(nullptr);
        TestWithoutCallback();
        // Without such a locale the comma checks are left out with a note and do not count as
        // failed.
        if (const char* comma = FindCommaLocale())
            TestLanguageNumbers(comma);
        else
            AddNote("No locale with a decimal comma is installed: the language-format checks did not run");
        SetLanguageCallback(previous);
        vekString::RefreshDecimalSeparator();
        return HasPassed();
    }

private:
    void TestIntegerReadings()
    {
        struct Row
        {
            const char* text;
            bool ok;
            int value;
        };
        // A number outside the 32-bit range is refused and not clamped: 2147483647 is read,
        // 2147483648 is not. Reading starts at the first digits, with one sign directly before
        // them, and stops at the next other character, so "12.345" gives 12. A leading zero does
        // not mean octal: "0510" gives 510, not 328. The 24 rows take checks 1 to 24; more than 29
        // would run into the numbers used below.
        const Row rows[] = {
            {"12345678901", false, 0}, {"12.0", true, 12}, {"abc12", true, 12}, {"12.345", true, 12},
            {" 23 ", true, 23},        {"123X", true, 123}, {"+12345", true, 12345}, {"-12345", true, -12345},
            {"0510", true, 510},       {"", false, 0},      {"abc", false, 0},       {"-", false, 0},
            {"2147483647", true, 2147483647}, {"2147483648", false, 0}, {"-2147483648", true, INT32_MIN},
            {"-2147483649", false, 0}, {"x: -7 y", true, -7},
            // A backslash is a leading character like any other, not a sign.
            {"\\6", true, 6}, {"C:\\5", true, 5}, {"\\-3", true, -3}, {"\\", false, 0},
            // More than one sign is no number.
            {"--5", false, 0}, {"+-5", false, 0}, {"x --12", false, 0},
        };
        int i = 0;
        for (const Row& row : rows)
        {
            // No row holds 4242, so a refused text that still writes to the output is noticed.
            int value = 4242;
            const bool ok = vekString(row.text).GetAsInteger(value);
            vekString message;
            message.Format("GetAsInteger of \"%s\" should answer %s with %d; answers %s with %d", row.text, row.ok ? "true" : "false",
                           row.ok ? row.value : 4242, ok ? "true" : "false", value);
            Assert(1 + i++, ok == row.ok && value == (row.ok ? row.value : 4242), message.GetString());
        }

        long wide = 0;
        // The same text is refused by GetAsInteger in the first row above; GetAsLong takes it and
        // clamps to the 32-bit limits, even where long is wider.
        Assert(30, vekString("12345678901").GetAsLong(wide) && wide == 2147483647L, "GetAsLong should clamp a large value to 2147483647");
        Assert(31, vekString("-99999999999").GetAsLong(wide) && wide == -2147483648L, "GetAsLong should clamp a small value to -2147483648");
        Assert(32, vekString("id 77;").GetAsLong(wide) && wide == 77, "GetAsLong should read the first integer");
        wide = 0;
        Assert(34, vekString("C:\\5").GetAsLong(wide) && wide == 5, "GetAsLong of \"C:\\5\" should read 5");
        // A value other than 0 shows that the failing call leaves the output alone.
        wide = 5;
        Assert(33, !vekString("none").GetAsLong(wide) && wide == 5, "GetAsLong of a text without digits should fail and keep the output");
    }

    void TestOtherReadings()
    {
        struct BoolRow
        {
            const char* text;
            bool value;
        };
        // A number counts as true when it is not 0, and case does not matter for the words. A
        // leading blank is not skipped, so " yes" is false, and an unknown text such as "T" gives
        // false while the call still answers true. The nine rows take checks 40 to 48.
        const BoolRow bools[] = {{"YES", true}, {"On", true}, {"2", true}, {"true", true}, {"T", false},
                                 {"no", false}, {"0", false}, {" yes", false}, {"", false}};
        int i = 0;
        for (const BoolRow& row : bools)
        {
            // Starts as the opposite of what is expected, so a call that writes nothing fails the
            // check.
            bool value = !row.value;
            const bool answer = vekString(row.text).GetAsBool(value);
            vekString message;
            message.Format("GetAsBool of \"%s\" should give %s and answer true", row.text, row.value ? "true" : "false");
            Assert(40 + i++, answer && value == row.value, message.GetString());
        }
        // Starts as true because an unknown text would set false; a true that survives shows that
        // nothing was written.
        bool kept = true;
        Assert(50, vekString("99999999999").GetAsBool(kept) && kept, "GetAsBool of an integer out of range should answer true and keep the output");

        // Set to 5.0 before the calls that fail, because GetAsDouble writes 0 on failure, unlike
        // GetAsInteger, which keeps the output.
        double value = 5.0;
        Assert(51, !vekString("").GetAsDouble(value) && value == 0.0, "GetAsDouble of \"\" should answer false with 0");
        value = 5.0;
        Assert(52, !vekString("abc").GetAsDouble(value) && value == 0.0, "GetAsDouble of \"abc\" should answer false with 0");
        Assert(53, vekString("  2.5").GetAsDouble(value) && value == 2.5, "GetAsDouble should skip leading blanks");
        Assert(54, vekString("-1.5e3xyz").GetAsDouble(value) && value == -1500.0, "GetAsDouble should read an exponent and stop at the rest");

        double values[10] = {};
        Assert(60, vekString("0.0, 1.0, 2.0").ExtractDoubles(values, 10) == 3 && values[0] == 0.0 && values[1] == 1.0 && values[2] == 2.0,
               "ExtractDoubles of \"0.0, 1.0, 2.0\" should give three values");
        const vekString g800("G800N1X102.949Y49.362Z-6.532I-0.00052J-0.29109K0.95670O0.000");
        // The letters part the numbers and a minus sign belongs to the number after it: "Z-6.532I"
        // gives -6.532. The values are compared exactly, since text and literal name the same
        // decimal number.
        const double expected[] = {800, 1, 102.949, 49.362, -6.532, -0.00052, -0.29109, 0.9567, 0};
        bool same = g800.ExtractDoubles(values, 10) == 9;
        for (int k = 0; k < 9; ++k)
            same = same && values[k] == expected[k];
        Assert(61, same, "ExtractDoubles of a G800 line should give its nine numbers");
        Assert(62, g800.CompareWithCase("G800N1X102.949Y49.362Z-6.532I-0.00052J-0.29109K0.95670O0.000"), "ExtractDoubles should leave its text");
        // The fifth element lies beyond the limit of 4 passed to the call; its -77 must survive,
        // or the call wrote too far.
        double four[5] = {0, 0, 0, 0, -77.0};
        Assert(63, g800.ExtractDoubles(four, 4) == 4 && four[3] == 49.362 && four[4] == -77.0,
               "ExtractDoubles should store no more values than there is room for");
        Assert(64, vekString("").ExtractDoubles(values, 10) == 0 && vekString("abc").ExtractDoubles(values, 10) == 0,
               "A text without numbers should give none");
    }

    void TestSeparatorFunctionsNeutral()
    {
        vekString::RefreshDecimalSeparator();
        Assert(70, vekString::GetDecimalSeparator() == '.', "In the neutral format the separator should be \".\"");
        const char* numberChars = "0123456789+,-.Ee";
        bool all = true;
        for (const char* c = numberChars; *c; ++c)
            all = all && vekString::IsNumberChar(*c);
        Assert(71, all && !vekString::IsNumberChar('x') && !vekString::IsNumberChar(' ') && !vekString::IsNumberChar('d'),
               "IsNumberChar should accept digits, signs, separators and exponent letters only");
        const char* numbers[] = {"1.23E4", "1,23e4", "-1,23E-4", "7"};
        // Two exponents, two separators of one kind or of both kinds, a foreign letter and an
        // empty text are each refused.
        const char* notNumbers[] = {"1.2e3E-4", "1.2.03E-4", "1,2,03E-4", "", "12a", "1.5,2"};
        bool looks = true;
        for (const char* text : numbers)
            looks = looks && vekString::LooksLikeNumber(text);
        for (const char* text : notNumbers)
            looks = looks && !vekString::LooksLikeNumber(text);
        Assert(72, looks, "LooksLikeNumber should accept one separator and one exponent at most");
        Assert(73, vekString::TextToDouble("1,5") == 1.5 && vekString::TextToDouble("2.25") == 2.25 && vekString::TextToDouble(nullptr) == 0.0,
               "TextToDouble should read either separator");
        vekString text("1.5");
        Assert(74, !vekString::SetSeparator(text, false) && SameText(text, "1.5"), "SetSeparator should do nothing with the separator \".\"");
        Assert(75, vekString::ToLocalNumber("3.25").CompareWithCase("3.25"), "Without a callback ToLocalNumber should not change a number");
    }

    void TestGuardRequests()
    {
        // The counts add up over the three guards that follow, so each expected number includes
        // the requests of the guards before it.
        SetLanguageCallback(RecordingCallback);
        g_requests = 0;
        g_languageRequests = 0;
        {
            vekNLSNeutralNumbers neutral(vekNLSNEUTRAL);
            Assert(80, g_requests == 1 && g_languageRequests == 0, "A neutral guard should ask once with no data");
            Assert(81, neutral.GetKeptState() && neutral.GetMode() == vekNLSNEUTRAL, "The guard should keep the callback's answer");
        }
        Assert(82, g_requests == 2 && g_languageRequests == 1, "The guard's end should hand back the kept answer as data");
        {
            vekNLSNeutralNumbers language(vekNLSNON_NEUTRAL);
            Assert(83, g_languageRequests == 2, "A language guard should ask with data set");
        }
        {
            // The language guard took request 3 and ended with request 4, both with data set; this
            // guard's start is request 5 and has no data, which gives 5 and 3.
            vekNLSNeutralNumbers other(2);
            Assert(84, g_requests == 5 && g_languageRequests == 3, "Mode 2 should ask for neutral numbers");
        }
        SetLanguageCallback(nullptr);
        g_requests = 0;
        {
            // The callback appears while the guard is alive. The guard must remember that it
            // switched nothing, or its end would ask for a switch that has no counterpart.
            vekNLSNeutralNumbers late(vekNLSNEUTRAL);
            SetLanguageCallback(RecordingCallback);
        }
        Assert(85, g_requests == 0, "A guard that began without a callback should not call one at its end");
        SetLanguageCallback(nullptr);
    }

    void TestWithoutCallback()
    {
        vekNLSNeutralNumbers guard(vekNLSNON_NEUTRAL);
        Assert(90, !guard.GetKeptState() && vekString::GetDecimalSeparator() == '.' && Printed() == "1.50",
               "Without a callback nothing should be switched and the kept state should be false");
    }

    // With the process's numbers in a comma format, as a language layer sets them at start-up.
    void TestLanguageNumbers(const char* comma)
    {
        // Copied into a string because a later setlocale call may overwrite the text it returned.
        const std::string before = std::setlocale(LC_NUMERIC, nullptr);
        std::setlocale(LC_NUMERIC, comma);
        SetLanguageCallback(LanguageCallback);
        // Has to follow setlocale, so that the separator is taken from the new locale.
        vekString::RefreshDecimalSeparator();
        Assert(100, vekString::GetDecimalSeparator() == ',' && Printed() == "1,50", "The language's numbers should have a decimal comma");
        {
            vekNLSNeutralNumbers neutral(vekNLSNEUTRAL);
            Assert(101, neutral.GetKeptState(), "The kept state should say that the numbers were not neutral");
            Assert(102, Printed() == "1.50" && vekString::GetDecimalSeparator() == '.', "Inside a neutral guard numbers should print with \".\"");
            double value = 0;
            // GetAsDouble follows the thread's format, so this reading depends on the guard, while
            // TextToDouble takes either separator.
            Assert(103, vekString("2.25").GetAsDouble(value) && value == 2.25, "Inside a neutral guard \"2.25\" should read as 2.25");
            Assert(104, vekString::TextToDouble("2,5") == 2.5, "TextToDouble should read a comma inside a neutral guard");
            // Answers with the comma although the thread is neutral at this moment; the next check
            // makes sure that the thread is still neutral afterwards.
            Assert(105, vekString::ToLocalNumber("3.25").CompareWithCase("3,25"), "ToLocalNumber should give the language's separator");
            Assert(106, Printed() == "1.50", "ToLocalNumber should leave the neutral format in force");
            {
                // This guard finds "." and keeps false, so its end asks for neutral numbers again.
                // If it asked for the language's numbers, the outer guard would lose its format
                // halfway through.
                vekNLSNeutralNumbers inner(vekNLSNEUTRAL);
                Assert(107, !inner.GetKeptState() && Printed() == "1.50", "A nested neutral guard should find neutral numbers");
            }
            Assert(108, Printed() == "1.50", "The end of a nested guard should keep the outer guard's format");
        }
        Assert(109, Printed() == "1,50" && vekString::GetDecimalSeparator() == ',', "After the guard the language's format should be back");
        Assert(110, vekString::TextToDouble("1.5") == 1.5 && vekString::TextToDouble("1,5") == 1.5, "TextToDouble should read either separator");
        vekString text("1.5");
        Assert(111, vekString::SetSeparator(text, false) && text.CompareWithCase("1,5"), "SetSeparator should put in the language's separator");
        text = "1.000,5";
        // With true the change goes towards the point: in "1.000,5" the comma is the last
        // separator and becomes ".", while the point before it stays.
        Assert(112, vekString::SetSeparator(text, true) && text.CompareWithCase("1.000.5"), "SetSeparator should change the last separator");
        Assert(113, vekString::LooksLikeNumber("1,5") && !vekString::LooksLikeNumber("1,5,"), "LooksLikeNumber with a comma");
        Assert(114, vekString::ToLocalNumber("abc").CompareWithCase("abc"), "ToLocalNumber should copy a text that is no number");

        TestOtherThread();

        // The callback goes first and the separator is read again last, once the former locale is
        // back.
        SetLanguageCallback(nullptr);
        std::setlocale(LC_NUMERIC, before.c_str());
        vekString::RefreshDecimalSeparator();
    }

    // Guards on one thread must not change the numbers of another.
    void TestOtherThread()
    {
        constexpr int ROUNDS = 20000;
        // The loop below waits for this flag, so the guards start when the other thread is already
        // running.
        std::atomic<bool> started{false};
        std::atomic<bool> stop{false};
        std::atomic<int> plainWrong{0};
        std::atomic<int> plainChecked{0};
        platform::Thread plain;
        plain.Start(
            [&]
            {
                started = true;
                while (!stop)
                {
                    if (Printed() != "1,50" || vekString::GetDecimalSeparator() != ',')
                        ++plainWrong;
                    // Counted so that a thread that made no comparison at all cannot pass as
                    // correct.
                    ++plainChecked;
                }
            });
        while (!started)
            std::this_thread::yield();
        // A plain int, since this thread alone touches it; the counters changed by the other
        // thread are atomic.
        int guardedWrong = 0;
        for (int i = 0; i < ROUNDS; ++i)
        {
            vekNLSNeutralNumbers neutral(vekNLSNEUTRAL);
            if (Printed() != "1.50")
                ++guardedWrong;
        }
        // Must be set before Wait, because the other thread loops until it sees the flag.
        stop = true;
        plain.Wait();
        Assert(120, plainChecked > 0 && plainWrong == 0, "A thread without a guard should keep the language's numbers while another holds guards");
        Assert(121, guardedWrong == 0, "A neutral guard should hold while another thread prints numbers");

        // Both threads switching at once.
        std::atomic<int> otherWrong{0};
        std::atomic<bool> ready{false};
        platform::Thread other;
        other.Start(
            [&]
            {
                ready = true;
                for (int i = 0; i < ROUNDS; ++i)
                {
                    {
                        // The inner block ends the guard before the next comparison, which then
                        // checks that the comma is back on this thread.
                        vekNLSNeutralNumbers neutral(vekNLSNEUTRAL);
                        if (Printed() != "1.50")
                            ++otherWrong;
                    }
                    if (Printed() != "1,50")
                        ++otherWrong;
                }
            });
        while (!ready)
            std::this_thread::yield();
        int mainWrong = 0;
        for (int i = 0; i < ROUNDS; ++i)
        {
            if (Printed() != "1,50")
                ++mainWrong;
            // Lives to the end of the loop body, so its undoing is checked at the start of the
            // next round, and for the last round by check 123.
            vekNLSNeutralNumbers neutral(vekNLSNEUTRAL);
            if (Printed() != "1.50")
                ++mainWrong;
        }
        other.Wait();
        Assert(122, mainWrong == 0 && otherWrong == 0, "Guards on two threads at once should each switch only their own thread");
        Assert(123, Printed() == "1,50", "After the threads the language's numbers should be in force");
    }
};

VEK_REGISTER_UTEST(vekNLSNeutralNumbersUTest);
