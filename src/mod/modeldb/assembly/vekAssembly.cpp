/*
 * Turns a list of probe components into a tree of geometry, tips, connectors and property texts,
 * and edits, saves and splits that list. m_components is the definition: edits such as AddPart,
 * RemoveComponent and SetAzimuth change it and then call Rebuild, which empties the tree, lets a
 * builder fill geometry, m_tips and m_connectors, and has ShowBuild derive the rest. The builder
 * and the connector and shape lookups come from a table of function pointers that are tested for
 * null before use. Nodes below the assembly do not outlast a Rebuild, so pointers to them must not
 * be kept across one.
 */
#include "vekAssembly.h"

#include "vekAssemblyBuilder.h"
#include "vekAssemblyCO.h"
#include "vekAssemblyList.h"
#include "vekAssemblyMGR.h"
#include "vekBBox.h"
#include "vekBox.h"
#include "vekClassInfo.h"
#include "vekDataLoader.h"
#include "vekDataSaver.h"
#include "vekSessionLoader.h"
#include "vekSessionSaver.h"
#include "vekDBTypeTable.h"
#include "vekDlgCallbackInfo.h"
#include "vekFeatureCO.h"
#include "vekFileUtils.h"
#include "vekMathsXMLWriter.h"
#include "vekMenuDef.h"
#include "vekRenderDB.h"
#include "vekSensorTipWriter.h"
#include "vekSensorTip.h"
#include "vekTreeData.h"
#include "vekTreeIT.h"
#include "vekUtils.h"
#include "vekVector.h"
#include "vekXMLCatalogCO.h"

#include <algorithm>
#include <vector>

namespace
{
// Data masks of the generated nodes.
const uint32_t GEOMETRY_MASK = 72;
const uint32_t VALUE_MASK = 40;
const uint32_t DOCKING_MASK = 24;
const uint32_t TIPS_MASK = 92;
const uint32_t TIP_MASK = 104;
const uint32_t CONNECTORS_MASK = 124;
const uint32_t COMPLETE_MASK = 104;
const uint32_t INCOMPLETE_MASK = 28;

// The identity system the probe builder places the root part in.
vekCoordinateSystem LocalSystem()
{
    vekCoordinateSystem local;
    local.SetName("Local");
    return local;
}

// Gives three decimals per value: 1, 2.5 and -3 become "1.000 2.500 -3.000". Finer differences do
// not show in the tree texts.
vekString Triple(double x, double y, double z)
{
    vekString text;
    text.Format("%.3f %.3f %.3f", x, y, z);
    return text;
}

// Shared by the tree data and GetNodeElementName, so the type of the node and the name derived
// from it stay in step.
vekMask AssemblyMask()
{
    return vekDBTYPE_COMPONENT | vekDBTYPE_EQUIPMENT;
}

std::unique_ptr<vekTreeData> AssemblyData(const vekString& name)
{
    return std::make_unique<vekTreeData>(name, AssemblyMask());
}

// Passes over a null node or one without data, so the result of an add by path can be handed in
// unchecked.
void SetDataMask(vekTree* node, uint32_t mask)
{
    if (node != nullptr && node->GetTreeData() != nullptr)
        node->GetTreeData()->SetDataMask(mask);
}

// A branch under the assembly that is not written with the tree.
vekTree* AddBranch(vekTree& parent, const char* path, uint32_t mask)
{
    // An existing branch is reused, so a second call for the same path makes no twin and only sets
    // mask and flag again.
    vekTree* branch = parent.FindByPath(path);
    if (branch == nullptr)
        branch = parent.AddPath(path, 0, vekDBTYPE_UNKNOWN);
    SetDataMask(branch, mask);
    branch->SetFlags(vekDBSTATE_NOSAVE, true);
    return branch;
}
} // namespace

// Calls visit for the shape nodes below m_geometry, and does nothing before the geometry exists.
// As a template defined in this source file, it can be instantiated for a new visitor only here.
template <class Visitor>
void vekAssembly::ForEachShape(Visitor visit) const
{
    if (m_geometry == nullptr)
        return;
    const vekMask shapes =
        vekDBTYPE_CYLINDER | vekDBTYPE_CONE | vekDBTYPE_BOX | vekDBTYPE_SPHERE | vekDBTYPE_DISC | vekDBTYPE_MESHCO;
    vekTreeIT nodes(m_geometry, shapes, 4);
    while (nodes.Next())
    {
        // The geometry node itself is left out, and the mask is tested again so that visit sees
        // nothing but shapes, whatever else the iterator stops at.
        vekTree* node = nodes.GetCurrent();
        if (node != m_geometry && node->GetMask().HasAny(shapes))
            visit(*node);
    }
}

const vekClassInfo vekAssembly::s_classInfo("vekAssembly", &vekAssembly::CreateInstance, &vekEquipment::s_classInfo);

vekClassBase* vekAssembly::CreateInstance()
{
    vekAssembly* assembly = new vekAssembly();
    // The class has two bases, so the pointer is taken by way of vekEquipment, the base that
    // s_classInfo names and LoadBaseParts fills.
    return static_cast<vekEquipment*>(assembly);
}

const vekClassInfo* vekAssembly::GetClassInfo() const
{
    return &s_classInfo;
}

// Reads the component list from the file but builds no tree; geometry, tips and connectors appear
// only once Rebuild has run.
vekAssembly::vekAssembly(const vekString& name, const vekConfig& componentFile, vekAssemblyMGR* manager,
                         bool menuAllowed)
    : vekTree(AssemblyData(name), 1), m_componentFile(componentFile), m_name(name), m_manager(manager),
      m_menuAllowed(menuAllowed), m_hasComponentFile(true)
{
    InitialiseFlags();
    m_components.LoadFromConfig(m_componentFile);
}

