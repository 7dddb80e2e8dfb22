#pragma once
// The machine interface of the machine type "Mill": G-code program files run line by line,
// and G-code lines from TCP clients of the frame's listening server, are turned into I++
// commands by the machine script and drive a downstream I++ server. The Mill panel's
// commands arrive as event codes through OnEvent (the CODE_ constants below, and
// vekIPServer::EVENT_ACCEPTED when a client connected).
//
// Log rows have four columns: kind or direction, tag, text, time. User-interface thread
// only; a program run goes on between the loop's messages (vekMillProgramRun), a small window
// of lines ahead of the machine, so the window answers during a run and a stop leaves only
// that window to the server. While a run is under way nothing else may change the link: a
// connect, a move, a jog, a home or a coordinate system asked meanwhile is refused and logged
// (the panel and File > Connect are disabled for it). No operator command waits for the
// machine on the window's thread: a jog asks the position and moves once it is answered,
// unless a stop or a disconnect came in between.

#include "OrvaneInterface.h"
#include "vekMillInterfaceEventHDLR.h"
#include "vekMillProgramRun.h"

#include <memory>

class vekCoordinate;
class vekFileName;
class vekIppRxErrorPTR;
class vekIPServer;
class vekMillProxyMGR;
class vekMillServerInterface;
class vekMove;
class vekProgressBase;

class OrvaneMillInterface : public OrvaneInterface
{
public:
    static constexpr int CODE_REGISTER_HANDLER = 15;
    static constexpr int CODE_HOME = 52;
    static constexpr int CODE_SAVE_CSY = 126;
    static constexpr int CODE_FETCH_CSY = 127;
    static constexpr int CODE_TOOL_NAME = 134;
    static constexpr int CODE_CONNECT = 169;
    static constexpr int CODE_DISCONNECT = 170;
    static constexpr int CODE_RUN = 171;
    static constexpr int CODE_MOVE_SETTINGS = 172;
    static constexpr int CODE_NO_ACTION = 173;
    static constexpr int CODE_MOVE = 174;
    static constexpr int CODE_PROGRAM_FINISHED = 175;
    static constexpr int CODE_LOAD_CSY = 176;
    static constexpr int CODE_JOG = 177;
    static constexpr int CODE_MOVE_PARAMETERS = 179;
    static constexpr int LOG_COLUMNS = 4;
    static constexpr int DEFAULT_POLL_TIME = 200;

    // The progress indicator and the listening server are not owned; either may be null.
    OrvaneMillInterface(const char* name, int manual, vekProgressBase* progress, vekIPServer* server);
    // When still polling: tells the clients which of their lines were stopped, the clients still
    // waiting for their port that theirs were not sent, then stops the listener ("Exiting") and
    // disconnects.
    ~OrvaneMillInterface() override;

    // Logs "Created IPlusPlus", registers its own event handler and creates the proxy
    // manager.
    void Start() override;
    // While polling: stops polling and drops the client lines waiting for the machine script;
    // the server's connection and the listener stay. Otherwise connects; on success polls (PollTime of
    // section "Mill"), lists the server's coordinate systems and switches move reports on.
    void OnConnect() override;
    void Disconnect() override;
    bool OnEvent(int code, void* data) override;
    // The first poll starts the frame's listening server ("zolProxy").
    void OnPoll() override;
    // Shows the row's texts without a closing line end and with their control characters
    // escaped ("\x1b", "\x0d"), appends the time and hands the row to the log window.
    void AddLogEntry(vekCommandWindowEntry& entry) override;
    // Disabled while a program runs: a reconnection would home the machine mid-program.
    void OnUpdateConnect(OrvaneCommandUI& ui) override;
    // Kind, " ", text.
    void LogV(const char* kind, const char* format, va_list arguments) override __attribute__((format(printf, 3, 0)));

    // Starts sending the lines of the file from the start line on and returns: a line goes
    // while fewer than vekMillProgramRun::LINES_AHEAD lines sent are open at the server; the
    // progress indicator follows the bytes read; CODE_PROGRAM_FINISHED goes to the event
    // manager at the end, also when the file cannot be read (then logged, and at once). Sends
    // nothing more once running is cleared.
    virtual void RunProgram(const vekFileName& file);
    // Status, the line's first five characters, the rest from its seventh without its line
    // end, the time.
    virtual void LogLine(const char* status, const vekString& line);

