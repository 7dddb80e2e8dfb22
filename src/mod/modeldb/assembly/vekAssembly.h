#pragma once
// One assembly of the model tree: a probe or another piece of equipment put together from
// catalogue parts. It keeps its components (vekComponentPartCO) and shows what the
// probe-part module builds from them as child nodes: "Geometry" with the parts, the tips,
// the connectors still open at the bottom, the connector at the top and the docking port.
// A coordinate system places it in the parent (machine) frame. Every change of the
// components ends in Rebuild: the whole subtree is made again, so nobody may keep pointers
// to its child nodes.
//
// Events (through the node data): vekASSEMBLYEVENT_GOING a child or the assembly goes,
// vekASSEMBLYEVENT_QUESTION a question (6 is yes), vekASSEMBLYEVENT_INFORMATION information,
// vekASSEMBLYEVENT_WARNING a warning why a part could not be added, vekASSEMBLYEVENT_REBUILT
// broadcast after a rebuild, 20001 broadcast asking whether anybody refers to the
// assembly, 111 open the builder on it.

#include "vekComponentPartCO.h"
#include "vekConfig.h"
#include "vekCoordinate.h"
#include "vekCoordinateSystem.h"
#include "vekCoordinateSystemCO.h"
#include "vekEquipment.h"
#include "vekParameterList.h"
#include "vekSensorTipCO.h"
#include "vekStringArray.h"
#include "vekTree.h"

#include <memory>

class vekAssemblyBuilder;
class vekAssemblyCO;
class vekAssemblyMGR;
class vekDataLoader;
class vekDBBoxCO;
class vekFeatureCO;
class vekMenuDef;
class vekXMLCatalogCO;

// Commands and events of an assembly.
constexpr int vekASSEMBLYCMD_PROPERTIES = 30024;
constexpr int vekASSEMBLYCMD_REBUILD = 30179;
constexpr int vekASSEMBLYCMD_DELETE = 30181;
constexpr int vekASSEMBLYCMD_CLONE = 30188;
constexpr int vekASSEMBLYCMD_RENDER = 30193;
constexpr int vekASSEMBLYCMD_EDIT = 30194;
constexpr int vekASSEMBLYEVENT_GOING = 10007;
constexpr int vekASSEMBLYEVENT_QUESTION = 10016;
constexpr int vekASSEMBLYEVENT_REBUILT = 20013;
constexpr int vekASSEMBLYEVENT_IN_USE = 20001;
constexpr int vekASSEMBLYEVENT_PROPERTIES = 130;
constexpr int vekASSEMBLYEVENT_BUSY = 113;
constexpr int vekASSEMBLYEVENT_EDITING = 134;
constexpr int vekASSEMBLYEVENT_CHANGE = 204;

class vekAssembly : public vekTree, public vekEquipment
{
public:
    // Made from a component file: reads the components from it; the creator builds it
    // (BuildTree) and adds it to its parent.
    vekAssembly(const vekString& name, const vekConfig& componentFile, vekAssemblyMGR* manager, bool menuAllowed);
    // Without a file and without components.
    vekAssembly(const vekString& name, vekAssemblyMGR* manager, bool menuAllowed, bool ignoreJointRules);
    // The label, components, name, manager and flags copied; no component file, the
    // identity placement; rebuilt at once.
    vekAssembly(const vekAssembly& other);
    // For the class registry only: no node data, no manager.
    vekAssembly();
    ~vekAssembly() override;

    // ClearTree, BuildTree, then the rebuilt event (20013) broadcast to the whole tree.
    void Rebuild() override;
    // Removes every child (each announced with vekASSEMBLYEVENT_GOING) and resets what the build found.
    // The placement, the components, the port type and the parameters stay.
    void ClearTree();
    // Builds the subtree from the components through the probe-part module; see the
    // class comment. Complete when tips were found or the first open connector joins
    // automatically; a failed build leaves Complete as it was.
    void BuildTree();
    // Builds the subtree from the stored geometry definition below the child element
    // "Geometry" of the assembly's element, where the loader stands (and stands again
    // afterwards); the components are not used. Without that element nothing is built below
    // "Geometry". The parameters are not taken from the definition.
    void BuildTreeFromXML(vekDataLoader& loader);

