// Numbers of I++ texts: every form a server may write is read, anything else is refused,
// and writing gives C's "%.*lf" with "." whatever the thread's number format.

#include "vekIPPNumber.h"
#include "vekIPPPlainRowReading.h"
#include "vekString.h"
#include "vekUTest.h"
#include "vekUTestCommaLocale.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <limits>

// Checks the reading and writing of numbers against fixed tables and against the standard
// library's from_chars and to_chars, which do not depend on the locale. Read is the full reading;
// ReadPlain and ReadPlainValues take only simple decimals and must agree with it bit for bit.
// Random walks with fixed seeds add thousands of values to the tables, yet report through a single
// check that names the first wrong one. Run tries the reading and writing tables a second time
// under a locale with a decimal comma, when one is installed.
class vekIPPNumberTest : public vekUTest
{
public:
    bool Run() override
    {
        // Each group counts up from the number given here, so a longer table must not reach the
        // next group's start: the plain reading uses 26 numbers from 700, and the next group
        // begins at 750.
        CheckReading(1);
        CheckWriting(100);
        CheckSameAsFullConversion(500);
        CheckWritingAsFullConversion(600);
        CheckPlainReading(700);
        CheckPlainValues(750);
        {
            // The object has to live through the checks below, so they stay in its block.
            const vekUTestCommaLocale comma;
            if (comma.IsActive())
            {
                char printed[16];
                // snprintf follows the locale, so this shows that the comma is really in force;
                // without it the second pass could succeed while only repeating the first.
                std::snprintf(printed, sizeof printed, "%.1f", 1.5);
                Assert(200, std::strcmp(printed, "1,5") == 0, "The comma locale should print 1.5 as \"1,5\"");
                CheckReading(300);
                CheckWriting(400);
            }
            else
            {
                AddNote("No locale with a decimal comma is installed: numbers were tried in the C format only");
            }
        }
        return HasPassed();
    }

private:
    void CheckReading(int check)
    {
        // For a refused text the value column is not used; the check then wants the caller's
        // variable unchanged.
        struct Row
        {
            const char* text;
            bool ok;
            double value;
        };
        // A number too small for a double reads as zero with its sign kept ("-1e-400" gives -0.0),
        // while one too large ("1e400") is refused. A zero stays zero whatever its exponent, as in
        // "0.000e999999". "1.45044E+001" is 1.45044 times 10, so 14.5044.
        const Row rows[] = {
            {"1.45044E+001", true, 14.5044}, {"-10.E-001", true, -1.0},  {"00.00", true, 0.0},     {"-0", true, -0.0},
            {"+5", true, 5.0},               {".5", true, 0.5},          {"7.", true, 7.0},        {"2e3", true, 2000.0},
            {"-2.0E-001", true, -0.2},       {"  1.5 ", true, 1.5},      {"\t3\t", true, 3.0},     {"0.1", true, 0.1},
            {"1e-400", true, 0.0},           {"-1e-400", true, -0.0},    {"0.000e999999", true, 0.0},
            {"", false, 0},                  {" ", false, 0},            {".", false, 0},          {"-", false, 0},
            {"+", false, 0},                 {"e5", false, 0},           {"1e", false, 0},         {"1e+", false, 0},
            {"1,5", false, 0},               {"1.5.", false, 0},         {"--1", false, 0},        {"+-1", false, 0},
            {"inf", false, 0},               {"nan", false, 0},          {"0x10", false, 0},       {"1 2", false, 0},
            {"1e400", false, 0},             {"12a", false, 0},          {"1.5)", false, 0},       {"..5", false, 0},
            {"1..5", false, 0},              {".5.", false, 0},          {"1.2.3", false, 0},      {"-.", false, 0},
            {"1.12:4", false, 0},            {"1.1/34", false, 0},       {"0.99 9", false, 0},     {"3.1415\x7f", false, 0},
            {"2.5000", true, 2.5},           {"-0.0625", true, -0.0625}, {"9.99999", true, 9.99999}, {"0.0000", true, 0.0},
        };
        for (const Row& row : rows)
        {
            // No row expects 42, so finding it afterwards proves that a refused text wrote
            // nothing.
            double value = 42.0;
            const bool ok = vekIPPNumber::Read(row.text, value);
            vekString message;
            message.Format("\"%s\" should %s; read %s with %.17g", row.text, row.ok ? "read" : "be refused", ok ? "true" : "false",
                           value);
            // -0.0 == 0.0 is true, so the sign bit is compared as well; otherwise "-0" could lose
            // its sign unnoticed.
            const bool right = ok == row.ok && (row.ok ? value == row.value && std::signbit(value) == std::signbit(row.value)
                                                      : value == 42.0);
            Assert(check++, right, message);
        }
        double value = 1.0;
        Assert(check++, !vekIPPNumber::Read(nullptr, value) && value == 1.0, "A null text should be refused");
        const char text[] = "X(12.5)";
        // The end pointer is exclusive: offsets 2 to 6 of "X(12.5)" hold "12.5", and the bracket
        // at offset 6 must not be looked at as part of the number.
        Assert(check++, vekIPPNumber::Read(text + 2, text + 6, value) && value == 12.5, "A piece of a text should read alone");
    }

