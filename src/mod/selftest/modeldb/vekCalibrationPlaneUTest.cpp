// The calibration plane: its defaults and setters, its values kept through a saved session
// and through the manager, its catalogue values (a name with quotes finds nothing, a value
// the catalogue lacks is reported and leaves the plane's value), its model placed in the
// display system, its property nodes both ways, its shape texts, locating it from a touch,
// a plane sent as XML whose catalogue part cannot be read, which is not added, and the
// property update (the values present, coordinates matched in their order of appearance).

#include "vekAssembly.h"
#include "vekCalPartMGR.h"
#include "vekCalibrationPlane.h"
#include "vekCallbackInfo.h"
#include "vekCoordinateSystem.h"
#include "vekDlgCallbackInfo.h"
#include "vekErrorMGR.h"
#include "vekGeometryUTestTools.h"
#include "vekParameterList.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"
#include "vekTreeCO.h"
#include "vekTreeData.h"
#include "vekUTest.h"
#include "vekUTestCalibrationCatalog.h"
#include "vekUTestCalibrationDisplay.h"
#include "vekUTestDataLoader.h"
#include "vekUTestDataNode.h"
#include "vekUTestDataSaver.h"
#include "vekUserContextCO.h"
#include "vekUserContextEx.h"

#include <cmath>
#include <memory>

using vekGeometryUTestTools::Near;

namespace
{
// The id of the last dialog asked for.
int s_dialog = 0;
// Stands in for the program's dialog handler while TestDialog runs, so no window is opened. It
// keeps the id in a file-wide variable because a plain function pointer is installed and has no
// test object to write to.
int32_t RecordDialog(vekCallbackInfo& info)
{
    // Other kinds of callback can arrive through the same function. They fail the cast and leave
    // the last dialog id as it was.
    if (dynamic_cast<vekDlgCallbackInfo*>(&info) != nullptr)
        s_dialog = info.GetId();
    return 0;
}

// The sizes go in the order height, width, depth, as in every call below: 15, 10, 4 means 15 high,
// 10 wide and 4 deep. Swapping two of them compiles without a warning. The comparison goes through
// Near, while positions and directions in this class are compared with ==.
bool SameBox(const vekBox& box, double height, double width, double depth)
{
    return Near(box.GetHeight(), height) && Near(box.GetWidth(), width) && Near(box.GetDepth(), depth);
}
} // namespace

// Each test builds its own planes, so none needs values left by another. What they share is
// program-wide: the collected error messages, the global user context and the tree callback. A
// test that touches one of these clears, resets or restores it. The first argument of Assert is a
// check number, and each test has its own range, such as 20 to 32 for the catalogue and 110 to 116
// for the update. Checks made in a loop repeat one number and are told apart by their message.
class vekCalibrationPlaneUTest : public vekUTest
{
public:
    // The tests return nothing. Each records its checks through Assert, and the result is asked
    // for once, after the last test. A new test has to be called here, or it is compiled but not
    // run.
    bool Run() override
    {
        TestDefaults();
        TestSessionRoundTrip();
        TestCatalogue();
        TestModel();
        TestDisplayAndManager();
        TestShapeTexts();
        TestLocate();
        TestDialog();
        TestPropertyAdd();
        TestUpdate();
        TestDisplayAndCopy();
        return HasPassed();
    }

private:
    // Every value the plane shows as a number, each from k with a value of its own; a copy
    // takes neither the touch point nor the safe position.
    static std::vector<vekUTestCalibrationDisplay::Row> Values(vekCalibrationPart& part, double k)
    {
        // The signature has the base type because this function is handed over as a pointer. The
        // cast is not checked at run time, so it holds only for a part that really is a
        // vekCalibrationPlane, as both objects in TestDisplayAndCopy are.
        auto& plane = static_cast<vekCalibrationPlane&>(part);
        // The twenty numbers run from k to k + 19 without a repeat, so a value that lands in the
        // wrong field shows up. With k = 100 the touch point is (100, 101, 102) and the depth is
        // 119. The touch direction stays at (0, 0, 1) and has no row below.
        plane.SetTouchPoint(vekVPoint(vekCoordinate(k, k + 1, k + 2), vekVector(0, 0, 1)));
        plane.SetSafePosition(vekCoordinate(k + 3, k + 4, k + 5));
        // The nine direction components are far from unit length. The rows below expect them back
        // unchanged, which works only because the setters do not normalise.
        plane.SetUpDirection(vekVector(k + 6, k + 7, k + 8));
        plane.SetFrontDirection(vekVector(k + 9, k + 10, k + 11));
        plane.SetSideDirection(vekVector(k + 12, k + 13, k + 14));
        plane.SetCalibrationSurfaceLength(k + 15);
        plane.SetCalibrationSurfaceWidth(k + 16);
        plane.GetDimensions().SetHeight(k + 17);
        plane.GetDimensions().SetWidth(k + 18);
        plane.GetDimensions().SetDepth(k + 19);
        // Each row holds a node path, the number expected there and whether a copy takes it. The
        // flag is false for the six numbers of the touch point and the safe position and true for
        // the rest. A new number on the plane needs a setter call above and a row here with the
        // same offset from k.
        return {{"Touch Point/X", k, false},
                {"Touch Point/Y", k + 1, false},
                {"Touch Point/Z", k + 2, false},
                {"Safe Position/X", k + 3, false},
                {"Safe Position/Y", k + 4, false},
                {"Safe Position/Z", k + 5, false},
                {"Up Direction/I", k + 6, true},
                {"Up Direction/J", k + 7, true},
                {"Up Direction/K", k + 8, true},
                {"Front Direction/I", k + 9, true},
                {"Front Direction/J", k + 10, true},
                {"Front Direction/K", k + 11, true},
                {"Side Direction/I", k + 12, true},
                {"Side Direction/J", k + 13, true},
                {"Side Direction/K", k + 14, true},
                {"Dimensions/Calibration Surface Length", k + 15, true},
                {"Dimensions/Calibration Surface Width", k + 16, true},
                {"Dimensions/Plane Height", k + 17, true},
                {"Dimensions/Plane Width", k + 18, true},
                {"Dimensions/Plane Depth", k + 19, true}};
    }

