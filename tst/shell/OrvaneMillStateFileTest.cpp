// The machine script's state file after the Mill link's lines stopped, through the main window in
// this process with the real Mill link in front of the I++ server simulator and the example
// machine script, which writes the file as each line is converted while the link sends lines
// ahead of the machine. Whether a G-code client's lines are stopped by the machine's error in
// place of a move, by a server that stops answering (and the operator's Disconnect, or a stop
// signal) or by a server that drops the link, or the panel's run of a program is stopped by the
// machine's error, the file holds, once stopped and again once the link has ended, where the last
// line the machine completed ended: never a line converted ahead that never ran, which the
// converter's next start would take its left-out axes from. A jog, a Move To or a Home from the
// panel that the machine completed leaves where it went in the file; a refused one leaves it be.

#include "OrvaneMillRunFixture.h"

#include "vekMillProxyMGR.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

class OrvaneMillStateFileTest : public OrvaneMillRunFixture
{
public:
    bool Run() override
    {
        return RunCases("OrvaneMillStateFileTest",
                        [this]
                        {
                            CheckStops(10000);
                            CheckAxesFromSentMoves(10910);
                            CheckOperatorMoves(11120);
                            CheckOperatorMovesBeforeAnyLine(12000);
                        });
    }

private:
    static constexpr int LINES = 40;
    // The commands the link sends at its connect (session, homing, tool, properties) before the
    // first line's move, which the server counts with the moves.
    static constexpr int CONNECT_COMMANDS = 16;

    enum class Stop
    {
        ClientRefused, // a client's lines; the machine's error in place of a move
        ClientStalled, // a client's lines; the server stops reading, the operator disconnects
        ClientSignal,  // a client's lines; the server stops reading, the program gets SIGTERM
        ClientDropped, // a client's lines; the server closes the link
        RunRefused,    // the panel's run; the machine's error in place of a move
    };

    // Line i moves to X i, Y 100 + i, Z -i.
    static std::string Program(const char* lineEnd)
    {
        std::string lines;
        for (int i = 1; i <= LINES; ++i)
            lines += "N" + std::to_string(i) + " G01 X" + std::to_string(i) + " Y" + std::to_string(100 + i) + " Z-" +
                     std::to_string(i) + lineEnd;
        return lines;
    }

    static std::string EndOfLine(int line)
    {
        return std::to_string(line) + " " + std::to_string(100 + line) + " -" + std::to_string(line) + "\n";
    }

