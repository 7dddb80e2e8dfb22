#include "plProcess.h"

#include "plThread.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <poll.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

extern char** environ;

namespace platform {

namespace {

bool IsExecutableFile(const std::string& path)
{
    struct stat st{};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The path from the caller's current folder: the child changes its folder before it runs
// the program. Empty, with the error number, when the current folder is not known.
std::string Anchored(const std::string& path, int& error)
{
    if (path[0] == '/')
        return path;
    char folder[PATH_MAX];
    if (getcwd(folder, sizeof folder) == nullptr) {
        error = errno;
        return std::string();
    }
    return std::string(folder) + "/" + path;
}

// The file to execute for a program name; empty, with the error number, when there is none.
std::string FindProgram(const std::string& name, int& error)
{
    error = ENOENT;
    if (name.empty())
        return std::string();
    if (name.find('/') != std::string::npos)
        return Anchored(name, error);
    const char* value = std::getenv("PATH");
    const std::string list = value != nullptr && *value != 0 ? value : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(':', start);
        if (end == std::string::npos)
            end = list.size();
        std::string folder = list.substr(start, end - start);
        std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + name;
        if (IsExecutableFile(candidate))
            return Anchored(candidate, error);
        if (access(candidate.c_str(), F_OK) == 0)
            error = EACCES;
        start = end + 1;
    }
    return std::string();
}

void CloseFd(int& fd)
{
    if (fd >= 0)
        close(fd);
    fd = -1;
}

pid_t ProcessWaitFor(pid_t pid, int& status)
{
    pid_t result;
    do {
        result = waitpid(pid, &status, 0);
    } while (result < 0 && errno == EINTR);
    return result;
}

// Runs jobs on one thread that lives as long as the process. A child's parent-death signal
// comes when the thread that forked it ends, not the process: children that are to end with
// the process are forked here, so a short-lived thread that starts one cannot end it.
class StarterThread
{
public:
    static void Run(const std::function<void()>& job)
    {
        // Never destroyed: the thread waits on it until the process ends.
        static StarterThread* const starter = new StarterThread();
        std::lock_guard<std::mutex> one(starter->m_call);
        std::unique_lock<std::mutex> lock(starter->m_mutex);
        starter->m_job = &job;
        starter->m_done = false;
        starter->m_changed.notify_all();
        starter->m_changed.wait(lock, [] { return starter->m_done; });
    }

private:
    std::mutex m_call;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    const std::function<void()>* m_job = nullptr;
    bool m_done = false;

    StarterThread()
    {
        const bool started = Thread::StartDetached(
            [this]
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                for (;;)
                {
                    m_changed.wait(lock, [this] { return m_job != nullptr; });
                    (*m_job)();
                    m_job = nullptr;
                    m_done = true;
                    m_changed.notify_all();
                }
            });
        if (!started)
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                                    "no thread could be started to start processes");
    }
};

// What the child of a start does between fork and exec; only calls that are safe there.
struct ChildPlan
{
    const char* path;
    char* const* argv;
    const char* folder;   // null: stay
    bool pipes;
    bool ownSession;
    int input;            // with pipes: the read end of the child's standard input
    int output;           // with pipes: the write end of its standard output and error
    int report;           // write end of the pipe the exec error number goes back through
    pid_t parent;
};

[[noreturn]] void RunChild(const ChildPlan& plan)
{
    int error = 0;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The process may have ended between the fork and the line above.
    if (getppid() != plan.parent)
        _exit(127);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    struct sigaction standard{};
    standard.sa_handler = SIG_DFL;
    for (int signal = 1; signal < NSIG; ++signal)
        sigaction(signal, &standard, nullptr);
    if (plan.ownSession ? setsid() < 0 : setpgid(0, 0) != 0)
        error = errno;
    if (error == 0 && plan.pipes) {
        if (dup2(plan.input, 0) < 0 || dup2(plan.output, 1) < 0 || dup2(plan.output, 2) < 0)
            error = errno;
    } else if (error == 0) {
        const int null = open("/dev/null", O_RDONLY);
        if (null < 0 || (null != 0 && dup2(null, 0) < 0))
            error = errno;
    }
    // Nothing else goes over but the report pipe, which closes on exec.
    if (error == 0 && plan.report > 3)
        close_range(3, static_cast<unsigned>(plan.report) - 1, 0);
    if (error == 0)
        close_range(static_cast<unsigned>(plan.report) + 1, ~0U, 0);
    if (error == 0 && plan.folder != nullptr && chdir(plan.folder) != 0)
        error = errno;
    if (error == 0) {
        execve(plan.path, plan.argv, environ);
        error = errno;
    }
    while (write(plan.report, &error, sizeof error) < 0 && errno == EINTR) {
    }
    _exit(127);
}

