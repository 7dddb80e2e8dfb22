// The program's file dialog remembers folders: a keyed dialog writes the chosen file's folder
// to its key of section "vekDlgFile" and the next such dialog opens there; a keyless one opens
// in the last folder of any dialog; with nothing remembered (or a folder gone) it opens in the
// user's data folder; an initial path with a folder opens there proposing its name; Cancel
// remembers nothing.

#include "vekAppFrameworkFixture.h"
#include "vekConfig.h"
#include "vekDlgFile.h"
#include "vekOemDataPath.h"
#include "vekUTest.h"

#include "plMessageLoop.h"

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

// Selects one file and confirms it. When Accept answers false the dialog is still open, so Reject
// ends it: DoModal in the test then returns, and a check fails instead of the run hanging.
void Choose(platform::FileDialog& dialog, const std::string& path)
{
    dialog.SelectFiles({path});
    if (!dialog.Accept())
        dialog.Reject();
}

} // namespace

// Runs in a fixed order over two shared states: the last folder, which is static in vekDlgFile and
// so outlives every dialog, and the configuration file made in Run. Tests that depend on the last
// folder set it themselves, except TestNothingRemembered, which relies on Run having cleared it
// just before.
class vekDlgFileTest : public vekUTest
{
public:
    bool Run() override
    {
        platform::MessageLoop::Initialise();
        vekUTestScratchFolder scratch("vekDlgFileTest");
        if (!Assert(1, scratch.IsValid(), "no scratch folder"))
            return false;
        // Declared after scratch and therefore destroyed before it, so the configuration file
        // object is gone before the folder it was built on.
        vekTestConfigFile file(scratch, "[DEFAULT]\n");
        scratch.MakeFolder("logs");
        scratch.MakeFolder("data");
        // TestKeyless chooses logs/a.log and TestInitialPaths opens on data/part.mst, so both must
        // exist; new.log in TestKeyed must not.
        scratch.WriteFile("logs/a.log", "a");
        scratch.WriteFile("data/part.mst", "m");
        m_root = Str(scratch.GetPath());
        // An empty folder means nothing is remembered; a value left by an earlier dialog of this
        // process would otherwise decide where the first test's dialog opens.
        vekDlgFile::SetLastFolder(vekString());

        TestNothingRemembered();
        TestKeyed();
        TestKeyless();
        TestInitialPaths();
        TestCancelAndGone();
        // Keeps a path inside this test's scratch folder from steering dialogs that run later in
        // the same process.
        vekDlgFile::SetLastFolder(vekString());
        return HasPassed();
    }

private:
    // Scratch folder path, set in Run before the first test; Folder and the expected paths are
    // built on it.
    std::string m_root;

    // Gives the path without a closing separator, the form GetInitialFolder is compared with. The
    // remembered values end in one: "/logs" here, "/logs/" in the key and in GetLastFolder after a
    // choice.
    vekString Folder(const char* name) const { return vekString((m_root + "/" + name).c_str()); }

    void TestNothingRemembered()
    {
        vekDlgFile dialog(vekDlgFile::MODE_OPEN, vekString("Open"), vekString("log"), vekString(), vekString("Logs|*.log||"), 0);
        vekOemDataPath data(2);
        // CompareWithCase answers true for equal texts, not 0 as strcmp does, so it stands in the
        // check without a negation.
        Assert(10, dialog.GetInitialFolder().CompareWithCase(vekFileName(static_cast<const vekString&>(data)).GetString()),
               ("with nothing remembered the dialog opens in " + Str(dialog.GetInitialFolder())).c_str());
        Assert(11, (dialog.GetFlags() & vekDlgFile::FLAG_OVERWRITE_PROMPT) == 0 && dialog.GetBufferSize() == 2048,
               "an open dialog asks before overwriting, or has no 2048-character buffer");
    }

