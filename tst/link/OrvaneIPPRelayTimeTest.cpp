// The I++ proxy's time rules under clients that are neither on loopback nor quick, through the
// built program with the simulator downstream: a client on another host (behind a pair of
// virtual network devices in a network namespace of the test's own) that reads 10 KB/s behind
// a 20 MB answer is kept; a stop while a client reads slowly behind such an answer ends the
// program within its bound, a quick client getting whole lines and the reason last; a client
// that shuts down its sending side behind a long command gets every answer, and one that then
// resets frees its port at once; a client that comes while the configuration file is moved
// aside or empty is served, and so is the next; after a stop nothing more reaches a client that
// reads slowly or not at all, and none sees a clean end after half a line.

#include "../comms/vekCommsTestKit.h"
#include "../vekOrvaneProgram.h"
#include "OrvaneLinkTestKit.h"
#include "plProcess.h"
#include "vekUTest.h"
#include "vekUTestIPPSimulator.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sched.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

using namespace vekOrvaneProgram;

using OrvaneLinkTestKit::RawClient;

// The simulator's answer to each Get: one data line of this many bytes (a scan's points); so
// many Gets make an answer of 20 MB.
constexpr int kAnswerLineBytes = 4000;
constexpr int kAnswers = 5000;

std::string RelayTimeTag(int number)
{
    const std::string digits = std::to_string(number);
    return std::string(5 - digits.size(), '0') + digits;
}

// The commands of a client behind a 20 MB answer, and that answer as the simulator sends it.
std::string BigCommands()
{
    std::string commands;
    for (int i = 1; i <= kAnswers; ++i)
        commands += RelayTimeTag(i) + " Get(X())\r\n";
    return commands;
}

std::string BigAnswers()
{
    std::string data = "# X(";
    data.resize(kAnswerLineBytes - 1, '1');
    data += ")";
    std::string answers;
    for (int i = 1; i <= kAnswers; ++i)
    {
        const std::string tag = RelayTimeTag(i);
        answers += tag + " &\r\n" + tag + " " + data + "\r\n" + tag + " %\r\n";
    }
    return answers;
}

// Runs a system command quietly; true when it ran and succeeded.
bool RunQuietly(const std::vector<std::string>& arguments)
{
    platform::Process process;
    if (!process.Start(arguments, std::string(), platform::Process::Mode::Pipes))
        return false;
    char buffer[4096];
    const uint64_t end = Ticks() + 10000;
    while (process.GetState() == platform::Process::State::Running && Ticks() < end)
    {
        process.WaitForOutput(50);
        while (process.Read(buffer, sizeof buffer) > 0)
        {
        }
    }
    return process.GetState() == platform::Process::State::Ended && process.GetExitCode() == 0;
}

// A network namespace of the test's own joined to this host by a pair of virtual network
// devices: a socket made inside it reaches the host's end as a client on another machine
// does, over a real link with its own buffers. Removed with everything in it.
class RemoteNetwork
{
public:
    RemoteNetwork()
        : m_name("orvane-relay-" + std::to_string(getpid())), m_hostDevice("orv" + std::to_string(getpid()) + "h"),
          m_farDevice("orv" + std::to_string(getpid()) + "f")
    {
        const int pid = getpid();
        const std::string net = "10.253." + std::to_string((pid / 64) % 256) + ".";
        m_hostAddress = net + std::to_string((pid % 64) * 4 + 1);
        m_farAddress = net + std::to_string((pid % 64) * 4 + 2);
    }
    ~RemoteNetwork()
    {
        if (m_made)
        {
            RunQuietly({"ip", "netns", "del", m_name});
            RunQuietly({"ip", "link", "del", m_hostDevice});
        }
        if (m_home >= 0)
            close(m_home);
    }
    RemoteNetwork(const RemoteNetwork&) = delete;
    RemoteNetwork& operator=(const RemoteNetwork&) = delete;

