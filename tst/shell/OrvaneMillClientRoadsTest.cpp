// G-code clients on the Mill link's ports, through the main window in this process with the real
// Mill link in front of the I++ server simulator. When the machine refuses one client's line,
// each client is told of its own lines only, and every client whose lines were stopped is told.
// An error whose severity cannot be read (the "NNNN: text" form) stops what it belongs to, on
// the panel's run and on a client's lines, and so does the server's error line in no form
// ("E0000 ! text"). A client that sends no more and whose last line never
// completes is ended with a line saying why, and its port serves the next client. A warning on
// a panel Move is cleared without the window waiting for the machine; the machine's refusal of
// a panel Move To or jog (or its E0000 during one) stands until the operator's next command, told
// on the panel, and a client's line is refused meanwhile. A client that waits for a
// busy port and shuts down its sending side is dropped unserved, told why. After a client's
// lines or a panel run were stopped mid-arc (Stop, a refused move), the next client's left-out
// axes come from where the machine stands (its answer, also when its last move report lags
// behind), not from the stopped lines that never ran; a panel run after a client's stopped lines
// starts there too; a Stop while the machine does not answer that question ends the wait, and
// the machine's own error (E0000) in place of its answer leaves the next line to ask again. A move
// the machine never completes (its error line in place of the completion) holds back neither the
// next client nor the next run once the stop's AbortE has completed. Lines that end in LF alone
// (a Unix file) are lines as those that end in CR LF. A jog whose own question where the machine
// stands is refused (its error line in its place, an error under its tag) does not move, and the
// next jog asks again; one still waiting for that answer when a client's lines go never moves
// among them. After the operator's Move To, jog or Home, the next client's line or panel run
// takes its left-out axes from where that move left the machine.

#include "OrvaneMillRunFixture.h"

#include "plClock.h"
#include "vekIPServer.h"
#include "vekListeningSocket.h"
#include "vekMillProxyMGR.h"
#include "vekSocketCO.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/socket.h>
#include <vector>

class OrvaneMillClientRoadsTest : public OrvaneMillRunFixture
{
public:
    bool Run() override
    {
        return RunCases("OrvaneMillClientRoadsTest",
                        [this]
                        {
                            CheckTwoClientsRefusal(400);
                            CheckSeverityUnread(420);
                            CheckSilentHalfClosedClient(440);
                            CheckWarningOnPanelMove(460);
                            CheckRefusedPanelMove(12040);
                            CheckHalfClosedWaitingClient(480);
                            CheckAxesAfterStop(500);
                            CheckServerErrorUnread(520);
                            CheckPositionNeverAnswered(540);
                            CheckLineFeedOnly(560);
                            CheckPositionErrorInPlace(6200);
                            CheckLineWhileUnlinked(6220);
                            CheckServerErrorWhileAsking(6120);
                            CheckJogQuestionRefused(8800);
                            CheckJogBeforeClientLines(8810);
                            CheckJogPositionError(8200);
                            CheckWarningInPlaceOfCompletion(8230);
                            CheckAxesAfterOperatorMove(12950);
                        });
    }

private:
    static std::string Lines(int from, int count, int base)
    {
        std::string lines;
        for (int i = from; i < from + count; ++i)
            lines += "N" + std::to_string(i) + " G01 X" + std::to_string(base + i) + " Y0 Z0\r\n";
        return lines;
    }

    // Client A on one port sends two moves, client B on a second port two more while A's are
    // open at a slow machine; the machine refuses A's second. A is told its own line and none of
    // B's; B, whose open lines were aborted with it and none of which was waiting, is told.
    void CheckTwoClientsRefusal(int check)
    {
        Simulator simulator;
        if (!StartSimulator(
                simulator, check, "record-two.txt",
                {"-delay", "400", "-errornth", "GoTo", "2", "Error(3, 1004, \"GoTo\", \"Collision detected\")"}))
            return;
        const int portA = m_clientPort;
        const int portB = vekCommsTestKit::FreePorts(1)[0];
        const std::string a = std::to_string(portA);
        const std::string b = std::to_string(portB);
        const std::string text = "[Connection]\nMachineType=Mill\n[SERVER]\nPORTS=" + a + "," + b + "\n" + a +
                                 "=IPLUSPLUS\n" + b +
                                 "=IPLUSPLUS\n[Mill]\nHOST=127.0.0.1\nPORT=" + std::to_string(simulator.GetPort()) +
                                 "\nRETRY=0\nPollTime=50\nMACHINE=" + ORVANE_EXAMPLES + "/mill/MillMachine.pl\n";
        m_scratch->WriteFile((Str(vekOemInfo::GetProductName()) + ".cfg").c_str(), text.c_str());
        OrvaneFrame frame;
        if (!OpenListening(frame, check + 1, "two clients on two ports"))
            return;
        OrvaneLinkTestKit::RawClient clientA;
        Assert(check + 3, clientA.ConnectAndSend(portA, Lines(1, 2, 10000)), "client A should connect and send");
        PumpUntil([&] { return Contains(ReadAll(m_record), "GoTo(X(10002)"); }, 60000);
        OrvaneLinkTestKit::RawClient clientB;
        Assert(check + 4, clientB.ConnectAndSend(portB, Lines(1, 2, 20000)), "client B should connect and send");
        PumpUntil([&] { return Contains(clientA.Poll(), "line 2 (") && !clientB.Poll().empty(); }, 60000);
        PumpUntil([] { return false; }, 500);
        const std::string toldA = clientA.Poll();
        const std::string toldB = clientB.Poll();
        const std::string record = ReadAll(m_record);
        Assert(
            check + 5, Contains(record, "GoTo(X(20002)"),
            ("client B's lines should have gone to the machine before the refusal; the server took:\n" + Tail(record))
                .c_str());
        Assert(check + 6,
               Contains(toldA, "line 2 (\"N2 G01 X10002 Y0 Z0\")") && Contains(toldA, "Collision detected") &&
                   !Contains(toldA, "had gone to the machine"),
               ("client A should be told its refused line and none of client B's lines; it got \"" + toldA + "\"")
                   .c_str());
        Assert(check + 7,
               Contains(toldB, "lines 1 (\"N1 G01 X20001 Y0 Z0\") to 2 were stopped") &&
                   Contains(toldB, "another client"),
               ("client B, whose open lines were aborted, should be told which and why; it got \"" + toldB + "\"")
                   .c_str());
        clientA.Close();
        clientB.Close();
        frame.CloseFrame();
    }

