// Batches of I++ lines through the built program as a user runs it (offscreen, command log on),
// with the simulator downstream, compared byte for byte with the same batch sent straight to
// the simulator: thousands of commands in one send are split into lines and passed on whole
// and in order both ways; answers far larger than the sockets' buffers reach a client that
// takes them in small pieces whole and in order; a client that leaves while its answers still
// stream is reported, and the next client is served; a client is served while nobody reads the
// program's standard output, and every row of the log reaches it afterwards, in order.

#include "../comms/vekCommsTestKit.h"
#include "../vekOrvaneProgram.h"
#include "OrvaneLinkTestKit.h"
#include "plThread.h"
#include "vekUTest.h"
#include "vekUTestIPPSimulator.h"

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace vekOrvaneProgram;

using OrvaneLinkTestKit::Visible;

bool StreamContains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The completion of the command tagged `tag`.
std::string Completion(int tag)
{
    char text[16];
    std::snprintf(text, sizeof text, "%05d %%\r\n", tag);
    return text;
}

// A plain client that sends a batch while it reads, at most `readSize` bytes per read, into a
// receive buffer of `receiveBuffer` bytes (0: the system's own), until the text `until` ends
// what it got, the link closes or `enough` bytes came (0: no such bound).
struct BatchClient
{
    int receiveBuffer = 0;
    size_t readSize = 65536;
    size_t enough = 0;
    std::string received;
    bool closed = false;
    bool failed = false;

    ~BatchClient() { Close(); }

    bool Connect(int port)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (m_fd < 0)
            return false;
        if (receiveBuffer > 0)
            ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return ::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }

    // Sends `batch` and reads as described; false when the time ran out first.
    bool Exchange(const std::string& batch, const std::string& until, int milliseconds)
    {
        size_t sent = 0;
        std::vector<char> buffer(readSize);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (!closed && !failed && !Done(until)) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            pollfd watch{m_fd, static_cast<short>(POLLIN | (sent < batch.size() ? POLLOUT : 0)), 0};
            if (::poll(&watch, 1, 100) <= 0)
                continue;
            if ((watch.revents & POLLOUT) != 0) {
                const ssize_t n = ::send(m_fd, batch.data() + sent, batch.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
                if (n > 0)
                    sent += static_cast<size_t>(n);
                else if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
                    failed = true;
            }
            if ((watch.revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
                const ssize_t n = ::recv(m_fd, buffer.data(), buffer.size(), MSG_DONTWAIT);
                if (n > 0)
                    received.append(buffer.data(), static_cast<size_t>(n));
                else if (n == 0)
                    closed = true;
                else if (errno != EAGAIN && errno != EWOULDBLOCK)
                    failed = true;
            }
        }
        return true;
    }

    // Leaves: an orderly close, or with `reset` a reset.
    void Leave(bool reset)
    {
        if (reset && m_fd >= 0) {
            linger option{};
            option.l_onoff = 1;
            option.l_linger = 0;
            ::setsockopt(m_fd, SOL_SOCKET, SO_LINGER, &option, sizeof option);
        }
        Close();
    }

    void Close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    bool Done(const std::string& until) const
    {
        if (enough > 0 && received.size() >= enough)
            return true;
        return !until.empty() && received.size() >= until.size()
            && received.compare(received.size() - until.size(), until.size(), until) == 0;
    }

    int m_fd = -1;
};

} // namespace

class OrvaneIPPProgramStreamTest : public vekUTest
{
public:
    bool Run() override
    {
        Folder folder("OrvaneIPPProgramStreamTest");
        if (!Assert(1, folder.IsValid(), "no program folder"))
            return false;
        m_folder = &folder;
        CheckManyLinesInOneSend();
        CheckAnswersLargerThanBuffers();
        CheckClientLeavingMidStream();
        CheckServedWhileOutputUnread();
        return HasPassed();
    }

private:
    Folder* m_folder = nullptr;
    int m_clientPort = 0;   // the program's client port of the last ThroughProgram
    // What a batch may take: far more than it needs, yet a batch that never ends fails each
    // check in turn within the test's own time.
    static constexpr int kServingTime = 50000;

    // The program on a client port in front of a server port, started and listening.
    bool StartProgram(Child& program, int clientPort, int serverPort, int check)
    {
        m_folder->WriteConfiguration(ProxyConfiguration(clientPort, serverPort));
        program.Start({});
        const bool ready = program.WaitReady() && program.WaitOutput("Started listening", 30000);
        if (!Assert(check, ready, ("the proxy should start and listen; output: " + program.GetOutput()).c_str()))
            program.Kill();
        return ready;
    }

