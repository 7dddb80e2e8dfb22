#include "vekGSMAlphabet.h"

#include <algorithm>
#include <cstdio>

namespace
{
// The characters beyond ASCII of the default alphabet and the extension table (the euro
// sign), in ascending order.
constexpr uint32_t kBeyondAscii[] = {
    0x00A1, 0x00A3, 0x00A4, 0x00A5, 0x00A7, 0x00BF, 0x00C4, 0x00C5, 0x00C6, 0x00C7, 0x00C9, 0x00D1,
    0x00D6, 0x00D8, 0x00DC, 0x00DF, 0x00E0, 0x00E4, 0x00E5, 0x00E6, 0x00E8, 0x00E9, 0x00EC, 0x00F1,
    0x00F2, 0x00F6, 0x00F8, 0x00F9, 0x00FC, 0x0393, 0x0394, 0x0398, 0x039B, 0x039E, 0x03A0, 0x03A3,
    0x03A6, 0x03A8, 0x03A9, 0x20AC,
};

// The code point of the UTF-8 sequence at `at` and its length; length 0 when the bytes there
// start no well-formed sequence.
uint32_t Decode(const unsigned char* bytes, int length, int at, int& size)
{
    size = 0;
    const unsigned char first = bytes[at];
    if (first < 0x80) {
        size = 1;
        return first;
    }
    struct Lead
    {
        unsigned char mask;
        unsigned char marker;
        int follow;
        uint32_t least;
    };
    static constexpr Lead kLeads[] = {{0xE0, 0xC0, 1, 0x80}, {0xF0, 0xE0, 2, 0x800}, {0xF8, 0xF0, 3, 0x10000}};
    for (const Lead& lead : kLeads) {
        if ((first & lead.mask) != lead.marker)
            continue;
        if (at + lead.follow >= length)
            return 0;
        uint32_t value = first & static_cast<unsigned char>(~lead.mask);
        for (int k = 1; k <= lead.follow; ++k) {
            if ((bytes[at + k] & 0xC0) != 0x80)
                return 0;
            value = (value << 6) | (bytes[at + k] & 0x3Fu);
        }
        if (value < lead.least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return 0;
        size = lead.follow + 1;
        return value;
    }
    return 0;
}
} // namespace

bool vekGSMAlphabet::Has(uint32_t character)
{
    if (character == '\n' || character == '\r' || character == '\f')
        return true;
    // Every printable ASCII character but the grave accent.
    if (character >= 0x20 && character < 0x7F)
        return character != '`';
    return std::binary_search(std::begin(kBeyondAscii), std::end(kBeyondAscii), character);
}

vekString vekGSMAlphabet::FindMissing(const vekString& text)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.GetString());
    const int length = text.Length();
    for (int at = 0; at < length;) {
        int size = 0;
        const uint32_t character = Decode(bytes, length, at, size);
        char name[64];
        if (size == 0) {
            std::snprintf(name, sizeof name, "byte 0x%02X", bytes[at]);
            return vekString(name);
        }
        if (!Has(character)) {
            vekString shown;
            // A control character is named by its code alone.
            if (character >= 0x20 && character != 0x7F && !(character >= 0x80 && character < 0xA0)) {
                shown = "\"";
                shown.Append(text.GetString() + at, size);
                shown += "\" ";
            }
            std::snprintf(name, sizeof name, "(U+%04X)", static_cast<unsigned>(character));
            return shown + name;
        }
        at += size;
    }
    return vekString();
}