    // "1003: text" and "1003: [77] text" carry no severity: a move refused so stops the panel's
    // run at its line, and a client's lines at its line, the error left standing.
    void CheckSeverityUnread(int check)
    {
        const char* const forms[] = {"1003: SimRefused", "1003: [77] SimRefused"};
        for (const char* form : forms)
        {
            const std::string what = std::string("the run refused with \"") + form + "\"";
            {
                Simulator simulator;
                if (!StartSimulator(simulator, check, "record-unread.txt",
                                    {"-linedelay", "30", "-errornth", "GoTo", "3", form}))
                    return;
                OrvaneFrame frame;
                if (!OpenConnected(frame, check + 1, what))
                    return;
                vekDlgMill& panel = *frame.GetMillPanel();
                auto* machine = dynamic_cast<OrvaneMillInterface*>(frame.GetInterface());
                const int clearedBefore = Count(ReadAll(m_record), "ClearAllErrors");
                Press(panel, vekDlgMill::IDC_RUN_LAST);
                PumpUntil([&] { return !machine->IsRunning(); }, 120000);
                PumpUntil([] { return false; }, 200);
                const std::string outcome = Str(panel.GetRunOutcome());
                const std::string record = ReadAll(m_record);
                Assert(check + 3,
                       Contains(outcome, "line 3 (") && Contains(outcome, "SimRefused") &&
                           !Contains(record, "GoTo(X(1200") && Count(record, "ClearAllErrors") == clearedBefore,
                       (what + ": the run should stop at its line, the error left standing; the panel said \"" +
                        outcome + "\"; the server took:\n" + Tail(record))
                           .c_str());
                frame.CloseFrame();
            }
            {
                const std::string road = std::string("a client's line refused with \"") + form + "\"";
                Simulator simulator;
                if (!StartSimulator(simulator, check + 4, "record-unread-client.txt",
                                    {"-linedelay", "3", "-errornth", "GoTo", "30", form}))
                    return;
                OrvaneFrame frame;
                if (!OpenListening(frame, check + 5, road))
                    return;
                const int clearedBefore = Count(ReadAll(m_record), "ClearAllErrors");
                OrvaneLinkTestKit::RawClient client;
                Assert(check + 7, client.ConnectAndSend(m_clientPort, Lines(1, 300, 10000)),
                       (road + ": the client should connect and send").c_str());
                PumpUntil([&]
                          { return Contains(client.Poll(), "line 30 (") || Contains(ReadAll(m_record), "X(10300)"); },
                          120000);
                PumpUntil([] { return false; }, 500);
                const std::string told = client.Poll();
                const std::string record = ReadAll(m_record);
                Assert(check + 8,
                       Contains(told, "line 30 (\"N30 G01 X10030 Y0 Z0\")") && Contains(told, "SimRefused") &&
                           !Contains(record, "X(10300)") && Count(record, "ClearAllErrors") == clearedBefore,
                       (road +
                        ": the client's lines should stop at its line, the client told, the error left "
                        "standing; it got \"" +
                        told + "\"; the server took:\n" + Tail(record))
                           .c_str());
                client.Close();
                frame.CloseFrame();
            }
            check += 10;
        }
    }

    // A client sends one move and shuts down its sending side (nc -N); the machine never
    // completes the move. Within the bound (10 s, checked with a generous margin) the client is
    // told why and closed, and the next client on that port is served.
    void CheckSilentHalfClosedClient(int check)
    {
        Simulator simulator;
        if (!StartSimulator(simulator, check, "record-silent.txt", {"-nocomplete", "GoTo"}))
            return;
        OrvaneFrame frame;
        if (!OpenListening(frame, check + 1, "a half-closed client whose move never completes"))
            return;
        OrvaneLinkTestKit::RawClient first;
        Assert(check + 3, first.ConnectAndSend(m_clientPort, "N1 G01 X10001 Y0 Z0\r\n"),
               "the first client should connect and send");
        PumpUntil([&] { return Contains(ReadAll(m_record), "GoTo(X(10001)"); }, 60000);
        shutdown(first.Descriptor(), SHUT_WR);
        const uint32_t start = platform::Clock::TickCount();
        PumpUntil(
            [&]
            {
                first.Poll();
                return first.IsClosed();
            },
            120000);
        const uint32_t waited = platform::Clock::TickCount() - start;
        const std::string told = first.Poll();
        Assert(check + 4,
               first.IsClosed() && Contains(told, "line 1 (\"N1 G01 X10001 Y0 Z0\")") &&
                   Contains(told, "nothing came from the machine") &&
                   waited < static_cast<uint32_t>(vekMillProxyMGR::SILENT_CLIENT_MILLISECONDS) * 5,
               ("the client should be told why and closed within the bound; after " + std::to_string(waited) +
                " ms it got \"" + told + "\"" + (first.IsClosed() ? "" : " and is still connected"))
                   .c_str());
        OrvaneLinkTestKit::RawClient next;
        Assert(check + 5, next.ConnectAndSend(m_clientPort, "N1 G01 X10002 Y0 Z0\r\n"),
               "the next client should connect and send");
        PumpUntil([&] { return Contains(ReadAll(m_record), "GoTo(X(10002)"); }, 60000);
        Assert(check + 6, Contains(ReadAll(m_record), "GoTo(X(10002)"),
               ("the next client on the port should be served; the server took:\n" + Tail(ReadAll(m_record))).c_str());
        next.Close();
        first.Close();
        frame.CloseFrame();
    }

    // A panel Move the machine answers with a warning (severity 1), no run and no client line
    // open; the machine never completes the ClearAllErrors that follows. The window goes on
    // answering, never waiting for the machine.
    void CheckWarningOnPanelMove(int check)
    {
        Simulator simulator;
        if (!StartSimulator(simulator, check, "record-warning.txt",
                            {"-errornth", "GoTo", "1", "Error(1, 0504, \"Speed\", \"Argument out of range\")",
                             "-opennth", "ClearAllErrors", "1"}))
            return;
        OrvaneFrame frame;
        if (!OpenConnected(frame, check + 1, "a warning on a panel Move"))
            return;
        vekDlgMill& panel = *frame.GetMillPanel();
        const int clearedBefore = Count(ReadAll(m_record), "ClearAllErrors");
        Assert(
            check + 3, clearedBefore == 0,
            ("the connect should have sent no ClearAllErrors; the server took:\n" + Tail(ReadAll(m_record))).c_str());
        uint32_t last = platform::Clock::TickCount();
        uint32_t longest = 0;
        platform::Timer beat;
        std::function<void()> tick = [&]
        {
            const uint32_t now = platform::Clock::TickCount();
            longest = std::max(longest, now - last);
            last = now;
            beat.Start(20, tick);
        };
        tick();
        Press(panel, vekDlgMill::IDC_MOVE);
        PumpUntil([&] { return Count(ReadAll(m_record), "ClearAllErrors") > clearedBefore; }, 30000);
        PumpUntil([] { return false; }, 3000);
        beat.Stop();
        Assert(check + 4, Count(ReadAll(m_record), "ClearAllErrors") > clearedBefore && longest < 5000,
               ("the warning should be cleared without the window waiting for the machine; the window went " +
                std::to_string(longest) + " ms without answering; the server took:\n" + Tail(ReadAll(m_record)))
                   .c_str());
        frame.CloseFrame();
    }

    // The operator's Move To refused under its tag, a jog stopped by the machine's E0000: the link
    // clears nothing, the panel tells it, and a client's line is refused while it stands; the
    // operator's next Move clears it, and the client's next line goes.
    void CheckRefusedPanelMove(int check)
    {
        const struct
        {
            const char* what;
            bool jog;
            std::vector<std::string> rules;
        } rows[] = {
            {"a Move To the machine refuses with severity 2",
             false,
             {"-delay", "5", "-errornth", "GoTo", "1", "Error(2, 1003, \"GoTo\", \"refused\")"}},
            {"a jog the machine stops with its E0000",
             true,
             {"-delay", "5", "-abortnth", "GoTo", "1", "! Error(2, 1003, \"GoTo\", \"estop\")"}},
        };
        for (const auto& row : rows)
        {
            const std::string what = row.what;
            Simulator simulator;
            if (!StartSimulator(simulator, check, "record-refused-move.txt", row.rules))
                return;
            OrvaneFrame frame;
            if (!OpenListening(frame, check + 1, what))
                return;
            vekDlgMill& panel = *frame.GetMillPanel();
            auto* machine = dynamic_cast<OrvaneMillInterface*>(frame.GetInterface());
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
            Assert(
                check + 2,
                PumpUntil([&] { return Contains(Str(panel.GetRunOutcome()), "refused the operator's move"); }, 60000) &&
                    machine->IsErrorHeld(),
                (what + ": the panel should tell the refusal and the error should stand; the panel says \"" +
                 Str(panel.GetRunOutcome()) + "\"; the server took:\n" + Tail(ReadAll(m_record)))
                    .c_str());
            OrvaneLinkTestKit::RawClient client;
            Assert(check + 3, client.ConnectAndSend(m_clientPort, "N1 G01 X5\r\n"),
                   (what + ": the client should connect and send").c_str());
            PumpUntil([&] { return Contains(client.Poll(), "line 1 (\"N1 G01 X5\") was refused"); }, 60000);
            Assert(check + 4,
                   Contains(client.Poll(), "line 1 (\"N1 G01 X5\") was refused: the machine's error stands") &&
                       !Contains(ReadAll(m_record), "GoTo(X(5)") && !Contains(ReadAll(m_record), "ClearAllErrors"),
                   (what +
                    ": the client's line should be refused while the error stands, nothing cleared; the "
                    "client was told \"" +
                    client.Poll() + "\"; the server took:\n" + Tail(ReadAll(m_record)))
                       .c_str());
            // The operator goes on: the next Move clears the error, and the client's next line goes.
            for (int axis = 0; axis < 3; ++axis)
                panel.GetControl(vekDlgMill::IDC_MOVE_TO_X + axis)->SetText("1");
            Press(panel, vekDlgMill::IDC_MOVE);
            PumpUntil([&] { return Contains(ReadAll(m_record), "GoTo(X(1.0000)") && !machine->IsErrorHeld(); }, 60000);
            client.Send("N2 G01 X6\r\n");
            Assert(check + 5, PumpUntil([&] { return Contains(ReadAll(m_record), "GoTo(X(6)"); }, 60000),
                   (what +
                    ": after the operator's next Move cleared the error, the client's next line should go; "
                    "the client was told \"" +
                    client.Poll() + "\"; the server took:\n" + Tail(ReadAll(m_record)))
                       .c_str());
            Assert(check + 6, ReadAll(m_record).find("ClearAllErrors") < ReadAll(m_record).find("GoTo(X(1.0000)"),
                   (what + ": the operator's next Move should clear the error before it moves; the server took:\n" +
                    Tail(ReadAll(m_record)))
                       .c_str());
            client.Close();
            frame.CloseFrame();
            check += 10;
        }
    }

