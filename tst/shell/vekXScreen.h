#pragma once
// What an X server shows, read straight from the server for tests that start a program on
// it: its mapped top-level windows and the pixels of a part of its screen.

#include <cstdint>
#include <string>
#include <vector>

class vekUTest;
class vekUTestXServer;

class vekXScreen
{
public:
    enum class ServerStart
    {
        Started,
        Skipped, // Xvfb is not installed: the test says so and checks nothing on a screen
        Failed,  // Xvfb did not start: the test's check failed
    };
    // Starts the test's private X server with a screen of that size; the verdict says whether
    // the test goes on.
    static ServerStart StartServer(vekUTest& test, int check, vekUTestXServer& server, int width, int height);

    struct Window
    {
        unsigned long id = 0;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        // A window the window manager never sees: a menu, a tool tip.
        bool popup = false;
    };
    // The mapped children of the root, bottom to top (one that goes while they are read is left
    // out); empty when the display cannot be opened.
    static std::vector<Window> MappedWindows(const std::string& display);
    // A program's main window: the largest mapped window that is no popup, at least 300 x 200;
    // false when there is none.
    static bool FindMainWindow(const std::string& display, Window& main);
    // The window with the server's keyboard focus; 0 for none (no window, the root, or the
    // window under the pointer) or when the display cannot be opened.
    static unsigned long KeyboardWindow(const std::string& display);
    // True when a mapped window that is no popup (a program's main window) has the server's
    // keyboard focus.
    static bool KeyboardOnMappedWindow(const std::string& display);
    // Presses and lets go the first mouse button at the point of the screen, as a user's click
    // (the XTest extension's library, loaded as the click is made); false when the display or
    // that library cannot be opened.
    static bool Click(const std::string& display, int x, int y);
    // Types the text (letters, digits, "/._-") and then Return into the window with the keyboard,
    // as a user would, after Ctrl+A (so that it replaces a field's text); false when the display or the XTest library cannot be opened.
    static bool TypeLine(const std::string& display, const std::string& text);
    // The screen's pixels in the rectangle as words 0xAARRGGBB, rows from the top; false when
    // the display cannot be opened or the rectangle is not on the screen.
    static bool Grab(const std::string& display, int x, int y, int width, int height, std::vector<uint32_t>& pixels);
};
