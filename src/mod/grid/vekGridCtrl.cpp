#include "vekGridCtrl.h"

#include "vekCRunTime.h"
#include "vekCallbackInfo.h"
#include "vekGridCell.h"
#include "vekListener.h"
#include "vekMemDC.h"

#include "plDesktop.h"
#include "plDeviceContext.h"

#include <algorithm>
#include <string>

namespace {

enum DefaultKind
{
    NORMAL = 0,
    FIXED_COLUMN = 1,
    FIXED_ROW = 2,
    CORNER = 3,
};

int KindOf(bool inFixedRow, bool inFixedColumn)
{
    if (inFixedRow && inFixedColumn)
        return CORNER;
    if (inFixedRow)
        return FIXED_ROW;
    return inFixedColumn ? FIXED_COLUMN : NORMAL;
}

vekGridCellBase* MakeGridCell()
{
    return new vekGridCell();
}

} // namespace

int vekGridCtrl::CellContainer::GetCount() const
{
    return m_grid.m_rowCount * m_grid.m_columnCount;
}

vekGridCtrl::vekGridCtrl(int rows, int columns, int fixedRows, int fixedColumns)
    : m_backColour(platform::Desktop::GetSystemColor(platform::Desktop::ColorButtonShadow)),
      m_gridLineColour(platform::MakeColor(192, 192, 192)),
      m_titleTip(this, TIP_TIMER_ID, nullptr, 0),
      m_cellFactory(MakeGridCell),
      m_cellContainer(*this)
{
    RegisterWindowClass();
    const uint32_t text = platform::Desktop::GetSystemColor(platform::Desktop::ColorWindowText);
    const uint32_t face = platform::Desktop::GetSystemColor(platform::Desktop::ColorButtonFace);
    for (int kind = NORMAL; kind <= CORNER; ++kind) {
        m_defaultCells[kind].SetGrid(this);
        m_defaultCells[kind].SetTextColour(text);
        m_defaultCells[kind].SetBackColour(
            kind == NORMAL ? platform::Desktop::GetSystemColor(platform::Desktop::ColorWindow) : face);
    }
    SetRowCount(rows);
    SetColumnCount(columns);
    SetFixedRowCount(fixedRows);
    SetFixedColumnCount(fixedColumns);
}

vekGridCtrl::~vekGridCtrl()
{
    DeleteAllItems();
    if (m_titleTip.IsCreated())
        m_titleTip.Destroy();
    Destroy();
}

bool vekGridCtrl::RegisterWindowClass()
{
    return platform::ScrollView::RegisterClass(CLASS_NAME);
}

bool vekGridCtrl::Create(const platform::Rect& rect, platform::Window* parent, int id, uint32_t style)
{
    if (!platform::Window::Create(CLASS_NAME, std::string(), style, rect, parent, id))
        return false;
    const vekGridDefaultCell& normal = m_defaultCells[NORMAL];
    m_rowHeights.assign(static_cast<size_t>(m_rowCount), normal.GetHeight());
    m_columnWidths.assign(static_cast<size_t>(m_columnCount), normal.GetWidth());
    ResetScrollBars();
    return true;
}

void vekGridCtrl::LayoutChanged()
{
    ++m_layoutGeneration;
}

bool vekGridCtrl::SetRowCount(int rows)
{
    if (rows < 0)
        return false;
    if (rows == m_rowCount)
        return true;
    if (rows < m_fixedRowCount)
        m_fixedRowCount = rows;
    if (m_focusCell.GetRow() >= rows)
        SetFocusCell(vekCellID());
    LayoutChanged();
    for (int row = m_rowCount - 1; row >= rows; --row) {
        for (int column = 0; column < m_columnCount; ++column)
            DestroyCell(row, column);
        m_rows.pop_back();
        m_rowCount = row;
    }
    m_rowHeights.resize(static_cast<size_t>(rows), m_defaultCells[NORMAL].GetHeight());
    m_rows.reserve(static_cast<size_t>(rows));
    while (m_rowCount < rows) {
        m_rows.emplace_back(static_cast<size_t>(m_columnCount), nullptr);
        ++m_rowCount;
        for (int column = 0; column < m_columnCount; ++column)
            m_rows.back()[static_cast<size_t>(column)] = CreateCell(m_rowCount - 1, column);
    }
    SetModified(true, vekCellID());
    ResetScrollBars();
    Refresh();
    return true;
}

