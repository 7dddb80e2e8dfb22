#pragma once
// The steps the main program's command-log dialogs take to shape the common command-log
// dialog for a machine type: which of its controls stay, where the log list sits, the list's
// columns, the toolbar's buttons and the keys the dialogs keep to themselves.

class vekDlgCommand;

class OrvaneCommandLogLayout
{
public:
    // A column of the log list: its heading and width in pixels.
    // Pixels between the log list and the toolbar's area.
    static constexpr int TOOLBAR_GAP = 4;

    struct Column
    {
        const char* heading;
        int width;
    };

    // Hides the Send group, the Send button and the command box and takes them out of the
    // resizing layout.
    static void HideSendControls(vekDlgCommand& dialog);
    // Moves a control of the dialog to the point of its client area, keeping its size;
    // nothing when the dialog has no such control.
    static void MoveControl(vekDlgCommand& dialog, int id, int x, int y);
    // Ends the log list above the area of the Send group, where the toolbar is laid out, so
    // that the list moved down does not lie under the toolbar's buttons.
    static void FitListAboveToolBar(vekDlgCommand& dialog);
    // The log list's headings, in order.
    static void SetColumns(vekDlgCommand& dialog, const Column* columns, int count);
    // Widens a column of the log list to show text whole, to at most `widest` pixels (0: no
    // bound); never narrows it.
    static void WidenColumnToText(vekDlgCommand& dialog, int column, const char* text, int widest = 0);
    // The time stamps of the log entries are all of one length: the last column (Timestamp)
    // widens once to show one whole.
    static void FitTimestampColumn(vekDlgCommand& dialog);
    // The text column gives way so that the columns after it (the time stamp) stay in view
    // in a narrow list: its width is what the list leaves it, between a readable least and
    // its designed width.
    static void FitTextColumn(vekDlgCommand& dialog, int column, int designedWidth);
    // Adds an enabled image button with its tooltip to the dialog's toolbar.
    static void AddButton(vekDlgCommand& dialog, int id, int bitmapId, const char* toolTip);
    // As AddButton, for a button that stays pressed while its state is on: a click on it
    // while pressed is a command too, so that the operator can switch the state off.
    static void AddToggleButton(vekDlgCommand& dialog, int id, int bitmapId, const char* toolTip);
    // Places the command box between the toolbar's buttons and the Send button, which share
    // the Send group with it, so that it lies on neither.
    static void FitCommandBoxBesideToolBar(vekDlgCommand& dialog);
    // Lays the toolbar out again in the area of the Send group, ends the log list above it and
    // fits the command box beside it.
    static void RelayoutToolBar(vekDlgCommand& dialog);
    // Tab, Enter and Escape: a command-log dialog lives inside a view, so none of them may
    // close it or move the focus out of it.
    static bool IsSwallowedKey(int key);
};
