// The I++ proxy end to end: real TCP clients on 127.0.0.1, the program's "IPP" interface
// with its proxy manager and plug-in host, the pass-through plug-in loaded with dlopen, and
// the I++ server simulator as a child process on a free port. Lines in pieces and batches,
// every plug-in result, held answers, two clients on two ports, clients and servers that
// leave, and the faults of line assembly and of making the downstream link.

#include "OrvaneLinkTestKit.h"
#include "plThread.h"
#include "vekUTest.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>

using namespace OrvaneLinkTestKit;

namespace {

// What the simulator recorded, once it holds at least `size` bytes.
std::string WaitRecord(const std::string& path, size_t size, int milliseconds = 30000)
{
    std::string text;
    PumpUntil([&] {
        text = ReadFile(path);
        return text.size() >= size;
    }, milliseconds);
    return text;
}

// A check's live set-up: the simulator on a free port, recording what it receives in the
// record file and started with the options, then the proxy in front of it, built from the
// settings with the simulator as its downstream server. Check `check` reports a simulator
// that did not start.
struct LiveProxy
{
    LiveProxy(vekUTest& test, int check, const std::string& record, std::vector<std::string> options, Settings settings = {})
    {
        std::remove(record.c_str());
        options.insert(options.end(), {"-record", record, "-mutex", "OrvaneLinkTestMutex"});
        test.Assert(check, simulator.Start(FreePorts(1)[0], options), "The simulator did not start");
        settings.downstreamPort = simulator.GetPort();
        proxy = std::make_unique<Proxy>(settings);
    }

    Simulator simulator;
    std::unique_ptr<Proxy> proxy;
};

} // namespace

class OrvaneIPPProxyTest : public vekUTest
{
public:
    bool Run() override
    {
        platform::MessageLoop::Initialise();
        CheckLines();
        CheckTrafficRows();
        CheckPluginResults();
        CheckHeldAnswers();
        CheckDroppedCompletion();
        CheckTwoClients();
        CheckLeavingAndReconnecting();
        CheckServerLeaving();
        CheckUnreachableServer();
        CheckLinkMadeLate();
        CheckClientLeavingDuringConnect();
        CheckClientAfterConnectAndClose();
        CheckEndlessLine();
        CheckEndlessServerLine();
        CheckSessionReset();
        return HasPassed();
    }

private:
    std::string m_record = ScratchFolder() + "/record.txt";

    bool Same(int check, const std::string& actual, const std::string& expected, const char* what)
    {
        std::string message = std::string(what) + ": expected \"" + Visible(expected) + "\", got \"" + Visible(actual) + "\"";
        return Assert(check, actual == expected, message.c_str());
    }

