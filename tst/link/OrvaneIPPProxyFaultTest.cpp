// The I++ proxy under clients that come, wait, give up and reconnect, and servers that drop
// or end commands with errors, end to end over 127.0.0.1 with the simulator downstream: the
// proxy never stops serving, a second client on a port waits unread until the port is free,
// a client that reconnects at once is served, a dropped client is told why, an error that
// ends a command releases the plug-in answers held behind it, and a command that could not be
// sent holds nothing.

#include "OrvaneLinkTestKit.h"
#include "vekUTest.h"

#include "plThread.h"
#include "vekServerSocket.h"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <thread>

using namespace OrvaneLinkTestKit;

namespace {

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

const char kServerGone[] = "E0000 ! Error(3, 0000, \"The proxy has no link to the I++ server\", \"Connection closed\")\r\n";

} // namespace

class OrvaneIPPProxyFaultTest : public vekUTest
{
public:
    bool Run() override
    {
        platform::MessageLoop::Initialise();
        CheckServingAfterStrayClientAndDrop();
        CheckSecondClientWaits();
        CheckReconnectingAtOnce();
        CheckEndlessLineTold();
        CheckAnswersHeldBehindErrors();
        CheckAbortReleasesEverything();
        CheckRowTimes();
        CheckAnswerBehindRefusedCommand();
        CheckUnsentCommandHoldsNothing();
        CheckServerLinkCutByRule();
        return HasPassed();
    }

private:
    std::string m_record = ScratchFolder() + "/fault-record.txt";

    bool Same(int check, const std::string& actual, const std::string& expected, const char* what)
    {
        std::string message = std::string(what) + ": expected \"" + Visible(expected) + "\", got \"" + Visible(actual) + "\"";
        return Assert(check, actual == expected, message.c_str());
    }

    bool StartSimulator(Simulator& simulator, std::vector<std::string> options = {})
    {
        std::remove(m_record.c_str());
        options.insert(options.end(), {"-record", m_record, "-mutex", "OrvaneLinkTestMutex"});
        return simulator.Start(FreePorts(1)[0], options);
    }

    // Waits until the raw client holds `expected` at the end of what it received, or closed.
    bool WaitRaw(RawClient& client, const std::string& expected, int milliseconds = 30000)
    {
        return PumpUntil([&] { return Contains(client.Poll(), expected) || client.IsClosed(); }, milliseconds)
            && Contains(client.Poll(), expected);
    }

    // Client 1 is in session, client 2 connects to the same port and gives up, then the server
    // drops the link: client 1 is told why, and the next client is served.
    void CheckServingAfterStrayClientAndDrop()
    {
        Simulator simulator;
        Assert(100, StartSimulator(simulator, {"-drop", "2"}), "The simulator did not start");
        Settings settings;
        settings.downstreamPort = simulator.GetPort();
        Proxy proxy(settings);
        auto first = proxy.Connect();
        first->SendText("00001 GetErrStatusE()\r\n");
        const std::string answer = "00001 &\r\n00001 # ErrStatus(0)\r\n00001 %\r\n";
        WaitReceived(*first, answer.size());
        Same(101, first->received, answer, "The first client was not served");

        RawClient stray;
        Assert(102, stray.ConnectAndSend(proxy.ports[0], "00082 FromSecond()\r\n"), "The second client could not connect");
        PumpUntil([&] { return proxy.log.Count(0, "*W*") > 0; });
        stray.Close();

        first->SendText("00002 Home()\r\n");
        PumpUntil([&] { return first->closed; });
        Assert(103, first->closed, "The client was not dropped when the server left");
        Assert(104, Contains(first->received, kServerGone),
               ("The dropped client was not told why; it got \"" + Visible(first->received) + "\"").c_str());

        RawClient next;
        Assert(105, next.ConnectAndSend(proxy.ports[0], "00003 GetErrStatusE()\r\n"), "A later client could not connect");
        Assert(106, WaitRaw(next, "00003 %\r\n"),
               ("A client after a stray client and a dropped server was not served; it got \"" + Visible(next.Poll()) + "\"")
                   .c_str());
    }

