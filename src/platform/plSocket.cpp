#include "plSocket.h"

#include "plMessageLoop.h"
#include "plQtBridge.h"
#include "plStopWait.h"

#include <QAbstractSocket>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QHostAddress>
#include <QHostInfo>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <linux/sock_diag.h>
#include <linux/sockios.h>
#include <malloc.h>
#include <memory>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

// Each socket is a non-blocking descriptor of its own, watched by the loop: for reading while
// it is open (a listener: until a client waits), for writing only while a connect runs or
// bytes wait to go out. When the loop sees data arrive, the socket reads what the system holds
// into its inbox with one call, and the owner's Receive takes it from there; so a short
// exchange costs one wake-up and one read a side.
//
// Notifications travel as events to one router object that lives as long as the application,
// addressed by the socket's serial number; a socket gets a new number whenever it is closed.
// So an owner may delete its socket inside any notification, and what was queued for it is
// dropped. Data arriving while the loop waits, outside every call of the socket and with no
// notification of it queued, are told to the owner at once (a trip through the queue costs a
// wake-up of the loop and a turn of it per packet). A watcher released inside its own signal
// is deleted later.

namespace platform {

namespace {

enum class Kind
{
    Accept,
    Connect,
    Receive,
    Close,
};

enum class State
{
    Idle,         // no descriptor
    Listening,
    Resolving,    // a host name is being looked up
    Connecting,
    Connected,
    Ended,        // the connection ended or never came about; the owner has not closed yet
};

// What a socket reads ahead of its owner; beyond it the peer is held back by TCP itself.
const size_t kReadBufferSize = 256 * 1024;

// While the owner reads and leaves data waiting, its receive notification is repeated at
// once, up to this many bytes or calls; then the rest is posted, so that other messages run
// in between. Small reads so do not each cost a trip through the message loop.
const uint64_t kReceiveBytesPerTrip = kReadBufferSize;
const int kReceiveCallsPerTrip = 128;

QEvent::Type SocketEventType()
{
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

class SocketEvent : public QEvent
{
public:
    SocketEvent(uint64_t serial, Kind kind, int error)
        : QEvent(SocketEventType()), m_serial(serial), m_kind(kind), m_error(error)
    {
    }
    uint64_t m_serial;
    Kind m_kind;
    int m_error;
};

class SocketRouter : public QObject
{
public:
    bool event(QEvent* event) override;
};

SocketRouter* g_router = nullptr;
std::unordered_map<uint64_t, Socket*> g_sockets;   // open sockets by serial number
uint64_t g_nextSerial = 1;

// Sends inside a notification wait in their socket's outbox until it returns: the loop depth
// at which the innermost notification on the stack runs (-1 outside every notification). A
// pump started inside it runs at a greater depth, so sends from inside that pump go out
// directly, behind what was queued.
int g_queueDepth = -1;
std::vector<uint64_t> g_queued;   // sockets with a filled outbox, by serial number

// Buffers of at least this size are given back to the system when they are no longer needed:
// a peer that once made the program hold megabytes must not keep them in the process.
const size_t kGiveBackSize = 1024 * 1024;

// Empties the buffer and frees its storage; a large one goes back to the system at once.
void GiveBack(std::string& buffer)
{
    const bool large = buffer.capacity() >= kGiveBackSize;
    std::string().swap(buffer);
    if (large)
        ::malloc_trim(0);
}
// A socket closed with bytes still unsent keeps sending them while the peer takes them, and
// gives up once it has taken nothing for this long.
const int kLingerMilliseconds = Socket::LINGER_MILLISECONDS;
// However steadily a peer reads, no more than this many times its send limit waits for it.
const size_t kSendCeilingFactor = 4;
// A stalled peer on this host is looked at from its own end this often (and its looks may
// fail this many times in a row before it is taken for a peer elsewhere).
const qint64 kPeerLookMilliseconds = 1000;
const int kPeerLookTries = 3;
// A peer kept for sending after it ended its stream is looked at this often for a reset.
const int kGoneLookMilliseconds = 200;
// Where the kernel's TCP information holds the bytes received, the peer's receive window and
// the window probes it has not answered (the C library's copy of the structure ends before
// the first two).
const size_t kTcpInfoBytesReceived = 128;
const size_t kTcpInfoPeerWindow = 228;
const size_t kTcpInfoProbes = 3;

// What the peer of a connection shows of its receive window.
enum class PeerWindow
{
    Unknown, // not told, or the peer does not answer the probes of a closed window
    Shut,    // closed, and the peer answers the probes of it: its buffer is full
    Open
};

// The receive window of the peer of the connection `fd`: whether a peer whose buffer is full
// reads shows only once the window opens again.
PeerWindow PeerWindowOf(int fd)
{
    unsigned char info[256] = {};
    socklen_t length = sizeof info;
    if (::getsockopt(fd, IPPROTO_TCP, TCP_INFO, info, &length) != 0 || length < kTcpInfoPeerWindow + sizeof(uint32_t))
        return PeerWindow::Unknown;
    uint32_t window = 0;
    std::memcpy(&window, info + kTcpInfoPeerWindow, sizeof window);
    if (window > 0)
        return PeerWindow::Open;
    return info[kTcpInfoProbes] <= 1 ? PeerWindow::Shut : PeerWindow::Unknown;
}

// The bytes a TCP peer on this host has read from its end of the connection `fd` (what it
// received less what waits unread in its receive queue); false when it is not found here.
bool PeerBytesRead(int fd, uint64_t& read)
{
    sockaddr_in local{};
    sockaddr_in peer{};
    socklen_t localLength = sizeof local;
    socklen_t peerLength = sizeof peer;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLength) != 0 ||
        ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0 || local.sin_family != AF_INET ||
        peer.sin_family != AF_INET)
        return false;
    const int diag = ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
    if (diag < 0)
        return false;
    struct
    {
        nlmsghdr header;
        inet_diag_req_v2 request;
    } ask{};
    ask.header.nlmsg_len = sizeof ask;
    ask.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    ask.header.nlmsg_flags = NLM_F_REQUEST;
    ask.request.sdiag_family = AF_INET;
    ask.request.sdiag_protocol = IPPROTO_TCP;
    ask.request.idiag_states = ~0U;
    ask.request.idiag_ext = 1U << (INET_DIAG_INFO - 1);
    // The peer's end: its address is the source, this end's the destination.
    ask.request.id.idiag_sport = peer.sin_port;
    ask.request.id.idiag_dport = local.sin_port;
    ask.request.id.idiag_src[0] = peer.sin_addr.s_addr;
    ask.request.id.idiag_dst[0] = local.sin_addr.s_addr;
    ask.request.id.idiag_cookie[0] = INET_DIAG_NOCOOKIE;
    ask.request.id.idiag_cookie[1] = INET_DIAG_NOCOOKIE;
    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    alignas(nlmsghdr) char answer[4096];
    ssize_t length = -1;
    if (::sendto(diag, &ask, sizeof ask, 0, reinterpret_cast<sockaddr*>(&kernel), sizeof kernel) ==
        static_cast<ssize_t>(sizeof ask))
        length = ::recv(diag, answer, sizeof answer, MSG_DONTWAIT);
    ::close(diag);
    const auto* header = reinterpret_cast<const nlmsghdr*>(answer);
    if (length < static_cast<ssize_t>(NLMSG_LENGTH(sizeof(inet_diag_msg))) ||
        !NLMSG_OK(header, static_cast<unsigned>(length)) || header->nlmsg_type != SOCK_DIAG_BY_FAMILY)
        return false;
    const auto* message = static_cast<const inet_diag_msg*>(NLMSG_DATA(header));
    if (message->id.idiag_sport != peer.sin_port || message->id.idiag_dport != local.sin_port)
        return false;
    int rest = static_cast<int>(header->nlmsg_len) - static_cast<int>(NLMSG_LENGTH(sizeof *message));
    for (const auto* attribute = reinterpret_cast<const rtattr*>(message + 1); RTA_OK(attribute, rest);
         attribute = RTA_NEXT(attribute, rest))
    {
        if (attribute->rta_type != INET_DIAG_INFO || RTA_PAYLOAD(attribute) < kTcpInfoBytesReceived + sizeof(uint64_t))
            continue;
        uint64_t received = 0;
        std::memcpy(&received, static_cast<const char*>(RTA_DATA(attribute)) + kTcpInfoBytesReceived, sizeof received);
        read = received - std::min<uint64_t>(received, message->idiag_rqueue);
        return true;
    }
    return false;
}

SocketRouter& Router()
{
    if (!g_router) {
        MessageLoop::Initialise();
        g_router = new SocketRouter();   // lives as long as the application
    }
    return *g_router;
}

// Bytes the system holds for a descriptor.
int SystemBytesWaiting(int fd)
{
    int queued = 0;
    if (fd < 0 || ::ioctl(fd, FIONREAD, &queued) != 0 || queued < 0)
        return 0;
    return queued;
}

// Sends without waiting: the byte count, or -1 with errno (EAGAIN when the system is full).
ssize_t SendSome(int fd, const char* data, size_t length)
{
    ssize_t sent;
    do {
        sent = ::send(fd, data, length, MSG_NOSIGNAL | MSG_DONTWAIT);
    } while (sent < 0 && errno == EINTR);
    return sent;
}

bool WouldBlock(int error)
{
    return error == EAGAIN || error == EWOULDBLOCK;
}

std::string AddressText(const sockaddr_in& address)
{
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &address.sin_addr, text, sizeof(text));
    return text;
}

