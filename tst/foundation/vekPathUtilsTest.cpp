// Paths and folders: one canonical form for paths written with "\" or "/", absolute and
// relative paths, the kind of object a path names, folder creation and listing, and a
// folder that cannot be entered.

#include "vekErrorHandler.h"
#include "vekErrorInfo.h"
#include "vekErrorMGR.h"
#include "vekPathUtils.h"
#include "vekStringArray.h"
#include "vekUTest.h"
#include "vekUTestJoined.h"

#include "plFileSystem.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// A file that cannot be opened is passed over silently; the checks that expect it then fail.
void WriteFile(const std::string& path)
{
    if (FILE* file = std::fopen(path.c_str(), "w"))
    {
        std::fputs("x", file);
        std::fclose(file);
    }
}

// The items of the list sorted and ","-joined.
std::string Sorted(const vekStringArray& list)
{
    std::vector<std::string> items;
    for (int i = 0; i < list.GetCount(); ++i)
        items.emplace_back(list.GetString(i).GetString());
    // Listing order depends on the file system, so names are compared sorted; capitals come before
    // small letters, as in "B.TXT,a.txt".
    std::sort(items.begin(), items.end());
    return Joined(items, ",");
}

// A fresh scratch folder below the temporary folder, removed with everything in it at the end.
class ScratchFolder
{
public:
    ScratchFolder()
    {
        // A fresh name, private to the user (0700).
        const std::string made =
            platform::FileSystem::MakeUniqueFolder(platform::FileSystem::GetTempFolder(), "vekPathUtilsTest-");
        // The name comes back with a closing separator, which is cut off so that operator/ puts in
        // exactly one.
        if (!made.empty())
            m_path = made.substr(0, made.size() - 1);
    }
    ~ScratchFolder()
    {
        std::error_code error;
        // The form with an error code does not throw for a failed removal, which in a destructor
        // would end the process.
        fs::remove_all(m_path, error);
    }
    const std::string& Path() const { return m_path; }
    std::string operator/(const char* name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// Restores the working folder when it goes.
class WorkingFolderScope
{
public:
    // Declare a scope after the ScratchFolder it leaves: destructors run in reverse, so the
    // process steps out before that folder is removed.
    WorkingFolderScope() : m_saved(fs::current_path()) {}
    ~WorkingFolderScope()
    {
        std::error_code error;
        fs::current_path(m_saved, error);
    }

private:
    fs::path m_saved;
};
} // namespace

class vekPathUtilsTest : public vekUTest
{
public:
    bool Run() override
    {
        TestNormalise();
        TestAbsolute();
        TestProgramPath();
        TestPathType();
        TestFolders();
        TestListing();
        TestFolderThatCannotBeEntered();
        TestFileServices();
        TestAddPathList();
        return HasPassed();
    }

private:
    void TestNormalise()
    {
        AssertText(1, vekString(GetPathSeparator()), "/", "The path separator should be the platform's \"/\"");
        struct Case
        {
            const char* path;
            bool trailing;
            const char* expected;
        };
        // Runs of either separator become one "/", except that two are kept at the very start,
        // where they mark a server: "///x" gives "//x". The flag adds a closing separator where
        // none stands, but not to an empty text; false does not remove one, so "x//" gives "x/".
        const Case cases[] = {
            {"a\\/b", false, "a/b"},
            {"C:\\data\\models\\part.xml", false, "C:/data/models/part.xml"},
            {"///x", false, "//x"},
            {"//server/share", false, "//server/share"},
            {"\\\\server\\share\\\\dir", false, "//server/share/dir"},
            {"c:/1/2//3", false, "c:/1/2/3"},
            {"c://fred/", true, "c:/fred/"},
            {"c://fred\\\\", true, "c:/fred/"},
            {"data", true, "data/"},
            {"x//", false, "x/"},
            {"", true, ""},
            {"/", true, "/"},
            {"plain", false, "plain"},
        };
        // Both functions run on the same input, so their results have to agree case by case.
        for (const Case& c : cases)
        {
            vekString normal(c.path);
            NormalisePath(normal, c.trailing);
            vekString forward(c.path);
            ToForwardSlashes(forward, c.trailing);
            vekString message;
            message.Format("\"%s\" (trailing %d) should normalise to \"%s\", not \"%s\" / \"%s\"", c.path, c.trailing, c.expected,
                           normal.GetString(), forward.GetString());
            Assert(2, normal.CompareWithCase(c.expected) && forward.CompareWithCase(c.expected), message);
        }
        const vekString shared = "a\\b";
        // Were the copy to share its text with the source, changing it in place would alter both.
        vekString copy = shared;
        NormalisePath(copy);
        Assert(3, shared.CompareWithCase("a\\b") && copy.CompareWithCase("a/b"), "Normalising a copy should leave the original text alone");

        // Eight bytes leave room for seven characters and the closing zero, so "/very/long/path"
        // is cut to "\very\l".
        char buffer[8];
        CopyWithBackslashes(buffer, sizeof buffer, "a/b\\c");
        Assert(4, std::string(buffer) == "a\\b\\c", "CopyWithBackslashes should write every separator as a backslash");
        CopyWithBackslashes(buffer, sizeof buffer, "/very/long/path");
        Assert(5, std::string(buffer) == "\\very\\l", "CopyWithBackslashes should stop at the buffer's size");
        // The buffer still holds the text of the call before, so its first byte must be
        // overwritten even for null.
        CopyWithBackslashes(buffer, sizeof buffer, nullptr);
        Assert(6, buffer[0] == 0, "CopyWithBackslashes of a null text should give the empty text");
    }

