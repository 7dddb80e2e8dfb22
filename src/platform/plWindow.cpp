#include "plWindow.h"
#include "plThreadHandover.h"

#include "plDeviceContext.h"
#include "plFont.h"
#include "plImage.h"
#include "plMenu.h"
#include "plMessageLoop.h"
#include "plQtBridge.h"
#include "plWindowClass.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QEvent>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimerEvent>
#include <QUrl>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <map>
#include <unordered_map>

// Messages, close requests and timers reach windows through one router object that lives as
// long as the application; each is addressed by the window's serial number, which is new for
// every creation. So a window may destroy itself from any notification, and what was queued
// for it afterwards is dropped. Widget events (paint, size, focus, close button) reach the
// window through the router as an event filter on its widget.

namespace platform {

const char* const DialogClassName = "#32770";

namespace {

const int kMinimumTimerPeriod = 10;

QEvent::Type MessageEventType()
{
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

QEvent::Type CloseEventType()
{
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

// A posted event is made on the posting thread and read and deleted on the loop's thread
// (plThreadHandover.h).
class WindowEvent : public QEvent
{
public:
    WindowEvent(Type type, uint64_t serial, uint32_t message, uintptr_t wParam, intptr_t lParam)
        : QEvent(type), m_serial(serial), m_message(message), m_wParam(wParam), m_lParam(lParam)
    {
        TellHandedOver(this);
    }
    // Called by the loop's thread with any event the router gets, before it reads the event.
    static void Receive(QEvent* event) { TellTakenOver(event); }
    uint64_t m_serial;
    uint32_t m_message;
    uintptr_t m_wParam;
    intptr_t m_lParam;
};

class WindowRouter;
std::atomic<WindowRouter*> g_windowRouter{nullptr};

// Created windows by serial number and by widget; user-interface thread only.
std::unordered_map<uint64_t, Window*> g_bySerial;
std::unordered_map<const QObject*, Window*> g_byWidget;
// Inner widgets that take the keyboard for their window (an editable combo's line).
std::unordered_map<const QObject*, Window*> g_byInputWidget;
uint64_t g_nextWindowSerial = 1;
// Depth of widget events being handled: a widget is not deleted inside its own event.
int g_widgetEventDepth = 0;
// The key flags of the mouse notification being handled.
int g_mouseKeyFlags = 0;

int KeyFlagsOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    int flags = 0;
    flags |= (buttons & Qt::LeftButton) ? 0x1 : 0;
    flags |= (buttons & Qt::RightButton) ? 0x2 : 0;
    flags |= (modifiers & Qt::ShiftModifier) ? 0x4 : 0;
    flags |= (modifiers & Qt::ControlModifier) ? 0x8 : 0;
    flags |= (buttons & Qt::MiddleButton) ? 0x10 : 0;
    return flags;
}

} // namespace

struct Window::Native
{
    std::atomic<uint64_t> serial{0};   // read by PostMessage on any thread
    QPointer<QWidget> widget;
    QPointer<QWidget> inputWidget;
    const WindowClass* windowClass = nullptr;
    std::string text;
    std::map<int, int> timers;              // window timer id to the router's timer id
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    Window* takenFrom = nullptr;   // the object whose window this one has taken over
    Window* takenBy = nullptr;     // the object that has taken this one's window over
    QPointer<QMenuBar> menuBar;
    bool acceptsFiles = false;
};

// Calls the protected notifications on behalf of the router.
struct WindowAccess
{
    static Window::Native& Native(Window& window) { return *window.m_native; }
    static intptr_t Message(Window& w, uint32_t m, uintptr_t wp, intptr_t lp) { return w.OnMessage(m, wp, lp); }
    static void Timer(Window& w, int id) { w.OnTimer(id); }
    static void Paint(Window& w, DeviceContext& dc) { w.OnPaint(dc); }
    static void Size(Window& w, int width, int height) { w.OnSize(width, height); }
    static void Close(Window& w) { w.OnClose(); }
    static void Focus(Window& w, bool gained) { w.OnFocus(gained); }
    static bool KeyDown(Window& w, int key) { return w.OnKeyDown(key); }
    static bool KeyUp(Window& w, int key) { return w.OnKeyUp(key); }
    static bool MouseDown(Window& w, int b, Point p) { return w.OnMouseDown(b, p); }
    static bool MouseUp(Window& w, int b, Point p) { return w.OnMouseUp(b, p); }
    static bool MouseMove(Window& w, Point p) { return w.OnMouseMove(p); }
    static void ChildMouseMove(Window& w, Window& child) { w.OnChildMouseMove(child); }
    static bool DoubleClick(Window& w, int b, Point p) { return w.OnDoubleClick(b, p); }
    static bool ContextMenu(Window& w, Point p) { return w.OnContextMenu(p); }
    static bool Wheel(Window& w, int delta, Point p) { return w.OnMouseWheel(delta, p); }
    static void DropFiles(Window& w, const std::vector<std::string>& paths) { w.OnDropFiles(paths); }
    static bool UpdateMenuItem(Window& w, int id, bool& enabled, bool& checked)
    {
        return w.OnUpdateMenuItem(id, enabled, checked);
    }
};

namespace {

// The local files a drag carries, as full paths; other data (texts, remote addresses) none.
std::vector<std::string> LocalFiles(const QMimeData* data)
{
    std::vector<std::string> paths;
    if (data == nullptr || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            paths.push_back(FromQString(url.toLocalFile()));
    }
    return paths;
}

// The window that takes files dropped on this one: itself or its nearest holder that
// accepts files; null when none does.
Window* FileTarget(Window& window)
{
    for (Window* at = &window; at != nullptr; at = at->GetParent()) {
        if (at->IsAcceptingFiles())
            return at;
    }
    return nullptr;
}

// Once a window manager has framed a top-level window: a frame that reaches past the work
// area is moved onto it, and the window made smaller where the frame is larger than the work
// area (its minimum size too, which the screen cannot hold). A window the program or the
// user places later is left as placed.
void FitFirstFrame(QWidget& widget)
{
    if (!widget.isWindow() || widget.property("plFramed").toBool() || MessageLoop::IsOffscreen())
        return;
    const QRect frame = widget.frameGeometry();
    const QRect client = widget.geometry();
    if (frame == client || widget.screen() == nullptr)
        return;
    widget.setProperty("plFramed", true);
    const QRect area = widget.screen()->availableGeometry();
    if (area.contains(frame))
        return;
    const QSize border(frame.width() - client.width(), frame.height() - client.height());
    const QSize size(std::max(1, std::min(client.width(), area.width() - border.width())),
                     std::max(1, std::min(client.height(), area.height() - border.height())));
    widget.setMinimumSize(widget.minimumSize().boundedTo(size));
    const int x = std::max(area.left(), std::min(frame.left(), area.right() + 1 - size.width() - border.width()));
    const int y = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - size.height() - border.height()));
    if (size != client.size())
        widget.resize(size);
    widget.move(x, y);
}

// Hides the window. A top-level window that had the keyboard hands it on to the window it
// belongs to (its parent's, else the main window): without a window manager nobody else
// would, and keys would reach no window until a click.
void HideHandingOn(Window& window, QWidget& widget)
{
    const bool active = widget.isWindow() && widget.isVisible() && QApplication::activeWindow() == &widget;
    widget.hide();
    if (!active)
        return;
    QWidget* next = window.GetParent() != nullptr ? NativeWidget(*window.GetParent()) : nullptr;
    if (next == nullptr || !next->window()->isVisible())
    {
        Window* main = MessageLoop::GetMainWindow();
        next = main != nullptr && main != &window ? NativeWidget(*main) : nullptr;
    }
    if (next != nullptr && next->window() != &widget && next->window()->isVisible())
        next->window()->activateWindow();
}

class WindowRouter : public QObject
{
public:
    // Router timer id to (serial, window timer id).
    std::unordered_map<int, std::pair<uint64_t, int>> timers;

