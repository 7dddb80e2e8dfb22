/*
 * Hands a waiting client to the server only when the kind given at construction is 1.
 */
#include "vekListeningSocket.h"

#include "vekIPServer.h"

vekListeningSocket::vekListeningSocket(vekIPServer* server, int type) : m_server(server), m_type(type) {}

vekListeningSocket::~vekListeningSocket() = default;

void vekListeningSocket::OnAccept(int error)
{
    if (m_server != nullptr && IsIPlusPlus())
        m_server->AcceptConnection(this);
}
