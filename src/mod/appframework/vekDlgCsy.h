#pragma once
// Adds or edits a coordinate system: its name (mode 0 only; OK only for a valid, free name),
// its origin as lengths and its rotation as three "ZXZr" Euler angles (Theta, Psi, Phi) in
// the user's angle unit. The display shows two more decimals while the dialog exists. OK
// writes name, origin and rotation into the description's system; Cancel leaves it as it was.

#include "vekDlgBase.h"
#include "vekEdit.h"
#include "vekResolutionAmender.h"

class vekCallbackInfo;
class vekCoordinateSystem;
class vekDlgCsyTPL;

class vekDlgCsy : public vekDlgBase
{
public:
    static constexpr int TEMPLATE_ID = 359;
    static constexpr int IDC_NAME = 1012;
    static constexpr int IDC_X = 1044;
    static constexpr int IDC_Y = 1045;
    static constexpr int IDC_Z = 1046;
    static constexpr int IDC_THETA = 1189;
    static constexpr int IDC_PSI = 1190;
    static constexpr int IDC_PHI = 1191;
    static constexpr const char* EULER_ORDER = "ZXZr";

    // The description (not owned) outlives the dialog.
    explicit vekDlgCsy(vekDlgCsyTPL& description);
    ~vekDlgCsy() override;

    vekCoordinateSystem* GetCoordinateSystem();
    const vekCoordinateSystem* GetCoordinateSystemConst() const;
    vekEdit& GetNameField() { return m_nameField; }
    // The field of a numeric control id (IDC_X ... IDC_PHI), or null.
    vekEdit* GetValueField(int id);
    // Whether the last coordinate-system dialog of the process ended with OK.
    static bool WasAccepted();
    static void RegisterTemplate();

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    vekEdit m_nameField;
    vekResolutionAmender m_resolution;
    vekDlgCsyTPL* m_description;
    vekEdit m_values[6];

    // Reads every numeric field and writes it back in the display format.
    void ReformatFields();
    // The origin and the angles (radians) as the fields give them; an empty field keeps the
    // value passed in.
    void ReadFields(double origin[3], double angles[3]);
    void OnNameChanged();
    static void OnNameField(vekCallbackInfo* info);
    static void OnValueField(vekCallbackInfo* info);
};
