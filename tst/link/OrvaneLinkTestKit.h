#pragma once
// Shared pieces of the I++ proxy's end-to-end tests: the I++ server simulator as a child
// process, doubles of the main frame and its command log, a listening server that hands its
// events to the machine interface as the frame does, and a fixture that builds the "IPP"
// interface with the pass-through plug-in in front of the simulator on free ports.

#include "../comms/vekCommsTestKit.h"
#include "OrvaneFrameIF.h"
#include "OrvaneIPPInterface.h"
#include "OrvaneIPPMGR.h"
#include "OrvaneLogIF.h"
#include "plClock.h"
#include "plFileSystem.h"
#include "plProcess.h"
#include "plSystemInfo.h"
#include "plThread.h"
#include "plTimer.h"
#include "vekCommandWindowEntry.h"
#include "vekCommsConfig.h"
#include "vekConfig.h"
#include "vekIPServer.h"
#include "vekUTestIPPSimulator.h"
#include "vekUTestScratchFolder.h"
#include "vekzolProxyMGR.h"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace OrvaneLinkTestKit {

using vekCommsTestKit::Client;
using vekCommsTestKit::FreePorts;
using vekCommsTestKit::PumpUntil;

using vekCommsTestKit::FullListener;
using vekCommsTestKit::ReadFile;
using vekCommsTestKit::WaitConnectPending;

inline void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
}

// A scratch folder of this process inside its private one (no other account can have made it
// or put anything in it first).
inline std::string ScratchFolder()
{
    static std::string folder;
    if (folder.empty())
    {
        folder = (vekUTestScratchFolder::GetProcessFolder() / "orvane-link").GetString();
        mkdir(folder.c_str(), 0700);
    }
    return folder;
}

// The program folder's configuration file, which the plug-ins read, holds the text while the
// object lives. A configuration already there (any letter case, as a run of the program
// leaves it) is the file written: it gets its own text back afterwards. What was there is
// first kept in a record beside it, with this process's id, which goes when the object
// goes; a test killed in between leaves the record, and the next object (or the next test
// program to start) puts the old state back from it, so a killed test never leaves its
// configuration to the program or to the tests after it.
class ProgramFolderConfig
{
public:
    explicit ProgramFolderConfig(const std::string& text) : m_path(ConfigPath())
    {
        RestoreAfterKilledTest();
        std::ifstream existing(m_path, std::ios::binary);
        m_existed = existing.good();
        if (m_existed)
            m_kept.assign(std::istreambuf_iterator<char>(existing), std::istreambuf_iterator<char>());
        WriteFile(RecordPath(m_path), std::to_string(static_cast<long>(getpid())) + (m_existed ? " kept\n" : " absent\n") + m_kept);
        WriteFile(m_path, text);
    }
    ~ProgramFolderConfig()
    {
        if (m_existed)
            WriteFile(m_path, m_kept);
        else
            std::remove(m_path.c_str());
        std::remove(RecordPath(m_path).c_str());
    }
    ProgramFolderConfig(const ProgramFolderConfig&) = delete;
    ProgramFolderConfig& operator=(const ProgramFolderConfig&) = delete;

    const std::string& GetPath() const { return m_path; }

    // Puts back the configuration a killed test's record holds; a record of a process that
    // still runs is left to it. True when something was put back.
    static bool RestoreAfterKilledTest()
    {
        const std::string path = ConfigPath();
        const std::string record = ReadFile(RecordPath(path));
        const size_t lineEnd = record.find('\n');
        if (lineEnd == std::string::npos)
            return false;
        const long owner = std::atol(record.c_str());
        if (owner > 0 && owner != static_cast<long>(getpid()) && kill(static_cast<pid_t>(owner), 0) == 0)
            return false;
        if (record.compare(0, lineEnd, std::to_string(owner) + " kept") == 0)
            WriteFile(path, record.substr(lineEnd + 1));
        else
            std::remove(path.c_str());
        std::remove(RecordPath(path).c_str());
        return true;
    }

private:
    std::string m_path;
    bool m_existed = false;
    std::string m_kept;

    static std::string ConfigPath()
    {
        return platform::FileSystem::ResolveIgnoringCase(std::string(vekConfig::GetConfigDirectory().GetString()) +
                                                         "orvane.cfg");
    }
    static std::string RecordPath(const std::string& config) { return config + ".before-test"; }
};

