#pragma once
// The spreadsheet-like control: rows and columns of cells, the first of which may be fixed
// (headings that do not scroll). One native scrolled view whose area the control paints cell by
// cell through a device context; the cells are plain objects in the control's cell store, a
// row array per row holding one cell per column, never a window per cell.
//
// Rows and columns count from 0 with the fixed ones included. Every access by row and column
// or by cell id checks the counts: a cell outside the grid reads as missing (null, or the stated
// failure value) and is never written.

#include "vekCellID.h"
#include "vekCellRange.h"
#include "vekContainer.h"
#include "vekGridColumnCO.h"
#include "vekGridDefaultCell.h"
#include "vekListenerCO.h"
#include "vekListener.h"
#include "vekTip.h"
#include "vekWnd.h"

#include "plFont.h"
#include "plScrollView.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class vekCallbackInfo;
class vekGridCellBase;
class vekImageList;

// Argument of SetItem and GetItem: the mask says which fields are meant.
struct vekGridItem
{
    static constexpr uint32_t TEXT = 0x1;
    static constexpr uint32_t IMAGE = 0x2;
    static constexpr uint32_t DATA = 0x4;
    static constexpr uint32_t STATE = 0x8;
    static constexpr uint32_t BACK_COLOUR = 0x10;
    static constexpr uint32_t TEXT_COLOUR = 0x20;
    static constexpr uint32_t FORMAT = 0x40;
    static constexpr uint32_t FONT = 0x80;
    static constexpr uint32_t MARGIN = 0x100;
    static constexpr uint32_t ITEM_VALUE = 0x200;

    int row = 0;
    int column = 0;
    uint32_t mask = 0;
    uint32_t state = 0;
    uint32_t format = 0;
    int image = -1;
    uint32_t backColour = 0;
    uint32_t textColour = 0;
    int data = 0;
    platform::FontDescription font;
    uint32_t margin = 0;
    vekString text;
    int itemValue = 0;
};

// The data of every notification the grid sends its listeners.
struct vekGridNotification
{
    int row = 0;
    int column = 0;
    int reserved = 0;
    platform::Point point;   // on the screen; (-1, -1) for none
    int reserved2 = 0;
    int itemValue = 0;       // the cell's item value; 0 without a cell
};

// Makes the cells of a grid; a derived grid may name another cell class.
using vekGridCellFactory = vekGridCellBase* (*)();

class vekGridCtrl : public platform::ScrollView, public vekWnd, public vekListener
{
public:
    static constexpr const char* CLASS_NAME = "vekGridCtrl";
    static constexpr int TIP_TIMER_ID = 8888880;
    static constexpr int MAX_LISTENERS = 8;
    // Notifications to the parent (MessageNotify, see SendMessageToParent).
    static constexpr int NOTIFY_SELCHANGING = -100;
    static constexpr int NOTIFY_SELCHANGED = -101;
    static constexpr int NOTIFY_BEGINLABELEDIT = -105;
    static constexpr int NOTIFY_ENDLABELEDIT = -106;
    static constexpr int NOTIFY_BEGINDRAG = -109;
    // The notification message: wParam = control id, lParam = a vekGridNotifyRecord*.
    static constexpr uint32_t MessageNotify = 0x004E;

    vekGridCtrl(int rows = 0, int columns = 0, int fixedRows = 0, int fixedColumns = 0);
    ~vekGridCtrl() override;

    // Creates the window; false when that fails (nothing else changed). Row heights and column
    // widths become those of the normal default cell.
    bool Create(const platform::Rect& rect, platform::Window* parent, int id,
                uint32_t style = platform::StyleChild | platform::StyleVisible | platform::StyleTabStop);
    // Registers the window class once per process; false when it was registered already.
    static bool RegisterWindowClass();
    platform::Window* GetWnd() override { return this; }

    // Counts. Negative counts are refused (false); the fixed counts raise the counts when
    // needed, and lowering a count below its fixed count lowers the fixed count.
    bool SetRowCount(int rows);
    bool SetColumnCount(int columns);
    bool SetFixedRowCount(int fixedRows);
    bool SetFixedColumnCount(int fixedColumns);
    int GetRowCount() const { return m_rowCount; }
    int GetColumnCount() const { return m_columnCount; }
    int GetFixedRowCount() const { return m_fixedRowCount; }
    int GetFixedColumnCount() const { return m_fixedColumnCount; }
    // Changes with every change of the counts; iterators end their walk when it moved.
    uint64_t GetLayoutGeneration() const { return m_layoutGeneration; }
    // The cells as a collection: rows x columns, for the generic iterators.
    const vekContainer& GetCellContainer() const { return m_cellContainer; }

    // Rows and columns. Position -1 (or the count) appends; numbers outside the counts do
    // nothing.
    void InsertColumn(const vekString& heading, int position = -1,
                      uint32_t format = vekGridCellBase::DT_CENTER | vekGridCellBase::DT_VCENTER
                          | vekGridCellBase::DT_SINGLELINE);
    void InsertRow(const vekString& heading, int position = -1);
    void DeleteColumn(int column);
    void DeleteRow(int row);
    void DeleteNonFixedRows();
    void DeleteAllItems();

