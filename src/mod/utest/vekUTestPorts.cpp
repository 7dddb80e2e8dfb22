#include "vekUTestPorts.h"

#include "plSocket.h"

#include <memory>
#include <string>
#include <vector>

bool vekUTestPorts::FindFree(int* ports, int count)
{
    // Held open together so that the system gives different ports.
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

int vekUTestPorts::FindFree()
{
    int port = 0;
    FindFree(&port, 1);
    return port;
}
