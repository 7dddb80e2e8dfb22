// TCP sockets on the message loop over 127.0.0.1: a server and a client exchanging lines,
// the close of either side noticed, a refused connect, a blocking connect that pumps
// messages, switched-off notifications with a timed wait for data, and partial reads.

#include "vekUTest.h"

#include "plClock.h"
#include "plMessageLoop.h"
#include "plSocket.h"
#include "plWindow.h"

#include <cerrno>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

// A connected socket that collects what it receives and cuts it into lines.
class LineSocket : public Socket
{
public:
    std::string received;
    int receiveNotes = 0;
    int closeNotes = 0;
    int connectNotes = 0;
    int connectError = -1;
    int readSize = 4096;          // bytes read per notification
    bool echo = false;            // sends every complete line back
    bool deleteOnClose = false;   // the owner deletes the socket in its close notification
    std::function<void()> onClose;

    std::vector<std::string> TakeLines()
    {
        std::vector<std::string> lines;
        size_t end;
        while ((end = received.find('\n')) != std::string::npos) {
            lines.push_back(received.substr(0, end));
            received.erase(0, end + 1);
        }
        return lines;
    }

protected:
    void OnReceive(int) override
    {
        ++receiveNotes;
        std::vector<char> buffer(static_cast<size_t>(readSize));
        int count = Receive(buffer.data(), readSize);
        if (count <= 0)
            return;
        received.append(buffer.data(), static_cast<size_t>(count));
        if (echo) {
            for (const std::string& line : TakeLines())
                Send((line + "\n").data(), static_cast<int>(line.size() + 1));
        }
    }
    void OnClose(int) override
    {
        ++closeNotes;
        if (onClose)
            onClose();
        if (deleteOnClose)
            delete this;
    }
    void OnConnect(int error) override
    {
        ++connectNotes;
        connectError = error;
    }
};

// A listening socket that accepts into LineSockets when asked to.
class Listener : public Socket
{
public:
    std::vector<std::unique_ptr<LineSocket>> clients;
    int acceptNotes = 0;
    bool acceptOnNote = true;
    bool echo = false;

    bool AcceptOne()
    {
        auto client = std::make_unique<LineSocket>();
        client->echo = echo;
        if (!Accept(*client))
            return false;
        clients.push_back(std::move(client));
        return true;
    }

protected:
    void OnAccept(int) override
    {
        ++acceptNotes;
        if (acceptOnNote)
            AcceptOne();
    }
};

// A window whose timer counts and optionally runs an action.
class TickWindow : public Window
{
public:
    int ticks = 0;
    std::function<void()> action;

protected:
    void OnTimer(int) override
    {
        ++ticks;
        if (action)
            action();
    }
};

int PortOf(const Socket& socket)
{
    std::string address;
    int port = 0;
    socket.GetLocalName(address, port);
    return port;
}

// A port of 127.0.0.1 that was free a moment ago.
int ClosedPort()
{
    Socket probe;
    probe.Listen(0, 5, "127.0.0.1");
    return PortOf(probe);
}

// A server on a free port of 127.0.0.1 with one client connected and accepted.
struct ConnectedPair
{
    Listener server;
    LineSocket client;
    LineSocket* accepted = nullptr;

    bool Open()
    {
        if (!server.Listen(0, 5, "127.0.0.1") || !client.Connect("127.0.0.1", PortOf(server)))
            return false;
        MessageLoop::PumpUntil([this] { return !server.clients.empty(); }, 2000);
        accepted = server.clients.empty() ? nullptr : server.clients[0].get();
        return accepted != nullptr;
    }
};

} // namespace

