// The file-dialog base over the toolkit's own file dialog, driven as a user would: cancelling
// leaves no chosen file, one chosen file and several chosen files give full paths (a single
// choice is never given its folder twice), a save dialog adds the default extension, the
// name buffer is made once, a folder given as the file name is where it opens, and each
// filter shows its patterns once.

#include "vekDlgFileBase.h"
#include "vekStringArray.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"

#include "plFileDialog.h"
#include "plMessageLoop.h"
#include "plWindow.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// Runs an action from inside the dialog's modal loop.
class Driver : public platform::Window
{
public:
    // Empty until Start is called. OnTimer runs it only while a file dialog is active, so it may
    // use FileDialog::GetActive() without a check of its own.
    std::function<void()> action;
    // Must be called before DoModal, because DoModal does not return until the dialog is closed.
    // The timer started here fires inside the dialog's own message loop, and that is how the
    // action gets to run while the test is blocked.
    void Start(std::function<void()> what)
    {
        action = std::move(what);
        // The window exists only to receive the timer. A second Start reuses it, replacing the
        // action and setting the timer again.
        if (!IsCreated())
            Create("Driver", "", 0, platform::Rect{0, 0, 1, 1});
        SetTimer(1, 100);
    }

protected:
    // Runs the action at most once per Start. A tick that comes before the dialog is up sets the
    // timer again, so the driver polls every 100 until there is something to act on; once a dialog
    // is found, the timer stays off.
    void OnTimer(int id) override
    {
        // Stopped before the action runs, so that a further tick cannot start the action a second
        // time while the first is still working on the dialog.
        KillTimer(id);
        platform::FileDialog* dialog = platform::FileDialog::GetActive();
        if (dialog != nullptr && action)
            action();
        else if (dialog == nullptr)
            SetTimer(1, 100);
    }
};

// Has to run as a Driver action: the active dialog is used without a null check. Names may be
// bare, as in TestSingle, or full paths, as in TestSave.
void Choose(const std::vector<std::string>& names)
{
    platform::FileDialog* dialog = platform::FileDialog::GetActive();
    dialog->SelectFiles(names);
    // A choice the dialog did not take must not leave the test waiting.
    if (!dialog->Accept())
        dialog->Reject();
}

} // namespace

class vekDlgFileBaseTest : public vekUTest
{
public:
    bool Run() override
    {
        // Comes before the tests because they create windows and run modal loops.
        platform::MessageLoop::Initialise();
        // A local of Run, so the folder object outlives all the tests that use its path.
        vekUTestScratchFolder scratch("vekDlgFileBaseTest");
        // The tests build their paths from this folder, so the run stops here when there is none.
        if (!Assert(1, scratch.IsValid(), "no scratch folder"))
            return false;
        // The two files give the open dialogs something real to choose; their contents are not
        // looked at.
        scratch.WriteFile("a.mst", "a");
        scratch.WriteFile("b.mst", "b");
        m_folder = scratch.GetPath().GetString();

        TestCancel();
        TestSingle();
        TestMultiple();
        TestSave();
        TestSelectionRule();
        TestBufferAndFolderText();
        TestFolderAsName();
        TestFilters();
        return HasPassed();
    }

private:
    // Set in Run before the first test. It is kept without a closing separator: the tests add "/"
    // themselves, and TestSingle compares the chosen folder with it directly.
    std::string m_folder;

    void TestCancel()
    {
        // The dialog starts with a.mst as its file name, so an empty result afterwards shows that
        // Cancel cleared it, not that there was never a name.
        vekDlgFileBase dialog(1, vekString("Open Master"), vekString("mst"), vekString((m_folder + "/a.mst").c_str()),
                              vekString("Masters|*.mst|All|*.*||"), 0, 1);
        Driver driver;
        driver.Start([] { platform::FileDialog::GetActive()->Reject(); });
        const int answer = dialog.DoModal();
        Assert(10, answer == vekDlgFileBase::IDCANCEL, "cancelling did not answer Cancel");
        Assert(11, dialog.GetChosenFile().IsEmpty(), "after Cancel the initial file name is still the chosen file");
    }

