#pragma once
// The proxy manager of the Mill link: reads the connection settings (section "Mill": HOST,
// PORT, RETRY, RETRYINTERVAL), makes a new Mill server interface at every connect, installs
// its packet handler on the frame's listening server, and hands every G-code line that a
// client sends to the server interface. A client is sent a line back only when one of its
// lines is refused: "! " and why, naming its line (its number among the lines it sent, and its
// text).
//
// The machine's promise holds for the clients as for the panel's run: a command of a client's
// line that the machine refuses with severity 2 or more (or the server's error of that
// severity, E0000) stops the lines that follow: the commands of lines sent ahead are aborted
// (AbortE), the lines waiting are dropped, every client whose lines were dropped is told, and
// the error stands until the operator's next command; meanwhile a client's line is refused. A
// client's line that arrives while the panel runs a program is refused, never sent between
// the program's lines.
//
// Every client line is either processed or logged with the reason it was not (the link has
// no server, a receive failed, a line was too long); a line that cannot go because the link has
// no server is refused to its client too. The packet handler stays installed from
// the first connect to the manager's end, so that lines arriving while the server is away
// are reported rather than left unread. Sending a line never runs another notification, so
// no panel command can take the server interface away while a line goes through it.
// A client's lines wait in arrival order and go to the server interface one a turn of the
// message loop, each once the script has ended the line before (its END blocks run on a
// helper thread meanwhile): the window never waits for a script's END blocks, and a stop
// (a signal, Exit) or Disconnect drops the lines still waiting, logging how many.
// User-interface thread only.

#include "vekIPClientLineOwner.h"
#include "vekIPCommandBuilder.h"
#include "vekIPServerProxyMGR.h"

#include "vekString.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace platform { class Timer; }
class OrvaneIFEventMGR;
class OrvaneMillInterface;
class vekIPServer;
class vekMillPktHDLR;
class vekClientSocket;
class vekMillServerInterface;
class vekSocket;

class vekMillProxyMGR : public vekIPServerProxyMGR, public vekIPClientLineOwner
{
public:
    static constexpr int DEFAULT_PORT = 1293;
    // The longest a server interface that was sent AbortE at a disconnect is kept for its
    // completion (also at the program's end, where it is waited for).
    static constexpr int ABORT_WAIT_MS = 2000;

    // None is owned; the server and the owner may be null (no clients, no log).
    vekMillProxyMGR(vekIPServer* server, OrvaneIFEventMGR* eventMGR, OrvaneMillInterface* owner);
    // Uninstalls the packet handler; the server interface goes without sending anything. A
    // server interface still waiting for its AbortE is given the rest of ABORT_WAIT_MS.
    ~vekMillProxyMGR() override;

    // A new server interface connected to HOST:PORT of section "Mill"; answers the result.
    bool ConnectServer() override;
    // Logs "Client connected"; connects when the link is down ("Trying to connect to
    // server", then "Failed to connect to server" on failure).
    void OnClientConnected() override;
    // The line's commands to the server (ProcessLine of the server interface); a line that
    // cannot be processed is logged with the reason. A downstream connection found closed is
    // reported as the server's loss first (vekMillServerEvents::CODE_DISCONNECTED through the
    // server interface's sink).
    void SendToServer(const vekString& line) override;
    // The status text as a message row of the owner.
    void ReportStatus(int code) override;
    // Text of a source that is no client of the listening server: cut into lines here.
    void OnClientData(const vekString& text) override;
    // Nothing comes from the server this way.
    void OnServerData(const vekString& text) override;
    // The link is down: lines are refused (and logged) until the next connect. No status
    // row, no client dropped.
    void OnServerDisconnected() override;
    bool IsEnabled() const override { return true; }
    // The server interface's downstream connection is up.
    bool IsServerConnected() const override;
    // The clients' lines stop as at the operator's stop (each client told which of its lines
    // were stopped and dropped), AbortE when commands are still pending, then the server
    // interface goes: at once when nothing was pending, otherwise once the server has completed
    // the AbortE or after ABORT_WAIT_MS, without the window waiting for it. The link is down at
    // once.
    void DisconnectServer() override;
    // Drops the client lines waiting for the machine script and logs how many and why; each
    // client whose lines were dropped is told.
    void DropWaitingLines(const char* reason);
    // A machine error while client lines are open or waiting: true when a client's line took
    // it (severity 2 or more: the lines that follow stopped, the client told, so it must
    // stand; a warning: logged with the line, the lines go on, nothing cleared). The tag is
    // the refused command's (-1: a server error).
    bool OnMachineError(int severity, const vekString& text, int tag);
    // A command completed: lines waiting for room at the server may go.
    void OnCommandCompleted();
    // The oldest client line still going to the machine (waiting to be converted, its commands
    // waiting to be sent or open at the server), as "line <n> ("<text>")"; empty when none is.
    // A panel run started meanwhile would mix its lines with the client's.
    vekString DescribeClientLineGoing();
    // The operator's stop of the machine reaches the clients' lines: the commands waiting are
    // dropped, those open at the server are aborted (AbortE), the lines waiting are dropped, and
    // every client whose lines were stopped is told why. False when no client line was going.
    bool StopClientLines(const char* reason);
    // A panel run ended stopped: its converted lines that never ran moved the script's idea of
    // the position, so the next client line starts from where the machine stands.
    void OnRunStopped() { m_positionStale = true; }
    // The operator's Move To, jog or Home went to the machine: the script's idea of the position is
    // still the last client line's, so the next client line starts from where the machine stands.
    void OnOperatorMove() { AskPositionAgain(); }