class plSocketTest : public vekUTest
{
public:
    bool Run() override
    {
        MessageLoop::Initialise();
        CheckExchange();
        CheckServerCloses();
        CheckRefused();
        CheckListen();
        CheckBlockingConnectPumps();
        CheckAsyncConnect();
        CheckNotificationsOff();
        CheckPartialReads();
        CheckWaitingClients();
        return HasPassed();
    }

private:
    void CheckExchange()
    {
        Listener server;
        server.echo = true;
        Assert(1, server.Listen(0, 5, "127.0.0.1") && server.IsListening(), "listening on a free port of 127.0.0.1 failed");
        int port = PortOf(server);
        Assert(2, port > 0, "a listening socket did not tell its port");

        LineSocket client;
        Assert(3, client.Connect("127.0.0.1", port), "connecting to the listening server failed");
        MessageLoop::PumpUntil([&server] { return !server.clients.empty(); }, 2000);
        Assert(4, server.clients.size() == 1 && server.acceptNotes == 1, "the server was not notified of the client once");

        std::string address;
        int peerPort = 0;
        int localPort = 0;
        Assert(5, client.GetPeerName(address, peerPort) && address == "127.0.0.1" && peerPort == port,
               "the client's peer name is not the server's address and port");
        client.GetLocalName(address, localPort);
        Assert(6, !server.clients.empty() && server.clients[0]->GetPeerName(address, peerPort) && peerPort == localPort,
               "the accepted socket's peer is not the client");

        const char* lines[] = {"StartSession()", "GetProp(Tool.A())", "EndSession()"};
        std::string all;
        for (const char* line : lines)
            all += std::string(line) + "\n";
        Assert(7, client.Send(all.data(), static_cast<int>(all.size())) == static_cast<int>(all.size()),
               "sending three lines did not send all bytes");
        MessageLoop::PumpUntil([&client, &all] { return client.received.size() >= all.size(); }, 2000);
        Assert(8, client.received == all, "the server did not echo the lines in order");

        // The client closes: the server's socket is told once, and reads 0.
        LineSocket& accepted = *server.clients[0];
        client.Close();
        Assert(9, !client.IsOpen(), "a closed socket still counts as open");
        MessageLoop::PumpUntil([&accepted] { return accepted.closeNotes > 0; }, 2000);
        char byte;
        Assert(10, accepted.closeNotes == 1 && accepted.Receive(&byte, 1) == 0,
               "the server's socket did not notice the client's close");
        accepted.GetPeerName(address, peerPort);
        Assert(11, peerPort == localPort, "the peer's name was lost when the peer closed");
        Assert(12, client.Send("x", 1) == -1 && client.GetLastError() == ENOTCONN, "sending on a closed socket did not fail");
    }

    void CheckServerCloses()
    {
        Listener server;
        server.Listen(0, 5, "127.0.0.1");
        auto* client = new LineSocket();
        client->deleteOnClose = true;
        bool connected = client->Connect("127.0.0.1", PortOf(server));
        MessageLoop::PumpUntil([&server] { return !server.clients.empty(); }, 2000);
        Assert(20, connected && server.clients.size() == 1, "the client did not reach the server");
        if (server.clients.empty())
            return;
        // Data sent just before the close arrive before the close notification, which
        // deletes the client.
        std::string seen;
        bool closed = false;
        client->onClose = [&seen, &closed, client] {
            seen = client->received;
            closed = true;
        };
        const std::string last = "last words\n";
        server.clients[0]->Send(last.data(), static_cast<int>(last.size()));
        server.clients[0]->Close();
        bool ordered = MessageLoop::PumpUntil([&closed] { return closed; }, 2000);
        Assert(21, ordered, "the client was not told that the server closed");
        Assert(22, seen == last, "data sent before the close were not received before the close notification");
    }

    void CheckRefused()
    {
        int port = ClosedPort();
        LineSocket client;
        uint64_t start = Clock::TickCount64();
        bool connected = client.Connect("127.0.0.1", port, 5000);
        Assert(30, !connected && client.GetLastError() == ECONNREFUSED, "a connect to a closed port did not fail as refused");
        Assert(31, Clock::TickCount64() - start < 2000, "a refused connect took long");
        Assert(32, !client.IsOpen() && !client.IsConnected(), "a refused socket stayed open");
        Assert(33, client.Send("x", 1) == -1, "sending after a refused connect did not fail");
        char byte;
        Assert(34, client.Receive(&byte, 1) == -1, "receiving after a refused connect did not fail");

        Assert(35, !client.Connect("", 1294) && client.GetLastError() == EINVAL, "an empty host was accepted");
        Assert(36, !client.Connect("127.0.0.1", 70000) && client.GetLastError() == EINVAL, "a port above 65535 was accepted");
        Assert(37, !client.Connect("no-such-host.invalid", port, 5000), "a name that cannot be resolved connected");
        Assert(38, Socket::GetErrorText(ECONNREFUSED).size() > 0, "no text for a refused connect");
    }

