// The Mill link's feed one step off its usual path, through the main window in this process with
// the real Mill link in front of the I++ server simulator: a move the machine refuses after the
// link's tags have wrapped past 9999 (two long arcs) is named by its own line, on a G-code
// client's lines and on the panel's run, and nothing after it reaches the machine.

#include "OrvaneMillRunFixture.h"
#include "vekFile.h"

#include <string>
#include <vector>

class OrvaneMillFeedEdgesTest : public OrvaneMillRunFixture
{
public:
    bool Run() override
    {
        return RunCases("OrvaneMillFeedEdgesTest",
                        [this]
                        {
                            CheckOneAbortMidArc(11100);
                            CheckUnconvertedLineTold(11760);
                            CheckControlsInRowsShown(12710);
                            CheckOddBlanksInError(10660);
                            CheckErrorUnderOtherTag(10630);
                            CheckServerDropMidArc(10650);
                            CheckRefusalPastWrap(10620);
                        });
    }

private:
    // A start, two half circles of radius 1000 (a move every half millimetre: over 12,500 moves
    // in all, so the tags wrap past 9999 during the second), then a short move.
    static std::string ArcProgram(const char* lineEnd)
    {
        return std::string("N1 G01 X0 Y0 Z0") + lineEnd + "N2 G2 X2000 Y0 CR=1000" + lineEnd + "N3 G3 X0 Y0 CR=1000" +
               lineEnd + "N4 G01 X5 Y7 Z0" + lineEnd;
    }

    static std::string Lines(int from, int count, int base)
    {
        std::string lines;
        for (int i = from; i < from + count; ++i)
            lines += "N" + std::to_string(i) + " G01 X" + std::to_string(base + i) + " Y0 Z0\r\n";
        return lines;
    }

    // The machine's refusal with tabs and runs of blanks around its tag, its "!" and its
    // fields, and the server's error between a command's "&" and "%": the client's lines and the
    // panel's run stop at the line the error names (the oldest open one for the server's).
    void CheckOddBlanksInError(int check)
    {
        const struct
        {
            const char* what;
            const char* line;
            bool named; // the error is under the move's own tag: line 20 is named
        } rows[] = {
            {"tabs everywhere", "{TAG}\t!\tError(\t3,\t1004,\t\"GoTo\",\t\"Collision detected\"\t)", true},
            {"blanks before the tag and after the line",
             "  {TAG}  !  Error( 3 , 1004 , \"GoTo\" , \"Collision detected\" ) \t", true},
            {"the server's error with tabs between the move's & and %",
             "E0000\t!\tError(3,\t1004, \"GoTo\", \"Collision detected\")", false},
        };
        for (const auto& row : rows)
        {
            {
                const std::string what = std::string("a client's lines, ") + row.what;
                Simulator simulator;
                if (!StartSimulator(simulator, check, "record-blanks-client.txt",
                                    {"-linedelay", "3", "-linenth", "GoTo", "20", row.line}))
                    return;
                OrvaneFrame frame;
                if (!OpenListening(frame, check + 1, what))
                    return;
                OrvaneLinkTestKit::RawClient client;
                Assert(check + 2, client.ConnectAndSend(m_clientPort, Lines(1, 300, 10000)),
                       (what + ": the client should connect and send").c_str());
                PumpUntil([&]
                          { return Contains(client.Poll(), "Collision") || Contains(ReadAll(m_record), "X(10300)"); },
                          120000);
                PumpUntil([] { return false; }, 500);
                const std::string told = client.Poll();
                const std::string record = ReadAll(m_record);
                Assert(check + 3,
                       Contains(told, "Collision detected") && !Contains(record, "X(10300)") &&
                           (!row.named || Contains(told, "line 20 (\"N20 G01 X10020 Y0 Z0\") was refused")),
                       (what + ": the client's lines should stop at the refused line, the client told; it got \"" +
                        told + "\"; the server took:\n" + Tail(record))
                           .c_str());
                client.Close();
                frame.CloseFrame();
            }
            {
                const std::string what = std::string("the panel's run, ") + row.what;
                Simulator simulator;
                if (!StartSimulator(simulator, check + 4, "record-blanks-run.txt",
                                    {"-linedelay", "3", "-linenth", "GoTo", "20", row.line}))
                    return;
                OrvaneFrame frame;
                if (!OpenConnected(frame, check + 5, what))
                    return;
                vekDlgMill& panel = *frame.GetMillPanel();
                auto* machine = dynamic_cast<OrvaneMillInterface*>(frame.GetInterface());
                Press(panel, vekDlgMill::IDC_RUN_LAST);
                PumpUntil([&] { return !machine->IsRunning(); }, 120000);
                PumpUntil([] { return false; }, 200);
                const std::string outcome = Str(panel.GetRunOutcome());
                const std::string record = ReadAll(m_record);
                Assert(check + 7,
                       Contains(outcome, "Collision detected") && !Contains(record, "GoTo(X(1200") &&
                           (!row.named || Contains(outcome, "line 20 (")),
                       (what + ": the run should stop at the refused line; the panel said \"" + outcome +
                        "\"; the server took:\n" + Tail(record))
                           .c_str());
                frame.CloseFrame();
            }
            check += 8;
        }
    }

