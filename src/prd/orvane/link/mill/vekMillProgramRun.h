#pragma once
// One run of a G-code program file through the Mill link, driven by the message loop: it
// asks the machine where it stands (the first arc of the program starts there), then keeps
// the machine's queue fed with a small bounded window: a line is read and sent while fewer
// than LINES_AHEAD lines sent have commands the server has not completed and the server
// interface has room (fewer than vekMillServerInterface::COMMANDS_AHEAD commands open, none
// of an earlier line waiting to go), so the moves of one line follow the last of the line
// before without the machine coming to rest, and a line of thousands of points goes a window
// of commands at a time. A stop drops what was not sent and aborts what was (AbortE), and the
// next G-code client line starts from where the machine stands (vekMillProxyMGR::OnRunStopped).
// The loop stays free between steps (the window answers, a Stop acts at once).
//
// The machine decides too: a command of the run answered with an error of severity 2 or more
// (or a server error of that severity) ends the run at the line it belongs to (the line of the
// refused command's tag; for a server error, the oldest line open), nothing further is sent and
// the commands sent ahead are aborted; the error is left standing for the operator
// (OnMachineError answers that it was taken). A warning (severity below 2) is logged with its line and the run goes on;
// while a line whose command the server answered with a warning waits for that command's
// completion, the log and the progress indicator say which line and what the machine said.
//
// The run never waits inside a call: Start and every step return at once; a step comes again
// when the owner's server completes a command (Wake) or, at the latest, after a short check
// interval. The run ends at the end of the file once every line sent has completed, at a
// refused line, or at the first step after the owner's running flag was cleared (End does it
// at once); ending stops the progress indicator, logs an outcome that needs telling (a line
// refused, lines the script did not convert, the server lost) and raises
// OrvaneMillInterface::CODE_PROGRAM_FINISHED with that outcome. User-interface thread only.

#include "plTimer.h"
#include "vekString.h"

#include <cstdio>
#include <deque>
#include <memory>

class OrvaneMillInterface;
class vekFile;
class vekFileName;
class vekProgressBase;

class vekMillProgramRun
{
public:
    // How long a step waits for a completion before it looks again by itself.
    static constexpr int CHECK_INTERVAL_MS = 100;
    // Lines taken in one step when they send nothing (skipped, comments), so one step stays
    // short however many such lines follow each other.
    static constexpr int LINES_PER_STEP = 64;
    // Lines sent ahead of the machine: at most this many lines of the run have commands the
    // server has not completed.
    static constexpr int LINES_AHEAD = 4;
    // The lowest severity of a machine error that ends the run.
    static constexpr int STOPPING_SEVERITY = 2;

    // Neither the owner nor the progress indicator (may be null) is owned.
    vekMillProgramRun(OrvaneMillInterface& owner, vekProgressBase* progress);
    ~vekMillProgramRun();
    vekMillProgramRun(const vekMillProgramRun&) = delete;
    vekMillProgramRun& operator=(const vekMillProgramRun&) = delete;

    // Opens the file and starts sending from the start line on; false when a run is under way
    // or the file cannot be read (then logged, and the run has ended at once).
    bool Start(const vekFileName& file, int startLine);
    // The next step comes at the loop's next turn (a command completed, or the run was
    // stopped); after the run, the lines it left open that the server completed are let go.
    void Wake();
    // Ends the run now when one is under way (the lines in flight are left to the server).
    // A reason (the server lost, for example) is told as the run's outcome with the line the
    // run had reached.
    void End(const vekString& reason = vekString());
    // A machine error while the run is under way: true when the run took it (a warning logged,
    // or the run ended at its line), so it must not be cleared behind the operator's back. After
    // a stop, a refusal of a line the run had sent ahead is taken too (logged with its line).
    // The tag is the refused command's (-1: a server error).
    bool OnMachineError(int severity, const vekString& text, int tag);
    bool IsActive() const { return m_stream != nullptr; }
    // Lines of the file read so far.
    int GetLinesRead() const { return m_number - 1; }
    // Lines sent whose commands the server has not all completed.
    int GetLinesInFlight() const { return static_cast<int>(m_inFlight.size()); }
    // What the last run's end had to tell (empty: it ran to its end, or the operator stopped it).
    const vekString& GetOutcome() const { return m_outcome; }

private:
    // A line sent: its number in the file, its text and the key of its commands at the
    // server interface.
    struct SentLine
    {
        int number;
        vekString text;
        int key;
    };

    OrvaneMillInterface& m_owner;
    vekProgressBase* m_progress;
    std::unique_ptr<vekFile> m_program;
    // The open program while a run is under way; null otherwise.
    std::FILE* m_stream = nullptr;
    vekString m_fileName;
    int m_startLine = 1;
    int m_number = 1;
    long long m_bytes = 0;
    // The tag of the position query while it waits for the server; 0 otherwise.
    int m_positionTag = 0;
    bool m_positionAsked = false;
    // The file's end was read: the run ends once the lines in flight have completed.
    bool m_atEnd = false;
    std::deque<SentLine> m_inFlight;
    // The lines in flight when the run last ended, until the server has completed them.
    std::deque<SentLine> m_leftOpen;
    // The line the last command sent belongs to: told when the server goes.
    int m_lastLine = 0;
    vekString m_lastText;
    // Lines the script did not convert, and the first of them with its reason.
    int m_notConverted = 0;
    vekString m_firstNotConverted;
    // The line a warning is waiting on (0: none).
    int m_warnedLine = 0;
    vekString m_failure;
    vekString m_outcome;
    platform::Timer m_timer;
    // Shows the progress on a turn of its own (the indicator pumps messages).
    platform::Timer m_progressTimer;
    platform::Timer m_labelTimer;

    void Step();
    // Forgets the lines whose commands have all completed.
    void DropCompletedLines();
    // Reads and sends lines until the window is full or a step's share is taken; false at
    // the end of the file.
    bool SendLines();
    void ShowProgress();
    // The oldest line in flight has a command the server answered with a warning and has not
    // completed: the log and the progress indicator say so (once a line).
    void ShowWaitingLine();
    void ShowLabel(const vekString& text);
    // The line of the command of that tag, else (-1, or a tag of no line) the oldest in
    // flight, which the machine works on; null when none is in flight.
    const SentLine* CurrentLine(const std::deque<SentLine>& lines, int tag);
    // What was not sent is dropped and what was sent ahead aborted (AbortE); answers the
    // lines after the one given that had gone to the machine ("" none).
    vekString AbortAhead(const std::deque<SentLine>& lines, int after);
    static vekString Describe(int number, const vekString& text);
};