    void TestAbsolute()
    {
        struct Case
        {
            const char* path;
            bool absolute;
        };
        // A leading separator decides. A drive letter does not count, so "C:/temp" is relative
        // here, and null and empty texts are accepted and give false.
        const Case cases[] = {
            {"/tmp", true}, {"\\data\\x", true}, {"//server", true}, {"R:", false}, {"C:/temp", false},
            {"R", false}, {"R//", false}, {"", false}, {nullptr, false}, {"./x", false},
        };
        for (const Case& c : cases)
        {
            vekString message;
            message.Format("\"%s\" should %sbe absolute", c.path ? c.path : "(null)", c.absolute ? "" : "not ");
            Assert(10, IsAbsolutePath(c.path) == c.absolute, message);
        }

        const vekString current = GetCurrentDirectory(1);
        // In the root folder flag 0 already gives "/", and adding another would not match; hence
        // the second alternative.
        Assert(11, IsAbsolutePath(current) && current.GetAt(current.Length() - 1) == '/' &&
                       (SameText(GetCurrentDirectory(0) + "/", current) || SameText(GetCurrentDirectory(0), "/")),
               "The current folder should be absolute; flag 1 should add the closing separator");
        vekString path = "data/points.txt";
        MakeAbsolute(path, vekString());
        AssertText(12, path, current + "data/points.txt", "MakeAbsolute with an empty base should put the path behind the current folder");
        path = "points.txt";
        // No separator is put in between, so "/base" and "points.txt" make "/basepoints.txt"; a
        // base has to bring its own closing "/".
        MakeAbsolute(path, "/base");
        AssertText(13, path, "/basepoints.txt", "MakeAbsolute should use a given base as it stands");
    }

    void TestProgramPath()
    {
        // Mode 0 has to be asked first, because mode 1 cuts the process-wide path down to the
        // folder and the executable's name is then gone for later calls.
        const vekString full = GetProgramPath(0);
        Assert(20, IsAbsolutePath(full) && full.GetAt(full.Length() - 1) != '/' && GetPathType(full) == vekPATH_FILE,
               "GetProgramPath(0) should be the executable's full path");
        const vekString folder = GetProgramPath(1);
        Assert(21, folder.GetAt(folder.Length() - 1) == '/' && full.Find(folder) == 0 && GetPathType(folder) == vekPATH_FOLDER,
               "GetProgramPath(1) should be the executable's folder with a closing separator");
        Assert(22, SameText(GetProgramPath(0), folder) && SameText(GetProgramPath(1), folder), "After mode 1 the program path should stay the folder");
        SetProgramPath("\\opt\\orvane\\bin\\");
        AssertText(23, GetProgramPath(0), "/opt/orvane/bin/", "SetProgramPath should replace the program path, normalised");
        // The folder is put back rather than the full path, as that is what the program path held
        // before SetProgramPath.
        SetProgramPath(folder);
    }

