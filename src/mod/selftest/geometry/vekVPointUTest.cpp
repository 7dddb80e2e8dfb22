// Points with direction: construction, validity, equality, access, sliding, distances of
// points from lines given as points with direction, the projections onto planes, lines,
// cylinders, cones and spheres, and the speed of assignment.

#include "vekBenchmark.h"
#include "vekClassInfo.h"
#include "vekCoordinate.h"
#include "vekGeometryUTestTools.h"
#include "vekMaths.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"
#include "vekSmartPTR.h"
#include "vekUTest.h"
#include "vekUTestDataLoader.h"
#include "vekUTestDataNode.h"
#include "vekUTestDataSaver.h"
#include "vekUTestProcessorTimer.h"
#include "vekVector.h"
#include "vekVPoint.h"

#include <cmath>
#include <memory>

using namespace vekGeometryUTestTools;

// Tests a point paired with a direction, which serves in turn as a position, a line, an axis or a
// plane with its normal. TestPointsWithDirection covers the class itself, line and plane
// intersections at realistic distances, and the speed of assignment. TestSurfaces projects points
// onto curved surfaces, planes and lines with values that can be worked out by hand.
// TestPersistence saves and reloads a point, then checks creation by class name and reference
// counts. The three methods share no data and could run in any order.
class vekVPointUTest : public vekUTest
{
public:
    vekVPointUTest() { SetBenchmark(new vekBenchmark()); }

