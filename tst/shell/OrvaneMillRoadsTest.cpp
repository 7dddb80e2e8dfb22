// The machine's promise on every road that feeds it, through the main window in this process
// with the real Mill link in front of the I++ server simulator: the Mill panel's run and a
// G-code client on the link's port. A move the machine refuses (severity 2 or more, with or
// without blanks after the error's commas) or its emergency stop (E0000) stops the lines that
// follow: the link never clears the error itself, what had gone ahead is aborted (AbortE) and
// said, and whoever fed the lines is told which line and why. A client's lines never go
// between a running program's. A Stop and SIGTERM during a run of arcs of thousands of points
// at a slow machine act within the README's bound, the window answering all along. A refused
// line is named by the refused command's tag, and a jog left waiting by a Stop never moves
// inside the next run. A Run pressed, or a client's line sent, right after a Stop, while the
// machine has still to answer the stop's AbortE, neither loses the run's refusals nor moves the
// machine behind the stop. A Jog, Move To or Home pressed while a client's lines go is refused,
// never sent between the client's moves. A panel run's left-out axes start where the machine
// stands, also after a jog shorter than the distance at which the machine reports its moves.

#include "OrvaneMillRunFixture.h"

#include "plClock.h"
#include "vekMillProxyMGR.h"
#include "vekMillServerEvents.h"

#include <cstdint>
#include <sys/socket.h>

class OrvaneMillRoadsTest : public OrvaneMillRunFixture
{
public:
    bool Run() override
    {
        return RunCases("OrvaneMillRoadsTest",
                        [this]
                        {
                            CheckClientRefusals(10);
                            CheckClientDuringRun(60);
                            CheckStopsOnLongArcs(80);
                            CheckRefusedLineNamed(120);
                            CheckBlanklessErrorStopsRun(140);
                            CheckAbortAhead(160);
                            CheckJogBeforeRun(180);
                            CheckClientOnlyLineRefused(200);
                            CheckRunWhileClientFeeds(220);
                            CheckClientStepsOff(240);
                            CheckErrorBetweenClientLines(260);
                            CheckSignalOnClientArcs(270);
                            CheckStopReachesClient(400);
                            CheckTagsWrapPastOpen(330);
                            CheckCommandsWhileStopping(340);
                            CheckMovesWhileClientFeeds(360);
                            CheckRunStartAfterShortJog(6100);
                        });
    }

private:
    // The README's bound for a stop to reach the machine and for the window to answer, in ms.
    static constexpr uint32_t STOP_BOUND_MS = 1000;
    // Checked with a generous margin: the machine is busy with other builds and tests.
    static constexpr uint32_t MARGIN = 5;
    // The bound as checked; none in a build whose speed means nothing (the sanitizers).
    static uint32_t CheckedBound() { return AreTimedChecksSkipped() ? UINT32_MAX / 2 : STOP_BOUND_MS * MARGIN; }

    // The longest the window went without handling a message while it is measured.
    class Heartbeat
    {
    public:
        void Begin()
        {
            m_last = platform::Clock::TickCount();
            m_longest = 0;
            Beat();
        }
        void End() { m_timer.Stop(); }
        uint32_t Longest() const { return m_longest; }

    private:
        platform::Timer m_timer;
        uint32_t m_last = 0;
        uint32_t m_longest = 0;
        void Beat()
        {
            const uint32_t now = platform::Clock::TickCount();
            m_longest = std::max(m_longest, now - m_last);
            m_last = now;
            m_timer.Start(20, [this] { Beat(); });
        }
    };

    static std::string ClientProgram(int lines)
    {
        std::string program;
        for (int i = 1; i <= lines; ++i)
            program += "N" + std::to_string(i) + " G01 X" + std::to_string(10000 + i) + " Y0 Z0\r\n";
        return program;
    }

    // The moves a G-code client's program sent (X beyond 10000) among the lines the server took.
    int ClientMoves() const { return Count(ReadAll(m_record), "GoTo(X(1"); }

    // Twenty lines of a second client, sent while the first holds the port (X from -711 on).
    static std::string WaiterProgram()
    {
        std::string program;
        for (int i = 1; i <= 20; ++i)
            program += "N" + std::to_string(i) + " G01 X-" + std::to_string(710 + i) + " Y0 Z0\r\n";
        return program;
    }

    // A client that waited behind another for the port when the link stopped is told in one
    // error line that its lines were not sent and why, and none of them reached the machine.
    // The log, when one is given, names the client.
    void CheckWaiterTold(OrvaneLinkTestKit::RawClient& waiter, const std::string& why, const std::string& log,
                         const std::string& what, int check)
    {
        PumpUntil([&] { return Contains(waiter.Poll(), "\n"); }, 30000);
        const std::string told = waiter.Poll();
        const std::string record = ReadAll(m_record);
        Assert(check,
               Contains(told, "! ") && Contains(told, "were not sent to the machine: " + why) &&
                   !Contains(record, "X(-71") && (log.empty() || Contains(log, "waited on port")),
               (what +
                ": the client waiting for the port should be told its lines were not sent, and why, none of "
                "them should reach the machine, and the log should name it; it got \"" +
                told + "\"; the server took:\n" + Tail(record) + "\nthe log:\n" + Tail(log))
                   .c_str());
    }

    // Waits until the record stops growing.
    void Settle()
    {
        for (size_t seen = 0; seen != ReadAll(m_record).size();)
        {
            seen = ReadAll(m_record).size();
            PumpUntil([] { return false; }, 1000);
        }
    }

    struct RefusalRow
    {
        const char* what;
        std::vector<std::string> rules;
        // What the client must be told besides its line.
        const char* told;
    };

    // A client streams 3,000 lines in one write; the machine refuses its 300th move, or stops
    // in an emergency once it has taken it. The lines after it stop, the link never clears the
    // error, the client is told its line and the machine's text; a second client's line is
    // refused while the error stands.
    void CheckClientRefusals(int check)
    {
        const RefusalRow rows[] = {
            {"a collision on a client's move",
             {"-linedelay", "3", "-errornth", "GoTo", "300", "Error(3, 1004, \"GoTo\", \"Collision detected\")"},
             "Collision detected"},
            {"an emergency stop (E0000) during a client's moves",
             {"-linedelay", "3", "-abortnth", "GoTo", "300",
              "Error(3, 0515, \"Emergency stop\", \"Machine in Error State\")"},
             "Emergency stop"},
            {"a refusal without blanks after its commas",
             {"-linedelay", "3", "-errornth", "GoTo", "300", "Error(2,1003,\"SimRefused\",\"Sim_refused\")"},
             "SimRefused"},
        };
        for (const RefusalRow& row : rows)
        {
            CheckClientRefusal(row, check);
            check += 15;
        }
    }

