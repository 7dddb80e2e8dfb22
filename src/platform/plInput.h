#pragma once
// Keyboard and mouse input made by the program, delivered as the user's input would be: the
// window's input notifications see it first, then the widget. Tests drive controls with it;
// it works without a display.

#include "plRect.h"

#include <string>
#include <vector>

namespace platform {

class Window;

class Input
{
public:
    // A key pressed (with the text it types, if any) and released. Keys are KeyCode values or
    // upper-case letters and digits.
    static void KeyDown(Window& window, int key, const std::string& text = std::string());
    static void KeyUp(Window& window, int key);
    static void PressKey(Window& window, int key, const std::string& text = std::string());
    // Each character typed as one key pressed and released.
    static void TypeText(Window& window, const std::string& text);

    // Mouse input at a point of the window's client area; buttons are MouseButton values.
    // The cursor moves to the point.
    static void MouseDown(Window& window, int button, Point point);
    static void MouseUp(Window& window, int button, Point point);
    static void MouseMove(Window& window, Point point);
    static void DoubleClick(Window& window, int button, Point point);
    // Down and up at the point.
    static void Click(Window& window, int button, Point point);
    // A right click's context-menu request at the point.
    static void ContextMenu(Window& window, Point point);
    // Chooses the command item of the window's menu bar as the user does: its popup opens
    // (so the window updates the items' states), then the item is clicked. True when the item
    // was there and enabled, so that its command is on its way; false otherwise.
    static bool ChooseMenuBarItem(Window& window, int id);
    // The wheel turned by delta (120 per notch, positive away from the user) over the point.
    static void Wheel(Window& window, int delta, Point point);
    // Local files dragged from another program and dropped at the point of the window's client
    // area: the drag enters the top-level window there, as the display's drag protocol delivers
    // it, and the toolkit chooses the window that takes it (this one or a parent that accepts
    // files). True when a window took the drop.
    static bool DropFiles(Window& window, Point point, const std::vector<std::string>& paths);
    // Shift (4) and Ctrl (8) held during the mouse input that follows; 0 releases them.
    static void HoldKeys(int keyFlags);
};

} // namespace platform
