#include "plMessageLoop.h"
#include "plStopWait.h"
#include "plFileSystem.h"
#include "plSocket.h"
#include "plStandardOutput.h"

#include "plHandedCall.h"
#include "plWindow.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QTimerEvent>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <stdio_ext.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// The idle rhythm: while the idle handler asks for more, it is called again after 1 ms, for
// the first calls after a message; then every 10 ms, so that an idle program sleeps.
// Messages, timers and socket notifications wake the loop at once in either case.
const int kIdlePeriod = 1;
const int kIdleBurst = 20;
const int kRelaxedIdlePeriod = 10;

struct LoopState
{
    std::atomic<bool> quit{false};
    std::atomic<int> exitCode{0};
    int depth = 0;
    int runDepth = 0;
    std::function<bool(int)> idleHandler;
    std::vector<std::function<void()>> paused;   // CallWhenPaused, in order
    Window* mainWindow = nullptr;
    QAbstractEventDispatcher* dispatcher = nullptr;
};

LoopState& State()
{
    static LoopState state;
    return state;
}

// Takes the calls handed to the loop (CallOnLoop) on the application's thread; lives as long as
// the process.
class CallReceiver : public QObject
{
public:
    bool event(QEvent* event) override { return HandedCall::Take(event) || QObject::event(event); }
};

CallReceiver* Receiver(QCoreApplication* application)
{
    static CallReceiver* const receiver = [application]
    {
        auto* made = new CallReceiver(); // lives as long as the process
        made->moveToThread(application->thread());
        return made;
    }();
    return receiver;
}

// Calls what waited for a pause, in order (callbacks may ask again: those wait for the next
// pause); true when something was called.
bool RunPaused()
{
    LoopState& state = State();
    if (state.paused.empty())
        return false;
    std::vector<std::function<void()>> due;
    due.swap(state.paused);
    for (std::function<void()>& callback : due)
        callback();
    return true;
}

// The program's name for Qt when the caller gives no arguments.
int g_defaultArgc = 1;
char g_defaultName[] = "orvane";
char* g_defaultArgv[] = {g_defaultName, nullptr};

// The termination signals reach the loop through a pipe; the handler itself only writes a byte.
int g_signalPipe[2] = {-1, -1};
// Lock-free, so safe in the handlers, which may run on two threads at once (a stop signal on one,
// a script run's kick on the main thread).
std::atomic<int> g_signalsSeen{0};
// Raised with the first stop signal, for MessageLoop::StopSignalled.
std::atomic<bool> g_stopSignalled{false};
// Raised with it, but lowered only as the next outermost Run starts, for MessageLoop::Stopping.
std::atomic<bool> g_stopping{false};
// Called in the handler of every stop signal (MessageLoop::SetStopSignalHook).
std::atomic<void (*)()> g_stopSignalHook{nullptr};
bool g_keepIgnoredAfterSignal = false;
// Stop signals the loop has handled (MessageLoop::GetStopsHandled). Loop thread only.
unsigned g_stopsHandled = 0;
// The process whose stop the handlers serve. A child made without a new program (a script's open
// of "-|") keeps them and the pipe, but a stop signal sent to it is not the program's stop.
std::atomic<pid_t> g_handlingProcess{0};

extern "C" void OnTerminationSignal(int signalNumber)
{
    // In such a child the signal acts as in a process without a handler: it ends the child.
    if (getpid() != g_handlingProcess.load(std::memory_order_relaxed))
    {
        struct sigaction standard
        {
        };
        standard.sa_handler = SIG_DFL;
        sigemptyset(&standard.sa_mask);
        sigaction(signalNumber, &standard, nullptr);
        raise(signalNumber);
        return;
    }
    // The first stop signal starts the program's bounded end; further ones never cut it short.
    const int seen = g_signalsSeen.fetch_add(1, std::memory_order_relaxed);
    g_stopSignalled.store(true, std::memory_order_relaxed);
    g_stopping.store(true, std::memory_order_relaxed);
    if (void (*hook)() = g_stopSignalHook.load(std::memory_order_relaxed))
        hook();
    if (seen > 0)
        return;
    char byte = static_cast<char>(signalNumber);
    ssize_t ignored = write(g_signalPipe[1], &byte, 1);
    (void)ignored;
}

