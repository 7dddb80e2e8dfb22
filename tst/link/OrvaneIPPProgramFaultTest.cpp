// The I++ proxy as the built program, in a folder of its own with the simulator downstream, under
// clients and servers that misbehave where the fault lives between the program's parts: a
// client that gave up while it waited is dropped unserved and logged, a client that waits is
// logged, many clients can wait at once, every client is told why when the program is
// stopped, a stop signal repeated until the process has ended never kills it, an error line
// the log shows as sent is one a client got (none for a client not taken on yet when the
// server goes), the program is stopped safely while it still tries to reach a server that is
// down, a client that never reads is cut off with the reason logged, a long server line passes while one over the limit is named to the client
// and logged as the proxy's cut of the link, port probes open no server session,
// and what clients that come and go leave unfinished never joins a later client's line.

#include "../comms/vekCommsTestKit.h"
#include "../vekOrvaneProgram.h"
#include "OrvaneLinkTestKit.h"
#include "plThread.h"
#include "vekUTest.h"
#include "vekUTestIPPSimulator.h"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace vekOrvaneProgram;

using OrvaneLinkTestKit::FullListener;
using OrvaneLinkTestKit::RawClient;
using OrvaneLinkTestKit::Visible;

bool IPPProgramFaultContains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Polls the client until it has received `text`, the link closed or the time passed, reading
// the program's output meanwhile (a program whose output nobody reads would stall).
bool WaitText(Child& program, RawClient& client, const std::string& text, int milliseconds)
{
    program.WaitFor([&] { return IPPProgramFaultContains(client.Poll(), text) || client.IsClosed(); }, milliseconds);
    return IPPProgramFaultContains(client.Poll(), text);
}

bool WaitClosed(Child& program, RawClient& client, int milliseconds)
{
    return program.WaitFor([&] { return client.Poll(), client.IsClosed(); }, milliseconds);
}

std::string Tag(int number)
{
    const std::string digits = std::to_string(number);
    return std::string(5 - digits.size(), '0') + digits;
}

std::string Shutting(const std::string& reason)
{
    return "E0000 ! Error(3, 0000, \"" + reason + "\", \"Connection closed\")\r\n";
}

// A scripted I++ server that counts the sessions opened to it: it acknowledges and completes
// every line it gets, and keeps the lines.
class SessionCountingServer
{
public:
    ~SessionCountingServer() { Stop(); }
    bool Start(int port)
    {
        m_listener = vekCommsTestKit::ListenLoopback(port, 64);
        if (m_listener < 0)
            return false;
        m_thread.Start([this] { Serve(); });
        return true;
    }
    void Stop()
    {
        m_stop = true;
        m_thread.Wait();
        if (m_listener >= 0)
            close(m_listener);
        m_listener = -1;
    }
    int Sessions() const { return m_sessions; }
    std::string Received()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_received;
    }

private:
    void Serve()
    {
        std::vector<int> links;
        std::vector<std::string> rests;
        while (!m_stop)
        {
            std::vector<pollfd> watched{{m_listener, POLLIN, 0}};
            for (int fd : links)
                watched.push_back({fd, POLLIN, 0});
            if (poll(watched.data(), watched.size(), 50) <= 0)
                continue;
            if (watched[0].revents & POLLIN)
            {
                const int fd = accept(m_listener, nullptr, nullptr);
                if (fd >= 0)
                {
                    ++m_sessions;
                    links.push_back(fd);
                    rests.emplace_back();
                }
            }
            for (size_t i = watched.size() - 1; i >= 1; --i)
            {
                if (!(watched[i].revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                const size_t link = i - 1;
                char buffer[4096];
                const ssize_t n = recv(links[link], buffer, sizeof buffer, 0);
                if (n <= 0)
                {
                    close(links[link]);
                    links.erase(links.begin() + static_cast<std::ptrdiff_t>(link));
                    rests.erase(rests.begin() + static_cast<std::ptrdiff_t>(link));
                    continue;
                }
                std::string& rest = rests[link];
                rest.append(buffer, static_cast<size_t>(n));
                for (size_t end; (end = rest.find("\r\n")) != std::string::npos; rest.erase(0, end + 2))
                {
                    const std::string tag = rest.substr(0, 5);
                    const std::string answer = tag + " &\r\n" + tag + " %\r\n";
                    send(links[link], answer.data(), answer.size(), MSG_NOSIGNAL);
                    std::lock_guard<std::mutex> lock(m_mutex);
                    m_received += rest.substr(0, end + 2);
                }
            }
        }
        for (int fd : links)
            close(fd);
    }

    int m_listener = -1;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_sessions{0};
    std::mutex m_mutex;
    std::string m_received;
    platform::Thread m_thread;
};

} // namespace

class OrvaneIPPProgramFaultTest : public vekUTest
{
public:
    bool Run() override
    {
        Folder folder("OrvaneIPPProgramFaultTest");
        if (!Assert(1, folder.IsValid(), "no program folder"))
            return false;
        m_folder = &folder;
        CheckGoneWaitingClient();
        CheckManyWaitingClients();
        CheckStoppedClientsTold();
        CheckStoppedWhileConnecting();
        CheckRepeatedStopSignals();
        CheckServerGoneBeforeTakeOn();
        CheckServerGoneWithCommandsOpen();
        CheckClientThatNeverReads();
        CheckLongServerLines();
        CheckClientsLeavingMidLine();
        CheckSlowReader();
        CheckClientThatFinishesSending();
        CheckProbesNotLogged();
        CheckProbesOpenNoSession();
        CheckControlCharactersEscaped();
        return HasPassed();
    }

private:
    Folder* m_folder = nullptr;

