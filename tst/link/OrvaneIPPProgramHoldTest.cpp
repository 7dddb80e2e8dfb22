// The I++ proxy as the built program in front of the simulator, where one client could hold
// the proxy or the other clients up: a client that closes with a command the server never
// completes frees its port within the bound, a client that reads slowly behind full system
// buffers is never taken for one that stopped, a client that stops reading holds a client of
// another port up no longer than the stall time however long the poll period is, and a client
// that ends its sending while the server's link is still being made gets its answers. A
// client that pipelines into a server that has stopped reading is held back, not queued for.
// A client that has stopped reading in the middle of a long line when the program is stopped
// finds, once it reads again, the whole line and the reason. A client that resets with a command
// open is logged with that command. A client cut off for taking nothing that sends another
// line before it reads again finds its begun line finished and the reason, not a reset.
// One-shot clients that end their sending as soon as they have sent are all served, and one
// that resets while the server's link is being made is logged with the commands it sent, which
// never reach the server. Clients that wait for a port serving another when the program is
// stopped are told why, as served clients are, and are named in the log; their links end
// cleanly, not by a reset. Clients whose lines wait for a link that is not made yet when the
// program is stopped (a few short lines, or more pipelined than the proxy reads ahead) are told
// why in one error line and find a clean end of their link, not a reset, and the log names
// each with its commands. A client that resets with lines it sent still unread, held back by a
// server that reads slowly, is named in the log with the bytes that were not passed on. A
// program stopped while a client's lines wait for a server that reads slowly ends within its
// bound, passes on no line after the one begun, and names the lines it did not pass on. A
// client stopped with thousands of commands open is named in rows that keep the reason and the
// counts whole, however many tags there are, and name its event commands not passed on too.

#include "../comms/vekCommsTestKit.h"
#include "../vekOrvaneProgram.h"
#include "OrvaneLinkTestKit.h"
#include "plThread.h"
#include "vekUTest.h"
#include "vekUTestIPPSimulator.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <thread>
#include <vector>

namespace {

using namespace vekOrvaneProgram;

using OrvaneLinkTestKit::RawClient;
using OrvaneLinkTestKit::Visible;

bool HoldContains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Polls the client until it has received `text`, the link closed or the time passed, reading
// the program's output meanwhile.
bool HoldWaitText(Child& program, RawClient& client, const std::string& text, int milliseconds)
{
    program.WaitFor([&] { return HoldContains(client.Poll(), text) || client.IsClosed(); }, milliseconds);
    return HoldContains(client.Poll(), text);
}

// The program's configuration: clients on the given ports, the simulator on `serverPort`.
std::string HoldConfiguration(const std::vector<int>& clientPorts, int serverPort, int pollTime, int retries)
{
    std::string ports;
    std::string kinds;
    for (int port : clientPorts) {
        ports += (ports.empty() ? "" : ", ") + std::to_string(port);
        kinds += std::to_string(port) + "=IPLUSPLUS\n";
    }
    return "[Connection]\nMachineType=IPP\n[SERVER]\nPORTS=" + ports + "\n" + kinds + "[IPP]\nHOST=127.0.0.1\nPORT=" +
           std::to_string(serverPort) + "\nRETRY=" + std::to_string(retries) + "\nRETRYINTERVAL=0.1\nPollTime=" +
           std::to_string(pollTime) + "\n[Logging]\nEnable=false\n";
}

// Bytes the program has not read yet of the connection from the client's port to its own port
// (the receive queue of its end); -1 when the connection is not found.
long UnreadByProgram(int programPort, int clientPort)
{
    char local[32];
    char remote[32];
    std::snprintf(local, sizeof local, "0100007F:%04X", static_cast<unsigned>(programPort));
    std::snprintf(remote, sizeof remote, "0100007F:%04X", static_cast<unsigned>(clientPort));
    std::istringstream table(vekCommsTestKit::ReadFile("/proc/net/tcp"));
    std::string line;
    while (std::getline(table, line))
    {
        std::istringstream fields(line);
        std::string slot, own, peer, state, queues;
        fields >> slot >> own >> peer >> state >> queues;
        const size_t colon = queues.find(':');
        if (own == local && peer == remote && colon != std::string::npos)
            return std::strtol(queues.c_str() + colon + 1, nullptr, 16);
    }
    return -1;
}

// Hands the text to the system without waiting for the peer, until all of it is handed, nothing
// more could be handed for `quietMilliseconds` (then `blocked`), the link failed, or
// `milliseconds` have passed (never, when negative): the bytes handed.
size_t HoldSendUntilHeldBack(int fd, const std::string& text, int quietMilliseconds, int milliseconds, bool& blocked)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    size_t at = 0;
    blocked = false;
    while (at < text.size() && (milliseconds < 0 || std::chrono::steady_clock::now() < until))
    {
        const ssize_t sent = ::send(fd, text.data() + at, text.size() - at, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0)
        {
            at += static_cast<size_t>(sent);
            continue;
        }
        if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            break;
        pollfd room{fd, POLLOUT, 0};
        if (::poll(&room, 1, quietMilliseconds) == 0)
        {
            blocked = true;
            break;
        }
    }
    return at;
}

// Bytes the system held on the way from the program to the server on `serverPort`: those the
// program's end has not had taken yet and those the server's end has not read; -1 when either
// end is not found.
long HeldOnTheWayTo(int serverPort)
{
    char server[32];
    std::snprintf(server, sizeof server, "0100007F:%04X", static_cast<unsigned>(serverPort));
    std::istringstream table(vekCommsTestKit::ReadFile("/proc/net/tcp"));
    std::string line;
    long unsent = -1;
    long unread = -1;
    while (std::getline(table, line))
    {
        std::istringstream fields(line);
        std::string slot, own, peer, state, queues;
        fields >> slot >> own >> peer >> state >> queues;
        const size_t colon = queues.find(':');
        if (state != "01" || colon == std::string::npos)
            continue;
        if (peer == server)
            unsent = std::strtol(queues.c_str(), nullptr, 16);
        else if (own == server)
            unread = std::strtol(queues.c_str() + colon + 1, nullptr, 16);
    }
    return unsent < 0 || unread < 0 ? -1 : unsent + unread;
}

