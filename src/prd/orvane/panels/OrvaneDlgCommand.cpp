#include "OrvaneDlgCommand.h"

#include "OrvaneCommandLogLayout.h"
#include "vekCommandWindowEntry.h"
#include "vekOemInfo.h"
#include "vekPageToolBar.h"

#include "vekCommandListCtrl.h"

#include "plDesktop.h"

#include <algorithm>
#include <cstdio>

namespace {

// The edition whose command box starts at "ClearAllErrors".
constexpr int CLEAR_ERRORS_EDITION_ROW = 6;
// The Descriptor column, its designed width, and the last of the value columns after it (Z/K).
constexpr int DESCRIPTOR_COLUMN = 1;
constexpr int DESCRIPTOR_WIDTH = 200;
constexpr int LAST_VALUE_COLUMN = 4;

} // namespace

OrvaneDlgCommand::OrvaneDlgCommand(platform::Window* parent, const vekString& headerBitmap)
    : vekDlgCommand(parent, headerBitmap, vekOemInfo::GetProductName())
{
}

OrvaneDlgCommand::~OrvaneDlgCommand() = default;

bool OrvaneDlgCommand::OnInitDialog()
{
    vekDlgCommand::OnInitDialog();
    OrvaneCommandLogLayout::HideSendControls(*this);
    OrvaneCommandLogLayout::MoveControl(*this, IDC_LIST, 10, 100);
    GetList().SetFullRowSelect(true);
    // The list shows its headings translated.
    const OrvaneCommandLogLayout::Column columns[] = {
        {"No.", 40},  {"Descriptor", DESCRIPTOR_WIDTH}, {"X/I", 100}, {"Y/J", 100},
        {"Z/K", 100}, {" ", 100},          {" ", 100},   {"Timestamp", 100},
    };
    OrvaneCommandLogLayout::SetColumns(*this, columns, 8);
    if (GetToolBar() != nullptr)
        GetToolBar()->RemoveControl(ID_RECORD);
    OrvaneCommandLogLayout::RelayoutToolBar(*this);
    return true;
}

void OrvaneDlgCommand::SetCommandList(const vekStringArray& commands)
{
    vekDlgCommand::SetCommandList(commands);
    if (vekOemInfo::GetCurrentRow() == CLEAR_ERRORS_EDITION_ROW)
        GetCommandBox().Select(vekString("ClearAllErrors"), false);
}

void OrvaneDlgCommand::AddEntry(const vekCommandWindowEntry& entry, int /*flag*/)
{
    GetList().AddVirtualRow(entry);
    // A column too narrow for the entry's text widens to show it whole; the Descriptor only as
    // far as the captured values beside it (X/I, Y/J, Z/K) stay in view, so one long row (an
    // error) never pushes every row's values out of the list.
    for (int i = 0; i < entry.GetCount() && i < GetList().GetColumnCount(); ++i)
        OrvaneCommandLogLayout::WidenColumnToText(*this, i, entry.GetString(i).GetString(),
                                                  i == DESCRIPTOR_COLUMN ? DescriptorRoom() : 0);
    // Offscreen nobody sees the list: the row goes to the echo stream as one line.
    if (FILE* echo = GetList().GetEchoStream()) {
        for (int i = 0; i < entry.GetCount(); ++i)
            std::fprintf(echo, i == 0 ? "%s" : "  %s", entry.GetString(i).GetString());
        std::fputc('\n', echo);
        std::fflush(echo);
    }
}

int OrvaneDlgCommand::DescriptorRoom()
{
    vekCommandListCtrl& list = GetList();
    int others = 0;
    for (int i = 0; i <= LAST_VALUE_COLUMN && i < list.GetColumnCount(); ++i)
        if (i != DESCRIPTOR_COLUMN)
            others += list.GetColumnWidth(i);
    const int room = list.GetClientRect().Width() - platform::Desktop::GetScrollBarWidth() - others;
    return std::max(room, DESCRIPTOR_WIDTH);
}

vekString OrvaneDlgCommand::OnSend()
{
    const vekString command = GetCommandBox().GetText();
    return command.IsBlank() ? vekString() : command;
}

void OrvaneDlgCommand::OnCommand(int id, int code)
{
    switch (id) {
    case IDC_SEND: OnSend(); return;
    // Commands of the original toolbar that this dialog takes and ignores.
    case 216:
    case 217:
    case 218:
    case 219: return;
    default: vekDlgCommand::OnCommand(id, code); return;
    }
}

bool OrvaneDlgCommand::OnKeyDown(int key)
{
    if (OrvaneCommandLogLayout::IsSwallowedKey(key))
        return true;
    return vekDlgCommand::OnKeyDown(key);
}