// Starts without components, which come later through AddPart, AddComponent or Load. With
// ignoreJointRules set, RuleBroken lets any part be the first one.
vekAssembly::vekAssembly(const vekString& name, vekAssemblyMGR* manager, bool menuAllowed, bool ignoreJointRules)
    : vekTree(AssemblyData(name), 1), m_name(name), m_manager(manager), m_menuAllowed(menuAllowed),
      m_ignoreJointRules(ignoreJointRules)
{
    InitialiseFlags();
}

// Copies the definition rather than the nodes: the tree data is duplicated if there is any, and
// Rebuild then makes this object's own geometry, tips and connectors and works out m_complete and
// m_empty afresh. The component file is not taken over, so the copy is not tied to the file of the
// original.
vekAssembly::vekAssembly(const vekAssembly& other)
    : vekTree(other.GetTreeDataConst() != nullptr ? std::make_unique<vekTreeData>(*other.GetTreeDataConst()) : nullptr, 1),
      vekEquipment(other), m_name(other.m_name), m_manager(other.m_manager), m_menuAllowed(other.m_menuAllowed),
      m_complete(other.m_complete), m_ignoreJointRules(other.m_ignoreJointRules), m_empty(other.m_empty),
      m_modelOffset(other.m_modelOffset), m_components(other.m_components)
{
    Rebuild();
}

// Used by CreateInstance. It leaves the tree without data, so code that reads the data must allow
// for null.
vekAssembly::vekAssembly() : vekTree(nullptr, 1)
{
}

vekAssembly::~vekAssembly() = default;

void vekAssembly::InitialiseFlags()
{
    SetFlags(vekDBSTATE_ACCEPTS_DROPS | vekDBSTATE_DRAGGABLE, true);
    SetFlags(vekDBSTATE_SELECTABLE | vekDBSTATE_EXCLUSIVE, false);
}

// Generated texts are marked as not saved because ShowBuild writes them anew from the build
// result. Returns null when the path could not be added.
vekTree* vekAssembly::AddText(const char* path, const vekString& text)
{
    vekTree* node = AddPathValue(path, text, 0, vekDBTYPE_UNKNOWN);
    SetDataMask(node, VALUE_MASK);
    if (node != nullptr)
        node->SetFlags(vekDBSTATE_NOSAVE, true);
    return node;
}

void vekAssembly::Rebuild()
{
    // Clearing comes first because the builder fills m_tips and m_connectors, which would
    // otherwise still hold the last build. The root is told last, when the new tree can be read.
    ClearTree();
    BuildTree();
    vekCallbackInfo info(static_cast<vekTree*>(this), vekASSEMBLYEVENT_REBUILT, static_cast<vekTree*>(this));
    info.SetText(m_name);
    SendToRoot(info);
}

void vekAssembly::ClearTree()
{
    // Listeners hear of each child while it still exists, so they can let go of it before Clear
    // takes it away.
    for (int i = 0; i < GetChildren().GetCount(); ++i)
        Notify(vekASSEMBLYEVENT_GOING, GetChildren().GetAt(i));
    GetChildren().Clear(true);
    // The geometry node went with the children. Bounds, shape visits and catalog lookups test this
    // pointer, so it must not be left pointing at the old node.
    m_geometry = nullptr;
    m_upperConnector = vekString();
    m_lowerConnectorTypes.RemoveAll();
    m_connectors.Reset();
    m_tips.Reset();
    m_position = vekCoordinate();
    m_complete = false;
    m_empty = true;
    m_selectedConnectorIndex = -1;
    m_selectedConnector = vekString();
    SetDisplayObject(nullptr);
}

// Null without a manager; AddPart and AddComponent then refuse any part, since no catalog can
// confirm it.
vekXMLCatalogCO* vekAssembly::GetCatalogs() const
{
    return m_manager != nullptr ? m_manager->GetPartsCatalog() : nullptr;
}

void vekAssembly::BuildTree()
{
    m_geometry = AddBranch(*this, "/Geometry", GEOMETRY_MASK);
    // Building starts from the first component in the list, or from number 0 when the list is
    // empty.
    const int root = m_components.GetCount() > 0 ? m_components.GetAt(0).GetNumber() : 0;
    const vekAssemblyBuilder::Services& services = vekAssemblyBuilder::GetServices();
    std::unique_ptr<vekAssemblyBuilder> builder;
    // With no create function there is no builder, ok stays false, and ShowBuild still runs with a
    // null builder.
    if (services.create != nullptr)
        builder = services.create(&m_components, m_tips, m_connectors, GetCatalogs());
    bool ok = false;
    if (builder)
    {
        ok = builder->Build(m_geometry, root, LocalSystem(), 0);
        // The builder ends with this method, so its parameters are kept in a member for
        // PerformCChange to look at.
        m_parameters = builder->GetParameters();
    }
    ShowBuild(ok, builder.get(), true);
}

// Builds from geometry stored in XML instead of from components, which is why the builder gets a
// null component list. It does not clear the tree first, and it leaves m_parameters alone.
void vekAssembly::BuildTreeFromXML(vekDataLoader& loader)
{
    m_geometry = AddBranch(*this, "/Geometry", GEOMETRY_MASK);
    const vekAssemblyBuilder::Services& services = vekAssemblyBuilder::GetServices();
    std::unique_ptr<vekAssemblyBuilder> builder;
    if (services.create != nullptr)
        builder = services.create(nullptr, m_tips, m_connectors, GetCatalogs());
    bool ok = false;
    if (builder && loader.EnterSection("Geometry"))
    {
        // Each section that was entered is left again on its own level, so the loader stands where
        // it stood before, whether or not the build succeeds.
        if (loader.EnterChildAt(1))
        {
            ok = builder->BuildFromXML(m_geometry, LocalSystem(), true, loader);
            loader.LeaveSection();
        }
        loader.LeaveSection();
    }
    ShowBuild(ok, builder.get(), false);
}