    bool event(QEvent* event) override
    {
        WindowEvent::Receive(event);
        if (event->type() != MessageEventType() && event->type() != CloseEventType())
            return QObject::event(event);
        auto* message = static_cast<WindowEvent*>(event);
        auto found = g_bySerial.find(message->m_serial);
        if (found == g_bySerial.end())
            return true;
        if (event->type() == CloseEventType())
            WindowAccess::Close(*found->second);
        else
            WindowAccess::Message(*found->second, message->m_message, message->m_wParam, message->m_lParam);
        return true;
    }

    void timerEvent(QTimerEvent* event) override
    {
        auto found = timers.find(event->timerId());
        if (found == timers.end())
            return;
        auto window = g_bySerial.find(found->second.first);
        if (window != g_bySerial.end())
            WindowAccess::Timer(*window->second, found->second.second);
    }

    // The point of a mouse or wheel event in the window's client area (an inner widget's
    // points are mapped there); notes the keys and buttons held for GetMouseKeyFlags.
    static Point PointerInput(Window& window, QWidget* inner, const QSinglePointEvent& event)
    {
        QPoint local = event.position().toPoint();
        QWidget* outer = WindowAccess::Native(window).widget.data();
        if (inner != nullptr && outer != nullptr)
            local = inner->mapTo(outer, local);
        g_mouseKeyFlags = KeyFlagsOf(event.modifiers(), event.buttons());
        return Point{local.x(), local.y()};
    }