    void TestPathType()
    {
        ScratchFolder scratch;
        WriteFile(scratch / "file.txt");
        fs::create_directory(scratch / "sub");
        const std::string backslashed = scratch.Path() + "\\sub\\";
        std::string folderWithSlashes = scratch / "sub";
        struct Case
        {
            std::string path;
            int expected;
        };
        // A path of 5000 characters is refused with an error of its own, while a path below a file
        // counts as not found. /dev/null is no regular file and still counts as one. The strings
        // are held by value, because several are made from temporaries.
        const Case cases[] = {
            {scratch / "file.txt", vekPATH_FILE},
            {scratch / "FILE.TXT", vekPATH_FILE}, // the one entry matching ignoring case
            {scratch / "sub", vekPATH_FOLDER},
            {scratch / "sub/", vekPATH_FOLDER},
            {scratch / "sub///", vekPATH_FOLDER},
            {scratch / "sub\\", vekPATH_FOLDER},
            {backslashed, vekPATH_FOLDER},
            {scratch / "sub\\..\\file.txt", vekPATH_FILE},
            {scratch / "missing", vekPATHERROR_NOT_FOUND},
            {scratch / "file.txt/below", vekPATHERROR_NOT_FOUND},
            {"", vekPATHERROR_NOT_FOUND},
            {"/", vekPATH_FOLDER},
            {"/dev/null", vekPATH_FILE},
            {scratch / std::string(5000, 'n').c_str(), vekPATHERROR_NAME_TOO_LONG},
        };
        for (const Case& c : cases)
        {
            const int type = GetPathType(c.path.c_str());
            vekString message;
            // The path is cut to 80 characters here, which keeps the 5000-character case from
            // flooding the message.
            message.Format("GetPathType of \"%.80s\" should be %d, not %d", c.path.c_str(), c.expected, type);
            Assert(30, type == c.expected, message);
        }
    }

    void TestFolders()
    {
        ScratchFolder scratch;
        const std::string made = scratch / "made";
        Assert(40, MakeDirectory(made.c_str()) == 0 && GetPathType(made.c_str()) == vekPATH_FOLDER, "MakeDirectory should make a folder");
        Assert(41, MakeDirectory(made.c_str()) == 0 && MakeDirectory((made + "\\").c_str()) == 0,
               "MakeDirectory of an existing folder should answer 0");
        // One level is made per call: with the parent absent nothing is made, so callers build
        // deeper paths step by step.
        const std::string deep = scratch / "missing/child";
        Assert(42, MakeDirectory(deep.c_str()) == -1 && GetPathType((scratch / "missing").c_str()) == vekPATHERROR_NOT_FOUND,
               "MakeDirectory below a missing parent should answer -1 and make nothing");
        WriteFile(scratch / "file");
        Assert(43, MakeDirectory((scratch / "file").c_str()) == -1, "MakeDirectory over a file should answer -1");
        const std::string backslashed = scratch.Path() + "\\made\\inner";
        Assert(44, MakeDirectory(backslashed.c_str()) == 0 && GetPathType((scratch / "made/inner").c_str()) == vekPATH_FOLDER,
               "MakeDirectory should accept a path written with backslashes");
        Assert(45, MakeDirectory("") == -1 && MakeDirectory(nullptr) == -1, "MakeDirectory of no path should answer -1");

        WorkingFolderScope keep;
        // The temporary folder may be reached through a symbolic link, while the system reports
        // the current folder resolved, so the expected path is resolved too.
        const std::string inner = fs::canonical(scratch / "made/inner").string();
        Assert(46, ChangeDirectory(backslashed.c_str()) == 0 && SameText(GetCurrentDirectory(0), inner.c_str()),
               "ChangeDirectory should enter a folder written with backslashes");
        Assert(47, ChangeDirectory((scratch / "missing").c_str()) == -1 && SameText(GetCurrentDirectory(0), inner.c_str()),
               "ChangeDirectory into a missing folder should fail and stay where it was");
    }

