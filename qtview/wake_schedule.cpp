/*
 * Keeps one single-shot precise timer armed for the earliest moment that any key has asked for,
 * measured on a monotonic clock started at construction. ask and cancel change the per-key map and
 * then re-arm. fire takes out every entry due within kTogetherMs of now, re-arms for what is left,
 * and only then runs the wakes it took out.
 */
#include "qtview/wake_schedule.h"

#include <algorithm>
#include <vector>

namespace velmora::qtview {

WakeSchedule::WakeSchedule(QObject* parent) : QObject(parent)
{
    clock_.start();
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { fire(); });
}

void WakeSchedule::ask(Key key, int delayMs, std::function<void()> wake)
{
    // Negative delays count as zero.
    const qint64 at = clock_.elapsed() + std::max(delayMs, 0);
    auto found = asked_.find(key);
    // A later moment never replaces an earlier one: asking for 100 ms while 40 ms is pending keeps
    // 40.
    if (found != asked_.end() && found->second.atMs <= at) return;
    asked_[key] = Asked{at, std::move(wake)};
    arm();
}

void WakeSchedule::cancel(Key key)
{
    if (asked_.erase(key) > 0) arm();
}

int WakeSchedule::remainingMs(Key key) const
{
    const auto found = asked_.find(key);
    if (found == asked_.end()) return -1;
    return static_cast<int>(std::max<qint64>(found->second.atMs - clock_.elapsed(), 0));
}

void WakeSchedule::arm()
{
    if (asked_.empty()) {
        timer_.stop();
        return;
    }
    qint64 earliest = asked_.begin()->second.atMs;
    for (const auto& [key, asked] : asked_)
        earliest = std::min(earliest, asked.atMs);
    // An earliest moment already past starts the timer at zero.
    timer_.start(static_cast<int>(std::max<qint64>(earliest - clock_.elapsed(), 0)));
}

void WakeSchedule::fire()
{
    const qint64 until = clock_.elapsed() + kTogetherMs;
    std::vector<std::function<void()>> due;
    for (auto it = asked_.begin(); it != asked_.end();) {
        if (it->second.atMs <= until) {
            // Wakes are moved out and erased before any of them runs, so a wake that asks again
            // under its own key adds a fresh entry.
            due.push_back(std::move(it->second.wake));
            it = asked_.erase(it);
        } else {
            ++it;
        }
    }
    // A wake may ask again; the timer is armed for what is left before they run.
    arm();
    for (const auto& wake : due)
        wake();
}

} // namespace velmora::qtview
