#pragma once

#include "forms/observer.h"
#include "platform/clock.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace velmora::forms {
class Form;
class Timer;
} // namespace velmora::forms

namespace velmora::test {

// Time as the test lets it pass. advance() moves the clock forward and fires the timers of the
// attached windows that fall due, in order; sleep() (the program's blocking pause) moves it
// without firing anything, and a timer that fell due meanwhile fires once when the clock is
// next advanced, as a frozen window catches up. A timer that names a descriptor to wait on
// (wakeWhen) is told before a tick when that descriptor is readable (onReadable), as the event
// loop's notifier tells it.
class VirtualClock : public Clock
{
public:
    // Starts on Monday 14 December 2026, 10:00:00.000 local time.
    VirtualClock();
    ~VirtualClock() override;

    LocalTime now() override;
    void sleep(std::chrono::milliseconds duration) override;
    std::chrono::milliseconds monotonic() override
    {
        return std::chrono::milliseconds(monotonicMs_);
    }

    // Drives the timers of this window from now on.
    void attach(forms::Form& window);
    void advance(std::chrono::milliseconds duration);
    // Sets the wall clock to this local time without firing timers (the user changed the
    // system clock); timers keep their intervals.
    void set(int year, int month, int day, int hour, int minute, int second, int millisecond = 0);

    // Milliseconds since the clock's start.
    std::int64_t elapsedMs() const { return monotonicMs_; }

private:
    struct Driven;

    void schedule(Driven& driven);

    std::int64_t wallMs_; // local time, ms since 1970-01-01 00:00
    std::int64_t monotonicMs_ = 0;
    std::vector<std::unique_ptr<Driven>> timers_;
};

} // namespace velmora::test
