// The I++ proxy's cost: a recorded session of I++ commands (a measuring client's session
// with tool, property, motion, point, scan and event commands) replayed 20 times against the
// simulator, (a) lock-step, one command at a time waiting for its answers, and (b) pipelined,
// every command sent at once: directly to the simulator, through the program's proxy with the
// pass-through plug-in (on this process's loop, in a process of its own, and in the built
// program started as a user starts it, offscreen with its command log echoed to a pipe, once it
// has finished starting), and
// through socat relaying the same port, twice: the second socat run, set against the first,
// shows how far two runs of one relay stray from each other on this machine. Beside the
// figures the processor time
// per command of the proxy and of socat, and the resident memory with the proxy serving 50
// connected clients.
//
//   OrvaneIPPProxyBench [replays [rounds [path [mode]]]]
//
// replays: default 20; rounds: default 7; path: direct, proxy, socat, host (the proxy in its
// own process), program (the built orvane), socat2 (socat again) or all (default); mode: lock, pipe or all (default). Needs socat for its column.
//
// Goals: lock-step through the proxy at least as fast as through socat; pipelined through the
// proxy at least 50% of direct and at least socat's share of direct; p99 round trip at most 1.5
// times socat's; processor time per command at most socat's. The machine may be shared: each
// round runs every path once, one after the other; each rate is the median of the rounds (the
// best beside it) and each speed ratio the median of the ratios within the rounds (the lowest
// and highest beside it). A speed goal is judged by that median ratio: on a shared machine one
// relay set against itself in the same rounds strays from 0.2x to 4x in its worst round, so a
// goal judged by the lowest round fails whatever the proxy does. A goal missed is marked MISSED
// and the bench exits with 1; figures without a goal are labelled "for information".

#include "link/OrvaneLinkTestKit.h"
#include "plThread.h"
#include "vekBenchConnect.h"
#include "vekOrvaneProgram.h"

#include <netinet/tcp.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>

using namespace OrvaneLinkTestKit;

namespace {

// Processor seconds of the calling thread.
double ThreadProcessorTime()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Processor seconds of the calling thread in the system.
double ThreadSystemTime()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return static_cast<double>(usage.ru_stime.tv_sec) + static_cast<double>(usage.ru_stime.tv_usec) * 1e-6;
}

double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// One measuring session of 120 commands.
std::vector<std::string> MakeSession()
{
    std::vector<std::string> commands = {"StartSession()",
                                         "GetDMEVersion()",
                                         "ClearAllErrors()",
                                         "GetErrStatusE()",
                                         "EnumTools()",
                                         "ChangeTool(\"RefTool\")",
                                         "GetChangeToolAction(\"RefTool\")",
                                         "SetProp(Tool.GoToPar.Speed(200))",
                                         "SetProp(Tool.GoToPar.Accel(2000))",
                                         "GetProp(Tool.GoToPar.Speed(), Tool.GoToPar.Accel())",
                                         "EnumProp(Tool.PtMeasPar())",
                                         "Home()",
                                         "SimEvent(GoTo(X(0), Y(0), Z(0)))"};
    char text[128];
    for (int i = 0; i < 40; ++i)
    {
        std::snprintf(text, sizeof text, "GoTo(X(%d.5), Y(%d.25), Z(50))", i, 100 - i);
        commands.emplace_back(text);
        std::snprintf(text, sizeof text, "PtMeas(X(%d.5), Y(%d.25), Z(10), IJK(0, 0, 1))", i, 100 - i);
        commands.emplace_back(text);
    }
    for (int i = 0; i < 10; ++i)
    {
        commands.emplace_back("Get(X(), Y(), Z())");
        commands.emplace_back("ScanOnLine(0, 0, 10, 10, 0, 10, 0, 0, 1, 0.5)");
        commands.emplace_back("SimEvent(KeyPress(\"F1\"))");
    }
    commands.emplace_back("GetErrStatusE()");
    commands.emplace_back("EndSession()");
    return commands;
}

