#pragma once
// Base of the command-log dialogs: the log list of the machine link's traffic and messages, a
// small toolbar (Clear, Record, Save) and a command box with a Send button. It is also a
// command window: the machine interface hands it one log entry at a time (AddEntry), which
// is shown when the display filter lets it through and, while recording is on, written as a
// numbered I++ command into the DME recording, a file a replay client can send again. The
// recording does not depend on the display filter.
//
// The dialog lives modeless inside a hosting view (CreateModeless). The whole log can be
// saved in its log form or, under a name ending in ".dme", its DME form.

#include "vekButton.h"
#include "vekCommandListCtrl.h"
#include "vekCommandWindow.h"
#include "vekDlgResizer.h"
#include "vekLabel.h"
#include "vekStringCombo.h"

#include <memory>

class vekListener;
class vekPageToolBar;
class vekStringArray;

class vekDlgCommand : public vekDlgResizer, public vekCommandWindow
{
public:
    static constexpr int TEMPLATE_ID = 2747;
    static constexpr int IDC_LIST = 1003;
    static constexpr int IDC_COMMAND = 1004;
    static constexpr int IDC_SEND = 1006;
    static constexpr int IDC_SEND_GROUP = 1007;
    static constexpr int IDC_PICTURE = 9002;
    static constexpr int IDC_TITLE = 1005;
    // Toolbar commands.
    static constexpr int ID_CLEAR = 2239;
    static constexpr int ID_SAVE_LOG = 1200;
    static constexpr int ID_RECORD = 1202;

    // No window yet: the header shows the named bitmap and the title; the recording file is
    // "CommandRecording.dme" in the temporary folder.
    vekDlgCommand(platform::Window* parent, const vekString& headerBitmap, const vekString& title);
    ~vekDlgCommand() override;

    // Makes the dialog's window, a child of the parent given at construction, and shows it;
    // false when it cannot be made.
    bool CreateModeless();

    // The object the dialog's callbacks go to (the main frame's event router); not owned.
    void SetEventTarget(vekListener* target) { m_eventTarget = target; }
    vekListener* GetEventTarget() const { return m_eventTarget; }

    // Dialog side, in this order.
    // The command box's entries become a copy of the list's.
    virtual void SetCommandList(const vekStringArray& commands);
    virtual bool IsReady() { return true; }
    // Events of the subclasses; 0 here.
    virtual int OnEvent(int code, void* data);

    // Command-window side. The flag is not used.
    void AddEntry(const vekCommandWindowEntry& entry, int flag) override;
    // Empties the log list, as the Clear button does.
    void Clear() override;

    // Start or stop a recording (the Record button). Stopping asks where to keep a recording
    // that has lines; the recording file is deleted either way.
    void OnRecord();
    // Asks for a file and saves the whole log there ("Save log file").
    void OnSaveLog();
    void OnClear() { Clear(); }

    bool IsRecording() const { return m_recording; }
    const vekString& GetRecordingFile() const { return m_recordingFile; }
    int GetRecordedLineNumber() const { return m_recordedLine; }
    vekCommandListCtrl& GetList() { return m_list; }
    vekStringCombo& GetCommandBox() { return m_commandBox; }
    vekButton& GetSendButton() { return m_sendButton; }
    vekLabel& GetSendGroup() { return m_sendGroup; }
    vekPageToolBar* GetToolBar() const { return m_toolBar.get(); }

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;
    void OnCommand(int id, int code) override;
    // A log hosted in a view is a page of the window, never ended by OK or Cancel (Escape
    // would hide it for good); one that stands alone ends as every dialog does.
    void OnOK() override;
    void OnCancel() override;
    bool CreateDialogWindow(const vekDialogResource& resource, platform::Window* parent) override;
    // The save dialog: the chosen full path, empty when cancelled.
    virtual vekString AskSaveFile(const vekString& title, const vekString& proposedName, const char* extension,
                                  const char* filter);

private:
    std::unique_ptr<vekPageToolBar> m_toolBar;
    vekCommandListCtrl m_list;
    vekButton m_sendButton;
    vekStringCombo m_commandBox;
    vekLabel m_sendGroup;
    bool m_recording = false;
    vekString m_recordingFile;
    int m_recordedLine = 0;
    vekListener* m_eventTarget = nullptr;

    // Appends the DME line of the entry to the recording file, numbered; nothing for an
    // entry that is no command.
    void Record(const vekCommandWindowEntry& entry);
    // True while the log is a child window of its hosting view and not a modal dialog.
    bool IsHosted() const;
    // A "Client" row of the list itself, neither filtered nor recorded.
    void AddClientRow(const char* text);
    static void RegisterTemplate();
};
