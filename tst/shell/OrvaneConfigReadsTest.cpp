// orvane reads its configuration file once during a start-up: from exec until it accepts a
// client, is ready, and ends on SIGTERM, Orvane.cfg is opened for reading once, and once more
// after each time the program itself writes it, by each copy of the library that reads it
// (the program's, and a plug-in's own); a copy that reads the file just after a write reads
// it once, not again at every read while the file's times are too recent to vouch for it. So
// for the proxy with and without plug-ins, for the gauge, and for the Mill link, which listens
// only once File > Connect is pressed: on a private X server, from its keyboard, and a G-code
// client's line then reaches the I++ server through the machine script. The program runs under
// strace, which records every open and rename of the run with its time.

#include "../comms/vekCommsTestKit.h"
#include "../vekOrvaneProgram.h"
#include "plFileSystem.h"
#include "vekUTest.h"
#include "vekUTestIPPSimulator.h"
#include "vekUTestXServer.h"
#include "vekXKeyboard.h"
#include "vekXScreen.h"

#include <algorithm>
#include <arpa/inet.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <netinet/in.h>
#include <set>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace vekOrvaneProgram;

// A connection to 127.0.0.1:port that sent the text; -1 when it was not accepted or the text
// could not be sent.
int ConnectAndSend(int port, const std::string& text)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        (!text.empty() && send(fd, text.data(), text.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(text.size())))
    {
        close(fd);
        return -1;
    }
    return fd;
}

// True once a client connection to 127.0.0.1:port is accepted.
bool Accepts(int port)
{
    const int fd = ConnectAndSend(port, std::string());
    if (fd >= 0)
        close(fd);
    return fd >= 0;
}

// The first entry of PATH holding an executable of the name; empty when none.
std::string FindInPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::string candidate = folder + "/" + name;
        if (!folder.empty() && access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::string();
}

// The first child process of a process; 0 when it has none.
int FirstChild(int pid)
{
    std::istringstream children(ReadText("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children"));
    int child = 0;
    return children >> child ? child : 0;
}

// The opens of the file that only read it, and the writes that replace its text (a rename onto
// it, an open that truncates it), in an strace log; and the most reads that came within
// kFreshMicroseconds of one write, before the next.
struct Opens
{
    int reads = 0;
    int writes = 0;
    int readsWhileFresh = 0;
};

// Well inside the time the file's times cannot vouch for a text read from them (50 ms).
constexpr long long kFreshMicroseconds = 40000;

// The time of day of a line of "strace -tt" ("<pid> HH:MM:SS.uuuuuu ..."), in microseconds.
long long LineMicroseconds(const std::string& line)
{
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    long long micro = 0;
    const size_t blank = line.find(' ');
    if (blank == std::string::npos ||
        std::sscanf(line.c_str() + blank + 1, "%d:%d:%d.%lld", &hours, &minutes, &seconds, &micro) != 4)
        return -1;
    return ((hours * 60LL + minutes) * 60LL + seconds) * 1000000LL + micro;
}

Opens CountOpens(const std::string& log, const std::string& file)
{
    Opens opens;
    const std::string quoted = "\"" + file + "\"";
    // A rename within the file's folder names it relative to that folder's descriptor.
    const std::string relativeTarget = ", \"" + file.substr(file.rfind('/') + 1) + "\")";
    std::istringstream lines(log);
    long long writtenAt = -1;
    int fresh = 0;
    for (std::string line; std::getline(lines, line);) {
        size_t at = line.find(quoted);
        if (at == std::string::npos && line.find("rename") != std::string::npos)
            at = line.find(relativeTarget);
        if (at == std::string::npos)
            continue;
        bool read = false;
        bool written = false;
        if (line.find("openat(") != std::string::npos) {
            // An open to append writes nothing by itself (a test of write access).
            if (line.find("O_TRUNC") != std::string::npos)
                written = true;
            else if (line.find("O_WRONLY") == std::string::npos && line.find("O_RDWR") == std::string::npos &&
                     line.find("= -1") == std::string::npos)
                read = true;
        } else if (line.find("rename") != std::string::npos && line.rfind('"', at - 1) != std::string::npos) {
            // The file is the target: another name stands before it.
            written = true;
        }
        const long long when = LineMicroseconds(line);
        if (written)
        {
            ++opens.writes;
            writtenAt = when;
            fresh = 0;
        }
        if (read)
        {
            ++opens.reads;
            if (writtenAt >= 0 && when >= writtenAt && when - writtenAt < kFreshMicroseconds)
                opens.readsWhileFresh = std::max(opens.readsWhileFresh, ++fresh);
        }
    }
    return opens;
}

