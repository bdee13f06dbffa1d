/*
 * Folds a local time into milliseconds since Monday midnight, taking dayOfWeek 1 as Monday.
 */
#include "rx/week_clock.h"

namespace velmora::rx {

std::int32_t WeekClock(const LocalTime& time)
{
    return time.millisecond +
           1000 * (time.second + 60 * (time.minute + 60 * (time.hour + 24 * (time.dayOfWeek - 1))));
}

} // namespace velmora::rx
