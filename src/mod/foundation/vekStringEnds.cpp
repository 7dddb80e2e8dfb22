/*
 * Tests and trims the end of a text by comparing only its last bytes; ignoring case folds A to Z
 * alone.
 */
#include "vekStringEnds.h"

#include "vekString.h"

#include <cstring>

namespace
{
char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
} // namespace

bool vekEndsWith(const vekString& text, const char* end, bool caseSensitive)
{
    if (end == nullptr)
        return false;
    const size_t length = static_cast<size_t>(text.Length());
    const size_t endLength = std::strlen(end);
    // Must come before the subtraction below, which is unsigned and would wrap for a longer end.
    if (endLength > length)
        return false;
    const char* tail = text.GetString() + (length - endLength);
    if (caseSensitive)
        return std::memcmp(tail, end, endLength) == 0;
    for (size_t i = 0; i < endLength; ++i)
    {
        if (LowerAscii(tail[i]) != LowerAscii(end[i]))
            return false;
    }
    return true;
}

bool vekTrimTrailing(vekString& text, const char* end, bool caseSensitive)
{
    // vekEndsWith accepts "" for every string, so it is refused here: true has to mean that
    // something was removed.
    if (end == nullptr || *end == 0 || !vekEndsWith(text, end, caseSensitive))
        return false;
    text.Truncate(text.Length() - static_cast<int>(std::strlen(end)));
    return true;
}
