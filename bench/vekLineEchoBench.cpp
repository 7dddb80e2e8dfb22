// Throughput of the main road's first step: a client pushes I++ lines of 40 to 80 bytes
// through the listening server (vekIPServer) into a packet handler that reads them and cuts
// them into lines with vekIPCommandBuilder. Beside it, socat relays the same bytes between
// two sockets to a sink that only reads. Each figure is the best of three runs.
//
//   vekLineEchoBench [lines]        (default 1000000; needs socat for the comparison)
//
// The handler reads 31999 bytes per receive, as the layer's own receives do; a second run
// reads 2047 bytes per receive, as the proxies' handlers do, which takes ten times as many
// receive notifications. Goals (on both): at least 500000 lines per second assembled, and
// no more than twice socat's wall time for the same bytes.

#include "plMessageLoop.h"
#include "plSocket.h"
#include "plThread.h"
#include "vekCommsConfig.h"
#include "vekIPClientLineHDLR.h"
#include "vekIPClientLineOwner.h"
#include "vekIPServer.h"
#include "vekSocket.h"
#include "vekString.h"

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <netinet/in.h>
#include <random>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const int kLayerReadSize = 31999;
const int kProxyReadSize = 2047;
// The fastest run is kept, because other load on the machine can only lengthen a run.
const int kRuns = 3;

double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Lines "%05d PtMeas(...)\r\n" of 40 to 80 bytes.
std::string MakeStream(long lines)
{
    // The fixed seed gives the same line lengths in each start of the program, so its figures can
    // be compared.
    std::mt19937 random(42);
    std::string stream;
    // Lines average about 60 bytes, so 62 per line normally spares the string from growing while
    // it is filled.
    stream.reserve(static_cast<size_t>(lines) * 62);
    char head[64];
    for (long i = 0; i < lines; ++i)
    {
        const int length = 40 + static_cast<int>(random() % 41);
        const int n = std::snprintf(head, sizeof head, "%05ld PtMeas(X(%ld),Y(", i % 10000, i % 1000);
        std::string line(head, static_cast<size_t>(n));
        // The sevens fill the line to its length, less 4 bytes for the closing "))" and CR LF. For
        // i = 0 the head has 20 bytes, so a length of 40 takes 16 sevens. The longest head has 22
        // bytes, so the count stays at 14 or more.
        line.append(static_cast<size_t>(length - n - 4), '7');
        line += "))\r\n";
        stream += line;
    }
    return stream;
}

// Listening on port 0 lets the system choose an unused port, and GetLocalName reads back which one
// it was.
int FreePort()
{
    platform::Socket probe;
    probe.Listen(0, 1, "127.0.0.1");
    std::string address;
    int port = 0;
    probe.GetLocalName(address, port);
    return port;
}

// Retries with pauses of 10 ms, about two seconds in all, because the listener may still be
// starting, as socat does in its own process. The caller owns the returned descriptor; -1 means
// that nothing is left open.
int ConnectBlocking(int port)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    for (int attempt = 0; attempt < 200; ++attempt)
    {
        if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
            return fd;
        usleep(10000);
    }
    close(fd);
    return -1;
}

// One send may take fewer bytes than offered, so the position moves by what was taken. An error
// ends the sending without a report; the callers notice it by the lines or bytes missing at the
// far end.
void SendAll(int fd, const std::string& stream)
{
    size_t at = 0;
    while (at < stream.size())
    {
        const ssize_t n = send(fd, stream.data() + at, std::min<size_t>(65536, stream.size() - at), MSG_NOSIGNAL);
        if (n <= 0)
            return;
        at += static_cast<size_t>(n);
    }
}

// The product's per-client line handler, counting the lines it gives.
class LineCounter : public vekIPClientLineHDLR, public vekIPClientLineOwner
{
public:
    // The object is both handler and owner: the base class receives the bytes and cuts them, then
    // hands each line back through OnClientLine.
    LineCounter(vekIPServer* server, int readSize) : vekIPClientLineHDLR(server, this, readSize) {}

    void OnClientLine(vekSocket*, const vekString& line) override
    {
        // The sum is compared with the size of the whole stream in main, so it must include the CR
        // LF of each line.
        lineBytes += line.Length();
        ++lines;
    }
    // Overflow and receive faults are not counted here; what they cost shows as missing lines or
    // bytes.
    void OnClientOverflow(vekSocket*) override {}
    void OnClientReceiveFault(vekSocket*, int) override {}
    void OnClientBatch(bool) override {}

    long lines = 0;
    long long lineBytes = 0;
};

double RunServer(const std::string& stream, long lines, int readSize, long& assembled, long long& bytes)
{
    const int port = FreePort();
    vekString key;
    key.AppendInt(port);
    // The entry is keyed by the port number, so it can be written only once the port is chosen; it
    // is in place before the server starts.
    vekCommsConfig::WriteString("SERVER", key, "IPLUSPLUS");
    vekIPServer server;
    LineCounter counter(&server, readSize);
    server.SetPacketHandler(&counter);
    server.GetPorts().Add(port);
    server.Start(vekString("Starting"));

    // Started before the client thread, so the time to connect is part of the figure.
    const double start = Now();
    platform::Thread client;
    // Sending needs its own thread: this one has to pump the message loop, and a blocking send of
    // the whole stream would stall once the socket buffers are full. The stream is captured by
    // reference, which holds because Wait comes before the return.
    client.Start(
        [&stream, port]
        {
            const int fd = ConnectBlocking(port);
            if (fd < 0)
                return;
            SendAll(fd, stream);
            // Ends the sending direction only; the connection stays open for the wait below.
            shutdown(fd, SHUT_WR);
            char byte;
            recv(fd, &byte, 1, 0); // until the server closes
            close(fd);
        });
    // If the pumping ends before all lines are in, the count stays short and main marks the result
    // as lost lines.
    platform::MessageLoop::PumpUntil([&] { return counter.lines >= lines; }, 600000);
    const double took = Now() - start;
    // Stop has to come before Wait, because the client thread may be blocked in recv until its
    // connection is closed.
    server.Stop(vekString("Stopping"));
    client.Wait();
    assembled = counter.lines;
    bytes = counter.lineBytes;
    return took;
}

