// The main window following a change of its size: widths by the layout rules, heights by the
// anchors.
#include "tests/support/program.h"

#include "forms/user_input.h"

#include <gtest/gtest.h>

namespace velmora::app {
namespace {

using test::Program;

// The size the window was designed at. Every design number in these tests is measured at 959 x
// 790, and dW below means the change from this width.
constexpr int kDesignWidth = 959;
constexpr int kDesignHeight = 790;

// Looks a control up by name so that the table test can list controls as strings. A name that
// finds nothing yields a default-constructed Bounds, so the expectation fails instead of
// dereferencing null.
forms::Bounds boundsOf(Program& p, const char* name)
{
    const forms::Control* control = p.window().find(name);
    return control == nullptr ? forms::Bounds{} : control->bounds();
}

// Resizes through the simulated user rather than by setting bounds, so the change takes the same
// path as a drag: the can-resize handler and the minimum size both apply.
void resize(Program& p, int width, int height = kDesignHeight)
{
    p.window().user().resize(width, height);
}

TEST(WindowLayoutTest, WideningBy70PixelsGivesTheWorkedExample)
{
    Program p;
    // With dW = 70 the expectations follow a = 70 / 7 = 10. Each of the five narrow macro columns
    // grows by a (89 to 99) and shifts by its index times a. The wide sixth column shifts by 5a to
    // 498 and grows by 2a to 221, so the grid's right edge moves by 7a, from 649 to 719. The
    // command line, Panel1 and MainWindow take the whole 70.
    resize(p, 1029);
    auto& w = p.window();
    EXPECT_EQ(w.width(), 1029);
    EXPECT_EQ(w.MainStrCmd.width(), 711);
    EXPECT_EQ(w.AddStrCmd.left(), 738);
    EXPECT_EQ(w.macroButtons[0]->width(), 99);
    EXPECT_EQ(w.macroButtons[40]->left(), 498);
    EXPECT_EQ(w.macroButtons[40]->width(), 221);
    EXPECT_EQ(w.macroButtons[40]->left() + w.macroButtons[40]->width(), 719);
    EXPECT_EQ(w.StaticText1.width(), 719);
    EXPECT_EQ(w.Panel1.width(), 1007);
    EXPECT_EQ(w.MainWindow.width(), 1007);
    EXPECT_EQ(w.BtInfo.left(), 946);
    // PStats keeps its right edge one pixel inside the log panel: 1007 - 1 - 268 = 738.
    EXPECT_EQ(w.PStats.left(), 738); // against the log panel's right edge
}

TEST(WindowLayoutTest, EveryRuleAtDesignWidthAndAfterAWidening)
{
    // One row per control: its full bounds at the design width, and its left and width after the
    // widening by 70; only those two are checked in the widened state.
    struct Case
    {
        const char* name;
        forms::Bounds atDesign; // after resizing back to the design width
        int left70, width70;    // after widening by 70 (a = 10)
    };
    const Case cases[] = {
        {"LogPanel", {4, 407, 937, 45}, 4, 1007},
        {"STLog", {8, 272, 641, 17}, 8, 711},
        {"StaticText3", {668, 272, 261, 17}, 738, 261},
        {"FiltrLog", {520, 4, 57, 19}, 520, 127},
        {"SriftText", {604, 4, 43, 17}, 674, 43},
        {"SendStart", {668, 32, 129, 33}, 738, 129},
        {"LPlus", {652, 4, 13, 24}, 722, 13},
        {"SaveF", {388, 48, 93, 17}, 458, 93},
        {"MainPanel", {4, 452, 937, 297}, 4, 1007},
        {"SecondWindow", {4, 28, 937, 375}, 4, 1007},
        {"FastOldCmd", {8, 24, 641, 241}, 8, 711}, // by the housekeeping tick
        {"Str1", {636, 8, 27, 17}, 706, 27},
        {"Str2", {916, 8, 27, 17}, 986, 27},
        {"Srift", {584, 0, 17, 24}, 654, 17},
        {"StartStop", {756, 0, 61, 25}, 826, 61},
        {"StartLog", {696, 0, 61, 25}, 766, 61},
        {"BTLog", {636, 0, 61, 25}, 706, 61},
        {"BTPalitra", {816, 0, 61, 25}, 886, 61},
        {"ListInc", {564, 32, 85, 33}, 634, 85},
        {"ListDec", {480, 32, 85, 33}, 550, 85},
        {"DelList", {388, 32, 93, 17}, 458, 93},
        {"EditAllCmd", {302, 32, 87, 33}, 372, 87},
        {"OldCommandsBT", {480, 32, 85, 33}, 550, 85},
        {"ButtonReadFile", {564, 32, 85, 33}, 634, 85},
        {"ButtonSend", {800, 32, 129, 33}, 870, 129},
        {"OldCmdList", {4, 72, 929, 193}, 4, 999},
        {"STListName", {8, 32, 289, 33}, 8, 359},
        {"ListNameEDT", {8, 32, 289, 32}, 8, 359},
        {"RBName", {668, 32, 113, 17}, 738, 113},
        {"RbData", {668, 48, 117, 17}, 738, 117},
        {"BtInfo", {876, 0, 61, 25}, 946, 61},
        {"CBLists", {8, 32, 289, 32}, 8, 359},
        {"LBTail", {668, 24, 261, 241}, 738, 261},
        {"STH1", {668, 72, 261, 17}, 738, 261},
        {"STH12", {668, 248, 261, 17}, 738, 261},
        {"Button1", {8, 72, 89, 25}, 8, 99},
        {"Button9", {96, 72, 89, 25}, 106, 99},
        {"Button17", {184, 72, 89, 25}, 204, 99},
        {"Button25", {272, 72, 89, 25}, 302, 99},
        {"Button33", {360, 72, 89, 25}, 400, 99},
        {"Button48", {448, 240, 201, 25}, 498, 221},
        {"Edit33", {360, 72, 89, 25}, 400, 99},
        {"Edit48", {448, 240, 201, 25}, 498, 221},
        {"StaticText1", {8, 272, 649, 17}, 8, 719},
        {"TimeOutAns", {428, 4, 89, 17}, 428, 89}, // no rule moves it
    };
    Program p;
    resize(p, kDesignWidth + 70);
    // The 10 ms advance lets the housekeeping tick run, which FastOldCmd's row needs, as
    // TheHousekeepingTickBringsTheDropDownToTheCommandLinesWidth shows.
    p.clock().advance(std::chrono::milliseconds(10));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(boundsOf(p, c.name).left, c.left70);
        EXPECT_EQ(boundsOf(p, c.name).width, c.width70);
    }
    // Going back must restore every control exactly, so the rules may leave no drift in either
    // direction; for example, the grid's a = 10 has to be undone in full.
    resize(p, kDesignWidth);
    p.clock().advance(std::chrono::milliseconds(10));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(boundsOf(p, c.name), c.atDesign);
    }
}

