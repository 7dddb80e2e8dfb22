/*
 * Answers each question at the moment it is asked; only the clock tick rate is kept between calls.
 * The processor times come from two /proc files, read one after the other by two helpers that each
 * fill their own half of the same structure, and the caller gets either both halves or zeros. The
 * remaining methods are independent of each other and need no order of calls.
 */
#include "plSystemInfo.h"

#include <QtGlobal>

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/random.h>
#include <unistd.h>

namespace platform {

namespace {

// Clock ticks of /proc to 100-nanosecond units.
uint64_t TicksToUnits(unsigned long long ticks)
{
    static const long perSecond = sysconf(_SC_CLK_TCK);
    // sysconf answers -1 when it cannot tell the rate; 100 ticks a second is then assumed, which
    // also keeps the divisions below from dividing by zero.
    const unsigned long long hz = perSecond > 0 ? static_cast<unsigned long long>(perSecond) : 100ULL;
    // Whole seconds and the remaining ticks are scaled apart, so that a large tick count is not
    // multiplied before it is divided. At 100 ticks a second, 250 ticks give 2 * 10000000 + 50 *
    // 10000000 / 100 = 25000000 units.
    return static_cast<uint64_t>(ticks / hz * 10000000ULL + ticks % hz * 10000000ULL / hz);
}

// The first line of /proc/stat: "cpu  user nice system idle iowait irq softirq steal ...".
bool ReadSystemTimes(ProcessorTimes& times)
{
    FILE* file = std::fopen("/proc/stat", "r");
    if (!file)
        return false;
    unsigned long long user = 0, nice = 0, system = 0, idle = 0, iowait = 0, irq = 0, softirq = 0, steal = 0;
    const int read = std::fscanf(file, "cpu %llu %llu %llu %llu %llu %llu %llu %llu", &user, &nice, &system, &idle,
                                 &iowait, &irq, &softirq, &steal);
    std::fclose(file);
    // The first four numbers are required; later ones that the line does not hold keep their 0 and
    // add nothing.
    if (read < 4)
        return false;
    times.systemUser = TicksToUnits(user + nice);
    times.systemKernel = TicksToUnits(system + idle + iowait + irq + softirq + steal);
    return true;
}

// Fields 14 and 15 of /proc/self/stat (user and kernel time); the command name in field 2
// may hold blanks and parentheses, so the fields are counted after its closing ")".
bool ReadProcessTimes(ProcessorTimes& times)
{
    FILE* file = std::fopen("/proc/self/stat", "r");
    if (!file)
        return false;
    char buffer[1024];
    const size_t length = std::fread(buffer, 1, sizeof(buffer) - 1, file);
    std::fclose(file);
    // fread adds no terminator; the byte left free in the read above takes it, and strrchr and
    // sscanf depend on it.
    buffer[length] = 0;
    const char* rest = std::strrchr(buffer, ')');
    if (!rest)
        return false;
    unsigned long long user = 0, kernel = 0;
    // After ")": state, ppid, pgrp, session, tty, tpgid, flags, minflt, cminflt, majflt,
    // cmajflt, utime, stime.
    if (std::sscanf(rest + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &user, &kernel) != 2)
        return false;
    times.processUser = TicksToUnits(user);
    times.processKernel = TicksToUnits(kernel);
    return true;
}

} // namespace

bool SystemInfo::GetRandomBytes(void* buffer, std::size_t count)
{
    auto* out = static_cast<unsigned char*>(buffer);
    // getrandom may give fewer bytes than asked for, so the loop goes on behind those already
    // written. A count of 0 succeeds without a call.
    while (count > 0) {
        const ssize_t got = getrandom(out, count, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        out += got;
        count -= static_cast<std::size_t>(got);
    }
    return true;
}

bool SystemInfo::GetInterfaceAddresses(std::vector<std::string>& addresses)
{
    addresses.clear();
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return false;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        // An interface may be listed without an address, so the pointer is tested before the
        // family is read.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET)
            continue;
        if (!(entry->ifa_flags & IFF_UP) || (entry->ifa_flags & IFF_LOOPBACK))
            continue;
        char text[INET_ADDRSTRLEN];
        const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        if (inet_ntop(AF_INET, &address->sin_addr, text, sizeof(text)))
            addresses.emplace_back(text);
    }
    freeifaddrs(list);
    return !addresses.empty();
}

bool SystemInfo::GetProcessorTimes(ProcessorTimes& times)
{
    times = ProcessorTimes();
    if (ReadSystemTimes(times) && ReadProcessTimes(times))
        return true;
    // The machine's half may already be filled when reading the process's half fails; the reset
    // keeps a half-filled result from the caller.
    times = ProcessorTimes();
    return false;
}

uint32_t SystemInfo::GetProcessId()
{
    return static_cast<uint32_t>(getpid());
}

std::string SystemInfo::GetToolkitVersion()
{
    return std::string("Qt ") + qVersion();
}

} // namespace platform