    void CheckStops(int check)
    {
        const std::string error = "! Machine in Error State";
        const struct
        {
            const char* what;
            std::vector<std::string> rules;
            Stop stop;
            int completed; // the last line the machine completed
        } rows[] = {
            {"a client's lines stopped by the machine's error in place of the 10th move",
             {"-delay", "20", "-abortnth", "GoTo", "10", error},
             Stop::ClientRefused,
             9},
            {"a client's lines held by a server that stops reading after the 12th move",
             {"-linedelay", "20", "-stall", std::to_string(CONNECT_COMMANDS + 12), "120000"},
             Stop::ClientStalled,
             12},
            {"a client's lines held by a server that stops reading after the 12th move, then a stop signal",
             {"-linedelay", "20", "-stall", std::to_string(CONNECT_COMMANDS + 12), "120000"},
             Stop::ClientSignal,
             12},
            {"a client's lines cut by a server that drops the link at the 15th move",
             {"-linedelay", "20", "-drop", std::to_string(CONNECT_COMMANDS + 15)},
             Stop::ClientDropped,
             14},
            {"the panel's run stopped by the machine's error in place of the 10th move",
             {"-delay", "20", "-abortnth", "GoTo", "10", error},
             Stop::RunRefused,
             9},
        };
        const std::string state = Str(*m_scratch / "mill.pos");
        m_scratch->WriteFile("state.nc", Program("\n").c_str());
        for (const auto& row : rows)
        {
            const std::string what = row.what;
            std::remove(state.c_str());
            Simulator simulator;
            if (!StartSimulator(simulator, check, "record-state.txt", row.rules))
                return;
            OrvaneFrame frame;
            if (!OpenListening(frame, check + 1, what))
                return;
            vekDlgMill& panel = *frame.GetMillPanel();
            auto* machine = dynamic_cast<OrvaneMillInterface*>(frame.GetInterface());
            OrvaneLinkTestKit::RawClient client;
            if (row.stop == Stop::RunRefused)
            {
                panel.SetProgramFile(vekFileName(Str(*m_scratch / "state.nc").c_str()));
                Press(panel, vekDlgMill::IDC_RUN_LAST);
                Assert(check + 2, PumpUntil([&] { return !machine->IsRunning(); }, 120000),
                       (what + ": the run should stop").c_str());
            }
            else
            {
                Assert(check + 2, client.ConnectAndSend(m_clientPort, Program("\r\n")),
                       (what + ": the client should connect and send its lines").c_str());
            }
            if (row.stop == Stop::ClientRefused)
                Assert(check + 3, PumpUntil([&] { return Contains(client.Poll(), "line 10 ("); }, 120000),
                       (what + ": the client should be told of its refused line; it got \"" + client.Poll() + "\"")
                           .c_str());
            if (row.stop == Stop::ClientStalled || row.stop == Stop::ClientSignal)
            {
                // The machine has completed the moves it took and holds the rest open.
                const auto held = [&]
                {
                    vekMillServerInterface* server = machine->GetServerInterface();
                    return Count(ReadAll(m_record), "GoTo(") >= row.completed && server != nullptr &&
                           server->GetOpenCount() == LINES - row.completed;
                };
                Assert(check + 3, PumpUntil(held, 120000),
                       (what + ": the server should take its moves and stop; it took:\n" + Tail(ReadAll(m_record)))
                           .c_str());
                if (row.stop == Stop::ClientSignal)
                {
                    StopBySignal(frame, SIGTERM);
                    Assert(check + 4, !frame.IsCreated(), (what + ": the signal should close the window").c_str());
                }
                else
                {
                    Press(panel, vekDlgMill::IDC_CONNECT);
                    Assert(check + 4, !machine->IsConnected(), (what + ": the panel should disconnect").c_str());
                }
            }
            if (row.stop == Stop::ClientDropped)
                Assert(check + 3,
                       PumpUntil(
                           [&] {
                               return machine->GetProxyMGR() != nullptr && !machine->GetProxyMGR()->IsServerConnected();
                           },
                           120000),
                       (what + ": the link should see the server gone").c_str());
            // Written at the stop, before the link ends.
            const std::string expected = EndOfLine(row.completed);
            Assert(check + 6, PumpUntil([&] { return ReadAll(state) == expected; }, 60000),
                   (what + ": once stopped, the state file should hold where line " + std::to_string(row.completed) +
                    " ended; it holds \"" + ReadAll(state) + "\"")
                       .c_str());
            client.Close();
            if (frame.IsCreated())
                frame.CloseFrame();
            const std::string kept = ReadAll(state);
            Assert(check + 5, kept == EndOfLine(row.completed),
                   (what + ": the state file should hold where line " + std::to_string(row.completed) +
                    ", the last the machine completed, ended (\"" +
                    EndOfLine(row.completed).substr(0, EndOfLine(row.completed).size() - 1) + "\"); it holds \"" +
                    kept + "\"; the server took:\n" + Tail(ReadAll(m_record)))
                       .c_str());
            check += 10;
        }
    }

    // A client's line that leaves axes out takes them from the moves the link sent before it,
    // not from the script's state file: neither when the file cannot be written (a path through a
    // plain file) nor when something else has written it meanwhile.
    void CheckAxesFromSentMoves(int check)
    {
        const std::string usable = Str(*m_scratch / "mill.pos");
        const std::string blocked = Str(*m_scratch / "plain-file");
        m_scratch->WriteFile("plain-file", "not a folder\n");
        const struct
        {
            const char* what;
            std::string state;
            bool overwrite; // "7 7 7" written into the file between the lines
        } rows[] = {
            {"a state file that cannot be written", blocked + "/mill.pos", false},
            {"a state file written by another between the lines", usable, true},
        };
        for (const auto& row : rows)
        {
            const std::string what = row.what;
            setenv("ORVANE_MILL_STATE", row.state.c_str(), 1);
            std::remove(usable.c_str());
            Simulator simulator;
            if (!StartSimulator(simulator, check, "record-axes.txt", {"-delay", "5"}))
                break;
            OrvaneFrame frame;
            if (!OpenListening(frame, check + 1, what))
                break;
            OrvaneLinkTestKit::RawClient client;
            Assert(check + 2, client.ConnectAndSend(m_clientPort, "N1 G01 X10 Y20 Z30\r\n"),
                   (what + ": the client should connect and send").c_str());
            auto* machine = dynamic_cast<OrvaneMillInterface*>(frame.GetInterface());
            const auto completed = [&]
            {
                vekMillServerInterface* server = machine->GetServerInterface();
                return Contains(ReadAll(m_record), "GoTo(X(10), Y(20), Z(30))") && server != nullptr &&
                       server->GetOpenCount() == 0;
            };
            Assert(check + 3, PumpUntil(completed, 60000),
                   (what + ": the first line should complete; the server took:\n" + Tail(ReadAll(m_record))).c_str());
            if (row.overwrite)
                m_scratch->WriteFile("mill.pos", "7 7 7\n");
            client.Send("N2 G01 Y5\r\n");
            PumpUntil([&] { return Contains(ReadAll(m_record), "Y(5)"); }, 60000);
            Assert(check + 4, Contains(ReadAll(m_record), "GoTo(X(10), Y(5), Z(30))"),
                   (what + ": \"N2 G01 Y5\" should keep X and Z of the line before; the server took:\n" +
                    Tail(ReadAll(m_record)))
                       .c_str());
            client.Close();
            frame.CloseFrame();
            check += 5;
        }
        setenv("ORVANE_MILL_STATE", usable.c_str(), 1);
    }

