// Base64 encoding and decoding, and the rejection of malformed Base64 text.

#include "vekBase64.h"
#include "vekString.h"
#include "vekUTest.h"

#include <climits>
#include <cstring>
#include <random>

// Checks encoding, decoding and validation against fixed tables, random bytes and deliberately
// broken texts. Data goes in as vekString or as raw buffers, and both ways must agree on lengths
// and on failure. The methods share no state and could run in any order. Each starts its check
// numbers at its own base, such as 100, 200 or 300, so the number of a failed check leads to its
// method and, within a table, to its row.
class vekBase64UTest : public vekUTest
{
public:
    bool Run() override
    {
        TestKnownEncodings();
        TestBinaryRoundTrip();
        TestMalformedText();
        TestLengths();
        TestCharacters();
        return HasPassed();
    }

private:
    // A text holding exactly these bytes, zero bytes included.
    static vekString Bytes(const void* data, int n)
    {
        // The length is given to ReleaseBuffer explicitly, because a length found by looking for
        // the closing zero would cut "a\0b" to one byte. With n of 0 or less the text stays empty
        // and the data pointer is not read.
        vekString text = vekString::WithRoom(n);
        if (n > 0)
        {
            std::memcpy(text.GetBuffer(), data, static_cast<size_t>(n));
            text.ReleaseBuffer(n);
        }
        return text;
    }

    // Comparing the lengths first keeps memcmp inside both texts, and memcmp goes on past zero
    // bytes where a C string comparison would stop.
    static bool SameBytes(const vekString& a, const vekString& b)
    {
        return a.Length() == b.Length() && std::memcmp(a.GetString(), b.GetString(), static_cast<size_t>(a.Length())) == 0;
    }

    void TestKnownEncodings()
    {
        struct Case
        {
            const char* plain;
            const char* encoded;
        };
        // RFC 4648, section 10, then texts of this system's own use.
        const Case cases[] = {
            {"", ""},
            {"f", "Zg=="},
            {"fo", "Zm8="},
            {"foo", "Zm9v"},
            {"foob", "Zm9vYg=="},
            {"fooba", "Zm9vYmE="},
            {"foobar", "Zm9vYmFy"},
            {"A", "QQ=="},
            {"AB", "QUI="},
            {"ABC", "QUJD"},
            {"ABCDE", "QUJDREU="},
            {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/",
             "QUJDREVGR0hJSktMTU5PUFFSU1RVVldYWVphYmNkZWZnaGlqa2xtbm9wcXJzdHV2d3h5ejAxMjM0NTY3ODkrLw=="},
        };
        // A row uses six numbers, so row k, counted from 0, starts at 6k + 1: "foob" is row 4 and
        // has checks 25 to 30. The twelve rows end at 72, below the 100 where the next method
        // starts. New rows must keep to that limit.
        int check = 1;
        for (const Case& c : cases)
        {
            const vekString plain(c.plain);
            const vekString encoded = vekBase64::Encode(plain);
            Assert(check++, encoded.CompareWithCase(c.encoded), "Encoding differs from the published Base64 form");
            Assert(check++, plain.CompareWithCase(c.plain), "Encoding changed its input");
            Assert(check++, vekBase64::IsValid(encoded.GetString(), encoded.Length()), "An encoding is not valid Base64");
            // Starts with some text in it, so that the emptiness check below proves that a
            // successful Decode clears the message.
            vekString error("stale");
            const vekString decoded = vekBase64::Decode(encoded, &error);
            Assert(check++, SameBytes(decoded, plain), "Decoding does not give back the input with its length");
            Assert(check++, error.IsEmpty(), "Decoding a valid text left an error message");
            const int length = static_cast<int>(std::strlen(c.plain));
            const int pads = encoded.CountChar('=');
            // "foob" has 4 bytes and 4 % 3 is 1, so 3 - 1 = 2 signs are due; a length divisible by
            // 3 needs none.
            Assert(check++, pads == (length % 3 == 0 ? 0 : 3 - length % 3), "Wrong number of \"=\" for the input length");
        }
    }

