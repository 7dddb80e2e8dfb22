// A client's line whose END block sleeps for 20 s, and the client leaves: the next client's line
// waits for that END block no longer than a stop would (5 s), through the built program with the
// converter plug-in vekMill in front of the I++ server simulator and through the Mill link's
// G-code port. The END block left running is named in an error row, with its line and script
// (and, through the plug-in, the command it belongs to).

#include "../vekOrvaneProgram.h"
#include "OrvaneMillTestKit.h"
#include "vekUTest.h"

#include "plMessageLoop.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{

using namespace OrvaneMillTestKit;

// The bound of the wait for END blocks (5 s), with room for a busy machine: without it the next
// client's line waits for the whole 20 s sleep.
constexpr double kLeftClientNextLineWithin = 12;
constexpr int kLeftClientProgramEnd = 40000;

// Sends GoTo(X(<n>)) for the line's number n; every line's END block sleeps for 20 s.
const char kLeftClientScript[] = "use strict;\nuse warnings;\nour (@l_IppCmds, @g_IppTags, @g_IppArgs);\n"
                                 "my ($x) = $ARGV[0] =~ /X(\\d+)/;\n"
                                 "@l_IppCmds = (\"GoTo(X($x))\");\n@g_IppTags = (21);\n@g_IppArgs = (\"X($x)\");\n"
                                 "END { sleep 20; }\n";

double LeftClientSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::vector<std::string> LeftClientMoves(const std::string& record)
{
    std::vector<std::string> moves;
    for (const std::string& command : Commands(Lines(ReadFile(record)), 0))
        if (command.rfind("GoTo(", 0) == 0)
            moves.push_back(command);
    return moves;
}

bool LeftClientHasMove(const std::string& record, const std::string& move)
{
    for (const std::string& sent : LeftClientMoves(record))
        if (sent == move)
            return true;
    return false;
}

class OrvaneMillLeftClientEndTest : public vekUTest
{
public:
    bool Run() override
    {
        platform::MessageLoop::Initialise();
        vekOrvaneProgram::Folder folder("OrvaneMillLeftClientEndTest");
        if (!Assert(1, folder.IsValid(), "no program folder"))
            return false;
        m_folder = &folder;
        const std::string scripts = ScratchFolder() + "/left-client-end";
        mkdir(scripts.c_str(), 0700);
        m_script = scripts + "/left-client-end.pl";
        WriteFile(m_script, kLeftClientScript);
        CheckPlugIn();
        CheckMillLink();
        return HasPassed();
    }

private:
    vekOrvaneProgram::Folder* m_folder = nullptr;
    std::string m_script;

    // Waits, running `pump`, until `move` is in the record: the seconds that took, or -1.
    static double WaitForMove(const std::string& record, const std::string& move, const std::function<void()>& pump)
    {
        const double start = LeftClientSeconds();
        while (!LeftClientHasMove(record, move))
        {
            if (LeftClientSeconds() - start > 60)
                return -1;
            pump();
        }
        return LeftClientSeconds() - start;
    }

    void CheckNextLine(int check, const std::string& road, double took, bool abandonedRow, const std::string& log)
    {
        Assert(
            check, took >= 0 && took < kLeftClientNextLineWithin,
            (road +
             ": the next client's line should reach the server within the bound after the first client left; it took " +
             std::to_string(took) + " s")
                .c_str());
        Assert(check + 1, abandonedRow,
               (road + ": a row should name the script and the line whose END blocks were abandoned; log:\n" + log)
                   .c_str());
    }

