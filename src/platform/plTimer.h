#pragma once
// A one-shot timer of the user-interface thread: its callback runs once on the message loop
// after the time, like any other message (never inside Start). Stop, a new Start or the
// timer's destruction cancels a callback not yet run. The callback may start the timer
// again or delete it.

#include <functional>
#include <memory>

namespace platform {

class Timer
{
public:
    Timer();
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Calls `callback` once after `milliseconds` (0 or less: at the loop's next turn); a
    // callback still waiting is cancelled.
    void Start(int milliseconds, std::function<void()> callback);
    void Stop();
    // True from Start until the callback runs or Stop.
    bool IsActive() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace platform
