// The measured shapes of the model database against the feature classes they are: one table
// of planes, spheres, discs, cones, cylinders and boxes, each node beside a plain feature of
// the same values. Both must answer the same geometry (bounding box in a turned system,
// points, projections onto the axis, radii); the node's stored box must enclose all corners
// of the feature's box, and must follow a change of the shape without the node being told.
// A shape that did not change keeps its box. Then drawability, the context menu and the
// written properties of the shapes.

#include "vekBox.h"
#include "vekCone.h"
#include "vekCoordinateSystem.h"
#include "vekCylinder.h"
#include "vekDBBox.h"
#include "vekDBCone.h"
#include "vekDBCylinder.h"
#include "vekDBDisc.h"
#include "vekDBMenuDef.h"
#include "vekDBPlane.h"
#include "vekDBSphere.h"
#include "vekDisc.h"
#include "vekGeometryUTestTools.h"
#include "vekPlane.h"
#include "vekPointFrame.h"
#include "vekSphereNew.h"
#include "vekDBView.h"
#include "vekTree.h"
#include "vekTreeTestKit.h"
#include "vekUTest.h"
#include "vekUTestDataNode.h"
#include "vekUTestDataSaver.h"
#include "vekVPoint.h"

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace
{
using vekGeometryUTestTools::Describe;

// Half the diagonal of a 2 x 2 square, which is how far its corners reach along X and Y once it is
// turned by 45 degrees.
const double ROOT2 = std::sqrt(2.0);

// Turns a box into text so that node and feature can be compared as strings. Nine significant
// digits hide rounding noise in the sizes, and a failing check shows the whole box.
vekString DescribeBox(const vekBox& box)
{
    vekString text;
    text.Format("box %.9g x %.9g x %.9g at ", box.GetWidth(), box.GetDepth(), box.GetHeight());
    return text + Describe(box.GetPosition()) + " Z " + Describe(box.GetZAxis()) + " X " + Describe(box.GetXAxis());
}

// Compares each component with an absolute tolerance of 1e-9. Exact equality would be too strict
// for extents that come out of roots and turned axes.
bool DBMeasuredShapeNear(const vekCoordinate& a, const vekCoordinate& b)
{
    return std::fabs(a.GetX() - b.GetX()) <= 1e-9 && std::fabs(a.GetY() - b.GetY()) <= 1e-9 &&
           std::fabs(a.GetZ() - b.GetZ()) <= 1e-9;
}

// A system turned and moved, so that the boxes answered in it test the whole transformation.
vekCoordinateSystem TurnedSystem()
{
    vekCoordinateSystem system(vekString("Turned"));
    // The axes are a quarter turn about Z and stay right-handed: (0, 1, 0) x (-1, 0, 0) = (0, 0,
    // 1). The origin differs in all three components, so a dropped or swapped offset shows up in
    // the answers.
    system.SetFromAxes(vekCoordinate(5, -3, 2), vekVector(0, 1, 0), vekVector(-1, 0, 0), vekVector(0, 0, 1));
    return system;
}

// What an arc feature answers: points on it, the projection of a point onto its axis.
vekString ArcAnswers(const vekArc& arc)
{
    vekCoordinate at;
    arc.PointAt(0.7, at);
    vekCoordinate start;
    arc.StartPoint(start);
    vekVPoint foot;
    // The point lies off the axis of each disc, cone and cylinder in the table, before and after
    // its change, so the direction from the axis towards it is well defined.
    arc.RadialFrom(vekCoordinate(7, -4, 9), foot);
    vekString text;
    text.Format(" radius %.9g", arc.GetRadius());
    return "point " + Describe(at) + " start " + Describe(start) + " foot " + Describe(foot.GetPoint()) + " towards " +
           Describe(foot.GetVector()) + text;
}

// One shape: the node, the plain feature of the same values, what both answer, how the shape
// is changed, and the node's stored box before and after the change.
struct ShapeRow
{
    const char* what;
    std::unique_ptr<vekDBMeasuredItem> node;
    // The same object as node, seen through its feature base and not owned here. Moving the row
    // moves the owning pointer and not the object, so this stays valid as long as the row lives.
    vekFeature* nodeFeature;
    // Receives the same shaping and the same change as the node, and so provides the expected
    // answers at each stage.
    std::unique_ptr<vekFeature> reference;
    // Takes the common base so that rows of different classes fit in one vector; the function
    // stored here casts back to the concrete feature.
    std::function<vekString(const vekFeature&)> answers;
    std::function<void(vekFeature&)> change;
    // Expected extents in world coordinates, worked out by hand, so that node and feature cannot
    // pass merely by agreeing on a wrong box.
    vekCoordinate minimum, maximum;
    vekCoordinate changedMinimum, changedMaximum;
};

// Builds a row from callables typed on the concrete feature and wraps them into ones that take
// vekFeature. Node must derive from both vekDBMeasuredItem and Feature, because the same shape
// function is applied to the node and to the plain feature.
template <class Node, class Feature>
ShapeRow MakeRow(const char* what, const std::function<void(Feature&)>& shape,
                 const std::function<vekString(const Feature&)>& answers, const std::function<void(Feature&)>& change,
                 const vekCoordinate& minimum, const vekCoordinate& maximum, const vekCoordinate& changedMinimum,
                 const vekCoordinate& changedMaximum)
{
    std::unique_ptr<Node> node = std::make_unique<Node>(what, nullptr);
    std::unique_ptr<Feature> reference = std::make_unique<Feature>();
    shape(*node);
    shape(*reference);
    // Taken before the move below, after which node is null. The conversion to the base also
    // adjusts the address where the feature part does not sit at the start of the node.
    vekFeature* nodeFeature = static_cast<Feature*>(node.get());
    return ShapeRow{what,
                    std::move(node),
                    nodeFeature,
                    std::move(reference),
                    [answers](const vekFeature& f) {
                        // Each answer starts with the bounding box in the turned system, so the
                        // row's own function needs to add just what is particular to its class.
                        // The reference cast throws std::bad_cast if a row were ever paired with
                        // the wrong feature.
                        vekBox box;
                        f.GetBoundingBox(box, TurnedSystem());
                        return DescribeBox(box) + "; " + answers(dynamic_cast<const Feature&>(f));
                    },
                    [change](vekFeature& f) { change(dynamic_cast<Feature&>(f)); },
                    minimum,
                    maximum,
                    changedMinimum,
                    changedMaximum};
}

std::vector<ShapeRow> MakeShapes()
{
    std::vector<ShapeRow> rows;
    // The expected box spans the listed points: x from -1 to 1, y from 2 to 5, z from 0 to 3. The
    // change adds (4, -1, 1), which widens x to 4 and y down to -1 and leaves z alone. That point
    // is off the plane, and its coordinates still count as given.
    rows.push_back(MakeRow<vekDBPlane, vekPlane>(
        "plane through two points",
        [](vekPlane& p) {
            p.SetOrigin(vekCoordinate(1, 2, 3));
            p.SetNormal(vekVector(0, 1, 1));
            p.GetPointList().Add(vekVPoint(vekCoordinate(1, 2, 3)));
            p.GetPointList().Add(vekVPoint(vekCoordinate(-1, 5, 0)));
        },
        [](const vekPlane& p) {
            vekString text;
            text.Format(" points %d", p.GetPointList().GetCount());
            return "origin " + Describe(p.GetOrigin()) + " normal " + Describe(p.GetNormal()) + " direction " +
                   Describe(p.GetDirection()) + text;
        },
        [](vekPlane& p) { p.GetPointList().Add(vekVPoint(vekCoordinate(4, -1, 1))); }, vekCoordinate(-1, 2, 0),
        vekCoordinate(1, 5, 3), vekCoordinate(-1, -1, 0), vekCoordinate(4, 5, 3)));
    // The extent is centre plus or minus radius, so x runs from 10 - 5 = 5 to 10 + 5 = 15. With
    // radius 2 the box has to shrink to 8 to 12, which shows that old extents are not merely
    // widened.
    rows.push_back(MakeRow<vekDBSphere, vekSphereNew>(
        "sphere of radius 5 at (10, 0, 0)",
        [](vekSphereNew& s) {
            s.SetCenter(vekCoordinate(10, 0, 0));
            s.SetRadius(5);
        },
        [](const vekSphereNew& s) {
            vekPointFrame frame;
            s.FrameAt(0.3, frame);
            vekArcNew latitude;
            s.LatitudeArc(0.25, latitude);
            vekString text;
            text.Format(" radius %.9g latitude radius %.9g", s.GetRadius(), latitude.GetRadius());
            return "point " + Describe(frame.GetPoint()) + " normal " + Describe(frame.GetNormal()) + " latitude at " +
                   Describe(latitude.GetCenter()) + text;
        },
        [](vekSphereNew& s) { s.SetRadius(2); }, vekCoordinate(5, -5, -5), vekCoordinate(15, 5, 5),
        vekCoordinate(8, -2, -2), vekCoordinate(12, 2, 2)));
    // Facing X, the disc has no thickness in that direction, so both x limits are equal. Moving
    // the centre to (1, 2, 3) gives y from 2 - 5 = -3 to 7 and z from 3 - 5 = -2 to 8. The inner
    // radius plays no part in the box.
    rows.push_back(MakeRow<vekDBDisc, vekDisc>(
        "disc of radius 5 facing X",
        [](vekDisc& d) {
            d.SetAxis(vekVector(1, 0, 0));
            d.SetRadius(5);
            d.SetInnerRadius(1);
        },
        [](const vekDisc& d) {
            vekString text;
            text.Format(" inner %.9g", d.GetInnerRadius());
            return ArcAnswers(d) + text;
        },
        [](vekDisc& d) { d.SetCenter(vekCoordinate(1, 2, 3)); }, vekCoordinate(0, -5, -5), vekCoordinate(0, 5, 5),
        vekCoordinate(1, -3, -2), vekCoordinate(1, 7, 8)));
    // The shape function is empty, so this row checks the values a new cone starts with. The wider
    // end sets x and y to 20 on each side. The top is the end at -10: setting its distance to -20
    // stretches z to -20 to 10, while the other end stays at 10.
    rows.push_back(MakeRow<vekDBCone, vekCone>(
        "cone from radius 10 at -10 to radius 20 at 10",
        [](vekCone&) {},
        [](const vekCone& c) {
            vekString text;
            text.Format(" radius at 3 %.9g height of 12 %.9g", c.RadiusAt(3), c.HeightAt(12));
            return ArcAnswers(c) + " top " + Describe(c.GetTopCentre()) + " bottom " + Describe(c.GetBottomCentre()) +
                   text;
        },
        [](vekCone& c) { c.SetDistanceToTop(-20); }, vekCoordinate(-20, -20, -10), vekCoordinate(20, 20, 10),
        vekCoordinate(-20, -20, -20), vekCoordinate(20, 20, 10)));
    // Only the radius is set; the length from -10 to 10 is what a new cylinder starts with.
    // Turning the axis to X exchanges the extents, so the long side moves from z to x.
    rows.push_back(MakeRow<vekDBCylinder, vekCylinder>(
        "cylinder of radius 2 from -10 to 10 along Z",
        [](vekCylinder& c) { c.SetRadius(2); },
        [](const vekCylinder& c) {
            return ArcAnswers(c) + " top " + Describe(c.GetTopCentre()) + " bottom " + Describe(c.GetBottomCentre());
        },
        [](vekCylinder& c) { c.SetAxis(vekVector(1, 0, 0)); }, vekCoordinate(-2, -2, -10), vekCoordinate(2, 2, 10),
        vekCoordinate(-10, -2, -2), vekCoordinate(10, 2, 2)));
    // The corners (1, 1) and (-1, 1) turn onto the Y and X axes at distance ROOT2. With width 4
    // the half sides are 2 and 1, and the farthest corner reaches (2 + 1) / ROOT2 = 1.5 * ROOT2
    // along X and Y. Height 2 keeps z at -1 to 1.
    rows.push_back(MakeRow<vekDBBox, vekBox>(
        "box 2 x 2 x 2 turned 45 degrees about Z",
        [](vekBox& b) {
            b.SetWidth(2);
            b.SetDepth(2);
            b.SetHeight(2);
            b.SetXAxis(vekVector(1, 1, 0));
        },
        [](const vekBox& b) {
            vekCoordinate corner;
            b.GetCorner(corner, true, false, true);
            return "corner " + Describe(corner) + " third axis " + Describe(b.GetThirdAxis());
        },
        [](vekBox& b) { b.SetWidth(4); }, vekCoordinate(-ROOT2, -ROOT2, -1), vekCoordinate(ROOT2, ROOT2, 1),
        vekCoordinate(-1.5 * ROOT2, -1.5 * ROOT2, -1), vekCoordinate(1.5 * ROOT2, 1.5 * ROOT2, 1)));
    return rows;
}

// The node's stored box as the tree computes it (whether or not the node is drawn).
void StoredBox(vekDBMeasuredItem& node, vekCoordinate& minimum, vekCoordinate& maximum)
{
    // Starts from an inverted box, with the minimum above the maximum, so that the first real
    // extent replaces both ends. If nothing is added the box stays inverted, which is how an empty
    // one is recognised.
    minimum = vekCoordinate(1e9, 1e9, 1e9);
    maximum = vekCoordinate(-1e9, -1e9, -1e9);
    // The qualified name bypasses virtual dispatch and runs the base version, so an override in
    // the node's class cannot leave the box out for a node that is not drawn.
    node.vekDBObject::GetBoundingBox(minimum, maximum);
}

// Answers a marker text for a missing child and also for a null section. Lookups can therefore be
// nested: an absent section ends in a readable text mismatch instead of a null access.
vekString DBMeasuredShapeValueOf(const vekUTestDataNode* section, const char* name)
{
    const vekUTestDataNode* child = section != nullptr ? section->FindChild(name) : nullptr;
    return child != nullptr ? child->GetText() : vekString("<missing>");
}
} // namespace

