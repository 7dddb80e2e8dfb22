#include "plConfinedFolder.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

std::atomic<bool> s_walkOnly{false};

// The parts of a relative name; false for an absolute name or one with "..".
bool SplitName(const std::string& relative, std::vector<std::string>& parts)
{
    if (relative.empty() || relative[0] == '/')
        return false;
    size_t start = 0;
    while (start <= relative.size())
    {
        size_t end = relative.find('/', start);
        if (end == std::string::npos)
            end = relative.size();
        const std::string part = relative.substr(start, end - start);
        if (part == "..")
            return false;
        if (!part.empty() && part != ".")
            parts.push_back(part);
        start = end + 1;
    }
    return true;
}

long KernelOpen(int folder, const std::string& relative, int flags, unsigned mode)
{
    open_how how{};
    how.flags = static_cast<unsigned long long>(flags);
    how.mode = (flags & (O_CREAT | O_TMPFILE)) != 0 ? mode : 0;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    for (int attempt = 0;; ++attempt)
    {
        const long fd = syscall(SYS_openat2, folder, relative.c_str(), &how, sizeof how);
        // A rename elsewhere on the system during the lookup: tried again a few times.
        if (fd >= 0 || errno != EAGAIN || attempt == 8)
            return fd;
    }
}

// The name part by part: each folder opened without following a link, the last part with
// the flags. A link on the way is ELOOP as the kernel's resolution answers.
int Walk(int folder, const std::vector<std::string>& parts, int flags, unsigned mode)
{
    int current = folder;
    for (size_t i = 0; i + 1 < parts.size(); ++i)
    {
        const int next = openat(current, parts[i].c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        struct stat st{};
        const bool isFolder = next >= 0 && fstat(next, &st) == 0 && S_ISDIR(st.st_mode);
        const int error = next < 0 ? errno : S_ISLNK(st.st_mode) ? ELOOP : ENOTDIR;
        if (current != folder)
            close(current);
        if (!isFolder)
        {
            if (next >= 0)
                close(next);
            errno = error;
            return -1;
        }
        current = next;
    }
    const char* last = parts.empty() ? "." : parts.back().c_str();
    const int fd = openat(current, last, flags, static_cast<mode_t>(mode));
    const int error = errno;
    if (current != folder)
        close(current);
    errno = error;
    return fd;
}

} // namespace

ConfinedFolder::ConfinedFolder(const std::string& path)
{
    if (!path.empty())
        m_fd = open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    // Why the folder could not be opened (a folder removed or renamed meanwhile is missing),
    // told again by every open beneath it.
    m_error = m_fd >= 0 ? 0 : path.empty() ? ENOENT : errno;
}

ConfinedFolder::~ConfinedFolder()
{
    if (m_fd >= 0)
        close(m_fd);
}

void ConfinedFolder::SetWalkOnly(bool walk)
{
    s_walkOnly = walk;
}

int ConfinedFolder::Open(const std::string& relative, int flags, unsigned mode) const
{
    if (m_fd < 0)
    {
        errno = m_error;
        return -1;
    }
    std::vector<std::string> parts;
    if (!SplitName(relative, parts))
    {
        errno = EXDEV;
        return -1;
    }
    flags |= O_CLOEXEC;
    if (!s_walkOnly)
    {
        std::string joined;
        for (const std::string& part : parts)
            joined += (joined.empty() ? "" : "/") + part;
        // With O_PATH and O_NOFOLLOW the kernel would hand out a final link itself; without
        // O_NOFOLLOW it refuses any link at all (ELOOP).
        const int kernelFlags = (flags & O_PATH) != 0 ? flags & ~O_NOFOLLOW : flags | O_NOFOLLOW;
        const long fd = KernelOpen(m_fd, joined.empty() ? std::string(".") : joined, kernelFlags, mode);
        if (fd >= 0 || (errno != ENOSYS && errno != EPERM))
            return static_cast<int>(fd);
    }
    // O_PATH with O_NOFOLLOW opens a final link itself (and O_DIRECTORY would call it no
    // folder): it is opened as it is and refused as the kernel refuses it.
    const bool path = (flags & O_PATH) != 0;
    const int fd = Walk(m_fd, parts, path ? (flags | O_NOFOLLOW) & ~O_DIRECTORY : flags | O_NOFOLLOW, mode);
    struct stat st{};
    if (fd >= 0 && path && fstat(fd, &st) == 0 && (S_ISLNK(st.st_mode) || ((flags & O_DIRECTORY) != 0 && !S_ISDIR(st.st_mode))))
    {
        close(fd);
        errno = S_ISLNK(st.st_mode) ? ELOOP : ENOTDIR;
        return -1;
    }
    return fd;
}

int ConfinedFolder::OpenHolder(const std::string& relative, std::string& leaf) const
{
    leaf.clear();
    const size_t slash = relative.rfind('/');
    const std::string last = slash == std::string::npos ? relative : relative.substr(slash + 1);
    if (last.empty() || last == "." || last == "..")
    {
        errno = EINVAL;
        return -1;
    }
    const std::string holder = slash == std::string::npos ? std::string(".") : relative.substr(0, slash + 1);
    const int fd = Open(holder, O_PATH | O_DIRECTORY);
    if (fd >= 0)
        leaf = last;
    return fd;
}

} // namespace platform
