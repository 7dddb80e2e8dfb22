/*
 * Collects process-wide helpers: requests to the language callback, text and bit helpers, and thin
 * wrappers over the platform message loop. The language requests share one pattern: fetch the
 * callback, fall back when there is none, send a record carrying the request id, and read any
 * answer from that same record or from the return value. ConvertToUTF8 relies on
 * ValidSequenceLength to tell real UTF-8 from single bytes. HasControlChars and
 * AppendEscapingControls both classify bytes through ControlLength, so what the first detects is
 * what the second escapes.
 */
#include "vekUtils.h"

#include "vekCallbackInfo.h"
#include "plMessageLoop.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace
{
constexpr const char* DEFAULT_LANGUAGE = "English-UK";

// The static is built on the first call, so the text exists even when another file's static
// initialisation asks for it. Getter and setter both work on this one object through the
// reference.
vekString& ProductNumber()
{
    static vekString text("Unknown");
    return text;
}

// Length of the valid UTF-8 sequence at text (which holds at least one byte before its
// zero); 0 when the bytes there are not one.
int ValidSequenceLength(const unsigned char* text)
{
    const unsigned char lead = text[0];
    if (lead < 0x80)
        return 1;
    int length = 0;
    // These bounds apply to the second byte only and are narrowed for four leads. 0xE0 and 0xF0
    // need a higher minimum to exclude overlong forms, 0xED a lower maximum to exclude surrogates,
    // and 0xF4 a lower maximum to stay within U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    }
    else
        return 0;
    // The second byte has its own range; the later ones are plain continuation bytes.
    if (text[1] < low || text[1] > high)
        return 0;
    // A sequence cut off by the terminating zero fails at that zero, which lies below every
    // accepted range, so nothing behind it is read.
    for (int i = 2; i < length; ++i)
    {
        if (text[i] < 0x80 || text[i] > 0xBF)
            return 0;
    }
    return length;
}
} // namespace

vekString Translate(const char* text)
{
    if (!text)
        return vekString();
    const vekLanguageCallback callback = GetLanguageCallback();
    if (!callback)
        return vekString(text);
    vekCallbackInfo info(vekLANGUAGE_TRANSLATE, nullptr);
    // The record starts out referring to the caller's own characters, because the pointer
    // comparison after the call depends on it; a copy here would make every text look translated.
    info.SetText(vekString::Literal(text));
    callback(info);
    // A text that still refers to the caller's characters found no translation.
    if (info.GetText().GetString() == text)
        return vekString(text);
    return info.GetText();
}

vekString GetLanguageName()
{
    static std::mutex guard;
    static bool asked = false;
    static vekString name;
    // The lock is held while the callback runs, so the callback must not ask for the language name
    // itself: the mutex is not recursive.
    const std::lock_guard<std::mutex> lock(guard);
    if (!asked)
    {
        const vekLanguageCallback callback = GetLanguageCallback();
        // Returning before `asked` is set keeps the default out of the cache, so a callback
        // installed later is still asked.
        if (!callback)
            return vekString(DEFAULT_LANGUAGE);
        vekCallbackInfo info(vekLANGUAGE_NAME, nullptr);
        callback(info);
        name = info.GetText();
        asked = true;
    }
    return name;
}

vekString GetLanguageText()
{
    const vekLanguageCallback callback = GetLanguageCallback();
    if (!callback)
        return vekString(DEFAULT_LANGUAGE);
    vekCallbackInfo info(vekLANGUAGE_LOCALE_CODE, nullptr);
    callback(info);
    return info.GetText();
}

vekString GetDefaultLanguage()
{
    return vekString(DEFAULT_LANGUAGE);
}

void SendTextNotice(const char* text)
{
    const vekLanguageCallback callback = GetLanguageCallback();
    if (!callback)
        return;
    vekCallbackInfo info(vekLANGUAGE_NOTICE, nullptr);
    info.SetText(vekString(text));
    callback(info);
}

bool SetNeutralNumbers(bool flag)
{
    const vekLanguageCallback callback = GetLanguageCallback();
    if (!callback)
        return false;
    // The flag travels as the data: non-null for set.
    vekCallbackInfo info(vekLANGUAGE_NEUTRAL_NUMBERS, reinterpret_cast<void*>(static_cast<uintptr_t>(flag)));
    return callback(info) == 1;
}

vekString GetProductNumber()
{
    return ProductNumber();
}

void SetProductNumber(const char* text)
{
    ProductNumber() = text;
}

