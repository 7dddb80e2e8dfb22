#pragma once
// The program as a child process in a folder of its own: a link to the built program (so its
// configuration, logs and test files stay in that folder) with the test's configuration
// file, and a private runtime folder for its named mutexes, so that neither another build's
// programs nor a running orvane see or refuse it. Output is collected from its pipes.

#include "plClock.h"
#include "plNamedMutex.h"
#include "plProcess.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace vekOrvaneProgram {

namespace fs = std::filesystem;

inline uint64_t Ticks()
{
    return platform::Clock::TickCount64();
}

inline void Sleep(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

inline std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// True while the process runs (neither gone nor a zombie left for its parent).
inline bool ProcessRuns(int pid)
{
    const std::string stat = ReadText("/proc/" + std::to_string(pid) + "/stat");
    const size_t close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z';
}

// A thread of the process other than its main one that does not block the signal; 0 for none.
inline int ThreadTakingSignal(int pid, int signal)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error))
    {
        const int thread = std::atoi(entry.path().filename().c_str());
        if (thread <= 0 || thread == pid)
            continue;
        const std::string status = ReadText((entry.path() / "status").string());
        const size_t at = status.find("SigBlk:");
        if (at == std::string::npos)
            continue;
        const unsigned long long blocked = std::strtoull(status.c_str() + at + 7, nullptr, 16);
        if ((blocked & (1ULL << (signal - 1))) == 0)
            return thread;
    }
    return 0;
}

// The number of the system call the process's main thread waits in; -1 while it runs or when
// it cannot be read.
inline long MainThreadCall(int pid)
{
    const std::string text = ReadText("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/syscall");
    return text.empty() || text.compare(0, 7, "running") == 0 ? -1 : std::atol(text.c_str());
}

// User and system processor time of a process, in clock ticks; -1 when it cannot be read.
inline long long ProcessorTicks(int pid)
{
    const std::string stat = ReadText("/proc/" + std::to_string(pid) + "/stat");
    const size_t close = stat.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    long long utime = 0;
    for (int index = 3; fields >> field; ++index) {
        if (index == 14)
            utime = std::atoll(field.c_str());
        else if (index == 15)
            return utime + std::atoll(field.c_str());
    }
    return -1;
}

// Resident memory of a process in KiB (its VmRSS); -1 when it cannot be read.
inline long ResidentKiB(int pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string word;
    while (status >> word) {
        if (word == "VmRSS:") {
            long kib = -1;
            status >> kib;
            return kib;
        }
    }
    return -1;
}

// Processor seconds all threads of a process have run so far (the scheduler's own figures, to
// the nanosecond); negative when they cannot be read.
inline double ProcessorSeconds(int pid)
{
    std::error_code error;
    double nanoseconds = 0;
    bool read = false;
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream stats(task.path() / "schedstat");
        double onProcessor = 0;
        if (stats >> onProcessor) {
            nanoseconds += onProcessor;
            read = true;
        }
    }
    return read ? nanoseconds * 1e-9 : -1;
}

// Page faults (minor and major) of all threads of a process so far; -1 when they cannot be read.
inline long PageFaults(int pid)
{
    const std::string stat = ReadText("/proc/" + std::to_string(pid) + "/stat");
    // The fields after the command name, which is in parentheses and may hold spaces: the
    // minor faults are the 8th of them, the major the 10th.
    const size_t name = stat.rfind(')');
    if (name == std::string::npos)
        return -1;
    std::istringstream fields(stat.substr(name + 1));
    std::string field;
    long minor = -1;
    long major = -1;
    for (int i = 1; i <= 10 && fields >> field; ++i)
        if (i == 8)
            minor = std::atol(field.c_str());
        else if (i == 10)
            major = std::atol(field.c_str());
    return minor < 0 || major < 0 ? -1 : minor + major;
}