    // The plain form alone (sign, at most 15 digits, an optional point) is read by ReadPlain, to
    // the value Read gives; everything else is left to Read, the value untouched.
    void CheckPlainReading(int check)
    {
        struct Row
        {
            const char* text;
            bool plain;
        };
        // Leading zeros count towards the 15 digits: "0.00000000000001" has 15 with the zero
        // before the point and is plain, one more decimal makes 16 and is not. Blanks, exponents
        // and line ends also leave a text to Read.
        const Row rows[] = {
            {"00.00", true},  {"-0", true},   {"+5", true},        {".5", true},      {"7.", true},
            {"-0.0625", true}, {"999999999999999", true}, {"-12.3456789", true}, {"0.00000000000001", true}, {"0.000000000000001", false},
            {"9999999999999999", false}, {"1.45044E+001", false}, {" 1.5", false}, {"1.5 ", false},
            {"1.5\r\n", false}, {"", false}, {"-", false}, {"+", false}, {".", false}, {"-.", false},
            {"--1", false}, {"+-1", false}, {"1.5.", false}, {"1,5", false}, {"inf", false}, {"12a", false},
        };
        for (const Row& row : rows)
        {
            double full = 0.0;
            // The expected value comes from Read and not from the table, so the two readings
            // cannot drift apart.
            const bool fullOk = vekIPPNumber::Read(row.text, full);
            double value = 42.0;
            const bool ok = vekIPPNumber::ReadPlain(row.text, row.text + std::strlen(row.text), value);
            vekString message;
            message.Format("\"%s\" should be %s by the plain reading; %s with %.17g (the full reading: %s %.17g)",
                           row.text, row.plain ? "read" : "left", ok ? "read" : "left", value, fullOk ? "read" : "refused",
                           full);
            // The bits are compared, not the numbers, so a zero with the wrong sign counts as
            // different. When the plain reading leaves a text alone, the full reading may go
            // either way, and only the untouched 42 matters.
            const bool right = ok == row.plain && (ok ? fullOk && std::bit_cast<uint64_t>(value) == std::bit_cast<uint64_t>(full)
                                                     : value == 42.0);
            Assert(check++, right, message);
        }
    }

