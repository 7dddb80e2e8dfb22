#pragma once
// A word that tells whether the record holding it is still alive: ALIVE while it lives,
// DESTROYED once it has been destroyed.

#include <cstdint>

class vekObjectStamp
{
public:
    static constexpr int32_t ALIVE = 12345;
    static constexpr int32_t DESTROYED = 10001;

    vekObjectStamp() = default;
    vekObjectStamp(const vekObjectStamp&) = default;
    vekObjectStamp& operator=(const vekObjectStamp&) = default;
    ~vekObjectStamp();

    int32_t GetStamp() const { return m_stamp; }
    bool IsAlive() const { return m_stamp == ALIVE; }

private:
    volatile int32_t m_stamp = ALIVE;
};
