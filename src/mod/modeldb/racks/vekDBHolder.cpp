/*
 * Keeps a rack's holder values, its property nodes in the tree and its place in a render database
 * in step. BuildDisplayProperties makes the nodes from the holder values; after that the setters,
 * UpdateDisplay and UpdatePortDisplay write changed values into them, and ReadDirections goes the
 * other way. Nodes are found again by their label path, so building and updating have to use the
 * same texts. Locate ties it together: it stores a measured position, rewrites the nodes and then
 * computes the geometry anew.
 */
#include "vekDBHolder.h"

#include "vekAssemblyList.h"
#include "vekCallbackInfo.h"
#include "vekCoordinateSystem.h"
#include "vekDBMenuDef.h"
#include "vekDBTypeTable.h"
#include "vekDataSaver.h"
#include "vekMGR.h"
#include "vekMathsXMLWriter.h"
#include "vekPointArray.h"
#include "vekRackLocation.h"
#include "vekRackLocationCO.h"
#include "vekRenderDB.h"
#include "vekTimeStamp.h"
#include "vekTreeData.h"
#include "vekTreeHelper.h"
#include "vekUtils.h"

namespace
{
// Image codes of the property nodes.
constexpr int VALUE_IMAGE = 40;
constexpr int BRANCH_IMAGE = 24;
// The node flags a value node keeps (visible) and those of the nodes right under the rack,
// which the tree XML leaves out with everything below them.
constexpr int SAVED_FLAGS = vekDBSTATE_VISIBLE;
constexpr int NOT_SAVED = vekDBSTATE_NOSAVE;
constexpr int ANSWER_YES = 6;
constexpr int ASK_YES_NO = 10016;

// These texts serve both as the labels under which nodes are made and as the paths by which they
// are found later. Changing one changes both, but the literal paths in UpdateDisplay have to be
// changed by hand.
const char* const TYPE = "Type";
const char* const RACK_TYPE = "Rack Type";
const char* const LOCATED = "Located";
const char* const LAST_LOCATED = "Last Located";
const char* const SAFE_POSITION_TYPE = "Safe Position Type";
const char* const LOCATION = "Location";
const char* const SAFE_POSITION = "Safe Position";
const char* const UP_DIRECTION = "Up Direction";
const char* const FRONT_DIRECTION = "Front Direction";
const char* const DISTANCES = "Distances";
const char* const SPEEDS = "Docking Speeds";
const char* const SPECIFIC = "Type specific parameters";
// A slash separates levels, so this path leads from the rack to the "Ports" branch inside the type
// specific parameters.
const char* const PORTS = "Type specific parameters/Ports";
const char* const NUMBER_OF_PORTS = "Type specific parameters/Number Of Ports";
const char* const SLIDING = "Sliding";

// One port's value nodes under its branch, as BuildDisplayProperties makes them.
void AddPortValues(vekTreeHelper& helper, const vekRackLocation& location, const char* branch)
{
    vekCoordinate total;
    helper.SetTypeMask(vekDBTYPE_TOOLHOLDERVALUE);
    helper.SetDataMaskBits(0);
    helper.AddString("Port Type", location.GetPortType(), branch);
    helper.AddString("Insert Type", location.GetInsertType(), branch);
    helper.AddBool("Part In Rack", location.IsPartInRack(), branch);
    // The helper keeps its settings until they are changed. The editable bit is therefore switched
    // on just for the two dwells and cleared again before the offset is added.
    helper.SetDataMaskBits(vekTREEDATA_VALUE_EDIT);
    helper.AddDouble("Attach Dwell", location.GetAttachDwell(), branch);
    helper.AddDouble("Detach Dwell", location.GetDetachDwell(), branch);
    helper.SetDataMaskBits(0);
    helper.AddCoordinate("Offset", location.GetTotalOffset(total), branch);
}

// Port numbers count from 1 while rack locations count from 0, so callers pass index + 1: location
// 0 is "Port 1".
vekString PortLabel(int number)
{
    vekString label;
    label.Format("Port %d", number);
    return label;
}
} // namespace

// The name goes to both bases, the tree node and the holder; the code below writes
// vekHolder::GetName where it means the holder's.
vekDBHolder::vekDBHolder(const vekString& name, const vekConfig& config)
    : vekTree(name, vekDBTYPE_EQUIPMENT | vekDBTYPE_TOOLHOLDER, 1), vekHolder(name, config)
{
    InitNode();
}