    // What the plane shows, read back and copied.
    void TestDisplayAndCopy()
    {
        vekCalibrationPlane plane("Shown", nullptr);
        vekCalibrationPlane copy("Copy", nullptr);
        // Values is passed as a function, not as a finished table, so the check itself can decide
        // which plane to fill and from which k.
        vekUTestCalibrationDisplay::Check(*this, 120, plane, copy, &Values);
    }

    // Reads the defaults first, since the setters further down overwrite several of them. The same
    // plane, with its changed values, is then the source of the copy.
    void TestDefaults()
    {
        vekCalibrationPlane plane("a_Plane", nullptr);
        AssertText(1, plane.GetType(), "Plane", "A plane's type is Plane");
        Assert(2, plane.GetTouchPoint() == vekVPoint(vekCoordinate(0, 0, 0), vekVector(0, -1, 0)),
               "A new plane touches the origin along (0, -1, 0)");
        Assert(3, plane.GetUpDirection() == vekVector(0, 0, 1) && plane.GetFrontDirection() == vekVector(0, -1, 0) &&
                       plane.GetSideDirection() == vekVector(-1, 0, 0),
               "A new plane is turned up (0, 0, 1), front (0, -1, 0), side (-1, 0, 0)");
        Assert(4, plane.GetShape() == vekCalibrationPlane::SQUARE && plane.GetCalibrationSurfaceLength() == 0 &&
                       plane.GetCalibrationSurfaceWidth() == 0,
               "A new plane is square with no calibrated surface");
        plane.SetSideDirection(vekVector(1, 0, 0));
        Assert(5, plane.GetSideDirection() == vekVector(1, 0, 0), "Side direction differs to that set");
        // A length of 3 makes the point: a setter that normalised would give (0, 0, 1) back.
        plane.SetUpDirection(vekVector(0, 0, 3));
        Assert(6, plane.GetUpDirection() == vekVector(0, 0, 3), "A direction is kept as set, not normalised");
        plane.GetDimensions().SetHeight(15);
        plane.GetDimensions().SetWidth(10);
        plane.GetDimensions().SetDepth(4);
        Assert(7, SameBox(plane.GetDimensions(), 15, 10, 4), "Height, width and depth set differ to those returned");
        plane.SetSafePosition(vekCoordinate(10, 20, 30));
        Assert(8, plane.GetSafePosition() == vekCoordinate(10, 20, 30), "Safe Position returned differs from that expected");
        // This relies on GetTouchPoint and GetPointRef giving access to the plane's own point. If
        // either returned a copy, the new numbers would go into a temporary and the next line
        // would still see the origin.
        plane.GetTouchPoint().GetPointRef().Set(33.3, 44.4, 55.5);
        Assert(9, plane.GetTouchPoint().GetPoint() == vekCoordinate(33.3, 44.4, 55.5),
               "The touch point changed in place changes the plane");

        // The copy gets its property nodes before CopyFrom, because the height is read from a node
        // further down and not only from the member.
        vekCalibrationPlane copy("Copy", nullptr);
        copy.CreateDisplayProperties();
        copy.CopyFrom(plane);
        // The source has moved away from the defaults in all four values, so each half of the
        // check means something. Its touch point is (33.3, 44.4, 55.5) and its safe position (10,
        // 20, 30), yet the copy must still have default coordinates. Its side (1, 0, 0) differs
        // from the default (-1, 0, 0).
        Assert(10, copy.GetTouchPoint().GetPoint() == vekCoordinate() && copy.GetSafePosition() == vekCoordinate() &&
                       copy.GetSideDirection() == vekVector(1, 0, 0) && SameBox(copy.GetDimensions(), 15, 10, 4),
               "A copy takes the values except the touch point and the safe position");
        // The -1 is not a height used in this test, so it cannot be taken for the expected 15. The
        // value read is kept in a variable so that the message can print it.
        const double shown = copy.GetChildDouble("Type specific parameters/Dimensions/Plane Height", -1);
        vekString message;
        message.Format("A copy shows the height it took: %g, expected 15", shown);
        Assert(10, shown == 15, message.GetString());
    }

