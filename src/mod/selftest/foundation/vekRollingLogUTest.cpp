// The rolling log: when files are opened, what a line looks like, roll-over after the set
// time, the purge of old files (only this log's own), the settings and their limits; a FIFO
// planted under the log's name, and the folder the log takes without a state folder.

#include "vekConfig.h"
#include "vekFileUtils.h"
#include "vekPathUtils.h"
#include "vekPattern.h"
#include "vekRollingLog.h"
#include "vekStringArray.h"
#include "vekTimeStamp.h"
#include "vekTimer.h"
#include "vekUTest.h"
#include "vekUTestEndsWithin.h"
#include "vekUTestEnvironment.h"
#include "vekUTestScratchFolder.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <filesystem>
#include <system_error>
#include <cstring>
#include <string>

namespace
{

// The names of the folder's files, sorted.
vekStringArray ListFiles(const vekString& folder)
{
    vekStringArray names;
    ListDirectory(folder, names, false, "*");
    // Names that differ only in their opening time sort by age, because the time has a fixed
    // width; TestRollOver relies on this to take entry 0 as the earlier file.
    names.Sort();
    return names;
}

// Reads the file byte for byte, so that the checks can tell "\r\n" from "\n". A file that can't be
// opened gives an empty text, which then fails the searches for expected lines.
std::string ReadWhole(const vekString& path)
{
    std::string text;
    if (FILE* file = std::fopen(path, "rb"))
    {
        char buffer[4096];
        size_t n;
        // The count passed to append keeps a last, shorter block from bringing in stale bytes of
        // the buffer. A count of 0 ends the loop at the end of the file and on a read error alike.
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
            text.append(buffer, n);
        std::fclose(file);
    }
    return text;
}

// Matches an underscore, exactly fourteen digits and ".log" at the very end:
// "Orvane_30125_20200101000001.log" passes, while a digit more or less, or another ending, fails.
bool EndsWithOpeningTime(const vekString& name)
{
    vekPattern pattern("_[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]\\.log$");
    return pattern.Match(name);
}

} // namespace