    // Position = point, placement = identity moved to the point.
    virtual void SetPosition(const vekCoordinate& point);
    // Placement = a copy of the system, position = its origin.
    virtual void SetCoordinateSystem(const vekCoordinateSystem& system);
    // The assembly's own box (when built and not empty) extends the caller's; true.
    bool GetBoundingBox(vekCoordinate& min, vekCoordinate& max) override;
    // The geometry's box taken into the parent frame: all eight corners are placed, so a
    // turned placement gives the box that holds the turned geometry.
    void ComputeBounds() override;

    // The menu: "Edit...", "Clone..." (never enabled), "Delete", "Properties"; nothing
    // when the menu is not allowed.
    void BuildContextMenu(vekMenuDef& menu);
    bool HandlesCommand(int command) const;
    // Runs the command; answers the base's answer. The render command adds the assembly to
    // render database 1, or takes it out when it is there; nothing without that database.
    bool OnCommand(int command) override;
    // Asks the application to open the builder on this assembly; tells the user when the
    // builder is busy.
    void Edit();
    // Cloning is not offered; nothing (the class-base copy stays reachable).
    using vekClassBase::Clone;
    void Clone() {}
    // Asks "Delete component <label> ?"; on yes the component file (when there is one and
    // it still exists) is removed, the tree and the parent are told and the parent deletes
    // the assembly. Any other answer, or a file that is gone, changes nothing. Answers
    // whether the assembly was handed to its parent for deletion.
    bool ConfirmDelete();
    // True unless some node or listener of the manager answers that it refers to the
    // assembly.
    bool CanDelete();
    // Allows the menu; asks the application to perform the change when the parameters
    // hold "PerformCChange".
    void PerformCChange();

    // Adds the catalogue part at the open connector of that name (case ignored), or as the
    // first part of an assembly without components, under the smallest free number, and
    // rebuilds. False, nothing changed, and a warning (vekASSEMBLYEVENT_WARNING) saying why when no name is
    // given, no open connector has it, the name is not "<number>.<index>.<type>", the
    // catalogues do not know the part, the first part is no automatic joint (unless joint
    // rules are ignored) or the connectors do not match. An assembly with components and
    // no open connector takes no part: false, no warning.
    bool AddPart(const vekString& connector, const vekString& partType, const vekString& part);
    // A probe-part node dropped on the assembly: its part (the label without ".cfg"; the
    // type is its parent's label) is added at the first open connector and the components
    // are written back to the component file. 0 whether or not the part fitted; 3, nothing
    // changed, for any other node. No node is handed out.
    int AddCopy(vekTree* node, vekTree** out);
    int AcceptDrop(vekTree* other, vekTree** out) override { return AddCopy(other, out); }
    // Adds a copy of the component (its number and azimuth kept, no connections) below the
    // parent component at the connection index (-1, -1 for none; the parent's connections
    // before that index are kept or padded as free) and rebuilds. False,
    // nothing changed, when the catalogues do not know its part, the first part is no
    // automatic joint (unless joint rules are ignored), the connectors do not match, its
    // number is taken, or the parent is named but missing.
    bool AddComponent(const vekComponentPart& component, int parent, int connection);
    // Adds every component of the other assembly below this one's only open connector,
    // keeping their connections among themselves. False, the assembly as it was, when this
    // assembly has no or several open connectors or a component does not fit.
    bool Combine(const vekAssembly& other);
    // Appends to out the pieces this assembly splits into at its automatic joints, walking
    // the chain of single connections from component 0: a piece of one component is named
    // after its part, one of several "Component_<k>", a branched rest "Component<k>".
    // True when a piece was made; this assembly is not changed.
    bool Split(vekAssemblyCO& out) const;
    // Removes the component and everything below it; rebuilds.
    void RemoveComponent(int number);
    void RemoveAllComponents();
    // The component's azimuth, rebuilding with the selected connector kept; 0 (and
    // nothing set) for a number no component has.
    void SetAzimuth(int number, double azimuth);
    double GetAzimuth(int number) const;
    // The azimuth an azimuth node shows (0 when it is no number) becomes its component's;
    // the components are written back to the component file and the assembly rebuilt, so
    // the node itself is gone afterwards. Nothing for a node that names no component.
    void SetAzimuthFromNode(const vekTree& node);
    // Writes the components back into the component file, when the assembly has one.
    bool SaveComponentFile();
    bool ContainsPart(const vekString& part) const { return m_components.ContainsPart(part); }
    int GetComponentCount() const { return m_components.GetCount(); }
    // The number of the last component; -1 without components.
    int GetLastComponentNumber() const;

