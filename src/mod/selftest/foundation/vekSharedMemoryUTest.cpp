// Shared memory blocks: creation and opening by name, the size header, bounds of every
// read and write, texts, and blocks whose header does not match what they hold.

#include "vekSharedMemory.h"
#include "vekUTest.h"

#include "plSharedMemory.h"

#include <cstdint>
#include <cstring>
#include <random>

// Tests vekSharedMemory mostly through several objects of the same name within this process, which
// stand in for separate processes. Two steps also open the block as a raw platform::SharedMemory,
// to look at the stored bytes or to overwrite the size header behind the class's back.
class vekSharedMemoryUTest : public vekUTest
{
public:
    bool Run() override
    {
        // Other test runs may share the system's names: every name is unique to this run.
        std::random_device random;
        // Two random 32-bit values give sixteen hex digits. The name has to be set before the
        // first step, because Name() only appends a suffix to it.
        m_name.Format("vekSharedMemoryUTest_%08x%08x", random(), random());
        TestMissingBlock();
        TestCreateAndOpen();
        TestBounds();
        TestNumbers();
        TestStrings();
        TestLayout();
        TestForeignHeader();
        return HasPassed();
    }

private:
    vekString m_name;

    vekString Name(const char* suffix) const { return m_name + suffix; }

    // No size, a size of 0 and a negative size all mean "open only": none of them may create the
    // block, or the later objects would find it.
    void TestMissingBlock()
    {
        const vekString name = Name("_missing");
        vekSharedMemory opened(name);
        vekSharedMemory sizeZero(name, 0);
        vekSharedMemory sizeNegative(name, -8);
        for (vekSharedMemory* block : {&opened, &sizeZero, &sizeNegative})
        {
            Assert(1, !block->IsValid() && !block->IsCreator() && block->GetSize() == 0,
                   "Opening a block that does not exist should give an invalid block of size 0");
            char bytes[4] = {};
            // Numeric reads report failure as -24997, so a caller can't tell that stored value
            // from a failed read. ReadBytes has a separate result and writes answer -1.
            Assert(2, block->ReadInt(0) == -24997 && block->ReadDouble(0) == -24997.0 && !block->ReadBytes(0, bytes, 1),
                   "Reads of an invalid block should fail");
            Assert(3, block->WriteInt(0, 1) == -1 && block->WriteString(0, "x") == -1 && block->ReadString(0).IsEmpty(),
                   "Writes of an invalid block should fail");
        }
    }

    void TestCreateAndOpen()
    {
        const vekString name = Name("_shared");
        {
            // All objects of the block live in this inner scope, so that the check after it can
            // see what happens once the last one is gone.
            vekSharedMemory creator(name, 8);
            Assert(10, creator.IsValid() && creator.IsCreator() && creator.GetSize() == 8,
                   "A block created with size 8 should be valid, its creator and of size 8");
            creator.WriteInt(0, 4711);
            vekSharedMemory opener(name);
            Assert(11, opener.IsValid() && !opener.IsCreator() && opener.GetSize() == 8,
                   "A second object opening the name should see size 8 and not be the creator");
            Assert(12, opener.ReadInt(0) == 4711, "The opener should see what the creator wrote");
            opener.WriteInt(4, -3);
            Assert(13, creator.ReadInt(4) == -3, "The creator should see what the opener wrote");

            // The size asked for counts only when the block is created. This object gets the 8
            // bytes that exist, not 100.
            vekSharedMemory larger(name, 100);
            Assert(14, larger.IsValid() && !larger.IsCreator() && larger.GetSize() == 8,
                   "Creating an existing block should open it with its own size");
            // Position 50 lies within the 100 bytes asked for but outside the 8 that exist, so the
            // bounds must come from the block.
            Assert(15, larger.WriteInt(50, 1) == -1, "A block opened with a larger size should keep its own bounds");
            vekSharedMemory sizeZero(name, 0);
            Assert(16, sizeZero.IsValid() && !sizeZero.IsCreator() && sizeZero.ReadInt(0) == 4711,
                   "A size of 0 should open the existing block");
        }
        // Opened without a size, so that looking for the block can't create it again.
        vekSharedMemory after(name);
        Assert(17, !after.IsValid(), "The block should be gone after every object of it was destroyed");
    }

