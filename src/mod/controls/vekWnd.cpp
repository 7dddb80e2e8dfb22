/*
 * Works on whatever window GetWnd answers at the time of the call, and copes with there being
 * none.
 */
#include "vekWnd.h"

#include "plWindow.h"

vekWnd::~vekWnd() = default;

void vekWnd::Enable(bool enable)
{
    platform::Window* window = GetWnd();
    if (window == nullptr)
        return;
    if (!enable && window->HasFocus())
    {
        // Focus has to move before the window is disabled, and it moves only if the direct parent
        // is a dialog.
        platform::Window* parent = window->GetParent();
        if (parent != nullptr && parent->GetClassName() == platform::DialogClassName)
            parent->FocusNextChild(window);
    }
    window->Enable(enable);
}

void vekWnd::Show(bool show)
{
    platform::Window* window = GetWnd();
    if (window == nullptr || !window->IsCreated())
        return;
    window->Show(show);
}

int vekWnd::GetHelpID()
{
    if (m_helpId != 0)
        return m_helpId;
    platform::Window* window = GetWnd();
    return window != nullptr ? window->GetId() : 0;
}
