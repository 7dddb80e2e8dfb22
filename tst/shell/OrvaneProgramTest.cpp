// orvane as a process on test configurations, offscreen, in a folder of its own, with the I++
// server simulator downstream: a session through the proxy with the connections tree it
// reports, a client that closes and one that comes again, SIGTERM in the middle of a
// session, the machine types by name in any case, configurations that cannot serve (exit
// code 2 and a message naming the fault, on standard error and in the log), a client port
// in use (exit code 4), the shipped default configuration with a user's file in its place,
// stop signals at a spread of moments early in the start-up, and SIGHUP or SIGINT ignored at
// the start staying ignored.

#include "../comms/vekCommsTestKit.h"
#include "../link/OrvaneLinkTestKit.h"
#include "../vekOrvaneProgram.h"
#include "vekUTest.h"
#include "vekUTestIPPSimulator.h"

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace vekOrvaneProgram;

using OrvaneLinkTestKit::RawClient;

// Whether the process has taken the signal `number` in hand (a handler of its own); false once
// it has ended.
bool CatchesSignal(int pid, int number)
{
    std::istringstream status(ReadText("/proc/" + std::to_string(pid) + "/status"));
    for (std::string line; std::getline(status, line);)
        if (line.rfind("SigCgt:", 0) == 0)
            return (std::stoull(line.substr(7), nullptr, 16) >> (number - 1) & 1) != 0;
    return false;
}

// Whether the process leaves the signal `number` ignored; false once it has ended.
bool IgnoresSignal(int pid, int number)
{
    std::istringstream status(ReadText("/proc/" + std::to_string(pid) + "/status"));
    for (std::string line; std::getline(status, line);)
        if (line.rfind("SigIgn:", 0) == 0)
            return (std::stoull(line.substr(7), nullptr, 16) >> (number - 1) & 1) != 0;
    return false;
}

// Polls the client until it has received `text`, the link closed or the time passed.
bool WaitText(RawClient& client, const std::string& text, int milliseconds)
{
    const uint64_t end = Ticks() + static_cast<uint64_t>(milliseconds);
    while (client.Poll().find(text) == std::string::npos) {
        if (client.IsClosed() || Ticks() > end)
            return false;
        Sleep(5);
    }
    return true;
}

bool WaitClosed(RawClient& client, int milliseconds)
{
    const uint64_t end = Ticks() + static_cast<uint64_t>(milliseconds);
    for (client.Poll(); !client.IsClosed() && Ticks() <= end; client.Poll())
        Sleep(5);
    return client.IsClosed();
}

// The last "Connections:" line the program wrote.
std::string LastTree(const std::string& output)
{
    const size_t at = output.rfind("Connections:");
    if (at == std::string::npos)
        return std::string();
    const size_t end = output.find('\n', at);
    return output.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

struct EarlyStop
{
    const char* what;
    bool serving; // a configuration that serves; otherwise one refused with code 2
    int exitCode; // the code once the signal is caught
};

struct BadConfiguration
{
    const char* what;
    std::string text;        // Orvane.cfg; empty: none at all
    std::string message;     // what standard error must say
};

} // namespace

class OrvaneProgramTest : public vekUTest
{
public:
    bool Run() override
    {
        Folder folder("OrvaneProgramTest");
        if (!Assert(1, folder.IsValid(), "no program folder"))
            return false;
        m_folder = &folder;
        CheckSession();
        CheckTermDuringSession();
        CheckMachineTypes();
        CheckBadConfigurations();
        CheckPortInUse();
        CheckDefaultConfiguration();
        CheckEarlyStopSignals();
        CheckStopSignalsFromFirstMoment();
        CheckStopSignalsIgnoredAtStart();
        return HasPassed();
    }

private:
    Folder* m_folder = nullptr;

    bool StartReady(Child& child, int check, const char* what, const std::vector<std::string>& words = {})
    {
        child.Start(words);
        const bool ready = child.WaitReady() && child.WaitOutput("Started listening", 30000);
        if (!Assert(check, ready, (std::string(what) + "; output: " + child.GetOutput()).c_str()))
            child.Kill();
        return ready;
    }

