#pragma once

#include "platform/clock.h"

#include <cstdint>

namespace velmora::rx {

// Milliseconds since Monday 00:00:00.000 of the current week, local time: 0..604,799,999. It
// falls back to 0 at Monday midnight and follows every change of the system clock. All receive
// timing is measured on it.
std::int32_t WeekClock(const LocalTime& time);

} // namespace velmora::rx