    void TestKeyed()
    {
        // A new name: saving over a file would ask first.
        const std::string chosen = m_root + "/logs/new.log";
        {
            // The first argument is the key: "SaveLog" with "PATH" appended gives the entry
            // SaveLogPATH read back below.
            vekDlgFile dialog(vekString("SaveLog"), vekString(), vekDlgFile::MODE_SAVE, vekString("Save log file"), vekString("log"),
                              vekString(), vekString("Logs|*.log||"), 0);
            Assert(20, (dialog.GetFlags() & vekDlgFile::FLAG_OVERWRITE_PROMPT) != 0, "a save dialog does not ask before overwriting");
            vekFileDialogDriver driver;
            // Started before DoModal because that call returns only when the dialog has ended; the
            // lambda runs while the dialog is up.
            driver.Start([&chosen](platform::FileDialog& d) { Choose(d, chosen); });
            Assert(21, dialog.DoModal() == vekDlgFileBase::IDOK, "choosing a file did not answer OK");
        }
        vekConfig config;
        const vekString stored = config.ReadSectionString("vekDlgFile", "SaveLogPATH", "");
        const std::string expected = m_root + "/logs/";
        Assert(22, stored.CompareWithCase(expected.c_str()), ("key SaveLogPATH holds \"" + Str(stored) + "\"").c_str());
        // Forgets the folder held for the process, so that check 23 can pass only through the
        // stored key and not through the choice just made.
        vekDlgFile::SetLastFolder(vekString());
        vekDlgFile next(vekString("SaveLog"), vekString(), vekDlgFile::MODE_SAVE, vekString("Save log file"), vekString("log"),
                        vekString(), vekString("Logs|*.log||"), 0);
        Assert(23, next.GetInitialFolder().CompareWithCase(Folder("logs").GetString()),
               ("the next keyed dialog opens in " + Str(next.GetInitialFolder())).c_str());
    }

    void TestKeyless()
    {
        // Starts in data and then chooses a file in logs. With two different folders, check 31
        // cannot pass on the value set here.
        vekDlgFile::SetLastFolder(Folder("data"));
        vekDlgFile dialog(vekDlgFile::MODE_OPEN, vekString("Open"), vekString("mst"), vekString(), vekString("Masters|*.mst||"), 0);
        Assert(30, dialog.GetInitialFolder().CompareWithCase(Folder("data").GetString()),
               ("a keyless dialog opens in " + Str(dialog.GetInitialFolder())).c_str());
        vekFileDialogDriver driver;
        const std::string chosen = m_root + "/logs/a.log";
        driver.Start([&chosen](platform::FileDialog& d) { Choose(d, chosen); });
        // The answer needs no check of its own: had the choice not been taken, the last folder
        // would still be data and check 31 would fail.
        dialog.DoModal();
        Assert(31, vekDlgFile::GetLastFolder().CompareWithCase((m_root + "/logs/").c_str()),
               "a keyless dialog did not remember its folder for the process");
        vekConfig config;
        // An empty key would give the entry name "PATH", the bare suffix, so that is where a
        // keyless dialog would have written.
        Assert(32, config.ReadSectionString("vekDlgFile", "PATH", "").IsEmpty(), "a keyless dialog wrote to the configuration");
    }

    void TestInitialPaths()
    {
        // One initial path with the folder the dialog must open in and the name it must show.
        struct Row
        {
            std::string path;
            std::string folder;
            const char* shown;
        };
        // The row without a folder falls back to this one; logs is chosen because the other rows
        // expect data.
        vekDlgFile::SetLastFolder(Folder("logs"));
        // The rows cover a folder with a name, a folder alone written with backslashes, and a bare
        // name. The backslashes must come back as "/" without the closing one, and the bare name
        // opens in the last folder and is not shown.
        const Row rows[] = {
            {m_root + "/data/part.mst", m_root + "/data", "part.mst"},
            {m_root + "\\data\\", m_root + "/data", ""},
            {"part.mst", m_root + "/logs", ""},
        };
        for (const Row& row : rows) {
            vekDlgFile dialog(vekDlgFile::MODE_OPEN, vekString("Open"), vekString("mst"), vekString(row.path.c_str()),
                              vekString("Masters|*.mst||"), 0);
            Assert(40, dialog.GetInitialFolder().CompareWithCase(row.folder.c_str()) && dialog.GetShownName().CompareWithCase(row.shown),
                   ("the initial path " + row.path + " opened in " + Str(dialog.GetInitialFolder()) + " showing \""
                    + Str(dialog.GetShownName()) + "\"")
                       .c_str());
        }
        // This constructor takes the key first and the proposed name second; here the key is empty
        // and just the name is given.
        vekDlgFile proposed(vekString(), vekString("new.mst"), vekDlgFile::MODE_SAVE, vekString("Save"), vekString("mst"),
                            vekString(), vekString("Masters|*.mst||"), 0);
        vekFileDialogDriver driver;
        driver.Start([](platform::FileDialog& d) { d.Reject(); });
        proposed.DoModal();
        Assert(41, proposed.GetShownName().CompareWithCase("new.mst"), "the keyed dialog's file name was not proposed");
    }