    void CheckSession()
    {
        const std::vector<int> ports = vekCommsTestKit::FreePorts(2);
        vekUTestIPPSimulator simulator(VEK_IPPSIM);
        if (!Assert(10, simulator.Start(ports[1]), "the simulator should start"))
            return;
        m_folder->WriteConfiguration(ProxyConfiguration(ports[0], ports[1]));
        Child program(*m_folder);
        if (!StartReady(program, 11, "the proxy should start and listen"))
            return;

        const std::string port = std::to_string(ports[0]);
        {
            RawClient client;
            Assert(12, client.ConnectAndSend(ports[0], "00001 StartSession()\r\n00002 GetDMEVersion()\r\n"),
                   "a client should connect to the proxy");
            const bool answered = WaitText(client, "00002 %\r\n", 10000);
            Assert(13, answered && client.Poll() == "00001 &\r\n00001 %\r\n00002 &\r\n00002 # DMEVersion(\"1.7\")\r\n00002 %\r\n",
                   ("the simulator's answers should come back through the proxy unchanged: " + client.Poll()).c_str());

            const std::string peer = std::to_string(client.LocalPort());
            const std::string clientBranch = "Connections/Clients/127.0.0.1:" + port + ":" + peer;
            program.WaitOutput(clientBranch + "/Peer/Port: " + peer, 30000);
            const std::string tree = LastTree(program.GetOutput());
            Assert(14, tree.find("Connections/Server/Connected/127.0.0.1:" + port) != std::string::npos,
                   ("the tree should list the connection below Connected: " + tree).c_str());
            Assert(15, tree.find("/Listeners/Port: " + port) != std::string::npos,
                   ("the tree should list the listening port: " + tree).c_str());
            Assert(16, tree.find(clientBranch + "/Socket/127.0.0.1 | " + clientBranch + "/Socket/Port: " + port +
                                 " | " + clientBranch + "/Peer/127.0.0.1 | " + clientBranch + "/Peer/Port: " + peer) !=
                           std::string::npos,
                   ("the client's branch should hold its socket and its peer: " + tree).c_str());
            // The log's echo goes out in batches: wait for it rather than read it beside the tree.
            Assert(17, program.WaitOutput("Client connected", 30000),
                   "the command log should show the client");

            client.Close();
            const bool gone = program.WaitFor(
                [&] { return LastTree(program.GetOutput()).find(clientBranch) == std::string::npos; }, 30000);
            Assert(18, gone, ("a client that closed should leave no branch: " + LastTree(program.GetOutput())).c_str());
        }
        {
            // The listener opens again for the next client.
            bool connected = false;
            std::string received;
            for (int i = 0; i < 100 && !connected; ++i) {
                RawClient again;
                connected = again.ConnectAndSend(ports[0], "00003 GetDMEVersion()\r\n") && WaitText(again, "00003 %\r\n", 3000);
                received = again.Poll();
                if (!connected)
                    Sleep(50);
            }
            Assert(19, connected, ("a second client should be served after the first left: " + received).c_str());
        }
        const bool ended = program.SignalEnded(SIGTERM);
        Assert(20, ended && program.GetExitCode() == 0, ("SIGTERM should end the proxy with code 0: " + program.GetOutput()).c_str());
    }

    void CheckTermDuringSession()
    {
        const std::vector<int> ports = vekCommsTestKit::FreePorts(2);
        vekUTestIPPSimulator simulator(VEK_IPPSIM);
        if (!Assert(30, simulator.Start(ports[1], {"-nocomplete", "Home"}), "the simulator should start"))
            return;
        m_folder->WriteConfiguration(ProxyConfiguration(ports[0], ports[1]));
        Child program(*m_folder);
        if (!StartReady(program, 31, "the proxy should start"))
            return;
        RawClient client;
        client.ConnectAndSend(ports[0], "00001 StartSession()\r\n00002 Home()\r\n");
        const bool pending = WaitText(client, "00002 &\r\n", 10000);
        Assert(32, pending && Exists("vekOrvaneConnected"), "Home should be acknowledged and left running, with the link polling");

        const bool ended = program.SignalEnded(SIGTERM);
        Assert(33, ended && program.GetExitCode() == 0,
               ("SIGTERM in the middle of a session should end the proxy with code 0: " + program.GetOutput()).c_str());
        Assert(34, WaitClosed(client, 5000), "the client's link should be closed");
        Assert(35, !Exists("Orvane_READY") && !Exists("Orvane_LISTENING") && !Exists("vekOrvaneRunning") &&
                       !Exists("vekOrvaneConnected"),
               "every named mutex of the program should be released");
        Assert(36, simulator.IsRunning(), "the downstream server should see only its client go");
    }

