/*
 * Answers the mail server's port, with one set by SetPort going before the environment's.
 */
#include "vekUTestMailServer.h"

#include "vekString.h"

#include <atomic>
#include <cstdlib>

namespace
{
std::atomic<int> s_port{0};
}

void vekUTestMailServer::SetPort(int port)
{
    s_port = port;
}

int vekUTestMailServer::GetPort()
{
    if (s_port != 0)
        return s_port;
    const char* given = std::getenv(PORT_VARIABLE);
    int port = 0;
    // A text that is no number, or a number outside 1 to 65535, counts as no server.
    if (given == nullptr || !vekString(given).GetAsInteger(port) || port < 1 || port > 65535)
        return 0;
    return port;
}