    void CheckClientRefusal(const RefusalRow& row, int check)
    {
        constexpr int LINES = 3000;
        const std::string what = row.what;
        Simulator simulator;
        if (!StartSimulator(simulator, check, "record-refusal.txt", row.rules))
            return;
        OrvaneFrame frame;
        if (!OpenListening(frame, check + 1, what))
            return;
        const int clearedBefore = Count(ReadAll(m_record), "ClearAllErrors");
        OrvaneLinkTestKit::RawClient client;
        Assert(check + 2, client.ConnectAndSend(m_clientPort, ClientProgram(LINES)),
               (what + ": the client should connect and send").c_str());
        PumpUntil([&] { return Contains(client.Poll(), "line 300 (") || ClientMoves() >= LINES; }, 120000);
        Settle();
        const std::string told = client.Poll();
        // One client a port at a time: the next is served once this one has gone.
        client.Close();
        const std::string record = ReadAll(m_record);
        const std::string log = LogText(*frame.GetCommandView()->GetDialog());
        const int moves = ClientMoves();
        Assert(check + 3, Count(record, "ClearAllErrors") == clearedBefore,
               (what + ": the link should leave the machine's error standing, not clear it; the server took:\n" +
                Tail(record))
                   .c_str());
        Assert(check + 4, moves >= 300 && moves <= 300 + vekMillServerInterface::COMMANDS_AHEAD,
               (what +
                ": the lines after the refused one should stop (at most the window sent ahead); the server took " +
                std::to_string(moves) + " moves:\n" + Tail(record))
                   .c_str());
        Assert(check + 5, Contains(told, "line 300 (\"N300 G01 X10300 Y0 Z0\")") && Contains(told, row.told),
               (what + ": the client should be told its line and the machine's text; it got \"" + told + "\"").c_str());
        Assert(check + 6, Contains(log, "line 300 (") && Contains(log, row.told),
               (what + ": the log should name the line and the machine's text; the log:\n" + Tail(log)).c_str());
        // While the error stands, another client's line is refused, never sent.
        OrvaneLinkTestKit::RawClient second;
        second.ConnectAndSend(m_clientPort, "N1 G01 X77.7 Y0 Z0\r\n");
        PumpUntil([&] { return Contains(second.Poll(), "stands"); }, 30000);
        PumpUntil([] { return false; }, 500);
        Assert(check + 7, Contains(second.Poll(), "line 1 (") && !Contains(ReadAll(m_record), "X(77.7"),
               (what + ": a client's line while the error stands should be refused and told; it got \"" +
                second.Poll() + "\"; the server took:\n" + Tail(ReadAll(m_record)))
                   .c_str());
        frame.CloseFrame();
    }

    // A client's line refused at once, as the link takes it: a client's only move refused
    // before its acknowledgement, an arc of thousands of points (after a move to its start)
    // refused at its first point, an emergency stop at the arc's first point. The refusal arrives while the line's commands
    // are still being sent: the link never clears the error, sends nothing of the line beyond
    // the window, and tells the client its line.
    void CheckClientOnlyLineRefused(int check)
    {
        struct Row
        {
            const char* what;
            const char* first;
            // The refused line when the first is not.
            const char* refused;
            std::vector<std::string> rules;
            const char* told;
        };
        const Row rows[] = {
            {"a move refused before its acknowledgement",
             "N1 G01 X10001 Y0 Z0",
             "",
             {"-refuse", "GoTo", "Error(3, 1004, \"GoTo\", \"Collision detected\")"},
             "Collision detected"},
            {"an arc of 3,142 points refused at its first point",
             "N1 G01 X0 Y0 Z0",
             "N2 G02 X1000 Y0 CR=500",
             {"-errornth", "GoTo", "2", "Error(3, 1004, \"GoTo\", \"Collision detected\")"},
             "Collision detected"},
            {"an emergency stop at an arc's first point",
             "N1 G01 X0 Y0 Z0",
             "N2 G02 X1000 Y0 CR=500",
             {"-abortnth", "GoTo", "2", "Error(3, 0515, \"Emergency stop\", \"Machine in Error State\")"},
             "Emergency stop"},
        };
        for (const Row& row : rows)
        {
            const std::string what = row.what;
            Simulator simulator;
            if (!StartSimulator(simulator, check, "record-only-line.txt", row.rules))
                return;
            OrvaneFrame frame;
            if (!OpenListening(frame, check + 1, what))
                return;
            const int clearedBefore = Count(ReadAll(m_record), "ClearAllErrors");
            OrvaneLinkTestKit::RawClient client;
            const std::string refused = *row.refused != 0 ? row.refused : row.first;
            const std::string number = *row.refused != 0 ? "2" : "1";
            std::string lines = std::string(row.first) + "\r\n";
            if (*row.refused != 0)
                lines += refused + "\r\n";
            Assert(check + 2, client.ConnectAndSend(m_clientPort, lines),
                   (what + ": the client should connect and send").c_str());
            PumpUntil(
                [&]
                {
                    return Contains(client.Poll(), "line " + number + " (") ||
                           Count(ReadAll(m_record), "ClearAllErrors") > clearedBefore;
                },
                60000);
            Settle();
            const std::string told = client.Poll();
            const std::string record = ReadAll(m_record);
            Assert(check + 3, Count(record, "ClearAllErrors") == clearedBefore,
                   (what + ": the link should leave the machine's error standing, not clear it; the server took:\n" +
                    Tail(record))
                       .c_str());
            Assert(check + 4, Count(record, "GoTo(") <= vekMillServerInterface::COMMANDS_AHEAD + 1,
                   (what + ": nothing beyond the window should be sent after the refusal; the server took " +
                    std::to_string(Count(record, "GoTo(")) + " moves:\n" + Tail(record))
                       .c_str());
            Assert(check + 5, Contains(told, "line " + number + " (\"" + refused + "\")") && Contains(told, row.told),
                   (what + ": the client should be told its line and the machine's text; it got \"" + told + "\"")
                       .c_str());
            client.Close();
            frame.CloseFrame();
            check += 6;
        }
    }

    // A client sends five moves while the panel runs a program: they are refused with an error
    // line to the client, never sent between the program's lines.
    void CheckClientDuringRun(int check)
    {
        Simulator simulator;
        if (!StartSimulator(simulator, check, "record-during.txt"))
            return;
        OrvaneFrame frame;
        if (!OpenConnected(frame, check + 1, "a client during a run"))
            return;
        vekDlgMill& panel = *frame.GetMillPanel();
        auto* machine = dynamic_cast<OrvaneMillInterface*>(frame.GetInterface());
        PumpUntil([&] { return machine->IsListening(); }, 30000);
        Press(panel, vekDlgMill::IDC_RUN_LAST);
        PumpUntil([&] { return Taken() >= 5; }, 60000);
        OrvaneLinkTestKit::RawClient client;
        std::string lines;
        for (int i = 901; i <= 905; ++i)
            lines += "N" + std::to_string(i) + " G01 X111." + std::to_string(i - 900) + " Y0 Z10\r\n";
        Assert(check + 2, client.ConnectAndSend(m_clientPort, lines), "the client should connect and send");
        PumpUntil([&] { return !machine->IsRunning(); }, 120000);
        PumpUntil([&] { return Contains(client.Poll(), "line 5 ("); }, 30000);
        const std::string record = ReadAll(m_record);
        Assert(check + 3,
               !Contains(record, "X(111.") && !Contains(record, "Z(10)") &&
                   Contains(record, "GoTo(X(1200), Y(0), Z(0))"),
               ("a client's lines during a run should never reach the server, and the program should run as written; "
                "the server "
                "took:\n" +
                Tail(record))
                   .c_str());
        const std::string told = client.Poll();
        Assert(check + 4,
               Contains(told, "line 1 (\"N901") && Contains(told, "line 5 (\"N905") &&
                   Contains(told, "program is running"),
               ("the client should be told each line was refused because a program runs; it got \"" + told + "\"")
                   .c_str());
        Assert(check + 5, Str(panel.GetRunOutcome()).empty(),
               ("the run should end as a clean one; it said \"" + Str(panel.GetRunOutcome()) + "\"").c_str());
        frame.CloseFrame();
    }

