// Paged item store, and the container and iterator bases it shares with every collection.

#include "vekContainer.h"
#include "vekIterator.h"
#include "vekPagedCO.h"
#include "vekUTest.h"

#include <cstdint>

namespace
{
// The smallest concrete collection: the base's own behaviour and nothing else.
class PlainContainer : public vekContainer
{
public:
    // Does nothing, so no storage stands behind the counts that TestContainerBase sets.
    void Expand() override {}
};
} // namespace

// Checks the bookkeeping of the container base first, then the page store built on it, then
// iterators walking that store. The page tests compare raw slot addresses, because callers may
// keep the pointers that AppendItem gives them. Each test builds its own collections, and within a
// test the steps build on the count left by the previous ones.
class vekPagedCOUTest : public vekUTest
{
public:
    // Each test has its own range of check numbers: 1, 20, 40, 60, 90 and 100 upwards.
    bool Run() override
    {
        TestContainerBase();
        TestPagesAndAddresses();
        TestShrink();
        TestExpectedCountConstructor();
        TestBadItemSizes();
        TestIterator();
        return HasPassed();
    }

private:
    void TestContainerBase()
    {
        PlainContainer c;
        Assert(1, c.GetCount() == 0 && c.GetMaxSize() == 0, "New container should have count 0 and max size 0");
        // Full means that the count has reached the max size, so 0 of 0 is full and empty at once.
        Assert(2, c.IsFull(), "New container should be full");
        Assert(3, c.IsEmpty(), "New container should be empty");
        Assert(4, !c.IsValidIndex(0), "Index 0 of an empty container should not be valid");
        c.SetMaxSize(500);
        Assert(5, c.GetMaxSize() == 500, "SetMaxSize(500) then GetMaxSize should give 500");
        Assert(6, !c.IsFull(), "Count 0 of max size 500 should not be full");
        c.InitialiseElement(20);
        Assert(7, c.GetCount() == 20, "InitialiseElement(20) should give count 20");
        // With count 20 the valid indexes run from 0 to 19, so both ends are tried on either side.
        Assert(8, !c.IsValidIndex(-1) && !c.IsValidIndex(20) && c.IsValidIndex(0) && c.IsValidIndex(19),
               "IsValidIndex should accept 0..count-1 only");
        c.Shrink(10);
        Assert(9, c.GetCount() == 10, "Shrink(10) should give count 10");

        PlainContainer other;
        other.InitialiseElement(3);
        // c has count 10 and max size 500 before this. Only the count is taken over, giving 3 of
        // 500.
        c = other;
        Assert(10, c.GetCount() == 3 && c.GetMaxSize() == 500, "Assignment should copy the count and keep the max size");
        c.Reset();
        Assert(11, c.IsEmpty() && c.GetMaxSize() == 500, "Reset should empty the container and keep the max size");
    }

    void TestPagesAndAddresses()
    {
        // Pages are 4096 bytes here, so 4096 / 1024 gives 4 slots a page and the fifth append
        // needs a second page.
        vekPagedCO paged(1024);
        Assert(20, paged.GetCount() == 0 && paged.GetMaxSize() == 0, "New paged collection should have count 0 and max size 0");
        Assert(21, paged.GetItemsPerPage() == 4, "Item size 1024 should give 4 items per page");

        unsigned char* first[5];
        for (unsigned char*& slot : first)
            slot = paged.AppendItem();
        bool apart = true;
        // The fifth slot is left out because it starts another page, which need not follow the
        // first in memory.
        for (int i = 1; i < 4; ++i)
            apart = apart && first[i] == first[0] + i * 1024;
        Assert(22, apart, "The first four slots should lie 1024 bytes apart in one page");
        Assert(23, paged.GetMaxSize() == 8 && paged.GetPageCount() == 2, "The fifth append should add a second page (max size 8)");
        Assert(24, paged.GetCount() == 5, "Five appends should give count 5");

        // Items written through the slots survive later appends: pages never move.
        for (int i = 0; i < 5; ++i)
            first[i][0] = static_cast<unsigned char>(i + 1);
        // This makes 25 items. At 4 a page they need 7 pages, hence the max size of 28 checked
        // after Reset.
        for (int i = 0; i < 20; ++i)
            paged.AppendItem();
        bool kept = true;
        for (int i = 0; i < 5; ++i)
            kept = kept && paged.GetItem(i) == first[i] && first[i][0] == i + 1;
        Assert(25, kept, "Slots should keep their address and contents across later appends");

        paged.Reset();
        Assert(26, paged.GetCount() == 0 && paged.GetPageCount() == 7 && paged.GetMaxSize() == 28,
               "Reset should empty the collection and keep its pages");
        bool reused = true;
        // Index 4 is again the start of the second page, so the old pages must be refilled in
        // their original order.
        for (int i = 0; i < 5; ++i)
            reused = reused && paged.AppendItem() == first[i];
        Assert(27, reused, "Appends after Reset should reuse the same slots in order");
        Assert(28, paged.GetPageCount() == 7, "Appends after Reset should allocate no page");

        bool indexed = true;
        for (int i = 0; i < 4; ++i)
            indexed = indexed && paged.GetItem(i) == first[0] + i * 1024;
        Assert(29, indexed && paged.GetItem(4) == first[4], "GetItem should answer page + (index mod 4) * 1024");
        // The count is 5, so 6 is the first index refused. Index 5 equals the count and would
        // append, which is why it is left to the next step.
        Assert(30, paged.GetItem(6) == nullptr && paged.GetItem(-1) == nullptr,
               "GetItem above the count or below 0 should answer null");
        // Index 5 lies on page 5 / 4 = 1 at slot 5 mod 4 = 1, which is 1024 bytes after first[4].
        unsigned char* appended = paged.GetItem(5);
        Assert(31, appended == first[4] + 1024 && paged.GetCount() == 6, "GetItem(count) should append the next slot");
        // The const reference selects the read-only overload. Index 6 now equals the count, the
        // very case in which the other overload would append.
        const vekPagedCO& readOnly = paged;
        Assert(32, readOnly.GetItem(6) == nullptr && readOnly.GetCount() == 6 && readOnly.GetItem(5) == appended,
               "The read-only GetItem should never append");
    }