    // A complete line of a client: SendToServer, then the owner's callback with
    // OrvaneInterface::CODE_PROGRESS so that the frame handles waiting window messages.
    void ProcessClientLine(const vekString& line);
    // The owner's callback with OrvaneInterface::CODE_PROGRESS: the window handles its messages.
    void ReportProgress();
    // vekIPServer::EVENT_CLIENT_FINISHED: a client that sends no more but whose text has not
    // all been read is kept (true) while the rest is read and its lines go to the server, a
    // share on each turn of the loop; it is removed once none of its lines waits or is open
    // at the server (so it is still told of a refusal), or until nothing came for its lines for
    // SILENT_CLIENT_MILLISECONDS; false when nothing of it is left.
    bool OnClientFinished(vekClientSocket* client);
    // Receives taken from one finished client on one turn of the loop.
    static constexpr int FINISHED_RECEIVES_PER_TURN = 8;
    // A client that sends no more, none of whose lines waits, and for whose open lines nothing
    // completed for this long is told why and closed, its port serving the next client; one
    // that took bytes since (it still reads) waits once more.
    static constexpr int SILENT_CLIENT_MILLISECONDS = 10000;
    // How often the clients that send no more are looked at.
    static constexpr int SILENCE_CHECK_MILLISECONDS = 500;
    // The line that tells a G-code client why: "! " and the text on one line, with its line end.
    static vekString ErrorLine(const vekString& text);
    // vekIPServer::EVENT_REMOVED: the client that went (named by the description) is
    // forgotten; its unfinished text is logged.
    void OnClientRemoved(const vekString& description);

    bool IsConnected() const { return m_connected; }
    // The key the server interface gave the last line SendToServer sent (0: it sent nothing).
    int GetLastLineKey() const { return m_lastKey; }
    // Null before the first connect and after a disconnect.
    vekMillServerInterface* GetServerInterface() const { return m_serverInterface.get(); }
    vekMillPktHDLR* GetPacketHandler() const { return m_packetHandler.get(); }
    OrvaneMillInterface* GetOwner() const { return m_owner; }

private:
    bool m_connected = false;
    OrvaneIFEventMGR* m_eventMGR;
    OrvaneMillInterface* m_owner;
    std::unique_ptr<vekMillServerInterface> m_serverInterface;
    // A server interface let go at a disconnect while its AbortE completes, the AbortE's
    // event tag and when it was sent.
    std::unique_ptr<vekMillServerInterface> m_leaving;
    int m_leavingTag = -1;
    uint32_t m_leavingSince = 0;
    std::unique_ptr<platform::Timer> m_leavingTimer;
    vekIPCommandBuilder m_lineAssembler;
    std::unique_ptr<vekMillPktHDLR> m_packetHandler;
    // Clients that finished sending while their text was still being read.
    std::vector<vekClientSocket*> m_finishedClients;
    std::unique_ptr<platform::Timer> m_finishTimer;
    // Clients that finished sending and were read to the end, kept while lines of theirs wait
    // or are open at the server.
    std::vector<vekClientSocket*> m_drainingClients;
    std::unique_ptr<platform::Timer> m_drainTimer;
    // For each draining client, when one of its lines last completed (or it began to drain),
    // and how many of its lines were open then.
    struct Heard
    {
        uint64_t at;
        size_t open;
    };
    std::map<const vekClientSocket*, Heard> m_heard;
    std::unique_ptr<platform::Timer> m_silenceTimer;

