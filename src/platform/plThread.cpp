#include "plThread.h"

#include <future>
#include <system_error>
#include <thread>

namespace platform {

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
    try {
        handle->thread = std::thread([go, body = std::move(body)] {
            go.wait();
            body();
        });
    } catch (const std::system_error&) {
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

bool Thread::IsCurrent() const
{
    return m_handle && m_handle->thread.get_id() == std::this_thread::get_id();
}

} // namespace platform
