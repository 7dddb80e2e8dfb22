// Sorted map of key texts to value texts and its iterator.

#include "vekString.h"
#include "vekStringMapCO.h"
#include "vekStringMapIT.h"
#include "vekStringPair.h"
#include "vekUTest.h"

namespace
{
// "key=value" of every pair, walked forwards or backwards.
vekString Walk(vekStringMapCO& map, bool backwards = false)
{
    vekString out;
    // The new iterator stands on no pair yet, so the first Next gives the lowest key and the first
    // Prev the highest, and one loop serves both directions.
    vekStringMapIT it(&map);
    while (backwards ? it.Prev() : it.Next())
    {
        const vekStringPair* pair = it.GetPair();
        // Every piece holds at least "=", so an empty result can only mean that no pair has been
        // written yet.
        if (!out.IsEmpty())
            out += " ";
        out += pair->GetKey();
        out += "=";
        out += pair->GetValue();
    }
    return out;
}
} // namespace

class vekStringMapCOUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestReplace();
        TestOrder();
        TestValue();
        TestPair();
        return HasPassed();
    }

private:
    void TestReplace()
    {
        vekStringMapCO map;
        map.Add("Key", "1");
        map.Add("KEY", "2");
        const vekStringPair* pair = map.FindPair("key");
        // The comparison with case shows that the key's spelling was replaced too, "Key" by "KEY",
        // and not just the value.
        Assert(1, map.GetCount() == 1 && pair && pair->GetKey().CompareWithCase("KEY") && SameText(pair->GetValue(), "2"),
               "Adding an equal key should leave one pair, the new one");
        Assert(2, map.Contains("kEy") && !map.Contains("Keys") && !map.Contains(""), "Contains should find keys ignoring case");
        map.Remove("absent");
        Assert(3, map.GetCount() == 1, "Remove of an absent key should change nothing");
        map.Remove("key");
        Assert(4, map.GetCount() == 0 && !map.Contains("Key"), "Remove should delete the pair of an equal key");
    }

    void TestOrder()
    {
        vekStringMapCO map;
        // The mixed case shows that folding goes to lower case: "_" is 95, below "a" (97) but
        // above "A" (65), so "_x" comes first. "Apple" precedes "apple2" because the shorter of
        // two keys with the same beginning sorts first.
        const char* keys[] = {"pear", "Apple", "banana", "apple2", "Cherry", "_x", "B"};
        for (const char* key : keys)
            map.Add(key, "v");
        AssertText(10, Walk(map), "_x=v Apple=v apple2=v B=v banana=v Cherry=v pear=v",
               "Iterating should give the pairs in ascending key order ignoring case");
        AssertText(11, Walk(map, true), "pear=v Cherry=v banana=v B=v apple2=v Apple=v _x=v", "Iterating backwards should give the reverse");

        vekStringMapIT it(&map);
        it.Next();
        it.Next();
        // Two calls of Next left the iterator at index 1, on "Apple". "aa" sorts between "_x" and
        // "Apple" and takes that index, so GetPair must look the pair up again rather than keep
        // the old one.
        map.Add("aa", "new");
        Assert(12, it.GetPair() && SameText(it.GetPair()->GetKey(), "aa"), "After the map changed the iterator should fetch the pair at its index");
        it.SetPosition(99);
        Assert(13, it.GetPair() == nullptr, "A position outside the map should give no pair");
        map.Reset();
        Assert(14, map.GetCount() == 0 && Walk(map).IsEmpty(), "Reset should empty the map");
    }

    void TestValue()
    {
        vekStringMapCO map;
        // The reference points at the value inside the map. It is written before any other key is
        // added, and the lookup below with another case must find that same pair.
        vekString& value = map.Value("Colour");
        Assert(20, map.GetCount() == 1 && value.IsEmpty(), "Value of an absent key should insert a pair with an empty value");
        value = "red";
        Assert(21, SameText(map.Value("COLOUR"), "red") && map.GetCount() == 1, "Writing through Value should change the stored value");
    }

    void TestPair()
    {
        vekStringPair keyOnly("k");
        vekStringPair both("k", "v");
        keyOnly.SetValue("w");
        Assert(30, SameText(keyOnly.GetKey(), "k") && SameText(keyOnly.GetValue(), "w") && SameText(both.GetValue(), "v"), "A pair should keep its key and value");
    }
};

VEK_REGISTER_UTEST(vekStringMapCOUTest);