// Forks and runs the plan's program in the child; the child's id, or -1 with the error number.
pid_t StartBound(ChildPlan plan, int& error)
{
    int report[2] = {-1, -1};
    if (pipe2(report, O_CLOEXEC) != 0) {
        error = errno;
        return -1;
    }
    plan.report = report[1];
    plan.parent = getpid();
    pid_t pid = -1;
    StarterThread::Run([&] {
        pid = fork();
        if (pid == 0)
            RunChild(plan);
        if (pid < 0)
            error = errno;
    });
    CloseFd(report[1]);
    if (pid > 0) {
        int childError = 0;
        ssize_t n;
        do
            n = read(report[0], &childError, sizeof childError);
        while (n < 0 && errno == EINTR);
        if (n == static_cast<ssize_t>(sizeof childError)) {
            int status = 0;
            ProcessWaitFor(pid, status);
            error = childError;
            pid = -1;
        }
    }
    CloseFd(report[0]);
    return pid;
}

// The processes `pid` started that it has not collected yet, over all its threads.
std::vector<long> StartedBy(long pid)
{
    std::vector<long> started;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error))
    {
        std::ifstream list(task.path() / "children");
        for (long child = 0; list >> child;)
            started.push_back(child);
    }
    return started;
}

// A process this one asked to end: its descriptor, which keeps it from being confused with
// another that later gets its id, and that id.
struct Held
{
    int descriptor;
    long pid;
};

// True once the held process has ended (a zombie counts as ended).
bool HasEnded(const Held& held)
{
    pollfd waited{held.descriptor, POLLIN, 0};
    return poll(&waited, 1, 0) > 0;
}

// Holds `child` of `parent` by a descriptor if it is still `parent`'s (an id collected and given
// to another process meanwhile is no longer among its children); -1 when it is not.
int HoldOwn(long parent, long child)
{
    const int held = static_cast<int>(syscall(SYS_pidfd_open, static_cast<pid_t>(child), 0));
    if (held < 0)
        return -1;
    const std::vector<long> still = StartedBy(parent);
    if (std::find(still.begin(), still.end(), child) != still.end())
        return held;
    close(held);
    return -1;
}

// Sends `signal` to `child` of `parent` and to what it started, if it is still `parent`'s, and
// keeps each one in `held`. SIGKILL only stops them here: the caller kills them once all are
// stopped.
void SignalOwnOf(long parent, long child, int signal, int depth, std::vector<Held>& held)
{
    const int descriptor = HoldOwn(parent, child);
    if (descriptor < 0)
        return;
    // SIGSTOP first, so that a process that is to be killed starts nothing more meanwhile.
    if (signal == SIGKILL)
        syscall(SYS_pidfd_send_signal, descriptor, SIGSTOP, nullptr, 0);
    // Its own first when it is to end: once it ends, they leave its tree and could no longer be
    // found. A stopped one keeps its own in its tree.
    if (depth < 64)
        for (const long own : StartedBy(child))
            SignalOwnOf(child, own, signal, depth + 1, held);
    if (signal != SIGKILL)
        syscall(SYS_pidfd_send_signal, descriptor, signal, nullptr, 0);
    held.push_back(Held{descriptor, child});
}

