// A G-code program through the Mill link in this process, in front of the simulator, with the
// example machine script: the same lines run from the Milling page (a program run, a window of
// lines sent ahead of the machine) and fed by a G-code client in one write. Lines per second
// and the processor time a line, each the median of the rounds, and the run's rate over the
// client-fed rate.
//
//   OrvaneMillRunBench [lines [rounds]]
//
// lines: default 10,000 a round; rounds: default 3. Goal: the program run at least half the
// client-fed rate.

#include "link/OrvaneMillTestKit.h"
#include "vekFileName.h"
#include "vekMillProgramRun.h"
#include "vekMillServerInterface.h"
#include "vekUTest.h"

#include "plMessageLoop.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

using namespace OrvaneLinkTestKit;
using namespace OrvaneMillTestKit;

namespace {

double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double Processor()
{
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The session's configuration needs a test to report to.
class BenchTest : public vekUTest
{
public:
    bool Run() override { return true; }
};

struct Figures
{
    double seconds = -1;
    double processor = 0;
};

// True once every command sent has completed.
bool Settled(OrvaneMillInterface& machine)
{
    vekMillServerInterface* server = machine.GetServerInterface();
    return server != nullptr && !server->IsCommandPending(server->GetLastCommandTag());
}

Figures RunFromPage(MillSession& session, const std::string& path, int lines)
{
    Figures figures;
    vekFileName file(path.c_str());
    const double start = Now();
    const double cpu = Processor();
    session.machine.OnEvent(OrvaneMillInterface::CODE_RUN, &file);
    if (!PumpUntil([&] { return !session.machine.IsRunning(); }, 600000))
        return figures;
    figures.seconds = Now() - start;
    figures.processor = (Processor() - cpu) / lines;
    return figures;
}

Figures RunFromClient(MillSession& session, const std::string& program, int lines)
{
    Figures figures;
    vekMillServerInterface* server = session.machine.GetServerInterface();
    const int first = server != nullptr ? server->GetLastCommandTag() : 0;
    auto client = session.ConnectClient();
    const double start = Now();
    const double cpu = Processor();
    client->SendText(program);
    // Every line is one move: the link's tag has moved on by the lines once all are sent.
    const auto sent = [&] {
        vekMillServerInterface* current = session.machine.GetServerInterface();
        if (current == nullptr)
            return false;
        const int moved = (current->GetLastCommandTag() - first + 9999) % 9999;
        return moved >= lines % 9999 && Settled(session.machine);
    };
    if (!PumpUntil(sent, 600000))
        return figures;
    figures.seconds = Now() - start;
    figures.processor = (Processor() - cpu) / lines;
    client->Close();
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    const int lines = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    platform::MessageLoop::Initialise();
    BenchTest test;
    Simulator simulator;
    if (!simulator.StartOnFreePort({"-mutex", "OrvaneMillRunBenchMutex"}))
    {
        std::fprintf(stderr, "The simulator did not start\n");
        return 2;
    }
    MillSession session(&test, simulator.GetPort());
    if (!session.Connect())
    {
        std::fprintf(stderr, "The Mill link did not connect to the simulator\n");
        return 2;
    }
    std::string program;
    for (int i = 0; i < lines; ++i)
        program += "N" + std::to_string(i + 1) + " G01 X" + std::to_string(i % 100) + ".5 Y" + std::to_string(100 - i % 100) +
                   ".25 Z-1\r\n";
    const std::string path = std::string((session.config.GetFolder() / "bench.nc").GetString());
    std::ofstream(path, std::ios::binary) << program;

    std::vector<double> pageRates, pageCpu, clientRates, clientCpu;
    for (int round = 0; round < rounds; ++round)
    {
        const Figures page = RunFromPage(session, path, lines);
        const Figures client = RunFromClient(session, program, lines);
        if (page.seconds <= 0 || client.seconds <= 0)
        {
            std::fprintf(stderr, "Round %d did not complete\n", round + 1);
            return 2;
        }
        pageRates.push_back(lines / page.seconds);
        pageCpu.push_back(page.processor * 1000.0);
        clientRates.push_back(lines / client.seconds);
        clientCpu.push_back(client.processor * 1000.0);
    }
    const double page = Median(pageRates);
    const double client = Median(clientRates);
    std::printf("%d lines, %d rounds, %d lines sent ahead by a program run\n", lines, rounds, vekMillProgramRun::LINES_AHEAD);
    std::printf("  program run from the Milling page  %8.0f lines/s  %6.2f ms processor a line\n", page, Median(pageCpu));
    std::printf("  fed by a G-code client             %8.0f lines/s  %6.2f ms processor a line\n", client, Median(clientCpu));
    std::printf("  run over client-fed                %8.2f  (goal at least 0.50)\n", client > 0 ? page / client : 0.0);
    return page >= client * 0.5 ? 0 : 1;
}
