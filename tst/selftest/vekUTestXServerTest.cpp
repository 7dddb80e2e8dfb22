// The tests' private X server is its own: another server answering on the display number it
// tries (here a bare listener on that number's socket, as a second test's Xvfb starting on the
// same number at the same moment looks) is never taken for it. The server started is then on
// another number, and answers there.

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

} // namespace

class vekUTestXServerTest : public vekUTest
{
public:
    bool Run() override
    {
        const std::string xvfb = vekUTestXServer::FindProgram("Xvfb");
        if (!Assert(1, !xvfb.empty(), "Xvfb is not installed"))
            return HasPassed();
        // The first number the server will try: no lock and no socket. The numbers are far
        // above those other tests' servers use, so that the listener disturbs none of them.
        const int first = 290;
        int number = first;
        while (number < first + 100 && (Exists("/tmp/.X" + std::to_string(number) + "-lock") ||
                                Exists("/tmp/.X11-unix/X" + std::to_string(number))))
            ++number;
        FakeDisplay fake(number);
        if (!Assert(2, fake.IsListening(), "a listener on the display's socket could not be made"))
            return HasPassed();
        // Started through a script that, on the fake's number, stays a while and ends as an X
        // server finding its number taken would, answering nothing itself.
        char script[] = "/tmp/orvane-xserver-XXXXXX";
        const int fd = mkstemp(script);
        if (!Assert(3, fd >= 0, "no scratch script could be made"))
            return HasPassed();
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
        return HasPassed();
    }
};

VEK_REGISTER_UTEST(vekUTestXServerTest);
