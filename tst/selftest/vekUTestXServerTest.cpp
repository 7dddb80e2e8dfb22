// The tests' private X server is its own: another server answering on the display number it
// tries (here a bare listener on that number's socket, as a second test's Xvfb starting on the
// same number at the same moment looks) is never taken for it. The server started is then on
// another number, and answers there.
// Two servers started at once never share a number: the second never even tries the number
// the first holds, and both answer while both live. A server whose last client leaves keeps
// its state (a property set on its root window by a client that then left is still there), as
// a server that starts afresh drops the clients that were connecting at that moment.

#include "vekUTest.h"
#include "vekUTestXServer.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

bool Exists(const std::string& path)
{
    struct stat status;
    return lstat(path.c_str(), &status) == 0;
}

// Listens on the display's socket without being an X server; removed when it goes.
class FakeDisplay
{
public:
    explicit FakeDisplay(int number) : m_path("/tmp/.X11-unix/X" + std::to_string(number))
    {
        mkdir("/tmp/.X11-unix", 01777);
        m_fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", m_path.c_str());
        m_listening = m_fd >= 0 && bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                      listen(m_fd, 8) == 0;
    }
    ~FakeDisplay()
    {
        if (m_fd >= 0)
            close(m_fd);
        if (m_listening)
            unlink(m_path.c_str());
    }
    FakeDisplay(const FakeDisplay&) = delete;
    FakeDisplay& operator=(const FakeDisplay&) = delete;
    bool IsListening() const { return m_listening; }

private:
    std::string m_path;
    int m_fd = -1;
    bool m_listening = false;
};

// Makes an executable scratch script; its path, empty on failure.
std::string WriteScript(const std::string& text)
{
    char path[] = "/tmp/orvane-xserver-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0)
        return std::string();
    const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    chmod(path, 0700);
    if (!written) {
        unlink(path);
        return std::string();
    }
    return path;
}

// Runs a shell command; its output and error output, and whether it exited with 0.
bool RunCommand(const std::string& command, std::string& output)
{
    output.clear();
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return false;
    char buffer[512];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, n);
    return pclose(pipe) == 0;
}

} // namespace

class vekUTestXServerTest : public vekUTest
{
public:
    bool Run() override
    {
        const std::string xvfb = vekUTestXServer::FindProgram("Xvfb");
        if (!Assert(1, !xvfb.empty(), "Xvfb is not installed"))
            return HasPassed();
        CheckForeignListener(xvfb);
        const std::string xdpyinfo = vekUTestXServer::FindProgram("xdpyinfo");
        const std::string xprop = vekUTestXServer::FindProgram("xprop");
        if (xdpyinfo.empty() || xprop.empty()) {
            AddNote("SKIPPED in part: xdpyinfo or xprop is not installed (package x11-utils)");
            return HasPassed();
        }
        CheckTwoAtOnce(xvfb, xdpyinfo);
        CheckStateKept(xvfb, xprop);
        return HasPassed();
    }

private:
    void CheckForeignListener(const std::string& xvfb)
    {
        // The first number the server will try: no lock and no socket. The numbers are far
        // above those other tests' servers use, so that the listener disturbs none of them.
        const int first = 290;
        int number = first;
        while (number < first + 100 && (Exists("/tmp/.X" + std::to_string(number) + "-lock") ||
                                Exists("/tmp/.X11-unix/X" + std::to_string(number))))
            ++number;
        FakeDisplay fake(number);
        if (!Assert(2, fake.IsListening(), "a listener on the display's socket could not be made"))
            return;
        // Started through a script that, on the fake's number, stays a while and ends as an X
        // server finding its number taken would, answering nothing itself.
        char script[] = "/tmp/orvane-xserver-XXXXXX";
        const int fd = mkstemp(script);
        if (!Assert(3, fd >= 0, "no scratch script could be made"))
            return;
        const std::string text = "#!/bin/sh\nif [ \"$1\" = \":" + std::to_string(number) + "\" ]; then sleep 2; exit 1; fi\nexec " +
                                 xvfb + " \"$@\"\n";
        const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        close(fd);
        chmod(script, 0700);
        {
            vekUTestXServer server;
            const bool started = written && server.Start(script, 640, 480, first);
            Assert(4, started, "the X server should start on another number");
            const std::string taken = ":" + std::to_string(number);
            const bool own = Assert(5, server.GetDisplay() != taken,
                                    ("the X server took " + taken + ", where something else answers").c_str());
            // Only a server of its own is asked: the listener would never answer.
            const std::string probe = vekUTestXServer::FindProgram("xdpyinfo");
            if (started && own && !probe.empty()) {
                const std::string command = probe + " -display " + server.GetDisplay() + " > /dev/null 2>&1";
                Assert(6, std::system(command.c_str()) == 0,
                       ("the X server should answer on " + server.GetDisplay()).c_str());
            }
        }
        unlink(script);
    }

    // A second server started while the first lives (as by a second test at the same time) is
    // started on another number without trying the first's; both answer afterwards.
    void CheckTwoAtOnce(const std::string& xvfb, const std::string& xdpyinfo)
    {
        const int first = 390;
        vekUTestXServer one;
        if (!Assert(10, one.Start(xvfb, 640, 480, first), "the first X server did not start"))
            return;
        // The second is started through a script that notes each number it is asked for.
        const std::string asked = GetScratchFilePath("vekUTestXServerTest.asked").GetString();
        std::remove(asked.c_str());
        const std::string script = WriteScript("#!/bin/sh\necho \"$1\" >> '" + asked + "'\nexec " + xvfb + " \"$@\"\n");
        if (!Assert(11, !script.empty(), "no scratch script could be made"))
            return;
        {
            vekUTestXServer two;
            const bool started = two.Start(script, 640, 480, first);
            Assert(12, started, "the second X server did not start");
            std::ifstream noted(asked);
            std::stringstream numbers;
            numbers << noted.rdbuf();
            Assert(13, ("\n" + numbers.str()).find("\n" + one.GetDisplay() + "\n") == std::string::npos,
                   ("the second X server tried " + one.GetDisplay() + ", which the first holds; numbers tried:\n"
                    + numbers.str()).c_str());
            std::string output;
            for (const vekUTestXServer* server : {&one, &two}) {
                const bool answers = !server->GetDisplay().empty()
                                     && RunCommand(xdpyinfo + " -display " + server->GetDisplay(), output);
                Assert(14, answers, ("the X server on " + server->GetDisplay() + " should answer:\n" + output).c_str());
            }
        }
        unlink(script.c_str());
        std::remove(asked.c_str());
    }

    // A property set on the root window by a client that has left is still there for the next.
    void CheckStateKept(const std::string& xvfb, const std::string& xprop)
    {
        vekUTestXServer server;
        if (!Assert(20, server.Start(xvfb, 640, 480, 390), "the X server did not start"))
            return;
        const std::string display = " -display " + server.GetDisplay() + " -root ";
        std::string output;
        if (!Assert(21, RunCommand(xprop + display + "-f ORVANE_PROBE 8s -set ORVANE_PROBE kept", output),
                    ("the property could not be set:\n" + output).c_str()))
            return;
        const bool read = RunCommand(xprop + display + "ORVANE_PROBE", output);
        Assert(22, read && output.find("ORVANE_PROBE(STRING) = \"kept\"") != std::string::npos,
               ("the root window should still have ORVANE_PROBE(STRING) = \"kept\" after its client left; it has:\n"
                + output).c_str());
    }
};

VEK_REGISTER_UTEST(vekUTestXServerTest);