    void CheckListen()
    {
        Socket first;
        Assert(40, first.Listen(0, 5), "listening on every address failed");
        std::string address;
        int port = 0;
        first.GetLocalName(address, port);
        Assert(41, address == "0.0.0.0" && port > 0, "listening on every address is not named 0.0.0.0");
        Socket second;
        Assert(42, !second.Listen(port, 5) && second.GetLastError() == EADDRINUSE,
               "listening twice on one port did not fail as in use");
        first.Close();
        Assert(43, second.Listen(port, 5), "a port was not free again after its listener closed");
        Assert(44, !second.Listen(0, 5, "not an address") && second.GetLastError() == EINVAL, "a bad address was accepted");
    }

    // A connect that cannot finish at once: the server's queue is full until a timer of
    // this thread accepts the clients waiting in it.
    void CheckBlockingConnectPumps()
    {
        Listener server;
        server.acceptOnNote = false;
        server.Listen(0, 1, "127.0.0.1");
        int port = PortOf(server);
        std::vector<std::unique_ptr<LineSocket>> fillers;
        for (int i = 0; i < 3; ++i) {
            fillers.push_back(std::make_unique<LineSocket>());
            fillers.back()->Connect("127.0.0.1", port, 300);
        }
        TickWindow timer;
        timer.Create("plTickWindow", "", 0, Rect{0, 0, 10, 10});
        bool acceptedInside = false;
        timer.action = [&] {
            if (timer.ticks == 5) {
                while (server.AcceptOne()) {
                }
                acceptedInside = true;
            }
        };
        timer.SetTimer(1, 20);
        LineSocket client;
        uint64_t start = Clock::TickCount64();
        bool connected = client.Connect("127.0.0.1", port, 10000);
        uint64_t took = Clock::TickCount64() - start;
        timer.KillTimer(1);
        Assert(50, connected, "the blocking connect did not succeed once the server made room");
        Assert(51, timer.ticks >= 5 && acceptedInside, "the timer did not fire while the connect waited");
        Assert(52, took >= 100, "the connect did not have to wait; the test proves nothing");

        // With a short time-out it gives up, and the timer ran meanwhile.
        LineSocket late;
        timer.ticks = 0;
        timer.action = nullptr;
        timer.SetTimer(1, 20);
        for (int i = 0; i < 3; ++i) {
            fillers.push_back(std::make_unique<LineSocket>());
            fillers.back()->Connect("127.0.0.1", port, 300);
        }
        bool lateConnected = late.Connect("127.0.0.1", port, 300);
        timer.KillTimer(1);
        Assert(53, !lateConnected && late.GetLastError() == ETIMEDOUT && timer.ticks >= 5,
               "a connect into a full queue did not time out while letting the timer run");
    }

    void CheckAsyncConnect()
    {
        Listener server;
        server.Listen(0, 5, "127.0.0.1");
        LineSocket client;
        Assert(60, client.StartConnect("127.0.0.1", PortOf(server)), "starting a connect failed");
        MessageLoop::PumpUntil([&client] { return client.connectNotes > 0; }, 2000);
        Assert(61, client.connectNotes == 1 && client.connectError == 0 && client.IsConnected(),
               "the connect notification did not report success");

        LineSocket refused;
        refused.StartConnect("127.0.0.1", ClosedPort());
        MessageLoop::PumpUntil([&refused] { return refused.connectNotes > 0; }, 2000);
        Assert(62, refused.connectNotes == 1 && refused.connectError == ECONNREFUSED,
               "the connect notification did not report the refusal");
    }

