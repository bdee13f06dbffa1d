#pragma once

#include "forms/control.h"

#include <chrono>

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

private:
    std::chrono::milliseconds interval_;
};

} // namespace velmora::forms
