/*
 * Builds Qt key, mouse, wheel, drag and context-menu events for a window and hands them over with
 * sendEvent, so the widget has handled each one by the time the call returns. Keys go to the
 * widget KeyTarget picks; mouse and wheel input go to the one MouseTarget picks, with the point
 * moved into its coordinates. The modifiers set by HoldKeys are shared by mouse, wheel and drop
 * events and stay until its next call. Menu commands are triggered through their actions, without
 * pointer events.
 */
#include "plInput.h"

#include "plCursor.h"
#include "plQtBridge.h"
#include "plWindow.h"
#include "plWindowClass.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <QWindow>

#include <cctype>
#include <vector>

namespace platform {

namespace {

// The widget that takes the window's keyboard: its inner edit line when that has the focus.
QWidget* KeyTarget(Window& window)
{
    QWidget* widget = NativeWidget(window);
    QWidget* focus = QApplication::focusWidget();
    // The ancestor test also matches a focused child that is a window of its own; the
    // WindowOfWidget test keeps this window's keys from going there.
    if (widget && focus && focus != widget && widget->isAncestorOf(focus) && WindowOfWidget(focus) == &window)
        return focus;
    return widget;
}

void SendKey(Window& window, QEvent::Type type, int qtKey, const std::string& text)
{
    QPointer<QWidget> target = KeyTarget(window);
    // A NUL in typed text comes out of QtKeyOfCharacter as 0 and is skipped here too.
    if (!target || qtKey == 0)
        return;
    QKeyEvent event(type, qtKey, Qt::NoModifier, ToQString(text));
    QApplication::sendEvent(target.data(), &event);
}

// Qt's codes for letters are the upper-case ASCII codes, so 'a' (97) gives 65, Qt::Key_A. The case
// that was typed travels in the event's text.
int QtKeyOfCharacter(char c)
{
    // isalpha and toupper are undefined for negative values, which a plain char can hold.
    const unsigned char u = static_cast<unsigned char>(c);
    if (std::isalpha(u))
        return std::toupper(u);
    if (c == '\r' || c == '\n')
        return Qt::Key_Return;
    if (c == '\t')
        return Qt::Key_Tab;
    return u < 0x80 ? static_cast<int>(u) : static_cast<int>(Qt::Key_unknown);   // digits and punctuation have their own codes
}

// The widget that takes the window's mouse input (a list's viewport), and the point in it.
QWidget* MouseTarget(Window& window, QPointF& point)
{
    QWidget* widget = NativeWidget(window);
    const WindowClass* windowClass = FindWindowClass(window.GetClassName());
    // A class that takes the mouse in an inner widget gets the point rewritten: with a viewport
    // starting 24 pixels down, (10, 30) becomes (10, 6).
    if (widget && windowClass && windowClass->mouseOnInput && windowClass->inputWidget) {
        if (QWidget* inner = windowClass->inputWidget(widget)) {
            point = inner->mapFrom(widget, point);
            return inner;
        }
    }
    return widget;
}

// Replaced as a whole by HoldKeys. Key events do not read it; SendKey sends them with no
// modifiers.
Qt::KeyboardModifiers g_heldKeys = Qt::NoModifier;

void SendMouse(Window& window, QEvent::Type type, int button, Point point)
{
    QPointF local(point.x, point.y);
    QPointer<QWidget> widget = MouseTarget(window, local);
    if (!widget)
        return;
    const QPointF global = widget->mapToGlobal(local);
    // Moved before the event is sent, so a handler that asks for the cursor's position finds this
    // point.
    Cursor::SetPosition(Point{static_cast<int>(global.x()), static_cast<int>(global.y())});
    // Any value other than right or middle counts as the left button.
    Qt::MouseButton qtButton = button == MouseRight ? Qt::RightButton : button == MouseMiddle ? Qt::MiddleButton : Qt::LeftButton;
    if (type == QEvent::MouseMove)
        qtButton = Qt::NoButton;
    // Qt reports the buttons held after the event: a press includes its own button, a release no
    // longer does. A move reports none, even between MouseDown and MouseUp.
    Qt::MouseButtons held = type == QEvent::MouseButtonRelease || type == QEvent::MouseMove ? Qt::NoButton : qtButton;
    QMouseEvent event(type, local, global, qtButton, held, g_heldKeys);
    QApplication::sendEvent(widget.data(), &event);
}

} // namespace

void Input::KeyDown(Window& window, int key, const std::string& text)
{
    SendKey(window, QEvent::KeyPress, ToQtKey(key), text);
}

void Input::KeyUp(Window& window, int key)
{
    SendKey(window, QEvent::KeyRelease, ToQtKey(key), std::string());
}

void Input::PressKey(Window& window, int key, const std::string& text)
{
    KeyDown(window, key, text);
    KeyUp(window, key);
}

void Input::TypeText(Window& window, const std::string& text)
{
    // SendKey looks up the target for each event, so a character that moves the focus to another
    // inner widget sends the following ones there.
    for (char c : text) {
        const int qtKey = QtKeyOfCharacter(c);
        const std::string typed(1, c);
        SendKey(window, QEvent::KeyPress, qtKey, typed);
        SendKey(window, QEvent::KeyRelease, qtKey, std::string());
    }
}

void Input::MouseDown(Window& window, int button, Point point)
{
    SendMouse(window, QEvent::MouseButtonPress, button, point);
}

void Input::MouseUp(Window& window, int button, Point point)
{
    SendMouse(window, QEvent::MouseButtonRelease, button, point);
}

void Input::MouseMove(Window& window, Point point)
{
    // The button is only a filler: SendMouse replaces it with NoButton for moves.
    SendMouse(window, QEvent::MouseMove, MouseLeft, point);
}

void Input::DoubleClick(Window& window, int button, Point point)
{
    SendMouse(window, QEvent::MouseButtonDblClick, button, point);
}

void Input::Wheel(Window& window, int delta, Point point)
{
    QPointF local(point.x, point.y);
    QPointer<QWidget> widget = MouseTarget(window, local);
    if (!widget)
        return;
    const QPointF global = widget->mapToGlobal(local);
    // The delta goes in as Qt's vertical angle delta, so 120 is one notch; the pixel delta stays
    // empty. Unlike SendMouse, this leaves the cursor where it is.
    QWheelEvent event(local, global, QPoint(), QPoint(0, delta), Qt::NoButton, g_heldKeys, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget.data(), &event);
}

bool Input::DropFiles(Window& window, Point point, const std::vector<std::string>& paths)
{
    QWidget* widget = NativeWidget(window);
    if (widget == nullptr)
        return false;
    QWidget* top = widget->window();
    // The drag goes to the top-level window's native window, which finds the widget under the
    // point that takes drops; a hidden window gets its native window first.
    if (top->windowHandle() == nullptr)
        top->winId();
    QWindow* handle = top->windowHandle();
    if (handle == nullptr)
        return false;
    QList<QUrl> urls;
    for (const std::string& path : paths)
        urls.push_back(QUrl::fromLocalFile(ToQString(path)));
    // Lives on the stack until the drop has been handled, so a receiver must copy what it wants to
    // keep.
    QMimeData data;
    data.setUrls(urls);
    const QPoint at = widget->mapTo(top, QPoint(point.x, point.y));
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, g_heldKeys);
    QApplication::sendEvent(handle, &enter);
    bool taken = enter.isAccepted();
    if (taken) {
        QDragMoveEvent move(at, actions, &data, Qt::LeftButton, g_heldKeys);
        QApplication::sendEvent(handle, &move);
        // The move's answer replaces that of the enter, because a widget may take the drag in
        // general and still refuse this point.
        taken = move.isAccepted();
    }
    if (!taken) {
        // Ends the drag for a receiver that has already seen the enter.
        QDragLeaveEvent leave;
        QApplication::sendEvent(handle, &leave);
        return false;
    }
    QDropEvent drop(QPointF(at), actions, &data, Qt::NoButton, g_heldKeys);
    QApplication::sendEvent(handle, &drop);
    return drop.isAccepted();
}

