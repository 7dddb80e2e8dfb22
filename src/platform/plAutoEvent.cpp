/*
 * A flag under a mutex carries the signal, so a Set that comes before the Wait is not lost, and
 * several Sets before one Wait release just that one.
 */
#include "plAutoEvent.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace platform {

struct AutoEvent::State
{
    std::mutex mutex;
    std::condition_variable signalled;
    bool set = false;
};

AutoEvent::AutoEvent()
    : m_state(std::make_unique<State>())
{
}

AutoEvent::~AutoEvent() = default;

void AutoEvent::Set()
{
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->set = true;
    }
    m_state->signalled.notify_one();
}

void AutoEvent::Reset()
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->set = false;
}

bool AutoEvent::Wait(int milliseconds)
{
    std::unique_lock<std::mutex> lock(m_state->mutex);
    auto isSet = [this] { return m_state->set; };
    if (milliseconds < 0)
        m_state->signalled.wait(lock, isSet);
    else if (!m_state->signalled.wait_for(lock, std::chrono::milliseconds(milliseconds), isSet))
        return false;
    // Cleared under the same lock that saw it set, so no second waiter can take this signal.
    m_state->set = false;
    return true;
}

} // namespace platform
