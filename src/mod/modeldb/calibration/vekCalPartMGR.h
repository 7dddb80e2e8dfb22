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
class vekStringList;

constexpr int vekCALPARTEVENT_LOCATE = 20009;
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
    // After a deletion: the first child becomes selected when none is.
    void SelectFirstIfNoneSelected();
    vekTreeByTypeCO& GetDefaults() { return m_defaults; }
    int GetRenderDBIndex() const { return m_renderDB; }
    // Every child joins that render database.
    void SetRenderDB(int index);
    vekTree* GetGrandParent() const;

    // 10007: the part leaves defaults, tree and user contexts, the listeners and the node
    // above hear it, then it is deleted. 10024 and 24 are passed upwards. 0.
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

    // A part of the kind the type word names (case ignored), or null.
    std::unique_ptr<vekCalibrationPart> MakePart(const vekString& type, const vekString& name);
};
