// Ordered skip list of untyped items.

#include "vekBenchmark.h"
#include "vekSkipList.h"
#include "vekSkipListNode.h"
#include "vekUTest.h"
#include "vekUTestProcessorTimer.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <vector>

namespace
{
// Checks an ordered skip list by running it through small scenarios and comparing counts, lookups
// and links with the expected result. Most scenarios store plain integers cast to pointers, which
// are never dereferenced; the ownership scenarios store heap boxes and hand the list a comparison
// and a delete callback. The callbacks are free functions, so they report back through file-level
// pointers that a test aims at its own local vector and clears before that vector dies. Order and
// link checks share two helpers, one walking the lowest level into a vector and one comparing both
// link directions on every level.
void* SkipListItem(intptr_t n)
{
    return reinterpret_cast<void*>(n);
}

// Undoes the cast made by SkipListItem. The node must not be null, and the result is only
// meaningful for lists of cast integers: in a list of boxes it would be an address.
intptr_t Value(const vekSkipListNode* node)
{
    return reinterpret_cast<intptr_t>(node->GetItem());
}

// Items are boxed integers: equal values compare equal whatever their address.
struct Box
{
    // The sort key. RetireBox overwrites it, so it may change only once the list has let go of the
    // box.
    int value;
};

// Receives the values DeleteBox frees, in order. Null means that nothing is recorded.
std::vector<int>* s_skipListDeleted = nullptr;

// Answers by comparing rather than by subtracting, because a difference such as -2147483648 - 1
// would overflow int and could give the wrong sign.
int CompareBoxes(const void* a, const void* b)
{
    const int x = static_cast<const Box*>(a)->value;
    const int y = static_cast<const Box*>(b)->value;
    return x < y ? -1 : (x > y ? 1 : 0);
}

void DeleteBox(void* item)
{
    // The list hands over ownership here. The value has to be recorded before the delete, since
    // the box can't be read afterwards.
    Box* box = static_cast<Box*>(item);
    if (s_skipListDeleted)
        s_skipListDeleted->push_back(box->value);
    delete box;
}

// Replaced boxes are retired rather than deleted: they keep a value no live box has, so a
// search that still reached one would be seen.
constexpr int RETIRED = -1;
// Takes over ownership of the retired boxes. RetireBox uses it without a null check, so it must be
// set for as long as a list with that callback exists.
std::vector<Box*>* s_retired = nullptr;
// Once set it stays set, so one check after many searches covers them all. Only the start of the
// test clears it.
bool s_comparedRetired = false;

// Looks at both arguments, so it doesn't matter on which side the list passes its own item. The
// order is the same as with CompareBoxes; only the flag is added.
int CompareLiveBoxes(const void* a, const void* b)
{
    if (static_cast<const Box*>(a)->value == RETIRED || static_cast<const Box*>(b)->value == RETIRED)
        s_comparedRetired = true;
    return CompareBoxes(a, b);
}

// The memory stays allocated, so a late comparison reads a valid box holding RETIRED instead of
// freed memory. The test deletes the boxes once the list is gone.
void RetireBox(void* item)
{
    Box* box = static_cast<Box*>(item);
    box->value = RETIRED;
    s_retired->push_back(box);
}

} // namespace

