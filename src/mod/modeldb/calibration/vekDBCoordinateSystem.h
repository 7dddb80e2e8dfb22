#pragma once
// A named coordinate system that is also a node of the model database: a child of the
// coordinate-system manager that shows its origin and its I++ rotation angles (Theta, Psi,
// Phi in degrees, "ZXZr", each in [0, 360]) as property nodes, offers Edit, Clone, Delete
// and Properties, and reads and writes itself as one element of "CoordinateSystems.xml":
//
//   <Name>text</Name>
//   <Origin><X/><Y/><Z/></Origin>
//   <Rotation><Theta/><Psi/><Phi/></Rotation>
//
// It also serves as a plain value object (a dialog's working copy). User-interface thread.

#include "vekCoordinateSystem.h"
#include "vekTree.h"

class vekDataLoader;
class vekDataSaver;
class vekDBMenuDef;
class vekMenuDef;

// Commands of its context menu.
constexpr int vekCSYCMD_PROPERTIES = 30024;
constexpr int vekCSYCMD_DELETE = 30181;
constexpr int vekCSYCMD_CLONE = 30188;
constexpr int vekCSYCMD_EDIT = 30194;
// Events it reports to its parent: a clone was confirmed, it changed.
constexpr int vekCSYEVENT_CLONE = 24;
constexpr int vekCSYEVENT_CHANGED = 40;
constexpr int vekCSYEVENT_DELETE = 10007;

class vekDBCoordinateSystem : public vekCoordinateSystem, public vekTree
{
public:
    // Origin (0, 0, 0), unit rotation, order "ZXZr".
    explicit vekDBCoordinateSystem(const vekString& name);
    // The system's origin and rotation under the name, order "ZXZr".
    vekDBCoordinateSystem(const vekString& name, const vekCoordinateSystem& system);
    // A copy of the system: name, origin, rotation and order.
    explicit vekDBCoordinateSystem(const vekCoordinateSystem& system);
    // Origin and rotation from the three I++ angles, order "ZXZr".
    vekDBCoordinateSystem(const vekString& name, const vekCoordinate& origin, double theta, double psi, double phi);
    vekDBCoordinateSystem(const vekDBCoordinateSystem&) = delete;
    ~vekDBCoordinateSystem() override;

    // Name, origin, rotation and order of the other (through Assign); the display follows.
    vekDBCoordinateSystem& operator=(const vekCoordinateSystem& other);
    void Assign(const vekCoordinateSystem& other) override;

    // After an edit: display rewritten, then event vekCSYEVENT_CHANGED to the parent with a
    // record of id 10 carrying this system.
    virtual void Changed();
    // Reads the element under the loader's cursor. False, nothing changed and the cursor
    // where it was, when the element lacks the section Origin or Rotation.
    virtual bool ReadData(vekDataLoader& loader);
    // Writes Name, Origin and Rotation below the loader's current element; true.
    virtual bool WriteData(vekDataSaver& saver) const;
    // Event vekCSYEVENT_DELETE through the node, then the parent's OnChildEvent, which deletes
    // this node.
    virtual void Delete();
    virtual void BuildDisplayProperties();
    // Asks "Delete Coordinate System <name> ?" (ASK_YES_NO); the answer ANSWER_YES deletes.
    virtual void ConfirmDelete();
    // Dialog request 127 "Edit Coordinate System" with this system as its object.
    virtual void EditProperties();
    // Dialog request 102 "Clone Coordinate System"; when answered 1, event vekCSYEVENT_CLONE
    // to the parent.
    virtual void CloneSystem();
    // Label from the name; origin and I++ angles into the property nodes.
    virtual void UpdateDisplay();

    // "Expand" only.
    void BuildMenu(vekDBMenuDef& menu) override;
    // Edit..., Clone..., Delete and Properties.
    void BuildContextMenu(vekMenuDef& menu);
    bool HandlesCommand(int command) const;
    bool OnCommand(int command) override;
    bool ToggleSelected(bool redraw) override { return vekTree::ToggleSelected(redraw); }
    // Name, Theta, Psi, Phi (default-order angles, not normalised) and Translation.
    void WriteProperties(vekDataSaver& saver) const override;
    void* GetEquipment() const override;
    vekCoordinateSystem* GetClassBase() { return this; }
    void SetParent(vekTree* node) override { vekTree::SetParent(node); }

private:
    void InitNode();

    // The angles ReadData took and the rotation they gave: while the rotation is unchanged,
    // WriteData writes those angles, so the file reads back to the same rotation and writes
    // the same text (angles taken back from a matrix differ in their last digits).
    double m_readAngles[3] = {0.0, 0.0, 0.0};
    vekMatrix m_readMatrix;
    bool m_hasReadAngles = false;
};