    // A second client on a busy port is neither read nor dropped: it waits, is logged, and is
    // served once the first leaves; nothing of it reaches the server before.
    void CheckSecondClientWaits()
    {
        Simulator simulator;
        Assert(200, StartSimulator(simulator), "The simulator did not start");
        Settings settings;
        settings.downstreamPort = simulator.GetPort();
        Proxy proxy(settings);
        auto first = proxy.Connect();
        first->SendText("00010 Home()\r\n");
        WaitReceived(*first, 18);

        RawClient second;
        Assert(201, second.ConnectAndSend(proxy.ports[0], "00082 GetErrStatusE()\r\n"), "The second client could not connect");
        PumpUntil([&] { return proxy.log.Count(0, "*W*") > 0; });
        const std::string port = std::to_string(proxy.ports[0]);
        Assert(202, proxy.log.Count(0, "*W*") == 1,
               "A second client waiting on a busy port was not logged once");
        first->SendText("00011 Home()\r\n");
        WaitReceived(*first, 36);
        Same(203, ReadFile(m_record), "00010 Home()\r\n00011 Home()\r\n", "The waiting client's line reached the server");
        Same(204, second.Poll(), "", "The waiting client got an answer while the port served another");

        first->Close();
        first.reset();
        Assert(205, WaitRaw(second, "00082 %\r\n"),
               ("The waiting client was not served once the port was free; it got \"" + Visible(second.Poll()) + "\"").c_str());
    }

    // Sessions that reconnect with no pause, from a thread of their own while the proxy runs
    // on this one, are all served: the port keeps listening when the last client leaves.
    void CheckReconnectingAtOnce()
    {
        Simulator simulator;
        Assert(300, StartSimulator(simulator), "The simulator did not start");
        Settings settings;
        settings.downstreamPort = simulator.GetPort();
        Proxy proxy(settings);
        const int sessions = 60;
        const int port = proxy.ports[0];
        std::atomic<int> served{0};
        std::atomic<bool> finished{false};
        std::string failure;
        platform::Thread client;
        client.Start(
            [&]
            {
                for (int i = 1; i <= sessions && failure.empty(); ++i)
                {
                    char line[64];
                    std::snprintf(line, sizeof line, "%05d GetErrStatusE()\r\n", i);
                    const std::string end = std::string(line, 5) + " %\r\n";
                    const int fd = socket(AF_INET, SOCK_STREAM, 0);
                    timeval limit{30, 0};
                    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
                    sockaddr_in address{};
                    address.sin_family = AF_INET;
                    address.sin_port = htons(static_cast<uint16_t>(port));
                    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
                    std::string received;
                    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
                        failure = "session " + std::to_string(i) + " was refused";
                    else if (send(fd, line, std::strlen(line), MSG_NOSIGNAL) != static_cast<ssize_t>(std::strlen(line)))
                        failure = "session " + std::to_string(i) + " could not send";
                    else
                    {
                        char buffer[4096];
                        ssize_t n = 0;
                        while (!Contains(received, end) && (n = recv(fd, buffer, sizeof buffer, 0)) > 0)
                            received.append(buffer, static_cast<size_t>(n));
                        if (Contains(received, end))
                            ++served;
                        else
                            failure = "session " + std::to_string(i) + " got \"" + Visible(received) + "\"" +
                                      (n == 0  ? " and was closed"
                                       : n < 0 ? " and then nothing (or a reset)"
                                               : "");
                    }
                    close(fd);
                }
                finished = true;
                platform::MessageLoop::Wake();
            });
        PumpUntil([&] { return finished.load(); }, 600000);
        client.Wait();
        Assert(301, served == sessions,
               ("Of " + std::to_string(sessions) + " sessions reconnecting at once, " + std::to_string(served.load()) +
                " were served; " + failure)
                   .c_str());
    }

    // A client dropped for a line without end gets one error line with the reason first.
    void CheckEndlessLineTold()
    {
        Simulator simulator;
        Assert(400, StartSimulator(simulator), "The simulator did not start");
        Settings settings;
        settings.downstreamPort = simulator.GetPort();
        Proxy proxy(settings);
        auto client = proxy.Connect();
        const std::string chunk(65536, 'x');
        for (int i = 0; i < 20 && !client->closed; ++i)
        {
            client->SendText(chunk);
            platform::MessageLoop::PumpFor(5);
        }
        PumpUntil([&] { return client->closed; });
        Assert(401, client->closed, "A client sending an endless line was not dropped");
        const std::string told = "E0000 ! Error(3, 0000, \"A client sent a line of more than 1048576 bytes without end; it was "
                                 "dropped\", \"Connection closed\")\r\n";
        Same(402, client->received, told, "The dropped client was not told why, once");
    }

