// Bit masks of any length.

#include "vekMask.h"
#include "vekString.h"
#include "vekUTest.h"

#include <algorithm>
#include <string>

// Checks a bit mask whose bits are numbered from 1 and whose size is a multiple of 32. Run goes
// from single bits and growth through byte access and the operators to copies, and ends with
// TestStorageLimits, which repeats copying, growing and combining for 36 pairs of lengths. Sizes
// are asserted next to the bits, since setting a bit or combining with a longer mask grows the
// mask, while reading or clearing leaves the size alone.
class vekMaskUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestConstruction();
        TestGrowth();
        TestBits();
        TestBytes();
        TestHasAllHasAny();
        TestOperators();
        TestEquality();
        TestCopies();
        TestStorageLimits();
        return HasPassed();
    }

private:
    void TestConstruction()
    {
        struct Case
        {
            int bit;
            unsigned size;
        };
        // The size is the bit number rounded up to a multiple of 32, with at least one word: 33
        // gives 64 and 129 gives 160. Bit 0 means no bit, so that case expects 32 clear bits.
        const Case cases[] = {{0, 32}, {1, 32}, {32, 32}, {33, 64}, {128, 128}, {129, 160}};
        int check = 1;
        for (const Case& c : cases)
        {
            vekMask mask(c.bit);
            Assert(check++, mask.GetSize() == c.size, "Wrong size for the bit given at construction");
            Assert(check++, c.bit == 0 ? !mask.IsAnySet() : mask.IsSet(c.bit), "The bit given at construction should be set");
        }

        vekMask empty(0);
        AssertText(20, empty.ToString(), std::string(32, '0').c_str(), "vekMask(0) should print 32 zeros");
        empty.SetBit(1);
        AssertText(21, empty.ToString(), "00000000000000000000000000000001", "Bit 1 should print last");
        empty.SetBit(32);
        AssertText(22, empty.ToString(), "10000000000000000000000000000001", "Bit 32 should print first");

        // 0x80000005 has its lowest, third and highest bits set, which are mask bits 1, 3 and 32.
        // The cast is there because the value exceeds the largest int32_t.
        vekMask value(0, static_cast<int32_t>(0x80000005));
        Assert(23, value.GetSize() == 32 && value.IsSet(1) && !value.IsSet(2) && value.IsSet(3) && value.IsSet(32),
               "The value constructor should store the 32-bit value as bits 1 to 32");
    }

    void TestGrowth()
    {
        vekMask mask(0);
        mask.SetBit(3);
        mask.SetBit(100);
        mask.SetBit(32);
        Assert(30, mask.GetSize() == 128, "Setting bit 100 should grow the mask to 128 bits");
        // 1001 / 32 rounded up is 32 words, hence 1024 bits. The unset bits 99 and 1000 are
        // checked too, as neighbours that an error of one position during growth would disturb.
        mask.SetBit(1001);
        Assert(31, mask.GetSize() == 1024 && mask.IsSet(1001), "Setting bit 1001 should grow the mask to 1024 bits");
        Assert(32, mask.IsSet(3) && mask.IsSet(32) && mask.IsSet(100) && !mask.IsSet(99) && !mask.IsSet(1000),
               "Bits set before growing should keep their values");
        mask.SetBit(10001);
        Assert(33, mask.IsSet(1001) && mask.IsSet(100) && mask.IsSet(10001) && mask.GetSize() == 10016,
               "Growing a heap mask should keep its bits");

        // Bit 64 is the last bit of the second word, so it still fits; bit 65 is the first bit of
        // a third word and brings the size to 96.
        vekMask edge(64);
        edge.SetBit(64);
        Assert(34, edge.GetSize() == 64, "Setting the bit equal to the size should keep the size");
        edge.SetBit(65);
        Assert(35, edge.GetSize() == 96 && edge.IsSet(64) && edge.IsSet(65), "Setting size + 1 should grow by one word");
    }

    void TestBits()
    {
        vekMask mask(5);
        mask.ClearBit(5);
        Assert(40, !mask.IsSet(5), "ClearBit of a set bit should clear it");
        mask.ClearBit(6);
        Assert(41, !mask.IsSet(6), "ClearBit of a clear bit should leave it clear");
        // A bit beyond the size already reads as clear, so there is nothing to store and no reason
        // to grow.
        mask.ClearBit(500);
        Assert(42, mask.GetSize() == 32, "ClearBit beyond the size should not grow the mask");
        Assert(43, !mask.IsSet(0) && !mask.IsSet(-1) && !mask.IsSet(33) && !mask.IsSet(1 << 30), "Bits 0, negative and beyond the size are not set");
        mask.SetBit(0);
        mask.SetBit(-4);
        mask.ClearBit(0);
        Assert(44, mask.GetSize() == 32 && !mask.IsAnySet(), "Bit 0 and negative bits should be ignored");

        // Bit 40 makes the mask two words long, so SetAll has to fill the whole second word and
        // not stop at bit 40.
        vekMask all(40);
        all.SetAll(true);
        bool every = true;
        for (int bit = 1; bit <= 64; ++bit)
            every = every && all.IsSet(bit);
        Assert(45, every && all.GetSize() == 64, "SetAll(true) should set every stored bit and keep the size");
        all.SetAll(false);
        Assert(46, !all.IsAnySet() && all.GetSize() == 64, "SetAll(false) should clear every bit and keep the size");
    }

    void TestBytes()
    {
        // Byte n covers bits 8n + 1 to 8n + 8, lowest bit first. Byte 4 = 128 has only its top bit
        // set, which is bit 4 * 8 + 8 = 40; 40 bits round up to a size of 64.
        const unsigned char bytes[5] = {1, 0, 0, 0, 128};
        vekMask mask(0);
        mask.SetBytes(5, bytes);
        Assert(50, mask.IsSet(1) && mask.IsSet(40) && mask.GetSize() == 64, "SetBytes(5) with byte 0 = 1 and byte 4 = 128 should set bits 1 and 40");
        int setCount = 0;
        for (int bit = 1; bit <= 64; ++bit)
            setCount += mask.IsSet(bit);
        Assert(51, setCount == 2, "SetBytes should set no other bit");

        vekMask keep(60);
        // 0x82 is binary 10000010, so bits 2 and 8 of the mask become set. Bit 60 lies outside the
        // one byte written and must stay.
        const unsigned char one[1] = {0x82};
        keep.SetBytes(1, one);
        Assert(52, keep.IsSet(2) && keep.IsSet(8) && !keep.IsSet(1) && keep.IsSet(60), "SetBytes should leave the rest of the mask alone");
        // Neither a count of 0 nor a null pointer may touch the mask; the second call must return
        // before reading three bytes.
        keep.SetBytes(0, one);
        keep.SetBytes(3, nullptr);
        Assert(53, keep.GetSize() == 64, "SetBytes of nothing should change nothing");
    }

    void TestHasAllHasAny()
    {
        const vekMask bit1(1), bit2(2), bit4(4), bit8(8);
        vekMask mask(0);
        mask |= bit1;
        Assert(60, mask.HasAll(bit1) && !mask.HasAll(bit2), "After ORing bit 1 HasAll(bit 1) should hold and HasAll(bit 2) not");
        mask |= bit2;
        Assert(61, mask.HasAll(bit1) && mask.HasAll(bit2), "After ORing bit 2 too both should hold");
        Assert(62, mask.HasAll(bit1 | bit2) && !mask.HasAll(bit1 | bit4), "HasAll of 1|2 should hold and of 1|4 not");
        Assert(63, mask.HasAny(bit1 | bit8) && !mask.HasAny(bit4 | bit8), "HasAny should look for a common bit");

        // HasAll must work with operands of different length. The words missing from the shorter
        // mask count as 0, so bit 40 of the wide mask is not found in bit1.
        vekMask wide(1);
        wide.SetBit(40);
        Assert(64, wide.HasAll(bit1), "A mask with bits 1 and 40 should HasAll a mask with bit 1");
        Assert(65, !bit1.HasAll(wide), "A mask with bit 1 should not HasAll a mask with bits 1 and 40");
        Assert(66, vekMask(0).HasAll(vekMask(0)) && !vekMask(0).HasAny(vekMask(0)), "An empty mask has all and none of an empty mask");
        // Bits 500 and 468 have the same place within their words, the 16th and the 15th, so only
        // a comparison word by word tells them apart.
        vekMask far(500);
        Assert(67, !far.HasAny(vekMask(500 - 32)) && far.HasAny(vekMask(500)), "HasAny should compare words of long masks");
    }

    void TestOperators()
    {
        // Operand a holds bits 1 and 3 in one word, b holds bits 3 and 40 in two. Bit 3 is the
        // common one, bit 1 lies only in a, and bit 40 lies in the word that a does not have.
        vekMask a(1);
        a.SetBit(3);
        vekMask b(3);
        b.SetBit(40);

        const vekMask both = a & b;
        Assert(70, both.GetSize() == 64 && both.IsSet(3) && !both.IsSet(1) && !both.IsSet(40), "& should keep the common bits at the longer length");
        const vekMask either = a | b;
        Assert(71, either.GetSize() == 64 && either.IsSet(1) && either.IsSet(3) && either.IsSet(40), "| should join the bits");
        const vekMask other = a ^ b;
        Assert(72, other.IsSet(1) && !other.IsSet(3) && other.IsSet(40), "^ should keep the bits set in one only");
        const vekMask inverse = ~a;
        Assert(73, inverse.GetSize() == 32 && !inverse.IsSet(1) && inverse.IsSet(2) && !inverse.IsSet(3) && inverse.IsSet(32) && !inverse.IsSet(33),
               "~ should complement the stored bits only");
        Assert(74, a.IsSet(1) && a.GetSize() == 32 && b.GetSize() == 64, "Operators should leave their operands unchanged");

        vekMask andInPlace(a);
        andInPlace &= b;
        Assert(75, andInPlace.GetSize() == 64 && andInPlace.IsSet(3) && !andInPlace.IsSet(1), "&= should grow to the other's size and keep common bits");
        // The other mask has one word, and its missing second word counts as 0, so bit 40 is lost
        // while the size stays 64.
        vekMask longer(b);
        longer &= vekMask(3);
        Assert(76, longer.GetSize() == 64 && longer.IsSet(3) && !longer.IsSet(40), "&= should clear the words beyond the other's");

        vekMask orInPlace(a);
        orInPlace |= b;
        Assert(77, orInPlace == either, "|= should give the same as |");
        vekMask xorInPlace(b);
        xorInPlace ^= a;
        Assert(78, xorInPlace == other, "^= should give the same as ^");
        // Here the same missing word must leave bit 40 as it is, since OR with 0 changes nothing.
        vekMask keepsHigh(b);
        keepsHigh |= vekMask(2);
        Assert(79, keepsHigh.IsSet(40) && keepsHigh.IsSet(2) && keepsHigh.GetSize() == 64, "|= should leave the words beyond the other's");

        vekMask big(1000);
        vekMask small(7);
        Assert(80, (small | big).IsSet(1000) && (small | big).IsSet(7) && (big & small).GetSize() == 1024, "Operators should widen a short operand");
    }

    void TestEquality()
    {
        vekMask shortMask(5);
        vekMask longMask(5);
        // Setting and clearing bit 64 leaves a second word of zeros, so the sizes are 64 and 32
        // while the set bits are equal.
        longMask.SetBit(64);
        longMask.ClearBit(64);
        Assert(90, shortMask == longMask && longMask == shortMask, "Masks whose extra words are 0 should compare equal");
        longMask.SetBit(64);
        Assert(91, shortMask != longMask && longMask != shortMask, "A set bit in the extra word should make the masks differ");
        Assert(92, vekMask(3) != vekMask(4), "Masks with different bits should differ");
    }

    void TestCopies()
    {
        vekMask heap(300);
        heap.SetBit(2);
        vekMask copy(heap);
        heap.ClearBit(300);
        Assert(100, copy.IsSet(300) && copy.IsSet(2) && copy.GetSize() == 320, "A copy should not share the words of a long mask");

        vekMask assigned(7);
        assigned = copy;
        Assert(101, assigned == copy && assigned.GetSize() == 320, "Assignment should copy size and bits");
        // Goes from 320 bits to 32; bit 2 of the old value must not remain in the word that is
        // kept.
        assigned = vekMask(9);
        Assert(102, assigned.GetSize() == 32 && assigned.IsSet(9) && !assigned.IsSet(2), "Assigning a short mask should shrink to its size");
        const auto& selfRef = assigned; // assigned to itself through a reference
        assigned = selfRef;
        Assert(103, assigned.IsSet(9), "Self-assignment should keep the bits");

        vekMask moved(std::move(copy));
        Assert(104, moved.IsSet(300) && moved.GetSize() == 320, "A moved mask should keep the bits");
        vekMask target(2);
        target = std::move(moved);
        Assert(105, target.IsSet(300) && target.IsSet(2) && target.GetSize() == 320, "Move assignment should keep the bits");
        vekMask small(4);
        target = std::move(small);
        Assert(106, target.GetSize() == 32 && target.IsSet(4), "Move assigning a short mask should give its bits");
    }

    // A mask of the given length (a multiple of 32) with a pattern of bits set throughout,
    // the highest bit among them; and the text ToString must give for it.
    static vekMask Patterned(int bits, int seed, std::string& text)
    {
        vekMask mask(bits);
        text.assign(static_cast<size_t>(bits), '0');
        // Text index 0 is the highest bit, which the constructor has set; bit n is at index bits -
        // n.
        text[0] = '1';
        // Sets two of every five successive bits. Seed 1 picks 2, 5, 7, 10 and so on, seed 3 picks
        // 1, 4, 6, 9, so the two patterns meet only where a highest bit, set regardless of the
        // pattern, is involved.
        for (int bit = 1; bit < bits; ++bit)
            if ((bit * 7 + seed) % 5 < 2)
            {
                mask.SetBit(bit);
                text[static_cast<size_t>(bits - bit)] = '1';
            }
        return mask;
    }

    // Every bit survives copies, moves, growth and the operators on both sides of the length
    // that still fits inside the object, and across it in either direction.
    void TestStorageLimits()
    {
        const int lengths[] = {32, 64, 96, 128, 160, 320};
        for (int from : lengths)
            for (int to : lengths)
            {
                // The check numbers 110 to 120 repeat for every pair, so the lengths in the
                // message tell which pair failed.
                const std::string pair = " (" + std::to_string(from) + " to " + std::to_string(to) + " bits)";
                std::string fromText, toText;
                const vekMask source = Patterned(from, 1, fromText);
                const vekMask other = Patterned(to, 3, toText);

                vekMask copied(source);
                AssertText(110, copied.ToString(), fromText.c_str(), ("A copy should keep every bit" + pair).c_str());
                vekMask assigned(other);
                assigned = source;
                AssertText(111, assigned.ToString(), fromText.c_str(), ("Assignment should keep every bit" + pair).c_str());
                vekMask moveAssigned(other);
                moveAssigned = std::move(copied);
                AssertText(112, moveAssigned.ToString(), fromText.c_str(), ("Move assignment should keep every bit" + pair).c_str());
                // The move above left copied without a value to rely on; the assignment must give
                // it a complete new one.
                copied = other;
                AssertText(113, copied.ToString(), toText.c_str(), ("A mask moved from should take new bits" + pair).c_str());
                vekMask moved(std::move(moveAssigned));
                AssertText(114, moved.ToString(), fromText.c_str(), ("A moved mask should keep every bit" + pair).c_str());

                // Growth to the other length keeps the low bits and adds the highest.
                vekMask grown(source);
                grown.SetBit(to);
                // For 32 to 96 bits the text is 1, then 63 zeros, then the 32 old digits. For 96
                // to 32 nothing grows, and index 64 is bit 32.
                std::string grownText = fromText;
                if (to > from)
                    grownText = "1" + std::string(static_cast<size_t>(to - from - 1), '0') + fromText;
                else
                    grownText[static_cast<size_t>(from - to)] = '1';
                AssertText(115, grown.ToString(), grownText.c_str(), ("Growing should keep every bit" + pair).c_str());

                // The operators answer at the longer length, so both texts are padded with leading
                // zeros to it before they are combined digit by digit.
                const size_t length = static_cast<size_t>(std::max(from, to));
                const std::string a = std::string(length - fromText.size(), '0') + fromText;
                const std::string b = std::string(length - toText.size(), '0') + toText;
                std::string both(length, '0'), either(length, '0'), one(length, '0');
                for (size_t i = 0; i < length; ++i)
                {
                    both[i] = a[i] == '1' && b[i] == '1' ? '1' : '0';
                    either[i] = a[i] == '1' || b[i] == '1' ? '1' : '0';
                    one[i] = a[i] != b[i] ? '1' : '0';
                }
                AssertText(116, (source & other).ToString(), both.c_str(), ("& should combine every bit" + pair).c_str());
                AssertText(117, (source | other).ToString(), either.c_str(), ("| should combine every bit" + pair).c_str());
                AssertText(118, (source ^ other).ToString(), one.c_str(), ("^ should combine every bit" + pair).c_str());
                vekMask inPlace(source);
                inPlace |= other;
                AssertText(119, inPlace.ToString(), either.c_str(), ("|= should combine every bit" + pair).c_str());
                Assert(120, (source == other) == (a == b) && source.HasAny(other) == (both.find('1') != std::string::npos),
                       ("== and HasAny should look at every word" + pair).c_str());
            }
    }
};

VEK_REGISTER_UTEST(vekMaskUTest);