    // Makes it; false (with the reason) where this system does not let the test make one.
    bool Make(std::string& why)
    {
        m_home = open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
        if (m_home < 0 || !RunQuietly({"ip", "netns", "add", m_name}))
        {
            why = "no network namespace can be made here (the test needs the right to make one and the ip command)";
            return false;
        }
        m_made = true;
        if (!RunQuietly({"ip", "link", "add", m_hostDevice, "type", "veth", "peer", "name", m_farDevice}) ||
            !RunQuietly({"ip", "link", "set", m_farDevice, "netns", m_name}) ||
            !RunQuietly({"ip", "addr", "add", m_hostAddress + "/30", "dev", m_hostDevice}) ||
            !RunQuietly({"ip", "link", "set", m_hostDevice, "up"}) ||
            !RunQuietly(
                {"ip", "netns", "exec", m_name, "ip", "addr", "add", m_farAddress + "/30", "dev", m_farDevice}) ||
            !RunQuietly({"ip", "netns", "exec", m_name, "ip", "link", "set", m_farDevice, "up"}))
        {
            why = "the pair of virtual network devices could not be made";
            return false;
        }
        // A delay as between machines, where the system has it.
        m_delayed = RunQuietly({"tc", "qdisc", "add", "dev", m_hostDevice, "root", "netem", "delay", "20ms"});
        return true;
    }
    bool IsDelayed() const { return m_delayed; }
    const std::string& HostAddress() const { return m_hostAddress; }
    // Connects the client from inside the namespace to the host's end.
    bool Connect(RawClient& client, int port, const std::string& text)
    {
        const int far = open(("/run/netns/" + m_name).c_str(), O_RDONLY | O_CLOEXEC);
        if (far < 0)
            return false;
        const bool entered = setns(far, CLONE_NEWNET) == 0;
        close(far);
        if (!entered)
            return false;
        const bool connected = client.ConnectAndSendTo(m_hostAddress, port, text);
        return setns(m_home, CLONE_NEWNET) == 0 && connected;
    }

private:
    std::string m_name;
    std::string m_hostDevice;
    std::string m_farDevice;
    std::string m_hostAddress;
    std::string m_farAddress;
    int m_home = -1;
    bool m_made = false;
    bool m_delayed = false;
};

// The program as the proxy on a port of every address, the simulator downstream.
class Relay
{
public:
    explicit Relay(const std::string& name) : m_folder(name), m_program(m_folder), m_simulator(VEK_IPPSIM) {}
    // With `plugInRules`, lines go through the pass-through plug-in, which follows them.
    bool Start(const std::vector<std::string>& simulatorOptions, const char* plugInRules = nullptr)
    {
        const std::vector<int> ports = vekCommsTestKit::FreePorts(2);
        m_port = ports[0];
        if (!m_simulator.Start(ports[1], simulatorOptions))
            return false;
        std::string configuration = ProxyConfiguration(m_port, ports[1]);
        if (plugInRules != nullptr)
        {
            const std::string rules = m_folder.File("plug-in-rules.txt");
            WriteText(rules, plugInRules);
            setenv("VEK_PASSTHROUGH_RULES", rules.c_str(), 1);
            configuration.replace(configuration.find("RETRY=0"), 7,
                                  std::string("RETRY=0\nPlugIn1=") + VEK_PASSTHROUGH_PLUGIN);
        }
        m_folder.WriteConfiguration(configuration);
        const bool started =
            m_program.Start({}) && m_program.WaitReady() && m_program.WaitOutput("Started listening", 30000);
        unsetenv("VEK_PASSTHROUGH_RULES");
        return started;
    }
    int Port() const { return m_port; }
    Child& Program() { return m_program; }
    Folder& Files() { return m_folder; }

private:
    Folder m_folder;
    Child m_program;
    vekUTestIPPSimulator m_simulator;
    int m_port = 0;
};

// Whether `got` is the start of `whole`.
bool IsStartOf(const std::string& got, const std::string& whole)
{
    return got.size() <= whole.size() && whole.compare(0, got.size(), got) == 0;
}

