/*
 * Day-clock arithmetic and the period field's parsing that the period timer measures its sends
 * with.
 */
#include "sending/day_clock.h"

#include "platform/clock.h"

#include <algorithm>

namespace velmora::sending {

std::int32_t DayClock(const LocalTime& time)
{
    // E.g. 01:02:03.004 gives 3,600,000 + 120,000 + 3,000 + 4 = 3,723,004.
    return time.hour * 3'600'000 + time.minute * 60'000 + time.second * 1000 + time.millisecond;
}

std::int32_t msSince(std::int32_t since, std::int32_t now)
{
    const std::int32_t elapsed = now - since;
    // E.g. since 86,399,000, now 500: elapsed -86,398,500 becomes 1,500.
    return elapsed < 0 ? elapsed + kDayMs : elapsed;
}

std::optional<std::int32_t> readPeriod(std::string_view text)
{
    // Nine digits reach at most 999,999,999, under the int32 maximum.
    constexpr std::size_t kMostDigits = 9; // keeps the value inside 32 bits
    if (text.empty() || text.size() > kMostDigits) return std::nullopt;
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::int32_t period = 0;
    for (char c : text)
        period = period * 10 + (c - '0');
    return period;
}

} // namespace velmora::sending
