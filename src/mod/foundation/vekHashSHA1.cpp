/*
 * Computes SHA-1 over a message given in pieces, in five 32-bit state words. Update lets Absorb
 * gather bytes in m_block and pass whole blocks to Transform, keeping the number left over in
 * m_blockUsed. Finish pads through that same path, then writes the state as 20 digest bytes and
 * closes the object until Reset. GetSHA1 wraps these calls for one text, and CheckSHA1 compares
 * the outcome.
 */
#include "vekHashSHA1.h"

#include "vekString.h"

#include <bit>
#include <cstring>

namespace {

// One constant for each group of 20 rounds: K0 for rounds 0 to 19, K1 for 20 to 39, K2 for 40 to
// 59 and K3 for 60 to 79.
constexpr uint32_t K0 = 0x5a827999u;
constexpr uint32_t K1 = 0x6ed9eba1u;
constexpr uint32_t K2 = 0x8f1bbcdcu;
constexpr uint32_t K3 = 0xca62c1d6u;

inline uint32_t LoadBE(const uint8_t* p)
{
    // Most significant byte first, the reverse of MD5: 01 02 03 04 gives 0x01020304.
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
           static_cast<uint32_t>(p[3]);
}

inline void StoreBE(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
}

} // namespace

vekHashSHA1::vekHashSHA1() : vekHash(40)
{
    // Runs after the base constructor, which can reach only vekHash::Reset and so leaves the state
    // words and lengths unset.
    vekHashSHA1::Reset();
}

void vekHashSHA1::Reset()
{
    vekHash::Reset();
    m_state[0] = 0x67452301u;
    m_state[1] = 0xefcdab89u;
    m_state[2] = 0x98badcfeu;
    m_state[3] = 0x10325476u;
    m_state[4] = 0xc3d2e1f0u;
    m_lengthLow = 0;
    m_lengthHigh = 0;
    std::memset(m_block, 0, sizeof(m_block));
    m_blockUsed = 0;
}

void vekHashSHA1::Update(const void* data, int length)
{
    // Absorb takes a size_t by reference, so the member is copied out and back; when nothing is
    // added it returns unchanged.
    size_t used = static_cast<size_t>(m_blockUsed);
    Absorb(data, length, m_lengthLow, m_lengthHigh, m_block, used,
           [this](const uint8_t* blocks, size_t count) { Transform(blocks, count); });
    m_blockUsed = static_cast<int32_t>(used);
}

void vekHashSHA1::Finish()
{
    if (m_finished)
        return;
    uint8_t lengthBytes[8];
    // High word first, the opposite of MD5. Taken before Pad, whose Update calls raise the length:
    // "abc" gives seven zero bytes and then 18.
    StoreBE(lengthBytes, m_lengthHigh);
    StoreBE(lengthBytes + 4, m_lengthLow);
    Pad(static_cast<size_t>(m_blockUsed), lengthBytes);

    // Five words of four bytes fill all 20 bytes of m_digest, from which GetDigestText makes 40
    // characters.
    for (int i = 0; i < 5; ++i)
        StoreBE(m_digest + 4 * i, m_state[i]);
    std::memset(m_block, 0, sizeof(m_block));
    // Must follow Pad: with the flag set, Absorb would drop the padding.
    m_finished = true;
}

// Takes each bit from c where b is 1 and from d where b is 0.
#define CH(b, c, d) ((d) ^ ((b) & ((c) ^ (d))))
#define PARITY(b, c, d) ((b) ^ (c) ^ (d))
// Gives each bit the value that at least two of the three inputs have: 1, 0, 1 gives 1.
#define MAJ(b, c, d) (((b) & (c)) | ((d) & ((b) | (c))))
// Sixteen words serve all 80 rounds. The indexes are i + 13, i + 8 and i + 2 modulo 16, which are
// the words 3, 8 and 14 rounds back, and w[i] still holds the one from 16 back: round 16 uses
// w[13], w[8], w[2] and w[0]. Each use overwrites w[i], so the rounds must run in order.
#define EXPAND(i, i13, i8, i2) (w[i] = std::rotl(w[i13] ^ w[i8] ^ w[i2] ^ w[i], 1))
// The macro uses wt exactly once, which matters because EXPAND assigns to w; a second use would
// expand the word twice.
#define ROUND(a, b, c, d, e, f, k, wt)                                                                                  \
    e += std::rotl(a, 5) + f(b, c, d) + (k) + (wt);                                                                    \
    b = std::rotl(b, 30)

