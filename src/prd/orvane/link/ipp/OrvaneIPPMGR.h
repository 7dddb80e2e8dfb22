#pragma once
// The I++ proxy: measuring clients of the frame's listening server send I++ lines, each goes
// through the plug-in host and, unless the plug-in answers or replaces it, on to the
// downstream I++ server; the server's lines come back through the plug-in to every client.
//
// Lines are processed one at a time, in arrival order, with their direction kept: a send
// never runs another notification, so no line starts inside another. Each client has its own
// line assembler (dropped with the client when its unfinished line passes the cap), the
// server one per session. There is one downstream link however many clients connect while it
// is being made; the clients are not read meanwhile, so what they send waits in their sockets
// and is read once the link is up. The link is made without waiting: the connect's outcome
// comes as a notification, and whatever ends the link meanwhile (the last client leaving, a
// disconnect, the manager's deletion) abandons the connect. What the lines of one received text produce leaves when
// its notification returns (each socket's bytes in order), and its log rows after that.
// User-interface thread only.

#include "OrvaneIPClient.h"
#include "vekError.h"
#include "vekIPClientLineOwner.h"
#include "vekIPCommandBuilder.h"
#include "vekIPServerProxyMGR.h"
#include "vekString.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

namespace platform { class Timer; }

class OrvaneIPPInterface;
class OrvaneIPPPktHDLR;
class vekClientSocket;
class vekIPClientLineHDLR;
class vekIPServer;
class vekStringArray;
class vekzolProxyMGR;
namespace platform {
class Timer;
}

class OrvaneIPPMGR : public vekIPServerProxyMGR, public vekIPClientLineOwner
{
public:
    static constexpr int LINE_FROM_CLIENT = 0;
    static constexpr int LINE_FROM_SERVER = 1;
    // The longest line the I++ server may send: a scan's points come back in one line, several
    // MiB for 100,000 points. A longer line without end closes the link, so a server that
    // never ends its line cannot exhaust the memory.
    static constexpr int SERVER_LINE_LIMIT = 8 * 1024 * 1024;
    // While more than this waits unsent for a client, the I++ server's link is not read: the
    // server waits, as it would for a slow client of its own, and a client that reads slowly
    // is kept in step instead of its answers piling up in memory.
    static constexpr size_t CLIENT_SEND_MARK = 1024 * 1024;
    // Likewise, while more than this waits unsent for the I++ server, no client is read: a
    // client that pipelines into a server that has stopped reading waits, instead of its lines
    // piling up in memory.
    static constexpr size_t SERVER_SEND_MARK = 1024 * 1024;
    // A client that sends no more is kept while answers come for its open commands (and while
    // its lines wait for the server's link); once nothing has come for them for this long it
    // is told why and closed, and its port serves the next client.
    // Lines it sent that still wait for the plug-in are its commands too: while they wait the
    // plug-in works for it, and they are converted and sent to the end.
    static constexpr int FINISHED_CLIENT_WAIT_MILLISECONDS = 10000;
    // Once the clients are ended (the program's stop, the operator's disconnect), the server's
    // link finishes the line it has begun and sends no more; its last bytes go out for no
    // longer than this once it is closed, however slowly the server reads.
    static constexpr int SERVER_LINK_END_MILLISECONDS = 5000;
    // The most tags a list of a client's commands names, the rest counted: a log row holds
    // 4096 characters, and the reason and the counts that follow a list must stay in it.
    static constexpr size_t TAGS_LISTED = 400;

    // The listening server and the owner are not owned.
    OrvaneIPPMGR(vekIPServer* server, const vekString& host, int port, int retries, double retryInterval,
                 OrvaneIPPInterface* owner);
    // Stops listening (every client removed), then closes the downstream link.
    ~OrvaneIPPMGR() override;

