#include "vekUTestPorts.h"

#include "vekUTestReservation.h"

#include "plSocket.h"
#include "plSystemInfo.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The lowest port handed out; below it lie the well-known services' ports.
const int FIRST_TEST_PORT = 10000;

// Ports the system hands out for listening on port 0, held open together so that they differ.
bool FindFreeFromSystem(int* ports, int count)
{
    std::vector<std::unique_ptr<platform::Socket>> probes;
    bool all = true;
    for (int i = 0; i < count; ++i)
    {
        probes.push_back(std::make_unique<platform::Socket>());
        std::string address;
        ports[i] = 0;
        if (!probes.back()->Listen(0, 1) || !probes.back()->GetLocalName(address, ports[i]))
            all = false;
    }
    return all;
}
} // namespace

bool vekUTestPorts::FindFree(int* ports, int count)
{
    int below = 0;
    std::ifstream("/proc/sys/net/ipv4/ip_local_port_range") >> below;
    if (below <= FIRST_TEST_PORT + 1000)
        return FindFreeFromSystem(ports, count);
    // Each process starts at another place, so that processes starting together rarely meet.
    static unsigned next = static_cast<unsigned>(platform::SystemInfo::GetProcessId()) * 7919u;
    const unsigned span = static_cast<unsigned>(below - FIRST_TEST_PORT);
    int found = 0;
    for (unsigned tried = 0; tried < span && found < count; ++tried)
    {
        const int port = FIRST_TEST_PORT + static_cast<int>(next++ % span);
        const int held = vekUTestReservation::Take("ports", port);
        if (held < 0)
            continue;
        platform::Socket probe;
        if (!probe.Listen(port, 1))
        {
            vekUTestReservation::GiveBack(held);
            continue;
        }
        // Held until the process ends: the test listens on it later.
        ports[found++] = port;
    }
    if (found == count)
        return true;
    return FindFreeFromSystem(ports, count);
}

int vekUTestPorts::FindFree()
{
    int port = 0;
    FindFree(&port, 1);
    return port;
}