    // Eight half circles of radius 500 mm (about 3,000 points a line) at a machine taking 20 ms
    // a command: a Stop or SIGTERM 3 s in acts within the bound, the window answering all
    // along, AbortE reaches the machine and no move is written after the stop.
    void CheckStopsOnLongArcs(int check)
    {
        std::string program = "N1 G01 X0 Y0 Z0\n";
        for (int i = 0; i < 8; ++i)
            program += "N" + std::to_string(i + 2) + (i % 2 == 0 ? " G02 X1000 Y0 CR=500\n" : " G02 X0 Y0 CR=500\n");
        m_scratch->WriteFile("arcs.nc", program.c_str());
        for (const bool bySignal : {false, true})
        {
            const std::string what = bySignal ? "SIGTERM during a run of long arcs" : "Stop during a run of long arcs";
            Simulator simulator;
            if (!StartSimulator(simulator, check, "record-arcs.txt", {"-delay", "20"}))
                return;
            OrvaneFrame frame;
            if (!OpenConnected(frame, check + 1, what))
                return;
            vekDlgMill& panel = *frame.GetMillPanel();
            auto* machine = dynamic_cast<OrvaneMillInterface*>(frame.GetInterface());
            panel.SetProgramFile(vekFileName(Str(*m_scratch / "arcs.nc").c_str()));
            Heartbeat heartbeat;
            heartbeat.Begin();
            Press(panel, vekDlgMill::IDC_RUN_LAST);
            const uint32_t started = platform::Clock::TickCount();
            PumpUntil([&] { return platform::Clock::TickCount() - started >= 3000; }, 60000);
            Assert(check + 2, machine->IsRunning() && heartbeat.Longest() <= CheckedBound(),
                   (what + ": the window should answer during the run; it was held " +
                    std::to_string(heartbeat.Longest()) + " ms")
                       .c_str());
            const int lastTag = machine->GetServerInterface()->GetLastCommandTag();
            const uint32_t stopped = platform::Clock::TickCount();
            if (bySignal)
            {
                heartbeat.End();
                StopBySignal(frame, SIGTERM);
                const uint32_t took = platform::Clock::TickCount() - stopped;
                Assert(check + 3, !frame.IsCreated() && took <= CheckedBound() + vekMillProxyMGR::ABORT_WAIT_MS,
                       (what + ": the program should end within the bound; it took " + std::to_string(took) + " ms")
                           .c_str());
                PumpUntil([&] { return !simulator.IsRunning() || Contains(ReadAll(m_record), "AbortE()"); }, 60000);
                Settle();
                const std::string record = ReadAll(m_record);
                Assert(check + 4,
                       Contains(record, "AbortE()") &&
                           !Contains(record.substr(record.find("AbortE()")), "ClearAllErrors"),
                       (what + ": the machine should be sent AbortE and its answer left standing; the server took:\n" +
                        Tail(record))
                           .c_str());
            }
            else
            {
                Press(panel, vekDlgMill::IDC_RUN_LAST);
                PumpUntil([&] { return !machine->IsRunning(); }, 60000);
                const uint32_t took = platform::Clock::TickCount() - stopped;
                PumpUntil([&] { return Contains(ReadAll(m_record), "AbortE()"); }, 60000);
                PumpUntil([] { return false; }, 1000);
                heartbeat.End();
                Assert(
                    check + 5, !machine->IsRunning() && took <= CheckedBound() && heartbeat.Longest() <= CheckedBound(),
                    (what + ": the Stop should act within the bound with the window answering; it took " +
                     std::to_string(took) + " ms, the window was held " + std::to_string(heartbeat.Longest()) + " ms")
                        .c_str());
                Assert(check + 6,
                       Contains(ReadAll(m_record), "AbortE()") &&
                           machine->GetServerInterface()->GetLastCommandTag() == lastTag,
                       (what + ": AbortE and no further move should follow the Stop; the server took:\n" +
                        Tail(ReadAll(m_record)))
                           .c_str());
                frame.CloseFrame();
            }
            check += 10;
        }
    }

    // Line 15 only sets the speed and its SetProp waits after a warning; the move of line 17
    // (the 16th) is refused: the refused line is named by the refused command's tag, not
    // guessed from what is open.
    void CheckRefusedLineNamed(int check)
    {
        std::string program;
        for (int i = 1; i <= 20; ++i)
            program += "N" + std::to_string(i) +
                       (i == 15 ? std::string(" F600") : " G01 X" + std::to_string(1000 + i) + " Y0 Z0") + "\n";
        m_scratch->WriteFile("named.nc", program.c_str());
        Simulator simulator;
        if (!StartSimulator(simulator, check, "record-named.txt",
                            {"-delay", "30", "-erroropen", "SetProp", "1", "Error(1, 0504, \"Slow\", \"Warning\")",
                             "-errornth", "GoTo", "16", "Error(3, 0510, \"Move refused\", \"Bad property\")"}))
            return;
        OrvaneFrame frame;
        if (!OpenConnected(frame, check + 1, "a refused line named"))
            return;
        vekDlgMill& panel = *frame.GetMillPanel();
        auto* machine = dynamic_cast<OrvaneMillInterface*>(frame.GetInterface());
        panel.SetProgramFile(vekFileName(Str(*m_scratch / "named.nc").c_str()));
        Press(panel, vekDlgMill::IDC_RUN_LAST);
        PumpUntil([&] { return !machine->IsRunning(); }, 60000);
        // The outcome is told on a turn of its own.
        PumpUntil([] { return false; }, 200);
        const std::string outcome = Str(panel.GetRunOutcome());
        Assert(check + 2, Contains(outcome, "refused line 17 (") && Contains(outcome, "Move refused"),
               ("the refused line should be named by its command's tag, line 17; the panel said \"" + outcome +
                "\"; the server took:\n" + Tail(ReadAll(m_record)))
                   .c_str());
        frame.CloseFrame();
    }

    // The panel's run, refused with an error line that has no blanks after its commas: the
    // run stops there as with blanks.
    void CheckBlanklessErrorStopsRun(int check)
    {
        Simulator simulator;
        if (!StartSimulator(
                simulator, check, "record-blankless.txt",
                {"-linedelay", "30", "-errornth", "GoTo", "3", "Error(2,1003,\"SimRefused\",\"Sim_refused\")"}))
            return;
        OrvaneFrame frame;
        if (!OpenConnected(frame, check + 1, "a blank-less error"))
            return;
        vekDlgMill& panel = *frame.GetMillPanel();
        auto* machine = dynamic_cast<OrvaneMillInterface*>(frame.GetInterface());
        const int clearedBefore = Count(ReadAll(m_record), "ClearAllErrors");
        Press(panel, vekDlgMill::IDC_RUN_LAST);
        PumpUntil([&] { return !machine->IsRunning(); }, 120000);
        PumpUntil([] { return false; }, 200);
        const std::string outcome = Str(panel.GetRunOutcome());
        const std::string record = ReadAll(m_record);
        Assert(check + 2,
               Contains(outcome, "line 3 (") && Contains(outcome, "SimRefused") && !Contains(record, "GoTo(X(1200") &&
                   Count(record, "ClearAllErrors") == clearedBefore,
               ("an error without blanks after its commas should stop the run at its line, the error left standing; "
                "the panel said \"" +
                outcome + "\"; the server took:\n" + Tail(record))
                   .c_str());
        frame.CloseFrame();
    }

    // A move refused while the lines after it had gone ahead: they are aborted (AbortE after the
    // refusal), and the outcome says which had gone, never that nothing after it was sent.
    void CheckAbortAhead(int check)
    {
        Simulator simulator;
        if (!StartSimulator(
                simulator, check, "record-ahead.txt",
                {"-delay", "100", "-errornth", "GoTo", "6", "Error(3, 0510, \"Move refused\", \"Bad property\")"}))
            return;
        OrvaneFrame frame;
        if (!OpenConnected(frame, check + 1, "lines sent ahead of a refusal"))
            return;
        vekDlgMill& panel = *frame.GetMillPanel();
        auto* machine = dynamic_cast<OrvaneMillInterface*>(frame.GetInterface());
        Press(panel, vekDlgMill::IDC_RUN_LAST);
        PumpUntil([&] { return !machine->IsRunning(); }, 60000);
        PumpUntil([&] { return Contains(ReadAll(m_record), "AbortE()"); }, 30000);
        Settle();
        const std::string record = ReadAll(m_record);
        const std::string outcome = Str(panel.GetRunOutcome());
        const bool ahead = Contains(record, "GoTo(X(1007");
        Assert(
            check + 2, ahead,
            ("the lines after the refused one should have gone ahead for this case; the server took:\n" + Tail(record))
                .c_str());
        Assert(
            check + 3, Contains(record, "AbortE()") && record.find("AbortE()") > record.find("GoTo(X(1006"),
            ("what had gone ahead of the refused line should be aborted; the server took:\n" + Tail(record)).c_str());
        Assert(check + 4,
               Contains(outcome, "line 6 (") && !Contains(outcome, "nothing after it was sent") &&
                   (Contains(outcome, "lines 7 to") || Contains(outcome, "line 7 had gone")) &&
                   Contains(outcome, "aborted"),
               ("the box should say which lines had gone ahead and were aborted; it said \"" + outcome + "\"").c_str());
        frame.CloseFrame();
    }