    // Pieces, several lines per packet, CR and LF in separate packets, a 5000-byte line and a
    // lone LF: the server receives each line once, whole, in order, and the client its answers.
    void CheckLines()
    {
        LiveProxy live(*this, 100, m_record, {});
        Proxy& proxy = *live.proxy;
        auto client = proxy.Connect();
        PumpUntil([&] { return proxy.Manager().IsServerConnected(); });
        Assert(101, proxy.Manager().IsServerConnected(), "The first client did not make the downstream link");

        std::string sent;
        auto send = [&](const std::string& piece) {
            client->SendText(piece);
            sent += piece;
            platform::MessageLoop::PumpFor(30);
        };
        send("00001 Start");
        Same(102, ReadFile(m_record), "", "A piece of a line reached the server");
        send("Session()\r\n");
        send("00002 GetErrStatusE()\r\n00003 GoTo(X(1), Y(2), Z(3))\r\n00004 Get(X(), Y(), Z())\r\n");
        send("00005 Home()\r");
        send("\n");
        const std::string longLine = "00006 SetProp(Tool.Name(\"" + std::string(5000 - 30, 'a') + "\"))\r\n";
        Assert(103, longLine.size() == 5000, "The long line is not 5000 bytes");
        send(longLine);
        send("00007 Home()\n");
        send("00008 EndSession()\r\n");

        Same(104, WaitRecord(m_record, sent.size()), sent, "The server did not receive every line once and whole");
        const std::string expected = "00001 &\r\n00001 %\r\n"
                                     "00002 &\r\n00002 # ErrStatus(0)\r\n00002 %\r\n"
                                     "00003 &\r\n00003 %\r\n"
                                     "00004 &\r\n00004 # X(1), Y(2), Z(3)\r\n00004 %\r\n"
                                     "00005 &\r\n00005 %\r\n"
                                     "00006 &\r\n00006 %\r\n"
                                     "00007 &\r\n00007 %\r\n";
        WaitReceived(*client, expected.size());
        Same(105, client->received, expected, "The client did not receive the answers in order");
        Assert(106, proxy.log.HasRow({"Received", "00003", "GoTo(X(1), Y(2), Z(3))"}),
               "The traffic log lacks the row Received, 00003, GoTo(X(1), Y(2), Z(3))");
        Assert(107, proxy.log.HasRow({"Sent", "00004", "# X(1), Y(2), Z(3)"}),
               "The traffic log lacks the row Sent, 00004, # X(1), Y(2), Z(3)");
        Assert(108, proxy.log.Count(0, "Received") == 7, "Seven client lines (a lone LF ends none) should be logged as Received");
        proxy.machine.reset();
        Assert(109, proxy.log.Count(2, "Stopped listening for I++ connections") == 1,
               ("The end of the proxy is logged once as Stopped listening; it was logged " +
                std::to_string(proxy.log.Count(2, "Stopped listening for I++ connections")) + " times").c_str());
    }

