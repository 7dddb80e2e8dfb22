/*
 * Computes MD5 over a message given in pieces. Update passes the bytes to the base's Absorb, which
 * buffers partial blocks and hands whole ones to Transform. Finish pads the message, which sends
 * the last block the same way, and then copies the state into the digest; after that the object
 * takes no more data until Reset. GetMD5 runs this sequence once for a text, and CheckMD5 compares
 * its result.
 */
#include "vekHashMD5.h"

#include "vekString.h"

#include <bit>
#include <cstring>

namespace {

inline uint32_t LoadLE(const uint8_t* p)
{
    // Built from single bytes, so neither alignment nor the host's byte order matters: 01 02 03 04
    // gives 0x04030201.
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

inline void StoreLE(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}

} // namespace

vekHashMD5::vekHashMD5() : vekHash(32)
{
    vekHashMD5::Reset();
}

void vekHashMD5::Reset()
{
    vekHash::Reset();
    m_count[0] = 0;
    m_count[1] = 0;
    m_state[0] = 0x67452301u;
    m_state[1] = 0xefcdab89u;
    m_state[2] = 0x98badcfeu;
    m_state[3] = 0x10325476u;
    std::memset(m_buffer, 0, sizeof(m_buffer));
}

void vekHashMD5::Update(const void* data, int length)
{
    // The bit count already tells how many bytes are buffered: 536 bits are 67 bytes, so 3 are
    // waiting. The low word is enough, because a block is 512 bits and 2^32 is a multiple of that.
    // The value Absorb leaves in used is dropped for the same reason.
    size_t used = (m_count[0] >> 3) & (BLOCK_BYTES - 1);
    Absorb(data, length, m_count[0], m_count[1], m_buffer, used,
           [this](const uint8_t* blocks, size_t count) { Transform(blocks, count); });
}

void vekHashMD5::Finish()
{
    if (m_finished)
        return;
    uint8_t lengthBytes[8];
    // The length is saved before Pad, because padding goes through Update and raises m_count. For
    // "abc" it is 24 bits, stored as 18 followed by seven zero bytes.
    StoreLE(lengthBytes, m_count[0]);
    StoreLE(lengthBytes + 4, m_count[1]);
    Pad((m_count[0] >> 3) & (BLOCK_BYTES - 1), lengthBytes);

    for (int i = 0; i < 4; ++i)
        StoreLE(m_digest + 4 * i, m_state[i]);
    std::memset(m_buffer, 0, sizeof(m_buffer));
    // Set only after Pad, since Absorb ignores data once this is true.
    m_finished = true;
}

// Picks y where the bits of x are 1 and z where they are 0, with no branch; G does the same with z
// choosing between x and y.
#define F(x, y, z) ((z) ^ ((x) & ((y) ^ (z))))
#define G(x, y, z) ((y) ^ ((z) & ((x) ^ (y))))
#define H(x, y, z) ((x) ^ (y) ^ (z))
#define I(x, y, z) ((y) ^ ((x) | ~(z)))
// Two statements without a block, so a use must not be the sole body of an if or a loop.
#define STEP(f, a, b, c, d, xk, t, s)                                                                                   \
    a += f(b, c, d) + (xk) + (t);                                                                                      \
    a = std::rotl(a, s) + (b)

void vekHashMD5::Transform(const uint8_t* blocks, size_t count)
{
    uint32_t a = m_state[0];
    uint32_t b = m_state[1];
    uint32_t c = m_state[2];
    uint32_t d = m_state[3];
    uint32_t x[16];
    for (; count > 0; --count, blocks += BLOCK_BYTES)
    {
        for (int i = 0; i < 16; ++i)
            x[i] = LoadLE(blocks + 4 * i);
        // Kept so that the block's input state can be added back after the 64 steps.
        const uint32_t aa = a;
        const uint32_t bb = b;
        const uint32_t cc = c;
        const uint32_t dd = d;

        // The arguments shift by one place each step instead of the values being moved; after
        // every fourth step the names are back in their starting places.
        STEP(F, a, b, c, d, x[0], 0xd76aa478u, 7);
        STEP(F, d, a, b, c, x[1], 0xe8c7b756u, 12);
        STEP(F, c, d, a, b, x[2], 0x242070dbu, 17);
        STEP(F, b, c, d, a, x[3], 0xc1bdceeeu, 22);
        STEP(F, a, b, c, d, x[4], 0xf57c0fafu, 7);
        STEP(F, d, a, b, c, x[5], 0x4787c62au, 12);
        STEP(F, c, d, a, b, x[6], 0xa8304613u, 17);
        STEP(F, b, c, d, a, x[7], 0xfd469501u, 22);
        STEP(F, a, b, c, d, x[8], 0x698098d8u, 7);
        STEP(F, d, a, b, c, x[9], 0x8b44f7afu, 12);
        STEP(F, c, d, a, b, x[10], 0xffff5bb1u, 17);
        STEP(F, b, c, d, a, x[11], 0x895cd7beu, 22);
        STEP(F, a, b, c, d, x[12], 0x6b901122u, 7);
        STEP(F, d, a, b, c, x[13], 0xfd987193u, 12);
        STEP(F, c, d, a, b, x[14], 0xa679438eu, 17);
        STEP(F, b, c, d, a, x[15], 0x49b40821u, 22);

        // The word order here is (1 + 5i) mod 16; the next two groups use (5 + 3i) and 7i mod 16.
        STEP(G, a, b, c, d, x[1], 0xf61e2562u, 5);
        STEP(G, d, a, b, c, x[6], 0xc040b340u, 9);
        STEP(G, c, d, a, b, x[11], 0x265e5a51u, 14);
        STEP(G, b, c, d, a, x[0], 0xe9b6c7aau, 20);
        STEP(G, a, b, c, d, x[5], 0xd62f105du, 5);
        STEP(G, d, a, b, c, x[10], 0x02441453u, 9);
        STEP(G, c, d, a, b, x[15], 0xd8a1e681u, 14);
        STEP(G, b, c, d, a, x[4], 0xe7d3fbc8u, 20);
        STEP(G, a, b, c, d, x[9], 0x21e1cde6u, 5);
        STEP(G, d, a, b, c, x[14], 0xc33707d6u, 9);
        STEP(G, c, d, a, b, x[3], 0xf4d50d87u, 14);
        STEP(G, b, c, d, a, x[8], 0x455a14edu, 20);
        STEP(G, a, b, c, d, x[13], 0xa9e3e905u, 5);
        STEP(G, d, a, b, c, x[2], 0xfcefa3f8u, 9);
        STEP(G, c, d, a, b, x[7], 0x676f02d9u, 14);
        STEP(G, b, c, d, a, x[12], 0x8d2a4c8au, 20);

        STEP(H, a, b, c, d, x[5], 0xfffa3942u, 4);
        STEP(H, d, a, b, c, x[8], 0x8771f681u, 11);
        STEP(H, c, d, a, b, x[11], 0x6d9d6122u, 16);
        STEP(H, b, c, d, a, x[14], 0xfde5380cu, 23);
        STEP(H, a, b, c, d, x[1], 0xa4beea44u, 4);
        STEP(H, d, a, b, c, x[4], 0x4bdecfa9u, 11);
        STEP(H, c, d, a, b, x[7], 0xf6bb4b60u, 16);
        STEP(H, b, c, d, a, x[10], 0xbebfbc70u, 23);
        STEP(H, a, b, c, d, x[13], 0x289b7ec6u, 4);
        STEP(H, d, a, b, c, x[0], 0xeaa127fau, 11);
        STEP(H, c, d, a, b, x[3], 0xd4ef3085u, 16);
        STEP(H, b, c, d, a, x[6], 0x04881d05u, 23);
        STEP(H, a, b, c, d, x[9], 0xd9d4d039u, 4);
        STEP(H, d, a, b, c, x[12], 0xe6db99e5u, 11);
        STEP(H, c, d, a, b, x[15], 0x1fa27cf8u, 16);
        STEP(H, b, c, d, a, x[2], 0xc4ac5665u, 23);

        STEP(I, a, b, c, d, x[0], 0xf4292244u, 6);
        STEP(I, d, a, b, c, x[7], 0x432aff97u, 10);
        STEP(I, c, d, a, b, x[14], 0xab9423a7u, 15);
        STEP(I, b, c, d, a, x[5], 0xfc93a039u, 21);
        STEP(I, a, b, c, d, x[12], 0x655b59c3u, 6);
        STEP(I, d, a, b, c, x[3], 0x8f0ccc92u, 10);
        STEP(I, c, d, a, b, x[10], 0xffeff47du, 15);
        STEP(I, b, c, d, a, x[1], 0x85845dd1u, 21);
        STEP(I, a, b, c, d, x[8], 0x6fa87e4fu, 6);
        STEP(I, d, a, b, c, x[15], 0xfe2ce6e0u, 10);
        STEP(I, c, d, a, b, x[6], 0xa3014314u, 15);
        STEP(I, b, c, d, a, x[13], 0x4e0811a1u, 21);
        STEP(I, a, b, c, d, x[4], 0xf7537e82u, 6);
        STEP(I, d, a, b, c, x[11], 0xbd3af235u, 10);
        STEP(I, c, d, a, b, x[2], 0x2ad7d2bbu, 15);
        STEP(I, b, c, d, a, x[9], 0xeb86d391u, 21);
        a += aa;
        b += bb;
        c += cc;
        d += dd;
    }
    m_state[0] = a;
    m_state[1] = b;
    m_state[2] = c;
    m_state[3] = d;
}

#undef STEP
#undef I
#undef H
#undef G
#undef F

vekString GetMD5(const char* text)
{
    vekHashMD5 hash;
    // Length 0 tells Update to measure the text itself. A null or empty text gives the digest of
    // an empty message.
    if (text != nullptr && *text != 0)
        hash.Update(text, 0);
    hash.Finish();
    return hash.GetDigestText();
}

bool CheckMD5(const char* text, const char* expected)
{
    return GetMD5(text) == expected;
}