class vekDBMeasuredShapeTest : public vekUTest
{
public:
    bool Run() override
    {
        TestShapesAgainstFeatures();
        TestUnchangedShapeKeepsItsBox();
        TestDrawable();
        TestMenu();
        TestProperties();
        return HasPassed();
    }

private:
    void TestShapesAgainstFeatures()
    {
        // The vector returned by MakeShapes lives until the loop ends, so the rows may be changed
        // in place. The changes made below do not reach any other row.
        for (ShapeRow& row : MakeShapes())
        {
            const vekString what(row.what);
            const vekString nodeAnswers = row.answers(*row.nodeFeature);
            AssertText(1, nodeAnswers, row.answers(*row.reference).GetString(),
                       what + ": the node should answer the geometry of its feature class");

            vekCoordinate minimum;
            vekCoordinate maximum;
            StoredBox(*row.node, minimum, maximum);
            Assert(2, DBMeasuredShapeNear(minimum, row.minimum) && DBMeasuredShapeNear(maximum, row.maximum),
                   what + ": the stored box should enclose every corner: " + Describe(minimum) + " to " +
                       Describe(maximum) + ", expected " + Describe(row.minimum) + " to " + Describe(row.maximum));
            vekBox box;
            vekCoordinate featureMinimum;
            vekCoordinate featureMaximum;
            // With a default coordinate system the feature's box is expressed in world
            // coordinates, which makes its extent comparable with the stored one.
            row.reference->GetBoundingBox(box, vekCoordinateSystem()).GetMinMax(featureMinimum, featureMaximum);
            // Planes are left out of this comparison, since their stored box spans the points they
            // hold; for them the hand-worked extents of the row are the measure.
            if (dynamic_cast<vekDBPlane*>(row.node.get()) == nullptr)
                Assert(3, DBMeasuredShapeNear(minimum, featureMinimum) && DBMeasuredShapeNear(maximum, featureMaximum),
                       what + ": the stored box should be the extent of the feature's box " +
                           Describe(featureMinimum) + " to " + Describe(featureMaximum));

            // The change goes through the feature base alone, with no call on the node. The next
            // box query has to find out by itself that the stored box is out of date.
            row.change(*row.nodeFeature);
            row.change(*row.reference);
            AssertText(4, row.answers(*row.nodeFeature), row.answers(*row.reference).GetString(),
                       what + ": after a change the node should still answer as its feature class");
            // StoredBox starts again from an inverted box; reusing the earlier limits would hide a
            // shape that has shrunk, such as the sphere going from radius 5 to 2.
            StoredBox(*row.node, minimum, maximum);
            Assert(5, DBMeasuredShapeNear(minimum, row.changedMinimum) && DBMeasuredShapeNear(maximum, row.changedMaximum),
                   what + ": the stored box should follow the changed shape: " + Describe(minimum) + " to " +
                       Describe(maximum) + ", expected " + Describe(row.changedMinimum) + " to " +
                       Describe(row.changedMaximum));
        }

        vekDBPlane empty("Empty", nullptr);
        vekCoordinate minimum;
        vekCoordinate maximum;
        StoredBox(empty, minimum, maximum);
        // Exact comparison is right here, because the start values must come back untouched and
        // not recomputed.
        Assert(6, minimum == vekCoordinate(1e9, 1e9, 1e9) && maximum == vekCoordinate(-1e9, -1e9, -1e9),
               "A plane without points should have the empty box: " + Describe(minimum) + " to " + Describe(maximum));
    }

