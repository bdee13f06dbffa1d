#include "qtview/timer_driver.h"

#include "forms/timer.h"
#include "qtview/wake_schedule.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <poll.h>

namespace velmora::qtview {

namespace {
constexpr int kHungUpPollMs = 500;
constexpr qint64 kBurstMs = 8;
} // namespace

TimerDriver::TimerDriver(forms::Timer& timer, WakeSchedule& wakes, QObject* parent)
    : QObject(parent), timer_(timer), wakes_(wakes)
{
    qtTimer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&qtTimer_, &QTimer::timeout, this, [this] { tick(); });
    if (timer_.wakeWhen) {
        if (auto* dispatcher = QAbstractEventDispatcher::instance()) {
            QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                             [this] { rearm(); });
        }
    }
    timer_.setObserver(this);
    restart();
}

TimerDriver::~TimerDriver()
{
    timer_.setObserver(nullptr);
    wakes_.cancel(this);
}

void TimerDriver::propertyChanged(forms::Property property)
{
    if (property == forms::Property::Enabled || property == forms::Property::TimerState) restart();
}

void TimerDriver::restart()
{
    if (timer_.wakeWhen) {
        rearm();
    } else if (timer_.enabled() && timer_.onTimer) {
        qtTimer_.start(static_cast<int>(timer_.interval().count()));
    } else {
        qtTimer_.stop();
    }
}

void TimerDriver::tick()
{
    if (!timer_.wakeWhen) {
        timer_.fire();
        return;
    }
    ticking_ = true;
    timer_.fire();
    // While there is more to do at once (a stream filling the buffer), the next ticks follow
    // straight away, for a few milliseconds at most, so the window is redrawn once for many
    // ticks instead of after each one.
    QElapsedTimer burst;
    burst.start();
    while (burst.elapsed() < kBurstMs && timer_.enabled() && timer_.onTimer) {
        const forms::Timer::Wake wake = timer_.wakeWhen();
        if (!wake.after || wake.after->count() > 0) break;
        timer_.fire();
    }
    ticking_ = false;
    rearm();
}

void TimerDriver::rearm()
{
    if (!timer_.wakeWhen) return; // a plain timer ticks at its interval
    if (!timer_.enabled() || !timer_.onTimer) {
        wakes_.cancel(this);
        watch(-1);
        watchWritable(-1);
        return;
    }
    const forms::Timer::Wake wake = timer_.wakeWhen();
    watch(wake.descriptor);
    watchWritable(wake.writable);

    std::optional<std::chrono::milliseconds> after = wake.after;
    if (hungUp_ && !after) after = std::chrono::milliseconds(kHungUpPollMs);
    if (!after) {
        wakes_.cancel(this);
        return;
    }
    const int delay = static_cast<int>(std::max(after->count(), std::chrono::milliseconds::rep{0}));
    // An earlier wake-up that is already asked for is kept.
    wakes_.ask(this, delay, [this] { tick(); });
}

namespace {

bool hungUp(int descriptor)
{
    pollfd status{descriptor, POLLIN, 0};
    return ::poll(&status, 1, 0) == 1 && (status.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

} // namespace

void TimerDriver::retire(std::unique_ptr<QSocketNotifier>& notifier)
{
    if (!notifier) return;
    // This may run inside the notifier's own signal: let the event loop delete it.
    notifier->setEnabled(false);
    notifier->disconnect(this);
    notifier.release()->deleteLater();
}

void TimerDriver::watch(int descriptor)
{
    if (descriptor == watched_) {
        // A port closed and opened again may have the same descriptor number: look again.
        if (hungUp_ && !hungUp(descriptor)) hungUp_ = false;
        if (notifier_) notifier_->setEnabled(!hungUp_);
        return;
    }
    retire(notifier_);
    watched_ = descriptor;
    hungUp_ = false;
    if (descriptor < 0) return;
    notifier_ = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, this,
                     [this] { portActivated(); });
}

void TimerDriver::watchWritable(int descriptor)
{
    if (descriptor == watchedWritable_) {
        if (writeNotifier_) writeNotifier_->setEnabled(true);
        return;
    }
    retire(writeNotifier_);
    watchedWritable_ = descriptor;
    if (descriptor < 0) return;
    writeNotifier_ = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Write);
    QObject::connect(writeNotifier_.get(), &QSocketNotifier::activated, this, [this] {
        // Once: the next tick says again whether it still waits for room.
        writeNotifier_->setEnabled(false);
        tick();
    });
}

void TimerDriver::portActivated()
{
    if (hungUp(watched_)) {
        // The device went away: its descriptor stays readable. Tick slowly until the program
        // closes or replaces the port.
        hungUp_ = true;
        if (notifier_) notifier_->setEnabled(false);
    }
    // The port reads from its driver only once told that there is something to read (or that
    // the device went away, which the read then finds).
    if (timer_.onReadable) timer_.onReadable();
    tick();
}

} // namespace velmora::qtview
