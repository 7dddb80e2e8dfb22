#include "vekIPPNumber.h"

#include "vekString.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace
{
constexpr int MAX_DECIMALS = 20;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Skips the digits from p; answers how many there were.
int SkipDigits(const char*& p, const char* end)
{
    const char* start = p;
    while (p < end && IsDigit(*p))
        ++p;
    return static_cast<int>(p - start);
}

// The power of ten of the first significant digit of a number text of the checked grammar
// (digits, optional point, optional exponent); clamped so that huge exponents cannot overflow.
long DecimalMagnitude(const char* p, const char* end)
{
    const char* point = p;
    while (point < end && IsDigit(*point))
        ++point;
    long position = static_cast<long>(point - p) - 1; // power of ten of the digit at hand
    long first = 0;
    bool found = false;
    for (const char* q = p; q < end && *q != 'e' && *q != 'E'; ++q)
    {
        if (*q == '.')
            continue;
        if (*q != '0')
        {
            first = position;
            found = true;
            break;
        }
        --position;
    }
    if (!found)
        return -1;
    long exponent = 0;
    const char* e = p;
    while (e < end && *e != 'e' && *e != 'E')
        ++e;
    if (e < end)
    {
        ++e;
        bool negative = false;
        if (e < end && (*e == '+' || *e == '-'))
            negative = *e++ == '-';
        for (; e < end && exponent < 100000000L; ++e)
            exponent = exponent * 10 + (*e - '0');
        if (negative)
            exponent = -exponent;
    }
    return first + exponent;
}

// The powers of ten a double holds exactly.
constexpr double EXACT_POWERS_OF_TEN[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                          1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Four characters are read as one word, the first character in its lowest byte.
static_assert(std::endian::native == std::endian::little);

// True when all four bytes of the word are digits: each byte's high half is 3, and stays 3
// with 6 added (a carry out of a byte comes only from a byte whose high half is not 3).
bool AreFourDigits(uint32_t word)
{
    return ((word & 0xF0F0F0F0U) | (((word + 0x06060606U) & 0xF0F0F0F0U) >> 4)) == 0x33333333U;
}

// The whole number of four digit bytes: each byte joined with the next as a pair (10a + b in
// the lower byte), then the two pairs (100p + q), one multiplication each.
uint32_t FourDigitsValue(uint32_t word)
{
    word -= 0x30303030U;
    word = word * 10 + (word >> 8);
    return (((word & 0x00FF00FFU) * (1 + (100U << 16))) >> 16) & 0xFFFFU;
}

// Where the reading of a number may look: only before end, or also at end, where a text's
// terminating zero stands (no digit, no point), so that a run of digits stops there by itself
// and the characters need no comparison with end.
enum class TextEnd
{
    BOUNDED,
    TERMINATED
};

// Digits with an optional point and at most 15 digits in all (the form of nearly every value
// a server sends), checked and read in one pass as far as the form goes: the digits make a
// whole number below 2^53 and the decimals an exact power of ten, so the one rounding of their
// quotient gives the nearest double, the same value a full conversion of the text gives.
// Answers the first character after the form (the end, or one that is neither a digit nor a
// first point); nullptr, nothing read, when no digit stands there or there are more than 15.
// What follows the form is the caller's to judge: an exponent, a second point or any other
// character makes the text another form, which the full check then reads or refuses.
template <TextEnd END>
[[gnu::always_inline]] inline const char* ReadShortDecimal(const char* p, const char* end, double& value)
{
    constexpr long MAX_DIGITS = 15;
    auto mayLook = [end](const char* at) { return END == TextEnd::TERMINATED || at < end; };
    const char* const first = p;
    uint64_t whole = 0; // wraps past 19 digits, which are never kept
    unsigned digit = 0;
    for (; mayLook(p) && (digit = static_cast<unsigned char>(*p) - 48U) < 10; ++p)
        whole = whole * 10 + digit;
    long digits = p - first;
    long decimals = 0;
    if (mayLook(p) && *p == '.')
    {
        const char* const point = ++p;
        // Decimals come four or more (a server writes a fixed count): the first four are read
        // as one word where they are all digits.
        uint32_t four = 0;
        if (end - p >= 4 && (std::memcpy(&four, p, sizeof four), AreFourDigits(four)))
        {
            whole = whole * 10000 + FourDigitsValue(four);
            p += 4;
        }
        for (; mayLook(p) && (digit = static_cast<unsigned char>(*p) - 48U) < 10; ++p)
            whole = whole * 10 + digit;
        decimals = p - point;
        digits += decimals;
    }
    if (digits < 1 || digits > MAX_DIGITS)
        return nullptr;
    // Below 2^53, the whole number converts exactly, also as a signed one (a shorter conversion).
    value = static_cast<double>(static_cast<int64_t>(whole)) / EXACT_POWERS_OF_TEN[decimals];
    return p;
}

// The short decimal with an optional sign before it, as far as the form goes (see above).
template <TextEnd END>
[[gnu::always_inline]] inline const char* ReadSignedShortDecimal(const char* begin, const char* end, double& value)
{
    if (END == TextEnd::BOUNDED && !(begin < end))
        return nullptr;
    const bool negative = *begin == '-';
    if (negative || *begin == '+')
        ++begin;
    double result = 0.0;
    const char* const stop = ReadShortDecimal<END>(begin, end, result);
    if (stop != nullptr)
        value = negative ? -result : result;
    return stop;
}

// Any form but the short decimal, from after the sign: the grammar is checked first, as
// from_chars alone would also take "inf", "nan" and a number followed by other characters.
// Kept out of line, so that the short decimal's path keeps no registers for it.
[[gnu::noinline]] bool ReadOtherForm(const char* digits, const char* end, bool negative, double& value)
{
    const char* p = digits;
    double result = 0.0;
    int count = SkipDigits(p, end);
    if (p < end && *p == '.')
    {
        ++p;
        count += SkipDigits(p, end);
    }
    if (count == 0)
        return false;
    if (p < end && (*p == 'e' || *p == 'E'))
    {
        ++p;
        if (p < end && (*p == '+' || *p == '-'))
            ++p;
        if (SkipDigits(p, end) == 0)
            return false;
    }
    if (p != end)
        return false;

    // from_chars takes no "+" and reads the rest in the "C" form whatever the locale.
    const std::from_chars_result read = std::from_chars(digits, end, result, std::chars_format::general);
    if (read.ptr != end)
        return false;
    if (read.ec == std::errc::result_out_of_range)
    {
        // Too small to hold reads as 0; too large is refused.
        if (DecimalMagnitude(digits, end) >= 0)
            return false;
        result = 0.0;
    }
    else if (read.ec != std::errc())
        return false;
    value = negative ? -result : result;
    return true;
}

} // namespace

bool vekIPPNumber::Append(vekString& text, double value, int decimals)
{
    if (!std::isfinite(value))
        return false;
    if (decimals < 0)
        decimals = 0;
    if (decimals > MAX_DECIMALS)
        decimals = MAX_DECIMALS;
    char small[SHORT_FIXED];
    if (const int length = WriteShortFixed(small, value, decimals); length > 0)
    {
        text.Append(small, length);
        return true;
    }
    // The largest double has 309 digits before the point.
    char buffer[400];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc())
        return false;
    text.Append(buffer, static_cast<int>(result.ptr - buffer));
    return true;
}

