// Generated G-code client sessions through the main window in this process with the real Mill
// link, in front of a scripted machine this test controls, each checked against a model of the
// machine's promise written apart from the link. A seed makes a sequence: one to three clients,
// one after the other on the link's G-code port, each with a program of straight moves (some
// axes left out, taken from the program's own earlier moves) and arcs of tens to thousands of
// points, sent in one write or line by line, half-closed after the last line or not; a machine
// that completes each move at once or after a delay, warns (severity 1) on some moves, refuses
// one move (severity 2 or 3) or stops in error (E0000) in place of one move's completion, with
// blanks after the error's commas or none, and answers the AbortE at once or holds it.
//
// The model knows only the drawn sequence and the example machine script's dialect:
// - the machine gets the programs' moves in order, each point where the dialect puts it; after
//   the refused move (or the one whose completion the E0000 took) only moves the link had
//   already sent ahead (at most its window of 64 commands), in order, and then an AbortE;
// - the link never sends ClearAllErrors;
// - a client is told nothing but its own stopped lines: the refused line with the machine's
//   text and the lines that had gone ahead, the first line dropped unsent, and each line that
//   came while the error stood, every line after the refused one accounted for once;
// - a half-closed client is closed once its lines are done.
//
// Every run holds the seeds kept below and draws a few new sequences, printing each seed and its
// steps. One sequence:
//   ORVANE_MILL_SEED=<n> orvane_tst OrvaneMillClientRandomTest
// ORVANE_MILL_SEEDS=<count> draws that many instead of the default.

#include "OrvaneMillRunFixture.h"