class vekSkipListUTest : public vekUTest
{
public:
    bool Run() override
    {
        // A fixed seed repeats the same random sequence on each run with the same C library, so a
        // failure in TestAgainstReference can be reproduced.
        std::srand(12345);
        TestInsertFindReset();
        TestOrderAndLinks();
        TestHeadRemoval();
        TestWholePointerComparison();
        TestDeleteCallback();
        TestReplacedItemsLeaveNoTrace();
        TestSetItemInPlace();
        TestAgainstReference();
        TestTimes();
        return HasPassed();
    }

private:
    // Covers the basic contract, including null arguments, with the same 100 items inserted in
    // rising and then in falling order.
    void TestInsertFindReset()
    {
        vekSkipList list;
        Assert(1, list.GetCount() == 0 && list.GetMaxSize() == 2147483647 && !list.IsFull(), "A new skip list is empty and never full");
        Assert(2, list.Find(SkipListItem(1)) == nullptr && list.GetNodeAt(0) == nullptr, "An empty list finds nothing");
        // Because null is refused, the integer 0 can't be stored: SkipListItem(0) is a null
        // pointer. That is why the stored values in these tests start at 1 or higher.
        Assert(3, list.Insert(nullptr) == nullptr && list.GetCount() == 0, "Insert of null should be refused");
        Assert(4, list.Find(nullptr) == nullptr, "Find of null should answer null");
        // Must simply return. TestAgainstReference depends on this when it passes on the null that
        // Find gives for an absent item.
        list.RemoveNode(nullptr);

        for (intptr_t i = 1; i <= 100; ++i)
            list.Insert(SkipListItem(i));
        Assert(5, list.GetCount() == 100, "Inserting 1 to 100 should give count 100");
        Assert(6, list.Find(SkipListItem(100)) != nullptr && Value(list.Find(SkipListItem(100))) == 100, "100 should be found");
        Assert(7, list.Find(SkipListItem(101)) == nullptr && list.Find(SkipListItem(0)) == nullptr, "101 and 0 should not be found");
        list.Reset();
        Assert(8, list.GetCount() == 0 && list.Find(SkipListItem(50)) == nullptr, "Reset should empty the list");

        // In falling order each item is smaller than all those before it, so every insertion after
        // the first changes the head, while the rising loop above always adds at the tail.
        for (intptr_t i = 100; i >= 1; --i)
            list.Insert(SkipListItem(i));
        Assert(9, list.GetCount() == 100, "Inserting 100 down to 1 should give count 100");
        // An equal item is already held, so Insert answers the existing node instead of linking a
        // second one.
        vekSkipListNode* node = list.Insert(SkipListItem(100));
        Assert(10, list.GetCount() == 100 && node == list.Find(SkipListItem(100)), "Inserting 100 again should keep the count and the node");
        list.RemoveNode(node);
        Assert(11, list.GetCount() == 99 && list.Find(SkipListItem(100)) == nullptr, "Removing the node of 100 should leave 99 without 100");
        list.Shrink(5);
        Assert(12, list.GetCount() == 99, "Shrink should not change a skip list");
        // Indexes start at 0, so 99 items fill 0 to 98. With 100 removed, index 98 holds 99, and
        // index 99 is the first one outside.
        Assert(13, list.GetNodeAt(99) == nullptr && list.GetNodeAt(-1) == nullptr && Value(list.GetNodeAt(98)) == 99,
               "GetNodeAt should answer null outside the list");
    }

    void TestOrderAndLinks()
    {
        vekSkipList list;
        for (intptr_t v : {3, 2, 5, 4, 1})
            list.Insert(SkipListItem(v));
        Assert(20, Chain(list) == std::vector<intptr_t>({1, 2, 3, 4, 5}), "The level-0 chain from the head should be 1 to 5");
        // LinksConsistent starts at the head on each level, so the head must be tall enough to
        // reach them all.
        Assert(21, list.GetNodeAt(0)->GetLevelCount() == 16, "The head should have 16 levels");
        // All five values are present already, so each insertion is a replacement and must leave
        // the links as they were.
        for (intptr_t v : {5, 1, 3, 2, 4})
            list.Insert(SkipListItem(v));
        Assert(22, Chain(list) == std::vector<intptr_t>({1, 2, 3, 4, 5}) && list.GetCount() == 5,
               "Replacing the items in another order should keep the order and the count");
        Assert(23, LinksConsistent(list), "Forward and backward links should agree on every level");
    }

