// Measured-point collections: adding copies, index access, removal at an index, reset and
// refilling, points from points with vectors and a tip radius, corrected surface normals,
// appending whole collections, the touch-point walk, saving and loading, and writing touch
// points (a file that cannot be written is reported).

#include "vekErrorMGR.h"
#include "vekFile.h"
#include "vekFeaturesUTestTools.h"
#include "vekFileName.h"
#include "vekMeasuredPoint.h"
#include "vekMeasuredPointCO.h"
#include "vekMeasuredPointCOPointIT.h"
#include "vekMeasuredPointIT.h"
#include "vekString.h"
#include "vekTmpUTestDir.h"
#include "vekUTest.h"
#include "vekVPoint.h"
#include "vekVPointCO.h"

#include <memory>

// Exercises the collection from filling and removal through conversion, normals and appending to
// reference counts, iterators and files. Each test builds its own collections, so none depends on
// another having run. AddCopy stores a separate copy of the point, whereas Append keeps the very
// object it is given and adds a reference. Many checks tell the points apart by their X
// coordinate, which is set to the running index.
class vekMeasuredPointCOUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestFillRemoveReset();
        TestFromVPoints();
        TestCorrectSurfaceNormals();
        TestAppendCollections();
        TestOwnership();
        TestPointWalk();
        TestPersistence();
        TestWriteTouchPoints();
        return HasPassed();
    }

