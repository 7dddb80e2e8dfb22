#include "vekListeningSocket.h"

#include "vekConnection.h"
#include "vekIPServer.h"

vekListeningSocket::vekListeningSocket(vekIPServer* server)
    : m_server(server)
{
}

vekListeningSocket::~vekListeningSocket() = default;

void vekListeningSocket::OnAccept(int error)
{
    if (m_server != nullptr && IsIPlusPlusPort(GetLocalInfo().GetPort()))
        m_server->AcceptConnection(this);
}
