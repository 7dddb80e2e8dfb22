#pragma once
// The report list of the toolkit: rows of texts under typed column headings, sorted by a click
// on a heading with the column's compare function, rows coloured one by one, and every event
// told to the listeners (the control is the collection of its listeners) as vekCallbackInfo
// records. In virtual mode the rows live in the control and the list only asks for the texts
// it shows; a row limit keeps such a list (the command log) bounded however long it runs.
//
// Notification ids (data: the cell event record unless said otherwise): 8 click where there
// is no row, 16 key released (data: the key code), 18 an edit changed a cell (data: int[2]
// row and column; the text, which listeners may change, becomes the cell's), 20 click on a
// row (a listener sets editAllowed to let the cell be edited), 21 double click on a row,
// 22 right button released over a row, 23 right button released where there is no row.

#include "vekListHeadingCO.h"
#include "vekListItemCO.h"
#include "vekListSpecialIconCO.h"
#include "vekListenerCO.h"
#include "vekStringArrayCO.h"
#include "vekTextRowStore.h"
#include "vekWnd.h"

#include "plListView.h"

#include <deque>
#include <memory>
#include <vector>

class vekImageList;
class vekPropertyCO;
class vekStringArray;
class vekValueFormat;
class vekStringList;
class vekTree;
class vekTreeCO;

class vekListCtrl : public platform::ListView, public vekWnd, public vekListenerCO
{
public:
    static constexpr int NOTIFY_CLICK_NO_ROW = 8;
    static constexpr int NOTIFY_KEY_UP = 16;
    static constexpr int NOTIFY_CELL_CHANGED = 18;
    // F2 asks to edit the current row's label: the edit opens only when a listener sets the
    // record's editAllowed.
    static constexpr int NOTIFY_BEGIN_LABEL_EDIT = 19;
    static constexpr int NOTIFY_CLICK = 20;
    static constexpr int NOTIFY_DOUBLE_CLICK = 21;
    static constexpr int NOTIFY_RIGHT_CLICK = 22;
    static constexpr int NOTIFY_RIGHT_CLICK_NO_ROW = 23;
    // A combo editor opens for a cell without values: a listener puts a vekStringArray* of
    // values into the record's data.
    static constexpr int NOTIFY_COMBO_VALUES = 149;
    // A toggle editor opens: a listener puts its state into the text (1 ticked).
    static constexpr int NOTIFY_TOGGLE_STATE = 150;
    // Edit states.
    static constexpr int EDIT_NONE = 0;
    static constexpr int EDIT_OPEN = 1;
    static constexpr int EDIT_CLOSING = 2;
    // The list's own background colour.
    static constexpr uint32_t LIST_COLOUR = 14741759;

    // The data of most notifications; listeners may change editAllowed and controlType.
    struct CellEvent
    {
        int row = -1;
        int column = 0;
        bool editAllowed = false;
        platform::Point position;   // on the screen
        vekTree* node = nullptr;    // the tree node of a special row's section, else null
        int controlType = 0;        // 0 by the cell settings, 1 combo box, 2 toggle button
    };

    using ListCallback = void (*)(vekCallbackInfo* info);

    vekListCtrl();
    ~vekListCtrl() override;

    using vekWnd::Enable;
    using vekWnd::Show;
    platform::Window* GetWnd() override { return this; }

    // Columns. SetHeadings copies the headings and rebuilds the columns; headings with a
    // negative width are counted but not shown.
    void SetHeadings(const vekListHeadingCO& headings);
    void InsertColumn(int index, const vekListHeading& heading);
    void DeleteColumn(int index);
    void SetHeading(int index, const vekListHeading& heading);
    void RefreshHeadingTitles();
    int GetColumnCount() const { return m_columnCount; }
    vekString GetHeadingTitle(int index) const;
    bool HasHeading(const vekString& title) const;
    const vekListHeadingCO& GetHeadings() const { return m_headings; }
    const vekStringArrayCO& GetItems() const { return m_rowStore; }
    int GetSortColumn() const { return m_sortColumn; }
    bool IsSortAscending() const { return m_sortAscending; }

    // Rows. AddRow takes one text per column and answers the new row's index.
    int AddRow(const vekStringArray& texts);
    // A row from typed values, one per column, with cell settings by type: doubles and integers
    // edited with a number pattern, booleans with a combo of "0"/"1" (numbers) or "True"/"False",
    // texts free. Answers the new row's index.
    int AddPropertyRow(const vekPropertyCO& values, const vekValueFormat& format);
    // A row from tree nodes: the value of the node at each column's index (empty for a missing
    // node or one without data). Answers the new row's index.
    int AddRowFromNodes(const vekTreeCO& nodes);
    void AppendSpecialRow(const vekListSpecialIcon& entry);
    // False (and an error reported) when the list already has 16 special rows. The list
    // forgets a section's node when the node goes away.
    bool AddSpecialRowEntry(const vekListSpecialIcon& entry);
    bool IsCurrentRowSpecial() const;
    // Colours of a row; 0 means the list's own.
    void SetRowColours(int row, uint32_t background, uint32_t text);
    virtual void DeleteAllRows();
    // The cell settings the editors use (control type, pattern, combo values per cell).
    vekListItemCO& GetCellSettings() { return m_cellSettings; }

    void SetSortEnabled(bool enabled) { m_sortEnabled = enabled; }
    void SetFullRowSelect(bool fullRow) { m_fullRowSelect = fullRow; }
    // Rows whose picture is a "_selected" image of a tagged small image list are drawn bold.
    void SetBoldSelectedIcons(bool bold) { m_boldSelectedIcons = bold; }
    // The pictures of the rows (not owned; null for none). Rows show the image SelectRow or
    // SetItemImage gives them.
    void SetSmallImageList(vekImageList* images) { m_smallImages = images; }
    vekImageList* GetSmallImageList() const { return m_smallImages; }
    void SetCheckBoxes(bool checkBoxes) { m_checkBoxMode = checkBoxes; }
    void SetIconView();
    void SetSmallIconView();
    void RefreshRows() { RedrawItems(); }

