#pragma once

#include "forms/observer.h"

#include <QObject>
#include <QTimer>
#include <memory>

class QSocketNotifier;

namespace velmora::forms {
class Timer;
}

namespace velmora::qtview {

class WakeSchedule;

// Drives one timer of the model from the Qt event loop. A plain timer ticks every interval;
// one that tells when it can next have work (Timer::wakeWhen) is asked each time before the
// loop waits, and the loop then sleeps until its port becomes readable (or, when the timer asks,
// writable) or its delay passes.
// A timer with nothing to do (disabled, or no handler) does not wake the process at all.
class TimerDriver : public QObject, public forms::ControlObserver
{
public:
    // A timer that tells when it can next have work wakes through `wakes`, with the window's
    // other timers that fall due at the same moment.
    TimerDriver(forms::Timer& timer, WakeSchedule& wakes, QObject* parent);
    ~TimerDriver() override;

    void propertyChanged(forms::Property property) override;

    // Arms the wake-ups the timer asks for now.
    void rearm();
    // After an event, which may have changed them; a tick of this timer arms them itself when
    // it ends.
    void eventHandled()
    {
        if (!ticking_) rearm();
    }

private:
    void restart();
    void tick();
    // Stops a notifier that is replaced or no longer needed.
    void retire(std::unique_ptr<QSocketNotifier>& notifier);
    void watch(int descriptor);
    // Wakes the timer when this descriptor can take bytes; -1: not at all.
    void watchWritable(int descriptor);
    void portActivated();

    forms::Timer& timer_;
    WakeSchedule& wakes_;
    QTimer qtTimer_; // a plain timer's interval
    std::unique_ptr<QSocketNotifier> notifier_;
    int watched_ = -1;
    std::unique_ptr<QSocketNotifier> writeNotifier_;
    int watchedWritable_ = -1;
    // A descriptor that reports a hang-up stays readable for ever; it is polled slowly instead
    // until the port is closed or replaced.
    bool hungUp_ = false;
    bool ticking_ = false;
};

} // namespace velmora::qtview
