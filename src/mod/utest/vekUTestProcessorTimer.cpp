/*
 * Reads the C library's processor clock as seconds; the stopwatch keeps one reading and subtracts
 * it from a later one.
 */
#include "vekUTestProcessorTimer.h"

#include <ctime>

vekUTestProcessorTimer::vekUTestProcessorTimer()
    : m_start(Now())
{
}

void vekUTestProcessorTimer::Reset()
{
    m_start = Now();
}

double vekUTestProcessorTimer::GetElapsed() const
{
    return Now() - m_start;
}

double vekUTestProcessorTimer::Now()
{
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}
