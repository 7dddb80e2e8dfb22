// The program as an operator starts it, beside a plain Qt 6 program with a hidden main window
// and a TCP server (vekQtAnchorProgram): the time from exec to accepting a TCP connection, the
// processor time each takes while idle, and their resident memory. The two start in turn, so
// that both meet the same load; the paired ratio is the median of the ratios of each pair.
// Also the time from exec to the program's _READY mutex. Exits with 1 when a goal printed is
// missed (marked MISSED); figures without a goal are labelled "for information".
//
//   vekProgramBench [starts] [idle seconds]
//
// The program runs as an I++ proxy in a folder of its own with no client and no server, as the
// program tests start it (PollTime 50 ms: the first poll starts listening); its idle figure is
// taken in one more start with the default poll time of 200 ms. Its mutexes live in a runtime
// folder of the bench's own.

#include "comms/vekCommsTestKit.h"
#include "vekOrvaneProgram.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cstdio>
#include <cstdlib>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace vekOrvaneProgram;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// True once a client connection to 127.0.0.1:port is accepted.
bool Accepts(int port)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return connected;
}

// What one start measured: milliseconds to an accepted connection (negative: never), and,
// for the measured idle window, processor percent of one core and resident kilobytes.
struct Start
{
    double acceptMs = -1.0;
    double acceptProcessorMs = -1.0;   // processor time the process had taken by then
    double readyMs = -1.0;
    double idlePercent = -1.0;
    long resident = -1;
};

// Reads and drops what the child wrote, so that it never waits on a full pipe.
void Drain(platform::Process& process)
{
    char buffer[4096];
    while (process.Read(buffer, sizeof buffer) > 0) {
    }
}

// Waits while collecting the child's output.
void Pause(platform::Process& process, int milliseconds)
{
    const uint64_t end = Ticks() + static_cast<uint64_t>(milliseconds);
    do {
        Drain(process);
        Sleep(std::min(20, milliseconds));
    } while (Ticks() < end);
}

