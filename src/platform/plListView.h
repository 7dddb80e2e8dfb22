#pragma once
// A report list: rows of texts under column headings, over a model of our own. In virtual
// mode (ListOwnerData) the list holds no texts: it asks OnGetItemText for the rows it shows,
// so a list of a million rows costs only the rows on the screen.
// Mouse and key input reach the window's input notifications with points in the list's
// client area (HitTest finds the cell); a click on a heading reaches OnColumnClick, scrolling
// and column resizing OnScrolled.

#include "plWindow.h"

#include <functional>

namespace platform {
class Image;
}

namespace platform {

class ListView : public Window
{
public:
    static const char* const ClassName;   // "SysListView32"

    static constexpr uint32_t ListIcon = 0x0;
    static constexpr uint32_t ListReport = 0x1;
    static constexpr uint32_t ListSmallIcon = 0x2;
    static constexpr uint32_t ListList = 0x3;
    static constexpr uint32_t ListTypeMask = 0x3;
    static constexpr uint32_t ListShowSelAlways = 0x8;
    static constexpr uint32_t ListSortAscending = 0x10;
    static constexpr uint32_t ListSortDescending = 0x20;
    static constexpr uint32_t ListAutoArrange = 0x100;
    static constexpr uint32_t ListOwnerData = 0x1000;

    // Column alignments.
    static constexpr int AlignLeft = 0;
    static constexpr int AlignRight = 1;
    static constexpr int AlignCenter = 2;

    bool Create(uint32_t style, const Rect& rect, Window* parent, int id);

    // The view type bits of the style (ListReport and the rest).
    uint32_t GetViewType() const;
    void SetViewType(uint32_t type);
    bool IsVirtual() const;

    // Columns. InsertColumn answers the index, -1 on failure.
    int InsertColumn(int index, const std::string& title, int width, int align);
    bool DeleteColumn(int index);
    int GetColumnCount() const;
    void SetColumnTitle(int index, const std::string& title);
    std::string GetColumnTitle(int index) const;
    int GetColumnWidth(int index) const;
    // Sets a column's width in pixels (kept when later columns come or go); false for no such column.
    bool SetColumnWidth(int index, int width);
    int GetColumnAlign(int index) const;
    // A hidden column keeps its place (and its texts) but is not shown.
    void SetColumnHidden(int index, bool hidden);
    bool IsColumnHidden(int index) const;

    // Rows of a list that holds its texts. InsertItem answers the index, -1 on failure.
    int InsertItem(int index, const std::string& text);
    bool SetItemText(int row, int column, const std::string& text);
    std::string GetItemText(int row, int column) const;
    // The row's picture: an index the window answers through OnGetImage; -1 for none.
    bool SetItemImage(int row, int image);
    int GetItemImage(int row) const;
    bool SetItemData(int row, intptr_t data);
    intptr_t GetItemData(int row) const;
    bool DeleteItem(int row);
    void DeleteAllItems();
    int GetItemCount() const;
    // Virtual mode: the number of rows, `droppedFromStart` of the earlier rows gone from the
    // start (the rest of a change comes or goes at the end). The view hears of the changes at
    // most once per display frame (16 ms), so adding rows one by one stays cheap; the list's
    // own answers (count, texts, hit tests) follow at once.
    void SetItemCount(int count, int droppedFromStart = 0);
    // Virtual mode: SetItemCount(count) and EnsureVisible(count - 1) in one step, for a log
    // list that shows its newest row after every entry it takes. A list that holds its texts
    // only scrolls to row count - 1.
    void SetItemCountShowingLast(int count);

    // Selection and view.
    void SelectItem(int row);
    int GetFirstSelected() const;
    // Scrolls the row into view (in virtual mode with the view's next update).
    bool EnsureVisible(int row);
    // The first row after startAfter (-1: from the start, wrapping round) whose first column
    // equals the text ignoring case; -1 when none.
    int FindItem(const std::string& text, int startAfter) const;
    // A cell's rectangle in the list's client area; false for a bad row or a bad or hidden
    // column.
    bool GetSubItemRect(int row, int column, Rect& rect) const;
    // The row and column at a point of the client area; false when no row is there.
    bool HitTest(Point point, int& row, int& column) const;
    // Sorts the rows (lists that hold their texts) with a compare of their item data.
    void SortItems(const std::function<int(intptr_t first, intptr_t second)>& compare);
    // Background and text background of the whole list.
    void SetColors(uint32_t background, uint32_t textBackground);
    // Repaints every row (texts and colours are asked again).
    void RedrawItems();

protected:
    // Virtual mode: the text of a cell.
    virtual std::string OnGetItemText(int row, int column);
    // A row's colours; false keeps the list's own.
    virtual bool OnGetRowColors(int row, uint32_t& text, uint32_t& background);
    // The picture of an image index, or null.
    virtual const Image* OnGetImage(int image);
    // True when the row's text is drawn bold.
    virtual bool OnGetRowBold(int row);
    virtual void OnColumnClick(int column);
    // The rows were scrolled, or a column border dragged.
    virtual void OnScrolled();

private:
    friend struct ListViewAccess;
};

} // namespace platform
