// TCP sockets on the message loop over 127.0.0.1: a server and a client exchanging lines,
// the close of either side noticed, a refused connect, a blocking connect that pumps
// messages, switched-off notifications with a timed wait for data, and partial reads.
// Streams drained from inside receive notifications: whole and in order, yielding to other
// messages, stopped by the owner part-way; bytes the system holds read outside the loop, and
// the end of a stream or a reset peer reported as a close. A send inside a notification
// never runs another one inside it. A peer that reads slowly while more than the send limit
// waits keeps its connection; one that stops reading is cut off.

#include "vekUTest.h"

#include "plClock.h"
#include "plMessageLoop.h"
#include "plSocket.h"
#include "plThread.h"
#include "plWindow.h"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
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
    int closeError = -1;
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
    void OnClose(int error) override
    {
        ++closeNotes;
        closeError = error;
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
        MessageLoop::PumpUntil([this] { return !server.clients.empty(); }, 30000);
        accepted = server.clients.empty() ? nullptr : server.clients[0].get();
        return accepted != nullptr;
    }
};

// A socket that reads a stream a fixed number of bytes per receive notification, and may
// stop the stream from inside one: deleted, closed or with notifications switched off.
class DrainSocket : public Socket
{
public:
    enum class Stop
    {
        None,
        Delete,
        Close,
        Disable,
    };

    std::string received;
    int readSize = 2047;
    int receiveNotes = 0;
    int closeNotes = 0;
    int closeError = -1;
    size_t receivedAtClose = 0;
    Stop stop = Stop::None;
    int stopAt = 0;                    // the receive notification that stops
    int* notesOutside = nullptr;       // counts receive notifications, also after a delete
    std::function<void()> afterRead;   // runs inside every receive notification

protected:
    void OnReceive(int) override
    {
        ++receiveNotes;
        if (notesOutside)
            ++*notesOutside;
        m_buffer.resize(static_cast<size_t>(readSize));
        int count = Receive(m_buffer.data(), readSize);
        if (count > 0)
            received.append(m_buffer.data(), static_cast<size_t>(count));
        if (afterRead)
            afterRead();
        if (receiveNotes != stopAt)
            return;
        switch (stop) {
        case Stop::Delete:
            delete this;
            return;
        case Stop::Close:
            Close();
            break;
        case Stop::Disable:
            EnableNotifications(false);
            break;
        case Stop::None:
            break;
        }
    }
    void OnClose(int error) override
    {
        ++closeNotes;
        closeError = error;
        receivedAtClose = received.size();
    }

private:
    std::vector<char> m_buffer;
};

// A window that runs an action for every message posted to it.
class MessageWindow : public Window
{
public:
    std::function<void()> action;

protected:
    intptr_t OnMessage(uint32_t, uintptr_t, intptr_t) override
    {
        if (action)
            action();
        return 0;
    }
};

// A server on a free port of 127.0.0.1 whose accepted socket writes to a connected reader.
struct Stream
{
    Listener server;
    LineSocket* writer = nullptr;

    bool Open(Socket& reader)
    {
        if (!server.Listen(0, 5, "127.0.0.1") || !reader.Connect("127.0.0.1", PortOf(server)))
            return false;
        MessageLoop::PumpUntil([this] { return !server.clients.empty(); }, 30000);
        writer = server.clients.empty() ? nullptr : server.clients[0].get();
        return writer != nullptr;
    }

    // Sends `data` while the reader's notifications are off, until all of it waits at the
    // reader: a drain that starts afterwards finds the whole stream there.
    bool Prime(Socket& reader, const std::string& data)
    {
        reader.EnableNotifications(false);
        if (writer->Send(data.data(), static_cast<int>(data.size())) != static_cast<int>(data.size()))
            return false;
        const int size = static_cast<int>(data.size());
        return MessageLoop::PumpUntil([&reader, size] { return reader.GetBytesWaiting() >= size; }, 30000)
            && reader.GetBytesWaiting() == size;
    }
};

// Bytes without a short period, so that a lost, doubled or moved piece shows.
std::string Pattern(size_t size, uint32_t seed)
{
    std::string data(size, '\0');
    uint32_t state = seed;
    for (char& byte : data) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<char>(state >> 24);
    }
    return data;
}

