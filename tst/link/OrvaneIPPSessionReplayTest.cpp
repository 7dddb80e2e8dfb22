// Recorded I++ sessions played through the built program to a server that answers as the record
// did, one client after another on one port, on each road: the proxy alone and the proxy with a
// plug-in that passes every line unchanged, each lock-step (each command once the one before is
// complete) and pipelined (the whole session in one send). Some sessions end with a
// command the server never completes (a move report left running, a move or a point that never
// ends, a scan cut short), after which the client closes: the session after it is served all
// the same, every client gets its recorded answers byte for byte, and the server gets every
// command once, in order.

#include "../comms/vekCommsTestKit.h"
#include "../vekOrvaneProgram.h"
#include "OrvaneLinkTestKit.h"
#include "plThread.h"
#include "vekUTest.h"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace OrvaneIPPSessionReplay {

using namespace vekOrvaneProgram;

using OrvaneLinkTestKit::Visible;

// What a session may take, its wait for the port included: the README's bound on a client that
// is gone with a command open, and a margin for a loaded machine.
constexpr int kSessionMs = 30000;

// A way through the program: with a plug-in loaded (its file) or the proxy alone (none), the
// commands lock-step or pipelined.
struct Road
{
    const char* name;
    const char* plugin;
    bool pipelined;
};

const Road kRoads[] = {
    {"plain proxy, lock-step", nullptr, false},
    {"plain proxy, pipelined", nullptr, true},
    {"pass-through plug-in, lock-step", VEK_PASSTHROUGH_PLUGIN, false},
    {"pass-through plug-in, pipelined", VEK_PASSTHROUGH_PLUGIN, true},
};

// The program's configuration for the road: the plug-in goes in the proxy's section.
std::string RoadConfiguration(const Road& road, int clientPort, int serverPort)
{
    std::string configuration = ProxyConfiguration(clientPort, serverPort);
    if (road.plugin != nullptr)
        configuration.replace(configuration.find("RETRY=0"), 7, std::string("RETRY=0\nPlugIn1=") + road.plugin);
    return configuration;
}

// One command of a record and the lines the server answered to it.
struct Exchange
{
    std::string command;
    std::vector<std::string> answers;
    bool complete = false;   // its last answer is the completion
};

struct Session
{
    std::string name;
    std::vector<Exchange> exchanges;

    std::string Commands() const
    {
        std::string text;
        for (const Exchange& exchange : exchanges)
            text += exchange.command + "\r\n";
        return text;
    }
    std::string Answers() const
    {
        std::string text;
        for (const Exchange& exchange : exchanges)
            for (const std::string& answer : exchange.answers)
                text += answer + "\r\n";
        return text;
    }
};

// A record: rows "hh:mm:ss.mmm Received   <command>" and "hh:mm:ss.mmm Sent       <answer>".
Session Load(const std::filesystem::path& path)
{
    Session session;
    session.name = path.filename().string();
    std::ifstream in(path);
    for (std::string row; std::getline(in, row);) {
        if (row.size() < 24)
            continue;
        const std::string kind = row.substr(13, 8);
        const std::string text = row.substr(24);
        if (kind == "Received")
            session.exchanges.push_back({text, {}, false});
        else if (kind == "Sent    " && !session.exchanges.empty()) {
            session.exchanges.back().answers.push_back(text);
            session.exchanges.back().complete = text.size() == 7 && text.compare(5, 2, " %") == 0;
        }
    }
    return session;
}

// Answers each command line with the current session's recorded lines; records what came.
class RecordServer
{
public:
    ~RecordServer() { Stop(); }

    bool Start(int port)
    {
        m_listener = vekCommsTestKit::ListenLoopback(port, 8);
        if (m_listener < 0)
            return false;
        m_thread.Start([this] { Serve(); });
        return true;
    }
    void Stop()
    {
        m_stop = true;
        m_thread.Wait();
        for (Link& link : m_links)
            if (link.fd >= 0)
                ::close(link.fd);
        m_links.clear();
        if (m_listener >= 0)
            ::close(m_listener);
        m_listener = -1;
    }
    // The session whose record answers from now on; what came is forgotten.
    void Play(const Session* session)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_session = session;
        m_received.clear();
    }
    std::string Received()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_received;
    }