    bool Run() override
    {
        TestPointsWithDirection();
        TestSurfaces();
        TestPersistence();
        return HasPassed();
    }

private:
    void TestPointsWithDirection()
    {
        int check = 1;
        const vekCoordinate p(12, -16.7, 29);
        const vekVector q(12, 12, 12);
        const vekVPoint l(p, q);
        Assert(check++, l.IsValid(), "VPoint is invalid");
        const vekVPoint k(p, q);
        Assert(check++, k == l, "VPoint equality test failed");
        vekVPoint j(p);
        Assert(check++, j.GetPointRef().GetX() == 12 && j.GetPointRef().GetY() == -16.7 && j.GetPointRef().GetZ() == 29,
               "Point access failed");
        vekVPoint i(q);
        Assert(check++, i.GetVectorRef() == q, "Vector access failed");

        const vekCoordinate c(1, 2, 30);
        i.GetPointRef().SetFrom(c);
        i.GetVectorRef().Set(0.6, 0.3, 0.34);
        // With a vector of length 1, sliding by 1.0 moves the point by exactly that vector. The
        // vector from the old position c to the new one must therefore equal it.
        i.GetVectorRef().Normalise();
        i.Slide(1.0);
        Assert(check++, Near(i.GetPoint().Distance(c), 1), "Slide vPoint failed distance");
        // Starts with a value unlike the expected one, so a call that wrote nothing would fail the
        // check.
        vekVector g(-1, -1, -1);
        c.GetVectorTo(i.GetPoint(), g);
        Assert(check++, g == i.GetVector(), "Slide vPoint failed. Vector wrong");

        const vekCoordinate a(-0.00757081, -0.06062583, 359.73184876);
        // Used in two ways below: as the plane Z = 0 when intersecting, and as the Z axis when
        // measuring a radius.
        const vekVPoint o(vekCoordinate(0, 0, 0), vekVector(0, 0, 1));
        vekCoordinate w;
        vekMaths::IntersectLinePlaneVPoint(vekVPoint(a, vekVector(0, 0, 1)), o, w);
        Assert(check++, Near(w.GetX() - a.GetX(), 0), "Should be no difference");
        Assert(check++, Near(w.GetY() - a.GetY(), 0), "Should be no difference");
        w = vekCoordinate();
        // The slight tilt acts over a height of about 360: X shifts by 1.408e-05 * 359.73 = 0.005
        // to about -0.013, while Y stays near -0.061. The radius is about 0.062, well below 0.2.
        // The steeper tilt in the next case gives about 0.07.
        vekMaths::IntersectLinePlaneVPoint(vekVPoint(a, vekVector(1.408e-05, 2e-07, 1)), o, w);
        Assert(check++, w.ProjectOntoLineVPoint(o) < 0.2, "Radius at origin not correct");
        w = vekCoordinate();
        vekMaths::IntersectLinePlaneVPoint(vekVPoint(a, vekVector(5.408e-05, 1.002e-05, 1)), o, w);
        Assert(check++, w.ProjectOntoLineVPoint(o) < 0.2, "Radius at origin not correct");
        const vekVPoint l2(a, vekVector(5.408e-05, 1.002e-05, 1));
        vekCoordinate w2;
        vekMaths::IntersectLinePlaneVPoint(l2, vekVPoint(vekCoordinate(0, 0, 0), vekVector(0, 0, 1)), w2);
        Assert(check++, w2.ProjectOntoLineVPoint(o) < 0.2, "Radius at origin not correct");
        vekVPoint o2(vekCoordinate(0, 0, 0), vekVector(0, 0, 1));
        // The reverse question: the point 0, 0, 140 on the axis is measured against the tilted
        // line. At that height the line runs through about -0.019, -0.063, a radius of about
        // 0.066.
        o2.GetPointRef().MoveAlong(o2.GetVector(), 140);
        vekCoordinate atHeight(o2.GetPoint());
        Assert(check++, atHeight.ProjectOntoLineVPoint(l2) < 0.2, "Radius at height not correct");
        vekVPoint held(a, vekVector(5.408e-05, 1.002e-05, 1));
        const vekVPoint zAxis(vekCoordinate(0, 0, 0), vekVector(0, 0, 1));
        // The same kind of measurement with the line given as a separate point and vector. The
        // starting point itself lies about 0.061 from the axis.
        Assert(check++, held.GetPointRef().ProjectOntoLine(zAxis.GetPoint(), zAxis.GetVector()) < 0.2,
               "Radius not correct");

        vekVPoint v1;
        const vekVPoint v2;
        // Best of 25 runs of a millisecond each: on a loaded virtual machine the processor time
        // of a run can grow several times over (it counts while the host holds the processor
        // back), for a few runs in a row.
        const double took = vekUTestProcessorTimer::Best(25, [&]() {
            for (int n = 0; n < 1000000; ++n)
            {
                v1 = v2;
                // The loop assigns the same value a million times, so an optimiser could drop the
                // work. The empty statement takes the address of v1 and declares that memory may
                // change, which forces every assignment to be carried out.
                asm volatile("" : : "r"(&v1) : "memory");
            }
        });
        AssertFactoredTime(check++, took, 0.15, "Operator=");

        Assert(1001, !vekVPoint().IsValid() && vekVPoint(vekCoordinate(1, 2, 3)).IsValid() &&
                         vekVPoint(vekCoordinate(1, 2, 3)).GetVector() == vekVector(0, 0, 1) &&
                         vekVPoint(q).GetPoint() == vekCoordinate(),
               "Default invalid; from a point the vector is Z; from a vector the point is the origin");
        // The distance does not scale with the vector as written: Z goes from 1 to 1 + 1.1 = 2.1,
        // not to 1 + 2 * 1.1 = 3.2.
        vekVPoint slide(vekCoordinate(1, 1, 1), vekVector(0, 0, 2));
        slide.Slide(1.1);
        Assert(1002, slide.GetPoint() == vekCoordinate(1, 1, 2.1) && slide.GetVector() == vekVector(0, 0, 2),
               "Slide(1.1) should move 1.1 along the vector and keep the vector");
        // The two cases enclose the tolerance of the comparison: a distance of 1e-9 still counts
        // as equal, and 2e-9 no longer does.
        const vekVPoint near(vekCoordinate(0, 0, 1e-9), q);
        const vekVPoint far(vekCoordinate(0, 0, 2e-9), q);
        Assert(1003, near == vekVPoint(vekCoordinate(), q) && far != vekVPoint(vekCoordinate(), q),
               "Points 1e-9 apart with equal vectors should be equal, 2e-9 apart not");
        const vekVPoint plane(vekCoordinate(), vekVector(0, 0, 1));
        // Points in the plane, such as 5, 0, 0 and the plane's own point, do not count as behind
        // it.
        Assert(1004, plane.IsBehind(vekCoordinate(0, 0, -1)) && !plane.IsBehind(vekCoordinate(0, 0, 1)) &&
                         !plane.IsBehind(vekCoordinate(5, 0, 0)) && !plane.IsBehind(vekCoordinate()),
               "IsBehind only strictly behind the plane");
        const std::unique_ptr<vekVPoint> clone(l.Clone());
        Assert(1005, clone && *clone == l, "Clone should give an equal copy");
    }

