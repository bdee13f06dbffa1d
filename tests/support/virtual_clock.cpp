#include "tests/support/virtual_clock.h"

#include "forms/form.h"
#include "forms/timer.h"

#include <algorithm>
#include <poll.h>

namespace velmora::test {

namespace {

std::int64_t localMs(int year, int month, int day, int hour, int minute, int second,
                     int millisecond)
{
    using namespace std::chrono;
    const sys_days date =
        year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                       std::chrono::day{static_cast<unsigned>(day)}};
    return date.time_since_epoch().count() * 86'400'000LL + hour * 3'600'000LL + minute * 60'000LL +
           second * 1'000LL + millisecond;
}

void tellIfReadable(forms::Timer& timer)
{
    if (!timer.onReadable || !timer.wakeWhen) return;
    const int descriptor = timer.wakeWhen().descriptor;
    if (descriptor < 0) return;
    pollfd state{descriptor, POLLIN, 0};
    if (::poll(&state, 1, 0) == 1) timer.onReadable();
}

} // namespace

// One timer of an attached window and when it is next due, kept up to date by watching it.
struct VirtualClock::Driven : forms::ControlObserver
{
    Driven(VirtualClock& owner, forms::Timer& driven) : clock(owner), timer(driven)
    {
        timer.setObserver(this);
        clock.schedule(*this);
    }
    ~Driven() override { timer.setObserver(nullptr); }

    void propertyChanged(forms::Property property) override
    {
        if (property == forms::Property::Enabled || property == forms::Property::TimerState)
            clock.schedule(*this);
    }

    VirtualClock& clock;
    forms::Timer& timer;
    std::int64_t dueMs = 0;
};

VirtualClock::VirtualClock() : wallMs_(localMs(2026, 12, 14, 10, 0, 0, 0)) {}

VirtualClock::~VirtualClock() = default;

LocalTime VirtualClock::now()
{
    using namespace std::chrono;
    const std::int64_t days =
        wallMs_ >= 0 ? wallMs_ / 86'400'000 : (wallMs_ - 86'399'999) / 86'400'000;
    const std::int64_t inDay = wallMs_ - days * 86'400'000;
    const sys_days date{std::chrono::days{days}};
    const year_month_day ymd{date};
    const weekday wd{date};
    LocalTime t;
    t.year = static_cast<int>(ymd.year());
    t.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    t.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    t.dayOfWeek = static_cast<int>(wd.iso_encoding());
    t.hour = static_cast<int>(inDay / 3'600'000);
    t.minute = static_cast<int>(inDay / 60'000 % 60);
    t.second = static_cast<int>(inDay / 1'000 % 60);
    t.millisecond = static_cast<int>(inDay % 1'000);
    return t;
}

void VirtualClock::sleep(std::chrono::milliseconds duration)
{
    wallMs_ += duration.count();
    monotonicMs_ += duration.count();
}

void VirtualClock::attach(forms::Form& window)
{
    for (forms::Timer* timer : window.timers())
        timers_.push_back(std::make_unique<Driven>(*this, *timer));
}

void VirtualClock::schedule(Driven& driven)
{
    driven.dueMs = monotonicMs_ + driven.timer.interval().count();
}

void VirtualClock::advance(std::chrono::milliseconds duration)
{
    const std::int64_t target = monotonicMs_ + duration.count();
    for (;;) {
        Driven* next = nullptr;
        for (const auto& driven : timers_) {
            if (!driven->timer.enabled() || !driven->timer.onTimer) continue;
            if (next == nullptr || driven->dueMs < next->dueMs) next = driven.get();
        }
        if (next == nullptr || next->dueMs > target) break;

        // A timer that fell due during a blocking pause fires once, now.
        const std::int64_t firedAt = std::max(next->dueMs, monotonicMs_);
        wallMs_ += firedAt - monotonicMs_;
        monotonicMs_ = firedAt;
        // The next tick is due before this one runs, so time advanced from inside the handler
        // (a message box's nested loop) ticks the timer again only when it falls due. A handler
        // that restarts its timer sets its own due time.
        next->dueMs = firedAt + next->timer.interval().count();
        tellIfReadable(next->timer);
        next->timer.fire();
    }
    // A handler that advanced the clock itself (inside a message box) may have passed the target.
    if (target > monotonicMs_) {
        wallMs_ += target - monotonicMs_;
        monotonicMs_ = target;
    }
}

void VirtualClock::set(int year, int month, int day, int hour, int minute, int second,
                       int millisecond)
{
    wallMs_ = localMs(year, month, day, hour, minute, second, millisecond);
}

} // namespace velmora::test