    // Keyboard, mouse and context-menu events; true when the window consumed the event.
    static bool RouteInput(Window& window, QEvent* event, QWidget* inner = nullptr)
    {
        struct Depth
        {
            Depth() { ++g_widgetEventDepth; }
            ~Depth() { --g_widgetEventDepth; }
        };
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            auto* key = static_cast<QKeyEvent*>(event);
            int code = ToKeyCode(key->key());
            if (code == 0)
                return false;
            Depth depth;
            bool consumed = event->type() == QEvent::KeyPress ? WindowAccess::KeyDown(window, code)
                                                              : WindowAccess::KeyUp(window, code);
            if (!consumed && event->type() == QEvent::KeyPress && code == KeyApps)
                consumed = WindowAccess::ContextMenu(window, window.ClientToScreen(Point{0, 0}));
            return consumed;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const Point point = PointerInput(window, inner, *mouse);
            int button = mouse->button() == Qt::RightButton ? MouseRight
                : mouse->button() == Qt::MiddleButton       ? MouseMiddle
                                                            : MouseLeft;
            Depth depth;
            if (event->type() == QEvent::MouseButtonPress)
                return WindowAccess::MouseDown(window, button, point);
            if (event->type() == QEvent::MouseButtonRelease)
                return WindowAccess::MouseUp(window, button, point);
            if (event->type() == QEvent::MouseButtonDblClick)
                return WindowAccess::DoubleClick(window, button, point);
            const bool consumed = WindowAccess::MouseMove(window, point);
            if (Window* parent = window.GetParent())
                WindowAccess::ChildMouseMove(*parent, window);
            return consumed;
        }
        case QEvent::Wheel: {
            auto* wheel = static_cast<QWheelEvent*>(event);
            const Point point = PointerInput(window, inner, *wheel);
            Depth depth;
            // A wheel the window used goes no further up its parents.
            const bool consumed = WindowAccess::Wheel(window, wheel->angleDelta().y(), point);
            if (consumed)
                wheel->accept();
            return consumed;
        }
        case QEvent::ContextMenu: {
            auto* menu = static_cast<QContextMenuEvent*>(event);
            Depth depth;
            return WindowAccess::ContextMenu(window, Point{menu->globalPos().x(), menu->globalPos().y()});
        }
        default:
            return false;
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // It sees events handed over from other threads (plHandedCall.h) before their receivers.
        TellTakenOver(event);
        auto inner = g_byInputWidget.find(watched);
        if (inner != g_byInputWidget.end()) {
            const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
            // Keys the outer widget passes on have been routed there already.
            if (key && QApplication::focusWidget() != watched)
                return false;
            return RouteInput(*inner->second, event, static_cast<QWidget*>(watched));
        }
        auto found = g_byWidget.find(watched);
        if (found == g_byWidget.end())
            return false;
        Window& window = *found->second;
        auto& native = WindowAccess::Native(window);
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
            return RouteInput(window, event);
        case QEvent::Paint: {
            if (native.windowClass && native.windowClass->paintsItself
                && !native.widget->property("plOwnerDrawn").toBool())
                return false;
            ++g_widgetEventDepth;
            {
                QPainter painter(native.widget.data());
                std::unique_ptr<DeviceContext> dc = MakeDeviceContext(painter);
                WindowAccess::Paint(window, *dc);
            }
            --g_widgetEventDepth;
            return true;
        }
        case QEvent::Resize: {
            auto* resize = static_cast<QResizeEvent*>(event);
            if (QMenuBar* bar = native.menuBar.data())
                bar->setGeometry(0, 0, resize->size().width(), bar->sizeHint().height());
            ++g_widgetEventDepth;
            WindowAccess::Size(window, resize->size().width(), resize->size().height());
            --g_widgetEventDepth;
            return false;
        }
        case QEvent::Move: FitFirstFrame(*native.widget); return false;
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            ++g_widgetEventDepth;
            WindowAccess::Focus(window, event->type() == QEvent::FocusIn);
            --g_widgetEventDepth;
            return false;
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop: {
            // Files go to the window that takes them: this one, or the nearest that holds it
            // (an edit field inside such a window takes no files, as on the original platform).
            auto* drag = static_cast<QDropEvent*>(event);
            Window* target = FileTarget(window);
            const std::vector<std::string> paths = target != nullptr ? LocalFiles(drag->mimeData())
                                                                     : std::vector<std::string>();
            if (paths.empty())
                return false;
            drag->acceptProposedAction();
            if (event->type() == QEvent::Drop) {
                ++g_widgetEventDepth;
                WindowAccess::DropFiles(*target, paths);
                --g_widgetEventDepth;
            }
            return true;
        }
        case QEvent::Close:
            // The close button asks; the window decides in OnClose, outside this event.
            event->ignore();
            window.PostClose();
            return true;
        default:
            return false;
        }
    }
};

WindowRouter& TheWindowRouter()
{
    WindowRouter* router = g_windowRouter.load();
    if (!router) {
        MessageLoop::Initialise();
        router = new WindowRouter();   // lives as long as the application
        g_windowRouter.store(router);
    }
    return *router;
}

