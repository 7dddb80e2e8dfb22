#include "vekIPPRecordText.h"

#include "vekIPPNumber.h"

#include <cmath>
#include <cstdint>

namespace
{
constexpr double POWERS_OF_TEN[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
constexpr int MAX_SHORT_DECIMALS = 9;
// Below 2^31 the product of a value and a power of ten, in doubles, lies within 2^-22 of the
// exact one: it rounds to the same last digit as the exact one unless its fraction lies
// within this much of a half.
constexpr double SHORT_LIMIT = 2147483648.0;
constexpr double TIE_MARGIN = 1e-6;
// "00" to "99".
constexpr char DIGIT_PAIRS[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                               "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                               "8081828384858687888990919293949596979899";
} // namespace

void vekIPPRecordText::Append(const char* bytes, int n)
{
    if (n <= 0)
        return;
    if (n > ROOM)
    {
        Flush();
        m_line.Append(bytes, n);
        return;
    }
    std::memcpy(Room(n), bytes, static_cast<size_t>(n));
    m_length += n;
}

void vekIPPRecordText::AppendFixed(double value, int decimals)
{
    const int n = WriteShortFixed(Room(SHORT_FIXED), value, decimals);
    if (n > 0)
    {
        m_length += n;
        return;
    }
    Flush();
    if (!vekIPPNumber::Append(m_line, value, decimals))
        m_line += vekString(value, decimals);
}

void vekIPPRecordText::Flush()
{
    if (m_length == 0)
        return;
    m_line.Append(m_text, m_length);
    m_length = 0;
}

int vekIPPRecordText::WriteShortFixed(char* out, double value, int decimals)
{
    if (decimals < 0 || decimals > MAX_SHORT_DECIMALS)
        return 0;
    const double scaled = std::fabs(value) * POWERS_OF_TEN[decimals];
    if (!(scaled < SHORT_LIMIT))
        return 0;
    uint32_t digits = static_cast<uint32_t>(scaled); // the floor: scaled is not negative
    const double fraction = scaled - static_cast<double>(digits);
    if (std::fabs(fraction - 0.5) <= TIE_MARGIN)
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
