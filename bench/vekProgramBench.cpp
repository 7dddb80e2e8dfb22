// The program as an operator starts it: time from exec to its _READY mutex (the proxy then
// listens), the processor time it takes while idle, and its resident memory. The figures the
// program tests no longer assert (a busy machine shares its cores with them) are measured here.
//
//   vekProgramBench [starts] [idle seconds]
//
// The program runs as an I++ proxy in a folder of its own with no client and no server, as the
// program tests start it; its mutexes live in a runtime folder of the bench's own.

#include "comms/vekCommsTestKit.h"
#include "vekOrvaneProgram.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace vekOrvaneProgram;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    const int starts = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const int idleSeconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;

    Folder folder("vekProgramBench");
    if (!folder.IsValid()) {
        std::fprintf(stderr, "no program to run beside %s\n", ORVANE_PROGRAM);
        return 2;
    }
    const std::vector<int> ports = vekCommsTestKit::FreePorts(2);
    folder.WriteConfiguration(ProxyConfiguration(ports[0], ports[1]));

    std::vector<double> startUps;
    double idlePercent = -1.0;
    long resident = -1;
    for (int run = 0; run < starts; ++run) {
        Child child(folder);
        const uint64_t start = Ticks();
        if (!child.Start({}) || !child.WaitReady(60000)) {
            std::fprintf(stderr, "the program did not become ready; output:\n%s\n", child.GetOutput().c_str());
            child.Kill();
            return 2;
        }
        startUps.push_back(static_cast<double>(Ticks() - start));
        if (run == starts - 1) {
            // Let the start-up's last work settle before the idle window opens.
            Sleep(500);
            const long long before = ProcessorTicks(child.GetId());
            Sleep(idleSeconds * 1000);
            const long long after = ProcessorTicks(child.GetId());
            if (before >= 0 && after >= before)
                idlePercent = 100.0 * static_cast<double>(after - before) / sysconf(_SC_CLK_TCK) / idleSeconds;
            resident = ResidentKilobytes(child.GetId());
        }
        child.SignalEnded(SIGTERM);
    }
    std::printf("start-up to _READY: median %.0f ms of %d starts (min %.0f, max %.0f)\n", Median(startUps), starts,
                *std::min_element(startUps.begin(), startUps.end()), *std::max_element(startUps.begin(), startUps.end()));
    std::printf("idle program: %.2f%% of one core over %d s (goal: below 1%%)\n", idlePercent, idleSeconds);
    std::printf("resident memory when idle: %ld kB\n", resident);
    return idlePercent >= 0.0 && idlePercent < 1.0 ? 0 : 1;
}