    void TestSingle()
    {
        vekDlgFileBase dialog(1, vekString("Open Master"), vekString("mst"), vekString(), vekString("Masters|*.mst||"), 0, 1);
        // The closing separator is deliberate: joining the folder and "a.mst" must still give one
        // "/" between them.
        dialog.SetStartFolder(vekString((m_folder + "/").c_str()));
        Driver driver;
        driver.Start([] { Choose({"a.mst"}); });
        const int answer = dialog.DoModal();
        const std::string expected = m_folder + "/a.mst";
        Assert(20, answer == vekDlgFileBase::IDOK, "choosing a file did not answer OK");
        Assert(21, dialog.GetChosenFile().CompareWithCase(expected.c_str()),
               ("the chosen file is " + std::string(dialog.GetChosenFile().GetString())).c_str());
        Assert(22, dialog.GetChosenFolder().CompareWithCase(m_folder.c_str()), "the chosen folder is not the file's");
        vekStringArray files;
        const int count = dialog.GetSelectedFiles(&files);
        // The count is tested first, so entry 0 is read only when the list has one; the message
        // guards its read in the same way.
        Assert(23, count == 1 && files.GetString(0).CompareWithCase(expected.c_str()),
               ("a single selection gave " + std::string(count > 0 ? files.GetString(0).GetString() : "nothing")).c_str());
        Assert(24, dialog.GetSelectedFiles(nullptr) == 0, "without a list something was counted");
    }

    void TestMultiple()
    {
        vekDlgFileBase dialog(1, vekString("Open Masters"), vekString("mst"), vekString(), vekString("Masters|*.mst||"),
                              vekDlgFileBase::FLAG_MULTIPLE_SELECTION, 1);
        dialog.SetStartFolder(vekString(m_folder.c_str()));
        // Makes room for several names before the dialog runs.
        dialog.EnsureBuffer(2048);
        Driver driver;
        driver.Start([] { Choose({"a.mst", "b.mst"}); });
        Assert(30, dialog.DoModal() == vekDlgFileBase::IDOK, "choosing two files did not answer OK");
        vekStringArray files;
        dialog.GetSelectedFiles(&files);
        // Looks the paths up with Find, so the order in which the dialog returns them does not
        // matter.
        Assert(31, files.GetCount() == 2 && files.Find((m_folder + "/a.mst").c_str()) >= 0 && files.Find((m_folder + "/b.mst").c_str()) >= 0,
               "two chosen files are not given as full paths");
    }

    void TestSave()
    {
        vekDlgFileBase dialog(0, vekString("Save Master"), vekString("mst"), vekString("new"), vekString("Masters|*.mst||"), 0, 1);
        dialog.SetStartFolder(vekString(m_folder.c_str()));
        Driver driver;
        // The name is given without an extension. The dialog's default "mst" has to turn "new"
        // into "new.mst", which check 41 expects.
        driver.Start([this] { Choose({m_folder + "/new"}); });
        Assert(40, dialog.DoModal() == vekDlgFileBase::IDOK, "saving under a new name did not answer OK");
        Assert(41, dialog.GetChosenFile().CompareWithCase((m_folder + "/new.mst").c_str()),
               ("the save dialog chose " + std::string(dialog.GetChosenFile().GetString())).c_str());
        Assert(42, dialog.GetTitle().CompareWithCase("Save Master"), "the title was not kept");
    }

    // Calls the static path rule directly, without a dialog, so "/data" need not exist.
    void TestSelectionRule()
    {
        struct Row
        {
            std::vector<std::string> names;
            std::vector<std::string> expected;
            const char* what;
        };
        // In the second row "/DATA/a.mst" matches the folder "/data" when case is ignored, so it
        // keeps its own spelling, while "b.mst" has no folder and becomes "/data/b.mst".
        const Row rows[] = {
            {{"a.mst", "b.mst"}, {"/data/a.mst", "/data/b.mst"}, "names are put behind the folder"},
            {{"/DATA/a.mst", "b.mst"}, {"/DATA/a.mst", "/data/b.mst"}, "a name beginning with the folder (any case) is kept"},
            {{"/data/only.mst"}, {"/data/only.mst"}, "a single choice is its own full path"},
        };
        for (const Row& row : rows) {
            vekStringArray out;
            const int count = vekDlgFileBase::CollectSelectedFiles("/data", row.names, out);
            // Comparing the sizes first keeps the loop within row.expected; the loop also stops at
            // the first difference.
            bool same = count == static_cast<int>(row.expected.size());
            for (int i = 0; same && i < count; ++i)
                same = out.GetString(i).CompareWithCase(row.expected[static_cast<size_t>(i)].c_str());
            Assert(50, same, row.what);
        }
    }