    // An error of severity 2 or more ends its command: what the plug-in answered behind it
    // goes out after the error, whether the server ends the command with the error and no
    // completion, or completes it after the error; a completion after such an error ends
    // nothing more, so nothing stays open or held.
    void CheckAnswersHeldBehindErrors()
    {
        Simulator simulator;
        Assert(500, StartSimulator(simulator, {"-nocomplete", "GoTo", "-rawerror", "GoTo", "Error(2, 1000, \"GoTo\", \"Limit\")",
                                               "-error", "Home", "Broken"}),
               "The simulator did not start");
        Settings settings;
        settings.downstreamPort = simulator.GetPort();
        settings.rules = "command :: AnswerMe :: answer :: Data(1)\n";
        Proxy proxy(settings);
        vekzolProxyMGR& host = *proxy.machine->GetPluginHost();
        auto client = proxy.Connect();
        struct Case
        {
            const char* lines;
            const char* expected;
            const char* what;
        };
        const Case cases[] = {
            {"00020 GoTo(X(1))\r\n00021 AnswerMe()\r\n",
             "00021 &\r\n00020 &\r\n00020 ! Error(2, 1000, \"GoTo\", \"Limit\")\r\n00021 Data(1)\r\n00021 %\r\n",
             "An error of severity 2 with no completion did not release the answer held behind it"},
            {"00040 Home()\r\n00041 AnswerMe()\r\n",
             "00041 &\r\n00040 &\r\n00040 ! Error(2, 1000, \"Home\", \"Broken\")\r\n00041 Data(1)\r\n00041 %\r\n00040 %\r\n",
             "An error followed by a completion did not release the answer held behind it at the error"},
            {"00050 AnswerMe()\r\n", "00050 &\r\n00050 Data(1)\r\n00050 %\r\n",
             "After the errors an answer was held though nothing was open"},
        };
        int check = 501;
        for (const Case& c : cases)
        {
            client->received.clear();
            client->SendText(c.lines);
            WaitReceived(*client, std::string(c.expected).size());
            platform::MessageLoop::PumpFor(50);
            Same(check++, client->received, c.expected, c.what);
            Assert(check++, host.GetHeldCount() == 0 && host.GetOpenCount() == 0,
                   ("Held " + std::to_string(host.GetHeldCount()) + " and open " + std::to_string(host.GetOpenCount()) +
                    " after: " + Visible(c.lines) + "; expected none")
                       .c_str());
        }
    }

    // An error of severity 2 or more under the event tag E0000 aborts every command: the
    // answer held behind a motion that never completes goes out after it, and nothing stays
    // open or held; an event error of severity 1 ends nothing.
    void CheckAbortReleasesEverything()
    {
        Simulator simulator;
        Assert(550, StartSimulator(simulator, {"-nocomplete", "GoTo", "-event", "Home", "! Error(2, 0000, \"Abort\", \"Stop\")",
                                               "-event", "GetErrStatusE", "! Error(1, 0000, \"Note\", \"Warning\")"}),
               "The simulator did not start");
        Settings settings;
        settings.downstreamPort = simulator.GetPort();
        settings.rules = "command :: AnswerMe :: answer :: Data(1)\n";
        Proxy proxy(settings);
        vekzolProxyMGR& host = *proxy.machine->GetPluginHost();
        auto client = proxy.Connect();
        struct Case
        {
            const char* lines;
            const char* expected;
            const char* orAlso; // the same answers in another order as right, or none
            int held;           // answers still held afterwards
            const char* what;
        };
        // The plug-in acknowledges its own command at once, the server the motion a round trip
        // later: on a loaded machine the server's may come first.
        const Case cases[] = {
            {"00060 GoTo(X(1))\r\n00061 AnswerMe()\r\n00062 GetErrStatusE()\r\n",
             "00061 &\r\n00060 &\r\n00062 &\r\n00062 # ErrStatus(0)\r\n00062 %\r\nE0000 ! Error(1, 0000, \"Note\", "
             "\"Warning\")\r\n",
             "00060 &\r\n00061 &\r\n00062 &\r\n00062 # ErrStatus(0)\r\n00062 %\r\nE0000 ! Error(1, 0000, \"Note\", "
             "\"Warning\")\r\n",
             1, "An event error of severity 1 released the answer held behind the open motion"},
            {"00063 Home()\r\n",
             "00063 &\r\n00063 %\r\nE0000 ! Error(2, 0000, \"Abort\", \"Stop\")\r\n00061 Data(1)\r\n00061 %\r\n",
             nullptr, 0, "An aborting event error did not release the answer held behind the open motion"},
            {"00064 AnswerMe()\r\n", "00064 &\r\n00064 Data(1)\r\n00064 %\r\n", nullptr, 0,
             "After the abort an answer was held though nothing was open"},
        };
        int check = 551;
        for (const Case& c : cases)
        {
            client->received.clear();
            client->SendText(c.lines);
            WaitReceived(*client, std::string(c.expected).size());
            platform::MessageLoop::PumpFor(50);
            Same(check++, client->received, c.orAlso != nullptr && client->received == c.orAlso ? c.orAlso : c.expected,
                 c.what);
            Assert(check++, host.GetHeldCount() == c.held && (c.held > 0 || host.GetOpenCount() == 0),
                   ("Held " + std::to_string(host.GetHeldCount()) + " and open " + std::to_string(host.GetOpenCount()) +
                    " after: " + Visible(c.lines) + "; expected " + std::to_string(c.held) + " held")
                       .c_str());
        }
        // The proxy's own line under the tag a client command had open before the abort is
        // no longer moved to another tag.
        Assert(check++, proxy.Manager().TakeOwnLineTag(60) == 60,
               ("The motion's tag stayed open after the abort: the proxy's own line took " +
                std::to_string(proxy.Manager().TakeOwnLineTag(60)))
                   .c_str());
    }

