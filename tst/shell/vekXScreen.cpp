/*
 * Starts a virtual X server for a test, then looks at its screen and drives it through Xlib. Each
 * function given a display name works over connections of its own, so nothing holds a window in
 * place between calls, and one that was listed may be gone when the caller uses it. The searches
 * for the main window and for the keyboard's window filter the list of mapped windows. Clicks and
 * typing go through the XTest library, looked up at run time, and report false when it cannot be
 * had.
 */
#include "vekXScreen.h"

#include "vekUTest.h"
#include "vekUTestXServer.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <dlfcn.h>

namespace
{

// A window listed a moment ago may be gone when it is asked about (a menu that closed): the
// request fails, which Xlib's own handler would take for a fatal error and end the process.
int IgnoreXError(::Display*, XErrorEvent*)
{
    // Xlib ignores this value; the caller learns of the failure from the zero result of the
    // request itself.
    return 0;
}

// Xlib's error handler is the process's: the errors of the requests made while it lives are
// ignored, and the one before is back afterwards.
class IgnoredXErrors
{
public:
    IgnoredXErrors() : m_previous(XSetErrorHandler(IgnoreXError)) {}
    ~IgnoredXErrors() { XSetErrorHandler(m_previous); }
    // A copy would put the previous handler back a second time, perhaps over one set since.
    IgnoredXErrors(const IgnoredXErrors&) = delete;
    IgnoredXErrors& operator=(const IgnoredXErrors&) = delete;

private:
    XErrorHandler m_previous;
};

} // namespace

vekXScreen::ServerStart vekXScreen::StartServer(vekUTest& test, int check, vekUTestXServer& server, int width,
                                                int height)
{
    const std::string xvfb = vekUTestXServer::FindProgram("Xvfb");
    if (xvfb.empty())
    {
        // A missing Xvfb leaves a note and fails no check, while an Xvfb that does not start fails
        // the caller's check.
        test.AddNote("SKIPPED: Xvfb is not installed (scripts/setup.sh installs the package xvfb)");
        return ServerStart::Skipped;
    }
    return test.Assert(check, server.Start(xvfb, width, height),
                       "Xvfb did not start on any free display number from :90 to :189")
               ? ServerStart::Started
               : ServerStart::Failed;
}

bool vekXScreen::FindMainWindow(const std::string& display, Window& main)
{
    bool found = false;
    // The largest area wins and the first listed wins a tie: 800x600 (480,000) beats 640x480
    // (307,200). When no window is large enough, main keeps its old value.
    for (const Window& window : MappedWindows(display))
        if (!window.popup && window.width >= 300 && window.height >= 200 &&
            (!found || window.width * window.height > main.width * main.height))
        {
            main = window;
            found = true;
        }
    return found;
}

std::vector<vekXScreen::Window> vekXScreen::MappedWindows(const std::string& display)
{
    std::vector<Window> windows;
    ::Display* server = XOpenDisplay(display.c_str());
    if (server == nullptr)
        return windows;
    const IgnoredXErrors ignored;
    ::Window root = DefaultRootWindow(server);
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    // Only direct children of the root are listed, so their positions are screen coordinates, and
    // under a window manager that reparents windows the frames are found instead of the program's
    // own windows.
    if (XQueryTree(server, root, &root, &parent, &children, &count) != 0)
    {
        for (unsigned int i = 0; i < count; ++i)
        {
            XWindowAttributes attributes{};
            // A window that vanished since the query gives 0 here and is passed over.
            if (XGetWindowAttributes(server, children[i], &attributes) == 0 || attributes.map_state != IsViewable)
                continue;
            windows.push_back(Window{children[i], attributes.x, attributes.y, attributes.width, attributes.height,
                                     attributes.override_redirect != 0});
        }
        XFree(children);
    }
    // Errors of the requests come in before the handler is put back.
    XSync(server, False);
    XCloseDisplay(server);
    return windows;
}

unsigned long vekXScreen::KeyboardWindow(const std::string& display)
{
    ::Display* server = XOpenDisplay(display.c_str());
    if (server == nullptr)
        return 0;
    ::Window focus = 0;
    int revert = 0;
    XGetInputFocus(server, &focus, &revert);
    const ::Window root = DefaultRootWindow(server);
    XCloseDisplay(server);
    // No focus, a focus that follows the pointer and a focus on the root all count as no window,
    // the same 0 as for a display that cannot be opened.
    return focus == None || focus == PointerRoot || focus == root ? 0 : focus;
}

bool vekXScreen::KeyboardOnMappedWindow(const std::string& display)
{
    // The focus is compared with top-level windows only, so a focus on a window nested inside one
    // does not count.
    const unsigned long focus = KeyboardWindow(display);
    for (const Window& window : MappedWindows(display))
        if (focus != 0 && window.id == focus && !window.popup)
            return true;
    return false;
}

