// A Mill program run through the main window in this process, its Mill panel and the real
// Mill link in front of the I++ server simulator, when the machine answers badly or the
// operator presses what a run must not take. The machine's answers, a table of cases: a line
// the machine refuses (severity 2 or more, with or without a completion, a feed of 0 that
// makes every move fail; the first line, the last, a server that answers at once) ends the run
// there, nothing further is sent and the error is not cleared (nor that of a line sent ahead
// and refused after a Stop),
// and the panel and the log name the line and the machine's text; a warning is logged and the
// run goes on, and a line that waits after its warning is shown; lines not converted and a
// server that drops are told on the panel.
// File > Connect is disabled during a run and never reconnects mid-program; a jog pressed
// after a Stop on a slow server does not hold the window and is never sent after a signal;
// a Disconnect from a server that stopped reading does not wait for it. A G-code client that
// sends its program in one write and closes has every line converted and sent.

#include "OrvaneMillRunFixture.h"

class OrvaneMillRunFaultTest : public OrvaneMillRunFixture
{
public:
    bool Run() override
    {
        return RunCases("OrvaneMillRunFaultTest",
                        [this]
                        {
                            CheckMachineAnswers(10);
                            CheckErrorAfterStop(190);
                            CheckConnectDuringRun(200);
                            CheckJogAfterStop(220);
                            CheckDisconnectFromStalledServer(240);
                            CheckClientThatCloses(260, true);
                            CheckClientThatCloses(270, false);
                        });
    }

private:
    // How the machine answers a line of the run, and what the run then does.
    struct AnswerRow
    {
        const char* what;
        std::vector<std::string> rules;
        // The program: "long" for the 200 moves, else its text.
        const char* program;
        // The line the run stops at (0: it runs to its end; -1: it waits and is stopped).
        int stopLine;
        // What the panel's outcome and the log must hold (empty outcome: none is told).
        const char* outcome;
        const char* logged;
    };

    void CheckMachineAnswers(int check)
    {
        const AnswerRow rows[] = {
            {"a move refused with severity 3", {"-linedelay", "30", "-errornth", "GoTo", "3", "Error(3, 0510, \"Move refused\", \"Bad property\")"},
             "long", 3, "Move refused", "line 3 ("},
            {"a move refused on the first line", {"-linedelay", "30", "-errornth", "GoTo", "1", "Error(3, 0510, \"Move refused\", \"Bad property\")"},
             "long", 1, "Move refused", "line 1 ("},
            {"a move refused on the last line", {"-errornth", "GoTo", "200", "Error(3, 0510, \"Move refused\", \"Bad property\")"},
             "long", 200, "Move refused", "line 200 ("},
            {"a move refused by a server that answers at once",
             {"-errornth", "GoTo", "3", "Error(3, 0510, \"Move refused\", \"Bad property\")"}, "long", 3, "Move refused", "line 3 ("},
            {"a move refused with severity 2 and no completion",
             {"-linedelay", "30", "-erroropen", "GoTo", "3", "Error(2, 1000, \"Axis fault\", \"Machine error\")"}, "long", 3, "Axis fault",
             "line 3 ("},
            {"a feed of 0 that makes every move fail", {"-linedelay", "30"},
             "N1 G01 F0 X1001 Y0 Z0\nN2 G01 X1002 Y0 Z0\nN3 G01 X1003 Y0 Z0\nN4 G01 X1004 Y0 Z0\nN5 G01 X1005 Y0 Z0\nN6 G01 X1006 Y0 Z0\n"
             "N7 G01 X1007 Y0 Z0\nN8 G01 X1008 Y0 Z0\nN9 G01 X1009 Y0 Z0\nN10 G01 X1010 Y0 Z0\n",
             1, "0510", "line 1 ("},
            {"a warning (severity 1) on a move", {"-linedelay", "30", "-errornth", "GoTo", "3", "Error(1, 0504, \"Slow down\", \"Warning\")"},
             "long", 0, "", "warned at line 3 ("},
            {"a warning on a move that never completes",
             {"-linedelay", "30", "-erroropen", "GoTo", "3", "Error(1, 0504, \"Slow down\", \"Warning\")"}, "long", -1, "",
             "line 3 (\"N3 G01 X1003 Y0 Z0\") waits"},
            {"an arc without a radius", {"-linedelay", "30"}, "N1 G01 X1001 Y0 Z0\nN2 G2 X1010 Y0\nN3 G01 X1003 Y0 Z0\n", 0,
             "not converted", "line 2 ("},
            {"a server that drops the link", {"-linedelay", "30", "-drop", "30"}, "long", -2, "closed the connection",
             "closed the connection"},
        };
        for (const AnswerRow& row : rows) {
            CheckMachineAnswer(row, check);
            check += 12;
        }
    }

