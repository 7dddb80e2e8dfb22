/*
 * Implements a single-line edit field as a window class backed by a QLineEdit.
 * RegisterEditControlClass hands the window layer the functions that make the widget and move its
 * text; Create then asks for that class by name. The other instance methods fetch the QLineEdit
 * through LineOf for each call and keep no state of their own, so without a widget they do nothing
 * or answer 0 or false.
 */
#include "plEditControl.h"

#include "plMessageLoop.h"
#include "plQtBridge.h"
#include "plWindowClass.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPalette>

#include <algorithm>

namespace platform {

const char* const EditControl::ClassName = "EDIT";

namespace {

// Only the low two bits count, so a whole style can be passed; the value 3 falls back to left.
// Vertical centring is repeated in each case because setAlignment replaces both directions.
Qt::Alignment AlignmentOf(uint32_t style)
{
    switch (style & 0x3) {
    case EditControl::EditCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    case EditControl::EditRight: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

QWidget* MakeEdit(QWidget* parent, uint32_t style)
{
    auto* edit = new QLineEdit(parent);   // owned by its parent widget, or by the window
    edit->setAlignment(AlignmentOf(style));
    edit->setReadOnly((style & EditControl::EditReadOnly) != 0);
    if (style & EditControl::EditPassword)
        edit->setEchoMode(QLineEdit::Password);
    // The program's own context menu replaces the toolkit's.
    edit->setContextMenuPolicy(Qt::PreventContextMenu);
    // textChanged fires for typing and for setText alike, but not when the new text equals the
    // old. With the edit as context object, the connection ends with the widget.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit] {
        if (Window* window = WindowOfWidget(edit))
            window->Notify(EditControl::EditChange);
    });
    return edit;
}

void SetEditText(QWidget* widget, const std::string& text)
{
    auto* line = static_cast<QLineEdit*>(widget);
    line->setText(ToQString(text));
    // A text set by the program shows from its beginning, as a field an operator reads.
    line->setCursorPosition(0);
}

std::string GetEditText(const QWidget* widget)
{
    return FromQString(static_cast<const QLineEdit*>(widget)->text());
}

// The cast gives null both for a missing widget and for one that is not a QLineEdit; callers must
// check.
QLineEdit* LineOf(const Window& window)
{
    return qobject_cast<QLineEdit*>(NativeWidget(window));
}

} // namespace

void RegisterEditControlClass()
{
    WindowClass windowClass;
    windowClass.make = MakeEdit;
    windowClass.paintsItself = true;
    windowClass.setText = SetEditText;
    windowClass.getText = GetEditText;
    RegisterWindowClass(EditControl::ClassName, windowClass);
}

bool EditControl::Create(uint32_t style, const Rect& rect, Window* parent, int id, const std::string& text)
{
    return Window::Create(ClassName, text, style, rect, parent, id);
}

void EditControl::GetSelection(int& start, int& end) const
{
    start = end = 0;
    // Without a selection Qt's selectionStart is -1, so the caret position is reported instead.
    if (QLineEdit* line = LineOf(*this)) {
        if (line->hasSelectedText()) {
            start = static_cast<int>(line->selectionStart());
            end = static_cast<int>(line->selectionEnd());
        } else {
            start = end = static_cast<int>(line->cursorPosition());
        }
    }
}

void EditControl::SetSelection(int start, int end)
{
    QLineEdit* line = LineOf(*this);
    if (!line)
        return;
    // For "hello", (1, -1) becomes 1 to 5 and selects four characters; (9, 9) is clamped to 5 and
    // only places the caret. With start after end, as in (4, 1), the length is -3 and the caret
    // lands at 1.
    const int length = static_cast<int>(line->text().size());
    start = std::clamp(start, 0, length);
    end = end < 0 ? length : std::clamp(end, 0, length);
    if (start == end)
        line->setCursorPosition(start);
    else
        line->setSelection(start, end - start);
}

int EditControl::GetTextLength() const
{
    QLineEdit* line = LineOf(*this);
    return line ? static_cast<int>(line->text().size()) : 0;
}

void EditControl::SelectAll()
{
    if (QLineEdit* line = LineOf(*this))
        line->selectAll();
}

void EditControl::ScrollCaret()
{
    // A line edit keeps its caret in view by itself.
}

void EditControl::SetAlignment(uint32_t alignment)
{
    if (QLineEdit* line = LineOf(*this))
        line->setAlignment(AlignmentOf(alignment));
}

bool EditControl::IsReadOnly() const
{
    QLineEdit* line = LineOf(*this);
    return line && line->isReadOnly();
}

void EditControl::SetReadOnly(bool readOnly)
{
    if (QLineEdit* line = LineOf(*this))
        line->setReadOnly(readOnly);
}

// SetEditText uses setText, which clears the undo history, so this is false right after the
// program sets the text.
bool EditControl::CanUndo() const
{
    QLineEdit* line = LineOf(*this);
    return line && line->isUndoAvailable();
}

void EditControl::Undo()
{
    if (QLineEdit* line = LineOf(*this))
        line->undo();
}

// Qt cuts and copies only in normal echo mode, so a password field never gives its text to the
// clipboard this way.
void EditControl::Cut()
{
    if (QLineEdit* line = LineOf(*this))
        line->cut();
}

void EditControl::Copy()
{
    if (QLineEdit* line = LineOf(*this))
        line->copy();
}

void EditControl::Paste()
{
    if (QLineEdit* line = LineOf(*this))
        line->paste();
}

void EditControl::Clear()
{
    if (QLineEdit* line = LineOf(*this))
        line->del();
}

void EditControl::SetColors(uint32_t text, uint32_t background)
{
    QLineEdit* line = LineOf(*this);
    if (!line)
        return;
    // Black on black therefore cannot be chosen: the pair (0, 0) drops the field's own palette,
    // and inherited colours apply again.
    if (text == 0 && background == 0) {
        line->setPalette(QPalette());
        return;
    }
    QPalette palette = line->palette();
    palette.setColor(QPalette::Text, ToQColor(text));
    palette.setColor(QPalette::Base, ToQColor(background));
    line->setPalette(palette);
}

bool EditControl::ClipboardHasText()
{
    // Qt's clipboard needs the application object, so this must come before the clipboard is
    // touched.
    MessageLoop::Initialise();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    return data && data->hasText();
}

void EditControl::SetClipboardText(const std::string& text)
{
    MessageLoop::Initialise();
    QApplication::clipboard()->setText(ToQString(text));
}

} // namespace platform