    // The plug-in host (not owned); without one every line passes unchanged. The host learns
    // which tags the clients have open, so that it never sends a command of its own under one.
    void SetPlugin(vekzolProxyMGR* host);
    // Text read by the downstream server's packet handler, the only one that reports here (the
    // clients' lines come as vekIPClientLineOwner calls): it goes to OnServerData.
    void OnPacket(OrvaneIPPPktHDLR* handler, const vekString& text);
    // The plug-in's diagnostic report into the folder; its messages are logged as "Plugin".
    vekError ReportTo(const char* folder);
    // The outcome of the plug-in's report written meanwhile (vekzolProxyMGR::WriteReport),
    // told and logged as ReportTo does.
    vekError TakeReportOutcome(bool written);

    // Starts making the downstream link (a new session) and returns at once: false when it
    // cannot even start. OnServerConnectEnded tells the outcome; until then IsConnecting.
    bool ConnectServer() override;
    // How the connect ConnectServer started ended: reports it; the clients are read once the
    // link is up, or told and dropped when it could not be made.
    void OnServerConnectEnded(bool connected);
    // vekIPServer::EVENT_ACCEPTED: the first client makes the downstream link, later ones share it.
    void OnClientConnected() override;
    // To every client, logged as "Sent".
    void SendToClients(const vekString& text) override;
    void SendToServer(const vekString& text) override;
    void ReportStatus(int code) override;
    // Text of a source that is no client of the listening server (it has its own assembler).
    void OnClientData(const vekString& text) override;
    void OnServerData(const vekString& text) override;
    // Reports 4, ends the downstream session (plug-in counts, held answers and the server's
    // unfinished rest are forgotten) and drops the clients when the server is gone. When the
    // proxy itself cut the link by one of its rules, the log says so and by which rule in
    // place of 4, and the clients are told the same.
    void OnServerDisconnected() override;
    // The link was cut off because the server took nothing for the stall time while more than
    // the link's send limit waited for it (or a send would have left four times as much):
    // OnServerDisconnected with that rule as the reason.
    void OnServerCutOff();
    // Listens on the server's ports; reports 6 only when listening, and a port list that
    // gives no listener is warned about once until listening works again.
    void StartListening() override;
    bool IsEnabled() const override;
    bool IsServerConnected() const override;
    // Closes the downstream link, or abandons the connect under way.
    void DisconnectServer() override;
    // Every client taken on is told that the proxy has no link to the I++ server (or why the
    // link was closed), then dropped; one not taken on yet had no link made for it and stays.
    void DropClients() override;
    // Every client is told the reason in one error line, then dropped; with keepNotTakenOn,
    // only the clients taken on. The log's row of the line sent comes only when one got it.
    void TellAndDropClients(const vekString& reason, bool keepNotTakenOn = false);
    // Every client still waiting on a port that serves another is taken from the port's queue,
    // told the reason in one error line and named in the log with the bytes it sent (none of
    // them read); it then closes as a served client does, not by the reset that closing its
    // port's listener would give it. For the stop, just before the listeners close.
    void TellWaitingClients(const vekString& reason);
    // A line the interface makes itself. False when an error that
    // ends the line's command went to the clients meanwhile (the plug-in or the server
    // refused it at once); an answer held behind an open command counts as taken. A line
    // under a tag that a further command of the proxy's own has open is refused with an
    // error and not sent: the answers of the two could not be told apart. While the owner
    // holds the operator's run (HasOperatorRun), the owner's lines may start, end or load
    // runs and a client's may not: a client's comparator request that would (see
    // OrvaneCompareLine::ChangesRun) is answered "&", an error 2008 that names the Gage page,
    // and "%", and is not passed on; the run goes on.
    virtual bool ProcessClientLine(const vekString& line);