    // Selection and queries.
    void SelectRow(int row, int image);
    int GetCurrentRow() const { return m_currentRow; }
    bool HasCurrentRow() const { return m_currentRow >= 0; }
    bool HasSelection() const { return GetFirstSelected() >= 0; }
    vekString GetSelectedText() const;
    bool IsSmallIconStyle() const { return (GetViewType() & ListSmallIcon) != 0; }
    bool FindRow(const vekString& text) const;
    // A cell's rectangle in the client area, its right edge at the column's width but not
    // beyond the client area; false for a bad cell.
    bool GetCellRect(int row, int column, platform::Rect& rect) const;
    // Sorts by the column as a heading click does: ascending for a new column, else the other
    // direction. Only while sorting is enabled.
    void Sort(int column);

    // The edit state: 0 none, 1 an editor is open, 2 the open editor closes without saving.
    // Requesting 2 while an editor is open takes the focus back and ends at 0; requesting 2
    // with none open changes nothing.
    void SetEditState(int state);
    int GetEditState() const { return m_editState; }
    // An editor's (or the list's own) end of editing: unless closing without saving, a text that
    // differs from the cell's (ignoring case) is notified (18) and becomes the cell's text.
    void OnEndEdit(int row, int column, const vekString* text);
    // Opens the in-place editor of a cell as a click with edit permission does: the record's
    // control type, else the cell settings' (edit box with its pattern, combo box of values,
    // toggle button). False when the cell cannot be shown. The list owns the editor.
    bool OpenEditor(const CellEvent& event);
    // The open editor, or null.
    platform::Window* GetEditor() const { return m_editor.get(); }
    // An editor that has reported asks to go; the list removes it once the editor's own
    // notification has ended. Nothing uses the editor after that.
    void ReleaseEditor(platform::Window* editor);

    // Virtual mode. Before each added row, a list over its limit drops its oldest rows down to
    // limit - drop; a negative limit means no limit.
    void AddVirtualRow(const vekStringList& texts);
    void SetVirtualLimits(int limit, int drop);
    int GetVirtualRowCount() const { return m_virtualRows.GetCount(); }
    int GetRowCounter() const { return m_rowCounter; }
    // Whether a virtual row is there, and one of its texts (empty outside the rows or the
    // row's texts).
    bool HasVirtualRow(int row) const { return row >= 0 && row < m_virtualRows.GetCount(); }
    int GetVirtualColumnCount(int row) const { return m_virtualRows.GetColumnCount(row); }
    vekString GetVirtualText(int row, int column) const;

    // Kind 3 stores the callback and its data and answers the one stored before; any other
    // kind stores nothing and answers null.
    ListCallback SetCallback(int kind, ListCallback callback, int data);
    // Whether a kind-3 callback is stored, and the data stored with it.
    bool HasCallback() const { return m_callback != nullptr; }
    int GetCallbackData() const { return m_callbackData; }

protected:
    // A double click; answers 1. Derived lists override it.
    virtual int OnRowActivated(const CellEvent& event);

    std::string OnGetItemText(int row, int column) override;
    bool OnGetRowColors(int row, uint32_t& text, uint32_t& background) override;
    void OnColumnClick(int column) override;
    const platform::Image* OnGetImage(int image) override;
    bool OnGetRowBold(int row) override;
    bool OnMouseDown(int button, platform::Point point) override;
    bool OnMouseUp(int button, platform::Point point) override;
    bool OnDoubleClick(int button, platform::Point point) override;
    bool OnKeyDown(int key) override;
    bool OnKeyUp(int key) override;
    void OnSize(int width, int height) override;
    void OnScrolled() override;
    intptr_t OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;

    // Virtual mode: drops the oldest rows when over the limit (see AddVirtualRow).
    void TrimVirtualRows();
    // Virtual mode: appends a row of count texts, each of its length, without trimming,
    // scrolling or telling the view (see ShowVirtualRows).
    void AppendVirtualRow(const char* const* texts, const int* lengths, int count);
    // Virtual mode: tells the view how many rows there are and scrolls the last into view, in
    // one step however many rows were appended since the last call.
    void ShowVirtualRows();

    int m_rowCounter = -1;
    int m_virtualLimit = -1;
    int m_virtualDrop = -1;

private:
    int m_columnCount = 0;
    int m_currentRow = -1;
    bool m_checkBoxMode = false;
    int m_sortColumn = -1;
    bool m_sortEnabled = true;
    vekListSpecialIconCO m_specialRows;
    vekStringArrayCO m_rowStore;
    bool m_sortAscending = true;
    bool m_fullRowSelect = false;
    bool m_boldSelectedIcons = false;
    ListCallback m_callback = nullptr;
    int m_callbackData = 0;
    vekListItemCO m_rowColours;
    vekListHeadingCO m_headings;
    int m_editState = EDIT_NONE;
    vekTextRowStore m_virtualRows;
    vekListItemCO m_cellSettings;
    std::unique_ptr<platform::Window> m_editor;
    vekImageList* m_smallImages = nullptr;

    bool m_watchingNodes = false;

    bool IsReportOrList() const { return (GetViewType() & 0x1) != 0; }
    static void OnNodeGone(const vekTree* node, void* list);
    CellEvent MakeEvent(int row, int column, platform::Point point) const;
    void NotifyListeners(int id, void* data);
};
