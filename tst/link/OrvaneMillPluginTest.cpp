// The converter plug-in vekMill, loaded with dlopen: on its own through the plug-in host
// (queues per tag, results 0, 2 and 3, ReportTo), and in the I++ proxy in front of the I++
// server simulator, where G-code lines of a client reach the server as the I++ commands of
// the conversion script. The plug-in finds its script through the program's configuration
// file in the program's folder, named "orvane.cfg" here and found by the case rule.

#include "OrvaneMillTestKit.h"
#include "vekConfig.h"
#include "vekUTest.h"
#include "vekzolProxyIF.h"

#include "plFileSystem.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <thread>
#include <vector>

using namespace OrvaneMillTestKit;

namespace {

std::string Text(const char* text)
{
    return text != nullptr ? text : "(null)";
}

// The plug-in converts on a thread of its own: a line is offered until it answers more than
// pending, as the program offers it, asking ReadyResponse in between.
vekzolVerdict Offer(vekzolProxyIF& plugin, int tag, const char* text)
{
    for (;;)
    {
        const vekzolVerdict verdict = plugin.Command(tag, text);
        if (verdict != vekzolVerdict::Pending)
            return verdict;
        while (!plugin.IsReady(tag))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace

class OrvaneMillPluginTest : public vekUTest
{
public:
    bool Run() override
    {
        platform::MessageLoop::Initialise();
        const std::string script = GetDataFilePath("mill/MillConvert.pl").GetString();
        ProgramFolderConfig config("[Mill]\r\nMACHINE=" + script + "\r\n");
        CheckEntryPoints();
        CheckInProxy();
        CheckOwnTagsBesideClientTags();
        CheckSameAsMillLink();
        CheckRefusalEndsLine();
        CheckRefusalStopsLineMoves();
        CheckLongArcReachesItsEnd();
        CheckLeavingNamesUnsentMoves();
        CheckOneUnsentMoveNamed();
        CheckEventPassesArcMoves();
        CheckStateFileAtEnd();
        CheckFreshAfterInitAgain();
        CheckHeldFailureLogged();
        CheckDroppedLinesLoggedApart();
        return HasPassed();
    }

private:
    std::string m_record = ScratchFolder() + "/mill-plugin-record.txt";

    // Starts the simulator with the rules given, recording what it gets in a fresh record.
    bool StartRecording(Simulator& simulator, int check, const std::vector<std::string>& rules = {})
    {
        std::remove(m_record.c_str());
        std::vector<std::string> options = {"-record", m_record, "-mutex", "OrvaneMillPluginMutex"};
        options.insert(options.end(), rules.begin(), rules.end());
        return Assert(check, simulator.Start(FreePorts(1)[0], options), "The simulator did not start");
    }

    // The proxy's settings with the plug-in in front of the simulator.
    static Settings PluginSettings(const Simulator& simulator)
    {
        Settings settings;
        settings.downstreamPort = simulator.GetPort();
        settings.plugin = VEK_MILL_PLUGIN;
        return settings;
    }

    bool Same(int check, const std::string& actual, const std::string& expected, const char* what)
    {
        return Assert(check, actual == expected, (std::string(what) + ": expected \"" + expected + "\", got \"" + actual + "\"").c_str());
    }

    void CheckEntryPoints()
    {
        vekzolProxyIF plugin(VEK_MILL_PLUGIN);
        if (!Assert(1, plugin.IsValid(), ("The plug-in did not load: " + std::string(plugin.GetError().GetString())).c_str()))
            return;
        plugin.Init();
        Assert(22, plugin.Command(6, "G01 X6\r\n") == vekzolVerdict::Pending, "A line offered first is pending");
        Assert(23, Offer(plugin, 6, "G01 X6\r\n") == vekzolVerdict::Replaced,
               "Offered again once ready, it is replaced");
        Same(24, Text(plugin.GetResponse(6)), "GoTo(X(6))", "The converted line's command");
        Assert(2, Offer(plugin, 7, "TWO\r\n") == vekzolVerdict::Replaced,
               "Two commands from the script replace the line");
        Same(3, Text(plugin.GetResponse(8)), "(null)", "Another tag gets none of tag 7's commands");
        Same(4, Text(plugin.GetResponse(7)), "Get(X(), Y(), Z())", "The first command of tag 7");
        Assert(5, Offer(plugin, 8, "G01 X5\r\n") == vekzolVerdict::Replaced, "A move is replaced");
        Same(6, Text(plugin.GetResponse(8)), "GoTo(X(5))", "Tag 8 gets its own command, not tag 7's second");
        Same(7, Text(plugin.GetResponse(7)), "Home()", "Tag 7's second command stays with tag 7");
        Same(8, Text(plugin.GetResponse(7)), "(null)", "An empty queue answers null");
        Assert(9, plugin.Response(7, "%\r\n") == vekzolVerdict::Answered, "A server line passes (code 2)");
        Same(10, Text(plugin.GetUserMessage(7)), "Get(X(), Y(), Z())", "User messages of tag 7, oldest first");
        Same(11, Text(plugin.GetUserMessage(7)), "Home()", "User messages of tag 7, second");
        Same(12, Text(plugin.GetUserMessage(7)), "%\r\n", "The server's line is a user message of its tag");
        Same(13, Text(plugin.GetUserMessage(7)), "(null)", "Tag 7's user messages are done");
        Assert(14, Offer(plugin, 9, "BLANK\r\n") == vekzolVerdict::Pass, "Only blank texts: the line passes unchanged");
        Assert(15, Offer(plugin, 10, "M30\r\n") == vekzolVerdict::Answered, "No command: the line is answered");
        Assert(16, !plugin.ReportTo(ScratchFolder().c_str()), "ReportTo writes nothing and answers false");
        // A tag used again forgets what the earlier command of that tag left.
        Offer(plugin, 11, "TWO\r\n");
        plugin.GetResponse(11);
        Offer(plugin, 11, "G01 Y1\r\n");
        Same(17, Text(plugin.GetResponse(11)), "GoTo(Y(1))", "A new command of a tag gets its own response");
        Same(18, Text(plugin.GetResponse(11)), "(null)", "Nothing of the earlier command of the tag is left");
        // A completed command whose texts nobody took holds nothing once the next line comes,
        // so a shift of commands under ever new tags keeps no texts of the commands done.
        Offer(plugin, 12, "TWO\r\n");
        plugin.Response(12, "&\r\n");
        plugin.Response(12, "%\r\n");
        Offer(plugin, 13, "G01 X1\r\n");
        Same(19, Text(plugin.GetResponse(12)), "(null)", "A completed command's commands nobody took are forgotten");
        Same(20, Text(plugin.GetUserMessage(12)), "(null)", "A completed command's user messages nobody took are forgotten");
        Same(21, Text(plugin.GetResponse(13)), "GoTo(X(1))", "The next command keeps its own");
    }

    void CheckInProxy()
    {
        Simulator simulator;
        StartRecording(simulator, 30);
        Proxy proxy(PluginSettings(simulator));
        auto client = proxy.Connect();
        const std::string lines = "00012 G01 X1 Y2 Z3\r\n00013 TWO\r\n00014 G01 X5\r\n00015 M30\r\n";
        client->SendText(lines);
        // Both commands of the second line go out, the second under a tag of the proxy's own.
        const std::string expectedServer =
            "00012 GoTo(X(1), Y(2), Z(3))\r\n00013 Get(X(), Y(), Z())\r\n99999 Home()\r\n00014 GoTo(X(5))\r\n";
        std::string record;
        PumpUntil([&] {
            record = ReadFile(m_record);
            return record.size() >= expectedServer.size();
        }, 30000);
        platform::MessageLoop::PumpFor(100);
        record = ReadFile(m_record);
        Same(31, record, expectedServer, "The server receives the converted commands under the clients' tags");
        // The log shows each client line and, under the plug-in's name, the commands sent in its place.
        const std::vector<std::vector<std::string>> logged = {
            {"Received", "00012", "G01 X1 Y2 Z3"}, {"Plugin", "00012", "GoTo(X(1), Y(2), Z(3))"},
            {"Received", "00013", "TWO"},          {"Plugin", "00013", "Get(X(), Y(), Z())"},
            {"Plugin", "99999", "Home()"},         {"Plugin", "00014", "GoTo(X(5))"},
        };
        for (const std::vector<std::string>& row : logged)
            Assert(34, proxy.log.HasRow(row),
                   ("The command log has no row \"" + row[0] + " | " + row[1] + " | " + row[2] + "\"").c_str());
        const std::string answeredAck = "00015 &\r\n";
        const std::string expectedClient = "00012 &\r\n00012 %\r\n00013 &\r\n00013 # X(1), Y(2), Z(3)\r\n00013 %\r\n"
                                           "00014 &\r\n00014 %\r\n00015 %\r\n";
        PumpUntil([&] { return client->received.size() >= expectedClient.size() + answeredAck.size(); }, 30000);
        platform::MessageLoop::PumpFor(100);
        // The lines are converted apart from the program's thread while the server is read: the
        // answered line is acknowledged once it is converted, wherever the server's answers to
        // the lines before stand then, and its completion waits for the forwarded commands
        // before it. The line of two commands gets one acknowledgement, the data of its first
        // command and one completion, all under its own tag.
        std::string others = client->received;
        const size_t ack = others.find(answeredAck);
        if (ack != std::string::npos)
            others.erase(ack, answeredAck.size());
        Same(32, others, expectedClient,
             "The client gets an acknowledgement and a completion for every line, in order");
        Assert(35, ack != std::string::npos && ack < client->received.find("00015 %"),
               ("The answered line is acknowledged before its completion; got\n" + client->received).c_str());
        Assert(33, proxy.machine->GetPluginHost()->GetRoutedCount() == 0, "Every command of the proxy's own tags completed");
    }

    // A move the machine refuses with an error line alone (no "&", no "%"), or an emergency
    // stop (E0000) once it has taken it, ends the client's line whether the error's severity
    // can be read or not: the client's next line, answered by the plug-in, is completed, never
    // held for the refused one.
    void CheckRefusalEndsLine()
    {
        ProgramFolderConfig config(
            "[Mill]\r\nMACHINE=" + std::string(GetDataFilePath("mill/MillConvert.pl").GetString()) + "\r\n");
        struct Row
        {
            const char* what;
            std::vector<std::string> rule;
            // The error line the client gets.
            const char* told;
        };
        const Row rows[] = {
            {"a collision",
             {"-refuse", "GoTo", "Error(3, 1004, \"GoTo\", \"Collision detected\")"},
             "00021 ! Error(3, 1004, \"GoTo\", \"Collision detected\")"},
            {"an error whose severity cannot be read",
             {"-refuse", "GoTo", "Error(fatal, Collision detected)"},
             "00021 ! Error(fatal, Collision detected)"},
            {"an emergency stop",
             {"-abortnth", "GoTo", "1", "Error(3, 0515, \"Emergency stop\", \"Machine in Error State\")"},
             "E0000 ! Error(3, 0515, \"Emergency stop\", \"Machine in Error State\")"},
            {"an emergency stop whose severity cannot be read",
             {"-abortnth", "GoTo", "1", "Emergency stop"},
             "E0000 ! Emergency stop"},
        };
        for (const Row& row : rows)
        {
            Simulator simulator;
            StartRecording(simulator, 50, row.rule);
            Proxy proxy(PluginSettings(simulator));
            auto client = proxy.Connect();
            client->SendText("00021 G01 X1 Y2 Z3\r\n");
            const std::string told = std::string(row.told) + "\r\n";
            Assert(51, PumpUntil([&] { return client->received.find(told) != std::string::npos; }, 30000),
                   (std::string(row.what) + ": the client should get the machine's error; got\n" + client->received)
                       .c_str());
            client->SendText("00022 M30\r\n");
            Assert(52, PumpUntil([&] { return client->received.find("00022 %\r\n") != std::string::npos; }, 30000),
                   (std::string(row.what) +
                    ": the line after the refused one should be completed, not held for it; got\n" + client->received)
                       .c_str());
        }
    }

    // An arc of thousands of points is one client line of thousands of moves. The machine
    // refuses one of its first moves: the moves after it on that line never reach the machine,
    // as the Mill link stops a line's moves at a refused one; the client is told the machine's
    // error under its tag. The server's error with no tag at all is read as an E0000 (every open
    // command ends). A stopping error under a tag no open command has (one never used, or
    // that of a line completed before) is the machine's own, as an E0000 is: it stops the line's
    // moves alike, reaches the client as the server sent it, and the line never counts as run
    // in the script's state file.
    void CheckRefusalStopsLineMoves()
    {
        ProgramFolderConfig config("[Mill]\r\nMACHINE=" + std::string(ORVANE_EXAMPLES) + "/mill/MillMachine.pl\r\n");
        const std::string state = ScratchFolder() + "/mill-arc-state.pos";
        setenv("ORVANE_MILL_STATE", state.c_str(), 1);
        struct Row
        {
            const char* what;
            std::vector<std::string> rule;
            const char* told;
            bool abort; // the server's E0000: every open command ends, the proxy's own ones too
            int check;
            int named;          // the check that the log names the moves not sent
            const char* before; // a line completed before the arc, or none
            const char* kept;   // what the state file holds once the plug-in ended, or null: not checked
        };
        const Row rows[] = {
            {"a collision on the arc's fourth move",
             {"-errornth", "GoTo", "4", "Error(3, 1004, \"GoTo\", \"Collision detected\")"},
             "00031 ! Error(3, 1004, \"GoTo\", \"Collision detected\")",
             false,
             10600,
             10800,
             nullptr,
             nullptr},
            {"an error with tabs whose severity is 2",
             {"-errornth", "GoTo", "4", "Error(\t2,\t1004, \"GoTo\", \"Limit reached\")"},
             "00031 ! Error(\t2,\t1004, \"GoTo\", \"Limit reached\")",
             false,
             10610,
             10801,
             nullptr,
             nullptr},
            {"the server's E0000 in place of the arc's 100th move",
             {"-abortnth", "GoTo", "100", "Error(3, 0000, \"EStop\", \"Emergency stop\")"},
             "E0000 ! Error(3, 0000, \"EStop\", \"Emergency stop\")",
             true,
             10620,
             10802,
             nullptr,
             nullptr},
            {"a collision under a tag never used, at the arc's fourth move",
             {"-linenth", "GoTo", "5", "00007 ! Error(3, 1004, \"GoTo\", \"Collision\")"},
             "00007 ! Error(3, 1004, \"GoTo\", \"Collision\")",
             false,
             11000,
             11001,
             "00030 G1 X5 Y5 Z0",
             "5 5 0\n"},
            {"a collision under the tag of the line completed before, at the arc's fourth move",
             {"-linenth", "GoTo", "5", "00030 ! Error(3, 1004, \"GoTo\", \"Collision\")"},
             "00030 ! Error(3, 1004, \"GoTo\", \"Collision\")",
             false,
             11010,
             11011,
             "00030 G1 X5 Y5 Z0",
             "5 5 0\n"},
            {"the server's error with no tag at all, at the arc's fourth move",
             {"-linenth", "GoTo", "5", "! Error(2, 1003, \"NoTag\", \"Machine in Error State\")"},
             "! Error(2, 1003, \"NoTag\", \"Machine in Error State\")",
             true,
             12100,
             12101,
             nullptr,
             nullptr},
            {"an error whose severity cannot be read under a tag never used, at the arc's fourth move",
             {"-linenth", "GoTo", "5", "00007 ! Error(fatal, Collision)"},
             "00007 ! Error(fatal, Collision)",
             false,
             11020,
             11021,
             "00030 G1 X5 Y5 Z0",
             "5 5 0\n"},
        };
        for (const Row& row : rows)
        {
            const std::string what = std::string(row.what) + ": ";
            const int check = row.check;
            WriteFile(state, "0 0 0\n");
            {
                Simulator simulator;
                StartRecording(simulator, check, row.rule);
                Proxy proxy(PluginSettings(simulator));
                auto client = proxy.Connect();
                if (row.before != nullptr)
                {
                    client->SendText(std::string(row.before) + "\r\n");
                    const std::string done = std::string(row.before).substr(0, 5) + " %\r\n";
                    Assert(check + 5,
                           PumpUntil([&] { return client->received.find(done) != std::string::npos; }, 30000),
                           (what + "the line before the arc should complete; got\n" + client->received).c_str());
                }
                // A half circle of radius 1000: a move every half millimetre, over 6,000 of them.
                client->SendText("00031 G2 X2000 Y0 CR=1000\r\n");
                const std::string told = std::string(row.told) + "\r\n";
                Assert(check + 1,
                       PumpUntil(
                           [&]
                           {
                               // The server's error ends the line by itself.
                               return client->received.find(told) != std::string::npos &&
                                      (row.abort || client->received.find("00031 %") != std::string::npos);
                           },
                           60000),
                       (what + "the client should get the machine's error and the line's end; got\n" + client->received)
                           .c_str());
                const std::string record = ReadFile(m_record);
                Assert(check + 2, record.find("GoTo(X(2000.000000), Y(0.000000)") == std::string::npos,
                       (what + "the moves after the refused one should not reach the machine; the server took " +
                        std::to_string(record.size()) + " bytes ending\n" +
                        record.substr(record.size() > 600 ? record.size() - 600 : 0))
                           .c_str());
                // The log names the moves the machine never got.
                bool named = false;
                for (const auto& logged : proxy.log.rows)
                    named = named || (logged.size() > 2 && logged[0] == "Plugin" && logged[1] == "00031" &&
                                      logged[2].find("were not sent") != std::string::npos &&
                                      logged[2].find("GoTo(X(2000.000000), Y(0.000000)") != std::string::npos);
                Assert(row.named, named, (what + "the log should name the moves that were not sent").c_str());
                if (row.abort)
                {
                    // What the server still sends for the aborted moves it had (under the proxy's own
                    // tags) comes before its answers to the client's next line, and never reaches the client.
                    client->SendText("00032 G1 X0 Y0\r\n");
                    Assert(10820,
                           PumpUntil([&] { return client->received.find("00032 %") != std::string::npos; }, 60000),
                           (what + "the client's next line should complete; got\n" + client->received).c_str());
                    // The next line's move went after what was sent of the arc, never after its end.
                    const std::string after = ReadFile(m_record);
                    Assert(12104, after.find("GoTo(X(2000.000000), Y(0.000000)") == std::string::npos,
                           (what + "the arc's moves after the stop should never reach the machine; the server took " +
                            std::to_string(after.size()) + " bytes ending\n" +
                            after.substr(after.size() > 600 ? after.size() - 600 : 0))
                               .c_str());
                    bool foreign = false;
                    for (size_t at = 0; at < client->received.size();)
                    {
                        const size_t end = client->received.find('\n', at);
                        const std::string line = client->received.substr(at, end == std::string::npos ? end : end - at);
                        foreign = foreign || line.compare(0, 2, "99") == 0;
                        at = end == std::string::npos ? client->received.size() : end + 1;
                    }
                    Assert(10821, !foreign,
                           (what + "no line under the proxy's own tags should reach the client; got\n" +
                            client->received.substr(0, 2000))
                               .c_str());
                }
            }
            // The plug-in has ended: the file holds where the last line the machine completed ended.
            if (row.kept != nullptr)
                Same(check + 4, ReadFile(state), row.kept,
                     (what + "the state file should hold the end of the line completed before the arc").c_str());
        }
        unsetenv("ORVANE_MILL_STATE");
    }

    // The same arc the machine takes whole: every one of its moves reaches the machine, in
    // order, and the client gets the line's one completion and no error. A warning (severity 1)
    // under a tag no open command has, or under no tag at all, stops nothing: the client gets it
    // as the server sent it.
    void CheckLongArcReachesItsEnd()
    {
        ProgramFolderConfig config("[Mill]\r\nMACHINE=" + std::string(ORVANE_EXAMPLES) + "/mill/MillMachine.pl\r\n");
        const std::string state = ScratchFolder() + "/mill-arc-whole-state.pos";
        setenv("ORVANE_MILL_STATE", state.c_str(), 1);
        struct Row
        {
            const char* what;
            std::vector<std::string> rule;
            const char* told; // the one error line the client gets, or none
            int check;
        };
        const Row rows[] = {
            {"the arc alone", {}, nullptr, 10810},
            {"a warning under a tag never used at the arc's fourth move",
             {"-linenth", "GoTo", "4", "00007 ! Error(1, 1004, \"GoTo\", \"Near the limit\")"},
             "00007 ! Error(1, 1004, \"GoTo\", \"Near the limit\")\r\n",
             11030},
            {"the server's warning with no tag at the arc's fourth move",
             {"-linenth", "GoTo", "4", "! Error(1, 1004, \"GoTo\", \"Near the limit\")"},
             "! Error(1, 1004, \"GoTo\", \"Near the limit\")\r\n",
             12110},
        };
        for (const Row& row : rows)
        {
            const std::string what = std::string(row.what) + ": ";
            const int check = row.check;
            WriteFile(state, "0 0 0\n");
            Simulator simulator;
            StartRecording(simulator, check, row.rule);
            Proxy proxy(PluginSettings(simulator));
            auto client = proxy.Connect();
            client->SendText("00031 G2 X2000 Y0 CR=1000\r\n00032 G1 X0 Y0\r\n");
            Assert(check + 1, PumpUntil([&] { return client->received.find("00032 %") != std::string::npos; }, 60000),
                   (what + "both lines should complete; got\n" +
                    client->received.substr(client->received.size() > 600 ? client->received.size() - 600 : 0))
                       .c_str());
            std::string received = client->received;
            const size_t told = row.told != nullptr ? received.find(row.told) : std::string::npos;
            if (row.told != nullptr)
            {
                Assert(
                    check + 5, told != std::string::npos,
                    (what + "the client should get the warning as the server sent it; got\n" + received.substr(0, 600))
                        .c_str());
                if (told != std::string::npos)
                    received.erase(told, std::string(row.told).size());
            }
            Assert(check + 2, received.find('!') == std::string::npos,
                   (what + "no other error should reach the client; got\n" + received.substr(0, 600)).c_str());
            const std::string record = ReadFile(m_record);
            const size_t end = record.find("GoTo(X(2000.000000), Y(0.000000)");
            const size_t back = end == std::string::npos ? end : record.find("00032 GoTo(X(0), Y(0)", end);
            Assert(check + 3, back != std::string::npos,
                   (what +
                    "the arc's end point should reach the machine before the next line's move; the server "
                    "took, ending\n" +
                    record.substr(record.size() > 600 ? record.size() - 600 : 0))
                       .c_str());
            Assert(check + 4, proxy.machine->GetPluginHost()->GetRoutedCount() == 0,
                   (what + "every command of the proxy's own tags completed").c_str());
        }
        unsetenv("ORVANE_MILL_STATE");
    }

    // The link ends while an arc's moves are still being sent (its client resets its
    // connection, or the server drops the link): the moves not sent go with the session, and
    // the log names them under the line's tag, as a refusal or an E0000 does.
    void CheckLeavingNamesUnsentMoves()
    {
        ProgramFolderConfig config("[Mill]\r\nMACHINE=" + std::string(ORVANE_EXAMPLES) + "/mill/MillMachine.pl\r\n");
        const std::string state = ScratchFolder() + "/mill-arc-left-state.pos";
        setenv("ORVANE_MILL_STATE", state.c_str(), 1);
        struct Row
        {
            const char* what;
            std::vector<std::string> rule;
            bool clientResets; // else the server drops the link
            const char* why;   // the reason the log gives
            int check;
        };
        const Row rows[] = {
            {"the client resets its connection",
             {"-delay", "2"},
             true,
             "as the clients left and the link to the I++ server ended: from ",
             11040},
            {"the server drops the link after 200 commands",
             {"-drop", "200"},
             false,
             "as the link to the I++ server ended: from ",
             11050},
        };
        for (const Row& row : rows)
        {
            const std::string what = std::string(row.what) + " while the arc's moves are being sent: ";
            const int check = row.check;
            WriteFile(state, "0 0 0\n");
            Simulator simulator;
            StartRecording(simulator, check, row.rule);
            Proxy proxy(PluginSettings(simulator));
            RawClient client;
            // A half circle of radius 1000: a move every half millimetre, over 6,000 of them.
            Assert(check + 1, client.ConnectAndSend(proxy.ports[0], "00031 G2 X2000 Y0 CR=1000\r\n"),
                   (what + "the client should connect and send").c_str());
            if (row.clientResets)
            {
                Assert(check + 2, PumpUntil([&] { return Lines(ReadFile(m_record)).size() >= 100; }, 30000),
                       (what + "the arc's first moves should reach the machine").c_str());
                client.Reset();
            }
            auto named = [&]
            {
                for (const auto& logged : proxy.log.rows)
                    if (logged.size() > 2 && logged[0] == "Plugin" && logged[1] == "00031" &&
                        logged[2].find("were not sent") != std::string::npos &&
                        logged[2].find(row.why) != std::string::npos &&
                        logged[2].find("GoTo(X(2000.000000), Y(0.000000)") != std::string::npos)
                        return true;
                return false;
            };
            Assert(check + 3, PumpUntil(named, 30000),
                   (what + "the log should name the moves that were not sent, " + row.why + "...").c_str());
            const std::string record = ReadFile(m_record);
            Assert(check + 4, record.find("GoTo(X(2000.000000), Y(0.000000)") == std::string::npos,
                   (what + "the arc's end should not have reached the machine; the server took, ending\n" +
                    record.substr(record.size() > 600 ? record.size() - 600 : 0))
                       .c_str());
        }
        unsetenv("ORVANE_MILL_STATE");
    }

    // An arc of 65 moves: the machine refuses its first while 64 are at the server, so one move
    // is left unsent; the log names that one move as one, not as a stretch from it to itself.
    void CheckOneUnsentMoveNamed()
    {
        ProgramFolderConfig config("[Mill]\r\nMACHINE=" + std::string(ORVANE_EXAMPLES) + "/mill/MillMachine.pl\r\n");
        const std::string state = ScratchFolder() + "/mill-arc-one-state.pos";
        setenv("ORVANE_MILL_STATE", state.c_str(), 1);
        WriteFile(state, "0 0 0\n");
        Simulator simulator;
        StartRecording(simulator, 11060,
                       {"-errornth", "GoTo", "2", "Error(3, 1004, \"GoTo\", \"Collision detected\")"});
        Proxy proxy(PluginSettings(simulator));
        auto client = proxy.Connect();
        client->SendText("00030 G1 X0 Y0 Z0\r\n00031 G2 X23.38 Y0 CR=12\r\n");
        Assert(11061, PumpUntil([&] { return client->received.find("00031 %") != std::string::npos; }, 30000),
               ("The arc's line should end; got\n" + client->received).c_str());
        const std::string last = "GoTo(X(23.380000), Y(0.000000), Z(0.000000))";
        const std::string expected =
            "The further command of this line was not sent, as the machine refused an earlier one: " + last;
        std::string logged;
        for (const auto& row : proxy.log.rows)
            if (row.size() > 2 && row[0] == "Plugin" && row[1] == "00031" &&
                row[2].find("not sent") != std::string::npos)
                logged = row[2];
        Same(11062, logged, expected, "The log should name the one move not sent");
        const std::string record = ReadFile(m_record);
        Assert(11063, record.find(last) == std::string::npos,
               ("The arc's last move should not reach the machine; the server took, ending\n" +
                record.substr(record.size() > 600 ? record.size() - 600 : 0))
                   .c_str());
        unsetenv("ORVANE_MILL_STATE");
    }

    // A client's event line (an "E" tag, a stop or a status query) does not wait behind an arc's
    // moves still to be sent: it reaches the machine and is answered while the arc goes on,
    // and the arc's moves all reach the machine after it.
    void CheckEventPassesArcMoves()
    {
        ProgramFolderConfig config("[Mill]\r\nMACHINE=" + std::string(ORVANE_EXAMPLES) + "/mill/MillMachine.pl\r\n");
        const std::string state = ScratchFolder() + "/mill-arc-event-state.pos";
        setenv("ORVANE_MILL_STATE", state.c_str(), 1);
        WriteFile(state, "0 0 0\n");
        Simulator simulator;
        StartRecording(simulator, 11070, {"-delay", "2"});
        Proxy proxy(PluginSettings(simulator));
        auto client = proxy.Connect();
        client->SendText("00030 G1 X0 Y0 Z0\r\n00031 G2 X2000 Y0 CR=1000\r\n");
        Assert(11071, PumpUntil([&] { return Lines(ReadFile(m_record)).size() >= 100; }, 30000),
               "The arc's first moves should reach the machine");
        client->SendText("E0001 GetErrStatusE()\r\n");
        Assert(11072, PumpUntil([&] { return client->received.find("E0001 %\r\n") != std::string::npos; }, 60000),
               ("The event line should be answered; got\n" +
                client->received.substr(client->received.size() > 600 ? client->received.size() - 600 : 0))
                   .c_str());
        const std::string end = "GoTo(X(2000.000000), Y(0.000000)";
        std::string record = ReadFile(m_record);
        const size_t event = record.find("E0001 GetErrStatusE()");
        Assert(11073, event != std::string::npos && record.find(end) == std::string::npos,
               ("The event line should reach the machine before the arc's last move; the server took, ending\n" +
                record.substr(record.size() > 600 ? record.size() - 600 : 0))
                   .c_str());
        Assert(11074, client->received.find("00031 %") == std::string::npos,
               ("The event line should be answered while the arc still runs; got\n" +
                client->received.substr(client->received.size() > 600 ? client->received.size() - 600 : 0))
                   .c_str());
        Assert(11075, PumpUntil([&] { return client->received.find("00031 %") != std::string::npos; }, 120000),
               "The arc's line should complete");
        record = ReadFile(m_record);
        Assert(11076, record.find(end) != std::string::npos && record.find(end) > event,
               ("Every move of the arc should reach the machine, its last after the event line; the server took, "
                "ending\n" +
                record.substr(record.size() > 600 ? record.size() - 600 : 0))
                   .c_str());
        Assert(11077, client->received.find('!') == std::string::npos,
               ("No error should reach the client; got\n" + client->received.substr(0, 600)).c_str());
        unsetenv("ORVANE_MILL_STATE");
    }

    // A further command of the proxy's own never goes out under a tag a client command has
    // open, and a client command under a tag the proxy's own command has open is refused
    // with an error and not sent: every answer keeps its one owner.
    // A script that names the file it keeps its position in between starts (l_IppState): as the
    // plug-in ends, the file holds where the last line the server completed ended, not the line
    // converted and handed out after it; a file that cannot be written is told under tag 0.
    void CheckStateFileAtEnd()
    {
        struct Row
        {
            const char* what;
            std::string file;
            bool writable;
        };
        const Row rows[] = {
            {"a file in a folder of the user's", ScratchFolder() + "/mill-state-end.txt", true},
            {"a file in a folder that does not exist", ScratchFolder() + "/no-such-folder/mill.pos", false},
        };
        const std::string script = ScratchFolder() + "/mill-state-script.pl";
        int check = 8340;
        for (const Row& row : rows)
        {
            const std::string what = std::string(row.what) + ": ";
            std::remove(row.file.c_str());
            {
                std::ofstream out(script, std::ios::binary | std::ios::trunc);
                out << "our @l_IppCmds;\nour $l_IppState = '" << row.file << "';\n"
                    << "my ($x) = $ARGV[0] =~ /X(\\d+)/;\n@l_IppCmds = (\"GoTo(X($x), Y(1.5), Z(-2))\");\n"
                    << "if (open(my $f, '>', $l_IppState)) { print $f \"$x 1.5 -2\\n\"; close $f; }\n";
            }
            ProgramFolderConfig config("[Mill]\r\nMACHINE=" + script + "\r\n");
            vekzolProxyIF plugin(VEK_MILL_PLUGIN);
            if (!Assert(check, plugin.IsValid(), "The plug-in did not load"))
                return;
            plugin.Init();
            Assert(check + 1, Offer(plugin, 1, "G01 X3\r\n") == vekzolVerdict::Replaced, (what + "a move").c_str());
            Same(check + 2, Text(plugin.GetResponse(1)), "GoTo(X(3), Y(1.5), Z(-2))",
                 (what + "the first move").c_str());
            plugin.Response(1, "&\r\n");
            plugin.Response(1, "%\r\n");
            Offer(plugin, 2, "G01 X7\r\n");
            Same(check + 3, Text(plugin.GetResponse(2)), "GoTo(X(7), Y(1.5), Z(-2))",
                 (what + "the second move").c_str());
            plugin.Response(2, "&\r\n");
            plugin.Destroy();
            std::string told;
            for (const char* message; (message = plugin.GetUserMessage(0)) != nullptr;)
                told += std::string(message) + "\n";
            std::ifstream in(row.file, std::ios::binary);
            const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (row.writable)
            {
                Same(check + 4, kept, "3 1.5 -2\n",
                     (what + "the file should hold the end of the completed line").c_str());
                Same(check + 5, told, "", (what + "nothing should be told").c_str());
            }
            else
            {
                Assert(check + 6, told.find("could not be written to \"" + row.file + "\"") != std::string::npos,
                       (what + "the plug-in should tell the file was not written; told\n" + told).c_str());
                Assert(check + 7, !platform::FileSystem::Exists(row.file + ".partial"),
                       (what + "no partial file should be left").c_str());
            }
            check += 10;
        }
    }

    // The plug-in ended and taken up again in the same process (its library stays loaded once a
    // script ran): the new plug-in knows nothing of the machine's position from before, so its
    // first line starts where the script's state file says, as at a fresh start. The machine was
    // brought back to the origin between the two sessions: an arc of radius 1 from there to
    // X2 Y0 is a half circle, from the first session's end (5, 5) it could not be drawn.
    void CheckFreshAfterInitAgain()
    {
        ProgramFolderConfig config("[Mill]\r\nMACHINE=" + std::string(ORVANE_EXAMPLES) + "/mill/MillMachine.pl\r\n");
        const std::string state = ScratchFolder() + "/mill-fresh-state.pos";
        setenv("ORVANE_MILL_STATE", state.c_str(), 1);
        struct Row
        {
            const char* what;
            const char* before; // the first session's line, completed by the machine
            const char* after;  // the second session's first line
            const char* sent;   // a move of it the machine must get
            int check;
        };
        const Row rows[] = {
            {"a move to X5 Y5 before, an arc after", "00030 G1 X5 Y5 Z0", "00031 G2 X2 Y0 CR=1",
             "GoTo(X(2.000000), Y(0.000000)", 12200},
            {"a long arc before, an arc after", "00030 G2 X2000 Y0 CR=1000", "00031 G3 X-2 Y0 CR=1",
             "GoTo(X(-2.000000), Y(0.000000)", 12210},
        };
        for (const Row& row : rows)
        {
            const std::string what = std::string(row.what) + ": ";
            const int check = row.check;
            WriteFile(state, "0 0 0\n");
            {
                Simulator simulator;
                StartRecording(simulator, check);
                Proxy proxy(PluginSettings(simulator));
                auto client = proxy.Connect();
                client->SendText(std::string(row.before) + "\r\n");
                Assert(check + 1,
                       PumpUntil([&] { return client->received.find("00030 %") != std::string::npos; }, 60000),
                       (what + "the first session's line should complete; got\n" + client->received.substr(0, 600))
                           .c_str());
            }
            WriteFile(state, "0 0 0\n");
            Simulator simulator;
            StartRecording(simulator, check + 2);
            Proxy proxy(PluginSettings(simulator));
            auto client = proxy.Connect();
            client->SendText(std::string(row.after) + "\r\n");
            Assert(
                check + 3, PumpUntil([&] { return client->received.find("00031 %") != std::string::npos; }, 60000),
                (what + "the second session's line should complete; got\n" + client->received.substr(0, 600)).c_str());
            Assert(check + 4, client->received.find('!') == std::string::npos,
                   (what +
                    "the second session's first line should start where the state file says, not where the "
                    "first session ended; got\n" +
                    client->received.substr(0, 600))
                       .c_str());
            const std::string record = ReadFile(m_record);
            Assert(
                check + 5, record.find(row.sent) != std::string::npos,
                (what + "the machine should get the arc's end point " + row.sent + "; it got\n" + record.substr(0, 600))
                    .c_str());
        }
        unsetenv("ORVANE_MILL_STATE");
    }

    // A line the script did not convert, and one it died on, in the middle of a 3,000-line
    // program in one write: each is acknowledged at once, and its answer waits behind the moves
    // still at the machine. The client then resets its connection, or the proxy stops, before
    // that answer goes out: the log names each line and the reason all the same, and the row of
    // the commands left open names the two apart, as lines nothing of which went to the machine.
    void CheckHeldFailureLogged()
    {
        const std::string script = ScratchFolder() + "/mill-held-failure.pl";
        {
            std::ofstream out(script, std::ios::binary | std::ios::trunc);
            out << "our @l_IppCmds;\nour $g_IppError;\nmy ($x) = $ARGV[0] =~ /X(\\d+)/;\n"
                << "die \"the script stops at X$x\\n\" if $ARGV[0] =~ /;DIE/;\n"
                << "if ($ARGV[0] =~ /;NOCONV/) { $g_IppError = \"no move is known at X$x\"; }\n"
                << "else { @l_IppCmds = (\"GoTo(X($x), Y(1), Z(2))\"); }\n";
        }
        ProgramFolderConfig config("[Mill]\r\nMACHINE=" + script + "\r\n");
        struct Row
        {
            const char* what;
            bool clientResets; // else the proxy stops
            int check;
        };
        const Row rows[] = {
            {"the client resets its connection", true, 12600},
            {"the proxy stops", false, 12610},
        };
        constexpr int kLines = 3000;
        constexpr int kNotConverted = 1500;
        constexpr int kDies = 1501;
        auto tag = [](int index)
        {
            char text[8];
            std::snprintf(text, sizeof text, "%05d", index);
            return std::string(text);
        };
        std::string program;
        for (int i = 1; i <= kLines; ++i)
        {
            // The script is told by a comment which line it does not convert and which it dies on.
            const char* mark = i == kNotConverted ? " ;NOCONV" : (i == kDies ? " ;DIE" : "");
            program += tag(i) + " G01 X" + std::to_string(i) + mark + "\r\n";
        }
        for (const Row& row : rows)
        {
            const std::string what = std::string(row.what) + " while the failed lines' answers wait: ";
            const int check = row.check;
            Simulator simulator;
            StartRecording(simulator, check, {"-delay", "20"});
            Proxy proxy(PluginSettings(simulator));
            RawClient client;
            Assert(check + 1, client.ConnectAndSend(proxy.ports[0], program),
                   (what + "the client should connect and send").c_str());
            const std::string acknowledged = tag(kDies) + " &\r\n";
            Assert(check + 2, PumpUntil([&] { return client.Poll().find(acknowledged) != std::string::npos; }, 60000),
                   (what + "the line the script died on should be acknowledged").c_str());
            Assert(check + 3, client.Poll().find(tag(kNotConverted) + " %") == std::string::npos,
                   (what + "the not converted line's answer should still wait behind the moves before it").c_str());
            // The row that names the commands the client left open.
            auto openRow = [&]
            {
                for (const auto& logged : proxy.log.rows)
                    for (const std::string& column : logged)
                        if (column.find("with commands open (") != std::string::npos)
                            return column;
                return std::string();
            };
            if (row.clientResets)
            {
                client.Reset();
                PumpUntil([&] { return !openRow().empty(); }, 30000);
            }
            else
                proxy.machine.reset();
            const std::string open = openRow();
            Assert(check + 5,
                   open.find("; the plug-in answered (" + tag(kNotConverted) + ", " + tag(kDies) +
                             ") itself, nothing of them went to the I++ server, and their answers were not sent") !=
                       std::string::npos,
                   (what + "the row of the commands left open should tell the two lines apart from them; got\n" +
                    open.substr(0, 300) + " ... " + open.substr(open.size() > 300 ? open.size() - 300 : 0))
                       .c_str());
            struct Told
            {
                int index;
                std::string text;
            };
            const Told told[] = {
                {kNotConverted, "did not convert the line \"G01 X1500 ;NOCONV\": no move is known at X1500; "
                                "nothing was sent"},
                {kDies, "failed on the line \"G01 X1501 ;DIE\": the script stops at X1501; nothing was sent"},
            };
            for (const Told& line : told)
            {
                bool named = false;
                for (const auto& logged : proxy.log.rows)
                    named = named || (logged.size() > 2 && logged[0] == "Plugin" && logged[1] == tag(line.index) &&
                                      logged[2].find(line.text) != std::string::npos);
                Assert(check + 4, named,
                       (what + "the log should name line " + tag(line.index) + ": ..." + line.text).c_str());
            }
        }
    }

    // An emergency stop early in a 3,000-line program in one write drops the lines that still
    // wait for the plug-in; each is refused to the client under its own tag, and the log shows
    // each refusal as a row of its own, as it shows every other line.
    void CheckDroppedLinesLoggedApart()
    {
        ProgramFolderConfig config(
            "[Mill]\r\nMACHINE=" + std::string(GetDataFilePath("mill/MillConvert.pl").GetString()) + "\r\n");
        constexpr int kLines = 3000;
        std::string program;
        for (int i = 1; i <= kLines; ++i)
        {
            char line[48];
            std::snprintf(line, sizeof line, "%05d G01 X%d Y1 Z2\r\n", i, i);
            program += line;
        }
        Simulator simulator;
        StartRecording(simulator, 12620,
                       {"-abortnth", "GoTo", "20", "Error(3, 0515, \"Emergency stop\", \"Machine in Error State\")"});
        Proxy proxy(PluginSettings(simulator));
        RawClient client;
        Assert(12621, client.ConnectAndSend(proxy.ports[0], program), "The client should connect and send");
        const std::string last = "03000 ! Error(3, 0000, \"Stopped\"";
        Assert(12622, PumpUntil([&] { return client.Poll().find(last) != std::string::npos; }, 60000),
               ("The last line should be refused as stopped; the client got, ending\n" +
                client.Poll().substr(client.Poll().size() > 600 ? client.Poll().size() - 600 : 0))
                   .c_str());
        platform::MessageLoop::PumpFor(100);
        bool lastLogged = false;
        std::string glued;
        for (const auto& logged : proxy.log.rows)
        {
            if (logged.size() < 3 || logged[0] != "Sent")
                continue;
            const size_t first = logged[2].find("\"Stopped\"");
            if (first != std::string::npos && logged[2].find("\"Stopped\"", first + 1) != std::string::npos &&
                glued.empty())
                glued = logged[1] + " " + logged[2].substr(0, 400);
            lastLogged = lastLogged || (logged[1] == "03000" && first != std::string::npos);
        }
        Assert(12623, glued.empty(),
               ("Each refusal should be a row of its own; a row holds several:\n" + glued).c_str());
        Assert(12624, lastLogged, "The log should show the last line's refusal under its tag");
    }

    void CheckOwnTagsBesideClientTags()
    {
        Simulator simulator;
        StartRecording(simulator, 40, {"-nocomplete", "GoTo", "-nocomplete", "Home"});
        Proxy proxy(PluginSettings(simulator));
        auto client = proxy.Connect();
        client->SendText("99999 G01 X1 Y2 Z3\r\n00013 TWO\r\n");
        const std::string expectedServer = "99999 GoTo(X(1), Y(2), Z(3))\r\n00013 Get(X(), Y(), Z())\r\n99998 Home()\r\n";
        std::string record;
        PumpUntil([&] {
            record = ReadFile(m_record);
            return record.size() >= expectedServer.size();
        }, 30000);
        platform::MessageLoop::PumpFor(100);
        Same(41, ReadFile(m_record), expectedServer, "The proxy's own command took a tag a client command had open");

        client->received.clear();
        client->SendText("99998 G01 X5\r\n");
        const std::string refusal = "99998 ! Error(3, 0000, \"Tag\", \"The tag is in use by a command the proxy sent for "
                                    "another line; the command was not sent\")\r\n";
        PumpUntil([&] { return client->received.size() >= refusal.size(); }, 30000);
        platform::MessageLoop::PumpFor(100);
        Same(42, client->received, refusal, "A client command under the proxy's open tag was not refused");
        Same(43, ReadFile(m_record), expectedServer, "A client command under the proxy's open tag reached the server");
    }

    // Ends every line of the table: its commands are known, so what comes before it in the
    // record is all that the line sent.
    static constexpr char kMarkerLine[] = "F6000";
    static constexpr char kMarkerCommand[] = "SetProp(Tool.GoToPar.Speed(100))";

    // The commands the record holds from `from` on, up to the next marker command; false when
    // the marker did not come.
    static bool CommandsBeforeMarker(const std::string& record, size_t from, std::vector<std::string>& commands)
    {
        commands.clear();
        const std::vector<std::string> lines = Lines(ReadFile(record));
        for (size_t i = from; i < lines.size(); ++i)
        {
            const std::string command = lines[i].size() > 6 ? lines[i].substr(6) : lines[i];
            if (command == kMarkerCommand)
                return true;
            commands.push_back(lines[i]);
        }
        return false;
    }

    // The example machine script through the Mill link and through the converter plug-in in
    // the proxy: every line of the table reaches the server as the same I++ commands both
    // ways, in order, each under a tag of its own; the proxy's client gets one acknowledgement
    // and one completion under its line's tag.
    void CheckSameAsMillLink()
    {
        const std::string script = std::string(ORVANE_EXAMPLES) + "/mill/MillMachine.pl";
        const std::string state = ScratchFolder() + "/mill-position.txt";
        setenv("ORVANE_MILL_STATE", state.c_str(), 1);
        struct Row
        {
            const char* what;
            const char* line;
        };
        const Row rows[] = {{"a move to the origin", "G0 X0 Y0 Z0"},  {"a feed with a move", "G01 X1 F600"},
                            {"a feed alone", "F1200"},                {"a move", "G0 X10 Y0 Z0"},
                            {"an arc", "G3 X0 Y10 CR=10"},            {"a tool change", "T1 M6"},
                            {"a comment", "(nothing but a comment)"}, {"a move after the comment", "N5 G01 X1.5 Y2 Z3"}};
        const size_t count = sizeof rows / sizeof rows[0];

        std::vector<std::vector<std::string>> byLink(count);
        {
            std::remove(state.c_str());
            Simulator simulator;
            StartRecording(simulator, 40);
            MillSession session(this, simulator.GetPort(), script);
            if (!Assert(41, session.Connect(), ("The Mill link did not connect; log:\n" + session.Rows()).c_str()))
                return;
            auto client = session.ConnectClient();
            // The link's own commands of the connect are done when the record stops growing.
            size_t before = Lines(ReadFile(m_record)).size();
            for (size_t last = 0; last != before;)
            {
                last = before;
                platform::MessageLoop::PumpFor(200);
                before = Lines(ReadFile(m_record)).size();
            }
            for (size_t i = 0; i < count; ++i)
            {
                client->SendText(std::string(rows[i].line) + "\r\n" + kMarkerLine + "\r\n");
                std::vector<std::string> lines;
                Assert(42, PumpUntil([&] { return CommandsBeforeMarker(m_record, before, lines); }, 30000),
                       (std::string(rows[i].what) + ": the Mill link sent nothing for the line").c_str());
                byLink[i] = Commands(lines, 0);
                before += lines.size() + 1;
            }
        }

        std::remove(state.c_str());
        ProgramFolderConfig config("[Mill]\r\nMACHINE=" + script + "\r\n");
        Simulator simulator;
        StartRecording(simulator, 43);
        Proxy proxy(PluginSettings(simulator));
        auto client = proxy.Connect();
        size_t before = 0;
        int tag = 100;
        for (size_t i = 0; i < count; ++i, tag += 2)
        {
            char line[160];
            std::snprintf(line, sizeof line, "%05d %s\r\n%05d %s\r\n", tag, rows[i].line, tag + 1, kMarkerLine);
            const size_t received = client->received.size();
            client->SendText(line);
            char completion[16];
            std::snprintf(completion, sizeof completion, "%05d %%\r\n", tag + 1);
            std::vector<std::string> lines;
            const bool done = PumpUntil([&] {
                return client->received.find(completion, received) != std::string::npos &&
                       CommandsBeforeMarker(m_record, before, lines);
            }, 30000);
            const std::string what = std::string(rows[i].what) + " (\"" + rows[i].line + "\")";
            if (!Assert(44, done, (what + ": the proxy did not complete the line; the client got\n" + client->received).c_str()))
                return;
            Assert(45, Commands(lines, 0) == byLink[i],
                   (what + ": the plug-in should send what the Mill link sends,\n" + Joined(byLink[i]) + "but sent\n" +
                    Joined(Commands(lines, 0)))
                       .c_str());
            std::set<std::string> tags;
            for (const std::string& sent : lines)
                tags.insert(sent.substr(0, 5));
            char own[8];
            std::snprintf(own, sizeof own, "%05d", tag);
            Assert(46, tags.size() == lines.size() && (lines.empty() || lines[0].compare(0, 5, own) == 0),
                   (what + ": every command goes under a tag of its own, the first under the line's; sent\n" + Joined(lines)).c_str());
            char answers[32];
            std::snprintf(answers, sizeof answers, "%05d &\r\n%05d %%\r\n", tag, tag);
            std::string forLine;
            for (const std::string& got : Lines(client->received.substr(received)))
                if (got.compare(0, 5, own) == 0)
                    forLine += got + "\r\n";
            Same(47, forLine, answers, (what + ": the client gets one acknowledgement and one completion").c_str());
            before += lines.size() + 1;
        }
        unsetenv("ORVANE_MILL_STATE");
    }
};

VEK_REGISTER_UTEST(OrvaneMillPluginTest);