    void CheckMachineTypes()
    {
        const std::vector<int> ports = vekCommsTestKit::FreePorts(2);
        const char* const types[] = {"i++", "ipp", "GAGE"};
        int check = 40;
        for (const char* type : types) {
            std::string text = ProxyConfiguration(ports[0], ports[1]);
            text.replace(text.find("MachineType=IPP"), 15, std::string("MachineType=") + type);
            text.replace(text.find("[IPP]"), 5, std::string("[") + type + "]");
            m_folder->WriteConfiguration(text);
            Child program(*m_folder);
            const bool ready = StartReady(program, check++, (std::string("the type ") + type + " should serve").c_str());
            Assert(check++, ready && program.GetOutput().find(std::string("Interface Active: ") + type) != std::string::npos,
                   ("the interface should carry the configured type name: " + program.GetOutput()).c_str());
            // The proxies' window: the report page, the command log, "Show Last Report".
            Assert(check + 200, ready && program.GetOutput().find("Pages: Analysis, Advanced | Commands\n") != std::string::npos &&
                                   program.GetOutput().find("Menu: File: Connect, Import..., Export..., -, Exit | View: Show "
                                                            "Last Report | Help: About...\n") != std::string::npos,
                   (std::string(type) + ": the pages and the menu of a proxy type: " + program.GetOutput()).c_str());
            if (ready)
                program.SignalEnded(SIGTERM);
        }
        // The Mill link's window: the Milling page before the command log, no View menu, no
        // Import or Export.
        std::string text = ProxyConfiguration(ports[0], ports[1]);
        text.replace(text.find("MachineType=IPP"), 15, "MachineType=Mill");
        text.replace(text.find("[IPP]"), 5, "[Mill]");
        m_folder->WriteConfiguration(text);
        Child mill(*m_folder);
        mill.Start({});
        const bool started = mill.WaitReady() && mill.WaitOutput("Menu: ", 30000);
        if (!Assert(250, started, ("the Mill link should start: " + mill.GetOutput()).c_str()))
            mill.Kill();
        else {
            Assert(251, mill.GetOutput().find("Pages: Advanced | Milling, Commands\n") != std::string::npos &&
                            mill.GetOutput().find("Menu: File: Connect, -, Exit | Help: About...\n") != std::string::npos,
                   ("Mill: the pages and the menu of the Mill link: " + mill.GetOutput()).c_str());
            mill.SignalEnded(SIGTERM);
        }
    }