    void CheckMachineAnswer(const AnswerRow& row, int check)
    {
        const std::string what = row.what;
        Simulator simulator;
        if (!StartSimulator(simulator, check, "record-answer.txt", row.rules))
            return;
        OrvaneFrame frame;
        if (!OpenConnected(frame, check + 1, what))
            return;
        vekDlgMill& panel = *frame.GetMillPanel();
        auto* machine = dynamic_cast<OrvaneMillInterface*>(frame.GetInterface());
        if (std::string(row.program) != "long") {
            m_scratch->WriteFile("answer.nc", row.program);
            panel.SetProgramFile(vekFileName(Str(*m_scratch / "answer.nc").c_str()));
        }
        const int clearedBefore = Count(ReadAll(m_record), "ClearAllErrors");
        std::string told;
        {
            StderrCapture capture(*m_scratch / "stderr-answer.txt");
            Press(panel, vekDlgMill::IDC_RUN_LAST);
            if (row.stopLine == -1) {
                // The line waits after its warning: the indicator says which and why.
                vekProgressBar& progress = frame.GetProgressBar();
                Assert(check + 2, PumpUntil([&] { return Contains(Str(progress.GetLabel()), "Line 3 waits"); }, 60000),
                       (what + ": the page should show the line that waits and why; it shows \"" + Str(progress.GetLabel()) + "\"").c_str());
                Press(panel, vekDlgMill::IDC_RUN_LAST);
            }
            PumpUntil([&] { return !machine->IsRunning(); }, 120000);
            // The outcome's message box comes on a turn of its own.
            PumpUntil([&] { return false; }, 200);
            told = capture.Take();
        }
        const std::string record = ReadAll(m_record);
        const std::string log = LogText(*frame.GetCommandView()->GetDialog());
        const std::string outcome = Str(panel.GetRunOutcome());
        Assert(check + 3, !machine->IsRunning() && !panel.IsRunning(), (what + ": the run should end").c_str());
        if (row.stopLine > 0) {
            const int taken = Taken();
            Assert(check + 4, taken <= row.stopLine + vekMillProgramRun::LINES_AHEAD,
                   (what + ": nothing after the refused line's window should be sent; the server took " + std::to_string(taken) +
                    " moves:\n" + Tail(record))
                       .c_str());
            Assert(check + 5, Count(record, "ClearAllErrors") == clearedBefore,
                   (what + ": the error should be left standing, not cleared; the server took:\n" + Tail(record)).c_str());
            const std::string line = "line " + std::to_string(row.stopLine) + " (";
            Assert(check + 6, Contains(outcome, line) && Contains(outcome, row.outcome) && Contains(told, row.outcome),
                   (what + ": the panel should say which line was refused and the machine's text; it said \"" + outcome +
                    "\", the box \"" + told + "\"")
                       .c_str());
        } else if (row.stopLine == 0) {
            Assert(check + 7, Contains(record, std::string(row.program) == "long" ? "GoTo(X(1200" : "GoTo(X(1003"),
                   (what + ": the run should go on to the program's end; the server took:\n" + Tail(record)).c_str());
        }
        if (*row.outcome == '\0')
            Assert(check + 8, outcome.empty(), (what + ": the run has nothing to tell; the panel said \"" + outcome + "\"").c_str());
        else
            Assert(check + 9, Contains(outcome, row.outcome),
                   (what + ": the panel should tell the run's outcome with \"" + row.outcome + "\"; it said \"" + outcome + "\"").c_str());
        Assert(check + 10, Contains(log, row.logged),
               (what + ": the log should say \"" + row.logged + "\"; the log:\n" + Tail(log)).c_str());
        frame.CloseFrame();
    }

