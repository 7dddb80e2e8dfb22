// Generated sessions through the built program in front of a scripted I++ server, each checked
// against what a relay promises. A seed makes a scenario: one to three client ports on one
// server, with the converter plug-in vekMill (a script that sends each line as it came) or none;
// clients that send lock-step or pipelined (1 to 100 lines in flight, or whole programs of up to
// 600 lines in one write), lines from 11 bytes to 512 KiB, read as fast
// as they can or at a rate from 10 KB/s up, stop reading and resume, end by closing once served,
// by closing with commands open, by ending their sending side or by a reset; a server that
// answers lines from 16 bytes to 8 MiB, leaves a command open for ever, completes one late (for
// a client that has ended its sending side up to 12.5 s, past the proxy's 10 s wait for a silent
// one), stops reading for a while or drops the link; the program stopped by SIGTERM or SIGINT
// part way, at times while a client reads slowly behind megabytes, with a small receive buffer
// or not.
//
// The model knows only what each client and the server saw and what the program wrote:
// - every line a client sent reaches the server once, or the client was told (an E0000 line),
//   could not be told (it reset, closed before the server went or the program was stopped, or
//   closed with commands open and the log says it left with them, or closed while its own system
//   still held the line to send),
//   or the log names it as dropped unserved;
// - what a client gets is whole server lines, in the server's order with none left out between
//   the first and the last, then at most one E0000 line; a client that sees the end of its
//   stream has had every answer it asked for, or the E0000 line says why not, and never sees
//   it after half a line; at a stop, a client not quick enough to take its whole lines may
//   instead be reset;
// - a client that reads steadily (pauses under 3 s) is never cut;
// - the next client of a port is served within the bound the README names for a client that is
//   gone or only waits for commands the server never completes (plus a load margin);
// - the log shows every client that sent something, by its commands or by its name, and a
//   client that reset with a held command open by its name and that command;
// - the log says the server went only when it did;
// - the program runs until it is stopped, and then ends with exit code 0.
//
// Every run holds the seeds kept below and a few new ones. One seed, with its scenario printed:
//   ORVANE_RELAY_SEED=<n> orvane_tst OrvaneIPPRelayRandomTest
// ORVANE_RELAY_SEEDS=<count> runs that many new seeds instead of the default.

#include "../comms/vekCommsTestKit.h"
#include "../vekOrvaneProgram.h"
#include "OrvaneLinkTestKit.h"
#include "plThread.h"
#include "vekUTest.h"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <linux/sockios.h>
#include <map>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <set>
#include <sstream>
#include <string>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace OrvaneIPPRelayRandom {

using namespace vekOrvaneProgram;

using OrvaneLinkTestKit::Visible;

// The README's times: a client that takes nothing for this long while much waits for it may be
// cut; a port is freed within it of its client being gone (a reset).
constexpr int kStallMs = 5000;
// A client that ended its sending side, or closed without a reset (the proxy cannot tell the
// two apart), with a command open that the server never completes: the README keeps it for 10 s
// of silence, started again while it took bytes since its sending ended or its last such wait,
// so for up to 20 s after the last bytes it took before its port serves the next client.
constexpr int kHeldWaitMs = 20000;
// How long a client that stops reading may hold the others: a client on this host is looked at
// once a second.
constexpr int kHoldMs = kStallMs + 1000;
// What a loaded machine may add to a bound before the check counts it as broken.
constexpr int kLoadMarginMs = 15000;
// Longest a client may go on before the run counts it as wedged; five times that in builds whose
// speed means nothing (the sanitizers), where 76 MB through the converter plug-in take 45-60 s.
int ClientDeadlineMs()
{
    return vekUTest::AreTimedChecksSkipped() ? 300000 : 60000;
}
// A client's own thread that goes this long without a turn has stalled: it read nothing meanwhile.
constexpr uint64_t kTurnGapMs = 1000;
// A client that goes this long without reading reads steadily no more (as a planned pause).
constexpr uint64_t kSteadyGapMs = 3000;
// The README's time a stopped program lets its clients take their last bytes, in all.
constexpr uint64_t kStopLingerMs = 5000;

// Seeds kept because they once found a fault (see the table in Run).
struct KeptSeed
{
    uint64_t seed;
    const char* found;
    // Found among the new seeds, whose scenarios take every draw (the converter, programs, slow
    // readers at a stop); the others keep the scenario of the first draws only.
    bool whole = false;
};

// A small, portable generator: the same seed gives the same scenario with any library.
class Draw
{
public:
    explicit Draw(uint64_t seed) : m_state(seed) {}
    uint64_t Next()
    {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int Between(int low, int high) { return low + static_cast<int>(Next() % static_cast<uint64_t>(high - low + 1)); }
    bool Chance(int percent) { return Between(1, 100) <= percent; }
    // Spread evenly over the orders of magnitude from low to high.
    int Spread(int low, int high)
    {
        const double u = static_cast<double>(Next() % 1000000) / 1000000.0;
        return static_cast<int>(low * std::pow(static_cast<double>(high) / low, u));
    }

private:
    uint64_t m_state;
};

enum class Kind { Small, Data, Hold, Late };
enum class Ending { Complete, HalfClose, CloseOpen, Reset };
enum class ServerMode { Normal, Stall, Drop };

const char* KindName(Kind kind)
{
    switch (kind) {
    case Kind::Small: return "Small";
    case Kind::Data: return "Data";
    case Kind::Hold: return "Hold";
    default: return "Late";
    }
}

const char* EndingName(Ending ending)
{
    switch (ending) {
    case Ending::Complete: return "closes once answered";
    case Ending::HalfClose: return "ends its sending side after its lines";
    case Ending::CloseOpen: return "closes with commands open";
    default: return "resets";
    }
}

// One command of a client: what its line asks the scripted server to answer.
struct Command
{
    Kind kind = Kind::Small;
    int lines = 0;     // Data: data lines answered
    int size = 0;      // Data: bytes of each data line with its end
    int ms = 0;        // Late: time until the completion
    int pad = 0;       // bytes of padding in the client's line
};

struct ClientPlan
{
    int port = 0;                 // index of its client port
    int firstTag = 0;
    std::vector<Command> commands;
    bool pipelined = false;
    int inFlight = 0;             // pipelined: at most this many lines unanswered; 0: all in one write
    int program = 0;              // short lines of a program it sends before its other commands
    int rate = 0;                 // bytes per second it reads; 0: as fast as it can
    int pauseAt = -1;             // bytes received when it stops reading; -1: never
    int pauseMs = 0;
    Ending ending = Ending::Complete;
    int resetAfter = 0;           // Reset: bytes received first
    int startDelay = 0;           // ms after the client before it on its port ended
    int closeDelay = 0;           // CloseOpen: ms after its last line, unless its ack comes first
    int flood = 0;                // lines of 512 KiB it sends first, pipelined
    int receiveBuffer = 0;        // 0: the system's
    bool slowAtStop = false;      // drawn to read slowly behind megabytes when the program is stopped
    bool Steady() const { return pauseAt < 0 || pauseMs < static_cast<int>(kSteadyGapMs); }
};

struct Scenario
{
    uint64_t seed = 0;
    int ports = 1;
    int pollTime = 50;
    std::vector<ClientPlan> clients;
    ServerMode server = ServerMode::Normal;
    int serverAfter = 0;          // commands the server takes before it stalls or drops
    int serverMs = 0;             // Stall: how long it reads nothing
    int signal = 0;               // 0: none
    int signalAfterMs = 0;        // after the first client connected
    int listenLateMs = 0;         // the server listens only this long after the clients start
    bool converter = false;       // each line goes through the converter plug-in

