// The command-log dialog base: a child of its hosting window; entries shown through the
// display filter; the DME recording started and stopped with the Record button (numbered
// command lines, responses and tool events left out, hidden entries still recorded, no
// question when nothing was recorded, the temporary file gone afterwards); the log saved in
// the form its suffix asks for; a place that cannot be written leaves the rows as they were;
// the save dialog proposes a dated name and opens again in the folder last saved to, kept in
// the configuration under "SaveLog".

#include "OrvaneCommandLog.h"
#include "vekAppFrameworkFixture.h"
#include "vekButton.h"
#include "vekCommandWindowEntry.h"
#include "vekConfig.h"
#include "vekDlgFile.h"
#include "vekDlgCommand.h"
#include "vekFileUtils.h"
#include "vekMessageBox.h"
#include "vekPageToolBar.h"
#include "vekPathUtils.h"
#include "vekPattern.h"
#include "vekPatternCO.h"
#include "vekStringArray.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"

#include "plMessageLoop.h"

#include <cstdlib>
#include <string>

namespace {

// Builds an entry from kind, tag, text and time, in that column order; column 2 is the one the
// recording test reads back as the text. The time is fixed so that saved logs can be compared
// character by character.
vekCommandWindowEntry DlgCommandEntry(const char* kind, const char* tag, const char* text)
{
    vekCommandWindowEntry entry(true);
    entry.Add(vekString(kind));
    entry.Add(vekString(tag));
    entry.Add(vekString(text));
    entry.Add(vekString("09:00:00.000"));
    return entry;
}

// Answers the save dialog with a prepared path and counts the questions.
class TestDialog : public vekDlgCommand
{
public:
    TestDialog(platform::Window* host) : vekDlgCommand(host, vekString("DLGCOMMAND"), vekString("Log...")) {}
    vekString answer;
    int asked = 0;
    vekString lastTitle;
    vekString lastProposal;

protected:
    // Notes the title and proposed name of the latest question. An empty answer stands for a
    // cancelled dialog.
    vekString AskSaveFile(const vekString& title, const vekString& proposedName, const char*, const char*) override
    {
        ++asked;
        lastTitle = title;
        lastProposal = proposedName;
        return answer;
    }
};

// The temporary folder is a scratch folder while the object lives.
class TempFolder
{
public:
    // Points TMPDIR at the given folder, keeping what is needed to undo it. The object must exist
    // before the dialog whose recording is to land in the scratch folder.
    explicit TempFolder(const vekString& folder)
    {
        const char* old = std::getenv("TMPDIR");
        // Kept apart from the text, because a variable that was set but empty must be restored
        // differently from one that was not set.
        m_hadOld = old != nullptr;
        if (m_hadOld)
            m_old = old;
        setenv("TMPDIR", folder.GetString(), 1);
        // Called only after the variable has changed, here and in the destructor; asked earlier,
        // it would still meet the old value.
        GetTempDirectory(true);
    }
    // Removes the variable if there was none before, as setting it to an empty text would not be
    // the same state.
    ~TempFolder()
    {
        if (m_hadOld)
            setenv("TMPDIR", m_old.c_str(), 1);
        else
            unsetenv("TMPDIR");
        GetTempDirectory(true);
    }

private:
    bool m_hadOld = false;
    std::string m_old;
};

// Clicks a toolbar button as a user would. Without a toolbar or such a button nothing is clicked,
// so the caller's next check fails instead of the test crashing. Pending messages are then
// handled, so what the click queued is done before that check.
void Press(vekDlgCommand& dialog, int id)
{
    if (vekButton* button = dialog.GetToolBar() != nullptr ? dialog.GetToolBar()->FindButton(id) : nullptr)
        button->Click();
    platform::MessageLoop::PumpPending();
}

} // namespace