    // A first client holds the port; a second connects, sends three moves and shuts down its
    // sending side (nc -N) while it waits. Once the port is free the second is dropped unserved:
    // it reads one error line with the reason, then the end, and none of its lines reaches the
    // machine; the next client on the port is served.
    void CheckHalfClosedWaitingClient(int check)
    {
        Simulator simulator;
        if (!StartSimulator(simulator, check, "record-waiting.txt", {}))
            return;
        OrvaneFrame frame;
        if (!OpenListening(frame, check + 1, "a half-closed client waiting for its port"))
            return;
        OrvaneLinkTestKit::RawClient first;
        Assert(check + 3, first.ConnectAndSend(m_clientPort, "N1 G01 X10001 Y0 Z0\r\n"),
               "the first client should connect and send");
        PumpUntil([&] { return Contains(ReadAll(m_record), "GoTo(X(10001)"); }, 60000);
        OrvaneLinkTestKit::RawClient waiting;
        Assert(check + 4, waiting.ConnectAndSend(m_clientPort, Lines(1, 3, 20000)),
               "the waiting client should connect and send");
        shutdown(waiting.Descriptor(), SHUT_WR);
        // The link has seen the second client queue behind the first before the first leaves.
        const auto queuedBehind = [&]
        {
            const vekSocketCO& listeners = frame.GetListenerMGR().GetSockets();
            for (int i = 0; i < listeners.GetCount(); ++i)
            {
                const auto* listener = dynamic_cast<const vekListeningSocket*>(listeners.GetSocket(i));
                if (listener != nullptr && listener->HasQueuedBehind())
                    return true;
            }
            return false;
        };
        Assert(check + 8, PumpUntil(queuedBehind, 60000), "the link should see the second client wait for its port");
        first.Close();
        PumpUntil(
            [&]
            {
                waiting.Poll();
                return waiting.IsClosed();
            },
            60000);
        const std::string told = waiting.Poll();
        Assert(check + 5,
               waiting.IsClosed() && told.rfind("! The G-code client ", 0) == 0 &&
                   Contains(told, "closed its connection before it was served") &&
                   Contains(told, vekIPServer::UNSERVED_WHY) && told.find("\r\n") + 2 == told.size(),
               ("the waiting client should read one error line with the reason, then the end; it got \"" + told + "\"" +
                (waiting.IsClosed() ? "" : " and is still connected"))
                   .c_str());
        OrvaneLinkTestKit::RawClient next;
        Assert(check + 6, next.ConnectAndSend(m_clientPort, "N1 G01 X30001 Y0 Z0\r\n"),
               "the next client should connect and send");
        PumpUntil([&] { return Contains(ReadAll(m_record), "GoTo(X(30001)"); }, 60000);
        const std::string record = ReadAll(m_record);
        Assert(check + 7, Contains(record, "GoTo(X(30001)") && !Contains(record, "X(2000"),
               ("none of the waiting client's lines should reach the machine and the next client should be served; "
                "the server took:\n" +
                Tail(record))
                   .c_str());
        next.Close();
        frame.CloseFrame();
    }

    // The server's error line in no form, "E0000 ! Machine in Error State", in place of a move's
    // completion: its severity cannot be read, so it stops the panel's run and a client's lines
    // at the line of that move, the error left standing.
    void CheckServerErrorUnread(int check)
    {
        const std::string form = "! Machine in Error State";
        // A slow link, and one that brings the earlier lines' completions in the same read as the
        // error: those lines are done, the error is the open line's.
        const struct
        {
            const char* how;
            std::vector<std::string> rules;
            int check;
        } panelRows[] = {
            {"", {"-linedelay", "30", "-abortnth", "GoTo", "3", form}, check},
            {" with the lines before it completed in the same read", {"-abortnth", "GoTo", "3", form}, 10900},
        };
        for (const auto& row : panelRows)
        {
            const int check = row.check;
            const std::string what = "the run stopped by \"E0000 " + form + "\"" + row.how;
            Simulator simulator;
            if (!StartSimulator(simulator, check, "record-event-unread.txt", row.rules))
                return;
            OrvaneFrame frame;
            if (!OpenConnected(frame, check + 1, what))
                return;
            vekDlgMill& panel = *frame.GetMillPanel();
            auto* machine = dynamic_cast<OrvaneMillInterface*>(frame.GetInterface());
            const int clearedBefore = Count(ReadAll(m_record), "ClearAllErrors");
            Press(panel, vekDlgMill::IDC_RUN_LAST);
            PumpUntil([&] { return !machine->IsRunning(); }, 120000);
            PumpUntil([] { return false; }, 200);
            const std::string outcome = Str(panel.GetRunOutcome());
            const std::string record = ReadAll(m_record);
            Assert(check + 3,
                   Contains(outcome, "line 3 (") && Contains(outcome, "Machine in Error State") &&
                       !Contains(record, "GoTo(X(1200") && Count(record, "ClearAllErrors") == clearedBefore,
                   (what + ": the run should stop at its line, the error left standing; the panel said \"" + outcome +
                    "\"; the server took:\n" + Tail(record))
                       .c_str());
            frame.CloseFrame();
        }
        {
            const std::string road = "a client's lines stopped by \"E0000 " + form + "\"";
            Simulator simulator;
            if (!StartSimulator(simulator, check + 4, "record-event-unread-client.txt",
                                {"-linedelay", "3", "-abortnth", "GoTo", "30", form}))
                return;
            OrvaneFrame frame;
            if (!OpenListening(frame, check + 5, road))
                return;
            const int clearedBefore = Count(ReadAll(m_record), "ClearAllErrors");
            OrvaneLinkTestKit::RawClient client;
            Assert(check + 7, client.ConnectAndSend(m_clientPort, Lines(1, 300, 10000)),
                   (road + ": the client should connect and send").c_str());
            PumpUntil([&] { return Contains(client.Poll(), "line 30 (") || Contains(ReadAll(m_record), "X(10300)"); },
                      120000);
            PumpUntil([] { return false; }, 500);
            const std::string told = client.Poll();
            const std::string record = ReadAll(m_record);
            Assert(check + 8,
                   Contains(told, "line 30 (\"N30 G01 X10030 Y0 Z0\") was refused by the machine") &&
                       Contains(told, "Machine in Error State") && !Contains(record, "X(10300)") &&
                       Count(record, "ClearAllErrors") == clearedBefore,
                   (road +
                    ": the client's lines should stop at its line, the client told, the error left standing; "
                    "it got \"" +
                    told + "\"; the server took:\n" + Tail(record))
                       .c_str());
            client.Close();
            frame.CloseFrame();
        }
    }

    // Lines stopped mid-arc on their way to the machine (a client's or the panel run's; stopped
    // by the panel's Stop or the machine refusing one of the moves): the moves waiting in the
    // link and the line after it never run. The operator jogs Z+ (which clears the error), and
    // the next line, a client's or the first of a panel run, names X only: its Y and Z are where
    // the machine stands after the jog.
    void CheckAxesAfterStop(int check)
    {
        const std::vector<std::string> refusal = {"-delay", "20", "-errornth",
                                                  "GoTo",   "30", "Error(3, 1004, \"GoTo\", \"Collision detected\")"};
        // The machine's error line in no form in place of a move's completion: that move never
        // completes; the stop's AbortE ends it and every command sent ahead of it.
        const std::vector<std::string> unformed = {"-delay", "20", "-abortnth",
                                                   "GoTo",   "30", "! Machine in Error State"};
        const std::string arc = "N1 G01 X0 Y0 Z-1\r\nN2 G02 X200 Y0 CR=100\r\nN3 G01 X300 Z-9\r\n";
        const struct
        {
            const char* what;
            std::vector<std::string> rules;
            bool stop;         // the panel's Stop, else the machine's refusal
            bool runStopped;   // the stopped lines are the panel run's, else a client's
            bool runNext;      // the next line is a panel run's, else a client's
            std::string lines; // the stopped client's or run's program
            const char* jogStep;
        } rows[] = {
            {"a client's left-out axes after the panel's Stop of a client",
             {"-delay", "20"},
             true,
             false,
             false,
             arc,
             "7"},
            {"a client's left-out axes after the machine's refusal of a client's move", refusal, false, false, false,
             arc, "7"},
            {"a client's left-out axes after the panel's Stop of a run", {"-delay", "20"}, true, true, false, arc, "7"},
            {"a client's left-out axes after the machine's refusal of a run's move", refusal, false, true, false, arc,
             "7"},
            {"a run's left-out axes after the panel's Stop of a client", {"-delay", "20"}, true, false, true, arc, "7"},
            // The machine reports a move once it has gone half a millimetre from its last report:
            // a shorter jog leaves the last report behind, and only the answer to the link's
            // question says where the machine stands.
            {"a client's left-out axes after a jog shorter than the machine reports",
             {"-delay", "20"},
             true,
             false,
             false,
             ShortSteps(),
             "0.01"},
            {"a client's left-out axes after the machine's unformed error in place of a run's move", unformed, false,
             true, false, arc, "7"},
            {"a run's left-out axes after the machine's unformed error in place of a run's move", unformed, false, true,
             true, arc, "7"},
        };
        m_scratch->WriteFile("x5.nc", "N1 G01 X5\r\n");
        for (const auto& row : rows)
        {
            const std::string what = row.what;
            Simulator simulator;
            if (!StartSimulator(simulator, check, "record-axes.txt", row.rules))
                return;
            OrvaneFrame frame;
            if (!OpenListening(frame, check + 1, what))
                return;
            vekDlgMill& panel = *frame.GetMillPanel();
            auto* machine = dynamic_cast<OrvaneMillInterface*>(frame.GetInterface());
            OrvaneLinkTestKit::RawClient stopped;
            if (row.runStopped)
            {
                m_scratch->WriteFile("stopped.nc", row.lines.c_str());
                panel.SetProgramFile(vekFileName(Str(*m_scratch / "stopped.nc").c_str()));
                Press(panel, vekDlgMill::IDC_RUN_LAST);
            }
            else
                Assert(check + 2, stopped.ConnectAndSend(m_clientPort, row.lines),
                       (what + ": the first client should connect and send").c_str());
            if (row.stop)
            {
                PumpUntil([&] { return Count(ReadAll(m_record), "GoTo(") >= 20; }, 60000);
                panel.SetRunning(false); // what the panel's Stop sends
            }
            PumpUntil(
                [&]
                {
                    vekMillServerInterface* server = machine->GetServerInterface();
                    const bool told = row.runStopped ? !machine->IsRunning() : Contains(stopped.Poll(), " stopped");
                    return told && Contains(ReadAll(m_record), "AbortE()") && server != nullptr &&
                           !server->IsAborting() && server->GetOpenCount() == 0;
                },
                60000);
            // The port serves one client at a time: the stopped one leaves first.
            stopped.Close();
            PumpUntil([&] { return frame.GetConnections().GetCount() == 0; }, 60000);
            const int movesBeforeJog = Count(ReadAll(m_record), "GoTo(");
            panel.GetControl(vekDlgMill::IDC_JOG_STEP)->SetText(row.jogStep);
            Press(panel, vekDlgMill::IDC_JOG_X + 2);
            PumpUntil([&] { return Count(ReadAll(m_record), "GoTo(") > movesBeforeJog; }, 60000);
            OrvaneLinkTestKit::RawClient next;
            RunNextAfterJog(row.runNext, panel, *machine, next, check + 3, what, movesBeforeJog);
            AssertStartsWhereJogged(check + 4, what, movesBeforeJog);
            next.Close();
            frame.CloseFrame();
        }
    }

    // The next line after the jog, X5 alone: from the panel's run of the last program, or from a
    // client `next` (check: it connects and sends); then waits until the machine has taken it
    // and the run has ended (a run still going would refuse the frame's close).
    void RunNextAfterJog(bool runNext, vekDlgMill& panel, OrvaneMillInterface& machine,
                         OrvaneLinkTestKit::RawClient& next, int check, const std::string& what, int movesBeforeJog)
    {
        if (runNext)
        {
            PumpUntil([&] { return Enabled(panel, vekDlgMill::IDC_RUN_LAST); }, 60000);
            panel.SetProgramFile(vekFileName(Str(*m_scratch / "x5.nc").c_str()));
            Press(panel, vekDlgMill::IDC_RUN_LAST);
        }
        else
        {
            Assert(check, next.ConnectAndSend(m_clientPort, "N1 G01 X5\r\n"),
                   (what + ": the next client should connect and send").c_str());
            next.FinishSending();
        }
        PumpUntil([&] { return Count(ReadAll(m_record), "GoTo(") > movesBeforeJog + 1; }, 60000);
        PumpUntil([&] { return !machine.IsRunning(); }, 60000);
    }

