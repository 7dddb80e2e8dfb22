// The collection of points with direction: adding, reversing one, an odd and an even
// number of points, copying and comparing, appending, inserting, removing, the further
// whole-collection operations, sharing through vekVPointCOPTR, saving and loading, and the
// speed of adding to an empty and to a presized collection.

#include "vekBenchmark.h"
#include "vekClassInfo.h"
#include "vekCoordinate.h"
#include "vekDoubleArray.h"
#include "vekGeometryUTestTools.h"
#include "vekPointArray.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"
#include "vekUTest.h"
#include "vekUTestDataLoader.h"
#include "vekUTestDataNode.h"
#include "vekUTestDataSaver.h"
#include "vekUTestProcessorTimer.h"
#include "vekVPoint.h"
#include "vekVPointCO.h"
#include "vekVPointCOPTR.h"
#include "vekVector.h"

#include <memory>

using namespace vekGeometryUTestTools;

namespace {

// Tests the reference-counted, paged collection of points with direction, telling points apart by
// a simple X value. TestAdd leaves one point in the member collection, and TestCopyAndReverse
// needs it there and grows the collection to six, so those two must run in this order. From then
// on the tests build collections of their own and do not depend on each other. At makes a point
// from one number and HasXs compares the whole order, which keeps the expected results short. The
// first three tests share a running check number; the others use fixed numbers.
vekVPoint At(double x, double i = 0)
{
    return vekVPoint(vekCoordinate(x, x, x), vekVector(i, 0, 1));
}

// The X of every point, in order.
bool HasXs(const vekVPointCO& c, std::initializer_list<double> xs)
{
    // The count is compared first, so Get is not called past the end. The X values are small whole
    // numbers that a double holds exactly, so comparing with != is sound.
    if (c.GetCount() != static_cast<int>(xs.size()))
        return false;
    int n = 0;
    for (double x : xs)
        if (c.Get(n++).GetPoint().GetX() != x)
            return false;
    return true;
}

} // namespace

class vekVPointCOUTest : public vekUTest
{
public:
    vekVPointCOUTest() { SetBenchmark(new vekBenchmark()); }

    bool Run() override
    {
        TestAdd();
        TestCopyAndReverse();
        // The six points have served their purpose; later tests do not use the member collection.
        m_collection.Reset();
        TestSpeed();
        TestEditing();
        TestWholeCollection();
        TestSharing();
        TestPersistence();
        return HasPassed();
    }

private:
    // Raised before use, so the first check is number 1. It runs on through TestAdd,
    // TestCopyAndReverse and TestSpeed.
    int m_check = 0;
    vekVPointCO m_collection;

    void TestAdd()
    {
        Assert(++m_check, m_collection.GetCount() == 0, "Container is not initialised correctly");
        vekVPoint r;
        r.GetPointRef().Set(1, 1, 1);
        m_collection.Add(r);
        Assert(++m_check, m_collection.GetCount() == 1, "Item not added to container");
    }

