// A Mill session end to end: the "Mill" machine interface connects to the I++ server
// simulator (a child process on a free port), listens on a free port of 127.0.0.1, and the
// G-code lines a TCP client sends (in pieces) reach the server as the I++ commands of the
// test data's machine script, arcs expanded; nothing goes back to the client. A program file
// runs from its start line; lines the link cannot process are logged with the reason; a
// session the server refuses is closed; a long arc never reuses a tag still open.

#include "OrvaneMillInterface.h"
#include "OrvaneMillTestKit.h"
#include "plClock.h"
#include "plThread.h"
#include "plTimer.h"
#include "vekCallbackInfo.h"
#include "vekCommsConfig.h"
#include "vekConfig.h"
#include "vekCoordinateSystem.h"
#include "vekDoubleArray.h"
#include "vekEventHDLR.h"
#include "vekFileName.h"
#include "vekIPPRxCommandMGR.h"
#include "vekIntArray.h"
#include "vekMillProxyMGR.h"
#include "vekMillServerEvents.h"
#include "vekMillServerInterface.h"
#include "vekMillSiemensMCInterpreter.h"
#include "vekMove.h"
#include "vekProgressBase.h"
#include "vekStringArray.h"
#include "vekUTest.h"
#include "vekUTestMillConfig.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <sstream>

using namespace OrvaneMillTestKit;

class OrvaneMillSessionTest : public vekUTest
{
public:
    bool Run() override
    {
        platform::MessageLoop::Initialise();
        CheckClientLines();
        CheckProgramRun();
        CheckRefusedSession();
        CheckServerLoss();
        CheckLongArc();
        CheckPropertyNotSetAgain();
        CheckFailingScript();
        CheckAbortOnDisconnect();
        CheckPanelCommands();
        CheckSpeedEvent();
        CheckClientAfterConnectAndClose();
        CheckPanelDuringConnect();
        return HasPassed();
    }

private:
    std::string m_record = ScratchFolder() + "/mill-record.txt";

    bool StartSimulator(Simulator& simulator, std::vector<std::string> options = {})
    {
        std::remove(m_record.c_str());
        // The machine has the work offset G54 that the programs load.
        options.insert(options.end(), {"-record", m_record, "-mutex", "OrvaneMillTestMutex", "-csy", "G54"});
        return simulator.Start(FreePorts(1)[0], options);
    }

    // The recorded lines once `count` more than `from` arrived and nothing more comes.
    std::vector<std::string> WaitLines(size_t from, size_t count, int milliseconds = 30000)
    {
        std::vector<std::string> lines;
        PumpUntil([&] {
            lines = Lines(ReadFile(m_record));
            return lines.size() >= from + count;
        }, milliseconds);
        platform::MessageLoop::PumpFor(100);
        return Lines(ReadFile(m_record));
    }

    // The session's own commands are done when the record stops growing.
    size_t SettledLineCount()
    {
        size_t last = static_cast<size_t>(-1);
        size_t now = Lines(ReadFile(m_record)).size();
        while (now != last)
        {
            last = now;
            platform::MessageLoop::PumpFor(150);
            now = Lines(ReadFile(m_record)).size();
        }
        return now;
    }