// A closed connection whose last bytes still go out from the loop. Once they are all with
// the system, the sending side ends and what the peer still sends is read and dropped: a
// descriptor closed with unread bytes would reset the connection, and the peer would lose
// what it had not read yet. The descriptor closes when the peer has everything or fails, or
// once it has taken nothing for the linger time; a peer that only ended its own stream is
// still waited for while it takes the rest.
class Lingerer : public QObject
{
public:
    // With a bound (milliseconds, more than 0) the bytes go out for no longer than that in all,
    // however the peer takes them.
    Lingerer(int fd, std::string bytes, int bound)
        : m_fd(fd), m_bytes(std::move(bytes)), m_writer(fd, QSocketNotifier::Write, this),
          m_reader(fd, QSocketNotifier::Read, this), m_bound(bound)
    {
        Living().push_back(this);
        m_reader.setEnabled(false);
        QObject::connect(&m_writer, &QSocketNotifier::activated, this, [this] { Flush(); });
        QObject::connect(&m_reader, &QSocketNotifier::activated, this, [this] { Discard(); });
        m_quiet.setSingleShot(true);
        QObject::connect(&m_quiet, &QTimer::timeout, this, [this] { Finish(); });
        m_quiet.start(m_bound > 0 ? m_bound : kLingerMilliseconds);
        m_since.start();
        QObject::connect(&m_check, &QTimer::timeout, this, [this] { Flush(); });
        // At once, for an owner that closes outside the loop: the peer sees the end now.
        Flush();
    }
    ~Lingerer() override
    {
        std::erase(Living(), this);
        if (m_fd >= 0)
            ::close(m_fd);
        GiveBack(m_bytes);
    }

    // Every lingerer still sending.
    static std::vector<Lingerer*>& Living()
    {
        static std::vector<Lingerer*> living;
        return living;
    }

    int Descriptor() const { return m_fd; }
    // A bounded lingering whose time is up.
    bool IsOverdue() const { return m_fd >= 0 && m_bound > 0 && m_since.elapsed() >= m_bound; }
    // What a wait outside the loop watches for.
    short Events() const { return m_draining ? (m_peerEnded ? 0 : POLLIN) : POLLOUT; }

    // Moves on as far as the peer takes bytes.
    void Flush()
    {
        if (m_fd < 0)
            return;
        if (m_draining)
        {
            Discard();
            CheckTaken();
            return;
        }
        const size_t before = m_done;
        while (m_done < m_bytes.size()) {
            ssize_t sent = SendSome(m_fd, m_bytes.data() + m_done, m_bytes.size() - m_done);
            if (sent < 0) {
                if (WouldBlock(errno)) {
                    if (m_done > before)
                        WaitAnew();
                    return;
                }
                Finish();
                return;
            }
            m_done += static_cast<size_t>(sent);
        }
        StartDraining();
    }
    // Once: the end of the lingering, whichever way it comes. A peer that has not confirmed
    // every byte by then is given up with a reset: a plain close would leave the system
    // sending the rest after the program's end, and the peer would take a cut record followed
    // by a clean end for a whole stream. Only a connection with a bound of its own (the
    // owner ended its stream at a record's end) whose bytes are all with the system is closed:
    // the system sends those whole records.
    void Finish()
    {
        if (m_fd < 0)
            return;
        m_writer.setEnabled(false);
        m_reader.setEnabled(false);
        m_quiet.stop();
        m_check.stop();
        if (!m_draining || (m_bound <= 0 && Unacknowledged() > 0))
        {
            const linger reset{1, 0};
            ::setsockopt(m_fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        }
        ::close(m_fd);
        m_fd = -1;
        std::erase(Living(), this);
        deleteLater();
    }

private:
    // Everything went to the system: the sending side ends after it.
    void StartDraining()
    {
        m_draining = true;
        m_writer.setEnabled(false);
        GiveBack(m_bytes);
        ::shutdown(m_fd, SHUT_WR);
        m_unacknowledged = Unacknowledged();
        m_reader.setEnabled(true);
        m_check.start(kDrainCheckMilliseconds);
        CheckTaken();
    }
    // Reads and drops what the peer still sends. A failure ends the lingering; the peer's end
    // of stream only stops the reading (it may still take what waits for it).
    void Discard()
    {
        char buffer[16384];
        for (;;)
        {
            ssize_t got = ::recv(m_fd, buffer, sizeof(buffer), MSG_DONTWAIT);
            if (got > 0)
                continue;
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0 && WouldBlock(errno))
                return;
            if (got == 0)
            {
                m_peerEnded = true;
                m_reader.setEnabled(false);
                CheckTaken();
                return;
            }
            Finish();
            return;
        }
    }
    // Bytes (and the end) the peer has not yet confirmed; none once the system has ended the
    // connection: a peer that reset it (a client that closed before our last words reached it)
    // never confirms them, and its end of stream, read before, hides the reset from recv.
    int Unacknowledged() const
    {
        int queued = 0;
        if (m_fd < 0 || ::ioctl(m_fd, SIOCOUTQ, &queued) != 0 || queued < 0)
            return 0;
        tcp_info info{};
        socklen_t length = sizeof(info);
        if (queued > 0 && ::getsockopt(m_fd, IPPROTO_TCP, TCP_INFO, &info, &length) == 0 &&
            info.tcpi_state == TCP_CLOSE)
            return 0;
        return queued;
    }
    // Waits anew when the peer took bytes; the lingering ends once it has them all.
    void CheckTaken()
    {
        if (m_fd < 0)
            return;
        const int unacknowledged = Unacknowledged();
        if (unacknowledged <= 0)
        {
            Finish();
            return;
        }
        if (unacknowledged < m_unacknowledged)
            WaitAnew();
        m_unacknowledged = unacknowledged;
    }

