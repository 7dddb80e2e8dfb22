#pragma once
// Who runs the process and on what: the user's login name and the name and version of the
// running operating system.

#include <string>

namespace platform {

// The running system as it names itself: "Linux", release numbers 6.1.0 and the kernel's
// version text.
struct SystemVersion
{
    std::string name;
    int major = 0;
    int minor = 0;
    int build = 0;
    std::string text;
};

class OperatingSystem
{
public:
    // The login name of the process's user; false (name empty) when it cannot be told.
    static bool GetUserName(std::string& name);
    // The running system's name, release numbers and version text; false (version empty)
    // when the system cannot tell them. Numbers missing from the release stay 0.
    static bool GetVersion(SystemVersion& version);
};

} // namespace platform
