// Point arrays: adding and reading back, copies and repeated assignment, growth, lengths,
// centroids and bounds, the text file of the points, offset curves, walking along the
// polyline and resampling it.

#include "vekCoordinate.h"
#include "vekFile.h"
#include "vekFileUtils.h"
#include "vekGeometryUTestTools.h"
#include "vekPointArray.h"
#include "vekString.h"
#include "vekUTest.h"
#include "vekVector.h"

#include <cmath>
#include <initializer_list>

using namespace vekGeometryUTestTools;

namespace {

// Points go in through Add in the order of the braces, so the vertex numbers used by the checks
// below are positions in that list. The array is returned by value and belongs to the caller.
vekPointArray MakeArray(std::initializer_list<vekCoordinate> points)
{
    vekPointArray array;
    for (const vekCoordinate& p : points)
        array.Add(p);
    return array;
}

} // namespace

// Each step builds its own arrays, so the calls in Run do not depend on each other's order. The
// number passed to Assert tells failures apart: the copy step counts up from 1, while the later
// steps use fixed numbers in blocks of ten from 1010.
class vekPointArrayUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestAddAndCopy();
        TestGrowth();
        TestMeasures();
        TestWriteToFile();
        TestOffsetCurve();
        TestWalk();
        TestResample();
        return HasPassed();
    }