    // The peer took bytes: an unbounded lingering waits anew.
    void WaitAnew()
    {
        if (m_bound <= 0)
            m_quiet.start(kLingerMilliseconds);
    }

    static constexpr int kDrainCheckMilliseconds = 50;

private:
    int m_fd;
    std::string m_bytes;
    size_t m_done = 0;
    QSocketNotifier m_writer;
    QSocketNotifier m_reader;
    QTimer m_quiet;
    QTimer m_check;
    bool m_draining = false;
    bool m_peerEnded = false;
    int m_unacknowledged = 0;
    int m_bound;
    QElapsedTimer m_since;
};

} // namespace

// Counts a call of a socket on the stack while it lasts (the socket may be deleted inside).
template <class ChannelType>
class CallScope
{
public:
    explicit CallScope(ChannelType& channel)
        : m_channel(channel), m_alive(channel.alive)
    {
        ++channel.calls;
    }
    ~CallScope()
    {
        if (*m_alive)
            --m_channel.calls;
    }
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

private:
    ChannelType& m_channel;
    std::shared_ptr<bool> m_alive;
};

// A notification on the stack: sends inside it are queued, and go out when it returns.
class NotificationScope
{
public:
    NotificationScope()
        : m_outer(g_queueDepth)
    {
        g_queueDepth = MessageLoop::GetDepth();
    }
    ~NotificationScope()
    {
        g_queueDepth = m_outer;
        Socket::SendQueued();
    }
    NotificationScope(const NotificationScope&) = delete;
    NotificationScope& operator=(const NotificationScope&) = delete;

private:
    int m_outer;
};

// Tells the owner of data straight from the loop's wait; defined with the router's access.
void DeliverReceiveNow(Socket& socket);

struct Socket::Channel
{
    Socket* owner = nullptr;
    uint64_t serial = 0;
    State state = State::Idle;
    int fd = -1;
    QSocketNotifier* reader = nullptr;  // data, a close or a waiting client
    QSocketNotifier* writer = nullptr;  // a connect's outcome, room for unsent bytes
    bool notifications = true;
    bool acceptPosted = false;
    bool receivePosted = false;
    bool closePosted = false;
    bool connecting = false;            // StartConnect waits for its outcome
    bool connectWaiting = false;        // an outcome waits for notifications to be switched on
    int connectError = 0;
    int failure = 0;                    // why the connection ended or never came about
    bool peerClosed = false;
    bool closeDelivered = false;
    bool keepAfterPeerEnd = false;      // an end of stream leaves the connection open for sending
    bool peerFinished = false;          // the peer has ended its stream; nothing more is read
    uint64_t takenAtPeerEnd = 0;        // the bytes the peer had taken then, or when last asked
    bool finishDelivered = false;
    bool readPaused = false;            // the owner reads nothing more for now
    size_t drainMark = 0;
    std::function<void()> drained;      // armed: called once no more than drainMark waits
    int closeError = 0;
    int lastError = 0;
    int receiving = 0;                  // receive notifications of this socket on the stack
    int calls = 0;                      // calls of this socket on the stack that may read
    int watching = 0;                   // handlers of this socket's watchers on the stack
    uint64_t bytesTaken = 0;            // bytes received (not peeked) over the socket's life
    uint64_t fullReads = 0;             // receives that filled the caller's buffer, likewise
    std::string outbox;                 // sent inside a notification, not yet written
    std::string unsent;                 // written, not yet taken by the system, from unsentStart
    size_t unsentStart = 0;
    size_t sendLimit = Socket::DEFAULT_SEND_LIMIT;   // the most that may wait in `unsent`
    int lingerBound = 0;                             // SetLingerBound's, for this connection
    char lastHanded = 0;                             // the last byte handed to the system, when `handed`
    // Since the peer last took bytes or bytes began to wait. What the peer takes is what
    // leaves the system's own send queue (SIOCOUTQ going down), not what the system takes
    // from `unsent`: with a send buffer of megabytes the system may take nothing for seconds
    // while the peer reads all the time.
    mutable QElapsedTimer takenClock;
    uint64_t handed = 0;                // bytes handed to the system over the socket's life
    mutable uint64_t taken = 0;         // of them, the bytes that had left its queue when last seen
    mutable int peerLocal = kPeerLookTries; // looks left at a peer on this host that fail
    mutable bool windowShut = false;        // a peer elsewhere has closed its window, as last seen
    mutable uint64_t peerRead = UINT64_MAX; // bytes that peer had read when last seen
    mutable QElapsedTimer peerLook;
    std::unique_ptr<QTimer> stallWatch; // runs while more than the limit waits
    std::unique_ptr<QTimer> goneWatch;  // runs while a peer that ended its stream is kept for sending
    std::unique_ptr<char[]> inbox;      // read ahead of the owner, from heldStart to heldEnd
    size_t heldStart = 0;
    size_t heldEnd = 0;
    size_t lostAtEnd = 0;               // bytes the system still held unread when the connection ended
    std::vector<sockaddr_in> addresses; // a connect's candidates, tried in turn
    size_t nextAddress = 0;
    bool namesKnown = false;
    std::string localAddress;
    int localPort = 0;
    std::string peerAddress;
    int peerPort = 0;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    void Register()
    {
        serial = g_nextSerial++;
        g_sockets[serial] = owner;
    }

    void Post(Kind kind, int error = 0)
    {
        bool* posted = kind == Kind::Accept ? &acceptPosted : kind == Kind::Receive ? &receivePosted
            : kind == Kind::Close ? &closePosted : nullptr;
        if (posted) {
            if (*posted)
                return;
            *posted = true;
        }
        QCoreApplication::postEvent(&Router(), new SocketEvent(serial, kind, error));
    }

    size_t Held() const
    {
        return heldEnd - heldStart;
    }

    // Bytes wait in the inbox, or with `system` in the system's.
    bool DataWaiting(bool system) const
    {
        if (Held() > 0)
            return true;
        return system && state == State::Connected && SystemBytesWaiting(fd) > 0;
    }

    // Runs a watcher's handler; the socket may be deleted inside.
    template <class Handler>
    void Watch(Handler handler)
    {
        std::shared_ptr<bool> living = alive;
        ++watching;
        handler();
        if (*living)
            --watching;
    }

    QSocketNotifier* MakeNotifier(QSocketNotifier::Type type)
    {
        auto* notifier = new QSocketNotifier(fd, type);
        if (type == QSocketNotifier::Read)
            QObject::connect(notifier, &QSocketNotifier::activated, notifier, [this] { Watch([this] { OnReadable(); }); });
        else
            QObject::connect(notifier, &QSocketNotifier::activated, notifier, [this] { Watch([this] { OnWritable(); }); });
        return notifier;
    }

    // Stops watching; a watcher whose handler runs is deleted once it has returned.
    void DropNotifier(QSocketNotifier*& notifier)
    {
        if (!notifier)
            return;
        notifier->setEnabled(false);
        notifier->disconnect();
        if (watching > 0)
            notifier->deleteLater();
        else
            delete notifier;
        notifier = nullptr;
    }

    void DropDescriptor()
    {
        DropNotifier(reader);
        DropNotifier(writer);
        if (stallWatch)
            stallWatch->stop();
        if (goneWatch)
            goneWatch->stop();
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }

    // The descriptor and what waits unsent go to a lingerer, which sends it from the loop
    // and then closes; the socket no longer has a descriptor.
    void LeaveUnsentBehind()
    {
        DropNotifier(reader);
        DropNotifier(writer);
        new Lingerer(fd, unsent.substr(unsentStart), lingerBound);
        fd = -1;
    }

