/*
 * Runs a scrolling grid of cell objects and turns editing, selection, sorting, clipboard use,
 * dragging and printing into changes on those cells. Cells sit in m_cells, row and column sizes in
 * m_metrics, and selected ids in m_selection, so an operation that adds, removes or moves rows
 * updates them together, then resets the scroll bars and repaints. Input, painting, geometry and
 * printing go to helper objects that hold a reference to the grid. Selection and focus are
 * recorded twice, as ids in the grid and as state bits on the cells; SetItemState and the focus
 * setters change both. The parent window hears of focus, edit and drag steps through
 * SendMessageToParent, other observers through the listener list.
 */
#include "vekGridCtrl.h"

#include "vekCRunTime.h"
#include "vekCallbackInfo.h"
#include "vekGridCell.h"
#include "vekGridPrinter.h"
#include "vekOemInfo.h"
#include "vekPrintInfo.h"
#include "vekListener.h"
#include "vekMemDC.h"

#include "vekGridEditItem.h"

#include "plClipboard.h"
#include "plDesktop.h"
#include "plDeviceContext.h"
#include "plEditControl.h"
#include "plPdfDocument.h"
#include "plPrintJob.h"

#include <algorithm>
#include <string>

namespace {

// The values index m_defaultCells, one default cell for each area of the grid. The constructor
// loops from NORMAL to CORNER, so the numbers must stay consecutive from zero.
enum DefaultKind
{
    NORMAL = 0,
    FIXED_COLUMN = 1,
    FIXED_ROW = 2,
    CORNER = 3,
};

// The corner is tested first: a cell there lies in a fixed row and a fixed column at once, and
// would otherwise be taken for a plain fixed row.
int KindOf(bool inFixedRow, bool inFixedColumn)
{
    if (inFixedRow && inFixedColumn)
        return CORNER;
    if (inFixedRow)
        return FIXED_ROW;
    return inFixedColumn ? FIXED_COLUMN : NORMAL;
}

// The factory a new grid starts with. It hands over a raw pointer that the receiver owns; the grid
// wraps it in a unique_ptr when it puts the cell into m_cells.
vekGridCellBase* MakeGridCell()
{
    return new vekGridCell();
}

} // namespace

int vekGridCtrl::CellContainer::GetCount() const
{
    return m_grid.GetRowCount() * m_grid.GetColumnCount();
}

vekGridCtrl::vekGridCtrl(int rows, int columns, int fixedRows, int fixedColumns)
    : m_backColour(platform::Desktop::GetSystemColor(platform::Desktop::ColorButtonShadow)),
      m_gridLineColour(platform::MakeColor(192, 192, 192)),
      m_titleTip(this, TIP_TIMER_ID, nullptr, 0),
      m_metrics(*this),
      m_input(*this),
      m_painter(*this),
      m_cellFactory(MakeGridCell),
      m_cellContainer(*this)
{
    RegisterWindowClass();
    const uint32_t text = platform::Desktop::GetSystemColor(platform::Desktop::ColorWindowText);
    const uint32_t face = platform::Desktop::GetSystemColor(platform::Desktop::ColorButtonFace);
    // The default cells are prepared before the counts are set, because CreateCell copies the
    // format of a new cell from its default cell, and the sizes of new rows and columns are taken
    // from them too.
    for (int kind = NORMAL; kind <= CORNER; ++kind) {
        m_defaultCells[kind].SetGrid(this);
        m_defaultCells[kind].SetTextColour(text);
        m_defaultCells[kind].SetBackColour(
            kind == NORMAL ? platform::Desktop::GetSystemColor(platform::Desktop::ColorWindow) : face);
    }
    // With no columns yet, the first call only makes empty rows; the second fills them. For 10
    // rows and 5 columns that is 10 empty rows, then 50 cells. The fixed counts come last and mark
    // cells that already exist.
    SetRowCount(rows);
    SetColumnCount(columns);
    SetFixedRowCount(fixedRows);
    SetFixedColumnCount(fixedColumns);
}

// The window goes last: DeleteAllItems can still notify the parent and reset the scroll bars, and
// both need it.
vekGridCtrl::~vekGridCtrl()
{
    m_dropTarget.Unregister();
    // An editor going now reports to no one: it is no longer the grid's open editor.
    std::unique_ptr<vekGridEditItem> editor = std::move(m_editor);
    editor.reset();
    m_retiredEditor.reset();
    DeleteAllItems();
    if (m_titleTip.IsCreated())
        m_titleTip.Destroy();
    Destroy();
}

bool vekGridCtrl::RegisterWindowClass()
{
    return platform::ScrollView::RegisterClass(CLASS_NAME);
}

// The grid may be filled before it has a window, since ResetScrollBars, Refresh and the messages
// to the parent do nothing until then. The scroll bars are therefore worked out for the first time
// here.
bool vekGridCtrl::Create(const platform::Rect& rect, platform::Window* parent, int id, uint32_t style)
{
    if (!platform::Window::Create(CLASS_NAME, std::string(), style, rect, parent, id))
        return false;
    const vekGridDefaultCell& normal = m_defaultCells[NORMAL];
    m_metrics.AssignAll(GetRowCount(), normal.GetHeight(), GetColumnCount(), normal.GetWidth());
    ResetScrollBars();
    return true;
}

// Marks that cell positions may have shifted. OnEditCell remembers the number and OnEndInPlaceEdit
// compares it, so an operation that inserts or removes rows or columns has to call this or an open
// edit could be stored in the wrong cell.
void vekGridCtrl::LayoutChanged()
{
    ++m_layoutGeneration;
}

// Refuses a negative count and does nothing for the present one. Shrinking destroys cells from the
// last row upwards, so 10 to 7 removes rows 9, 8 and 7; growing appends rows one at a time and
// fills each across the present columns.
bool vekGridCtrl::SetRowCount(int rows)
{
    if (rows < 0)
        return false;
    if (rows == GetRowCount())
        return true;
    // The fixed count may not exceed the row count, as the loops over the fixed rows run up to it.
    if (rows < m_fixedRowCount)
        m_fixedRowCount = rows;
    // Done while the old cell still exists, so that its focus bit can be cleared. This form of
    // SetFocusCell sends no message to the parent.
    if (m_focusCell.GetRow() >= rows)
        SetFocusCell(vekCellID());
    LayoutChanged();
    for (int row = GetRowCount() - 1; row >= rows; --row) {
        for (int column = 0; column < GetColumnCount(); ++column)
            DestroyCell(row, column);
        m_cells.RemoveLastRow();
    }
    m_metrics.ResizeRows(rows, m_defaultCells[NORMAL].GetHeight());
    while (GetRowCount() < rows) {
        m_cells.AppendRow();
        // Read after the append, so it is the index of the new row; CreateCell compares it with
        // the fixed count to choose the state bits.
        const int row = GetRowCount() - 1;
        for (int column = 0; column < GetColumnCount(); ++column)
            m_cells.Put(row, column, std::unique_ptr<vekGridCellBase>(CreateCell(row, column)));
    }
    // The empty id marks no cell as modified; its negative column makes SetModified drop the sort
    // column, since the rows no longer have a known order.
    SetModified(true, vekCellID());
    ResetScrollBars();
    Refresh();
    return true;
}

bool vekGridCtrl::SetColumnCount(int columns)
{
    if (columns < 0)
        return false;
    if (columns == GetColumnCount())
        return true;
    if (columns < m_fixedColumnCount)
        m_fixedColumnCount = columns;
    if (m_focusCell.GetColumn() >= columns)
        SetFocusCell(vekCellID());
    LayoutChanged();
    // The cells are destroyed one by one before the container shrinks, so that DestroyCell can
    // take the selected ones out of m_selection.
    for (int column = GetColumnCount() - 1; column >= columns; --column) {
        for (int row = 0; row < GetRowCount(); ++row)
            DestroyCell(row, column);
    }
    // Taken before the container is resized, because GetColumnCount changes with it. Going from 5
    // to 8 columns gives 5, and cells are made for columns 5 to 7; going from 8 to 5 also gives 5,
    // and the loop below makes none.
    const int oldCount = std::min(GetColumnCount(), columns);
    m_cells.SetColumnCount(columns);
    m_metrics.ResizeColumns(columns, m_defaultCells[FIXED_COLUMN].GetWidth());
    for (int row = 0; row < GetRowCount(); ++row) {
        for (int column = oldCount; column < columns; ++column)
            m_cells.Put(row, column, std::unique_ptr<vekGridCellBase>(CreateCell(row, column)));
    }
    SetModified(true, vekCellID());
    ResetScrollBars();
    Refresh();
    return true;
}

// Adds the bits to those already set, so a cell marked once through its row and once through its
// column ends with both. Its own colours are replaced by the two default markers, and a position
// without a cell is passed over.
void vekGridCtrl::MarkFixed(int row, int column, uint32_t bits)
{
    if (vekGridCellBase* cell = GetCell(row, column)) {
        cell->SetState(cell->GetState() | bits);
        cell->SetBackColour(vekGridCellBase::STANDARD_BACKGROUND);
        cell->SetTextColour(vekGridCellBase::CLR_DEFAULT);
    }
}

bool vekGridCtrl::SetFixedRowCount(int fixedRows)
{
    if (fixedRows < 0)
        return false;
    if (fixedRows == m_fixedRowCount)
        return true;
    // The selection is cleared before the border moves, as cells in the fixed rows are kept out of
    // it by SetSelectedRange.
    ResetSelectedRange();
    if (GetRowCount() < fixedRows)
        SetRowCount(fixedRows);
    if (m_focusCell.GetRow() < fixedRows)
        SetFocusCell(vekCellID());
    // Starts at the old count, so only the newly fixed rows are marked: from 1 to 3 these are rows
    // 1 and 2. Rows just added by SetRowCount were created under the old count and get their bits
    // here too, which is why m_fixedRowCount changes only after the loop.
    for (int row = m_fixedRowCount; row < fixedRows; ++row) {
        for (int column = 0; column < GetColumnCount(); ++column)
            MarkFixed(row, column, vekGridCellBase::FIXED | vekGridCellBase::FIXED_ROW);
    }
    m_fixedRowCount = fixedRows;
    Refresh();
    return true;
}