bool vekGridCtrl::SetColumnCount(int columns)
{
    if (columns < 0)
        return false;
    if (columns == m_columnCount)
        return true;
    if (columns < m_fixedColumnCount)
        m_fixedColumnCount = columns;
    if (m_focusCell.GetColumn() >= columns)
        SetFocusCell(vekCellID());
    LayoutChanged();
    for (int column = m_columnCount - 1; column >= columns; --column) {
        for (int row = 0; row < m_rowCount; ++row)
            DestroyCell(row, column);
    }
    const int oldCount = std::min(m_columnCount, columns);
    for (auto& cells : m_rows)
        cells.resize(static_cast<size_t>(columns), nullptr);
    m_columnWidths.resize(static_cast<size_t>(columns), m_defaultCells[FIXED_COLUMN].GetWidth());
    m_columnCount = columns;
    for (int row = 0; row < m_rowCount; ++row) {
        for (int column = oldCount; column < columns; ++column)
            m_rows[static_cast<size_t>(row)][static_cast<size_t>(column)] = CreateCell(row, column);
    }
    SetModified(true, vekCellID());
    ResetScrollBars();
    Refresh();
    return true;
}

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
    ResetSelectedRange();
    if (m_rowCount < fixedRows)
        SetRowCount(fixedRows);
    if (m_focusCell.GetRow() < fixedRows)
        SetFocusCell(vekCellID());
    for (int row = m_fixedRowCount; row < fixedRows; ++row) {
        for (int column = 0; column < m_columnCount; ++column)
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
    if (m_columnCount < fixedColumns)
        SetColumnCount(fixedColumns);
    if (m_focusCell.GetColumn() < fixedColumns)
        SetFocusCell(vekCellID());
    ResetSelectedRange();
    for (int column = m_fixedColumnCount; column < fixedColumns; ++column) {
        for (int row = 0; row < m_rowCount; ++row)
            MarkFixed(row, column, vekGridCellBase::FIXED | vekGridCellBase::FIXED_COLUMN);
    }
    m_fixedColumnCount = fixedColumns;
    Refresh();
    return true;
}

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

void vekGridCtrl::DestroyCell(int row, int column)
{
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return;
    auto& cells = m_rows[static_cast<size_t>(row)];
    if (column < 0 || column >= static_cast<int>(cells.size()))
        return;
    vekGridCellBase*& cell = cells[static_cast<size_t>(column)];
    if (cell == nullptr)
        return;
    // Out of the selected-cells map first; the id may already lie outside the counts.
    if (cell->IsSelected())
        m_selectedCells.erase(vekCellID(row, column).GetKey());
    cell->SetState(0);
    delete cell;
    cell = nullptr;
}

void vekGridCtrl::InsertColumn(const vekString& heading, int position, uint32_t format)
{
    ClearSelection();
    if (m_rowCount <= 0)
        SetRowCount(1);
    if (position == m_columnCount)
        position = -1;
    if (position > m_columnCount || position < -1)
        return;
    LayoutChanged();
    if (position < 0) {
        position = m_columnCount;
        m_columnWidths.push_back(0);
        m_columns.Add(vekGridColumn(heading, nullptr));
        for (int row = 0; row < m_rowCount; ++row)
            m_rows[static_cast<size_t>(row)].push_back(nullptr);
    } else {
        m_columnWidths.insert(m_columnWidths.begin() + position, 0);
        // Descriptions are kept for the columns the grid added itself only.
        if (position <= m_columns.GetCount())
            m_columns.InsertAt(position, vekGridColumn(heading, nullptr));
        for (int row = 0; row < m_rowCount; ++row) {
            auto& cells = m_rows[static_cast<size_t>(row)];
            cells.insert(cells.begin() + position, nullptr);
        }
    }
    ++m_columnCount;
    for (int row = 0; row < m_rowCount; ++row)
        m_rows[static_cast<size_t>(row)][static_cast<size_t>(position)] = CreateCell(row, position);
    SetItemText(vekCellID(0, position), heading);
    for (int row = 0; row < m_rowCount; ++row)
        SetItemFormat(vekCellID(row, position), format);
    m_columnWidths[static_cast<size_t>(position)] = GetTextExtent(vekCellID(0, position), heading).width;
    if (m_focusCell.GetColumn() != -1 && position < m_focusCell.GetColumn())
        m_focusCell.OffsetColumn(1);
    ResetScrollBars();
    SetModified(true, vekCellID());
    Refresh();
}

