#include "plStandardOutput.h"

#include "plMessageLoop.h"
#include "plThread.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <poll.h>
#include <pthread.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

// stdout becomes a stream of our own (fopencookie). A write that cannot wait goes to descriptor
// 1 at once; otherwise the bytes wait in the relay's memory and its thread writes them with
// blocking writes, in order. Descriptor 1 itself is left as it is, so a caller that points it
// elsewhere is followed.

namespace platform {

namespace {

// Writes every byte to the descriptor, again after a signal interrupted the write (the stop
// signals restart no call); false when the descriptor takes no more (the reader has gone).
bool WriteAll(int descriptor, const char* data, size_t size)
{
    size_t done = 0;
    while (done < size)
    {
        const ssize_t written = ::write(descriptor, data + done, size - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += static_cast<size_t>(written);
    }
    return true;
}

// How long, from the first wait for a reader once the program was stopping (a row of standard
// error, or the end's wait for what standard output holds), the program waits for readers that
// take nothing: its end is bounded.
constexpr auto kStoppingWait = std::chrono::seconds(2);

// Set, in steady-clock ticks, by the first wait once the program is stopping; 0 before.
std::atomic<std::chrono::steady_clock::rep> g_stoppingSince{0};

// True once the program is stopping and kStoppingWait has passed since the first wait that saw it
// stopping; the first call that sees the stop starts that time.
bool StoppingWaitOver()
{
    using Clock = std::chrono::steady_clock;
    if (!MessageLoop::Stopping().load(std::memory_order_relaxed))
        return false;
    const Clock::rep now = Clock::now().time_since_epoch().count();
    Clock::rep since = 0;
    g_stoppingSince.compare_exchange_strong(since, now);
    return since != 0 && Clock::duration(now - since) >= kStoppingWait;
}

// Copies of the program's own standard output and error, made as Install put the streams in
// place; -1 when not open. A script that runs inside the program may open descriptors 1 and 2
// onto a file of its own while it runs; once the program is stopping (a stop signal came, or an
// OwnOutput lives) its prints go to these, so that the rows of its end are its own.
int g_ownOutput[2] = {-1, -1};
std::atomic<int> g_ownOutputKept{0};

// The descriptor a print meant for `descriptor` (1 or 2) goes to now.
int Target(int descriptor)
{
    const int own = g_ownOutput[descriptor - 1];
    if (own < 0 || (g_ownOutputKept.load(std::memory_order_relaxed) == 0 && !StandardOutput::OwnUntilEnd()))
        return descriptor;
    return own;
}

// How often a wait for the reader looks whether the program is stopping.
constexpr auto kStoppingLook = std::chrono::milliseconds(50);

// A batch of more than this is given back to the system once written.
const size_t kKeptCapacity = 1024 * 1024;

class Relay
{
public:
    // Takes bytes for the reader: written at once when that cannot wait, else left to the
    // writer thread; waits while more than the limit waits already.
    void Take(const char* data, size_t size)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_gone)
            return;   // the reader has gone: as a write to it would, the bytes go nowhere
        if (m_waiting.empty() && !m_writing && WritesAtOnce(size)) {
            if (!WriteAll(Target(STDOUT_FILENO), data, size))
                m_gone = true;
            return;
        }
        if (!m_started) {
            m_started = true;
            Start();
        }
        // Once the program is stopping, a reader that takes nothing holds the print no longer than
        // kStoppingWait: the bytes are dropped.
        while (!m_room.wait_for(lock, kStoppingLook,
                                [this] { return m_gone || m_waiting.size() < StandardOutput::MAXIMUM_WAITING; }))
            if (StoppingWaitOver())
                return;
        if (m_gone)
            return;
        m_waiting.append(data, size);
        m_more.notify_one();
    }

    // Waits until everything taken has been written or the reader has gone; once the program is
    // stopping, no longer than kStoppingWait from the first wait for a reader: what the reader
    // did not take by then is dropped (the writer thread ends with the process).
    void Drain()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_idle.wait_for(lock, kStoppingLook, [this] { return m_gone || (m_waiting.empty() && !m_writing); }))
            if (StoppingWaitOver())
                return;
    }

private:
    // A write that cannot wait: to a pipe only while it is empty (every part of it free) and
    // can take the bytes whole; to a terminal or file always, as before. The writer thread is
    // started only once a reader falls behind: a process with one thread keeps the system's
    // faster single-threaded paths (memory allocation above all).
    static bool WritesAtOnce(size_t size)
    {
        const int output = Target(STDOUT_FILENO);
        const int capacity = ::fcntl(output, F_GETPIPE_SZ);
        if (capacity < 0)
            return true;
        int unread = 0;
        return ::ioctl(output, FIONREAD, &unread) == 0 && unread == 0 && size <= static_cast<size_t>(capacity);
    }

    // Writes the bytes whole; false when the reader has gone.
    // The writer thread: runs as long as the process, with every signal blocked so that the
    // loop's thread handles them.
    void Start()
    {
        sigset_t all;
        sigset_t before;
        sigfillset(&all);
        pthread_sigmask(SIG_SETMASK, &all, &before);
        Thread::StartDetached([this] { Write(); });
        pthread_sigmask(SIG_SETMASK, &before, nullptr);
    }

    void Write()
    {
        std::string batch;
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_writing = false;
                m_idle.notify_all();
                m_more.wait(lock, [this] { return !m_waiting.empty(); });
                batch.swap(m_waiting);
                m_writing = true;
                m_room.notify_all();
            }
            if (!WriteAll(Target(STDOUT_FILENO), batch.data(), batch.size()))
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_gone = true;
                m_waiting.clear();
                m_writing = false;
                m_room.notify_all();
                m_idle.notify_all();
                return;
            }
            if (batch.capacity() > kKeptCapacity)
                std::string().swap(batch);
            else
                batch.clear();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_more;   // bytes wait for the writer
    std::condition_variable m_room;   // the waiting bytes fell below the limit
    std::condition_variable m_idle;   // everything taken has been written
    std::string m_waiting;
    bool m_writing = false;
    bool m_started = false;           // the writer thread runs
    bool m_gone = false;              // a write failed: the reader has gone
};