bool vekGridCtrl::SetFixedColumnCount(int fixedColumns)
{
    if (fixedColumns < 0)
        return false;
    if (fixedColumns == m_fixedColumnCount)
        return true;
    if (GetColumnCount() < fixedColumns)
        SetColumnCount(fixedColumns);
    if (m_focusCell.GetColumn() < fixedColumns)
        SetFocusCell(vekCellID());
    ResetSelectedRange();
    // Only the columns between the old and the new count are marked, so the member must keep its
    // old value until the loop is done.
    for (int column = m_fixedColumnCount; column < fixedColumns; ++column) {
        for (int row = 0; row < GetRowCount(); ++row)
            MarkFixed(row, column, vekGridCellBase::FIXED | vekGridCellBase::FIXED_COLUMN);
    }
    m_fixedColumnCount = fixedColumns;
    Refresh();
    return true;
}

// Returns null when there is no factory or the factory gives nothing; the slot then stays empty,
// and code reading cells has to test for null. Otherwise the caller owns the cell. With one fixed
// row and one fixed column, cell (0, 0) gets FIXED, FIXED_COLUMN and FIXED_ROW, while (0, 3) gets
// FIXED and FIXED_ROW.
vekGridCellBase* vekGridCtrl::CreateCell(int row, int column)
{
    if (m_cellFactory == nullptr)
        return nullptr;
    vekGridCellBase* cell = m_cellFactory();
    if (cell == nullptr)
        return nullptr;
    cell->SetGrid(this);
    uint32_t state = cell->GetState();
    if (column < m_fixedColumnCount)
        state |= vekGridCellBase::FIXED | vekGridCellBase::FIXED_COLUMN;
    if (row < m_fixedRowCount)
        state |= vekGridCellBase::FIXED | vekGridCellBase::FIXED_ROW;
    cell->SetState(state);
    if (const vekGridCellBase* defaultCell = cell->GetDefaultCell())
        cell->SetFormat(defaultCell->GetFormat());
    return cell;
}

// Takes the cell out of its slot and deletes it on return. The slot itself remains, so the caller
// still has to remove the row or column. m_selection is changed directly, since SetItemState could
// no longer find the cell.
void vekGridCtrl::DestroyCell(int row, int column)
{
    const std::unique_ptr<vekGridCellBase> cell = m_cells.Take(row, column);
    if (!cell)
        return;
    // Out of the selected-cells map first; the id may already lie outside the counts.
    if (cell->IsSelected())
        m_selection.Remove(vekCellID(row, column));
    cell->SetState(0);
}

void vekGridCtrl::InsertColumn(const vekString& heading, int position, uint32_t format)
{
    // Selected ids are positions and would point at the wrong cells once columns shift. This
    // happens before the position is checked, so a refused insertion clears the selection as well.
    ClearSelection();
    // The heading is stored in row 0, so there must be at least one row.
    if (GetRowCount() <= 0)
        SetRowCount(1);
    // Inserting at the count means appending, which -1 stands for below.
    if (position == GetColumnCount())
        position = -1;
    if (position > GetColumnCount() || position < -1)
        return;
    LayoutChanged();
    if (position < 0) {
        // Fixed before the containers change, since the column count grows when m_cells takes the
        // new column. From here on the position is a real index.
        position = GetColumnCount();
        m_metrics.InsertColumn(position, 0);
        m_columns.Add(vekGridColumn(heading, nullptr));
    } else {
        m_metrics.InsertColumn(position, 0);
        // Descriptions are kept for the columns the grid added itself only.
        if (position <= m_columns.GetCount())
            m_columns.InsertAt(position, vekGridColumn(heading, nullptr));
    }
    // The container opens an empty slot in the rows first; the loop then fills it. The heading,
    // the formats and the width below all need these cells to exist.
    m_cells.InsertColumn(position);
    for (int row = 0; row < GetRowCount(); ++row)
        m_cells.Put(row, position, std::unique_ptr<vekGridCellBase>(CreateCell(row, position)));
    SetItemText(vekCellID(0, position), heading);
    for (int row = 0; row < GetRowCount(); ++row)
        SetItemFormat(vekCellID(row, position), format);
    // The column was entered with width 0 and is now sized to its heading. The measuring is done
    // by the heading cell, so its text and format are set first.
    m_metrics.SetColumnWidth(position, GetTextExtent(vekCellID(0, position), heading).width);
    if (m_focusCell.GetColumn() != -1 && position < m_focusCell.GetColumn())
        m_focusCell.OffsetColumn(1);
    ResetScrollBars();
    SetModified(true, vekCellID());
    Refresh();
}

void vekGridCtrl::InsertRow(const vekString& heading, int position)
{
    ClearSelection();
    if (GetColumnCount() <= 0)
        SetColumnCount(1);
    // A position equal to the row count is accepted and appends, as -1 does. As in InsertColumn, a
    // refused position has already cleared the selection.
    if (position > GetRowCount() || position < -1)
        return;
    LayoutChanged();
    if (position < 0)
        position = GetRowCount();
    m_metrics.InsertRow(position, 0);
    m_cells.InsertRow(position);
    for (int column = 0; column < GetColumnCount(); ++column)
        m_cells.Put(position, column, std::unique_ptr<vekGridCellBase>(CreateCell(position, column)));
    SetItemText(vekCellID(position, 0), heading);
    // An empty heading gives nothing to measure, so the row takes the height of the default
    // fixed-row cell; otherwise the heading cell measures its text.
    m_metrics.SetRowHeight(position, heading.IsEmpty() ? m_defaultCells[FIXED_ROW].GetHeight()
                                                       : GetTextExtent(vekCellID(position, 0), heading).height);
    if (m_focusCell.GetRow() != -1 && position < m_focusCell.GetRow())
        m_focusCell.OffsetRow(1);
    ResetScrollBars();
    SetModified(true, vekCellID());
    Refresh();
}

// An index outside the grid does nothing. The cells are destroyed under their old ids before the
// slots close up, then the sizes, the fixed count, the focus and the column description follow.
void vekGridCtrl::DeleteColumn(int column)
{
    if (column < 0 || column >= GetColumnCount())
        return;
    ClearSelection();
    LayoutChanged();
    for (int row = 0; row < GetRowCount(); ++row)
        DestroyCell(row, column);
    m_cells.RemoveColumn(column);
    m_metrics.RemoveColumn(column);
    if (column < m_fixedColumnCount)
        --m_fixedColumnCount;
    // The focused cell is already gone, so there is no bit to clear and the id is simply emptied.
    // A focus further right follows its cell: deleting column 2 moves it from column 5 to column
    // 4.
    if (m_focusCell.GetColumn() == column)
        m_focusCell = vekCellID();
    else if (column < m_focusCell.GetColumn())
        m_focusCell.OffsetColumn(-1);
    // A column without a description is no special case here, because RemoveAt ignores an index
    // outside its collection.
    m_columns.RemoveAt(column);
    ResetScrollBars();
    SetModified(true, vekCellID());
    Refresh();
}

// Works like DeleteColumn for rows, but has no description to remove. An open edit survives only
// until it ends: the changed layout number makes OnEndInPlaceEdit drop its text.
void vekGridCtrl::DeleteRow(int row)
{
    if (row < 0 || row >= GetRowCount())
        return;
    ClearSelection();
    LayoutChanged();
    for (int column = 0; column < GetColumnCount(); ++column)
        DestroyCell(row, column);
    m_cells.RemoveRow(row);
    m_metrics.RemoveRow(row);
    if (row < m_fixedRowCount)
        --m_fixedRowCount;
    if (m_focusCell.GetRow() == row)
        m_focusCell = vekCellID();
    else if (row < m_focusCell.GetRow())
        m_focusCell.OffsetRow(-1);
    ResetScrollBars();
    SetModified(true, vekCellID());
    Refresh();
}

void vekGridCtrl::DeleteNonFixedRows()
{
    ClearSelection();
    // Runs from the end so that the rows still to go keep their indexes. The first value equals
    // the row count and is refused by DeleteRow: with 5 rows and 1 fixed, 5 is ignored and 4, 3, 2
    // and 1 are deleted.
    for (int row = GetRowCount(); row >= m_fixedRowCount; --row)
        DeleteRow(row);
    Refresh();
}

// Leaves a grid with no rows, columns, fixed areas, focus or column descriptions. The selection
// and the focus are reset first, while the cells carrying their bits still exist.
void vekGridCtrl::DeleteAllItems()
{
    ResetSelectedRange();
    LayoutChanged();
    m_metrics.Clear();
    for (int row = 0; row < GetRowCount(); ++row) {
        for (int column = 0; column < GetColumnCount(); ++column)
            DestroyCell(row, column);
    }
    m_cells.Clear();
    m_selection.Clear();
    m_focusCell = vekCellID();
    m_fixedRowCount = m_fixedColumnCount = 0;
    m_columns.Reset();
    ResetScrollBars();
    SetModified(true, vekCellID());
    Refresh();
}

bool vekGridCtrl::IsValid(const vekCellID& cell) const
{
    return m_cells.Contains(cell.GetRow(), cell.GetColumn());
}

// Besides lying inside the grid, the range must not be turned round, so the range (0, 0) to (-1,
// -1) that GetCellRange gives for an empty grid is refused.
bool vekGridCtrl::IsValid(const vekCellRange& range) const
{
    return range.GetMinRow() >= 0 && range.GetMinColumn() >= 0 && range.GetMaxRow() >= 0
        && range.GetMaxColumn() >= 0 && range.GetMaxRow() < GetRowCount() && range.GetMaxColumn() < GetColumnCount()
        && range.GetMinRow() <= range.GetMaxRow() && range.GetMinColumn() <= range.GetMaxColumn();
}

// Callers test the result for null, and some rely on that to pass the empty focus id without
// checking it first.
vekGridCellBase* vekGridCtrl::GetCell(const vekCellID& cell) const
{
    return m_cells.GetAt(cell.GetRow(), cell.GetColumn());
}

// Not counted as a layout change: an edit that is open on this position notices the exchange
// because it compares cell pointers.
void vekGridCtrl::SetCell(int row, int column, vekGridCellBase* cell)
{
    m_cells.Replace(row, column, cell);
}

vekGridDefaultCell* vekGridCtrl::GetDefaultCell(bool inFixedRow, bool inFixedColumn)
{
    return &m_defaultCells[KindOf(inFixedRow, inFixedColumn)];
}

const vekGridDefaultCell* vekGridCtrl::GetDefaultCell(bool inFixedRow, bool inFixedColumn) const
{
    return &m_defaultCells[KindOf(inFixedRow, inFixedColumn)];
}

// Besides storing the text this marks the cell as modified, which also drops the sort column when
// the cell lies in it.
void vekGridCtrl::SetItemText(const vekCellID& id, const vekString& text)
{
    if (vekGridCellBase* cell = GetCell(id)) {
        cell->SetText(text);
        SetModified(true, id);
    }
}