// An I++ server that reads slowly, `chunk` bytes every 200 ms, and answers nothing: what it
// received, and the end of its link. Paused, it reads nothing; fast, it reads all that comes.
class SlowServer
{
public:
    SlowServer(int port, size_t chunk) : m_listener(vekCommsTestKit::ListenLoopback(port, 1)), m_chunk(chunk)
    {
        // A small receive buffer: what the server has not read yet stays with the program.
        const int size = 64 * 1024;
        if (m_listener >= 0)
            setsockopt(m_listener, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
        m_thread.Start([this] { Serve(); });
    }
    ~SlowServer()
    {
        m_stop = true;
        m_thread.Wait();
        if (m_listener >= 0)
            close(m_listener);
    }
    bool IsListening() const { return m_listener >= 0; }
    // Stops reading, and answers once it reads no more.
    void Pause()
    {
        m_pause = true;
        while (!m_paused && !m_ended && !m_stop)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    void Resume() { m_pause = false; }
    void ReadFast() { m_fast = true; }
    bool HasEnded() const { return m_ended; }
    size_t GetReceivedSize() const { return m_size; }
    // Once it has ended.
    const std::string& GetReceived() const { return m_received; }

private:
    void Serve()
    {
        int fd = -1;
        while (!m_stop && fd < 0)
        {
            pollfd waiting{m_listener, POLLIN, 0};
            if (::poll(&waiting, 1, 100) == 1)
                fd = ::accept(m_listener, nullptr, nullptr);
        }
        std::vector<char> buffer(1 << 20);
        while (!m_stop && fd >= 0)
        {
            m_paused = m_pause.load();
            if (m_paused)
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                continue;
            }
            pollfd readable{fd, POLLIN, 0};
            if (::poll(&readable, 1, 100) != 1)
                continue;
            const ssize_t got = ::recv(fd, buffer.data(), m_fast ? buffer.size() : m_chunk, MSG_DONTWAIT);
            if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
                break;
            if (got > 0)
            {
                m_received.append(buffer.data(), static_cast<size_t>(got));
                m_size = m_received.size();
            }
            if (!m_fast)
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        if (fd >= 0)
            close(fd);
        m_ended = true;
    }

    int m_listener;
    size_t m_chunk;
    std::string m_received;
    std::atomic<size_t> m_size{0};
    std::atomic<bool> m_pause{false};
    std::atomic<bool> m_paused{false};
    std::atomic<bool> m_fast{false};
    std::atomic<bool> m_ended{false};
    std::atomic<bool> m_stop{false};
    platform::Thread m_thread;
};

std::string ScanCommands(int count)
{
    std::string commands;
    for (int i = 1; i <= count; ++i)
        commands += "000" + std::to_string(10 + i) + " ScanAll()\r\n";
    return commands;
}

} // namespace

class OrvaneIPPProgramHoldTest : public vekUTest
{
public:
    bool Run() override
    {
        Folder folder("OrvaneIPPProgramHoldTest");
        if (!Assert(1, folder.IsValid(), "no program folder"))
            return false;
        m_folder = &folder;
        CheckClosedWithCommandOpen();
        CheckSteadyReaderBehindFullBuffers();
        CheckSlowSteadyReaders();
        CheckStalledClientOfAnotherPort();
        CheckFinishedWhileLinkIsMade();
        CheckServerThatStopsReading();
        CheckStoppedWhileClientIsBehind();
        CheckFinishedClientThatReadsSlowly();
        CheckFinishedInTheMiddleOfALine();
        CheckResetWithCommandOpen();
        CheckCutClientThatSendsBeforeReading();
        CheckOneShotClients();
        CheckResetWhileLinkIsMade();
        CheckWaitingClientsAtStop();
        CheckStoppedWhileLinkIsMade();
        CheckResetWithLinesUnread();
        CheckStoppedWithBytesNotPassedOn();
        CheckStoppedBehindSlowServer();
        CheckStoppedWithThousandsOfCommandsOpen();
        return HasPassed();
    }

private:
    Folder* m_folder = nullptr;

    bool StartProgram(Child& program, const std::string& configuration, int check)
    {
        m_folder->WriteConfiguration(configuration);
        program.Start({});
        const bool ready = program.WaitReady() && program.WaitOutput("Started listening", 30000);
        if (!Assert(check, ready, ("the proxy should start and listen; output: " + program.GetOutput()).c_str()))
            program.Kill();
        return ready;
    }

    // A served client has a command answered and another acknowledged that the server never
    // completes, then ends its connection, closing or only ending its sending: the next client
    // on its port is served once the bound has passed, the log names the client and the
    // command left open, and a half-closed client is told why before its link ends.
    void CheckClosedWithCommandOpen()
    {
        for (bool close : {true, false}) {
            const std::string name = close ? "closed" : "half-closed";
            const std::vector<int> ports = vekCommsTestKit::FreePorts(2);
            vekUTestIPPSimulator simulator(VEK_IPPSIM);
            if (!Assert(10, simulator.Start(ports[1], {"-nocomplete", "Hold"}), "the simulator should start"))
                return;
            Child program(*m_folder);
            if (!StartProgram(program, HoldConfiguration({ports[0]}, ports[1], 50, 0), 11))
                return;
            RawClient first;
            Assert(12, first.ConnectAndSend(ports[0], "00001 Get(X())\r\n") && HoldWaitText(program, first, "00001 %\r\n", 30000) &&
                           first.Send("00005 Hold()\r\n") && HoldWaitText(program, first, "00005 &\r\n", 30000),
                   (name + ": the first client should be served and its Hold acknowledged: " + Visible(first.Poll())).c_str());
            const std::string firstName = "127.0.0.1:" + std::to_string(ports[0]) + ":" + std::to_string(first.LocalPort());
            if (close)
                first.Close();
            else
                first.FinishSending();
            RawClient next;
            // The bound is 10 s; the deadline is generous for a busy machine.
            Assert(13, next.ConnectAndSend(ports[0], "00007 GetErrStatusE()\r\n") && HoldWaitText(program, next, "00007 %\r\n", 90000),
                   (name + ": the next client should be served once nothing came for the open command: " + Visible(next.Poll()) +
                    "; output: " + program.GetOutput().substr(program.GetOutput().size() > 1500 ? program.GetOutput().size() - 1500 : 0))
                       .c_str());
            Assert(14, program.WaitOutput("The client " + firstName + " sends no more and nothing came for 10 s for its open commands (00005)", 10000),
                   (name + ": the log should name the client and the command left open: " + program.GetOutput()).c_str());
            if (!close) {
                program.WaitFor([&] { return first.Poll(), first.IsClosed(); }, 10000);
                const std::string& got = first.Poll();
                Assert(15, first.IsClosed() && HoldContains(got, "00005 &\r\nE0000 ! Error(3, 0000, \"The client ") &&
                               got.compare(got.size() - 2, 2, "\r\n") == 0,
                       (name + ": the client should be told why its link ends, then the link should end: " + Visible(got)).c_str());
            }
            program.SignalEnded(SIGTERM);
        }
    }

    // A client that reads all the time, but far more slowly than the server sends (about
    // 50 KB/s for its first 20 s, then at full speed), with megabytes held in the system's
    // buffers on the way: it is never cut off, and it gets every byte.
    void CheckSteadyReaderBehindFullBuffers()
    {
        const std::vector<int> ports = vekCommsTestKit::FreePorts(2);
        vekUTestIPPSimulator simulator(VEK_IPPSIM);
        if (!Assert(20, simulator.Start(ports[1], {"-longline", "ScanAll", "4000000"}), "the simulator should start"))
            return;
        Child program(*m_folder);
        if (!StartProgram(program, HoldConfiguration({ports[0]}, ports[1], 50, 0), 21))
            return;
        const int count = 5;
        const size_t expected = count * (9 + 4000008 + 9);
        RawClient reader;
        reader.ConnectAndSend(ports[0], ScanCommands(count));
        OrvaneLinkTestKit::SlowReader reading(reader, expected, 5000, std::chrono::milliseconds(100),
                                              std::chrono::seconds(20));
        const bool all =
            program.WaitFor([&] { return reading.HasEnded(); }, 240000) && reading.GetReceived() >= expected;
        reading.Stop();
        const size_t cut = program.GetOutput().find("cut off");
        Assert(22, all && !reader.IsClosed(),
               ("a client that reads slowly should get every answer and stay connected; it got " +
                std::to_string(reader.Poll().size()) + " of " + std::to_string(expected) + " bytes" +
                (reader.IsClosed() ? ", and its link was closed" : "") +
                (cut != std::string::npos ? "; the log: " + program.GetOutput().substr(cut > 300 ? cut - 300 : 0, 600) : ""))
                   .c_str());
        program.SignalEnded(SIGTERM);
    }

