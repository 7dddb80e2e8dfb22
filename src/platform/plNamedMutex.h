#pragma once
// A mutex with a name that all processes of the user share. The mutex exists while some
// process has an object of that name; it is gone when the last one is destroyed or its
// process ends, however it ends.

#include <memory>
#include <string>

namespace platform {

class NamedMutex
{
public:
    // Creates the mutex, or opens it when it exists already; not owned afterwards.
    explicit NamedMutex(const std::string& name);
    ~NamedMutex();
    NamedMutex(const NamedMutex&) = delete;
    NamedMutex& operator=(const NamedMutex&) = delete;

    // False when the mutex could neither be created nor opened.
    bool IsValid() const { return m_fd >= 0; }
    // True when this object's construction made the mutex (it did not exist before).
    bool IsCreator() const { return m_created; }
    const std::string& GetName() const { return m_name; }

    // True while some process has a mutex of that name.
    static bool Exists(const std::string& name);

    // Waits without limit until the calling thread owns the mutex; false when it is not valid.
    // Ownership is recursive for the owning thread: each success needs its own Unlock.
    bool Lock();
    // True when the calling thread owns the mutex without waiting.
    bool TryLock();
    // Gives one level of ownership back; false when the calling thread does not own it.
    bool Unlock();

private:
    struct Ownership;

    std::string m_name;
    bool m_created = false;
    int m_fd = -1;                          // holds the shared lock that marks existence
    std::unique_ptr<Ownership> m_ownership; // the owning thread and the owner lock file
};

} // namespace platform
