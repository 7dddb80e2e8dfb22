#pragma once
// The edit box a grid places over one of its cells to edit its text in place. Escape cancels;
// Escape or Enter gives the focus back to the grid. When it loses the focus it reports its
// text (none when cancelled) to the grid once, as the end of the edit; the grid then lets it go.

#include "vekEditItem.h"

class vekGridCtrl;

class vekGridEditItem : public vekEditItem
{
public:
    vekGridEditItem(vekGridCtrl& grid, int row, int column, const vekString& text, const vekString& pattern);
    ~vekGridEditItem() override;

    // Makes the window over the cell, child of the grid, and starts editing; false when the
    // window cannot be made.
    bool Create(uint32_t style, const platform::Rect& rect);
    int GetRow() const { return m_row; }
    int GetColumn() const { return m_column; }
    const vekString& GetStartText() const { return m_text; }

protected:
    bool OnKeyDown(int key) override;
    bool OnKeyUp(int key) override;
    void OnFocus(bool gained) override;

private:
    vekGridCtrl& m_grid;
    int m_row;
    int m_column;
    vekString m_text;
    bool m_reported = false;
};
