#pragma once
// Assemblies of the manager stacked into one probe: entry 0 at the top, each further entry
// hanging below the one before. Each entry is a child vekAssemblyShortcut to the manager's
// assembly of that name; an assembly joins only when its upper connector matches the first
// lower connector of the entry above it (for the first entry of a list that hangs on the
// probe head: the manager's head connector). The list keeps the stacked assemblies' sensor
// tips in its own frame and the merged parameters, and keeps the names of its entries in a
// configuration section ("Count", "Assembly0", ...) and in a session ("ComponentNames").

#include "vekBBox.h"
#include "vekClassBase.h"
#include "vekCoordinate.h"
#include "vekCoordinateSystem.h"
#include "vekParameterList.h"
#include "vekSensorTipCO.h"
#include "vekStringArray.h"
#include "vekTree.h"

class vekAssembly;
class vekAssemblyMGR;
class vekAssemblyShortcut;
class vekConfig;
class vekVector;

constexpr int vekASSEMBLYEVENT_WARNING = 10014;
constexpr int vekASSEMBLYEVENT_LIST_REBUILT = 20003;

class vekAssemblyList : public vekClassBase, public vekTree
{
public:
    // Type Assembly, accepts dropped nodes; the manager is not owned.
    vekAssemblyList(const vekString& name, vekAssemblyMGR* manager, bool attachedToHead);
    // For the class registry: label "AssemblyList", no manager.
    vekAssemblyList();
    // The source's label; the rest as CopyFrom makes it. Accepts no dropped nodes.
    vekAssemblyList(const vekAssemblyList& source);
    vekAssemblyList& operator=(const vekAssemblyList&) = delete;
    ~vekAssemblyList() override;

    // Stacks the manager's assembly of that name below the last entry when the connectors
    // fit; answers the new entry. Null when the manager has no such assembly (silently) or
    // the connectors do not fit ("Connectors do not match." with both connectors, code
    // vekASSEMBLYEVENT_WARNING, unless quiet).
    vekAssemblyShortcut* AddComponent(const vekString& name, bool quiet);
    // Deletes the last entry (when there is one) and gathers the tips of the rest again.
    void RemoveLastComponent();
    // Deletes every entry; the names, parameters and configuration stay.
    void ClearComponents();
    // AddComponent (quiet) for every name of ComponentNames that is not blank.
    void AddComponentsFromNames();
    // Takes the source's manager and head flag, then its entries one by one (their names
    // become ComponentNames; the first refused one ends the copy and stays in the names),
    // then its placement, tips, tip offset, box, owner values and attachment. The tree
    // hears 20003.
    void CopyFrom(const vekAssemblyList& source);
    // Makes the entries again from the current ones: their names become ComponentNames and
    // go to the configuration, then the entries are re-added; the tree hears 20003. An entry
    // that was dropped stays dropped.
    void Rebuild() override;

    int GetComponentCount() const { return GetChildren().GetCount(); }
    // The manager's assembly of the entry; null for an index outside or a missing assembly.
    vekAssembly* GetComponent(int index) const;
    // The entry's name; empty for an index outside.
    vekString GetComponentName(int index) const;
    vekAssemblyShortcut* GetShortcut(int index) const;
    vekTree* FindShortcut(const char* name) const { return FindByPath(name); }
    // Appends the labels of the probe-part and stylus nodes of every entry's assembly,
    // entry by entry, depth first; true when the array is not empty afterwards.
    bool GetPartNames(vekStringArray& names) const;
    // The same as ClearComponents, kept for callers that empty a list to fill it again.
    void Clear() { ClearComponents(); }
    int GetCount() const { return GetComponentCount(); }

    // The frame of the stack: every entry with open connectors and no tips appends the
    // system of its first open connector; UpTo stops before the entry of that name (or the
    // first whose assembly is missing).
    void GetDockingSystem(vekCoordinateSystem& system) const;
    void GetDockingSystemUpTo(vekCoordinateSystem& system, const char* name) const;
    const vekSensorTipCO& GetSensorTips() const { return m_sensorTips; }
    // The tip at the index becomes the current one (none for an index outside); the tip
    // offset becomes the offset either way. The box is not updated.
    void SelectSensorTip(int index, const vekCoordinate& offset);
    const vekCoordinate& GetTipOffset() const { return m_tipOffset; }

