/*
 * Moves plain text between std::string and Qt's application clipboard, converting on the way;
 * without a clipboard object, writing does nothing and reading reports no text.
 */
#include "plClipboard.h"

#include "plQtBridge.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace platform {

void Clipboard::SetText(const std::string& text)
{
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(ToQString(text));
}

bool Clipboard::GetText(std::string& text)
{
    text.clear();
    QClipboard* clipboard = QGuiApplication::clipboard();
    // An image alone on the clipboard answers false here, not an empty success.
    if (clipboard == nullptr || !HasText())
        return false;
    text = FromQString(clipboard->text());
    return true;
}

bool Clipboard::HasText()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard != nullptr ? clipboard->mimeData() : nullptr;
    return data != nullptr && data->hasText();
}

} // namespace platform