private:
    struct Link
    {
        int fd = -1;
        std::string input;
        std::string output;
    };

    void Serve()
    {
        while (!m_stop) {
            std::vector<pollfd> watch{{m_listener, POLLIN, 0}};
            for (const Link& link : m_links)
                watch.push_back({link.fd, static_cast<short>(POLLIN | (link.output.empty() ? 0 : POLLOUT)), 0});
            ::poll(watch.data(), watch.size(), 5);
            if ((watch[0].revents & POLLIN) != 0) {
                const int fd = ::accept(m_listener, nullptr, nullptr);
                if (fd >= 0)
                    m_links.push_back({fd, {}, {}});
            }
            for (size_t i = 0; i + 1 < watch.size() && i < m_links.size(); ++i) {
                Link& link = m_links[i];
                if ((watch[i + 1].revents & POLLOUT) != 0) {
                    const ssize_t n = ::send(link.fd, link.output.data(), link.output.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
                    if (n > 0)
                        link.output.erase(0, static_cast<size_t>(n));
                }
                if ((watch[i + 1].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
                    char buffer[65536];
                    const ssize_t n = ::recv(link.fd, buffer, sizeof buffer, MSG_DONTWAIT);
                    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) {
                        ::close(link.fd);
                        link.fd = -1;
                    } else if (n > 0) {
                        link.input.append(buffer, static_cast<size_t>(n));
                        Answer(link);
                    }
                }
            }
            m_links.erase(std::remove_if(m_links.begin(), m_links.end(), [](const Link& link) { return link.fd < 0; }),
                          m_links.end());
        }
    }

    void Answer(Link& link)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (size_t end; (end = link.input.find("\r\n")) != std::string::npos;) {
            const std::string line = link.input.substr(0, end);
            link.input.erase(0, end + 2);
            m_received += line + "\r\n";
            if (m_session == nullptr)
                continue;
            for (const Exchange& exchange : m_session->exchanges)
                if (exchange.command == line)
                    for (const std::string& answer : exchange.answers)
                        link.output += answer + "\r\n";
        }
    }

    int m_listener = -1;
    platform::Thread m_thread;
    std::atomic<bool> m_stop{false};
    std::vector<Link> m_links;
    std::mutex m_mutex;
    const Session* m_session = nullptr;
    std::string m_received;
};

// A client playing one session: its commands lock-step or at once; it reads until every
// recorded answer came, its link ends or the time runs out, then closes.
struct SessionClient
{
    std::string received;
    bool ended = false;

    bool Play(Child& program, int port, const Session& session, bool pipelined)
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd);
            return false;
        }
        const std::string expected = session.Answers();
        std::string output;
        size_t next = 0;
        size_t handed = 0;
        size_t owed = 0;   // bytes of answers owed before the next command goes, lock-step
        const bool inTime = program.WaitFor([&] {
            if (next < session.exchanges.size() && (pipelined || received.size() >= owed)) {
                const size_t count = pipelined ? session.exchanges.size() : next + 1;
                for (; next < count; ++next) {
                    output += session.exchanges[next].command + "\r\n";
                    for (const std::string& answer : session.exchanges[next].answers)
                        owed += answer.size() + 2;
                }
            }
            pollfd watch{fd, static_cast<short>(POLLIN | (handed < output.size() ? POLLOUT : 0)), 0};
            if (::poll(&watch, 1, 0) > 0) {
                if ((watch.revents & POLLOUT) != 0) {
                    const ssize_t n = ::send(fd, output.data() + handed, output.size() - handed, MSG_NOSIGNAL | MSG_DONTWAIT);
                    if (n > 0)
                        handed += static_cast<size_t>(n);
                }
                if ((watch.revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
                    char buffer[65536];
                    const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
                    if (n > 0)
                        received.append(buffer, static_cast<size_t>(n));
                    else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
                        ended = true;
                }
            }
            return ended || received.size() >= expected.size();
        }, kSessionMs);
        ::close(fd);
        return inTime;
    }
};

