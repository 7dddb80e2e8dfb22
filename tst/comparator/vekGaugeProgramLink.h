#pragma once
// The gauge through the real orvane program for the randomized sequences and the tests of
// their steps: the test is the client on the program's port, and a scripted I++ server of its
// own on the downstream side answers what the program forwards (see vekGaugeCycleModel.h).

#include "vekGaugeCycleModel.h"

#include "../comms/vekCommsTestKit.h"
#include "../vekOrvaneProgram.h"

#include "vekUTest.h"

#include <algorithm>
#include <csignal>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vekGaugeCycle
{

using vekOrvaneProgram::Ticks;

// The longest wait for one answer of the program (a busy machine); also how long a command
// whose answer the program holds is waited for.
constexpr int WAIT_MS = 30000;
// The tag of the line that shows everything before it has come back.
inline const std::string SETTLE_TAG = "09999";

// The program's configuration for the comparator plug-in (plain or gauge) between a client
// port and the scripted server's port, its masters kept in the folder.
inline std::string ComparatorConfiguration(bool gauge, int clientPort, int serverPort, const std::string& masters)
{
    const char* section = gauge ? "Gage" : "IPP";
    std::ostringstream config;
    config << "[Connection]\nMachineType=" << section << "\n[SERVER]\nPORTS=" << clientPort << "\n"
           << clientPort << "=IPLUSPLUS\n[" << section << "]\nHOST=127.0.0.1\nPORT=" << serverPort
           << "\nRETRY=0\nRETRYINTERVAL=0.2\nPollTime=5\nPlugIn1=" << VEK_COMPARE_PLUGIN
           << "\n[Logging]\nEnable=false\n[Comparator]\nGageMode=" << (gauge ? "true" : "false")
           << "\n[MasterData]\nDefaultPath=" << masters << "\n";
    return config.str();
}

class ProgramLink : public Link
{
public:
    explicit ProgramLink(int listener, int clientPort) : m_listener(listener), m_clientPort(clientPort) {}
    ~ProgramLink() override { CloseServer(); }

    // A new client for every sequence; the comparator reset, as a new gauge.
    std::string Open() override
    {
        if (!Connect())
            return "the client could not connect to the program";
        std::vector<std::string> got;
        // The program takes a new client's commands once its session has started.
        if (Command("00001 StartSession()", got))
            Response("00001 &\r\n00001 %", got);
        WaitClient("00001", got);
        if (!Command("00002 YQCompare(State(Reset), Action(Reset))", got) && !WaitClient("00002", got))
        {
            std::string seen;
            for (const std::string& line : got)
                seen += line + " | ";
            for (const std::string& line : m_atServer)
                seen += "server got: " + line + " | ";
            return "the program did not answer the reset: " + seen;
        }
        // The sequence starts with a client of its own.
        EndSession(false);
        return std::string();
    }

    // Waits until the program sent the command on or answered it. An answer the program holds
    // behind commands still at the server comes only once they are served: that wait ends at
    // its deadline, the command not sent on.
    bool Command(const std::string& line, std::vector<std::string>& got) override
    {
        const std::string tag = line.substr(0, 5);
        m_completed.erase(tag);
        m_client->Send(line + "\r\n");
        if (line.compare(6, 9, "YQCompare") == 0)
        {
            Collect(got);
            return false;
        }
        const uint64_t end = Ticks() + WAIT_MS;
        while (Ticks() < end)
        {
            Pump(5);
            for (auto at = m_atServer.begin(); at != m_atServer.end(); ++at)
                if (at->compare(0, 5, tag) == 0)
                {
                    m_atServer.erase(at);
                    Collect(got);
                    return true;
                }
            if (Collect(got, tag))
                return false;
        }
        return false;
    }

    // An event line is waited for at the client: the program has taken it before the client's
    // next command (a command it sends on ahead of the event would be one the event aborted).
    void Response(const std::string& line, std::vector<std::string>& got) override
    {
        const std::string text = line + "\r\n";
        if (m_server >= 0)
            send(m_server, text.data(), text.size(), MSG_NOSIGNAL);
        const size_t before = got.size();
        Collect(got);
        if (line.compare(0, 5, "E0000") != 0)
            return;
        const auto isEvent = [](const std::string& l) { return l.compare(0, 5, "E0000") == 0; };
        const uint64_t end = Ticks() + WAIT_MS;
        while (std::none_of(got.begin() + static_cast<std::ptrdiff_t>(before), got.end(), isEvent) && Ticks() < end)
        {
            Pump(5);
            Collect(got);
        }
    }

    void EndSession(bool) override
    {
        m_client->Close();
        Connect();
    }

    bool HasOperatorRun() const override { return false; }

    bool RefusesUnendedTags() const override { return true; }

    // A command the program passes on: once its completion is back, so is all before it.
    void Settle(std::vector<std::string>& got) override
    {
        m_completed.erase(SETTLE_TAG);
        m_client->Send(SETTLE_TAG + " IsHomed()\r\n");
        const uint64_t end = Ticks() + WAIT_MS;
        bool answered = false;
        while (Ticks() < end && !answered)
        {
            Pump(5);
            for (auto at = m_atServer.begin(); at != m_atServer.end(); ++at)
                if (at->compare(0, 5, SETTLE_TAG) == 0)
                {
                    m_atServer.erase(at);
                    Reply(SETTLE_TAG);
                    answered = true;
                    break;
                }
            Collect(got);
        }
        WaitClient(SETTLE_TAG, got);
    }

    // A command of the setup, which the server acknowledges and completes: the lines the client
    // got under its tag, without the tag.
    std::vector<std::string> Own(const std::string& tag, const std::string& text)
    {
        std::vector<std::string> got;
        if (Command(tag + " " + text, got))
            Response(tag + " &\r\n" + tag + " %", got);
        Settle(got);
        std::vector<std::string> lines;
        for (const std::string& line : got)
            if (line.compare(0, tag.size() + 1, tag + " ") == 0)
                lines.push_back(line.substr(tag.size() + 1));
        return lines;
    }

    // Lines the server got that were no command of a sequence (for a failure's text).
    const std::deque<std::string>& GetUnanswered() const { return m_atServer; }

private:
    int m_listener;
    int m_clientPort;
    int m_server = -1;
    std::string m_serverText;
    std::deque<std::string> m_atServer;
    std::unique_ptr<OrvaneLinkTestKit::RawClient> m_client = std::make_unique<OrvaneLinkTestKit::RawClient>();
    std::string m_clientText;
    size_t m_clientRead = 0;
    // Tags whose completion the client got and no wait has taken yet.
    std::set<std::string> m_completed;

    bool Connect()
    {
        m_clientText.clear();
        m_clientRead = 0;
        m_completed.clear();
        const uint64_t end = Ticks() + WAIT_MS;
        for (;;)
        {
            m_client = std::make_unique<OrvaneLinkTestKit::RawClient>();
            if (m_client->ConnectAndSend(m_clientPort, ""))
                return true;
            m_client->Close();
            if (Ticks() > end)
                return false;
            Pump(50);
        }
    }

    // The server acknowledges and completes the tag's command.
    void Reply(const std::string& tag)
    {
        const std::string reply = tag + " &\r\n" + tag + " %\r\n";
        if (m_server >= 0)
            send(m_server, reply.data(), reply.size(), MSG_NOSIGNAL);
    }

    void CloseServer()
    {
        if (m_server >= 0)
            close(m_server);
        m_server = -1;
    }

    // Takes a new server link (the program's latest) and what the server got.
    void Pump(int milliseconds)
    {
        pollfd watch[2] = {{m_listener, POLLIN, 0}, {m_server, POLLIN, 0}};
        if (poll(watch, m_server >= 0 ? 2 : 1, milliseconds) <= 0)
            return;
        if ((watch[0].revents & POLLIN) != 0)
        {
            const int fd = accept(m_listener, nullptr, nullptr);
            if (fd >= 0)
            {
                CloseServer();
                m_server = fd;
                m_serverText.clear();
            }
        }
        char buffer[4096];
        ssize_t n;
        while (m_server >= 0 && (n = recv(m_server, buffer, sizeof buffer, MSG_DONTWAIT)) > 0)
            m_serverText.append(buffer, static_cast<size_t>(n));
        for (size_t at; (at = m_serverText.find('\n')) != std::string::npos;)
        {
            std::string line = m_serverText.substr(0, at);
            m_serverText.erase(0, at + 1);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (!line.empty())
                m_atServer.push_back(line);
        }
    }

    // The client's new whole lines; true when one is the completion of the tag.
    bool Collect(std::vector<std::string>& got, const std::string& tag = std::string())
    {
        m_clientText = m_client->Poll();
        for (size_t at; (at = m_clientText.find('\n', m_clientRead)) != std::string::npos;)
        {
            std::string line = m_clientText.substr(m_clientRead, at - m_clientRead);
            m_clientRead = at + 1;
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.size() == 7 && line.compare(5, 2, " %") == 0)
                m_completed.insert(line.substr(0, 5));
            got.push_back(line);
        }
        return !tag.empty() && m_completed.erase(tag) == 1;
    }

    bool WaitClient(const std::string& tag, std::vector<std::string>& got)
    {
        const uint64_t end = Ticks() + WAIT_MS;
        while (Ticks() < end)
        {
            if (Collect(got, tag))
                return true;
            Pump(5);
        }
        return false;
    }
};

