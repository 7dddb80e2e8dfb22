/*
 * Keeps a chain of assemblies as child shortcuts, whose labels are the keys by which the manager
 * finds the real assemblies. AddComponent is the way in: it checks the connector against the end
 * of the chain, appends the shortcut and then collects parameters, sensor tips and attachment.
 * Offsets and the docking system are worked out by walking the entries in order. m_componentNames
 * is a separate list of names from which Rebuild, or a caller after ReadFromConfig, creates the
 * entries again. The box is held in the list's own frame, and UpdateBounds places it.
 */
#include "vekAssemblyList.h"

#include "vekAssembly.h"
#include "vekAssemblyMGR.h"
#include "vekAssemblyShortcut.h"
#include "vekCallbackInfo.h"
#include "vekClassInfo.h"
#include "vekConfig.h"
#include "vekDataLoader.h"
#include "vekDataSaver.h"
#include "vekDBTypeTable.h"
#include "vekHeadOrientation.h"
#include "vekMemberTableEntry.h"
#include "vekSensorTip.h"
#include "vekTreeData.h"
#include "vekTreeIT.h"
#include "vekUtils.h"
#include "vekVector.h"

#include <memory>

namespace
{
const uint32_t ASSEMBLY_LIST_VALUE_MASK = 40;
const int ASSEMBLY_LIST_SUBTREE = 4;

vekString Key(int index)
{
    // Config keys count from 0, so the third component is stored under "Assembly2".
    vekString key;
    key.Format("Assembly%d", index);
    return key;
}

// The origin of the assembly's first open connector, or null without one.
const vekCoordinate* FirstConnectorOrigin(const vekAssembly* assembly)
{
    if (assembly == nullptr || assembly->GetConnectors().GetCount() == 0)
        return nullptr;
    return &assembly->GetConnectors().GetAt(0)->GetOrigin();
}

// The running system followed by the step expressed inside it.
void AppendSystem(vekCoordinateSystem& running, const vekCoordinateSystem& step)
{
    vekCoordinate origin;
    // Origin and axes are all taken through the running system before SetFromAxes overwrites it.
    // With unrotated systems, a running origin of (0, 0, -50) and a step of (0, 0, -30) give (0,
    // 0, -80).
    running.PointFromCsyCopy(step.GetOrigin(), origin);
    vekVector x;
    vekVector y;
    vekVector z;
    step.GetAxes(x, y, z);
    running.VectorFromCsy(x);
    running.VectorFromCsy(y);
    running.VectorFromCsy(z);
    running.SetFromAxes(origin, x, y, z);
}
} // namespace

const vekClassInfo vekAssemblyList::s_classInfo("vekAssemblyList", &vekAssemblyList::CreateDefault);

const vekMemberTableEntry vekAssemblyList::s_memberTable[] = {
    vekMemberObject<&vekAssemblyList::m_componentNames>("ComponentNames"),
    vekMemberEnd(),
};

VEK_IMPLEMENT_MEMBER_TABLE(vekAssemblyList)

vekClassBase* vekAssemblyList::CreateDefault()
{
    vekAssemblyList* list = new vekAssemblyList();
    return static_cast<vekClassBase*>(list);
}

const vekClassInfo* vekAssemblyList::GetClassInfo() const
{
    return &s_classInfo;
}

vekAssemblyList::vekAssemblyList(const vekString& name, vekAssemblyMGR* manager, bool attachedToHead)
    : vekTree(name, vekDBTYPE_ASSEMBLY, 1), m_manager(manager), m_placement(vekString("Local")),
      m_attachedToHead(attachedToHead)
{
    SetFlags(vekDBSTATE_ACCEPTS_DROPS, true);
    // Gives a new list an extent of 20 along each axis before it has any component.
    m_box.AddPoint(vekCoordinate(-10, -10, -10));
    m_box.AddPoint(vekCoordinate(10, 10, 10));
    UpdateBounds();
}

vekAssemblyList::vekAssemblyList() : vekTree(vekString("AssemblyList"), vekDBTYPE_ASSEMBLY, 1)
{
    m_box.AddPoint(vekCoordinate());
}

