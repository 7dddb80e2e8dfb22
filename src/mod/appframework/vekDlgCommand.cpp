/*
 * Builds the command log window, fills its list and keeps the recording. The constructor only
 * registers the layout and fixes the recording path; CreateModeless makes the window, whose
 * controls are bound in DoDataExchange and arranged in OnInitDialog. Every incoming entry passes
 * AddEntry, which treats the list and the recording file as two separate destinations. OnRecord
 * switches m_recording and starts and ends the life of the file, while Record only appends to it.
 * Recording and log are both saved through AskSaveFile, so they share one remembered folder.
 */
#include "vekDlgCommand.h"

#include "vekCommandWindowEntry.h"
#include "vekDialogResource.h"
#include "vekDlgFile.h"
#include "vekFile.h"
#include "vekFileName.h"
#include "vekFileUtils.h"
#include "vekMessageBox.h"
#include "vekPageToolBar.h"
#include "vekPathUtils.h"
#include "vekStringArray.h"
#include "vekTimeStamp.h"

#include "plComboBox.h"
#include "plListView.h"

namespace {

// The save dialogs keep their folder under this key of the file dialog's section.
const char* const SAVE_FOLDER_KEY = "SaveLog";

// Where the dialog sits in its view: at the top left, filling it as the view passes sizes on.
constexpr int WIDTH = 600;
constexpr int HEIGHT = 400;

} // namespace

void vekDlgCommand::RegisterTemplate()
{
    // Right and bottom edges are derived from WIDTH and HEIGHT, so the controls follow when either
    // changes: at 600 by 400 the list ends at 593 and 334, and the command box spans 130 to 540.
    // The list is owner-data, so its control knows only a row count, which OnInitDialog has to
    // supply for rows logged earlier.
    vekDialogResource dialog(vekString("Command Log"), WIDTH, HEIGHT);
    dialog.AddControl("STATIC", vekString(), IDC_PICTURE, platform::Rect{7, 7, 39, 39})
        .AddControl("STATIC", vekString(), IDC_TITLE, platform::Rect{46, 12, 400, 34})
        .AddControl(platform::ListView::ClassName, vekString(), IDC_LIST, platform::Rect{7, 46, WIDTH - 7, HEIGHT - 66},
                    platform::ListView::ListReport | platform::ListView::ListOwnerData)
        .AddControl("STATIC", vekString(), IDC_SEND_GROUP, platform::Rect{7, HEIGHT - 60, WIDTH - 7, HEIGHT - 7})
        .AddControl(platform::ComboBox::ClassName, vekString(), IDC_COMMAND,
                    platform::Rect{130, HEIGHT - 46, WIDTH - 60, HEIGHT - 22}, platform::ComboBox::ComboDropDown)
        .AddControl("BUTTON", vekString("Send\tSend selected command to server"), IDC_SEND,
                    platform::Rect{WIDTH - 52, HEIGHT - 50, WIDTH - 14, HEIGHT - 17});
    vekDialogResource::Register(TEMPLATE_ID, dialog);
}

vekDlgCommand::vekDlgCommand(platform::Window* parent, const vekString& headerBitmap, const vekString& title)
    : vekDlgResizer(parent, TEMPLATE_ID, 0, 0), m_sendButton(213)
{
    // A layout registered by an earlier log is reused.
    if (vekDialogResource::Find(TEMPLATE_ID) == nullptr)
        RegisterTemplate();
    SetTitleAndPicture(IDC_PICTURE, headerBitmap, IDC_TITLE, title);
    // The file name is appended as it stands, so the folder text has to end with a separator.
    m_recordingFile = GetTempDirectory();
    m_recordingFile += "CommandRecording.dme";
    m_commandBox.SetSwallowEscape(true);
}

vekDlgCommand::~vekDlgCommand()
{
    // m_toolBar is declared first and would be destroyed last of the members; the reset ends it
    // while m_sendGroup, in which it was laid out, still exists.
    m_toolBar.reset();
}

bool vekDlgCommand::CreateModeless()
{
    return Create();
}

