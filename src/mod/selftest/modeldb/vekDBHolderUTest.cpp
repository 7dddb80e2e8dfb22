// A probe-change rack as a model-database node: its ports' total offsets, the property
// nodes that show location, directions, safe position and each port's offset, two measured
// locations (one with port deltas, one without) and the nodes following them; then the node
// itself: not selectable, a menu of "Expand" only, a tree XML without property nodes, the
// delete question answered No and Yes, the module count, and port nodes rebuilt after a port
// was removed.

#include "vekAssemblyList.h"
#include "vekCallbackInfo.h"
#include "vekCoordinateSystem.h"
#include "vekDBHolder.h"
#include "vekDBMenuDef.h"
#include "vekDBTypeTable.h"
#include "vekListener.h"
#include "vekMGR.h"
#include "vekRenderDB.h"
#include "vekPointArray.h"
#include "vekRackLocation.h"
#include "vekTreeData.h"
#include "vekTreeHelper.h"
#include "vekUTest.h"
#include "vekUTestDataNode.h"
#include "vekUTestDataSaver.h"
#include "vekVector.h"

#include <memory>
#include <vector>

namespace
{
// Answer is static, so its state is static as well and has to be set before each use. Every id is
// recorded, whether or not it is a question; that is how TestNode sees the report that a rack was
// removed.
struct Answers
{
    static int s_answer;
    static std::vector<int> s_ids;
    static vekString s_question;
    static int32_t Answer(vekCallbackInfo& info)
    {
        s_ids.push_back(info.GetId());
        if (info.GetId() == 10016)
        {
            s_question = info.GetText();
            return s_answer;
        }
        return 0;
    }
};
int Answers::s_answer = 0;
std::vector<int> Answers::s_ids;
vekString Answers::s_question;

// A parent that records the child events it receives.
class RecordingParent : public vekTree
{
public:
    // A plain node of unknown type, so what happens to the rack below it does not depend on a
    // manager.
    RecordingParent() : vekTree(vekString("Racks"), vekDBTYPE_UNKNOWN, 0) {}
    int OnChildEvent(int code, vekTree*, void*) override
    {
        // Codes are appended and not overwritten, so a test can tell one event from a repeated
        // one.
        m_codes.push_back(code);
        return 0;
    }
    std::vector<int> m_codes;
};
// Keeps all ids but just the latest text, which is enough where a single notification is expected.
class DBHolderRecordingListener : public vekListener
{
public:
    void OnNotify(vekCallbackInfo& info) override
    {
        m_ids.push_back(info.GetId());
        m_text = info.GetText();
    }
    std::vector<int> m_ids;
    vekString m_text;
};
} // namespace

class vekDBHolderUTest : public vekUTest
{
public:
    // Each test builds its own racks, so none relies on nodes left by another. The check numbers
    // are spaced in blocks to keep them apart.
    bool Run() override
    {
        TestLocate();
        TestNode();
        TestRebuildPorts();
        TestDisplayAndCopies();
        TestRenderDB();
        TestPortPlacement();
        return HasPassed();
    }

private:
    // Checks base .. base + 5: the tree shows the holder's values and the ports' offsets.
    void CompareTree(vekDBHolder& h, int base, const vekCoordinate& t1, const vekCoordinate& t2, bool located)
    {
        // Reads the nodes by name, independently of the holder's fields, so a value that changed
        // in the holder but not in its tree is found. The flag located affects only the wording of
        // the messages.
        vekTreeHelper helper(&h);
        Assert(base, helper.GetCoordinate("Location") == h.GetLocation(), "Location not the same in the tree");
        Assert(base + 1, helper.GetVector("Up Direction") == h.GetUpDirection(), "Up vector not the same in the tree");
        Assert(base + 2, helper.GetVector("Front Direction") == h.GetFrontDirection(),
               "Front vector not the same in the tree");
        Assert(base + 3, helper.GetCoordinate("Safe Position") == h.GetSafePosition(),
               "Safe position not the same in the tree");
        // Both ports have a node called "Offset", so the port's own branch has to be named as
        // well.
        Assert(base + 4, helper.GetCoordinate("Offset", "Port 1") == t1,
               located ? "Total offset for port 1 not the same in the tree" : "Port 1 offset not the same in the tree");
        Assert(base + 5, helper.GetCoordinate("Offset", "Port 2") == t2,
               located ? "Total offset for port 2 not the same in the tree" : "Port 2 offset not the same in the tree");
    }