vekString vekGridCtrl::GetItemText(const vekCellID& id) const
{
    const vekGridCellBase* cell = GetCell(id);
    return cell ? cell->GetText() : vekString();
}

void vekGridCtrl::SetItemData(const vekCellID& id, int data)
{
    if (vekGridCellBase* cell = GetCell(id)) {
        cell->SetData(data);
        SetModified(true, id);
    }
}

int vekGridCtrl::GetItemData(const vekCellID& id) const
{
    const vekGridCellBase* cell = GetCell(id);
    return cell ? cell->GetData() : 0;
}

// Replaces the whole format of the cell, not just its alignment, so a format meant to last must be
// set after the image.
void vekGridCtrl::SetItemImage(const vekCellID& id, int image)
{
    if (vekGridCellBase* cell = GetCell(id)) {
        cell->SetImage(image);
        cell->SetFormat(vekGridCellBase::DT_CENTER | vekGridCellBase::DT_VCENTER);
        SetModified(true, id);
    }
}

int vekGridCtrl::GetItemImage(const vekCellID& id) const
{
    const vekGridCellBase* cell = GetCell(id);
    return cell ? cell->GetImage() : -1;
}

// Replaces the whole state word, so callers who want one bit changed pass the present state with
// that bit added or removed. The old selection is read before the new state is stored, and
// m_selection is updated only when the SELECTED bit really changes.
bool vekGridCtrl::SetItemState(const vekCellID& id, uint32_t state)
{
    vekGridCellBase* cell = GetCell(id);
    if (cell == nullptr)
        return false;
    const bool wasSelected = IsCellSelected(id);
    if (!wasSelected && (state & vekGridCellBase::SELECTED))
        m_selection.Add(id);
    else if (wasSelected && !(state & vekGridCellBase::SELECTED))
        m_selection.Remove(id);
    cell->SetState(state);
    return true;
}

uint32_t vekGridCtrl::GetItemState(const vekCellID& id) const
{
    const vekGridCellBase* cell = GetCell(id);
    return cell ? cell->GetState() : 0;
}

void vekGridCtrl::SetItemFormat(const vekCellID& id, uint32_t format)
{
    if (vekGridCellBase* cell = GetCell(id))
        cell->SetFormat(format);
}

uint32_t vekGridCtrl::GetItemFormat(const vekCellID& id) const
{
    const vekGridCellBase* cell = GetCell(id);
    return cell ? cell->GetFormat() : 0;
}

void vekGridCtrl::SetItemBkColour(const vekCellID& id, uint32_t colour)
{
    if (vekGridCellBase* cell = GetCell(id))
        cell->SetBackColour(colour);
}

uint32_t vekGridCtrl::GetItemBkColour(const vekCellID& id) const
{
    const vekGridCellBase* cell = GetCell(id);
    return cell ? cell->GetBackColour() : 0;
}

void vekGridCtrl::SetItemFgColour(const vekCellID& id, uint32_t colour)
{
    if (vekGridCellBase* cell = GetCell(id))
        cell->SetTextColour(colour);
}

uint32_t vekGridCtrl::GetItemFgColour(const vekCellID& id) const
{
    const vekGridCellBase* cell = GetCell(id);
    return cell ? cell->GetTextColour() : 0;
}

void vekGridCtrl::SetItemFont(const vekCellID& id, const platform::FontDescription* font)
{
    if (vekGridCellBase* cell = GetCell(id))
        cell->SetFont(font);
}

// A position without a cell falls back to the default cell of its area. The tests for zero or more
// keep a negative row or column from counting as fixed, so an empty id gets the font of the normal
// cells.
const platform::FontDescription* vekGridCtrl::GetItemFont(const vekCellID& id) const
{
    if (const vekGridCellBase* cell = GetCell(id))
        return cell->GetFont();
    const bool fixedRow = id.GetRow() >= 0 && id.GetRow() < m_fixedRowCount;
    const bool fixedColumn = id.GetColumn() >= 0 && id.GetColumn() < m_fixedColumnCount;
    return GetDefaultCell(fixedRow, fixedColumn)->GetFont();
}

void vekGridCtrl::SetRowBkColour(int row, uint32_t colour)
{
    for (int column = 0; column < GetColumnCount(); ++column)
        SetItemBkColour(vekCellID(row, column), colour);
}

bool vekGridCtrl::SetItem(const vekGridItem& item)
{
    const vekCellID id(item.row, item.column);
    vekGridCellBase* cell = GetCell(id);
    if (cell == nullptr)
        return false;
    SetModified(true, id);
    if (item.mask & vekGridItem::TEXT)
        cell->SetText(item.text);
    if (item.mask & vekGridItem::DATA)
        cell->SetData(item.data);
    if (item.mask & vekGridItem::IMAGE)
        cell->SetImage(item.image);
    if (item.mask & vekGridItem::STATE)
        cell->SetState(item.state);
    if (item.mask & vekGridItem::FORMAT)
        cell->SetFormat(item.format);
    if (item.mask & vekGridItem::BACK_COLOUR)
        cell->SetBackColour(item.backColour);
    if (item.mask & vekGridItem::TEXT_COLOUR)
        cell->SetTextColour(item.textColour);
    if (item.mask & vekGridItem::FONT)
        cell->SetFont(&item.font);
    if (item.mask & vekGridItem::MARGIN)
        cell->SetMargin(item.margin);
    if (item.mask & vekGridItem::ITEM_VALUE)
        cell->SetItemValue(item.itemValue);
    InvalidateCell(id);
    return true;
}

// The row, column and mask are input; only the fields whose mask bit is set are filled, and the
// others keep what the caller had in them. The font is likewise left alone when the cell reports
// none.
bool vekGridCtrl::GetItem(vekGridItem& item) const
{
    const vekCellID id(item.row, item.column);
    const vekGridCellBase* cell = GetCell(id);
    if (cell == nullptr)
        return true;
    if (item.mask & vekGridItem::TEXT)
        item.text = GetItemText(id);
    if (item.mask & vekGridItem::DATA)
        item.data = cell->GetData();
    if (item.mask & vekGridItem::IMAGE)
        item.image = cell->GetImage();
    if (item.mask & vekGridItem::STATE)
        item.state = cell->GetState();
    if (item.mask & vekGridItem::FORMAT)
        item.format = cell->GetFormat();
    if (item.mask & vekGridItem::BACK_COLOUR)
        item.backColour = cell->GetBackColour();
    if (item.mask & vekGridItem::TEXT_COLOUR)
        item.textColour = cell->GetTextColour();
    if (item.mask & vekGridItem::FONT) {
        if (const platform::FontDescription* font = cell->GetFont())
            item.font = *font;
    }
    if (item.mask & vekGridItem::MARGIN)
        item.margin = cell->GetMargin();
    if (item.mask & vekGridItem::ITEM_VALUE)
        item.itemValue = cell->GetItemValue();
    return true;
}

vekString vekGridCtrl::GetCellText(const vekCellID& cell) const
{
    return GetItemText(cell);
}

vekString vekGridCtrl::GetCellTextUpper(int row, int column) const
{
    std::string text = GetItemText(vekCellID(row, column)).GetString();
    // The text is converted byte by byte. The inner cast keeps bytes above 127 from arriving as
    // negative numbers where char is signed.
    for (char& c : text)
        c = static_cast<char>(ToUpper(static_cast<unsigned char>(c)));
    return vekString(text.c_str());
}

// The cell itself measures, with its own settings, so a position without a cell gives a size of
// zero.
platform::Size vekGridCtrl::GetTextExtent(const vekCellID& id, const vekString& text) const
{
    const vekGridCellBase* cell = GetCell(id);
    return cell ? cell->GetTextExtent(text, nullptr) : platform::Size{};
}

// A negative row or column also counts as fixed, since -1 is below even a count of 0. OnEditCell
// and SelectCells check IsValid first for a real answer.
bool vekGridCtrl::IsCellFixed(const vekCellID& cell) const
{
    return cell.GetRow() < m_fixedRowCount || cell.GetColumn() < m_fixedColumnCount;
}

// A missing cell has state 0 and so passes as editable while the grid is; callers that need a real
// cell test that separately.
bool vekGridCtrl::IsCellEditable(const vekCellID& cell) const
{
    return m_editable && (GetItemState(cell) & vekGridCellBase::READ_ONLY) == 0;
}

// With selection switched off the answer is no, whatever bit the cell carries.
bool vekGridCtrl::IsCellSelected(const vekCellID& cell) const
{
    return m_selectionEnabled && (GetItemState(cell) & vekGridCellBase::SELECTED) != 0;
}

vekCellID vekGridCtrl::GetTopleftNonFixedCell() const
{
    return m_metrics.GetTopleftNonFixedCell();
}

bool vekGridCtrl::IsCellVisible(const vekCellID& cell) const
{
    return m_metrics.IsCellVisible(cell);
}

// Forgets the remembered earlier selection, the present one, the focus and the start of a range.
// The focus goes through the form that notifies the parent, unlike SetFocusCell with a single
// argument.
void vekGridCtrl::ResetSelectedRange()
{
    m_selection.ClearPrevious();
    ClearSelection();
    SetFocusCell(vekCellID(), true);
    m_selection.SetStart(vekCellID());
}

void vekGridCtrl::ClearSelection()
{
    // A copy: clearing a cell's bit takes it out of the selection.
    for (const vekCellID& cell : m_selection.GetCells())
        SetItemState(cell, GetItemState(cell) & ~vekGridCellBase::SELECTED);
    // Still needed after the loop: with selection switched off, SetItemState clears the bits but
    // does not take the ids out.
    m_selection.Clear();
}

void vekGridCtrl::SetSelectable(bool selectable)
{
    // Reset before the flag changes, because once selection is off IsCellSelected answers no and
    // the ids would no longer be removed one by one.
    ResetSelectedRange();
    m_selectionEnabled = selectable;
}

// The quiet form: it moves the focus bit and the id but neither repaints nor tells the parent. A
// negative id removes the focus and succeeds; an id beyond the grid is refused and leaves the old
// focus.
bool vekGridCtrl::SetFocusCell(const vekCellID& cell)
{
    if (cell.IsValid() && !IsValid(cell))
        return false;
    if (vekGridCellBase* old = GetCell(m_focusCell))
        old->SetState(old->GetState() & ~vekGridCellBase::FOCUSED);
    m_focusCell = cell.IsValid() ? cell : vekCellID();
    if (vekGridCellBase* focused = GetCell(m_focusCell))
        focused->SetState(focused->GetState() | vekGridCellBase::FOCUSED);
    return true;
}

