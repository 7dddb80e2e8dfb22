// Boxes: defaults, the corners and extent of boxes with tilted and non-orthogonal axes,
// copies, bounding boxes taken out of coordinate systems, persistence and the registry.

#include "vekBox.h"
#include "vekClassInfo.h"
#include "vekCoordinateSystem.h"
#include "vekFeaturesUTestTools.h"
#include "vekUTest.h"

using namespace vekFeaturesUTestTools;

// Checks vekBox through its public calls, against expected values worked out by hand from the
// sizes, axes and position each test sets. Run calls the tests one after another and then answers
// HasPassed, so a failed check in one test does not stop the later ones. The tests build their own
// boxes and share no fields, which leaves their order free. Sizes and axes that are merely stored
// or copied are mostly compared exactly, while computed points and directions go through the Near
// helpers. The number given to Assert identifies a check, and each test has its own block of ten
// or more.
class vekBoxUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestDefaults();
        TestExtentWithSkewAxes();
        TestCorners();
        TestCopies();
        TestBoundingBox();
        TestPersistence();
        return HasPassed();
    }

private:
    void TestDefaults()
    {
        const vekBox box;
        Assert(1, box.GetWidth() == 1.0 && box.GetHeight() == 1.0 && box.GetDepth() == 1.0,
               "A default box should be 1 x 1 x 1");
        Assert(2, NearIJK(box.GetZAxis(), 0, 0, 1) && NearIJK(box.GetXAxis(), 1, 0, 0),
               "A default box should have Z axis (0, 0, 1) and X axis (1, 0, 0)");
        Assert(3, NearIJK(box.GetThirdAxis(), 0, 1, 0), "The third axis of a default box should be Z x X = (0, 1, 0)");
        Assert(4, NearXYZ(box.GetPosition(), 0, 0, 0), "A default box should lie at the origin");
    }

    // Axes (0.8, 0.6, 0) and (0.6, 0.8, 0) are not orthogonal; the third axis is still (0, 0, 1)
    // and each corner is the sum of the half sizes along the unit axes.
    void TestExtentWithSkewAxes()
    {
        // The width stays at its default 1, and it counts along the X axis. Half of height 26
        // along Z gives (10.4, 7.8, 0), half of width 1 along X gives (0.3, 0.4, 0), and half of
        // depth 13 along the third axis gives 6.5 in z. The sums are 10.7, 8.2 and 6.5, with the
        // minimum mirrored about the origin.
        vekBox box;
        box.SetHeight(26);
        box.SetDepth(13);
        box.SetZAxis(vekVector(0.8, 0.6, 0, true));
        box.SetXAxis(vekVector(0.6, 0.8, 0, true));
        vekCoordinate minimum;
        vekCoordinate maximum;
        box.GetMinMax(minimum, maximum);
        Assert(10, NearXYZ(minimum, -10.7, -8.2, -6.5), "The minimum should be (-10.7, -8.2, -6.5), was " + Text(minimum));
        Assert(11, NearXYZ(maximum, 10.7, 8.2, 6.5), "The maximum should be (10.7, 8.2, 6.5), was " + Text(maximum));
        // Z x X has length 0.8 * 0.8 - 0.6 * 0.6 = 0.28 here, so the box has to normalise the
        // product to answer (0, 0, 1).
        Assert(12, NearIJK(box.GetThirdAxis(), 0, 0, 1), "The third axis should be (0, 0, 1), was " + Text(box.GetThirdAxis()));

        // The axes are kept as given, unnormalised.
        box.SetZAxis(vekVector(0, 0, 5));
        Assert(13, NearIJK(box.GetZAxis(), 0, 0, 5), "The Z axis should be stored unnormalised");
    }

    // A box rotated about Z by 30 degrees at (1, 2, 3): each corner lies at exactly the half
    // sizes along the unit axes, with the signs of its flags.
    void TestCorners()
    {
        const double c = std::cos(PI / 6);
        const double s = std::sin(PI / 6);
        const Triple x = {c, s, 0};
        const Triple z = {0, 0, 1};
        const Triple third = Cross(z, x);
        // The sizes are height 4 along Z, width 10 along X and depth 6 along the third axis. Both
        // axes are passed with length 2, so a corner computed without normalising them would lie
        // twice as far out, at 10 instead of 5 along X.
        const vekBox box(4.0, 10.0, 6.0, vekCoordinate(1, 2, 3), vekVector(0, 0, 2), vekVector(2 * c, 2 * s, 0));
        int check = 20;
        // The three bits of n run through the eight sign combinations as checks 20 to 27. For
        // example n = 5 sets plusX and plusZ but not plusThird, so the offsets expected are 5, -3
        // and 2.
        for (int n = 0; n < 8; ++n)
        {
            const bool plusX = (n & 1) != 0;
            const bool plusThird = (n & 2) != 0;
            const bool plusZ = (n & 4) != 0;
            vekCoordinate corner;
            box.GetCorner(corner, plusX, plusThird, plusZ);
            // Taking off the box position first leaves an offset from the centre. As x, third and
            // z are orthonormal in this test, each dot product reads one half size back without a
            // share of the other two.
            const Triple d = Minus(Of(corner), {1, 2, 3});
            const bool ok = Near(Dot(d, x), plusX ? 5 : -5) && Near(Dot(d, third), plusThird ? 3 : -3) &&
                            Near(Dot(d, z), plusZ ? 2 : -2);
            vekString message;
            message.Format("Corner %d should lie at the half sizes along the unit axes, was ", n);
            Assert(check++, ok, message + Text(corner));
        }
    }

    // Three different sizes and two different axes make a swapped field visible. Sizes and axes
    // are compared with == because copying involves no arithmetic that could round them.
    void TestCopies()
    {
        const vekBox source(26, 3, 13, vekCoordinate(4, 5, 6), vekVector(0.8, 0.6, 0), vekVector(0.6, 0.8, 0));
        const vekBox copy(source);
        Assert(40, copy.GetHeight() == 26 && copy.GetWidth() == 3 && copy.GetDepth() == 13,
               "A copied box should keep height 26, width 3 and depth 13");
        Assert(41, copy.GetZAxis() == source.GetZAxis() && copy.GetXAxis() == source.GetXAxis(),
               "A copied box should keep both axes");
        Assert(42, NearXYZ(copy.GetPosition(), 4, 5, 6), "A copied box should keep its position");
        // The target starts as a default 1 x 1 x 1 box at the origin, so the values checked below
        // can only have come from the assignment.
        vekBox assigned;
        assigned = source;
        Assert(43, assigned.GetHeight() == 26 && assigned.GetWidth() == 3 && assigned.GetDepth() == 13 &&
                       assigned.GetZAxis() == source.GetZAxis() && NearXYZ(assigned.GetPosition(), 4, 5, 6),
               "An assigned box should take every field");
        // The caller owns what Clone answers, hence the unique_ptr. The check tests the pointer
        // before reading through it, so a null clone fails the check instead of crashing the run.
        const std::unique_ptr<vekBox> clone(source.Clone());
        Assert(44, clone && clone->GetWidth() == 3 && NearXYZ(clone->GetPosition(), 4, 5, 6),
               "A clone should be a box with the same fields");
    }

    // The system's axes in the parent are X' = (0, 1, 0), Y' = (-1, 0, 0), Z' = (0, 0, 1) with
    // origin (10, 20, 30): a point (a, b, c) of the system lies at origin + a X' + b Y' + c Z'.
    void TestBoundingBox()
    {
        vekCoordinateSystem system;
        system.SetFromAxes(vekCoordinate(10, 20, 30), vekVector(0, 1, 0), vekVector(-1, 0, 0), vekVector(0, 0, 1));
        const vekBox box(2, 4, 6, vekCoordinate(1, 2, 3), vekVector(0, 0, 1), vekVector(1, 0, 0));
        vekBox bounds;
        const vekBox& answered = box.GetBoundingBox(bounds, system);
        Assert(50, &answered == &bounds, "GetBoundingBox should answer the box it filled");
        // The box position (1, 2, 3) maps to (10, 20, 30) + 1 * (0, 1, 0) + 2 * (-1, 0, 0) + 3 *
        // (0, 0, 1) = (8, 21, 33).
        Assert(51, NearXYZ(bounds.GetPosition(), 10 - 2, 20 + 1, 30 + 3),
               "The position should be taken out of the system to (8, 21, 33), was " + Text(bounds.GetPosition()));
        Assert(52, NearIJK(bounds.GetXAxis(), 0, 1, 0) && NearIJK(bounds.GetZAxis(), 0, 0, 1),
               "The axes should be turned with the system: X (0, 1, 0), Z (0, 0, 1), X was " + Text(bounds.GetXAxis()));
        // The system turns and shifts without stretching, so the sizes are expected back exactly,
        // each still belonging to its own axis.
        Assert(53, bounds.GetHeight() == 2 && bounds.GetWidth() == 4 && bounds.GetDepth() == 6,
               "The sizes of a bounding box should stay");
        Assert(54, NearXYZ(box.GetPosition(), 1, 2, 3), "The box itself should not move");

        // The call goes through a vekFeature reference to cover the base interface as well. The
        // target box starts at the origin, so finding it at (8, 21, 33) shows that it was filled
        // and that a default coordinate system changes nothing.
        vekFeature& feature = bounds;
        vekBox again;
        feature.GetBoundingBox(again, vekCoordinateSystem());
        Assert(55, NearXYZ(again.GetPosition(), 8, 21, 33),
               "Through the feature interface the box should answer itself under the unit system");
    }

    void TestPersistence()
    {
        const vekBox box(26, 3, 13, vekCoordinate(4, -5, 6.5), vekVector(0.8, 0.6, 0), vekVector(0.6, 0.8, 0));
        // The loaded object comes back as a vekClassBase that this test owns. The dynamic_cast
        // shows whether the concrete type survived the round trip, and it yields null for a null
        // object or another type.
        const std::unique_ptr<vekClassBase> object = SavedAndLoaded(box);
        const auto* loaded = dynamic_cast<const vekBox*>(object.get());
        Assert(60, loaded != nullptr, "A saved box should load back as a box");
        // Without this guard a failed check 60 would be followed by a null dereference; with it,
        // check 61 is simply skipped.
        if (loaded)
            Assert(61, loaded->GetHeight() == 26 && loaded->GetWidth() == 3 && loaded->GetDepth() == 13 &&
                           loaded->GetZAxis() == box.GetZAxis() && loaded->GetXAxis() == box.GetXAxis() &&
                           NearXYZ(loaded->GetPosition(), 4, -5, 6.5),
                   "A loaded box should have every field of the saved one: " + Text(loaded->GetPosition()) + Text(loaded->GetZAxis()) + Text(loaded->GetXAxis()));
        const vekClassInfo* info = vekClassInfo::Find("vekBox");
        Assert(62, info != nullptr, "The box should be registered as \"vekBox\"");
        // A missing registration gives a null object here, the cast passes the null on, and check
        // 63 fails on its first operand. The unique_ptr frees whatever the factory made.
        const std::unique_ptr<vekClassBase> made(info ? info->CreateObject() : nullptr);
        const auto* fresh = dynamic_cast<const vekBox*>(made.get());
        Assert(63, fresh && fresh->GetWidth() == 1.0 && NearIJK(fresh->GetZAxis(), 0, 0, 1),
               "The registered factory should make a default box");
        // Find is tested before GetName is called on its answer, as an unregistered class has no
        // info to read a name from.
        Assert(64, vekClassInfo::Find("vekBox") && vekString(vekClassInfo::Find("vekBox")->GetName()).CompareWithCase("vekBox"),
               "The registered name should be exactly \"vekBox\"");
    }
};

VEK_REGISTER_UTEST(vekBoxUTest);