    // The machine's error of severity 3 under a tag no open command has: one the link used long
    // before (its session's start), and one it has not reached yet. It stops the client's lines
    // and the panel's run as an error under a command's own tag does.
    void CheckErrorUnderOtherTag(int check)
    {
        const char* const tags[] = {"00001", "09998"};
        for (const char* tag : tags)
        {
            const std::string error = std::string(tag) + " ! Error(3, 1004, \"GoTo\", \"Collision detected\")";
            {
                const std::string what = std::string("a client's lines, an error under tag ") + tag;
                Simulator simulator;
                if (!StartSimulator(simulator, check, "record-other-client.txt",
                                    {"-linedelay", "3", "-linenth", "GoTo", "20", error}))
                    return;
                OrvaneFrame frame;
                if (!OpenListening(frame, check + 1, what))
                    return;
                OrvaneLinkTestKit::RawClient client;
                Assert(check + 3, client.ConnectAndSend(m_clientPort, Lines(1, 300, 10000)),
                       (what + ": the client should connect and send").c_str());
                PumpUntil([&]
                          { return Contains(client.Poll(), "Collision") || Contains(ReadAll(m_record), "X(10300)"); },
                          120000);
                PumpUntil([] { return false; }, 500);
                const std::string told = client.Poll();
                const std::string record = ReadAll(m_record);
                Assert(check + 4, Contains(told, "Collision detected") && !Contains(record, "X(10300)"),
                       (what + ": the client's lines should stop, the client told; it got \"" + told +
                        "\"; the server took:\n" + Tail(record))
                           .c_str());
                client.Close();
                frame.CloseFrame();
            }
            {
                const std::string what = std::string("the panel's run, an error under tag ") + tag;
                Simulator simulator;
                if (!StartSimulator(simulator, check + 5, "record-other-run.txt",
                                    {"-linedelay", "3", "-linenth", "GoTo", "20", error}))
                    return;
                OrvaneFrame frame;
                if (!OpenConnected(frame, check + 6, what))
                    return;
                vekDlgMill& panel = *frame.GetMillPanel();
                auto* machine = dynamic_cast<OrvaneMillInterface*>(frame.GetInterface());
                Press(panel, vekDlgMill::IDC_RUN_LAST);
                PumpUntil([&] { return !machine->IsRunning(); }, 120000);
                PumpUntil([] { return false; }, 200);
                const std::string outcome = Str(panel.GetRunOutcome());
                const std::string record = ReadAll(m_record);
                Assert(check + 8, Contains(outcome, "Collision detected") && !Contains(record, "GoTo(X(1200"),
                       (what + ": the run should stop; the panel said \"" + outcome + "\"; the server took:\n" +
                        Tail(record))
                           .c_str());
                frame.CloseFrame();
            }
            check += 10;
        }
    }