    bool Same(int check, const std::string& actual, const std::string& expected, const char* what)
    {
        const std::string message = std::string(what) + ": expected \"" + Visible(expected) + "\", got \"" + Visible(actual) + "\"";
        return Assert(check, actual == expected, message.c_str());
    }

    // The program on a client port in front of the simulator's port, started and listening.
    bool StartProgram(Child& program, int clientPort, int serverPort, int check, const std::string& extra = std::string())
    {
        m_folder->WriteConfiguration(ProxyConfiguration(clientPort, serverPort, extra));
        program.Start({});
        const bool ready = program.WaitReady() && program.WaitOutput("Started listening", 30000);
        if (!Assert(check, ready, ("the proxy should start and listen; output: " + program.GetOutput()).c_str()))
            program.Kill();
        return ready;
    }

    // Client A holds the port; client B connects, sends a motion and a query and gives up
    // (closes, resets, or only ends its sending side); when A leaves, B's connection is
    // dropped unserved: the log names it by its address and ports and says what was lost,
    // nothing of B reaches the server, and no server session is opened for it. B that only
    // ended its sending still reads: it gets one error line saying why it was not served. The
    // warning for a waiting client reaches the log too.
    void CheckGoneWaitingClient()
    {
        enum class Way { Close, Reset, FinishSending };
        for (Way way : {Way::Close, Way::Reset, Way::FinishSending})
        {
            const std::string name = way == Way::Close ? "closed" : way == Way::Reset ? "reset" : "half-closed";
            const std::vector<int> ports = vekCommsTestKit::FreePorts(2);
            const std::string record = m_folder->File("gone-record.txt");
            vekUTestIPPSimulator simulator(VEK_IPPSIM);
            if (!Assert(10, simulator.Start(ports[1], {"-record", record}), "the simulator should start"))
                return;
            Child program(*m_folder);
            if (!StartProgram(program, ports[0], ports[1], 11))
                return;
            RawClient first;
            Assert(12, first.ConnectAndSend(ports[0], "00001 GetErrStatusE()\r\n") && WaitText(program, first, "00001 %\r\n", 10000),
                   ("the first client should be served: " + Visible(first.Poll())).c_str());
            const std::string sent = "00005 GoTo(X(100), Y(100), Z(-50))\r\n00006 Get(X(), Y(), Z())\r\n";
            RawClient gone;
            Assert(13, gone.ConnectAndSend(ports[0], sent), "the second client should connect");
            const std::string goneName = "127.0.0.1:" + std::to_string(ports[0]) + ":" + std::to_string(gone.LocalPort());
            Assert(14, program.WaitOutput("A client waits on port " + std::to_string(ports[0]), 30000),
                   ("the waiting client should be logged: " + program.GetOutput()).c_str());
            if (way == Way::Close)
                gone.Close();
            else if (way == Way::Reset)
                gone.Reset();
            else
                gone.FinishSending();
            const std::string sessions = "Trying to connect to server";
            const size_t before = program.GetOutput().size();
            first.Close();
            const std::string dropped = "The client " + goneName + " ended its connection before it was served; it was dropped";
            const bool logged = program.WaitOutput(dropped, 30000);
            // A reset throws away what waited unread: then no byte count can be told.
            const std::string lost = way == Way::Reset ? "" : "the " + std::to_string(sent.size()) + " bytes it sent were not passed on";
            Assert(15, logged && IPPProgramFaultContains(program.GetOutput(), lost),
                   (name + ": the client that gave up should be logged by its name as dropped (\"" + dropped + "\", \"" +
                    lost + "\"): " + program.GetOutput().substr(before))
                       .c_str());
            // One that only ended its sending still reads: it is told why it was not served, in
            // one line, then its link ends cleanly.
            if (way == Way::FinishSending)
            {
                const std::string told =
                    "E0000 ! Error(3, 0000, \"" + dropped + " and the " + std::to_string(sent.size()) +
                    " bytes it sent were not passed on (a client that waits for its port must keep "
                    "its sending side open until it is served: one that has shut it down cannot be "
                    "told from one that has left)\", \"Connection closed\")\r\n";
                std::string got;
                int failure = 0;
                const bool ended = program.WaitFor([&] { return gone.ReadToEnd(got, failure); }, 30000);
                Assert(19, ended && failure == 0 && got == told,
                       (name + ": the client should be told why it was not served (\"" + Visible(told) +
                        "\"), then its link should end cleanly; it got \"" + Visible(got) + "\"" +
                        (!ended         ? " and no end"
                         : failure != 0 ? " and error " + std::to_string(failure)
                                        : ""))
                           .c_str());
            }
            // A later client is served: the drop left the port listening.
            RawClient next;
            Assert(16, next.ConnectAndSend(ports[0], "00007 GetErrStatusE()\r\n") && WaitText(program, next, "00007 %\r\n", 10000),
                   (name + ": a later client should be served: " + Visible(next.Poll())).c_str());
            program.SignalEnded(SIGTERM);   // all its output is in then
            const std::string after = program.GetOutput().substr(before);
            size_t opened = 0;
            for (size_t at = after.find(sessions); at != std::string::npos; at = after.find(sessions, at + 1))
                ++opened;
            Assert(17, opened == 1,
                   (name + ": only the later client should open a server session, not the one that gave up; " +
                    std::to_string(opened) + " were opened: " + after)
                       .c_str());
            Same(18, ReadText(record), "00001 GetErrStatusE()\r\n00007 GetErrStatusE()\r\n",
                 (name + ": nothing of the client that gave up should reach the server").c_str());
        }
    }

