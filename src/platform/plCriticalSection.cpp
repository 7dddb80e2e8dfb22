/*
 * Wraps a recursive mutex held through a pointer, so each enter that succeeds needs its own leave
 * from the same thread.
 */
#include "plCriticalSection.h"

#include <mutex>

namespace platform {

struct CriticalSection::Lock
{
    std::recursive_mutex mutex;
};

CriticalSection::CriticalSection()
    : m_lock(std::make_unique<Lock>())
{
}

CriticalSection::~CriticalSection() = default;

void CriticalSection::Enter()
{
    m_lock->mutex.lock();
}

bool CriticalSection::TryEnter()
{
    return m_lock->mutex.try_lock();
}

void CriticalSection::Leave()
{
    m_lock->mutex.unlock();
}

} // namespace platform