    // A folder handed over as the file name, with or without its closing separator, is where
    // the dialog opens, and no name is proposed.
    void TestFolderAsName()
    {
        for (const std::string& given : {m_folder, m_folder + "/"}) {
            vekDlgFileBase dialog(1, vekString("Open"), vekString(), vekString(given.c_str()), vekString("Masters|*.mst||"), 0, 1);
            // Filled by reference from inside the modal loop, then read after DoModal returns.
            std::string folder, name;
            Driver driver;
            // The folder and name are read before Reject, while the dialog is still the active
            // one.
            driver.Start([&] {
                folder = platform::FileDialog::GetActive()->GetShownFolder();
                name = platform::FileDialog::GetActive()->GetNameText();
                platform::FileDialog::GetActive()->Reject();
            });
            dialog.DoModal();
            Assert(70, folder == m_folder && name.empty(),
                   ("given \"" + given + "\", the dialog opens in " + m_folder + " with no name; it opened in " + folder
                    + " proposing \"" + name + "\"").c_str());
        }
    }

    // Each filter lists its patterns once, however its description was written.
    void TestFilters()
    {
        struct Row
        {
            const char* filter;
            const char* shown;
        };
        // A bracketed list in the description is dropped when it names the same patterns as the
        // filter, whatever the spacing: "(*.bmp; *.dib)" with "*.bmp;*.dib" shows one "(*.bmp
        // *.dib)". "Pictures (*.png)" differs from "*.png;*.jpg", so its bracket stays and the
        // full list follows. The fourth row also shows that the closing bars may be missing.
        const Row rows[] = {
            {"Masters|*.mst||", "[Masters (*.mst)]"},
            {"Master Data File (*.mst) | *.mst||", "[Master Data File (*.mst)]"},
            {"Machine Files (*.gcode;*.nc;*.mpf)|*.gcode;*.nc;*.mpf|All Files(*.*)|*.*||",
             "[Machine Files (*.gcode *.nc *.mpf)][All Files (*.*)]"},
            {"Bitmap Files (*.bmp; *.dib)|*.bmp;*.dib|Text Files (*.txt)|*.txt", "[Bitmap Files (*.bmp *.dib)][Text Files (*.txt)]"},
            {"Pictures (*.png)|*.png;*.jpg||", "[Pictures (*.png) (*.png *.jpg)]"},
        };
        for (const Row& row : rows) {
            vekDlgFileBase dialog(1, vekString("Open"), vekString(), vekString(), vekString(row.filter), 0, 1);
            dialog.SetStartFolder(vekString(m_folder.c_str()));
            std::string shown;
            Driver driver;
            // Square brackets around each filter make the boundaries visible, so two filters run
            // together would not pass for one.
            driver.Start([&] {
                for (const std::string& filter : platform::FileDialog::GetActive()->GetShownFilters())
                    shown += "[" + filter + "]";
                platform::FileDialog::GetActive()->Reject();
            });
            dialog.DoModal();
            // All rows share one check number, so the message carries the filter text to tell them
            // apart.
            Assert(71, shown == row.shown,
                   ("the filter \"" + std::string(row.filter) + "\" shows " + row.shown + "; it showed " + shown).c_str());
        }
    }

    void TestBufferAndFolderText()
    {
        vekDlgFileBase dialog(1, vekString("Open"), vekString(), vekString(), vekString(), 0, 0);
        dialog.EnsureBuffer(2048);
        dialog.EnsureBuffer(2048);
        // Neither the repeated size nor the smaller one may change the buffer: it stays at 2048
        // and does not shrink to 100.
        dialog.EnsureBuffer(100);
        Assert(60, dialog.GetBufferSize() == 2048, "the buffer was not kept at 2048 characters");
        // With the escapes resolved the input is \data\masters\, so both the change of separators
        // and the removal of the last one are tested.
        Assert(61, vekDlgFileBase::NormaliseFolderText(vekString("\\data\\masters\\")).CompareWithCase("/data/masters"),
               "a folder text was not normalised without its trailing separator");
        Assert(62, vekDlgFileBase::NormaliseFolderText(vekString()).IsEmpty(), "an empty folder text changed");
    }
};

VEK_REGISTER_UTEST(vekDlgFileBaseTest);