    // Clients that read a few bytes every 100 ms, 10 and 15 KB/s, from a 20 MB answer with the
    // system's own buffers: over loopback their window reopens only in large steps, many
    // seconds apart, yet neither is cut off in 40 s. Each has its own program and server.
    void CheckSlowSteadyReaders()
    {
        struct Reader
        {
            size_t perTenth;
            std::vector<int> ports = vekCommsTestKit::FreePorts(2);
            std::unique_ptr<Folder> folder; // one program runs per folder
            std::unique_ptr<vekUTestIPPSimulator> simulator;
            std::unique_ptr<Child> program;
            RawClient client;
            std::atomic<size_t> received{0};
            std::atomic<bool> closed{false};
        };
        // A folder of its own sets the runtime folder of the programs started after it.
        const std::string runtime = getenv("XDG_RUNTIME_DIR") ? getenv("XDG_RUNTIME_DIR") : "";
        std::vector<std::unique_ptr<Reader>> readers;
        for (size_t perTenth : {1000, 1500})
        {
            auto reader = std::make_unique<Reader>();
            reader->perTenth = perTenth;
            reader->folder = std::make_unique<Folder>("OrvaneIPPProgramHoldTest-" + std::to_string(perTenth));
            reader->simulator = std::make_unique<vekUTestIPPSimulator>(VEK_IPPSIM);
            if (!Assert(140, reader->simulator->Start(reader->ports[1], {"-longline", "ScanAll", "4000000"}),
                        "the simulator should start"))
                break;
            reader->program = std::make_unique<Child>(*reader->folder);
            reader->folder->WriteConfiguration(HoldConfiguration({reader->ports[0]}, reader->ports[1], 50, 0));
            reader->program->Start({});
            if (!Assert(141, reader->program->WaitReady() && reader->program->WaitOutput("Started listening", 30000),
                        ("the proxy should start and listen; output: " + reader->program->GetOutput()).c_str()))
            {
                reader->program->Kill();
                break;
            }
            Assert(142, reader->client.ConnectAndSend(reader->ports[0], ScanCommands(5)), "the reader should connect");
            readers.push_back(std::move(reader));
        }
        if (readers.size() < 2)
        {
            readers.clear();
            setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
            return;
        }
        std::atomic<bool> stop{false};
        std::deque<platform::Thread> reading;
        for (auto& reader : readers)
            reading.emplace_back().Start(
                [&stop, &reader = *reader]
                {
                    while (!stop && !reader.client.IsClosed())
                    {
                        reader.client.WaitReadable(100);
                        reader.received = reader.client.PollSome(reader.perTenth).size();
                        std::this_thread::sleep_for(std::chrono::milliseconds(100));
                    }
                    reader.closed = reader.client.IsClosed();
                });
        const auto anyCut = [&]
        {
            bool cut = false;
            for (auto& reader : readers)
            {
                reader->program->WaitFor([] { return false; }, 0);
                cut = cut || reader->closed || HoldContains(reader->program->GetOutput(), "cut off");
            }
            return cut;
        };
        // The reading lasts 40 s unless a reader is cut off first.
        readers.front()->program->WaitFor(anyCut, 40000);
        stop = true;
        for (platform::Thread& thread : reading)
            thread.Wait();
        for (auto& reader : readers)
        {
            const std::string& output = reader->program->GetOutput();
            const size_t cut = output.find("cut off");
            Assert(143, !reader->closed && cut == std::string::npos && reader->received > 0,
                   ("a client reading " + std::to_string(reader->perTenth * 10 / 1000) +
                    " KB/s should not be cut off; it got " + std::to_string(reader->received) + " bytes" +
                    (reader->closed ? ", and its link was closed" : "") +
                    (cut != std::string::npos ? "; the log: " + output.substr(cut > 300 ? cut - 300 : 0, 600) : ""))
                       .c_str());
            reader->program->SignalEnded(SIGTERM);
        }
        readers.clear();
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }

    // Client B asks for long answers and never reads; client A on another port of the same
    // server asks for one short answer, queued at the server behind B's. The poll period is
    // ten minutes: A is answered once B has been cut off for taking nothing for the stall
    // time, not at the next poll.
    void CheckStalledClientOfAnotherPort()
    {
        const std::vector<int> ports = vekCommsTestKit::FreePorts(3);
        vekUTestIPPSimulator simulator(VEK_IPPSIM);
        if (!Assert(30, simulator.Start(ports[2], {"-longline", "ScanAll", "4000000"}), "the simulator should start"))
            return;
        Child program(*m_folder);
        if (!StartProgram(program, HoldConfiguration({ports[0], ports[1]}, ports[2], 600000, 0), 31))
            return;
        RawClient stalled;
        Assert(32, stalled.ConnectAndSend(ports[1], ScanCommands(4)) && program.WaitOutput("Connected to server", 30000),
               ("the client that never reads should be served: " + program.GetOutput()).c_str());
        RawClient waiting;
        Assert(33, waiting.ConnectAndSend(ports[0], "00001 GetErrStatusE()\r\n") &&
                       HoldWaitText(program, waiting, "00001 %\r\n", 90000),
               ("the other port's client should be answered once the stalled one is cut off, long before the next poll: " +
                Visible(waiting.Poll().substr(0, 2000)) + "; output: " + program.GetOutput().substr(0, 3000))
                   .c_str());
        Assert(34, HoldContains(program.GetOutput(), "took nothing for 5 s while"),
               ("the stalled client should be cut off with the rule logged: " + program.GetOutput().substr(0, 3000)).c_str());
        program.SignalEnded(SIGTERM);
    }

    // While the server is down the proxy keeps trying to reach it; a client sends a command
    // and ends its sending meanwhile. Once the server is up the command reaches it, and the
    // client gets the answers, then the end of its link.
    void CheckFinishedWhileLinkIsMade()
    {
        const std::vector<int> ports = vekCommsTestKit::FreePorts(2);   // nothing listens on the second yet
        const std::string record = m_folder->File("hold-record.txt");
        Child program(*m_folder);
        if (!StartProgram(program, HoldConfiguration({ports[0]}, ports[1], 50, 100000), 40))
            return;
        RawClient client;
        Assert(41, client.ConnectAndSend(ports[0], "00001 GetErrStatusE()\r\n") &&
                       program.WaitOutput("Trying to connect to server", 30000),
               ("the proxy should try to reach the server: " + program.GetOutput()).c_str());
        client.FinishSending();
        // Time for the end of the client's sending to reach the proxy before the server is up.
        program.WaitFor([] { return false; }, 500);
        vekUTestIPPSimulator simulator(VEK_IPPSIM);
        if (!Assert(42, simulator.Start(ports[1], {"-record", record}), "the simulator should start"))
            return;
        program.WaitFor([&] { return client.Poll(), client.IsClosed(); }, 60000);
        const std::string& got = client.Poll();
        Assert(43, client.IsClosed() && got == "00001 &\r\n00001 # ErrStatus(0)\r\n00001 %\r\n",
               ("the client should get its answers, then the end of its link; it got \"" + Visible(got) + "\"" +
                (client.IsClosed() ? "" : " and the link stayed open"))
                   .c_str());
        program.SignalEnded(SIGTERM);
        Assert(44, ReadText(record) == "00001 GetErrStatusE()\r\n",
               ("the command should reach the server once: " + Visible(ReadText(record))).c_str());
    }