class OrvaneIPPSessionReplayTest : public vekUTest
{
public:
    bool Run() override
    {
        std::vector<std::filesystem::path> files;
        for (const auto& entry :
             std::filesystem::directory_iterator(std::string(ORVANE_SOURCE_DIR) + "/tst/data/OrvaneIPPSessionReplayTest"))
            files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        std::vector<Session> sessions;
        for (const auto& file : files)
            sessions.push_back(Load(file));
        if (!Assert(1, sessions.size() >= 2, "the recorded sessions should be there"))
            return false;
        Folder folder("OrvaneIPPSessionReplayTest");
        if (!Assert(2, folder.IsValid(), "no program folder"))
            return false;
        const std::vector<int> ports = vekCommsTestKit::FreePorts(2);
        RecordServer server;
        if (!Assert(3, server.Start(ports[1]), "the recording's server should listen"))
            return false;
        // No rule file: the plug-in passes every line as it came. Its trace, written when the
        // program ends, shows that the lines went through it.
        const std::string trace = folder.File("plug-in-trace.txt");
        unsetenv("VEK_PASSTHROUGH_RULES");
        setenv("VEK_PASSTHROUGH_TRACE", trace.c_str(), 1);
        for (const Road& road : kRoads)
        {
            // Each road has a program of its own: one that wedges fails the first session it
            // holds up, not every later one.
            folder.WriteConfiguration(RoadConfiguration(road, ports[0], ports[1]));
            std::filesystem::remove(trace);
            Child program(folder);
            program.Start({});
            if (!Assert(4, program.WaitReady() && program.WaitOutput("Started listening", 30000),
                        (std::string(road.name) + ": the proxy should start and listen; output: " + program.GetOutput())
                            .c_str()))
            {
                program.Kill();
                return false;
            }
            for (const Session& session : sessions) {
                const std::string name = session.name + " (" + road.name + ")";
                server.Play(&session);
                SessionClient client;
                const bool played = client.Play(program, ports[0], session, road.pipelined);
                const std::string expected = session.Answers();
                const bool answered = Assert(10, played && client.received == expected,
                       (name + ": the client should get the recorded answers within " + std::to_string(kSessionMs / 1000) +
                        " s; it got " + std::to_string(client.received.size()) + " of " + std::to_string(expected.size()) +
                        " bytes: \"" + Visible(client.received.substr(0, 300)) + "\"")
                           .c_str());
                if (!answered)
                    break;
                const std::string commands = session.Commands();
                program.WaitFor([&] { return server.Received().size() >= commands.size(); }, 10000);
                Assert(11, server.Received() == commands,
                       (name + ": the server should get every command once, in order; it got \"" +
                        Visible(server.Received().substr(0, 300)) + "\"")
                           .c_str());
            }
            program.SignalEnded(SIGTERM);
            if (road.plugin != nullptr)
            {
                const std::string traced = ReadText(trace);
                // The trace holds a row per call: "C" for a command, "R" for an answer, each
                // with its line as the plug-in got it.
                std::string missed;
                for (const Session& session : sessions)
                    for (const Exchange& exchange : session.exchanges)
                    {
                        if (traced.find("C " + exchange.command + "\r\n") == std::string::npos)
                            missed += exchange.command + "\r\n";
                        for (const std::string& answer : exchange.answers)
                            if (traced.find("R " + answer + "\r\n") == std::string::npos)
                                missed += answer + "\r\n";
                    }
                Assert(12, missed.empty(),
                       (std::string(road.name) +
                        ": every command and answer should have gone through the plug-in; it missed \"" +
                        Visible(missed.substr(0, 300)) + "\"")
                           .c_str());
            }
        }
        server.Stop();
        return HasPassed();
    }
};

} // namespace OrvaneIPPSessionReplay

using OrvaneIPPSessionReplay::OrvaneIPPSessionReplayTest;
VEK_REGISTER_UTEST(OrvaneIPPSessionReplayTest);