    // The values saved all differ from those of a new plane: the touch direction is not (0, -1,
    // 0), the side is not (-1, 0, 0), the shape is not square and the depth is not 1. A load that
    // did nothing would therefore fail the checks.
    void TestSessionRoundTrip()
    {
        vekCalibrationPlane plane("my_plane", nullptr);
        plane.SetTouchPoint(vekVPoint(vekCoordinate(99.0, 88.8, 77.7), vekVector(0, 0, 1)));
        plane.SetSideDirection(vekVector(0, 1, 0));
        plane.SetShape(vekCalibrationPlane::CIRCULAR);
        plane.GetDimensions().SetDepth(6);
        vekUTestDataSaver saver("vekXMLTree");
        saver.SaveAll(plane);
        vekCalibrationPlane loaded("loaded_plane", nullptr);
        {
            // The session is given a pointer to the reader, so the reader is declared first and
            // destroyed last. The block ends both before the loaded plane is examined.
            vekUTestDataLoader reader(saver.GetRoot());
            vekSessionLoader session(&reader);
            // The qualified name calls the Load of vekClassBase directly, without going to an
            // override in a derived class.
            loaded.vekClassBase::Load(session);
        }
        Assert(11, loaded.GetTouchPoint() == plane.GetTouchPoint(), "Retrieved XML values for plane do not match saved values");
        // A full load takes over the identity of the saved plane along with its values.
        // UpdateFromLoader, used in TestUpdate, must leave the identity alone.
        Assert(12, loaded.vekEquipment::GetGUID() == plane.vekEquipment::GetGUID(),
               "Retrieved XML value for GUID does not match saved value");
        Assert(13, loaded.GetSideDirection() == vekVector(0, 1, 0) && loaded.GetShape() == vekCalibrationPlane::CIRCULAR &&
                       Near(loaded.GetDimensions().GetDepth(), 6),
               "The other saved members come back");
    }

    void TestCatalogue()
    {
        vekCalibrationPlane plane("a_Plane", nullptr);
        // This has to come before the catalogue object below is created, as it needs the state
        // without one. The load is the left operand of &&, so the height is looked at after the
        // attempt. It must still be 1, the size of a new plane.
        Assert(20, !plane.LoadFromCatalog("PLANE K-4836") && Near(plane.GetDimensions().GetHeight(), 1),
               "Without an assembly manager no catalogue data is loaded");
        // From here until the end of the method the catalogue data can be found. The same plane
        // that could not be loaded above now loads under the same name.
        const vekUTestCalibrationCatalog catalogue(*this);
        Assert(21, plane.LoadFromCatalog("PLANE K-4836"), "Plane data not loaded");
        Assert(22, SameBox(plane.GetDimensions(), 15, 15, 4), "Height, width and depth from the catalogue differ to those expected");
        Assert(23, Near(plane.GetApproachDistance(), 2) && Near(plane.GetSearchDistance(), 2),
               "Approach and search distance returned differ to those expected");
        Assert(24, plane.GetShape() == vekCalibrationPlane::SQUARE, "Plane type from catalog differs to that expected");

        vekParameterList params;
        // This static call reads the same catalogue entry without a plane. The numbers must agree
        // with those loaded above: 15, 15 and 4 for the sizes, and 2 for both distances.
        vekCalibrationPlane::GetCatalogParameters("PLANE K-4836", params);
        Assert(25, Near(params.GetDouble("Plane Height"), 15) && Near(params.GetDouble("Plane Width"), 15) &&
                       Near(params.GetDouble("Plane Depth"), 4),
               "Sizes returned from param list differ to those expected");
        Assert(26, Near(params.GetDouble("ApproachDistance"), 2) && Near(params.GetDouble("SearchDistance"), 2),
               "Distances from param list differ to those expected");
        // The list carries the shape as text, so it is turned into a code before it is compared.
        Assert(27, vekCalibrationPlane::TextToShape(params.GetValue("PlaneShape")) == vekCalibrationPlane::SQUARE,
               "Plane type from param list differs to that expected");

        vekCalibrationPlane bad("BadPlane", nullptr);
        // The second name begins with a real part name and goes on with quotes. If the quotes were
        // read as query syntax and not as part of the name, it could match a part. The third
        // contains both kinds of quote, so putting either kind around it would not be enough.
        const char* const absent[] = {"SomePlane", "PLANE K-4836' or '1'='1", "x\"y'z", ""};
        for (const char* name : absent)
        {
            vekString message("No catalogue part is found for the name ");
            message += name;
            // One plane is used for all the names. A failed load that changed a size would show at
            // once, and the change would also carry on into the following rounds.
            Assert(28, !bad.LoadFromCatalog(name) && SameBox(bad.GetDimensions(), 1, 1, 1), message);
        }

        // The failed lookups above may have left messages. Clearing them makes sure that those
        // read below come from the partial load.
        vekErrorMGR::ClearErrors();
        vekCalibrationPlane partial("Partial", nullptr);
        // Width 7 is neither the default nor a catalogue size, so it tells a value left alone from
        // one reset to 1. The result expected below is 20 x 7 x 1: height from the catalogue,
        // width from this line, depth from the constructor.
        partial.GetDimensions().SetWidth(7);
        partial.SetApproachDistance(5);
        Assert(29, partial.LoadFromCatalog("PLANE K-5120"), "A plane with some catalogue values loads");
        // The load returned true although values were missing, so its return value alone does not
        // tell a complete load from a partial one. The messages do.
        const vekString errors = vekErrorMGR::GetErrorMessages();
        Assert(30, SameBox(partial.GetDimensions(), 20, 7, 1) && Near(partial.GetApproachDistance(), 5),
               "Values the catalogue lacks or cannot give as numbers leave the plane's values");
        Assert(31, errors.Find("no value for Width") >= 0 && errors.Find("no value for Depth") >= 0 &&
                       errors.Find("no value for ApproachDistance") >= 0,
               "Each value the catalogue lacks is reported");
        // A new plane is square, so circular can only have come from the catalogue entry.
        Assert(32, partial.GetShape() == vekCalibrationPlane::CIRCULAR, "The catalogue's shape is read without regard to case");
        vekErrorMGR::ClearErrors();
    }

