// Planes: directions kept in the plane, the faces around bores and bosses with their touch
// points, the faces along lines with theirs, copies and scaling.

#include "vekArc.h"
#include "vekLine.h"
#include "vekPlane.h"
#include "vekUTest.h"
#include "vekVPoint.h"

#include <cmath>

namespace {

// The tolerance is absolute. Near 5e8, as in TestFromLines, neighbouring doubles lie about 6e-8
// apart, so there it amounts to exact equality. A NaN compares false and is therefore never near.
bool Near(double value, double expected)
{
    return std::fabs(value - expected) <= 1e-9;
}

bool NearXYZ(const vekCoordinate& p, double x, double y, double z)
{
    return Near(p.GetX(), x) && Near(p.GetY(), y) && Near(p.GetZ(), z);
}

bool NearIJK(const vekVector& v, double i, double j, double k)
{
    return Near(v.GetI(), i) && Near(v.GetJ(), j) && Near(v.GetK(), k);
}

} // namespace

class vekPlaneTest : public vekUTest
{
public:
    bool Run() override
    {
        TestDirections();
        TestFromArcs();
        TestFromLines();
        TestCopyAndScale();
        return HasPassed();
    }

private:
    // One plane is changed step by step, and the checks rely on the normal and direction left by
    // the steps before, so the steps cannot be reordered.
    void TestDirections()
    {
        vekPlane plane;
        Assert(1, NearIJK(plane.GetNormal(), 0, 0, 1) && NearIJK(plane.GetDirection(), 1, 0, 0) &&
                      plane.GetLength() == 20 && plane.GetWidth() == 20 && !plane.GetFlag(),
               "A default plane should have normal Z, direction X and extents 20");
        plane.SetNormal(vekVector());
        Assert(2, NearIJK(plane.GetDirection(), 1, 0, 0), "A zero normal should keep the direction");
        plane.SetNormal(vekVector(0, 0, 1));
        Assert(3, NearIJK(plane.GetDirection(), 1, 0, 0), "Normal (0, 0, 1) should keep the direction (1, 0, 0)");
        // The old direction (1, 0, 0) is now parallel to the normal. Nothing of it is left in the
        // plane, so a new direction has to be chosen.
        plane.SetNormal(vekVector(1, 0, 0));
        Assert(4, NearIJK(plane.GetDirection(), 0, 1, 0), "Normal (1, 0, 0) on direction X should make the direction (0, 1, 0)");
        // The normal is (1, 0, 0), so the 3 drops out. What remains is (0, 4, 5), divided by its
        // length sqrt(16 + 25) = sqrt(41).
        plane.SetDirection(vekVector(3, 4, 5));
        Assert(5, NearIJK(plane.GetDirection(), 0, 4 / std::sqrt(41.0), 5 / std::sqrt(41.0)),
               "SetDirection should keep the unit part of the vector in the plane");
        const vekPlane built(vekCoordinate(1, 2, 3), vekVector(0, 0, 1), vekVector(1, 1, 1), 5, 6);
        Assert(6, NearIJK(built.GetDirection(), 1 / std::sqrt(2.0), 1 / std::sqrt(2.0), 0) && built.GetLength() == 5,
               "A plane built with reference (1, 1, 1) should take its unit part in the plane");
        const vekPlane zeroReference(vekCoordinate(), vekVector(0, 0, 1), vekVector(), 5, 6);
        Assert(7, NearIJK(zeroReference.GetDirection(), 1, 0, 0),
               "A zero reference should give the first orthogonal axis of the normal, (1, 0, 0)");
    }

    void TestFromArcs()
    {
        struct Case
        {
            int side;
            double radius, touchRadius;
            const char* message;
        };
        // Touch points lie 2 off the radius: 10 + 2 = 12 for a bore, 10 - 2 = 8 for a boss. For
        // the boss of radius 1.5 that would give -0.5, so half the radius, 0.75, is expected
        // instead.
        const Case cases[] = {{0, 10, 12, "A bore of radius 10 should be touched at radius 12"},
                              {1, 10, 8, "A boss of radius 10 should be touched at radius 8"},
                              {1, 1.5, 0.75, "A boss of radius 1.5 should be touched at radius 0.75"},
                              {2, 10, 12, "An unspecified side should be touched outside like a bore"}};
        int check = 10;
        for (const Case& c : cases)
        {
            vekArc arc;
            arc.SetCenter(vekCoordinate(1, 2, 3));
            // With the axis along Y the plane is y = 2, so the loop below can test by y alone that
            // a point lies in it.
            arc.SetAxis(vekVector(0, 1, 0));
            arc.SetRadius(c.radius);
            arc.SetMaterialSide(c.side);
            const vekPlane plane(arc);
            bool ok = Near(plane.GetLength(), 2 * c.radius) && Near(plane.GetWidth(), 2 * c.radius) &&
                      NearXYZ(plane.GetOrigin(), 1, 2, 3) && NearIJK(plane.GetNormal(), 0, 1, 0) &&
                      plane.GetPointList().GetCount() == 4;
            // ok is tested before Get is called, so a list that does not hold four points is not
            // indexed.
            for (int i = 0; ok && i < 4; ++i)
            {
                const vekCoordinate& p = plane.GetPointList().Get(i).GetPoint();
                ok = Near(p.Distance(vekCoordinate(1, 2, 3)), c.touchRadius) && Near(p.GetY(), 2);
            }
            Assert(check++, ok, c.message);
        }
    }

