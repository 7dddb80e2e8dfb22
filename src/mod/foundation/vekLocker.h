#pragma once
// Sets a vekLock's busy flag for its own lifetime. Nesting does not count: an inner
// locker on the same lock clears the flag when it ends, also for the outer one.

class vekLock;

class vekLocker
{
public:
    explicit vekLocker(vekLock& lock);
    virtual ~vekLocker();
    vekLocker(const vekLocker&) = delete;
    vekLocker& operator=(const vekLocker&) = delete;

private:
    vekLock* m_lock;
};
