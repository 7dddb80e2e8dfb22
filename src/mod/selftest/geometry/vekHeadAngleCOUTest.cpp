// Head-angle collections: adding without duplicates, finding, removing, the calibration
// state each element keeps, copies and assignment, growth beyond one block, exact copies
// and saving.

#include "vekCalibration.h"
#include "vekClassInfo.h"
#include "vekGeometryUTestTools.h"
#include "vekHeadAngle.h"
#include "vekHeadAngleCO.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"
#include "vekUTest.h"
#include "vekUTestDataLoader.h"
#include "vekUTestDataNode.h"
#include "vekUTestDataSaver.h"

#include <memory>

using namespace vekGeometryUTestTools;

namespace {
// The state is read through this helper because comparing two head angles leaves the calibration
// out, so each check of the state has to ask for the flags itself.
int32_t StateOf(const vekHeadAngle& headAngle)
{
    return headAngle.GetCalibration().GetFlags();
}
} // namespace

// Run fills one collection with three head angles and hands it to TestContents and TestSaving,
// which depend on exactly those three in that order. The other tests build their own collections
// and use fixed check numbers from 1000 up, so adding a check to Run doesn't shift theirs.
class vekHeadAngleCOUTest : public vekUTest
{
public:
    bool Run() override
    {
        int check = 1;
        const vekCalibration calibration(0);
        vekHeadAngleCO co;
        vekHeadAngle s(1.1, 2.2, calibration);
        vekHeadAngle r(5.5, 6.6, calibration);
        s.SetCalibrated(true);
        // The present flags are read back and joined with the new one because SetFlags is given
        // the whole state. The checks below expect both 0x01, from SetCalibrated, and 0x02 in the
        // stored element.
        s.GetCalibration().SetFlags(s.GetCalibration().GetFlags() | vekCalibration::NEVER_CALIBRATE, 0);
        r.SetCalibrated(true);
        // 3 is 0x01 and 0x02 together, the same two bits that s carries at this point.
        r.GetCalibration().SetFlags(3, 0);

        Assert(check++, co.Add(s) == 0, "index incorrect");
        Assert(check++, co.GetCount() == 1, "count incorrect");
        // The same object is changed after it was added. Element 0 must still read 1.1 and 2.2
        // with its calibrated state, which holds only if the collection keeps its own copy.
        s.SetA(3.3);
        s.SetB(4.4);
        s.SetCalibrated(false);
        // State 4 takes the place of the earlier bits: element 1 must show 0x04 and no longer
        // 0x02.
        s.GetCalibration().SetFlags(4, 0);
        Assert(check++, co.Add(s) == 1, "index incorrect");
        Assert(check++, co.GetCount() == 2, "count incorrect");
        Assert(check++, Near(co.GetAt(0).GetA(), 1.1), "A incorrect");
        Assert(check++, Near(co.GetAt(0).GetB(), 2.2), "B incorrect");
        Assert(check++, co.GetAt(0).GetCalibration().IsCalibrated(), "cal correct");
        Assert(check++, (StateOf(co.GetAt(0)) & 0x01) != 0, "cal incorrect");
        Assert(check++, (StateOf(co.GetAt(0)) & 0x02) != 0, "cal incorrect");
        Assert(check++, co.GetAt(0).IsCalibrated(), "cal incorrect");
        Assert(check++, Near(co.GetAt(1).GetA(), 3.3), "A incorrect");
        Assert(check++, Near(co.GetAt(1).GetB(), 4.4), "B incorrect");
        Assert(check++, !co.GetAt(1).GetCalibration().IsCalibrated(), "cal correct");
        Assert(check++, (StateOf(co.GetAt(1)) & 0x04) != 0, "cal correct");
        Assert(check++, (StateOf(co.GetAt(1)) & 0x02) == 0, "cal correct");
        Assert(check++, !co.GetAt(1).IsCalibrated(), "cal incorrect");

        // Two asserts are announced for the next three calls: the refused duplicate, answered with
        // -1, and the second removal, whose head angle is already gone. The removal between them
        // succeeds. Without the announcement these deliberate failures would not be accounted for.
        SetExpectedAsserts(2);
        Assert(check++, co.Add(s) == -1, "return incorrect");
        Assert(check++, co.Remove(s, true), "return incorrect");
        Assert(check++, !co.Remove(s, true), "return incorrect");
        CheckExpectedAsserts(check++);
        // The removal has freed the last place, so s gets index 1 again and r follows at 2.
        // TestContents relies on this order.
        Assert(check++, co.Add(s) == 1, "return incorrect");
        Assert(check++, co.Add(r) == 2, "return incorrect");
        // The head angles searched for have calibration state 0 while the stored ones have 4 and
        // 3. They are still found, because only the angles count.
        Assert(check++, co.Find(vekHeadAngle(3.3, 4.4, calibration)) == 1, "return incorrect");
        Assert(check++, co.Find(vekHeadAngle(5.5, 6.6, calibration)) == 2, "return incorrect");

        // The counter goes in by reference so that the numbers run on. Each call uses 18 numbers,
        // so the four calls take 25 to 96.
        TestContents(co, check);
        const vekHeadAngleCO copy(co);
        TestContents(copy, check);
        vekHeadAngleCO assigned;
        assigned = co;
        TestContents(assigned, check);
        // A second assignment from the same source shows that the first one left the source whole.
        vekHeadAngleCO second;
        second = co;
        TestContents(second, check);

        TestRemoval();
        TestGrowth();
        TestCopies();
        TestSaving(co);
        return HasPassed();
    }

private:
    // Checks that x holds the three head angles of Run with their states. The angles are compared
    // within the tolerance and the state bits one at a time, and Find must give each head angle's
    // own index.
    void TestContents(const vekHeadAngleCO& x, int& check)
    {
        const vekCalibration calibration(0);
        Assert(check++, x.GetCount() == 3, "count incorrect");
        Assert(check++, Near(x.GetAt(0).GetA(), 1.1), "A incorrect");
        Assert(check++, Near(x.GetAt(0).GetB(), 2.2), "B incorrect");
        Assert(check++, x.GetAt(0).GetCalibration().IsCalibrated(), "cal correct");
        Assert(check++, (StateOf(x.GetAt(0)) & 0x01) != 0, "cal incorrect");
        Assert(check++, (StateOf(x.GetAt(0)) & 0x02) != 0, "cal incorrect");
        Assert(check++, x.GetAt(0).IsCalibrated(), "cal incorrect");
        Assert(check++, Near(x.GetAt(1).GetA(), 3.3), "A incorrect");
        Assert(check++, Near(x.GetAt(1).GetB(), 4.4), "B incorrect");
        Assert(check++, !x.GetAt(1).GetCalibration().IsCalibrated(), "cal correct");
        Assert(check++, (StateOf(x.GetAt(1)) & 0x04) != 0, "cal correct");
        Assert(check++, (StateOf(x.GetAt(1)) & 0x02) == 0, "cal correct");
        Assert(check++, !x.GetAt(1).IsCalibrated(), "cal incorrect");
        Assert(check++, Near(x.GetAt(2).GetA(), 5.5), "A incorrect");
        Assert(check++, Near(x.GetAt(2).GetB(), 6.6), "B incorrect");
        Assert(check++, x.Find(vekHeadAngle(1.1, 2.2, calibration)) == 0, "return incorrect");
        Assert(check++, x.Find(vekHeadAngle(3.3, 4.4, calibration)) == 1, "return incorrect");
        Assert(check++, x.Find(vekHeadAngle(5.5, 6.6, calibration)) == 2, "return incorrect");
    }

