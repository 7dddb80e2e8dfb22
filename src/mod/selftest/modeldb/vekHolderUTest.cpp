// The holder of probe parts: defaults of a named holder, the safe-position and
// location-mode values and texts, reading its configuration (defaults without a "General"
// section, values from one), the rack coordinate system built from location and
// directions, copies, port spacing, and its ports (rack locations: offsets, descriptions,
// growth, removal, iteration both ways, copies that own their own locations), and the
// components kept in a port: set, saved, loaded, copied and found.

#include "vekAssemblyList.h"
#include "vekAssemblyMGR.h"
#include "vekClassInfo.h"
#include "vekConfig.h"
#include "vekCoordinateSystem.h"
#include "vekHolder.h"
#include "vekRackLocation.h"
#include "vekRackLocationCO.h"
#include "vekRackLocationIT.h"
#include "vekStringArray.h"
#include "vekTmpUTestFile.h"
#include "vekUTest.h"
#include "vekVector.h"

#include <memory>
#include <vector>

namespace
{
// Formats a point for failure messages. %g drops trailing zeros and keeps six significant digits,
// so two points that differ further down can print alike.
vekString Show(const vekCoordinate& c)
{
    vekString text;
    text.Format("(%g, %g, %g)", c.GetX(), c.GetY(), c.GetZ());
    return text;
}

// Lets a test write component names inline. The order is kept, which matters because
// SetComponents() stacks the names in that order.
vekStringArray Array(std::initializer_list<const char*> names)
{
    vekStringArray array;
    for (const char* name : names)
        array.Add(vekString(name));
    return array;
}

// Joins the port's component names in list order, with a space after each one. Expected texts
// therefore end in a space, as in "Probe Holder ", and an empty list gives an empty text.
vekString Names(const vekRackLocation& port)
{
    vekString names;
    for (int i = 0; i < port.GetComponents().GetComponentCount(); ++i)
        names += port.GetComponents().GetComponentName(i) + " ";
    return names;
}

vekString Show(const vekVector& v)
{
    vekString text;
    text.Format("(%g, %g, %g)", v.GetI(), v.GetJ(), v.GetK());
    return text;
}
} // namespace

// Tests the holder, its rack locations and the components in them. The test methods share no
// objects: each builds its own holders, ports and files, and has its own block of check numbers,
// so one can be changed without upsetting the others.
class vekHolderUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestNamedDefaults();
        TestSafePositionTypes();
        TestConfigWithoutGeneral();
        TestConfigValues();
        TestRackCsy();
        TestCopyAndSpacing();
        TestLocations();
        TestLocationCollection();
        TestPortComponents();
        return HasPassed();
    }

