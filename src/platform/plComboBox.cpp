/*
 * Puts a QComboBox behind the Window interface: the registered class supplies functions that make
 * the widget and read or write its text, and the ComboBox methods reach that widget through
 * ComboOf. User actions arrive as Qt signals and leave as Notify codes on the window that owns the
 * widget. InsertString and SetCurSel block the combo's signals while they change it. Sorting is
 * done by AddString alone, guided by a property stored on the widget at creation.
 */
#include "plComboBox.h"

#include "plQtBridge.h"
#include "plWindowClass.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>
#include <strings.h>

namespace platform {

const char* const ComboBox::ClassName = "COMBOBOX";

namespace {

// The combo that holds a widget (the combo itself or its edit line), or null.
QComboBox* ComboHolding(QWidget* widget)
{
    // The combo test comes before the window test, so a combo that is itself a top-level window is
    // found, yet the climb never passes into a window's parent.
    for (QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (auto* combo = qobject_cast<QComboBox*>(w))
            return combo;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

void WatchFocus()
{
    // The static initializer runs once, so a single application-wide connection serves every
    // combo. It needs qApp to exist, hence the call from MakeCombo and not at program start.
    static const bool watching = [] {
        QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget* old, QWidget* now) {
            QComboBox* left = ComboHolding(old);
            // Focus moving between a combo and its own edit line gives the same combo on both
            // sides, which is no loss of focus.
            if (left == nullptr || left == ComboHolding(now))
                return;
            if (Window* window = WindowOfWidget(left))
                window->Notify(ComboBox::ComboKillFocus);
        });
        return true;
    }();
    (void)watching;
}

QWidget* MakeCombo(QWidget* parent, uint32_t style)
{
    WatchFocus();
    auto* combo = new QComboBox(parent);   // owned by its parent widget, or by the window
    // The low two bits hold one value, not separate flags: style 0x103 gives kind 3, a choose-only
    // list, with sorting on.
    const uint32_t kind = style & 0x3;
    combo->setEditable(kind == ComboBox::ComboDropDown || kind == ComboBox::ComboSimple);
    // Otherwise Qt would add the typed text as a new entry when the user presses Enter.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setProperty("plSorted", (style & ComboBox::ComboSort) != 0);
    // Qt emits activated for the user's choices, even of the entry already selected, but not for
    // setCurrentIndex.
    QObject::connect(combo, &QComboBox::activated, combo, [combo] {
        if (Window* window = WindowOfWidget(combo)) {
            window->Notify(ComboBox::ComboSelChange);
            window->Notify(ComboBox::ComboSelEndOk);
        }
    });
    // A choose-only combo has no edit line. The signal textEdited comes from the user's typing, so
    // setEditText causes no ComboEditChange.
    if (QLineEdit* line = combo->lineEdit()) {
        QObject::connect(line, &QLineEdit::textEdited, combo, [combo] {
            if (Window* window = WindowOfWidget(combo))
                window->Notify(ComboBox::ComboEditChange);
        });
    }
    return combo;
}

QWidget* ComboLine(QWidget* widget)
{
    return static_cast<QComboBox*>(widget)->lineEdit();
}

void SetComboText(QWidget* widget, const std::string& text)
{
    auto* combo = static_cast<QComboBox*>(widget);
    if (combo->isEditable())
        combo->setEditText(ToQString(text));
}

std::string GetComboText(const QWidget* widget)
{
    return FromQString(static_cast<const QComboBox*>(widget)->currentText());
}

QComboBox* ComboOf(const Window& window)
{
    // Gives null when the widget is missing or no combo; each method tests for that and falls back
    // to a neutral answer.
    return qobject_cast<QComboBox*>(NativeWidget(window));
}

} // namespace

void RegisterComboBoxClass()
{
    WindowClass windowClass;
    windowClass.make = MakeCombo;
    windowClass.inputWidget = ComboLine;
    windowClass.paintsItself = true;
    windowClass.setText = SetComboText;
    windowClass.getText = GetComboText;
    RegisterWindowClass(ComboBox::ClassName, windowClass);
}

bool ComboBox::Create(uint32_t style, const Rect& rect, Window* parent, int id)
{
    return Window::Create(ClassName, std::string(), style, rect, parent, id);
}

int ComboBox::AddString(const std::string& text)
{
    QComboBox* combo = ComboOf(*this);
    if (!combo)
        return -1;
    int index = combo->count();
    if (combo->property("plSorted").toBool()) {
        index = 0;
        // Stops at the first entry that sorts after the text, so equal entries stay in order of
        // arrival: adding "pear" to "apple", "Pear" gives index 2.
        while (index < combo->count() && strcasecmp(FromQString(combo->itemText(index)).c_str(), text.c_str()) <= 0)
            ++index;
    }
    return InsertString(index, text);
}

int ComboBox::InsertString(int index, const std::string& text)
{
    QComboBox* combo = ComboOf(*this);
    if (!combo || index > combo->count())
        return -1;
    if (index < 0)
        index = combo->count();
    // Inserting must neither select an entry nor change the edit line.
    const QString edited = combo->currentText();
    // Qt selects the first entry put into an empty combo. With no selection before, it is cleared
    // again, and since clearing also empties the edit line, the saved text is put back.
    const int selected = combo->currentIndex();
    combo->blockSignals(true);
    combo->insertItem(index, ToQString(text));
    if (selected < 0) {
        combo->setCurrentIndex(-1);
        if (combo->isEditable())
            combo->setEditText(edited);
    }
    combo->blockSignals(false);
    return index;
}

int ComboBox::DeleteString(int index)
{
    QComboBox* combo = ComboOf(*this);
    if (!combo || index < 0 || index >= combo->count())
        return -1;
    combo->removeItem(index);
    return combo->count();
}

void ComboBox::ResetContent()
{
    if (QComboBox* combo = ComboOf(*this))
        combo->clear();
}

int ComboBox::GetCount() const
{
    QComboBox* combo = ComboOf(*this);
    return combo ? combo->count() : 0;
}

std::string ComboBox::GetItemText(int index) const
{
    QComboBox* combo = ComboOf(*this);
    if (!combo || index < 0 || index >= combo->count())
        return std::string();
    return FromQString(combo->itemText(index));
}

int ComboBox::FindStringExact(int startAfter, const std::string& text) const
{
    QComboBox* combo = ComboOf(*this);
    if (!combo)
        return -1;
    // The search doesn't wrap round: startAfter 2 begins at entry 3 and ends at the last one.
    for (int index = startAfter < 0 ? 0 : startAfter + 1; index < combo->count(); ++index) {
        if (strcasecmp(FromQString(combo->itemText(index)).c_str(), text.c_str()) == 0)
            return index;
    }
    return -1;
}

int ComboBox::GetCurSel() const
{
    QComboBox* combo = ComboOf(*this);
    return combo ? combo->currentIndex() : -1;
}

void ComboBox::SetCurSel(int index)
{
    QComboBox* combo = ComboOf(*this);
    if (!combo)
        return;
    combo->blockSignals(true);
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
    // With nothing selected before, setCurrentIndex(-1) changes nothing and would leave typed text
    // standing, so it is cleared here.
    if (combo->currentIndex() < 0 && combo->isEditable())
        combo->setEditText(QString());
    combo->blockSignals(false);
}

bool ComboBox::IsEditable() const
{
    QComboBox* combo = ComboOf(*this);
    return combo && combo->isEditable();
}

int ComboBox::GetDroppedWidth() const
{
    QComboBox* combo = ComboOf(*this);
    if (!combo)
        return 0;
    // The list opens at least as wide as the combo, so the view's minimum counts only when larger.
    return std::max(combo->width(), combo->view()->minimumWidth());
}

void ComboBox::SetDroppedWidth(int width)
{
    if (QComboBox* combo = ComboOf(*this))
        combo->view()->setMinimumWidth(width);
}

void ComboBox::ChooseItem(int index)
{
    QComboBox* combo = ComboOf(*this);
    if (!combo || index < 0 || index >= combo->count())
        return;
    combo->setCurrentIndex(index);
    // Selecting by program doesn't emit activated; emitting it here runs the handler connected in
    // MakeCombo, which sends both notifications.
    emit combo->activated(index);
}

void ComboBox::GetEditSelection(int& start, int& end) const
{
    start = 0;
    end = 0;
    QComboBox* combo = ComboOf(*this);
    QLineEdit* line = combo ? combo->lineEdit() : nullptr;
    if (line == nullptr)
        return;
    // Positions count the UTF-16 units of a QString, not bytes of a std::string.
    if (line->hasSelectedText()) {
        start = line->selectionStart();
        end = start + static_cast<int>(line->selectedText().size());
    } else {
        start = end = line->cursorPosition();
    }
}

void ComboBox::SetEditSelection(int start, int end)
{
    QComboBox* combo = ComboOf(*this);
    QLineEdit* line = combo ? combo->lineEdit() : nullptr;
    if (line == nullptr)
        return;
    // Qt takes a length: 2 to 5 becomes start 2, length 3. An end before the start gives a
    // negative length, which selects backwards and leaves the caret at the lower position.
    line->setSelection(start, end - start);
}

} // namespace platform