// Only the label goes to the tree base; CopyFrom creates the entries anew through the source's
// manager.
vekAssemblyList::vekAssemblyList(const vekAssemblyList& source)
    : vekClassBase(source), vekTree(source.GetLabel(), vekDBTYPE_ASSEMBLY, 1)
{
    CopyFrom(source);
}

vekAssemblyList::~vekAssemblyList() = default;

vekAssemblyShortcut* vekAssemblyList::AddComponent(const vekString& name, bool quiet)
{
    vekAssembly* assembly =
        m_manager != nullptr ? dynamic_cast<vekAssembly*>(m_manager->FindComponent(name)) : nullptr;
    if (assembly == nullptr)
        return nullptr;
    // The connector the new component must fit: the first lower connector of the last entry, or
    // the head's connector for an empty list on the head. It stays blank for an empty free list
    // and when the last entry's assembly is not found.
    vekString previous;
    if (GetComponentCount() > 0)
    {
        if (const vekAssembly* last = GetComponent(GetComponentCount() - 1))
            previous = last->GetLowerConnector(0);
    }
    else if (m_attachedToHead)
        previous = m_manager->GetHeadConnector();
    const vekString& upper = assembly->GetUpperConnector();
    const bool match = !previous.IsBlank() && !upper.IsBlank() && previous == upper;
    // Equal, non-blank connectors pass. A blank previous connector passes only on a list not
    // attached to the head, which lets a free chain start with any component. So "M2" before "M2"
    // is taken, "M2" before "M3" is refused, and a head without a connector type refuses
    // everything.
    if (!match && !(previous.IsBlank() && !m_attachedToHead))
    {
        if (!quiet)
        {
            vekString text("Connectors do not match.");
            if (!previous.IsBlank() && !upper.IsBlank())
                text.Format(Translate("Connectors do not match.\r\nPrevious component's connector: %s\r\n"
                                      "          This component's connector: %s")
                                .GetString(),
                            previous.GetString(), upper.GetString());
            if (const vekTreeData* data = GetTreeDataConst())
                data->FireMessage(vekASSEMBLYEVENT_WARNING, text, nullptr);
        }
        // Nothing has been changed up to here, so a refused component leaves the list as it was.
        return nullptr;
    }

    auto entry = std::make_unique<vekAssemblyShortcut>(assembly, name);
    // The shortcut itself is marked as not saved; WriteProperties stores its name, and
    // ReadProperties adds it again from that.
    entry->SetFlags(vekDBSTATE_NOSAVE, true);
    vekAssemblyShortcut* shortcut = entry.get();
    // The entry has to be a child before the tips are added and the offset is computed, because
    // OffsetBeforeLast leaves out the last child and takes it to be the new component.
    AddChild(std::move(entry));
    m_parameters.Merge(assembly->GetParameters());
    AddSensorTips(name);
    if (m_attachedToHead)
    {
        vekCoordinate offset = OffsetBeforeLast();
        // The docking offset is turned from the head's probe system into the outer one, then used
        // as the shortcut's position and shown as text below it.
        vekCoordinateSystem head;
        vekHeadOrientation().GetProbeCoordinateSystem(head);
        head.PointFromCsy(offset);
        shortcut->SetPosition(offset);
        vekString text;
        text.Format("%f %f %f", offset.GetX(), offset.GetY(), offset.GetZ());
        vekTree* node = shortcut->AddPathValue("/Docking offset from head centre", text, 0, vekDBTYPE_UNKNOWN);
        if (node != nullptr && node->GetTreeData() != nullptr)
            node->GetTreeData()->SetDataMask(ASSEMBLY_LIST_VALUE_MASK);
    }
    // A component without an attachment leaves the one found earlier in place.
    if (assembly->GetAttachment() != nullptr)
        m_attachment = assembly->GetAttachment();
    SetDisplayObject(nullptr);
    return shortcut;
}