    void TestModel()
    {
        const vekUTestCalibrationCatalog catalogue(*this);
        vekCalibrationPlane plane("a_Plane", nullptr);
        vekTreeCO models(0);
        // A plane without a part name adds nothing to the list. The list is used again below, so
        // the later count of 1 is what the second call added.
        plane.GetModelAssemblies(models);
        Assert(40, models.GetCount() == 0, "Expect TreeCO count to be 0");
        // LoadModelsFromXML takes no argument, so the part has to be named on the plane before the
        // call.
        plane.SetPartName("PLANE K-4836");
        plane.LoadModelsFromXML();
        plane.GetModelAssemblies(models);
        Assert(41, models.GetCount() == 1, "TreeCO should only contain one item");
        // Rotations about different axes do not commute. The order Y, X, Z belongs to the expected
        // result as much as the angles do, and reordering these calls gives another coordinate
        // system.
        vekCoordinateSystem expected("PlaneCsy");
        expected.RotateY(85);
        expected.RotateX(-35);
        expected.RotateZ(-15);
        // The count is tested before GetAt(0), and the cast gives null for an object that is not
        // an assembly. Either way the next check fails and no bad pointer is used.
        const auto* model = models.GetCount() == 1 ? dynamic_cast<vekAssembly*>(models.GetAt(0)) : nullptr;
        Assert(42, model != nullptr && model->GetCoordinateSystem() == expected, "Csy's should be equal");
    }

