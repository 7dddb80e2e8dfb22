#pragma once
// Assemblies of the manager stacked into one probe: entry 0 at the top, each further entry
// hanging below the one before. Each entry is a child vekAssemblyShortcut to the manager's
// assembly of that name; an assembly joins only when its upper connector matches the first
// lower connector of the entry above it (for the first entry of a list that hangs on the
// probe head: the manager's head connector). The list keeps the stacked assemblies' sensor
// tips in its own frame and the merged parameters, and keeps the names of its entries in a
// configuration section ("Count", "Assembly0", ...) and in a session ("ComponentNames").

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

constexpr int vekASSEMBLYEVENT_WARNING = 10014;
constexpr int vekASSEMBLYEVENT_LIST_REBUILT = 20003;

class vekAssemblyList : public vekClassBase, public vekTree
{
public:
    // Type Assembly, accepts dropped nodes; the manager is not owned.
    vekAssemblyList(const vekString& name, vekAssemblyMGR* manager, bool attachedToHead);
    // For the class registry: label "AssemblyList", no manager.
    vekAssemblyList();
    ~vekAssemblyList() override;

    // Stacks the manager's assembly of that name below the last entry when the connectors
    // fit; answers the new entry. Null when the manager has no such assembly (silently) or
    // the connectors do not fit ("Connectors do not match." with both connectors, code
    // 10014, unless quiet).
    vekAssemblyShortcut* AddComponent(const vekString& name, bool quiet);
    // Deletes the last entry (when there is one) and gathers the tips of the rest again.
    void RemoveLastComponent();
    // Deletes every entry; the names, parameters and configuration stay.
    void ClearComponents();
    // AddComponent (quiet) for every name of ComponentNames that is not blank.
    void AddComponentsFromNames();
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
    void SetPlacement(const vekCoordinateSystem& placement) { m_placement = placement; }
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
    // Removes the entry: it leaves the list, the tree hears 10007 and it is deleted.
    void DropEntry(vekTree* entry);
};
