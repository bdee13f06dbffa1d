// The packet time-out and the arrows beside "TimeRX".
#include "rx/timeout_steps.h"
#include "tests/support/port_bench.h"

#include "forms/user_input.h"

#include <gtest/gtest.h>

namespace velmora::rx {
namespace {

using test::PortBench;

// Each case is one press of an arrow. The step is half the largest power of ten not above the
// value, and at least 1: 9 steps by 1, 10 and 99 by 5, 100 by 50, and 250000 by 50000. Going up
// stops at 100000, so 99999 and 250000 both land there. Going down stops at 0, and a negative
// value stays where it is, though up still adds 1. The case 123 to 173 shows that the step is
// added and not rounded onto the grid.
TEST(TimeoutStepsTest, TheTimeOutMovesByStepsThatGrowWithIt)
{
    struct Case
    {
        std::int32_t from;
        bool up;
        std::int32_t to;
    };
    const Case cases[] = {
        {0, true, 1},           {9, true, 10},          {10, true, 15},
        {95, true, 100},        {100, true, 150},       {950, true, 1000},
        {1000, true, 1500},     {9500, true, 10000},    {10000, true, 15000},
        {95000, true, 100000},  {99999, true, 100000},  {100000, true, 100000},
        {250000, true, 100000}, {7, true, 8},           {123, true, 173},
        {-5, true, -4},         {0, false, 0},          {-5, false, -5},
        {1, false, 0},          {9, false, 8},          {10, false, 5},
        {99, false, 94},        {100, false, 50},       {999, false, 949},
        {1000, false, 500},     {9999, false, 9499},    {10000, false, 5000},
        {99999, false, 94999},  {100000, false, 50000}, {250000, false, 200000},
        {5, true, 6},
    };
    for (const Case& c : cases) {
        // Names the value and the direction, so a failing case can be told apart among the others.
        SCOPED_TRACE(testing::Message() << c.from << (c.up ? " up" : " down"));
        EXPECT_EQ(rxTimeoutAfterArrow(c.from, c.up), c.to);
    }
}

// From 0 the steps land only on the grid 1..10, 15, 20 … 100, 150 … 1000 and so on. Index 0 holds
// 0 and indices 1..10 hold 1..10. The eighteen values from 15 to 100 then sit at 11..28, so index
// 11 is 15 and index 29 is 150.
TEST(TimeoutStepsTest, GoingUpFromZeroVisitsTheGridAndStopsAt100000)
{
    std::vector<std::int32_t> visited{0};
    while (visited.back() < 100000)
        visited.push_back(rxTimeoutAfterArrow(visited.back(), true));
    // 1..10, then 18 steps of five to 100, 18 of fifty, 18 of five hundred, 18 of five thousand.
    EXPECT_EQ(visited.size(), 1u + 10 + 18 + 18 + 18 + 18);
    EXPECT_EQ(visited[11], 15);
    EXPECT_EQ(visited[29], 150);
}

// A press on either arrow rewrites the label. Its background is yellow for any non-zero time-out
// and the form's own colour for zero, and a down press at 0 still leaves 0.
TEST(ReceiveTimeoutTest, TheTimeOutArrowsShowTheValueYellowUnlessItIsZero)
{
    PortBench b;
    auto& w = b.form;
    w.TimeOutRx.user().clickArrow(false);
    EXPECT_EQ(b.receive.RxTimeoutMs(), 0);
    EXPECT_EQ(w.TimeOutAns.caption(), "TimeRX: 0");
    EXPECT_EQ(w.TimeOutAns.color(), w.color());

    w.TimeOutRx.user().clickArrow(true);
    EXPECT_EQ(b.receive.RxTimeoutMs(), 1);
    EXPECT_EQ(w.TimeOutAns.caption(), "TimeRX: 1");
    EXPECT_EQ(w.TimeOutAns.color(), forms::colors::kYellow);

    w.TimeOutRx.user().clickArrow(false);
    EXPECT_EQ(w.TimeOutAns.caption(), "TimeRX: 0");
    EXPECT_EQ(w.TimeOutAns.color(), w.color());
}

// The down press leaves -3 unchanged but still repaints the label yellow, because -3 is not zero.
// The up press then adds 1, as it does for small values.
TEST(ReceiveTimeoutTest, ANegativeTimeOutTurnsYellowOnAnyPressThatLeavesItNonZero)
{
    PortBench b;
    auto& w = b.form;
    b.receive.setRxTimeoutMs(-3); // as a damaged settings file leaves it
    w.TimeOutRx.user().clickArrow(false);
    EXPECT_EQ(b.receive.RxTimeoutMs(), -3);
    EXPECT_EQ(w.TimeOutAns.color(), forms::colors::kYellow);
    w.TimeOutRx.user().clickArrow(true);
    EXPECT_EQ(w.TimeOutAns.caption(), "TimeRX: -2");
}

} // namespace
} // namespace velmora::rx