    void TestDisplayAndManager()
    {
        const vekUTestCalibrationCatalog catalogue(*this);
        // The global user context outlives a single test, so it is reset before this one adds its
        // own plane.
        vekUserContextCO::GetGlobal().Reset();
        vekCalPartMGR manager;
        auto owned = std::make_unique<vekCalibrationPlane>("MyPlane", &manager);
        // The plain pointer is taken before the move, because owned is null afterwards. From then
        // on the manager owns the plane, and the pointer is good only while the manager keeps it.
        vekCalibrationPlane* plane = owned.get();
        manager.AddChild(std::move(owned));
        plane->CreateDisplayProperties();
        // Declared after the manager, the context is destroyed before it, so the plane it was
        // given still exists at that moment.
        vekUserContextEx context;
        context.GetContext().Add(static_cast<vekEquipment*>(plane), false);
        plane->SetPartName("PLANE K-4836");

        const char* const branches[] = {"Touch Point", "Safe Position", "Up Direction", "Front Direction",
                                        "Side Direction", "Dimensions", "Plane Type"};
        // The branch can be null if the nodes were not created. Each use below tests it first, so
        // a missing tree gives failed checks and not a crash.
        const vekTree* typeBranch = plane->FindByPath("Type specific parameters");
        for (const char* name : branches)
        {
            vekString message("CalPlane tree should have the branch ");
            message += name;
            Assert(50, typeBranch != nullptr && typeBranch->FindByPath(name) != nullptr, message);
        }

        plane->GetTouchPoint().GetPointRef().Set(10, 20, 30);
        plane->SetSafePosition(vekCoordinate(100, 50, 25));
        plane->SetUpDirection(vekVector(0, 0, 1));
        plane->SetFrontDirection(vekVector(0, 1, 0));
        plane->SetSideDirection(vekVector(1, 0, 0));
        plane->SetCalibrationSurfaceLength(10);
        plane->SetCalibrationSurfaceWidth(20);
        plane->GetDimensions().SetHeight(15);
        plane->GetDimensions().SetWidth(12);
        plane->GetDimensions().SetDepth(1);
        // Checks 51 to 53 read the nodes and not the members. This call carries the values just
        // set over into the nodes, so it has to follow the last setter.
        plane->UpdateDisplayProperties();
        // The column first is what the setters gave and the nodes must show. The column second is
        // written into the nodes later and must then reach the members. The plane height, for
        // example, is shown as 15, then written as 50 and read back as 50.
        struct DoubleRow
        {
            const char* path;
            double first;
            double second;
        };
        const DoubleRow doubles[] = {
            {"Type specific parameters/Dimensions/Calibration Surface Length", 10, 5},
            {"Type specific parameters/Dimensions/Calibration Surface Width", 20, 10},
            {"Type specific parameters/Dimensions/Plane Height", 15, 50},
            {"Type specific parameters/Dimensions/Plane Width", 12, 100},
            {"Type specific parameters/Dimensions/Plane Depth", 1, 15},
        };
        for (const DoubleRow& row : doubles)
        {
            vekString message("Value returned from tree differs from expected value: ");
            message += row.path;
            // The 0.5 matches no value in the column first, so it cannot be mistaken for one that
            // was really shown.
            Assert(51, Near(plane->GetChildDouble(row.path, 0.5), row.first), message);
        }
        Assert(52, plane->GetChildCoordinate("Type specific parameters/Touch Point") == vekCoordinate(10, 20, 30) &&
                       plane->GetChildCoordinate("Type specific parameters/Safe Position") == vekCoordinate(100, 50, 25),
               "Touch Point and Safe Position values returned from tree differ from expected values");
        Assert(53, plane->GetChildVector("Type specific parameters/Front Direction") == vekVector(0, 1, 0) &&
                       plane->GetChildVector("Type specific parameters/Side Direction") == vekVector(1, 0, 0),
               "Direction values returned from tree differ from expected values");

        // Now the other direction: new values go into the nodes, and each differs from what the
        // member holds. A value that is not carried over is then noticed.
        plane->SetChildCoordinate("Type specific parameters/Touch Point", vekCoordinate(15, 25, 35));
        plane->SetChildCoordinate("Type specific parameters/Safe Position", vekCoordinate(95, 45, 20));
        plane->SetChildVector("Type specific parameters/Up Direction", vekVector(0, 0, -1));
        plane->SetChildVector("Type specific parameters/Front Direction", vekVector(0, -1, 0));
        plane->SetChildVector("Type specific parameters/Side Direction", vekVector(-1, 0, 0));
        for (const DoubleRow& row : doubles)
            plane->SetChildDouble(row.path, row.second);
        // The safe position branch already holds (95, 45, 20), while the member still has (100,
        // 50, 25). Writing a node changes the node only, and ReadDisplayProperties takes all the
        // values over together.
        Assert(54, plane->GetSafePosition() == vekCoordinate(100, 50, 25),
               "Values written into the branches are not taken before they are read");
        plane->ReadDisplayProperties();

        // Uses three check numbers in a row, so 55 stands for 55 to 57 and 60 for 60 to 62. A null
        // pointer is allowed: found comes first in each condition, so all three checks fail and
        // the pointer is not followed.
        auto check = [&](int number, const vekCalibrationPlane* p, const char* how) {
            const bool found = p != nullptr;
            vekString prefix(how);
            Assert(number, found && p->GetTouchPoint().GetPoint() == vekCoordinate(15, 25, 35) &&
                               p->GetSafePosition() == vekCoordinate(95, 45, 20),
                   prefix + ": touch point and safe position differ from the expected values");
            Assert(number + 1, found && p->GetUpDirection() == vekVector(0, 0, -1) &&
                                   p->GetFrontDirection() == vekVector(0, -1, 0) &&
                                   p->GetSideDirection() == vekVector(-1, 0, 0),
                   prefix + ": directions differ from the expected values");
            // These are the numbers of the column second: surface 5 by 10 and a box 50 high, 100
            // wide and 15 deep. Changing the table means changing this line too.
            Assert(number + 2, found && Near(p->GetCalibrationSurfaceLength(), 5) &&
                                   Near(p->GetCalibrationSurfaceWidth(), 10) && SameBox(p->GetDimensions(), 50, 100, 15),
                   prefix + ": sizes differ from the expected values");
        };
        check(55, plane, "Read from the display");

        // The property output goes to a saver of its own, so it does not mix with the session data
        // that is loaded below.
        vekUTestDataSaver tree("vekXMLTree");
        manager.WriteProperties(tree);
        vekUTestDataSaver saver("Session");
        saver.SaveAll(manager);
        vekCalPartMGR loaded;
        {
            vekUTestDataLoader reader(saver.GetRoot());
            vekSessionLoader session(&reader);
            loaded.Load(session);
        }
        // The loaded manager started empty, so the plane and its type must have been rebuilt from
        // the session. The cast gives null if the part is missing or of another type, which check
        // accepts. The values are those read from the display, as the save came after that.
        check(60, dynamic_cast<vekCalibrationPlane*>(loaded.FindPart("MyPlane")), "Loaded plane");
    }