    // The stack's box: from (-1,-1,-1)-(1,1,1), every entry's assembly box (taken from the
    // origin) moved by the docking offset reached so far; then UpdateBounds.
    void RecalculateBox();
    // Widens the stack's box to take in the point.
    void ExtendBox(const vekCoordinate& point);
    // The node's box: the stack's box less the tip offset, placed by the placement (all
    // eight corners, so a turned placement gives the box that holds the turned stack).
    void UpdateBounds();
    const vekBBox& GetStackBox() const { return m_box; }
    // Nothing for an invisible list or one without entries; otherwise the node's box
    // (recalculated when marked) extends the caller's. True.
    bool GetBoundingBox(vekCoordinate& min, vekCoordinate& max) override;
    void ComputeBounds() override { RecalculateBox(); }

    // A dropped node: 1 when an entry has its label; 3 when it is no assembly, an assembly
    // of another manager, or does not fit (AddComponent's warning); else it is stacked,
    // the list rebuilt and 0.
    int AddCopy(vekTree* dropped);
    int AcceptDrop(vekTree* other, vekTree**) override { return AddCopy(other); }
    // 20013 about an entry's assembly rebuilds the list; 20007 about one of its entries asks
    // the tree whether the list itself is in use and passes the answer on. Then the
    // children hear it.
    int Broadcast(vekCallbackInfo& info) override;
    // Element "Shortcuts" with one "Shortcut" (Name, Num from 1) per entry.
    void WriteProperties(vekDataSaver& saver) const override;
    // Stacks (quietly) the entry of every "Shortcut" element, in document order.
    void ReadProperties(vekDataLoader& loader) override;

    // The accessor (not owned) and section that hold the entry names.
    void SetConfig(vekConfig* config, const vekString& section);
    // "Count" and "Assembly%d" for every entry; keys of entries that no longer exist are
    // removed. Nothing without an accessor.
    void WriteToConfig();
    // Empties the parameters and ComponentNames, then reads the names (blank ones
    // skipped). Makes no entry.
    void ReadFromConfig();
    const vekStringArray& GetComponentNames() const { return m_componentNames; }

    vekAssemblyMGR* GetManager() const { return m_manager; }
    bool IsAttachedToHead() const { return m_attachedToHead; }
    const vekParameterList& GetParameters() const { return m_parameters; }
    const vekCoordinateSystem& GetPlacement() const { return m_placement; }
    // Each setter of the placement updates the node's box.
    void SetPlacement(const vekCoordinateSystem& placement);
    void SetOrigin(const vekCoordinate& origin);
    void SetPlacementFromAxes(const vekCoordinate& origin, const vekVector& x, const vekVector& y,
                              const vekVector& z);
    vekClassBase* GetAttachment() const { return m_attachment; }
    bool GetOwnerFlag() const { return m_ownerFlag; }
    void SetOwnerFlag(bool flag) { m_ownerFlag = flag; }
    int GetOwnerValue() const { return m_ownerValue; }
    void SetOwnerValue(int value) { m_ownerValue = value; }

    const vekMemberTableEntry* GetMemberTable() const override;
    void* GetMemberBase() override { return this; }
    const vekClassInfo* GetClassInfo() const override;
    static const vekClassInfo s_classInfo;
    static vekClassBase* CreateDefault();

private:
    vekAssemblyMGR* m_manager = nullptr;
    vekCoordinateSystem m_placement;
    vekCoordinate m_tipOffset;
    vekSensorTipCO m_sensorTips;
    vekConfig* m_config = nullptr;
    vekString m_configSection;
    vekBBox m_box;
    bool m_attachedToHead = false;
    bool m_ownerFlag = false;
    int32_t m_ownerValue = 0;
    vekParameterList m_parameters;
    vekStringArray m_componentNames;
    vekClassBase* m_attachment = nullptr;

    static const vekMemberTableEntry s_memberTable[];

    // The manager's docking offset plus the first open connector origin of each entry
    // before the last.
    vekCoordinate OffsetBeforeLast() const;
    // Appends the named assembly's tips placed in the list's frame.
    void AddSensorTips(const vekString& name);
    // Removes the entry: it leaves the list, the tree hears vekASSEMBLYEVENT_GOING and it is deleted.
    void DropEntry(vekTree* entry);
};
