#pragma once
// The I++ server simulator (the program "ippsim") as a child process of a test: started on
// a port of 127.0.0.1 and ended with the object. Found beside the running program unless
// the test names its path.

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Process;
}

class vekUTestIPPSimulator
{
public:
    // `program`: the simulator's path; empty: "ippsim" in the program's folder.
    explicit vekUTestIPPSimulator(const std::string& program = std::string());
    vekUTestIPPSimulator(const vekUTestIPPSimulator&) = delete;
    vekUTestIPPSimulator& operator=(const vekUTestIPPSimulator&) = delete;
    ~vekUTestIPPSimulator();

    // Starts it with the options and waits until it listens; false when it does not.
    bool Start(int port, const std::vector<std::string>& options = {});
    // Start on a port that was free a moment ago.
    bool StartOnFreePort(const std::vector<std::string>& options = {});
    void Stop();
    bool IsRunning();
    int GetPort() const { return m_port; }

    // A port of 127.0.0.1 that was free a moment ago.
    static int FindFreePort();

private:
    std::string m_program;
    std::unique_ptr<platform::Process> m_process;
    int m_port = 0;
};
