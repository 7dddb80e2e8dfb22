#include "vekUTestXServer.h"

#include "vekUTestWaitFor.h"

#include "plProcess.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Whether an X server accepts clients on the socket.
bool Accepts(const std::string& path)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    const bool accepted = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return accepted;
}

// Whether a running X server holds the display number.
bool Taken(int number)
{
    std::ifstream lock("/tmp/.X" + std::to_string(number) + "-lock");
    long pid = 0;
    return lock >> pid && pid > 0 && kill(static_cast<pid_t>(pid), 0) == 0;
}

} // namespace

vekUTestXServer::vekUTestXServer() = default;

vekUTestXServer::~vekUTestXServer()
{
    if (m_process == nullptr || m_process->GetState() != platform::Process::State::Running)
        return;
    kill(m_process->GetId(), SIGTERM);
    vekUTestWaitFor([&] { return m_process->GetState() != platform::Process::State::Running; });
}

bool vekUTestXServer::Start(const std::string& program, int width, int height, int first)
{
    for (int number = first; number < first + 100; ++number) {
        if (Taken(number))
            continue;
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        m_process = std::make_unique<platform::Process>();
        // A test that crashes or is killed takes its X server with it.
        m_process->EndWithCaller();
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        // The server writes its display number to its output once it accepts clients; a server
        // that found the number taken ends instead. Another test's server on the same number
        // accepts on the same socket, so the socket alone cannot tell that the server is ours.
        if (!m_process->Start({program, ":" + std::to_string(number), "-screen", "0", screen, "-nolisten", "tcp",
                               "-displayfd", "1"},
                              "", platform::Process::Mode::Pipes))
            return false;
        std::string output;
        const std::string ready = "\n" + std::to_string(number) + "\n";
        const auto announced = [&] {
            char buffer[512];
            int n;
            while ((n = m_process->Read(buffer, sizeof buffer)) > 0)
                output.append(buffer, static_cast<size_t>(n));
            return ("\n" + output).find(ready) != std::string::npos;
        };
        vekUTestWaitFor([&] { return announced() || m_process->GetState() != platform::Process::State::Running; });
        if (announced() && m_process->GetState() == platform::Process::State::Running && Accepts(socket)) {
            m_display = ":" + std::to_string(number);
            return true;
        }
        m_process.reset();
    }
    return false;
}

std::string vekUTestXServer::FindProgram(const std::string& name)
{
    const char* path = std::getenv("PATH");
    const std::string folders = path != nullptr ? path : "";
    size_t start = 0;
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        const std::string candidate = folders.substr(start, end - start) + "/" + name;
        if (end > start && access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return std::string();
}
