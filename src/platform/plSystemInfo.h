#pragma once
// What the system tells about the machine and this process: bytes from its random source,
// the IPv4 addresses of its network interfaces, and the processor times of the machine and
// of this process.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Processor times in 100-nanosecond units. The machine's kernel time includes its idle
// time, so kernel + user of the machine is the whole time of all its processors.
struct ProcessorTimes
{
    uint64_t systemKernel = 0;
    uint64_t systemUser = 0;
    uint64_t processKernel = 0;
    uint64_t processUser = 0;
};

class SystemInfo
{
public:
    // Fills the buffer with bytes of the system's random source; false when the source
    // could not give them all (the buffer's contents are then undefined).
    static bool GetRandomBytes(void* buffer, std::size_t count);
    // The dotted IPv4 addresses of the interfaces that are up, loopback excluded, in the
    // system's order; false when there is none or the system cannot list them.
    static bool GetInterfaceAddresses(std::vector<std::string>& addresses);
    // The processor times of the machine and of this process; false when the system
    // cannot tell them (the times are then 0).
    static bool GetProcessorTimes(ProcessorTimes& times);
    // The identifier of this process.
    static uint32_t GetProcessId();
    // The user-interface toolkit this program runs on, with its version ("Qt 6.4.2").
    static std::string GetToolkitVersion();
};

} // namespace platform
