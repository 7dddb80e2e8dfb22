#pragma once
// A tab control whose tabs can be disabled: a disabled tab is drawn embossed and cannot be
// chosen, neither with the mouse, nor with the arrow keys or Ctrl+Tab, nor by the program
// (SelectTab refuses it). The control starts on the first enabled tab.
// Its parent hears of a change through MessageCommand (code NOTIFY_SELECTION_CHANGING first:
// a non-zero answer keeps the current tab; then NOTIFY_SELECTION_CHANGED).

#include "vekIntArray.h"

#include "plTabControl.h"

#include <string>

class vekTabCtrlWithDisable : public platform::TabControl
{
public:
    static constexpr int NOTIFY_SELECTION_CHANGING = 1;
    static constexpr int NOTIFY_SELECTION_CHANGED = 2;

    vekTabCtrlWithDisable();
    ~vekTabCtrlWithDisable() override;

    // A visible child tab control.
    bool Create(const platform::Rect& rect, platform::Window* parent, int id);
    // Takes the place of the parent's control with that id (its rectangle, tabs and current
    // tab); false when the parent has no such control. When tab 0 is disabled, the next
    // enabled tab is selected.
    bool Attach(int id, platform::Window* parent);

    // Enabling removes the tab from the disabled tabs; disabling adds it. Redraws.
    void EnableTab(bool enable, int tab);
    bool IsTabEnabled(int tab) const;
    // The first enabled tab after (or before) `from`, going on at the other end with wrap;
    // -1 when none.
    int NextEnabledTab(int from, bool wrap) const;
    int PrevEnabledTab(int from, bool wrap) const;
    // Selects the tab unless it is out of range or disabled, or the parent refuses the change.
    bool SelectTab(int tab);
    // Ctrl+Tab and Ctrl+Page Down select the next enabled tab, with Shift (or Ctrl+Page Up)
    // the previous one, wrapping round. True when the key was such a key and a tab was found.
    bool HandleCtrlTab(int key, bool control, bool shift);
    const vekIntArray& GetDisabledTabs() const { return m_disabled; }
    // Draws a tab's text centred: an enabled tab's in the button-text colour, a disabled tab's
    // embossed (the highlight colour, then the grey-text colour one pixel up and left).
    virtual void DrawItemText(platform::DeviceContext& dc, const platform::Rect& rect, const std::string& text,
                              bool disabled);

protected:
    bool OnKeyDown(int key) override;
    bool OnKeyUp(int key) override;
    bool OnMouseDown(int button, platform::Point point) override;
    bool OnSelectionChanging(int from, int to) override;
    void OnSelectionChanged(int tab) override;
    void OnFocus(bool gained) override;
    void OnDrawTab(platform::DeviceContext& dc, int tab, const platform::Rect& rect, bool selected) override;

private:
    vekIntArray m_disabled;
    bool m_controlDown = false;
    bool m_shiftDown = false;

    // Sends the parent the notification; answers the parent's answer.
    intptr_t NotifyParent(int code);
    void SkipDisabledStart();
};
