#pragma once
// Shared pieces of the Mill link's end-to-end tests: the "Mill" machine interface as the frame
// builds it (its configuration naming a machine script, a listening server on a free port, a
// log, a progress indicator and an event recorder), and the lines a recording simulator got.

#include "OrvaneLinkTestKit.h"
#include "OrvaneMillInterface.h"
#include "vekCallbackInfo.h"
#include "vekCommsConfig.h"
#include "vekDoubleArray.h"
#include "vekEventHDLR.h"
#include "vekMillServerEvents.h"
#include "vekProgressBase.h"
#include "vekUTest.h"
#include "vekUTestMillConfig.h"

#include <sstream>
#include <string>
#include <vector>

namespace OrvaneMillTestKit {

using namespace OrvaneLinkTestKit;

inline int g_progressCalls = 0;

inline int CountProgress(vekCallbackInfo& info)
{
    if (info.GetId() == OrvaneMillInterface::CODE_PROGRESS)
        ++g_progressCalls;
    return 0;
}

// The frame's progress indicator: what a program run shows.
class ProgressDouble : public vekProgressBase
{
public:
    std::vector<std::string> calls;
    void Begin(const vekString& text, int low, int high, bool show) override
    {
        calls.push_back(std::string("begin ") + text.GetString() + " " + std::to_string(low) + " " + std::to_string(high));
    }
    void SetText(const vekString& text) override {}
    void End() override { calls.push_back("end"); }
    int SetPosition(int position) override
    {
        calls.push_back(std::to_string(position));
        return 0;
    }
};

// Records the codes that reach the event manager.
class CodeRecorder : public vekEventHDLR
{
public:
    std::vector<int> codes;
    // The values of each speed and acceleration record.
    std::vector<std::vector<double>> moveParameters;
    int HandleEvent(vekCallbackInfo& info) override
    {
        codes.push_back(info.GetId());
        if (info.GetId() == vekMillServerEvents::CODE_MOVE_PARAMETERS && info.GetData() != nullptr)
        {
            const auto* values = static_cast<const vekDoubleArray*>(info.GetData());
            std::vector<double> copy;
            for (int i = 0; i < values->GetCount(); ++i)
                copy.push_back(*values->GetAt(i));
            moveParameters.push_back(copy);
        }
        return 0;
    }
};

// The lines of a recorded text, each without its line end.
inline std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    std::string line;
    while (std::getline(stream, line))
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

inline std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text.size() > 1500 ? text.substr(0, 1500) + "..." : text;
}

// The command texts (behind the tag) of the lines from `from` on.
inline std::vector<std::string> Commands(const std::vector<std::string>& lines, size_t from)
{
    std::vector<std::string> commands;
    for (size_t i = from; i < lines.size(); ++i)
        commands.push_back(lines[i].size() > 6 ? lines[i].substr(6) : lines[i]);
    return commands;
}

// The Mill interface as the frame builds it, connected and listening.
class MillSession
{
public:
    MillSession(vekUTest* test, int serverPort, const std::string& script = "mill/MillMachine.pl")
        : config(test,
                 ("HOST=127.0.0.1\r\nPORT=" + std::to_string(serverPort) + "\r\nRETRY=0\r\nRETRYINTERVAL=0.1\r\nPollTime=50\r\n")
                     .c_str(),
                 script.c_str()),
          machine("Mill", 1, &progress, &server)
    {
        port = FreePorts(1)[0];
        server.GetPorts().Add(port);
        vekCommsConfig::WriteString("SERVER", std::to_string(port).c_str(), "IPLUSPLUS");
        server.machine = &machine;
        machine.Initialise(&frame, &log, false, CountProgress);
        machine.OnEvent(OrvaneMillInterface::CODE_REGISTER_HANDLER, &recorder);
    }
    ~MillSession()
    {
        server.machine = nullptr;
    }

    bool Connect()
    {
        unsigned char connected = 0;
        machine.OnEvent(OrvaneMillInterface::CODE_CONNECT, &connected);
        if (connected != 0)
            machine.OnTimer(1);
        return connected != 0;
    }

    std::unique_ptr<Client> ConnectClient()
    {
        auto client = std::make_unique<Client>();
        client->ConnectTo(port);
        vekCommsTestKit::PumpUntilTakenOn(server, 1);
        return client;
    }

    // Every log row, columns joined by " | ", one per line.
    std::string Rows() const
    {
        std::string text;
        for (const auto& row : log.rows)
        {
            for (const auto& column : row)
                text += column + " | ";
            text += "\n";
        }
        return text;
    }

    bool Logged(const char* text) const
    {
        for (const auto& row : log.rows)
            for (const auto& column : row)
                if (column.find(text) != std::string::npos)
                    return true;
        return false;
    }

    vekUTestMillConfig config;
    ProgressDouble progress;
    FrameServer server;
    FrameDouble frame;
    LogDouble log;
    CodeRecorder recorder;
    OrvaneMillInterface machine;
    int port = 0;
};


} // namespace OrvaneMillTestKit
