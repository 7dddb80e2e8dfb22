#pragma once
// The program's file dialog. It opens in the folder of the last file chosen for the same
// purpose: a caller that gives a key prefix keeps that folder in section "vekDlgFile" of the
// configuration (key prefix + "PATH", the folder with a closing separator); every dialog also
// keeps it for the running process, the fallback of dialogs without a key or a stored value.
// A folder that no longer exists falls back to the program's data folder of the user.

#include "vekDlgFileBase.h"
#include "vekFileName.h"
#include "vekString.h"

class vekDlgFile : public vekDlgFileBase
{
public:
    static constexpr int MODE_OPEN = 1;
    static constexpr int MODE_SAVE = 2;
    // Option flags the dialog adds, with the original platform's values.
    static constexpr int FLAG_OVERWRITE_PROMPT = 0x2;
    static constexpr int FLAG_HIDE_READ_ONLY = 0x4;
    static constexpr int FLAG_EXPLORER = 0x80000;
    static constexpr int FLAG_ENABLE_SIZING = 0x800000;
    static constexpr int BUFFER_SIZE = 2048;
    static constexpr const char* SECTION = "vekDlgFile";

    // No key: the folder is remembered for the process only. Mode 1 opens, any other saves.
    vekDlgFile(int mode, const vekString& title, const vekString& defaultExtension, const vekString& initialPath,
               const vekString& filter, int flags);
    // The folder kept under key prefix + "PATH" of the program's configuration; a file name
    // that is not empty is proposed when the dialog opens.
    vekDlgFile(const vekString& keyPrefix, const vekString& fileName, int mode, const vekString& title,
               const vekString& defaultExtension, const vekString& initialPath, const vekString& filter, int flags);
    // The same in the named configuration file.
    vekDlgFile(const vekString& keyPrefix, const vekString& fileName, const vekString& configFile, int mode,
               const vekString& title, const vekString& defaultExtension, const vekString& initialPath,
               const vekString& filter, int flags);
    ~vekDlgFile() override;

    // Flags, name buffer, start folder and proposed name for the mode and initial path: a
    // path with a folder opens there (proposing its file name when it has one); a path
    // without one opens in the remembered folder.
    void Initialise(int mode, const vekString& title, const vekString& defaultExtension, const vekString& initialPath,
                    const vekString& filter, int flags);
    // IDOK when a file was chosen (its folder is then remembered), else another answer and
    // nothing remembered.
    int DoModal() override;

    // The key's stored folder when there is a key and a stored value, else the process's.
    vekString GetRememberedFolder() const;
    // A folder that is not empty: written to the key (when there is one) and made the
    // process's last folder.
    void StoreFolder(const vekString& folder);
    const vekFileName& GetInitialFolder() const { return m_initialFolder; }
    // The file name the dialog shows when it opens.
    const vekString& GetShownName() const { return m_shownName; }
    const vekString& GetFolderKey() const { return m_folderKey; }

    static vekString GetLastFolder();
    static void SetLastFolder(const vekString& folder);
    // An initial path's folder (the text before its last "/" or "\") and the name that follows
    // it when that name is not only a suffix; an existing folder is the folder itself, with no
    // name. False when the path has no folder part.
    static bool SplitInitialPath(const vekString& path, vekString& folder, vekString& name);

private:
    vekString m_proposedName;
    vekString m_folderKey;
    vekString m_configFile;
    int m_mode;
    vekString m_defaultExtension;
    vekString m_filter;
    vekFileName m_initialFolder;
    vekString m_shownName;

    void SetupDialog();
};
