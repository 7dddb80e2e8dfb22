// Growable array of 32-bit integers: growth, searching, removing, sizing and reading the
// numbers of a text.

#include "vekIntArray.h"
#include "vekUTest.h"

#include <vector>

namespace
{
// Copies just the items up to the count, not the spare capacity, so arrays of different capacity
// can be compared by content. An empty array gives an empty vector.
std::vector<int> Items(const vekIntArray& array)
{
    return std::vector<int>(array.GetData(), array.GetData() + array.GetCount());
}
} // namespace

class vekIntArrayUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestAddAndFind();
        TestGrowth();
        TestRemove();
        TestSizing();
        TestParseNumbers();
        return HasPassed();
    }

private:
    void TestAddAndFind()
    {
        // The capacity of 32 is more than the seven adds need, which keeps growth out of this
        // test; TestGrowth covers it.
        vekIntArray array(32);
        for (int i = 1; i <= 7; ++i)
            array.Add(-11 * i);
        bool found = true;
        for (int i = 1; i <= 7; ++i)
            found = found && array.Find(-11 * i) == i - 1;
        Assert(1, found, "Find of -11 ... -77 should give the indexes 0 to 6");
        // The second array has room for four values but holds none, so finding 0 there would mean
        // that unused storage was searched.
        Assert(2, array.Find(5) == -1 && vekIntArray(4).Find(0) == -1, "Find of an absent value should give -1");
        Assert(3, *array.GetAt(3) == -44, "GetAt(3) should point at the fourth value");

        const int32_t values[] = {4, 5, 6};
        vekIntArray copied(values, 3);
        Assert(4, Items(copied) == std::vector<int>({4, 5, 6}) && copied.GetCapacity() == 3,
               "The array made from values should hold them with capacity n");
        // Starting with capacity 1 makes the check meaningful: Assign has to bring in seven items
        // and the capacity of 32.
        vekIntArray assigned(1);
        assigned.Assign(array);
        Assert(5, Items(assigned) == Items(array) && assigned.GetCapacity() == array.GetCapacity(),
               "Assign should copy count, capacity and items");
    }

    void TestGrowth()
    {
        vekIntArray array(2);
        for (int i = 0; i < 3; ++i)
            array.Add(i);
        Assert(10, array.GetCapacity() == 4, "Three adds to capacity 2 should double it to 4");
        // The value 3 fills the capacity of 4 exactly, and 4 is the add that doubles it to 8.
        array.Add(3);
        array.Add(4);
        Assert(11, array.GetCapacity() == 8 && Items(array) == std::vector<int>({0, 1, 2, 3, 4}),
               "Five adds should double the capacity to 8 and keep the values");

        // Doubling a capacity of 0 would give 0 again, so it has to count as 1 before the array
        // can grow.
        vekIntArray tiny(0);
        tiny.Add(1);
        tiny.Add(2);
        Assert(12, tiny.GetCapacity() >= 2 && Items(tiny) == std::vector<int>({1, 2}), "A capacity of 0 should count as 1 and still grow");

        vekIntArray sized(2);
        sized.Add(1);
        sized.Add(2);
        sized.SetCapacity(37);
        for (int i = 0; i < 35; ++i)
            sized.Add(i);
        Assert(13, sized.GetCount() == 37 && sized.GetCapacity() == 37, "SetCapacity(37) then 35 adds to 2 values should give count 37");
        // The 37 items fill the storage exactly, so a cut to 5 would lose 32 of them. The loop put
        // each i at index 2 + i, which is why index 36 holds 34.
        sized.SetCapacity(5);
        Assert(14, sized.GetCapacity() == 37 && *sized.GetAt(36) == 34, "SetCapacity below the count must keep every item");
    }

    void TestRemove()
    {
        const int32_t values[] = {5, 6, 9, 1, 3};
        vekIntArray array(values, 5);
        // What should be left after each of the five removals, ending with the empty array that
        // the next two calls need.
        const std::vector<std::vector<int>> expected = {{6, 9, 1, 3}, {9, 1, 3}, {1, 3}, {3}, {}};
        bool ok = true;
        for (const std::vector<int>& rest : expected)
        {
            array.RemoveFirst();
            ok = ok && Items(array) == rest;
        }
        Assert(20, ok, "RemoveFirst should drop the first item each time, keeping the order");
        array.RemoveFirst();
        array.RemoveLast();
        Assert(21, array.GetCount() == 0, "Removing from an empty array should change nothing");

        vekIntArray other(values, 5);
        other.Remove(9);
        // 42 is not in the array, so this call must leave 5, 6, 1, 3 as they are; RemoveLast then
        // takes the 3.
        other.Remove(42);
        other.RemoveLast();
        Assert(22, Items(other) == std::vector<int>({5, 6, 1}), "Remove should drop the first equal item only, RemoveLast the last");
        other.Clear();
        // The capacity is still the 5 it was made with, so neither the removals nor Clear gave
        // storage back.
        Assert(23, other.GetCount() == 0 && other.GetCapacity() == 5, "Clear should empty the array and keep the storage");
    }

    void TestSizing()
    {
        vekIntArray array(32);
        array.SetSize(5);
        Assert(30, Items(array) == std::vector<int>({0, 0, 0, 0, 0}), "SetSize(5) on an empty array should give five zeros");
        // SetSize only ever raises the count: -1 and 3 are both below 5 and are ignored, so it
        // cannot be used to shorten an array.
        array.SetSize(-1);
        array.SetSize(3);
        Assert(31, array.GetCount() == 5, "SetSize with a size not above the count should change nothing");
        // The value comes first and the index second. Index 9 lies past the count of 5, so the
        // count becomes 10 and the gap at 5 to 8 is filled with zeros.
        array.SetAt(-9, 9);
        Assert(32, Items(array) == std::vector<int>({0, 0, 0, 0, 0, 0, 0, 0, 0, -9}),
               "SetAt(-9, 9) should give ten items, all 0 but the last");
        array.SetAt(7, 2);
        array.SetAt(1, -1);
        Assert(33, array.GetCount() == 10 && *array.GetAt(2) == 7, "SetAt inside the array should store, a negative index nothing");

        vekIntArray small(2);
        // Index 40 needs a count of 41, far beyond the capacity of 2, so a single doubling would
        // not be enough.
        small.SetAt(4, 40);
        Assert(34, small.GetCount() == 41 && small.GetCapacity() >= 41 && *small.GetAt(40) == 4,
               "SetAt beyond the capacity should grow the storage first");
    }

    void TestParseNumbers()
    {
        struct Case
        {
            const char* text;
            bool answer;
            std::vector<int> values;
        };
        // Each run of digits is one number and everything else separates. So the point in
        // "1.00000000" splits it into 1 and 0, and the minus of "-3" is dropped. 99999999999 does
        // not fit into 32 bits and is stored as 0, yet still counts as a number found.
        const Case cases[] = {
            {"0,1,2,3", true, {0, 1, 2, 3}},
            {"A,B,c,d", false, {}},
            {"1,a", true, {1}},
            {"", false, {}},
            {"1.00000000", true, {1, 0}},
            {"-3", true, {3}},
            {"x12y 345\t6", true, {12, 345, 6}},
            {"99999999999", true, {0}},
        };
        int check = 40;
        for (const Case& c : cases)
        {
            // Each case needs a fresh array, because ParseNumbers adds to the values already held.
            vekIntArray array(32);
            const bool answer = array.ParseNumbers(c.text);
            vekString message;
            message.Format("ParseNumbers(\"%s\") gave the wrong numbers or answer", c.text);
            Assert(check++, answer == c.answer && Items(array) == c.values, message);
        }

        vekIntArray array(32);
        array.Add(7);
        // The answer tells whether the array holds values after the call, not whether the text had
        // numbers: the 7 makes it true here, while "A,B,c,d" read into an empty array gives false.
        Assert(60, array.ParseNumbers("no digits") && Items(array) == std::vector<int>({7}),
               "Values held before the call should count and stay");
        Assert(61, !vekIntArray(4).ParseNumbers(nullptr), "A null text should read as empty");
    }
};

VEK_REGISTER_UTEST(vekIntArrayUTest);
