/*
 * Keeps the clients of the listening sockets in m_connections, the listeners in m_listeners, and
 * reports progress through the virtual OnEvent. AcceptConnection holds a silent newcomer
 * unannounced until TakeOn marks it; removing a client frees its port, and NotifyWaitingClients
 * then wakes the listeners for the next one. A handler may remove a client while an event runs, so
 * several methods look the socket up again before they go on.
 */
#include "vekIPServer.h"

#include "vekClientSocket.h"
#include "vekConnection.h"
#include "vekConnectionDataReal.h"
#include "vekErrorMGR.h"
#include "vekListeningSocket.h"

namespace {
const int kPortCapacity = 32;
const char kServerName[] = "Server";
}

// The listener manager receives this before m_packetHandler and m_ports are initialised, so its
// constructor must not reach them through it.
vekIPServer::vekIPServer()
    : m_listeners(this)
    , m_ports(kPortCapacity)
{
}

// An owner's OnEvent override is already gone here, since virtual calls in a base destructor stay
// in this class; the collections are therefore emptied directly, without events.
vekIPServer::~vekIPServer()
{
    m_connections.RemoveAll();
    m_listeners.CloseAll();
}

void vekIPServer::Start(const vekString& text)
{
    OnEvent(EVENT_STARTING, nullptr);
    Broadcast(text, 2);
    // EVENT_STARTED follows even when a port could not be opened, so it does not prove that every
    // port listens.
    ListenAll();
    OnEvent(EVENT_STARTED, nullptr);
}

void vekIPServer::Stop(const vekString& text)
{
    OnEvent(EVENT_STOPPING, nullptr);
    // This removal raises events, while DropAllConnections below is silent, so it has to come
    // first for the owner to hear of each client.
    RemoveAllConnections();
    Broadcast(text, 3);
    DropAllConnections();
    CloseAllListeners();
    OnEvent(EVENT_STOPPED, nullptr);
}

void vekIPServer::SendPacketToOthers(const vekConnectionDataReal& packet)
{
    const vekString serial = packet.GetSerial();
    for (int i = 0; i < m_connections.GetCount(); ++i)
    {
        vekConnection* connection = m_connections.GetAt(i);
        vekClientSocket* socket = connection->GetSocket();
        // CompareWithCase answers true for equal names, so the negation picks the others: a packet
        // named "A" skips a client "A" but still goes to a client "a".
        if (socket != nullptr && !socket->GetName().CompareWithCase(packet.GetName().GetString()))
        {
            int error = 0;
            connection->Send(serial, error);
        }
    }
}

vekConnection* vekIPServer::AcceptConnection(vekListeningSocket* listener)
{
    bool found = false;
    // Read before the branches below update the listener's mark, because the test for an ended
    // client needs to know whether this one waited behind another.
    const bool queuedBehind = listener->HasQueuedBehind();
    // Three outcomes: the port's existing connection with found true, a new one with found false,
    // or null when nobody could be accepted. The socket below is set only for a new connection.
    vekConnection* connection = m_connections.FindOrAdd(listener, found);
    vekClientSocket* socket = connection != nullptr && !found ? connection->GetSocket() : nullptr;
    if (found)
        listener->NoteClientQueuedBehind();
    else
        listener->ForgetQueuedBehindWhenEmpty();
    // A client that gave up while it waited behind another, or that only probed the port,
    // is dropped: whatever it asked for has nobody left to see it, so none of it is read or
    // passed on. One that came to a free port, sent its lines and ended its sending at once is
    // served as if its end had come after its accept.
    if (socket != nullptr && socket->HasPeerEnded() && (queuedBehind || socket->GetBytesWaiting() == 0))
    {
        // This removes the new connection, so its pointer must not be answered afterwards.
        DropUnserved(socket);
        return nullptr;
    }
    if (socket != nullptr)
    {
        socket->SetSendLimit(CLIENT_SEND_LIMIT);
        socket->KeepSendingAfterPeerEnd(true);
        // A client with bytes waiting is announced at once; a silent one is announced later
        // through TakeOn.
        if (socket->GetBytesWaiting() > 0)
            OnEvent(EVENT_ACCEPTED, connection);
        else
            socket->AwaitFirstBytes(TAKE_ON_MILLISECONDS);
    }
    else if (found && (connection->GetSocket() == nullptr || connection->GetSocket()->IsTakenOn()))
    {
        // Told only when the port's holder is itself taken on. Until then the newcomer waits
        // unmentioned, and TakeOn wakes the listeners so that this point is reached later.
        int port = listener->GetLocalInfo().GetPort();
        OnEvent(EVENT_CLIENT_WAITING, &port);
    }
    return connection;
}