    void TestFromLines()
    {
        const vekLine line(vekCoordinate(-20, 0, 0), vekCoordinate(20, 0, 0));
        const vekPlane plane(line);
        Assert(20, plane.GetLength() == 40 && Near(plane.GetWidth(), 8), "A line of length 40 without width should give 40 x 8");
        // The direction keeps the length of the line, 40, whereas SetDirection leaves a unit
        // vector. Code that uses GetDirection cannot assume length 1.
        Assert(21, NearIJK(plane.GetDirection(), 40, 0, 0) && NearXYZ(plane.GetOrigin(), 0, 0, 0),
               "The direction should be end - start, unnormalised, at the mid point");
        Assert(22, plane.GetPointList().GetCount() == 4 && Near(plane.GetPointList().Get(0).GetPoint().GetX(), -(1e9 + 4) / 2),
               "A line without width should have its touch points far out");

        vekLine wide;
        wide.SetCentred(vekCoordinate(0, 0, 5), vekVector(1, 0, 0), vekVPoint(vekVector(0, 0, 1)), 10, 4, false, 0);
        const vekPlane face(wide);
        // Surface normal (0, -1, 0); along = 10 + 4, across = 4 + 4.
        const vekVPointCO& points = face.GetPointList();
        // The order of the points is checked too: before the start, one side, beyond the end, the
        // other side. They lie 14 / 2 = 7 and 8 / 2 = 4 from the centre (0, 0, 5).
        Assert(23, points.GetCount() == 4 && NearXYZ(points.Get(0).GetPoint(), -7, 0, 5) &&
                       NearXYZ(points.Get(1).GetPoint(), 0, -4, 5) && NearXYZ(points.Get(2).GetPoint(), 7, 0, 5) &&
                       NearXYZ(points.Get(3).GetPoint(), 0, 4, 5) && NearIJK(points.Get(3).GetVector(), 0, 0, 1),
               "A line 10 long and 4 wide should be touched 2 beyond its ends and sides, with its plane vector");
        Assert(24, face.GetWidth() == 4, "A line with width should give its width");
        wide.SetSide(1);
        const vekPlane inside(wide);
        Assert(25, NearXYZ(inside.GetPointList().Get(0).GetPoint(), -3, 0, 5) &&
                       NearXYZ(inside.GetPointList().Get(1).GetPoint(), 0, 0, 5),
               "On side 1 the touch points should lie 2 within the ends and sides");
    }

    void TestCopyAndScale()
    {
        vekArc arc;
        arc.SetRadius(5);
        vekPlane plane(arc);
        plane.SetFlag(true);
        const vekPlane copy(plane);
        Assert(30, copy.GetFlag() && copy.GetLength() == 10 && copy.GetPointList().GetCount() == 4 &&
                       copy.GetPointList() == plane.GetPointList(),
               "A copied plane should keep flag, extents and points");
        plane.Scale(2);
        // Radius 5 is touched at 5 + 2 = 7, which doubles to 14. A plane made anew from radius 10
        // would be touched at 12, so Scale has to multiply the points it holds.
        Assert(31, plane.GetLength() == 20 && plane.GetWidth() == 20 &&
                       NearXYZ(plane.GetPointList().Get(0).GetPoint(), 14, 0, 0),
               "Scaling by 2 should scale extents and points");
        // The copy was taken before Scale and still holds the smaller points, so the check below
        // passes only if the scaled ones are replaced.
        plane.SetPointList(copy.GetPointList());
        Assert(32, plane.GetPointList() == copy.GetPointList(), "SetPointList should copy the points");
    }
};

VEK_REGISTER_UTEST(vekPlaneTest);