// Where `got` first parts from the start of `whole`, with the bytes there, for a failure's text.
std::string FirstDifference(const std::string& got, const std::string& whole)
{
    size_t at = 0;
    while (at < got.size() && at < whole.size() && got[at] == whole[at])
        ++at;
    const size_t from = at < 60 ? 0 : at - 60;
    return " (first difference at byte " + std::to_string(at) + " of " + std::to_string(got.size()) + ": got \"" +
           OrvaneLinkTestKit::Visible(got.substr(from, 120)) + "\", expected \"" +
           OrvaneLinkTestKit::Visible(whole.substr(from, 120)) + "\")";
}

// Whether what a client got before the reason is the answers' start in whole lines, then,
// where `refusals` are told (lines that waited for a plug-in), only the refusals of the lines
// that still waited in the proxy when it stopped, each under its own tag, in order up to the
// last command: no answer follows a refusal. Else `why` says where it parts from that.
bool IsAnswersThenRefusals(const std::string& got, const std::string& whole, bool refusals, std::string& why)
{
    const std::string refusal = " ! Error(3, 0000, \"Stopped\", \"";
    size_t refused = got.size();
    for (size_t at = 0; refusals && at < got.size();)
    {
        if (at + 5 <= got.size() && got.compare(at + 5, refusal.size(), refusal) == 0)
        {
            refused = at;
            break;
        }
        const size_t end = got.find('\n', at);
        at = end == std::string::npos ? got.size() : end + 1;
    }
    const std::string answers = got.substr(0, refused);
    if (!IsStartOf(answers, whole) || (refused < got.size() && refused > 0 && got[refused - 1] != '\n'))
    {
        why =
            "what comes before the refusals is not the answers' start in whole lines" + FirstDifference(answers, whole);
        return false;
    }
    int next = -1;
    for (size_t at = refused, end; at < got.size(); at = end + 2)
    {
        end = got.find("\r\n", at);
        const std::string line = got.substr(at, end == std::string::npos ? std::string::npos : end - at);
        const int tag = line.size() > 5 ? std::atoi(line.substr(0, 5).c_str()) : -1;
        if (end == std::string::npos || line.size() <= 5 || line.compare(5, refusal.size(), refusal) != 0 ||
            (next >= 0 && tag != next))
        {
            why = "at byte " + std::to_string(at) + ", behind the refusals, comes \"" +
                  OrvaneLinkTestKit::Visible(line.substr(0, 120)) + "\"" +
                  (next >= 0 ? ", not the refusal of " + RelayTimeTag(next) : std::string());
            return false;
        }
        next = tag + 1;
    }
    if (next >= 0 && next != kAnswers + 1)
    {
        why = "the refusals end at " + RelayTimeTag(next - 1) + ", not at the last command";
        return false;
    }
    return true;
}

// How a client's link ended, as its own end saw it.
enum class LinkEnd
{
    Open,  // bytes still come, or may
    Clean, // the end of the stream
    Reset  // a reset (or another failure)
};

// Reads at most `limit` bytes of what waits on the client's end into `got`, without waiting;
// answers how the link stands then.
LinkEnd ReadSome(RawClient& client, size_t limit, std::string& got)
{
    char buffer[4096];
    for (size_t taken = 0; taken < limit;)
    {
        const ssize_t n = recv(client.Descriptor(), buffer, std::min(sizeof buffer, limit - taken), MSG_DONTWAIT);
        if (n > 0)
        {
            got.append(buffer, static_cast<size_t>(n));
            taken += static_cast<size_t>(n);
            continue;
        }
        if (n == 0)
            return LinkEnd::Clean;
        return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? LinkEnd::Open : LinkEnd::Reset;
    }
    return LinkEnd::Open;
}

} // namespace