    // Follows one rack through three states: newly built, located with port deltas, and located
    // again without them. After each state the same comparison with the tree is repeated.
    void TestLocate()
    {
        vekDBHolder h(vekString("KDX"));
        h.SetNumberOfPorts(2);
        h.SetRackType("Halix");
        h.GetRackLocations().Add(new vekRackLocation(vekString("port 1"), 1));
        h.GetRackLocations().Add(new vekRackLocation(vekString("port 2"), 2));
        // These pointers are used until the end of the test; that works because no location is
        // removed from the rack meanwhile.
        vekRackLocation* p1 = h.GetRackLocations().GetAt(0);
        vekRackLocation* p2 = h.GetRackLocations().GetAt(1);
        p1->SetPortPosition(vekCoordinate(0, 0, 0));
        p1->SetPortOffset(vekCoordinate(0, 23.4, -3.5));
        p2->SetPortPosition(vekCoordinate(92, 0, 0));
        p2->SetPortOffset(vekCoordinate(0, 22.4, -3.0));
        // Built after the ports have their positions and offsets, since the nodes are to show
        // these values.
        h.BuildTree();
        vekCoordinate t1, t2;
        p1->GetTotalOffset(t1);
        p2->GetTotalOffset(t2);

        Assert(1, h.GetNumberOfPorts() == 2, "Incorrect num of ports");
        Assert(2, h.GetLocation() == vekCoordinate(0, 0, 0), "Incorrect location value");
        Assert(3, h.GetUpDirection() == vekVector(0, 0, 1), "Incorrect up direction value");
        Assert(4, h.GetFrontDirection() == vekVector(0, -1, 0), "Incorrect front direction value");
        Assert(5, h.GetSafePosition() == vekCoordinate(0, 0, 0), "Incorrect safe position value");
        // The total is position plus offset while the deltas are 0: for port 2 (92, 0, 0) + (0,
        // 22.4, -3) gives (92, 22.4, -3).
        Assert(6, t1 == vekCoordinate(0, 23.4, -3.5), "Incorrect total offset for port 1");
        Assert(7, t2 == vekCoordinate(92, 22.4, -3.0), "Incorrect total offset for port 2");
        Assert(8, p1->GetPortDelta() == vekCoordinate(0, 0, 0), "Incorrect delta for port 1");
        Assert(9, p2->GetPortDelta() == vekCoordinate(0, 0, 0), "Incorrect delta for port 2");
        CompareTree(h, 10, t1, t2, false);

        // One delta per port, in the order of the locations: the first entry goes to port 1.
        vekPointArray deltas;
        deltas.Add(vekCoordinate(0, 1, 0.35));
        deltas.Add(vekCoordinate(0, 2.4, 1.17));
        vekCoordinateSystem system(vekString("RackTest"));
        system.SetFromAxes(vekCoordinate(350, 200, 20), vekVector(1, 0, 0), vekVector(0, -1, 0), vekVector(0, 0, 1));
        // The origin of the system becomes the location, its y axis the front direction and its z
        // axis the up direction. The safe position is passed separately and taken as given.
        h.Locate(system, vekCoordinate(350, 20, 100), &deltas);
        p1->GetTotalOffset(t1);
        p2->GetTotalOffset(t2);
        Assert(16, h.GetLocation() == vekCoordinate(350, 200, 20), "Location not updated");
        Assert(17, h.GetUpDirection() == vekVector(0, 0, 1), "Up direction not updated");
        Assert(18, h.GetFrontDirection() == vekVector(0, -1, 0), "Front direction not updated");
        Assert(19, h.GetSafePosition() == vekCoordinate(350, 20, 100), "Safe positin not updated");
        Assert(20, p1->GetPortDelta() == vekCoordinate(0, 1, 0.35), "Incorrect delta for port 1 after update");
        Assert(21, p2->GetPortDelta() == vekCoordinate(0, 2.4, 1.17), "Incorrect delta for port 2 after update");
        // The delta is now part of the total: for port 1, 23.4 + 1 = 24.4 and -3.5 + 0.35 = -3.15;
        // for port 2, 22.4 + 2.4 = 24.8 and -3 + 1.17 = -1.83.
        Assert(22, t1 == vekCoordinate(0, 24.4, -3.15), "Incorrect delta for port 1 after update");
        Assert(23, t2 == vekCoordinate(92, 24.8, -1.83), "Incorrect delta for port 2 after update");
        CompareTree(h, 24, t1, t2, true);

        // The y axis is reversed compared with the first location, so the front direction has to
        // turn from (0, -1, 0) to (0, 1, 0).
        system.SetFromAxes(vekCoordinate(750, 100, 60), vekVector(1, 0, 0), vekVector(0, 1, 0), vekVector(0, 0, 1));
        // Null for the deltas means that the measured ones stay; they are not reset to 0. For that
        // reason t1 and t2 are not read again: the tree must still show the totals of the first
        // location.
        h.Locate(system, vekCoordinate(750, 0, 45), nullptr);
        Assert(30, h.GetLocation() == vekCoordinate(750, 100, 60), "Location not updated");
        Assert(31, h.GetUpDirection() == vekVector(0, 0, 1), "Up direction not updated");
        Assert(32, h.GetFrontDirection() == vekVector(0, 1, 0), "Front direction not updated");
        Assert(33, h.GetSafePosition() == vekCoordinate(750, 0, 45), "Safe positin not updated");
        Assert(34, p1->GetPortDelta() == vekCoordinate(0, 1, 0.35), "Incorrect delta for port 1 after update");
        Assert(35, p2->GetPortDelta() == vekCoordinate(0, 2.4, 1.17), "Incorrect delta for port 2 after update");
        CompareTree(h, 36, t1, t2, true);

        const vekString last = h.GetLastLocated();
        // The length is tested first and the loop runs only while digits is true, so a shorter
        // text is not read beyond its end.
        bool digits = last.Length() == 12;
        for (int i = 0; digits && i < 12; ++i)
            digits = last.GetString()[i] >= '0' && last.GetString()[i] <= '9';
        Assert(42, digits && h.IsLocated(), "A located rack's last location should be twelve digits, was " + last);
        Assert(43, h.GetChildBool("Located", false) && SameText(h.GetChildString("Last Located"), last),
               "The nodes Located and Last Located should follow the location");
    }