    // The inbox is watched while it has room.
    void UpdateReader()
    {
        if (reader && state == State::Connected)
            reader->setEnabled(!peerFinished && !readPaused && Held() < kReadBufferSize);
    }

    // The peer's end of stream on a socket kept open for sending: nothing more is read, the
    // owner hears of it as a close while the connection stays connected.
    void FinishReading()
    {
        if (peerFinished)
            return;
        peerFinished = true;
        takenAtPeerEnd = BytesTaken();
        UpdateReader();
        WatchForGone();
        if (notifications)
            Post(Kind::Close);
    }

    // Nothing is read from a peer that has ended its stream, so its reset would go unseen
    // until the next send: the connection's own state is looked at now and then instead.
    void WatchForGone()
    {
        if (!goneWatch)
        {
            goneWatch = std::make_unique<QTimer>();
            QObject::connect(goneWatch.get(), &QTimer::timeout, goneWatch.get(), [this] { CheckGone(); });
        }
        goneWatch->start(kGoneLookMilliseconds);
    }

    // A connection the peer has reset (or that failed) ends now, with its close notification.
    void CheckGone()
    {
        if (state != State::Connected)
        {
            goneWatch->stop();
            return;
        }
        pollfd watch{fd, 0, 0};
        if (::poll(&watch, 1, 0) <= 0 || (watch.revents & (POLLHUP | POLLERR)) == 0)
            return;
        int error = 0;
        socklen_t size = sizeof(error);
        if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error == 0)
            error = ECONNRESET;
        EndConnection(error);
    }

    void RememberNames()
    {
        sockaddr_in address {};
        socklen_t size = sizeof(address);
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
            localAddress = AddressText(address);
            localPort = ntohs(address.sin_port);
        }
        size = sizeof(address);
        if (state != State::Listening && ::getpeername(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
            peerAddress = AddressText(address);
            peerPort = ntohs(address.sin_port);
        }
        namesKnown = true;
    }

    // A connected descriptor: no delay for small writes, watched for data, names kept.
    void Establish(int descriptor)
    {
        fd = descriptor;
        state = State::Connected;
        int on = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
        if (!writer)
            writer = MakeNotifier(QSocketNotifier::Write);
        writer->setEnabled(false);
        reader = MakeNotifier(QSocketNotifier::Read);
        RememberNames();
        lastError = 0;
        if (connecting) {
            connecting = false;
            Deliver(Kind::Connect, 0);
        }
    }

    // The connect failed for good.
    void FailConnect(int error)
    {
        DropDescriptor();
        state = State::Ended;
        failure = error;
        lastError = error;
        if (connecting) {
            connecting = false;
            Deliver(Kind::Connect, error);
        }
    }

    // Tries the next candidate address; the connect fails with `error` when none is left.
    void ConnectNext(int error)
    {
        DropDescriptor();
        while (nextAddress < addresses.size()) {
            const sockaddr_in& address = addresses[nextAddress++];
            int descriptor = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            if (descriptor < 0) {
                error = errno;
                continue;
            }
            if (::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0) {
                Establish(descriptor);
                return;
            }
            if (errno == EINPROGRESS || errno == EINTR) {
                fd = descriptor;
                state = State::Connecting;
                writer = MakeNotifier(QSocketNotifier::Write);
                return;
            }
            error = errno;
            ::close(descriptor);
        }
        FailConnect(error);
    }

    void Resolved(const QHostInfo& info, int port)
    {
        if (state != State::Resolving)
            return;
        addresses.clear();
        nextAddress = 0;
        if (info.error() == QHostInfo::NoError) {
            for (const QHostAddress& found : info.addresses()) {
                if (found.protocol() != QAbstractSocket::IPv4Protocol)
                    continue;
                sockaddr_in address {};
                address.sin_family = AF_INET;
                address.sin_port = htons(static_cast<uint16_t>(port));
                address.sin_addr.s_addr = htonl(found.toIPv4Address());
                addresses.push_back(address);
            }
        }
        ConnectNext(EHOSTUNREACH);
    }

    // Closes, then starts connecting an IPv4 stream; `notify` asks for a connect notification.
    // False when host or port are not valid.
    bool StartConnecting(const std::string& host, int port, bool notify)
    {
        if (state != State::Idle)
            Release();
        if (host.empty() || port <= 0 || port > 65535) {
            lastError = EINVAL;
            return false;
        }
        connecting = notify;
        lastError = 0;
        addresses.clear();
        nextAddress = 0;
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        if (::inet_pton(AF_INET, host.c_str(), &address.sin_addr) == 1) {
            addresses.push_back(address);
            ConnectNext(ECONNREFUSED);
            return true;
        }
        // A name is looked up without blocking the loop; a socket closed meanwhile has
        // another serial number, and the answer is dropped.
        state = State::Resolving;
        const uint64_t lookup = serial;
        QHostInfo::lookupHost(ToQString(host), &Router(), [lookup, port](const QHostInfo& info) {
            auto found = g_sockets.find(lookup);
            if (found != g_sockets.end())
                found->second->m_channel->Resolved(info, port);
        });
        return true;
    }

    // A connect outcome is queued now, or kept until notifications are on again.
    void Deliver(Kind kind, int error)
    {
        if (notifications) {
            Post(kind, error);
        } else {
            connectWaiting = true;
            connectError = error;
        }
    }

    // The peer closed, reset or failed: the descriptor goes, what was read ahead stays
    // readable, bytes still unsent leave on their own when the peer only stopped sending.
    void EndConnection(int error)
    {
        if (state != State::Connected)
            return;
        // A reset or a failure takes what the system still holds unread with the descriptor.
        lostAtEnd = static_cast<size_t>(SystemBytesWaiting(fd));
        if (error == 0 && unsentStart < unsent.size())
            LeaveUnsentBehind();
        DropDescriptor();
        GiveBack(unsent);
        unsentStart = 0;
        state = State::Ended;
        failure = error != 0 ? error : ECONNRESET;
        if (peerClosed)
            return;
        peerClosed = true;
        closeError = error == ECONNRESET || error == EPIPE ? 0 : error;
        if (notifications)
            Post(Kind::Close);
    }

    // Reads what the system holds into the inbox, with one call; true when bytes came. The
    // end of the stream or a failure ends the connection.
    bool ReadAhead()
    {
        if (state != State::Connected)
            return false;
        if (!inbox)
            inbox.reset(new char[kReadBufferSize]);   // left unfilled: pages are touched as used
        if (heldStart == heldEnd) {
            heldStart = heldEnd = 0;
        } else if (heldEnd == kReadBufferSize && heldStart > 0) {
            std::memmove(inbox.get(), inbox.get() + heldStart, Held());
            heldEnd -= heldStart;
            heldStart = 0;
        }
        const size_t room = kReadBufferSize - heldEnd;
        if (room == 0) {
            UpdateReader();
            return false;
        }
        ssize_t count;
        do {
            count = ::recv(fd, inbox.get() + heldEnd, room, MSG_DONTWAIT);
        } while (count < 0 && errno == EINTR);
        if (count > 0) {
            heldEnd += static_cast<size_t>(count);
            UpdateReader();
            return true;
        }
        if (count < 0 && WouldBlock(errno))
            return false;
        if (count == 0 && keepAfterPeerEnd)
            FinishReading();
        else
            EndConnection(count == 0 ? 0 : errno);
        return false;
    }

    void OnReadable()
    {
        if (state == State::Listening) {
            // One notification per waiting client: the watch rests until the owner accepts.
            reader->setEnabled(false);
            if (notifications)
                Post(Kind::Accept);
            return;
        }
        if (!ReadAhead() || !notifications || readPaused)
            return;
        if (calls == 0 && receiving == 0 && !receivePosted)
            DeliverReceiveNow(*owner);
        else
            Post(Kind::Receive);
    }

    void OnWritable()
    {
        if (state == State::Connecting) {
            int error = 0;
            socklen_t size = sizeof(error);
            if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0)
                error = errno;
            if (error == 0) {
                const int descriptor = fd;
                Establish(descriptor);
            } else {
                ConnectNext(error);
            }
            return;
        }
        WriteUnsent();
    }

    // A send the system refused ends the connection; false, the error kept for the caller.
    bool FailSend(int error)
    {
        EndConnection(error);
        lastError = error;
        return false;
    }

    // Bytes handed to the system that the peer's system has confirmed.
    uint64_t BytesTaken() const
    {
        int queued = 0;
        if (fd < 0 || ::ioctl(fd, SIOCOUTQ, &queued) != 0 || queued < 0)
            return taken;
        return handed - std::min<uint64_t>(static_cast<uint64_t>(queued), handed);
    }

    size_t Waiting() const
    {
        return unsent.size() - unsentStart;
    }

    // Restarts the stall clock when the peer has taken bytes since it was last looked at.
    // A peer on this host is also looked at from its own end: over loopback its window
    // reopens only in steps of a large segment, so a slow reader's bytes may stay in the
    // send queue for many seconds while it reads all the time.
    void NoteTaken() const
    {
        int queued = 0;
        if (fd < 0 || ::ioctl(fd, SIOCOUTQ, &queued) != 0 || queued < 0)
            return;
        const uint64_t left = std::min<uint64_t>(static_cast<uint64_t>(queued), handed);
        if (handed - left > taken) {
            taken = handed - left;
            takenClock.restart();
            windowShut = false;
            return;
        }
        // A peer that was not found on this host is one elsewhere.
        if (peerLocal < kPeerLookTries)
            NoteWindow();
        // Close to the stall time the peer is always looked at, before that now and then.
        const qint64 stalled = takenClock.elapsed();
        if (peerLocal == 0 || stalled < kPeerLookMilliseconds ||
            (stalled < Socket::SEND_STALL_MILLISECONDS - kPeerLookMilliseconds && peerLook.isValid() &&
             peerLook.elapsed() < kPeerLookMilliseconds / 4))
            return;
        peerLook.restart();
        uint64_t read = 0;
        if (!PeerBytesRead(fd, read))
        {
            --peerLocal; // not on this host, or not to be looked at: a few tries, then no more
            NoteWindow();
            return;
        }
        peerLocal = kPeerLookTries;
        windowShut = false;
        if (peerRead != UINT64_MAX && read > peerRead)
            takenClock.restart();
        peerRead = read;
    }

    // Follows the window of a peer elsewhere: one that opens its closed window has freed room
    // in its buffer, which is what reading is.
    void NoteWindow() const
    {
        const PeerWindow window = PeerWindowOf(fd);
        if (windowShut && window == PeerWindow::Open)
            takenClock.restart();
        windowShut = window == PeerWindow::Shut;
    }

    // An armed drain watch is called from the loop once no more than its mark waits.
    void CheckDrained()
    {
        if (!drained || outbox.size() + Waiting() > drainMark)
            return;
        std::function<void()> callback = std::move(drained);
        drained = nullptr;
        QMetaObject::invokeMethod(&Router(), [living = alive, callback] {
            if (*living)
                callback();
        }, Qt::QueuedConnection);
    }

    // A peer is cut off when it has stopped reading: more than the limit waits for it and it
    // has taken nothing for the stall time. One that keeps taking bytes only more slowly than
    // they come (a busy machine) is not, until the ceiling would be passed.
    bool MustCutOff(size_t waiting) const
    {
        const size_t ceiling = sendLimit > SIZE_MAX / kSendCeilingFactor ? SIZE_MAX : sendLimit * kSendCeilingFactor;
        return waiting > ceiling || (waiting > sendLimit && takenClock.elapsed() >= StallLimit());
    }

    // How long the peer may take nothing before it counts as stopped. A peer elsewhere whose
    // window is closed takes nothing until a slow reader has freed a good part of its buffer,
    // which may take many seconds while it reads all the time.
    qint64 StallLimit() const
    {
        return windowShut ? Socket::SHUT_WINDOW_STALL_MILLISECONDS : Socket::SEND_STALL_MILLISECONDS;
    }

    // Ends the connection of a peer that does not read; its close notification tells why.
    bool CutOff()
    {
        EndConnection(ENOBUFS);
        lastError = ENOBUFS;
        return false;
    }

    // While more than the limit waits, the loop checks whether the peer still takes bytes,
    // so a peer that has stopped is cut off even when nothing more is sent to it.
    void WatchForStall()
    {
        if (!stallWatch) {
            stallWatch = std::make_unique<QTimer>();
            stallWatch->setSingleShot(true);
            QObject::connect(stallWatch.get(), &QTimer::timeout, stallWatch.get(), [this] { CheckStall(); });
        }
        // A peer on this host is looked at every second, so one that stops is cut within
        // about a second of its stall time.
        qint64 wait = std::max<qint64>(1, StallLimit() - takenClock.elapsed());
        if (peerLocal > 0)
            wait = std::min(wait, kPeerLookMilliseconds);
        if (!stallWatch->isActive())
            stallWatch->start(static_cast<int>(wait));
    }

    void CheckStall()
    {
        if (state != State::Connected || Waiting() <= sendLimit)
            return;
        NoteTaken();
        if (MustCutOff(Waiting()))
            CutOff();
        else
            WatchForStall();
    }

    // Hands what waits unsent to the system as far as it takes it; false on failure.
    bool WriteUnsent()
    {
        while (state == State::Connected && unsentStart < unsent.size()) {
            ssize_t sent = SendSome(fd, unsent.data() + unsentStart, unsent.size() - unsentStart);
            if (sent < 0) {
                if (!WouldBlock(errno))
                    return FailSend(errno);
                // Under the drain mark is enough: the watch need not wait for the queue to empty.
                NoteTaken();
                CheckDrained();
                return true;
            }
            unsentStart += static_cast<size_t>(sent);
            handed += static_cast<uint64_t>(sent);
            lastHanded = unsent[unsentStart - 1];
        }
        if (state == State::Connected) {
            if (unsent.capacity() >= kGiveBackSize)
                GiveBack(unsent);
            else
                unsent.clear();
            unsentStart = 0;
            writer->setEnabled(false);
        }
        CheckDrained();
        return true;
    }

    // Hands bytes to the system, in order behind what waits already: straight away as far
    // as it takes them, the rest is written from the loop. Never waits. False on failure
    // (lastError set).
    bool Write(const char* data, size_t length)
    {
        if (state != State::Connected) {
            lastError = ENOTCONN;
            return false;
        }
        size_t written = 0;
        if (unsentStart == unsent.size()) {
            ssize_t sent = SendSome(fd, data, length);
            if (sent < 0 && !WouldBlock(errno))
                return FailSend(errno);
            written = sent > 0 ? static_cast<size_t>(sent) : 0;
            handed += written;
            if (written > 0)
                lastHanded = data[written - 1];
        }
        if (written < length) {
            const size_t rest = length - written;
            NoteTaken();
            if (Waiting() == 0)
                takenClock.restart();   // bytes begin to wait
            if (MustCutOff(Waiting() + rest))
                return CutOff();
            if (unsentStart > 0 && unsentStart >= unsent.size() / 2) {
                unsent.erase(0, unsentStart);
                unsentStart = 0;
            }
            unsent.append(data + written, rest);
            writer->setEnabled(true);
            if (Waiting() > sendLimit)
                WatchForStall();
        }
        lastError = 0;
        CheckDrained();
        return true;
    }

    // Writes what notifications queued; false when it could not.
    bool WriteOutbox()
    {
        if (outbox.empty())
            return true;
        std::string bytes;
        bytes.swap(outbox);
        return Write(bytes.data(), bytes.size());
    }

    void Release()
    {
        if (state == State::Connected) {
            WriteOutbox();
            // What waits unsent still goes out, then the connection ends; a peer that does
            // not take it in time is cut off.
            if (state == State::Connected)
                LeaveUnsentBehind();
        }
        DropDescriptor();
        state = State::Idle;
        g_sockets.erase(serial);
        Register();
        GiveBack(outbox);
        GiveBack(unsent);
        unsentStart = 0;
        handed = taken = 0;
        lingerBound = 0;
        heldStart = heldEnd = 0;
        lostAtEnd = 0;
        addresses.clear();
        nextAddress = 0;
        acceptPosted = receivePosted = closePosted = false;
        connecting = connectWaiting = false;
        connectError = 0;
        failure = 0;
        peerClosed = closeDelivered = false;
        peerFinished = finishDelivered = false;
        readPaused = false;
        drained = nullptr;
        closeError = 0;
        namesKnown = false;
        localAddress.clear();
        peerAddress.clear();
        localPort = peerPort = 0;
    }
};