    // vekIPServer::EVENT_REMOVED: the client that went is forgotten (its unfinished text with
    // it). The log names it in one row with the commands it left open and the bytes it sent
    // that were not passed on: `unread` bytes never read, and its unfinished last line unless
    // that was named when it finished sending.
    void OnClientRemoved(const vekString& description, int unread = 0);
    // vekIPServer::EVENT_CLIENT_FINISHED: a client that sends no more is kept (true) while
    // commands it sent are open or its lines wait unread for the server's link, and removed
    // once the last has ended and its answer has been sent, or once nothing has come for
    // them for FINISHED_CLIENT_WAIT_MILLISECONDS (logged with the commands left open) unless
    // it has taken bytes since it finished or since its last wait: a client that has closed
    // its end altogether answers bytes with a reset, so one that takes them is still there
    // and waits once more. False when it owes nothing (the server removes it now).
    bool OnClientFinished(vekClientSocket* client);
    // Cuts off each client for which more than CLIENT_SEND_MARK has waited while it took
    // nothing for the stall time (platform::Socket::SEND_STALL_MILLISECONDS): its stream ends
    // after the line it has begun, with an error line that says why, and the log says so.
    // Called at every poll, and when the first stalled client's stall time is up, so that one
    // client holds the others up for no longer than that whatever the poll time.
    void CutOffStalledClients();
    // A tag for a line the owner makes itself: the preferred one unless a command of the
    // clients under it has not ended yet (its answers would reach the clients under the tag
    // they wait on), or a further command of the plug-in's is out under it; then the nearest
    // free one, counting away from the preferred end (up from a low tag, down from a high one).
    int TakeOwnLineTag(int preferred) const;

    bool IsConnecting() const { return m_client.IsConnecting(); }
    OrvaneIPClient& GetClient() { return m_client; }

private:
    vekString m_host;
    int m_port;
    int m_retries;
    double m_retryInterval;
    // The handlers live as long as the manager: a handler may still be on the stack (the
    // blocking connect pumps messages) when the link or the last client goes.
    std::unique_ptr<vekIPClientLineHDLR> m_clientHandler;
    std::unique_ptr<OrvaneIPPPktHDLR> m_serverHandler;
    OrvaneIPPInterface* m_owner;
    vekIPCommandBuilder m_localLines;   // lines the owner feeds through OnClientData
    vekIPCommandBuilder m_serverLines;
    vekzolProxyMGR* m_plugin = nullptr;
    bool m_listenWarned = false;
    OrvaneIPClient m_client;
    // Tags of the commands sent to the proxy (by clients or the owner) whose completion, or
    // ending error, has not gone to the clients yet: one flag per five-digit tag, and how many
    // are set. Every command opens and closes one; a flag costs no allocation.
    static constexpr int kTagCount = 100000;
    std::vector<bool> m_openTags = std::vector<bool>(kTagCount, false);
    int m_openTagCount = 0;
    // Which client sent each open command (none for the owner's own lines), and the last
    // client that sent each event command (under TagKey's number, kept while that client
    // stays), and the clients that send no more but wait for the answers to theirs.
    std::unordered_map<int, const vekSocket*> m_tagSenders;
    struct FinishedClient
    {
        vekClientSocket* socket = nullptr;
        uint64_t heard = 0;   // when an answer for it last came (or it finished), in ticks
        int unfinished = 0;   // the bytes of the unfinished line it ended with, not passed on
    };
    std::vector<FinishedClient> m_finishedClients;
    // Clients whose unfinished last line the log named when they finished sending.
    std::vector<const vekSocket*> m_restsNamed;
    // Clients the proxy ended whose bytes not passed on the log named then.
    std::vector<const vekSocket*> m_bytesNamed;
    std::unique_ptr<platform::Timer> m_finishedWatch;   // ends the first finished client's wait
    std::unique_ptr<platform::Timer> m_stallWatch;      // ends the first stalled client's stall time
    const vekSocket* m_lineSender = nullptr;   // the client whose line is processed
    int m_watchedTag = -1;          // the tag of the line ProcessClientLine processes
    bool m_watchedRefused = false;  // an ending error of it went to the clients
    vekString m_linkEndReason;      // why the proxy closed the link itself, for the clients
    bool m_ownLine = false;         // the line processed is the owner's own (ProcessClientLine)

