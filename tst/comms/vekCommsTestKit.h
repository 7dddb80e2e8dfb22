#pragma once
// Shared pieces of the end-to-end tests of the TCP layer: free ports, a client socket on
// the message loop that collects what it receives, a server that records its events, a plain
// loopback listener for a test's own scripted servers, and the scratch files a test records a
// session to and reads back.

#include "plClock.h"
#include "plFileSystem.h"
#include "plMessageLoop.h"
#include "plSocket.h"
#include "plSystemInfo.h"
#include "vekClientSocket.h"
#include "vekConnection.h"
#include "vekIPServer.h"
#include "vekString.h"
#include "vekUTestPorts.h"
#include "vekUTestScratchFolder.h"

#include <arpa/inet.h>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <netinet/in.h>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace vekCommsTestKit {

// `count` different free ports for a test's own listeners (see vekUTestPorts).
inline std::vector<int> FreePorts(int count)
{
    std::vector<int> ports(static_cast<size_t>(count));
    vekUTestPorts::FindFree(ports.data(), count);
    return ports;
}

inline bool PumpUntil(const std::function<bool()>& condition, int milliseconds = 30000)
{
    const bool met = platform::MessageLoop::PumpUntil(condition, milliseconds);
    // Log rows wait for the loop's pause: written before the test looks at them.
    platform::MessageLoop::CallPausedNow();
    return met;
}

// Pumps until the server has at least `count` connections and has taken each on (a client
// that sends nothing is taken on once it has stayed a moment).
inline bool PumpUntilTakenOn(vekIPServer& server, int count)
{
    return PumpUntil(
        [&]
        {
            vekConnectionManager& connections = server.GetConnections();
            if (connections.GetCount() < count)
                return false;
            for (int i = 0; i < connections.GetCount(); ++i)
                if (connections.GetAt(i)->GetSocket() != nullptr && !connections.GetAt(i)->GetSocket()->IsTakenOn())
                    return false;
            return true;
        });
}

// "<the process's scratch folder>/orvane-<area>-<name>": a file of this process's test, in a
// folder private to the user that nobody else can have made or filled first.
inline std::string ScratchFile(const char* area, const char* name)
{
    return (vekUTestScratchFolder::GetProcessFolder() / ("orvane-" + std::string(area) + "-" + name).c_str())
        .GetString();
}

// The whole file; empty when it cannot be read.
inline std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A server that listens on 127.0.0.1 but never accepts, its queue full: a further connect to it
// neither completes nor fails, it waits (for the system's connect time-out) until the listener
// is closed.
class FullListener
{
public:
    ~FullListener()
    {
        CloseListener();
        if (m_filler >= 0)
            close(m_filler);
    }
    // The port, or 0 when the queue could not be filled.
    int Open()
    {
        const int listener = socket(AF_INET, SOCK_STREAM, 0);
        m_listener = listener;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (bind(listener, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(listener, 0) != 0 ||
            getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return 0;
        // A queue of length 0 holds one connection: this one fills it.
        m_filler = socket(AF_INET, SOCK_STREAM, 0);
        if (connect(m_filler, reinterpret_cast<sockaddr*>(&address), size) != 0)
            return 0;
        return ntohs(address.sin_port);
    }

    // From now on the port refuses connects.
    void CloseListener()
    {
        if (m_listener >= 0)
            close(m_listener);
        m_listener = -1;
    }

private:
    int m_listener = -1;
    int m_filler = -1;   // the connection that fills the queue
};

// A socket listening on the port of 127.0.0.1 with a queue of `backlog` connections (the port
// reused at once after an earlier listener on it ended); -1, with nothing left open, when the
// port cannot be had.
inline int ListenLoopback(int port, int backlog)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, backlog) != 0)
    {
        close(fd);
        return -1;
    }
    return fd;
}

// Waits (any thread) until a connect to the port of 127.0.0.1 has sent its first packet and
// waits for an answer; false after the time.
inline bool WaitConnectPending(int port, int milliseconds)
{
    char remote[32];
    std::snprintf(remote, sizeof remote, "0100007F:%04X", static_cast<unsigned>(port));
    const uint64_t end = platform::Clock::TickCount64() + static_cast<uint64_t>(milliseconds);
    while (platform::Clock::TickCount64() < end)
    {
        std::istringstream table(ReadFile("/proc/net/tcp"));
        std::string line;
        while (std::getline(table, line))
        {
            std::istringstream fields(line);
            std::string slot, local, peer, state;
            fields >> slot >> local >> peer >> state;
            if (peer == remote && state == "02")   // SYN_SENT
                return true;
        }
        platform::Clock::Sleep(5);
    }
    return false;
}


// A measuring client: connects to 127.0.0.1 and collects what it receives.
class Client : public platform::Socket
{
public:
    std::string received;
    bool closed = false;

    bool ConnectTo(int port) { return Connect("127.0.0.1", port, 3000); }
    bool SendText(const std::string& text) { return Send(text.data(), static_cast<int>(text.size())) == static_cast<int>(text.size()); }
    int LocalPort() const
    {
        std::string address;
        int port = 0;
        GetLocalName(address, port);
        return port;
    }

protected:
    void OnReceive(int) override
    {
        char buffer[65536];
        const int n = Receive(buffer, sizeof buffer);
        if (n > 0)
            received.append(buffer, static_cast<size_t>(n));
    }
    void OnClose(int) override { closed = true; }
};

// A plain server for clients under test: accepts every client into a Client.
class Acceptor : public platform::Socket
{
public:
    std::vector<std::unique_ptr<Client>> clients;

    int Open()
    {
        Listen(0, 5, "127.0.0.1");
        std::string address;
        int port = 0;
        GetLocalName(address, port);
        return port;
    }

protected:
    void OnAccept(int) override
    {
        auto client = std::make_unique<Client>();
        if (Accept(*client))
            clients.push_back(std::move(client));
    }
};

// A server that records every event code, with the description of removed connections.
class RecordingServer : public vekIPServer
{
public:
    std::vector<int> events;
    std::vector<int> failedPorts;
    std::vector<std::string> removed;
    std::function<void(int, void*)> reaction;

    void OnEvent(int code, void* data) override
    {
        events.push_back(code);
        if (code == EVENT_PORT_IN_USE)
            failedPorts.push_back(*static_cast<int*>(data));
        if (code == EVENT_REMOVED)
            removed.emplace_back(static_cast<EndedClient*>(data)->description.GetString());
        if (reaction)
            reaction(code, data);
    }

    int Count(int code) const
    {
        int n = 0;
        for (int event : events)
            n += event == code ? 1 : 0;
        return n;
    }
};

} // namespace vekCommsTestKit
