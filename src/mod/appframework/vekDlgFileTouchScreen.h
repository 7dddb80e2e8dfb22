#pragma once
// The file dialog for touch screens: a larger font, a strip below the dialog's own controls
// with the 20 most recently chosen paths (section "VEKDLGFILETOUCHSCREEN", keys "Path0" ...)
// and an "Allow Multiple Files" switch for choosing several files by touch, file names typed
// on the on-screen keyboard (save mode: a touch of the file-name field opens it; a new folder
// is named on it too), and no
// deleting or renaming of files by keyboard (Delete and F2 do nothing while it runs). It
// remembers no folder: an initial path without a folder leaves the start folder to the
// dialog.

#include "vekDlgFileBase.h"
#include "vekFont.h"
#include "vekString.h"

#include <memory>

class vekCheckBox;
class vekStringCombo;

class vekDlgFileTouchScreen : public vekDlgFileBase
{
public:
    static constexpr int TEMPLATE_ID = 273;
    static constexpr int IDC_RECENT_LABEL = 4100;
    static constexpr int IDC_HISTORY = 4101;
    static constexpr int IDC_MULTIPLE = 4102;
    static constexpr int FLAG_ENABLE_TEMPLATE = 0x40;
    // LoadHistory reads at most this many paths; SaveHistory writes one more.
    static constexpr int HISTORY_READ = 20;
    static constexpr int HISTORY_WRITTEN = 21;
    static constexpr const char* SECTION = "VEKDLGFILETOUCHSCREEN";

    // Mode 1 opens, any other saves.
    vekDlgFileTouchScreen(int mode, const vekString& title, const vekString& defaultExtension,
                          const vekString& initialPath, const vekString& filter, int flags);
    ~vekDlgFileTouchScreen() override;

    void Initialise(int mode, const vekString& title, const vekString& defaultExtension, const vekString& initialPath,
                    const vekString& filter, int flags);
    // Loads the history, then runs the dialog; on IDOK the chosen paths go to the top of the
    // history, which is saved.
    int DoModal() override;

    // The paths "Path0" to "Path19" up to the first empty one; the first is selected.
    void LoadHistory();
    // The selected text to the top, then the first 21 entries written as "Path0" ...
    void SaveHistory();
    // The text becomes the first entry; an equal entry (case ignored) elsewhere goes.
    void AddToHistory(const vekString& text);
    // An entry chosen from the history: the dialog goes to that folder or takes that file.
    void OnHistorySelected();
    // The switch: several files may be chosen by touch, or one.
    void OnAllowMultipleFiles();
    // The first selected entry of the file list gets the name (nothing without a selected
    // entry or with an empty name); false when the rename failed (target exists, no rights).
    bool RenameSelectedItem(const vekString& name);
    vekStringCombo& GetHistory();
    vekCheckBox& GetMultipleSwitch();
    int GetMode() const { return m_mode; }
    const vekString& GetInitialFolder() const { return m_initialFolder; }

private:
    class Strip;

    int m_mode;
    vekFont m_largeFont;
    std::unique_ptr<Strip> m_strip;
    vekString m_initialFolder;
    vekString m_shownName;
    vekString m_defaultExtension;
    vekString m_filter;

    // Types a file name on the on-screen keyboard into the file-name field.
    void TypeFileName();
    // Names the folder the new-folder button made on the on-screen keyboard.
    void NameNewFolder();
    // Runs the keyboard; true and the accepted text when it was closed after "Enter".
    static bool RunKeyboard(vekString& text);
};