    // The server's error in place of a move in the middle of a long arc, or an error line with no
    // tag at all between a move's "&" and "%" near the arc's start, on a G-code client's arc and
    // on the panel's run: the machine is sent one AbortE for the moves that went ahead, and
    // nothing of the arc after it.
    void CheckOneAbortMidArc(int first)
    {
        const struct
        {
            const char* what;
            std::vector<std::string> rules;
            int check;
        } rows[] = {
            {"the server's error",
             {"-linedelay", "1", "-abortnth", "GoTo", "500", "Error(3, 1004, \"GoTo\", \"Collision detected\")"},
             first},
            {"the server's error with no tag",
             {"-linedelay", "1", "-linenth", "GoTo", "5", "! Error(2, 1004, \"GoTo\", \"Collision detected\")"},
             12120},
        };
        for (const auto& row : rows)
            for (const bool panelRun : {false, true})
                CheckOneAbortMidArc(row.what, row.rules, panelRun, row.check + (panelRun ? 5 : 0));
    }

    void CheckOneAbortMidArc(const char* stop, const std::vector<std::string>& rules, bool panelRun, int check)
    {
        const std::string what =
            std::string(panelRun ? "the panel's arc stopped by " : "a client's arc stopped by ") + stop;
        Simulator simulator;
        if (!StartSimulator(simulator, check, "record-abort-arc.txt", rules))
            return;
        OrvaneFrame frame;
        if (!OpenListening(frame, check + 1, what))
            return;
        vekDlgMill& panel = *frame.GetMillPanel();
        auto* machine = dynamic_cast<OrvaneMillInterface*>(frame.GetInterface());
        OrvaneLinkTestKit::RawClient client;
        std::string told;
        if (panelRun)
        {
            m_scratch->WriteFile("abort-arc.nc", ArcProgram("\n").c_str());
            panel.SetProgramFile(vekFileName(Str(*m_scratch / "abort-arc.nc").c_str()));
            Press(panel, vekDlgMill::IDC_RUN_LAST);
            PumpUntil([&] { return !machine->IsRunning(); }, 120000);
            told = Str(panel.GetRunOutcome());
        }
        else
        {
            Assert(check + 3, client.ConnectAndSend(m_clientPort, ArcProgram("\r\n")),
                   (what + ": the client should connect and send").c_str());
            PumpUntil([&] { return Contains(told += client.Poll(), "Collision"); }, 120000);
        }
        // The stop's AbortE reaches the machine and its answer comes back; a second one would
        // follow on the loop's next turns.
        PumpUntil([&] { return Contains(ReadAll(m_record), "AbortE()"); }, 60000);
        const auto settled = [&]
        {
            vekMillServerInterface* server = machine->GetServerInterface();
            return server != nullptr && !server->IsAborting() && server->GetOpenCount() == 0;
        };
        PumpUntil(settled, 60000);
        PumpUntil([] { return false; }, 500);
        const bool stopped = settled();
        if (panelRun)
            told = Str(panel.GetRunOutcome());
        // The link's end sends nothing more for the stopped arc.
        client.Close();
        frame.CloseFrame();
        PumpUntil([&] { return Count(ReadAll(m_record), "AbortE()") > 1; }, 2000);
        const std::string record = ReadAll(m_record);
        Assert(check + 4,
               Contains(told, "Collision detected") && Count(record, "AbortE()") == 1 && stopped &&
                   !Contains(record, "Y(7)"),
               (what + ": the machine should be sent one AbortE and nothing after the arc; it took " +
                std::to_string(Count(record, "AbortE()")) + " AbortE; told \"" + told + "\"; the server took:\n" +
                Tail(record))
                   .c_str());
    }

