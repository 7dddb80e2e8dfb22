#include "plClock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace platform {

namespace {

LocalTime FromTm(const std::tm& tm, int millisecond)
{
    LocalTime t;
    t.year = tm.tm_year + 1900;
    t.month = tm.tm_mon + 1;
    t.day = tm.tm_mday;
    t.hour = tm.tm_hour;
    t.minute = tm.tm_min;
    t.second = tm.tm_sec;
    t.millisecond = millisecond;
    t.weekday = tm.tm_wday;
    t.utcOffsetMinutes = static_cast<int>(tm.tm_gmtoff / 60);
    t.zoneKnown = tm.tm_zone != nullptr;
    return t;
}

} // namespace

uint32_t Clock::TickCount()
{
    return static_cast<uint32_t>(TickCount64());
}

uint64_t Clock::TickCount64()
{
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

int64_t Clock::Now()
{
    // The clock GetLocalTime reads: time() reads a coarser copy of it that lags by up to a
    // scheduler tick, so a second could start in one and not yet in the other.
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<int64_t>(ts.tv_sec);
}

int64_t Clock::NowMilliseconds()
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

LocalTime Clock::GetLocalTime()
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm tm{};
    time_t seconds = ts.tv_sec;
    if (!localtime_r(&seconds, &tm))
        return LocalTime();
    return FromTm(tm, static_cast<int>(ts.tv_nsec / 1000000));
}

LocalTime Clock::ToLocalTime(int64_t seconds)
{
    std::tm tm{};
    time_t t = static_cast<time_t>(seconds);
    if (!localtime_r(&t, &tm))
        return LocalTime();
    return FromTm(tm, 0);
}

void Clock::Sleep(int milliseconds)
{
    if (milliseconds <= 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace platform
