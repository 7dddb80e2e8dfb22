#pragma once
// The toolkit's own folder chooser (never a desktop portal, so it works the same offscreen
// and tests can drive it): a folder list with an optional line for typing a folder name.
// A typed name that names no existing folder is not refused: the dialog closes and gives it
// back, so that the caller can offer to make that folder. Modal; the one running is reached
// through GetActive.

#include <functional>
#include <memory>
#include <string>

namespace platform {

class FolderDialog
{
public:
    enum Answer
    {
        AnswerOK = 1,       // a folder was chosen
        AnswerCancel = 2,
        AnswerTyped = 3,    // a name that is no existing folder was typed and confirmed
    };

    FolderDialog();
    ~FolderDialog();
    FolderDialog(const FolderDialog&) = delete;
    FolderDialog& operator=(const FolderDialog&) = delete;

    // The title and whether the name line is shown.
    void Setup(const std::string& title, bool nameLine);
    // Called once the dialog is shown, before the user can act.
    void SetInitHandler(std::function<void()> handler) { m_onInit = std::move(handler); }
    // Called with the full path of each folder the selection moves to.
    void SetSelectionHandler(std::function<void(const std::string&)> handler) { m_onSelection = std::move(handler); }

    int RunModal();
    // After AnswerOK: the chosen folder's full path.
    const std::string& GetChosenFolder() const { return m_chosen; }
    // After AnswerTyped: the name as typed.
    const std::string& GetTypedName() const { return m_typed; }

    // While it runs: shows the folder's parent with the folder selected (as a click on it
    // does); types a name into the name line; a text shown under the list.
    void SelectFolder(const std::string& path);
    void TypeName(const std::string& name);
    void SetStatusText(const std::string& text);
    const std::string& GetStatusText() const { return m_status; }
    // The folder whose entries are listed now; after the dialog closed, the one it listed last.
    std::string GetCurrentFolder() const;
    // The dialog's own Choose button (true when the dialog closed) and its Cancel.
    bool Accept();
    void Reject();

    static FolderDialog* GetActive();

private:
    struct Native;
    std::unique_ptr<Native> m_native;
    std::string m_title;
    bool m_nameLine = false;
    std::function<void()> m_onInit;
    std::function<void(const std::string&)> m_onSelection;
    std::string m_chosen;
    std::string m_typed;
    std::string m_status;
    std::string m_lastFolder;
};

} // namespace platform