    void CheckClientLines()
    {
        Simulator simulator;
        Assert(1, StartSimulator(simulator), "The simulator did not start");
        MillSession session(this, simulator.GetPort());
        Assert(2, session.Connect(), ("The Mill link did not connect to the simulator; log:\n" + session.Rows()).c_str());
        Assert(3, session.frame.timerPeriod == 50, "A connected link polls at PollTime of section Mill (50 ms)");
        Assert(4, session.machine.IsListening(),
               ("The first poll after connecting starts the listener; log:\n" + session.Rows()).c_str());
        auto client = session.ConnectClient();
        Assert(5, session.log.HasRow({"*M*", " ", "Client connected"}), "The client's arrival is logged as Client connected");
        const size_t before = SettledLineCount();

        // One whole line and half of the next in one packet, the rest in the next.
        client->SendText("N5 G01 X1.000000 Y2.000000 Z3.000000\r\nN10 G01 F6");
        platform::MessageLoop::PumpFor(50);
        client->SendText("00.000000\r\nN15 G54\r\nN20 G3 X10 Y10 CR=10\r\nG500\r\n");
        std::vector<std::string> expected = {"GoTo(X(1.000000), Y(2.000000), Z(3.000000))",
                                             "SetProp(Tool.GoToPar.Speed(10))", "LoadCoordSystem(\"G54\")"};
        // The arc starts where the first line ended, (1, 2, 3), and ends at (10, 10, 0).
        vekIntArray numbers(32);
        vekStringArray arguments;
        ExpandLikeTheLink(session.config.GetScriptPath(), numbers, arguments);
        for (int i = 0; i < arguments.GetCount(); ++i)
            expected.push_back(std::string("GoTo(") + arguments[i]->GetString() + ")");
        expected.push_back("SetCoordSystem(MachineCsy)");
        const std::vector<std::string> lines = WaitLines(before, expected.size());
        const std::vector<std::string> sent = Commands(lines, before);
        std::string message = "The server should receive the script's commands in order; got\n" + Joined(sent);
        Assert(6, sent == expected, message.c_str());
        std::set<std::string> tags;
        for (size_t i = before; i < lines.size(); ++i)
            tags.insert(lines[i].substr(0, 5));
        Assert(7, tags.size() == lines.size() - before, "Every command went out behind a tag of its own");
        platform::MessageLoop::PumpFor(100);
        Assert(8, client->received.empty(), ("Nothing is sent back to a Mill client; it got \"" + client->received + "\"").c_str());
        Assert(9, g_progressCalls >= 5, "Each client line is followed by the progress callback (code 154)");

        // Connect while polling only stops polling: the server link and the listener stay.
        unsigned char connected = 0;
        session.machine.OnEvent(OrvaneMillInterface::CODE_CONNECT, &connected);
        Assert(10, !session.machine.IsPolling() && session.machine.GetProxyMGR()->IsServerConnected() &&
                       session.server.GetListenerMGR().HasListeners(),
               "Connect while polling stops polling only");
    }

    // The arc of the client test as the interpreter expands it from (1, 2, 3).
    void ExpandLikeTheLink(const vekString& script, vekIntArray& numbers, vekStringArray& arguments)
    {
        vekMillSiemensMCInterpreter interpreter{vekFileName(script)};
        interpreter.SetPosition(vekCoordinate(1.0, 2.0, 3.0));
        interpreter.Interpret("N20 G3 X10 Y10 CR=10\r\n", numbers, arguments);
    }

