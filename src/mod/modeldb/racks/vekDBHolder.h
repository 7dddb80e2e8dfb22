#pragma once
// A probe-change rack as a node of the model database: at once the holder equipment
// (vekHolder) and a tree node that shows the rack's settings and ports as property nodes,
// writes its settings into the tree XML, takes a new location from a measured coordinate
// system, joins a render database, and offers "Delete" after asking. The property nodes all
// carry the no-save flag, so the tree XML holds the rack's values only through
// WriteProperties. The rack does not delete itself: after a confirmed "Delete" it reports
// event RACK_REMOVED to its listener and to its parent, whose owner deletes it.

#include "vekHolder.h"
#include "vekRackModelMGR.h"
#include "vekTree.h"

class vekCoordinateSystem;
class vekPointArray;

class vekDBHolder : public vekTree, public vekHolder
{
public:
    // The event a rack reports when it, or one of its port nodes, goes away.
    static constexpr int RACK_REMOVED = 10007;
    // The callback id a rack's manager receives when the rack's display was updated.
    static constexpr int RACK_UPDATED = 20014;
    // The command of the context menu's "Delete".
    static constexpr int DELETE_COMMAND = 30181;

    // A node labelled with the name, typed Equipment and ToolHolder, neither selectable nor
    // selected. Property nodes are made by BuildDisplayProperties.
    vekDBHolder(const vekString& name, const vekConfig& config);
    explicit vekDBHolder(const vekString& name);
    // The other's holder values and rack models under a node of its name.
    static std::unique_ptr<vekDBHolder> ConstructCopy(const vekDBHolder& other);
    vekDBHolder(const vekDBHolder&) = delete;
    vekDBHolder& operator=(const vekDBHolder&) = delete;
    // Leaves its render database.
    ~vekDBHolder() override;

    // "Expand" only.
    void BuildMenu(vekDBMenuDef& menu) override;
    // True for DELETE_COMMAND.
    bool HandlesCommand(int command) const;
    // DELETE_COMMAND asks "Delete rack <name> ?"; Yes reports RACK_REMOVED and answers true.
    // Other commands: the base's answer.
    bool OnCommand(int command) override;
    // Config, Type, Name, Path, the seven doubles, Location, SafePosition, FrontDirection and
    // UpDirection.
    void WriteProperties(vekDataSaver& saver) const override;
    const vekString& GetGUID() const override { return vekEquipment::GetGUID(); }
    void* GetEquipment() const override;
    vekHolder* GetClassBase() { return this; }

    // The holder values of the other rack, then CopyDerived.
    virtual void CopyFrom(const vekDBHolder& other);
    // Where a derived rack copies its own values; nothing here.
    virtual void CopyDerived(const vekDBHolder& other);

    // Each sets the holder value; with updateNode the property node follows.
    void SetLocation(const vekCoordinate& location, bool updateNode);
    void SetSafePosition(const vekCoordinate& position, bool updateNode);
    void SetLocated(bool located, bool updateNode);
    // The value and its property node. True.
    bool SetFrontDirection(const vekVector& direction);
    bool SetUpDirection(const vekVector& direction);
    void SetLastLocated(const vekString& text);
    // Takes "Up Direction" and "Front Direction" back from the property nodes.
    void ReadDirections();
    // Located, or marked with vekDBSTATE_EXTENDED.
    virtual bool IsLocated() const;

    int GetPortsPerModule() const { return m_portsPerModule; }
    // Ports divided by ports per module, rounded up; 0 without ports per module.
    int GetModuleCount() const;

    // The property nodes of the settings and of every port.
    virtual void BuildDisplayProperties();
    // BuildDisplayProperties under its other name.
    void BuildTree() { BuildDisplayProperties(); }
    // The branch "Sliding" for a sliding rack that has none yet.
    void AddSlidingBranch();
    // Every property node rewritten from the values; the parent manager is told.
    void UpdateDisplay();
    // The port branches' values rewritten from the rack locations.
    void UpdatePortDisplay();
    // The port branches made anew, one per rack location; the old ones are reported and kept
    // until the rack goes.
    void RebuildPortNodes();
    // Type ToolHolderValue and the editable-value state, as the distances have.
    static void MarkValueNode(vekTree* node);

    // Records a measured location: located now, the location and up direction from the
    // system's origin and Z axis, the front direction from its Y axis, the safe position,
    // and, when given, delta i of the list for port i (ports without one keep theirs).
    void Locate(const vekCoordinateSystem& measured, const vekCoordinate& safePosition,
                const vekPointArray* portDeltas);

    // Leaves the render database it had and joins the one of the index (0: none).
    virtual void SetRenderDB(int index);
    // Drops what the rack draws: its own display object and those of its model and insert
    // assemblies (made again by the render database when next drawn).
    void ReleaseDisplayObject();
    int GetRenderDB() const { return m_renderDB; }
    // The rack's box made anew from its models and from the component lists of its ports,
    // each list placed at its port in the rack's frame; a redraw asked for.
    void UpdateGeometry();
    // The rack's body, lid and port inserts.
    vekRackModelMGR& GetRackModels() { return m_rackModels; }

private:
    int m_renderDB = 0;
    int m_portsPerModule = 0;
    vekRackModelMGR m_rackModels{this};

    void InitNode();
    void AddToRenderDB(int index);
    void RemoveFromRenderDB(int index);
    // The branch "Port <number>" below "Type specific parameters", or null.
    vekTree* FindPortBranch(int number) const;
};