    // Milliseconds since midnight of a log row's time column "hh:mm:ss.mmm"; -1 when malformed.
    static long RowMilliseconds(const std::vector<std::string>& row)
    {
        int h = 0, m = 0, sec = 0, ms = 0;
        if (row.size() < 4 || std::sscanf(row[3].c_str(), "%d:%d:%d.%d", &h, &m, &sec, &ms) != 4)
            return -1;
        return ((h * 60L + m) * 60L + sec) * 1000L + ms;
    }

    // Two lines that arrive in one piece, the second slow to pass (the plug-in takes 300 ms
    // over it): each row carries the time its line passed, not the time the piece came.
    void CheckRowTimes()
    {
        Simulator simulator;
        Assert(580, StartSimulator(simulator), "The simulator did not start");
        Settings settings;
        settings.downstreamPort = simulator.GetPort();
        settings.rules = "command :: SlowOne :: pause :: 300\n";
        Proxy proxy(settings);
        auto client = proxy.Connect();
        client->SendText("00070 GetErrStatusE()\r\n00071 SlowOne()\r\n");
        auto received = [&](const std::string& tag) {
            for (const auto& row : proxy.log.rows)
                if (row.size() > 3 && row[0] == "Received" && row[1] == tag)
                    return RowMilliseconds(row);
            return -1L;
        };
        PumpUntil([&] { return received("00070") >= 0 && received("00071") >= 0; }, 30000);
        const long first = received("00070");
        const long second = received("00071");
        Assert(581, first >= 0 && second >= 0 && (second - first + 86400000L) % 86400000L >= 250,
               ("The row of a line that passed 300 ms after the one before it shows " +
                std::to_string((second - first + 86400000L) % 86400000L) + " ms after it (rows at " + std::to_string(first) +
                " and " + std::to_string(second) + " ms)")
                   .c_str());
    }

    // A command the server refuses with the error line alone (no acknowledgement, no
    // completion) ends there: the answer held behind it goes out after the error.
    void CheckAnswerBehindRefusedCommand()
    {
        Settings settings;
        settings.rules = "command :: AnswerMe :: answer :: Data(1)\n";
        Proxy proxy(settings);
        vekzolProxyMGR& host = *proxy.machine->GetPluginHost();
        vekStringArray responses;
        vekStringArray messages;
        host.ProcessCommand(vekString("00030 Bogus()\r\n"), responses, messages);
        host.ProcessCommand(vekString("00031 AnswerMe()\r\n"), responses, messages);
        auto joined = [&] {
            std::string text;
            for (int i = 0; i < responses.GetCount(); ++i)
                text += responses.GetString(i).GetString();
            return text;
        };
        Same(600, joined(), "00031 &\r\n", "The answer behind an open command was not held after its acknowledgement");
        responses.RemoveAll();
        const vekString refusal("00030 ! Error(3, 0507, \"Bogus\", \"Illegal command\")\r\n");
        const vekzolVerdict verdict = host.ProcessResponse(refusal, responses, messages);
        Assert(601, verdict == vekzolVerdict::Pass, "The refusal of a command did not pass to the clients");
        Same(602, joined(), "00030 ! Error(3, 0507, \"Bogus\", \"Illegal command\")\r\n00031 Data(1)\r\n00031 %\r\n",
             "A command refused with the error line alone did not release the answer held behind it");
        Assert(603, host.GetHeldCount() == 0 && host.GetOpenCount() == 0, "Something stayed held or open after the refusal");
    }

