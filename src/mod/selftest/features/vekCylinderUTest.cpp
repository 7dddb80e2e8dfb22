// Cylinders and discs: centres, bounding boxes (also out of a coordinate system), copies,
// scaling, persistence with the arc as a base part, and the registry.

#include "vekBox.h"
#include "vekClassInfo.h"
#include "vekCoordinateSystem.h"
#include "vekCylinder.h"
#include "vekDisc.h"
#include "vekFeaturesUTestTools.h"
#include "vekUTest.h"

using namespace vekFeaturesUTestTools;

// Run calls the groups in turn and HasPassed answers for all of them. Each group numbers its
// checks from its own ten (1, 10, 20, 30, 40), so a new check should take an unused number there.
// Apart from the disc group, the groups start from MakeCylinder, and their expected values are
// worked out from its numbers.
class vekCylinderUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestBoundingBox();
        TestCentresAndCopies();
        TestScale();
        TestPersistence();
        TestDisc();
        return HasPassed();
    }

private:
    // The fixture has its axis along +Y, so top and bottom differ from the centre in y only: 12 +
    // 10 = 22 and 12 - 10 = 2. Changing a number here means recalculating the boxes, centres and
    // scaled values expected below.
    static vekCylinder MakeCylinder()
    {
        vekCylinder cylinder;
        cylinder.SetAxis(vekVector(0, 1, 0));
        cylinder.SetCenter(vekCoordinate(-132, 12, 164));
        cylinder.SetRadius(15);
        cylinder.SetDistanceToTop(10);
        // Distances are signed along the axis. A bottom below the centre is therefore negative,
        // and the height is top minus bottom, 10 - (-10) = 20.
        cylinder.SetDistanceToBottom(-10);
        return cylinder;
    }

    void TestBoundingBox()
    {
        const vekCylinder cylinder = MakeCylinder();
        vekBox box;
        cylinder.GetBoundingBox(box, vekCoordinateSystem());
        // Exact comparison works here because the sizes are whole numbers: depth and width are the
        // diameter, 2 * 15 = 30. The default coordinate system leaves the geometry where it is.
        Assert(1, box.GetDepth() == 30 && box.GetHeight() == 20 && box.GetWidth() == 30,
               "The cylinder's box should be 30 deep, 20 high and 30 wide");
        Assert(2, NearXYZ(box.GetPosition(), -132, 12, 164), "The box should lie at the centre, was " + Text(box.GetPosition()));
        Assert(3, NearIJK(box.GetZAxis(), 0, 1, 0) && NearIJK(box.GetXAxis(), 1, 0, 0),
               "The box should have Z axis (0, 1, 0) and X axis (1, 0, 0)");
        // Distances that are not symmetric show that the box sits at the middle of the body and
        // not at the cylinder's centre. The middle of 2 and 12 is 7 above the centre, so y is 12 +
        // 7 = 19, and the height is 12 - 2 = 10.
        vekCylinder high(cylinder);
        high.SetDistanceToBottom(2);
        high.SetDistanceToTop(12);
        high.GetBoundingBox(box, vekCoordinateSystem());
        Assert(4, box.GetHeight() == 10 && NearXYZ(box.GetPosition(), -132, 19, 164),
               "A cylinder between 2 and 12 should have a box 10 high at y = 19");

        vekCoordinateSystem system;
        // The axes are a cyclic exchange, so converting in the wrong direction gives another
        // result. Out of the system, the centre (-132, 12, 164) becomes (1 + 12, 1 + 164, 1 - 132)
        // = (13, 165, -131); into it, the same point would become (163, -133, 11).
        system.SetFromAxes(vekCoordinate(1, 1, 1), vekVector(0, 0, 1), vekVector(1, 0, 0), vekVector(0, 1, 0));
        cylinder.GetBoundingBox(box, system);
        // Out of the system: origin + x Z' ... with X' = (0, 0, 1), Y' = (1, 0, 0), Z' = (0, 1, 0).
        Assert(5, NearXYZ(box.GetPosition(), 1 + 12, 1 + 164, 1 - 132) && NearIJK(box.GetZAxis(), 1, 0, 0) &&
                      NearIJK(box.GetXAxis(), 0, 0, 1),
               "The box should be taken out of the system, was " + Text(box.GetPosition()));
    }

    void TestCentresAndCopies()
    {
        vekCylinder cylinder = MakeCylinder();
        const vekCoordinate top = cylinder.GetTopCentre();
        const vekCoordinate bottom = cylinder.GetBottomCentre();
        Assert(10, NearXYZ(top, -132, 22, 164) && NearXYZ(bottom, -132, 2, 164),
               "The centres should lie 10 above and below the centre along the axis");
        // If the flag turned the axis used for the centres, the top would move from y = 22 to y =
        // 12 - 10 = 2.
        cylinder.SetReverse(true, 1);
        Assert(11, NearXYZ(cylinder.GetTopCentre(), -132, 22, 164), "The reverse flag should not move the cylinder's centres");
        const vekCylinder copy(cylinder);
        Assert(12, copy.GetDistanceToTop() == 10 && copy.GetDistanceToBottom() == -10 && copy.GetRadius() == 15 &&
                       NearXYZ(copy.GetCenter(), -132, 12, 164),
               "A copied cylinder should have the same distances, radius and centre");
        vekCylinder assigned;
        assigned = cylinder;
        Assert(13, assigned.GetDistanceToTop() == 10 && assigned.Equals(cylinder), "An assigned cylinder should equal its source");
    }

    void TestScale()
    {
        vekCylinder cylinder = MakeCylinder();
        // Multiplying by 0.5 is exact in binary floating point, so the radius and distances can be
        // compared with ==. The centre moves from (-132, 12, 164) to (-66, 6, 82), because scaling
        // is about the origin and not about the cylinder's own centre.
        cylinder.Scale(0.5);
        Assert(20, cylinder.GetRadius() == 7.5 && cylinder.GetDistanceToTop() == 5 && cylinder.GetDistanceToBottom() == -5 &&
                       NearXYZ(cylinder.GetCenter(), -66, 6, 82),
               "Scaling by 0.5 should halve the radius, the distances and the centre's coordinates");
        // The call goes through the base type on purpose: the distances change from 5 back to 10
        // only if Scale is dispatched virtually to the cylinder.
        vekArc& asArc = cylinder;
        asArc.Scale(2);
        Assert(21, cylinder.GetDistanceToTop() == 10, "Scaling through the arc should scale the distances too");
    }

    void TestPersistence()
    {
        vekCylinder cylinder = MakeCylinder();
        // The angles and the surface angle belong to the arc part, so setting them gives that part
        // values that must survive the round trip along with the cylinder's distances.
        cylinder.SetAngles(0.5, 2);
        cylinder.SetSurfaceAngle(0.25);
        const std::unique_ptr<vekClassBase> object = SavedAndLoaded(cylinder);
        // The cast gives null both when nothing was loaded and when another class came back, so
        // check 30 covers both. The result points into the object held by the unique_ptr above.
        const auto* loaded = dynamic_cast<const vekCylinder*>(object.get());
        Assert(30, loaded != nullptr, "A saved cylinder should load back as a cylinder");
        // The next checks dereference the loaded cylinder, so the group ends here without one.
        if (!loaded)
            return;
        Assert(31, loaded->GetDistanceToTop() == 10 && loaded->GetDistanceToBottom() == -10,
               "The loaded cylinder should have its distances");
        Assert(32, loaded->Equals(cylinder) && Near(loaded->GetSurfaceAngle(), 0.25),
               "The loaded cylinder should have its arc part: centre, axis, radius, angles and surface angle");
        const vekClassInfo* info = vekClassInfo::Find("vekCylinder");
        Assert(33, info && vekString(info->GetName()).CompareWithCase("vekCylinder"),
               "The cylinder should be registered as \"vekCylinder\"");
        // Without a class info this stays null, and so does the cast after it. Checks 33 to 35
        // then fail one by one instead of dereferencing null.
        const std::unique_ptr<vekClassBase> made(info ? info->CreateObject() : nullptr);
        const auto* fresh = dynamic_cast<const vekCylinder*>(made.get());
        // The default radius of 20 differs from the fixture's 15, which shows that the factory
        // made a new object with its own defaults.
        Assert(34, fresh && fresh->GetDistanceToTop() == 10 && fresh->GetRadius() == 20,
               "The registered factory should make a default cylinder");
        Assert(35, fresh && fresh->IsKindOf(&vekArc::s_classInfo), "A cylinder should be a kind of arc");
    }

    void TestDisc()
    {
        vekDisc disc;
        Assert(40, disc.GetInnerRadius() == 0, "A default disc should have no inner radius");
        disc.SetInnerRadius(4);
        disc.SetRadius(9);
        disc.SetCenter(vekCoordinate(1, 2, 3));
        disc.SetAxis(vekVector(1, 0, 0));
        vekBox box;
        disc.GetBoundingBox(box, vekCoordinateSystem());
        // A disc has no extent along its axis, so the height is 0. Width and depth come from the
        // outer radius, 2 * 9 = 18; the inner radius of 4 plays no part in the box.
        Assert(41, box.GetHeight() == 0 && box.GetWidth() == 18 && box.GetDepth() == 18 &&
                       NearXYZ(box.GetPosition(), 1, 2, 3) && NearIJK(box.GetZAxis(), 1, 0, 0),
               "A disc's box should be flat, 18 wide and deep, at its centre with its axis");
        const vekDisc copy(disc);
        Assert(42, copy.GetInnerRadius() == 4 && copy.GetRadius() == 9, "A copied disc should keep its inner radius");
        // Only the outer radius follows the factor, 9 * 2 = 18. The check pins the inner radius at
        // 4, so code that scales discs has to set the inner radius itself.
        disc.Scale(2);
        Assert(43, disc.GetRadius() == 18 && disc.GetInnerRadius() == 4, "Scaling a disc should leave its inner radius");
    }
};

VEK_REGISTER_UTEST(vekCylinderUTest);