    void CheckProgramRun()
    {
        Simulator simulator;
        Assert(20, StartSimulator(simulator), "The simulator did not start");
        MillSession session(this, simulator.GetPort());
        Assert(21, session.Connect(), ("The Mill link did not connect to the simulator; log:\n" + session.Rows()).c_str());
        std::string program;
        for (int i = 1; i <= 12; ++i)
            program += "N" + std::to_string(i) + " G01 X" + std::to_string(i) + " Y0 Z0\n";
        const std::string path = ScratchFolder() + "/program.nc";
        WriteFile(path, program);
        vekDoubleArray settings;
        settings.Add(600.0);
        settings.Add(1200.0);
        settings.Add(4.0);
        session.machine.OnEvent(OrvaneMillInterface::CODE_MOVE_SETTINGS, &settings);
        Assert(22, session.machine.GetStartLine() == 4, "Code 172 with (600, 1200, 4) makes line 4 the start line");
        const size_t before = SettledLineCount();
        g_progressCalls = 0;
        session.recorder.codes.clear();
        vekFileName file(path.c_str());
        session.machine.OnEvent(OrvaneMillInterface::CODE_RUN, &file);
        // The run goes on between the loop's messages, a line once the one before is done.
        PumpUntil([&] { return !session.machine.IsRunning(); }, 30000);
        const std::vector<std::string> sent = Commands(WaitLines(before, 10), before);
        // The run first asks where the machine stands: the program's first arc starts there.
        std::vector<std::string> expected = {"Get(X(),Y(),Z(),Tool.A(),Tool.B(),Tool.C())"};
        for (int i = 4; i <= 12; ++i)
            expected.push_back("GoTo(X(" + std::to_string(i) + "), Y(0), Z(0))");
        Assert(23, sent == expected, ("The position is asked, then lines 4 to 12 go to the server in order; got\n" + Joined(sent)).c_str());
        // The loop runs between the lines: nothing needs to pump it from inside the run.
        Assert(24, g_progressCalls == 0, ("A run pumps no messages from inside (code 154); it came " +
                                          std::to_string(g_progressCalls) + " times").c_str());
        // Reports of the server's moves and stored systems may still arrive after it.
        std::vector<int> codes;
        for (int code : session.recorder.codes)
            if (code != vekMillServerEvents::CODE_POSITION && code != vekMillServerEvents::CODE_CSY_NAMES)
                codes.push_back(code);
        Assert(25, !codes.empty() && codes.back() == OrvaneMillInterface::CODE_PROGRAM_FINISHED,
               ("Code 175 follows the last line; codes: " + [&] { std::string s; for (int c : codes) s += std::to_string(c) + " "; return s; }()).c_str());
        Assert(26, !session.machine.IsRunning(), "The run has ended");
        // The indicator runs over the file's bytes (its range and its steps both the size): lines 1
        // to 9 hold 16 bytes, 10 to 12 hold 18.
        std::string progress;
        for (const std::string& call : session.progress.calls)
            progress += (progress.empty() ? "" : ", ") + call;
        const std::string size = std::to_string(program.size());
        Assert(29, progress == "begin Running " + size + " " + size + ", " + std::to_string(5 * 16) + ", " + std::to_string(9 * 16 + 18) +
                                  ", end",
               ("The progress indicator shows the bytes read after lines 5 and 10; got " + progress).c_str());

        // A program that cannot be read ends at once, says so, and still sends 175.
        session.recorder.codes.clear();
        vekFileName missing((ScratchFolder() + "/missing.nc").c_str());
        session.machine.OnEvent(OrvaneMillInterface::CODE_RUN, &missing);
        Assert(27, session.Logged("cannot be read"), "An unreadable program is logged");
        Assert(28, session.recorder.codes.size() == 1 && session.recorder.codes[0] == OrvaneMillInterface::CODE_PROGRAM_FINISHED,
               "An unreadable program still ends with code 175");
    }

    // A StartSession answered with an error leaves no session and no connection behind.
    void CheckRefusedSession()
    {
        Simulator simulator;
        Assert(40, StartSimulator(simulator, {"-error", "StartSession", "1004 Session refused"}), "The simulator did not start");
        MillSession session(this, simulator.GetPort());
        Assert(41, !session.Connect(), "A session the server refuses is a failed connect");
        Assert(42, session.Logged("The server refused to start a session"), "The refusal is logged with its reason");
        Assert(43, session.machine.GetProxyMGR() != nullptr && !session.machine.GetProxyMGR()->IsServerConnected(),
               "The connection of a refused session is closed");
        Assert(44, !session.machine.IsPolling(), "A failed connect does not poll");
        Assert(45, session.log.HasRow({"*M*", " ", "Failed to connect to server"}), "The failure is logged as a status");
    }

