#pragma once
// An edit field that edits one item in place (a list cell, a tree label): it shows the text
// selected, takes the focus, and can protect a prefix of the text (register 1 of its pattern's
// match) from being changed.

#include "vekEdit.h"

class vekEditItem : public vekEdit
{
public:
    vekEditItem() = default;
    ~vekEditItem() override;

    // Takes the pattern (when not blank; characters that do not fit are then deleted) and the
    // text, shown all selected; a text that reads as a number is written in the program's
    // number form first. When the pattern's match of the text has a non-empty register 1, its
    // length is the protected prefix.
    void SetItemText(const vekString& pattern, const vekString& text);
    // Takes over an existing edit window (its input and notifications now reach this editor,
    // which filters and protects as above) after letting go of any window held before, then
    // shows the text as SetItemText does. False, with nothing held, for a window that is no
    // created edit control or is taken over already.
    bool AttachToWindow(platform::Window* window, const vekString& pattern, const vekString& text);
    // Gives the attached window back to its own object; nothing when none is attached. An
    // attached window that is destroyed is let go of by itself.
    void Detach();
    // The window attached, or null.
    platform::Window* GetAttachedWindow() const { return GetTakenFrom(); }

    // Widens the editor to its text (plus 5 pixels), never beyond the parent's client area and
    // never narrower than it started.
    void AutoGrow();
    bool IsCancelled() const { return m_cancelled; }
    int GetPrefixLength() const { return m_prefixLength; }
    // The last text that fitted the pattern.
    const vekString& GetLastValidText() const { return m_lastValid; }

protected:
    // Called once the window exists: the parent's font, the text selected, the focus.
    void Start(const vekString& text);
    bool OnKeyUp(int key) override;
    void OnFocus(bool gained) override;

    bool m_cancelled = false;
    int m_initialWidth = 0;
    vekString m_lastValid;
    int m_prefixLength = 0;
};
