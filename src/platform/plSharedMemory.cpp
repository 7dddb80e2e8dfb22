#include "plSharedMemory.h"

#include "plFileLock.h"
#include "plFileSystem.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

// Every holder keeps a shared flock on the block's descriptor. Opening, creating and the
// last holder's removal run under one guard lock, so a block whose holders have all gone
// (also by a crash) is recognised and never handed out again.

namespace platform {

namespace {

const char* const kSharedMemoryGuardName = ".orvane-shm.guard";

std::string SystemName(const std::string& name)
{
    return "/orvane-" + FileLock::MakeFileName(name);
}

// Empty when there is no runtime folder; a guard on it is then never locked.
std::string GuardPath()
{
    std::string folder = FileSystem::GetRuntimeFolder();
    return folder.empty() ? std::string() : folder + kSharedMemoryGuardName;
}

// Opens an existing block; a block nobody holds any more is removed instead (-1).
int OpenLiveBlock(const std::string& systemName)
{
    int fd = shm_open(systemName.c_str(), O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
        shm_unlink(systemName.c_str());
        close(fd);
        return -1;
    }
    return fd;
}

} // namespace

SharedMemory::~SharedMemory()
{
    Close();
}

bool SharedMemory::Attach(int fd)
{
    struct stat st{};
    if (flock(fd, LOCK_SH | LOCK_NB) != 0 || fstat(fd, &st) != 0 || st.st_size <= 0) {
        close(fd);
        return false;
    }
    void* data = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (data == MAP_FAILED) {
        close(fd);
        return false;
    }
    m_fd = fd;
    m_data = data;
    m_length = static_cast<size_t>(st.st_size);
    return true;
}

bool SharedMemory::Open(const std::string& name)
{
    Close();
    FileLock guard(GuardPath());
    if (!guard.IsLocked())
        return false;
    std::string systemName = SystemName(name);
    int fd = OpenLiveBlock(systemName);
    if (fd < 0 || !Attach(fd))
        return false;
    m_systemName = systemName;
    return true;
}

bool SharedMemory::Create(const std::string& name, size_t length, bool& created)
{
    created = false;
    Close();
    if (length == 0)
        return false;
    FileLock guard(GuardPath());
    if (!guard.IsLocked())
        return false;
    std::string systemName = SystemName(name);
    int fd = OpenLiveBlock(systemName);
    if (fd < 0) {
        fd = shm_open(systemName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        if (ftruncate(fd, static_cast<off_t>(length)) != 0) {
            shm_unlink(systemName.c_str());
            close(fd);
            return false;
        }
        created = true;
    }
    if (!Attach(fd)) {
        if (created)
            shm_unlink(systemName.c_str());
        created = false;
        return false;
    }
    m_systemName = systemName;
    return true;
}

void SharedMemory::Close()
{
    if (!m_data)
        return;
    munmap(m_data, m_length);
    m_data = nullptr;
    m_length = 0;
    {
        FileLock guard(GuardPath());
        // The last holder can take the exclusive lock; it removes the name.
        if (guard.IsLocked() && flock(m_fd, LOCK_EX | LOCK_NB) == 0)
            shm_unlink(m_systemName.c_str());
        close(m_fd);
    }
    m_fd = -1;
    m_systemName.clear();
}

} // namespace platform
