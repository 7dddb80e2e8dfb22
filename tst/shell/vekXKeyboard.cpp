/*
 * Sends one press and release of a key as synthetic X events over a connection of its own. It
 * settles first which window would get real keys, then sends both events there; true means a
 * keycode and a target were found, not that the program acted on the key.
 */
#include "vekXKeyboard.h"

#include <X11/Xlib.h>

bool vekXKeyboard::PressKey(const std::string& display, const std::string& key, bool alt, bool shift)
{
    Display* server = XOpenDisplay(display.c_str());
    if (server == nullptr)
        return false;
    const KeySym symbol = XStringToKeysym(key.c_str());
    const KeyCode code = symbol != NoSymbol ? XKeysymToKeycode(server, symbol) : 0;
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(server, &focus, &revert);
    const Window root = DefaultRootWindow(server);
    Window target = focus;
    // With the focus on the root, the server gives keys to the window under the pointer.
    if (focus == PointerRoot || focus == root)
    {
        Window rootUnder = 0;
        Window child = 0;
        int x = 0, y = 0, childX = 0, childY = 0;
        unsigned int mask = 0;
        // The child is None when the pointer is over the bare root, and then nothing is sent.
        target = XQueryPointer(server, root, &rootUnder, &child, &x, &y, &childX, &childY, &mask) ? child : None;
    }
    const bool sent = code != 0 && target != None;
    for (const int type : {KeyPress, KeyRelease})
    {
        if (!sent)
            break;
        XEvent event{};
        event.xkey.type = type;
        event.xkey.display = server;
        event.xkey.window = target;
        event.xkey.root = root;
        event.xkey.subwindow = None;
        event.xkey.time = CurrentTime;
        event.xkey.same_screen = True;
        event.xkey.keycode = code;
        // The event carries the modifiers itself, so Alt and Shift need no key events of their
        // own: both together give 8 | 1 = 9.
        event.xkey.state = (alt ? Mod1Mask : 0) | (shift ? ShiftMask : 0);
        XSendEvent(server, target, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
    }
    XSync(server, False);
    XCloseDisplay(server);
    return sent;
}
