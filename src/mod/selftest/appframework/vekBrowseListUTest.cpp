// A browse list: its defaults, its three settings, its addresses in order, and an assignment
// that copies addresses and settings.

#include "vekBrowseList.h"
#include "vekUTest.h"

class vekBrowseListUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekBrowseList list;
        Assert(1, !list.GetLoop(), "Default loop flag incorrect");
        list.SetLoop(true);
        Assert(2, list.GetLoop(), "Setting loop flag fails");
        list.SetLoop(false);
        Assert(3, !list.GetLoop(), "Setting loop flag fails");
        Assert(4, list.GetBrowseMode() == 2, "Default Browse mode incorrect");
        list.SetBrowseMode(1);
        Assert(5, list.GetBrowseMode() == 1, "Setting Browse mode incorrect");
        list.SetTimeDelay(2);
        Assert(6, list.GetTimeDelay() == 2.0, "Setting Time delay incorrect");

        const char* const urls[] = {"MyURL1", "MyURL2", "MyURL3", "MyURL4"};
        for (const char* url : urls)
            list.Add(vekString(url));
        // Checks 7 to 10: the addresses come back by index in the order they were added.
        for (int i = 0; i < 4; ++i)
            AssertText(7 + i, list.GetString(i), urls[i], "URL Access error");

        // Each value differs from what the list held before, and the loop flag and mode also
        // differ from a new list's defaults (off and 2), so an assignment that left the target as
        // it was would fail.
        list.SetLoop(true);
        list.SetTimeDelay(12);
        list.SetBrowseMode(0);
        // Built first and assigned in a statement of its own, because an initialisation from the
        // list would run the copy constructor and not operator=.
        vekBrowseList copy;
        copy = list;
        Assert(12, copy.GetLoop(), "operator= failed");
        Assert(13, copy.GetTimeDelay() == 12.0, "operator= failed");
        Assert(14, copy.GetBrowseMode() == 0, "operator= failed");
        for (int i = 0; i < 4; ++i)
            AssertText(15 + i, copy.GetString(i), urls[i], "operator= failed");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekBrowseListUTest);
