// Feature collections: growth by 32, the current index (find, take, set), index checks that
// answer null outside the collection, and ownership: every feature is deleted exactly once,
// by Reset, by Shrink past its index or by the collection's end.

#include "vekBox.h"
#include "vekFeature.h"
#include "vekFeatureCO.h"
#include "vekUTest.h"

#include <set>

namespace {

// A feature that records its deletion.
class CountedFeature : public vekFeature
{
public:
    // The feature keeps a reference to the caller's set and writes to it when destroyed, so the
    // set must outlive every feature made with it. A multiset is used because a second deletion of
    // the same id adds a second entry, which a plain set would hide.
    explicit CountedFeature(std::multiset<int>& deleted, int id) : m_deleted(deleted), m_id(id) {}
    ~CountedFeature() override { m_deleted.insert(m_id); }
    int GetId() const { return m_id; }

private:
    std::multiset<int>& m_deleted;
    int m_id;
};

} // namespace

// Features are handed over as raw pointers from new and are not deleted by the tests, since the
// collection owns them. Pointers kept on the side, such as items and first, are only for comparing
// and are good as long as the collection holds the feature.
class vekFeatureCOUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestGrowth();
        TestCurrentIndex();
        TestIndexChecks();
        TestOwnership();
        return HasPassed();
    }