void vekGridCtrl::SetModified(bool modified, const vekCellID& cell)
{
    // A change in the sorted column, or one that concerns no single cell, means the rows may be
    // out of order, so the sort mark goes. With column 3 sorted, a change in (4, 2) keeps it and
    // one in (4, 3) drops it.
    if (cell.GetColumn() < 0 || cell.GetColumn() == m_sortColumn)
        SetSortColumn(-1);
    // Cells in row 0 and column 0 do not get the bit here, and neither does the empty id.
    if (cell.GetRow() > 0 && cell.GetColumn() > 0) {
        const uint32_t state = GetItemState(cell);
        SetItemState(cell, modified ? state | vekGridCellBase::MODIFIED : state & ~vekGridCellBase::MODIFIED);
    }
    // Clearing works on the whole grid, whichever cell was passed, and visits each cell once.
    if (!modified) {
        for (int row = 0; row < GetRowCount(); ++row) {
            for (int column = 0; column < GetColumnCount(); ++column) {
                const vekCellID id(row, column);
                SetItemState(id, GetItemState(id) & ~vekGridCellBase::MODIFIED);
            }
        }
    }
}

int vekGridCtrl::GetRowHeight(int row) const
{
    return m_metrics.GetRowHeight(row);
}

int vekGridCtrl::GetColumnWidth(int column) const
{
    return m_metrics.GetColumnWidth(column);
}

// Zero is accepted and hides the row: copying, pasting, clearing and sizing to contents all pass
// over it. The scroll bars follow the new total height, but no repaint is asked for here.
bool vekGridCtrl::SetRowHeight(int row, int height)
{
    if (height < 0 || !m_metrics.SetRowHeight(row, height))
        return false;
    ResetScrollBars();
    return true;
}

bool vekGridCtrl::SetColumnWidth(int column, int width)
{
    if (width < 0 || !m_metrics.SetColumnWidth(column, width))
        return false;
    ResetScrollBars();
    return true;
}

bool vekGridCtrl::GetCellOrigin(const vekCellID& cell, platform::Point& origin) const
{
    return m_metrics.GetCellOrigin(cell, origin);
}

// The result is relative to the corner of the cell: with the origin at (100, 40), the point (120,
// 45) becomes (20, 5). When the cell has no origin to give, the result is a default point, the
// same as a hit on the corner.
platform::Point vekGridCtrl::GetPointInCell(const vekCellID& cell, platform::Point clientPoint) const
{
    platform::Point origin;
    if (!GetCellOrigin(cell, origin))
        return platform::Point{};
    return platform::Point{clientPoint.x - origin.x, clientPoint.y - origin.y};
}

// Scrolls rows and columns separately, and only past the fixed area. A row above the view becomes
// the first one shown; a row below it is brought in with as many earlier rows as still fit.
void vekGridCtrl::EnsureVisible(const vekCellID& cell)
{
    if (!IsCreated() || !IsValid(cell))
        return;
    const platform::Rect view = GetViewRect();
    const vekCellID topLeft = GetTopleftNonFixedCell();
    const int row = cell.GetRow();
    if (row >= m_fixedRowCount) {
        if (row < topLeft.GetRow()) {
            // A column scrolled off to the left is replaced by the leftmost one shown, so that it
            // does not make a visible row look hidden.
            SetScrollPos(Vertical, m_metrics.GetRowOffset(row));
        } else if (!IsCellVisible(vekCellID(row, std::max(cell.GetColumn(), topLeft.GetColumn())))) {
            // The first row from which the cell's row still fits below the fixed rows.
            const int room = view.Height() - m_metrics.GetFixedRowHeight();
            int first = row;
            int used = GetRowHeight(row);
            // Walks back while the earlier row still fits. With room for 100, rows 30 high and
            // target row 9, rows 8 and 7 bring the sum to 90 and row 6 would make 120, so row 7
            // comes first. A row taller than the room stops the walk at once and is shown from its
            // top.
            while (first - 1 >= m_fixedRowCount && used + GetRowHeight(first - 1) <= room)
                used += GetRowHeight(--first);
            SetScrollPos(Vertical, m_metrics.GetRowOffset(first));
        }
    }
    const int column = cell.GetColumn();
    if (column >= m_fixedColumnCount) {
        // Read again, because the vertical step above may have changed the cell at the top left.
        const vekCellID shown = GetTopleftNonFixedCell();
        if (column < shown.GetColumn()) {
            SetScrollPos(Horizontal, m_metrics.GetColumnOffset(column));
        } else if (!IsCellVisible(vekCellID(std::max(row, shown.GetRow()), column))) {
            const int room = view.Width() - m_metrics.GetFixedColumnWidth();
            int first = column;
            int used = GetColumnWidth(column);
            while (first - 1 >= m_fixedColumnCount && used + GetColumnWidth(first - 1) <= room)
                used += GetColumnWidth(--first);
            SetScrollPos(Horizontal, m_metrics.GetColumnOffset(first));
        }
    }
}

bool vekGridCtrl::InvalidateCell(const vekCellID& cell)
{
    platform::Point origin;
    if (!GetCellOrigin(cell, origin))
        return false;
    // Reaches one pixel past the right and bottom edges of the cell: with the origin at x 100 and
    // a width of 60, the right side is 161. Returns false when the cell has no origin in the view.
    InvalidateView(platform::Rect{origin.x, origin.y, origin.x + GetColumnWidth(cell.GetColumn()) + 1,
                                  origin.y + GetRowHeight(cell.GetRow()) + 1});
    return true;
}

void vekGridCtrl::Refresh()
{
    if (IsCreated())
        InvalidateView();
}

// Only records the column and repaints the heading cells in row 0 of the old and the new one; the
// sorting itself is up to SortTextItems. A value of -1 means unsorted.
void vekGridCtrl::SetSortColumn(int column)
{
    if (m_sortColumn >= 0)
        InvalidateCell(vekCellID(0, m_sortColumn));
    m_sortColumn = column;
    if (column >= 0)
        InvalidateCell(vekCellID(0, column));
}

bool vekGridCtrl::AddListener(vekListener* listener)
{
    if (listener == nullptr || m_listeners.GetCount() >= MAX_LISTENERS)
        return false;
    return m_listeners.Add(listener);
}

int vekGridCtrl::RemoveListener(const vekListener* listener)
{
    return m_listeners.Remove(listener);
}

void vekGridCtrl::NotifyListeners(int code, const vekCellID& cell, int value)
{
    NotifyListenersAt(code, cell, platform::Point{-1, -1}, value);
}

void vekGridCtrl::NotifyListenersAt(int code, const vekCellID& cell, platform::Point clientPoint, int value)
{
    // Code 0 stands for no notification. The record below is a local, so a listener that wants to
    // keep it must copy it during the call.
    if (code == 0)
        return;
    vekGridNotification record;
    vekCallbackInfo info(this, code, &record);
    FillAndNotify(cell, info, clientPoint, value);
}

// The data in info must point to a vekGridNotification, which is filled here. For a negative row
// there is no cell to report on, and the value is sent as the code in place of the id of info: id
// 7, row -1 and value 42 go out as code 42. For a real row the id is sent and the value is not
// used.
void vekGridCtrl::FillAndNotify(const vekCellID& cell, vekCallbackInfo& info, platform::Point clientPoint, int value)
{
    auto* record = static_cast<vekGridNotification*>(info.GetData());
    record->row = cell.GetRow();
    record->column = cell.GetColumn();
    record->reserved = 0;
    record->point = IsCreated() ? ClientToScreen(clientPoint) : clientPoint;
    const vekGridCellBase* c = GetCell(cell);
    record->itemValue = c ? c->GetItemValue() : 0;
    const int code = cell.GetRow() < 0 ? value : info.GetId();
    vekCallbackInfo delivered(this, code, record);
    m_listeners.Notify(delivered);
}

// Returns the parent's answer, or 0 when the grid has no window or no parent. The record lives on
// the stack, so the parent must read it before returning.
intptr_t vekGridCtrl::SendMessageToParent(const vekCellID& cell, int code)
{
    platform::Window* parent = GetParent();
    if (!IsCreated() || parent == nullptr)
        return 0;
    vekGridNotifyRecord record;
    record.from = this;
    record.id = GetId();
    record.code = code;
    record.row = cell.GetRow();
    record.column = cell.GetColumn();
    return parent->SendMessage(MessageNotify, static_cast<uintptr_t>(GetId()), reinterpret_cast<intptr_t>(&record));
}

void vekGridCtrl::ResetScrollBars()
{
    if (!IsCreated())
        return;
    const platform::Rect view = GetViewRect();
    // The page is the part of the view that scrolls, and is kept at 1 or more. A view 300 wide
    // with 80 of fixed columns gives 220; with 320 of fixed columns the result would be -20 and
    // becomes 1.
    SetScrollRange(Horizontal, m_metrics.GetScrolledWidth(), std::max(1, view.Width() - m_metrics.GetFixedColumnWidth()));
    SetScrollRange(Vertical, m_metrics.GetScrolledHeight(), std::max(1, view.Height() - m_metrics.GetFixedRowHeight()));
}

void vekGridCtrl::OnPaint(platform::DeviceContext& dc)
{
    vekMemDC memory(dc, GetViewRect(), m_backColour);
    OnDraw(memory.GetDC());
}

void vekGridCtrl::OnDraw(platform::DeviceContext& dc)
{
    m_painter.PaintView(dc, GetViewRect());
}

void vekGridCtrl::OnSize(int, int)
{
    // The drop target needs a window, so it is registered at the first size message that finds it
    // missing rather than in the constructor.
    if (!m_dropTarget.IsRegistered())
        m_dropTarget.Register(*this, *this);
    // The editor was placed for the old size of the view, so the edit is ended before the layout
    // changes.
    EndEditing();
    ResetScrollBars();
}

void vekGridCtrl::OnTimer(int id)
{
    if (id == TIP_TIMER_ID)
        m_titleTip.OnOwnerTimer(id);
}

void vekGridCtrl::OnScroll(Bar, int)
{
    InvalidateView();
}

// ---------------------------------------------------------------------------------------------
// Focus and selection

