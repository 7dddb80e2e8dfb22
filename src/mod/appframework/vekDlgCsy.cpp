/*
 * Moves a coordinate system's values into text fields and back. OnInitDialog fills the fields, a
 * value field that loses the focus has all of them reformatted, and OnOK reads them into the
 * system before the base closes the dialog. Angles are radians on the side of the fields and
 * degrees on the side of the system, so each crossing converts. How the last dialog ended stays in
 * s_accepted, one flag for the whole process.
 */
#include "vekDlgCsy.h"

#include "vekCallbackInfo.h"
#include "vekCoordinateSystem.h"
#include "vekDialogResource.h"
#include "vekDlgCsyTPL.h"
#include "vekGeometryConstants.h"
#include "vekValueFields.h"

#include "plButton.h"
#include "plEditControl.h"

#include <cmath>

namespace {

// The order is a rule: entries 0 to 2 are lengths, 3 to 5 are angles, and the same index finds the
// field in m_values.
const int VALUE_IDS[6] = {vekDlgCsy::IDC_X, vekDlgCsy::IDC_Y, vekDlgCsy::IDC_Z,
                          vekDlgCsy::IDC_THETA, vekDlgCsy::IDC_PSI, vekDlgCsy::IDC_PHI};

// Lives longer than any dialog, so WasAccepted can be asked once the dialog is gone; the next OK
// or Cancel overwrites it.
bool s_accepted = false;

// An angle in degrees moved into [0, 360).
double FullTurn(double degrees)
{
    // fmod keeps the sign of its first argument: 450 gives 90, while -90 stays -90 and becomes 270
    // by the addition below.
    double value = std::fmod(degrees, 360.0);
    if (value < 0.0)
        value += 360.0;
    // A tiny negative angle such as -1e-20 plus 360 rounds to exactly 360, which lies outside the
    // range, so it becomes 0.
    return value >= 360.0 ? 0.0 : value;
}

} // namespace

void vekDlgCsy::RegisterTemplate()
{
    auto r = &vekDialogResource::FromDialogUnits;
    vekDialogResource dialog = vekDialogResource::InDialogUnits(vekString("Coordinate System"), 300, 154);
    // These rectangles are left, top, width and height in dialog units, not two corners.
    dialog.AddControl("STATIC", vekString("Static"), 9002, r(7, 4, 19, 8))
        .AddControl("STATIC", vekString("Static"), 1000, r(40, 8, 240, 12))
        .AddControl("STATIC", vekString("Name"), 1145, r(120, 37, 34, 8))
        .AddControl("EDIT", vekString(), IDC_NAME, r(158, 35, 126, 14))
        .AddControl("BUTTON", vekString("Translation"), 1179, r(7, 52, 286, 32), platform::Button::ButtonGroupBox)
        .AddControl("STATIC", vekString("X"), 1181, r(14, 68, 10, 8))
        .AddControl("EDIT", vekString(), IDC_X, r(26, 66, 70, 14), platform::EditControl::EditRight)
        .AddControl("STATIC", vekString("Y"), 1182, r(106, 68, 10, 8))
        .AddControl("EDIT", vekString(), IDC_Y, r(118, 66, 70, 14), platform::EditControl::EditRight)
        .AddControl("STATIC", vekString("Z"), 1183, r(198, 68, 10, 8))
        .AddControl("EDIT", vekString(), IDC_Z, r(210, 66, 70, 14), platform::EditControl::EditRight)
        .AddControl("BUTTON", vekString("Rotation"), 1180, r(7, 87, 286, 32), platform::Button::ButtonGroupBox)
        .AddControl("STATIC", vekString("Theta"), 1184, r(10, 103, 24, 8))
        .AddControl("EDIT", vekString(), IDC_THETA, r(36, 101, 60, 14), platform::EditControl::EditRight)
        .AddControl("STATIC", vekString("Psi"), 1185, r(102, 103, 16, 8))
        .AddControl("EDIT", vekString(), IDC_PSI, r(120, 101, 68, 14), platform::EditControl::EditRight)
        .AddControl("STATIC", vekString("Phi"), 1186, r(192, 103, 16, 8))
        .AddControl("EDIT", vekString(), IDC_PHI, r(210, 101, 70, 14), platform::EditControl::EditRight)
        .AddControl("BUTTON", vekString("OK"), IDOK, r(244, 129, 22, 18), platform::Button::ButtonOwnerDraw)
        .AddControl("BUTTON", vekString("Cancel"), IDCANCEL, r(270, 129, 22, 18), platform::Button::ButtonOwnerDraw);
    vekDialogResource::Register(TEMPLATE_ID, dialog);
}

vekDlgCsy::vekDlgCsy(vekDlgCsyTPL& description)
    : vekDlgBase(nullptr, TEMPLATE_ID, 2714, 715), m_resolution(2), m_description(&description)
{
    if (vekDialogResource::Find(TEMPLATE_ID) == nullptr)
        RegisterTemplate();
    if (description.HasNamePattern())
        m_nameField.SetPattern(description.GetNamePatternText());
    // The title comes from the description, so adding and editing can be headed differently.
    SetTitleAndPictureId(9002, 281, 1000, description.GetTitle());
}

vekDlgCsy::~vekDlgCsy() = default;

vekCoordinateSystem* vekDlgCsy::GetCoordinateSystem()
{
    return m_description->GetCoordinateSystem();
}

const vekCoordinateSystem* vekDlgCsy::GetCoordinateSystemConst() const
{
    return m_description->GetCoordinateSystem();
}

vekEdit* vekDlgCsy::GetValueField(int id)
{
    for (int i = 0; i < 6; ++i) {
        if (VALUE_IDS[i] == id)
            return &m_values[i];
    }
    return nullptr;
}