TEST(WindowLayoutTest, TheHousekeepingTickBringsTheDropDownToTheCommandLinesWidth)
{
    Program p;
    resize(p, kDesignWidth + 70);
    // Right after the resize the drop-down still has its design width of 641; only the tick below
    // brings it to 641 + 70.
    EXPECT_EQ(p.window().FastOldCmd.width(), 641);
    p.clock().advance(std::chrono::milliseconds(10));
    EXPECT_EQ(p.window().FastOldCmd.width(), 711);
}

TEST(WindowLayoutTest, WidenedByLessThanSevenPixelsTheMacroGridStays)
{
    // For dW from 1 to 6 the grid step a = dW / 7 is 0, so the macro buttons and StaticText1 keep
    // their design bounds. The command line, the controls right of it and MainWindow still take
    // the whole dW.
    for (int dW = 1; dW <= 6; ++dW) {
        SCOPED_TRACE(dW);
        Program p;
        resize(p, kDesignWidth + dW);
        auto& w = p.window();
        EXPECT_EQ(w.MainStrCmd.width(), 641 + dW);
        EXPECT_EQ(w.AddStrCmd.left(), 668 + dW);
        EXPECT_EQ(w.BtInfo.left(), 876 + dW);
        EXPECT_EQ(w.MainWindow.width(), 937 + dW);
        EXPECT_EQ(w.helpLines[0]->left(), 668 + dW);
        // Checks the corners of the grid: 0 and 8 start the first two columns, 39 ends the fifth,
        // and 40 and 47 start and end the wide sixth. For example, i = 39 gives {8 + 88*4, 72 +
        // 24*7, 89, 25} = {360, 240, 89, 25}.
        for (std::size_t i : {0u, 8u, 39u, 40u, 47u}) {
            EXPECT_EQ(w.macroButtons[i]->bounds(),
                      (forms::Bounds{8 + 88 * static_cast<int>(i / 8),
                                     72 + 24 * static_cast<int>(i % 8), i < 40 ? 89 : 201, 25}));
        }
        // 649 is the right edge of the design grid (448 + 201), which StaticText1's width tracks.
        EXPECT_EQ(w.StaticText1.width(), 649);
    }
}