// Drives vekRollingLog against real files. The steps work in subfolders of one scratch folder,
// mostly by writing lines and then comparing the folder's listing or the files' text with what the
// settings call for. Process-wide state that a step changes, such as environment variables and the
// vekConfig defaults, has to be put back for the tests that run after it.
class vekRollingLogUTest : public vekUTest
{
public:
    bool Run() override
    {
        vekUTestScratchFolder scratch("vekRollingLogUTest");
        // Every step writes below the scratch folder, so without one the run stops here with the
        // failed check.
        if (!Assert(1, scratch.IsValid(), "No scratch folder could be made"))
            return HasPassed();
        // The user's own state folder is the test's, so a log in its default folder stays here.
        const char* state = std::getenv("XDG_STATE_HOME");
        // The value is copied because the setenv below may invalidate the string that getenv
        // returned. Afterwards the pointer serves only to tell whether the variable was set at
        // all.
        const std::string keptState = state != nullptr ? state : "";
        // This has to come before the first step, which expects the default folder of a new log to
        // be "state/orvane/" in the scratch folder.
        setenv("XDG_STATE_HOME", (scratch / "state").GetString(), 1);
        TestFilesAndLines(scratch);
        TestRollOver(scratch);
        TestPurge(scratch);
        TestSettings(scratch);
        TestPlantedLinks(scratch);
        TestPlantedFifo(scratch);
        TestWithoutStateFolder(scratch);
        // A variable that was not set is removed again rather than set to an empty text, since
        // other code can tell the two apart.
        if (state != nullptr)
            setenv("XDG_STATE_HOME", keptState.c_str(), 1);
        else
            unsetenv("XDG_STATE_HOME");
        return HasPassed();
    }

private:
    // Follows one log from construction to End. The order matters: the checks on a log that is off
    // need an empty folder, and the line count needs the file as it is before the marker lines are
    // added.
    void TestFilesAndLines(const vekUTestScratchFolder& scratch)
    {
        scratch.MakeFolder("lines");
        const vekString folder = scratch / "lines";
        vekRollingLog log;
        // Being open and logging are separate states: a new log is open but does not log, and End
        // brings it back to just that.
        Assert(10, log.IsOpen() && !log.IsLogging() && log.GetFileName().IsEmpty() && SameText(log.GetProductName(), "UNKNOWN"),
               "A new log is not open, logs, has a file or another product name");
        AssertText(11, log.GetFolder(), scratch / "state/orvane/", "A new log's folder is not the user's own state folder");
        log.SetFolder(folder);
        log.SetProductName("Orvane");
        log.SetProductNumber("30125");
        log.Printf("%s", "while off");
        Assert(12, log.GetFileName().IsEmpty() && ListFiles(folder).GetCount() == 0, "A line while logging is off made a file");
        // Start only switches logging on. The file is opened by the first line after it, so a log
        // that is started but never written to leaves no file.
        log.Start();
        Assert(13, log.IsLogging() && log.GetFileName().IsEmpty(), "Start opened a file or did not start logging");

        // The arguments make this "MacroTest2Argsa1", the text that the pattern below expects at
        // the end of the first line.
        log.Printf("MacroTest2Args%s%d", "a", 1);
        // Kept as a copy, because the log's own file name is empty after End while the file still
        // has to be read.
        const vekString name = log.GetFileName();
        Assert(14, !name.IsEmpty() && GetPathType(name) == vekPATH_FILE, "The first line did not open a file");
        // The slash before the product shows that the name begins with it when no customer is set;
        // TestRollOver covers the name with a customer in front.
        Assert(15, name.ContainsSubString("/Orvane_30125_") && EndsWithOpeningTime(name),
               "The file name is not product, number and opening time");
        // Print takes its text as it is. Were it used as a format, "%d" and "%s" would ask for
        // arguments that are not there.
        log.Print("100% sure %d %s");
        // An empty or null text given to Print adds no line, whereas the empty result of a Printf
        // format further down does. The count of 4 below depends on this difference.
        log.Print("");
        log.Print(static_cast<const char*>(nullptr));
        log.Printf("own line end\n");
        log.Printf("%s", "");
        AssertText(16, log.GetFileName(), name, "A second line within the rollover time went to another file");

        // The log still has the file open here, so the lines must reach the file as they are
        // written and not only when it is closed.
        const std::string text = ReadWhole(name);
        // The stamp is day/month/year-hour:minute:second with three digits of milliseconds.
        // Anchoring both ends rules out anything before the stamp or after the message.
        vekPattern line("^[0-3][0-9]/[01][0-9]/[0-9][0-9][0-9][0-9]-[0-2][0-9]:[0-5][0-9]:[0-5][0-9]\\.[0-9][0-9][0-9] "
                        "MacroTest2Argsa1$");
        Assert(17, line.Match(text.substr(0, text.find("\r\n")).c_str()), "A line is not the time stamp, a blank and the message");
        Assert(18, text.find(" 100% sure %d %s\r\n") != std::string::npos, "Print changed a text holding \"%\"");
        Assert(19, text.find(" own line end\n") != std::string::npos && text.find(" own line end\r\n") == std::string::npos,
               "A format ending with a line feed got another line end");
        // Line feeds are counted because both line ends, "\r\n" and the bare "\n" of "own line
        // end", hold exactly one.
        size_t lines = 0;
        for (char c : text)
            lines += c == '\n';
        // Three messages and the empty message of "%s" with "".
        Assert(20, lines == 4, "The file does not hold the lines written");

        // The elapsed time and the Close and Open markers must all land in the file that the first
        // line opened, as the text is read back from that name.
        log.PrintElapsed("done");
        log.Close();
        log.Open();
        log.End();
        const std::string after = ReadWhole(name);
        Assert(21, after.find("Lapsed time(") != std::string::npos && after.find(") done\r\n") != std::string::npos &&
                       after.find("==> Close Logger ") != std::string::npos && after.find("==> Open Logger ") != std::string::npos,
               "The markers of the logger base were not written");
        // End stops logging and drops the file name but leaves the log open, so the line after it
        // is ignored because logging is off.
        Assert(22, !log.IsLogging() && log.GetFileName().IsEmpty() && log.IsOpen(), "End did not stop logging and close the file");
        log.Printf("after the end");
        Assert(23, ListFiles(folder).GetCount() == 1, "A line after End made a file");
    }

