// The rectangle collection: the ninth Add grows the storage to 16 and keeps the first eight,
// elements are found by address (an equal rectangle elsewhere is not an element), and Remove
// closes the gap — while an address that is not an element changes nothing.

#include "vekRectCO.h"
#include "vekUTest.h"

#include <string>

namespace {

platform::Rect Nth(int i)
{
    return platform::Rect{i, 2 * i, 10 + i, 20 + i};
}

bool Holds(const vekRectCO& rects, const int* expected, int count)
{
    if (rects.GetCount() != count)
        return false;
    for (int i = 0; i < count; ++i) {
        if (*rects.GetAt(i) != Nth(expected[i]))
            return false;
    }
    return true;
}

} // namespace

class vekRectCOTest : public vekUTest
{
public:
    bool Run() override
    {
        vekRectCO rects;
        Assert(1, rects.GetCount() == 0 && rects.GetMaxSize() == 0, "a new collection is not empty without storage");
        for (int i = 0; i < 8; ++i)
            rects.Add(Nth(i));
        Assert(2, rects.GetMaxSize() == 8, ("eight rectangles need storage of 8, not " + std::to_string(rects.GetMaxSize())).c_str());
        rects.Add(Nth(8));
        const int nine[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
        Assert(3, rects.GetMaxSize() == 16 && Holds(rects, nine, 9), "the ninth Add did not grow to 16 keeping the first eight");

        Assert(4, rects.IndexOf(rects.GetAt(5)) == 5, "an element was not found at its index");
        const platform::Rect copy = *rects.GetAt(5);
        Assert(5, rects.IndexOf(&copy) == -1, "an equal rectangle outside the collection was taken for an element");

        rects.Remove(rects.GetAt(0));
        const int afterFirst[] = {1, 2, 3, 4, 5, 6, 7, 8};
        Assert(6, Holds(rects, afterFirst, 8), "removing the first element did not move the others down");
        rects.Remove(rects.GetAt(7));
        const int afterLast[] = {1, 2, 3, 4, 5, 6, 7};
        Assert(7, Holds(rects, afterLast, 7), "removing the last element changed the others");

        // Addresses that are not elements: a copy, one before the storage, a slot beyond the count.
        rects.Remove(&copy);
        rects.Remove(rects.GetAt(0) - 1);
        rects.Remove(rects.GetAt(7));
        Assert(8, Holds(rects, afterLast, 7), "Remove of a rectangle that is not an element changed the collection");
        rects.Remove(nullptr);
        Assert(9, Holds(rects, afterLast, 7), "Remove of no rectangle changed the collection");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekRectCOTest);
