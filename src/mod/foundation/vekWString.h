#pragma once
// A wide (UTF-16) text and its conversions to and from the UTF-8 texts of vekString: the
// bridge to interfaces that take wide texts. Ill-formed UTF-8 bytes and unpaired surrogates
// convert to U+FFFD.

#include <cstdint>

class vekString;

class vekWString
{
public:
    vekWString();
    explicit vekWString(const char16_t* text);
    explicit vekWString(const char* text);
    explicit vekWString(const vekString& text);
    vekWString(const vekWString& other);
    vekWString(vekWString&& other) noexcept;
    vekWString& operator=(const vekWString& other);
    vekWString& operator=(vekWString&& other) noexcept;
    virtual ~vekWString();

    // A copy of the zero-terminated wide text; null gives the empty value.
    void Assign(const char16_t* text);
    // The zero-terminated UTF-8 text converted; null gives the empty value.
    void Assign(const char* text);
    // The string's text converted from UTF-8, up to its first zero byte.
    void Assign(const vekString& text);

    // The zero-terminated buffer; never null.
    const char16_t* GetData() const { return m_data; }
    int Length() const { return m_size - 1; }
    void Clear();
    // The text converted to UTF-8.
    vekString ToString() const;

private:
    char16_t* m_data;  // owned, zero-terminated
    int32_t m_size;    // characters in m_data, the terminating zero included

    // Takes a buffer of size characters (the last one zero) in place of the current one.
    void Adopt(char16_t* data, int32_t size);
};
