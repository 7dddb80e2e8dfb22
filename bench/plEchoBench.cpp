// Loopback line echo through the message loop, beside the same echo over plain blocking
// sockets, and the processor time of an idle message loop with the application's idle handler
// (and, for comparison, with one that always asks for more idle time).
//
//   plEchoBench [lines] [idle seconds]
//
// One blocking client (its own thread) drives both servers the same way: throughput sends
// lines in batches of 100 and reads the echoes back; latency sends one line at a time.
// The loop server is a platform::Socket on the message loop of the main thread that echoes
// each complete line with one Send; the reference server is a thread with blocking recv/send.
// The process keeps to one processor, so that both servers meet the same scheduling and the
// figures repeat; otherwise where the threads happen to run outweighs what is measured.

#include "plClock.h"
#include "plMessageLoop.h"
#include "plSocket.h"
#include "plThread.h"

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sched.h>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace platform;

namespace {

const int kBatch = 100;
const std::string kLine = "00042 PtMeas(X(10.5),Y(-3.25),Z(7.125))\r\n";

struct Result
{
    double linesPerSecond = 0;
    double meanMicros = 0;
    double p50Micros = 0;
    double p99Micros = 0;
};

double Seconds()
{
    return static_cast<double>(Clock::TickCount64()) / 1000.0;
}

double Micros()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e6 + ts.tv_nsec / 1e3;
}

void NoDelay(int fd)
{
    int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
}

bool ReadLines(int fd, int lines, std::string& pending)
{
    char buffer[65536];
    int seen = 0;
    for (;;) {
        size_t start = 0;
        size_t end;
        while ((end = pending.find('\n', start)) != std::string::npos) {
            start = end + 1;
            ++seen;
        }
        pending.erase(0, start);
        if (seen >= lines)
            return true;
        ssize_t n = recv(fd, buffer, sizeof(buffer), 0);
        if (n <= 0)
            return false;
        pending.append(buffer, static_cast<size_t>(n));
    }
}

// The client: throughput in batches, then latency one line at a time.
Result Drive(int port, int lines, int roundTrips)
{
    Result result;
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        close(fd);
        return result;
    }
    NoDelay(fd);
    std::string batch;
    for (int i = 0; i < kBatch; ++i)
        batch += kLine;
    std::string pending;
    double start = Seconds();
    int done = 0;
    while (done < lines) {
        if (send(fd, batch.data(), batch.size(), 0) != static_cast<ssize_t>(batch.size()) || !ReadLines(fd, kBatch, pending))
            break;
        done += kBatch;
    }
    result.linesPerSecond = done / (Seconds() - start);

    std::vector<double> times;
    times.reserve(static_cast<size_t>(roundTrips));
    for (int i = 0; i < roundTrips; ++i) {
        double t0 = Micros();
        if (send(fd, kLine.data(), kLine.size(), 0) != static_cast<ssize_t>(kLine.size()) || !ReadLines(fd, 1, pending))
            break;
        times.push_back(Micros() - t0);
    }
    close(fd);
    if (!times.empty()) {
        double sum = 0;
        for (double t : times)
            sum += t;
        result.meanMicros = sum / static_cast<double>(times.size());
        std::sort(times.begin(), times.end());
        result.p50Micros = times[times.size() / 2];
        result.p99Micros = times[times.size() * 99 / 100];
    }
    return result;
}

// The reference: a blocking echo server on its own thread.
Result BlockingEcho(int lines, int roundTrips)
{
    int listener = socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    listen(listener, 5);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    int port = ntohs(address.sin_port);

    Thread server;
    server.Start([listener] {
        int fd = accept(listener, nullptr, nullptr);
        NoDelay(fd);
        std::string pending;
        char buffer[65536];
        ssize_t n;
        while ((n = recv(fd, buffer, sizeof(buffer), 0)) > 0) {
            pending.append(buffer, static_cast<size_t>(n));
            size_t start = 0;
            size_t end;
            while ((end = pending.find('\n', start)) != std::string::npos) {
                send(fd, pending.data() + start, end + 1 - start, 0);
                start = end + 1;
            }
            pending.erase(0, start);
        }
        close(fd);
    });
    Result result = Drive(port, lines, roundTrips);
    server.Wait();
    close(listener);
    return result;
}

// The server under test: echoes through the message loop.
class EchoConnection : public Socket
{
public:
    std::string pending;

protected:
    void OnReceive(int) override
    {
        char buffer[65536];
        int n = Receive(buffer, sizeof(buffer));
        if (n <= 0)
            return;
        pending.append(buffer, static_cast<size_t>(n));
        size_t start = 0;
        size_t end;
        while ((end = pending.find('\n', start)) != std::string::npos) {
            Send(pending.data() + start, static_cast<int>(end + 1 - start));
            start = end + 1;
        }
        pending.erase(0, start);
    }
};

