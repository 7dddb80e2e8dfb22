#pragma once
// Mix-in of every window of the toolkit: a uniform way to enable, show and describe a window
// without knowing its concrete class, plus the window's help id and tooltip text.

#include "vekString.h"

class vekCallbackInfo;

namespace platform {
class Window;
}

// The one callback through which a control reports to its user (edit, combo, slider).
using vekWndCallback = void (*)(vekCallbackInfo* info);

class vekWnd
{
public:
    vekWnd() = default;
    virtual ~vekWnd();
    vekWnd(const vekWnd&) = delete;
    vekWnd& operator=(const vekWnd&) = delete;

    // Disabling the focused control of a dialog first moves the focus to the dialog's next
    // control, so the focus never sits on a greyed control.
    virtual void Enable(bool enable);
    // Shows (normal state) or hides the window; a window not created yet is left alone.
    virtual void Show(bool show);
    // The layer window of the concrete class.
    virtual platform::Window* GetWnd() = 0;

    // The explicit help id when set; else the dialog's template id for dialogs and property
    // pages (their window id); else the window's control id; 0 without a window.
    int GetHelpID();
    void SetHelpID(int id) { m_helpId = id; }
    void SetToolTip(const vekString& text) { m_toolTip = text; }
    const vekString& GetToolTip() const { return m_toolTip; }
    void* GetOwner() const { return m_owner; }
    void SetOwner(void* owner) { m_owner = owner; }

private:
    void* m_owner = nullptr;
    int m_helpId = 0;
    vekString m_toolTip;
};
