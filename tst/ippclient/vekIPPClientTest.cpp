// The I++ client end to end, against the I++ server simulator and a plain test server on
// 127.0.0.1 and against replayed session logs: line cutting and logging, tags, the
// configured port, and what must never happen quietly (a wait without end, an endless
// line, a second connection left open, a command of no name on the wire, a replay that
// drifts from its record).

#include "comms/vekCommsTestKit.h"
#include "plClock.h"
#include "vekCommandWindowEntry.h"
#include "vekCommsConfig.h"
#include "vekErrorMGR.h"
#include "vekIPPDMEClient.h"
#include "vekIPPFileClient.h"
#include "vekIPPRxCommandMGR.h"
#include "vekIPPRxHandler.h"
#include "vekIPPRxHandlerCO.h"
#include "vekIPPRxMasks.h"
#include "vekIPPRxUtils.h"
#include "vekLabelArrayReporter.h"
#include "vekUTest.h"
#include "vekUTestJoined.h"
#include "vekUTestIPPSimulator.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using vekCommsTestKit::PumpUntil;

// Records every notification as text.
class Recorder : public vekIPPRxHandler
{
public:
    // Keeps a reference to the caller's list, so the list must outlive the handler; a clone writes
    // to the same list, and the calls of both stand there in one order.
    explicit Recorder(const vekMask& mask, std::vector<std::string>& calls) : vekIPPRxHandler(mask), m_calls(calls) {}
    void OnAcknowledge() override { m_calls.emplace_back("ack"); }
    void OnComplete() override { m_calls.emplace_back("complete"); }
    void OnData(const vekString& text) override { m_calls.emplace_back(std::string("data:") + text.GetString()); }
    void OnEvent(const vekString& text) override { m_calls.emplace_back(std::string("event:") + text.GetString()); }
    void OnError(const vekString& text) override { m_calls.emplace_back(std::string("error:") + text.GetString()); }
    vekIPPRxHandler* Clone() const override { return new Recorder(GetMask(), m_calls); }

private:
    std::vector<std::string>& m_calls;
};

// The rows that a client logs, columns joined by "|".
class LogRecorder : public vekLabelArrayReporter
{
public:
    std::vector<std::string> rows;
    void AddEntry(const vekCommandWindowEntry& entry, int kind) override
    {
        std::string row;
        for (int i = 0; i + 1 < entry.GetCount(); ++i) // the last column is the time
            row += (i > 0 ? "|" : "") + std::string(entry.GetString(i).GetString());
        rows.push_back(row);
    }
    void Clear() override { rows.clear(); }
    void LoadFilters() override {}
    bool PassesFilter(const vekCommandWindowEntry&) override { return true; }
};


// The handlers go in as a plain pointer. The checks declare them before the manager, so they are
// destroyed after it.
std::unique_ptr<vekIPPRxTaggedEntry> Command(const char* name, vekIPPRxHandlerCO* handlers, const char* arguments = "")
{
    return std::make_unique<vekIPPRxTaggedEntry>(vekIPPRxUtils::GetCommandMask(name), handlers, vekString(arguments));
}

using vekCommsTestKit::ReadFile;

std::string ScratchFile(const char* name)
{
    return vekCommsTestKit::ScratchFile("ippclient", name);
}

} // namespace