void vekGridCtrl::InsertRow(const vekString& heading, int position)
{
    ClearSelection();
    if (m_columnCount <= 0)
        SetColumnCount(1);
    if (position > m_rowCount || position < -1)
        return;
    LayoutChanged();
    if (position < 0)
        position = m_rowCount;
    m_rowHeights.insert(m_rowHeights.begin() + position, 0);
    m_rows.insert(m_rows.begin() + position, std::vector<vekGridCellBase*>(static_cast<size_t>(m_columnCount), nullptr));
    ++m_rowCount;
    for (int column = 0; column < m_columnCount; ++column)
        m_rows[static_cast<size_t>(position)][static_cast<size_t>(column)] = CreateCell(position, column);
    SetItemText(vekCellID(position, 0), heading);
    m_rowHeights[static_cast<size_t>(position)] = heading.IsEmpty()
        ? m_defaultCells[FIXED_ROW].GetHeight()
        : GetTextExtent(vekCellID(position, 0), heading).height;
    if (m_focusCell.GetRow() != -1 && position < m_focusCell.GetRow())
        m_focusCell.OffsetRow(1);
    ResetScrollBars();
    SetModified(true, vekCellID());
    Refresh();
}

void vekGridCtrl::DeleteColumn(int column)
{
    if (column < 0 || column >= m_columnCount)
        return;
    ClearSelection();
    LayoutChanged();
    for (int row = 0; row < m_rowCount; ++row) {
        DestroyCell(row, column);
        auto& cells = m_rows[static_cast<size_t>(row)];
        cells.erase(cells.begin() + column);
    }
    m_columnWidths.erase(m_columnWidths.begin() + column);
    --m_columnCount;
    if (column < m_fixedColumnCount)
        --m_fixedColumnCount;
    if (m_focusCell.GetColumn() == column)
        m_focusCell = vekCellID();
    else if (column < m_focusCell.GetColumn())
        m_focusCell.OffsetColumn(-1);
    m_columns.RemoveAt(column);
    ResetScrollBars();
    SetModified(true, vekCellID());
    Refresh();
}

void vekGridCtrl::DeleteRow(int row)
{
    if (row < 0 || row >= m_rowCount)
        return;
    ClearSelection();
    LayoutChanged();
    for (int column = 0; column < m_columnCount; ++column)
        DestroyCell(row, column);
    m_rows.erase(m_rows.begin() + row);
    m_rowHeights.erase(m_rowHeights.begin() + row);
    --m_rowCount;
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
    for (int row = m_rowCount; row >= m_fixedRowCount; --row)
        DeleteRow(row);
    Refresh();
}

void vekGridCtrl::DeleteAllItems()
{
    ResetSelectedRange();
    LayoutChanged();
    m_columnWidths.clear();
    m_rowHeights.clear();
    for (int row = 0; row < static_cast<int>(m_rows.size()); ++row) {
        for (int column = 0; column < static_cast<int>(m_rows[static_cast<size_t>(row)].size()); ++column)
            DestroyCell(row, column);
    }
    m_rows.clear();
    m_selectedCells.clear();
    m_focusCell = vekCellID();
    m_rowCount = m_columnCount = m_fixedRowCount = m_fixedColumnCount = 0;
    m_columns.Reset();
    ResetScrollBars();
    SetModified(true, vekCellID());
    Refresh();
}

