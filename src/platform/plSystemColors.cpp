/*
 * Reads the Button and Mid colours of the palette's active group and converts them to colour
 * words, looking the palette up anew on each call.
 */
#include "plSystemColors.h"

#include "plQtBridge.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

namespace platform {

namespace {

QPalette CurrentPalette()
{
    // Before an application object exists, a default-constructed palette answers instead.
    return QGuiApplication::instance() != nullptr ? QGuiApplication::palette() : QPalette();
}

} // namespace

uint32_t GetButtonFaceColor()
{
    return FromQColor(CurrentPalette().color(QPalette::Active, QPalette::Button));
}

uint32_t GetButtonShadowColor()
{
    return FromQColor(CurrentPalette().color(QPalette::Active, QPalette::Mid));
}

} // namespace platform
