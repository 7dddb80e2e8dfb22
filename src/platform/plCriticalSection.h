#pragma once
// A lock between the threads of one process; the owning thread may enter it again.

#include <memory>

namespace platform {

class CriticalSection
{
public:
    CriticalSection();
    ~CriticalSection();
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;

    // Waits until the calling thread holds the lock.
    void Enter();
    // True when the calling thread holds the lock without waiting.
    bool TryEnter();
    // Gives back one level of Enter or successful TryEnter.
    void Leave();

private:
    struct Lock;
    std::unique_ptr<Lock> m_lock;
};

} // namespace platform