    void TestSurfaces()
    {
        const vekVPoint axis(vekCoordinate(0, 0, 0), vekVector(0, 0, 1));
        vekVPoint p(vekCoordinate(3, 4, 7), vekVector(1, 0, 0));
        // p is both the point read and the place for the result, so the method must finish reading
        // before it writes. The distance from the axis is 5, less the radius gives 3; the foot is
        // 3 * 2 / 5 = 1.2 and 4 * 2 / 5 = 1.6 at the same Z, with the outward direction as its
        // vector.
        double e = p.GetPointRef().ProjectOntoCylinder(axis, 2, p);
        Assert(1010, Near(e, 3) && p.GetPoint() == vekCoordinate(1.2, 1.6, 7) && p.GetVector() == vekVector(0.6, 0.8, 0),
               "A point 5 from the axis onto a cylinder of radius 2 should be 3 outside");
        vekVPoint onAxis(vekCoordinate(0, 0, 4), vekVector(1, 0, 0));
        // On the axis no direction leads outwards, so the point cannot be moved to the surface.
        // The answer is still distance less radius, 0 - 2.
        e = onAxis.GetPointRef().ProjectOntoCylinder(axis, 2, onAxis);
        Assert(1011, Near(e, -2) && onAxis.GetPoint() == vekCoordinate(0, 0, 4),
               "A point on the axis should stay at its foot and answer -radius");

        vekVPoint s(vekCoordinate(0, 0, 10), vekVector());
        // The distance from the centre is 9, less the radius gives 5, and the foot lies at Z 1 + 4
        // = 5.
        e = s.GetPointRef().ProjectOntoSphere(vekCoordinate(0, 0, 1), 4, s);
        Assert(1012, Near(e, 5) && s.GetPoint() == vekCoordinate(0, 0, 5) && s.GetVector() == vekVector(0, 0, 1),
               "A point 9 from the centre of a sphere of radius 4 should be 5 outside");

        // A cone of half angle 45 degrees with radius 1 at the axis point: radius 1 + s.
        const double halfAngle = 0.7853981633974483;
        vekVPoint outside(vekCoordinate(3, 0, 0), vekVector());
        // The foot 2, 0, 1 is on the surface, since the radius at height 1 is 2, and it lies
        // sqrt(2) from 3, 0, 0. The sign is the opposite of the cylinder and the sphere, where
        // outside is positive, so callers cannot treat the three answers alike.
        e = outside.GetPointRef().ProjectOntoCone(axis, 1, halfAngle, outside);
        Assert(1013, Near(e, -std::sqrt(2.0)) && outside.GetPoint() == vekCoordinate(2, 0, 1) &&
                         outside.GetVector() == vekVector(1, 0, -1, true),
               "A point outside the cone should answer a negative error and land on the surface");

        vekCoordinate point(2, 3, 4);
        const vekVPoint plane(vekCoordinate(0, 0, 1), vekVector(0, 0, 2));
        vekCoordinate foot;
        // This form writes the foot and leaves the point alone, so IsAbovePlane still sees Z 4.
        // The distance is 4 - 1 = 3, not doubled by the normal given as 2.
        Assert(1014, Near(point.GetProjectionOntoPlane(plane, foot), 3) && foot == vekCoordinate(2, 3, 1) &&
                         point.IsAbovePlane(plane),
               "The plane forms taking a point with direction");
        Assert(1015, Near(point.ProjectOntoPlaneVPoint(plane), 3) && point == vekCoordinate(2, 3, 1),
               "ProjectOntoPlaneVPoint should move the point onto the plane");
        const vekVPoint line(vekCoordinate(0, 0, 0), vekVector(1, 0, 0));
        // Relies on the move just made: the point is now 2, 3, 1, so its distance from the X axis
        // is sqrt(9 + 1).
        Assert(1016, Near(point.GetProjectionOntoLine(line, foot), std::sqrt(10.0)) && foot == vekCoordinate(2, 0, 0),
               "The line forms taking a point with direction");
    }