// Waits up to kEndGrace for the held processes to end; those still running then are stopped,
// with everything they started since, and killed. Lets the descriptors go.
void KillAfterGrace(std::vector<Held>& held)
{
    constexpr auto kEndGrace = std::chrono::milliseconds(1000);
    const auto until = std::chrono::steady_clock::now() + kEndGrace;
    std::vector<pollfd> waited;
    for (;;)
    {
        waited.clear();
        for (const Held& one : held)
            if (!HasEnded(one))
                waited.push_back(pollfd{one.descriptor, POLLIN, 0});
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
        if (waited.empty() || left <= 0)
            break;
        poll(waited.data(), waited.size(), static_cast<int>(left));
    }
    std::vector<Held> killed;
    // Each one is stopped before what it started is looked for; the ones found are held anew.
    for (const Held& one : held)
    {
        if (HasEnded(one))
            continue;
        syscall(SYS_pidfd_send_signal, one.descriptor, SIGSTOP, nullptr, 0);
        for (const long own : StartedBy(one.pid))
            if (!HasEnded(one))
                SignalOwnOf(one.pid, own, SIGKILL, 1, killed);
        syscall(SYS_pidfd_send_signal, one.descriptor, SIGKILL, nullptr, 0);
    }
    for (const Held& one : killed)
    {
        syscall(SYS_pidfd_send_signal, one.descriptor, SIGKILL, nullptr, 0);
        close(one.descriptor);
    }
    for (const Held& one : held)
        close(one.descriptor);
    held.clear();
}

} // namespace

Process::~Process()
{
    Release();
}

bool Process::Start(const std::vector<std::string>& arguments, const std::string& folder, Mode mode)
{
    Release();
    m_state = State::NotStarted;
    m_exitCode = -1;
    m_detached = false;
    m_lastError = 0;
    if (arguments.empty()) {
        m_lastError = ENOENT;
        return false;
    }
    int error = 0;
    const std::string path = FindProgram(arguments[0], error);
    if (path.empty()) {
        m_lastError = error;
        return false;
    }
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    int input[2] = {-1, -1};
    int output[2] = {-1, -1};
    if (mode == Mode::Pipes && (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0)) {
        m_lastError = errno;
        for (int* fd : {&input[0], &input[1], &output[0], &output[1]})
            CloseFd(*fd);
        return false;
    }

    // The child shares this process's memory until it runs the program (no copy of its pages,
    // and none of them left write-protected afterwards, as a fork of a large process would).
    // It starts as a fresh program expects: nothing blocked, nothing ignored, in a group or
    // session of its own, and nothing this process holds (sockets, lock files, other pipes)
    // goes over.
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_t actions;
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_init(&actions);
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    if (mode == Mode::OwnSession) {
        flags |= POSIX_SPAWN_SETSID;
    } else {
        flags |= POSIX_SPAWN_SETPGROUP;
        posix_spawnattr_setpgroup(&attributes, 0);
    }
    posix_spawnattr_setflags(&attributes, flags);
    if (mode == Mode::Pipes) {
        posix_spawn_file_actions_adddup2(&actions, input[0], 0);
        posix_spawn_file_actions_adddup2(&actions, output[1], 1);
        posix_spawn_file_actions_adddup2(&actions, output[1], 2);
    } else {
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    }
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    if (!folder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());

    pid_t pid = -1;
    int spawnError = 0;
    if (m_endWithCaller) {
        const ChildPlan plan{path.c_str(), argv.data(), folder.empty() ? nullptr : folder.c_str(),
                             mode == Mode::Pipes, mode == Mode::OwnSession, input[0], output[1], -1, 0};
        pid = StartBound(plan, spawnError);
    } else {
        spawnError = posix_spawn(&pid, path.c_str(), &actions, &attributes, argv.data(), environ);
    }
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    CloseFd(input[0]);
    CloseFd(output[1]);
    if (spawnError != 0) {
        CloseFd(input[1]);
        CloseFd(output[0]);
        m_lastError = spawnError;
        return false;
    }

    m_pid = pid;
    m_state = State::Running;
    m_input = input[1];
    m_output = output[0];
    if (m_output >= 0)
        fcntl(m_output, F_SETFL, fcntl(m_output, F_GETFL) | O_NONBLOCK);
    return true;
}

void Process::Collect(int status)
{
    if (WIFEXITED(status))
        m_exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        m_exitCode = 128 + WTERMSIG(status);
    else
        m_exitCode = -1;
    m_state = State::Ended;
}