    // The component the user works on (-1 for none); setting it drops the display object.
    void SetCurrentComponent(int number);
    // The current component; without one and with useLast, the last component's number.
    int GetCurrentComponent(bool useLast) const;
    bool HasCurrentComponent() const { return m_currentComponent != -1; }
    // Makes the last component current; nothing without components.
    void SelectLastComponent();
    // Remembers the open connector at the index as the selected one and, with select,
    // selects its node under "Connectors". Nothing for an index outside the connectors.
    void SelectConnector(int index, bool select);
    // The selected connector becomes the label of the first selected node under
    // "Connectors" (empty when none is selected); answers it.
    const vekString& UpdateSelectedConnector();
    const vekString& GetSelectedConnectorName() const { return m_selectedConnector; }
    int GetSelectedConnectorIndex() const { return m_selectedConnectorIndex; }

    // Appends, for every shape below Geometry (cylinder, cone, box, sphere, mesh collection,
    // disc), its bounding box in the system: as a new box feature, or as a new box node
    // (no parent) labelled "<shape label> BBox". Nothing without Geometry; the collections
    // are not emptied first.
    void GetFeatures(vekFeatureCO& features, const vekCoordinateSystem& system) const;
    void GetBoxes(vekDBBoxCO& boxes, const vekCoordinateSystem& system) const;

    // The largest catalogue index of the parts below Geometry; -1 when there is none.
    int GetHighestCatalogIndex() const;
    bool IsValid() const { return true; }

    const vekString& GetName() const { return m_name; }
    void SetName(const vekString& name) { m_name = name; }
    vekAssemblyMGR* GetManager() const { return m_manager; }
    vekTree* GetGeometry() const { return m_geometry; }
    const vekSensorTipCO& GetTips() const { return m_tips; }
    const vekCoordinate& GetPosition() const { return m_position; }
    const vekCoordinateSystem& GetCoordinateSystem() const { return m_coordinateSystem; }
    const vekCoordinateSystemCO& GetConnectors() const { return m_connectors; }
    const vekString& GetUpperConnector() const { return m_upperConnector; }
    int GetLowerConnectorCount() const { return m_lowerConnectorTypes.GetCount(); }
    // The connector type of the open connector at the index; empty for an index outside.
    vekString GetLowerConnector(int index) const;
    const vekString& GetDockingPortType() const { return m_portType; }
    bool IsMenuAllowed() const { return m_menuAllowed; }
    void SetMenuAllowed(bool allowed) { m_menuAllowed = allowed; }
    bool IsComplete() const { return m_complete; }
    bool GetIgnoreJointRules() const { return m_ignoreJointRules; }
    void SetIgnoreJointRules(bool ignore) { m_ignoreJointRules = ignore; }
    bool HasComponentFile() const { return m_hasComponentFile; }
    const vekConfig& GetComponentFile() const { return m_componentFile; }
    bool IsEmpty() const { return m_empty; }
    const vekCoordinate& GetModelOffset() const { return m_modelOffset; }
    void SetModelOffset(const vekCoordinate& offset) { m_modelOffset = offset; }
    bool GetRotatesWithA() const { return m_rotatesWithA; }
    void SetRotatesWithA(bool rotates) { m_rotatesWithA = rotates; }
    bool GetRotatesWithB() const { return m_rotatesWithB; }
    void SetRotatesWithB(bool rotates) { m_rotatesWithB = rotates; }
    vekComponentPartCO& GetComponents() { return m_components; }
    const vekComponentPartCO& GetComponents() const { return m_components; }
    const vekParameterList& GetParameters() const { return m_parameters; }
    vekTree* GetModelOwner() const { return m_modelOwner; }
    void SetModelOwner(vekTree* owner) { m_modelOwner = owner; }
    // Owned from here on; the previous one is deleted.
    void SetAttachment(std::unique_ptr<vekClassBase> attachment) { m_attachment = std::move(attachment); }
    vekClassBase* GetAttachment() const { return m_attachment.get(); }

