// The touch-screen file dialog: the history keeps the most recent path first without
// duplicates (case ignored), is saved as at most 21 keys and read back as at most 20; an entry
// chosen from the history takes that file; the multiple-files switch lets several files be
// chosen, all of them recorded; Delete and F2 do nothing while it runs and work again after;
// in save mode a touch of the file-name field types the name on the on-screen keyboard, and a
// new folder is named on it.

#include "vekAppFrameworkFixture.h"
#include "vekCheckBox.h"
#include "vekConfig.h"
#include "vekDlgFile.h"
#include "vekDlgFileTouchScreen.h"
#include "vekDlgKeyboard.h"
#include "vekStringCombo.h"
#include "vekUTest.h"

#include "plInput.h"
#include "plFileSystem.h"
#include "plMessageLoop.h"

#include <string>
#include <vector>

namespace {

// Joins the entries from the top down with a space after each one. The result serves the failure
// messages and the search in check 32.
std::string Entries(vekStringCombo& combo)
{
    std::string text;
    // The qualified call uses the count of platform::ComboBox itself and not one that
    // vekStringCombo may declare under the same name.
    for (int i = 0; i < combo.platform::ComboBox::GetCount(); ++i)
        text += combo.GetItemText(i) + " ";
    return text;
}

// Looks through the open dialogs for a visible keyboard and answers null while there is none,
// which TypeOnKeyboard takes as "try again later".
vekDlgKeyboard* OpenKeyboard()
{
    for (vekDlgBase* dialog : GetOpenDialogs()) {
        if (auto* keyboard = dynamic_cast<vekDlgKeyboard*>(dialog); keyboard != nullptr && keyboard->IsVisible())
            return keyboard;
    }
    return nullptr;
}

void DlgFileTouchScreenTouch(vekDlgKeyboard& keyboard, int id)
{
    TouchControl(keyboard.GetControl(id));
}

// Types the text on the on-screen keyboard once it is open, accepts it and closes it.
void TypeOnKeyboard(vekTestDriver& driver, const char* text)
{
    vekDlgKeyboard* keyboard = OpenKeyboard();
    if (keyboard == nullptr) {
        // Gives control back to the message loop instead of waiting here, since the keyboard needs
        // that loop to open; the timer brings the driver back for another look.
        driver.SetTimer(1, 50);
        return;
    }
    // Replaces the whole text, so a name the keyboard may have started with leaves nothing behind
    // and the result can be compared exactly.
    keyboard->SetText(vekString(text));
    // Enter has to be the last key before OK: the caller takes the text only when the keyboard's
    // last key was "Enter".
    DlgFileTouchScreenTouch(*keyboard, vekDlgKeyboard::IDC_ENTER);
    DlgFileTouchScreenTouch(*keyboard, vekDlgBase::IDOK);
}

} // namespace

// The tests share one configuration section and one scratch folder. TestHistory leaves its entries
// in the section, so TestChooseFromHistory empties it first, and TestNewFolder expects its own
// folder to be the only one in the scratch folder, so no test may make another there.
class vekDlgFileTouchScreenTest : public vekUTest
{
public:
    bool Run() override
    {
        platform::MessageLoop::Initialise();
        vekUTestScratchFolder scratch("vekDlgFileTouchScreenTest");
        if (!Assert(1, scratch.IsValid(), "no scratch folder"))
            return false;
        vekTestConfigFile file(scratch, "[DEFAULT]\n");
        // Two real files for the open dialogs to choose. They lie directly in the scratch folder,
        // so that no folder exists there before TestNewFolder.
        scratch.WriteFile("a.msr", "a");
        scratch.WriteFile("b.msr", "b");
        m_root = Str(scratch.GetPath());
        TestHistory();
        TestChooseFromHistory();
        TestMultipleFiles();
        TestBlockedKeys();
        TestKeyboardName();
        TestNewFolder(scratch);
        return HasPassed();
    }

private:
    std::string m_root;

    // Full path of a scratch file, the form the history holds; valid once Run has set m_root.
    vekString Path(const char* name) const { return vekString((m_root + "/" + name).c_str()); }