    std::string Describe() const;
};

std::string Tag(int number)
{
    char text[16];
    std::snprintf(text, sizeof text, "%05d", number);
    return text;
}

// The client's line for command `index`.
std::string CommandLine(const ClientPlan& plan, size_t index)
{
    const Command& command = plan.commands[index];
    std::string line = Tag(plan.firstTag + static_cast<int>(index)) + " ";
    switch (command.kind) {
    case Kind::Small: line += "Get(X())"; break;
    case Kind::Data: line += "Scan(" + std::to_string(command.lines) + ", " + std::to_string(command.size) + ")"; break;
    case Kind::Hold: line += "Hold()"; break;
    case Kind::Late: line += "Late(" + std::to_string(command.ms) + ")"; break;
    }
    if (command.pad > 0)
        line.insert(line.size() - 1, ", \"" + std::string(static_cast<size_t>(command.pad), 'p') + "\"");
    return line + "\r\n";
}

std::string Scenario::Describe() const
{
    std::ostringstream text;
    text << "seed " << seed << ": " << ports << " client port(s), PollTime " << pollTime
         << (converter ? ", through the converter plug-in" : "") << "; server ";
    if (listenLateMs > 0)
        text << "listens " << listenLateMs << " ms late, ";
    if (server == ServerMode::Stall)
        text << "stops reading for " << serverMs << " ms after " << serverAfter << " command(s)";
    else if (server == ServerMode::Drop)
        text << "drops its link after " << serverAfter << " command(s)";
    else
        text << "answers everything";
    if (signal != 0)
        text << "; " << (signal == SIGTERM ? "SIGTERM" : "SIGINT") << " " << signalAfterMs << " ms after the first client";
    text << "\n";
    for (size_t i = 0; i < clients.size(); ++i) {
        const ClientPlan& plan = clients[i];
        text << "  client " << i << " on port " << plan.port << " (" << plan.startDelay << " ms after the one before), "
             << (!plan.pipelined      ? std::string("lock-step")
                 : plan.inFlight == 0 ? std::string("pipelined, all in one write")
                                      : "pipelined, " + std::to_string(plan.inFlight) + " in flight")
             << ", reads " << (plan.rate == 0 ? std::string("at once") : std::to_string(plan.rate) + " B/s");
        if (plan.pauseAt >= 0)
            text << ", stops for " << plan.pauseMs << " ms after " << plan.pauseAt << " bytes";
        if (plan.receiveBuffer > 0)
            text << ", receive buffer " << plan.receiveBuffer;
        text << ", " << EndingName(plan.ending);
        if (plan.ending == Ending::Reset)
            text << " after " << plan.resetAfter << " bytes";
        if (plan.ending == Ending::CloseOpen)
            text << " " << plan.closeDelay << " ms after its last line or at its ack";
        if (plan.flood > 0)
            text << ", first " << plan.flood << " lines of 512 KiB";
        if (plan.slowAtStop)
            text << ", slow behind megabytes at the stop";
        if (plan.program > 0)
            text << ", a program of " << plan.program << " lines";
        text << ":";
        for (size_t c = 0; c < plan.commands.size(); ++c) {
            const Command& command = plan.commands[c];
            text << " " << Tag(plan.firstTag + static_cast<int>(c)) << " " << KindName(command.kind);
            if (command.kind == Kind::Data)
                text << "(" << command.lines << "x" << command.size << ")";
            if (command.kind == Kind::Late)
                text << "(" << command.ms << ")";
            if (command.pad > 0)
                text << "+" << command.pad;
        }
        text << "\n";
    }
    return text.str();
}

// A seed kept before clients kept lines in flight and the converter plug-in was drawn makes the
// scenario it made then (`kept`).
Scenario MakeScenario(uint64_t seed, bool kept)
{
    Draw draw(seed);
    Scenario scenario;
    scenario.seed = seed;
    scenario.ports = draw.Between(1, 3);
    const int polls[] = {50, 200, 2000, 20000};
    scenario.pollTime = polls[draw.Between(0, 3)];
    int serverBytes = 0;
    const int kServerBytesLimit = 24 * 1024 * 1024;
    for (int port = 0; port < scenario.ports; ++port) {
        const int count = draw.Between(1, 2);
        for (int n = 0; n < count; ++n) {
            ClientPlan plan;
            plan.port = port;
            plan.firstTag = 1000 * static_cast<int>(scenario.clients.size() + 1);
            const int ending = draw.Between(1, 100);
            plan.ending = ending <= 40 ? Ending::Complete : ending <= 65 ? Ending::HalfClose : ending <= 80 ? Ending::CloseOpen : Ending::Reset;
            plan.pipelined = draw.Chance(50);
            if (draw.Chance(10)) {
                plan.flood = draw.Between(20, 200);
                plan.pipelined = true;
                for (int c = 0; c < plan.flood; ++c) {
                    Command command;
                    command.pad = 512 * 1024;
                    plan.commands.push_back(command);
                }
            }
            const int commands = draw.Between(1, 5);
            for (int c = 0; c < commands; ++c) {
                Command command;
                const int kind = draw.Between(1, 100);
                command.kind = kind <= 40 ? Kind::Small : kind <= 80 ? Kind::Data : kind <= 90 ? Kind::Late : Kind::Hold;
                // A command the server never completes is the last a client sends, and only a
                // client that leaves or ends its sending side sends one.
                if (command.kind == Kind::Hold && (c + 1 < commands || plan.ending == Ending::Complete))
                    command.kind = Kind::Small;
                if (command.kind == Kind::Data) {
                    command.lines = draw.Between(1, 4);
                    command.size = draw.Spread(16, 8 * 1024 * 1024);
                    while (command.lines > 1 && serverBytes + command.lines * command.size > kServerBytesLimit)
                        --command.lines;
                    if (serverBytes + command.lines * command.size > kServerBytesLimit)
                        command.size = 64;
                    serverBytes += command.lines * command.size;
                }
                // A client that ends its sending side may wait longer than the proxy's 10 s for
                // a command that runs long (a move, a tool change) while it reads.
                if (command.kind == Kind::Late)
                    command.ms = draw.Between(100, plan.ending == Ending::HalfClose ? 12500 : 3000);
                if (draw.Chance(10))
                    command.pad = draw.Spread(1, 512 * 1024);
                plan.commands.push_back(command);
            }
            if (draw.Chance(60))
                plan.rate = draw.Spread(10000, 2000000);
            if (draw.Chance(30)) {
                plan.pauseAt = draw.Between(0, 4 * 1024 * 1024);
                plan.pauseMs = draw.Between(300, 8000);
            }
            if (plan.ending == Ending::Reset)
                plan.resetAfter = draw.Between(0, 2 * 1024 * 1024);
            plan.startDelay = draw.Between(0, 500);
            plan.closeDelay = draw.Between(0, 1000);
            if (draw.Chance(30))
                plan.receiveBuffer = 4096;
            scenario.clients.push_back(plan);
        }
    }
    // Every client gets every server line: one that reads at a set rate is given a rate that
    // takes all of them in a few seconds.
    // takes all of them in a few seconds (some in up to 12 s).
    for (ClientPlan& plan : scenario.clients) {
        const int seconds = draw.Chance(30) ? 12 : 6;
        if (plan.rate > 0 && plan.rate < serverBytes / seconds)
            plan.rate = serverBytes / seconds;
    }
    const int server = draw.Between(1, 100);
    scenario.server = server <= 60 ? ServerMode::Normal : server <= 85 ? ServerMode::Stall : ServerMode::Drop;
    scenario.serverAfter = draw.Between(0, 4);
    scenario.serverMs = draw.Between(500, 4000);
    if (draw.Chance(25)) {
        scenario.signal = draw.Chance(50) ? SIGTERM : SIGINT;
        scenario.signalAfterMs = draw.Between(200, 6000);
    }
    if (draw.Chance(20))
        scenario.listenLateMs = draw.Between(300, 2000);
    if (kept)
        return scenario;
    // Drawn apart, so that what the draws above make stays as it was for every seed.
    Draw more(seed ^ 0x5DEECE66Dull);
    scenario.converter = more.Chance(50);
    for (ClientPlan& plan : scenario.clients)
    {
        if (plan.pipelined && plan.flood == 0)
            plan.inFlight = more.Chance(40) ? 0 : more.Between(1, 100);
        if (more.Chance(30))
        {
            plan.program = more.Between(50, 600);
            plan.commands.insert(plan.commands.begin() + plan.flood, static_cast<size_t>(plan.program), Command());
        }
    }
    // A stop while a client reads slowly behind megabytes (its system's buffer small or not):
    // it cannot take its whole lines within the stop's bound.
    if (scenario.signal != 0 && more.Chance(60))
    {
        ClientPlan& plan =
            scenario.clients[static_cast<size_t>(more.Between(0, static_cast<int>(scenario.clients.size()) - 1))];
        plan.slowAtStop = true;
        plan.rate = more.Between(5000, 20000);
        plan.receiveBuffer = more.Chance(50) ? 4096 : 0;
        Command big;
        big.kind = Kind::Data;
        big.lines = more.Between(2, 6);
        big.size = 1024 * 1024;
        plan.commands.insert(plan.commands.begin() + plan.flood + plan.program, big);
    }
    return scenario;
}

uint64_t Now()
{
    return Ticks();
}

// ---------------------------------------------------------------------------------------------
// The scripted server: answers each command by what its line asks; a data line carries a serial
// number, so every line it ever sends is unlike every other. It records, per link, the lines
// it received and the lines it handed whole to the system, in order.

struct ServerLink
{
    int fd = -1;
    std::string input;
    std::string output;             // queued, not yet handed to the system
    std::vector<std::string> queued;
    std::vector<std::string> received;
    std::vector<std::string> sent;
    std::multimap<uint64_t, std::string> later;
    size_t partial = 0;             // bytes of the first queued line handed to the system
    bool dropped = false;
};

class ScriptedServer
{
public:
    explicit ScriptedServer(const Scenario& scenario) : m_scenario(scenario) {}
    ~ScriptedServer() { Stop(); }

