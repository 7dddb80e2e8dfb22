#include "vekListenerMGR.h"

#include "vekConnection.h"
#include "vekListeningSocket.h"

#include <memory>

vekListenerMGR::vekListenerMGR(vekIPServer* server)
    : m_server(server)
{
}

vekListenerMGR::~vekListenerMGR() = default;

bool vekListenerMGR::Listen(int port)
{
    // The port's kind is read once, as it begins to listen (a server's port only).
    auto socket = std::make_unique<vekListeningSocket>(m_server, m_server != nullptr ? GetConnectionType(port) : 0);
    if (!socket->Listen(port, platform::Socket::MAXIMUM_BACKLOG))
        return false;
    m_sockets.Add(socket.get()); // the collection owns it from here; a throw before leaves it to socket
    socket.release();
    return true;
}

void vekListenerMGR::StopListening(int port)
{
    for (int i = 0; i < m_sockets.GetCount(); ++i)
    {
        vekSocket* socket = m_sockets.GetSocket(i);
        if (socket->GetLocalInfo().GetPort() == port)
        {
            m_sockets.Remove(socket);
            return;
        }
    }
}

void vekListenerMGR::CloseAll()
{
    m_sockets.Reset();
}
