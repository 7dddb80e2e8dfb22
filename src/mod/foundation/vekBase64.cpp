/*
 * Converts between bytes and Base64 text, three bytes to four characters at a time, through a
 * 24-bit group. The vekString functions size a result with EncodedLength or DecodedLength and
 * leave the conversion to the raw buffer functions. Check decides what is well formed for both
 * decoders and for IsValid, and it runs before any byte is written, so the decoding loop needs no
 * error handling. Both directions share ALPHABET; the reverse table is built from it at compile
 * time.
 */
#include "vekBase64.h"

#include "vekString.h"

#include <climits>
#include <cstdint>

namespace {

// The position of a character is its 6-bit value. "=" must stay directly after the 64 digits, at
// PAD_INDEX.
constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";
constexpr int PAD_INDEX = 64;
constexpr int ZERO_INDEX = 65;
constexpr int8_t NOT_BASE64 = -1;

// Index of every byte value: 0 to 63 for the 64 digits, 64 for "=", -1 for the rest.
struct DecodeTable
{
    int8_t index[256];

    constexpr DecodeTable() : index()
    {
        // Every entry starts as -1, since a zero left in the table would read as the valid digit
        // "A".
        for (int i = 0; i < 256; ++i)
            index[i] = NOT_BASE64;
        for (int i = 0; i <= PAD_INDEX; ++i)
            index[static_cast<unsigned char>(ALPHABET[i])] = static_cast<int8_t>(i);
    }
};

constexpr DecodeTable DECODE;

inline int IndexOf(char c)
{
    // Plain char may be signed; without the cast, bytes from 128 up could index before the table.
    return DECODE.index[static_cast<unsigned char>(c)];
}

// Number of "=" among the last two of n characters.
int CountPads(const char* data, int n)
{
    // The two positions are tested separately, so "AB=A" counts one pad although its last
    // character is a digit. Check still rejects it: the "=" at offset 2 lies before n - pads = 3.
    int pads = 0;
    if (n >= 1 && data[n - 1] == '=')
        ++pads;
    if (n >= 2 && data[n - 2] == '=')
        ++pads;
    return pads;
}

} // namespace

vekString vekBase64::Encode(const vekString& text)
{
    const int length = EncodedLength(text.Length());
    // Covers both the empty text (0) and one too long to encode (-1).
    if (length <= 0)
        return vekString();
    vekString result = vekString::WithRoom(length);
    char* out = result.GetBuffer();
    EncodeBytes(text.GetString(), text.Length(), out);
    result.ReleaseBuffer(length);
    return result;
}

vekString vekBase64::Decode(const vekString& text, vekString* error)
{
    if (!Check(text.GetString(), text.Length(), error))
        return vekString();
    const int length = DecodedLength(text.GetString(), text.Length());
    if (length <= 0)
        return vekString();
    vekString result = vekString::WithRoom(length);
    DecodeBytes(text.GetString(), text.Length(), result.GetBuffer());
    result.ReleaseBuffer(length);
    return result;
}

int vekBase64::EncodeBytes(const void* data, int n, char* out)
{
    if (data == nullptr || out == nullptr || n <= 0 || EncodedLength(n) < 0)
        return 0;
    const unsigned char* in = static_cast<const unsigned char*>(data);
    const int whole = n / 3 * 3;
    char* o = out;
    for (int i = 0; i < whole; i += 3)
    {
        // The first byte takes the top bits. "Man" gives 0x4D616E, which splits into 19, 22, 5 and
        // 46, or "TWFu".
        const uint32_t group = static_cast<uint32_t>(in[i]) << 16 | static_cast<uint32_t>(in[i + 1]) << 8 | in[i + 2];
        o[0] = ALPHABET[group >> 18];
        o[1] = ALPHABET[(group >> 12) & 63];
        o[2] = ALPHABET[(group >> 6) & 63];
        o[3] = ALPHABET[group & 63];
        o += 4;
    }
    // One or two bytes may remain: "M" becomes "TQ==" and "Ma" becomes "TWE=".
    const int rest = n - whole;
    if (rest > 0)
    {
        // The last group is completed with zero bytes; its missing characters become "=".
        uint32_t group = static_cast<uint32_t>(in[whole]) << 16;
        if (rest == 2)
            group |= static_cast<uint32_t>(in[whole + 1]) << 8;
        o[0] = ALPHABET[group >> 18];
        o[1] = ALPHABET[(group >> 12) & 63];
        o[2] = rest == 2 ? ALPHABET[(group >> 6) & 63] : '=';
        o[3] = '=';
        o += 4;
    }
    return static_cast<int>(o - out);
}