QWidget* MakePlainWidget(QWidget* parent, bool dialog)
{
    if (parent)
        return new QWidget(parent);
    return new QWidget(nullptr, dialog ? Qt::Dialog : Qt::Window);
}


// The command items of a popup and of the popups inside it.
template <typename Visit>
void ForEachCommandAction(QMenu& menu, const Visit& visit)
{
    for (QAction* action : menu.actions()) {
        if (QMenu* sub = action->menu())
            ForEachCommandAction(*sub, visit);
        else if (!action->isSeparator())
            visit(*action);
    }
}

// The popup and every popup inside it.
template <typename Visit>
void ForEachPopup(QMenu& menu, const Visit& visit)
{
    visit(menu);
    for (QAction* action : menu.actions()) {
        if (QMenu* sub = action->menu())
            ForEachPopup(*sub, visit);
    }
}

// Before the popup opens, the window (found by its serial, so a window gone meanwhile is
// left alone) sets the state of each of the popup's own command items.
void UpdatePopup(uint64_t serial, QMenu& popup)
{
    for (QAction* action : popup.actions()) {
        if (action->menu() != nullptr || action->isSeparator())
            continue;
        auto found = g_bySerial.find(serial);
        if (found == g_bySerial.end())
            return;
        bool enabled = action->isEnabled();
        bool checked = action->isChecked();
        if (!WindowAccess::UpdateMenuItem(*found->second, action->data().toInt(), enabled, checked))
            continue;
        action->setEnabled(enabled);
        action->setCheckable(checked || action->isCheckable());
        action->setChecked(checked);
    }
}

// A chosen item's command is posted to the window, as the menu loop of the original platform
// does once the menu has closed. A check mark stays as the window set it: choosing an item
// does not toggle it.
void ConnectCommand(uint64_t serial, QAction& action)
{
    const int id = action.data().toInt();
    QObject::connect(&action, &QAction::triggered, [serial, id, pointer = QPointer<QAction>(&action)](bool checked) {
        if (pointer && pointer->isCheckable()) {
            const QSignalBlocker blocker(pointer.data());
            pointer->setChecked(!checked);
        }
        auto found = g_bySerial.find(serial);
        if (found != g_bySerial.end())
            found->second->PostMessage(MessageCommand, static_cast<uintptr_t>(id), 0);
    });
}

void ReadMenu(const QList<QAction*>& actions, Menu& shown)
{
    for (QAction* action : actions) {
        if (action->isSeparator())
            shown.AppendSeparator();
        else if (QMenu* sub = action->menu()) {
            Menu& popup = shown.AppendSubMenu(FromQString(action->text()), nullptr, action->isEnabled(),
                                              action->isChecked());
            ReadMenu(sub->actions(), popup);
        } else
            shown.AppendItem(FromQString(action->text()), action->data().toInt(), action->isEnabled(),
                             action->isChecked());
    }
}

} // namespace

void PaintWindow(Window& window, DeviceContext& dc)
{
    ++g_widgetEventDepth;
    WindowAccess::Paint(window, dc);
    --g_widgetEventDepth;
}

QWidget* NativeWidget(const Window& window)
{
    return WindowAccess::Native(const_cast<Window&>(window)).widget.data();
}

void HideHandingKeyboardBack(QWidget& dialog, QWidget* before)
{
    // The dialog may have hidden itself as it finished (Escape, Cancel): it had the keyboard when
    // it still has it, or when no window has it now.
    const QWidget* active = QApplication::activeWindow();
    const bool hadKeyboard = dialog.isWindow() && (active == nullptr || active == &dialog);
    dialog.hide();
    if (!hadKeyboard)
        return;
    QWidget* next = before != nullptr && before->isVisible() ? before : nullptr;
    if (next == nullptr)
    {
        Window* main = MessageLoop::GetMainWindow();
        next = main != nullptr ? NativeWidget(*main) : nullptr;
    }
    if (next != nullptr && next->window() != &dialog && next->window()->isVisible())
        next->window()->activateWindow();
}

QMenuBar* NativeMenuBar(const Window& window)
{
    return WindowAccess::Native(const_cast<Window&>(window)).menuBar.data();
}

Window* WindowOfWidget(const QObject* widget)
{
    auto found = g_byWidget.find(widget);
    if (found != g_byWidget.end())
        return found->second;
    auto inner = g_byInputWidget.find(widget);
    return inner == g_byInputWidget.end() ? nullptr : inner->second;
}

Window::Window()
    : m_native(std::make_unique<Native>())
{
}

Window::~Window()
{
    *m_native->alive = false;
    Destroy();
}