    // What a fresh simulator with `rules` answers to `batch` sent straight to it.
    bool Reference(const std::vector<std::string>& rules, const std::string& batch, const std::string& until,
                   std::string& answers)
    {
        vekUTestIPPSimulator simulator(VEK_IPPSIM);
        if (!simulator.Start(vekCommsTestKit::FreePorts(1)[0], rules))
            return false;
        BatchClient client;
        const bool got = client.Connect(simulator.GetPort()) && client.Exchange(batch, until, kServingTime) && !client.closed
            && !client.failed;
        answers = client.received;
        return got;
    }

    // Runs `batch` through the program with a reading client shaped by `shape`; what the
    // simulator received is in `record`, what the client received in `client`.
    template <class Shape>
    bool ThroughProgram(Child& program, vekUTestIPPSimulator& simulator, const std::vector<std::string>& rules,
                        const std::string& batch, const std::string& until, const std::string& record, Shape shape,
                        BatchClient& client, int check)
    {
        const std::vector<int> ports = vekCommsTestKit::FreePorts(2);
        m_clientPort = ports[0];
        std::vector<std::string> options = rules;
        options.insert(options.end(), {"-record", record});
        if (!Assert(check, simulator.Start(ports[1], options), "the simulator should start"))
            return false;
        if (!StartProgram(program, ports[0], ports[1], check + 1))
            return false;
        shape(client);
        if (!Assert(check + 2, client.Connect(ports[0]), "the client should connect to the program"))
            return false;
        // The client works on a thread of its own while the program's output is read here.
        std::atomic<bool> done{false};
        bool inTime = false;
        platform::Thread exchange;
        exchange.Start(
            [&]
            {
                inTime = client.Exchange(batch, until, kServingTime);
                done = true;
            });
        program.WaitFor([&] { return done.load(); }, kServingTime + 30000);
        exchange.Wait();
        return Assert(check + 3, inTime, ("the exchange through the program should end in time; the client got " +
                                          std::to_string(client.received.size()) + " bytes")
                                             .c_str());
    }

    bool SameStream(int check, const std::string& actual, const std::string& expected, const char* what)
    {
        size_t at = 0;
        while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
            ++at;
        const size_t from = at > 60 ? at - 60 : 0;
        const std::string message = std::string(what) + ": " + std::to_string(actual.size()) + " bytes instead of " +
                                    std::to_string(expected.size()) + ", first difference at byte " +
                                    std::to_string(at) + "; expected \"" + Visible(expected.substr(from, 120)) +
                                    "\", got \"" + Visible(actual.substr(from, 120)) + "\"";
        return Assert(check, actual == expected, message.c_str());
    }

    // 4,000 commands of a measuring session in one send: the program reads many lines at a
    // time and cuts them where they end, whatever the reads' boundaries; the server gets
    // every line once and in order, the client every answer.
    void CheckManyLinesInOneSend()
    {
        std::string batch;
        char line[96];
        const int count = 4000;
        for (int tag = 1; tag <= count; ++tag) {
            switch (tag % 4) {
            case 0:
                std::snprintf(line, sizeof line, "%05d GoTo(X(%d.5), Y(%d.25), Z(50))\r\n", tag, tag % 100, 100 - tag % 100);
                break;
            case 1:
                std::snprintf(line, sizeof line, "%05d PtMeas(X(%d.5), Y(2.25), Z(10), IJK(0, 0, 1))\r\n", tag, tag % 100);
                break;
            case 2:
                std::snprintf(line, sizeof line, "%05d Get(X(), Y(), Z())\r\n", tag);
                break;
            default:
                std::snprintf(line, sizeof line, "%05d GetErrStatusE()\r\n", tag);
                break;
            }
            batch += line;
        }
        const std::string until = Completion(count);
        std::string expected;
        if (!Assert(10, Reference({}, batch, until, expected), "the simulator should answer the batch sent straight to it"))
            return;
        vekUTestIPPSimulator simulator(VEK_IPPSIM);
        Child program(*m_folder);
        BatchClient client;
        const std::string record = m_folder->File("many-record.txt");
        if (!ThroughProgram(program, simulator, {}, batch, until, record, [](BatchClient&) {}, client, 11))
            return;
        SameStream(15, ReadText(record), batch, "the server should get every line of one large send once and in order");
        SameStream(16, client.received, expected, "the client should get every answer once and in order");
        program.SignalEnded(SIGTERM);
    }

