// The main window as the start-up sequence leaves it.
#include "tests/support/program.h"

#include "platform/linux/temporary_file.h"

#include "text/windows1251.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace velmora::app {
namespace {

using namespace std::chrono_literals;
using text::literals::operator""_cp1251;
using test::Program;

// Checks the form's caption, its bounds, whether it is shown and its colour, then each of the four
// timers' interval and whether it runs at start.
TEST(StartupTest, WindowHasItsDesignCaptionSizeAndTimers)
{
    Program p;
    TForm1& w = p.main();

    EXPECT_EQ(w.form.caption(), "Velmora v1.07");
    EXPECT_EQ(w.form.bounds(), (forms::Bounds{0, 0, 959, 790}));
    EXPECT_TRUE(w.form.visible());
    EXPECT_EQ(w.form.color(), forms::colors::kBtnFace);

    // Holds a pointer rather than a copy, so each check reads the live timer on the form.
    struct TimerCase
    {
        forms::Timer* timer;
        std::chrono::milliseconds interval;
        bool enabled;
    };
    // TimerPeriod is the only one of the four that starts disabled; CheckConnect ticks once a
    // second, RxTimer and TimerPeriod every millisecond, CustomFunctions every 10 ms.
    for (const TimerCase& c :
         {TimerCase{&w.form.CheckConnect, 1000ms, true}, TimerCase{&w.form.RxTimer, 1ms, true},
          TimerCase{&w.form.TimerPeriod, 1ms, false},
          TimerCase{&w.form.CustomFunctions, 10ms, true}}) {
        // Puts the timer's name into any failure message, since the four cases otherwise fail with
        // identical text.
        SCOPED_TRACE(c.timer->name());
        EXPECT_EQ(c.timer->interval(), c.interval);
        EXPECT_EQ(c.timer->enabled(), c.enabled);
    }
}

TEST(StartupTest, ControlsStandAtTheirDesignPlaces)
{
    Program p;
    struct Case
    {
        const char* name;
        forms::Bounds bounds;
        bool visible;
    };
    // Bounds read left, top, width, height: the designLayout checks in the next test match
    // Button41's left of 448 and MainStrCmd's width of 641 from this table. Several controls share
    // a rectangle (SecondWindow and MainWindow, Edit41 and Button41, StaticText1 and STLog), and
    // in each pair only one is visible at start. The numbered ranges appear only by their first
    // and last member.
    const Case cases[] = {
        {"Panel1", {4, 0, 937, 25}, true},          {"MainWindow", {4, 28, 937, 375}, true},
        {"SecondWindow", {4, 28, 937, 375}, false}, {"LogPanel", {4, 406, 937, 45}, true},
        {"MainPanel", {4, 452, 937, 297}, true},    {"BTConnect", {0, 0, 65, 25}, true},
        {"ComPort", {128, 0, 61, 21}, true},        {"ComStopBits", {284, 0, 37, 21}, true},
        {"FiltrLog", {520, 4, 57, 19}, true},       {"BtInfo", {876, 0, 61, 25}, true},
        {"RBHEX", {64, 24, 49, 17}, true},          {"PeriodTX", {244, 24, 33, 19}, true},
        {"CiklSend", {284, 24, 189, 17}, false},    {"BTClrStat", {228, 12, 35, 21}, true},
        {"MainStrCmd", {8, 6, 641, 19}, true},      {"Str1", {636, 8, 27, 17}, true},
        {"AddStrCmd", {668, 6, 261, 19}, true},     {"STListName", {8, 32, 289, 33}, false},
        {"ListDec", {480, 32, 85, 33}, false},      {"ButtonSend", {800, 32, 129, 33}, true},
        {"Button1", {8, 72, 89, 25}, true},         {"Button8", {8, 240, 89, 25}, true},
        {"Button9", {96, 72, 89, 25}, true},        {"Button41", {448, 72, 201, 25}, true},
        {"Button48", {448, 240, 201, 25}, true},    {"Edit41", {448, 72, 201, 25}, false},
        {"STH1", {668, 72, 261, 17}, true},         {"STH12", {668, 248, 261, 17}, true},
        {"OldCmdList", {8, 72, 877, 193}, false},   {"FastOldCmd", {8, 24, 641, 241}, false},
        {"LBTail", {668, 24, 261, 241}, false},     {"STLog", {8, 272, 641, 17}, true},
        {"StaticText1", {8, 272, 641, 17}, false},  {"StaticText3", {668, 272, 261, 17}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const forms::Control* control = p.window().find(c.name);
        // An ASSERT inside this loop ends the whole test, so a missing control hides the checks of
        // every row after it.
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->bounds(), c.bounds);
        EXPECT_EQ(control->visible(), c.visible);
    }
}

TEST(StartupTest, StateAndCaptionsStartAsTheSequenceSetsThem)
{
    Program p;
    TForm1& w = p.main();

    EXPECT_EQ(w.statistics.MinPacketGap(), 2147483647);
    EXPECT_EQ(w.statistics.MaxPacketGap(), 0);
    EXPECT_EQ(w.logAppearance.LogFontSize(), 8);
    EXPECT_EQ(w.macroPanel.CurrentListIndex(), 1);
    EXPECT_FALSE(w.portLink.isOpen());
    // State 0 is the closed port at start; the watchdog tests expect 1 while a lost port is still
    // wanted.
    EXPECT_EQ(w.portLink.ConnectState(), 0);

    EXPECT_EQ(w.form.MinTimeWait.caption(), "MIN_T_W:  NA");
    EXPECT_EQ(w.form.MaxTimeWait.caption(), "MAX_T_W: NA");
    EXPECT_EQ(w.form.LRead.caption(), "Read: 0");
    EXPECT_EQ(w.form.LSend.caption(), "Send: 0");
    EXPECT_EQ(w.form.TimeOutAns.caption(), "TimeRX: 0");
    EXPECT_EQ(w.form.StaticText3.caption(), "TX: 0, RX: 0");
    // The expected caption goes through the _cp1251 literal, so the comparison is made on those
    // bytes and not on the source file's own text.
    EXPECT_EQ(w.form.STLog.caption(), "Запись в файл не ведётся"_cp1251);
    EXPECT_EQ(w.form.BTConnect.caption(), "Connect");
    EXPECT_EQ(w.form.AddStrCmd.text(), "$0D");
    EXPECT_EQ(w.form.PeriodTX.text(), "1000");

    // The arrows are drawn by the Symbol typeface.
    EXPECT_EQ(w.form.Str1.caption(), "\xAF");
    EXPECT_EQ(w.form.Str2.font().name, "Symbol");

    EXPECT_TRUE(w.form.BTConnect.focused());
    EXPECT_TRUE(w.form.RBASCII.checked());
    EXPECT_TRUE(w.form.RBManual.checked());
    EXPECT_TRUE(w.form.RBName.checked());
    EXPECT_EQ(w.form.BaudRate.text(), "1200");
    EXPECT_EQ(w.form.ComBits.text(), "8");
    EXPECT_EQ(w.form.ComStopBits.text(), "1");
    EXPECT_EQ(w.form.FiltrLog.color(), forms::colors::kBtnFace);
    EXPECT_EQ(w.form.MainWindow.color(), forms::colors::kBtnFace);
    EXPECT_EQ(w.form.ComPort.color(), forms::colors::kWindow);
    // The arrays are indexed from zero while tags count from one: macroButtons[47] carries tag 48,
    // and helpLines[11] carries tag 12.
    EXPECT_EQ(w.form.macroButtons[47]->tag(), 48);
    EXPECT_EQ(w.form.helpLines[11]->tag(), 12);
    EXPECT_TRUE(w.form.macroButtons[0]->showHint());
    // The layout keeps the design sizes. W0 equals the form's width of 959 from the first test,
    // and the two lookups match the left and width columns of the control table.
    EXPECT_EQ(w.designLayout.W0, 959);
    EXPECT_EQ(w.designLayout.x0("Button41"), 448);
    EXPECT_EQ(w.designLayout.w0("MainStrCmd"), 641);
}

// With no system ports listed, the port box falls back to COM1 to COM9. An item index of -1 and
// empty text mean none of them is chosen, and no dialog is raised about it.
TEST(StartupTest, FirstStartWithoutPortsOffersComOneToNineSilently)
{
    Program p;
    const std::vector<std::string> fallback{"COM1", "COM2", "COM3", "COM4", "COM5",
                                            "COM6", "COM7", "COM8", "COM9"};
    EXPECT_EQ(p.window().ComPort.items(), fallback);
    EXPECT_EQ(p.window().ComPort.itemIndex(), -1);
    EXPECT_EQ(p.window().ComPort.text(), "");
    EXPECT_TRUE(p.dialogs().messages.empty());
}

// Saves that were killed left their temporary files (up to 10 MB each): the start removes
// them without a word, but not the one a second Velmora in the same folder is writing now.
TEST(StartupTest, LeftoversOfKilledSavesGoAndASaveInProgressStays)
{
    // The start is held back so the leftover files can be in place before the start sequence looks
    // for them; p.start() below runs it.
    Program::Options options;
    options.start = false;
    Program p(options);
    // Four names follow one pattern: a leading dot, the state file's name (with .bak for the
    // backup), then the save marker and a suffix. The fifth is the old fixed name.
    const std::vector<std::string> leftovers = {
        ".CmdConfig.velmora-save.AAAAAAAAAAAA",
        ".OldCmd.velmora-save.BBBBBBBBBBBB",
        ".CfgTerminal.velmora-save.CCCCCCCCCCCC",
        ".CmdConfig.bak.velmora-save.DDDDDDDDDDDD",
        "CfgTerminal.tmp", // earlier versions' fixed name
    };
    // The names are relative, so the files are created in the current directory, the same place
    // the exists() checks look afterwards.
    for (const std::string& name : leftovers)
        std::ofstream(name) << "a save that never finished";
    // This object lives to the end of the test, so its file stays on disk while the start sequence
    // runs, just as a save still being written would.
    const TemporaryFile inProgress("CmdConfig", 0600);

    p.start();

    for (const std::string& name : leftovers)
        EXPECT_FALSE(std::filesystem::exists(name)) << name;
    EXPECT_TRUE(std::filesystem::exists(inProgress.path()));
    EXPECT_TRUE(p.dialogs().messages.empty());
}

} // namespace
} // namespace velmora::app