// Runs one dialog through filtering, recording and saving, then a second one through the real save
// dialog. The order matters: TestRecording relies on the hide filter added by TestFilter and
// removes it at its end, and it expects that no file question has been asked yet, so TestSaveLog
// must come after it.
class vekDlgCommandTest : public vekUTest
{
public:
    bool Run() override
    {
        platform::MessageLoop::Initialise();
        // Message boxes are muted because nobody is there to answer one, for instance when a save
        // fails.
        SetMessageBoxesMuted(true);
        vekUTestScratchFolder scratch("vekDlgCommandTest");
        if (!Assert(1, scratch.IsValid(), "no scratch folder"))
            return false;
        vekTestConfigFile config(scratch, "[DEFAULT]\n");
        // Made before the dialog, whose recording path is checked before its window exists. As it
        // is declared after scratch it is destroyed first, so TMPDIR is restored while the scratch
        // folder object still lives.
        TempFolder temp(scratch.GetPath());
        // The host is declared before the dialogs it is parent to, so it outlives them.
        vekTestFrame host;
        host.Open();

        TestDialog dialog(&host);
        AssertText(2, dialog.GetRecordingFile(), (scratch / "CommandRecording.dme").GetString(),
                   "the recording lives in the temporary folder");
        Assert(3, dialog.CreateModeless() && dialog.IsCreated(), "the dialog should be made");
        Assert(4, dialog.GetParent() == &host && !dialog.IsModal(), "the dialog should be a child of its host");
        // The null test of the toolbar comes first and guards the three button lookups.
        Assert(5, dialog.GetToolBar() != nullptr && dialog.GetToolBar()->FindButton(vekDlgCommand::ID_RECORD) != nullptr
                      && dialog.GetToolBar()->FindButton(vekDlgCommand::ID_CLEAR) != nullptr
                      && dialog.GetToolBar()->FindButton(vekDlgCommand::ID_SAVE_LOG) != nullptr,
               "the toolbar should have Clear, Record and Save");

        // A machine interface's log reaches the dialog as its command window.
        OrvaneCommandLog log(dialog);
        log.AddEntry(DlgCommandEntry("Received", "00001", "Home()"));
        Assert(6, dialog.GetList().GetVirtualRowCount() == 1, "a logged row should reach the dialog's list");
        log.Clear();
        Assert(7, dialog.GetList().GetVirtualRowCount() == 0, "clearing the log should clear the list");

        {
            // A separate dialog takes its entries before CreateModeless, which shows that logging
            // does not need a window.
            TestDialog early(&host);
            early.AddEntry(DlgCommandEntry("Received", "00001", "Home()"), 0);
            early.AddEntry(DlgCommandEntry("Received", "00002", "Home()"), 0);
            early.CreateModeless();
            // The message loop runs for a while before the check, which counts the rows of the
            // list itself and not its virtual rows as the other checks do.
            platform::MessageLoop::PumpFor(40);
            Assert(8, early.GetList().GetItemCount() == 2, "entries logged before the window should be shown with it");
            early.Destroy();
        }

        TestFilter(dialog);
        TestRecording(dialog, scratch);
        TestSaveLog(dialog, scratch);
        // The shared dialog is destroyed before the last step, which opens its own on the same
        // host.
        dialog.Destroy();
        TestSaveDialog(host, scratch);
        SetMessageBoxesMuted(false);
        return HasPassed();
    }

private:
    // Two entries are shown, then a filter is added and two more follow. "# X(2)" is hidden and
    // "&" is shown, giving 3: the filter acts on new entries, and the "# X(1)" row already there
    // stays although it would match.
    void TestFilter(TestDialog& dialog)
    {
        dialog.Clear();
        dialog.AddEntry(DlgCommandEntry("Received", "00001", "GoTo(X(1))"), 0);
        dialog.AddEntry(DlgCommandEntry("Sent", "E0000", "# X(1)"), 0);
        Assert(10, dialog.GetList().GetVirtualRowCount() == 2, "without a filter every entry is shown");
        // The pattern is matched against tag and text joined by a blank, as in "E0000 # X(2)". It
        // stays in force until TestRecording resets the filters.
        dialog.GetHideFilters().Add(new vekPattern("^[EF][0-9][0-9][0-9][0-9] # X(.*"));
        dialog.AddEntry(DlgCommandEntry("Sent", "E0000", "# X(2)"), 0);
        dialog.AddEntry(DlgCommandEntry("Sent", "00001", "&"), 0);
        Assert(11, dialog.GetList().GetVirtualRowCount() == 3, "a hidden entry should not be shown");
        Press(dialog, vekDlgCommand::ID_CLEAR);
        Assert(12, dialog.GetList().GetVirtualRowCount() == 0, "Clear should empty the list");
    }

