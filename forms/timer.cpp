/*
 * Keeps a timer's interval and, when whoever drives the clock calls fire(), runs onTimer inside
 * the window's event boundary, but only while the timer is enabled.
 */
#include "forms/timer.h"

#include "forms/form.h"

namespace velmora::forms {

Timer::Timer(Form& form, Control* parent, std::string name, std::chrono::milliseconds interval,
             bool enabledAtStart)
    : Control(form, parent, ControlKind::Timer, std::move(name)), interval_(interval)
{
    // Starts hidden; only the enabled state decides whether fire() runs the handler.
    setVisible(false);
    setEnabled(enabledAtStart);
}

void Timer::setInterval(std::chrono::milliseconds interval)
{
    if (interval == interval_) return;
    interval_ = interval;
    notify(Property::TimerState);
}

void Timer::fire()
{
    if (!enabled() || !onTimer) return;
    form().boundary().run(onTimer);
}

} // namespace velmora::forms