    void TestListing()
    {
        ScratchFolder scratch;
        for (const char* name : {"a.txt", "B.TXT", "c.dat", ".hidden.txt"})
            WriteFile(scratch / name);
        // The folder other.txt fits "*.txt", so it would turn up among the files if the kind were
        // not tested.
        for (const char* name : {"sub", "other.txt", ".git"})
            fs::create_directory(scratch / name);

        struct Case
        {
            bool folders;
            const char* pattern;
            const char* expected;
        };
        // Patterns ignore case: "*.txt" finds B.TXT and "S*" finds sub. "*.*" takes names without
        // a dot too, names beginning with a dot are left out, and a null pattern lists the same
        // files as "*".
        const Case cases[] = {
            {false, "*.txt", "B.TXT,a.txt"},
            {false, "*.*", "B.TXT,a.txt,c.dat"},
            {false, "*", "B.TXT,a.txt,c.dat"},
            {false, nullptr, "B.TXT,a.txt,c.dat"},
            {true, "*.*", "other.txt,sub"},
            {true, "S*", "sub"},
            {false, "*.none", ""},
        };
        for (const Case& c : cases)
        {
            vekStringArray names;
            const bool listed = ListDirectory(scratch.Path().c_str(), names, c.folders, c.pattern);
            vekString message;
            message.Format("Listing %s \"%s\" should give [%s], not [%s]", c.folders ? "folders" : "files", c.pattern ? c.pattern : "(null)",
                           c.expected, Sorted(names).c_str());
            // The result is true just when something was listed, so "*.none" gives false although
            // the folder could be read.
            Assert(50, Sorted(names) == c.expected && listed == (*c.expected != 0), message);
        }

        vekStringArray names;
        const std::string backslashed = scratch.Path() + "\\";
        Assert(51, ListDirectory(backslashed.c_str(), names, false, "A.TXT") && Sorted(names) == "a.txt",
               "A folder written with a closing backslash should be listed");

        WorkingFolderScope keep;
        ChangeDirectory(scratch.Path().c_str());
        // Emptied first, so that a.txt from the previous listing cannot mix with the folder names.
        names.RemoveAll();
        Assert(52, ListDirectory("", names, true, "*.*") && Sorted(names) == "other.txt,sub", "An empty folder should list the current folder");
    }

    void TestFolderThatCannotBeEntered()
    {
        ScratchFolder scratch;
        WriteFile(scratch / "wrong.txt");
        // One file and one folder stand in the working folder, so a listing that fell back to it
        // would show for either kind.
        fs::create_directory(scratch / "wrongdir");
        const std::string gone = scratch / "gone";
        fs::create_directory(gone);
        fs::remove(gone);

        WorkingFolderScope keep;
        ChangeDirectory(scratch.Path().c_str());
        Assert(60, ChangeDirectory(gone.c_str()) == -1, "A removed folder should not be entered");

        // The listing must not fall back to the working folder, whose entries would be
        // handed on as if they were the removed folder's.
        const char* paths[] = {gone.c_str(), "gone", "gone\\"};
        for (const char* path : paths)
        {
            // Errors add up in the shared handler, so they are cleared for each path; the count of
            // 2 below is one for the file listing and one for the folder listing.
            vekErrorMGR::ClearErrors();
            vekStringArray names;
            const bool files = ListDirectory(path, names, false, "*.*");
            const bool folders = ListDirectory(path, names, true, "*.*");
            vekString message;
            message.Format("Listing the removed folder \"%s\" should list nothing, not [%s]", path, Sorted(names).c_str());
            Assert(61, !files && !folders && names.GetCount() == 0, message);
            const vekErrorInfoCO& errors = vekErrorMGR::GetHandler()->GetErrors();
            // Even for "gone" the reported name has to be absolute, so that the message tells
            // where the folder was looked for.
            const bool reported = errors.GetCount() == 2 && errors.GetAt(0).GetFileName().Find("gone") >= 0 &&
                                  IsAbsolutePath(errors.GetAt(0).GetFileName()) && !errors.GetAt(0).GetMessage().IsEmpty();
            message.Format("Listing the removed folder \"%s\" should report it by name, not [%s]", path,
                           vekErrorMGR::GetLastErrorText().GetString());
            Assert(62, reported, message);
        }

        // A working folder that was removed under the process.
        fs::create_directory(gone);
        ChangeDirectory(gone.c_str());
        // Linux and other Unix systems let a process's working folder be removed; the process
        // stays in it, but its path can no longer be found.
        fs::remove(gone);
        vekStringArray names;
        const bool files = ListDirectory("", names, false, "*.*");
        const bool folders = ListDirectory("", names, true, "*.*");
        Assert(63, !files && !folders && names.GetCount() == 0, "Listing a removed working folder should list nothing");
        // A lone separator here would be taken for the root: MakeAbsolute would then give
        // "/rel.txt".
        Assert(64, GetCurrentDirectory(1).IsEmpty(), "A removed working folder should give an empty current folder, without separator");
        vekString path = "rel.txt";
        MakeAbsolute(path, vekString());
        AssertText(65, path, "rel.txt", "Without a current folder MakeAbsolute should not turn the path into one below the root");
        // The failed listings left errors in the shared handler, where later tests would find
        // them.
        vekErrorMGR::ClearErrors();
    }

