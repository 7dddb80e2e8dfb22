/*
 * Keeps a platform mutex only when its construction gave a valid one, so after a failure the lock
 * methods answer false instead of using an unusable handle.
 */
#include "vekMutex.h"

#include "plNamedMutex.h"

vekMutex::vekMutex(const char* name)
    : m_name(name)
{
    auto mutex = std::make_unique<platform::NamedMutex>(m_name.GetString());
    if (!mutex->IsValid())
        return;
    m_created = mutex->IsCreator();
    m_handle = std::move(mutex);
}

vekMutex::~vekMutex() = default;

bool vekMutex::Exists(const char* name)
{
    return platform::NamedMutex::Exists(name != nullptr ? name : "");
}

bool vekMutex::Lock()
{
    return m_handle && m_handle->Lock();
}

bool vekMutex::TryLock()
{
    return m_handle && m_handle->TryLock();
}

bool vekMutex::Unlock()
{
    return m_handle && m_handle->Unlock();
}
