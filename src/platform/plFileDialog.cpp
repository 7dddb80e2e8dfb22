#include "plFileDialog.h"

#include "plMessageLoop.h"
#include "plQtBridge.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMetaObject>
#include <QStringList>

namespace platform {

namespace {

FileDialog* g_active = nullptr;

// "Texts|*.txt|All|*.*" to Qt's "Texts (*.txt)" entries.
QStringList NameFilters(const std::string& filter)
{
    QStringList parts = ToQString(filter).split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty() && parts[i + 1].isEmpty())
            break;
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        filters << parts[i] + " (" + patterns + ")";
    }
    return filters;
}

} // namespace

struct FileDialog::Native
{
    std::unique_ptr<QFileDialog> dialog;
    bool finished = false;
};

FileDialog::FileDialog()
    : m_native(std::make_unique<Native>())
{
}

FileDialog::~FileDialog()
{
    if (g_active == this)
        g_active = nullptr;
}

void FileDialog::Setup(bool open, const std::string& title, const std::string& defaultExtension,
                       const std::string& fileName, const std::string& filter)
{
    m_open = open;
    m_title = title;
    m_defaultExtension = defaultExtension;
    m_fileName = fileName;
    m_filter = filter;
}

void FileDialog::SetMultipleSelection(bool multiple)
{
    m_multiple = multiple;
}

void FileDialog::SetFolder(const std::string& folder)
{
    m_folder = folder;
}

int FileDialog::RunModal()
{
    MessageLoop::Initialise();
    m_chosen.clear();
    m_native->dialog = std::make_unique<QFileDialog>(nullptr, ToQString(m_title));
    QFileDialog* dialog = m_native->dialog.get();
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
    if (!m_folder.empty())
        dialog->setDirectory(ToQString(m_folder));
    else if (!m_fileName.empty() && start.path() != ".")
        dialog->setDirectory(start.path());
    if (!m_fileName.empty())
        dialog->selectFile(start.fileName());
    dialog->setWindowModality(Qt::ApplicationModal);

    Native& native = *m_native;
    native.finished = false;
    int result = QFileDialog::Rejected;
    QObject::connect(dialog, &QFileDialog::finished, [&native, &result](int code) {
        native.finished = true;
        result = code;
    });
    FileDialog* previous = g_active;
    g_active = this;
    dialog->show();
    MessageLoop::PumpUntil([&native] { return native.finished; }, -1);
    g_active = previous;
    if (result == QFileDialog::Accepted) {
        m_folder = FromQString(QDir::toNativeSeparators(dialog->directory().absolutePath()));
        for (const QString& file : dialog->selectedFiles())
            m_chosen.push_back(FromQString(QDir::toNativeSeparators(file)));
    }
    dialog->hide();
    m_native->dialog.reset();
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
    if (names.size() == 1) {
        typed = ToQString(names.front());
    } else {
        QStringList quoted;
        for (const std::string& name : names)
            quoted << "\"" + QFileInfo(ToQString(name)).fileName() + "\"";
        typed = quoted.join(' ');
    }
    if (QLineEdit* line = dialog->findChild<QLineEdit*>("fileNameEdit"))
        line->setText(typed);
    else
        dialog->selectFile(typed);
}

bool FileDialog::Accept()
{
    // Accept is what the dialog's own Open or Save button does, with the same checks.
    if (QFileDialog* dialog = m_native->dialog.get())
        QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
    return m_native->finished;
}

void FileDialog::Reject()
{
    if (QFileDialog* dialog = m_native->dialog.get())
        dialog->reject();
}

} // namespace platform