class OrvaneIPPRelayTimeTest : public vekUTest
{
public:
    bool Run() override
    {
        RemoteReaderIsKept();
        StopWithReaderIsBounded();
        HalfClosedClientKeepsLongCommand();
        PortOutlivesConfigurationGone();
        HalfClosedClientResetFreesPort();
        StopLeavesNoHalfLine();
        return HasPassed();
    }

private:
    // A client on another host reading 10 KB/s behind a 20 MB answer: its system opens its
    // receive window only in large steps, seconds apart, while it reads all the time.
    void RemoteReaderIsKept()
    {
        RemoteNetwork network;
        std::string why;
        if (!network.Make(why))
        {
            AddNote(("The reader on another host was not tried: " + why).c_str());
            return;
        }
        if (!network.IsDelayed())
            AddNote("The link to the reader on another host has no added delay (no netem here)");
        Relay relay("OrvaneIPPRelayTimeTestRemote");
        if (!Assert(1, relay.Start({"-longline", "Get", std::to_string(kAnswerLineBytes)}),
                    "The proxy and the simulator should start"))
            return;
        RawClient client;
        if (!Assert(2, network.Connect(client, relay.Port(), BigCommands()),
                    "The client on the other host should connect"))
            return;
        constexpr int kReadSeconds = 60;
        constexpr int kTickMilliseconds = 100;
        constexpr size_t kBytesPerTick = 1000;
        for (int tick = 0; tick < kReadSeconds * 1000 / kTickMilliseconds && !client.IsClosed(); ++tick)
        {
            client.PollSome(kBytesPerTick);
            relay.Program().WaitFor([] { return false; }, kTickMilliseconds);
        }
        const size_t slowly = client.PollSome(kBytesPerTick).size();
        // Proof that it read all along (half its pace, for a busy machine).
        Assert(3, slowly >= kReadSeconds * kBytesPerTick * 1000 / kTickMilliseconds / 2,
               ("The reader on another host got only " + std::to_string(slowly) + " bytes").c_str());
        // Then it reads quickly: one that was cut off meanwhile gets the rest of the line it
        // had begun and the reason, one that was kept gets every answer.
        const std::string whole = BigAnswers();
        relay.Program().WaitFor([&] { return client.Poll().size() >= whole.size() || client.IsClosed(); }, 60000);
        const std::string& got = client.Poll();
        Assert(4, got == whole,
               ("The reader on another host was cut after " + std::to_string(slowly) +
                " bytes read at 10 KB/s (it got " + std::to_string(got.size()) + " of " + std::to_string(whole.size()) +
                " bytes): " + OrvaneLinkTestKit::Visible(got.substr(got.size() - std::min<size_t>(got.size(), 240))))
                   .c_str());
    }