    void TestHistory()
    {
        {
            vekDlgFileTouchScreen dialog(vekDlgFile::MODE_OPEN, vekString("Open"), vekString("msr"), vekString(), vekString("msr|*.msr||"), 0);
            // 25 entries exceed both limits, 21 saved and 20 read. Each one goes on top, so file24
            // ends first and file0 last.
            for (int i = 0; i < 25; ++i)
                dialog.AddToHistory(vekString(("/data/file" + std::to_string(i)).c_str()));
            // Matches /data/file3 when case is ignored, so 26 additions leave 25 entries, and the
            // entry on top has the new spelling.
            dialog.AddToHistory(vekString("/DATA/FILE3"));
            vekStringCombo& history = dialog.GetHistory();
            Assert(10, history.platform::ComboBox::GetCount() == 25 && history.GetItemText(0) == "/DATA/FILE3"
                           && history.GetItemText(1) == "/data/file24",
                   ("a path already in the history did not move to the top alone: " + Entries(history)).c_str());
            dialog.SaveHistory();
        }
        vekConfig config;
        // With FILE3 moved to 0, file24 is at 1 and file5 at 20, the last one saved. The next,
        // file4 at 21, must have no key.
        Assert(11, config.ReadSectionString("VEKDLGFILETOUCHSCREEN", "Path20", "").CompareWithCase("/data/file5")
                       && config.ReadSectionString("VEKDLGFILETOUCHSCREEN", "Path21", "").IsEmpty()
                       && config.ReadSectionString("VEKDLGFILETOUCHSCREEN", "Path0", "").CompareWithCase("/DATA/FILE3"),
               "a history of 25 entries was not saved as the 21 keys Path0 to Path20");
        vekDlgFileTouchScreen next(vekDlgFile::MODE_OPEN, vekString("Open"), vekString("msr"), vekString(), vekString("msr|*.msr||"), 0);
        next.LoadHistory();
        // Path20 exists in the section but is not read, hence 20 entries; the first of them is
        // selected.
        Assert(12, next.GetHistory().platform::ComboBox::GetCount() == 20 && next.GetHistory().GetCurSel() == 0,
               ("the next dialog shows " + Entries(next.GetHistory())).c_str());
    }

    void TestChooseFromHistory()
    {
        vekConfig config(vekConfig::GetDefaultFile().GetString(), "VEKDLGFILETOUCHSCREEN", vekCONFIG_WRITE);
        // Removes the 21 keys left by TestHistory, which would otherwise break the count of 2 in
        // check 21. The section is then set again before the two paths are written.
        config.DeleteSection("VEKDLGFILETOUCHSCREEN");
        config.SetSection("VEKDLGFILETOUCHSCREEN");
        config.WriteString("Path0", Path("a.msr").GetString());
        config.WriteString("Path1", Path("b.msr").GetString());
        // Opens on a.msr, so an answer of b.msr can come only from the history and not from the
        // initial path.
        vekDlgFileTouchScreen dialog(vekDlgFile::MODE_OPEN, vekString("Open"), vekString("msr"), Path("a.msr"), vekString("msr|*.msr||"), 0);
        vekFileDialogDriver driver;
        // The lambda neither accepts nor rejects: choosing the entry must by itself end the dialog
        // with OK.
        driver.Start([&dialog](platform::FileDialog&) { dialog.GetHistory().ChooseItem(1); });
        const int answer = dialog.DoModal();
        Assert(20, answer == vekDlgFileBase::IDOK && dialog.GetChosenFile().CompareWithCase(Path("b.msr").GetString()),
               ("choosing b.msr from the history chose \"" + Str(dialog.GetChosenFile()) + "\"").c_str());
        // b.msr moves from 1 to 0 and a.msr down to 1; recording the choice as a new entry would
        // give a count of 3.
        Assert(21, dialog.GetHistory().GetItemText(0) == Str(Path("b.msr")) && dialog.GetHistory().platform::ComboBox::GetCount() == 2,
               ("the chosen entry did not move to the top without a duplicate: " + Entries(dialog.GetHistory())).c_str());
    }

    void TestMultipleFiles()
    {
        vekDlgFileTouchScreen dialog(vekDlgFile::MODE_OPEN, vekString("Open"), vekString("msr"), Path("a.msr"), vekString("msr|*.msr||"), 0);
        bool disabledAtFirst = false;
        vekFileDialogDriver driver;
        driver.Start([&dialog, &disabledAtFirst](platform::FileDialog& d) {
            // Read before the next line enables the switch, because this is the state check 31 is
            // about.
            disabledAtFirst = !dialog.GetMultipleSwitch().IsEnabled();
            // The switch works once the dialog allows it.
            dialog.GetMultipleSwitch().platform::Window::Enable(true);
            dialog.GetMultipleSwitch().SetChecked(true);
            // Called directly, and before the selection, so that the dialog is already in its
            // multiple-files state when it is given two names.
            dialog.OnAllowMultipleFiles();
            // Bare names, found in the folder the dialog opened in, while check 32 looks for their
            // full paths in the history.
            d.SelectFiles({"a.msr", "b.msr"});
            if (!d.Accept())
                d.Reject();
        });
        Assert(30, dialog.DoModal() == vekDlgFileBase::IDOK, "choosing two files with the switch on did not answer OK");
        Assert(31, disabledAtFirst, "the multiple-files switch was enabled for a dialog of one file");
        const std::string entries = Entries(dialog.GetHistory());
        Assert(32, entries.find(Str(Path("a.msr"))) != std::string::npos && entries.find(Str(Path("b.msr"))) != std::string::npos,
               ("both chosen files are not in the history: " + entries).c_str());
    }

