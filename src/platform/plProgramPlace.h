#pragma once
// The program's working folder and file-creation mask (umask), which belong to the whole
// process. Code that runs a foreign script inside the process (a script may chdir or set the
// umask) keeps a Keeper around the run: the folder and mask the program had when a Keeper was
// first made come back when each Keeper ends (see the Keeper's constructor for one around work
// that runs none of the script's code), so that neither the program nor a later script sees
// what a script changed. The standard output and error (descriptors 1 and 2) a Keeper
// found when it was made come back when it ends: a script may have opened them onto a file. While a Keeper lives an alarm that goes off interrupts what the
// script waits on and never ends the program; one a script left pending is cancelled when a Keeper ends,
// and the thread's nice value comes back to what it was when the Keeper was made (a process
// without the right to raise its priority cannot lower it again: the thread then keeps what the
// script set), as do the signals the thread blocks (a script's sigprocmask would otherwise keep
// the program's stop signals from a thread of the program for good).

#include <csignal>
#include <sys/stat.h>

namespace platform {

class ProgramPlace
{
public:
    // An alarm for the calling thread alone, as alarm(2) sets one for the process: SIGALRM
    // reaches this thread (where a script's handler runs) after `seconds`; 0 cancels it. Answers
    // the whole seconds (rounded up) left of the alarm it replaced, 0 for none.
    static unsigned ThreadAlarm(unsigned seconds);
    // Who gets an alarm that goes off while a Keeper lives, before it is counted as one no handler
    // took: `taker` answers true when it handed the signal on (to a handler of the script's own in
    // the interpreter of the thread it reached). It runs inside the signal handler.
    static void SetAlarmTaker(bool (*taker)(int signal));
    // Puts the program's own standard output and error (those found when the first Keeper was
    // made) back on descriptors 1 and 2 at once, where a script opened them onto a file of its
    // own: for a run that a stop ends or abandons before its Keeper ends, so that the program's
    // rows from then on are its own. Nothing changes where they are the program's already.
    static void TakeBackStandardOutput();
    // As TakeBackStandardOutput, for a run a bound left running (its END blocks or DESTROY
    // methods, or a line's body): nothing changes once the program's prints go to its own
    // copies until its end whatever descriptors 1 and 2 are (StandardOutput::OwnUntilEnd: a
    // stop signal came), so that what the run prints from then on stays in the file it opened.
    // Where the program goes on (a client leaving, a Disconnect) or ends without a stop signal
    // (File > Exit), they are taken back as before.
    static void TakeBackStandardOutputFromLeft();
    // The program's own standard output (1) or error (2), as found when the first Keeper was
    // made, held open; -1 when it was not open then. For what must reach the program's output
    // whatever a script running meanwhile did with descriptors 1 and 2.
    static int ProgramOutput(int descriptor);

    class Keeper
    {
    public:
        // Remembers the program's folder and mask, the first time in the process. A Keeper
        // around work that runs none of the script's code (ending an interpreter whose script and
        // END blocks are over, on a helper thread while another line's script runs) leaves
        // alarms alone: it neither cancels the running script's alarm nor replaces its handler.
        // Nor does it put back the standard output and error, which that script may have opened
        // onto a file of its own. It puts the folder and mask back (a DESTROY method of the ended
        // interpreter's objects may have changed them) only when no Keeper around a script's run
        // lives: a line running meanwhile keeps its own chdir and umask, and its Keeper puts the
        // program's back as the line ends.
        explicit Keeper(bool scriptRuns = true);
        // Around the making of a copy of a script (its CLONE methods run, on a helper thread while
        // a line may run): as one around work that runs none of the script's code, except that
        // where descriptor 1 or 2 changed since it was made (a CLONE opened STDOUT or STDERR onto
        // a file of its own) and no script's run lives as it ends, the program's own come back.
        // A line running meanwhile keeps its own; its Keeper puts the program's back as it ends.
        struct Copying
        {
        };
        explicit Keeper(Copying);
        // Puts them back.
        ~Keeper();
        Keeper(const Keeper&) = delete;
        Keeper& operator=(const Keeper&) = delete;

        // True when an alarm went off since the Keeper was made and only interrupted the
        // script's wait (the script had no handler of its own in force then).
        bool AlarmWentOff() const;
        // True when such an alarm came from the process's timer (Time::HiRes::alarm, ualarm,
        // setitimer), which reaches whichever thread the system picks, not the script's.
        bool ProcessAlarmWentOff() const;

    private:
        int m_nice = 0;
        sigset_t m_blocked{};
        // Copies of the standard output and error, and the files they were; -1 when not open.
        int m_output[2] = {-1, -1};
        struct stat m_outputFile[2]{};
        unsigned m_alarms = 0;
        unsigned m_processAlarms = 0;
        bool m_scriptRuns = true;
        bool m_copying = false;
    };
};

} // namespace platform
