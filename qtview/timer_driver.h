#pragma once

#include "forms/observer.h"

#include <QObject>
#include <QTimer>

namespace velmora::forms {
class Timer;
}

namespace velmora::qtview {

// Drives one timer of the model with a Qt timer of the same interval. A timer with nothing to
// do (disabled, or no handler) does not wake the process.
class TimerDriver : public QObject, public forms::ControlObserver
{
public:
    TimerDriver(forms::Timer& timer, QObject* parent);
    ~TimerDriver() override;

    void propertyChanged(forms::Property property) override;

private:
    void restart();

    forms::Timer& timer_;
    QTimer qtTimer_;
};

} // namespace velmora::qtview