    // A burst of commands sent at once: the log shows every line that came from the client as
    // Received and every line that went to it as Sent, each once, in the order they passed,
    // tag and text apart, without line ends, and a time column "hh:mm:ss.mmm".
    void CheckTrafficRows()
    {
        LiveProxy live(*this, 150, m_record, {});
        Proxy& proxy = *live.proxy;
        auto client = proxy.Connect();
        std::string burst;
        char line[96];
        const int commands = 400;
        for (int i = 1; i <= commands; ++i)
        {
            std::snprintf(line, sizeof line, i % 2 != 0 ? "%05d GoTo(X(%d), Y(2), Z(3))\r\n" : "%05d Get(X(), Y(), Z())\r\n", i, i);
            burst += line;
        }
        client->SendText(burst);
        const std::string last = "00400 %\r\n";
        PumpUntil([&] {
            return client->received.size() >= last.size()
                && client->received.compare(client->received.size() - last.size(), last.size(), last) == 0;
        }, 30000);

        // The rows as the lines they stand for.
        auto rowsOf = [&](const char* direction) {
            std::string lines;
            for (const auto& row : proxy.log.rows)
            {
                if (row.size() == 4 && row[0] == direction)
                    lines += row[1] + " " + row[2] + "\r\n";
            }
            return lines;
        };
        Same(151, rowsOf("Received"), burst, "The Received rows do not show the client's lines once each, in order");
        Same(152, rowsOf("Sent"), client->received, "The Sent rows do not show the lines the client got once each, in order");
        std::string previous;
        bool timesWellFormed = true;
        bool timesInOrder = true;
        for (const auto& row : proxy.log.rows)
        {
            if (row.size() != 4 || (row[0] != "Received" && row[0] != "Sent"))
                continue;
            const std::string& time = row[3];
            timesWellFormed = timesWellFormed && time.size() == 12 && time[2] == ':' && time[5] == ':' && time[8] == '.'
                && std::all_of(time.begin(), time.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.'; });
            // Within a minute of the test, the texts order as the times do.
            timesInOrder = timesInOrder && (previous.empty() || previous <= time || previous.compare(0, 2, "23") == 0);
            previous = time;
        }
        Assert(153, timesWellFormed, "A traffic row's time column is not hh:mm:ss.mmm");
        Assert(154, timesInOrder, "The traffic rows' times go backwards");
    }

    // Each result of the plug-in: answered, replaced, any other result, a replaced response
    // and a dropped response.
    void CheckPluginResults()
    {
        Settings settings;
        settings.rules = "command :: AnswerMe :: answer :: Data(1)|Data(2) :: note one\n"
                         "command :: ReplaceMe :: replace :: Home()\n"
                         "command :: EnableUser :: result :: 7\n"
                         "response :: X(42) :: replace :: X(43)|Y(0)\n"
                         "response :: ErrStatus :: drop\n";
        LiveProxy live(*this, 200, m_record, {}, settings);
        Proxy& proxy = *live.proxy;
        Assert(201, proxy.machine->GetPluginHost()->IsLoaded(), "The pass-through plug-in was not loaded");
        auto client = proxy.Connect();

        struct Case
        {
            const char* line;
            const char* toServer;   // what the server receives for it
            const char* toClient;   // what the client receives for it
        };
        const Case cases[] = {
            {"00010 AnswerMe()\r\n", "", "00010 &\r\n00010 Data(1)\r\n00010 Data(2)\r\n00010 %\r\n"},
            {"00011 ReplaceMe()\r\n", "00011 Home()\r\n", "00011 &\r\n00011 %\r\n"},
            {"00012 EnableUser()\r\n", "00012 EnableUser()\r\n", "00012 &\r\n00012 %\r\n"},
            {"00013 GoTo(X(42))\r\n", "00013 GoTo(X(42))\r\n", "00013 &\r\n00013 %\r\n"},
            {"00014 Get(X())\r\n", "00014 Get(X())\r\n", "00014 &\r\n00014 X(43)\r\n00014 Y(0)\r\n00014 %\r\n"},
            {"00015 GetErrStatusE()\r\n", "00015 GetErrStatusE()\r\n", "00015 &\r\n00015 %\r\n"},
            {"E0016 GetErrStatusE()\r\n", "E0016 GetErrStatusE()\r\n", "E0016 &\r\nE0016 # ErrStatus(0)\r\nE0016 %\r\n"},
            {"00017 SimEvent(KeyPress(\"X(42)\"))\r\n", "00017 SimEvent(KeyPress(\"X(42)\"))\r\n",
             "00017 &\r\n00017 %\r\nE0000 KeyPress(\"X(42)\")\r\n"},
        };
        std::string toServer;
        int check = 210;
        for (const Case& c : cases)
        {
            client->received.clear();
            client->SendText(c.line);
            toServer += c.toServer;
            WaitReceived(*client, std::string(c.toClient).size());
            platform::MessageLoop::PumpFor(30);
            Same(check++, client->received, c.toClient, (std::string("Answer to ") + Visible(c.line)).c_str());
            Same(check++, WaitRecord(m_record, toServer.size()), toServer,
                 (std::string("What the server received after ") + Visible(c.line)).c_str());
        }
        Assert(230, proxy.log.HasRow({"Plugin", "00010", "note one"}), "The plug-in's message was not logged as Plugin");
        Assert(231, proxy.log.HasRow({"Received", "00011", "ReplaceMe()"}),
               "A replaced command should be logged with the client's line");
    }

    // Plug-in answers while a forwarded command is open: "&" at once, the rest after the
    // server completes the earlier command, in order.
    void CheckHeldAnswers()
    {
        Settings settings;
        settings.rules = "command :: AnswerMe :: answer :: Data(1)|Data(2) :: note\n"
                         "command :: AlsoMe :: answer :: More(3)\n";
        LiveProxy live(*this, 300, m_record, {"-delay", "300"}, settings);
        Proxy& proxy = *live.proxy;
        auto client = proxy.Connect();
        client->SendText("00020 GoTo(X(1))\r\n00021 AnswerMe()\r\n00022 AlsoMe()\r\n");
        PumpUntil([&] { return client->received.size() >= 18; }, 30000);
        Same(301, client->received, "00021 &\r\n00022 &\r\n", "The acknowledgements of answered commands should go at once");
        Assert(302, !proxy.log.HasRow({"Plugin", "00021", "note"}), "A held message was logged before its release");
        const std::string expected = "00021 &\r\n00022 &\r\n00020 &\r\n00020 %\r\n"
                                     "00021 Data(1)\r\n00021 Data(2)\r\n00021 %\r\n00022 More(3)\r\n00022 %\r\n";
        WaitReceived(*client, expected.size());
        Same(303, client->received, expected, "Held answers were not released after the completion of 00020, in order");
        Assert(304, proxy.log.HasRow({"Plugin", "00021", "note"}), "The held message was not logged on release");
        Assert(305, proxy.machine->GetPluginHost()->GetHeldCount() == 0 && proxy.machine->GetPluginHost()->GetOpenCount() == 0,
               "Nothing should stay open or held after the release");
    }

    // A completion that the plug-in drops still releases the answers held for it, at once; they
    // never follow a later response of the server.
    void CheckDroppedCompletion()
    {
        Settings settings;
        settings.rules = "command :: AnswerMe :: answer :: Data(1)\n"
                         "response :: % :: drop\n";
        LiveProxy live(*this, 400, m_record, {"-delay", "200"}, settings);
        Proxy& proxy = *live.proxy;
        auto client = proxy.Connect();
        client->SendText("00030 GoTo(X(1))\r\n00031 AnswerMe()\r\n");
        const std::string first = "00031 &\r\n00030 &\r\n00031 Data(1)\r\n00031 %\r\n";
        WaitReceived(*client, first.size());
        platform::MessageLoop::PumpFor(300);
        Same(401, client->received, first, "The lines released by a dropped completion should go out at once");
        client->received.clear();
        client->SendText("00032 GetErrStatusE()\r\n");
        const std::string second = "00032 &\r\n00032 # ErrStatus(0)\r\n";
        WaitReceived(*client, second.size());
        platform::MessageLoop::PumpFor(300);
        Same(402, client->received, second, "A later response carried lines of an earlier dropped completion");
    }

    // Two clients on two ports share one link; each client's unfinished text stays its own.
    void CheckTwoClients()
    {
        Settings settings;
        settings.clientPorts = 2;
        LiveProxy live(*this, 500, m_record, {}, settings);
        Proxy& proxy = *live.proxy;
        auto first = proxy.Connect(0);
        auto second = proxy.Connect(1);
        Assert(501, proxy.server.GetConnections().GetCount() == 2, "Both clients should be accepted");
        Assert(502, proxy.log.Count(2, "Connected to server") == 1, "Two clients should share one downstream link");

        first->SendText("00050 Ho");
        platform::MessageLoop::PumpFor(50);
        second->SendText("00051 GetErrStatusE()\r\n");
        const std::string answer51 = "00051 &\r\n00051 # ErrStatus(0)\r\n00051 %\r\n";
        WaitReceived(*first, answer51.size());
        WaitReceived(*second, answer51.size());
        Same(503, WaitRecord(m_record, 23), "00051 GetErrStatusE()\r\n",
             "One client's unfinished text joined another client's line");
        Same(504, first->received, answer51, "Every client should receive the server's lines");
        Same(505, second->received, answer51, "The sending client did not receive its answer");
        first->SendText("me()\r\n");
        Same(506, WaitRecord(m_record, 37), "00051 GetErrStatusE()\r\n00050 Home()\r\n",
             "The first client's line was not completed from its own text");
    }

    // The last client leaving closes the link; a new client makes a new one.
    void CheckLeavingAndReconnecting()
    {
        LiveProxy live(*this, 600, m_record, {});
        Proxy& proxy = *live.proxy;
        auto client = proxy.Connect();
        client->SendText("00060 Home()\r\n");
        WaitReceived(*client, 18);
        client->Close();
        client.reset();
        PumpUntil([&] { return !proxy.Manager().IsServerConnected(); });
        std::vector<std::string> messages = proxy.log.Messages();
        const std::vector<std::string> tail(messages.end() - std::min<size_t>(2, messages.size()), messages.end());
        Assert(601, tail == std::vector<std::string>({"Client has disconnected", "Server has disconnected"}),
               "The last client leaving should report Client has disconnected, then Server has disconnected");
        Assert(602, !proxy.Manager().IsServerConnected(), "The downstream link stayed after the last client left");

        auto again = proxy.Connect();
        again->SendText("00061 GetErrStatusE()\r\n");
        const std::string expected = "00061 &\r\n00061 # ErrStatus(0)\r\n00061 %\r\n";
        WaitReceived(*again, expected.size());
        Same(603, again->received, expected, "A client after a reconnect was not served");
        Assert(604, proxy.log.Count(2, "Connected to server") == 2, "The second client should make a new link");
    }

    // The server closing the link drops every client.
    void CheckServerLeaving()
    {
        Settings settings;
        settings.clientPorts = 2;
        LiveProxy live(*this, 700, m_record, {"-drop", "2"}, settings);
        Proxy& proxy = *live.proxy;
        auto first = proxy.Connect(0);
        auto second = proxy.Connect(1);
        first->SendText("00070 Home()\r\n00071 Home()\r\n");
        PumpUntil([&] { return first->closed && second->closed; });
        Assert(701, first->closed && second->closed, "Clients were not dropped when the server left");
        Assert(702, proxy.log.Count(2, "Server has disconnected") == 1 && proxy.log.Count(2, "Client has disconnected") == 2,
               "The server leaving should report Server has disconnected once and Client has disconnected per client");
        Assert(703, !proxy.Manager().IsServerConnected() && proxy.server.GetConnections().GetCount() == 0,
               "Nothing should stay connected after the server left");
    }

    void CheckUnreachableServer()
    {
        Settings settings;
        settings.downstreamPort = FreePorts(1)[0];
        Proxy proxy(settings);
        // The connection is accepted and dropped within one turn of the loop: the client's
        // close is what shows it (a wait for the accepted connection would not end).
        auto client = std::make_unique<Client>();
        client->ConnectTo(proxy.ports[0]);
        PumpUntil([&] { return client->closed; });
        Assert(800, client->closed, "The client of an unreachable server was not dropped");
        const std::vector<std::string> expected = {"Created IPlusPlus",
                                                   "Started listening for I++ connections",
                                                   "Client connected",
                                                   "Trying to connect to server",
                                                   "Failed to connect to server",
                                                   "Server has disconnected",
                                                   "Client has disconnected"};
        std::vector<std::string> messages = proxy.log.Messages();
        messages.erase(messages.begin());   // "Interface Active: IPP"
        std::string all;
        for (const std::string& text : messages)
            all += text + "; ";
        Assert(801, messages == expected, ("The status rows of an unreachable server are wrong: " + all).c_str());
    }

    // Lines sent before the link is up go out once, in order, when it is; clients that come
    // meanwhile share the one link.
    void CheckLinkMadeLate()
    {
        const int port = FreePorts(1)[0];
        Settings settings;
        settings.downstreamPort = port;
        settings.retries = 100;
        settings.retryInterval = 0.05;
        settings.clientPorts = 2;
        Proxy proxy(settings);
        Simulator simulator;
        std::remove(m_record.c_str());
        // The first client's lines wait at the proxy before it has even accepted the client;
        // the second client comes while the link is being made.
        RawClient first;
        RawClient second;
        Assert(900, first.ConnectAndSend(proxy.ports[0], "00080 StartSession()\r\n00081 GetErrStatusE()\r\n"),
               "The first client could not connect");
        platform::Thread late;
        late.Start(
            [&]
            {
                second.ConnectAndSend(proxy.ports[1], "00082 Home()\r\n");
                platform::Clock::Sleep(400);
                simulator.Start(port, {"-record", m_record, "-mutex", "OrvaneLinkTestMutex"});
            });
        const std::string expected = "00080 StartSession()\r\n00081 GetErrStatusE()\r\n00082 Home()\r\n";
        WaitRecord(m_record, expected.size(), 30000);
        late.Wait();
        const std::string answer = "00080 &\r\n00080 %\r\n00081 &\r\n00081 # ErrStatus(0)\r\n00081 %\r\n"
                                   "00082 &\r\n00082 %\r\n";
        PumpUntil([&] { return first.Poll().size() >= answer.size() && second.Poll().size() >= answer.size(); });
        platform::MessageLoop::PumpFor(100);
        Same(901, ReadFile(m_record), expected, "Lines sent before the link was up were not delivered once, in order");
        Assert(902, proxy.log.Count(2, "Trying to connect to server") == 1 && proxy.log.Count(2, "Connected to server") == 1,
               "Clients that came while the link was being made did not share one link");
        Same(903, first.Poll(), answer, "The first client did not receive the answers to its early lines");
        Same(904, second.Poll(), answer, "The second client did not receive the server's lines");
    }

    // The only client sends a motion and leaves while the link is being made (the server is
    // down): the connect is abandoned at once, so no link is made for nobody and the motion
    // never reaches the server; the next client, once the server is up, gets a link of its own.
    void CheckClientLeavingDuringConnect()
    {
        const int port = FreePorts(1)[0];
        Settings settings;
        settings.downstreamPort = port;
        settings.retries = 100;
        settings.retryInterval = 0.05;
        Proxy proxy(settings);
        {
            RawClient client;
            client.ConnectAndSend(proxy.ports[0], "00001 GoTo(X(100), Y(100), Z(-50))\r\n");
            PumpUntil([&] { return proxy.log.Count(2, "Trying to connect to server") == 1; });
        }
        PumpUntil([&] { return proxy.log.Count(2, "Client has disconnected") == 1; });
        Assert(1000, !proxy.Manager().IsConnecting(), "The connect went on after its only client left");
        Assert(1001, !proxy.Manager().IsServerConnected(), "A link was left behind after its only client left");
        Assert(1002, proxy.server.GetPacketHandler() == nullptr, "The client-side handler stayed installed");
        std::remove(m_record.c_str());
        Simulator simulator;
        Assert(1003, simulator.Start(port, {"-record", m_record, "-mutex", "OrvaneLinkTestMutex"}), "The simulator did not start");
        RawClient next;
        next.ConnectAndSend(proxy.ports[0], "00002 GetErrStatusE()\r\n");
        PumpUntil([&] { return next.Poll().find("00002 %") != std::string::npos; });
        Assert(1004, proxy.log.Count(2, "Connected to server") == 1,
               ("Only the next client's link should be made, not one for the client that left; made " +
                std::to_string(proxy.log.Count(2, "Connected to server")))
                   .c_str());
        Same(1005, ReadFile(m_record), "00002 GetErrStatusE()\r\n", "Nothing of the client that left should reach the server");
    }

    // A client that connects and closes at once while the link is being made, and another
    // that connects right after it: the second is served.
    void CheckClientAfterConnectAndClose()
    {
        const int port = FreePorts(1)[0];
        Settings settings;
        settings.downstreamPort = port;
        settings.retries = 100;
        settings.retryInterval = 0.05;
        Proxy proxy(settings);
        Simulator simulator;
        RawClient first;
        RawClient second;
        // The second client is read here only once the clients' thread has made its socket.
        std::atomic<bool> secondSent{false};
        platform::Thread clients;
        clients.Start(
            [&]
            {
                first.ConnectAndSend(proxy.ports[0], "");
                first.Close();
                second.ConnectAndSend(proxy.ports[0], "00001 Home()\r\n");
                secondSent = true;
                platform::Clock::Sleep(300);
                simulator.Start(port, {"-mutex", "OrvaneLinkTestMutex"});
            });
        PumpUntil([&] { return secondSent && second.Poll().find("00001 %") != std::string::npos; }, 30000);
        clients.Wait();
        Same(1010, second.Poll(), "00001 &\r\n00001 %\r\n",
             "A client that came right after one that connected and closed is served");
    }

    // A line that never ends is capped: that client goes, the other goes on.
    void CheckEndlessLine()
    {
        Settings settings;
        settings.clientPorts = 2;
        LiveProxy live(*this, 1100, m_record, {}, settings);
        Proxy& proxy = *live.proxy;
        auto flooding = proxy.Connect(0);
        auto other = proxy.Connect(1);
        const std::string chunk(65536, 'x');
        for (int i = 0; i < 20 && !flooding->closed; ++i)
        {
            flooding->SendText(chunk);
            platform::MessageLoop::PumpFor(5);
        }
        PumpUntil([&] { return flooding->closed; });
        Assert(1101, flooding->closed, "A client sending an endless line was not dropped");
        Assert(1102, proxy.log.Count(0, "*E*") == 1, "The endless line was not reported once");
        other->SendText("00110 Home()\r\n");
        WaitReceived(*other, 18);
        Same(1103, other->received, "00110 &\r\n00110 %\r\n", "The other client was not served after the drop");
        Same(1104, ReadFile(m_record), "00110 Home()\r\n", "Part of the endless line reached the server");
    }

    // A server line that never ends is capped too: the link is closed and reported, the
    // clients are dropped, and the proxy serves the next client on a new link.
    void CheckEndlessServerLine()
    {
        LiveProxy live(*this, 1150, m_record, {"-flood", "Flood", "9000000"});
        Proxy& proxy = *live.proxy;
        auto client = proxy.Connect();
        client->SendText("00130 Flood()\r\n");
        PumpUntil([&] { return client->closed; }, 30000);
        Assert(1151, client->closed && !proxy.Manager().IsServerConnected(),
               "An endless line from the server did not close the link and drop the client");
        Assert(1152, proxy.log.Count(0, "*E*") == 1, "The endless server line was not reported once");
        auto next = proxy.Connect();
        next->SendText("00131 Home()\r\n");
        WaitReceived(*next, 18);
        Same(1153, next->received, "00131 &\r\n00131 %\r\n", "The next client was not served on a new link");
    }

    // A session's unfinished server text, open count and held answers end with the link.
    void CheckSessionReset()
    {
        Settings settings;
        settings.rules = "command :: AnswerMe :: answer :: Data(1)\n";
        LiveProxy live(*this, 1200, m_record, {"-nocomplete", "GoTo", "-droppartial", "Home", "00999 # Rest"}, settings);
        Proxy& proxy = *live.proxy;
        vekzolProxyMGR& host = *proxy.machine->GetPluginHost();
        auto client = proxy.Connect();
        client->SendText("00120 GoTo(X(1))\r\n00121 AnswerMe()\r\n");
        PumpUntil([&] { return host.GetHeldCount() == 1; });
        Assert(1201, host.GetHeldCount() == 1 && host.GetOpenCount() == 2, "The answer should be held behind the open GoTo");
        client->SendText("00122 Home()\r\n");
        PumpUntil([&] { return client->closed; });
        Assert(1202, host.GetOpenCount() == 0 && host.GetHeldCount() == 0,
               "The open count and held answers outlived the downstream session");

        auto next = proxy.Connect();
        next->SendText("00123 AnswerMe()\r\n00124 GetErrStatusE()\r\n");
        const std::string expected = "00123 &\r\n00123 Data(1)\r\n00123 %\r\n00124 &\r\n00124 # ErrStatus(0)\r\n00124 %\r\n";
        WaitReceived(*next, expected.size());
        platform::MessageLoop::PumpFor(50);
        Same(1203, next->received, expected,
             "The next session was held behind the old one, or received the old session's unfinished text");
    }
};

VEK_REGISTER_UTEST(OrvaneIPPProxyTest);
