#pragma once

#include "platform/event_wait.h"

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace velmora {
class Clock;
}

namespace velmora::forms {

class Form;
class Timer;

// Drives the timers of windows that no front end shows (velmora-run's), as the window's event
// loop drives them: a plain timer ticks once per interval while it is enabled; one that tells
// when it can next have work (Timer::wakeWhen) is asked before each wait, and the loop then
// sleeps until its port becomes readable (or writable, when it asks) or its delay has passed.
// A timer with nothing to do does not wake the process. While a tick leaves more to do at once
// (a stream filling the buffer), the next ones follow straight away, for a few milliseconds.
// A port whose other end has gone stays readable for ever: its timer is then woken slowly
// instead, until the port is closed or replaced.
class TimerLoop
{
public:
    TimerLoop(Clock& clock, EventWait& wait);
    ~TimerLoop();
    TimerLoop(const TimerLoop&) = delete;
    TimerLoop& operator=(const TimerLoop&) = delete;

    // Drives this window's timers from now on, until detach() or the loop's end.
    void attach(Form& form);
    void detach(Form& form);

    // Waits at most `longest` (none: as long as nothing is due) for a timer to fall due, a port
    // to become ready or `interrupt` to become readable, then runs the timers that are due.
    // Returns whether `interrupt` (a termination request, say) became readable; the loop does
    // not read from it.
    bool runOnce(std::optional<std::chrono::milliseconds> longest, int interrupt = -1);

    // A port with a hung-up descriptor is looked at this often.
    static constexpr std::chrono::milliseconds kHungUpPoll{500};
    // Ticks that have more to do at once follow each other for at most this long.
    static constexpr std::chrono::milliseconds kBurst{8};

private:
    struct Driven;

    // A timer's tick, and the ones that follow while there is more to do at once.
    void tick(Driven& driven);

    Clock& clock_;
    EventWait& wait_;
    std::vector<std::unique_ptr<Driven>> driven_;
};

} // namespace velmora::forms