    void TestRollOver(const vekUTestScratchFolder& scratch)
    {
        scratch.MakeFolder("roll");
        const vekString folder = scratch / "roll";
        vekRollingLog log;
        log.SetFolder(folder);
        log.SetProductName("Orvane");
        log.SetProductNumber("30125");
        log.SetRolloverTime(1);
        log.Start();
        log.Printf("first");
        const vekString first = log.GetFileName();
        // The pause is longer than the rollover time of one second and also spans two full
        // seconds. Names hold whole seconds, so the second file is sure to get another name than
        // the first.
        vekTimer::Sleep(2100);
        log.Printf("second");
        const vekString second = log.GetFileName();
        Assert(30, !first.IsEmpty() && !second.IsEmpty() && first != second, "A line after the rollover time did not open a new file");
        const vekStringArray files = ListFiles(folder);
        Assert(31, files.GetCount() == 2, "The earlier file did not stay beside the new one");
        // Entry 0 is the earlier file: both names start with "Orvane_30125_", so the sorted list
        // puts the smaller opening time first.
        const vekString earlier = scratch.ReadFile((vekString("roll/") + files.GetString(0)).GetString());
        Assert(32, earlier.ContainsSubString(" first\r\n") && !earlier.ContainsSubString("second"), "The earlier file lost its line");

        // A changed name part closes the file at the next line.
        log.SetRolloverTime(3600);
        // The rollover time is 3600 seconds by now, so only the change of customer can make the
        // next line begin a new file.
        log.SetCustomer("Acme");
        log.Printf("third");
        Assert(33, log.GetFileName().ContainsSubString("/Acme_Orvane_30125_") && log.GetFileName() != second,
               "A new customer did not begin a new file");
        log.End();
    }

    void TestPurge(const vekUTestScratchFolder& scratch)
    {
        scratch.MakeFolder("purge");
        const vekString folder = scratch / "purge";
        // Seven old files of this log, and files that are not this log's.
        const char* const own[] = {"Orvane_30125_20200101000001.log", "Orvane_30125_20200101000002.log",
                                   "Orvane_30125_20200101000003.log", "Orvane_30125_20200101000004.log",
                                   "ORVANE_30125_20200101000005.log", "Orvane_3B_20200101000006.log",
                                   "Orvane_30125_20200101000007.log"};
        // These differ from an own name in one respect or another: a customer in front, another
        // product, an "x" in the number or the time, another ending. The dated ones are from 2019,
        // older than all the own files, so a purge going by age would take them first if it
        // mistook them for its own.
        const char* const others[] = {"Acme_Orvane_30125_20190101000000.log", "PelorMill_30125_20190101000000.log",
                                      "Orvane_30125x_20190101000000.log",     "Orvane_30125_2019010100000x.log",
                                      "Other_1_20190101000000.log",           "Orvane_30125_20190101000000.txt",
                                      "notes_a_b.log"};
        for (const char* name : own)
            scratch.WriteFile((vekString("purge/") + name).GetString(), "old\r\n");
        for (const char* name : others)
            scratch.WriteFile((vekString("purge/") + name).GetString(), "other\r\n");

        vekRollingLog log;
        log.SetFolder(folder);
        log.SetProductName("Orvane");
        log.SetProductNumber("30125");
        log.SetFilesToKeep(5);
        log.Start();
        log.Printf("new");
        const vekStringArray files = ListFiles(folder);
        // 7 foreign files, 5 kept old ones and the new one make 13. The file being opened does not
        // count towards the number to keep.
        Assert(40, files.GetCount() == 7 + 5 + 1, "Opening a file did not leave five old files of this log beside the new one");
        // "ORVANE_..." would come first in a plain byte order, as "R" sorts before "r". It must
        // not push one of these two out of the deletion.
        Assert(41, files.Find("Orvane_30125_20200101000001.log") < 0 && files.Find("Orvane_30125_20200101000002.log") < 0,
               "Not the two files that sort first were deleted");
        // The seven foreign names take the check numbers 42 to 48, with the name itself as the
        // message.
        int check = 42;
        for (const char* name : others)
            Assert(check++, files.Find(name) >= 0, name);
        log.End();

        // Keeping none deletes every old file of this log, still only of this log.
        vekRollingLog none;
        none.SetFolder(folder);
        none.SetProductName("Orvane");
        none.SetProductNumber("30125");
        none.SetFilesToKeep(0);
        none.Start();
        // Names hold whole seconds. Without the pause both logs could arrive at the same name, and
        // the final count would not show that the earlier file was purged.
        vekTimer::Sleep(1100); // a new opening time
        none.Printf("alone");
        const vekStringArray left = ListFiles(folder);
        Assert(50, left.GetCount() == 7 + 1, "Keeping no file did not delete this log's old files only");
        none.End();
    }