// Publishes a build result as branches and texts, then derives the completeness and emptiness
// flags. Both build paths end here, also after a failure, so whatever tips and connectors were
// collected are still shown. translateTips chooses between the translated word and the plain "Tip"
// in the labels.
void vekAssembly::ShowBuild(bool ok, const vekAssemblyBuilder* builder, bool translateTips)
{
    const vekAssemblyBuilder::Services& services = vekAssemblyBuilder::GetServices();
    if (builder != nullptr)
    {
        m_upperConnector = builder->GetUpperConnector();
        m_portType = builder->GetDockingPortType();
    }
    if (!m_upperConnector.IsBlank())
        AddText("/Upper Connector", m_upperConnector);
    if (!m_portType.IsBlank())
    {
        AddBranch(*this, "/Docking", DOCKING_MASK);
        AddText("/Docking/Port Type", m_portType);
    }
    if (m_tips.GetCount() > 0)
    {
        AddBranch(*this, "/Tips", TIPS_MASK);
        const vekString word = translateTips ? Translate("Tip") : vekString("Tip");
        for (int i = 0; i < m_tips.GetCount(); ++i)
        {
            const vekSensorTip& tip = m_tips.GetAt(i);
            vekString label;
            // Labels count from 1, so the tip at index 0 is shown as number 1.
            label.Format("%s %d", word.GetString(), i + 1);
            const vekString path = vekString("/Tips/") + label;
            SetDataMask(AddPath(path, 0, vekDBTYPE_UNKNOWN), TIP_MASK);
            const vekCoordinate& at = tip.GetPosition();
            const vekVector& along = tip.GetDirection();
            AddText(path + "/Offset", Triple(at.GetX(), at.GetY(), at.GetZ()));
            // The shown vector is the tip direction reversed: a direction with K -1 appears with K
            // 1.000.
            AddText(path + "/Vector", Triple(-along.GetI(), -along.GetJ(), -along.GetK()));
            SetDataMask(AddPathDouble(path + "/Length", tip.GetLength(), 0, vekDBTYPE_UNKNOWN), VALUE_MASK);
            // The tip stores a radius, so 1.5 is shown as a diameter of 3.
            SetDataMask(AddPathDouble(path + "/Diameter", 2.0 * tip.GetTipRadius(), 0, vekDBTYPE_UNKNOWN), VALUE_MASK);
        }
    }
    m_selectedConnector = vekString();
    if (m_connectors.GetCount() > 0)
    {
        vekTree* branch = AddBranch(*this, "/Connectors", CONNECTORS_MASK);
        for (int i = 0; i < m_connectors.GetCount(); ++i)
        {
            const vekCoordinateSystem& connector = *m_connectors.GetAt(i);
            vekStringArray parts;
            parts.Tokenise(connector.GetName(), ".", 3);
            // An entry is added for every connector, blank if the name has no third part, and
            // before the node can fail. That keeps the indexes of m_lowerConnectorTypes equal to
            // those of m_connectors.
            m_lowerConnectorTypes.Add(parts.GetCount() >= 3 ? *parts[2] : vekString());
            vekTree* node = nullptr;
            if (services.makeConnectorNode != nullptr)
                node = branch->AddChild(services.makeConnectorNode(connector.GetName(), this));
            else
                node = branch->AddPath(connector.GetName(), 0, vekDBTYPE_UNKNOWN);
            if (node == nullptr)
                continue;
            const vekCoordinate& origin = connector.GetOrigin();
            vekVector x;
            vekVector y;
            vekVector z;
            connector.GetAxes(x, y, z);
            const vekString path = vekString("/Connectors/") + connector.GetName();
            AddText(path + "/Offset", Triple(origin.GetX(), origin.GetY(), origin.GetZ()));
            AddText(path + "/Local Z", Triple(z.GetI(), z.GetJ(), z.GetK()));
            AddText(path + "/Local X", Triple(x.GetI(), x.GetJ(), x.GetK()));
        }
    }

    // A successful build with a tip is complete. Without tips it is complete only if the first
    // open connector is an automatic joint, so that something can be coupled there. After a failed
    // build m_complete keeps its value, which ClearTree has set to false during a Rebuild.
    if (ok)
    {
        if (m_tips.GetCount() > 0)
            m_complete = true;
        else
            m_complete = m_connectors.GetCount() > 0 && services.isAutomaticJoint != nullptr &&
                         services.isAutomaticJoint(GetLowerConnector(0));
    }
    SetDataMask(this, m_complete ? COMPLETE_MASK : INCOMPLETE_MASK);
    // Components alone make the assembly count as not empty, even when building them failed.
    if (m_complete || m_connectors.GetCount() > 0 || m_tips.GetCount() > 0 || m_components.GetCount() > 0)
        m_empty = false;
    MarkBoundsDirty();
}

void vekAssembly::SetPosition(const vekCoordinate& point)
{
    m_position = point;
    // The reset comes before the new origin, so an orientation given earlier through
    // SetCoordinateSystem does not carry over.
    m_coordinateSystem.Reset();
    m_coordinateSystem.SetOrigin(point);
    MarkBoundsDirty();
}

void vekAssembly::SetCoordinateSystem(const vekCoordinateSystem& system)
{
    m_coordinateSystem = system;
    // Position and system origin must agree, because WriteSharedProperties writes m_position while
    // ComputeBounds places the box with the system.
    m_position = system.GetOrigin();
    MarkBoundsDirty();
}

bool vekAssembly::GetBoundingBox(vekCoordinate& min, vekCoordinate& max)
{
    // An empty assembly reports success and leaves min and max untouched, so it adds nothing to a
    // box the caller is gathering.
    if (m_geometry == nullptr || m_empty)
        return true;
    return vekDBObject::GetBoundingBox(min, max);
}