vekCoordinate vekAssemblyList::OffsetBeforeLast() const
{
    // Sums the docking offset and the first connector origins of all entries but the last, without
    // rotation. With a docking offset of z -100 and connectors at z -20 and z -30 on the first two
    // of three entries, the third starts at z -150. Entries without a connector add nothing.
    vekCoordinate offset = m_manager != nullptr ? m_manager->GetDockingOffset() : vekCoordinate();
    for (int i = 0; i + 1 < GetComponentCount(); ++i)
        if (const vekCoordinate* origin = FirstConnectorOrigin(GetComponent(i)))
            offset.Set(offset.GetX() + origin->GetX(), offset.GetY() + origin->GetY(), offset.GetZ() + origin->GetZ());
    return offset;
}

void vekAssemblyList::AddSensorTips(const vekString& name)
{
    const vekAssembly* assembly =
        m_manager != nullptr ? dynamic_cast<vekAssembly*>(m_manager->FindComponent(name)) : nullptr;
    if (assembly == nullptr)
        return;
    const vekCoordinate offset = OffsetBeforeLast();
    vekCoordinateSystem docking;
    GetDockingSystem(docking);
    vekCoordinateSystem rotation(docking);
    // Used for turning positions only. The shift comes from the summed offset, and keeping the
    // origin here would count the connector origins twice.
    rotation.ResetOrigin();
    for (int i = 0; i < assembly->GetTips().GetCount(); ++i)
    {
        // Works on a local tip, so the assembly's own tip keeps its coordinates.
        vekSensorTip tip(assembly->GetTips().GetAt(i));
        vekCoordinate position = tip.GetPosition();
        rotation.PointFromCsy(position);
        position.Set(position.GetX() + offset.GetX(), position.GetY() + offset.GetY(), position.GetZ() + offset.GetZ());
        tip.SetPosition(position);
        vekVector direction = tip.GetDirection();
        docking.VectorFromCsy(direction);
        tip.SetDirection(direction);
        m_sensorTips.Add(tip);
    }
}

void vekAssemblyList::GetDockingSystem(vekCoordinateSystem& system) const
{
    GetDockingSystemUpTo(system, nullptr);
}

// Chains the first connectors in entry order, starting from a reset system, and stops before the
// named component; a null name takes the whole chain. For A and B with connectors and C with a
// tip, "B" gives A's connector alone, while "C" and null both give A followed by B. A name that is
// not in the list also gives the whole chain.
void vekAssemblyList::GetDockingSystemUpTo(vekCoordinateSystem& system, const char* name) const
{
    system.Reset();
    for (int i = 0; i < GetComponentCount(); ++i)
    {
        const vekAssembly* assembly = GetComponent(i);
        // With a name given, an entry whose assembly is not found ends the walk too; without one
        // it is passed over.
        if (name != nullptr && (assembly == nullptr || assembly->GetName() == name))
            return;
        // An assembly that carries tips does not extend the chain, even if it has open connectors.
        if (assembly != nullptr && assembly->GetConnectors().GetCount() > 0 && assembly->GetTips().GetCount() == 0)
            AppendSystem(system, *assembly->GetConnectors().GetAt(0));
    }
}

void vekAssemblyList::DropEntry(vekTree* entry)
{
    // Takes ownership, so the entry is deleted on return. It is already out of the tree but still
    // alive when the notification is sent; a receiver must not keep the pointer.
    std::unique_ptr<vekTree> owned(entry);
    entry->Detach(true);
    Notify(vekASSEMBLYEVENT_GOING, entry);
}

void vekAssemblyList::RemoveLastComponent()
{
    if (GetComponentCount() > 0)
    {
        // Fetched before the entry is dropped, since the lookup needs the entry's label.
        const vekAssembly* last = GetComponent(GetComponentCount() - 1);
        if (last != nullptr && last->GetAttachment() != nullptr)
            m_attachment = nullptr;
        DropEntry(GetChildren().GetAt(GetComponentCount() - 1));
        MarkBoundsDirty();
        SetDisplayObject(nullptr);
    }
    m_sensorTips.Reset();
    for (int i = 0; i < GetComponentCount(); ++i)
        AddSensorTips(GetComponentName(i));
}

