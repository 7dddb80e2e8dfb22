#include "plFileLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

FileLock::FileLock(const std::string& path)
{
    if (path.empty())
        return;
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    int result;
    do {
        result = flock(fd, LOCK_EX);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        close(fd);
        return;
    }
    m_fd = fd;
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
