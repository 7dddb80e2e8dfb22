#pragma once
// A lock between the threads of this process; the thread that holds it may enter again,
// and leaves once for every entry.

#include <memory>

namespace platform { class CriticalSection; }

class vekThreadCriticalSection
{
public:
    vekThreadCriticalSection();
    virtual ~vekThreadCriticalSection();
    vekThreadCriticalSection(const vekThreadCriticalSection&) = delete;
    vekThreadCriticalSection& operator=(const vekThreadCriticalSection&) = delete;

    // Waits until the calling thread holds the section.
    void Enter();
    // True when the calling thread holds the section without waiting.
    bool TryEnter();
    // Gives back one entry; only the holding thread may call it.
    void Leave();

private:
    std::unique_ptr<platform::CriticalSection> m_section;
};