    // The three numbers of the state file; empty when it does not hold three.
    static std::vector<double> StateAxes(const std::string& text)
    {
        double x = 0, y = 0, z = 0;
        if (std::sscanf(text.c_str(), "%lf %lf %lf", &x, &y, &z) != 3)
            return {};
        return {x, y, z};
    }

    static bool SameAxes(const std::vector<double>& axes, const std::vector<double>& expected)
    {
        return axes.size() == 3 && std::abs(axes[0] - expected[0]) < 1e-3 && std::abs(axes[1] - expected[1]) < 1e-3 &&
               std::abs(axes[2] - expected[2]) < 1e-3;
    }

    // A client's line ends at X1 Y101 Z-1 and the file says so; then the operator moves the
    // machine from the panel. Once the move completed, the file holds where it went; a move the
    // machine refuses leaves the file at the line's end.
    void CheckOperatorMoves(int check)
    {
        enum class Move
        {
            Jog,     // Z up by 7
            MoveTo,  // to X12 Y34 Z-5
            JogHome, // a jog, then Home: where the machine answers it stands
        };
        const std::string refused = "Error(3, 1004, \"GoTo\", \"Collision detected\")";
        const struct
        {
            const char* what;
            Move move;
            std::vector<std::string> rules;
            std::vector<double> expected;
        } rows[] = {
            {"a jog of Z by 7", Move::Jog, {"-delay", "5"}, {1, 101, 6}},
            {"a Move To X12 Y34 Z-5", Move::MoveTo, {"-delay", "5"}, {12, 34, -5}},
            {"a jog of Z by 7, then Home", Move::JogHome, {"-delay", "5"}, {1, 101, 6}},
            {"a Move To the machine refuses",
             Move::MoveTo,
             {"-delay", "5", "-errornth", "GoTo", "2", refused},
             {1, 101, -1}},
        };
        const std::string state = Str(*m_scratch / "mill.pos");
        for (const auto& row : rows)
        {
            const std::string what = row.what;
            std::remove(state.c_str());
            Simulator simulator;
            if (!StartSimulator(simulator, check, "record-operator.txt", row.rules))
                return;
            OrvaneFrame frame;
            if (!OpenListening(frame, check + 1, what))
                return;
            vekDlgMill& panel = *frame.GetMillPanel();
            auto* machine = dynamic_cast<OrvaneMillInterface*>(frame.GetInterface());
            OrvaneLinkTestKit::RawClient client;
            Assert(check + 2, client.ConnectAndSend(m_clientPort, "N1 G01 X1 Y101 Z-1\r\n"),
                   (what + ": the client should connect and send").c_str());
            const auto settled = [&]
            {
                vekMillServerInterface* server = machine->GetServerInterface();
                return server != nullptr && server->GetOpenCount() == 0 && PendingCommands(*machine) == 0;
            };
            Assert(check + 3, PumpUntil([&] { return ReadAll(state) == EndOfLine(1) && settled(); }, 60000),
                   (what + ": the file should hold the line's end; it holds \"" + ReadAll(state) + "\"").c_str());
            client.Close();
            const int movesBefore = Count(ReadAll(m_record), "GoTo(");
            if (row.move == Move::MoveTo)
            {
                const char* const target[] = {"12", "34", "-5"};
                for (int axis = 0; axis < 3; ++axis)
                    panel.GetControl(vekDlgMill::IDC_MOVE_TO_X + axis)->SetText(target[axis]);
                Press(panel, vekDlgMill::IDC_MOVE);
            }
            else
            {
                panel.GetControl(vekDlgMill::IDC_JOG_STEP)->SetText("7");
                Press(panel, vekDlgMill::IDC_JOG_X + 2);
            }
            PumpUntil([&] { return Count(ReadAll(m_record), "GoTo(") > movesBefore && settled(); }, 60000);
            if (row.move == Move::JogHome)
            {
                const int homesBefore = Count(ReadAll(m_record), "Home()");
                Press(panel, vekDlgMill::IDC_HOME);
                PumpUntil([&] { return Count(ReadAll(m_record), "Home()") > homesBefore && settled(); }, 60000);
            }
            Assert(check + 4, PumpUntil([&] { return SameAxes(StateAxes(ReadAll(state)), row.expected); }, 30000),
                   (what + ": once the move has ended, the state file should hold " + DescribeAxes(row.expected) +
                    "; it holds \"" + ReadAll(state) + "\"; the server took:\n" + Tail(ReadAll(m_record)))
                       .c_str());
            frame.CloseFrame();
            Assert(check + 5, SameAxes(StateAxes(ReadAll(state)), row.expected),
                   (what + ": once the link has ended, the state file should hold " + DescribeAxes(row.expected) +
                    "; it holds \"" + ReadAll(state) + "\"")
                       .c_str());
            check += 6;
        }
    }

