// The send operation, driven the way a person drives it: typing into the command line, Enter,
// the Send button, against a pseudo-terminal peer or a device held in memory.
#include "tests/support/connected.h"
#include "tests/support/program.h"
#include "tests/support/pty_peer.h"

#include "forms/user_input.h"
#include "log/log_file.h"
#include "tx/texts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace velmora::tx {
namespace {

using namespace std::chrono_literals;
using Lines = std::vector<std::string>;
using test::Connected;
using test::MemoryDevice;
using test::Program;
using test::PtyPeer;

Program::Options realSerial()
{
    return {.systemPorts = {}, .serial = Program::Serial::Real, .start = true};
}

void expectNothingSent(app::TForm1& w)
{
    EXPECT_TRUE(w.form.MainWindow.lines().empty());
    EXPECT_EQ(w.form.StaticText3.caption(), "TX: 0, RX: 0");
    EXPECT_EQ(w.form.LSend.caption(), "Send: 0");
    EXPECT_EQ(w.statistics.TxByteTotal(), 0u);
    EXPECT_EQ(w.statistics.SentPacketCount(), 0);
    EXPECT_TRUE(w.history.table().usedEntries().empty());
}

TEST(SendTest, EnterSendsTheCommandLineAndItsTailToThePeer)
{
    PtyPeer peer;
    Program p(realSerial());
    app::TForm1& w = p.main();
    p.connectTo(peer.portPath());
    ASSERT_TRUE(w.portLink.isOpen());

    w.form.AddStrCmd.user().editText("$0D$0A");
    w.form.MainStrCmd.user().type("AT\r");

    EXPECT_EQ(peer.receive(4), "AT\r\n");
    EXPECT_EQ(peer.receive(1, 50ms), ""); // nothing more
    // The CR LF pair of the line starts a further window line.
    EXPECT_EQ(w.form.MainWindow.joinedText(), "AT\r\n\r\n");
    EXPECT_EQ(w.form.MainStrCmd.text(), "AT"); // the text stays, the Enter is swallowed
    EXPECT_EQ(w.form.StaticText3.caption(), "TX: 4 RX: 0");
    EXPECT_EQ(w.form.LSend.caption(), "Send: 1");
    EXPECT_EQ(w.history.table().entry(1), "AT");
    EXPECT_TRUE(p.dialogs().messages.empty());
    EXPECT_TRUE(p.dialogs().modalWindows.empty());
}

TEST(SendTest, SendButtonInHexModeAddsTheChecksumByte)
{
    PtyPeer peer;
    Program p(realSerial());
    app::TForm1& w = p.main();
    p.connectTo(peer.portPath());

    w.form.RBHEX.user().click();
    w.form.AddStrCmd.user().editText(" [SUM_8(0..n)]");
    w.form.MainStrCmd.user().editText("01 02 03");
    w.form.ButtonSend.user().click();

    EXPECT_EQ(peer.receive(4), std::string("\x01\x02\x03\x06", 4));
    EXPECT_EQ(w.form.MainWindow.lines(), Lines{"01 02 03 06"}); // the text as typed, not the bytes
    EXPECT_EQ(w.form.AddStrCmd.text(), " [SUM_8(0..n)]");       // the tail line keeps its template
    EXPECT_EQ(w.form.StaticText3.caption(), "TX: 4 RX: 0");
}

TEST(SendTest, CountersAddUpOverSeveralSends)
{
    Connected c;
    c.w().form.AddStrCmd.user().editText("$0D");
    c.enter("ABC");   // 4 bytes
    c.enter("ABCD");  // 5
    c.enter("ABCDE"); // 6

    EXPECT_EQ(c.device.written, "ABC\rABCD\rABCDE\r");
    EXPECT_EQ(c.w().form.StaticText3.caption(), "TX: 15 RX: 0");
    EXPECT_EQ(c.w().form.LSend.caption(), "Send: 3");
    EXPECT_EQ(c.w().form.MainWindow.lines(), (Lines{"ABC\r", "ABCD\r", "ABCDE\r"}));
    EXPECT_EQ(c.w().history.table().usedEntries(), (Lines{"ABCDE", "ABCD", "ABC"}));
}

TEST(SendTest, WithThePortClosedOnlyThePictureWindowIsShown)
{
    for (std::string_view command : {"AT", ""}) {
        SCOPED_TRACE(command);
        Program p;
        app::TForm1& w = p.main();
        w.form.MainStrCmd.user().editText(command);
        w.form.MainStrCmd.user().type("\r");

        EXPECT_EQ(p.dialogs().modalWindows, Lines{"OpenPortError"});
        EXPECT_EQ(w.form.MainStrCmd.text(), command);
        expectNothingSent(w);

        w.form.ButtonSend.user().click();
        EXPECT_EQ(p.dialogs().modalWindows, (Lines{"OpenPortError", "OpenPortError"}));
        expectNothingSent(w);
        EXPECT_FALSE(w.OpenPortError.visible());
    }
}

TEST(SendTest, SendingResumesOnceAPortIsConnected)
{
    Program p;
    MemoryDevice& device = p.devices().addDevice("COM3");
    app::TForm1& w = p.main();
    w.form.MainStrCmd.user().type("AT\r");
    ASSERT_EQ(p.dialogs().modalWindows.size(), 1u);

    p.connectTo("COM3");
    w.form.MainStrCmd.user().type("\r");

    EXPECT_EQ(device.written, "AT\r");
    EXPECT_EQ(p.dialogs().modalWindows.size(), 1u);
    EXPECT_EQ(w.form.LSend.caption(), "Send: 1");
}

TEST(SendTest, AnEmptyCommandOnAnOpenPortDoesNothingAtAll)
{
    Connected c;
    c.device.arrive("unread");
    c.w().form.AddStrCmd.user().editText("$0D");
    c.enter("");

    EXPECT_EQ(c.device.written, "");
    EXPECT_EQ(c.device.purges, 0);
    EXPECT_EQ(c.device.input, "unread");
    EXPECT_TRUE(c.p.dialogs().modalWindows.empty());
    expectNothingSent(c.w());
}

TEST(SendTest, EscapeEmptiesTheCommandLineWithoutSending)
{
    Connected c;
    c.w().form.MainStrCmd.user().editText("ATZ");
    c.w().form.MainStrCmd.user().type("\x1B");

    EXPECT_EQ(c.w().form.MainStrCmd.text(), "");
    EXPECT_EQ(c.device.written, "");
    expectNothingSent(c.w());
}

TEST(SendTest, BytesNotYetPolledAreDiscardedBeforeTheWrite)
{
    Connected c;
    c.device.arrive("OK\r\n");
    c.enter("AT");

    EXPECT_EQ(c.device.input, "");
    EXPECT_EQ(c.device.purges, 1);
    EXPECT_EQ(c.device.written, "AT\r");
}

// A UART at 1200 baud: ten bits a byte, 120 bytes a second, so a 100-byte frame needs 834 ms.
struct SlowLine : Connected
{
    SlowLine() { device.sendAtLineSpeed(p.clock()); }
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
        {"a second send at once", [](SlowLine& c) { c.enter(c.frame('b')); },
         std::string(99, 'a') + "\r" + std::string(99, 'b') + "\r"},
        {"Disconnect at once", [](SlowLine& c) { c.p.window().BTConnect.user().click(); },
         std::string(99, 'a') + "\r"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.next);
        SlowLine c;
        const std::int64_t before = c.p.clock().elapsedMs();
        c.enter(c.frame('a'));
        // The send held the window for as long as the frame needed on the line.
        EXPECT_EQ(c.p.clock().elapsedMs() - before, 834);
        k.act(c);
        c.device.sendQueuedOutput();
        EXPECT_EQ(c.device.written, k.expected);
        EXPECT_EQ(c.w().statistics.TxByteTotal(), k.expected.size());
    }
}

TEST(SendTest, AFrameThatStopsOnADeadLineCountsOnlyWhatLeftAndSaysSoOnce)
{
    SlowLine c;
    const std::string status = c.p.window().STLog.caption();
    c.device.lineStuck = true;
    c.enter(c.frame('a'));
    c.enter(c.frame('b'));
    c.device.sendQueuedOutput();
    EXPECT_EQ(c.device.written, "");
    EXPECT_EQ(c.w().statistics.TxByteTotal(), 0u);
    EXPECT_EQ(c.p.window().StaticText3.caption(), "TX: 0 RX: 0");
    EXPECT_EQ(c.p.window().STLog.caption(), shortFrameNote(0, 100));
    EXPECT_TRUE(c.p.dialogs().messages.empty());

    // The line moves again: the next frame goes out whole, alone (the purge took the stuck
    // bytes), and the status line says again what it said before.
    c.device.lineStuck = false;
    c.enter("ok");
    c.device.sendQueuedOutput();
    EXPECT_EQ(c.device.written, "ok\r");
    EXPECT_EQ(c.w().statistics.TxByteTotal(), 3u);
    EXPECT_EQ(c.p.window().STLog.caption(), status);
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
        Connected program;
        app::TForm1& w = program.w();
        if (c.timeStamps) w.form.VisTime.user().click();
        ASSERT_EQ(w.form.VisTime.checked(), c.timeStamps);
        w.form.FiltrLog.user().editText(c.filter);
        program.p.clock().set(2026, 12, 14, 10, 0, 1, 234);

        program.enter("AT");

        EXPECT_EQ(w.form.MainWindow.lines(), c.log);
        EXPECT_EQ(program.device.written, "AT\r");
        EXPECT_EQ(w.form.StaticText3.caption(), "TX: 3 RX: 0");
        EXPECT_EQ(w.form.LSend.caption(), "Send: 1");
    }
}