private:
    void TestGrowth()
    {
        vekFeatureCO features;
        Assert(1, features.GetMaxSize() == 0 && features.GetCount() == 0, "A new collection should have no room");
        Assert(2, features.Add(new vekBox()) == 0, "The first feature should get index 0");
        Assert(3, features.GetMaxSize() == 32, "The first feature should make room for 32");
        // The loop starts at 1 because one feature is already held. It ends with 32 features in 32
        // slots, where IsFull only means that the next Add has to grow: the 33rd still succeeds.
        for (int i = 1; i < 32; ++i)
            features.Add(new vekBox());
        Assert(4, features.GetMaxSize() == 32 && features.IsFull(), "32 features should fill the first 32 slots");
        Assert(5, features.Add(new vekBox()) == 32, "The 33rd feature should get index 32");
        Assert(6, features.GetMaxSize() == 64, "The 33rd feature should grow the room to 64");
    }

    // The checks build on each other, so their order matters. The current index goes from -1 to 1
    // and 2 by Find, back to -1 by TakeCurrentIndex, to 1 and then 0 by SetCurrent, and to -1
    // again by the failed Find.
    void TestCurrentIndex()
    {
        vekFeatureCO features;
        vekFeature* items[3];
        // The loop variable is a reference to the array slot, so each pointer is stored in items
        // in the same expression that hands it to the collection.
        for (vekFeature*& item : items)
            features.Add(item = new vekBox());
        Assert(10, !features.HasCurrent() && features.GetCurrentIndex() == -1, "A new collection should have no current");
        Assert(11, features.Find(items[1]) == 1 && features.GetCurrentIndex() == 1,
               "Find of the second feature should make index 1 current");
        Assert(12, features.GetCurrent() == items[1], "The current feature should be the one found");
        features.Find(items[2]);
        Assert(13, features.TakeCurrentIndex() == 2, "TakeCurrentIndex after finding the third should answer 2");
        Assert(14, !features.HasCurrent(), "After TakeCurrentIndex there should be no current");
        Assert(15, features.SetCurrent(1, false) == -1, "SetCurrent should answer the previous index -1");
        Assert(16, features.HasCurrent() && features.IsCurrentValid(), "SetCurrent (1) should make index 1 current");
        Assert(17, features.SetCurrent(0, true) == 1 && features.GetCurrentFlag(),
               "SetCurrent should answer the previous index 1 and keep the flag");
        // This box is made like the held ones, so Find has to go by address and not by content. It
        // lives on the stack and must not be added, because the collection would delete it.
        const vekBox stranger;
        Assert(18, features.Find(&stranger) == -1 && !features.HasCurrent(),
               "Find of a feature that is not held should clear the current index");
        // Validity follows the count, not the room: index 3 lies within the 32 slots but holds no
        // feature.
        Assert(19, !features.IsValidIndex(3) && features.IsValidIndex(2) && !features.IsValidIndex(-1),
               "With three features only the indexes 0 to 2 should be valid");
    }

    // Index checks answer null instead of reading outside the item array.
    void TestIndexChecks()
    {
        vekFeatureCO features;
        Assert(20, features.GetAt(0) == nullptr && features.GetCurrent() == nullptr,
               "An empty collection should answer null for index 0 and for its current");
        vekFeature* first = new vekBox();
        features.Add(first);
        struct Case
        {
            int index;
            bool held;
        };
        // The indexes sit at the borders: -1 is the value for no current, 0 is held, 1 is the
        // first free slot, 31 is the last slot of the room, 32 is the first beyond it, and 1000000
        // is far outside.
        const Case cases[] = {{-1, false}, {0, true}, {1, false}, {31, false}, {32, false}, {1000000, false}};
        // Each case uses two numbers, so six cases take 21 to 32. Three more cases would still fit
        // below the fixed number 40.
        int check = 21;
        for (const Case& c : cases)
        {
            vekString message;
            message.Format("GetAt (%d) with one feature should answer %s", c.index, c.held ? "it" : "null");
            Assert(check++, (features.GetAt(c.index) == first) == c.held && (c.held || features.GetAt(c.index) == nullptr),
                   message);
            // Whatever index is set here, GetCurrent must answer null unless a feature is held
            // there.
            features.SetCurrent(c.index, false);
            message.Format("GetCurrent at index %d should answer %s", c.index, c.held ? "the feature" : "null");
            Assert(check++, c.held ? features.GetCurrent() == first : features.GetCurrent() == nullptr, message);
        }
        Assert(40, features[0] == first && features[5] == nullptr, "The index operator should check like GetAt");
    }

    void TestOwnership()
    {
        // Declared outside the inner block so that it is still alive when the collection's
        // destructor deletes the last features, which write their ids to it.
        std::multiset<int> deleted;
        {
            vekFeatureCO features;
            for (int i = 0; i < 4; ++i)
                features.Add(new CountedFeature(deleted, i));
            // The current index is put on the feature that Shrink is about to delete. Check 53 can
            // then show that Shrink leaves the number 3 standing, although no feature is held
            // there any more.
            features.SetCurrent(3, false);
            features.Shrink(3);
            Assert(50, features.GetCount() == 3, "Shrink (3) should leave three features");
            Assert(51, deleted == std::multiset<int>{3}, "Shrink (3) should delete only the fourth feature");
            Assert(52, static_cast<CountedFeature*>(features.GetAt(2))->GetId() == 2,
                   "The third feature should be unchanged by Shrink (3)");
            Assert(53, features.GetCurrentIndex() == 3, "Shrink should leave the current index");
            features.Shrink(5);
            Assert(54, features.GetCount() == 3, "Shrink to more than the count should change nothing");
            // The null item takes a slot of its own at index 3, making the count 4. Shrink (2)
            // then drops indexes 2 and 3, that is feature 2 and the null, and only id 2 is added
            // to the record.
            features.Add(nullptr);
            features.Shrink(2);
            Assert(55, features.GetCount() == 2 && deleted == std::multiset<int>{2, 3},
                   "Shrink (2) should skip the null item and delete the third feature once");
            features.Reset();
            Assert(56, features.GetCount() == 0 && !features.HasCurrent() && deleted == std::multiset<int>{0, 1, 2, 3},
                   "Reset should delete the rest and clear the current index");
            // These two go into a collection that has been reset, which shows that it can be used
            // again. Nothing removes them explicitly, so only the destructor at the end of the
            // block can record 7 and 8.
            features.Add(new CountedFeature(deleted, 7));
            features.Add(new CountedFeature(deleted, 8));
        }
        Assert(57, deleted == std::multiset<int>{0, 1, 2, 3, 7, 8},
               "The collection's end should delete the features added after Reset, each once");
    }
};

VEK_REGISTER_UTEST(vekFeatureCOUTest);
