// The sending modes and the period timer, driven as a person drives them: the mode buttons,
// the period field, the command line, against a device held in memory and the virtual clock.
#include "tests/sending/sending_bench.h"

#include "forms/user_input.h"
#include "sending/day_clock.h"
#include "sending/texts.h"

#include <gtest/gtest.h>

namespace velmora::sending {
namespace {

using namespace std::chrono_literals;
using Lines = std::vector<std::string>;

// The times (ms since the clock started) at which the device received each frame.
struct SendTimes
{
    explicit SendTimes(ConnectedSendingBench& c) : c_(c) {}

    // Advances the clock a millisecond at a time, noting each new frame.
    void run(std::chrono::milliseconds duration)
    {
        for (auto ms = 0ms; ms < duration; ms += 1ms) {
            c_.s.b.clock.advance(1ms);
            while (seen_ < c_.device.written.size()) {
                const std::size_t end = c_.device.written.find('\r', seen_);
                if (end == std::string::npos) break;
                times.push_back(c_.s.b.clock.elapsedMs());
                frames.push_back(c_.device.written.substr(seen_, end - seen_));
                seen_ = end + 1;
            }
        }
    }

    std::vector<std::int64_t> gaps() const
    {
        std::vector<std::int64_t> result;
        for (std::size_t i = 1; i < times.size(); ++i)
            result.push_back(times[i] - times[i - 1]);
        return result;
    }

