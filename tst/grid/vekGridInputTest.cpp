// The grid control driven as a user drives it, on the real widget: clicks, shift-clicks and
// drags select; the keyboard moves the focus, extends the selection and pages; typing opens
// the in-place editor, Enter stores and Escape drops its text; dividers are dragged and
// double-clicked to size columns; a heading click sorts; copy and paste go through the system
// clipboard as tab-separated text; a selection is dragged from one grid to another; a right
// click reaches the listeners with its code and the grid as the sender. And the
// faults that must not come back: a paste stops at the grid's edges and leaves read-only cells
// alone, a sort keeps each row's cells (data and state) together whatever the compare function
// answers, and an edit whose cell went away meanwhile is dropped.

#include "vekCellRange.h"
#include "vekGridCell.h"
#include "vekCallbackInfo.h"
#include "vekGridCtrl.h"
#include "vekListener.h"
#include "vekUTest.h"

#include "plClipboard.h"
#include "plInput.h"
#include "plMessageLoop.h"
#include "plWindow.h"

#include <algorithm>
#include <cstdio>
#include <strings.h>
#include <string>
#include <utility>
#include <vector>

using namespace platform;

namespace {

// Fill gives every column and row this one size, so pixel positions follow by arithmetic: before
// any scrolling, cell (r, c) starts at x = c * 60 and y = r * 20. The sizing and right-click tests
// build their points on that.
const int COLUMN_WIDTH = 60;
const int ROW_HEIGHT = 20;

// The text names the place a cell was filled at, so it still tells where a cell came from after a
// sort, paste or drag has moved it: CellText(2, 1) is "r2c1".
std::string CellText(int row, int column)
{
    return "r" + std::to_string(row) + "c" + std::to_string(column);
}

// Built from pointer and length, so the comparison covers the whole stored text and does not stop
// at a terminator.
std::string Text(const vekGridCtrl& grid, int row, int column)
{
    const vekString text = grid.GetItemText(vekCellID(row, column));
    return std::string(text.GetString(), static_cast<size_t>(text.Length()));
}

// The tests compare with literals such as "(2, 1)-(4, 3)", so the blank after the comma is part of
// what they expect.
std::string Describe(const vekCellID& cell)
{
    return "(" + std::to_string(cell.GetRow()) + ", " + std::to_string(cell.GetColumn()) + ")";
}

// A grid of rows x columns with one fixed row and column, every cell "r<row>c<column>" and
// its row number as data, cells of equal size.
void Fill(vekGridCtrl& grid, int rows, int columns)
{
    // The counts come first because the loops below write cells that must already exist. No window
    // is needed, and two tests fill a grid that never gets one.
    grid.SetRowCount(rows);
    grid.SetColumnCount(columns);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);
    for (int row = 0; row < rows; ++row) {
        grid.SetRowHeight(row, ROW_HEIGHT);
        for (int column = 0; column < columns; ++column) {
            grid.SetItemText(vekCellID(row, column), vekString(CellText(row, column).c_str()));
            // All cells of a row share this number. TestSortKeepsRows reads it back as the row's
            // identity once the rows have changed places.
            grid.SetItemData(vekCellID(row, column), row);
        }
    }
    for (int column = 0; column < columns; ++column)
        grid.SetColumnWidth(column, COLUMN_WIDTH);
}

