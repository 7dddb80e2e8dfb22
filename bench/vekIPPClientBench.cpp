// The I++ client's cost: 100,000 tagged commands (tags wrapping at 9999) sent to the I++
// server simulator through the command manager, (a) lock-step, each command waited for,
// and (b) pipelined, up to 64 commands open at a time; beside a minimal client of the same
// protocol on blocking sockets doing the same work. Each figure is the median of five runs, the
// runs of the two clients taking turns so that both see the same load.
//
//   vekIPPClientBench [commands]        (default 100000)
//
// Goal: the command manager within 1.5x of the blocking client in both modes (medians). Exits
// non-zero when either mode misses it or a run fails.

#include "plMessageLoop.h"
#include "vekIPPDMEClient.h"
#include "vekIPPRxCommandMGR.h"
#include "vekIPPRxHandlerCO.h"
#include "vekIPPRxMasks.h"
#include "vekIPPRxTestHandler.h"
#include "vekIPPRxUtils.h"
#include "vekUTestIPPSimulator.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace {

// An odd count gives a true middle value: of five sorted times, index 5 / 2 = 2 is the third.
const int kRuns = 5;
// The command manager's time as a multiple of the blocking client's, at most.
constexpr double GOAL = 1.5;
// Both clients send first and then wait for the oldest command once more than this many are open,
// so the waiting starts with the 65th.
const int kWindow = 64;
// The order matters: i % 3 picks the command, and the data-line checks rest on Get standing at
// index 1 and on Get and IsHomed each bringing one data line.
const char* const kCommands[] = {"ClearAllErrors", "Get", "IsHomed"};

// The steady clock does not follow changes of the system time, so the difference of two readings
// is a true duration.
double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Seconds for `count` commands through the command manager; negative on failure.
double RunManager(int port, int count, bool pipelined)
{
    // Declared before the manager and so destroyed after it, because the manager is given its
    // address in Connect.
    vekIPPRxHandlerCO handlers;
    handlers.Add(std::make_unique<vekIPPRxTestHandler>(VEK_IPP_GROUP_PLAIN));
    handlers.Add(std::make_unique<vekIPPRxTestHandler>(VEK_IPP_GROUP_POINT));
    // The container takes the handlers over; the raw pointers are borrowed to read the counts at
    // the end, and GetAt(0) and GetAt(1) depend on the order of these Add calls.
    auto* values = static_cast<vekIPPRxTestHandler*>(handlers.Add(std::make_unique<vekIPPRxTestHandler>(VEK_IPP_GROUP_BOOL)));
    auto* plain = static_cast<vekIPPRxTestHandler*>(handlers.GetAt(0));
    auto* points = static_cast<vekIPPRxTestHandler*>(handlers.GetAt(1));
    vekIPPRxCommandMGR manager;
    if (!manager.Connect(vekString("127.0.0.1"), &handlers, 0, 0.0, port))
        return -1.0;
    // Looked up before the clock starts, so that the lookup is not timed; the order is that of
    // kCommands.
    const vekMask masks[] = {vekIPPRxUtils::GetCommandMask(kCommands[0]), vekIPPRxUtils::GetCommandMask(kCommands[1]),
                             vekIPPRxUtils::GetCommandMask(kCommands[2])};
    std::deque<int> open;
    const double start = Now();
    for (int i = 0; i < count; ++i)
    {
        // Read before the send, because this is the tag that the pipelined path later hands to
        // WaitForCompletion.
        const int tag = manager.GetClient()->GetTagCounter();
        // In lock-step the last argument is true and the call itself waits, so no tag has to be
        // kept.
        if (!manager.SendCommand(std::make_unique<vekIPPRxTaggedEntry>(masks[i % 3], &handlers), !pipelined))
            return -1.0;
        if (!pipelined)
            continue;
        open.push_back(tag);
        while (static_cast<int>(open.size()) > kWindow)
        {
            if (!manager.WaitForCompletion(open.front(), false))
                return -1.0;
            open.pop_front();
        }
    }
    // Up to 64 commands are still open here, none in lock-step; they must complete before the
    // clock stops, or the pipelined time would leave out their answers.
    for (int tag : open)
    {
        if (!manager.WaitForCompletion(tag, false))
            return -1.0;
    }
    const double took = Now() - start;
    // The time is valid only if the handlers saw all commands complete and one point per Get. With
    // count 5, Get falls on i = 1 and 4, and (5 + 1) / 3 = 2.
    const int completed = plain->GetCompleteCount() + points->GetCompleteCount() + values->GetCompleteCount();
    if (completed != count || points->GetDataCount() != (count + 1) / 3)
    {
        std::fprintf(stderr, "manager: %d of %d commands completed, %d points\n", completed, count, points->GetDataCount());
        return -1.0;
    }
    return took;
}