    void TestCancelAndGone()
    {
        // A known value, so that check 51 can tell an untouched last folder from one changed by
        // Cancel.
        vekDlgFile::SetLastFolder(Folder("data"));
        // No other test here uses the key SaveAbout, so an entry found under it could come only
        // from this cancelled dialog.
        vekDlgFile dialog(vekString("SaveAbout"), vekString(), vekDlgFile::MODE_SAVE, vekString("Save"), vekString("txt"),
                          vekString(), vekString("Text|*.txt||"), 0);
        vekFileDialogDriver driver;
        driver.Start([](platform::FileDialog& d) { d.Reject(); });
        Assert(50, dialog.DoModal() != vekDlgFileBase::IDOK && dialog.GetChosenFile().IsEmpty(), "Cancel answered a file");
        vekConfig config;
        Assert(51, config.ReadSectionString("vekDlgFile", "SaveAboutPATH", "").IsEmpty()
                       && vekDlgFile::GetLastFolder().CompareWithCase(Folder("data").GetString()),
               "Cancel remembered a folder");

        // Run makes logs and data but no folder "gone", so the remembered path leads nowhere.
        vekDlgFile::SetLastFolder(Folder("gone"));
        vekDlgFile fallback(vekDlgFile::MODE_OPEN, vekString("Open"), vekString(), vekString(), vekString("All|*.*||"), 0);
        vekOemDataPath data(2);
        Assert(52, fallback.GetInitialFolder().CompareWithCase(vekFileName(static_cast<const vekString&>(data)).GetString()),
               "a remembered folder that is gone did not fall back to the user's data folder");

        // A start folder the caller names that does not exist: the dialog says so rather than
        // opening elsewhere unseen (offscreen the box's text goes to standard error).
        const std::string gone = m_root + "/missing";
        vekDlgFile named(vekDlgFile::MODE_OPEN, vekString("Open"), vekString("mst"), vekString((gone + "/part.mst").c_str()),
                         vekString("Masters|*.mst||"), 0);
        const std::string said = m_root + "/stderr.txt";
        // Text still buffered must leave before descriptor 2 is switched, or it would land in the
        // file and be read as the dialog's message.
        std::fflush(stderr);
        // Keeps a second descriptor on the real standard error, the one way back after dup2 has
        // replaced descriptor 2.
        const int kept = dup(2);
        const int file = open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        dup2(file, 2);
        {
            vekFileDialogDriver rejecting;
            rejecting.Start([](platform::FileDialog& d) { d.Reject(); });
            named.DoModal();
        }
        // Must come before descriptor 2 is restored; text flushed later would go to the real
        // standard error and be missing from the file.
        std::fflush(stderr);
        dup2(kept, 2);
        close(kept);
        close(file);
        std::ifstream in(said);
        // In unit-test mode a box is a note of the running test instead.
        const std::string text = std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()) +
                                 GetNotes().GetString();
        // The message must name the folder, "/missing", and not the whole initial path
        // "/missing/part.mst".
        Assert(53, text.find("The folder " + gone + " does not exist") != std::string::npos,
               ("a start folder that does not exist was not told: " + text).c_str());
    }
};

VEK_REGISTER_UTEST(vekDlgFileTest);