void vekAssembly::ComputeBounds()
{
    if (m_geometry == nullptr)
        return;
    // The box starts inside out, with low above high, so the first real extent replaces both
    // corners.
    vekCoordinate low(1e9, 1e9, 1e9);
    vekCoordinate high(-1e9, -1e9, -1e9);
    m_geometry->GetBoundingBox(low, high);
    // Still inside out on some axis means that no geometry gave an extent. Such a box is stored as
    // it is, since placing it would turn its corners into a huge box that looks valid.
    if (low.GetX() > high.GetX() || low.GetY() > high.GetY() || low.GetZ() > high.GetZ())
    {
        SetBounds(low, high);
        return;
    }
    vekBBox placed;
    placed.AddPlacedBox(m_coordinateSystem, low, high);
    SetBounds(placed.GetMin(), placed.GetMax());
}

// An index out of range gives an empty string, so callers can ask for connector 0 without checking
// that there is one.
vekString vekAssembly::GetLowerConnector(int index) const
{
    if (index < 0 || index >= m_lowerConnectorTypes.GetCount())
        return vekString();
    return *m_lowerConnectorTypes[index];
}

// Looks through the nodes under the geometry for the largest catalog index. The result is -1 when
// there is no geometry or no lookup function.
int vekAssembly::GetHighestCatalogIndex() const
{
    int highest = -1;
    const auto catalogIndexOf = vekAssemblyBuilder::GetServices().catalogIndexOf;
    if (m_geometry == nullptr || catalogIndexOf == nullptr)
        return highest;
    vekTreeIT nodes(m_geometry, vekDBTYPE_ALL, 4);
    while (nodes.Next())
        highest = std::max(highest, catalogIndexOf(nodes.GetCurrent()));
    return highest;
}

void vekAssembly::BuildContextMenu(vekMenuDef& menu)
{
    if (!m_menuAllowed)
        return;
    // Editing is offered only if both questions are answered with 0; when the first is not, the
    // second is no longer asked.
    const bool editable = Notify(vekASSEMBLYEVENT_BUSY, nullptr) == 0 && NotifyText(vekASSEMBLYEVENT_EDITING, m_name) == 0;
    menu.AddItem("Edit...", vekASSEMBLYCMD_EDIT, editable, false, 10034);
    menu.AddSeparator();
    menu.AddItem("Clone...", vekASSEMBLYCMD_CLONE, false, false, 10035);
    menu.AddItem("Delete", vekASSEMBLYCMD_DELETE, CanDelete(), false, 10036);
    menu.AddSeparator();
    menu.AddItem("Properties", vekASSEMBLYCMD_PROPERTIES, true, false, 10023);
}

// Names the four commands the context menu offers. OnCommand acts on rebuild and render as well.
bool vekAssembly::HandlesCommand(int command) const
{
    return command == vekASSEMBLYCMD_PROPERTIES || command == vekASSEMBLYCMD_DELETE || command == vekASSEMBLYCMD_CLONE ||
           command == vekASSEMBLYCMD_EDIT;
}

bool vekAssembly::OnCommand(int command)
{
    // The base class sees the command first, and its answer is what the caller gets, whatever the
    // switch below does.
    const bool answer = vekTree::OnCommand(command);
    switch (command)
    {
    case vekASSEMBLYCMD_PROPERTIES:
        NotifyText(vekASSEMBLYEVENT_PROPERTIES, vekString("Components_") + GetLabel());
        break;
    case vekASSEMBLYCMD_REBUILD:
        Rebuild();
        break;
    case vekASSEMBLYCMD_DELETE:
        if (CanDelete())
            ConfirmDelete();
        break;
    case vekASSEMBLYCMD_CLONE:
        Clone();
        break;
    case vekASSEMBLYCMD_EDIT:
        Edit();
        break;
    case vekASSEMBLYCMD_RENDER:
        // Works as a toggle: an assembly already in the render database is taken out, otherwise it
        // is put in.
        if (vekRenderDB* shown = GetRenderDB(1))
        {
            if (shown->Contains(this))
                shown->Remove(this);
            else
                shown->Add(this);
        }
        break;
    default:
        break;
    }
    return answer;
}

void vekAssembly::Edit()
{
    // The builder dialog is opened by an event that carries the name and both end connectors as
    // parameters. An answer other than 1 is taken to mean that the builder did not accept it, and
    // the user is told to finish there first.
    vekDlgCallbackInfo info(vekASSEMBLYEVENT_OPEN_BUILDER, m_manager != nullptr ? static_cast<vekTree*>(m_manager) : nullptr);
    vekParameterList& parameters = info.GetParameterList();
    parameters.SetValue("Name", m_name);
    parameters.SetValue("Connector", m_upperConnector);
    parameters.SetValue("LowerConnector", GetLowerConnector(0));
    parameters.SetValue("SwitchTab", "True");
    if (ForwardEvent(info) != 1)
        NotifyText(vekASSEMBLYEVENT_INFORMATION, "Finish current action in Builder first");
}

// Asks the user, removes the component file if there is one, and then announces the departure to
// the listeners and to the parent. The object does not delete itself, and it touches none of its
// members after the parent has been told. CanDelete is not asked here; OnCommand does that
// beforehand.
bool vekAssembly::ConfirmDelete()
{
    vekString question;
    question.Format(Translate("Delete component %s ?").GetString(), GetLabel().GetString());
    if (NotifyText(vekASSEMBLYEVENT_QUESTION, question) != 6)
        return false;
    if (m_hasComponentFile)
    {
        if (!FileExists(m_componentFile.GetFileName()))
            return false;
        RemoveFile(m_componentFile.GetFileName());
    }
    Notify(vekASSEMBLYEVENT_GOING, this);
    if (GetParent() != nullptr)
        GetParent()->OnChildEvent(vekASSEMBLYEVENT_GOING, this, nullptr);
    return true;
}

bool vekAssembly::CanDelete()
{
    bool vetoed = false;
    // The event carries the address of vetoed, so a listener objects by setting it to true. Root
    // and manager listeners are both asked before the flag is read.
    vekCallbackInfo info(static_cast<vekTree*>(this), vekASSEMBLYEVENT_IN_USE, &vetoed);
    SendToRoot(info);
    if (m_manager != nullptr)
        m_manager->NotifyListeners(info);
    return !vetoed;
}