// Calls the protected notifications on behalf of the router.
struct SocketAccess
{
    static void Dispatch(Socket& socket, Kind kind, int error)
    {
        Socket::Channel& channel = *socket.m_channel;
        switch (kind) {
        case Kind::Accept:
            channel.acceptPosted = false;
            if (!channel.notifications || channel.state != State::Listening)
                break;
            if (ClientWaiting(channel))
                socket.OnAccept(0);
            else
                channel.reader->setEnabled(true);   // taken meanwhile: watch for the next
            break;
        case Kind::Connect:
            socket.OnConnect(error);
            break;
        case Kind::Receive:
            channel.receivePosted = false;
            DeliverReceive(socket);
            break;
        case Kind::Close: {
            channel.closePosted = false;
            // Only finished sending: told once, the connection stays for sending.
            const bool finished = channel.state == State::Connected;
            if (!channel.notifications || (finished ? !channel.peerFinished || channel.finishDelivered : channel.closeDelivered))
                break;
            // Data that came before the close go first.
            if (channel.receivePosted && channel.Held() > 0) {
                channel.Post(Kind::Close);
                break;
            }
            if (finished) {
                channel.finishDelivered = true;
                socket.OnClose(0);
                break;
            }
            channel.closeDelivered = true;
            socket.OnClose(channel.closeError);
            break;
        }
        }
    }