    // A Stop while lines sent ahead are still open, and the machine refuses one of them: the
    // error belongs to the program's run and is left standing as a refusal during the run is;
    // the log names the line.
    void CheckErrorAfterStop(int check)
    {
        Simulator simulator;
        if (!StartSimulator(simulator, check, "record-afterstop.txt",
                            {"-delay", "400", "-errornth", "GoTo", "4", "Error(3, 0510, \"Move refused\", \"Bad property\")"}))
            return;
        OrvaneFrame frame;
        if (!OpenConnected(frame, check + 1, "an error after a stop"))
            return;
        vekDlgMill& panel = *frame.GetMillPanel();
        auto* machine = dynamic_cast<OrvaneMillInterface*>(frame.GetInterface());
        const int clearedBefore = Count(ReadAll(m_record), "ClearAllErrors");
        Press(panel, vekDlgMill::IDC_RUN_LAST);
        PumpUntil([&] { return Taken() >= 4; }, 60000);
        Press(panel, vekDlgMill::IDC_RUN_LAST);
        const int sentAtStop = machine->GetServerInterface()->GetLastCommandTag();
        PumpUntil([&] { return !machine->IsRunning(); }, 60000);
        // The server answers the lines sent ahead, the fourth with its error.
        PumpUntil([&] { return Contains(LogText(*frame.GetCommandView()->GetDialog()), "Move refused"); }, 60000);
        PumpUntil([&] { return PendingCommands(*machine) == 0; }, 60000);
        PumpUntil([&] { return false; }, 1000);
        const std::string record = ReadAll(m_record);
        const std::string log = LogText(*frame.GetCommandView()->GetDialog());
        Assert(check + 2, machine->GetServerInterface()->GetLastCommandTag() == sentAtStop && Count(record, "ClearAllErrors") == clearedBefore &&
                              Contains(log, "refused line 4 ("),
               ("a line sent ahead before a Stop and refused after it should leave its error standing and be logged with its line; the server took:\n" +
                Tail(record) + "\nthe log:\n" + Tail(log))
                   .c_str());
        frame.CloseFrame();
    }

    // File > Connect during a run is disabled and, chosen anyway (twice), neither drops the
    // session nor homes the machine: the run goes on in its session.
    void CheckConnectDuringRun(int check)
    {
        Simulator simulator;
        if (!StartSimulator(simulator, check, "record-connect.txt"))
            return;
        OrvaneFrame frame;
        if (!OpenConnected(frame, check + 1, "connect during a run"))
            return;
        vekDlgMill& panel = *frame.GetMillPanel();
        auto* machine = dynamic_cast<OrvaneMillInterface*>(frame.GetInterface());
        Press(panel, vekDlgMill::IDC_RUN_LAST);
        PumpUntil([&] { return Taken() >= 3; }, 60000);
        // Chosen twice, as the operator who saw the first press un-tick it would.
        bool chosen = false;
        for (int press = 0; press < 2; ++press) {
            chosen = platform::Input::ChooseMenuBarItem(frame, OrvaneFrame::ID_CONNECT) || chosen;
            PumpUntil([&] { return false; }, 100);
        }
        Assert(check + 2, !chosen, "File > Connect should be disabled while a program runs");
        PumpUntil([&] { return !machine->IsRunning(); }, 120000);
        const std::string record = ReadAll(m_record);
        Assert(check + 3, Count(record, "StartSession") == 1 && Count(record, "Home()") <= 1 && Contains(record, "GoTo(X(1200"),
               ("File > Connect during a run should neither start a new session nor home the machine, and the run should end "
                "in its session; the server took:\n" +
                Tail(record))
                   .c_str());
        frame.CloseFrame();
    }

    // A Stop on a server that takes 0.6 s to answer each command, then a Jog:
    // the press does not wait for the machine, and a signal right after it ends the program
    // without the jog's move ever reaching the server.
    void CheckJogAfterStop(int check)
    {
        Simulator simulator;
        if (!StartSimulator(simulator, check, "record-jog.txt", {"-delay", "600"}))
            return;
        OrvaneFrame frame;
        if (!OpenConnected(frame, check + 1, "jog after stop"))
            return;
        vekDlgMill& panel = *frame.GetMillPanel();
        Press(panel, vekDlgMill::IDC_RUN_LAST);
        PumpUntil([&] { return Taken() >= 2; }, 60000);
        Press(panel, vekDlgMill::IDC_RUN_LAST);
        panel.GetControl(vekDlgMill::IDC_JOG_STEP)->SetText("7");
        Press(panel, vekDlgMill::IDC_JOG_X + 2);
        StopBySignal(frame, SIGTERM);
        Assert(check + 2, !frame.IsCreated(), "the signal should close the window");
        PumpUntil([&] { return !simulator.IsRunning(); }, 60000);
        const std::string record = ReadAll(m_record);
        Assert(check + 3, !Contains(record, "Z(7"),
               ("a jog pressed before the signal should never be sent after it; the server took:\n" + Tail(record)).c_str());
    }