    // SIGTERM 3 s after a client behind a 20 MB answer began to read: the program ends within
    // the bound the README names (the server's link 5 s, the clients' last bytes 5 s) whatever
    // the client reads; a quick one gets whole lines and the reason last, a slow one has what
    // it got, byte for byte.
    void StopWithReaderIsBounded()
    {
        struct Case
        {
            const char* name;
            size_t bytesPerTick; // every 100 ms; 0: all that waits
            int check;
        };
        const Case cases[] = {
            {"a client reading 20 KB/s", 2000, 20},
            {"a client reading 100 KB/s", 10000, 26},
            {"a client reading at once", 0, 32},
        };
        const std::string whole = BigAnswers();
        const std::string farewellStart = "E0000 ! Error(3, 0000, \"";
        for (const Case& row : cases)
        {
            Relay relay("OrvaneIPPRelayTimeTestStop");
            if (!Assert(row.check, relay.Start({"-longline", "Get", std::to_string(kAnswerLineBytes)}),
                        "The proxy and the simulator should start"))
                continue;
            RawClient client;
            if (!Assert(row.check + 1, client.ConnectAndSend(relay.Port(), BigCommands()), "The client should connect"))
                continue;
            // Reads at the row's pace, looked at every few milliseconds.
            uint64_t last = 0;
            const uint64_t reading = Ticks();
            const auto read = [&]
            {
                if (row.bytesPerTick == 0)
                    client.Poll();
                else if (Ticks() - last >= 100)
                {
                    client.PollSome(row.bytesPerTick);
                    last = Ticks();
                }
            };
            relay.Program().WaitFor([&] { return read(), Ticks() - reading >= 3000; }, 10000);
            const uint64_t stop = Ticks();
            relay.Program().Signal(SIGTERM);
            constexpr int kStopBoundMilliseconds = 10000;
            constexpr int kMarginMilliseconds = 10000;
            const bool ended = relay.Program().WaitFor([&] { return read(), !relay.Program().IsRunning(); },
                                                       kStopBoundMilliseconds + kMarginMilliseconds);
            const double seconds = static_cast<double>(Ticks() - stop) / 1000.0;
            char note[160];
            std::snprintf(note, sizeof note, "%s: the program ended %.1f s after SIGTERM, the client having %zu bytes",
                          row.name, seconds, client.PollSome(0).size());
            AddNote(note);
            if (!Assert(row.check + 2, ended,
                        (std::string(row.name) + ": the program did not end within its bound after SIGTERM").c_str()))
            {
                relay.Program().Kill();
                continue;
            }
            if (row.bytesPerTick != 0)
            {
                const std::string& got = client.Poll();
                const size_t farewell = got.find(farewellStart);
                Assert(
                    row.check + 3, IsStartOf(got.substr(0, farewell), whole),
                    (std::string(row.name) + ": what the client got is not the answers' start byte for byte").c_str());
                continue;
            }
            relay.Program().WaitFor([&] { return client.Poll(), client.IsClosed(); }, 30000);
            const std::string& got = client.Poll();
            const size_t farewell = got.rfind(farewellStart);
            Assert(row.check + 4,
                   farewell != std::string::npos && farewell > 0 && got[farewell - 1] == '\n' &&
                       got.find("\r\n", farewell) == got.size() - 2,
                   (std::string(row.name) + ": the client did not get the reason as its last, whole line: " +
                    OrvaneLinkTestKit::Visible(got.substr(got.size() - std::min<size_t>(got.size(), 200))))
                       .c_str());
            Assert(row.check + 5, farewell != std::string::npos && IsStartOf(got.substr(0, farewell), whole),
                   (std::string(row.name) + ": the lines before the reason are not the answers' start, whole").c_str());
        }
    }

    // A client sends three commands, the second a long one (acknowledged at once, its data and
    // completion 12 s later), and shuts down its sending side at once, as nc -N does: it is
    // kept while it reads, and gets all nine lines.
    void HalfClosedClientKeepsLongCommand()
    {
        Relay relay("OrvaneIPPRelayTimeTestHalfClosed");
        if (!Assert(40, relay.Start({}), "The proxy and the simulator should start"))
            return;
        RawClient client;
        if (!Assert(41,
                    client.ConnectAndSend(relay.Port(), "00001 Get(X())\r\n00002 Later(12000)\r\n00003 Get(Y())\r\n") &&
                        client.FinishSending(),
                    "The client should connect, send and shut down its sending side"))
            return;
        relay.Program().WaitFor([&] { return client.Poll(), client.IsClosed(); }, 60000);
        const std::string& got = client.Poll();
        std::vector<std::string> lines;
        for (size_t at = 0, end; (end = got.find("\r\n", at)) != std::string::npos; at = end + 2)
            lines.push_back(got.substr(at, end - at));
        const std::vector<std::string> expected = {"00001 &", "00001 #", "00001 %", "00002 &", "00002 # Later(12000)",
                                                   "00002 %", "00003 &", "00003 #", "00003 %"};
        bool matching = lines.size() == expected.size();
        for (size_t i = 0; matching && i < lines.size(); ++i)
            matching = lines[i].compare(0, expected[i].size(), expected[i]) == 0;
        Assert(42, matching,
               ("The half-closed client did not get its nine lines: " + OrvaneLinkTestKit::Visible(got)).c_str());
        Assert(43, client.IsClosed(), "The half-closed client's link was not ended once its answers were out");
    }

