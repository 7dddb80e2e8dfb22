/*
 * Runs the open or save dialog and works out where it starts. A constructor gives the base class a
 * normalised path, sets the key and the configuration file, and only then calls Initialise, which
 * needs both to look up a remembered folder. SetupDialog hands the start folder and name to the
 * platform dialog; DoModal runs it and stores the chosen file's folder for the next dialog. That
 * folder lives in one string shared by the whole process and, for a dialog with a key, in the
 * configuration too.
 */
#include "vekDlgFile.h"

#include "vekConfig.h"
#include "vekDlgBase.h"
#include "vekMessageBox.h"
#include "vekOemDataPath.h"
#include "vekPathUtils.h"
#include "vekUtils.h"

#include "plFileSystem.h"

#include <algorithm>
#include <string>

namespace {

vekString& LastFolder()
{
    static vekString folder;
    return folder;
}

std::string DlgFileToStd(const vekString& text)
{
    return std::string(text.GetString(), static_cast<size_t>(text.Length()));
}

vekString Normalised(const vekString& path)
{
    vekString normalised(path);
    NormalisePath(normalised, false);
    return normalised;
}

vekString KeyOf(const vekString& prefix)
{
    // An empty prefix still gives the key "PATH", so a dialog built with a prefix argument uses
    // the configuration even then.
    vekString key(prefix);
    key += "PATH";
    return key;
}

} // namespace

// m_folderKey stays empty here, which makes GetRememberedFolder and StoreFolder pass over the
// configuration.
vekDlgFile::vekDlgFile(int mode, const vekString& title, const vekString& defaultExtension, const vekString& initialPath,
                       const vekString& filter, int flags)
    : vekDlgFileBase(mode, title, defaultExtension, Normalised(initialPath), filter, flags, 1),
      m_configFile(vekConfig::GetDefaultFile()), m_mode(mode)
{
    Initialise(mode, title, defaultExtension, initialPath, filter, flags);
}

vekDlgFile::vekDlgFile(const vekString& keyPrefix, const vekString& fileName, int mode, const vekString& title,
                       const vekString& defaultExtension, const vekString& initialPath, const vekString& filter, int flags)
    : vekDlgFile(keyPrefix, fileName, vekConfig::GetDefaultFile(), mode, title, defaultExtension, initialPath, filter, flags)
{
}

// The file name is kept for DoModal to propose; the start folder is taken from the initial path
// or, failing that, from the remembered folder, not from the file name.
vekDlgFile::vekDlgFile(const vekString& keyPrefix, const vekString& fileName, const vekString& configFile, int mode,
                       const vekString& title, const vekString& defaultExtension, const vekString& initialPath,
                       const vekString& filter, int flags)
    : vekDlgFileBase(mode, title, defaultExtension, Normalised(fileName), filter, flags, 1),
      m_proposedName(fileName), m_folderKey(KeyOf(keyPrefix)), m_configFile(configFile), m_mode(mode)
{
    Initialise(mode, title, defaultExtension, initialPath, filter, flags);
}

vekDlgFile::~vekDlgFile() = default;

void vekDlgFile::Initialise(int mode, const vekString&, const vekString& defaultExtension, const vekString& initialPath,
                            const vekString& filter, int flags)
{
    m_mode = mode;
    m_defaultExtension = defaultExtension;
    m_filter = filter;
    flags |= FLAG_EXPLORER | FLAG_ENABLE_SIZING;
    if (mode == MODE_SAVE)
        flags |= FLAG_OVERWRITE_PROMPT | FLAG_HIDE_READ_ONLY;
    SetFlags(flags);
    EnsureBuffer(BUFFER_SIZE);
    m_shownName.Clear();

    vekString directory;
    // A folder in the path wins over the remembered one even when it does not exist, and DoModal
    // then warns. The fallback to the data folder belongs to the other branch alone.
    if (SplitInitialPath(initialPath, directory, m_shownName)) {
        m_initialFolder = vekFileName(directory);
    } else {
        m_initialFolder = vekFileName(GetRememberedFolder());
        if (m_initialFolder.IsBlank() || !platform::FileSystem::IsFolder(DlgFileToStd(m_initialFolder))) {
            vekOemDataPath data(2);
            m_initialFolder = vekFileName(static_cast<const vekString&>(data));
        }
    }
    SetupDialog();
}