    // A client's line: the client, its number among the lines that client sent, its text,
    // and once sent the key of its commands at the server interface.
    struct ClientLine
    {
        vekSocket* client;
        int number;
        vekString text;
        int key;
    };
    std::deque<ClientLine> m_waitingLines;
    // Lines sent whose commands may still be open at the server, oldest first.
    std::deque<ClientLine> m_sentLines;
    // The lines a Stop stopped, until the machine's refusal of one of them has been taken.
    std::deque<ClientLine> m_stoppedLines;
    std::map<const vekSocket*, int> m_lineCounts;
    // The key the server interface gave the last line sent (0: it sent nothing).
    int m_lastKey = 0;
    std::unique_ptr<platform::Timer> m_waitingTimer;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    // A stop aborted or dropped converted lines, so the position the script tracked may be
    // where the machine never went: the next client line starts from where it stands.
    bool m_positionStale = false;
    // The position query open for that (0: none).
    int m_positionTag = 0;

    void ServeWaitingLine();
    // The server interface's session is open over a connection that is still up; a connection
    // found closed is reported as the server's loss first.
    bool IsLinkUp();
    // After a stop, asks the machine where it stands once nothing of the stopped lines is
    // open, and gives that to the script; false while the answer is awaited (the line waits).
    bool TakeStandingPosition();
    // Lines were stopped: the next line starts from where the machine stands, asked afresh. A
    // question still open is not waited for: the machine's error may have come in place of its
    // answer, which then never comes.
    void AskPositionAgain();
    // A machine error of severity 2 or more while no client line is open: true when the
    // client of the last line sent (named) is still connected or lines wait; it is told, the
    // waiting lines are dropped, and the error must stand.
    bool StopBetweenLines(const std::optional<ClientLine>& last, const vekString& text);
    // Forgets the oldest sent lines whose commands have all completed.
    void DropCompletedLines();
    // A refusal (severity 2 or more) of a line a Stop had stopped is that line's: logged with it,
    // and true, so that it stands. The tag is the refused command's (-1: a server error).
    bool TakeStoppedLineError(const vekString& text, int tag);
    // Each client with lines among these hears once which of its lines were stopped and why.
    // `aborted`: the link sent AbortE for them; otherwise the server went before it reported
    // their end.
    void TellStoppedLines(const std::deque<ClientLine>& lines, const char* reason, bool aborted = true);
    // "! " and the text, with its line end, to the client when it is still connected.
    void TellClient(const vekSocket* client, const vekString& text);
    // Refuses the line: logged, and its client told why.
    void RefuseLine(const ClientLine& line, const vekString& why);
    void ScheduleWaitingLine(int milliseconds);
    void LogError(const vekString& text);
    // The leaving server interface goes once its AbortE completed or its time is up; with
    // wait, it is waited for (the rest of its time) first.
    void LetGo(bool wait);
    // A share of each finished client's rest is read; a client with nothing left to read
    // waits among the draining ones.
    void ReadFinishedClients();
    // True while a line of the client waits or has commands open at the server.
    bool HasLinesOf(const vekSocket* client);
    bool HasWaitingLines(const vekSocket* client) const;
    // The client's sent lines whose commands are still open at the server.
    size_t CountOpenLines(const vekSocket* client);
    // While clients drain, EndSilentClients is due shortly.
    void WatchDrainingClients();
    // Closes each draining client for whose lines nothing came for SILENT_CLIENT_MILLISECONDS,
    // telling it why; its open lines count as stopped.
    void EndSilentClients();
    // On the loop's next turn, removes the draining clients none of whose lines is left.
    void ScheduleDrained();
    void CloseDrainedClients();
    // Logs that the client (null when it is gone) did something wrong, and why.
    void ReportClientFault(vekSocket* client, const char* what);

    // What the packet handler hands on: each line to ProcessClientLine; a line over the limit
    // and a failed receive are reported as the client's faults. A receive's lines need no
    // bracket here.
    void OnClientLine(vekSocket* client, const vekString& line) override;
    void OnClientOverflow(vekSocket* client) override;
    void OnClientReceiveFault(vekSocket* client, int error) override;
    void OnClientBatch(bool begin) override;
};