    // Makes a head angle with calibration state 0. C is 0 unless given, so two calls with the same
    // A and B give equal head angles.
    static vekHeadAngle Angle(double a, double b, double c = 0)
    {
        return vekHeadAngle(a, b, c, vekCalibration(0));
    }

    void TestRemoval()
    {
        vekHeadAngleCO co;
        for (int i = 0; i < 4; ++i)
            co.Add(Angle(i, 10 * i));
        // With false as the second argument an absent head angle counts as success, so true does
        // not mean that something was removed. With true, as in Run, the same case answers false.
        Assert(1000, co.Remove(Angle(9, 9), false) && co.GetCount() == 4,
               "Removing an absent head angle without must-exist should answer true and remove nothing");
        // From 0, 1, 2, 3 this takes out the second, and the remaining three must close up without
        // changing their order.
        co.RemoveAt(1);
        Assert(1001, co.GetCount() == 3 && co.GetAt(0) == Angle(0, 0) && co.GetAt(1) == Angle(2, 20) && co.GetAt(2) == Angle(3, 30),
               "RemoveAt should move the later head angles down one place");
        // The count is 3, so 3 is the first index past the end and -1 the first below the start.
        co.RemoveAt(3);
        co.RemoveAt(-1);
        Assert(1002, co.GetCount() == 3, "RemoveAt outside the collection should remove nothing");
        // (2, 20) with C 0 is already held at index 1. With C 1 it is a different head angle and
        // goes to index 3, and with C 2 it must not be found.
        Assert(1003, co.Add(Angle(2, 20, 1)) == 3 && co.Contains(Angle(2, 20, 1)) && !co.Contains(Angle(2, 20, 2)),
               "Head angles differing in C only should both be held");
    }

    void TestGrowth()
    {
        vekHeadAngleCO co;
        Assert(1010, co.GetMaxSize() == 0, "A new collection should have no array");
        for (int i = 0; i < 70; ++i)
        {
            vekHeadAngle h = Angle(i, -i);
            // The index serves as the state, so a state lost or moved to another element while the
            // array grows shows up in the second loop.
            h.GetCalibration().SetFlags(i, 0);
            co.Add(h);
        }
        // The array grows in blocks of 32: 70 head angles do not fit in 64, so the third block
        // brings the size to 96. A wrong count also keeps the loop below from reading past the
        // end.
        bool kept = co.GetCount() == 70 && co.GetMaxSize() == 96;
        for (int i = 0; i < 70 && kept; ++i)
            kept = co.GetAt(i) == Angle(i, -i) && StateOf(co.GetAt(i)) == i;
        Assert(1011, kept, "Growing past 32 and 64 should keep every head angle and its calibration state in order");
    }