vekString FormatText(const char* format, ...)
{
    if (!format)
        return vekString();
    va_list arguments;
    va_start(arguments, format);
    // Formatting consumes an argument list, so the measuring pass works on a copy and leaves the
    // original for the writing pass.
    va_list measuring;
    va_copy(measuring, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    vekString text;
    // A negative length means the format was rejected and zero means there is nothing to write;
    // both leave the text empty. For "%d-%d" with 12 and 7 the length is 4, and the second pass
    // may write 5 bytes including the zero.
    if (length > 0)
    {
        text = vekString::WithRoom(length);
        std::vsnprintf(text.GetBuffer(), static_cast<size_t>(length) + 1, format, arguments);
        text.ReleaseBuffer(length);
    }
    va_end(arguments);
    return text;
}

// Walks the arguments twice, first to add up the lengths and then to copy. `count` includes
// `first`, and each further argument must be passed as a character pointer. With count 3 and "ab",
// null, "c" the total is 3, four bytes are allocated and the result is "abc"; count 0 gives an
// empty text that still has to be released.
char* ConcatTexts(int count, const char* first, ...)
{
    size_t total = 0;
    va_list arguments;
    va_start(arguments, first);
    for (int i = 0; i < count; ++i)
    {
        const char* text = i == 0 ? first : va_arg(arguments, const char*);
        total += text ? std::strlen(text) : 0;
    }
    va_end(arguments);

    char* result = new char[total + 1];
    char* end = result;
    va_start(arguments, first);
    for (int i = 0; i < count; ++i)
    {
        const char* text = i == 0 ? first : va_arg(arguments, const char*);
        if (text == nullptr)
            continue; // a null text counts as empty
        const size_t length = std::strlen(text);
        std::memcpy(end, text, length);
        end += length;
    }
    va_end(arguments);
    *end = 0;
    return result;
}

char Int2HexChar(int value)
{
    if (value < 0 || value > 15)
        return '0';
    return "0123456789ABCDEF"[value];
}

void SetBits(uint32_t& flags, uint32_t bits, int mode)
{
    switch (mode)
    {
    case 0:
        flags = bits;
        break;
    case 1:
        flags |= bits;
        break;
    case 2:
        flags &= ~bits;
        break;
    default:
        break;
    }
}

int LowestBitIndex(uint32_t value)
{
    // Bits from 15 upwards are ignored: 12 (binary 1100) gives 2, while 0x8000 gives -1.
    for (int i = 0; i < 15; ++i)
    {
        if (value & (1u << i))
            return i;
    }
    return -1;
}

bool IsSplashDisabled()
{
    return false;
}

int ConvertToUTF8(const char* text, char* buffer, int room)
{
    if (!buffer || room < 1)
        return 0;
    const auto* in = reinterpret_cast<const unsigned char*>(text ? text : "");
    int written = 0;
    while (*in)
    {
        int length = ValidSequenceLength(in);
        const unsigned char* bytes = in;
        unsigned char latin[2];
        if (length > 0)
            in += length;
        else
        {
            // Only one byte is consumed here, so the byte after a broken lead is examined afresh
            // and may start a valid sequence.
            const unsigned char c = *in++;
            if (c < 0xA0)
                continue; // a Windows-1252 character above 255, or none
            // Characters 0xA0 to 0xFF have the same code in Unicode and need two bytes: 0xE9
            // becomes 0xC3 0xA9.
            latin[0] = static_cast<unsigned char>(0xC0 | (c >> 6));
            latin[1] = static_cast<unsigned char>(0x80 | (c & 0x3F));
            bytes = latin;
            length = 2;
        }
        // Stopping at the first character that does not fit keeps the result a prefix of the text;
        // skipping it could let a shorter one behind it slip in. With room 3, "a" followed by a
        // two-byte character yields just "a", since 1 + 2 exceeds 2.
        if (written + length > room - 1)
            break;
        std::memcpy(buffer + written, bytes, static_cast<size_t>(length));
        written += length;
    }
    buffer[written] = 0;
    return written;
}

void PumpAllMessages()
{
    platform::MessageLoop::PumpPending(platform::MessageLoop::Filter::NoTimers);
}

bool PumpMessage(platform::Window*)
{
    return platform::MessageLoop::PumpPending(platform::MessageLoop::Filter::All);
}

void PumpMessages(platform::Window* window)
{
    // Handlers may post further messages, and the next round handles those too, so this returns
    // only after a pump that found nothing waiting.
    while (PumpMessage(window))
    {
    }
}

void PumpMessagesDeferInput()
{
    platform::MessageLoop::PumpPending(platform::MessageLoop::Filter::DeferInput);
}

namespace {

// The length of the valid UTF-8 character at the text (2 to 4), or 0.
int Utf8Length(const unsigned char* text, int left)
{
    const unsigned char lead = text[0];
    const int length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    // The text is bounded by `left` and not by a zero, so the length has to be checked before the
    // continuation bytes are read.
    if (length == 0 || length > left)
        return 0;
    for (int i = 1; i < length; ++i)
    {
        if ((text[i] & 0xC0) != 0x80)
            return 0;
    }
    return length;
}

// The code point of the bidirectional formatting character of `length` UTF-8 bytes, or 0 when
// they hold another: U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069.
unsigned BidiControl(const unsigned char* text, int length)
{
    if (length == 2 && text[0] == 0xD8 && text[1] == 0x9C)
        return 0x061C;
    if (length != 3 || text[0] != 0xE2)
        return 0;
    // Rebuilds the code point from the three bytes: 0xE2 0x80 0xAE gives 0x2000 + 0 + 0x2E =
    // 0x202E, and 0xE2 0x81 0xA6 gives 0x2000 + 0x40 + 0x26 = 0x2066.
    const unsigned code = 0x2000u | (static_cast<unsigned>(text[1] & 0x0F) << 6) | (text[2] & 0x3Fu);
    const bool bidi =
        code == 0x200E || code == 0x200F || (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
    return bidi ? code : 0;
}

// How many bytes from the text form a control character (1 to 3), or 0 for none; `plain`
// is set to the bytes of the character that is no control character.
int ControlLength(const unsigned char* text, int left, int& plain)
{
    const unsigned char byte = text[0];
    // The default of 1 covers ASCII and stray bytes, so a caller that steps by `plain` moves on
    // after every answer of 0.
    plain = 1;
    if (byte < 0x20 || byte == 0x7F)
        return 1;
    if (byte < 0x80)
        return 0;
    const int length = Utf8Length(text, left);
    if (length == 2 && byte == 0xC2 && text[1] <= 0x9F)
        return 2;
    if (length > 0 && BidiControl(text, length) != 0)
        return length;
    if (length > 0)
    {
        plain = length;
        return 0;
    }
    // Reached only by bytes that start no accepted sequence. Testing the sequence first keeps the
    // 0x80 inside 0xC3 0x80 from being mistaken for a control byte.
    return byte <= 0x9F ? 1 : 0;
}

} // namespace

bool HasControlChars(const char* text, int length)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    for (int i = 0; i < length;)
    {
        int plain = 1;
        if (ControlLength(bytes + i, length - i, plain) > 0)
            return true;
        // Stepping over whole characters keeps their continuation bytes from being tested on their
        // own.
        i += plain;
    }
    return false;
}

void AppendEscapingControls(vekString& out, const char* text, int length)
{
    static const char kDigits[] = "0123456789abcdef";
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    // `start` marks the first byte not yet copied. Plain bytes gather into a run that is appended
    // in one go before the next escape or at the end: for the bytes a, 0x1B, [, b the output
    // receives "a", then "\x1b", then "[b".
    int start = 0;
    for (int i = 0; i < length;)
    {
        int plain = 1;
        const int control = ControlLength(bytes + i, length - i, plain);
        if (control == 0)
        {
            i += plain;
            continue;
        }
        out.Append(text + start, i - start);
        if (const unsigned code = BidiControl(bytes + i, control); code != 0)
        {
            char escaped[6] = {'\\', 'u'};
            // Takes the four hexadecimal digits from the highest down, with shifts 12, 8, 4 and 0;
            // 0x202E gives 2, 0, 2, e.
            for (int k = 0; k < 4; ++k)
                escaped[2 + k] = kDigits[(code >> (12 - 4 * k)) & 0x0F];
            out.Append(escaped, 6);
        }
        else
        {
            // A two-byte control character is written byte by byte, so 0xC2 0x9B becomes
            // "\xc2\x9b".
            for (int k = 0; k < control; ++k)
            {
                const char escaped[4] = {'\\', 'x', kDigits[bytes[i + k] >> 4], kDigits[bytes[i + k] & 0x0F]};
                out.Append(escaped, 4);
            }
        }
        i += control;
        start = i;
    }
    out.Append(text + start, length - start);
}