    void TestSettings(const vekUTestScratchFolder& scratch)
    {
        vekRollingLog log;
        scratch.MakeFolder("settings");
        const vekString folder = scratch / "settings";
        log.SetFolder(folder);
        // Refused folders leave the last good one in place; the check below therefore expects the
        // folder set first, not the default.
        log.SetFolder(scratch / "missing");
        log.SetFolder("");
        AssertText(60, log.GetFolder(), folder, "A missing or empty folder replaced the log's folder");
        // A rollover time must be above 0, while the number of files to keep may be 0 and only
        // negative values are refused. The values 3600 and 5 in check 61 are those of a log nobody
        // has set.
        log.SetRolloverTime(0);
        log.SetRolloverTime(-5);
        log.SetFilesToKeep(-1);
        Assert(61, log.GetRolloverTime() == 3600 && log.GetFilesToKeep() == 5, "A refused setting changed the log");
        log.SetFilesToKeep(0);
        log.SetRolloverTime(7);
        Assert(62, log.GetRolloverTime() == 7 && log.GetFilesToKeep() == 0, "An allowed setting was refused");

        // The vekConfig settings belong to the whole process, so they are saved here and restored
        // at the end of the step, past every use of the test's own file.
        const vekString savedFolder = vekConfig::GetConfigDirectory();
        const vekString savedSuffix = vekConfig::GetDefaultSuffix();
        const vekString savedFile = vekConfig::GetDefaultFile();
        vekConfig::SetConfigDirectory(scratch.GetPath());
        vekConfig::SetDefaultSuffix(".cfg");
        vekConfig::SetDefaultFile("logging");
        // This check has to run before "logging.cfg" is first written, since it needs the
        // configured file to be absent.
        vekRollingLog missing;
        missing.ReadSettings(false);
        Assert(63, !missing.IsLogging(), "Settings of a missing configuration file started the log");

        vekString text;
        // The section is spelled "[logging]" here and "[Logging]" in the later files. All of them
        // are expected to be read, so letter case in the section name must not matter.
        text.Format("[logging]\nCustomer=Acme\nPath=%s\nFilesToKeep=2\nRolloverTime=60\nEnable=yes\n", folder.GetString());
        scratch.WriteFile("logging.cfg", text);
        vekRollingLog configured;
        // With true the values are taken over but Enable=yes does not start the log; the same file
        // read with false starts it below.
        configured.ReadSettings(true);
        Assert(64, !configured.IsLogging() && SameText(configured.GetFolder(), folder) && configured.GetFilesToKeep() == 2 &&
                       configured.GetRolloverTime() == 60,
               "The settings were not read, or logging started in a unit-test run");
        configured.ReadSettings(false);
        configured.Printf("configured");
        // The name is customer, product and number joined by underscores. The product was never
        // set and stays "UNKNOWN", and the empty number leaves two underscores in a row.
        Assert(65, configured.IsLogging() && configured.GetFileName().ContainsSubString("/Acme_UNKNOWN__"),
               "Enable did not start the log with the configured customer");
        configured.End();

        scratch.WriteFile("logging.cfg", "[Logging]\nEnable=off\n");
        vekRollingLog disabled;
        // Enable=off in the file outranks the flag set here when it comes to starting, yet the
        // flag itself stays true.
        disabled.SetEnabled(true);
        disabled.ReadSettings(false);
        Assert(66, !disabled.IsLogging() && disabled.IsEnabled(), "Enable=off did not keep the log from starting");
        scratch.WriteFile("logging.cfg", "[Logging]\nFilesToKeep=3\n");
        // This file has no Enable entry, so the flag decides and the log starts.
        vekRollingLog byDefault;
        byDefault.SetEnabled(true);
        byDefault.ReadSettings(false);
        Assert(67, byDefault.IsLogging() && byDefault.GetFilesToKeep() == 3, "The enabled flag was not Enable's default");
        byDefault.End();

        // Restoring comes after the last ReadSettings, because each of those calls depends on the
        // test's folder, suffix and file name.
        vekConfig::SetConfigDirectory(savedFolder);
        vekConfig::SetDefaultSuffix(savedSuffix);
        vekConfig::SetDefaultFile(savedFile);
    }

