/*
 * Wraps the C library's character tests, comparisons and number parsing so that null texts and
 * out-of-range characters are acceptable input. Low8 and OrEmpty prepare the arguments; the
 * numeric comparisons parse both texts and pass the values to Order.
 */
#include "vekCRunTime.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace
{
inline int Low8(int c)
{
    // The ctype functions accept only unsigned char values and EOF; a negative char such as -28
    // becomes 228.
    return c & 0xFF;
}

inline const char* OrEmpty(const char* text)
{
    return text ? text : "";
}

template <class T>
int Order(T a, T b)
{
    // Comparing instead of subtracting avoids integer overflow.
    return a < b ? -1 : (b < a ? 1 : 0);
}
} // namespace

bool IsSpace(int c)
{
    return std::isspace(Low8(c)) != 0;
}

bool IsDigit(int c)
{
    return std::isdigit(Low8(c)) != 0;
}

bool IsPunct(int c)
{
    return std::ispunct(Low8(c)) != 0;
}

bool IsAlnum(int c)
{
    return std::isalnum(Low8(c)) != 0;
}

bool IsAlpha(int c)
{
    return std::isalpha(Low8(c)) != 0;
}

bool IsCntrl(int c)
{
    return std::iscntrl(Low8(c)) != 0;
}

bool IsGraph(int c)
{
    return std::isgraph(Low8(c)) != 0;
}

bool IsLower(int c)
{
    return std::islower(Low8(c)) != 0;
}

bool IsUpper(int c)
{
    return std::isupper(Low8(c)) != 0;
}

bool IsXDigit(int c)
{
    return std::isxdigit(Low8(c)) != 0;
}

int ToUpper(int c)
{
    return std::toupper(Low8(c));
}

int ToLower(int c)
{
    return std::tolower(Low8(c));
}

int CompareNoCase(const char* a, const char* b)
{
    return strcasecmp(OrEmpty(a), OrEmpty(b));
}

int CompareText(const char* a, const char* b)
{
    return std::strcmp(OrEmpty(a), OrEmpty(b));
}

int32_t ParseLong(const char* text, int base)
{
    const long value = std::strtol(OrEmpty(text), nullptr, base);
    // Where long has 64 bits, strtol does not stop at the 32-bit limits: "3000000000" is cut to
    // 2147483647 here.
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

uint32_t ParseUnsignedLong(const char* text, int base)
{
    text = OrEmpty(text);
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text, &end, base);
    if (end == text)
        return 0;
    // strtoull accepts a minus sign and negates in its own wider type, so "-1" would look too
    // large and be clamped. The sign is therefore found by hand and the magnitude parsed again.
    const char* sign = text;
    while (std::isspace(static_cast<unsigned char>(*sign)))
        ++sign;
    if (*sign != '-')
        return value > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(value);
    // A negative text: the magnitude negated in 32 bits, as strtoul does there.
    const unsigned long long magnitude = std::strtoull(sign + 1, nullptr, base);
    // "-1" has magnitude 1 and gives 4294967295.
    return magnitude > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(0u - static_cast<uint32_t>(magnitude));
}

int CompareAsIntegers(const char* a, const char* b)
{
    // Values are compared after clamping, so two numbers above the 32-bit range count as equal.
    return Order(ParseLong(a, 10), ParseLong(b, 10));
}

int CompareAsDoubles(const char* a, const char* b)
{
    return Order(std::strtod(OrEmpty(a), nullptr), std::strtod(OrEmpty(b), nullptr));
}