    void TestCopies()
    {
        vekHeadAngleCO source;
        for (int i = 0; i < 40; ++i)
            source.Add(Angle(i, 0));
        vekHeadAngleCO exact;
        // This head angle must be gone after CopyExact, which replaces what was held and adds
        // nothing to it.
        exact.Add(Angle(99, 99));
        exact.CopyExact(source);
        bool same = exact.GetCount() == 40 && exact.GetMaxSize() == source.GetMaxSize();
        for (int i = 0; i < 40 && same; ++i)
            same = exact.GetAt(i) == source.GetAt(i);
        Assert(1020, same && !exact.Contains(Angle(99, 99)), "CopyExact should give the same count, size and head angles");

        vekHeadAngleCO empty;
        // The size must fall back to 0 with the count, and the following Add must then work from
        // no array at all and answer index 0.
        exact.CopyExact(empty);
        Assert(1021, exact.GetCount() == 0 && exact.GetMaxSize() == 0 && exact.Add(Angle(1, 1)) == 0,
               "CopyExact of an empty collection should leave an empty, usable collection");

        // Source and target are the same object here. An assignment that emptied the target before
        // reading the source would lose all 40 head angles.
        const vekHeadAngleCO& alias = source;
        source = alias;
        Assert(1022, source.GetCount() == 40 && source.GetAt(39) == Angle(39, 0), "Assigning a collection to itself should keep it");
    }

    void TestSaving(const vekHeadAngleCO& original)
    {
        vekUTestDataSaver writer("vekXMLTree");
        {
            vekSessionSaver saver(&writer);
            saver.SaveObject(&original, "HeadAngles");
        }
        // The nodes count their children from 1, as the loop below shows, while the collection
        // counts from 0. This is therefore the root's first child.
        const vekUTestDataNode* section = writer.GetRoot().GetChildAt(1);
        vekString name;
        // The section is tested first, so a missing one fails the check instead of being
        // dereferenced.
        bool unnamed = section && section->GetName() == "vekHeadAngleCO" && section->GetChildCount() == 3;
        for (int i = 1; unnamed && i <= 3; ++i)
            unnamed = section->GetChildAt(i)->GetName() == "vekHeadAngle" && !section->GetChildAt(i)->GetAttribute("name", name);
        Assert(1030, unnamed, "A collection should save its head angles as unnamed child objects");

        vekUTestDataLoader reader(writer.GetRoot());
        vekSessionLoader loader(&reader);
        // The loaded object belongs to the unique_ptr. If loading gives null or another type, the
        // cast gives null and the check fails without reading it.
        const std::unique_ptr<vekClassBase> object(loader.LoadObject(0));
        const auto* loaded = dynamic_cast<const vekHeadAngleCO*>(object.get());
        bool equal = loaded && loaded->GetCount() == 3;
        // Equality ignores the calibration, so the states are compared separately.
        for (int i = 0; equal && i < 3; ++i)
            equal = loaded->GetAt(i) == original.GetAt(i) && StateOf(loaded->GetAt(i)) == StateOf(original.GetAt(i));
        Assert(1031, equal, "The loaded collection should hold the saved head angles with their states");

        // Loading adds to what is held and drops duplicates.
        vekHeadAngleCO target;
        // The target starts with (3.3, 4.4) and (7, 7). Loading then adds (1.1, 2.2) at index 2,
        // drops (3.3, 4.4) as already held, and adds (5.5, 6.6) at index 3, which makes four.
        target.Add(original.GetAt(1));
        target.Add(Angle(7, 7));
        vekUTestDataLoader again(writer.GetRoot());
        vekSessionLoader loadInto(&again);
        // Load is called directly here and not through LoadObject, so the reader has to be moved
        // into the collection's section first.
        again.EnterChildAt(1);
        target.Load(loadInto);
        Assert(1032, target.GetCount() == 4 && target.GetAt(0) == original.GetAt(1) && target.GetAt(2) == original.GetAt(0) &&
                         target.GetAt(3) == original.GetAt(2),
               "Loading into a collection should add the new head angles and drop the duplicates");

        // An unregistered class gives null here, which leaves made empty and fails the check
        // below.
        const vekClassInfo* info = vekClassInfo::Find("vekHeadAngleCO");
        const std::unique_ptr<vekClassBase> made(info ? info->CreateObject() : nullptr);
        const auto* created = dynamic_cast<const vekHeadAngleCO*>(made.get());
        Assert(1033, created && created->GetCount() == 0, "The registry should make an empty collection");
    }
};

VEK_REGISTER_UTEST(vekHeadAngleCOUTest);
