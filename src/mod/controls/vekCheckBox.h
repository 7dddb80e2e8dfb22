#pragma once
// A check box; over a cell of a report list (a row of 0 or more) it edits the cell as "true"
// or "false": when it loses the focus it reports the text to the list once and asks the list
// to remove it. With row -1 it is an ordinary check box.

#include "vekString.h"
#include "vekWnd.h"

#include "plButton.h"

class vekListCtrl;

class vekCheckBox : public platform::Button, public vekWnd
{
public:
    vekCheckBox() = default;
    vekCheckBox(vekListCtrl& list, int row, int column) : m_list(&list), m_row(row), m_column(column) {}
    ~vekCheckBox() override;

    using vekWnd::Enable;
    using vekWnd::Show;
    platform::Window* GetWnd() override { return this; }

    // A visible automatic check box without text in the tab order; its help id is the id.
    bool Create(platform::Window* parent, const platform::Rect& rect, int id, bool enabled);
    void SetText(const vekString& text) { platform::Window::SetText(std::string(text.GetString(), text.Length())); }
    int GetRow() const { return m_row; }

protected:
    void OnFocus(bool gained) override;

private:
    vekListCtrl* m_list = nullptr;
    int m_row = -1;
    int m_column = -1;
    bool m_reported = false;
};
