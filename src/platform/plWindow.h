#pragma once
// A window of the user interface: a layer object backed by a widget of the toolkit
// underneath. The object outlives its widget: Create makes the widget, Destroy (or the
// destructor) removes it. Everything here belongs to the user-interface thread, except
// PostMessage, which any thread may call.

#include "plRect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class DeviceContext;
class Font;
class Image;
class Menu;

// Style bits, with the values of the original platform so that stored styles keep meaning.
enum WindowStyle : uint32_t
{
    StyleOverlapped = 0x00000000,   // a top-level window with a frame
    StylePopup = 0x80000000,        // a top-level window
    StyleChild = 0x40000000,        // a window inside its parent
    StyleVisible = 0x10000000,
    StyleDisabled = 0x08000000,
    StyleBorder = 0x00800000,
    StyleCaption = 0x00C00000,
    StyleTabStop = 0x00010000,
};

// The first message number free for the program's own messages.
const uint32_t MessageUser = 0x0400;
// A control's notification to its parent: wParam = control id | notification code << 16,
// lParam = the control's Window*.
const uint32_t MessageCommand = 0x0111;

// Virtual key codes of the keyboard notifications, with the values of the original platform;
// letters and digits are their upper-case character codes.
enum KeyCode : int
{
    KeyBack = 0x08,
    KeyTab = 0x09,
    KeyReturn = 0x0D,
    KeyShift = 0x10,
    KeyControl = 0x11,
    KeyEscape = 0x1B,
    KeySpace = 0x20,
    KeyPageUp = 0x21,
    KeyPageDown = 0x22,
    KeyEnd = 0x23,
    KeyHome = 0x24,
    KeyLeft = 0x25,
    KeyUp = 0x26,
    KeyRight = 0x27,
    KeyDown = 0x28,
    KeyDelete = 0x2E,
    KeyApps = 0x5D,   // the context-menu key
    KeyF1 = 0x70,
    KeyF2 = 0x71,
    KeyOther = 0xFF,   // any other key (punctuation and the rest)
};

// Mouse buttons of the mouse notifications.
enum MouseButton : int
{
    MouseLeft = 1,
    MouseRight = 2,
    MouseMiddle = 4,
};

// The class name of dialog windows.
extern const char* const DialogClassName;

class Window
{
public:
    Window();
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Makes the widget. Without a parent, or with StylePopup, the window is top-level and its
    // rectangle is on the screen; otherwise it lies inside the parent, which must be created.
    // The class name picks the widget kind (the dialog class, or a control class the layer
    // knows; any other name gives a plain window). Visible only with StyleVisible. False when
    // the window exists already or the parent is not created.
    bool Create(const std::string& className, const std::string& text, uint32_t style, const Rect& rect,
                Window* parent = nullptr, int id = 0);
    // Notifies OnDestroy, destroys the children, then removes the widget; waiting messages and
    // timers of the window are dropped. Destroying the main window ends the message loop.
    void Destroy();
    bool IsCreated() const;

    // Takes over the created window of another object, as subclassing does: from then on the
    // window's input, focus, size and control notifications reach this object, and this
    // object's operations act on that window, which the other object keeps. GiveBack (also
    // done by Destroy and the destructor) hands it back. When the window is destroyed while it
    // is taken over, this object lets go of it first and is left without a window. False when
    // this object has a window, the other has none, or the window is taken over already.
    bool TakeOver(Window& other);
    // Hands a taken-over window back to its object; nothing when none is held.
    void GiveBack();
    // The object whose window this one has taken over, or null.
    Window* GetTakenFrom() const;

    const std::string& GetClassName() const { return m_className; }
    int GetId() const { return m_id; }
    void SetId(int id) { m_id = id; }
    std::string GetText() const;
    void SetText(const std::string& text);

    // Child windows: in the parent's client area. Top-level windows: the client area's size
    // at the top-left corner of the window on the screen, the frame a window manager draws
    // around it included (without one, the client area on the screen), so a window placed at
    // a point shows its title bar there. Empty while not created.
    Rect GetRect() const;
    void SetRect(const Rect& rect);
    // Top-level windows: the window on the screen with the frame a window manager drew
    // around it (the client area while it has none). When a window manager first frames it,
    // a top-level window that would reach past the work area is moved, and made smaller where
    // it must, so that its whole frame lies on the work area. Empty while not created.
    Rect GetFrameRect() const;
    // The client area: 0, 0, width, height.
    Rect GetClientRect() const;

    // The style bits; StyleVisible and StyleDisabled follow Show and Enable.
    uint32_t GetStyle() const;
    // Applies StyleVisible and StyleDisabled; the other bits are kept as given.
    void SetStyle(uint32_t style);
    bool IsVisible() const;
    void Show(bool show);
    bool IsEnabled() const;
    void Enable(bool enable);
    bool IsTopLevel() const;
    // Makes the top-level window that holds this one the active window, so that focus changes
    // inside it are notified.
    void Activate();

    // The font of the window's text; a window without its own font answers the application's.
    void SetFont(const Font& font);
    Font GetFont() const;
    // The picture of a top-level window's title bar and task-bar entry.
    void SetIcon(const Image& icon);
    // The text shown when the mouse rests over the window; empty shows none.
    void SetToolTipText(const std::string& text);
    std::string GetToolTipText() const;
    // Files dragged from another program (a file manager) may be dropped on the window, and on
    // its children that take no drops of their own: OnDropFiles receives them. Off by default.
    void AcceptFiles(bool accept);
    bool IsAcceptingFiles() const;
    // The smallest client size the user can drag a top-level window to; 0, 0 for none.
    void SetMinimumSize(Size size);
    Size GetMinimumSize() const;