// Waits without pumping messages, so that Qt reads nothing ahead, until `condition` holds.
bool WaitUnpumped(const std::function<bool()>& condition, int milliseconds)
{
    uint64_t start = Clock::TickCount64();
    while (!condition()) {
        if (Clock::TickCount64() - start > static_cast<uint64_t>(milliseconds))
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A plain descriptor connected to 127.0.0.1:`port`, or -1. A `receiveBuffer` other than 0
// keeps the system's buffer for it that small, so what it does not read waits at the sender.
int RawConnect(int port, int receiveBuffer = 0)
{
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    if (receiveBuffer > 0)
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof(receiveBuffer));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Closes a descriptor with a reset instead of an orderly end.
void ResetClose(int fd)
{
    linger option{};
    option.l_onoff = 1;
    option.l_linger = 0;
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &option, sizeof(option));
    ::close(fd);
}

// The descriptor of this process connected to 127.0.0.1:`port` from 127.0.0.1, and its inode;
// -1 when there is none.
int DescriptorTo(int port, ino_t& inode)
{
    for (int fd = 0; fd < 1024; ++fd)
    {
        struct stat status
        {
        };
        if (::fstat(fd, &status) != 0 || !S_ISSOCK(status.st_mode))
            continue;
        sockaddr_in peer{};
        socklen_t length = sizeof(peer);
        if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) == 0 && peer.sin_family == AF_INET &&
            ntohs(peer.sin_port) == port)
        {
            inode = status.st_ino;
            return fd;
        }
    }
    return -1;
}