    void CheckBadConfigurations()
    {
        const std::vector<int> ports = vekCommsTestKit::FreePorts(2);
        const std::string good = ProxyConfiguration(ports[0], ports[1]);
        auto with = [&](const std::string& from, const std::string& to) {
            std::string text = good;
            text.replace(text.find(from), from.size(), to);
            return text;
        };
        const std::string logs = m_folder->File("logs");
        fs::create_directories(logs);
        const BadConfiguration rows[] = {
            {"no configuration and no default", "", "not found, or is invalid"},
            {"no machine type", with("MachineType=IPP\n", ""),
             "[Connection] MachineType () unknown\nThis program has the machine types Siemens840d, Fanuc16i, Serial, IPP, I++, Gage, Mill."},
            {"an unknown machine type", with("MachineType=IPP", "MachineType=Plasma"), "MachineType (Plasma) unknown"},
            {"a type that only begins like a known one", with("MachineType=IPP", "MachineType=IPPX"), "MachineType (IPPX) unknown"},
            {"a client port beyond 65535", with("PORTS=" + std::to_string(ports[0]), "PORTS=1294, 70000"),
             "[SERVER] PORTS (1294, 70000): 70000 is no port number (1 to 65535)"},
            {"a client port 0", with("PORTS=" + std::to_string(ports[0]), "PORTS=0"), "PORTS (0): 0 is no port number"},
            {"no client port", with("PORTS=" + std::to_string(ports[0]), "PORTS=,"), "[SERVER] PORTS names no port"},
            {"a client port that is a word", with("PORTS=" + std::to_string(ports[0]), "PORTS=none"),
             "[SERVER] PORTS (none): none is no port number (1 to 65535)"},
            {"a client port that is no whole number", with("PORTS=" + std::to_string(ports[0]), "PORTS=1294, 12.5"),
             "[SERVER] PORTS (1294, 12.5): 12.5 is no port number (1 to 65535)"},
            {"a negative client port", with("PORTS=" + std::to_string(ports[0]), "PORTS=-5"),
             "[SERVER] PORTS (-5): -5 is no port number (1 to 65535)"},
            {"two client ports joined by a dot", with("PORTS=" + std::to_string(ports[0]), "PORTS=23312.23313"),
             "[SERVER] PORTS (23312.23313): 23312.23313 is no port number (1 to 65535)"},
            {"a client port with a letter behind it", with("PORTS=" + std::to_string(ports[0]), "PORTS=23314x"),
             "[SERVER] PORTS (23314x): 23314x is no port number (1 to 65535)"},
            {"a client port without its protocol key", with(std::to_string(ports[0]) + "=IPLUSPLUS\n", ""),
             "[SERVER] PORTS lists " + std::to_string(ports[0]) + ", but [SERVER] has no key " + std::to_string(ports[0]) +
                 " naming its protocol"},
            {"no server port", with("PORT=" + std::to_string(ports[1]) + "\n", ""), "[IPP] PORT () is no port number"},
            {"a server port that is no number", with("PORT=" + std::to_string(ports[1]), "PORT=x"),
             "[IPP] PORT (x) is no port number"},
        };
        int check = 60;
        for (const BadConfiguration& row : rows) {
            m_folder->RemoveConfiguration();
            if (!row.text.empty()) {
                std::string text = row.text;
                text.replace(text.find("Enable=false"), 12, "Enable=true\nPath=" + logs);
                m_folder->WriteConfiguration(text);
            }
            Child program(*m_folder);
            program.Start({});
            const bool ended = program.WaitEnded(30000);
            if (!ended)
                program.Kill();
            const std::string what = std::string(row.what) + ": ";
            Assert(check++, ended && program.GetExitCode() == 2,
                   (what + "the program should end with code 2; output: " + program.GetOutput()).c_str());
            Assert(check++, program.GetOutput().find(row.message) != std::string::npos,
                   (what + "the message should say \"" + row.message + "\"; output: " + program.GetOutput()).c_str());
            Assert(check++, !Exists("vekOrvaneRunning") && !Exists("Orvane_READY"),
                   (what + "the program should leave no mutex behind").c_str());
        }
        // The log of the last rows holds their messages too.
        std::string logged;
        for (const auto& entry : fs::directory_iterator(logs))
            logged += ReadText(entry.path().string());
        Assert(check, logged.find("[IPP] PORT (x) is no port number") != std::string::npos,
               ("the application log should hold the configuration error: " + logged).c_str());
    }

    void CheckPortInUse()
    {
        const std::vector<int> ports = vekCommsTestKit::FreePorts(2);
        const int taken = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(ports[0]));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool held = bind(taken, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && listen(taken, 1) == 0;
        Assert(90, held, "the test should hold the client port");
        m_folder->WriteConfiguration(ProxyConfiguration(ports[0], ports[1]));
        Child program(*m_folder);
        program.Start({});
        const bool ended = program.WaitEnded(30000);
        if (!ended)
            program.Kill();
        close(taken);
        Assert(91, ended && program.GetExitCode() == 4,
               ("a client port in use should end the program with code 4; output: " + program.GetOutput()).c_str());
        Assert(92, program.GetOutput().find("as port " + std::to_string(ports[0]) + " is in use by another process") !=
                       std::string::npos,
               ("the message should name the port: " + program.GetOutput()).c_str());
        Assert(93, !Exists("vekOrvaneRunning") && !Exists("Orvane_READY") && !Exists("vekOrvaneConnected"),
               "a program that could not listen should release its mutexes");
    }