vekCellID vekGridCtrl::SetFocusCell(const vekCellID& requested, bool clamp)
{
    // Returns the previous focus whether or not it moved. Unlike the form with one argument, it
    // tells the parent before the old cell loses its bit and after the new one has got it. An
    // unchanged focus causes neither messages nor repainting.
    if (requested == m_focusCell)
        return m_focusCell;
    const vekCellID previous = m_focusCell;
    vekCellID cell = requested;
    // Moves a row or column out of the fixed area: with two fixed rows, row 0 becomes row 2. A
    // value of -1 is left alone, so that an empty id still means no focus.
    if (clamp) {
        if (cell.GetRow() != -1 && cell.GetRow() < m_fixedRowCount)
            cell.SetRow(m_fixedRowCount);
        if (cell.GetColumn() != -1 && cell.GetColumn() < m_fixedColumnCount)
            cell.SetColumn(m_fixedColumnCount);
    }
    // Tested after the move, which can push the id past the end in a grid that has only fixed
    // rows; the focus then stays where it was.
    if (cell.IsValid() && !IsValid(cell))
        return previous;
    // Stored before the messages go out, so a parent that asks the grid during NOTIFY_SELCHANGING
    // already gets the new focus.
    m_focusCell = cell.IsValid() ? cell : vekCellID();
    if (vekGridCellBase* old = GetCell(previous)) {
        SendMessageToParent(previous, NOTIFY_SELCHANGING);
        old->SetState(old->GetState() & ~vekGridCellBase::FOCUSED);
        RedrawCell(previous);
        RedrawFixedOfFocus(previous, m_focusCell);
    }
    if (vekGridCellBase* focused = GetCell(m_focusCell)) {
        focused->SetState(focused->GetState() | vekGridCellBase::FOCUSED);
        RedrawCell(m_focusCell);
        RedrawFixedOfFocus(m_focusCell, previous);
        SendMessageToParent(m_focusCell, NOTIFY_SELCHANGED);
    }
    return previous;
}

// Repaints the headings of one cell where they differ from those of the other. SetFocusCell calls
// it twice with the roles exchanged: moving from (3, 2) to (3, 5) repaints the column headings of
// 2 and then of 5, but no row headings.
void vekGridCtrl::RedrawFixedOfFocus(const vekCellID& cell, const vekCellID& other)
{
    if (!m_highlightFixedOfFocus)
        return;
    if (cell.GetColumn() != other.GetColumn()) {
        for (int row = 0; row < m_fixedRowCount; ++row)
            RedrawCell(vekCellID(row, cell.GetColumn()));
    }
    if (cell.GetRow() != other.GetRow()) {
        for (int column = 0; column < m_fixedColumnCount; ++column)
            RedrawCell(vekCellID(cell.GetRow(), column));
    }
}

void vekGridCtrl::RedrawOrInvalidate(const vekCellID& cell, bool redrawNow)
{
    if (redrawNow)
        RedrawCell(cell);
    else
        InvalidateCell(cell);
}

// Builds the selection anew: the old bits are cleared, the cells remembered from before are added
// back, then the rectangle is set or cleared. With a negative bound only the clearing takes place,
// which makes such a range a way to deselect.
void vekGridCtrl::SetSelectedRange(int minRow, int minColumn, int maxRow, int maxColumn, bool redrawNow, bool select)
{
    if (!m_selectionEnabled)
        return;
    // Raises a bound inside the fixed area to the first cell after it: with two fixed rows, 0 and
    // 1 become 2. Negative bounds stay as they are, because they mean that there is no range.
    auto outOfFixed = [](int bound, int fixed) { return bound >= 0 && bound < fixed ? fixed : bound; };
    minRow = outOfFixed(minRow, m_fixedRowCount);
    maxRow = outOfFixed(maxRow, m_fixedRowCount);
    minColumn = outOfFixed(minColumn, m_fixedColumnCount);
    maxColumn = outOfFixed(maxColumn, m_fixedColumnCount);
    const vekCellRange range(minRow, minColumn, maxRow, maxColumn);

    // Every selected cell loses its bit; those outside the new rectangle are repainted.
    const std::vector<vekCellID> selected = m_selection.GetCells();
    m_selection.Clear();
    for (const vekCellID& cell : selected) {
        vekGridCellBase* c = GetCell(cell);
        if (c == nullptr)
            continue;
        // The bit is cleared on the cell directly, since m_selection is already empty. It must be
        // off before the steps below: SetItemState adds an id only when the cell was not selected.
        c->SetState(c->GetState() & ~vekGridCellBase::SELECTED);
        if (!range.InRange(cell))
            RedrawOrInvalidate(cell, redrawNow);
    }
    const bool bounded = minRow >= 0 && minColumn >= 0 && maxRow >= 0 && maxColumn >= 0;
    // Remembered cells join the new rectangle, but not when only one row may be selected.
    if (bounded && !GetSingleRowSelection()) {
        for (const vekCellID& cell : m_selection.GetPreviousCells()) {
            if (!IsValid(cell))
                continue;
            SetItemState(cell, GetItemState(cell) | vekGridCellBase::SELECTED);
            RedrawOrInvalidate(cell, redrawNow);
        }
    }
    if (!IsValid(range))
        return;
    for (int row = minRow; row <= maxRow; ++row) {
        for (int column = minColumn; column <= maxColumn; ++column) {
            const vekCellID cell(row, column);
            const uint32_t state = GetItemState(cell);
            const bool isSelected = (state & vekGridCellBase::SELECTED) != 0;
            // Cells already in the wanted state are left alone, among them remembered cells that
            // lie inside the rectangle; they are in m_selection already and need no second
            // repaint.
            if (isSelected == select)
                continue;
            SetItemState(cell, select ? state | vekGridCellBase::SELECTED : state & ~vekGridCellBase::SELECTED);
            RedrawOrInvalidate(cell, redrawNow);
        }
    }
}

void vekGridCtrl::SetSelectedRange(const vekCellRange& range, bool redrawNow, bool select)
{
    SetSelectedRange(range.GetMinRow(), range.GetMinColumn(), range.GetMaxRow(), range.GetMaxColumn(), redrawNow, select);
}

void vekGridCtrl::SelectAllCells()
{
    if (m_selectionEnabled)
        SetSelectedRange(m_fixedRowCount, m_fixedColumnCount, GetRowCount() - 1, GetColumnCount() - 1, false, true);
}

// Takes the columns between the start of the selection and the given cell, in either direction:
// from start column 5, a cell in column 2 selects 2 to 5. Fixed rows are left out, and with single
// column selection the start is not used.
void vekGridCtrl::SelectColumns(const vekCellID& cell, bool redrawNow, bool select)
{
    if (!m_selectionEnabled || !IsValid(cell))
        return;
    if (m_singleColumnSelection)
        SetSelectedRange(m_fixedRowCount, cell.GetColumn(), GetRowCount() - 1, cell.GetColumn(), redrawNow, select);
    else
        SetSelectedRange(m_fixedRowCount, std::min(cell.GetColumn(), m_selection.GetStart().GetColumn()), GetRowCount() - 1,
                         std::max(cell.GetColumn(), m_selection.GetStart().GetColumn()), redrawNow, select);
}

// The counterpart of SelectColumns: rows from the start to the cell, over the columns that are not
// fixed.
void vekGridCtrl::SelectRows(const vekCellID& cell, bool redrawNow, bool select)
{
    if (!m_selectionEnabled || !IsValid(cell))
        return;
    if (GetSingleRowSelection())
        SetSelectedRange(cell.GetRow(), m_fixedColumnCount, cell.GetRow(), GetColumnCount() - 1, redrawNow, select);
    else
        SetSelectedRange(std::min(cell.GetRow(), m_selection.GetStart().GetRow()), m_fixedColumnCount,
                         std::max(cell.GetRow(), m_selection.GetStart().GetRow()), GetColumnCount() - 1, redrawNow, select);
}

// Spans the rectangle between the start of the selection and the given cell, whichever way the
// pointer moved. If the start is empty the lower bounds become -1, and SetSelectedRange then only
// clears the old selection.
void vekGridCtrl::SelectCells(const vekCellID& cell, bool redrawNow, bool select)
{
    if (!m_selectionEnabled || !IsValid(cell) || IsCellFixed(cell))
        return;
    SetSelectedRange(std::min(cell.GetRow(), m_selection.GetStart().GetRow()),
                     std::min(cell.GetColumn(), m_selection.GetStart().GetColumn()),
                     std::max(cell.GetRow(), m_selection.GetStart().GetRow()),
                     std::max(cell.GetColumn(), m_selection.GetStart().GetColumn()), redrawNow, select);
}

void vekGridCtrl::SelectByMouseMode(const vekCellID& cell, bool select)
{
    switch (m_input.GetMouseMode()) {
    case MOUSE_SELECT_ALL:
        SelectAllCells();
        break;
    case MOUSE_SELECT_COLUMNS:
        SelectColumns(cell, false, select);
        break;
    case MOUSE_SELECT_ROWS:
        SelectRows(cell, false, select);
        break;
    case MOUSE_SELECT_CELLS:
        SelectCells(cell, false, select);
        break;
    default:
        break;
    }
}

vekCellRange vekGridCtrl::GetSelectedCellRange() const
{
    return m_selection.GetBoundingRange(GetRowCount(), GetColumnCount());
}

vekCellRange vekGridCtrl::GetCellRange() const
{
    return vekCellRange(0, 0, GetRowCount() - 1, GetColumnCount() - 1);
}

// ---------------------------------------------------------------------------------------------
// Geometry

vekCellID vekGridCtrl::GetCellFromPoint(platform::Point point, bool allowFixed) const
{
    return m_metrics.GetCellFromPoint(point, allowFixed);
}

vekCellRange vekGridCtrl::GetVisibleNonFixedCellRange(platform::Rect* rect) const
{
    return m_metrics.GetVisibleNonFixedCellRange(rect);
}

bool vekGridCtrl::GetCellRect(const vekCellID& cell, platform::Rect& rect) const
{
    return m_metrics.GetCellRect(cell, rect);
}

bool vekGridCtrl::IsOnRowDivider(platform::Point point) const
{
    return m_metrics.IsOnRowDivider(point, DIVIDER_CAPTURE);
}

bool vekGridCtrl::IsOnColumnDivider(platform::Point point) const
{
    return m_metrics.IsOnColumnDivider(point, DIVIDER_CAPTURE);
}

bool vekGridCtrl::RedrawCell(const vekCellID& cell)
{
    // Painting goes through the view's paint notification, so a cell is redrawn by asking
    // for its rectangle now.
    if (!IsCreated() || !IsValid(cell) || !IsCellVisible(cell))
        return true;
    InvalidateCell(cell);
    return true;
}

int vekGridCtrl::GetVirtualWidth() const
{
    return m_metrics.GetVirtualWidth();
}

int vekGridCtrl::GetVirtualHeight() const
{
    return m_metrics.GetVirtualHeight();
}

// ---------------------------------------------------------------------------------------------
// Sizing to contents and to the client area

