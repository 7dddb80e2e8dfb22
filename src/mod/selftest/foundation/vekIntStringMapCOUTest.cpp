// Integer-keyed map of texts and its iterator.

#include "vekBenchmark.h"
#include "vekIntStringMapCO.h"
#include "vekIntStringMapIT.h"
#include "vekIntStringPair.h"
#include "vekString.h"
#include "vekUTest.h"
#include "vekUTestProcessorTimer.h"

#include <climits>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace
{
// Walks the map with a new iterator and collects the keys in the order the walk yields them. A new
// iterator stands before the first entry, so Next must run before the first GetPair; the walk ends
// when Next answers false.
std::vector<int> KeysInOrder(vekIntStringMapCO& map)
{
    std::vector<int> keys;
    vekIntStringMapIT it(&map);
    while (it.Next())
        keys.push_back(it.GetPair()->GetKey());
    return keys;
}
} // namespace

// Checks that the map keeps one entry per int key in ascending key order, whatever the order of
// insertion. Run seeds the random generator and then calls the test methods, which share no map.
// Fixed cases come first, then random steps compared with std::map, then the pair type alone and
// last the timed runs on 10000 keys.
class vekIntStringMapCOUTest : public vekUTest
{
public:
    bool Run() override
    {
        // A fixed seed lets a given C library repeat the same keys and operations in
        // TestAgainstReference, so a failure there can be reproduced.
        std::srand(12345);
        TestFillAndLookup();
        TestExtremeKeys();
        TestIterator();
        TestAgainstReference();
        TestPair();
        TestTimes();
        return HasPassed();
    }

private:
    void TestFillAndLookup()
    {
        vekIntStringMapCO map;
        for (int key = 1; key <= 100; ++key)
            map.SetAt(key, vekString(key));
        Assert(1, map.GetCount() == 100, "Keys 1 to 100 should give count 100");
        Assert(2, map.Contains(100) && !map.Contains(101) && !map.Contains(0), "Contains should find 100 only among 100, 101, 0");
        AssertText(3, map.Lookup(42), "42", "Lookup(42) should read the text stored under 42");
        map.Reset();
        Assert(4, map.GetCount() == 0 && !map.Contains(1), "Reset should empty the map");

        // Lookup inserts as a side effect: each absent key gets an entry with an empty text. The
        // keys now arrive in descending order, opposite to the first loop.
        for (int key = 100; key >= 1; --key)
            map.Lookup(key);
        Assert(5, map.GetCount() == 100 && map.Lookup(7).IsEmpty(), "Lookup of absent keys should create empty entries");
        map.SetAt(100, "101");
        Assert(6, map.GetCount() == 100 && SameText(map.Lookup(100), "101"), "SetAt of a held key should replace its text, not add");
        map.Lookup(50) = "fifty";
        AssertText(7, map.Lookup(50), "fifty", "Writing through the Lookup reference should change the stored text");
        // The reference stays usable here because no entry is added or removed before it is read;
        // SetAt only replaces the text of key 60.
        vekString& kept = map.Lookup(60);
        map.SetAt(60, "sixty");
        AssertText(8, kept, "sixty", "A reference from Lookup should see a later SetAt of the same key");
        map.RemoveKey(100);
        Assert(9, map.GetCount() == 99 && !map.Contains(100), "RemoveKey(100) should leave 99 entries without 100");
        map.RemoveKey(100);
        map.RemoveKey(-3);
        Assert(10, map.GetCount() == 99, "RemoveKey of an absent key should change nothing");
    }

    void TestExtremeKeys()
    {
        // Keys whose difference does not fit in 32 bits must still order correctly.
        vekIntStringMapCO map;
        // An ordering by subtraction would fail here: INT_MIN - 1 wraps to INT_MAX in 32 bits,
        // which would place INT_MIN above 1.
        const int keys[] = {INT_MAX, 0, INT_MIN, -1, 1, INT_MIN + 1, INT_MAX - 1};
        for (int key : keys)
            map.SetAt(key, vekString(key));
        Assert(20, map.GetCount() == 7, "Seven distinct keys should give seven entries");
        Assert(21, KeysInOrder(map) == std::vector<int>({INT_MIN, INT_MIN + 1, -1, 0, 1, INT_MAX - 1, INT_MAX}),
               "Keys at the ends of the int range should come in ascending order");
        bool allFound = true;
        // Contains comes before Lookup, since Lookup would insert a missing key and hide the loss;
        // the count of 7 afterwards confirms that nothing was added.
        for (int key : keys)
            allFound = allFound && map.Contains(key) && map.Lookup(key) == vekString(key);
        Assert(22, allFound && map.GetCount() == 7, "Every extreme key should be found with its own text");
        map.RemoveKey(INT_MIN);
        Assert(23, !map.Contains(INT_MIN) && map.Contains(INT_MAX) && map.GetCount() == 6, "RemoveKey(INT_MIN) should remove only it");
    }