void OnSignalArrived()
{
    char byte;
    while (read(g_signalPipe[0], &byte, 1) > 0) {
    }
    ++g_stopsHandled;
    // The modal loops of our own end as they see the count; a box Qt runs in a loop of its own
    // (a file dialog's question whether to replace a file) is answered as its Cancel would.
    for (int i = 0; i < 16; ++i)
    {
        QWidget* const modal = QApplication::activeModalWidget();
        if (modal == nullptr)
            break;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        if (QApplication::activeModalWidget() == modal)
            break;
    }
    if (Window* main = State().mainWindow)
        main->PostClose();
    else
        MessageLoop::Quit(0);
}

// The signals that end the program through its normal shutdown: Ctrl+C, a polite kill and
// the end of the terminal or session it was started from.
const int kTerminationSignals[] = {SIGINT, SIGTERM, SIGHUP};
const size_t kTerminationSignalCount = sizeof kTerminationSignals / sizeof kTerminationSignals[0];

// Whether the stop signal was ignored when the program first caught stop signals (first thing
// in main), and so is left ignored: the usual rule for a program started with it ignored by
// nohup (SIGHUP) or as a shell's background job (SIGINT). SIGTERM, the polite kill a service
// manager or a user sends to end it, is always caught, so that the program can always be ended
// the normal way. Taken once: a later Run must not mistake the program's own ignoring, as a
// signalled Run ends, for its start.
bool IgnoredAtStart(size_t index)
{
    static const auto ignored = []
    {
        std::array<bool, kTerminationSignalCount> result{};
        for (size_t i = 0; i < kTerminationSignalCount; ++i)
        {
            struct sigaction current
            {
            };
            result[i] = kTerminationSignals[i] != SIGTERM &&
                        sigaction(kTerminationSignals[i], nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
        }
        return result;
    }();
    return ignored[index];
}

// Lets the loop read the signal pipe, once both the pipe and the application exist: handlers
// installed before the application was made leave a signal in the pipe until then.
void WatchSignalPipe()
{
    static bool watched = false;
    if (watched || g_signalPipe[0] < 0 || qApp == nullptr)
        return;
    watched = true;
    auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, [] { OnSignalArrived(); });
}

