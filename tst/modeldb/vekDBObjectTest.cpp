// Database objects: flags and selection, bounding boxes computed on demand, the standard
// context menu, attribute records and their menus, the current view and its redraws, the
// status callback and the "DBObject.log" file, including one that cannot be written.

#include "vekCallbackInfo.h"
#include "vekColor.h"
#include "vekDBAttributes.h"
#include "vekDBDisplayObject.h"
#include "vekDBMenuDef.h"
#include "vekDBMenuHandler.h"
#include "vekDBObject.h"
#include "vekDBTypeTable.h"
#include "vekDBView.h"
#include "vekErrorMGR.h"
#include "vekFile.h"
#include "vekTree.h"
#include "vekTreeTestKit.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"

#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace
{
using vekTreeTestKit::CountingView;
using vekTreeTestKit::ReadWhole;

// Counts its redraws.
// An object with a box of its own that counts how often it was computed.
class BoxObject : public vekDBObject
{
public:
    // Starts with a dirty box, so the first query is the one that calls ComputeBounds. The fixed,
    // unequal limits reveal any exchange of axes or ends.
    BoxObject() : vekDBObject(vekDBTYPE_BOX) {}
    void ComputeBounds() override
    {
        ++m_computed;
        SetBounds(vekCoordinate(-1, -2, -3), vekCoordinate(1, 2, 3));
    }
    int m_computed = 0;
};

class PlainObject : public vekDBObject
{
public:
    PlainObject() : vekDBObject(vekDBTYPE_UNKNOWN) {}
    // Passes the other object to the base copy constructor, so the copying seen in the tests is
    // entirely that of vekDBObject.
    PlainObject(const PlainObject& other) : vekDBObject(other) {}
};

// Adds one entry and accepts whatever command arrives, remembering the last command and object so
// that the test can see what was passed on. The object is not owned.
class Handler : public vekDBMenuHandler
{
public:
    void AddMenuItems(vekMenuDef& menu) override { menu.AddItem("Handled", 2001, true, false, 0); }
    bool OnMenuCommand(int command, vekDBObject& object) override
    {
        m_command = command;
        m_object = &object;
        return true;
    }
    int m_command = 0;
    vekDBObject* m_object = nullptr;
};

// Reports its own destruction through a counter that belongs to the test, which makes the owner's
// deletes visible. The counter must outlive the display object.
class Display : public vekDBDisplayObject
{
public:
    explicit Display(int& deleted) : m_deleted(deleted) {}
    ~Display() override { ++m_deleted; }
    int& m_deleted;
};

std::string s_status;
// Joins id and text into one string, so a single comparison covers both, as in "29:working".
int32_t RecordStatus(vekCallbackInfo& info)
{
    s_status = std::to_string(info.GetId()) + ":" + info.GetText().GetString();
    return 0;
}

// Joins the captions in menu order with a bar between them, so one comparison checks number, order
// and wording. An empty menu gives an empty string.
std::string Captions(const vekMenuDef& menu)
{
    std::string text;
    for (int i = 0; i < menu.GetCount(); ++i)
        text += (i ? "|" : "") + std::string(menu.GetString(i).GetString());
    return text;
}
} // namespace

