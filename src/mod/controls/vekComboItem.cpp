#include "vekComboItem.h"

#include "vekListCtrl.h"
#include "vekListEditItem.h"

#include "plFont.h"

vekComboItem::vekComboItem(vekListCtrl& list, int row, int column, const vekStringArray& values)
    : vekStringCombo(false), m_list(list), m_row(row), m_column(column)
{
    for (int i = 0; i < values.GetCount(); ++i)
        m_values.Add(values.GetString(i));
}

vekComboItem::~vekComboItem() = default;

bool vekComboItem::Create(uint32_t style, const platform::Rect& rect, const vekString& current)
{
    if (!platform::ComboBox::Create(style, rect, &m_list, vekListEditItem::EDITOR_ID))
        return false;
    SetFont(m_list.GetFont());
    AddStrings(m_values);
    FitDroppedWidth(rect.Width());
    Select(current, false);
    SetFocus();
    return true;
}

bool vekComboItem::OnKeyDown(int key)
{
    if (key == platform::KeyEscape || key == platform::KeyReturn) {
        m_cancelled = key == platform::KeyEscape;
        m_list.SetFocus();
        return true;
    }
    return vekStringCombo::OnKeyDown(key);
}

void vekComboItem::OnNotify(int code)
{
    if (code == ComboSelEndOk) {
        m_list.SetFocus();
        return;
    }
    if (code != ComboKillFocus || m_reported)
        return;
    m_reported = true;
    const vekString text = GetSelected();
    vekString trimmed = text;
    trimmed.Replace(" ", "");
    m_list.OnEndEdit(m_row, m_column, m_cancelled || trimmed.IsEmpty() ? nullptr : &text);
    m_list.ReleaseEditor(this);
}
