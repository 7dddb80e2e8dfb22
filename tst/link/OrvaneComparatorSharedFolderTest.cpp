// orvane with the comparator plug-in (plain and gauge) run by an ordinary user (not the
// superuser) whose master folder is shared by several accounts and keeps each one's files (the
// sticky bit, as /tmp): a master whose file another account owns cannot be replaced there, so
// teaching it again is refused at the master run's Start with the reason, before any point is
// measured, and the other account's file is left as it was; the user's own masters in the
// folder are taught and taught again. The program is run as the account "nobody" through
// setpriv; where the test cannot switch users (not the superuser, no setpriv) it says so and
// checks nothing.

#include "../comparator/vekGaugeProgramLink.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace vekOrvaneProgram;
using vekGaugeCycle::ProgramLink;

class OrvaneComparatorSharedFolderTest : public vekUTest
{
public:
    bool Run() override
    {
        const passwd* user = getpwnam("nobody");
        if (geteuid() != 0 || user == nullptr || access(SETPRIV, X_OK) != 0 || access(ENV, X_OK) != 0 ||
            !CanRunProgramAs(user->pw_uid, user->pw_gid))
        {
            std::printf("OrvaneComparatorSharedFolderTest: skipped, the program cannot be run as another user here\n");
            return HasPassed();
        }
        for (const bool gauge : {false, true})
            RunProgram(gauge, user->pw_uid, user->pw_gid);
        return HasPassed();
    }

private:
    static constexpr const char* SETPRIV = "/usr/bin/setpriv";
    static constexpr const char* ENV = "/usr/bin/env";
    ProgramLink* m_link = nullptr;

    // A build below a folder only its owner may enter (a fresh checkout in a private temporary
    // folder) cannot be run by the other account at all.
    static bool CanRunProgramAs(uid_t uid, gid_t gid)
    {
        const std::string command = std::string(SETPRIV) + " --reuid=" + std::to_string(uid) +
                                    " --regid=" + std::to_string(gid) + " --clear-groups /usr/bin/test -x '" +
                                    ORVANE_PROGRAM + "'";
        return std::system(command.c_str()) == 0;
    }
    std::string m_mode;
    int m_check = 0;

    struct Row
    {
        const char* name;
        bool othersFile; // the file under the master's name is the superuser's
        bool refused;    // the master run is refused at Start
    };

    void RunProgram(bool gauge, uid_t uid, gid_t gid)
    {
        m_mode = gauge ? "gauge" : "plain";
        m_check = gauge ? 100 : 0;
        Folder folder(std::string("shared-masters-") + m_mode);
        const std::string masters = folder.File("masters");
        const std::string home = folder.File("home");
        std::filesystem::create_directories(masters);
        std::filesystem::create_directories(home);
        // Everyone may add files; each keeps their own.
        chmod(masters.c_str(), 01777);
        chown(home.c_str(), uid, gid);
        // The account's own home and runtime folder, given to the program alone.
        const std::string runtime = folder.File("runtime-user");
        std::filesystem::create_directories(runtime);
        chmod(runtime.c_str(), 0700);
        chown(runtime.c_str(), uid, gid);
        const vekGaugeCycle::ComparatorProgram bench(folder, gauge, masters);
        if (!Assert(m_check++, bench.IsListening(), "the scripted server should listen"))
            return;
        const Row rows[] = {{"Theirs", true, true}, {"Mine", false, false}, {"Mine", false, false}};
        for (const Row& row : rows)
            if (row.othersFile)
                WriteText(masters + "/" + row.name + ".mst", "the other account's master");
        Child program(folder);
        program.Start({}, {SETPRIV, "--reuid=" + std::to_string(uid), "--regid=" + std::to_string(gid),
                           "--clear-groups", ENV, "HOME=" + home, "XDG_RUNTIME_DIR=" + runtime});
        // Its mutexes live in the other account's runtime folder, which this process does not
        // look into: its start is told by its output.
        const bool started = program.WaitOutput("Started listening", vekGaugeCycle::WAIT_MS);
        bench.Serve(*this, m_check, m_mode, program, started,
                    "the " + m_mode + " comparator should start as another user: " + program.GetOutput(),
                    [&](ProgramLink& link)
                    {
                        m_link = &link;
                        for (const Row& row : rows)
                            Teach(masters, row);
                        m_link = nullptr;
                    });
    }

    // A command of the setup's; its lines under the tag, one after another.
    std::string Own(const std::string& tag, const std::string& text)
    {
        std::string lines;
        for (const std::string& line : m_link->Own(tag, text))
            lines += tag + " " + line + " | ";
        return lines;
    }

    void Teach(const std::string& masters, const Row& row)
    {
        const std::string what =
            m_mode + ": teaching " + row.name + (row.othersFile ? " (another account's file)" : "");
        const std::string file = masters + "/" + row.name + ".mst";
        Own("00003", "YQCompare(State(Reset), Action(Reset))");
        const std::string start =
            Own("00004", std::string("YQCompare(State(Master), Action(Start), Name(") + row.name + "))");
        const bool refused = start.find("! Error(3, 2014, \"Master file cannot be written: " + std::string(row.name) +
                                        ", another user's file") != std::string::npos;
        Assert(m_check++, refused == row.refused,
               (what + (row.refused ? " should be refused at Start naming why" : " should start") + ", got " + start)
                   .c_str());
        if (row.refused)
        {
            Assert(m_check++, ReadText(file) == "the other account's master",
                   (what + ": the other account's file should stay as it was").c_str());
            return;
        }
        std::vector<std::string> got;
        m_link->Command("00005 PtMeas(X(0), Y(0), Z(10), IJK(0,0,1))", got);
        m_link->Response("00005 &\r\n00005 # X(0), Y(0), Z(10.6), IJK(0,0,1), ER(0.5)\r\n00005 %", got);
        m_link->Settle(got);
        const std::string end = Own("00006", "YQCompare(Action(End))");
        struct stat st
        {
        };
        Assert(m_check++,
               end.find('!') == std::string::npos && stat(file.c_str(), &st) == 0 &&
                   ReadText(file).find("<Z>10.6</Z>") != std::string::npos,
               (what + ": the master should be saved, got " + end).c_str());
    }
};

VEK_REGISTER_UTEST(OrvaneComparatorSharedFolderTest);
