// Receiving: packets cut by time-out and by size on the virtual clock, the lines they
// become, the statistics, the filter, pause and the start of recording.
#include "tests/log/log_bench.h"
#include "tests/support/child_process.h"
#include "tests/support/port_bench.h"
#include "tests/support/pty_peer.h"

#include "forms/user_input.h"
#include "log/texts.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace velmora::rx {
namespace {

using namespace std::chrono_literals;
using test::ConnectedBench;
using test::LogBench;
using test::PortBench;
using Lines = std::vector<std::string>;
using text::literals::operator""_cp1251;
using log::kStopMarker;

TEST(ReceiveTest, BurstsWithinTheTimeOutMakeOneLineAndLaterOnesAnother)
{
    // The bench's argument is the receive time-out in milliseconds. In this test "\r\n" comes 50
    // ms after "OK", within 100 ms, so the two make one packet, and its LF is dropped from the
    // line.
    ConnectedBench c(100);
    c.device.arrive("OK");
    c.b.clock.advance(50ms);
    c.device.arrive("\r\n");
    c.b.clock.advance(150ms);
    EXPECT_EQ(c.b.log(), Lines{"OK\r"});

    c.device.arrive("A");
    // "A" and "B" are 150 ms apart, more than the time-out, so each completes as a line of its
    // own.
    c.b.clock.advance(150ms);
    c.device.arrive("B");
    c.b.clock.advance(150ms);
    EXPECT_EQ(c.b.log(), (Lines{"OK\r", "A", "B"}));
}

TEST(ReceiveTest, APacketCompletesOnTheFirstTickWithMoreThanTheTimeOutOfQuiet)
{
    ConnectedBench c(100);
    c.device.arrive("X");
    c.b.clock.advance(101ms); // read on the first tick; 100 ms of quiet is not more than 100
    EXPECT_TRUE(c.b.log().empty());
    // The read happened on the first tick, at 1 ms. After 101 ms the quiet is exactly 100 ms, and
    // after one more millisecond it is 101 ms, which is enough.
    c.b.clock.advance(1ms);
    EXPECT_EQ(c.b.log(), Lines{"X"});
}

TEST(ReceiveTest, ANegativeTimeOutMakesEveryReadItsOwnLine)
{
    // A negative time-out completes each read on the tick that made it, so "AB" and "CD", only 1
    // ms apart, stay separate.
    ConnectedBench c(-5);
    c.device.arrive("AB");
    c.b.clock.advance(1ms);
    c.device.arrive("CD");
    c.b.clock.advance(1ms);
    EXPECT_EQ(c.b.log(), (Lines{"AB", "CD"}));
}

TEST(ReceiveTest, AStreamIsCutIntoPacketsOfMoreThan1500BytesWithNoByteLost)
{
    // A 1000 ms time-out never expires during the 10 ms stream, so the packets there are cut by
    // size alone.
    ConnectedBench c(1000);
    c.b.form.RBHEX.user().click();
    std::string sent;
    for (int ms = 0; ms < 10; ++ms) { // 5000 bytes, 500 a millisecond
        std::string chunk;
        for (int i = 0; i < 500; ++i)
            chunk += static_cast<char>((ms * 500 + i) % 251);
        sent += chunk;
        c.device.arrive(chunk);
        c.b.clock.advance(1ms);
    }
    // 1100 ms of quiet exceeds the 1000 ms time-out, so the last, shorter packet completes too.
    c.b.clock.advance(1100ms);

    std::string received;
    for (std::size_t i = 0; i < c.b.log().size(); ++i) {
        const std::string& line = c.b.log()[i];
        // In HEX, n bytes take 3n - 1 characters, two digits each with a space between. So "41 42"
        // has 5 characters, and (5 + 1) / 3 gives back 2 bytes.
        const std::size_t bytes = (line.size() + 1) / 3;
        // Only the last line can be shorter. Every earlier one was cut at more than 1500 bytes and
        // at most at the 2048-byte buffer.
        if (i + 1 < c.b.log().size()) {
            EXPECT_GE(bytes, 1501u);
            EXPECT_LE(bytes, 2048u);
        }
        for (std::size_t at = 0; at < line.size(); at += 3) {
            received += static_cast<char>(std::stoi(line.substr(at, 2), nullptr, 16));
        }
    }
    EXPECT_EQ(received, sent);
    EXPECT_EQ(c.b.statistics.RxByteTotal(), 5000u);
    EXPECT_EQ(c.b.form.StaticText3.caption(), "TX: 0 RX: 5000");
}

TEST(ReceiveTest, AFullBufferLeavesTheRestWaitingInThePortForTheNextTick)
{
    ConnectedBench c(1000);
    // All 5000 bytes are waiting at the first tick. One read takes the buffer's 2048 and completes
    // at once, leaving 2952 in the port.
    c.device.arrive(std::string(5000, 'z'));
    c.b.clock.advance(1ms);
    ASSERT_EQ(c.b.log().size(), 1u);
    EXPECT_EQ(c.b.log()[0].size(), 2048u);
    EXPECT_EQ(c.device.input.size(), 5000u - 2048u);
}

TEST(ReceiveTest, ClockChangesNeitherCutAPacketShortNorHoldItBack)
{
    {
        SCOPED_TRACE("set back");
        ConnectedBench c(100);
        c.device.arrive("A");
        c.b.clock.advance(50ms);
        c.b.clock.set(2026, 12, 14, 9, 0, 0); // an hour back
        c.b.clock.advance(90ms);
        // After the clock goes back an hour, 90 ms more still does not complete the packet, but 20
        // ms after that it does. The jump neither completes it early nor holds it back by an hour.
        EXPECT_TRUE(c.b.log().empty());
        c.b.clock.advance(20ms);
        EXPECT_EQ(c.b.log(), Lines{"A"});
    }
    {
        SCOPED_TRACE("Monday midnight");
        ConnectedBench c(100);
        c.b.clock.set(2026, 12, 20, 23, 59, 59, 950); // a Sunday
        c.device.arrive("B");
        c.b.clock.advance(60ms); // the week clock falls back to 0
        EXPECT_TRUE(c.b.log().empty());
        c.b.clock.advance(100ms);
        EXPECT_EQ(c.b.log(), Lines{"B"});
    }
    {
        SCOPED_TRACE("set forward");
        ConnectedBench c(100);
        c.device.arrive("C");
        c.b.clock.advance(1ms);
        c.b.clock.set(2026, 12, 14, 11, 0, 0);
        c.b.clock.advance(1ms);
        // After the jump forward, the packet completes on the very next tick.
        EXPECT_EQ(c.b.log(), Lines{"C"});
    }
}

TEST(ReceiveTest, HalfAPacketLeftWhenThePortClosesNeverShowsAfterReconnecting)
{
    ConnectedBench c(100);
    c.device.arrive("stale");
    c.b.clock.advance(1ms);
    c.b.form.BTConnect.user().click(); // disconnect with the packet still collecting
    c.b.clock.advance(500ms);
    EXPECT_TRUE(c.b.log().empty());

    c.b.form.BTConnect.user().click();
    // Reconnecting does not bring back "stale", even after 500 ms of quiet; only new bytes make a
    // line.
    c.b.clock.advance(500ms);
    EXPECT_TRUE(c.b.log().empty());
    c.device.arrive("fresh");
    c.b.clock.advance(500ms);
    EXPECT_EQ(c.b.log(), Lines{"fresh"});
}

TEST(ReceiveTest, TimeStampsCarryTheMomentOfCompletionAndTheDirection)
{
    ConnectedBench c(0);
    c.b.form.VisTime.user().click();
    c.b.form.RBHEX.user().click();
    // With a time-out of 0, a read completes on the tick after it. The stamp shows hours, minutes,
    // seconds and milliseconds, then "<" for a received packet.
    c.b.clock.set(2026, 12, 14, 9, 5, 3, 5);
    c.device.arrive("AB");
    c.b.clock.advance(2ms); // read at .006, completed at .007
    EXPECT_EQ(c.b.log(), Lines{" [ 09:05:03:007 < ] 41 42"});
}

TEST(ReceiveTest, StatisticsCountReadsAndTheGapsBetweenThem)
{
    ConnectedBench c(0);
    auto& w = c.b.form;
    c.device.arrive("1");
    c.b.clock.advance(1ms);
    EXPECT_EQ(w.LRead.caption(), "Read: 1");
    EXPECT_EQ(w.MinTimeWait.caption(), "MIN_T_W:  NA"); // no gap measured yet

    c.b.clock.advance(249ms);
    c.device.arrive("2");
    c.b.clock.advance(1ms);
    // The reads came at 1 ms and 251 ms, so the first gap measured is 250 ms, which is both the
    // minimum and the maximum.
    EXPECT_EQ(w.MinTimeWait.caption(), "MIN_T_W:  250");
    EXPECT_EQ(w.MaxTimeWait.caption(), "MAX_T_W: 250");

    w.BTClrStat.user().click();
    EXPECT_EQ(w.LRead.caption(), "Read: 0");
    EXPECT_EQ(w.MinTimeWait.caption(), "MIN_T_W:  NA");
    EXPECT_EQ(w.StaticText3.caption(), "TX: 0 RX: 2"); // the byte totals survive the reset

    // The read after the reset comes at 351 ms, 100 ms after the one at 251 ms.
    c.b.clock.advance(99ms);
    c.device.arrive("\n"); // a read of LF alone makes no line but counts
    c.b.clock.advance(1ms);
    EXPECT_EQ(w.LRead.caption(), "Read: 1");
    EXPECT_EQ(w.MinTimeWait.caption(), "MIN_T_W:  100"); // measured from the read before the reset
    EXPECT_EQ(c.b.log(), (Lines{"1", "2"}));
}

// A packet cut inside a character by the time-out still shows as UTF-8 on both sides of the cut.
// Lines of either kind follow each other with their own encodings.
TEST(ReceiveTest, EachLineKeepsItsOwnEncoding)
{
    using forms::LineEncoding;
    // The 10 ms time-out and the 20 ms advances make each arrival its own packet.
    ConnectedBench c(10);
    LogBench l(c.b);
    const std::string utf8 = "Привет";
    c.device.arrive(utf8.substr(0, 3)); // "П" and half of "р"
    c.b.clock.advance(20ms);
    c.device.arrive(utf8.substr(3));
    c.b.clock.advance(20ms);
    c.device.arrive(utf8);
    c.b.clock.advance(20ms);
    c.device.arrive("\xCF\xF0\xE8\xE2\xE5\xF2");
    c.b.clock.advance(20ms);
    ASSERT_EQ(c.b.log().size(), 4u);
    EXPECT_EQ(c.b.form.MainWindow.encodings(),
              (std::vector<LineEncoding>{LineEncoding::Utf8, LineEncoding::Utf8, LineEncoding::Utf8,
                                         LineEncoding::Windows1251}));

    // The frozen copy keeps them; its own two lines are the program's.
    c.b.form.StartStop.user().click();
    // The frozen copy adds the empty line and the stop marker, as the pause test shows, and both
    // are marked Windows-1251.
    EXPECT_EQ(c.b.form.SecondWindow.encodings(),
              (std::vector<LineEncoding>{LineEncoding::Utf8, LineEncoding::Utf8, LineEncoding::Utf8,
                                         LineEncoding::Windows1251, LineEncoding::Windows1251,
                                         LineEncoding::Windows1251}));
}

// The filter is typed in the window, as Windows-1251; it finds the same characters in a line
// shown as UTF-8.
TEST(ReceiveTest, TheFilterFindsWhatIsShownInEitherEncoding)
{
    ConnectedBench c(0);
    auto& w = c.b.form;
    // The filter keeps only the lines that contain its text.
    w.FiltrLog.user().type("ивет"_cp1251);
    const std::string utf8 = "Привет";
    const std::string cp1251 = "Привет"_cp1251;
    for (const std::string& answer : {utf8, cp1251, std::string("Hello"), std::string("ивет")}) {
        c.device.arrive(answer);
        c.b.clock.advance(2ms);
    }
    // "Hello" has no match and makes no line; the UTF-8 and the Windows-1251 forms both pass.
    EXPECT_EQ(c.b.log(), (Lines{utf8, cp1251, "ивет"}));

    // editText replaces the filter. Lower-case "ascii" is then dropped, so matching is
    // case-sensitive.
    w.FiltrLog.user().editText("ASCII");
    for (const std::string& answer : {std::string("ASCII Привет"), std::string("ascii")}) {
        c.device.arrive(answer);
        c.b.clock.advance(2ms);
    }
    EXPECT_EQ(c.b.log().back(), "ASCII Привет");
}

TEST(ReceiveTest, PauseFreezesACopyWhileTheLogGoesOn)
{
    ConnectedBench c(0);
    LogBench l(c.b);
    auto& w = c.b.form;
    for (const char* answer : {"one", "two", "three"}) {
        c.device.arrive(answer);
        c.b.clock.advance(2ms);
    }
    // Pausing hides MainWindow and shows SecondWindow, a copy of the log followed by an empty line
    // and the stop marker.
    w.StartStop.user().click();
    EXPECT_EQ(w.StartStop.caption(), ">");
    EXPECT_FALSE(w.MainWindow.visible());
    EXPECT_TRUE(w.SecondWindow.visible());
    EXPECT_EQ(w.SecondWindow.lines(), (Lines{"one", "two", "three", "", kStopMarker}));

    c.device.arrive("four");
    c.b.clock.advance(2ms);
    // The copy stays at five lines while "four" goes into the log behind it.
    EXPECT_EQ(w.SecondWindow.lines().size(), 5u);

    w.StartStop.user().click();
    EXPECT_EQ(w.StartStop.caption(), "||");
    EXPECT_TRUE(w.MainWindow.visible());
    EXPECT_FALSE(w.SecondWindow.visible());
    // Resuming empties the copy, and the log shows everything, including "four", which arrived
    // during the pause.
    EXPECT_TRUE(w.SecondWindow.lines().empty());
    EXPECT_EQ(c.b.log(), (Lines{"one", "two", "three", "four"}));

    w.BTLog.user().click();
    EXPECT_TRUE(c.b.log().empty());
}

TEST(ReceiveTest, DisplayModeButtonsSetTheTailAndTheFilterBoxShowsWhenItIsActive)
{
    PortBench b;
    LogBench l(b);
    auto& w = b.form;
    // HEX empties the tail field, and ASCII sets it back to "$0D".
    w.RBHEX.user().click();
    EXPECT_EQ(w.AddStrCmd.text(), "");
    w.RBASCII.user().click();
    EXPECT_EQ(w.AddStrCmd.text(), "$0D");

    w.FiltrLog.user().click();
    EXPECT_EQ(w.FiltrLog.color(), forms::colors::kWindow);
    // Focus leaving an empty filter greys the box. With text in it, the box stays white.
    w.BTLog.user().click(); // the focus leaves the empty filter
    EXPECT_EQ(w.FiltrLog.color(), forms::colors::kBtnFace);
    w.FiltrLog.user().type("OK");
    w.BTLog.user().click();
    EXPECT_EQ(w.FiltrLog.color(), forms::colors::kWindow);
}

TEST(ReceiveTest, AFailedLogFileCreationLeavesRecordingOff)
{
    PortBench b;
    LogBench subsystems(b);
    auto& w = b.form;
    std::filesystem::create_directory("LOG_2026 12 14 10 0 0.txt"); // the name is taken by a folder

    w.StartLog.user().click();

    // The failure is reported in one message, and the button keeps its "Start Log" caption with
    // tag 0.
    EXPECT_EQ(b.dialogs.messages, Lines{"File access denied"});
    EXPECT_EQ(w.StartLog.caption(), "Start Log");
    EXPECT_EQ(w.StartLog.tag(), 0);
    EXPECT_FALSE(subsystems.logRecording.LogFileActive());
    EXPECT_FALSE(subsystems.logRecording.LogFileCreated());
}

TEST(ReceiveTest, TextFromAPseudoTerminalPeerArrivesAsOneLinePerPacket)
{
    test::PtyPeer peer;
    PortBench b({.systemPorts = {}, .serial = PortBench::Serial::Real});
    // Unlike the other tests, this one uses a real serial link to a pseudo-terminal, with a 20 ms
    // time-out.
    b.receive.setRxTimeoutMs(20);
    b.connectTo(peer.portPath());
    ASSERT_TRUE(b.portLink.isOpen());

    b.clock.advance(1ms);
    peer.send("hello\r\n");
    // The bytes are waited for before the clock moves. A 1 ms tick reads them without completing
    // the packet, and 25 ms more exceeds the 20 ms time-out.
    ASSERT_TRUE(peer.waitUntilDelivered());
    b.clock.advance(1ms);
    EXPECT_TRUE(b.form.MainWindow.lines().empty());
    b.clock.advance(25ms);
    EXPECT_EQ(b.form.MainWindow.lines(), Lines{"hello\r"});
}

// A scripted run is told every byte as it is read, in order, and where each packet ends; its log
// file takes the name it asks for.
TEST(ReceiveTest, AScriptedRunHearsEveryByteAndEachPacketsEndAndNamesItsLog)
{
    ConnectedBench c(10);
    std::string heard;
    std::vector<std::size_t> packetEnds;
    // bytesRead is given each read's bytes in order, and packetEnded is called once per completed
    // packet.
    c.b.receive.bytesRead = [&](std::span<const std::uint8_t> bytes) {
        heard.append(bytes.begin(), bytes.end());
    };
    c.b.receive.packetEnded = [&] { packetEnds.push_back(heard.size()); };
    // The name is set before recording starts, so this recording's file is rig.log.
    c.b.logRecording.nameNextFile("rig.log");
    c.b.form.StartLog.user().click();

    c.device.arrive("O");
    c.b.clock.advance(5ms);
    // "O" and "K\r\n" arrive 5 ms apart, within the 10 ms time-out, so they form one 4-byte
    // packet.
    c.device.arrive("K\r\n");
    c.b.clock.advance(20ms);
    c.device.arrive(std::string(2100, 'x'));
    c.b.clock.advance(1ms); // 2048 bytes fill the buffer and are cut at once
    EXPECT_EQ(packetEnds, (std::vector<std::size_t>{4, 4 + 2048}));
    c.b.clock.advance(20ms);
    EXPECT_EQ(heard, "OK\r\n" + std::string(2100, 'x'));
    // The other 2100 - 2048 = 52 bytes are read on the next tick and end their packet after 20 ms
    // of quiet, at 2104.
    EXPECT_EQ(packetEnds, (std::vector<std::size_t>{4, 4 + 2048, 4 + 2100}));

    // The file is closed before it is read.
    c.b.logRecording.closeAtShutdown();
    // Each packet's line is followed by CR LF in the file. The first packet's own CR LF becomes
    // "OK\r", so that entry ends in "\r\r\n".
    EXPECT_EQ(test::fileBytes("rig.log"),
              "OK\r\r\n" + std::string(2048, 'x') + "\r\n" + std::string(52, 'x') + "\r\n");
}

} // namespace
} // namespace velmora::rx
