// The handler registry: lookup by overlap, removal by equal mask, growth past 256 handlers,
// and one rule of ownership (whatever takes a handler out deletes it, once).

#include "vekIPPRxBoolHandler.h"
#include "vekIPPRxHandlerCO.h"
#include "vekIPPRxHandlerIT.h"
#include "vekIPPRxMasks.h"
#include "vekIPPRxTestHandler.h"
#include "vekIPPRxUtils.h"
#include "vekUTest.h"

#include <memory>

namespace {

// Counts its deletions.
class CountedHandler : public vekIPPRxTestHandler
{
public:
    // Keeps a reference to the caller's counter, which must therefore outlive the handler.
    CountedHandler(const vekMask& mask, int& deletions) : vekIPPRxTestHandler(mask), m_deletions(deletions) {}
    // Runs also when the registry deletes the handler through its base class.
    ~CountedHandler() override { ++m_deletions; }

private:
    int& m_deletions;
};

} // namespace

class vekIPPRxHandlerCOUTest : public vekUTest
{
public:
    // Each block has a registry of its own, destroyed at the closing brace, so no handler carries
    // over from one block to the next.
    bool Run() override
    {
        SetExpectedAsserts(1);
        {
            vekIPPRxHandlerCO handlers;
            handlers.Add(std::make_unique<vekIPPRxTestHandler>(vekMask(VEK_IPP_GROUP_PLAIN)));
            handlers.Add(std::make_unique<vekIPPRxBoolHandler>());
            // Has the plain mask by default, the same as the first handler; the count of 3 shows
            // that Add accepts a second handler with an equal mask.
            handlers.Add(std::make_unique<vekIPPRxTestHandler>());
            Assert(2, handlers.GetCount() == 3, "Wrong number of items");

            vekIPPRxHandler* handler = nullptr;
            bool found = handlers.Find(vekMask(VEK_IPP_GROUP_BOOL), handler);
            Assert(3, found, "Item not recovered from container");
            Assert(4, handler != nullptr, "Null pointer returned from CO");
            Assert(5, handler != nullptr && handler->GetMask() == VEK_IPP_GROUP_BOOL, "Incorrect type returned from CO");

            Assert(6, handlers.Remove(vekMask(VEK_IPP_GROUP_BOOL)), "Item not found to remove from container");
            // Remove has deleted the handler, so the old pointer must not be used again.
            handler = nullptr;
            found = handlers.Find(VEK_IPP_GROUP_BOOL, handler);
            Assert(7, !found, "Item shounld not have been found, removed from container");
            Assert(8, handler == nullptr, "Pointer returned from CO should be NULL");
        }

        // A wider mask is found through a narrower one but not removed by it.
        {
            vekIPPRxHandlerCO handlers;
            vekIPPRxHandler* plain = handlers.Add(std::make_unique<vekIPPRxTestHandler>(VEK_IPP_GROUP_PLAIN));
            vekIPPRxHandler* boolean = handlers.Add(std::make_unique<vekIPPRxTestHandler>(VEK_IPP_GROUP_BOOL));
            const vekMask home = vekIPPRxUtils::GetCommandMask("Home");
            // IsHomed is one command of the boolean group; sharing it is enough for the lookup to
            // succeed.
            Assert(20, handlers.FindHandler(vekIPPRxUtils::GetCommandMask("IsHomed")) == boolean,
                   "IsHomed should find the boolean handler");
            Assert(21, handlers.FindHandler(home) == plain, "Home should find the plain handler");
            // Starts as a valid pointer, so the null checked below proves that a failed Find
            // clears its out parameter.
            vekIPPRxHandler* none = plain;
            Assert(22, !handlers.Find(vekIPPRxUtils::GetCommandMask("EnumTools"), none) && none == nullptr,
                   "EnumTools has no handler and the out handler must be null");
            // Home overlaps the plain group, which was enough for the lookup above, but the masks
            // are not equal, so nothing is removed.
            Assert(23, !handlers.Remove(home), "Remove needs an equal mask, Home is narrower than the plain group");
            Assert(24, handlers.Remove(VEK_IPP_GROUP_PLAIN) && !handlers.Remove(VEK_IPP_GROUP_PLAIN),
                   "The plain handler is removed once");
            // With the plain handler gone, the boolean one has moved to index 0 and is the last
            // one left.
            handlers.RemoveAt(0);
            vekIPPRxHandler* first = nullptr;
            Assert(25, handlers.GetCount() == 0 && !handlers.GetFirst(first) && handlers.GetMaxSize() == 0,
                   "Removing the only handler empties the registry and releases its storage");
        }

        // Growth past 256, walked in order.
        {
            vekIPPRxHandlerCO handlers;
            // The mask numbers run through 1 to 90 and repeat: i = 1 gives 2, 90 gives 1, and 257
            // gives 78. Neighbours always differ, so a handler lost or swapped during growth shows
            // up in the walk.
            for (int i = 1; i <= 257; ++i)
                handlers.Add(std::make_unique<vekIPPRxTestHandler>(vekMask(i % 90 + 1)));
            vekIPPRxHandlerIT walk(&handlers);
            bool inOrder = true;
            int seen = 0;
            // Next must be called before the first Get. At each step seen is one less than the i
            // that made the handler, hence the seen + 1 in the comparison.
            for (walk.Reset(); walk.Next(); ++seen)
                inOrder = inOrder && walk.Get() != nullptr && walk.Get()->GetMask() == vekMask((seen + 1) % 90 + 1);
            // The capacity goes from 256 to 512 when the 257th handler is added.
            Assert(30, seen == 257 && inOrder && handlers.GetMaxSize() == 512,
                   "The 257th handler grows the registry without losing the first 256");
        }

        // Ownership: each handler is deleted exactly once, whichever way it leaves.
        int deletions = 0;
        {
            // The counter is declared outside this block so that it can be read after the
            // registry's destructor has run. Of the four handlers, Remove takes one, RemoveAt a
            // second, and the destructor the remaining two: 1, 2, then 4.
            vekIPPRxHandlerCO handlers;
            handlers.Add(std::make_unique<CountedHandler>(VEK_IPP_GROUP_PLAIN, deletions));
            handlers.Add(std::make_unique<CountedHandler>(VEK_IPP_GROUP_BOOL, deletions));
            handlers.Add(std::make_unique<CountedHandler>(VEK_IPP_GROUP_POINT, deletions));
            handlers.Add(std::make_unique<CountedHandler>(VEK_IPP_GROUP_SCAN, deletions));
            handlers.Remove(VEK_IPP_GROUP_BOOL);
            Assert(40, deletions == 1, "Remove deletes the handler it takes out");
            // Index 0 is still the plain handler, as only the second one has been removed.
            handlers.RemoveAt(0);
            Assert(41, deletions == 2, "RemoveAt deletes the handler it takes out");
        }
        Assert(42, deletions == 4, "The destructor deletes the handlers still held, and only those");
        // Set back to 0 so that the next block counts its single handler alone.
        deletions = 0;
        {
            vekIPPRxHandlerCO handlers;
            handlers.Add(std::make_unique<CountedHandler>(VEK_IPP_GROUP_PLAIN, deletions));
            handlers.Reset();
            Assert(43, deletions == 1 && handlers.GetCount() == 0, "Reset deletes the handlers it drops");
        }
        // Still 1 after the registry's destructor: Reset must also forget the pointers it deletes,
        // or this would be 2.
        Assert(44, deletions == 1, "A handler dropped by Reset is not deleted again");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekIPPRxHandlerCOUTest);
