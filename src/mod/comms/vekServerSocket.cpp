#include "vekServerSocket.h"

#include "vekIPClient.h"
#include "vekIPPacketHDLR.h"

vekServerSocket::vekServerSocket(vekIPClient* client)
    : m_client(client)
{
}

vekServerSocket::~vekServerSocket()
{
    m_client = nullptr;
}

bool vekServerSocket::WaitForData(uint32_t milliseconds)
{
    EnableNotifications(false);
    const int limit = milliseconds == WAIT_FOREVER ? -1 : static_cast<int>(milliseconds > 0x7FFFFFFF ? 0x7FFFFFFF : milliseconds);
    const bool arrived = platform::Socket::WaitForData(limit);
    // On again before the handler reads: it may close or delete this socket.
    EnableNotifications(true);
    if (!arrived)
        return false;
    vekIPClient* client = m_client;
    if (client == nullptr)
        return true;
    if (vekIPPacketHDLR* handler = client->GetPacketHandler())
    {
        handler->OnReceive(this);
        handler->OnData();
    }
    return true;
}

void vekServerSocket::OnConnect(int error)
{
    // The client may delete this socket: nothing of it may be touched afterwards.
    if (m_client != nullptr)
        m_client->OnSocketConnected(this, error);
}

void vekServerSocket::OnReceive(int error)
{
    if (m_client == nullptr)
        return;
    if (vekIPPacketHDLR* handler = m_client->GetPacketHandler())
    {
        handler->OnReceive(this);
        handler->OnData();
    }
}

void vekServerSocket::OnClose(int error)
{
    // The client deletes this socket: nothing of it may be touched afterwards.
    if (m_client != nullptr)
        m_client->OnSocketClosed(this, error);
}
