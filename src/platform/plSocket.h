#pragma once
// An asynchronous TCP socket of the user-interface thread. What happens to it (a client waits
// to be accepted, a connect has finished, data have arrived, the peer has closed) reaches its
// owner as a notification on the message loop, never inside another call of the same socket.
// A notification comes once per event: a receive notification comes again only after new
// data arrive, or after a Receive that left data waiting. After such a Receive inside the
// notification, the next one may follow at once, ahead of other messages, for a bounded
// amount of data at a time. Notifications can be switched off; switching them on again
// notifies what is pending at that moment.
//
// A send never waits and never runs other notifications inside it. Inside a notification it
// queues on its socket, and what the notification queued goes out when it returns (or when a
// pump of the message loop starts inside it); elsewhere the bytes go to the system at once.
// What the system cannot take yet is written from the loop, in order. So a handler may send
// to any socket without being re-entered, and the sends of one notification leave together.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace platform {

class Socket
{
public:
    // For Listen: room for as many waiting clients as the system allows.
    static constexpr int MAXIMUM_BACKLOG = -1;
    // What may wait unsent for a peer that has stopped reading unless SetSendLimit says
    // otherwise.
    static constexpr size_t DEFAULT_SEND_LIMIT = 64ULL * 1024 * 1024;
    // A peer for which more than the send limit waits has stopped reading once it has taken
    // no byte for this long: taken means gone from the system's own send queue to the peer,
    // so a peer that reads slowly behind a full system buffer still counts as reading.
    static constexpr int SEND_STALL_MILLISECONDS = 5000;
    // The same for a peer on another host that has closed its receive window and answers the
    // probes of it: what it reads shows only once the window opens again, which for a slow
    // reader with a large buffer may be many seconds away.
    static constexpr int SHUT_WINDOW_STALL_MILLISECONDS = 30000;
    // A closed connection's last bytes still go out while its peer takes them; once it has
    // taken nothing for this long they are given up and the connection is reset.
    static constexpr int LINGER_MILLISECONDS = 60000;

    Socket();
    virtual ~Socket();   // closes
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    // Listens on a port (0: one the system picks) of a local IPv4 address (empty: every
    // address) with room for `backlog` clients waiting to be accepted (MAXIMUM_BACKLOG: the
    // system's maximum). False when the port is taken or not allowed.
    bool Listen(int port, int backlog = 5, const std::string& address = std::string());
    // Takes the oldest waiting client into `client` (closed first). False when none waits.
    bool Accept(Socket& client);

    // Connects to a host given by name or dotted address, waiting while pumping messages until
    // connected (true) or refused, unreachable, out of time or the loop quits (false). Gives
    // no connect notification.
    bool Connect(const std::string& host, int port, int milliseconds = 20000);
    // Connects to a host given by name or dotted address, waiting without handling anything
    // meanwhile (no message, timer or notification runs inside it), until connected (true) or
    // refused, unreachable or out of time, or until the program is asked to stop (false,
    // GetLastError ECANCELED; the loop handles the stop once the caller has returned). Gives no
    // connect notification.
    bool ConnectBlocking(const std::string& host, int port, int milliseconds = 20000);
    // Starts connecting and returns at once; OnConnect tells how it ended. False when it
    // cannot even start.
    bool StartConnect(const std::string& host, int port);