// The simulator on a port, started and ended by the test.
class Simulator : public vekUTestIPPSimulator
{
public:
    Simulator() : vekUTestIPPSimulator(VEK_IPPSIM) {}
};

class FrameDouble : public OrvaneFrameIF
{
public:
    std::vector<std::string> reports;
    std::string fileToOpen;
    std::string folderToChoose;     // the folder dialog's answer; empty: cancelled
    std::vector<std::string> folderQuestions;   // title and initial folder of each folder dialog
    int timerPeriod = -1;   // -1 while timer 1 is off

    void SetTimer(int id, int milliseconds) override
    {
        if (id == 1)
            timerPeriod = milliseconds;
    }
    void KillTimer(int id) override
    {
        if (id == 1)
            timerPeriod = -1;
    }
    void ShowReport(const vekString& file, const char* tab) override { reports.emplace_back(file.GetString()); }
    vekString AskOpenFile(const char*, const char*, const char*, const char*, bool) override
    {
        return vekString(fileToOpen.c_str());
    }
    vekString AskFolder(const char* title, const char* initial) override
    {
        folderQuestions.push_back(std::string(title) + "|" + initial);
        return vekString(folderToChoose.c_str());
    }
};

class LogDouble : public OrvaneLogIF
{
public:
    std::vector<std::vector<std::string>> rows;
    bool countOnly = false;
    long count = 0;
    int clears = 0;

    void AddEntry(const vekCommandWindowEntry& entry) override
    {
        ++count;
        if (countOnly)
            return;
        std::vector<std::string> row;
        for (int i = 0; i < entry.GetCount(); ++i)
            row.emplace_back(entry.GetString(i).GetString());
        rows.push_back(row);
    }
    void Clear() override
    {
        ++clears;
        rows.clear();
    }

    // Rows whose column `column` is exactly `text`.
    int Count(size_t column, const std::string& text) const
    {
        int n = 0;
        for (const auto& row : rows)
            n += row.size() > column && row[column] == text ? 1 : 0;
        return n;
    }
    // The message texts ("*M*" rows, third column) in order.
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> texts;
        for (const auto& row : rows)
        {
            if (row.size() > 2 && row[0] == "*M*")
                texts.push_back(row[2]);
        }
        return texts;
    }
    bool HasRow(const std::vector<std::string>& start) const
    {
        for (const auto& row : rows)
        {
            if (row.size() >= start.size() && std::equal(start.begin(), start.end(), row.begin()))
                return true;
        }
        return false;
    }
};

// The frame's listening server: its events go to the machine interface.
class FrameServer : public vekIPServer
{
public:
    OrvaneInterface* machine = nullptr;
    void OnEvent(int code, void* data) override
    {
        if (machine != nullptr)
            machine->OnEvent(code, data);
    }
};

struct Settings
{
    int downstreamPort = 0;
    std::string plugin = VEK_PASSTHROUGH_PLUGIN;
    std::string rules;      // rule lines of the pass-through plug-in
    int retries = 0;
    double retryInterval = 0.1;
    int clientPorts = 1;
    bool trace = false;
};

// The "IPP" interface as the frame builds it, polled once so that it listens.
class Proxy
{
public:
    explicit Proxy(const Settings& settings)
    {
        const std::string folder = ScratchFolder();
        ports = FreePorts(settings.clientPorts);
        for (int port : ports)
        {
            server.GetPorts().Add(port);
            vekCommsConfig::WriteString("SERVER", std::to_string(port).c_str(), "IPLUSPLUS");
        }
        rulesPath = folder + "/rules.txt";
        WriteFile(rulesPath, settings.rules);
        setenv("VEK_PASSTHROUGH_RULES", rulesPath.c_str(), 1);
        tracePath = folder + "/trace.txt";
        std::remove(tracePath.c_str());
        if (settings.trace)
            setenv("VEK_PASSTHROUGH_TRACE", tracePath.c_str(), 1);
        else
            unsetenv("VEK_PASSTHROUGH_TRACE");

        configPath = folder + "/orvane-link.cfg";
        std::ostringstream config;
        config << "[IPP]\r\nHOST=127.0.0.1\r\nPORT=" << settings.downstreamPort << "\r\nRETRY=" << settings.retries
               << "\r\nRETRYINTERVAL=" << settings.retryInterval << "\r\nPlugIn1=" << settings.plugin
               << "\r\nPollTime=50\r\n[Comparator]\r\nDiagDir=" << folder << "\r\n[MasterData]\r\nDefaultPath=" << folder
               << "\r\n";
        WriteFile(configPath, config.str());
        m_previousConfig = vekConfig::GetDefaultFile().GetString();
        vekConfig::SetDefaultFile(configPath.c_str());

        machine = std::make_unique<OrvaneIPPInterface>("IPP", 1, &server);
        server.machine = machine.get();
        machine->Initialise(&frame, &log, false, nullptr);
        machine->OnTimer(1);
    }
    ~Proxy()
    {
        machine.reset();
        server.machine = nullptr;
        for (int port : ports)
            vekCommsConfig::RemoveKey("SERVER", std::to_string(port).c_str());
        vekConfig::SetDefaultFile(m_previousConfig.c_str());
    }

