#pragma once
// The characters an SMS in text mode carries: the GSM 7-bit default alphabet and its
// extension table (3GPP TS 23.038). Anything else would reach the phone as other characters,
// so a text holding it is refused before it is sent, with the character named.

#include "vekString.h"

#include <cstdint>

class vekGSMAlphabet
{
public:
    // Whether the character (a Unicode code point) is in the alphabet or its extension table.
    // The escape to the extension table (Esc) is no character of a text.
    static bool Has(uint32_t character);
    // The first character of the UTF-8 text that the alphabet does not have, named for a
    // message: "\"✓\" (U+2713)", or "byte 0xE9" for a byte that starts no UTF-8 character;
    // empty when the alphabet has every character.
    static vekString FindMissing(const vekString& text);
};
