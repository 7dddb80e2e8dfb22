#pragma once
// The TCP server through which measuring clients reach the machine link. It listens on
// every port of its port list, accepts one client per port configured for I++, keeps one
// connection per client, hands received data to one installed packet handler, sends text
// or packets to the clients, and tells its owner what happens through OnEvent:
//   EVENT_STARTED Start finished    EVENT_STOPPED Stop finished
//   EVENT_REMOVED a connection was removed (data: EndedClient*, its socket null: the removed
//         socket's description and the bytes its client sent that were never read)
//   EVENT_STARTING Start begins     EVENT_STOPPING Stop begins
//   EVENT_ACCEPTED a client was taken on (data: the new vekConnection*): once its first
//         bytes arrive, or once it has stayed connected TAKE_ON_MILLISECONDS without sending
//         (until then it holds its port, and nothing of it is read)
//   EVENT_PORT_IN_USE a port cannot be opened (data: the port number, int*)
//   EVENT_CLIENT_WAITING a client waits on a port that serves another (data: the port
//         number, int*); it stays unaccepted in the port's queue, nothing of it read, until
//         that port is free (told once the other is taken on)
//   EVENT_CLIENT_ENDED a client had already ended its connection (closed, reset or only
//         finished sending) while it waited behind another, or before it was taken on having
//         sent nothing (a port probe; or having sent something, by a reset): it is dropped
//         unserved, nothing it sent read (data: EndedClient*); no EVENT_ACCEPTED or
//         EVENT_REMOVED for it. One that came to a free port, sent something and ended before
//         its accept is taken on and served as if it had ended afterwards.
//   EVENT_CLIENT_CUT_OFF a client stopped reading while more than CLIENT_SEND_LIMIT bytes
//         waited for it (or four times as many would wait): it is cut off (data: the
//         reason, vekString*), then removed
//   EVENT_CLIENT_FINISHED a served client ended its stream (it sends no more) but can still
//         be sent to (data: FinishedClient*): the owner keeps it (kept = true) until it
//         has had what it is owed, then removes it; one not kept is removed as if closed
// Everything runs on the user-interface thread; a send never waits and never runs another
// notification, so no connection comes or goes inside one.

#include "vekConnectionManager.h"
#include "vekIntArray.h"
#include "vekListenerMGR.h"
#include "vekString.h"

#include <vector>

class vekClientSocket;
class vekConnection;
class vekConnectionDataReal;
class vekIPPacketHDLR;
class vekListeningSocket;
class vekSocket;

class vekIPServer
{
public:
    static constexpr int EVENT_STARTED = 10001;
    static constexpr int EVENT_STOPPED = 10002;
    static constexpr int EVENT_REMOVED = 10003;
    static constexpr int EVENT_STARTING = 10004;
    static constexpr int EVENT_STOPPING = 10005;
    static constexpr int EVENT_ACCEPTED = 10006;
    static constexpr int EVENT_PORT_IN_USE = 10007;
    static constexpr int EVENT_CLIENT_WAITING = 10008;
    static constexpr int EVENT_CLIENT_ENDED = 10009;
    static constexpr int EVENT_CLIENT_CUT_OFF = 10010;
    static constexpr int EVENT_CLIENT_FINISHED = 10011;

    // A client that went: its description and the bytes it had sent that were never read (for
    // one dropped unserved, all it sent).
    struct EndedClient
    {
        vekString description;
        int bytesSent = 0;
        // Still open while the event runs: one that only finished sending can be told why.
        vekClientSocket* socket = nullptr;
        // The line to the client before its link ends, for one dropped unserved that only
        // finished sending and still reads; nothing without a socket.
        void Tell(const vekString& line) const;
    };
    // Why a client dropped unserved could not be served, for the line that tells it: from here
    // one that only finished sending cannot be told from one that left, and serving it could
    // start the machine for nobody.
    static constexpr const char* UNSERVED_WHY =
        "a client that waits for its port must keep its sending side open until it is served: one that has "
        "shut it down cannot be told from one that has left";
    // A client taken from its port's queue at a stop, told why and closed unserved.
    struct WaitingClient
    {
        vekString description;
        int port = 0;
        int bytesSent = 0;
        // The log's row for it: `who` names the kind of client, `fate` what became of its bytes.
        vekString Row(const char* who, const char* reason, const char* fate) const;
    };
    // The most clients taken from one port's queue at a stop (TellWaitingClients): clients that
    // keep coming meanwhile are not waited for without end.
    static constexpr int MAX_WAITING_TOLD_AT_STOP = 1000;
    // A served client that sends no more; the owner answers whether it keeps it.
    struct FinishedClient
    {
        vekClientSocket* socket = nullptr;
        bool kept = false;
    };
    // The most bytes that may wait unsent for a client that has stopped reading: well above
    // the longest line a server sends, far below what would let a client that never reads
    // exhaust the memory. A client that still reads may have four times as many waiting.
    static constexpr int CLIENT_SEND_LIMIT = 16 * 1024 * 1024;
    // How long a client accepted without a byte may stay silent before it is taken on all
    // the same: long enough that a connection opened and closed at once (a port probe) is
    // never taken for a client, short enough that a client waiting to be spoken to is not
    // kept waiting.
    static constexpr int TAKE_ON_MILLISECONDS = 250;

    vekIPServer();
    vekIPServer(const vekIPServer&) = delete;
    vekIPServer& operator=(const vekIPServer&) = delete;