void vekAssembly::PerformCChange()
{
    m_menuAllowed = true;
    // The change event goes out only if the last build from components left a parameter of this
    // name.
    if (m_parameters.HasParameter("PerformCChange"))
    {
        vekCallbackInfo info(vekASSEMBLYEVENT_CHANGE, static_cast<vekTree*>(this));
        ForwardEvent(info);
    }
}

namespace
{
// The component number, connection index and connector type an open connector's name
// "<number>.<index>.<type>" holds. False when either number cannot be read (the type is
// still read; empty when the name has no third part).
bool ReadConnectorName(const vekString& name, int& parent, int& connection, vekString& type)
{
    // For example, "2.1.M8" gives parent 2, connection 1 and type "M8".
    vekStringArray tokens;
    tokens.Tokenise(name, ".", 3);
    type = tokens.GetCount() >= 3 ? *tokens[2] : vekString();
    parent = -1;
    connection = -1;
    if (tokens.GetCount() >= 2 && tokens[0]->GetAsInteger(parent) && tokens[1]->GetAsInteger(connection))
        return true;
    // One of the two numbers may have been read before the other failed, so both go back to -1 and
    // no half-read position gets out.
    parent = -1;
    connection = -1;
    return false;
}
} // namespace

// Finds the lowest number not in use, so gaps are filled: with 0, 1 and 3 taken the answer is 2.
int vekAssembly::FreeNumber() const
{
    int number = 0;
    while (m_components.IndexOfNumber(number) >= 0)
        ++number;
    return number;
}

// Returns the message for the first broken rule, or an empty string when the part may be attached;
// it never returns null. The joint rule concerns only the first part, and a blank connector below
// counts as nothing to match.
const char* vekAssembly::RuleBroken(const vekString& below, const vekString& upper) const
{
    const auto isAutomaticJoint = vekAssemblyBuilder::GetServices().isAutomaticJoint;
    if (m_components.GetCount() == 0 && !m_ignoreJointRules &&
        (isAutomaticJoint == nullptr || !isAutomaticJoint(upper)))
        return "First part must be an automatic joint";
    if (!below.IsBlank() && !(below == upper))
        return "Connectors do not match";
    return "";
}

// Stores the component with a fresh connection list, because links its source held may name parts
// that are not here. The link is then entered on the parent's side; with a negative index or
// connection the component stays without a parent. Callers check rules and numbers beforehand and
// call Rebuild afterwards.
void vekAssembly::AppendLinked(const vekComponentPart& component, int parentIndex, int connection)
{
    m_components.Add(vekComponentPart(component.GetNumber(), component.GetType(), component.GetPart(), vekIntArray(32),
                                      component.GetAzimuth()));
    if (parentIndex < 0 || connection < 0)
        return;
    vekIntArray& connections = m_components.GetAt(parentIndex).GetConnections();
    // Unused places are filled with -1 so that the position in the list is the connection index.
    // Linking to connection 2 of a parent with an empty list makes three entries and then puts the
    // number into the last.
    while (connections.GetCount() <= connection)
        connections.Add(-1);
    connections.SetAt(component.GetNumber(), connection);
}

// Attaches a catalog part at a named open connector and rebuilds. The first problem found is kept
// in message, and the later checks and the change itself happen only while it is empty. For the
// first part of an empty assembly the connector name is not looked at. The component file is not
// written here.
bool vekAssembly::AddPart(const vekString& connector, const vekString& partType, const vekString& part)
{
    vekString message;
    int parent = -1;
    int connection = -1;
    vekString below;
    if (m_connectors.GetCount() == 0)
    {
        // With components but no open connector there is nowhere to attach, and this case returns
        // without a warning.
        if (m_components.GetCount() > 0)
            return false;
    }
    else if (connector.IsEmpty())
        message = "No name/value given.";
    else
    {
        // The name must belong to a connector open at present; one that merely has the right form
        // is refused.
        bool found = false;
        for (int i = 0; i < m_connectors.GetCount() && !found; ++i)
            found = m_connectors.GetAt(i)->GetName() == connector;
        if (!found)
            message = "Connector not found";
        else if (!ReadConnectorName(connector, parent, connection, below) || below.IsBlank())
            message = "Name incorrect";
    }
    // The connector name holds a component number, whereas AppendLinked needs the position in the
    // list.
    const int parentIndex = parent >= 0 ? m_components.IndexOfNumber(parent) : -1;
    if (message.IsEmpty() && parent >= 0 && parentIndex < 0)
        message = "Connector not found";

    bool added = false;
    if (message.IsEmpty())
    {
        const vekAssemblyBuilder::Services& services = vekAssemblyBuilder::GetServices();
        vekXMLCatalogCO* catalogs = GetCatalogs();
        if (catalogs == nullptr || !catalogs->HasPart(part))
            message.Format("Unable to find \"%s\" in the parts catalog", part.GetString());
        else
        {
            const vekString upper = services.upperConnectorOf != nullptr
                                        ? services.upperConnectorOf(partType, part, catalogs)
                                        : vekString();
            message = RuleBroken(below, upper);
            if (message.IsEmpty())
            {
                AppendLinked(vekComponentPart(FreeNumber(), partType, part, vekIntArray(32), 0.0), parentIndex,
                             connection);
                Rebuild();
                added = true;
            }
        }
    }
    // The warning travels through the tree data, so an assembly without data reports nothing but
    // the false result.
    if (!message.IsBlank())
        if (const vekTreeData* data = GetTreeDataConst())
            data->FireMessage(vekASSEMBLYEVENT_WARNING, message, nullptr);
    return added;
}

