#pragma once
// A lock file held with flock for as long as the object lives: the layer's guard around
// steps that several processes must not interleave (named mutexes, shared memory).

#include <string>

namespace platform {

class FileLock
{
public:
    // Opens (creating when missing) the file and waits for an exclusive lock on it, at most
    // kWaitMs: a lock that stays held longer (a hung process of the user's) leaves the object
    // unlocked, and its owner goes on without the guarded step, instead of hanging for ever.
    // Once a wait ran out, later waits for the same file in this process try once and give
    // up at once, until the lock is seen free again: many guarded steps wait once in all.
    explicit FileLock(const std::string& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // False when the file could not be opened or locked.
    bool IsLocked() const { return m_fd >= 0; }

    // How long a lock is waited for.
    static constexpr int kWaitMs = 10000;

    // Opens a lock file for reading and writing, made with mode 0600 when missing and
    // `create` is set: never through a link, and only this user's regular file (never
    // blocking on a FIFO planted under the name). The descriptor, or -1.
    static int OpenLockFile(const std::string& path, bool create);

    // A file name made from a name of the system: characters that cannot stand in a file
    // name ("/", "\", NUL, leading ".") become "_".
    static std::string MakeFileName(const std::string& name);

private:
    int m_fd = -1;
};

} // namespace platform