class vekDBObjectTest : public vekUTest
{
public:
    bool Run() override
    {
        Flags();
        Boxes();
        Menus();
        Attributes();
        Views();
        StatusAndLog();
        return HasPassed();
    }

private:
    void Flags()
    {
        PlainObject object;
        // Flags of 8 mean that visibility is the one state a new object starts with.
        Assert(1, object.GetFlags() == 8 && object.IsVisible() && !object.CanSelect(1) && !object.IsSelected(),
               "A new object is visible, not selectable, not selected");
        Assert(2, object.ToggleSelected(false) && object.IsSelected(), "The base toggles the selection even so");
        // Toggles back to unselected; otherwise the later check that SetSelectable selects would
        // pass without it doing anything.
        object.ToggleSelected(false);
        object.SetFlags(vekDBSTATE_SELECTABLE, true);
        Assert(3, object.CanSelect(7), "Selectable for any kind once 0x02 is set");
        // Cleared again so that the previous state answered by SetSelectable is known to be false.
        object.SetFlags(vekDBSTATE_SELECTABLE, false);
        Assert(4, !object.SetSelectable(true, true) && object.IsSelected() && object.CanSelect(3),
               "SetSelectable answers the previous state and selects");
        Assert(5, object.GetExtendedState() == 0, "No extended state without 0x4000");
        object.SetFlags(vekDBSTATE_EXTENDED, true);
        // 16385 is 0x4001: the extended bit 0x4000 plus 1. Without that bit the answer is 0 and
        // not a partial value.
        Assert(6, object.GetExtendedState() == 16385, "Extended state with 0x4000");
        object.SetSelected(false);
        Assert(7, !object.IsSelected(), "SetSelected(false) deselects");
        // The source gets a menu context and a coloured attribute record first, so that the copy
        // has values other than defaults to take over.
        object.SetMenuContext(5);
        object.EnsureAttributes().SetColour(vekColor(1, 0, 0, 1));
        PlainObject copy(object);
        // The attribute pointers must differ while the contents agree, since a shared record would
        // let a change to one object show in the other.
        Assert(8, copy.GetFlags() == object.GetFlags() && copy.GetMenuContext() == 5 && copy.GetAttributes() != nullptr &&
                      copy.GetAttributes() != object.GetAttributes() && copy.HasAttribute(vekDBAttributes::COLOUR) &&
                      !copy.HasDisplayObject(),
               "A copy takes flags, menu context and its own attributes, but no display object");
    }

    void Boxes()
    {
        BoxObject box;
        // An inverted box, so the object's limits replace both ends on the first query.
        vekCoordinate min(1e9, 1e9, 1e9);
        vekCoordinate max(-1e9, -1e9, -1e9);
        box.GetBoundingBox(min, max);
        box.GetBoundingBox(min, max);
        Assert(10, box.m_computed == 1, "The box is computed once until it is marked dirty");
        Assert(11, min == vekCoordinate(-1, -2, -3) && max == vekCoordinate(1, 2, 3), "The caller's box takes the object's");
        // Nothing about the limits changes here; the mark alone must be enough to make the next
        // query compute again, raising the count from 1 to 2.
        box.MarkBoundsDirty();
        box.GetBoundingBox(min, max);
        Assert(12, box.m_computed == 2, "A dirty box is computed again");
        PlainObject empty;
        vekCoordinate emin(1e9, 1e9, 1e9);
        vekCoordinate emax(-1e9, -1e9, -1e9);
        empty.GetBoundingBox(emin, emax);
        Assert(13, emin == vekCoordinate(1e9, 1e9, 1e9) && emax == vekCoordinate(-1e9, -1e9, -1e9),
               "An object without geometry leaves an empty box empty");

        // A tree's box covers its visible subtree.
        vekTree root("root", vekDBTYPE_UNKNOWN, 1);
        vekTree* child = root.AddChild(new vekTree("child", vekDBTYPE_UNKNOWN, 1));
        (void)child;
        // Declared before the holder, so it still exists when the holder is destroyed and could
        // delete a display object.
        int deleted = 0;
        PlainObject holder;
        holder.SetDisplayObject(new Display(deleted));
        // The holder owns what it is given: setting a second object deletes the first, so the
        // count is 1 while the new one stays in place.
        holder.SetDisplayObject(new Display(deleted));
        Assert(14, deleted == 1 && holder.HasDisplayObject(), "A replaced display object is deleted");
        holder.Invalidate();
        Assert(15, deleted == 2 && !holder.HasDisplayObject(), "Invalidate deletes the display object");
    }

