// The grid control: counts and fixed counts, the cell store under inserts and deletes (checked
// against a plain model of the same operations), accessors outside the grid, iterators, the
// modified marks, listeners, and what the real widget paints, read back from a grab.

#include "vekCallbackInfo.h"
#include "vekGridCell.h"
#include "vekGridCellColumnIT.h"
#include "vekGridCellRowIT.h"
#include "vekGridCtrl.h"
#include "vekGridCtrlIT.h"
#include "vekImageList.h"
#include "vekDIB.h"
#include "vekListener.h"
#include "vekUTest.h"

#include "plCursor.h"
#include "plDesktop.h"
#include "plInput.h"
#include "plImage.h"
#include "plMessageLoop.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace platform;

namespace {

// What one cell should hold: text, data and state bits other than the fixed ones.
struct ModelCell
{
    std::string text;
    // fill writes 1000 and up, so -1 in a failure message marks a model cell that fill did not
    // reach.
    int data = -1;
    uint32_t state = 0;
};

// The cell store as plain rows of plain cells.
using Model = std::vector<std::vector<ModelCell>>;

// Row first, then column: the cell in row 3 and column 2 reads "(3, 2)". Used for failure messages
// only.
std::string GridCtrlDescribe(const vekCellID& cell)
{
    return "(" + std::to_string(cell.GetRow()) + ", " + std::to_string(cell.GetColumn()) + ")";
}

// A window that hands its timers to a tip it owns, as the grid does.
struct TipOwner : Window
{
    // Set by TestTitleTip to a tip local to its loop and put back to null before that tip is
    // destroyed, so a timer that arrives in between is dropped by the check in OnTimer.
    vekTip* tip = nullptr;
    void OnTimer(int id) override
    {
        if (tip)
            tip->OnOwnerTimer(id);
    }
};

// Text providers of a tip: one gives its own text, one refuses.
bool ProvideText(vekCallbackInfo& info)
{
    // A call with another id or without data still answers true but gives "wrong call", which then
    // fails the comparison with "provided" in check 65.
    info.SetText(vekString(info.GetId() == 6 && info.GetData() != nullptr ? "provided" : "wrong call"));
    return true;
}

// Answers false and sets no text; check 65 expects the tip to stay hidden in that case.
bool RefuseText(vekCallbackInfo&)
{
    return false;
}

// Keeps what NotifyListeners delivers, in order. Both vectors grow by one per call, so codes[i]
// and records[i] belong to the same notification.
struct RecordingListener : vekListener
{
    std::vector<int> codes;
    std::vector<vekGridNotification> records;
    void OnNotify(vekCallbackInfo& info) override
    {
        codes.push_back(info.GetId());
        // The record is copied, so the checks can read it after the notifying call has returned.
        // The cast relies on the data being a vekGridNotification, so this listener fits the
        // grid's notifications and no others.
        records.push_back(*static_cast<vekGridNotification*>(info.GetData()));
    }
};

} // namespace

// Drives grids through their public calls, most of them without a window and a few as children of
// m_host where painting, scrolling or tips matter. Each check has its own number, which names it
// in a failure; they do not run in numeric order, as 71 to 73 follow 35 and 64 and 65 come before
// 60. The highest number in use is 73.
class vekGridCtrlTest : public vekUTest
{
public:
    // The message loop and the host window come first, because the tests create their grids as
    // children of the host. A failed check does not stop the run; the result is asked for once at
    // the end.
    bool Run() override
    {
        MessageLoop::Initialise();
        m_host.Create(DialogClassName, "grid", StylePopup | StyleVisible, Rect{40, 40, 640, 440}, nullptr);
        TestCounts();
        TestStoreAgainstModel();
        TestOutsideTheGrid();
        TestInsertAndFocus();
        TestItems();
        TestIterators();
        TestListeners();
        TestPainting();
        TestTitleTip();
        TestEnsureVisible();
        TestImages();
        TestSortArrow();
        return HasPassed();
    }

private:
    // Parent of the grid windows the tests create. It is a member, so it outlives the grids, which
    // are local to the test methods.
    Window m_host;

