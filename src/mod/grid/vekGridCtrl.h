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
#include "vekGridCellStore.h"
#include "vekGridColumnCO.h"
#include "vekGridDefaultCell.h"
#include "vekGridInput.h"
#include "vekGridMetrics.h"
#include "vekGridPainter.h"
#include "vekGridSelection.h"
#include "vekListenerCO.h"
#include "vekListener.h"
#include "vekTip.h"
#include "vekWnd.h"

#include "plFont.h"
#include "plDragDrop.h"
#include "plScrollView.h"

#include <string>

#include <cstdint>
#include <memory>
#include <vector>

class vekCallbackInfo;
class vekGridCellBase;
class vekGridEditItem;
class vekGridPrinter;
class vekImageList;
struct vekPrintInfo;

namespace platform {
class PagedOutput;
class PrintJob;
} // namespace platform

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

class vekGridCtrl : public platform::ScrollView, public vekWnd, public vekListener, public platform::DropHandler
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
    static constexpr int NOTIFY_CLICK = -2;
    static constexpr int NOTIFY_DOUBLECLICK = -3;
    static constexpr int NOTIFY_RIGHTCLICK = -5;
    // Listener codes of the keyboard and the mouse.
    static constexpr int LISTEN_KEY = 16;
    static constexpr int LISTEN_CLICK = 20;
    static constexpr int LISTEN_DOUBLECLICK = 21;
    static constexpr int LISTEN_MIDDLECLICK = 27;
    static constexpr int LISTEN_SHIFTCLICK = 28;
    static constexpr int LISTEN_RIGHTCLICK = 11000;
    static constexpr int LISTEN_RIGHTCLICK_NOWHERE = 11002;
    static constexpr int LISTEN_RIGHTCLICK_SELECTED = 11003;
    static constexpr int LISTEN_RIGHTCLICK_FIXED = 11004;
    // Mouse modes: what a press started and the pointer's moves continue.
    enum MouseMode
    {
        MOUSE_NOTHING = 0,
        MOUSE_SELECT_ALL = 1,
        MOUSE_SELECT_COLUMNS = 2,
        MOUSE_SELECT_ROWS = 3,
        MOUSE_SELECT_CELLS = 4,
        MOUSE_OVER_ROW_DIVIDE = 6,
        MOUSE_SIZING_ROW = 7,
        MOUSE_OVER_COL_DIVIDE = 8,
        MOUSE_SIZING_COL = 9,
        MOUSE_PREPARE_EDIT = 10,
        MOUSE_PREPARE_DRAG = 11,
        MOUSE_DRAGGING = 12,
    };
    // The edit menu's commands (MessageCommand, id in the low word of wParam).
    static constexpr int COMMAND_EDIT_COPY = 57634;
    static constexpr int COMMAND_EDIT_CUT = 57635;
    static constexpr int COMMAND_EDIT_PASTE = 57637;
    static constexpr int COMMAND_EDIT_SELECT_ALL = 57642;
    // The in-place editor's control id; a divider is caught this many pixels either side.
    static constexpr int EDITOR_ID = 8;
    static constexpr int DIVIDER_CAPTURE = 3;
    // Drop effects of the drag and drop handlers.
    static constexpr int DROP_NONE = 0;
    static constexpr int DROP_COPY = 1;
    static constexpr int DROP_MOVE = 2;
    // Print margins, in text lines (header, footer, gap) and average character widths.
    struct PrintMargins
    {
        int header = 2;
        int footer = 2;
        int left = 4;
        int right = 4;
        int fifth = 1;
        int sixth = 1;
        int gap = 1;
    };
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
    int GetRowCount() const { return m_cells.GetRowCount(); }
    int GetColumnCount() const { return m_cells.GetColumnCount(); }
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
    int GetSelectedCount() const { return m_selection.GetCount(); }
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
    // Repaints with the new lines.
    void SetGridLines(int mode);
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
    bool IsLeftButtonDown() const { return m_input.IsLeftButtonDown(); }
    bool GetShadedPrintOut() const { return m_shadedPrintOut; }
    bool IsEditable() const { return m_editable; }
    void SetEditable(bool editable) { m_editable = editable; }
    bool IsSelectable() const { return m_selectionEnabled; }
    void SetSelectable(bool selectable);
    vekGridColumnCO& GetColumns() { return m_columns; }
    vekTip& GetTitleTip() { return m_titleTip; }
    // The first non-fixed cell shown at the top left, from the scroll positions.
    vekCellID GetTopleftNonFixedCell() const;

    // Focus and selection. The notifying focus change: -100 for the cell that loses the focus
    // (the focus member already names the new one), -101 for the new one; with clamp, a row or
    // column inside the fixed area moves to the first non-fixed one. Answers the previous focus.
    vekCellID SetFocusCell(const vekCellID& cell, bool clamp);
    // Deselects every selected cell, then selects the rectangle (merged with the selection a
    // shift- or drag-selection started from); bounds inside the fixed area move out of it, a
    // rectangle with a negative bound only clears. With select false the rectangle is
    // deselected instead. Nothing while selection is disabled.
    void SetSelectedRange(int minRow, int minColumn, int maxRow, int maxColumn, bool redrawNow = false,
                          bool select = true);
    void SetSelectedRange(const vekCellRange& range, bool redrawNow = false, bool select = true);
    void SelectAllCells();
    void SelectColumns(const vekCellID& cell, bool redrawNow = false, bool select = true);
    void SelectRows(const vekCellID& cell, bool redrawNow = false, bool select = true);
    void SelectCells(const vekCellID& cell, bool redrawNow = false, bool select = true);
    void SelectByMouseMode(const vekCellID& cell, bool select);
    // The bounding rectangle of the selected cells; not valid when nothing is selected.
    vekCellRange GetSelectedCellRange() const;
    vekCellRange GetCellRange() const;
    vekCellID GetSelectionStartCell() const { return m_selection.GetStart(); }
    bool HasSelectedCells() const { return !m_selection.IsEmpty(); }

    // Geometry of the view. The cell under a client point ((-1, -1) for none; fixed cells only
    // with allowFixed); the non-fixed cells at least partly in view.
    vekCellID GetCellFromPoint(platform::Point point, bool allowFixed = true) const;
    vekCellRange GetVisibleNonFixedCellRange(platform::Rect* rect = nullptr) const;
    // Inclusive rectangle of the cell in the view; false as GetCellOrigin.
    bool GetCellRect(const vekCellID& cell, platform::Rect& rect) const;
    // Whether the point lies on a divider of the fixed column (row) headings.
    bool IsOnRowDivider(platform::Point point) const;
    bool IsOnColumnDivider(platform::Point point) const;
    // Draws one cell now (grid lines of a non-fixed cell included); true when nothing needs it.
    bool RedrawCell(const vekCellID& cell);
    int GetVirtualWidth() const;
    int GetVirtualHeight() const;

    // Sizing to the contents: style 0 is the autosize style (bit 1 headings, bit 2 data).
    void AutoSizeColumn(int column, int style = 0, bool resetScrollBars = true);
    void AutoSizeRow(int row, bool resetScrollBars = true);
    void AutoSizeColumns(int style = 0);
    void AutoSizeRows();
    // Spreads the client width (height) over the columns (rows) so that they fill it exactly.
    void ExpandColumnsToFit(bool includeFixed = true);
    void ExpandRowsToFit(bool includeFixed = true);
    void ExpandLastColumn();
    void ExpandToFit(bool includeFixed = true);
    // One fixed row and column and as many default-sized cells as fill the view; false
    // without a window.
    bool FillClientArea();

    // Editing in place. OnEditCell opens the editor over an editable, non-fixed cell (-105 to
    // the parent first); EndEditing gives the focus back to the grid, which closes the editor
    // and stores its text. An edit whose cell was deleted, moved or replaced meanwhile is
    // discarded.
    virtual void OnEditCell(const vekCellID& cell);
    virtual void EndEditing();
    bool IsEditing() const { return m_editor != nullptr; }
    // The editor's report: the text (null when cancelled) for the cell it was opened on.
    void OnEndInPlaceEdit(const vekGridEditItem& editor, const vekString* text);

    // Clipboard and edit commands: the selection as tab-separated text (rows by line feeds,
    // unselected cells as empty fields, hidden rows and columns left out); paste of tab- or
    // comma-separated text from a cell on, stopping at the grid's edges and leaving read-only
    // cells as they are.
    vekString CopySelectionText() const;
    // False (nothing changed) for an invalid or read-only start cell.
    bool PasteText(const vekCellID& cell, const vekString& text);
    // Empties every selected cell that may be edited; false when the grid is not editable.
    virtual bool ClearSelectedText();
    virtual void OnEditCut();
    virtual void OnEditCopy();
    virtual void OnEditPaste();
    virtual void OnEditSelectAll();
    // Whether each command can run now (the edit menu's states).
    bool CanCopy() const;
    bool CanCut() const;
    bool CanPaste() const;

    // Drag and drop of the selection as text between grids (and other programs).
    // OnBeginDrag drags the selection (a move clears the cells that were dragged away); the
    // drop side highlights the editable cell under the pointer and pastes there.
    virtual void OnBeginDrag();
    int OnDragEnter(bool hasText, bool copyKey, platform::Point point) override;
    int OnDragOver(bool hasText, bool copyKey, platform::Point point) override;
    void OnDragLeave() override;
    bool OnDrop(const std::string& text, platform::Point point) override;
    void EnableDragAndDrop(bool allow) { m_allowDragAndDrop = allow; }
    bool GetDragAndDrop() const { return m_allowDragAndDrop; }

    // Sorting: rows low .. high (-1: the first non-fixed row, the last row) by the column's
    // text with its compare function (case-insensitive text order without one). The sort is
    // stable, so rows that compare equal keep their order, and it stays within the rows
    // whatever the compare function answers. Each row's cells (with their data and state) and
    // height move together; the selection and the focus follow their cells.
    void SortTextItems(int column, bool ascending, int low = -1, int high = -1);
    void SetHeaderSort(bool sort) { m_sortOnClick = sort; }
    bool GetHeaderSort() const { return m_sortOnClick; }
    void SetSortAscending(bool ascending) { m_sortAscending = ascending; }
    void SetSortMovesColumnOnly(bool only) { m_sortMovesColumnOnly = only; }
    bool GetSortMovesColumnOnly() const { return m_sortMovesColumnOnly; }

    // Mouse hooks of the fixed cells: sorting and whole-row or whole-column selection.
    virtual void OnFixedRowClick(const vekCellID& cell);
    virtual void OnFixedColumnClick(const vekCellID& cell);

    // Printing: the whole grid over as many pages as it needs, with a header band (the text
    // of the window the grid sits in, the document title), the column and row headings on
    // every page and a footer band ("Page n of m", date and time).
    // On the printer the user chooses in the standard print dialog (nothing when cancelled).
    void Print();
    // On the named printer queue, without asking. Answers the pages printed; 0 when there is
    // no such printer or the job failed (said on standard error).
    int PrintOn(const std::string& printer);
    // To a PDF file with pages of the given paper size in points, the title as the document's
    // title. Answers the page count, 0 when the file could not be written.
    int PrintToPdf(const std::string& path, const vekString& title, int paperWidth = 595, int paperHeight = 842);
    // The steps of a job, in this order: set-up (the page layout and the page count, given as
    // the info's last page), each page, clean-up; a page prints its header band, the row
    // headings, the column headings, its cells and its footer band. The set-up and the page
    // do nothing without an output or info.
    virtual void OnBeginPrinting(platform::PagedOutput* output, vekPrintInfo* info);
    virtual void OnPrint(platform::DeviceContext* dc, vekPrintInfo* info);
    virtual void OnEndPrinting(platform::PagedOutput* output, vekPrintInfo* info);
    virtual void PrintHeader(platform::DeviceContext* dc, vekPrintInfo* info);
    virtual void PrintFooter(platform::DeviceContext* dc, vekPrintInfo* info);
    virtual void PrintColumnHeadings(platform::DeviceContext* dc, vekPrintInfo* info);
    virtual void PrintRowHeadings(platform::DeviceContext* dc, vekPrintInfo* info);
    // The layout of the last job (page size, page count, pages across, character size).
    const vekGridPrinter& GetPrinter();
    void SetPrintMarginInfo(int header, int footer, int left, int right, int fifth, int sixth, int gap);
    const PrintMargins& GetPrintMarginInfo() const { return m_printMargins; }
    void SetPrintAtScreenScale(bool screenScale) { m_printAtScreenScale = screenScale; }
    bool GetPrintAtScreenScale() const { return m_printAtScreenScale; }

    // Properties.
    void SetBkColour(uint32_t colour) { m_backColour = colour; }
    void SetGridLineColour(uint32_t colour) { m_gridLineColour = colour; }
    // Colours and sizes of the default cells: the normal cells' text and background; the
    // fixed cells' (set on the fixed-row, fixed-column and corner defaults, read from the
    // fixed-row one); margin, width and height set on all four, read from the normal one.
    void SetTextColour(uint32_t colour);
    uint32_t GetTextColour() const;
    void SetTextBkColour(uint32_t colour);
    uint32_t GetTextBkColour() const;
    void SetFixedTextColour(uint32_t colour);
    uint32_t GetFixedTextColour() const;
    void SetFixedBkColour(uint32_t colour);
    uint32_t GetFixedBkColour() const;
    void SetDefCellMargin(uint32_t margin);
    uint32_t GetDefCellMargin() const;
    void SetDefCellWidth(int width);
    int GetDefCellWidth() const;
    void SetDefCellHeight(int height);
    int GetDefCellHeight() const;
    void SetRowResize(bool allow) { m_allowRowResize = allow; }
    bool GetRowResize() const { return m_allowRowResize; }
    void SetColumnResize(bool allow) { m_allowColumnResize = allow; }
    void SetListMode(bool listMode);
    bool GetListMode() const { return m_listMode; }
    void SetSingleRowSelection(bool single) { m_singleRowSelection = single; }
    bool GetSingleRowSelection() const { return m_singleRowSelection && m_listMode; }
    void SetSingleColSelection(bool single) { m_singleColumnSelection = single; }
    bool GetSingleColSelection() const { return m_singleColumnSelection; }
    void SetColumnSelectionByFixedRow(bool on) { m_fixedRowSelectsColumns = on; }
    void SetRowSelectionByFixedColumn(bool on) { m_fixedColumnSelectsRows = on; }
    void EnableTitleTips(bool on) { m_titleTips = on; }
    bool GetTitleTips() const { return m_titleTips; }
    void SetAutoSizeStyle(int style) { m_autoSizeStyle = style; }
    int GetAutoSizeStyle() const { return m_autoSizeStyle; }
    int GetMouseMode() const { return m_input.GetMouseMode(); }
    int SetMouseMode(int mode);

    // Paints the grid: the background, then every visible cell, fixed ones last.
    virtual void OnDraw(platform::DeviceContext& dc);
    virtual vekGridCellBase* CreateCell(int row, int column);
    virtual void DestroyCell(int row, int column);

