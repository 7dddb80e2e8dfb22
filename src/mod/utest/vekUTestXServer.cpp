#include "vekUTestXServer.h"

#include "vekUTestReservation.h"
#include "vekUTestWaitFor.h"

#include "plNetwork.h"
#include "plProcess.h"

#include <cstdlib>
#include <filesystem>

namespace {

bool IsExecutableFile(const std::string& path)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    const auto anyExecute = std::filesystem::perms::owner_exec | std::filesystem::perms::group_exec
        | std::filesystem::perms::others_exec;
    return !error && std::filesystem::is_regular_file(status)
        && (status.permissions() & anyExecute) != std::filesystem::perms::none;
}

} // namespace

vekUTestXServer::vekUTestXServer() = default;

vekUTestXServer::~vekUTestXServer()
{
    Stop();
}

void vekUTestXServer::Stop()
{
    if (m_process != nullptr && m_process->GetState() == platform::Process::State::Running) {
        m_process->Terminate();
        vekUTestWaitFor([&] { return m_process->GetState() != platform::Process::State::Running; });
    }
    // Killed when it would not end; only then is its number free for another.
    m_process.reset();
    vekUTestReservation::GiveBack(m_reservation);
    m_reservation = -1;
    m_display.clear();
}

bool vekUTestXServer::Start(const std::string& program, int width, int height, int first)
{
    Stop();
    for (int number = first; number < first + 100; ++number) {
        m_reservation = vekUTestReservation::Take("xservers", number);
        if (m_reservation < 0)
            continue;
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        m_process = std::make_unique<platform::Process>();
        // A test that crashes or is killed takes its X server with it (and its lock).
        m_process->EndWithCaller();
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        // The server writes its display number to its output once it accepts clients; a server
        // that found the number taken ends instead. A server not started here (another user's,
        // or one of an older build) may hold the number and accept on the same socket, so the
        // socket alone cannot tell that the server is ours.
        // Without -noreset the server starts afresh whenever its last client leaves, and drops
        // every client still connecting at that moment (a player starting while a probe
        // leaves); tests connect and leave all the time.
        if (!m_process->Start({program, ":" + std::to_string(number), "-screen", "0", screen, "-nolisten", "tcp",
                               "-displayfd", "1", "-noreset"},
                              "", platform::Process::Mode::Pipes)) {
            Stop();
            return false;
        }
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
        if (announced() && m_process->GetState() == platform::Process::State::Running && platform::Network::AcceptsLocal(socket)) {
            m_display = ":" + std::to_string(number);
            return true;
        }
        Stop();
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
        if (end > start && IsExecutableFile(candidate))
            return candidate;
        start = end + 1;
    }
    return std::string();
}