// A machine type (or plug-in) whose start-up and stop are traced.
struct TracedRow
{
    const char* name;
    std::string (*configuration)(int clientPort, int serverPort);
    int copies; // copies of the library that read the file: the program's and each plug-in's
    int check;
    // Listens once File > Connect is pressed, which takes a display and its keyboard; its
    // G-code client's line reaches the server as the machine script's commands.
    bool connectsFromMenu = false;
};

std::string PlainProxy(int clientPort, int serverPort)
{
    return ProxyConfiguration(clientPort, serverPort);
}

// The proxy's configuration with a plug-in in its [IPP] section.
std::string ProxyWith(int clientPort, int serverPort, const std::string& plugIn)
{
    std::string text = ProxyConfiguration(clientPort, serverPort);
    text.insert(text.find("[Logging]"), "PlugIn1=" + plugIn + "\n");
    return text;
}

std::string ComparatorProxy(int clientPort, int serverPort)
{
    return ProxyWith(clientPort, serverPort, VEK_COMPARE_PLUGIN);
}

std::string ConverterProxy(int clientPort, int serverPort)
{
    return ProxyWith(clientPort, serverPort, VEK_MILL_PLUGIN);
}

// The Mill link with the example machine script, G-code clients on the port of [SERVER] PORTS.
std::string Mill(int clientPort, int serverPort)
{
    const std::string client = std::to_string(clientPort);
    return "[Connection]\nMachineType=Mill\n[SERVER]\nPORTS=" + client + "\n" + client +
           "=IPLUSPLUS\n[Mill]\nMACHINE=" + std::string(ORVANE_EXAMPLES) +
           "/mill/MillMachine.pl\nHOST=127.0.0.1\nPORT=" + std::to_string(serverPort) +
           "\nRETRY=0\nRETRYINTERVAL=0.2\nPollTime=50\n[Logging]\nEnable=false\n";
}

std::string Gauge(int clientPort, int serverPort)
{
    const std::string client = std::to_string(clientPort);
    return "[Connection]\nMachineType=Gage\n[SERVER]\nPORTS=" + client + "\n" + client +
           "=IPLUSPLUS\n[Gage]\nHOST=127.0.0.1\nPORT=" + std::to_string(serverPort) +
           "\nRETRY=0\nRETRYINTERVAL=0.2\nPollTime=50\nPlugIn1=" + VEK_COMPARE_PLUGIN +
           "\n[Logging]\nEnable=false\n[Comparator]\nGageMode=true\n";
}

} // namespace

