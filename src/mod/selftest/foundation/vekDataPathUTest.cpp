// Data paths: data below the program's folder, or below a sibling development or
// installation folder when one exists; absolute paths and separators.

#include "vekDataPath.h"
#include "vekPathUtils.h"
#include "vekUTest.h"
#include "vekUTestScratchFolder.h"

#include <filesystem>
#include <system_error>

// Builds data paths over real folders in a scratch area and compares the resulting text, so both
// the choice of folder and the exact spelling of the path are fixed. The sibling test first
// resolves without siblings, then creates them and resolves again, so the order of its steps
// matters. It ends by calling the test of siblings with differing permissions, which makes a
// scratch folder of its own for each row. The program folder test needs no scratch folder and runs
// even when the first one stops early.
class vekDataPathUTest : public vekUTest
{
public:
    bool Run() override
    {
        TestSiblingFolders();
        TestProgramFolder();
        return HasPassed();
    }

private:
    void TestSiblingFolders()
    {
        vekUTestScratchFolder scratch("vekDataPathUTest");
        // The later checks compare paths inside this folder, so there is nothing useful to test
        // without it.
        if (!Assert(1, scratch.IsValid() && scratch.MakeFolder("bin"), "A scratch folder with a program folder should be made"))
            return;
        const vekString bin = scratch / "bin/";
        const vekString s = scratch.GetPath();

        // Without siblings every mode resolves below the base.
        AssertText(2, vekDataPath("locale", bin, vekDATAPATH_INSTALL), s + "/bin/locale", "Without an \"install\" sibling the path should lie below the base");
        AssertText(3, vekDataPath("locale", bin, vekDATAPATH_DEVELOPMENT), s + "/bin/locale", "Without a \"development\" sibling the path should lie below the base");

        // Created only after checks 2 and 3, which need them absent. The same arguments now give
        // other paths, so an answer must not be remembered from an earlier call.
        scratch.MakeFolder("install");
        scratch.MakeFolder("development");
        const struct
        {
            const char* relative;
            vekString base;
            int mode;
            // Compared as text, so the "bin/.." part stays and is not folded away. A backslash
            // turns into a slash, a base without its final separator gives the same result, an
            // unknown mode such as 7 acts like vekDATAPATH_NONE, and an absolute name ignores base
            // and mode.
            vekString expected;
        } cases[] = {
            {"locale", bin, vekDATAPATH_INSTALL, s + "/bin/../install/locale"},
            {"locale", bin, vekDATAPATH_DEVELOPMENT, s + "/bin/../development/locale"},
            {"locale", bin, vekDATAPATH_NONE, s + "/bin/locale"},
            {"locale", bin, 7, s + "/bin/locale"},
            {"xsl\\report.xsl", bin, vekDATAPATH_INSTALL, s + "/bin/../install/xsl/report.xsl"},
            {"locale", scratch / "bin", vekDATAPATH_INSTALL, s + "/bin/../install/locale"},
            {"/opt/data/locale", bin, vekDATAPATH_INSTALL, "/opt/data/locale"},
            {"\\opt\\data", bin, vekDATAPATH_DEVELOPMENT, "/opt/data"},
        };
        // Eight cases use 10 to 17, below the fixed number 30.
        int check = 10;
        for (const auto& c : cases)
        {
            const vekDataPath path(c.relative, c.base, c.mode);
            vekString message;
            message.Format("\"%s\" in mode %d gave \"%s\", expected \"%s\"", c.relative, c.mode, path.GetString(), c.expected.GetString());
            Assert(check++, path.CompareWithCase(c.expected), message);
        }
        // The text checks do not touch the disk, so this one asks the file system whether the path
        // with ".." leads to a folder that exists.
        Assert(30, GetPathType(vekDataPath("locale", bin, vekDATAPATH_INSTALL).DirName()) == vekPATH_FOLDER,
               "The resolved path should lie in the existing installation folder");
        TestPlantedSiblings();
    }

    // A sibling folder that another user could have made or can change is not the program's
    // installation: the data stays below the program folder.
    void TestPlantedSiblings()
    {
        namespace fs = std::filesystem;
        struct Row
        {
            // Opens the failure message, so a failing row can be recognised without counting check
            // numbers.
            const char* what;
            bool link;           // the sibling is a link to a private folder
            fs::perms sibling;   // else its permissions
            fs::perms holder;    // the permissions of the folder holding both
            // True when the path should go through "install", false when it should fall back to
            // the folder below "bin".
            bool used;
        };
        // The last two rows differ only in the sticky bit. In a folder open to all users anyone
        // may rename or replace an entry, while the sticky bit leaves that to the owners of the
        // entry and the folder and to the superuser. So a private sibling is refused in the former
        // and used in the latter.
        const Row rows[] = {
            {"a private sibling", false, fs::perms::owner_all, fs::perms::owner_all, true},
            {"a sibling every user can change", false, fs::perms::all, fs::perms::owner_all, false},
            {"a sibling the group can change", false, fs::perms::owner_all | fs::perms::group_all, fs::perms::owner_all, false},
            {"a link to a private folder", true, fs::perms::owner_all, fs::perms::owner_all, false},
            {"a private sibling in a folder every user can change", false, fs::perms::owner_all, fs::perms::all, false},
            {"a private sibling in a shared sticky folder", false, fs::perms::owner_all, fs::perms::all | fs::perms::sticky_bit, true},
        };
        // Six rows use 31 to 36, below the 40 of the program folder test.
        int check = 31;
        for (const Row& row : rows)
        {
            // A new folder for each row, so that a link or permissions from one row cannot affect
            // the next.
            vekUTestScratchFolder scratch("vekDataPathPlanted");
            scratch.MakeFolder("bin");
            scratch.MakeFolder("elsewhere");
            std::error_code error;
            if (row.link)
                fs::create_directory_symlink((scratch / "elsewhere").GetString(), (scratch / "install").GetString(), error);
            else
            {
                scratch.MakeFolder("install");
                // Replaces the permissions outright, so the row does not depend on the process's
                // file creation mask.
                fs::permissions((scratch / "install").GetString(), row.sibling, fs::perm_options::replace, error);
            }
            // The holder is the scratch folder itself, the parent of both "bin" and "install".
            fs::permissions(scratch.GetPath().GetString(), row.holder, fs::perm_options::replace, error);
            const vekString bin = scratch / "bin/";
            const vekString expected = row.used ? scratch / "bin/../install/locale" : scratch / "bin/locale";
            // Has to be resolved while the row's permissions are in force, before they are reset
            // below.
            const vekDataPath path("locale", bin, vekDATAPATH_INSTALL);
            vekString message;
            message.Format("%s: \"locale\" gave \"%s\", expected \"%s\"", row.what, path.GetString(), expected.GetString());
            Assert(check++, path.CompareWithCase(expected), message);
            // Gives the scratch folder back to its owner alone before the object goes out of scope
            // at the end of the row.
            fs::permissions(scratch.GetPath().GetString(), fs::perms::owner_all, fs::perm_options::replace, error);
        }
    }

    void TestProgramFolder()
    {
        // "locale" is appended directly below, so check 40 also needs this path to end in a
        // separator.
        const vekString program = GetProgramPath(1);
        const vekDataPath path("locale", vekDATAPATH_NONE);
        Assert(40, !program.IsEmpty() && path.CompareWithCase(program + "locale"), "Without a base the path should lie below the program's folder");
        Assert(41, vekDataPath().IsEmpty(), "A default data path should be empty");
    }
};

VEK_REGISTER_UTEST(vekDataPathUTest);
