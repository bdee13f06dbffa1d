// The log's look: the font size of both log windows and the colour schemes.
#include "log/appearance_steps.h"
#include "tests/log/log_bench.h"

#include "forms/user_input.h"

#include <gtest/gtest.h>

namespace velmora::log {
namespace {

using test::LogBench;
using test::PortBench;

TEST(AppearanceStepsTest, TheFontSizeStaysWithin2And100AndComesBackFromOutside)
{
    // Inside 2..100 an arrow steps by one and stops at the edge.
    EXPECT_EQ(fontSizeAfterArrow(100, true), 100);
    EXPECT_EQ(fontSizeAfterArrow(2, false), 2);
    EXPECT_EQ(fontSizeAfterArrow(8, true), 9);
    EXPECT_EQ(fontSizeAfterArrow(8, false), 7);
    // Outside the range, the arrow toward it moves by one, and the arrow away from it keeps the
    // size: 0 up gives 1, 150 down gives 149.
    EXPECT_EQ(fontSizeAfterArrow(0, true), 1);
    EXPECT_EQ(fontSizeAfterArrow(0, false), 0);
    EXPECT_EQ(fontSizeAfterArrow(150, false), 149);
    EXPECT_EQ(fontSizeAfterArrow(150, true), 150);
}

TEST(LogAppearanceTest, TheFontArrowsSizeBothLogWindowsAndShowTheSize)
{
    PortBench b;
    LogBench l(b);
    auto& w = b.form;
    w.Srift.user().clickArrow(true);
    w.Srift.user().clickArrow(true);
    // Two up presses reaching 10 put the starting size at 8.
    EXPECT_EQ(l.logAppearance.LogFontSize(), 10);
    EXPECT_EQ(w.SriftText.caption(), "10");
    EXPECT_EQ(w.MainWindow.font().size, 10);
    EXPECT_EQ(w.SecondWindow.font().size, 10);

    // Twenty down presses from 10 stop at the floor of 2.
    for (int i = 0; i < 20; ++i)
        w.Srift.user().clickArrow(false);
    EXPECT_EQ(w.SriftText.caption(), "2");
    EXPECT_EQ(w.MainWindow.font().size, 2);
}

TEST(LogAppearanceTest, SixPressesOfColorsStepThroughTheSchemesAndBack)
{
    PortBench b;
    LogBench l(b);
    auto& w = b.form;
    struct Expected
    {
        forms::Color background, text;
    };
    // Seven presses run through the six schemes and back to the first.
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
        // The tag counts presses modulo six: 1 to 5, then 0 on the sixth and 1 on the seventh.
        EXPECT_EQ(w.BTPalitra.tag(), press % 6);
        // These six fields take the scheme's background and text colours.
        for (const forms::Control* field : std::initializer_list<const forms::Control*>{
                 &w.MainWindow, &w.MainStrCmd, &w.AddStrCmd, &w.FastOldCmd, &w.OldCmdList,
                 &w.LBTail}) {
            SCOPED_TRACE(field->name());
            EXPECT_EQ(field->color(), e.background);
            EXPECT_EQ(field->font().color, e.text);
        }
        // The second log window and the log filter keep their own colours whatever the scheme.
        EXPECT_EQ(w.SecondWindow.color(), forms::colors::kInfoBk);
        EXPECT_EQ(w.FiltrLog.color(), forms::colors::kBtnFace);
    }
}

} // namespace
} // namespace velmora::log