vekDBHolder::vekDBHolder(const vekString& name)
    : vekTree(name, vekDBTYPE_EQUIPMENT | vekDBTYPE_TOOLHOLDER, 1), vekHolder(name)
{
    InitNode();
}

std::unique_ptr<vekDBHolder> vekDBHolder::ConstructCopy(const vekDBHolder& other)
{
    // The new object is a plain vekDBHolder, so the CopyDerived call below runs this class's empty
    // version, not that of a derived rack. The copy belongs to no render database, as m_renderDB
    // starts at 0, and its property nodes still have to be built.
    auto copy = std::make_unique<vekDBHolder>(other.vekHolder::GetName());
    copy->vekHolder::Assign(other);
    copy->m_rackModels.Assign(other.m_rackModels);
    copy->CopyDerived(other);
    return copy;
}

vekDBHolder::~vekDBHolder()
{
    // The render database was given a pointer to this rack, so the rack has to leave before it is
    // gone. Index 0 means it is in none.
    if (m_renderDB != 0)
        RemoveFromRenderDB(m_renderDB);
}

void vekDBHolder::InitNode()
{
    SetFlags(vekDBSTATE_ACCEPTS_DROPS | vekDBSTATE_SELECTABLE, false);
    SetFlags(vekDBSTATE_DRAGGABLE, true);
}

void* vekDBHolder::GetEquipment() const
{
    // The cast to vekHolder has to come before the change to void*. With two base classes the
    // holder part generally lies at another address than the tree part, so a receiver may cast the
    // pointer back to vekHolder* and to nothing else.
    return const_cast<vekHolder*>(static_cast<const vekHolder*>(this));
}

void vekDBHolder::BuildMenu(vekDBMenuDef& menu)
{
    menu.AddItem("Expand", vekDBCMD_EXPAND, true, false, 0);
}

bool vekDBHolder::HandlesCommand(int command) const
{
    return command == DELETE_COMMAND;
}

bool vekDBHolder::OnCommand(int command)
{
    // The base sees every command first, Delete included. Its answer is also what a Delete returns
    // when the user does not say yes.
    const bool handled = vekTree::OnCommand(command);
    if (command != DELETE_COMMAND)
        return handled;
    vekString question;
    question.Format(Translate("Delete rack %s ?").GetString(), vekHolder::GetName().GetString());
    if (NotifyText(ASK_YES_NO, question.GetString()) != ANSWER_YES)
        return handled;
    // The rack is still used after this call to reach its parent, so a listener must not delete it
    // while handling the event.
    Notify(RACK_REMOVED, this);
    if (GetParent() != nullptr)
        GetParent()->OnChildEvent(RACK_REMOVED, this, nullptr);
    return true;
}

void vekDBHolder::WriteProperties(vekDataSaver& saver) const
{
    // Settings of the rack alone are written here; the ports, the located state and the time of
    // the last location are not among them. The maths writer below works on the same saver, so its
    // coordinates and vectors follow the plain values.
    saver.WriteConfig("Config", GetConfiguration());
    saver.WriteString("Type", GetType());
    saver.WriteString("Name", vekHolder::GetName());
    saver.WriteString("Path", GetConfigFileName());
    saver.WriteDouble("Orientation", GetOrientation());
    saver.WriteDouble("DockingSpeed", GetDockingSpeed());
    saver.WriteDouble("DockingAccel", GetDockingAccel());
    saver.WriteDouble("CouplingSpeed", GetCouplingSpeed());
    saver.WriteDouble("JoinClearance", GetJoinClearance());
    saver.WriteDouble("CheckInDistance", GetCheckInDistance());
    saver.WriteDouble("CheckOutDistance", GetCheckOutDistance());
    vekMathsXMLWriter writer(&saver);
    writer.WriteCoordinate("Location", GetLocation());
    writer.WriteCoordinate("SafePosition", GetSafePosition());
    writer.WriteVector(vekString("FrontDirection"), GetFrontDirection());
    writer.WriteVector(vekString("UpDirection"), GetUpDirection());
}

