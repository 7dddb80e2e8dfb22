/*
 * Answers questions about the screen and the desktop style by asking Qt, and converts the results
 * to the platform's own types. Each method calls MessageLoop::Initialise before it turns to Qt.
 * Where there is no screen, the measuring methods fall back to fixed values, while grabbing
 * reports failure.
 */
#include "plDesktop.h"

#include "plMessageLoop.h"
#include "plImage.h"
#include "plQtBridge.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>

#include <cstdio>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QPalette>
#include <QPoint>
#include <QScreen>
#include <QStyle>

namespace platform {

Rect Desktop::GetWorkArea()
{
    MessageLoop::Initialise();
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? FromQRect(screen->availableGeometry()) : Rect{0, 0, 800, 600};
}

Rect Desktop::GetWorkAreaFor(const Rect& rect)
{
    MessageLoop::Initialise();
    // A rectangle from left 1900 with width 100 has its centre at x 1950, so the screen holding
    // that point is chosen even if the left edge lies on another.
    const QPoint centre(rect.left + rect.Width() / 2, rect.top + rect.Height() / 2);
    if (QScreen* screen = QGuiApplication::screenAt(centre))
        return FromQRect(screen->availableGeometry());
    return GetWorkArea();
}

uint32_t Desktop::GetSystemColor(SystemColor color)
{
    MessageLoop::Initialise();
    const QPalette palette = QApplication::palette();
    switch (color) {
    case ColorButtonFace: return FromQColor(palette.color(QPalette::Button));
    case ColorButtonShadow: return FromQColor(palette.color(QPalette::Dark));
    case ColorButtonHighlight: return FromQColor(palette.color(QPalette::Light));
    case ColorButtonText: return FromQColor(palette.color(QPalette::ButtonText));
    case ColorWindow: return FromQColor(palette.color(QPalette::Base));
    case ColorWindowText: return FromQColor(palette.color(QPalette::Text));
    // Asks for the disabled group by name; the other colours come from the palette's current
    // group.
    case ColorGrayText: return FromQColor(palette.color(QPalette::Disabled, QPalette::Text));
    case ColorHighlight: return FromQColor(palette.color(QPalette::Highlight));
    case ColorDarkShadow: return FromQColor(palette.color(QPalette::Shadow));
    case ColorInfoBack: return FromQColor(palette.color(QPalette::ToolTipBase));
    case ColorInfoText: return FromQColor(palette.color(QPalette::ToolTipText));
    }
    // Reached only by a value outside the enumeration, since each enumerator has its own case.
    return 0;
}

bool Desktop::GrabScreen(const Rect& rect, Image& image)
{
    MessageLoop::Initialise();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr || MessageLoop::IsOffscreen())
        return false;
    const QImage grabbed =
        screen->grabWindow(0, rect.left, rect.top, rect.Width(), rect.Height()).toImage().convertToFormat(QImage::Format_RGB32);
    if (grabbed.isNull())
        return false;
    // Written last, so a failed grab leaves the caller's picture as it was.
    NativeImage(image) = grabbed;
    return true;
}

double Desktop::GetScaleFactor()
{
    MessageLoop::Initialise();
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr && screen->devicePixelRatio() > 0 ? screen->devicePixelRatio() : 1.0;
}

int Desktop::GetScrollBarWidth()
{
    MessageLoop::Initialise();
    return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

bool Desktop::OpenDocument(const std::string& path, const std::string& location)
{
    MessageLoop::Initialise();
    if (MessageLoop::IsOffscreen()) {
        std::fprintf(stderr, "open document: %s%s%s\n", path.c_str(), location.empty() ? "" : " at ", location.c_str());
        std::fflush(stderr);
        return true;
    }
    QUrl url = QUrl::fromLocalFile(ToQString(path));
    // The location becomes the URL's fragment and stays apart from the file name: help.html with
    // location setup ends in help.html#setup.
    if (!location.empty())
        url.setFragment(ToQString(location));
    return QDesktopServices::openUrl(url);
}

} // namespace platform
