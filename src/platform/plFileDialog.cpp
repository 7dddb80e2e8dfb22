/*
 * Runs Qt's file dialog modally and turns its answer into native paths. The setters mostly store
 * settings; RunModal builds a QFileDialog from them, pumps a nested loop until it finishes,
 * collects the folder and files, and takes everything down again. While that loop runs, GetActive
 * leads to the running object, whose other methods type, press, accept or read as a user would.
 * They reach the dialog's parts by Qt's object names, and without a dialog they do nothing or
 * answer empty.
 */
#include "plFileDialog.h"

#include "plFont.h"
#include "plMessageLoop.h"
#include "plQtBridge.h"
#include "plWindow.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QApplication>
#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QMetaObject>
#include <QPointer>
#include <QRegularExpression>
#include <QStringList>
#include <QTimer>

#include <algorithm>

namespace platform {

namespace {

// The innermost running dialog. RunModal saves the former value and restores it, so a dialog
// opened from another one's handler nests properly.
FileDialog* g_active = nullptr;

// The patterns of a list separated by ";", "," or blanks, in order.
QStringList Patterns(const QString& list)
{
    static const QRegularExpression separators(QStringLiteral("[;,\\s]+"));
    return list.split(separators, Qt::SkipEmptyParts);
}

// "Texts|*.txt|All|*.*" to Qt's "Texts (*.txt)" entries. A description that lists its
// patterns already ("Masters (*.mst)") shows them once: the list is written in Qt's form.
QStringList NameFilters(const std::string& filter)
{
    // Parts are taken in pairs of description and patterns; a last part without a partner is
    // ignored.
    QStringList parts = ToQString(filter).split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        // A pair that is blank on both sides ends the list, so what a closing "||" leaves behind
        // adds no empty filter.
        if (parts[i].trimmed().isEmpty() && parts[i + 1].trimmed().isEmpty())
            break;
        QString description = parts[i].trimmed();
        const QStringList patterns = Patterns(parts[i + 1]);
        const int open = description.lastIndexOf('(');
        // In "Masters (*.mst)" the bracket is at 8 and the length is 15, so mid(9, 5) gives
        // "*.mst". If that equals the patterns, the description is cut to "Masters" and gets them
        // back below; brackets with other text stay.
        if (open >= 0 && description.endsWith(')')
            && Patterns(description.mid(open + 1, description.size() - open - 2)) == patterns)
            description = description.left(open).trimmed();
        filters << description + " (" + patterns.join(' ') + ")";
    }
    return filters;
}

// Swallows the blocked keys of the dialog and its children, and reports touches of its
// file-name field.
class DialogFilter : public QObject
{
public:
    // Installed on the application, so it sees events of other windows too and has to sort out
    // those of the dialog itself.
    DialogFilter(QWidget* dialog, std::vector<int> keys, std::function<void()> touched)
        : m_dialog(dialog), m_keys(std::move(keys)), m_touched(std::move(touched))
    {
    }
    // Filled in by RunModal after construction; while it is null no touch is reported.
    QWidget* nameField = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        const bool inside = widget != nullptr && (widget == m_dialog || m_dialog->isAncestorOf(widget));
        if (!inside)
            return false;
        const QEvent::Type type = event->type();
        // ShortcutOverride is included because Qt sends it before the key press to ask whether a
        // shortcut may take the key; a blocked key must not get through that way.
        if (type == QEvent::KeyPress || type == QEvent::ShortcutOverride || type == QEvent::KeyRelease) {
            const int code = ToKeyCode(static_cast<QKeyEvent*>(event)->key());
            if (std::find(m_keys.begin(), m_keys.end(), code) != m_keys.end()) {
                event->accept();
                return true;
            }
        }
        if (type == QEvent::MouseButtonPress && m_touched && nameField != nullptr
            && (widget == nameField || nameField->isAncestorOf(widget))) {
            // Run from the loop, not from inside the mouse event.
            std::function<void()> touched = m_touched;
            // The handler is copied into the call, so it still exists if the filter is gone by the
            // time the loop runs it. The click itself goes on to the field.
            QTimer::singleShot(0, [touched] { touched(); });
        }
        return false;
    }

private:
    // Not owned; the filter must be removed before the dialog is destroyed.
    QWidget* m_dialog;
    std::vector<int> m_keys;
    std::function<void()> m_touched;
};

} // namespace

