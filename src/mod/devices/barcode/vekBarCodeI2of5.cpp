/*
 * Writes digits two at a time, the first of a pair as bars and the second as the spaces between
 * them. Encode checks that the length is even, puts the start, passes each pair to WritePair as a
 * number from 0 to 99 and adds the stop.
 */
#include "vekBarCodeI2of5.h"

#include <cstring>

namespace
{
// The five elements of each digit, "w" wide.
const char* const kDigits[10] = {"nnwwn", "wnnnw", "nwnnw", "wwnnn", "nnwnw",
                                 "wnwnn", "nwwnn", "nnnww", "wnnwn", "nwnwn"};
} // namespace

vekBarCodeI2of5::vekBarCodeI2of5() : vekBarCodeBase("Microsoft Sans Serif", 500, 14)
{
}

vekBarCodeI2of5::~vekBarCodeI2of5() = default;

bool vekBarCodeI2of5::WritePair(int value)
{
    if (value < 0 || value > 99)
        return false;
    const char* bars = kDigits[value / 10];
    const char* spaces = kDigits[value % 10];
    // For 12 the bars follow "wnnnw" and the spaces "nwnnw", alternating from a wide bar and a
    // narrow space to a wide bar and a wide space.
    for (int k = 0; k < 5; ++k)
        if (!Put(BAR | (bars[k] == 'w' ? WIDE : 0)) || !Put(spaces[k] == 'w' ? WIDE : 0))
            return false;
    return true;
}

bool vekBarCodeI2of5::Encode(const char* text)
{
    ClearPattern();
    const size_t length = text == nullptr ? 0 : std::strlen(text);
    if (length % 2 != 0)
        return Finish(false);
    bool ok = Put(BAR) && Put(0) && Put(BAR) && Put(0);
    for (size_t i = 0; ok && i < length; i += 2) {
        // text[i + 1] stays inside the text because odd lengths were refused above.
        const bool digits = text[i] >= '0' && text[i] <= '9' && text[i + 1] >= '0' && text[i + 1] <= '9';
        ok = digits && WritePair((text[i] - '0') * 10 + (text[i + 1] - '0'));
    }
    ok = ok && Put(BAR | WIDE) && Put(0) && Put(BAR);
    return Finish(ok);
}

void vekBarCodeI2of5::SetEnclosingText(const vekString&)
{
    SetEnclosedText(vekString());
}