    void CheckNotificationsOff()
    {
        ConnectedPair pair;
        if (!Assert(70, pair.Open(), "the client was not connected and accepted"))
            return;
        LineSocket& client = pair.client;
        LineSocket& accepted = *pair.accepted;

        client.EnableNotifications(false);
        uint64_t start = Clock::TickCount64();
        bool got = client.WaitForData(200);
        uint64_t took = Clock::TickCount64() - start;
        Assert(71, !got && took >= 190 && took < 1000, "WaitForData without data did not answer false after its time");

        // Data sent by a timer's handler cannot arrive during WaitForData (it pumps nothing);
        // data already sent do.
        accepted.Send("reply\n", 6);
        Assert(72, client.WaitForData(2000), "WaitForData did not see data that were sent");
        char buffer[16];
        Assert(73, client.Receive(buffer, 3, true) == 3 && std::string(buffer, 3) == "rep", "peeking did not show the data");
        Assert(74, client.GetBytesWaiting() == 6, "peeking removed the data");
        MessageLoop::PumpFor(50);
        Assert(75, client.receiveNotes == 0, "a receive notification came while notifications were off");
        client.EnableNotifications(true);
        MessageLoop::PumpUntil([&client] { return client.receiveNotes > 0; }, 2000);
        Assert(76, client.receiveNotes == 1 && client.received == "reply\n",
               "switching notifications on did not notify the waiting data once");

        // The peer closes while notifications are off: told when they are on again.
        client.EnableNotifications(false);
        accepted.Close();
        Assert(77, !client.WaitForData(2000), "WaitForData answered true after the peer closed");
        MessageLoop::PumpFor(50);
        Assert(78, client.closeNotes == 0, "a close notification came while notifications were off");
        client.EnableNotifications(true);
        MessageLoop::PumpUntil([&client] { return client.closeNotes > 0; }, 2000);
        Assert(79, client.closeNotes == 1, "switching notifications on did not notify the close");
    }

    void CheckPartialReads()
    {
        ConnectedPair pair;
        if (!Assert(80, pair.Open(), "the client was not connected and accepted"))
            return;
        LineSocket& client = pair.client;
        LineSocket& accepted = *pair.accepted;
        accepted.readSize = 31999;
        std::string block(40000, 'a');
        for (size_t i = 0; i < block.size(); ++i)
            block[i] = static_cast<char>('a' + i % 26);
        Assert(81, client.Send(block.data(), static_cast<int>(block.size())) == 40000, "sending 40000 bytes failed");
        MessageLoop::PumpUntil([&accepted] { return accepted.received.size() >= 40000; }, 3000);
        Assert(82, accepted.received == block, "40000 bytes read 31999 at a time did not all arrive in order");
        Assert(83, accepted.receiveNotes >= 2, "the rest after a partial read was not notified again");

        // A reader that never reads is not notified over and over.
        accepted.readSize = 0;
        int before = accepted.receiveNotes;
        client.Send("ignored\n", 8);
        MessageLoop::PumpFor(100);
        Assert(84, accepted.receiveNotes - before == 1, "data left unread were notified more than once");
    }

    // Clients beyond the one being served wait until the owner accepts them.
    void CheckWaitingClients()
    {
        Listener server;
        server.acceptOnNote = false;
        server.Listen(0, 5, "127.0.0.1");
        LineSocket first;
        LineSocket second;
        first.Connect("127.0.0.1", PortOf(server));
        second.Connect("127.0.0.1", PortOf(server));
        MessageLoop::PumpFor(100);
        Assert(90, server.acceptNotes == 1, "a waiting client was notified more than once while not accepted");
        Assert(91, server.AcceptOne(), "the waiting client could not be accepted");
        MessageLoop::PumpUntil([&server] { return server.acceptNotes >= 2; }, 2000);
        Assert(92, server.acceptNotes == 2 && server.AcceptOne(), "the next waiting client was not notified after an accept");
        Assert(93, !server.AcceptOne() && server.GetLastError() == EWOULDBLOCK, "an accept without a waiting client succeeded");
    }
};

VEK_REGISTER_UTEST(plSocketTest);
