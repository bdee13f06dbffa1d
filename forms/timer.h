#pragma once

#include "forms/control.h"

#include <chrono>
#include <optional>

namespace velmora::forms {

// A periodic timer of a window. Whoever drives the clock (the front end's event loop, the
// tests' virtual clock) calls fire() once per interval while it is enabled; enabling it
// starts a new interval.
class Timer : public Control
{
public:
    Timer(Form& form, Control* parent, std::string name, std::chrono::milliseconds interval,
          bool enabledAtStart);

    std::chrono::milliseconds interval() const { return interval_; }
    void setInterval(std::chrono::milliseconds interval);

    // Runs the handler inside the event boundary, if the timer is enabled.
    void fire();

    Handler onTimer;

    // When a tick can next have something to do. A timer that sets wakeWhen is not ticked at
    // every interval by an event loop that can wait: the loop asks before it waits, and wakes
    // when the descriptor becomes readable or the delay has passed, whichever comes first.
    // Ticks themselves are unchanged; a clock that ticks every interval (the tests') ignores this.
    struct Wake
    {
        int descriptor = -1;                            // wake when readable; -1: none
        std::optional<std::chrono::milliseconds> after; // wake after this long; none: not by time
        int writable = -1; // wake when this descriptor can take bytes; -1: none
    };
    std::function<Wake()> wakeWhen;
    // Runs when the loop saw wakeWhen's descriptor readable, before the tick that wakes: the
    // tick's handler then knows the descriptor has something to read. A clock that cannot
    // tell does not run it.
    Handler onReadable;

private:
    std::chrono::milliseconds interval_;
};

} // namespace velmora::forms