bool Window::Create(const std::string& className, const std::string& text, uint32_t style, const Rect& rect,
                    Window* parent, int id)
{
    if (IsCreated() || (parent && !parent->IsCreated()))
        return false;
    WindowRouter& router = TheWindowRouter();
    RegisterStandardControls();
    Native& native = *m_native;
    bool topLevel = !parent || (style & StylePopup) != 0;
    QWidget* parentWidget = parent ? parent->m_native->widget.data() : nullptr;

    native.windowClass = FindWindowClass(className);
    QWidget* widget;
    if (native.windowClass && native.windowClass->make) {
        widget = native.windowClass->make(topLevel ? nullptr : parentWidget, style);
    } else {
        widget = MakePlainWidget(topLevel ? nullptr : parentWidget, className == DialogClassName);
        // A dialog takes the keyboard when clicked or given it, but is no stop of the Tab round:
        // its controls are, and it shows no focus of its own.
        widget->setFocusPolicy(className == DialogClassName ? Qt::ClickFocus : Qt::StrongFocus);
    }
    if (!widget)
        return false;
    // A top-level window with a parent stays above it.
    if (topLevel && parentWidget) {
        Qt::WindowFlags flags = widget->windowFlags();
        widget->setParent(parentWidget, flags | Qt::Window);
    }

    native.serial = g_nextWindowSerial++;
    native.widget = widget;
    m_className = className;
    m_id = id;
    m_style = style;
    m_parent = parent;
    if (parent)
        parent->m_children.push_back(this);
    g_bySerial[native.serial.load()] = this;
    g_byWidget[widget] = this;
    widget->installEventFilter(&router);
    // Mouse moves reach every window, not only while a button is held.
    widget->setMouseTracking(true);
    if (native.acceptsFiles)
        widget->setAcceptDrops(true);
    if (native.windowClass && native.windowClass->inputWidget) {
        if (QWidget* input = native.windowClass->inputWidget(widget)) {
            native.inputWidget = input;
            g_byInputWidget[input] = this;
            input->installEventFilter(&router);
            input->setMouseTracking(true);
        }
    }

    SetText(text);
    widget->setGeometry(ToQRect(rect));
    widget->setEnabled((style & StyleDisabled) == 0);
    if (style & StyleVisible)
        widget->show();
    return true;
}

void Window::StopTimers()
{
    Native& native = *m_native;
    for (const auto& timer : native.timers) {
        if (WindowRouter* router = g_windowRouter.load()) {
            router->killTimer(timer.second);
            router->timers.erase(timer.second);
        }
    }
    native.timers.clear();
}

bool Window::TakeOver(Window& other)
{
    Native& native = *m_native;
    Native& theirs = *other.m_native;
    if (&other == this || IsCreated() || !other.IsCreated() || theirs.takenBy != nullptr || theirs.takenFrom != nullptr
        || theirs.widget.isNull())
        return false;
    native.serial = g_nextWindowSerial++;
    native.widget = theirs.widget;
    native.inputWidget = theirs.inputWidget;
    native.windowClass = theirs.windowClass;
    native.text = theirs.text;
    native.takenFrom = &other;
    theirs.takenBy = this;
    m_className = other.m_className;
    m_id = other.m_id;
    m_style = other.m_style;
    // The window stays among its parent's children as the other object.
    m_parent = other.m_parent;
    g_bySerial[native.serial.load()] = this;
    g_byWidget[native.widget.data()] = this;
    if (QWidget* input = native.inputWidget.data())
        g_byInputWidget[input] = this;
    return true;
}

void Window::GiveBack()
{
    Native& native = *m_native;
    Window* owner = native.takenFrom;
    if (owner == nullptr)
        return;
    StopTimers();
    g_bySerial.erase(native.serial.load());
    native.serial = 0;
    if (QWidget* widget = native.widget.data())
        g_byWidget[widget] = owner;
    if (QWidget* input = native.inputWidget.data())
        g_byInputWidget[input] = owner;
    native.widget = nullptr;
    native.inputWidget = nullptr;
    native.windowClass = nullptr;
    owner->m_native->takenBy = nullptr;
    native.takenFrom = nullptr;
    m_parent = nullptr;
}

Window* Window::GetTakenFrom() const
{
    return m_native->takenFrom;
}

void Window::Destroy()
{
    Native& native = *m_native;
    if (!native.serial)
        return;
    // A taken-over window stays with its own object.
    if (native.takenFrom != nullptr) {
        GiveBack();
        return;
    }
    if (native.takenBy != nullptr)
        native.takenBy->GiveBack();
    if (*native.alive)
        OnDestroy();
    for (Window* child : std::vector<Window*>(m_children))
        child->Destroy();
    StopTimers();
    g_bySerial.erase(native.serial.load());
    native.serial = 0;
    if (QWidget* input = native.inputWidget.data()) {
        g_byInputWidget.erase(input);
        if (WindowRouter* router = g_windowRouter.load())
            input->removeEventFilter(router);
    }
    native.inputWidget = nullptr;
    if (QWidget* widget = native.widget.data()) {
        g_byWidget.erase(widget);
        if (WindowRouter* router = g_windowRouter.load())
            widget->removeEventFilter(router);
        native.widget = nullptr;
        widget->hide();
        if (g_widgetEventDepth > 0)
            widget->deleteLater();
        else
            delete widget;
    }
    if (m_parent) {
        auto& siblings = m_parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        m_parent = nullptr;
    }
    m_modalEnded = true;
    if (MessageLoop::GetMainWindow() == this) {
        MessageLoop::SetMainWindow(nullptr);
        MessageLoop::Quit(0);
    }
}