// Takes a probe part node dropped on the assembly and attaches it at the first open connector,
// using the parent's label as the part type. Returns 3 for a null node or one that is not a probe
// part. A 0 means the node was of the right kind, not that AddPart accepted the part.
int vekAssembly::AddCopy(vekTree* node, vekTree**)
{
    if (node == nullptr || !node->GetMask().HasAll(vekDBTYPE_PROBEPART))
        return 3;
    const vekString connector = m_connectors.GetCount() > 0 ? m_connectors.GetAt(0)->GetName() : vekString();
    const vekString partType = node->GetParent() != nullptr ? node->GetParent()->GetLabel() : vekString();
    vekString part = node->GetLabel();
    part.Strip(".cfg", 1);
    AddPart(connector, partType, part);
    SaveComponentFile();
    return 0;
}

// Adds a component that already has its number, as Combine and Split need, and reports refusal
// only through the result. A parent of -1 means none; otherwise the parent must already be in the
// list and the connection must not be negative. Each success rebuilds the tree, so m_connectors is
// current for the next call.
bool vekAssembly::AddComponent(const vekComponentPart& component, int parent, int connection)
{
    vekXMLCatalogCO* catalogs = GetCatalogs();
    if (catalogs == nullptr || !catalogs->HasPart(component.GetPart()))
        return false;
    const vekAssemblyBuilder::Services& services = vekAssemblyBuilder::GetServices();
    const int parentIndex = parent >= 0 ? m_components.IndexOfNumber(parent) : -1;
    if (parent >= 0 && (parentIndex < 0 || connection < 0))
        return false;
    vekString below;
    if (parentIndex >= 0 && services.lowerConnectorOf != nullptr)
    {
        const vekComponentPart& carrier = m_components.GetAt(parentIndex);
        below = services.lowerConnectorOf(carrier.GetType(), carrier.GetPart(), connection, catalogs);
    }
    const vekString upper = services.upperConnectorOf != nullptr
                                ? services.upperConnectorOf(component.GetType(), component.GetPart(), catalogs)
                                : vekString();
    if (*RuleBroken(below, upper) != '\0')
        return false;
    // Numbers identify components in connection lists and connector names, so a second component
    // with the same number cannot be taken in.
    if (m_components.IndexOfNumber(component.GetNumber()) >= 0)
        return false;
    AppendLinked(component, parentIndex, connection);
    Rebuild();
    return true;
}

// Hangs the other assembly's components on this one's single open connector, all or none. The
// numbers are carried over unchanged, so the two assemblies may not share any, and in the other's
// list a parent has to come before the parts it carries.
bool vekAssembly::Combine(const vekAssembly& other)
{
    if (m_connectors.GetCount() != 1 || &other == this)
        return false;
    // The list is copied first because each AddComponent changes it for good; on a refusal this
    // copy is put back and the tree rebuilt from it.
    const vekComponentPartCO before(m_components);
    const vekComponentPartCO& adding = other.GetComponents();
    for (int i = 0; i < adding.GetCount(); ++i)
    {
        const vekComponentPart& component = adding.GetAt(i);
        int parent = -1;
        int connection = -1;
        vekString type;
        // A component without a parent in its own assembly is attached at the open connector here.
        // The others keep the parent number they had, which is already in this list by then.
        if (!adding.FindParent(component.GetNumber(), parent, connection) && m_connectors.GetCount() > 0)
            ReadConnectorName(m_connectors.GetAt(0)->GetName(), parent, connection, type);
        if (!AddComponent(component, parent, connection))
        {
            m_components = before;
            Rebuild();
            return false;
        }
    }
    return true;
}

void vekAssembly::RemoveComponent(int number)
{
    // The parts carried by the component go with it, so the current component may have gone as
    // well and is unset.
    m_components.RemoveBranch(number);
    m_currentComponent = -1;
    Rebuild();
}

void vekAssembly::RemoveAllComponents()
{
    m_components.Reset();
    m_currentComponent = -1;
    Rebuild();
}

void vekAssembly::SetAzimuth(int number, double azimuth)
{
    const int index = m_components.IndexOfNumber(number);
    if (index < 0)
        return;
    m_components.GetAt(index).SetAzimuth(azimuth);
    // Rebuild sets the selected connector index to -1, so it is saved and put back; turning a part
    // should not lose the user's place. The component file is not written, unlike in
    // SetAzimuthFromNode.
    const vekString name = m_name;
    const int selected = m_selectedConnectorIndex;
    Rebuild();
    m_name = name;
    m_selectedConnectorIndex = selected;
    SetFlags(0x1000, true);
}

void vekAssembly::SetAzimuthFromNode(const vekTree& node)
{
    const auto azimuthComponentOf = vekAssemblyBuilder::GetServices().azimuthComponentOf;
    const int number = azimuthComponentOf != nullptr ? azimuthComponentOf(&node) : -1;
    const int index = number >= 0 ? m_components.IndexOfNumber(number) : -1;
    if (index < 0)
        return;
    // The value is read before Rebuild, which clears the nodes below the assembly and may take
    // this one with them. A node without a readable number sets the angle to 0.
    double azimuth = 0.0;
    if (node.GetTreeDataConst() == nullptr || !node.GetTreeDataConst()->GetDouble(azimuth))
        azimuth = 0.0;
    m_components.GetAt(index).SetAzimuth(azimuth);
    SaveComponentFile();
    Rebuild();
}

// An unknown number also gives 0, so the result alone does not show whether the component exists.
double vekAssembly::GetAzimuth(int number) const
{
    const int index = m_components.IndexOfNumber(number);
    return index >= 0 ? m_components.GetAt(index).GetAzimuth() : 0.0;
}

// False without a component file, in which case nothing is written.
bool vekAssembly::SaveComponentFile()
{
    return m_hasComponentFile && m_components.SaveToConfig(m_componentFile);
}

int vekAssembly::GetLastComponentNumber() const
{
    return m_components.GetCount() > 0 ? m_components.GetAt(m_components.GetCount() - 1).GetNumber() : -1;
}