    // Lines that arrive while the server is away are logged as not processed.
    void CheckServerLoss()
    {
        Simulator simulator;
        Assert(60, StartSimulator(simulator), "The simulator did not start");
        MillSession session(this, simulator.GetPort());
        Assert(61, session.Connect(), ("The Mill link did not connect to the simulator; log:\n" + session.Rows()).c_str());
        auto client = session.ConnectClient();
        session.machine.OnEvent(OrvaneMillInterface::CODE_DISCONNECT, nullptr);
        Assert(62, !session.machine.IsPolling(), "Disconnect stops polling");
        client->SendText("N5 G01 X1 Y2 Z3\r\n");
        PumpUntil([&] { return session.Logged("was not processed"); });
        Assert(63, session.Logged("\"N5 G01 X1 Y2 Z3\" was not processed"),
               "A line received while the link has no server is logged with the reason");

        // The server goes away under a connected link: the next line tells the link (code
        // 170: polling and any run stop) and is logged as not processed.
        Simulator leaving;
        Assert(64, StartSimulator(leaving), "The simulator did not start");
        MillSession second(this, leaving.GetPort());
        Assert(65, second.Connect(), ("The Mill link did not connect to the simulator; log:\n" + second.Rows()).c_str());
        auto another = second.ConnectClient();
        leaving.Stop();
        PumpUntil([&] { return !second.machine.GetProxyMGR()->IsServerConnected(); });
        another->SendText("N6 G01 X4 Y5 Z6\r\n");
        PumpUntil([&] { return second.Logged("was not processed"); });
        Assert(66, second.Logged("The I++ server has closed the connection") && !second.machine.IsPolling() &&
                       std::find(second.recorder.codes.begin(), second.recorder.codes.end(), 170) != second.recorder.codes.end(),
               ("A server that left is noticed: logged, code 170, polling stopped; log:\n" + second.Rows()).c_str());
        Assert(67, second.Logged("\"N6 G01 X4 Y5 Z6\" was not processed"), "The line after the server left is logged");
    }

    // An arc longer than the tag range. While the server completes none of its points, a
    // window of commands goes and the rest waits, the window's thread never waiting for a tag;
    // a server that completes them gets every point, no tag of an open command sent again.
    void CheckLongArc()
    {
        struct ArcRow
        {
            const char* what;
            std::vector<std::string> rules;
            size_t expected;
            // Exactly so many, or at least.
            bool exact;
        };
        const ArcRow rows[] = {
            {"a server that completes none of the points",
             {"-nocomplete", "GoTo"},
             vekMillServerInterface::COMMANDS_AHEAD,
             true},
            {"a server that completes every point", {}, 10000, false},
        };
        int check = 80;
        for (const ArcRow& row : rows)
        {
            const std::string what = row.what;
            Simulator simulator;
            Assert(check, StartSimulator(simulator, row.rules), "The simulator did not start");
            MillSession session(this, simulator.GetPort());
            Assert(check + 1, session.Connect(),
                   ("The Mill link did not connect to the simulator; log:\n" + session.Rows()).c_str());
            const size_t before = SettledLineCount();
            const uint32_t start = platform::Clock::TickCount();
            session.machine.GetProxyMGR()->SendToServer("G2 X3200 Y0 Z0 CR1600\r\n");
            const uint32_t took = platform::Clock::TickCount() - start;
            std::vector<std::string> lines = WaitLines(before, row.expected, 60000);
            // Nothing more comes once the link has gone quiet.
            for (size_t seen = 0; seen != lines.size();)
            {
                seen = lines.size();
                lines = WaitLines(before, seen + 1, 1000);
            }
            std::set<std::string> open;
            size_t gotos = 0;
            bool unique = true;
            for (size_t i = before; i < lines.size(); ++i)
            {
                if (lines[i].find("GoTo(") == std::string::npos)
                    continue;
                ++gotos;
                // Completed at once by the second server: only the first is open at a time.
                if (row.rules.empty())
                    continue;
                unique = open.insert(lines[i].substr(0, 5)).second && unique;
            }
            Assert(check + 2, row.exact ? gotos == row.expected : gotos >= row.expected,
                   (what + ": " + (row.exact ? "" : "at least ") + std::to_string(row.expected) +
                    " of the arc's points should be sent; " + std::to_string(gotos) + " were")
                       .c_str());
            Assert(check + 3, unique, (what + ": a tag still open was sent again").c_str());
            Assert(check + 4, took < 10000 && !session.Logged("were not sent") && !session.Logged("is not sent"),
                   (what + ": the line should go without waiting for the server and nothing refused; it took " +
                    std::to_string(took) + " ms; log:\n" + session.Rows())
                       .c_str());
            check += 10;
        }
    }

