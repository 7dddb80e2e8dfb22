/*
 * Enciphers byte buffers in place with TEA and builds the two stored text forms on top of it. The
 * buffer methods load each whole 8-byte block as two words, run the block operation and store the
 * words back. The text functions make a temporary cipher for each call, which picks up the
 * process-wide default key at that moment, and wrap the result in Base64.
 */
#include "vekCryptTEA.h"

#include "vekBase64.h"
#include "vekString.h"

#include <string>

namespace {

constexpr uint32_t DELTA = 0x9E3779B9u;
constexpr uint32_t DECRYPT_SUM = 0xC6EF3720u; // DELTA * 32, modulo 2^32
constexpr int CYCLES = 32;

// The key built into the program; what it enciphered must stay readable.
uint32_t s_defaultKey[4] = {0x6B1E2D73u, 0x0C93A5F4u, 0x51D8E2B7u, 0x9A4F3C08u};

// Builds the word byte by byte, so the stored layout does not depend on the byte order or
// alignment rules of the machine.
inline uint32_t LoadLE(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

inline void StoreLE(unsigned char* p, uint32_t v)
{
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
    p[2] = static_cast<unsigned char>(v >> 16);
    p[3] = static_cast<unsigned char>(v >> 24);
}

// Runs a block operation over every whole 8-byte block of the buffer.
template <typename BlockOp>
void ForEachBlock(void* buffer, int length, BlockOp op)
{
    if (buffer == nullptr || length < 8)
        return;
    unsigned char* bytes = static_cast<unsigned char*>(buffer);
    // Integer division drops the tail: 20 bytes give 2 blocks, and the last 4 bytes stay
    // untouched.
    const int blocks = length / 8;
    for (int b = 0; b < blocks; ++b)
    {
        unsigned char* p = bytes + b * 8;
        uint32_t block[2] = {LoadLE(p), LoadLE(p + 4)};
        op(block);
        StoreLE(p, block[0]);
        StoreLE(p + 4, block[1]);
    }
}

} // namespace

vekCryptTEA::vekCryptTEA()
{
    // The key is copied, so a later SetDefaultKey does not reach a cipher that already exists.
    GetDefaultKey(m_key);
}

vekCryptTEA::vekCryptTEA(uint32_t k0, uint32_t k1, uint32_t k2, uint32_t k3) : m_key{k0, k1, k2, k3}
{
}

void vekCryptTEA::SetKey(uint32_t k0, uint32_t k1, uint32_t k2, uint32_t k3)
{
    m_key[0] = k0;
    m_key[1] = k1;
    m_key[2] = k2;
    m_key[3] = k3;
}

void vekCryptTEA::Encrypt(void* buffer, int length) const
{
    ForEachBlock(buffer, length, [this](uint32_t block[2]) { EncryptBlock(block); });
}

void vekCryptTEA::Decrypt(void* buffer, int length) const
{
    ForEachBlock(buffer, length, [this](uint32_t block[2]) { DecryptBlock(block); });
}

void vekCryptTEA::EncryptBlock(uint32_t block[2]) const
{
    uint32_t y = block[0];
    uint32_t z = block[1];
    uint32_t sum = 0;
    for (int i = 0; i < CYCLES; ++i)
    {
        sum += DELTA;
        y += ((z << 4) + m_key[0]) ^ (z + sum) ^ ((z >> 5) + m_key[1]);
        z += ((y << 4) + m_key[2]) ^ (y + sum) ^ ((y >> 5) + m_key[3]);
    }
    block[0] = y;
    block[1] = z;
}

void vekCryptTEA::DecryptBlock(uint32_t block[2]) const
{
    uint32_t y = block[0];
    uint32_t z = block[1];
    uint32_t sum = DECRYPT_SUM;
    for (int i = 0; i < CYCLES; ++i)
    {
        // Undoes EncryptBlock backwards: z was changed last, using the finished y, so it must be
        // restored first. The sum is lowered only after use, running from DELTA * 32 down to
        // DELTA.
        z -= ((y << 4) + m_key[2]) ^ (y + sum) ^ ((y >> 5) + m_key[3]);
        y -= ((z << 4) + m_key[0]) ^ (z + sum) ^ ((z >> 5) + m_key[1]);
        sum -= DELTA;
    }
    block[0] = y;
    block[1] = z;
}

void vekCryptTEA::SetDefaultKey(uint32_t k0, uint32_t k1, uint32_t k2, uint32_t k3)
{
    s_defaultKey[0] = k0;
    s_defaultKey[1] = k1;
    s_defaultKey[2] = k2;
    s_defaultKey[3] = k3;
}

void vekCryptTEA::GetDefaultKey(uint32_t key[4])
{
    for (int i = 0; i < 4; ++i)
        key[i] = s_defaultKey[i];
}

vekString EncipherText(const vekString& text)
{
    std::string bytes(text.GetString(), static_cast<std::size_t>(text.Length()));
    // Rounds up to whole blocks: 5 bytes become 8, 8 stay 8, 9 become 16, and an empty text stays
    // empty.
    bytes.resize((bytes.size() + 7) / 8 * 8, '\0');
    vekCryptTEA().Encrypt(bytes.data(), static_cast<int>(bytes.size()));
    vekString enciphered;
    // The length is passed because enciphered bytes may include zeros.
    enciphered.Assign(bytes.data(), static_cast<int>(bytes.size()));
    return vekBase64::Encode(enciphered);
}

vekString DecipherText(const vekString& text)
{
    const vekString decoded = vekBase64::Decode(text);
    // EncipherText yields only whole blocks, so any other length cannot be its output and is
    // turned away before deciphering.
    if (decoded.Length() == 0 || decoded.Length() % 8 != 0)
        return vekString();
    std::string bytes(decoded.GetString(), static_cast<std::size_t>(decoded.Length()));
    vekCryptTEA().Decrypt(bytes.data(), static_cast<int>(bytes.size()));
    // The padding, and with it anything after a zero byte, is dropped.
    return vekString(bytes.c_str());
}

vekString EncipherPassword(const vekString& text)
{
    // A block of its own: the text may share its bytes with the caller's.
    vekString copy;
    copy.Append(text.GetString(), text.Length());
    // Only whole blocks are enciphered: for 11 bytes, 11 / 8 * 8 = 8, leaving 3 as they are.
    // DecipherPassword must use the same rounding.
    vekCryptTEA().Encrypt(copy.GetBuffer(), copy.Length() / 8 * 8);
    return vekBase64::Encode(copy);
}

vekString DecipherPassword(const vekString& stored)
{
    vekString plain = vekBase64::Decode(stored);
    vekCryptTEA().Decrypt(plain.GetBuffer(), plain.Length() / 8 * 8);
    int length = plain.Length();
    // Stops at the last nonzero byte, so zeros further inside are kept, unlike in DecipherText.
    while (length > 0 && plain.GetString()[length - 1] == '\0')
        --length;
    plain.Truncate(length);
    return plain;
}
