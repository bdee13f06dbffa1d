#pragma once

#include <cstdint>

namespace velmora::rx {

inline constexpr std::int32_t kLongestRxTimeoutMs = 100000;

// How the arrows beside "TimeRX" step the packet time-out: steps that grow with the value, 1
// below 10, 5 below 100, 50 below 1000, 500 below 10000, 5000 up to 100000. Going down takes
// the larger step at each boundary; 0 and below stay.
std::int32_t rxTimeoutAfterArrow(std::int32_t timeoutMs, bool up);

} // namespace velmora::rx
