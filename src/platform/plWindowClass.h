#pragma once
// Layer-internal: the widget kinds that window class names stand for. The layer's control
// classes register theirs here; a name without an entry makes a plain window. Only the
// layer's own source files include this.

#include <string>

class QWidget;

namespace platform {

struct WindowClass
{
    // Makes the widget; `parent` is null for a top-level window.
    QWidget* (*make)(QWidget* parent) = nullptr;
    // The widget draws itself: no paint notifications reach the window.
    bool paintsItself = false;
    // Where the window text lives when it is not the title of a top-level window; null: it
    // is only kept.
    void (*setText)(QWidget* widget, const std::string& text) = nullptr;
    std::string (*getText)(const QWidget* widget) = nullptr;
};

// Class names are matched ignoring case. A later registration of a name replaces the earlier.
void RegisterWindowClass(const std::string& name, const WindowClass& windowClass);
// The registered kind, or null.
const WindowClass* FindWindowClass(const std::string& name);

} // namespace platform
