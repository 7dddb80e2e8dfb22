#pragma once
// A busy flag within one thread (a re-entrancy guard); it excludes nothing between threads.

class vekLock
{
public:
    vekLock() = default;
    virtual ~vekLock();

    void Lock() { m_locked = true; }
    void Unlock() { m_locked = false; }
    bool IsLocked() const { return m_locked; }

private:
    bool m_locked = false;
};
