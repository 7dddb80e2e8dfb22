#pragma once
// The node "CalibrationParts" of the model database: its children are the calibration
// parts. It keeps the default part of each kind (the one last selected), passes part
// events on to the node above its parent and to its listeners, locates parts through its
// listeners, names the calibration part of a command, and saves its parts. Registered as
// "vekCalPartMGR".

#include "vekError.h"
#include "vekMGR.h"
#include "vekTreeByTypeCO.h"

class vekCalibrationPart;
class vekDBMenuDef;
class vekCalibrationSphere;
class vekFileName;
class vekParameterList;
class vekStringList;

constexpr int vekCALPARTEVENT_LOCATE = 20009;
constexpr int vekCALPARTCMD_ADD = 30197;
constexpr int vekCALPARTERR_NO_PART = 11014;
// Answered by LocatePart when no listener took the request.
constexpr int vekCALPARTERR_NOT_LOCATED = 11015;

class vekCalPartMGR : public vekMGR
{
public:
    // Not selectable; accepts drops.
    vekCalPartMGR();
    ~vekCalPartMGR() override;

    const vekClassInfo* GetClassInfo() const override;
    static const vekClassInfo s_classInfo;
    static vekClassBase* CreateDefault();

    // A new part of the kind the type word names ("Sphere", "Plate", "RVP"; case ignored)
    // named name: put in the base user context, given its property nodes and added (so
    // selected), then given the dialog's values or, without a list, the source's. Null
    // when the name is taken or the type names no kind this manager makes.
    vekCalibrationPart* CreatePart(const vekString& name, const vekString& type, const vekParameterList* list,
                                   const vekCalibrationPart* source);
    // A sphere named after the file (no folder, no suffix) read from that part
    // configuration file. Null, nothing changed, when the name is taken or the file
    // cannot be read.
    vekCalibrationSphere* CreateSphereFromFile(const vekFileName& fileName);
    vekCalibrationSphere* AddSphereFromFile(const vekFileName& fileName) { return CreateSphereFromFile(fileName); }
    // A part from the loader's element (attributes "name" and "type", its members) with a
    // new identity; the default part stays selected. Null, reported, when the type names
    // no kind or when a plate's or an RVP's catalogue part cannot be read; null when the
    // part is not valid (a sphere without a radius) or the name is taken.
    vekCalibrationPart* CreateItemFromLoader(vekSessionLoader& loader);
    vekCalibrationPart* AddPart(vekSessionLoader& loader) { return CreateItemFromLoader(loader); }
    // The part takes the values the loader's element holds.
    vekCalibrationPart* UpdateItemFromLoader(vekCalibrationPart& part, vekSessionLoader& loader);
    vekCalibrationPart* UpdatePart(vekCalibrationPart& part, vekSessionLoader& loader)
    {
        return UpdateItemFromLoader(part, loader);
    }
    // LoadModelsFromXML of every part that is not a sphere.
    void LoadAllModels();
    // A node dropped or pasted here: a copy of the calibration part under its name (the
    // default part stays selected); out, when given, gets the copy. 0 added, 1 a child of
    // that label exists, 3 not a calibration part or no copy could be made (the user is
    // told "Failed to create part from file").
    int AddCopy(vekTree* dropped, vekTree** out);
    int AcceptDrop(vekTree* other, vekTree** out) override { return AddCopy(other, out); }
    // Under the node, branch "Default Calibration Parts" with the values "Sphere", "Plate",
    // "Plane" and "RVP": the label of each kind's default part, or "NotSet". A second call
    // shows the current defaults in the branch it made.
    void AddDefaultPartsDisplay(vekTree& node);
    // The base removal; a part that leaves is no kind's default any more.
    void RemoveChild(vekTree* node) override;

    // The direct child part of that label (case ignored), or null.
    vekCalibrationPart* FindPart(const vekString& name) const;
    // The first selected direct child part, or null.
    vekCalibrationPart* FindSelectedPart() const;
    // The listeners are asked (20009, the name, an error that starts at 0). With no
    // listener nobody located the part: code vekCALPARTERR_NOT_LOCATED.
    vekError LocatePart(const vekString& name);
    vekError RequestLocation(const vekString& name) { return LocatePart(name); }
    // Appends the labels of the located parts (stored flag) in child order.
    void GetLocatedPartNames(vekStringList& names) const;
    // "CalibrationPart.Name(\"name\")" of the part of that name, else of the selected part,
    // appended to the text; without either, vekCALPARTERR_NO_PART and the text unchanged.
    vekError GetPartCommandText(vekString& text, const vekString& name) const;
    vekError AppendPartName(vekString& text, const vekString& name) const { return GetPartCommandText(text, name); }
    // Records the part as the default of its type; the node above the parent hears
    // 10031 and 10030.
    void OnPartSelected(vekCalibrationPart& part);
    // The node recorded as the default of the type is selected.
    void SelectDefault(const vekMask& type);
    // The first child whose type holds CalibrationPlane, or null.
    vekTree* FindFirstPlane() const;
    // The one item "Add Calibration Part...".
    void BuildContextMenu(vekDBMenuDef& menu);
    bool HandlesCommand(int command) const { return command == vekCALPARTCMD_ADD; }
    // "Add Calibration Part..." runs AddCalibrationPart; true for every command.
    bool OnCommand(int command) override;
    // The add dialog (122); accepted with valid fields and a name, a part of the type
    // answered is made from its values. The previous default stays selected (a first part
    // becomes the default). Answers the new part, or null (the user is told why).
    vekCalibrationPart* AddCalibrationPart();
    // After a deletion: the first child becomes selected when none is.
    void SelectFirstIfNoneSelected();
    vekTreeByTypeCO& GetDefaults() { return m_defaults; }
    int GetRenderDBIndex() const { return m_renderDB; }
    // Every child joins that render database.
    void SetRenderDB(int index);
    vekTree* GetGrandParent() const;

    // vekCALPARTEVENT_DELETED: the part leaves defaults, tree and user contexts, the listeners
    // and the node above hear it, then it is deleted. vekCALPARTEVENT_CHANGED and 24 are
    // passed upwards. 0.
    int OnChildEvent(int code, vekTree* child, void* data) override;
    // "CalibrationParts" with "Next" and every part's tree XML.
    void WriteProperties(vekDataSaver& saver) const override;
    // "vekCalPartMGR" with "GUID" and one "vekCalibrationPart" (name, type) per part.
    void Save(vekSessionSaver& saver) const override;
    // That form; a part whose type names no kind is reported and not created.
    void Load(vekSessionLoader& loader) override;

private:
    int32_t m_next = 0;
    int32_t m_renderDB = 0;
    vekTreeByTypeCO m_defaults;

    // A part of the kind the type word names (case ignored), or null. "ZAD" names a plate
    // only in saved and sent parts (saved).
    std::unique_ptr<vekCalibrationPart> MakePart(const vekString& type, const vekString& name, bool saved);
    // Reports that no part could be made from the type word.
    static void ReportType(const vekString& name, const vekString& type);
};