// The dialog exists only during RunModal, and the other methods take a null pointer to mean that
// none is shown. Members are destroyed in reverse order, so the filter goes before the dialog it
// points to.
struct FileDialog::Native
{
    std::unique_ptr<QFileDialog> dialog;
    std::unique_ptr<DialogFilter> filter;
    bool finished = false;
};

FileDialog::FileDialog()
    : m_native(std::make_unique<Native>())
{
}

FileDialog::~FileDialog()
{
    // Keeps GetActive from handing out a pointer to a destroyed object.
    if (g_active == this)
        g_active = nullptr;
}

void FileDialog::Setup(bool open, const std::string& title, const std::string& defaultExtension,
                       const std::string& fileName, const std::string& filter)
{
    // Only stored here; a dialog already on screen does not change.
    m_open = open;
    m_title = title;
    m_defaultExtension = defaultExtension;
    m_fileName = fileName;
    m_filter = filter;
}

void FileDialog::SetMultipleSelection(bool multiple)
{
    m_multiple = multiple;
    // Unlike most settings, this one also reaches a running dialog. A save dialog stays at
    // AnyFile, whatever was asked for.
    if (QFileDialog* dialog = m_native->dialog.get())
        dialog->setFileMode(!m_open ? QFileDialog::AnyFile : m_multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
}

void FileDialog::SetFont(const Font& font)
{
    m_font = std::make_unique<Font>(font);
}

void FileDialog::SetBlockedKeys(const std::vector<int>& keys)
{
    m_blockedKeys = keys;
}

void FileDialog::SetExtension(Window* extension)
{
    // Only the pointer is kept, so the window must still exist when RunModal takes it up.
    m_extension = extension;
}

void FileDialog::SetNameFieldTouched(std::function<void()> handler)
{
    // RunModal copies the handler into its event filter, so one set while the dialog is open takes
    // effect at the next run.
    m_nameFieldTouched = std::move(handler);
}

void FileDialog::SetNewFolderMade(std::function<void()> handler)
{
    m_newFolderMade = std::move(handler);
}

void FileDialog::SetFolder(const std::string& folder)
{
    // Where the next run opens. An accepted run overwrites it with the folder the user ended in,
    // so a reused object continues there.
    m_folder = folder;
}

int FileDialog::RunModal()
{
    // Qt needs its application object before the first widget, so this stays ahead of the
    // QFileDialog.
    MessageLoop::Initialise();
    // Emptied first, so a cancelled run does not leave the names of an earlier one.
    m_chosen.clear();
    m_native->dialog = std::make_unique<QFileDialog>(nullptr, ToQString(m_title));
    QFileDialog* dialog = m_native->dialog.get();
    // Qt's own widgets are required: the grid layout and the named children used below do not
    // exist in a system dialog.
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setAcceptMode(m_open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog->setFileMode(!m_open ? QFileDialog::AnyFile
                                : m_multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    const QStringList filters = NameFilters(m_filter);
    if (!filters.isEmpty())
        dialog->setNameFilters(filters);
    if (!m_defaultExtension.empty())
        dialog->setDefaultSuffix(ToQString(m_defaultExtension));
    const QFileInfo start(ToQString(m_fileName));
    // An explicit folder wins over the one in the file name. A path of "." means that the name
    // carries no folder, and Qt's starting folder is kept.
    if (!m_folder.empty())
        dialog->setDirectory(ToQString(m_folder));
    else if (!m_fileName.empty() && start.path() != ".")
        dialog->setDirectory(start.path());
    // A folder given as the file name is where the dialog opens, not a name it proposes.
    const QFileInfo named(m_folder.empty() || start.isAbsolute() ? start : QFileInfo(QDir(ToQString(m_folder)), start.filePath()));
    // A relative name is looked for inside m_folder: with folder "/jobs" and name "old", the
    // dialog opens in "/jobs/old" if that is a folder, and otherwise proposes "old" in "/jobs".
    if (!m_fileName.empty() && named.isDir())
        dialog->setDirectory(named.absoluteFilePath());
    else if (!m_fileName.empty())
        dialog->selectFile(start.fileName());
    dialog->setWindowModality(Qt::ApplicationModal);
    if (m_font)
        dialog->setFont(NativeFont(*m_font));
    // QPointer turns null if the widget is destroyed while the dialog runs, and the cleanup at the
    // end then leaves it alone.
    QPointer<QWidget> extension = m_extension != nullptr ? NativeWidget(*m_extension) : nullptr;
    if (extension) {
        if (auto* grid = qobject_cast<QGridLayout*>(dialog->layout())) {
            extension->setParent(dialog);
            // The row count is the index of the first free row, so the extension goes below the
            // dialog's own rows, across all columns.
            grid->addWidget(extension, grid->rowCount(), 0, 1, grid->columnCount());
            extension->show();
        }
    }
    if (m_newFolderMade) {
        if (auto* button = dialog->findChild<QAbstractButton*>("newFolderButton")) {
            std::function<void()> made = m_newFolderMade;
            // Connected after the dialog's own handler, which makes the folder and starts
            // editing its name: the editing is closed (Escape) and the handler runs from the loop.
            QObject::connect(button, &QAbstractButton::clicked, dialog, [dialog, made] {
                if (auto* view = dialog->findChild<QAbstractItemView*>("listView")) {
                    if (QWidget* editor = view->viewport()->findChild<QLineEdit*>()) {
                        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                        QApplication::sendEvent(editor, &escape);
                    }
                }
                // The dialog is the timer's context, so the call is dropped if the dialog is
                // destroyed first.
                QTimer::singleShot(0, dialog, [made] { made(); });
            });
        }
    }
    if (!m_blockedKeys.empty() || m_nameFieldTouched) {
        m_native->filter = std::make_unique<DialogFilter>(dialog, m_blockedKeys, m_nameFieldTouched);
        m_native->filter->nameField = dialog->findChild<QLineEdit*>("fileNameEdit");
        // Installed on the application because a filter on the dialog would see only events sent
        // to the dialog itself, not those sent to its children.
        qApp->installEventFilter(m_native->filter.get());
    }

    Native& native = *m_native;
    native.finished = false;
    // Stays Rejected if the loop ends without the finished signal. The lambda refers to this
    // local, which is valid because the dialog is destroyed before the function returns.
    int result = QFileDialog::Rejected;
    QObject::connect(dialog, &QFileDialog::finished, [&native, &result](int code) {
        native.finished = true;
        result = code;
    });
    // Remembered before the dialog takes over, for the handing back of the keyboard after the
    // loop; null if that window has gone by then.
    const QPointer<QWidget> before = QApplication::activeWindow();
    FileDialog* previous = g_active;
    g_active = this;
    dialog->show();
    // A stop signal ends the dialog unanswered (Cancel), as it ends every modal loop.
    MessageLoop::PumpModalUntil([&native] { return native.finished; });
    g_active = previous;
    // Folder and files are read while the dialog still exists; after a cancel, m_folder keeps its
    // former value.
    if (result == QFileDialog::Accepted) {
        m_folder = FromQString(QDir::toNativeSeparators(dialog->directory().absolutePath()));
        for (const QString& file : dialog->selectedFiles())
            m_chosen.push_back(FromQString(QDir::toNativeSeparators(file)));
    }
    HideHandingKeyboardBack(*dialog, before);
    if (m_native->filter) {
        // Taken off the application before the dialog is destroyed, since the filter holds a plain
        // pointer to it.
        qApp->removeEventFilter(m_native->filter.get());
        m_native->filter.reset();
    }
    // Detached before the reset below: a widget deletes its children, and the extension belongs to
    // its Window.
    if (extension) {
        extension->hide();
        extension->setParent(nullptr);
    }
    m_native->dialog.reset();
    // An accepted dialog without any file counts as cancelled, so AnswerOK guarantees at least one
    // chosen name.
    return result == QFileDialog::Accepted && !m_chosen.empty() ? AnswerOK : AnswerCancel;
}

FileDialog* FileDialog::GetActive()
{
    return g_active;
}

void FileDialog::SelectFiles(const std::vector<std::string>& names)
{
    QFileDialog* dialog = m_native->dialog.get();
    if (dialog == nullptr)
        return;
    // The file-name line takes what a user types: one name, or several names in quotes.
    QString typed;
    // A single name may carry a path and is passed whole. Several are cut to their file names and
    // quoted, as in "a.txt" "b.txt", so they refer to the folder shown.
    if (names.size() == 1) {
        typed = ToQString(names.front());
    } else {
        QStringList quoted;
        for (const std::string& name : names)
            quoted << "\"" + QFileInfo(ToQString(name)).fileName() + "\"";
        typed = quoted.join(' ');
    }
    // The dialog accepts what its file list has selected before what was typed: a file that
    // the list selected when its folder finished loading must not win over these names.
    if (names.size() == 1)
        dialog->selectFile(typed);
    else if (QAbstractItemView* list = dialog->findChild<QAbstractItemView*>("listView"))
        list->clearSelection();
    // Done last, so the line holds exactly these names whatever the selection step put there.
    if (QLineEdit* line = dialog->findChild<QLineEdit*>("fileNameEdit"))
        line->setText(typed);
}

bool FileDialog::Accept()
{
    // Accept is what the dialog's own Open or Save button does, with the same checks.
    if (QFileDialog* dialog = m_native->dialog.get())
        QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
    // Set by the signal RunModal connected. While a dialog is shown, false means that it refused
    // the name and is still open.
    return m_native->finished;
}

void FileDialog::Reject()
{
    // Raises the finished signal, which ends RunModal's loop with AnswerCancel.
    if (QFileDialog* dialog = m_native->dialog.get())
        dialog->reject();
}

std::string FileDialog::GetNameText() const
{
    QFileDialog* dialog = m_native->dialog.get();
    QLineEdit* line = dialog != nullptr ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
    return line != nullptr ? FromQString(line->text()) : std::string();
}

bool FileDialog::PressKeyInFileList(int key)
{
    QFileDialog* dialog = m_native->dialog.get();
    if (dialog == nullptr)
        return false;
    // Without a list view the key goes to the dialog itself, where the blocked keys apply just the
    // same.
    QWidget* list = dialog->findChild<QAbstractItemView*>("listView");
    if (list == nullptr)
        list = dialog;
    // The list's own filter runs after every filter of the application: it sees the key only
    // when nothing swallowed it before.
    struct Arrival : QObject
    {
        bool seen = false;
        bool eventFilter(QObject*, QEvent* event) override
        {
            // Only notes the press and lets it pass, so the list still acts on the key.
            seen = seen || event->type() == QEvent::KeyPress;
            return false;
        }
    } arrival;
    list->installEventFilter(&arrival);
    QKeyEvent press(QEvent::KeyPress, ToQtKey(key), Qt::NoModifier);
    // sendEvent delivers before it returns, so the answer is complete when the filter is taken
    // off; it must come off because it lives on this stack frame.
    QApplication::sendEvent(list, &press);
    list->removeEventFilter(&arrival);
    return arrival.seen;
}

void FileDialog::TouchNameField()
{
    QFileDialog* dialog = m_native->dialog.get();
    QLineEdit* line = dialog != nullptr ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
    if (line == nullptr)
        return;
    // A real mouse event, so it passes through DialogFilter like a user's click; the touch handler
    // therefore runs later, from the loop, not before this method returns.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), line->mapToGlobal(QPointF(2, 2)), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(line, &press);
    // The release follows so that the field is not left with its button held down.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), line->mapToGlobal(QPointF(2, 2)), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(line, &release);
}

std::vector<std::string> FileDialog::GetShownFilters() const
{
    std::vector<std::string> shown;
    // These are the entries in Qt's form as NameFilters wrote them, for example "Texts (*.txt)".
    if (QFileDialog* dialog = m_native->dialog.get())
        for (const QString& filter : dialog->nameFilters())
            shown.push_back(FromQString(filter));
    return shown;
}

std::string FileDialog::GetShownFolder() const
{
    QFileDialog* dialog = m_native->dialog.get();
    // Follows the user's browsing, whereas m_folder changes only when the dialog is accepted.
    return dialog != nullptr ? FromQString(QDir::toNativeSeparators(dialog->directory().absolutePath())) : std::string();
}

std::string FileDialog::GetSelectedName() const
{
    QFileDialog* dialog = m_native->dialog.get();
    auto* view = dialog != nullptr ? dialog->findChild<QAbstractItemView*>("listView") : nullptr;
    if (view == nullptr || view->selectionModel() == nullptr)
        return std::string();
    // The first selected row wins; without one, the item that has the list's cursor is named.
    const QModelIndexList selected = view->selectionModel()->selectedRows();
    if (!selected.isEmpty())
        return FromQString(selected.first().data().toString());
    return view->currentIndex().isValid() ? FromQString(view->currentIndex().data().toString()) : std::string();
}

void FileDialog::PressNewFolder()
{
    QFileDialog* dialog = m_native->dialog.get();
    // click() raises the same signal as a user's press, so Qt's handler makes the folder first and
    // RunModal's then closes the name editor.
    if (auto* button = dialog != nullptr ? dialog->findChild<QAbstractButton*>("newFolderButton") : nullptr)
        button->click();
}

} // namespace platform
