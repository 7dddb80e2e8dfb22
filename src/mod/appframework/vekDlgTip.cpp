/*
 * Edits the radius, length, offset, direction and disc flag of a stylus tip. The values start from
 * the parameter list in mode 1 of the description and from fixed defaults otherwise, pass through
 * the members into the fields, and return the same way. ReadFields and WriteFields move them
 * between members and fields, ReadParams and SaveParamList between members and list. The list is
 * written in OnOK alone, so a cancelled dialog leaves it as it was.
 */
#include "vekDlgTip.h"

#include "vekCallbackInfo.h"
#include "vekDialogResource.h"
#include "vekParameterList.h"
#include "vekValueFields.h"

#include "plButton.h"
#include "plEditControl.h"

namespace {

// Field order: radius, length, I, J, K, X, Y, Z.
const int FIELD_IDS[8] = {vekDlgTip::IDC_RADIUS, vekDlgTip::IDC_LENGTH, vekDlgTip::IDC_I, vekDlgTip::IDC_J,
                          vekDlgTip::IDC_K,      vekDlgTip::IDC_X,      vekDlgTip::IDC_Y, vekDlgTip::IDC_Z};

// ReadParams and SaveParamList share these names, so a saved list can be read back. Changing one
// cuts the link to lists that were written with the old name.
const char* const RADIUS = "Radius";
const char* const LENGTH = "Length";
const char* const OFFSET_NAMES[3] = {"OffsetX", "OffsetY", "OffsetZ"};
const char* const VECTOR_NAMES[3] = {"VectorI", "VectorJ", "VectorK"};
const char* const IS_DISC = "IsDisc";

} // namespace

void vekDlgTip::RegisterTemplate()
{
    auto r = &vekDialogResource::FromDialogUnits;
    const uint32_t right = platform::EditControl::EditRight;
    vekDialogResource dialog = vekDialogResource::InDialogUnits(vekString("Tip"), 240, 160);
    dialog.AddControl("STATIC", vekString("Static"), 9002, r(7, 4, 19, 8))
        .AddControl("STATIC", vekString("Static"), 1000, r(40, 8, 190, 12))
        .AddControl("BUTTON", vekString("Disc Stylus"), IDC_DISC, r(6, 55, 70, 10), platform::Button::ButtonAutoCheckBox)
        .AddControl("STATIC", vekString("Radius"), 1150, r(110, 40, 34, 8))
        .AddControl("EDIT", vekString(), IDC_RADIUS, r(147, 38, 70, 14), right)
        .AddControl("STATIC", vekString("Length"), 1151, r(110, 58, 34, 8))
        .AddControl("EDIT", vekString(), IDC_LENGTH, r(147, 56, 70, 14), right)
        .AddControl("STATIC", vekString("Offset"), 1154, r(4, 72, 232, 28))
        .AddControl("EDIT", vekString(), IDC_X, r(14, 80, 66, 14), right)
        .AddControl("EDIT", vekString(), IDC_Y, r(86, 80, 66, 14), right)
        .AddControl("EDIT", vekString(), IDC_Z, r(158, 80, 66, 14), right)
        .AddControl("STATIC", vekString("Vector"), 1155, r(4, 102, 232, 28))
        .AddControl("EDIT", vekString(), IDC_I, r(14, 110, 66, 14), right)
        .AddControl("EDIT", vekString(), IDC_J, r(86, 110, 66, 14), right)
        .AddControl("EDIT", vekString(), IDC_K, r(158, 110, 66, 14), right)
        .AddControl("BUTTON", vekString("OK"), IDOK, r(186, 136, 22, 18), platform::Button::ButtonOwnerDraw)
        .AddControl("BUTTON", vekString("Cancel"), IDCANCEL, r(212, 136, 22, 18), platform::Button::ButtonOwnerDraw);
    vekDialogResource::Register(TEMPLATE_ID, dialog);
}

vekDlgTip::vekDlgTip(platform::Window* parent, const vekDlgTemplate& description, vekParameterList* list)
    : vekDlgBase(parent, TEMPLATE_ID, 2714, 715), m_vector(0.0, 0.0, 0.0), m_description(description), m_list(list)
{
    if (vekDialogResource::Find(TEMPLATE_ID) == nullptr)
        RegisterTemplate();
    SetTitleAndPictureId(9002, 256, 1000, m_description.GetTitle());
}

vekDlgTip::~vekDlgTip() = default;

vekEdit* vekDlgTip::GetValueField(int id)
{
    // FIELD_IDS and m_fields run in parallel: IDC_I stands at index 2, so it answers m_fields[2].
    // An id that is not in the table gives null, which the caller has to check for.
    for (int i = 0; i < 8; ++i) {
        if (FIELD_IDS[i] == id)
            return &m_fields[i];
    }
    return nullptr;
}

