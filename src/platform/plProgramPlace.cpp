#include "plProgramPlace.h"

#include "plStandardOutput.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <ctime>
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
    // Copies of the program's own standard output and error, and the files they were; -1 when
    // not open.
    int output[2] = {-1, -1};
    struct stat outputFile[2]{};
};

// Alarms that went off under InterruptOnly since the process started.
std::atomic<unsigned> g_alarmsCaught{0};
// Those of them that came from the process's timer (alarm(2), setitimer, ualarm), not from a
// thread's own: such an alarm reaches whichever thread the system picks.
std::atomic<unsigned> g_processAlarmsCaught{0};

// An alarm that goes off while a script runs (it set one and sleeps past it) would end the
// whole program by default: it only interrupts what the script waits on, as a handler of the
// script's own would, and is counted, so that the run can be failed as the alarm would have
// ended the script.
std::atomic<bool (*)(int)> g_alarmTaker{nullptr};

// The Keepers alive around a script's run, and the mutex under which they are counted and the
// folder and mask are put back: a Keeper around work that runs none of the script's code (an
// interpreter's end on a helper thread, whose objects' DESTROY methods still run) puts them back
// only while no script runs, so that it never undoes the chdir or umask of a line running
// meanwhile; that line's own Keeper puts them back as it ends.
std::mutex g_placeMutex;
int g_scriptsRunning = 0;

void InterruptOnly(int signal, siginfo_t* info, void* /*context*/)
{
    bool (*const taker)(int) = g_alarmTaker.load(std::memory_order_relaxed);
    if (taker != nullptr && taker(signal))
        return;
    if (info == nullptr || info->si_code != SI_TIMER)
        g_processAlarmsCaught.fetch_add(1, std::memory_order_relaxed);
    g_alarmsCaught.fetch_add(1, std::memory_order_relaxed);
}

void CatchAlarms()
{
    struct sigaction action
    {
    };
    action.sa_sigaction = InterruptOnly;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_SIGINFO;
    sigaction(SIGALRM, &action, nullptr);
}

// True when the descriptor is open on that file.
bool IsFile(int descriptor, const struct stat& file)
{
    struct stat now
    {
    };
    return fstat(descriptor, &now) == 0 && now.st_dev == file.st_dev && now.st_ino == file.st_ino;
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
        for (int i = 0; i < 2; ++i)
        {
            const int held = fcntl(i + 1, F_DUPFD_CLOEXEC, 3);
            if (held >= 0 && fstat(held, &place.outputFile[i]) == 0)
                place.output[i] = held;
            else if (held >= 0)
                close(held);
        }
    });
    return place;
}

// Puts the program's folder and mask in force; called under g_placeMutex.
void PutPlaceBack(const Place& place)
{
    // A folder that cannot be entered again (its permissions changed) stays as the script left it.
    const bool entered = place.folder >= 0 && fchdir(place.folder) == 0;
    (void)entered;
    umask(place.mask);
}

// The thread's own alarm timer, made at its first alarm and deleted as the thread ends.
struct ThreadTimer
{
    timer_t id{};
    bool made = false;
    ~ThreadTimer()
    {
        if (made)
            timer_delete(id);
    }
};

thread_local ThreadTimer t_alarm;

} // namespace

void ProgramPlace::SetAlarmTaker(bool (*taker)(int signal))
{
    g_alarmTaker.store(taker, std::memory_order_relaxed);
}

unsigned ProgramPlace::ThreadAlarm(unsigned seconds)
{
    if (!t_alarm.made)
    {
        if (seconds == 0)
            return 0;
        struct sigevent event
        {
        };
        event.sigev_notify = SIGEV_THREAD_ID;
        event.sigev_signo = SIGALRM;
        event._sigev_un._tid = static_cast<pid_t>(gettid());
        if (timer_create(CLOCK_MONOTONIC, &event, &t_alarm.id) != 0)
            return 0;
        t_alarm.made = true;
    }
    struct itimerspec setting
    {
    };
    setting.it_value.tv_sec = static_cast<time_t>(seconds);
    struct itimerspec left
    {
    };
    if (timer_settime(t_alarm.id, 0, &setting, &left) != 0)
        return 0;
    return static_cast<unsigned>(left.it_value.tv_sec) + (left.it_value.tv_nsec > 0 ? 1U : 0U);
}