bool Window::SetMenuBar(const Menu* menu)
{
    Native& native = *m_native;
    QWidget* widget = native.widget.data();
    if (widget == nullptr || !widget->isWindow())
        return false;
    if (QMenuBar* old = native.menuBar.data()) {
        native.menuBar = nullptr;
        old->hide();
        old->deleteLater();   // it may be the sender of the notification being handled
    }
    if (menu == nullptr)
        return true;
    auto* bar = new QMenuBar(widget);   // owned by the window's widget
    bar->setNativeMenuBar(false);
    FillNativeMenu(*bar, *menu);
    const uint64_t serial = native.serial.load();
    for (QAction* action : bar->actions()) {
        if (QMenu* popup = action->menu()) {
            ForEachCommandAction(*popup, [serial](QAction& command) { ConnectCommand(serial, command); });
            ForEachPopup(*popup, [serial](QMenu& each) {
                QObject::connect(&each, &QMenu::aboutToShow, [serial, pointer = QPointer<QMenu>(&each)] {
                    if (pointer)
                        UpdatePopup(serial, *pointer);
                });
            });
        } else if (!action->isSeparator()) {
            ConnectCommand(serial, *action);
        }
    }
    native.menuBar = bar;
    bar->setGeometry(0, 0, widget->width(), bar->sizeHint().height());
    bar->raise();
    bar->show();
    return true;
}

bool Window::HasMenuBar() const
{
    return !m_native->menuBar.isNull();
}

int Window::GetMenuBarHeight() const
{
    const QMenuBar* bar = m_native->menuBar.data();
    return bar != nullptr ? bar->sizeHint().height() : 0;
}

void Window::GetMenuBarState(Menu& shown) const
{
    shown.RemoveAll();
    if (const QMenuBar* bar = m_native->menuBar.data())
        ReadMenu(bar->actions(), shown);
}

bool Window::IsCreated() const
{
    return m_native->serial != 0;
}

std::string Window::GetText() const
{
    const Native& native = *m_native;
    QWidget* widget = native.widget.data();
    if (widget && native.windowClass && native.windowClass->getText && !widget->isWindow())
        return native.windowClass->getText(widget);
    return native.text;
}

void Window::SetText(const std::string& text)
{
    Native& native = *m_native;
    native.text = text;
    QWidget* widget = native.widget.data();
    if (!widget)
        return;
    if (widget->isWindow())
        widget->setWindowTitle(ToQString(text));
    else if (native.windowClass && native.windowClass->setText)
        native.windowClass->setText(widget, text);
}

Rect Window::GetRect() const
{
    QWidget* widget = m_native->widget.data();
    if (!widget)
        return Rect{};
    // A window's position is its frame's (the toolkit's pos), its size the client area's. The
    // offscreen toolkit draws no frame but counts one: there the client area is the window.
    if (widget->isWindow() && !MessageLoop::IsOffscreen())
        return FromQRect(QRect(widget->pos(), widget->size()));
    return FromQRect(widget->geometry());
}

void Window::SetRect(const Rect& rect)
{
    QWidget* widget = m_native->widget.data();
    if (!widget)
        return;
    if (widget->isWindow() && !MessageLoop::IsOffscreen())
    {
        // Placed by its frame: a window manager puts the title bar at the point instead of
        // the client area, which would leave the title bar above the screen at 0, 0.
        const QRect target = ToQRect(rect);
        widget->resize(target.size());
        widget->move(target.topLeft());
        return;
    }
    widget->setGeometry(ToQRect(rect));
}

Rect Window::GetFrameRect() const
{
    QWidget* widget = m_native->widget.data();
    if (!widget)
        return Rect{};
    return FromQRect(widget->isWindow() && !MessageLoop::IsOffscreen() ? widget->frameGeometry() : widget->geometry());
}

Rect Window::GetClientRect() const
{
    QWidget* widget = m_native->widget.data();
    return widget ? Rect{0, 0, widget->width(), widget->height()} : Rect{};
}

uint32_t Window::GetStyle() const
{
    uint32_t style = m_style & ~(StyleVisible | StyleDisabled);
    if (QWidget* widget = m_native->widget.data()) {
        if (!widget->isHidden())
            style |= StyleVisible;
        if (widget->testAttribute(Qt::WA_ForceDisabled))
            style |= StyleDisabled;
    }
    return style;
}

