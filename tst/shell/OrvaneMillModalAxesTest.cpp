// The modal axes of a G-code client's lines on the Mill link, through the main window in this
// process with the real Mill link in front of the I++ server simulator: an arc the link expands
// never sends an axis no move named as an assumed 0 (it leaves out a Z no move named, and is
// refused when its X or Y start is not known), an arc that leaves out an axis keeps it where the
// arc starts, and the first line after Connect takes its left-out axes from where the machine
// said it stands, not from the state file an earlier session left; when the machine did not say,
// the example script takes no axis from that file: its moves name the axes that are known.

#include "OrvaneMillRunFixture.h"

#include "vekMillSiemensMCInterpreter.h"

#include <string>
#include <vector>

class OrvaneMillModalAxesTest : public OrvaneMillRunFixture
{
public:
    bool Run() override
    {
        return RunCases("OrvaneMillModalAxesTest",
                        [this]
                        {
                            CheckArcAxes(11330);
                            CheckFirstLineAfterConnect(11380);
                            CheckLinesWhereUntold(12020);
                        });
    }

private:
    // The configuration of StartSimulator with the test data's machine script: a move names only
    // the axes its line names, and an arc is left to the link to expand.
    void UseNamedAxesScript(int serverPort)
    {
        // From the source tree: the test data's name is read from the scratch folder.
        const std::string script = std::string(ORVANE_EXAMPLES) + "/../tst/data/mill/MillMachine.pl";
        const std::string client = std::to_string(m_clientPort);
        const std::string text = "[Connection]\nMachineType=Mill\n[SERVER]\nPORTS=" + client + "\n" + client +
                                 "=IPLUSPLUS\n[Mill]\nHOST=127.0.0.1\nPORT=" + std::to_string(serverPort) +
                                 "\nRETRY=0\nPollTime=50\nMACHINE=" + script + "\n";
        m_scratch->WriteFile((Str(vekOemInfo::GetProductName()) + ".cfg").c_str(), text.c_str());
    }

    // The GoTo commands the server took after the first one that holds `from`.
    static std::vector<std::string> GoTosFrom(const std::string& record, const std::string& from)
    {
        std::vector<std::string> moves;
        for (size_t at = record.find(from); at != std::string::npos; at = record.find("GoTo(", at + 1))
            moves.push_back(record.substr(at, record.find('\n', at) - at));
        return moves;
    }

