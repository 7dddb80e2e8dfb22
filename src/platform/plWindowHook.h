#pragma once
// A hook on the top-level windows of the user-interface thread: the layer's own windows and
// the ones the toolkit makes by itself (message boxes, file dialogs); menus, tooltips and
// drop-down lists are not among them. Hooks hear when such a
// window is shown, moved or sized by anyone, and closed (hidden or destroyed), and may place
// it. Each installation is one hook with its own handle; user-interface thread only.

#include "plRect.h"

#include <functional>
#include <string>

namespace platform {

class Image;
class Window;

// A top-level window as the hook sees it; valid only during the hook's call.
class HookedWindow
{
public:
    virtual ~HookedWindow() = default;
    // The layer window behind it, or null for a window the toolkit made by itself.
    virtual Window* GetWindow() const = 0;
    // The main window of the program (MessageLoop::SetMainWindow).
    virtual bool IsMainWindow() const = 0;
    // The client area on the screen.
    virtual Rect GetRect() const = 0;
    virtual void SetRect(const Rect& rect) = 0;
    virtual void SetIcon(const Image& icon) = 0;
};

enum class WindowHookEvent
{
    Shown,
    MovedOrSized,
    Closed,
};

using WindowHookProc = std::function<void(WindowHookEvent event, HookedWindow& window)>;

class WindowHook
{
public:
    // Installs a hook; answers its handle (never 0).
    static int Install(WindowHookProc proc);
    // Removes the hook; false when no hook has that handle. A hook may remove itself.
    static bool Remove(int handle);
    static int CountInstalled();
};

} // namespace platform