    void TestCounts()
    {
        vekGridCtrl empty;
        Assert(1, empty.Create(Rect{0, 0, 100, 100}, &m_host, 1), "a grid of no cells was not created");
        Assert(2, empty.GetRowCount() == 0 && empty.GetColumnCount() == 0 && empty.GetRowHeight(0) == -1
                      && empty.GetColumnWidth(0) == -1 && empty.GetCell(0, 0) == nullptr,
               "a grid built with no counts has cells or sizes");
        // Expects false: the class was registered by the time the first grid had its window, and a
        // repeated registration is refused.
        Assert(3, !vekGridCtrl::RegisterWindowClass(), "a second grid registered the window class again");

        // The arguments are rows, columns, fixed rows and fixed columns. Five fixed of each do not
        // fit into 2 x 2, so the counts give way, not the fixed counts.
        vekGridCtrl raised(2, 2, 5, 5);
        bool allFixed = raised.GetRowCount() == 5 && raised.GetColumnCount() == 5;
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 5; ++column)
                allFixed = allFixed && raised.GetCell(row, column) && raised.GetCell(row, column)->IsFixed();
        }
        Assert(4, allFixed, "fixed counts above the counts did not raise them to 5 x 5 fixed cells");
        // The opposite conflict: here the fixed count gives way, going from 5 to 3 with the rows.
        // The columns stay at 5, which check 6 reads again.
        raised.SetRowCount(3);
        Assert(5, raised.GetFixedRowCount() == 3 && raised.GetRowCount() == 3,
               "lowering the rows below the fixed rows did not lower the fixed rows");
        Assert(6, !raised.SetRowCount(-1) && !raised.SetColumnCount(-4) && !raised.SetFixedRowCount(-1)
                      && raised.GetRowCount() == 3 && raised.GetColumnCount() == 5,
               "a negative count was taken");

        vekGridCtrl sized(2, 2);
        sized.Create(Rect{0, 0, 100, 100}, &m_host, 2);
        // The two default cells get different widths, so a result of 77 or 55 tells which of them
        // a new column took its width from.
        sized.GetDefaultCell(false, false)->SetWidth(77);
        sized.GetDefaultCell(false, true)->SetWidth(55);
        // Column 3 is not a fixed column, since this grid has none, and still takes 55 from the
        // fixed-column default.
        sized.SetColumnCount(4);
        Assert(7, sized.GetColumnWidth(3) == 55, "a new column did not get the fixed-column default cell's width");

        // Newly fixed rows lose the colours of their own.
        sized.SetItemBkColour(vekCellID(1, 1), MakeColor(1, 2, 3));
        sized.SetItemFgColour(vekCellID(1, 1), MakeColor(4, 5, 6));
        // The cell is selected and focused before the fixed count changes, so that check 9 has
        // something to see cleared.
        sized.SetItemState(vekCellID(1, 1), vekGridCellBase::SELECTED);
        sized.SetFocusCell(vekCellID(1, 1));
        // Fixed rows go from 0 to 2, so row 1 and with it cell (1, 1) turns from a normal into a
        // fixed one.
        sized.SetFixedRowCount(2);
        auto* fixed = dynamic_cast<vekGridCell*>(sized.GetCell(1, 1));
        Assert(8, fixed && fixed->GetStoredBackColour() == vekGridCellBase::STANDARD_BACKGROUND
                      && fixed->GetTextColour() == vekGridCellBase::CLR_DEFAULT && fixed->IsFixedRow(),
               "a newly fixed cell kept its own colours");
        Assert(9, sized.GetSelectedCount() == 0 && !sized.GetFocusCell().IsValid() && !fixed->IsSelected(),
               "changing the fixed rows left a selection or a focus");
    }

    // Each step changes the grid and the model alike; after every step each cell of the grid
    // must hold what its model cell holds.
    void TestStoreAgainstModel()
    {
        // One operation on both stores. The model does not check positions, so a step must be
        // valid for the size reached by then: below the count for a delete, at most the count for
        // an insert.
        struct Step
        {
            char kind;   // 'r' insert row, 'c' insert column, 'R' delete row, 'C' delete column
            // For inserts -1 means append; the model turns it into the current count.
            int position;
        };
        struct Sequence
        {
            const char* name;
            std::vector<Step> steps;
        };
        // Each sequence starts from a fresh 6 x 5 grid. "mixed" goes 7x5, 7x6, 6x6, 6x5, 7x5, 7x6,
        // 6x6 and back to 6x5, and its insert at row 6 lands exactly at the row count. The last
        // sequence removes all six rows, keeps 5 columns meanwhile, and ends at 2 x 6.
        const Sequence sequences[] = {
            {"rows in the middle", {{'r', 2}, {'r', 4}, {'R', 3}, {'r', 0}, {'R', 1}, {'r', -1}}},
            {"columns in the middle", {{'c', 2}, {'c', 1}, {'C', 3}, {'c', 5}, {'C', 0}, {'c', -1}}},
            {"mixed", {{'r', 1}, {'c', 3}, {'R', 5}, {'C', 2}, {'r', 6}, {'c', 0}, {'R', 0}, {'C', 4}}},
            {"down to nothing and back",
             {{'R', 0}, {'R', 0}, {'R', 0}, {'R', 0}, {'R', 0}, {'R', 0}, {'r', 0}, {'c', 1}, {'r', 1}}},
        };
        for (const Sequence& sequence : sequences) {
            vekGridCtrl grid(6, 5, 1, 1);
            Model model(6, std::vector<ModelCell>(5));
            int modelColumns = 5;   // kept apart: a grid without rows still has its columns
            // Counts on through the whole sequence, so no content occurs twice and a cell that
            // moved to the wrong place cannot match by chance. The first fill uses 0 to 29; a row
            // inserted by the first step then gets 30 to 34.
            int serial = 0;
            // Writes the same content to the model and the grid at one position. Both must already
            // have that row and column, because the model is indexed without a check.
            auto fill = [&](int row, int column) {
                ModelCell& m = model[static_cast<size_t>(row)][static_cast<size_t>(column)];
                m.text = "t" + std::to_string(serial);
                m.data = 1000 + serial;
                // Every third cell is read-only. With 5 columns the marks shift from row to row:
                // columns 0 and 3 in row 0, columns 1 and 4 in row 1, so misplaced state bits show
                // up as well.
                m.state = (serial % 3 == 0) ? vekGridCellBase::READ_ONLY : 0;
                ++serial;
                const vekCellID id(row, column);
                grid.SetItemText(id, vekString(m.text.c_str()));
                grid.SetItemData(id, m.data);
                // Replaces the read-only bit alone. The cell's other bits, such as the marks of a
                // fixed cell in row 0, are read and written back, since SetItemState takes the
                // whole state.
                grid.SetItemState(id, (grid.GetItemState(id) & ~vekGridCellBase::READ_ONLY) | m.state);
            };
            for (int row = 0; row < 6; ++row) {
                for (int column = 0; column < 5; ++column)
                    fill(row, column);
            }
            int stepIndex = 0;
            for (const Step& step : sequence.steps) {
                // Taken before the step changes the model, so that an append at -1 resolves to the
                // old row count, which is the index of the new row.
                const int rows = static_cast<int>(model.size());
                switch (step.kind) {
                case 'r': {
                    grid.InsertRow(vekString(""), step.position);
                    const int at = step.position < 0 ? rows : step.position;
                    // A row inserted into a grid without columns brings one column with it, the
                    // rule check 23 tests; the model has to follow it.
                    modelColumns = std::max(modelColumns, 1);
                    model.insert(model.begin() + at, std::vector<ModelCell>(static_cast<size_t>(modelColumns)));
                    // The new row gets contents of its own at once, so the comparison covers it
                    // like the rows that were moved.
                    for (int column = 0; column < modelColumns; ++column)
                        fill(at, column);
                    break;
                }
                case 'c': {
                    grid.InsertColumn(vekString(""), step.position);
                    if (model.empty())
                        model.emplace_back(static_cast<size_t>(modelColumns));
                    // Resolved before modelColumns is raised: with 6 columns, -1 gives index 6,
                    // and the count becomes 7 afterwards.
                    const int at = step.position < 0 ? modelColumns : step.position;
                    for (auto& row : model)
                        row.insert(row.begin() + at, ModelCell());
                    ++modelColumns;
                    // Row 0 is filled too, which replaces the empty heading InsertColumn was
                    // given.
                    for (int row = 0; row < static_cast<int>(model.size()); ++row)
                        fill(row, at);
                    break;
                }
                case 'R':
                    // Nothing is refilled after a delete. The cells behind the gap must have
                    // carried their text, data and state with them: after deleting row 3, what was
                    // in row 4 has to be found in row 3.
                    grid.DeleteRow(step.position);
                    model.erase(model.begin() + step.position);
                    break;
                case 'C':
                    grid.DeleteColumn(step.position);
                    for (auto& row : model)
                        row.erase(row.begin() + step.position);
                    --modelColumns;
                    break;
                }
                // Raised before the comparison, so the messages count steps from 1.
                ++stepIndex;
                CompareWithModel(grid, model, modelColumns, sequence.name, stepIndex);
            }
        }
    }

    // Compares sizes, then contents, then the cell objects. The column count is passed separately,
    // because a model without rows cannot tell how many columns it has.
    void CompareWithModel(const vekGridCtrl& grid, const Model& model, int columns, const char* name, int step)
    {
        const int rows = static_cast<int>(model.size());
        char message[256];
        std::snprintf(message, sizeof message, "%s, step %d: grid %d x %d, model %d x %d", name, step,
                      grid.GetRowCount(), grid.GetColumnCount(), rows, columns);
        // With different sizes the positions in grid and model no longer correspond, so the cell
        // comparison is left out and the one message about the sizes stands.
        if (!Assert(10, grid.GetRowCount() == rows && grid.GetColumnCount() == columns, message))
            return;
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const ModelCell& m = model[static_cast<size_t>(row)][static_cast<size_t>(column)];
                const vekCellID id(row, column);
                // The model knows nothing of fixed marks or other state bits, so they are masked
                // off; without that, cells in row 0 and column 0 would differ.
                const uint32_t state = grid.GetItemState(id) & vekGridCellBase::READ_ONLY;
                // Copied into a std::string, so the text does not depend on the object GetItemText
                // returned.
                const std::string text = grid.GetItemText(id).GetString();
                std::snprintf(message, sizeof message,
                              "%s, step %d, cell %s: text \"%s\" data %d read-only %u, expected \"%s\" %d %u", name,
                              step, GridCtrlDescribe(id).c_str(), text.c_str(), grid.GetItemData(id), state, m.text.c_str(),
                              m.data, m.state);
                Assert(11, text == m.text && grid.GetItemData(id) == m.data && state == m.state, message);
            }
        }
        // Every slot holds a cell of this grid.
        bool consistent = true;
        // The comparison above goes through the getters and cannot see a cell whose link back to
        // its grid is wrong, as could happen when cells are moved between slots. The result is
        // gathered and reported once per step.
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const vekGridCellBase* cell = grid.GetCell(row, column);
                consistent = consistent && cell != nullptr && cell->GetGrid() == &grid;
            }
        }
        std::snprintf(message, sizeof message, "%s, step %d: a slot is empty or not of this grid", name, step);
        Assert(12, consistent, message);
    }

    void TestOutsideTheGrid()
    {
        vekGridCtrl grid(3, 3, 1, 1);
        // Valid indexes here are 0 to 2. The list has the first index past the end in each
        // direction, negatives, a far one, and a valid row combined with a negative column.
        const vekCellID outside[] = {{-1, 0}, {0, -1}, {3, 0}, {0, 3}, {-1, -1}, {100000, 100000}, {2, -5}};
        for (const vekCellID& id : outside) {
            const std::string where = "cell " + GridCtrlDescribe(id);
            // The setters are called for their lack of effect; the getters below show whether one
            // of them created a cell or wrote somewhere.
            grid.SetItemText(id, vekString("x"));
            grid.SetItemData(id, 5);
            grid.SetItemImage(id, 2);
            grid.SetItemFormat(id, 1);
            grid.SetItemBkColour(id, 1);
            grid.SetItemFgColour(id, 1);
            grid.SetItemFont(id, nullptr);
            grid.SetCell(id.GetRow(), id.GetColumn(), nullptr);
            Assert(13, grid.GetCell(id) == nullptr, (where + ": GetCell answered an object").c_str());
            // The failure value for the image is -1 and not 0, because 0 is a usable image index.
            // For data, state, format and colours it is 0, so callers cannot tell a missing cell
            // from one that holds 0.
            Assert(14, grid.GetItemText(id).IsEmpty() && grid.GetItemData(id) == 0 && grid.GetItemImage(id) == -1
                           && grid.GetItemState(id) == 0 && grid.GetItemFormat(id) == 0 && grid.GetItemBkColour(id) == 0
                           && grid.GetItemFgColour(id) == 0,
                   (where + ": a getter did not answer its failure value").c_str());
            // Also makes sure that the refused cell did not slip into the selected-cells map.
            Assert(15, !grid.SetItemState(id, vekGridCellBase::SELECTED) && grid.GetSelectedCount() == 0,
                   (where + ": the state of a missing cell was set").c_str());
            // The exception among the getters: the font is not null even without a cell.
            Assert(16, grid.GetItemFont(id) != nullptr, (where + ": no default font for a missing cell").c_str());
            Assert(17, grid.GetTextExtent(id, vekString("x")).width == 0, (where + ": a missing cell measured text").c_str());
            // SetItem and GetItem differ outside the grid: the first answers false, the second
            // true while leaving the record alone. The text and data are preset and named in the
            // mask, so any overwriting would show.
            vekGridItem item;
            item.row = id.GetRow();
            item.column = id.GetColumn();
            item.mask = vekGridItem::TEXT | vekGridItem::DATA;
            item.text = vekString("kept");
            item.data = 77;
            Assert(18, !grid.SetItem(item), (where + ": SetItem answered true").c_str());
            Assert(19, grid.GetItem(item) && item.text.CompareWithCase("kept") && item.data == 77,
                   (where + ": GetItem changed the record or answered false").c_str());
        }
        // Rows and columns outside the counts: nothing happens.
        grid.DeleteRow(3);
        grid.DeleteRow(-1);
        grid.DeleteColumn(3);
        grid.DeleteColumn(-2);
        // Position 7 is beyond the count of 3 and is refused, as is -3 below. An insert at exactly
        // the count or at -1 appends instead.
        grid.InsertRow(vekString("r"), 7);
        grid.InsertColumn(vekString("c"), 9);
        grid.InsertRow(vekString("r"), -3);
        Assert(20, grid.GetRowCount() == 3 && grid.GetColumnCount() == 3, "an operation outside the counts changed them");
        Assert(21, !grid.SetRowHeight(3, 10) && !grid.SetColumnWidth(-1, 10) && grid.GetRowHeight(3) == -1,
               "a size outside the counts was set or read");
    }

    void TestInsertAndFocus()
    {
        vekGridCtrl grid(3, 3, 1, 1);
        // Position 3 equals the column count, the highest position an insert accepts. The heading
        // goes both into the cell in row 0 and into a column description.
        grid.InsertColumn(vekString("Appended"), 3);
        // The description is found at index 0 although the column has index 3: descriptions and
        // columns are not numbered alike, and the three columns from the constructor do not come
        // before it.
        Assert(22, grid.GetColumnCount() == 4 && grid.GetItemText(vekCellID(0, 3)).CompareWithCase("Appended")
                       && grid.GetColumns().GetAt(0) && grid.GetColumns().GetAt(0)->GetTitle().CompareWithCase("Appended"),
               "InsertColumn at the column count did not append");
        vekGridCtrl noColumns;
        noColumns.InsertRow(vekString("row"));
        Assert(23, noColumns.GetColumnCount() == 1 && noColumns.GetRowCount() == 1,
               "InsertRow on a grid without columns did not make one");
        vekGridCtrl noRows;
        noRows.InsertColumn(vekString("head"));
        Assert(24, noRows.GetRowCount() == 1 && noRows.GetItemText(vekCellID(0, 0)).CompareWithCase("head"),
               "InsertColumn on a grid without rows did not put the heading in a new row 0");

        grid.SetFocusCell(vekCellID(2, 2));
        // Inserting at row 1 pushes the focus from (2, 2) to (3, 2). The grid's focus position and
        // the flag in the cell object are kept separately, and check 25 wants both to have moved.
        grid.InsertRow(vekString(""), 1);
        Assert(25, grid.GetFocusCell() == vekCellID(3, 2) && grid.GetCell(3, 2)->IsFocused(),
               "a row inserted above the focus did not move it down");
        // Row 3 holds the focus by now. The focus is dropped, not handed on to the cell that moves
        // up.
        grid.DeleteRow(3);
        Assert(26, !grid.GetFocusCell().IsValid(), "deleting the focus row kept a focus");
    }

    void TestItems()
    {
        vekGridCtrl grid(4, 4, 1, 1);
        const vekCellID cell(2, 2);
        // A different format is set first, so check 27 shows that SetItemImage replaces it: 0x25
        // goes in, and 5 is read back with nothing of the 0x20 left.
        grid.SetItemFormat(cell, 0x25);
        grid.SetItemImage(cell, 1);
        Assert(27, grid.GetItemFormat(cell) == 5 && grid.GetItemImage(cell) == 1, "SetItemImage did not set format 5");

        // An invalid cell id addresses the whole grid. This clears marks the calls above may have
        // left, so the next checks see their own effects.
        grid.SetModified(false, vekCellID());
        // Cells (0, 2) and (2, 0) lie in the heading row and heading column, where a request to
        // mark is ignored.
        grid.SetModified(true, vekCellID(0, 2));
        grid.SetModified(true, vekCellID(2, 0));
        Assert(28, !grid.GetCell(0, 2)->IsModified() && !grid.GetCell(2, 0)->IsModified(),
               "row 0 or column 0 was marked modified");
        grid.SetItemText(cell, vekString("changed"));
        Assert(29, grid.GetCell(cell)->IsModified(), "a changed text did not mark the cell modified");
        // Set so that the next line can be seen to drop it: clearing the marks of the whole grid
        // also resets the sort column to -1, meaning none.
        grid.SetSortColumn(2);
        grid.SetModified(false, vekCellID());
        Assert(30, !grid.GetCell(cell)->IsModified() && grid.GetSortColumn() == -1,
               "SetModified(false) left a mark or the sort column");

        vekGridItem item;
        item.row = 2;
        item.column = 3;
        // The mask decides which fields SetItem takes from the record; the others are ignored.
        item.mask = vekGridItem::STATE | vekGridItem::TEXT | vekGridItem::ITEM_VALUE;
        item.state = vekGridCellBase::SELECTED;
        item.text = vekString("item");
        item.itemValue = 12;
        // SetItem writes the state straight into the cell and leaves the map alone, so the cell is
        // selected while the count stays 0. SetItemState, used for check 33, keeps both in step.
        Assert(31, grid.SetItem(item) && grid.GetCell(2, 3)->IsSelected() && grid.GetSelectedCount() == 0,
               "SetItem with the state mask touched the selected-cells map");
        vekGridItem read;
        read.row = 2;
        read.column = 3;
        // The caller supplies row, column and mask; GetItem fills in the fields the mask names.
        read.mask = vekGridItem::TEXT | vekGridItem::ITEM_VALUE;
        Assert(32, grid.GetItem(read) && read.text.CompareWithCase("item") && read.itemValue == 12,
               "GetItem did not read the masked fields back");
        grid.SetItemState(vekCellID(1, 1), vekGridCellBase::SELECTED);
        Assert(33, grid.GetSelectedCount() == 1 && grid.IsCellSelected(vekCellID(1, 1)),
               "SetItemState did not enter the cell in the selected-cells map");
        // Removes the one cell in the map, (1, 1), and moves the former row 2 up. Check 35
        // therefore finds "item" from (2, 3) at (1, 3).
        grid.DeleteRow(1);
        Assert(34, grid.GetSelectedCount() == 0, "a deleted selected cell stayed in the selected-cells map");
        Assert(35, grid.GetCellTextUpper(1, 3).CompareWithCase("ITEM") && !grid.IsCellEditable(vekCellID(1, 1)),
               "upper-case text wrong, or a cell of a read-only grid is editable");

        vekGridCtrl rows(6, 3, 2, 1);
        rows.SetRowBkColour(3, MakeColor(9, 9, 9));
        bool coloured = true;
        for (int column = 0; column < 3; ++column)
            coloured = coloured && rows.GetItemBkColour(vekCellID(3, column)) == MakeColor(9, 9, 9);
        // Column 0 is part of the coloured row although it is fixed. The cell directly above, (2,
        // 1), must not have taken the colour.
        Assert(71, coloured && rows.GetItemBkColour(vekCellID(2, 1)) != MakeColor(9, 9, 9),
               "SetRowBkColour did not colour exactly its row");
        // Raises the columns to 4 and gives the grid a column description, so check 73 has one to
        // see removed.
        rows.InsertColumn(vekString("described"));
        // Takes the rows from 6 to 2 and leaves the columns alone, unlike DeleteAllItems below,
        // which also drops the fixed rows and columns.
        rows.DeleteNonFixedRows();
        Assert(72, rows.GetRowCount() == 2 && rows.GetFixedRowCount() == 2 && rows.GetColumnCount() == 4,
               "DeleteNonFixedRows did not leave exactly the fixed rows");
        rows.DeleteAllItems();
        Assert(73, rows.GetRowCount() == 0 && rows.GetColumnCount() == 0 && rows.GetFixedRowCount() == 0
                       && rows.GetFixedColumnCount() == 0 && rows.GetColumns().GetCount() == 0
                       && rows.GetCell(0, 0) == nullptr,
               "DeleteAllItems left counts, descriptions or cells");
    }

    void TestIterators()
    {
        vekGridCtrl grid(3, 4, 1, 1);
        struct Order
        {
            const char* name;
            // True picks vekGridCellRowIT, which steps the row first and so runs down each column;
            // false picks vekGridCellColumnIT, which steps the column first and runs along each
            // row.
            bool byRows;
            std::vector<vekCellID> expected;
        };
        // With one fixed row and one fixed column, a 3 x 4 grid has six normal cells, rows 1 to 2
        // by columns 1 to 3; the fixed ones must not turn up.
        const Order orders[] = {
            {"along rows", false, {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}}},
            {"down columns", true, {{1, 1}, {2, 1}, {1, 2}, {2, 2}, {1, 3}, {2, 3}}},
        };
        for (const Order& order : orders) {
            vekGridCellColumnIT alongRows(grid);
            vekGridCellRowIT downColumns(grid);
            // The two iterators are different classes, so one branch is cast to their common base
            // to give the conditional a single type.
            vekGridCellIT& cells = order.byRows ? static_cast<vekGridCellIT&>(downColumns) : alongRows;
            // A range of four -1 sets no limits, so the walk covers the normal cells of the whole
            // grid.
            vekGridCtrlIT it(grid, vekGridCtrlIT::ALL, cells, vekCellRange(-1, -1, -1, -1));
            std::vector<vekCellID> walked;
            // Next has to come before the first GetCurrentCell, as it also moves onto the first
            // cell.
            while (it.Next())
                walked.push_back(it.GetCurrentCell());
            std::string got;
            for (const vekCellID& cell : walked)
                got += GridCtrlDescribe(cell);
            Assert(36, walked == order.expected, (std::string(order.name) + " walked " + got).c_str());
        }
        // Image 0 must count as an image. Of the three cells set here, (0, 1) lies in the fixed
        // row and is left out, which gives the count of 2.
        grid.SetItemImage(vekCellID(1, 2), 0);
        grid.SetItemImage(vekCellID(2, 3), 4);
        grid.SetItemImage(vekCellID(0, 1), 1);
        vekGridCellColumnIT cells(grid);
        // ALL supplies the candidates and WITH_IMAGE narrows them down. Check 39 shows that the
        // narrowing flag alone has nothing to choose from.
        vekGridCtrlIT withImage(grid, vekGridCtrlIT::ALL | vekGridCtrlIT::WITH_IMAGE, cells, vekCellRange(-1, -1, -1, -1));
        Assert(37, withImage.Count() == 2, "flags 0x09 did not find the two non-fixed cells with an image");
        // Count walks the iterator to its end, so counting again needs a Reset first.
        Assert(38, withImage.Count() == 0, "a second Count without Reset found cells");
        vekGridCtrlIT noCandidates(grid, vekGridCtrlIT::WITH_IMAGE, cells, vekCellRange(-1, -1, -1, -1));
        Assert(39, noCandidates.Count() == 0, "flags 0x08 alone found cells");
        // Find works although the walk is used up, and applies the same flags: (0, 1) has an image
        // but is fixed. These walks go forward only, so Prev answers false even with a found cell.
        Assert(40, !withImage.Find(vekCellID(0, 1)) && withImage.Find(vekCellID(2, 3)) && !withImage.Prev(),
               "Find of a fixed cell succeeded, or of a matching cell failed, or Prev answered true");

        // Counts changed during a walk end it: no step names a cell the grid no longer has.
        struct Change
        {
            const char* what;
            // A plain function pointer, so the lambdas in the table must not capture anything.
            void (*apply)(vekGridCtrl&);
        };
        const Change changes[] = {
            {"rows lowered", [](vekGridCtrl& g) { g.SetRowCount(2); }},
            {"columns lowered", [](vekGridCtrl& g) { g.SetColumnCount(2); }},
            {"row deleted", [](vekGridCtrl& g) { g.DeleteRow(1); }},
            {"column inserted", [](vekGridCtrl& g) { g.InsertColumn(vekString("n"), 1); }},
            {"all deleted", [](vekGridCtrl& g) { g.DeleteAllItems(); }},
        };
        for (const Change& change : changes) {
            vekGridCtrl walked(5, 5, 1, 1);
            vekGridCellColumnIT positions(walked);
            vekGridCtrlIT it(walked, vekGridCtrlIT::ALL, positions, vekCellRange(-1, -1, -1, -1));
            // Puts the walk on cell (1, 1), so the change happens with the walk under way.
            Assert(41, it.Next(), "the walk found no first cell");
            change.apply(walked);
            int steps = 0;
            bool inside = true;
            // Expected to end at once even when normal cells remain, as after deleting one of five
            // rows. Whether further steps stay inside the grid only goes into the message.
            while (it.Next()) {
                ++steps;
                inside = inside && it.GetCell() != nullptr;
            }
            char message[160];
            std::snprintf(message, sizeof message, "%s during the walk: %d more steps (%s)", change.what, steps,
                          inside ? "all inside" : "some outside the grid");
            Assert(42, steps == 0, message);
            // Reset makes the walk start over with the present counts. Only "all deleted" leaves
            // no rows, and there no first cell is asked for.
            it.Reset();
            Assert(43, walked.GetRowCount() == 0 || it.Next(), "a restarted walk after the change found nothing");
        }
    }

    void TestListeners()
    {
        vekGridCtrl grid(3, 3, 1, 1);
        // One more than the eight a grid accepts, so the last one is refused and must stay without
        // notifications.
        RecordingListener listeners[9];
        for (int i = 0; i < 8; ++i)
            Assert(44, grid.AddListener(&listeners[i]), "one of the first eight listeners was refused");
        Assert(45, !grid.AddListener(&listeners[8]) && grid.GetListenerCount() == 8, "a ninth listener was taken");
        // The notification carries the cell's item value, so a recognisable one is set first.
        grid.GetCell(1, 2)->SetItemValue(31);
        // Of the three calls two get through: code 20 arrives as it is, code 0 is not passed on,
        // and code 16 with 11002 as third argument arrives as 11002. That gives the expected list
        // of 20 and 11002.
        grid.NotifyListeners(20, vekCellID(1, 2), 0);
        grid.NotifyListeners(0, vekCellID(1, 2), 0);
        grid.NotifyListeners(16, vekCellID(-1, -1), 11002);
        bool all = true;
        for (int i = 0; i < 8; ++i) {
            // The list of codes is compared first; if it is not the expected two, the && stops
            // before records[0] is read from what may be an empty vector.
            all = all && listeners[i].codes == std::vector<int>{20, 11002} && listeners[i].records[0].row == 1
                && listeners[i].records[0].column == 2 && listeners[i].records[0].itemValue == 31;
        }
        Assert(46, all && listeners[8].codes.empty(),
               "the listeners did not each get codes 20 and 11002 with the cell and its item value");
        // The listeners are declared after the grid and so are destroyed before it; taking them
        // out here keeps the grid from holding pointers to dead listeners.
        for (int i = 0; i < 8; ++i)
            grid.RemoveListener(&listeners[i]);
    }

    void TestPainting()
    {
        vekGridCtrl grid(4, 4, 1, 1);
        if (!Assert(47, grid.Create(Rect{10, 10, 410, 260}, &m_host, 3), "the grid window was not created"))
            return;
        // A colour chosen here makes the expected pixels independent of the desktop's highlight.
        // It belongs to the cell class and so applies to all grids until it is set again at the
        // end.
        const uint32_t selection = MakeColor(0, 0, 200);
        vekGridCellBase::SetSelectionColour(selection);
        // The two selected cells differ in their background: (2, 2) has its own and is painted as
        // dots on the selection colour, (3, 1) has the default and is painted plain.
        grid.SetItemBkColour(vekCellID(2, 2), MakeColor(0, 160, 0));
        grid.SetItemState(vekCellID(2, 2), vekGridCellBase::SELECTED);
        grid.SetItemState(vekCellID(3, 1), vekGridCellBase::SELECTED);
        // Setting a colour equal to the one stored in the default cell must count as having the
        // default background, so the probe on (3, 1) expects the plain selection colour.
        grid.GetCell(3, 1)->SetBackColour(grid.GetDefaultCell(false, false)->GetStoredBackColour());
        grid.SetFocusCell(vekCellID(1, 2));
        // The pending messages are handled before the grab, so the picture shows the changes made
        // above.
        MessageLoop::PumpPending();
        Image grab;
        Assert(48, grid.Render(grab), "the grid could not be grabbed");
        const Rect view = grid.GetViewRect();
        // The view lies inside the frame; a cell's top-left corner in the grab.
        const int frame = (grab.GetHeight() - view.Height()
                           - (grid.IsScrollBarShown(ScrollView::Horizontal) ? Desktop::GetScrollBarWidth() : 0))
            / 2;
        // Adds the sizes of the columns and rows before the cell to the frame. This holds only
        // while the grid is not scrolled, as here.
        auto corner = [&](int row, int column) {
            Point at{frame, frame};
            for (int c = 0; c < column; ++c)
                at.x += grid.GetColumnWidth(c);
            for (int r = 0; r < row; ++r)
                at.y += grid.GetRowHeight(r);
            return at;
        };
        const uint32_t face = Desktop::GetSystemColor(Desktop::ColorButtonFace);
        const uint32_t text = Desktop::GetSystemColor(Desktop::ColorWindowText);
        const uint32_t dark = Desktop::GetSystemColor(Desktop::ColorButtonShadow);
        const uint32_t light = Desktop::GetSystemColor(Desktop::ColorButtonHighlight);
        struct Probe
        {
            const char* what;
            int row;
            int column;
            int dx;   // from the cell's top-left corner
            int dy;
            uint32_t expected;
        };
        // The offset (10, 3) avoids the edge lines, and the cells have no text to get in the way.
        // The dot pattern is pinned by three probes: a dot at (10, 2), none one pixel to the right
        // or one pixel below.
        const Probe probes[] = {
            {"a normal cell nobody coloured", 1, 1, 10, 3, MakeColor(255, 240, 224)},
            {"the corner cell", 0, 0, 10, 3, face},
            {"a fixed-row cell", 0, 2, 10, 3, face},
            {"a fixed-column cell", 2, 0, 10, 3, face},
            {"a selected cell with the default background", 3, 1, 10, 3, selection},
            {"a dot of a selected cell with its own background", 2, 2, 10, 2, MakeColor(0, 160, 0)},
            {"between two dots of that cell", 2, 2, 11, 2, selection},
            {"the row between two dotted rows of that cell", 2, 2, 10, 3, selection},
            {"the top edge of the focus frame", 1, 2, 10, 0, text},
            {"the left edge of the focus frame", 1, 2, 0, 10, text},
            {"inside the focus frame", 1, 2, 10, 3, MakeColor(255, 240, 224)},
            {"the top edge of the fixed cell above the focus (sunken)", 0, 2, 10, 0, dark},
            {"the top edge of the fixed cell left of the focus (sunken)", 1, 0, 10, 0, dark},
            {"the top edge of a fixed cell away from the focus (raised)", 0, 1, 10, 0, light},
        };
        for (const Probe& probe : probes) {
            const Point at = corner(probe.row, probe.column);
            // Masking leaves the 24 colour bits, so the top byte of the pixel does not take part
            // in the comparison.
            const uint32_t got = grab.GetPixel(at.x + probe.dx, at.y + probe.dy) & 0xFFFFFF;
            char message[200];
            std::snprintf(message, sizeof message, "%s, cell (%d, %d) at (%d, %d): 0x%06x, expected 0x%06x",
                          probe.what, probe.row, probe.column, at.x + probe.dx, at.y + probe.dy, got, probe.expected);
            Assert(49, got == probe.expected, message);
        }
        // Right of the last column the grid's background.
        const Point end = corner(1, grid.GetColumnCount());
        // The check needs free space to the right; if the columns fill the view up to this point
        // it is skipped.
        if (end.x + 10 < frame + view.Width()) {
            const uint32_t outside = grab.GetPixel(end.x + 10, end.y + 3) & 0xFFFFFF;
            char message[160];
            std::snprintf(message, sizeof message, "right of the cells: 0x%06x, expected the grid background 0x%06x",
                          outside, grid.GetGridBkColour() & 0xFFFFFF);
            Assert(50, outside == (grid.GetGridBkColour() & 0xFFFFFF), message);
        }
        // Puts the shared selection colour back to the desktop's highlight for the tests that
        // follow.
        vekGridCellBase::SetSelectionColour(Desktop::GetSystemColor(Desktop::ColorHighlight));
    }

    // The tip appears half a second after Show at the cursor plus (20, 20), goes after five
    // seconds or at a mouse move over it; a second grid's tip stops the first one's.
    void TestTitleTip()
    {
        vekGridCtrl first(3, 3, 1, 1);
        vekGridCtrl second(3, 3, 1, 1);
        first.Create(Rect{10, 10, 210, 150}, &m_host, 4);
        second.Create(Rect{220, 10, 420, 150}, &m_host, 5);
        const Rect firstRect = first.GetScreenRect();
        const Rect secondRect = second.GetScreenRect();
        // Show goes by the real cursor and not by the point it is given: (5, 5) would lie inside
        // the grid, but the cursor is 300 beyond its corner.
        Cursor::SetPosition(Point{firstRect.right + 300, firstRect.bottom + 300});
        Assert(51, !first.GetTitleTip().Show(Point{5, 5}, vekString("outside")),
               "Show answered true while the cursor was outside the grid");
        const Point cursor{firstRect.left + 30, firstRect.top + 30};
        Cursor::SetPosition(cursor);
        vekTip& tip = first.GetTitleTip();
        // All further checks need the cursor over a window, so if it cannot be moved the test
        // stops after this one failure.
        if (!Assert(52, Cursor::GetPosition().x == cursor.x, "the cursor cannot be placed here"))
            return;
        Assert(53, tip.Show(Point{30, 30}, vekString("The whole text")) && tip.IsWaiting() && !tip.IsShown(),
               "Show did not start the delay");
        // The tip works with timers, so messages must be pumped for it to appear. The 30000 is an
        // upper limit; the wait ends as soon as the condition holds.
        Assert(54, MessageLoop::PumpUntil([&] { return tip.IsShown(); }, 30000), "the tip was not shown after its delay");
        // Taken while the tip is up, before the wait below lets it go.
        const Rect placed = tip.GetRect();
        char message[160];
        std::snprintf(message, sizeof message, "the tip is at (%d, %d), the cursor at (%d, %d)", placed.left, placed.top,
                      cursor.x, cursor.y);
        Assert(55, placed.left == cursor.x + 20 && placed.top == cursor.y + 20 && tip.IsVisible(), message);
        Assert(56, MessageLoop::PumpUntil([&] { return !tip.IsShown(); }, 30000) && !tip.IsVisible(),
               "the tip was not hidden after its display time");

        tip.Show(Point{30, 30}, vekString("again"));
        MessageLoop::PumpUntil([&] { return tip.IsShown(); }, 30000);
        // No messages are pumped between the move and the check, so the tip must hide within the
        // call.
        Input::MouseMove(tip, Point{2, 2});
        Assert(57, !tip.IsShown() && !tip.IsVisible(), "a mouse move over the tip did not hide it");

        // The first tip is left waiting, not shown, when the second one starts. One current tip is
        // shared by all grids, so the second Show has to cancel the first delay.
        tip.Show(Point{30, 30}, vekString("first"));
        Cursor::SetPosition(Point{secondRect.left + 30, secondRect.top + 30});
        Assert(58, second.GetTitleTip().Show(Point{30, 30}, vekString("second")) && !tip.IsWaiting()
                       && vekTip::GetCurrentTip() == &second.GetTitleTip(),
               "the second grid's tip did not take over from the first");
        // The wait runs through the second tip's delay; a timer of the first tip that was still
        // alive could show it in this time.
        Assert(59, MessageLoop::PumpUntil([&] { return second.GetTitleTip().IsShown(); }, 30000) && !tip.IsShown(),
               "not only the second tip was shown");
        second.GetTitleTip().Hide();

        // A text provider gives the text at display time, or keeps the tip hidden.
        TipOwner owner;
        owner.Create("TipOwner", "", StyleChild | StyleVisible, Rect{10, 160, 210, 260}, &m_host);
        const Rect ownerRect = owner.GetScreenRect();
        // Show refuses while the cursor is elsewhere, so it has to be moved over the owner first.
        Cursor::SetPosition(Point{ownerRect.left + 20, ownerRect.top + 20});
        struct Row
        {
            vekTipTextProvider provider;
            bool shown;
            const char* text;
        };
        const Row rows[] = {{ProvideText, true, "provided"}, {RefuseText, false, ""}};
        for (const Row& row : rows) {
            vekTip provided(&owner, 77, row.provider, 0);
            // Must be set before Show: the owner passes its timers on through this pointer, and
            // without it the delay would not end.
            owner.tip = &provided;
            Assert(64, provided.Show(Point{20, 20}, vekString("given")), "Show over the owner answered false");
            // Two ways out: the tip is shown, or the provider refused and no tip is current any
            // more. Without the second, a refusal would use up the whole time limit.
            MessageLoop::PumpUntil([&] { return provided.IsShown() || vekTip::GetCurrentTip() == nullptr; }, 30000);
            const std::string text = provided.GetText().GetString();
            // "given" from Show must have been replaced by the provider's "provided". After a
            // refusal the text does not matter and is not compared.
            Assert(65, provided.IsShown() == row.shown && (!row.shown || text == row.text),
                   (std::string("with a text provider the tip showed \"") + text + "\" shown "
                    + std::to_string(provided.IsShown()))
                       .c_str());
            provided.Hide();
            // The tip is destroyed at the end of this pass while the owner lives on, so the
            // pointer must not stay.
            owner.tip = nullptr;
        }
    }

    // Scrolling a cell into view, down and right, then back up and left; the point in a cell.
    void TestEnsureVisible()
    {
        // Far larger than its window in both directions, so the targets need scrolling both ways.
        vekGridCtrl grid(200, 40, 1, 1);
        if (!Assert(60, grid.Create(Rect{10, 10, 410, 260}, &m_host, 6), "the grid window was not created"))
            return;
        // Each target starts from the scroll position the one before left behind, so the order
        // matters: to the last cell, back near the start, then mixed. {0, 0} and {199, 0} add a
        // fixed corner and a fixed-column cell.
        const vekCellID targets[] = {{150, 30}, {199, 39}, {2, 1}, {120, 5}, {1, 35}, {0, 0}, {199, 0}};
        for (const vekCellID& target : targets) {
            grid.EnsureVisible(target);
            Point origin;
            // The origin is asked for only if the cell is visible; otherwise the message shows it
            // as constructed.
            const bool shown = grid.IsCellVisible(target) && grid.GetCellOrigin(target, origin);
            const Rect view = grid.GetViewRect();
            char message[200];
            std::snprintf(message, sizeof message, "cell %s after EnsureVisible: visible %d, origin (%d, %d) in %dx%d",
                          GridCtrlDescribe(target).c_str(), shown ? 1 : 0, origin.x, origin.y, view.Width(), view.Height());
            // Only the top-left corner has to lie in the view, so a cell may still be cut off at
            // the right or bottom.
            Assert(61, shown && origin.x >= 0 && origin.y >= 0 && origin.x < view.Width() && origin.y < view.Height(),
                   message);
            // Turns a point in the view into one relative to the cell: the origin plus (3, 4) must
            // give (3, 4) back.
            const Point inside = grid.GetPointInCell(target, Point{origin.x + 3, origin.y + 4});
            Assert(62, inside.x == 3 && inside.y == 4, (std::string("the point in ") + message).c_str());
        }
        grid.EnsureVisible(vekCellID(199, 39));
        Assert(63, !grid.IsCellVisible(vekCellID(2, 2)) && grid.GetPointInCell(vekCellID(2, 2), Point{50, 50}).x == 0,
               "a cell scrolled out of sight counts as visible or has a point in it");
    }

    // A cell's image is drawn centred; in a selected cell the image's key colour (its top-left
    // pixel) shows the selection colour.
    void TestImages()
    {
        vekGridCtrl grid(3, 3, 1, 1);
        if (!Assert(66, grid.Create(Rect{10, 10, 410, 260}, &m_host, 7), "the grid window was not created"))
            return;
        const uint32_t key = MakeColor(255, 0, 255);
        const uint32_t red = MakeColor(255, 0, 0);
        // Starts out all key colour; the loop paints columns 8 to 15 red. The left half, with the
        // top-left pixel, keeps the key.
        Image picture(16, 16, key);
        for (int y = 0; y < 16; ++y) {
            for (int x = 8; x < 16; ++x)
                picture.SetPixel(x, y, red);
        }
        picture.MakeTransparent(MakeColor(1, 2, 3));   // opaque everywhere, with an alpha channel
        vekDIB dib;
        dib.SetBitmap(picture);
        vekImageList list(&grid, 16, key, 16);
        list.Create(16, 16);
        Assert(67, list.AddImage(dib, false) && list.GetImageCount() == 1, "the image was not added to the list");
        grid.SetImageList(&list);
        // The same image goes into two neighbouring cells, of which only (1, 2) gets selected, so
        // any difference between them comes from the selection.
        grid.SetItemImage(vekCellID(1, 1), 0);
        grid.SetItemImage(vekCellID(1, 2), 0);
        const uint32_t selection = MakeColor(0, 0, 200);
        vekGridCellBase::SetSelectionColour(selection);
        grid.SetItemState(vekCellID(1, 2), vekGridCellBase::SELECTED);
        MessageLoop::PumpPending();
        Image grab;
        grid.Render(grab);
        const Rect view = grid.GetViewRect();
        // What the view and a horizontal scroll bar leave of the grab's height is the frame at top
        // and bottom, hence the half. A grab of 250 with a view of 246 and no bar gives 2.
        const int frame = (grab.GetHeight() - view.Height()
                           - (grid.IsScrollBarShown(ScrollView::Horizontal) ? Desktop::GetScrollBarWidth() : 0))
            / 2;
        for (int column = 1; column <= 2; ++column) {
            Point origin;
            grid.GetCellOrigin(vekCellID(1, column), origin);
            const int cx = frame + origin.x + grid.GetColumnWidth(column) / 2;
            const int cy = frame + origin.y + grid.GetRowHeight(1) / 2;
            // The image reaches 8 pixels to each side of the centre, so cx - 4 lies in the middle
            // of its key-coloured half and cx + 4 in the middle of the red one.
            const uint32_t left = grab.GetPixel(cx - 4, cy) & 0xFFFFFF;
            const uint32_t right = grab.GetPixel(cx + 4, cy) & 0xFFFFFF;
            char message[200];
            std::snprintf(message, sizeof message, "cell (1, %d)%s: left half of the image 0x%06x, right half 0x%06x",
                          column, column == 2 ? " (selected)" : "", left, right);
            // The red half must look the same in both cells. For the unselected cell the left half
            // only has to differ from the selection colour; its exact colour is left open.
            Assert(68, right == red && (column == 2 ? left == selection : left != selection), message);
        }
        // The list is declared after the grid and destroyed before it, so it is taken off the grid
        // while it still exists.
        grid.SetImageList(nullptr);
        vekGridCellBase::SetSelectionColour(Desktop::GetSystemColor(Desktop::ColorHighlight));
    }

    // The sort column's heading in row 0 carries the arrow (shadow-coloured); the others none.
    void TestSortArrow()
    {
        vekGridCtrl grid(3, 3, 1, 1);
        if (!Assert(69, grid.Create(Rect{10, 10, 410, 260}, &m_host, 8), "the grid window was not created"))
            return;
        grid.SetSortColumn(2);
        MessageLoop::PumpPending();
        Image grab;
        grid.Render(grab);
        const Rect view = grid.GetViewRect();
        const int frame = (grab.GetHeight() - view.Height()
                           - (grid.IsScrollBarShown(ScrollView::Horizontal) ? Desktop::GetScrollBarWidth() : 0))
            / 2;
        const uint32_t shadow = Desktop::GetSystemColor(Desktop::ColorButtonShadow) & 0xFFFFFF;
        // Counts shadow-coloured pixels inside a cell. The outer lines are left out, since the
        // edges of fixed cells can be drawn in the same colour and would be counted as part of an
        // arrow: with a width of 80, x runs from 2 to 78.
        auto countShadow = [&](int row, int column) {
            Point origin;
            grid.GetCellOrigin(vekCellID(row, column), origin);
            int count = 0;
            for (int y = 2; y < grid.GetRowHeight(row) - 1; ++y) {
                for (int x = 2; x < grid.GetColumnWidth(column) - 1; ++x)
                    count += (grab.GetPixel(frame + origin.x + x, frame + origin.y + y) & 0xFFFFFF) == shadow ? 1 : 0;
            }
            return count;
        };
        const int sorted = countShadow(0, 2);
        const int other = countShadow(0, 1);
        const int below = countShadow(1, 2);
        char message[160];
        std::snprintf(message, sizeof message, "shadow pixels: sort heading %d, other heading %d, cell below %d", sorted,
                      other, below);
        // The arrow only needs more than 10 pixels, so its exact shape may change. The other two
        // cells must have none, which works because no text was set in them.
        Assert(70, sorted > 10 && other == 0 && below == 0, message);
    }
};

VEK_REGISTER_UTEST(vekGridCtrlTest);
