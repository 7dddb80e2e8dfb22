/*
 * Implements a combo box that other code can fill and read as a string list; the widget itself
 * holds the entries, with no second container beside it. Platform notifications and keys arrive in
 * OnNotify, OnKeyDown, OnKeyUp and OnMessage, and go on to the program through Call, which wraps
 * them in a vekCallbackInfo. Text the user typed takes the same Add path as text from the program,
 * so both get the same translation and duplicate check.
 */
#include "vekStringCombo.h"

#include "vekCallbackInfo.h"
#include "vekStringArray.h"
#include "vekUtils.h"

#include "plFont.h"

#include <algorithm>
#include <cstring>

namespace {

// Posted to itself: the focus moves on after Enter, as a dialog's Tab does.
const uint32_t kMoveFocusOn = platform::MessageUser + 0x125;
// The width of a vertical scroll bar and of two window edges.
const int kScrollBarWidth = 17;
const int kEdgesWidth = 4;

std::string ToStd(const vekString& text)
{
    return std::string(text.GetString(), text.Length());
}

} // namespace

vekStringCombo::vekStringCombo(bool addTypedText)
    : m_addTypedText(addTypedText)
{
}

vekStringCombo::~vekStringCombo() = default;

vekWndCallback vekStringCombo::SetCallback(int kind, vekWndCallback callback, void* data)
{
    vekWndCallback previous = nullptr;
    if (kind == CALLBACK_CHANGE) {
        previous = m_changeCallback;
        m_changeCallback = callback;
        m_changeData = data;
    } else if (kind == CALLBACK_ENTER) {
        previous = m_enterCallback;
        m_enterCallback = callback;
        m_enterData = data;
    }
    return previous;
}

void vekStringCombo::FitDroppedWidth(int minimum)
{
    const platform::Font font = platform::Window::GetFont();
    int widest = 0;
    for (int i = 0; i < GetCount(); ++i)
        widest = std::max(widest, font.MeasureText(GetItemText(i)).width);
    // One average character is added as slack. With a widest entry of 100 and an average of 6 this
    // gives 100 + 6 + 17 + 4 = 127, so a minimum of 120 widens the list to 127 and a minimum of
    // 127 changes nothing.
    const int needed = widest + font.GetAverageCharWidth() + kScrollBarWidth + kEdgesWidth;
    if (minimum < needed)
        SetDroppedWidth(needed);
}

bool vekStringCombo::Add(const vekString& text)
{
    const vekString entry = m_translate ? Translate(text.GetString()) : text;
    // The search uses the translated text because that is what the combo stores; searching for the
    // original would let the same entry in twice.
    if (FindStringExact(-1, ToStd(entry)) >= 0)
        return false;
    return AddString(ToStd(entry)) >= 0;
}

const vekString& vekStringCombo::Lookup(const char*)
{
    // The result is a reference, so it has to name a member; a local empty string would be gone
    // when the caller reads it.
    return m_empty;
}

void vekStringCombo::Store(const char*, const vekString&)
{
}

vekString vekStringCombo::GetString(int index) const
{
    return vekString(GetItemText(index).c_str());
}

int vekStringCombo::Find(const char* text) const
{
    return FindStringExact(-1, text != nullptr ? text : "");
}

void vekStringCombo::RemoveAll()
{
    SetCurSel(-1);
    ResetContent();
}

void vekStringCombo::Remove(const char* text)
{
    const int index = Find(text);
    if (index >= 0)
        DeleteString(index);
}

int vekStringCombo::GetCount() const
{
    return platform::ComboBox::GetCount();
}

void vekStringCombo::Assign(const vekStringList& other)
{
    // The entries go before other is read, so other must be a different list. Refilling through
    // Add means that duplicates in other collapse into one entry here.
    RemoveAll();
    for (int i = 0; i < other.GetCount(); ++i)
        Add(other.GetString(i));
}

vekString vekStringCombo::GetSelected(int* index) const
{
    const int selected = GetCurSel();
    if (index != nullptr)
        *index = selected;
    return selected >= 0 ? GetString(selected) : vekString();
}

void vekStringCombo::Select(const vekString& text, bool clearWhenEmpty)
{
    if (clearWhenEmpty && text.IsEmpty()) {
        SetCurSel(-1);
        return;
    }
    SetCurSel(IndexOf(text));
}

void vekStringCombo::SetText(const vekString& text)
{
    platform::Window::SetText(ToStd(text));
}

vekString vekStringCombo::GetText() const
{
    return vekString(platform::Window::GetText().c_str());
}

bool vekStringCombo::AddStrings(const vekStringArray& strings)
{
    bool result = false;
    for (int i = 0; i < strings.GetCount(); ++i)
        result = Add(strings.GetString(i));
    return result;
}

int vekStringCombo::CompareItem(const vekString& first, const vekString& second)
{
    const int order = std::strcmp(first.GetString(), second.GetString());   // compares as unsigned bytes
    // strcmp promises only the sign of its result, so it is reduced to -1, 0 or 1.
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

void vekStringCombo::OnNotify(int code)
{
    switch (code) {
    case ComboKillFocus: {
        const vekString typed = GetText();
        // An empty text is no entry.
        if (m_addTypedText && !typed.IsEmpty() && Add(typed))
            SetCurSel(IndexOf(typed));
        // Called after the typed text was added and selected, so the callback already finds it in
        // the list. If the text was an entry before, Add answered false and the selection was left
        // alone.
        Call(m_changeCallback, m_changeData, NOTIFY_FOCUS_LOST, nullptr);
        break;
    }
    case ComboEditChange: Call(m_changeCallback, m_changeData, NOTIFY_EDIT_CHANGED, nullptr); break;
    case ComboSelEndOk: Call(m_changeCallback, m_changeData, NOTIFY_SELECTION_CONFIRMED, nullptr); break;
    default: break;
    }
    platform::ComboBox::OnNotify(code);
}

bool vekStringCombo::OnKeyDown(int key)
{
    if (key == platform::KeyEscape && m_swallowEscape)
        return true;
    // Enter is claimed on the way down and acted on in OnKeyUp.
    return key == platform::KeyReturn;
}

bool vekStringCombo::OnKeyUp(int key)
{
    if (key != platform::KeyReturn)
        return false;
    // The focus change is posted, not made at once, so it happens after this key message has been
    // dealt with.
    if (m_enterCallback == nullptr)
        PostMessage(kMoveFocusOn);
    else
        Call(m_enterCallback, m_enterData, NOTIFY_EDIT_CHANGED, "\r");
    return false;
}

intptr_t vekStringCombo::OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    if (message == kMoveFocusOn) {
        if (platform::Window* parent = GetParent())
            parent->FocusNextChild(this);
        return 0;
    }
    return platform::ComboBox::OnMessage(message, wParam, lParam);
}

void vekStringCombo::Call(vekWndCallback callback, void* data, int id, const char* text)
{
    if (callback == nullptr)
        return;
    // The info lives on the stack, so a callback must not keep the pointer after it returns.
    vekCallbackInfo info(id, data);
    info.SetObject(this);
    if (text != nullptr)
        info.SetText(vekString(text));
    callback(&info);
}