    // Scripted clients, once served, send a batch and end their sending side while they read on: each gets
    // every answer, whether the end comes at once or while its commands run, and the proxy
    // then closes it and the server session. A client that ends its connection for good
    // (close) while its commands run loses nothing of the others' either: the proxy closes it
    // once they have ended.
    void CheckClientThatFinishesSending()
    {
        const std::string batch = "00001 GetErrStatusE()\r\n00002 Get(X(), Y(), Z())\r\n00003 GetErrStatusE()\r\n";
        for (int pause : {0, 300})
        {
            const std::string name = "half-closed " + std::to_string(pause) + " ms after sending";
            const std::vector<int> ports = vekCommsTestKit::FreePorts(2);
            vekUTestIPPSimulator simulator(VEK_IPPSIM);
            if (!Assert(80, simulator.Start(ports[1], {"-delay", "200"}), "the simulator should start"))
                return;
            Child program(*m_folder);
            if (!StartProgram(program, ports[0], ports[1], 81))
                return;
            RawClient client;
            // Served first: the proxy has accepted it and made its server session.
            Assert(82, client.ConnectAndSend(ports[0], "") && program.WaitOutput("Connected to server", 30000) &&
                           client.Send(batch),
                   ("the client should be served and send: " + program.GetOutput()).c_str());
            if (pause > 0)
                program.WaitFor([] { return false; }, pause);
            client.FinishSending();
            const bool closed = WaitClosed(program, client, 30000);
            const std::string& got = client.Poll();
            Assert(83, closed && got.size() > 9 && got.compare(got.size() - 9, 9, "00003 %\r\n") == 0 &&
                           IPPProgramFaultContains(got, "00001 %\r\n") && IPPProgramFaultContains(got, "00002 %\r\n"),
                   (name + ": the client should get every answer, then the end of the link; it got \"" + Visible(got) + "\"" +
                    (closed ? "" : " and the link stayed open"))
                       .c_str());
            Assert(84, got.find("E0000") == std::string::npos, (name + ": no error line: " + Visible(got)).c_str());
            Assert(85, program.WaitOutput("Server has disconnected", 30000),
                   (name + ": the server session should be closed after the client: " + program.GetOutput()).c_str());
            program.SignalEnded(SIGTERM);
        }
    }

    // A client line that holds control characters (a terminal's title, a cleared screen,
    // C1 controls) reaches the server byte for byte, while the command log's echo shows them
    // escaped and never raw.
    void CheckControlCharactersEscaped()
    {
        const std::vector<int> ports = vekCommsTestKit::FreePorts(2);
        const std::string record = m_folder->File("control-record.txt");
        vekUTestIPPSimulator simulator(VEK_IPPSIM);
        if (!Assert(100, simulator.Start(ports[1], {"-record", record}), "the simulator should start"))
            return;
        Child program(*m_folder);
        if (!StartProgram(program, ports[0], ports[1], 101))
            return;
        const std::string line = "00001 SimEvent(\x1b]2;owned\x07\x1b[2J\xc2\x9b" "31m\x7f)\r\n";
        RawClient client;
        Assert(102, client.ConnectAndSend(ports[0], line) && WaitText(program, client, "00001 %\r\n", 10000),
               ("the client should be served: " + Visible(client.Poll())).c_str());
        Assert(103, program.WaitOutput("SimEvent(\\x1b]2;owned\\x07\\x1b[2J\\xc2\\x9b31m\\x7f)", 10000),
               ("the echo should show the control characters escaped: " + Visible(program.GetOutput())).c_str());
        program.SignalEnded(SIGTERM);
        const std::string& output = program.GetOutput();
        const bool raw = output.find('\x1b') != std::string::npos || output.find('\x07') != std::string::npos ||
                         output.find("\xc2\x9b") != std::string::npos || output.find('\x7f') != std::string::npos;
        Assert(104, !raw, ("no control character should reach the terminal raw: " + Visible(output)).c_str());
        Same(105, ReadText(record), line, "the server should get the client's bytes unchanged");
    }

    // Connections that open and close on a free port without sending anything (port probes)
    // fill no log with warnings: nothing of theirs was lost.
    void CheckProbesNotLogged()
    {
        const std::vector<int> ports = vekCommsTestKit::FreePorts(2);
        vekUTestIPPSimulator simulator(VEK_IPPSIM);
        if (!Assert(90, simulator.Start(ports[1]), "the simulator should start"))
            return;
        Child program(*m_folder);
        if (!StartProgram(program, ports[0], ports[1], 91))
            return;
        const size_t before = program.GetOutput().size();
        for (int i = 0; i < 50; ++i)
        {
            RawClient probe;
            probe.ConnectAndSend(ports[0], "");
        }
        RawClient client;
        Assert(92, client.ConnectAndSend(ports[0], "00001 GetErrStatusE()\r\n") && WaitText(program, client, "00001 %\r\n", 30000),
               ("a client after the probes should be served: " + Visible(client.Poll())).c_str());
        program.SignalEnded(SIGTERM);
        const std::string after = program.GetOutput().substr(before);
        Assert(93, !IPPProgramFaultContains(after, "before its turn") && !IPPProgramFaultContains(after, "before it was served"),
               ("probes that sent nothing should not be logged as clients dropped unserved: " + after.substr(0, 2000)).c_str());
    }