    // The configuration file moved aside (an operator editing it) or emptied (a writer that
    // truncates first) while the proxy listens: a client that comes then is served, and once
    // the file is back so is the next client on that port.
    void PortOutlivesConfigurationGone()
    {
        struct Case
        {
            const char* name;
            bool emptied; // false: moved aside
            int check;
        };
        const Case cases[] = {
            {"the configuration file moved aside", false, 50},
            {"the configuration file emptied", true, 56},
        };
        for (const Case& row : cases)
        {
            Relay relay("OrvaneIPPRelayTimeTestConfigGone");
            if (!Assert(row.check, relay.Start({}), "The proxy and the simulator should start"))
                continue;
            const std::string file = relay.Files().File("Orvane.cfg");
            const std::string aside = file + ".aside";
            std::ifstream kept(file, std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
            const bool moved =
                row.emptied ? (WriteText(file, std::string()), true) : std::rename(file.c_str(), aside.c_str()) == 0;
            if (!Assert(row.check + 1, moved, (std::string(row.name) + ": the file could not be changed").c_str()))
                continue;
            const auto served = [&](RawClient& client, const std::string& tag)
            {
                const std::string done = tag + " %\r\n";
                relay.Program().WaitFor(
                    [&] { return client.Poll().find(done) != std::string::npos || client.IsClosed(); }, 30000);
                return client.Poll().find(done) != std::string::npos;
            };
            RawClient during;
            Assert(row.check + 2, during.ConnectAndSend(relay.Port(), "00001 Get(X())\r\n") && served(during, "00001"),
                   (std::string(row.name) + ": the client that came meanwhile was not served; it got \"" +
                    OrvaneLinkTestKit::Visible(during.Poll()) + "\"")
                       .c_str());
            during.Close();
            if (row.emptied)
                WriteText(file, text);
            else
                std::rename(aside.c_str(), file.c_str());
            RawClient after;
            Assert(row.check + 3, after.ConnectAndSend(relay.Port(), "00002 Get(X())\r\n") && served(after, "00002"),
                   (std::string(row.name) + ": the client after the file was back was not served; it got \"" +
                    OrvaneLinkTestKit::Visible(after.Poll()) + "\"")
                       .c_str());
        }
    }

    // A client sends a long command and shuts down its sending side, as nc -N does; once the
    // command is acknowledged it resets its connection. Nothing more is read from it, so only
    // the connection's own state shows that it is gone: the port is freed then, and the log
    // says it left with the command open, not that it sent no more and was waited for.
    void HalfClosedClientResetFreesPort()
    {
        struct Case
        {
            const char* name;
            const char* commands;
            const char* ack; // the acknowledgement the client waits for before it resets
            const char* open;
            int check;
        };
        const Case cases[] = {
            {"a half-closed client with one long command", "00001 Later(12000)\r\n", "00001 &\r\n", "00001", 60},
            {"a half-closed client with a long command and one behind it",
             "00001 Get(X())\r\n00002 Later(12000)\r\n00003 Get(Y())\r\n", "00002 &\r\n", "00002, 00003", 65},
        };
        // The simulator serves the next client once the long command of the one before has run.
        for (const Case& row : cases)
        {
            Relay relay("OrvaneIPPRelayTimeTestHalfClosedReset");
            if (!Assert(row.check, relay.Start({}), "The proxy and the simulator should start"))
                continue;
            RawClient client;
            if (!Assert(row.check + 1, client.ConnectAndSend(relay.Port(), row.commands) && client.FinishSending(),
                        (std::string(row.name) + ": the client should connect, send and shut down its sending side")
                            .c_str()))
                continue;
            const std::string ack = row.ack;
            if (!Assert(row.check + 2,
                        relay.Program().WaitFor(
                            [&] { return client.Poll().find(ack) != std::string::npos || client.IsClosed(); }, 30000) &&
                            !client.IsClosed(),
                        (std::string(row.name) +
                         ": the long command was not acknowledged: " + OrvaneLinkTestKit::Visible(client.Poll()))
                            .c_str()))
                continue;
            const std::string name =
                "127.0.0.1:" + std::to_string(relay.Port()) + ":" + std::to_string(client.LocalPort());
            client.Reset();
            const std::string left = "The client " + name + " left with commands open (" + row.open + ")";
            const std::string waited = "The client " + name + " sends no more";
            // At once: well before the 10 s a silent half-closed client is waited for, however
            // busy the machine.
            constexpr int kAtOnceMilliseconds = 8000;
            relay.Program().WaitFor(
                [&]
                {
                    const std::string& output = relay.Program().GetOutput();
                    return output.find(left) != std::string::npos || output.find(waited) != std::string::npos;
                },
                kAtOnceMilliseconds);
            const std::string& output = relay.Program().GetOutput();
            Assert(row.check + 3, output.find(left) != std::string::npos && output.find(waited) == std::string::npos,
                   (std::string(row.name) + ": the log should say at once that the client that reset left with \"" +
                    row.open + "\" open; it says: " +
                    output.substr(output.find("The client " + name) == std::string::npos
                                      ? output.size()
                                      : output.find("The client " + name)))
                       .c_str());
            RawClient next;
            const auto served = [&]
            {
                relay.Program().WaitFor(
                    [&] { return next.Poll().find("00009 %\r\n") != std::string::npos || next.IsClosed(); }, 30000);
                return next.Poll().find("00009 %\r\n") != std::string::npos;
            };
            Assert(row.check + 4, next.ConnectAndSend(relay.Port(), "00009 Get(X())\r\n") && served(),
                   (std::string(row.name) + ": the next client on the port was not served; it got \"" +
                    OrvaneLinkTestKit::Visible(next.Poll()) + "\"")
                       .c_str());
        }
    }

    // SIGTERM while a client behind a 20 MB answer has a small receive buffer and reads slowly
    // or not at all: once the program has ended, nothing more reaches that client, and what it
    // got ends either with the reason as a whole last line and the end of the stream, or with a
    // reset; never a clean end after half a line. A quick client gets whole lines and the
    // reason last; lines of its that still waited for a plug-in then are refused just before
    // the reason, never ahead of an answer of an earlier command (through a plug-in that takes
    // a while for each line, most of them wait when the stop comes), and without a plug-in none
    // is refused: the reason ends them.
    void StopLeavesNoHalfLine()
    {
        struct Case
        {
            const char* name;
            int receiveBuffer;   // 0: the system's
            size_t bytesPerTick; // every 100 ms while the program runs and after; 0: all that waits
            bool readsBefore;    // false: it reads nothing until the program has ended
            const char* plugInRules; // the pass-through plug-in's rules; none: no plug-in
            int check;
        };
        const Case cases[] = {
            {"a client that has stopped reading", 4096, 0, false, nullptr, 70},
            {"a client reading 20 KB/s with a small receive buffer", 4096, 2000, true, nullptr, 80},
            {"a client reading at once", 0, 0, true, nullptr, 90},
            // The stop drops the lines still waiting only when it comes while the plug-in takes
            // lines in one turn of the loop, about every other time: three tries.
            {"a client reading at once through a plug-in that takes 1 ms a line (first try)", 0, 0, true,
             "command :: Get :: pause :: 1\n", 100},
            {"a client reading at once through a plug-in that takes 1 ms a line (second try)", 0, 0, true,
             "command :: Get :: pause :: 1\n", 110},
            {"a client reading at once through a plug-in that takes 1 ms a line (third try)", 0, 0, true,
             "command :: Get :: pause :: 1\n", 120},
        };
        const std::string whole = BigAnswers();
        const std::string farewellStart = "E0000 ! Error(3, 0000, \"";
        // After the program has ended, the slow reader reads on at its pace this long.
        constexpr int kAfterMilliseconds = 10000;
        // Far more than a system holds for a client with a small receive buffer: one that read
        // nothing before the end and gets more came by the system sending on after the end.
        constexpr size_t kHeldAtEndBytes = 256 * 1024;
        for (const Case& row : cases)
        {
            Relay relay("OrvaneIPPRelayTimeTestStopEnds");
            if (!Assert(row.check, relay.Start({"-longline", "Get", std::to_string(kAnswerLineBytes)}, row.plugInRules),
                        "The proxy and the simulator should start"))
                continue;
            RawClient client;
            client.SetReceiveBuffer(row.receiveBuffer);
            if (!Assert(row.check + 1, client.ConnectAndSend(relay.Port(), BigCommands()), "The client should connect"))
                continue;
            std::string got;
            LinkEnd end = LinkEnd::Open;
            uint64_t last = 0;
            const auto read = [&]
            {
                if (end != LinkEnd::Open || (row.bytesPerTick != 0 && Ticks() - last < 100))
                    return;
                end = ReadSome(client, row.bytesPerTick == 0 ? SIZE_MAX : row.bytesPerTick, got);
                last = Ticks();
            };
            const uint64_t reading = Ticks();
            relay.Program().WaitFor(
                [&]
                {
                    if (row.readsBefore)
                        read();
                    return Ticks() - reading >= 3000;
                },
                10000);
            relay.Program().Signal(SIGTERM);
            const bool ended = relay.Program().WaitFor(
                [&]
                {
                    if (row.readsBefore)
                        read();
                    return !relay.Program().IsRunning();
                },
                30000);
            if (!Assert(row.check + 2, ended,
                        (std::string(row.name) + ": the program did not end within its bound after SIGTERM").c_str()))
            {
                relay.Program().Kill();
                continue;
            }
            const uint64_t exited = Ticks();
            while (end == LinkEnd::Open && Ticks() - exited < kAfterMilliseconds)
            {
                read();
                relay.Program().WaitFor([] { return false; }, 20);
            }
            const char* ending = end == LinkEnd::Open    ? "nothing yet"
                                 : end == LinkEnd::Clean ? "a clean end"
                                                         : "a reset";
            Assert(row.check + 3, end != LinkEnd::Open,
                   (std::string(row.name) + ": bytes still reached the client " +
                    std::to_string(kAfterMilliseconds / 1000) + " s after the program had ended (it has " +
                    std::to_string(got.size()) + " bytes)")
                       .c_str());
            const size_t farewell = got.rfind(farewellStart);
            // The reason may be all it got: a server slow to answer leaves nothing ahead of it.
            std::string parted;
            const size_t before = farewell == std::string::npos ? got.size() : farewell;
            const bool inOrder =
                IsAnswersThenRefusals(got.substr(0, before), whole, row.plugInRules != nullptr, parted);
            const bool wholeWithReason = farewell != std::string::npos &&
                                         (farewell == 0 || got[farewell - 1] == '\n') &&
                                         got.find("\r\n", farewell) == got.size() - 2 && inOrder;
            Assert(row.check + 4, end != LinkEnd::Clean || wholeWithReason,
                   (std::string(row.name) + ": the link ended cleanly after " + std::to_string(got.size()) +
                    " bytes that do not end with the reason as a whole last line: " +
                    OrvaneLinkTestKit::Visible(got.substr(got.size() - std::min<size_t>(got.size(), 200))))
                       .c_str());
            Assert(row.check + 5, inOrder,
                   (std::string(row.name) +
                    ": what the client got is not the answers' start byte for byte, then the refusals of its "
                    "lines not sent: " +
                    parted)
                       .c_str());
            if (!row.readsBefore)
                Assert(row.check + 7, got.size() <= kHeldAtEndBytes,
                       (std::string(row.name) + ": it got " + std::to_string(got.size()) +
                        " bytes after the program had ended, more than its system could hold then")
                           .c_str());
            if (row.receiveBuffer == 0 && row.bytesPerTick == 0)
                Assert(row.check + 6, end == LinkEnd::Clean && wholeWithReason,
                       (std::string(row.name) +
                        ": the quick client should get whole lines and the reason last, then "
                        "the end; it got " +
                        ending + " after: " +
                        OrvaneLinkTestKit::Visible(got.substr(got.size() - std::min<size_t>(got.size(), 200))))
                           .c_str());
        }
    }
};

VEK_REGISTER_UTEST(OrvaneIPPRelayTimeTest);