// Starts the process, waits for it to accept a connection on the port (and, when asked, for
// the _READY mutex), measures the idle window when idleSeconds > 0, and ends it.
Start Measure(platform::Process& process, const std::vector<std::string>& arguments, int port, bool waitReady,
              int idleSeconds)
{
    Start result;
    const uint64_t start = Ticks();
    if (!process.Start(arguments, std::string(), platform::Process::Mode::Pipes))
        return result;
    const uint64_t end = start + 60000;
    while (!Accepts(port) && Ticks() < end && process.GetState() == platform::Process::State::Running) {
        Drain(process);
        Sleep(1);
    }
    if (Ticks() < end && process.GetState() == platform::Process::State::Running) {
        result.acceptMs = static_cast<double>(Ticks() - start);
        const long long ticks = ProcessorTicks(process.GetId());
        if (ticks >= 0)
            result.acceptProcessorMs = 1000.0 * static_cast<double>(ticks) / sysconf(_SC_CLK_TCK);
    }
    if (waitReady) {
        while (!Exists("Orvane_READY") && Ticks() < end) {
            Drain(process);
            Sleep(1);
        }
        if (Ticks() < end)
            result.readyMs = static_cast<double>(Ticks() - start);
    }
    if (idleSeconds > 0 && result.acceptMs >= 0) {
        // Let the start-up's last work settle before the idle window opens.
        Pause(process, 500);
        const long long before = ProcessorTicks(process.GetId());
        Pause(process, idleSeconds * 1000);
        const long long after = ProcessorTicks(process.GetId());
        if (before >= 0 && after >= before)
            result.idlePercent = 100.0 * static_cast<double>(after - before) / sysconf(_SC_CLK_TCK) / idleSeconds;
        result.resident = ResidentKilobytes(process.GetId());
    }
    kill(process.GetId(), SIGTERM);
    const uint64_t gone = Ticks() + 20000;
    while (process.GetState() == platform::Process::State::Running && Ticks() < gone)
        Pause(process, 5);
    if (process.GetState() == platform::Process::State::Running)
        process.Kill(99);
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    const int starts = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const int idleSeconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;

    Folder folder("vekProgramBench");
    if (!folder.IsValid()) {
        std::fprintf(stderr, "no program to run beside %s\n", ORVANE_PROGRAM);
        return 2;
    }
    const std::vector<int> ports = vekCommsTestKit::FreePorts(3);
    folder.WriteConfiguration(ProxyConfiguration(ports[0], ports[1]));
    const std::string anchorPort = std::to_string(ports[2]);

    std::vector<double> programMs, anchorMs, readyMs, ratios, programCpuMs, anchorCpuMs;
    Start programIdle, anchorIdle;
    for (int run = 0; run < starts; ++run) {
        const bool last = run == starts - 1;
        platform::Process program;
        const Start p = Measure(program, {folder.Program()}, ports[0], true, 0);
        platform::Process anchor;
        const Start a = Measure(anchor, {ORVANE_QT_ANCHOR, anchorPort}, ports[2], false, last ? idleSeconds : 0);
        if (p.acceptMs < 0 || a.acceptMs < 0 || p.readyMs < 0) {
            std::fprintf(stderr, "%s did not accept a connection or become ready\n", p.acceptMs < 0 || p.readyMs < 0 ? "the program" : "the Qt anchor");
            return 2;
        }
        programMs.push_back(p.acceptMs);
        anchorMs.push_back(a.acceptMs);
        readyMs.push_back(p.readyMs);
        programCpuMs.push_back(p.acceptProcessorMs);
        anchorCpuMs.push_back(a.acceptProcessorMs);
        ratios.push_back(p.acceptMs / std::max(1.0, a.acceptMs));
        if (last)
            anchorIdle = a;
    }
    // Idle with the poll every 200 ms, as a user's configuration without PollTime has it.
    std::string defaultPoll = ProxyConfiguration(ports[0], ports[1]);
    const std::string fastPoll = "PollTime=50\n";
    const size_t at = defaultPoll.find(fastPoll);
    if (at != std::string::npos)
        defaultPoll.erase(at, fastPoll.size());
    folder.WriteConfiguration(defaultPoll);
    {
        platform::Process program;
        programIdle = Measure(program, {folder.Program()}, ports[0], true, idleSeconds);
    }
    std::printf("start-up to accepting a TCP connection, median of %d starts each, in turn:\n", starts);
    std::printf("  orvane (I++ proxy)     : %6.0f ms (min %.0f, max %.0f)\n", Median(programMs),
                *std::min_element(programMs.begin(), programMs.end()), *std::max_element(programMs.begin(), programMs.end()));
    std::printf("  plain Qt program       : %6.0f ms (min %.0f, max %.0f)\n", Median(anchorMs),
                *std::min_element(anchorMs.begin(), anchorMs.end()), *std::max_element(anchorMs.begin(), anchorMs.end()));
    // Each goal printed is judged: a missed one is marked and makes the exit status 1.
    const bool startMet = Median(ratios) <= 1.5;
    const bool idleMet = programIdle.idlePercent >= 0.0 && programIdle.idlePercent < 1.0;
    std::printf("  paired ratio           : %6.2fx (goal: at most 1.5x)%s\n", Median(ratios), startMet ? "" : " MISSED");
    std::printf("  processor time by then : orvane %.0f ms, plain Qt program %.0f ms (medians; %.2fx; for information)\n",
                Median(programCpuMs), Median(anchorCpuMs), Median(programCpuMs) / std::max(1.0, Median(anchorCpuMs)));
    std::printf("start-up to _READY: median %.0f ms (for information)\n", Median(readyMs));
    std::printf("idle over %d s (orvane polling every 200 ms, the default): orvane %.2f%% of one core, plain Qt program "
                "%.2f%% (goal: below 1%%)%s\n", idleSeconds,
                programIdle.idlePercent, anchorIdle.idlePercent, idleMet ? "" : " MISSED");
    std::printf("resident memory when idle: orvane %ld kB, plain Qt program %ld kB (%.2fx; for information)\n", programIdle.resident,
                anchorIdle.resident, anchorIdle.resident > 0 ? static_cast<double>(programIdle.resident) / anchorIdle.resident : 0.0);
    return startMet && idleMet ? 0 : 1;
}