void vekGridCtrl::AutoSizeColumn(int column, int style, bool resetScrollBars)
{
    // Hidden columns stay hidden. The width becomes that of the widest cell looked at, so a column
    // can shrink as well as grow.
    if (column < 0 || column >= GetColumnCount() || GetColumnWidth(column) <= 0)
        return;
    if (style == 0)
        style = m_autoSizeStyle;
    style &= 0xFF;
    // Bit 1 takes in the fixed rows and bit 2 the others. With 10 rows, 2 of them fixed, style 1
    // measures rows 0 and 1, style 2 rows 2 to 9, and style 3 rows 0 to 9. Style 0 has been
    // replaced by the grid's own setting above.
    const int first = (style & 1) ? 0 : m_fixedRowCount;
    const int last = (style & 2) ? GetRowCount() - 1 : m_fixedRowCount - 1;
    int width = 0;
    for (int row = first; row <= last; ++row) {
        if (const vekGridCellBase* cell = GetCell(row, column))
            width = std::max(width, cell->GetCellExtent(nullptr).width);
    }
    m_metrics.SetColumnWidth(column, width);
    if (resetScrollBars)
        ResetScrollBars();
}

void vekGridCtrl::AutoSizeRow(int row, bool resetScrollBars)
{
    if (row < 0 || row >= GetRowCount() || GetRowHeight(row) <= 0)
        return;
    int height = 0;
    for (int column = 0; column < GetColumnCount(); ++column) {
        if (const vekGridCellBase* cell = GetCell(row, column))
            height = std::max(height, cell->GetCellExtent(nullptr).height);
    }
    m_metrics.SetRowHeight(row, height);
    if (resetScrollBars)
        ResetScrollBars();
}

void vekGridCtrl::AutoSizeColumns(int style)
{
    for (int column = 0; column < GetColumnCount(); ++column) {
        // The scroll bars are reset once after the loop, not for each column, which is why false
        // is passed below.
        if (GetColumnWidth(column) > 0)
            AutoSizeColumn(column, style, false);
    }
    ResetScrollBars();
}

void vekGridCtrl::AutoSizeRows()
{
    for (int row = 0; row < GetRowCount(); ++row) {
        if (GetRowHeight(row) > 0)
            AutoSizeRow(row, false);
    }
    ResetScrollBars();
}

void vekGridCtrl::ExpandColumnsToFit(bool includeFixed)
{
    if (GetColumnCount() <= 0 || (!includeFixed && m_fixedColumnCount >= GetColumnCount()))
        return;
    m_metrics.SpreadColumns(includeFixed ? 0 : m_fixedColumnCount, GetViewRect().Width());
    ResetScrollBars();
    Refresh();
}

void vekGridCtrl::ExpandRowsToFit(bool includeFixed)
{
    if (GetRowCount() <= 0 || (!includeFixed && m_fixedRowCount >= GetRowCount()))
        return;
    m_metrics.SpreadRows(includeFixed ? 0 : m_fixedRowCount, GetViewRect().Height());
    ResetScrollBars();
    Refresh();
}

void vekGridCtrl::ExpandLastColumn()
{
    if (GetColumnCount() <= 0)
        return;
    // Only spare width is given away: a view of 400 with 350 used widens the last column by 50,
    // while a grid wider than its view keeps its widths.
    const int free = GetViewRect().Width() - GetVirtualWidth();
    if (free > 0) {
        m_metrics.WidenLastColumn(free);
        Refresh();
    }
    ResetScrollBars();
}

// The columns are spread a second time because the view is measured afresh in each step, and the
// row step has reset the scroll bars in between.
void vekGridCtrl::ExpandToFit(bool includeFixed)
{
    ExpandColumnsToFit(includeFixed);
    ExpandRowsToFit(includeFixed);
    ExpandColumnsToFit(includeFixed);
    Refresh();
}