    // Values in a row are read as ReadPlain reads each piece between the separators: where
    // the row holds the count of plain values, the answer is where the next value would begin;
    // anywhere else (a piece that is not plain, a wrong separator, too few values) nullptr.
    void CheckPlainValues(int check)
    {
        struct Row
        {
            const char* text;
            int count;
            int stop; // where the next value would begin; -1 for nullptr
        };
        // The stop is an offset into the text. After three values of "1,2,3,4" it is 6, past the
        // comma and at the 4; "1,2,3" and "1,2,3," both stop at their ends, 5 and 6. A count of 0
        // stops at once, at 0. The last piece runs up to a comma or the end, so "3\r\n" is not
        // plain and spoils the row.
        const Row rows[] = {
            {"1,2,3", 3, 5},          {"1,2,3,", 3, 6},        {"1,2,3,4", 3, 6},       {"-0.5,+7.,.25", 3, 12},
            {"1,2", 3, -1},           {"1,,2,3", 3, -1},       {"1, 2,3", 3, -1},       {"1,2,3\r\n", 3, -1},
            {"1;2;3", 3, -1},         {"1,2e1,3", 3, -1},      {"1,2.2.,3", 3, -1},     {"", 1, -1},
            {",1", 1, -1},            {"1234567890123456,1", 1, -1},                    {"123456789012345,1", 1, 16},
            {"0.1000,0.0000,1.00000,0.2000", 3, 22},            {"1,2,3", 0, 0},
        };
        for (const Row& row : rows)
        {
            const char* const end = row.text + std::strlen(row.text);
            // The arrays hold four values, so a row in the table may not ask for more than four.
            double values[4] = {42.0, 42.0, 42.0, 42.0};
            const char* const stop = vekIPPNumber::ReadPlainValues(row.text, end, ',', values, row.count);
            // Each value as ReadPlain reads its piece.
            double expected[4] = {};
            // Only the values are taken from the reference here; the stop is checked against the
            // table. The random rows below compare both.
            ReadPlainRowByPieces(row.text, end, expected, row.count);
            // Values are compared only when a stop came back, as nullptr promises nothing about
            // what was stored before the bad piece.
            bool same = true;
            for (int i = 0; stop != nullptr && i < row.count; ++i)
                same = same && std::bit_cast<uint64_t>(values[i]) == std::bit_cast<uint64_t>(expected[i]);
            const int at = stop != nullptr ? static_cast<int>(stop - row.text) : -1;
            vekString message;
            message.Format("\"%s\" with %d values should stop at %d, each value as ReadPlain reads it; stops at %d%s",
                           row.text, row.count, row.stop, at, same ? "" : ", a value differs");
            Assert(check++, at == row.stop && same, message);
        }

        // Rows of values of every length around the limit of 15 digits, read as a row and one by
        // one, with the row cut short at a random place.
        uint64_t state = 0xBB67AE8584CAA73BULL;
        // The loops end as soon as this is filled, so 20000 rows use one check number and the
        // message shows the first failure.
        vekString firstWrong;
        for (int i = 0; i < 20000 && firstWrong.IsEmpty(); ++i)
        {
            // The longest row has three values of 17 digits, each with a sign, a point and a
            // comma: 60 characters, which leaves room for the closing zero.
            char text[96] = {};
            int length = 0;
            for (int n = 0; n < 3; ++n)
            {
                // Unsigned arithmetic wraps at 64 bits by definition, so the same rows come up on
                // every run and platform.
                state = state * 6364136223846793005ULL + 1442695040888963407ULL;
                const int digits = 1 + static_cast<int>((state >> 40) % 17);
                // 0 puts the point before the first digit, as in ".25". The two values digits and
                // digits + 1 are not reached by the loop below and give a whole number.
                const int point = static_cast<int>((state >> 50) % (digits + 2)); // past the digits: none
                if (state & 1)
                    text[length++] = '-';
                for (int d = 0; d < digits; ++d)
                {
                    if (d == point)
                        text[length++] = '.';
                    // Three bits give 0 to 7, and odd places add 2, giving 2 to 9, so the result
                    // is a digit in every place and 8 and 9 occur too.
                    text[length++] = static_cast<char>('0' + (state >> (d % 30 * 2) & 7) + (d & 1) * 2);
                }
                text[length++] = ',';
            }
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            // The remainder by length + 1 allows a cut from 0, an empty row, to length, the whole
            // row with its last comma. A cut within a value leaves a shorter piece, which may
            // still be plain.
            const int cut = static_cast<int>((state >> 33) % static_cast<uint64_t>(length + 1));
            text[cut] = 0;
            const char* const end = text + cut;
            double values[3] = {};
            const char* const stop = vekIPPNumber::ReadPlainValues(text, end, ',', values, 3);
            double expectedValues[3] = {};
            const char* const expected = ReadPlainRowByPieces(text, end, expectedValues, 3);
            bool same = true;
            for (int n = 0; stop != nullptr && n < 3; ++n)
                same = same && std::bit_cast<uint64_t>(values[n]) == std::bit_cast<uint64_t>(expectedValues[n]);
            // Both pointers go into the same text, so comparing them also covers nullptr against
            // nullptr, where neither way could read the row.
            if (stop != expected || !same)
                firstWrong.Format("\"%s\" should be read as its pieces are (stop %d); stops at %d%s", text,
                                  expected != nullptr ? static_cast<int>(expected - text) : -1,
                                  stop != nullptr ? static_cast<int>(stop - text) : -1, same ? "" : ", a value differs");
        }
        Assert(check++, firstWrong.IsEmpty(),
               firstWrong.IsEmpty() ? "Every row should be read as its pieces are" : firstWrong.GetString());
    }

