// A line that flow control (CTS low, an XOFF) or a dead cable holds back, on a UART held in
// memory whose output queue does not drain while the line is held: a cut or a close stops the
// frame at once and leaves nothing for the close to wait for, and "TX" counts only the bytes
// that left on the line.
#include "tests/serial/serial_bench.h"

#include "forms/user_input.h"
#include "tx/texts.h"

#include <gtest/gtest.h>

#include <functional>

namespace velmora::serial {
namespace {

using namespace std::chrono_literals;
using Lines = std::vector<std::string>;

// A UART at 1200 baud (120 bytes a second, 8.3 ms a byte) with a 32-byte output queue, and the
// tail's CR after each command.
struct HeldLine : ConnectedSerialBench
{
    HeldLine()
    {
        device.sendAtLineSpeed(s.b.clock);
        device.outputQueueSize = 32;
    }
    // The line stops: what the queue holds stays there.
    void hold()
    {
        device.sendQueuedOutput();
        device.lineStuck = true;
    }
    // The line moves again from now on.
    void release()
    {
        device.sendQueuedOutput();
        device.lineStuck = false;
    }
    std::uint32_t tx() const { return s.b.statistics.TxByteTotal(); }
    const Lines& log() const { return s.b.log(); }

    const std::string frame = std::string(99, 'a'); // 100 bytes with the CR
};

// The ways a port is let go of while a frame is held: the user's Disconnect, the watchdog
// finding the port no longer works, and the window closing (its shutdown cuts the frame; the
// system closes the port as the program ends, which waits for whatever the driver holds).
struct LetGo
{
    const char* how;
    std::function<void(HeldLine&)> act;
};
const LetGo kLetGo[] = {
    {"Disconnect", [](HeldLine& c) { c.s.b.form.BTConnect.user().click(); }},
    {"the watchdog's check fails",
     [](HeldLine& c) {
         c.device.refusesSettings = true;
         c.s.b.form.CheckConnect.fire();
     }},
    {"the window closes", [](HeldLine& c) { c.s.b.portLink.cutFrame(); }},
};

TEST(HeldLineTest, AFrameCutWhileLeavingStopsAtOnceAndTheCloseWaitsForNothing)
{
    for (const LetGo& letGo : kLetGo) {
        SCOPED_TRACE(letGo.how);
        HeldLine c;
        c.s.b.enter(c.frame);
        c.s.b.clock.advance(300ms); // the queue is kept full as the line takes bytes
        // The line moves on while no tick runs, making room in the queue; then CTS drops.
        c.s.b.clock.sleep(100ms);
        c.hold();
        const std::size_t taken = c.device.accepted;
        const std::size_t sent = c.device.written.size();
        ASSERT_LT(c.device.queuedOutput(), c.device.outputQueueSize) << "there is room for more";

        letGo.act(c);

        EXPECT_EQ(c.device.accepted, taken) << "not one byte more was written";
        EXPECT_EQ(c.device.queuedOutput(), 0u) << "what the driver held was dropped";
        EXPECT_EQ(c.device.closeWaited, 0ms);
        EXPECT_FALSE(c.s.b.send.SendBusy());
        // The counter, the status line and the log say the same: what left before the cut.
        EXPECT_EQ(c.tx(), sent);
        EXPECT_EQ(c.log(), (Lines{c.frame + "\r", tx::cutFrameLogLine(sent, 100)}));
        EXPECT_EQ(c.s.b.form.STLog.caption(), tx::stoppedFrameNote(sent, 100));
        c.release();
        c.s.b.clock.advance(2000ms);
        EXPECT_EQ(c.device.written.size(), sent) << "nothing of it left later";
        EXPECT_EQ(c.tx(), sent);
    }
}

// The frame ended as the line stopped moving (the status line said so), and the driver still
// holds what it took of it when the port is let go of.
TEST(HeldLineTest, AFrameThatStoppedBeforeLeavesNothingForTheCloseToWaitFor)
{
    for (const LetGo& letGo : kLetGo) {
        SCOPED_TRACE(letGo.how);
        HeldLine c;
        c.hold();
        c.s.b.enter(c.frame);
        c.s.b.clock.advance(2000ms);
        ASSERT_FALSE(c.s.b.send.SendBusy());
        ASSERT_EQ(c.device.queuedOutput(), 32u);

        letGo.act(c);

        EXPECT_EQ(c.device.queuedOutput(), 0u);
        EXPECT_EQ(c.device.closeWaited, 0ms);
        EXPECT_EQ(c.device.accepted, 32u);
        c.release();
        c.s.b.clock.advance(2000ms);
        EXPECT_EQ(c.device.written, "");
        EXPECT_EQ(c.tx(), 0u);
        EXPECT_EQ(c.log(), (Lines{c.frame + "\r", tx::cutFrameLogLine(0, 100)}));
    }
}

// "TX" follows the line, not the driver's queue: a frame going out counts as its bytes leave.
TEST(HeldLineTest, TxGrowsAsTheFrameLeavesAndStopsWhereTheLineStops)
{
    HeldLine c;
    c.s.b.enter(c.frame);
    EXPECT_EQ(c.tx(), 0u) << "the driver took 32 bytes, none has left yet";
    for (int step = 0; step < 3; ++step) {
        c.s.b.clock.advance(250ms);
        EXPECT_EQ(c.tx(), c.device.written.size());
        EXPECT_GT(c.tx(), 0u);
        EXPECT_LT(c.tx(), c.device.accepted);
    }
    c.hold();
    const std::size_t sent = c.device.written.size();
    c.s.b.clock.advance(3000ms); // the frame ends as stopped
    EXPECT_FALSE(c.s.b.send.SendBusy());
    EXPECT_EQ(c.tx(), sent);
    EXPECT_EQ(c.log().back(), tx::cutFrameLogLine(sent, 100));
    EXPECT_EQ(c.s.b.form.STLog.caption(), tx::shortFrameNote(sent, 100));
}

// A frame stopped by a held line keeps its bytes in the driver until the next send drops them:
// if the line moves again before that, they leave, and the watchdog's next once-a-second tick
// counts them; what the next send drops never counts.
TEST(HeldLineTest, WhatAStoppedFrameSendsLaterCountsAndWhatIsDroppedDoesNot)
{
    struct Case
    {
        const char* what;
        std::chrono::milliseconds lineMoves; // how long the line moves again, with no tick
        std::size_t left;                    // of the 32 bytes the driver held
    };
    const Case cases[] = {
        {"the whole rest leaves", 300ms, 32},
        {"some leaves, the next send drops the rest", 130ms, 15},
        {"the line stays held", 0ms, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        HeldLine c;
        c.hold();
        c.s.b.enter(c.frame);
        c.s.b.clock.advance(2000ms);
        ASSERT_FALSE(c.s.b.send.SendBusy());
        ASSERT_EQ(c.tx(), 0u);

        // The line moves for a while, then is held again; the watchdog's tick comes.
        c.release();
        c.s.b.clock.sleep(k.lineMoves);
        c.hold();
        ASSERT_EQ(c.device.written.size(), k.left);
        c.s.b.clock.advance(1000ms);
        EXPECT_EQ(c.tx(), k.left);
        EXPECT_TRUE(c.s.b.portLink.isOpen());

        // The next send drops what is still held; "TX" takes in only what left.
        c.release();
        c.s.b.enter("ok");
        c.s.b.clock.advance(100ms);
        EXPECT_EQ(c.device.written, std::string(k.left, 'a') + "ok\r");
        EXPECT_EQ(c.tx(), k.left + 3);
        EXPECT_EQ(c.s.b.form.LSend.caption(), "Send: 2");
    }
}

// A device whose reads fail (an adapter dying, a device that hung up) while its settings still
// apply: the watchdog takes the port at once, not at its next second, and after a reconnection
// a port that fails again waits for the pause to end, so it is not reopened over and over.
TEST(HeldLineTest, AReadThatFailsHandsThePortToTheWatchdogAtOnce)
{
    for (const bool autoConnect : {false, true}) {
        SCOPED_TRACE(autoConnect ? "AutoConnect" : "no AutoConnect");
        ConnectedSerialBench c;
        auto& f = c.s.b.form;
        if (autoConnect) f.AutoConnect.user().click();
        const auto wake = [&] { return f.CheckConnect.wakeWhen().after; };
        // The once-a-second check waits for the clock's next second.
        ASSERT_TRUE(wake().has_value());
        EXPECT_GT(*wake(), 0ms);
        EXPECT_LE(*wake(), 1000ms);

        c.device.readFails = true;
        c.s.b.clock.advance(1ms); // a receive tick reads
        EXPECT_TRUE(c.s.b.portLink.lost());
        EXPECT_EQ(wake(), 0ms);

        f.CheckConnect.fire(); // what the loop runs at once
        if (!autoConnect) {
            EXPECT_FALSE(c.s.b.portLink.isOpen());
            EXPECT_FALSE(c.device.openByProgram);
            EXPECT_EQ(f.ComPort.color(), forms::colors::kRed);
            continue;
        }
        EXPECT_TRUE(c.s.b.portLink.isOpen()) << "reopened: the device still answers";
        EXPECT_EQ(f.ComPort.color(), forms::colors::kLime);
        c.s.b.clock.advance(1ms);
        EXPECT_TRUE(c.s.b.portLink.lost());
        EXPECT_EQ(wake(), 2000ms) << "the pause after the reconnection runs its course";
        c.device.readFails = false;
        c.s.b.clock.advance(2000ms);
        EXPECT_TRUE(c.s.b.portLink.isOpen());
        EXPECT_FALSE(c.s.b.portLink.lost());
        EXPECT_EQ(f.ComPort.color(), forms::colors::kLime);
    }
}

} // namespace
} // namespace velmora::serial
