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

    // Makes the window over the rectangle, child of the list, fills in the values, selects the
    // one equal to `current` and takes the focus.
    bool Create(uint32_t style, const platform::Rect& rect, const vekString& current);
    bool IsCancelled() const { return m_cancelled; }

protected:
    bool OnKeyDown(int key) override;
    void OnNotify(int code) override;

private:
    vekListCtrl& m_list;
    int m_row;
    int m_column;
    vekStringArray m_values;
    bool m_cancelled = false;
    bool m_reported = false;
};
