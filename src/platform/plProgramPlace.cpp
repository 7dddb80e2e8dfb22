#include "plProgramPlace.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

struct Place
{
    // The working folder, held open so that it is found again even after a rename; -1 when it
    // could not be opened (it is then left alone).
    int folder = -1;
    mode_t mask = 022;
};

// Alarms that went off under InterruptOnly since the process started.
std::atomic<unsigned> g_alarmsCaught{0};

// An alarm that goes off while a script runs (it set one and sleeps past it) would end the
// whole program by default: it only interrupts what the script waits on, as a handler of the
// script's own would, and is counted, so that the run can be failed as the alarm would have
// ended the script.
void InterruptOnly(int)
{
    g_alarmsCaught.fetch_add(1, std::memory_order_relaxed);
}

void CatchAlarms()
{
    struct sigaction action
    {
    };
    action.sa_handler = InterruptOnly;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGALRM, &action, nullptr);
}

const Place& Remembered()
{
    static Place place;
    static std::once_flag once;
    std::call_once(once, [] {
        place.folder = open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
        // Reading the mask means setting it: for that moment it is the usual one.
        place.mask = umask(022);
        umask(place.mask);
    });
    return place;
}

} // namespace

ProgramPlace::Keeper::Keeper(bool scriptRuns) : m_scriptRuns(scriptRuns)
{
    Remembered();
    if (m_scriptRuns)
        CatchAlarms();
    m_alarms = g_alarmsCaught.load(std::memory_order_relaxed);
    // The calling thread's own nice value (Linux keeps one per thread).
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    m_nice = errno == 0 ? nice : 0;
    pthread_sigmask(SIG_SETMASK, nullptr, &m_blocked);
}

bool ProgramPlace::Keeper::AlarmWentOff() const
{
    if (g_alarmsCaught.load(std::memory_order_relaxed) == m_alarms)
        return false;
    // A script that set a handler of its own for alarms (a local one is gone again by now) left
    // the program's handler replaced: its alarms were its own business.
    struct sigaction current
    {
    };
    return sigaction(SIGALRM, nullptr, &current) == 0 && (current.sa_flags & SA_SIGINFO) == 0 &&
           current.sa_handler == InterruptOnly;
}

ProgramPlace::Keeper::~Keeper()
{
    const Place& place = Remembered();
    // A folder that cannot be entered again (its permissions changed) stays as the script left it.
    const bool entered = place.folder >= 0 && fchdir(place.folder) == 0;
    (void)entered;
    umask(place.mask);
    pthread_sigmask(SIG_SETMASK, &m_blocked, nullptr);
    if (m_scriptRuns)
    {
        // The program sets no alarm of its own: one a script left pending would end the whole
        // program when it fires.
        alarm(0);
        // A handler the script set for its alarms goes with the script.
        CatchAlarms();
    }
    const id_t thread = static_cast<id_t>(gettid());
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, thread);
    if (errno != 0 || nice == m_nice || setpriority(PRIO_PROCESS, thread, m_nice) == 0)
        return;
    // Without the right to raise a priority the thread keeps what the script set: said once.
    static std::once_flag told;
    std::call_once(told,
                   [nice]
                   {
                       std::fprintf(
                           stderr,
                           "A script lowered the priority of a thread of the program to nice %d; the program has no "
                           "right to raise it again, so that thread keeps it\n",
                           nice);
                   });
}

} // namespace platform
