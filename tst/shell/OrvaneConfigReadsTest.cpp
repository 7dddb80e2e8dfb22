// orvane reads its configuration file once during a start-up: from exec until it accepts a
// client, is ready, and ends on SIGTERM, Orvane.cfg is opened for reading once, and once more
// after each time the program itself writes it. The program runs under strace, which records
// every open and rename of the run.

#include "../comms/vekCommsTestKit.h"
#include "../vekOrvaneProgram.h"
#include "plFileSystem.h"
#include "vekUTest.h"

#include <arpa/inet.h>
#include <csignal>
#include <cstdlib>
#include <netinet/in.h>
#include <sstream>
#include <string>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace vekOrvaneProgram;

// True once a client connection to 127.0.0.1:port is accepted.
bool Accepts(int port)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return connected;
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
// it, an open that truncates it), in an strace log.
struct Opens
{
    int reads = 0;
    int writes = 0;
};

Opens CountOpens(const std::string& log, const std::string& file)
{
    Opens opens;
    const std::string quoted = "\"" + file + "\"";
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        const size_t at = line.find(quoted);
        if (at == std::string::npos)
            continue;
        if (line.find("openat(") != std::string::npos) {
            // An open to append writes nothing by itself (a test of write access).
            if (line.find("O_TRUNC") != std::string::npos)
                ++opens.writes;
            else if (line.find("O_WRONLY") == std::string::npos && line.find("O_RDWR") == std::string::npos &&
                     line.find("= -1") == std::string::npos)
                ++opens.reads;
        } else if (line.find("rename") != std::string::npos && line.rfind('"', at - 1) != std::string::npos) {
            // The file is the target: another name stands before it.
            ++opens.writes;
        }
    }
    return opens;
}

} // namespace

class OrvaneConfigReadsTest : public vekUTest
{
public:
    bool Run() override
    {
        Folder folder("OrvaneConfigReadsTest");
        if (!Assert(1, folder.IsValid(), "no program folder"))
            return false;
        const std::string strace = FindInPath("strace");
        if (!Assert(2, !strace.empty(), "strace, which records the program's opens, is not installed"))
            return false;
        const std::vector<int> ports = vekCommsTestKit::FreePorts(2);
        folder.WriteConfiguration(ProxyConfiguration(ports[0], ports[1]));
        const std::string configuration = folder.File("Orvane.cfg");
        // Written so recently, the file's times could not vouch for a text read from it: the
        // program would rightly read it again.
        platform::FileSystem::FileStamp stamp;
        const uint64_t settleEnd = Ticks() + 20000;
        while (!(platform::FileSystem::GetFileStamp(configuration, stamp) && stamp.settled) && Ticks() < settleEnd)
            Sleep(5);

        const std::string log = folder.File("strace.log");
        platform::Process traced;
        if (!Assert(3, traced.Start({strace, "-f", "-qq", "-o", log, "-e", "trace=openat,open,rename,renameat,renameat2",
                                     folder.Program()},
                                    std::string(), platform::Process::Mode::Pipes),
                    "strace could not start the program"))
            return false;
        char buffer[4096];
        auto drain = [&] {
            while (traced.Read(buffer, sizeof buffer) > 0) {
            }
        };
        const uint64_t end = Ticks() + 120000;
        bool accepted = false;
        while (!(accepted = Accepts(ports[0])) && Ticks() < end && traced.GetState() == platform::Process::State::Running) {
            drain();
            Sleep(5);
        }
        while (accepted && !Exists("Orvane_READY") && Ticks() < end) {
            drain();
            Sleep(5);
        }
        Assert(4, accepted && Exists("Orvane_READY"), "the program did not accept a client and become ready");
        const int program = FirstChild(traced.GetId());
        Assert(5, program > 0, "the traced program was not found");
        if (program > 0)
            kill(program, SIGTERM);
        while (traced.GetState() == platform::Process::State::Running && Ticks() < end) {
            drain();
            Sleep(5);
        }
        if (!Assert(6, traced.GetState() != platform::Process::State::Running, "the program did not end on SIGTERM")) {
            traced.Kill(9);
            return false;
        }
        const Opens opens = CountOpens(ReadText(log), configuration);
        std::ostringstream message;
        message << "Orvane.cfg was opened for reading " << opens.reads << " times and written " << opens.writes
                << " times from start to end; expected one read, and one more after each write";
        Assert(7, opens.reads >= 1 && opens.reads <= 1 + opens.writes, message.str().c_str());
        CheckFifo();
        return HasPassed();
    }

private:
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