    // A box query of a shape that has not changed neither computes its box again nor asks
    // for a redraw; a change asks for one.
    void TestUnchangedShapeKeepsItsBox()
    {
        vekTreeTestKit::CountingView view;
        // Redraw requests go to the registered view. It is a local object, so the registration is
        // taken back before the function returns.
        vekDBView::SetCurrentView(&view);
        vekDBSphere sphere("Sphere", nullptr);
        vekCoordinate minimum;
        vekCoordinate maximum;
        StoredBox(sphere, minimum, maximum);
        // The first query may ask for redraws while the box is first computed. Their number is
        // just the base line and is not checked.
        const int first = view.m_redraws;
        StoredBox(sphere, minimum, maximum);
        StoredBox(sphere, minimum, maximum);
        const int unchanged = view.m_redraws - first;
        // The count is read after the next query, so it does not matter whether the setter or the
        // query asks for the redraw; together they must ask exactly once.
        sphere.SetRadius(3);
        StoredBox(sphere, minimum, maximum);
        vekString message;
        message.Format("Repeated queries of an unchanged sphere should ask no redraw (%d asked), a change one (%d)",
                       unchanged, view.m_redraws - first - unchanged);
        // The second difference removes both the base line and the repeated queries. With a base
        // line of 1 and a final count of 2 it gives 2 - 1 - 0 = 1.
        Assert(7, unchanged == 0 && view.m_redraws - first - unchanged == 1, message);
        vekDBView::ClearCurrentView();
    }