    // 1,000 connections that open and close again without a byte (port probes, some closing
    // at once, some a few milliseconds later) open no session at the server and make no row;
    // a client that connects and waits without a word is still taken on: the server's link is
    // made for it, and what it sends later is served.
    void CheckProbesOpenNoSession()
    {
        const std::vector<int> ports = vekCommsTestKit::FreePorts(2);
        SessionCountingServer server;
        if (!Assert(110, server.Start(ports[1]), "the scripted server should listen"))
            return;
        Child program(*m_folder);
        if (!StartProgram(program, ports[0], ports[1], 111))
            return;
        const size_t before = program.GetOutput().size();
        for (int i = 0; i < 1000; ++i)
        {
            RawClient probe;
            probe.ConnectAndSend(ports[0], "");
            if (i % 5 != 0)
                Sleep(i % 5);
        }
        // Time for the program to see the last probes go.
        program.WaitFor([] { return false; }, 1000);
        const std::string rows = program.GetOutput().substr(before);
        Assert(112,
               server.Sessions() == 0 && rows.find("Client") == std::string::npos &&
                   rows.find("client") == std::string::npos,
               ("port probes should open no server session and make no row; sessions: " +
                std::to_string(server.Sessions()) + "; rows: " + rows.substr(0, 1500))
                   .c_str());
        RawClient silent;
        Assert(113,
               silent.ConnectAndSend(ports[0], "") && program.WaitOutput("Connected to server", 30000) &&
                   program.WaitFor([&] { return server.Sessions() == 1; }, 30000),
               ("a client that connects and says nothing should still get its server link; sessions: " +
                std::to_string(server.Sessions()) + "; output: " + program.GetOutput().substr(before, 1500))
                   .c_str());
        Assert(114,
               silent.Send("00001 GetErrStatusE()\r\n") && WaitText(program, silent, "00001 %\r\n", 30000) &&
                   server.Received() == "00001 GetErrStatusE()\r\n",
               ("the silent client should be served once it speaks: \"" + Visible(silent.Poll()) +
                "\", the server got \"" + Visible(server.Received()) + "\"")
                   .c_str());
        program.SignalEnded(SIGTERM);
    }

    // While one client holds the port, 64 more connect at once: every connect completes (they
    // wait in the system's queue) instead of being dropped and retried.
    void CheckManyWaitingClients()
    {
        const std::vector<int> ports = vekCommsTestKit::FreePorts(2);
        vekUTestIPPSimulator simulator(VEK_IPPSIM);
        if (!Assert(20, simulator.Start(ports[1]), "the simulator should start"))
            return;
        Child program(*m_folder);
        if (!StartProgram(program, ports[0], ports[1], 21))
            return;
        RawClient first;
        Assert(22, first.ConnectAndSend(ports[0], "00001 GetErrStatusE()\r\n") && WaitText(program, first, "00001 %\r\n", 10000),
               "the first client should be served");
        const int count = 64;
        std::vector<int> sockets;
        for (int i = 0; i < count; ++i) {
            const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(static_cast<uint16_t>(ports[0]));
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
            sockets.push_back(fd);
        }
        // A connect the system's queue has no room for stays unanswered.
        auto connected = [&] {
            int n = 0;
            for (int fd : sockets) {
                pollfd watch{fd, POLLOUT, 0};
                int error = 0;
                socklen_t size = sizeof error;
                if (poll(&watch, 1, 0) == 1 && getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0)
                    ++n;
            }
            return n;
        };
        const bool all = program.WaitFor([&] { return connected() == count; }, 20000);
        Assert(23, all, ("of " + std::to_string(count) + " clients that wait, " + std::to_string(connected()) +
                         " could connect; the others were left unanswered")
                            .c_str());
        for (int fd : sockets)
            close(fd);
        program.SignalEnded(SIGTERM);
    }

    // SIGTERM and SIGHUP in the middle of a session: the client is told why before its link
    // closes, and the program ends normally.
    void CheckStoppedClientsTold()
    {
        for (int signal : {SIGTERM, SIGHUP}) {
            const std::string name = signal == SIGTERM ? "SIGTERM" : "SIGHUP";
            const std::vector<int> ports = vekCommsTestKit::FreePorts(2);
            vekUTestIPPSimulator simulator(VEK_IPPSIM);
            if (!Assert(30, simulator.Start(ports[1], {"-nocomplete", "Home"}), "the simulator should start"))
                return;
            Child program(*m_folder);
            if (!StartProgram(program, ports[0], ports[1], 31))
                return;
            RawClient client;
            client.ConnectAndSend(ports[0], "00001 StartSession()\r\n00002 Home()\r\n");
            Assert(32, WaitText(program, client, "00002 &\r\n", 10000), "Home should be acknowledged and left running");
            const bool ended = program.SignalEnded(signal);
            Assert(33, ended && program.GetExitCode() == 0,
                   (name + " should end the proxy with code 0: " + program.GetOutput()).c_str());
            Assert(34, WaitClosed(program, client, 5000), (name + ": the client's link should be closed").c_str());
            Same(35, client.Poll(), "00001 &\r\n00001 %\r\n00002 &\r\n" + Shutting("The proxy is shutting down"),
                 (name + ": the client should be told why its link closed").c_str());
        }
    }