    void TestShapeTexts()
    {
        vekCalibrationPlane plane("MyPlane", nullptr);
        // Circular is set first because a new plane is already square. Setting 0 afterwards is
        // then a real change back.
        plane.SetShape(1);
        Assert(70, plane.GetShape() == 1, "Expected circular type cal plane");
        plane.SetShape(0);
        Assert(71, plane.GetShape() == 0, "Expected square type cal plane");
        struct Row
        {
            const char* text;
            int shape;
        };
        // The plain numbers tie the texts to the codes 0 and 1, so renumbering the enumerators
        // would be noticed here. Upper and lower case make no difference, and a text that is not
        // known gives square and no error.
        const Row toShape[] = {{"Square", 0}, {"Circular", 1}, {"CIRCULAR", 1}, {"unknown string", 0}, {"", 0}};
        for (const Row& row : toShape)
        {
            vekString message("The shape of the text ");
            message += row.text;
            Assert(72, vekCalibrationPlane::TextToShape(row.text) == row.shape, message);
        }
        AssertText(73, vekCalibrationPlane::ShapeToText(0), "Square", "Expected \"Square\" to be returned");
        AssertText(74, vekCalibrationPlane::ShapeToText(1), "Circular", "Expected \"Circular\" to be returned");
        // The fallback is the same in both directions: an unknown code becomes Square just as an
        // unknown text becomes 0. A caller cannot tell from the result that the input was unknown.
        AssertText(75, vekCalibrationPlane::ShapeToText(7), "Square", "Any other code prints as Square");
    }

    void TestLocate()
    {
        vekCalibrationPlane plane("CalPlane", nullptr);
        plane.CreateDisplayProperties();
        const vekCoordinate location(200, 200, 50);
        const vekCoordinate safe(200, 140, 80);
        // The touch direction has length 1 and the direction given to Locate has length 2. The
        // checks can so tell that the first stays in the touch point and the second becomes the
        // front direction.
        const vekVPoint touch(vekCoordinate(200, 200, 50), vekVector(0, 0, 1));
        plane.Locate("tool_1", location, vekVector(0, 0, 2), safe, touch);
        Assert(80, plane.GetLocation() == location && plane.GetLocated() && plane.GetLocatedWith() == "tool_1",
               "Location not set in plane");
        Assert(81, plane.GetTouchPoint() == touch, "Touch point not set in plane");
        Assert(82, plane.GetSafePosition() == safe, "Safe position not set in plane");
        Assert(83, plane.GetFrontDirection() == vekVector(0, 0, 2), "Front direction not set in plane, as given");
        // Up and side are not passed to Locate, so the plane works them out. They are expected
        // with length 1 although the front keeps its length of 2. With these numbers the three are
        // perpendicular, and up (0, 1, 0) crossed with the unit front (0, 0, 1) gives side (1, 0,
        // 0).
        Assert(84, plane.GetUpDirection() == vekVector(0, 1, 0), "Up direction not calculated in plane");
        Assert(85, plane.GetSideDirection() == vekVector(1, 0, 0), "Side direction not set in plane");
    }

    // One plane fills a parameter list and a second one takes its values from it, which covers
    // both ends of the dialog's data without showing a dialog.
    void TestDialog()
    {
        vekCalibrationPlane plane("Edited", nullptr);
        plane.CreateDisplayProperties();
        // The touch direction (0, 0, 1) is deliberately not the front direction (1, 0, 0) set
        // below. Check 101 depends on that difference.
        plane.SetTouchPoint(vekVPoint(vekCoordinate(1, 2, 3), vekVector(0, 0, 1)));
        plane.SetSafePosition(vekCoordinate(4, 5, 6));
        plane.SetUpDirection(vekVector(0, 2, 0));
        plane.SetFrontDirection(vekVector(1, 0, 0));
        plane.SetSideDirection(vekVector(0, 0, -1));
        plane.GetDimensions().SetHeight(9);
        plane.SetShape(vekCalibrationPlane::CIRCULAR);
        plane.SetPartName("PLANE K-5120");
        plane.SetCalibrationSurfaceLength(8);
        vekParameterList list;
        plane.FillDialogParameters(list);
        // In this list PlaneType is the catalogue name and PlaneShape is the shape. WorkingLength
        // is the calibration surface length.
        Assert(100, Near(list.GetDouble("WorkingLength"), 8) && list.GetValue("PlaneType") == "PLANE K-5120" &&
                        list.GetValue("PlaneShape") == "Circular" && Near(list.GetDouble("TouchPointZ"), 3),
               "The dialog parameters show the plane's values");
        vekCalibrationPlane copy("Copy", nullptr);
        copy.CreateDisplayProperties();
        copy.ApplyDialogParameters(list);
        // The source touched along (0, 0, 1), but the copy ends with (1, 0, 0). The point itself
        // comes from the list, and its direction is replaced by the front direction.
        Assert(101, copy.GetTouchPoint() == vekVPoint(vekCoordinate(1, 2, 3), vekVector(1, 0, 0)),
               "The touch point is taken with the dialog's front direction");
        Assert(102, copy.GetSafePosition() == vekCoordinate(4, 5, 6) && copy.GetUpDirection() == vekVector(0, 2, 0) &&
                        copy.GetSideDirection() == vekVector(0, 0, -1) && Near(copy.GetDimensions().GetHeight(), 9),
               "The dialog's positions, directions (as given) and sizes are taken");
        Assert(103, copy.GetShape() == vekCalibrationPlane::CIRCULAR && copy.GetPartName() == "PLANE K-5120",
               "The dialog's shape and catalogue name are taken");
        // The node called Plane Type shows the shape, unlike the list entry PlaneType, which holds
        // the catalogue name. Mixing up the two would put a part name where a shape is expected.
        Assert(104, copy.GetChildString("Type specific parameters/Plane Type") == "Circular",
               "The property nodes show the dialog's values");
        // What the operator types as the working length and width is kept.
        list.SetDouble("WorkingLength", 12.5);
        // The two sizes differ, so taking one for the other is noticed. The list still holds its
        // other entries, and applying it again sets those to the values they already have.
        list.SetDouble("WorkingWidth", 7.25);
        copy.ApplyDialogParameters(list);
        vekString working("The dialog's working length and width are taken: expected 12.5 x 7.25, got ");
        working.AppendDouble(copy.GetCalibratedSurfaceLength());
        working += " x ";
        working.AppendDouble(copy.GetCalibratedSurfaceWidth());
        Assert(107, Near(copy.GetCalibratedSurfaceLength(), 12.5) && Near(copy.GetCalibratedSurfaceWidth(), 7.25), working);

        // The callback is set for the whole program, so the earlier one is kept and put back after
        // the loop. Otherwise later dialogs would still end in RecordDialog.
        const vekTreeEventCallback previous = vekTreeData::SetCallback(&RecordDialog, nullptr);
        const int shapes[] = {vekCalibrationPlane::SQUARE, vekCalibrationPlane::CIRCULAR};
        // Runs parallel to shapes: a square plane asks for dialog 155 and a circular one for 180.
        // Both arrays and the loop limit of 2 have to change together.
        const int dialogs[] = {155, 180};
        for (int i = 0; i < 2; ++i)
        {
            // Without this reset, an id recorded in the round before could still be there when a
            // command raised no dialog.
            s_dialog = 0;
            copy.SetShape(shapes[i]);
            vekString message("Locate asks for the locate dialog of the shape ");
            message += vekCalibrationPlane::ShapeToText(shapes[i]);
            // The order of the operands matters. OnCommand has to run first, since it is what
            // leads to the dialog request that fills s_dialog before the comparison.
            Assert(105, copy.OnCommand(vekCALPARTCMD_LOCATE) && s_dialog == dialogs[i], message);
        }
        vekTreeData::SetCallback(previous, nullptr);

        vekUTestDataSaver tree("vekXMLTree");
        // This writes the first plane and not the copy, whose sizes and shape were changed above.
        plane.WriteProperties(tree);
        const vekString written = tree.GetRoot().Dump();
        Assert(106, written.Find("PlaneShape") >= 0 && written.Find("Circular") >= 0 && written.Find("WorkingLength") >= 0 &&
                        written.Find("Side Direction") >= 0,
               "The tree XML holds the plane's own values");
    }

