// Generated G-code client sessions through the main window in this process with the real Mill
// link, in front of a scripted machine this test controls, each checked against a model of the
// machine's promise written apart from the link. A seed makes a sequence: one to three clients,
// one after the other on the link's G-code port, each with a program of straight moves (some
// axes left out, taken from the program's own earlier moves) and arcs of tens to thousands of
// points, sent in one write or line by line, half-closed after the last line or not; a machine
// that completes each move at once or after a delay, warns (severity 1) on some moves, refuses
// one move (severity 2 or 3) or stops in error (E0000) in place of one move's completion, with
// blanks after the error's commas or none or in a form whose severity cannot be read, and
// answers the AbortE at once or holds it. The operator may stop a client's lines while the
// machine holds one of its moves (the panel's Stop, its Disconnect, File > Connect unticked),
// and clears a standing error (Disconnect and Connect) before the next client or not; a client
// may reset its connection mid-program; a later client's first line may leave Z out, so its
// moves take Z from where the machine really stands; the operator may run a program from the
// panel while a client connects and sends.
//
// The model knows only the drawn sequence and the example machine script's dialect:
// - the machine gets the programs' moves in order, each point where the dialect puts it; after
//   the refused move (or the one whose completion the E0000 took) only moves the link had
//   already sent ahead (at most its window of 64 commands), in order, and then an AbortE;
// - the link never sends ClearAllErrors;
// - a client is told nothing but its own stopped lines: the refused line with the machine's
//   text and the lines that had gone ahead, the first line dropped unsent, and each line that
//   came while the error stood, every line after the refused one accounted for once;
// - a half-closed client is closed once its lines are done;
// - an operator's stop sends nothing more of that client after an AbortE for what it had
//   sent; the client is told the lines stopped (from the one the machine holds or before) and
//   why, and every later line once; until the operator clears the error, later clients' lines
//   are refused one by one;
// - a client that resets has a first share of its moves (any) reach the machine, nothing of
//   it is told, and the next client is served;
// - left-out axes come from the client's own moves, or before its first move that names them
//   from where the machine stands (its last completed move), never from lines that never ran;
// - a ClearAllErrors goes only after the operator's own command;
// - a client that comes while the panel runs a program has each line refused, and the run's
//   moves reach the machine as written, none of the client's among them.
//
// Every run holds the seeds kept below and draws a few new sequences, printing each seed and its
// steps. One sequence:
//   ORVANE_MILL_SEED=<n> orvane_tst OrvaneMillClientRandomTest
// ORVANE_MILL_SEEDS=<count> draws that many instead of the default.

#include "OrvaneMillRunFixture.h"

#include "plThread.h"
#include "vekMillProxyMGR.h"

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
    int client = 0;      // from 0
    int line = 0;        // the client's line, from 1
    bool startZ = false; // Z is where the machine stood when the client began
};

// The operator's stop of a client's lines, and how the standing error is cleared before the
// next client.
enum class Operator
{
    None,
    Stop,       // the panel's Stop
    Disconnect, // the panel's Disconnect, then Connect
    Untick,     // File > Connect unticked, then ticked
    Signal      // a stop signal to the program, at its last client
};

const char* OperatorName(Operator op)
{
    switch (op)
    {
    case Operator::Stop: return "Stop";
    case Operator::Disconnect: return "Disconnect";
    case Operator::Untick: return "File > Connect unticked";
    case Operator::Signal: return "stop signal";
    case Operator::None: break;
    }
    return "none";
}

// What the link tells a client for the operator's stop.
const char* OperatorReason(Operator op)
{
    switch (op)
    {
    case Operator::Stop: return "Stop was pressed on the Mill panel";
    case Operator::Disconnect: return "the link was disconnected";
    case Operator::Untick: return "File > Connect was unticked";
    case Operator::Signal: break;
    case Operator::None: break;
    }
    return "";
}

struct Program
{
    std::vector<std::string> lines; // without line end
    bool oneWrite = true;
    bool halfClose = false;
    int resetAfter = 0;       // > 0: the client resets its connection after sending this many lines
    bool clearBefore = false; // the operator disconnects and connects before it connects
    bool leaveZ = false;      // its first line names no Z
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
    Operator op = Operator::None;
    int opAt = -1; // move index the machine holds until the operator's stop
    int opSignal = 0;
    // A program run from the panel before a client connects, the client arriving while the
    // machine holds one of the run's moves: its lines are refused, none mixed into the run's.
    int runBefore = -1;
    std::vector<std::string> runLines;
    std::vector<Move> runMoves; // client -1
    int runHold = 0;            // the run's move the machine holds while the client sends

