#pragma once
// A child process started from an argument vector, without a shell. With pipes the caller
// writes to its standard input and reads what it writes to its standard output and error.
// The child leads a process group of its own, so ending it ends what it started too. When
// the object goes, a child that still runs is ended and waited for, unless it was detached.

#include <string>
#include <vector>

namespace platform {

class Process
{
public:
    enum class Mode
    {
        Pipes,      // standard input, output and error through pipes to the caller
        OwnSession  // no pipes: a session of its own, input from /dev/null, output shared
    };

    enum class State
    {
        NotStarted,
        Running,
        Ended,
        Unknown     // the system cannot tell (the child was collected elsewhere)
    };

    Process() = default;
    ~Process();   // ends a child that runs and was not detached
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // Starts arguments[0] with the whole vector as its arguments in the folder (empty: the
    // caller's current folder). A program name without "/" is searched in PATH; a relative
    // path counts from the caller's current folder. False when the program could not be
    // started: not found, not executable, a missing folder (GetLastError tells the system's
    // error number). A child held from an earlier start is let go first, as the destructor
    // would.
    bool Start(const std::vector<std::string>& arguments, const std::string& folder, Mode mode);
    bool IsStarted() const { return m_pid > 0; }
    int GetId() const { return m_pid; }

    // Collects the exit status once the child has ended; never waits.
    State GetState();
    // The exit code once ended: the child's own code, or 128 + the signal's number when a
    // signal ended it, or the code given to Kill. -1 in every other state.
    int GetExitCode();
    // Ends the child and its process group at once and waits for it; its exit code becomes
    // `exitCode`. False when no child runs.
    bool Kill(int exitCode);
    // Asks the child to end (SIGTERM) without waiting; false when no child runs.
    bool Terminate();
    // Asks the process `pid`, a child of this process not collected yet, and every process it
    // started in turn (a command a shell runs for it) to end (SIGTERM); those still running a
    // second later (one that keeps SIGTERM from itself) are killed (SIGKILL), with what they
    // started meanwhile. Each is held by a descriptor and looked up again under its parent
    // first, so an id collected and given to another process meanwhile is never signalled. One
    // that left its parent's tree before (a daemon) runs on. Never collects them.
    static void EndWithItsOwn(long pid);
    // The same for several children at once, within one second's grace.
    static void EndWithItsOwn(const std::vector<long>& pids);
    // Lets the child run on after this object goes; it is collected when it ends.
    void Detach() { m_detached = true; }
    // Before Start: the system kills the child (SIGKILL) when this process ends in any way,
    // killed or crashed included, so a server a test starts never outlives the test. Such
    // children are started from one thread that lives as long as the process.
    void EndWithCaller() { m_endWithCaller = true; }

    // With pipes only. The number of bytes the child wrote that wait to be read; 0 when none.
    int BytesWaiting() const;
    // With pipes only. Waits up to `milliseconds` for output to read or for the child's end of
    // the pipe to close, as a terminal waits: true when either came, false at the time or
    // without pipes.
    bool WaitForOutput(int milliseconds) const;
    // Reads what waits, up to `maximum` bytes, without waiting: the byte count, 0 when nothing
    // waits, -1 on failure or without pipes.
    int Read(char* buffer, int maximum);
    // Writes all bytes to the child's standard input, waiting while the pipe is full. False
    // when the child no longer reads its input, or without pipes.
    bool Write(const char* data, int length);

    // The system's error number of the last failed start; 0 after a success.
    int GetLastError() const { return m_lastError; }

private:
    int m_pid = -1;
    int m_input = -1;    // our end of the child's standard input
    int m_output = -1;   // our end of the child's standard output and error
    bool m_detached = false;
    bool m_endWithCaller = false;
    State m_state = State::NotStarted;
    int m_exitCode = -1;
    int m_lastError = 0;

    // Ends (or hands on, when detached) the child and closes the pipes.
    void Release();
    void ClosePipes();
    void Collect(int status);
};

} // namespace platform
