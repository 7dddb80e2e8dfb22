/*
 * Runs Qt's own file dialog as a modal folder chooser and turns the way it closed into an answer
 * code. RunModal builds a fresh dialog, shows it, calls the init handler and pumps messages until
 * the dialog's finished signal; then it copies the results into members and destroys the dialog.
 * Methods that act on the dialog therefore work only during RunModal, from its handlers or from
 * code reached through GetActive, and otherwise leave it alone.
 */
#include "plFolderDialog.h"

#include "plMessageLoop.h"
#include "plQtBridge.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPointer>

namespace platform {

namespace {

FolderDialog* g_folderDialogActive = nullptr;

// Qt's folder dialog refuses a typed name that is no folder with a message; this one closes
// and hands the name back instead.
class TypingFolderDialog : public QFileDialog
{
public:
    TypingFolderDialog(const QString& title, bool nameLine)
        : QFileDialog(nullptr, title), m_nameLine(nameLine)
    {
    }
    QString typed;
    bool wasTyped = false;

    // Finds the line by the object name Qt gives it in its own, non-native dialog. Null when there
    // is none, which callers check.
    QLineEdit* NameLine() const { return findChild<QLineEdit*>("fileNameEdit"); }

    // The text is resolved against the listed folder, an absolute path standing for itself. With
    // /home/a listed and no folder "new" in it, "new" closes the dialog as typed; the name of an
    // existing plain file does too. Empty text and real folders take Qt's normal path.
    void accept() override
    {
        QLineEdit* line = NameLine();
        const QString text = line != nullptr && m_nameLine ? line->text().trimmed() : QString();
        if (!text.isEmpty() && !QFileInfo(QDir(directory()), text).isDir()) {
            typed = text;
            wasTyped = true;
            done(QDialog::Accepted);
            return;
        }
        QFileDialog::accept();
    }

private:
    bool m_nameLine;
};

} // namespace

struct FolderDialog::Native
{
    std::unique_ptr<TypingFolderDialog> dialog;
    bool finished = false;
};

FolderDialog::FolderDialog()
    : m_native(std::make_unique<Native>())
{
}

FolderDialog::~FolderDialog()
{
    if (g_folderDialogActive == this)
        g_folderDialogActive = nullptr;
}

void FolderDialog::Setup(const std::string& title, bool nameLine)
{
    m_title = title;
    m_nameLine = nameLine;
}

int FolderDialog::RunModal()
{
    MessageLoop::Initialise();
    m_chosen.clear();
    m_typed.clear();
    m_status.clear();
    m_native->dialog = std::make_unique<TypingFolderDialog>(ToQString(m_title), m_nameLine);
    TypingFolderDialog* dialog = m_native->dialog.get();
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setOption(QFileDialog::ShowDirsOnly, true);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setWindowModality(Qt::ApplicationModal);
    if (!m_nameLine) {
        // Hiding is not enough on its own: accept() also checks m_nameLine, so text in the hidden
        // line is not taken for a typed name.
        if (QLineEdit* line = dialog->NameLine())
            line->hide();
        if (QLabel* label = dialog->findChild<QLabel*>("fileNameLabel"))
            label->hide();
    }
    QObject::connect(dialog, &QFileDialog::currentChanged, [this](const QString& path) {
        if (m_onSelection && QFileInfo(path).isDir())
            m_onSelection(FromQString(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())));
    });

    Native& native = *m_native;
    native.finished = false;
    int result = QDialog::Rejected;
    // The lambda refers to a local of RunModal, so the dialog must be destroyed before RunModal
    // returns.
    QObject::connect(dialog, &QDialog::finished, [&native, &result](int code) {
        native.finished = true;
        result = code;
    });
    // A QPointer, because the widget may be destroyed while the dialog runs; it then turns null.
    const QPointer<QWidget> before = QApplication::activeWindow();
    FolderDialog* previous = g_folderDialogActive;
    g_folderDialogActive = this;
    dialog->show();
    // By now the dialog is shown, active and connected, so the handler may select a folder or even
    // close it; the loop's condition then holds from the start.
    if (m_onInit)
        m_onInit();
    // A stop signal ends the dialog unanswered (Cancel), as it ends every modal loop.
    MessageLoop::PumpModalUntil([&native] { return native.finished; });
    g_folderDialogActive = previous;
    int answer = AnswerCancel;
    // Tested first, since a typed name also closes with Accepted and files may be selected at the
    // same time.
    if (result == QDialog::Accepted && dialog->wasTyped) {
        m_typed = FromQString(dialog->typed);
        answer = AnswerTyped;
    } else if (result == QDialog::Accepted && !dialog->selectedFiles().isEmpty()) {
        m_chosen = FromQString(QDir::toNativeSeparators(QFileInfo(dialog->selectedFiles().first()).absoluteFilePath()));
        answer = AnswerOK;
    }
    m_lastFolder = FromQString(QDir::toNativeSeparators(dialog->directory().absolutePath()));
    HideHandingKeyboardBack(*dialog, before);
    m_native->dialog.reset();
    return answer;
}

// For /home/a/docs it lists /home/a and selects docs. A path that is no folder is not reported to
// the selection handler.
void FolderDialog::SelectFolder(const std::string& path)
{
    TypingFolderDialog* dialog = m_native->dialog.get();
    if (dialog == nullptr)
        return;
    const QFileInfo folder(ToQString(path));
    dialog->setDirectory(folder.absolutePath());
    dialog->selectFile(folder.fileName());
    // Selecting in code is not a user's move in every Qt version: the selection is told here.
    if (m_onSelection && folder.isDir())
        m_onSelection(FromQString(QDir::toNativeSeparators(folder.absoluteFilePath())));
}

void FolderDialog::TypeName(const std::string& name)
{
    TypingFolderDialog* dialog = m_native->dialog.get();
    if (dialog == nullptr)
        return;
    if (QLineEdit* line = dialog->NameLine())
        line->setText(ToQString(name));
}

// RunModal clears the text at its start, so one meant for the dialog must be set from the init
// handler or later.
void FolderDialog::SetStatusText(const std::string& text)
{
    m_status = text;
    if (TypingFolderDialog* dialog = m_native->dialog.get())
        dialog->setToolTip(ToQString(text));
}

std::string FolderDialog::GetCurrentFolder() const
{
    TypingFolderDialog* dialog = m_native->dialog.get();
    return dialog != nullptr ? FromQString(QDir::toNativeSeparators(dialog->directory().absolutePath())) : m_lastFolder;
}

// The direct call has run accept() by the time it returns, so the flag tells whether the dialog
// closed. With no dialog running it still holds the outcome of the last run.
bool FolderDialog::Accept()
{
    if (TypingFolderDialog* dialog = m_native->dialog.get())
        QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
    return m_native->finished;
}

void FolderDialog::Reject()
{
    if (TypingFolderDialog* dialog = m_native->dialog.get())
        dialog->reject();
}

FolderDialog* FolderDialog::GetActive()
{
    return g_folderDialogActive;
}

} // namespace platform