    // A property that already holds the value is not set again, whatever digits the cache
    // keeps the number with.
    void CheckPropertyNotSetAgain()
    {
        Simulator simulator;
        Assert(100, StartSimulator(simulator), "The simulator did not start");
        MillSession session(this, simulator.GetPort());
        Assert(101, session.Connect(), ("The Mill link did not connect to the simulator; log:\n" + session.Rows()).c_str());
        vekMillServerInterface* serverInterface = session.machine.GetServerInterface();
        Assert(102, serverInterface->SetTool("RefTool"), "RefTool should become the current tool");
        const size_t before = SettledLineCount();
        const bool first = serverInterface->SetNumericProperty("GoToPar.Speed", 12.5);
        const bool second = serverInterface->SetNumericProperty("GoToPar.Speed", 12.5);
        const bool third = serverInterface->SetNumericProperty("GoToPar.Speed", 1.0 / 6.0);
        const std::vector<std::string> sent = Commands(WaitLines(before, 2), before);
        Assert(103, first && !second && third, "The first and third values are sent, the repeated one not");
        const std::vector<std::string> expected = {"SetProp(Tool.GoToPar.Speed(12.5000))", "SetProp(Tool.GoToPar.Speed(0.1667))"};
        Assert(104, sent == expected, ("The server should receive each new value once; got\n" + Joined(sent)).c_str());
    }

    // A line whose script dies sends nothing and is logged; a client that leaves with an
    // unfinished line has that text logged as not processed.
    void CheckFailingScript()
    {
        Simulator simulator;
        Assert(120, StartSimulator(simulator), "The simulator did not start");
        MillSession session(this, simulator.GetPort(), "mill/Dies.pl");
        Assert(121, session.Connect(), ("The Mill link did not connect to the simulator; log:\n" + session.Rows()).c_str());
        auto client = session.ConnectClient();
        const size_t before = SettledLineCount();
        client->SendText("N5 G01 X1 Y2 Z3\r\nN6 G01 X");
        PumpUntil([&] { return session.Logged("failed on this line"); });
        Assert(122, session.Logged("failed on this line (The machine stopped); nothing was sent (line \"N5 G01 X1 Y2 Z3\")"),
               ("A line whose script dies is logged; log:\n" + session.Rows()).c_str());
        client->Close();
        PumpUntil([&] { return session.Logged("unfinished line"); });
        Assert(123, session.Logged("left with an unfinished line that was not processed: \"N6 G01 X\""),
               ("The unfinished line of a client that left is logged; log:\n" + session.Rows()).c_str());
        Assert(124, SettledLineCount() == before, "Nothing of the failed line reached the server");
    }

    // Disconnecting while a command is still open at the server aborts it once; with nothing
    // open no AbortE goes out.
    void CheckAbortOnDisconnect()
    {
        for (const bool pending : {false, true})
        {
            Simulator simulator;
            Assert(140, StartSimulator(simulator, {"-nocomplete", "GoTo"}), "The simulator did not start");
            MillSession session(this, simulator.GetPort());
            Assert(141, session.Connect(), ("The Mill link did not connect to the simulator; log:\n" + session.Rows()).c_str());
            // The session's own commands have completed.
            PumpUntil([&] { return !session.machine.GetServerInterface()->IsBusy(); }, 30000);
            const size_t before = SettledLineCount();
            if (pending)
                session.machine.GetProxyMGR()->SendToServer("N5 G01 X1 Y2 Z3\r\n");
            SettledLineCount();
            session.machine.OnEvent(OrvaneMillInterface::CODE_DISCONNECT, nullptr);
            const std::vector<std::string> lines = WaitLines(before, pending ? 2 : 0, 30000);
            int aborts = 0;
            for (size_t i = before; i < lines.size(); ++i)
                aborts += lines[i].size() > 6 && lines[i][0] == 'E' && lines[i].substr(6) == "AbortE()" ? 1 : 0;
            Assert(pending ? 143 : 142, aborts == (pending ? 1 : 0),
                   ((pending ? "One AbortE with an event tag goes out for the open GoTo; got\n"
                             : "No AbortE goes out when nothing is open; got\n") +
                    Joined(Commands(lines, before)))
                       .c_str());
        }
    }

