// The send operation, driven the way a person drives it: typing into the command line, Enter,
// the Send button, against a pseudo-terminal peer or a device held in memory.
#include "tests/log/log_bench.h"
#include "tests/support/port_bench.h"
#include "tests/support/pty_peer.h"

#include "forms/user_input.h"
#include "log/log_file.h"
#include "tx/send.h"
#include "tx/texts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace velmora::tx {
namespace {

using namespace std::chrono_literals;
using Lines = std::vector<std::string>;
using test::ConnectedBench;
using test::LogBench;
using test::MemoryDevice;
using test::PortBench;
using test::PtyPeer;

PortBench::Options realSerial()
{
    return {.systemPorts = {}, .serial = PortBench::Serial::Real};
}

void expectNothingSent(PortBench& b)
{
    EXPECT_TRUE(b.form.MainWindow.lines().empty());
    EXPECT_EQ(b.form.StaticText3.caption(), "TX: 0, RX: 0");
    EXPECT_EQ(b.form.LSend.caption(), "Send: 0");
    EXPECT_EQ(b.statistics.TxByteTotal(), 0u);
    EXPECT_EQ(b.statistics.SentPacketCount(), 0);
    EXPECT_TRUE(b.history.table().usedEntries().empty());
}

TEST(SendTest, EnterSendsTheCommandLineAndItsTailToThePeer)
{
    PtyPeer peer;
    PortBench b(realSerial());
    b.connectTo(peer.portPath());
    ASSERT_TRUE(b.portLink.isOpen());

    b.form.AddStrCmd.user().editText("$0D$0A");
    b.form.MainStrCmd.user().type("AT\r");

    EXPECT_EQ(peer.receive(4), "AT\r\n");
    EXPECT_EQ(peer.receive(1, 50ms), ""); // nothing more
    // The CR LF pair of the line starts a further window line.
    EXPECT_EQ(b.form.MainWindow.joinedText(), "AT\r\n\r\n");
    EXPECT_EQ(b.form.MainStrCmd.text(), "AT"); // the text stays, the Enter is swallowed
    EXPECT_EQ(b.form.StaticText3.caption(), "TX: 4 RX: 0");
    EXPECT_EQ(b.form.LSend.caption(), "Send: 1");
    EXPECT_EQ(b.history.table().entry(1), "AT");
    EXPECT_TRUE(b.dialogs.messages.empty());
    EXPECT_TRUE(b.dialogs.modalWindows.empty());
}

TEST(SendTest, SendButtonInHexModeAddsTheChecksumByte)
{
    PtyPeer peer;
    PortBench b(realSerial());
    b.connectTo(peer.portPath());

    b.form.RBHEX.user().click();
    b.form.AddStrCmd.user().editText(" [SUM_8(0..n)]");
    b.form.MainStrCmd.user().editText("01 02 03");
    b.form.ButtonSend.user().click();

    EXPECT_EQ(peer.receive(4), std::string("\x01\x02\x03\x06", 4));
    EXPECT_EQ(b.form.MainWindow.lines(), Lines{"01 02 03 06"}); // the text as typed, not the bytes
    EXPECT_EQ(b.form.AddStrCmd.text(), " [SUM_8(0..n)]");       // the tail line keeps its template
    EXPECT_EQ(b.form.StaticText3.caption(), "TX: 4 RX: 0");
}

TEST(SendTest, CountersAddUpOverSeveralSends)
{
    ConnectedBench c;
    c.b.form.AddStrCmd.user().editText("$0D");
    c.b.enter("ABC");   // 4 bytes
    c.b.enter("ABCD");  // 5
    c.b.enter("ABCDE"); // 6

    EXPECT_EQ(c.device.written, "ABC\rABCD\rABCDE\r");
    EXPECT_EQ(c.b.form.StaticText3.caption(), "TX: 15 RX: 0");
    EXPECT_EQ(c.b.form.LSend.caption(), "Send: 3");
    EXPECT_EQ(c.b.form.MainWindow.lines(), (Lines{"ABC\r", "ABCD\r", "ABCDE\r"}));
    EXPECT_EQ(c.b.history.table().usedEntries(), (Lines{"ABCDE", "ABCD", "ABC"}));
}

TEST(SendTest, WithThePortClosedOnlyThePictureWindowIsShown)
{
    for (std::string_view command : {"AT", ""}) {
        SCOPED_TRACE(command);
        PortBench b;
        b.form.MainStrCmd.user().editText(command);
        b.form.MainStrCmd.user().type("\r");

        EXPECT_EQ(b.dialogs.modalWindows, Lines{"OpenPortError"});
        EXPECT_EQ(b.form.MainStrCmd.text(), command);
        expectNothingSent(b);

        b.form.ButtonSend.user().click();
        EXPECT_EQ(b.dialogs.modalWindows, (Lines{"OpenPortError", "OpenPortError"}));
        expectNothingSent(b);
        EXPECT_FALSE(b.OpenPortError.visible());
    }
}

TEST(SendTest, SendingResumesOnceAPortIsConnected)
{
    PortBench b;
    MemoryDevice& device = b.devices.addDevice("COM3");
    b.form.MainStrCmd.user().type("AT\r");
    ASSERT_EQ(b.dialogs.modalWindows.size(), 1u);

    b.connectTo("COM3");
    b.form.MainStrCmd.user().type("\r");

    EXPECT_EQ(device.written, "AT\r");
    EXPECT_EQ(b.dialogs.modalWindows.size(), 1u);
    EXPECT_EQ(b.form.LSend.caption(), "Send: 1");
}

TEST(SendTest, AnEmptyCommandOnAnOpenPortDoesNothingAtAll)
{
    ConnectedBench c;
    c.device.arrive("unread");
    c.b.form.AddStrCmd.user().editText("$0D");
    c.b.enter("");

    EXPECT_EQ(c.device.written, "");
    EXPECT_EQ(c.device.purges, 0);
    EXPECT_EQ(c.device.input, "unread");
    EXPECT_TRUE(c.b.dialogs.modalWindows.empty());
    expectNothingSent(c.b);
}

TEST(SendTest, EscapeEmptiesTheCommandLineWithoutSending)
{
    ConnectedBench c;
    c.b.form.MainStrCmd.user().editText("ATZ");
    c.b.form.MainStrCmd.user().type("\x1B");

    EXPECT_EQ(c.b.form.MainStrCmd.text(), "");
    EXPECT_EQ(c.device.written, "");
    expectNothingSent(c.b);
}

TEST(SendTest, BytesNotYetPolledAreDiscardedBeforeTheWrite)
{
    ConnectedBench c;
    c.device.arrive("OK\r\n");
    c.b.enter("AT");

    EXPECT_EQ(c.device.input, "");
    EXPECT_EQ(c.device.purges, 1);
    EXPECT_EQ(c.device.written, "AT\r");
}

// A UART at 1200 baud: ten bits a byte, 120 bytes a second, so a 100-byte frame needs 834 ms.
struct SlowLine : ConnectedBench
{
    SlowLine() { device.sendAtLineSpeed(b.clock); }
    std::string frame(char fill) { return std::string(99, fill); } // and the tail's CR
};

TEST(SendTest, AFrameOnASlowLineIsWholeBeforeTheNextSendOrDisconnectPurges)
{
    struct Case
    {
        const char* next;
        std::function<void(SlowLine&)> act;
        std::string expected;
    };
    const Case cases[] = {
        {"a second send once the first has left",
         [](SlowLine& c) {
             c.b.clock.advance(834ms);
             c.b.enter(c.frame('b'));
             c.b.clock.advance(834ms);
         },
         std::string(99, 'a') + "\r" + std::string(99, 'b') + "\r"},
        {"a second send while the first is leaving",
         [](SlowLine& c) {
             c.b.enter(c.frame('b')); // busy: not sent, not logged, not counted
             c.b.clock.advance(2000ms);
         },
         std::string(99, 'a') + "\r"},
        {"Disconnect once the frame has left",
         [](SlowLine& c) {
             c.b.clock.advance(834ms);
             c.b.form.BTConnect.user().click();
         },
         std::string(99, 'a') + "\r"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.next);
        SlowLine c;
        const std::int64_t before = c.b.clock.elapsedMs();
        c.b.enter(c.frame('a'));
        // The window is not held while the frame leaves: it goes out as the clock moves on.
        EXPECT_EQ(c.b.clock.elapsedMs() - before, 0);
        EXPECT_TRUE(c.b.send.SendBusy());
        k.act(c);
        c.device.sendQueuedOutput();
        EXPECT_EQ(c.device.written, k.expected);
        EXPECT_EQ(c.b.statistics.TxByteTotal(), k.expected.size());
        EXPECT_EQ(c.b.statistics.SentPacketCount(), static_cast<int>(k.expected.size() / 100));
        EXPECT_EQ(c.b.form.MainWindow.lines().size(), k.expected.size() / 100);
        EXPECT_FALSE(c.b.send.SendBusy());
    }
}

TEST(SendTest, DisconnectCutsAFrameThatIsLeavingAndSaysWhere)
{
    SlowLine c;
    c.b.enter(c.frame('a'));
    c.b.clock.advance(417ms); // about half of it on the line

    c.b.form.BTConnect.user().click();

    EXPECT_FALSE(c.b.send.SendBusy());
    EXPECT_FALSE(c.b.portLink.isOpen());
    const std::size_t sent = c.device.written.size();
    EXPECT_GT(sent, 40u);
    EXPECT_LT(sent, 60u);
    EXPECT_EQ(c.device.written, std::string(sent, 'a'));
    c.b.clock.advance(2000ms);
    EXPECT_EQ(c.device.written.size(), sent) << "the rest was discarded, not sent later";
    EXPECT_EQ(c.b.statistics.TxByteTotal(), sent);
    EXPECT_EQ(c.b.form.STLog.caption(), stoppedFrameNote(sent, 100));
    EXPECT_EQ(c.b.form.MainWindow.lines(),
              (Lines{c.frame('a') + "\r", cutFrameLogLine(sent, 100)}));
}

TEST(SendTest, ADeviceThatVanishesMidFrameEndsItWithWhatHadLeft)
{
    SlowLine c;
    c.b.enter(c.frame('a'));
    c.b.clock.advance(417ms);
    c.device.sendQueuedOutput();
    const std::size_t sent = c.device.written.size();
    c.device.unplug();

    c.b.clock.advance(1ms);

    EXPECT_FALSE(c.b.send.SendBusy());
    EXPECT_EQ(c.b.statistics.TxByteTotal(), sent);
    EXPECT_EQ(c.b.form.STLog.caption(), shortFrameNote(sent, 100));
    EXPECT_EQ(c.b.form.MainWindow.lines().back(), cutFrameLogLine(sent, 100));
    EXPECT_TRUE(c.b.dialogs.messages.empty());
}

TEST(SendTest, AFrameThatStopsOnADeadLineCountsOnlyWhatLeftAndSaysSoOnce)
{
    SlowLine c;
    const std::string status = c.b.form.STLog.caption();
    c.device.lineStuck = true;
    c.b.enter(c.frame('a'));
    c.b.enter(c.frame('b')); // the first is still leaving: this one does not start
    // The line counts as dead once it has not moved for twice the time the frame needs.
    c.b.clock.advance(1667ms);
    EXPECT_TRUE(c.b.send.SendBusy());
    c.b.clock.advance(1ms);
    EXPECT_FALSE(c.b.send.SendBusy());
    c.device.sendQueuedOutput();
    EXPECT_EQ(c.device.written, "");
    EXPECT_EQ(c.b.statistics.TxByteTotal(), 0u);
    EXPECT_EQ(c.b.form.StaticText3.caption(), "TX: 0 RX: 0");
    EXPECT_EQ(c.b.form.STLog.caption(), shortFrameNote(0, 100));
    EXPECT_EQ(c.b.form.MainWindow.lines(), (Lines{c.frame('a') + "\r", cutFrameLogLine(0, 100)}));
    EXPECT_TRUE(c.b.dialogs.messages.empty());

    // The line moves again: the next frame goes out whole, alone (the purge took the stuck
    // bytes), and the status line says again what it said before.
    c.device.lineStuck = false;
    c.b.enter("ok");
    c.b.clock.advance(100ms);
    c.device.sendQueuedOutput();
    EXPECT_EQ(c.device.written, "ok\r");
    EXPECT_EQ(c.b.statistics.TxByteTotal(), 3u);
    EXPECT_EQ(c.b.form.STLog.caption(), status);
}

// A device that reads a little at a time (a slow UART behind a pseudo-terminal, a board busy with
// something else): the frame leaves whole and in order, the status line shows how far it has got
// once it takes longer than a second, and what the device says meanwhile is logged.
TEST(SendTest, ALongFrameToASlowReaderLeavesWholeWhileTheWindowGoesOn)
{
    PtyPeer peer;
    PortBench b(realSerial());
    b.connectTo(peer.portPath());
    const std::string status = b.form.STLog.caption();
    std::string command(100'000, '\0');
    for (std::size_t i = 0; i < command.size(); ++i)
        command[i] = static_cast<char>('A' + i % 26);
    b.form.AddStrCmd.user().editText("");

    b.send.SendPortData(command);
    ASSERT_TRUE(b.send.SendBusy()) << "a pseudo-terminal takes no 100 kB at once";

    std::string arrived;
    bool progressShown = false;
    peer.send("BUSY\r");
    for (int step = 0; step < 400 && b.send.SendBusy(); ++step) {
        b.clock.advance(50ms);
        progressShown = progressShown || b.form.STLog.caption() ==
                                             frameProgressNote(b.portLink.frameSent(), 100'000);
        arrived += peer.receive(1000, 1s); // a thousand bytes every 50 ms
    }
    arrived += peer.receiveWaiting();

    EXPECT_FALSE(b.send.SendBusy());
    EXPECT_TRUE(arrived == command) << "arrived " << arrived.size() << " bytes";
    EXPECT_TRUE(progressShown);
    EXPECT_EQ(b.form.STLog.caption(), status);
    EXPECT_EQ(b.statistics.TxByteTotal(), 100'000u);
    EXPECT_EQ(b.form.MainWindow.lines(), (Lines{command, "BUSY\r"}));
}

// A device that never reads (a board in reset, flow control holding the line): the window goes
// on, the receive path logs what arrives, and Disconnect ends the send at once, counting what left.
TEST(SendTest, DisconnectEndsASendToAPeerThatNeverReadsAtOnce)
{
    PtyPeer peer;
    PortBench b(realSerial());
    b.connectTo(peer.portPath());
    b.form.AddStrCmd.user().editText("");
    const std::string command(100'000, 'Z');

    b.send.SendPortData(command);
    b.clock.advance(500ms);
    ASSERT_TRUE(b.send.SendBusy());
    peer.send("still here\r");
    ASSERT_TRUE(peer.waitUntilDelivered());
    b.clock.advance(100ms);
    EXPECT_EQ(b.form.MainWindow.lines(), (Lines{command, "still here\r"}));

    const std::int64_t before = b.clock.elapsedMs();
    b.form.BTConnect.user().click();
    EXPECT_EQ(b.clock.elapsedMs(), before) << "Disconnect waits for nothing";
    EXPECT_FALSE(b.send.SendBusy());
    EXPECT_FALSE(b.portLink.isOpen());

    const std::size_t sent = b.statistics.TxByteTotal();
    EXPECT_GT(sent, 0u);
    EXPECT_LT(sent, command.size());
    EXPECT_EQ(peer.receiveWaiting(), std::string(sent, 'Z'));
    EXPECT_EQ(b.form.STLog.caption(), stoppedFrameNote(sent, command.size()));
    EXPECT_EQ(b.form.MainWindow.lines().back(), cutFrameLogLine(sent, command.size()));
}

TEST(SendTest, TheFilterDecidesWhatTheLogShowsButNotWhatIsSent)
{
    struct Case
    {
        bool timeStamps;
        std::string filter;
        Lines log;
    };
    const Case cases[] = {
        {false, "", {"AT\r"}},
        {false, "AT", {"AT\r"}},
        {false, "at", {}}, // case-sensitive
        {false, ">", {}},  // no prefix, no marker
        {true, ">", {" [ 10:00:01:234 > ] AT\r"}},
        {true, "10:00:01", {" [ 10:00:01:234 > ] AT\r"}}, // the stamp is searched too
        {true, " < ] ", {}},
        {true, "", {" [ 10:00:01:234 > ] AT\r"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter + (c.timeStamps ? " with time stamps" : ""));
        ConnectedBench program;
        PortBench& b = program.b;
        if (c.timeStamps) b.form.VisTime.user().click();
        ASSERT_EQ(b.form.VisTime.checked(), c.timeStamps);
        b.form.FiltrLog.user().editText(c.filter);
        b.clock.set(2026, 12, 14, 10, 0, 1, 234);

        b.enter("AT");

        EXPECT_EQ(b.form.MainWindow.lines(), c.log);
        EXPECT_EQ(program.device.written, "AT\r");
        EXPECT_EQ(b.form.StaticText3.caption(), "TX: 3 RX: 0");
        EXPECT_EQ(b.form.LSend.caption(), "Send: 1");
    }
}

TEST(SendTest, OnlyCommandsShorterThan255CharactersEnterTheHistory)
{
    ConnectedBench c;
    c.b.form.AddStrCmd.user().editText("");
    for (std::size_t length : {254u, 255u, 300u})
        c.b.enter(std::string(length, 'x'));

    EXPECT_EQ(c.b.history.table().usedEntries(), Lines{std::string(254, 'x')});
    EXPECT_EQ(c.device.written.size(), 254u + 255u + 300u);
}

TEST(SendTest, AFrameLongerThanTwoKilobytesGoesOutWholeAndIsLoggedWhole)
{
    ConnectedBench c;
    const std::string command(3000, 'Q');
    c.b.enter(command);

    EXPECT_EQ(c.device.written, command + "\r");
    EXPECT_EQ(c.b.form.MainWindow.lines(), Lines{command + "\r"});
    EXPECT_EQ(c.b.form.StaticText3.caption(), "TX: 3001 RX: 0");
    EXPECT_EQ(c.b.form.LSend.caption(), "Send: 1");
}

TEST(SendTest, TheChecksumCoversTheCommandBeingSentNotTheCommandLine)
{
    // A macro or a command-file line goes out while the command line holds something else.
    ConnectedBench c;
    c.b.form.AddStrCmd.user().editText("[SUM_8(0..n)]");
    c.b.form.MainStrCmd.user().editText("XYZ");

    c.b.send.SendPortData("ABC");

    EXPECT_EQ(c.device.written, "ABCC6");
    EXPECT_EQ(c.b.form.MainWindow.lines(), Lines{"ABCC6"});
}

TEST(SendTest, ASendAttemptedWhileThePictureWindowIsOpenDoesNothing)
{
    PortBench b;
    MemoryDevice& device = b.devices.addDevice("COM3");
    b.form.MainStrCmd.user().editText("AT");
    // While the window is open, timers keep running: the port comes back and something (the
    // reconnection, the period timer) tries to send.
    b.dialogs.whileOpen = [&] {
        b.connectTo("COM3");
        b.send.SendPortData("AT");
        b.form.ButtonSend.user().click();
    };

    b.form.MainStrCmd.user().type("\r");

    EXPECT_TRUE(b.portLink.isOpen());
    EXPECT_EQ(b.dialogs.modalWindows, Lines{"OpenPortError"});
    EXPECT_EQ(device.written, "");
    EXPECT_EQ(device.purges, 0);
    expectNothingSent(b);

    // The guard is released with the window.
    b.dialogs.whileOpen = nullptr;
    b.form.MainStrCmd.user().type("\r");
    EXPECT_EQ(device.written, "AT\r");
}

TEST(SendTest, AFailedLogFileWriteStopsTheSendButNotTheNextOne)
{
    ConnectedBench c;
    LogBench logs(c.b); // recording, for its file
    // The log file's name leads to a device that is always full; a command longer than the
    // file's buffer reaches it at once.
    std::filesystem::create_symlink("/dev/full", log::LogFileNameFor(c.b.clock.now()));
    c.b.form.StartLog.user().click();
    const std::string longCommand(100'000, 'A');

    c.b.enter(longCommand);

    EXPECT_EQ(c.b.dialogs.messages, Lines{"Disk full"});
    EXPECT_EQ(c.b.form.MainWindow.lines(),
              Lines{longCommand + "\r"}); // shown before the file was written
    EXPECT_EQ(c.device.written, "");
    EXPECT_EQ(c.device.purges, 0);
    EXPECT_EQ(c.b.form.LSend.caption(), "Send: 0");
    EXPECT_FALSE(c.b.send.SendBusy());
    EXPECT_EQ(c.b.form.StartLog.caption(), "Go Log"); // recording paused: told once, not per line

    c.b.enter("AT");
    EXPECT_EQ(c.device.written, "AT\r");
    EXPECT_EQ(c.b.dialogs.messages.size(), 1u);
}

// A scripted run keeps every byte received until one of its calls takes it: its sends leave what
// arrived before them alone, and it is told each frame's bytes as the frame starts.
TEST(SendTest, AScriptedRunsSendsKeepWhatArrivedAndTellTheFrameTheyStart)
{
    ConnectedBench c;
    std::vector<std::string> started;
    c.b.send.frameStarting = [&](const std::vector<std::uint8_t>& bytes) {
        started.emplace_back(bytes.begin(), bytes.end());
    };
    c.b.portLink.keepReceivedBytes(true);
    c.device.arrive("> ");
    c.b.form.AddStrCmd.user().editText("*[XOR_8 (0..n)]$0D");
    c.b.enter("ABC");

    EXPECT_EQ(c.device.input, "> ");
    EXPECT_EQ(started, (Lines{"ABC*40\r"}));
    EXPECT_EQ(c.device.written, "ABC*40\r");
    c.b.clock.advance(2ms);
    EXPECT_EQ(c.b.log(), (Lines{"ABC*40\r", "> "}));
}

} // namespace
} // namespace velmora::tx
