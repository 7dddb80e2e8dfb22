// Colour collections: growth by 32, copies that fit their source exactly, and the order
// and values of the colours.

#include "vekColorCO.h"
#include "vekUTest.h"

// Follows one colour collection through growth, copying, emptying and a raised count. The steps
// share the same collection and depend on each other: the copy is compared with its source before
// Reset empties it, and the later additions start from that emptied state. Each colour gets a
// value derived from its index, so a lost or moved item shows up.
class vekColorCOUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekColorCO colours;
        Assert(1, colours.GetCount() == 0 && colours.GetMaxSize() == 0, "A new collection should be empty without room");
        colours.Add(vekColor::ConstructRGB(1));
        colours.Add(vekColor::ConstructRGB(2));
        Assert(2, colours.GetCount() == 2 && colours.GetMaxSize() == 32, "Two colours should give count 2 and room 32");
        // Adds the values 3 to 102, so that index i holds i + 1. In steps of 32, 102 colours need
        // four steps, which makes 128.
        for (int i = 2; i < 102; ++i)
            colours.Add(vekColor::ConstructRGB(static_cast<uint32_t>(i + 1)));
        Assert(3, colours.GetCount() == 102 && colours.GetMaxSize() == 128, "102 colours should give room 128");
        bool inOrder = true;
        for (int i = 0; i < colours.GetCount(); ++i)
            inOrder = inOrder && colours.GetAt(i).GetColorRef() == static_cast<uint32_t>(i + 1);
        Assert(4, inOrder, "The colours should keep their order and values through growth");

        // The source has room for 128, but the copy should take only the 102 in use.
        const vekColorCO copy(colours);
        Assert(10, copy.GetCount() == 102 && copy.GetMaxSize() == 102, "A copy should have the count and room of its source's count");
        Assert(11, copy.GetAt(0).IsEqual(colours.GetAt(0)) && copy.GetAt(101).IsEqual(colours.GetAt(101)),
               "A copy should hold the same colours");

        colours.Reset();
        const vekColorCO emptyCopy(colours);
        Assert(20, emptyCopy.GetCount() == 0 && emptyCopy.GetMaxSize() == 0, "A copy of an emptied collection should be empty without room");
        colours.Add(vekColor::ConstructRGB(7));
        Assert(21, colours.GetCount() == 1 && colours.GetAt(0).GetColorRef() == 7, "An emptied collection should take colours again");

        // Despite its name, Shrink is called here with more than the current count of 1. The count
        // becomes 200, so the next colour lands at index 200. The slots from 1 to 199 are not
        // examined.
        colours.Shrink(200);
        colours.Add(vekColor::ConstructRGB(9));
        Assert(30, colours.GetCount() == 201 && colours.GetMaxSize() > 200 && colours.GetAt(200).GetColorRef() == 9,
               "A count raised past the room should still find room for the next colour");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekColorCOUTest);