void vekHashSHA1::Transform(const uint8_t* blocks, size_t count)
{
    uint32_t a = m_state[0];
    uint32_t b = m_state[1];
    uint32_t c = m_state[2];
    uint32_t d = m_state[3];
    uint32_t e = m_state[4];
    uint32_t w[16];
    for (; count > 0; --count, blocks += BLOCK_BYTES)
    {
        for (int i = 0; i < 16; ++i)
            w[i] = LoadBE(blocks + 4 * i);
        const uint32_t aa = a;
        const uint32_t bb = b;
        const uint32_t cc = c;
        const uint32_t dd = d;
        const uint32_t ee = e;

        // The new value lands in e, so the next round names it first: the five letters move one
        // place instead of the values, and after 80 rounds each is back at its start.
        ROUND(a, b, c, d, e, CH, K0, w[0]);
        ROUND(e, a, b, c, d, CH, K0, w[1]);
        ROUND(d, e, a, b, c, CH, K0, w[2]);
        ROUND(c, d, e, a, b, CH, K0, w[3]);
        ROUND(b, c, d, e, a, CH, K0, w[4]);
        ROUND(a, b, c, d, e, CH, K0, w[5]);
        ROUND(e, a, b, c, d, CH, K0, w[6]);
        ROUND(d, e, a, b, c, CH, K0, w[7]);
        ROUND(c, d, e, a, b, CH, K0, w[8]);
        ROUND(b, c, d, e, a, CH, K0, w[9]);
        ROUND(a, b, c, d, e, CH, K0, w[10]);
        ROUND(e, a, b, c, d, CH, K0, w[11]);
        ROUND(d, e, a, b, c, CH, K0, w[12]);
        ROUND(c, d, e, a, b, CH, K0, w[13]);
        ROUND(b, c, d, e, a, CH, K0, w[14]);
        ROUND(a, b, c, d, e, CH, K0, w[15]);
        ROUND(e, a, b, c, d, CH, K0, EXPAND(0, 13, 8, 2));
        ROUND(d, e, a, b, c, CH, K0, EXPAND(1, 14, 9, 3));
        ROUND(c, d, e, a, b, CH, K0, EXPAND(2, 15, 10, 4));
        ROUND(b, c, d, e, a, CH, K0, EXPAND(3, 0, 11, 5));

        ROUND(a, b, c, d, e, PARITY, K1, EXPAND(4, 1, 12, 6));
        ROUND(e, a, b, c, d, PARITY, K1, EXPAND(5, 2, 13, 7));
        ROUND(d, e, a, b, c, PARITY, K1, EXPAND(6, 3, 14, 8));
        ROUND(c, d, e, a, b, PARITY, K1, EXPAND(7, 4, 15, 9));
        ROUND(b, c, d, e, a, PARITY, K1, EXPAND(8, 5, 0, 10));
        ROUND(a, b, c, d, e, PARITY, K1, EXPAND(9, 6, 1, 11));
        ROUND(e, a, b, c, d, PARITY, K1, EXPAND(10, 7, 2, 12));
        ROUND(d, e, a, b, c, PARITY, K1, EXPAND(11, 8, 3, 13));
        ROUND(c, d, e, a, b, PARITY, K1, EXPAND(12, 9, 4, 14));
        ROUND(b, c, d, e, a, PARITY, K1, EXPAND(13, 10, 5, 15));
        ROUND(a, b, c, d, e, PARITY, K1, EXPAND(14, 11, 6, 0));
        ROUND(e, a, b, c, d, PARITY, K1, EXPAND(15, 12, 7, 1));
        ROUND(d, e, a, b, c, PARITY, K1, EXPAND(0, 13, 8, 2));
        ROUND(c, d, e, a, b, PARITY, K1, EXPAND(1, 14, 9, 3));
        ROUND(b, c, d, e, a, PARITY, K1, EXPAND(2, 15, 10, 4));
        ROUND(a, b, c, d, e, PARITY, K1, EXPAND(3, 0, 11, 5));
        ROUND(e, a, b, c, d, PARITY, K1, EXPAND(4, 1, 12, 6));
        ROUND(d, e, a, b, c, PARITY, K1, EXPAND(5, 2, 13, 7));
        ROUND(c, d, e, a, b, PARITY, K1, EXPAND(6, 3, 14, 8));
        ROUND(b, c, d, e, a, PARITY, K1, EXPAND(7, 4, 15, 9));

        ROUND(a, b, c, d, e, MAJ, K2, EXPAND(8, 5, 0, 10));
        ROUND(e, a, b, c, d, MAJ, K2, EXPAND(9, 6, 1, 11));
        ROUND(d, e, a, b, c, MAJ, K2, EXPAND(10, 7, 2, 12));
        ROUND(c, d, e, a, b, MAJ, K2, EXPAND(11, 8, 3, 13));
        ROUND(b, c, d, e, a, MAJ, K2, EXPAND(12, 9, 4, 14));
        ROUND(a, b, c, d, e, MAJ, K2, EXPAND(13, 10, 5, 15));
        ROUND(e, a, b, c, d, MAJ, K2, EXPAND(14, 11, 6, 0));
        ROUND(d, e, a, b, c, MAJ, K2, EXPAND(15, 12, 7, 1));
        ROUND(c, d, e, a, b, MAJ, K2, EXPAND(0, 13, 8, 2));
        ROUND(b, c, d, e, a, MAJ, K2, EXPAND(1, 14, 9, 3));
        ROUND(a, b, c, d, e, MAJ, K2, EXPAND(2, 15, 10, 4));
        ROUND(e, a, b, c, d, MAJ, K2, EXPAND(3, 0, 11, 5));
        ROUND(d, e, a, b, c, MAJ, K2, EXPAND(4, 1, 12, 6));
        ROUND(c, d, e, a, b, MAJ, K2, EXPAND(5, 2, 13, 7));
        ROUND(b, c, d, e, a, MAJ, K2, EXPAND(6, 3, 14, 8));
        ROUND(a, b, c, d, e, MAJ, K2, EXPAND(7, 4, 15, 9));
        ROUND(e, a, b, c, d, MAJ, K2, EXPAND(8, 5, 0, 10));
        ROUND(d, e, a, b, c, MAJ, K2, EXPAND(9, 6, 1, 11));
        ROUND(c, d, e, a, b, MAJ, K2, EXPAND(10, 7, 2, 12));
        ROUND(b, c, d, e, a, MAJ, K2, EXPAND(11, 8, 3, 13));

        ROUND(a, b, c, d, e, PARITY, K3, EXPAND(12, 9, 4, 14));
        ROUND(e, a, b, c, d, PARITY, K3, EXPAND(13, 10, 5, 15));
        ROUND(d, e, a, b, c, PARITY, K3, EXPAND(14, 11, 6, 0));
        ROUND(c, d, e, a, b, PARITY, K3, EXPAND(15, 12, 7, 1));
        ROUND(b, c, d, e, a, PARITY, K3, EXPAND(0, 13, 8, 2));
        ROUND(a, b, c, d, e, PARITY, K3, EXPAND(1, 14, 9, 3));
        ROUND(e, a, b, c, d, PARITY, K3, EXPAND(2, 15, 10, 4));
        ROUND(d, e, a, b, c, PARITY, K3, EXPAND(3, 0, 11, 5));
        ROUND(c, d, e, a, b, PARITY, K3, EXPAND(4, 1, 12, 6));
        ROUND(b, c, d, e, a, PARITY, K3, EXPAND(5, 2, 13, 7));
        ROUND(a, b, c, d, e, PARITY, K3, EXPAND(6, 3, 14, 8));
        ROUND(e, a, b, c, d, PARITY, K3, EXPAND(7, 4, 15, 9));
        ROUND(d, e, a, b, c, PARITY, K3, EXPAND(8, 5, 0, 10));
        ROUND(c, d, e, a, b, PARITY, K3, EXPAND(9, 6, 1, 11));
        ROUND(b, c, d, e, a, PARITY, K3, EXPAND(10, 7, 2, 12));
        ROUND(a, b, c, d, e, PARITY, K3, EXPAND(11, 8, 3, 13));
        ROUND(e, a, b, c, d, PARITY, K3, EXPAND(12, 9, 4, 14));
        ROUND(d, e, a, b, c, PARITY, K3, EXPAND(13, 10, 5, 15));
        ROUND(c, d, e, a, b, PARITY, K3, EXPAND(14, 11, 6, 0));
        ROUND(b, c, d, e, a, PARITY, K3, EXPAND(15, 12, 7, 1));

        // Adds the state from before the block, so each block's result depends on all blocks
        // before it.
        a += aa;
        b += bb;
        c += cc;
        d += dd;
        e += ee;
    }
    m_state[0] = a;
    m_state[1] = b;
    m_state[2] = c;
    m_state[3] = d;
    m_state[4] = e;
}

#undef ROUND
#undef EXPAND
#undef MAJ
#undef PARITY
#undef CH

vekString GetSHA1(const char* text)
{
    vekHashSHA1 hash;
    // Both null and empty text skip Update, so they give the digest of an empty message.
    if (text != nullptr && *text != 0)
        hash.Update(text, 0);
    hash.Finish();
    return hash.GetDigestText();
}

bool CheckSHA1(const char* text, const char* expected)
{
    return GetSHA1(text) == expected;
}
