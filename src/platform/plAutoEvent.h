#pragma once
// An auto-reset event between threads: Set signals it, and the one wait that sees the
// signal resets it.

#include <memory>

namespace platform {

class AutoEvent
{
public:
    AutoEvent();   // not signalled
    ~AutoEvent();
    AutoEvent(const AutoEvent&) = delete;
    AutoEvent& operator=(const AutoEvent&) = delete;

    void Set();
    void Reset();
    // Waits until the event is signalled (true, and the event is reset) or the time has
    // passed (false). A negative time waits without limit.
    bool Wait(int milliseconds);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace platform
