// The event loop of a program without a front end, driving a window's timers on real
// descriptors in the virtual clock's time.
#include "forms/form.h"
#include "forms/timer.h"
#include "forms/timer_loop.h"
#include "tests/support/virtual_event_wait.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace velmora::forms {
namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;

// Both ends of a pipe, closed at the end.
struct Pipe
{
    // Opens both ends non-blocking, so drain() stops as soon as the pipe is empty instead of
    // blocking the test.
    Pipe()
    {
        int ends[2];
        EXPECT_EQ(::pipe2(ends, O_NONBLOCK | O_CLOEXEC), 0);
        read = ends[0];
        write = ends[1];
    }
    ~Pipe()
    {
        // Each end is closed only while it still holds a descriptor, so a test that closes an end
        // itself and sets it to -1 (as the hang-up test does) avoids a second close.
        if (read >= 0) ::close(read);
        if (write >= 0) ::close(write);
    }
    void put() const { EXPECT_EQ(::write(write, "x", 1), 1); }
    void drain() const
    {
        char bytes[16];
        // Reads 16 bytes at a time until read returns 0 or fails; on the non-blocking empty pipe
        // it fails at once, which ends the loop.
        while (::read(read, bytes, sizeof bytes) > 0) {}
    }
    int read = -1;
    int write = -1;
};

class TimerLoopTest : public ::testing::Test
{
protected:
    // Adds a timer named T0, T1, … and gives it a handler that records the virtual clock's
    // milliseconds in ticks at the timer's creation index, so ticks[0] belongs to the first timer
    // made.
    Timer& timer(milliseconds interval, bool enabled)
    {
        Timer& t = window.add<Timer>(window, "T" + std::to_string(ticks.size()), interval, enabled);
        const std::size_t number = ticks.size();
        ticks.push_back({});
        // Captures the index, not a reference to the inner vector, because a later push_back on
        // ticks may move the inner vectors.
        t.onTimer = [this, number] { ticks[number].push_back(clock.elapsedMs()); };
        return t;
    }

    EventBoundary boundary{[](const std::string&) {}};
    Form window{boundary, "Window"};
    test::VirtualClock clock;
    test::VirtualEventWait wait{clock};
    // Declared after clock and wait because it is built from both; moving these members above them
    // would hand it unconstructed objects.
    TimerLoop loop{clock, wait};
    std::vector<std::vector<std::int64_t>> ticks; // each timer's ticks, in clock milliseconds
};

TEST_F(TimerLoopTest, APlainTimerTicksOncePerIntervalWhileItIsEnabled)
{
    Timer& t = timer(10ms, true);
    loop.attach(window);
    // With no timeout each pass waits in virtual time until the next due tick, so three passes
    // tick at 10, 20 and 30.
    for (int pass = 0; pass < 3; ++pass)
        loop.runOnce(std::nullopt);
    EXPECT_EQ(ticks[0], (std::vector<std::int64_t>{10, 20, 30}));

    t.setEnabled(false);
    // With the only timer disabled, the whole 100 ms passes, taking the clock from 30 to 130.
    loop.runOnce(100ms); // nothing to do: the whole time passes
    EXPECT_EQ(clock.elapsedMs(), 130);
    // Re-enabling counts the 10 ms from 130, so the tick comes at 140, not on the old 10 ms grid.
    t.setEnabled(true); // a new interval starts
    loop.runOnce(std::nullopt);
    EXPECT_EQ(ticks[0].back(), 140);
}

TEST_F(TimerLoopTest, AWakingTimerSleepsUntilItsDescriptorIsReadableOrItsDelayHasPassed)
{
    Pipe port;
    std::optional<milliseconds> after;
    Timer& t = timer(1ms, true);
    // Captures `after` by reference, so setting it below changes the next answer without a new
    // lambda.
    t.wakeWhen = [&] { return Timer::Wake{.descriptor = port.read, .after = after}; };
    loop.attach(window);

    loop.runOnce(50ms); // nothing readable, nothing due: no tick however often it is 1 ms
    EXPECT_TRUE(ticks[0].empty());
    EXPECT_EQ(wait.timeouts.back(), 50ms);

    port.put();
    // The readable pipe ends the wait before the 50 ms runs out, so the tick is stamped at the
    // clock's 50.
    loop.runOnce(50ms);
    EXPECT_EQ(ticks[0], (std::vector<std::int64_t>{50}));
    // Emptied so the descriptor is not still readable on the next pass.
    port.drain();

    after = 7ms;
    loop.runOnce(std::nullopt);
    // The 7 ms delay counts from 50, giving 57.
    EXPECT_EQ(ticks[0].back(), 57);
}

