/*
 * Ends a cell edit through one path, the loss of focus: Escape and Enter only hand the focus to
 * the list, and OnFocus then reports the text and asks for removal.
 */
#include "vekListEditItem.h"

#include "vekListCtrl.h"

vekListEditItem::vekListEditItem(vekListCtrl& list, int row, int column, const vekString& text, const vekString& pattern)
    : m_list(list), m_row(row), m_column(column), m_text(text)
{
    SetPattern(pattern);
    SetReplaceMode(false);
    m_lastValid = text;
}

vekListEditItem::~vekListEditItem() = default;

bool vekListEditItem::Create(uint32_t style, const platform::Rect& rect)
{
    if (!vekEdit::Create(style, rect, &m_list, EDITOR_ID))
        return false;
    Start(m_text);
    return true;
}

bool vekListEditItem::OnKeyDown(int key)
{
    if (key == platform::KeyEscape || key == platform::KeyReturn) {
        // Must be set before the focus moves, since OnFocus reads it to choose between the text
        // and null.
        m_cancelled = key == platform::KeyEscape;
        m_list.SetFocus();
        return true;
    }
    return vekEditItem::OnKeyDown(key);
}

bool vekListEditItem::OnKeyUp(int key)
{
    if (key == platform::KeyEscape || key == platform::KeyReturn)
        return true;
    const bool result = vekEditItem::OnKeyUp(key);
    AutoGrow();
    return result;
}

void vekListEditItem::OnFocus(bool gained)
{
    if (gained || m_reported)
        return;
    vekEditItem::OnFocus(false);
    // Set before the list is called, so a further focus loss during its handling cannot report
    // twice.
    m_reported = true;
    const vekString text = GetText();
    m_list.OnEndEdit(m_row, m_column, m_cancelled ? nullptr : &text);
    // Stays last, as the list owns this editor.
    m_list.ReleaseEditor(this);
}