    void TestHeadRemoval()
    {
        vekSkipList list;
        for (intptr_t v : {30, 10, 20})
            list.Insert(SkipListItem(v));
        // This pointer is kept through the insertion and the removal below, to show that the head
        // node itself stays while its item changes.
        vekSkipListNode* head = list.GetNodeAt(0);
        Assert(30, Value(head) == 10, "The head should hold the smallest item");
        // The 5 takes over the head node and 10 moves to another node. A caller that kept a
        // pointer to the head node would now read 5 from it, not 10.
        vekSkipListNode* smaller = list.Insert(SkipListItem(5));
        Assert(31, smaller == head && Value(head) == 5 && Chain(list) == std::vector<intptr_t>({5, 10, 20, 30}),
               "A new smallest item should go into the head node");
        // Goes the other way: 5 leaves, and the next item, 10, is back in the same node. Removing
        // the head therefore doesn't end the life of that node while other items remain.
        list.RemoveNode(head);
        Assert(32, list.GetNodeAt(0) == head && Value(head) == 10 && head->GetLevelCount() == 16,
               "Removing the head should keep the head node with the next smallest item");
        Assert(33, Chain(list) == std::vector<intptr_t>({10, 20, 30}) && LinksConsistent(list), "The rest should stay linked in order");
        // The head is asked for anew each time, and the three calls take out 10, 20 and 30. Only
        // the last one leaves no head at all.
        list.RemoveNode(list.GetNodeAt(0));
        list.RemoveNode(list.GetNodeAt(0));
        list.RemoveNode(list.GetNodeAt(0));
        Assert(34, list.GetCount() == 0 && list.GetNodeAt(0) == nullptr && list.Find(SkipListItem(30)) == nullptr,
               "Removing the last item should empty the list");
        list.Insert(SkipListItem(7));
        Assert(35, list.GetCount() == 1 && Value(list.GetNodeAt(0)) == 7, "An emptied list should take new items");
    }

    void TestWholePointerComparison()
    {
        // With 32-bit pointers there are no bits above bit 31 to tell apart, and the shift below
        // would be too wide for intptr_t.
        if (sizeof(void*) < 8)
            return;
        // Items that differ only above bit 31 are different items, ordered by their whole value.
        const intptr_t high = static_cast<intptr_t>(1) << 32;
        vekSkipList list;
        // The value high + 5 is 4294967301, whose low 32 bits are 5. A comparison cut down to 32
        // bits would take it for the plain 5 inserted next and replace it, giving count 2.
        list.Insert(SkipListItem(high + 5));
        list.Insert(SkipListItem(5));
        list.Insert(SkipListItem(high + 1));
        Assert(40, list.GetCount() == 3, "Pointers equal in their low 32 bits should not replace each other");
        // By the low halves alone, high + 1 would come before 5; by whole values it comes after.
        Assert(41, Chain(list) == std::vector<intptr_t>({5, high + 1, high + 5}), "Pointers should order by their whole value");
        // The low halves of these two are 0 and 1, so a comparison of the low halves would answer
        // with the opposite sign.
        Assert(42, vekSkipList::ComparePointers(SkipListItem(high), SkipListItem(1)) > 0 && vekSkipList::ComparePointers(SkipListItem(1), SkipListItem(high)) < 0 &&
                       vekSkipList::ComparePointers(SkipListItem(high), SkipListItem(high)) == 0,
               "The default comparison should compare whole pointer values");
        // UINTPTR_MAX >> 1 has every bit but the highest, and the complement leaves just that one.
        // Read as a signed number it is negative and would sort below 1.
        void* top = reinterpret_cast<void*>(~(UINTPTR_MAX >> 1)); // only the highest bit set
        Assert(43, vekSkipList::ComparePointers(top, SkipListItem(1)) > 0, "Pointer values should compare unsigned");
    }

    // The list owns its boxes here. The vector of deleted values shows both that each box is freed
    // once and when that happens.
    void TestDeleteCallback()
    {
        std::vector<int> deleted;
        s_skipListDeleted = &deleted;
        {
            vekSkipList list(&CompareBoxes, &DeleteBox);
            for (int v : {4, 2, 6})
                list.Insert(new Box{v});
            Box* replacement = new Box{2};
            // The list holds 4, 2 and 6, and the new box equals the 2. The old box goes to
            // DeleteBox, and the node now holds the new one.
            vekSkipListNode* node = list.Insert(replacement);
            Assert(50, deleted == std::vector<int>({2}) && node->GetItem() == replacement && list.GetCount() == 3,
                   "Replacing an equal item should hand the old one to the delete callback");
            // Here the old and the new item are the same pointer. Passing it to the callback would
            // free a box the list still holds.
            list.Insert(replacement);
            Assert(51, deleted.size() == 1 && list.Find(replacement)->GetItem() == replacement,
                   "Inserting the held item again must not delete it");
            // The probe is only a key for Find. It lives on the stack and must never be inserted,
            // because DeleteBox would then delete it.
            Box probe{6};
            list.RemoveNode(list.Find(&probe));
            Assert(52, deleted == std::vector<int>({2, 6}) && list.GetCount() == 2, "RemoveNode should delete the removed item");
            // Inserted last but smallest, so the order in which the destructor deletes, 1, 2, 4,
            // can't be mistaken for the order of insertion.
            list.Insert(new Box{1});
        }
        Assert(53, deleted == std::vector<int>({2, 6, 1, 2, 4}), "Destroying the list should delete every item, smallest first");
        s_skipListDeleted = nullptr;
    }

