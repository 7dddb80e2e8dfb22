/*
 * Keeps a list of disabled tab numbers beside the platform's tab control and consults it when the
 * selection is about to change. Clicks, arrow keys and Ctrl+Tab end in SelectTab, which asks the
 * parent, selects, and then reports. Changes the widget makes itself come through
 * OnSelectionChanging and OnSelectionChanged, which send the same two notifications. Both ways of
 * creating the window set the owner-draw style, so that OnDrawTab can paint disabled tabs
 * differently.
 */
#include "vekTabCtrlWithDisable.h"

#include "plDesktop.h"
#include "plDeviceContext.h"

#include <string>
#include <vector>

vekTabCtrlWithDisable::vekTabCtrlWithDisable() : m_disabled(32)
{
}

vekTabCtrlWithDisable::~vekTabCtrlWithDisable()
{
    // Destroyed here, while the overrides of this class still apply; once the base destructor runs
    // they would no longer be called.
    Destroy();
}

bool vekTabCtrlWithDisable::Create(const platform::Rect& rect, platform::Window* parent, int id)
{
    return platform::TabControl::Create(platform::StyleChild | platform::StyleVisible | platform::StyleTabStop | TabOwnerDrawFixed,
                                        rect, parent, id);
}

bool vekTabCtrlWithDisable::Attach(int id, platform::Window* parent)
{
    if (parent == nullptr || IsCreated())
        return false;
    auto* old = dynamic_cast<platform::TabControl*>(parent->FindChild(id));
    if (old == nullptr)
        return false;
    // Texts, selection, rectangle and style are all copied out first, because the old control is
    // gone after Destroy.
    std::vector<std::string> texts;
    for (int i = 0; i < old->GetTabCount(); ++i)
        texts.push_back(old->GetTabText(i));
    const int current = old->GetCurSel();
    const platform::Rect rect = old->GetRect();
    const uint32_t style = old->GetStyle() | TabOwnerDrawFixed;
    old->Destroy();
    if (!platform::TabControl::Create(style, rect, parent, id))
        return false;
    for (size_t i = 0; i < texts.size(); ++i)
        InsertTab(static_cast<int>(i), texts[i]);
    // Tabs may have been disabled before the window existed, so the list is applied to the new
    // tabs now.
    for (int i = 0; i < m_disabled.GetCount(); ++i)
        SetTabEnabled(*m_disabled.GetAt(i), false);
    if (current >= 0)
        SetCurSel(current);
    // Runs after the old selection is restored and can override it: with tab 0 disabled and tab 3
    // current, the control ends on tab 1 if that is enabled.
    SkipDisabledStart();
    return true;
}

void vekTabCtrlWithDisable::SkipDisabledStart()
{
    if (!IsTabEnabled(0)) {
        const int next = NextEnabledTab(0, true);
        if (next >= 0)
            SetCurSel(next);
    }
}

void vekTabCtrlWithDisable::EnableTab(bool enable, int tab)
{
    // A number is added only when it is absent, so the list holds a tab at most once.
    if (enable)
        m_disabled.Remove(tab);
    else if (m_disabled.Find(tab) < 0)
        m_disabled.Add(tab);
    SetTabEnabled(tab, enable);
    Invalidate();
    Update();
}

bool vekTabCtrlWithDisable::IsTabEnabled(int tab) const
{
    // A number outside the row also counts as enabled, so callers check the range themselves, as
    // SelectTab does.
    return m_disabled.Find(tab) < 0;
}

int vekTabCtrlWithDisable::NextEnabledTab(int from, bool wrap) const
{
    const int count = GetTabCount();
    // The last step comes back to `from` when wrapping, so a single enabled tab finds itself. With
    // 4 tabs, from 2 and tab 3 disabled, step 1 tries 3 and step 2 gives 4, which wraps to 0. A
    // `from` of -1 starts the search at tab 0.
    for (int step = 1; step <= count; ++step) {
        int tab = from + step;
        if (tab >= count) {
            if (!wrap)
                return -1;
            tab -= count;
        }
        if (IsTabEnabled(tab))
            return tab;
    }
    return -1;
}

int vekTabCtrlWithDisable::PrevEnabledTab(int from, bool wrap) const
{
    const int count = GetTabCount();
    for (int step = 1; step <= count; ++step) {
        int tab = from - step;
        if (tab < 0) {
            if (!wrap)
                return -1;
            // From tab 0 of 4, step 1 gives -1, which becomes 3.
            tab += count;
        }
        if (IsTabEnabled(tab))
            return tab;
    }
    return -1;
}

intptr_t vekTabCtrlWithDisable::NotifyParent(int code)
{
    platform::Window* parent = GetParent();
    // Without a parent the answer is 0, which SelectTab takes as consent.
    if (parent == nullptr)
        return 0;
    // The control's id goes in the low 16 bits and the code in the next 16: id 5 with code 2 is
    // sent as 0x20005.
    return parent->SendMessage(platform::MessageCommand,
                               static_cast<uintptr_t>(GetId() & 0xFFFF) | static_cast<uintptr_t>(code & 0xFFFF) << 16,
                               reinterpret_cast<intptr_t>(static_cast<platform::Window*>(this)));
}

