// Folders of the system and the file-name rules: names matched without regard to case,
// folder listings with patterns, the temporary, runtime and configuration folders; a runtime
// or state folder that is not private is not taken as it stands; confinement to a folder by
// resolved paths.

#include "vekUTest.h"
#include "vekUTestJoined.h"

#include "plConfinedFolder.h"
#include "plFileSystem.h"
#include "plReadOnlyFile.h"
#include "plReplacingFile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <ctime>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace platform;

namespace {

void WriteFile(const std::string& path, const std::string& text)
{
    if (FILE* f = std::fopen(path.c_str(), "w")) {
        std::fputs(text.c_str(), f);
        std::fclose(f);
    }
}

std::string ReadFile(FILE* f)
{
    std::string text;
    if (!f)
        return text;
    char buffer[256];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof(buffer), f)) > 0)
        text.append(buffer, n);
    std::fclose(f);
    return text;
}

std::string Sorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return Joined(names, ",");
}

// Sets an environment variable for the life of the object.
class EnvironmentScope
{
public:
    EnvironmentScope(const char* name, const char* value) : m_name(name)
    {
        const char* old = std::getenv(name);
        m_had = old != nullptr;
        if (old)
            m_old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvironmentScope()
    {
        if (m_had)
            setenv(m_name.c_str(), m_old.c_str(), 1);
        else
            unsetenv(m_name.c_str());
    }

private:
    std::string m_name;
    std::string m_old;
    bool m_had = false;
};

} // namespace

class plFileSystemTest : public vekUTest
{
public:
    bool Run() override
    {
        // A private folder (0700) of a fresh name: nobody else can have made it first.
        m_folder = FileSystem::MakeUniqueFolder(FileSystem::GetTempFolder(), "plFileSystemTest_");
        if (!Assert(98, !m_folder.empty(), "the test folder could not be made"))
            return false;
        const std::string base = m_folder.substr(0, m_folder.size() - 1);
        WriteFile(m_folder + "Orvane.cfg", "[Connection]\n");
        WriteFile(m_folder + "data.MSR", "");
        WriteFile(m_folder + "b.msr", "");
        WriteFile(m_folder + "noext", "");
        WriteFile(m_folder + ".hidden.msr", "");
        WriteFile(m_folder + "x.TXT", "");
        WriteFile(m_folder + "X.txt", "");
        mkdir((m_folder + "Sub").c_str(), 0700);
        mkdir((m_folder + ".git").c_str(), 0700);

        CheckCaseFallback();
        CheckListing();
        CheckFolders();
        CheckKeptListing();
        CheckRuntimeFolderTaken();
        CheckStateFolderMadePrivate();
        CheckInsideFolder();
        CheckConfinedOpen(false);
        CheckConfinedOpen(true);
        CheckKilledReplace();

        std::string cleanup = "rm -rf '" + base + "'";
        Assert(99, std::system(cleanup.c_str()) == 0, "the test folder could not be removed");
        return HasPassed();
    }

private:
    std::string m_folder;

    void CheckCaseFallback()
    {
        struct Case
        {
            const char* asked;
            const char* found;
        };
        const Case cases[] = {
            {"Orvane.cfg", "Orvane.cfg"},   // exact
            {"orvane.cfg", "Orvane.cfg"},   // the one entry that matches ignoring case
            {"ORVANE.CFG", "Orvane.cfg"},
            {"data.msr", "data.MSR"},
            {"missing.cfg", "missing.cfg"}, // nothing matches: the name as given
            {"x.txt", "x.txt"},             // two entries match: the name as given
            {"X.txt", "X.txt"},
            {"sub", "Sub"},
        };
        for (const Case& c : cases) {
            std::string message = std::string("asking for ") + c.asked + " did not give " + c.found;
            Assert(1, FileSystem::ResolveIgnoringCase(m_folder + c.asked) == m_folder + c.found, message.c_str());
        }
        Assert(2, ReadFile(FileSystem::OpenFile(m_folder + "ORVANE.cfg", "r")) == "[Connection]\n",
               "opening a name that differs in case did not open the existing file");
        FILE* created = FileSystem::OpenFile(m_folder + "New.cfg", "w");
        Assert(3, created != nullptr, "a new file could not be made");
        if (created)
            std::fclose(created);
        Assert(4, FileSystem::Exists(m_folder + "New.cfg"), "a new file did not get the name as given");
        FILE* again = FileSystem::OpenFile(m_folder + "new.CFG", "a");
        if (again) {
            std::fputs("more", again);
            std::fclose(again);
        }
        Assert(5, ReadFile(FileSystem::OpenFile(m_folder + "New.cfg", "r")) == "more",
               "appending to a name that differs in case made a second file");
        Assert(6, FileSystem::OpenFile("", "r") == nullptr && FileSystem::OpenFile(m_folder + "Orvane.cfg", nullptr) == nullptr,
               "an empty path or mode opened a file");
    }