    // The cell object, or null for a cell outside the grid.
    vekGridCellBase* GetCell(const vekCellID& cell) const;
    vekGridCellBase* GetCell(int row, int column) const { return GetCell(vekCellID(row, column)); }
    // Stores the pointer (the cell there is not deleted); nothing outside the grid.
    void SetCell(int row, int column, vekGridCellBase* cell);
    vekGridDefaultCell* GetDefaultCell(bool inFixedRow, bool inFixedColumn);
    const vekGridDefaultCell* GetDefaultCell(bool inFixedRow, bool inFixedColumn) const;
    // Makes the cells of new rows and columns (null when the factory is null).
    void SetCellFactory(vekGridCellFactory factory) { m_cellFactory = factory; }

    // Property accessors: getters answer the stated value for a missing cell, setters do
    // nothing for one.
    void SetItemText(const vekCellID& cell, const vekString& text);
    vekString GetItemText(const vekCellID& cell) const;
    void SetItemData(const vekCellID& cell, int data);
    int GetItemData(const vekCellID& cell) const;
    // Also centres the cell's content (format 5).
    void SetItemImage(const vekCellID& cell, int image);
    int GetItemImage(const vekCellID& cell) const;
    // Keeps the selected-cells map in step; false for a missing cell.
    bool SetItemState(const vekCellID& cell, uint32_t state);
    uint32_t GetItemState(const vekCellID& cell) const;
    void SetItemFormat(const vekCellID& cell, uint32_t format);
    uint32_t GetItemFormat(const vekCellID& cell) const;
    void SetItemBkColour(const vekCellID& cell, uint32_t colour);
    uint32_t GetItemBkColour(const vekCellID& cell) const;
    void SetItemFgColour(const vekCellID& cell, uint32_t colour);
    uint32_t GetItemFgColour(const vekCellID& cell) const;
    void SetItemFont(const vekCellID& cell, const platform::FontDescription* font);
    // The cell's font; for a missing cell the font of the default cell of its kind.
    const platform::FontDescription* GetItemFont(const vekCellID& cell) const;
    void SetRowBkColour(int row, uint32_t colour);
    // False for a missing cell.
    bool SetItem(const vekGridItem& item);
    // Always true; a missing cell leaves the record as it is.
    bool GetItem(vekGridItem& item) const;
    virtual vekString GetCellText(const vekCellID& cell) const;
    vekString GetCellTextUpper(int row, int column) const;
    // The extent the cell would give the text; (0, 0) for a missing cell.
    platform::Size GetTextExtent(const vekCellID& cell, const vekString& text) const;

    bool IsCellFixed(const vekCellID& cell) const;
    bool IsCellEditable(const vekCellID& cell) const;
    bool IsCellSelected(const vekCellID& cell) const;
    bool IsCellVisible(const vekCellID& cell) const;
    // 0 <= row < row count and 0 <= column < column count.
    bool IsValid(const vekCellID& cell) const;
    bool IsValid(const vekCellRange& range) const;
    int GetSelectedCount() const { return static_cast<int>(m_selectedCells.size()); }
    // Clears the selection and the focus.
    void ResetSelectedRange();

    // Marks the cell modified (or clears the mark; with FALSE every cell's mark); a column
    // below 0 or the sort column clears the sort column. Row 0 and column 0 are never marked.
    void SetModified(bool modified, const vekCellID& cell);
    bool InvalidateCell(const vekCellID& cell);
    // The cell's top-left corner in the view; false for a cell outside the grid, without a
    // window, or scrolled out of sight.
    bool GetCellOrigin(const vekCellID& cell, platform::Point& origin) const;
    // The point relative to the cell's top-left corner; (0, 0) when the cell has no origin.
    platform::Point GetPointInCell(const vekCellID& cell, platform::Point clientPoint) const;
    // Scrolls until the cell is in the view (fixed rows and columns never scroll).
    void EnsureVisible(const vekCellID& cell);
    void Refresh();
    void SetSortColumn(int column);
    int GetSortColumn() const { return m_sortColumn; }
    bool GetSortAscending() const { return m_sortAscending; }

    // Listeners: at most MAX_LISTENERS; false for one more.
    bool AddListener(vekListener* listener);
    int RemoveListener(const vekListener* listener);
    int GetListenerCount() const { return m_listeners.GetCount(); }
    virtual void NotifyListeners(int code, const vekCellID& cell, int value);
    void NotifyListenersAt(int code, const vekCellID& cell, platform::Point clientPoint, int value);
    // Sends MessageNotify to the parent; 0 without a window or parent.
    intptr_t SendMessageToParent(const vekCellID& cell, int code);

