// The owning collection of measured boxes: adding, the current index, shrinking and
// resetting, and the boxes read from a tool's collision-volume text; also the box node's
// bounding box, drawability, selection on being added and its written properties.

#include "vekDBBox.h"
#include "vekDBBoxCO.h"
#include "vekGeometryUTestTools.h"
#include "vekTree.h"
#include "vekUTest.h"
#include "vekUTestDataSaver.h"
#include "vekVector.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
using vekGeometryUTestTools::Describe;
using vekGeometryUTestTools::Near;

const char* const BOX_NAME = "Test DBBox";
// Two records, each introduced by OBB and followed by 15 numbers: position, width, depth, height,
// then the X, Y and Z axes. The first gives position (0, 0, 171), width 30, depth 30 and height
// 50.
const char* const COLLISION_VOLUMES =
    "# Tool.CollisionVolume(OBB, 0.0000,0.0000,171.0000, 30.0000,30.0000,50.0000, 1.0000,0.0000,-0.0000, "
    "-0.0000,1.0000,-0.0000, 0.0000,0.0000,1.0000, OBB, 0.0000,0.0000,151.0000, 50.0000,50.0000,10.0000, "
    "1.0000,0.0000,-0.0000, -0.0000,1.0000,-0.0000, 0.0000,0.0000,1.0000)";

// A heap box named "Test DBBox" with the digit appended, its three sizes set to size when
// it is not 0.
std::unique_ptr<vekDBBox> MakeBox(const char* digit, double size = 0.0)
{
    // The box has no parent. Callers pass it on with release(), because the collection it is added
    // to deletes its boxes.
    std::unique_ptr<vekDBBox> box = std::make_unique<vekDBBox>(vekString(BOX_NAME) + digit, nullptr);
    if (size != 0.0)
    {
        box->SetDepth(size);
        box->SetHeight(size);
        box->SetWidth(size);
    }
    return box;
}

// Records the nodes that go away while it lives.
class GoneNodes
{
public:
    // The object's own address is the context handed back to Record, so the object must stay where
    // it is while registered. That is why copying is deleted.
    GoneNodes() { vekTree::AddGoneWatcher(&Record, this); }
    GoneNodes(const GoneNodes&) = delete;
    GoneNodes& operator=(const GoneNodes&) = delete;
    // Takes the same function and context as the registration. Without it, nodes deleted later
    // would be reported to an object that no longer exists.
    ~GoneNodes() { vekTree::RemoveGoneWatcher(&Record, this); }

    // Compares addresses and never follows them, so it may be asked about a node already deleted.
    bool HasGone(const vekTree* node) const { return std::find(m_gone.begin(), m_gone.end(), node) != m_gone.end(); }
    int GetCount() const { return static_cast<int>(m_gone.size()); }

private:
    std::vector<const vekTree*> m_gone;

    // Static, so that it can be passed as a plain function pointer; the context leads back to the
    // object that records.
    static void Record(const vekTree* node, void* context) { static_cast<GoneNodes*>(context)->m_gone.push_back(node); }
};

// Accepts a null section, so the result of FindChild can be passed straight in. A missing section
// or child then appears as a text mismatch instead of a null access.
vekString ValueOf(const vekUTestDataNode* section, const char* name)
{
    const vekUTestDataNode* child = section != nullptr ? section->FindChild(name) : nullptr;
    return child != nullptr ? child->GetText() : vekString("<missing>");
}
} // namespace

// Each test builds its own boxes and trees and the class has no fields, so the tests do not depend
// on their order. Check numbers are fixed, in ranges per test: 1 to 29 for the collection, with
// 114 and 120 for labels, then 30, 40, 50 and 60 upwards. Tests driven by a table use one number
// for all rows and tell the rows apart by the message.
class vekDBBoxCOUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestCollection();
        TestRecordsSkipped();
        TestBoundingBox();
        TestNodeInTree();
        TestWriteProperties();
        return HasPassed();
    }