// Installs the signal handlers for the life of the outermost Run.
class SignalScope
{
public:
    SignalScope()
    {
        if (g_signalPipe[0] < 0 && pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        WatchSignalPipe();
        g_signalsSeen.store(0, std::memory_order_relaxed);
        g_stopSignalled.store(false, std::memory_order_relaxed);
        g_stopping.store(false, std::memory_order_relaxed);
        g_handlingProcess.store(getpid(), std::memory_order_relaxed);
        struct sigaction action{};
        action.sa_handler = OnTerminationSignal;
        sigemptyset(&action.sa_mask);
        // Not restarted: a system call the signal interrupts returns (EINTR) on the thread it
        // reached, so that what waits there can see the stop (a script's read, see
        // SetStopSignalHook). The program's own waits look again after EINTR.
        action.sa_flags = 0;
        for (size_t i = 0; i < kTerminationSignalCount; ++i)
            m_installed[i] = !IgnoredAtStart(i) && sigaction(kTerminationSignals[i], &action, &m_old[i]) == 0;
        // A parent may have started the program with them blocked (the mask outlives exec): a
        // stop signal then never came, and SIGTERM must always end the program. The threads
        // started after this take the mask over.
        sigset_t stops;
        sigemptyset(&stops);
        for (const int stop : kTerminationSignals)
            sigaddset(&stops, stop);
        pthread_sigmask(SIG_UNBLOCK, &stops, nullptr);
    }
    ~SignalScope()
    {
        // In one step from the loop's handler to ignoring: no moment in between has the default
        // action, which would kill the ending program.
        struct sigaction ignore
        {
        };
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        const bool keepIgnored = g_keepIgnoredAfterSignal && g_signalsSeen.load(std::memory_order_relaxed) > 0;
        for (size_t i = 0; i < kTerminationSignalCount; ++i)
            if (m_installed[i])
                sigaction(kTerminationSignals[i], keepIgnored ? &ignore : &m_old[i], nullptr);
        g_stopSignalled.store(false, std::memory_order_relaxed);
    }

private:
    bool m_installed[kTerminationSignalCount] = {};
    struct sigaction m_old[kTerminationSignalCount] = {};
};

// The handlers CatchStopSignals installed before the outermost Run, which that Run takes over.
std::unique_ptr<SignalScope>& EarlySignalScope()
{
    static std::unique_ptr<SignalScope> scope;
    return scope;
}

// Lines written to standard output while messages were handled go out when the loop waits:
// writers print without flushing, and the loop writes what waits at most every kOutputPeriod
// milliseconds (a timer takes out what is left), so a busy link costs one write per period
// instead of one per message.
const int kOutputPeriod = 20;

void FlushOutput()
{
    if (__fpending(stdout) == 0)
        return;
    static QElapsedTimer last;
    static QTimer* later = nullptr;
    if (!last.isValid() || last.elapsed() >= kOutputPeriod) {
        std::fflush(stdout);
        last.start();
        return;
    }
    if (later == nullptr) {
        later = new QTimer(qApp);   // lives as long as the application
        later->setSingleShot(true);
        QObject::connect(later, &QTimer::timeout, [] {
            std::fflush(stdout);
            last.start();
        });
    }
    if (!later->isActive())
        later->start(static_cast<int>(std::max<qint64>(1, kOutputPeriod - last.elapsed())));
}

// Standard output holds what a pipe holds: with the stream's own buffer (4 KiB for a pipe,
// one line for a terminal) a busy log would write many times a period.
void EnlargeOutputBuffer()
{
    static bool enlarged = false;
    if (enlarged)
        return;
    enlarged = true;
    static char buffer[64 * 1024];
    std::fflush(stdout);
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
}

// Counts the events of the thread other than the ticks of the idle pacer.
class ActivityFilter : public QObject
{
public:
    explicit ActivityFilter(const QTimer& pacer) : m_pacer(pacer) {}
    int events = 0;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // It sees events handed over from other threads (plHandedCall.h) before their receivers.
        TellTakenOver(event);
        if (event->type() != QEvent::Timer || static_cast<QTimerEvent*>(event)->timerId() != m_pacer.timerId())
            ++events;
        return QObject::eventFilter(watched, event);
    }

private:
    const QTimer& m_pacer;
};

class DepthScope
{
public:
    // A pump first sends what socket notifications up the stack have queued.
    DepthScope()
    {
        ++State().depth;
        Socket::SendQueued();
    }
    ~DepthScope() { --State().depth; }
};

QAbstractEventDispatcher* Dispatcher()
{
    MessageLoop::Initialise();
    return State().dispatcher;
}

} // namespace

void MessageLoop::Initialise(int& argc, char** argv)
{
    if (QCoreApplication::instance())
        return;
    bool platformChosen = std::getenv("QT_QPA_PLATFORM") != nullptr;
    bool hasDisplay = std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
    if (!platformChosen && !hasDisplay)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Qt wants a private runtime folder; give it ours when the session has none.
    if (std::getenv("XDG_RUNTIME_DIR") == nullptr)
    {
        const std::string runtime = FileSystem::GetRuntimeFolder();
        if (!runtime.empty())
            setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }
    // The application lives as long as the process.
    auto* application = new QApplication(argc, argv);
    application->setQuitOnLastWindowClosed(false);
    // Qt takes the user's locale for every category; numbers in files and protocols are
    // written with "." unless a caller switches its own thread on purpose.
    std::setlocale(LC_NUMERIC, "C");
    State().dispatcher = QAbstractEventDispatcher::instance();
    // A reader that is slow to take the program's output (a pipe, a paused terminal) must not
    // hold up the lines the loop serves.
    StandardOutput::Install();
    // Handlers CatchStopSignals installed before now.
    WatchSignalPipe();
}