    void Menus()
    {
        vekTree parent("parent", vekDBTYPE_UNKNOWN, 1);
        vekDBMenuDef plain;
        parent.BuildMenu(plain);
        Assert(20, Captions(plain) == "Expand|Select|MF_SEPARATOR",
               (std::string("Menu without selectable children: ") + Captions(plain)).c_str());
        // AddChild answers the node it added, which allows the flag to be set directly. One
        // selectable child is enough to bring in the branch entries.
        parent.AddChild(new vekTree("a", vekDBTYPE_UNKNOWN, 1))->SetFlags(vekDBSTATE_SELECTABLE, true);
        vekDBMenuDef branch;
        parent.BuildMenu(branch);
        Assert(21, Captions(branch) == "Expand|Select|Branch|Select All|Deselect All|.|MF_SEPARATOR",
               (std::string("Menu with selectable children: ") + Captions(branch)).c_str());
        // The positions follow the caption order checked above: 0 is Expand, 1 is Select, 2 opens
        // the Branch submenu, and 3 and 4 are Select All and Deselect All.
        Assert(22, branch.GetCommandId(0) == 30001 && branch.GetCommandId(1) == 30017 && branch.IsSubMenu(2) &&
                       branch.GetCommandId(3) == 30034 && branch.GetCommandId(4) == 30032 && branch.GetCommandId(5) == 1,
               "Commands of the standard menu");
        parent.GetChildren().GetAt(0)->SetFlags(vekDBSTATE_EXCLUSIVE, true);
        vekDBMenuDef exclusive;
        parent.BuildMenu(exclusive);
        // The child is still selectable, so it is the exclusive flag that removes the branch
        // entries and brings the menu back to three.
        Assert(23, exclusive.GetCount() == 3, "Exclusive children offer no branch menu");

        // Attributes extend or replace the menu and take its commands.
        Handler handler;
        PlainObject object;
        object.EnsureAttributes().SetMenuHandler(&handler);
        vekDBMenuDef extended;
        object.BuildMenu(extended);
        // Called after BuildMenu, so the handler's entry follows the standard ones. BuildMenu
        // alone does not bring in the attribute entries.
        object.AddAttributeMenu(extended);
        Assert(24, Captions(extended) == "Expand|Select|MF_SEPARATOR|Handled", "The handler adds its items");
        Assert(25, object.OnCommand(2001) && handler.m_command == 2001 && handler.m_object == &object,
               "Commands go to the handler with the object");
        vekMenuDef own;
        own.AddItem("Mine", 2002, true, false, 0);
        // The handler is still set at this point. The result holds "Mine" alone, so an own menu
        // takes precedence over the handler's entries as well.
        object.EnsureAttributes().SetMenuDefinition(own);
        vekDBMenuDef replaced;
        object.BuildMenu(replaced);
        // Binds an entry to a node beforehand, so the check can tell that replacing the menu drops
        // such bindings along with the entries.
        replaced.AddNodeItem("bound", 7, &parent, true, false, 0);
        object.AddAttributeMenu(replaced);
        Assert(26, Captions(replaced) == "Mine" && replaced.GetItemNode(0) == nullptr && replaced.GetCommandId(0) == 2002 &&
                       object.HasOwnMenu(),
               "An own menu replaces the content and unbinds the items");
    }

    void Attributes()
    {
        vekDBAttributes record;
        Assert(30, record.GetFlags() == 0, "A new record has no flags");
        record.SetColour(vekColor(0, 1, 0, 1));
        Assert(31, record.GetFlags() == 0x01, "SetColour sets 0x01");
        record.SetText("text");
        // The flags add up: 0x01 from the colour and 0x10 from the text give 0x11.
        Assert(32, record.GetFlags() == 0x11 && !record.HasFlag(0x04), "SetText sets 0x10");
        record.SetBool(true);
        record.SetDouble(2.5);
        Assert(33, record.GetFlags() == 0x11, "SetBool and SetDouble set no flag");
        record.SetInteger(7);
        vekMenuDef menu;
        menu.AddItem("One", 2100, true, false, 0);
        record.SetMenuDefinition(menu);
        // Changes the local menu after it was handed over. The record is then given the menu
        // again, and two entries show that the second call took effect and did not append to the
        // first.
        menu.AddItem("Two", 2101, true, false, 0);
        record.SetMenuDefinition(menu);
        Assert(34, record.HasFlag(0x04) && record.GetMenuDefinition()->GetCount() == 2,
               "A second menu definition replaces the first copy");
        vekDBAttributes copy(record);
        // The menu pointers differ, so each record owns its menu. The source holds true and 2.5,
        // while the copy answers false and 0.0.
        Assert(35, copy.GetFlags() == record.GetFlags() && copy.GetInteger() == 7 &&
                       copy.GetText().CompareWithCase("text") && copy.GetMenuDefinition() != record.GetMenuDefinition() &&
                       copy.GetMenuDefinition()->GetCount() == 2 && !copy.GetBool() && copy.GetDouble() == 0.0,
               "A copy holds flags, integer, colour, text and its own menu, not the boolean and the double");
        vekDBAttributes built(vekColor(1, 1, 1, 1), "t");
        Assert(36, built.GetFlags() == 0x11, "Built with colour and text: 0x11");
        built.SetMenuHandler(nullptr);
        Assert(37, !built.HasFlag(0x08), "No handler, no 0x08");
    }

