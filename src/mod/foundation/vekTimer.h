#pragma once
// The system's stopwatch: seconds read from a millisecond counter that wraps after
// 4294967.296 seconds, with ten lap slots.

#include <cstdint>

class vekTimer
{
public:
    // Mode 1 asks for the finest timer resolution for the life of the timer; any other mode
    // leaves it alone. Starts the stopwatch.
    explicit vekTimer(int32_t mode = 0);
    ~vekTimer();

    // Clears the laps and restarts the stopwatch.
    void Reset();
    // Seconds since the start; never negative, also when the counter wrapped since.
    double GetElapsed() const;
    // Splits the whole elapsed seconds into hours, minutes and seconds; answers the elapsed seconds.
    double GetElapsedHMS(int32_t& hours, int32_t& minutes, int32_t& seconds) const;
    // Stores the elapsed seconds in lap `index` (0 to 9) and answers the index; an index
    // outside that range stores nothing and answers -1.
    int32_t Lap(int32_t index);
    // The stored lap; 0 for an index outside 0 to 9.
    double GetLap(int32_t index) const;
    // Busy-waits, without yielding, until that many seconds have passed.
    void Delay(double seconds) const;

    // The counter in seconds: 0 to 4294967.295, then 0 again.
    static double Now();
    // Seconds from reading `from` to the later reading `to`, across one wrap of the counter.
    static double GetSpan(double from, double to);
    // Suspends the calling thread; 0 or less only gives up the rest of its time slice.
    static void Sleep(int32_t milliseconds);

private:
    static const int32_t kLapCount = 10;

    [[maybe_unused]] int32_t m_mode; // kept as given; no reading depends on it
    double m_start = 0.0;
    double m_laps[kLapCount] = {};
};