    // The panel's commands reach the server: home, load a coordinate system, a move with the
    // length decimals, a jog from the position the server reports when asked, the move
    // parameters per second.
    void CheckPanelCommands()
    {
        Simulator simulator;
        Assert(160, StartSimulator(simulator), "The simulator did not start");
        MillSession session(this, simulator.GetPort());
        Assert(161, session.Connect(), ("The Mill link did not connect to the simulator; log:\n" + session.Rows()).c_str());
        session.machine.GetServerInterface()->SetTool("RefTool");
        const size_t before = SettledLineCount();
        session.machine.OnEvent(OrvaneMillInterface::CODE_HOME, nullptr);
        vekString name("G54");
        session.machine.OnEvent(OrvaneMillInterface::CODE_LOAD_CSY, &name);
        vekMove move;
        move.SetPosition(vekCoordinate(1.23456, 5.0, 5.0), true);
        move.SetBlend(true);
        session.machine.OnEvent(OrvaneMillInterface::CODE_MOVE, &move);
        // The machine stands at (1.2346, 5, 5) as the server reports it; a jog of (0, 0, 1)
        // goes to (1.2346, 5, 6). A move report the server did not send changes nothing.
        vekMove stale;
        stale.SetPosition(vekCoordinate(9.0, 9.0, 9.0), true);
        vekCallbackInfo position(17, &stale);
        session.machine.GetEventMGR().Notify(position);
        vekCoordinate offset(0.0, 0.0, 1.0);
        session.machine.OnEvent(OrvaneMillInterface::CODE_JOG, &offset);
        // The jog moves once the server has answered where the machine stands, without the
        // press waiting for it.
        WaitLines(before, 5);
        vekDoubleArray settings;
        settings.Add(600.0);
        settings.Add(1200.0);
        settings.Add(1.0);
        session.machine.OnEvent(OrvaneMillInterface::CODE_MOVE_SETTINGS, &settings);
        const std::vector<std::string> sent = Commands(WaitLines(before, 7), before);
        // Positions go out with the session's four length decimals, never rounded to a
        // micrometre.
        const char first[] = "GoTo(X(1.2346), Y(5.0000), Z(5.0000))";
        const char second[] = "GoTo(X(1.2346), Y(5.0000), Z(6.0000))";
        const std::vector<std::string> expected = {"Home()",
                                                   "LoadCoordSystem(\"G54\")",
                                                   first,
                                                   "Get(X(),Y(),Z(),Tool.A(),Tool.B(),Tool.C())",
                                                   second,
                                                   "SetProp(Tool.GoToPar.Speed(10.0000))",
                                                   "SetProp(Tool.GoToPar.Accel(20.0000))"};
        // The jog keeps the head angles the server reported, as a GoTo with head angles does.
        std::vector<std::string> compared = sent;
        if (compared.size() == expected.size())
        {
            const std::string jog = std::string(second, std::strlen(second) - 1) + ", Tool.A(0";
            if (compared[4].rfind(jog, 0) == 0 && compared[4].find("), Tool.B(0") != std::string::npos)
                compared[4] = second;
        }
        Assert(162, compared == expected, ("The panel's commands should reach the server in order; got\n" + Joined(sent)).c_str());
        vekString tool;
        Assert(163, !session.machine.OnEvent(OrvaneMillInterface::CODE_TOOL_NAME, &tool) && tool.CompareWithCase("RefTool"),
               ("Code 134 gives the current tool's name (and leaves the code to others); got \"" +
                std::string(tool.GetString()) + "\"").c_str());
        vekDoubleArray actual;
        Assert(164, !session.machine.OnEvent(OrvaneMillInterface::CODE_MOVE_PARAMETERS, &actual) && actual.GetCount() == 2 &&
                        *actual.GetAt(0) == 10.0 && *actual.GetAt(1) == 20.0,
               "Code 179 reads back the speed 10 and acceleration 20 per second that code 172 set");

        // Code 126 saves a coordinate system under its name and lists the systems again.
        const size_t saved = SettledLineCount();
        vekCoordinateSystem fixture;
        fixture.SetName("Fixture");
        Assert(165, session.machine.OnEvent(OrvaneMillInterface::CODE_SAVE_CSY, &fixture), "Code 126 is handled");
        const std::vector<std::string> csy = Commands(WaitLines(saved, 2), saved);
        Assert(166, csy.size() == 2 && csy[0].rfind("SaveNamedCsyTransformation(\"Fixture\", ", 0) == 0 &&
                        csy[1] == "EnumCoordSystems()",
               ("Code 126 sends SaveNamedCsyTransformation of the name, then EnumCoordSystems; got\n" + Joined(csy)).c_str());
    }