void vekAssembly::SetCurrentComponent(int number)
{
    m_currentComponent = number;
    SetDisplayObject(nullptr);
}

// With useLast an unset choice, stored as -1, falls back to the last component in the list. That
// can still give -1, when there are no components.
int vekAssembly::GetCurrentComponent(bool useLast) const
{
    return m_currentComponent == -1 && useLast ? GetLastComponentNumber() : m_currentComponent;
}

void vekAssembly::SelectLastComponent()
{
    if (m_components.GetCount() > 0)
        SetCurrentComponent(GetLastComponentNumber());
}

// Remembers the connector's name and index in any case, and marks its node only when select is
// true. An index out of range changes nothing.
void vekAssembly::SelectConnector(int index, bool select)
{
    if (index < 0 || index >= m_connectors.GetCount() || m_connectors.GetAt(index) == nullptr)
        return;
    const vekCoordinateSystem* connector = m_connectors.GetAt(index);
    m_selectedConnector = connector->GetName();
    m_selectedConnectorIndex = index;
    if (!select)
        return;
    // Connector nodes are not selectable by the user, so the mark is set directly.
    if (vekTree* node = FindByPath(vekString("Connectors/") + m_selectedConnector))
        node->SetFlags(vekDBSTATE_SELECTED, true);
}

// Reads the choice back from the tree, where the selection mark is the source. The name is blank
// when nothing is marked, and m_selectedConnectorIndex is left as it was.
const vekString& vekAssembly::UpdateSelectedConnector()
{
    m_selectedConnector = vekString();
    if (const vekTree* connectors = FindByPath("Connectors"))
        if (const vekTree* selected = connectors->GetFirstSelectedChild())
            m_selectedConnector = selected->GetLabel();
    return m_selectedConnector;
}

void vekAssembly::Save(vekSessionSaver& saver) const
{
    saver.SaveBase(static_cast<const vekEquipment*>(this), &vekEquipment::s_classInfo, vekEquipment::s_memberTable);
    vekDataSaver* writer = saver.GetWriter();
    if (writer == nullptr)
        return;
    // Only the components are stored, not the generated nodes, since those can be built from the
    // list again.
    for (int i = 0; i < m_components.GetCount(); ++i)
    {
        const vekComponentPart& component = m_components.GetAt(i);
        writer->BeginSection("vekComponentPart");
        writer->SetAttribute("number", vekString(component.GetNumber()));
        component.Save(saver);
        writer->EndSection();
    }
}

// The session loader names a base class and this fills it; classes other than vekEquipment are
// ignored.
void vekAssembly::LoadBaseParts(const vekClassInfo* classInfo, vekSessionLoader& loader)
{
    if (classInfo == &vekEquipment::s_classInfo)
        loader.LoadBase(static_cast<vekEquipment*>(this), vekEquipment::s_memberTable);
}

// Reads back the component sections that Save writes and appends them to m_components. The tree is
// not built here, so Rebuild has to follow before geometry, tips or connectors match the list.
void vekAssembly::Load(vekSessionLoader& loader)
{
    vekEquipment::Load(loader);
    vekDataLoader* reader = loader.GetReader();
    if (reader == nullptr)
        return;
    // Children are counted from 1, and the loop ends at the first number that cannot be entered.
    for (int k = 1; reader->EnterChild("vekComponentPart", k); ++k)
    {
        vekString text;
        int number = 0;
        if (reader->GetAttribute("number", text))
            text.GetAsInteger(number);
        vekString type;
        vekString part;
        reader->ReadString("Type", type);
        reader->ReadString("Part", part);
        double azimuth = 0.0;
        if (!reader->ReadDouble("Azimuth", azimuth))
            azimuth = 0.0;
        vekIntArray connections(32);
        for (int m = 1; reader->EnterChild("Connection", m); ++m)
        {
            // An unreadable link is still added, as -1, because dropping it would move the later
            // links to the wrong connection index.
            int connected = -1;
            if (reader->GetAttribute("part_connected", text))
                text.GetAsInteger(connected);
            connections.Add(connected);
            reader->LeaveSection();
        }
        m_components.Add(vekComponentPart(number, type, part, connections, azimuth));
        reader->LeaveSection();
    }
}

// Writes the name as an element, where WriteComponentXML writes it as an attribute of its own
// section; the rest is common to both.
void vekAssembly::WriteProperties(vekDataSaver& saver) const
{
    saver.WriteString("Name", m_name);
    WriteSharedProperties(saver);
    WriteGeometry(saver);
}

// Writes geometry only if exactly one root part was built and it is a probe part or stylus.
// BuildTreeFromXML reads just the first child of this section, so more than one could not come
// back.
void vekAssembly::WriteGeometry(vekDataSaver& saver) const
{
    if (m_geometry == nullptr || m_geometry->GetChildren().GetCount() != 1)
        return;
    const vekTree* part = m_geometry->GetChildren().GetAt(0);
    if (part == nullptr || !part->GetMask().HasAny(vekDBTYPE_PROBEPART | vekDBTYPE_PROBESTYLUS))
        return;
    saver.BeginSection("Geometry");
    part->WriteXML(saver);
    saver.EndSection();
}

vekString vekAssembly::GetNodeElementName()
{
    return GetTypeText(AssemblyMask(), 0);
}

void vekAssembly::WriteComponentXML(vekDataSaver& saver) const
{
    saver.BeginSection("Component");
    saver.SetAttribute("name", m_name);
    WriteSharedProperties(saver);
    // The stored definition the manager rebuilds the assembly from when it reads the file
    // back; without it an assembly written here would come back without geometry.
    WriteGeometry(saver);
    saver.EndSection();
}