    // The equipment part (serial number, GUID) as a base part, then one "vekComponentPart"
    // element per component with the attribute "number".
    void Save(vekSessionSaver& saver) const override;
    // Reads the equipment part, then appends one component per "vekComponentPart" element
    // (type, part, azimuth and the "part_connected" of each "Connection"). Not built here.
    void Load(vekSessionLoader& loader) override;
    void LoadBaseParts(const vekClassInfo* classInfo, vekSessionLoader& loader) override;

    // The node's properties: Name, PortType, Position, UpperConnector, LowerConnectors,
    // Tips, Connectors, DefinedGeometry (the properties of each shape below Geometry) and,
    // when Geometry holds exactly one probe part, that part's node XML as "Geometry".
    void WriteProperties(vekDataSaver& saver) const override;
    // The assemblies document's entry: element "Component" with the attribute "name",
    // holding the properties above but Name (Geometry included, so that the manager can
    // rebuild the assembly from the document).
    virtual void WriteComponentXML(vekDataSaver& saver) const;
    // The element an assembly's node XML (WriteXML) is written in: its type text.
    static vekString GetNodeElementName();

    const vekString& GetGUID() const override { return vekEquipment::GetGUID(); }
    void* GetEquipment() const override { return const_cast<vekEquipment*>(static_cast<const vekEquipment*>(this)); }

    const vekClassInfo* GetClassInfo() const override;
    static const vekClassInfo s_classInfo;
    // A default assembly, handed out as its persistent (equipment) part.
    static vekClassBase* CreateInstance();

private:
    vekConfig m_componentFile;
    vekString m_name;
    vekAssemblyMGR* m_manager = nullptr;
    vekTree* m_geometry = nullptr;
    vekSensorTipCO m_tips;
    vekCoordinate m_position;
    vekCoordinateSystem m_coordinateSystem;
    vekCoordinateSystemCO m_connectors;
    vekString m_upperConnector;
    vekStringArray m_lowerConnectorTypes;
    vekString m_selectedConnector;
    int32_t m_selectedConnectorIndex = -1;
    int32_t m_currentComponent = -1;
    vekString m_portType;
    bool m_menuAllowed = true;
    bool m_complete = false;
    bool m_ignoreJointRules = false;
    bool m_hasComponentFile = false;
    bool m_empty = true;
    vekCoordinate m_modelOffset;
    bool m_rotatesWithA = false;
    bool m_rotatesWithB = false;
    vekComponentPartCO m_components;
    vekParameterList m_parameters;
    vekTree* m_modelOwner = nullptr;
    std::unique_ptr<vekClassBase> m_attachment;

    // Flags of a node made from a name: vekDBSTATE_ACCEPTS_DROPS and vekDBSTATE_DRAGGABLE set,
    // vekDBSTATE_SELECTABLE and vekDBSTATE_EXCLUSIVE cleared.
    void InitialiseFlags();
    // PortType to DefinedGeometry, shared by the two writers.
    void WriteSharedProperties(vekDataSaver& saver) const;
    // "Geometry" holding the node XML of the one probe part or stylus below Geometry;
    // nothing for any other geometry.
    void WriteGeometry(vekDataSaver& saver) const;
    // Text node under the parent path, not written with the tree.
    vekTree* AddText(const char* path, const vekString& text);
    // The nodes for what the last build found (upper connector, docking port, tips,
    // connectors), then Complete, the data mask and Empty; tip labels use the translated
    // word "Tip" when asked to.
    // Without a builder the upper connector and port type stay as they are.
    void ShowBuild(bool ok, const vekAssemblyBuilder* builder, bool translateTips);
    // The manager's parts catalogues; null without a manager.
    vekXMLCatalogCO* GetCatalogs() const;
    // The smallest number no component has.
    int FreeNumber() const;
    // Why a part with that upper connector type may not go below a connector of the type
    // "below": empty when it may.
    const char* RuleBroken(const vekString& below, const vekString& upper) const;
    // Appends the component and links it below the component at parentIndex (none when
    // negative) at the connection index, padding that component's connections with -1.
    void AppendLinked(const vekComponentPart& component, int parentIndex, int connection);
    // Calls the visitor for every shape node below Geometry, depth first.
    template <class Visitor>
    void ForEachShape(Visitor visit) const;
};