    OrvaneIPPMGR& Manager() { return *machine->GetProxyMGR(); }

    // A client connected to a proxy port, accepted and taken on (a silent client is taken on
    // once it has stayed a moment).
    std::unique_ptr<Client> Connect(int which = 0)
    {
        auto client = std::make_unique<Client>();
        const int before = server.GetConnections().GetCount();
        client->ConnectTo(ports[static_cast<size_t>(which)]);
        vekCommsTestKit::PumpUntilTakenOn(server, before + 1);
        return client;
    }

    FrameServer server;
    FrameDouble frame;
    LogDouble log;
    std::unique_ptr<OrvaneIPPInterface> machine;
    std::vector<int> ports;
    std::string rulesPath;
    std::string tracePath;
    std::string configPath;

private:
    std::string m_previousConfig;
};

// A client on a plain blocking socket: it connects and sends before the program has even
// accepted it, and reads without waiting.
class RawClient
{
public:
    ~RawClient() { Close(); }
    bool ConnectAndSend(int port, const std::string& text) { return ConnectAndSendTo("127.0.0.1", port, text); }
    // The same to another address of this host (an interface of a test's own network).
    bool ConnectAndSendTo(const std::string& host, int port, const std::string& text)
    {
        m_fd = socket(AF_INET, SOCK_STREAM, 0);
        if (m_receiveBuffer > 0)
            setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &m_receiveBuffer, sizeof m_receiveBuffer);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        if (inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1 ||
            connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            return false;
        return text.empty() || send(m_fd, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
    }
    // The system's receive buffer of the connection made next (a small one: a reader whose
    // system holds little of what waits for it); 0, as before it is set: the system's own.
    void SetReceiveBuffer(int bytes) { m_receiveBuffer = bytes; }
    bool Send(const std::string& text)
    {
        return send(m_fd, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
    }
    // Reads what waits; answers everything received so far.
    const std::string& Poll()
    {
        char buffer[4096];
        ssize_t n;
        while (m_fd >= 0 && (n = recv(m_fd, buffer, sizeof buffer, MSG_DONTWAIT)) > 0)
            m_received.append(buffer, static_cast<size_t>(n));
        if (m_fd >= 0 && n == 0)
            m_closed = true;
        return m_received;
    }
    // Reads at most `limit` bytes of what waits; answers everything received so far.
    const std::string& PollSome(size_t limit)
    {
        char buffer[4096];
        ssize_t n = -1;
        for (size_t taken = 0; m_fd >= 0 && taken < limit; taken += static_cast<size_t>(n)) {
            n = recv(m_fd, buffer, std::min(sizeof buffer, limit - taken), MSG_DONTWAIT);
            if (n <= 0)
                break;
            m_received.append(buffer, static_cast<size_t>(n));
        }
        if (m_fd >= 0 && n == 0)
            m_closed = true;
        return m_received;
    }
    // True once the other end closed the link (seen by Poll).
    bool IsClosed() const { return m_closed; }
    // Waits up to the time for bytes to read (or the end of the link).
    bool WaitReadable(int milliseconds) const
    {
        pollfd watch{m_fd, POLLIN, 0};
        return m_fd >= 0 && poll(&watch, 1, milliseconds) == 1;
    }
    // The connection's descriptor, for a test that writes on it itself (-1 when closed).
    int Descriptor() const { return m_fd; }
    // The port of this end, which the other end sees as the peer's.
    int LocalPort() const
    {
        sockaddr_in address{};
        socklen_t length = sizeof address;
        getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length);
        return ntohs(address.sin_port);
    }
    void Close()
    {
        if (m_fd >= 0)
            close(m_fd);
        m_fd = -1;
    }
    // Reads what has come (waiting up to `milliseconds` for it) into `got`, apart from what
    // Poll keeps: true once the link has ended, `failure` then holding the error that ended it
    // (0 for a clean end, ECONNRESET for a reset).
    bool ReadToEnd(std::string& got, int& failure, int milliseconds = 100)
    {
        char buffer[65536];
        pollfd watch{m_fd, POLLIN, 0};
        poll(&watch, 1, milliseconds);
        for (;;)
        {
            const ssize_t n = recv(m_fd, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n > 0)
            {
                got.append(buffer, static_cast<size_t>(n));
                continue;
            }
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
                return false;
            failure = n < 0 ? errno : 0;
            return true;
        }
    }
    // Ends the sending side only (the other end reads the end of the stream); reading goes on.
    bool FinishSending() { return m_fd >= 0 && shutdown(m_fd, SHUT_WR) == 0; }
    // Closes with a reset instead of an orderly end.
    void Reset()
    {
        if (m_fd < 0)
            return;
        const linger now{1, 0};
        setsockopt(m_fd, SOL_SOCKET, SO_LINGER, &now, sizeof now);
        Close();
    }

private:
    int m_fd = -1;
    int m_receiveBuffer = 0;
    bool m_closed = false;
    std::string m_received;
};

// A client that reads all the time on a thread of its own, at first slowly: for `slowFor`
// it takes at most `chunk` bytes, then pauses; afterwards it takes all that waits. It reads
// until it has `expected` bytes, its link ends or it is stopped; the client is the caller's
// again once it is stopped.
class SlowReader
{
public:
    SlowReader(RawClient& client, size_t expected, size_t chunk, std::chrono::milliseconds pause,
               std::chrono::milliseconds slowFor)
    {
        const auto slowUntil = std::chrono::steady_clock::now() + slowFor;
        m_thread.Start(
            [this, &client, expected, chunk, pause, slowUntil]
            {
                while (!m_stop && m_received < expected && !client.IsClosed())
                {
                    client.WaitReadable(100);
                    if (std::chrono::steady_clock::now() < slowUntil)
                    {
                        m_received = client.PollSome(chunk).size();
                        std::this_thread::sleep_for(pause);
                    }
                    else
                    {
                        m_received = client.Poll().size();
                    }
                }
                m_ended = true;
            });
    }
    ~SlowReader() { Stop(); }
    SlowReader(const SlowReader&) = delete;
    SlowReader& operator=(const SlowReader&) = delete;

