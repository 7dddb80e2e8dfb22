#include "vekGSMAlphabet.h"

#include <algorithm>
#include <cstdio>

namespace
{
struct Code
{
    uint32_t character;
    unsigned char code;
};
// The characters beyond ASCII whose GSM code is a printable byte, in ascending order.
constexpr Code kBeyondAscii[] = {
    {0x00A1, 0x40}, {0x00A4, 0x24}, {0x00A7, 0x5F}, {0x00BF, 0x60}, {0x00C4, 0x5B}, {0x00D1, 0x5D},
    {0x00D6, 0x5C}, {0x00DC, 0x5E}, {0x00E4, 0x7B}, {0x00F1, 0x7D}, {0x00F6, 0x7C}, {0x00FC, 0x7E},
};

// The GSM code of a character that can go; -1 for one that cannot.
int CodeOf(uint32_t character)
{
    if (character == '\n' || character == '\r')
        return static_cast<int>(character);
    // ASCII whose GSM code is the same byte: not "$", "@", "[", "\\", "]", "^", "_", "`",
    // "{", "|", "}", "~", which the GSM alphabet holds elsewhere or in its extension table.
    if (character >= 0x20 && character < 0x7F)
        return std::string("$@[\\]^_`{|}~").find(static_cast<char>(character)) == std::string::npos
                   ? static_cast<int>(character)
                   : -1;
    const Code* found = std::lower_bound(std::begin(kBeyondAscii), std::end(kBeyondAscii), character,
                                         [](const Code& entry, uint32_t value) { return entry.character < value; });
    return found != std::end(kBeyondAscii) && found->character == character ? found->code : -1;
}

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
    return CodeOf(character) >= 0;
}

bool vekGSMAlphabet::Encode(const vekString& text, std::string& codes, vekString& missing)
{
    codes.clear();
    missing.Reset();
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.GetString());
    const int length = text.Length();
    for (int at = 0; at < length;) {
        int size = 0;
        const uint32_t character = Decode(bytes, length, at, size);
        char name[64];
        if (size == 0) {
            std::snprintf(name, sizeof name, "byte 0x%02X", bytes[at]);
            missing = name;
            return false;
        }
        const int code = CodeOf(character);
        if (code < 0) {
            // A control character is named by its code alone.
            if (character >= 0x20 && character != 0x7F && !(character >= 0x80 && character < 0xA0)) {
                missing = "\"";
                missing.Append(text.GetString() + at, size);
                missing += "\" ";
            }
            std::snprintf(name, sizeof name, "(U+%04X)", static_cast<unsigned>(character));
            missing += name;
            return false;
        }
        codes += static_cast<char>(code);
        at += size;
    }
    return true;
}

vekString vekGSMAlphabet::FindMissing(const vekString& text)
{
    std::string codes;
    vekString missing;
    Encode(text, codes, missing);
    return missing;
}
