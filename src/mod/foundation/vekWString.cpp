/*
 * Keeps an owned, zero-terminated UTF-16 buffer and converts it from and to UTF-8. Each conversion
 * runs the same routine twice, first without an output to count and then into a buffer of that
 * size, so both passes must take identical decisions. Assignments from a text finish the new
 * buffer before Adopt releases the old one, which lets an object be assigned from its own data.
 */
#include "vekWString.h"

#include "vekString.h"

#include <cstring>
#include <utility>

namespace {

constexpr char16_t REPLACEMENT = 0xFFFD;

inline bool InRange(unsigned char c, unsigned char low, unsigned char high)
{
    return c >= low && c <= high;
}

// Converts the zero-terminated UTF-8 text s into out (when given) and answers the number of
// UTF-16 characters, the terminating zero not counted. Each maximal ill-formed subsequence
// becomes one U+FFFD.
size_t Utf8ToUtf16(const unsigned char* s, char16_t* out)
{
    size_t count = 0;
    // Counts even when nothing is stored, which makes the measuring pass and the writing pass
    // agree.
    auto put = [&](char16_t c) {
        if (out != nullptr)
            out[count] = c;
        ++count;
    };
    while (*s != 0)
    {
        const unsigned char lead = *s;
        if (lead < 0x80)
        {
            put(lead);
            ++s;
            continue;
        }
        int trail;
        unsigned char low = 0x80;   // range of the second byte, which depends on the lead
        unsigned char high = 0xBF;
        uint32_t code;
        if (InRange(lead, 0xC2, 0xDF))
        {
            trail = 1;
            code = lead & 0x1Fu;
        }
        else if (InRange(lead, 0xE0, 0xEF))
        {
            trail = 2;
            code = lead & 0x0Fu;
            if (lead == 0xE0)
                low = 0xA0;   // no overlong forms
            else if (lead == 0xED)
                high = 0x9F;  // no surrogates
        }
        else if (InRange(lead, 0xF0, 0xF4))
        {
            trail = 3;
            code = lead & 0x07u;
            if (lead == 0xF0)
                low = 0x90;   // no overlong forms
            else if (lead == 0xF4)
                high = 0x8F;  // nothing beyond U+10FFFF
        }
        else
        {
            // A stray continuation byte or a lead that UTF-8 never uses is replaced on its own,
            // and decoding resumes at the next byte.
            put(REPLACEMENT);
            ++s;
            continue;
        }
        ++s;
        bool complete = true;
        for (int i = 0; i < trail; ++i, ++s)
        {
            // Leaving the loop here skips the increment, so the offending byte is read again as a
            // new lead: 0xE2 0x82 0x41 gives one U+FFFD and then "A". The terminating zero fails
            // this test as well, so a truncated sequence ends the outer loop without reading past
            // the text.
            if (!InRange(*s, i == 0 ? low : 0x80, i == 0 ? high : 0xBF))
            {
                complete = false;
                break;
            }
            // Each continuation byte adds six bits: 0xE2 0x82 0xAC goes from 0x2 to 0x82 to
            // 0x20AC.
            code = code << 6 | (*s & 0x3Fu);
        }
        if (!complete)
            put(REPLACEMENT);
        else if (code < 0x10000)
            put(static_cast<char16_t>(code));
        else
        {
            // Code points above 0xFFFF are split into two halves of ten bits. U+1F600 leaves
            // 0xF600, whose upper half 0x3D gives 0xD83D and whose lower half 0x200 gives 0xDE00.
            code -= 0x10000;
            put(static_cast<char16_t>(0xD800 | code >> 10));
            put(static_cast<char16_t>(0xDC00 | (code & 0x3FF)));
        }
    }
    return count;
}

inline bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
inline bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Converts n UTF-16 characters into out (when given) and answers the number of UTF-8 bytes.
size_t Utf16ToUtf8(const char16_t* s, size_t n, char* out)
{
    size_t count = 0;
    auto put = [&](uint32_t byte) {
        if (out != nullptr)
            out[count] = static_cast<char>(byte);
        ++count;
    };
    for (size_t i = 0; i < n; ++i)
    {
        uint32_t code = s[i];
        // The bound is tested before the next character is looked at, so a high surrogate at the
        // very end counts as unpaired and is replaced.
        if (IsHighSurrogate(s[i]) && i + 1 < n && IsLowSurrogate(s[i + 1]))
        {
            code = 0x10000 + ((code - 0xD800) << 10) + (s[i + 1] - 0xDC00u);
            // The low half is already part of the code point; without this step it would be
            // converted again as an unpaired surrogate.
            ++i;
        }
        else if (IsHighSurrogate(s[i]) || IsLowSurrogate(s[i]))
            code = REPLACEMENT;

        if (code < 0x80)
            put(code);
        else if (code < 0x800)
        {
            put(0xC0 | code >> 6);
            put(0x80 | (code & 0x3F));
        }
        else if (code < 0x10000)
        {
            put(0xE0 | code >> 12);
            put(0x80 | (code >> 6 & 0x3F));
            put(0x80 | (code & 0x3F));
        }
        else
        {
            put(0xF0 | code >> 18);
            put(0x80 | (code >> 12 & 0x3F));
            put(0x80 | (code >> 6 & 0x3F));
            put(0x80 | (code & 0x3F));
        }
    }
    return count;
}

char16_t* NewEmpty()
{
    // Allocated as an array even for a single character, because Adopt and the destructor release
    // with delete[].
    return new char16_t[1]{0};
}

} // namespace

