/*
 * Runs the platform's folder dialog modally and turns its answer into one path in m_path. The two
 * handlers set before RunModal share m_startSet: until the init handler has preselected a start
 * folder, selections are ignored. OK takes the dialog's chosen folder, while a typed name is
 * either used as an absolute path or joined to a folder, and may then be created by OfferToMake.
 * AskFolder wraps all this for callers that need just a string.
 */
#include "vekDlgFolder.h"

#include "vekMessageBox.h"
#include "vekPathUtils.h"
#include "vekUtils.h"

#include "plFolderDialog.h"

#include <string>

vekDlgFolder::vekDlgFolder(const vekString& title, const vekString& startFolder, int options)
    : m_title(title), m_startFolder(startFolder), m_options(options)
{
    NormalisePath(m_startFolder);
}

vekDlgFolder::~vekDlgFolder() = default;

int vekDlgFolder::Run()
{
    m_path = vekString();
    m_startSet = false;
    m_nameTyped = false;
    platform::FolderDialog dialog;
    dialog.Setup(Translate(m_title.GetString()).GetString(), (m_options & OPTION_NAME_LINE) != 0);
    dialog.SetInitHandler([this, &dialog] {
        if (m_startFolder.IsEmpty())
            return;
        // Set before SelectFolder, so a selection reported from within that call already passes
        // the check in the selection handler.
        m_startSet = true;
        dialog.SelectFolder(m_startFolder.GetString());
    });
    dialog.SetSelectionHandler([this, &dialog](const std::string& path) {
        if (!m_startSet)
            return;
        dialog.SetStatusText(path);
        m_path = path.c_str();
    });
    const int answer = dialog.RunModal();
    if (answer == platform::FolderDialog::AnswerOK) {
        m_path = dialog.GetChosenFolder().c_str();
        return CHOSEN;
    }
    if (answer != platform::FolderDialog::AnswerTyped)
        return NOT_CHOSEN;

    m_nameTyped = true;
    m_name = vekString(dialog.GetTypedName().c_str(), NAME_SIZE - 1);
    if (IsAbsolutePath(m_name.GetString())) {
        m_path = m_name;
    } else {
        // Without a selection the typed name belongs to the folder the dialog showed.
        vekString folder = m_path.IsEmpty() ? vekString(dialog.GetCurrentFolder().c_str()) : m_path.DirName();
        // The typed folder becomes a sibling of the selected one: with "/jobs/old" selected,
        // typing "new" aims at "new" inside "/jobs".
        if ((m_options & OPTION_NO_SEPARATOR) == 0)
            folder += GetPathSeparator();
        m_path = folder + m_name;
    }
    if ((m_options & OPTION_NO_CREATE) == 0)
        OfferToMake();
    return CHOSEN;
}

void vekDlgFolder::OfferToMake()
{
    // The separator goes on a copy, because m_path itself is shown in the question and passed to
    // MakeDirectory.
    vekString withSeparator = m_path;
    withSeparator += "/";
    if (GetPathType(withSeparator.GetString()) == vekPATH_FOLDER) {
        vekMessageBox(vekString("Directory already exists with the same name.")).ShowOK();
        return;
    }
    vekString question;
    question.Format(Translate("Directory %s does not exist, Create ?").GetString(), m_path.GetString());
    // Refusing, or a failed creation, does not change Run's answer: it still returns CHOSEN with
    // m_path set.
    if (vekMessageBox(question).Show(vekMessageBox::MB_YESNO, vekString()) != vekMessageBox::IDYES)
        return;
    if (MakeDirectory(m_path.GetString()) != 0)
        vekMessageBox(vekString("Directory could not be created.")).ShowOK();
}

vekString vekDlgFolder::AskFolder(const char* title, const char* startFolder)
{
    vekDlgFolder chooser(vekString(title), vekString(startFolder), 0);
    return chooser.Run() == CHOSEN ? chooser.GetPath() : vekString();
}
