// Through the built program on a private X server, the Mill link's G-code port (File > Connect
// pressed from the server's keyboard): client A's first line is sent, its second waits for a
// copy of the machine script whose CLONE method waits on a command that keeps SIGTERM from
// itself, and A leaves; client B then waits for the port with a line of its own. SIGTERM ends
// the program with code 0: B is told its line was not sent, neither A's waiting line nor B's
// reaches the server, and the command the CLONE waited on does not run on.
// The stop may come as A's second line is queued: once the loop has taken the signal, that line
// is dropped, not converted (a wait for the copy then would never see the stop). The program's
// end does not wait for A to confirm its last words (A's system answers them with a reset);
// plSocketTest checks that such a closed connection ends at once.
// Then a line whose script body sleeps: a stop signal that interrupts nothing where the body waits
// on the window's thread (it reached another thread of the program, as one that came just before
// the sleep began would interrupt nothing) ends the program with code 0 all the same, nothing of
// that line is sent, and the log names the stopped run.

#include "../comms/vekCommsTestKit.h"
#include "../shell/vekXKeyboard.h"
#include "../shell/vekXScreen.h"
#include "../vekOrvaneProgram.h"
#include "OrvaneLinkTestKit.h"
#include "vekUTest.h"
#include "vekUTestIPPSimulator.h"
#include "vekUTestXServer.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace
{

using OrvaneLinkTestKit::RawClient;
using OrvaneLinkTestKit::Visible;

// The second copy's CLONE runs a command of 11 minutes that keeps SIGTERM from itself.
std::string StopLeftClientScript(const std::string& countFile, const std::string& idFile)
{
    return "use strict;\nuse warnings;\nour (@l_IppCmds, @g_IppTags, @g_IppArgs);\n"
           "my ($x) = $ARGV[0] =~ /X(\\d+)/;\n"
           "@l_IppCmds = (\"GoTo(X($x))\");\n@g_IppTags = (21);\n@g_IppArgs = (\"X($x)\");\n"
           "package Copies; sub CLONE { my $n = 0; if (open(my $in, '<', '" +
           countFile + "')) { $n = <$in> // 0; close($in); } $n += 1; if (open(my $out, '>', '" + countFile +
           "')) { print $out $n; close($out); } system('sh', '-c', 'trap \"\" TERM; echo $$ > " + idFile +
           "; exec sleep 681') if $n == 2; }\n";
}

bool StopLeftClientHas(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

} // namespace

class OrvaneMillStopLeftClientTest : public vekUTest
{
public:
    bool Run() override
    {
        platform::MessageLoop::Initialise();
        vekUTestXServer screen;
        if (vekXScreen::StartServer(*this, 13820, screen, vekUTestXServer::SCREEN_WIDTH,
                                    vekUTestXServer::SCREEN_HEIGHT) != vekXScreen::ServerStart::Started)
            return HasPassed();
        vekOrvaneProgram::Folder folder("OrvaneMillStopLeftClientTest");
        if (!Assert(13821, folder.IsValid(), "no program folder"))
            return false;
        RunProgram(screen.GetDisplay(), folder);
        RunSleepingBody(screen.GetDisplay(), folder);
        return HasPassed();
    }

private:
    void RunProgram(const std::string& display, vekOrvaneProgram::Folder& folder)
    {
        const std::vector<int> ports = vekCommsTestKit::FreePorts(2);
        const std::string record = folder.File("record.txt");
        const std::string countFile = folder.File("clone-count.txt");
        const std::string idFile = folder.File("clone-command.id");
        const std::string script = folder.File("stop-left-client.pl");
        for (const std::string& file : {record, countFile, idFile})
            std::remove(file.c_str());
        OrvaneLinkTestKit::WriteFile(script, StopLeftClientScript(countFile, idFile));
        vekUTestIPPSimulator simulator(VEK_IPPSIM);
        if (!Assert(13822, simulator.Start(ports[1], {"-record", record}), "the simulator should start"))
            return;
        vekOrvaneProgram::Child program(folder);
        if (!StartMill(display, folder, program, script, ports[0], ports[1], 13823))
            return;
        program.WaitUntilSettled();
        RawClient first;
        const bool listening =
            PressConnect(program, display) &&
            program.WaitFor([&] { return first.ConnectAndSend(ports[0], "G01 X1\r\n") || (first.Close(), false); },
                            60000);
        if (!Assert(13825, listening,
                    ("the Mill link's G-code port should listen after File > Connect; output: " + program.GetOutput())
                        .c_str()))
        {
            program.SignalEnded(SIGTERM);
            return;
        }
        int pid = 0;
        const bool sent = program.WaitFor(
            [&]
            {
                pid = std::atoi(OrvaneLinkTestKit::ReadFile(idFile).c_str());
                return pid > 0 && vekOrvaneProgram::ProcessRuns(pid) &&
                       StopLeftClientHas(vekOrvaneProgram::ReadText(record), "GoTo(X(1))");
            },
            60000);
        if (!Assert(
                13826, sent,
                ("A's first line should reach the server and the CLONE's command start; output: " + program.GetOutput())
                    .c_str()))
        {
            program.SignalEnded(SIGTERM);
            if (pid > 0)
                kill(pid, SIGKILL);
            return;
        }
        // A's second line waits for the copy the CLONE holds; A leaves, and B waits for the port.
        first.Send("G01 X2\r\n");
        first.Close();
        RawClient second;
        Assert(13827, second.ConnectAndSend(ports[0], "G01 X3\r\n"), "client B should connect and send");
        const bool ended = program.SignalEnded(SIGTERM, 60000);
        Assert(13828, ended && program.GetExitCode() == 0,
               ("the stop should end the program cleanly; " +
                (ended ? "exit code " + std::to_string(program.GetExitCode()) : std::string("it did not end")) +
                "; output: " + program.GetOutput())
                   .c_str());
        std::string told;
        program.WaitFor([&] { return second.Poll(), second.IsClosed(); }, 30000);
        told = second.Poll();
        Assert(13829,
               StopLeftClientHas(told, "were not sent to the machine: the program is stopping") ||
                   StopLeftClientHas(told, "the program is stopping"),
               ("B should be told its line was not sent as the program stopped; it got \"" + Visible(told) + "\"")
                   .c_str());
        const std::string taken = vekOrvaneProgram::ReadText(record);
        Assert(13830, !StopLeftClientHas(taken, "GoTo(X(2))") && !StopLeftClientHas(taken, "GoTo(X(3))"),
               ("neither A's waiting line nor B's should reach the server: " + Visible(taken)).c_str());
        const bool gone = program.WaitFor([&] { return !vekOrvaneProgram::ProcessRuns(pid); }, 30000);
        Assert(13831, gone, ("the command " + std::to_string(pid) + " the CLONE waited on should not run on").c_str());
        if (!gone)
            kill(pid, SIGKILL);
    }

    // Starts the program on the Mill link with the machine script, shown with the keyboard on the
    // main window; false (the program ended) when it is not.
    bool StartMill(const std::string& display, vekOrvaneProgram::Folder& folder, vekOrvaneProgram::Child& program,
                   const std::string& script, int clientPort, int serverPort, int check)
    {
        const std::string client = std::to_string(clientPort);
        folder.WriteConfiguration("[Connection]\nMachineType=Mill\n[SERVER]\nPORTS=" + client + "\n" + client +
                                  "=IPLUSPLUS\n[Mill]\nHOST=127.0.0.1\nPORT=" + std::to_string(serverPort) +
                                  "\nRETRY=0\nPollTime=50\nMACHINE=" + script + "\n[Logging]\nEnable=false\n");
        setenv("ORVANE_MILL_STATE", folder.File("mill.pos").c_str(), 1);
        setenv("DISPLAY", display.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        const bool started = program.Start({});
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        unsetenv("DISPLAY");
        unsetenv("ORVANE_MILL_STATE");
        if (!Assert(check, started, "orvane did not start"))
            return false;
        const auto keyboardOnMain = [&display] { return vekXScreen::KeyboardOnMappedWindow(display); };
        if (Assert(check + 1, program.WaitReady(60000) && program.WaitFor(keyboardOnMain, 60000),
                   ("the main window should be shown with the keyboard; output: " + program.GetOutput()).c_str()))
            return true;
        program.SignalEnded(SIGTERM);
        return false;
    }

    void RunSleepingBody(const std::string& display, vekOrvaneProgram::Folder& folder)
    {
        const std::vector<int> ports = vekCommsTestKit::FreePorts(2);
        const std::string record = folder.File("record-sleep.txt");
        const std::string mark = folder.File("sleep.started");
        const std::string script = folder.File("sleeping-body.pl");
        for (const std::string& file : {record, mark})
            std::remove(file.c_str());
        OrvaneLinkTestKit::WriteFile(
            script, "use strict;\nuse warnings;\nour (@l_IppCmds, @g_IppTags, @g_IppArgs);\n"
                    "my ($x) = $ARGV[0] =~ /X(\\d+)/;\n"
                    "if ($x == 2) { if (open(my $mark, '>', '" +
                        mark +
                        "')) { close($mark); } sleep 600; }\n"
                        "@l_IppCmds = (\"GoTo(X($x))\");\n@g_IppTags = (21);\n@g_IppArgs = (\"X($x)\");\n");
        vekUTestIPPSimulator simulator(VEK_IPPSIM);
        if (!Assert(14000, simulator.Start(ports[1], {"-record", record}), "the simulator should start"))
            return;
        vekOrvaneProgram::Child program(folder);
        if (!StartMill(display, folder, program, script, ports[0], ports[1], 14001))
            return;
        program.WaitUntilSettled();
        const int pid = program.GetId();
        RawClient client;
        const bool sleeps =
            PressConnect(program, display) &&
            program.WaitFor(
                [&] { return client.ConnectAndSend(ports[0], "G01 X1\r\nG01 X2\r\n") || (client.Close(), false); },
                60000) &&
            program.WaitFor(
                [&] {
                    return std::filesystem::exists(mark) &&
                           vekOrvaneProgram::MainThreadCall(pid) == SYS_clock_nanosleep;
                },
                60000);
        if (!Assert(14003, sleeps,
                    ("the second line's body should sleep on the main thread; it shows " +
                     std::to_string(vekOrvaneProgram::MainThreadCall(pid)) + "; output: " + program.GetOutput())
                        .c_str()))
        {
            program.SignalEnded(SIGTERM);
            return;
        }
        const int other = vekOrvaneProgram::ThreadTakingSignal(pid, SIGTERM);
        if (!Assert(14004, other > 0, "the program should have a thread beside the main one"))
        {
            program.SignalEnded(SIGTERM);
            return;
        }
        syscall(SYS_tgkill, pid, other, SIGTERM);
        const bool ended = program.WaitEnded(60000);
        if (!ended)
            program.Kill();
        Assert(14005, ended && program.GetExitCode() == 0,
               ("the stop should end the program cleanly; " +
                (ended ? "exit code " + std::to_string(program.GetExitCode()) : std::string("it did not end")) +
                "; output: " + program.GetOutput())
                   .c_str());
        Assert(14006, StopLeftClientHas(program.GetOutput(), "the program is stopping: the script was ended"),
               ("the log should say the stop ended the body's run; output: " + program.GetOutput()).c_str());
        const std::string taken = vekOrvaneProgram::ReadText(record);
        Assert(14007, StopLeftClientHas(taken, "GoTo(X(1))") && !StopLeftClientHas(taken, "GoTo(X(2))"),
               ("the first line should reach the server and nothing of the stopped one: " + Visible(taken)).c_str());
    }

    // Alt+F, and once the File menu is open, Return on its first item, Connect.
    bool PressConnect(vekOrvaneProgram::Child& program, const std::string& display)
    {
        std::set<unsigned long> before;
        for (const vekXScreen::Window& window : vekXScreen::MappedWindows(display))
            if (window.popup)
                before.insert(window.id);
        const auto opened = [&]
        {
            for (const vekXScreen::Window& window : vekXScreen::MappedWindows(display))
                if (window.popup && before.count(window.id) == 0)
                    return true;
            return false;
        };
        if (!vekXKeyboard::PressKey(display, "f", true) || !program.WaitFor(opened, 30000))
            return false;
        program.WaitUntilSettled();
        vekXKeyboard::PressKey(display, "Return", false);
        return program.WaitFor([&] { return !opened(); }, 30000);
    }
};

VEK_REGISTER_UTEST(OrvaneMillStopLeftClientTest);
