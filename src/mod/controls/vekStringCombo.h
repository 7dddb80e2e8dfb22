#pragma once
// The combo box of the toolkit. It is also a string list, so code that fills or reads a list
// of texts works on it directly. It reports its changes to callbacks, can add what the user
// typed to its entries, can translate the entries it is given, and handles Enter and Escape.
// Change callback ids (vekCallbackInfo with the callback's data): 9 focus lost, 16 edit text
// changed, 4 selection confirmed. The Enter callback gets id 16 and the text "\r".

#include "vekString.h"
#include "vekStringList.h"
#include "vekWnd.h"

#include "plComboBox.h"

class vekStringArray;

class vekStringCombo : public platform::ComboBox, public vekWnd, public vekStringList
{
public:
    static constexpr int NOTIFY_SELECTION_CONFIRMED = 4;
    static constexpr int NOTIFY_FOCUS_LOST = 9;
    static constexpr int NOTIFY_EDIT_CHANGED = 16;
    // Callback kinds of SetCallback.
    static constexpr int CALLBACK_CHANGE = 0;
    static constexpr int CALLBACK_ENTER = 1;

    explicit vekStringCombo(bool addTypedText = false);
    ~vekStringCombo() override;

    using vekWnd::Enable;
    using vekWnd::Show;
    platform::Window* GetWnd() override { return this; }

    // Kind 0 sets the change callback, kind 1 the Enter callback; answers the previous one.
    // Another kind changes nothing and answers null.
    vekWndCallback SetCallback(int kind, vekWndCallback callback, void* data);
    // Entries added through the string-list interface are translated first.
    void EnableTranslation() { m_translate = true; }
    // Escape pressed in the combo does not reach the dialog.
    void SetSwallowEscape(bool swallow) { m_swallowEscape = swallow; }
    // Widens the drop-down list to its widest entry (plus a scroll bar) unless minimum is
    // already that wide.
    void FitDroppedWidth(int minimum);

    // The string list, as the combo keeps it.
    // Adds the (translated) text unless an entry equals it ignoring case; true when added.
    bool Add(const vekString& text) override;
    // Combos keep no pairs: an empty text, and nothing stored.
    const vekString& Lookup(const char* key) override;
    void Store(const char* key, const vekString& value) override;
    vekString GetString(int index) const override;
    // The first entry equal to the text ignoring case; -1 when none.
    int Find(const char* text) const override;
    int IndexOf(const vekString& text) const { return Find(text.GetString()); }
    // Clears the selection, then removes every entry.
    void RemoveAll() override;
    void Remove(const char* text) override;
    int GetCount() const override;
    bool HasItems() const override { return GetCount() > 0; }
    void Assign(const vekStringList& other) override;
    void Grow() override {}

    // The selected entry's text (empty for none); the selected index (-1 for none) is written
    // through the pointer when one is given.
    vekString GetSelected(int* index = nullptr) const;
    // With clearWhenEmpty and an empty text nothing is selected; otherwise the entry IndexOf
    // finds (none when -1).
    void Select(const vekString& text, bool clearWhenEmpty);
    // The window text.
    void SetText(const vekString& text);
    vekString GetText() const;
    bool IsValid() const { return IsCreated(); }
    // Add for each string; answers the last result.
    bool AddStrings(const vekStringArray& strings);
    // Byte-wise unsigned comparison of two entries: -1, 0 or 1.
    static int CompareItem(const vekString& first, const vekString& second);

protected:
    void OnNotify(int code) override;
    bool OnKeyDown(int key) override;
    bool OnKeyUp(int key) override;
    intptr_t OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;

private:
    bool m_addTypedText;
    vekWndCallback m_changeCallback = nullptr;
    void* m_changeData = nullptr;
    vekWndCallback m_enterCallback = nullptr;
    void* m_enterData = nullptr;
    bool m_translate = false;
    bool m_swallowEscape = false;
    vekString m_empty;

    void Call(vekWndCallback callback, void* data, int id, const char* text);
};
