/*
 * Encodes a text as Code 39 by finding each character in a string and writing the pattern at the
 * same index. Encode clears the old pattern, writes asterisk, text and asterisk, stops at the
 * first refusal and passes the outcome to Finish.
 */
#include "vekBarCode39.h"

#include <cstring>

namespace
{
// Must keep the order of the pattern table, as the index is shared.
const char kCharacters[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. *$/+%";
// The nine elements (bar, space, bar ...) of each character above, "w" wide.
const char* const kBarCode39Patterns[44] = {
    "nnnwwnwnn", "wnnwnnnnw", "nnwwnnnnw", "wnwwnnnnn", "nnnwwnnnw", "wnnwwnnnn", "nnwwwnnnn", "nnnwnnwnw",
    "wnnwnnwnn", "nnwwnnwnn", "wnnnnwnnw", "nnwnnwnnw", "wnwnnwnnn", "nnnnwwnnw", "wnnnwwnnn", "nnwnwwnnn",
    "nnnnnwwnw", "wnnnnwwnn", "nnwnnwwnn", "nnnnwwwnn", "wnnnnnnww", "nnwnnnnww", "wnwnnnnwn", "nnnnwnnww",
    "wnnnwnnwn", "nnwnwnnwn", "nnnnnnwww", "wnnnnnwwn", "nnwnnnwwn", "nnnnwnwwn", "wwnnnnnnw", "nwwnnnnnw",
    "wwwnnnnnn", "nwnnwnnnw", "wwnnwnnnn", "nwwnwnnnn", "nwnnnnwnw", "wwnnnnwnn", "nwwnnnwnn", "nwnnwnwnn",
    "nwnwnwnnn", "nwnwnnnwn", "nwnnnwnwn", "nnnwnwnwn",
};
} // namespace

vekBarCode39::vekBarCode39() : vekBarCodeBase("Arial", 600, 18)
{
}

vekBarCode39::~vekBarCode39() = default;

bool vekBarCode39::WriteCharacter(char c)
{
    // strchr also finds the terminating zero, which would give index 44, one past the last
    // pattern.
    const char* found = c == 0 ? nullptr : std::strchr(kCharacters, c);
    if (found == nullptr)
        return false;
    const char* pattern = kBarCode39Patterns[found - kCharacters];
    for (int k = 0; k < 9; ++k)
        if (!Put((k % 2 == 0 ? BAR : 0) | (pattern[k] == 'w' ? WIDE : 0)))
            return false;
    return Put(0);
}

bool vekBarCode39::Encode(const char* text)
{
    ClearPattern();
    bool ok = WriteCharacter('*');
    // The table holds the asterisk for start and stop, so one inside the text is refused here.
    for (const char* p = text == nullptr ? "" : text; ok && *p != 0; ++p)
        ok = *p != '*' && WriteCharacter(*p);
    ok = ok && WriteCharacter('*');
    return Finish(ok);
}