void vekDBHolder::CopyFrom(const vekDBHolder& other)
{
    // Unlike ConstructCopy this leaves the rack models alone. The property nodes are not rewritten
    // either, so UpdateDisplay has to follow if they should show the new values. CopyDerived is
    // virtual and runs last, when the common holder values are already in place.
    vekHolder::Assign(other);
    CopyDerived(other);
}

void vekDBHolder::CopyDerived(const vekDBHolder&)
{
}

void vekDBHolder::SetLocation(const vekCoordinate& location, bool updateNode)
{
    // Without updateNode the node goes on showing its former value until UpdateDisplay runs. The
    // safe position and the located state work the same way.
    vekHolder::SetLocation(location);
    if (updateNode)
        SetChildCoordinate(LOCATION, location);
}

void vekDBHolder::SetSafePosition(const vekCoordinate& position, bool updateNode)
{
    vekHolder::SetSafePosition(position);
    if (updateNode)
        SetChildCoordinate(SAFE_POSITION, position);
}

void vekDBHolder::SetLocated(bool located, bool updateNode)
{
    vekHolder::SetLocated(located);
    if (updateNode)
        SetChildBool(LOCATED, located);
}

bool vekDBHolder::SetFrontDirection(const vekVector& direction)
{
    vekHolder::SetFrontDirection(direction);
    SetChildVector(FRONT_DIRECTION, direction);
    return true;
}

bool vekDBHolder::SetUpDirection(const vekVector& direction)
{
    vekHolder::SetUpDirection(direction);
    SetChildVector(UP_DIRECTION, direction);
    return true;
}

void vekDBHolder::SetLastLocated(const vekString& text)
{
    vekHolder::SetLastLocated(text);
    SetChildString(LAST_LOCATED, text);
}

void vekDBHolder::ReadDirections()
{
    // The holder's setters are called directly, since the nodes already show these values and need
    // no writing back. Both directions are taken over before UpdateRackCsy, so that the rack's
    // frame is made from a matching pair.
    vekHolder::SetUpDirection(GetChildVector(UP_DIRECTION));
    vekHolder::SetFrontDirection(GetChildVector(FRONT_DIRECTION));
    UpdateRackCsy();
}

bool vekDBHolder::IsLocated() const
{
    // The flag alone is enough to count as located. The "Located" property node does not follow
    // it, because it is filled from the holder's own state.
    return vekHolder::IsLocated() || (GetFlags() & vekDBSTATE_EXTENDED) != 0;
}

int vekDBHolder::GetModuleCount() const
{
    // Also keeps the division below from dividing by zero.
    if (m_portsPerModule <= 0)
        return 0;
    // Adding one less than the divisor rounds up: 7 ports at 3 per module give 9 / 3 = 3 modules,
    // 6 ports give 8 / 3 = 2, and no ports give 0.
    return (GetNumberOfPorts() + m_portsPerModule - 1) / m_portsPerModule;
}

