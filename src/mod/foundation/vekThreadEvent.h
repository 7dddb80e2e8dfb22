#pragma once
// An unnamed auto-reset event between threads: Set signals it, and the one wait that
// sees the signal resets it. Not signalled after construction.

#include <cstdint>
#include <memory>

namespace platform { class AutoEvent; }

class vekThreadEvent
{
public:
    vekThreadEvent();
    ~vekThreadEvent();
    vekThreadEvent(const vekThreadEvent&) = delete;
    vekThreadEvent& operator=(const vekThreadEvent&) = delete;

    void Set();
    void Reset();
    // False when the event was signalled within the time (and is reset now); true when the
    // time ran out. A negative time waits without limit.
    bool Wait(int32_t milliseconds);

private:
    std::unique_ptr<platform::AutoEvent> m_event;
};