    // Rows that start from a position the machine never told (it refuses the connect's question
    // where it stands) know it only from the program's own moves. Each row's lines go one at a
    // time, each once the one before has completed.
    void CheckArcAxes(int check)
    {
        const struct
        {
            const char* what;
            std::vector<std::string> lines;
            const char* arcFrom; // the first GoTo of the arc
            const char* arcEnd;  // its last GoTo; empty: the arc is refused and sends nothing
            const char* refusal; // what the log says of a refused arc
            const char* after;   // the GoTo of the line after the arc
            bool whole;          // the link's position is whole at the end
            bool untold;         // the machine refuses to say where it stands at Connect
        } rows[] = {
            {"an arc after two axes were named",
             {"G1 X10 Y10", "G2 X20 Y10 CR=5", "G1 X25"},
             "GoTo(X(10.000000), Y(10.000000))",
             "GoTo(X(20.000000), Y(10.000000))",
             "",
             "GoTo(X(25))",
             false,
             true},
            {"an arc that leaves Z out after every axis was named",
             {"G1 X10 Y10 Z50", "G3 X20 Y10 CR=5", "G1 X25"},
             "GoTo(X(10.000000), Y(10.000000), Z(50.000000))",
             "GoTo(X(20.000000), Y(10.000000), Z(50.000000))",
             "",
             "GoTo(X(25))",
             true,
             false},
            {"an arc that leaves Y and Z out",
             {"G1 X10 Y10 Z50", "G2 X20 CR=5", "G1 X25"},
             "GoTo(X(10.000000), Y(10.000000), Z(50.000000))",
             "GoTo(X(20.000000), Y(10.000000), Z(50.000000))",
             "",
             "GoTo(X(25))",
             true,
             false},
            {"a helix from a Z no move named",
             {"G1 X10 Y10", "G2 X20 Y10 Z5 CR=5", "G1 X25"},
             "",
             "",
             "starts where no move named Z yet",
             "GoTo(X(25))",
             false,
             true},
            {"an arc from an X no move named",
             {"G1 Y10 Z50", "G2 X20 Y10 CR=5", "G1 X25"},
             "",
             "",
             "starts where no move named X yet",
             "GoTo(X(25))",
             true,
             true},
        };
        for (const auto& row : rows)
        {
            const std::string what = row.what;
            Simulator simulator;
            std::vector<std::string> rules = {"-delay", "2"};
            if (row.untold)
                rules.insert(rules.end(), {"-refuse", "Get", "Error(2, 1000, \"Get\", \"Position not available\")"});
            if (!StartSimulator(simulator, check, "record-arc-axes.txt", rules))
                return;
            UseNamedAxesScript(simulator.GetPort());
            OrvaneFrame frame;
            if (!OpenListening(frame, check + 1, what))
                return;
            auto* machine = dynamic_cast<OrvaneMillInterface*>(frame.GetInterface());
            OrvaneLinkTestKit::RawClient client;
            vekDlgCommand& log = *frame.GetCommandView()->GetDialog();
            bool sent = true;
            for (size_t i = 0; i < row.lines.size() && sent; ++i)
            {
                const int before = Count(ReadAll(m_record), "GoTo(");
                const std::string line = row.lines[i] + "\r\n";
                sent = i == 0 ? client.ConnectAndSend(m_clientPort, line) : client.Send(line);
                // Each line goes once the one before has been converted and has completed.
                PumpUntil(
                    [&]
                    {
                        vekMillServerInterface* server = machine->GetServerInterface();
                        const bool taken = Count(ReadAll(m_record), "GoTo(") > before ||
                                           (*row.refusal != '\0' && Contains(LogText(log), row.refusal));
                        return taken && server != nullptr && server->GetOpenCount() == 0 &&
                               server->GetQueuedCount() == 0;
                    },
                    30000);
            }
            Assert(check + 2, sent, (what + ": the client should connect and send its lines").c_str());
            PumpUntil([&] { return Contains(ReadAll(m_record), row.after); }, 60000);
            const std::string record = ReadAll(m_record);
            const std::string logged = LogText(log);
            if (*row.arcEnd != '\0')
            {
                const std::vector<std::string> arc = GoTosFrom(record, row.arcFrom);
                bool onPlane = arc.size() > 2;
                const std::string zText = row.whole ? "Z(50.000000)" : std::string();
                for (size_t i = 0; i + 1 < arc.size(); ++i)
                    onPlane = onPlane && (zText.empty() ? !Contains(arc[i], "Z(") : Contains(arc[i], zText));
                Assert(check + 3, onPlane && Contains(record, row.arcEnd),
                       (what + ": the arc's points should " +
                        (zText.empty() ? std::string("leave Z out") : "keep " + zText) + " and end at " + row.arcEnd +
                        "; the server took:\n" + Tail(record))
                           .c_str());
            }
            else
            {
                bool arcSent = false;
                for (const std::string& move : GoTosFrom(record, "GoTo("))
                    arcSent = arcSent || Contains(move, ".000000");
                Assert(check + 3, !arcSent && Contains(logged, row.refusal),
                       (what + ": the arc should send nothing and be logged as \"" + row.refusal +
                        "\"; the server took:\n" + Tail(record) + "\nthe log:\n" + Tail(logged))
                           .c_str());
            }
            Assert(check + 4,
                   Contains(record, std::string(row.after) + "\r") || Contains(record, std::string(row.after) + "\n"),
                   (what + ": the line after the arc should move only the axis it names (" + row.after +
                    "); the server took:\n" + Tail(record))
                       .c_str());
            vekMillServerInterface* server = machine->GetServerInterface();
            Assert(check + 5, server != nullptr && server->GetInterpreter().IsPositionWhole() == row.whole,
                   (what + ": the link's position should " + (row.whole ? "" : "not ") + "be whole after the lines")
                       .c_str());
            client.Close();
            frame.CloseFrame();
            check += 10;
        }
    }