void vekIPServer::RemoveConnection(vekConnection* connection)
{
    // Looked up before the connection is dereferenced, so a pointer no longer in the list is left
    // untouched.
    const int index = m_connections.IndexOf(connection);
    if (index < 0)
        return;
    EndedClient removed;
    // Everything needed from the socket is read before RemoveAt closes it. A client never
    // announced by EVENT_ACCEPTED also leaves without EVENT_REMOVED, so the owner sees the two in
    // pairs.
    const bool announced = connection->GetSocket() == nullptr || connection->GetSocket()->IsTakenOn();
    if (const vekClientSocket* socket = connection->GetSocket())
    {
        removed.description = socket->Describe();
        // What it sent that nobody read goes with its socket: counted now.
        removed.bytesSent = socket->GetBytesUnread();
    }
    // The connection leaves the list before the event, so a handler that walks the connections no
    // longer meets it.
    m_connections.RemoveAt(index);
    NotifyWaitingClients();
    if (announced)
        OnEvent(EVENT_REMOVED, &removed);
}

void vekIPServer::TakeOn(vekClientSocket* socket)
{
    vekConnection* connection = m_connections.FindBySocket(socket);
    if (connection == nullptr || socket->IsTakenOn())
        return;
    // Marked before the event, so that a handler calling SendTextToAll reaches this client, and
    // one that removes it gets EVENT_REMOVED.
    socket->MarkTakenOn();
    OnEvent(EVENT_ACCEPTED, connection);
    // A client that came meanwhile on its port is told of now.
    NotifyWaitingClients();
    // What it has sent is read now if a handler reads the clients (otherwise once one is
    // installed, which notifies what waits).
    if (m_connections.FindBySocket(socket) != nullptr && socket->GetBytesWaiting() > 0)
        socket->EnableNotifications(true);
}

void vekIPServer::TakeOnFinished(vekClientSocket* socket)
{
    TakeOn(socket);
    // If the EVENT_ACCEPTED handler has already removed the client, the lookup in OnClientFinished
    // fails and nothing more happens.
    OnClientFinished(socket);
}

void vekIPServer::DropUnserved(vekClientSocket* socket)
{
    vekConnection* connection = m_connections.FindBySocket(socket);
    if (connection == nullptr)
        return;
    EndedClient ended;
    ended.description = socket->Describe();
    ended.bytesSent = socket->GetBytesWaiting();
    // Unlike in RemoveConnection, the event runs while the socket is still open, so the handler
    // can send a last line with Tell.
    ended.socket = socket;
    OnEvent(EVENT_CLIENT_ENDED, &ended);
    m_connections.RemoveAt(m_connections.IndexOf(connection));
    NotifyWaitingClients();
}

bool vekIPServer::Listen(int port)
{
    return m_listeners.Listen(port);
}

void vekIPServer::StopListening(int port)
{
    m_listeners.StopListening(port);
}

// Apart from null and the connection of EVENT_ACCEPTED, data points to a local variable of the
// sender, so an override must copy what it wants to keep.
void vekIPServer::OnEvent(int code, void* data)
{
}

void vekIPServer::RenameConnection(const vekConnectionDataReal& packet, vekClientSocket* socket)
{
    if (m_connections.FindBySocket(socket) != nullptr)
        socket->SetName(packet.GetName());
}

void vekIPServer::Broadcast(const vekString& text, int code)
{
    // Each connection adds a semicolon, with or without a socket: clients "A" and "B" give "A;B;".
    vekString names;
    for (int i = 0; i < m_connections.GetCount(); ++i)
    {
        if (const vekClientSocket* socket = m_connections.GetAt(i)->GetSocket())
            names += socket->GetName();
        names.AppendChar(';');
    }
    // Empty only when there are no connections, since even a nameless one adds its semicolon.
    if (names.IsEmpty())
        return;
    vekConnectionDataReal packet(0);
    packet.SetName(names);
    packet.SetText(text);
    packet.SetCode(code);
    int error = 0;
    m_connections.SendToAll(packet.GetSerial(), error);
}

