// Master data: its own members behind both accessors; the optional location is held as a
// copy and cleared by ClearLocation and Clear; Clear also empties the measurements and
// turns the coordinate system back into the default one; CollectAtNominal gathers every
// measurement's items in order.

#include "vekCMPMasterData.h"
#include "vekMeasSurfPt800.h"
#include "vekMeasuredDataCO.h"
#include "vekUTest.h"

#include <utility>

// Checks the master data in three independent parts, each with an object of its own. The first
// moves a single object through filling, clearing and refilling, so its checks depend on their
// order. The second encodes each item's origin in its coordinates and reads it back after
// collecting. Check numbers run on from one part to the next.
class vekCMPMasterDataUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestMembers();
        TestCollect();
        TestCoordinateSystem();
        return HasPassed();
    }

private:
    void TestMembers()
    {
        vekCMPMasterData master;
        // Calls through this const reference pick the const accessors, so the address comparisons
        // show both forms reaching one object.
        const vekCMPMasterData& readOnly = master;
        Assert(1, &master.GetCoordinateSystem() == &readOnly.GetCoordinateSystem(), "Expected same fit objects");
        Assert(2, &master.GetMeasurements() == &readOnly.GetMeasurements(), "Expected the same measurements object");
        Assert(3, !master.HasLocation() && master.GetLocation() == nullptr, "Expected to have no location");

        const vekCoordinateSystem location(vekString("Test Location"));
        master.SetLocation(location);
        Assert(4, master.HasLocation(), "Expect Master to have location");
        // A different address with equal contents shows that the master holds its own copy, not a
        // pointer to the caller's system.
        Assert(5, master.GetLocation() != &location && *master.GetLocation() == location, "Expected Csys to be equal");

        master.GetMeasurements().AddNew();
        Assert(6, master.GetMeasurements().GetCount() == 1, "Expected 1 Measurement");
        // Moves the system away from its default first; otherwise check 9 would pass even if Clear
        // left the system alone.
        master.GetCoordinateSystem().RotateX(10.0);
        master.Clear();
        Assert(7, master.GetMeasurements().GetCount() == 0, "Expected 0 measurements");
        Assert(8, !master.HasLocation(), "Expected no location");
        Assert(9, readOnly.GetCoordinateSystem() == vekCoordinateSystem(), "Expected the default system after Clear");

        // Clear has already dropped the location, so it is set again to give ClearLocation
        // something to remove by itself.
        master.SetLocation(location);
        Assert(10, master.HasLocation(), "Expect Master to have location");
        master.ClearLocation();
        Assert(11, !master.HasLocation(), "Expect Master to have no location");
    }

    void TestCollect()
    {
        vekCMPMasterData master;
        for (int i = 0; i < 10; ++i)
        {
            vekMeasurement* measurement = master.GetMeasurements().AddNew();
            // The measurement's index goes into x and the point's index into y, so each item can
            // later be traced to where it was added.
            for (int j = 0; j < 10; ++j)
                measurement->GetAtNominal().AddClone(vekMeasSurfPt800(vekVPoint(vekCoordinate(i, j, 0)), 0.0));
        }
        vekMeasuredDataCO collected;
        master.CollectAtNominal(collected);
        Assert(12, collected.GetCount() == 100, "Expected 100 collected items");
        // The loops use the numbers 13 to 112, one for each item, so the check after them gets
        // 113.
        int check = 13;
        for (int k = 0; k < 10; ++k)
        {
            for (int l = 0; l < 10; ++l)
            {
                // Ten items per measurement put point l of measurement k at 10 * k + l: item 37
                // must have its touch point at x 3, y 7. These small whole numbers are exact as
                // doubles, so they can be compared with ==.
                const auto* item = dynamic_cast<const vekMeasSinglePt*>(collected.GetAt(10 * k + l));
                // No k or l is negative, so an item of another type, for which the cast gives
                // null, fails its check without being dereferenced.
                const vekCoordinate touch = item ? item->GetMeasuredPoint().GetTouchPointConst() : vekCoordinate(-1, -1, -1);
                vekString message;
                message.Format("Item %d should come from measurement %d, point %d", 10 * k + l, k, l);
                Assert(check++, touch.GetX() == k && touch.GetY() == l, message);
            }
        }
        Assert(check, master.GetMeasurements().GetAt(9)->GetAtNominal().GetCount() == 10,
               "Collecting should leave the master's items in place");
    }

    void TestCoordinateSystem()
    {
        vekCMPMasterData master;
        Assert(130, master.GetCoordinateSystem() == vekCoordinateSystem(), "Wrong Csy");
        vekCoordinateSystem moved;
        // An origin other than the default's makes check 131 depend on the setter having stored
        // the system.
        moved.SetOrigin(vekCoordinate(1, 2, 3));
        master.SetCoordinateSystem(moved);
        Assert(131, master.GetCoordinateSystem() == moved, "Wrong csy");
    }
};

VEK_REGISTER_UTEST(vekCMPMasterDataUTest);