    void TestBinaryRoundTrip()
    {
        struct Case
        {
            const char* bytes;
            int n;
            const char* encoded;
        };
        // The byte count stands beside the bytes because strlen would stop at the zeros. For
        // "\xfb\xff" the bits split into 111110, 111111 and 1111 filled up with 00, which are 62,
        // 63 and 60: "+", "/" and "8", then one "=".
        const Case cases[] = {
            {"\0", 1, "AA=="},
            {"\0\0\0", 3, "AAAA"},
            {"\xff\xff\xff", 3, "////"},
            {"\xfb\xff", 2, "+/8="},
            {"a\0b", 3, "YQBi"},
        };
        int check = 100;
        for (const Case& c : cases)
        {
            const vekString plain = Bytes(c.bytes, c.n);
            const vekString encoded = vekBase64::Encode(plain);
            Assert(check++, encoded.CompareWithCase(c.encoded), "Bytes, zero bytes included, encode wrongly");
            Assert(check++, SameBytes(vekBase64::Decode(encoded), plain), "Bytes do not decode back");
        }

        // Random bytes of every length up to a few groups.
        std::mt19937 random(1234);
        // The fixed seed gives the same bytes on every run, so a failure can be repeated. The flag
        // ends the loop at the first length that fails, and one check covers the lengths 0 to 199.
        bool allBack = true;
        for (int n = 0; n < 200 && allBack; ++n)
        {
            unsigned char buffer[200];
            for (int i = 0; i < n; ++i)
                buffer[i] = static_cast<unsigned char>(random());
            const vekString plain = Bytes(buffer, n);
            const vekString encoded = vekBase64::Encode(plain);
            allBack = encoded.Length() == vekBase64::EncodedLength(n) && vekBase64::IsValid(encoded, encoded.Length()) &&
                      SameBytes(vekBase64::Decode(encoded), plain);
        }
        Assert(120, allBack, "Random bytes do not survive encoding and decoding");

        // Into a caller's buffer: exactly the announced number of characters and bytes.
        char encoded[9] = "########";
        // The array holds eight "#" and the literal's closing zero, which must still be zero after
        // the eight characters are written.
        Assert(121, vekBase64::EncodeBytes("fooba", 5, encoded) == 8 && std::memcmp(encoded, "Zm9vYmE=", 8) == 0 && encoded[8] == 0,
               "EncodeBytes wrote other than the 8 characters of 5 bytes");
        // One byte longer than the result: the "#" left at the end shows that nothing was written
        // past the fifth byte.
        unsigned char decoded[6] = {'#', '#', '#', '#', '#', '#'};
        Assert(122, vekBase64::DecodeBytes("Zm9vYmE=", 8, decoded) == 5 && std::memcmp(decoded, "fooba#", 6) == 0,
               "DecodeBytes wrote other than the 5 bytes announced");
    }