private:
    void TestAddAndCopy()
    {
        // The running number reaches 34: 1 to 11 for the filled array, 12 to 22 for the copy, 23
        // to 34 for the two assignments. A check inserted among them shifts the numbers after it,
        // but not the fixed 1001 at the end.
        int check = 1;
        vekPointArray t1;
        for (int i = 0; i < 10; ++i)
            t1.Add(vekCoordinate(10.0 * i, 0, 0));
        Assert(check++, t1.GetCount() == 10, "All vekCoordinates not Added to l_TestArray1");
        for (int i = 0; i < t1.GetCount(); ++i)
            Assert(check++, t1.GetAt(i)->GetX() == 10.0 * i, "vekCoordinates not Stored Correctly");

        const vekPointArray t2(t1);
        Assert(check++, t2.GetCount() == 10, "All vekCoordinates not Added to l_TestArray2");
        // GetAt hands back a pointer, so both sides are dereferenced to compare coordinates
        // instead of addresses.
        for (int i = 0; i < t1.GetCount(); ++i)
            Assert(check++, *t1.GetAt(i) == *t2.GetAt(i), "All vekCoordinates not copied Correctly");

        vekPointArray t3;
        t3 = t1;
        Assert(check++, t3.GetCount() == 10, "All vekCoordinates not Added to l_TestArray3");
        // Assignment has to replace the contents: if it appended, the count would now be 20
        // instead of 10.
        t3 = t1;
        Assert(check++, t3.GetCount() == 10, "Double assignment had unexpected results");
        for (int i = 0; i < t1.GetCount(); ++i)
            Assert(check++, *t1.GetAt(i) == *t3.GetAt(i), "All vekCoordinates not copied Correctly");

        const auto& selfRef = t3; // assigned to itself through a reference
        // An assignment that cleared its target before reading the source would lose all ten
        // points here. The two edits that follow then change t3 alone, which is why t1 must still
        // have 20 as the X of point 2.
        t3 = selfRef;
        t3.SetAt(2, vekCoordinate(1, 2, 3));
        t3.ElementAt(3).SetY(4);
        Assert(1001, t3.GetCount() == 10 && *t3.GetAt(2) == vekCoordinate(1, 2, 3) && t3.GetAt(3)->GetY() == 4 &&
                         t1.GetAt(2)->GetX() == 20,
               "Self-assignment keeps the points; a copy's points are its own");
    }

    void TestGrowth()
    {
        vekPointArray empty;
        for (int i = 0; i < 3; ++i)
            empty.Add(vekCoordinate(i, 0, 0));
        vekPointArray five(5);
        for (int i = 0; i < 5; ++i)
            five.Add(vekCoordinate(i, i, i));
        // Read before the sixth Add, because that call is the one that changes the capacity from 5
        // to 10.
        const int beforeSixth = five.GetCapacity();
        // ElementAt refers to a point inside the array's own storage, and this Add must grow that
        // storage. The value therefore has to survive the move: point 5 must equal point 0, and
        // point 4 must still be (4, 4, 4).
        five.Add(five.ElementAt(0));
        Assert(1010, empty.GetCapacity() == 64 && beforeSixth == 5 && five.GetCapacity() == 10 &&
                         *five.GetAt(5) == vekCoordinate(0, 0, 0) && *five.GetAt(4) == vekCoordinate(4, 4, 4),
               "Growth should give 64 from nothing and double a capacity of 5, keeping the points");
        const vekPointArray nothing;
        const vekPointArray emptyCopy(nothing);
        // The source has 3 points in 64 slots; the copy must be sized by the 3, not by the 64.
        const vekPointArray threeCopy(empty);
        Assert(1011, emptyCopy.GetCapacity() == 0 && threeCopy.GetCapacity() == 3,
               "A copy's capacity should be the source's count");
        empty.RemoveAll();
        empty.Add(vekCoordinate(7, 7, 7));
        Assert(1012, empty.GetCount() == 1 && empty.GetCapacity() == 64, "RemoveAll should keep the storage");
    }

    void TestMeasures()
    {
        // Three sides of length 1 join the four corners in order; the closed length adds the side
        // from the last corner back to the first, giving 4.
        const vekPointArray square =
            MakeArray({vekCoordinate(0, 0, 0), vekCoordinate(1, 0, 0), vekCoordinate(1, 1, 0), vekCoordinate(0, 1, 0)});
        Assert(1020, Near(square.GetLength(false), 3) && Near(square.GetLength(true), 4),
               "The unit square should measure 3 open and 4 closed");
        vekCoordinate centroid(9, 9, 9);
        Assert(1021, square.GetCentroid(centroid) && centroid == vekCoordinate(0.5, 0.5, 0),
               "The centroid of the square should be its middle");
        // The starting values differ from the expected bounds. In particular, a maximum that began
        // from the caller's 5 would stay at 5 instead of coming down to 1.
        vekCoordinate high(5, 5, 5);
        vekCoordinate low(6, 6, 6);
        Assert(1022, square.GetBounds(high, low) && high == vekCoordinate(1, 1, 0) && low == vekCoordinate(0, 0, 0),
               "The bounds of the square");

        // Closed, two points are measured there and back: 2 + 2 = 4. GetBounds must refuse them
        // and leave high as it was, so high is first set to a value that a computed bound could
        // not give.
        const vekPointArray two = MakeArray({vekCoordinate(-1, 0, 0), vekCoordinate(1, 0, 0)});
        high.Set(5, 5, 5);
        Assert(1023, !two.GetBounds(high, low) && high == vekCoordinate(5, 5, 5) && Near(two.GetLength(true), 4),
               "Two points have no bounds");
        const vekPointArray none;
        // The centroid still holds the square's (0.5, 0.5, 0) from the earlier call, which shows
        // that a refused call leaves its output alone.
        Assert(1024, !none.GetCentroid(centroid) && centroid == vekCoordinate(0.5, 0.5, 0) && none.GetLength(true) == 0,
               "An empty array has no centroid and no length");
    }

    void TestWriteToFile()
    {
        // The second point exercises the rounding: 1e-7 vanishes at 6 decimals and becomes
        // 0.000000, and 1234.5678901 becomes 1234.567890.
        const vekPointArray points = MakeArray({vekCoordinate(1, 2, 3), vekCoordinate(-0.5, 1e-7, 1234.5678901)});
        const vekString path = GetTempFileName();
        const bool written = points.WriteToFile(path);
        vekString text;
        {
            // The inner block ends the life of the file object before the path is removed, as some
            // platforms refuse to delete a file that is still open.
            vekFile file(path.GetString(), 'r');
            file.ReadAll(text);
        }
        RemoveFile(path.GetString());
        Assert(1030, written && SameText(text, "1.00000000 2.000000 3.000000\r\n-0.50000000 0.000000 1234.567890\r\n"),
               "WriteToFile should write X with 8 decimals, Y and Z with 6, each line ending in CR LF");
        Assert(1031, !points.WriteToFile(GetTempDirectory() + "no/such/folder/x.txt"),
               "WriteToFile should answer false when the file cannot be opened");
    }

    void TestOffsetCurve()
    {
        vekPointArray line;
        for (int i = 0; i < 20; ++i)
            line.Add(vekCoordinate(i, 0, 0));
        vekPointArray offset;
        line.MakeOffsetCurve(offset);
        bool left = offset.GetCount() == 20;
        // The count goes into the loop condition, so GetAt is not called for missing points and
        // the loop stops at the first mismatch.
        for (int i = 0; left && i < 20; ++i)
            left = *offset.GetAt(i) == vekCoordinate(i, 0.1, 0);
        Assert(1040, left, "Travel along +X should be offset by 0.1 towards +Y");

        // A right-angle corner: the points beside it move out on both legs.
        vekPointArray corner;
        // The legs share the corner, which is added once as point 10: 11 points along X and 10
        // along Y make 21.
        for (int i = 0; i <= 10; ++i)
            corner.Add(vekCoordinate(i, 0, 0));
        for (int i = 1; i <= 10; ++i)
            corner.Add(vekCoordinate(10, i, 0));
        vekPointArray out;
        // Left is the normal crossed with the direction of travel: +Y on the first leg and -X on
        // the second. At distance 1 the start (0, 0, 0) goes to (0, 1, 0) and the end (10, 10, 0)
        // gets X = 9.
        corner.OffsetCurve(3, 1, vekVector(0, 0, 1), out);
        Assert(1041, out.GetCount() == 21 && *out.GetAt(0) == vekCoordinate(0, 1, 0) &&
                         std::fabs(out.GetAt(20)->GetX() - 9) < 1e-3 && out.GetAt(10)->GetX() < 10 && out.GetAt(10)->GetY() > 0,
               "Offsets turn with the corner and stay on the left of the travel");

        // Source and output are the same array, so the method must work from the original 21
        // points while it appends 21 more. The first new point is then at index 21 and must match
        // the one in out.
        corner.OffsetCurve(3, 1, vekVector(0, 0, 1), corner);
        vekPointArray fromSingle;
        const vekPointArray one = MakeArray({vekCoordinate(4, 5, 6)});
        one.OffsetCurve(-4, 2, vekVector(0, 0, 1), fromSingle);
        Assert(1042, corner.GetCount() == 42 && *corner.GetAt(21) == *out.GetAt(0) && fromSingle.GetCount() == 1 &&
                         *fromSingle.GetAt(0) == vekCoordinate(4, 5, 6),
               "Offsetting into itself appends; a lone point or a negative window gives no offset direction");
    }

    void TestWalk()
    {
        // Not const, since a walk keeps its position in the array itself. The legs are 10 and 5
        // long, 15 in all.
        vekPointArray path = MakeArray({vekCoordinate(0, 0, 0), vekCoordinate(10, 0, 0), vekCoordinate(10, 5, 0)});
        vekPointArray other = MakeArray({vekCoordinate(0, 0, 0), vekCoordinate(0, 0, 100)});

        int index = -1;
        vekCoordinate p;
        Assert(1050, !path.GetNextPoint(false, 1, index, p) && index == 0, "No walk before a restart");
        Assert(1051, path.GetNextPoint(true, 0, index, p) && index == 1 && p == vekCoordinate(0, 0, 0),
               "A restart should stand on the first point");
        Assert(1052, other.GetNextPoint(true, 0, index, p), "A second array starts its own walk");

        struct Step
        {
            // The distance to advance from where the previous row stopped, so the rows only work
            // in this order.
            double step;
            bool more;
            int index;
            double x, y;
        };
        // The distances add up: 4, then 10, which is exactly vertex 1 and still reports 1, then 13
        // on the second leg. A negative step stays put. The next step stops 1e-11 short of 15 and
        // counts as the end, after which another step fails and sets the index to 0.
        const Step steps[] = {{4, true, 1, 4, 0}, {6, true, 1, 10, 0}, {3, true, 2, 10, 3}, {-1, true, 2, 10, 3},
                              {1.99999999999, true, 2, 10, 5}, {1, false, 0, 10, 5}};
        for (const Step& s : steps)
        {
            // Reset for each row, so a position left by the previous step cannot pass for a new
            // one.
            vekCoordinate q(-1, -1, -1);
            const bool more = path.GetNextPoint(false, s.step, index, q);
            vekString message;
            message.Format("A step of %g along the path should reach (%g, %g) heading for vertex %d", s.step, s.x,
                           s.y, s.index);
            Assert(1053, more == s.more && index == s.index && (!more || q == vekCoordinate(s.x, s.y, 0)), message);
        }
        // The shared index variable arrives as 0 from the other walk's end, yet the result is 1:
        // it is an output, not the place where the walk is kept.
        Assert(1054, other.GetNextPoint(false, 30, index, p) && p == vekCoordinate(0, 0, 30) && index == 1,
               "The second array's walk should not be disturbed by the first");

        // A step that passes several vertices at once.
        path.GetNextPoint(true, 0, index, p);
        // From the start, 10 of the 12 use up the first leg and the remaining 2 go up the second,
        // giving (10, 2, 0).
        Assert(1055, path.GetNextPoint(false, 12, index, p) && p == vekCoordinate(10, 2, 0) && index == 2,
               "A long step should carry on past a vertex");
        vekPointArray lone = MakeArray({vekCoordinate(1, 1, 1)});
        Assert(1056, !lone.GetNextPoint(true, 0, index, p) && !lone.GetNextPoint(false, 1, index, p),
               "A single point cannot be walked");
    }

    void TestResample()
    {
        const vekPointArray path = MakeArray({vekCoordinate(0, 0, 0), vekCoordinate(4, 0, 0), vekCoordinate(4, 6, 0)});
        vekPointArray out;
        path.Resample(3, out);
        // The corner lies at arc length 4, so 6 falls 2 up the second leg at (4, 2, 0). The corner
        // itself is not a sample.
        const vekCoordinate expected[5] = {vekCoordinate(0, 0, 0), vekCoordinate(3, 0, 0), vekCoordinate(4, 2, 0),
                                           vekCoordinate(4, 5, 0), vekCoordinate(4, 6, 0)};
        bool same = out.GetCount() == 5;
        for (int i = 0; same && i < 5; ++i)
            same = *out.GetAt(i) == expected[i];
        Assert(1060, same, "Resampling a path of length 10 by 3 should give 0, 3, 6, 9 and the end");

        // Resampling appends to its output, so the array is emptied before each new case.
        out.RemoveAll();
        // Three steps reach 9.996 and leave 0.004, so the third sample becomes the end point
        // itself instead of being followed by it.
        path.Resample(3.332, out);
        Assert(1061, out.GetCount() == 4 && *out.GetAt(3) == vekCoordinate(4, 6, 0),
               "Arc length left within 0.01 of the step should end at the last point");
        out.RemoveAll();
        // Six points span five gaps: 10 / 5 = 2. Point 3 is therefore at arc length 6, past the
        // corner.
        path.ResampleCount(6, out);
        Assert(1062, out.GetCount() == 6 && *out.GetAt(1) == vekCoordinate(2, 0, 0) && *out.GetAt(3) == vekCoordinate(4, 2, 0),
               "ResampleCount(6) should give six points two apart");
        out.RemoveAll();
        // The three calls share one output on purpose: 2 points, then 1, then 0 make 3, with the
        // path's start at index 2.
        path.Resample(0, out);
        path.ResampleCount(1, out);
        path.ResampleCount(0, out);
        Assert(1063, out.GetCount() == 3 && *out.GetAt(1) == vekCoordinate(4, 6, 0) && *out.GetAt(2) == vekCoordinate(),
               "A step of 0 gives the ends; one point gives the first; none gives nothing");
    }
};

VEK_REGISTER_UTEST(vekPointArrayUTest);
