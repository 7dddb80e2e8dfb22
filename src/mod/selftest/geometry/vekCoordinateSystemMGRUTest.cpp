// The manager of coordinate systems: finding by name, the answer for absent names, and
// removal by name.

#include "vekCoordinateSystem.h"
#include "vekCoordinateSystemMGR.h"
#include "vekUTest.h"

// Takes one manager through adding, finding and removing by name, with the count checked around
// each removal of Csy2 so that a repeated one is seen to leave the rest alone. Find answers a
// position counted from 0, or 123456789 for a name that is absent.
class vekCoordinateSystemMGRUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekCoordinateSystemMGR m;
        m.Add(new vekCoordinateSystem("Csy1"));
        m.Add(new vekCoordinateSystem("Csy2"));
        Assert(1, m.Find("Csy1") == 0, "Find(Name) wrong for Csy1");
        Assert(2, m.Find("Csy2") == 1, "Find(Name) wrong for Csy2");
        // Looking up an absent name is expected to raise one assert, so that is announced before
        // the call and checked right after it.
        SetExpectedAsserts(1);
        const int notFound = m.Find("NotFound");
        CheckExpectedAsserts(3);
        Assert(3, notFound == 123456789, "returned index for non-existent csy");
        Assert(4, m.GetCount() == 2, "Container size incorrect before Remove");
        Assert(5, m.Remove("Csy2"), "Failed to find CoSystem to remove");
        Assert(6, m.GetCount() == 1, "Container size incorrect after Remove");
        Assert(7, !m.Remove("Csy2"), "Found CoSystem to remove when already removed");
        Assert(8, m.GetCount() == 1, "Container size incorrect after Remove");
        SetExpectedAsserts(1);
        const int removed = m.Find("Csy2");
        CheckExpectedAsserts(9);
        Assert(9, removed == 123456789, "Find located a System after it was Removed");
        Assert(10, m.GetCount() == 1, "Container size incorrect after Remove");
        Assert(1001, m.Find("csy1") == 0, "Find should ignore case");
        m.Remove("Csy1");
        SetExpectedAsserts(1);
        const int last = m.Find("Csy1");
        CheckExpectedAsserts(11);
        Assert(11, last == 123456789, "Found located Csy after it was Removed");
        Assert(12, m.GetCount() == 0, "Container size incorrect after Remove");

        // The manager is empty again here, so the first Twin gets position 0. Twi and Twins show
        // that neither a shortened nor a lengthened name matches.
        m.Add(new vekCoordinateSystem("Twin"));
        m.Add(new vekCoordinateSystem("Twin"));
        Assert(1002, m.Find("Twin") == 0 && m.Find("Twi") == 123456789 && m.Find("Twins") == 123456789,
               "Find should answer the first system of exactly that name");
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekCoordinateSystemMGRUTest);
