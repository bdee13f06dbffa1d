// The top bar's display controls: font size, colour schemes and the receive time-out.
#include "rx/display_steps.h"
#include "tests/support/program.h"

#include "forms/user_input.h"

#include <gtest/gtest.h>

namespace velmora::rx {
namespace {

using test::Program;

TEST(DisplayStepsTest, TheTimeOutMovesByStepsThatGrowWithIt)
{
    struct Case
    {
        std::int32_t from;
        bool up;
        std::int32_t to;
    };
    // The step depends on where the value lies. It is 1 below 10, and on the way up 5 from 10, 50
    // from 100, 500 from 1000 and 5000 from 10000. Going down, a value exactly on 10, 100, 1000 or
    // 10000 halves, as 100 to 50 shows. Any other value steps by half its decade, so 123 goes up
    // to 173 and 999 goes down to 949. Going up stops at 100000, even from 250000. Going down
    // stops at 0, and a negative value stays where it is, though going up still adds 1.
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
        SCOPED_TRACE(testing::Message() << c.from << (c.up ? " up" : " down"));
        EXPECT_EQ(rxTimeoutAfterArrow(c.from, c.up), c.to);
    }
}

TEST(DisplayStepsTest, GoingUpFromZeroVisitsTheGridAndStopsAt100000)
{
    // Starting from 0, the loop collects 1 + 10 + 4 × 18 = 83 values.
    std::vector<std::int32_t> visited{0};
    while (visited.back() < 100000)
        visited.push_back(rxTimeoutAfterArrow(visited.back(), true));
    // 1..10, then 18 steps of five to 100, 18 of fifty, 18 of five hundred, 18 of five thousand.
    EXPECT_EQ(visited.size(), 1u + 10 + 18 + 18 + 18 + 18);
    // Index 10 holds 10, so index 11 holds the first step of five, 15. Eighteen such steps reach
    // 100 at index 28, so index 29 holds 150.
    EXPECT_EQ(visited[11], 15);
    EXPECT_EQ(visited[29], 150);
}

TEST(DisplayStepsTest, TheFontSizeStaysWithin2And100AndComesBackFromOutside)
{
    // Values inside the range stop at 2 and 100. A value outside moves one step back toward the
    // range but never further away: 0 goes up to 1 but stays 0 going down, and 150 goes down to
    // 149 but stays 150 going up.
    EXPECT_EQ(fontSizeAfterArrow(100, true), 100);
    EXPECT_EQ(fontSizeAfterArrow(2, false), 2);
    EXPECT_EQ(fontSizeAfterArrow(8, true), 9);
    EXPECT_EQ(fontSizeAfterArrow(8, false), 7);
    EXPECT_EQ(fontSizeAfterArrow(0, true), 1);
    EXPECT_EQ(fontSizeAfterArrow(0, false), 0);
    EXPECT_EQ(fontSizeAfterArrow(150, false), 149);
    EXPECT_EQ(fontSizeAfterArrow(150, true), 150);
}

TEST(DisplaySettingsTest, TheFontArrowsSizeBothLogWindowsAndShowTheSize)
{
    Program p;
    auto& w = p.window();
    // Two presses giving 10 means the size starts at 8 and moves one point per press.
    w.Srift.user().clickArrow(true);
    w.Srift.user().clickArrow(true);
    EXPECT_EQ(p.main().logView.LogFontSize, 10);
    EXPECT_EQ(w.SriftText.caption(), "10");
    EXPECT_EQ(w.MainWindow.font().size, 10);
    EXPECT_EQ(w.SecondWindow.font().size, 10);

    // Twenty presses are more than enough to reach the floor of 2 from 10.
    for (int i = 0; i < 20; ++i)
        w.Srift.user().clickArrow(false);
    EXPECT_EQ(w.SriftText.caption(), "2");
    EXPECT_EQ(w.MainWindow.font().size, 2);
}

TEST(DisplaySettingsTest, SixPressesOfColorsStepThroughTheSchemesAndBack)
{
    Program p;
    auto& w = p.window();
    struct Expected
    {
        forms::Color background, text;
    };
    const Expected presses[] = {
        {forms::colors::kInactiveBorder, forms::colors::kWindowText},
        {forms::colors::kMenuBar, forms::colors::kWindowText},
        {forms::rgb(0, 255, 255), forms::colors::kWindowText},
        {forms::rgb(0, 0, 0), forms::rgb(0, 255, 0)},
        {forms::rgb(255, 0, 0), forms::rgb(0, 0, 255)}, // the fifth: blue on red
        {forms::colors::kWindow, forms::colors::kWindowText},
        {forms::colors::kInactiveBorder, forms::colors::kWindowText}, // round again
    };
    int press = 0;
    for (const Expected& e : presses) {
        SCOPED_TRACE(++press);
        w.BTPalitra.user().click();
        // The tag runs 1, 2, 3, 4, 5, 0, so the seventh press brings back tag 1 and the first
        // scheme.
        EXPECT_EQ(w.BTPalitra.tag(), press % 6);
        for (const forms::Control* field : std::initializer_list<const forms::Control*>{
                 &w.MainWindow, &w.MainStrCmd, &w.AddStrCmd, &w.FastOldCmd, &w.OldCmdList,
                 &w.LBTail}) {
            SCOPED_TRACE(field->name());
            EXPECT_EQ(field->color(), e.background);
            EXPECT_EQ(field->font().color, e.text);
        }
        // SecondWindow and FiltrLog keep their own colours through every scheme.
        EXPECT_EQ(w.SecondWindow.color(), forms::colors::kInfoBk);
        EXPECT_EQ(w.FiltrLog.color(), forms::colors::kBtnFace);
    }
}

TEST(DisplaySettingsTest, TheTimeOutArrowsShowTheValueYellowUnlessItIsZero)
{
    Program p;
    auto& w = p.window();
    // Going down from 0 leaves 0, which is shown in the window's own background colour, not
    // yellow.
    w.TimeOutRx.user().clickArrow(false);
    EXPECT_EQ(p.main().receive.RxTimeoutMs, 0);
    EXPECT_EQ(w.TimeOutAns.caption(), "TimeRX: 0");
    EXPECT_EQ(w.TimeOutAns.color(), w.color());

    w.TimeOutRx.user().clickArrow(true);
    EXPECT_EQ(p.main().receive.RxTimeoutMs, 1);
    EXPECT_EQ(w.TimeOutAns.caption(), "TimeRX: 1");
    EXPECT_EQ(w.TimeOutAns.color(), forms::colors::kYellow);

    w.TimeOutRx.user().clickArrow(false);
    EXPECT_EQ(w.TimeOutAns.caption(), "TimeRX: 0");
    EXPECT_EQ(w.TimeOutAns.color(), w.color());
}

TEST(DisplaySettingsTest, ANegativeTimeOutTurnsYellowOnAnyPressThatLeavesItNonZero)
{
    Program p;
    auto& w = p.window();
    // -3 stays -3 going down but is still non-zero, so the value turns yellow. Going up then adds
    // one and gives -2.
    p.main().receive.RxTimeoutMs = -3; // as a damaged settings file leaves it
    w.TimeOutRx.user().clickArrow(false);
    EXPECT_EQ(p.main().receive.RxTimeoutMs, -3);
    EXPECT_EQ(w.TimeOutAns.color(), forms::colors::kYellow);
    w.TimeOutRx.user().clickArrow(true);
    EXPECT_EQ(w.TimeOutAns.caption(), "TimeRX: -2");
}

} // namespace
} // namespace velmora::rx
