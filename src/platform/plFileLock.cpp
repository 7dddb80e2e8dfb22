#include "plFileLock.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace platform {

namespace {

// The lock files whose last wait ran out while another process kept them.
std::mutex s_heldLock;
std::set<std::string> s_held;

bool WasHeld(const std::string& path)
{
    std::lock_guard<std::mutex> guard(s_heldLock);
    return s_held.count(path) != 0;
}

void NoteHeld(const std::string& path, bool held)
{
    std::lock_guard<std::mutex> guard(s_heldLock);
    if (held)
        s_held.insert(path);
    else
        s_held.erase(path);
}

} // namespace

FileLock::FileLock(const std::string& path)
{
    if (path.empty())
        return;
    const int fd = OpenLockFile(path, true);
    if (fd < 0)
        return;
    // A lock another process kept through one whole wait is taken as kept by a hung process:
    // later waits for it try once and give up at once until it is seen free again, so a run
    // of guarded steps (a shutdown removing each of its markers) waits once, not once a step.
    const bool heldBefore = WasHeld(path);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(heldBefore ? 0 : kWaitMs);
    // Polled at first often (a lock is mostly held for moments), then every 100 ms.
    int pause = 1;
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= end) {
            if (errno == EWOULDBLOCK || errno == EINTR)
                NoteHeld(path, true);
            close(fd);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(pause));
        pause = std::min(pause * 2, 100);
    }
    if (heldBefore)
        NoteHeld(path, false);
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