    void TestCopyAndReverse()
    {
        // A copy, not a reference: it has to keep the old value to be compared after the reversal.
        vekVPoint r = m_collection.Get(0);
        m_collection.ReverseOrder();
        Assert(++m_check, r == m_collection.Get(0), "Reversing container of 1 item failed");

        // q keeps the first point while r is reused for the points 2 to 5; s below keeps the last
        // one. After the reversal they must be found at the opposite ends.
        vekVPoint q(r);
        for (double x : {2.0, 3.0, 4.0, 5.0})
        {
            r.GetPointRef().Set(x, x, x);
            m_collection.Add(r);
        }
        vekVPoint s(r);
        vekVPointCO n;
        n = m_collection;
        Assert(++m_check, n == m_collection, "Copy of a container failed");
        m_collection.ReverseOrder();
        Assert(++m_check, q == m_collection.Get(m_collection.GetCount() - 1), "Reversing (Odd) failed. Last is not old first");
        Assert(++m_check, s == m_collection.Get(0), "Reversing (Odd) failed. First is not old last");
        Assert(1001, HasXs(m_collection, {5, 4, 3, 2, 1}), "Reversing five points should leave the middle one");

        // The collection is now 5, 4, 3, 2, 1, and the new point makes it 5, 4, 3, 2, 1, 6.
        // Reversed, this gives 6, 1, 2, 3, 4, 5, the order expected below.
        r.GetPointRef().Set(6, 6, 6);
        m_collection.Add(r);
        q = m_collection.Get(0);
        s = m_collection.Get(5);
        m_collection.ReverseOrder();
        Assert(++m_check, q == m_collection.Get(5), "Reversing (Odd) failed. Last is not old first");
        Assert(++m_check, s == m_collection.Get(0), "Reversing (Odd) failed. First is not old last");
        Assert(1002, HasXs(m_collection, {6, 1, 2, 3, 4, 5}), "Reversing six points should swap all three pairs");
        Assert(1003, n != m_collection, "Collections of different counts should be unequal");
        // Get hands out the stored point itself, so the change below goes into the copy. The
        // points stay equal and one vector differs, which shows that the comparison covers vectors
        // and that the copy has storage of its own.
        vekVPointCO copy(m_collection);
        copy.Get(3).GetVectorRef().Set(0, 1, 0);
        Assert(1004, copy != m_collection, "Changing one point should make the copies unequal");
    }

    void TestSpeed()
    {
        const vekVPoint v;
        // Best of five runs each: a single run on a loaded machine can spend most of its
        // time in page faults.
        const double growing = vekUTestProcessorTimer::Best(5, [&v]() {
            // Built inside the timed function, so that each run pays for growing from nothing.
            vekVPointCO empty;
            for (int n = 0; n < 100000; ++n)
                empty.Add(v);
        });
        AssertFactoredTime(++m_check, growing, 0.6, "Adding Points to 0 size array");
        // Built outside the timed function, so that its allocation is not measured. The page count
        // is taken before the first fill and must be the same after five of them.
        vekVPointCO presized(100000);
        const int pages = presized.GetPageCount();
        const double filling = vekUTestProcessorTimer::Best(5, [&v, &presized]() {
            presized.Reset(); // the pages stay
            for (int n = 0; n < 100000; ++n)
                presized.Add(v);
        });
        AssertFactoredTime(++m_check, filling, 0.08, "Adding Points to Presized Array");
        Assert(1010, presized.GetCount() == 100000 && presized.GetPageCount() == pages,
               "A presized collection should not need new pages");
    }

    void TestEditing()
    {
        vekVPointCO two;
        two.Add(At(1));
        two.Add(At(2));
        vekVPointCO three;
        for (double x : {3.0, 4.0, 5.0})
            three.Add(At(x));
        two.Append(three);
        Assert(1020, HasXs(two, {1, 2, 3, 4, 5}), "Appending three points to two should give five, the two first");
        two.Append(vekVPointCO());
        // The number of points to append has to be settled before the first one is added. A loop
        // that read the growing count afresh would not reach its end.
        two.Append(two);
        Assert(1021, HasXs(two, {1, 2, 3, 4, 5, 1, 2, 3, 4, 5}),
               "Appending an empty collection adds nothing; appending to itself doubles it");

        struct Insert
        {
            int after;
            double expected[3];
        };
        // An index below 0 puts the point in front, however far below it is, and an index past the
        // end appends it: -7 acts like -1, and 5 acts like 1 on two points.
        const Insert inserts[] = {{-1, {9, 1, 2}}, {0, {1, 9, 2}}, {1, {1, 2, 9}}, {5, {1, 2, 9}}, {-7, {9, 1, 2}}};
        for (const Insert& insert : inserts)
        {
            vekVPointCO c;
            c.Add(At(1));
            c.Add(At(2));
            c.InsertAfter(insert.after, At(9));
            vekString message;
            message.Format("InsertAfter(%d) on (a, b) put the point in the wrong place", insert.after);
            Assert(1022, HasXs(c, {insert.expected[0], insert.expected[1], insert.expected[2]}), message);
        }
        vekVPointCO empty;
        empty.InsertAfter(3, At(7));
        Assert(1023, HasXs(empty, {7}), "InsertAfter on an empty collection should append");

        vekVPointCO c;
        for (double x : {1.0, 2.0, 3.0, 4.0})
            c.Add(At(x));
        // The argument refers to a point inside the collection. Making room after index 0 moves
        // the points up, so slot 3 would then hold 3 instead of 4. The value must be copied before
        // the shift.
        c.InsertAfter(0, c.Get(3));
        Assert(1024, HasXs(c, {1, 4, 2, 3, 4}), "Inserting a point of the collection itself should copy it first");
        // From 1, 4, 2, 3, 4 the first call removes the 4 at index 1 and the second the 4 now at
        // index 3. With three points left, -1 and 3 are both outside and change nothing.
        c.RemoveAt(1);
        c.RemoveAt(3);
        c.RemoveAt(-1);
        c.RemoveAt(3);
        Assert(1025, HasXs(c, {1, 2, 3}), "RemoveAt should close the gap and ignore indexes outside");
        // Shrink takes the count to keep: 1 leaves the first point, and 5 is more than there are,
        // so nothing happens.
        c.Shrink(1);
        c.Shrink(5);
        Assert(1026, HasXs(c, {1}), "Shrink should release the later points and never grow");
        c.Add(At(8));
        Assert(1027, HasXs(c, {1, 8}), "Adding after Shrink should use the released slot");

        vekVPointCO target;
        target.Add(At(1));
        target = vekVPointCO();
        Assert(1028, target.GetCount() == 0, "Assigning an empty collection should empty the target");
    }