    // Commands A and B forwarded, B could not be sent, then the plug-in answers C: C waits
    // for A, the command still open, and A's completion releases it; nothing waits for B.
    void CheckUnsentCommandHoldsNothing()
    {
        Settings settings;
        settings.rules = "command :: AnswerMe :: answer :: Data(1)\n";
        Proxy proxy(settings);
        vekzolProxyMGR& host = *proxy.machine->GetPluginHost();
        vekStringArray responses;
        vekStringArray messages;
        host.ProcessCommand(vekString("00001 GoTo(X(1))\r\n"), responses, messages);
        host.ProcessCommand(vekString("00002 Home()\r\n"), responses, messages);
        host.OnCommandNotSent();
        host.ProcessCommand(vekString("00003 AnswerMe()\r\n"), responses, messages);
        auto joined = [&] {
            std::string text;
            for (int i = 0; i < responses.GetCount(); ++i)
                text += responses.GetString(i).GetString();
            return text;
        };
        Same(700, joined(), "00003 &\r\n", "The answer behind the open command was not held after its acknowledgement");
        Assert(701, host.GetHeldCount() == 1, "The answer behind the open command was not held");
        responses.RemoveAll();
        host.ProcessResponse(vekString("00001 %\r\n"), responses, messages);
        Same(702, joined(), "00001 %\r\n00003 Data(1)\r\n00003 %\r\n",
             "The completion of the open command did not release the answer (held behind the unsent one?)");
        Assert(703, host.GetHeldCount() == 0 && host.GetOpenCount() == 0, "Something stayed held or open");
    }

    // The server never reads (its connections wait in its queue, never accepted), and the
    // link's send limit is made small enough to reach: a client pipelines until the proxy
    // stops reading it. Once the server has taken nothing for the stall time the proxy cuts the
    // link; the log says it did so, and by which rule, never that the server left, and the
    // client is told the same reason.
    void CheckServerLinkCutByRule()
    {
        const int listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        const bool listening = bind(listener, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
                               listen(listener, 8) == 0 &&
                               getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) == 0;
        if (!Assert(800, listening, "The server that never reads could not listen"))
        {
            close(listener);
            return;
        }
        Settings settings;
        settings.downstreamPort = ntohs(address.sin_port);
        Proxy proxy(settings);
        RawClient client;
        Assert(801,
               client.ConnectAndSend(proxy.ports[0], "00001 GetErrStatusE()\r\n") &&
                   PumpUntil([&] { return proxy.Manager().IsServerConnected(); }),
               "The proxy did not link to the server");
        if (vekServerSocket* link = proxy.Manager().GetClient().GetFirstSocket())
            link->SetSendLimit(64 * 1024);
        std::string chunk;
        while (chunk.size() < 65536)
            chunk += "00002 Pad(" + std::string(4000, 'x') + ")\r\n";
        std::atomic<bool> stop{false};
        platform::Thread writing;
        writing.Start(
            [&]
            {
                for (size_t written = 0; !stop && written < 8 * 1024 * 1024;)
                {
                    const ssize_t sent =
                        ::send(client.Descriptor(), chunk.data(), chunk.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
                    if (sent > 0)
                        written += static_cast<size_t>(sent);
                    else if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                        break;
                    else
                        std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
            });
        const std::string rule =
            "The I++ server took nothing for 5 s while more waited for it than the proxy keeps for a peer "
            "(or four times as much would have waited); the proxy cut its link to the server";
        auto logged = [&](const std::string& text)
        {
            for (const auto& row : proxy.log.rows)
                for (const std::string& cell : row)
                    if (Contains(cell, text))
                        return true;
            return false;
        };
        PumpUntil([&] { return logged(rule) || logged("Server has disconnected"); }, 120000);
        const bool told = PumpUntil([&] { return Contains(client.Poll(), "E0000") || client.IsClosed(); }, 30000);
        stop = true;
        writing.Wait();
        std::string messages;
        for (const auto& row : proxy.log.rows)
            if (row.size() > 2 && row[0] != "Received")
                messages += row[0] + " " + row[2] + "\n";
        Assert(802, logged(rule) && !logged("Server has disconnected"),
               ("The log should say the proxy cut the server's link by its rule: " + messages.substr(0, 2000)).c_str());
        const std::string& got = client.Poll();
        const size_t at = got.find("E0000");
        Same(803, told && at != std::string::npos ? got.substr(at) : got,
             "E0000 ! Error(3, 0000, \"" + rule + "\", \"Connection closed\")\r\n",
             "The client should be told the rule");
        close(listener);
    }
};

VEK_REGISTER_UTEST(OrvaneIPPProxyFaultTest);