    int FirstMove(size_t client) const
    {
        for (size_t i = 0; i < moves.size(); ++i)
            if (moves[i].client == static_cast<int>(client))
                return static_cast<int>(i);
        return static_cast<int>(moves.size());
    }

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
                << (p.halfClose ? ", half-closed" : ", kept open")
                << (p.resetAfter > 0 ? ", reset after line " + std::to_string(p.resetAfter) : "")
                << (p.clearBefore ? ", the operator disconnects and connects before it" : "")
                << (p.leaveZ ? ", Z from the machine" : "") << "\n";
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
        if (op != Operator::None)
            out << "; the machine holds move " << opAt + 1 << " (client " << moves[static_cast<size_t>(opAt)].client + 1
                << " line " << moves[static_cast<size_t>(opAt)].line << ") and the operator's " << OperatorName(op)
                << (op == Operator::Signal ? " " + std::to_string(opSignal) : "") << " stops it";
        out << "; AbortE answered after " << abortHoldMs << " ms\n";
        if (runBefore >= 0)
        {
            out << "  a panel run of " << runLines.size() << " lines before client " << runBefore + 1
                << ", which comes while the machine holds the run's move " << runHold + 1 << ":\n";
            for (size_t i = 0; i < runLines.size() && i < 6; ++i)
                out << "    " << runLines[i] << "\n";
        }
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
    // The later draws come from a generator of their own, so a seed kept for a fault found
    // before them still makes the programs and the machine it made then.
    Draw more(seed * 6364136223846793005ull + 1442695040888963407ull);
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
        // A later client's first line may leave Z to where the machine stands: until a line
        // names Z, its moves keep that Z.
        p.leaveZ = c > 0 && more.Chance(40);
        bool zKnown = !p.leaveZ;
        p.lines.push_back("N1 G01 X" + Number(at.x) + " Y" + Number(at.y) + (zKnown ? " Z" + Number(at.z) : ""));
        s.moves.push_back({at, c, 1, !zKnown});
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
                    s.moves.push_back({point, c, static_cast<int>(p.lines.size()), !zKnown});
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
            {
                const double step = draw.Real(-5, 5);
                line += " Z" + Number(to.z = Rounded(zKnown ? at.z + step : 10 * step));
                zKnown = true;
            }
            p.lines.push_back(line);
            s.moves.push_back({to, c, static_cast<int>(p.lines.size()), !zKnown});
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

    // An error whose severity cannot be read stops as one of severity 3.
    if (s.stop != Stop::None && more.Chance(30))
    {
        const bool numbered = more.Chance(50);
        s.stopText = s.stop == Stop::Refusal ? (numbered ? "1004: Collision detected" : "Collision detected")
                                             : (numbered ? "0515: Machine in Error State" : "Machine in Error State");
    }
    for (Program& p : s.programs)
        if (p.lines.size() >= 2 && more.Chance(15))
        {
            p.resetAfter = more.Between(1, static_cast<int>(p.lines.size()));
            p.halfClose = false;
        }
    // The operator's stop, at a move of a client that sent its program in one write.
    if (s.stop == Stop::None && more.Chance(75))
    {
        std::vector<int> candidates;
        for (int i = 0; i < total; ++i)
            if (s.programs[static_cast<size_t>(s.moves[static_cast<size_t>(i)].client)].oneWrite)
                candidates.push_back(i);
        if (!candidates.empty())
        {
            const int kind = more.Between(1, 4);
            s.op = kind == 1   ? Operator::Stop
                   : kind == 2 ? Operator::Disconnect
                   : kind == 3 ? Operator::Untick
                               : Operator::Signal;
            s.opAt = candidates[static_cast<size_t>(more.Between(0, static_cast<int>(candidates.size()) - 1))];
            const int signals[] = {SIGTERM, SIGINT, SIGHUP};
            s.opSignal = signals[more.Between(0, 2)];
            // The program ends at a signal: only its last client may take it.
            if (s.op == Operator::Signal && s.moves[static_cast<size_t>(s.opAt)].client + 1 != clients)
                s.op = Operator::Stop;
            s.warnings.erase(s.opAt);
        }
    }
    // A panel run, and a client that comes during it (one that neither stops nor resets).
    if (more.Chance(35))
    {
        std::vector<int> candidates;
        const int stopper = s.op != Operator::None ? s.moves[static_cast<size_t>(s.opAt)].client
                            : s.stop != Stop::None ? s.moves[static_cast<size_t>(s.stopAt)].client
                                                   : -1;
        for (int c = 0; c < clients; ++c)
            if (c != stopper && s.programs[static_cast<size_t>(c)].resetAfter == 0 && (stopper < 0 || c < stopper))
                candidates.push_back(c);
        if (!candidates.empty())
        {
            s.runBefore = candidates[static_cast<size_t>(more.Between(0, static_cast<int>(candidates.size()) - 1))];
            const int lines = more.Between(3, 40);
            // Its first line may leave Z to where the machine stands, as the run asks it.
            bool zKnown = more.Chance(50);
            Point at{Rounded(more.Real(-200, 200)), Rounded(more.Real(-200, 200)), Rounded(more.Real(-50, 50))};
            s.runLines.push_back("N1 G01 X" + Number(at.x) + " Y" + Number(at.y) + (zKnown ? " Z" + Number(at.z) : ""));
            s.runMoves.push_back({at, -1, 1, !zKnown});
            for (int n = 2; n <= lines; ++n)
            {
                std::string line = "N" + std::to_string(n) + " G01";
                Point to = at;
                const int axes = more.Between(1, 7);
                if ((axes & 1) != 0)
                    line += " X" + Number(to.x = Rounded(at.x + more.Real(-30, 30)));
                if ((axes & 2) != 0)
                    line += " Y" + Number(to.y = Rounded(at.y + more.Real(-30, 30)));
                if ((axes & 4) != 0)
                {
                    const double step = more.Real(-5, 5);
                    line += " Z" + Number(to.z = Rounded(zKnown ? at.z + step : 10 * step));
                    zKnown = true;
                }
                s.runLines.push_back(line);
                s.runMoves.push_back({to, -1, n, !zKnown});
                at = to;
            }
            s.runHold = more.Between(0, lines - 1);
        }
    }
    const int stopped = s.op != Operator::None ? s.opAt : s.stopAt;
    if (stopped >= 0)
    {
        const size_t client = static_cast<size_t>(s.moves[static_cast<size_t>(stopped)].client);
        s.programs[client].resetAfter = 0;
        // After a Disconnect or an untick the operator must connect again to serve anyone.
        if (client + 1 < s.programs.size())
            s.programs[client + 1].clearBefore =
                s.op == Operator::Disconnect || s.op == Operator::Untick || more.Chance(50);
    }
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
    // Moves completed (or refused, stopped by the E0000, aborted or let go with the session).
    int Ended() const { return m_ended; }
    // Moves received.
    int MovesReceived() const { return m_movesReceived; }
    // Where the machine stands: the end of its last completed move.
    Point Position() const
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        return m_at;
    }
    // The next move received is the sequence's move `first` (a client before may have sent
    // only a share of its moves).
    void BeginClient(int first) { m_moves = first; }
    // The move `move` is held until Release.
    void Hold(int move) { m_hold = move; }
    void Release() { m_release = true; }
    // The operator's act, kept among the lines received.
    void Mark(const std::string& what)
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        m_received.push_back("# operator: " + what);
    }