class EchoListener : public Socket
{
public:
    std::vector<std::unique_ptr<EchoConnection>> connections;

protected:
    void OnAccept(int) override
    {
        auto connection = std::make_unique<EchoConnection>();
        if (Accept(*connection))
            connections.push_back(std::move(connection));
    }
};

Result LoopEcho(int lines, int roundTrips)
{
    EchoListener listener;
    listener.Listen(0, 5, "127.0.0.1");
    std::string address;
    int port = 0;
    listener.GetLocalName(address, port);
    Result result;
    Thread client;
    client.Start([&result, port, lines, roundTrips] {
        result = Drive(port, lines, roundTrips);
        MessageLoop::Quit(0);
    });
    MessageLoop::Run();
    client.Wait();
    return result;
}

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct Idle
{
    double cpuPercent = 0;
    int idleCalls = 0;   // times the loop woke and ran empty
};

// The loop with nothing to do for the given time. The application's idle handler wants no more
// idle time once its work is done (asksForMore clear): the loop then sleeps until a message,
// timer or socket notification, and the time runs out on another thread. With asksForMore
// set, the handler always asks for more, and the layer paces its calls instead.
Idle IdleLoop(int seconds, bool asksForMore)
{
    Idle idle;
    double end = Seconds() + seconds;
    MessageLoop::SetIdleHandler([end, asksForMore, &idle](int) {
        ++idle.idleCalls;
        if (Seconds() >= end)
            MessageLoop::Quit(0);
        return asksForMore;
    });
    platform::Thread timer;
    timer.Start(
        [seconds]
        {
            std::this_thread::sleep_for(std::chrono::seconds(seconds));
            MessageLoop::Quit(0);
        });
    double cpu = CpuSeconds();
    double start = Seconds();
    MessageLoop::Run();
    double elapsed = Seconds() - start;
    timer.Wait();
    MessageLoop::SetIdleHandler(nullptr);
    idle.cpuPercent = (CpuSeconds() - cpu) / elapsed * 100.0;
    return idle;
}

} // namespace

int main(int argc, char** argv)
{
    int lines = argc > 1 ? std::atoi(argv[1]) : 200000;
    int idleSeconds = argc > 2 ? std::atoi(argv[2]) : 10;
    int roundTrips = std::max(1000, lines / 10);
    int processor = sched_getcpu();
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(processor, &set);
    bool pinned = processor >= 0 && sched_setaffinity(0, sizeof(set), &set) == 0;
    MessageLoop::Initialise();

    // One warm-up round each, then the measured rounds.
    LoopEcho(kBatch * 10, 100);
    BlockingEcho(kBatch * 10, 100);
    Result loop = LoopEcho(lines, roundTrips);
    Result blocking = BlockingEcho(lines, roundTrips);

    std::printf("Loopback line echo, %d lines of %zu bytes in batches of %d, %d single round trips%s\n", lines,
                kLine.size(), kBatch, roundTrips, pinned ? ", on one processor" : "");
    std::printf("%-22s %14s %12s %12s %12s\n", "server", "lines/s", "mean us", "p50 us", "p99 us");
    std::printf("%-22s %14.0f %12.1f %12.1f %12.1f\n", "message loop", loop.linesPerSecond, loop.meanMicros,
                loop.p50Micros, loop.p99Micros);
    std::printf("%-22s %14.0f %12.1f %12.1f %12.1f\n", "blocking sockets", blocking.linesPerSecond,
                blocking.meanMicros, blocking.p50Micros, blocking.p99Micros);
    double ratio = blocking.linesPerSecond > 0 ? loop.linesPerSecond / blocking.linesPerSecond * 100.0 : 0;
    std::printf("throughput of the loop: %.0f%% of the blocking echo (goal: at least 80%%)\n", ratio);

    if (idleSeconds > 0) {
        const Idle idle = IdleLoop(idleSeconds, false);
        std::printf("idle message loop: %.2f%% of one core over %d s, woke %d times (goal: below 2%%, waking only "
                    "for work)\n", idle.cpuPercent, idleSeconds, idle.idleCalls);
        const Idle paced = IdleLoop(idleSeconds, true);
        std::printf("idle handler that always asks for more (none of the program's does): %.2f%% of one core, "
                    "%d calls\n", paced.cpuPercent, paced.idleCalls);
        return ratio >= 80.0 && idle.cpuPercent < 2.0 ? 0 : 1;
    }
    return ratio >= 80.0 ? 0 : 1;
}
