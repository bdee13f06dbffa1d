/*
 * Moves the receive time-out by one arrow press. Going up adds a step chosen by the range the
 * value is in and stops at kLongestRxTimeoutMs; going down subtracts the step of the value's own
 * range.
 */
#include "rx/timeout_steps.h"

#include <algorithm>

namespace velmora::rx {

std::int32_t rxTimeoutAfterArrow(std::int32_t v, bool up)
{
    if (up) {
        std::int32_t next = v;
        if (v < 10) {
            next = v + 1;
        } else if (v < 100) {
            next = v + 5;
        } else if (v < 1000) {
            next = v + 50;
        } else if (v < 10000) {
            next = v + 500;
        } else if (v < kLongestRxTimeoutMs) {
            next = v + 5000;
        }
        return std::min(next, kLongestRxTimeoutMs);
    }
    if (v <= 0) return v;
    if (v <= 9) return v - 1;
    // 10 falls in this range, so a press down from 10 gives 5.
    if (v <= 99) return v - 5;
    if (v <= 999) return v - 50;
    if (v <= 9999) return v - 500;
    if (v <= 99999) return v - 5000;
    return v - 50000;
}

} // namespace velmora::rx