bool vekGridCtrl::IsValid(const vekCellID& cell) const
{
    return cell.GetRow() >= 0 && cell.GetRow() < m_rowCount && cell.GetColumn() >= 0
        && cell.GetColumn() < m_columnCount;
}

bool vekGridCtrl::IsValid(const vekCellRange& range) const
{
    return range.GetMinRow() >= 0 && range.GetMinColumn() >= 0 && range.GetMaxRow() >= 0
        && range.GetMaxColumn() >= 0 && range.GetMaxRow() < m_rowCount && range.GetMaxColumn() < m_columnCount
        && range.GetMinRow() <= range.GetMaxRow() && range.GetMinColumn() <= range.GetMaxColumn();
}

vekGridCellBase* vekGridCtrl::GetCell(const vekCellID& cell) const
{
    if (!IsValid(cell))
        return nullptr;
    return m_rows[static_cast<size_t>(cell.GetRow())][static_cast<size_t>(cell.GetColumn())];
}

void vekGridCtrl::SetCell(int row, int column, vekGridCellBase* cell)
{
    if (!IsValid(vekCellID(row, column)))
        return;
    m_rows[static_cast<size_t>(row)][static_cast<size_t>(column)] = cell;
}

vekGridDefaultCell* vekGridCtrl::GetDefaultCell(bool inFixedRow, bool inFixedColumn)
{
    return &m_defaultCells[KindOf(inFixedRow, inFixedColumn)];
}

const vekGridDefaultCell* vekGridCtrl::GetDefaultCell(bool inFixedRow, bool inFixedColumn) const
{
    return &m_defaultCells[KindOf(inFixedRow, inFixedColumn)];
}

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

bool vekGridCtrl::SetItemState(const vekCellID& id, uint32_t state)
{
    vekGridCellBase* cell = GetCell(id);
    if (cell == nullptr)
        return false;
    const bool wasSelected = IsCellSelected(id);
    if (!wasSelected && (state & vekGridCellBase::SELECTED))
        m_selectedCells[id.GetKey()] = id;
    else if (wasSelected && !(state & vekGridCellBase::SELECTED))
        m_selectedCells.erase(id.GetKey());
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
    for (int column = 0; column < m_columnCount; ++column)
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
    for (char& c : text)
        c = static_cast<char>(ToUpper(static_cast<unsigned char>(c)));
    return vekString(text.c_str());
}

platform::Size vekGridCtrl::GetTextExtent(const vekCellID& id, const vekString& text) const
{
    const vekGridCellBase* cell = GetCell(id);
    return cell ? cell->GetTextExtent(text, nullptr) : platform::Size{};
}

bool vekGridCtrl::IsCellFixed(const vekCellID& cell) const
{
    return cell.GetRow() < m_fixedRowCount || cell.GetColumn() < m_fixedColumnCount;
}

bool vekGridCtrl::IsCellEditable(const vekCellID& cell) const
{
    return m_editable && (GetItemState(cell) & vekGridCellBase::READ_ONLY) == 0;
}

bool vekGridCtrl::IsCellSelected(const vekCellID& cell) const
{
    return m_selectionEnabled && (GetItemState(cell) & vekGridCellBase::SELECTED) != 0;
}

int vekGridCtrl::GetFixedRowHeight() const
{
    int height = 0;
    for (int row = 0; row < m_fixedRowCount && row < static_cast<int>(m_rowHeights.size()); ++row)
        height += m_rowHeights[static_cast<size_t>(row)];
    return height;
}

int vekGridCtrl::GetFixedColumnWidth() const
{
    int width = 0;
    for (int column = 0; column < m_fixedColumnCount && column < static_cast<int>(m_columnWidths.size()); ++column)
        width += m_columnWidths[static_cast<size_t>(column)];
    return width;
}

vekCellID vekGridCtrl::GetTopleftNonFixedCell() const
{
    const int vertical = GetScrollPos(Vertical);
    const int horizontal = GetScrollPos(Horizontal);
    int row = m_fixedRowCount;
    for (int y = 0; row < m_rowCount - 1 && y + GetRowHeight(row) <= vertical; ++row)
        y += GetRowHeight(row);
    int column = m_fixedColumnCount;
    for (int x = 0; column < m_columnCount - 1 && x + GetColumnWidth(column) <= horizontal; ++column)
        x += GetColumnWidth(column);
    return vekCellID(row, column);
}

