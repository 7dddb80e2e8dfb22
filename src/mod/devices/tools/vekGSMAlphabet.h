#pragma once
// The characters an SMS text carries through a modem set to the GSM character set
// (AT+CSCS="GSM"): each goes as its one-byte code of the GSM 7-bit default alphabet (3GPP TS
// 23.038), so "ä" goes as 0x7B and one character is one septet. Only characters whose code
// is a printable byte, or the line ends LF and CR, can be typed into the modem's text: a code
// below 0x20 (such as "@", "$", "_", "é") or DEL would reach the modem as a control character
// (an edit, the end or the abandonment of the text), and the extension table ("[", "€", ...)
// needs the escape Esc, which abandons it. A text holding any other character is refused
// before it is sent, with the character named, never sent as other characters.

#include "vekString.h"

#include <cstdint>
#include <string>

class vekGSMAlphabet
{
public:
    // Whether the character (a Unicode code point) can go in a text (see above).
    static bool Has(uint32_t character);
    // The UTF-8 text as the GSM codes the modem takes, one byte a character; false, with the
    // first character that cannot go named in `missing` (see FindMissing), otherwise.
    static bool Encode(const vekString& text, std::string& codes, vekString& missing);
    // The first character of the UTF-8 text that cannot go, named for a message: "\"✓\"
    // (U+2713)", or "byte 0xE9" for a byte that starts no UTF-8 character; empty when every
    // character can go.
    static vekString FindMissing(const vekString& text);
};