    std::vector<std::int64_t> times;
    Lines frames;

private:
    ConnectedSendingBench& c_;
    std::size_t seen_ = 0;
};

TEST(SendingModesTest, EachModeEnablesWhatItAllows)
{
    struct Case
    {
        std::string_view mode;
        bool listShowsHistory;
        bool commandList, sendStart, cyclic, periodTimer;
    };
    const Case cases[] = {
        {"RBManual", false, true, true, false, false},
        {"RBSel", false, true, false, false, false},
        {"RBAfterAns", false, true, true, true, false},
        {"RBAfterAns", true, false, true, true, false},
        {"RBPeriod", false, true, true, true, true},
        {"RBPeriod", true, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + (c.listShowsHistory ? " with the history listed" : ""));
        SendingBench s;
        auto& w = s.b.form;
        if (c.listShowsHistory) {
            s.loadCommandFile("A1\r\n");
            s.leaveCommandFile();
        }
        // Start from another mode, so that the button's click always runs.
        w.RBSel.user().click();
        if (c.mode == "RBSel") w.RBManual.user().click();
        w.find(c.mode)->user().click();
        EXPECT_EQ(w.OldCmdList.enabled(), c.commandList);
        EXPECT_EQ(w.SendStart.enabled(), c.sendStart);
        EXPECT_EQ(w.CiklSend.enabled(), c.cyclic);
        EXPECT_EQ(w.TimerPeriod.enabled(), c.periodTimer);
    }
}

TEST(SendingModesTest, NoModeButtonStopsThePeriodTimer)
{
    SendingBench s;
    auto& w = s.b.form;
    w.RBPeriod.user().click();
    for (auto* mode : {&w.RBManual, &w.RBSel, &w.RBAfterAns}) {
        mode->user().click();
        EXPECT_TRUE(w.TimerPeriod.enabled()) << mode->name();
    }
}

TEST(SendingModesTest, CheckingTheStoredModeFromCodeStartsPeriodicSending)
{
    // Start-up restores the saved mode by checking its button, which runs its click.
    ConnectedSendingBench c;
    c.s.b.form.MainStrCmd.setText("PING");
    c.s.b.form.RBPeriod.setChecked(true);
    EXPECT_TRUE(c.s.b.form.TimerPeriod.enabled());
    c.s.b.clock.advance(1ms);
    EXPECT_EQ(c.device.written, "PING\r"); // the first send needs no wait: nothing went before
}

TEST(SendingModesTest, PeriodSendsTheCommandLineEachPeriodPlusOneMillisecond)
{
    ConnectedSendingBench c;
    auto& w = c.s.b.form;
    w.MainStrCmd.setText("PING");
    w.RBPeriod.user().click();
    SendTimes sends(c);
    sends.run(3500ms);
    EXPECT_EQ(sends.frames, (Lines{"PING", "PING", "PING", "PING"}));
    EXPECT_EQ(sends.gaps(), (std::vector<std::int64_t>{1001, 1001, 1001}));
    EXPECT_EQ(w.LSend.caption(), "Send: 4");
}

// At 1200 baud a 100-byte line needs 834 ms, longer than the period: each line waits for the one
// before it to leave, and none is skipped.
TEST(SendingModesTest, APeriodShorterThanAFrameSendsEveryLineWholeAndInTurn)
{
    ConnectedSendingBench c;
    c.device.sendAtLineSpeed(c.s.b.clock);
    auto& w = c.s.b.form;
    w.AddStrCmd.user().editText("$0D");
    c.s.loadCommandFile(std::string(99, 'a') + "\r\n" + std::string(99, 'b') + "\r\n" +
                        std::string(99, 'c') + "\r\n");
    w.PeriodTX.setText("100");
    w.RBPeriod.user().click();

    c.s.b.clock.advance(1000ms);
    ASSERT_TRUE(c.s.b.send.SendBusy());
    EXPECT_FALSE(w.TimerPeriod.wakeWhen().after.has_value()) << "it sleeps while a frame leaves";
    c.s.b.clock.advance(2000ms);
    c.device.sendQueuedOutput();

    EXPECT_EQ(c.device.written, std::string(99, 'a') + "\r" + std::string(99, 'b') + "\r" +
                                    std::string(99, 'c') + "\r");
    EXPECT_EQ(w.LSend.caption(), "Send: 3");
}

TEST(SendingModesTest, PeriodZeroSendsOnEveryTickTheClockMovedOn)
{
    ConnectedSendingBench c;
    auto& w = c.s.b.form;
    w.PeriodTX.setText("0");
    w.MainStrCmd.setText("X");
    w.RBPeriod.user().click();
    SendTimes sends(c);
    sends.run(5ms);
    EXPECT_EQ(sends.frames.size(), 5u);
    EXPECT_EQ(sends.gaps(), (std::vector<std::int64_t>{1, 1, 1, 1}));
}

TEST(SendingModesTest, ClosingThePortStopsPeriodicSendingAndReopeningResumesAtOnce)
{
    ConnectedSendingBench c;
    auto& w = c.s.b.form;
    w.MainStrCmd.setText("PING");
    w.RBPeriod.user().click();
    SendTimes sends(c);
    sends.run(10ms);
    ASSERT_EQ(sends.frames.size(), 1u);

    w.BTConnect.user().click(); // disconnect
    sends.run(3000ms);
    EXPECT_EQ(sends.frames.size(), 1u);
    EXPECT_TRUE(c.s.b.dialogs.modalWindows.empty()); // no port-error window from the timer

    w.BTConnect.user().click(); // connect again
    sends.run(2ms);
    EXPECT_EQ(sends.frames.size(), 2u);
}

TEST(SendingModesTest, SwitchingAwayFromPeriodPausesTheSendsAndSwitchingBackResumesThem)
{
    ConnectedSendingBench c;
    auto& w = c.s.b.form;
    w.MainStrCmd.setText("PING");
    w.RBPeriod.user().click();
    SendTimes sends(c);
    sends.run(1500ms);
    ASSERT_EQ(sends.frames.size(), 2u);

    w.RBManual.user().click();
    sends.run(3000ms);
    EXPECT_EQ(sends.frames.size(), 2u);
    EXPECT_TRUE(w.TimerPeriod.enabled());

    w.RBPeriod.user().click();
    sends.run(1ms);
    EXPECT_EQ(sends.frames.size(), 3u);
}

TEST(SendingModesTest, AnEmptyOrPastedPeriodStopsTheSendsWithoutAMessage)
{
    ConnectedSendingBench c;
    auto& w = c.s.b.form;
    w.MainStrCmd.setText("PING");
    w.RBPeriod.user().click();
    SendTimes sends(c);
    sends.run(10ms);
    ASSERT_EQ(sends.frames.size(), 1u);

    w.PeriodTX.user().editText("");
    sends.run(2000ms);
    w.PeriodTX.user().editText("1O0"); // a letter O pasted among the digits
    sends.run(2000ms);
    EXPECT_EQ(sends.frames.size(), 1u);
    EXPECT_TRUE(c.s.b.dialogs.messages.empty());

    w.PeriodTX.user().editText("100");
    sends.run(1ms);
    EXPECT_EQ(sends.frames.size(), 2u);
}

TEST(SendingModesTest, ThePeriodFieldTakesOnlyDigitsAndBackspace)
{
    SendingBench s;
    auto& field = s.b.form.PeriodTX;
    field.user().editText("");
    field.user().type("1a2-3 .");
    EXPECT_EQ(field.text(), "123");
    field.user().type("\b");
    EXPECT_EQ(field.text(), "12");
    field.user().type("34567");
    EXPECT_EQ(field.text(), "12345"); // six digits cannot be entered
}

TEST(SendingModesTest, PeriodicSendingGoesOnAcrossMidnight)
{
    ConnectedSendingBench c;
    auto& w = c.s.b.form;
    c.s.b.clock.set(2026, 12, 14, 23, 59, 58, 0);
    w.MainStrCmd.setText("PING");
    w.RBPeriod.user().click();
    SendTimes sends(c);
    sends.run(4000ms);
    EXPECT_EQ(sends.frames.size(), 4u);
    EXPECT_EQ(sends.gaps(), (std::vector<std::int64_t>{1001, 1001, 1001}));
}

TEST(SendingModesTest, ThePeriodTimerWakesOnlyWhenASendCanFallDue)
{
    ConnectedSendingBench c;
    auto& w = c.s.b.form;
    const auto wake = [&] { return w.TimerPeriod.wakeWhen(); };
    EXPECT_FALSE(wake().after); // the Period mode is not chosen

    w.MainStrCmd.setText("PING");
    w.RBPeriod.user().click();
    EXPECT_EQ(wake().after, 0ms); // nothing sent yet: due at once
    c.s.b.clock.advance(1ms);
    ASSERT_EQ(c.device.written, "PING\r");
    EXPECT_EQ(wake().after, 1001ms); // more than the period after the send
    c.s.b.clock.advance(400ms);
    EXPECT_EQ(wake().after, 601ms);
    EXPECT_EQ(wake().descriptor, -1);

    w.RBManual.user().click();
    EXPECT_FALSE(wake().after);
    w.RBPeriod.user().click();
    w.BTConnect.user().click(); // the port closes
    EXPECT_FALSE(wake().after);
}

TEST(SendingModesTest, AfterAnswerWithoutAFileRepeatsTheCommandLineOnEveryAnswer)
{
    ConnectedSendingBench c;
    auto& w = c.s.b.form;
    w.RBAfterAns.user().click();
    c.s.b.enter("AT");
    for (int i = 0; i < 3; ++i) {
        c.device.arrive("OK\r\n");
        c.s.b.clock.advance(2ms);
    }
    EXPECT_EQ(c.device.written, "AT\rAT\rAT\rAT\r");
}

// A scripted run holds the after-answer step until the answer it expects has come.
TEST(SendingModesTest, AnAnswerTheRunDoesNotAcceptSendsNothing)
{
    ConnectedSendingBench c;
    auto& w = c.s.b.form;
    std::string heard;
    c.s.b.receive.bytesRead = [&](std::span<const std::uint8_t> bytes) {
        heard.append(bytes.begin(), bytes.end());
    };
    c.s.b.engine.answerAccepted = [&] { return heard.find("OK") != std::string::npos; };
    w.RBAfterAns.user().click();
    c.s.b.enter("AT");
    c.device.arrive("BUSY\r\n");
    c.s.b.clock.advance(2ms);
    EXPECT_EQ(c.device.written, "AT\r");
    c.device.arrive("OK\r\n");
    c.s.b.clock.advance(2ms);
    EXPECT_EQ(c.device.written, "AT\rAT\r");
}

} // namespace
} // namespace velmora::sending
