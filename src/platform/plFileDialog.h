#pragma once
// The toolkit's own open and save dialog (never a desktop portal or a native one, so it works
// the same offscreen and tests can drive it). Modal; one at a time is the active one, which
// tests reach through GetActive to choose files and close it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Font;
class Window;

class FileDialog
{
public:
    enum Answer
    {
        AnswerOK = 1,
        AnswerCancel = 2,
    };

    FileDialog();
    ~FileDialog();
    FileDialog(const FileDialog&) = delete;
    FileDialog& operator=(const FileDialog&) = delete;

    // An open dialog (else a save dialog); the filter is pairs "description|patterns|...",
    // patterns separated by ";". The default extension (without dot) is added to a typed name
    // without one. A file name with a folder part starts the dialog in that folder; a file
    // name that is a folder is where it starts, with no name proposed.
    void Setup(bool open, const std::string& title, const std::string& defaultExtension, const std::string& fileName,
               const std::string& filter);
    // Several files may be chosen (open dialogs); while the dialog runs the change is at once.
    void SetMultipleSelection(bool multiple);
    bool IsMultipleSelection() const { return m_multiple; }
    void SetFolder(const std::string& folder);
    const std::string& GetTitle() const { return m_title; }
    bool IsOpenDialog() const { return m_open; }

    // For touch screens, before RunModal: the font of the dialog's controls.
    void SetFont(const Font& font);
    // Keys (KeyCode values) the dialog swallows while it runs, wherever its focus is.
    void SetBlockedKeys(const std::vector<int>& keys);
    // A window of the caller's, shown below the dialog's own controls while the dialog runs.
    // It stays the caller's: afterwards it is hidden and has no parent again.
    void SetExtension(Window* extension);
    // Called from the message loop when the user touches the file-name field.
    void SetNameFieldTouched(std::function<void()> handler);
    // Called from the message loop after the dialog's new-folder button made a folder; the
    // new folder is then the selected entry, its name no longer being edited in place.
    void SetNewFolderMade(std::function<void()> handler);

    // Shows the dialog modally; AnswerOK when files were chosen, else AnswerCancel (also when a
    // stop signal the loop handles ends it).
    int RunModal();
    // After OK: the folder and the chosen names as the dialog gives them (full paths), in order.
    const std::string& GetFolder() const { return m_folder; }
    const std::vector<std::string>& GetChosenFiles() const { return m_chosen; }

    // The dialog running modally now, or null.
    static FileDialog* GetActive();
    // While it runs: types these files into its name line (names in the current folder or
    // full paths); Accept is its OK button: true when the dialog took the choice and closed.
    // Reject closes it with Cancel.
    void SelectFiles(const std::vector<std::string>& names);
    bool Accept();
    void Reject();
    // While it runs: the text of the file-name field; a key pressed in the file list (false
    // when the dialog swallowed it); a touch of the file-name field.
    std::string GetNameText() const;
    bool PressKeyInFileList(int key);
    void TouchNameField();
    // While it runs: the folder shown, and the name of the first selected entry of the file
    // list (empty for none); the new-folder button pressed.
    std::string GetShownFolder() const;
    // While it runs: the filter entries of its type list, as shown.
    std::vector<std::string> GetShownFilters() const;
    std::string GetSelectedName() const;
    void PressNewFolder();

private:
    struct Native;
    std::unique_ptr<Native> m_native;
    bool m_open = true;
    bool m_multiple = false;
    std::string m_title;
    std::string m_defaultExtension;
    std::string m_fileName;
    std::string m_filter;
    std::string m_folder;
    std::vector<std::string> m_chosen;
    std::unique_ptr<Font> m_font;
    std::vector<int> m_blockedKeys;
    Window* m_extension = nullptr;
    std::function<void()> m_nameFieldTouched;
    std::function<void()> m_newFolderMade;
};

} // namespace platform
