#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace velmora {
struct LocalTime;
}

namespace velmora::sending {

inline constexpr std::int32_t kDayMs = 86'400'000;

// Milliseconds since local midnight, 0..86,399,999: the clock the period is measured on.
std::int32_t DayClock(const LocalTime& time);

// Milliseconds from `since` to `now` on the day clock. A `now` below `since` means the clock
// passed midnight (or was set back) in between: the day is added, so periodic sending goes on
// across midnight instead of pausing until the clock passes the last send time again.
std::int32_t msSince(std::int32_t since, std::int32_t now);

// The period field's text as milliseconds. The field takes only digits from the keyboard;
// anything else (an empty field, pasted text) is no period at all.
std::optional<std::int32_t> readPeriod(std::string_view text);

} // namespace velmora::sending