    // Sends all bytes, queued as the header says: the byte count, or -1 when not connected or
    // on failure. A failure found once the bytes have left this call shows as the
    // connection's close. A peer that has stopped reading (more than the send limit waits for
    // it and it has taken nothing for GetStallLimitMilliseconds) is cut off, also when nothing
    // more is sent; so is one for which a send would leave more than four times the limit
    // waiting, however it reads, and that send answers -1 with ENOBUFS. The close
    // notification of a peer cut off carries ENOBUFS.
    int Send(const char* data, int length);
    // The most bytes that may wait unsent for this socket's peer once it has stopped reading
    // (DEFAULT_SEND_LIMIT until set); a peer that still takes bytes may have up to four times
    // as many waiting.
    void SetSendLimit(size_t bytes);
    // With `keep`, a peer that ends its stream (it sends no more, as after shutdown(SHUT_WR))
    // leaves the connection open for sending: the close notification comes with error 0
    // while IsConnected is still true and HasPeerEnded true, nothing more is read, and the
    // owner closes once it has sent what it owes. A reset, a failure or a failed send end the
    // connection as always, with a close notification of their own; the connection is looked
    // at for a reset a few times a second meanwhile. Off until set.
    void KeepSendingAfterPeerEnd(bool keep);
    // Bytes sent that the peer has not taken yet (queued or waiting for the system); 0 when
    // not connected.
    size_t GetBytesUnsent() const;
    // True while connected when the peer's system has confirmed bytes since the peer ended its
    // stream (HasPeerEnded, with KeepSendingAfterPeerEnd), or since this was last asked: a
    // peer that has closed its end altogether answers such bytes with a reset, so one that
    // confirms them still reads.
    bool HasTakenSincePeerEnd();
    // How long bytes have waited while the peer took none (nothing left the system's send
    // queue for it); 0 when nothing waits.
    int GetStalledMilliseconds() const;
    // How long the peer may take nothing before it counts as having stopped reading:
    // SEND_STALL_MILLISECONDS, or SHUT_WINDOW_STALL_MILLISECONDS while a peer elsewhere has
    // closed its window (as GetStalledMilliseconds last saw it).
    int GetStallLimitMilliseconds() const;
    // Calls back once, from the loop, when no more than `mark` bytes wait unsent (at once, from
    // the loop, when that is so already), as soon as the queue falls to the mark, whether or
    // not it empties; a later call replaces the watch. Not called once the
    // socket is closed or deleted.
    void WatchDrain(size_t mark, std::function<void()> callback);
    // While paused nothing more is read from the system and no receive notification comes, so
    // the peer's sending stops once the system's buffers are full; resumed, what waits is
    // notified. Receive still reads what waits.
    void PauseReading(bool pause);
    bool IsReadingPaused() const;
    // Readies the end of the connection so that the peer's stream stops at the end of a
    // record: of what waits unsent only the rest of the record the peer has begun to take is
    // kept (up to and with the first `separator`), then the farewell. The owner closes at
    // once afterwards (Close, or deleting the socket), and these bytes go out as Close says.
    // Answers the bytes that go unsent.
    std::string EndAfterRecord(char separator, const std::string& farewell);
    // Once closed, the connection's last bytes go out for no longer than this in all, however
    // the peer takes them (also in FinishLingering); 0, as before it is set: while the peer
    // takes them, as Close says. With a bound, bytes all handed to the system by then still
    // go out after a plain close (for a stream the owner ended at a record's end); any fewer
    // end with a reset.
    void SetLingerBound(int milliseconds);
    // Writes now what notifications have queued, for example before slow work of a handler.
    // Every pump of the message loop does it first.
    static void SendQueued();
    // At the program's end: waits, without the message loop, while closed connections still
    // have bytes their peers have not confirmed, for no longer than `milliseconds` in all
    // however their peers take them; then the connections left are reset (as SetLingerBound
    // says for one with a bound), so that nothing more reaches those peers. True when
    // everything went out.
    static bool FinishLingering(int milliseconds);
    // Reads waiting bytes without waiting: the byte count; 0 when the peer has closed and
    // nothing waits; -1 when nothing waits (GetLastError is EWOULDBLOCK) or on failure. With
    // `peek` the bytes stay waiting.
    int Receive(char* buffer, int maximum, bool peek = false);
    // Bytes waiting to be received.
    int GetBytesWaiting() const;
    // Bytes the peer sent that no Receive took: those waiting, and, once a reset or a failure
    // has ended the connection, those the system still held unread then (gone with it).
    int GetBytesUnread() const;
    // Sends what is queued, then waits without pumping messages until bytes wait (true), or
    // the time passes, the peer closes or the connection fails (false). A negative time waits
    // without limit.
    bool WaitForData(int milliseconds);

    // Closes at once for this owner; bytes sent before still go out while the peer takes them
    // (given up with a reset once it has taken nothing for LINGER_MILLISECONDS, or at the
    // linger bound). A peer that has ended its stream is still sent to while it takes them.
    void Close();
    bool IsOpen() const;
    bool IsListening() const;
    bool IsConnected() const;
    // True when the peer has already ended the connection (closed its end or reset it), even
    // while bytes it sent before still wait to be received.
    bool HasPeerEnded() const;
    // For a listening socket: true when a client waits in its queue to be accepted.
    bool HasClientWaiting() const;

    void EnableNotifications(bool enable);
    bool AreNotificationsEnabled() const;

    // The address ("0.0.0.0" for every address) and port of this end, and of the peer. The
    // names of a connection stay readable after the peer has closed. False without them.
    bool GetLocalName(std::string& address, int& port) const;
    bool GetPeerName(std::string& address, int& port) const;

    // The system's error number (errno) of the last failure of this socket; 0 after success.
    int GetLastError() const;
    static std::string GetErrorText(int error);

protected:
    // Notifications on the user-interface thread; `error` is 0 or an error number.
    virtual void OnAccept(int error);
    virtual void OnConnect(int error);
    virtual void OnReceive(int error);
    virtual void OnClose(int error);

private:
    friend struct SocketAccess;   // the layer's notification routing
    struct Channel;
    std::unique_ptr<Channel> m_channel;
};

} // namespace platform
