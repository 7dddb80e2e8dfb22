#include "plNamedMutex.h"

#include "plFileLock.h"
#include "plFileSystem.h"

#include <cerrno>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

// Every object holds a shared flock on "<name>.mutex" in the runtime folder; a process that
// can take an exclusive lock on it knows that nobody holds the mutex. The existence test and
// the creation run under one guard lock, so two processes never both see themselves as the
// creator. Ownership (Lock) is an exclusive flock on "<name>.owner" plus the owning thread.
// The last holder removes both files; after a crash they stay, unlocked, until the next
// holder uses them again or an existence test finds them unheld and removes them.

namespace platform {

namespace {

const char* const kGuardName = ".orvane-mutex.guard";

std::string LockFileBase(const std::string& folder, const std::string& name)
{
    return folder + FileLock::MakeFileName(name);
}

int FlockRetrying(int fd, int operation)
{
    int result;
    do {
        result = flock(fd, operation);
    } while (result != 0 && errno == EINTR);
    return result;
}

} // namespace

struct NamedMutex::Ownership
{
    std::mutex mutex;
    std::condition_variable changed;
    std::string mutexPath;      // the lock file that marks existence
    std::string path;           // the owner lock file
    int fd = -1;                // opened on first use
    std::thread::id owner;
    int count = 0;
    bool acquiring = false;     // a thread waits for the owner lock of another process

    bool OpenFile()
    {
        if (fd < 0)
            fd = FileLock::OpenLockFile(path, true);
        return fd >= 0;
    }
};

NamedMutex::NamedMutex(const std::string& name)
    : m_name(name)
    , m_ownership(std::make_unique<Ownership>())
{
    std::string folder = FileSystem::GetRuntimeFolder();
    if (folder.empty())
        return;
    std::string base = LockFileBase(folder, name);
    m_ownership->mutexPath = base + ".mutex";
    m_ownership->path = base + ".owner";

    FileLock guard(folder + kGuardName);
    if (!guard.IsLocked())
        return;
    int fd = FileLock::OpenLockFile(m_ownership->mutexPath, true);
    if (fd < 0)
        return;
    // Nobody else holds it when the exclusive lock is free; then keep it shared.
    m_created = flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (FlockRetrying(fd, LOCK_SH | LOCK_NB) != 0) {
        close(fd);
        m_created = false;
        return;
    }
    m_fd = fd;
}

NamedMutex::~NamedMutex()
{
    if (m_ownership->fd >= 0)
        close(m_ownership->fd);
    if (m_fd < 0)
        return;
    // The last holder takes its files away; nobody can open them meanwhile.
    std::string folder = FileSystem::GetRuntimeFolder();
    FileLock guard(folder.empty() ? std::string() : folder + kGuardName);
    if (guard.IsLocked() && flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
        unlink(m_ownership->mutexPath.c_str());
        unlink(m_ownership->path.c_str());
    }
    close(m_fd);
}

bool NamedMutex::Exists(const std::string& name)
{
    std::string folder = FileSystem::GetRuntimeFolder();
    if (folder.empty())
        return false;
    FileLock guard(folder + kGuardName);
    std::string base = LockFileBase(folder, name);
    int fd = FileLock::OpenLockFile(base + ".mutex", false);
    if (fd < 0)
        return false;
    bool held = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    if (!held && guard.IsLocked()) {
        // Left behind by a holder that crashed.
        unlink((base + ".mutex").c_str());
        unlink((base + ".owner").c_str());
    }
    close(fd);
    return held;
}

bool NamedMutex::Lock()
{
    if (!IsValid())
        return false;
    Ownership& o = *m_ownership;
    std::unique_lock<std::mutex> lock(o.mutex);
    std::thread::id me = std::this_thread::get_id();
    if (o.count > 0 && o.owner == me) {
        ++o.count;
        return true;
    }
    o.changed.wait(lock, [&o] { return o.count == 0 && !o.acquiring; });
    if (!o.OpenFile())
        return false;
    o.acquiring = true;
    lock.unlock();
    int result = FlockRetrying(o.fd, LOCK_EX);
    lock.lock();
    o.acquiring = false;
    if (result != 0) {
        o.changed.notify_all();
        return false;
    }
    o.owner = me;
    o.count = 1;
    return true;
}

bool NamedMutex::TryLock()
{
    if (!IsValid())
        return false;
    Ownership& o = *m_ownership;
    std::lock_guard<std::mutex> lock(o.mutex);
    std::thread::id me = std::this_thread::get_id();
    if (o.count > 0 && o.owner == me) {
        ++o.count;
        return true;
    }
    if (o.count > 0 || o.acquiring || !o.OpenFile())
        return false;
    if (flock(o.fd, LOCK_EX | LOCK_NB) != 0)
        return false;
    o.owner = me;
    o.count = 1;
    return true;
}

bool NamedMutex::Unlock()
{
    Ownership& o = *m_ownership;
    std::lock_guard<std::mutex> lock(o.mutex);
    if (o.count == 0 || o.owner != std::this_thread::get_id())
        return false;
    if (--o.count == 0) {
        flock(o.fd, LOCK_UN);
        o.changed.notify_all();
    }
    return true;
}

} // namespace platform
