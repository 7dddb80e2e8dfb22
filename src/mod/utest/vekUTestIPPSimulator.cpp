/*
 * Starts the simulator as a child process and reads its output through a pipe until the word
 * "listening" shows that it takes connections. Stop ends the child if it is still running, and the
 * destructor relies on that.
 */
#include "vekUTestIPPSimulator.h"

#include "plClock.h"
#include "plFileSystem.h"
#include "plProcess.h"
#include "plSocket.h"

vekUTestIPPSimulator::vekUTestIPPSimulator(const std::string& program)
    : m_program(program.empty() ? platform::FileSystem::GetProgramFolder() + "ippsim" : program)
    , m_process(std::make_unique<platform::Process>())
{
}

vekUTestIPPSimulator::~vekUTestIPPSimulator()
{
    Stop();
}

bool vekUTestIPPSimulator::Start(int port, const std::vector<std::string>& options)
{
    // The port is kept before the start is tried, so GetPort names it even after a failure.
    m_port = port;
    std::vector<std::string> arguments{m_program, "-port", std::to_string(port)};
    // The caller's options come after the port: for 5000 the command is the program, -port, 5000,
    // then the options.
    arguments.insert(arguments.end(), options.begin(), options.end());
    // A test that crashes or is killed takes its simulator with it.
    m_process->EndWithCaller();
    if (!m_process->Start(arguments, std::string(), platform::Process::Mode::Pipes))
        return false;
    // A loaded machine may take a while to start it.
    std::string output;
    const uint64_t deadline = platform::Clock::TickCount64() + 30000;
    // The whole output is gathered and searched, since one read may end in "liste" and the next
    // begin with "ning".
    while (output.find("listening") == std::string::npos && platform::Clock::TickCount64() < deadline)
    {
        char buffer[256];
        const int n = m_process->Read(buffer, sizeof buffer);
        if (n > 0)
            output.append(buffer, static_cast<size_t>(n));
        else
            platform::Clock::Sleep(10);
    }
    // The text decides, not the clock: a word that came with the last read counts even if the
    // deadline has passed since.
    return output.find("listening") != std::string::npos;
}

bool vekUTestIPPSimulator::StartOnFreePort(const std::vector<std::string>& options)
{
    return Start(FindFreePort(), options);
}

void vekUTestIPPSimulator::Stop()
{
    if (IsRunning())
        m_process->Kill(0);
}

bool vekUTestIPPSimulator::IsRunning()
{
    // IsStarted comes first, so the state is not asked of a process that was never started, as
    // when the destructor runs without a Start.
    return m_process->IsStarted() && m_process->GetState() == platform::Process::State::Running;
}

int vekUTestIPPSimulator::FindFreePort()
{
    platform::Socket probe;
    std::string address;
    int port = 0;
    // Listening on port 0 makes the system choose a free port, which GetLocalName then reads back.
    probe.Listen(0, 1, "127.0.0.1");
    probe.GetLocalName(address, port);
    return port;
}
