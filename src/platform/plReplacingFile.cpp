#include "plReplacingFile.h"

#include "plFileSystem.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

ReplacingFile::ReplacingFile(const std::string& target)
    : m_target(target)
{
    if (target.empty() || target.back() == '/')
        return;
    // Hidden and unique: mkostemp makes it with O_EXCL and mode 0600.
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string leaf = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string pattern = folder + "." + leaf + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        return;
    m_fd = fd;
    m_temporary = name.data();
}

ReplacingFile::~ReplacingFile()
{
    if (m_fd >= 0) {
        close(m_fd);
        unlink(m_temporary.c_str());
    }
}

bool ReplacingFile::Commit(unsigned mode)
{
    if (m_fd < 0)
        return false;
    mode_t bits = static_cast<mode_t>(FileSystem::UnderUmask(mode));
    struct stat replaced{};
    if (lstat(m_target.c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode) && replaced.st_uid == getuid())
        bits &= replaced.st_mode & 07777;
    bool done = fchmod(m_fd, bits) == 0;
    done = close(m_fd) == 0 && done;
    m_fd = -1;
    done = done && rename(m_temporary.c_str(), m_target.c_str()) == 0;
    if (!done)
        unlink(m_temporary.c_str());
    return done;
}

} // namespace platform