class vekIPPClientTest : public vekUTest
{
public:
    // Each check sets up its own manager or client, so none depends on an earlier one. An
    // assertion that fails does not leave the check; where the rest needs a connection, the check
    // returns by itself.
    bool Run() override
    {
        CheckLineCutting();
        CheckTags();
        CheckConfiguredPort();
        CheckWaitLimit();
        CheckEndlessLine();
        CheckReconnect();
        CheckServerDrop();
        CheckUnnamedMask();
        CheckReplayTimes();
        CheckReplayTiming();
        CheckReplayReports();
        CheckHostKinds();
        return HasPassed();
    }

private:
    // fred CR LF smi, then th CR LF, then CR LF alone: three lines, each passed and logged once.
    void CheckLineCutting()
    {
        vekCommsTestKit::Acceptor server;
        const int port = server.Open();
        std::vector<std::string> calls;
        vekIPPRxHandlerCO handlers;
        handlers.Add(std::make_unique<Recorder>(VEK_IPP_GROUP_EVENT, calls));
        vekIPPRxCommandMGR manager;
        Assert(100, manager.Connect(vekString("127.0.0.1"), &handlers, 0, 0.0, port), "The client did not connect");
        Assert(101, PumpUntil([&]() { return !server.clients.empty(); }), "The test server did not accept the client");
        if (server.clients.empty() || !manager.HasClient())
            return;
        LogRecorder log;
        manager.GetClient()->SetLogTarget(&log);
        // The first part holds one whole line and the start of the next, the second completes it,
        // the third is an empty line and the last ends in a bare line feed.
        const char* parts[] = {"fred\r\nsmi", "th\r\n", "\r\n", "00001 # X(1)\n"};
        for (const char* part : parts)
        {
            // Each part is waited for before the next is sent; sent together they could arrive in
            // one read, and the join of smi and th would not be tested.
            server.clients[0]->SendText(part);
            manager.GetClient()->WaitForData(3000);
        }
        const std::string got = Joined(log.rows, " / ");
        // The empty line is logged with an empty text column. The last line splits into its tag
        // and the rest, so its row has three columns.
        const std::string expected = "Received|fred| / Received|smith| / Received|| / Received|00001|# X(1)";
        Assert(102, got == expected, ("Logged lines: expected \"" + expected + "\", got \"" + got + "\"").c_str());
        // No command was sent, so tag 00001 matches no pending entry and its line goes to the
        // event handler like the untagged ones.
        Assert(103, calls.size() == 4, ("Every line of no pending tag reaches the event handler once: " + Joined(calls, " / ")).c_str());
        Assert(104, manager.GetClient()->GetPendingLength() == 0, "Nothing stays pending after complete lines");
    }

    void CheckTags()
    {
        vekIPPDMEClient client;
        // Forty steps bring the counter to 41; making a tagged line then takes the next number,
        // 42, and writes it with five digits.
        for (int i = 1; i < 41; ++i)
            client.AdvanceTag();
        vekString line;
        client.MakeTaggedLine(vekString("Home()"), line, vekIPPDMEClient::TAG_COMMAND);
        Assert(200, line.CompareWithCase("00042 Home()\r\n") && client.GetTagCounter() == 42,
               "Counter 41: the tagged line is 00042 Home() and the counter 42");
        Assert(201, client.GetAcknowledgeText().CompareWithCase("00042 &"), "The acknowledge text of tag 42");
        Assert(202, client.GetCompleteText().CompareWithCase("00042 %"), "The completion text of tag 42");
        // Event tags draw on the same counter as command tags, so this one is 43, not a first
        // event number.
        client.MakeTaggedLine(vekString("OnMoveReportE()"), line, vekIPPDMEClient::TAG_EVENT);
        Assert(203, line.CompareWithCase("E0043 OnMoveReportE()\r\n") && client.GetAcknowledgeText().CompareWithCase("E0043 &"),
               "An event tag is E and four digits");
        // Ends only if the counter reaches 9999 exactly: 9956 steps from 43. The next step goes to
        // 1 and skips 0, the number that the event entry's tag E0000 bears.
        while (client.GetTagCounter() != 9999)
            client.AdvanceTag();
        client.AdvanceTag();
        Assert(204, client.GetTagCounter() == 1, "After 9999 the next tag is 1");
    }

    // Port 0 is the key PORTS of section SERVER.
    void CheckConfiguredPort()
    {
        vekUTestIPPSimulator simulator(VEK_IPPSIM);
        Assert(300, simulator.StartOnFreePort({"-mutex", "OrvaneClientTestMutex"}), "The simulator did not start");
        // The simulator's port is known only once it runs, so the key is written after the start.
        vekCommsConfig::WriteInt("SERVER", "PORTS", simulator.GetPort());
        vekIPPRxHandlerCO handlers;
        vekIPPRxCommandMGR manager;
        const bool connected = manager.Connect(vekString("127.0.0.1"), &handlers, 0, 0.0, 0);
        // Removed before the assertions and before any later check connects, so the setting stays
        // confined to this one Connect.
        vekCommsConfig::RemoveKey("SERVER", "PORTS");
        Assert(301, connected, "Port 0 should connect to the configured port");
        Assert(302, connected && manager.SendCommand(Command("StartSession", &handlers), true), "StartSession should complete");
    }