#include "plThread.h"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <numbers>
#include <poll.h>
#include <random>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace OrvaneMillClientRandom
{

// The link's window: commands open at the machine at most.
constexpr int kWindowCommands = 64;
// Coordinates agree within this (the script writes six decimals).
constexpr double kTolerance = 1e-3;
// Longest a client may take before the sequence counts it as wedged.
constexpr int kClientDeadlineMs = 120000;

struct Point
{
    double x = 0;
    double y = 0;
    double z = 0;
};

std::string Describe(const Point& p)
{
    char text[96];
    std::snprintf(text, sizeof text, "X%.6f Y%.6f Z%.6f", p.x, p.y, p.z);
    return text;
}

bool Near(const Point& a, const Point& b)
{
    return std::fabs(a.x - b.x) < kTolerance && std::fabs(a.y - b.y) < kTolerance && std::fabs(a.z - b.z) < kTolerance;
}

struct Move
{
    Point to;
    int client = 0; // from 0
    int line = 0;   // the client's line, from 1
};

struct Program
{
    std::vector<std::string> lines; // without line end
    bool oneWrite = true;
    bool halfClose = false;
};

enum class Stop
{
    None,
    Refusal,
    Emergency
};

struct Sequence
{
    uint64_t seed = 0;
    std::vector<Program> programs;
    std::vector<Move> moves;             // every move of every program, in order
    std::vector<int> delays;             // the machine's time for each move, ms
    std::map<int, std::string> warnings; // move index: the warning's error text
    Stop stop = Stop::None;
    int stopAt = -1;             // move index
    std::string stopText;        // "Error(...)"
    std::string stopDescription; // the machine's text the client must see
    int abortHoldMs = 0;

    std::string Steps() const
    {
        std::ostringstream out;
        out << "seed " << seed << ": " << programs.size() << " client(s), " << moves.size() << " moves\n";
        int first = 0;
        for (size_t c = 0; c < programs.size(); ++c)
        {
            const Program& p = programs[c];
            int count = 0;
            for (const Move& m : moves)
                count += m.client == static_cast<int>(c) ? 1 : 0;
            out << "  client " << c + 1 << ": " << p.lines.size() << " lines, moves " << first + 1 << " to "
                << first + count << ", " << (p.oneWrite ? "one write" : "line by line")
                << (p.halfClose ? ", half-closed" : ", kept open") << "\n";
            for (size_t i = 0; i < p.lines.size() && i < 12; ++i)
                out << "    " << p.lines[i] << "\n";
            if (p.lines.size() > 12)
                out << "    ... " << p.lines.back() << "\n";
            first += count;
        }
        int slow = 0;
        for (int d : delays)
            slow += d > 0 ? 1 : 0;
        out << "  machine: " << slow << " moves after a delay";
        for (const auto& [at, text] : warnings)
            out << "; warning " << text << " at move " << at + 1;
        if (stop != Stop::None)
            out << "; " << (stop == Stop::Refusal ? "refusal " : "E0000 ") << stopText << " at move " << stopAt + 1
                << " (client " << moves[static_cast<size_t>(stopAt)].client + 1 << " line "
                << moves[static_cast<size_t>(stopAt)].line << ")";
        out << "; AbortE answered after " << abortHoldMs << " ms\n";
        return out.str();
    }
};

// The draws: one generator of fixed definition, so a seed makes the same sequence anywhere.
class Draw
{
public:
    explicit Draw(uint64_t seed) : m_engine(seed) {}
    int Between(int low, int high)
    {
        return low + static_cast<int>(m_engine() % static_cast<uint64_t>(high - low + 1));
    }
    bool Chance(int percent) { return Between(1, 100) <= percent; }
    double Real(double low, double high)
    {
        return low + (high - low) * static_cast<double>(m_engine() % 1000001) / 1e6;
    }

private:
    std::mt19937_64 m_engine;
};

std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

double Rounded(double value)
{
    return std::strtod(Number(value).c_str(), nullptr);
}

// The dialect's arc: from `from` to (ex, ey) with radius r, clockwise (G2) or not, a point
// every 0.5 mm of the shorter arc, the last at its end.
std::vector<Point> Arc(const Point& from, double ex, double ey, double r, bool clockwise)
{
    const double dx = ex - from.x;
    const double dy = ey - from.y;
    const double chord = std::sqrt(dx * dx + dy * dy);
    const double h = std::sqrt(r * r - chord * chord / 4);
    // Clockwise, the centre lies to the right of the way from start to end.
    const double sign = clockwise ? 1.0 : -1.0;
    const double cx = (from.x + ex) / 2 + sign * h * dy / chord;
    const double cy = (from.y + ey) / 2 - sign * h * dx / chord;
    const double sweep = 2 * std::atan2(chord / 2, h);
    const double start = std::atan2(from.y - cy, from.x - cx);
    const int steps = static_cast<int>(r * sweep / 0.5) + 1;
    std::vector<Point> points;
    for (int i = 1; i <= steps; ++i)
    {
        const double a = start - sign * sweep * i / steps;
        points.push_back({cx + r * std::cos(a), cy + r * std::sin(a), from.z});
    }
    return points;
}

Sequence Make(uint64_t seed)
{
    Draw draw(seed);
    Sequence s;
    s.seed = seed;
    const int clients = draw.Between(1, 3);
    int budget = draw.Chance(30) ? 10000 : 3000; // moves in all, to keep a sequence within tens of seconds
    for (int c = 0; c < clients; ++c)
    {
        Program p;
        p.oneWrite = draw.Chance(50);
        p.halfClose = draw.Chance(50);
        const int lines = draw.Chance(25) ? draw.Between(150, 1500) : draw.Between(3, 60);
        Point at{Rounded(draw.Real(-200, 200)), Rounded(draw.Real(-200, 200)), Rounded(draw.Real(-50, 50))};
        p.lines.push_back("N1 G01 X" + Number(at.x) + " Y" + Number(at.y) + " Z" + Number(at.z));
        s.moves.push_back({at, c, 1});
        for (int n = 2; n <= lines; ++n)
        {
            const std::string head = "N" + std::to_string(n);
            if (draw.Chance(25) && budget > 40)
            {
                // Arcs of tens to thousands of points.
                const double r = Rounded(draw.Chance(25) ? draw.Real(100, 600) : draw.Real(3, 40));
                const double chord = 2 * r * draw.Real(0.2, 0.98);
                const double angle = draw.Real(0, 2 * std::numbers::pi);
                const double ex = Rounded(at.x + chord * std::cos(angle));
                const double ey = Rounded(at.y + chord * std::sin(angle));
                const bool clockwise = draw.Chance(50);
                std::vector<Point> points = Arc(at, ex, ey, r, clockwise);
                if (static_cast<int>(points.size()) > budget)
                    continue;
                budget -= static_cast<int>(points.size());
                p.lines.push_back(head + (clockwise ? " G02" : " G03") + " X" + Number(ex) + " Y" + Number(ey) +
                                  " CR=" + Number(r));
                for (const Point& point : points)
                    s.moves.push_back({point, c, static_cast<int>(p.lines.size())});
                at = Point{ex, ey, at.z};
                continue;
            }
            // A straight move; axes left out stay where the program's last move put them.
            std::string line = head + (draw.Chance(15) ? "" : draw.Chance(50) ? " G01" : " G1");
            Point to = at;
            const int axes = draw.Between(1, 7);
            if ((axes & 1) != 0)
                line += " X" + Number(to.x = Rounded(at.x + draw.Real(-30, 30)));
            if ((axes & 2) != 0)
                line += " Y" + Number(to.y = Rounded(at.y + draw.Real(-30, 30)));
            if ((axes & 4) != 0)
                line += " Z" + Number(to.z = Rounded(at.z + draw.Real(-5, 5)));
            p.lines.push_back(line);
            s.moves.push_back({to, c, static_cast<int>(p.lines.size())});
            at = to;
            --budget;
        }
        s.programs.push_back(p);
    }
    const int total = static_cast<int>(s.moves.size());
    const int slowShare = draw.Chance(50) ? 0 : draw.Between(2, 15);
    for (int i = 0; i < total; ++i)
        s.delays.push_back(slowShare > 0 && draw.Between(1, 100) <= slowShare ? draw.Between(1, 40) : 0);
    const bool blank = draw.Chance(50);
    const char* comma = blank ? ", " : ",";
    for (int w = draw.Chance(30) ? draw.Between(1, 2) : 0; w > 0; --w)
        s.warnings[draw.Between(0, total - 1)] =
            std::string("Error(1") + comma + "0504" + comma + "\"Speed\"" + comma + "\"Argument out of range\")";
    const int kind = draw.Between(1, 100);
    s.stop = kind <= 30 ? Stop::None : kind <= 60 ? Stop::Refusal : Stop::Emergency;
    if (s.stop != Stop::None)
    {
        s.stopAt = draw.Between(0, total - 1);
        s.warnings.erase(s.stopAt);
        if (s.stop == Stop::Refusal)
        {
            s.stopDescription = "Collision detected";
            s.stopText = "Error(" + std::to_string(draw.Between(2, 3)) + comma + "1004" + comma + "\"GoTo\"" + comma +
                         "\"Collision detected\")";
        }
        else
        {
            s.stopDescription = "Machine in Error State";
            s.stopText = std::string("Error(3") + comma + "0515" + comma + "\"Emergency stop\"" + comma +
                         "\"Machine in Error State\")";
        }
    }
    s.abortHoldMs = draw.Chance(50) ? 0 : draw.Between(200, 3000);
    return s;
}

// The machine the link talks to: it takes the moves and the AbortE itself, as the sequence says,
// and passes every other line to the simulator behind it (which answers the session's queries)
// and its answers back. What it received is kept in order.
class ScriptedMachine
{
public:
    explicit ScriptedMachine(const Sequence& sequence) : m_sequence(sequence) {}
    ~ScriptedMachine() { Stop(); }

    bool Start(int port, int simulatorPort)
    {
        m_simulatorPort = simulatorPort;
        m_listener = vekCommsTestKit::ListenLoopback(port, 4);
        if (m_listener < 0)
            return false;
        return m_thread.Start([this] { Serve(); });
    }

    void Stop()
    {
        m_stop = true;
        m_thread.Wait();
        for (int* fd : {&m_listener, &m_link, &m_simulator})
            if (*fd >= 0)
            {
                ::close(*fd);
                *fd = -1;
            }
    }

    std::vector<std::string> Received() const
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        return m_received;
    }
    // Moves completed (or refused, or stopped by the E0000).
    int Ended() const { return m_ended; }

private:
    using Clock = std::chrono::steady_clock;
    struct Open
    {
        std::string tag;
        int move;
        Clock::time_point due;
    };

    void Out(const std::string& line) { m_output += line + "\r\n"; }

    void Take(const std::string& line)
    {
        {
            const std::lock_guard<std::mutex> hold(m_lock);
            m_received.push_back(line);
        }
        const std::string tag = line.substr(0, 5);
        const size_t open = line.find('(');
        const std::string name =
            line.size() > 6 ? line.substr(6, open == std::string::npos ? std::string::npos : open - 6) : "";
        const Clock::time_point now = Clock::now();
        if (name == "GoTo")
        {
            Out(tag + " &");
            const int move = m_moves++;
            if (m_inError)
            {
                // A machine in error runs nothing more; the AbortE ends what waits.
                m_held.push_back(tag);
                return;
            }
            const int delay =
                move < static_cast<int>(m_sequence.delays.size()) ? m_sequence.delays[static_cast<size_t>(move)] : 0;
            m_lastDue = std::max(m_lastDue, now) + std::chrono::milliseconds(delay);
            m_open.push_back({tag, move, m_lastDue});
        }
        else if (name == "AbortE")
        {
            Out(tag + " &");
            m_abortTag = tag;
            m_abortDue = now + std::chrono::milliseconds(m_sequence.abortHoldMs);
        }
        else
            m_toSimulator += line + "\r\n";
    }

    void Run(Clock::time_point now)
    {
        while (!m_open.empty() && m_open.front().due <= now)
        {
            const Open done = m_open.front();
            m_open.pop_front();
            ++m_ended;
            if (done.move == m_sequence.stopAt && m_sequence.stop == Stop::Refusal)
            {
                Out(done.tag + " ! " + m_sequence.stopText);
                Out(done.tag + " %");
            }
            else if (done.move == m_sequence.stopAt)
                Out("E0000 ! " + m_sequence.stopText);
            else
            {
                auto warning = m_sequence.warnings.find(done.move);
                if (warning != m_sequence.warnings.end())
                    Out(done.tag + " ! " + warning->second);
                Out(done.tag + " %");
                continue;
            }
            m_inError = true;
            for (const Open& left : m_open)
                m_held.push_back(left.tag);
            m_ended += static_cast<int>(m_open.size());
            m_open.clear();
        }
        if (!m_abortTag.empty() && m_abortDue <= now)
        {
            Out(m_abortTag + " ! Error(2, 0006, \"\", \"Transaction aborted\")");
            Out(m_abortTag + " %");
            m_abortTag.clear();
            m_held.clear();
            m_ended += static_cast<int>(m_open.size());
            m_open.clear();
        }
    }

    static bool Lines(int fd, std::string& input, const std::function<void(const std::string&)>& each)
    {
        char buffer[65536];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n == 0)
            return false;
        if (n > 0)
            input.append(buffer, static_cast<size_t>(n));
        for (size_t end; (end = input.find("\r\n")) != std::string::npos;)
        {
            const std::string line = input.substr(0, end);
            input.erase(0, end + 2);
            each(line);
        }
        return true;
    }

    static void Send(int fd, std::string& output)
    {
        if (fd < 0 || output.empty())
            return;
        const ssize_t n = ::send(fd, output.data(), output.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0)
            output.erase(0, static_cast<size_t>(n));
    }

    void Serve()
    {
        std::string fromLink;
        std::string fromSimulator;
        while (!m_stop)
        {
            std::vector<pollfd> watch{
                {m_link < 0 ? m_listener : -1, POLLIN, 0},
                {m_link, static_cast<short>(POLLIN | (m_output.empty() ? 0 : POLLOUT)), 0},
                {m_simulator, static_cast<short>(POLLIN | (m_toSimulator.empty() ? 0 : POLLOUT)), 0}};
            ::poll(watch.data(), watch.size(), 2);
            if ((watch[0].revents & POLLIN) != 0)
            {
                m_link = ::accept(m_listener, nullptr, nullptr);
                m_simulator = ::socket(AF_INET, SOCK_STREAM, 0);
                sockaddr_in address{};
                address.sin_family = AF_INET;
                address.sin_port = htons(static_cast<uint16_t>(m_simulatorPort));
                address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
                if (::connect(m_simulator, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
                {
                    ::close(m_simulator);
                    m_simulator = -1;
                }
            }
            if (m_link >= 0 && (watch[1].revents & (POLLIN | POLLHUP | POLLERR)) != 0 &&
                !Lines(m_link, fromLink, [this](const std::string& line) { Take(line); }))
            {
                ::close(m_link);
                m_link = -1;
            }
            if (m_simulator >= 0 && (watch[2].revents & (POLLIN | POLLHUP | POLLERR)) != 0 &&
                !Lines(m_simulator, fromSimulator, [this](const std::string& line) { Out(line); }))
            {
                ::close(m_simulator);
                m_simulator = -1;
            }
            Run(Clock::now());
            Send(m_link, m_output);
            Send(m_simulator, m_toSimulator);
        }
    }

    const Sequence& m_sequence;
    int m_simulatorPort = 0;
    int m_listener = -1;
    int m_link = -1;
    int m_simulator = -1;
    platform::Thread m_thread;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_lock;
    std::vector<std::string> m_received;
    std::atomic<int> m_ended{0};
    // The serving thread's own.
    std::string m_output;
    std::string m_toSimulator;
    std::deque<Open> m_open;
    std::vector<std::string> m_held;
    Clock::time_point m_lastDue{};
    int m_moves = 0;
    bool m_inError = false;
    std::string m_abortTag;
    Clock::time_point m_abortDue{};
};

// What one client was told, line by line (without the line ends).
std::vector<std::string> ToldLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::string Named(const Program& p, int line)
{
    return "line " + std::to_string(line) + " (\"" + p.lines[static_cast<size_t>(line - 1)] + "\")";
}

bool StartsWith(const std::string& text, const std::string& head)
{
    return text.compare(0, head.size(), head) == 0;
}

// The machine's moves as the server took them, in order.
std::vector<Point> MovesTaken(const std::vector<std::string>& received)
{
    std::vector<Point> moves;
    for (const std::string& line : received)
    {
        const size_t at = line.find("GoTo(");
        Point p;
        if (at != std::string::npos &&
            std::sscanf(line.c_str() + at, "GoTo(X(%lf), Y(%lf), Z(%lf))", &p.x, &p.y, &p.z) == 3)
            moves.push_back(p);
    }
    return moves;
}

class OrvaneMillClientRandomTest : public OrvaneMillRunFixture
{
public:
    bool Run() override
    {
        std::vector<uint64_t> seeds;
        if (const char* one = std::getenv("ORVANE_MILL_SEED"))
            seeds.push_back(std::strtoull(one, nullptr, 10));
        else
        {
            // Seeds kept because they once showed a fault, with what it was.
            const struct
            {
                uint64_t seed;
                const char* found;
            } kept[] = {
                {922925299, "a half-closed client that connected while the link still held the one before it (which "
                            "the test had just closed) was dropped unserved as one that gave up: clients now connect "
                            "once the port is free"},
            };
            for (const auto& k : kept)
                seeds.push_back(k.seed);
            const char* count = std::getenv("ORVANE_MILL_SEEDS");
            const int fresh = count != nullptr ? std::atoi(count) : 10;
            const uint64_t base =
                static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) % 1000000007u;
            for (int i = 0; i < fresh; ++i)
                seeds.push_back((base + static_cast<uint64_t>(i) * 7919u) % 1000000007u);
        }
        return RunCases("OrvaneMillClientRandomTest",
                        [&]
                        {
                            for (uint64_t seed : seeds)
                                RunSequence(Make(seed));
                        });
    }

private:
    std::string m_failures; // of the current sequence

    void Fail(const std::string& what)
    {
        if (m_failures.empty())
            m_failures = "  first difference: " + what + "\n";
    }

    // The whole sequence through the frame; every difference from the model is named.
    void RunSequence(const Sequence& s)
    {
        std::printf("OrvaneMillClientRandomTest: seed %llu (replay with ORVANE_MILL_SEED=%llu)\n",
                    static_cast<unsigned long long>(s.seed), static_cast<unsigned long long>(s.seed));
        std::printf("%s", s.Steps().c_str());
        std::fflush(stdout);
        m_failures.clear();
        Simulator simulator;
        if (!Assert(10,
                    simulator.Start(vekCommsTestKit::FreePorts(1)[0],
                                    {"-clients", "1", "-mutex", "OrvaneMillClientRandomMutex"}),
                    "the simulator did not start"))
            return;
        ScriptedMachine machine(s);
        const int machinePort = vekCommsTestKit::FreePorts(1)[0];
        if (!Assert(11, machine.Start(machinePort, simulator.GetPort()), "the scripted machine did not start"))
            return;
        WriteConfiguration(machinePort);
        std::vector<std::string> told(s.programs.size());
        std::deque<bool> closed(s.programs.size(), false);
        {
            OrvaneFrame frame;
            if (!OpenListening(frame, 12, "seed " + std::to_string(s.seed)))
                return;
            auto* link = dynamic_cast<OrvaneMillInterface*>(frame.GetInterface());
            if (!Assert(14, link != nullptr && link->IsListening(), "the link's G-code port should listen"))
                return;
            for (size_t c = 0; c < s.programs.size(); ++c)
                Feed(frame, s, c, machine, told[c], closed[c]);
            Compare(s, machine.Received(), told, closed);
            frame.CloseFrame();
        }
        machine.Stop();
        Assert(20, m_failures.empty(),
               ("seed " + std::to_string(s.seed) + " (replay with ORVANE_MILL_SEED=" + std::to_string(s.seed) +
                ") differs from the model:\n" + m_failures + s.Steps())
                   .c_str());
        std::printf("seed %llu %s\n", static_cast<unsigned long long>(s.seed), m_failures.empty() ? "held" : "FAILED");
    }

    // The moves of clients before `client` and its own.
    static int MovesUpTo(const Sequence& s, size_t client)
    {
        int count = 0;
        for (const Move& m : s.moves)
            count += m.client <= static_cast<int>(client) ? 1 : 0;
        return count;
    }

    // Where the client's lines after the refused one stand once all are told: the ranges named.
    struct Told
    {
        bool refused = false; // the line naming the machine's refusal (or E0000)
        int aheadFrom = 0;
        int aheadTo = 0;
        int droppedFrom = 0;
        std::vector<int> each; // lines refused one by one
        std::vector<std::string> other;
    };

    static Told Read(const Program& p, const std::string& text, int refusedLine)
    {
        Told t;
        for (const std::string& line : ToldLines(text))
        {
            int a = 0;
            int b = 0;
            const size_t gone = line.find("(lines ");
            if (refusedLine > 0 && StartsWith(line, "! " + Named(p, refusedLine) + " was refused by the machine: "))
            {
                t.refused = true;
                if (gone != std::string::npos &&
                    std::sscanf(line.c_str() + gone, "(lines %d to %d had gone to the machine and were aborted)", &a,
                                &b) == 2)
                {
                    t.aheadFrom = a;
                    t.aheadTo = b;
                }
                continue;
            }
            if (std::sscanf(line.c_str(), "! line %d (", &a) == 1 && a >= 1 && a <= static_cast<int>(p.lines.size()))
            {
                if (StartsWith(line, "! " + Named(p, a) + " and the lines after it were dropped unsent: ") &&
                    t.droppedFrom == 0)
                {
                    t.droppedFrom = a;
                    continue;
                }
                if (StartsWith(line, "! " + Named(p, a) + " was refused: "))
                {
                    t.each.push_back(a);
                    continue;
                }
            }
            t.other.push_back(line);
        }
        return t;
    }

    // Every line of the client after `after` is told once: as gone ahead, dropped, or refused alone.
    static bool AllTold(const Program& p, const Told& t, int after)
    {
        const int last = static_cast<int>(p.lines.size());
        int covered = t.aheadTo > 0 ? t.aheadTo : after;
        if (t.droppedFrom > 0)
            return !t.each.empty() ? t.each.back() == last : true;
        for (int line : t.each)
            covered = line == covered + 1 ? line : covered;
        return covered >= last;
    }

    // The client connects, sends its program as drawn and is served to its end as the model says.
    void Feed(OrvaneFrame& frame, const Sequence& s, size_t c, ScriptedMachine& machine, std::string& told,
              bool& closed)
    {
        const Program& p = s.programs[c];
        // One after the other: a client that ends its stream while it waits behind another is
        // taken for one that gave up, and is dropped unserved.
        if (!PumpUntil([&] { return frame.GetConnections().GetCount() == 0; }, kClientDeadlineMs))
            Fail("the link still held client " + std::to_string(c) + " when client " + std::to_string(c + 1) +
                 " was to connect");
        OrvaneLinkTestKit::RawClient client;
        std::string all;
        for (const std::string& line : p.lines)
            all += line + "\r\n";
        if (!client.ConnectAndSend(m_clientPort, p.oneWrite ? all : ""))
        {
            Fail("client " + std::to_string(c + 1) + " could not connect and send");
            return;
        }
        size_t sent = p.oneWrite ? p.lines.size() : 0;
        bool finished = p.oneWrite;
        if (finished && p.halfClose)
            client.FinishSending();
        const int stopClient = s.stop != Stop::None ? s.moves[static_cast<size_t>(s.stopAt)].client : -1;
        const int refusedLine = static_cast<int>(c) == stopClient ? s.moves[static_cast<size_t>(s.stopAt)].line : 0;
        const bool afterStop = stopClient >= 0 && static_cast<int>(c) > stopClient;
        const int endMoves = MovesUpTo(s, c);
        const bool done = PumpUntil(
            [&]
            {
                // Line by line: a few lines on each turn of the loop, each its own write.
                for (int n = 0; n < 3 && sent < p.lines.size(); ++n)
                    client.Send(p.lines[sent++] + "\r\n");
                if (sent == p.lines.size() && !finished)
                {
                    finished = true;
                    if (p.halfClose)
                        client.FinishSending();
                }
                const std::string& text = client.Poll();
                if (sent < p.lines.size())
                    return false;
                if (p.halfClose && !client.IsClosed())
                    return false;
                if (refusedLine > 0)
                {
                    const Told t = Read(p, text, refusedLine);
                    return t.refused && AllTold(p, t, refusedLine);
                }
                if (afterStop)
                    return AllTold(p, Read(p, text, 0), 0);
                return machine.Ended() >= endMoves;
            },
            kClientDeadlineMs);
        // What may still come after the end the model expects (a line too many) shows up here.
        PumpUntil([] { return false; }, 300);
        told = client.Poll();
        closed = client.IsClosed();
        if (!done)
            Fail("client " + std::to_string(c + 1) + " was not served to its end within " +
                 std::to_string(kClientDeadlineMs / 1000) + " s; it was told \"" + told + "\"" +
                 (p.halfClose && !closed ? " and is still connected after half-closing" : ""));
        client.Close();
    }

    void Compare(const Sequence& s, const std::vector<std::string>& received, const std::vector<std::string>& told,
                 const std::deque<bool>& closed)
    {
        // The machine's side.
        const std::vector<Point> taken = MovesTaken(received);
        const size_t must = s.stop == Stop::None ? s.moves.size() : static_cast<size_t>(s.stopAt) + 1;
        for (size_t i = 0; i < taken.size() && i < s.moves.size(); ++i)
            if (!Near(taken[i], s.moves[i].to))
                Fail("move " + std::to_string(i + 1) + " (client " + std::to_string(s.moves[i].client + 1) + " line " +
                     std::to_string(s.moves[i].line) + ") should be " + Describe(s.moves[i].to) + "; the machine got " +
                     Describe(taken[i]));
        if (taken.size() < must)
            Fail("the machine got " + std::to_string(taken.size()) + " moves; it should get at least " +
                 std::to_string(must) + ", the next " + Describe(s.moves[taken.size()].to) + " (client " +
                 std::to_string(s.moves[taken.size()].client + 1) + " line " +
                 std::to_string(s.moves[taken.size()].line) + ")");
        if (taken.size() > s.moves.size())
            Fail("the machine got " + std::to_string(taken.size()) + " moves, more than the programs hold");
        const size_t ahead = taken.size() > must ? taken.size() - must : 0;
        if (s.stop != Stop::None && ahead > static_cast<size_t>(kWindowCommands))
            Fail("after the machine's " + std::string(s.stop == Stop::Refusal ? "refusal" : "E0000") + " it got " +
                 std::to_string(ahead) + " more moves, more than the link's window of " +
                 std::to_string(kWindowCommands));
        size_t lastMove = 0;
        size_t abortAt = 0;
        for (size_t i = 0; i < received.size(); ++i)
        {
            if (received[i].find("GoTo(") != std::string::npos)
                lastMove = i + 1;
            if (received[i].find("AbortE") != std::string::npos && abortAt == 0)
                abortAt = i + 1;
            if (received[i].find("ClearAllErrors") != std::string::npos)
                Fail("the link sent \"" + received[i] + "\" (it never clears the machine's error itself)");
        }
        if (ahead > 0 && abortAt < lastMove)
            Fail("the machine got " + std::to_string(ahead) + " moves sent ahead of the stop (the last \"" +
                 received[lastMove - 1] + "\") and no AbortE after them");
        // Each client's side.
        const int stopClient = s.stop != Stop::None ? s.moves[static_cast<size_t>(s.stopAt)].client : -1;
        for (size_t c = 0; c < s.programs.size(); ++c)
        {
            const Program& p = s.programs[c];
            const std::string who = "client " + std::to_string(c + 1);
            const int last = static_cast<int>(p.lines.size());
            if (p.halfClose && !closed[c])
                Fail(who + " half-closed and was never closed");
            if (stopClient < 0 || static_cast<int>(c) < stopClient)
            {
                if (!told[c].empty())
                    Fail(who + " ran to its end and should be told nothing; it was told \"" + told[c] + "\"");
                continue;
            }
            const int refused = static_cast<int>(c) == stopClient ? s.moves[static_cast<size_t>(s.stopAt)].line : 0;
            const Told t = Read(p, told[c], refused);
            if (!t.other.empty())
                Fail(who + " was told a line the model has no place for: \"" + t.other.front() + "\"");
            if (refused > 0)
            {
                const std::string head = "! " + Named(p, refused) + " was refused by the machine: ";
                const std::string first = ToldLines(told[c]).empty() ? "" : ToldLines(told[c]).front();
                if (!StartsWith(first, head) || first.find(s.stopDescription) == std::string::npos)
                    Fail(who + " should first be told \"" + head + "..." + s.stopDescription + "...\"; it was told \"" +
                         told[c] + "\"");
                // The lines named as gone ahead are those whose moves reached the machine after it.
                int aheadFrom = 0;
                int aheadTo = 0;
                for (size_t i = must; i < taken.size() && i < s.moves.size(); ++i)
                    if (s.moves[i].line > refused)
                    {
                        aheadFrom = aheadFrom == 0 ? s.moves[i].line : aheadFrom;
                        aheadTo = s.moves[i].line;
                    }
                if (t.aheadFrom != aheadFrom || t.aheadTo != aheadTo)
                    Fail(who + " should be told " +
                         (aheadFrom == 0 ? std::string("of no line gone ahead")
                                         : "that lines " + std::to_string(aheadFrom) + " to " +
                                               std::to_string(aheadTo) + " had gone to the machine") +
                         "; it was told \"" + told[c] + "\"");
            }
            const int after = t.aheadTo > 0 ? t.aheadTo : refused;
            if (t.droppedFrom > 0 && t.droppedFrom != after + 1)
                Fail(who + " was told line " + std::to_string(t.droppedFrom) +
                     " and after were dropped; the first not sent is " + std::to_string(after + 1));
            if (t.droppedFrom > 0 && refused == 0)
                Fail(who + " came after the error stood and should have each line refused, none dropped");
            for (size_t i = 1; i < t.each.size(); ++i)
                if (t.each[i] != t.each[i - 1] + 1)
                    Fail(who + " was told line " + std::to_string(t.each[i]) + " refused after line " +
                         std::to_string(t.each[i - 1]));
            if (!t.each.empty() && t.droppedFrom == 0 && t.each.front() != after + 1)
                Fail(who + " was told line " + std::to_string(t.each.front()) +
                     " refused first; the first not sent is " + std::to_string(after + 1));
            if (!t.each.empty() && t.droppedFrom > 0 && t.each.front() <= t.droppedFrom)
                Fail(who + " was told line " + std::to_string(t.each.front()) + " refused, already dropped");
            if (!AllTold(p, t, after) || (!t.each.empty() && t.each.back() != last))
                Fail(who + " should be told of every line up to its last (" + std::to_string(last) +
                     "); it was told \"" + told[c] + "\"");
        }
    }
};

} // namespace OrvaneMillClientRandom

using OrvaneMillClientRandom::OrvaneMillClientRandomTest;
VEK_REGISTER_UTEST(OrvaneMillClientRandomTest);