// The comparator (plain or gauge) through the real program in the folder: the shipped Data
// beside it, the scripted server listening on a free port, and the configuration between the
// two written, the masters kept in the folder given. The listener is closed when it goes.
class ComparatorProgram
{
public:
    ComparatorProgram(const vekOrvaneProgram::Folder& folder, bool gauge, const std::string& masters)
        : m_ports(vekCommsTestKit::FreePorts(2)), m_listener(vekCommsTestKit::ListenLoopback(m_ports[1], 4))
    {
        std::error_code error;
        std::filesystem::create_directory_symlink(std::filesystem::path(ORVANE_PROGRAM).parent_path() / "Data",
                                                  folder.File("Data"), error);
        vekOrvaneProgram::WriteText(folder.File("orvane.cfg"),
                                    ComparatorConfiguration(gauge, m_ports[0], m_ports[1], masters));
    }
    ~ComparatorProgram()
    {
        if (m_listener >= 0)
            close(m_listener);
    }
    ComparatorProgram(const ComparatorProgram&) = delete;
    ComparatorProgram& operator=(const ComparatorProgram&) = delete;

    bool IsListening() const { return m_listener >= 0; }
    int GetListener() const { return m_listener; }
    int GetClientPort() const { return m_ports[0]; }

    // Serves the test's steps on a client link of the program the test started: `started` says
    // whether it came up (a program that did not is killed). The link's session is started
    // and points are reported before the steps; afterwards the program must end on SIGTERM.
    // Each is a check of the test, numbered on from `check`; `mode` names the comparator.
    void Serve(vekUTest& test, int& check, const std::string& mode, vekOrvaneProgram::Child& program, bool started,
               const std::string& notStarted, const std::function<void(ProgramLink&)>& steps) const
    {
        if (!test.Assert(check++, started, notStarted.c_str()))
        {
            program.Kill();
            return;
        }
        {
            ProgramLink link(m_listener, m_ports[0]);
            const std::string opened = link.Open();
            if (test.Assert(check++, opened.empty(), opened.c_str()))
            {
                link.Own("00001", "StartSession()");
                link.Own("00002", "OnPtMeasReport(X(), Y(), Z(), IJK(), ER())");
                steps(link);
            }
        }
        test.Assert(check++, program.SignalEnded(SIGTERM),
                    ("the " + mode + " comparator should end on SIGTERM").c_str());
    }

private:
    std::vector<int> m_ports;
    int m_listener;
};

} // namespace vekGaugeCycle
