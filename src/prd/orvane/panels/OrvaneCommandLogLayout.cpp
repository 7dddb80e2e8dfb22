/*
 * Shapes the common command-log dialog through stateless helpers that read the live window
 * rectangles and column widths and write new ones back. Since nothing is remembered between calls,
 * order matters: headings are set before a column is fitted, and buttons are added before
 * RelayoutToolBar, which measures them. The Send group's rectangle serves as the toolbar's area
 * even where the group is hidden, so it must be in place before the list and the command box are
 * fitted to it.
 */
#include "OrvaneCommandLogLayout.h"

#include "vekButton.h"
#include "vekCommandListCtrl.h"
#include "vekDlgCommand.h"
#include "vekListHeading.h"
#include "vekListHeadingCO.h"
#include "vekPageToolBar.h"
#include "vekTimeStamp.h"

#include "plDesktop.h"
#include "plFont.h"
#include "plWindow.h"

#include <algorithm>

void OrvaneCommandLogLayout::HideSendControls(vekDlgCommand& dialog)
{
    vekWnd* controls[] = {&dialog.GetSendGroup(), &dialog.GetSendButton(), &dialog.GetCommandBox()};
    for (vekWnd* control : controls) {
        // Hiding needs a created window, but the control leaves the layout either way, so that
        // resizing no longer handles it.
        if (control->GetWnd()->IsCreated())
            control->GetWnd()->Show(false);
        dialog.RemoveFromLayout(control);
    }
}

void OrvaneCommandLogLayout::MoveControl(vekDlgCommand& dialog, int id, int x, int y)
{
    platform::Window* control = dialog.GetControl(id);
    if (control == nullptr)
        return;
    const platform::Rect rect = control->GetRect();
    control->SetRect(platform::Rect{x, y, x + rect.Width(), y + rect.Height()});
}

void OrvaneCommandLogLayout::FitListAboveToolBar(vekDlgCommand& dialog)
{
    platform::Window* list = dialog.GetControl(vekDlgCommand::IDC_LIST);
    platform::Window* group = dialog.GetControl(vekDlgCommand::IDC_SEND_GROUP);
    if (list == nullptr || group == nullptr)
        return;
    platform::Rect rect = list->GetRect();
    // The bottom edge only moves up, and one pixel of height is kept. With top 100, bottom 260 and
    // the group at 198, the list ends at 194; with the group at 90, it ends at 101.
    rect.bottom = std::max(rect.top + 1, std::min(rect.bottom, group->GetRect().top - TOOLBAR_GAP));
    list->SetRect(rect);
}

void OrvaneCommandLogLayout::SetColumns(vekDlgCommand& dialog, const Column* columns, int count)
{
    vekListHeadingCO headings;
    for (int i = 0; i < count; ++i)
        headings.Add(vekListHeading(vekString(columns[i].heading), nullptr, columns[i].width));
    dialog.GetList().SetHeadings(headings);
}

void OrvaneCommandLogLayout::WidenColumnToText(vekDlgCommand& dialog, int column, const char* text, int widest)
{
    // Pixels a column needs beside its text (the cell's margins and the header's divider).
    constexpr int CELL_MARGIN = 16;
    int needed = dialog.GetList().GetFont().MeasureText(text).width + CELL_MARGIN;
    // The bound limits the growth, not the column: if the text needs 256 and widest is 200, a
    // column of 150 grows to 200, while one of 220 stays.
    if (widest > 0)
        needed = std::min(needed, widest);
    if (needed > dialog.GetList().GetColumnWidth(column))
        dialog.GetList().SetColumnWidth(column, needed);
}

void OrvaneCommandLogLayout::FitTimestampColumn(vekDlgCommand& dialog)
{
    const int last = dialog.GetList().GetColumnCount() - 1;
    if (last >= 0)
        WidenColumnToText(dialog, last, GetTimeStamp(true).GetString());
}

