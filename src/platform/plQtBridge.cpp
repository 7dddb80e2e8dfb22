#include "plQtBridge.h"

#include "plRect.h"

#include <QColor>
#include <QRect>
#include <QString>

namespace platform {

QColor ToQColor(uint32_t color)
{
    return QColor(RedOf(color), GreenOf(color), BlueOf(color));
}

uint32_t FromQColor(const QColor& color)
{
    return MakeColor(color.red(), color.green(), color.blue());
}

QRect ToQRect(const Rect& rect)
{
    return QRect(rect.left, rect.top, rect.Width(), rect.Height());
}

Rect FromQRect(const QRect& rect)
{
    return Rect{rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height()};
}

QString ToQString(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string FromQString(const QString& text)
{
    return text.toStdString();
}

} // namespace platform