    // A completion that never comes ends the wait at the limit, reported.
    void CheckWaitLimit()
    {
        vekUTestIPPSimulator simulator(VEK_IPPSIM);
        Assert(400, simulator.StartOnFreePort({"-mutex", "OrvaneClientTestMutex", "-nocomplete", "Home"}),
               "The simulator did not start");
        vekIPPRxHandlerCO handlers;
        vekIPPRxCommandMGR manager;
        // Read before SetWaitLimit below replaces it; the limit is in milliseconds, so the bound
        // is one minute.
        Assert(401, manager.GetWaitLimit() > 0 && manager.GetWaitLimit() <= 60000, "The default wait limit is a matter of seconds");
        if (!manager.Connect(vekString("127.0.0.1"), &handlers, 0, 0.0, simulator.GetPort()))
        {
            Assert(402, false, "The client did not connect");
            return;
        }
        manager.SetWaitLimit(300);
        vekErrorMGR::ClearErrors();
        // Unsigned subtraction gives the right span even if the tick counter wraps between the two
        // readings.
        const uint32_t start = platform::Clock::TickCount();
        const bool completed = manager.SendCommand(Command("Home", &handlers), true);
        const uint32_t took = platform::Clock::TickCount() - start;
        Assert(403, !completed, "A command without completion must not be reported as done");
        // The time-out ends the wait but leaves the entry pending, so that a late completion can
        // still be matched to it.
        Assert(407, manager.IsBusy(), "The uncompleted command keeps the manager busy");
        Assert(404, took >= 300 && took < 10000, "The wait ends at its limit");
        const vekString error = vekErrorMGR::GetErrorMessages();
        Assert(405, error.ContainsSubString("No completion of 00001"), ("The time-out is reported, got: " + std::string(error.GetString())).c_str());
        Assert(406, manager.SendCommand(Command("StartSession", &handlers), true), "The session goes on after a time-out");
        vekIPPRxTaggedEntry* home = nullptr;
        // The simulator will not complete Home, so its completion is fed in by hand. The lookup
        // only tells whether tag 00001 is still pending; the entry itself is not used.
        if (manager.GetEntries().FindByTag(vekString("00001"), home))
            manager.OnLine(vekString("00001 %"));
        Assert(408, !manager.IsBusy(), "With only the event entry pending the manager is not busy");
    }

    // More than the line limit without a line end: reported, disconnected, the loss told.
    void CheckEndlessLine()
    {
        vekUTestIPPSimulator simulator(VEK_IPPSIM);
        Assert(500, simulator.StartOnFreePort({"-mutex", "OrvaneClientTestMutex", "-flood", "GetDMEVersion", "1200000"}),
               "The simulator did not start");
        std::vector<std::string> calls;
        vekIPPRxHandlerCO handlers;
        handlers.Add(std::make_unique<Recorder>(VEK_IPP_GROUP_EVENT, calls));
        vekIPPRxCommandMGR manager;
        if (!manager.Connect(vekString("127.0.0.1"), &handlers, 0, 0.0, simulator.GetPort()))
        {
            Assert(501, false, "The client did not connect");
            return;
        }
        vekErrorMGR::ClearErrors();
        // Waits for a reply, and must come back when the client gives up the connection, not when
        // a line end arrives.
        const bool completed = manager.SendCommand(Command("GetDMEVersion", &handlers), true);
        Assert(502, !completed, "The flooded command cannot complete");
        Assert(503, !manager.GetClient()->IsConnected(), "The client disconnects from a server that never ends its line");
        Assert(504, manager.GetClient()->GetPendingLength() == 0, "The endless line is dropped");
        const vekString error = vekErrorMGR::GetErrorMessages();
        Assert(505, error.ContainsSubString("without a line end"), ("The overflow is reported, got: " + std::string(error.GetString())).c_str());
        const std::string got = Joined(calls, " / ");
        // The loss reaches the handler as an ordinary Info event, so a handler needs no separate
        // notification for it.
        Assert(506, got.find("event:Info(9,999,HealthCheck,\"Server has disconnected\")") != std::string::npos,
               ("The event handler learns of the loss, got: " + got).c_str());
    }

