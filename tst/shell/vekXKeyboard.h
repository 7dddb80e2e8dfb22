#pragma once
// Keys as the X server delivers them, for tests that look at real windows: a key event goes
// to the window with the server's keyboard focus (or, when the focus is the screen's root,
// to the window under the pointer), so a program that holds no keyboard focus sees nothing,
// as with a real keyboard. The events are sent through the server; no toolkit sees them
// first.

#include <string>

class vekXKeyboard
{
public:
    // Presses and releases the key (an X key name: "f", "Escape") on the display (":n"),
    // with Alt (and Shift) held when asked. False when the display cannot be opened, the key
    // has no code, or no window takes the keyboard.
    static bool PressKey(const std::string& display, const std::string& key, bool alt, bool shift = false);
};
