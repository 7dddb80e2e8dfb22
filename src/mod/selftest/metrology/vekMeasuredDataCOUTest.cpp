// Measured-data collections: clones keep their tags, equality follows the items in order,
// items made from points with vectors, errors computed one per item (an item whose kind
// computes none gets an error marked not calculated, never its neighbour's), walks over
// kinds and over valid points, points with vectors and the bounding box.

#include "vekBox.h"
#include "vekCoordinateSystem.h"
#include "vekMeasLine840.h"
#include "vekMeasPt830.h"
#include "vekMeasSurfPt800.h"
#include "vekMeasuredDataCO.h"
#include "vekMeasuredDataCOPointIT.h"
#include "vekMeasuredDataIT.h"
#include "vekMeasuredDataPTR.h"
#include "vekMeasuredError.h"
#include "vekUTest.h"
#include "vekVPoint.h"
#include "vekVPointCO.h"

#include <cmath>
#include <memory>

namespace {

// Exercises a collection of measured items in five independent groups, run in order by Run, each
// building its own collections. Two builders supply the input: one makes single surface points
// that differ only in touch x, the other makes runs of points whose numbers follow from their
// index, so expected values can be worked out by hand. Lengths, sizes and error values are
// compared with the tolerance here, while points and tags are compared with their own operators.
// Check numbers are fixed apart from one block that is counted up per item.
bool MeasuredDataCOClose(double value, double expected)
{
    return std::fabs(value - expected) <= 1e-9;
}

vekMeasSurfPt800 SurfacePoint(double touchX)
{
    return vekMeasSurfPt800(vekMeasuredPoint(vekCoordinate(touchX, 20, 30), vekCoordinate(20, 20, 30), 3.0),
                            vekVPoint(vekCoordinate(10.1, 20.1, 30.1), vekVector(0, 0, 1)));
}

// The range is half open, and point i takes six consecutive numbers from 10i on: i = 1 gives the
// point (10, 11, 12) with the vector (13, 14, 15). The vectors are deliberately not of unit
// length, which CheckItem has to allow for.
vekVPointCO Points(int from, int to)
{
    vekVPointCO points;
    for (int i = from; i < to; ++i)
        points.Add(vekVPoint(vekCoordinate(10 * i, 10 * i + 1, 10 * i + 2), vekVector(10 * i + 3, 10 * i + 4, 10 * i + 5)));
    return points;
}

} // namespace

class vekMeasuredDataCOUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestClonesAndEquality();
        TestFromVPoints();
        TestErrors();
        TestWalks();
        TestPointsAndBox();
        return HasPassed();
    }