void vekDlgFile::SetupDialog()
{
    // Any mode but MODE_OPEN sets up a save dialog. The title comes from the base class because
    // Initialise ignores its title argument.
    GetDialog().Setup(m_mode == MODE_OPEN, DlgFileToStd(GetTitle()), DlgFileToStd(m_defaultExtension), DlgFileToStd(m_shownName), DlgFileToStd(m_filter));
    SetStartFolder(m_initialFolder);
}

vekString vekDlgFile::GetRememberedFolder() const
{
    vekString folder;
    if (!m_folderKey.IsBlank()) {
        vekConfig config(m_configFile.GetString(), SECTION);
        config.ReadStringInto(m_folderKey.GetString(), folder, "");
    }
    // The result can still be blank or name a folder that is gone, so Initialise tests it before
    // use.
    if (folder.IsBlank())
        folder = LastFolder();
    return folder;
}

void vekDlgFile::StoreFolder(const vekString& folder)
{
    // An empty folder leaves both the stored value and the process's folder as they were.
    if (folder.IsEmpty())
        return;
    if (!m_folderKey.IsBlank()) {
        vekConfig config(m_configFile.GetString(), SECTION, vekCONFIG_WRITE);
        config.WriteString(m_folderKey.GetString(), folder.GetString());
    }
    LastFolder() = folder;
}

int vekDlgFile::DoModal()
{
    if (!m_proposedName.IsEmpty()) {
        m_shownName = m_proposedName;
        // The constructor has already set up the dialog with the name from the initial path, so it
        // is set up again for the proposed name to replace it.
        SetupDialog();
    }
    // A start folder that is not there would leave the dialog opening elsewhere unseen.
    if (!m_initialFolder.IsBlank() && !platform::FileSystem::IsFolder(DlgFileToStd(m_initialFolder))) {
        vekString text;
        // The text is translated before the folder is put in, so a translation has to keep the %s.
        text.Format(Translate("The folder %s does not exist. The file dialog opens in another folder.").GetString(),
                    DlgFileToStd(m_initialFolder).c_str());
        vekMessageBox(text).Show(vekMessageBox::MB_OK | vekMessageBox::MB_ICONWARNING, vekString());
    }
    int answer = IDCANCEL;
    {
        // The block ends the hook's life as soon as the dialog closes, before the folder is
        // stored.
        vekDlgPlacementHook placement;
        answer = vekDlgFileBase::DoModal();
    }
    if (answer == IDOK) {
        // DirName leaves off the closing separator, so it is put back: "D:\data\a.txt" gives
        // "D:\data" and is stored as "D:\data\".
        vekString folder = GetChosenFile().DirName();
        folder += GetPathSeparator();
        StoreFolder(folder);
    }
    return answer;
}

bool vekDlgFile::SplitInitialPath(const vekString& path, vekString& folder, vekString& name)
{
    // Both outputs are written even when the result is false; the name is then empty.
    folder = path.DirName();
    name.Clear();
    // A folder is where the dialog opens; its own name is no file name to propose.
    if (!path.IsEmpty() && platform::FileSystem::IsFolder(DlgFileToStd(path))) {
        folder = path;
        return true;
    }
    if (path.IsEmpty() || folder.IsEmpty())
        return false;
    // The name part is what follows the last separator; "D:\data\" has none.
    const int slash = std::max(path.FindChar('/', true), path.FindChar('\\', true));
    // For "D:\data\a.txt" the last separator is at index 7, so the name starts at index 8. For
    // "D:\data\" index 8 is the end of the text and the name is empty.
    const vekString last(path.GetString() + slash + 1);
    if (!vekFileName(last).GetName().IsEmpty())
        name = last;
    return true;
}

vekString vekDlgFile::GetLastFolder()
{
    return LastFolder();
}

void vekDlgFile::SetLastFolder(const vekString& folder)
{
    // Unlike StoreFolder this takes an empty folder too, which makes the process forget its last
    // one, and it writes no configuration.
    LastFolder() = folder;
}