    static bool ClientWaiting(const Socket::Channel& channel)
    {
        pollfd waiting {channel.fd, POLLIN, 0};
        return ::poll(&waiting, 1, 0) > 0 && (waiting.revents & POLLIN) != 0;
    }

    // A receive notification straight from the loop's wait, outside the queue.
    static void DeliverNow(Socket& socket)
    {
        NotificationScope scope;
        DeliverReceive(socket);
    }

    // Notifies the owner again while it reads and leaves data waiting, within the bounds of
    // one trip; Receive leaves the next notification to this loop meanwhile. Once a read has
    // filled the owner's buffer, data are streaming, and what the system holds counts too
    // when the inbox runs dry; for short exchanges asking the system would only cost time.
    // The owner may close or delete its socket inside.
    static void DeliverReceive(Socket& socket)
    {
        Socket::Channel& channel = *socket.m_channel;
        std::shared_ptr<bool> alive = channel.alive;
        const uint64_t serial = channel.serial;
        const uint64_t start = channel.bytesTaken;
        const uint64_t fullBefore = channel.fullReads;
        bool readLast = false;
        ++channel.receiving;
        for (int calls = 0; calls < kReceiveCallsPerTrip && channel.bytesTaken - start < kReceiveBytesPerTrip; ++calls) {
            if (!channel.notifications || channel.readPaused || !channel.DataWaiting(channel.fullReads != fullBefore))
                break;
            const uint64_t before = channel.bytesTaken;
            socket.OnReceive(0);
            if (!*alive)
                return;   // deleted inside
            readLast = channel.bytesTaken != before;
            if (!readLast || channel.serial != serial)
                break;
        }
        // What a read left waiting beyond this trip, or on a connection opened inside, is
        // posted once the outermost receive notification ends; what the system still holds
        // wakes the loop by itself.
        if (--channel.receiving == 0 && readLast && channel.notifications && !channel.readPaused && channel.Held() > 0)
            channel.Post(Kind::Receive);
    }
};

void DeliverReceiveNow(Socket& socket)
{
    SocketAccess::DeliverNow(socket);
}

bool SocketRouter::event(QEvent* event)
{
    if (event->type() != SocketEventType())
        return QObject::event(event);
    auto* notification = static_cast<SocketEvent*>(event);
    auto found = g_sockets.find(notification->m_serial);
    NotificationScope scope;
    if (found != g_sockets.end())
        SocketAccess::Dispatch(*found->second, notification->m_kind, notification->m_error);
    return true;
}

Socket::Socket()
    : m_channel(std::make_unique<Channel>())
{
    Router();
    m_channel->owner = this;
    m_channel->Register();
}

Socket::~Socket()
{
    *m_channel->alive = false;
    Close();
    g_sockets.erase(m_channel->serial);
}

bool Socket::Listen(int port, int backlog, const std::string& address)
{
    Close();
    Channel& channel = *m_channel;
    sockaddr_in local {};
    local.sin_family = AF_INET;
    if (address.empty())
        local.sin_addr.s_addr = htonl(INADDR_ANY);
    if ((!address.empty() && ::inet_pton(AF_INET, address.c_str(), &local.sin_addr) != 1) || port < 0 || port > 65535) {
        channel.lastError = EINVAL;
        return false;
    }
    local.sin_port = htons(static_cast<uint16_t>(port));
    int descriptor = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor < 0) {
        channel.lastError = errno;
        return false;
    }
    // A port whose last connections linger in TIME_WAIT can be listened on again at once.
    int on = 1;
    ::setsockopt(descriptor, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    if (::bind(descriptor, reinterpret_cast<const sockaddr*>(&local), sizeof(local)) != 0
        || ::listen(descriptor, backlog == MAXIMUM_BACKLOG ? SOMAXCONN : backlog > 0 ? backlog : 5) != 0) {
        channel.lastError = errno;
        ::close(descriptor);
        return false;
    }
    // Further clients wait in the system's queue until the owner accepts.
    channel.fd = descriptor;
    channel.state = State::Listening;
    channel.reader = channel.MakeNotifier(QSocketNotifier::Read);
    channel.reader->setEnabled(channel.notifications);
    channel.RememberNames();
    channel.lastError = 0;
    return true;
}

void Socket::SetSendLimit(size_t bytes)
{
    m_channel->sendLimit = bytes;
}

void Socket::KeepSendingAfterPeerEnd(bool keep)
{
    m_channel->keepAfterPeerEnd = keep;
}

size_t Socket::GetBytesUnsent() const
{
    const Channel& channel = *m_channel;
    return channel.outbox.size() + (channel.state == State::Connected ? channel.Waiting() : 0);
}