    // Sizes and settings read by the cells.
    int GetRowHeight(int row) const;
    int GetColumnWidth(int column) const;
    bool SetRowHeight(int row, int height);
    bool SetColumnWidth(int column, int width);
    int GetGridLines() const { return m_gridLines; }
    void SetGridLines(int mode) { m_gridLines = mode; }
    uint32_t GetGridBkColour() const { return m_backColour; }
    uint32_t GetGridLineColour() const { return m_gridLineColour; }
    vekImageList* GetImageList() const { return m_imageList; }
    void SetImageList(vekImageList* list) { m_imageList = list; }
    vekCellID GetFocusCell() const { return m_focusCell; }
    // Moves the focus without notifications (the focus handling of the mouse and keyboard
    // comes with them); false for a cell outside the grid other than (-1, -1).
    bool SetFocusCell(const vekCellID& cell);
    bool GetFixedHighlight() const { return m_highlightFixedOfFocus; }
    int GetCellDrawSetting() const { return m_cellDrawSetting; }
    void SetCellDrawSetting(int setting) { m_cellDrawSetting = setting; }
    int GetImageMargin() const { return m_imageMargin; }
    void SetImageMargin(int margin) { m_imageMargin = margin; }
    bool GetColumnResize() const { return m_allowColumnResize; }
    bool IsLeftButtonDown() const { return m_leftButtonDown; }
    bool GetShadedPrintOut() const { return m_shadedPrintOut; }
    bool IsEditable() const { return m_editable; }
    void SetEditable(bool editable) { m_editable = editable; }
    bool IsSelectable() const { return m_selectionEnabled; }
    void SetSelectable(bool selectable);
    vekGridColumnCO& GetColumns() { return m_columns; }
    vekTip& GetTitleTip() { return m_titleTip; }
    // The first non-fixed cell shown at the top left, from the scroll positions.
    vekCellID GetTopleftNonFixedCell() const;

    // Paints the grid: the background, then every visible cell, fixed ones last.
    virtual void OnDraw(platform::DeviceContext& dc);
    virtual vekGridCellBase* CreateCell(int row, int column);
    virtual void DestroyCell(int row, int column);

protected:
    void OnPaint(platform::DeviceContext& dc) override;
    void OnSize(int width, int height) override;
    void OnTimer(int id) override;
    void OnScroll(Bar bar, int position) override;
    // Scroll ranges from the sizes of the non-fixed rows and columns.
    void ResetScrollBars();

private:
    // The cells as a collection (rows x columns) for the generic iterators.
    class CellContainer : public vekContainer
    {
    public:
        explicit CellContainer(const vekGridCtrl& grid) : m_grid(grid) {}
        int GetCount() const override;
        void Expand() override {}

    private:
        const vekGridCtrl& m_grid;
    };

    // Deselects every selected cell. Inserting and deleting rows and columns keep the focus
    // (moved with its cell), so they clear the selection only.
    void ClearSelection();
    // The layout changed: iterators end their walk; the focus is dropped when it left the grid.
    void LayoutChanged();
    // Puts the cell's fixed bits and the fixed colours in place for a newly fixed cell.
    void MarkFixed(int row, int column, uint32_t bits);
    void FillAndNotify(const vekCellID& cell, vekCallbackInfo& info, platform::Point clientPoint, int value);
    int GetFixedRowHeight() const;
    int GetFixedColumnWidth() const;
    // The scroll position at which the row (column) is the first non-fixed one shown.
    int GetRowOffset(int row) const;
    int GetColumnOffset(int column) const;

    uint32_t m_backColour;
    uint32_t m_gridLineColour;
    int m_gridLines = 3;
    bool m_editable = false;
    bool m_selectionEnabled = true;
    vekTip m_titleTip;
    // Whether the mouse handling shows title tips; nothing of the grid reads it before that.
    [[maybe_unused]] bool m_titleTips = false;
    bool m_highlightFixedOfFocus = true;
    int m_rowCount = 0;
    int m_fixedRowCount = 0;
    int m_columnCount = 0;
    int m_fixedColumnCount = 0;
    std::vector<int> m_rowHeights;
    std::vector<int> m_columnWidths;
    vekGridCellFactory m_cellFactory;
    vekGridDefaultCell m_defaultCells[4];   // normal, fixed column, fixed row, corner
    vekImageList* m_imageList = nullptr;
    std::vector<std::vector<vekGridCellBase*>> m_rows;
    bool m_leftButtonDown = false;
    vekCellID m_focusCell;
    std::unordered_map<uint32_t, vekCellID> m_selectedCells;
    bool m_shadedPrintOut = true;
    bool m_sortAscending = true;
    int m_sortColumn = -1;
    int m_cellDrawSetting = 0;
    int m_imageMargin = 0;
    bool m_allowColumnResize = true;
    vekGridColumnCO m_columns;
    vekListenerCO m_listeners;
    CellContainer m_cellContainer;
    uint64_t m_layoutGeneration = 0;
};

// lParam of MessageNotify: the sender, its id, the code, then the cell.
struct vekGridNotifyRecord
{
    vekGridCtrl* from = nullptr;
    int id = 0;
    int code = 0;
    int row = -1;
    int column = -1;
};