    // Client lines behind one the plug-in is still working on: while the plug-in is not ready
    // (ReadyResponse false: the converter still converts a line or runs the END blocks of an
    // earlier one), while it converts the line apart from this thread (Command pending), once
    // the lines of one turn of the loop have taken kTurnMilliseconds, and while lines wait,
    // lines wait here in arrival order and are offered in later turns of the message loop. So
    // the proxy goes on reading the server and its clients meanwhile, each line's commands go
    // out once it is converted, and a stop, the server's aborting error, or the client's going
    // (a reset, or its reading side closed), drops what waits (the log says how many lines). A
    // client that only sends no more still reads: its lines are converted and sent to the end.
    struct WaitingLine
    {
        const vekSocket* client = nullptr;
        vekString line;
    };
    std::deque<WaitingLine> m_waitingLines;
    // Refusals of dropped waiting lines, by client: each line under its own tag with the reason
    // it was dropped, so no line a client sent goes unanswered. They go right behind the
    // aborting error that dropped them, or just before the line that ends the client's link.
    // A client whose dropped lines are not refused (they waited for the link, or had no tag)
    // has an empty entry: it is owed the line that ends its link all the same.
    std::unordered_map<const vekSocket*, vekString> m_droppedRefusals;
    std::unique_ptr<platform::Timer> m_waitingTimer;
    // Lines are taken at once for this long of one turn of the loop; later lines of the turn
    // wait, so that the server is read at least as often however many lines a client writes.
    static constexpr uint64_t kTurnMilliseconds = 5;
    uint64_t m_turnStart = 0;
    bool MustWait(const vekString& line);
    // True when the plug-in holds the line's answer, or when the proxy refuses the line itself
    // (then the plug-in never sees it: offering it would already act on it). False for a
    // request that changes the comparator's run while an answer of the plug-in is held.
    bool IsReadyToProcess(const vekString& line);
    // Serves waiting lines for at most kTurnMilliseconds of this turn of the loop.
    void ServeWaitingLine();
    // Serves the first waiting line: false when it still waits (it is looked at again shortly)
    // or nothing waits.
    bool ServeFirstWaitingLine();
    void ScheduleWaitingLine(int milliseconds);
    // Drops the waiting lines (of `client` only, unless null), logs how many and why, and notes
    // a refusal with that reason for each dropped line under a tag that waited for the plug-in
    // and whose client is still served.
    void DropWaitingLines(const vekSocket* client, const char* reason);
    // Answers the refusals noted for the client and forgets them (empty when there are none).
    vekString TakeDroppedRefusals(const vekSocket* client);
    // Sends each client still served the refusals noted for it; forgets the rest. Only right
    // behind the server's aborting error that dropped the lines: the refusals of any other
    // drop (the stop) wait for the line that ends the client's link, so that no answer of an
    // earlier command follows them.
    void SendDroppedRefusals();

    // What the client-side handler hands on: each line is processed in turn, the log's rows
    // of one receive held until what its lines produced has been sent; a client whose line
    // passes the limit is told why before it is dropped. A failed receive ends the client's
    // connection, whose removal is logged.
    void OnClientLine(vekSocket* client, const vekString& line) override;
    void OnClientOverflow(vekSocket* client) override;
    void OnClientReceiveFault(vekSocket* client, int error) override;
    void OnClientBatch(bool begin) override;