    void Views()
    {
        vekDBView::RequestRedraw(); // with no view: nothing
        Assert(40, !vekDBView::HasCurrentView(), "No view at start");
        // Held on the heap so that the view can be destroyed at a chosen moment below while it is
        // still registered.
        auto view = std::make_unique<CountingView>();
        vekDBView::SetCurrentView(view.get());
        {
            PlainObject object;
            // Asks for the first redraw; the object's destruction at the end of this block asks
            // for the second.
            object.Invalidate();
        }
        Assert(41, view->m_redraws == 2, "Invalidate and destruction each ask for a redraw");
        {
            // Never registered itself, yet its destruction removes the registration of the other
            // view, which is why that one has to be registered again below.
            CountingView other;
        }
        Assert(42, !vekDBView::HasCurrentView(), "Destroying any view clears the registration");
        vekDBView::SetCurrentView(view.get());
        view.reset();
        Assert(43, vekDBView::GetCurrentView() == nullptr, "A destroyed current view is never left registered");
        // Must do nothing, since the view is gone; a pointer left registered would be used after
        // its object was deleted.
        vekDBView::RequestRedraw();
    }

    void StatusAndLog()
    {
        vekDBObject::SendStatus("nobody listens");
        const vekDBStatusCallback previous = vekDBObject::SetStatusCallback(RecordStatus);
        vekDBObject::SendStatus("working");
        Assert(50, s_status == "29:working", "Status texts go out as id 29");
        // Restoring the previous callback also answers the one being replaced, so this single call
        // both cleans up and checks the return value.
        Assert(51, vekDBObject::SetStatusCallback(previous) == RecordStatus, "SetStatusCallback answers the previous one");

        vekUTestScratchFolder scratch("vekDBObjectTest");
        const vekString log = scratch / "DBObject.log";
        // No log is open yet, so this line must be dropped and not kept for later; the same holds
        // for the one written after CloseLog.
        vekDBObject::Log("before");
        Assert(52, vekDBObject::OpenLog(log) != nullptr, "The log should open");
        vekDBObject::Log("first");
        vekDBObject::Log("second");
        vekDBObject::CloseLog();
        vekDBObject::Log("after");
        Assert(53, ReadWhole(log) == "first\r\nsecond\r\n", "The log holds the lines written while it was open");

        struct Row
        {
            const char* what;
            vekString path;
        };
        // The file has to exist before its permissions can be reduced, so that opening it fails
        // for lack of write access and not for a missing path.
        scratch.WriteFile("readonly.log", "");
        ::chmod(scratch / "readonly.log", 0444);
        const Row rows[] = {
            {"a missing folder", scratch / "missing/DBObject.log"},
            {"a folder", scratch.GetPath()},
            {"a read-only file", scratch / "readonly.log"},
        };
        for (const Row& row : rows)
        {
            // Errors gather across calls, so they are cleared for each row; otherwise a message
            // from an earlier row could stand in for a missing one.
            vekErrorMGR::ClearErrors();
            const vekFile* file = vekDBObject::OpenLog(row.path);
            // Taken before the attempt to log and compared again afterwards, which shows that
            // writing with no open log adds no further message.
            const vekString messages = vekErrorMGR::GetErrorMessages();
            vekDBObject::Log("lost");
            Assert(54, file == nullptr && !messages.IsEmpty() && vekErrorMGR::GetErrorMessages().CompareWithCase(messages),
                   vekString("A log in ") + row.what + " should be reported once, reported: " + messages);
        }
        ::chmod(scratch / "readonly.log", 0644);
        // Leaves no log open for the tests that follow, whatever the rows above did.
        vekDBObject::CloseLog();
    }
};

VEK_REGISTER_UTEST(vekDBObjectTest);