    void TestNode()
    {
        RecordingParent parent;
        auto owned = std::make_unique<vekDBHolder>(vekString("Rack1"));
        vekDBHolder* h = owned.get();
        // The parent takes over the rack, and h remains valid for as long as the parent keeps it.
        parent.AddChild(std::move(owned));
        h->GetRackLocations().Add(new vekRackLocation(vekString("p"), 1));
        // The property nodes are built before the XML is written; otherwise check 54 would pass
        // simply because there were none to leave out.
        h->BuildDisplayProperties();
        Assert(50, !h->CanSelect(0) && !h->IsSelected(), "A rack node is neither selectable nor selected");
        vekDBMenuDef menu;
        h->BuildMenu(menu);
        Assert(51, menu.GetCount() == 1 && menu.GetCommandId(0) == vekDBCMD_EXPAND, "A rack's menu is Expand only");
        // One location exists, but no number of ports per module has been set, and the count must
        // then be 0.
        Assert(52, h->GetModuleCount() == 0, "Without ports per module there are no modules");

        vekUTestDataSaver saver("Rack");
        h->WriteXML(saver);
        const vekString xml = saver.GetRoot().Dump();
        Assert(53, xml.Find("UpDirection") >= 0 && xml.Find("JoinClearance") >= 0 && xml.Find("Config") >= 0,
               "The tree XML holds the rack's class properties: " + xml);
        Assert(54, xml.Find("Safe Position") < 0 && xml.Find("Port 1") < 0 && xml.Find("Distances") < 0,
               "The tree XML holds no property node: " + xml);

        // The callback in use is remembered with its context and put back after the second answer.
        void* const context = vekTreeData::GetCallbackContext();
        const vekTreeEventCallback previous = vekTreeData::SetCallback(&Answers::Answer, context);
        Answers::s_ids.clear();
        // 7 answers No and 6, further down, Yes.
        Answers::s_answer = 7;
        Assert(55, h->HandlesCommand(vekDBHolder::DELETE_COMMAND), "The rack handles Delete");
        h->OnCommand(vekDBHolder::DELETE_COMMAND);
        AssertText(56, Answers::s_question, "Delete rack Rack1 ?", "The delete question");
        bool reported = false;
        for (int id : Answers::s_ids)
            reported = reported || id == vekDBHolder::RACK_REMOVED;
        Assert(57, !reported && parent.m_codes.empty(), "Answering No reports nothing");
        // Cleared so that a report found below can come only from the second command; reported
        // itself is still false if check 57 held.
        Answers::s_ids.clear();
        Answers::s_answer = 6;
        Assert(58, h->OnCommand(vekDBHolder::DELETE_COMMAND), "Answering Yes answers true");
        for (int id : Answers::s_ids)
            reported = reported || id == vekDBHolder::RACK_REMOVED;
        vekTreeData::SetCallback(previous, context);
        // The parent's list was empty after No and must now hold exactly one event, so a removal
        // reported twice fails.
        Assert(59, reported && parent.m_codes.size() == 1 && parent.m_codes[0] == vekDBHolder::RACK_REMOVED,
               "Answering Yes reports the removal to the listener and the parent");
        // The rack reports the removal and leaves taking the node out to the receiver. It must
        // still be below its parent, and h is still usable here.
        Assert(60, h->GetParent() == &parent, "The rack does not remove itself");
    }