void MessageLoop::Initialise()
{
    Initialise(g_defaultArgc, g_defaultArgv);
}

bool MessageLoop::IsOffscreen()
{
    Initialise();
    QString name = QGuiApplication::platformName();
    return name == QLatin1String("offscreen") || name == QLatin1String("minimal");
}

int MessageLoop::Run()
{
    QAbstractEventDispatcher* dispatcher = Dispatcher();
    LoopState& state = State();
    bool outermost = state.runDepth == 0;
    ++state.runDepth;
    DepthScope depth;
    std::unique_ptr<SignalScope> signalScope;
    if (outermost) {
        signalScope = EarlySignalScope() ? std::move(EarlySignalScope()) : std::make_unique<SignalScope>();
        EnlargeOutputBuffer();
    }

    // Wakes the loop in the idle rhythm while the idle handler asks for more; everything else
    // that happens counts as activity, which starts the idle count again.
    QTimer pacer;
    pacer.setTimerType(Qt::PreciseTimer);
    ActivityFilter activity(pacer);
    qApp->installEventFilter(&activity);

    int idleCount = 0;
    bool idleDue = true;
    auto handle = [&](QEventLoop::ProcessEventsFlags flags) {
        int events = activity.events;
        bool handled = dispatcher->processEvents(flags);
        if (activity.events != events)
            idleCount = 0;
        return handled;
    };
    while (!state.quit) {
        while (!state.quit && handle(QEventLoop::AllEvents)) {
        }
        if (!state.quit && RunPaused())
            continue;
        FlushOutput();
        if (state.quit)
            break;
        if (idleDue && state.idleHandler) {
            std::function<bool(int)> handler = state.idleHandler;
            bool more = handler(idleCount++);
            if (state.quit)
                break;
            if (more) {
                int period = idleCount <= kIdleBurst ? kIdlePeriod : kRelaxedIdlePeriod;
                if (!pacer.isActive() || pacer.interval() != period)
                    pacer.start(period);
                handle(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
                continue;
            }
            pacer.stop();
            idleCount = 0;
            idleDue = false;
        }
        handle(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        idleDue = true;
        idleCount = 0;
    }
    qApp->removeEventFilter(&activity);
    RunPaused();
    --state.runDepth;
    if (outermost) {
        state.quit = false;
        // The program's work is done: what it printed has reached the reader when Run returns.
        StandardOutput::Finish();
    }
    return state.exitCode;
}

void MessageLoop::Quit(int code)
{
    LoopState& state = State();
    state.exitCode = code;
    state.quit = true;
    if (state.dispatcher)
        state.dispatcher->wakeUp();
}

bool MessageLoop::IsQuitting()
{
    return State().quit;
}

int WaitUnlessStopRequested(int descriptor, short events, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        if (State().quit)
            return -1;
        pollfd watch[2] = {{g_signalPipe[0], POLLIN, 0}, {descriptor, events, 0}};
        const nfds_t count = descriptor >= 0 ? 2 : 1;
        int left = -1;
        if (milliseconds >= 0) {
            const qint64 elapsed = clock.elapsed();
            left = elapsed >= milliseconds ? 0 : static_cast<int>(milliseconds - elapsed);
        }
        const int ready = ::poll(watch, count, left);
        if (ready < 0 && errno == EINTR)
            continue;   // the signal's byte is in the pipe by now
        if (ready < 0)
            return 0;
        // The signal's byte stays in the pipe: the loop handles it after the waiting handler.
        if (watch[0].fd >= 0 && (watch[0].revents & POLLIN) != 0)
            return -1;
        if (count == 2 && watch[1].revents != 0)
            return 1;
        if (ready == 0)
            return 0;
    }
}

bool MessageLoop::IsStopRequested()
{
    return WaitUnlessStopRequested(-1, 0, 0) < 0;
}

void MessageLoop::CatchStopSignals()
{
    if (State().runDepth == 0 && !EarlySignalScope())
        EarlySignalScope() = std::make_unique<SignalScope>();
}

void MessageLoop::SetStopSignalHook(void (*hook)())
{
    g_stopSignalHook.store(hook, std::memory_order_relaxed);
}

void MessageLoop::KeepStopSignalsIgnoredAfterSignal(bool keep)
{
    g_keepIgnoredAfterSignal = keep;
}

bool MessageLoop::WasSignalled()
{
    return g_signalsSeen.load(std::memory_order_relaxed) > 0;
}

const std::atomic<bool>& MessageLoop::Stopping()
{
    return g_stopping;
}

unsigned MessageLoop::GetStopsHandled()
{
    return g_stopsHandled;
}

const std::atomic<bool>& MessageLoop::StopSignalled()
{
    return g_stopSignalled;
}

bool MessageLoop::SleepUnlessStopRequested(int milliseconds)
{
    return WaitUnlessStopRequested(-1, 0, milliseconds < 0 ? 0 : milliseconds) < 0;
}

int MessageLoop::GetDepth()
{
    return State().depth;
}

bool MessageLoop::PumpPending(Filter filter)
{
    QAbstractEventDispatcher* dispatcher = Dispatcher();
    QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents;
    if (filter == Filter::NoTimers)
        flags |= QEventLoop::X11ExcludeTimers;
    else if (filter == Filter::DeferInput)
        flags |= QEventLoop::X11ExcludeTimers | QEventLoop::ExcludeUserInputEvents;
    else if (filter == Filter::DeferUserInput)
        flags |= QEventLoop::ExcludeUserInputEvents;
    bool handled = false;
    // What socket notifications up the stack have queued goes first (no loop of its own).
    Socket::SendQueued();
    while (!State().quit && dispatcher->processEvents(flags))
        handled = true;
    if (RunPaused()) {
        handled = true;
        while (!State().quit && dispatcher->processEvents(flags)) {
        }
    }
    return handled;
}

bool MessageLoop::PumpModalUntil(const std::function<bool()>& condition)
{
    const unsigned stops = g_stopsHandled;
    bool stopped = false;
    PumpUntil(
        [&condition, &stopped, stops]
        {
            stopped = g_stopsHandled != stops;
            return stopped || condition();
        },
        -1);
    return !stopped;
}

bool MessageLoop::PumpUntil(const std::function<bool()>& condition, int milliseconds)
{
    QAbstractEventDispatcher* dispatcher = Dispatcher();
    if (condition && condition())
        return true;
    DepthScope depth;
    QElapsedTimer clock;
    clock.start();
    // Wakes the wait at the deadline.
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    if (milliseconds >= 0)
        deadline.start(milliseconds);
    for (;;) {
        if (condition && condition())
            return true;
        if (State().quit || (milliseconds >= 0 && clock.elapsed() >= milliseconds))
            return false;
        if (!State().paused.empty()) {
            // What waits for a pause runs once nothing else is waiting.
            if (!dispatcher->processEvents(QEventLoop::AllEvents))
                RunPaused();
            continue;
        }
        FlushOutput();
        dispatcher->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

void MessageLoop::PumpFor(int milliseconds)
{
    PumpUntil(std::function<bool()>(), milliseconds < 0 ? 0 : milliseconds);
}

void MessageLoop::Wake()
{
    if (QAbstractEventDispatcher* dispatcher = State().dispatcher)
        dispatcher->wakeUp();
}

void MessageLoop::CallWhenPaused(std::function<void()> callback)
{
    if (callback)
        State().paused.push_back(std::move(callback));
}

void MessageLoop::CallOnLoop(std::function<void()> callback)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!callback || application == nullptr)
        return;
    QCoreApplication::postEvent(Receiver(application), new HandedCall(std::move(callback)));
    Wake();
}

void MessageLoop::CallPausedNow()
{
    while (RunPaused()) {
    }
}

void MessageLoop::SetIdleHandler(std::function<bool(int count)> handler)
{
    State().idleHandler = std::move(handler);
}

void MessageLoop::SetMainWindow(Window* window)
{
    State().mainWindow = window;
}

Window* MessageLoop::GetMainWindow()
{
    return State().mainWindow;
}

} // namespace platform