    void TestBounds()
    {
        vekSharedMemory block(Name("_bounds"), 8);
        struct Case
        {
            int32_t position;
            int32_t count;
            int32_t expected;
        };
        // An accepted write answers the position after its last byte: 7 + 1 gives 8, while 7 + 2
        // would end at 9 and is refused. An empty range is allowed at the end (8, 0) but not past
        // it (9, 0). The INT32_MAX cases would overflow a 32-bit sum of position and count, so the
        // bounds check must not rest on one.
        const Case cases[] = {
            {0, 8, 8}, {0, 0, 0}, {8, 0, 8}, {7, 1, 8}, {7, 2, -1}, {9, 0, -1},
            {-1, 1, -1}, {0, -1, -1}, {0, 9, -1}, {INT32_MAX, 1, -1}, {1, INT32_MAX, -1},
        };
        // 16 bytes are enough for every accepted case, the largest being 8. Counts such as
        // INT32_MAX have to be refused before any byte is copied.
        const char source[16] = "abcdefghijklmno";
        for (const Case& c : cases)
        {
            vekString message;
            message.Format("WriteBytes(%d, %d) should answer %d", c.position, c.count, c.expected);
            Assert(20, block.WriteBytes(c.position, source, c.count) == c.expected, message);
            char target[16] = {};
            message.Format("ReadBytes(%d, %d) should answer %s", c.position, c.count, c.expected < 0 ? "false" : "true");
            Assert(21, block.ReadBytes(c.position, target, c.count) == (c.expected >= 0), message);
        }
        block.WriteBytes(0, "12345678", 8);
        // 4 + 5 would end at 9. The first four bytes would still fit, so the next check makes sure
        // that no part of them was written.
        Assert(22, block.WriteBytes(4, "xxxxx", 5) == -1, "A write past the end should write nothing");
        char target[9] = {};
        Assert(23, block.ReadBytes(0, target, 8) && std::memcmp(target, "12345678", 8) == 0,
               "A refused write should leave the data unchanged");
        // The range 0 to 4 fits the block, so the null pointer alone is the reason for the
        // refusal.
        Assert(24, block.WriteBytes(0, nullptr, 4) == -1 && !block.ReadBytes(0, nullptr, 4),
               "Null bytes should be refused");
    }

    void TestNumbers()
    {
        vekSharedMemory block(Name("_numbers"), 8);
        // The answer is the next free position, which lets a caller chain writes: 4 after the
        // first integer, 8 after the second. At 5 the integer would end at 9.
        Assert(30, block.WriteInt(0, 11) == 4 && block.WriteInt(4, 22) == 8 && block.WriteInt(5, 33) == -1,
               "WriteInt at 0, 4 and 5 of an 8-byte block should answer 4, 8 and -1");
        Assert(31, block.ReadInt(0) == 11 && block.ReadInt(4) == 22, "ReadInt should give back what was written");
        Assert(32, block.ReadInt(6) == -24997 && block.ReadInt(-1) == -24997, "ReadInt outside the data should give -24997");
        // The value is far too small for a float and would come back as 0 if it were narrowed on
        // the way.
        Assert(33, block.WriteDouble(0, -2.5e-300) == 8 && block.ReadDouble(0) == -2.5e-300,
               "A double should fill 8 bytes and read back exactly");
        Assert(34, block.WriteDouble(1, 1.0) == -1 && block.ReadDouble(1) == -24997.0,
               "A double that does not fit should be refused");
    }