    // A client connects while the I++ server is down (its port refuses) or cannot take it (its
    // queue is full, so the connect waits) and the proxy keeps retrying; SIGINT or SIGTERM then
    // ends the program normally, and the client is told why.
    void CheckStoppedWhileConnecting()
    {
        for (bool full : {false, true})
        for (int signal : {SIGINT, SIGTERM}) {
            const std::string name = std::string(signal == SIGINT ? "SIGINT" : "SIGTERM") +
                                     (full ? " (server's queue full)" : " (server's port refuses)");
            std::vector<int> ports = vekCommsTestKit::FreePorts(2);   // nothing listens on the second
            FullListener listener;
            if (full && !Assert(45, (ports[1] = listener.Open()) > 0, "a listener with a full queue should open"))
                return;
            Child program(*m_folder);
            if (!StartProgram(program, ports[0], ports[1], 40, "[IPP]\nRETRY=100000\nRETRYINTERVAL=0.01\n"))
                return;
            RawClient client;
            Assert(41, client.ConnectAndSend(ports[0], "00001 StartSession()\r\n"), "the client should connect");
            Assert(42, program.WaitOutput("Trying to connect to server", 30000),
                   ("the proxy should try to reach the server: " + program.GetOutput()).c_str());
            // The signal comes while the connect is under way: the first attempt is made, and
            // against a full queue it waits.
            const bool ended = program.SignalEnded(signal);
            Assert(43, ended && program.GetExitCode() == 0,
                   (name + " while the proxy retries the server should end it with code 0; exit code " +
                    std::to_string(program.GetExitCode()) + ", output: " + program.GetOutput())
                       .c_str());
            Assert(44, WaitClosed(program, client, 5000) && IPPProgramFaultContains(client.Poll(), "E0000 ! Error(3, 0000, "),
                   (name + ": the client should be told why its link closed: " + Visible(client.Poll())).c_str());
        }
    }

    // A stop signal, then the same or another stop signal over and over until the process has
    // ended: the repeats reach every step of its end (the loop's close, the clients told, the
    // static destructors after Run) and none of them kills it; it ends with code 0.
    void CheckRepeatedStopSignals()
    {
        struct SignalRow
        {
            const char* name;
            int first;
            int repeated;
        };
        static const SignalRow rows[] = {{"SIGTERM, then SIGTERM repeated", SIGTERM, SIGTERM},
                                         {"SIGTERM, then SIGINT repeated", SIGTERM, SIGINT}};
        for (const SignalRow& row : rows)
        {
            const std::string name = row.name;
            const std::vector<int> ports = vekCommsTestKit::FreePorts(2);
            vekUTestIPPSimulator simulator(VEK_IPPSIM);
            if (!Assert(120, simulator.Start(ports[1], {"-nocomplete", "Home"}), "the simulator should start"))
                return;
            Child program(*m_folder);
            if (!StartProgram(program, ports[0], ports[1], 121))
                return;
            RawClient client;
            client.ConnectAndSend(ports[0], "00001 StartSession()\r\n00002 Home()\r\n");
            Assert(122, WaitText(program, client, "00002 &\r\n", 10000),
                   "Home should be acknowledged and left running");
            const int pid = program.GetId();
            program.Signal(row.first);
            // Until the process is a zombie (ended, not yet reaped, so its id is still its own).
            const auto ended = [pid]
            {
                const std::string stat = ReadText("/proc/" + std::to_string(pid) + "/stat");
                const size_t close = stat.rfind(')');
                return close == std::string::npos || close + 2 >= stat.size() || stat[close + 2] == 'Z';
            };
            const uint64_t deadline = Ticks() + 30000;
            for (int sent = 0; !ended() && Ticks() < deadline; ++sent)
            {
                kill(pid, row.repeated);
                if (sent % 256 == 0)
                    program.Drain();
                std::this_thread::sleep_for(std::chrono::microseconds(20));
            }
            const bool gone = program.WaitEnded(30000);
            if (!gone)
                program.Kill();
            Assert(123, gone && program.GetExitCode() == 0,
                   (name + ": the program should end with code 0, never be killed by a repeat; " +
                    (gone ? "exit code " + std::to_string(program.GetExitCode()) : std::string("it did not end")) +
                    "; output: " + program.GetOutput())
                       .c_str());
            Assert(124,
                   WaitClosed(program, client, 5000) &&
                       IPPProgramFaultContains(client.Poll(), Shutting("The proxy is shutting down")),
                   (name + ": the client should be told why its link closed: " + Visible(client.Poll())).c_str());
        }
    }