    bool IsTagInUse(int tag) const;
    bool HasOpenCommands(const vekSocket* client) const;
    // It has open commands, lines not read yet, or lines a stop dropped (told of with the reason
    // that ends its link).
    bool OwesAnswers(vekClientSocket* client) const;
    // The tags of the client's open commands, in order.
    std::vector<int> OpenTagsOf(const vekSocket* client) const;
    // The client's open commands as a list of tags ("00005, 00007"); empty when none is open.
    vekString OpenCommandsOf(const vekSocket* client) const;
    // The tags of the client's open commands, then those of its lines that wait to be sent on,
    // in arrival order; not those the plug-in answered itself (HeldAnswersOf).
    std::vector<int> TagsLeftBy(const vekSocket* client) const;
    // Both as a list of tags.
    vekString CommandsLeftBy(const vekSocket* client) const;
    // The client's commands the plug-in answered itself, nothing of them sent to the server,
    // whose answers wait behind its commands at the server: "; the plug-in answered (00006)
    // itself, nothing of it went to the I++ server, and its answer was not sent", or empty.
    vekString HeldAnswersOf(const vekSocket* client) const;
    // The bytes the client sent that go with it if it ends now: those not read yet, and its
    // unfinished line unless that was named when it finished sending.
    int BytesNotPassedOnBy(const vekClientSocket* client) const;
    // The server's link ends after the line it has begun (SERVER_LINK_END_MILLISECONDS): the
    // tags of the lines that go unsent, by the client that sent each (clients' lines only).
    std::unordered_map<const vekSocket*, std::vector<int>> EndServerLinkAfterLine();
    // "00005, 00007": the tags in the order given (TagKey's numbers: event tags as "E0005");
    // of more than TAGS_LISTED the first ones, then "and 1234 more".
    static vekString TagList(const std::vector<int>& tags);
    // The tag of a line as one number: a command's five digits, an event command's ("E0005")
    // four after kTagCount; -1 for a line with neither.
    static int TagKey(const char* text, size_t length);
    // Removes each finished client none of whose commands is open any more.
    void ReleaseFinishedClients();
    // An answer for the tag came: a finished client that waits for it waits anew.
    void NoteAnswerFor(int tag);
    // Tells and closes each finished client for which nothing has come for the wait, and
    // watches for the next.
    void EndSilentFinishedClients();
    void WatchFinishedClients();
    // The finished clients' waits start again now (nothing could come for them until now).
    void RestartFinishedWaits();
    // The error line that tells a client its unfinished last line was not passed on.
    static vekString UnfinishedLineNotice(vekClientSocket* client, int bytes);
    // Closes the server's link by a rule of the proxy's own: the log and the clients get the reason.
    void CutServerLink(const vekString& reason);
    // The server's link is not read while a client is behind.
    bool IsServerHeldBack();
    // Arms the stall watch for the client over the mark that has taken nothing for longest.
    void WatchStalledClients();
    // The clients are not read while more than SERVER_SEND_MARK waits for the server; once
    // it has fallen under, they are read again.
    void UpdateServerBackPressure();
    // Pauses or resumes the reading of every client.
    void PauseClientReading(bool pause);
    bool m_clientsPaused = false;
    // Bytes of the lines read while the link is being made; over SERVER_SEND_MARK the clients
    // are not read until it is up.
    size_t m_linkWaitBytes = 0;
    // The server's link is read only while no client has more than CLIENT_SEND_MARK waiting;
    // each client over it is watched until it is below again.
    void UpdateBackPressure();
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);   // for the drain watches
    bool IsTagOpen(int tag) const { return tag >= 0 && tag < kTagCount && m_openTags[static_cast<size_t>(tag)]; }
    void OpenTag(int tag);
    void CloseTag(int tag);
    void CloseAllTags();
    // Notes the end of the commands whose completion or ending error is in the text; an
    // aborting error (E0000, severity 2 or more) ends every command and drops the waiting
    // lines: true then.
    bool NoteEndedCommands(const vekString& text);

    // The complete lines of the assembler, each processed in turn; their rows are logged
    // once what they produced has been sent.
    void ProcessLines(vekIPCommandBuilder& lines, int kind);
    // The log's rows wait from the first call until the second, which sends what was queued
    // first.
    void HoldLog();
    void ReleaseLog();
    void Process(const vekString& line, int kind);
    void HandleClientLine(const vekString& line);
    // True when the proxy refuses a client's line itself, before the plug-in sees it.
    bool RefusesClientLine(const vekString& line, int tag) const;
    // A command under a tag whose command a stop aborted before the server acknowledged it,
    // while the server may still answer that one.
    bool RefusesAbortedTag(const vekString& line, int tag) const;
    // A client's request that would change the operator's run while the owner holds it.
    bool IsOperatorRunChange(const vekString& line, int tag) const;
    void HandleServerLine(const vekString& line);
    // The text to the downstream server; false when it could not be sent.
    bool Forward(const vekString& text);
    // A client's request that would change the operator's run: refused, not passed on.
    void RefuseOperatorRunChange(const vekString& line, int tag);
    // Installs the client-side handler on the listening server; clients with text waiting
    // are read now.
    void InstallClientHandler();
    void RemoveClientHandler();
    void LogMessages(const vekStringArray& messages);
    // Lines sent to a client in one write (the refusals of its dropped lines): a row each.
    void LogSentLines(const vekString& lines);
};