void vekIPServer::DropAllConnections()
{
    m_connections.RemoveAll();
}

void vekIPServer::ListenAll()
{
    for (int i = 0; i < m_ports.GetCount(); ++i)
    {
        int port = *m_ports.GetAt(i);
        // With ports 5001, 5002 and 5003 and the second one taken, 5001 stays open and 5003 is not
        // tried.
        if (!Listen(port))
        {
            OnEvent(EVENT_PORT_IN_USE, &port);
            return;
        }
    }
}

void vekIPServer::CloseAllListeners()
{
    vekSocketCO& sockets = m_listeners.GetSockets();
    while (!sockets.IsEmpty())
    {
        // Compared below to see whether StopListening removed anything; without the direct removal
        // the loop would meet the same socket for ever.
        const int count = sockets.GetCount();
        StopListening(sockets.GetSocket(0)->GetLocalInfo().GetPort());
        // A listener whose port cannot be told is closed directly.
        if (sockets.GetCount() == count)
            sockets.Remove(sockets.GetSocket(0));
    }
}

void vekIPServer::RemoveAllConnections()
{
    // Starts from the front each round instead of counting, because a removal shifts the list and
    // its event handler may change it further.
    while (!m_connections.IsEmpty())
        RemoveConnection(m_connections.GetAt(0));
}

void vekIPServer::RemoveServedConnections()
{
    // The index moves only past clients that stay. With A and C taken on and B not, A goes, B
    // moves to 0 and is passed, then C goes from 1.
    for (int i = 0; i < m_connections.GetCount();)
    {
        vekConnection* connection = m_connections.GetAt(i);
        if (connection->GetSocket() != nullptr && !connection->GetSocket()->IsTakenOn())
            ++i;
        else
            RemoveConnection(connection);
    }
}

void vekIPServer::OnConnectionClosed(const vekString& description)
{
    for (int i = 0; i < m_connections.GetCount(); ++i)
    {
        vekConnection* connection = m_connections.GetAt(i);
        if (connection->GetSocket() != nullptr && connection->GetSocket()->Describe() == description)
        {
            RemoveConnection(connection);
            // The removal and its handler may have changed the list, so the search must not go on.
            break;
        }
    }
}

void vekIPServer::NotifyWaitingClients()
{
    // Accepted from the loop, not inside the removal: the owner finishes with the client
    // that left before it hears of the next.
    vekSocketCO& listeners = m_listeners.GetSockets();
    for (int i = 0; i < listeners.GetCount(); ++i)
        listeners.GetSocket(i)->EnableNotifications(true);
}

void vekIPServer::OnClientFinished(vekClientSocket* socket)
{
    if (m_connections.FindBySocket(socket) == nullptr)
        return;
    // The owner answers through kept, which starts false: an owner that ignores the event has the
    // client removed.
    FinishedClient finished;
    finished.socket = socket;
    OnEvent(EVENT_CLIENT_FINISHED, &finished);
    // The handler may have removed the client itself; the lookup comes first so that the socket is
    // not used after that.
    if (!finished.kept && m_connections.FindBySocket(socket) != nullptr)
        OnConnectionClosed(socket->Describe());
}

void vekIPServer::OnClientCutOff(vekClientSocket* socket)
{
    if (m_connections.FindBySocket(socket) == nullptr)
        return;
    // Taken before the event, because the handler may remove the client and its socket with it.
    const vekString description = socket->Describe();
    vekString reason;
    reason.Format("The client %s did not read what was sent to it while more than %d bytes waited; it was cut off",
                  description.GetString(), CLIENT_SEND_LIMIT);
    OnEvent(EVENT_CLIENT_CUT_OFF, &reason);
    OnConnectionClosed(description);
}

bool vekIPServer::DropClient(vekSocket* socket, const vekString& reason)
{
    vekConnection* connection = m_connections.FindBySocket(socket);
    if (connection == nullptr)
        return false;
    vekErrorMGR::Add(reason.GetString());
    OnConnectionClosed(connection->GetSocket()->Describe());
    return true;
}

void vekIPServer::EndedClient::Tell(const vekString& line) const
{
    // DropUnserved sets the socket; in the data of EVENT_REMOVED it is null and nothing is sent.
    if (socket != nullptr)
        socket->Send(line.GetString(), line.Length());
}