bool vekTabCtrlWithDisable::SelectTab(int tab)
{
    // A disabled tab is never selected, whatever the parent answers.
    if (tab < 0 || tab >= GetTabCount() || !IsTabEnabled(tab))
        return false;
    if (NotifyParent(NOTIFY_SELECTION_CHANGING) != 0)
        return false;
    if (!SetCurSel(tab))
        return false;
    // Sent only after the selection has moved, because a parent handling it may ask the control
    // for its current tab.
    NotifyParent(NOTIFY_SELECTION_CHANGED);
    return true;
}

bool vekTabCtrlWithDisable::HandleCtrlTab(int key, bool control, bool shift)
{
    if (!control)
        return false;
    int tab = -1;
    if ((key == platform::KeyTab || key == platform::KeyPageDown) && !shift)
        tab = NextEnabledTab(GetCurSel(), true);
    else if (key == platform::KeyTab || key == platform::KeyPageDown || key == platform::KeyPageUp)
        tab = PrevEnabledTab(GetCurSel(), true);
    else
        return false;
    return tab >= 0 && SelectTab(tab);
}

bool vekTabCtrlWithDisable::OnKeyDown(int key)
{
    if (key == platform::KeyControl)
        m_controlDown = true;
    else if (key == platform::KeyShift)
        m_shiftDown = true;
    if (key == platform::KeyLeft || key == platform::KeyRight) {
        // Arrow keys stop at either end of the row. The key counts as handled even when no tab was
        // found or the change was refused.
        const int tab = key == platform::KeyLeft ? PrevEnabledTab(GetCurSel(), false) : NextEnabledTab(GetCurSel(), false);
        if (tab >= 0)
            SelectTab(tab);
        return true;
    }
    if (m_controlDown && (key == platform::KeyTab || key == platform::KeyPageDown || key == platform::KeyPageUp)) {
        HandleCtrlTab(key, true, m_shiftDown);
        return true;
    }
    return platform::TabControl::OnKeyDown(key);
}

bool vekTabCtrlWithDisable::OnKeyUp(int key)
{
    if (key == platform::KeyControl)
        m_controlDown = false;
    else if (key == platform::KeyShift)
        m_shiftDown = false;
    return platform::TabControl::OnKeyUp(key);
}

void vekTabCtrlWithDisable::OnFocus(bool gained)
{
    if (!gained) {
        // A key released while another window has the focus is not reported here, so without this
        // reset Ctrl or Shift could stay marked as down.
        m_controlDown = false;
        m_shiftDown = false;
    }
    platform::TabControl::OnFocus(gained);
}

bool vekTabCtrlWithDisable::OnMouseDown(int button, platform::Point point)
{
    if (button != platform::MouseLeft)
        return platform::TabControl::OnMouseDown(button, point);
    // A click goes the same way as the program's choice, so a disabled tab is refused.
    const int tab = HitTest(point);
    // A click on the current tab sends the parent nothing; it only takes the focus.
    if (tab >= 0 && tab != GetCurSel())
        SelectTab(tab);
    SetFocus();
    return true;
}

bool vekTabCtrlWithDisable::OnSelectionChanging(int, int to)
{
    // Changes the widget makes on its own (the wheel) follow the same rules as SelectTab.
    return IsTabEnabled(to) && NotifyParent(NOTIFY_SELECTION_CHANGING) == 0;
}

void vekTabCtrlWithDisable::OnSelectionChanged(int)
{
    NotifyParent(NOTIFY_SELECTION_CHANGED);
}

void vekTabCtrlWithDisable::OnDrawTab(platform::DeviceContext& dc, int tab, const platform::Rect& rect, bool selected)
{
    // The selected tab stands higher: its text sits lower by twice the edge, the others' by one.
    const int edge = 2;
    platform::Rect text = rect;
    text.top += selected ? 2 * edge : edge;
    // With an opaque background the second pass of the embossed text would wipe out the first.
    dc.SetBackOpaque(false);
    DrawItemText(dc, text, GetTabText(tab).substr(0, 128), !IsTabEnabled(tab));
}

void vekTabCtrlWithDisable::DrawItemText(platform::DeviceContext& dc, const platform::Rect& rect,
                                         const std::string& text, bool disabled)
{
    const int align = platform::DeviceContext::AlignCenter | platform::DeviceContext::AlignMiddle;
    if (!disabled) {
        dc.SetTextColor(platform::Desktop::GetSystemColor(platform::Desktop::ColorButtonText));
        dc.DrawText(rect, text, align);
        return;
    }
    // The highlight goes first so that the grey text covers it, leaving only a light rim at the
    // lower right.
    dc.SetTextColor(platform::Desktop::GetSystemColor(platform::Desktop::ColorButtonHighlight));
    dc.DrawText(rect, text, align);
    const platform::Rect raised{rect.left - 1, rect.top - 1, rect.right - 1, rect.bottom - 1};
    dc.SetTextColor(platform::Desktop::GetSystemColor(platform::Desktop::ColorGrayText));
    dc.DrawText(raised, text, align);
}