    // Saved as a "vekVPoint" section holding its point and vector as embedded sections,
    // and created again by name from the saved tree.
    void TestPersistence()
    {
        const vekVPoint original(vekCoordinate(1.5, 0, -3), vekVector(0, 0.6, 0.8));
        vekUTestDataSaver writer("vekXMLTree");
        {
            vekSessionSaver saver(&writer);
            saver.SaveObject(&original, "Probe");
        }
        const vekUTestDataNode* section = writer.GetRoot().GetChildAt(1);
        // Both lookups cope with a section that was not found, so a failed save ends in a failed
        // check and not in a crash.
        const vekUTestDataNode* point = section ? section->FindChild("vekCoordinate") : nullptr;
        const vekUTestDataNode* vector = section ? section->FindChild("vekVector") : nullptr;
        vekString pointName;
        // Y is 0 in the original and is left out of the saved section. Loading must therefore give
        // 0 for a missing value, which the comparison with the original confirms.
        Assert(1020, section && SameText(section->GetName(), "vekVPoint") && point && vector &&
                         point->GetAttribute("name", pointName) && SameText(pointName, "Point") && point->FindChild("X") &&
                         !point->FindChild("Y") && !point->FindChild("W") && vector->FindChild("K"),
               "A vPoint should save its point and vector as embedded sections, W not saved");

        vekUTestDataLoader reader(writer.GetRoot());
        vekSessionLoader loader(&reader);
        const std::unique_ptr<vekClassBase> object(loader.LoadObject(0));
        const auto* loaded = dynamic_cast<vekVPoint*>(object.get());
        Assert(1021, loaded && *loaded == original, "The loaded vPoint should equal the saved one");

        struct Registered
        {
            const char* name;
            const vekClassInfo* info;
        };
        const Registered classes[] = {{"vekVPoint", &vekVPoint::s_classInfo},
                                      {"vekCoordinate", &vekCoordinate::s_classInfo},
                                      {"vekVector", &vekVector::s_classInfo}};
        for (const Registered& c : classes)
        {
            // The first lookup guards the second, so an unknown name gives null and fails the
            // check below. The new object belongs to the unique_ptr.
            const std::unique_ptr<vekClassBase> made(vekClassInfo::Find(c.name) ? vekClassInfo::Find(c.name)->CreateObject()
                                                                               : nullptr);
            // Comparing the addresses of the class records shows that the name led to exactly this
            // class and not to a related one.
            Assert(1022, made && made->GetClassInfo() == c.info, vekString(c.name) + " should be registered by name");
        }
        // Unlike vekVPoint, whose Clone gives a copy, these two answer null, so code that clones
        // through the base class has to expect that.
        Assert(1023, vekCoordinate().Clone() == nullptr && vekVector().Clone() == nullptr,
               "Coordinates and vectors keep the root's Clone");

        // The two holders in the block below own this vector, and no one else deletes it. The
        // pointer must not be used after the block, where both holders end.
        vekVector* shared = new vekVector(1, 2, 3);
        {
            vekSmartPTR first(shared);
            vekSmartPTR second(first);
            vekVector copy(*shared);
            // Assignment is tested as well as construction: neither may carry over the count of 2,
            // since no holder refers to the local copy. The count of the source must stay 2 too.
            copy = *shared;
            Assert(1024, shared->GetRefCount() == 2 && copy.GetRefCount() == 0,
                   "Copies of a shared vector should start without references");
        }
    }
};

VEK_REGISTER_UTEST(vekVPointUTest);