    bool Start(int port)
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            return false;
        if (m_scenario.listenLateMs == 0 && ::listen(m_listener, 8) != 0)
            return false;
        m_thread.Start([this] { Serve(); });
        return true;
    }
    void Stop()
    {
        m_stop = true;
        m_thread.Wait();
        for (auto& link : m_links)
            if (link->fd >= 0) {
                TakeWaiting(*link);
                ::close(link->fd);
                link->fd = -1;
            }
        if (m_listener >= 0)
            ::close(m_listener);
        m_listener = -1;
    }
    // The clients start now: a server that listens late counts from here.
    void ClientsStart() { m_clientsFrom = Now(); }
    // After Stop.
    const std::vector<std::unique_ptr<ServerLink>>& Links() const { return m_links; }
    bool Dropped() const { return m_droppedAt != 0; }
    // A link that got these lines, for the model's own cases, where no server runs.
    void Recorded(std::vector<std::string> lines)
    {
        m_links.push_back(std::make_unique<ServerLink>());
        m_links.back()->received = std::move(lines);
    }

private:
    void Queue(ServerLink& link, const std::string& line)
    {
        link.queued.push_back(line);
        link.output += line;
    }

    void Answer(ServerLink& link, const std::string& line)
    {
        const std::string tag = line.substr(0, 5);
        const size_t open = line.find('(');
        const std::string name = line.substr(6, open == std::string::npos ? std::string::npos : open - 6);
        Queue(link, tag + " &\r\n");
        if (name == "Get") {
            Queue(link, tag + " # X(1.5)\r\n");
            Queue(link, tag + " %\r\n");
        } else if (name == "Scan") {
            int lines = 0;
            int size = 0;
            std::sscanf(line.c_str() + open + 1, "%d, %d", &lines, &size);
            for (int i = 0; i < lines; ++i) {
                std::string data = tag + " # D(" + std::to_string(++m_serial) + ", \"";
                const size_t tail = 4;   // "\")\r\n"
                if (static_cast<size_t>(size) > data.size() + tail)
                    data.append(static_cast<size_t>(size) - data.size() - tail, static_cast<char>('a' + m_serial % 26));
                Queue(link, data + "\")\r\n");
            }
            Queue(link, tag + " %\r\n");
        } else if (name == "Late") {
            link.later.emplace(Now() + static_cast<uint64_t>(std::atoi(line.c_str() + open + 1)), tag + " %\r\n");
        } else if (name != "Hold") {
            Queue(link, tag + " %\r\n");
        }
    }

    void Serve()
    {
        bool listening = m_scenario.listenLateMs == 0;
        while (!m_stop) {
            if (!listening && m_clientsFrom != 0 && Now() >= m_clientsFrom + static_cast<uint64_t>(m_scenario.listenLateMs))
                listening = ::listen(m_listener, 8) == 0;
            std::vector<pollfd> watch{{listening ? m_listener : -1, POLLIN, 0}};
            std::vector<ServerLink*> order;
            const bool stalled = Now() < m_stallUntil;
            for (auto& link : m_links) {
                if (link->fd < 0)
                    continue;
                short events = 0;
                if (!stalled)
                    events |= POLLIN;
                if (!link->output.empty())
                    events |= POLLOUT;
                watch.push_back({link->fd, events, 0});
                order.push_back(link.get());
            }
            ::poll(watch.data(), watch.size(), 5);
            if ((watch[0].revents & POLLIN) != 0) {
                const int fd = ::accept(m_listener, nullptr, nullptr);
                if (fd >= 0) {
                    m_links.push_back(std::make_unique<ServerLink>());
                    m_links.back()->fd = fd;
                }
            }
            for (size_t i = 0; i < order.size(); ++i) {
                ServerLink& link = *order[i];
                const short revents = watch[i + 1].revents;
                for (auto due = link.later.begin(); due != link.later.end() && due->first <= Now();) {
                    Queue(link, due->second);
                    due = link.later.erase(due);
                }
                if ((revents & POLLOUT) != 0 && !link.output.empty()) {
                    const ssize_t n = ::send(link.fd, link.output.data(), link.output.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
                    if (n > 0)
                        Written(link, static_cast<size_t>(n));
                }
                if ((revents & (POLLIN | POLLHUP | POLLERR)) != 0 && !stalled)
                    Read(link);
            }
        }
    }

    // The program is gone: what it handed over reached this server even when it was reading no
    // more (a stall not over yet), so the whole lines still waiting in the link count as received.
    void TakeWaiting(ServerLink& link)
    {
        char buffer[65536];
        ssize_t n;
        while ((n = ::recv(link.fd, buffer, sizeof buffer, MSG_DONTWAIT)) > 0)
            link.input.append(buffer, static_cast<size_t>(n));
        for (size_t end; (end = link.input.find("\r\n")) != std::string::npos;)
        {
            link.received.push_back(link.input.substr(0, end));
            link.input.erase(0, end + 2);
        }
    }

    // The first `n` queued bytes went to the system: every line they finish counts as sent.
    void Written(ServerLink& link, size_t n)
    {
        link.output.erase(0, n);
        link.partial += n;
        while (!link.queued.empty() && link.partial >= link.queued.front().size()) {
            link.partial -= link.queued.front().size();
            link.sent.push_back(link.queued.front().substr(0, link.queued.front().size() - 2));
            link.queued.erase(link.queued.begin());
        }
    }

    void Read(ServerLink& link)
    {
        char buffer[65536];
        const ssize_t n = ::recv(link.fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) {
            ::close(link.fd);
            link.fd = -1;
            return;
        }
        if (n < 0)
            return;
        link.input.append(buffer, static_cast<size_t>(n));
        for (size_t end; (end = link.input.find("\r\n")) != std::string::npos;) {
            const std::string line = link.input.substr(0, end);
            link.input.erase(0, end + 2);
            link.received.push_back(line);
            ++m_commands;
            Answer(link, line);
            if (m_commands == m_scenario.serverAfter + 1 && m_scenario.server == ServerMode::Stall)
                m_stallUntil = Now() + static_cast<uint64_t>(m_scenario.serverMs);
            if (m_commands == m_scenario.serverAfter + 1 && m_scenario.server == ServerMode::Drop && m_droppedAt == 0) {
                m_droppedAt = Now();
                link.dropped = true;
                ::close(link.fd);
                link.fd = -1;
                return;
            }
        }
    }

    const Scenario& m_scenario;
    int m_listener = -1;
    platform::Thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<uint64_t> m_clientsFrom{0};
    std::vector<std::unique_ptr<ServerLink>> m_links;
    int m_serial = 0;
    int m_commands = 0;
    uint64_t m_stallUntil = 0;
    uint64_t m_droppedAt = 0;
};

// ---------------------------------------------------------------------------------------------
// A generated client on a thread of its own.

struct ClientRun
{
    std::vector<std::string> sent;       // lines handed whole to the system, without their end
    std::string received;
    std::set<int> completed;             // own tags answered with "%"
    int localPort = 0;
    bool started = false;                // it connected
    bool skipped = false;                // the program was stopped before its turn
    bool endOfStream = false;
    bool broken = false;                 // the link failed (reset by the proxy)
    bool wedged = false;                 // its deadline passed
    bool halfClosed = false;
    bool leftItself = false;             // it closed or reset
    bool reset = false;
    // Closing with answers unread, its own system resets the link and drops what it has not
    // sent yet (as it does when answers reach its closed end): its lines from this one on were
    // still there, in part or whole, when it closed, and never reached the proxy.
    size_t keptFrom = static_cast<size_t>(-1);
    int keptBytes = 0; // bytes its own system still held to send at its close
    std::vector<uint64_t> sentAt; // when each line it sent was handed whole to its system
    uint64_t connectedAt = 0;
    uint64_t firstByteAt = 0;
    uint64_t endedAt = 0;                // it left, or got all it asked for besides a held command
    uint64_t answeredAt = 0;             // every command it sent, besides a held one, was answered
    uint64_t resumedAt = 0;              // when its pause ended
    uint64_t endOfStreamAt = 0;          // when it read the end of its stream
    // When it last read bytes before an E0000 line (every server line goes to every client of
    // the server, so one that only waits for a held command still takes the others' answers).
    uint64_t takenAt = 0;
    bool reasonSeen = false; // it read the start of an E0000 line
    // Times its own thread went a second or more without a turn (busy handing megabytes over, or
    // starved on a loaded or sanitized machine): it read nothing then, whatever its plan says.
    std::vector<std::pair<uint64_t, uint64_t>> stalls;
    uint64_t LongestStall() const
    {
        uint64_t longest = 0;
        for (const auto& [from, to] : stalls)
            longest = std::max(longest, to - from);
        return longest;
    }
    // It went without a turn for a second or more between `from` and `to`.
    bool StalledWithin(uint64_t from, uint64_t to) const
    {
        return std::any_of(stalls.begin(), stalls.end(),
                           [&](const auto& stall) { return stall.first < to && stall.second > from; });
    }
    size_t scanned = 0;                  // `received` parsed up to here
};

class Relay
{
public:
    Relay(const Scenario& scenario, const std::vector<int>& ports) : m_scenario(scenario), m_ports(ports)
    {
        m_runs.resize(scenario.clients.size());
    }

