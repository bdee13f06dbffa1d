#include "qtview/timer_driver.h"

#include "forms/timer.h"

namespace velmora::qtview {

TimerDriver::TimerDriver(forms::Timer& timer, QObject* parent) : QObject(parent), timer_(timer)
{
    qtTimer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&qtTimer_, &QTimer::timeout, this, [this] { timer_.fire(); });
    timer_.setObserver(this);
    restart();
}

TimerDriver::~TimerDriver() { timer_.setObserver(nullptr); }

void TimerDriver::propertyChanged(forms::Property property)
{
    if (property == forms::Property::Enabled || property == forms::Property::TimerState) restart();
}

void TimerDriver::restart()
{
    if (timer_.enabled() && timer_.onTimer) {
        qtTimer_.start(static_cast<int>(timer_.interval().count()));
    } else {
        qtTimer_.stop();
    }
}

} // namespace velmora::qtview