vekString vekIPServer::WaitingClient::Row(const char* who, const char* reason, const char* fate) const
{
    vekString row;
    row.Format("The %s %s waited on port %d, which served another, and was not served (%s); the %d bytes it sent %s",
               who, description.GetString(), port, reason, bytesSent, fate);
    return row;
}

std::vector<vekIPServer::WaitingClient> vekIPServer::TellWaitingClients(const vekString& line)
{
    std::vector<WaitingClient> told;
    vekSocketCO& listeners = m_listeners.GetSockets();
    for (int i = 0; i < listeners.GetCount(); ++i)
    {
        vekSocket* listener = listeners.GetSocket(i);
        const int port = listener->GetLocalInfo().GetPort();
        // Clients on ports that serve nobody are never taken.
        const auto* listening = dynamic_cast<const vekListeningSocket*>(listener);
        // A probe passed over with continue counts too, so one port gives up at most 1000 clients
        // even if new ones keep arriving.
        for (int taken = 0; listening != nullptr && listening->IsIPlusPlus() && taken < MAX_WAITING_TOLD_AT_STOP &&
                            listener->HasClientWaiting();
             ++taken)
        {
            // A temporary socket outside m_connections: the client raises no server event, and its
            // socket goes out of scope at the end of the round.
            vekClientSocket client(nullptr, vekString(), 0);
            if (!listener->Accept(client))
                break;
            const int bytes = client.GetBytesWaiting();
            // A probe that has already gone sent nothing and is owed nothing.
            if (bytes == 0 && client.HasPeerEnded())
                continue;
            // Recorded before the send, whose outcome is not looked at, so a listed client has not
            // necessarily received the line.
            told.push_back({client.Describe(), port, bytes});
            client.Send(line.GetString(), line.Length());
        }
    }
    return told;
}

vekString vekIPServer::ErrorLine(const vekString& reason)
{
    vekString text(reason);
    // A double quote or a line end inside the reason would break the quoted field or split the
    // line: bad "X" becomes bad 'X'.
    text.Replace("\"", "'");
    text.RemoveChars("\r\n");
    vekString line;
    line.Format("E0000 ! Error(3, 0000, \"%s\", \"Connection closed\")\r\n", text.GetString());
    return line;
}

void vekIPServer::SendTextToAll(const vekString& text)
{
    // A client not taken on yet is not served: nothing of this was asked for by it.
    for (int i = 0; i < m_connections.GetCount(); ++i)
    {
        vekConnection* connection = m_connections.GetAt(i);
        if (connection->GetSocket() != nullptr && !connection->GetSocket()->IsTakenOn())
            continue;
        // The error is not looked at, so a failed send to one client does not keep the text from
        // the next.
        int error = 0;
        connection->Send(text, error);
    }
}

void vekIPServer::SendPacket(vekClientSocket* socket, const vekString& text, int code)
{
    if (socket == nullptr)
        return;
    vekConnectionDataReal packet(0);
    packet.SetName(vekString(kServerName));
    packet.SetText(text);
    packet.SetCode(code);
    int error = 0;
    socket->SendPacket(packet, error);
}

void vekIPServer::SendPacketToName(const vekString& name, const vekString& text, int code)
{
    for (int i = 0; i < m_connections.GetCount(); ++i)
    {
        vekClientSocket* socket = m_connections.GetAt(i)->GetSocket();
        // This comparison ignores case while IsNameInUse does not, so "A" and "a" can both exist;
        // the first in the list gets the packet.
        if (socket != nullptr && socket->GetName() == name)
        {
            SendPacket(socket, text, code);
            return;
        }
    }
}

void vekIPServer::SendPacketToSocket(vekClientSocket* socket, const vekString& text, int code)
{
    if (m_connections.FindBySocket(socket) != nullptr)
        SendPacket(socket, text, code);
}

bool vekIPServer::IsNameInUse(const vekString& name, const vekClientSocket* socket) const
{
    // Reserved because SendPacket puts this name on its packets; the test is exact, so "server" is
    // not caught here.
    if (name.CompareWithCase(kServerName))
        return true;
    for (int i = 0; i < m_connections.GetCount(); ++i)
    {
        const vekClientSocket* other = m_connections.GetAt(i)->GetSocket();
        // Leaving out the asking socket lets a client keep the name it already has.
        if (other != nullptr && other != socket && other->GetName().CompareWithCase(name.GetString()))
            return true;
    }
    return false;
}