    // The file of an earlier session says "10 10 50"; after Connect, before any G-code line, the
    // operator moves the machine from the panel. Once the move completed, and again once the
    // link has ended, the file holds where it went, not the earlier session's place.
    void CheckOperatorMovesBeforeAnyLine(int check)
    {
        const struct
        {
            const char* what;
            bool jog; // Z up by 7 from where the machine stands (X0 Y0 Z0), else Move To X12 Y34 Z56
            std::vector<double> expected;
        } rows[] = {
            {"a Move To X12 Y34 Z56 before any line", false, {12, 34, 56}},
            {"a jog of Z by 7 before any line", true, {0, 0, 7}},
        };
        const std::string state = Str(*m_scratch / "mill.pos");
        for (const auto& row : rows)
        {
            const std::string what = row.what;
            m_scratch->WriteFile("mill.pos", "10 10 50\n");
            Simulator simulator;
            if (!StartSimulator(simulator, check, "record-operator-first.txt", {"-delay", "5"}))
                return;
            OrvaneFrame frame;
            if (!OpenListening(frame, check + 1, what))
                return;
            vekDlgMill& panel = *frame.GetMillPanel();
            auto* machine = dynamic_cast<OrvaneMillInterface*>(frame.GetInterface());
            const auto settled = [&]
            {
                vekMillServerInterface* server = machine->GetServerInterface();
                return server != nullptr && server->GetOpenCount() == 0 && PendingCommands(*machine) == 0;
            };
            const int movesBefore = Count(ReadAll(m_record), "GoTo(");
            if (row.jog)
            {
                panel.GetControl(vekDlgMill::IDC_JOG_STEP)->SetText("7");
                Press(panel, vekDlgMill::IDC_JOG_X + 2);
            }
            else
            {
                const char* const target[] = {"12", "34", "56"};
                for (int axis = 0; axis < 3; ++axis)
                    panel.GetControl(vekDlgMill::IDC_MOVE_TO_X + axis)->SetText(target[axis]);
                Press(panel, vekDlgMill::IDC_MOVE);
            }
            Assert(check + 2,
                   PumpUntil([&] { return Count(ReadAll(m_record), "GoTo(") > movesBefore && settled(); }, 60000),
                   (what + ": the machine should take the move and complete it; the server took:\n" +
                    Tail(ReadAll(m_record)))
                       .c_str());
            Assert(check + 3, PumpUntil([&] { return SameAxes(StateAxes(ReadAll(state)), row.expected); }, 30000),
                   (what + ": once the move has ended, the state file should hold " + DescribeAxes(row.expected) +
                    ", not the earlier session's \"10 10 50\"; it holds \"" + ReadAll(state) +
                    "\"; the server took:\n" + Tail(ReadAll(m_record)))
                       .c_str());
            frame.CloseFrame();
            Assert(check + 4, SameAxes(StateAxes(ReadAll(state)), row.expected),
                   (what + ": once the link has ended, the state file should hold " + DescribeAxes(row.expected) +
                    "; it holds \"" + ReadAll(state) + "\"")
                       .c_str());
            check += 5;
        }
    }
};

VEK_REGISTER_UTEST(OrvaneMillStateFileTest);
