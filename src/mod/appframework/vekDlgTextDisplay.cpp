/*
 * Shows a text in a resizable window and saves it to a file on request. Until the window exists
 * m_text is the only copy; from then on SetText writes to both m_text and the field, and GetText
 * takes the field's content back before answering. OnSave therefore writes what the field holds.
 */
#include "vekDlgTextDisplay.h"

#include "vekDialogResource.h"
#include "vekDlgFileBase.h"
#include "vekFile.h"
#include "vekMessageBox.h"
#include "vekOemInfo.h"

#include "plMessageLoop.h"

#include <cstdio>
#include <string>

namespace {

// The template takes these sizes without conversion from dialog units, and its rectangles give
// left, top, right and bottom. The Close button runs from 473 to 513 and from 338 to 372, which
// makes it 40 wide and 34 high.
constexpr int WIDTH = 520;
constexpr int HEIGHT = 380;

vekString HeaderBitmap()
{
    return vekString(vekOemInfo::GetCurrentRow() == 6 ? "BRANTELDLGCOMMAND" : "DLGCOMMAND");
}

} // namespace

void vekDlgTextDisplay::RegisterTemplate()
{
    vekDialogResource dialog(vekString("Text Display"), WIDTH, HEIGHT);
    dialog.AddControl("STATIC", vekString(), 9002, platform::Rect{7, 7, 39, 39})
        .AddControl("STATIC", vekString(), 1005, platform::Rect{46, 12, 400, 34})
        .AddControl(platform::TextView::ClassName, vekString(), IDC_TEXT, platform::Rect{7, 46, WIDTH - 7, HEIGHT - 50},
                    platform::TextView::TextReadOnly)
        .AddControl("BUTTON", vekString("Save\tSave the displayed text"), IDC_SAVE,
                    platform::Rect{7, HEIGHT - 42, 47, HEIGHT - 8})
        .AddControl("BUTTON", vekString("&Close"), IDOK, platform::Rect{WIDTH - 47, HEIGHT - 42, WIDTH - 7, HEIGHT - 8});
    vekDialogResource::Register(TEMPLATE_ID, dialog);
}

vekDlgTextDisplay::vekDlgTextDisplay(platform::Window* parent, const vekString& title, const vekString& text)
    : vekDlgResizer(parent, TEMPLATE_ID, 2714, 0), m_text(text), m_saveButton(2756)
{
    if (vekDialogResource::Find(TEMPLATE_ID) == nullptr)
        RegisterTemplate();
    SetTitleAndPicture(9002, HeaderBitmap(), 1005, title);
}

vekDlgTextDisplay::~vekDlgTextDisplay() = default;

void vekDlgTextDisplay::SetText(const vekString& text, bool append)
{
    if (append)
        m_text += text;
    else
        m_text = text;
    // The field gets the whole text again, also after an append. Before the window exists the text
    // is only stored, and OnInitDialog shows it.
    if (m_field.IsCreated())
        m_field.SetText(std::string(m_text.GetString(), m_text.Length()));
}

vekString vekDlgTextDisplay::GetText()
{
    if (m_field.IsCreated()) {
        const std::string shown = m_field.GetText();
        // Emptied first because Append adds to what is there. The size is passed along, so the
        // text is not cut at a null character.
        m_text = vekString();
        m_text.Append(shown.data(), static_cast<int>(shown.size()));
    }
    return m_text;
}

int vekDlgTextDisplay::DoModal()
{
    if (platform::MessageLoop::IsOffscreen()) {
        std::fprintf(stderr, "%s\n%s\n", GetTitleText().GetString(), m_text.GetString());
        std::fflush(stderr);
        return IDOK;
    }
    return vekDlgResizer::DoModal();
}

void vekDlgTextDisplay::ShowText(const vekString& title, const vekString& text)
{
    vekDlgTextDisplay dialog(nullptr, title, text);
    // The dialog can be a local object because DoModal returns only when it has been closed or its
    // text printed.
    dialog.DoModal();
}

void vekDlgTextDisplay::DoDataExchange()
{
    vekDlgResizer::DoDataExchange();
    BindControl(IDC_TEXT, m_field);
    BindControl(IDC_SAVE, m_saveButton);
}

bool vekDlgTextDisplay::OnInitDialog()
{
    vekDlgResizer::OnInitDialog();
    m_field.SetFixedPitchFont();
    m_field.SetText(std::string(m_text.GetString(), m_text.Length()));
    // The field takes up all the extra room, while the save button follows the bottom edge and
    // keeps its horizontal place.
    AddToLayout(&m_field, LAYOUT_STRETCH_RIGHT | LAYOUT_STRETCH_DOWN);
    AddToLayout(&m_saveButton, LAYOUT_MOVE_DOWN);
    m_saveButton.SetImageId(2756);
    SetBottomMargin(2);
    return true;
}

void vekDlgTextDisplay::OnCommand(int id, int code)
{
    if (id == IDC_SAVE)
        OnSave();
    else
        vekDlgResizer::OnCommand(id, code);
}

void vekDlgTextDisplay::OnSave()
{
    const vekString chosen = AskSaveFile();
    // A cancelled file dialog answers an empty path, and no file is touched.
    if (chosen.IsEmpty())
        return;
    const vekString text = GetText();
    vekFile file(chosen.GetString(), 'w');
    // Nothing is written unless the file could be opened for writing.
    const bool written = file.IsWritable() && file.WriteBlock(text.GetString(), static_cast<size_t>(text.Length()));
    // Close stands first so that it runs even after a failed write; the other way round, the short
    // circuit would skip it. A failure in closing is reported as well, since buffered data may not
    // reach the file until then.
    if (!file.Close() || !written)
        vekMessageBox(vekString("Failed to save file")).ShowOK();
}

vekString vekDlgTextDisplay::AskSaveFile()
{
    // In the filter, labels and patterns alternate between single bars, and a double bar ends the
    // list.
    vekDlgFileBase dialog(0, vekString("Save Displayed Text"), vekString("txt"), vekString(),
                          vekString("Txt files (*.txt) |*.txt|All files (*.*)|*.*||"), 0, 1);
    if (dialog.DoModal() != vekDlgFileBase::IDOK)
        return vekString();
    return vekString(dialog.GetChosenFile());
}
