/*
 * Shows the same kind of four-column log but keeps the Send controls in use below the list. The
 * toolbar's buttons, the command box and Send share the Send group's area, so OnInitDialog moves
 * that group and adds the last button before RelayoutToolBar fits everything to it. Later resizes
 * refit only the Command column here, after the base has laid out the controls.
 */
#include "OrvaneIPPMillDlgCommand.h"

#include "OrvaneCommandLogLayout.h"
#include "vekPageToolBar.h"

#include "plFont.h"

namespace {

// The Command column: its place and designed width.
constexpr int MILL_COMMAND_COLUMN = 2;
constexpr int MILL_COMMAND_WIDTH = 500;

} // namespace

OrvaneIPPMillDlgCommand::OrvaneIPPMillDlgCommand(platform::Window* parent, const vekString& headerBitmap)
    : vekDlgCommand(parent, headerBitmap, vekString("Command Log"))
{
}

OrvaneIPPMillDlgCommand::~OrvaneIPPMillDlgCommand() = default;

bool OrvaneIPPMillDlgCommand::LayoutControls(platform::Rect& reference, const platform::Rect& newClient)
{
    const bool laid = vekDlgCommand::LayoutControls(reference, newClient);
    OrvaneCommandLogLayout::FitTextColumn(*this, MILL_COMMAND_COLUMN, MILL_COMMAND_WIDTH);
    return laid;
}

bool OrvaneIPPMillDlgCommand::OnInitDialog()
{
    vekDlgCommand::OnInitDialog();
    const OrvaneCommandLogLayout::Column columns[] = {
        {"Status", 65}, {"Tag", 50}, {"Command", MILL_COMMAND_WIDTH}, {"Timestamp", 75}};
    OrvaneCommandLogLayout::SetColumns(*this, columns, 4);
    OrvaneCommandLogLayout::FitTimestampColumn(*this);
    OrvaneCommandLogLayout::FitTextColumn(*this, MILL_COMMAND_COLUMN, MILL_COMMAND_WIDTH);
    GetList().SetFullRowSelect(true);
    OrvaneCommandLogLayout::MoveControl(*this, IDC_LIST, 10, 73);
    if (GetToolBar() != nullptr)
        GetToolBar()->RemoveControl(ID_RECORD);
    OrvaneCommandLogLayout::AddButton(*this, ID_SHOW_REPORT_VIEW, 10023, "Show Report View");

    GetSendButton().Enable(true);
    GetSendButton().SetKeyboardMode(true);
    GetCommandBox().Enable(true);
    platform::FontDescription fixed;
    fixed.faceName = "Monospace";
    fixed.pitchAndFamily = 1;   // fixed pitch
    GetCommandBox().SetFont(platform::Font(fixed));

    GetSendGroup().Enable(true);
    // The group's top also bounds the list: RelayoutToolBar ends the list at 198 - 4 = 194 at the
    // latest, so from its top at 73 it is at most 121 pixels high.
    OrvaneCommandLogLayout::MoveControl(*this, IDC_SEND_GROUP, 10, 198);
    // This is only a starting place: RelayoutToolBar moves the left edge past the buttons and,
    // with Send at 350, keeps the right edge within 346.
    OrvaneCommandLogLayout::MoveControl(*this, IDC_COMMAND, 20, 218);
    OrvaneCommandLogLayout::MoveControl(*this, IDC_SEND, 350, 208);

    OrvaneCommandLogLayout::AddButton(*this, ID_LOAD_MASTER, 2705, "Load Master Data");
    OrvaneCommandLogLayout::RelayoutToolBar(*this);
    LoadFilters();
    return true;
}

void OrvaneIPPMillDlgCommand::SetCommandList(const vekStringArray& commands)
{
    vekDlgCommand::SetCommandList(commands);
    // The selection comes after the base call, which fills the box with the new commands.
    GetCommandBox().Select(vekString("StartSession"), false);
}