    void TestRebuildPorts()
    {
        vekDBHolder h(vekString("R"));
        h.SetNumberOfPorts(3);
        for (int i = 1; i <= 3; ++i)
            h.GetRackLocations().Add(new vekRackLocation(vekString("port"), i));
        h.BuildDisplayProperties();
        Assert(70, h.GetChildInt("Type specific parameters/Number Of Ports", -1) == 3,
               "Number Of Ports shows the configured ports");
        // Removes the middle location, so those numbered 1 and 3 remain.
        h.GetRackLocations().RemoveAt(1);
        h.RebuildPortNodes();
        const vekTree* ports = h.FindByPath("Type specific parameters/Ports");
        // The branches are named by position and not by the number of the location: the remaining
        // ones are Port 1 and Port 2, and there must be no Port 3.
        Assert(71, ports != nullptr && ports->GetChildren().GetCount() == 2 && ports->FindByPath("Port 2") != nullptr &&
                       ports->FindByPath("Port 3") == nullptr,
               "One port branch per remaining location");
        // The node showed 3 before, the number set on the rack; after the rebuild it must follow
        // the number of locations left.
        Assert(72, h.GetChildInt("Type specific parameters/Number Of Ports", -1) == 2,
               "Number Of Ports shows the remaining locations");
        // Taking a branch out of the tree does not reduce the list of parts, so it still counts
        // the original three.
        Assert(73, h.GetParts().GetCount() == 3, "The removed port branches are kept until the rack goes");
    }

    void TestDisplayAndCopies()
    {
        vekMGR manager;
        DBHolderRecordingListener listener;
        // Registered before the rack is added, so check 82 also shows that adding it and building
        // its nodes notified nobody.
        manager.Add(&listener);
        auto owned = std::make_unique<vekDBHolder>(vekString("Slider"));
        vekDBHolder* h = owned.get();
        manager.AddChild(std::move(owned));
        // Set before the nodes are built, because the sliding branch is expected for a sliding
        // rack.
        h->SetSliding(true);
        h->BuildDisplayProperties();
        Assert(80, h->GetChildBool("Sliding/IsSliding", false) && h->FindByPath("Sliding/OpenOffset") != nullptr,
               "A sliding rack shows its sliding values");
        h->SetUnlocked(true);
        h->SetDockingSpeed(7.5);
        // Carries the values set above into nodes that already exist, and notifies the manager's
        // listeners with the rack's name as the text.
        h->UpdateDisplay();
        Assert(81,
               h->GetChildBool("Sliding/IsUnlocked", false) &&
                   h->GetChildDouble("Docking Speeds/Docking Speed", 0) == 7.5,
               "UpdateDisplay rewrites the property nodes");
        Assert(82,
               listener.m_ids.size() == 1 && listener.m_ids[0] == vekDBHolder::RACK_UPDATED &&
                   SameText(listener.m_text, "Slider"),
               "UpdateDisplay tells the rack's manager, naming the rack");

        // Imitates an edit in the tree: the nodes are changed first, and ReadDirections then takes
        // their values into the rack.
        h->SetChildVector("Up Direction", vekVector(0, 1, 0));
        h->SetChildVector("Front Direction", vekVector(0, 0, 1));
        h->ReadDirections();
        vekVector x, y, z;
        h->GetRackCsy().GetAxes(x, y, z);
        // The z axis is the up direction and the y axis the opposite of the front direction, so
        // front (0, 0, 1) gives y (0, 0, -1).
        Assert(83, h->GetUpDirection() == vekVector(0, 1, 0) && z == vekVector(0, 1, 0) && y == vekVector(0, 0, -1),
               "Edited directions are read back and rebuild the rack system");

        // A port is needed for the copy to show that locations are duplicated. The pointers must
        // differ, since two racks holding the same location would change each other's ports.
        h->GetRackLocations().Add(new vekRackLocation(vekString("p"), 1));
        const std::unique_ptr<vekDBHolder> copy = vekDBHolder::ConstructCopy(*h);
        Assert(84,
               SameText(copy->GetLabel(), "Slider") && copy->IsSliding() && copy->GetDockingSpeed() == 7.5 &&
                   copy->GetRackLocations().GetCount() == 1 &&
                   copy->GetRackLocations().GetAt(0) != h->GetRackLocations().GetAt(0),
               "A copied rack has the values and ports of its source, its ports its own");
        vekDBHolder other(vekString("Other"));
        other.CopyFrom(*h);
        // The label stays "Other", unlike with ConstructCopy, which makes a new node with the
        // label of its source.
        Assert(85, other.GetDockingSpeed() == 7.5 && SameText(other.GetLabel(), "Other"),
               "CopyFrom takes the values and keeps the node");
        // The listener is declared after the manager and destroyed before it, so it is taken out
        // first.
        manager.Remove(&listener);
    }

