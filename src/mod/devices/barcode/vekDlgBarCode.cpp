/*
 * Runs the barcode dialog: each change of symbology or text updates the barcode object or the
 * accepted text, and Redraw then paints a fresh bitmap for the picture control. Saving paints a
 * separate bitmap through the same barcode object. That object is only lent a surface, so both
 * paths attach a local one and detach it before it goes out of scope. OnInitDialog has to create
 * the barcode before anything can be drawn.
 */
#include "vekDlgBarCode.h"

#include "vekBitmapDC.h"
#include "vekDialogResource.h"
#include "vekFileName.h"

#include "plButton.h"
#include "plDesktop.h"
#include "plFileDialog.h"
#include "plImage.h"

namespace
{
// The strings are both the list's entries and the names given to CreateBarcodeByName, and
// OnSelChangeSymbology compares with "CodeEan13", so a renamed entry must be changed in those
// places too. The first entry is the initial choice.
const char* const kSymbologies[] = {"Code39", "Code93", "Code128A", "Code128B", "Code128C", "CodeI2of5", "CodeEan13"};
} // namespace

void vekDlgBarCode::RegisterTemplate()
{
    auto r = &vekDialogResource::FromDialogUnits;
    vekDialogResource dialog = vekDialogResource::InDialogUnits(vekString("Barcode"), 190, 150);
    // The constructor refers to 9002 and 1005 by number, and DoDataExchange binds the combo box,
    // edit, picture and Save button by their ids, so the ids must agree in all three places.
    dialog.AddControl("STATIC", vekString("Static"), 9002, r(7, 4, 19, 8))
        .AddControl("STATIC", vekString("Static"), 1005, r(40, 8, 140, 12))
        .AddControl("COMBOBOX", vekString(), IDC_SYMBOLOGY, r(7, 30, 80, 80), platform::ComboBox::ComboDropDownList)
        .AddControl("EDIT", vekString(), IDC_TEXT, r(95, 30, 88, 14))
        .AddControl("vekPicture", vekString(), IDC_PICTURE, r(7, 50, 176, 72))
        .AddControl("BUTTON", vekString("Save"), IDC_SAVE, r(130, 128, 22, 18), platform::Button::ButtonOwnerDraw)
        .AddControl("BUTTON", vekString("OK"), IDOK, r(160, 128, 22, 18), platform::Button::ButtonOwnerDraw);
    vekDialogResource::Register(TEMPLATE_ID, dialog);
}

vekDlgBarCode::vekDlgBarCode(platform::Window* parent) : vekDlgBase(parent, TEMPLATE_ID, 119, 0), m_saveButton(2756)
{
    // A template already registered under this id is reused, so further dialogs do not build it
    // again.
    if (vekDialogResource::Find(TEMPLATE_ID) == nullptr)
        RegisterTemplate();
    SetTitleAndPicture(9002, vekString("DLGBARCODE"), 1005, vekString("Barcode"));
}

vekDlgBarCode::~vekDlgBarCode() = default;

void vekDlgBarCode::FillSymbologyList(platform::ComboBox& combo)
{
    for (const char* name : kSymbologies)
        combo.AddString(name);
}

void vekDlgBarCode::DoDataExchange()
{
    vekDlgBase::DoDataExchange();
    BindControl(IDC_SYMBOLOGY, m_symbology);
    BindControl(IDC_TEXT, m_edit);
    BindControl(IDC_SAVE, m_saveButton);
    BindControl(IDC_PICTURE, m_picture);
}

bool vekDlgBarCode::OnInitDialog()
{
    vekDlgBase::OnInitDialog();
    FillSymbologyList(m_symbology);
    m_symbology.SetCurSel(0);
    m_barcode = CreateBarcodeByName(vekString(m_symbology.GetItemText(0).c_str()));
    m_acceptedText = "012345";
    m_edit.SetText(m_acceptedText);
    m_text = m_acceptedText.c_str();
    m_saveButton.LoadImage();
    Redraw();
    return true;
}