    void TestWholeCollection()
    {
        vekVPointCO c;
        c.Add(vekVPoint(vekCoordinate(1, 2, 3), vekVector(0.6, 0, 0.8)));
        c.Add(vekVPoint(vekCoordinate(-4, 5, -6), vekVector(0, -1, 0)));
        vekDoubleArray flat;
        const int n = c.Flatten(flat);
        const double expected[12] = {1, 2, 3, 0.6, 0, 0.8, -4, 5, -6, 0, -1, 0};
        // A wrong count makes this false and the loop does not start, so no missing value is read.
        bool same = n == 12 && flat.GetCount() == 12;
        for (int i = 0; same && i < 12; ++i)
            same = flat.Get(i) == expected[i];
        Assert(1030, same, "Flatten of two points should give 12 values, X Y Z I J K per point");

        // The given corners take part in the result. Both points have a positive Y, so the low Y
        // stays at the 0 it started with, and the high corner comes out as 1, 5, 3.
        vekCoordinate high(0, 0, 0);
        vekCoordinate low(0, 0, 0);
        c.ExtendBounds(high, low);
        Assert(1031, high == vekCoordinate(1, 5, 3) && low == vekCoordinate(-4, 0, -6),
               "ExtendBounds should widen the given corners axis by axis");

        // Kept unchanged for comparison: one reversal must differ from it in the vectors alone,
        // and a second must restore it.
        const vekVPointCO before(c);
        c.ReverseVectors();
        Assert(1032, c.Get(0).GetVector() == vekVector(-0.6, 0, -0.8) && c.Get(0).GetPoint() == before.Get(0).GetPoint(),
               "ReverseVectors should reverse the vectors only");
        c.ReverseVectors();
        Assert(1033, c == before, "ReverseVectors twice should restore every vector");

        // The points are now 2, 4, 6 and -8, 10, -12. The checks below build on these values.
        c.Scale(2);
        Assert(1034, c.Get(1).GetPoint() == vekCoordinate(-8, 10, -12) && c.Get(1).GetVector() == vekVector(0, -1, 0),
               "Scale should multiply the points and keep the vectors");
        vekPointArray points;
        c.AddPointsTo(points);
        Assert(1035, points.GetCount() == 2 && *points.GetAt(0) == vekCoordinate(2, 4, 6),
               "AddPointsTo should append every point's coordinate");

        // The plane is Z = 1, and the result must not depend on the length of the normal given.
        // The points keep X and Y and take Z 1.
        const vekVPoint plane(vekCoordinate(0, 0, 1), vekVector(0, 0, 2));
        Assert(1036, c.ProjectOntoPlane(plane) == 2 && c.Get(0).GetPoint() == vekCoordinate(2, 4, 1) &&
                         c.Get(1).GetPoint() == vekCoordinate(-8, 10, 1),
               "ProjectOntoPlane should move every point onto the plane and answer the count");
        // The second point, -8, 10, 1 with the vector 0, -1, 0, stands for the plane Y = 10. The
        // first point, 2, 4, 1, therefore moves to 2, 10, 1.
        c.ProjectOntoPlane(c.Get(1));
        Assert(1037, c.Get(0).GetPoint() == vekCoordinate(2, 10, 1),
               "A plane taken from the collection itself should be read before the points move");
    }