    // The server reports a new speed as an event: the link keeps the value the event carries and
    // hands it to the panel's handlers, without asking the server again.
    void CheckSpeedEvent()
    {
        Simulator simulator;
        Assert(180, StartSimulator(simulator, {"-event", "Home", "# SetProp(Tool.GoToPar.Speed(50))"}),
               "The simulator did not start");
        MillSession session(this, simulator.GetPort());
        Assert(181, session.Connect(), ("The Mill link did not connect to the simulator; log:\n" + session.Rows()).c_str());
        session.machine.GetServerInterface()->SetTool("RefTool");
        // The panel reads the speed and acceleration when it connects.
        vekDoubleArray connected;
        session.machine.OnEvent(OrvaneMillInterface::CODE_MOVE_PARAMETERS, &connected);
        if (!Assert(182, connected.GetCount() == 2 && *connected.GetAt(0) != 50.0,
                    "The panel's read at connection did not give a speed other than the event's"))
            return;
        const size_t before = SettledLineCount();
        session.recorder.moveParameters.clear();
        session.machine.OnEvent(OrvaneMillInterface::CODE_HOME, nullptr);
        PumpUntil([&] { return !session.recorder.moveParameters.empty(); }, 30000);
        const std::vector<std::string> sent = Commands(Lines(ReadFile(m_record)), before);
        const std::vector<double> expected = {50.0, *connected.GetAt(1)};
        std::string got;
        for (const auto& values : session.recorder.moveParameters)
        {
            for (double value : values)
                got += std::to_string(value) + " ";
            got += "| ";
        }
        got += "codes:";
        for (int code : session.recorder.codes)
            got += " " + std::to_string(code);
        got += "; sent:\n" + Joined(sent);
        Assert(183, session.recorder.moveParameters.size() == 1 && session.recorder.moveParameters[0] == expected,
               ("The event's speed 50 (and the acceleration known) should reach the handlers once; got " + got).c_str());
        Assert(184, sent == std::vector<std::string>{"Home()"},
               ("The event should not make the link read the properties again; the server received\n" + Joined(sent)).c_str());
        vekDoubleArray later;
        session.machine.OnEvent(OrvaneMillInterface::CODE_MOVE_PARAMETERS, &later);
        Assert(185, later.GetCount() == 2 && *later.GetAt(0) == 50.0,
               "The panel's next read did not give the speed of the event");
    }

