/*
 * Carries one in-place label edit from taking over its window to handing over the result. The keys
 * that end it only move the focus; the loss of focus is the one place where the result goes back
 * to the tree.
 */
#include "vekTreeEditItem.h"

#include "vekTreeView.h"

vekTreeEditItem::vekTreeEditItem(vekTreeView& view, const vekString& text, const vekString& pattern)
    : m_view(view), m_text(text), m_editPattern(pattern)
{
}

vekTreeEditItem::~vekTreeEditItem() = default;

bool vekTreeEditItem::Start(platform::Window* labelWindow)
{
    if (!AttachToWindow(labelWindow, m_editPattern, m_text))
        return false;
    vekEditItem::Start(m_lastValid);
    return true;
}

bool vekTreeEditItem::OnKeyDown(int key)
{
    if (key == platform::KeyEscape || key == platform::KeyReturn) {
        // Set before the focus moves, because OnFocus passes this flag on to EndLabelEdit.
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
    return vekEditItem::OnKeyUp(key);
}

void vekTreeEditItem::OnFocus(bool gained)
{
    if (gained || m_reported)
        return;
    vekEditItem::OnFocus(false);
    m_reported = true;
    m_view.EndLabelEdit(this, m_cancelled);
}