// socat from a listening port to the sink's port; the sink reads until the end.
double RunSocat(const std::string& stream, long long& relayed)
{
    const int sinkPort = FreePort();
    const int relayPort = FreePort();
    const int sink = socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    setsockopt(sink, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(sinkPort));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The sink listens before socat is started, so socat finds it as soon as it connects onwards.
    if (bind(sink, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(sink, 1) != 0)
        return -1;

    const pid_t relay = fork();
    if (relay == 0)
    {
        const std::string from = "TCP-LISTEN:" + std::to_string(relayPort) + ",bind=127.0.0.1,reuseaddr";
        const std::string to = "TCP:127.0.0.1:" + std::to_string(sinkPort);
        // The block size matches the largest send in SendAll and the sink's buffer, so the three
        // stages work in equal pieces.
        execlp("socat", "socat", "-b", "65536", from.c_str(), to.c_str(), static_cast<char*>(nullptr));
        // Reached only if execlp fails. _exit leaves the output buffers and exit handlers copied
        // from the parent untouched.
        _exit(127);
    }
    relayed = 0;
    const double start = Now();
    platform::Thread client;
    client.Start(
        [&stream, relayPort]
        {
            const int fd = ConnectBlocking(relayPort);
            if (fd < 0)
                return;
            SendAll(fd, stream);
            // Unlike the client in RunServer, this one closes at once; socat passes the end on,
            // and the sink's recv then returns 0.
            close(fd);
        });
    const int accepted = accept(sink, nullptr, nullptr);
    static char buffer[65536];
    for (;;)
    {
        // A failed accept is treated as an empty stream, so the byte comparison at the end rejects
        // the run.
        const ssize_t n = accepted >= 0 ? recv(accepted, buffer, sizeof buffer, 0) : 0;
        if (n <= 0)
            break;
        relayed += n;
    }
    const double took = Now() - start;
    client.Wait();
    if (accepted >= 0)
        close(accepted);
    close(sink);
    // The signal covers a socat that is still running; waitpid then collects the child so that no
    // zombie stays behind between runs.
    kill(relay, SIGTERM);
    int status = 0;
    waitpid(relay, &status, 0);
    // A relay that lost bytes did less work, so its time is refused rather than taken as a fast
    // run.
    return relayed == static_cast<long long>(stream.size()) ? took : -1;
}

} // namespace

int main(int argc, char** argv)
{
    const long lines = argc > 1 ? std::atol(argv[1]) : 1000000;
    platform::MessageLoop::Initialise();
    const std::string stream = MakeStream(lines);
    std::printf("%ld lines, %zu bytes (%.1f bytes per line)\n", lines, stream.size(),
                static_cast<double>(stream.size()) / static_cast<double>(lines));

    // Shared by both read sizes: once a run loses something it stays false, and the goals are
    // missed whatever the times are.
    bool whole = true;
    double best[2] = {1e9, 1e9};
    const int readSizes[2] = {kLayerReadSize, kProxyReadSize};
    for (int size = 0; size < 2; ++size)
    {
        for (int run = 0; run < kRuns; ++run)
        {
            long assembled = 0;
            long long bytes = 0;
            const double took = RunServer(stream, lines, readSizes[size], assembled, bytes);
            // The byte total is checked beside the line count, because lines cut short would still
            // give the right count.
            whole = whole && assembled == lines && bytes == static_cast<long long>(stream.size());
            best[size] = std::min(best[size], took);
        }
        std::printf("vekIPServer + vekIPCommandBuilder, %5d bytes per receive: %.3f s, %.0f lines/s, %.1f MB/s%s\n",
                    readSizes[size], best[size], static_cast<double>(lines) / best[size],
                    static_cast<double>(stream.size()) / best[size] / 1e6, whole ? "" : "  (LINES LOST)");
    }

    double socat = 1e9;
    for (int run = 0; run < kRuns; ++run)
    {
        long long relayed = 0;
        const double took = RunSocat(stream, relayed);
        if (took > 0)
            socat = std::min(socat, took);
    }
    // The start value 1e9 is still there if no relay run gave a valid time.
    const bool haveSocat = socat < 1e9;
    if (haveSocat)
    {
        std::printf("socat relay:                                           %.3f s, %.1f MB/s\n", socat,
                    static_cast<double>(stream.size()) / socat / 1e6);
        std::printf("ratio to socat: %.2f (%d bytes per receive), %.2f (%d bytes per receive)\n", best[0] / socat,
                    kLayerReadSize, best[1] / socat, kProxyReadSize);
    }
    else
        std::printf("socat relay: not run (is socat installed?)\n");

    const double slowest = std::max(best[0], best[1]);
    // Testing the slower read size covers both. A million lines may take 2.0 s at most; if socat
    // needs 0.8 s, the limit falls to 1.6 s. Without a socat figure the line rate alone decides.
    const bool fastEnough = whole && static_cast<double>(lines) / slowest >= 500000.0 && (!haveSocat || slowest <= 2 * socat);
    std::printf("%s\n", fastEnough ? "GOALS MET" : "GOALS MISSED");
    return fastEnough ? 0 : 1;
}