    void TestMalformedText()
    {
        struct Case
        {
            const char* text;
            const char* errorPart;
        };
        // Positions count from 1, so the "!" in "QUJD!A==" is at 5. The length is judged before
        // the characters: "QUJD\nREU=" has nine of them and is refused for that, although its line
        // break is wrong too. A "=" that comes too early is reported at its own place, as in
        // "QU=D" at 3.
        const Case cases[] = {
            {"Q", "multiple of 4"},
            {"QQ", "multiple of 4"},
            {"QQ=", "multiple of 4"},
            {"QUJDREU", "multiple of 4"},
            {"QUJD!A==", "position 5"},
            {"QU J", "position 3"},
            {"QUJD\nREU=", "multiple of 4"},
            {"QUJDRE\nU", "position 7"},
            {"QUJ\x80", "position 4"},
            {"QU-_", "position 3"},
            {"QU=D", "position 3"},
            {"=QUJ", "position 1"},
            {"Q===", "position 2"},
            {"====", "position 1"},
            {"QQ==QUJD", "position 3"},
        };
        int check = 200;
        for (const Case& c : cases)
        {
            const vekString text(c.text);
            Assert(check++, !vekBase64::IsValid(text, text.Length()), "Malformed Base64 text passes as valid");
            vekString error;
            const vekString decoded = vekBase64::Decode(text, &error);
            Assert(check++, decoded.IsEmpty(), "Malformed Base64 text decoded to bytes");
            // The message must begin with the fixed words, at index 0, and name the reason
            // somewhere after them.
            Assert(check++, error.Find("Invalid Base64 text") == 0 && error.Find(c.errorPart) > 0,
                   "Malformed Base64 text gives no message, or one that does not say what is wrong");
            // The filling shows up any write. Even "QUJD!A==", which starts with a good group,
            // must leave all eight bytes alone, so the whole text has to be checked before the
            // first byte goes out.
            unsigned char out[8] = {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
            const int written = vekBase64::DecodeBytes(text, text.Length(), out);
            bool untouched = true;
            for (unsigned char b : out)
                untouched = untouched && b == 0xAA;
            Assert(check++, written == -1 && untouched, "DecodeBytes of malformed text did not answer -1, or wrote bytes");
        }

        // A zero byte inside a text of explicit length is no Base64 character either.
        Assert(290, !vekBase64::IsValid("QQ\0=", 4), "A zero byte passes as a Base64 character");
        // Null data is accepted only as a text of length 0, and a negative length fails even when
        // the text itself is good.
        Assert(291, !vekBase64::IsValid(nullptr, 4) && vekBase64::IsValid(nullptr, 0) && !vekBase64::IsValid("QUJD", -4),
               "Null data or a negative length handled wrongly");
        // Both pointers are null, so the answer has to come before either is used.
        Assert(292, vekBase64::DecodeBytes(nullptr, 4, nullptr) == -1, "Decoding null data did not fail");
    }

    void TestLengths()
    {
        struct Case
        {
            int n;
            int encoded;
        };
        // 1610612733 bytes are 536870911 groups of three, giving 2147483644 characters, the
        // largest multiple of 4 that an int can hold. INT_MAX bytes would need more than that,
        // hence -1. A negative count is treated as no bytes.
        const Case encodedCases[] = {{-5, 0}, {0, 0}, {1, 4}, {2, 4}, {3, 4}, {4, 8}, {1610612733, 2147483644}, {INT_MAX, -1}};
        int check = 300;
        for (const Case& c : encodedCases)
            Assert(check++, vekBase64::EncodedLength(c.n) == c.encoded, "EncodedLength is wrong");

        struct DecodedCase
        {
            const char* text;
            int decoded;
        };
        // "QUJDREU=" has two groups, 6 bytes, less one for the "=", which leaves 5. The texts "="
        // and "==" hold no full group, and taking their signs off must not lead below 0.
        const DecodedCase decodedCases[] = {{"", 0}, {"=", 0}, {"==", 0}, {"QQ==", 1}, {"QUI=", 2}, {"QUJD", 3}, {"QUJDREU=", 5}};
        check = 320;
        for (const DecodedCase& c : decodedCases)
            Assert(check++, vekBase64::DecodedLength(c.text, static_cast<int>(std::strlen(c.text))) == c.decoded,
                   "DecodedLength is wrong, or below 0");
    }

    void TestCharacters()
    {
        // The values tested are the edges of the ranges: 0 to 25 are capitals, 26 to 51 small
        // letters, 52 to 61 digits, then "+" and "/". 64 stands for the padding sign.
        Assert(400, vekBase64::EncodeChar(0) == 'A' && vekBase64::EncodeChar(25) == 'Z' && vekBase64::EncodeChar(26) == 'a' &&
                        vekBase64::EncodeChar(52) == '0' && vekBase64::EncodeChar(62) == '+' && vekBase64::EncodeChar(63) == '/' &&
                        vekBase64::EncodeChar(64) == '=',
               "EncodeChar does not follow the alphabet");
        Assert(401, vekBase64::EncodeChar(65) == 0 && vekBase64::EncodeChar(-1) == 0, "EncodeChar outside 0 to 64 is not 0");

        bool allBack = true;
        // Runs to 64 inclusive, so the padding sign has to survive the round trip too.
        for (int i = 0; i <= 64; ++i)
            allBack = allBack && vekBase64::DecodeChar(vekBase64::EncodeChar(i)) == i;
        Assert(402, allBack, "DecodeChar is not the inverse of EncodeChar");
        // Matches EncodeChar, which answers the zero byte for 65.
        Assert(403, vekBase64::DecodeChar(0) == 65, "The zero byte should decode to 65");
        // "*" comes back as 42, which is also the value of "q", so the answer alone does not show
        // that a character is outside the alphabet; IsValidChar does. '\xe9' must come back as 233
        // even where char is signed and holds it as -23.
        Assert(404, vekBase64::DecodeChar('*') == '*' && vekBase64::DecodeChar('\xe9') == 0xe9,
               "A character outside the alphabet should come back unchanged");

        // The zero byte passes here as a single character, while IsValid refuses it inside a text,
        // as check 290 shows.
        Assert(405, vekBase64::IsValidChar('A') && vekBase64::IsValidChar('/') && vekBase64::IsValidChar('=') &&
                        vekBase64::IsValidChar(0),
               "A character of the alphabet is not valid");
        Assert(406, !vekBase64::IsValidChar('*') && !vekBase64::IsValidChar('-') && !vekBase64::IsValidChar(' '),
               "A character outside the alphabet is valid");
    }
};

VEK_REGISTER_UTEST(vekBase64UTest);
