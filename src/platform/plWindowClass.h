#pragma once
// Layer-internal: the widget kinds that window class names stand for. The layer's control
// classes register theirs here; a name without an entry makes a plain window. Only the
// layer's own source files include this.

#include <cstdint>
#include <string>

class QWidget;

namespace platform {

struct WindowClass
{
    // Makes the widget for the window style; `parent` is null for a top-level window. A widget
    // with the dynamic property "plOwnerDrawn" set is painted by its window (OnPaint) even
    // when the class paints itself.
    QWidget* (*make)(QWidget* parent, uint32_t style) = nullptr;
    // The inner widget that takes the keyboard (an editable combo's line), or null.
    QWidget* (*inputWidget)(QWidget* widget) = nullptr;
    // The inner widget takes the mouse too (a list's viewport): input made for the window is
    // delivered to it.
    bool mouseOnInput = false;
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
// Registers the standard controls (button, edit, combo box, label) once.
void RegisterStandardControls();
// Each control class's registration, defined with the class.
void RegisterButtonClass();
void RegisterComboBoxClass();
void RegisterEditControlClass();
void RegisterLabelClass();
void RegisterListBoxClass();
void RegisterListViewClass();
void RegisterScrollBarClass();
void RegisterSliderClass();
void RegisterSplitterClass();
void RegisterTabControlClass();
void RegisterTreeViewClass();

} // namespace platform