void Input::HoldKeys(int keyFlags)
{
    // Starting from none makes each call set the whole state: 0xC holds both keys, and 0x8 after
    // 0x4 leaves only Ctrl.
    g_heldKeys = Qt::NoModifier;
    if ((keyFlags & 0x4) != 0)
        g_heldKeys |= Qt::ShiftModifier;
    if ((keyFlags & 0x8) != 0)
        g_heldKeys |= Qt::ControlModifier;
}

void Input::Click(Window& window, int button, Point point)
{
    MouseDown(window, button, point);
    MouseUp(window, button, point);
}

namespace {

// The action of the command id among the actions, with the popups that lead to it (outermost
// first); null when there is none.
QAction* FindCommand(const QList<QAction*>& actions, int id, std::vector<QMenu*>& path)
{
    for (QAction* action : actions) {
        // A separator without data would read as id 0 and match a search for 0.
        if (action->isSeparator())
            continue;
        if (QMenu* sub = action->menu()) {
            // Pushed before the descent and popped when it fails, so the path ends up holding only
            // the popups above the found item.
            path.push_back(sub);
            if (QAction* found = FindCommand(sub->actions(), id, path))
                return found;
            path.pop_back();
        } else if (action->data().toInt() == id)
            return action;
    }
    return nullptr;
}

} // namespace

bool Input::ChooseMenuBarItem(Window& window, int id)
{
    QPointer<QMenuBar> bar = NativeMenuBar(window);
    if (!bar)
        return false;
    std::vector<QMenu*> path;
    // Guarded because the aboutToShow handlers below may rebuild a menu and delete the action; it
    // is tested again after them.
    QPointer<QAction> action = FindCommand(bar->actions(), id, path);
    if (!action)
        return false;
    // Outermost first, since opening a popup may change the state of the ones inside it. Only the
    // signal is sent; no popup is shown.
    for (QMenu* popup : path) {
        if (!popup->menuAction()->isEnabled())
            return false;
        emit popup->aboutToShow();
    }
    // Read only now, when the handlers have updated the item's state.
    if (!action || !action->isEnabled())
        return false;
    action->trigger();
    return true;
}

void Input::ContextMenu(Window& window, Point point)
{
    QPointer<QWidget> widget = NativeWidget(window);
    if (!widget)
        return;
    // Goes to the window's own widget, not to the inner one that takes the mouse.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(point.x, point.y), widget->mapToGlobal(QPoint(point.x, point.y)));
    QApplication::sendEvent(widget.data(), &event);
}

} // namespace platform
