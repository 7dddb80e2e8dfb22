#pragma once
// The Mill link's I++ client: the server interface with its own event sink (reporting to the
// Mill machine interface's event manager) and a machine-script interpreter, plus the
// operation that sends the commands of one G-code line.
//
// A session the server refuses is never left half open: when the connect succeeds but the
// session cannot be started (or, with the error check, ends in error), the reason is logged
// and the connection is closed, so the caller sees a failed connect. A line that sends
// nothing, or less than its script asked for, says why in the owner's log.
//
// The machine script writes its state file (its "l_IppState") as each line is converted, and
// lines go ahead of the machine; so at each stop (the machine's error of severity 2 or more, an
// AbortE, the server's loss), whenever the machine has completed every line it was sent, and at
// the interface's end, the file gets where the last line the machine completed ended
// (vekWriteStateFile), when it may hold another. A line counts as completed when
// the completion of its last command comes (a warning with it included); a line with a command
// not sent, and every line still open when the machine stops in error, never counts. Before
// every axis of the position is known (IsPositionWhole of the interpreter) nothing is written.
// The operator's moves (a jog, Move To, Home) count as lines too: once the machine completes one,
// the file gets where it went; a refused one changes nothing. One given before any line has run
// has the script asked for its file first (vekMillSiemensMCInterpreter::LearnStateFile).

#include "plTimer.h"
#include "vekCoordinate.h"
#include "zolServerInterface.h"

#include <deque>
#include <memory>
#include <optional>
#include <vector>

class OrvaneIFEventMGR;
class OrvaneLogReporter;
class OrvaneMillInterface;
class vekDoubleArray;
class vekMillServerEvents;
class vekMillSiemensMCInterpreter;

class vekMillServerInterface : public zolServerInterface
{
public:
    // Neither the event manager nor the owner is owned; either may be null.
    vekMillServerInterface(const vekString& host, OrvaneIFEventMGR* eventMGR, OrvaneMillInterface* owner);
    // The connection is closed first (nothing sent), so no event reaches a sink that goes.
    ~vekMillServerInterface() override;

    // The base's Initialise; on success the client's I++ traffic goes to the owner's command
    // log. A connection whose session was refused or ended in error (with checkErrors) is
    // logged and closed, and the answer is false. When the machine reported where it stands
    // meanwhile, that becomes the interpreter's position (TakeMachinePosition); otherwise the
    // script is told that the axes no move named are not known (SetPositionUntold).
    bool Initialise(bool home, int retries, double interval, bool checkErrors, int port, int flags) override;
    // The base's report, and the machine is known to have said where it stands.
    void OnPositionReport(const vekMove& move) override;

    // Interprets the line and queues its commands in order; they go to the server, each in a
    // command group of its own and without waiting for their completion, while fewer than
    // COMMANDS_AHEAD commands are open there (the rest as the server completes them). Answers
    // the line's key (its commands are the line's until they have completed), 0 when it
    // queued nothing.
    int ProcessLine(const vekString& line);
    // Commands the server has not completed; beyond this many, a line's commands wait here.
    static constexpr int COMMANDS_AHEAD = 64;
    // The commands of lines still waiting to be sent.
    int GetQueuedCount() const { return static_cast<int>(m_queue.size()); }
    // Commands sent and not completed (the server's event entry not counted).
    int GetOpenCount();
    // True when another line may be interpreted: nothing waits to be sent and fewer than
    // COMMANDS_AHEAD commands are open.
    bool CanTakeLine();
    // The commands still waiting to be sent are dropped: answers how many.
    int DropQueued();
    // True while a command of the line of that key is queued or open at the server.
    bool IsLineOpen(int key);
    // The key of the line the command of that tag belongs to (0: none known).
    int GetLineOfTag(int tag) const;
    // The error the server answered to an open command of that line (empty: none).
    vekString GetLinePendingError(int key);
    // The tag number of the command whose completion or error is being told; -1 outside, or
    // for an event command.
    int GetFinishingTag();
    // Appends the actual "GoToPar.Speed" and "GoToPar.Accel" of the current tool: the values
    // the server last reported (an answer or a SetProp event), read from the server only when
    // none is known yet (0 for one the server does not give).
    void GetMoveParameters(vekDoubleArray& values);
    // AbortE as an event command under the clearing guard, without waiting: its event tag
    // number, -1 when it could not be sent. The commands still queued are dropped first. An
    // AbortE still open is answered instead while no command was sent after it.
    int SendAbort();
    // True when the command being told is an AbortE this interface sent: its "aborted" answer
    // is what the stop asked for.
    bool IsFinishingAbort();
    // True while an AbortE this interface sent is still open: the machine is stopping, and its
    // answer to the stop is still to come.
    bool IsAborting();
    // Errors are cleared (ClearErrorsAhead: the window never waits for the machine), except
    // while the owner's program run or client lines take them (vekMillProgramRun,
    // vekMillProxyMGR): an error that ended a run or a client's lines stays standing; once
    // detached, nothing is cleared. Answers false: the clear is not waited for.
    bool ClearAllErrors() override;
    // ClearAllErrors sent without waiting, when the interface is in error: the operator goes on
    // after an error that ended a run.
    void ClearErrorsAhead();
    // The interface no longer reports to its owner or its event manager, nor clears the
    // machine's errors (it is on its way out while its stop's AbortE completes); its script
    // ends first, its failures logged.
    void Detach();
    // The names go to the event manager (vekMillServerEvents::CODE_CSY_NAMES) as soon as the
    // server has listed them: the move reports switched on at connect stay open at the server,
    // so waiting for every command to complete would never show them.
    void OnCoordSystemsListed() override;

