#include "vekTreeEditItem.h"

#include "vekListEditItem.h"
#include "vekTreeView.h"

vekTreeEditItem::vekTreeEditItem(vekTreeView& view, const vekString& text, const vekString& pattern)
    : m_view(view), m_text(text)
{
    SetItemText(pattern, text);
}

vekTreeEditItem::~vekTreeEditItem() = default;

bool vekTreeEditItem::Create(const platform::Rect& rect)
{
    if (!vekEdit::Create(platform::StyleChild | platform::StyleVisible | platform::StyleBorder, rect, &m_view,
                         vekListEditItem::EDITOR_ID))
        return false;
    Start(m_lastValid);
    return true;
}

bool vekTreeEditItem::OnKeyDown(int key)
{
    if (key == platform::KeyEscape || key == platform::KeyReturn) {
        m_cancelled = key == platform::KeyEscape;
        m_view.SetFocus();
        return true;
    }
    return vekEditItem::OnKeyDown(key);
}

bool vekTreeEditItem::OnKeyUp(int key)
{
    if (key == platform::KeyEscape || key == platform::KeyReturn)
        return true;
    const bool result = vekEditItem::OnKeyUp(key);
    AutoGrow();
    return result;
}

void vekTreeEditItem::OnFocus(bool gained)
{
    if (gained || m_reported)
        return;
    vekEditItem::OnFocus(false);
    m_reported = true;
    m_view.EndLabelEdit(this, m_cancelled);
}
