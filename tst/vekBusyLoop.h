#pragma once
// Keeps the calling thread's processor busy for a while, for tests of processor times.
// It spins until this process has used that much processor time (not wall time), so a
// loaded machine does not shorten the work; a wall-time cap keeps it from hanging.

#include <chrono>
#include <ctime>

inline void BusyFor(int milliseconds)
{
    const std::clock_t start = std::clock();
    const std::clock_t needed = static_cast<std::clock_t>(milliseconds) * CLOCKS_PER_SEC / 1000;
    const auto cap = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds * 20);
    volatile double sink = 0.0;
    while (std::clock() - start < needed && std::chrono::steady_clock::now() < cap)
    {
        for (int i = 0; i < 1000; ++i)
            sink = sink + i * 0.5;
    }
}