    void StartClients()
    {
        for (size_t i = 0; i < m_scenario.clients.size(); ++i)
            m_threads.emplace_back().Start([this, i] { RunClient(i); });
    }
    bool AllDone()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_done == m_scenario.clients.size();
    }
    void Join()
    {
        for (platform::Thread& thread : m_threads)
            thread.Wait();
    }
    // The first client's connection time; 0 before.
    uint64_t FirstConnected() const { return m_firstConnected; }
    void Stopped()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopped = true;
        m_changed.notify_all();
    }
    const std::vector<ClientRun>& Runs() const { return m_runs; }

private:
    // Waits for the client before it on its port to end, then its own delay.
    bool WaitTurn(size_t index)
    {
        const ClientPlan& plan = m_scenario.clients[index];
        std::unique_lock<std::mutex> lock(m_mutex);
        for (size_t before = index; before-- > 0;) {
            if (m_scenario.clients[before].port != plan.port)
                continue;
            m_changed.wait(lock, [&] { return m_ended.count(before) != 0 || m_stopped; });
            break;
        }
        if (m_stopped)
            return false;
        lock.unlock();
        Sleep(plan.startDelay);
        lock.lock();
        return !m_stopped;
    }

    void Ended(size_t index)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_ended.insert(index).second) {
            m_runs[index].endedAt = m_runs[index].endedAt != 0 ? m_runs[index].endedAt : Now();
            m_changed.notify_all();
        }
    }

    void RunClient(size_t index)
    {
        const ClientPlan& plan = m_scenario.clients[index];
        ClientRun& run = m_runs[index];
        if (WaitTurn(index))
            Converse(plan, run);
        else
            run.skipped = true;
        Ended(index);
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_done;
    }

    void Converse(const ClientPlan& plan, ClientRun& run)
    {
        // Its lines are made before it connects: making megabytes of them is no part of its
        // conversation, in which it reads while it sends.
        std::vector<std::string> lines;
        for (size_t c = 0; c < plan.commands.size(); ++c)
            lines.push_back(CommandLine(plan, c));
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (plan.receiveBuffer > 0)
            ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &plan.receiveBuffer, sizeof plan.receiveBuffer);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(m_ports[static_cast<size_t>(plan.port)]));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd);
            run.skipped = true;   // the program is gone: it was stopped
            return;
        }
        sockaddr_in local{};
        socklen_t length = sizeof local;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length);
        run.localPort = ntohs(local.sin_port);
        run.started = true;
        run.connectedAt = Now();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_firstConnected == 0)
                m_firstConnected = run.connectedAt;
        }
        std::string output;
        std::vector<size_t> ends;   // where each queued line ends in `output`
        size_t next = 0;            // the next command to queue
        size_t handed = 0;          // bytes of `output` handed to the system
        bool paused = false;
        uint64_t pauseUntil = 0;
        uint64_t allSentAt = 0;
        const uint64_t deadline = run.connectedAt + ClientDeadlineMs();
        size_t readTotal = 0;
        uint64_t readStart = run.connectedAt;
        std::vector<char> buffer(65536);
        bool open = true;
        uint64_t lastTurn = run.connectedAt;
        while (open) {
            const uint64_t now = Now();
            if (now >= lastTurn + kTurnGapMs)
                run.stalls.emplace_back(lastTurn, now);
            lastTurn = now;
            if (now > deadline) {
                run.wedged = true;
                break;
            }
            // Queue what may go now: everything when pipelined without a limit, else the next
            // while fewer than the limit (one, lock-step) are unanswered.
            const size_t limit = !plan.pipelined      ? 1
                                 : plan.inFlight == 0 ? plan.commands.size()
                                                      : static_cast<size_t>(plan.inFlight);
            while (next < plan.commands.size() && next - Answered(plan, run, next) < limit)
            {
                output += lines[next];
                std::string().swap(lines[next++]);
                ends.push_back(output.size());
            }
            const bool allSent = next == plan.commands.size() && handed == output.size();
            bool answered = true;
            for (size_t c = 0; c < plan.commands.size(); ++c)
                if (plan.commands[c].kind != Kind::Hold && run.completed.count(plan.firstTag + static_cast<int>(c)) == 0)
                    answered = false;
            if (answered && allSent && run.answeredAt == 0)
                run.answeredAt = now;
            if (answered && allSent && run.endedAt == 0 && plan.ending == Ending::HalfClose)
                run.endedAt = now;   // only a held command keeps it
            if (allSent && allSentAt == 0)
                allSentAt = now;
            if (plan.ending == Ending::Complete && answered && allSent) {
                ::close(fd);
                run.leftItself = true;
                return;
            }
            if (plan.ending == Ending::HalfClose && allSent && !run.halfClosed) {
                ::shutdown(fd, SHUT_WR);
                run.halfClosed = true;
            }
            const std::string lastAck = Tag(plan.firstTag + static_cast<int>(plan.commands.size()) - 1) + " &\r\n";
            if (plan.ending == Ending::CloseOpen && allSent &&
                (now >= allSentAt + static_cast<uint64_t>(plan.closeDelay) || run.received.find(lastAck) != std::string::npos)) {
                int unsent = 0;
                if (::ioctl(fd, SIOCOUTQ, &unsent) == 0 && unsent > 0)
                {
                    const size_t left = handed - std::min(handed, static_cast<size_t>(unsent));
                    run.keptBytes = unsent;
                    run.keptFrom = static_cast<size_t>(std::upper_bound(ends.begin(), ends.end(), left) - ends.begin());
                }
                ::close(fd);
                run.leftItself = true;
                return;
            }
            if (plan.ending == Ending::Reset && allSent &&
                (run.received.size() >= static_cast<size_t>(plan.resetAfter) || answered)) {
                linger option{1, 0};
                ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &option, sizeof option);
                ::close(fd);
                run.leftItself = true;
                run.reset = true;
                return;
            }
            // Reading: paused, paced or free.
            if (!paused && plan.pauseAt >= 0 && run.received.size() >= static_cast<size_t>(plan.pauseAt) && pauseUntil == 0) {
                paused = true;
                pauseUntil = now + static_cast<uint64_t>(plan.pauseMs);
            }
            if (paused && now >= pauseUntil) {
                paused = false;
                run.resumedAt = now;
                readStart = now;
                readTotal = 0;
            }
            size_t allowed = buffer.size();
            if (plan.rate > 0) {
                const double budget = static_cast<double>(plan.rate) * static_cast<double>(now - readStart) / 1000.0 + 4096.0 -
                                      static_cast<double>(readTotal);
                allowed = budget <= 0 ? 0 : std::min(buffer.size(), static_cast<size_t>(budget));
            }
            const bool reading = !paused && allowed > 0;
            pollfd watch{fd, static_cast<short>((reading ? POLLIN : 0) | (handed < output.size() ? POLLOUT : 0)), 0};
            ::poll(&watch, 1, 5);
            if ((watch.revents & POLLOUT) != 0 && handed < output.size()) {
                const ssize_t n = ::send(fd, output.data() + handed, output.size() - handed, MSG_NOSIGNAL | MSG_DONTWAIT);
                if (n > 0) {
                    handed += static_cast<size_t>(n);
                    while (run.sent.size() < ends.size() && ends[run.sent.size()] <= handed) {
                        const size_t from = run.sent.empty() ? 0 : ends[run.sent.size() - 1];
                        run.sent.push_back(output.substr(from, ends[run.sent.size()] - from - 2));
                        run.sentAt.push_back(now);
                    }
                }
            }
            if (reading && (watch.revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
                const ssize_t n = ::recv(fd, buffer.data(), allowed, MSG_DONTWAIT);
                if (n > 0) {
                    if (run.firstByteAt == 0)
                        run.firstByteAt = Now();
                    const size_t before = run.received.size();
                    run.received.append(buffer.data(), static_cast<size_t>(n));
                    readTotal += static_cast<size_t>(n);
                    if (!run.reasonSeen)
                    {
                        const size_t reason = run.received.find("E0000 ", before >= 5 ? before - 5 : 0);
                        if (reason == std::string::npos || reason > before)
                            run.takenAt = Now();
                        run.reasonSeen = reason != std::string::npos;
                    }
                    Parse(plan, run);
                } else if (n == 0) {
                    run.endOfStream = true;
                    run.endOfStreamAt = Now();
                    open = false;
                } else if (errno != EAGAIN && errno != EWOULDBLOCK) {
                    run.broken = true;
                    open = false;
                }
            }
        }
        ::close(fd);
    }

    // How many of the client's first `count` commands are completed.
    static size_t Answered(const ClientPlan& plan, const ClientRun& run, size_t count)
    {
        const auto from = run.completed.lower_bound(plan.firstTag);
        const auto to = run.completed.lower_bound(plan.firstTag + static_cast<int>(count));
        return static_cast<size_t>(std::distance(from, to));
    }

    // Marks the client's own commands whose completion came.
    void Parse(const ClientPlan& plan, ClientRun& run)
    {
        for (size_t end; (end = run.received.find("\r\n", run.scanned)) != std::string::npos;) {
            const size_t begin = run.scanned;
            run.scanned = end + 2;
            if (end - begin == 7 && run.received.compare(begin + 5, 2, " %") == 0) {
                const int tag = std::atoi(run.received.substr(begin, 5).c_str());
                if (tag >= plan.firstTag && tag < plan.firstTag + static_cast<int>(plan.commands.size()))
                    run.completed.insert(tag);
            }
        }
    }

    const Scenario& m_scenario;
    std::vector<int> m_ports;
    std::vector<ClientRun> m_runs;
    std::deque<platform::Thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::set<size_t> m_ended;
    size_t m_done = 0;
    bool m_stopped = false;
    std::atomic<uint64_t> m_firstConnected{0};
};