namespace
{

// The XTest extension's library, loaded once for the process; null when it cannot be.
void* XTestLibrary()
{
    // A failed load is kept as well and not tried again. The library is never closed, so the
    // functions found in it stay valid.
    static void* const library = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
    return library;
}

// Function must match the C signature of the named symbol, because the cast checks nothing.
template <typename Function>
Function XTestFunction(const char* name)
{
    void* const library = XTestLibrary();
    return library == nullptr ? nullptr : reinterpret_cast<Function>(dlsym(library, name));
}

} // namespace

bool vekXScreen::Click(const std::string& display, int x, int y)
{
    using Motion = int (*)(::Display*, int, int, int, unsigned long);
    using Button = int (*)(::Display*, unsigned int, int, unsigned long);
    const auto motion = XTestFunction<Motion>("XTestFakeMotionEvent");
    const auto button = XTestFunction<Button>("XTestFakeButtonEvent");
    if (motion == nullptr || button == nullptr)
        return false;
    ::Display* server = XOpenDisplay(display.c_str());
    if (server == nullptr)
        return false;
    // The pointer has to move first, as the button events go to whatever lies under it. Screen -1
    // is the one the pointer is on, and the 20 below are milliseconds the server waits before each
    // button event.
    motion(server, -1, x, y, 0);
    button(server, 1, True, 20);
    button(server, 1, False, 20);
    XSync(server, False);
    XCloseDisplay(server);
    return true;
}

bool vekXScreen::TypeLine(const std::string& display, const std::string& text)
{
    using Key = int (*)(::Display*, unsigned int, int, unsigned long);
    const auto key = XTestFunction<Key>("XTestFakeKeyEvent");
    if (key == nullptr)
        return false;
    ::Display* server = XOpenDisplay(display.c_str());
    if (server == nullptr)
        return false;
    // XTest takes keycodes, not characters, so Shift must be down around the key for the server to
    // make the shifted symbol of it.
    const auto press = [&](KeySym symbol, bool shifted)
    {
        const unsigned shift = XKeysymToKeycode(server, XK_Shift_L);
        const unsigned code = XKeysymToKeycode(server, symbol);
        if (shifted)
            key(server, shift, True, 0);
        key(server, code, True, 10);
        key(server, code, False, 10);
        if (shifted)
            key(server, shift, False, 0);
    };
    // Ctrl+A first: the text replaces what the field holds.
    const unsigned control = XKeysymToKeycode(server, XK_Control_L);
    key(server, control, True, 0);
    press(XK_a, false);
    // Control must be up before the text, or its letters would arrive as shortcuts.
    key(server, control, False, 0);
    for (const char c : text)
    {
        // A capital is its lower-case key with Shift: 'C' gives XK_a + 2, which is XK_c. Digits
        // and lower-case letters reach the last branch, where the character code is already the
        // keysym.
        if (c >= 'A' && c <= 'Z')
            press(XK_a + (c - 'A'), true);
        else if (c == '_')
            press(XK_underscore, true);
        else if (c == '/')
            press(XK_slash, false);
        else if (c == '.')
            press(XK_period, false);
        else if (c == '-')
            press(XK_minus, false);
        else
            press(static_cast<KeySym>(static_cast<unsigned char>(c)), false);
    }
    press(XK_Return, false);
    XSync(server, False);
    XCloseDisplay(server);
    return true;
}

bool vekXScreen::Grab(const std::string& display, int x, int y, int width, int height, std::vector<uint32_t>& pixels)
{
    ::Display* server = XOpenDisplay(display.c_str());
    if (server == nullptr)
        return false;
    bool grabbed = false;
    const int screenWidth = DisplayWidth(server, DefaultScreen(server));
    const int screenHeight = DisplayHeight(server, DefaultScreen(server));
    // XGetImage fails with an X error for a rectangle that leaves the screen, and no ignoring
    // handler is set here. On a 1920 wide screen, x 1800 with width 200 ends at 2000 and is
    // refused, with pixels left as they were.
    if (width > 0 && height > 0 && x >= 0 && y >= 0 && x + width <= screenWidth && y + height <= screenHeight)
    {
        XImage* image = XGetImage(server, DefaultRootWindow(server), x, y, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height), AllPlanes, ZPixmap);
        if (image != nullptr)
        {
            pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
            for (int row = 0; row < height; ++row)
                for (int column = 0; column < width; ++column)
                {
                    const unsigned long value = XGetPixel(image, column, row);
                    // Rows follow one another without padding: at width 100, row 2, column 3 is
                    // element 203. The top byte is set to opaque, so 0x123456 becomes 0xFF123456.
                    pixels[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column)] =
                        0xFF000000u | static_cast<uint32_t>(value & 0xFFFFFFu);
                }
            XDestroyImage(image);
            grabbed = true;
        }
    }
    XCloseDisplay(server);
    return grabbed;
}
