#include "forms/timer_loop.h"

#include "forms/form.h"
#include "forms/observer.h"
#include "forms/timer.h"
#include "platform/clock.h"

#include <algorithm>

namespace velmora::forms {

using namespace std::chrono_literals;
using std::chrono::milliseconds;

// One timer and what the loop knows of it: a plain timer's next tick; for one that tells when it
// can have work, the descriptors it waits on and whether its port hung up.
struct TimerLoop::Driven : ControlObserver
{
    Driven(Form& owner, Timer& driven, milliseconds now) : form(owner), timer(driven)
    {
        timer.setObserver(this);
        restart(now);
    }
    ~Driven() override { timer.setObserver(nullptr); }

    void propertyChanged(Property property) override
    {
        // Enabling a timer or changing its interval starts a new interval.
        if (property == Property::Enabled || property == Property::TimerState)
            restartPending = true;
    }
    void restart(milliseconds now)
    {
        dueAt = now + timer.interval();
        restartPending = false;
    }
    bool active() const { return timer.enabled() && timer.onTimer; }

    Form& form;
    Timer& timer;
    milliseconds dueAt{0}; // a plain timer's next tick
    bool restartPending = false;
    // When a waking timer asked to run. An earlier moment already asked for is kept when the
    // timer asks again: asking on every pass of a busy loop must not put it off for ever.
    std::optional<milliseconds> askedAt;
    int readable = -1; // the descriptors a waking timer waits on
    int writable = -1;
    int hungUp = -1;          // a descriptor found hung up, woken slowly
    bool sawReadable = false; // the last wait found its readable descriptor ready
};

TimerLoop::TimerLoop(Clock& clock, EventWait& wait) : clock_(clock), wait_(wait) {}

TimerLoop::~TimerLoop() = default;

void TimerLoop::attach(Form& form)
{
    for (Timer* timer : form.timers())
        driven_.push_back(std::make_unique<Driven>(form, *timer, clock_.monotonic()));
}

void TimerLoop::detach(Form& form)
{
    std::erase_if(driven_, [&form](const auto& driven) { return &driven->form == &form; });
}

bool TimerLoop::runOnce(std::optional<milliseconds> longest, int interrupt)
{
    milliseconds now = clock_.monotonic();
    std::optional<milliseconds> wakeAt;
    if (longest) wakeAt = now + std::max(*longest, 0ms);
    const auto earliest = [&wakeAt](milliseconds at) {
        if (!wakeAt || at < *wakeAt) wakeAt = at;
    };

    // What each timer waits for, asked now: any event before may have opened a port or filled a
    // buffer.
    std::vector<DescriptorWatch> watches;
    std::vector<Driven*> watchedBy;
    for (const auto& driven : driven_) {
        Driven& d = *driven;
        if (d.restartPending) d.restart(now);
        d.readable = d.writable = -1;
        d.sawReadable = false;
        if (!d.active()) {
            d.askedAt.reset();
            continue;
        }
        if (!d.timer.wakeWhen) {
            earliest(d.dueAt);
            continue;
        }
        const Timer::Wake wake = d.timer.wakeWhen();
        if (wake.descriptor != d.hungUp) d.hungUp = -1; // closed, or another port now
        d.readable = wake.descriptor == d.hungUp ? -1 : wake.descriptor;
        d.writable = wake.writable;
        std::optional<milliseconds> after = wake.after;
        if (d.hungUp >= 0 && !after) after = kHungUpPoll;
        if (after) {
            const milliseconds at = now + std::max(*after, 0ms);
            if (!d.askedAt || at < *d.askedAt) d.askedAt = at;
            earliest(*d.askedAt);
        } else {
            d.askedAt.reset();
        }
        if (d.readable >= 0) {
            watches.push_back({.descriptor = d.readable, .readable = true});
            watchedBy.push_back(&d);
        }
        if (d.writable >= 0) {
            watches.push_back({.descriptor = d.writable, .writable = true});
            watchedBy.push_back(&d);
        }
    }
    if (interrupt >= 0) {
        watches.push_back({.descriptor = interrupt, .readable = true});
        watchedBy.push_back(nullptr);
    }

    std::optional<milliseconds> timeout;
    if (wakeAt) timeout = std::max(*wakeAt - now, 0ms);
    wait_.wait(watches, timeout);
    now = clock_.monotonic();

    bool interrupted = false;
    std::vector<Driven*> due;
    for (std::size_t i = 0; i < watches.size(); ++i) {
        if (!watches[i].ready) continue;
        Driven* d = watchedBy[i];
        if (d == nullptr) {
            interrupted = true;
            continue;
        }
        if (watches[i].readable && watches[i].hungUp) d->hungUp = watches[i].descriptor;
        if (watches[i].readable) d->sawReadable = true;
        if (std::find(due.begin(), due.end(), d) == due.end()) due.push_back(d);
    }
    for (const auto& driven : driven_) {
        Driven& d = *driven;
        if (!d.active() || std::find(due.begin(), due.end(), &d) != due.end()) continue;
        const bool plainDue = !d.timer.wakeWhen && !d.restartPending && d.dueAt <= now;
        if (plainDue || (d.askedAt && *d.askedAt <= now)) due.push_back(&d);
    }
    // A tick may stop, restart or detach other timers: each is looked up again before it runs.
    for (Driven* d : due) {
        const bool stillDriven = std::any_of(driven_.begin(), driven_.end(),
                                             [d](const auto& driven) { return driven.get() == d; });
        if (stillDriven && d->active()) tick(*d);
    }
    return interrupted;
}

void TimerLoop::tick(Driven& d)
{
    if (!d.timer.wakeWhen) {
        // The next tick is due an interval after this one was, or after now when the loop fell
        // behind (a blocking pause): a frozen window catches up with one tick, not many.
        d.dueAt = std::max(d.dueAt + d.timer.interval(), clock_.monotonic());
        d.timer.fire();
        return;
    }
    d.askedAt.reset();
    // The tick's handler then knows the descriptor has something to read.
    if (d.sawReadable && d.timer.onReadable) d.timer.onReadable();
    d.sawReadable = false;
    const milliseconds started = clock_.monotonic();
    d.timer.fire();
    while (d.active() && clock_.monotonic() - started < kBurst) {
        const Timer::Wake wake = d.timer.wakeWhen();
        if (!wake.after || wake.after->count() > 0) break;
        d.timer.fire();
    }
}

} // namespace velmora::forms