int Socket::GetStalledMilliseconds() const
{
    const Channel& channel = *m_channel;
    if (channel.state != State::Connected || channel.Waiting() == 0)
        return 0;
    channel.NoteTaken();
    return static_cast<int>(std::min<qint64>(channel.takenClock.elapsed(), 0x7FFFFFFF));
}

bool Socket::HasTakenSincePeerEnd()
{
    Channel& channel = *m_channel;
    if (channel.state != State::Connected || !channel.peerFinished)
        return false;
    const uint64_t taken = channel.BytesTaken();
    const bool took = taken > channel.takenAtPeerEnd;
    channel.takenAtPeerEnd = taken;
    return took;
}

int Socket::GetStallLimitMilliseconds() const
{
    const Channel& channel = *m_channel;
    return static_cast<int>(channel.StallLimit());
}

void Socket::WatchDrain(size_t mark, std::function<void()> callback)
{
    Channel& channel = *m_channel;
    channel.drainMark = mark;
    channel.drained = std::move(callback);
    channel.CheckDrained();
}

void Socket::PauseReading(bool pause)
{
    Channel& channel = *m_channel;
    if (channel.readPaused == pause)
        return;
    channel.readPaused = pause;
    channel.UpdateReader();
    if (!pause && channel.notifications && channel.Held() > 0)
        channel.Post(Kind::Receive);
}

bool Socket::IsReadingPaused() const
{
    return m_channel->readPaused;
}

std::string Socket::EndAfterRecord(char separator, const std::string& farewell)
{
    Channel& channel = *m_channel;
    std::string dropped;
    if (channel.state == State::Connected)
        channel.WriteOutbox();
    if (channel.state == State::Connected) {
        // Bytes the system has taken cannot be taken back: the record they began is finished,
        // what would follow it goes. When the system has a whole record last, none is begun.
        size_t keep = channel.unsentStart;
        if (channel.handed > 0 && channel.lastHanded != separator)
        {
            const size_t end = channel.unsent.find(separator, channel.unsentStart);
            keep = end == std::string::npos ? channel.unsent.size() : end + 1;
        }
        dropped = channel.unsent.substr(keep);
        channel.unsent.resize(keep);
        channel.unsent.append(farewell);
        channel.writer->setEnabled(true);
    }
    return dropped;
}

void Socket::SetLingerBound(int milliseconds)
{
    m_channel->lingerBound = milliseconds;
}

bool Socket::HasPeerEnded() const
{
    const Channel& channel = *m_channel;
    if (channel.state == State::Ended)
        return channel.peerClosed;
    if (channel.state != State::Connected || channel.fd < 0)
        return false;
    if (channel.peerFinished)
        return true;
    pollfd watch {channel.fd, static_cast<short>(POLLIN | POLLRDHUP), 0};
    int ready;
    do {
        ready = ::poll(&watch, 1, 0);
    } while (ready < 0 && errno == EINTR);
    return ready > 0 && (watch.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

bool Socket::HasClientWaiting() const
{
    const Channel& channel = *m_channel;
    return channel.state == State::Listening && SocketAccess::ClientWaiting(channel);
}

bool Socket::Accept(Socket& client)
{
    Channel& channel = *m_channel;
    if (channel.state != State::Listening || &client == this) {
        channel.lastError = EINVAL;
        return false;
    }
    int descriptor;
    sockaddr_in peer {};
    socklen_t peerSize;
    do {
        peerSize = sizeof(peer);
        descriptor = ::accept4(channel.fd, reinterpret_cast<sockaddr*>(&peer), &peerSize, SOCK_NONBLOCK | SOCK_CLOEXEC);
    } while (descriptor < 0 && (errno == EINTR || errno == ECONNABORTED));
    if (descriptor < 0) {
        channel.lastError = WouldBlock(errno) ? EWOULDBLOCK : errno;
        if (channel.lastError == EWOULDBLOCK && channel.notifications)
            channel.reader->setEnabled(true);
        return false;
    }
    client.Close();
    Channel& target = *client.m_channel;
    target.connecting = false;
    target.Establish(descriptor);
    // A peer that has already reset its end has no name left to ask for: the accept's is kept.
    if (target.peerAddress.empty() && peerSize >= sizeof(peer) && peer.sin_family == AF_INET) {
        target.peerAddress = AddressText(peer);
        target.peerPort = ntohs(peer.sin_port);
    }
    channel.lastError = 0;
    // The next waiting client, if any, is notified; what came on the new connection before
    // the accept wakes the loop by itself.
    if (channel.notifications)
        channel.reader->setEnabled(true);
    return true;
}

bool Socket::Connect(const std::string& host, int port, int milliseconds)
{
    Channel& channel = *m_channel;
    CallScope<Channel> call(channel);
    if (!channel.StartConnecting(host, port, false))
        return false;
    std::shared_ptr<bool> alive = channel.alive;
    const uint64_t serial = channel.serial;
    auto settled = [&alive, &channel, serial] {
        return !*alive || channel.serial != serial
            || (channel.state != State::Resolving && channel.state != State::Connecting);
    };
    MessageLoop::PumpUntil(settled, milliseconds);
    if (!*alive)
        return false;   // deleted by a handler while connecting
    if (channel.serial != serial) {
        channel.lastError = ECONNABORTED;   // closed or reopened by a handler
        return false;
    }
    if (channel.state != State::Connected) {
        const int error = channel.state == State::Ended ? channel.failure : ETIMEDOUT;
        channel.Release();
        channel.lastError = error;
        return false;
    }
    channel.lastError = 0;
    if (channel.Held() > 0 && channel.notifications)
        channel.Post(Kind::Receive);
    return true;
}

bool Socket::ConnectBlocking(const std::string& host, int port, int milliseconds)
{
    Channel& channel = *m_channel;
    if (channel.state != State::Idle)
        channel.Release();
    if (host.empty() || port <= 0 || port > 65535) {
        channel.lastError = EINVAL;
        return false;
    }
    channel.connecting = false;
    channel.lastError = 0;
    channel.addresses.clear();
    channel.nextAddress = 0;
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    int firstError = ECONNREFUSED;
    if (::inet_pton(AF_INET, host.c_str(), &address.sin_addr) == 1) {
        channel.addresses.push_back(address);
    } else {
        // The name is looked up here, waiting as the connect does.
        addrinfo hints {};
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) == 0) {
            for (const addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
                sockaddr_in candidate = *reinterpret_cast<const sockaddr_in*>(entry->ai_addr);
                candidate.sin_port = address.sin_port;
                channel.addresses.push_back(candidate);
            }
            ::freeaddrinfo(found);
        }
        firstError = EHOSTUNREACH;
    }
    channel.ConnectNext(firstError);
    QElapsedTimer clock;
    clock.start();
    while (channel.state == State::Connecting) {
        int left = -1;
        if (milliseconds >= 0) {
            const qint64 elapsed = clock.elapsed();
            left = elapsed >= milliseconds ? 0 : static_cast<int>(milliseconds - elapsed);
        }
        const int ready = WaitUnlessStopRequested(channel.fd, POLLOUT, left);
        if (ready <= 0) {
            channel.Release();
            channel.lastError = ready < 0 ? ECANCELED : ETIMEDOUT;
            return false;
        }
        channel.OnWritable();   // connected, or the next candidate, or failed for good
    }
    if (channel.state != State::Connected) {
        const int error = channel.failure != 0 ? channel.failure : ECONNREFUSED;
        channel.Release();
        channel.lastError = error;
        return false;
    }
    channel.lastError = 0;
    return true;
}

bool Socket::StartConnect(const std::string& host, int port)
{
    return m_channel->StartConnecting(host, port, true);
}

