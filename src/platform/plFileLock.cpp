#include "plFileLock.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace platform {

FileLock::FileLock(const std::string& path)
{
    if (path.empty())
        return;
    const int fd = OpenLockFile(path, true);
    if (fd < 0)
        return;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= end) {
            close(fd);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    m_fd = fd;
}

int FileLock::OpenLockFile(const std::string& path, bool create)
{
    if (path.empty())
        return -1;
    const int fd = open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (create ? O_CREAT : 0), 0600);
    if (fd < 0)
        return -1;
    struct stat st{};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != getuid()) {
        close(fd);
        return -1;
    }
    return fd;
}

FileLock::~FileLock()
{
    if (m_fd >= 0)
        close(m_fd);   // closing the last descriptor releases the lock
}

std::string FileLock::MakeFileName(const std::string& name)
{
    std::string result = name;
    for (char& c : result) {
        if (c == '/' || c == '\\' || c == '\0')
            c = '_';
    }
    if (result.empty() || result[0] == '.')
        result.insert(result.begin(), '_');
    return result;
}

} // namespace platform