TEST_F(TimerLoopTest, AskingAgainOnEveryPassDoesNotPutAWakeOff)
{
    Timer& t = timer(1ms, true);
    t.wakeWhen = [] { return Timer::Wake{.descriptor = -1, .after = 10ms}; };
    loop.attach(window);
    // Passes that end early (another timer's work) ask it again each time.
    for (int pass = 0; pass < 4; ++pass)
        loop.runOnce(4ms);
    // The four 4 ms passes reach 16; had each ask restarted the 10 ms, no pass would reach a tick.
    // The single tick at 10 shows the delay runs from the first ask.
    EXPECT_EQ(ticks[0], (std::vector<std::int64_t>{10}));
}

TEST_F(TimerLoopTest, TicksWithMoreToDoAtOnceFollowEachOtherInOnePass)
{
    int waiting = 5; // bytes still waiting after each tick
    Timer& t = timer(1ms, true);
    // Replaces the recording handler, so ticks stays empty and only the countdown is observed.
    t.onTimer = [&] { --waiting; };
    t.wakeWhen = [&] {
        // A zero delay while bytes remain makes the timer due again at once; nullopt with no
        // descriptor leaves it nothing to wake for.
        return Timer::Wake{.descriptor = -1,
                           .after = waiting > 0 ? std::optional(0ms) : std::nullopt};
    };
    loop.attach(window);
    loop.runOnce(std::nullopt);
    EXPECT_EQ(waiting, 0);
    // Five ticks but a single recorded wait: the ticks due at 0 ms ran back to back without
    // waiting in between.
    EXPECT_EQ(wait.timeouts.size(), 1u);
}

TEST_F(TimerLoopTest, APortWhoseOtherEndWentIsWokenSlowlyNotOnEveryPass)
{
    Pipe port;
    Timer& t = timer(1ms, true);
    t.wakeWhen = [&] { return Timer::Wake{.descriptor = port.read, .after = std::nullopt}; };
    loop.attach(window);
    ::close(port.write);
    // Marked closed so the Pipe destructor does not close it again.
    port.write = -1;

    loop.runOnce(std::nullopt); // the hang-up wakes it once, at once
    EXPECT_EQ(ticks[0], (std::vector<std::int64_t>{0}));
    loop.runOnce(std::nullopt);
    loop.runOnce(std::nullopt);
    // After the first tick, the hang-up that stays readable wakes the timer only every 500 ms.
    EXPECT_EQ(ticks[0], (std::vector<std::int64_t>{0, 500, 1000}));
}

TEST_F(TimerLoopTest, ATimerAskingForRoomWakesWhenThePortCanTakeBytes)
{
    Pipe port;
    Timer& t = timer(1ms, true);
    t.wakeWhen = [&] {
        // Nothing to read and a 1000 ms delay, but the empty pipe can take bytes at once, so the
        // tick comes at 0.
        return Timer::Wake{.descriptor = -1, .after = 1000ms, .writable = port.write};
    };
    loop.attach(window);
    loop.runOnce(std::nullopt);
    EXPECT_EQ(ticks[0], (std::vector<std::int64_t>{0}));
}

TEST_F(TimerLoopTest, TheCallersDescriptorEndsTheWaitAndTimersWithNothingToDoStaySilent)
{
    Pipe request;
    // A disabled timer with a handler and an enabled one with no handler; neither may tick or
    // shorten the wait.
    timer(1ms, false);
    Timer& handlerless = window.add<Timer>(window, "NoHandler", 1ms, true);
    (void)handlerless;
    loop.attach(window);
    // Returns false when the caller's descriptor stays unreadable, after the full 20 ms.
    EXPECT_FALSE(loop.runOnce(20ms, request.read));
    EXPECT_EQ(wait.timeouts.back(), 20ms);
    request.put();
    EXPECT_TRUE(loop.runOnce(std::nullopt, request.read));
    EXPECT_TRUE(ticks[0].empty());
}

TEST_F(TimerLoopTest, ADetachedWindowsTimersNoLongerTick)
{
    timer(5ms, true);
    loop.attach(window);
    loop.runOnce(std::nullopt);
    // Still attached, the 20 ms would bring ticks at 10, 15, 20 and 25; detached, only the first
    // tick at 5 remains.
    loop.detach(window);
    loop.runOnce(20ms);
    EXPECT_EQ(ticks[0], (std::vector<std::int64_t>{5}));
}

} // namespace
} // namespace velmora::forms