// Resident memory of a process in kilobytes; -1 when it cannot be read.
inline long ResidentKilobytes(int pid)
{
    std::istringstream status(ReadText("/proc/" + std::to_string(pid) + "/status"));
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

// True while some process of the runtime folder in force has the named mutex.
inline bool Exists(const std::string& name)
{
    return platform::NamedMutex::Exists(name);
}

// A folder beside the built program holding a link to it; removed with its contents.
class Folder
{
public:
    explicit Folder(const std::string& name)
    {
        const fs::path built = ORVANE_PROGRAM;
        m_path = built.parent_path() / ("private-" + name + "-" + std::to_string(getpid()));
        std::error_code error;
        fs::remove_all(m_path, error);
        fs::create_directories(m_path / "runtime", error);
        chmod((m_path / "runtime").c_str(), 0700);
        m_program = m_path / "orvane";
        // A hard link keeps the program's folder here (a symbolic one would lead back).
        fs::create_hard_link(built, m_program, error);
        if (error)
            fs::copy_file(built, m_program, fs::copy_options::overwrite_existing, error);
        // The mutexes of this test and of its children live here.
        setenv("XDG_RUNTIME_DIR", (m_path / "runtime").c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    ~Folder()
    {
        std::error_code error;
        fs::remove_all(m_path, error);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    bool IsValid() const { return fs::exists(m_program); }
    std::string Path() const { return m_path.string(); }
    std::string Program() const { return m_program.string(); }
    std::string File(const std::string& name) const { return (m_path / name).string(); }
    // Writes the program's configuration file (Orvane.cfg) with the lines given.
    void WriteConfiguration(const std::string& text) const { WriteText(File("Orvane.cfg"), text); }
    void RemoveConfiguration() const
    {
        std::error_code error;
        fs::remove(m_path / "Orvane.cfg", error);
    }

private:
    fs::path m_path;
    fs::path m_program;
};

// The program as a child with its standard output and error collected.
class Child
{
public:
    explicit Child(const Folder& folder) : m_program(folder.Program()) {}

    // `before`: the words of a program that runs this one (as another user), ahead of it.
    bool Start(const std::vector<std::string>& words, const std::vector<std::string>& before = {})
    {
        std::vector<std::string> arguments(before);
        arguments.push_back(m_program);
        arguments.insert(arguments.end(), words.begin(), words.end());
        // A test that crashes or is killed takes the program with it.
        m_process.EndWithCaller();
        return m_process.Start(arguments, std::string(), platform::Process::Mode::Pipes);
    }
    void Drain()
    {
        char buffer[4096];
        int n;
        while ((n = m_process.Read(buffer, sizeof buffer)) > 0)
            m_output.append(buffer, static_cast<size_t>(n));
    }
    // Collects what the program wrote, after waiting up to `milliseconds` for it to write
    // something (a reader that wakes when output comes, as a terminal does).
    void DrainWhenWritten(int milliseconds)
    {
        if (m_process.WaitForOutput(milliseconds))
            Drain();
    }
    // Waits until the program has finished starting: its processor time stands still (under
    // 1% of a processor) for 200 ms, at most 20 s; its output is collected meanwhile. A
    // measurement then starts on a running program.
    void WaitUntilSettled()
    {
        for (int waited = 0; waited < 20000; waited += 200) {
            const double before = ProcessorSeconds(GetId());
            WaitFor([] { return false; }, 200);
            const double after = ProcessorSeconds(GetId());
            if (before < 0 || after < 0 || after - before < 0.002)
                return;
        }
    }
    // Waits for the condition while collecting output; false after the time.
    template <class Condition> bool WaitFor(Condition condition, int milliseconds)
    {
        const uint64_t end = Ticks() + static_cast<uint64_t>(milliseconds);
        for (;;) {
            Drain();
            if (condition())
                return true;
            if (Ticks() > end)
                return false;
            Sleep(5);
        }
    }
    bool WaitEnded(int milliseconds)
    {
        return WaitFor([this] { return m_process.GetState() == platform::Process::State::Ended; }, milliseconds);
    }
    // Waits until the output holds the text.
    bool WaitOutput(const std::string& text, int milliseconds)
    {
        return WaitFor([&] { return m_output.find(text) != std::string::npos; }, milliseconds);
    }
    bool WaitReady(int milliseconds = 30000)
    {
        return WaitFor([] { return Exists("Orvane_READY"); }, milliseconds);
    }
    bool IsRunning() { return m_process.GetState() == platform::Process::State::Running; }
    void Signal(int number) { kill(m_process.GetId(), number); }
    // Sends the signal and waits for the end; the child is killed when it does not end.
    bool SignalEnded(int number, int milliseconds = 20000)
    {
        Signal(number);
        const bool ended = WaitEnded(milliseconds);
        if (!ended)
            Kill();
        return ended;
    }
    int GetExitCode() { return m_process.GetExitCode(); }
    int GetId() const { return m_process.GetId(); }
    const std::string& GetOutput() const { return m_output; }
    // Forgets what was collected so far, for a long run whose output nobody looks at.
    void ForgetOutput() { m_output.clear(); }
    void Kill() { m_process.Kill(99); }

private:
    std::string m_program;
    platform::Process m_process;
    std::string m_output;
};

// An "IPP" proxy configuration: clients on clientPort, the I++ server at 127.0.0.1:serverPort.
inline std::string ProxyConfiguration(int clientPort, int serverPort, const std::string& extra = std::string())
{
    std::ostringstream text;
    text << "[Connection]\nMachineType=IPP\n[SERVER]\nPORTS=" << clientPort << "\n" << clientPort
         << "=IPLUSPLUS\n[IPP]\nHOST=127.0.0.1\nPORT=" << serverPort << "\nRETRY=0\nRETRYINTERVAL=0.2\nPollTime=50\n"
         << "[Logging]\nEnable=false\n" << extra;
    return text.str();
}

} // namespace vekOrvaneProgram