    void TestRenderDB()
    {
        // A number no other test registers.
        const int number = 46;
        auto renderDB = std::make_unique<vekRenderDB>(number);
        // If registering fails there is nothing to unregister, and the rack could not find the
        // database by its number, so the test ends here.
        if (!RegisterRenderDB(renderDB.get()))
        {
            Assert(90, false, "A render database for the test could not be registered");
            return;
        }
        {
            // The rack lives in a scope of its own, so that its destructor has run before the
            // count is checked.
            vekDBHolder h(vekString("R"));
            h.SetRenderDB(number);
            Assert(90, renderDB->Contains(&h), "A rack joins the render database it is given");
            h.SetRenderDB(0);
            Assert(91, !renderDB->Contains(&h) && h.GetRenderDB() == 0, "Index 0 takes the rack out");
            // Joins again, because after index 0 the destructor would have nothing to leave and
            // check 92 would prove nothing.
            h.SetRenderDB(number);
        }
        Assert(92, renderDB->GetCount() == 0, "A rack that goes leaves its render database");
        // Unregistered while the object still exists; renderDB deletes it on return.
        UnregisterRenderDB(renderDB.get());
    }

    // The geometry update puts each port's component list at the port, in the rack's frame,
    // moved by the open offset while the rack slides open.
    void TestPortPlacement()
    {
        vekDBHolder rack(vekString("Placed"));
        // The raw pointer is handed to the rack below and stays in use for reading the placement
        // of the port's components.
        auto* port = new vekRackLocation(vekString("port 1"), 1);
        port->SetPortPosition(vekCoordinate(92, 0, 0));
        port->SetPortOffset(vekCoordinate(0, 22.4, -3));
        rack.GetRackLocations().Add(port);
        // Set for all cases, so the first two show that the offset is present but not applied.
        rack.SetOpenOffset(vekCoordinate(0, 10, 0));
        // Sliding and unlocked must both hold for the open offset to count: 22.4 + 10 = 32.4 in y.
        // Otherwise the placement is position plus offset, (92, 22.4, -3).
        const struct
        {
            bool sliding;
            bool unlocked;
            vekCoordinate origin;
            const char* message;
        } cases[] = {
            {false, true, vekCoordinate(92, 22.4, -3), "A fixed rack should place the list at the port's total offset"},
            {true, false, vekCoordinate(92, 22.4, -3), "A locked sliding rack should not add the open offset"},
            {true, true, vekCoordinate(92, 32.4, -3), "An unlocked sliding rack should add the open offset"},
        };
        int check = 100;
        for (const auto& c : cases)
        {
            // The same rack goes through all cases, so each update has to compute the placement
            // afresh; adding to the previous one would already fail in the second case.
            rack.SetSliding(c.sliding);
            rack.SetUnlocked(c.unlocked);
            rack.UpdateGeometry();
            Assert(check++, port->GetComponents().GetPlacement().GetOrigin() == c.origin, c.message);
        }
    }
};

VEK_REGISTER_UTEST(vekDBHolderUTest);