    void CheckDefaultConfiguration()
    {
        const std::vector<int> ports = vekCommsTestKit::FreePorts(2);
        m_folder->RemoveConfiguration();
        const std::string shipped = ProxyConfiguration(ports[0], ports[1]);
        WriteText(m_folder->File("orvane.default.cfg"), shipped);
        Child program(*m_folder);
        if (!StartReady(program, 100, "the default configuration should serve"))
            return;
        program.SignalEnded(SIGTERM);
        Assert(101, program.GetOutput().find("made from the default configuration") != std::string::npos,
               ("the program should say it made the configuration: " + program.GetOutput()).c_str());
        Assert(102, ReadText(m_folder->File("Orvane.cfg")).rfind(shipped, 0) == 0,
               "the configuration should start as a copy of the default");

        // A user's file, named in another case, takes the default's place.
        m_folder->RemoveConfiguration();
        WriteText(m_folder->File("orvane.CFG"), "[Connection]\nMachineType=Lathe\n");
        Child user(*m_folder);
        user.Start({});
        const bool ended = user.WaitEnded(30000);
        if (!ended)
            user.Kill();
        Assert(103, ended && user.GetExitCode() == 2 && user.GetOutput().find("MachineType (Lathe) unknown") != std::string::npos,
               ("the user's configuration should be the one read: " + user.GetOutput()).c_str());
        Assert(104, user.GetOutput().find("made from the default") == std::string::npos,
               "a user's configuration should not be replaced by the default");
        fs::remove(m_folder->File("orvane.CFG"));
        fs::remove(m_folder->File("orvane.default.cfg"));
    }

    // SIGTERM, SIGINT and SIGHUP in turn, one run every 5 ms from 0 to 250 ms after the start:
    // once the single-instance guard's lock file exists, a stop ends the program the normal way
    // (a serving one with code 0, a refused one with its refusal's code) and removes the file;
    // only before it exists may the signal's default action end the program.
    void CheckEarlyStopSignals()
    {
        const std::vector<int> ports = vekCommsTestKit::FreePorts(2);
        vekUTestIPPSimulator simulator(VEK_IPPSIM);
        if (!Assert(110, simulator.Start(ports[1]), "the simulator should start"))
            return;
        const std::string good = ProxyConfiguration(ports[0], ports[1]);
        std::string bad = good;
        bad.replace(bad.find("MachineType=IPP"), 15, "MachineType=Plasma");
        const EarlyStop rows[] = {
            {"a serving configuration", true, 0},
            {"a refused configuration", false, 2},
        };
        const int signals[] = {SIGTERM, SIGINT, SIGHUP};
        const std::string lockFile = m_folder->File("runtime/vekOrvaneRunning.mutex");
        int turn = 0;
        for (const EarlyStop& row : rows)
        {
            m_folder->WriteConfiguration(row.serving ? good : bad);
            for (int delay = 0; delay <= 250; delay += 5)
            {
                const int number = signals[turn++ % 3];
                Child program(*m_folder);
                program.Start({});
                // The moment of the signal is what is tested, not a wait for a condition.
                Sleep(delay);
                const bool locked = fs::exists(lockFile);
                program.Signal(number);
                const bool ended = program.WaitEnded(30000);
                if (!ended)
                    program.Kill();
                const std::string what = std::string(row.what) + ", signal " + std::to_string(number) + " after " +
                                         std::to_string(delay) + " ms: ";
                const int code = program.GetExitCode();
                Assert(111, ended && (code == row.exitCode || (!locked && code == 128 + number)),
                       (what + "the program should end with code " + std::to_string(row.exitCode) +
                        (locked ? "" : " or by the signal before it took its guard") + ", not " + std::to_string(code) +
                        "; output: " + program.GetOutput())
                           .c_str());
                Assert(112, !fs::exists(lockFile), (what + "the guard's lock file should be gone").c_str());
            }
        }
    }

