#pragma once
// A mutex with a name that every process of the user shares; marks state for other
// processes and serves the single-instance check (did this object create it?).

#include "vekString.h"

#include <memory>

namespace platform { class NamedMutex; }

class vekMutex
{
public:
    // Creates the named mutex, or opens it when it exists already; not owned afterwards.
    explicit vekMutex(const char* name);
    virtual ~vekMutex();
    vekMutex(const vekMutex&) = delete;
    vekMutex& operator=(const vekMutex&) = delete;

    // False when the mutex could be neither created nor opened.
    bool IsValid() const { return m_handle != nullptr; }
    // True when this object's construction made the mutex; false when it existed already
    // or creation failed.
    bool IsCreator() const { return m_created; }
    // True while some process has a mutex of that name.
    static bool Exists(const char* name);

    // Waits without limit; true when the calling thread owns the mutex. Ownership is
    // recursive for the owning thread: every success needs its own Unlock.
    bool Lock();
    // True when the calling thread owns the mutex without waiting.
    bool TryLock();
    // Gives back one level of ownership; false when the calling thread did not own it.
    bool Unlock();

private:
    vekString m_name;
    bool m_created = false;
    std::unique_ptr<platform::NamedMutex> m_handle;
};