Relay* g_relay = nullptr;   // lives as long as the process: its thread may still run at exit

ssize_t WriteToRelay(void* cookie, const char* data, size_t size)
{
    static_cast<Relay*>(cookie)->Take(data, size);
    return static_cast<ssize_t>(size);
}

// Waits until standard error can take a part of a row. False once the program is stopping and
// its reader has taken nothing for kStoppingWait since the first row waited: the row's rest is
// dropped. Before the stop it waits as long as the reader does, looking every 50 ms whether the
// program is stopping (a stop signal reaches whichever thread the system picks).
bool WaitForStandardError(int descriptor)
{
    for (;;)
    {
        pollfd room{descriptor, POLLOUT, 0};
        const int ready = ::poll(&room, 1, 50);
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return true; // the write tells what is wrong
        if (StoppingWaitOver())
            return false;
    }
}

// Writes a row to standard error in parts the descriptor takes without waiting (at most a pipe's
// atomic size for a pipe or socket, whole for a file or terminal), again after a signal
// interrupted a write; false when the reader has gone, or once the program is stopping and the
// reader has taken nothing for kStoppingWait.
bool WriteRow(const char* data, size_t size)
{
    const int descriptor = Target(STDERR_FILENO);
    struct stat about
    {
    };
    const bool parts = ::fstat(descriptor, &about) == 0 && (S_ISFIFO(about.st_mode) || S_ISSOCK(about.st_mode));
    size_t done = 0;
    while (done < size)
    {
        if (!WaitForStandardError(descriptor))
            return false;
        const size_t part = parts ? std::min<size_t>(size - done, PIPE_BUF) : size - done;
        const ssize_t written = ::write(descriptor, data + done, part);
        if (written < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (written <= 0)
            return false;
        done += static_cast<size_t>(written);
    }
    return true;
}

ssize_t WriteToStandardError(void*, const char* data, size_t size)
{
    return WriteRow(data, size) ? static_cast<ssize_t>(size) : -1;
}

// stderr becomes an unbuffered stream of our own whose writes are retried after a signal, so a
// stop signal that comes while a full pipe holds a row does not cut the row's rest while its
// reader reads; once the program is stopping, a reader that takes nothing holds its end no
// longer than kStoppingWait.
void RetryStandardError()
{
    if (::fcntl(STDERR_FILENO, F_GETFD) < 0)
        return;
    cookie_io_functions_t functions{};
    functions.write = WriteToStandardError;
    FILE* stream = ::fopencookie(nullptr, "w", functions);
    if (stream == nullptr)
        return;
    std::setvbuf(stream, nullptr, _IONBF, 0);
    std::fflush(stderr);
    stderr = stream;
}

void FinishAtExit()
{
    StandardOutput::Finish();
}

} // namespace

bool StandardOutput::Install()
{
    static bool tried = false;
    if (tried)
        return false;
    tried = true;
    for (int i = 0; i < 2; ++i)
        g_ownOutput[i] = ::fcntl(i + 1, F_DUPFD_CLOEXEC, 3);
    RetryStandardError();
    if (::fcntl(STDOUT_FILENO, F_GETFD) < 0)
        return false;   // nothing behind standard output
    auto relay = std::make_unique<Relay>();
    cookie_io_functions_t functions{};
    functions.write = WriteToRelay;
    FILE* stream = ::fopencookie(relay.get(), "w", functions);
    if (stream == nullptr)
        return false;
    std::fflush(stdout);
    g_relay = relay.release();
    stdout = stream;
    std::atexit(FinishAtExit);
    return true;
}

StandardOutput::OwnOutput::OwnOutput()
{
    g_ownOutputKept.fetch_add(1, std::memory_order_relaxed);
}

StandardOutput::OwnOutput::~OwnOutput()
{
    // What was printed meanwhile goes where it was meant to.
    std::fflush(stdout);
    g_ownOutputKept.fetch_sub(1, std::memory_order_relaxed);
}

bool StandardOutput::OwnUntilEnd()
{
    return g_ownOutput[0] >= 0 && g_ownOutput[1] >= 0 && MessageLoop::Stopping().load(std::memory_order_relaxed);
}

void StandardOutput::Finish()
{
    std::fflush(stdout);
    if (g_relay != nullptr)
        g_relay->Drain();
}

} // namespace platform