    // Points between the window's client area and the screen.
    Point ClientToScreen(Point point) const;
    Point ScreenToClient(Point point) const;
    // The window's rectangle on the screen (empty while not created).
    Rect GetScreenRect() const;

    Window* GetParent() const { return m_parent; }
    // The created child windows, in the order of their creation.
    std::vector<Window*> GetChildren() const { return m_children; }
    // The first child window with that id, or null.
    Window* FindChild(int id) const;

    // Gives the keyboard focus to this window; false when it cannot take it.
    bool SetFocus();
    // True when this window has the focus within its top-level window.
    bool HasFocus() const;
    // The window that has the focus in the active top-level window, or null.
    static Window* GetFocus();
    // The keys and buttons held during the mouse notification being handled, as the original
    // platform's flags: 1 left button, 2 right button, 4 Shift, 8 Ctrl, 0x10 middle button.
    static int GetMouseKeyFlags();
    // Moves the focus from `from` to the next enabled, visible child after it (wrapping round),
    // as a dialog's next-control message does; false when no other child can take it.
    bool FocusNextChild(Window* from);

    // Starts, or restarts with the new period, the timer `id` of this window; OnTimer is called
    // with the id each time it expires. Periods below 10 ms count as 10 ms, as on the original
    // platform. False when not created.
    bool SetTimer(int id, int milliseconds);
    // Stops the timer; false when the window has no such timer.
    bool KillTimer(int id);

    // Queues a message for OnMessage; false when the window is not created. Any thread.
    bool PostMessage(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0);
    // Calls OnMessage now, on the calling thread; 0 when not created.
    intptr_t SendMessage(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0);
    // Queues a request to close, as the window's close button does: OnClose follows.
    void PostClose();

    // Raises a control notification as the user's input does: OnNotify follows at once.
    void Notify(int code);

    // Asks for a repaint (OnPaint follows from the message loop).
    void Invalidate();
    // Repaints now when a repaint is waiting.
    void Update();
    // Renders the window and its children into a picture of its client size; false when
    // not created.
    bool Render(Image& image);
    // Render, saved as a PNG file.
    bool SaveImage(const std::string& path);

    // The menu bar of a top-level window, built from the menu as it is now: the window keeps
    // no reference to the menu, so a changed menu is attached again. A chosen item posts
    // MessageCommand with its id (wParam = id, lParam = 0); a disabled item cannot be chosen.
    // Before a popup of the bar opens, OnUpdateMenuItem gives its items the state they show.
    // A null menu removes the bar. False when the window is not a created top-level window.
    bool SetMenuBar(const Menu* menu);
    bool HasMenuBar() const;
    // The height the bar covers at the top of the client area (0 without a bar): the window's
    // own layout starts its children below it.
    int GetMenuBarHeight() const;
    // Fills `shown` with what the bar shows now (texts, ids, enabled and checked states,
    // separators, popups); empty without a bar.
    void GetMenuBarState(Menu& shown) const;

    // Shows the top-level window modal and runs a message loop until EndModal, Destroy, Quit or
    // a stop signal the loop handles meanwhile. Answers the EndModal result, -1 when the loop
    // ended otherwise or the window is not a created top-level window or runs modal already.
    int RunModal();
    // Ends the modal loop with the result and hides the window.
    void EndModal(int result);
    bool IsModal() const { return m_modal; }

protected:
    // A posted or sent message; the answer goes back to SendMessage. The base answers 0.
    virtual intptr_t OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam);
    virtual void OnTimer(int id);
    // Draws the client area; the context draws onto the window. Plain windows only.
    virtual void OnPaint(DeviceContext& dc);
    virtual void OnSize(int width, int height);
    // The user or the program asks the window to close. The base destroys the window.
    virtual void OnClose();
    // The widget is about to go; the children still exist.
    virtual void OnDestroy();
    virtual void OnFocus(bool gained);

    // Keyboard and mouse input before the widget sees it. Answer true to consume it (the
    // widget then never sees it); the base answers false. Keys are KeyCode values, points are
    // in the client area, buttons MouseButton values.
    virtual bool OnKeyDown(int key);
    virtual bool OnKeyUp(int key);
    virtual bool OnMouseDown(int button, Point point);
    virtual bool OnMouseUp(int button, Point point);
    virtual bool OnMouseMove(Point point);
    // The mouse moved over a direct child (after the child's own OnMouseMove).
    virtual void OnChildMouseMove(Window& child);
    virtual bool OnDoubleClick(int button, Point point);
    // A right click or the context-menu key; the point is on the screen. True when handled.
    virtual bool OnContextMenu(Point screenPoint);
    // The mouse wheel turned by delta (120 per notch, positive away from the user).
    virtual bool OnMouseWheel(int delta, Point point);
    // Before a popup of the menu bar opens, once for each of its command items: set the state
    // the item shows and answer true, or answer false to leave it as it is (the base).
    virtual bool OnUpdateMenuItem(int id, bool& enabled, bool& checked);
    // Local files dropped on the window (AcceptFiles): their full paths, in the order of the
    // drag. The base does nothing.
    virtual void OnDropFiles(const std::vector<std::string>& paths);
    // A notification of the control (clicked, text changed, selection confirmed, focus lost;
    // codes of the control classes). The base sends the parent MessageCommand.
    virtual void OnNotify(int code);

private:
    friend struct WindowAccess;   // the layer's event routing
    struct Native;

    std::string m_className;
    int m_id = 0;
    uint32_t m_style = 0;
    Window* m_parent = nullptr;
    std::vector<Window*> m_children;
    bool m_modal = false;
    bool m_modalEnded = false;
    int m_modalResult = -1;
    std::unique_ptr<Native> m_native;

    // Stops every timer of the window.
    void StopTimers();
};

} // namespace platform