    // The server drops the link in the middle of a client's long arc: the client is told which
    // of its lines was stopped and why.
    // A line the machine script does not convert (an arc whose radius cannot reach its end, an
    // arc with no radius) sends nothing: the client that fed it hears which line and why, and its
    // later lines go on.
    void CheckUnconvertedLineTold(int check)
    {
        const std::string what = "a line the script did not convert";
        Simulator simulator;
        if (!StartSimulator(simulator, check, "record-unconverted.txt", {}))
            return;
        OrvaneFrame frame;
        if (!OpenListening(frame, check + 1, what))
            return;
        OrvaneLinkTestKit::RawClient client;
        Assert(check + 2,
               client.ConnectAndSend(m_clientPort,
                                     "N1 G01 X0 Y0 Z10\r\nN2 G2 X10 Y0 CR=1\r\nN3 G2 X10 Y0\r\nN4 G01 X5 Y7 Z10\r\n"),
               (what + ": the client should connect and send").c_str());
        PumpUntil([&] { return Contains(ReadAll(m_record), "X(5), Y(7), Z(10)"); }, 60000);
        PumpUntil([&] { return Contains(client.Poll(), "line 3 ("); }, 5000);
        const std::string told = client.Poll();
        Assert(check + 3,
               Contains(told, "! line 2 (\"N2 G2 X10 Y0 CR=1\"): ") &&
                   Contains(told, "! line 3 (\"N3 G2 X10 Y0\"): ") && Contains(told, "not converted") &&
                   !Contains(told, "line 1 (") && !Contains(told, "line 4 ("),
               (what + ": the client should hear which lines were not converted and why, and of no other; it got \"" +
                told + "\"")
                   .c_str());
        const std::string record = ReadAll(m_record);
        Assert(check + 4, Contains(record, "X(5), Y(7), Z(10)") && Count(record, "GoTo(") == 2,
               (what +
                ": nothing should be sent for the lines not converted, and the later line should go; the "
                "server got:\n" +
                record)
                   .c_str());
        client.Close();
        frame.CloseFrame();
    }