bool vekGridCtrl::IsCellVisible(const vekCellID& cell) const
{
    if (!IsCreated())
        return true;
    const vekCellID topLeft = GetTopleftNonFixedCell();
    const platform::Rect view = GetViewRect();
    const int row = cell.GetRow();
    const int column = cell.GetColumn();
    if ((column >= m_fixedColumnCount && column < topLeft.GetColumn())
        || (row >= m_fixedRowCount && row < topLeft.GetRow()))
        return false;
    int x = column < m_fixedColumnCount ? 0 : GetFixedColumnWidth();
    for (int c = column < m_fixedColumnCount ? 0 : topLeft.GetColumn(); c <= column; ++c) {
        if (x >= view.right)
            return false;
        x += GetColumnWidth(c);
    }
    int y = row < m_fixedRowCount ? 0 : GetFixedRowHeight();
    for (int r = row < m_fixedRowCount ? 0 : topLeft.GetRow(); r <= row; ++r) {
        if (y >= view.bottom)
            return false;
        y += GetRowHeight(r);
    }
    return true;
}

void vekGridCtrl::ResetSelectedRange()
{
    ClearSelection();
    SetFocusCell(vekCellID());
}

void vekGridCtrl::ClearSelection()
{
    // A copy: clearing a cell's bit takes it out of the map.
    std::vector<vekCellID> selected;
    selected.reserve(m_selectedCells.size());
    for (const auto& entry : m_selectedCells)
        selected.push_back(entry.second);
    for (const vekCellID& cell : selected)
        SetItemState(cell, GetItemState(cell) & ~vekGridCellBase::SELECTED);
    m_selectedCells.clear();
}

void vekGridCtrl::SetSelectable(bool selectable)
{
    ResetSelectedRange();
    m_selectionEnabled = selectable;
}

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
    if (cell.GetColumn() < 0 || cell.GetColumn() == m_sortColumn)
        SetSortColumn(-1);
    if (cell.GetRow() > 0 && cell.GetColumn() > 0) {
        const uint32_t state = GetItemState(cell);
        SetItemState(cell, modified ? state | vekGridCellBase::MODIFIED : state & ~vekGridCellBase::MODIFIED);
    }
    if (!modified) {
        for (int row = 0; row < m_rowCount; ++row) {
            for (int column = 0; column < m_columnCount; ++column) {
                const vekCellID id(row, column);
                SetItemState(id, GetItemState(id) & ~vekGridCellBase::MODIFIED);
            }
        }
    }
}

int vekGridCtrl::GetRowHeight(int row) const
{
    return row >= 0 && row < static_cast<int>(m_rowHeights.size()) ? m_rowHeights[static_cast<size_t>(row)] : -1;
}

int vekGridCtrl::GetColumnWidth(int column) const
{
    return column >= 0 && column < static_cast<int>(m_columnWidths.size())
        ? m_columnWidths[static_cast<size_t>(column)]
        : -1;
}

bool vekGridCtrl::SetRowHeight(int row, int height)
{
    if (row < 0 || row >= static_cast<int>(m_rowHeights.size()) || height < 0)
        return false;
    m_rowHeights[static_cast<size_t>(row)] = height;
    ResetScrollBars();
    return true;
}

bool vekGridCtrl::SetColumnWidth(int column, int width)
{
    if (column < 0 || column >= static_cast<int>(m_columnWidths.size()) || width < 0)
        return false;
    m_columnWidths[static_cast<size_t>(column)] = width;
    ResetScrollBars();
    return true;
}

