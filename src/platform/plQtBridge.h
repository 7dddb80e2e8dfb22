#pragma once
// Layer-internal: conversions between the layer's plain types and Qt's, and access to the Qt
// objects behind the layer's classes. Only the layer's own source files include this; they
// include the Qt headers they need themselves.

#include <cstdint>
#include <memory>
#include <string>

class QColor;
class QFont;
class QImage;
class QMenu;
class QMenuBar;
class QObject;
class QPainter;
class QRect;
class QString;
class QWidget;

namespace platform {

class DeviceContext;
class Font;
class Image;
class Menu;
class Window;
struct Rect;

QColor ToQColor(uint32_t color);
uint32_t FromQColor(const QColor& color);
QRect ToQRect(const Rect& rect);
Rect FromQRect(const QRect& rect);
// Texts of the system are UTF-8.
QString ToQString(const std::string& text);
std::string FromQString(const QString& text);

// Defined with the classes they open up.
QImage& NativeImage(Image& image);
const QImage& NativeImage(const Image& image);
const QFont& NativeFont(const Font& font);
Font MakeFont(const QFont& font);
// A device context over a painter that someone else began.
std::unique_ptr<DeviceContext> MakeDeviceContext(QPainter& painter);
// The widget behind a window; null while it is not created.
QWidget* NativeWidget(const Window& window);
// Hides a top-level widget of Qt's own (a file dialog), shown or already hidden by itself as it
// finished. When it had the keyboard, the keyboard
// goes back to `before` (the window that had it when the widget was shown), else to the main
// window: without a window manager nobody else would hand it on, and keys would reach no
// window until a click.
void HideHandingKeyboardBack(QWidget& dialog, QWidget* before);
// The menu bar of a top-level window; null without one.
QMenuBar* NativeMenuBar(const Window& window);
// Adds the menu's items (sub-menus as popups) to the Qt menu or menu bar; each command item
// keeps its id as the action's data.
void FillNativeMenu(QMenu& target, const Menu& menu);
void FillNativeMenu(QMenuBar& target, const Menu& menu);
// Calls the window's OnPaint with the context (for widgets that paint an inner area).
void PaintWindow(Window& window, DeviceContext& dc);
// The window of a widget (or of the inner widget that takes its keyboard), or null.
Window* WindowOfWidget(const QObject* widget);
// Key codes between the layer (KeyCode) and Qt (Qt::Key): keys without a code of their own
// are KeyOther; 0 for no key.
int ToKeyCode(int qtKey);
int ToQtKey(int keyCode);

} // namespace platform