// The descriptor `fd` no longer names the socket of `inode`: it was closed.
bool DescriptorClosed(int fd, ino_t inode)
{
    struct stat status
    {
    };
    return ::fstat(fd, &status) != 0 || status.st_ino != inode;
}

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
        CheckLargeStream();
        CheckDrainYields();
        CheckDrainStopped();
        CheckStoppedOnArrival();
        CheckWaitingOutsideTheLoop();
        CheckEndOfStream();
        CheckPeerReset();
        CheckSendNeverReenters();
        CheckSlowReader();
        CheckStalledReader();
        CheckDrainUnderMark();
        CheckResetWhileLingering();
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
        MessageLoop::PumpUntil([&server] { return !server.clients.empty(); }, 30000);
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
        MessageLoop::PumpUntil([&client, &all] { return client.received.size() >= all.size(); }, 30000);
        Assert(8, client.received == all, "the server did not echo the lines in order");

        // The client closes: the server's socket is told once, and reads 0.
        LineSocket& accepted = *server.clients[0];
        client.Close();
        Assert(9, !client.IsOpen(), "a closed socket still counts as open");
        MessageLoop::PumpUntil([&accepted] { return accepted.closeNotes > 0; }, 30000);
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
        MessageLoop::PumpUntil([&server] { return !server.clients.empty(); }, 30000);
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
        bool ordered = MessageLoop::PumpUntil([&closed] { return closed; }, 30000);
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
        MessageLoop::PumpUntil([&client] { return client.connectNotes > 0; }, 30000);
        Assert(61, client.connectNotes == 1 && client.connectError == 0 && client.IsConnected(),
               "the connect notification did not report success");

        LineSocket refused;
        refused.StartConnect("127.0.0.1", ClosedPort());
        MessageLoop::PumpUntil([&refused] { return refused.connectNotes > 0; }, 30000);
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
        Assert(71, !got && took >= 190 && took < 10000, "WaitForData without data did not answer false after its time");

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
        MessageLoop::PumpUntil([&client] { return client.receiveNotes > 0; }, 30000);
        Assert(76, client.receiveNotes == 1 && client.received == "reply\n",
               "switching notifications on did not notify the waiting data once");

        // The peer closes while notifications are off: told when they are on again.
        client.EnableNotifications(false);
        accepted.Close();
        Assert(77, !client.WaitForData(2000), "WaitForData answered true after the peer closed");
        MessageLoop::PumpFor(50);
        Assert(78, client.closeNotes == 0, "a close notification came while notifications were off");
        client.EnableNotifications(true);
        MessageLoop::PumpUntil([&client] { return client.closeNotes > 0; }, 30000);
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
        MessageLoop::PumpUntil([&accepted] { return accepted.received.size() >= 40000; }, 30000);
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
        MessageLoop::PumpUntil([&server] { return server.acceptNotes >= 2; }, 30000);
        Assert(92, server.acceptNotes == 2 && server.AcceptOne(), "the next waiting client was not notified after an accept");
        Assert(93, !server.AcceptOne() && server.GetLastError() == EWOULDBLOCK, "an accept without a waiting client succeeded");
    }
    // A stream larger than every buffer on the way, read in pieces that never line up with
    // the layer's own, then the writer's close.
    void CheckLargeStream()
    {
        Stream stream;
        DrainSocket reader;
        reader.readSize = 2047;
        if (!Assert(100, stream.Open(reader), "the reader was not connected and accepted"))
            return;
        const std::string data = Pattern(3 * 1024 * 1024, 1);
        Assert(101, stream.writer->Send(data.data(), static_cast<int>(data.size())) == static_cast<int>(data.size()),
               "sending 3 MB did not send all bytes");
        stream.writer->Close();
        MessageLoop::PumpUntil([&reader] { return reader.closeNotes > 0; }, 30000);
        MessageLoop::PumpFor(50);
        Assert(102, reader.received.size() == data.size() && reader.received == data,
               "3 MB read 2047 bytes at a time inside receive notifications did not arrive whole and in order");
        Assert(103, reader.closeNotes == 1 && reader.receivedAtClose == data.size(),
               "the writer's close was not notified exactly once, after all data");
    }

    // One byte per notification of a stream that waits whole: a message posted inside the
    // first notification runs before the stream is drained, yet not after every byte.
    void CheckDrainYields()
    {
        Stream stream;
        DrainSocket reader;
        reader.readSize = 1;
        if (!Assert(110, stream.Open(reader), "the reader was not connected and accepted"))
            return;
        const std::string data = Pattern(64 * 1024, 2);
        if (!Assert(111, stream.Prime(reader, data), "the stream did not wait whole at the reader"))
            return;
        MessageWindow window;
        window.Create("plMessageWindow", "", 0, Rect{0, 0, 10, 10});
        bool posted = false;
        bool handled = false;
        size_t receivedThen = 0;
        window.action = [&] {
            handled = true;
            receivedThen = reader.received.size();
        };
        reader.afterRead = [&] {
            if (!posted)
                posted = window.PostMessage(MessageUser);
        };
        reader.EnableNotifications(true);
        MessageLoop::PumpUntil([&] { return handled && reader.received.size() >= data.size(); }, 30000);
        Assert(112, posted && handled && receivedThen < data.size() / 4,
               "a message posted inside the first receive notification waited while the stream was drained");
        Assert(113, receivedThen > 2, "a read that left data waiting was not notified again at once");
        Assert(114, reader.received == data, "a stream read one byte at a time did not arrive whole and in order");
    }

    // The owner stops a drain from inside its fifth notification.
    void CheckDrainStopped()
    {
        struct Case
        {
            DrainSocket::Stop stop;
            int check;
            const char* message;
        };
        const Case cases[] = {
            {DrainSocket::Stop::Delete, 120, "a socket deleted part-way through a drain was notified again"},
            {DrainSocket::Stop::Close, 121, "a socket closed part-way through a drain was notified again"},
            {DrainSocket::Stop::Disable, 122, "switching notifications off part-way through a drain did not stop it"},
        };
        const int stopAt = 5;
        const int readSize = 100;
        for (const Case& c : cases) {
            Stream stream;
            auto owned = std::make_unique<DrainSocket>();
            DrainSocket* reader = owned.get();
            int notes = 0;
            reader->readSize = readSize;
            reader->stop = c.stop;
            reader->stopAt = stopAt;
            reader->notesOutside = &notes;
            const std::string data = Pattern(64 * 1024, 3);
            if (!Assert(126, stream.Open(*reader) && stream.Prime(*reader, data), "the stream did not wait whole at the reader"))
                continue;
            if (c.stop == DrainSocket::Stop::Delete)
                owned.release();   // the reader deletes itself
            reader->EnableNotifications(true);
            MessageLoop::PumpUntil([&notes] { return notes >= stopAt; }, 30000);
            MessageLoop::PumpFor(50);
            Assert(c.check, notes == stopAt, c.message);
            if (c.stop == DrainSocket::Stop::Close)
                Assert(123, !reader->IsOpen() && reader->closeNotes == 0, "a socket closed inside its notification was told of a close");
            if (c.stop != DrainSocket::Stop::Disable)
                continue;
            // The rest waits, and follows when notifications are on again.
            Assert(124, reader->GetBytesWaiting() == static_cast<int>(data.size()) - stopAt * readSize,
                   "the bytes left by a stopped drain are not waiting");
            reader->EnableNotifications(true);
            MessageLoop::PumpUntil([reader, &data] { return reader->received.size() >= data.size(); }, 30000);
            Assert(125, reader->received == data, "a drain did not resume whole and in order when notifications were on again");
        }
    }

    // Data that arrive while the loop waits are notified straight from the wait; the owner
    // may delete or close its socket inside that notification, and the loop goes on.
    void CheckStoppedOnArrival()
    {
        struct Case
        {
            DrainSocket::Stop stop;
            int check;
            const char* message;
        };
        const Case cases[] = {
            {DrainSocket::Stop::Delete, 130, "a socket deleted inside the notification of arriving data was notified again"},
            {DrainSocket::Stop::Close, 131, "a socket closed inside the notification of arriving data was notified again"},
        };
        for (const Case& c : cases) {
            Stream stream;
            auto owned = std::make_unique<DrainSocket>();
            DrainSocket* reader = owned.get();
            int notes = 0;
            reader->readSize = 16;
            reader->stop = c.stop;
            reader->stopAt = 1;
            reader->notesOutside = &notes;
            if (!Assert(132, stream.Open(*reader), "the stream did not open"))
                continue;
            MessageLoop::PumpFor(20);   // the loop waits with nothing to read
            if (c.stop == DrainSocket::Stop::Delete)
                owned.release();   // the reader deletes itself
            const std::string data = Pattern(100, 5);
            Assert(133, stream.writer->Send(data.data(), static_cast<int>(data.size())) == static_cast<int>(data.size()),
                   "the writer could not send");
            MessageLoop::PumpUntil([&notes] { return notes >= 1; }, 30000);
            // More data to the stopped socket, then the loop must still serve a connection.
            stream.writer->Send(data.data(), static_cast<int>(data.size()));
            MessageLoop::PumpFor(50);
            Assert(c.check, notes == 1, c.message);
            if (c.stop == DrainSocket::Stop::Close)
                Assert(134, !reader->IsOpen() && reader->closeNotes == 0, "a socket closed inside its notification was told of a close");
            ConnectedPair pair;
            bool echoed = false;
            if (Assert(135, pair.Open(), "no connection after a socket was stopped inside its notification")) {
                pair.accepted->echo = true;
                pair.client.Send("after\n", 6);
                echoed = MessageLoop::PumpUntil([&pair] { return pair.client.received == "after\n"; }, 30000);
            }
            Assert(136, echoed, "the loop did not serve a connection after a socket was stopped inside its notification");
        }
    }

    // With notifications off and no messages pumped, Qt reads nothing ahead: the bytes wait in
    // the system, and are counted, peeked and read there; bytes Qt has read ahead likewise.
    void CheckWaitingOutsideTheLoop()
    {
        Stream stream;
        DrainSocket reader;
        if (!Assert(130, stream.Open(reader), "the reader was not connected and accepted"))
            return;
        reader.EnableNotifications(false);
        const std::string data = Pattern(1000, 4);
        const int size = static_cast<int>(data.size());
        char buffer[2048];
        struct Round
        {
            bool pumped;   // Qt has read the bytes ahead
            int check;
        };
        for (const Round& round : {Round{false, 131}, Round{true, 137}}) {
            stream.writer->Send(data.data(), size);
            if (round.pumped) {
                MessageLoop::PumpUntil([&reader, size] { return reader.GetBytesWaiting() >= size; }, 30000);
                MessageLoop::PumpFor(20);
            }
            bool waiting = WaitUnpumped([&reader, size] { return reader.GetBytesWaiting() >= size; }, 30000);
            Assert(round.check, waiting && reader.GetBytesWaiting() == size, "the bytes sent were not counted as waiting");
            Assert(round.check + 1, reader.Receive(buffer, sizeof(buffer), true) == size && std::memcmp(buffer, data.data(), data.size()) == 0,
                   "peeking did not show every waiting byte");
            Assert(round.check + 2, reader.GetBytesWaiting() == size, "peeking removed waiting bytes");
            Assert(round.check + 3, reader.Receive(buffer, 300) == 300 && std::memcmp(buffer, data.data(), 300) == 0
                   && reader.GetBytesWaiting() == size - 300, "reading part of the waiting bytes did not take exactly that part");
            Assert(round.check + 4, reader.Receive(buffer, sizeof(buffer)) == size - 300
                   && std::memcmp(buffer, data.data() + 300, data.size() - 300) == 0 && reader.GetBytesWaiting() == 0,
                   "reading the rest did not take it in order");
            Assert(round.check + 5, reader.Receive(buffer, 1) == -1 && reader.GetLastError() == EWOULDBLOCK,
                   "reading with nothing waiting did not answer EWOULDBLOCK");
        }
        MessageLoop::PumpFor(20);
        Assert(143, reader.receiveNotes == 0, "a receive notification came while notifications were off");
    }

    // The writer sends its last bytes and closes: read outside the loop they end in 0, and
    // the close is notified once when notifications are on again.
    void CheckEndOfStream()
    {
        Stream stream;
        DrainSocket reader;
        if (!Assert(150, stream.Open(reader), "the reader was not connected and accepted"))
            return;
        reader.EnableNotifications(false);
        stream.writer->Send("tail", 4);
        stream.writer->Close();
        char buffer[16];
        int count = -1;
        WaitUnpumped([&] { return (count = reader.Receive(buffer, sizeof(buffer))) != -1; }, 30000);
        Assert(151, count == 4 && std::string(buffer, 4) == "tail", "the last bytes before the end were not read");
        WaitUnpumped([&] { return (count = reader.Receive(buffer, sizeof(buffer))) != -1; }, 30000);
        Assert(152, count == 0 && reader.GetLastError() == 0, "the end of the stream did not read as 0");
        Assert(153, reader.Receive(buffer, sizeof(buffer)) == 0 && reader.GetBytesWaiting() == 0,
               "a stream that has ended did not keep reading as 0");
        reader.EnableNotifications(true);
        MessageLoop::PumpUntil([&reader] { return reader.closeNotes > 0; }, 30000);
        MessageLoop::PumpFor(20);
        Assert(154, reader.closeNotes == 1 && reader.closeError == 0, "the end of the stream was not notified as one close");
    }

    // A peer that resets the connection, seen through the loop and outside it.
    // A send inside a notification runs nothing else inside it, however much it sends: the
    // bytes wait on their socket, leave once the notification has returned, whole and in
    // order, and a close right after the send still delivers them.
    void CheckSendNeverReenters()
    {
        Stream trigger;
        DrainSocket sender;
        Stream stream;
        DrainSocket sink;
        if (!Assert(140, trigger.Open(sender) && stream.Open(sink), "the two streams were not connected and accepted"))
            return;
        const std::string data = Pattern(8 * 1024 * 1024, 7);
        bool inside = false;
        int notesInside = 0;
        int sent = 0;
        sink.afterRead = [&] {
            if (inside)
                ++notesInside;
        };
        sender.afterRead = [&] {
            if (sent != 0)
                return;
            inside = true;
            sent = stream.writer->Send(data.data(), static_cast<int>(data.size()));
            stream.writer->Close();
            inside = false;
        };
        trigger.writer->Send("go", 2);
        MessageLoop::PumpUntil([&sink] { return sink.closeNotes > 0; }, 30000);
        Assert(141, sent == static_cast<int>(data.size()), "a send of 8 MB inside a notification did not answer its size");
        Assert(142, notesInside == 0, "other notifications ran inside a send from a notification");
        Assert(143, sink.received.size() == data.size() && sink.received == data,
               "8 MB sent inside a notification and closed at once did not arrive whole and in order");
    }

    // A peer that reads slowly but steadily, while far more than the send limit waits for it
    // at times, is not cut off and gets every byte in order.
    void CheckSlowReader()
    {
        // The system itself holds up to about 4 MiB on the way: the writer keeps far more than
        // that plus the limit ahead of the reader, yet less than four times the limit.
        constexpr size_t kLimit = 4 * 1024 * 1024;
        constexpr size_t kAhead = 10 * 1024 * 1024;
        constexpr size_t kPiece = 64 * 1024;
        Listener server;
        server.Listen(0, 5, "127.0.0.1");
        const int fd = RawConnect(PortOf(server), 16 * 1024);
        MessageLoop::PumpUntil([&server] { return !server.clients.empty(); }, 30000);
        if (!Assert(170, fd >= 0 && server.clients.size() == 1, "a plain client was not accepted")) {
            if (fd >= 0)
                ::close(fd);
            return;
        }
        LineSocket& writer = *server.clients[0];
        writer.SetSendLimit(kLimit);
        const std::string data = Pattern(8 * kLimit, 11);
        size_t sent = 0;
        bool refused = false;
        auto sendUpTo = [&](size_t end) {
            for (; sent < end && !refused; sent += kPiece)
                refused = writer.Send(data.data() + sent, static_cast<int>(kPiece)) != static_cast<int>(kPiece);
        };
        // Far more than the limit waits before the reader takes its first byte.
        sendUpTo(kAhead);
        // The reader takes a piece, pauses, takes the next, on a thread of its own; each piece
        // wakes the loop, which waits for it.
        MessageWindow wake;
        wake.Create("plMessageWindow", "", 0, Rect{0, 0, 10, 10});
        std::string received;
        std::atomic<size_t> count{0};
        std::atomic<bool> stop{false};
        platform::Thread reading;
        reading.Start(
            [&]
            {
                std::vector<char> buffer(kPiece);
                while (!stop && received.size() < data.size())
                {
                    pollfd waiting{fd, POLLIN, 0};
                    ::poll(&waiting, 1, 100);
                    const ssize_t got = ::recv(fd, buffer.data(), buffer.size(), MSG_DONTWAIT);
                    if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
                        break;
                    if (got > 0)
                    {
                        received.append(buffer.data(), static_cast<size_t>(got));
                        count = received.size();
                        wake.PostMessage(MessageUser);
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    }
                }
                stop = true;
                wake.PostMessage(MessageUser);
            });
        // The writer keeps more than the limit ahead of what the reader has taken.
        while (sent < data.size() && !refused && writer.closeNotes == 0 && !stop) {
            MessageLoop::PumpUntil([&] { return sent - count < kAhead || writer.closeNotes > 0 || stop; }, 60000);
            sendUpTo(std::min(data.size(), count + kAhead));
        }
        MessageLoop::PumpUntil([&] { return stop || writer.closeNotes > 0; }, 60000);
        stop = true;
        reading.Wait();
        ::close(fd);
        Assert(171, !refused && writer.closeNotes == 0,
               ("a peer that kept reading was cut off after " + std::to_string(sent) + " of " + std::to_string(data.size()) +
                " bytes were sent (close error " + std::to_string(writer.closeError) + ", last error " +
                std::to_string(writer.GetLastError()) + ")")
                   .c_str());
        Assert(172, received.size() == data.size() && received == data,
               ("a peer that read slowly got " + std::to_string(received.size()) + " of " + std::to_string(data.size()) +
                " bytes" + (received == data.substr(0, received.size()) ? ", in order" : ", out of order"))
                   .c_str());
    }

    // A peer that stops reading while more than the limit waits is cut off once it has taken
    // nothing for a while, also when nothing more is sent to it; its close carries ENOBUFS,
    // and what it got is the start of the stream. However a peer reads, four times the limit
    // never waits for it: a send beyond that cuts it off at once.
    void CheckStalledReader()
    {
        // Beyond the limit, the system itself holds up to about 4 MiB on the way.
        constexpr size_t kLimit = 4 * 1024 * 1024;
        constexpr size_t kSystem = 5 * 1024 * 1024;
        struct Case
        {
            const char* name;
            size_t bytes;   // sent in one piece, never read
            bool refused;   // the send itself fails
        };
        const Case cases[] = {
            {"more than the limit", 2 * kLimit + kSystem, false},
            {"more than four times the limit", 4 * kLimit + kSystem, true},
        };
        int check = 180;
        for (const Case& test : cases) {
            Listener server;
            server.Listen(0, 5, "127.0.0.1");
            const int fd = RawConnect(PortOf(server), 16 * 1024);
            MessageLoop::PumpUntil([&server] { return !server.clients.empty(); }, 30000);
            if (!Assert(check, fd >= 0 && server.clients.size() == 1, "a plain client was not accepted")) {
                if (fd >= 0)
                    ::close(fd);
                check += 5;
                continue;
            }
            LineSocket& writer = *server.clients[0];
            writer.SetSendLimit(kLimit);
            const std::string data = Pattern(test.bytes, 12);
            const int sent = writer.Send(data.data(), static_cast<int>(data.size()));
            if (test.refused)
                Assert(check + 1, sent == -1 && writer.GetLastError() == ENOBUFS,
                       (std::string(test.name) + ": the send should fail with ENOBUFS; it answered " + std::to_string(sent) +
                        ", last error " + std::to_string(writer.GetLastError()))
                           .c_str());
            else
                Assert(check + 1, sent == static_cast<int>(data.size()),
                       (std::string(test.name) + ": the send should be queued; it answered " + std::to_string(sent)).c_str());
            MessageLoop::PumpUntil([&writer] { return writer.closeNotes > 0; }, 60000);
            Assert(check + 2, writer.closeNotes == 1 && writer.closeError == ENOBUFS,
                   (std::string(test.name) + ": a peer that stopped reading should be cut off with ENOBUFS; close notes " +
                    std::to_string(writer.closeNotes) + ", error " + std::to_string(writer.closeError))
                       .c_str());
            Assert(check + 3, !writer.IsConnected() && writer.Send("x", 1) == -1,
                   (std::string(test.name) + ": a peer cut off should no longer be sent to").c_str());
            std::string received;
            char buffer[65536];
            ssize_t got;
            while ((got = ::recv(fd, buffer, sizeof(buffer), MSG_DONTWAIT)) > 0)
                received.append(buffer, static_cast<size_t>(got));
            ::close(fd);
            Assert(check + 4, received.size() < data.size() && received == data.substr(0, received.size()),
                   (std::string(test.name) + ": a peer cut off should have got the start of the stream; it got " +
                    std::to_string(received.size()) + " of " + std::to_string(data.size()) + " bytes")
                       .c_str());
            check += 5;
        }
    }

    // A drain watch is called once the queue has fallen to its mark, though the peer has
    // stopped reading before the queue emptied: an owner that stopped reading another peer
    // until then goes on.
    void CheckDrainUnderMark()
    {
        constexpr size_t kTaken = 4 * 1024 * 1024;
        constexpr size_t kBelow = 512 * 1024;
        Listener server;
        server.Listen(0, 5, "127.0.0.1");
        const int fd = RawConnect(PortOf(server), 64 * 1024);
        MessageLoop::PumpUntil([&server] { return !server.clients.empty(); }, 30000);
        if (!Assert(190, fd >= 0 && server.clients.size() == 1, "a plain client was not accepted")) {
            if (fd >= 0)
                ::close(fd);
            return;
        }
        LineSocket& writer = *server.clients[0];
        const std::string data = Pattern(24 * 1024 * 1024, 13);
        Assert(191, writer.Send(data.data(), static_cast<int>(data.size())) == static_cast<int>(data.size()),
               "the stream should be queued");
        const size_t queued = writer.GetBytesUnsent();
        bool drained = false;
        writer.WatchDrain(queued - kBelow, [&drained] { drained = true; });
        // The peer takes a few MiB, then reads no more.
        size_t taken = 0;
        std::vector<char> buffer(65536);
        // The loop runs between the reads, so that the writer hands on what the system takes.
        for (int turns = 0; taken < kTaken && turns < 6000; ++turns) {
            MessageLoop::PumpFor(5);
            const ssize_t got = ::recv(fd, buffer.data(), std::min(buffer.size(), kTaken - taken), MSG_DONTWAIT);
            if (got > 0)
                taken += static_cast<size_t>(got);
        }
        MessageLoop::PumpUntil([&drained] { return drained; }, 30000);
        const size_t left = writer.GetBytesUnsent();
        ::close(fd);
        Assert(192, drained && left > 0,
               ("the drain watch should be called once the queue fell under its mark, before it emptied; the peer took " +
                std::to_string(taken) + " bytes, " + std::to_string(left) + " of " + std::to_string(queued) + " still wait" +
                (drained ? "" : ", and the watch was not called"))
                   .c_str());
    }

    void CheckPeerReset()
    {
        for (bool notify : {true, false}) {
            const int check = notify ? 160 : 165;
            Listener server;
            server.Listen(0, 5, "127.0.0.1");
            int fd = RawConnect(PortOf(server));
            MessageLoop::PumpUntil([&server] { return !server.clients.empty(); }, 30000);
            if (!Assert(check, fd >= 0 && server.clients.size() == 1, "a plain client was not accepted")) {
                if (fd >= 0)
                    ::close(fd);
                continue;
            }
            LineSocket& accepted = *server.clients[0];
            accepted.EnableNotifications(notify);
            Assert(check + 1, ::send(fd, "abc", 3, MSG_NOSIGNAL) == 3, "the plain client could not send");
            ResetClose(fd);
            char buffer[16];
            if (notify) {
                MessageLoop::PumpUntil([&accepted] { return accepted.closeNotes > 0; }, 30000);
            } else {
                int count = -1;
                WaitUnpumped([&] { return (count = accepted.Receive(buffer, sizeof(buffer))) == 0 || (count < 0 && accepted.GetLastError() != EWOULDBLOCK); }, 30000);
                Assert(check + 2, count == 0, "a reset read outside the loop did not read as the end");
                accepted.EnableNotifications(true);
                MessageLoop::PumpUntil([&accepted] { return accepted.closeNotes > 0; }, 30000);
            }
            MessageLoop::PumpFor(20);
            Assert(check + 3, accepted.closeNotes == 1, "a reset was not notified as one close");
            Assert(check + 4, accepted.Receive(buffer, sizeof(buffer)) == 0 && !accepted.IsConnected(),
                   "a reset connection did not read as closed");
        }
    }
    // A client that closed its end, and the server's last words to it: the client's system
    // answers them with a reset, so they can never be confirmed. The closed connection ends
    // then, rather than waiting out the linger time (a minute; at the program's end, its bound)
    // for a confirmation that never comes.
    void CheckResetWhileLingering()
    {
        Listener server;
        server.Listen(0, 5, "127.0.0.1");
        int fd = RawConnect(PortOf(server));
        MessageLoop::PumpUntil([&server] { return !server.clients.empty(); }, 30000);
        if (!Assert(13800, fd >= 0 && server.clients.size() == 1, "a plain client was not accepted"))
        {
            if (fd >= 0)
                ::close(fd);
            return;
        }
        sockaddr_in local{};
        socklen_t length = sizeof(local);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length);
        ino_t inode = 0;
        const int accepted = DescriptorTo(ntohs(local.sin_port), inode);
        LineSocket& client = *server.clients[0];
        // As the G-code ports keep a client that left, to tell it what became of its lines.
        client.KeepSendingAfterPeerEnd(true);
        ::close(fd);
        MessageLoop::PumpUntil([&client] { return client.closeNotes > 0; }, 30000);
        Assert(13801, accepted >= 0 && client.closeNotes == 1 && client.IsConnected(),
               "the client's end was not seen on the server's connection, kept open for sending");
        const std::string told(88, 'x');
        client.Send(told.data(), static_cast<int>(told.size()));
        client.Close();
        // Half the linger time: a connection still held then waits for all of it.
        const bool ended =
            MessageLoop::PumpUntil([&] { return DescriptorClosed(accepted, inode); }, Socket::LINGER_MILLISECONDS / 2);
        Assert(13802, ended, "the connection its peer reset was still held for a confirmation that never comes");
    }
};

VEK_REGISTER_UTEST(plSocketTest);