    // SIGTERM, SIGINT and SIGHUP in turn, each sent the moment the program's own code has begun
    // (its crash handler, the first thing it sets up, catches SIGSEGV), before its configuration
    // is read or its window made, many times: each run ends the normal way, with code 0, its
    // guard's lock file gone and its configuration whole.
    void CheckStopSignalsFromFirstMoment()
    {
        const std::vector<int> ports = vekCommsTestKit::FreePorts(2);
        vekUTestIPPSimulator simulator(VEK_IPPSIM);
        if (!Assert(8710, simulator.Start(ports[1]), "the simulator should start"))
            return;
        const std::string configuration = ProxyConfiguration(ports[0], ports[1]);
        m_folder->WriteConfiguration(configuration);
        const std::string lockFile = m_folder->File("runtime/vekOrvaneRunning.mutex");
        const int signals[] = {SIGTERM, SIGINT, SIGHUP};
        for (int turn = 0; turn < 15; ++turn)
        {
            const int number = signals[turn % 3];
            const std::string what = "signal " + std::to_string(number) + ", run " + std::to_string(turn + 1) + ": ";
            Child program(*m_folder);
            program.Start({});
            const int pid = program.GetId();
            // Looked at without a pause: the moment is what is tested.
            const uint64_t end = Ticks() + 30000;
            bool begun = false;
            while (!(begun = CatchesSignal(pid, SIGSEGV)) && program.IsRunning() && Ticks() < end)
            {
            }
            program.Signal(number);
            const bool ended = program.WaitEnded(30000);
            if (!ended)
                program.Kill();
            if (!Assert(8711, begun,
                        (what + "the program's own code should have begun; output: " + program.GetOutput()).c_str()))
                continue;
            const int code = program.GetExitCode();
            Assert(8712, ended && code == 0,
                   (what + "the program should end the normal way with code 0, not " + std::to_string(code) +
                    "; output: " + program.GetOutput())
                       .c_str());
            Assert(8713, !fs::exists(lockFile), (what + "the guard's lock file should be gone").c_str());
            // The program may add settings of its own as it ends, never lose or cut one.
            const std::string kept = ReadText(m_folder->File("Orvane.cfg"));
            std::istringstream written(configuration);
            std::string lost;
            for (std::string line; std::getline(written, line);)
                if (kept.find(line) == std::string::npos)
                    lost += "\n" + line;
            Assert(
                8714, lost.empty(),
                (what + "the configuration should keep every line it had; lost:" + lost + "\nnow:\n" + kept).c_str());
        }
    }

    // Started with SIGHUP ignored (as by nohup) or SIGINT ignored (as a shell's background job),
    // the program leaves it ignored: sent, the signal ends nothing, and a client is served
    // after it as before; SIGTERM still ends the program the normal way.
    void CheckStopSignalsIgnoredAtStart()
    {
        const std::vector<int> ports = vekCommsTestKit::FreePorts(2);
        vekUTestIPPSimulator simulator(VEK_IPPSIM);
        if (!Assert(10110, simulator.Start(ports[1]), "the simulator should start"))
            return;
        m_folder->WriteConfiguration(ProxyConfiguration(ports[0], ports[1]));
        const struct
        {
            int number;
            const char* name; // as the shell's trap names it
        } rows[] = {{SIGHUP, "HUP"}, {SIGINT, "INT"}};
        int id = 0;
        for (const auto& row : rows)
        {
            const std::string what = std::string("started with SIG") + row.name + " ignored: ";
            Child program(*m_folder);
            // The shell ignores the signal and becomes the program, which starts with it ignored.
            program.Start({}, {"/bin/sh", "-c", std::string("trap '' ") + row.name + "; exec \"$0\" \"$@\""});
            const bool ready = program.WaitReady() && program.WaitOutput("Started listening", 30000);
            if (!Assert(10111, ready, (what + "the proxy should start; output: " + program.GetOutput()).c_str()))
            {
                program.Kill();
                continue;
            }
            const int pid = program.GetId();
            Assert(10112, IgnoresSignal(pid, row.number) && !CatchesSignal(pid, row.number),
                   (what + "the program should leave the signal ignored").c_str());
            program.Signal(row.number);
            program.Signal(row.number);
            RawClient client;
            const std::string tag = std::to_string(++id + 10);
            const std::string command = "000" + tag + " GetDMEVersion()\r\n";
            const bool served = client.ConnectAndSend(ports[0], "00001 StartSession()\r\n" + command) &&
                                WaitText(client, "000" + tag + " %\r\n", 10000);
            Assert(10113, served && program.IsRunning(),
                   (what + "the signal should end nothing and a client be served after it: " + client.Poll() +
                    "; output: " + program.GetOutput())
                       .c_str());
            client.Close();
            const bool ended = program.SignalEnded(SIGTERM);
            Assert(10114, ended && program.GetExitCode() == 0,
                   (what + "SIGTERM should still end the proxy with code 0: " + program.GetOutput()).c_str());
        }
    }
};

VEK_REGISTER_UTEST(OrvaneProgramTest);
