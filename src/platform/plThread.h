#pragma once
// A worker thread that runs one function. The object must outlive the thread: its
// destructor neither waits for nor stops it.
//
// The one way this process and its plug-ins start a thread. What keeps state that threads
// share (the text blocks) hooks itself in with Watch: told before a thread is made, and once
// its body has returned (or the thread could not be made). A plug-in holds its own copy of
// this layer, so its threads tell its own hooks.

#include <functional>
#include <memory>
#include <vector>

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

    // The system's id of the calling thread.
    static long CurrentId();
    // Sends SIGTERM to the processes the thread `id` of this process started that have not
    // been collected yet (the commands of work left running on it as the process ends), and to
    // what they started in turn, and kills those still running a second later
    // (Process::EndWithItsOwn). Those in `spared` (the thread's children before the work
    // began) are left alone.
    static void EndChildrenOf(long id, const std::vector<long>& spared = {});
    // The ids of the processes the thread `id` of this process started that have not been
    // collected yet; empty when the system cannot tell.
    static std::vector<long> ChildrenOf(long id);

    // Starts a thread nobody waits for (it runs to its own end); false as Start.
    static bool StartDetached(std::function<void()> body);
    // Adds a pair of hooks told of every thread started from here on: `started` on the
    // starting thread before the new one exists, `ended` on the thread after its body (or on
    // the starting thread when it could not be made). Neither may be null; hooks stay.
    static void Watch(void (*started)(), void (*ended)());

private:
    struct Handle;
    std::unique_ptr<Handle> m_handle;
};

} // namespace platform
