#include "vekTimer.h"

#include "plClock.h"

// One full turn of the 32-bit millisecond counter.
static const double kCounterPeriod = 4294967.296;

// The counter of this platform already ticks every millisecond or finer, so the finest
// resolution of mode 1 needs no change of a system setting.
vekTimer::vekTimer(int32_t mode)
    : m_mode(mode)
{
    Reset();
}

vekTimer::~vekTimer() = default;

void vekTimer::Reset()
{
    for (double& lap : m_laps)
        lap = 0.0;
    m_start = Now();
}

double vekTimer::GetElapsed() const
{
    return GetSpan(m_start, Now());
}

double vekTimer::GetElapsedHMS(int32_t& hours, int32_t& minutes, int32_t& seconds) const
{
    const double elapsed = GetElapsed();
    const int64_t whole = static_cast<int64_t>(elapsed);
    hours = static_cast<int32_t>(whole / 3600);
    minutes = static_cast<int32_t>(whole % 3600 / 60);
    seconds = static_cast<int32_t>(whole % 60);
    return elapsed;
}

int32_t vekTimer::Lap(int32_t index)
{
    if (index < 0 || index >= kLapCount)
        return -1;
    m_laps[index] = GetElapsed();
    return index;
}

double vekTimer::GetLap(int32_t index) const
{
    return index >= 0 && index < kLapCount ? m_laps[index] : 0.0;
}

void vekTimer::Delay(double seconds) const
{
    const double from = Now();
    while (GetSpan(from, Now()) < seconds)
    {
    }
}

double vekTimer::Now()
{
    return platform::Clock::TickCount() / 1000.0;
}

double vekTimer::GetSpan(double from, double to)
{
    return to < from ? to + kCounterPeriod - from : to - from;
}

void vekTimer::Sleep(int32_t milliseconds)
{
    platform::Clock::Sleep(milliseconds);
}