    // Stop on a server that takes 0.6 s a command, a Jog, then Run at once: the jog's move is
    // dropped, never sent inside the run.
    void CheckJogBeforeRun(int check)
    {
        std::string program;
        for (int i = 1; i <= 6; ++i)
            program += "N" + std::to_string(i) + " G01 X" + std::to_string(1000 + i) + " Y0 Z0\n";
        m_scratch->WriteFile("short.nc", program.c_str());
        Simulator simulator;
        if (!StartSimulator(simulator, check, "record-jogrun.txt", {"-delay", "600"}))
            return;
        OrvaneFrame frame;
        if (!OpenConnected(frame, check + 1, "jog before a run"))
            return;
        vekDlgMill& panel = *frame.GetMillPanel();
        auto* machine = dynamic_cast<OrvaneMillInterface*>(frame.GetInterface());
        panel.SetProgramFile(vekFileName(Str(*m_scratch / "short.nc").c_str()));
        Press(panel, vekDlgMill::IDC_RUN_LAST);
        PumpUntil([&] { return Taken() >= 2; }, 60000);
        Press(panel, vekDlgMill::IDC_RUN_LAST);
        PumpUntil([&] { return !machine->IsRunning(); }, 60000);
        panel.GetControl(vekDlgMill::IDC_JOG_STEP)->SetText("7");
        Press(panel, vekDlgMill::IDC_JOG_X + 2);
        Press(panel, vekDlgMill::IDC_RUN_LAST);
        Assert(check + 2, machine->IsRunning(), "the second run should start");
        PumpUntil([&] { return !machine->IsRunning(); }, 120000);
        PumpUntil([&] { return PendingCommands(*machine) == 0; }, 60000);
        Settle();
        const std::string record = ReadAll(m_record);
        Assert(check + 3, !Contains(record, "Z(7") && Contains(record, "GoTo(X(1006"),
               ("a jog still waiting when Run is pressed should be dropped, never sent inside the run; the server "
                "took:\n" +
                Tail(record))
                   .c_str());
        frame.CloseFrame();
    }

    // One step off the client's refusal: a warning (severity 1) just before the machine stops in
    // an emergency, and a client that half-closes after its lines (as `nc -N` does). The warning
    // goes on without the link clearing anything, the stop after it still stops the lines, and
    // the client that half-closed is still told which line was refused.
    void CheckClientStepsOff(int check)
    {
        constexpr int LINES = 300;
        struct Row
        {
            const char* what;
            std::vector<std::string> rules;
            bool halfClose;
            int refused;
            const char* told;
        };
        const Row rows[] = {
            {"a warning, then an emergency stop two moves later",
             {"-delay", "20", "-errornth", "GoTo", "10", "Error(1, 0504, \"Slow\", \"Warning\")", "-abortnth", "GoTo",
              "12", "Error(3, 0515, \"Emergency stop\", \"Machine in Error State\")"},
             false,
             12,
             "Emergency stop"},
            {"a warning, then a severity 2 stop two moves later",
             {"-delay", "20", "-errornth", "GoTo", "10", "Error(1, 0504, \"Slow\", \"Warning\")", "-abortnth", "GoTo",
              "12", "Error(2, 0515, \"Stopped\", \"Machine in Error State\")"},
             false,
             12,
             "Stopped"},
            {"a collision for a client that half-closed after its lines",
             {"-linedelay", "3", "-errornth", "GoTo", "100", "Error(3, 1004, \"GoTo\", \"Collision detected\")"},
             true,
             100,
             "Collision detected"},
        };
        for (const Row& row : rows)
        {
            const std::string what = row.what;
            Simulator simulator;
            if (!StartSimulator(simulator, check, "record-step-off.txt", row.rules))
                return;
            OrvaneFrame frame;
            if (!OpenListening(frame, check + 1, what))
                return;
            const int clearedBefore = Count(ReadAll(m_record), "ClearAllErrors");
            OrvaneLinkTestKit::RawClient client;
            Assert(check + 2, client.ConnectAndSend(m_clientPort, ClientProgram(LINES)),
                   (what + ": the client should connect and send").c_str());
            if (row.halfClose)
                shutdown(client.Descriptor(), SHUT_WR);
            const std::string line = "line " + std::to_string(row.refused) + " (";
            PumpUntil([&] { return Contains(client.Poll(), line) || ClientMoves() >= LINES; }, 120000);
            Settle();
            const std::string told = client.Poll();
            const std::string record = ReadAll(m_record);
            const int moves = ClientMoves();
            Assert(check + 3, Count(record, "ClearAllErrors") == clearedBefore,
                   (what + ": the link should clear nothing itself; the server took:\n" + Tail(record)).c_str());
            Assert(check + 4, moves >= row.refused && moves <= row.refused + vekMillServerInterface::COMMANDS_AHEAD,
                   (what + ": the lines after the refused one should stop; the server took " + std::to_string(moves) +
                    " moves:\n" + Tail(record))
                       .c_str());
            Assert(check + 5, Contains(told, line) && Contains(told, row.told),
                   (what + ": the client should be told its line and the machine's text; it got \"" + told + "\"")
                       .c_str());
            client.Close();
            frame.CloseFrame();
            check += 6;
        }
    }

    // A client that sends a line at a time: the machine stops in an emergency (E0000) after its
    // line has completed, before the next comes. The link clears nothing, the client is told,
    // and its next line is refused while the error stands.
    void CheckErrorBetweenClientLines(int check)
    {
        Simulator simulator;
        if (!StartSimulator(simulator, check, "record-between.txt",
                            {"-event", "SetProp", "! Error(3, 0515, \"Emergency stop\", \"Machine in Error State\")"}))
            return;
        OrvaneFrame frame;
        if (!OpenListening(frame, check + 1, "an emergency stop between a client's lines"))
            return;
        auto* machine = dynamic_cast<OrvaneMillInterface*>(frame.GetInterface());
        const int clearedBefore = Count(ReadAll(m_record), "ClearAllErrors");
        OrvaneLinkTestKit::RawClient client;
        Assert(check + 2, client.ConnectAndSend(m_clientPort, "N1 G01 X10001 Y0 Z0\r\nN2 F600\r\n"),
               "the client should connect and send");
        PumpUntil([&] { return Contains(ReadAll(m_record), "SetProp") && PendingCommands(*machine) == 0; }, 60000);
        Settle();
        client.Send("N3 G01 X10003 Y0 Z0\r\n");
        PumpUntil([&] { return Contains(client.Poll(), "line 3 (") || ClientMoves() >= 2; }, 30000);
        Settle();
        const std::string record = ReadAll(m_record);
        const std::string told = client.Poll();
        Assert(check + 3, Count(record, "ClearAllErrors") == clearedBefore && !Contains(record, "X(10003"),
               ("after an emergency stop between a client's lines the link should clear nothing and send nothing "
                "more; the server took:\n" +
                Tail(record))
                   .c_str());
        Assert(check + 4, Contains(told, "Emergency stop") && Contains(told, "line 3 ("),
               ("the client should be told of the machine's error and its next line refused; it got \"" + told + "\"")
                   .c_str());
        client.Close();
        frame.CloseFrame();
    }