    // Follows the count through cuts inside a page, at a page boundary and at the max size,
    // checking each time which slot the next append takes.
    void TestShrink()
    {
        vekPagedCO paged(1024);
        unsigned char* slots[6];
        for (unsigned char*& slot : slots)
            slot = paged.AppendItem();

        paged.Shrink(3);
        Assert(40, paged.GetCount() == 3, "Shrink(3) should give count 3");
        Assert(41, paged.GetItem(0) == slots[0] && paged.GetItem(2) == slots[2], "Items 0 to 2 should keep their addresses");
        // Index 3 is the last slot of the first page, at 3 * 1024 = 3072 bytes.
        Assert(42, paged.AppendItem() == slots[0] + 3072, "After Shrink(3) the next append should give page 1 + 3072");
        Assert(43, paged.AppendItem() == slots[4], "The append after that should give the second page");

        // Shrink to a whole number of full pages: the next append takes the page after them.
        paged.Shrink(4);
        Assert(44, paged.AppendItem() == slots[4], "After Shrink(4) the next append should start the second page");
        // The count is 5 here, so this call raises it to 8. Shrink sets the count within 0 to the
        // max size and does not only lower it.
        paged.Shrink(8);
        Assert(45, paged.GetCount() == 8 && paged.GetMaxSize() == 8, "Shrink to the max size should keep every page");
        // All 8 slots count as used, so this ninth item must get a third page, taking the max size
        // to 12.
        unsigned char* third = paged.AppendItem();
        Assert(46, paged.GetPageCount() == 3 && third != slots[0] && third != slots[4] && paged.GetItem(8) == third,
               "Shrink to the max size should make the next append allocate a new page, not overwrite one");
        bool earlier = paged.GetItem(4) == slots[4] && paged.GetItem(0) == slots[0];
        Assert(47, earlier, "Earlier slots should keep their addresses after a new page");

        // With three pages the request for 100 is cut to 12.
        paged.Shrink(100);
        Assert(48, paged.GetCount() == paged.GetMaxSize(), "Shrink beyond the max size should stop at the max size");
        // A negative count is taken as 0. The pages stay, so the next append gives the very first
        // slot again.
        paged.Shrink(-5);
        Assert(49, paged.GetCount() == 0 && paged.AppendItem() == slots[0], "Shrink below 0 should empty the collection");
    }

    // With an expected count, a page holds that many items if they fit in 16384 bytes, otherwise
    // as many whole items as do fit. Enough pages for the expected count are allocated at once.
    // For 512-byte items that is 16384 / 512 = 32 a page, and 27987 / 32 rounded up gives 875
    // pages.
    void TestExpectedCountConstructor()
    {
        struct Case
        {
            int itemSize;
            int expected;
            // Whole items only: 16384 / 24 is 682.67, so 682 are expected for the 24-byte case.
            int itemsPerPage;
            int pages;
        };
        const Case cases[] = {
            {512, 27987, 32, 875},
            {24, 98765, 682, 145},
            {8, 100, 100, 1},   // fits one page of expected items
            {16, 1024, 1024, 1}, // exactly 16384 bytes
        };
        // Four checks for each of four cases use the numbers 60 to 75.
        int check = 60;
        for (const Case& c : cases)
        {
            vekPagedCO paged(c.itemSize, c.expected);
            Assert(check++, paged.GetItemsPerPage() == c.itemsPerPage, "Wrong items per page for the expected count");
            // The max size may exceed the expected count because the last page is whole: 875 * 32
            // is 28000 for 27987 items.
            Assert(check++, paged.GetPageCount() == c.pages && paged.GetMaxSize() == c.pages * c.itemsPerPage,
                   "Wrong number of pages allocated up front");
            Assert(check++, paged.GetCount() == 0, "Pages allocated up front should hold no items");
            unsigned char* slot = paged.AppendItem();
            // An append that looked only at the count of 0, and not at the pages present, would
            // add a page too many.
            Assert(check++, slot != nullptr && paged.GetPageCount() == c.pages, "The first append should use the first page");
        }

        vekPagedCO none(64, 0);
        Assert(80, none.GetItemsPerPage() == 64 && none.GetPageCount() == 0,
               "An expected count of 0 should fall back to 4096-byte pages allocated on demand");
    }