bool vekDlgCommand::CreateDialogWindow(const vekDialogResource& resource, platform::Window* parent)
{
    // A dialog with a host is a child window of the host; without one it stands alone.
    if (parent == nullptr || !parent->IsCreated())
        return vekDlgResizer::CreateDialogWindow(resource, parent);
    // The child style given here is what IsHosted tests later. The log starts at the host's origin
    // with the size of its layout.
    return platform::Window::Create(platform::DialogClassName, std::string(), platform::StyleChild,
                                    platform::Rect{0, 0, resource.GetWidth(), resource.GetHeight()}, parent,
                                    GetTemplateId());
}

void vekDlgCommand::DoDataExchange()
{
    vekDlgResizer::DoDataExchange();
    BindControl(IDC_LIST, m_list);
    BindControl(IDC_COMMAND, m_commandBox);
    BindControl(IDC_SEND, m_sendButton);
    BindControl(IDC_SEND_GROUP, m_sendGroup);
}

bool vekDlgCommand::OnInitDialog()
{
    vekDlgResizer::OnInitDialog();
    m_toolBar = std::make_unique<vekPageToolBar>(this);
    m_toolBar->AddControl(vekPageToolBar::KIND_BUTTON, ID_CLEAR, 2752, vekString("Clear log window contents"), true);
    m_toolBar->AddControl(vekPageToolBar::KIND_BUTTON, ID_RECORD, 253,
                          vekString("Record DME commands from this point onwards"), true);
    m_toolBar->AddControl(vekPageToolBar::KIND_BUTTON, ID_SAVE_LOG, 2756, vekString("Save log window contents"), true);
    // The buttons must be added before this call, which places them in the send group.
    m_toolBar->LayoutIn(m_sendGroup);
    m_sendButton.SetImageId(213);
    AddToLayout(&m_sendButton, 0x32);
    AddToLayout(&m_sendGroup, 0x26);
    AddToLayout(&m_commandBox, 0x06);
    AddToLayout(&m_list, 0x0C);
    // Sorting would break the order of arrival that makes the list a log.
    m_list.SetSortEnabled(false);
    // Entries logged before the window existed are shown with it.
    m_list.SetItemCount(m_list.GetVirtualRowCount());
    return true;
}

void vekDlgCommand::OnCommand(int id, int code)
{
    switch (id) {
    case ID_CLEAR: OnClear(); return;
    case ID_SAVE_LOG: OnSaveLog(); return;
    case ID_RECORD: OnRecord(); return;
    default: vekDlgResizer::OnCommand(id, code); return;
    }
}

void vekDlgCommand::OnOK()
{
    if (!IsHosted())
        vekDlgResizer::OnOK();
}

void vekDlgCommand::OnCancel()
{
    if (!IsHosted())
        vekDlgResizer::OnCancel();
}

bool vekDlgCommand::IsHosted() const
{
    // Both tests are needed: a modal log must be able to end, and a modeless one without the child
    // style is a window of its own.
    return !IsModal() && (GetStyle() & platform::StyleChild) != 0;
}

void vekDlgCommand::SetCommandList(const vekStringArray& commands)
{
    m_commandBox.Assign(commands);
}

int vekDlgCommand::OnEvent(int /*code*/, void* /*data*/)
{
    return 0;
}

void vekDlgCommand::AddEntry(const vekCommandWindowEntry& entry, int /*flag*/)
{
    // Accept is asked only when a filter is set; without one every entry is listed.
    if (!HasFilter() || Accept(entry))
        m_list.AddEntry(entry);
    if (m_recording)
        Record(entry);
}

