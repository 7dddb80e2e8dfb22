// G-code lines through the built program as a user runs it: the I++ proxy with the converter
// plug-in vekMill in front of the simulator, started offscreen with its command log echoed to a
// pipe, each line answered before the next is sent. Two conversion scripts: the tests' script
// as people write them (use strict, use warnings) and the same script loading POSIX as well.
// Beside each, in this process over the same Perl bridge and the same lines, the script's two
// bounds: a fresh interpreter parsed and run for every line (what every line cost while each
// parsed the script anew: the limit of that way) and one interpreter parsed once and run for
// every line (the ceiling, with nothing kept apart between lines). Lines per second, each the
// median of the rounds, and the program's rate over each bound.
//
//   OrvaneMillPlugInBench [lines [rounds]]
//
// lines: default 2,000 a round; rounds: default 5. Goals: through the program at least 2,000
// lines/s with strict and warnings, and with POSIX at least 4 times the fresh-interpreter rate.

#include "link/OrvaneLinkTestKit.h"
#include "plThread.h"
#include "vekBenchConnect.h"
#include "vekOrvaneProgram.h"
#include "vekPerl.h"
#include "vekStringArray.h"

#include <netinet/tcp.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>

using namespace OrvaneLinkTestKit;

namespace {

double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The G-code line of index i: a move, with a feed in every tenth.
std::string GCode(int i)
{
    char line[96];
    if (i % 10 == 0)
        std::snprintf(line, sizeof line, "G01 F%d X%d.5 Y2.25 Z-1", 600 + i % 7 * 60, i % 100);
    else
        std::snprintf(line, sizeof line, "G01 X%d.5 Y%d.25 Z-1", i % 100, 100 - i % 100);
    return line;
}

// Sends the lines one at a time, each after the completion of the one before; the seconds
// taken, negative when a line was not completed.
double SendLockStep(int port, int lines)
{
    const int fd = ConnectBlocking(port);
    if (fd < 0)
        return -1;
    std::string received;
    char buffer[65536];
    const double start = Now();
    bool ok = true;
    for (int i = 0; i < lines && ok; ++i)
    {
        char tag[8];
        std::snprintf(tag, sizeof tag, "%05d", i % 90000 + 1);
        const std::string line = std::string(tag) + " " + GCode(i) + "\r\n";
        ok = send(fd, line.data(), line.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(line.size());
        const std::string completion = std::string(tag) + " %\r\n";
        while (ok && received.find(completion) == std::string::npos)
        {
            const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
            ok = n > 0;
            if (ok)
                received.append(buffer, static_cast<size_t>(n));
        }
        received.clear();
    }
    const double took = Now() - start;
    close(fd);
    return ok ? took : -1;
}

// Lines per second through the built program with the plug-in and the script.
double ThroughProgram(const Simulator& simulator, const std::string& script, int lines)
{
    vekOrvaneProgram::Folder folder("millbench");
    const int port = FreePorts(1)[0];
    std::string configuration = vekOrvaneProgram::ProxyConfiguration(port, simulator.GetPort(), "[Mill]\nMACHINE=" + script + "\n");
    configuration.replace(configuration.find("RETRY=0"), 7, std::string("RETRY=0\nPlugIn1=") + VEK_MILL_PLUGIN);
    folder.WriteConfiguration(configuration);
    vekOrvaneProgram::Child program(folder);
    if (!program.Start({}) || !program.WaitOutput("Started listening", 30000))
        return -1;
    program.WaitUntilSettled();
    std::atomic<bool> done{false};
    double took = -1;
    platform::Thread client;
    client.Start(
        [&]
        {
            took = SendLockStep(port, lines);
            done = true;
        });
    while (!done.load())
        program.DrainWhenWritten(10);
    program.Drain();
    client.Wait();
    program.SignalEnded(SIGTERM);
    return took > 0 ? lines / took : -1;
}

// Lines per second of the script alone: a fresh interpreter parsed and run per line, or one
// parsed once and run for every line.
double ScriptAlone(const std::string& script, int lines, bool fresh)
{
    long commands = 0;
    const double start = Now();
    vekPerl kept;
    if (!fresh && kept.Parse(script.c_str()) != 0)
        return -1;
    for (int i = 0; i < lines; ++i)
    {
        const std::string line = GCode(i) + "\r\n";
        if (fresh)
        {
            vekPerl perl;
            perl.AddArgument(line.c_str());
            if (perl.Parse(script.c_str()) != 0 || perl.Run() != 0)
                return -1;
            commands += perl.GetArrayCount("l_IppCmds");
        }
        else
        {
            kept.SetArrayElement("ARGV", 0, vekString(line.c_str()));
            if (kept.Run() != 0)
                return -1;
            commands += kept.GetArrayCount("l_IppCmds");
        }
    }
    const double took = Now() - start;
    return commands >= lines ? lines / took : -1;
}

} // namespace

int main(int argc, char** argv)
{
    const int lines = argc > 1 ? std::max(100, std::atoi(argv[1])) : 2000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    platform::MessageLoop::Initialise(argc, argv);
    std::signal(SIGPIPE, SIG_IGN);

    Simulator simulator;
    if (!simulator.Start(FreePorts(1)[0], {"-mutex", "OrvaneMillBenchMutex"}))
    {
        std::fprintf(stderr, "The simulator did not start\n");
        return 1;
    }
    // The tests' conversion script, and a copy that loads POSIX as well.
    const std::string plain = std::string(ORVANE_SOURCE_DIR) + "/tst/data/mill/MillConvert.pl";
    const std::string posix = ScratchFolder() + "/MillConvertPOSIX.pl";
    WriteFile(posix, "use POSIX ();\n" + ReadFile(plain));

    struct Figures
    {
        const char* name;
        std::string script;
        double goalOverFresh;
        double goalRate;
        std::vector<double> program, fresh, kept;
    };
    Figures figures[] = {{"strict, warnings", plain, 0, 2000, {}, {}, {}},
                         {"strict, warnings, POSIX", posix, 4, 0, {}, {}, {}}};
    for (int round = 0; round < rounds; ++round)
        for (Figures& f : figures)
        {
            f.program.push_back(ThroughProgram(simulator, f.script, lines));
            f.fresh.push_back(ScriptAlone(f.script, std::max(100, lines / 10), true));
            f.kept.push_back(ScriptAlone(f.script, lines, false));
        }

    std::printf("%d G-code lines a round, lock-step through orvane (IPP proxy, plug-in vekMill, command log\n"
                "echoed), %d rounds; medians in lines/s\n", lines, rounds);
    bool met = true;
    for (const Figures& f : figures)
    {
        const double program = Median(f.program), fresh = Median(f.fresh), kept = Median(f.kept);
        const bool failed = program <= 0 || fresh <= 0 || kept <= 0;
        std::printf("  %-24s program %8.0f   fresh interpreter per line %7.0f   one interpreter %8.0f\n", f.name,
                    program, fresh, kept);
        std::printf("  %-24s program / fresh %6.2fx   program / one interpreter %5.2fx", "", program / fresh,
                    program / kept);
        if (f.goalRate > 0)
            std::printf("   (goal: %.0f lines/s)\n", f.goalRate);
        else
            std::printf("   (goal: program / fresh >= %.0fx)\n", f.goalOverFresh);
        met = met && !failed && (f.goalRate <= 0 || program >= f.goalRate) &&
              (f.goalOverFresh <= 0 || program / fresh >= f.goalOverFresh);
    }
    std::printf("%s\n", met ? "Goals met" : "Goals NOT met");
    return met ? 0 : 1;
}
