#pragma once
// The node "Coordinate Systems" of the model database: its children are the stored
// coordinate systems (vekDBCoordinateSystem). It keeps them in "CoordinateSystems.xml" in
// its folder, reads that file when asked, and rewrites it whole after every addition,
// change and deletion. Its listeners hear INFO_ADDED, INFO_CHANGED and INFO_DELETED (which is
// vekCSYEVENT_DELETE) with the system as data.
//
// The file, written and read through the installed data saver and loader:
//
//   <CoordinateSystems>                (root name compared ignoring case)
//     <CoordinateSystem> Name, Origin (X, Y, Z), Rotation (Theta, Psi, Phi) </CoordinateSystem>
//     ...
//   </CoordinateSystems>
//
// Every child element of the root is one system, whatever its name; inside, Name and each
// value may be missing (values stay 0, the name "TempName"), but Origin and Rotation must
// be there.

#include "vekMGR.h"

class vekCoordinateSystem;
class vekDataLoader;
class vekDBCoordinateSystem;
class vekMenuDef;

constexpr int vekCSYCMD_ADD = 30212;

class vekDBCoordinateSystemMGR : public vekMGR
{
public:
    // No node data, empty folder and file name (the class registry's form).
    vekDBCoordinateSystemMGR();
    // The node "Coordinate Systems" on the folder with the file "CoordinateSystems.xml".
    explicit vekDBCoordinateSystemMGR(const vekString& folder);
    // Does not save.
    ~vekDBCoordinateSystemMGR() override;

    const vekClassInfo* GetClassInfo() const override;
    static const vekClassInfo s_classInfo;
    static vekClassBase* Create();

    void SetFileName(const vekString& fileName) { m_fileName = fileName; }
    const vekString& GetFileName() const { return m_fileName; }
    const vekString& GetFolder() const { return m_folder; }
    // The folder joined with the file name.
    vekString GetFilePath() const;

    // Reads the file; its systems take the place of the ones held, so loading twice never
    // doubles them. False, the systems unchanged, when the file is missing (silently), when
    // no data loader is installed (reported to the error manager) or when its root is not
    // CoordinateSystems (dialog request 121). A system without Origin or Rotation is left
    // out and the answer is false (reported to the error manager), the others are kept.
    bool LoadFile();
    // Rewrites the file from the children. A manager without children leaves an existing
    // file alone (so a manager that was never loaded cannot wipe one out); the file goes
    // when the last system is deleted. False when no data saver could be made (reported).
    bool SaveFile();
    // A new child copied from the system under the name (a name already held is accepted),
    // shown in the render database, saved, announced (vekTREE_PARENT_SET to the parent,
    // INFO_ADDED to the listeners). Answers the new child.
    vekDBCoordinateSystem* AddCoordinateSystem(const vekString& name, const vekCoordinateSystem& system);
    // The child of that name takes the system's values (saved, INFO_CHANGED to the listeners), or a
    // new child is added. Answers the child.
    vekDBCoordinateSystem* EditCoordinateSystem(const vekString& name, const vekCoordinateSystem& system);
    // The child of that name, or null.
    vekDBCoordinateSystem* FindCoordinateSystem(const vekString& name) const;
    // Every child joins the render database of that number (when registered); the number
    // is kept either way.
    void SetRenderDB(int renderDB);
    int GetRenderDB() const { return m_renderDB; }

    void BuildContextMenu(vekMenuDef& menu);
    bool HandlesCommand(int command) const { return command == vekCSYCMD_ADD; }
    // vekCSYCMD_ADD asks for a new system (dialog request 126); true for every command.
    bool OnCommand(int command) override;
    // vekCSYEVENT_CLONE a clone was confirmed, vekCSYEVENT_CHANGED a child changed,
    // vekCSYEVENT_DELETE a child asked to be deleted.
    int OnChildEvent(int code, vekTree* child, void* data) override;
    // For a node dropped or pasted here: 0 added (out gets the new node), 1 a child of that
    // label exists, 3 not a coordinate system or failed.
    int AddCopy(vekTree* node, vekTree** out);
    int AcceptDrop(vekTree* other, vekTree** out) override { return AddCopy(other, out); }
    // The base removal, then the node leaves the render database.
    void RemoveChild(vekTree* node) override;
    // Section "CoordinateSystems" with "Path" and every child's node XML.
    void WriteProperties(vekDataSaver& saver) const override;

private:
    vekString m_folder;
    vekString m_fileName;
    int m_renderDB = 0;

    // Reads the systems of the loader's root; see LoadFile.
    bool ReadCoordinateSystems(vekDataLoader& loader);
    void WriteCoordinateSystems(vekDataSaver& saver) const;
    void AddCoordinateSystemDialog();
    void DeleteChildren();
    void Tell(int code, void* system);
};