void vekDlgTip::ReadParams(const vekParameterList& list)
{
    // Each member is passed as its own default, so a value missing from the list keeps what it
    // had. A list that holds just "Radius" changes m_radius and nothing else.
    m_radius = list.GetDouble(RADIUS, m_radius);
    m_length = list.GetDouble(LENGTH, m_length);
    for (int i = 0; i < 3; ++i) {
        m_offset[i] = list.GetDouble(OFFSET_NAMES[i], m_offset[i]);
        m_vector[i] = list.GetDouble(VECTOR_NAMES[i], m_vector[i]);
    }
    m_isDisc = list.GetBool(IS_DISC, m_isDisc);
}

void vekDlgTip::SaveParamList(vekParameterList& list) const
{
    list.SetDouble(RADIUS, m_radius);
    list.SetDouble(LENGTH, m_length);
    for (int i = 0; i < 3; ++i)
        list.SetDouble(OFFSET_NAMES[i], m_offset[i]);
    for (int i = 0; i < 3; ++i)
        list.SetDouble(VECTOR_NAMES[i], m_vector[i]);
    list.SetBool(IS_DISC, m_isDisc);
}

void vekDlgTip::DoDataExchange()
{
    vekDlgBase::DoDataExchange();
    BindControl(IDC_DISC, m_discBox);
    // Binding in table order fixes the meaning of the indexes used in WriteFields and ReadFields:
    // 0 is the radius, 1 the length, 2 to 4 the vector and 5 to 7 the offset.
    for (int i = 0; i < 8; ++i)
        BindControl(FIELD_IDS[i], m_fields[i]);
}

bool vekDlgTip::OnInitDialog()
{
    vekDlgBase::OnInitDialog();
    // Mode 1 without a list also gets the defaults.
    if (m_description.GetMode() == 1 && m_list != nullptr) {
        ReadParams(*m_list);
    } else {
        // The default tip has radius 1 and length 21, points along negative Z and has no offset.
        m_radius = 1.0;
        m_length = 21.0;
        m_vector = vekVector(0.0, 0.0, -1.0);
        m_offset = vekCoordinate(0.0, 0.0, 0.0);
    }
    m_discBox.SetChecked(m_isDisc);
    WriteFields();
    // Attached after the fields have been filled, so the first WriteFields cannot call back into
    // OnValueField.
    for (vekEdit& field : m_fields)
        field.SetChangeCallback(&vekDlgTip::OnValueField, this);
    if (m_description.GetMode() != 1)
        m_fields[0].SetFocus();
    return true;
}

void vekDlgTip::WriteFields()
{
    SetLengthField(&m_fields[0], m_radius, true);
    SetLengthField(&m_fields[1], m_length, true);
    for (int i = 0; i < 3; ++i) {
        // For i = 2 this is K in field 4, and the next line is Z in field 7. Vector and offset go
        // through different functions, and ReadFields must use the matching counterpart for each.
        SetEditLengthField(&m_fields[2 + i], m_vector[i], true);
        SetLengthField(&m_fields[5 + i], m_offset[i], true);
    }
}

void vekDlgTip::ReadFields()
{
    GetLengthField(&m_fields[0], m_radius);
    GetLengthField(&m_fields[1], m_length);
    for (int i = 0; i < 3; ++i) {
        GetEditLengthField(&m_fields[2 + i], m_vector[i]);
        GetLengthField(&m_fields[5 + i], m_offset[i]);
    }
}

void vekDlgTip::OnValueField(vekCallbackInfo* info)
{
    if (info->GetId() != vekEdit::NOTIFY_FOCUS_LEFT)
        return;
    auto* dialog = static_cast<vekDlgTip*>(info->GetData());
    dialog->ReadFields();
    dialog->WriteFields();
}

void vekDlgTip::OnOK()
{
    // Read once more, because the field that has the focus may not have reported its text yet.
    ReadFields();
    // Has to come after reading and before saving, so that the list receives a unit vector: 0, 3,
    // 4 becomes 0, 0.6, 0.8.
    m_vector.Normalise();
    m_isDisc = m_discBox.IsChecked();
    // Without a list the result stays in the members.
    if (m_list != nullptr)
        SaveParamList(*m_list);
    vekDlgBase::OnOK();
}

void vekDlgTip::OnCancel()
{
    // The members are reset, not put back to their values on entry: radius and length become 0,
    // unlike the 1 and 21 of a new tip.
    m_radius = 0.0;
    m_length = 0.0;
    m_vector = vekVector(0.0, 0.0, -1.0);
    m_offset = vekCoordinate(0.0, 0.0, 0.0);
    vekDlgBase::OnCancel();
}
