// The TEA block cipher: published vectors, the buffer layout stored passwords rely on, and
// the process-wide default key.

#include "vekCryptTEA.h"
#include "vekUTest.h"

#include <cstring>
#include <random>

// Runs the cipher over single blocks, byte buffers and the default key, comparing with fixed bytes
// so that a change of algorithm, byte order or built-in key shows up. Run calls the three tests in
// turn and answers HasPassed; failures are told apart by the number given to Assert, so the tests
// keep to separate ranges (1 to 20, 30 to 61, 70 to 74). The first two tests pass explicit keys
// and do not depend on the shared default. The last one replaces the process-wide default key and
// must put the saved one back before it returns.
class vekCryptTEAUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestPublishedVectors();
        TestBuffers();
        TestDefaultKey();
        return HasPassed();
    }

private:
    void TestPublishedVectors()
    {
        struct Case
        {
            uint32_t key[4];
            uint32_t plain[2];
            uint32_t cipher[2];
        };
        // Vectors of the algorithm's reference implementation.
        const Case cases[] = {
            {{0, 0, 0, 0}, {0, 0}, {0x41ea3a0a, 0x94baa940}},
            {{0, 0, 0, 0}, {0x01020304, 0x05060708}, {0x6a2f9cf3, 0xfccf3c55}},
            {{0x01234567, 0x12345678, 0x23456789, 0x3456789a}, {0, 0}, {0x34e943b0, 0x900f5dcb}},
            {{0x01234567, 0x12345678, 0x23456789, 0x3456789a}, {0x01020304, 0x05060708}, {0x773dc179, 0x878a81c0}},
            {{0x00112233, 0x44556677, 0x8899aabb, 0xccddeeff}, {0x01020304, 0x05060708}, {0xdeb1c0a2, 0x7e745db3}},
        };
        // Each vector takes two numbers, so the five vectors use 1 to 10. Four more would still
        // fit below the fixed number 20.
        int check = 1;
        for (const Case& c : cases)
        {
            const vekCryptTEA tea(c.key[0], c.key[1], c.key[2], c.key[3]);
            uint32_t block[2] = {c.plain[0], c.plain[1]};
            tea.EncryptBlock(block);
            Assert(check++, block[0] == c.cipher[0] && block[1] == c.cipher[1], "A block enciphers other than the published vector");
            // Works in place on the words just enciphered. The round trip alone would also succeed
            // with a wrong but reversible cipher, hence the separate comparison with the vector
            // above.
            tea.DecryptBlock(block);
            Assert(check++, block[0] == c.plain[0] && block[1] == c.plain[1], "A block does not decipher back");
        }

        // Starts with an unrelated key, so the expected words, those of the third vector, can come
        // only from the key given to SetKey.
        vekCryptTEA tea(1, 2, 3, 4);
        tea.SetKey(0x01234567, 0x12345678, 0x23456789, 0x3456789a);
        uint32_t block[2] = {0, 0};
        tea.EncryptBlock(block);
        Assert(20, block[0] == 0x34e943b0 && block[1] == 0x900f5dcb, "SetKey did not replace the key");
    }

    void TestBuffers()
    {
        const vekCryptTEA tea(0, 0, 0, 0);

        // A block's two words are stored little-endian.
        unsigned char zeros[8] = {};
        tea.Encrypt(zeros, 8);
        // The first vector again, as bytes: 0x41ea3a0a stored low byte first is 0a 3a ea 41, and
        // 0x94baa940 is 40 a9 ba 94.
        const unsigned char expected[8] = {0x0a, 0x3a, 0xea, 0x41, 0x40, 0xa9, 0xba, 0x94};
        Assert(30, std::memcmp(zeros, expected, 8) == 0, "A buffer block is not two little-endian words");

        struct Case
        {
            int length;
            // The length rounded down to a multiple of 8: 7 gives 0, 10 gives 8, 23 gives 16.
            int enciphered; // bytes that must change; the rest stay as they are
        };
        const Case cases[] = {{0, 0}, {6, 0}, {7, 0}, {8, 8}, {10, 8}, {16, 16}, {23, 16}, {64, 64}};
        // The fixed seed gives the same bytes in each run, so a failure can be repeated.
        std::mt19937 random(90);
        // Three checks for each of the eight lengths, 31 to 54, which stays below 60.
        int check = 31;
        for (const Case& c : cases)
        {
            unsigned char original[64];
            for (unsigned char& b : original)
                b = static_cast<unsigned char>(random());
            // Has the full 64 bytes whatever the length, so writes past the length are noticed
            // too: with length 10, bytes 8 to 63 must stay unchanged.
            unsigned char buffer[64];
            std::memcpy(buffer, original, sizeof(buffer));
            tea.Encrypt(buffer, c.length);
            bool blocksChanged = true;
            // Compares block by block, since one comparison of the whole range would succeed as
            // soon as a single block had changed. With no whole block the loop is skipped and the
            // flag stays true.
            for (int b = 0; b < c.enciphered; b += 8)
                blocksChanged = blocksChanged && std::memcmp(buffer + b, original + b, 8) != 0;
            Assert(check++, blocksChanged, "A whole block of the buffer was not enciphered");
            // For length 64 nothing is left over, and memcmp over zero bytes answers 0, so the
            // check holds.
            Assert(check++, std::memcmp(buffer + c.enciphered, original + c.enciphered, sizeof(buffer) - c.enciphered) == 0,
                   "Bytes after the last whole block were changed");
            tea.Decrypt(buffer, c.length);
            Assert(check++, std::memcmp(buffer, original, sizeof(buffer)) == 0, "The buffer does not decipher back");
        }

        // Blocks are independent: equal blocks encipher equally.
        unsigned char twice[16] = {1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4, 5, 6, 7, 8};
        tea.Encrypt(twice, 16);
        Assert(60, std::memcmp(twice, twice + 8, 8) == 0, "Blocks are not enciphered independently");

        unsigned char before[16];
        std::memcpy(before, twice, sizeof(before));
        // Has no result to compare; the check is that the call returns.
        tea.Encrypt(nullptr, 16);
        tea.Encrypt(twice, -8);
        tea.Decrypt(twice, -8);
        Assert(61, std::memcmp(before, twice, sizeof(before)) == 0, "A negative length changed the buffer");
    }

    void TestDefaultKey()
    {
        // Saved before the key is replaced and written back near the end. An early return added in
        // between would leave the test key in force for the rest of the process.
        uint32_t saved[4];
        vekCryptTEA::GetDefaultKey(saved);

        // What the built-in key enciphered must stay readable: a password enciphered with it.
        const unsigned char stored[16] = {0x47, 0x7a, 0x2b, 0xf4, 0x04, 0x4e, 0x08, 0xa3,
                                          0xb7, 0xc2, 0x76, 0x03, 0x46, 0x6d, 0x75, 0x99};
        unsigned char buffer[16];
        std::memcpy(buffer, stored, sizeof(buffer));
        // Must come before SetDefaultKey below, because a cipher made without arguments takes the
        // default key in force at that moment.
        vekCryptTEA().Decrypt(buffer, 16);
        // The text is exactly 16 characters, two blocks, and its terminating zero is not compared.
        Assert(70, std::memcmp(buffer, "Secret password!", 16) == 0, "The built-in default key has changed");

        // A replaced default key is taken by ciphers made afterwards; explicit keys are unaffected.
        vekCryptTEA::SetDefaultKey(0x01234567, 0x12345678, 0x23456789, 0x3456789a);
        uint32_t key[4];
        vekCryptTEA::GetDefaultKey(key);
        Assert(71, key[0] == 0x01234567 && key[3] == 0x3456789a, "GetDefaultKey does not answer the key set");
        // The zero block and this key are the third vector, so the expected words are known.
        uint32_t block[2] = {0, 0};
        vekCryptTEA().EncryptBlock(block);
        Assert(72, block[0] == 0x34e943b0 && block[1] == 0x900f5dcb, "A new cipher does not take the default key set");
        // The block still holds the previous result and has to be zero again to match the first
        // vector.
        block[0] = block[1] = 0;
        vekCryptTEA(0, 0, 0, 0).EncryptBlock(block);
        Assert(73, block[0] == 0x41ea3a0a, "An explicit key gave way to the default key");

        // Comes before the last check, which enciphers the text and expects the stored bytes: the
        // opposite direction of check 70.
        vekCryptTEA::SetDefaultKey(saved[0], saved[1], saved[2], saved[3]);
        std::memcpy(buffer, "Secret password!", 16);
        vekCryptTEA().Encrypt(buffer, 16);
        Assert(74, std::memcmp(buffer, stored, 16) == 0, "Restoring the default key does not restore the cipher");
    }
};

VEK_REGISTER_UTEST(vekCryptTEAUTest);