    void TestBadItemSizes()
    {
        // The items per page come from dividing by the item size, so a size of 0 must be replaced
        // before that.
        vekPagedCO zero(0);
        Assert(90, zero.GetItemSize() == 1 && zero.AppendItem() != nullptr, "Item size 0 should be taken as 1");
        vekPagedCO huge(100000);
        Assert(91, huge.GetItemSize() == 4096 && huge.GetItemsPerPage() == 1, "Item size above 4096 should be taken as 4096");
        // Both corrections meet here: the size becomes 1, and 10 expected items of one byte fit a
        // single page of 10.
        vekPagedCO negative(-8, 10);
        Assert(92, negative.GetItemSize() == 1 && negative.GetItemsPerPage() == 10, "A negative item size should be taken as 1");
    }

    void TestIterator()
    {
        vekPagedCO paged(static_cast<int>(sizeof(int32_t)));
        // A slot is raw bytes, so each item is written and read through a cast to the type whose
        // size the constructor was given.
        for (int32_t i = 0; i < 100; ++i)
            *reinterpret_cast<int32_t*>(paged.AppendItem()) = i;

        // A new iterator stands before the first item, so Next must be called before the position
        // can be used.
        vekIterator it(&paged);
        Assert(100, it.GetPosition() == -1, "Before Next the position should be -1");
        int steps = 0;
        int lastAt = -1;
        bool inOrder = true;
        while (it.Next())
        {
            inOrder = inOrder && *reinterpret_cast<int32_t*>(paged.GetItem(it.GetPosition())) == steps;
            if (it.IsLast())
                lastAt = it.GetPosition();
            ++steps;
        }
        Assert(101, steps == 100 && inOrder, "A forward walk should visit the 100 items in order");
        Assert(102, lastAt == 99, "Walking forwards IsLast should be true at position 99 only");
        Assert(103, !it.IsValid(), "After the walk the iterator should not be valid");

        // The forward walk ended past the last item. Reset lets Prev start from the end, at
        // position 99.
        it.Reset();
        steps = 0;
        lastAt = -1;
        int expected = 99;
        inOrder = true;
        while (it.Prev())
        {
            // The expected position counts down only while the order holds. After a first mismatch
            // inOrder stays false.
            inOrder = inOrder && it.GetPosition() == expected--;
            if (it.IsLast())
                lastAt = it.GetPosition();
            ++steps;
        }
        Assert(104, steps == 100 && inOrder, "A backward walk should visit positions 99 down to 0");
        Assert(105, lastAt == 0, "Walking backwards IsLast should be true at position 0");

        // Appending during a forward walk extends the walk: the count is read at each step.
        vekIterator growing(&paged);
        int visited = 0;
        while (growing.Next())
        {
            // Position 99 comes up once, so a single item is added. Next then finds the count at
            // 101 and goes on to position 100 before stopping.
            if (growing.GetPosition() == 99)
                *reinterpret_cast<int32_t*>(paged.AppendItem()) = 100;
            ++visited;
        }
        Assert(106, visited == 101, "An item appended during a walk should be visited");

        vekIterator attached(static_cast<vekContainer*>(nullptr));
        Assert(107, attached.GetConstContainer() == nullptr && !attached.Next(), "An iterator without a container walks nothing");
        attached.AttachConst(&paged);
        Assert(108, attached.GetContainer() == nullptr && attached.GetConstContainer() == &paged,
               "AttachConst should set only the read-only container");
        // Prev steps down before the position is read, hence NO_CONTAINER - 1 below. Its answer is
        // not used, as only the index matters here.
        attached.Prev();
        Assert(109, attached.GetPosition() == vekIterator::NO_CONTAINER - 1,
               "After AttachConst the backward index should start at 9999999 until Reset");
        // The calls must run in this order. Reset answers the count, 101 after the append above,
        // and the first Prev then lands on 100.
        Assert(110, attached.Reset() == 101 && attached.Prev() && attached.GetPosition() == 100,
               "A backward walk after Reset should start at the last item");
        attached.Attach(&paged, 5);
        // SetMode answers the mode it replaces, so the 5 given to Attach comes back and 2 is left
        // in force.
        Assert(111, attached.GetContainer() == &paged && attached.SetMode(2) == 5, "Attach should set the container and the mode");
        // The iterator was last walking backwards from position 100. Next landing on 0 shows that
        // Attach dropped both the position and the direction.
        Assert(112, attached.Next() && attached.GetPosition() == 0, "Attach should turn the walk forwards again");
    }
};

VEK_REGISTER_UTEST(vekPagedCOUTest);
