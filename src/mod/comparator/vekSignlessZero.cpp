/*
 * Finds a minus in front of a number made of zeros only and drops it or turns it into a blank.
 * ZeroNumberEnd judges a single minus, Holds asks it along the text, and Unsigned rebuilds the
 * text only when Holds has found one.
 */
#include "vekSignlessZero.h"

#include "vekString.h"

#include <string>

namespace
{
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsWordChar(char c)
{
    return IsDigit(c) || c == '.' || c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Where the number behind the '-' at index ends when it is all zeros; 0 otherwise.
size_t ZeroNumberEnd(const char* text, size_t length, size_t minus)
{
    // In "5-0" or "1e-0" the minus belongs to what stands before it.
    if (minus > 0 && IsWordChar(text[minus - 1]))
        return 0;
    size_t at = minus + 1;
    bool digit = false;
    bool point = false;
    for (; at < length; ++at)
    {
        const char c = text[at];
        if (c == '0')
            digit = true;
        else if (c == '.' && !point)
            point = true;
        else if (IsDigit(c) || c == '.')
            return 0;
        else
            break;
    }
    // At least one zero is needed, so "-." is no number, and "-0mm" is refused for the letter
    // behind it. For "-0.00" the result is 5; a real end is at least 2, which leaves 0 free to
    // mean no.
    if (!digit || (at < length && IsWordChar(text[at])))
        return 0;
    return at;
}
} // namespace

bool vekSignlessZero::Holds(const vekString& text)
{
    const char* data = text.GetString();
    const size_t length = static_cast<size_t>(text.Length());
    for (size_t i = 0; i < length; ++i)
        if (data[i] == '-' && ZeroNumberEnd(data, length, i) != 0)
            return true;
    return false;
}

namespace
{
// The text with the sign of each all-zero number dropped, or replaced by the blank.
vekString Unsigned(const vekString& text, bool blank)
{
    if (!vekSignlessZero::Holds(text))
        return text;
    const char* data = text.GetString();
    const size_t length = static_cast<size_t>(text.Length());
    std::string result;
    result.reserve(length);
    for (size_t i = 0; i < length; ++i)
    {
        // Only the sign is handled here; the digits are copied by later passes. "X -0.0" becomes
        // "X 0.0", or "X  0.0" with the blank.
        if (data[i] != '-' || ZeroNumberEnd(data, length, i) == 0)
            result += data[i];
        else if (blank)
            result += ' ';
    }
    return vekString(result.c_str());
}
} // namespace

vekString vekSignlessZero::Apply(const vekString& text)
{
    return Unsigned(text, false);
}

vekString vekSignlessZero::ApplyInColumns(const vekString& text)
{
    return Unsigned(text, true);
}
