// SHA-1 against the vectors of FIPS 180 and RFC 3174 and messages around the 64-byte block
// size.

#include "vekHashSHA1.h"
#include "vekHashUTestBase.h"
#include "vekString.h"

class vekHashSHA1UTest : public vekHashUTestBase
{
public:
    bool Run() override
    {
        // SHA-1 pads a message with one marker byte and an 8-byte length. 55 bytes therefore just
        // fill one block (55 + 9 = 64) while 56 need a second, and 119 and 120 are the same edge
        // between two and three blocks.
        const vekHashVector vectors[] = {
            // FIPS 180-1 appendices A and B, RFC 3174 section 7.3
            {"abc", 1, "a9993e364706816aba3e25717850c26c9cd0d89d"},
            {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", 1, "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
            {"a", 1000000, "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
            {"0123456701234567012345670123456701234567012345670123456701234567", 10, "dea356a2cddd90c7a7ecedc5ebb563934f460452"},
            {"", 1, "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
            {"Hello", 1, "f7ff9e8b7bb2e09b70935a5d785e0cc5d9d0abf0"},
            // Lengths around the block size and the 56-byte padding limit
            {"a", 55, "c1c8bbdc22796e28c0e15163d20899b65621d65a"},
            {"a", 56, "c2db330f6083854c99d4b5bfb6e8f29f201be699"},
            {"a", 63, "03f09f5b158a7a8cdad920bddc29b81c18a551f5"},
            {"a", 64, "0098ba824b5c16427bd7a1122a5a442a25ec644d"},
            {"a", 65, "11655326c708d70319be2610e8a57d9a5b959d3b"},
            {"a", 119, "ee971065aaa017e0632a8ca6c77bb3bf8b1dfc56"},
            {"a", 120, "f34c1488385346a55709ba056ddd08280dd4c6d6"},
            {"a", 128, "ad5b3fdbcb526778c2839d2f151ea753995e26a0"},
            {"The quick brown fox jumps over the lazy dog\nPack my box\r\nwith five dozen liquor jugs.\n\n", 1,
             "9c8a2519ed4afa3e377720663c1f29982462e613"},
        };
        vekHashSHA1 hash;
        // The 15 vectors take two check numbers each, 1 to 30. A vector added to the table moves
        // the numbers of those after it, and the numbers have to stay below 100.
        CheckVectors(hash, vectors, static_cast<int>(sizeof(vectors) / sizeof(vectors[0])), 1);
        // CheckLifeCycle uses six check numbers, 100 to 105, which leaves 120 onwards free for the
        // checks below.
        CheckLifeCycle(hash, "a9993e364706816aba3e25717850c26c9cd0d89d", "4a32491861bc2fe01d381e57e46a5bd0d6240ac4", 100);

        Assert(120, vekHashSHA1().GetDigestText().IsEmpty(), "A new SHA-1 hash has a digest text");
        // The 20 bytes of a SHA-1 digest give 40 digits.
        Assert(121, SameText(GetSHA1("Hello"), "f7ff9e8b7bb2e09b70935a5d785e0cc5d9d0abf0") && GetSHA1("Hello").Length() == 40,
               "GetSHA1 answers the wrong digest text");
        // A null text is expected to count as a message of no bytes, so this is the digest listed
        // above for "".
        AssertText(122, GetSHA1(nullptr), "da39a3ee5e6b4b0d3255bfef95601890afd80709", "GetSHA1 of no text should be the empty message's");
        Assert(123, CheckSHA1("Hello", "F7FF9E8B7BB2E09B70935A5D785E0CC5D9D0ABF0"), "CheckSHA1 should ignore the case of the digest");
        // The wrong digests differ from the right one as little as possible: the last digit is 1
        // instead of 0, or it is left out, which makes 39 digits. A null digest must be refused
        // too.
        Assert(124, !CheckSHA1("Hello", "f7ff9e8b7bb2e09b70935a5d785e0cc5d9d0abf1") && !CheckSHA1("Hello", nullptr) &&
                        !CheckSHA1("Hello", "f7ff9e8b7bb2e09b70935a5d785e0cc5d9d0abf"),
               "CheckSHA1 accepts a wrong digest");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekHashSHA1UTest);