    void TestSharing()
    {
        // The holders own the collection. This raw pointer serves to compare addresses and read
        // the reference count, and may be used while at least one holder lives.
        vekVPointCO* shared = new vekVPointCO();
        shared->Add(At(1));
        auto first = std::make_unique<vekVPointCOPTR>(shared);
        const vekVPointCOPTR second(*first);
        Assert(1040, shared->GetRefCount() == 2 && second.Get() == shared && (*first)->GetCount() == 1,
               "Two holders should share one collection");
        first.reset();
        Assert(1041, shared->GetRefCount() == 1 && second->Get(0).GetPoint().GetX() == 1,
               "The collection should survive its first holder");
        // Cloning a holder adds a reference, 1 to 2, and does not copy the points. Cloning the
        // collection itself, further down, does copy them.
        const std::unique_ptr<vekVPointCOPTR> clone(second.Clone());
        Assert(1042, clone->Get() == shared && shared->GetRefCount() == 2,
               "Clone should give a further holder of the same collection");
        // The holder starts with a collection of its own, so the assignment has to let go of that
        // one before or after taking the shared one, whose count rises to 3.
        vekVPointCOPTR other(new vekVPointCO());
        other = second;
        Assert(1043, other.Get() == shared && shared->GetRefCount() == 3, "Assignment should share the collection");
        // The new collection has no holder counting it, so the unique_ptr is its sole owner.
        const std::unique_ptr<vekVPointCO> copy(shared->Clone());
        Assert(1044, copy && *copy == *shared && copy->GetRefCount() == 0,
               "Clone of the collection should copy its points and start without references");
    }

    // Saved as unnamed "vekVPoint" sections and loaded back into a collection made by name.
    void TestPersistence()
    {
        vekVPointCO original;
        original.Add(vekVPoint(vekCoordinate(1, 2, 3), vekVector(0, 0, 1)));
        original.Add(vekVPoint(vekCoordinate(-1.5, 0, 7), vekVector(0.6, 0.8, 0)));
        vekUTestDataSaver writer("vekXMLTree");
        {
            // The inner block ends the saver before the tree is read.
            vekSessionSaver saver(&writer);
            saver.SaveObject(&original, "Points");
        }
        const vekUTestDataNode* section = writer.GetRoot().GetChildAt(1);
        vekString name;
        // The order of the conditions matters: the section is tested for null first, and FindChild
        // is used without a test once two point sections have been counted.
        Assert(1050, section && SameText(section->GetName(), "vekVPointCO") && section->CountSections("vekVPoint") == 2 &&
                         !section->FindChild("vekVPoint")->GetAttribute("name", name),
               "A collection should save its points as unnamed vekVPoint sections");
        vekUTestDataLoader reader(writer.GetRoot());
        vekSessionLoader loader(&reader);
        // The caller owns the object, which arrives as the base class. The cast shows that the
        // right class was created from the saved name. The same object is child 1 of the tree but
        // number 0 for the loader.
        const std::unique_ptr<vekClassBase> object(loader.LoadObject(0));
        const auto* loaded = dynamic_cast<vekVPointCO*>(object.get());
        Assert(1051, loaded && *loaded == original, "The loaded collection should equal the saved one");
    }
};

VEK_REGISTER_UTEST(vekVPointCOUTest);