    // Forty scans whose answers are 200,000 bytes each, 8 MB in all, to a client with a small
    // receive buffer that takes 1,000 bytes at a time: the program's writes to it stop part
    // way again and again, and the rest follows in order.
    void CheckAnswersLargerThanBuffers()
    {
        const std::vector<std::string> rules = {"-longline", "ScanAll", "200000"};
        std::string batch;
        const int count = 40;
        for (int tag = 1; tag <= count; ++tag) {
            char line[32];
            std::snprintf(line, sizeof line, "%05d ScanAll()\r\n", tag);
            batch += line;
        }
        const std::string until = Completion(count);
        std::string expected;
        if (!Assert(20, Reference(rules, batch, until, expected), "the simulator should answer the scans sent straight to it"))
            return;
        Assert(21, expected.size() > 8000000, ("the scans' answers should be larger than every buffer on the way; they are " +
                                               std::to_string(expected.size()) + " bytes").c_str());
        vekUTestIPPSimulator simulator(VEK_IPPSIM);
        Child program(*m_folder);
        BatchClient client;
        const std::string record = m_folder->File("large-record.txt");
        auto slow = [](BatchClient& reader) {
            reader.receiveBuffer = 4096;
            reader.readSize = 1000;
        };
        if (!ThroughProgram(program, simulator, rules, batch, until, record, slow, client, 22))
            return;
        SameStream(26, client.received, expected, "a slow client should get 8 MB of answers whole and in order");
        Assert(27, !client.closed && !StreamContains(program.GetOutput(), "did not read what was sent to it"),
               ("a client that reads should not be cut off: " + program.GetOutput().substr(0, 2000)).c_str());
        program.SignalEnded(SIGTERM);
    }

    // A client asks for 8 MB of answers and leaves after the first 300,000 bytes, closing or
    // resetting its end: the program reports that it left, keeps running, and serves the
    // next client.
    void CheckClientLeavingMidStream()
    {
        const std::vector<std::string> rules = {"-longline", "ScanAll", "200000"};
        std::string batch;
        for (int tag = 1; tag <= 40; ++tag) {
            char line[32];
            std::snprintf(line, sizeof line, "%05d ScanAll()\r\n", tag);
            batch += line;
        }
        for (bool reset : {false, true}) {
            const std::string how = reset ? "a client that resets its link" : "a client that closes its link";
            vekUTestIPPSimulator simulator(VEK_IPPSIM);
            Child program(*m_folder);
            BatchClient client;
            const std::string record = m_folder->File("leaving-record.txt");
            auto partly = [](BatchClient& reader) { reader.enough = 300000; };
            if (!ThroughProgram(program, simulator, rules, batch, std::string(), record, partly, client, 30))
                continue;
            const size_t before = program.GetOutput().size();
            client.Leave(reset);
            const bool reported = program.WaitFor([&] {
                return program.GetOutput().find("Client has disconnected", before) != std::string::npos;
            }, 60000);
            Assert(35, reported, (how + " part-way through its answers should be reported; the log: " +
                                  program.GetOutput().substr(before, 2000))
                                     .c_str());
            BatchClient next;
            const bool served = next.Connect(m_clientPort) && next.Exchange("00001 GetErrStatusE()\r\n", Completion(1), 60000);
            Assert(36, served && program.IsRunning() && StreamContains(next.received, "00001 # ErrStatus("),
                   (how + ": the program should keep running and serve the next client; it got \"" + Visible(next.received) +
                    "\", output: " + program.GetOutput().substr(before, 2000))
                       .c_str());
            program.SignalEnded(SIGTERM);
        }
    }


    // The terminal or pipe behind the program's standard output takes nothing while a client
    // sends 3,000 commands, whose log rows are far more than a pipe holds: the client is served
    // all the same, and once the output is read it holds every command's row, in order.
    void CheckServedWhileOutputUnread()
    {
        const std::vector<int> ports = vekCommsTestKit::FreePorts(2);
        vekUTestIPPSimulator simulator(VEK_IPPSIM);
        if (!Assert(40, simulator.Start(ports[1]), "the simulator should start"))
            return;
        Child program(*m_folder);
        if (!StartProgram(program, ports[0], ports[1], 41))
            return;
        const int count = 3000;
        std::string batch;
        char line[64];
        for (int tag = 1; tag <= count; ++tag) {
            std::snprintf(line, sizeof line, "%05d Get(X(), Y(), Z())\r\n", tag);
            batch += line;
        }
        BatchClient client;
        const bool served = client.Connect(ports[0]) && client.Exchange(batch, Completion(count), kServingTime);
        Assert(42, served && !client.closed,
               ("a client should be served while nobody reads the program's output; it got " +
                std::to_string(client.received.size()) + " bytes, the last: \"" +
                Visible(client.received.substr(client.received.size() > 80 ? client.received.size() - 80 : 0)) + "\"")
                   .c_str());
        program.WaitOutput(std::string(line).substr(0, 5) + " Get(X(), Y(), Z())", 60000);
        program.SignalEnded(SIGTERM);
        const std::string& output = program.GetOutput();
        size_t at = 0;
        int missing = 0;
        for (int tag = 1; tag <= count && missing == 0; ++tag) {
            std::snprintf(line, sizeof line, "%05d Get(X(), Y(), Z())\n", tag);
            const size_t found = output.find(line, at);
            if (found == std::string::npos)
                missing = tag;
            else
                at = found;
        }
        Assert(43, missing == 0, ("every command's row should reach the output in order; the first missing or out of order: " +
                                  std::to_string(missing))
                                     .c_str());
    }
};

VEK_REGISTER_UTEST(OrvaneIPPProgramStreamTest);
