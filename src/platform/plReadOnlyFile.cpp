/*
 * Opens a name once, keeps the descriptor only if Take finds a regular file behind it, and serves
 * reads from that descriptor until the destructor closes it.
 */
#include "plReadOnlyFile.h"

#include "plConfinedFolder.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

ReadOnlyFile::ReadOnlyFile(const std::string& path)
{
    if (path.empty()) {
        m_missing = true;
        return;
    }
    Take(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY));
}

ReadOnlyFile::ReadOnlyFile(const ConfinedFolder& folder, const std::string& relative)
{
    const int fd = folder.Open(relative, O_RDONLY | O_NONBLOCK | O_NOCTTY);
    // errno is still the open's here and Take reads it again next, so no call that may change it
    // can come between.
    m_outside = fd < 0 && (errno == ELOOP || errno == EXDEV);
    Take(fd);
}

void ReadOnlyFile::Take(int fd)
{
    if (fd < 0) {
        m_missing = errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG;
        return;
    }
    struct stat st{};
    // Regular files ignore O_NONBLOCK; it is cleared all the same, so reads behave as usual.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        // m_missing stays false, which tells a refused entry from an absent one.
        close(fd);
        return;
    }
    m_fd = fd;
}

long ReadOnlyFile::Read(void* buffer, unsigned long size) const
{
    if (m_fd < 0)
        return -1;
    // A signal that arrives before any byte was read gives EINTR; other errors end the loop with
    // -1.
    for (;;) {
        const ssize_t got = read(m_fd, buffer, size);
        if (got >= 0 || errno != EINTR)
            return static_cast<long>(got);
    }
}

ReadOnlyFile::~ReadOnlyFile()
{
    if (m_fd >= 0)
        close(m_fd);
}

} // namespace platform