void ProgramPlace::TakeBackStandardOutput()
{
    const Place& place = Remembered();
    for (int i = 0; i < 2; ++i)
        if (place.output[i] >= 0 && !IsFile(i + 1, place.outputFile[i]))
            dup2(place.output[i], i + 1);
}

void ProgramPlace::TakeBackStandardOutputFromLeft()
{
    // Once the program's prints go to its own copies until its end (a stop signal came), a
    // script left running keeps the file it opened: its later prints stay there.
    if (!StandardOutput::OwnUntilEnd())
        TakeBackStandardOutput();
}

int ProgramPlace::ProgramOutput(int descriptor)
{
    if (descriptor != 1 && descriptor != 2)
        return -1;
    return Remembered().output[descriptor - 1];
}

ProgramPlace::Keeper::Keeper(bool scriptRuns) : m_scriptRuns(scriptRuns)
{
    Remembered();
    if (m_scriptRuns)
    {
        {
            // A line starts in the program's folder and umask, not in those an earlier line's
            // DESTROY, still running on the helper thread, changed to; a line running meanwhile
            // keeps its own.
            const std::lock_guard<std::mutex> lock(g_placeMutex);
            if (g_scriptsRunning++ == 0)
                PutPlaceBack(Remembered());
        }
        CatchAlarms();
    }
    m_alarms = g_alarmsCaught.load(std::memory_order_relaxed);
    m_processAlarms = g_processAlarmsCaught.load(std::memory_order_relaxed);
    // The calling thread's own nice value (Linux keeps one per thread).
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    m_nice = errno == 0 ? nice : 0;
    pthread_sigmask(SIG_SETMASK, nullptr, &m_blocked);
    for (int i = 0; i < 2; ++i)
    {
        const int held = fcntl(i + 1, F_DUPFD_CLOEXEC, 3);
        if (held >= 0 && fstat(held, &m_outputFile[i]) == 0)
            m_output[i] = held;
        else if (held >= 0)
            close(held);
    }
}

ProgramPlace::Keeper::Keeper(Copying) : Keeper(false)
{
    m_copying = true;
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
    return sigaction(SIGALRM, nullptr, &current) == 0 && (current.sa_flags & SA_SIGINFO) != 0 &&
           current.sa_sigaction == InterruptOnly;
}

bool ProgramPlace::Keeper::ProcessAlarmWentOff() const
{
    return g_processAlarmsCaught.load(std::memory_order_relaxed) != m_processAlarms && AlarmWentOff();
}

ProgramPlace::Keeper::~Keeper()
{
    const Place& place = Remembered();
    {
        const std::lock_guard<std::mutex> lock(g_placeMutex);
        if (m_scriptRuns)
            --g_scriptsRunning;
        if (m_scriptRuns || g_scriptsRunning == 0)
            PutPlaceBack(place);
        if (m_copying && g_scriptsRunning == 0)
            for (int i = 0; i < 2; ++i)
                if (m_output[i] >= 0 && place.output[i] >= 0 && !IsFile(i + 1, m_outputFile[i]) &&
                    !IsFile(i + 1, place.outputFile[i]))
                    dup2(place.output[i], i + 1);
    }
    // A script that sent its standard output or error elsewhere (an open of STDOUT onto a file)
    // would take the program's own output with it. Work that runs none of the script's code
    // leaves them alone: another line's script, running meanwhile, may have opened them onto a
    // file of its own.
    for (int i = 0; i < 2; ++i)
    {
        if (m_output[i] < 0)
            continue;
        if (m_scriptRuns && !IsFile(i + 1, m_outputFile[i]))
            dup2(m_output[i], i + 1);
        close(m_output[i]);
    }
    if (m_scriptRuns)
    {
        // The program sets no alarm of its own: one a script left pending would end the whole
        // program when it fires.
        alarm(0);
        ThreadAlarm(0);
        // A handler the script set for its alarms goes with the script.
        CatchAlarms();
    }
    // Last: an alarm that went off while the script blocked it is delivered as the mask comes
    // back, and must find the program's handler, not the default that ended a local one.
    pthread_sigmask(SIG_SETMASK, &m_blocked, nullptr);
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
