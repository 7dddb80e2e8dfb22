#include "plSocket.h"

#include "plMessageLoop.h"
#include "plQtBridge.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unordered_map>
#include <vector>

// Notifications travel as events to one router object that lives as long as the application,
// addressed by the socket's serial number; a socket gets a new number whenever it is closed.
// So an owner may delete its socket inside any notification, and what was queued for it is
// dropped. Qt's own signals mostly only queue notifications. The exception is data arriving
// while the loop waits: when Qt reads it from the loop, outside every call of the socket and
// with no notification of it queued, the owner is told at once (a trip through the queue
// costs a wake-up of the loop and a turn of it per packet). A Qt socket closed inside such a
// notification is deleted later, as Qt is still inside its own signal.

namespace platform {

namespace {

enum class Kind
{
    Accept,
    Connect,
    Receive,
    Close,
};

// What Qt reads ahead of the owner; beyond it the peer is held back by TCP itself.
const qint64 kReadBufferSize = 256 * 1024;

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

// A stuck peer may leave this much unsent with its socket; beyond it the connection fails.
const qint64 kMaxUnsent = 64LL * 1024 * 1024;
// A socket closed with bytes still unsent keeps sending them for at most this long.
const int kLingerMilliseconds = 10000;

SocketRouter& Router()
{
    if (!g_router) {
        MessageLoop::Initialise();
        g_router = new SocketRouter();   // lives as long as the application
    }
    return *g_router;
}

int ErrorNumberOf(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError: return ECONNREFUSED;
    case QAbstractSocket::RemoteHostClosedError: return ECONNRESET;
    case QAbstractSocket::HostNotFoundError: return EHOSTUNREACH;
    case QAbstractSocket::SocketAccessError: return EACCES;
    case QAbstractSocket::SocketResourceError: return EMFILE;
    case QAbstractSocket::SocketTimeoutError: return ETIMEDOUT;
    case QAbstractSocket::DatagramTooLargeError: return EMSGSIZE;
    case QAbstractSocket::NetworkError: return ENETDOWN;
    case QAbstractSocket::AddressInUseError: return EADDRINUSE;
    case QAbstractSocket::SocketAddressNotAvailableError: return EADDRNOTAVAIL;
    case QAbstractSocket::UnsupportedSocketOperationError: return EOPNOTSUPP;
    case QAbstractSocket::TemporaryError: return EAGAIN;
    default: return EIO;
    }
}

// Bytes the system holds for a connection beyond what Qt has read; 0 when not connected.
int SystemBytesWaiting(QTcpSocket& tcp)
{
    int queued = 0;
    if (tcp.state() != QAbstractSocket::ConnectedState
        || ::ioctl(static_cast<int>(tcp.socketDescriptor()), FIONREAD, &queued) != 0 || queued < 0)
        return 0;
    return queued;
}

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

// Tells the owner of data straight from Qt's signal; defined with the router's access.
void DeliverReceiveNow(Socket& socket);

struct Socket::Channel
{
    Socket* owner = nullptr;
    uint64_t serial = 0;
    QTcpServer* server = nullptr;
    QTcpSocket* tcp = nullptr;
    bool notifications = true;
    bool acceptPosted = false;
    bool receivePosted = false;
    bool closePosted = false;
    bool connecting = false;            // StartConnect waits for its outcome
    bool connectWaiting = false;        // an outcome waits for notifications to be switched on
    int connectError = 0;
    bool peerClosed = false;
    bool closeDelivered = false;
    int closeError = 0;
    int lastError = 0;
    int receiving = 0;                  // receive notifications of this socket on the stack
    int calls = 0;                      // calls of this socket on the stack that may read
    int direct = 0;                     // notifications from inside Qt's signals on the stack
    uint64_t bytesTaken = 0;            // bytes received (not peeked) over the socket's life
    uint64_t fullReads = 0;             // receives that filled the caller's buffer, likewise
    std::string outbox;                 // sent inside a notification, not yet written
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

    // Bytes wait in Qt's buffer, or with `system` in the system's.
    bool DataWaiting(bool system) const
    {
        return tcp && (tcp->bytesAvailable() > 0 || (system && SystemBytesWaiting(*tcp) > 0));
    }

    void RememberNames()
    {
        localAddress = FromQString(tcp->localAddress().toString());
        localPort = tcp->localPort();
        peerAddress = FromQString(tcp->peerAddress().toString());
        peerPort = tcp->peerPort();
        namesKnown = true;
    }

    // A connected socket: no delay for small writes, a bounded read-ahead, names kept.
    void Prepare()
    {
        tcp->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        tcp->setReadBufferSize(kReadBufferSize);
        RememberNames();
    }