void vekDBHolder::BuildDisplayProperties()
{
    // The helper applies its current image, type mask, node flags and data bits to what is added
    // next. The order of the calls below therefore decides how a node turns out, and moving an Add
    // call past a setting changes that node.
    vekTreeHelper helper(this);
    helper.SetImageIndex(VALUE_IMAGE);
    helper.SetTypeMask(vekDBTYPE_UNKNOWN);
    helper.SetNodeFlags(NOT_SAVED);
    helper.AddString(TYPE, GetType());
    helper.AddString(RACK_TYPE, GetRackType());
    // Asks the holder on purpose by its qualified name, as this class's IsLocated would also
    // answer true for the extended flag.
    helper.AddBool(LOCATED, vekHolder::IsLocated());
    helper.AddString(LAST_LOCATED, GetLastLocated());
    helper.AddString(SAFE_POSITION_TYPE, vekString(SafePositionTypeText(GetSafePositionType())));

    helper.SetTypeMask(vekDBTYPE_TOOLHOLDERVALUE);
    helper.SetNodeFlags(SAVED_FLAGS);
    helper.AddCoordinate(LOCATION, GetLocation());
    helper.AddCoordinate(SAFE_POSITION, GetSafePosition());
    helper.AddVector(UP_DIRECTION, GetUpDirection());
    helper.AddVector(FRONT_DIRECTION, GetFrontDirection());

    helper.AddBranch(DISTANCES, BRANCH_IMAGE, NOT_SAVED);
    // From here to the reset after the speeds each value added is editable. The number of ports
    // comes after the reset and is not.
    helper.SetDataMaskBits(vekTREEDATA_VALUE_EDIT);
    helper.AddDouble("Attach", GetJoinClearance(), DISTANCES);
    helper.AddDouble("Check in", GetCheckInDistance(), DISTANCES);
    helper.AddDouble("Check out", GetCheckOutDistance(), DISTANCES);
    helper.AddBranch(SPEEDS, BRANCH_IMAGE, NOT_SAVED);
    helper.AddDouble("Docking Speed", GetDockingSpeed(), SPEEDS);
    helper.AddDouble("Docking Acceleration", GetDockingAccel(), SPEEDS);
    helper.AddDouble("Coupling Speed", GetCouplingSpeed(), SPEEDS);
    helper.SetDataMaskBits(0);

    helper.AddBranch(SPECIFIC, BRANCH_IMAGE, NOT_SAVED);
    helper.AddInt("Number Of Ports", GetNumberOfPorts(), SPECIFIC);
    helper.AddBranch("Ports", SPECIFIC, BRANCH_IMAGE, NOT_SAVED);
    const vekRackLocationCO& locations = GetRackLocations();
    for (int i = 0; i < locations.GetCount(); ++i)
    {
        const vekRackLocation* location = locations.GetAt(i);
        // An empty location makes no branch but still uses up its number: with the second of three
        // locations null, the branches are "Port 1" and "Port 3". The update methods count the
        // same way.
        if (location == nullptr)
            continue;
        const vekString label = PortLabel(i + 1);
        const vekString branch = vekString(PORTS) + "/" + label;
        helper.AddBranch(label.GetString(), PORTS, BRANCH_IMAGE, SAVED_FLAGS);
        AddPortValues(helper, *location, branch.GetString());
        helper.SetTypeMask(vekDBTYPE_TOOLHOLDERVALUE);
    }
    AddSlidingBranch();
}

void vekDBHolder::AddSlidingBranch()
{
    // The search makes repeated calls harmless, which matters because UpdateDisplay calls this
    // each time. The method has a helper of its own, so it does not depend on settings left over
    // in a caller's.
    if (!IsSliding() || FindByPath(SLIDING) != nullptr)
        return;
    vekTreeHelper helper(this);
    helper.SetImageIndex(VALUE_IMAGE);
    helper.SetNodeFlags(NOT_SAVED);
    helper.AddBranch(SLIDING, BRANCH_IMAGE, NOT_SAVED);
    helper.AddBool("IsSliding", IsSliding(), SLIDING);
    helper.SetNodeFlags(SAVED_FLAGS);
    helper.AddCoordinate("OpenOffset", GetOpenOffset(), SLIDING);
    helper.SetNodeFlags(NOT_SAVED);
    helper.AddBool("IsUnlocked", IsUnlocked(), SLIDING);
}

void vekDBHolder::UpdateDisplay()
{
    SetExpanded(2);
    // The values below overwrite nodes that BuildDisplayProperties has made. The port branches are
    // not touched here; UpdatePortDisplay writes those.
    SetChildString(TYPE, GetType());
    SetChildString(RACK_TYPE, GetRackType());
    SetChildBool(LOCATED, vekHolder::IsLocated());
    SetChildCoordinate(LOCATION, GetLocation());
    SetChildString(LAST_LOCATED, GetLastLocated());
    SetChildCoordinate(SAFE_POSITION, GetSafePosition());
    SetChildString(SAFE_POSITION_TYPE, vekString(SafePositionTypeText(GetSafePositionType())));
    SetChildDouble("/Distances/Attach", GetJoinClearance());
    SetChildDouble("/Distances/Check in", GetCheckInDistance());
    SetChildDouble("/Distances/Check out", GetCheckOutDistance());
    SetChildDouble("/Docking Speeds/Docking Speed", GetDockingSpeed());
    SetChildDouble("/Docking Speeds/Docking Acceleration", GetDockingAccel());
    SetChildDouble("/Docking Speeds/Coupling Speed", GetCouplingSpeed());
    SetChildVector(FRONT_DIRECTION, GetFrontDirection());
    SetChildVector(UP_DIRECTION, GetUpDirection());
    // The rack may have become a sliding one since its nodes were built, so the branch is made, if
    // needed, before its unlocked state is written.
    AddSlidingBranch();
    if (IsSliding())
        SetChildBool("/Sliding/IsUnlocked", IsUnlocked());
    // The cast gives null for a rack without a parent or under a parent of another kind, and then
    // nobody is told. The message comes last so that listeners find the nodes already rewritten.
    if (auto* manager = dynamic_cast<vekMGR*>(GetParent()))
    {
        vekCallbackInfo info(static_cast<vekTree*>(this), RACK_UPDATED, static_cast<vekTree*>(this));
        info.SetText(vekHolder::GetName());
        manager->NotifyListeners(info);
    }
}