void vekAssemblyList::ClearComponents()
{
    // DropEntry detaches the child, so index 0 is the next entry each time round. m_componentNames
    // is left alone, which Rebuild depends on.
    while (GetComponentCount() > 0)
        DropEntry(GetChildren().GetAt(0));
    MarkBoundsDirty();
    SetDisplayObject(nullptr);
    m_sensorTips.Reset();
    m_attachment = nullptr;
}

// Appends to the entries present, so Rebuild clears them first. A name that is refused is passed
// over without a message, and the next one is checked against the last component that was
// accepted.
void vekAssemblyList::AddComponentsFromNames()
{
    for (int i = 0; i < m_componentNames.GetCount(); ++i)
        if (!m_componentNames[i]->IsBlank())
            AddComponent(*m_componentNames[i], true);
    MarkBoundsDirty();
}

void vekAssemblyList::CopyFrom(const vekAssemblyList& source)
{
    if (&source == this)
        return;
    // The manager and the head flag must be set before the components are added, as AddComponent
    // uses them for the lookup and the connector check.
    m_manager = source.m_manager;
    ClearComponents();
    m_componentNames.RemoveAll();
    // ClearComponents does not touch the parameters, so they are emptied here before AddComponent
    // merges them again.
    m_parameters.Clear();
    m_attachedToHead = source.m_attachedToHead;
    for (int i = 0; i < source.GetComponentCount(); ++i)
    {
        const vekAssembly* assembly = source.GetComponent(i);
        const vekString name = assembly != nullptr ? assembly->GetName() : source.GetComponentName(i);
        m_componentNames.Add(name);
        // Stops at the first refusal, because later components would otherwise join the wrong
        // neighbour. The refused name is already in m_componentNames.
        if (AddComponent(name, true) == nullptr)
            break;
    }
    m_placement = source.m_placement;
    // Tips and attachment are copied after the loop, replacing what AddComponent collected on the
    // way.
    m_sensorTips = source.m_sensorTips;
    m_tipOffset = source.m_tipOffset;
    m_box = source.m_box;
    m_ownerFlag = source.m_ownerFlag;
    m_ownerValue = source.m_ownerValue;
    m_attachment = source.m_attachment;
    MarkBoundsDirty();
    vekCallbackInfo info(static_cast<vekTree*>(this), vekASSEMBLYEVENT_LIST_REBUILT, static_cast<vekTree*>(this));
    SendToRoot(info);
}

void vekAssemblyList::SetPlacement(const vekCoordinateSystem& placement)
{
    m_placement = placement;
    UpdateBounds();
}

void vekAssemblyList::SetOrigin(const vekCoordinate& origin)
{
    m_placement.SetOrigin(origin);
    UpdateBounds();
}

void vekAssemblyList::SetPlacementFromAxes(const vekCoordinate& origin, const vekVector& x, const vekVector& y,
                                           const vekVector& z)
{
    m_placement.SetFromAxes(origin, x, y, z);
    UpdateBounds();
}

void vekAssemblyList::SelectSensorTip(int index, const vekCoordinate& offset)
{
    // An index outside the tips selects none (-1). The offset is stored in either case, for
    // UpdateBounds to subtract.
    m_sensorTips.SetCurrent(index >= 0 && index < m_sensorTips.GetCount() ? index : -1, 0);
    m_tipOffset = offset;
}

void vekAssemblyList::RecalculateBox()
{
    m_box.Reset();
    // A small cube around the origin keeps the box from being empty when there are no components.
    m_box.AddPoint(vekCoordinate(-1, -1, -1));
    m_box.AddPoint(vekCoordinate(1, 1, 1));
    vekCoordinate offset = m_manager != nullptr ? m_manager->GetDockingOffset() : vekCoordinate();
    for (int i = 0; i < GetComponentCount(); ++i)
    {
        vekAssembly* assembly = GetComponent(i);
        if (assembly == nullptr)
            continue;
        vekCoordinate low;
        vekCoordinate high;
        assembly->GetBoundingBox(low, high);
        // Each component's box is shifted by the offset reached so far, and its connector moves
        // only what follows. From an offset of z -100, a box from z -40 to 0 covers -140 to -100;
        // with its connector at z -40, the next component starts at z -140.
        low += offset;
        high += offset;
        ExtendBox(low);
        ExtendBox(high);
        if (const vekCoordinate* origin = FirstConnectorOrigin(assembly))
            offset += *origin;
    }
    UpdateBounds();
}