private:
    void TestClonesAndEquality()
    {
        vekMeasSurfPt800 s(vekVPoint(vekCoordinate(1, 2, 3), vekVector(0, 0, 1)), 0.0);
        // The tag goes on before cloning, so check 2 can only pass if AddClone carries it over,
        // both as a number and as text.
        s.SetTag(vekDataTag(123));
        vekMeasuredDataCO co;
        Assert(1, co.AddClone(s) != nullptr, "Data point not added!");
        Assert(2, co.GetAt(0) && co.GetAt(0)->GetTagConst() == 123 && co.GetAt(0)->GetTagConst().GetTag().CompareWithCase("123"),
               "Data point tag not set!");
        // Besides check 7, this leaves co empty for check 9, which expects a count of 0 after a
        // refused add.
        co.Reserve(co.GetMaxSize() * 2);
        Assert(7, co.GetCount() == 0, "Reserve should empty the collection");

        vekMeasuredDataCO c1;
        vekMeasuredDataCO c2;
        vekMeasuredDataCO c3;
        // c1 and c2 get equal but separately built items. c3 holds the same four touches with the
        // last two swapped, so only the order can make it unequal.
        for (double x : {10.0, 11.0, 12.0, 13.0})
        {
            c1.AddClone(SurfacePoint(x));
            c2.AddClone(SurfacePoint(x));
        }
        for (double x : {10.0, 11.0, 13.0, 12.0})
            c3.AddClone(SurfacePoint(x));
        Assert(3, c1 == c2, "Containers should be equal");
        Assert(4, !(c1 != c2), "Containers should be equal");
        Assert(5, c1 != c3, "Containers shoud not be equal");
        Assert(6, !(c1 == c3), "Containers shoud not be equal");
        // Different pointers at index 0 together with equal contents show that copying clones the
        // items instead of sharing them.
        const vekMeasuredDataCO copy(c1);
        Assert(8, copy == c1 && copy.GetAt(0) != c1.GetAt(0), "A copied collection should hold equal clones");
        Assert(9, co.AddClone(vekMeasuredData()) == nullptr && co.GetCount() == 0,
               "An item that cannot be cloned should add nothing");
        Assert(10, SurfacePoint(10).GetKindNumber() == 800 && vekMeasPt830().GetKindNumber() == 830 &&
                       vekMeasLine840().GetKindNumber() == 840 && vekMeasuredData().GetKindNumber() == 0,
               "Kind numbers should come from the class names");
    }

    // Each call uses up five check numbers through n, whether or not the checks pass. A null x or
    // an item of another kind leaves item null, and the leading test then fails the check instead
    // of dereferencing it.
    void CheckItem(int& n, const vekMeasuredData* x, const vekVPoint& q, bool valid)
    {
        const auto* item = dynamic_cast<const vekMeasSurfPt800*>(x);
        // The item reports its nominal vector normalised while q holds the raw one, so a copy is
        // normalised before comparing.
        vekVPoint unit(q);
        unit.GetVectorRef().Normalise();
        Assert(n++, item && item->GetNominal() == unit, "Wrong Nominal Point");
        Assert(n++, item && item->GetMeasuredPoint().GetTouchPointConst() == q.GetPoint(), "Wrong Touch Point");
        Assert(n++, item && MeasuredDataCOClose(item->GetMeasuredPoint().GetTouchPointConst().Distance(item->GetMeasuredPoint().GetApproachPointConst()), 1.0),
               "Approach Point slid incorrectly");
        Assert(n++, item && item->GetMeasuredPoint().GetTipRadius() == 1.0, "Wrong Tip Radius");
        Assert(n++, item && item->IsValid() == valid, valid ? "Expected valid Point" : "Expected Invalid Point");
    }

    void TestFromVPoints()
    {
        const vekVPointCO p1 = Points(0, 100);
        const vekVPointCO p2 = Points(100, 200);
        vekMeasuredDataCO m;
        m.AddFromVPoints(p1, 1.0, true);
        // There are 300 calls of CheckItem with five checks each, so n runs from 100 to 1599 and
        // stays below the 1700 where TestErrors begins.
        int n = 100;
        for (int i = 0; i < 100; ++i)
            CheckItem(n, m.GetAt(i), p1.Get(i), true);
        // The second call appends behind the first hundred items. Those are checked again to show
        // that their values and their valid flag were left alone.
        m.AddFromVPoints(p2, 1.0, false);
        for (int i = 0; i < 100; ++i)
            CheckItem(n, m.GetAt(i), p1.Get(i), true);
        for (int i = 100; i < 200; ++i)
            CheckItem(n, m.GetAt(i), p2.Get(i - 100), false);
    }

    void TestErrors()
    {
        vekMeasuredDataCO items;
        items.AddFromVPoints(Points(0, 2), 0.0, true);
        // A plain vekMeasuredData cannot be cloned, so AddClone would add nothing; Append takes
        // the new object itself. It is placed after two items with error 0, so a result carried
        // over from the item before it would show up as a calculated 0.
        items.Append(new vekMeasuredData());
        vekCoordinateSystem system("Checked");
        items.CalculateErrors(system);
        const vekMeasuredErrorCO& errors = items.GetErrorsConst();
        Assert(1700, errors.GetCount() == 3, "There should be one error per item");
        Assert(1701, errors.GetAt(0) && errors.GetAt(0)->IsValid() && MeasuredDataCOClose(errors.GetAt(0)->GetError(), 0),
               "A touch on the nominal should give error 0");
        Assert(1702, errors.GetAt(2) && !errors.GetAt(2)->IsCalculated() && errors.GetAt(2)->GetError() == -1e9,
               "An item whose kind computes nothing should get an error marked not calculated, not the previous one");
        Assert(1703, items.GetFitSystem().GetName().CompareWithCase("Checked"), "The fit system should take the given system");
        vekMeasuredDataCO empty;
        empty.CalculateErrors(system);
        Assert(1704, empty.GetErrorsConst().GetCount() == 0 && empty.GetFitSystem().GetName().CompareWithCase("Checked"),
               "An empty collection should have no errors and still take the fit system");
        items.Reset();
        Assert(1705, items.GetErrorsConst().GetCount() == 0 && items.GetCount() == 0, "Reset should empty items and errors");
    }

    void TestWalks()
    {
        vekMeasuredDataCO items;
        items.AddClone(SurfacePoint(10));
        items.Append(new vekMeasPt830());
        items.AddClone(SurfacePoint(11));
        vekMeasSurfPt800 invalid = SurfacePoint(12);
        invalid.SetValid(false);
        items.AddClone(invalid);
        vekMeasuredDataIT surface(items, &vekMeasSurfPt800::s_classInfo);
        int visited = 0;
        // An item of any other kind adds 100, so the sum can be 3 only if exactly the three
        // surface points are visited. The invalid one counts here, as this walk filters by kind
        // and not by validity.
        while (surface.Next())
            visited += surface.GetData()->GetKindNumber() == 800 ? 1 : 100;
        Assert(1710, visited == 3, "A walk over kind 800 should visit the three surface points only");
        // The second argument selects the point read: 1 the touch, 0 the nominal. Of the four
        // items only those touching at x = 10 and x = 11 remain, since the one at 12 is invalid
        // and the vekMeasPt830 was never given a nominal.
        vekMeasuredDataCOPointIT touches(items, 1);
        Assert(1711, touches.GetCount() == 2, "The point walk should count the two valid single points with a nominal");
        touches.Reset();
        touches.Next();
        Assert(1712, touches.GetCoordinate() == vekCoordinate(10, 20, 30), "The first touch point should be (10, 20, 30)");
        vekMeasuredDataCOPointIT nominals(items, 0);
        nominals.Reset();
        nominals.Next();
        Assert(1713, nominals.GetCoordinate() == vekCoordinate(10.1, 20.1, 30.1), "The first nominal point should be (10.1, 20.1, 30.1)");
    }

    void TestPointsAndBox()
    {
        vekMeasuredDataCO items(Points(0, 3));
        Assert(1720, items.GetCount() == 3 && items.GetAt(2)->IsValid(), "Three valid surface points should be made");
        const auto* third = dynamic_cast<const vekMeasSurfPt800*>(items.GetAt(2));
        Assert(1721, third && third->GetMeasuredPoint().GetTouchPointConst() == vekCoordinate(20, 21, 22) &&
                         MeasuredDataCOClose(third->GetMeasuredPoint().GetTouchPointConst().Distance(third->GetMeasuredPoint().GetApproachPointConst()), 1),
               "With tip radius 0 the touch should be the nominal point and the approach 1 away");
        vekVPointCO out;
        // Check 1723 expects exactly three points in the same out, so this call must leave it
        // empty.
        items.GetVPoints(out, false, 2);
        Assert(1722, out.GetCount() == 0, "GetVPoints with which = 2 should give nothing");
        items.GetVPoints(out, false, 1);
        Assert(1723, out.GetCount() == 3 && out.Get(1).GetPoint() == vekCoordinate(10, 11, 12), "GetVPoints should give the touch points");
        // The touches are (0, 1, 2), (10, 11, 12) and (20, 21, 22), so each side is 20 long and
        // the position is the middle of the box, not a corner.
        vekBox box;
        items.GetBoundingBox(box);
        Assert(1724, MeasuredDataCOClose(box.GetDepth(), 20) && MeasuredDataCOClose(box.GetWidth(), 20) && MeasuredDataCOClose(box.GetHeight(), 20) &&
                         box.GetPosition() == vekCoordinate(10, 11, 12),
               "The box should span the touch points");
        // The order of the operands matters: removing index 0 leaves two items, and only then is
        // index 2 out of range.
        Assert(1725, items.RemoveAt(0) && !items.RemoveAt(2) && items.GetCount() == 2, "RemoveAt should drop only existing items");

        vekMeasuredDataPTR pointer;
        items.GetPTR(pointer, 0);
        // This raw pointer holds no reference of its own. It stays usable after the Reset below
        // only because the smart pointer keeps the item alive.
        vekMeasuredData* shared = pointer.GetData();
        Assert(1730, shared == items.GetAt(0) && shared->GetRefCount() == 2, "A smart pointer should hold a second reference");
        items.Reset();
        Assert(1731, shared->GetRefCount() == 1 && shared->IsValid(), "The item should live on in the smart pointer");
        // The collection was just emptied, so the shared item lands at index 0 and has two
        // references again. AddClonePTR makes a separate object and does not raise that count.
        Assert(1732, items.AddPTR(pointer) && items.GetAt(0) == shared && items.AddClonePTR(pointer) != shared,
               "AddPTR should share the item and AddClonePTR add a copy");
        const std::unique_ptr<vekMeasuredDataPTR> clone(pointer.Clone());
        // The three references are those of pointer, the collection and clone.
        Assert(1733, clone->GetData() == shared && shared->GetRefCount() == 3, "A cloned smart pointer should share the item");
        Assert(1734, vekMeasuredDataPTR().GetData() == nullptr && items.AddClonePTR(vekMeasuredDataPTR()) == nullptr &&
                         !items.AddPTR(vekMeasuredDataPTR()),
               "A null smart pointer should add nothing");
    }
};

VEK_REGISTER_UTEST(vekMeasuredDataCOUTest);