    // Makes three recordings: an empty one, one that is kept and one whose question is cancelled.
    // In each case the temporary file must be gone after the stop, whatever became of its
    // contents.
    void TestRecording(TestDialog& dialog, const vekUTestScratchFolder& scratch)
    {
        // Nothing recorded: no question, a Begin and an End row, no file left.
        dialog.Clear();
        Press(dialog, vekDlgCommand::ID_RECORD);
        // The line number is that of the next command to be recorded, so it is 1 before anything
        // was written.
        Assert(20, dialog.IsRecording() && dialog.GetRecordedLineNumber() == 1, "Record should start a recording");
        AssertText(21, dialog.GetList().GetVirtualText(0, 2),
                   "Begin Recording", "the start should be logged");
        Press(dialog, vekDlgCommand::ID_RECORD);
        // No question may have been asked since the dialog was made, which holds only while this
        // runs before TestSaveLog.
        Assert(22, !dialog.IsRecording() && dialog.asked == 0, "an empty recording should ask nothing");
        // After the Clear above, row 0 is the Begin entry and row 1 the End entry.
        AssertText(23, dialog.GetList().GetVirtualText(1, 2),
                   "End Recording", "the end should be logged");

        // The filter hides E0000 "# X(...)" events (TestFilter), yet they are recorded.
        Press(dialog, vekDlgCommand::ID_RECORD);
        dialog.AddEntry(DlgCommandEntry("Received", "00012", "GoTo(X(1),Y(2),Z(3))"), 0);
        // A response is no command, so it adds no line and uses up no number.
        dialog.AddEntry(DlgCommandEntry("Sent", "00012", "&"), 0);
        dialog.AddEntry(DlgCommandEntry("Received", "A0013", "Home()"), 0);
        dialog.AddEntry(DlgCommandEntry("Received", "E0014", "Home()"), 0);
        // An event becomes a command: the leading "# " goes and so does the IJK part, which leaves
        // GoTo(X(1), Y(2), Z(3)) as line C0003.
        dialog.AddEntry(DlgCommandEntry("Sent", "E0000", "# GoTo(X(1), Y(2), Z(3), IJK(0,0,1))"), 0);
        // The filter hides this entry from the list, yet it must appear as C0004 X(5).
        dialog.AddEntry(DlgCommandEntry("Sent", "E0000", "# X(5)"), 0);
        // This event and the Plugin entry after it must leave no trace in the recording.
        dialog.AddEntry(DlgCommandEntry("Sent", "E0000", "# KeyPress(\"F1\")"), 0);
        dialog.AddEntry(DlgCommandEntry("Plugin", " ", "GoTo(X(9))"), 0);
        // Eight entries give four lines, numbered without gaps and ended by a carriage return and
        // line feed. The Home() tagged A0013 and the one tagged E0014 yield a single line between
        // them.
        const char* expected = "C0001 GoTo(X(1),Y(2),Z(3))\r\nC0002 Home()\r\nC0003 GoTo(X(1), Y(2), Z(3))\r\n"
                               "C0004 X(5)\r\n";
        // Read while the recording is still running, so each line must reach the file at once and
        // not only at the stop.
        AssertText(24, scratch.ReadFile("CommandRecording.dme"), expected, "the recording so far");
        // Set before the button is pressed, because the question is asked while the stop is being
        // handled.
        dialog.answer = scratch / "kept.dme";
        Press(dialog, vekDlgCommand::ID_RECORD);
        Assert(25, dialog.asked == 1, "stopping a recording with lines should ask where to keep it");
        AssertText(26, dialog.lastTitle, "Save recording", "the question's title");
        // 18 characters are the 4 of "DME_" and 14 digits for date and time; the proposal carries
        // no suffix.
        Assert(27, dialog.lastProposal.GetAt(0) == 'D' && dialog.lastProposal.Length() == 18,
               "the proposed name should be DME_ and the date and time");
        AssertText(28, scratch.ReadFile("kept.dme"), expected, "the kept recording");
        Assert(29, GetPathType(dialog.GetRecordingFile().GetString()) != vekPATH_FILE,
               "the recording file should be gone after stopping");

        // A new recording starts empty and at number 1; cancelling the question loses it.
        Press(dialog, vekDlgCommand::ID_RECORD);
        dialog.AddEntry(DlgCommandEntry("Received", "00020", "Home()"), 0);
        AssertText(30, scratch.ReadFile("CommandRecording.dme"), "C0001 Home()\r\n", "a new recording from 1");
        dialog.answer = vekString();
        Press(dialog, vekDlgCommand::ID_RECORD);
        Assert(31, GetPathType(dialog.GetRecordingFile().GetString()) != vekPATH_FILE,
               "a cancelled recording should be deleted");
        // Without this the pattern from TestFilter would go on hiding entries in later steps.
        dialog.GetHideFilters().Reset();
    }

