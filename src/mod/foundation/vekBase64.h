#pragma once
// Base64 of RFC 4648 (alphabet "A"-"Z", "a"-"z", "0"-"9", "+", "/", padding "="), without
// line breaks. Within the codec "=" has the index 64.

class vekString;

class vekBase64
{
public:
    vekBase64() = default;
    virtual ~vekBase64() = default;

    // The Base64 form of all of the text's bytes (zero bytes included). The empty text for a
    // text too long to encode.
    static vekString Encode(const vekString& text);
    // The bytes a Base64 text stands for. Malformed text (see IsValid) answers the empty text
    // and, when error is given, a message saying what is wrong; a valid text clears error.
    static vekString Decode(const vekString& text, vekString* error = nullptr);

    // Encodes n bytes into out, which holds EncodedLength(n) characters (no zero is added).
    // Answers the number of characters written.
    static int EncodeBytes(const void* data, int n, char* out);
    // Decodes n characters into out, which holds DecodedLength(data, n) bytes. Answers the
    // number of bytes written, or -1 for malformed text (nothing written; error says why).
    static int DecodeBytes(const char* data, int n, void* out, vekString* error = nullptr);

    // (n + 2) / 3 * 4; 0 for n < 0, -1 when the result does not fit an int.
    static int EncodedLength(int n);
    // n / 4 * 3 less the "=" among the last two characters; never below 0.
    static int DecodedLength(const char* data, int n);

    // True when n is a multiple of 4, every character is of the alphabet and "=" appears
    // only as padding: the last character, or the last two.
    static bool IsValid(const char* data, int n);
    // The character is of the alphabet ("=" included) or the zero byte.
    static bool IsValidChar(char c);
    // The alphabet's character at index 0 to 64 ("=" at 64); the zero byte for other indexes.
    static char EncodeChar(int index);
    // The index of a character: 0 to 63, 64 for "=", 65 for the zero byte; any other
    // character comes back unchanged as its byte value.
    static int DecodeChar(char c);

private:
    // IsValid, and when the text is malformed and error is given, what is wrong with it.
    static bool Check(const char* data, int n, vekString* error);
};