    // The state file of an earlier session says "10 10 50"; the link homes the machine at
    // Connect and asks where it stands (X0 Y0 Z0): the client's first line, X20 alone, goes to
    // Y0 Z0, on the client's road as on the panel's run.
    void CheckFirstLineAfterConnect(int check)
    {
        const std::string what = "the first client line after Connect";
        m_scratch->WriteFile("mill.pos", "10 10 50\n");
        Simulator simulator;
        if (!StartSimulator(simulator, check, "record-first-line.txt", {"-delay", "2"}))
            return;
        OrvaneFrame frame;
        if (!OpenListening(frame, check + 1, what))
            return;
        OrvaneLinkTestKit::RawClient client;
        Assert(check + 2, client.ConnectAndSend(m_clientPort, "N1 G01 X20\r\n"),
               (what + ": the client should connect and send").c_str());
        PumpUntil(
            [&]
            {
                const std::string record = ReadAll(m_record);
                const size_t move = record.find("GoTo(");
                return move != std::string::npos && record.find('\n', move) != std::string::npos;
            },
            60000);
        const std::string record = ReadAll(m_record);
        Assert(check + 3, Contains(record, "GoTo(X(20), Y(0), Z(0))"),
               (what +
                ": \"N1 G01 X20\" should keep Y and Z where the machine said it stands (0, 0), not take them "
                "from the earlier session's state file (10, 50); the server took:\n" +
                Tail(record))
                   .c_str());
        client.Close();
        frame.CloseFrame();
    }

    // The state file of an earlier session says "10 10 50" and the machine refuses to say where
    // it stands at Connect. The example script's lines, one at a time, each once the one before
    // has completed, take no axis from that file: a move names the axes that are known, an arc
    // from an axis not known is not converted (its client is told), and one whose Z is not known
    // leaves Z out of its points.
    void CheckLinesWhereUntold(int check)
    {
        const std::string what = "the example script's lines where the machine did not say where it stands";
        m_scratch->WriteFile("mill.pos", "10 10 50\n");
        Simulator simulator;
        if (!StartSimulator(simulator, check, "record-untold.txt",
                            {"-delay", "2", "-refuse", "Get", "Error(2, 1000, \"Get\", \"Position not available\")"}))
            return;
        OrvaneFrame frame;
        if (!OpenListening(frame, check + 1, what))
            return;
        auto* machine = dynamic_cast<OrvaneMillInterface*>(frame.GetInterface());
        const struct
        {
            const char* line;
            const char* move; // what the server takes for it; empty: the line is not converted
            const char* told; // what its client is told; empty: nothing
        } rows[] = {
            {"N1 G01 X20", "GoTo(X(20))", ""},
            {"N2 G02 X30 CR=10", "",
             "line 2 (\"N2 G02 X30 CR=10\"): The line was not converted: the arc starts where "
             "the machine's Y is not known"},
            {"N3 G01 Y5", "GoTo(X(20), Y(5))", ""},
            {"N4 G02 X30 Y5 CR=10", "GoTo(X(30.000000), Y(5.000000))", ""},
        };
        OrvaneLinkTestKit::RawClient client;
        check += 2;
        for (const auto& row : rows)
        {
            const std::string line = std::string(row.line) + "\r\n";
            const bool sent = &row == &rows[0] ? client.ConnectAndSend(m_clientPort, line) : client.Send(line);
            Assert(check, sent, (what + ": the client should send \"" + row.line + "\"").c_str());
            const auto taken = [&]
            {
                vekMillServerInterface* server = machine->GetServerInterface();
                const bool seen =
                    *row.move != '\0' ? Contains(ReadAll(m_record), row.move) : Contains(client.Poll(), row.told);
                return seen && server != nullptr && server->GetOpenCount() == 0 && server->GetQueuedCount() == 0;
            };
            const bool done = PumpUntil(taken, 60000);
            const std::string record = ReadAll(m_record);
            Assert(check + 1, done,
                   (what + ": \"" + row.line + "\" should " +
                    (*row.move != '\0' ? std::string("go to the machine as ") + row.move
                                       : std::string("not be converted, and its client told \"") + row.told + "\"") +
                    "; the client was told \"" + client.Poll() + "\"; the server took:\n" + Tail(record))
                       .c_str());
            check += 2;
        }
        const std::string record = ReadAll(m_record);
        bool fromFile = false;
        for (const std::string& move : GoTosFrom(record, "GoTo("))
            fromFile = fromFile || Contains(move, "Z(") || Contains(move, "Y(10") || Contains(move, "X(10");
        Assert(check, !fromFile,
               (what +
                ": no move should take an axis from the earlier session's state file (\"10 10 50\") or "
                "send a Z no line named; the server took:\n" +
                Tail(record))
                   .c_str());
        client.Close();
        frame.CloseFrame();
    }
};

VEK_REGISTER_UTEST(OrvaneMillModalAxesTest);
