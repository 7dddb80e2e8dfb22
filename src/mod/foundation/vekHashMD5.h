#pragma once
// MD5 message digest (RFC 1321); the digest text has 32 characters.

#include "vekHash.h"

#include <cstddef>

class vekHashMD5 : public vekHash
{
public:
    vekHashMD5();

    using vekHash::Update;
    void Reset() override;
    void Update(const void* data, int length) override;
    void Finish() override;

private:
    uint32_t m_count[2];    // message length in bits, low word first
    uint32_t m_state[4];    // A, B, C, D
    uint8_t m_buffer[64];   // bytes of the block not yet processed

    void Transform(const uint8_t* blocks, size_t count);
};

// The MD5 digest text of the text up to its first zero byte.
vekString GetMD5(const char* text);
// True when the MD5 digest text of text equals expected, ignoring case.
bool CheckMD5(const char* text, const char* expected);
