#pragma once
// The message loop of the user-interface thread. Messages posted to windows, window timers,
// socket notifications and the idle rhythm all run on it. Handlers may pump it again from
// inside (pending messages, until a condition or a time-out, modal loops); Quit ends every
// loop, the outermost one last.

#include <atomic>
#include <functional>

namespace platform {

class Window;

class MessageLoop
{
public:
    // What a pump leaves waiting for later.
    enum class Filter
    {
        All,            // everything waiting
        NoTimers,       // timers wait
        DeferInput,     // keyboard and mouse input and timers wait
        DeferUserInput, // keyboard and mouse input wait; timers run
    };

    // Makes the application of the user-interface thread once per process, on the calling
    // thread. Without a display (no DISPLAY or WAYLAND_DISPLAY) and without an explicit
    // QT_QPA_PLATFORM, windows live offscreen. Later calls do nothing. The arguments must
    // outlive the application; without them the program is named "orvane".
    static void Initialise(int& argc, char** argv);
    static void Initialise();
    // True when windows cannot be seen (the offscreen platform).
    static bool IsOffscreen();

    // Runs the outermost loop until Quit; answers the code given to Quit. SIGINT, SIGTERM and
    // SIGHUP close the main window while it runs (further ones meanwhile are ignored); SIGINT
    // and SIGHUP ignored when the program started (nohup, a background job) stay ignored. The
    // idle handler is called whenever the queue has run empty.
    static int Run();
    // Catches SIGINT, SIGTERM and SIGHUP from now on as Run does, for work before the outermost
    // Run that may not return by itself (a link's script run as it connects at start-up): a stop
    // signal meanwhile raises StopSignalled, and the outermost Run, which takes the handlers over,
    // handles it as soon as it runs. Does nothing while a Run runs or handlers it installed wait
    // for one. Needs no application yet: called first in main, a stop signal at any later moment
    // of the start-up ends the program the normal way, never by the signal's default action.
    static void CatchStopSignals();
    // With `keep`, the outermost Run that a stop signal ended leaves SIGINT, SIGTERM and SIGHUP
    // ignored as it returns, instead of giving the caller's handlers back: a repeat during the
    // program's end after its loop can never cut that end short. Off unless set.
    static void KeepStopSignalsIgnoredAfterSignal(bool keep);
    // Ends every running loop; Run answers `code`. Called while no Run runs, the next Run
    // ends at once (and pumps until then handle nothing). Any thread.
    static void Quit(int code = 0);
    // True from Quit until the outermost loop has ended.
    static bool IsQuitting();
    // Number of loops running on the stack (Run, PumpUntil, modal loops).
    static int GetDepth();
    // True once a termination signal waits for the loop to handle it, or Quit was called: a
    // wait that handles nothing meanwhile gives up then, and the loop stops the program once
    // the waiting handler has returned.
    static bool IsStopRequested();
    // True once a termination signal (SIGINT, SIGTERM, SIGHUP) has arrived while Run ran, until
    // the next outermost Run starts: a close it asked for ends the program without asking anyone.
    static bool WasSignalled();
    // A stop signal as a flag for code that must look very often and cannot afford a system call
    // (a script's interpreter, between two of its operations): true from the first stop signal
    // that arrives while the outermost Run runs (or, after CatchStopSignals, before it) until that
    // Run returns. Reading it costs one load.
    static const std::atomic<bool>& StopSignalled();
    // As StopSignalled, but true on through the program's end after that Run has returned, until
    // the next outermost Run starts: for what the program writes as it ends.
    static const std::atomic<bool>& Stopping();
    // How many times the loop has handled a stop signal (closed the main window for it). A modal
    // loop (a dialog's, a message box's) that runs as the loop handles one ends then, unanswered:
    // the window's close may have to wait until what opened the dialog has returned.
    static unsigned GetStopsHandled();
    // Has `hook` called in the handler of every stop signal, after StopSignalled is raised, on
    // the thread the signal reached, whose system call it interrupted returns (EINTR) once the
    // handler has returned: for code that must end such a wait at a stop (a script's interpreter
    // blocked in a read). The hook must be safe in a signal handler. Any thread.
    static void SetStopSignalHook(void (*hook)());
    // Sleeps without handling anything for the time, or until a stop is requested; answers
    // IsStopRequested.
    static bool SleepUnlessStopRequested(int milliseconds);

    // Handles what is waiting now, without waiting; true when something was handled.
    static bool PumpPending(Filter filter = Filter::All);
    // Handles messages, waiting for them, until `condition` holds (true), the time has passed
    // or Quit was called (false). A negative time waits without limit. The condition is tested
    // first and after every batch of messages; a thread that changes it from outside calls Wake.
    static bool PumpUntil(const std::function<bool()>& condition, int milliseconds);
    // A modal loop (a dialog's, a message box's): as PumpUntil without a time limit, but it also
    // ends, answering false, once the loop handles a stop signal meanwhile (GetStopsHandled): the
    // window's close may wait until what opened the dialog has returned.
    static bool PumpModalUntil(const std::function<bool()>& condition);
    // Handles messages for the given time, then returns (also on Quit).
    static void PumpFor(int milliseconds);
    // Makes a waiting loop look at its condition again. Any thread.
    static void Wake();

    // Run and PumpUntil flush standard output each time they have handled what was waiting,
    // before they wait: a program may print without flushing, its lines go out in batches, in
    // order, and none waits longer than the loop's next pause (exit flushes the rest).
    //
    // Called by Run with a count that starts at 0 each time the queue runs empty after a
    // message and grows while the handler asks for more (answers true). Such a handler is
    // called again, unless messages arrive first, after 1 ms for the first 20 calls since the
    // last message and every 10 ms after that, so that an idle program sleeps; messages, timers
    // and socket notifications wake the loop at once. The layer paces the rhythm: the handler
    // does not sleep. An empty handler removes it.
    static void SetIdleHandler(std::function<bool(int count)> handler);
    // Calls `callback` once, the next time a loop of this thread has handled everything that
    // was waiting: Run before it waits (and once more as it ends), PumpUntil before it waits,
    // PumpPending at its end. Work that can wait behind the messages goes there, done while
    // the program would otherwise wait for its peers.
    static void CallWhenPaused(std::function<void()> callback);
    // Calls the function on the loop's thread when its loop next handles messages (in pumps
    // that defer input as well). Any thread: a worker hands its result to the loop this way.
    static void CallOnLoop(std::function<void()> callback);
    // Calls now what waits for a pause, and what those calls leave for the next pause, until
    // nothing waits: for a caller that looks at the results before the loop pauses.
    static void CallPausedNow();

    // The window whose closing ends the program: when it is destroyed, Quit(0) follows.
    // SIGINT, SIGTERM and SIGHUP ask it to close. Null: the signals end the loop directly.
    static void SetMainWindow(Window* window);
    static Window* GetMainWindow();
};

} // namespace platform
