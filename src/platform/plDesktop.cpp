#include "plDesktop.h"

#include "plMessageLoop.h"
#include "plQtBridge.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>

namespace platform {

Rect Desktop::GetWorkArea()
{
    MessageLoop::Initialise();
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? FromQRect(screen->availableGeometry()) : Rect{0, 0, 800, 600};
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
    case ColorGrayText: return FromQColor(palette.color(QPalette::Disabled, QPalette::Text));
    }
    return 0;
}

} // namespace platform