    void TestReplacedItemsLeaveNoTrace()
    {
        // Searches must compare with the items the nodes hold now, not with the ones
        // they replaced, wherever the replaced node stands.
        std::vector<Box*> retired;
        s_retired = &retired;
        s_comparedRetired = false;
        {
            vekSkipList list(&CompareLiveBoxes, &RetireBox);
            // 17 and 60 share no factor, so i * 17 % 60 gives each value from 0 to 59 once, in
            // scattered order: 0, 17, 34, 51, 8 and so on.
            for (int i = 0; i < 60; ++i)
                list.Insert(new Box{i * 17 % 60});
            // Holds, by value, the box that should be in the list after the replacements.
            std::vector<Box*> current(60);
            for (int i = 0; i < 60; ++i)
            {
                // 23 shares no factor with 60 either, so every value is replaced exactly once, in
                // another order: 0, 23, 46, 9. This reaches the head, the tail and the nodes
                // between.
                current[static_cast<size_t>(i * 23 % 60)] = new Box{i * 23 % 60};
                list.Insert(current[static_cast<size_t>(i * 23 % 60)]);
            }
            bool allCurrent = true;
            for (int v = 0; v < 60; ++v)
            {
                Box probe{v};
                vekSkipListNode* node = list.Find(&probe);
                allCurrent = allCurrent && node && node->GetItem() == current[static_cast<size_t>(v)];
            }
            Assert(55, list.GetCount() == 60 && allCurrent, "Every value should be found in the box that replaced it");
            Assert(56, !s_comparedRetired, "A search compared with a replaced item");
            // Both lie outside 0 to 59, and neither equals RETIRED, so the probes can't set the
            // flag themselves.
            Box below{-5};
            Box above{100};
            Assert(57, !list.Find(&below) && !list.Find(&above) && !s_comparedRetired, "Values outside the list should not be found");
        }
        // 60 boxes were retired when they were replaced, and 60 more when the list was destroyed
        // at the end of the block.
        Assert(58, retired.size() == 120, "Every box should leave through the delete callback");
        for (Box* box : retired)
            delete box;
        s_retired = nullptr;
    }

    void TestSetItemInPlace()
    {
        // A node's item set from outside, keeping the order, is what searches see next.
        vekSkipList list;
        for (intptr_t v = 10; v <= 200; v += 10)
            list.Insert(SkipListItem(v));
        vekSkipListNode* node = list.Find(SkipListItem(50));
        // 55 still lies between the neighbours 40 and 60. A value outside that gap would break the
        // order that searches rely on.
        node->SetItem(SkipListItem(55));
        Assert(59, list.Find(SkipListItem(55)) == node && list.Find(SkipListItem(50)) == nullptr && Value(list.Find(SkipListItem(60))) == 60,
               "Searches should see an item set in place");
    }