    // The only client left when the server's link goes has not been taken on yet (it has
    // sent nothing; the one served on the other port has just left): it is not told, so the
    // log shows no line sent for it. Every error line the log shows as sent is one the client
    // got, and it is told why its link closed at the latest at the stop.
    void CheckServerGoneBeforeTakeOn()
    {
        const std::vector<int> ports = vekCommsTestKit::FreePorts(3);
        vekUTestIPPSimulator simulator(VEK_IPPSIM);
        if (!Assert(130, simulator.Start(ports[2], {}), "the simulator should start"))
            return;
        // Two client ports; the proxy keeps trying to reach a server that is gone.
        const std::string one = std::to_string(ports[0]);
        const std::string other = std::to_string(ports[1]);
        m_folder->WriteConfiguration("[Connection]\nMachineType=IPP\n[SERVER]\nPORTS=" + one + ", " + other + "\n" +
                                     one + "=IPLUSPLUS\n" + other +
                                     "=IPLUSPLUS\n[IPP]\nHOST=127.0.0.1\nPORT=" + std::to_string(ports[2]) +
                                     "\nRETRY=100000\nRETRYINTERVAL=0.01\nPollTime=50\n[Logging]\nEnable=false\n");
        Child program(*m_folder);
        program.Start({});
        if (!Assert(131, program.WaitReady() && program.WaitOutput("Started listening", 30000),
                    ("the proxy should start and listen; output: " + program.GetOutput()).c_str()))
        {
            program.Kill();
            return;
        }
        RawClient served;
        Assert(132,
               served.ConnectAndSend(ports[0], "00001 GetErrStatusE()\r\n") &&
                   WaitText(program, served, "00001 %\r\n", 10000),
               ("the first client should be served: " + Visible(served.Poll())).c_str());
        RawClient silent;
        Assert(133, silent.ConnectAndSend(ports[1], ""), "the second client should connect to the other port");
        // The served client is gone before the server goes, within the other's take-on time.
        served.Close();
        program.WaitOutput("Client has disconnected", 10000);
        simulator.Stop();
        Assert(134, program.WaitOutput("Server has disconnected", 30000),
               ("the server's link should be seen to go: " + program.GetOutput()).c_str());
        const bool ended = program.SignalEnded(SIGTERM);
        Assert(135, ended && program.GetExitCode() == 0,
               ("SIGTERM should end the proxy with code 0: " + program.GetOutput()).c_str());
        WaitClosed(program, silent, 5000);
        const std::string got = silent.Poll();
        const std::string output = program.GetOutput();
        const std::string sentRow = "Sent       ";
        for (size_t at = output.find(sentRow + "E0000"); at != std::string::npos;
             at = output.find(sentRow + "E0000", at + 1))
        {
            const size_t lineStart = at + sentRow.size();
            const std::string line = output.substr(lineStart, output.find('\n', lineStart) - lineStart) + "\r\n";
            Assert(136, IPPProgramFaultContains(got, line),
                   ("the log shows \"" + Visible(line) + "\" as sent, but no client got it; the client got \"" +
                    Visible(got) + "\"; output: " + output)
                       .c_str());
        }
        Assert(137, IPPProgramFaultContains(got, "E0000 ! Error(3, 0000, "),
               ("the client should be told why its link closed: " + Visible(got)).c_str());
    }

    // The server's link goes while a client's command is still running: the client is told
    // why, and the log names it with the command it had open, as at a stop.
    void CheckServerGoneWithCommandsOpen()
    {
        struct OpenRow
        {
            const char* name;
            int queries; // answered queries sent before the held command, in the same write
            const char* held;
        };
        static const OpenRow rows[] = {{"a held Home", 0, "00002"}, {"a held Home behind 3000 queries", 3000, "09000"}};
        for (const OpenRow& row : rows)
        {
            const std::string name = row.name;
            const std::vector<int> ports = vekCommsTestKit::FreePorts(2);
            vekUTestIPPSimulator simulator(VEK_IPPSIM);
            if (!Assert(12800, simulator.Start(ports[1], {"-nocomplete", "Home"}), "the simulator should start"))
                return;
            Child program(*m_folder);
            if (!StartProgram(program, ports[0], ports[1], 12801))
                return;
            std::string commands = "00001 StartSession()\r\n";
            for (int i = 0; i < row.queries; ++i)
            {
                char tag[16];
                std::snprintf(tag, sizeof(tag), "%05d", 10 + i);
                commands += std::string(tag) + " GetErrStatusE()\r\n";
            }
            const std::string held = row.held;
            commands += held + " Home()\r\n";
            RawClient client;
            client.ConnectAndSend(ports[0], commands);
            Assert(12802, WaitText(program, client, held + " &\r\n", 30000),
                   (name + ": Home should be acknowledged and left running: " + program.GetOutput()).c_str());
            simulator.Stop();
            Assert(12803, program.WaitOutput("Server has disconnected", 30000),
                   (name + ": the server's link should be seen to go: " + program.GetOutput()).c_str());
            Assert(12804,
                   WaitClosed(program, client, 10000) &&
                       IPPProgramFaultContains(client.Poll(), "E0000 ! Error(3, 0000, "),
                   (name + ": the client should be told why its link closed: " +
                    Visible(client.Poll().substr(client.Poll().size() > 300 ? client.Poll().size() - 300 : 0)))
                       .c_str());
            const std::string open = "The client 127.0.0.1:" + std::to_string(ports[0]);
            const bool named = program.WaitFor(
                [&]
                {
                    const std::string output = program.GetOutput();
                    const size_t at = output.find(open);
                    return at != std::string::npos &&
                           output.substr(at, output.find('\n', at) - at)
                                   .find("was ended with commands open (" + held + ")") != std::string::npos;
                },
                10000);
            Assert(12805, named,
                   (name + ": the log should name the client ended with its command " + held +
                    " open: " + program.GetOutput())
                       .c_str());
            const bool ended = program.SignalEnded(SIGTERM);
            Assert(12806, ended && program.GetExitCode() == 0,
                   (name + ": SIGTERM should end the proxy with code 0: " + program.GetOutput()).c_str());
        }
    }