    // A second Connect closes the first connection: the simulator serves one client at a
    // time, so the new one is answered only when the old one is gone.
    void CheckReconnect()
    {
        vekUTestIPPSimulator simulator(VEK_IPPSIM);
        Assert(600, simulator.StartOnFreePort({"-mutex", "OrvaneClientTestMutex"}), "The simulator did not start");
        vekIPPRxHandlerCO handlers;
        vekIPPRxCommandMGR manager;
        // If the first connection stayed open, the second session would get no answer; this limit
        // then fails the check after about 3 seconds.
        manager.SetWaitLimit(3000);
        Assert(601, manager.Connect(vekString("127.0.0.1"), &handlers, 0, 0.0, simulator.GetPort()), "First connect");
        Assert(602, manager.SendCommand(Command("StartSession", &handlers), true), "The first session answers");
        Assert(603, manager.Connect(vekString("127.0.0.1"), &handlers, 0, 0.0, simulator.GetPort()), "Second connect");
        // StartSession has completed and left the list, and a second Connect must not add a second
        // event entry beside the first.
        Assert(604, manager.GetEntries().GetCount() == 1, "Reconnecting leaves only the event entry pending");
        Assert(605, manager.SendCommand(Command("StartSession", &handlers), true),
               "The second session is answered, so the first connection was closed");
    }

    // A server that drops the connection while a command waits: the wait ends at once, not
    // at its limit, and the event handler learns of the loss.
    void CheckServerDrop()
    {
        vekUTestIPPSimulator simulator(VEK_IPPSIM);
        // "-drop 2" lets the first command complete and drops the connection at the second.
        Assert(650, simulator.StartOnFreePort({"-mutex", "OrvaneClientTestMutex", "-drop", "2"}), "The simulator did not start");
        std::vector<std::string> calls;
        vekIPPRxHandlerCO handlers;
        handlers.Add(std::make_unique<Recorder>(VEK_IPP_GROUP_EVENT, calls));
        vekIPPRxCommandMGR manager;
        if (!manager.Connect(vekString("127.0.0.1"), &handlers, 0, 0.0, simulator.GetPort()))
        {
            Assert(651, false, "The client did not connect");
            return;
        }
        // The limit is far beyond the bound checked below, so a busy machine cannot mistake one
        // for the other.
        manager.SetWaitLimit(120000);
        Assert(652, manager.SendCommand(Command("StartSession", &handlers), true), "The first command completes");
        const uint32_t start = platform::Clock::TickCount();
        const bool completed = manager.SendCommand(Command("Home", &handlers), true);
        const uint32_t took = platform::Clock::TickCount() - start;
        Assert(653, !completed, "A command whose server went away must not be reported as done");
        char message[96];
        std::snprintf(message, sizeof message, "The wait ends when the server goes, not at its limit: it took %u ms",
                      static_cast<unsigned>(took));
        // One minute is half the wait limit of 120000 ms: a wait that ran to its limit would take
        // twice this bound.
        Assert(654, took < 60000, message);
        Assert(655, !manager.GetClient()->IsConnected(), "The client has no connection left");
        const std::string got = Joined(calls, " / ");
        Assert(656, got.find("HealthCheck") != std::string::npos, ("The event handler learns of the loss, got: " + got).c_str());
    }

    // A mask that names no command is refused before anything is written.
    void CheckUnnamedMask()
    {
        const std::string record = ScratchFile("record.txt");
        // A record left from an earlier run could satisfy the search for StartSession before this
        // run has written anything.
        std::remove(record.c_str());
        vekUTestIPPSimulator simulator(VEK_IPPSIM);
        Assert(700, simulator.StartOnFreePort({"-mutex", "OrvaneClientTestMutex", "-record", record}), "The simulator did not start");
        vekIPPRxHandlerCO handlers;
        vekIPPRxCommandMGR manager;
        vekIPPRxCommandMGR unconnected;
        Assert(701, !unconnected.SendCommand(Command("Home", &handlers), true) && unconnected.SendEventCommand(Command("AbortE", &handlers), true) == -1,
               "Without a connection a command is refused");
        if (!manager.Connect(vekString("127.0.0.1"), &handlers, 0, 0.0, simulator.GetPort()))
        {
            Assert(702, false, "The client did not connect");
            return;
        }
        vekErrorMGR::ClearErrors();
        // Bit 48 is a set bit that belongs to no command, so this mask is not empty; the next
        // assertion tries the empty one.
        Assert(703, !manager.SendCommand(std::make_unique<vekIPPRxTaggedEntry>(vekMask(48), &handlers), true),
               "A command of bit 48 alone is refused");
        Assert(704, manager.SendEventCommand(std::make_unique<vekIPPRxTaggedEntry>(VEK_IPP_MASK_NONE, &handlers), false) == -1,
               "An event command of no command is refused");
        // The one entry is the event entry. A refused command left in the list would wait for a
        // reply that cannot come, as nothing was sent.
        Assert(705, manager.GetEntries().GetCount() == 1, "A refused command is not pending");
        Assert(706, vekErrorMGR::GetErrorMessages().ContainsSubString("names no command"), "The refusal is reported");
        // The refused commands must use up no tag either: this one is expected on the wire as
        // 00001.
        Assert(707, manager.SendCommand(Command("StartSession", &handlers), true), "The next command is answered");
        manager.GetClient()->Disconnect();
        // The simulator writes its record in its own time, so the file is polled for up to 30
        // seconds. The result is not checked here, because the comparison below shows a missing
        // line with the text found.
        PumpUntil([&]() { return ReadFile(record).find("StartSession") != std::string::npos; }, 30000);
        const std::string wire = ReadFile(record);
        // The whole file is compared, so a refused command that got through as any extra text
        // fails the check.
        Assert(708, wire == "00001 StartSession()\r\n", ("Only the named command reaches the wire, with tag 1, got: " + wire).c_str());
    }