TEST(SendTest, OnlyCommandsShorterThan255CharactersEnterTheHistory)
{
    Connected c;
    c.w().form.AddStrCmd.user().editText("");
    for (std::size_t length : {254u, 255u, 300u})
        c.enter(std::string(length, 'x'));

    EXPECT_EQ(c.w().history.table().usedEntries(), Lines{std::string(254, 'x')});
    EXPECT_EQ(c.device.written.size(), 254u + 255u + 300u);
}

TEST(SendTest, AFrameLongerThanTwoKilobytesGoesOutWholeAndIsLoggedWhole)
{
    Connected c;
    const std::string command(3000, 'Q');
    c.enter(command);

    EXPECT_EQ(c.device.written, command + "\r");
    EXPECT_EQ(c.w().form.MainWindow.lines(), Lines{command + "\r"});
    EXPECT_EQ(c.w().form.StaticText3.caption(), "TX: 3001 RX: 0");
    EXPECT_EQ(c.w().form.LSend.caption(), "Send: 1");
}

TEST(SendTest, TheChecksumCoversTheCommandBeingSentNotTheCommandLine)
{
    // A macro or a command-file line goes out while the command line holds something else.
    Connected c;
    c.w().form.AddStrCmd.user().editText("[SUM_8(0..n)]");
    c.w().form.MainStrCmd.user().editText("XYZ");

    c.w().send.SendPortData("ABC");

    EXPECT_EQ(c.device.written, "ABCC6");
    EXPECT_EQ(c.w().form.MainWindow.lines(), Lines{"ABCC6"});
}

TEST(SendTest, ASendAttemptedWhileThePictureWindowIsOpenDoesNothing)
{
    Program p;
    MemoryDevice& device = p.devices().addDevice("COM3");
    app::TForm1& w = p.main();
    w.form.MainStrCmd.user().editText("AT");
    // While the window is open, timers keep running: the port comes back and something (the
    // reconnection, the period timer) tries to send.
    p.dialogs().whileOpen = [&] {
        p.connectTo("COM3");
        w.send.SendPortData("AT");
        w.form.ButtonSend.user().click();
    };

    w.form.MainStrCmd.user().type("\r");

    EXPECT_TRUE(w.portLink.isOpen());
    EXPECT_EQ(p.dialogs().modalWindows, Lines{"OpenPortError"});
    EXPECT_EQ(device.written, "");
    EXPECT_EQ(device.purges, 0);
    expectNothingSent(w);

    // The guard is released with the window.
    p.dialogs().whileOpen = nullptr;
    w.form.MainStrCmd.user().type("\r");
    EXPECT_EQ(device.written, "AT\r");
}

TEST(SendTest, AFailedLogFileWriteStopsTheSendButNotTheNextOne)
{
    Connected c;
    // The log file's name leads to a device that is always full; a command longer than the
    // file's buffer reaches it at once.
    std::filesystem::create_symlink("/dev/full", log::LogFileNameFor(c.p.clock().now()));
    c.w().form.StartLog.user().click();
    const std::string longCommand(100'000, 'A');

    c.enter(longCommand);

    EXPECT_EQ(c.p.dialogs().messages, Lines{"Disk full"});
    EXPECT_EQ(c.w().form.MainWindow.lines(),
              Lines{longCommand + "\r"}); // shown before the file was written
    EXPECT_EQ(c.device.written, "");
    EXPECT_EQ(c.device.purges, 0);
    EXPECT_EQ(c.w().form.LSend.caption(), "Send: 0");
    EXPECT_FALSE(c.w().send.SendBusy());
    EXPECT_EQ(c.w().form.StartLog.caption(), "Go Log"); // recording paused: told once, not per line

    c.enter("AT");
    EXPECT_EQ(c.device.written, "AT\r");
    EXPECT_EQ(c.p.dialogs().messages.size(), 1u);
}

TEST(SendTest, WhileTheSentListShowsTheHistoryEverySendRefillsIt)
{
    Connected c;
    c.p.loadCommandFile("A1\r\n");
    c.p.leaveCommandFile(); // the list shows the history from now on
    c.enter("AT");
    c.enter("ATI");
    c.enter("AT");

    EXPECT_EQ(c.w().form.OldCmdList.items(), (Lines{"AT", "ATI"}));
    EXPECT_EQ(c.w().form.FastOldCmd.items(), (Lines{"AT", "ATI"}));
}

} // namespace
} // namespace velmora::tx
