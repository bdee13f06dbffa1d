#pragma once

#include <chrono>

namespace velmora {

struct LocalTime
{
    int year = 0;
    int month = 0;     // 1..12
    int day = 0;       // 1..31
    int dayOfWeek = 0; // 1 = Monday .. 7 = Sunday
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

// Local wall-clock time with milliseconds, and the blocking pause of the user-interface thread.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual LocalTime now() = 0;
    virtual void sleep(std::chrono::milliseconds duration) = 0;
    // Time that only moves forward, from an arbitrary start, whatever the user does to the
    // wall clock: for how long something has taken.
    virtual std::chrono::milliseconds monotonic() = 0;
};

} // namespace velmora