bool vekGridCtrl::FillClientArea()
{
    if (!IsCreated())
        return false;
    const platform::Rect view = GetViewRect();
    const vekGridDefaultCell& normal = m_defaultCells[NORMAL];
    // One more than fits, so that the cells cover the view: 500 wide with cells of 80 gives 6 + 1
    // = 7 columns. The lower limit of 1 avoids a division by zero when the default size is 0, and
    // the added 1 leaves room for the fixed row and column set below.
    SetColumnCount(view.Width() / std::max(1, normal.GetWidth()) + 1);
    SetRowCount(view.Height() / std::max(1, normal.GetHeight()) + 1);
    SetFixedRowCount(1);
    SetFixedColumnCount(1);
    ExpandToFit(true);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Properties

void vekGridCtrl::SetListMode(bool listMode)
{
    // Switching the mode starts afresh, without selection, focus or sort mark. It also turns off
    // selecting rows from the fixed column, so OnFixedColumnClick does nothing until that is
    // enabled again.
    ResetSelectedRange();
    SetSortColumn(-1);
    m_listMode = listMode;
    m_fixedColumnSelectsRows = false;
    Refresh();
}

void vekGridCtrl::SetGridLines(int mode)
{
    m_gridLines = mode;
    Refresh();
}

void vekGridCtrl::SetTextColour(uint32_t colour)
{
    m_defaultCells[NORMAL].SetTextColour(colour);
}

uint32_t vekGridCtrl::GetTextColour() const
{
    return m_defaultCells[NORMAL].GetTextColour();
}

void vekGridCtrl::SetTextBkColour(uint32_t colour)
{
    m_defaultCells[NORMAL].SetBackColour(colour);
}

uint32_t vekGridCtrl::GetTextBkColour() const
{
    return m_defaultCells[NORMAL].GetStoredBackColour();
}

void vekGridCtrl::SetFixedTextColour(uint32_t colour)
{
    for (int kind : {FIXED_ROW, FIXED_COLUMN, CORNER})
        m_defaultCells[kind].SetTextColour(colour);
}

// Reads only one of the three fixed kinds, which speaks for the others as long as they are set
// through SetFixedTextColour.
uint32_t vekGridCtrl::GetFixedTextColour() const
{
    return m_defaultCells[FIXED_ROW].GetTextColour();
}

void vekGridCtrl::SetFixedBkColour(uint32_t colour)
{
    for (int kind : {FIXED_ROW, FIXED_COLUMN, CORNER})
        m_defaultCells[kind].SetBackColour(colour);
}

uint32_t vekGridCtrl::GetFixedBkColour() const
{
    return m_defaultCells[FIXED_ROW].GetStoredBackColour();
}

void vekGridCtrl::SetDefCellMargin(uint32_t margin)
{
    for (vekGridDefaultCell& cell : m_defaultCells)
        cell.SetMargin(margin);
}

uint32_t vekGridCtrl::GetDefCellMargin() const
{
    return m_defaultCells[NORMAL].GetMargin();
}

// Changes the defaults only. Columns that exist keep their width in m_metrics; the new value
// counts for those added later by SetColumnCount and in FillClientArea.
void vekGridCtrl::SetDefCellWidth(int width)
{
    for (vekGridDefaultCell& cell : m_defaultCells)
        cell.SetWidth(width);
}

int vekGridCtrl::GetDefCellWidth() const
{
    return m_defaultCells[NORMAL].GetWidth();
}

void vekGridCtrl::SetDefCellHeight(int height)
{
    for (vekGridDefaultCell& cell : m_defaultCells)
        cell.SetHeight(height);
}

int vekGridCtrl::GetDefCellHeight() const
{
    return m_defaultCells[NORMAL].GetHeight();
}

int vekGridCtrl::SetMouseMode(int mode)
{
    return m_input.SetMouseMode(mode);
}

// ---------------------------------------------------------------------------------------------
// Keyboard and mouse: the input handler's

bool vekGridCtrl::OnKeyDown(int key)
{
    return m_input.OnKeyDown(key);
}

bool vekGridCtrl::OnKeyUp(int key)
{
    return m_input.OnKeyUp(key);
}

bool vekGridCtrl::OnMouseMove(platform::Point point)
{
    return m_input.OnMouseMove(point);
}

bool vekGridCtrl::OnMouseDown(int button, platform::Point point)
{
    return m_input.OnMouseDown(button, point);
}

bool vekGridCtrl::OnMouseUp(int button, platform::Point point)
{
    return m_input.OnMouseUp(button, point);
}

bool vekGridCtrl::OnDoubleClick(int button, platform::Point point)
{
    return m_input.OnDoubleClick(button, point);
}

bool vekGridCtrl::OnMouseWheel(int delta, platform::Point)
{
    return m_input.OnMouseWheel(delta);
}

void vekGridCtrl::OnFixedRowClick(const vekCellID& cell)
{
    if (!IsValid(cell))
        return;
    if (m_sortOnClick) {
        // Worked out before SetSortColumn overwrites the old column. A first click on a column
        // sorts upwards, the next downwards, then upwards again; if an edit has dropped the sort
        // mark meanwhile, the next click starts upwards.
        const bool ascending = cell.GetColumn() != m_sortColumn || !m_sortAscending;
        SetSortColumn(cell.GetColumn());
        m_sortAscending = ascending;
        ResetSelectedRange();
        SortTextItems(cell.GetColumn(), ascending, m_fixedRowCount, -1);
        Refresh();
    }
    if (m_fixedRowSelectsColumns) {
        // In a fixed row, column 0 is the corner and selects the whole grid; the other columns
        // select themselves.
        m_input.SetMouseMode(cell.GetRow() >= m_fixedRowCount || cell.GetColumn() != 0 ? MOUSE_SELECT_COLUMNS : MOUSE_SELECT_ALL);
        SelectByMouseMode(cell, true);
    }
}

void vekGridCtrl::OnFixedColumnClick(const vekCellID& cell)
{
    if (!IsValid(cell) || !m_fixedColumnSelectsRows)
        return;
    m_input.SetMouseMode(cell.GetRow() >= m_fixedRowCount || cell.GetColumn() != 0 ? MOUSE_SELECT_ROWS : MOUSE_SELECT_ALL);
    SelectByMouseMode(cell, true);
}

// ---------------------------------------------------------------------------------------------
// Editing in place

namespace {

// A message the grid posts to itself, to delete a finished editor once the editor's own call has
// returned.
const uint32_t kReleaseEditor = platform::MessageUser + 0x121;

// Built from pointer and length, so a zero byte inside the text does not cut it short.
std::string ToStd(const vekString& text)
{
    return std::string(text.GetString(), static_cast<size_t>(text.Length()));
}

// White space removed from both ends (a carriage return before a line feed goes with it).
std::string Trimmed(const std::string& text)
{
    const char* blanks = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    // The last index minus the first plus 1 is the length: in "  ab " the letters stand at 2 and
    // 3, which gives 2.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

} // namespace

// Does nothing while another editor is open, for a fixed or read-only cell, or when the cell
// cannot be brought into view. The parent is told before the text is read, so a change it makes in
// its handler shows up in the editor.
void vekGridCtrl::OnEditCell(const vekCellID& cell)
{
    m_titleTip.Hide();
    if (!IsValid(cell) || !IsCellEditable(cell) || IsCellFixed(cell) || m_editor)
        return;
    // Scrolls first, because the editor is placed on the cell's rectangle in the view.
    EnsureVisible(cell);
    platform::Rect rect;
    if (!IsCellVisible(cell) || !GetCellRect(cell, rect))
        return;
    SendMessageToParent(cell, NOTIFY_BEGINLABELEDIT);
    const uint32_t format = GetItemFormat(cell);
    const uint32_t alignment = (format & vekGridCellBase::DT_RIGHT) ? platform::EditControl::EditRight
        : (format & vekGridCellBase::DT_CENTER)                     ? platform::EditControl::EditCenter
                                                                    : platform::EditControl::EditLeft;
    auto editor = std::make_unique<vekGridEditItem>(*this, cell.GetRow(), cell.GetColumn(), GetItemText(cell),
                                                    vekString("^.*$"));
    // The editor becomes the grid's open editor before its window is created, so a call to
    // OnEndInPlaceEdit made meanwhile is recognised. The cell pointer and the layout number
    // recorded with it let that method tell whether the cell is still the same.
    m_editor = std::move(editor);
    m_editedCell = GetCell(cell);
    m_editGeneration = m_layoutGeneration;
    if (!m_editor->Create(alignment | platform::StyleChild | platform::StyleVisible | platform::StyleBorder,
                          platform::Rect{rect.left, rect.top, rect.right + 1, rect.bottom + 1})) {
        m_editor.reset();
        m_editedCell = nullptr;
    }
}

// Takes the keyboard focus back and leaves m_editor alone; the edit is over only when the editor
// answers by calling OnEndInPlaceEdit.
void vekGridCtrl::EndEditing()
{
    if (m_editor && IsCreated())
        SetFocus();
}

// Called by the editor with the new text, or with null to leave the cell as it was. The cell is
// marked as modified only when the text differs from what it holds.
void vekGridCtrl::OnEndInPlaceEdit(const vekGridEditItem& editor, const vekString* text)
{
    // An editor that has already been retired may report again, for instance when it loses the
    // focus; that second call ends here.
    if (&editor != m_editor.get())
        return;
    const vekCellID cell(editor.GetRow(), editor.GetColumn());
    // The edit belongs to the cell object it was opened on: when rows or columns were inserted
    // or deleted, or the cell replaced or moved by a sort, it is dropped.
    const bool sameCell = m_editGeneration == m_layoutGeneration && GetCell(cell) == m_editedCell
        && m_editedCell != nullptr;
    SendMessageToParent(cell, NOTIFY_ENDLABELEDIT);
    if (text != nullptr && sameCell && *text != GetItemText(cell)) {
        SetModified(true, cell);
        SetItemText(cell, *text);
        InvalidateCell(cell);
    }
    // The editor is still running the call that led here, so it is set aside instead of deleted,
    // and the posted message deletes it later. Without a window nothing is posted, and it waits
    // for the next retired editor or the destructor.
    m_retiredEditor = std::move(m_editor);
    m_editedCell = nullptr;
    if (IsCreated()) {
        PostMessage(kReleaseEditor);
        // Done after m_editor has been emptied, so a report caused by the lost focus no longer
        // matches an open editor.
        SetFocus();
    }
}

void vekGridCtrl::ReleaseEditor()
{
    m_retiredEditor.reset();
}

intptr_t vekGridCtrl::OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    if (message == kReleaseEditor) {
        ReleaseEditor();
        return 0;
    }
    if (message == platform::MessageCommand) {
        // The edit menu's standard commands.
        struct Command
        {
            uintptr_t id;
            void (vekGridCtrl::*handler)();
        };
        static const Command commands[] = {
            {COMMAND_EDIT_COPY, &vekGridCtrl::OnEditCopy},
            {COMMAND_EDIT_CUT, &vekGridCtrl::OnEditCut},
            {COMMAND_EDIT_PASTE, &vekGridCtrl::OnEditPaste},
            {COMMAND_EDIT_SELECT_ALL, &vekGridCtrl::OnEditSelectAll},
        };
        for (const Command& command : commands) {
            // A command message carries the command id in the low 16 bits, so the upper bits are
            // masked off. Commands not in the table go on to the base class.
            if ((wParam & 0xFFFF) == command.id) {
                (this->*command.handler)();
                return 0;
            }
        }
    }
    return platform::ScrollView::OnMessage(message, wParam, lParam);
}

// ---------------------------------------------------------------------------------------------
// Clipboard and edit commands

vekString vekGridCtrl::CopySelectionText() const
{
    // Walks the rectangle around the selection, with tabs between columns and line feeds between
    // rows. A cell that is not selected leaves an empty field so the columns stay aligned: with A
    // at (1, 1) and D at (2, 2) selected, the text is "A\t\n\tD". Hidden rows and columns leave no
    // separator.
    const vekCellRange range = GetSelectedCellRange();
    vekString text;
    if (!IsValid(range))
        return text;
    bool firstRow = true;
    for (int row = range.GetMinRow(); row <= range.GetMaxRow(); ++row) {
        if (GetRowHeight(row) == 0)
            continue;
        if (!firstRow)
            text += "\n";
        firstRow = false;
        bool firstColumn = true;
        for (int column = range.GetMinColumn(); column <= range.GetMaxColumn(); ++column) {
            if (GetColumnWidth(column) == 0)
                continue;
            if (!firstColumn)
                text += "\t";
            firstColumn = false;
            const vekCellID cell(row, column);
            const vekGridCellBase* c = GetCell(cell);
            if (c != nullptr && c->IsSelected())
                text += c->GetText();
        }
    }
    return text;
}

// Spreads the text over the cells from the start to the right and down: "a\tb\nc" at (2, 1) fills
// (2, 1), (2, 2) and (3, 1). The start cell must exist and be editable, otherwise nothing is
// pasted. An empty line writes nothing but still uses up a row.
bool vekGridCtrl::PasteText(const vekCellID& start, const vekString& text)
{
    if (!IsValid(start) || !IsCellEditable(start))
        return false;
    const std::string all(text.GetString(), static_cast<size_t>(text.Length()));
    // The text ends at its first zero byte; without one, find returns npos and substr takes
    // everything.
    const std::string whole = all.substr(0, all.find('\0'));
    size_t lineStart = 0;
    int lineNo = 0;
    while (lineStart <= whole.size()) {
        const size_t lineEnd = std::min(whole.find('\n', lineStart), whole.size());
        const std::string line = whole.substr(lineStart, lineEnd - lineStart);
        int row = start.GetRow() + lineNo;
        // Both counters move past hidden rows, so later lines continue after the row really used
        // instead of landing on it again.
        while (row < GetRowCount() && GetRowHeight(row) < 1)
            ++lineNo, ++row;
        size_t fieldStart = 0;
        int columnNo = 0;
        while (!line.empty() && fieldStart <= line.size() && row < GetRowCount()) {
            // A comma separates fields just as a tab does, so "1,5" fills two cells. After a
            // trailing separator one more, empty field is read: "a\t" also empties the next cell.
            const size_t fieldEnd = std::min(line.find_first_of("\t,", fieldStart), line.size());
            int column = start.GetColumn() + columnNo;
            while (column < GetColumnCount() && GetColumnWidth(column) < 1)
                ++columnNo, ++column;
            // Fields beyond the grid's right edge are dropped: the grid does not grow.
            if (column >= GetColumnCount())
                break;
            const vekCellID target(row, column);
            // A read-only cell inside the pasted block keeps its text.
            if (IsValid(target) && IsCellEditable(target)) {
                // Trimming also removes the carriage return that text with Windows line ends
                // leaves at the end of each line.
                const vekString field(Trimmed(line.substr(fieldStart, fieldEnd - fieldStart)).c_str());
                SendMessageToParent(target, NOTIFY_BEGINLABELEDIT);
                SetItemText(target, field);
                SetModified(true, target);
                SendMessageToParent(target, NOTIFY_ENDLABELEDIT);
                // Pasted cells leave the selection. When text is moved inside the same grid,
                // OnBeginDrag afterwards empties the cells still selected, and the cells just
                // filled must not be among them.
                SetItemState(target, GetItemState(target) & ~vekGridCellBase::SELECTED);
            }
            if (fieldEnd >= line.size())
                break;
            fieldStart = fieldEnd + 1;
            ++columnNo;
        }
        if (lineEnd >= whole.size())
            break;
        lineStart = lineEnd + 1;
        ++lineNo;
    }
    Refresh();
    return true;
}

// Empties the text only; the selection and the rest of each cell remain. Read-only and hidden
// cells keep their text, and the parent gets a begin and an end notification for each cell
// emptied.
bool vekGridCtrl::ClearSelectedText()
{
    if (!m_editable)
        return false;
    for (const vekCellID& cell : m_selection.GetCells()) {
        vekGridCellBase* c = GetCell(cell);
        if (c == nullptr || !IsCellEditable(cell) || GetRowHeight(cell.GetRow()) == 0
            || GetColumnWidth(cell.GetColumn()) == 0)
            continue;
        SendMessageToParent(cell, NOTIFY_BEGINLABELEDIT);
        c->SetText(vekString());
        SetModified(true, cell);
        SendMessageToParent(cell, NOTIFY_ENDLABELEDIT);
    }
    Refresh();
    return true;
}

void vekGridCtrl::OnEditCopy()
{
    if (CanCopy())
        platform::Clipboard::SetText(ToStd(CopySelectionText()));
}

void vekGridCtrl::OnEditCut()
{
    if (!m_editable || !CanCopy())
        return;
    // The text is on its way to the clipboard before the cells are emptied. Read-only cells are
    // copied too, but keep their text.
    platform::Clipboard::SetText(ToStd(CopySelectionText()));
    ClearSelectedText();
}

void vekGridCtrl::OnEditPaste()
{
    if (!m_editable)
        return;
    // Without a focus the text goes to the first scrolled cell in view.
    const vekCellID cell = IsValid(m_focusCell) ? m_focusCell : GetTopleftNonFixedCell();
    std::string text;
    if (platform::Clipboard::GetText(text))
        PasteText(cell, vekString(text.c_str()));
}

void vekGridCtrl::OnEditSelectAll()
{
    SelectAllCells();
}

bool vekGridCtrl::CanCopy() const
{
    const vekCellRange range = GetSelectedCellRange();
    return IsValid(range) && range.GetCount() != 0;
}

bool vekGridCtrl::CanCut() const
{
    return CanCopy() && m_editable;
}

bool vekGridCtrl::CanPaste() const
{
    return IsValid(m_focusCell) && IsCellEditable(m_focusCell) && platform::Clipboard::HasText();
}

// ---------------------------------------------------------------------------------------------
// Sorting

void vekGridCtrl::ApplyRowOrder(int column, int low, const std::vector<int>& order)
{
    // The same order is applied to the cells and to the row sizes, so a row keeps its height where
    // it goes. Fixed columns are not moved, which leaves row headings in place; in the other mode
    // only the sorted column's cells change rows.
    if (m_sortMovesColumnOnly)
        m_cells.ReorderRows(low, order, column, column);
    else
        m_cells.ReorderRows(low, order, m_fixedColumnCount, GetColumnCount() - 1);
    m_metrics.ReorderRows(low, order);
}

// Needed after a sort: the cells carry their SELECTED and FOCUSED bits with them, while
// m_selection and m_focusCell hold positions. Both are read back from the bits, and a focus is set
// only if there was one before.
void vekGridCtrl::RebuildSelectionFromCells()
{
    m_selection.Clear();
    vekCellID focus;
    for (int row = 0; row < GetRowCount(); ++row) {
        for (int column = 0; column < GetColumnCount(); ++column) {
            const vekGridCellBase* cell = m_cells.GetAt(row, column);
            if (cell == nullptr)
                continue;
            if (cell->IsSelected())
                m_selection.Add(vekCellID(row, column));
            if (cell->IsFocused())
                focus = vekCellID(row, column);
        }
    }
    if (IsValid(m_focusCell))
        m_focusCell = focus;
}

void vekGridCtrl::SortTextItems(int column, bool ascending, int low, int high)
{
    if (column < 0 || column >= GetColumnCount())
        return;
    // A bound of -1 means the whole scrolled part: with 12 rows, 2 of them fixed, the range is 2
    // to 11. The bounds are then limited to the grid, and fewer than two rows need no sorting.
    if (low == -1)
        low = m_fixedRowCount;
    if (high == -1)
        high = GetRowCount() - 1;
    low = std::max(low, 0);
    high = std::min(high, GetRowCount() - 1);
    if (low >= high)
        return;
    vekCompareFunction compare = &StringCmp;
    // A column with a description brings its own comparison; the others are compared as text by
    // StringCmp. GetCompare is asked of a copy, so the stored description stays untouched.
    if (const vekGridColumn* description = m_columns.GetAt(column)) {
        vekGridColumn copy = *description;
        compare = copy.GetCompare();
    }
    ApplyRowOrder(column, low, m_cells.SortedRows(column, low, high, ascending, compare));
    // The selection and the focus are kept by cell position: they follow the cells that moved.
    RebuildSelectionFromCells();
    Refresh();
}

// ---------------------------------------------------------------------------------------------
// Drag and drop

void vekGridCtrl::OnBeginDrag()
{
    // The text is gathered before the drag starts, so what is dropped is the selection as it was
    // then. After a move the source cells are emptied; after a copy or a cancelled drag they stay.
    if (!m_allowDragAndDrop || !IsCreated())
        return;
    const vekCellRange range = GetSelectedCellRange();
    if (!IsValid(range))
        return;
    const std::string text = ToStd(CopySelectionText());
    SendMessageToParent(vekCellID(range.GetMinRow(), range.GetMinColumn()), NOTIFY_BEGINDRAG);
    m_input.SetMouseMode(MOUSE_DRAGGING);
    // The mouse state is settled before the drag runs: the button counts as released, and the mode
    // is put back afterwards whatever the outcome.
    m_input.SetLeftButtonDown(false);
    const int effect = platform::RunTextDrag(*this, text);
    if (effect == platform::DropMove)
        ClearSelectedText();
    m_input.SetMouseMode(MOUSE_NOTHING);
}

int vekGridCtrl::OnDragEnter(bool hasText, bool copyKey, platform::Point point)
{
    if (!m_allowDragAndDrop || !hasText)
        return platform::DropNone;
    // Remembered for the calls that follow: OnDragOver compares with it, OnDragLeave takes the
    // mark off it and OnDrop pastes there.
    m_dropHighlightCell = GetCellFromPoint(point, false);
    if (!IsValid(m_dropHighlightCell) || !IsCellEditable(m_dropHighlightCell))
        return platform::DropNone;
    SetItemState(m_dropHighlightCell, GetItemState(m_dropHighlightCell) | vekGridCellBase::DROP_HIGHLIGHTED);
    RedrawCell(m_dropHighlightCell);
    return copyKey ? platform::DropCopy : platform::DropMove;
}

int vekGridCtrl::OnDragOver(bool hasText, bool copyKey, platform::Point point)
{
    if (!m_allowDragAndDrop || !m_editable || !hasText)
        return platform::DropNone;
    const vekCellID cell = GetCellFromPoint(point, false);
    if (!IsValid(cell)) {
        OnDragLeave();
        m_dropHighlightCell = vekCellID();
        return platform::DropNone;
    }
    if (!IsCellEditable(cell))
        return platform::DropNone;
    // Only a change of cell moves the mark. OnDragLeave works on the remembered cell, so it has to
    // run before the new one is stored.
    if (cell != m_dropHighlightCell) {
        OnDragLeave();
        m_dropHighlightCell = cell;
        SetItemState(cell, GetItemState(cell) | vekGridCellBase::DROP_HIGHLIGHTED);
        RedrawCell(cell);
    }
    return copyKey ? platform::DropCopy : platform::DropMove;
}

// Clears the mark but keeps the remembered cell, because OnDrop calls this first and then pastes
// into that cell.
void vekGridCtrl::OnDragLeave()
{
    if (!IsValid(m_dropHighlightCell))
        return;
    SetItemState(m_dropHighlightCell, GetItemState(m_dropHighlightCell) & ~vekGridCellBase::DROP_HIGHLIGHTED);
    RedrawCell(m_dropHighlightCell);
}

bool vekGridCtrl::OnDrop(const std::string& text, platform::Point)
{
    m_input.SetMouseMode(MOUSE_NOTHING);
    if (!m_allowDragAndDrop && !IsCellEditable(m_dropHighlightCell))
        return false;
    OnDragLeave();
    return PasteText(m_dropHighlightCell, vekString(text.c_str()));
}

// ---------------------------------------------------------------------------------------------
// Printing

void vekGridCtrl::SetPrintMarginInfo(int header, int footer, int left, int right, int fifth, int sixth, int gap)
{
    // A negative value keeps the present setting, so a caller can change one margin by passing -1
    // for the others.
    auto keep = [](int& field, int value) {
        if (value >= 0)
            field = value;
    };
    keep(m_printMargins.header, header);
    keep(m_printMargins.footer, footer);
    keep(m_printMargins.left, left);
    keep(m_printMargins.right, right);
    keep(m_printMargins.fifth, fifth);
    keep(m_printMargins.sixth, sixth);
    keep(m_printMargins.gap, gap);
}

// Creates the printer at first use and keeps it for the life of the grid. Some callers ignore the
// result and call this just to be sure that m_printer is set.
const vekGridPrinter& vekGridCtrl::GetPrinter()
{
    if (!m_printer)
        m_printer = std::make_unique<vekGridPrinter>(*this);
    return *m_printer;
}

void vekGridCtrl::Print()
{
    platform::PrintJob job;
    if (job.ChoosePrinter())
        PrintJobOn(job);
}

int vekGridCtrl::PrintOn(const std::string& printer)
{
    platform::PrintJob job;
    return job.SetPrinter(printer) ? PrintJobOn(job) : 0;
}

int vekGridCtrl::PrintJobOn(platform::PrintJob& job)
{
    // The document is named after the application, else after the window the grid sits in.
    const std::string title = ToStd(vekOemInfo::GetApplicationName());
    // Must come before the next line, which already uses m_printer for the window text.
    GetPrinter();
    const bool started = job.Begin(title.empty() ? m_printer->GetWindowText() : title);
    // A failed start is handed on to Run instead of ending here, and the title passed is the
    // application name even when it is empty and the document was named after the window.
    return m_printer->Run(job, started, title);
}

// A paper size of zero or less gives 0 and no document is begun. Otherwise the result is that of
// Run, the same routine that serves a printer.
int vekGridCtrl::PrintToPdf(const std::string& path, const vekString& title, int paperWidth, int paperHeight)
{
    if (paperWidth <= 0 || paperHeight <= 0)
        return 0;
    platform::PdfDocument document;
    const bool started = document.Begin(path, ToStd(title), paperWidth, paperHeight);
    GetPrinter();
    return m_printer->Run(document, started, ToStd(title));
}

// Has to come before the other print calls: it creates the printer, and they do nothing as long as
// there is none.
void vekGridCtrl::OnBeginPrinting(platform::PagedOutput* output, vekPrintInfo* info)
{
    if (output != nullptr && info != nullptr) {
        GetPrinter();
        m_printer->BeginPrinting(*output, *info);
    }
}

void vekGridCtrl::OnPrint(platform::DeviceContext* dc, vekPrintInfo* info)
{
    if (dc != nullptr && info != nullptr && m_printer)
        m_printer->PrintPage(*dc, *info);
}

void vekGridCtrl::OnEndPrinting(platform::PagedOutput*, vekPrintInfo*)
{
    if (m_printer)
        m_printer->EndPrinting();
}

void vekGridCtrl::PrintHeader(platform::DeviceContext* dc, vekPrintInfo* info)
{
    if (dc != nullptr && info != nullptr && m_printer)
        m_printer->PrintHeader(*dc, *info);
}

void vekGridCtrl::PrintFooter(platform::DeviceContext* dc, vekPrintInfo* info)
{
    if (dc != nullptr && info != nullptr && m_printer)
        m_printer->PrintFooter(*dc, *info);
}

void vekGridCtrl::PrintColumnHeadings(platform::DeviceContext* dc, vekPrintInfo*)
{
    if (dc != nullptr && m_printer)
        m_printer->PrintColumnHeadings(*dc);
}

void vekGridCtrl::PrintRowHeadings(platform::DeviceContext* dc, vekPrintInfo*)
{
    if (dc != nullptr && m_printer)
        m_printer->PrintRowHeadings(*dc);
}