void Window::SetStyle(uint32_t style)
{
    m_style = style;
    if (!IsCreated())
        return;
    Enable((style & StyleDisabled) == 0);
    Show((style & StyleVisible) != 0);
}

bool Window::IsVisible() const
{
    QWidget* widget = m_native->widget.data();
    return widget && widget->isVisible();
}

void Window::Show(bool show)
{
    QWidget* widget = m_native->widget.data();
    if (widget == nullptr)
        return;
    if (show)
        widget->setVisible(true);
    else
        HideHandingOn(*this, *widget);
}

bool Window::IsEnabled() const
{
    QWidget* widget = m_native->widget.data();
    return widget && !widget->testAttribute(Qt::WA_ForceDisabled);
}

void Window::Enable(bool enable)
{
    if (QWidget* widget = m_native->widget.data())
        widget->setEnabled(enable);
}

bool Window::IsTopLevel() const
{
    QWidget* widget = m_native->widget.data();
    return widget && widget->isWindow();
}

void Window::Activate()
{
    if (QWidget* widget = m_native->widget.data()) {
        widget->window()->activateWindow();
        if (!MessageLoop::IsOffscreen())
            widget->window()->raise();
        QApplication::processEvents();
    }
}

void Window::SetFont(const Font& font)
{
    if (QWidget* widget = m_native->widget.data())
        widget->setFont(NativeFont(font));
}

void Window::SetIcon(const Image& icon)
{
    if (QWidget* widget = m_native->widget.data())
        widget->setWindowIcon(QIcon(QPixmap::fromImage(NativeImage(icon))));
}

void Window::SetToolTipText(const std::string& text)
{
    if (QWidget* widget = m_native->widget.data())
        widget->setToolTip(ToQString(text));
}

std::string Window::GetToolTipText() const
{
    QWidget* widget = m_native->widget.data();
    return widget ? FromQString(widget->toolTip()) : std::string();
}

void Window::AcceptFiles(bool accept)
{
    m_native->acceptsFiles = accept;
    if (QWidget* widget = m_native->widget.data())
        widget->setAcceptDrops(accept);
}

bool Window::IsAcceptingFiles() const
{
    return m_native->acceptsFiles;
}

void Window::SetMinimumSize(Size size)
{
    if (QWidget* widget = m_native->widget.data())
        widget->setMinimumSize(size.width, size.height);
}

Size Window::GetMinimumSize() const
{
    QWidget* widget = m_native->widget.data();
    return widget ? Size{widget->minimumWidth(), widget->minimumHeight()} : Size{};
}

Font Window::GetFont() const
{
    QWidget* widget = m_native->widget.data();
    return MakeFont(widget ? widget->font() : QApplication::font());
}

Point Window::ClientToScreen(Point point) const
{
    QWidget* widget = m_native->widget.data();
    if (!widget)
        return point;
    QPoint global = widget->mapToGlobal(QPoint(point.x, point.y));
    return Point{global.x(), global.y()};
}

Point Window::ScreenToClient(Point point) const
{
    QWidget* widget = m_native->widget.data();
    if (!widget)
        return point;
    QPoint local = widget->mapFromGlobal(QPoint(point.x, point.y));
    return Point{local.x(), local.y()};
}

Rect Window::GetScreenRect() const
{
    QWidget* widget = m_native->widget.data();
    if (!widget)
        return Rect{};
    Point topLeft = ClientToScreen(Point{0, 0});
    return Rect{topLeft.x, topLeft.y, topLeft.x + widget->width(), topLeft.y + widget->height()};
}

Window* Window::FindChild(int id) const
{
    for (Window* child : m_children) {
        if (child->m_id == id)
            return child;
    }
    return nullptr;
}

bool Window::SetFocus()
{
    QWidget* widget = m_native->widget.data();
    if (!widget || !widget->isEnabled() || widget->focusPolicy() == Qt::NoFocus)
        return false;
    widget->setFocus(Qt::OtherFocusReason);
    return widget->window()->focusWidget() == widget;
}

bool Window::HasFocus() const
{
    QWidget* widget = m_native->widget.data();
    return widget && widget->window()->focusWidget() == widget;
}

bool Window::FocusNextChild(Window* from)
{
    const std::size_t count = m_children.size();
    std::size_t start = 0;
    for (std::size_t i = 0; i < count; ++i)
        if (m_children[i] == from)
            start = i + 1;
    for (std::size_t n = 0; n < count; ++n) {
        Window* candidate = m_children[(start + n) % count];
        if (candidate != from && candidate->IsEnabled() && candidate->IsVisible() && candidate->SetFocus())
            return true;
    }
    return false;
}

Window* Window::GetFocus()
{
    QWidget* focus = QApplication::focusWidget();
    auto found = g_byWidget.find(focus);
    return found == g_byWidget.end() ? nullptr : found->second;
}

