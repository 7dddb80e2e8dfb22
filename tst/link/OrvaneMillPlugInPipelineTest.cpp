// G-code clients as people run them through the built program with the converter plug-in vekMill
// in the I++ proxy, in front of the I++ server simulator:
// - with the shipped machine script, and with a script of short moves, a client keeping 100
//   lines in flight for 60,000 lines, and
//   ten clients in turn each sending a 2,000-line program in one write: the program stays alive
//   and every line gets its acknowledgement and completion, none an error line;
// - a client that sends a 20,000-line program in one write and half-closes (as `nc -N` does)
//   while it still reads: every line reaches the server, in order, and every line is answered
//   before the client's link ends cleanly; so with a script that takes 10 ms a line;
// - a client that sends a long program and then goes (a reset): its waiting lines are dropped,
//   the log says so, and the program serves the next client;
// - an emergency stop in the middle of a program sent in one write, and so a stop signal and the
//   server's link dropping: the client gets the machine's error (or the proxy's last line with
//   the reason its link ends), and each line that waited for the plug-in is refused under its own
//   tag with that reason, before the last line when the link ends;
// - with the shipped machine script, a program stopped by the machine's emergency stop or by the
//   server dropping the link, then the next client's line that leaves axes out: those axes are
//   where the last line the machine completed ended, never where a line converted but not run
//   (dropped, or aborted at the machine) would have gone;
// - a program whose move the machine refuses under its own tag (severity 3, with and without a
//   completion after the error, with and without blanks in the error, one tag for every line),
//   then a line that leaves axes out, from the next client or the same one: those axes are where
//   the last line before the refused one ended, never where the refused one would have gone;
// - with the shipped machine script, a program stopped (the machine's emergency stop, the server
//   holding its answers, the server dropping the link) and then the program ended by a stop signal
//   while lines after the last completed one were converted: at the program's next start, a first
//   line that leaves axes out takes them from the last line the machine completed.