void vekAssemblyList::ExtendBox(const vekCoordinate& point)
{
    m_box.AddPoint(point);
}

void vekAssemblyList::UpdateBounds()
{
    vekCoordinate low = m_box.GetMin();
    vekCoordinate high = m_box.GetMax();
    // Subtracting the tip offset before placing puts that point at the placement's origin. An
    // offset of z -150 turns a box from z -160 to 1 into -10 to 151.
    low.Subtract(m_tipOffset);
    high.Subtract(m_tipOffset);
    vekBBox placed;
    placed.AddPlacedBox(m_placement, low, high);
    SetBounds(placed.GetMin(), placed.GetMax());
}

// Returns true in every case. A hidden or empty list leaves min and max as they were passed in, so
// the caller has to set them beforehand.
bool vekAssemblyList::GetBoundingBox(vekCoordinate& min, vekCoordinate& max)
{
    if (IsVisible() && GetComponentCount() > 0)
        vekDBObject::GetBoundingBox(min, max);
    return true;
}

// Returns 0 when the component was added, 1 when an entry with that label is already there, and 3
// when the node is null, unsuitable or refused by the connector check.
int vekAssemblyList::AddCopy(vekTree* dropped)
{
    SetExpanded(2);
    if (dropped == nullptr)
        return 3;
    if (FindShortcut(dropped->GetLabel()) != nullptr)
        return 1;
    const auto* assembly = dynamic_cast<const vekAssembly*>(dropped);
    // The assembly must belong to the same manager, since the entry keeps only a name that is
    // later looked up there.
    if (!dropped->GetMask().HasAny(vekDBTYPE_COMPONENT) || assembly == nullptr || assembly->GetManager() != m_manager)
        return 3;
    if (AddComponent(assembly->GetName(), false) == nullptr)
        return 3;
    // Replaces all entries, including the shortcut just created, so a pointer to an entry must not
    // be held across this call.
    Rebuild();
    return 0;
}

int vekAssemblyList::Broadcast(vekCallbackInfo& info)
{
    if (info.GetId() == vekASSEMBLYEVENT_REBUILT)
    {
        for (int i = 0; i < GetComponentCount(); ++i)
            if (info.GetObject() == static_cast<vekTree*>(GetComponent(i)))
            {
                // One rebuild renews all entries, so the search ends here even if the assembly
                // occurs again.
                Rebuild();
                break;
            }
    }
    else if (info.GetId() == vekASSEMBLYEVENT_ENTRY_IN_USE && info.GetData() != nullptr &&
             GetChildren().IndexOf(static_cast<vekTree*>(info.GetObject())) >= 0)
    {
        // An entry counts as used when the list itself is, so the question is passed on with the
        // list as its object. The list is not its own child, so it does not ask again when that
        // question comes back to it.
        bool used = false;
        vekCallbackInfo question(static_cast<vekTree*>(this), vekASSEMBLYEVENT_ENTRY_IN_USE, &used);
        SendToRoot(question);
        // Only true is written; an answer already given by another receiver is not cleared.
        if (used)
            *static_cast<bool*>(info.GetData()) = true;
    }
    return vekTree::Broadcast(info);
}

void vekAssemblyList::WriteProperties(vekDataSaver& saver) const
{
    vekTree::WriteProperties(saver);
    saver.BeginSection("Shortcuts");
    for (int i = 0; i < GetComponentCount(); ++i)
    {
        saver.BeginSection("Shortcut");
        saver.WriteString("Name", GetComponentName(i));
        // Numbers start at 1, as do the positions by which ReadProperties enters the elements;
        // reading goes by position and does not look at "Num".
        saver.WriteInt("Num", i + 1);
        saver.EndSection();
    }
    saver.EndSection();
}