bool vekGridCtrl::GetCellOrigin(const vekCellID& cell, platform::Point& origin) const
{
    if (!IsCreated() || !IsValid(cell) || !IsCellVisible(cell))
        return false;
    const vekCellID topLeft = GetTopleftNonFixedCell();
    int x = 0;
    if (cell.GetColumn() < m_fixedColumnCount) {
        for (int c = 0; c < cell.GetColumn(); ++c)
            x += GetColumnWidth(c);
    } else {
        x = GetFixedColumnWidth();
        for (int c = topLeft.GetColumn(); c < cell.GetColumn(); ++c)
            x += GetColumnWidth(c);
    }
    int y = 0;
    if (cell.GetRow() < m_fixedRowCount) {
        for (int r = 0; r < cell.GetRow(); ++r)
            y += GetRowHeight(r);
    } else {
        y = GetFixedRowHeight();
        for (int r = topLeft.GetRow(); r < cell.GetRow(); ++r)
            y += GetRowHeight(r);
    }
    origin = platform::Point{x, y};
    return true;
}

platform::Point vekGridCtrl::GetPointInCell(const vekCellID& cell, platform::Point clientPoint) const
{
    platform::Point origin;
    if (!GetCellOrigin(cell, origin))
        return platform::Point{};
    return platform::Point{clientPoint.x - origin.x, clientPoint.y - origin.y};
}

int vekGridCtrl::GetRowOffset(int row) const
{
    int offset = 0;
    for (int r = m_fixedRowCount; r < row; ++r)
        offset += GetRowHeight(r);
    return offset;
}

int vekGridCtrl::GetColumnOffset(int column) const
{
    int offset = 0;
    for (int c = m_fixedColumnCount; c < column; ++c)
        offset += GetColumnWidth(c);
    return offset;
}

void vekGridCtrl::EnsureVisible(const vekCellID& cell)
{
    if (!IsCreated() || !IsValid(cell))
        return;
    const platform::Rect view = GetViewRect();
    const vekCellID topLeft = GetTopleftNonFixedCell();
    const int row = cell.GetRow();
    if (row >= m_fixedRowCount) {
        if (row < topLeft.GetRow()) {
            SetScrollPos(Vertical, GetRowOffset(row));
        } else if (!IsCellVisible(vekCellID(row, std::max(cell.GetColumn(), topLeft.GetColumn())))) {
            // The first row from which the cell's row still fits below the fixed rows.
            const int room = view.Height() - GetFixedRowHeight();
            int first = row;
            int used = GetRowHeight(row);
            while (first - 1 >= m_fixedRowCount && used + GetRowHeight(first - 1) <= room)
                used += GetRowHeight(--first);
            SetScrollPos(Vertical, GetRowOffset(first));
        }
    }
    const int column = cell.GetColumn();
    if (column >= m_fixedColumnCount) {
        const vekCellID shown = GetTopleftNonFixedCell();
        if (column < shown.GetColumn()) {
            SetScrollPos(Horizontal, GetColumnOffset(column));
        } else if (!IsCellVisible(vekCellID(std::max(row, shown.GetRow()), column))) {
            const int room = view.Width() - GetFixedColumnWidth();
            int first = column;
            int used = GetColumnWidth(column);
            while (first - 1 >= m_fixedColumnCount && used + GetColumnWidth(first - 1) <= room)
                used += GetColumnWidth(--first);
            SetScrollPos(Horizontal, GetColumnOffset(first));
        }
    }
}

bool vekGridCtrl::InvalidateCell(const vekCellID& cell)
{
    platform::Point origin;
    if (!GetCellOrigin(cell, origin))
        return false;
    InvalidateView(platform::Rect{origin.x, origin.y, origin.x + GetColumnWidth(cell.GetColumn()) + 1,
                                  origin.y + GetRowHeight(cell.GetRow()) + 1});
    return true;
}

void vekGridCtrl::Refresh()
{
    if (IsCreated())
        InvalidateView();
}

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
    if (code == 0)
        return;
    vekGridNotification record;
    vekCallbackInfo info(this, code, &record);
    FillAndNotify(cell, info, clientPoint, value);
}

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
    int width = 0;
    for (int column = m_fixedColumnCount; column < m_columnCount; ++column)
        width += GetColumnWidth(column);
    int height = 0;
    for (int row = m_fixedRowCount; row < m_rowCount; ++row)
        height += GetRowHeight(row);
    SetScrollRange(Horizontal, width, std::max(1, view.Width() - GetFixedColumnWidth()));
    SetScrollRange(Vertical, height, std::max(1, view.Height() - GetFixedRowHeight()));
}