    // A client's line sets all three axes and completes; then the operator's Move To, jog or Home
    // completes with no stop between. The next line, X5 alone, from a client or from the panel's
    // run, takes Y and Z from where the operator's move left the machine, not from the client's
    // earlier line.
    void CheckAxesAfterOperatorMove(int check)
    {
        enum class Operator
        {
            MoveTo,
            Jog,
            Home
        };
        const struct
        {
            const char* what;
            Operator move;
            bool runNext;
            double y; // where the machine stands after the operator's move
            double z;
        } rows[] = {
            {"a client's line after the operator's Move To", Operator::MoveTo, false, 34, 56},
            {"a client's line after the operator's jog", Operator::Jog, false, 1, 8},
            {"a client's line after the operator's Home", Operator::Home, false, 1, 1},
            {"a panel run after the operator's Move To", Operator::MoveTo, true, 34, 56},
            {"a panel run after the operator's jog", Operator::Jog, true, 1, 8},
        };
        m_scratch->WriteFile("x5.nc", "N1 G01 X5\r\n");
        for (const auto& row : rows)
        {
            const std::string what = row.what;
            Simulator simulator;
            if (!StartSimulator(simulator, check, "record-operator-axes.txt", {"-delay", "5"}))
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
            OrvaneLinkTestKit::RawClient first;
            Assert(check + 2, first.ConnectAndSend(m_clientPort, "N1 G01 X1 Y1 Z1\r\n"),
                   (what + ": the first client should connect and send").c_str());
            first.FinishSending();
            PumpUntil([&] { return Contains(ReadAll(m_record), "GoTo(X(1)") && settled(); }, 60000);
            first.Close();
            PumpUntil([&] { return frame.GetConnections().GetCount() == 0; }, 60000);
            const int movesBefore = Count(ReadAll(m_record), "GoTo(");
            const int homesBefore = Count(ReadAll(m_record), "Home(");
            if (row.move == Operator::MoveTo)
            {
                const char* const target[] = {"12", "34", "56"};
                for (int axis = 0; axis < 3; ++axis)
                    panel.GetControl(vekDlgMill::IDC_MOVE_TO_X + axis)->SetText(target[axis]);
                Press(panel, vekDlgMill::IDC_MOVE);
            }
            else if (row.move == Operator::Jog)
            {
                panel.GetControl(vekDlgMill::IDC_JOG_STEP)->SetText("7");
                Press(panel, vekDlgMill::IDC_JOG_X + 2);
            }
            else
                Press(panel, vekDlgMill::IDC_HOME);
            const bool moved = PumpUntil(
                [&]
                {
                    const std::string record = ReadAll(m_record);
                    return (row.move == Operator::Home ? Count(record, "Home(") > homesBefore
                                                       : Count(record, "GoTo(") > movesBefore) &&
                           settled();
                },
                60000);
            Assert(
                check + 3, moved,
                (what + ": the operator's move should complete; the server took:\n" + Tail(ReadAll(m_record))).c_str());
            const int operatorMoves = row.move == Operator::Home ? 0 : 1;
            OrvaneLinkTestKit::RawClient next;
            RunNextAfterJog(row.runNext, panel, *machine, next, check + 4, what, movesBefore + operatorMoves - 1);
            const std::string record = ReadAll(m_record);
            const std::vector<std::vector<double>> moves = GoTos(record);
            const size_t index = static_cast<size_t>(movesBefore + operatorMoves);
            const std::vector<double> taken = moves.size() > index ? moves[index] : std::vector<double>{};
            Assert(check + 5,
                   taken.size() == 3 && std::abs(taken[0] - 5) < 1e-3 && std::abs(taken[1] - row.y) < 1e-3 &&
                       std::abs(taken[2] - row.z) < 1e-3,
                   (what + ": the next line, X5 alone, should go to X5 with Y" + std::to_string(row.y) + " Z" +
                    std::to_string(row.z) + ", where the operator's move left the machine; it went to " +
                    DescribeAxes(taken) + "; the client was told \"" + next.Poll() + "\"; the server took:\n" +
                    Tail(record))
                       .c_str());
            next.Close();
            frame.CloseFrame();
            check += 6;
        }
    }

    // After a stop, the machine never answers the link's question where it stands: the next
    // client's line waits for it, and the operator's Stop ends that wait (its AbortE goes for
    // the open question); after a jog a later client's line reaches the machine.
    void CheckPositionNeverAnswered(int check)
    {
        const std::string what = "a stop while the machine does not answer where it stands";
        Simulator simulator;
        // The third Get: the connection's and the jog's come first.
        if (!StartSimulator(simulator, check, "record-unanswered.txt", {"-delay", "20", "-opennth", "Get", "3"}))
            return;
        OrvaneFrame frame;
        if (!OpenListening(frame, check + 1, what))
            return;
        vekDlgMill& panel = *frame.GetMillPanel();
        auto* machine = dynamic_cast<OrvaneMillInterface*>(frame.GetInterface());
        const auto stopAndJog = [&](OrvaneLinkTestKit::RawClient& client)
        {
            panel.SetRunning(false); // what the panel's Stop sends
            PumpUntil(
                [&]
                {
                    vekMillServerInterface* server = machine->GetServerInterface();
                    return !client.Poll().empty() && server != nullptr && !server->IsAborting();
                },
                60000);
            client.Close();
            PumpUntil([&] { return frame.GetConnections().GetCount() == 0; }, 60000);
            const int movesBeforeJog = Count(ReadAll(m_record), "GoTo(");
            panel.GetControl(vekDlgMill::IDC_JOG_STEP)->SetText("1");
            Press(panel, vekDlgMill::IDC_JOG_X + 2);
            PumpUntil([&] { return Count(ReadAll(m_record), "GoTo(") > movesBeforeJog; }, 60000);
        };
        OrvaneLinkTestKit::RawClient stopped;
        Assert(check + 2, stopped.ConnectAndSend(m_clientPort, ShortSteps()),
               (what + ": the first client should connect and send").c_str());
        PumpUntil([&] { return Count(ReadAll(m_record), "GoTo(") >= 20; }, 60000);
        stopAndJog(stopped);
        OrvaneLinkTestKit::RawClient waiting;
        Assert(check + 3, waiting.ConnectAndSend(m_clientPort, "N1 G01 X5\r\n"),
               (what + ": the second client should connect and send").c_str());
        PumpUntil([&] { return Count(ReadAll(m_record), "Get(") >= 3; }, 60000);
        stopAndJog(waiting);
        OrvaneLinkTestKit::RawClient next;
        Assert(check + 4, next.ConnectAndSend(m_clientPort, "N1 G01 X7 Y0 Z0\r\n"),
               (what + ": the third client should connect and send").c_str());
        PumpUntil([&] { return Contains(ReadAll(m_record), "GoTo(X(7)"); }, 60000);
        const std::string record = ReadAll(m_record);
        Assert(check + 5, Contains(record, "GoTo(X(7)") && !Contains(record, "GoTo(X(5)"),
               (what +
                ": the stopped line should never run and the next client's line should reach the machine; it "
                "was told \"" +
                next.Poll() + "\"; the server took:\n" + Tail(record))
                   .c_str());
        next.Close();
        frame.CloseFrame();
    }

    // The machine's error line (E0000) in place of its answer to the link's question where it
    // stands after a stop: the client whose line waited for that answer is told, and the error
    // stands; once the operator's next command has cleared it, the next client's line asks again
    // and goes, instead of waiting for ever for an answer the machine will never give.
    void CheckPositionErrorInPlace(int check)
    {
        const char* const forms[] = {"Error(3, 0515, \"Emergency stop\", \"Machine in Error State\")",
                                     "! Machine in Error State"};
        for (const char* form : forms)
        {
            const std::string what =
                std::string("the machine's error line \"E0000 ") + form + "\" in place of where it stands";
            Simulator simulator;
            // The third Get: the connection's and the jog's come first.
            if (!StartSimulator(simulator, check, "record-position-error.txt",
                                {"-delay", "20", "-abortnth", "Get", "3", form}))
                return;
            OrvaneFrame frame;
            if (!OpenListening(frame, check + 1, what))
                return;
            vekDlgMill& panel = *frame.GetMillPanel();
            auto* machine = dynamic_cast<OrvaneMillInterface*>(frame.GetInterface());
            const auto jog = [&]
            {
                const int movesBeforeJog = Count(ReadAll(m_record), "GoTo(");
                panel.GetControl(vekDlgMill::IDC_JOG_STEP)->SetText("1");
                Press(panel, vekDlgMill::IDC_JOG_X + 2);
                PumpUntil([&] { return Count(ReadAll(m_record), "GoTo(") > movesBeforeJog; }, 60000);
            };
            const auto leave = [&](OrvaneLinkTestKit::RawClient& client)
            {
                client.Close();
                PumpUntil([&] { return frame.GetConnections().GetCount() == 0; }, 60000);
            };
            OrvaneLinkTestKit::RawClient stopped;
            Assert(check + 2, stopped.ConnectAndSend(m_clientPort, ShortSteps()),
                   (what + ": the first client should connect and send").c_str());
            PumpUntil([&] { return Count(ReadAll(m_record), "GoTo(") >= 20; }, 60000);
            panel.SetRunning(false); // what the panel's Stop sends
            PumpUntil(
                [&]
                {
                    vekMillServerInterface* server = machine->GetServerInterface();
                    return !stopped.Poll().empty() && server != nullptr && !server->IsAborting();
                },
                60000);
            leave(stopped);
            jog();
            OrvaneLinkTestKit::RawClient waiting;
            Assert(check + 3, waiting.ConnectAndSend(m_clientPort, "N1 G01 X5\r\n"),
                   (what + ": the second client should connect and send").c_str());
            PumpUntil([&] { return Contains(waiting.Poll(), "\r\n"); }, 60000);
            const std::string toldWaiting = waiting.Poll();
            Assert(check + 4,
                   Contains(toldWaiting, "line 1 (\"N1 G01 X5\")") && machine->IsErrorHeld() &&
                       !Contains(ReadAll(m_record), "GoTo(X(5)"),
                   (what +
                    ": the client whose line waited for the answer should be told, its line unsent, the "
                    "error standing; it was told \"" +
                    toldWaiting + "\"")
                       .c_str());
            leave(waiting);
            // The operator's next command clears the error.
            jog();
            OrvaneLinkTestKit::RawClient next;
            Assert(check + 5, next.ConnectAndSend(m_clientPort, "N1 G01 X7 Y0 Z0\r\n"),
                   (what + ": the third client should connect and send").c_str());
            PumpUntil([&] { return Contains(ReadAll(m_record), "GoTo(X(7)") || !next.Poll().empty(); }, 60000);
            const std::string record = ReadAll(m_record);
            Assert(check + 6, Contains(record, "GoTo(X(7)") && !Contains(record, "GoTo(X(5)"),
                   (what +
                    ": once the error was cleared, the next client's line should reach the machine; it was "
                    "told \"" +
                    next.Poll() + "\"; the server took:\n" + Tail(record))
                       .c_str());
            leave(next);
            frame.CloseFrame();
        }
    }

