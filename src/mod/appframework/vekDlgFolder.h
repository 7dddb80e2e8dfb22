#pragma once
// The folder chooser: the platform's folder dialog opened at a remembered start folder, with
// an optional line for typing the name of a new folder, which it then offers to make.
//
// With a start folder, the dialog opens with that folder selected and every folder the
// selection moves to becomes the chosen path at once (and is shown as status text); without
// one, only a folder confirmed with OK becomes the chosen path. After Cancel the chosen path
// may still hold the last selection: callers look at Run's answer first.

#include "vekString.h"

class vekDlgFolder
{
public:
    // Options: a typed name is neither checked nor made; no separator between the folder and
    // a typed name; the line for typing a folder name is shown.
    static constexpr int OPTION_NO_CREATE = 1;
    static constexpr int OPTION_NO_SEPARATOR = 2;
    static constexpr int OPTION_NAME_LINE = 4;
    static constexpr int CHOSEN = 1;
    static constexpr int NOT_CHOSEN = 2;
    // The longest typed name kept.
    static constexpr int NAME_SIZE = 260;

    // The start folder is normalised; an empty one preselects nothing.
    vekDlgFolder(const vekString& title, const vekString& startFolder, int options);
    virtual ~vekDlgFolder();
    vekDlgFolder(const vekDlgFolder&) = delete;
    vekDlgFolder& operator=(const vekDlgFolder&) = delete;

    // CHOSEN when a folder was chosen or a new one typed, NOT_CHOSEN otherwise. A typed name
    // becomes the folder that holds the selection (the dialog's folder when nothing was
    // selected), the path separator and the name; unless OPTION_NO_CREATE, an existing folder
    // of that name is reported and a missing one offered to be made.
    int Run();
    const vekString& GetPath() const { return m_path; }
    const vekString& GetTypedName() const { return m_name; }
    bool WasNameTyped() const { return m_nameTyped; }

    // The folder chooser as the machine interfaces ask for a folder: the chosen folder, empty
    // when none was chosen.
    static vekString AskFolder(const char* title, const char* startFolder);

private:
    vekString m_name;
    vekString m_path;
    vekString m_title;
    vekString m_startFolder;
    int m_options;
    bool m_startSet = false;
    bool m_nameTyped = false;

    // Makes the typed folder when the user agrees.
    void OfferToMake();
};
