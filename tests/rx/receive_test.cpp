// Receiving: packets cut by time-out and by size on the virtual clock, the lines they
// become, the statistics, the filter, pause, the log file and the after-answer step.
#include "tests/support/connected.h"
#include "tests/support/program.h"
#include "tests/support/pty_peer.h"
#include "tests/support/temporary_folder.h"

#include "forms/user_input.h"
#include "log/log_file.h"
#include "log/texts.h"
#include "sending/texts.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace velmora::rx {
namespace {

using namespace std::chrono_literals;
using test::Connected;
using test::MemoryDevice;
using test::Program;
using Lines = std::vector<std::string>;
using text::literals::operator""_cp1251;
using log::kStopMarker;
using log::LogFileNameFor;
using sending::kAllCommandsSent;

TEST(ReceiveTest, BurstsWithinTheTimeOutMakeOneLineAndLaterOnesAnother)
{
    Connected c(100);
    c.device.arrive("OK");
    c.p.clock().advance(50ms);
    c.device.arrive("\r\n");
    c.p.clock().advance(150ms);
    EXPECT_EQ(c.log(), Lines{"OK\r"});

    c.device.arrive("A");
    c.p.clock().advance(150ms);
    c.device.arrive("B");
    c.p.clock().advance(150ms);
    EXPECT_EQ(c.log(), (Lines{"OK\r", "A", "B"}));
}

TEST(ReceiveTest, APacketCompletesOnTheFirstTickWithMoreThanTheTimeOutOfQuiet)
{
    Connected c(100);
    c.device.arrive("X");
    c.p.clock().advance(101ms); // read on the first tick; 100 ms of quiet is not more than 100
    EXPECT_TRUE(c.log().empty());
    c.p.clock().advance(1ms);
    EXPECT_EQ(c.log(), Lines{"X"});
}

TEST(ReceiveTest, ANegativeTimeOutMakesEveryReadItsOwnLine)
{
    Connected c(-5);
    c.device.arrive("AB");
    c.p.clock().advance(1ms);
    c.device.arrive("CD");
    c.p.clock().advance(1ms);
    EXPECT_EQ(c.log(), (Lines{"AB", "CD"}));
}

TEST(ReceiveTest, AStreamIsCutIntoPacketsOfMoreThan1500BytesWithNoByteLost)
{
    Connected c(1000);
    c.p.window().RBHEX.user().click();
    std::string sent;
    for (int ms = 0; ms < 10; ++ms) { // 5000 bytes, 500 a millisecond
        std::string chunk;
        for (int i = 0; i < 500; ++i)
            chunk += static_cast<char>((ms * 500 + i) % 251);
        sent += chunk;
        c.device.arrive(chunk);
        c.p.clock().advance(1ms);
    }
    c.p.clock().advance(1100ms);

    std::string received;
    for (std::size_t i = 0; i < c.log().size(); ++i) {
        const std::string& line = c.log()[i];
        const std::size_t bytes = (line.size() + 1) / 3;
        if (i + 1 < c.log().size()) {
            EXPECT_GE(bytes, 1501u);
            EXPECT_LE(bytes, 2048u);
        }
        for (std::size_t at = 0; at < line.size(); at += 3) {
            received += static_cast<char>(std::stoi(line.substr(at, 2), nullptr, 16));
        }
    }
    EXPECT_EQ(received, sent);
    EXPECT_EQ(c.p.main().statistics.RxByteTotal(), 5000u);
    EXPECT_EQ(c.p.window().StaticText3.caption(), "TX: 0 RX: 5000");
}

TEST(ReceiveTest, AFullBufferLeavesTheRestWaitingInThePortForTheNextTick)
{
    Connected c(1000);
    c.device.arrive(std::string(5000, 'z'));
    c.p.clock().advance(1ms);
    ASSERT_EQ(c.log().size(), 1u);
    EXPECT_EQ(c.log()[0].size(), 2048u);
    EXPECT_EQ(c.device.input.size(), 5000u - 2048u);
}

TEST(ReceiveTest, ClockChangesNeitherCutAPacketShortNorHoldItBack)
{
    {
        SCOPED_TRACE("set back");
        Connected c(100);
        c.device.arrive("A");
        c.p.clock().advance(50ms);
        c.p.clock().set(2026, 12, 14, 9, 0, 0); // an hour back
        c.p.clock().advance(90ms);
        EXPECT_TRUE(c.log().empty());
        c.p.clock().advance(20ms);
        EXPECT_EQ(c.log(), Lines{"A"});
    }
    {
        SCOPED_TRACE("Monday midnight");
        Connected c(100);
        c.p.clock().set(2026, 12, 20, 23, 59, 59, 950); // a Sunday
        c.device.arrive("B");
        c.p.clock().advance(60ms); // the week clock falls back to 0
        EXPECT_TRUE(c.log().empty());
        c.p.clock().advance(100ms);
        EXPECT_EQ(c.log(), Lines{"B"});
    }
    {
        SCOPED_TRACE("set forward");
        Connected c(100);
        c.device.arrive("C");
        c.p.clock().advance(1ms);
        c.p.clock().set(2026, 12, 14, 11, 0, 0);
        c.p.clock().advance(1ms);
        EXPECT_EQ(c.log(), Lines{"C"});
    }
}

TEST(ReceiveTest, HalfAPacketLeftWhenThePortClosesNeverShowsAfterReconnecting)
{
    Connected c(100);
    c.device.arrive("stale");
    c.p.clock().advance(1ms);
    c.p.window().BTConnect.user().click(); // disconnect with the packet still collecting
    c.p.clock().advance(500ms);
    EXPECT_TRUE(c.log().empty());

    c.p.window().BTConnect.user().click();
    c.p.clock().advance(500ms);
    EXPECT_TRUE(c.log().empty());
    c.device.arrive("fresh");
    c.p.clock().advance(500ms);
    EXPECT_EQ(c.log(), Lines{"fresh"});
}

TEST(ReceiveTest, TimeStampsCarryTheMomentOfCompletionAndTheDirection)
{
    Connected c(0);
    c.p.window().VisTime.user().click();
    c.p.window().RBHEX.user().click();
    c.p.clock().set(2026, 12, 14, 9, 5, 3, 5);
    c.device.arrive("AB");
    c.p.clock().advance(2ms); // read at .006, completed at .007
    EXPECT_EQ(c.log(), Lines{" [ 09:05:03:007 < ] 41 42"});
}

TEST(ReceiveTest, StatisticsCountReadsAndTheGapsBetweenThem)
{
    Connected c(0);
    auto& w = c.p.window();
    c.device.arrive("1");
    c.p.clock().advance(1ms);
    EXPECT_EQ(w.LRead.caption(), "Read: 1");
    EXPECT_EQ(w.MinTimeWait.caption(), "MIN_T_W:  NA"); // no gap measured yet

    c.p.clock().advance(249ms);
    c.device.arrive("2");
    c.p.clock().advance(1ms);
    EXPECT_EQ(w.MinTimeWait.caption(), "MIN_T_W:  250");
    EXPECT_EQ(w.MaxTimeWait.caption(), "MAX_T_W: 250");

    w.BTClrStat.user().click();
    EXPECT_EQ(w.LRead.caption(), "Read: 0");
    EXPECT_EQ(w.MinTimeWait.caption(), "MIN_T_W:  NA");
    EXPECT_EQ(w.StaticText3.caption(), "TX: 0 RX: 2"); // the byte totals survive the reset

    c.p.clock().advance(99ms);
    c.device.arrive("\n"); // a read of LF alone makes no line but counts
    c.p.clock().advance(1ms);
    EXPECT_EQ(w.LRead.caption(), "Read: 1");
    EXPECT_EQ(w.MinTimeWait.caption(), "MIN_T_W:  100"); // measured from the read before the reset
    EXPECT_EQ(c.log(), (Lines{"1", "2"}));
}

TEST(ReceiveTest, TheFilterKeepsMatchingLinesOutOfTheWindowAndTheFile)
{
    Connected c(0);
    auto& w = c.p.window();
    auto& subsystems = c.p.main();
    w.FiltrLog.user().type("ERR");
    w.StartLog.user().click();
    for (const char* answer : {"ERROR 5", "error 5", "OK ERR"}) {
        c.device.arrive(answer);
        c.p.clock().advance(2ms);
    }
    EXPECT_EQ(c.log(), (Lines{"ERROR 5", "OK ERR"}));
    EXPECT_EQ(w.LRead.caption(), "Read: 3");
    ASSERT_TRUE(c.p.application().close());
    EXPECT_EQ(test::readWholeFile(subsystems.logRecording.LogFileName()), "ERROR 5\r\nOK ERR\r\n");
}

// A device that speaks UTF-8 is shown in UTF-8, one that speaks Windows-1251 as always; the
// window keeps each line's bytes with how to read them, and the log file the bytes as they came.
TEST(ReceiveTest, AUtf8LineIsShownAsUtf8AndAWindows1251OneAsBefore)
{
    using forms::LineEncoding;
    struct Case
    {
        const char* what;
        std::string bytes;
        bool hex;
        std::string line;
        LineEncoding encoding;
    };
    const std::string utf8 = "Привет";
    const std::string cp1251 = "Привет"_cp1251;
    const Case cases[] = {
        {"UTF-8", utf8 + "\r\n", false, utf8 + "\r", LineEncoding::Utf8},
        {"Windows-1251", cp1251 + "\r\n", false, cp1251 + "\r", LineEncoding::Windows1251},
        {"ASCII", "OK\r\n", false, "OK\r", LineEncoding::Windows1251},
        {"UTF-8 with controls", "\x1B[1m" + utf8 + "\t1" + std::string(1, '\0'), false,
         "\x1B[1m" + utf8 + "\t1<NULL>", LineEncoding::Utf8},
        {"UTF-8 in HEX", "\xC3\xA9", true, "C3 A9", LineEncoding::Windows1251},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Connected c(0);
        auto& w = c.p.window();
        if (k.hex) w.RBHEX.user().click();
        w.StartLog.user().click();
        c.device.arrive(k.bytes);
        c.p.clock().advance(2ms);
        ASSERT_EQ(c.log(), Lines{k.line});
        EXPECT_EQ(w.MainWindow.encodingOf(0), k.encoding);
        const std::string file = c.p.main().logRecording.LogFileName();
        ASSERT_TRUE(c.p.application().close());
        EXPECT_EQ(test::readWholeFile(file), k.line + "\r\n");
    }
}

// A packet cut inside a character by the time-out is not valid UTF-8: both halves show as
// Windows-1251. Lines of either kind follow each other with their own encodings.
TEST(ReceiveTest, EachLineKeepsItsOwnEncoding)
{
    using forms::LineEncoding;
    Connected c(10);
    const std::string utf8 = "Привет";
    c.device.arrive(utf8.substr(0, 3)); // "П" and half of "р"
    c.p.clock().advance(20ms);
    c.device.arrive(utf8.substr(3));
    c.p.clock().advance(20ms);
    c.device.arrive(utf8);
    c.p.clock().advance(20ms);
    c.device.arrive("\xCF\xF0\xE8\xE2\xE5\xF2");
    c.p.clock().advance(20ms);
    ASSERT_EQ(c.log().size(), 4u);
    EXPECT_EQ(c.p.window().MainWindow.encodings(),
              (std::vector<LineEncoding>{LineEncoding::Windows1251, LineEncoding::Windows1251,
                                         LineEncoding::Utf8, LineEncoding::Windows1251}));

    // The frozen copy keeps them; its own two lines are the program's.
    c.p.window().StartStop.user().click();
    EXPECT_EQ(c.p.window().SecondWindow.encodings(),
              (std::vector<LineEncoding>{LineEncoding::Windows1251, LineEncoding::Windows1251,
                                         LineEncoding::Utf8, LineEncoding::Windows1251,
                                         LineEncoding::Windows1251, LineEncoding::Windows1251}));
}

// The filter is typed in the window, as Windows-1251; it finds the same characters in a line
// shown as UTF-8.
TEST(ReceiveTest, TheFilterFindsWhatIsShownInEitherEncoding)
{
    Connected c(0);
    auto& w = c.p.window();
    w.FiltrLog.user().type("ивет"_cp1251);
    const std::string utf8 = "Привет";
    const std::string cp1251 = "Привет"_cp1251;
    for (const std::string& answer : {utf8, cp1251, std::string("Hello"), std::string("ивет")}) {
        c.device.arrive(answer);
        c.p.clock().advance(2ms);
    }
    EXPECT_EQ(c.log(), (Lines{utf8, cp1251, "ивет"}));

    w.FiltrLog.user().editText("ASCII");
    for (const std::string& answer : {std::string("ASCII Привет"), std::string("ascii")}) {
        c.device.arrive(answer);
        c.p.clock().advance(2ms);
    }
    EXPECT_EQ(c.log().back(), "ASCII Привет");
}

TEST(ReceiveTest, PauseFreezesACopyWhileTheLogGoesOn)
{
    Connected c(0);
    auto& w = c.p.window();
    for (const char* answer : {"one", "two", "three"}) {
        c.device.arrive(answer);
        c.p.clock().advance(2ms);
    }
    w.StartStop.user().click();
    EXPECT_EQ(w.StartStop.caption(), ">");
    EXPECT_FALSE(w.MainWindow.visible());
    EXPECT_TRUE(w.SecondWindow.visible());
    EXPECT_EQ(w.SecondWindow.lines(), (Lines{"one", "two", "three", "", kStopMarker}));

    c.device.arrive("four");
    c.p.clock().advance(2ms);
    EXPECT_EQ(w.SecondWindow.lines().size(), 5u);

    w.StartStop.user().click();
    EXPECT_EQ(w.StartStop.caption(), "||");
    EXPECT_TRUE(w.MainWindow.visible());
    EXPECT_FALSE(w.SecondWindow.visible());
    EXPECT_TRUE(w.SecondWindow.lines().empty());
    EXPECT_EQ(c.log(), (Lines{"one", "two", "three", "four"}));

    w.BTLog.user().click();
    EXPECT_TRUE(c.log().empty());
}

TEST(ReceiveTest, DisplayModeButtonsSetTheTailAndTheFilterBoxShowsWhenItIsActive)
{
    Program p;
    auto& w = p.window();
    w.RBHEX.user().click();
    EXPECT_EQ(w.AddStrCmd.text(), "");
    w.RBASCII.user().click();
    EXPECT_EQ(w.AddStrCmd.text(), "$0D");

    w.FiltrLog.user().click();
    EXPECT_EQ(w.FiltrLog.color(), forms::colors::kWindow);
    w.BTLog.user().click(); // the focus leaves the empty filter
    EXPECT_EQ(w.FiltrLog.color(), forms::colors::kBtnFace);
    w.FiltrLog.user().type("OK");
    w.BTLog.user().click();
    EXPECT_EQ(w.FiltrLog.color(), forms::colors::kWindow);
}

TEST(ReceiveTest, RecordingStartsPausesAndResumesOneFile)
{
    Connected c(0);
    auto& w = c.p.window();
    auto& subsystems = c.p.main();
    c.p.clock().set(2021, 3, 3, 9, 5, 7);

    w.StartLog.user().click();
    EXPECT_EQ(w.StartLog.caption(), "Pause Log");
    EXPECT_EQ(subsystems.logRecording.LogFileName(), "LOG_2021 3 3 9 5 7.txt");
    EXPECT_EQ(w.STLog.caption(), "Лог записывается в файл LOG_2021 3 3 9 5 7.txt"_cp1251);
    c.device.arrive("first");
    c.p.clock().advance(2ms);

    w.StartLog.user().click();
    EXPECT_EQ(w.StartLog.caption(), "Go Log");
    EXPECT_EQ(w.STLog.caption(),
              "Запись в файл лога приостановлена (LOG_2021 3 3 9 5 7.txt)"_cp1251);
    c.device.arrive("missed");
    c.p.clock().advance(2ms);

    c.p.clock().set(2021, 3, 3, 11, 5, 7); // hours later, the same file
    w.StartLog.user().click();
    EXPECT_EQ(w.StartLog.caption(), "Pause Log");
    c.device.arrive("x\r\ny\r\n");
    c.p.clock().advance(2ms);

    // Flushed by the housekeeping tick: a killed program would not lose these lines.
    c.p.clock().advance(10ms);
    EXPECT_EQ(test::readWholeFile("LOG_2021 3 3 9 5 7.txt"), "first\r\nx\r\ny\r\r\n");
    // One log file, beside the state files that start-up created.
    const auto logFiles = std::count_if(
        std::filesystem::directory_iterator(c.p.directory()), {},
        [](const auto& entry) { return entry.path().filename().string().starts_with("LOG_"); });
    EXPECT_EQ(logFiles, 1);
}

TEST(ReceiveTest, AFailedLogFileCreationLeavesRecordingOff)
{
    Program p;
    auto& w = p.window();
    auto& subsystems = p.main();
    std::filesystem::create_directory("LOG_2026 12 14 10 0 0.txt"); // the name is taken by a folder

    w.StartLog.user().click();

    EXPECT_EQ(p.dialogs().messages, Lines{"File access denied"});
    EXPECT_EQ(w.StartLog.caption(), "Start Log");
    EXPECT_EQ(w.StartLog.tag(), 0);
    EXPECT_FALSE(subsystems.logRecording.LogFileActive());
    EXPECT_FALSE(subsystems.logRecording.LogFileCreated());
}

TEST(ReceiveTest, AFullDiskPausesRecordingAndIsToldOnce)
{
    Connected c(0);
    auto& w = c.p.window();
    auto& subsystems = c.p.main();
    std::filesystem::create_symlink("/dev/full", LogFileNameFor(c.p.clock().now()));
    w.StartLog.user().click();

    for (int i = 0; i < 5; ++i) {
        c.device.arrive("line");
        c.p.clock().advance(20ms); // the housekeeping tick flushes into the full disk
    }

    EXPECT_EQ(c.p.dialogs().messages, Lines{"Disk full"});
    EXPECT_EQ(w.StartLog.caption(), "Go Log");
    EXPECT_FALSE(subsystems.logRecording.LogFileActive());
    EXPECT_EQ(c.log().size(), 5u); // the log itself goes on
}

TEST(ReceiveTest, AfterAnswerSendsTheCommandLineWhenNothingMoreIsWaiting)
{
    Connected c(0);
    auto& w = c.p.window();
    w.RBAfterAns.user().click();
    w.MainStrCmd.setText("AT");
    c.device.arrive("OK\r\n");
    c.p.clock().advance(2ms);
    EXPECT_EQ(c.device.written, "AT\r");

    c.device.arrive(std::string(2100, 'x')); // the buffer fills with bytes still waiting
    c.p.clock().advance(1ms);
    EXPECT_EQ(c.device.written, "AT\r");
    c.p.clock().advance(2ms); // the rest of the long answer is an answer of its own
    EXPECT_EQ(c.device.written, "AT\rAT\r");

    c.device.arrive("\n\n\n"); // no line, no answer
    c.p.clock().advance(5ms);
    EXPECT_EQ(c.device.written, "AT\rAT\r");
}

TEST(ReceiveTest, ATickStartedWhileAMessageIsOpenOnlyClearsTheBusyFlag)
{
    Program p;
    MemoryDevice& device = p.devices().addDevice("COM1");
    auto& w = p.window();
    auto& subsystems = p.main();
    // A command file that has been sent to its end, without cyclic sending: the next answer
    // shows the all-sent notice from inside the receive tick. Both lines were started while
    // the port was closed, so nothing reached the device or the log.
    p.loadCommandFile("A1\r\nA2\r\n");
    w.SendStart.user().click();
    w.SendStart.user().click();
    ASSERT_EQ(p.dialogs().modalWindows.size(), 2u); // the picture window, each time
    w.RBAfterAns.user().click();
    p.connectTo("COM1");
    p.clock().advance(1ms);
    std::vector<std::uint32_t> bytesReadInsideTheMessage;
    p.dialogs().whileOpen = [&] {
        device.arrive("more");
        p.clock().advance(1ms); // a nested tick: finds the flag set and only clears it
        bytesReadInsideTheMessage.push_back(subsystems.statistics.RxByteTotal());
        p.clock().advance(1ms); // the next one runs in full
        bytesReadInsideTheMessage.push_back(subsystems.statistics.RxByteTotal());
    };

    device.arrive("OK");
    p.clock().advance(2ms);

    EXPECT_EQ(p.dialogs().messages, Lines{kAllCommandsSent});
    EXPECT_EQ(bytesReadInsideTheMessage, (std::vector<std::uint32_t>{2, 6}));
    EXPECT_EQ(subsystems.sendingModes.CommandIndex(), 0);
    EXPECT_EQ(device.written, "");
}

TEST(ReceiveTest, TextFromAPseudoTerminalPeerArrivesAsOneLinePerPacket)
{
    test::PtyPeer peer;
    Program p({.systemPorts = {}, .serial = Program::Serial::Real, .start = true});
    p.main().receive.setRxTimeoutMs(20);
    p.connectTo(peer.portPath());
    ASSERT_TRUE(p.main().portLink.isOpen());

    p.clock().advance(1ms);
    peer.send("hello\r\n");
    ASSERT_TRUE(peer.waitUntilDelivered());
    p.clock().advance(1ms);
    EXPECT_TRUE(p.window().MainWindow.lines().empty());
    p.clock().advance(25ms);
    EXPECT_EQ(p.window().MainWindow.lines(), Lines{"hello\r"});
}

} // namespace
} // namespace velmora::rx