    void TestFileServices()
    {
        ScratchFolder scratch;
        const std::string file = scratch / "data.txt";
        WriteFile(file);
        const std::string upper = scratch / "DATA.TXT";
        struct Case
        {
            const char* path;
            int mode;
            int expected;
        };
        const std::string missing = scratch / "missing";
        // The capitalised name reaches data.txt, a folder can be asked for reading too, and a mode
        // of 1 is refused though the file exists.
        const Case cases[] = {
            {file.c_str(), vekACCESS_EXISTS, 0}, {file.c_str(), vekACCESS_READ, 0}, {file.c_str(), vekACCESS_WRITE, 0},
            {file.c_str(), vekACCESS_READ_WRITE, 0}, {upper.c_str(), vekACCESS_READ, 0}, {scratch.Path().c_str(), vekACCESS_READ, 0},
            {missing.c_str(), vekACCESS_EXISTS, -1}, {file.c_str(), 1, -1}, {"", vekACCESS_EXISTS, -1},
        };
        for (const Case& c : cases)
        {
            vekString message;
            message.Format("Access(\"%s\", %d) should answer %d", c.path, c.mode, c.expected);
            Assert(70, Access(c.path, c.mode) == c.expected, message);
        }

        const fs::perms write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
        // The permission bits are read instead of trying to write, since a privileged user could
        // write regardless. Mode 0 takes away every write bit but leaves the owner's right to
        // read.
        Assert(71, ChangeMode(file.c_str(), 0) == 0 && (fs::status(file).permissions() & write) == fs::perms::none &&
                       (fs::status(file).permissions() & fs::perms::owner_read) != fs::perms::none,
               "ChangeMode without the write bit should make the file read-only");
        Assert(72, ChangeMode(file.c_str(), vekMODE_WRITE) == 0 && (fs::status(file).permissions() & fs::perms::owner_write) != fs::perms::none,
               "ChangeMode with the write bit should make the file writable");
        Assert(73, ChangeMode(missing.c_str(), vekMODE_WRITE) == -1, "ChangeMode of a missing file should answer -1");

        fs::create_directory(scratch / "full");
        // The file inside is what makes both removals fail; the folder must still be there
        // afterwards.
        WriteFile(scratch / "full/inside");
        fs::create_directory(scratch / "empty");
        Assert(74, Unlink((scratch / "full").c_str()) == -1 && RemoveDirectory((scratch / "full").c_str()) == -1 &&
                       GetPathType((scratch / "full").c_str()) == vekPATH_FOLDER,
               "Neither Unlink nor RemoveDirectory should remove a folder that holds files");
        Assert(75, RemoveDirectory(file.c_str()) == -1 && RemoveDirectory((scratch / "empty").c_str()) == 0 &&
                       GetPathType((scratch / "empty").c_str()) == vekPATHERROR_NOT_FOUND,
               "RemoveDirectory should remove an empty folder and refuse a file");
        // The capitalised name removes data.txt itself, so the second Unlink finds nothing and
        // answers -1.
        Assert(76, Unlink(upper.c_str()) == 0 && GetPathType(file.c_str()) == vekPATHERROR_NOT_FOUND && Unlink(file.c_str()) == -1,
               "Unlink should remove the file once");
    }

    void TestAddPathList()
    {
        // The folder comes first, then the names, with a zero byte after each part and one more at
        // the end. The folder text has 15 characters, so the 15 passed below is the place of its
        // closing zero, and the names start at 16.
        const char data[] = "C:\\data//models\0a.xml\0b.xml\0\0";
        vekStringArray paths;
        Assert(80, AddPathList(paths, data, 15) == 2 && paths.GetCount() == 2 && paths.GetString(0).CompareWithCase("C:/data/models/a.xml") &&
                       paths.GetString(1).CompareWithCase("C:/data/models/b.xml"),
               "AddPathList should add each name behind the normalised folder");
        const char none[] = "folder\0\0";
        // In none the byte after the folder's zero is another zero, so the list of names is empty.
        // The count stays 2 from check 80.
        Assert(81, AddPathList(paths, none, 6) == 0 && AddPathList(paths, nullptr, 3) == 0 && AddPathList(paths, data, -1) == 0 &&
                       paths.GetCount() == 2,
               "AddPathList without names or with bad input should add nothing");
    }
};

VEK_REGISTER_UTEST(vekPathUtilsTest);