void vekDlgBarCode::OnOK()
{
    vekDlgBase::OnCancel();
}

bool vekDlgBarCode::OnKeyDown(int key)
{
    // Answering true here keeps both keys from the base class's handling.
    if (key == platform::KeyReturn || key == platform::KeyEscape)
        return true;
    return vekDlgBase::OnKeyDown(key);
}

void vekDlgBarCode::OnCommand(int id, int code)
{
    if (id == IDC_SYMBOLOGY && code == platform::ComboBox::ComboSelChange)
        OnSelChangeSymbology();
    else if (id == IDC_TEXT && code == platform::EditControl::EditChange)
        OnChangeText();
    else if (id == IDC_SAVE)
        OnSave();
}

void vekDlgBarCode::OnSelChangeSymbology()
{
    const int selected = m_symbology.GetCurSel();
    // With nothing selected the index is negative, and the first symbology is used instead of
    // reading an entry.
    const std::string name = selected >= 0 ? m_symbology.GetItemText(selected) : std::string(kSymbologies[0]);
    m_barcode = CreateBarcodeByName(vekString(name.c_str()));
    // Only the limit changes here; the text already accepted is not cut and is drawn in the new
    // symbology as it stands.
    m_limit = name == "CodeEan13" ? EAN13_LIMIT : TEXT_LIMIT;
    Redraw();
}

void vekDlgBarCode::OnChangeText()
{
    // With 20 characters accepted before a switch to the limit of 12, an edit to 19 passes because
    // it is no longer than the accepted text, while one to 21 is put back.
    const std::string text = m_edit.GetText();
    // Typing beyond the limit is refused; a text longer than the limit from before may stay
    // and shrink.
    if (text.size() > static_cast<size_t>(m_limit) && text.size() > m_acceptedText.size()) {
        // Should this raise another change notification, the restored text is not longer than the
        // accepted one, so it is not refused a second time.
        m_edit.SetText(m_acceptedText);
        return;
    }
    m_acceptedText = text;
    m_text = text.c_str();
    Redraw();
}

void vekDlgBarCode::Redraw()
{
    if (!m_barcode || !m_picture.IsCreated())
        return;
    vekBitmapDC surface(m_rect.Width(), m_rect.Height(), platform::Desktop::GetSystemColor(platform::Desktop::ColorButtonFace));
    m_barcode->SetText(m_text);
    m_barcode->SetDrawRect(m_rect);
    m_barcode->SetDeviceContext(&surface);
    const bool drawn = m_barcode->Draw();
    m_barcode->SetDeviceContext(nullptr);
    // After a failed drawing the control keeps the picture it had.
    if (drawn)
        m_picture.SetBitmap(*surface.GetBitmap());
}

bool vekDlgBarCode::SaveTo(const vekFileName& file)
{
    if (!m_barcode)
        return false;
    vekBitmapDC surface(m_rect);
    m_barcode->SetText(m_text);
    m_barcode->SetDrawRect(m_rect);
    m_barcode->SetDeviceContext(&surface);
    m_barcode->Draw();
    // Save comes before the detaching, while the barcode still has the surface it was drawn on.
    const bool saved = m_barcode->Save(file);
    m_barcode->SetDeviceContext(nullptr);
    return saved;
}

void vekDlgBarCode::OnSave()
{
    platform::FileDialog dialog;
    dialog.Setup(false, "Save Barcode", "bmp", std::string(),
                 "Bitmap Files (*.bmp; *.dib)|*.bmp;*.dib|Text Files (*.txt)|*.txt|All Files (*.*)|*.*");
    if (dialog.RunModal() != platform::FileDialog::AnswerOK)
        return;
    const std::vector<std::string>& chosen = dialog.GetChosenFiles();
    if (!chosen.empty())
        SaveTo(vekFileName(chosen.front().c_str()));
}