bool vekDlgCsy::WasAccepted()
{
    return s_accepted;
}

void vekDlgCsy::DoDataExchange()
{
    vekDlgBase::DoDataExchange();
    BindControl(IDC_NAME, m_nameField);
    for (int i = 0; i < 6; ++i)
        BindControl(VALUE_IDS[i], m_values[i]);
}

bool vekDlgCsy::OnInitDialog()
{
    vekDlgBase::OnInitDialog();
    const vekCoordinateSystem* system = GetCoordinateSystemConst();
    double origin[3] = {0.0, 0.0, 0.0};
    double angles[3] = {0.0, 0.0, 0.0};
    // Only an existing system that is being edited supplies values; a new one starts from zeros.
    if (m_description->GetMode() == 1 && system != nullptr) {
        origin[0] = system->GetOrigin().GetX();
        origin[1] = system->GetOrigin().GetY();
        origin[2] = system->GetOrigin().GetZ();
        double degrees[3] = {0.0, 0.0, 0.0};
        system->GetEulerAngles(degrees[0], degrees[1], degrees[2], vekString(EULER_ORDER), true);
        // The angle is first brought into one turn and then to radians, as SetAngleField takes it:
        // -90 becomes 270 and then about 4.712.
        for (int i = 0; i < 3; ++i)
            angles[i] = FullTurn(degrees[i]) / vekDEGREES_PER_RADIAN;
    }
    for (int i = 0; i < 3; ++i) {
        SetLengthField(&m_values[i], origin[i], true);
        SetAngleField(&m_values[3 + i], angles[i]);
        m_values[i].SetChangeCallback(&vekDlgCsy::OnValueField, this);
        m_values[3 + i].SetChangeCallback(&vekDlgCsy::OnValueField, this);
    }
    const vekString name = system != nullptr ? system->GetName() : m_description->GetName();
    // An edited system keeps its name: the field is disabled and gets no callback, so the name
    // check never touches the OK button in this mode.
    if (m_description->GetMode() == 1) {
        m_nameField.SetText(name, false);
        m_nameField.Enable(false);
    } else {
        m_nameField.SetChangeCallback(&vekDlgCsy::OnNameField, this);
        m_nameField.SetText(name, true);
        m_nameField.SetFocus();
        // Called once directly, so that the OK button matches the proposed name before anything is
        // typed.
        OnNameChanged();
    }
    ReformatFields();
    return true;
}

void vekDlgCsy::ReadFields(double origin[3], double angles[3])
{
    // Callers must fill both arrays beforehand, since a blank angle field is skipped and its old
    // value stands.
    for (int i = 0; i < 3; ++i) {
        GetLengthField(&m_values[i], origin[i]);
        if (!m_values[3 + i].GetText().IsBlank())
            GetAngleField(&m_values[3 + i], angles[i]);
    }
}

void vekDlgCsy::ReformatFields()
{
    double origin[3] = {0.0, 0.0, 0.0};
    double angles[3] = {0.0, 0.0, 0.0};
    ReadFields(origin, angles);
    // A field without text is left that way; writing its starting value back would turn it into a
    // zero, and OnOK could no longer tell that it was empty.
    for (int i = 0; i < 3; ++i) {
        if (!m_values[i].GetText().IsEmpty())
            SetLengthField(&m_values[i], origin[i], true);
        if (!m_values[3 + i].GetText().IsBlank())
            SetAngleField(&m_values[3 + i], angles[i]);
    }
}

void vekDlgCsy::OnNameChanged()
{
    GetOkButton().Enable(m_description->ValidateName(m_nameField.GetText(), nullptr));
}

void vekDlgCsy::OnNameField(vekCallbackInfo* info)
{
    static_cast<vekDlgCsy*>(info->GetData())->OnNameChanged();
}

void vekDlgCsy::OnValueField(vekCallbackInfo* info)
{
    // Reformatting at every change would rewrite the text while the user is still typing.
    if (info->GetId() == vekEdit::NOTIFY_FOCUS_LEFT)
        static_cast<vekDlgCsy*>(info->GetData())->ReformatFields();
}

void vekDlgCsy::OnOK()
{
    vekCoordinateSystem* system = GetCoordinateSystem();
    if (system != nullptr) {
        // Empty fields keep the system's values.
        double origin[3] = {system->GetOrigin().GetX(), system->GetOrigin().GetY(), system->GetOrigin().GetZ()};
        double degrees[3] = {0.0, 0.0, 0.0};
        // Read without FullTurn, so an angle whose field is empty returns to the system as it was
        // given.
        system->GetEulerAngles(degrees[0], degrees[1], degrees[2], vekString(EULER_ORDER), true);
        double angles[3] = {degrees[0] / vekDEGREES_PER_RADIAN, degrees[1] / vekDEGREES_PER_RADIAN,
                            degrees[2] / vekDEGREES_PER_RADIAN};
        ReadFields(origin, angles);
        // The description carries its own copy of the name, so both are set to stay in step.
        system->SetName(m_nameField.GetText());
        m_description->SetName(m_nameField.GetText());
        system->GetOrigin().Set(origin[0], origin[1], origin[2]);
        // Back to degrees: a right angle arrives from its field as about 1.5708 and is set as 90.
        system->SetEulerAngles(angles[0] * vekDEGREES_PER_RADIAN, angles[1] * vekDEGREES_PER_RADIAN,
                               angles[2] * vekDEGREES_PER_RADIAN, vekString(EULER_ORDER));
    }
    // Set before the base ends the dialog, and also when there was no system to write to.
    s_accepted = true;
    vekDlgBase::OnOK();
}

void vekDlgCsy::OnCancel()
{
    // There is nothing to restore, because the system is written only in OnOK.
    s_accepted = false;
    vekDlgBase::OnCancel();
}