void vekAssembly::WriteSharedProperties(vekDataSaver& saver) const
{
    vekMathsXMLWriter maths(&saver);
    saver.WriteString("PortType", m_portType);
    maths.WriteCoordinate("Position", m_position);
    saver.WriteString("UpperConnector", m_upperConnector);
    saver.BeginSection("LowerConnectors");
    // Num is the position in the list and counts from 0, the same index that GetLowerConnector
    // takes.
    for (int i = 0; i < m_lowerConnectorTypes.GetCount(); ++i)
    {
        saver.BeginSection("Connector");
        saver.WriteString("Name", *m_lowerConnectorTypes[i]);
        saver.WriteInt("Num", i);
        saver.EndSection();
    }
    saver.EndSection();
    vekSensorTipWriter tips;
    tips.SetSaver(&saver);
    tips.WriteTips("Tips", m_tips);
    saver.BeginSection("Connectors");
    for (int i = 0; i < m_connectors.GetCount(); ++i)
    {
        const vekCoordinateSystem& connector = *m_connectors.GetAt(i);
        vekVector x;
        vekVector y;
        vekVector z;
        connector.GetAxes(x, y, z);
        saver.BeginSection("CoordinateSystem");
        saver.WriteString("Name", connector.GetName());
        maths.WriteCoordinate("Origin", connector.GetOrigin());
        maths.WriteVector("X", x);
        maths.WriteVector("Y", y);
        maths.WriteVector("Z", z);
        saver.EndSection();
    }
    saver.EndSection();
    saver.BeginSection("DefinedGeometry");
    // Each shape writes its own properties; the section is present even if there are no shapes.
    ForEachShape([&saver](vekTree& node) {
        saver.BeginSection("Element");
        node.WriteProperties(saver);
        saver.EndSection();
    });
    saver.EndSection();
}

// Adds one box feature per shape, worked out in the given system, and skips shapes for which no
// box can be made.
void vekAssembly::GetFeatures(vekFeatureCO& features, const vekCoordinateSystem& system) const
{
    const auto shapeBoxOf = vekAssemblyBuilder::GetServices().shapeBoxOf;
    if (shapeBoxOf == nullptr)
        return;
    ForEachShape([&](vekTree& node) {
        auto box = std::make_unique<vekBox>();
        if (!shapeBoxOf(&node, system, *box))
            return;
        // The pointer is released only after Add has returned, so the box is not lost if Add
        // throws; from then on it belongs to the collection.
        features.Add(box.get());
        box.release();
    });
}

// Does the same as GetFeatures, but appends labelled nodes. The box lives only for one visit, so
// it is handed over by reference.
void vekAssembly::GetBoxes(vekDBBoxCO& boxes, const vekCoordinateSystem& system) const
{
    const vekAssemblyBuilder::Services& services = vekAssemblyBuilder::GetServices();
    if (services.shapeBoxOf == nullptr || services.appendBoxNode == nullptr)
        return;
    ForEachShape([&](vekTree& node) {
        vekBox box;
        if (services.shapeBoxOf(&node, system, box))
            services.appendBoxNode(boxes, node.GetLabel() + " BBox", box);
    });
}

// Cuts the chain of components into separate assemblies at its automatic joints. The walk starts
// at component number 0 and follows the link of each part that carries exactly one other,
// gathering parts in group until a joint closes it. Returns true if at least one piece was made;
// the collection takes over the pieces.
bool vekAssembly::Split(vekAssemblyCO& out) const
{
    const vekAssemblyBuilder::Services& services = vekAssemblyBuilder::GetServices();
    vekXMLCatalogCO* catalogs = GetCatalogs();
    // The first member becomes the root of the piece, so its parent is not looked up. The others
    // are found through links inside the group, which is why members have to be in order from
    // parent to child. Pieces follow the joint rule, so a root that is not an automatic joint is
    // refused.
    const auto makePiece = [&](const vekString& name, const vekComponentPartCO& members) {
        auto piece = std::make_unique<vekAssembly>(name, m_manager, true, false);
        for (int i = 0; i < members.GetCount(); ++i)
        {
            int parent = -1;
            int connection = -1;
            if (i > 0)
                members.FindParent(members.GetAt(i).GetNumber(), parent, connection);
            piece->AddComponent(members.GetAt(i), parent, connection);
        }
        out.Add(piece.release());
    };
    vekComponentPartCO group;
    std::vector<int> visited;
    bool made = false;
    int k = 1;
    int number = 0;
    // Remembering the visited numbers ends the walk if the links should lead back to an earlier
    // component.
    while (std::find(visited.begin(), visited.end(), number) == visited.end())
    {
        visited.push_back(number);
        const int index = m_components.IndexOfNumber(number);
        if (index < 0)
            break;
        const vekComponentPart& component = m_components.GetAt(index);
        const vekIntArray& connections = component.GetConnections();
        // Counts the links in use and keeps the last one found; next is only followed when that
        // was the sole link.
        int used = 0;
        int next = -1;
        for (int j = 0; j < connections.GetCount(); ++j)
            if (*connections.GetAt(j) != -1)
            {
                ++used;
                next = *connections.GetAt(j);
            }
        if (used == 1)
        {
            group.Add(component);
            const vekString lower = services.lowerConnectorOf != nullptr
                                        ? services.lowerConnectorOf(component.GetType(), component.GetPart(), 0, catalogs)
                                        : vekString();
            // A lone part lends its own name to the piece and leaves k alone, so the first group
            // of two or more becomes "Component_1".
            if (services.isAutomaticJoint != nullptr && services.isAutomaticJoint(lower))
            {
                vekString name;
                if (group.GetCount() == 1)
                    name = component.GetPart();
                else
                    name.Format("%s_%d", "Component", k++);
                makePiece(name, group);
                group.Reset();
                made = true;
            }
            number = next;
            continue;
        }
        // At a branching there is no single way on, so the component and everything it carries
        // form the last piece. If no joint was met before it, nothing is cut and the result is
        // false.
        if (used > 1 && made)
        {
            vekString name;
            name.Format("Component%d", k++);
            group.AppendBranch(m_components, component.GetNumber());
            makePiece(name, group);
        }
        break;
    }
    return made;
}