    void TestBlockedKeys()
    {
        // Both start as true, the failing value, so a driver that never ran cannot pass check 40.
        bool deleteTaken = true;
        bool renameTaken = true;
        {
            vekDlgFileTouchScreen dialog(vekDlgFile::MODE_OPEN, vekString("Open"), vekString("msr"), Path("a.msr"), vekString("msr|*.msr||"), 0);
            vekFileDialogDriver driver;
            driver.Start([&](platform::FileDialog& d) {
                deleteTaken = d.PressKeyInFileList(platform::KeyDelete);
                renameTaken = d.PressKeyInFileList(platform::KeyF2);
                d.Reject();
            });
            dialog.DoModal();
        }
        Assert(40, !deleteTaken && !renameTaken, "Delete or F2 reached the touch-screen dialog's file list");
        // Starts as false for the opposite reason: here the key must be taken, and a driver that
        // never ran has to fail.
        bool afterwards = false;
        // Made after the block above has destroyed the touch-screen dialog. It has the same mode,
        // filter and file, so the class is what differs.
        vekDlgFile plain(vekDlgFile::MODE_OPEN, vekString("Open"), vekString("msr"), Path("a.msr"), vekString("msr|*.msr||"), 0);
        vekFileDialogDriver driver;
        driver.Start([&afterwards](platform::FileDialog& d) {
            afterwards = d.PressKeyInFileList(platform::KeyF2);
            d.Reject();
        });
        plain.DoModal();
        Assert(41, afterwards, "after the touch-screen dialog closed F2 was still swallowed");
    }

    void TestKeyboardName()
    {
        vekDlgFileTouchScreen dialog(vekDlgFile::MODE_SAVE, vekString("Save"), vekString("msr"), Path("new.msr"), vekString("msr|*.msr||"), 0);
        std::string typed;
        // Two drivers are needed, one for the file dialog and one for the keyboard that opens on
        // top of it.
        vekTestDriver keys;
        vekFileDialogDriver driver;
        driver.Start([&](platform::FileDialog& d) {
            // Started before the touch, since the touch may not return until the keyboard has been
            // closed.
            keys.Start([&keys] { TypeOnKeyboard(keys, "probe"); });
            d.TouchNameField();
            // Keeps messages running until the name arrives; the limit of 30000 turns a name that
            // never comes into a failed check 50 instead of an endless wait.
            platform::MessageLoop::PumpUntil([&d] { return d.GetNameText() == "probe"; }, 30000);
            typed = d.GetNameText();
            d.Reject();
        });
        dialog.DoModal();
        Assert(50, typed == "probe", ("the name typed on the keyboard is \"" + typed + "\" in the file-name field").c_str());
    }

    void TestNewFolder(const vekUTestScratchFolder& scratch)
    {
        vekDlgFileTouchScreen dialog(vekDlgFile::MODE_OPEN, vekString("Open"), vekString("msr"), Path("a.msr"), vekString("msr|*.msr||"), 0);
        std::string shown;
        vekTestDriver keys;
        vekFileDialogDriver driver;
        driver.Start([&](platform::FileDialog& d) {
            keys.Start([&keys] { TypeOnKeyboard(keys, "probes"); });
            d.PressNewFolder();
            // Waits for the folder on disk and not for a change in the dialog, as the listing
            // below reads the disk.
            platform::MessageLoop::PumpUntil([&scratch] { return platform::FileSystem::IsFolder(Str(scratch / "probes")); }, 30000);
            shown = d.GetShownFolder();
            d.Reject();
        });
        dialog.DoModal();
        std::vector<std::string> folders;
        // The true argument asks for folders alone, which keeps a.msr and b.msr out of the list.
        platform::FileSystem::ListFolder(Str(scratch.GetPath()), "*", true, folders);
        std::string names;
        for (const std::string& name : folders)
            names += name + " ";
        // The loop adds a space after each name, so a single folder reads "probes "; a second
        // folder would fail the comparison too.
        Assert(60, names == "probes ", ("after naming a new folder on the keyboard the folders are: " + names + "(shown " + shown + ")").c_str());
    }
};

VEK_REGISTER_UTEST(vekDlgFileTouchScreenTest);
