/*
 * Both constructors pass the socket straight to the base connection; this class keeps no pointer
 * to it.
 */
#include "vekUTestConnection.h"

#include "vekUTestClientSocket.h"

vekUTestConnection::vekUTestConnection()
    : vekConnection(new vekUTestClientSocket(0, nullptr))
{
}

vekUTestConnection::vekUTestConnection(vekUTestClientSocket* socket)
    : vekConnection(socket)
{
}

vekUTestConnection::~vekUTestConnection() = default;