    void TestPropertyAdd()
    {
        const vekUTestCalibrationCatalog catalogue(*this);
        // One manager serves all the rows, so the rejected planes are sent to a manager that
        // already holds the good one.
        vekCalPartMGR manager;
        struct Row
        {
            const char* name;
            const char* type;
            const char* partName;
            bool added;
            const char* message;
        };
        // The type is the same in all rows, so only the part name decides whether a plane is
        // added. The names differ, which lets FindPart and the error text be matched to a single
        // row.
        const Row rows[] = {
            {"Good", "Plane", "PLANE K-4836", true, "A plane sent with a catalogue part is added"},
            {"Unknown", "Plane", "NO SUCH PLANE", false, "A plane whose catalogue part cannot be read is not added"},
            {"Blank", "Plane", "", false, "A plane without a catalogue part is not added"},
            {"Quoted", "Plane", "PLANE K-4836' or '1'='1", false, "Quotes in the part name never find another part"},
        };
        for (const Row& row : rows)
        {
            vekUTestDataNode element("vekCalibrationPart");
            element.SetAttribute("name", row.name);
            element.SetAttribute("type", row.type);
            element.AddChild("PartName")->SetText(row.partName);
            // Clearing in each round ties the message checked below to this row and not to an
            // earlier rejection.
            vekErrorMGR::ClearErrors();
            vekUTestDataLoader reader(element);
            vekSessionLoader session(&reader);
            vekCalibrationPart* part = manager.AddPart(session);
            // The returned pointer and the manager's own list must agree. A plane that is refused
            // but still found by name, or returned but not kept, fails here.
            Assert(90, (part != nullptr) == row.added && (manager.FindPart(row.name) != nullptr) == row.added, row.message);
            if (!row.added)
                Assert(91, vekErrorMGR::GetErrorMessages().Find(row.name) >= 0, "A plane that is not added is reported");
        }
        // Looked up after the three rejections, so this also shows that they did not remove or
        // replace the good plane. The element held no sizes, so 15 x 15 x 4 can only come from the
        // catalogue.
        auto* good = dynamic_cast<vekCalibrationPlane*>(manager.FindPart("Good"));
        Assert(92, good != nullptr && SameBox(good->GetDimensions(), 15, 15, 4) && good->GetPartName() == "PLANE K-4836",
               "The added plane has its catalogue values");
        // The rejected rows have left their reports, which must not reach the tests that follow.
        vekErrorMGR::ClearErrors();
    }

