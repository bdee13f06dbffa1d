// The shutdown sequence: every step runs whatever failed before it; closed by the user, the
// first close that cannot save everything keeps the window open and says what was lost, the
// second one ends; ended from outside, nothing waits for an answer.
#include "tests/support/connected.h"
#include "tests/support/program.h"
#include "tests/support/pty_peer.h"

#include "forms/user_input.h"
#include "settings/settings_record.h"
#include "text/windows1251.h"
#include "tx/texts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace velmora::app {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using text::literals::operator""_cp1251;
using test::Program;
using Lines = std::vector<std::string>;

std::string readBytes(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

std::int32_t savedPeriod(const Program& p)
{
    return settings::decodeSettings(readBytes(p.directory() / "CfgTerminal")).periodMs;
}

// A history that cannot be saved: the file failed to load (it is short), and the copy it must
// leave before it is replaced cannot be made, since a folder with something in it holds the
// copy's name. That stops even a program run as root.
void startWithAHistoryThatCannotBeSaved(Program& p)
{
    std::ofstream(p.directory() / "OldCmd", std::ios::binary) << std::string(100, '\0');
    fs::create_directory(p.directory() / "OldCmd.bak");
    std::ofstream(p.directory() / "OldCmd.bak" / "in the way") << "x";
    p.start();
    p.dialogs().messages.clear(); // the short file, told at start-up
}

const std::string kHistoryLost = "История команд не сохранена в OldCmd: "_cp1251;

TEST(ShutdownTest, AFailedStepNeverStopsTheStepsAfterIt)
{
    for (const bool fromOutside : {false, true}) {
        SCOPED_TRACE(fromOutside ? "ended from outside" : "closed by the user");
        Program p({.systemPorts = {}, .serial = Program::Serial::InMemory, .start = false});
        startWithAHistoryThatCannotBeSaved(p);
        p.window().PeriodTX.user().editText("250");

        const bool ended = fromOutside ? p.application().endOnRequest() : p.application().close();

        EXPECT_EQ(savedPeriod(p), 250); // the settings were saved all the same
        if (fromOutside) {
            EXPECT_TRUE(ended);
            EXPECT_TRUE(p.dialogs().messages.empty()); // no one may be there to answer
            ASSERT_EQ(p.dialogs().reports.size(), 1u);
            EXPECT_TRUE(p.dialogs().reports[0].starts_with(kHistoryLost));
        } else {
            EXPECT_FALSE(ended);
            ASSERT_EQ(p.dialogs().messages.size(), 1u);
            EXPECT_TRUE(p.dialogs().messages[0].starts_with(kHistoryLost));
            EXPECT_TRUE(p.window().visible());
        }
    }
}

TEST(ShutdownTest, ASecondCloseAfterAFailedOneEndsTheProgramSavingWhatItCan)
{
    Program p({.systemPorts = {}, .serial = Program::Serial::InMemory, .start = false});
    startWithAHistoryThatCannotBeSaved(p);
    ASSERT_FALSE(p.application().close());
    p.window().PeriodTX.user().editText("300");

    EXPECT_TRUE(p.application().close());
    EXPECT_FALSE(p.window().visible());
    EXPECT_EQ(p.dialogs().messages.size(), 1u); // told once, with the box
    ASSERT_EQ(p.dialogs().reports.size(), 1u);  // and noted again as it ends
    EXPECT_TRUE(p.dialogs().reports[0].starts_with(kHistoryLost));
    EXPECT_EQ(savedPeriod(p), 300);
}

// Told once, a failure ends the program at the next close; one not told yet keeps the window
// open again: a different one, or the same one after a save has worked since the first close.
TEST(ShutdownTest, AFailureNotToldYetKeepsTheWindowOpenAgain)
{
    {
        Program p({.systemPorts = {}, .serial = Program::Serial::InMemory, .start = false});
        startWithAHistoryThatCannotBeSaved(p);
        ASSERT_FALSE(p.application().close());
        // The history can be saved now, but the period field cannot be read.
        fs::remove_all(p.directory() / "OldCmd.bak");
        p.window().PeriodTX.setText("x");

        EXPECT_FALSE(p.application().close());
        ASSERT_EQ(p.dialogs().messages.size(), 2u);
        EXPECT_TRUE(p.dialogs().messages[1].starts_with("Настройки не сохранены"_cp1251));
        EXPECT_TRUE(p.window().visible());
    }
    {
        Program p({.systemPorts = {}, .serial = Program::Serial::InMemory, .start = false});
        startWithAHistoryThatCannotBeSaved(p);
        ASSERT_FALSE(p.application().close());
        auto& f = p.window();
        f.EditAllCmd.user().click();
        f.macroEdits[0]->user().type("saved since");
        f.EditAllCmd.user().click(); // the macros are saved

        EXPECT_FALSE(p.application().close());
        ASSERT_EQ(p.dialogs().messages.size(), 2u);
        EXPECT_TRUE(p.dialogs().messages[1].starts_with(kHistoryLost));
        EXPECT_TRUE(p.application().close()); // told now: the next close ends it
    }
}

// A device that never reads holds a long frame back; ending the program does not wait for it.
TEST(ShutdownTest, AFrameStillLeavingIsCutAndTheSettingsAreSaved)
{
    for (const bool fromOutside : {false, true}) {
        SCOPED_TRACE(fromOutside ? "ended from outside" : "closed by the user");
        test::PtyPeer peer;
        Program p({.systemPorts = {}, .serial = Program::Serial::Real});
        p.connectTo(peer.portPath());
        p.window().PeriodTX.user().editText("250");
        p.main().send.SendPortData(std::string(100'000, 'Z'));
        ASSERT_TRUE(p.main().send.SendBusy());

        const bool ended = fromOutside ? p.application().endOnRequest() : p.application().close();

        EXPECT_TRUE(ended);
        EXPECT_FALSE(p.main().send.SendBusy());
        const std::size_t sent = p.main().statistics.TxByteTotal();
        EXPECT_LT(sent, 100'000u);
        EXPECT_EQ(p.window().MainWindow.lines().back(), tx::cutFrameLogLine(sent, 100'001));
        EXPECT_EQ(peer.receiveWaiting(), std::string(sent, 'Z'));
        EXPECT_EQ(savedPeriod(p), 250);
        EXPECT_TRUE(p.dialogs().reports.empty());
    }
}

// Flow control or a dead line holds the port's output queue: a driver's close, which comes as
// the program ends, would wait for it (up to half a minute). Closing the window drops it first,
// whether the frame is still leaving or stopped before, and writes nothing more of it.
TEST(ShutdownTest, WhatAHeldLineKeepsInThePortIsDroppedSoTheEndWaitsForNothing)
{
    for (const bool stoppedBefore : {false, true}) {
        SCOPED_TRACE(stoppedBefore ? "the frame stopped before" : "the frame is leaving");
        test::Connected c;
        c.device.sendAtLineSpeed(c.p.clock());
        c.device.outputQueueSize = 32;
        c.device.lineStuck = true;
        c.enter(std::string(99, 'a'));
        if (stoppedBefore) c.p.clock().advance(2000ms);
        ASSERT_EQ(c.w().send.SendBusy(), !stoppedBefore);
        ASSERT_EQ(c.device.queuedOutput(), 32u);

        EXPECT_TRUE(c.p.application().close());

        EXPECT_EQ(c.device.queuedOutput(), 0u) << "nothing is left for the close to wait for";
        EXPECT_EQ(c.device.accepted, 32u);
        EXPECT_EQ(c.w().statistics.TxByteTotal(), 0u);
        EXPECT_EQ(c.log().back(), tx::cutFrameLogLine(0, 100));
    }
}

TEST(ShutdownTest, EndedFromOutsideAFieldThatIsNoNumberIsReportedAndTheRestIsSaved)
{
    Program p;
    p.window().FiltrLog.user().type("ERR");
    p.window().PeriodTX.setText("x");
    p.window().MainStrCmd.user().type("AT");

    EXPECT_TRUE(p.application().endOnRequest());
    EXPECT_TRUE(p.dialogs().messages.empty());
    EXPECT_EQ(
        p.dialogs().reports,
        Lines{"Настройки не сохранены в CfgTerminal: 'x' is not a valid integer value"_cp1251});
}

TEST(ShutdownTest, EndedFromOutsideUnsavedMacroEditsGoBesideTheMacroFileAndCanBeTakenBack)
{
    std::optional<Program> p;
    p.emplace();
    const std::string before = readBytes(p->directory() / "CmdConfig");
    auto& f = p->window();
    f.EditAllCmd.user().click();
    f.macroEdits[0]->user().type("kept aside");

    ASSERT_TRUE(p->application().endOnRequest());
    EXPECT_TRUE(p->dialogs().questions.empty());
    EXPECT_EQ(readBytes(p->directory() / "CmdConfig"), before); // a slip would not be lasting
    ASSERT_EQ(p->dialogs().reports.size(), 1u);
    EXPECT_NE(p->dialogs().reports[0].find("CmdConfig.unsaved"), std::string::npos);

    // Renamed to the macro file while the program is closed, it brings the edits back.
    const std::string unsaved = readBytes(p->directory() / "CmdConfig.unsaved");
    EXPECT_EQ(unsaved.size(), before.size()); // the macro file's own layout
    p.reset();
    Program next({.systemPorts = {}, .serial = Program::Serial::InMemory, .start = false});
    std::ofstream(next.directory() / "CmdConfig", std::ios::binary) << unsaved;
    next.start();
    EXPECT_TRUE(next.dialogs().messages.empty());
    EXPECT_EQ(next.main().MacroStore.GetMacroName(1, 1), "kept aside");
}

} // namespace
} // namespace velmora::app
