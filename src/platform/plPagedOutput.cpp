/*
 * Reads the primary screen's logical resolution, rounded to whole pixels. The application is
 * initialised first because Qt knows its screens only once one exists.
 */
#include "plPagedOutput.h"

#include "plMessageLoop.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace platform {

PagedOutput::~PagedOutput() = default;

Size PagedOutput::GetScreenPixelsPerInch()
{
    MessageLoop::Initialise();
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return Size{96, 96};
    return Size{static_cast<int>(std::lround(screen->logicalDotsPerInchX())),
                static_cast<int>(std::lround(screen->logicalDotsPerInchY()))};
}

} // namespace platform
