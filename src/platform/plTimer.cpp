/*
 * Runs a stored callback once from a single-shot QTimer. Start replaces callback and time
 * together, and the timeout handler empties the store before it calls, so a second timeout finds
 * nothing to run.
 */
#include "plTimer.h"

#include <QObject>
#include <QTimer>

#include <utility>

namespace platform {

struct Timer::Impl
{
    QTimer timer;
    std::function<void()> callback;
};

Timer::Timer()
    : m_impl(std::make_unique<Impl>())
{
    m_impl->timer.setSingleShot(true);
    Impl* impl = m_impl.get();
    QObject::connect(&impl->timer, &QTimer::timeout, [impl] {
        // Taken out first: the callback may start the timer again or delete it.
        std::function<void()> callback = std::move(impl->callback);
        impl->callback = nullptr;
        if (callback)
            callback();
    });
}

Timer::~Timer()
{
    Stop();
}

void Timer::Start(int milliseconds, std::function<void()> callback)
{
    m_impl->callback = std::move(callback);
    // Negative times are raised to 0, so -5 waits as long as 0 does.
    m_impl->timer.start(milliseconds > 0 ? milliseconds : 0);
}

void Timer::Stop()
{
    m_impl->timer.stop();
    m_impl->callback = nullptr;
}

bool Timer::IsActive() const
{
    return m_impl->timer.isActive();
}

} // namespace platform
