// Bit masks read eight bits at a time.

#include "vekMaskWithByte.h"
#include "vekUTest.h"

#include <climits>
#include <random>

// Checks GetByte, which reads byte n of a mask as bits 8n + 1 to 8n + 8 with the lowest bit first,
// and answers 0 for a byte number outside the mask.
class vekMaskWithByteUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekMaskWithByte one(1);
        Assert(1, one.GetByte(0) == 0x01, "Bit 1 should be the lowest bit of byte 0");

        struct Case
        {
            int bits[6];
            int byte;
            uint8_t value;
        };
        // Bits 17, 19, 21, 22 and 24 are in byte 2 and give 1 + 4 + 16 + 32 + 128 = 0xB5. Unused
        // places in bits are 0, which SetBit ignores.
        const Case cases[] = {
            {{17, 19, 21, 22, 24}, 2, 0xB5},
            {{17, 19, 21, 22, 24}, 1, 0x00},
            {{8}, 0, 0x80},
            {{9}, 1, 0x01},
            {{1, 2, 3, 4, 5, 6}, 0, 0x3F},
            {{40}, 4, 0x80},
            {{129}, 16, 0x01},
        };
        int check = 10;
        for (const Case& c : cases)
        {
            vekMaskWithByte mask(0);
            for (int bit : c.bits)
                mask.SetBit(bit);
            Assert(check++, mask.GetByte(c.byte) == c.value, "GetByte answers the wrong bits");
        }

        vekMaskWithByte full(32);
        full.SetAll(true);
        Assert(30, full.GetByte(3) == 0xFF && full.GetByte(4) == 0 && full.GetByte(1000) == 0,
               "Bytes beyond the mask should read 0");
        // Eight times INT_MAX does not fit in an int, so the range check must not rely on such a
        // product.
        Assert(31, full.GetByte(-1) == 0 && full.GetByte(INT_MAX) == 0, "A negative or huge byte number should read 0");

        // Bytes put in with SetBytes come back one by one.
        std::mt19937 random(239);
        unsigned char bytes[40];
        for (unsigned char& b : bytes)
            b = static_cast<unsigned char>(random());
        // Starts at 32 bits, so storing 40 bytes also makes the mask grow to 320.
        vekMaskWithByte mask(0);
        mask.SetBytes(40, bytes);
        bool same = true;
        for (int i = 0; i < 40; ++i)
            same = same && mask.GetByte(i) == bytes[i];
        Assert(32, same, "GetByte does not give back the bytes of SetBytes");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekMaskWithByteUTest);