    // True once it has stopped reading on its own.
    bool HasEnded() const { return m_ended; }
    size_t GetReceived() const { return m_received; }
    // Stops the reading and waits for its thread.
    void Stop()
    {
        m_stop = true;
        m_thread.Wait();
    }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_ended{false};
    std::atomic<size_t> m_received{0};
    platform::Thread m_thread;
};

// Waits until the client has received exactly `expected` (or more) and answers what it got.
inline bool WaitReceived(Client& client, size_t bytes, int milliseconds = 30000)
{
    return PumpUntil([&] { return client.received.size() >= bytes; }, milliseconds);
}

// The text with its line ends shown as \r and \n, cut after 400 characters: for a check's message.
inline std::string Visible(const std::string& text)
{
    std::string out;
    for (char c : text)
    {
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out.size() > 400 ? out.substr(0, 400) + "..." : out;
}

// The data lines among a tag's answer lines, without their "# ".
inline std::vector<std::string> DataLines(const std::vector<std::string>& lines)
{
    std::vector<std::string> data;
    for (const std::string& line : lines)
        if (line.compare(0, 2, "# ") == 0)
            data.push_back(line.substr(2));
    return data;
}

// A script body that never returns, as the links run it: the file `mark` appears once the body
// has begun, then it loops (bounded at 45 s, so that a program the loop holds still ends the
// test). Its kind: "LOOP" counts for ever, "REGEX" matches without /g for ever, "EVALLOOP"
// loops inside an eval that is tried again whenever it dies, "READ" waits in a read of a socket
// nobody writes to, named by a hash element (its wait bounded by the socket's receive time-out),
// "PRINT" waits in a buffered print of 4 MB to a socket nobody reads, then in the flush of what
// its handle holds as the run closes it (each wait bounded by the socket's send time-out),
// "PIPED" loops after a piped open of a command of 60 s, whose close as the run unwinds would
// wait for it, "CHILDWAIT" waits with waitpid for a child of open "-|" that sleeps 60 s,
// "SYSTEM" waits in system for a shell's pipeline of two commands of 45 s.
struct NeverReturningCase
{
    const char* kind; // as NeverReturningBody takes it
    int signal;       // the stop signal that ends it
    int check;        // 0: the row's checks follow the row before; else its own first check
};

// Each kind of body that never returns, with one of the program's stop signals each.
inline std::vector<NeverReturningCase> NeverReturningCases()
{
    return {{"LOOP", SIGTERM, 0},    {"REGEX", SIGINT, 0},     {"EVALLOOP", SIGHUP, 0},  {"READ", SIGTERM, 0},
            {"PRINT", SIGHUP, 6300}, {"PIPED", SIGTERM, 8460}, {"CHILDWAIT", SIGINT, 0}, {"SYSTEM", SIGTERM, 11600}};
}

inline std::string NeverReturningBody(const std::string& kind, const std::string& mark)
{
    std::string body = "{ if (open(my $mark, '>', '" + mark + "')) { close($mark); } my $end = time + 45; ";
    if (kind == "LOOP")
        body += "my $i = 0; while ($i >= 0) { $i++; last if time > $end; } ";
    else if (kind == "REGEX")
        body += "my $l = 'G01 X1 Y2'; while ($l =~ /([XYZ])\\s*(\\d+)/) { last if time > $end; } ";
    else if (kind == "READ")
        body += "use Socket; socketpair(my $x, my $y, AF_UNIX, SOCK_STREAM, PF_UNSPEC) or die \"no socket pair: $!\"; "
                "setsockopt($x, SOL_SOCKET, SO_RCVTIMEO, pack('l!l!', 45, 0)); my %h = (fh => $x); my $in; "
                "read($h{fh}, $in, 64); ";
    else if (kind == "PRINT")
        body += "use Socket; socketpair(my $x, my $y, AF_UNIX, SOCK_STREAM, PF_UNSPEC) or die \"no socket pair: $!\"; "
                "setsockopt($x, SOL_SOCKET, SO_SNDTIMEO, pack('l!l!', 45, 0)); my %h = (fh => $x); "
                "print { $h{fh} } 'z' x 4000000; ";
    else if (kind == "PIPED")
        body += "open(my $p, '|-', 'sleep 60') or die \"no command: $!\"; my $i = 0; "
                "while ($i >= 0) { $i++; last if time > $end; } ";
    else if (kind == "CHILDWAIT")
        body += "my $pid = open(my $fh, '-|'); die \"no child: $!\" unless defined $pid; "
                "if (!$pid) { sleep 60; exit 0; } waitpid($pid, 0); ";
    else if (kind == "SYSTEM")
        body += "system('sh', '-c', 'sleep 45 | sleep 45'); ";
    else
        body += "while (time <= $end) { eval { my $i = 0; while ($i >= 0) { $i++; last if time > $end; } }; } ";
    return body + "}";
}

// Runs the program's loop, `poll` called every 40 ms as a frame's timer calls its link, until a
// stop signal ends it: `signal` goes to this process 3 s after the file `mark` appears (the
// script's body runs by then). Answers the seconds from the signal to the loop's end, negative
// when the mark never came (the loop is ended after 150 s in any case).
inline double SecondsFromSignalToEnd(const std::string& mark, int signal, const std::function<void()>& poll)
{
    std::remove(mark.c_str());
    using Clock = std::chrono::steady_clock;
    std::atomic<bool> sent{false};
    Clock::time_point signalled;
    platform::Thread killer;
    killer.Start(
        [&]
        {
            const Clock::time_point end = Clock::now() + std::chrono::seconds(60);
            while (access(mark.c_str(), F_OK) != 0 && Clock::now() < end)
                usleep(10 * 1000);
            if (access(mark.c_str(), F_OK) != 0)
            {
                platform::MessageLoop::Quit(0);
                return;
            }
            std::this_thread::sleep_for(std::chrono::seconds(3));
            signalled = Clock::now();
            sent = true;
            kill(getpid(), signal);
        });
    platform::Timer ticks;
    std::function<void()> tick = [&]
    {
        poll();
        ticks.Start(40, tick);
    };
    ticks.Start(40, tick);
    platform::Timer limit;
    limit.Start(150000, [] { platform::MessageLoop::Quit(0); });
    platform::MessageLoop::Run();
    const Clock::time_point ended = Clock::now();
    ticks.Stop();
    limit.Stop();
    killer.Wait();
    return sent ? std::chrono::duration<double>(ended - signalled).count() : -1.0;
}

} // namespace OrvaneLinkTestKit