// The rules themselves, below the narrowest width the window allows.
void liftMinimumSize(Program& p)
{
    // With a minimum of zero, a resize below the design width reaches the layout rules instead of
    // stopping at the minimum size.
    p.window().setMinimumSize(0, 0);
}

TEST(WindowLayoutTest, NarrowedBy13PixelsTheGridGivesUpOneSeventh)
{
    Program p;
    liftMinimumSize(p);
    // With dW = -13 the expectations give a = -1, that is, -13 / 7 truncated toward zero. Buttons
    // shrink from 89 to 88, column 1 moves to 95 and column 4 to 360 - 4 = 356, and the sixth
    // column moves to 448 - 5 = 443 at 201 - 2 = 199 wide. The grid therefore ends at 642 = 649 -
    // 7, while FiltrLog takes the full -13 (57 to 44).
    resize(p, kDesignWidth - 13);
    auto& w = p.window();
    EXPECT_EQ(w.MainStrCmd.width(), 628);
    EXPECT_EQ(w.AddStrCmd.left(), 655);
    EXPECT_EQ(w.macroButtons[0]->width(), 88);
    EXPECT_EQ(w.macroButtons[8]->left(), 95);
    EXPECT_EQ(w.macroButtons[32]->left(), 356);
    EXPECT_EQ(w.macroButtons[40]->left(), 443);
    EXPECT_EQ(w.macroButtons[40]->width(), 199);
    EXPECT_EQ(w.StaticText1.width(), 642);
    EXPECT_EQ(w.FiltrLog.width(), 44);
}

TEST(WindowLayoutTest, InCommandFileModeTheListNameEndsFourPixelsBeforeItsButton)
{
    Program p;
    // With a command file loaded, STListName's width follows 552 + dW. At the design width it
    // spans 8 to 560, four pixels short of ButtonReadFile at 564.
    p.loadCommandFile("A1\r\n");
    liftMinimumSize(p);
    // One Program serves all three widths in this order, so each step checks the rule after the
    // previous width as well as from the design.
    for (const int dW : {0, 70, -13}) {
        SCOPED_TRACE(dW);
        resize(p, kDesignWidth + dW + 1); // a change, so the rules run
        resize(p, kDesignWidth + dW);
        auto& w = p.window();
        EXPECT_EQ(w.STListName.width(), 552 + dW);
        EXPECT_EQ(w.ButtonReadFile.left() - (w.STListName.left() + w.STListName.width()), 4);
    }
}

