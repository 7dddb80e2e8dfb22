/*
 * Creates the check box and, when it edits a list cell, turns the loss of focus into the end of
 * the edit.
 */
#include "vekCheckBox.h"

#include "vekListCtrl.h"

#include "plFont.h"

vekCheckBox::~vekCheckBox() = default;

bool vekCheckBox::Create(platform::Window* parent, const platform::Rect& rect, int id, bool enabled)
{
    if (!platform::Button::Create(ButtonAutoCheckBox | platform::StyleChild | platform::StyleVisible | platform::StyleTabStop,
                                  rect, parent, id))
        return false;
    SetHelpID(id);
    if (parent != nullptr)
        SetFont(parent->GetFont());
    vekWnd::Enable(enabled);
    return true;
}

void vekCheckBox::OnFocus(bool gained)
{
    if (gained || m_row < 0 || m_list == nullptr || m_reported)
        return;
    // Set before the list is called, so a further focus loss during those calls cannot report
    // twice.
    m_reported = true;
    const vekString text(IsChecked() ? "true" : "false");
    m_list->OnEndEdit(m_row, m_column, &text);
    m_list->ReleaseEditor(this);
}