    // Clears running and ends a run under way (the commands the run sent ahead are aborted
    // with AbortE, those not yet sent dropped), with the reason as its outcome when one is
    // given; a jog waiting for the position is dropped. Answers whether a run was going on.
    bool StopRun(const vekString& reason = vekString());
    // The stop of the machine (the panel's Stop, the link's stop event): StopRun, and the lines of
    // G-code clients still going to the machine are stopped too (what was sent is aborted with
    // AbortE, what waits is dropped, each client is told the reason).
    void StopMachine(const char* reason);
    // Clears running only: the run ends at its next step.
    void StopRunning() { m_running = false; }
    // The server completed a command: a run waiting for it goes on, a jog waiting for the
    // position moves.
    void OnCommandCompleted();
    // The run has ended: running is cleared and CODE_PROGRAM_FINISHED raised with the outcome
    // (a vekString, empty when there is nothing to tell).
    void OnProgramEnded(const vekString& outcome);
    // A machine error (a command's or the server's) about to be cleared: true when it must
    // stand instead, because a program run or a client's line took it (a refused line ended
    // the run or stopped the client's lines), a stop's AbortE was answered, or an error that
    // ended a run still waits for the operator's next command. A stopping error (the server's,
    // or the refusal of the jog's position query) drops a jog waiting for the position. The
    // refusal of the operator's own move (a Move To, a jog's move, Home: severity 2 or more under
    // its tag, or the server's while it is open) stands too: logged, told on the panel, and
    // cleared by the operator's next command.
    bool OnMachineError(const vekIppRxErrorPTR& error);
    // An error stands until the operator's next command.
    bool IsErrorHeld() const { return m_errorHeld; }
    // The outcome of the last run (empty when it had nothing to tell).
    const vekString& GetRunOutcome() const { return m_run.GetOutcome(); }
    int GetLinesInFlight() const { return m_run.GetLinesInFlight(); }
    // The server is gone: polling and any run stop; later client lines are refused.
    void OnServerLost();

    // True while a program run is under way (from its start until CODE_PROGRAM_FINISHED).
    bool IsRunning() const { return m_running; }
    bool IsListening() const { return m_listening; }
    bool IsConnected() const { return m_connected; }
    int GetStartLine() const { return m_startLine; }
    vekMillProxyMGR* GetProxyMGR() const { return m_proxyMGR.get(); }
    // The proxy manager's current server interface; null when there is none.
    vekMillServerInterface* GetServerInterface() const;

private:
    // Every G-code client still waiting on a port that serves another is told, in one error
    // line, that its lines were not sent and why, and is named in the log; it then closes.
    void TellWaitingClients(const char* reason);

    bool m_listening = false;
    bool m_running = false;
    int m_startLine = 1;
    vekIPServer* m_server;
    bool m_connected = false;
    std::unique_ptr<vekMillProxyMGR> m_proxyMGR;
    vekMillInterfaceEventHDLR m_eventHandler;
    vekMillProgramRun m_run;
    // True while the end of a run is told (CODE_PROGRAM_FINISHED).
    bool m_endingRun = false;
    // An error that ended a run, kept standing until the operator's next command.
    bool m_errorHeld = false;
    // The operator's command came while the stop's AbortE was still open: its answer, when it
    // comes, is not held (a stop after the command holds it again).
    bool m_abortReleased = false;
    // The operator's last move (Move To, a jog's move, Home) while it may still be open (0: none).
    int m_operatorTag = 0;
    // A jog waiting for the position query of this tag (0: none), and its offset.
    int m_jogTag = 0;
    double m_jogOffset[3] = {0.0, 0.0, 0.0};

    // True (and logged) when a run is under way, so the operator's command is refused.
    bool RefuseWhileRunning(const char* what);
    // True (and logged) when a run is under way or a G-code client's lines still go to the
    // machine: a move of the operator's would go between the program's moves.
    bool RefuseWhileFed(const char* what);
    // The operator's next command after a run ended by a machine error: that error is cleared
    // now, because the operator goes on.
    void ReleaseHeldError();
    // A jog waiting for its position query moves once the query has completed.
    void FinishJog();
    // The move as a GoTo with the head angles, its blend flag cleared, without waiting.
    void SendGoTo(vekMove move);
    // The machine's stopping error is the refusal of the operator's open move: logged and told
    // on the panel; true when it was (it must stand).
    bool TakeOperatorMoveError(int severity, const vekString& text, int tag);
};