    // The server stops reading after the first command; the client pipelines 4 KB lines as
    // fast as the proxy takes them. The proxy stops reading the client once a little waits
    // for the server (the client's sending blocks with far less than 48 MB sent), and the
    // server's link stays up.
    void CheckServerThatStopsReading()
    {
        constexpr size_t kCeiling = 48 * 1024 * 1024;
        const std::vector<int> ports = vekCommsTestKit::FreePorts(2);
        vekUTestIPPSimulator simulator(VEK_IPPSIM);
        if (!Assert(50, simulator.Start(ports[1], {"-stall", "1", "60000"}), "the simulator should start"))
            return;
        Child program(*m_folder);
        if (!StartProgram(program, HoldConfiguration({ports[0]}, ports[1], 50, 0), 51))
            return;
        RawClient client;
        Assert(52, client.ConnectAndSend(ports[0], "00001 GetErrStatusE()\r\n") && HoldWaitText(program, client, "00001 %\r\n", 30000),
               ("the client should be served: " + Visible(client.Poll())).c_str());
        std::string line = "00002 Pad(" + std::string(4000, 'x') + ")\r\n";
        std::string chunk;
        while (chunk.size() < 65536)
            chunk += line;
        std::atomic<size_t> written{0};
        std::atomic<bool> blocked{false};
        platform::Thread writing;
        writing.Start(
            [&]
            {
                size_t at = 0;
                while (written < kCeiling)
                {
                    const ssize_t sent =
                        ::send(client.Descriptor(), chunk.data() + at, chunk.size() - at, MSG_NOSIGNAL | MSG_DONTWAIT);
                    if (sent > 0)
                    {
                        written += static_cast<size_t>(sent);
                        at = (at + static_cast<size_t>(sent)) % chunk.size();
                        continue;
                    }
                    if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                        break;
                    pollfd room{client.Descriptor(), POLLOUT, 0};
                    if (::poll(&room, 1, 3000) == 0)
                    {
                        blocked = true;
                        break;
                    }
                }
            });
        program.WaitFor([&] { return blocked.load() || written >= kCeiling; }, 120000);
        writing.Wait();
        Assert(53, blocked && written < kCeiling,
               ("the proxy should stop reading a client while the server takes nothing; the client sent " +
                std::to_string(written) + " bytes" + (blocked ? "" : " without being held back"))
                   .c_str());
        Assert(54, !HoldContains(program.GetOutput(), "Server has disconnected"),
               ("the server's link should stay up: " + program.GetOutput().substr(0, 2000)).c_str());
        program.SignalEnded(SIGTERM);
    }