    // A folder's names are listed once and again only when the folder changed. Each change
    // below comes at once after a look-up, within the same clock tick where the machine is
    // fast: the look-up must see it all the same. A folder untouched for an hour is not listed
    // again: an entry renamed behind the folder's unchanged time stays unseen, which shows
    // that the kept listing served.
    void CheckKeptListing()
    {
        const std::string folder = m_folder + "kept/";
        mkdir(folder.c_str(), 0700);
        struct Step
        {
            const char* make;    // a file made before the look-up, or null
            const char* remove;  // a file removed before the look-up, or null
            const char* asked;
            const char* found;
        };
        const Step steps[] = {
            {nullptr, nullptr, "one.cfg", "one.cfg"},
            {"ONE.cfg", nullptr, "one.cfg", "ONE.cfg"},
            {"Two.cfg", nullptr, "two.CFG", "Two.cfg"},
            {"one.CFG", nullptr, "one.cfg", "one.cfg"},    // two match: the name as given
            {nullptr, "ONE.cfg", "ONE.CFG", "one.CFG"},
            {nullptr, "Two.cfg", "two.cfg", "two.cfg"},
        };
        for (const Step& step : steps) {
            if (step.make)
                WriteFile(folder + step.make, "");
            if (step.remove)
                unlink((folder + step.remove).c_str());
            const std::string found = FileSystem::ResolveIgnoringCase(folder + step.asked);
            Assert(50, found == folder + step.found,
                   (std::string("asking for ") + step.asked + " gave " + found + ", not " + folder + step.found).c_str());
        }

        // An hour-old folder: its listing is kept.
        const timespec hourAgo[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
        utimensat(AT_FDCWD, folder.c_str(), hourAgo, 0);
        Assert(51, FileSystem::ResolveIgnoringCase(folder + "ONE.cfg") == folder + "one.CFG",
               "the only entry matching ignoring case was not found in an unchanged folder");
        rename((folder + "one.CFG").c_str(), (folder + "One.Cfg").c_str());
        utimensat(AT_FDCWD, folder.c_str(), hourAgo, 0);
        Assert(52, FileSystem::ResolveIgnoringCase(folder + "ONE.cfg") == folder + "one.CFG",
               "a folder whose time did not change was listed again");
        // The folder's time moves on: the rename is seen.
        utimensat(AT_FDCWD, folder.c_str(), nullptr, 0);
        Assert(53, FileSystem::ResolveIgnoringCase(folder + "ONE.cfg") == folder + "One.Cfg",
               "a renamed entry was not seen once the folder's time had changed");
    }

    // $XDG_RUNTIME_DIR is taken only when it is private to this user: a folder open to others,
    // a link (to a private folder even) or another user's folder gives way to the private
    // orvane-<uid> in the temporary folder. Another user's folder is planted where the test
    // may give a folder away (as root); elsewhere that row is left out.
    void CheckRuntimeFolderTaken()
    {
        const std::string base = m_folder + "runtime/";
        mkdir(base.c_str(), 0700);
        const std::string own = base + "orvane-" + std::to_string(getuid()) + "/";
        mkdir((base + "private").c_str(), 0700);
        mkdir((base + "open").c_str(), 0700);
        chmod((base + "open").c_str(), 0755);
        symlink((base + "private").c_str(), (base + "link").c_str());
        mkdir((base + "foreign").c_str(), 0700);
        const bool foreign = chown((base + "foreign").c_str(), 65534, 65534) == 0;
        struct Row
        {
            const char* folder;
            bool taken;
        };
        const Row rows[] = {{"private", true}, {"private/", true}, {"open", false}, {"link", false}, {"foreign", false}};
        EnvironmentScope tmp("TMPDIR", base.c_str());
        for (const Row& row : rows) {
            if (std::string(row.folder) == "foreign" && !foreign)
                continue;
            EnvironmentScope runtime("XDG_RUNTIME_DIR", (base + row.folder).c_str());
            const std::string expected = row.taken ? base + "private/" : own;
            const std::string found = FileSystem::GetRuntimeFolder();
            Assert(60, found == expected,
                   (std::string("XDG_RUNTIME_DIR ") + row.folder + " gave the runtime folder " + found + ", not " + expected).c_str());
        }
    }

    // A state folder of this user that `mkdir -p` left open to others is closed to them; one
    // that is a link or another user's is not taken.
    void CheckStateFolderMadePrivate()
    {
        const std::string base = m_folder + "state/";
        mkdir(base.c_str(), 0700);
        struct Row
        {
            const char* name;
            const char* plant;   // what stands under "<name>/orvane" before: "open", "link", "foreign"
            bool taken;
        };
        const Row rows[] = {{"a", "open", true}, {"b", "link", false}, {"c", "foreign", true}};
        for (const Row& row : rows) {
            const std::string home = base + row.name;
            const std::string folder = home + "/orvane";
            mkdir(home.c_str(), 0755);
            const std::string plant = row.plant;
            bool taken = row.taken;
            if (plant == "link") {
                mkdir((home + "/elsewhere").c_str(), 0700);
                symlink((home + "/elsewhere").c_str(), folder.c_str());
            } else {
                mkdir(folder.c_str(), 0755);
                chmod(folder.c_str(), 0755);
                if (plant == "foreign") {
                    if (chown(folder.c_str(), 65534, 65534) != 0)
                        continue;
                    taken = false;
                }
            }
            EnvironmentScope state("XDG_STATE_HOME", home.c_str());
            const std::string found = FileSystem::GetStateFolder();
            struct stat st{};
            lstat(folder.c_str(), &st);
            Assert(61, found == (taken ? folder + "/" : std::string()),
                   (std::string("a state folder planted ") + plant + " gave " + found).c_str());
            if (taken)
                Assert(62, (st.st_mode & 077) == 0, "the user's own state folder was left open to others");
        }
    }

    // Confinement to a folder compares resolved paths: a link in the folder that leads out is
    // outside, whether it stands for a folder on the way or for the last part.
    void CheckInsideFolder()
    {
        const std::string base = m_folder + "confine/";
        const std::string folder = base + "masters";
        const std::string outside = base + "outside";
        mkdir(base.c_str(), 0700);
        mkdir(folder.c_str(), 0700);
        mkdir(outside.c_str(), 0700);
        mkdir((folder + "/sub").c_str(), 0700);
        WriteFile(outside + "/secret.xml", "<secret/>");
        WriteFile(folder + "/Part.mst", "");
        symlink(outside.c_str(), (folder + "/dirlink").c_str());
        symlink("../outside", (folder + "/uplink").c_str());
        symlink((outside + "/secret.xml").c_str(), (folder + "/link.cal").c_str());
        symlink("Part.mst", (folder + "/alias.mst").c_str());
        symlink("masters", (base + "folderlink").c_str());
        struct Row
        {
            const char* folder;
            const char* path;
            bool inside;
        };
        const Row rows[] = {
            {"masters", "masters/Part.mst", true},
            {"masters", "masters/New.mst", true},
            {"masters", "masters/sub/New.mst", true},
            {"masters", "masters/missing/New.mst", true},
            {"masters", "masters/PART.MST", true},
            {"masters", "masters/alias.mst", true},
            {"masters", "masters/dirlink/secret.xml", false},
            {"masters", "masters/dirlink/nothere.xml", false},
            {"masters", "masters/uplink/Evil.mst", false},
            {"masters", "masters/link.cal", false},
            {"masters", "masters/LINK.CAL", true},
            {"masters", "masters", false},
            {"masters", "mastersX/Part.mst", false},
            {"masters", "outside/secret.xml", false},
            {"folderlink", "masters/Part.mst", true},
            {"masters", "folderlink/Part.mst", true},
            {"folderlink", "folderlink/dirlink/secret.xml", false},
        };
        for (const Row& row : rows) {
            const bool inside = FileSystem::IsInsideFolder(base + row.folder, base + row.path);
            Assert(63, inside == row.inside,
                   (std::string(row.path) + (row.inside ? " should" : " should not") + " be inside " + row.folder).c_str());
        }
    }

    // Names opened beneath a folder's descriptor: by the kernel's resolution and by the walk
    // part by part, alike. Any link on the way or at the end is refused, as is a name that
    // climbs or starts at the root; a missing name is told as missing.
    void CheckConfinedOpen(bool walk)
    {
        const std::string base = m_folder + "confine/";
        const std::string folder = base + "masters";
        WriteFile(folder + "/sub/x.cal", "<x/>");
        ConfinedFolder::SetWalkOnly(walk);
        const ConfinedFolder below(folder);
        enum Outcome { OPEN, OUTSIDE, MISSING };
        struct Row
        {
            const char* name;
            Outcome outcome;
        };
        const Row rows[] = {
            {"Part.mst", OPEN},          {"sub/x.cal", OPEN},           {"./sub//x.cal", OPEN},
            {"sub/../Part.mst", OUTSIDE}, {"dirlink/secret.xml", OUTSIDE}, {"dirlink/nothere.xml", OUTSIDE},
            {"link.cal", OUTSIDE},        {"alias.mst", OUTSIDE},        {"uplink/secret.xml", OUTSIDE},
            {"/etc/passwd", OUTSIDE},     {"missing.cal", MISSING},      {"nosuch/x.cal", MISSING},
        };
        const char* const kOutcomes[] = {"opened", "refused as outside", "missing"};
        for (const Row& row : rows) {
            const ReadOnlyFile file(below, row.name);
            const Outcome got = file.IsOpen() ? OPEN : file.IsOutside() ? OUTSIDE : file.IsMissing() ? MISSING : OPEN;
            Assert(70, got == row.outcome && file.IsOpen() == (row.outcome == OPEN),
                   (std::string(walk ? "walk: " : "kernel: ") + row.name + " should be " + kOutcomes[row.outcome] +
                    ", was " + (file.IsOpen() ? "opened" : kOutcomes[got]))
                       .c_str());
        }
        // A save through a link on the way is never begun; one into a real sub-folder is made
        // there and nowhere else.
        ReplacingFile through(below, "dirlink/New.mst");
        Assert(71, !through.IsOpen() && through.GetError() == ELOOP, "a save through a link should be refused with ELOOP");
        ReplacingFile inside(below, "sub/New.mst");
        inside.GetStream() << "<new/>";
        Assert(72, inside.Commit(0600) && ReadFile(std::fopen((folder + "/sub/New.mst").c_str(), "r")) == "<new/>",
               (std::string(walk ? "walk: " : "kernel: ") + "the save into the sub-folder should be made").c_str());
        unlink((folder + "/sub/New.mst").c_str());
        ConfinedFolder::SetWalkOnly(false);
    }

    // A process killed while it writes a new file, before it put the file in under the name,
    // leaves nothing in the folder: no hidden copy, the old file as it was.
    void CheckKilledReplace()
    {
        const std::string folder = m_folder + "killed";
        mkdir(folder.c_str(), 0700);
        WriteFile(folder + "/Big.mst", "old");
        const pid_t child = fork();
        if (child == 0) {
            ReplacingFile file(folder + "/Big.mst");
            const std::string block(1 << 20, 'x');
            for (int i = 0; i < 4; ++i)
                file.GetStream() << block;
            file.GetStream().flush();
            kill(getpid(), SIGKILL);
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        std::vector<std::string> names;
        if (DIR* dir = opendir(folder.c_str())) {
            while (dirent* entry = readdir(dir))
                if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
                    names.emplace_back(entry->d_name);
            closedir(dir);
        }
        Assert(75, WIFSIGNALED(status) && Sorted(names) == "Big.mst" &&
                       ReadFile(std::fopen((folder + "/Big.mst").c_str(), "r")) == "old",
               ("a killed save should leave only the old file, the folder holds: " + Sorted(names)).c_str());
    }

    void CheckListing()
    {
        struct Case
        {
            const char* pattern;
            bool folders;
            const char* expected;
        };
        const Case cases[] = {
            {"*.msr", false, "b.msr,data.MSR"},
            {"*.MSR", false, "b.msr,data.MSR"},
            {"*.*", false, "New.cfg,Orvane.cfg,X.txt,b.msr,data.MSR,noext,x.TXT"},
            {"*", false, "New.cfg,Orvane.cfg,X.txt,b.msr,data.MSR,noext,x.TXT"},
            {"?.txt", false, "X.txt,x.TXT"},
            {"orvane.*", false, "Orvane.cfg"},
            {"*", true, "Sub"},
            {"*.cfg", true, ""},
        };
        for (const Case& c : cases) {
            std::vector<std::string> names;
            int added = FileSystem::ListFolder(m_folder, c.pattern, c.folders, names);
            std::string message = std::string("listing ") + c.pattern + (c.folders ? " (folders)" : "") + " did not give " + c.expected;
            Assert(10, Sorted(names) == c.expected && added == static_cast<int>(names.size()), message.c_str());
        }
        std::vector<std::string> names = {"kept"};
        Assert(11, FileSystem::ListFolder(m_folder + "none", "*", false, names) == 0 && names.size() == 1,
               "listing a missing folder added names or lost the list's entries");
        Assert(12, FileSystem::MatchesPattern("Report.XML", "*.xml") && !FileSystem::MatchesPattern("Report.xmlx", "*.xml"),
               "pattern matching ignoring case is wrong");
    }

    void CheckFolders()
    {
        std::string program = FileSystem::GetProgramPath();
        std::string folder = FileSystem::GetProgramFolder();
        Assert(20, !program.empty() && program[0] == '/' && folder.back() == '/' && program.rfind(folder, 0) == 0,
               "the program path is not absolute or not inside the program folder");

        {
            EnvironmentScope tmp("TMPDIR", "/var/tmp");
            Assert(21, FileSystem::GetTempFolder() == "/var/tmp/", "TMPDIR was not the temporary folder");
        }
        {
            EnvironmentScope tmp("TMPDIR", nullptr);
            Assert(22, FileSystem::GetTempFolder() == "/tmp/", "without TMPDIR the temporary folder is not /tmp");
        }
        {
            EnvironmentScope runtime("XDG_RUNTIME_DIR", m_folder.substr(0, m_folder.size() - 1).c_str());
            Assert(23, FileSystem::GetRuntimeFolder() == m_folder, "XDG_RUNTIME_DIR was not the runtime folder");
        }
        {
            EnvironmentScope runtime("XDG_RUNTIME_DIR", nullptr);
            std::string own = "/tmp/orvane-" + std::to_string(getuid()) + "/";
            struct stat st{};
            Assert(24, FileSystem::GetRuntimeFolder() == own && stat(own.c_str(), &st) == 0 && (st.st_mode & 077) == 0,
                   "without XDG_RUNTIME_DIR the runtime folder is not a private /tmp/orvane-<uid>");
        }
        {
            EnvironmentScope config("XDG_CONFIG_HOME", (m_folder + "config").c_str());
            Assert(25, FileSystem::GetConfigFolder() == m_folder + "config/orvane/" && FileSystem::IsFolder(m_folder + "config/orvane"),
                   "the configuration folder was not made below XDG_CONFIG_HOME");
        }
        {
            EnvironmentScope config("XDG_CONFIG_HOME", nullptr);
            EnvironmentScope home("HOME", (m_folder + "home").c_str());
            Assert(26, FileSystem::GetConfigFolder() == m_folder + "home/.config/orvane/",
                   "without XDG_CONFIG_HOME the configuration folder is not below HOME");
        }
    }
};

VEK_REGISTER_UTEST(plFileSystemTest);