bool SendAll(int fd, const std::string& text)
{
    size_t at = 0;
    while (at < text.size())
    {
        const ssize_t n = send(fd, text.data() + at, text.size() - at, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        at += static_cast<size_t>(n);
    }
    return true;
}

bool ReceiveUntil(int fd, std::string& received, size_t size)
{
    char buffer[65536];
    while (received.size() < size)
    {
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            return false;
        received.append(buffer, static_cast<size_t>(n));
    }
    return true;
}

struct Session
{
    std::vector<std::string> lines;   // tagged command lines
    std::vector<size_t> answerEnds;   // cumulative answer bytes after each command
    std::string answers;              // the recorded answers of one replay
};

// The session sent whole to `port`, read until the last command's completion.
bool Record(int port, const Session& session, std::string& received)
{
    const int fd = ConnectBlocking(port);
    if (fd < 0)
        return false;
    std::string all;
    for (const std::string& line : session.lines)
        all += line;
    const std::string last = session.lines.back().substr(0, 5) + " %\r\n";
    bool ok = SendAll(fd, all);
    while (ok && (received.size() < last.size() || received.compare(received.size() - last.size(), last.size(), last) != 0))
        ok = ReceiveUntil(fd, received, received.size() + 1);
    close(fd);
    return ok;
}

// One connection to `port`: the session `replays` times, lock-step (each command waits for
// its answers) or pipelined. Answers the seconds taken, or a negative value when the answers
// differ from the recording. Lock-step, each command's round trip (from its send to the last
// byte of its answers) is added to `roundTrips` when given.
double Replay(int port, const Session& session, int replays, bool pipelined, std::vector<double>* roundTrips = nullptr)
{
    const int fd = ConnectBlocking(port);
    if (fd < 0)
        return -1;
    std::string all;
    for (const std::string& line : session.lines)
        all += line;
    std::string received;
    const double start = Now();
    bool ok = true;
    for (int r = 0; r < replays && ok; ++r)
    {
        const size_t base = received.size();
        if (pipelined)
            ok = SendAll(fd, all) && ReceiveUntil(fd, received, base + session.answers.size());
        else
        {
            for (size_t i = 0; i < session.lines.size() && ok; ++i)
            {
                const double sent = Now();
                ok = SendAll(fd, session.lines[i]) && ReceiveUntil(fd, received, base + session.answerEnds[i]);
                if (ok && roundTrips != nullptr)
                    roundTrips->push_back(Now() - sent);
            }
        }
        ok = ok && received.compare(base, std::string::npos, session.answers) == 0;
    }
    const double took = Now() - start;
    close(fd);
    return ok ? took : -1;
}

// The proxy of the program on the message loop of this thread, with the pass-through
// plug-in, in front of the simulator; `clients` ports.
struct ProxyRun
{
    explicit ProxyRun(int downstream, int clients = 1)
    {
        Settings settings;
        settings.downstreamPort = downstream;
        settings.clientPorts = clients;
        proxy = std::make_unique<Proxy>(settings);
        proxy->log.countOnly = true;
    }
    std::unique_ptr<Proxy> proxy;
};

// Runs `work` on a thread while this thread runs the message loop.
double WithLoop(const std::function<double()>& work)
{
    std::atomic<bool> done{false};
    double result = -1;
    platform::Thread thread;
    thread.Start(
        [&]
        {
            result = work();
            done = true;
            platform::MessageLoop::Wake();
        });
    platform::MessageLoop::PumpUntil([&] { return done.load(); }, 600000);
    thread.Wait();
    return result;
}

pid_t StartSocat(int from, int to)
{
    const pid_t pid = fork();
    if (pid == 0)
    {
        const std::string listen = "TCP-LISTEN:" + std::to_string(from) + ",bind=127.0.0.1,reuseaddr,nodelay";
        const std::string target = "TCP:127.0.0.1:" + std::to_string(to) + ",nodelay";
        execlp("socat", "socat", listen.c_str(), target.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

long ResidentKiB()
{
    return vekOrvaneProgram::ResidentKiB(getpid());
}

// Resident memory of a process in KiB; -1 when unknown.
long ResidentKiBOf(pid_t pid)
{
    return vekOrvaneProgram::ResidentKiB(pid);
}

// The proxy in a process of its own, as the program runs it: this program started again with
// "--host <downstream port> <client ports>". It writes its ports and "ready", then serves
// until it is ended.
int RunHost(int argc, char** argv)
{
    platform::MessageLoop::Initialise(argc, argv);
    std::signal(SIGPIPE, SIG_IGN);
    ProxyRun run(std::atoi(argv[2]), std::max(1, std::atoi(argv[3])));
    for (int port : run.proxy->ports)
        std::printf("port %d\n", port);
    std::printf("ready\n");
    std::fflush(stdout);
    platform::MessageLoop::PumpUntil(std::function<bool()>(), -1);
    return 0;
}

class ProxyHost
{
public:
    ~ProxyHost()
    {
        if (m_process.IsStarted() && m_process.GetState() == platform::Process::State::Running)
            m_process.Kill(0);
    }
    // Starts the host and waits until it listens; false when it does not.
    bool Start(int downstream, int clients)
    {
        char self[4096];
        const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
        if (n <= 0)
            return false;
        self[n] = 0;
        if (!m_process.Start({self, "--host", std::to_string(downstream), std::to_string(clients)}, std::string(),
                             platform::Process::Mode::Pipes))
            return false;
        std::string output;
        for (int i = 0; i < 1000 && output.find("ready\n") == std::string::npos; ++i)
        {
            char buffer[4096];
            const int got = m_process.Read(buffer, sizeof buffer);
            if (got > 0)
                output.append(buffer, static_cast<size_t>(got));
            else
                platform::Clock::Sleep(10);
        }
        std::istringstream lines(output);
        std::string word;
        while (lines >> word)
        {
            int port = 0;
            if (word == "port" && lines >> port)
                ports.push_back(port);
        }
        return output.find("ready\n") != std::string::npos && !ports.empty();
    }
    pid_t GetId() const { return m_process.GetId(); }

    std::vector<int> ports;

private:
    platform::Process m_process;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc > 3 && std::string(argv[1]) == "--host")
        return RunHost(argc, argv);
    const int replays = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    platform::MessageLoop::Initialise(argc, argv);
    std::signal(SIGPIPE, SIG_IGN);

    Simulator simulator;
    if (!simulator.Start(FreePorts(1)[0], {"-mutex", "OrvaneBenchMutex"}))
    {
        std::fprintf(stderr, "The simulator did not start\n");
        return 1;
    }

    // The recording: the session once, directly.
    Session session;
    const std::vector<std::string> commands = MakeSession();
    char tag[32];
    for (size_t i = 0; i < commands.size(); ++i)
    {
        std::snprintf(tag, sizeof tag, "%05zu ", i + 1);
        session.lines.push_back(tag + commands[i] + "\r\n");
    }
    std::string recording;
    if (!Record(simulator.GetPort(), session, recording))
    {
        std::fprintf(stderr, "The session could not be recorded\n");
        return 1;
    }
    session.answers = recording;
    for (size_t i = 0; i < session.lines.size(); ++i)
    {
        const std::string completion = session.lines[i].substr(0, 5) + " %\r\n";
        size_t end = recording.find(completion) + completion.size();
        if (recording.compare(end, 6, "E0000 ") == 0)
            end = recording.find("\r\n", end) + 2;
        session.answerEnds.push_back(end);
    }
    const size_t commandCount = session.lines.size() * static_cast<size_t>(replays);
    std::printf("Session: %zu commands, %zu answer bytes (%zu lines); replayed %d times\n", session.lines.size(),
                recording.size(), static_cast<size_t>(std::count(recording.begin(), recording.end(), '\n')), replays);

    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    const std::string onlyPath = argc > 3 ? argv[3] : "all";
    const std::string onlyMode = argc > 4 ? argv[4] : "all";
    const int kPaths = 6;
    const char* names[kPaths] = {"direct", "proxy + plug-in", "socat", "proxy, own process", "orvane as run", "socat again"};
    const char* pathWords[kPaths] = {"direct", "proxy", "socat", "host", "program", "socat2"};
    const char* modeWords[2] = {"lock", "pipe"};
    auto wanted = [](const std::string& only, const char* word) { return only == "all" || only == word; };

    // Processor seconds of the proxy's thread (the loop) in each proxy run.
    std::vector<double> proxyProcessor[2];
    std::vector<double> proxySystem[2];
    // Processor seconds of socat, and of the proxy in its own process, in each run.
    std::vector<double> socatProcessor[2];
    std::vector<double> hostProcessor[2];
    std::vector<double> programProcessor[2];
    // Lock-step round trips of single commands, per path, over every round.
    std::vector<double> roundTrips[kPaths];
    auto run = [&](int path, bool pipelined) -> double {
        std::vector<double>* trips = pipelined ? nullptr : &roundTrips[path];
        if (path == 0)
            return Replay(simulator.GetPort(), session, replays, pipelined, trips);
        if (path == 1)
        {
            ProxyRun proxy(simulator.GetPort());
            const int port = proxy.proxy->ports[0];
            const double processorBefore = ThreadProcessorTime();
            const double systemBefore = ThreadSystemTime();
            const double took = WithLoop([&] { return Replay(port, session, replays, pipelined, trips); });
            proxyProcessor[pipelined ? 1 : 0].push_back(ThreadProcessorTime() - processorBefore);
            proxySystem[pipelined ? 1 : 0].push_back(ThreadSystemTime() - systemBefore);
            return took;
        }
        if (path == 3)
        {
            ProxyHost host;
            if (!host.Start(simulator.GetPort(), 1))
                return -1;
            const double before = vekOrvaneProgram::ProcessorSeconds(host.GetId());
            const double took = Replay(host.ports[0], session, replays, pipelined, trips);
            const double after = vekOrvaneProgram::ProcessorSeconds(host.GetId());
            if (before >= 0 && after >= 0)
                hostProcessor[pipelined ? 1 : 0].push_back(after - before);
            return took;
        }
        if (path == 4)
        {
            // The built program as a user starts it: offscreen, its command log echoed to
            // standard output (a pipe read here, as a terminal would), the pass-through plug-in.
            vekOrvaneProgram::Folder folder("proxybench");
            const int port = FreePorts(1)[0];
            std::string configuration = vekOrvaneProgram::ProxyConfiguration(port, simulator.GetPort());
            configuration.replace(configuration.find("RETRY=0"), 7, std::string("RETRY=0\nPlugIn1=") + VEK_PASSTHROUGH_PLUGIN);
            folder.WriteConfiguration(configuration);
            vekOrvaneProgram::Child program(folder);
            if (!program.Start({}) || !program.WaitOutput("Started listening", 30000))
                return -1;
            program.WaitUntilSettled();
            const double before = vekOrvaneProgram::ProcessorSeconds(program.GetId());
            std::atomic<bool> done{false};
            double took = -1;
            platform::Thread client;
            client.Start(
                [&]
                {
                    took = Replay(port, session, replays, pipelined, trips);
                    done = true;
                });
            // Its output is read as a terminal reads it: the reader sleeps until the program
            // writes. A reader that looked on a timer would either leave the program blocked on
            // a full pipe or, looking often, keep a processor busy that the other paths leave
            // idle.
            while (!done.load())
                program.DrainWhenWritten(10);
            program.Drain();
            client.Wait();
            const double after = vekOrvaneProgram::ProcessorSeconds(program.GetId());
            if (before >= 0 && after >= 0)
                programProcessor[pipelined ? 1 : 0].push_back(after - before);
            program.SignalEnded(SIGTERM);
            return took;
        }
        const int port = FreePorts(1)[0];
        const pid_t socat = StartSocat(port, simulator.GetPort());
        const double took = Replay(port, session, replays, pipelined, trips);
        const double processor = vekOrvaneProgram::ProcessorSeconds(socat);
        if (processor >= 0 && path == 2)
            socatProcessor[pipelined ? 1 : 0].push_back(processor);
        kill(socat, SIGTERM);
        waitpid(socat, nullptr, 0);
        return took;
    };

    // Seconds of every round, per path and mode; failed runs are left out of `times` and are
    // -1 in `roundTimes`, which keeps each round's runs side by side.
    std::vector<double> times[kPaths][2];
    std::vector<double> roundTimes[kPaths][2];
    for (int round = 0; round < rounds; ++round)
    {
        for (int mode = 0; mode < 2; ++mode)
        {
            if (!wanted(onlyMode, modeWords[mode]))
                continue;
            for (int path = 0; path < kPaths; ++path)
            {
                if (!wanted(onlyPath, pathWords[path]))
                    continue;
                const double took = run(path, mode == 1);
                roundTimes[path][mode].push_back(took);
                if (took > 0)
                    times[path][mode].push_back(took);
            }
        }
    }
    auto median = [](std::vector<double> values) {
        if (values.empty())
            return -1.0;
        std::sort(values.begin(), values.end());
        const size_t n = values.size();
        return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    };
    auto best = [](const std::vector<double>& values) {
        return values.empty() ? -1.0 : *std::min_element(values.begin(), values.end());
    };
    std::printf("\n%d rounds; commands per second, median (best)\n", rounds);
    std::printf("%-18s %24s %24s\n", "", "lock-step", "pipelined");
    for (int path = 0; path < kPaths; ++path)
    {
        std::printf("%-18s", names[path]);
        for (int mode = 0; mode < 2; ++mode)
        {
            const double figure = median(times[path][mode]);
            if (figure > 0)
                std::printf(" %13.0f (%8.0f)", static_cast<double>(commandCount) / figure,
                            static_cast<double>(commandCount) / best(times[path][mode]));
            else
                std::printf(" %24s", "-");
        }
        std::printf("\n");
    }
    auto whereOf = [](int proxy) {
        return proxy == 1 ? "in this process" : proxy == 3 ? "in its own process" : "as orvane runs it";
    };
    // A speed ratio is taken within each round, between runs made one after the other, so that
    // a change in the machine's load between rounds moves both sides of it; the figure is the
    // median of the rounds' ratios, with the lowest and highest beside it.
    auto pairedRatio = [&](int path, int anchor, int mode, double& low, double& high) {
        std::vector<double> ratios;
        const size_t count = std::min(roundTimes[path][mode].size(), roundTimes[anchor][mode].size());
        for (size_t round = 0; round < count; ++round)
            if (roundTimes[path][mode][round] > 0 && roundTimes[anchor][mode][round] > 0)
                ratios.push_back(roundTimes[anchor][mode][round] / roundTimes[path][mode][round]);
        low = ratios.empty() ? -1.0 : *std::min_element(ratios.begin(), ratios.end());
        high = ratios.empty() ? -1.0 : *std::max_element(ratios.begin(), ratios.end());
        return median(ratios);
    };
    double low = 0;
    double high = 0;
    // Every goal printed is judged by the median of its rounds' ratios: a missed one is marked
    // and makes the exit status 1.
    int missed = 0;
    auto judge = [&missed](bool met) {
        if (!met)
            ++missed;
        return met ? "" : " MISSED";
    };
    for (int proxy : {1, 3, 4})
    {
        const char* where = whereOf(proxy);
        const double lockStep = pairedRatio(proxy, 2, 0, low, high);
        if (lockStep > 0)
            std::printf("lock-step, proxy %s vs socat: %.2fx the speed (%.2f-%.2f; goal >= 1.00)%s\n", where, lockStep,
                        low, high, judge(lockStep >= 1.0));
        const double pipelined = pairedRatio(proxy, 0, 1, low, high);
        if (pipelined > 0)
            std::printf("pipelined, proxy %s vs direct: %.0f%% (%.0f-%.0f%%; goal >= 50%%)%s\n", where,
                        100.0 * pipelined, 100.0 * low, 100.0 * high, judge(pipelined >= 0.5));
        // Its share of direct against socat's, round by round: socat's time over the proxy's.
        const double againstSocat = pairedRatio(proxy, 2, 1, low, high);
        if (againstSocat > 0)
            std::printf("pipelined, proxy %s vs socat: %.2fx the speed (%.2f-%.2f; goal >= 1.00)%s\n", where,
                        againstSocat, low, high, judge(againstSocat >= 1.0));
    }
    const double socatPipelined = pairedRatio(2, 0, 1, low, high);
    if (socatPipelined > 0)
        std::printf("pipelined, socat vs direct: %.0f%% (%.0f-%.0f%%; for information: a relay that does nothing with the lines)\n",
                    100.0 * socatPipelined, 100.0 * low, 100.0 * high);
    // One relay against itself: the spread a single round may show on this machine.
    for (int mode = 0; mode < 2; ++mode)
    {
        const double itself = pairedRatio(5, 2, mode, low, high);
        if (itself > 0)
            std::printf("%s, socat again vs socat: %.2fx the speed (%.2f-%.2f; for information: the same relay run twice)\n",
                        mode == 0 ? "lock-step" : "pipelined", itself, low, high);
    }
    for (int mode = 0; mode < 2; ++mode)
    {
        if (!proxyProcessor[mode].empty())
            std::printf("the proxy's processor time per command, %s: %.2f us (median), %.2f us of it in the system (for information)\n",
                        mode == 0 ? "lock-step" : "pipelined",
                        1e6 * median(proxyProcessor[mode]) / static_cast<double>(commandCount),
                        1e6 * median(proxySystem[mode]) / static_cast<double>(commandCount));
        if (!hostProcessor[mode].empty())
            std::printf("the proxy's processor time per command in its own process, %s: %.2f us (median; for information)\n",
                        mode == 0 ? "lock-step" : "pipelined",
                        1e6 * median(hostProcessor[mode]) / static_cast<double>(commandCount));
        if (!programProcessor[mode].empty())
            std::printf("orvane's processor time per command as it runs, %s: %.2f us (median; for information)\n",
                        mode == 0 ? "lock-step" : "pipelined",
                        1e6 * median(programProcessor[mode]) / static_cast<double>(commandCount));
        if (!socatProcessor[mode].empty())
            std::printf("socat's processor time per command, %s: %.2f us (median; for information)\n", mode == 0 ? "lock-step" : "pipelined",
                        1e6 * median(socatProcessor[mode]) / static_cast<double>(commandCount));
    }
    // Round trips: the median and the 99th percentile of single lock-step commands.
    auto percentile = [](std::vector<double> values, double share) {
        if (values.empty())
            return -1.0;
        std::sort(values.begin(), values.end());
        return values[std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())))];
    };
    for (int path = 0; path < kPaths; ++path)
    {
        if (!roundTrips[path].empty())
            std::printf("round trip of a command, lock-step, %s: %.0f us median, %.0f us p99 (for information)\n", names[path],
                        1e6 * percentile(roundTrips[path], 0.5), 1e6 * percentile(roundTrips[path], 0.99));
    }
    for (int proxy : {1, 3, 4})
    {
        const char* where = whereOf(proxy);
        if (!roundTrips[proxy].empty() && !roundTrips[2].empty())
        {
            const double ratio = percentile(roundTrips[proxy], 0.99) / percentile(roundTrips[2], 0.99);
            std::printf("p99 round trip, proxy %s vs socat: %.2fx (goal <= 1.50)%s\n", where, ratio, judge(ratio <= 1.5));
        }
    }
    if (!roundTrips[5].empty() && !roundTrips[2].empty())
        std::printf("p99 round trip, socat again vs socat: %.2fx (for information: the same relay run twice)\n",
                    percentile(roundTrips[5], 0.99) / percentile(roundTrips[2], 0.99));
    if (!socatProcessor[0].empty())
    {
        const std::vector<double>* processors[3] = {&proxyProcessor[0], &hostProcessor[0], &programProcessor[0]};
        const char* processorsOf[3] = {"proxy in this process", "proxy in its own process", "orvane as it runs"};
        for (int i = 0; i < 3; ++i)
        {
            if (processors[i]->empty())
                continue;
            const double ratio = median(*processors[i]) / median(socatProcessor[0]);
            std::printf("processor time per command, lock-step, %s vs socat: %.2fx (goal <= 1.00)%s\n", processorsOf[i], ratio,
                        judge(ratio <= 1.0));
        }
    }
    if (missed > 0)
        std::printf("%d goal(s) missed\n", missed);
    const int status = missed > 0 ? 1 : 0;
    if (onlyPath != "all" || onlyMode != "all")
        return status;

    // Memory: the proxy serving 50 clients on 50 ports.
    {
        const long before = ResidentKiB();
        ProxyRun run(simulator.GetPort(), 50);
        std::vector<std::unique_ptr<Client>> clients;
        for (int i = 0; i < 50; ++i)
            clients.push_back(run.proxy->Connect(i));
        for (auto& client : clients)
            client->SendText("00001 GetErrStatusE()\r\n");
        PumpUntil([&] {
            return std::all_of(clients.begin(), clients.end(), [](const auto& c) { return c->received.size() >= 42; });
        }, 10000);
        const long with = ResidentKiB();
        std::printf("resident memory: %ld KiB before the proxy, %ld KiB with the proxy and 50 clients connected "
                    "(%d accepted; for information)\n",
                    before, with, run.proxy->server.GetConnections().GetCount());
    }
    // The same in a process of its own: the proxy's whole resident memory.
    {
        ProxyHost host;
        if (host.Start(simulator.GetPort(), 50))
        {
            const long before = ResidentKiBOf(host.GetId());
            std::vector<int> clients;
            bool answered = true;
            for (int port : host.ports)
                clients.push_back(ConnectBlocking(port));
            for (int fd : clients)
                answered = answered && fd >= 0 && SendAll(fd, "00001 GetErrStatusE()\r\n");
            for (int fd : clients)
            {
                std::string received;
                answered = answered && ReceiveUntil(fd, received, 42);
            }
            std::printf("resident memory of the proxy in its own process: %ld KiB listening on 50 ports, %ld KiB with "
                        "50 clients connected%s (for information)\n",
                        before, ResidentKiBOf(host.GetId()), answered ? "" : " (not every client was answered)");
            for (int fd : clients)
                close(fd);
        }
    }
    return status;
}