    void TestStrings()
    {
        vekSharedMemory block(Name("_strings"), 8);
        // A text is stored as a 4-byte length followed by its characters, with no terminating
        // zero: 4 + 4 fills the 8 bytes exactly.
        Assert(40, block.WriteString(0, "abcd") == 8 && SameText(block.ReadString(0), "abcd"),
               "A 4-character text at 0 should end at 8 and read back");
        // "abcde" needs 9 bytes. The old text reads back whole, so the refusal must come before
        // the length is overwritten.
        Assert(41, block.WriteString(0, "abcde") == -1 && SameText(block.ReadString(0), "abcd"),
               "A text that does not fit should be refused and leave the old one");
        // At 5 even the length alone would end at 9; at 4 it ends at 8 and fits.
        Assert(42, block.WriteString(5, "") == -1 && block.WriteString(4, "") == 8 && block.ReadString(4).IsEmpty(),
               "An empty text should take its 4-byte length only");

        vekSharedMemory large(Name("_text"), 32);
        const char binary[] = {'a', 0, 'b'};
        vekString text;
        // The explicit length is needed because a zero-terminated copy would stop after "a".
        text.Append(binary, 3);
        Assert(43, large.WriteString(0, text) == 7, "A text with a zero byte should be written whole");
        const vekString back = large.ReadString(0);
        Assert(44, back.Length() == 3 && std::memcmp(back.GetString(), binary, 3) == 0, "A text with a zero byte should read back whole");

        // Lengths that do not fit the data are read as empty texts.
        const int32_t lengths[] = {29, 1000, INT32_MAX, -1, 0};
        for (int32_t length : lengths)
        {
            large.WriteInt(0, length);
            vekString message;
            message.Format("A stored length of %d should read as an empty text", length);
            Assert(45, large.ReadString(0).IsEmpty(), message);
        }
        large.WriteInt(0, 28);
        // 4 + 28 gives exactly 32. Only the length is compared, since most of these characters
        // were never written.
        Assert(46, large.ReadString(0).Length() == 28, "A text that ends exactly at the end of the data should be read");
        // A length at 30 would take bytes 30 to 33 of a 32-byte block, and -4 lies before the
        // data.
        Assert(47, large.ReadString(30).IsEmpty() && large.ReadString(-4).IsEmpty(), "A length outside the data should read as empty");
    }

    // What other processes see: the name with its suffix, the size header, then the data.
    void TestLayout()
    {
        const vekString name = Name("_layout");
        vekSharedMemory block(name, 12);
        block.WriteInt(0, 0x01020304);
        platform::SharedMemory raw;
        const std::string systemName = std::string(name.GetString()) + "vekShared24997Mem";
        // The header's 4 bytes and the 12 of data make 16. The length may be larger, as systems
        // can round shared memory up to whole pages.
        Assert(50, raw.Open(systemName) && raw.GetLength() >= 16, "The block should be found under the name followed by vekShared24997Mem");
        // Without a valid mapping there are no bytes to look at, so the remaining checks are
        // skipped.
        if (!raw.IsValid())
            return;
        const unsigned char* bytes = static_cast<const unsigned char*>(raw.GetData());
        Assert(51, bytes[0] == 12 && bytes[1] == 0 && bytes[2] == 0 && bytes[3] == 0, "The block should begin with the data size, little-endian");
        int32_t value;
        // Copying the bytes out avoids reading an int32_t through a pointer to unsigned char.
        std::memcpy(&value, bytes + 4, sizeof value);
        Assert(52, value == 0x01020304, "Position 0 should be the first byte after the size");
    }

    // A header written by another process may claim more data than the block holds.
    void TestForeignHeader()
    {
        const vekString name = Name("_foreign");
        vekSharedMemory block(name, 8);
        platform::SharedMemory raw;
        // This second holder writes to the header directly, which the methods of vekSharedMemory
        // don't allow, as their position 0 lies after it.
        raw.Open(std::string(name.GetString()) + "vekShared24997Mem");
        if (!Assert(60, raw.IsValid(), "The block should be open for a second holder"))
            return;
        const int32_t headers[] = {1 << 30, INT32_MAX, -5};
        // Pairs with the header of the same index: a claim above the 8 bytes is cut to 8, a
        // negative one counts as 0.
        const int32_t sizes[] = {8, 8, 0};
        for (int i = 0; i < 3; ++i)
        {
            std::memcpy(raw.GetData(), &headers[i], sizeof headers[i]);
            vekString message;
            message.Format("A stored size of %d in an 8-byte block should count as %d", headers[i], sizes[i]);
            // The same object has to answer 8, 8 and then 0, so the size must follow the header as
            // it is now and not a value remembered from the creation.
            Assert(61, block.GetSize() == sizes[i], message);
            // Position 1000 lies within a claimed size of 1 << 30, so trusting the header would
            // let the access run past the block.
            Assert(62, block.ReadInt(1000) == -24997 && block.WriteInt(8, 1) == -1 && block.ReadString(1000).IsEmpty(),
                   "Reads and writes beyond the block should be refused whatever its header claims");
            // An object that first meets the wrong header when it opens the block must apply the
            // same limit as one that was there before.
            vekSharedMemory opener(name);
            Assert(63, opener.GetSize() == sizes[i], "A block opened with a wrong header should keep to what it holds");
        }
    }
};

VEK_REGISTER_UTEST(vekSharedMemoryUTest);
