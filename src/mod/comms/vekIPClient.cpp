/*
 * Runs the client's sockets along two connect paths that both end with a socket added to
 * m_sockets. Connect tries and sleeps in a loop of its own; StartConnect parks its socket in
 * m_pending, and OnSocketConnected then either adopts it, starts the retry timer or gives up.
 * Received bytes land in the single buffer m_received and go on to OnText. Sockets leave through
 * RemoveSocket, which calls OnServerClosed, or through Disconnect, which does not.
 */
#include "vekIPClient.h"

#include "plMessageLoop.h"
#include "plTimer.h"
#include "vekCastError.h"
#include "vekServerSocket.h"
#include "vekSockUtils.h"

#include <cstdint>
#include <memory>
#include <string>

namespace {

// The pause between connect attempts in milliseconds, range-checked as the library does.
int RetryPause(double interval)
{
    // 2.5 seconds give 2500. 3,000,000 seconds give 3,000,000,000, which is inside the checked
    // range but above INT32_MAX, so it is capped there.
    const double milliseconds = interval * 1000.0;
    if (!VEK_CHECK_CAST_RANGE(milliseconds, 0.0, 4294967295.0))
        return milliseconds > 0.0 ? INT32_MAX : 0;
    return milliseconds > INT32_MAX ? INT32_MAX : static_cast<int>(milliseconds);
}

} // namespace

vekIPClient::vekIPClient(const vekString& name)
    : m_name(name)
    , m_received(vekString::WithRoom(RECEIVE_BUFFER_SIZE))
{
}

// The connect StartConnect runs: its socket (not yet the client's) and what is left of it.
struct vekIPClient::PendingConnect
{
    std::unique_ptr<vekServerSocket> socket;
    std::string host;
    int port = 0;
    // Attempts still allowed after the one under way; OnSocketConnected counts it down.
    int retries = 0;
    int pause = 0;
    // Declared last, so it is destroyed before the socket its callback works on.
    platform::Timer retry;
};

vekIPClient::~vekIPClient()
{
    AbandonConnect();
}

const vekString& vekIPClient::OnReceive(vekSocket* socket)
{
    m_busy = BUSY_RECEIVING;
    // Receive writes up to MAX_RECEIVE bytes straight into the buffer, so its room is made sure of
    // first.
    if (m_received.MaxLength() < MAX_RECEIVE)
        m_received = vekString::WithRoom(RECEIVE_BUFFER_SIZE);
    char* buffer = m_received.GetBuffer();
    // A null socket is handled as a failed receive with error 0.
    const int count = socket != nullptr ? socket->Receive(buffer, MAX_RECEIVE) : -1;
    if (count < 0)
    {
        m_received.ReleaseBuffer(0);
        m_lastSocketError = socket != nullptr ? socket->GetLastError() : 0;
    }
    else
        m_received.ReleaseBuffer(count);
    // Idle again before OnText runs, so an override that looks at the busy state does not find it
    // receiving.
    m_busy = BUSY_IDLE;
    if (!m_received.IsEmpty())
        OnText(m_received);
    return m_received;
}

void vekIPClient::OnData()
{
}

bool vekIPClient::Connect(const vekString& host, int port, int retries, double interval)
{
    // Nothing else runs while the connect waits, so the socket tells nothing before it has
    // joined the client.
    auto socket = std::make_unique<vekServerSocket>(this);
    socket->EnableNotifications(false);
    const std::string name = host.GetString();
    bool connected = socket->ConnectBlocking(name, port);
    // The first attempt is not counted: retries = 3 allows four attempts in all.
    while (!connected && retries > 0 && !platform::MessageLoop::IsStopRequested())
    {
        if (platform::MessageLoop::SleepUnlessStopRequested(RetryPause(interval)))
            break;
        --retries;
        connected = socket->ConnectBlocking(name, port);
    }
    if (connected)
    {
        // Added while the unique_ptr still holds it, so a throw from Add does not leak the socket;
        // notifications start only once it is a member.
        m_sockets.Add(socket.get());
        socket.release()->EnableNotifications(true);
    }
    // Answers for the whole client: a socket held from an earlier connect makes this true even
    // when the new attempt failed.
    return IsConnected();
}

