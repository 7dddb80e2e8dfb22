// Growable array of bytes: growth, guarded access, lengths, sizes and reading the numbers
// of a text.

#include "vekByteArray.h"
#include "vekUTest.h"

#include <cstring>
#include <vector>

namespace
{
// Copies the bytes in use, not the whole capacity, into a vector, so that one comparison covers
// both length and contents.
std::vector<int> Bytes(const vekByteArray& array)
{
    return std::vector<int>(array.GetData(), array.GetData() + array.GetLength());
}
} // namespace

// Exercises the array through small local objects, so no test depends on another. The point
// throughout is the difference between length, the bytes in use, and capacity, the bytes there is
// room for: growing, cutting and clearing must change the one without upsetting the other.
class vekByteArrayUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestGrowth();
        TestGuardedAccess();
        TestLengthAndResize();
        TestParseNumbers();
        return HasPassed();
    }

private:
    void TestGrowth()
    {
        vekByteArray array(32);
        array.Increase();
        Assert(1, array.GetCapacity() == 64 && array.GetLength() == 0, "Increase should double the capacity to 64");

        // Five bytes into room for two: the third Add makes the capacity 4 and the fifth makes it
        // 8.
        vekByteArray small(2);
        for (int i = 0; i < 5; ++i)
            small.Add(static_cast<uint8_t>(10 + i));
        Assert(2, small.GetCapacity() == 8 && Bytes(small) == std::vector<int>({10, 11, 12, 13, 14}),
               "Adds beyond the capacity should double it and keep the bytes");
        Assert(3, small.Find(12) == 2 && small.Find(99) == -1 && vekByteArray(1).Find(0) == -1,
               "Find should give the index of the first equal byte, -1 when none");

        vekByteArray copied("abc", 3);
        vekByteArray assigned(1);
        assigned.Assign(copied);
        Assert(4, assigned.GetLength() == 3 && assigned.GetCapacity() == 3 && std::memcmp(assigned.GetData(), "abc", 3) == 0,
               "Assign should copy length, capacity and bytes");
        assigned.Clear();
        Assert(5, assigned.GetLength() == 0 && copied.GetLength() == 3, "Clear should empty the array only");

        // The count of 5 must be ignored when there is no data to copy; the Add afterwards shows
        // that the empty array can still grow.
        vekByteArray none(nullptr, 5);
        none.Add(1);
        Assert(6, Bytes(none) == std::vector<int>({1}), "An array made from no bytes should be empty and usable");
    }

    void TestGuardedAccess()
    {
        vekByteArray array(32);
        array.Add(7);
        // The limit is the length and not the capacity: index 1 is already outside, although there
        // is room for 32 bytes.
        uint8_t* spare = array.GetAt(-1);
        Assert(10, spare != array.GetData() && array.GetAt(1) == spare && array.GetAt(1000) == spare,
               "GetAt(-1) and GetAt(length) should answer the shared spare byte");
        Assert(11, array.GetAt(0) == array.GetData() && *array.GetAt(0) == 7, "GetAt inside the array should answer the byte");
        *array.GetAt(5) = 99;
        Assert(12, array.GetLength() == 1 && *array.GetAt(0) == 7, "Writing through a bad index must not touch the array");
    }

    void TestLengthAndResize()
    {
        vekByteArray array("hello", 5);
        array.SetLength(2);
        Assert(20, array.GetLength() == 2, "SetLength(2) should cut the length");
        // Neither call may have an effect: -1 is below 0, and 6 is one more than the capacity of
        // 5.
        array.SetLength(-1);
        array.SetLength(6);
        Assert(21, array.GetLength() == 2, "SetLength outside 0 to the capacity should change nothing");
        // Shortening left the bytes in place, so raising the length brings "llo" back without
        // writing it again.
        array.SetLength(5);
        Assert(22, array.GetLength() == 5 && std::memcmp(array.GetData(), "hello", 5) == 0,
               "SetLength back up should show the bytes still held");

        // Unlike SetLength this changes the capacity itself, so the bytes after "hel" are gone for
        // good.
        array.Resize(3);
        Assert(23, array.GetCapacity() == 3 && array.GetLength() == 3 && std::memcmp(array.GetData(), "hel", 3) == 0,
               "Resize below the length should cut the bytes and the length");
        array.Resize(10);
        Assert(24, array.GetCapacity() == 10 && array.GetLength() == 3, "Resize up should keep the bytes and the length");
        // Doubling a capacity of 0 gives 0 again, so the next Add needs a starting size of its
        // own.
        array.Resize(0);
        array.Add(1);
        array.Add(2);
        Assert(25, Bytes(array) == std::vector<int>({1, 2}), "After Resize(0) the array should still grow");
    }

    void TestParseNumbers()
    {
        vekByteArray array(4);
        // 256 keeps 0 in its low 8 bits, and 1000 is 3 * 256 + 232, so it keeps 232. The minus
        // only separates, which makes "-3" a 3, and the "x" is skipped. Five numbers also outgrow
        // the capacity of 4.
        Assert(30, array.ParseNumbers("1,255;256 -3 x 1000") && Bytes(array) == std::vector<int>({1, 255, 0, 3, 232}),
               "ParseNumbers should append each number's low 8 bits, signs separating");
        vekByteArray none(4);
        Assert(31, !none.ParseNumbers("no numbers") && !none.ParseNumbers(nullptr), "A text without digits should answer false");
    }
};

VEK_REGISTER_UTEST(vekByteArrayUTest);
