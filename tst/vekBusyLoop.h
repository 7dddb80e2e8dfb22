#pragma once
// Keeps the calling thread's processor busy for a while, for tests of processor times.

#include <chrono>

inline void BusyFor(int milliseconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    volatile double sink = 0.0;
    while (std::chrono::steady_clock::now() < end)
    {
        for (int i = 0; i < 1000; ++i)
            sink = sink + i * 0.5;
    }
}
