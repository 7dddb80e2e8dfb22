#pragma once
// A worker thread that runs one function. The object must outlive the thread: its
// destructor neither waits for nor stops it.

#include <functional>
#include <memory>

namespace platform {

class Thread
{
public:
    Thread();
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Starts a new thread running `body`; an earlier run's handle is let go first. The body
    // begins only once this object holds the new thread's handle, so it may ask IsCurrent or
    // HasHandle of its own thread. False when the thread could not be created or `body` is empty.
    bool Start(std::function<void()> body);
    // Waits without limit for the running thread to end and lets its handle go; does nothing
    // when no thread was started or it was waited for already. Not from the thread itself.
    void Wait();
    // True between a successful Start and Wait.
    bool HasHandle() const;
    // True when the calling thread is this object's thread.
    bool IsCurrent() const;

private:
    struct Handle;
    std::unique_ptr<Handle> m_handle;
};

} // namespace platform