bool vekIPClient::StartConnect(const vekString& host, int port, int retries, double interval)
{
    AbandonConnect();
    auto pending = std::make_unique<PendingConnect>();
    pending->socket = std::make_unique<vekServerSocket>(this);
    pending->host = host.GetString();
    pending->port = port;
    pending->retries = retries;
    pending->pause = RetryPause(interval);
    // The connect is still local here, so a refused start frees it on return and m_pending stays
    // null.
    if (!pending->socket->StartConnect(pending->host, port))
        return false;
    m_pending = std::move(pending);
    return true;
}

void vekIPClient::AbandonConnect()
{
    // reset nulls m_pending before it deletes the old connect, so a notification raised during the
    // deletion is ignored by OnSocketConnected.
    m_pending.reset();
}

void vekIPClient::OnSocketConnected(vekServerSocket* socket, int error)
{
    // Notifications from a socket that is not the one being connected are dropped.
    if (m_pending == nullptr || socket != m_pending->socket.get())
        return;
    if (error == 0)
    {
        m_sockets.Add(m_pending->socket.get());
        m_pending->socket.release();
        // Cleared before the outcome is told, so IsConnecting is already false inside
        // OnConnectEnded and an override may start another connect. No member is touched after
        // that call.
        m_pending.reset();
        OnConnectEnded(true);
        return;
    }
    if (m_pending->retries > 0)
    {
        --m_pending->retries;
        m_pending->retry.Start(m_pending->pause, [this] { RetryConnect(); });
        return;
    }
    // A socket may be deleted inside its own notification.
    m_pending.reset();
    OnConnectEnded(false);
}

void vekIPClient::RetryConnect()
{
    // An attempt that cannot even start hands its error to the same handler as a late failure, so
    // it uses up a retry or ends the connect.
    if (m_pending != nullptr && !m_pending->socket->StartConnect(m_pending->host, m_pending->port))
        OnSocketConnected(m_pending->socket.get(), m_pending->socket->GetLastError());
}

void vekIPClient::OnConnectEnded(bool connected)
{
}

void vekIPClient::Disconnect()
{
    AbandonConnect();
    for (int i = 0; i < m_sockets.GetCount(); ++i)
        m_sockets.GetSocket(i)->Close();
    m_sockets.Reset();
}

void vekIPClient::Send(const vekString& text)
{
    for (int i = 0; i < m_sockets.GetCount(); ++i)
    {
        m_busy = BUSY_SENDING;
        m_sockets.GetSocket(i)->Send(text.GetString(), text.Length());
        m_busy = BUSY_IDLE;
    }
    Log("Sent", text);
}

const vekString& vekIPClient::ReceiveAll()
{
    for (int i = 0; i < m_sockets.GetCount(); ++i)
        OnReceive(m_sockets.GetSocket(i));
    return m_received;
}

const vekString& vekIPClient::GetReceived() const
{
    return m_received;
}

const vekString& vekIPClient::GetBuffer() const
{
    return m_received;
}

bool vekIPClient::IsConnected() const
{
    return !m_sockets.IsEmpty();
}

void vekIPClient::OnServerClosed()
{
}

vekError vekIPClient::CheckText(const vekString& text)
{
    return vekError();
}

vekError vekIPClient::OnText(const vekString& text)
{
    return vekError();
}

void vekIPClient::Log(const char* direction, const vekString& text)
{
}

vekString vekIPClient::GetHost() const
{
    return m_host.IsEmpty() ? GetLocalAddress(nullptr) : m_host;
}

vekServerSocket* vekIPClient::GetFirstSocket() const
{
    // The cast holds because both places that add to m_sockets add a vekServerSocket.
    return static_cast<vekServerSocket*>(m_sockets.GetSocket(0));
}

void vekIPClient::RemoveSocket(vekServerSocket* socket)
{
    // OnServerClosed is told only for a socket that was held; a negative answer from Remove ends
    // the matter.
    if (m_sockets.Remove(socket) >= 0)
        OnServerClosed();
}

void vekIPClient::OnSocketClosed(vekServerSocket* socket, int error)
{
    m_closeError = error;
    RemoveSocket(socket);
    // Written after OnServerClosed has run, so an override must not delete the client there.
    m_closeError = 0;
}

void vekIPClient::DisconnectAll()
{
    AbandonConnect();
    // The count is read afresh each round, since OnServerClosed runs in between and may itself
    // change the sockets.
    while (!m_sockets.IsEmpty())
        RemoveSocket(static_cast<vekServerSocket*>(m_sockets.GetSocket(m_sockets.GetCount() - 1)));
}
