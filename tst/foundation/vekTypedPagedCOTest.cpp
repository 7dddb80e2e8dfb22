// The typed paged collection owns copies of its items: each item made once and destroyed
// once, across page boundaries, on Shrink, Reset and destruction; an item of the
// collection itself may be appended; a copy that throws leaves neither a counted slot nor
// a destructor call on memory that never held an item.

#include "vekTypedPagedCO.h"
#include "vekUTest.h"

#include <cstdint>
#include <stdexcept>

namespace
{
// Counts live items and destructor calls on anything that is not a live item.
struct Tracked
{
    static constexpr uint32_t ALIVE = 0x5A17E11Eu;
    static inline int s_live = 0;
    static inline int s_strayDestructions = 0;
    static inline bool s_refuseNextCopy = false;

    explicit Tracked(int value) : m_value(value) { ++s_live; }
    Tracked(const Tracked& other) : m_value(other.m_value)
    {
        if (s_refuseNextCopy)
        {
            s_refuseNextCopy = false;
            throw std::runtime_error("copy refused");
        }
        ++s_live;
    }
    Tracked& operator=(const Tracked&) = delete;
    ~Tracked()
    {
        if (m_mark != ALIVE)
            ++s_strayDestructions;
        else
            --s_live;
        m_mark = 0;
    }

    int m_value;
    uint32_t m_mark = ALIVE;
};

// Three items to a page, so ten items span four pages.
class TrackedCO : public vekTypedPagedCO<Tracked>
{
public:
    TrackedCO() : vekTypedPagedCO(3) {}
    using vekTypedPagedCO::AppendCopy;
};

bool HoldsValues(const TrackedCO& items, int count, int shift = 0)
{
    if (items.GetCount() != count)
        return false;
    for (int i = 0; i < count; ++i)
        if (items.GetItemAt(i) == nullptr || items.GetItemAt(i)->m_value != i + shift)
            return false;
    return items.GetItemAt(count) == nullptr && items.GetItemAt(-1) == nullptr;
}
} // namespace

class vekTypedPagedCOTest : public vekUTest
{
public:
    bool Run() override
    {
        {
            TrackedCO items;
            for (int i = 0; i < 9; ++i)
                items.AppendCopy(Tracked(i));
            Assert(1, HoldsValues(items, 9) && Tracked::s_live == 9, "Nine appended items should be held in order, each once");

            // The tenth item starts a new page; the item copied lives on the first page.
            items.AppendCopy(*items.GetItemAt(0));
            Assert(2, items.GetCount() == 10 && items.GetItemAt(9)->m_value == 0 && Tracked::s_live == 10,
                   "An item of the collection appended at a page boundary should be copied whole");
            items.Shrink(9);

            const Tracked refused(42);
            Tracked::s_refuseNextCopy = true;
            bool threw = false;
            try
            {
                items.AppendCopy(refused);
            }
            catch (const std::runtime_error&)
            {
                threw = true;
            }
            Assert(3, threw && HoldsValues(items, 9) && Tracked::s_live == 10,
                   "A copy that throws should leave the count and the items as they were");
            items.AppendCopy(Tracked(9));
            Assert(4, HoldsValues(items, 10), "The slot given back after a throwing copy should take the next item");

            const Tracked* first = items.GetItemAt(0);
            items.Shrink(4);
            Assert(5, HoldsValues(items, 4) && Tracked::s_live == 5,
                   "Shrink should destroy the items from the new count on, across pages");
            items.Shrink(8);
            Assert(6, HoldsValues(items, 4), "Shrink should never raise the count");
            items.Reset();
            Assert(7, items.GetCount() == 0 && Tracked::s_live == 1, "Reset should destroy every item");
            items.AppendCopy(Tracked(0));
            Assert(8, items.GetItemAt(0) == first && HoldsValues(items, 1),
                   "After Reset the first slot of the kept pages should be used again");
            for (int i = 1; i < 7; ++i)
                items.AppendCopy(Tracked(i));
            items.Shrink(-1);
            Assert(9, items.GetCount() == 0 && Tracked::s_live == 1, "Shrink to a negative count should destroy every item");
            for (int i = 0; i < 8; ++i)
                items.AppendCopy(Tracked(i));
        }
        Assert(10, Tracked::s_live == 0, "Destroying the collection should destroy every item it held");
        Assert(11, Tracked::s_strayDestructions == 0, "No destructor should run on a slot that held no item");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekTypedPagedCOTest);