class OrvaneConfigReadsTest : public vekUTest
{
public:
    bool Run() override
    {
        const std::string strace = FindInPath("strace");
        if (!Assert(2, !strace.empty(), "strace, which records the program's opens, is not installed"))
            return false;
        const TracedRow rows[] = {
            {"the proxy without a plug-in", PlainProxy, 1, 3},
            {"the proxy with the comparator plug-in", ComparatorProxy, 2, 20},
            {"the proxy with the converter plug-in", ConverterProxy, 2, 30},
            {"the gauge", Gauge, 2, 40},
            {"the Mill link", Mill, 1, 50, true},
        };
        for (const TracedRow& row : rows)
            Trace(strace, row);
        CheckFifo();
        return HasPassed();
    }

private:
    // One traced run from exec to the end on SIGTERM, on a first start (the program adds what
    // it keeps to the file as it goes).
    void Trace(const std::string& strace, const TracedRow& row)
    {
        Folder folder("OrvaneConfigReadsTest");
        if (!Assert(1, folder.IsValid(), "no program folder"))
            return;
        vekUTestXServer screen;
        if (row.connectsFromMenu)
        {
            const std::string xvfb = vekUTestXServer::FindProgram("Xvfb");
            if (xvfb.empty())
            {
                AddNote((std::string(row.name) + ": not traced, Xvfb is not installed (scripts/setup.sh installs the "
                                                 "package xvfb)")
                            .c_str());
                return;
            }
            if (!Assert(row.check, screen.Start(xvfb),
                        "Xvfb did not start on any free display number from :90 to :189"))
                return;
        }
        const std::vector<int> ports = vekCommsTestKit::FreePorts(2);
        const std::string record = folder.File("record.txt");
        vekUTestIPPSimulator simulator(VEK_IPPSIM);
        if (!Assert(row.check, simulator.Start(ports[1], {"-record", record}),
                    (std::string(row.name) + ": the simulator should start").c_str()))
            return;
        folder.WriteConfiguration(row.configuration(ports[0], ports[1]));
        const std::string configuration = folder.File("Orvane.cfg");
        // Written so recently, the file's times could not vouch for a text read from it: the
        // program would rightly read it again.
        platform::FileSystem::FileStamp stamp;
        const uint64_t settleEnd = Ticks() + 20000;
        while (!(platform::FileSystem::GetFileStamp(configuration, stamp) && stamp.settled) && Ticks() < settleEnd)
            Sleep(5);

        const std::string log = folder.File("strace.log");
        platform::Process traced;
        if (row.connectsFromMenu)
        {
            setenv("DISPLAY", screen.GetDisplay().c_str(), 1);
            setenv("QT_QPA_PLATFORM", "xcb", 1);
        }
        const bool started = traced.Start({strace, "-f", "-qq", "-tt", "-o", log, "-e",
                                           "trace=openat,open,rename,renameat,renameat2", folder.Program()},
                                          std::string(), platform::Process::Mode::Pipes);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        unsetenv("DISPLAY");
        if (!Assert(row.check, started, (std::string(row.name) + ": strace could not start the program").c_str()))
            return;
        char buffer[4096];
        auto drain = [&] {
            while (traced.Read(buffer, sizeof buffer) > 0) {
            }
        };
        const uint64_t end = Ticks() + 120000;
        if (row.connectsFromMenu &&
            !Assert(row.check + 6, PressConnect(screen.GetDisplay(), traced, drain, end),
                    (std::string(row.name) + ": File > Connect should be pressed from the keyboard of the main window")
                        .c_str()))
        {
            traced.Kill(9);
            return;
        }
        bool accepted = false;
        while (!(accepted = Accepts(ports[0])) && Ticks() < end && traced.GetState() == platform::Process::State::Running) {
            drain();
            Sleep(5);
        }
        while (accepted && !Exists("Orvane_READY") && Ticks() < end) {
            drain();
            Sleep(5);
        }
        Assert(row.check + 1, accepted && Exists("Orvane_READY"),
               (std::string(row.name) + ": the program did not accept a client and become ready").c_str());
        if (row.connectsFromMenu && accepted)
        {
            // Kept open until the line is at the server: one that leaves at once is not served.
            const int client = ConnectAndSend(ports[0], "N5 G01 X1 Y2 Z3\r\n");
            while (ReadText(record).find("GoTo(X(1), Y(2), Z(3))") == std::string::npos && Ticks() < end)
            {
                drain();
                Sleep(5);
            }
            if (client >= 0)
                close(client);
            Assert(row.check + 7, ReadText(record).find("GoTo(X(1), Y(2), Z(3))") != std::string::npos,
                   (std::string(row.name) + ": a G-code client's line should reach the server; it took:\n" +
                    ReadText(record))
                       .c_str());
        }
        const int program = FirstChild(traced.GetId());
        Assert(row.check + 2, program > 0, (std::string(row.name) + ": the traced program was not found").c_str());
        if (program > 0)
            kill(program, SIGTERM);
        while (traced.GetState() == platform::Process::State::Running && Ticks() < end) {
            drain();
            Sleep(5);
        }
        if (!Assert(row.check + 3, traced.GetState() != platform::Process::State::Running,
                    (std::string(row.name) + ": the program did not end on SIGTERM").c_str()))
        {
            traced.Kill(9);
            return;
        }
        const Opens opens = CountOpens(ReadText(log), configuration);
        std::ostringstream message;
        message << row.name << ": Orvane.cfg was opened for reading " << opens.reads << " times and written "
                << opens.writes << " times from start to end; expected one read by each of " << row.copies
                << " copies of the library, and one more after each write";
        Assert(row.check + 4, opens.reads >= 1 && opens.reads <= row.copies * (1 + opens.writes),
               message.str().c_str());
        // The copy that wrote keeps its text; each other copy reads the new file once.
        std::ostringstream fresh;
        fresh << row.name << ": Orvane.cfg was read " << opens.readsWhileFresh << " times within "
              << kFreshMicroseconds / 1000 << " ms of one write; expected at most once by each of the "
              << row.copies - 1 << " copies of the library that did not write it";
        Assert(row.check + 5, opens.readsWhileFresh <= row.copies - 1, fresh.str().c_str());
    }