    // A client sends commands whose answers are long lines and never reads them: once more
    // than the limit waits for it, it is cut off and the log names the reason.
    void CheckClientThatNeverReads()
    {
        const std::vector<int> ports = vekCommsTestKit::FreePorts(2);
        vekUTestIPPSimulator simulator(VEK_IPPSIM);
        if (!Assert(50, simulator.Start(ports[1], {"-longline", "ScanAll", "4000000"}), "the simulator should start"))
            return;
        Child program(*m_folder);
        if (!StartProgram(program, ports[0], ports[1], 51))
            return;
        std::string commands;
        for (int i = 1; i <= 10; ++i)
            commands += "000" + std::to_string(10 + i) + " ScanAll()\r\n";
        // The same traffic to a client that reads gives the resident memory to compare with:
        // the log keeps its rows either way.
        {
            // The client reads on a thread of its own, as fast as the bytes come, whatever the
            // test's own thread is doing (it drains the program's output meanwhile).
            const size_t expected = 10 * (9 + 4000008 + 9);
            RawClient reader;
            reader.ConnectAndSend(ports[0], commands);
            std::atomic<size_t> received{0};
            std::atomic<bool> stop{false};
            std::atomic<bool> ended{false};
            platform::Thread reading;
            reading.Start(
                [&]
                {
                    while (!stop && received < expected && !reader.IsClosed())
                    {
                        reader.WaitReadable(100);
                        received = reader.Poll().size();
                    }
                    ended = true;
                });
            const bool all = program.WaitFor([&] { return ended.load(); }, 120000) && received >= expected;
            stop = true;
            reading.Wait();
            const size_t cut = program.GetOutput().find("did not read what was sent to it");
            Assert(52, all,
                   ("a client that reads should get every answer; it got " + std::to_string(reader.Poll().size()) + " of " +
                    std::to_string(expected) + " bytes" + (reader.IsClosed() ? ", and its link was closed" : "") +
                    (cut != std::string::npos ? "; the log: " + program.GetOutput().substr(cut > 300 ? cut - 300 : 0, 600) : ""))
                       .c_str());
        }
        program.WaitOutput("Server has disconnected", 30000);
        const size_t before = program.GetOutput().size();
        {
            RawClient client;
            // The client reads nothing until it has been cut off.
            Assert(53, client.ConnectAndSend(ports[0], commands), "the client should connect");
            const std::string rule = "took nothing for 5 s while";
            Assert(54, program.WaitFor([&] { return program.GetOutput().find(rule, before) != std::string::npos; }, 120000),
                   ("a client that never reads should be cut off with the rule logged: " + program.GetOutput().substr(before, 2000))
                       .c_str());
            // Reading now, it finds whole lines, then the reason.
            program.WaitFor([&] {
                client.WaitReadable(50);
                client.Poll();
                return client.IsClosed();
            }, 60000);
            const std::string& got = client.Poll();
            const size_t error = got.rfind("E0000 ! Error(3, 0000, ");
            Assert(55, client.IsClosed() && error != std::string::npos && error >= 2 && got.compare(error - 2, 2, "\r\n") == 0 &&
                           got.find(rule, error) != std::string::npos && got.compare(got.size() - 2, 2, "\r\n") == 0,
                   ("a client cut off should find whole lines, then an error line with the reason, then the end; it got " +
                    std::to_string(got.size()) + " bytes ending \"" + Visible(got.substr(got.size() > 300 ? got.size() - 300 : 0)) + "\"")
                       .c_str());
        }
        program.SignalEnded(SIGTERM);
    }

    // A client that reads steadily, but far more slowly than the server sends (about 1 MB/s
    // for its first 15 s, then at full speed), while the server floods it with 100 MB of
    // answers: the proxy keeps it in step with the server instead of piling its answers up,
    // and it gets every byte in order, not cut off.
    void CheckSlowReader()
    {
        const std::vector<int> ports = vekCommsTestKit::FreePorts(2);
        vekUTestIPPSimulator simulator(VEK_IPPSIM);
        if (!Assert(56, simulator.Start(ports[1], {"-longline", "ScanAll", "4000000"}), "the simulator should start"))
            return;
        Child program(*m_folder);
        if (!StartProgram(program, ports[0], ports[1], 57))
            return;
        const int count = 25;
        std::string commands;
        for (int i = 1; i <= count; ++i)
            commands += Tag(10 + i) + " ScanAll()\r\n";
        const size_t expected = count * (9 + 4000008 + 9);
        RawClient reader;
        reader.ConnectAndSend(ports[0], commands);
        // A client that takes bytes all the time, at first much more slowly than they come.
        OrvaneLinkTestKit::SlowReader reading(reader, expected, 65536, std::chrono::milliseconds(60),
                                              std::chrono::seconds(15));
        const bool all =
            program.WaitFor([&] { return reading.HasEnded(); }, 240000) && reading.GetReceived() >= expected;
        reading.Stop();
        const std::string& got = reader.Poll();
        const size_t cut = program.GetOutput().find("cut off");
        Assert(58, all && got.compare(got.size() - 9, 9, Tag(10 + count) + " %\r\n") == 0,
               ("a client that reads slowly should get every answer; it got " + std::to_string(got.size()) + " of " +
                std::to_string(expected) + " bytes" + (reader.IsClosed() ? ", and its link was closed" : "") +
                (cut != std::string::npos ? "; the log: " + program.GetOutput().substr(cut > 300 ? cut - 300 : 0, 600) : ""))
                   .c_str());
        program.SignalEnded(SIGTERM);
    }

