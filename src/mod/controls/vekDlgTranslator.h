#pragma once
// The control texts of one dialog in their untranslated form, so that the whole dialog can be
// shown again in a new language. Grows with the dialog: any number of controls is kept.

#include "vekString.h"

#include <vector>

namespace platform {
class Window;
}

class vekDlgTranslator
{
public:
    vekDlgTranslator() = default;

    // No dialog, nothing kept.
    void Reset();
    // Remembers the dialog and adds each of its child windows, in their order.
    void Attach(platform::Window& dialog);
    // Keeps the window's text when it is not empty; true when kept.
    bool Add(platform::Window& window);
    // Replaces a kept text; nothing for an index outside the places.
    void SetText(int index, const vekString& text);
    // Forgets the window (later places move down).
    void Remove(platform::Window& window);
    // The place of the window while it exists; -1 when none.
    int IndexOf(const platform::Window& window) const;
    int GetCount() const { return static_cast<int>(m_places.size()); }
    // The untranslated text of a place; empty outside the places.
    vekString GetText(int index) const;
    platform::Window* GetDialog() const { return m_dialog; }

    // Shows every kept window in the current language: list controls translate their
    // headings, edit fields keep their text (it is data), any other window shows the
    // translation of its untranslated text (the part before a tab).
    void Translate();

private:
    struct Place
    {
        vekString text;
        platform::Window* window;
    };
    platform::Window* m_dialog = nullptr;
    std::vector<Place> m_places;
};