    // Lines the script did not convert, holding an escape sequence, a bell and a DEL, and a CR
    // inside the line: the log's rows (the window's, the echo and a saved log) show those
    // characters escaped, the CR too, each row whole on one line; nothing raw reaches them.
    void CheckControlsInRowsShown(int check)
    {
        const std::string what = "control characters in lines not converted";
        Simulator simulator;
        if (!StartSimulator(simulator, check, "record-controls.txt", {}))
            return;
        OrvaneFrame frame;
        if (!OpenListening(frame, check + 1, what))
            return;
        OrvaneLinkTestKit::RawClient client;
        Assert(check + 2,
               client.ConnectAndSend(m_clientPort, Lines(1, 200, 1000) +
                                                       "N201 G2 X10 Y0 ;\x1b[2J\x07"
                                                       "bell\x7f\r\n" +
                                                       "N202 G2 X10 Y0 ;cr\rinside\r\n" + Lines(203, 200, 3000) +
                                                       "N403 G01 X5 Y7 Z10\r\n"),
               (what + ": the client should connect and send").c_str());
        PumpUntil([&] { return Contains(ReadAll(m_record), "X(5), Y(7), Z(10)"); }, 120000);
        vekDlgCommand* dialog = frame.GetCommandView() != nullptr ? frame.GetCommandView()->GetDialog() : nullptr;
        if (!Assert(check + 3, dialog != nullptr, (what + ": the window should have its command log").c_str()))
        {
            client.Close();
            frame.CloseFrame();
            return;
        }
        const std::string log = LogText(*dialog);
        const std::string saved = Str(*m_scratch / "controls.log");
        {
            vekFile file(saved.c_str(), 'w');
            dialog->GetList().SaveAsLog(&file);
            file.Close();
        }
        const std::string file = ReadAll(saved);
        const struct
        {
            const char* where;
            std::string text;
        } shown[] = {{"the window's rows", log}, {"the saved log", file}};
        for (const auto& place : shown)
        {
            const bool raw =
                place.text.find_first_of("\x1b\x07\x7f") != std::string::npos || Contains(place.text, "cr\rinside");
            Assert(check + 4, !raw && Contains(place.text, R"(;\x1b[2J\x07bell\x7f")"),
                   (what + ": " + place.where + " should show the escape, the bell and the DEL escaped, none raw:\n" +
                    Tail(place.text))
                       .c_str());
            bool whole = false;
            for (size_t at = place.text.find(R"(;cr\x0dinside")"); at != std::string::npos && !whole;
                 at = place.text.find(R"(;cr\x0dinside")", at + 1))
            {
                const size_t begin = place.text.rfind('\n', at);
                const size_t end = place.text.find('\n', at);
                const std::string row =
                    place.text.substr(begin == std::string::npos ? 0 : begin + 1,
                                      end == std::string::npos ? std::string::npos : end - begin - 1);
                whole = Contains(row, "not converted") && Contains(row, "N202 G2 X10 Y0");
            }
            Assert(check + 5, whole,
                   (what + ": " + place.where + " should show the CR inside line 202 escaped, in its whole row:\n" +
                    Tail(place.text))
                       .c_str());
        }
        client.Close();
        frame.CloseFrame();
    }

    void CheckServerDropMidArc(int check)
    {
        const std::string what = "the server gone mid-arc";
        Simulator simulator;
        if (!StartSimulator(simulator, check, "record-drop-arc.txt", {"-linedelay", "3", "-drop", "400"}))
            return;
        OrvaneFrame frame;
        if (!OpenListening(frame, check + 1, what))
            return;
        OrvaneLinkTestKit::RawClient client;
        Assert(check + 3, client.ConnectAndSend(m_clientPort, ArcProgram("\r\n")),
               (what + ": the client should connect and send").c_str());
        PumpUntil([&] { return Contains(client.Poll(), "line 2 ("); }, 120000);
        PumpUntil([] { return false; }, 500);
        const std::string told = client.Poll();
        Assert(check + 4, Contains(told, "line 2 (\"N2 G2 X2000 Y0 CR=1000\")") && Contains(told, "line 3 ("),
               (what + ": the client should be told its arc was stopped and its later lines dropped; it got \"" + told +
                "\"")
                   .c_str());
        client.Close();
        frame.CloseFrame();
    }

    void CheckRefusalPastWrap(int check)
    {
        const std::vector<std::string> rules = {"-errornth", "GoTo", "10500",
                                                "Error(3, 1004, \"GoTo\", \"Collision detected\")"};
        {
            const std::string what = "a client's arcs refused past the tags' wrap";
            Simulator simulator;
            if (!StartSimulator(simulator, check, "record-wrap-client.txt", rules))
                return;
            OrvaneFrame frame;
            if (!OpenListening(frame, check + 1, what))
                return;
            OrvaneLinkTestKit::RawClient client;
            Assert(check + 3, client.ConnectAndSend(m_clientPort, ArcProgram("\r\n")),
                   (what + ": the client should connect and send").c_str());
            PumpUntil([&] { return Contains(client.Poll(), "refused") || Contains(ReadAll(m_record), "Y(7)"); },
                      600000);
            PumpUntil([] { return false; }, 500);
            const std::string told = client.Poll();
            const std::string record = ReadAll(m_record);
            Assert(check + 4,
                   Contains(told, "line 3 (\"N3 G3 X0 Y0 CR=1000\") was refused by the machine") &&
                       Contains(told, "Collision detected") && !Contains(record, "Y(7)"),
                   (what + ": the client should be told its line 3 was refused and nothing after it sent; it got \"" +
                    told + "\"; the server took:\n" + Tail(record))
                       .c_str());
            client.Close();
            frame.CloseFrame();
        }
        {
            const std::string what = "the panel's arcs refused past the tags' wrap";
            m_scratch->WriteFile("arcs.nc", ArcProgram("\n").c_str());
            Simulator simulator;
            if (!StartSimulator(simulator, check + 5, "record-wrap-run.txt", rules))
                return;
            OrvaneFrame frame;
            if (!OpenConnected(frame, check + 6, what))
                return;
            vekDlgMill& panel = *frame.GetMillPanel();
            auto* machine = dynamic_cast<OrvaneMillInterface*>(frame.GetInterface());
            panel.SetProgramFile(vekFileName(Str(*m_scratch / "arcs.nc").c_str()));
            Press(panel, vekDlgMill::IDC_RUN_LAST);
            PumpUntil([&] { return !machine->IsRunning(); }, 600000);
            PumpUntil([] { return false; }, 200);
            const std::string outcome = Str(panel.GetRunOutcome());
            const std::string record = ReadAll(m_record);
            Assert(check + 8,
                   Contains(outcome, "line 3 (") && Contains(outcome, "Collision detected") &&
                       !Contains(record, "Y(7)"),
                   (what + ": the run should stop at line 3, nothing after it sent; the panel said \"" + outcome +
                    "\"; the server took:\n" + Tail(record))
                       .c_str());
            frame.CloseFrame();
        }
    }
};

VEK_REGISTER_UTEST(OrvaneMillFeedEdgesTest);
