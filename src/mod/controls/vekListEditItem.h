#pragma once
// The edit field over one cell of a report list. Escape cancels; Escape or Enter gives the
// focus back to the list. When it loses the focus it reports its text (none when cancelled)
// to the list once, as the list's end of editing, and asks the list to remove it.

#include "vekEditItem.h"

class vekListCtrl;

class vekListEditItem : public vekEditItem
{
public:
    // The editors of lists and trees have this control id.
    static constexpr int EDITOR_ID = 0x1234;

    vekListEditItem(vekListCtrl& list, int row, int column, const vekString& text, const vekString& pattern);
    ~vekListEditItem() override;

    // Makes the window over the cell, child of the list, and starts editing.
    bool Create(uint32_t style, const platform::Rect& rect);
    int GetRow() const { return m_row; }
    int GetColumn() const { return m_column; }

protected:
    bool OnKeyDown(int key) override;
    bool OnKeyUp(int key) override;
    void OnFocus(bool gained) override;

private:
    vekListCtrl& m_list;
    int m_row;
    int m_column;
    vekString m_text;
    bool m_reported = false;
};