private:
    static constexpr int COUNT = 3765;

    void TestFillRemoveReset()
    {
        vekMeasuredPointCO c;
        vekMeasuredPoint t;
        int check = 1;
        // Removes the first, a middle and the last index in turn. The same collection is refilled
        // after each Reset, so leftovers from one round would show up in the next.
        for (int removed : {0, 1882, COUNT - 1})
        {
            for (int x = 0; x < COUNT; ++x)
            {
                // One point object is reused for all the entries. That works only because AddCopy
                // copies it; stored by reference, all entries would end with the last X.
                t.GetTouchPoint().SetX(x);
                c.AddCopy(t);
            }
            Assert(check++, c.GetCount() == COUNT, "Wrong count");
            bool inOrder = true;
            for (int j = 0; j < COUNT; ++j)
                inOrder = inOrder && c.GetPointAt(j)->GetTouchPoint().GetX() == j;
            Assert(check++, inOrder, "Wrong X");
            Assert(check++, c.RemoveAt(removed), "RemoveAt inside the collection should succeed");
            Assert(check++, c.GetCount() == COUNT - 1, "Wrong count");
            bool kept = true;
            // Points before the gap keep their place and later ones move down by one. With index
            // 1882 removed, position 1881 still holds 1881 and position 1882 holds 1883.
            for (int j = 0; j < COUNT - 1; ++j)
                kept = kept && c.GetPointAt(j)->GetTouchPoint().GetX() == (j < removed ? j : j + 1);
            vekString message;
            message.Format("Wrong X after removing index %d", removed);
            Assert(check++, kept, message);
            // After the removal the last valid index is COUNT - 2, so COUNT - 1 is the first one
            // past the end.
            Assert(check++, !c.RemoveAt(COUNT - 1) && !c.RemoveAt(-1) && c.GetCount() == COUNT - 1,
                   "RemoveAt outside the collection should answer false and change nothing");
            c.Reset();
            Assert(check++, c.GetCount() == 0, "Not reset");
        }
        Assert(30, c.GetAt(0) == nullptr && c.GetAt(-1) == nullptr, "An index outside the collection should answer null");
    }

    void TestFromVPoints()
    {
        vekVPointCO q1;
        q1.Add(vekVPoint(vekCoordinate(0, 0, 0), vekVector(0, 0, 1)));
        // The constructor puts the touch point on the given point itself and the approach 5 above
        // it. AddFromVPoints instead moves the touch point out by the radius first: from Z 0 to 5,
        // with the approach at 10.
        vekMeasuredPointCO m(q1, 5);
        vekVPointCO q2;
        q2.Add(vekVPoint(vekCoordinate(100, 100, 0), vekVector(0, 0, 1)));
        m.AddFromVPoints(q2, 5, 0);
        m.AddFromVPoints(q2, 0, 0);
        Assert(40, m.GetCount() == 3, "Three points should have been made");
        // The checks below dereference indexes 0 to 2, and GetAt answers null outside the
        // collection.
        if (m.GetCount() != 3)
            return;
        Assert(41, m.GetAt(0)->GetApproachPoint().GetZ() == 5, "ApproachPoint1 not offset by probe radius");
        Assert(42, m.GetAt(0)->GetTouchPoint().GetZ() == 0, "TouchPoint1 not correct");
        Assert(43, m.GetAt(1)->GetApproachPoint().GetZ() == 10, "ApproachPoint2 not offset by probe radius");
        Assert(44, m.GetAt(1)->GetTouchPoint().GetZ() == 5, "TouchPoint2 not correct");
        Assert(45, m.GetAt(2)->GetTouchPoint().GetZ() == 0, "TouchPoint3 not correct");
        Assert(46, m.GetAt(2)->GetApproachPoint().GetZ() == 1, "ApproachPoint3 should lie 1 along the vector without tip radius");

        vekVPointCO out;
        // The entry put in beforehand must disappear: 3 points are expected, not 4. The vector
        // runs from the approach at Z 10 to the touch point at Z 5 and therefore points down.
        out.Add(vekVPoint());
        m.GetVPoints(out);
        Assert(47, out.GetCount() == 3 && out.Get(1).GetPoint() == vekCoordinate(100, 100, 5) &&
                       out.Get(1).GetVector() == vekVector(0, 0, -1),
               "GetVPoints should replace the list with touch points and attack vectors");
    }

    void TestCorrectSurfaceNormals()
    {
        vekMeasuredPointCO l;
        // Tilted halfway between X and Z. The points run along X, so the expected normal is this
        // vector without its X part, brought back to length 1: (0, 0, 1).
        const vekVector n(0.70711, 0, 0.70711, true);
        for (int k = 0; k < 10; ++k)
            l.AddCopy(vekMeasuredPoint(vekCoordinate(k, 0, 1), n, 3, 0));
        l.CorrectSurfaceNormals();
        bool corrected = true;
        for (int k = 0; k < 9; ++k)
            corrected = corrected && l.GetAt(k)->GetSurfaceNormal() == vekVector(0, 0, 1);
        Assert(50, corrected, "Expected a Corrected surface normal");
        // No point follows the last one to give a direction, so it keeps its normal. The single
        // point and the two coincident points below have no direction either.
        Assert(51, l.GetAt(9)->GetSurfaceNormal() == n, "Expected the Last Point to be unchanged");

        vekMeasuredPointCO one;
        one.AddCopy(vekMeasuredPoint(vekCoordinate(), n, 3, 0));
        one.CorrectSurfaceNormals();
        Assert(52, one.GetAt(0)->GetSurfaceNormal() == n, "A single point should keep its normal");
        vekMeasuredPointCO same;
        same.AddCopy(vekMeasuredPoint(vekCoordinate(), n, 3, 0));
        same.AddCopy(vekMeasuredPoint(vekCoordinate(), n, 3, 0));
        same.CorrectSurfaceNormals();
        Assert(53, same.GetAt(0)->GetSurfaceNormal() == n, "Points with the same touch point should keep their normals");
    }

    void TestAppendCollections()
    {
        vekMeasuredPointCO sources[3];
        for (int s = 0; s < 3; ++s)
            for (int m = 10 * s; m < 10 * s + 10; ++m)
                sources[s].AddCopy(vekMeasuredPoint(vekCoordinate(m, 0, 0), vekVector(), 3, 0));
        vekMeasuredPointCO h;
        for (const vekMeasuredPointCO& source : sources)
            h.AddCopies(source);
        // This walk runs over the joined collection and is not restarted between the sources, so
        // it must meet their 30 points in the order of appending.
        vekMeasuredPointIT i(h);
        bool equal = true;
        int visited = 0;
        for (const vekMeasuredPointCO& source : sources)
        {
            vekMeasuredPointIT s(source);
            while (s.Next())
            {
                if (!i.Next())
                {
                    equal = false;
                    // Leaves the inner loop only, but equal is already false and stays so, and
                    // check 60 fails.
                    break;
                }
                equal = equal && i.GetPointConst()->IsEqual(*s.GetPointConst());
                ++visited;
            }
        }
        Assert(60, equal && visited == 30, "MP should equal");
        Assert(61, !i.Next(), "Should be no more test points");
        Assert(62, sources[0].GetAt(0)->GetApproachPoint() == sources[0].GetAt(0)->GetTouchPoint(),
               "A zero normal should put the approach on the touch point");
        // Source and target are the same object, so the number of points to copy has to be settled
        // before the first one is added. Otherwise the loop would chase its own end. Index 59 is
        // then the copy of index 29.
        h.AddCopies(h);
        Assert(63, h.GetCount() == 60 && h.GetAt(59)->IsEqual(*h.GetAt(29)), "Adding a collection's copies to itself should double it");
        vekMeasuredPointCO copy(h);
        Assert(64, copy.IsEqual(h), "A copied collection should equal its source");
        copy.RemoveAt(3);
        Assert(65, !copy.IsEqual(h), "Collections of different count should differ");
    }

    // The collection holds one reference on each point it keeps.
    void TestOwnership()
    {
        vekMeasuredPoint* shared = new vekMeasuredPoint();
        // The test takes a reference of its own, which keeps the point alive after both
        // collections have let go of it and allows the count to be read.
        shared->AddRef();
        {
            vekMeasuredPointCO a;
            vekMeasuredPointCO b;
            a.Append(shared);
            b.Append(shared);
            Assert(70, shared->GetRefCount() == 3, "Two collections and the test should hold three references");
            a.Reset();
            Assert(71, shared->GetRefCount() == 2, "Reset should release the collection's reference");
            b.AddCopy(*shared);
            // b holds the shared point and a copy of it. Cutting it to 1 must drop the copy and
            // keep the original object, which is why pointers are compared.
            b.Shrink(1);
            Assert(72, b.GetCount() == 1 && b.GetAt(0) == shared, "Shrink should keep the points below the new count");
        }
        // Collection a was already emptied by Reset, so the end of the block releases just the
        // reference held by b, taking the count from 2 to 1.
        Assert(73, shared->GetRefCount() == 1, "The collection's end should release its reference");
        Assert(74, !vekMeasuredPointCO().Append(nullptr), "A null point should be refused");
        // Gives up the last reference, so shared must not be used after this line.
        shared->Release();
    }

    void TestPointWalk()
    {
        vekMeasuredPointCO c;
        for (int k = 0; k < 4; ++k)
            c.AddCopy(vekMeasuredPoint(vekCoordinate(k, 2 * k, 0), vekCoordinate(k, 2 * k, 1), 1.0));
        vekMeasuredPointCOPointIT walk(c);
        // Added after the walk was built on purpose: the walk must stop after the 4 points it
        // counted then, although the collection now has 5.
        c.AddCopy(vekMeasuredPoint());
        Assert(80, walk.GetCount() == 4, "The walk should keep the count taken at construction");
        int visited = 0;
        bool ok = true;
        walk.Reset();
        while (walk.Next())
        {
            ok = ok && walk.GetCoordinate() == vekCoordinate(visited, 2 * visited, 0);
            ++visited;
        }
        Assert(81, ok && visited == 4, "The walk should yield the four touch points in order, not the later one");
    }

    void TestPersistence()
    {
        vekMeasuredPointCO c;
        c.AddCopy(vekMeasuredPoint(vekCoordinate(1, 2, 3), vekCoordinate(1, 2, 4), 2.5, 90));
        c.AddCopy(vekMeasuredPoint(vekCoordinate(-1, 0, 0), vekCoordinate(-2, 0, 0), 0.5, 0));
        const std::unique_ptr<vekClassBase> object = vekFeaturesUTestTools::SavedAndLoaded(c);
        // The cast gives null if something other than a point collection was loaded, and the check
        // then fails without a dereference. The pointer is borrowed from object, which has to
        // outlive it.
        const auto* loaded = dynamic_cast<const vekMeasuredPointCO*>(object.get());
        Assert(90, loaded && loaded->IsEqual(c), "A saved collection should load back with equal points");
    }

    // A file that cannot be opened was skipped silently; it is now reported.
    void TestWriteTouchPoints()
    {
        vekTmpUTestDir folder(this, vekFileName("vekMeasuredPointCOUTestFolder"));
        const vekString name = folder.GetPathText() + "/touch.txt";
        vekMeasuredPointCO c;
        c.AddCopy(vekMeasuredPoint(vekCoordinate(1, 2.5, -3.25), vekCoordinate(), 1.0));
        // 0.00004 is below half of the fourth decimal and must come out as 0.0000, not in exponent
        // form.
        c.AddCopy(vekMeasuredPoint(vekCoordinate(0.00004, 0, 10), vekCoordinate(), 1.0));
        // The second call runs only if the first succeeded. Writing twice shows that the points
        // are appended and the file is not started afresh.
        Assert(100, c.WriteTouchPoints(name) && c.WriteTouchPoints(name), "Writing touch points should succeed");
        vekFile file(name, 'r');
        vekString text;
        file.ReadAll(text);
        const char* expected = "1.0000 2.5000 -3.2500\r\n0.0000 0.0000 10.0000\r\n1.0000 2.5000 -3.2500\r\n0.0000 0.0000 10.0000\r\n";
        Assert(101, text.CompareWithCase(expected), "The file should hold the touch points twice, appended: " + text);
        // Cleared first, so that the text found by check 103 can only come from the failing call
        // in between.
        vekErrorMGR::ClearErrors();
        Assert(102, !c.WriteTouchPoints(folder.GetPathText() + "/missing/folder/touch.txt"),
               "A file that cannot be opened should answer false");
        Assert(103, vekErrorMGR::GetLastErrorText().Find("touch points") >= 0, "The failure should be reported");
        // The error was provoked on purpose and must not remain in the shared error list for later
        // tests.
        vekErrorMGR::ClearErrors();
    }
};

VEK_REGISTER_UTEST(vekMeasuredPointCOUTest);