TEST(WindowLayoutTest, GrowingTheHeightLengthensOnlyTheLogWindows)
{
    Program p;
    // Adding 200 to the height lengthens MainWindow and SecondWindow from 375 to 575. LogPanel and
    // MainPanel move down by 200 (407 to 607, 452 to 652) with their heights kept, while Panel1,
    // PStats and MainStrCmd keep their bounds.
    resize(p, kDesignWidth, kDesignHeight + 200);
    auto& w = p.window();
    EXPECT_EQ(w.MainWindow.bounds(), (forms::Bounds{4, 28, 937, 575}));
    EXPECT_EQ(w.SecondWindow.bounds(), (forms::Bounds{4, 28, 937, 575}));
    EXPECT_EQ(w.Panel1.bounds(), (forms::Bounds{4, 0, 937, 25}));
    EXPECT_EQ(w.LogPanel.bounds(), (forms::Bounds{4, 607, 937, 45}));
    EXPECT_EQ(w.MainPanel.bounds(), (forms::Bounds{4, 652, 937, 297}));
    EXPECT_EQ(w.PStats.bounds(), (forms::Bounds{668, 1, 268, 43}));
    EXPECT_EQ(w.MainStrCmd.bounds(), (forms::Bounds{8, 6, 641, 19}));

    // 1280 = 959 + 321 and 1024 = 790 + 234, so MainWindow becomes 937 + 321 = 1258 wide by 375 +
    // 234 = 609 high, and MainPanel's bottom moves from 749 down to 983.
    resize(p, kDesignWidth + 321, kDesignHeight + 234); // maximised on a 1280 x 1024 screen
    EXPECT_EQ(w.MainWindow.bounds(), (forms::Bounds{4, 28, 1258, 609}));
    EXPECT_EQ(w.MainPanel.top() + w.MainPanel.height(), 452 + 297 + 234);
    // PStats keeps its right edge one pixel inside LogPanel at this width too, here at 1258 - 1.
    EXPECT_EQ(w.PStats.left() + w.PStats.width(), w.LogPanel.width() - 1);

    resize(p, kDesignWidth, kDesignHeight);
    EXPECT_EQ(w.MainWindow.bounds(), (forms::Bounds{4, 28, 937, 375}));
    EXPECT_EQ(w.MainPanel.bounds(), (forms::Bounds{4, 452, 937, 297}));
}

TEST(WindowLayoutTest, TheWindowGetsNoSmallerThanItsMinimum)
{
    Program p;
    auto& w = p.window();
    // 200 x 100 is below the minimum in both directions, so the window stops at its minimum size
    // and the checks below describe the layout there.
    resize(p, 200, 100);
    EXPECT_EQ(w.width(), w.minimumWidth());
    EXPECT_EQ(w.height(), w.minimumHeight());
    EXPECT_GT(w.FiltrLog.width(), 20);
    EXPECT_GE(w.MainWindow.height(), 100);
    // Nothing on the top bar overlaps its neighbour.
    EXPECT_LE(w.TimeOutAns.left() + w.TimeOutAns.width(), w.FiltrLog.left());
    EXPECT_LE(w.FiltrLog.left() + w.FiltrLog.width(), w.Srift.left());
    // At the design width BTPalitra ends at 816 + 61 = 877 while BtInfo starts at 876, so one
    // pixel of overlap is allowed.
    EXPECT_LE(w.BTPalitra.left() + w.BTPalitra.width(), w.BtInfo.left() + 1);
    EXPECT_LE(w.BtInfo.left() + w.BtInfo.width(), w.Panel1.width());
}

TEST(WindowLayoutTest, AtItsNarrowestTheStatisticsLeaveTheSendingModesUncovered)
{
    Program p;
    auto& w = p.window();
    resize(p, 200);
    ASSERT_EQ(w.width(), w.minimumWidth());
    // The cyclic-sending check box, shown while a command file is loaded, reaches furthest.
    EXPECT_LE(w.InputMode.left() + w.CiklSend.left() + w.CiklSend.width(), w.PStats.left());
    EXPECT_LE(w.InputMode.left() + w.InputMode.width(), w.PStats.left());
    EXPECT_LE(w.PStats.left() + w.PStats.width(), w.LogPanel.width());
}

TEST(WindowLayoutTest, ASizeChangeBeforeStartUpRecordedTheDesignMovesNothing)
{
    Program::Options notStarted;
    notStarted.start = false;
    Program p{notStarted};
    // Calls the can-resize handler directly on a Program that has not started; the command line
    // must keep its design width of 641.
    p.main().FormCanResize(kDesignWidth + 70, kDesignHeight);
    EXPECT_EQ(p.window().MainStrCmd.width(), 641);
    p.start();
    // After start the same widening by 70 goes through the rules, giving 641 + 70.
    resize(p, kDesignWidth + 70);
    EXPECT_EQ(p.window().MainStrCmd.width(), 711);
}

} // namespace
} // namespace velmora::app
