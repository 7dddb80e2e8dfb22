/*
 * Converts colours, rectangles, texts and key codes between the layer's plain types and Qt's. Each
 * pair of functions covers both directions and keeps no state. The key functions share one table,
 * searched from the top, after letters and digits have passed through unchanged.
 */
#include "plQtBridge.h"

#include "plRect.h"
#include "plWindow.h"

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
    // Computed from the width, since QRect::right() is one less than the exclusive edge kept here:
    // x 10 and width 5 give right 15, not 14.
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

namespace {

struct KeyPair
{
    int code;
    int qt;
};

// The first match wins, so the order matters: KeyTab stands twice, and ToQtKey answers Key_Tab
// only while that entry precedes Key_Backtab.
const KeyPair kKeys[] = {
    {KeyBack, Qt::Key_Backspace}, {KeyTab, Qt::Key_Tab},       {KeyReturn, Qt::Key_Return},
    {KeyShift, Qt::Key_Shift},    {KeyControl, Qt::Key_Control}, {KeyEscape, Qt::Key_Escape},
    {KeySpace, Qt::Key_Space},    {KeyEnd, Qt::Key_End},       {KeyHome, Qt::Key_Home},
    {KeyLeft, Qt::Key_Left},      {KeyUp, Qt::Key_Up},         {KeyRight, Qt::Key_Right},
    {KeyDown, Qt::Key_Down},      {KeyDelete, Qt::Key_Delete}, {KeyApps, Qt::Key_Menu},
    {KeyF1, Qt::Key_F1},         {KeyF2, Qt::Key_F2},         {KeyPageUp, Qt::Key_PageUp},
    {KeyPageDown, Qt::Key_PageDown},
    {KeyTab, Qt::Key_Backtab},   // Shift+Tab; the shift key was reported before it
};

} // namespace

int ToKeyCode(int qtKey)
{
    // The keypad's Enter has no row in the table and would otherwise come out as KeyOther.
    if (qtKey == Qt::Key_Enter)
        return KeyReturn;
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return qtKey;   // the same codes on both sides
    for (const KeyPair& key : kKeys) {
        if (key.qt == qtKey)
            return key.code;
    }
    return qtKey == 0 || qtKey == Qt::Key_unknown ? 0 : KeyOther;
}

int ToQtKey(int keyCode)
{
    if ((keyCode >= '0' && keyCode <= '9') || (keyCode >= 'A' && keyCode <= 'Z'))
        return keyCode;
    for (const KeyPair& key : kKeys) {
        if (key.code == keyCode)
            return key.qt;
    }
    return 0;
}

} // namespace platform