bool Window::SetTimer(int id, int milliseconds)
{
    Native& native = *m_native;
    if (!IsCreated())
        return false;
    WindowRouter& router = TheWindowRouter();
    KillTimer(id);
    int routerId = router.startTimer(std::max(milliseconds, kMinimumTimerPeriod), Qt::PreciseTimer);
    if (routerId == 0)
        return false;
    router.timers[routerId] = std::make_pair(native.serial.load(), id);
    native.timers[id] = routerId;
    return true;
}

bool Window::KillTimer(int id)
{
    Native& native = *m_native;
    auto found = native.timers.find(id);
    if (found == native.timers.end())
        return false;
    WindowRouter& router = TheWindowRouter();
    router.killTimer(found->second);
    router.timers.erase(found->second);
    native.timers.erase(found);
    return true;
}

bool Window::PostMessage(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    uint64_t serial = m_native->serial;
    WindowRouter* router = g_windowRouter.load();
    if (!serial || !router)
        return false;
    QCoreApplication::postEvent(router, new WindowEvent(MessageEventType(), serial, message, wParam, lParam));
    return true;
}

intptr_t Window::SendMessage(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    if (!IsCreated())
        return 0;
    return OnMessage(message, wParam, lParam);
}

void Window::PostClose()
{
    uint64_t serial = m_native->serial;
    WindowRouter* router = g_windowRouter.load();
    if (serial && router)
        QCoreApplication::postEvent(router, new WindowEvent(CloseEventType(), serial, 0, 0, 0));
}

void Window::Notify(int code)
{
    if (IsCreated())
        OnNotify(code);
}

void Window::Invalidate()
{
    if (QWidget* widget = m_native->widget.data())
        widget->update();
}

void Window::Update()
{
    if (QWidget* widget = m_native->widget.data())
        widget->repaint();
}

bool Window::Render(Image& image)
{
    QWidget* widget = m_native->widget.data();
    if (!widget)
        return false;
    QImage rendered = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (rendered.isNull())
        return false;
    NativeImage(image) = rendered;
    return true;
}

bool Window::SaveImage(const std::string& path)
{
    Image image;
    return Render(image) && image.Save(path);
}

int Window::RunModal()
{
    QWidget* widget = m_native->widget.data();
    if (!widget || !widget->isWindow() || m_modal)
        return -1;
    std::shared_ptr<bool> alive = m_native->alive;
    m_modal = true;
    m_modalEnded = false;
    m_modalResult = -1;
    // Modality takes effect only while the window is hidden.
    widget->hide();
    widget->setWindowModality(Qt::ApplicationModal);
    widget->show();
    widget->activateWindow();
    MessageLoop::PumpModalUntil([this, alive] { return !*alive || m_modalEnded; });
    if (!*alive)
        return -1;
    m_modal = false;
    if (QWidget* still = m_native->widget.data()) {
        HideHandingOn(*this, *still);
        still->setWindowModality(Qt::NonModal);
    }
    return m_modalEnded ? m_modalResult : -1;
}

void Window::EndModal(int result)
{
    if (!m_modal)
        return;
    m_modalResult = result;
    m_modalEnded = true;
    if (QWidget* widget = m_native->widget.data())
        HideHandingOn(*this, *widget);
}

intptr_t Window::OnMessage(uint32_t, uintptr_t, intptr_t)
{
    return 0;
}

void Window::OnTimer(int)
{
}

void Window::OnPaint(DeviceContext&)
{
}

void Window::OnSize(int, int)
{
}

void Window::OnClose()
{
    Destroy();
}

void Window::OnDestroy()
{
}

void Window::OnFocus(bool)
{
}

bool Window::OnKeyDown(int)
{
    return false;
}

bool Window::OnKeyUp(int)
{
    return false;
}

bool Window::OnMouseDown(int, Point)
{
    return false;
}

bool Window::OnMouseUp(int, Point)
{
    return false;
}

bool Window::OnMouseMove(Point)
{
    return false;
}

void Window::OnChildMouseMove(Window&)
{
}

bool Window::OnDoubleClick(int, Point)
{
    return false;
}

bool Window::OnContextMenu(Point)
{
    return false;
}

bool Window::OnMouseWheel(int, Point)
{
    return false;
}

int Window::GetMouseKeyFlags()
{
    return g_mouseKeyFlags;
}

void Window::OnDropFiles(const std::vector<std::string>&)
{
}

bool Window::OnUpdateMenuItem(int, bool&, bool&)
{
    return false;
}

void Window::OnNotify(int code)
{
    if (m_parent != nullptr)
        m_parent->SendMessage(MessageCommand, static_cast<uintptr_t>(m_id & 0xFFFF) | static_cast<uintptr_t>(code & 0xFFFF) << 16,
                              reinterpret_cast<intptr_t>(this));
}

} // namespace platform