    // A reply line of several MiB (a long scan) passes whole; a line without end beyond the
    // limit closes the link, and the client is told the reason.
    void CheckLongServerLines()
    {
        const std::vector<int> ports = vekCommsTestKit::FreePorts(2);
        vekUTestIPPSimulator simulator(VEK_IPPSIM);
        if (!Assert(60, simulator.Start(ports[1], {"-longline", "ScanAll", "5000000", "-flood", "Endless", "9000000"}),
                    "the simulator should start"))
            return;
        Child program(*m_folder);
        if (!StartProgram(program, ports[0], ports[1], 61))
            return;
        RawClient client;
        client.ConnectAndSend(ports[0], "00001 ScanAll()\r\n");
        const bool whole = WaitText(program, client, "00001 %\r\n", 60000);
        const std::string& received = client.Poll();
        Assert(62, whole && received.size() == 9 + 5000008 + 9 && received.compare(9, 10, "00001 # X(") == 0,
               ("a reply line of 5 MB should pass whole; the client got " + std::to_string(received.size()) +
                " bytes: " + Visible(received.substr(0, 40)) + " ... " + Visible(received.substr(received.size() > 40 ? received.size() - 40 : 0)))
                   .c_str());
        RawClient second;
        second.ConnectAndSend(ports[0], "");
        client.Close();
        // The second client takes the port once the first has left.
        second.Send("00002 Endless()\r\n");
        WaitClosed(program, second, 60000);
        const std::string told = second.Poll();
        const std::string rule =
            "The I++ server sent a line of more than 8388608 bytes without end; the proxy cut its link to the server";
        Same(63, told.substr(told.find("E0000") == std::string::npos ? 0 : told.find("E0000")), Shutting(rule),
             "a client should be told why the server's link closed");
        // The log says the proxy cut the link, and by which rule, not that the server left.
        program.WaitOutput(rule, 10000);
        const std::string output = program.GetOutput();
        const size_t asked = output.find("Endless()");
        const std::string after = output.substr(asked == std::string::npos ? output.size() : asked);
        Assert(64, IPPProgramFaultContains(after, rule) && !IPPProgramFaultContains(after, "Server has disconnected"),
               ("the log should say the proxy cut the server's link by its rule: " + after.substr(0, 1500)).c_str());
        program.SignalEnded(SIGTERM);
    }

    // While one client keeps the link, others come one after another on a second port, each
    // leaving in the middle of a line: every newcomer's lines reach the server as it sent them,
    // whatever the program's memory for it once held.
    void CheckClientsLeavingMidLine()
    {
        const std::vector<int> ports = vekCommsTestKit::FreePorts(3);
        const std::string record = m_folder->File("midline-record.txt");
        vekUTestIPPSimulator simulator(VEK_IPPSIM);
        if (!Assert(70, simulator.Start(ports[2], {"-record", record}), "the simulator should start"))
            return;
        const std::string stay = std::to_string(ports[0]);
        const std::string come = std::to_string(ports[1]);
        m_folder->WriteConfiguration("[Connection]\nMachineType=IPP\n[SERVER]\nPORTS=" + stay + ", " + come + "\n" + stay +
                                     "=IPLUSPLUS\n" + come + "=IPLUSPLUS\n[IPP]\nHOST=127.0.0.1\nPORT=" +
                                     std::to_string(ports[2]) + "\nRETRY=0\nRETRYINTERVAL=0.2\nPollTime=50\n[Logging]\nEnable=false\n");
        Child program(*m_folder);
        program.Start({});
        if (!Assert(71, program.WaitReady() && program.WaitOutput("Started listening", 30000),
                    ("the proxy should start and listen; output: " + program.GetOutput()).c_str())) {
            program.Kill();
            return;
        }
        RawClient staying;
        Assert(72, staying.ConnectAndSend(ports[0], "00001 GetErrStatusE()\r\n") && WaitText(program, staying, "00001 %\r\n", 10000),
               ("the staying client should be served: " + Visible(staying.Poll())).c_str());
        std::string expected = "00001 GetErrStatusE()\r\n";
        // A newcomer's memory may be that of the client before it, or of one further back.
        for (int i = 2; i <= 20; ++i) {
            const std::string tag = Tag(i);
            RawClient client;
            const bool served = client.ConnectAndSend(ports[1], tag + " GetErrStatusE()\r\n" + Tag(100 + i) + " GoTo(X(") &&
                                WaitText(program, client, tag + " %\r\n", 10000);
            if (!Assert(73, served, ("client " + std::to_string(i) + " should be served: " + Visible(client.Poll())).c_str()))
                break;
            expected += tag + " GetErrStatusE()\r\n";
            client.Close();
        }
        program.SignalEnded(SIGTERM);
        Same(74, ReadText(record), expected, "no unfinished line of a client that left should reach the server");
    }
};

VEK_REGISTER_UTEST(OrvaneIPPProgramFaultTest);
