#pragma once
// Process-wide helpers the whole system uses: translation and the other language requests
// through the language callback, a few text and bit helpers, and pumping the
// user-interface thread's messages during long operations.

#include "vekString.h"

#include <cstdint>

namespace platform {
class Window;
}

// Requests carried to the language callback by the record's id.
enum vekLanguageRequest
{
    vekLANGUAGE_TRANSLATE = 10001,     // the text is replaced by its translation, if any
    vekLANGUAGE_NOTICE = 10002,        // a notice with a text; nothing answers it
    vekLANGUAGE_NAME = 10003,          // the callback sets the current language name
    vekLANGUAGE_LOCALE_CODE = 10004,   // the callback sets language and country code
    vekLANGUAGE_NEUTRAL_NUMBERS = 10005 // data non-null: the language's number format
};

// The text in the user's language: the callback's translation, or a copy of the text when
// there is no callback or no translation. Null gives an empty text.
vekString Translate(const char* text);
// The current language name; asked of the callback once per process. "English-UK"
// while no callback is installed.
vekString GetLanguageName();
// Language and country code of the system's locale, asked of the callback every time;
// "English-UK" without a callback.
vekString GetLanguageText();
// "English-UK".
vekString GetDefaultLanguage();
// Hands the text to the callback as a notice; nothing without a callback.
void SendTextNotice(const char* text);
// Asks the callback to switch the number format (flag set: the language's format);
// true when it answers 1, false without a callback.
bool SetNeutralNumbers(bool flag);
// The product number shown by the About box; "Unknown" until set.
vekString GetProductNumber();
void SetProductNumber(const char* text);

// printf-style formatting (positional arguments allowed) into a new text; empty when the
// format is null or rejected.
vekString FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A new array, released with delete[], holding the count C texts one after another (null
// texts count as empty).
char* ConcatTexts(int count, const char* first, ...);
// '0' to '9' and 'A' to 'F' for 0 to 15; '0' for any other value.
char Int2HexChar(int value);
// Mode 0 assigns the bits to the flags, 1 adds them, 2 removes them; any other mode
// changes nothing.
void SetBits(uint32_t& flags, uint32_t bits, int mode);
// Index (0 to 14) of the lowest set bit among the lowest 15 bits; -1 when none is set.
int LowestBitIndex(uint32_t value);
// Always false: the splash screen is shown.
bool IsSplashDisabled();

// Writes the text as UTF-8 into buffer, which holds room bytes, zero-terminated and cut
// (never inside a character) to room - 1 bytes. Valid UTF-8 is kept as it is; any other
// byte is taken as a character of the Windows-1252 code page and kept only when that
// character lies below 256 (bytes 0xA0 to 0xFF). Answers the number of bytes written
// before the zero; nothing is written when room is below 1.
int ConvertToUTF8(const char* text, char* buffer, int room);
// Control characters, which a terminal acts on instead of showing (an escape sequence that
// sets the title or clears the screen): the bytes 0x00 to 0x1F and 0x7F, and the characters
// U+0080 to U+009F, as UTF-8 (0xC2 0x80 to 0xC2 0x9F) or as single bytes outside a UTF-8
// character; and the bidirectional formatting characters (U+061C, U+200E, U+200F, U+202A to
// U+202E, U+2066 to U+2069), which reorder the text after them on the screen, so that a line
// reads backwards or disguised. True when the bytes hold one.
bool HasControlChars(const char* text, int length);
// The bytes appended to `out` with each control character's bytes written as "\xNN" (lower
// case hexadecimal), a bidirectional formatting character as "\uNNNN" (its code point in four
// lower-case hexadecimal digits, "\u202e"); every other byte, and so every other valid UTF-8
// character, as it stands.
void AppendEscapingControls(vekString& out, const char* text, int length);

// Message pumps of the calling user-interface thread. The layer underneath handles the
// thread's messages as a whole, so a window argument does not narrow what is handled.
// Handles the waiting input, posted and paint messages; timers wait.
void PumpAllMessages();
// Handles what is waiting; true when something was, false when nothing waited.
bool PumpMessage(platform::Window* window = nullptr);
// PumpMessage until nothing waits.
void PumpMessages(platform::Window* window = nullptr);
// Handles every waiting message except keyboard and mouse input and timers, which stay
// queued, in their order, for later.
void PumpMessagesDeferInput();
