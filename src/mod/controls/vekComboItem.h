#pragma once
// The combo box over one cell of a report list, offering a list of values. Escape cancels;
// Enter or Escape gives the focus back to the list. When it loses the focus it reports the
// chosen value (none when cancelled or blank) to the list once and asks the list to remove it.

#include "vekStringArray.h"
#include "vekStringCombo.h"

class vekListCtrl;

class vekComboItem : public vekStringCombo
{
public:
    vekComboItem(vekListCtrl& list, int row, int column, const vekStringArray& values);
    ~vekComboItem() override;

    // Makes the window over the rectangle, child of the owner, fills in the values, selects the
    // one equal to `current` and takes the focus.
    bool Create(uint32_t style, const platform::Rect& rect, const vekString& current);
    bool IsCancelled() const { return m_cancelled; }
    int GetRow() const { return m_row; }
    int GetColumn() const { return m_column; }

protected:
    // A combo over another window than a list (row and column 0); it reports through Report.
    vekComboItem(platform::Window& owner, const vekStringArray& values);
    // Hands the chosen text on once (null: no change); the list's end of editing here.
    virtual void Report(const vekString* text);
    platform::Window& GetOwner() const { return m_owner; }
    bool OnKeyDown(int key) override;
    void OnNotify(int code) override;

private:
    platform::Window& m_owner;
    vekListCtrl* m_list = nullptr;
    int m_row = 0;
    int m_column = 0;
    vekStringArray m_values;
    bool m_cancelled = false;
    bool m_reported = false;
};
