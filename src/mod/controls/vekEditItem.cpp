/*
 * Edits one item in place, either in its own window through Start or in an existing edit control
 * through AttachToWindow. SetItemText derives the protected prefix length from the pattern, and
 * that length selects the behaviour: at 0 the key and focus handlers are those of vekEdit, above 0
 * the whole text is matched and a change that does not fit is undone from m_lastValid.
 */
#include "vekEditItem.h"

#include "vekPattern.h"

#include "plFont.h"

#include <algorithm>

namespace {

std::string EditItemToStd(const vekString& text)
{
    return std::string(text.GetString(), text.Length());
}

} // namespace

vekEditItem::~vekEditItem()
{
    // Done in the destructor body, so the window goes back while the base classes are still whole.
    Detach();
}

bool vekEditItem::AttachToWindow(platform::Window* window, const vekString& pattern, const vekString& text)
{
    Detach();
    if (window == nullptr || window->GetClassName() != platform::EditControl::ClassName || !TakeOver(*window))
        return false;
    // Nothing of an earlier window's editing carries over.
    SetPattern(vekString());
    // SetItemText leaves pattern and prefix length alone when its pattern is blank, so both have
    // to be cleared here first.
    m_prefixLength = 0;
    m_cancelled = false;
    m_initialWidth = GetClientRect().Width();
    SetItemText(pattern, text);
    return true;
}

void vekEditItem::Detach()
{
    GiveBack();
}

void vekEditItem::SetItemText(const vekString& pattern, const vekString& text)
{
    // The conversion comes before the match, so the prefix length is measured on the text that is
    // really shown.
    const vekString shown = vekString::ToLocalNumber(text);
    vekString trimmed = pattern;
    trimmed.Replace(" ", "");
    if (!trimmed.IsEmpty()) {
        SetPattern(pattern);
        SetReplaceMode(false);
        vekPattern match(pattern.GetString());
        vekString prefix;
        if (match.Match(shown) && match.GetRegister(1, prefix) && !prefix.IsEmpty())
            m_prefixLength = prefix.Length();
    }
    m_lastValid = shown;
    if (IsCreated())
        vekEdit::SetText(shown, true);
}

void vekEditItem::Start(const vekString& text)
{
    if (platform::Window* parent = GetParent())
        SetFont(parent->GetFont());
    m_lastValid = text;
    vekEdit::SetText(text, true);
    SetFocus();
    m_initialWidth = GetClientRect().Width();
}

void vekEditItem::AutoGrow()
{
    platform::Window* parent = GetParent();
    if (parent == nullptr)
        return;
    const int needed = parent->GetFont().MeasureText(EditItemToStd(GetText())).width + 5;
    platform::Rect rect = GetRect();
    if (rect.Width() < needed) {
        // The right edge stops at the parent's client area: with left 10 and 85 pixels needed it
        // becomes 95, or 90 if the client area ends there.
        rect.right = std::min(rect.left + needed, parent->GetClientRect().right);
        SetRect(rect);
    } else if (m_initialWidth < needed) {
        rect.right = rect.left + needed;
        SetRect(rect);
    }
}

bool vekEditItem::OnKeyUp(int key)
{
    if (m_prefixLength <= 0)
        return vekEdit::OnKeyUp(key);
    vekString text = GetText();
    int start = 0;
    int end = 0;
    GetSelection(start, end);
    // The growth since the last valid text puts the caret back after a refusal. If "ab:12" became
    // "ab:12x", the shift is 1 and the caret returns from 6 to 5.
    const int shift = text.Length() - m_lastValid.Length();
    bool rewrite = false;
    // With the prefix "ab:" and "ab:12" all selected, typing 7 leaves just "7", which is rebuilt
    // here as "ab:7" before the checks.
    if (text.Length() == 1) {
        // Typing over the whole selected text keeps the prefix.
        vekString kept(m_lastValid);
        kept.Truncate(m_prefixLength);
        kept += text;
        text = kept;
        rewrite = true;
    }
    vekPattern pattern(GetPatternText().GetString());
    // The length test must come first, because the comparison reads m_prefixLength bytes from the
    // text.
    const bool keepsPrefix = text.Length() >= m_prefixLength
        && std::string(text.GetString(), static_cast<size_t>(m_prefixLength))
               == std::string(m_lastValid.GetString(), static_cast<size_t>(std::min(m_prefixLength, m_lastValid.Length())));
    if (!keepsPrefix || text.IsEmpty() || !pattern.Match(text)) {
        // The base window's SetText is called directly, so restoring the text does not go through
        // vekEdit::SetText and its change notification.
        platform::Window::SetText(EditItemToStd(m_lastValid));
        SetSelection(std::max(0, start - shift), std::max(0, end - shift));
        return false;
    }
    m_lastValid = text;
    if (rewrite) {
        platform::Window::SetText(EditItemToStd(text));
        SetSelection(text.Length(), -1);
    }
    return false;
}

void vekEditItem::OnFocus(bool gained)
{
    if (gained || m_prefixLength <= 0) {
        vekEdit::OnFocus(gained);
        return;
    }
    // The pattern fits the whole text here, not each character: the text is kept as it is.
    vekString text = GetText();
    if (GetValueDisplayer().HasRange())
        GetValueDisplayer().ClampText(text);
    vekEdit::SetText(text, false);
    if (platform::Window::GetFocus() != nullptr)
        NotifyChange(NOTIFY_FOCUS_LEFT, text);
}
