#include "plThread.h"

#include "plProcess.h"

#include <algorithm>
#include <csignal>
#include <fstream>
#include <future>
#include <mutex>
#include <string>
#include <sys/syscall.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform {

namespace
{

using Hook = std::pair<void (*)(), void (*)()>;
using Hooks = std::vector<Hook>;

struct Watchers
{
    std::mutex mutex;
    Hooks hooks;
};

// Never destroyed: a thread left running may end after the process's exit began.
Watchers& TheWatchers()
{
    static Watchers* const watchers = new Watchers;
    return *watchers;
}

Hooks TellStarted()
{
    Watchers& watchers = TheWatchers();
    Hooks hooks;
    {
        const std::lock_guard<std::mutex> lock(watchers.mutex);
        hooks = watchers.hooks;
    }
    for (const Hook& hook : hooks)
        hook.first();
    return hooks;
}

void TellEnded(const Hooks& hooks)
{
    for (auto hook = hooks.rbegin(); hook != hooks.rend(); ++hook)
        hook->second();
}

} // namespace

void Thread::Watch(void (*started)(), void (*ended)())
{
    Watchers& watchers = TheWatchers();
    const std::lock_guard<std::mutex> lock(watchers.mutex);
    watchers.hooks.emplace_back(started, ended);
}

bool Thread::StartDetached(std::function<void()> body)
{
    if (!body)
        return false;
    const Hooks hooks = TellStarted();
    try
    {
        std::thread(
            [hooks, body = std::move(body)]() mutable
            {
                body();
                body = nullptr; // what it holds goes before the thread stops counting
                TellEnded(hooks);
            })
            .detach();
    }
    catch (const std::system_error&)
    {
        TellEnded(hooks);
        return false;
    }
    return true;
}

struct Thread::Handle
{
    std::thread thread;
};

Thread::Thread() = default;

Thread::~Thread()
{
    if (m_handle && m_handle->thread.joinable())
        m_handle->thread.detach();
}

bool Thread::Start(std::function<void()> body)
{
    if (!body)
        return false;
    if (m_handle && m_handle->thread.joinable()) {
        if (IsCurrent())
            return false;
        m_handle->thread.detach();
    }
    // The body waits until this object holds the new thread's handle, so a body that asks
    // IsCurrent or HasHandle of its own object reads a handle that is no longer being written.
    std::promise<void> published;
    std::shared_future<void> go = published.get_future().share();
    auto handle = std::make_unique<Handle>();
    const Hooks hooks = TellStarted();
    try {
        handle->thread = std::thread(
            [go, hooks, body = std::move(body)]() mutable
            {
                go.wait();
                body();
                body = nullptr; // what it holds goes before the thread stops counting
                TellEnded(hooks);
            });
    } catch (const std::system_error&) {
        TellEnded(hooks);
        m_handle.reset();
        return false;
    }
    m_handle = std::move(handle);
    published.set_value();
    return true;
}

void Thread::Wait()
{
    if (!m_handle || !m_handle->thread.joinable() || IsCurrent())
        return;
    m_handle->thread.join();
    m_handle.reset();
}

bool Thread::HasHandle() const
{
    return m_handle && m_handle->thread.joinable();
}

long Thread::CurrentId()
{
    return static_cast<long>(gettid());
}

std::vector<long> Thread::ChildrenOf(long id)
{
    std::ifstream list("/proc/self/task/" + std::to_string(id) + "/children");
    std::vector<long> children;
    for (long child = 0; list >> child;)
        children.push_back(child);
    return children;
}

void Thread::EndChildrenOf(long id, const std::vector<long>& spared)
{
    // Held by a descriptor first, then looked up again: an id collected and given to another
    // process meanwhile is not among the thread's children any more. They end together, within
    // one grace.
    std::vector<int> held;
    std::vector<long> own;
    for (const long child : ChildrenOf(id))
    {
        if (std::find(spared.begin(), spared.end(), child) != spared.end())
            continue;
        const int descriptor = static_cast<int>(syscall(SYS_pidfd_open, static_cast<pid_t>(child), 0));
        if (descriptor < 0)
            continue;
        held.push_back(descriptor);
        const std::vector<long> still = ChildrenOf(id);
        if (std::find(still.begin(), still.end(), child) != still.end())
            own.push_back(child);
    }
    if (!own.empty())
        Process::EndWithItsOwn(own);
    for (const int descriptor : held)
        close(descriptor);
}

bool Thread::IsCurrent() const
{
    return m_handle && m_handle->thread.get_id() == std::this_thread::get_id();
}

} // namespace platform
