// The I++ proxy's memory over a shift: the built program, started as a user starts it
// (offscreen, its command log echoed to a pipe), in front of the simulator, passes a long run
// of commands from one client that keeps 100 in flight (a new one as each is completed), under
// tags that wrap; once with no
// plug-in (I++ commands) and once with the converter plug-in vekMill and the tests'
// conversion script (G-code lines). The program's resident memory is read after the first
// 10,000 commands and after the last.
//
//   OrvaneProxyMemoryBench [commands]
//
// commands: default 1,000,000 a run. Goal, in each run: the resident memory after the last
// command at most 10 MB above that after 10,000. A goal missed is marked MISSED and the bench
// exits with 1.

#include "link/OrvaneLinkTestKit.h"
#include "plThread.h"
#include "vekBenchConnect.h"
#include "vekOrvaneProgram.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

using namespace OrvaneLinkTestKit;

namespace {

constexpr int kInFlight = 100;
constexpr int kEarly = 10000;
constexpr long kGoalKiB = 10 * 1024;

std::string Tag(int index)
{
    char tag[8];
    std::snprintf(tag, sizeof tag, "%05d", index % 99999 + 1);
    return tag;
}

// Sends the commands keeping kInFlight of them unanswered: a new one goes as each completion
// comes. After every 10,000 completed the reader is asked for the memory. False when the link
// ended before every command was completed.
bool SendCommands(int port, int commands, bool gcode, const std::function<void(int done)>& mark)
{
    const int fd = ConnectBlocking(port);
    if (fd < 0)
        return false;
    std::string partial;
    char buffer[65536];
    int sent = 0;
    int completed = 0;
    bool ok = true;
    while (ok && completed < commands)
    {
        std::string lines;
        for (; sent < commands && sent - completed < kInFlight; ++sent)
        {
            char text[96];
            if (gcode)
                std::snprintf(text, sizeof text, " G01 X%d.5 Y%d.25 Z-1\r\n", sent % 100, 100 - sent % 100);
            else
                std::snprintf(text, sizeof text, " GetErrStatusE()\r\n");
            lines += Tag(sent) + text;
        }
        if (!lines.empty())
            ok = send(fd, lines.data(), lines.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(lines.size());
        const ssize_t n = ok ? recv(fd, buffer, sizeof buffer, 0) : -1;
        ok = n > 0;
        if (!ok)
            break;
        partial.append(buffer, static_cast<size_t>(n));
        size_t start = 0;
        for (size_t end; (end = partial.find('\n', start)) != std::string::npos; start = end + 1)
        {
            // A completion: "nnnnn %" with its line end.
            if (end - start >= 7 && partial[start + 6] == '%')
            {
                ++completed;
                if (completed % kEarly == 0)
                    mark(completed);
            }
        }
        partial.erase(0, start);
    }
    close(fd);
    return ok;
}

struct Figures
{
    std::vector<std::pair<int, long>> marks;   // resident KiB after every 10,000 commands
    long earlyKiB = -1;
    long lastKiB = -1;
    bool completed = false;
};

Figures Run(const Simulator& simulator, int commands, bool withPlugin)
{
    Figures figures;
    vekOrvaneProgram::Folder folder(withPlugin ? "memorybench-mill" : "memorybench-plain");
    const int port = FreePorts(1)[0];
    const std::string script = std::string(ORVANE_SOURCE_DIR) + "/tst/data/mill/MillConvert.pl";
    std::string configuration = vekOrvaneProgram::ProxyConfiguration(port, simulator.GetPort(), "[Mill]\nMACHINE=" + script + "\n");
    if (withPlugin)
        configuration.replace(configuration.find("RETRY=0"), 7, std::string("RETRY=0\nPlugIn1=") + VEK_MILL_PLUGIN);
    folder.WriteConfiguration(configuration);
    vekOrvaneProgram::Child program(folder);
    if (!program.Start({}) || !program.WaitOutput("Started listening", 30000))
        return figures;
    program.WaitUntilSettled();
    const int pid = program.GetId();
    std::atomic<bool> done{false};
    std::vector<std::pair<int, long>> marks;
    platform::Thread client;
    client.Start(
        [&]
        {
            figures.completed =
                SendCommands(port, commands, withPlugin,
                             [&](int sent) { marks.emplace_back(sent, vekOrvaneProgram::ResidentKiB(pid)); });
            done = true;
        });
    // The echo is read as it comes (a program whose output nobody reads would stall) and
    // forgotten: nobody looks at a million rows.
    while (!done.load())
    {
        program.DrainWhenWritten(10);
        program.ForgetOutput();
    }
    client.Wait();
    program.WaitUntilSettled();
    figures.marks = marks;
    figures.earlyKiB = marks.empty() ? -1 : marks.front().second;
    figures.lastKiB = vekOrvaneProgram::ResidentKiB(pid);
    program.SignalEnded(SIGTERM);
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    const int commands = argc > 1 ? std::max(kEarly + kInFlight, std::atoi(argv[1])) : 1000000;
    platform::MessageLoop::Initialise(argc, argv);
    std::signal(SIGPIPE, SIG_IGN);
    Simulator simulator;
    if (!simulator.Start(FreePorts(1)[0], {"-mutex", "OrvaneProxyMemoryBenchMutex"}))
    {
        std::fprintf(stderr, "The simulator did not start\n");
        return 1;
    }
    int missed = 0;
    for (bool withPlugin : {false, true})
    {
        const Figures figures = Run(simulator, commands, withPlugin);
        const char* name = withPlugin ? "with vekMill.so (G-code lines)" : "without a plug-in (I++ commands)";
        if (!figures.completed || figures.earlyKiB < 0 || figures.lastKiB < 0)
        {
            std::printf("%s: the run did not complete MISSED\n", name);
            ++missed;
            continue;
        }
        const long growth = figures.lastKiB - figures.earlyKiB;
        const bool met = growth <= kGoalKiB;
        if (!met)
            ++missed;
        std::printf("%s: resident memory %ld KiB after %d commands, %ld KiB after %d: %+ld KiB (goal: at most %ld KiB)%s\n",
                    name, figures.earlyKiB, kEarly, figures.lastKiB, commands, growth, kGoalKiB, met ? "" : " MISSED");
        // The way there, for information: every 10,000 commands up to 100,000, then every 100,000.
        std::printf("  resident KiB after n commands:");
        for (const auto& [sent, kib] : figures.marks)
            if (sent <= 10 * kEarly || sent % (10 * kEarly) == 0)
                std::printf(" %d: %ld", sent, kib);
        std::printf("\n");
        std::fflush(stdout);
    }
    return missed > 0 ? 1 : 0;
}
