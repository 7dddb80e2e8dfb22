#pragma once
// A lock file held with flock for as long as the object lives: the layer's guard around
// steps that several processes must not interleave (named mutexes, shared memory).

#include <string>

namespace platform {

class FileLock
{
public:
    // Opens (creating when missing) the file and waits for an exclusive lock on it.
    explicit FileLock(const std::string& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // False when the file could not be opened or locked.
    bool IsLocked() const { return m_fd >= 0; }

    // A file name made from a name of the system: characters that cannot stand in a file
    // name ("/", "\", NUL, leading ".") become "_".
    static std::string MakeFileName(const std::string& name);

private:
    int m_fd = -1;
};

} // namespace platform