private:
    using Clock = std::chrono::steady_clock;
    struct Open
    {
        std::string tag;
        int move;
        Clock::time_point due;
        Point to;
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
            ++m_movesReceived;
            Point to;
            std::sscanf(line.c_str() + 6, "GoTo(X(%lf), Y(%lf), Z(%lf))", &to.x, &to.y, &to.z);
            if (m_inError)
            {
                // A machine in error runs nothing more; the AbortE ends what waits.
                m_held.push_back(tag);
                return;
            }
            const int delay =
                move < static_cast<int>(m_sequence.delays.size()) ? m_sequence.delays[static_cast<size_t>(move)] : 0;
            if (move == m_sequence.opAt || move == m_hold)
            {
                // Held until the operator's stop aborts it.
                m_open.push_back({tag, move, Clock::time_point::max(), to});
                return;
            }
            m_lastDue = std::max(m_lastDue, now) + std::chrono::milliseconds(delay);
            m_open.push_back({tag, move, m_lastDue, to});
        }
        else if (name == "AbortE")
        {
            Out(tag + " &");
            m_abortTag = tag;
            m_abortDue = now + std::chrono::milliseconds(m_sequence.abortHoldMs);
        }
        else if (name == "Get")
        {
            // Where it stands, as it knows it: the end of its last completed move (its head
            // does not turn).
            Point at;
            {
                const std::lock_guard<std::mutex> hold(m_lock);
                at = m_at;
            }
            char answer[160];
            std::snprintf(answer, sizeof answer, " # X(%.6f), Y(%.6f), Z(%.6f)%s", at.x, at.y, at.z,
                          line.find("Tool.") == std::string::npos ? "" : ", Tool.A(0), Tool.B(0), Tool.C(0)");
            Out(tag + " &");
            Out(tag + answer);
            Out(tag + " %");
        }
        else if (name == "OnMoveReportE")
        {
            // Its move reports (the daemon's tag) tell where it stands, from now and after
            // each move.
            m_reportTag = tag;
            Out(tag + " &");
            Out(tag + " %");
            Report(m_at);
        }
        else
        {
            // The operator's command clears the machine's error, and so does a new session.
            if (name == "ClearAllErrors" || name == "StartSession")
                m_inError = false;
            m_toSimulator += line + "\r\n";
        }
    }

    void Run(Clock::time_point now)
    {
        if (m_release.exchange(false))
            for (Open& open : m_open)
                if (open.move == m_hold)
                    open.due = now;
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
                Report(done.to);
                const std::lock_guard<std::mutex> hold(m_lock);
                m_at = done.to;
                continue;
            }
            m_inError = true;
            m_ended += static_cast<int>(m_open.size());
            m_open.clear();
        }
        if (!m_abortTag.empty() && m_abortDue <= now)
        {
            Out(m_abortTag + " ! Error(2, 0006, \"\", \"Transaction aborted\")");
            Out(m_abortTag + " %");
            m_abortTag.clear();
            m_ended += static_cast<int>(m_held.size() + m_open.size());
            m_held.clear();
            m_open.clear();
        }
    }

    void Report(const Point& at)
    {
        if (m_reportTag.empty())
            return;
        char report[160];
        std::snprintf(report, sizeof report, " # X(%.6f), Y(%.6f), Z(%.6f), R(0), Tool.A(0), Tool.B(0)", at.x, at.y,
                      at.z);
        Out(m_reportTag + report);
    }

    // The link's session ended: what was open or held ends with it.
    void LetSessionGo()
    {
        m_ended += static_cast<int>(m_held.size() + m_open.size());
        m_held.clear();
        m_open.clear();
        m_abortTag.clear();
        m_reportTag.clear();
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
                {m_listener, POLLIN, 0},
                {m_link, static_cast<short>(POLLIN | (m_output.empty() ? 0 : POLLOUT)), 0},
                {m_simulator, static_cast<short>(POLLIN | (m_toSimulator.empty() ? 0 : POLLOUT)), 0}};
            ::poll(watch.data(), watch.size(), 2);
            if ((watch[0].revents & POLLIN) != 0)
            {
                // A new session (the operator connected again): the one before is let go.
                for (int* fd : {&m_link, &m_simulator})
                    if (*fd >= 0)
                    {
                        ::close(*fd);
                        *fd = -1;
                    }
                LetSessionGo();
                fromLink.clear();
                fromSimulator.clear();
                m_output.clear();
                m_toSimulator.clear();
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
                LetSessionGo();
            }
            if (m_simulator >= 0 && (watch[2].revents & (POLLIN | POLLHUP | POLLERR)) != 0 &&
                !Lines(m_simulator, fromSimulator,
                       [this](const std::string& line)
                       {
                           // The simulator's move reports tell where it stands, not this
                           // machine: they are not passed on.
                           if (!(line.compare(0, 1, "E") == 0 && line.find(" # X(") != std::string::npos))
                               Out(line);
                       }))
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
    std::atomic<int> m_movesReceived{0};
    std::atomic<int> m_moves{0};
    std::atomic<int> m_hold{-1};
    std::atomic<bool> m_release{false};
    Point m_at; // under m_lock
    // The serving thread's own.
    std::string m_output;
    std::string m_toSimulator;
    std::deque<Open> m_open;
    std::vector<std::string> m_held;
    Clock::time_point m_lastDue{};
    bool m_inError = false;
    std::string m_abortTag;
    Clock::time_point m_abortDue{};
    std::string m_reportTag;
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
                {938362772, "after the machine refused client 1's line 714 and the operator disconnected and "
                            "connected, client 2's first line without Z took Z from a line sent ahead and aborted, "
                            "not from where the machine stood: the link now asks the machine after a stop"},
                {288786948, "\"E0000 ! Machine in Error State\" (no error form) was taken for an event and "
                            "ignored: the link sent the client's moves on; it now stops as severity 3"},
                {288834462, "the same no-form E0000 on a half-closed client that sends line by line"},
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

    // What the driver saw of one client.
    struct Seen
    {
        std::string told;
        bool closed = false;
        int firstTaken = 0;      // moves the machine had received when the client began
        Point start;             // where the machine stood then
        bool refusedAll = false; // an earlier stop's error stood when it came
    };

    // The whole sequence through the frame; every difference from the model is named.
    void RunSequence(const Sequence& s)
    {
        std::printf("OrvaneMillClientRandomTest: seed %llu (replay with ORVANE_MILL_SEED=%llu)\n",
                    static_cast<unsigned long long>(s.seed), static_cast<unsigned long long>(s.seed));
        std::printf("%s", s.Steps().c_str());
        std::fflush(stdout);
        m_failures.clear();
        Simulator simulator;
        // Served until the test ends: the operator may connect again.
        if (!Assert(10, simulator.Start(vekCommsTestKit::FreePorts(1)[0], {"-mutex", "OrvaneMillClientRandomMutex"}),
                    "the simulator did not start"))
            return;
        ScriptedMachine machine(s);
        const int machinePort = vekCommsTestKit::FreePorts(1)[0];
        if (!Assert(11, machine.Start(machinePort, simulator.GetPort()), "the scripted machine did not start"))
            return;
        WriteConfiguration(machinePort);
        std::vector<Seen> seen(s.programs.size());
        {
            OrvaneFrame frame;
            if (!OpenListening(frame, 12, "seed " + std::to_string(s.seed)))
                return;
            auto* link = dynamic_cast<OrvaneMillInterface*>(frame.GetInterface());
            if (!Assert(14, link != nullptr && link->IsListening(), "the link's G-code port should listen"))
                return;
            machine.Mark("Connect");
            bool errorStands = false;
            m_signalled = false;
            for (size_t c = 0; c < s.programs.size() && !m_signalled; ++c)
                Feed(frame, s, c, machine, seen[c], errorStands);
            // The program's end lets the AbortE go within its bound; what the machine got by then counts.
            Compare(s, machine.Received(), seen);
            if (!m_signalled)
                frame.CloseFrame();
        }
        machine.Stop();
        Assert(20, m_failures.empty(),
               ("seed " + std::to_string(s.seed) + " (replay with ORVANE_MILL_SEED=" + std::to_string(s.seed) +
                ") differs from the model:\n" + m_failures + s.Steps())
                   .c_str());
        std::printf("seed %llu %s\n", static_cast<unsigned long long>(s.seed), m_failures.empty() ? "held" : "FAILED");
    }

    // Where the client's lines stand once all are told: the ranges named.
    struct Told
    {
        bool refused = false; // the line naming the machine's refusal (or E0000)
        int aheadFrom = 0;
        int aheadTo = 0;
        int stoppedFrom = 0; // the operator's stop
        int stoppedTo = 0;
        std::string stoppedText;
        int droppedFrom = 0;
        std::vector<int> each; // lines refused one by one
        std::vector<std::string> other;
    };

    static Told Read(const Program& p, const std::string& text, int refusedLine)
    {
        Told t;
        const int last = static_cast<int>(p.lines.size());
        for (const std::string& line : ToldLines(text))
        {
            int a = 0;
            int b = 0;
            const size_t gone = line.find("(lines ");
            if (refusedLine > 0 && StartsWith(line, "! " + Named(p, refusedLine) + " was refused by the machine: "))
            {
                t.refused = true;
                const size_t one = line.find("(line ");
                if (gone != std::string::npos &&
                    std::sscanf(line.c_str() + gone, "(lines %d to %d had gone to the machine and were aborted)", &a,
                                &b) == 2 &&
                    b > a)
                {
                    t.aheadFrom = a;
                    t.aheadTo = b;
                }
                else if (one != std::string::npos &&
                         std::sscanf(line.c_str() + one, "(line %d had gone to the machine and was aborted)", &a) == 1)
                {
                    t.aheadFrom = a;
                    t.aheadTo = a;
                }
                continue;
            }
            if (std::sscanf(line.c_str(), "! lines %d (", &a) == 1 && a >= 1 && a <= last && t.stoppedFrom == 0)
            {
                const std::string head =
                    "! lines " + std::to_string(a) + " (\"" + p.lines[static_cast<size_t>(a - 1)] + "\") to ";
                if (StartsWith(line, head) && std::sscanf(line.c_str() + head.size(), "%d were stopped: ", &b) == 1 &&
                    b > a && b <= last)
                {
                    t.stoppedFrom = a;
                    t.stoppedTo = b;
                    t.stoppedText = line;
                    continue;
                }
            }
            if (std::sscanf(line.c_str(), "! line %d (", &a) == 1 && a >= 1 && a <= last)
            {
                if (StartsWith(line, "! " + Named(p, a) + " was stopped: ") && t.stoppedFrom == 0)
                {
                    t.stoppedFrom = a;
                    t.stoppedTo = a;
                    t.stoppedText = line;
                    continue;
                }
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

    static int MovesOf(const Sequence& s, size_t client)
    {
        int count = 0;
        for (const Move& m : s.moves)
            count += m.client == static_cast<int>(client) ? 1 : 0;
        return count;
    }

    // Nothing of a client goes to the machine any more, and the machine has ended all it took.
    static bool Idle(OrvaneMillInterface& link, const ScriptedMachine& machine)
    {
        vekMillProxyMGR* lines = link.GetProxyMGR();
        return (lines == nullptr || lines->DescribeClientLineGoing().IsEmpty()) &&
               machine.Ended() >= machine.MovesReceived();
    }

    // The operator clears the standing error before the next client: File > Connect ticked
    // again after an untick, else the panel's Disconnect (unless it was given) and Connect.
    void Clear(OrvaneFrame& frame, const Sequence& s, size_t c, ScriptedMachine& machine)
    {
        vekDlgMill& panel = *frame.GetMillPanel();
        auto* link = dynamic_cast<OrvaneMillInterface*>(frame.GetInterface());
        const bool untick =
            s.op == Operator::Untick && s.moves[static_cast<size_t>(s.opAt)].client + 1 == static_cast<int>(c);
        if (untick)
        {
            machine.Mark("File > Connect ticked");
            if (!platform::Input::ChooseMenuBarItem(frame, OrvaneFrame::ID_CONNECT))
                Fail("File > Connect could not be ticked again before client " + std::to_string(c + 1));
        }
        else
        {
            machine.Mark("Disconnect and Connect");
            if (panel.IsConnected())
                Press(panel, vekDlgMill::IDC_CONNECT);
            Press(panel, vekDlgMill::IDC_CONNECT);
        }
        if (!PumpUntil([&] { return panel.IsConnected() && link->IsConnected() && link->IsListening(); }, 30000))
            Fail("the operator could not connect again before client " + std::to_string(c + 1));
    }

    // The operator's stop of the client's lines, as the sequence draws it.
    void Act(OrvaneFrame& frame, Operator op, ScriptedMachine& machine)
    {
        vekDlgMill& panel = *frame.GetMillPanel();
        machine.Mark(OperatorName(op));
        if (op == Operator::Stop)
            panel.SetRunning(false); // what the panel's Stop sends
        else if (op == Operator::Disconnect)
            Press(panel, vekDlgMill::IDC_CONNECT);
        else if (!platform::Input::ChooseMenuBarItem(frame, OrvaneFrame::ID_CONNECT))
            Fail("File > Connect could not be chosen to untick it");
    }

    // The client connects, sends its program as drawn and is served to its end as the model says.
    void Feed(OrvaneFrame& frame, const Sequence& s, size_t c, ScriptedMachine& machine, Seen& seen, bool& errorStands)
    {
        const Program& p = s.programs[c];
        auto* link = dynamic_cast<OrvaneMillInterface*>(frame.GetInterface());
        // One after the other: a client that ends its stream while it waits behind another is
        // taken for one that gave up, and is dropped unserved.
        if (!PumpUntil([&] { return frame.GetConnections().GetCount() == 0 && Idle(*link, machine); },
                       kClientDeadlineMs))
            Fail("the link still held client " + std::to_string(c) + " when client " + std::to_string(c + 1) +
                 " was to connect");
        if (p.clearBefore)
        {
            Clear(frame, s, c, machine);
            errorStands = false;
        }
        // The operator's Run clears a standing error; the client comes while it runs.
        const bool duringRun = static_cast<int>(c) == s.runBefore;
        if (duringRun)
        {
            StartRun(frame, s, machine);
            errorStands = false;
        }
        seen.refusedAll = errorStands || duringRun;
        seen.firstTaken = machine.MovesReceived();
        seen.start = machine.Position();
        const int first = s.FirstMove(c);
        // The run's moves go on after the client: they keep the numbers of the run.
        if (!duringRun)
            machine.BeginClient(first);
        const size_t limit = p.resetAfter > 0 ? static_cast<size_t>(p.resetAfter) : p.lines.size();
        OrvaneLinkTestKit::RawClient client;
        std::string all;
        for (size_t i = 0; i < limit; ++i)
            all += p.lines[i] + "\r\n";
        if (!client.ConnectAndSend(m_clientPort, p.oneWrite ? all : ""))
        {
            Fail("client " + std::to_string(c + 1) + " could not connect and send");
            return;
        }
        size_t sent = p.oneWrite ? limit : 0;
        bool finished = p.oneWrite;
        bool reset = false;
        if (finished && p.halfClose)
            client.FinishSending();
        const int stopClient = s.stop != Stop::None ? s.moves[static_cast<size_t>(s.stopAt)].client : -1;
        const int refusedLine = static_cast<int>(c) == stopClient ? s.moves[static_cast<size_t>(s.stopAt)].line : 0;
        const int opClient = s.op != Operator::None ? s.moves[static_cast<size_t>(s.opAt)].client : -1;
        const bool stoppedHere = static_cast<int>(c) == opClient;
        bool acted = false;
        const int count = MovesOf(s, c);
        const bool done = PumpUntil(
            [&]
            {
                // Line by line: a few lines on each turn of the loop, each its own write.
                for (int n = 0; n < 3 && sent < limit; ++n)
                    client.Send(p.lines[sent++] + "\r\n");
                if (p.resetAfter > 0 && sent == limit && !reset)
                {
                    // A reset, not an end: the system drops what it still held to send.
                    const linger abrupt{1, 0};
                    setsockopt(client.Descriptor(), SOL_SOCKET, SO_LINGER, &abrupt, sizeof abrupt);
                    client.Close();
                    reset = true;
                }
                if (reset)
                    return frame.GetConnections().GetCount() == 0 && Idle(*link, machine);
                if (sent == p.lines.size() && !finished)
                {
                    finished = true;
                    if (p.halfClose)
                        client.FinishSending();
                }
                if (stoppedHere && !acted && machine.MovesReceived() > seen.firstTaken + (s.opAt - first))
                {
                    acted = true;
                    // The signal's loop runs outside this wait.
                    if (s.op == Operator::Signal)
                        return true;
                    Act(frame, s.op, machine);
                }
                const std::string& text = client.Poll();
                if (sent < p.lines.size())
                    return false;
                if (p.halfClose && !client.IsClosed())
                    return false;
                if (seen.refusedAll)
                    return AllTold(p, Read(p, text, 0), 0);
                if (refusedLine > 0)
                {
                    const Told t = Read(p, text, refusedLine);
                    return t.refused && AllTold(p, t, refusedLine);
                }
                if (stoppedHere)
                {
                    const Told t = Read(p, text, 0);
                    return acted && t.stoppedFrom > 0 && AllTold(p, t, t.stoppedTo);
                }
                return machine.MovesReceived() - seen.firstTaken >= count && Idle(*link, machine);
            },
            kClientDeadlineMs);
        if (acted && s.op == Operator::Signal)
        {
            machine.Mark(OperatorName(s.op));
            StopBySignal(frame, s.opSignal);
            m_signalled = true;
            // The AbortE the program sent on its way out reaches the machine.
            PumpUntil(
                [&]
                {
                    const std::vector<std::string> lines = machine.Received();
                    for (auto line = lines.rbegin(); line != lines.rend(); ++line)
                    {
                        if (line->find("AbortE") != std::string::npos)
                            return true;
                        if (line->find("GoTo(") != std::string::npos)
                            return false;
                    }
                    return false;
                },
                10000);
            client.Close();
            return;
        }
        // What may still come after the end the model expects (a line too many) shows up here.
        PumpUntil([] { return false; }, 300);
        if (!reset)
        {
            seen.told = client.Poll();
            seen.closed = client.IsClosed();
        }
        if (!done)
            Fail("client " + std::to_string(c + 1) + " was not served to its end within " +
                 std::to_string(kClientDeadlineMs / 1000) + " s; it was told \"" + seen.told + "\"" +
                 (p.halfClose && !seen.closed ? " and is still connected after half-closing" : ""));
        client.Close();
        if (refusedLine > 0 || stoppedHere)
            errorStands = true;
        if (duringRun)
        {
            // The machine goes on with the run, which ends as written.
            machine.Release();
            if (!PumpUntil([&] { return !link->IsRunning() && Idle(*link, machine); }, kClientDeadlineMs))
                Fail("the panel's run did not end after client " + std::to_string(c + 1) + " was refused");
            machine.Hold(-1);
            m_runEnd = machine.MovesReceived();
            seen.firstTaken = m_runEnd;
        }
    }

    // A stop signal ended the program.
    bool m_signalled = false;

    // Moves of the panel's run are numbered apart from the clients'.
    static constexpr int kRunMoves = 1000000;
    int m_runStart = 0;
    int m_runEnd = 0;
    Point m_runFrom;

    // The operator runs the drawn program from the panel; the machine holds one of its moves.
    void StartRun(OrvaneFrame& frame, const Sequence& s, ScriptedMachine& machine)
    {
        vekDlgMill& panel = *frame.GetMillPanel();
        auto* link = dynamic_cast<OrvaneMillInterface*>(frame.GetInterface());
        std::string text;
        for (const std::string& line : s.runLines)
            text += line + "\n";
        m_scratch->WriteFile("run.nc", text.c_str());
        panel.SetProgramFile(vekFileName(Str(*m_scratch / "run.nc").c_str()));
        m_runStart = machine.MovesReceived();
        m_runFrom = machine.Position();
        machine.BeginClient(kRunMoves);
        machine.Hold(kRunMoves + s.runHold);
        machine.Mark("Run");
        Press(panel, vekDlgMill::IDC_RUN_LAST);
        if (!PumpUntil([&] { return link->IsRunning() && machine.MovesReceived() > m_runStart + s.runHold; }, 60000))
            Fail("the panel's run did not reach its move " + std::to_string(s.runHold + 1) + " (running: " +
                 (link->IsRunning() ? "yes" : "no") + ", outcome \"" + Str(panel.GetRunOutcome()) + "\")");
    }

    // The machine's moves as it took them, with where each came among the lines it received.
    struct Taken
    {
        Point to;
        size_t at = 0;
    };

    void Compare(const Sequence& s, const std::vector<std::string>& received, const std::vector<Seen>& seen)
    {
        std::vector<Taken> taken;
        for (size_t i = 0; i < received.size(); ++i)
        {
            const size_t at = received[i].find("GoTo(");
            Point p;
            if (at != std::string::npos &&
                std::sscanf(received[i].c_str() + at, "GoTo(X(%lf), Y(%lf), Z(%lf))", &p.x, &p.y, &p.z) == 3)
                taken.push_back({p, i});
        }
        // The machine's error is cleared only by the operator's command.
        for (size_t i = 0; i < received.size(); ++i)
        {
            if (received[i].find("ClearAllErrors") == std::string::npos)
                continue;
            size_t back = i;
            while (back > 0 && !StartsWith(received[back - 1], "# operator: ") &&
                   received[back - 1].find("GoTo(") == std::string::npos)
                --back;
            if (back == 0 || !StartsWith(received[back - 1], "# operator: "))
                Fail("the link sent \"" + received[i] + "\" (it never clears the machine's error itself)");
        }
        // The panel's run: its moves in order, none of a client's among them.
        if (s.runBefore >= 0)
        {
            const size_t from = static_cast<size_t>(m_runStart);
            const size_t to = static_cast<size_t>(m_runEnd);
            for (size_t i = 0; i < s.runMoves.size(); ++i)
            {
                Point want = s.runMoves[i].to;
                if (s.runMoves[i].startZ)
                    want.z = m_runFrom.z;
                if (from + i >= to || from + i >= taken.size())
                {
                    Fail("the panel's run line " + std::to_string(s.runMoves[i].line) + " (\"" +
                         s.runLines[static_cast<size_t>(s.runMoves[i].line - 1)] + "\") never reached the machine");
                    break;
                }
                if (!Near(taken[from + i].to, want))
                {
                    Fail("the panel's run line " + std::to_string(s.runMoves[i].line) + " (\"" +
                         s.runLines[static_cast<size_t>(s.runMoves[i].line - 1)] + "\") should go to " +
                         Describe(want) + (s.runMoves[i].startZ ? " (Z where the machine stood)" : "") +
                         "; the machine got " + Describe(taken[from + i].to));
                    break;
                }
            }
            if (to > from + s.runMoves.size())
                Fail("during the panel's run of " + std::to_string(s.runMoves.size()) + " moves the machine got " +
                     std::to_string(to - from) + " (a client's among them)");
        }
        const int stopClient = s.stop != Stop::None ? s.moves[static_cast<size_t>(s.stopAt)].client : -1;
        const int opClient = s.op != Operator::None ? s.moves[static_cast<size_t>(s.opAt)].client : -1;
        for (size_t c = 0; c < s.programs.size(); ++c)
        {
            const Program& p = s.programs[c];
            const Seen& v = seen[c];
            const std::string who = "client " + std::to_string(c + 1);
            const int last = static_cast<int>(p.lines.size());
            const int first = s.FirstMove(c);
            // Its expected moves, Z left out taken from where the machine stood.
            std::vector<Move> expected;
            for (const Move& m : s.moves)
                if (m.client == static_cast<int>(c))
                {
                    expected.push_back(m);
                    if (m.startZ)
                        expected.back().to.z = v.start.z;
                }
            const size_t from = static_cast<size_t>(v.firstTaken);
            // Up to the next client's first move, or the panel's run before it.
            const size_t to =
                c + 1 < seen.size()
                    ? static_cast<size_t>(static_cast<int>(c + 1) == s.runBefore ? m_runStart : seen[c + 1].firstTaken)
                    : taken.size();
            const std::vector<Taken> mine(taken.begin() + static_cast<std::ptrdiff_t>(std::min(from, taken.size())),
                                          taken.begin() + static_cast<std::ptrdiff_t>(std::min(to, taken.size())));
            for (size_t i = 0; i < mine.size() && i < expected.size(); ++i)
                if (!Near(mine[i].to, expected[i].to))
                    Fail(who + " line " + std::to_string(expected[i].line) + " (\"" +
                         p.lines[static_cast<size_t>(expected[i].line - 1)] + "\"), its move " + std::to_string(i + 1) +
                         ", should go to " + Describe(expected[i].to) +
                         (expected[i].startZ ? " (Z where the machine stood)" : "") + "; the machine got " +
                         Describe(mine[i].to));
            size_t must = expected.size();
            if (v.refusedAll || p.resetAfter > 0)
                must = 0;
            else if (static_cast<int>(c) == stopClient)
                must = static_cast<size_t>(s.stopAt - first + 1);
            else if (static_cast<int>(c) == opClient)
                must = static_cast<size_t>(s.opAt - first + 1);
            if (v.refusedAll && !mine.empty())
                Fail(who + " came while the machine's error stood; " + std::to_string(mine.size()) +
                     " of its moves reached the machine");
            if (mine.size() < must)
                Fail(who + ": the machine got " + std::to_string(mine.size()) +
                     " of its moves; it should get at least " + std::to_string(must) + ", the next " +
                     Describe(expected[mine.size()].to) + " (line " + std::to_string(expected[mine.size()].line) + ")");
            if (mine.size() > expected.size())
                Fail(who + ": the machine got " + std::to_string(mine.size()) + " moves, more than its program holds");
            const bool stopped = static_cast<int>(c) == stopClient || static_cast<int>(c) == opClient;
            const size_t ahead = mine.size() > must ? mine.size() - must : 0;
            if (stopped && ahead > static_cast<size_t>(kWindowCommands))
                Fail(who + ": after the stop the machine got " + std::to_string(ahead) +
                     " more moves, more than the link's window of " + std::to_string(kWindowCommands));
            if (stopped && !mine.empty() && (ahead > 0 || static_cast<int>(c) == opClient))
            {
                bool aborted = false;
                for (size_t i = mine.back().at + 1; i < received.size() && !aborted; ++i)
                    aborted = received[i].find("AbortE") != std::string::npos;
                if (!aborted)
                    Fail(who + ": the machine got moves sent ahead of the stop (the last \"" +
                         received[mine.back().at] + "\") and no AbortE after them");
            }
            // What the client was told (a signal ends the program: what it tells is not the model's).
            if (p.resetAfter > 0 || (static_cast<int>(c) == opClient && s.op == Operator::Signal))
                continue;
            if (p.halfClose && !v.closed)
                Fail(who + " half-closed and was never closed");
            if (!v.refusedAll && !stopped)
            {
                if (!v.told.empty())
                    Fail(who + " ran to its end and should be told nothing; it was told \"" + v.told + "\"");
                continue;
            }
            const int refused =
                static_cast<int>(c) == stopClient && !v.refusedAll ? s.moves[static_cast<size_t>(s.stopAt)].line : 0;
            const Told t = Read(p, v.told, refused);
            if (!t.other.empty())
                Fail(who + " was told a line the model has no place for: \"" + t.other.front() + "\"");
            int after = refused;
            if (refused > 0)
            {
                const std::string head = "! " + Named(p, refused) + " was refused by the machine: ";
                const std::string firstTold = ToldLines(v.told).empty() ? "" : ToldLines(v.told).front();
                if (!StartsWith(firstTold, head) || firstTold.find(s.stopDescription) == std::string::npos)
                    Fail(who + " should first be told \"" + head + "..." + s.stopDescription + "...\"; it was told \"" +
                         v.told + "\"");
                // The lines named as gone ahead are those whose moves reached the machine after it.
                int aheadFrom = 0;
                int aheadTo = 0;
                for (size_t i = must; i < mine.size() && i < expected.size(); ++i)
                    if (expected[i].line > refused)
                    {
                        aheadFrom = aheadFrom == 0 ? expected[i].line : aheadFrom;
                        aheadTo = expected[i].line;
                    }
                if (t.aheadFrom != aheadFrom || t.aheadTo != aheadTo)
                    Fail(who + " should be told " +
                         (aheadFrom == 0 ? std::string("of no line gone ahead")
                                         : "that lines " + std::to_string(aheadFrom) + " to " +
                                               std::to_string(aheadTo) + " had gone to the machine") +
                         "; it was told \"" + v.told + "\"");
                after = t.aheadTo > 0 ? t.aheadTo : refused;
            }
            if (static_cast<int>(c) == opClient && !v.refusedAll)
            {
                // Stopped from the line the machine held, or one before it whose completion the
                // link had not yet taken; through the last line whose moves went.
                const int held = s.moves[static_cast<size_t>(s.opAt)].line;
                const int lastGone = mine.empty() ? 0 : expected[std::min(mine.size(), expected.size()) - 1].line;
                if (t.stoppedFrom == 0 || t.stoppedFrom > held || t.stoppedTo < lastGone ||
                    t.stoppedText.find(OperatorReason(s.op)) == std::string::npos)
                    Fail(who + " should be told its lines from line " + std::to_string(held) + " (or one before) to " +
                         std::to_string(lastGone) + " or later were stopped: " + OperatorReason(s.op) +
                         "; it was told \"" + v.told + "\"");
                after = t.stoppedTo;
            }
            if (t.droppedFrom > 0 && t.droppedFrom != after + 1)
                Fail(who + " was told line " + std::to_string(t.droppedFrom) +
                     " and after were dropped; the first not sent is " + std::to_string(after + 1));
            if (t.droppedFrom > 0 && v.refusedAll)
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
                     "); it was told \"" + v.told + "\"");
        }
    }
};

} // namespace OrvaneMillClientRandom

using OrvaneMillClientRandom::OrvaneMillClientRandomTest;
VEK_REGISTER_UTEST(OrvaneMillClientRandomTest);