    void Attach(QTcpSocket* socket)
    {
        tcp = socket;
        QObject::connect(tcp, &QTcpSocket::readyRead, tcp, [this] {
            if (!notifications)
                return;
            if (calls == 0 && receiving == 0 && !receivePosted)
                DeliverReceiveNow(*owner);
            else
                Post(Kind::Receive);
        });
        QObject::connect(tcp, &QTcpSocket::disconnected, tcp, [this] { OnPeerClosed(0); });
        QObject::connect(tcp, &QTcpSocket::connected, tcp, [this] {
            if (!connecting)
                return;
            connecting = false;
            Prepare();
            Deliver(Kind::Connect, 0);
        });
        QObject::connect(tcp, &QTcpSocket::errorOccurred, tcp, [this](QAbstractSocket::SocketError error) {
            if (error == QAbstractSocket::SocketTimeoutError)
                return;   // a timed wait ran out; nothing happened to the connection
            lastError = ErrorNumberOf(error);
            if (connecting && tcp->state() == QAbstractSocket::UnconnectedState) {
                connecting = false;
                Deliver(Kind::Connect, lastError);
            } else if (namesKnown && tcp->state() == QAbstractSocket::UnconnectedState) {
                OnPeerClosed(error == QAbstractSocket::RemoteHostClosedError ? 0 : lastError);
            }
        });
    }

    void OnPeerClosed(int error)
    {
        if (peerClosed)
            return;
        peerClosed = true;
        closeError = error;
        if (notifications)
            Post(Kind::Close);
    }

    // Closes, then starts connecting an IPv4 stream; `notify` asks for a connect notification.
    // Null when host or port are not valid.
    QTcpSocket* StartConnecting(const std::string& host, int port, bool notify)
    {
        if (tcp || server)
            Release();
        if (host.empty() || port <= 0 || port > 65535) {
            lastError = EINVAL;
            return nullptr;
        }
        Attach(new QTcpSocket());
        connecting = notify;
        lastError = 0;
        tcp->connectToHost(ToQString(host), static_cast<quint16>(port), QIODevice::ReadWrite, QAbstractSocket::IPv4Protocol);
        return tcp;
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

    // Hands bytes to the system, in order behind what waits already: straight away as far
    // as it takes them, the rest to Qt, which writes it from the loop. Never waits. False on
    // failure (lastError set).
    bool Write(const char* data, size_t length)
    {
        if (!tcp || tcp->state() != QAbstractSocket::ConnectedState) {
            lastError = ENOTCONN;
            return false;
        }
        size_t written = 0;
        if (tcp->bytesToWrite() == 0) {
            ssize_t sent;
            do {
                sent = ::send(static_cast<int>(tcp->socketDescriptor()), data, length, MSG_NOSIGNAL | MSG_DONTWAIT);
            } while (sent < 0 && errno == EINTR);
            if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
                lastError = errno;
                return false;
            }
            written = sent > 0 ? static_cast<size_t>(sent) : 0;
        }
        if (written < length) {
            if (tcp->bytesToWrite() + static_cast<qint64>(length - written) > kMaxUnsent) {
                lastError = ENOBUFS;   // the peer has stopped reading
                tcp->abort();
                return false;
            }
            const qint64 rest = static_cast<qint64>(length - written);
            if (tcp->write(data + written, rest) != rest) {
                lastError = ErrorNumberOf(tcp->error());
                return false;
            }
        }
        lastError = 0;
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
        if (tcp) {
            WriteOutbox();
            tcp->disconnect();
            if (tcp->state() == QAbstractSocket::ConnectedState && tcp->bytesToWrite() > 0) {
                // What waits unsent still goes out, then the connection ends; a peer that
                // does not take it in time is cut off.
                QTcpSocket* closing = tcp;
                QObject::connect(closing, &QTcpSocket::disconnected, closing, &QObject::deleteLater);
                QTimer::singleShot(kLingerMilliseconds, closing, [closing] {
                    closing->abort();
                    closing->deleteLater();
                });
                closing->disconnectFromHost();
            } else {
                tcp->close();
                if (direct > 0)
                    tcp->deleteLater();   // Qt is inside its own signal
                else
                    delete tcp;
            }
            tcp = nullptr;
        }
        if (server) {
            server->disconnect();
            server->close();
            delete server;   // also the clients it had not handed out
            server = nullptr;
        }
        g_sockets.erase(serial);
        Register();
        outbox.clear();
        acceptPosted = receivePosted = closePosted = false;
        connecting = connectWaiting = false;
        connectError = 0;
        peerClosed = closeDelivered = false;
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
            if (channel.notifications && channel.server && channel.server->hasPendingConnections())
                socket.OnAccept(0);
            break;
        case Kind::Connect:
            socket.OnConnect(error);
            break;
        case Kind::Receive:
            channel.receivePosted = false;
            DeliverReceive(socket);
            break;
        case Kind::Close:
            channel.closePosted = false;
            if (!channel.notifications || channel.closeDelivered)
                break;
            // Data that came before the close go first.
            if (channel.receivePosted && channel.tcp && channel.tcp->bytesAvailable() > 0) {
                channel.Post(Kind::Close);
                break;
            }
            channel.closeDelivered = true;
            socket.OnClose(channel.closeError);
            break;
        }
    }

