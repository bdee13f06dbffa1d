// What a newcomer from another Linux terminal does in the first minutes: starts the program on a
// port from the command line, reads the port's settings at a glance, sends UTF-8 text to a
// device that reads UTF-8, and keeps a byte-exact record of what the device said.
#include "tests/support/program.h"
#include "tests/support/pty_peer.h"
#include "tests/support/temporary_folder.h"

#include "forms/user_input.h"
#include "text/windows1251.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>

namespace velmora::app {
namespace {

using namespace std::chrono_literals;
using test::Program;
using text::fromUtf8;
using text::literals::operator""_cp1251;

// No listed system ports, and Serial::Real, so the program opens the pseudo-terminal's actual path
// rather than an in-memory device.
Program::Options onRealPorts()
{
    return {.systemPorts = {}, .serial = Program::Serial::Real};
}

TEST(FirstMinutesTest, TheCommandLinesChoicesAreTheWindowsAndTheTitleShowsThemOnceConnected)
{
    test::PtyPeer peer;
    Program p(onRealPorts());
    auto& f = p.window();
    // The choices fill the window's fields as the command line would, but connect nothing: the
    // title detail stays empty until the port is opened.
    p.main().applyStartChoices({.port = peer.portPath(),
                                .baudRate = "921600",
                                .dataBits = "8",
                                .stopBits = "2",
                                .parity = Parity::Even,
                                .flowControl = FlowControl::RtsCts,
                                .textEncoding = TextEncoding::Utf8});
    EXPECT_EQ(f.ComPort.text(), peer.portPath());
    EXPECT_EQ(f.BaudRate.text(), "921600");
    EXPECT_EQ(f.ComBits.text(), "8");
    EXPECT_EQ(f.ComStopBits.text(), "2");
    EXPECT_EQ(f.titleDetail(), "");

    f.BTConnect.user().click();
    // If the port did not open, the first message shown is printed in UTF-8 to explain why.
    ASSERT_TRUE(p.main().portLink.isOpen()) << text::toUtf8(p.dialogs().messages.at(0));
    EXPECT_EQ(peer.lineSpeed(), 921600u);
    // A pseudo-terminal reports no modem lines: none are shown. (It carries bytes, not bits:
    // it keeps no parity and only eight data bits.)
    EXPECT_EQ(f.titleDetail(), peer.portPath() + " 921600 8E2 RTS/CTS UTF-8");
    // The port field's hint lists the path on a line of its own.
    EXPECT_NE(f.ComPort.hint().find(peer.portPath() + "\n"), std::string::npos);

    // The same button disconnects, and the title detail goes back to empty.
    f.BTConnect.user().click(); // Disconnect
    EXPECT_EQ(f.titleDetail(), "");
}

TEST(FirstMinutesTest, TheModemLinesAndALostPortThatCameBackAreInView)
{
    Program p;
    auto& f = p.window();
    test::MemoryDevice& device = p.devices().addDevice("COM1");
    device.modemInputs = {.cts = true, .dsr = true, .cd = false, .ri = false};
    f.AutoConnect.user().click();
    p.connectTo("COM1");
    // At the default 1200 8N1, with two spaces before the modem lines, which are read from the
    // in-memory device.
    EXPECT_EQ(f.titleDetail(), "COM1 1200 8N1  CTS=1 DSR=1 CD=0 RI=0");

    // Looked at on the once-a-second tick.
    device.modemInputs.cd = true;
    // A change on CD shows in the title only after the next one-second tick.
    p.clock().advance(1s);
    EXPECT_EQ(f.titleDetail(), "COM1 1200 8N1  CTS=1 DSR=1 CD=1 RI=0");

    device.unplug();
    p.clock().advance(1s);
    const std::string lostAt = app::TForm1::clockText(p.clock().now());
    EXPECT_EQ(f.STLog.caption(), "Порт COM1 пропал в "_cp1251 + lostAt + ".");
    EXPECT_EQ(f.titleDetail(), "COM1 нет на связи"_cp1251);

    // Worked example: the loss is noticed on a tick at T; plugIn comes at T+3 and is seen on the
    // tick at T+4, so the port was away for "4 с".
    p.clock().advance(3s);
    device.plugIn();
    p.clock().advance(1s);
    EXPECT_EQ(f.STLog.caption(), "Порт COM1 снова на связи с "_cp1251 +
                                     app::TForm1::clockText(p.clock().now()) +
                                     " (его не было 4 с)."_cp1251);
    EXPECT_EQ(f.titleDetail(), "COM1 1200 8N1  CTS=1 DSR=1 CD=1 RI=0");
}

TEST(FirstMinutesTest, TextGoesOutInTheLinesEncodingAndWhatItCannotCarryIsRefusedByName)
{
    test::PtyPeer peer;
    Program p(onRealPorts());
    auto& f = p.window();
    p.main().applyStartChoices({.port = peer.portPath(), .textEncoding = TextEncoding::Utf8});
    f.BTConnect.user().click();
    ASSERT_TRUE(p.main().portLink.isOpen());
    // "$0D" in AddStrCmd appends a carriage-return byte to each command, which shows as the
    // trailing 0D in the hint below.
    f.AddStrCmd.user().editText("$0D");

    const std::string typed = fromUtf8("25°C é");
    f.MainStrCmd.user().editText(typed);
    EXPECT_EQ(f.MainStrCmd.text(), typed); // the field keeps every character
    // In UTF-8, "25°C é" is 32 35 C2 B0 43 20 C3 A9; with the added 0D that makes nine bytes,
    // which is why the peer waits for nine.
    EXPECT_NE(f.MainStrCmd.hint().find("32 35 C2 B0 43 20 C3 A9 0D"), std::string::npos);
    f.MainStrCmd.user().type("\r");
    EXPECT_EQ(peer.receive(9), "25\xC2\xB0"
                               "C \xC3\xA9\r");
    EXPECT_EQ(f.MainWindow.lines().back(), "25\xC2\xB0"
                                           "C \xC3\xA9\r");
    // The log line is also marked as UTF-8, so it is shown in that encoding.
    EXPECT_EQ(f.MainWindow.encodings().back(), forms::LineEncoding::Utf8);

    // Back to Windows-1251: the "é" it lacks is named, nothing is sent, and the field keeps it.
    p.main().applyStartChoices({.textEncoding = TextEncoding::Windows1251});
    f.MainStrCmd.user().type("\r");
    ASSERT_EQ(p.dialogs().messages.size(), 1u);
    EXPECT_TRUE(p.dialogs().messages[0].starts_with("Символ «"_cp1251 + fromUtf8("é") + "»"_cp1251))
        << text::toUtf8(p.dialogs().messages[0]);
    // Nothing reached the peer after the refusal.
    EXPECT_EQ(peer.receiveWaiting(), "");
    EXPECT_EQ(f.MainStrCmd.text(), typed);
}

// Random bytes, a device's binary protocol: every one of them, in order, and nothing else.
TEST(FirstMinutesTest, TheCaptureHoldsEveryReceivedByteAsItCame)
{
    // A fixed seed gives the same 64 KiB on every run, so any failure can be reproduced.
    std::mt19937 random(11);
    std::string sent(64 * 1024, '\0');
    for (char& byte : sent)
        byte = static_cast<char>(random());

    // The capture is started in two ways, through captureFile and through the first item of the
    // log window's context menu; both must produce the same file.
    for (const bool fromCommandLine : {true, false}) {
        SCOPED_TRACE(fromCommandLine ? "--capture" : "the log window's menu");
        test::PtyPeer peer;
        Program p(onRealPorts());
        const std::string file = (p.directory() / "rx.bin").string();
        if (fromCommandLine) {
            p.main().applyStartChoices({.port = peer.portPath(), .captureFile = file});
        } else {
            p.main().applyStartChoices({.port = peer.portPath()});
            // The save dialog's reply is queued before the menu pick, and the name the dialog
            // suggests must begin with "RX_".
            p.dialogs().saveFileReplies.push_back(file);
            p.window().MainWindow.user().chooseFromContextMenu(0);
            ASSERT_EQ(p.dialogs().suggestedNames.size(), 1u);
            EXPECT_TRUE(p.dialogs().suggestedNames[0].starts_with("RX_"));
        }
        EXPECT_EQ(p.window().MainWindow.contextMenu.front().caption,
                  "Остановить запись принятых байтов в файл"_cp1251);
        p.window().BTConnect.user().click();
        ASSERT_TRUE(p.main().portLink.isOpen());
        p.window().RBHEX.user().click();

        // Sixteen chunks of 4096 bytes; after each one the test waits until the peer reports it
        // delivered and moves the clock 5 ms before sending more.
        for (std::size_t at = 0; at < sent.size(); at += 4096) {
            peer.send(std::string_view(sent).substr(at, 4096));
            ASSERT_TRUE(peer.waitUntilDelivered());
            p.clock().advance(5ms);
        }
        p.clock().advance(1s);
        EXPECT_TRUE(p.application().close());
        // EXPECT_TRUE on == rather than EXPECT_EQ keeps a mismatch from printing both 64 KiB
        // strings.
        EXPECT_TRUE(test::readWholeFile(file) == sent);
    }
}

// A capture file in a folder that does not exist gives one message naming the path; the capture
// stays off and the menu still offers to start one.
TEST(FirstMinutesTest, ACaptureThatCannotBeWrittenIsToldAndStops)
{
    Program p;
    const std::string folder = (p.directory() / "no such folder" / "rx.bin").string();
    p.main().applyStartChoices({.captureFile = folder});
    ASSERT_EQ(p.dialogs().messages.size(), 1u);
    EXPECT_TRUE(p.dialogs().messages[0].starts_with(
        "Не удалось начать запись принятых байтов в файл "_cp1251 + folder));
    EXPECT_FALSE(p.main().byteCapture.capturing());
    EXPECT_EQ(p.window().MainWindow.contextMenu.front().caption,
              "Записывать принятые байты в файл..."_cp1251);
}

} // namespace
} // namespace velmora::app