// Aims at the middle of the cell, away from the dividers at its edges, where a press would size a
// column instead of selecting.
Point Centre(const vekGridCtrl& grid, int row, int column)
{
    Rect rect;
    grid.GetCellRect(vekCellID(row, column), rect);
    return Point{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// The selected cells as a rectangle, "none" or "scattered".
std::string Selection(const vekGridCtrl& grid)
{
    const vekCellRange range = grid.GetSelectedCellRange();
    if (!grid.IsValid(range))
        return "none";
    // The range is the rectangle around the selected cells, so its area equals their count only
    // when no cell in it is missing. With 3 x 3 cells selected and one of them deselected, 9 is
    // compared with 8 and the answer is "scattered".
    if (range.GetRowSpan() * range.GetColumnSpan() != grid.GetSelectedCount())
        return "scattered";
    return Describe(vekCellID(range.GetMinRow(), range.GetMinColumn())) + "-"
        + Describe(vekCellID(range.GetMaxRow(), range.GetMaxColumn()));
}

// The modifier goes down before the key and up after it, so the grid sees the key while the
// modifier is held and the next key press starts without it.
void WithKey(Window& window, int modifier, int key)
{
    Input::KeyDown(window, modifier);
    Input::PressKey(window, key);
    Input::KeyUp(window, modifier);
}

// Reverses the case-insensitive order, so an ascending sort with it yields descending text. The
// unused third parameter is there to match the compare function type.
int Descending(const vekString& a, const vekString& b, int)
{
    return -strcasecmp(a.GetString(), b.GetString());
}

// Not an order at all: every row claims to come before every other.
int AlwaysBefore(const vekString&, const vekString&, int)
{
    // The answer is the same for (a, b) and for (b, a), which breaks the strict ordering that
    // algorithms such as std::sort require. A grid sort must still end with every row present
    // once.
    return -1;
}

int ByNumber(const vekString& a, const vekString& b, int)
{
    // The results of GetAsDouble are not looked at. Starting from 0 gives both values a defined
    // content even if a text that is no number stores nothing, and two such texts then compare as
    // equal.
    double x = 0;
    double y = 0;
    a.GetAsDouble(x);
    b.GetAsDouble(y);
    return x < y ? -1 : x > y ? 1 : 0;
}

// Plays the user's hand while a drag runs (the drag waits in its own loop): at the timer it
// moves the pointer over the target cell and lets go there.
// The code and the sender of every notification the grid gives.
struct SenderListener : vekListener
{
    // Kept in order of arrival. The test empties it before each click, so its size is the number
    // of notifications that one click caused.
    std::vector<std::pair<int, void*>> calls;
    void OnNotify(vekCallbackInfo& info) override { calls.emplace_back(info.GetId(), info.GetObject()); }
};

// The owner must set target and at before starting the timer, because OnTimer dereferences target
// without a check. The point is in the target's own coordinates, and dropped tells the waiting
// test that the release has been sent.
struct DropHand : Window
{
    Window* target = nullptr;
    Point at;
    bool dropped = false;
    void OnTimer(int id) override
    {
        // Stopped first, so that a later tick cannot play the drop a second time.
        KillTimer(id);
        // Two moves, the first 4 pixels short of the point, so the target sees the pointer travel
        // over it before the button is let go.
        Input::MouseMove(*target, Point{at.x - 4, at.y - 4});
        Input::MouseMove(*target, at);
        Input::MouseUp(*target, MouseLeft, at);
        // Set last, after the release was sent, because the test's wait ends as soon as this is
        // true.
        dropped = true;
    }
};

} // namespace

// Runs the tests one after another under a single host window. Each test builds its own local
// grid, feeds it input through Input, and reads the outcome back through the grid's getters, so
// cell contents and selections do not pass from one test to the next; the host window and the
// system clipboard are shared. Assert both records a numbered check and returns its condition,
// which lets a test stop early when its window or editor is missing while the other tests still
// run. The numbers are grouped by test, so a new check has to stay below the next group.
class vekGridInputTest : public vekUTest
{
public:
    bool Run() override
    {
        // The message loop has to be ready before the first window is created and before any test
        // pumps messages.
        MessageLoop::Initialise();
        // The host is 800 x 500, which leaves room for the default grid at the top and for the two
        // drag grids side by side that reach down to y = 400.
        m_host.Create(DialogClassName, "grid input", StylePopup | StyleVisible, Rect{40, 40, 840, 540}, nullptr);
        m_host.Activate();
        TestMouseSelection();
        TestKeyboard();
        TestInPlaceEditing();
        TestColumnSizing();
        TestHeaderSort();
        TestClipboard();
        TestPasteAtTheEdges();
        TestSortKeepsRows();
        TestEditOfDeletedCell();
        TestDragBetweenGrids();
        TestSizingAndProperties();
        TestSelectionBeyondSixteenBits();
        TestRightClicks();
        return HasPassed();
    }

private:
    // Parent of the grid windows and of the drop hand. It is a member while those are locals of
    // the tests, so it outlives them.
    Window m_host;

    // Returns false without filling anything when the window cannot be created. The default
    // rectangle is 400 x 250: five columns of 60 fit across, but only about twelve rows of 20, so
    // a grid with more rows has to scroll.
    bool Make(vekGridCtrl& grid, int rows, int columns, int id, Rect rect = Rect{10, 10, 410, 260})
    {
        if (!grid.Create(rect, &m_host, id))
            return false;
        Fill(grid, rows, columns);
        // Typing, deleting, cutting and pasting all need an editable grid. TestClipboard switches
        // this off again to see a paste refused.
        grid.SetEditable(true);
        // Handles the messages left over from creating and filling, so that they do not mix with
        // the input a test sends next.
        MessageLoop::PumpPending();
        return true;
    }

    void TestMouseSelection()
    {
        vekGridCtrl grid;
        if (!Assert(1, Make(grid, 10, 5, 1), "the grid window was not created"))
            return;
        // A plain click also sets the corner from which the following shift-click extends, so
        // these two steps depend on each other.
        Input::Click(grid, MouseLeft, Centre(grid, 2, 1));
        Assert(2, grid.GetFocusCell() == vekCellID(2, 1) && Selection(grid) == "(2, 1)-(2, 1)",
               ("a click did not focus and select (2, 1): focus " + Describe(grid.GetFocusCell()) + ", selection "
                + Selection(grid)).c_str());

        // The held keys stay in force until they are set again. They go back to 0 right after the
        // click, or the drag below would also count as a shifted one.
        Input::HoldKeys(4);
        Input::Click(grid, MouseLeft, Centre(grid, 4, 3));
        Input::HoldKeys(0);
        Assert(3, Selection(grid) == "(2, 1)-(4, 3)" && grid.GetFocusCell() == vekCellID(4, 3),
               ("a shift-click did not extend the selection to (4, 3): " + Selection(grid)).c_str());

        // A plain press starts a new selection, so nothing of (2, 1)-(4, 3) may remain. The stop
        // at (6, 3) makes the selection grow in two steps, and the mode check afterwards shows
        // that the release ended the drag.
        Input::MouseDown(grid, MouseLeft, Centre(grid, 5, 2));
        Input::MouseMove(grid, Centre(grid, 6, 3));
        Input::MouseMove(grid, Centre(grid, 7, 4));
        Input::MouseUp(grid, MouseLeft, Centre(grid, 7, 4));
        Assert(4, Selection(grid) == "(5, 2)-(7, 4)" && grid.GetMouseMode() == vekGridCtrl::MOUSE_NOTHING,
               ("dragging from (5, 2) to (7, 4) did not select that rectangle: " + Selection(grid)).c_str());

        Input::HoldKeys(8);
        Input::Click(grid, MouseLeft, Centre(grid, 6, 3));
        Input::HoldKeys(0);
        // The drag left 3 x 3 = 9 cells, so 8 must remain. The count is checked directly because
        // Selection would only answer "scattered" here.
        Assert(5, grid.GetSelectedCount() == 8 && !grid.IsCellSelected(vekCellID(6, 3)),
               "a ctrl-click on a selected cell did not deselect just that cell");

        // A click on a row heading selects the row, on a column heading the column.
        Input::Click(grid, MouseLeft, Centre(grid, 3, 0));
        // The heading cell itself is not part of the selection: the row covers columns 1 to 4 of
        // the five, and the column below covers rows 1 to 9 of the ten.
        Assert(6, Selection(grid) == "(3, 1)-(3, 4)", ("a row heading click selected " + Selection(grid)).c_str());
        Input::Click(grid, MouseLeft, Centre(grid, 0, 2));
        Assert(7, Selection(grid) == "(1, 2)-(9, 2)", ("a column heading click selected " + Selection(grid)).c_str());
    }

    void TestKeyboard()
    {
        vekGridCtrl grid;
        // Sixty rows are far more than the window shows, so the paging checks further down have
        // something to scroll.
        if (!Assert(10, Make(grid, 60, 5, 2), "the grid window was not created"))
            return;
        grid.SetFocus();
        Input::Click(grid, MouseLeft, Centre(grid, 1, 1));
        struct KeyCase
        {
            int modifier;
            int key;
            vekCellID focus;
            const char* what;
        };
        // The cases form one walk that starts at (1, 1), so each expected cell depends on the key
        // before it, and a case put in between changes what the following ones should expect. Row
        // 0 and column 0 are fixed: Ctrl+Home ends on (1, 1), and Tab on (2, 4) wraps to (3, 1).
        const KeyCase cases[] = {
            {0, KeyDown, vekCellID(2, 1), "Down"},
            {0, KeyRight, vekCellID(2, 2), "Right"},
            {0, KeyRight, vekCellID(2, 3), "Right"},
            {0, KeyRight, vekCellID(2, 4), "Right"},
            {0, KeyRight, vekCellID(2, 4), "Right on the last column"},
            {0, KeyTab, vekCellID(3, 1), "Tab on the last column"},
            {KeyShift, KeyTab, vekCellID(2, 4), "Shift+Tab on the first column"},
            {0, KeyUp, vekCellID(1, 4), "Up"},
            {0, KeyUp, vekCellID(1, 4), "Up on the first row"},
            {0, KeyLeft, vekCellID(1, 3), "Left"},
            {KeyControl, KeyEnd, vekCellID(59, 4), "Ctrl+End"},
            {KeyControl, KeyHome, vekCellID(1, 1), "Ctrl+Home"},
            {0, KeyEnd, vekCellID(1, 4), "End"},
            {0, KeyHome, vekCellID(1, 1), "Home"},
        };
        // The 14 cases use 11 to 24 and the checks after the loop go on to 31, below the 40 where
        // the next test starts.
        int check = 11;
        for (const KeyCase& row : cases) {
            if (row.modifier != 0)
                WithKey(grid, row.modifier, row.key);
            else
                Input::PressKey(grid, row.key);
            Assert(check++, grid.GetFocusCell() == row.focus,
                   (std::string(row.what) + " put the focus on " + Describe(grid.GetFocusCell()) + ", not "
                    + Describe(row.focus))
                       .c_str());
        }
        // The walk ended with Home on (1, 1), and the extension below starts from this single
        // cell.
        Assert(check++, Selection(grid) == "(1, 1)-(1, 1)", ("a plain move did not select just the new cell: " + Selection(grid)).c_str());

        // Shift stays down over both arrows, so (1, 1) remains the fixed corner while the focus
        // goes to (2, 1) and then (2, 2).
        Input::KeyDown(grid, KeyShift);
        Input::PressKey(grid, KeyDown);
        Input::PressKey(grid, KeyRight);
        Input::KeyUp(grid, KeyShift);
        Assert(check++, Selection(grid) == "(1, 1)-(2, 2)", ("Shift+arrows did not extend the selection: " + Selection(grid)).c_str());

        // Paging: a page down moves the focus by the rows that scrolled and shows it.
        Input::PressKey(grid, KeyPageDown);
        const vekCellID paged = grid.GetFocusCell();
        // The bounds are loose because the rows per page depend on the height of the client area.
        // From row 2, a row above 3 shows more than a single step, and a row below 59 shows that
        // the focus did not jump to the end.
        Assert(check++, paged.GetRow() > 3 && paged.GetRow() < 59 && grid.IsCellVisible(paged),
               ("PageDown put the focus on " + Describe(paged)).c_str());
        // At about a dozen rows per view, ten more pages are more than the remaining rows need.
        // The surplus presses check that the focus stays on the last row.
        for (int i = 0; i < 10; ++i)
            Input::PressKey(grid, KeyPageDown);
        Assert(check++, grid.GetFocusCell().GetRow() == 59 && grid.IsCellVisible(grid.GetFocusCell()),
               ("PageDown at the end did not reach the last row: " + Describe(grid.GetFocusCell())).c_str());
        for (int i = 0; i < 10; ++i)
            Input::PressKey(grid, KeyPageUp);
        Assert(check++, grid.GetFocusCell().GetRow() == 1 && grid.IsCellVisible(grid.GetFocusCell()),
               ("PageUp at the top did not reach the first row: " + Describe(grid.GetFocusCell())).c_str());

        // Delete empties an editable cell, not a read-only one.
        Input::PressKey(grid, KeyDelete);
        // Paging changed only the row. The focus is still in column 2, where Shift+Right had put
        // it, so the emptied cell is (1, 2).
        Assert(check++, Text(grid, 1, 2).empty(), "Delete did not empty the focused cell");
        // The flag is added to the present state, since SetItemState with the flag alone would
        // drop the others.
        grid.SetItemState(vekCellID(2, 2), grid.GetItemState(vekCellID(2, 2)) | vekGridCellBase::READ_ONLY);
        Input::PressKey(grid, KeyDown);
        Input::PressKey(grid, KeyDelete);
        Assert(check++, Text(grid, 2, 2) == CellText(2, 2), "Delete emptied a read-only cell");
    }

    Window* Editor(vekGridCtrl& grid)
    {
        // Gives null when no editor is open, so the same call fetches the editor and tells when it
        // has closed. Each opening needs a fresh call, as a pointer from an earlier edit must not
        // be used again.
        return grid.FindChild(vekGridCtrl::EDITOR_ID);
    }

    void TestInPlaceEditing()
    {
        vekGridCtrl grid;
        if (!Assert(40, Make(grid, 10, 5, 3), "the grid window was not created"))
            return;
        Input::Click(grid, MouseLeft, Centre(grid, 2, 2));
        // The letter only opens the editor here. The text stored later is expected to be exactly
        // "typed", without this q.
        Input::PressKey(grid, 'Q', "q");
        Window* editor = Editor(grid);
        Assert(41, grid.IsEditing() && editor != nullptr, "typing on the focus cell did not open the editor");
        if (editor != nullptr) {
            Input::TypeText(*editor, "typed");
            Input::PressKey(*editor, KeyReturn);
        }
        // Closing may depend on messages still waiting, so they are pumped until the editor child
        // is gone. The check after it looks again, so a wait that ran out is reported as a
        // failure.
        MessageLoop::PumpUntil([&] { return Editor(grid) == nullptr; }, 30000);
        Assert(42, Text(grid, 2, 2) == "typed" && !grid.IsEditing() && Editor(grid) == nullptr,
               ("Enter did not store the text and close the editor: \"" + Text(grid, 2, 2) + "\"").c_str());
        Assert(43, (grid.GetItemState(vekCellID(2, 2)) & vekGridCellBase::MODIFIED) != 0, "the edited cell is not marked modified");

        // The focus is still on (2, 2), so the editor opens on the cell that now holds "typed",
        // and that is the text Escape must leave in place.
        Input::PressKey(grid, KeyF2);
        editor = Editor(grid);
        if (Assert(44, editor != nullptr, "F2 did not open the editor")) {
            Input::TypeText(*editor, "dropped");
            Input::PressKey(*editor, KeyEscape);
        }
        MessageLoop::PumpUntil([&] { return Editor(grid) == nullptr; }, 30000);
        Assert(45, Text(grid, 2, 2) == "typed" && !grid.IsEditing(),
               ("Escape did not keep the cell's text: \"" + Text(grid, 2, 2) + "\"").c_str());

        // A fixed cell and a read-only one do not open the editor.
        grid.SetItemState(vekCellID(3, 2), grid.GetItemState(vekCellID(3, 2)) | vekGridCellBase::READ_ONLY);
        // This click moves the focus to another cell, which by itself opens no editor, so the key
        // that follows is what the read-only state has to stop.
        Input::Click(grid, MouseLeft, Centre(grid, 3, 2));
        Input::PressKey(grid, 'Q', "q");
        Assert(46, !grid.IsEditing(), "typing on a read-only cell opened the editor");

        // A second click on the focus cell opens the editor on release.
        Input::Click(grid, MouseLeft, Centre(grid, 4, 1));
        // Press and release are sent apart so that the state between them can be checked. On the
        // press the grid cannot know yet whether a click or a drag follows.
        Input::MouseDown(grid, MouseLeft, Centre(grid, 4, 1));
        Assert(47, !grid.IsEditing(), "the editor opened on the press");
        Input::MouseUp(grid, MouseLeft, Centre(grid, 4, 1));
        Assert(48, grid.IsEditing(), "a click on the focus cell did not open the editor on release");
        // The editor is closed and waited for before the local grid goes out of scope.
        grid.EndEditing();
        MessageLoop::PumpUntil([&] { return Editor(grid) == nullptr; }, 30000);
    }

    void TestColumnSizing()
    {
        vekGridCtrl grid;
        if (!Assert(50, Make(grid, 10, 5, 4), "the grid window was not created"))
            return;
        // The divider right of column 2 lies in the heading row at x = 3 * 60.
        const int divider = 3 * COLUMN_WIDTH - 1;
        // Halfway down the heading row. The divider point at x = 3 * 60 - 1 = 179 is the last
        // pixel of column 2, which starts at 120.
        const int y = ROW_HEIGHT / 2;
        // Starts inside the column, so the pointer has to pass from an ordinary place onto the
        // divider for the mouse mode to change.
        Input::MouseMove(grid, Point{divider - 30, y});
        Input::MouseMove(grid, Point{divider, y});
        Assert(51, grid.GetMouseMode() == vekGridCtrl::MOUSE_OVER_COL_DIVIDE, "the pointer over the divider was not noticed");
        Input::MouseDown(grid, MouseLeft, Point{divider, y});
        Input::MouseMove(grid, Point{divider + 20, y});
        Input::MouseMove(grid, Point{divider + 40, y});
        Input::MouseUp(grid, MouseLeft, Point{divider + 40, y});
        char message[160];
        // The column ends where the pointer was let go (its left edge is at 2 * 60).
        const int expected = divider + 40 - 2 * COLUMN_WIDTH;
        // The release is at 179 + 40 = 219, so the width must be 219 - 120 = 99. That is one less
        // than 60 + 40, because the press was on the column's last pixel.
        std::snprintf(message, sizeof message, "dragging the divider 40 pixels made column 2 %d wide, not %d",
                      grid.GetColumnWidth(2), expected);
        Assert(52, grid.GetColumnWidth(2) == expected && grid.GetColumnWidth(1) == COLUMN_WIDTH, message);

        // Double-click on the divider: the best fit of the column's widest text.
        grid.SetItemText(vekCellID(5, 2), vekString("a much longer text than the others"));
        // Measures each row, the heading included, since the best fit must hold all of them.
        int widest = 0;
        for (int row = 0; row < grid.GetRowCount(); ++row)
            widest = std::max(widest, grid.GetCell(row, 2)->GetCellExtent(nullptr).width);
        // Computed from the width the column has now, so the double-click finds the divider even
        // if the drag above gave another width than expected.
        const int right = 2 * COLUMN_WIDTH + grid.GetColumnWidth(2) - 1;
        Input::MouseMove(grid, Point{right - 20, y});
        Input::MouseMove(grid, Point{right, y});
        Input::DoubleClick(grid, MouseLeft, Point{right, y});
        Input::MouseUp(grid, MouseLeft, Point{right, y});
        std::snprintf(message, sizeof message, "a double-click on the divider made column 2 %d wide, best fit %d",
                      grid.GetColumnWidth(2), widest);
        // The second condition makes sure that the long text was really measured. Without it,
        // extents that were all too small could still agree with the column width.
        Assert(53, grid.GetColumnWidth(2) == widest && widest > COLUMN_WIDTH, message);
    }

    void TestHeaderSort()
    {
        vekGridCtrl grid;
        if (!Assert(60, Make(grid, 6, 4, 5), "the grid window was not created"))
            return;
        const char* names[] = {"delta", "alpha", "echo", "charlie", "bravo"};
        for (int row = 1; row < 6; ++row)
            grid.SetItemText(vekCellID(row, 2), vekString(names[row - 1]));
        // Without this, a heading click selects the column, as TestMouseSelection checks.
        grid.SetHeaderSort(true);
        Input::Click(grid, MouseLeft, Centre(grid, 0, 2));
        std::string order;
        for (int row = 1; row < 6; ++row)
            order += Text(grid, row, 2) + " ";
        Assert(61, order == "alpha bravo charlie delta echo ", ("a heading click sorted to " + order).c_str());
        // "alpha" was put in row 2, so its neighbour in row 1 must now read "r2c1", while the
        // fixed first column keeps "r1c0".
        Assert(62, Text(grid, 1, 1) == CellText(2, 1) && Text(grid, 1, 0) == CellText(1, 0),
               "the other cells did not move with their row, or the row headings moved");
        Input::Click(grid, MouseLeft, Centre(grid, 0, 2));
        order.clear();
        for (int row = 1; row < 6; ++row)
            order += Text(grid, row, 2) + " ";
        // Clicking the column that is already sorted turns the direction round, so both the rows
        // and the reported direction have to change.
        Assert(63, order == "echo delta charlie bravo alpha " && !grid.GetSortAscending(),
               ("a second heading click sorted to " + order).c_str());
    }

    void TestClipboard()
    {
        vekGridCtrl grid;
        if (!Assert(70, Make(grid, 8, 5, 6), "the grid window was not created"))
            return;
        grid.SetSelectedRange(1, 1, 2, 2);
        // Clears one flag and keeps the rest, which leaves a hole in the 2 x 2 block. The copied
        // text must keep an empty field for it, so that "r2c2" stays in its column.
        grid.SetItemState(vekCellID(2, 1), grid.GetItemState(vekCellID(2, 1)) & ~vekGridCellBase::SELECTED);
        // Width 0 hides column 3. A selection over columns 1 to 4 then copies three fields per
        // row, with no empty field for the hidden column, unlike the hole of a cell that is not
        // selected.
        grid.SetColumnWidth(3, 0);
        // Moves the focus while the selection stays, as the copy below still expects the three
        // selected cells.
        grid.SetFocusCell(vekCellID(1, 1), false);
        WithKey(grid, KeyControl, 'C');
        std::string copied;
        Clipboard::GetText(copied);
        Assert(71, copied == "r1c1\tr1c2\n\tr2c2",
               ("Ctrl+C put \"" + copied + "\" on the clipboard, not the selection as tab-separated text").c_str());
        grid.SetSelectedRange(1, 1, 2, 4);
        grid.OnEditCopy();
        Clipboard::GetText(copied);
        Assert(72, copied == "r1c1\tr1c2\tr1c4\nr2c1\tr2c2\tr2c4", ("a hidden column gave \"" + copied + "\"").c_str());

        // What a spreadsheet puts there: tabs, carriage returns and line feeds; commas too.
        Clipboard::SetText("1, 2\r\n 3\t4 \r\n");
        // The paste starts at the focus cell. Comma and tab both part the fields, the blanks
        // around them go, and the final line break adds no further row, so the block is 2 x 2. Its
        // second row is used again by the Copy command check.
        grid.SetFocusCell(vekCellID(4, 1), false);
        WithKey(grid, KeyControl, 'V');
        Assert(73, Text(grid, 4, 1) == "1" && Text(grid, 4, 2) == "2" && Text(grid, 5, 1) == "3" && Text(grid, 5, 2) == "4",
               ("Ctrl+V pasted " + Text(grid, 4, 1) + "|" + Text(grid, 4, 2) + "|" + Text(grid, 5, 1) + "|" + Text(grid, 5, 2))
                   .c_str());

        grid.SetSelectedRange(4, 1, 4, 2);
        WithKey(grid, KeyControl, 'X');
        Clipboard::GetText(copied);
        Assert(74, copied == "1\t2" && Text(grid, 4, 1).empty() && Text(grid, 4, 2).empty(),
               ("Ctrl+X left \"" + copied + "\" and cells " + Text(grid, 4, 1) + "|" + Text(grid, 4, 2)).c_str());
        // The edit menu's commands reach the same handlers.
        grid.SetSelectedRange(5, 1, 5, 2);
        // SendMessage returns once the command has been handled, so the clipboard can be read
        // straight away.
        grid.SendMessage(MessageCommand, vekGridCtrl::COMMAND_EDIT_COPY);
        Clipboard::GetText(copied);
        Assert(76, copied == "3\t4", ("the Copy command put \"" + copied + "\" on the clipboard").c_str());
        grid.SendMessage(MessageCommand, vekGridCtrl::COMMAND_EDIT_SELECT_ALL);
        // All cells outside the heading row and column count, the hidden column 3 included: rows 1
        // to 7 and columns 1 to 4.
        Assert(77, Selection(grid) == "(1, 1)-(7, 4)", ("Select All selected " + Selection(grid)).c_str());
        grid.SetEditable(false);
        Clipboard::SetText("x");
        grid.SetFocusCell(vekCellID(6, 1), false);
        // Called directly, so the refusal cannot come from the key handling alone.
        grid.OnEditPaste();
        Assert(75, Text(grid, 6, 1) == CellText(6, 1), "a grid that is not editable took a paste");
    }

    void TestPasteAtTheEdges()
    {
        // This grid has no window, as PasteText takes its text as an argument and works on the
        // cells alone.
        vekGridCtrl grid;
        Fill(grid, 4, 4);
        grid.SetEditable(true);
        // Three fields and three lines from (2, 2): only (2..3, 2..3) exist.
        Assert(80, grid.PasteText(vekCellID(2, 2), vekString("a\tb\tc\nd\te\tf\ng\th\ti")), "the paste was refused");
        // From (2, 2) in a 4 x 4 grid, "c", "f" and the whole third line fall outside and are
        // dropped, while the rest is stored.
        Assert(81, Text(grid, 2, 2) == "a" && Text(grid, 2, 3) == "b" && Text(grid, 3, 2) == "d" && Text(grid, 3, 3) == "e",
               "the part of the paste inside the grid is not there");
        Assert(82, grid.GetRowCount() == 4 && grid.GetColumnCount() == 4 && Text(grid, 1, 1) == CellText(1, 1),
               "the paste grew the grid or wrote outside its block");

        grid.SetItemState(vekCellID(2, 3), grid.GetItemState(vekCellID(2, 3)) | vekGridCellBase::READ_ONLY);
        // The y is meant for the read-only (2, 3). Only that cell is skipped: z and w still go to
        // row 3, in the columns they would have had anyway.
        grid.PasteText(vekCellID(2, 2), vekString("x\ty\nz\tw"));
        Assert(83, Text(grid, 2, 3) == "b" && Text(grid, 2, 2) == "x" && Text(grid, 3, 3) == "w",
               ("a paste over a read-only cell changed it to \"" + Text(grid, 2, 3) + "\"").c_str());
        // A read-only cell inside the block is passed over, but one at the start refuses the whole
        // paste, and the return value says so.
        Assert(84, !grid.PasteText(vekCellID(2, 3), vekString("q")) && Text(grid, 2, 3) == "b",
               "a paste starting on a read-only cell was taken");
        Assert(85, !grid.PasteText(vekCellID(9, 9), vekString("q")), "a paste outside the grid was taken");
    }

    void TestSortKeepsRows()
    {
        vekGridCtrl grid;
        // Row 0 is the heading, so 3000 rows take part in the sorts.
        const int rows = 3001;
        Fill(grid, rows, 4);
        // Mark some rows' cells: selected in column 1, read-only in column 3.
        for (int row = 1; row < rows; row += 7) {
            // The marked rows are 1, 8, 15 and so on, those where (row - 1) % 7 is 0. The two
            // flags sit in different columns, so a sort that moves only some of a row's cells
            // shows up.
            grid.SetItemState(vekCellID(row, 1), grid.GetItemState(vekCellID(row, 1)) | vekGridCellBase::SELECTED);
            grid.SetItemState(vekCellID(row, 3), grid.GetItemState(vekCellID(row, 3)) | vekGridCellBase::READ_ONLY);
        }
        grid.SetFocusCell(vekCellID(8, 2), false);
        const int focusedRow = 8;
        // There must be an entry for each grid column before SetAt(2, ...) below can replace the
        // third one.
        while (grid.GetColumns().GetCount() < grid.GetColumnCount())
            grid.GetColumns().Add(vekGridColumn());
        struct SortCase
        {
            vekCompareFunction compare;
            bool ascending;
            const char* what;
        };
        // The grid is not filled again between the cases, so each sort starts from the order the
        // previous one left.
        const SortCase cases[] = {
            {nullptr, true, "the default order"},
            {&Descending, true, "a descending compare function"},
            {&AlwaysBefore, true, "a compare function that is no order"},
            {&AlwaysBefore, false, "a compare function that is no order, descending"},
            {&ByNumber, false, "a numeric compare on texts that are not numbers"},
        };
        int check = 90;
        for (const SortCase& sort : cases) {
            grid.GetColumns().SetAt(2, vekGridColumn(vekString("c2"), sort.compare));
            grid.SortTextItems(2, sort.ascending);
            // Every row's cells still belong together: same data, texts of one row, marks kept.
            bool together = true;
            // Counts how often each original row turns up, indexed by the row's data. Index 0
            // stays unused because the heading row does not move.
            std::vector<int> seen(rows, 0);
            int selected = 0;
            for (int row = 1; row < rows && together; ++row) {
                // The data in column 2 says which row this was. Its range is tested first, so a
                // wrong value ends the loop before it can index seen. Column 0 is compared with
                // the present row number, as the headings have to stay where they are.
                const int original = grid.GetItemData(vekCellID(row, 2));
                together = original >= 1 && original < rows && grid.GetItemData(vekCellID(row, 1)) == original
                    && grid.GetItemData(vekCellID(row, 3)) == original && Text(grid, row, 1) == CellText(original, 1)
                    && Text(grid, row, 0) == CellText(row, 0);
                // The same rule as when the marks were set, applied to the original row: 8 gives 7
                // % 7 = 0 and is marked, 9 gives 1 and is not.
                const bool marked = (original - 1) % 7 == 0;
                together = together && grid.IsCellSelected(vekCellID(row, 1)) == marked
                    && ((grid.GetItemState(vekCellID(row, 3)) & vekGridCellBase::READ_ONLY) != 0) == marked;
                selected += marked ? 1 : 0;
                if (together)
                    ++seen[static_cast<size_t>(original)];
            }
            // Looking at the rows singly would not notice one row lost and another present twice,
            // so each original row must have been counted exactly once.
            bool each = together;
            for (int row = 1; row < rows && each; ++row)
                each = seen[static_cast<size_t>(row)] == 1;
            // The grid keeps its own count of selected cells, and it must match the 429 marked
            // rows found by walking the cells.
            Assert(check++, together && each && grid.GetSelectedCount() == selected,
                   (std::string("after a sort with ") + sort.what + " a row's cells, data or marks came apart").c_str());
            const vekCellID focus = grid.GetFocusCell();
            // The focus is kept in two places, as the grid's focus cell and as a flag in the cell
            // itself. Both must have moved with the row whose data is 8.
            Assert(check++, grid.GetItemData(focus) == focusedRow && (grid.GetItemState(focus) & vekGridCellBase::FOCUSED) != 0,
                   (std::string("after a sort with ") + sort.what + " the focus did not follow its cell").c_str());
        }
        // The selected-cells map followed the cells: clearing the selection clears every cell.
        grid.ResetSelectedRange();
        // Reads the flags in the cells and not the grid's count, so a flag left on a cell that the
        // selection has lost track of is found.
        int stillSelected = 0;
        for (int row = 1; row < rows; ++row)
            stillSelected += (grid.GetItemState(vekCellID(row, 1)) & vekGridCellBase::SELECTED) != 0 ? 1 : 0;
        Assert(check++, stillSelected == 0, "after the sorts the selection no longer names the selected cells");
        // The last case left the numeric compare on this column. A null function brings back the
        // default order.
        grid.GetColumns().SetAt(2, vekGridColumn(vekString("c2"), nullptr));
        grid.SortTextItems(2, true);
        bool ordered = true;
        // Comparing neighbours is enough, and equal texts are allowed. This is text order, so
        // "r10c2" comes before "r2c2".
        for (int row = 2; row < rows; ++row)
            ordered = ordered && strcasecmp(grid.GetItemText(vekCellID(row - 1, 2)).GetString(), grid.GetItemText(vekCellID(row, 2)).GetString()) <= 0;
        Assert(check++, ordered, "the default sort did not put the rows in text order");
    }

    void TestDragBetweenGrids()
    {
        vekGridCtrl source;
        vekGridCtrl target;
        if (!Assert(130, Make(source, 6, 4, 40, Rect{10, 270, 260, 400}) && Make(target, 6, 4, 41, Rect{300, 270, 550, 400}),
                    "the grid windows were not created"))
            return;
        // Both sides need it: the source to start a drag, the target to accept the drop.
        source.EnableDragAndDrop(true);
        target.EnableDragAndDrop(true);
        source.SetSelectedRange(1, 1, 2, 2);
        // Everything about the hand is set before the press, because the drag holds up this
        // function in its own loop and only the timer can then finish it. The tiny child window
        // exists to receive that timer.
        DropHand hand;
        hand.Create("DropHand", "", StyleChild, Rect{0, 0, 1, 1}, &m_host);
        hand.target = &target;
        hand.at = Centre(target, 3, 1);
        hand.SetTimer(1, 50);
        // Press on a selected cell and move: the drag starts and runs until the hand drops.
        Input::MouseDown(source, MouseLeft, Centre(source, 1, 1));
        // Moves from the middle of the cell at about (90, 30) to (100, 40), still over the
        // selected block.
        Input::MouseMove(source, Point{Centre(source, 1, 1).x + 10, Centre(source, 1, 1).y + 10});
        MessageLoop::PumpUntil([&] { return hand.dropped; }, 30000);
        // The upper left cell of the block lands on the drop cell and the others keep their
        // distance from it: (1, 1) goes to (3, 1) and (2, 2) to (4, 2).
        Assert(131, Text(target, 3, 1) == "r1c1" && Text(target, 3, 2) == "r1c2" && Text(target, 4, 1) == "r2c1"
                   && Text(target, 4, 2) == "r2c2",
               ("the dragged cells did not arrive at (3, 1): " + Text(target, 3, 1) + "|" + Text(target, 3, 2) + "|"
                + Text(target, 4, 1) + "|" + Text(target, 4, 2))
                   .c_str());
        Assert(132, Text(source, 1, 1).empty() && Text(source, 2, 2).empty() && Text(source, 3, 1) == "r3c1",
               "a move did not clear the dragged cells of the source, or cleared others");
        Assert(133, source.GetMouseMode() == vekGridCtrl::MOUSE_NOTHING
                   && (target.GetItemState(vekCellID(3, 1)) & vekGridCellBase::DROP_HIGHLIGHTED) == 0,
               "the drag left a mode or a drop highlight behind");
    }

    void TestSizingAndProperties()
    {
        vekGridCtrl grid;
        if (!Assert(140, Make(grid, 5, 4, 42, Rect{10, 10, 333, 200}), "the grid window was not created"))
            return;
        // Spreading the client width: the columns add up to it exactly, fixed ones too or not.
        struct FitCase
        {
            bool includeFixed;
            const char* what;
        };
        const FitCase fits[] = {{true, "all columns"}, {false, "the non-fixed columns"}};
        int check = 141;
        for (const FitCase& fit : fits) {
            // Each case starts again from 60, 67, 74 and 81, together 282. Without the reset, the
            // second one would find columns that already fill the width.
            for (int column = 0; column < 4; ++column)
                grid.SetColumnWidth(column, COLUMN_WIDTH + 7 * column);
            grid.ExpandColumnsToFit(fit.includeFixed);
            const int width = grid.GetViewRect().Width();
            char message[160];
            std::snprintf(message, sizeof message, "spreading over %s gave a total of %d for a client %d wide", fit.what,
                          grid.GetVirtualWidth(), width);
            // The total must be exact although the width seldom divides evenly: 323 over four
            // columns leaves 3 pixels to hand out. When the fixed column is left out, it keeps its
            // 60.
            Assert(check++, grid.GetVirtualWidth() == width && (fit.includeFixed || grid.GetColumnWidth(0) == COLUMN_WIDTH),
                   message);
        }
        // Default-cell properties: written where they belong, read back.
        grid.SetFixedBkColour(0x112233);
        grid.SetTextBkColour(0x445566);
        grid.SetDefCellMargin(5);
        grid.SetDefCellWidth(77);
        // Read through the grid's getters and also from the default cells, so a setter that only
        // remembers its value without passing it on fails here.
        Assert(check++, grid.GetFixedBkColour() == 0x112233 && grid.GetDefaultCell(false, true)->GetStoredBackColour() == 0x112233
                   && grid.GetDefaultCell(true, true)->GetStoredBackColour() == 0x112233 && grid.GetTextBkColour() == 0x445566
                   && grid.GetDefCellMargin() == 5 && grid.GetDefaultCell(true, false)->GetMargin() == 5
                   && grid.GetDefCellWidth() == 77,
               "the default-cell properties were not set on their default cells");
        grid.SetSingleRowSelection(true);
        // The setting is stored but only shows in list mode. The check after SetListMode(true)
        // expects it to be in force without setting it again.
        Assert(check++, !grid.GetSingleRowSelection(), "single-row selection answered true outside list mode");
        grid.SetListMode(true);
        Assert(check++, grid.GetSingleRowSelection() && grid.GetSortColumn() == -1 && grid.GetSelectedCount() == 0,
               "list mode did not reset the selection and the sort column");
        // In list mode a click selects the whole row.
        Input::Click(grid, MouseLeft, Centre(grid, 2, 2));
        Assert(check++, Selection(grid) == "(2, 1)-(2, 3)", ("a click in list mode selected " + Selection(grid)).c_str());
    }

    // Rows 65536 apart once shared a selection key: selecting one hid the other.
    void TestSelectionBeyondSixteenBits()
    {
        // The last row is 65541 = 5 + 65536, so the two cells differ in row but agree in the lower
        // 16 bits of the row number.
        vekGridCtrl grid(65542, 2, 1, 1);
        const vekCellID near(5, 1);
        const vekCellID far(5 + 65536, 1);
        grid.SetItemState(near, grid.GetItemState(near) | vekGridCellBase::SELECTED);
        grid.SetItemState(far, grid.GetItemState(far) | vekGridCellBase::SELECTED);
        // The rectangle around the two cells spans 65537 rows and one column, far more than 2
        // cells, hence "scattered".
        Assert(150, grid.GetSelectedCount() == 2 && Selection(grid) == "scattered",
               ("two cells 65536 rows apart selected as " + std::to_string(grid.GetSelectedCount()) + " cells").c_str());
        grid.ResetSelectedRange();
        Assert(151, !grid.IsCellSelected(near) && !grid.IsCellSelected(far), "clearing the selection left a cell selected");
    }

    void TestEditOfDeletedCell()
    {
        struct Change
        {
            const char* what;
            void (*apply)(vekGridCtrl&);
        };
        // Each change makes (3, 2) vanish or hold another cell than the one being edited. After
        // the descending sort of the seven rows, for example, old row 3 is in row 5 and row 3
        // holds old row 5. The lambdas capture nothing, so they convert to plain function
        // pointers.
        const Change changes[] = {
            {"its row was deleted", [](vekGridCtrl& grid) { grid.DeleteRow(3); }},
            {"a row above it was inserted", [](vekGridCtrl& grid) { grid.InsertRow(vekString("new"), 1); }},
            {"its column was deleted", [](vekGridCtrl& grid) { grid.DeleteColumn(2); }},
            {"the grid was emptied", [](vekGridCtrl& grid) { grid.DeleteNonFixedRows(); }},
            {"a sort moved its row", [](vekGridCtrl& grid) { grid.SortTextItems(1, false); }},
        };
        int check = 110;
        int id = 20;
        for (const Change& change : changes) {
            vekGridCtrl grid;
            if (!Make(grid, 8, 5, id++))
                continue;
            Input::Click(grid, MouseLeft, Centre(grid, 3, 2));
            Input::PressKey(grid, KeyF2);
            Window* editor = Editor(grid);
            if (!Assert(check++, editor != nullptr, "F2 did not open the editor"))
                continue;
            Input::TypeText(*editor, "stale");
            // Done while the editor still holds its text, so Enter arrives when the cell it was
            // opened on is no longer in its place.
            change.apply(grid);
            Input::PressKey(*editor, KeyReturn);
            MessageLoop::PumpUntil([&] { return Editor(grid) == nullptr; }, 30000);
            // Searches the whole grid, headings included, with the counts as they are after the
            // change. The text may appear neither at the old position nor where the cell went.
            bool untouched = true;
            for (int row = 0; row < grid.GetRowCount(); ++row) {
                for (int column = 0; column < grid.GetColumnCount(); ++column)
                    untouched = untouched && Text(grid, row, column) != "stale";
            }
            Assert(check++, untouched && !grid.IsEditing(),
                   (std::string("an edit was written after ") + change.what).c_str());
        }
    }

    // A right click on a cell, on a heading and beside the cells: one notification each, with
    // its code and the grid itself as the sender.
    void TestRightClicks()
    {
        vekGridCtrl grid;
        if (!Assert(170, Make(grid, 4, 3, 1), "the grid window was not created"))
            return;
        // Declared after the grid and so destroyed before it, which is why it must be removed
        // again at the end: the grid was given only its address.
        SenderListener listener;
        grid.AddListener(&listener);
        struct ClickCase
        {
            Point at;
            int code;
            const char* what;
        };
        // The cells cover 180 x 80 pixels. The last point, (220, 120), is past both edges but
        // still inside the window.
        const ClickCase cases[] = {
            {Centre(grid, 2, 1), vekGridCtrl::LISTEN_RIGHTCLICK, "a right click on a cell"},
            {Centre(grid, 0, 1), vekGridCtrl::LISTEN_RIGHTCLICK_FIXED, "a right click on a heading"},
            {Point{3 * COLUMN_WIDTH + 40, 4 * ROW_HEIGHT + 40}, vekGridCtrl::LISTEN_RIGHTCLICK_NOWHERE,
             "a right click beside the cells"},
        };
        for (const ClickCase& c : cases) {
            listener.calls.clear();
            Input::Click(grid, MouseRight, c.at);
            // Notifications that come late are collected too, so a second one for the same click
            // would be counted.
            MessageLoop::PumpPending();
            const bool one = listener.calls.size() == 1;
            // The first entry is read only when there is exactly one. Otherwise the code stays 0
            // and the sender counts as wrong, and the message still shows how many came.
            const int code = one ? listener.calls[0].first : 0;
            // Compared as plain addresses. In a class with several bases, a pointer to one of the
            // bases may hold another address than the object, so the sender must have been passed
            // as the grid itself.
            const bool fromGrid = one && listener.calls[0].second == static_cast<void*>(&grid);
            Assert(171, one && code == c.code && fromGrid,
                   (std::string(c.what) + ": expected one notification " + std::to_string(c.code)
                    + " from the grid, got " + std::to_string(listener.calls.size()) + " (first code "
                    + std::to_string(code) + ", from the grid " + (fromGrid ? "yes" : "no") + ")")
                       .c_str());
        }
        grid.RemoveListener(&listener);
    }
};

VEK_REGISTER_UTEST(vekGridInputTest);