protected:
    void OnPaint(platform::DeviceContext& dc) override;
    void OnSize(int width, int height) override;
    void OnTimer(int id) override;
    void OnScroll(Bar bar, int position) override;
    bool OnKeyDown(int key) override;
    bool OnKeyUp(int key) override;
    bool OnMouseDown(int button, platform::Point point) override;
    bool OnMouseUp(int button, platform::Point point) override;
    bool OnMouseMove(platform::Point point) override;
    bool OnDoubleClick(int button, platform::Point point) override;
    bool OnMouseWheel(int delta, platform::Point point) override;
    intptr_t OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    // Scroll ranges from the sizes of the non-fixed rows and columns.
    void ResetScrollBars();

private:
    // The input handler works the grid's focus, selection and editing state as the grid does.
    friend class vekGridInput;
    // The painter reads the sizes of the fixed rows and columns from the metrics.
    friend class vekGridPainter;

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
    // Prints the whole grid as a job on the printer chosen for it; answers the pages printed.
    int PrintJobOn(platform::PrintJob& job);
    // Redraws (or only invalidates) a cell whose selected state changed.
    void RedrawOrInvalidate(const vekCellID& cell, bool redrawNow);
    void RedrawFixedOfFocus(const vekCellID& cell, const vekCellID& other);
    // Puts rows low .. low + order.size() - 1 in the order given, their heights with them.
    void ApplyRowOrder(int column, int low, const std::vector<int>& order);
    // The selection and the focus from the cells' own state bits.
    void RebuildSelectionFromCells();
    void ReleaseEditor();

    uint32_t m_backColour;
    uint32_t m_gridLineColour;
    int m_gridLines = 3;
    bool m_editable = false;
    bool m_selectionEnabled = true;
    vekTip m_titleTip;
    bool m_titleTips = false;
    bool m_highlightFixedOfFocus = true;
    int m_fixedRowCount = 0;
    int m_fixedColumnCount = 0;
    vekGridMetrics m_metrics;
    vekGridInput m_input;
    vekGridPainter m_painter;
    vekGridCellFactory m_cellFactory;
    vekGridDefaultCell m_defaultCells[4];   // normal, fixed column, fixed row, corner
    vekImageList* m_imageList = nullptr;
    vekGridCellStore m_cells;
    vekCellID m_focusCell;
    vekGridSelection m_selection;
    bool m_shadedPrintOut = true;
    bool m_sortAscending = true;
    int m_sortColumn = -1;
    int m_cellDrawSetting = 0;
    int m_imageMargin = 0;
    bool m_allowColumnResize = true;
    bool m_allowRowResize = true;
    bool m_allowDragAndDrop = false;
    bool m_listMode = false;
    bool m_singleRowSelection = false;
    bool m_singleColumnSelection = false;
    bool m_fixedRowSelectsColumns = true;
    bool m_fixedColumnSelectsRows = true;
    bool m_sortOnClick = false;
    bool m_sortMovesColumnOnly = false;
    bool m_printAtScreenScale = false;
    int m_autoSizeStyle = 3;
    vekCellID m_dropHighlightCell;
    // The open in-place editor, the cell object it edits and the layout it was opened in.
    std::unique_ptr<vekGridEditItem> m_editor;
    // An editor that has reported, kept until its own notification has returned.
    std::unique_ptr<vekGridEditItem> m_retiredEditor;
    vekGridCellBase* m_editedCell = nullptr;
    uint64_t m_editGeneration = 0;
    PrintMargins m_printMargins;
    std::unique_ptr<vekGridPrinter> m_printer;
    platform::DropTarget m_dropTarget;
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