void OrvaneCommandLogLayout::FitTextColumn(vekDlgCommand& dialog, int column, int designedWidth)
{
    // The least width of the text column that still shows a short command.
    constexpr int LEAST_TEXT_WIDTH = 120;
    vekCommandListCtrl& list = dialog.GetList();
    // Layout passes come here too, so a list without a window or without this column is left
    // alone.
    if (!list.IsCreated() || column >= list.GetColumnCount())
        return;
    int others = 0;
    for (int i = 0; i < list.GetColumnCount(); ++i)
        if (i != column)
            others += list.GetColumnWidth(i);
    // Room is kept for the vertical scroll bar that a full log shows.
    const int room = list.GetClientRect().Width() - platform::Desktop::GetScrollBarWidth() - others;
    // designedWidth must be at least LEAST_TEXT_WIDTH, because std::clamp is undefined when its
    // bounds are reversed. With a designed width of 500, a room of 394 is used as it is, 94
    // becomes 120 and 694 becomes 500.
    const int width = std::clamp(room, LEAST_TEXT_WIDTH, designedWidth);
    if (width != list.GetColumnWidth(column))
        list.SetColumnWidth(column, width);
}

void OrvaneCommandLogLayout::AddButton(vekDlgCommand& dialog, int id, int bitmapId, const char* toolTip)
{
    if (vekPageToolBar* toolBar = dialog.GetToolBar())
        toolBar->AddControl(vekPageToolBar::KIND_BUTTON, id, bitmapId, vekString(toolTip), true);
}

void OrvaneCommandLogLayout::AddToggleButton(vekDlgCommand& dialog, int id, int bitmapId, const char* toolTip)
{
    AddButton(dialog, id, bitmapId, toolTip);
    vekPageToolBar* toolBar = dialog.GetToolBar();
    if (vekButton* button = toolBar != nullptr ? toolBar->FindButton(id) : nullptr)
        button->SetClickWhenChecked(true);
}

void OrvaneCommandLogLayout::RelayoutToolBar(vekDlgCommand& dialog)
{
    // The toolbar is laid out first, because the command box is fitted to where its buttons end.
    vekPageToolBar* toolBar = dialog.GetToolBar();
    platform::Window* group = dialog.GetControl(vekDlgCommand::IDC_SEND_GROUP);
    if (toolBar != nullptr && group != nullptr)
        toolBar->LayoutIn(*group);
    FitListAboveToolBar(dialog);
    FitCommandBoxBesideToolBar(dialog);
}

void OrvaneCommandLogLayout::FitCommandBoxBesideToolBar(vekDlgCommand& dialog)
{
    vekPageToolBar* toolBar = dialog.GetToolBar();
    platform::Window* box = dialog.GetControl(vekDlgCommand::IDC_COMMAND);
    platform::Window* send = dialog.GetControl(vekDlgCommand::IDC_SEND);
    if (toolBar == nullptr || box == nullptr || send == nullptr)
        return;
    int toolsRight = -1;
    for (int i = 0; i < toolBar->GetCount(); ++i) {
        vekWnd* control = toolBar->GetControl(i);
        if (control != nullptr && control->GetWnd() != nullptr)
            toolsRight = std::max(toolsRight, control->GetWnd()->GetRect().right);
    }
    platform::Rect rect = box->GetRect();
    // Both edges only move inwards. With buttons ending at 180, a box from 20 to 340 and Send at
    // 350, the box becomes 184 to 340; with Send at 150 it keeps one pixel, 184 to 185.
    rect.left = std::max(rect.left, toolsRight + TOOLBAR_GAP);
    rect.right = std::max(rect.left + 1, std::min(rect.right, send->GetRect().left - TOOLBAR_GAP));
    box->SetRect(rect);
}

bool OrvaneCommandLogLayout::IsSwallowedKey(int key)
{
    return key == platform::KeyTab || key == platform::KeyReturn || key == platform::KeyEscape;
}
