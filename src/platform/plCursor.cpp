/*
 * Drives Qt's application-wide override cursor from one flag, so that repeated requests push or
 * pop it at most once.
 */
#include "plCursor.h"

#include "plMessageLoop.h"

#include <QApplication>
#include <QCursor>

namespace platform {

namespace {

bool g_wait = false;

} // namespace

void Cursor::SetWait(bool wait)
{
    MessageLoop::Initialise();
    if (wait == g_wait)
        return;
    g_wait = wait;
    if (wait)
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QApplication::restoreOverrideCursor();
}

bool Cursor::IsWait()
{
    return g_wait;
}

void Cursor::RestoreWait()
{
    // Replaces the top of Qt's cursor stack instead of pushing, so the single restore in SetWait
    // still removes it.
    if (g_wait)
        QApplication::changeOverrideCursor(QCursor(Qt::WaitCursor));
}

Point Cursor::GetPosition()
{
    MessageLoop::Initialise();
    QPoint position = QCursor::pos();
    return Point{position.x(), position.y()};
}

void Cursor::SetPosition(Point point)
{
    MessageLoop::Initialise();
    QCursor::setPos(point.x, point.y);
}

} // namespace platform