    void TestIterator()
    {
        vekIntStringMapCO map;
        for (int key : {3, 2, 5, 4, 1})
            map.SetAt(key, vekString(key * 10));
        std::vector<vekString> values;
        vekIntStringMapIT it(&map);
        while (it.Next())
            values.push_back(it.GetPair()->GetValue());
        Assert(30, values == std::vector<vekString>({"10", "20", "30", "40", "50"}),
               "Walking keys 3, 2, 5, 4, 1 should yield the values of keys 1 to 5 in order");
        Assert(31, it.GetPair() == nullptr, "GetPair after the walk should answer null");

        std::vector<int> backwards;
        // Reset puts the iterator outside the entries again, so the first Prev lands on the last
        // one, key 5.
        it.Reset();
        while (it.Prev())
            backwards.push_back(it.GetPair()->GetKey());
        Assert(32, backwards == std::vector<int>({5, 4, 3, 2, 1}), "A backward walk should yield keys 5 down to 1");

        vekIntStringMapIT jumping(&map);
        // Positions count from 0 in key order, so position 3 is key 4. The jumps go forward, back
        // to the start and one step on, and each is read without a call to Next.
        jumping.SetPosition(3);
        Assert(33, jumping.GetPair()->GetKey() == 4, "GetPair at position 3 should be key 4");
        jumping.SetPosition(0);
        Assert(34, jumping.GetPair()->GetKey() == 1, "GetPair at position 0 should be key 1");
        jumping.SetPosition(1);
        Assert(35, jumping.GetPair()->GetKey() == 2, "GetPair at position 1 after 0 should be key 2");

        // Removing entries during a walk: the walk reads the count at each step.
        vekIntStringMapIT walking(&map);
        walking.Next();
        walking.GetPair();
        // The walk stands at position 0 on key 1. Removing key 2 moves key 3 from position 2 to
        // position 1, where the following Next arrives.
        map.RemoveKey(2);
        walking.Next();
        Assert(36, walking.GetPair()->GetKey() == 3, "After a removal the next position should hold the next key");

        vekIntStringMapCO empty;
        vekIntStringMapIT overEmpty(&empty);
        Assert(37, !overEmpty.Next() && overEmpty.GetPair() == nullptr, "A walk over an empty map yields nothing");
    }

    void TestAgainstReference()
    {
        // Random stores, lookups and removals over keys that collide often, on both sides
        // of zero, against std::map.
        vekIntStringMapCO map;
        std::map<int, std::string> reference;
        bool agrees = true;
        for (int step = 0; step < 5000; ++step)
        {
            // Gives keys from -200 to 200. With 5000 steps over 401 keys, a key comes up about 12
            // times on average, so stores, replacements and removals meet on the same keys.
            const int key = std::rand() % 401 - 200;
            const std::string text = std::to_string(step);
            switch (std::rand() % 4)
            {
            case 0:
                map.SetAt(key, vekString(text.c_str()));
                reference[key] = text;
                break;
            case 1:
                // Both sides insert an empty text when the key is absent, so the two maps keep the
                // same keys after a lookup as well.
                agrees = agrees && map.Lookup(key).GetString() == reference[key];
                break;
            case 2:
                map.RemoveKey(key);
                reference.erase(key);
                break;
            default:
                agrees = agrees && map.Contains(key) == (reference.count(key) == 1);
                break;
            }
        }
        Assert(38, agrees, "Lookup and Contains should agree with a reference map after every step");
        std::vector<std::pair<int, std::string>> walked;
        vekIntStringMapIT it(&map);
        while (it.Next())
            walked.emplace_back(it.GetPair()->GetKey(), it.GetPair()->GetValue().GetString());
        Assert(39, map.GetCount() == static_cast<int>(reference.size()) &&
                       walked == std::vector<std::pair<int, std::string>>(reference.begin(), reference.end()),
               "A walk should yield the reference map's keys and texts in order");
    }

    void TestPair()
    {
        vekIntStringPair bare(5);
        Assert(40, bare.GetKey() == 5 && bare.GetValue().IsEmpty(), "A pair made from a key should have an empty text");
        vekIntStringPair full(-2, "minus two");
        full.GetValue() += "!";
        Assert(41, full.GetKey() == -2 && SameText(full.GetValue(), "minus two!"), "GetValue should give the modifiable text");
        full.SetValue("x");
        AssertText(42, full.GetValue(), "x", "SetValue should replace the text");
    }

    void TestTimes()
    {
        SetBenchmark(new vekBenchmark());
        vekIntStringMapCO map;
        // Made once outside the timed loop, so that building a string from a number is not
        // measured.
        const vekString text("value");
        vekUTestProcessorTimer timer;
        // 7919 and 10000 share no factor, so i * 7919 % 10000 takes every value from 0 to 9999
        // once in scattered order: 0, 7919, 5838, 3757 and so on. The largest product, 9999 * 7919
        // = 79182081, fits in an int.
        for (int i = 0; i < 10000; ++i)
            map.SetAt(i * 7919 % 10000, text);
        AssertFactoredTime(50, timer.GetElapsed(), 2.77, "10000 map insertions too slow.");
        Assert(51, map.GetCount() == 10000, "10000 distinct keys should give 10000 entries");

        int found = 0;
        timer.Reset();
        for (int i = 0; i < 100000; ++i)
            found += map.Contains(i % 10000);
        AssertFactoredTime(52, timer.GetElapsed(), 0.61, "100000 map searches too slow.");
        Assert(53, found == 100000, "Every searched key should be found");

        int visited = 0;
        timer.Reset();
        for (int walk = 0; walk < 10; ++walk)
        {
            vekIntStringMapIT it(&map);
            // Starts below the smallest key, 0, so that the first pair of a walk counts as
            // ascending too.
            int previous = -1;
            while (it.Next())
            {
                const int key = it.GetPair()->GetKey();
                visited += key > previous;
                previous = key;
            }
        }
        AssertFactoredTime(54, timer.GetElapsed(), 0.1, "Ten walks over 10000 pairs too slow.");
        Assert(55, visited == 100000, "Every walk should visit every pair in ascending order");

        timer.Reset();
        for (int i = 0; i < 10000; ++i)
            map.RemoveKey(i);
        AssertFactoredTime(56, timer.GetElapsed(), 0.071, "10000 map deletions too slow.");
        Assert(57, map.GetCount() == 0, "Every entry should have been deleted");
    }
};

VEK_REGISTER_UTEST(vekIntStringMapCOUTest);