vekTree* vekDBHolder::FindPortBranch(int number) const
{
    // The search goes in two steps because the port label is relative to the "Ports" branch. The
    // result is null when either the branch or the port is missing.
    const vekTree* ports = FindByPath(PORTS);
    return ports != nullptr ? ports->FindByPath(PortLabel(number).GetString()) : nullptr;
}

void vekDBHolder::UpdatePortDisplay()
{
    const vekRackLocationCO& locations = GetRackLocations();
    for (int i = 0; i < locations.GetCount(); ++i)
    {
        const vekRackLocation* location = locations.GetAt(i);
        vekTree* branch = FindPortBranch(i + 1);
        // Ports without a branch are passed over, not added. When the number of ports has changed,
        // RebuildPortNodes is the method to call.
        if (location == nullptr || branch == nullptr)
            continue;
        vekCoordinate total;
        branch->SetChildString("Port Type", location->GetPortType());
        branch->SetChildString("Insert Type", location->GetInsertType());
        branch->SetChildBool("Part In Rack", location->IsPartInRack());
        branch->SetChildDouble("Attach Dwell", location->GetAttachDwell());
        branch->SetChildDouble("Detach Dwell", location->GetDetachDwell());
        branch->SetChildCoordinate("Offset", location->GetTotalOffset(total));
    }
}

void vekDBHolder::RebuildPortNodes()
{
    const vekRackLocationCO& locations = GetRackLocations();
    SetChildInt(NUMBER_OF_PORTS, locations.GetCount());
    vekTree* ports = FindByPath(PORTS);
    if (ports == nullptr)
        return;
    // Index 0 is taken each time because detaching shortens the list. The loop ends only because
    // Detach removes the child from it.
    while (ports->GetChildren().GetCount() > 0)
    {
        vekTree* child = ports->GetChildren().GetAt(0);
        child->Detach(true);
        // The event is the one used for a whole rack, but it carries the port's node, so a
        // receiver has to look at which object it was given. The node is then kept among the parts
        // instead of being deleted, so a pointer to it remains usable.
        Notify(RACK_REMOVED, child);
        GetParts().Add(child);
    }
    for (int i = 0; i < locations.GetCount(); ++i)
    {
        const vekRackLocation* location = locations.GetAt(i);
        if (location == nullptr)
            continue;
        // The text after the slash has to match PortLabel, or FindPortBranch will not find the new
        // branch.
        vekString path;
        path.Format("/Port %d", i + 1);
        vekTree* branch = ports->AddPath(path.GetString(), BRANCH_IMAGE, vekDBTYPE_UNKNOWN);
        vekCoordinate total;
        location->GetTotalOffset(total);
        branch->AddPathValue("/Port Type", location->GetPortType(), VALUE_IMAGE, vekDBTYPE_UNKNOWN);
        branch->AddPathValue("/Insert Type", location->GetInsertType(), VALUE_IMAGE, vekDBTYPE_UNKNOWN);
        branch->AddPathBool("/Part In Rack", location->IsPartInRack(), VALUE_IMAGE, vekDBTYPE_UNKNOWN);
        branch->AddPathDouble("/Attach Dwell", location->GetAttachDwell(), VALUE_IMAGE, vekDBTYPE_UNKNOWN);
        branch->AddPathDouble("/Detach Dwell", location->GetDetachDwell(), VALUE_IMAGE, vekDBTYPE_UNKNOWN);
        // The offset is put together by hand as a branch with X, Y and Z below it.
        // UpdatePortDisplay later writes to it as one coordinate under the name "Offset".
        vekTree* offset = branch->AddPath("/Offset", BRANCH_IMAGE, vekDBTYPE_UNKNOWN);
        offset->AddPathDouble("/X", total.GetX(), VALUE_IMAGE, vekDBTYPE_UNKNOWN);
        offset->AddPathDouble("/Y", total.GetY(), VALUE_IMAGE, vekDBTYPE_UNKNOWN);
        offset->AddPathDouble("/Z", total.GetZ(), VALUE_IMAGE, vekDBTYPE_UNKNOWN);
    }
}