int Socket::Send(const char* data, int length)
{
    Channel& channel = *m_channel;
    if (channel.state != State::Connected) {
        channel.lastError = ENOTCONN;
        return -1;
    }
    if (length < 0 || (!data && length > 0)) {
        channel.lastError = EINVAL;
        return -1;
    }
    if (length == 0)
        return 0;
    if (g_queueDepth >= 0 && g_queueDepth == MessageLoop::GetDepth()) {
        if (channel.outbox.empty())
            g_queued.push_back(channel.serial);
        channel.outbox.append(data, static_cast<size_t>(length));
        channel.lastError = 0;
        return length;
    }
    if (!channel.WriteOutbox() || !channel.Write(data, static_cast<size_t>(length)))
        return -1;
    return length;
}

bool Socket::FinishLingering(int milliseconds)
{
    SendQueued();
    QElapsedTimer since;
    since.start();
    for (;;) {
        std::vector<Lingerer*> living = Lingerer::Living();
        if (living.empty())
            return true;
        const qint64 left = milliseconds - since.elapsed();
        if (left <= 0)
        {
            for (Lingerer* lingerer : living)
                lingerer->Finish();
            return false;
        }
        std::vector<pollfd> watches;
        // One that watches for nothing (its peer ended: only what it takes counts) is not
        // polled, as its ended connection would wake the wait at once, again and again.
        for (Lingerer* lingerer : living)
        {
            const short events = lingerer->Events();
            watches.push_back(pollfd{events != 0 ? lingerer->Descriptor() : -1, events, 0});
        }
        // A peer taking what the system holds wakes nothing: it is looked at now and then.
        int ready;
        do {
            ready = ::poll(watches.data(), watches.size(), static_cast<int>(std::min<qint64>(left, 50)));
        } while (ready < 0 && errno == EINTR);
        for (Lingerer* lingerer : living)
        {
            lingerer->Flush();
            if (lingerer->IsOverdue())
                lingerer->Finish();
        }
    }
}

void Socket::SendQueued()
{
    while (!g_queued.empty()) {
        std::vector<uint64_t> serials;
        serials.swap(g_queued);
        for (uint64_t serial : serials) {
            auto found = g_sockets.find(serial);
            if (found != g_sockets.end())
                found->second->m_channel->WriteOutbox();
        }
    }
}

int Socket::Receive(char* buffer, int maximum, bool peek)
{
    Channel& channel = *m_channel;
    CallScope<Channel> call(channel);
    if (channel.state != State::Connected && channel.state != State::Ended) {
        channel.lastError = ENOTCONN;
        return -1;
    }
    if (!buffer || maximum <= 0) {
        channel.lastError = EINVAL;
        return -1;
    }
    size_t count = 0;
    if (channel.Held() > 0) {
        count = std::min(channel.Held(), static_cast<size_t>(maximum));
        std::memcpy(buffer, channel.inbox.get() + channel.heldStart, count);
        if (!peek) {
            channel.heldStart += count;
            channel.UpdateReader();
        }
    } else if (channel.state == State::Connected) {
        // What the system holds is read straight into the caller's buffer, so that callers
        // outside the loop see it too.
        ssize_t direct;
        do {
            direct = ::recv(channel.fd, buffer, static_cast<size_t>(maximum), MSG_DONTWAIT | (peek ? MSG_PEEK : 0));
        } while (direct < 0 && errno == EINTR);
        if (direct < 0 && WouldBlock(errno)) {
            channel.lastError = EWOULDBLOCK;
            return -1;
        }
        if (direct == 0 && channel.keepAfterPeerEnd)
            channel.FinishReading();
        else if (direct <= 0)
            channel.EndConnection(direct == 0 ? 0 : errno);   // the end or a failure
        else
            count = static_cast<size_t>(direct);
    }
    if (count == 0) {
        channel.lastError = 0;   // the peer's close reads as 0
        return 0;
    }
    channel.lastError = 0;
    if (!peek) {
        channel.bytesTaken += count;
        if (count == static_cast<size_t>(maximum))
            ++channel.fullReads;
        // Inside a receive notification, the router notifies again itself.
        if (channel.receiving == 0 && channel.notifications && channel.Held() > 0)
            channel.Post(Kind::Receive);
    }
    return static_cast<int>(count);
}

int Socket::GetBytesWaiting() const
{
    const Channel& channel = *m_channel;
    size_t waiting = channel.Held();
    if (channel.state == State::Connected)
        waiting += static_cast<size_t>(SystemBytesWaiting(channel.fd));
    return static_cast<int>(std::min<size_t>(waiting, 0x7FFFFFFF));
}

int Socket::GetBytesUnread() const
{
    const Channel& channel = *m_channel;
    const size_t unread =
        static_cast<size_t>(GetBytesWaiting()) + (channel.state == State::Connected ? 0 : channel.lostAtEnd);
    return static_cast<int>(std::min<size_t>(unread, 0x7FFFFFFF));
}

bool Socket::WaitForData(int milliseconds)
{
    // An answer is awaited: what was sent for it must have gone.
    SendQueued();
    Channel& channel = *m_channel;
    CallScope<Channel> call(channel);
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        if (channel.Held() > 0)
            return true;
        if (channel.state != State::Connected || channel.peerFinished)
            return false;
        int remaining = -1;
        if (milliseconds >= 0) {
            qint64 left = milliseconds - clock.elapsed();
            if (left <= 0)
                return false;
            remaining = static_cast<int>(left);
        }
        pollfd readable {channel.fd, POLLIN, 0};
        if (::poll(&readable, 1, remaining) > 0 && channel.ReadAhead() && channel.notifications)
            channel.Post(Kind::Receive);
    }
}

void Socket::Close()
{
    if (m_channel->state != State::Idle)
        m_channel->Release();
}

bool Socket::IsOpen() const
{
    return m_channel->state != State::Idle;
}

bool Socket::IsListening() const
{
    return m_channel->state == State::Listening;
}

bool Socket::IsConnected() const
{
    return m_channel->state == State::Connected;
}

void Socket::EnableNotifications(bool enable)
{
    Channel& channel = *m_channel;
    channel.notifications = enable;
    if (!enable)
        return;
    if (channel.state == State::Listening)
        channel.reader->setEnabled(true);   // a waiting client is notified from the loop
    if (channel.connectWaiting) {
        channel.connectWaiting = false;
        channel.Post(Kind::Connect, channel.connectError);
    }
    if (channel.Held() > 0)
        channel.Post(Kind::Receive);
    if ((channel.peerClosed && !channel.closeDelivered) || (channel.peerFinished && !channel.finishDelivered))
        channel.Post(Kind::Close);
}

bool Socket::AreNotificationsEnabled() const
{
    return m_channel->notifications;
}

bool Socket::GetLocalName(std::string& address, int& port) const
{
    const Channel& channel = *m_channel;
    if (!channel.namesKnown)
        return false;
    address = channel.localAddress;
    port = channel.localPort;
    return true;
}

bool Socket::GetPeerName(std::string& address, int& port) const
{
    const Channel& channel = *m_channel;
    if (!channel.namesKnown || channel.state == State::Listening)
        return false;
    address = channel.peerAddress;
    port = channel.peerPort;
    return true;
}

int Socket::GetLastError() const
{
    return m_channel->lastError;
}

std::string Socket::GetErrorText(int error)
{
    char buffer[256];
    return std::string(strerror_r(error, buffer, sizeof(buffer)));
}

void Socket::OnAccept(int)
{
}

void Socket::OnConnect(int)
{
}

void Socket::OnReceive(int)
{
}

void Socket::OnClose(int)
{
}

} // namespace platform
