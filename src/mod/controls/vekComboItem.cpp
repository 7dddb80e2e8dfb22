/*
 * Edits a list cell, or stands alone over an owner window, with a drop-down of fixed values.
 * Enter, Escape and a finished selection merely return the focus to the owner; the resulting focus
 * loss is the single place that reports. Without a list, nothing is reported.
 */
#include "vekComboItem.h"

#include "vekListCtrl.h"
#include "vekListEditItem.h"

#include "plFont.h"

vekComboItem::vekComboItem(vekListCtrl& list, int row, int column, const vekStringArray& values)
    : vekComboItem(static_cast<platform::Window&>(list), values)
{
    m_list = &list;
    m_row = row;
    m_column = column;
}

vekComboItem::vekComboItem(platform::Window& owner, const vekStringArray& values)
    : vekStringCombo(false), m_owner(owner)
{
    for (int i = 0; i < values.GetCount(); ++i)
        m_values.Add(values.GetString(i));
}

vekComboItem::~vekComboItem() = default;

bool vekComboItem::Create(uint32_t style, const platform::Rect& rect, const vekString& current)
{
    if (!platform::ComboBox::Create(style, rect, &m_owner, vekListEditItem::EDITOR_ID))
        return false;
    SetFont(m_owner.GetFont());
    AddStrings(m_values);
    FitDroppedWidth(rect.Width());
    Select(current, false);
    SetFocus();
    return true;
}

void vekComboItem::Report(const vekString* text)
{
    if (m_list == nullptr)
        return;
    m_list->OnEndEdit(m_row, m_column, text);
    // Comes last, since the list may drop this editor here.
    m_list->ReleaseEditor(this);
}

bool vekComboItem::OnKeyDown(int key)
{
    if (key == platform::KeyEscape || key == platform::KeyReturn) {
        // Must be set before the focus moves, because OnNotify reads it when the focus is lost.
        m_cancelled = key == platform::KeyEscape;
        m_owner.SetFocus();
        return true;
    }
    return vekStringCombo::OnKeyDown(key);
}

void vekComboItem::OnNotify(int code)
{
    if (code == ComboSelEndOk) {
        m_owner.SetFocus();
        return;
    }
    if (code != ComboKillFocus || m_reported)
        return;
    m_reported = true;
    const vekString text = GetSelected();
    vekString trimmed = text;
    trimmed.Replace(" ", "");
    // Null stands for no new text: after Escape, or when only spaces are selected. "a b" is passed
    // on with its space.
    Report(m_cancelled || trimmed.IsEmpty() ? nullptr : &text);
}