private:
    void TestNamedDefaults()
    {
        vekHolder holder(vekString("TestHolder"));
        // The named constructor starts at 0, "Point", whereas reading a configuration without a
        // "General" section gives -1 (check 35).
        Assert(1, holder.GetSafePositionType() == 0, "A new holder's safe position type should be 0");
        AssertText(2, holder.GetLastLocated(), "Never", "A new holder was never located");
        AssertText(3, holder.GetName(), "TestHolder", "The holder's name");
        Assert(4,
               (holder.GetFrontDirection() == vekVector(0, -1, 0)) && (holder.GetUpDirection() == vekVector(0, 0, 1)),
               "A new holder faces (0, -1, 0) with up (0, 0, 1)");
        Assert(5, holder.GetLocationModeType() == 1 && !holder.IsLocated(),
               "A new holder has location mode 1 and is not located");
        // Compares addresses, so the registry has to hand out the class's own static object and
        // not an equal copy.
        Assert(6, vekClassInfo::Find("vekHolder") == &vekHolder::s_classInfo,
               "The holder should be found in the class registry by its name");
    }

    // Covers the number as stored, number to text, and text to number.
    void TestSafePositionTypes()
    {
        struct Row
        {
            int type;
            const char* text;
        };
        // 7 is outside the known types: the setter stores it unchanged, and the text falls back to
        // "Not Set" just as for -1.
        const Row rows[] = {{-1, "Not Set"}, {0, "Point"}, {1, "Line"}, {7, "Not Set"}};
        // Numbers are handed out while running: the four rows take 10 to 17, the four parses 18 to
        // 21 and the location modes 22 and 23. The next test starts at 30, which leaves six
        // numbers for new rows.
        int check = 10;
        for (const Row& row : rows)
        {
            vekHolder holder(vekString("H"));
            holder.SetSafePositionType(row.type);
            Assert(check++, holder.GetSafePositionType() == row.type, "The safe position type should read back");
            AssertText(check++, vekString(vekHolder::SafePositionTypeText(row.type)), row.text,
                       "Text of a safe position type");
        }
        struct ParseRow
        {
            const char* text;
            int type;
        };
        const ParseRow parses[] = {{"", -1}, {"hello", -1}, {"Point", 0}, {"Line", 1}};
        for (const ParseRow& row : parses)
        {
            // The loop has one assert for its rows, so the message names the text that failed.
            vekString message;
            message.Format("Parsing \"%s\" should give %d", row.text, row.type);
            Assert(check++, vekHolder::ParseSafePositionType(vekString(row.text)) == row.type, message);
        }
        vekHolder holder(vekString("H"));
        holder.SetLocationModeType(1);
        Assert(check++, holder.GetLocationModeType() == 1, "Location mode type 1 should read back");
        // A new holder already has mode 1 (check 5), so it is this change to 0 that shows the
        // setter at work.
        holder.SetLocationModeType(0);
        Assert(check++, holder.GetLocationModeType() == 0, "Location mode type 0 should read back");
    }

    // Reads a file whose one section is not "General", so the values come from the defaults.
    void TestConfigWithoutGeneral()
    {
        vekTmpUTestFile file(this, "holder_nogeneral.cfg");
        // The Type in "Other" is a decoy: check 31 expects "Rack", which shows that keys of other
        // sections are not picked up.
        file.WriteText("[Other]\nType=Shelf\n");
        vekHolder holder(vekString("H"), vekConfig(file.GetString()));
        AssertText(30, holder.GetConfigFileName(), holder.GetConfiguration().GetFileName(),
                   "The file name should be the configuration's");
        holder.ReadConfig();
        AssertText(31, holder.GetType(), "Rack", "Type without a General section");
        Assert(32,
               holder.GetJoinClearance() == 5 && holder.GetCheckInDistance() == 50 &&
                   holder.GetCheckOutDistance() == 50 && holder.GetDockingSpeed() == 1 &&
                   holder.GetDockingAccel() == 50 && holder.GetCouplingSpeed() == 1,
               "Distances and speeds without a General section should be the defaults");
        Assert(33,
               (holder.GetFrontDirection() == vekVector(0, -1, 0)) && (holder.GetUpDirection() == vekVector(0, 0, 1)),
               "Directions without a General section should be the defaults, were " +
                   Show(holder.GetFrontDirection()) + " " + Show(holder.GetUpDirection()));
        AssertText(34, holder.GetRackType(), "Unknown", "Rack type without a General section");
        Assert(35, !holder.IsLocated() && holder.GetLocationModeType() == 1 && holder.GetSafePositionType() == -1,
               "Not located, location mode 1 and safe position type -1 without a General section");
        // "Never" belongs to a holder that is not located; a located one answers "Unknown" (check
        // 47).
        AssertText(36, holder.GetLastLocated(), "Never", "Last located without a General section");
        vekVector x, y, z;
        holder.GetRackCsy().GetAxes(x, y, z);
        // Z is the up direction, Y is the front direction reversed, and X is Y cross Z. Front (0,
        // -1, 0) and up (0, 0, 1) give Y (0, 1, 0) and X (1, 0, 0).
        Assert(37,
               (holder.GetRackCsy().GetOrigin() == vekCoordinate(0, 0, 0)) && (x == vekVector(1, 0, 0)) &&
                   (y == vekVector(0, 1, 0)) && (z == vekVector(0, 0, 1)),
               "The default rack coordinate system should be the unit system, axes " + Show(x) + " " + Show(y) +
                   " " + Show(z));
    }

    // Reads a full "General" section. The six distances and speeds differ from their defaults and
    // from one another, so a key that is ignored or mixed up with another is noticed.
    void TestConfigValues()
    {
        vekTmpUTestFile file(this, "holder_general.cfg");
        file.WriteText("[General]\nType=Changer\nLocation=10 20 30\nSafePosition=1 2 not-a-number\n"
                       "SafePositionType=Line\nJoinClearance=2.5\nCheckInDistance=12\nCheckOutDistance=13\n"
                       "DockingSpeed=4\nDockingAccel=6\nCouplingSpeed=7\nFrontDirection=1 0 0\n"
                       "UpDirection=0 0 1\nRackType=Halix\nLocated=true\nLocationModeType=0\n");
        vekHolder holder(vekString("H"), vekConfig(file.GetString()));
        holder.ReadConfig();
        AssertText(40, holder.GetType(), "Changer", "Type read from the file");
        Assert(41, holder.GetLocation() == vekCoordinate(10, 20, 30),
               "Location read from the file, was " + Show(holder.GetLocation()));
        // One bad number rejects the entire value: "1 2 not-a-number" gives (0, 0, 0), not (1, 2,
        // 0).
        Assert(42, holder.GetSafePosition() == vekCoordinate(0, 0, 0),
               "An unreadable safe position should give the default, was " + Show(holder.GetSafePosition()));
        Assert(43, holder.GetSafePositionType() == 1, "Safe position type \"Line\" should read as 1");
        Assert(44,
               holder.GetJoinClearance() == 2.5 && holder.GetCheckInDistance() == 12 &&
                   holder.GetCheckOutDistance() == 13 && holder.GetDockingSpeed() == 4 &&
                   holder.GetDockingAccel() == 6 && holder.GetCouplingSpeed() == 7,
               "Distances and speeds read from the file");
        AssertText(45, holder.GetRackType(), "Halix", "Rack type read from the file");
        Assert(46, holder.IsLocated() && holder.GetLocationModeType() == 0, "Located and location mode from the file");
        AssertText(47, holder.GetLastLocated(), "Unknown", "A located holder's last location is unknown");
        vekVector x, y, z;
        holder.GetRackCsy().GetAxes(x, y, z);
        // Front (1, 0, 0) reversed gives Y (-1, 0, 0). With Z (0, 0, 1), Y cross Z gives X (0, 1,
        // 0), so the axes are turned a quarter from the default ones.
        Assert(48,
               (holder.GetRackCsy().GetOrigin() == vekCoordinate(10, 20, 30)) && (y == vekVector(-1, 0, 0)) &&
                   (z == vekVector(0, 0, 1)) && (x == vekVector(0, 1, 0)),
               "The rack system should stand at the location with Y against the front direction, axes " +
                   Show(x) + " " + Show(y) + " " + Show(z));
    }

    // Builds the rack system through the setters alone; no separate call to rebuild it is needed
    // before GetRackCsy().
    void TestRackCsy()
    {
        vekHolder holder(vekString("H"));
        holder.SetUpDirection(vekVector(0, 0, 2));
        // Neither of unit length nor at right angles to up. Up (0, 0, 2) becomes (0, 0, 1); taking
        // the part along it out of (0, -3, 1) leaves (0, -3, 0), which becomes (0, -1, 0), and so
        // Y is (0, 1, 0).
        holder.SetFrontDirection(vekVector(0, -3, 1));
        holder.SetLocation(vekCoordinate(5, 6, 7));
        vekVector x, y, z;
        holder.GetRackCsy().GetAxes(x, y, z);
        Assert(50,
               (holder.GetRackCsy().GetOrigin() == vekCoordinate(5, 6, 7)) && (x == vekVector(1, 0, 0)) &&
                   (y == vekVector(0, 1, 0)) && (z == vekVector(0, 0, 1)),
               "Directions should be normalised and the front made orthogonal to up, axes " + Show(x) + " " +
                   Show(y) + " " + Show(z));
        holder.SetSafePosition(vekCoordinate(9, 9, 9));
        Assert(51, holder.GetRackCsy().GetOrigin() == vekCoordinate(5, 6, 7),
               "The safe position should not move the rack system");
    }

    void TestCopyAndSpacing()
    {
        vekHolder holder(vekString("Source"));
        holder.SetRackType("Halix");
        // The number of ports is a value separate from the count of locations: three Add() calls
        // after it leave a count of 3, not 6 (check 65).
        holder.SetNumberOfPorts(3);
        holder.SetSliding(true);
        holder.SetLocation(vekCoordinate(1, 2, 3));
        for (int i = 1; i <= 3; ++i)
            holder.GetRackLocations().Add(new vekRackLocation(vekString("port"), i));
        holder.SetPortSpacing(vekCoordinate(10, 1, 0));
        // Works on the locations already in the collection, so it has to follow the Add() calls.
        holder.SpaceRackLocations();
        // The factor is the index from 0, not the slot from 1. Slot 1 at index 0 stays at (0, 0,
        // 0), and slot 3 at index 2 gets 2 * (10, 1, 0) = (20, 2, 0).
        const vekCoordinate expected[] = {{0, 0, 0}, {10, 1, 0}, {20, 2, 0}};
        int check = 60;
        for (int i = 0; i < 3; ++i)
        {
            const vekCoordinate& delta = holder.GetRackLocations().GetAt(i)->GetPortDelta();
            Assert(check++, delta == expected[i],
                   "Port spacing times the port's index should be its delta, was " + Show(delta));
        }
        vekHolder unspaced(vekString("U"));
        unspaced.GetRackLocations().Add(new vekRackLocation(vekString("port"), 1));
        // A delta other than zero is needed here: spacing the port at index 0 would write (0, 0,
        // 0), which could not be told from an untouched new port.
        unspaced.GetRackLocations().GetAt(0)->SetPortDelta(vekCoordinate(4, 4, 4));
        // X alone decides whether spacing is applied; the 5s in Y and Z have no effect while X is
        // 0.
        unspaced.SetPortSpacing(vekCoordinate(0, 5, 5));
        unspaced.SpaceRackLocations();
        Assert(check++, unspaced.GetRackLocations().GetAt(0)->GetPortDelta() == vekCoordinate(4, 4, 4),
               "A spacing whose X is 0 should change no delta");

        vekHolder copy(holder);
        AssertText(check++, copy.GetRackType(), "Halix", "A copy's rack type");
        Assert(check++,
               copy.GetNumberOfPorts() == 3 && copy.IsSliding() && copy.GetRackLocations().GetCount() == 3 &&
                   (copy.GetRackCsy().GetOrigin() == vekCoordinate(1, 2, 3)),
               "A copy should hold the source's values, locations and rack system");
        // Compares pointers: equal ones would mean that two holders share a location, and a change
        // through one would show in the other.
        Assert(check++, copy.GetRackLocations().GetAt(0) != holder.GetRackLocations().GetAt(0),
               "A copy should hold locations of its own");
    }

    // Follows a single port through its defaults, its description and the sum of its three
    // offsets.
    void TestLocations()
    {
        vekRackLocation port(vekString("port 1"), 1);
        AssertText(70, port.GetPortType(), "Unknown", "A new port's type");
        AssertText(71, port.GetInsertType(), "None", "A new port's insert type");
        vekCoordinate total;
        Assert(72,
               !port.IsPartInRack() && port.GetAttachDwell() == 0 && port.GetDetachDwell() == 0 &&
                   (port.GetTotalOffset(total) == vekCoordinate(0, 0, 0)),
               "A new port holds no part, has no dwells and no offset");
        // The description joins name and slot. RemoveByDescription() looks for this complete text,
        // so a change of format affects removal as well.
        AssertText(73, port.GetDescription(), "port 1, Slot: 1", "A port's description");

        port.SetPortPosition(vekCoordinate(92, 0, 0));
        port.SetPortOffset(vekCoordinate(0, 22.4, -3.0));
        port.SetPortDelta(vekCoordinate(0, 2.4, 1.17));
        // GetTotalOffset() fills its argument and also returns the result. By axis: 92 + 0 + 0 =
        // 92, 0 + 22.4 + 2.4 = 24.8, and 0 - 3 + 1.17 = -1.83.
        Assert(74, port.GetTotalOffset(total) == vekCoordinate(92, 24.8, -1.83),
               "The total offset should be delta + position + offset, was " + Show(total));
        // With position and offset fixed, the delta that fits this total is 24.8 - 22.4 = 2.4 in Y
        // and -1.83 + 3 = 1.17 in Z, the values set above.
        port.SetTotalOffset(vekCoordinate(92, 24.8, -1.83));
        Assert(75, port.GetPortDelta() == vekCoordinate(0, 2.4, 1.17),
               "Setting the total offset back should leave the delta, was " + Show(port.GetPortDelta()));
        // Both start at 0, so the 5s in the check must come from the call.
        double attach = 0, detach = 0;
        Assert(76, vekRackLocation::GetDefaultDwells(attach, detach) && attach == 5 && detach == 5,
               "The default dwells are 5 each");
    }

    // Covers growth, removal, backward iteration and copying. The collections "eleven" and "three"
    // are used again further down, so a change to their contents affects later checks.
    void TestLocationCollection()
    {
        vekRackLocationCO eleven;
        // The array grows in steps of ten, so the eleventh location is the first to need a second
        // step, from 10 to 20.
        for (int i = 1; i <= 11; ++i)
            eleven.Add(new vekRackLocation(vekString("port"), i));
        Assert(80, eleven.GetMaxSize() == 20 && eleven.GetCount() == 11,
               "Eleven locations should need two growths of ten");
        // Index 11 lies within the 20 allocated places but past the last location at 10. The limit
        // is the count, not the allocated size.
        Assert(81, eleven.GetAt(11) == nullptr && eleven.GetAt(-1) == nullptr && !eleven.HasLocation(11),
               "An index outside the collection should answer null");

        vekRackLocationCO three;
        three.Add(new vekRackLocation(vekString("port 1"), 1));
        three.Add(new vekRackLocation(vekString("port 2"), 2));
        three.Add(new vekRackLocation(vekString("port 3"), 3));
        // "port 2" is just the name; the complete description is "port 2, Slot: 2".
        Assert(82, !three.RemoveByDescription(vekString("port 2")) && three.GetCount() == 3,
               "Part of a description should remove nothing");
        // The match ignores case but still needs the whole text.
        Assert(83, three.RemoveByDescription(vekString("PORT 1, SLOT: 1")) && three.GetCount() == 2,
               "The description in capitals should remove that location");
        Assert(84, three.GetAt(0)->GetSlot() == 2 && three.GetAt(1)->GetSlot() == 3,
               "The other locations should keep their order");
        three.Add(new vekRackLocation(vekString("port 4"), 4));
        // The slots are 2, 3 and 4 at this point, so removing index 0 moves 3 and 4 down to
        // indexes 0 and 1.
        three.RemoveAt(0);
        Assert(85, three.GetCount() == 2 && three.GetAt(0)->GetSlot() == 3 && three.GetAt(1)->GetSlot() == 4,
               "RemoveAt(0) of three should leave the other two in order");
        three.RemoveAt(5);
        Assert(86, three.GetCount() == 2, "RemoveAt outside the collection should change nothing");

        vekRackLocationCO one;
        one.Add(new vekRackLocation(vekString("only"), 1));
        one.RemoveAt(0);
        // An emptied collection goes back to a size of 0 instead of keeping its ten places.
        Assert(87, one.GetCount() == 0 && one.GetMaxSize() == 0, "Removing the only location should free the array");

        std::vector<int> backwards;
        vekRackLocationIT it(&eleven);
        it.Reset();
        // Prev() moves before GetCurrent() is read, so the first step after Reset() lands on the
        // last location. A null current is recorded as -1, which fails the comparison instead of
        // crashing.
        while (it.Prev())
            backwards.push_back(it.GetCurrent() != nullptr ? it.GetCurrent()->GetSlot() : -1);
        const std::vector<int> expected = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
        Assert(88, backwards == expected, "Prev after Reset should visit the locations from the last to the first");

        // Held by pointer so that the copy can be destroyed in the middle of the test while its
        // source lives on.
        auto copy = std::make_unique<vekRackLocationCO>(three);
        Assert(89,
               copy->GetCount() == 2 && copy->GetAt(0) != three.GetAt(0) && copy->GetAt(0)->GetSlot() == 3 &&
                   copy->GetAt(1)->GetSlot() == 4,
               "A copy should hold new locations with the same values");
        // If the copy shared its locations with "three", they would be gone now and check 90 would
        // read freed memory.
        copy.reset();
        Assert(90, three.GetCount() == 2 && three.GetAt(1)->GetSlot() == 4,
               "Deleting a copy should leave the source intact");
    }

    // Follows component names from the manager into a port, out to a file and back, then through
    // copying, assignment and search.
    void TestPortComponents()
    {
        // Declared before the ports that are given its address, so it is destroyed after them.
        vekAssemblyMGR manager;
        // "Missing" is left out of these names on purpose, for check 102.
        for (const char* name : {"Probe", "Holder", "Stylus"})
            manager.CreateComponent(vekString(name), true);

        vekRackLocation port(vekString("port 1"), 1, &manager);
        Assert(100, port.IsEmpty() && port.GetComponents().GetLabel() == vekString("Component List"),
               "A new port should hold an empty \"Component List\"");
        port.SetComponents(Array({"Probe", "Holder"}));
        AssertText(101, Names(port), vekString("Probe Holder "), "SetComponents should stack the names in order");
        // Tests two rules at once: the earlier "Probe" and "Holder" must go, and the name the
        // manager does not have is passed over without stopping the rest.
        port.SetComponents(Array({"Stylus", "Missing"}));
        AssertText(102, Names(port), vekString("Stylus "),
                   "SetComponents should empty the list first and skip an unknown name");

        vekTmpUTestFile file(this, "holder_ports.cfg");
        file.WriteText("");
        // A named object rather than a temporary, because its address is passed to the ports and
        // is needed until the reread.
        vekConfig config(file.GetString());
        // SaveComponents() takes no arguments, so this call also tells the port which
        // configuration and section to save to. It must come before the save even though there is
        // nothing to load yet.
        port.LoadComponents(&config, vekString("Port1"));
        Assert(103, port.IsEmpty(), "Loading a section without names should leave the list empty");
        port.SetComponents(Array({"Probe", "Holder"}));
        port.SaveComponents();
        // A fresh port, so the names in check 104 can come only from the configuration and not
        // from what "port" still holds.
        vekRackLocation reread(vekString("port 1"), 1, &manager);
        reread.LoadComponents(&config, vekString("Port1"));
        AssertText(104, Names(reread), vekString("Probe Holder "), "Loading should give back the saved names");

        vekRackLocation copy(port);
        Assert(105, &copy.GetComponents() != &port.GetComponents(), "A copy should have its own component list");
        AssertText(106, Names(copy), vekString("Probe Holder "), "A copy should hold the same components");
        vekRackLocation assigned(vekString("other"), 7, &manager);
        // Gives the target something to lose: if Assign() merely added, the names would be "Stylus
        // Probe Holder ".
        assigned.SetComponents(Array({"Stylus"}));
        assigned.Assign(port);
        AssertText(107, Names(assigned), vekString("Probe Holder "), "Assign should replace the components");

        vekRackLocationCO ports;
        // The collection gets a copy in slot 1 holding Probe then Holder. Slot 2 holds Holder
        // alone and slot 3 is empty, which is what the search cases are built on.
        ports.Add(new vekRackLocation(port));
        auto* second = new vekRackLocation(vekString("port 2"), 2, &manager);
        second->SetComponents(Array({"Holder"}));
        ports.Add(second);
        ports.Add(new vekRackLocation(vekString("port 3"), 3, &manager));
        struct Case
        {
            const char* name;
            // True looks at the first component of a port only, false at its whole list.
            bool firstOnly;
            // The slot expected to be found; 0 means no port, as the slots used here start at 1.
            int slot;
        };
        // Holder is second in slot 1, so a first-only search passes on to slot 2, while a full
        // search stops at slot 1. An empty name finds the empty port in slot 3. No port holds
        // Stylus, so that search answers null. Case is ignored.
        const Case cases[] = {
            {"HOLDER", true, 2}, {"holder", false, 1}, {"Probe", true, 1}, {"", true, 3}, {"Stylus", false, 0},
        };
        for (const Case& c : cases)
        {
            const vekRackLocation* found = ports.FindByComponent(vekString(c.name), c.firstOnly);
            vekString message;
            message.Format("FindByComponent(\"%s\", %s) should find %s", c.name, c.firstOnly ? "first" : "all",
                           c.slot == 0 ? "none" : "that port");
            // The five cases share number 108, so the message, with name and search mode, tells
            // which one failed.
            Assert(108, (found == nullptr ? 0 : found->GetSlot()) == c.slot, message);
        }
    }
};

VEK_REGISTER_UTEST(vekHolderUTest);