    // Another user who can write the log's folder plants links under the names of the log's
    // next files and of an old log: no line goes through a link, and the purge removes
    // only this user's own files.
    void TestPlantedLinks(const vekUTestScratchFolder& scratch)
    {
        scratch.MakeFolder("planted");
        scratch.WriteFile("victim.txt", "theirs\n");
        const vekString folder = scratch / "planted";
        const vekString victim = scratch / "victim.txt";
        std::error_code error;
        const std::string now = GetCompactDateTime(3).GetString();
        // The stamp is read as a long long because fourteen digits don't fit a 32-bit integer.
        const long long first = std::stoll(now);
        // The names of the next minute's files (a name holds the opening second).
        for (int second = 0; second < 60; ++second)
        {
            const std::string stamp = std::to_string(first + second);
            std::filesystem::create_symlink(victim.GetString(), (folder + "/Orvane_30125_" + stamp.c_str() + ".log").GetString(), error);
        }
        // This link bears an old time, so the log never opens it as its new file; it is there for
        // the purge alone.
        std::filesystem::create_symlink(victim.GetString(), (folder + "/Orvane_30125_20190101000000.log").GetString(), error);
        // Every planted name is kept by the purge here, so the line meets a link.
        vekRollingLog log;
        // 1000 is more than the 61 planted links, so the purge has nothing to remove before the
        // line is written.
        StartInFolder(log, folder, 1000);
        log.Printf("planted");
        log.End();
        AssertText(70, scratch.ReadFile("victim.txt"), "theirs\n", "a log line went through a planted link into another file");
        vekRollingLog purging;
        // Keeping 0 makes every old file of the log due for deletion, so the 2019 link survives
        // only if the purge passes over links.
        StartInFolder(purging, folder, 0);
        purging.Printf("purging");
        purging.End();
        AssertText(72, scratch.ReadFile("victim.txt"), "theirs\n", "a log line went through a planted link into another file");
        // is_symlink looks at the link itself and not at its target. It answers false when the
        // name is gone, so a removed link fails the check.
        Assert(71, std::filesystem::is_symlink((folder + "/Orvane_30125_20190101000000.log").GetString(), error),
               "the purge removed a link that is no file of this user");
    }

    // Starts the log of product "Orvane" 30125 in the folder, keeping that many files.
    static void StartInFolder(vekRollingLog& log, const vekString& folder, int32_t keep)
    {
        log.SetFolder(folder);
        log.SetProductName("Orvane");
        log.SetProductNumber("30125");
        log.SetFilesToKeep(keep);
        log.Start();
    }

    // A FIFO planted under the names of the next minute's files: the first line is refused at
    // once, never blocked in the open until someone opens the FIFO's other end.
    void TestPlantedFifo(const vekUTestScratchFolder& scratch)
    {
        scratch.MakeFolder("fifo");
        const vekString folder = scratch / "fifo";
        const long long first = std::stoll(GetCompactDateTime(3).GetString());
        // The paths are kept because the release function below has to open the same FIFOs again.
        std::vector<std::string> fifos;
        for (int second = 0; second < 60; ++second)
        {
            fifos.push_back((folder + "/Orvane_30125_" + std::to_string(first + second).c_str() + ".log").GetString());
            ::mkfifo(fifos.back().c_str(), 0600);
        }
        vekRollingLog log;
        // Keeping 1000 files leaves all the planted FIFOs in place, so the line meets one of them.
        StartInFolder(log, folder, 1000);
        // A writer blocked in the open is let go by a reader at the FIFO's other end.
        const bool ended = vekUTestEndsWithin([&log] { log.Printf("planted"); },
                                              [&fifos] {
                                                  // Which name the line ran into is not known, so each
                                                  // FIFO gets a reader. O_NONBLOCK lets that open
                                                  // return at once even where no writer waits, and the
                                                  // reader can be closed directly, as its arrival is
                                                  // what releases the writer.
                                                  for (const std::string& fifo : fifos)
                                                      if (const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); reader >= 0)
                                                          ::close(reader);
                                              },
                                              20.0);
        log.End();
        Assert(73, ended, "a log line blocked on a FIFO planted under the log's name");
    }

    // A service has neither HOME nor XDG_STATE_HOME: its log goes to a folder private to the
    // user in the temporary folder, never to the temporary folder that every user shares.
    void TestWithoutStateFolder(const vekUTestScratchFolder& scratch)
    {
        scratch.MakeFolder("shared");
        // The folder gets mode 01777, writable by everyone and with the sticky bit, like the usual
        // temporary folder. chmod sets the mode exactly, without the umask taking bits away.
        const vekString shared = scratch / "shared";
        ::chmod(shared, 01777);
        vekString folder;
        {
            const vekUTestEnvironment home("HOME", nullptr);
            const vekUTestEnvironment state("XDG_STATE_HOME", nullptr);
            const vekUTestEnvironment tmp("TMPDIR", shared.GetString());
            vekRollingLog log;
            // The folder is copied out because the log and the three environment objects end with
            // this block.
            folder = log.GetFolder();
        }
        struct stat st{};
        // The folder must already exist although no line was written. The mask 077 covers all
        // rights of group and others: 0700 leaves 0 and passes, 0755 leaves 055 and fails.
        const bool isPrivate = ::lstat(folder, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
        // A find position of 0 means the path begins with the shared folder; the last comparison
        // rules out the shared folder itself.
        Assert(74, isPrivate && folder.Find(shared.GetString()) == 0 && folder != shared + "/",
               (vekString("without a state folder the log went to ") + folder + ", not a private folder in " + shared).GetString());
    }
};

VEK_REGISTER_UTEST(vekRollingLogUTest);