    // EVENT_STARTING, Broadcast (text, 2), ListenAll, EVENT_STARTED.
    virtual void Start(const vekString& text);
    // EVENT_STOPPING, every connection removed (EVENT_REMOVED each), Broadcast (text, 3),
    // the listeners closed, EVENT_STOPPED.
    virtual void Stop(const vekString& text);
    // The packet to every client whose socket name differs (case-sensitive) from its name.
    virtual void SendPacketToOthers(const vekConnectionDataReal& packet);
    // The connection of the listening socket's port: the existing one (EVENT_CLIENT_WAITING,
    // the newcomer keeps waiting), or a new one accepting the waiting client (EVENT_ACCEPTED).
    // Null when no client could be accepted, or the one accepted had already ended having
    // waited behind another or sent nothing (EVENT_CLIENT_ENDED).
    virtual vekConnection* AcceptConnection(vekListeningSocket* listener);
    // Deletes the connection (closing its socket), then EVENT_REMOVED with its description and
    // the bytes of it never read (none for a client not taken on yet); a client waiting on its
    // port is accepted from the loop.
    virtual void RemoveConnection(vekConnection* connection);
    virtual bool Listen(int port);
    virtual void StopListening(int port);
    // Deletes every connection, the last first, without events.
    virtual ~vekIPServer();
    // The owner's reaction to the events above; nothing here.
    virtual void OnEvent(int code, void* data);
    // The socket, when it belongs to a connection, takes the packet's name.
    virtual void RenameConnection(const vekConnectionDataReal& packet, vekClientSocket* socket);
    // One packet named after every connection ("Connection_I++;Connection_I++;", cut to
    // the name's limit), with the text and code, to every client; nothing without clients.
    virtual void Broadcast(const vekString& text, int code);
    // Deletes every connection, the last first, without events.
    virtual void DropAllConnections();

    // Listen on every port of the list in order; at the first failure EVENT_PORT_IN_USE with the port,
    // and the later ports stay closed.
    void ListenAll();
    // StopListening of the first listener's port until none is left.
    void CloseAllListeners();
    // RemoveConnection of the first connection until none is left.
    void RemoveAllConnections();
    // RemoveConnection of every client taken on; one still awaiting its first bytes stays.
    void RemoveServedConnections();
    // A client closed: its connection (found by description, ignoring case) is removed. The
    // listeners stay open throughout, so a client that waits or reconnects at once is served.
    void OnConnectionClosed(const vekString& description);
    // Every listener tells again of a client waiting on it (accepted when its port is free).
    void NotifyWaitingClients();
    // The accepted client is taken on now (EVENT_ACCEPTED), unless it was already or is gone.
    void TakeOn(vekClientSocket* socket);
    // A client not taken on yet that has sent something ended its stream: it is taken on,
    // then treated as OnClientFinished says.
    void TakeOnFinished(vekClientSocket* socket);
    // A client not taken on yet ended its connection: it is dropped unserved
    // (EVENT_CLIENT_ENDED with what it had sent, none of it read).
    void DropUnserved(vekClientSocket* socket);
    // A served client ended its stream: EVENT_CLIENT_FINISHED; unless the owner keeps it, it
    // is removed as if it had closed.
    void OnClientFinished(vekClientSocket* socket);
    // The client's socket was cut off because it did not read (EVENT_CLIENT_CUT_OFF with the
    // reason), then it is removed as if it had closed.
    void OnClientCutOff(vekClientSocket* socket);
    // Drops a client that misbehaved (for example one that sends an endless line): the
    // reason goes to the error manager, then the client is removed as if it had closed (what
    // was sent to it before still goes out). False when the socket belongs to no connection.
    bool DropClient(vekSocket* socket, const vekString& reason);
    // Every client still waiting on a port that serves another is taken from the port's queue and
    // sent the line (nothing of it read); it then closes as a served client does, not by the
    // reset that closing its port's listener would give it. A probe already gone is passed over.
    // Those told, for the owner's log. For a stop, before the listeners close.
    std::vector<WaitingClient> TellWaitingClients(const vekString& line);
    // The I++ error line that tells a client why the server ends its connection: an
    // event-tagged error of severity 3 with the reason as its text (quotes made single).
    static vekString ErrorLine(const vekString& reason);

    void SetPacketHandler(vekIPPacketHDLR* handler) { m_packetHandler = handler; }
    vekIPPacketHDLR* GetPacketHandler() const { return m_packetHandler; }
    bool HasConnections() const { return !m_connections.IsEmpty(); }
    vekConnectionManager& GetConnections() { return m_connections; }
    vekListenerMGR& GetListenerMGR() { return m_listeners; }
    const vekListenerMGR& GetListenerMGR() const { return m_listeners; }
    // The ports to listen on, filled by the owner.
    vekIntArray& GetPorts() { return m_ports; }

    // Every taken-on client's Send of the raw text; no packet framing.
    void SendTextToAll(const vekString& text);
    // A packet named "Server" with the text and code and no values.
    void SendPacket(vekClientSocket* socket, const vekString& text, int code);
    // SendPacket to the first client whose name equals `name` ignoring case.
    void SendPacketToName(const vekString& name, const vekString& text, int code);
    // SendPacket when the socket belongs to a connection.
    void SendPacketToSocket(vekClientSocket* socket, const vekString& text, int code);
    // True for "Server" and for a name that a client other than `socket` has (exact).
    bool IsNameInUse(const vekString& name, const vekClientSocket* socket) const;

private:
    vekConnectionManager m_connections;
    vekListenerMGR m_listeners;
    vekIPPacketHDLR* m_packetHandler = nullptr;
    vekIntArray m_ports;
};