    // A G-code client streams arcs of about 3,000 points to a machine taking 20 ms a command; a
    // signal 3 s in ends the program within the bound: AbortE reaches the machine, no move
    // follows it, the link does not clear the machine's answer to it, and the client is told
    // which of its lines were stopped before its connection closes.
    void CheckSignalOnClientArcs(int check)
    {
        std::string program = "N1 G01 X0 Y0 Z0\r\n";
        for (int i = 0; i < 8; ++i)
            program +=
                "N" + std::to_string(i + 2) + (i % 2 == 0 ? " G02 X1000 Y0 CR=500\r\n" : " G02 X0 Y0 CR=500\r\n");
        const std::pair<int, const char*> rows[] = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}};
        for (const auto& [signal, name] : rows)
        {
            const std::string what = std::string(name) + " while a client feeds long arcs";
            Simulator simulator;
            if (!StartSimulator(simulator, check, "record-client-arcs.txt", {"-delay", "20"}))
                return;
            OrvaneFrame frame;
            if (!OpenListening(frame, check + 1, what))
                return;
            OrvaneLinkTestKit::RawClient client;
            Assert(check + 2, client.ConnectAndSend(m_clientPort, program),
                   (what + ": the client should send").c_str());
            // A second client waits behind the first for the port.
            PumpUntil([&] { return Contains(ReadAll(m_record), "GoTo("); }, 60000);
            OrvaneLinkTestKit::RawClient waiter;
            Assert(check + 6, waiter.ConnectAndSend(m_clientPort, WaiterProgram()),
                   (what + ": the waiting client should connect and send").c_str());
            const uint32_t started = platform::Clock::TickCount();
            PumpUntil([&] { return platform::Clock::TickCount() - started >= 3000; }, 60000);
            const uint32_t stopped = platform::Clock::TickCount();
            StopBySignal(frame, signal);
            const uint32_t took = platform::Clock::TickCount() - stopped;
            Assert(
                check + 3, !frame.IsCreated() && took <= CheckedBound() + vekMillProxyMGR::ABORT_WAIT_MS,
                (what + ": the program should end within the bound; it took " + std::to_string(took) + " ms").c_str());
            PumpUntil([&] { return !simulator.IsRunning() || Contains(ReadAll(m_record), "AbortE()"); }, 60000);
            Settle();
            const std::string record = ReadAll(m_record);
            const size_t abort = record.find("AbortE()");
            const std::string after = abort == std::string::npos ? std::string() : record.substr(abort);
            Assert(check + 4,
                   abort != std::string::npos && !Contains(after, "GoTo(") && !Contains(after, "ClearAllErrors"),
                   (what +
                    ": AbortE should reach the machine, with no move after it and its answer left standing; the "
                    "server took:\n" +
                    Tail(record))
                       .c_str());
            const std::string told = client.Poll();
            Assert(check + 5,
                   Contains(told, "2 (\"N2 G02 X1000 Y0 CR=500\")") &&
                       Contains(told, "stopped: the program is stopping; what"),
                   (what + ": the client should be told its lines were stopped, and why; it got \"" + told + "\"")
                       .c_str());
            CheckWaiterTold(waiter, "the program is stopping", std::string(), what, check + 7);
            client.Close();
            check += 8;
        }
    }
    // A client's move to X-500, a half circle of radius 100 mm to X-300 (about 300 points) and
    // moves after it, at a machine taking 20 ms a command.
    static std::string ClientArcProgram()
    {
        std::string lines = "N1 G01 X-500 Y0 Z0\r\nN2 G02 X-300 Y0 CR=100\r\n";
        for (int i = 3; i <= 12; ++i)
            lines += "N" + std::to_string(i) + " G01 X-" + std::to_string(300 - i) + " Y0 Z0\r\n";
        return lines;
    }

    // Run pressed while a client's arc still goes to the machine: the run is refused with its
    // reason, nothing of the program (not its position query) goes between the client's moves,
    // the client's program runs to its end untouched, and a Run once it has ended runs.
    void CheckRunWhileClientFeeds(int check)
    {
        std::string program;
        for (int i = 1; i <= 5; ++i)
            program += "N" + std::to_string(i) + " G01 X" + std::to_string(1000 + i) + " Y0 Z0\n";
        m_scratch->WriteFile("after.nc", program.c_str());
        Simulator simulator;
        if (!StartSimulator(simulator, check, "record-run-feeding.txt", {"-delay", "20"}))
            return;
        OrvaneFrame frame;
        if (!OpenConnected(frame, check + 1, "Run while a client feeds"))
            return;
        vekDlgMill& panel = *frame.GetMillPanel();
        auto* machine = dynamic_cast<OrvaneMillInterface*>(frame.GetInterface());
        panel.SetProgramFile(vekFileName(Str(*m_scratch / "after.nc").c_str()));
        PumpUntil([&] { return machine->IsListening(); }, 30000);
        OrvaneLinkTestKit::RawClient client;
        Assert(check + 2, client.ConnectAndSend(m_clientPort, ClientArcProgram()),
               "the client should connect and send");
        PumpUntil([&] { return Count(ReadAll(m_record), "GoTo(") >= 20; }, 60000);
        const size_t pressedAt = ReadAll(m_record).size();
        Press(panel, vekDlgMill::IDC_RUN_LAST);
        const bool refused = !machine->IsRunning();
        PumpUntil([&] { return Contains(ReadAll(m_record), "GoTo(X(-288"); }, 120000);
        // The server takes in ahead of what it has completed: the client's lines have ended
        // once its last command has.
        vekMillServerInterface* server = machine->GetServerInterface();
        PumpUntil([&] { return !server->IsCommandPending(server->GetLastCommandTag()); }, 120000);
        Settle();
        const std::string record = ReadAll(m_record);
        const std::string after = record.substr(pressedAt);
        const std::string log = LogText(*frame.GetCommandView()->GetDialog());
        Assert(check + 3,
               refused && Text(panel, vekDlgMill::IDC_RUN_LAST) == "Run Last" &&
                   Enabled(panel, vekDlgMill::IDC_BROWSE) && Contains(log, "still going to the machine"),
               ("Run while a client's lines go should be refused, the panel back to \"Run Last\" and the reason "
                "logged; running " +
                std::to_string(!refused) + ", the button \"" + Text(panel, vekDlgMill::IDC_RUN_LAST) +
                "\", the log:\n" + Tail(log))
                   .c_str());
        Assert(check + 4,
               !Contains(after, "Get(X(),Y(),Z(),Tool.A(),Tool.B(),Tool.C())") && ProgramMoves(record) == 0 &&
                   Contains(record, "GoTo(X(-288") && !Contains(record, "AbortE()"),
               ("nothing of the program should go between the client's moves, and the client's program should run to "
                "its end; the server took after the press:\n" +
                Tail(after))
                   .c_str());
        Assert(check + 5, client.Poll().empty(),
               ("the client should be told nothing: its lines all ran; it got \"" + client.Poll() + "\"").c_str());
        client.Close();
        Press(panel, vekDlgMill::IDC_RUN_LAST);
        PumpUntil([&] { return !machine->IsRunning(); }, 120000);
        Assert(check + 6, Contains(ReadAll(m_record), "GoTo(X(1005"),
               ("a Run once the client's lines have ended should run the program; the server took:\n" +
                Tail(ReadAll(m_record)))
                   .c_str());
        frame.CloseFrame();
    }

    // The panel's Stop while only a G-code client feeds the machine (its arc on the way, its
    // later lines waiting): AbortE reaches the machine within the bound, nothing more is sent,
    // the link does not clear the machine's answer, and the client is told which line was stopped
    // and which were dropped, and why. A move of the arc that had gone ahead and that the machine
    // refuses after the Stop is left standing too, logged with its line. The link's stop event, a
    // Disconnect, File > Connect unticked (which keeps the connection) and File > Exit tell the
    // client alike.
    enum class StopRoad
    {
        Stop,       // the panel's Stop
        Disconnect, // the panel's Disconnect
        Untick,     // File > Connect unticked from the menu bar
        StopEvent,  // the link's stop event
        Exit,       // File > Exit
    };

    void CheckStopReachesClient(int check)
    {
        struct Row
        {
            const char* what;
            std::vector<std::string> rules;
            // What the log must say besides the stop (empty: nothing more).
            const char* logged;
            StopRoad road;
        };
        const Row rows[] = {
            {"Stop while a client feeds", {"-delay", "20"}, "", StopRoad::Stop},
            {"Stop while a client feeds, a move sent ahead refused after it",
             {"-delay", "20", "-errornth", "GoTo", "40", "Error(3, 1004, \"GoTo\", \"Collision detected\")"},
             "line 2 (\"N2 G02 X-300 Y0 CR=100\"), stopped before: Error(3, 1004, \"GoTo\", \"Collision detected\")",
             StopRoad::Stop},
            {"Disconnect while a client feeds", {"-delay", "20"}, "", StopRoad::Disconnect},
            // The link connects again when Connect is ticked: the simulator serves that session too.
            {"File > Connect unticked while a client feeds", {"-delay", "20", "-clients", "2"}, "", StopRoad::Untick},
            {"the link's stop event while a client feeds", {"-delay", "20"}, "", StopRoad::StopEvent},
            {"File > Exit while a client feeds", {"-delay", "20"}, "", StopRoad::Exit},
        };
        for (const Row& row : rows)
        {
            CheckStopReachesClient(row.what, row.rules, row.logged, row.road, check);
            check += 10;
        }
    }

    void CheckStopReachesClient(const std::string& what, const std::vector<std::string>& rules,
                                const std::string& logged, StopRoad road, int check)
    {
        Simulator simulator;
        if (!StartSimulator(simulator, check, "record-stop-client.txt", rules))
            return;
        OrvaneFrame frame;
        if (!OpenConnected(frame, check + 1, what))
            return;
        vekDlgMill& panel = *frame.GetMillPanel();
        auto* machine = dynamic_cast<OrvaneMillInterface*>(frame.GetInterface());
        PumpUntil([&] { return machine->IsListening(); }, 30000);
        const int clearedBefore = Count(ReadAll(m_record), "ClearAllErrors");
        OrvaneLinkTestKit::RawClient client;
        Assert(check + 2, client.ConnectAndSend(m_clientPort, ClientArcProgram()),
               (what + ": the client should connect and send").c_str());
        PumpUntil([&] { return Count(ReadAll(m_record), "GoTo(") >= 20; }, 60000);
        // The roads that end the port's service tell a second client waiting behind the first.
        const bool waiterTold = road == StopRoad::Disconnect || road == StopRoad::Untick || road == StopRoad::Exit;
        OrvaneLinkTestKit::RawClient waiter;
        const bool waiting = waiterTold && waiter.ConnectAndSend(m_clientPort, WaiterProgram());
        Heartbeat heartbeat;
        heartbeat.Begin();
        const int lastTag = machine->GetServerInterface()->GetLastCommandTag();
        const uint32_t stopped = platform::Clock::TickCount();
        std::string why = "Stop was pressed on the Mill panel";
        bool chosen = true;
        if (road == StopRoad::Disconnect)
        {
            vekDlgCallbackInfo disconnecting(OrvaneMillInterface::CODE_DISCONNECT, nullptr);
            frame.GetEventMGR().OnNotify(disconnecting);
            why = "the link was disconnected";
        }
        else if (road == StopRoad::Untick)
        {
            chosen = platform::Input::ChooseMenuBarItem(frame, OrvaneFrame::ID_CONNECT);
            why = "File > Connect was unticked";
        }
        else if (road == StopRoad::StopEvent)
        {
            vekCallbackInfo stop(vekMillServerEvents::CODE_STOP, nullptr);
            machine->GetEventMGR().Notify(stop);
            why = "the machine asked the link to stop";
        }
        else if (road == StopRoad::Exit)
        {
            // No run to cancel: the program ends at once.
            chosen = platform::Input::ChooseMenuBarItem(frame, OrvaneFrame::ID_EXIT);
            why = "the program is stopping";
        }
        else
            panel.SetRunning(false); // what Run Last sends when it shows "Stop"
        PumpUntil([&] { return Contains(ReadAll(m_record), "AbortE()"); }, 60000);
        const uint32_t took = platform::Clock::TickCount() - stopped;
        PumpUntil([&] { return Contains(client.Poll(), "dropped unsent"); }, 30000);
        Settle();
        heartbeat.End();
        const std::string record = ReadAll(m_record);
        const size_t abortAt = record.find("AbortE()");
        Assert(check + 3,
               chosen && abortAt != std::string::npos && took <= CheckedBound() &&
                   heartbeat.Longest() <= CheckedBound(),
               (what + ": the Stop should send AbortE within the bound with the window answering; chosen " +
                std::to_string(chosen) + ", it took " + std::to_string(took) + " ms, the window was held " +
                std::to_string(heartbeat.Longest()) + " ms; the server took:\n" + Tail(record))
                   .c_str());
        // A Disconnect lets the server interface go; Exit the whole link.
        Assert(check + 4,
               (!frame.IsCreated() || machine->GetServerInterface() == nullptr ||
                machine->GetServerInterface()->GetLastCommandTag() == lastTag) &&
                   !Contains(record, "GoTo(X(-29") && Count(record, "ClearAllErrors") == clearedBefore,
               (what +
                ": nothing more should be sent after the Stop and the machine's errors should stand; the "
                "server took:\n" +
                Tail(record))
                   .c_str());
        const std::string told = client.Poll();
        // Line 1's completion may still be on its way to the link when the stop comes: then line 1
        // is stopped with line 2, and the client is told both.
        const bool stoppedTold = Contains(told, "line 2 (\"N2 G02 X-300 Y0 CR=100\") was stopped: " + why +
                                                    "; what it had sent to the machine was aborted") ||
                                 Contains(told, "lines 1 (\"N1 G01 X-500 Y0 Z0\") to 2 were stopped: " + why +
                                                    "; what they had sent to the machine was aborted");
        Assert(check + 5,
               stoppedTold &&
                   Contains(told, "line 3 (\"N3 G01 X-297 Y0 Z0\") and the lines after it were dropped unsent: " + why),
               (what + ": the client should be told its line stopped and its lines dropped, and why; it got \"" + told +
                "\"")
                   .c_str());
        const std::string log = logged.empty() ? std::string() : LogText(*frame.GetCommandView()->GetDialog());
        Assert(check + 6, logged.empty() || Contains(log, logged),
               (what + ": the log should name the refused line, stopped before; the log:\n" + Tail(log)).c_str());
        if (waiterTold)
        {
            Assert(check + 9, waiting, (what + ": the waiting client should connect and send").c_str());
            // File > Exit takes the log window with it.
            CheckWaiterTold(waiter, why,
                            frame.IsCreated() ? LogText(*frame.GetCommandView()->GetDialog()) : std::string(), what,
                            check + 9);
        }
        if (road == StopRoad::Untick)
            CheckKeptAfterUntick(frame, client, what, check + 7);
        client.Close();
        if (frame.IsCreated())
            frame.CloseFrame();
    }

    // File > Connect unticked keeps the link's connection to the server and its G-code port: the
    // client's next line is refused and told while the machine's answer to the stop stands, never
    // sent; Connect ticked again (the operator's next command) connects anew and the client's
    // next line goes to the machine.
    void CheckKeptAfterUntick(OrvaneFrame& frame, OrvaneLinkTestKit::RawClient& client, const std::string& what,
                              int check)
    {
        auto* machine = dynamic_cast<OrvaneMillInterface*>(frame.GetInterface());
        client.Send("N13 G01 X-111 Y0 Z0\r\n");
        PumpUntil([&] { return Contains(client.Poll(), "line 13 (") || Contains(ReadAll(m_record), "X(-111"); }, 60000);
        Settle();
        const std::string record = ReadAll(m_record);
        Assert(check,
               !machine->IsPolling() && machine->IsListening() && machine->GetServerInterface() != nullptr &&
                   machine->GetServerInterface()->IsSessionOpen() && !Contains(record, "X(-111") &&
                   Contains(client.Poll(), "line 13 (\"N13 G01 X-111 Y0 Z0\") was refused: "),
               (what +
                ": the connection and the port should stay, the client's next line refused and told, never "
                "sent; polling " +
                std::to_string(machine->IsPolling()) + ", listening " + std::to_string(machine->IsListening()) +
                ", the client got \"" + client.Poll() + "\"; the server took:\n" + Tail(record))
                   .c_str());
        const size_t tickedAt = record.size();
        const bool ticked = platform::Input::ChooseMenuBarItem(frame, OrvaneFrame::ID_CONNECT);
        PumpUntil([&] { return machine->IsPolling(); }, 30000);
        client.Send("N14 G01 X-112 Y0 Z0\r\n");
        PumpUntil([&] { return Contains(client.Poll(), "line 14 (") || Contains(ReadAll(m_record), "X(-112"); }, 60000);
        Settle();
        const std::string after = ReadAll(m_record).substr(tickedAt);
        Assert(check + 1,
               ticked && machine->IsPolling() && Contains(after, "StartSession()") &&
                   Contains(after, "GoTo(X(-112), Y(0), Z(0))") && !Contains(client.Poll(), "line 14 ("),
               (what + ": Connect ticked again should connect and the client's next line go to the machine; chosen " +
                std::to_string(ticked) + ", the client got \"" + client.Poll() + "\"; the server took after it:\n" +
                Tail(after))
                   .c_str());
    }

    // A jog's position query the server never completes, then a client's 10,100 moves: the tag
    // counter wraps past 9999 while the query is open, and no move is sent under its tag.
    void CheckTagsWrapPastOpen(int check)
    {
        constexpr int LINES = 10100;
        Simulator simulator;
        if (!StartSimulator(simulator, check, "record-wrap.txt", {"-nocomplete", "Get"}))
            return;
        OrvaneFrame frame;
        if (!OpenConnected(frame, check + 1, "tags wrapping past an open command"))
            return;
        vekDlgMill& panel = *frame.GetMillPanel();
        auto* machine = dynamic_cast<OrvaneMillInterface*>(frame.GetInterface());
        PumpUntil([&] { return machine->IsListening(); }, 30000);
        panel.GetControl(vekDlgMill::IDC_JOG_STEP)->SetText("7");
        Press(panel, vekDlgMill::IDC_JOG_X + 2);
        const std::string query = "Get(X(),Y(),Z(),Tool.A()";
        PumpUntil([&] { return Contains(ReadAll(m_record), query); }, 30000);
        const std::string before = ReadAll(m_record);
        const size_t at = before.find(query);
        const size_t lineStart = at == std::string::npos ? 0 : before.rfind('\n', at) + 1;
        const std::string tag = at == std::string::npos || at < lineStart + 6 ? "(none)" : before.substr(lineStart, 5);
        std::string lines;
        for (int i = 1; i <= LINES; ++i)
            lines += "N" + std::to_string(i) + " G01 X" + std::to_string(20000 + i) + " Y0 Z0\r\n";
        OrvaneLinkTestKit::RawClient client;
        Assert(check + 2, client.ConnectAndSend(m_clientPort, lines), "the client should connect and send");
        const std::string last = "GoTo(X(" + std::to_string(20000 + LINES) + ")";
        PumpUntil([&] { return Contains(ReadAll(m_record), last); }, 600000);
        Settle();
        const std::string record = ReadAll(m_record);
        const int heldTag = std::atoi(tag.c_str());
        Assert(check + 3,
               Contains(record, last) && Contains(record, "\n09999 ") && heldTag > 0 &&
                   machine->GetServerInterface()->IsCommandPending(heldTag),
               ("the client's moves should all go, the tags wrapping past 9999 while the query " + tag +
                " stays open; the server took:\n" + Tail(record))
                   .c_str());
        Assert(check + 4, Count(record, "\n" + tag + " ") == 1,
               ("no command should be sent under the tag " + tag + " while it is open; it was sent " +
                std::to_string(Count(record, "\n" + tag + " ")) + " times")
                   .c_str());
        Assert(check + 5, client.Poll().empty(),
               ("the client should be told nothing; it got \"" + client.Poll() + "\"").c_str());
        client.Close();
        frame.CloseFrame();
    }
    // Right after a Stop, while the machine (20 ms a command, 64 commands ahead) has still to
    // answer the stop's AbortE: a Run pressed at once, after a Stop of a client's arc or of the
    // panel's own run, still stops at the machine's refusal of one of its moves; a client's line
    // sent as soon as it is told its line was stopped is refused, never sent behind the stop.
    // With the stop's AbortE left open at the machine, the refusal in the new run still aborts
    // what that run sent ahead (that AbortE went before them) and clears nothing.
    void CheckCommandsWhileStopping(int check)
    {
        struct Row
        {
            const char* what;
            // The panel's run is stopped (else a client's arc).
            bool panelRun;
            // Run pressed at once (else the client sends again).
            bool runAfter;
            // The machine never completes the stop's AbortE.
            bool abortLeftOpen;
        };
        const Row rows[] = {
            {"Run at once after a Stop of a client's arc", false, true, false},
            {"Run at once after a Stop of the panel's run", true, true, false},
            {"a client's line at once after it is told of the Stop", false, false, false},
            {"Run at once after a Stop of the panel's run, its AbortE left open", true, true, true},
        };
        for (const Row& row : rows)
        {
            CheckCommandWhileStopping(row.what, row.panelRun, row.runAfter, row.abortLeftOpen, check);
            check += 5;
        }
    }

    void CheckCommandWhileStopping(const std::string& what, bool panelRun, bool runAfter, bool abortLeftOpen, int check)
    {
        // The 120th move is one of the second run's, whatever went before the Stop.
        std::vector<std::string> rules = {"-delay", "20",  "-errornth",
                                          "GoTo",   "120", "Error(3, 1004, \"GoTo\", \"Collision detected\")"};
        if (abortLeftOpen)
            rules.insert(rules.end(), {"-silent", "AbortE"});
        Simulator simulator;
        if (!StartSimulator(simulator, check, "record-while-stopping.txt", rules))
            return;
        OrvaneFrame frame;
        if (!OpenListening(frame, check + 1, what))
            return;
        vekDlgMill& panel = *frame.GetMillPanel();
        auto* machine = dynamic_cast<OrvaneMillInterface*>(frame.GetInterface());
        OrvaneLinkTestKit::RawClient client;
        if (panelRun)
            Press(panel, vekDlgMill::IDC_RUN_LAST);
        else
            client.ConnectAndSend(m_clientPort, ClientArcProgram());
        PumpUntil([&] { return Count(ReadAll(m_record), "GoTo(") >= 20; }, 60000);
        // Run Last shows "Stop" during the panel's run; otherwise what it sends then.
        if (panelRun)
            Press(panel, vekDlgMill::IDC_RUN_LAST);
        else
            panel.SetRunning(false);
        if (runAfter)
        {
            Press(panel, vekDlgMill::IDC_RUN_LAST);
            PumpUntil([&] { return !machine->IsRunning(); }, 120000);
            PumpUntil([] { return false; }, 200);
            Settle();
            const std::string record = ReadAll(m_record);
            const std::string outcome = Str(panel.GetRunOutcome());
            Assert(check + 2,
                   Contains(outcome, "refused line") && Contains(outcome, "Collision detected") &&
                       !Contains(record, "GoTo(X(1200"),
                   (what + ": the run should stop at the machine's refusal of its move; the panel said \"" + outcome +
                    "\"; the server took:\n" + Tail(record))
                       .c_str());
            size_t refused = 0;
            for (int move = 0; move < 120 && refused != std::string::npos; ++move)
                refused = record.find("GoTo(", refused + 1);
            const std::string after = refused != std::string::npos ? record.substr(refused) : std::string();
            Assert(check + 4, !abortLeftOpen || (Contains(after, "AbortE()") && !Contains(after, "ClearAllErrors")),
                   (what +
                    ": the refusal should abort what the run sent ahead and clear nothing; the server took "
                    "from the refused move on:\n" +
                    Tail(after))
                       .c_str());
        }
        else
        {
            PumpUntil([&] { return Contains(client.Poll(), "was stopped"); }, 30000);
            client.Send("N13 G01 X-111 Y0 Z0\r\n");
            PumpUntil([&] { return Contains(client.Poll(), "line 13 (") || Contains(ReadAll(m_record), "X(-111"); },
                      60000);
            Settle();
            const std::string record = ReadAll(m_record);
            Assert(check + 3, !Contains(record, "X(-111") && Contains(client.Poll(), "line 13 (\"N13 G01 X-111"),
                   (what + ": the line should be refused and told, never sent behind the stop; the client got \"" +
                    client.Poll() + "\"; the server took:\n" + Tail(record))
                       .c_str());
        }
        client.Close();
        frame.CloseFrame();
    }
    // Jog, Move To and Home pressed while a client's arc still goes to the machine: each is
    // refused and logged, nothing of it goes between the client's moves, and the client's
    // program runs to its end untouched.
    void CheckMovesWhileClientFeeds(int check)
    {
        struct Row
        {
            const char* what;
            int control;
            // What the command would send to the server.
            const char* sent;
        };
        const Row rows[] = {
            {"Jog Z+ while a client feeds", vekDlgMill::IDC_JOG_X + 2, "Z(7"},
            {"Move To while a client feeds", vekDlgMill::IDC_MOVE, "GoTo(X(77"},
            {"Home while a client feeds", vekDlgMill::IDC_HOME, "Home("},
        };
        for (const Row& row : rows)
        {
            const std::string what = row.what;
            Simulator simulator;
            if (!StartSimulator(simulator, check, "record-moves-feeding.txt", {"-delay", "20"}))
                return;
            OrvaneFrame frame;
            if (!OpenListening(frame, check + 1, what))
                return;
            vekDlgMill& panel = *frame.GetMillPanel();
            auto* machine = dynamic_cast<OrvaneMillInterface*>(frame.GetInterface());
            panel.GetControl(vekDlgMill::IDC_JOG_STEP)->SetText("7");
            panel.GetControl(vekDlgMill::IDC_MOVE_TO_X)->SetText("77");
            OrvaneLinkTestKit::RawClient client;
            Assert(check + 2, client.ConnectAndSend(m_clientPort, ClientArcProgram()),
                   (what + ": the client should connect and send").c_str());
            PumpUntil([&] { return Count(ReadAll(m_record), "GoTo(") >= 20; }, 60000);
            const size_t pressedAt = ReadAll(m_record).size();
            Press(panel, row.control);
            PumpUntil([&] { return Contains(ReadAll(m_record), "GoTo(X(-288"); }, 120000);
            vekMillServerInterface* server = machine->GetServerInterface();
            PumpUntil([&] { return !server->IsCommandPending(server->GetLastCommandTag()); }, 120000);
            Settle();
            const std::string after = ReadAll(m_record).substr(pressedAt);
            const std::string log = LogText(*frame.GetCommandView()->GetDialog());
            Assert(check + 3,
                   !Contains(after, row.sent) && !Contains(after, "Get(X(),Y(),Z(),Tool") &&
                       Contains(after, "GoTo(X(-288") && Contains(log, "still going to the machine"),
                   (what +
                    ": it should be refused and logged, nothing of it sent between the client's moves; the "
                    "server took after the press:\n" +
                    Tail(after) + "\nthe log:\n" + Tail(log))
                       .c_str());
            client.Close();
            frame.CloseFrame();
            check += 4;
        }
    }

    // The machine reports a move once it has gone half a millimetre from its last report. The
    // operator jogs Z+ by a hundredth (right after connecting, after a panel run or a client of
    // short moves), so only the machine's answer to the run's question says where it stands;
    // then Run Last (or Run From Line) of a program whose first line names X only: the machine
    // gets Y and Z where the jog left it.
    void CheckRunStartAfterShortJog(int check)
    {
        enum class Before
        {
            Nothing,   // the jog right after connecting
            PanelRun,  // a panel run of short moves ran to its end
            ClientRun, // a G-code client's short moves all completed
        };
        const struct
        {
            const char* what;
            Before before;
            const char* program;
            const char* fromLine;
        } rows[] = {
            {"Run Last after a jog shorter than the machine reports", Before::Nothing, "N1 G01 X5\n", "1"},
            {"Run Last after a panel run of short moves and a short jog", Before::PanelRun, "N1 G01 X5\n", "1"},
            {"Run Last after a client's short moves and a short jog", Before::ClientRun, "N1 G01 X5\n", "1"},
            {"Run From Line after a jog shorter than the machine reports", Before::Nothing,
             "N1 G01 X900 Y900 Z-3\nN2 G01 X5\nN3 G01 X6\n", "2"},
        };
        m_scratch->WriteFile("plunge.nc", ShortSteps().c_str());
        for (const auto& row : rows)
        {
            const std::string what = row.what;
            m_scratch->WriteFile("x5.nc", row.program);
            Simulator simulator;
            if (!StartSimulator(simulator, check, "record-short-jog.txt", {"-delay", "20"}))
                return;
            OrvaneFrame frame;
            if (!OpenListening(frame, check + 1, what))
                return;
            vekDlgMill& panel = *frame.GetMillPanel();
            auto* machine = dynamic_cast<OrvaneMillInterface*>(frame.GetInterface());
            if (row.before == Before::PanelRun)
            {
                panel.SetProgramFile(vekFileName(Str(*m_scratch / "plunge.nc").c_str()));
                Press(panel, vekDlgMill::IDC_RUN_LAST);
                PumpUntil([&] { return !machine->IsRunning(); }, 120000);
            }
            else if (row.before == Before::ClientRun)
            {
                OrvaneLinkTestKit::RawClient client;
                Assert(check + 2, client.ConnectAndSend(m_clientPort, ShortSteps()),
                       (what + ": the client should connect and send").c_str());
                vekMillServerInterface* server = machine->GetServerInterface();
                PumpUntil(
                    [&] {
                        return Count(ReadAll(m_record), "GoTo(") >= 60 &&
                               !server->IsCommandPending(server->GetLastCommandTag());
                    },
                    120000);
                client.Close();
                PumpUntil([&] { return frame.GetConnections().GetCount() == 0; }, 60000);
            }
            PumpUntil([&] { return PendingCommands(*machine) == 0; }, 60000);
            const int movesBeforeJog = Count(ReadAll(m_record), "GoTo(");
            panel.GetControl(vekDlgMill::IDC_JOG_STEP)->SetText("0.01");
            Press(panel, vekDlgMill::IDC_JOG_X + 2);
            PumpUntil([&] { return Count(ReadAll(m_record), "GoTo(") > movesBeforeJog; }, 60000);
            PumpUntil([&] { return PendingCommands(*machine) == 0; }, 60000);
            panel.GetControl(vekDlgMill::IDC_FROM_LINE)->SetText(row.fromLine);
            Press(panel, vekDlgMill::IDC_UPDATE_MOVE_PARAMETERS);
            panel.SetProgramFile(vekFileName(Str(*m_scratch / "x5.nc").c_str()));
            Press(panel, vekDlgMill::IDC_RUN_LAST);
            Assert(check + 3, machine->IsRunning(), (what + ": the run should start").c_str());
            PumpUntil([&] { return !machine->IsRunning(); }, 120000);
            PumpUntil([&] { return PendingCommands(*machine) == 0; }, 60000);
            AssertStartsWhereJogged(check + 4, what, movesBeforeJog);
            Assert(check + 5, !Contains(ReadAll(m_record), "X(900"),
                   (what + ": the lines before the start line should not run; the server took:\n" +
                    Tail(ReadAll(m_record)))
                       .c_str());
            frame.CloseFrame();
        }
    }
};

VEK_REGISTER_UTEST(OrvaneMillRoadsTest);