// The minimal client: blocking socket, lines cut by hand, completions counted by tag.
class BlockingClient
{
public:
    ~BlockingClient()
    {
        // This also closes the socket after a failed connect, so Connect returns false without
        // cleaning up.
        if (m_socket >= 0)
            close(m_socket);
    }
    bool Connect(int port)
    {
        m_socket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const int on = 1;
        // Without this the kernel may hold back a short command while earlier data is
        // unacknowledged, which would slow the pipelined mode.
        setsockopt(m_socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        return connect(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    bool Send(int tag, const char* command)
    {
        char line[64];
        // Tag 12 with Get becomes "00012 Get()" and CR LF; the fixed five digits are what lets
        // WaitComplete find the mark at a fixed offset.
        const int n = std::snprintf(line, sizeof line, "%05d %s()\r\n", tag, command);
        return send(m_socket, line, static_cast<size_t>(n), MSG_NOSIGNAL) == n;
    }
    // Reads until the completion of `tag`; counts data lines.
    bool WaitComplete(int tag)
    {
        // Tags must be waited for in the order of their completions: lines passed on the way to
        // this one are consumed, so a completion skipped here would not be found by a later call.
        char done[16];
        std::snprintf(done, sizeof done, "%05d %%", tag);
        for (;;)
        {
            size_t end;
            while ((end = m_input.find('\n', m_start)) != std::string::npos)
            {
                const size_t start = m_start;
                m_start = end + 1;
                // In "00012 # X(1.5)" the mark stands at offset 6, after five digits and a space;
                // the length test keeps the index inside the line.
                if (end - start >= 7 && m_input[start + 6] == '#')
                    ++dataLines;
                if (m_input.compare(start, 7, done) == 0)
                    return true;
            }
            // No whole line is left, so the consumed part is dropped once per receive and the
            // beginning of an unfinished line moves to the front.
            m_input.erase(0, m_start);
            m_start = 0;
            char buffer[65536];
            const ssize_t n = recv(m_socket, buffer, sizeof buffer, 0);
            // Zero means that the server closed the connection, a negative value an error; the
            // completion can no longer come in either case.
            if (n <= 0)
                return false;
            m_input.append(buffer, static_cast<size_t>(n));
        }
    }
    int dataLines = 0;

private:
    int m_socket = -1;
    std::string m_input;
    // Offset of the first unread byte in m_input. It outlives a call, so lines received behind a
    // completion are kept for the next wait.
    size_t m_start = 0;
};

double RunBlocking(int port, int count, bool pipelined)
{
    BlockingClient client;
    if (!client.Connect(port))
        return -1.0;
    std::deque<int> open;
    int tag = 1;
    const double start = Now();
    for (int i = 0; i < count; ++i)
    {
        if (!client.Send(tag, kCommands[i % 3]))
            return -1.0;
        open.push_back(tag);
        // Tags run from 1 to 9999 and back to 1 (9999 % 9999 + 1 = 1); 0 is not used.
        tag = tag % 9999 + 1;
        // Lock-step is a window of zero: the command just sent makes the size 1, so it is waited
        // for at once.
        while (static_cast<int>(open.size()) > (pipelined ? kWindow : 0))
        {
            if (!client.WaitComplete(open.front()))
                return -1.0;
            open.pop_front();
        }
    }
    for (int open_tag : open)
    {
        if (!client.WaitComplete(open_tag))
            return -1.0;
    }
    const double took = Now() - start;
    // Two data lines per full round of three, plus one if the last round stops after Get: count 5
    // gives 5 / 3 * 2 + 1 = 3.
    if (client.dataLines != count / 3 * 2 + (count % 3 == 2 ? 1 : 0))
        std::fprintf(stderr, "blocking: %d data lines\n", client.dataLines);
    return took;
}

} // namespace

int main(int argc, char** argv)
{
    // Text that is not a number reads as 0 and is raised to one command.
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
    platform::MessageLoop::Initialise(argc, argv);
    // Writing to a connection closed by the other side then returns an error instead of ending the
    // process.
    std::signal(SIGPIPE, SIG_IGN);
    vekUTestIPPSimulator simulator(VEK_IPPSIM);
    if (!simulator.StartOnFreePort({"-mutex", "OrvaneBenchMutex"}))
    {
        std::fprintf(stderr, "The simulator did not start\n");
        return 1;
    }
    std::printf("%d tagged commands (ClearAllErrors, Get, IsHomed in turn), tags wrapping at 9999, median of %d runs\n",
                count, kRuns);
    // First index: 0 blocking client, 1 command manager. Second index: 0 lock-step, 1 pipelined.
    // The arrays below use the same order.
    std::vector<double> times[2][2];
    bool failed[2][2] = {{false, false}, {false, false}};
    for (int run = 0; run < kRuns; ++run)
    {
        for (int mode = 0; mode < 2; ++mode)
        {
            for (int path = 0; path < 2; ++path)
            {
                // After one failure this pair is not run again, and the times it already has are
                // not used.
                if (failed[path][mode])
                    continue;
                const double took = (path == 0 ? RunBlocking : RunManager)(simulator.GetPort(), count, mode == 1);
                failed[path][mode] = took < 0.0;
                if (!failed[path][mode])
                    times[path][mode].push_back(took);
            }
        }
    }
    double figures[2][2] = {{-1.0, -1.0}, {-1.0, -1.0}};
    for (int path = 0; path < 2; ++path)
        for (int mode = 0; mode < 2; ++mode)
            if (!failed[path][mode] && !times[path][mode].empty())
            {
                std::vector<double>& runs = times[path][mode];
                std::sort(runs.begin(), runs.end());
                figures[path][mode] = runs[runs.size() / 2];
            }
    std::printf("\n%-18s %16s %16s\n", "", "lock-step cmd/s", "pipelined cmd/s");
    const char* names[] = {"blocking client", "command manager"};
    for (int path = 0; path < 2; ++path)
    {
        std::printf("%-18s", names[path]);
        for (int mode = 0; mode < 2; ++mode)
        {
            if (!failed[path][mode] && figures[path][mode] > 0.0)
                std::printf(" %16.0f", count / figures[path][mode]);
            else
                std::printf(" %16s", "failed");
        }
        std::printf("\n");
    }
    bool met = true;
    for (int mode = 0; mode < 2; ++mode)
    {
        const char* name = mode == 0 ? "lock-step" : "pipelined";
        // Tested before the ratio is formed: two failed figures of -1 would give a ratio of 1 and
        // pass the goal.
        if (failed[0][mode] || failed[1][mode])
        {
            std::printf("%s: a run failed (goal <= %.2f: MISSED)\n", name, GOAL);
            met = false;
            continue;
        }
        const double ratio = figures[1][mode] / figures[0][mode];
        met = met && ratio <= GOAL;
        std::printf("%s: the command manager takes %.2fx the time of the blocking client (goal <= %.2f: %s)\n", name,
                    ratio, GOAL, ratio <= GOAL ? "met" : "MISSED");
    }
    return met ? 0 : 1;
}