void vekGridCtrl::OnPaint(platform::DeviceContext& dc)
{
    vekMemDC memory(dc, GetViewRect(), m_backColour);
    OnDraw(memory.GetDC());
}

void vekGridCtrl::OnDraw(platform::DeviceContext& dc)
{
    const platform::Rect clip = GetViewRect();
    const vekCellID topLeft = GetTopleftNonFixedCell();
    const int fixedWidth = GetFixedColumnWidth();
    const int fixedHeight = GetFixedRowHeight();
    // The part of the view that cells cover.
    platform::Rect visible{0, 0, fixedWidth, fixedHeight};
    for (int column = topLeft.GetColumn(); column < m_columnCount && visible.right < clip.right; ++column)
        visible.right += GetColumnWidth(column);
    for (int row = topLeft.GetRow(); row < m_rowCount && visible.bottom < clip.bottom; ++row)
        visible.bottom += GetRowHeight(row);
    visible.right = std::min(visible.right, clip.right);
    visible.bottom = std::min(visible.bottom, clip.bottom);

    // The background: fixed columns, fixed rows, normal cells, then the rest of the view.
    dc.FillRect(platform::Rect{clip.left, clip.top, fixedWidth, visible.bottom},
                m_defaultCells[FIXED_COLUMN].GetStoredBackColour());
    dc.FillRect(platform::Rect{std::max(0, fixedWidth - 1), clip.top, visible.right, fixedHeight},
                m_defaultCells[FIXED_ROW].GetStoredBackColour());
    dc.FillRect(platform::Rect{fixedWidth, fixedHeight, visible.right, visible.bottom},
                m_defaultCells[NORMAL].GetStoredBackColour());
    dc.FillRect(platform::Rect{visible.right, clip.top, clip.right, clip.bottom}, m_backColour);
    dc.FillRect(platform::Rect{clip.left, visible.bottom, visible.right, clip.bottom}, m_backColour);

    // One band of cells from a first row and column at a top-left point.
    auto drawBand = [&](int firstRow, int lastRow, int top, int firstColumn, int lastColumn, int left) {
        int y = top;
        for (int row = firstRow; row < lastRow && y < clip.bottom; ++row) {
            const int height = GetRowHeight(row);
            int x = left;
            for (int column = firstColumn; column < lastColumn && x < clip.right; ++column) {
                const int width = GetColumnWidth(column);
                if (vekGridCellBase* cell = GetCell(row, column))
                    cell->Draw(dc, row, column, platform::Rect{x, y, x + width - 1, y + height - 1}, false);
                x += width;
            }
            y += height;
        }
    };
    drawBand(0, m_fixedRowCount, 0, 0, m_fixedColumnCount, 0);
    drawBand(topLeft.GetRow(), m_rowCount, fixedHeight, 0, m_fixedColumnCount, 0);
    drawBand(0, m_fixedRowCount, 0, topLeft.GetColumn(), m_columnCount, fixedWidth);
    drawBand(topLeft.GetRow(), m_rowCount, fixedHeight, topLeft.GetColumn(), m_columnCount, fixedWidth);

    // Grid lines over the scrolled part only.
    dc.SetPen(m_gridLineColour);
    if (m_gridLines == 3 || m_gridLines == 2) {
        int x = fixedWidth;
        for (int column = topLeft.GetColumn(); column < m_columnCount && x < clip.right; ++column) {
            x += GetColumnWidth(column);
            dc.DrawLine(x - 1, fixedHeight, x - 1, visible.bottom);
        }
    }
    if (m_gridLines == 3 || m_gridLines == 1) {
        int y = fixedHeight;
        for (int row = topLeft.GetRow(); row < m_rowCount && y < clip.bottom; ++row) {
            y += GetRowHeight(row);
            dc.DrawLine(fixedWidth, y - 1, visible.right, y - 1);
        }
    }
}

void vekGridCtrl::OnSize(int width, int height)
{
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