    // Client A sends one line and leaves; client B connects and sends its line.
    void CheckPlugIn()
    {
        const std::vector<int> ports = FreePorts(2);
        const std::string record = m_folder->File("left-client-plugin-record.txt");
        std::remove(record.c_str());
        Simulator simulator;
        if (!Assert(10, simulator.Start(ports[1], {"-record", record}), "the simulator should start"))
            return;
        std::string configuration =
            vekOrvaneProgram::ProxyConfiguration(ports[0], ports[1], "[Mill]\nMACHINE=" + m_script + "\n");
        configuration.replace(configuration.find("RETRY=0"), 7, std::string("RETRY=0\nPlugIn1=") + VEK_MILL_PLUGIN);
        m_folder->WriteConfiguration(configuration);
        vekOrvaneProgram::Child program(*m_folder);
        program.Start({});
        if (!Assert(11, program.WaitReady() && program.WaitOutput("Started listening", 30000),
                    ("the proxy should start and listen; output: " + program.GetOutput()).c_str()))
        {
            program.Kill();
            return;
        }
        const auto pump = [&program] { program.DrainWhenWritten(50); };
        double left = 0;
        {
            RawClient first;
            Assert(12, first.ConnectAndSend(ports[0], "10001 G01 X1\r\n"), "the first client should connect and send");
            const bool sent =
                WaitForMove(record, "GoTo(X(1))", pump) >= 0 &&
                program.WaitFor([&first] { return first.Poll().find("10001 %") != std::string::npos; }, 30000);
            Assert(13, sent,
                   ("the first client's line should be sent and completed; output:\n" + program.GetOutput()).c_str());
            left = LeftClientSeconds();
        }
        // Once the proxy has seen it go, the next client comes.
        program.WaitOutput("Client has disconnected", 30000);
        RawClient second;
        Assert(14, second.ConnectAndSend(ports[0], "00002 G01 X2\r\n"), "the second client should connect and send");
        const bool reached = WaitForMove(record, "GoTo(X(2))", pump) >= 0;
        const double took = reached ? LeftClientSeconds() - left : -1;
        program.WaitFor([&program] { return program.GetOutput().find("abandoned unfinished") != std::string::npos; },
                        5000);
        const std::string output = program.GetOutput();
        const bool row = output.find("abandoned unfinished") != std::string::npos &&
                         output.find("left-client-end.pl\"") != std::string::npos &&
                         output.find("G01 X1") != std::string::npos && output.find("client left") != std::string::npos;
        CheckNextLine(15, "the plug-in", took, row, output);
        // The row goes with the second client's answer, and names the first client's command.
        Assert(11410,
               output.find("left-client-end.pl\" (command 10001) failed after the line \"G01 X1\": still running") !=
                   std::string::npos,
               ("the row should name the command its END blocks belong to (10001), not the second client's; output:\n" +
                output)
                   .c_str());
        Assert(17, program.SignalEnded(SIGTERM, kLeftClientProgramEnd),
               "SIGTERM should end the program within the bound");
    }

    // The same through the Mill link's G-code port.
    void CheckMillLink()
    {
        const std::string record = m_folder->File("left-client-mill-record.txt");
        std::remove(record.c_str());
        Simulator simulator;
        if (!Assert(20, simulator.Start(FreePorts(1)[0], {"-record", record}), "the simulator should start"))
            return;
        MillSession session(this, simulator.GetPort(), m_script);
        if (!Assert(21, session.Connect(), ("the Mill link should connect; log:\n" + session.Rows()).c_str()))
            return;
        const auto pump = [] { platform::MessageLoop::PumpFor(50); };
        {
            auto first = session.ConnectClient();
            first->SendText("G01 X1\r\n");
            Assert(22, WaitForMove(record, "GoTo(X(1))", pump) >= 0,
                   ("the Mill link: the first client's line should be sent; log:\n" + session.Rows()).c_str());
        }
        const double left = LeftClientSeconds();
        platform::MessageLoop::PumpFor(300);
        auto second = session.ConnectClient();
        second->SendText("G01 X2\r\n");
        const bool reached = WaitForMove(record, "GoTo(X(2))", pump) >= 0;
        const double took = reached ? LeftClientSeconds() - left : -1;
        const bool row = session.Logged("abandoned unfinished") && session.Logged("G01 X1");
        CheckNextLine(25, "the Mill link", took, row, session.Rows());
    }
};

} // namespace

VEK_REGISTER_UTEST(OrvaneMillLeftClientEndTest);
