#pragma once
// Layer-internal: conversions between the layer's plain types and Qt's, and access to the Qt
// objects behind the layer's classes. Only the layer's own source files include this; they
// include the Qt headers they need themselves.

#include <cstdint>
#include <memory>
#include <string>

class QColor;
class QImage;
class QPainter;
class QRect;
class QString;
class QWidget;

namespace platform {

class DeviceContext;
class Image;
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
// A device context over a painter that someone else began.
std::unique_ptr<DeviceContext> MakeDeviceContext(QPainter& painter);
// The widget behind a window; null while it is not created.
QWidget* NativeWidget(const Window& window);

} // namespace platform