    // Saves the same two rows under four names, then tries a folder that does not exist and a
    // cancelled question. None of the saves may change the rows, since each one relies on finding
    // them complete.
    void TestSaveLog(TestDialog& dialog, const vekUTestScratchFolder& scratch)
    {
        dialog.Clear();
        dialog.AddEntry(DlgCommandEntry("Received", "00001", "Home()"), 0);
        dialog.AddEntry(DlgCommandEntry("Sent", "00001", "&"), 0);
        struct Row
        {
            const char* name;
            const char* content;
        };
        // The suffix alone picks the form, in either letter case; "dme.txt" shows that the rest of
        // the name does not count. The DME form keeps only the command and numbers it anew, so tag
        // 00001 becomes C0001. The other form writes time, kind filled up to 11 characters, tag
        // and text, one line per row.
        const Row rows[] = {
            {"upper.DME", "C0001 Home()\r\n"},
            {"lower.dme", "C0001 Home()\r\n"},
            {"plain.log", "09:00:00.000 Received   00001 Home()\r\n09:00:00.000 Sent       00001 &\r\n"},
            {"dme.txt", "09:00:00.000 Received   00001 Home()\r\n09:00:00.000 Sent       00001 &\r\n"},
        };
        for (const Row& row : rows) {
            dialog.answer = scratch / row.name;
            dialog.OnSaveLog();
            std::string message = std::string("saved as ") + row.name;
            AssertText(40, scratch.ReadFile(row.name), row.content, message.c_str());
        }
        AssertText(41, dialog.lastTitle, "Save log file", "the save question's title");

        // Nowhere to write: reported by the list, the rows stay, nothing is made.
        const int rows_before = dialog.GetList().GetVirtualRowCount();
        dialog.answer = scratch / "missing/folder/out.log";
        dialog.OnSaveLog();
        Assert(42, dialog.GetList().GetVirtualRowCount() == rows_before, "a failed save should keep the rows");
        Assert(43, GetPathType((scratch / "missing/folder/out.log").GetString()) != vekPATH_FILE,
               "no file should appear where the folder is missing");

        // Cancelled: nothing written.
        const int asked = dialog.asked;
        dialog.answer = vekString();
        dialog.OnSaveLog();
        Assert(44, dialog.asked == asked + 1, "Save should ask for a file");
    }

    // The real save dialog, answered by a driver as a user would.
    void TestSaveDialog(vekTestFrame& host, const vekUTestScratchFolder& scratch)
    {
        scratch.MakeFolder("saved");
        // Clears the folder remembered by the process, so an earlier test cannot decide where the
        // dialog starts.
        vekDlgFile::SetLastFolder(vekString());
        // The plain class is used, because TestDialog would answer the question itself and no
        // dialog would open.
        vekDlgCommand dialog(&host, vekString("DLGCOMMAND"), vekString("Log..."));
        dialog.CreateModeless();
        dialog.AddEntry(DlgCommandEntry("Received", "00001", "Home()"), 0);
        vekFileDialogSeen seen;
        vekFileDialogDriver driver;
        // Prepared before OnSaveLog, which opens the dialog and does not go on until it is
        // answered.
        ChooseInNextDialog(driver, Str(scratch / "saved/kept.log"), seen);
        dialog.OnSaveLog();
        const std::string& proposed = seen.name;
        // Index 4 is the first place after "Log_", so a first non-digit at 18 or later means at
        // least 14 digits. A name of digits to its end gives npos, which is larger still and
        // passes, so a suffix is optional.
        const bool dated = proposed.size() >= 18 && proposed.compare(0, 4, "Log_") == 0 &&
                           proposed.find_first_not_of("0123456789", 4) >= 18;
        Assert(50, dated,
               ("the save dialog should propose Log_ and the date and time, not \"" + proposed + "\"").c_str());
        AssertText(51, vekString(seen.title.c_str()), "Save log file", "the save dialog's title");
        AssertText(52, scratch.ReadFile("saved/kept.log"), "09:00:00.000 Received   00001 Home()\r\n",
                   "the log should be saved where the dialog chose");
        vekConfig config;
        // The key is "SaveLog" followed by "PATH"; the folder is stored with a slash at its end.
        AssertText(53, config.ReadSectionString(vekDlgFile::SECTION, "SaveLogPATH", ""), (Str(scratch / "saved") + "/").c_str(),
                   "the folder saved to should be kept under SaveLog");

        // Another process's dialog would start there too: the process's own memory is cleared.
        vekDlgFile::SetLastFolder(vekString());
        CancelNextDialog(driver, seen);
        dialog.OnSaveLog();
        Assert(54, IsFolder(seen.folder, Str(scratch / "saved")),
               ("the next save dialog should open in the folder last saved to, not " + seen.folder).c_str());
        dialog.Destroy();
        // Keeps this test's folder from being offered to tests that run later in the process.
        vekDlgFile::SetLastFolder(vekString());
    }
};

VEK_REGISTER_UTEST(vekDlgCommandTest);