    // Plain decimals are read by a shorter way than other numbers: every text gives exactly
    // the double a full conversion of the same text gives, at the edges of that way (15 and 16
    // digits, leading zeros, many decimals) and over a spread of scan-like values.
    void CheckSameAsFullConversion(int check)
    {
        auto same = [](const char* text, vekString& why) {
            // from_chars takes a minus but refuses a plus, so either sign is stepped over here and
            // a minus is put back by hand. Negating 0.0 gives -0.0, which is what "-0.000" has to
            // read as.
            const char* digits = text[0] == '-' || text[0] == '+' ? text + 1 : text;
            double expected = 0.0;
            const std::from_chars_result full = std::from_chars(digits, digits + std::strlen(digits), expected);
            if (text[0] == '-')
                expected = -expected;
            double value = 42.0;
            const bool ok = vekIPPNumber::Read(text, value);
            why.Format("\"%s\" should read as %.17g; %s %.17g", text, expected, ok ? "read" : "refused", value);
            // The reference conversion must itself succeed; otherwise a bad text in the table
            // could pass on two meaningless values.
            return full.ec == std::errc() && ok && value == expected && std::signbit(value) == std::signbit(expected);
        };
        // 9007199254740993 is 2^53 + 1 and lies halfway between two doubles, so it must go to the
        // even one, 9007199254740992. Likewise 4503599627370497.5 must give 4503599627370498. Such
        // texts show a conversion that rounds twice or the wrong way.
        const char* const edges[] = {
            "0.1",   "0.3",   "2.675",  "-0.000", "999999999999999", "9999999999999999", "9007199254740993",
            "123456789012.345", "0.000000000000001", "0.0000000000000001", "1.7976931348623157",
            "000000000000000000001.5", "4503599627370497.5", "0.999999999999999", "-123.4567", "+76.25",
        };
        for (const char* text : edges)
        {
            vekString why;
            Assert(check++, same(text, why), why);
        }
        // A fixed pseudo-random walk over values of up to 6 whole and 4 to 9 decimal digits.
        uint64_t state = 0x2545F4914F6CDD1DULL;
        vekString firstWrong;
        for (int i = 0; i < 20000 && firstWrong.IsEmpty(); ++i)
        {
            // The multiplier and the increment are both odd, so the lowest bit flips at every step
            // and the signs below alternate.
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            const int decimals = 4 + static_cast<int>((state >> 60) % 6);
            const uint64_t whole = (state >> 20) % 1000000;
            const uint64_t fraction = (state >> 8) % 1000000000;
            char text[40];
            // The fraction is cut to the wanted digits and padded with zeros on the left: with 4
            // decimals, 123456789 becomes "6789" and 42 becomes "0042". The point is part of the
            // format text, so no locale can change it.
            std::snprintf(text, sizeof text, "%s%llu.%0*llu", (state & 1) ? "-" : "", static_cast<unsigned long long>(whole),
                          decimals, static_cast<unsigned long long>(fraction % static_cast<uint64_t>(std::pow(10, decimals))));
            vekString why;
            if (!same(text, why))
                firstWrong = why;
        }
        Assert(check++, firstWrong.IsEmpty(),
               firstWrong.IsEmpty() ? "Every scan-like value should read as a full conversion reads it" : firstWrong.GetString());
    }