#include "../vekOrvaneProgram.h"
#include "OrvaneMillTestKit.h"
#include "vekUTest.h"
#include "vekUTestIPPSimulator.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <map>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace OrvaneMillPlugInPipeline
{

using namespace OrvaneMillTestKit;

// A script that turns "G01 X<n> Y1 Z2" into the one move GoTo(X(<n>), Y(1), Z(2)).
const char kMoveScript[] = "our @l_IppCmds;\nmy ($x) = $ARGV[0] =~ /X(\\d+)/;\n"
                           "@l_IppCmds = (\"GoTo(X($x), Y(1), Z(2))\");\n";

// The same with the move along X alone: commands as short as the server's answers.
const char kShortMoveScript[] = "our @l_IppCmds;\nmy ($x) = $ARGV[0] =~ /X(\\d+)/;\n"
                                "@l_IppCmds = (\"GoTo(X($x))\");\n";

// The loads below, cut to ORVANE_LOAD_PERCENT percent where it is set (a ThreadSanitizer run,
// several times slower, sets it), at least a hundred lines.
long Load(long lines)
{
    const char* percent = std::getenv("ORVANE_LOAD_PERCENT");
    const long cut = percent != nullptr && std::atol(percent) > 0 ? lines * std::atol(percent) / 100 : lines;
    return std::max(std::min(lines, 100L), cut);
}

std::string Tag(long index)
{
    char tag[8];
    std::snprintf(tag, sizeof tag, "%05ld", index % 99999 + 1);
    return tag;
}

std::string Line(long index)
{
    return Tag(index) + " G01 X" + std::to_string(index) + " Y1 Z2\r\n";
}

// A G-code client on a non-blocking socket: writes a program while it reads the answers, keeps
// a number of lines in flight, or writes its program whole; counts the completions and the
// error lines it got, and whether its link ended.
class GcodeClient
{
public:
    ~GcodeClient()
    {
        if (m_fd >= 0)
            close(m_fd);
    }

    bool Connect(int port)
    {
        m_fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            return false;
        fcntl(m_fd, F_SETFL, fcntl(m_fd, F_GETFL) | O_NONBLOCK);
        return true;
    }

    // Sends lines first to first + count - 1, at most `inFlight` of them unanswered (0: all in
    // one write), half-closing after the last when asked; reads until every line is completed,
    // the link ends, or the time is up. `alive` is asked in between (the program's output).
    void Run(long first, long count, long inFlight, bool halfClose, int milliseconds,
             const std::function<void()>& alive)
    {
        const uint64_t end = vekOrvaneProgram::Ticks() + static_cast<uint64_t>(milliseconds);
        long next = first;
        const long last = first + count;
        bool finished = false;
        while (!m_ended && m_completed < count && vekOrvaneProgram::Ticks() < end)
        {
            while (m_pending.empty() && next < last && (inFlight == 0 || next - first - m_completed < inFlight))
                m_pending += Line(next++);
            if (!m_pending.empty())
            {
                const ssize_t n = send(m_fd, m_pending.data(), m_pending.size(), MSG_NOSIGNAL);
                if (n > 0)
                    m_pending.erase(0, static_cast<size_t>(n));
            }
            if (halfClose && !finished && next == last && m_pending.empty())
                finished = shutdown(m_fd, SHUT_WR) == 0;
            pollfd watch{m_fd, static_cast<short>(POLLIN | (m_pending.empty() ? 0 : POLLOUT)), 0};
            poll(&watch, 1, 20);
            Read();
            alive();
        }
    }

    // Writes the text whole, waiting while the socket is full.
    void Send(const std::string& text)
    {
        for (size_t sent = 0; sent < text.size();)
        {
            const ssize_t n = send(m_fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
            if (n > 0)
                sent += static_cast<size_t>(n);
            else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                return;
            pollfd watch{m_fd, POLLOUT, 0};
            poll(&watch, 1, 20);
        }
    }

    // Reads what has come; notes the link's end.
    void Read()
    {
        char buffer[65536];
        for (;;)
        {
            const ssize_t n = recv(m_fd, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n > 0)
            {
                Take(std::string(buffer, static_cast<size_t>(n)));
                continue;
            }
            if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
                m_ended = true;
            return;
        }
    }

    // Reads until the link ends or the time is up.
    bool WaitEnded(int milliseconds)
    {
        const uint64_t end = vekOrvaneProgram::Ticks() + static_cast<uint64_t>(milliseconds);
        while (!m_ended && vekOrvaneProgram::Ticks() < end)
        {
            pollfd watch{m_fd, POLLIN, 0};
            poll(&watch, 1, 50);
            Read();
        }
        return m_ended;
    }

    long Completed() const { return m_completed; }
    // The completions that came before the first event line ("E0000 ...").
    long CompletedBeforeEvent() const { return m_event ? m_beforeEvent : m_completed; }
    bool Ended() const { return m_ended; }
    // The line that ended the command of the tag (its completion or an error under it); empty
    // while none came.
    std::string EndOf(const std::string& tag) const
    {
        const auto found = m_endByTag.find(tag);
        return found != m_endByTag.end() ? found->second : std::string();
    }
    const std::string& Errors() const { return m_errors; }
    // The lines that came after the proxy's last line ("... \"Connection closed\")").
    const std::string& AfterFarewell() const { return m_afterFarewell; }
    void Reset()
    {
        const linger now{1, 0};
        setsockopt(m_fd, SOL_SOCKET, SO_LINGER, &now, sizeof now);
        close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd = -1;
    std::string m_pending;
    std::string m_partial;
    long m_completed = 0;
    bool m_ended = false;
    std::string m_errors;
    std::map<std::string, std::string> m_endByTag;
    bool m_farewell = false;
    std::string m_afterFarewell;
    bool m_event = false;
    long m_beforeEvent = 0;

    void Take(const std::string& text)
    {
        m_partial += text;
        size_t start = 0;
        for (size_t end; (end = m_partial.find('\n', start)) != std::string::npos; start = end + 1)
        {
            std::string line = m_partial.substr(start, end - start);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (m_farewell && m_afterFarewell.size() < 2000)
                m_afterFarewell += line + "\n";
            if (line.rfind("E0000", 0) == 0 && line.find("\"Connection closed\")") != std::string::npos)
                m_farewell = true;
            if (line.rfind("E0000", 0) == 0 && !m_event)
            {
                m_event = true;
                m_beforeEvent = m_completed;
            }
            if (line.size() >= 7 && (line[6] == '%' || line[6] == '!') && m_endByTag.size() < 100000)
                m_endByTag.emplace(line.substr(0, 5), line);
            if (line.size() >= 7 && line[6] == '%')
                ++m_completed;
            else if ((line.size() >= 7 && line[6] == '!') || line.rfind("E0000", 0) == 0)
            {
                if (m_errors.size() < 20000)
                    m_errors += line + "\n";
            }
        }
        m_partial.erase(0, start);
    }
};

} // namespace OrvaneMillPlugInPipeline

using namespace OrvaneMillPlugInPipeline;

class OrvaneMillPlugInPipelineTest : public vekUTest
{
public:
    bool Run() override
    {
        m_folder = std::make_unique<vekOrvaneProgram::Folder>("millpipeline");
        if (!Assert(1, m_folder->IsValid(), "the program's folder should be made"))
            return false;
        setenv("ORVANE_MILL_STATE", m_folder->File("mill-position.txt").c_str(), 1);
        CheckShippedScriptPipelined();
        CheckHalfClosedProgramWhole();
        CheckResetClientDropped();
        CheckEmergencyStopMidProgram();
        CheckModalAxesAfterStop();
        CheckModalAxesAfterRefusal();
        CheckModalAxesAfterRestart();
        unsetenv("ORVANE_MILL_STATE");
        m_folder.reset();
        return HasPassed();
    }

private:
    std::unique_ptr<vekOrvaneProgram::Folder> m_folder;

    struct ProgramRun
    {
        explicit ProgramRun(vekOrvaneProgram::Folder& folder) : program(folder) {}
        Simulator simulator;
        vekOrvaneProgram::Child program;
        std::string record;
        int port = 0;
    };

    // The simulator, with the rules given, and the proxy with the converter and the machine script.
    bool Start(ProgramRun& run, int check, const std::string& machine, bool record,
               const std::vector<std::string>& rules = {})
    {
        const std::vector<int> ports = FreePorts(2);
        std::vector<std::string> options = {"-mutex", "OrvaneMillPlugInPipelineMutex"};
        options.insert(options.end(), rules.begin(), rules.end());
        if (record)
        {
            run.record = m_folder->File("record-" + std::to_string(check) + ".txt");
            std::remove(run.record.c_str());
            options.insert(options.begin(), {"-record", run.record});
        }
        if (!Assert(check, run.simulator.Start(ports[1], options), "the simulator should start"))
            return false;
        std::string configuration =
            vekOrvaneProgram::ProxyConfiguration(ports[0], ports[1], "[Mill]\nMACHINE=" + machine + "\n");
        configuration.replace(configuration.find("RETRY=0"), 7, std::string("RETRY=0\nPlugIn1=") + VEK_MILL_PLUGIN);
        m_folder->WriteConfiguration(configuration);
        run.program.Start({});
        const bool ready = run.program.WaitReady() && run.program.WaitOutput("Started listening", 30000);
        if (!Assert(check, ready, ("the proxy should start and listen; output: " + run.program.GetOutput()).c_str()))
        {
            run.program.Kill();
            return false;
        }
        run.port = ports[0];
        return true;
    }

    // The command the server got under the tag (the last such), once the record holds it.
    std::string RecordedCommand(ProgramRun& run, const std::string& tag)
    {
        std::string command;
        run.program.WaitFor(
            [&]
            {
                for (const std::string& line : Lines(vekOrvaneProgram::ReadText(run.record)))
                    if (line.rfind(tag + " ", 0) == 0)
                        command = line.substr(6);
                return !command.empty();
            },
            10000);
        return command;
    }

    std::string Tail(ProgramRun& run)
    {
        run.program.Drain();
        const std::string& output = run.program.GetOutput();
        return output.size() > 1500 ? output.substr(output.size() - 1500) : output;
    }

    // The shipped machine script, clients as people run them: the program stays alive and
    // every line is answered.
    void CheckShippedScriptPipelined()
    {
        struct Row
        {
            const char* what;
            const char* script; // null: the shipped machine script
            int clients;
            long lines;
            long inFlight; // 0: the whole program in one write
        };
        const Row rows[] = {
            {"100 lines in flight for 60,000 lines", nullptr, 1, Load(60000), 100},
            {"ten clients in turn, each a 2,000-line program in one write", nullptr, 10, Load(2000), 0},
            {"short moves, 100 lines in flight for 60,000 lines", kShortMoveScript, 1, Load(60000), 100},
            {"short moves, ten clients in turn, each a 2,000-line program in one write", kShortMoveScript, 10,
             Load(2000), 0},
        };
        int check = 10;
        for (const Row& row : rows)
        {
            ProgramRun run(*m_folder);
            std::string machine = std::string(ORVANE_EXAMPLES) + "/mill/MillMachine.pl";
            if (row.script != nullptr)
            {
                machine = m_folder->File("short-move.pl");
                vekOrvaneProgram::WriteText(machine, row.script);
            }
            if (!Start(run, check, machine, false))
                return;
            long first = 0;
            for (int c = 1; c <= row.clients; ++c, first += row.lines)
            {
                GcodeClient client;
                if (!Assert(check + 1, client.Connect(run.port),
                            (std::string(row.what) + ": a client should connect").c_str()))
                    break;
                client.Run(first, row.lines, row.inFlight, false, 600000, [&] { run.program.Drain(); });
                const std::string who = std::string(row.what) + ", client " + std::to_string(c) + ": ";
                const bool alive = run.program.IsRunning();
                Assert(check + 2, alive, (who + "the program died; its output ends\n" + Tail(run)).c_str());
                Assert(check + 3, client.Completed() == row.lines,
                       (who + "every line should be completed; " + std::to_string(client.Completed()) + " of " +
                        std::to_string(row.lines) + " were")
                           .c_str());
                Assert(check + 4, client.Errors().empty(),
                       (who + "no line should get an error; got\n" + client.Errors()).c_str());
                if (!alive)
                    break;
            }
            Assert(check + 5, run.program.SignalEnded(SIGTERM, 40000),
                   (std::string(row.what) + ": SIGTERM should end the program").c_str());
            check += 10;
        }
    }

    // A program in one write, then the half-close, the client reading on: every line reaches the
    // server in order and is answered, then the link ends cleanly; so with a script that takes
    // 10 ms a line, and with one whose middle line takes 6 s (the lines behind it wait that long
    // for the plug-in).
    void CheckHalfClosedProgramWhole()
    {
        struct Row
        {
            const char* what;
            long lines;
            std::string delay; // Perl run before each line's move
            int check;
        };
        const long slow = Load(1000) / 2;
        const Row rows[] = {
            {"20,000 lines", Load(20000), "", 60},
            {"1,000 lines, 10 ms a line", Load(1000), "select(undef, undef, undef, 0.01);\n", 70},
            {"1,000 lines, the middle one 6 s", Load(1000),
             "select(undef, undef, undef, 6) if $ARGV[0] =~ /X" + std::to_string(slow) + " /;\n", 90},
        };
        for (const Row& row : rows)
        {
            const int check = row.check;
            const std::string what = std::string(row.what) + ": ";
            ProgramRun run(*m_folder);
            const std::string script = m_folder->File("move.pl");
            vekOrvaneProgram::WriteText(script, row.delay + kMoveScript);
            if (!Start(run, check, script, true))
                return;
            GcodeClient client;
            if (!Assert(check + 1, client.Connect(run.port), (what + "the client should connect").c_str()))
                return;
            client.Run(0, row.lines, 0, true, 600000, [&] { run.program.Drain(); });
            Assert(check + 2, client.Completed() == row.lines,
                   (what + "every line of the half-closed client should be completed; " +
                    std::to_string(client.Completed()) + " were; output ends\n" + Tail(run))
                       .c_str());
            Assert(check + 3, client.Errors().empty(),
                   (what + "no line should get an error; got\n" + client.Errors()).c_str());
            Assert(check + 4, client.WaitEnded(30000),
                   (what + "the client's link should end once every line is answered").c_str());
            std::vector<std::string> moves;
            const bool whole = run.program.WaitFor(
                [&]
                {
                    moves = Commands(Lines(vekOrvaneProgram::ReadText(run.record)), 0);
                    return static_cast<long>(moves.size()) >= row.lines;
                },
                10000);
            std::string wrong;
            for (long i = 0; i < static_cast<long>(moves.size()) && wrong.empty(); ++i)
                if (moves[static_cast<size_t>(i)] != "GoTo(X(" + std::to_string(i) + "), Y(1), Z(2))")
                    wrong = "line " + std::to_string(i) + " reached the server as " + moves[static_cast<size_t>(i)];
            Assert(check + 5, whole && wrong.empty() && static_cast<long>(moves.size()) == row.lines,
                   (what + "the whole program should reach the server in order; " + std::to_string(moves.size()) +
                    " commands came. " + wrong + "\nOutput ends\n" + Tail(run))
                       .c_str());
            Assert(check + 6, run.program.GetOutput().find("dropped unsent") == std::string::npos,
                   (what + "no line should be dropped; output ends\n" + Tail(run)).c_str());
            Assert(check + 7, run.program.SignalEnded(SIGTERM, 40000),
                   (what + "SIGTERM should end the program").c_str());
        }
    }

    // A client that sends a long program and goes with a reset: its waiting lines are dropped
    // (the log says so) and the next client is served.
    void CheckResetClientDropped()
    {
        ProgramRun run(*m_folder);
        const std::string script = m_folder->File("slow-move.pl");
        vekOrvaneProgram::WriteText(script, std::string("select(undef, undef, undef, 0.01);\n") + kMoveScript);
        if (!Start(run, 80, script, false))
            return;
        {
            GcodeClient leaving;
            if (!Assert(81, leaving.Connect(run.port), "the client should connect"))
                return;
            leaving.Run(0, 1000, 0, false, 2000, [&] { run.program.Drain(); });
            leaving.Reset();
        }
        // Lines the proxy had read are dropped unsent (a row says how many); lines still in the
        // socket when the reset came are thrown away by the system with it, and only the
        // client's leaving is logged.
        const bool told = run.program.WaitFor(
            [&]
            {
                const std::string output = run.program.GetOutput();
                return output.find("dropped unsent") != std::string::npos ||
                       output.find("Client has disconnected") != std::string::npos;
            },
            60000);
        Assert(82, told,
               ("the log should say that the client left and its read lines were dropped; output ends\n" + Tail(run))
                   .c_str());
        GcodeClient next;
        Assert(83, next.Connect(run.port), "the next client should connect");
        next.Run(5000, 10, 0, false, 60000, [&] { run.program.Drain(); });
        Assert(84, next.Completed() == 10,
               ("the next client's lines should be completed; " + std::to_string(next.Completed()) + " were").c_str());
        Assert(85, run.program.SignalEnded(SIGTERM, 40000), "SIGTERM should end the program");
    }

    // An emergency stop while a program sent in one write, one tag a line, still has lines
    // waiting at the plug-in: the client gets the machine's error as the server sent it, which
    // ends every command that had gone to the server; every line that had not gone is answered
    // under its own tag (completed, or refused with its reason), none left unanswered. So on the
    // other roads that drop the waiting lines, a stop signal and the server's link dropping: each
    // refusal names the reason of the proxy's last line, and comes before that line.
    void CheckEmergencyStopMidProgram()
    {
        enum class Road
        {
            EmergencyStop, // the server's E0000 at the stopped line's move
            Signal,        // the signal once the stopped line is completed, lines waiting
            ServerDrops,   // the server closes the link after the stopped line's move
        };
        struct Row
        {
            const char* what;
            bool shipped; // the shipped machine script, else one move a line
            long stopped; // the line (from 1) whose move the machine stops
            Road road;
            int signal;
        };
        const Row rows[] = {
            {"stopped at the 10th line", false, 10, Road::EmergencyStop, 0},
            {"stopped at the 1st line", false, 1, Road::EmergencyStop, 0},
            {"stopped at the 30th line", false, 30, Road::EmergencyStop, 0},
            {"the shipped script, stopped at the 10th line", true, 10, Road::EmergencyStop, 0},
            {"SIGTERM after the 3rd line", false, 3, Road::Signal, SIGTERM},
            {"SIGINT after the 3rd line", false, 3, Road::Signal, SIGINT},
            {"SIGHUP after the 3rd line", false, 3, Road::Signal, SIGHUP},
            {"the server drops the link at the 5th line", false, 5, Road::ServerDrops, 0},
        };
        const char* error = "Error(3, 0515, \"Emergency stop\", \"Machine in Error State\")";
        const long first = 10100;
        const long count = 30;
        int check = 100;
        for (const Row& row : rows)
        {
            const std::string what = std::string(row.what) + ": ";
            ProgramRun run(*m_folder);
            // Off the server's own stop, lines wait at a script that takes its time.
            const std::string slow = row.road == Road::EmergencyStop ? "" : "select(undef, undef, undef, 0.2);\n";
            std::string script = std::string(ORVANE_EXAMPLES) + "/mill/MillMachine.pl";
            if (!row.shipped)
            {
                script = m_folder->File("stop-move.pl");
                vekOrvaneProgram::WriteText(script, slow + kMoveScript);
            }
            Simulator& simulator = run.simulator;
            const std::vector<int> ports = FreePorts(2);
            std::vector<std::string> options = {"-mutex", "OrvaneMillPlugInPipelineMutex"};
            if (row.road == Road::EmergencyStop)
                options.insert(options.end(), {"-abortnth", "GoTo", std::to_string(row.stopped), error});
            if (row.road == Road::ServerDrops)
                options.insert(options.end(), {"-drop", std::to_string(row.stopped)});
            if (!Assert(check, simulator.Start(ports[1], options), (what + "the simulator should start").c_str()))
                return;
            std::string configuration =
                vekOrvaneProgram::ProxyConfiguration(ports[0], ports[1], "[Mill]\nMACHINE=" + script + "\n");
            configuration.replace(configuration.find("RETRY=0"), 7, std::string("RETRY=0\nPlugIn1=") + VEK_MILL_PLUGIN);
            m_folder->WriteConfiguration(configuration);
            run.program.Start({});
            if (!Assert(check + 1, run.program.WaitReady() && run.program.WaitOutput("Started listening", 30000),
                        (what + "the proxy should start and listen; output: " + run.program.GetOutput()).c_str()))
            {
                run.program.Kill();
                return;
            }
            GcodeClient client;
            if (!Assert(check + 2, client.Connect(ports[0]), (what + "the client should connect").c_str()))
                return;
            std::string program;
            for (long i = first; i < first + count; ++i)
                program += Line(i);
            client.Send(program);
            const std::string stoppedTag = Tag(first + row.stopped - 1);
            // The reason the proxy's last line gives, and the one the refusals give.
            std::string reason;
            if (row.road == Road::Signal)
                reason = "The proxy is shutting down";
            if (row.road == Road::ServerDrops)
                reason = "The proxy has no link to the I++ server";
            // A stop signal refuses the lines still waiting as the program stopping, however the
            // loop's end and the link's end fall.
            const std::string refusal = row.road == Road::Signal ? "The program is stopping" : reason;
            const std::string told = row.road == Road::EmergencyStop
                                         ? std::string("E0000 ! ") + error
                                         : "E0000 ! Error(3, 0000, \"" + reason + "\", \"Connection closed\")";
            if (row.road == Road::Signal)
            {
                run.program.WaitFor(
                    [&]
                    {
                        client.Read();
                        return client.Completed() >= row.stopped;
                    },
                    60000);
                run.program.Signal(row.signal);
            }
            // A line whose command the log shows sent before the error went out is ended by it.
            const auto sentBeforeStop = [&](const std::string& tag)
            {
                const std::string& output = run.program.GetOutput();
                const size_t stop = output.find("Sent       " + told);
                const size_t sent = output.find("Plugin     " + tag + " ");
                return stop != std::string::npos && sent < stop;
            };
            const auto answered = [&]
            {
                client.Read();
                if (row.road != Road::EmergencyStop)
                    return client.Ended();
                for (long i = first; i < first + count; ++i)
                    if (client.EndOf(Tag(i)).empty() && !sentBeforeStop(Tag(i)))
                        return false;
                return client.Errors().find(told) != std::string::npos;
            };
            run.program.WaitFor(answered, 120000);
            if (row.road == Road::Signal)
                run.program.WaitEnded(40000);
            run.program.Drain();
            std::string missing;
            std::string wrong;
            std::string unreasoned;
            for (long i = first; i < first + count; ++i)
            {
                const std::string tag = Tag(i);
                const std::string end = client.EndOf(tag);
                if (tag == stoppedTag || (end.empty() && sentBeforeStop(tag)))
                    continue;
                if (end.empty())
                    missing += " " + tag;
                else if (i < first + row.stopped - 1 && end != tag + " %")
                    wrong += "\n" + end;
                else if (row.road != Road::EmergencyStop && end[6] == '!' &&
                         end.find("\"Stopped\", \"" + refusal +
                                  " while the line waited for the plug-in; the line "
                                  "was not sent\")") == std::string::npos)
                    unreasoned += "\n" + end;
            }
            Assert(check + 3, client.Errors().find(told) != std::string::npos,
                   (what +
                    "the client should get the machine's error as the server sent it (or the proxy's reason "
                    "its link ends); errors got\n" +
                    client.Errors())
                       .c_str());
            Assert(check + 4, missing.empty(),
                   (what + "every line should be completed or refused with its reason; no end came for" + missing +
                    "\nerrors got\n" + client.Errors() + "output ends\n" + Tail(run))
                       .c_str());
            Assert(check + 5, wrong.empty(),
                   (what + "the lines before the stopped one should be completed; got" + wrong).c_str());
            // A signal comes once the line is completed.
            Assert(check + 6,
                   row.road == Road::Signal || client.EndOf(stoppedTag).empty() || client.EndOf(stoppedTag)[6] == '!',
                   (what + "the stopped line should not be completed; got " + client.EndOf(stoppedTag)).c_str());
            Assert(check + 7, unreasoned.empty(),
                   (what + "each refusal should give the reason the link ends; got" + unreasoned).c_str());
            Assert(check + 8, client.AfterFarewell().empty(),
                   (what + "nothing should come after the proxy's last line; got\n" + client.AfterFarewell()).c_str());
            if (row.road != Road::Signal)
                Assert(check + 9, run.program.SignalEnded(SIGTERM, 40000),
                       (what + "SIGTERM should end the program").c_str());
            else
                Assert(check + 9, run.program.WaitEnded(1), (what + "the signal should end the program").c_str());
            check += 10;
        }
    }

    // A program of moves on every axis, stopped by the machine or the lost link while lines wait
    // at the plug-in, the client then gone; the next client's line names X alone: its move keeps
    // Y and Z of the last line the machine completed (the last whose completion reached the
    // proxy: a server that closes its link may take completions it sent with it).
    void CheckModalAxesAfterStop()
    {
        struct Row
        {
            const char* what;
            std::vector<std::string> rule; // the simulator's rule that stops the program
            long stopped;                  // the line (from 1) whose move the machine stops
            bool linkEnds;                 // the proxy ends the client's link
            bool oneTag;                   // one tag for every line
        };
        const char* error = "Error(3, 0515, \"Emergency stop\", \"Machine in Error State\")";
        const Row rows[] = {
            {"an emergency stop at the 10th line", {"-abortnth", "GoTo", "10", error}, 10, false, false},
            {"an emergency stop at the 10th line, one tag for every line",
             {"-abortnth", "GoTo", "10", error},
             10,
             false,
             true},
            {"the server drops the link at the 5th line", {"-drop", "5"}, 5, true, false},
        };
        const long count = 40;
        int check = 200;
        for (const Row& row : rows)
        {
            const std::string what = std::string(row.what) + ": ";
            const auto tagOf = [&row](long line) { return Tag(row.oneTag ? 0 : 20000 + line); };
            std::remove(m_folder->File("mill-position.txt").c_str());
            ProgramRun run(*m_folder);
            if (!Start(run, check, std::string(ORVANE_EXAMPLES) + "/mill/MillMachine.pl", true, row.rule))
                return;
            // The last line completed before the stop: the server completes them in order (one that
            // goes on completing what it had taken before the stop is told apart by its tags only).
            long last = 0;
            {
                GcodeClient stopped;
                if (!Assert(check + 2, stopped.Connect(run.port), (what + "the first client should connect").c_str()))
                    return;
                std::string program;
                for (long i = 1; i <= count; ++i)
                    program += tagOf(i) + " N" + std::to_string(i) + " G01 X" + std::to_string(i) + " Y" +
                               std::to_string(100 + i) + " Z-" + std::to_string(i) + "\r\n";
                stopped.Send(program);
                const bool told = run.program.WaitFor(
                    [&]
                    {
                        stopped.Read();
                        return row.linkEnds ? stopped.Ended() : stopped.Errors().find("E0000 ! ") != std::string::npos;
                    },
                    60000);
                Assert(check + 3, told,
                       (what + "the first client should be told of the stop; errors got\n" + stopped.Errors() +
                        "output ends\n" + Tail(run))
                           .c_str());
                last = stopped.CompletedBeforeEvent();
                Assert(check + 8, last >= 1 && last < row.stopped,
                       (what + "the lines before the stopped one, and not it, should be completed; the first " +
                        std::to_string(last) + " were")
                           .c_str());
            }
            // The first client is gone (its lines still waiting dropped); the next one is served.
            GcodeClient next;
            if (!Assert(check + 4, next.Connect(run.port), (what + "the next client should connect").c_str()))
                return;
            next.Send("00777 N1 G01 X5\r\n");
            const bool completed = run.program.WaitFor(
                [&]
                {
                    next.Read();
                    return next.Completed() >= 1 || !next.Errors().empty();
                },
                60000);
            Assert(check + 5, completed && next.Errors().empty(),
                   (what + "the next client's line should be completed; errors got\n" + next.Errors() +
                    "output ends\n" + Tail(run))
                       .c_str());
            const std::string move = RecordedCommand(run, "00777");
            const std::string expected =
                "GoTo(X(5), Y(" + std::to_string(100 + last) + "), Z(-" + std::to_string(last) + "))";
            Assert(check + 6, move == expected,
                   (what + "the next client's move should keep Y and Z of the last line the machine completed: " +
                    expected + "; the server got \"" + move + "\"")
                       .c_str());
            Assert(check + 7, run.program.SignalEnded(SIGTERM, 40000),
                   (what + "SIGTERM should end the program").c_str());
            check += 10;
        }
    }

    // A 40-line program in one write whose move the machine refuses with an error under the
    // line's tag; then a line naming X alone, from the next client or the same one: its move
    // keeps Y and Z of the last line whose move ran (a move refused at the 20th line, the lines
    // behind it run: the 40th).
    void CheckModalAxesAfterRefusal()
    {
        struct Row
        {
            const char* what;
            std::vector<std::string> rule; // the simulator's rule that refuses a move
            long completions;              // the completions the client gets
            long ran;                      // the last line whose move ran
            bool oneTag;                   // one tag for every line
            bool sameClient;               // the line naming X alone comes from the same client
        };
        const char* error = "Error(3, 1004, \"GoTo\", \"Collision detected\")";
        const char* tight = "Error(3,1004,\"GoTo\",\"Collision detected\")";
        const Row rows[] = {
            {"the last line refused, then completed", {"-errornth", "GoTo", "40", error}, 40, 39, false, false},
            {"the last line refused, never completed", {"-erroropen", "GoTo", "40", error}, 39, 39, false, false},
            {"the last line refused, one tag for every line", {"-errornth", "GoTo", "40", error}, 40, 39, true, false},
            {"the last line refused, no blanks in the error", {"-errornth", "GoTo", "40", tight}, 40, 39, false, false},
            {"the last line refused, the same client goes on", {"-errornth", "GoTo", "40", error}, 40, 39, false, true},
            {"the 20th line refused, the lines behind it run",
             {"-errornth", "GoTo", "20", error},
             40,
             40,
             false,
             false},
        };
        const long count = 40;
        int check = 300;
        for (const Row& row : rows)
        {
            const std::string what = std::string(row.what) + ": ";
            std::remove(m_folder->File("mill-position.txt").c_str());
            ProgramRun run(*m_folder);
            if (!Start(run, check, std::string(ORVANE_EXAMPLES) + "/mill/MillMachine.pl", true, row.rule))
                return;
            auto first = std::make_unique<GcodeClient>();
            if (!Assert(check + 1, first->Connect(run.port), (what + "the first client should connect").c_str()))
                return;
            std::string program;
            for (long i = 1; i <= count; ++i)
                program += Tag(row.oneTag ? 0 : 30000 + i) + " N" + std::to_string(i) + " G01 X" + std::to_string(i) +
                           " Y" + std::to_string(100 + i) + " Z-" + std::to_string(i) + "\r\n";
            first->Send(program);
            const bool answered = run.program.WaitFor(
                [&]
                {
                    first->Read();
                    return first->Completed() >= row.completions &&
                           first->Errors().find("Collision detected") != std::string::npos;
                },
                60000);
            Assert(check + 2, answered,
                   (what + "the client should get the refusal and the completions; " +
                    std::to_string(first->Completed()) + " came, errors got\n" + first->Errors())
                       .c_str());
            GcodeClient next;
            GcodeClient& sender = row.sameClient ? *first : next;
            if (!row.sameClient)
            {
                first.reset();
                if (!Assert(check + 3, next.Connect(run.port), (what + "the next client should connect").c_str()))
                    return;
            }
            const long before = sender.Completed();
            sender.Send("00777 N41 G01 X5\r\n");
            run.program.WaitFor(
                [&]
                {
                    sender.Read();
                    return sender.Completed() > before || sender.EndOf("00777").size() > 0;
                },
                60000);
            const std::string move = RecordedCommand(run, "00777");
            const std::string expected =
                "GoTo(X(5), Y(" + std::to_string(100 + row.ran) + "), Z(-" + std::to_string(row.ran) + "))";
            Assert(check + 4, move == expected,
                   (what + "the line's move should keep Y and Z of the last line whose move ran: " + expected +
                    "; the server got \"" + move + "\"")
                       .c_str());
            Assert(check + 5, run.program.SignalEnded(SIGTERM, 40000),
                   (what + "SIGTERM should end the program").c_str());
            check += 10;
        }
    }

    // A 40-line program in one write, stopped at the server while later lines were converted, then
    // the program ended by SIGTERM; at the next start (a fresh server) a line naming X alone keeps Y
    // and Z of the last line the machine completed, never those of a line converted but not run.
    void CheckModalAxesAfterRestart()
    {
        struct Row
        {
            const char* what;
            std::vector<std::string> rule; // the simulator's rule that stops the program
            bool event;                    // the client is told of the stop by the machine's event
            bool linkEnds;                 // the proxy ends the client's link
        };
        const char* error = "Error(3, 0515, \"Emergency stop\", \"Machine in Error State\")";
        const Row rows[] = {
            {"an emergency stop at the 10th line", {"-abortnth", "GoTo", "10", error}, true, false},
            {"the server holds its answers after the 10th line", {"-stall", "10", "60000"}, false, false},
            {"the server drops the link at the 5th line", {"-drop", "5"}, false, true},
        };
        const long count = 40;
        const std::string state = m_folder->File("mill-position.txt");
        const std::string script = std::string(ORVANE_EXAMPLES) + "/mill/MillMachine.pl";
        int check = 8300;
        for (const Row& row : rows)
        {
            const std::string what = std::string(row.what) + ": ";
            std::remove(state.c_str());
            long last = 0;
            {
                ProgramRun run(*m_folder);
                if (!Start(run, check, script, false, row.rule))
                    return;
                GcodeClient stopped;
                if (!Assert(check + 1, stopped.Connect(run.port), (what + "the client should connect").c_str()))
                    return;
                std::string program;
                for (long i = 1; i <= count; ++i)
                    program += Tag(20000 + i) + " N" + std::to_string(i) + " G01 X" + std::to_string(i) + " Y" +
                               std::to_string(100 + i) + " Z-" + std::to_string(i) + "\r\n";
                stopped.Send(program);
                const bool told = run.program.WaitFor(
                    [&]
                    {
                        stopped.Read();
                        if (row.linkEnds)
                            return stopped.Ended();
                        if (row.event)
                            return stopped.Errors().find("E0000 ! ") != std::string::npos;
                        return stopped.Completed() >= 10;
                    },
                    60000);
                Assert(check + 2, told,
                       (what + "the client should see the program stop; errors got\n" + stopped.Errors() +
                        "output ends\n" + Tail(run))
                           .c_str());
                last = stopped.CompletedBeforeEvent();
                // The script's file holds a line beyond the last completed one: it was converted.
                long converted = 0;
                run.program.WaitFor(
                    [&]
                    {
                        stopped.Read();
                        last = stopped.CompletedBeforeEvent();
                        converted = std::atol(vekOrvaneProgram::ReadText(state).c_str());
                        return converted > last;
                    },
                    60000);
                Assert(check + 3, last >= 1 && converted > last,
                       (what + "a line after the last completed one should be converted; " + std::to_string(last) +
                        " completed, the script's file holds line " + std::to_string(converted))
                           .c_str());
                Assert(check + 4, run.program.SignalEnded(SIGTERM, 40000),
                       (what + "SIGTERM should end the program").c_str());
            }
            ProgramRun again(*m_folder);
            if (!Start(again, check + 5, script, true))
                return;
            GcodeClient next;
            if (!Assert(check + 6, next.Connect(again.port), (what + "the client should connect again").c_str()))
                return;
            next.Send("00777 N1 G01 X5\r\n");
            const bool completed = again.program.WaitFor(
                [&]
                {
                    next.Read();
                    return next.Completed() >= 1 || !next.Errors().empty();
                },
                60000);
            Assert(check + 7, completed && next.Errors().empty(),
                   (what + "the first line after the start should be completed; errors got\n" + next.Errors() +
                    "output ends\n" + Tail(again))
                       .c_str());
            const std::string move = RecordedCommand(again, "00777");
            const std::string expected =
                "GoTo(X(5), Y(" + std::to_string(100 + last) + "), Z(-" + std::to_string(last) + "))";
            Assert(check + 8, move == expected,
                   (what + "the first line after the start should keep Y and Z of the last line the machine " +
                    "completed: " + expected + "; the server got \"" + move + "\"")
                       .c_str());
            Assert(check + 9, again.program.SignalEnded(SIGTERM, 40000),
                   (what + "SIGTERM should end the program").c_str());
            check += 10;
        }
    }
};

VEK_REGISTER_UTEST(OrvaneMillPlugInPipelineTest);