std::vector<std::string> SplitLines(const std::string& text, std::string& rest)
{
    std::vector<std::string> lines;
    size_t at = 0;
    for (size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(text.substr(at, end - at));
    rest = text.substr(at);
    return lines;
}

// The log names the client (its local port) or shows a row of a line it sent.
bool Shown(const ClientRun& run, const std::string& output)
{
    if (output.find(":" + std::to_string(run.localPort)) != std::string::npos)
        return true;
    for (const std::string& line : run.sent)
        if (output.find(line.substr(0, std::min<size_t>(line.size(), 40))) != std::string::npos)
            return true;
    return false;
}

bool IsReason(const std::string& line)
{
    return line.rfind("E0000 !", 0) == 0;
}

// The proxy's own refusal of a line that still waited for the plug-in when the link ended.
bool IsWaitRefusal(const std::string& line)
{
    static const std::string kHead = " ! Error(3, 0000, \"Stopped\", \"";
    static const std::string kTail = " while the line waited for the plug-in; the line was not sent\")";
    return line.size() > 5 + kHead.size() + kTail.size() &&
           std::all_of(line.begin(), line.begin() + 5, [](char c) { return c >= '0' && c <= '9'; }) &&
           line.compare(5, kHead.size(), kHead) == 0 &&
           line.compare(line.size() - kTail.size(), kTail.size(), kTail) == 0;
}

std::string Short(const std::string& line)
{
    return Visible(line.size() > 100 ? line.substr(0, 100) + "...(" + std::to_string(line.size()) + " bytes)" : line);
}

class OrvaneIPPRelayRandomTest : public vekUTest
{
public:
    bool Run() override
    {
        Folder folder("OrvaneIPPRelayRandomTest");
        if (!Assert(1, folder.IsValid(), "no program folder"))
            return false;
        m_folder = &folder;
        CheckModelCases();
        // Seeds that found faults: each stays a case.
        static const KeptSeed kept[] = {
            {59, "a client that closed with a command the server never completes held its port: the next client waited "
                 "for ever"},
            {47, "a client that ended its sending side with a command the server never completes was kept for ever"},
            {96, "a client that closed while the server link was being made lost its lines, and the log said only that "
                 "it left"},
            {62, "a client that ended its sending side while the server link was being made lost its lines untold"},
            {74985813, "a client cut off for taking nothing that sent a line before reading again was reset: it lost "
                       "the rest of its "
                       "line and the reason"},
            {979791636,
             "a client that closed with its lines waiting for a server that listens late: its lines must reach the "
             "server once the link is up"},
            {142493241, "a client waiting for its port when the program was stopped was reset untold, and the log "
                        "did not name it"},
            {132142408, "a client that pipelined more than the proxy reads ahead while the server link was being made "
                        "crashed the program: every client lost its lines untold"},
            {738764673, "a client taken on while the server link had just fallen under its mark left a pipelining "
                        "client unread for good"},
            {234019004, "a client not yet taken on got another client's answers, then was dropped unlogged when "
                        "the server link went, and the lines it sent after were lost"},
            {550550909, "a client that pipelined long lines and closed with commands open was reset by the answers "
                        "reaching its closed end, with lines it sent unread at the proxy: the log did not say they "
                        "were not passed on"},
            {457894417, "a line passed on to a server that had stopped reading when the run ended was counted as "
                        "never reaching it: the lines waiting in the server's link are received"},
            {564808363,
             "a client that ended its sending side with a command the server never completes, having "
             "taken answers since, holds its port for the README's 20 s, not the stall time",
             true},
            {2021188,
             "a slow reader ended when the server link went, still in the long line it had begun, was reset at the "
             "stop before its E0000 line, and the log did not name it or its open commands",
             true},
        };
        // Each seed, and whether it makes the scenario of the first draws only.
        std::vector<std::pair<uint64_t, bool>> seeds;
        if (const char* one = std::getenv("ORVANE_RELAY_SEED")) {
            // A kept seed run alone makes the scenario it makes among the kept ones.
            const uint64_t seed = std::strtoull(one, nullptr, 10);
            const auto found =
                std::find_if(std::begin(kept), std::end(kept), [seed](const KeptSeed& k) { return k.seed == seed; });
            seeds.emplace_back(seed, found != std::end(kept) && !found->whole);
            m_verbose = true;
        } else {
            for (const KeptSeed& seed : kept)
                seeds.emplace_back(seed.seed, !seed.whole);
            const char* count = std::getenv("ORVANE_RELAY_SEEDS");
            const int fresh = count != nullptr ? std::atoi(count) : 2;
            const uint64_t base = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
            for (int i = 0; i < fresh; ++i)
                seeds.emplace_back((base + static_cast<uint64_t>(i) * 7919u) % 1000000007u, false);
        }
        for (const auto& [seed, firstDraws] : seeds)
            RunSeed(MakeScenario(seed, firstDraws));
        return HasPassed();
    }

private:
    Folder* m_folder = nullptr;
    bool m_verbose = false;
    std::vector<int> m_ports;   // the program's client ports, then the server's, of the current seed
    std::string m_failures;   // of the current seed

    void Fail(const std::string& what) { m_failures += "  - " + what + "\n"; }

    // The model's own cases, without the program: a client pipelined 2400 lines and closed
    // with commands open; the server got the first 2388, every one of them was answered, and
    // the log names nothing of its leaving. Lines its own system still held when it closed went
    // with that close, untold, and are excused; a loss past them is the relay's.
    void CheckModelCases()
    {
        constexpr size_t kLines = 2400;
        constexpr size_t kReached = 2388;
        constexpr size_t kAllLeft = static_cast<size_t>(-1);
        struct Case
        {
            const char* what;
            bool leftItself; // else the proxy reset it
            size_t keptFrom; // its first line its system still held at its close
            bool holds;
            // Its last 12 lines went after the stop signal; the log shows they were read or not.
            bool afterStop;
            bool lateLinesRead;
        };
        static const Case cases[] = {
            {"its system still held its last 12 lines when it closed", true, kReached, true, false, false},
            {"its system still held only its last line when it closed", true, kLines - 1, false, false, false},
            {"its system had handed on all it sent when it closed", true, kAllLeft, false, false, false},
            {"the proxy reset it while its system still held its last 12 lines", false, kReached, false, false, false},
            {"the proxy reset it at a stop and its last 12 lines went after the signal, unread", false, kAllLeft, true,
             true, false},
            {"the proxy reset it at a stop and read its last 12 lines, sent after the signal", false, kAllLeft, false,
             true, true},
        };
        constexpr uint64_t kSignalledAt = 5000;
        for (size_t c = 0; c < std::size(cases); ++c)
        {
            const Case& one = cases[c];
            Scenario scenario;
            ClientPlan plan;
            plan.firstTag = 3000;
            plan.pipelined = true;
            plan.ending = Ending::CloseOpen;
            plan.commands.resize(kLines);
            scenario.clients.push_back(plan);
            ClientRun run;
            run.started = true;
            run.localPort = 40000;
            run.leftItself = one.leftItself;
            run.broken = !one.leftItself;
            run.keptFrom = one.keptFrom;
            if (one.afterStop)
                scenario.signal = SIGINT;
            std::vector<std::string> reached;
            std::string output;
            for (size_t i = 0; i < kLines; ++i)
            {
                const std::string line = CommandLine(plan, i);
                run.sent.push_back(line.substr(0, line.size() - 2));
                run.sentAt.push_back(i < kReached ? kSignalledAt - 1000 : kSignalledAt + 1000);
                if (i < kReached)
                    reached.push_back(run.sent.back());
                if (i < kReached || one.lateLinesRead)
                    output += "18:00:00.000 Received   " + run.sent.back() + "\n";
            }
            ScriptedServer server(scenario);
            server.Recorded(std::move(reached));
            m_ports = {20001, 20002};
            m_failures.clear();
            Check(scenario, {run}, server, output, one.afterStop ? kSignalledAt : 0);
            const bool lossFound = m_failures.find("never reached the server and nobody told it") != std::string::npos;
            // The rows after the first four take their numbers from a block of their own.
            Assert(c < 4 ? 10300 + static_cast<int>(c) : 12850 + static_cast<int>(c - 4), lossFound != one.holds,
                   (std::string("the model, for a client that ended with commands open where ") + one.what +
                    (one.holds ? ", should excuse what never reached the server" : ", should find the loss") +
                    "; it found:\n" + m_failures)
                       .c_str());
        }
        m_failures.clear();
    }

    std::string Configuration(const Scenario& scenario, const std::vector<int>& ports, int serverPort)
    {
        std::ostringstream text;
        text << "[Connection]\nMachineType=IPP\n[SERVER]\nPORTS=";
        for (int i = 0; i < scenario.ports; ++i)
            text << (i > 0 ? "," : "") << ports[static_cast<size_t>(i)];
        text << "\n";
        for (int i = 0; i < scenario.ports; ++i)
            text << ports[static_cast<size_t>(i)] << "=IPLUSPLUS\n";
        text << "[IPP]\nHOST=127.0.0.1\nPORT=" << serverPort
             << "\nRETRY=10\nRETRYINTERVAL=0.3\nPollTime=" << scenario.pollTime << "\n";
        if (scenario.converter)
        {
            const std::string script = m_folder->File("as-sent.pl");
            WriteText(script,
                      "our @l_IppCmds;\nmy $line = $ARGV[0];\n$line =~ s/[\\r\\n]+$//;\n@l_IppCmds = ($line);\n");
            text << "PlugIn1=" << VEK_MILL_PLUGIN << "\n[Mill]\nMACHINE=" << script << "\n";
        }
        text << "[Logging]\nEnable=false\n";
        return text.str();
    }

    void RunSeed(const Scenario& scenario)
    {
        if (m_verbose)
            std::printf("%s", scenario.Describe().c_str());
        m_failures.clear();
        const std::vector<int> ports = vekCommsTestKit::FreePorts(scenario.ports + 1);
        m_ports = ports;
        ScriptedServer server(scenario);
        if (!Assert(2, server.Start(ports.back()), "the scripted server should listen"))
            return;
        m_folder->WriteConfiguration(Configuration(scenario, ports, ports.back()));
        Child program(*m_folder);
        program.Start({});
        if (!Assert(3, program.WaitReady() && program.WaitOutput("Started listening", 30000),
                    ("the proxy should start and listen; output: " + program.GetOutput()).c_str())) {
            program.Kill();
            return;
        }
        Relay relay(scenario, ports);
        server.ClientsStart();
        const uint64_t clientsFrom = Now();
        relay.StartClients();
        uint64_t signalledAt = 0;
        program.WaitFor(
            [&]
            {
                if (scenario.signal != 0 && signalledAt == 0 && relay.FirstConnected() != 0 &&
                    Now() >= relay.FirstConnected() + static_cast<uint64_t>(scenario.signalAfterMs))
                {
                    program.Signal(scenario.signal);
                    signalledAt = Now();
                    relay.Stopped();
                }
                return relay.AllDone();
            },
            ClientDeadlineMs() * 3);
        relay.Stopped();
        relay.Join();
        // What clients that left handed over still goes to the server while the program works
        // (its processor time moves); a client that gave up while it waited for its port is
        // logged once the port is free. Lines that wait for a server that listens late go once
        // its link is up: the stop at the end comes after that, not before.
        if (signalledAt == 0)
        {
            const uint64_t listening = clientsFrom + static_cast<uint64_t>(scenario.listenLateMs);
            program.WaitFor([&] { return Now() >= listening; }, scenario.listenLateMs + kLoadMarginMs);
            if (scenario.listenLateMs > 0)
                program.WaitFor(
                    [&]
                    {
                        const std::string& output = program.GetOutput();
                        const size_t trying = output.rfind("Trying to connect to server");
                        const size_t connected = output.rfind("Connected to server");
                        return trying == std::string::npos || (connected != std::string::npos && connected > trying);
                    },
                    kLoadMarginMs);
            program.WaitUntilSettled();
        }
        program.WaitFor([&] {
            for (const ClientRun& run : relay.Runs())
                if (run.started && !run.sent.empty() && !Shown(run, program.GetOutput()))
                    return false;
            return true;
        }, signalledAt != 0 ? 0 : kStallMs + kLoadMarginMs);
        const bool running = program.IsRunning();
        if (!program.SignalEnded(SIGTERM))
            Fail("the program did not end within 20 s of SIGTERM");
        // Still ending after the scenario's own stop, it may meet this second SIGTERM after it
        // has let its stop signals go again on its way out.
        else if ((program.GetExitCode() != 0 &&
                  !(running && signalledAt != 0 && program.GetExitCode() == 128 + SIGTERM)) ||
                 (!running && signalledAt == 0))
            Fail("the program ended " + std::string(running || signalledAt != 0 ? "" : "before it was stopped ") +
                 "with exit code " + std::to_string(program.GetExitCode()));
        server.Stop();
        Check(scenario, relay.Runs(), server, program.GetOutput(), signalledAt);
        if (m_verbose)
            Show(relay.Runs(), program.GetOutput(), relay.FirstConnected(), signalledAt);
        const std::string message = "seed " + std::to_string(scenario.seed) + " broke the relay's promise:\n" + m_failures +
                                    "scenario (run it alone with ORVANE_RELAY_SEED=" + std::to_string(scenario.seed) + "):\n" +
                                    scenario.Describe();
        Assert(10, m_failures.empty(), message.c_str());
        // Every seed run is named, so that a run of new seeds can be told which it tried.
        if (m_verbose)
            std::printf("%s\n", m_failures.empty() ? "held" : message.c_str());
        else
            std::printf("seed %llu %s\n", static_cast<unsigned long long>(scenario.seed),
                        m_failures.empty() ? "held" : "broke the promise");
        std::fflush(stdout);
    }

    // What each client saw, and the program's rows that are not traffic, for a seed run alone.
    void Show(const std::vector<ClientRun>& runs, const std::string& output, uint64_t origin, uint64_t signalledAt)
    {
        auto at = [origin](uint64_t ticks) { return ticks == 0 ? std::string("-") : std::to_string(static_cast<int64_t>(ticks - origin)); };
        if (signalledAt != 0)
            std::printf("signalled at %s ms\n", at(signalledAt).c_str());
        for (size_t c = 0; c < runs.size(); ++c) {
            const ClientRun& run = runs[c];
            std::printf(
                "client %zu port %d: connected %s, first byte %s, done %s, resumed %s, end of stream %s ms, its thread "
                "stalled %llu ms at most; sent %zu lines, got %zu bytes, %zu answered%s%s%s%s%s%s; ends \"%s\"\n",
                c, run.localPort, at(run.connectedAt).c_str(), at(run.firstByteAt).c_str(), at(run.endedAt).c_str(),
                at(run.resumedAt).c_str(), at(run.endOfStreamAt).c_str(),
                static_cast<unsigned long long>(run.LongestStall()), run.sent.size(), run.received.size(),
                run.completed.size(), run.endOfStream ? ", end of stream" : "",
                run.broken ? ", reset by the proxy" : "", run.halfClosed ? ", half-closed" : "",
                run.leftItself ? ", left" : "", run.wedged ? ", WEDGED" : "",
                run.keptBytes == 0 ? ""
                                   : (", its system still held " + std::to_string(run.keptBytes) +
                                      " bytes to send at its close, from its line " + std::to_string(run.keptFrom))
                                         .c_str(),
                Short(run.received.substr(run.received.size() > 150 ? run.received.size() - 150 : 0)).c_str());
        }
        std::istringstream rows(output);
        for (std::string row; std::getline(rows, row);)
            if (row.size() < 400 && row.find(" # ") == std::string::npos && row.find(" &") == std::string::npos &&
                row.find(" %") == std::string::npos)
                std::printf("| %s\n", row.c_str());
    }

    // The model: what a relay promises, judged from the clients', the server's and the log's side.
    void Check(const Scenario& scenario, const std::vector<ClientRun>& runs, const ScriptedServer& server,
               const std::string& output, uint64_t signalledAt)
    {
        // Every line the server got, with its count; every line it sent, with its link and place.
        std::map<std::string, int> atServer;
        std::map<std::string, std::pair<size_t, size_t>> sentAt;
        const auto& links = server.Links();
        for (size_t l = 0; l < links.size(); ++l) {
            for (const std::string& line : links[l]->received)
                ++atServer[line];
            for (size_t i = 0; i < links[l]->sent.size(); ++i)
                sentAt[links[l]->sent[i]] = {l, i};
        }
        const bool stopped = scenario.signal != 0 && signalledAt != 0;
        const bool serverGone = server.Dropped();
        for (size_t c = 0; c < runs.size(); ++c) {
            const ClientPlan& plan = scenario.clients[c];
            const ClientRun& run = runs[c];
            const std::string who = "client " + std::to_string(c) + " (local port " + std::to_string(run.localPort) + ")";
            if (!run.started)
                continue;
            if (run.wedged) {
                Fail(who + " was still going after " + std::to_string(ClientDeadlineMs() / 1000) + " s: it got " +
                     std::to_string(run.received.size()) + " bytes, " + std::to_string(run.completed.size()) + " of " +
                     std::to_string(plan.commands.size()) + " commands answered");
            }
            std::string rest;
            std::vector<std::string> lines = SplitLines(run.received, rest);
            // Reasons: one at most, and only as the last line.
            std::string reason;
            for (size_t i = 0; i < lines.size(); ++i)
                if (IsReason(lines[i])) {
                    if (i + 1 != lines.size())
                        Fail(who + " got a line after the reason \"" + Short(lines[i]) + "\": \"" + Short(lines[i + 1]) + "\"");
                    reason = lines[i];
                }
            if (!reason.empty())
                lines.pop_back();
            const bool told = !reason.empty();
            // Through the plug-in, lines still waiting for it when the program stops or the server
            // goes are refused, each under its tag: after every server line the client got, just
            // before the reason; only its own lines, none that reached the server, each once.
            size_t refusedFrom = lines.size();
            while (refusedFrom > 0 && IsWaitRefusal(lines[refusedFrom - 1]))
                --refusedFrom;
            std::set<int> refused;
            for (size_t i = refusedFrom; i < lines.size(); ++i)
            {
                const int tag = std::atoi(lines[i].substr(0, 5).c_str());
                const int index = tag - plan.firstTag;
                if (!scenario.converter || !(stopped || serverGone))
                {
                    Fail(who + " got a refusal with no plug-in or no stop or server gone: \"" + Short(lines[i]) + "\"");
                }
                else if (index < 0 || index >= static_cast<int>(plan.commands.size()))
                {
                    Fail(who + " got the refusal of a line it never sent: \"" + Short(lines[i]) + "\"");
                }
                else if (!refused.insert(tag).second)
                {
                    Fail(who + " got the refusal of its line " + Tag(tag) + " twice");
                }
                else if (const std::string line = CommandLine(plan, static_cast<size_t>(index));
                         atServer.count(line.substr(0, line.size() - 2)) != 0)
                {
                    Fail(who + " was told its line " + Tag(tag) + " was not sent, and the server got it");
                }
            }
            lines.resize(refusedFrom);
            // What it sent reached the server once, or it was told, could not be told, or the
            // log says it was dropped unserved.
            const std::string name = ":" + std::to_string(run.localPort);
            const bool namedDropped =
                output.find("The client 127.0.0.1" + name) != std::string::npos ||
                output.find(name + " ended its connection before it was served") != std::string::npos ||
                output.find(name + " waited on port") != std::string::npos;
            // One the proxy cut off for taking nothing while much waited for it, as the log says:
            // what it sent after is not passed on, and one that left before it read the reason
            // could not be told.
            bool cutOff = false;
            const std::string clientRow =
                "The client 127.0.0.1:" + std::to_string(m_ports[static_cast<size_t>(plan.port)]) + name + " ";
            for (size_t row = output.find(clientRow); row != std::string::npos && !cutOff;
                 row = output.find(clientRow, row + 1))
                cutOff = output.substr(row, output.find('\n', row) - row).find("it was cut off") != std::string::npos;
            // Steady by its plan, and its own thread never stalled as long as a pause that counts.
            const bool steady = plan.Steady() && run.LongestStall() < kSteadyGapMs;
            // One that closed itself with commands open could not be told either, once the log
            // says it left with them: answers reaching its closed end reset the link, and what the
            // proxy had not read of it yet went with the reset.
            const bool leftOpen =
                run.leftItself && plan.ending == Ending::CloseOpen &&
                output.find("The client 127.0.0.1:" + std::to_string(m_ports[static_cast<size_t>(plan.port)]) + name +
                            " left with commands open (") != std::string::npos;
            // One that left itself with lines the proxy had not read, or not made whole, when its
            // link ended: the log names it with the bytes of them, which were not passed on.
            const std::string leftRow =
                "The client 127.0.0.1:" + std::to_string(m_ports[static_cast<size_t>(plan.port)]) + name + " left";
            const size_t leftAt = output.find(leftRow);
            const bool namedUnread = run.leftItself && leftAt != std::string::npos &&
                                     output.substr(leftAt, output.find('\n', leftAt) - leftAt)
                                             .find(" bytes it sent last were not passed on") != std::string::npos;
            // One reset by the proxy at a stop (not quick enough to take its whole lines) could
            // not be told either, once the log names it as ended there.
            const bool endedAtStop =
                run.broken && stopped &&
                output.find("The client 127.0.0.1:" + std::to_string(m_ports[static_cast<size_t>(plan.port)]) + name +
                            " was ended") != std::string::npos;
            for (size_t i = 0; i < run.sent.size(); ++i)
            {
                const std::string& line = run.sent[i];
                // Its own system still held the line, in part or whole, when it closed itself:
                // the close dropped it before it reached the proxy, which has nothing to name.
                const bool keptByIt = run.leftItself && i >= run.keptFrom;
                // Handed over after the stop signal to a client the proxy reset at the stop, and
                // never read by the proxy (no row of it): the proxy had ended that client by then,
                // its E0000 line waiting behind what the client had not taken yet, and a line sent
                // to an ended client is not passed on. One the proxy read is named as ever.
                const bool afterItsEnd = run.broken && stopped && i < run.sentAt.size() &&
                                         run.sentAt[i] > signalledAt &&
                                         output.find("Received   " + line) == std::string::npos;
                const auto found = atServer.find(line);
                const int count = found == atServer.end() ? 0 : found->second;
                if (count > 1)
                    Fail(who + "'s line reached the server " + std::to_string(count) + " times: \"" + Short(line) + "\"");
                const bool excused = told || run.reset || namedDropped || cutOff || leftOpen || namedUnread ||
                                     endedAtStop || keptByIt || afterItsEnd ||
                                     (run.leftItself && (stopped || serverGone));
                if (count == 0 && !excused)
                    Fail(who + "'s line never reached the server and nobody told it: \"" + Short(line) + "\"");
            }
            // Whole server lines, in order, none left out between.
            if (!lines.empty()) {
                const auto first = sentAt.find(lines[0]);
                if (first == sentAt.end()) {
                    Fail(who + " got a line the server never sent whole: \"" + Short(lines[0]) + "\"");
                } else {
                    const std::vector<std::string>& sent = links[first->second.first]->sent;
                    size_t at = first->second.second;
                    for (size_t i = 0; i < lines.size(); ++i, ++at)
                        if (at >= sent.size() || sent[at] != lines[i]) {
                            Fail(who + "'s line " + std::to_string(i) + " is not the server's next line: got \"" + Short(lines[i]) +
                                 "\", the server sent \"" + (at < sent.size() ? Short(sent[at]) : std::string("nothing more")) + "\"");
                            break;
                        }
                }
            }
            // A client that read to the end of its stream was answered, or told why not; what
            // it got ends with a line's end. A reader that resumed long after the program was
            // stopped, or whose thread stalled in the time the stopped program lets its clients
            // take their last bytes, may find the proxy gone before it.
            const bool lateReader = signalledAt != 0 && (run.resumedAt > signalledAt + kStallMs ||
                                                         run.StalledWithin(signalledAt, signalledAt + kStopLingerMs));
            if (run.endOfStream && !rest.empty())
                Fail(who + " got " + std::to_string(rest.size()) + " bytes of a line and then the end: \"" +
                     Short(rest) + "\"");
            if (run.endOfStream && !lateReader)
            {
                bool owed = false;
                for (size_t i = 0; i < plan.commands.size(); ++i)
                    if (run.completed.count(plan.firstTag + static_cast<int>(i)) == 0)
                        owed = true;
                if (owed && !told)
                    Fail(who + " was ended with commands open and no E0000 line saying why; its last bytes: \"" +
                         Short(run.received.substr(run.received.size() > 120 ? run.received.size() - 120 : 0)) + "\"");
            }
            // At a stop, a client not quick enough to take its whole lines is reset after what it
            // has, so that nothing reaches it once the program has ended.
            if (run.broken && !run.leftItself && !namedDropped && !stopped)
                Fail(who + " was reset by the proxy" + (told ? "" : " without an E0000 line"));
            // A client is ended only when the program stops, the server goes, it stopped
            // reading for longer than the rule allows, or it waits only for a command the
            // server never completes; so a steady reader is never cut, and a server that is
            // still there never ends a client's link.
            bool heldOnly = false;
            for (const Command& command : plan.commands)
                heldOnly = heldOnly || (command.kind == Kind::Hold && run.halfClosed);
            // One that ended its sending before it was served may be told its lines were not
            // passed on: its link ends because it ended, not because it was cut.
            const bool droppedUnserved =
                run.halfClosed && output.find(name + " ended its connection before it was served") != std::string::npos;
            if ((told || cutOff) && !stopped && !serverGone && !heldOnly && !droppedUnserved && steady)
                Fail(who + " read steadily and was ended: \"" +
                     Short(cutOff && !told ? std::string("cut off, as the log says") : reason) + "\"");
            // The log shows it: its commands' rows, or its name.
            if (!run.sent.empty())
            {
                if (!Shown(run, output))
                    Fail(who + " sent " + std::to_string(run.sent.size()) + " line(s) and the log says nothing of it");
            }
            // A client that reset while a command the server never completes was acknowledged
            // (and so still open) is named in the log with that command.
            if (run.reset && !told && !stopped && !serverGone)
            {
                const std::string left =
                    "The client 127.0.0.1:" + std::to_string(m_ports[static_cast<size_t>(plan.port)]) + name +
                    " left with commands open (";
                const size_t row = output.find(left);
                const std::string named =
                    row == std::string::npos ? std::string() : output.substr(row, output.find(')', row) - row);
                for (size_t i = 0; i < plan.commands.size(); ++i)
                {
                    const std::string tag = Tag(plan.firstTag + static_cast<int>(i));
                    if (plan.commands[i].kind == Kind::Hold && run.received.find(tag + " &\r\n") != std::string::npos &&
                        named.find(tag) == std::string::npos)
                        Fail(who + " reset with the held command " + tag + " open and the log does not name it" +
                             (row == std::string::npos ? "" : ": \"" + named + ")\""));
                }
            }
        }
        // A client that reads as fast as it can is answered within the stall time of the other
        // clients, besides what the server itself takes and the pace of the slowest steady reader.
        int slowest = 0;
        int serverBytes = 0;
        uint64_t pauses = 0;   // each client that stops reading may hold the others for the stall time
        for (const ClientPlan& plan : scenario.clients) {
            if (plan.rate > 0 && (slowest == 0 || plan.rate < slowest))
                slowest = plan.rate;
            if (plan.pauseAt >= 0)
                pauses += kHoldMs;
            for (const Command& command : plan.commands)
                serverBytes += command.lines * command.size;
        }
        for (size_t c = 0; c < runs.size(); ++c) {
            const ClientPlan& plan = scenario.clients[c];
            const ClientRun& run = runs[c];
            if (!run.started || plan.rate != 0 || plan.pauseAt >= 0 || stopped || serverGone || run.firstByteAt == 0 ||
                plan.ending == Ending::Reset || plan.ending == Ending::CloseOpen)
                continue;
            uint64_t allowed = kStallMs + kLoadMarginMs + pauses + static_cast<uint64_t>(scenario.listenLateMs);
            if (scenario.server == ServerMode::Stall)
                allowed += static_cast<uint64_t>(scenario.serverMs);
            for (const Command& command : plan.commands)
                if (command.kind == Kind::Late)
                    allowed += static_cast<uint64_t>(command.ms);
            if (slowest > 0)
                allowed += static_cast<uint64_t>(serverBytes) * 1000u / static_cast<uint64_t>(slowest);
            const uint64_t answered = run.answeredAt != 0 ? run.answeredAt : run.endedAt;
            if (answered > run.firstByteAt + allowed)
                Fail("client " + std::to_string(c) + " reads as fast as it can and was answered only " +
                     std::to_string(answered - run.firstByteAt) + " ms after it was first served (allowed " +
                     std::to_string(allowed) + " ms)");
        }
        // The next client of a port is served in time once the one before is gone or waits only
        // for a command the server never completes.
        for (size_t c = 0; c < runs.size(); ++c) {
            const ClientRun& run = runs[c];
            if (!run.started || run.firstByteAt == 0 || stopped || serverGone)
                continue;
            for (size_t before = c; before-- > 0;) {
                if (scenario.clients[before].port != scenario.clients[c].port)
                    continue;
                const ClientRun& previous = runs[before];
                const ClientPlan& previousPlan = scenario.clients[before];
                const bool gone = previous.leftItself || (previous.halfClosed && previous.endedAt != 0);
                bool held = false;
                for (const Command& command : previousPlan.commands)
                    held = held || command.kind == Kind::Hold;
                const bool waited = held && !previous.reset;
                const int wait = waited ? kHeldWaitMs : kStallMs;
                const uint64_t done = waited ? std::max(previous.endedAt, previous.takenAt) : previous.endedAt;
                uint64_t allowed = wait + kLoadMarginMs + static_cast<uint64_t>(scenario.clients[c].startDelay) +
                                   static_cast<uint64_t>(scenario.listenLateMs);
                if (scenario.server == ServerMode::Stall)
                    allowed += static_cast<uint64_t>(scenario.serverMs);
                for (const Command& command : previousPlan.commands)
                    if (command.kind == Kind::Late)
                        allowed += static_cast<uint64_t>(command.ms);
                if (gone && previous.endedAt != 0 && run.firstByteAt > done + allowed)
                    Fail("client " + std::to_string(c) + " was first answered " +
                         std::to_string(run.firstByteAt - done) + " ms after client " + std::to_string(before) +
                         " on its port was done" + (waited ? " and last took bytes" : "") + " (bound " +
                         std::to_string(wait) + " ms and a margin)");
                break;
            }
        }
    }
};

} // namespace OrvaneIPPRelayRandom

using OrvaneIPPRelayRandom::OrvaneIPPRelayRandomTest;
VEK_REGISTER_UTEST(OrvaneIPPRelayRandomTest);