Process::State Process::GetState()
{
    if (m_pid <= 0 || m_state != State::Running)
        return m_state;
    int status = 0;
    pid_t result;
    do {
        result = waitpid(m_pid, &status, WNOHANG);
    } while (result < 0 && errno == EINTR);
    if (result == m_pid)
        Collect(status);
    else if (result < 0)
        m_state = State::Unknown;
    return m_state;
}

int Process::GetExitCode()
{
    return GetState() == State::Ended ? m_exitCode : -1;
}

bool Process::Kill(int exitCode)
{
    if (GetState() != State::Running)
        return false;
    kill(-m_pid, SIGKILL);
    kill(m_pid, SIGKILL);
    int status = 0;
    if (ProcessWaitFor(m_pid, status) != m_pid) {
        m_state = State::Unknown;
        return false;
    }
    // A child that ended by itself just before keeps its own code.
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
        m_exitCode = exitCode;
        m_state = State::Ended;
    } else {
        Collect(status);
    }
    return true;
}

bool Process::Terminate()
{
    return GetState() == State::Running && kill(m_pid, SIGTERM) == 0;
}

void Process::EndWithItsOwn(long pid)
{
    EndWithItsOwn(std::vector<long>{pid});
}

void Process::EndWithItsOwn(const std::vector<long>& pids)
{
    std::vector<Held> held;
    for (const long pid : pids)
        SignalOwnOf(static_cast<long>(getpid()), pid, SIGTERM, 0, held);
    KillAfterGrace(held);
}

int Process::BytesWaiting() const
{
    int count = 0;
    if (m_output < 0 || ioctl(m_output, FIONREAD, &count) != 0)
        return 0;
    return count;
}

bool Process::WaitForOutput(int milliseconds) const
{
    if (m_output < 0)
        return false;
    pollfd waited{m_output, POLLIN, 0};
    int ready;
    do
        ready = poll(&waited, 1, milliseconds < 0 ? 0 : milliseconds);
    while (ready < 0 && errno == EINTR);
    return ready > 0;
}

int Process::Read(char* buffer, int maximum)
{
    if (m_output < 0 || buffer == nullptr || maximum < 0)
        return -1;
    const ssize_t n = read(m_output, buffer, static_cast<size_t>(maximum));
    if (n >= 0)
        return static_cast<int>(n);
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? 0 : -1;
}

bool Process::Write(const char* data, int length)
{
    if (m_input < 0 || (data == nullptr && length > 0))
        return false;
    // A child that no longer reads must not end this program with SIGPIPE: the signal is
    // held back while writing and a SIGPIPE of our own making is taken away again.
    sigset_t pipeSet;
    sigset_t previous;
    sigset_t pending;
    sigemptyset(&pipeSet);
    sigaddset(&pipeSet, SIGPIPE);
    sigpending(&pending);
    const bool wasPending = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipeSet, &previous);
    bool written = true;
    int error = 0;
    while (length > 0) {
        const ssize_t n = write(m_input, data, static_cast<size_t>(length));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            written = false;
            break;
        }
        data += n;
        length -= static_cast<int>(n);
    }
    if (error == EPIPE && !wasPending) {
        const timespec zero{};
        while (sigtimedwait(&pipeSet, nullptr, &zero) < 0 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return written;
}

void Process::ClosePipes()
{
    CloseFd(m_input);
    CloseFd(m_output);
}

void Process::Release()
{
    if (m_pid > 0) {
        if (m_detached) {
            if (GetState() == State::Running) {
                // Collected when it ends, so it never lingers as a zombie.
                const pid_t pid = m_pid;
                Thread::StartDetached(
                    [pid]
                    {
                        int status = 0;
                        ProcessWaitFor(pid, status);
                    });
            }
        } else if (GetState() == State::Running) {
            Kill(-1);
        } else if (m_state == State::Ended) {
            // The child has ended by itself; what it started in its group ends too.
            kill(-m_pid, SIGKILL);
        }
    }
    ClosePipes();
    m_pid = -1;
}

} // namespace platform