    void TestDrawable()
    {
        vekDBPlane plane("Plane", nullptr);
        // Read before the point is added, because the assertion below runs afterwards and could no
        // longer see the empty state.
        const bool planeBefore = plane.IsVisible();
        plane.AddPoint(vekCoordinate(1, 1, 1));
        Assert(10, plane.IsSelected() && plane.CanSelect(3) && !planeBefore && plane.IsVisible(),
               "A new plane should be selectable and selected, drawn only once it holds a point");

        vekDBSphere loose("Sphere", nullptr);
        Assert(11, !loose.IsSelected() && !loose.CanSelect(3) && !loose.IsVisible(),
               "A sphere never added to a parent should be neither selectable, selected nor drawn");

        vekTree parent("Geometry", vekMask(), 1);
        // Passing the parent to the constructor does not replace AddChild, which is called
        // separately and puts the node among the parent's children.
        vekDBDisc* disc = new vekDBDisc("Disc", &parent);
        parent.AddChild(disc);
        // Deselected on purpose, so that being drawn cannot be a result of being selected.
        disc->SetSelected(false);
        Assert(12, disc->IsVisible(), "A disc should be drawn while its parent is, selected or not");

        vekDBCylinder* cylinder = new vekDBCylinder("Cylinder", &parent);
        parent.AddChild(cylinder);
        // The states are caught one at a time, since each step changes the same cylinder and the
        // assertion comes last.
        const bool drawn = cylinder->IsVisible();
        cylinder->SetRadius(0);
        const bool zeroRadius = cylinder->IsVisible();
        // A usable radius is restored first, so that the zero axis alone must be what hides the
        // cylinder.
        cylinder->SetRadius(3);
        cylinder->SetAxis(vekVector(0, 0, 0));
        Assert(13, cylinder->IsSelected() && drawn && !zeroRadius && !cylinder->IsVisible(),
               "A cylinder added to a parent should be selected and drawn, but never with radius 0 or no axis");
    }