    // Values of a scan are written by a shorter way than others: every text is the one the
    // full conversion writes, at halves (where the shorter way must not decide), at its limits
    // and over a spread of values, many of them a hair from a half.
    void CheckWritingAsFullConversion(int check)
    {
        auto same = [](double value, int decimals, vekString& why) {
            char full[400];
            // to_chars writes no closing zero, so the next line sets it before the buffer is used
            // as a C string.
            const std::to_chars_result result = std::to_chars(full, full + sizeof full, value, std::chars_format::fixed, decimals);
            *result.ptr = 0;
            const vekString text = vekIPPNumber::Format(value, decimals);
            why.Format("%.17g with %d decimals should be \"%s\"; is \"%s\"", value, decimals, full, text.GetString());
            return text.CompareWithCase(full);
        };
        const struct
        {
            double value;
            int decimals;
        } edges[] = {
            {0.000015, 5}, {0.000025, 5},  {-0.000035, 5},     {1.000005, 5},      {0.5, 0},           {1.5, 0},
            {2.5, 0},      {-0.5, 0},      {21474.836475, 5},  {21474.83648, 5},   {21474.836485, 5},  {2147483647.4, 0},
            {2147483647.5, 0}, {2147483648.0, 0}, {0.999999995, 8}, {-0.999999995, 8}, {0.123456785, 8}, {1e-9, 9},
            {5e-10, 9},    {-0.0, 5},      {-1e-12, 5},        {0.7071067811865476, 8}, {123.456, 10}, {0.0, 0},
        };
        for (const auto& edge : edges)
        {
            vekString why;
            Assert(check++, same(edge.value, edge.decimals, why), why);
        }
        uint64_t state = 0x9E3779B97F4A7C15ULL;
        vekString firstWrong;
        for (int i = 0; i < 200000 && firstWrong.IsEmpty(); ++i)
        {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            const int decimals = static_cast<int>((state >> 59) % 10);
            const double unit = std::pow(10.0, -decimals);
            // The value is built as a count of last digits, up to 2999999999, so the walk goes
            // well past the 2^31 that the table probes.
            const double whole = static_cast<double>((state >> 20) % 3000000000ULL) * unit;
            // A half of the last written digit, moved by a few units in the last place or not.
            const double nudge = (state & 2) ? 0.5 * unit * (1.0 + static_cast<double>(static_cast<int>(state >> 8 & 7) - 3) * 1e-16)
                                             : static_cast<double>((state >> 12) % 1000) * 1e-3 * unit;
            // The two lowest bits step through all four combinations in turn, so each sign meets
            // both kinds of nudge equally often: near a half, or at some thousandths of the last
            // digit.
            const double value = (state & 1) ? -(whole + nudge) : whole + nudge;
            vekString why;
            if (!same(value, decimals, why))
                firstWrong = why;
        }
        Assert(check++, firstWrong.IsEmpty(),
               firstWrong.IsEmpty() ? "Every value should be written as the full conversion writes it" : firstWrong.GetString());
    }

    void CheckWriting(int check)
    {
        struct Row
        {
            double value;
            int decimals;
            const char* text;
        };
        // -2.25 with one decimal is an exact half and gives "-2.2", just as 2.5 gives "2" and 3.5
        // gives "4". A negative value that rounds to zero keeps its minus. A negative count of
        // decimals works as 0, and 99 is brought down to the far smaller count written out in the
        // row.
        const Row rows[] = {
            {1.5, 4, "1.5000"},   {-2.25, 1, "-2.2"},   {0.0, 3, "0.000"},      {-0.0001, 3, "-0.000"}, {1234567.891, 2, "1234567.89"},
            {2.5, 0, "2"},        {3.5, 0, "4"},        {1e20, 1, "100000000000000000000.0"}, {0.1, 7, "0.1000000"},
            {1.0, -3, "1"},       {1.0, 99, "1.00000000000000000000"},
        };
        for (const Row& row : rows)
        {
            const vekString text = vekIPPNumber::Format(row.value, row.decimals);
            vekString message;
            message.Format("%.17g with %d decimals should be \"%s\"; is \"%s\"", row.value, row.decimals, row.text, text.GetString());
            Assert(check++, text.CompareWithCase(row.text), message);
        }
        // The largest double is written whole, and every written number reads back.
        const vekString huge = vekIPPNumber::Format(std::numeric_limits<double>::max(), 7);
        double back = 0.0;
        // The largest double has 309 digits before the point; the point and 7 decimals add the 8.
        Assert(check++, huge.Length() == 309 + 8 && vekIPPNumber::Read(huge, back) && back == std::numeric_limits<double>::max(),
               "The largest double should be written whole and read back");
        vekString appended("X(");
        vekIPPNumber::Append(appended, -1.25, 2);
        Assert(check++, appended.CompareWithCase("X(-1.25"), "Append should add to the text");
        // All three values fail in the same way for both functions: Append answers false and
        // Format returns an empty text.
        for (const double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                                 -std::numeric_limits<double>::infinity()})
        {
            // The text starts with content so that a partly written value, or a cleared text,
            // would show.
            vekString text("X(");
            Assert(check++, !vekIPPNumber::Append(text, bad, 3) && text.CompareWithCase("X(") && vekIPPNumber::Format(bad, 3).IsEmpty(),
                   "A value that is not finite should never be written");
        }
    }
};

VEK_REGISTER_UTEST(vekIPPNumberTest);