    // The tag number of the last command sent (0 before the first).
    int GetLastCommandTag();
    // True while the command of that tag waits for the server's completion.
    bool IsCommandPending(int tag);
    // The error the server answered to the command of that tag while it still waits for its
    // completion (a warning does not end a command); empty when there is none.
    vekString GetPendingError(int tag);
    // Asks the server where the machine stands, with the head's angles, without waiting: the
    // tag of the query, 0 when nothing was sent. Its answer updates the interface's position.
    // The head's angles make it so: an answer of X, Y and Z alone is read as a measured point,
    // which would leave the position at the machine's last move report, up to its report
    // distance behind where the machine stands.
    int AskPosition();
    // The machine's position as the server last reported it becomes the interpreter's, the
    // start of the next arc.
    void TakeMachinePosition();
    // The operator's move just sent (the last command sent) goes where the target says, in the
    // server's units: once the machine completes it, the state file holds that place. Without a
    // target (Home), the file gets where the server last reported the machine once the move
    // completed (its move reports are on from the connect). A move refused (severity 2 or more) changes nothing.
    void NoteOperatorMove(const std::optional<vekCoordinate>& target);
    // Each completion also tells the owner, so that a program run can go on, and lets queued
    // commands go.
    void OnCommandComplete() override;
    // A warning with a completion counts its line as completed; an error of severity 2 or more
    // stops every line still open. Then the base's report.
    void ReportCommandError(const vekIppRxErrorPTR& error) override;
    void ReportServerError(const vekIppRxErrorPTR& error) override;
    // The state file first, then the base's report.
    void OnServerDisconnected() override;

    vekMillSiemensMCInterpreter& GetInterpreter() { return *m_interpreter; }
    OrvaneMillInterface* GetOwner() const { return m_owner; }

private:
    // A command of a line not yet sent, and a sent one with its line's key.
    struct QueuedCommand
    {
        int number;
        vekString arguments;
        int key;
        vekString line;
    };
    struct SentCommand
    {
        int tag;
        int key;
        long serial;
    };
    // An AbortE sent, with the serial of the last command sent before it.
    struct SentAbort
    {
        int tag;
        long after;
    };
    std::deque<QueuedCommand> m_queue;
    std::deque<SentCommand> m_sent;
    int m_nextKey = 0;
    // The serial of the last command sent, and of the last one an AbortE that completed ended.
    long m_lastSerial = 0;
    long m_endedSerial = 0;
    // The AbortEs sent that may still be open, the last one last, and the last command's tag
    // when the last of them went.
    std::vector<SentAbort> m_abortTags;
    int m_abortAfterTag = -1;
    bool m_detached = false;
    // The machine reported its position since Initialise began.
    bool m_positionReported = false;
    // A line sent or on its way: its key, the tag of its last command once sent (-1 before),
    // and where it ends, when every axis is known.
    // An operator's move without a target (Home) ends where the server last reported the
    // machine once it completed.
    enum class EndFrom
    {
        Line,
        Reported,
    };
    struct LineEnd
    {
        int key;
        int lastTag;
        std::optional<vekCoordinate> end;
        EndFrom from = EndFrom::Line;
    };

    std::deque<LineEnd> m_lineEnds;
    // Where the last line the machine completed ended (none before, or when an axis is unknown).
    std::optional<vekCoordinate> m_completed;
    // The state file may not hold m_completed: the script has written it, or a line completed,
    // since the last KeepCompleted.
    bool m_stateAhead = false;

    platform::Timer m_feedTimer;
    // Asks the script for its state file once, on the loop's next turn, when an operator's move
    // went before any line named it.
    platform::Timer m_stateFileTimer;
    bool m_stateFileAsked = false;

    // Sends queued commands while fewer than COMMANDS_AHEAD are open.
    void SendQueued();
    // SendQueued on the loop's next turn, outside the handler of a response.
    void FeedLater();
    // Forgets the oldest sent commands the server has completed, and those an AbortE that
    // completed ended: no answer comes for them any more, so they leave the server's pending
    // commands too.
    void DropCompletedSent();
    // True once the AbortE is no longer open; the commands sent before it are then ended.
    bool AbortEnded(const SentAbort& abort);
    // Ends the script's runs and logs the END blocks that failed since the last line.
    void EndScript();
    // The line whose last command has that tag completed; the state file gets its end once
    // nothing after it is open.
    void LineCompleted(int tag);
    // Lines still open never count as completed (the machine stopped in error).
    void StopOpenLines();
    // The state file the script named gets m_completed, when it may hold another; a failure is
    // logged.
    void KeepCompleted();
    // No line has named the state file yet: the script is asked for it (once the script is
    // ready, never inside a response's handler), then KeepCompleted.
    void LearnStateFile();
    OrvaneMillInterface* m_owner;
    std::unique_ptr<vekMillSiemensMCInterpreter> m_interpreter;
    std::unique_ptr<vekMillServerEvents> m_millEvents;
    std::unique_ptr<OrvaneLogReporter> m_logTarget;

    void LogError(const vekString& text);
};