    // Alt+F once the main window has the display's keyboard and the program has settled, and
    // Return on the File menu's first item, Connect, once the menu is open; true once it closed.
    template <class Drain>
    bool PressConnect(const std::string& display, platform::Process& traced, Drain& drain, uint64_t end)
    {
        const auto waitFor = [&](const auto& condition)
        {
            for (;;)
            {
                drain();
                if (condition())
                    return true;
                if (Ticks() > end || traced.GetState() != platform::Process::State::Running)
                    return false;
                Sleep(5);
            }
        };
        const auto keyboardOnMain = [&display] { return vekXScreen::KeyboardOnMappedWindow(display); };
        if (!waitFor([] { return Exists("Orvane_READY"); }) || !waitFor(keyboardOnMain))
            return false;
        // Settled: the program's processor time stands still for 200 ms.
        const int program = FirstChild(traced.GetId());
        for (int waited = 0; waited < 20000; waited += 200)
        {
            const double before = ProcessorSeconds(program);
            const uint64_t next = Ticks() + 200;
            waitFor([next] { return Ticks() >= next; });
            const double after = ProcessorSeconds(program);
            if (before < 0 || after < 0 || after - before < 0.002)
                break;
        }
        std::set<unsigned long> before;
        for (const vekXScreen::Window& window : vekXScreen::MappedWindows(display))
            if (window.popup)
                before.insert(window.id);
        const auto opened = [&]
        {
            for (const vekXScreen::Window& window : vekXScreen::MappedWindows(display))
                if (window.popup && before.count(window.id) == 0)
                    return true;
            return false;
        };
        if (!vekXKeyboard::PressKey(display, "f", true) || !waitFor(opened))
            return false;
        vekXKeyboard::PressKey(display, "Return", false);
        return waitFor([&] { return !opened(); });
    }

    // A FIFO under the configuration's name is refused at once, never waited on: the program
    // starts (or ends with its fatal error) instead of blocking in the open for ever.
    void CheckFifo()
    {
        Folder folder("OrvaneConfigFifo");
        Assert(10, mkfifo(folder.File("Orvane.cfg").c_str(), 0600) == 0, "a FIFO should be made as Orvane.cfg");
        Child program(folder);
        program.Start({});
        const bool answered = program.WaitFor([&] { return Exists("Orvane_READY") || !program.IsRunning(); }, 60000);
        Assert(11, answered, ("the program should not wait on a FIFO at Orvane.cfg: " + program.GetOutput()).c_str());
        if (program.IsRunning())
            program.SignalEnded(SIGTERM);
        // Let a program still blocked in its open go.
        const int writer = open(folder.File("Orvane.cfg").c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0)
            close(writer);
        program.WaitEnded(20000);
    }
};

VEK_REGISTER_UTEST(OrvaneConfigReadsTest);