    void TestMenu()
    {
        struct Row
        {
            std::unique_ptr<vekDBMeasuredItem> node;
            const char* what;
        };
        // Held through the common base pointer, so BuildMenu and OnCommand are called the same way
        // for each of the four classes.
        Row rows[] = {{std::make_unique<vekDBPlane>("P", nullptr), "plane"},
                      {std::make_unique<vekDBSphere>("S", nullptr), "sphere"},
                      {std::make_unique<vekDBCone>("C", nullptr), "cone"},
                      {std::make_unique<vekDBCylinder>("Y", nullptr), "cylinder"}};
        for (Row& row : rows)
        {
            vekDBMenuDef menu;
            row.node->BuildMenu(menu);
            // A menu entry is of use only if its command is also accepted, so OnCommand must
            // answer true for the very id the menu offers.
            Assert(20, menu.GetCount() == 1 && menu.GetCommandId(0) == vekDBCMD_PROPERTIES &&
                           row.node->OnCommand(vekDBCMD_PROPERTIES),
                   vekString("The ") + row.what + " should offer only \"Properties...\" and handle it");
        }
    }

    void TestProperties()
    {
        struct Row
        {
            int surface;
            const char* internal;
        };
        // Only surface type 0 is written as internal. Two other values are tried, so that a test
        // for one particular non-zero type would not pass.
        const Row rows[] = {{0, "true"}, {1, "false"}, {2, "false"}};
        for (const Row& row : rows)
        {
            vekDBSphere sphere("Sphere", nullptr);
            sphere.SetSurfaceType(row.surface);
            sphere.SetCenter(vekCoordinate(1, 2, 3));
            vekUTestDataSaver saver("Shape");
            sphere.WriteProperties(saver);
            // Points into the saver's own data, so it may be used only while the saver of this
            // round exists.
            const vekUTestDataNode* root = &saver.GetRoot();
            vekString message;
            message.Format("A sphere of surface type %d should write Internal %s", row.surface, row.internal);
            AssertText(30, DBMeasuredShapeValueOf(root, "Internal"), row.internal, message);
            AssertText(31, DBMeasuredShapeValueOf(root, "Type"), "Sphere", "The sphere's type text");
            // Y is 2 in the centre (1, 2, 3), different from X and Z, so exchanged coordinates
            // would be noticed. A missing Location section yields the marker text and fails the
            // same check.
            AssertText(32, DBMeasuredShapeValueOf(root->FindChild("Location"), "Y"), "2",
                       "The sphere's location should be its centre");
        }
        vekDBCylinder cylinder("Cylinder", nullptr);
        // The colour is an ordinary child created by its path, not a member of the cylinder, so
        // this shows that child values reach the written properties as well.
        cylinder.AddPathValue("/Color", vekString("Red"), 0, vekMask());
        vekUTestDataSaver saver("Shape");
        cylinder.WriteProperties(saver);
        AssertText(33, DBMeasuredShapeValueOf(&saver.GetRoot(), "Color"), "Red", "A shape should write its Color child");
        // No distance was set on this cylinder, so -10 is the value it starts with.
        AssertText(34, DBMeasuredShapeValueOf(&saver.GetRoot(), "DistanceToBot"), "-10", "The cylinder's distance to its bottom");
    }
};

VEK_REGISTER_UTEST(vekDBMeasuredShapeTest);
