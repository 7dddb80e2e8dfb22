#pragma once
// Shared pieces of the end-to-end tests of the TCP layer: free ports, a client socket on
// the message loop that collects what it receives, a server that records its events, and
// the scratch files a test records a session to and reads back.

#include "plFileSystem.h"
#include "plMessageLoop.h"
#include "plSocket.h"
#include "plSystemInfo.h"
#include "vekIPServer.h"
#include "vekString.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace vekCommsTestKit {

// `count` different ports that were free a moment ago.
inline std::vector<int> FreePorts(int count)
{
    std::vector<platform::Socket> probes(static_cast<size_t>(count));
    std::vector<int> ports;
    for (platform::Socket& probe : probes)
    {
        std::string address;
        int port = 0;
        probe.Listen(0, 1, "127.0.0.1");
        probe.GetLocalName(address, port);
        ports.push_back(port);
    }
    return ports;
}

inline bool PumpUntil(const std::function<bool()>& condition, int milliseconds = 30000)
{
    const bool met = platform::MessageLoop::PumpUntil(condition, milliseconds);
    // Log rows wait for the loop's pause: written before the test looks at them.
    platform::MessageLoop::CallPausedNow();
    return met;
}

// "<temporary folder>/orvane-<area>-<process id>-<name>": a file of this process's test.
inline std::string ScratchFile(const char* area, const char* name)
{
    char path[256];
    std::snprintf(path, sizeof path, "%s/orvane-%s-%u-%s", platform::FileSystem::GetTempFolder().c_str(), area,
                  static_cast<unsigned>(platform::SystemInfo::GetProcessId()), name);
    return path;
}

// The whole file; empty when it cannot be read.
inline std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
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
            removed.emplace_back(static_cast<vekString*>(data)->GetString());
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
