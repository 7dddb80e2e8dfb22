/*
 * Puts a Qt plain-text editor behind the text view and hooks it into the window classes through
 * three functions: one makes the widget, the other two carry its text in and out. Filling the view
 * stores the given bytes on the widget beside the converted text on show. Reading it back chooses
 * between the two by the document's modified flag, so the flag has to be down after each fill.
 */
#include "plTextView.h"

#include "plQtBridge.h"
#include "plWindowClass.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QVariant>

namespace platform {

const char* const TextView::ClassName = "TEXTVIEW";

namespace {

// The text as given, kept beside the document (which keeps no carriage returns).
const char* const GIVEN_TEXT = "plGivenText";

QWidget* MakeTextView(QWidget* parent, uint32_t style)
{
    auto* edit = new QPlainTextEdit(parent);   // owned by its parent widget, or by the window
    edit->setReadOnly((style & TextView::TextReadOnly) != 0);
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit->setContextMenuPolicy(Qt::PreventContextMenu);
    return edit;
}

void SetViewText(QWidget* widget, const std::string& text)
{
    auto* edit = static_cast<QPlainTextEdit*>(widget);
    // Stored with its explicit size, so zero bytes inside the text survive.
    edit->setProperty(GIVEN_TEXT, QVariant(QByteArray(text.data(), static_cast<qsizetype>(text.size()))));
    QString shown = ToQString(text);
    // Pairs are replaced before single carriage returns; the other way round, "a\r\nb" would turn
    // into two line feeds and show an empty line between a and b.
    shown.replace("\r\n", "\n");
    shown.replace('\r', '\n');
    edit->setPlainText(shown);
    edit->document()->setModified(false);
}

std::string GetViewText(const QWidget* widget)
{
    const auto* edit = static_cast<const QPlainTextEdit*>(widget);
    if (!edit->document()->isModified()) {
        const QByteArray given = edit->property(GIVEN_TEXT).toByteArray();
        return std::string(given.constData(), static_cast<size_t>(given.size()));
    }
    return FromQString(edit->toPlainText());
}

QPlainTextEdit* EditOf(const Window& window)
{
    // Null when the window has no such widget; the methods below then do nothing or answer false
    // or 0.
    return qobject_cast<QPlainTextEdit*>(NativeWidget(window));
}

} // namespace

TextView::TextView()
{
    // The first view made registers the class; later ones find it there and leave it as it is.
    if (FindWindowClass(ClassName) == nullptr) {
        WindowClass windowClass;
        windowClass.make = MakeTextView;
        windowClass.paintsItself = true;
        windowClass.setText = SetViewText;
        windowClass.getText = GetViewText;
        RegisterWindowClass(ClassName, windowClass);
    }
}

TextView::~TextView() = default;

bool TextView::Create(uint32_t style, const Rect& rect, Window* parent, int id, const std::string& text)
{
    return Window::Create(ClassName, text, style, rect, parent, id);
}

void TextView::SetFixedPitchFont()
{
    if (QPlainTextEdit* edit = EditOf(*this))
        edit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

bool TextView::IsReadOnly() const
{
    QPlainTextEdit* edit = EditOf(*this);
    return edit != nullptr && edit->isReadOnly();
}

void TextView::SetReadOnly(bool readOnly)
{
    if (QPlainTextEdit* edit = EditOf(*this))
        edit->setReadOnly(readOnly);
}

int TextView::GetLineCount() const
{
    QPlainTextEdit* edit = EditOf(*this);
    // A block is one line between line feeds. An empty document still has one block, so an empty
    // field counts 1 and "a\n" counts 2.
    return edit != nullptr ? edit->document()->blockCount() : 0;
}

} // namespace platform
