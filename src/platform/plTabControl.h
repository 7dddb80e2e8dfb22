#pragma once
// A row of tabs. A disabled tab is drawn greyed and cannot be chosen by the user. Changes the
// user makes (click, keys, wheel) are first offered to OnSelectionChanging, which may refuse
// them (the tab then stays), and then reported to OnSelectionChanged. SetCurSel changes the
// tab without notifications.

#include "plWindow.h"

namespace platform {

class TabControl : public Window
{
public:
    static const char* const ClassName;   // "SysTabControl32"

    // The window draws each tab's text (OnDrawTab) over the tab shapes the row draws.
    static constexpr uint32_t TabOwnerDrawFixed = 0x2000;

    bool Create(uint32_t style, const Rect& rect, Window* parent, int id);

    // Inserts a tab; answers its index, -1 on failure.
    int InsertTab(int index, const std::string& text);
    bool DeleteTab(int index);
    int GetTabCount() const;
    std::string GetTabText(int index) const;
    // Replaces a tab's text; false for an index out of range.
    bool SetTabText(int index, const std::string& text);
    // The current tab, -1 for none.
    int GetCurSel() const;
    // False for an index out of range or a disabled tab.
    bool SetCurSel(int index);
    // Greys the tab and keeps the user from choosing it. Disabling the current tab makes the
    // next enabled one current, without notifications.
    void SetTabEnabled(int index, bool enabled);
    bool IsTabEnabled(int index) const;
    // The tab at a point of the client area, -1 for none.
    int HitTest(Point point) const;
    bool GetTabRect(int index, Rect& rect) const;

protected:
    // The user asks for another tab; answer false to keep the current one.
    virtual bool OnSelectionChanging(int from, int to);
    virtual void OnSelectionChanged(int tab);
    // With TabOwnerDrawFixed: draws the tab's text into its rectangle (in the row's
    // coordinates). The base draws nothing.
    virtual void OnDrawTab(DeviceContext& dc, int tab, const Rect& rect, bool selected);

private:
    friend struct TabControlAccess;
};

} // namespace platform