    void TestAgainstReference()
    {
        // Random inserts and removals against std::set, over keys that collide often.
        vekSkipList list;
        std::set<intptr_t> reference;
        bool findsAgree = true;
        for (int step = 0; step < 4000; ++step)
        {
            // Keys run from 1 to 500, which keeps out 0, the null item. With 4000 steps over 500
            // keys, many insertions meet a key that is present and many removals one that is
            // absent.
            const intptr_t v = 1 + std::rand() % 500;
            if (std::rand() % 3 == 0)
            {
                // For an absent key Find gives null and RemoveNode does nothing, which matches
                // erase on a key the set doesn't hold.
                list.RemoveNode(list.Find(SkipListItem(v)));
                reference.erase(v);
            }
            else
            {
                list.Insert(SkipListItem(v));
                reference.insert(v);
            }
            const intptr_t probe = 1 + std::rand() % 500;
            // The result is gathered over all steps, so one disagreement anywhere fails the single
            // assertion after the loop.
            findsAgree = findsAgree && ((list.Find(SkipListItem(probe)) != nullptr) == (reference.count(probe) == 1));
        }
        Assert(60, findsAgree, "Find should agree with a reference set after every step");
        Assert(61, list.GetCount() == static_cast<int>(reference.size()), "The count should agree with the reference set");
        Assert(62, Chain(list) == std::vector<intptr_t>(reference.begin(), reference.end()), "The order should agree with the reference set");
        Assert(63, LinksConsistent(list), "Links should stay consistent after random changes");
    }

    void TestTimes()
    {
        SetBenchmark(new vekBenchmark());
        // Processor time, best of five runs: wall time and single runs are at the mercy of
        // other programs on a loaded machine.
        double inserting = 1e300;
        double searching = 1e300;
        double deleting = 1e300;
        int found = 0;
        int left = 0;
        for (int run = 0; run < 5; ++run)
        {
            vekSkipList list;
            vekUTestProcessorTimer timer;
            // 7919 shares no factor with 1000, so the formula gives each value from 1 to 1000
            // once, in scattered order: i = 1 gives 920, i = 2 gives 839. No insertion is a
            // replacement.
            for (intptr_t i = 1; i <= 1000; ++i)
                list.Insert(SkipListItem(i * 7919 % 1000 + 1));
            inserting = std::min(inserting, timer.GetElapsed());
            // Cleared for each run, so the check below sees one run's 10000 hits and not the sum
            // of five.
            found = 0;
            // Restarts the measurement, so the searches aren't charged with the time of the
            // insertions.
            timer.Reset();
            for (intptr_t i = 0; i < 10000; ++i)
                found += list.Find(SkipListItem(i % 1000 + 1)) != nullptr;
            searching = std::min(searching, timer.GetElapsed());
            timer.Reset();
            // Rising order means that each removal takes the current head. The time includes the
            // Find that supplies the node.
            for (intptr_t i = 1; i <= 1000; ++i)
                list.RemoveNode(list.Find(SkipListItem(i)));
            deleting = std::min(deleting, timer.GetElapsed());
            left = list.GetCount();
        }
        AssertFactoredTime(70, inserting, 0.06, "1000 skip-list insertions too slow.");
        AssertFactoredTime(71, searching, 0.06, "10000 searches in 1000 nodes too slow.");
        Assert(72, found == 10000, "Every searched item should be found");
        AssertFactoredTime(73, deleting, 0.06, "1000 deletions too slow.");
        Assert(74, left == 0, "Every item should have been deleted");
    }

    // Level 0 links every node, so this walk yields the whole list in order. An empty list has no
    // head and gives an empty vector.
    static std::vector<intptr_t> Chain(const vekSkipList& list)
    {
        std::vector<intptr_t> values;
        for (vekSkipListNode* node = list.GetNodeAt(0); node; node = node->GetForward(0))
            values.push_back(Value(node));
        return values;
    }

    // On every level, each forward link is matched by the backward link of the node it
    // reaches, and the level's items ascend.
    static bool LinksConsistent(const vekSkipList& list)
    {
        // An empty list has no links to disagree and counts as consistent.
        vekSkipListNode* head = list.GetNodeAt(0);
        if (!head)
            return true;
        for (int level = 0; level < vekSkipListNode::MAX_LEVELS; ++level)
        {
            // Nothing stands before the head, so a backward link there would be left over from an
            // earlier change.
            if (head->GetBackward(level))
                return false;
            for (vekSkipListNode* node = head; node->GetForward(level); node = node->GetForward(level))
            {
                vekSkipListNode* next = node->GetForward(level);
                // The comparison is strict: two equal neighbours would mean that a duplicate was
                // linked instead of replaced.
                if (next->GetBackward(level) != node || Value(next) <= Value(node))
                    return false;
            }
        }
        return true;
    }
};

VEK_REGISTER_UTEST(vekSkipListUTest);
