/*
 * Turns show, move, resize and hide events of top-level windows and dialogs into calls of the
 * installed hooks. The first Install attaches one event filter to the application; later ones only
 * add a procedure under a new handle. For each event that counts, the filter walks the handles in
 * ascending order and lends each procedure a wrapper that lives on its stack. It answers false on
 * every path, so Qt still delivers the event.
 */
#include "plWindowHook.h"

#include "plImage.h"
#include "plMessageLoop.h"
#include "plQtBridge.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QPixmap>
#include <QWidget>

#include <map>
#include <vector>

namespace platform {

namespace {

class QtHookedWindow : public HookedWindow
{
public:
    explicit QtHookedWindow(QWidget* widget) : m_widget(widget) {}
    Window* GetWindow() const override { return WindowOfWidget(m_widget); }
    bool IsMainWindow() const override
    {
        Window* window = GetWindow();
        return window != nullptr && window == MessageLoop::GetMainWindow();
    }
    Rect GetRect() const override { return FromQRect(m_widget->geometry()); }
    void SetRect(const Rect& rect) override { m_widget->setGeometry(ToQRect(rect)); }
    void SetIcon(const Image& icon) override { m_widget->setWindowIcon(QIcon(QPixmap::fromImage(NativeImage(icon)))); }

private:
    QWidget* m_widget;
};

class HookFilter : public QObject
{
public:
    std::map<int, WindowHookProc> hooks;
    int nextHandle = 1;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter sees events of all kinds of QObject, and the cast below is valid only for
        // widgets.
        if (hooks.empty() || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        // Pop-up windows of the program, not menus, tooltips or drop-down lists.
        const Qt::WindowType type = widget->windowType();
        if (!widget->isWindow() || (type != Qt::Window && type != Qt::Dialog))
            return false;
        WindowHookEvent hookEvent;
        switch (event->type()) {
        case QEvent::Show: hookEvent = WindowHookEvent::Shown; break;
        case QEvent::Move:
        case QEvent::Resize:
            // Windows are also placed and sized while still hidden; hooks hear of that only
            // through the later Shown.
            if (!widget->isVisible())
                return false;
            hookEvent = WindowHookEvent::MovedOrSized;
            break;
        case QEvent::Hide: hookEvent = WindowHookEvent::Closed; break;
        default: return false;
        }
        QtHookedWindow hooked(widget);
        // A hook may install or remove hooks while it runs: call those installed now.
        std::vector<int> handles;
        for (const auto& hook : hooks)
            handles.push_back(hook.first);
        for (int handle : handles) {
            // Looked up again because an earlier hook may have removed this one.
            auto found = hooks.find(handle);
            if (found == hooks.end())
                continue;
            // Called through a copy, so a hook that removes itself does not destroy the function
            // it is running in.
            WindowHookProc proc = found->second;
            proc(hookEvent, hooked);
        }
        return false;
    }
};

HookFilter* g_filter = nullptr;

} // namespace

int WindowHook::Install(WindowHookProc proc)
{
    MessageLoop::Initialise();
    if (g_filter == nullptr) {
        g_filter = new HookFilter();   // lives as long as the application
        QApplication::instance()->installEventFilter(g_filter);
    }
    // Handles count up from 1 and are not given out again, so an old handle cannot remove a newer
    // hook.
    const int handle = g_filter->nextHandle++;
    g_filter->hooks[handle] = std::move(proc);
    return handle;
}

bool WindowHook::Remove(int handle)
{
    return g_filter != nullptr && g_filter->hooks.erase(handle) > 0;
}

int WindowHook::CountInstalled()
{
    return g_filter == nullptr ? 0 : static_cast<int>(g_filter->hooks.size());
}

} // namespace platform