int vekBase64::DecodeBytes(const char* data, int n, void* out, vekString* error)
{
    // The whole text is checked first, so a failure leaves out untouched.
    if (!Check(data, n, error))
        return -1;
    if (n == 0 || out == nullptr)
        return 0;
    const int pads = CountPads(data, n);
    unsigned char* o = static_cast<unsigned char*>(out);
    const int groups = n / 4;
    for (int g = 0; g < groups; ++g)
    {
        const char* c = data + g * 4;
        const bool last = g == groups - 1;
        // Only the last group can hold pads. For "TWE=" there is one pad, so three characters are
        // mapped and two bytes written.
        const int mapped = last ? 4 - pads : 4;
        uint32_t group = 0;
        // Pads enter as 0 bits; their table index 64 needs a seventh bit and would spill into the
        // neighbouring digit.
        for (int k = 0; k < 4; ++k)
            group = group << 6 | (k < mapped ? static_cast<uint32_t>(IndexOf(c[k])) : 0u);
        const int bytes = last ? 3 - pads : 3;
        o[0] = static_cast<unsigned char>(group >> 16);
        if (bytes > 1)
            o[1] = static_cast<unsigned char>(group >> 8);
        if (bytes > 2)
            o[2] = static_cast<unsigned char>(group);
        o += bytes;
    }
    return static_cast<int>(o - static_cast<unsigned char*>(out));
}

int vekBase64::EncodedLength(int n)
{
    if (n <= 0)
        return 0;
    // The sum is made in 64 bits because n + 2 could overflow an int. The largest n whose result
    // fits is 1610612733.
    const long long length = (static_cast<long long>(n) + 2) / 3 * 4;
    return length > INT_MAX ? -1 : static_cast<int>(length);
}

int vekBase64::DecodedLength(const char* data, int n)
{
    if (data == nullptr || n < 4)
        return 0;
    // Eight characters ending in "==" give 6 - 2 = 4 bytes.
    const int length = n / 4 * 3 - CountPads(data, n);
    return length < 0 ? 0 : length;
}

bool vekBase64::IsValid(const char* data, int n)
{
    return Check(data, n, nullptr);
}

bool vekBase64::IsValidChar(char c)
{
    return c == 0 || IndexOf(c) != NOT_BASE64;
}

char vekBase64::EncodeChar(int index)
{
    return index >= 0 && index <= PAD_INDEX ? ALPHABET[index] : 0;
}

int vekBase64::DecodeChar(char c)
{
    if (c == 0)
        return ZERO_INDEX;
    const int index = IndexOf(c);
    // A byte value can equal a digit's index: "*" gives 42, and so does "q". IsValidChar tells the
    // two apart.
    return index != NOT_BASE64 ? index : static_cast<unsigned char>(c);
}

bool vekBase64::Check(const char* data, int n, vekString* error)
{
    // Cleared before any test, so a message from an earlier call does not survive a valid text.
    if (error != nullptr)
        error->Reset();
    // Empty text is valid even with a null pointer, so this test comes before the null test.
    if (n == 0)
        return true;
    if (data == nullptr || n < 0)
    {
        if (error != nullptr)
            *error = "Invalid Base64 text: no characters given";
        return false;
    }
    if (n % 4 != 0)
    {
        if (error != nullptr)
            error->Format("Invalid Base64 text: its length %d is not a multiple of 4", n);
        return false;
    }
    const int pads = CountPads(data, n);
    for (int i = 0; i < n; ++i)
    {
        const int index = IndexOf(data[i]);
        if (index == NOT_BASE64)
        {
            // Positions in messages count from 1.
            if (error != nullptr)
                error->Format("Invalid Base64 text: the character at position %d (byte value %d) is not a Base64 character",
                              i + 1, static_cast<unsigned char>(data[i]));
            return false;
        }
        // "=" only as the padding that ends the text.
        if (index == PAD_INDEX && i < n - pads)
        {
            if (error != nullptr)
                error->Format("Invalid Base64 text: \"=\" at position %d is not padding at the end", i + 1);
            return false;
        }
    }
    return true;
}