    // After the panel's Disconnect, a client that connects and closes (at once, or while the
    // link it started is still being made with a slow server) and another that connects right
    // after it: the link connects once and serves the second, whose line waits for the link.
    void CheckClientAfterConnectAndClose()
    {
        struct Row
        {
            const char* what;
            const char* delay;   // of every answer of the server, in milliseconds
            int closeAfter;      // when the first client closes, in milliseconds
        };
        const Row rows[] = {{"the first client closes at once", "20", 0},
                            {"the first client closes while the link is being made", "300", 600}};
        for (const Row& row : rows)
        {
            Simulator simulator;
            Assert(180, StartSimulator(simulator, {"-delay", row.delay}), "The simulator did not start");
            MillSession session(this, simulator.GetPort());
            Assert(181, session.Connect(), ("The Mill link did not connect to the simulator; log:\n" + session.Rows()).c_str());
            session.machine.OnEvent(OrvaneMillInterface::CODE_DISCONNECT, nullptr);
            const size_t before = Lines(ReadFile(m_record)).size();
            RawClient first;
            RawClient second;
            first.ConnectAndSend(session.port, "");
            if (row.closeAfter == 0)
                first.Close();
            second.ConnectAndSend(session.port, "G01 X3 Y3 Z3\r\n");
            platform::Thread closer;
            closer.Start(
                [&]
                {
                    platform::Clock::Sleep(row.closeAfter);
                    first.Close();
                });
            const bool sent = PumpUntil([&] { return ReadFile(m_record).find("GoTo(X(3), Y(3), Z(3))") != std::string::npos; },
                                        30000);
            closer.Wait();
            Assert(192, sent, (std::string(row.what) + ": the second client's line should reach the server; log:\n" +
                               session.Rows()).c_str());
            int sessions = 0;
            for (const std::string& command : Commands(Lines(ReadFile(m_record)), before))
                sessions += command == "StartSession()" ? 1 : 0;
            Assert(193, sessions == 1, (std::string(row.what) + ": the link is made once, not " + std::to_string(sessions) +
                                        " times; log:\n" + session.Rows()).c_str());
        }
    }

    // The panel's Disconnect and then Connect (to a server that answers) pressed while the
    // link still waits for a server that cannot take it yet: they run once that connect has
    // ended, so it fails on its own and the second connect serves; nothing the first connect
    // used is freed under it.
    void CheckPanelDuringConnect()
    {
        Simulator simulator;
        Assert(200, StartSimulator(simulator), "The simulator did not start");
        FullListener waiting;
        const int waitingPort = waiting.Open();
        Assert(201, waitingPort > 0, "A listener with a full queue should open");
        MillSession session(this, waitingPort);
        // The connect's first attempt is refused soon after it has begun to wait.
        platform::Thread refuser;
        refuser.Start(
            [&]
            {
                WaitConnectPending(waitingPort, 30000);
                waiting.CloseListener();
            });
        bool connectReturned = false;
        bool pressedInside = false;
        bool pressed = false;
        unsigned char secondConnected = 0;
        platform::Timer panel;
        panel.Start(0, [&] {
            pressedInside = !connectReturned;
            session.machine.OnEvent(OrvaneMillInterface::CODE_DISCONNECT, nullptr);
            vekConfig().WriteSectionString("Mill", "PORT", std::to_string(simulator.GetPort()).c_str());
            session.machine.OnEvent(OrvaneMillInterface::CODE_CONNECT, &secondConnected);
            pressed = true;
        });
        const bool firstConnected = session.Connect();
        connectReturned = true;
        PumpUntil([&] { return pressed; });
        refuser.Wait();
        Assert(202, !firstConnected && pressed && !pressedInside,
               ("The panel's buttons should run after the waiting connect, which fails; the connect " +
                std::string(firstConnected ? "succeeded" : "failed") + ", the buttons ran " +
                (pressed ? (pressedInside ? "inside it" : "after it") : "never") + "; log:\n" + session.Rows())
                   .c_str());
        Assert(203, secondConnected != 0 && session.machine.GetProxyMGR()->IsServerConnected(),
               ("The Connect pressed afterwards should connect to the server that answers; log:\n" + session.Rows()).c_str());
    }
};

VEK_REGISTER_UTEST(OrvaneMillSessionTest);