void vekDlgCommand::Record(const vekCommandWindowEntry& entry)
{
    // Returning here leaves the counter alone, so entries that are no commands make no gaps in the
    // numbers.
    const vekString line = m_list.MakeDMELine(entry.GetColumn(0), entry.GetColumn(1), entry.GetColumn(2));
    if (line.IsEmpty())
        return;
    vekString text;
    // The number has at least four digits: 7 gives "C0007", 12345 gives "C12345".
    text.Format("C%04d %s\r\n", m_recordedLine, line.GetString());
    // A file that cannot be opened loses the line (the file reports it); the number goes on.
    vekFile file(m_recordingFile.GetString(), 'a');
    if (file.IsWritable())
        file.WriteString(text.GetString(), true);
    // Closing after each line leaves no handle of ours open when OnRecord copies and removes the
    // file.
    file.Close();
    ++m_recordedLine;
}

void vekDlgCommand::Clear()
{
    m_list.DeleteAllRows();
}

void vekDlgCommand::AddClientRow(const char* text)
{
    vekCommandWindowEntry row;
    row.SetColumn(0, vekString("Client"));
    row.SetColumn(1, vekString(" "));
    row.SetColumn(2, vekString(text));
    m_list.AddEntry(row);
}

void vekDlgCommand::OnRecord()
{
    vekButton* button = m_toolBar != nullptr ? m_toolBar->FindButton(ID_RECORD) : nullptr;
    // The button's state is read before it is flipped, so wasPressed means that a recording was
    // running. Without a toolbar m_recording answers instead.
    const bool wasPressed = button != nullptr ? button->IsChecked() : m_recording;
    if (button != nullptr)
        button->SetChecked(!wasPressed);
    if (!wasPressed) {
        m_recording = true;
        // Each recording counts from 1, so its first command is C0001.
        m_recordedLine = 1;
        AddClientRow("Begin Recording");
    } else {
        // Cleared before the save dialog opens, so that entries arriving meanwhile are not
        // appended to the file about to be copied.
        m_recording = false;
        // The file comes into being with the first recorded line; without one there is nothing to
        // save and no question is asked.
        if (GetPathType(m_recordingFile.GetString()) == vekPATH_FILE) {
            vekString proposed("DME_");
            proposed += GetCompactDateTime(3);
            const vekString chosen = AskSaveFile(vekString("Save recording"), proposed, "dme",
                                                 "DME files (*.dme) |*.dme|All files (*.*)|*.*||");
            if (!chosen.IsEmpty() && !CopyFileTo(m_recordingFile.GetString(), chosen.GetString(), true))
                vekMessageBox(vekString("Failed to save file")).ShowOK();
        }
        AddClientRow("End Recording");
    }
    // Needed on both paths: at the start it removes leftovers, because Record appends and would
    // continue an old file; at the end it drops the working copy.
    RemoveFile(m_recordingFile.GetString());
}

void vekDlgCommand::OnSaveLog()
{
    vekString proposed("Log_");
    proposed += GetCompactDateTime(3);
    const vekString chosen =
        AskSaveFile(vekString("Save log file"), proposed, "log",
                    "log files (*.log) |*.log|DME files (*.dme) |*.dme|All files (*.*)|*.*||");
    if (chosen.IsEmpty())
        return;
    // A file that cannot be opened or written is reported by the list; the rows stay.
    vekFile file(chosen.GetString(), 'w');
    // The suffix of the chosen name decides, not the filter picked in the dialog: "a.dme" gets the
    // DME form, "a.txt" the log form.
    if (vekFileName(chosen).GetSuffix() == "dme")
        m_list.SaveAsDME(&file);
    else
        m_list.SaveAsLog(&file);
    // Close can still fail after the rows were written, so its answer is checked too; a file that
    // never opened is skipped.
    if (file.IsOpen() && !file.Close())
        vekMessageBox(vekString("Failed to save file")).ShowOK();
}

vekString vekDlgCommand::AskSaveFile(const vekString& title, const vekString& proposedName, const char* extension,
                                     const char* filter)
{
    // The folder of the last saved log or recording is offered again, also after a restart.
    vekDlgFile dialog(vekString(SAVE_FOLDER_KEY), proposedName, vekDlgFile::MODE_SAVE, title, vekString(extension),
                      vekString(), vekString(filter), 0);
    if (dialog.DoModal() != vekDlgFileBase::IDOK)
        return vekString();
    return vekString(dialog.GetChosenFile());
}
