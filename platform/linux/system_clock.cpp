/*
 * Reads the wall clock as local-time fields, gives a steady millisecond count for measuring
 * intervals that wall-clock changes cannot disturb, and sleeps by blocking the calling thread.
 */
#include "platform/linux/system_clock.h"

#include <ctime>
#include <thread>

namespace velmora {

LocalTime SystemClock::now()
{
    timespec wall{};
    clock_gettime(CLOCK_REALTIME, &wall);
    tm local{};
    localtime_r(&wall.tv_sec, &local);
    LocalTime t;
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    // Sunday, 0 in tm, becomes 7, so days run from Monday 1 to Sunday 7.
    t.dayOfWeek = local.tm_wday == 0 ? 7 : local.tm_wday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    t.second = local.tm_sec;
    t.millisecond = static_cast<int>(wall.tv_nsec / 1'000'000);
    return t;
}

std::chrono::milliseconds SystemClock::monotonic()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

void SystemClock::sleep(std::chrono::milliseconds duration)
{
    std::this_thread::sleep_for(duration);
}

} // namespace velmora