// A scaled magnitude |value| * 10^decimals below 2^31 is written as the digits of the whole
// number nearest it, the same text the full conversion writes: the product in doubles lies
// within 2^-22 of the exact one, so it rounds as the exact one does unless its fraction lies
// within a millionth of a half.
int vekIPPNumber::WriteShortFixed(char* out, double value, int decimals)
{
    constexpr int MAX_SHORT_DECIMALS = 9;
    constexpr double LIMIT = 2147483648.0;
    constexpr double MARGIN = 1e-6;
    // "00" to "99".
    constexpr char DIGIT_PAIRS[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                   "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                   "8081828384858687888990919293949596979899";
    if (decimals < 0 || decimals > MAX_SHORT_DECIMALS)
        return 0;
    const double scaled = std::fabs(value) * EXACT_POWERS_OF_TEN[decimals];
    if (!(scaled < LIMIT))
        return 0;
    uint32_t digits = static_cast<uint32_t>(scaled); // the floor: scaled is not negative
    const double fraction = scaled - static_cast<double>(digits);
    if (std::fabs(fraction - 0.5) <= MARGIN)
        return 0;
    if (fraction > 0.5)
        ++digits;

    // From the last digits, two at a time: the decimals, the point, the whole part (at least
    // "0"), the sign; then one copy of a fixed size, the text at its start.
    char text[2 * SHORT_FIXED] = {};
    char* const end = text + SHORT_FIXED;
    char* p = end;
    auto pair = [&](uint32_t twoDigits) {
        p -= 2;
        std::memcpy(p, DIGIT_PAIRS + 2 * twoDigits, 2);
    };
    int left = decimals;
    for (; left >= 2; left -= 2)
    {
        pair(digits % 100);
        digits /= 100;
    }
    if (left > 0)
    {
        *--p = static_cast<char>('0' + digits % 10);
        digits /= 10;
    }
    if (decimals > 0)
        *--p = '.';
    for (; digits >= 100; digits /= 100)
        pair(digits % 100);
    if (digits >= 10)
        pair(digits);
    else
        *--p = static_cast<char>('0' + digits);
    if (std::signbit(value))
        *--p = '-';
    std::memcpy(out, p, SHORT_FIXED);
    return static_cast<int>(end - p);
}

vekString vekIPPNumber::Format(double value, int decimals)
{
    vekString text;
    Append(text, value, decimals);
    return text;
}

bool vekIPPNumber::Read(const char* begin, const char* end, double& value)
{
    if (!begin || !end || end < begin)
        return false;
    while (begin < end && IsBlank(*begin))
        ++begin;
    while (end > begin && IsBlank(end[-1]))
        --end;

    if (ReadPlain(begin, end, value))
        return true;
    const bool negative = begin < end && *begin == '-';
    const char* digits = begin < end && (negative || *begin == '+') ? begin + 1 : begin;
    return ReadOtherForm(digits, end, negative, value);
}

bool vekIPPNumber::ReadPlain(const char* begin, const char* end, double& value)
{
    double result = 0.0;
    const char* const stop = ReadSignedShortDecimal<TextEnd::BOUNDED>(begin, end, result);
    if (stop == nullptr || stop != end)
        return false;
    value = result;
    return true;
}

const char* vekIPPNumber::ReadPlainValues(const char* begin, const char* end, char separator, double* values, int count)
{
    const char* p = begin;
    for (int i = 0; i < count; ++i)
    {
        p = ReadSignedShortDecimal<TextEnd::TERMINATED>(p, end, values[i]);
        if (p == nullptr || (p != end && *p != separator))
            return nullptr;
        if (p != end)
            ++p;
    }
    return p;
}

bool vekIPPNumber::Read(const char* text, double& value)
{
    if (!text)
        return false;
    return Read(text, text + std::strlen(text), value);
}
