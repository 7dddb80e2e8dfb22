/*
 * Ties the busy flag to a scope, so early returns and exceptions clear it too; the lock must
 * outlive the locker.
 */
#include "vekLocker.h"

#include "vekLock.h"

vekLocker::vekLocker(vekLock& lock)
    : m_lock(&lock)
{
    m_lock->Lock();
}

vekLocker::~vekLocker()
{
    m_lock->Unlock();
}