void vekAssemblyList::ReadProperties(vekDataLoader& loader)
{
    vekTree::ReadProperties(loader);
    if (!loader.EnterSection("Shortcuts"))
        return;
    for (int n = 1; loader.EnterChild("Shortcut", n); ++n)
    {
        vekString name;
        loader.ReadString("Name", name);
        // Elements are added in stored order because each is checked against the one before. The
        // manager must be set by then, as without it no component is found.
        AddComponent(name, true);
        loader.LeaveSection();
    }
    loader.LeaveSection();
}

void vekAssemblyList::Rebuild()
{
    // The names are taken from the entries before ClearComponents deletes them. The config is
    // written before the entries are added again, so it keeps the name of a component that no
    // longer fits its neighbour and is left out of the new chain.
    m_componentNames.RemoveAll();
    for (int i = 0; i < GetComponentCount(); ++i)
        m_componentNames.Add(GetComponentName(i));
    WriteToConfig();
    ClearComponents();
    AddComponentsFromNames();
    vekCallbackInfo info(static_cast<vekTree*>(this), vekASSEMBLYEVENT_LIST_REBUILT, GetParent());
    SendToRoot(info);
}

vekAssembly* vekAssemblyList::GetComponent(int index) const
{
    const vekTree* entry = GetChildren().GetAt(index);
    if (entry == nullptr || m_manager == nullptr)
        return nullptr;
    // Looked up at each call, so an assembly replaced under the same name is picked up without
    // touching the entry.
    return dynamic_cast<vekAssembly*>(m_manager->FindComponent(entry->GetLabel()));
}

vekString vekAssemblyList::GetComponentName(int index) const
{
    const vekTree* entry = GetChildren().GetAt(index);
    return entry != nullptr ? entry->GetLabel() : vekString();
}

vekAssemblyShortcut* vekAssemblyList::GetShortcut(int index) const
{
    return dynamic_cast<vekAssemblyShortcut*>(GetChildren().GetAt(index));
}

bool vekAssemblyList::GetPartNames(vekStringArray& names) const
{
    for (int i = 0; i < GetComponentCount(); ++i)
    {
        vekAssembly* assembly = GetComponent(i);
        if (assembly == nullptr)
            continue;
        vekTreeIT parts(assembly, vekDBTYPE_PROBEPART | vekDBTYPE_PROBESTYLUS, ASSEMBLY_LIST_SUBTREE);
        // Names are appended to what the caller passed in, and the result tells whether the array
        // holds any at all.
        while (parts.Next())
            names.Add(parts.GetCurrent()->GetLabel());
    }
    return names.GetCount() > 0;
}

void vekAssemblyList::SetConfig(vekConfig* config, const vekString& section)
{
    m_config = config;
    m_configSection = section;
}

void vekAssemblyList::WriteToConfig()
{
    if (m_config == nullptr)
        return;
    // The old count is read before it is overwritten; the clean-up below needs it.
    const int previous = m_config->ReadSectionInt(m_configSection, "Count", 0);
    const int count = GetComponentCount();
    m_config->WriteSectionInt(m_configSection, "Count", count);
    for (int i = 0; i < count; ++i)
        m_config->WriteSectionString(m_configSection, Key(i), GetComponentName(i));
    // The section is set on a copy, so m_config keeps its own.
    vekConfig section(*m_config);
    section.SetSection(m_configSection);
    // Deletes keys left over from a longer list. Going from 5 components to 3 removes "Assembly3"
    // and "Assembly4", then goes on from "Assembly5" for as long as a key is found.
    for (int i = count; i < previous || section.HasKey(Key(i)); ++i)
        section.DeleteKey(Key(i));
}

// Fills only the names; the entries stay as they are until AddComponentsFromNames is called.
// Without a config, names and parameters end up empty.
void vekAssemblyList::ReadFromConfig()
{
    m_parameters.Clear();
    m_componentNames.RemoveAll();
    if (m_config == nullptr)
        return;
    const int count = m_config->ReadSectionInt(m_configSection, "Count", 0);
    for (int i = 0; i < count; ++i)
    {
        // A missing key reads as an empty string and is skipped, so the names stay without gaps.
        const vekString name(m_config->ReadSectionString(m_configSection, Key(i), ""));
        if (!name.IsBlank())
            m_componentNames.Add(name);
    }
}