private:
    void TestCollection()
    {
        // These two are never added: the collection would delete them although they live on the
        // stack. They serve as boxes it does not hold.
        vekDBBox first(BOX_NAME, nullptr);
        vekDBBox second(BOX_NAME, nullptr);
        vekDBBoxCO boxes;
        boxes.Add(MakeBox("6").release());
        boxes.Add(MakeBox("3").release());
        // The one box of the first three with a size, so finding 58.97 identifies index 2.
        boxes.Add(MakeBox("2", 58.97).release());
        Assert(1, boxes.GetCount() == 3, "Container of incorrect size");
        Assert(2, Near(boxes.GetAt(2)->GetWidth(), 58.97), "Container contents have changed!");
        boxes.SetCurrentTo(boxes.GetAt(1));
        Assert(3, boxes.GetCurrentIndex() == 1, "Container's current index is wrong!");
        boxes.SetCurrentTo(boxes.GetAt(2));
        Assert(4, boxes.IsCurrentValid() && Near(boxes.GetCurrent()->GetHeight(), 58.97),
               "Container's current index is wrong!");
        Assert(5, Near(boxes.GetCurrent()->GetDepth(), 58.97), "Container's current index is wrong!");
        Assert(6, boxes.GetMaxSize() == 32, "Container's max size should be set to default!");
        // The plain pointer is kept to identify the box after Shrink has deleted it; from then on
        // it may be compared but not followed.
        vekDBBox* fourth = MakeBox("1", 58.97).release();
        boxes.Add(fourth);
        {
            // The block limits the recording to what Shrink deletes.
            GoneNodes gone;
            boxes.Shrink(3);
            Assert(7, boxes.GetCount() == 3 && boxes.GetAt(3) == nullptr, "Container's should have shrunk!");
            Assert(29, gone.GetCount() == 1 && gone.HasGone(fourth), "Shrink(3) should delete the fourth box and no other");
        }
        Assert(8, Near(boxes.GetAt(2)->GetWidth(), 58.97) && boxes.GetAt(2)->GetLabel().CompareWithCase("Test DBBox2"),
               "Container contents have changed!");
        // ClearCurrent returns the index that was current. That is still 2, because Shrink(3) kept
        // indices 0 to 2.
        Assert(9, boxes.ClearCurrent() == 2, "Current Index changed!");
        Assert(10, !boxes.HasCurrent(), "Current Index should have been reset!");
        boxes.SetCurrent(1);
        Assert(11, boxes.HasCurrent(), "Current Index should have been set!");
        Assert(12, !boxes.IsValidIndex(3), "Index 3 should be invalid!");
        boxes.Add(MakeBox("9", 58.97).release());
        {
            GoneNodes gone;
            boxes.Reset();
            // Four deletions are expected: the three boxes kept by Shrink and the one added just
            // before. The maximum size stays 32 although the count drops to 0.
            Assert(26, boxes.GetCount() == 0 && !boxes.HasCurrent() && boxes.GetMaxSize() == 32 && gone.GetCount() == 4,
                   "Reset should delete every box and the current index and keep the storage");
        }
        boxes.ReadCollisionVolumes(COLLISION_VOLUMES);
        Assert(13, boxes.GetCount() == 2, "Wrong number of Bounding Boxes created");
        // Sizes are passed here as width, height, depth, while the text has width, depth, height:
        // 30, 30, 50 in the text becomes 30, 50, 30. The two calls use checks 14 to 19 and 20 to
        // 25, so 26 is the next one free.
        CheckReadBox(boxes.GetAt(0), 14, "1", vekCoordinate(0, 0, 171), 30, 50, 30);
        CheckReadBox(boxes.GetAt(1), 20, "2", vekCoordinate(0, 0, 151), 50, 10, 50);
        Assert(27, boxes.SetCurrentTo(&first) == -1 && !boxes.HasCurrent() && boxes.SetCurrentTo(&second) == -1,
               "A box the collection does not hold should give the current index -1");
        // With two boxes held, 2 is the first index past the end.
        Assert(28, boxes.GetAt(-1) == nullptr && boxes.GetAt(2) == nullptr,
               "An index outside the collection should give no box");
    }

    // Checks check .. check + 5 on one box read from the collision volumes.
    void CheckReadBox(const vekDBBox* box, int check, const char* name, const vekCoordinate& position, double width,
                      double height, double depth)
    {
        // A null box fails the condition before its position is read, and the message avoids it in
        // the same way. The return keeps the lines below from using it.
        if (!Assert(check, box != nullptr && box->GetPosition() == position,
                    box ? "Wrong Position: " + Describe(box->GetPosition()) : vekString("Box missing")))
            return;
        // Exact comparison works because the sizes in the text are whole numbers, which a double
        // holds exactly.
        Assert(check + 1, box->GetWidth() == width, "Wrong Width");
        Assert(check + 2, box->GetHeight() == height, "Wrong Height");
        Assert(check + 3, box->GetDepth() == depth, "Wrong Depth");
        Assert(check + 4, box->GetXAxis() == vekVector(1, 0, 0), "Wrong X axis: " + Describe(box->GetXAxis()));
        Assert(check + 5, box->GetZAxis() == vekVector(0, 0, 1), "Wrong Z axis: " + Describe(box->GetZAxis()));
        // Offset by 100, since the check numbers directly after the six above belong to other
        // checks.
        AssertText(check + 100, box->GetLabel(), name, "A box read is named by its record's number");
    }

    void TestRecordsSkipped()
    {
        struct Row
        {
            const char* text;
            int boxes;
            const char* what;
        };
        // A record needs 15 numbers. The third row has 3 + 3 + 3 + 3 + 2 = 14 and gives no box. In
        // the last row the empty field is not counted, so the first record still has 15 and gives
        // a box, while the second, with 2, is dropped.
        const std::vector<Row> rows = {
            {"", 0, "an empty text"},
            {"# Tool.CollisionVolume(1,2,3,4,5,6,7,8,9,10,11,12,13,14,15)", 0, "a text without OBB"},
            {"# Tool.CollisionVolume(OBB, 1,2,3, 4,5,6, 1,0,0, 0,1,0, 0,0)", 0, "a record of 14 numbers"},
            {"OBB,1,2,3,4,5,6,1,0,0,0,1,0,0,0,1,99,98", 1, "a record of 17 numbers, the last two ignored"},
            {"x(OBB, 1,,2,3, 4,5,6, 1,0,0, 0,1,0, 0,0,1) OBB, 1,2", 1, "empty fields skipped, a short last record"},
        };
        for (const Row& row : rows)
        {
            // A new collection for each row, so the count comes from that row's text alone.
            vekDBBoxCO boxes;
            boxes.ReadCollisionVolumes(row.text);
            vekString message;
            message.Format("%s should give %d boxes, gave %d", row.what, row.boxes, boxes.GetCount());
            Assert(30, boxes.GetCount() == row.boxes, message);
        }
        vekDBBoxCO boxes;
        // The six leading numbers all differ, so two swapped fields would show. The 9, 9, 9 stands
        // where the Y axis is skipped, and the closing 7 is a sixteenth number to ignore.
        boxes.ReadCollisionVolumes("OBB, 1,2,3, 4,5,6, 1,0,0, 9,9,9, 0,1,0,7");
        const vekDBBox* box = boxes.GetAt(0);
        Assert(31,
               box != nullptr && box->GetPosition() == vekCoordinate(1, 2, 3) && box->GetWidth() == 4 &&
                   box->GetDepth() == 5 && box->GetHeight() == 6 && box->GetZAxis() == vekVector(0, 1, 0),
               "Fields 1-6 should be position, width, depth, height, fields 13-15 the Z axis and the Y axis skipped");
    }

    void TestBoundingBox()
    {
        struct Row
        {
            vekCoordinate position;
            double width, depth, height;
            vekVector zAxis, xAxis;
            vekCoordinate minimum, maximum;
            const char* what;
        };
        // Half of each size counts on both sides of the position: width 2 at x = 10 gives 9 to 11.
        // In the second row width lies along Y and depth along the third axis, so x runs from -2
        // to 2 and y from -1 to 1. In the third, a corner of the turned square lies sqrt(1 + 1)
        // from the centre.
        const std::vector<Row> rows = {
            {vekCoordinate(10, 20, 30), 2, 4, 6, vekVector(0, 0, 1), vekVector(1, 0, 0), vekCoordinate(9, 18, 27),
             vekCoordinate(11, 22, 33), "default axes"},
            {vekCoordinate(0, 0, 0), 2, 4, 6, vekVector(0, 0, 2), vekVector(0, 3, 0), vekCoordinate(-2, -1, -3),
             vekCoordinate(2, 1, 3), "axes of any length, X along Y (third axis -X)"},
            {vekCoordinate(0, 0, 0), 2, 2, 2, vekVector(0, 0, 1), vekVector(1, 1, 0),
             vekCoordinate(-std::sqrt(2.0), -std::sqrt(2.0), -1), vekCoordinate(std::sqrt(2.0), std::sqrt(2.0), 1),
             "turned 45 degrees: all eight corners enclosed"},
        };
        for (const Row& row : rows)
        {
            vekDBBox box(BOX_NAME, nullptr);
            box.SetPosition(row.position);
            box.SetWidth(row.width);
            box.SetDepth(row.depth);
            box.SetHeight(row.height);
            box.SetZAxis(row.zAxis);
            box.SetXAxis(row.xAxis);
            // The start box is inside out, minimum above maximum, so it contributes nothing of its
            // own to the result.
            vekCoordinate minimum(1e9, 1e9, 1e9);
            vekCoordinate maximum(-1e9, -1e9, -1e9);
            // Naming vekDBObject calls that class's version directly, even if the box's class
            // overrides it.
            box.vekDBObject::GetBoundingBox(minimum, maximum);
            Assert(40, minimum == row.minimum && maximum == row.maximum,
                   vekString(row.what) + ": bounding box " + Describe(minimum) + " to " + Describe(maximum));
        }
        // Changed through the box's own setters only, without telling the node.
        vekDBBox box(BOX_NAME, nullptr);
        box.SetWidth(10);
        vekCoordinate minimum(1e9, 1e9, 1e9);
        vekCoordinate maximum(-1e9, -1e9, -1e9);
        // The first call is made while the width is 10, so there is an earlier box for the second
        // call to replace.
        box.vekDBObject::GetBoundingBox(minimum, maximum);
        box.SetWidth(2);
        // Both corners are turned inside out again, so the 5 that belongs to width 10 cannot be
        // carried over from the first call.
        minimum = vekCoordinate(1e9, 1e9, 1e9);
        maximum = vekCoordinate(-1e9, -1e9, -1e9);
        box.vekDBObject::GetBoundingBox(minimum, maximum);
        // Width 2 gives 1 on the X axis. The other two sizes were never set, and their default of
        // 1 gives 0.5 each.
        Assert(41, maximum == vekCoordinate(1, 0.5, 0.5),
               "The stored box should follow the changed box, replaced and not extended: " + Describe(maximum));
    }

    void TestNodeInTree()
    {
        vekDBBox loose(BOX_NAME, nullptr);
        Assert(50, loose.IsVisible() && !loose.IsSelected() && !loose.CanSelect(3),
               "A box without parent should be drawable, neither selectable nor selected");
        vekTree parent("Geometry", vekMask(), 1);
        vekDBBox* box = new vekDBBox(BOX_NAME, &parent);
        parent.AddChild(box);
        // Nothing here calls SetSelected(true); being added to the parent is what selects the box.
        Assert(51, box->IsSelected() && box->CanSelect(3) && box->GetParent() == &parent,
               "A box added to a parent should be selectable and selected");
        // Deselected first, so that the visibility checked next cannot be owed to the selection.
        box->SetSelected(false);
        Assert(52, box->IsVisible(), "A box under a drawn parent is drawn, selected or not");
        // The flag is cleared on the parent alone. The box's own state is untouched, so its answer
        // must take the parent into account.
        parent.SetFlags(vekDBSTATE_VISIBLE, false);
        Assert(53, !box->IsVisible(), "A box under a parent that is not drawn is not drawn");
    }

    void TestWriteProperties()
    {
        vekTree parent("Geometry", vekMask(), 1);
        vekDBBox* box = new vekDBBox(BOX_NAME, &parent);
        parent.AddChild(box);
        // Three different sizes, so that a value written under the wrong name would show.
        box->SetWidth(30);
        box->SetHeight(50);
        box->SetDepth(20);
        box->SetPosition(vekCoordinate(1, 2, 171));
        // Turns the Z axis to Y, which is why J of the major axis is expected to be 1. The X axis
        // keeps its default (1, 0, 0), giving I = 1 for the minor axis.
        box->SetZAxis(vekVector(0, 1, 0));
        // Material is the one child of this kind created; colour and texture are left out for the
        // check that they write nothing.
        box->AddPathValue("/Material", "Steel", 0, vekMask());
        vekUTestDataSaver saver("Box");
        box->WriteProperties(saver);
        // A reference into the saver, which therefore has to outlive the checks below.
        const vekUTestDataNode& root = saver.GetRoot();
        AssertText(60, ValueOf(&root, "Type"), "Box", "The written type");
        AssertText(61, ValueOf(&root, "Material"), "Steel", "The material child's value");
        Assert(62, root.FindChild("Color") == nullptr && root.FindChild("Texture") == nullptr,
               "Missing colour and texture children should write nothing");
        AssertText(63, ValueOf(&root, "Width") + "/" + ValueOf(&root, "Height") + "/" + ValueOf(&root, "Depth"),
                   "30/50/20", "Width/Height/Depth");
        AssertText(64, ValueOf(root.FindChild("Location"), "Z"), "171", "Location Z");
        AssertText(65, ValueOf(root.FindChild("MajorAxis"), "J"), "1", "The major axis is the Z axis");
        AssertText(66, ValueOf(root.FindChild("MinorAxis"), "I"), "1", "The minor axis is the X axis");
        // A section left open would put whatever is written next inside it, so the count must be
        // back at 0.
        Assert(67, saver.GetOpenSectionCount() == 0, "Every section opened should be closed");
    }
};

VEK_REGISTER_UTEST(vekDBBoxCOUTest);