    void CheckReplayTimes()
    {
        struct TimeRow
        {
            const char* text;
            int milliseconds;
        };
        // Milliseconds since midnight: 12 hours are 43200000, and 1.500 seconds more make
        // 43201500.
        const TimeRow rows[] = {{"12:00:01.500", 43201500}, {"00:00:00.000", 0}, {"23:59:59.900", 86399900}, {"01:02:03.004", 3723004}};
        for (const TimeRow& row : rows)
        {
            const int got = vekIPPFileClient::ParseTime(vekString(row.text));
            char message[128];
            std::snprintf(message, sizeof message, "%s should be %d ms, got %d", row.text, row.milliseconds, got);
            Assert(800, got == row.milliseconds, message);
        }
        const std::string path = ScratchFile("midnight.log");
        // The temporary stream closes the file at the end of the statement, so it is complete
        // before Open reads it.
        std::ofstream(path) << "23:59:59.800 Sent       E0000 # A()\n23:59:59.900 Sent       E0000 # B()\n"
                                "00:00:00.100 Sent       E0000 # C()\n";
        vekIPPFileClient client;
        client.SetHost(vekString(path.c_str()));
        Assert(801, client.Open(0, 0.0, 0) && client.GetRecordCount() == 3, "The log loads");
        client.Advance();
        const uint32_t first = client.GetDueTime();
        client.Advance();
        client.Advance();
        // 100 ms to midnight and 100 ms after it make 200; subtracting the bare times of day would
        // give -86399800.
        Assert(802, client.GetDueTime() - first == 200, "A record past midnight is due 200 ms after one at 23:59:59.900");
        vekString line;
        // Three steps have passed all three records, so there is nothing left to read.
        client.ReadLine(line);
        Assert(803, line.CompareWithCase("unknown") && !client.IsConnected(), "Past the end: unknown, not connected");
        std::remove(path.c_str());
    }

    // The replies come inside the send, each at its recorded distance.
    void CheckReplayTiming()
    {
        const std::string path = ScratchFile("timing.log");
        // In a session log Received marks what the server received, the client's command, and Sent
        // what it replied. The client's own rows in CheckLineCutting use Received the other way
        // round.
        std::ofstream(path) << "12:00:00.000 Received   00001 StartSession()\n12:00:00.010 Sent       00001 &\n"
                               "12:00:00.040 Sent       00001 %\n";
        std::vector<std::string> calls;
        vekIPPRxHandlerCO handlers;
        handlers.Add(std::make_unique<Recorder>(VEK_IPP_GROUP_PLAIN, calls));
        vekIPPRxCommandMGR manager;
        // The "^fs:" prefix makes the rest of the host a log path, so no server is needed.
        Assert(900, manager.Connect(vekString(("^fs:" + path).c_str()), &handlers, 0, 0.0, 0), "The replay opens");
        const uint32_t start = platform::Clock::TickCount();
        // Waiting is switched off, yet the command is complete on return, because the replay hands
        // out the recorded replies during the send.
        const bool completed = manager.SendCommand(Command("StartSession", &handlers), false);
        const uint32_t took = platform::Clock::TickCount() - start;
        Assert(901, completed && manager.GetEntries().GetCount() == 1 && Joined(calls, " / ") == "ack / complete",
               ("The command completes inside the send: " + Joined(calls, " / ")).c_str());
        // The bound is 5 ms under the recorded 40 ms, which leaves room for a coarse tick clock.
        Assert(902, took >= 35, "The completion comes at its recorded distance of 40 ms");
        Assert(903, manager.GetLastTag() == 1, "The first replayed command has tag 1");
        std::remove(path.c_str());
    }

