#pragma once
// SHA-1 message digest (FIPS 180-1); the digest text has 40 characters.

#include "vekHash.h"

#include <cstddef>

class vekHashSHA1 : public vekHash
{
public:
    vekHashSHA1();

    using vekHash::Update;
    void Reset() override;
    void Update(const void* data, int length) override;
    void Finish() override;

private:
    uint32_t m_state[5];    // H0 to H4
    uint32_t m_lengthLow;   // message length in bits
    uint32_t m_lengthHigh;
    uint8_t m_block[64];    // bytes of the block not yet processed
    int32_t m_blockUsed;

    void Transform(const uint8_t* blocks, size_t count);
};

// The SHA-1 digest text of the text up to its first zero byte.
vekString GetSHA1(const char* text);
// True when the SHA-1 digest text of text equals expected, ignoring case.
bool CheckSHA1(const char* text, const char* expected);