    // A receive notification from inside Qt's signal, outside the queue.
    static void DeliverNow(Socket& socket)
    {
        Socket::Channel& channel = *socket.m_channel;
        std::shared_ptr<bool> alive = channel.alive;
        NotificationScope scope;
        ++channel.direct;
        DeliverReceive(socket);
        if (*alive)
            --channel.direct;
    }

    // Notifies the owner again while it reads and leaves data waiting, within the bounds of
    // one trip; Receive leaves the next notification to this loop meanwhile. Once a read has
    // filled the owner's buffer, data are streaming, and what the system holds counts too
    // when Qt's buffer runs dry; for short exchanges asking the system would only cost time.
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
            if (!channel.notifications || !channel.DataWaiting(channel.fullReads != fullBefore))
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
        // posted once the outermost receive notification ends.
        if (--channel.receiving == 0 && readLast && channel.notifications && channel.tcp
            && channel.tcp->bytesAvailable() > 0)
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
    QHostAddress host = address.empty() ? QHostAddress(QHostAddress::AnyIPv4) : QHostAddress(ToQString(address));
    if (host.isNull() || port < 0 || port > 65535) {
        channel.lastError = EINVAL;
        return false;
    }
    auto* server = new QTcpServer();
    server->setListenBacklogSize(backlog > 0 ? backlog : 5);
    // Further clients wait in the system's queue until the owner accepts.
    server->setMaxPendingConnections(1);
    if (!server->listen(host, static_cast<quint16>(port))) {
        channel.lastError = ErrorNumberOf(server->serverError());
        delete server;
        return false;
    }
    channel.server = server;
    QObject::connect(server, &QTcpServer::newConnection, server, [&channel] {
        if (channel.notifications)
            channel.Post(Kind::Accept);
    });
    channel.localAddress = FromQString(server->serverAddress().toString());
    channel.localPort = server->serverPort();
    channel.namesKnown = true;
    channel.lastError = 0;
    return true;
}

bool Socket::Accept(Socket& client)
{
    Channel& channel = *m_channel;
    if (!channel.server || &client == this) {
        channel.lastError = EINVAL;
        return false;
    }
    if (!channel.server->hasPendingConnections()) {
        channel.lastError = EWOULDBLOCK;
        return false;
    }
    QTcpSocket* accepted = channel.server->nextPendingConnection();
    if (!accepted) {
        channel.lastError = EWOULDBLOCK;
        return false;
    }
    accepted->setParent(nullptr);   // it must outlive this listener
    client.Close();
    Channel& target = *client.m_channel;
    target.Attach(accepted);
    target.Prepare();
    target.lastError = 0;
    channel.lastError = 0;
    if (channel.notifications && channel.server->hasPendingConnections())
        channel.Post(Kind::Accept);
    // What happened before the accept is notified now.
    if (accepted->bytesAvailable() > 0 && target.notifications)
        target.Post(Kind::Receive);
    if (accepted->state() != QAbstractSocket::ConnectedState)
        target.OnPeerClosed(0);
    return true;
}

bool Socket::Connect(const std::string& host, int port, int milliseconds)
{
    Channel& channel = *m_channel;
    CallScope<Channel> call(channel);
    QTcpSocket* tcp = channel.StartConnecting(host, port, false);
    if (!tcp)
        return false;
    std::shared_ptr<bool> alive = channel.alive;
    QPointer<QTcpSocket> guard(tcp);
    auto settled = [&alive, &guard] {
        return !*alive || !guard || guard->state() == QAbstractSocket::ConnectedState
            || guard->state() == QAbstractSocket::UnconnectedState;
    };
    MessageLoop::PumpUntil(settled, milliseconds);
    if (!*alive)
        return false;   // deleted by a handler while connecting
    if (!guard || channel.tcp != guard.data()) {
        channel.lastError = ECONNABORTED;
        return false;
    }
    if (tcp->state() != QAbstractSocket::ConnectedState) {
        int error = tcp->state() == QAbstractSocket::UnconnectedState ? ErrorNumberOf(tcp->error()) : ETIMEDOUT;
        channel.Release();
        channel.lastError = error;
        return false;
    }
    channel.Prepare();
    channel.lastError = 0;
    if (tcp->bytesAvailable() > 0 && channel.notifications)
        channel.Post(Kind::Receive);
    return true;
}