void vekDBHolder::MarkValueNode(vekTree* node)
{
    // Null is accepted, so the result of a path search can be passed in unchecked.
    if (node == nullptr)
        return;
    node->SetType(vekDBTYPE_TOOLHOLDERVALUE);
    node->GetTreeData()->SetDataMaskBits(vekTREEDATA_VALUE_EDIT, true);
}

void vekDBHolder::Locate(const vekCoordinateSystem& measured, const vekCoordinate& safePosition,
                         const vekPointArray* portDeltas)
{
    SetLocated(true, true);
    // Passing the current index makes the rack leave its render database and join it again, now
    // that it is marked as located. With index 0 nothing happens.
    SetRenderDB(m_renderDB);
    SetLastLocated(GetCompactDateTime(1));
    vekVector x, y, z;
    measured.GetAxes(x, y, z);
    SetLocation(measured.GetOrigin(), true);
    SetSafePosition(safePosition, true);
    SetFrontDirection(y);
    SetUpDirection(z);
    if (portDeltas != nullptr)
    {
        vekRackLocationCO& locations = GetRackLocations();
        for (int i = 0; i < portDeltas->GetCount(); ++i)
        {
            if (vekRackLocation* location = locations.GetAt(i))
                location->SetPortDelta(*portDeltas->GetAt(i));
        }
    }
    // Both calls read the total offset of each port, and the geometry also uses the rack's frame.
    // They therefore come after the location, directions and port deltas have been stored.
    UpdatePortDisplay();
    UpdateGeometry();
}

void vekDBHolder::SetRenderDB(int index)
{
    // Leaving needs the old index, so it comes before the member is overwritten. An unchanged
    // index is not treated specially: the rack leaves and joins again.
    if (m_renderDB != 0)
        RemoveFromRenderDB(m_renderDB);
    m_renderDB = index;
    if (m_renderDB != 0)
        AddToRenderDB(m_renderDB);
}

void vekDBHolder::AddToRenderDB(int index)
{
    // The leading :: is needed because the member GetRenderDB, which takes no argument, hides the
    // global function. If there is no database for the index the rack joins nothing, though
    // m_renderDB keeps the number.
    if (vekRenderDB* database = ::GetRenderDB(index))
    {
        database->Add(this);
        UpdateGeometry();
    }
}

void vekDBHolder::RemoveFromRenderDB(int index)
{
    if (vekRenderDB* database = ::GetRenderDB(index))
        database->Remove(this);
}

void vekDBHolder::UpdateGeometry()
{
    // The box starts inside out so that the first extent replaces both ends: a model reaching from
    // 5 to 8 turns 1e9 and -1e9 into 5 and 8. If nothing extends it, it goes to SetBounds as it
    // stands here.
    vekCoordinate min(1e9, 1e9, 1e9);
    vekCoordinate max(-1e9, -1e9, -1e9);
    m_rackModels.ExtendBounds(min, max);
    for (int i = 0; i < GetRackLocations().GetCount(); ++i)
    {
        vekRackLocation* location = GetRackLocations().GetAt(i);
        if (location == nullptr)
            continue;
        vekCoordinate offset;
        // Each port starts from a fresh copy of the rack's frame, because Translate changes the
        // copy. With one shared frame the offsets would add up: ports at 10 and 20 would end at 10
        // and 30.
        vekCoordinateSystem system(GetRackCsy());
        system.Translate(WithOpenOffset(location->GetTotalOffset(offset)));
        // The components are placed before their box is asked for, so that the box counts them at
        // this port's position.
        location->GetComponents().SetPlacement(system);
        location->GetComponents().GetBoundingBox(min, max);
    }
    SetBounds(min, max);
    Invalidate();
}

void vekDBHolder::ReleaseDisplayObject()
{
    // The render database membership is left as it is; m_renderDB does not change here.
    SetDisplayObject(nullptr);
    m_rackModels.ReleaseDisplayObjects();
}