    // A server that stops reading mid-run: Stop, then Disconnect: the panel is disconnected at
    // once and no wait for the server's completion of the abort holds the window.
    void CheckDisconnectFromStalledServer(int check)
    {
        Simulator simulator;
        if (!StartSimulator(simulator, check, "record-stall.txt", {"-linedelay", "30", "-stall", "40", "120000"}))
            return;
        OrvaneFrame frame;
        if (!OpenConnected(frame, check + 1, "stalled server"))
            return;
        vekDlgMill& panel = *frame.GetMillPanel();
        auto* machine = dynamic_cast<OrvaneMillInterface*>(frame.GetInterface());
        Press(panel, vekDlgMill::IDC_RUN_LAST);
        PumpUntil([&] { return Taken() >= 4; }, 60000);
        // The server has stopped reading: the run's lines stay open.
        PumpUntil([&] { return false; }, 1000);
        Press(panel, vekDlgMill::IDC_RUN_LAST);
        Press(panel, vekDlgMill::IDC_CONNECT);
        PumpUntil([&] { return false; }, 300);
        const std::string log = LogText(*frame.GetCommandView()->GetDialog());
        Assert(check + 2, !panel.IsConnected() && !machine->IsConnected() && !Contains(log, "from the I++ server within"),
               ("a Disconnect from a server that stopped reading should not wait for it; the log:\n" + Tail(log)).c_str());
        frame.CloseFrame();
    }

    // A G-code client sends a program of many lines in one write and closes once its first
    // hundred moves have reached the server: every line it sent is converted and reaches the
    // server. One that closes at once, before the link has served it, is logged with what was
    // dropped.
    void CheckClientThatCloses(int check, bool served)
    {
        constexpr int LINES = 10000;
        Simulator simulator;
        if (!StartSimulator(simulator, check, "record-client.txt", {}))
            return;
        OrvaneFrame frame;
        if (!OpenConnected(frame, check + 1, "a client that closes"))
            return;
        std::string program;
        for (int i = 1; i <= LINES; ++i)
            program += "N" + std::to_string(i) + " G01 X" + std::to_string(10000 + i) + " Y0 Z0\r\n";
        const auto moves = [this] { return Count(ReadAll(m_record), "GoTo(X("); };
        auto* machine = dynamic_cast<OrvaneMillInterface*>(frame.GetInterface());
        PumpUntil([&] { return machine != nullptr && machine->IsListening(); }, 30000);
        {
            OrvaneLinkTestKit::RawClient client;
            Assert(check + 2, client.ConnectAndSend(m_clientPort, program), "the client should connect and send its program");
            if (served)
                PumpUntil([&] { return moves() >= 100; }, 60000);
        }
        if (!served) {
            // A busy machine converts slowly: wait on while the moves still come.
            const auto done = [&] {
                return Contains(LogText(*frame.GetCommandView()->GetDialog()), "bytes it sent were dropped") || moves() >= LINES;
            };
            for (int before = -1; !done() && moves() != before;) {
                before = moves();
                PumpUntil(done, 60000);
            }
            const std::string log = LogText(*frame.GetCommandView()->GetDialog());
            Assert(check + 4, moves() >= LINES || Contains(log, "bytes it sent were dropped"),
                   ("a client that closed before it was served should have its lines sent or the drop logged with its size; "
                    "the log:\n" + Tail(log))
                       .c_str());
            frame.CloseFrame();
            return;
        }
        for (int before = -1; moves() < LINES && moves() != before;) {
            before = moves();
            PumpUntil([&] { return moves() >= LINES; }, 120000);
        }
        // Nothing more comes once the link has gone quiet.
        int seen = -1;
        while (seen != moves()) {
            seen = moves();
            PumpUntil([&] { return false; }, 1000);
        }
        const std::string log = LogText(*frame.GetCommandView()->GetDialog());
        Assert(check + 3, seen == LINES && Contains(ReadAll(m_record), "GoTo(X(20000)"),
               ("every line of a client that closed after sending should reach the server; it took " + std::to_string(seen) +
                " of " + std::to_string(LINES) + "; the log:\n" + Tail(log))
                   .c_str());
        frame.CloseFrame();
    }
};

VEK_REGISTER_UTEST(OrvaneMillRunFaultTest);
