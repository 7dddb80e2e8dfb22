#include "vekListenerMGR.h"

#include "vekListeningSocket.h"

namespace {
const int kBacklog = 5;
}

vekListenerMGR::vekListenerMGR(vekIPServer* server)
    : m_server(server)
{
}

vekListenerMGR::~vekListenerMGR() = default;

bool vekListenerMGR::Listen(int port)
{
    auto* socket = new vekListeningSocket(m_server);
    if (!socket->Listen(port, kBacklog))
    {
        delete socket;
        return false;
    }
    m_sockets.Add(socket);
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