vekWString::vekWString() : m_data(NewEmpty()), m_size(1)
{
}

// Delegating to the default constructor first gives Assign a valid buffer to replace; Adopt
// deletes whatever m_data holds.
vekWString::vekWString(const char16_t* text) : vekWString()
{
    Assign(text);
}

vekWString::vekWString(const char* text) : vekWString()
{
    Assign(text);
}

vekWString::vekWString(const vekString& text) : vekWString()
{
    Assign(text);
}

vekWString::vekWString(const vekWString& other) : vekWString()
{
    Assign(other.m_data);
}

vekWString::vekWString(vekWString&& other) noexcept : m_data(other.m_data), m_size(other.m_size)
{
    // The moved-from object keeps a valid buffer.
    other.m_data = NewEmpty();
    other.m_size = 1;
}

vekWString& vekWString::operator=(const vekWString& other)
{
    if (this != &other)
        Assign(other.m_data);
    return *this;
}

vekWString& vekWString::operator=(vekWString&& other) noexcept
{
    // The swap leaves this object's former text to the source, whose destructor or next assignment
    // releases it. Moving an object onto itself changes nothing.
    std::swap(m_data, other.m_data);
    std::swap(m_size, other.m_size);
    return *this;
}

vekWString::~vekWString()
{
    delete[] m_data;
}

void vekWString::Assign(const char16_t* text)
{
    if (text == nullptr)
    {
        Clear();
        return;
    }
    size_t n = 0;
    while (text[n] != 0)
        ++n;
    char16_t* data = new char16_t[n + 1];
    std::memcpy(data, text, (n + 1) * sizeof(char16_t));
    Adopt(data, static_cast<int32_t>(n + 1));
}

void vekWString::Assign(const char* text)
{
    if (text == nullptr)
    {
        Clear();
        return;
    }
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
    const size_t n = Utf8ToUtf16(bytes, nullptr);
    char16_t* data = new char16_t[n + 1];
    Utf8ToUtf16(bytes, data);
    data[n] = 0;
    Adopt(data, static_cast<int32_t>(n + 1));
}

void vekWString::Assign(const vekString& text)
{
    Assign(text.GetString());
}

void vekWString::Clear()
{
    Adopt(NewEmpty(), 1);
}

vekString vekWString::ToString() const
{
    const size_t chars = static_cast<size_t>(Length());
    const size_t n = Utf16ToUtf8(m_data, chars, nullptr);
    if (n == 0)
        return vekString();
    // The count excludes the terminating zero, as Utf16ToUtf8 writes none; ReleaseBuffer is then
    // told the final length.
    vekString text = vekString::WithRoom(static_cast<int>(n));
    Utf16ToUtf8(m_data, chars, text.GetBuffer());
    text.ReleaseBuffer(static_cast<int>(n));
    return text;
}

// Takes over ownership, so `data` must come from new[] and must not be the current buffer, which
// is deleted first.
void vekWString::Adopt(char16_t* data, int32_t size)
{
    delete[] m_data;
    m_data = data;
    m_size = size;
}