    // A client still connected to the port after the link lost its server (the panel's
    // Disconnect, the server's going): its next line cannot go and it is told so, which line and
    // why, never left to wait for an answer that cannot come.
    void CheckLineWhileUnlinked(int check)
    {
        const struct
        {
            const char* what;
            bool serverGoes; // the server closes the connection, else the panel's Disconnect
        } rows[] = {{"a client's line after the panel's Disconnect", false},
                    {"a client's line after the server closed the connection", true}};
        for (const auto& row : rows)
        {
            const std::string what = row.what;
            Simulator simulator;
            if (!StartSimulator(simulator, check, "record-unlinked.txt", {"-delay", "20"}))
                return;
            OrvaneFrame frame;
            if (!OpenListening(frame, check + 1, what))
                return;
            auto* machine = dynamic_cast<OrvaneMillInterface*>(frame.GetInterface());
            OrvaneLinkTestKit::RawClient client;
            Assert(check + 2, client.ConnectAndSend(m_clientPort, "N1 G01 X5 Y0 Z0\r\n"),
                   (what + ": the client should connect and send").c_str());
            PumpUntil(
                [&]
                {
                    vekMillServerInterface* server = machine->GetServerInterface();
                    return Contains(ReadAll(m_record), "GoTo(X(5)") && server != nullptr &&
                           !server->IsCommandPending(server->GetLastCommandTag());
                },
                60000);
            if (row.serverGoes)
            {
                simulator.Stop();
                PumpUntil([&] { return !machine->IsConnected(); }, 30000);
            }
            else
            {
                vekDlgCallbackInfo disconnect(OrvaneMillInterface::CODE_DISCONNECT, nullptr);
                frame.GetEventMGR().OnNotify(disconnect);
            }
            PumpUntil([] { return false; }, 300);
            Assert(check + 3, !machine->IsConnected() && frame.GetConnections().GetCount() == 1,
                   (what + ": the link should be down with the client still connected; connected " +
                    std::to_string(machine->IsConnected()) + ", clients " +
                    std::to_string(frame.GetConnections().GetCount()))
                       .c_str());
            client.Send("N2 G01 X7 Y0 Z0\r\n");
            PumpUntil([&] { return Contains(client.Poll(), "line 2 ("); }, 30000);
            const std::string told = client.Poll();
            Assert(
                check + 4,
                Contains(told, "line 2 (\"N2 G01 X7 Y0 Z0\") was refused: ") && Contains(told, "not connected") &&
                    !Contains(ReadAll(m_record), "GoTo(X(7)"),
                (what + ": the client should be told its line was not sent, and why; it got \"" + told + "\"").c_str());
            client.Close();
            frame.CloseFrame();
        }
    }

    // A G-code file written on a Unix system, its lines ending in LF alone, sent in one write
    // and the sending side shut down (nc -N), or with the connection kept open, or in two
    // writes with a CR LF cut between them: every line goes to the machine, in order, once.
    void CheckLineFeedOnly(int check)
    {
        struct Row
        {
            const char* what;
            std::vector<std::string> writes;
            bool finish;
        };
        const std::string program = "N1 G01 X20001 Y0 Z0\nN2 G01 X20002 Y0 Z0\nN3 G01 X20003 Y0 Z0\n";
        const Row rows[] = {
            {"lines ending in LF, sent with nc -N", {program}, true},
            {"lines ending in LF, the connection kept", {program}, false},
            {"LF and CR LF mixed, a CR LF cut between two writes",
             {"N1 G01 X20001 Y0 Z0\nN2 G01 X20002 Y0 Z0\r", "\nN3 G01 X20003 Y0 Z0\n"},
             false},
        };
        for (const Row& row : rows)
        {
            const std::string what = row.what;
            Simulator simulator;
            if (!StartSimulator(simulator, check, "record-lf.txt"))
                return;
            OrvaneFrame frame;
            if (!OpenListening(frame, check + 1, what))
                return;
            OrvaneLinkTestKit::RawClient client;
            bool sent = client.ConnectAndSend(m_clientPort, row.writes.front());
            for (size_t i = 1; i < row.writes.size(); ++i)
            {
                PumpUntil([&] { return Contains(ReadAll(m_record), "GoTo(X(20001)"); }, 60000);
                sent = sent && client.Send(row.writes[i]);
            }
            if (row.finish)
                client.FinishSending();
            Assert(check + 2, sent, (what + ": the client should connect and send").c_str());
            PumpUntil([&] { return Contains(ReadAll(m_record), "GoTo(X(20003)") || !client.Poll().empty(); }, 60000);
            const std::string record = ReadAll(m_record);
            const size_t first = record.find("GoTo(X(20001)");
            const size_t second = record.find("GoTo(X(20002)");
            const size_t third = record.find("GoTo(X(20003)");
            Assert(check + 3,
                   first != std::string::npos && second != std::string::npos && third != std::string::npos &&
                       first < second && second < third && Count(record, "GoTo(X(2000") == 3 && client.Poll().empty(),
                   (what + ": each line should go to the machine once, in order, the client told nothing; it got \"" +
                    client.Poll() + "\"; the server took:\n" + Tail(record))
                       .c_str());
            client.Close();
            frame.CloseFrame();
            check += 4;
        }
    }

    // The operator jogs; while the jog waits for the machine's answer where it stands, a client's
    // lines arrive and go to the machine. The jog's move, from where the machine stood before
    // them, never goes among or behind the client's moves: it is refused as a jog pressed while
    // a client's lines go, and the client's lines run as sent.
    void CheckJogBeforeClientLines(int check)
    {
        const std::string what = "a jog that waits for its answer while a client's lines arrive";
        Simulator simulator;
        if (!StartSimulator(simulator, check, "record-jog-client.txt", {"-delay", "200"}))
            return;
        OrvaneFrame frame;
        if (!OpenListening(frame, check + 1, what))
            return;
        vekDlgMill& panel = *frame.GetMillPanel();
        auto* machine = dynamic_cast<OrvaneMillInterface*>(frame.GetInterface());
        panel.GetControl(vekDlgMill::IDC_JOG_STEP)->SetText("7");
        Press(panel, vekDlgMill::IDC_JOG_X + 2);
        OrvaneLinkTestKit::RawClient client;
        Assert(check + 2, client.ConnectAndSend(m_clientPort, Lines(1, 5, 100)),
               (what + ": the client should connect and send").c_str());
        PumpUntil(
            [&]
            {
                vekMillServerInterface* server = machine->GetServerInterface();
                return Contains(ReadAll(m_record), "GoTo(X(105)") && server != nullptr &&
                       !server->IsCommandPending(server->GetLastCommandTag());
            },
            60000);
        const std::string record = ReadAll(m_record);
        const size_t first = record.find("GoTo(X(101)");
        Assert(check + 3,
               first != std::string::npos && Contains(record, "GoTo(X(105)") &&
                   !Contains(record.substr(first), "Tool.A("),
               (what +
                ": the client's lines should run as sent, the jog's move never among or behind them; the "
                "server took:\n" +
                Tail(record))
                   .c_str());
        client.Close();
        frame.CloseFrame();
    }