    // The client asks for two 8 MB lines and reads nothing until the program has been told
    // to stop (SIGTERM or SIGINT); reading then, it finds whole lines, then one error line
    // with the reason, then the end of its link.
    void CheckStoppedWhileClientIsBehind()
    {
        for (int signal : {SIGTERM, SIGINT}) {
            const std::string name = signal == SIGTERM ? "SIGTERM" : "SIGINT";
            const std::vector<int> ports = vekCommsTestKit::FreePorts(2);
            vekUTestIPPSimulator simulator(VEK_IPPSIM);
            if (!Assert(60, simulator.Start(ports[1], {"-longline", "ScanAll", "8000000"}), "the simulator should start"))
                return;
            Child program(*m_folder);
            if (!StartProgram(program, HoldConfiguration({ports[0]}, ports[1], 50, 0), 61))
                return;
            RawClient client;
            Assert(62, client.ConnectAndSend(ports[0], ScanCommands(2)) && program.WaitOutput("Connected to server", 30000),
                   (name + ": the client should be served: " + program.GetOutput()).c_str());
            // The client reads nothing until the long line has begun to reach it: then most of
            // it waits at the proxy.
            Assert(64, program.WaitFor([&] {
                int waiting = 0;
                return ::ioctl(client.Descriptor(), FIONREAD, &waiting) == 0 && waiting >= 65536;
            }, 120000), (name + ": the long line should begin to reach the client").c_str());
            std::atomic<bool> ended{false};
            platform::Thread reading;
            reading.Start(
                [&]
                {
                    while (!client.IsClosed())
                    {
                        client.WaitReadable(100);
                        client.Poll();
                    }
                    ended = true;
                });
            program.Signal(signal);
            program.WaitFor([&] { return ended.load(); }, 60000);
            ended = true;
            reading.Wait();
            const std::string& got = client.Poll();
            const std::string told = "E0000 ! Error(3, 0000, \"The proxy is shutting down\", \"Connection closed\")\r\n";
            const size_t at = got.find("E0000");
            Assert(63, client.IsClosed() && at != std::string::npos && at >= 2 && got.compare(at - 2, 2, "\r\n") == 0 &&
                           got.substr(at) == told && got.compare(0, 9, "00011 &\r\n") == 0,
                   (name + ": the client should find whole lines, then the reason, then the end; it got " + std::to_string(got.size()) +
                    " bytes ending \"" + Visible(got.substr(got.size() > 200 ? got.size() - 200 : 0)) + "\"")
                       .c_str());
            program.SignalEnded(signal);
        }
    }
    // A served client asks for two 8 MB lines, ends its sending once the first command is
    // acknowledged and reads on all the time, but slowly (about 400 KB/s through a small
    // receive buffer): the proxy reads the server no more while most of a line waits for the
    // client, so nothing comes for its open command for long; it is not taken for a client that
    // is gone, and it gets every byte, then the end of its link.
    void CheckFinishedClientThatReadsSlowly()
    {
        const std::vector<int> ports = vekCommsTestKit::FreePorts(2);
        vekUTestIPPSimulator simulator(VEK_IPPSIM);
        if (!Assert(70, simulator.Start(ports[1], {"-longline", "ScanAll", "8000000"}), "the simulator should start"))
            return;
        Child program(*m_folder);
        if (!StartProgram(program, HoldConfiguration({ports[0]}, ports[1], 50, 0), 71))
            return;
        const int count = 2;
        const size_t expected = count * (9 + 8000008 + 9);
        RawClient reader;
        Assert(72, reader.ConnectAndSend(ports[0], ScanCommands(count)) && HoldWaitText(program, reader, "00011 &\r\n", 30000),
               ("the client should be served: " + Visible(reader.Poll().substr(0, 200))).c_str());
        const int small = 65536;
        ::setsockopt(reader.Descriptor(), SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        reader.FinishSending();
        // Slowly to the end.
        OrvaneLinkTestKit::SlowReader reading(reader, expected, 40000, std::chrono::milliseconds(100),
                                              std::chrono::hours(24));
        program.WaitFor([&] { return reading.HasEnded(); }, 240000);
        reading.Stop();
        const std::string& got = reader.Poll();
        Assert(73, got.size() >= expected && got.compare(expected - 9, 9, "00012 %\r\n") == 0 && got.find("E0000") == std::string::npos,
               ("a client that has ended its sending and reads slowly should get every answer; it got " + std::to_string(got.size()) +
                " of " + std::to_string(expected) + " bytes ending \"" + Visible(got.substr(got.size() > 300 ? got.size() - 300 : 0)) + "\"")
                   .c_str());
        program.SignalEnded(SIGTERM);
    }
    // A served client has a command answered, sends the beginning of another without its line
    // end and ends its sending: the unfinished line does not reach the server, and the client
    // is told so, then its link ends; the log names the client and the bytes.
    void CheckFinishedInTheMiddleOfALine()
    {
        const std::vector<int> ports = vekCommsTestKit::FreePorts(2);
        const std::string record = m_folder->File("hold-partial.txt");
        vekUTestIPPSimulator simulator(VEK_IPPSIM);
        if (!Assert(80, simulator.Start(ports[1], {"-record", record}), "the simulator should start"))
            return;
        Child program(*m_folder);
        if (!StartProgram(program, HoldConfiguration({ports[0]}, ports[1], 50, 0), 81))
            return;
        RawClient client;
        Assert(82, client.ConnectAndSend(ports[0], "00001 GetErrStatusE()\r\n00002 GetErrStatusE()") &&
                       HoldWaitText(program, client, "00001 %\r\n", 30000),
               ("the client should be served: " + Visible(client.Poll())).c_str());
        const std::string name = "127.0.0.1:" + std::to_string(ports[0]) + ":" + std::to_string(client.LocalPort());
        client.FinishSending();
        program.WaitFor([&] { return client.Poll(), client.IsClosed(); }, 30000);
        const std::string& got = client.Poll();
        Assert(83, client.IsClosed() && HoldContains(got, "00001 %\r\nE0000 ! Error(3, 0000, \"The client " + name) &&
                       got.compare(got.size() - 2, 2, "\r\n") == 0,
               ("the client should be told that its unfinished line was not passed on, then its link should end: " + Visible(got)).c_str());
        Assert(84, program.WaitOutput("The client " + name + " ended its sending in the middle of a line", 10000),
               ("the log should name the client and its unfinished line: " + program.GetOutput()).c_str());
        program.SignalEnded(SIGTERM);
        Assert(85, ReadText(record) == "00001 GetErrStatusE()\r\n",
               ("only the whole line should reach the server: " + Visible(ReadText(record))).c_str());
    }
    // A served client has a command answered and another acknowledged that the server never
    // completes, then resets its connection: the log names the client and the command it left
    // open, as for a client that leaves in any other way, and the next client on its port is served.
    void CheckResetWithCommandOpen()
    {
        const std::vector<int> ports = vekCommsTestKit::FreePorts(2);
        vekUTestIPPSimulator simulator(VEK_IPPSIM);
        if (!Assert(90, simulator.Start(ports[1], {"-nocomplete", "Hold"}), "the simulator should start"))
            return;
        Child program(*m_folder);
        if (!StartProgram(program, HoldConfiguration({ports[0]}, ports[1], 50, 0), 91))
            return;
        RawClient client;
        Assert(92,
               client.ConnectAndSend(ports[0], "00001 Get(X())\r\n") &&
                   HoldWaitText(program, client, "00001 %\r\n", 30000) && client.Send("00005 Hold()\r\n") &&
                   HoldWaitText(program, client, "00005 &\r\n", 30000),
               ("the client should be served and its Hold acknowledged: " + Visible(client.Poll())).c_str());
        const std::string name = "127.0.0.1:" + std::to_string(ports[0]) + ":" + std::to_string(client.LocalPort());
        client.Reset();
        Assert(
            93,
            program.WaitOutput("Client has disconnected", 30000) &&
                program.WaitOutput("The client " + name + " left with commands open (00005)", 10000),
            ("the log should name the client that reset and the command it left open: " + program.GetOutput()).c_str());
        RawClient next;
        Assert(94,
               next.ConnectAndSend(ports[0], "00007 GetErrStatusE()\r\n") &&
                   HoldWaitText(program, next, "00007 %\r\n", 30000),
               ("the next client should be served: " + Visible(next.Poll())).c_str());
        program.SignalEnded(SIGTERM);
    }
    // The client asks for an 8 MB line and stops reading once it has begun to reach it, is cut
    // off for taking nothing, then sends another command before it reads again: it finds the
    // begun line finished, then one error line with the reason, then the end of its link, and
    // no reset; the command sent after the cut is not answered.
    void CheckCutClientThatSendsBeforeReading()
    {
        const std::vector<int> ports = vekCommsTestKit::FreePorts(2);
        vekUTestIPPSimulator simulator(VEK_IPPSIM);
        if (!Assert(100, simulator.Start(ports[1], {"-longline", "ScanAll", "8000000"}), "the simulator should start"))
            return;
        Child program(*m_folder);
        if (!StartProgram(program, HoldConfiguration({ports[0]}, ports[1], 50, 0), 101))
            return;
        RawClient client;
        Assert(102,
               client.ConnectAndSend(ports[0], ScanCommands(1)) &&
                   program.WaitFor(
                       [&]
                       {
                           int waiting = 0;
                           return ::ioctl(client.Descriptor(), FIONREAD, &waiting) == 0 && waiting >= 65536;
                       },
                       120000),
               ("the long line should begin to reach the client: " + program.GetOutput()).c_str());
        Assert(103, program.WaitOutput("took nothing for 5 s while", 120000),
               ("the client should be cut off for taking nothing: " + program.GetOutput().substr(0, 3000)).c_str());
        Assert(104, client.Send("00012 GetErrStatusE()\r\n"), "the client should send its next command");
        std::string got;
        int failure = 0;
        const bool ended = program.WaitFor([&] { return client.ReadToEnd(got, failure); }, 120000);
        const size_t at = got.find("E0000");
        const bool told =
            at != std::string::npos && at >= 2 && got.compare(at - 2, 2, "\r\n") == 0 &&
            got.find("E0000", at + 1) == std::string::npos && got.compare(at, 14, "E0000 ! Error(") == 0 &&
            got.find("took nothing", at) != std::string::npos && got.compare(got.size() - 2, 2, "\r\n") == 0;
        Assert(105,
               ended && failure == 0 && told && got.compare(0, 9, "00011 &\r\n") == 0 &&
                   got.find("00012") == std::string::npos,
               ("the client should find its begun line finished, then the reason, then the end and no reset; it got " +
                std::to_string(got.size()) + " bytes" +
                (failure != 0 ? " and error " + std::to_string(failure) : std::string()) +
                (ended ? "" : " and no end") + ", ending \"" +
                Visible(got.substr(got.size() > 200 ? got.size() - 200 : 0)) + "\"")
                   .c_str());
        program.SignalEnded(SIGTERM);
    }

    // Clients one after another on a free port, each sending a command and ending its sending
    // at once, as a one-shot command-line client does: every one is served (its answers, then
    // the end of its link), however soon its end reaches the proxy.
    void CheckOneShotClients()
    {
        constexpr int kClients = 30;
        const std::vector<int> ports = vekCommsTestKit::FreePorts(2);
        vekUTestIPPSimulator simulator(VEK_IPPSIM);
        if (!Assert(120, simulator.Start(ports[1], {}), "the simulator should start"))
            return;
        Child program(*m_folder);
        if (!StartProgram(program, HoldConfiguration({ports[0]}, ports[1], 50, 0), 121))
            return;
        std::string unserved;
        for (int i = 1; i <= kClients; ++i)
        {
            char tag[8];
            std::snprintf(tag, sizeof tag, "%05d", i);
            RawClient client;
            const bool sent =
                client.ConnectAndSend(ports[0], std::string(tag) + " Get(X())\r\n") && client.FinishSending();
            program.WaitFor([&] { return client.Poll(), client.IsClosed(); }, 30000);
            const std::string& got = client.Poll();
            if (!sent || !client.IsClosed() || !HoldContains(got, std::string(tag) + " %\r\n"))
                unserved += std::string(tag) + " got \"" + Visible(got) + "\"" +
                            (client.IsClosed() ? "; " : " and stayed open; ");
        }
        Assert(122, unserved.empty(),
               ("every one-shot client should get its answers, then the end of its link: " + unserved +
                "output: " + program.GetOutput().substr(0, 3000))
                   .c_str());
        program.SignalEnded(SIGTERM);
    }

    // While the server is down the proxy keeps trying to reach it; a client sends two commands
    // and resets its connection meanwhile. The log names the client and both commands, and
    // once the server is up neither reaches it: the next client's command is the first it gets.
    void CheckResetWhileLinkIsMade()
    {
        const std::vector<int> ports = vekCommsTestKit::FreePorts(2); // nothing listens on the second yet
        const std::string record = m_folder->File("reset-record.txt");
        Child program(*m_folder);
        if (!StartProgram(program, HoldConfiguration({ports[0]}, ports[1], 50, 100000), 130))
            return;
        RawClient client;
        Assert(131,
               client.ConnectAndSend(ports[0], "00001 GetErrStatusE()\r\n00002 GetErrStatusE()\r\n") &&
                   program.WaitOutput("Trying to connect to server", 30000),
               ("the proxy should try to reach the server: " + program.GetOutput()).c_str());
        // Time for the lines to reach the proxy before the reset.
        program.WaitFor([] { return false; }, 500);
        const std::string name = "127.0.0.1:" + std::to_string(ports[0]) + ":" + std::to_string(client.LocalPort());
        client.Reset();
        Assert(132, program.WaitOutput("The client " + name + " left with commands open (00001, 00002)", 30000),
               ("the log should name the client that reset and the commands it sent: " + program.GetOutput()).c_str());
        vekUTestIPPSimulator simulator(VEK_IPPSIM);
        if (!Assert(133, simulator.Start(ports[1], {"-record", record}), "the simulator should start"))
            return;
        RawClient next;
        Assert(134,
               next.ConnectAndSend(ports[0], "00007 GetErrStatusE()\r\n") &&
                   HoldWaitText(program, next, "00007 %\r\n", 60000),
               ("the next client should be served: " + Visible(next.Poll())).c_str());
        program.SignalEnded(SIGTERM);
        Assert(135, ReadText(record) == "00007 GetErrStatusE()\r\n",
               ("the lines of the client that left should not reach the server: " + Visible(ReadText(record))).c_str());
    }
    // A served client holds the port; two more connect to it, one sending a command, one
    // silent, and wait unread behind it when the program is told to stop (SIGTERM): each finds
    // one error line with the reason, then the end of its link, not a reset, and the log names
    // each with the bytes it sent, none of which reaches the server.
    void CheckWaitingClientsAtStop()
    {
        const std::vector<int> ports = vekCommsTestKit::FreePorts(2);
        const std::string record = m_folder->File("waiting-at-stop.txt");
        vekUTestIPPSimulator simulator(VEK_IPPSIM);
        if (!Assert(150, simulator.Start(ports[1], {"-record", record}), "the simulator should start"))
            return;
        Child program(*m_folder);
        if (!StartProgram(program, HoldConfiguration({ports[0]}, ports[1], 50, 0), 151))
            return;
        RawClient served;
        Assert(152,
               served.ConnectAndSend(ports[0], "00001 GetErrStatusE()\r\n") &&
                   HoldWaitText(program, served, "00001 %\r\n", 30000),
               ("the first client should be served: " + Visible(served.Poll())).c_str());
        struct Waiting
        {
            const char* what;
            std::string sends;
            RawClient client;
        };
        Waiting waiting[] = {{"the waiting client that sent a command", "00002 GetErrStatusE()\r\n", {}},
                             {"the silent waiting client", "", {}}};
        for (Waiting& one : waiting)
            Assert(153, one.client.ConnectAndSend(ports[0], one.sends),
                   (std::string(one.what) + " should connect").c_str());
        Assert(154, program.WaitOutput("A client waits on port " + std::to_string(ports[0]), 30000),
               ("the log should say that a client waits: " + program.GetOutput()).c_str());
        program.Signal(SIGTERM);
        const std::string told = "E0000 ! Error(3, 0000, \"The proxy is shutting down\", \"Connection closed\")\r\n";
        for (Waiting& one : waiting)
        {
            std::string got;
            int failure = 0;
            const bool ended = program.WaitFor([&] { return one.client.ReadToEnd(got, failure); }, 60000);
            Assert(155, ended && failure == 0 && got == told,
                   (std::string(one.what) + " should find the reason, then the end and no reset; it got \"" +
                    Visible(got) + "\"" + (failure != 0 ? " and error " + std::to_string(failure) : std::string()) +
                    (ended ? "" : " and no end"))
                       .c_str());
        }
        Assert(156, program.WaitEnded(30000), "the program should end");
        const std::string output = program.GetOutput();
        for (Waiting& one : waiting)
        {
            const std::string name =
                "127.0.0.1:" + std::to_string(ports[0]) + ":" + std::to_string(one.client.LocalPort());
            Assert(157,
                   HoldContains(output,
                                "The client " + name + " waited on port " + std::to_string(ports[0]) +
                                    ", which served another, and was not served (The proxy is shutting down); the " +
                                    std::to_string(one.sends.size()) + " bytes it sent were not passed on"),
                   ("the log should name " + std::string(one.what) + ": " + output).c_str());
        }
        Assert(158, ReadText(record) == "00001 GetErrStatusE()\r\n",
               ("only the served client's command should reach the server: " + Visible(ReadText(record))).c_str());
    }

    // Nothing listens where the server should be and the poll period is 20 s, so the link is
    // still being tried when the program is stopped (SIGTERM). The client has sent lines
    // meanwhile: a few short ones, or 512 KiB lines pipelined for as long as the proxy takes
    // them (more than it reads ahead of the link). It finds one error line with the reason,
    // then a clean end of its link (no reset), and the log names it with its first command.
    void CheckStoppedWhileLinkIsMade()
    {
        struct Row
        {
            const char* name;
            int lines;  // lines it offers
            size_t pad; // bytes of padding in each
        };
        static const Row rows[] = {
            {"two short lines", 2, 0},
            {"24 lines of 512 KiB", 24, 512 * 1024},
        };
        for (const Row& row : rows)
        {
            const std::vector<int> ports = vekCommsTestKit::FreePorts(2); // nothing listens on the second
            Child program(*m_folder);
            if (!StartProgram(program, HoldConfiguration({ports[0]}, ports[1], 20000, 100000), 160))
                return;
            std::string lines;
            for (int i = 1; i <= row.lines; ++i)
            {
                char tag[16];
                std::snprintf(tag, sizeof tag, "%05d", i);
                lines += std::string(tag) + " Get(X()" +
                         (row.pad > 0 ? ", \"" + std::string(row.pad, 'p') + "\"" : "") + ")\r\n";
            }
            RawClient client;
            Assert(
                161, client.ConnectAndSend(ports[0], "") && program.WaitOutput("Trying to connect to server", 30000),
                (std::string(row.name) + ": the proxy should try to reach the server: " + program.GetOutput()).c_str());
            const std::string name = "127.0.0.1:" + std::to_string(ports[0]) + ":" + std::to_string(client.LocalPort());
            // Sends until everything is handed over or the proxy has taken nothing for 2 s.
            bool blocked = false;
            HoldSendUntilHeldBack(client.Descriptor(), lines, 2000, -1, blocked);
            // The proxy has read what it will read before the link is up: all of it, or (held
            // back) more than the first line.
            const int clientPort = client.LocalPort();
            Assert(164, blocked || program.WaitFor([&] { return UnreadByProgram(ports[0], clientPort) == 0; }, 30000),
                   (std::string(row.name) + ": the proxy should read the client's lines").c_str());
            program.Signal(SIGTERM);
            std::string got;
            int failure = 0;
            const bool ended = program.WaitFor([&] { return client.ReadToEnd(got, failure); }, 60000);
            const bool reset = ended && failure != 0;
            const bool stopped = program.WaitEnded(30000);
            const std::string told =
                "E0000 ! Error(3, 0000, \"The proxy is shutting down\", \"Connection closed\")\r\n";
            Assert(162, ended && !reset && got == told,
                   (std::string(row.name) +
                    ": the client should get the reason, then a clean end of its link; it got \"" + Visible(got) +
                    "\"" +
                    (reset   ? " and a reset"
                     : ended ? ""
                             : " and the link stayed open") +
                    (stopped ? "; program exit code " + std::to_string(program.GetExitCode())
                             : "; the program did not end"))
                       .c_str());
            const std::string& output = program.GetOutput();
            const size_t named = output.find("The client " + name + " was ended with commands open (00001");
            Assert(163, named != std::string::npos,
                   (std::string(row.name) + ": the log should name the client and its commands: " +
                    output.substr(output.size() > 3000 ? output.size() - 3000 : 0))
                       .c_str());
            if (!stopped)
                program.Kill();
        }
    }

    // The server takes in 64 KiB every 100 ms; a served client pipelines 512 KiB lines until
    // the proxy, held back by the server, has taken nothing of it for a second, then resets its
    // connection while megabytes of its lines wait unread at the proxy. The proxy learns of the
    // reset when it next sends the client an answer; the log names the client with the bytes
    // it sent that were not passed on.
    void CheckResetWithLinesUnread()
    {
        const std::vector<int> ports = vekCommsTestKit::FreePorts(2);
        vekUTestIPPSimulator simulator(VEK_IPPSIM);
        if (!Assert(170, simulator.Start(ports[1], {"-linedelay", "100"}), "the simulator should start"))
            return;
        Child program(*m_folder);
        if (!StartProgram(program, HoldConfiguration({ports[0]}, ports[1], 50, 0), 171))
            return;
        RawClient client;
        Assert(172,
               client.ConnectAndSend(ports[0], "00001 GetErrStatusE()\r\n") &&
                   HoldWaitText(program, client, "00001 %\r\n", 30000),
               ("the client should be served: " + Visible(client.Poll())).c_str());
        std::string lines;
        for (int i = 10; i < 110; ++i)
            lines += "00" + std::to_string(100 + i) + " Get(X(), \"" + std::string(512 * 1024, 'p') + "\")\r\n";
        bool blocked = false;
        const size_t at = HoldSendUntilHeldBack(client.Descriptor(), lines, 1000, 20000, blocked);
        const int clientPort = client.LocalPort();
        const long unread = UnreadByProgram(ports[0], clientPort);
        Assert(173, unread > 0,
               ("the proxy should hold lines of the client unread; it holds " + std::to_string(unread) +
                " bytes of the " + std::to_string(at) + " sent")
                   .c_str());
        const std::string name = "127.0.0.1:" + std::to_string(ports[0]) + ":" + std::to_string(clientPort);
        client.Reset();
        program.WaitOutput("The client " + name + " left", 60000);
        const std::string& output = program.GetOutput();
        const size_t row = output.find("The client " + name + " left");
        const std::string named =
            row == std::string::npos ? std::string() : output.substr(row, output.find('\n', row) - row);
        const size_t bytes = named.find("; the ");
        Assert(174,
               bytes != std::string::npos && std::atol(named.c_str() + bytes + 6) > 0 &&
                   HoldContains(named, " bytes it sent last were not passed on"),
               ("the log should name the client that reset and the bytes it sent that were not passed on: \"" + named +
                "\"; output: " + output.substr(output.size() > 3000 ? output.size() - 3000 : 0))
                   .c_str());
        program.SignalEnded(SIGTERM);
    }

    // The program is stopped while a served client has sent bytes that never reach the server:
    // an unfinished line, or pipelined lines the proxy holds unread behind a slowly reading
    // server. The log names the client, as it names one that left by itself, with the count of
    // those bytes.
    void CheckStoppedWithBytesNotPassedOn()
    {
        struct Row
        {
            const char* name;
            bool pipelined;
        };
        static const Row rows[] = {{"an unfinished line", false}, {"lines held unread", true}};
        for (const Row& row : rows)
        {
            const std::string name = row.name;
            const std::vector<int> ports = vekCommsTestKit::FreePorts(2);
            vekUTestIPPSimulator simulator(VEK_IPPSIM);
            if (!Assert(180, simulator.Start(ports[1], {"-linedelay", "100"}), "the simulator should start"))
                return;
            Child program(*m_folder);
            if (!StartProgram(program, HoldConfiguration({ports[0]}, ports[1], 50, 0), 181))
                return;
            RawClient client;
            Assert(182,
                   client.ConnectAndSend(ports[0], "00001 GetErrStatusE()\r\n") &&
                       HoldWaitText(program, client, "00001 %\r\n", 30000),
                   (name + ": the client should be served: " + Visible(client.Poll())).c_str());
            const std::string unfinished = "00002 Get(Y";
            std::string expected = " 11 bytes it sent last were not passed on";
            if (row.pipelined)
            {
                std::string lines;
                for (int i = 10; i < 110; ++i)
                    lines += "00" + std::to_string(100 + i) + " Get(X(), \"" + std::string(512 * 1024, 'p') + "\")\r\n";
                bool blocked = false;
                HoldSendUntilHeldBack(client.Descriptor(), lines, 1000, 20000, blocked);
                const long unread = UnreadByProgram(ports[0], client.LocalPort());
                Assert(183, unread > 0,
                       (name + ": the proxy should hold lines of the client unread; it holds " +
                        std::to_string(unread) + " bytes")
                           .c_str());
                expected = " bytes it sent last were not passed on";
            }
            else
            {
                Assert(183, client.Send(unfinished), (name + ": the client should send its unfinished line").c_str());
                // The proxy has read it once the system holds none of it unread.
                program.WaitFor([&] { return UnreadByProgram(ports[0], client.LocalPort()) == 0; }, 30000);
            }
            const std::string clientName =
                "The client 127.0.0.1:" + std::to_string(ports[0]) + ":" + std::to_string(client.LocalPort());
            Assert(184, program.SignalEnded(SIGTERM), (name + ": the program should end at SIGTERM").c_str());
            const std::string& output = program.GetOutput();
            std::string named;
            for (size_t at = output.find(clientName); at != std::string::npos; at = output.find(clientName, at + 1))
                named += output.substr(at, output.find('\n', at) - at) + "\n";
            Assert(185, HoldContains(named, expected) && HoldContains(named, "The proxy is shutting down"),
                   (name +
                    ": the log should name the client the stop ended with the bytes it sent that were not "
                    "passed on (\"" +
                    expected + "\"); rows naming it:\n" + named)
                       .c_str());
        }
    }

    // A client pipelines megabytes of lines into a server that reads slowly (40 KB/s), far
    // more than the proxy passes on at once; then the program is stopped. It ends within the
    // bound of its wait for the server's link (5 s; 20 s for a busy machine), not once the
    // server has taken all that waited for it. The server gets whole lines only, and after the
    // stop no more than the line begun and what the system's buffers held; the log names the
    // client with the lines that were not passed on, each among its commands left open, and
    // none of them reached the server.
    void CheckStoppedBehindSlowServer()
    {
        const std::vector<int> ports = vekCommsTestKit::FreePorts(2);
        SlowServer server(ports[1], 8 * 1024);
        if (!Assert(190, server.IsListening(), "the server should listen"))
            return;
        Child program(*m_folder);
        if (!StartProgram(program, HoldConfiguration({ports[0]}, ports[1], 50, 0), 191))
            return;
        // Lines long enough that those the proxy holds for the server fit in one row of the log.
        const size_t lineLength = 32 * 1024;
        std::string lines;
        for (int tag = 10000; tag < 11000; ++tag)
        {
            const std::string head = std::to_string(tag) + " Get(X(), \"";
            lines += head + std::string(lineLength - head.size() - 4, 'p') + "\")\r\n";
        }
        RawClient client;
        bool blocked = false;
        Assert(192, client.ConnectAndSend(ports[0], ""), "the client should connect");
        HoldSendUntilHeldBack(client.Descriptor(), lines, 1000, 20000, blocked);
        const long unread = UnreadByProgram(ports[0], client.LocalPort());
        Assert(193, unread > 0,
               ("the proxy should hold lines of the client unread behind the server; it holds " +
                std::to_string(unread) + " bytes")
                   .c_str());
        // What the server has and what the system holds for it, with the server not reading
        // meanwhile; it reads on as the program is stopped.
        server.Pause();
        const long held = HeldOnTheWayTo(ports[1]);
        const size_t before = server.GetReceivedSize();
        program.Signal(SIGTERM);
        server.Resume();
        const bool ended = program.WaitEnded(20000);
        if (!ended)
            program.Kill();
        Assert(194, ended && program.GetExitCode() == 0,
               ended ? ("the program should end with 0, not " + std::to_string(program.GetExitCode())).c_str()
                     : "the program should end within 20 s of SIGTERM while the server reads slowly");
        server.ReadFast();
        program.WaitFor([&] { return server.HasEnded(); }, 60000);
        const std::string& received = server.GetReceived();
        Assert(
            195,
            server.HasEnded() && received.size() % lineLength == 0 && lines.compare(0, received.size(), received) == 0,
            ("the server should receive whole lines as the client sent them, then the end of its link; it received " +
             std::to_string(received.size()) + " bytes")
                .c_str());
        // The line begun, and room for what the server read before the program saw the stop.
        const size_t bound = before + static_cast<size_t>(std::max(held, 0L)) + lineLength + 128 * 1024;
        Assert(196, held >= 0 && received.size() <= bound,
               ("after the stop the server should receive no more than the line begun and what the system held (" +
                std::to_string(held) + " bytes); it had " + std::to_string(before) + " bytes, and received " +
                std::to_string(received.size()) + " in all")
                   .c_str());
        const std::string& output = program.GetOutput();
        const std::string clientName =
            "The client 127.0.0.1:" + std::to_string(ports[0]) + ":" + std::to_string(client.LocalPort());
        const size_t at = output.find(clientName + " was ended (The proxy is shutting down): ");
        const std::string row = at == std::string::npos ? std::string() : output.substr(at, output.find('\n', at) - at);
        const size_t listStart = row.find(" not passed on to the I++ server (");
        std::string wrong;
        if (listStart != std::string::npos)
        {
            std::istringstream tags(row.substr(row.find('(', listStart) + 1));
            for (std::string tag; std::getline(tags >> std::ws, tag, ',');)
            {
                tag = tag.substr(0, 5);
                if (received.find(tag + " Get(") != std::string::npos)
                    wrong += " " + tag;
            }
        }
        Assert(197, listStart != std::string::npos && wrong.empty(),
               ("the log should name the client with the lines that were not passed on, none of them received by "
                "the server (" +
                wrong + " were); the row: \"" + row.substr(0, 600) + "\"")
                   .c_str());
        // The client is told that its commands left open, those lines among them, end with its link.
        program.WaitFor([&] { return client.Poll(), client.IsClosed(); }, 10000);
        Assert(198, HoldContains(client.Poll(), "E0000 ! Error(3, 0000, \"The proxy is shutting down\""),
               ("the client should be told why its link ended: " + Visible(client.Poll())).c_str());
    }

    // A client pipelines thousands of short lines, event commands among them, into a server
    // that reads slowly, then stops reading; the program is stopped. The server's link holds
    // thousands of the client's commands, more wait unread: the rows that name the client keep
    // the reason and the counts whole (a row is at most 4096 characters), the tags beyond the
    // first ones counted, and the lines not passed on include its event commands.
    void CheckStoppedWithThousandsOfCommandsOpen()
    {
        const std::vector<int> ports = vekCommsTestKit::FreePorts(2);
        SlowServer server(ports[1], 8 * 1024);
        if (!Assert(200, server.IsListening(), "the server should listen"))
            return;
        Child program(*m_folder);
        if (!StartProgram(program, HoldConfiguration({ports[0]}, ports[1], 50, 0), 201))
            return;
        // Every tenth line an event command, which opens no tag.
        const size_t lineLength = 1024;
        std::string lines;
        for (int i = 0; i < 30000; ++i)
        {
            char tag[16];
            std::snprintf(tag, sizeof tag, i % 10 == 9 ? "E%04d" : "%05d", i % 10 == 9 ? i / 10 : 10000 + i);
            const std::string head = std::string(tag) + " Get(X(), \"";
            lines += head + std::string(lineLength - head.size() - 4, 'p') + "\")\r\n";
        }
        RawClient client;
        bool blocked = false;
        Assert(202, client.ConnectAndSend(ports[0], ""), "the client should connect");
        HoldSendUntilHeldBack(client.Descriptor(), lines, 1000, 30000, blocked);
        server.Pause();
        const bool ended = program.SignalEnded(SIGTERM, 30000);
        Assert(203, ended && program.GetExitCode() == 0,
               ("SIGTERM should end the proxy with code 0: " + program.GetOutput().substr(0, 2000)).c_str());
        const std::string& output = program.GetOutput();
        const std::string clientName =
            "The client 127.0.0.1:" + std::to_string(ports[0]) + ":" + std::to_string(client.LocalPort());
        const auto rowOf = [&output](const std::string& start)
        {
            const size_t at = output.find(start);
            return at == std::string::npos ? std::string() : output.substr(at, output.find('\n', at) - at);
        };
        const std::string open = rowOf(clientName + " was ended with commands open (");
        const std::string notSent = rowOf(clientName + " was ended (The proxy is shutting down): ");
        const auto endsWith = [](const std::string& row, const std::string& end)
        { return row.size() >= end.size() && row.compare(row.size() - end.size(), end.size(), end) == 0; };
        Assert(204,
               open.find(" more): The proxy is shutting down; the ") != std::string::npos &&
                   endsWith(open, " bytes it sent last were not passed on"),
               ("the row of the client's open commands should count the tags beyond the first ones and end with the "
                "reason and the bytes not passed on: \"" +
                open.substr(0, 300) + " ... " + open.substr(open.size() > 300 ? open.size() - 300 : 0) + "\"")
                   .c_str());
        Assert(205, endsWith(notSent, " more)") && notSent.find(", E") != std::string::npos,
               ("the row of the lines not passed on should name the first of them, event commands among them, and "
                "count the others: \"" +
                notSent.substr(0, 300) + " ... " + notSent.substr(notSent.size() > 300 ? notSent.size() - 300 : 0) +
                "\"")
                   .c_str());
    }
};

VEK_REGISTER_UTEST(OrvaneIPPProgramHoldTest);
