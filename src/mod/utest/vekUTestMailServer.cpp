#include "vekUTestMailServer.h"

#include <atomic>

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
    return s_port;
}
