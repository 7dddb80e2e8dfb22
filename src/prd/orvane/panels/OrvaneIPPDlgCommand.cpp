/*
 * Shows the I++ traffic and keeps the header title and the report button in step with the event
 * target. Requests leave through OrvanePanelEvent::Send, and notices arrive in OnEvent.
 * CODE_SHOW_REPORT goes both ways: a click flips the button and sends the new state, while an
 * incoming notice only sets the button and sends nothing, so the two cannot echo each other.
 */
#include "OrvaneIPPDlgCommand.h"

#include "OrvaneCommandLogLayout.h"
#include "OrvanePanelEvent.h"
#include "vekButton.h"
#include "vekConfig.h"
#include "vekFileName.h"
#include "vekPageToolBar.h"

namespace {

// The Command column: its place and designed width.
constexpr int COMMAND_COLUMN = 2;
constexpr int COMMAND_WIDTH = 500;

} // namespace

OrvaneIPPDlgCommand::OrvaneIPPDlgCommand(platform::Window* parent, const vekString& headerBitmap)
    : vekDlgCommand(parent, headerBitmap, vekString("Command Log"))
{
}

OrvaneIPPDlgCommand::~OrvaneIPPDlgCommand() = default;

bool OrvaneIPPDlgCommand::LayoutControls(platform::Rect& reference, const platform::Rect& newClient)
{
    // The base goes first, because the Command column is fitted to the list's client width after
    // the resize.
    const bool laid = vekDlgCommand::LayoutControls(reference, newClient);
    OrvaneCommandLogLayout::FitTextColumn(*this, COMMAND_COLUMN, COMMAND_WIDTH);
    return laid;
}

bool OrvaneIPPDlgCommand::OnInitDialog()
{
    vekDlgCommand::OnInitDialog();
    OrvaneCommandLogLayout::HideSendControls(*this);
    OrvaneCommandLogLayout::MoveControl(*this, IDC_LIST, 10, 100);
    GetList().SetFullRowSelect(true);
    const OrvaneCommandLogLayout::Column columns[] = {
        {"Status", 65}, {"Tag", 50}, {"Command", COMMAND_WIDTH}, {"Timestamp", 75}};
    OrvaneCommandLogLayout::SetColumns(*this, columns, 4);
    // The time stamp is widened before the Command column is fitted, since the latter gets only
    // what the other columns leave.
    OrvaneCommandLogLayout::FitTimestampColumn(*this);
    OrvaneCommandLogLayout::FitTextColumn(*this, COMMAND_COLUMN, COMMAND_WIDTH);
    if (GetToolBar() != nullptr)
        GetToolBar()->RemoveControl(ID_RECORD);
    OrvaneCommandLogLayout::AddToggleButton(*this, ID_SHOW_REPORT_VIEW, 10023, "Show Report View");
    // This has to follow the last button added; a derived dialog that adds more must call it
    // again.
    OrvaneCommandLogLayout::RelayoutToolBar(*this);
    LoadFilters();
    return true;
}

vekButton* OrvaneIPPDlgCommand::FindToolButton(int id) const
{
    return GetToolBar() != nullptr ? GetToolBar()->FindButton(id) : nullptr;
}

bool OrvaneIPPDlgCommand::IsReportViewPressed() const
{
    const vekButton* button = FindToolButton(ID_SHOW_REPORT_VIEW);
    return button != nullptr && button->IsChecked();
}

int OrvaneIPPDlgCommand::OnEvent(int code, void* data)
{
    switch (code) {
    case OrvanePanelEvent::CODE_RELOAD_MASTER:
        ReloadMaster();
        return 1;
    case OrvanePanelEvent::CODE_NO_MASTERS:
        SetTitle(vekString("Command Log"));
        return 1;
    case OrvanePanelEvent::CODE_MASTER_IN_USE:
        // Without data the title stays as it was, yet the code still counts as handled; an empty
        // name shows "Master: Not Set".
        if (data != nullptr)
            ShowMaster(*static_cast<const vekString*>(data));
        return 1;
    case OrvanePanelEvent::CODE_SHOW_REPORT:
        if (vekButton* button = FindToolButton(ID_SHOW_REPORT_VIEW))
            button->SetChecked(data != nullptr && *static_cast<const bool*>(data));
        return 0;
    default: return 0;
    }
}

void OrvaneIPPDlgCommand::OnShowReportView()
{
    vekButton* button = FindToolButton(ID_SHOW_REPORT_VIEW);
    if (button == nullptr)
        return;
    button->SetChecked(!button->IsChecked());
    const vekString shown(button->IsChecked() ? "true" : "false");
    OrvanePanelEvent::Send(GetEventTarget(), OrvanePanelEvent::CODE_SHOW_REPORT, nullptr, &shown);
}

void OrvaneIPPDlgCommand::ReloadMaster()
{
    vekFileName master(vekConfig().ReadSectionString("MasterData", "LastSaved", "").GetString());
    const int result = OrvanePanelEvent::Send(GetEventTarget(), OrvanePanelEvent::CODE_LOAD_MASTER, &master);
    // Only the answer 1 counts as loaded. Any other result passes an empty name, even when
    // LastSaved held one, so the title does not show a master that failed to load.
    ShowMaster(result == 1 ? master.GetName() : vekString());
}

void OrvaneIPPDlgCommand::ShowMaster(const vekString& name)
{
    SetTitle(vekString("Master: ") + (name.IsEmpty() ? vekString("Not Set") : name));
}

void OrvaneIPPDlgCommand::OnCommand(int id, int code)
{
    if (id == ID_SHOW_REPORT_VIEW) {
        OnShowReportView();
        return;
    }
    vekDlgCommand::OnCommand(id, code);
}

bool OrvaneIPPDlgCommand::OnKeyDown(int key)
{
    if (OrvaneCommandLogLayout::IsSwallowedKey(key))
        return true;
    return vekDlgCommand::OnKeyDown(key);
}
