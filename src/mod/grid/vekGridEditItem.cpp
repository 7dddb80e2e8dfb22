/*
 * Runs the edit of one cell, from its start text to the report to the grid. Escape and Return only
 * note the outcome and move the focus; losing the focus is what ends the edit, so both ways out
 * pass through OnFocus.
 */
#include "vekGridEditItem.h"

#include "vekGridCtrl.h"

vekGridEditItem::vekGridEditItem(vekGridCtrl& grid, int row, int column, const vekString& text, const vekString& pattern)
    : m_grid(grid), m_row(row), m_column(column), m_text(text)
{
    SetPattern(pattern);
    SetReplaceMode(false);
    m_lastValid = text;
}

vekGridEditItem::~vekGridEditItem() = default;

bool vekGridEditItem::Create(uint32_t style, const platform::Rect& rect)
{
    if (!vekEdit::Create(style, rect, &m_grid, vekGridCtrl::EDITOR_ID))
        return false;
    Start(m_text);
    return true;
}

bool vekGridEditItem::OnKeyDown(int key)
{
    if (key == platform::KeyEscape || key == platform::KeyReturn) {
        m_cancelled = key == platform::KeyEscape;
        m_grid.SetFocus();
        return true;
    }
    return vekEditItem::OnKeyDown(key);
}

bool vekGridEditItem::OnKeyUp(int key)
{
    if (key == platform::KeyEscape || key == platform::KeyReturn)
        return true;
    const bool result = vekEditItem::OnKeyUp(key);
    AutoGrow();
    return result;
}

void vekGridEditItem::OnFocus(bool gained)
{
    if (gained || m_reported)
        return;
    vekEditItem::OnFocus(false);
    // Set before the report: the grid lets the box go from there, and a second loss of focus must
    // not report again.
    m_reported = true;
    const vekString text = GetText();
    m_grid.OnEndInPlaceEdit(*this, m_cancelled ? nullptr : &text);
}
