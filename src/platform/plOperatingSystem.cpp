/*
 * Asks the system for the login name of the effective user and for the kernel's name and release.
 * Both calls clear their output first, so a failure leaves no old values behind.
 */
#include "plOperatingSystem.h"

#include <cstdio>
#include <cstdlib>
#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>
#include <vector>

namespace platform {

bool OperatingSystem::GetUserName(std::string& name)
{
    name.clear();
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf answers -1 when it knows no limit; a fixed size is used then.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A missing entry is no error: the call returns 0 and leaves found null, so both are tested.
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_name != nullptr)
        name = found->pw_name;
    if (name.empty())
    {
        // A user without an entry in the user database (a container's numeric user).
        const char* fromEnvironment = std::getenv("USER");
        if (fromEnvironment == nullptr || *fromEnvironment == 0)
            fromEnvironment = std::getenv("LOGNAME");
        if (fromEnvironment != nullptr)
            name = fromEnvironment;
    }
    return !name.empty();
}

bool OperatingSystem::GetVersion(SystemVersion& version)
{
    version = SystemVersion();
    utsname system{};
    if (uname(&system) != 0)
        return false;
    version.name = system.sysname;
    version.text = system.version;
    // Parsing stops at the first mismatch: "6.1.0-13" gives 6, 1, 0, while "6.1-rc2" leaves build
    // at 0.
    std::sscanf(system.release, "%d.%d.%d", &version.major, &version.minor, &version.build);
    return true;
}

} // namespace platform
