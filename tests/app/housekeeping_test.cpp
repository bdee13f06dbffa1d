// The 10 ms housekeeping tick.
#include "tests/support/program.h"

#include "forms/user_input.h"

#include <gtest/gtest.h>

namespace velmora::app {
namespace {

using namespace std::chrono_literals;
using test::Program;

TEST(HousekeepingTest, ALogOfMoreThanFiveThousandLinesIsEmptiedWithinOneTick)
{
    Program p;
    for (int i = 0; i < 5000; ++i)
        p.window().MainWindow.append("line");
    p.clock().advance(10ms);
    // Exactly 5000 lines is not more than five thousand, so the tick leaves them all; the 5001st
    // line crosses the bound, and the next tick empties the whole log rather than trimming it.
    EXPECT_EQ(p.window().MainWindow.lineCount(), 5000u);

    p.window().MainWindow.append("line 5001");
    p.clock().advance(10ms);
    EXPECT_EQ(p.window().MainWindow.lineCount(), 0u);
}

TEST(HousekeepingTest, ClockShowsTheLocalTimeToTheSecond)
{
    Program p;
    p.clock().set(2026, 12, 14, 9, 5, 3, 990);
    // Ten milliseconds past 09:05:03.990 crosses into the next second, so the caption must show
    // 09:05:04, zero-padded.
    p.clock().advance(10ms);
    EXPECT_EQ(p.window().TextTime.caption(), "09:05:04");
}

TEST(HousekeepingTest, CyclicSendingInPeriodModeKeepsThePeriodTimerRunning)
{
    Program p;
    TForm1& w = p.main();
    w.form.CiklSend.setChecked(true);
    w.form.RBPeriod.setChecked(true);
    // The timer is switched off by hand, so only the tick can have turned it back on.
    w.form.TimerPeriod.setEnabled(false);
    p.clock().advance(10ms);
    EXPECT_TRUE(w.form.TimerPeriod.enabled());

    w.form.CiklSend.setChecked(false);
    // With cyclic sending unchecked, the tick must leave the switched-off timer alone.
    w.form.TimerPeriod.setEnabled(false);
    p.clock().advance(10ms);
    EXPECT_FALSE(w.form.TimerPeriod.enabled());
}

TEST(HousekeepingTest, HistoryDropDownTakesTheWidthOfTheCommandLine)
{
    Program p;
    p.window().MainStrCmd.setWidth(700);
    p.clock().advance(10ms);
    EXPECT_EQ(p.window().FastOldCmd.width(), 700);
}

TEST(HousekeepingTest, ShutdownFinishesAndClosesTheWindow)
{
    Program p;
    // A true return means the shutdown ran to its end.
    EXPECT_TRUE(p.application().close());
    EXPECT_FALSE(p.window().visible());
}

} // namespace
} // namespace velmora::app