bool Socket::StartConnect(const std::string& host, int port)
{
    return m_channel->StartConnecting(host, port, true) != nullptr;
}

int Socket::Send(const char* data, int length)
{
    Channel& channel = *m_channel;
    QTcpSocket* tcp = channel.tcp;
    if (!tcp || tcp->state() != QAbstractSocket::ConnectedState) {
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
    QTcpSocket* tcp = channel.tcp;
    if (!tcp) {
        channel.lastError = ENOTCONN;
        return -1;
    }
    if (!buffer || maximum <= 0) {
        channel.lastError = EINVAL;
        return -1;
    }
    qint64 count = 0;
    if (tcp->bytesAvailable() == 0 && tcp->state() == QAbstractSocket::ConnectedState) {
        // Qt holds nothing: what the system holds is read straight into the caller's buffer,
        // so that callers outside the loop see it too, without a copy through Qt's buffer.
        ssize_t direct;
        do {
            direct = ::recv(static_cast<int>(tcp->socketDescriptor()), buffer, static_cast<size_t>(maximum),
                            MSG_DONTWAIT | (peek ? MSG_PEEK : 0));
        } while (direct < 0 && errno == EINTR);
        if (direct < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            channel.lastError = EWOULDBLOCK;
            return -1;
        }
        if (direct > 0)
            count = direct;
        else
            tcp->waitForReadyRead(0);   // the end or a failure: Qt notices it and closes
    }
    if (count == 0)
        count = peek ? tcp->peek(buffer, maximum) : tcp->read(buffer, maximum);
    if (count <= 0) {
        // Qt answers -1 at the end of a closed connection: the peer's close reads as 0.
        if (channel.peerClosed || tcp->state() != QAbstractSocket::ConnectedState) {
            channel.lastError = 0;
            return 0;
        }
        channel.lastError = count < 0 ? EIO : EWOULDBLOCK;
        return -1;
    }
    channel.lastError = 0;
    if (!peek) {
        channel.bytesTaken += static_cast<uint64_t>(count);
        if (count == maximum)
            ++channel.fullReads;
        // Inside a receive notification, the router notifies again itself.
        if (channel.receiving == 0 && channel.notifications && tcp->bytesAvailable() > 0)
            channel.Post(Kind::Receive);
    }
    return static_cast<int>(count);
}

int Socket::GetBytesWaiting() const
{
    QTcpSocket* tcp = m_channel->tcp;
    if (!tcp)
        return 0;
    // Receive reads what the system holds beyond Qt's buffer too.
    return static_cast<int>(std::min<qint64>(tcp->bytesAvailable() + SystemBytesWaiting(*tcp), 0x7FFFFFFF));
}

bool Socket::WaitForData(int milliseconds)
{
    // An answer is awaited: what was sent for it must have gone.
    SendQueued();
    CallScope<Channel> call(*m_channel);
    QTcpSocket* tcp = m_channel->tcp;
    if (!tcp)
        return false;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        if (tcp->bytesAvailable() > 0)
            return true;
        if (tcp->state() != QAbstractSocket::ConnectedState)
            return false;
        int remaining = -1;
        if (milliseconds >= 0) {
            qint64 left = milliseconds - clock.elapsed();
            if (left <= 0)
                return false;
            remaining = static_cast<int>(left);
        }
        tcp->waitForReadyRead(remaining);
    }
}

void Socket::Close()
{
    Channel& channel = *m_channel;
    if (channel.tcp || channel.server)
        channel.Release();
}

bool Socket::IsOpen() const
{
    return m_channel->tcp || m_channel->server;
}

bool Socket::IsListening() const
{
    return m_channel->server && m_channel->server->isListening();
}

bool Socket::IsConnected() const
{
    return m_channel->tcp && m_channel->tcp->state() == QAbstractSocket::ConnectedState;
}

void Socket::EnableNotifications(bool enable)
{
    Channel& channel = *m_channel;
    channel.notifications = enable;
    if (!enable)
        return;
    if (channel.server && channel.server->hasPendingConnections())
        channel.Post(Kind::Accept);
    if (channel.connectWaiting) {
        channel.connectWaiting = false;
        channel.Post(Kind::Connect, channel.connectError);
    }
    if (channel.tcp && channel.tcp->bytesAvailable() > 0)
        channel.Post(Kind::Receive);
    if (channel.peerClosed && !channel.closeDelivered)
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
    if (!channel.namesKnown || !channel.tcp)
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