    // A property update made of a saved plane's element takes every value it holds but the
    // identity, the catalogue name, the outline and the shape, and shows them.
    void TestUpdate()
    {
        vekCalibrationPlane source("Source", nullptr);
        source.SetLocated(vekCoordinate(1, 2, 3), "Probe7");
        source.SetSearchDistance(3);
        source.SetApproachDistance(4);
        // Only the second of the four flags is set, and check 112 expects it as the clear
        // direction 2.
        source.SetClearDirections(false, true, false, false);
        source.SetSafePosition(vekCoordinate(4, 5, 6));
        source.SetFrontDirection(vekVector(0, 0, 1));
        source.SetUpDirection(vekVector(0, 1, 0));
        source.SetSideDirection(vekVector(1, 0, 0));
        source.SetCalibrationSurfaceWidth(7);
        source.SetCalibrationSurfaceLength(8);
        source.SetTouchPoint(vekVPoint(vekCoordinate(9, 10, 11), vekVector(0, 0, 1)));
        // The part name, the shape and the height of 20 are saved with the rest but must not be
        // taken. Each differs from what the target has: PLANE K-4836, square and 1.
        source.SetPartName("PLANE K-5120");
        source.SetShape(vekCalibrationPlane::CIRCULAR);
        source.GetDimensions().SetHeight(20);
        vekUTestDataSaver saver("vekXMLTree");
        saver.SaveAll(source);

        vekCalibrationPlane plane("Target", nullptr);
        plane.CreateDisplayProperties();
        plane.SetPartName("PLANE K-4836");
        // Kept before the update, as the saved element holds the identity of the source and could
        // overwrite this one.
        const vekString guid = plane.vekEquipment::GetGUID();
        {
            vekUTestDataLoader reader(saver.GetRoot());
            vekSessionLoader session(&reader);
            plane.UpdateFromLoader(session);
        }
        Assert(110, plane.GetLocation() == vekCoordinate(1, 2, 3) && plane.GetSafePosition() == vekCoordinate(4, 5, 6),
               "The location and the safe position are taken from their coordinates");
        Assert(111, plane.GetFrontDirection() == vekVector(0, 0, 1) && plane.GetUpDirection() == vekVector(0, 1, 0) &&
                        plane.GetSideDirection() == vekVector(1, 0, 0),
               "The three directions are taken");
        // The time of locating is compared with the source's because SetLocated is given none that
        // could be written here as a fixed value. It must be the time the source was located, not
        // the time of the update.
        Assert(112, plane.GetSearchDistance() == 3 && plane.GetApproachDistance() == 4 && plane.GetLocated() &&
                        plane.GetLocatedWith() == "Probe7" && plane.GetLastLocated() == source.GetLastLocated() &&
                        plane.GetClearDirection() == 2 && Near(plane.GetCalibrationSurfaceWidth(), 7) &&
                        Near(plane.GetCalibrationSurfaceLength(), 8),
               "The distances, the located state, the clear directions and the surface sizes are taken");
        Assert(113, plane.GetTouchPoint() == source.GetTouchPoint(), "The touch point is taken");
        Assert(114, plane.GetName() == "Target" && plane.GetPartName() == "PLANE K-4836" &&
                        plane.GetShape() == vekCalibrationPlane::SQUARE && Near(plane.GetDimensions().GetHeight(), 1) &&
                        plane.vekEquipment::GetGUID() == guid,
               "Name, catalogue name, outline, shape and identity stay");
        // The test makes no call of UpdateDisplayProperties here, so the update itself must
        // refresh the nodes.
        Assert(115, plane.GetChildCoordinate("Type specific parameters/Safe Position") == vekCoordinate(4, 5, 6) &&
                        Near(plane.GetChildDouble("Type specific parameters/Dimensions/Calibration Surface Width", 0), 7),
               "The property nodes show the values taken");

        // Coordinates are matched in their order: without a location the first is the safe
        // position; values that are absent or no numbers leave their members.
        vekUTestDataNode update("vekCalibrationPlane");
        // X is a number, Y is a text that is no number, and Z is left out. Starting from the safe
        // position (4, 5, 6) of the first update, only X changes, which gives (40, 5, 6).
        vekUTestDataNode* safe = update.AddChild("vekCoordinate");
        safe->SetAttribute("name", "SafePosition");
        safe->AddChild("X")->SetText("40");
        safe->AddChild("Y")->SetText("north");
        update.AddChild("SearchDistance")->SetText("wide");
        {
            vekUTestDataLoader reader(update);
            vekSessionLoader session(&reader);
            plane.UpdateFromLoader(session);
        }
        // The plane still has the values of the first update, so each one not sent can be checked
        // against them. The location must stay (1, 2, 3) although a single coordinate was sent,
        // and the search distance stays 3 because "wide" is no number.
        Assert(116, plane.GetSafePosition() == vekCoordinate(40, 5, 6) && plane.GetLocation() == vekCoordinate(1, 2, 3) &&
                        plane.GetSearchDistance() == 3 && plane.GetFrontDirection() == vekVector(0, 0, 1),
               "Only the values present and readable are taken");
    }
};

// This is the only place here that uses the class, and it is what makes the test known to the test
// run.
VEK_REGISTER_UTEST(vekCalibrationPlaneUTest);