    // A replay that drifts from its record, and log lines of no form, are reported.
    void CheckReplayReports()
    {
        const std::string path = ScratchFile("drift.log");
        // Of these seven lines the first three and the last are records. An exclamation mark is
        // fine in a line the server sent but makes a received line unmatched.
        std::ofstream(path) << "12:00:00.000 Received   00001 StartSession()\n"
                               "12:00:00.001 Sent       00001 &\n"
                               "12:00:00.002 Sent       00001 %\n"
                               "this line is no record\n"
                               "\n"
                               "12:00:00.003 Received   00002 Home() ! not allowed\n"
                               "12:00:00.004 Sent       00002 ! Error(3, 0500, \"x\", \"y\")\n";
        // Cleared before Connect, because the log is read, and its bad lines reported, during
        // Connect.
        vekErrorMGR::ClearErrors();
        vekIPPRxHandlerCO handlers;
        vekIPPRxCommandMGR manager;
        Assert(1000, manager.Connect(vekString(("^fs:" + path).c_str()), &handlers, 0, 0.0, 0), "The replay opens");
        // The counters exist only on the replay client, so the manager's client is cast; a null
        // result leaves nothing more to check.
        auto* replay = dynamic_cast<vekIPPFileClient*>(manager.GetClient());
        if (replay == nullptr)
            return;
        Assert(1001, replay->GetRecordCount() == 4 && replay->GetUnmatchedLineCount() == 2,
               "Four records; the line of no form and the received line with \"!\" are counted, the blank line is not");
        Assert(1002, vekErrorMGR::GetErrorMessages().ContainsSubString("this line is no record"),
               "A line of no form is reported with its text");
        // The reports from loading are dropped, so the text below can only come from the mismatch.
        vekErrorMGR::ClearErrors();
        // The tag agrees with the record, 00001 on both sides, so the difference lies in the
        // command name alone.
        manager.SendCommand(Command("ClearAllErrors", &handlers), false);
        Assert(1003, replay->GetMismatchCount() == 1, "A command that differs from the record is counted");
        const vekString error = vekErrorMGR::GetErrorMessages();
        Assert(1004, error.ContainsSubString("Sent 00001 ClearAllErrors() where the replayed session has 00001 StartSession()"),
               ("The mismatch is reported with both lines, got: " + std::string(error.GetString())).c_str());
        std::remove(path.c_str());
    }

    void CheckHostKinds()
    {
        const std::string path = ScratchFile("kind.log");
        std::ofstream(path) << "12:00:00.000 Received   00001 StartSession()\n";
        struct HostRow
        {
            std::string host;
            bool replay;
        };
        // Without the caret the text is taken as a host name, so a path after fs: opens no log.
        const HostRow rows[] = {{"^fs:" + path, true}, {"fs:" + path, false}, {"127.0.0.1", false}};
        for (const HostRow& row : rows)
        {
            vekIPPRxHandlerCO handlers;
            vekIPPRxCommandMGR manager;
            // The port is one that was found free, so the two TCP rows meet no server and Connect
            // is expected to fail for them; that is why its result is not asserted.
            manager.Connect(vekString(row.host.c_str()), &handlers, 0, 0.0, vekUTestIPPSimulator::FindFreePort());
            const bool replay = dynamic_cast<vekIPPFileClient*>(manager.GetClient()) != nullptr;
            Assert(1100, replay == row.replay && (manager.HasClient() == row.replay),
                   ("Host " + row.host + ": the replay client only for the caret form; a TCP host with no server gives no client").c_str());
            vekIPPRxTaggedEntry* entry = nullptr;
            // A failed Connect must leave the same start state as a successful one, so each row
            // expects tag E0000 alone in the list.
            Assert(1101, manager.GetEntries().GetCount() == 1 && manager.GetEntries().FindByTag(vekString("E0000"), entry),
                   "After Connect, failed or not, only the event entry is pending");
        }
        std::remove(path.c_str());
    }
};

VEK_REGISTER_UTEST(vekIPPClientTest);