    // The machine answers the jog's own question where it stands with a stopping error: its
    // error line (E0000) in place of the answer, or an error under the question's tag. That jog
    // never moves from a position nobody answered, and the operator's next jog asks again and
    // moves, instead of only adding to a jog that waits for ever.
    void CheckJogQuestionRefused(int check)
    {
        const struct
        {
            const char* what;
            const char* rule;
        } rows[] = {
            {"the machine's error line in place of the jog's position answer", "-abortnth"},
            {"the machine's error under the jog's position question's tag", "-errornth"},
        };
        for (const auto& row : rows)
        {
            const std::string what = row.what;
            Simulator simulator;
            // The second Get: the connection's comes first.
            if (!StartSimulator(simulator, check, "record-jog-refused.txt",
                                {"-delay", "20", row.rule, "Get", "2",
                                 "Error(3, 0515, \"Emergency stop\", \"Machine in Error State\")"}))
                return;
            OrvaneFrame frame;
            if (!OpenConnected(frame, check + 1, what))
                return;
            vekDlgMill& panel = *frame.GetMillPanel();
            auto* machine = dynamic_cast<OrvaneMillInterface*>(frame.GetInterface());
            const auto settled = [&]
            {
                vekMillServerInterface* server = machine->GetServerInterface();
                return server != nullptr && !server->IsCommandPending(server->GetLastCommandTag());
            };
            panel.GetControl(vekDlgMill::IDC_JOG_STEP)->SetText("1");
            Press(panel, vekDlgMill::IDC_JOG_X + 2);
            PumpUntil([&] { return Count(ReadAll(m_record), "Get(") >= 2; }, 60000);
            PumpUntil([] { return false; }, 500);
            const std::string refused = ReadAll(m_record);
            Assert(check + 2, !Contains(refused.substr(refused.rfind("Get(")), "GoTo("),
                   (what + ": the refused jog should not move; the server took:\n" + Tail(refused)).c_str());
            PumpUntil(settled, 10000);
            Press(panel, vekDlgMill::IDC_JOG_X + 2);
            PumpUntil([&] { return Contains(ReadAll(m_record), "GoTo("); }, 30000);
            const std::string record = ReadAll(m_record);
            Assert(check + 3, Contains(record, "GoTo("),
                   (what + ": the operator's next jog should ask again and move; the server took:\n" + Tail(record))
                       .c_str());
            frame.CloseFrame();
        }
    }

    // After a Stop, the machine stops in error (its E0000 line) in place of the answer to the
    // link's question where it stands: the line that waited for the answer is dropped, its
    // client told. The operator jogs Z+ by a hundredth (which clears the error); the next
    // client's line, or the first line of a panel run, names X only and goes to the machine with
    // Y and Z where the jog left it, the link asking again rather than waiting for the answer
    // that never comes or keeping the position it had.
    void CheckServerErrorWhileAsking(int check)
    {
        const struct
        {
            const char* what;
            bool runNext; // the next line is a panel run's, else a client's
        } rows[] = {
            {"a client's line after the machine's error in place of the link's position answer", false},
            {"a run's line after the machine's error in place of the link's position answer", true},
        };
        m_scratch->WriteFile("x5.nc", "N1 G01 X5\r\n");
        for (const auto& row : rows)
        {
            const std::string what = row.what;
            Simulator simulator;
            // The third Get: the connection's and the jog's come first.
            if (!StartSimulator(simulator, check, "record-error-asking.txt",
                                {"-delay", "20", "-abortnth", "Get", "3",
                                 "Error(3, 0515, \"Emergency stop\", \"Machine in Error State\")"}))
                return;
            OrvaneFrame frame;
            if (!OpenListening(frame, check + 1, what))
                return;
            vekDlgMill& panel = *frame.GetMillPanel();
            auto* machine = dynamic_cast<OrvaneMillInterface*>(frame.GetInterface());
            const auto jog = [&]
            {
                const int movesBeforeJog = Count(ReadAll(m_record), "GoTo(");
                panel.GetControl(vekDlgMill::IDC_JOG_STEP)->SetText("0.01");
                Press(panel, vekDlgMill::IDC_JOG_X + 2);
                PumpUntil([&] { return Count(ReadAll(m_record), "GoTo(") > movesBeforeJog; }, 60000);
                return movesBeforeJog;
            };
            OrvaneLinkTestKit::RawClient stopped;
            Assert(check + 2, stopped.ConnectAndSend(m_clientPort, ShortSteps()),
                   (what + ": the first client should connect and send").c_str());
            PumpUntil([&] { return Count(ReadAll(m_record), "GoTo(") >= 20; }, 60000);
            panel.SetRunning(false); // what the panel's Stop sends
            PumpUntil(
                [&]
                {
                    vekMillServerInterface* server = machine->GetServerInterface();
                    return Contains(stopped.Poll(), " stopped") && server != nullptr && !server->IsAborting() &&
                           server->GetOpenCount() == 0;
                },
                60000);
            stopped.Close();
            PumpUntil([&] { return frame.GetConnections().GetCount() == 0; }, 60000);
            jog();
            OrvaneLinkTestKit::RawClient dropped;
            Assert(check + 3, dropped.ConnectAndSend(m_clientPort, "N1 G01 X7\r\n"),
                   (what + ": the second client should connect and send").c_str());
            PumpUntil([&] { return Contains(dropped.Poll(), "\n"); }, 60000);
            const std::string toldDropped = dropped.Poll();
            Assert(check + 4,
                   Contains(toldDropped, "line 1 (\"N1 G01 X7\")") && Contains(toldDropped, "stopped in error") &&
                       machine->IsErrorHeld() && !Contains(ReadAll(m_record), "GoTo(X(7"),
                   (what +
                    ": the line waiting for the answer should be dropped, its client told, the error left "
                    "standing; it got \"" +
                    toldDropped + "\"; the server took:\n" + Tail(ReadAll(m_record)))
                       .c_str());
            dropped.Close();
            PumpUntil([&] { return frame.GetConnections().GetCount() == 0; }, 60000);
            const int movesBeforeJog = jog();
            OrvaneLinkTestKit::RawClient next;
            RunNextAfterJog(row.runNext, panel, *machine, next, check + 5, what, movesBeforeJog);
            AssertStartsWhereJogged(check + 6, what, movesBeforeJog, next.Poll());
            next.Close();
            frame.CloseFrame();
        }
    }

    // The machine stops in error (its E0000 line) in place of the answer to the jog's own question
    // where it stands, the answer never coming or coming after the error: the jog is dropped,
    // nothing moves, the operator reads why in the log, and the error is cleared. The next jog
    // moves by its own step from where the machine stands, the next client's line and the next
    // panel run reach the machine.
    void CheckJogPositionError(int check)
    {
        const std::string error = "Error(3, 0515, \"Emergency stop\", \"Machine in Error State\")";
        const struct
        {
            const char* what;
            std::vector<std::string> rules;
            bool answered; // the answer and completion follow the error line
        } rows[] = {
            // The second Get: the connection's comes first.
            {"the machine's error in place of the jog's position answer",
             {"-delay", "20", "-abortnth", "Get", "2", error},
             false},
            {"the machine's error before the jog's position answer",
             {"-delay", "20", "-linenth", "Get", "2", "E0000 ! " + error},
             true},
        };
        m_scratch->WriteFile("x5.nc", "N1 G01 X5\r\n");
        for (const auto& row : rows)
        {
            const std::string what = row.what;
            Simulator simulator;
            if (!StartSimulator(simulator, check, "record-jog-error.txt", row.rules))
                return;
            OrvaneFrame frame;
            if (!OpenListening(frame, check + 1, what))
                return;
            vekDlgMill& panel = *frame.GetMillPanel();
            auto* machine = dynamic_cast<OrvaneMillInterface*>(frame.GetInterface());
            vekDlgCommand& log = *frame.GetCommandView()->GetDialog();
            const int movesBefore = Count(ReadAll(m_record), "GoTo(");
            const int clearedBefore = Count(ReadAll(m_record), "ClearAllErrors");
            panel.GetControl(vekDlgMill::IDC_JOG_STEP)->SetText("3");
            Press(panel, vekDlgMill::IDC_JOG_X + 2);
            PumpUntil(
                [&]
                {
                    const std::string record = ReadAll(m_record);
                    return Count(record, "ClearAllErrors") > clearedBefore &&
                           (!row.answered || PendingCommands(*machine) == 0);
                },
                60000);
            const std::string logged = LogText(log);
            Assert(check + 2,
                   Contains(logged, "the jog did not move") && Contains(logged, "Emergency stop") &&
                       Count(ReadAll(m_record), "GoTo(") == movesBefore && !machine->IsErrorHeld(),
                   (what +
                    ": the jog should be dropped, nothing moved, the operator told and the error cleared; "
                    "the log says:\n" +
                    Tail(logged) + "\nthe server took:\n" + Tail(ReadAll(m_record)))
                       .c_str());
            panel.GetControl(vekDlgMill::IDC_JOG_STEP)->SetText("1");
            Press(panel, vekDlgMill::IDC_JOG_X + 2);
            PumpUntil([&] { return Count(ReadAll(m_record), "GoTo(") > movesBefore; }, 60000);
            const std::vector<std::vector<double>> moves = GoTos(ReadAll(m_record));
            const std::vector<double> jogged = moves.size() > static_cast<size_t>(movesBefore)
                                                   ? moves[static_cast<size_t>(movesBefore)]
                                                   : std::vector<double>{};
            Assert(check + 3, jogged.size() == 3 && std::abs(jogged[2] - 1) < 1e-3,
                   (what + ": the next jog should move by its own step, to Z1; it went to " + DescribeAxes(jogged) +
                    "; the server took:\n" + Tail(ReadAll(m_record)))
                       .c_str());
            PumpUntil([&] { return PendingCommands(*machine) == 0; }, 60000);
            OrvaneLinkTestKit::RawClient client;
            Assert(check + 4, client.ConnectAndSend(m_clientPort, "N1 G01 X7 Y0 Z0\r\n"),
                   (what + ": the client should connect and send").c_str());
            client.FinishSending();
            PumpUntil([&] { return Contains(ReadAll(m_record), "GoTo(X(7)") || !client.Poll().empty(); }, 60000);
            Assert(check + 5, Contains(ReadAll(m_record), "GoTo(X(7)"),
                   (what + ": the next client's line should reach the machine; it was told \"" + client.Poll() +
                    "\"; the server took:\n" + Tail(ReadAll(m_record)))
                       .c_str());
            client.Close();
            PumpUntil([&] { return frame.GetConnections().GetCount() == 0 && PendingCommands(*machine) == 0; }, 60000);
            PumpUntil([&] { return Enabled(panel, vekDlgMill::IDC_RUN_LAST); }, 60000);
            panel.SetProgramFile(vekFileName(Str(*m_scratch / "x5.nc").c_str()));
            Press(panel, vekDlgMill::IDC_RUN_LAST);
            PumpUntil([&] { return Contains(ReadAll(m_record), "GoTo(X(5)") && !machine->IsRunning(); }, 60000);
            Assert(check + 6, Contains(ReadAll(m_record), "GoTo(X(5)") && !machine->IsRunning(),
                   (what + ": the next panel run should reach the machine and end; the panel said \"" +
                    Str(panel.GetRunOutcome()) + "\"; the server took:\n" + Tail(ReadAll(m_record)))
                       .c_str());
            frame.CloseFrame();
            check += 10;
        }
    }

    // The machine's warning (E0000, severity 1) comes in place of a client's move's answer, and
    // the move never completes: the warning is logged with the line, which keeps waiting for its
    // completion as for any warning, the error not held. The panel's Stop, Disconnect or the
    // termination signal ends the wait at once: the moves sent are aborted and the client told its lines.
    void CheckWarningInPlaceOfCompletion(int check)
    {
        enum class Ending
        {
            Stop,
            Disconnect,
            Signal
        };
        const struct
        {
            const char* what;
            Ending ending;
        } rows[] = {
            {"a warning in place of a client's move's answer, then the panel's Stop", Ending::Stop},
            {"a warning in place of a client's move's answer, then Disconnect", Ending::Disconnect},
            {"a warning in place of a client's move's answer, then the termination signal", Ending::Signal},
        };
        for (const auto& row : rows)
        {
            const std::string what = row.what;
            Simulator simulator;
            if (!StartSimulator(
                    simulator, check, "record-warning-open.txt",
                    {"-delay", "20", "-abortnth", "GoTo", "1", "Error(1, 0504, \"GoTo\", \"Speed was limited\")"}))
                return;
            OrvaneFrame frame;
            if (!OpenListening(frame, check + 1, what))
                return;
            vekDlgMill& panel = *frame.GetMillPanel();
            auto* machine = dynamic_cast<OrvaneMillInterface*>(frame.GetInterface());
            vekDlgCommand& log = *frame.GetCommandView()->GetDialog();
            OrvaneLinkTestKit::RawClient client;
            Assert(check + 2, client.ConnectAndSend(m_clientPort, "N1 G01 X7 Y0 Z0\r\nN2 G01 X8 Y0 Z0\r\n"),
                   (what + ": the client should connect and send").c_str());
            PumpUntil([&] { return Contains(LogText(log), "The machine warned"); }, 60000);
            const std::string logged = LogText(log);
            Assert(check + 3,
                   Contains(logged, "Speed was limited") && client.Poll().empty() && !machine->IsErrorHeld() &&
                       machine->GetProxyMGR() != nullptr &&
                       !machine->GetProxyMGR()->DescribeClientLineGoing().IsEmpty(),
                   (what +
                    ": the warning should be logged and the line still wait for its completion, the client "
                    "told nothing yet; it was told \"" +
                    client.Poll() + "\"; the log says:\n" + Tail(logged))
                       .c_str());
            if (row.ending == Ending::Stop)
                panel.SetRunning(false); // what the panel's Stop sends
            else if (row.ending == Ending::Disconnect)
            {
                vekDlgCallbackInfo disconnect(OrvaneMillInterface::CODE_DISCONNECT, nullptr);
                frame.GetEventMGR().OnNotify(disconnect);
            }
            else
                StopBySignal(frame, SIGTERM);
            PumpUntil([&] { return Contains(client.Poll(), "line 1 ("); }, 60000);
            PumpUntil([&] { return Contains(ReadAll(m_record), "AbortE()"); }, 60000);
            const std::string told = client.Poll();
            Assert(check + 4,
                   Contains(told, "lines 1 (\"N1 G01 X7 Y0 Z0\") to 2 were stopped") &&
                       Contains(ReadAll(m_record), "AbortE()"),
                   (what + ": the waiting lines should be aborted and their client told; it was told \"" + told +
                    "\"; the server took:\n" + Tail(ReadAll(m_record)))
                       .c_str());
            client.Close();
            if (frame.IsCreated())
                frame.CloseFrame();
            check += 5;
        }
    }
};

VEK_REGISTER_UTEST(OrvaneMillClientRoadsTest);
