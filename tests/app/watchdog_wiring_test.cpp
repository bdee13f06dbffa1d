// The watchdog as the main window wires it to the sending side, against devices held in memory
// on the virtual clock: the send on connection after the pause that follows a reconnection, the
// sending modes held during that pause, and the lost port the settings keep at shutdown.
#include "tests/support/connected.h"
#include "tests/support/fixed_port_list.h"

#include "forms/user_input.h"
#include "settings/settings_record.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace velmora::app {
namespace {

using test::usbAdapter;
using namespace std::chrono_literals;
using test::Connected;
using test::Program;

// These are the port box's two watchdog colours: yellow while a wanted port is lost, lime once it
// has been reopened.
constexpr forms::Color kLime = forms::colors::kLime;
constexpr forms::Color kYellow = forms::colors::kYellow;

// The click goes through the user-input path, so the box's own handlers run as they would for a
// real click.
void tick(forms::CheckBox& box)
{
    box.user().click();
}

// A lost port is closed but still wanted: the state reads 1, the button still offers "Disconnect",
// and every line control is disabled.
void expectLost(TForm1& w, forms::Color color)
{
    EXPECT_EQ(w.form.ComPort.color(), color);
    EXPECT_FALSE(w.portLink.isOpen());
    EXPECT_EQ(w.portLink.ConnectState(), 1);
    EXPECT_EQ(w.form.BTConnect.caption(), "Disconnect");
    for (const forms::Control* c : w.portLink.lineControls())
        EXPECT_FALSE(c->enabled()) << c->name();
}

// The search restarts one character after each hit, so overlapping hits are counted: "AT\r"
// counted in "AT\rAT\r" gives 2.
std::size_t countOf(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The device vanishes and comes back; returns once the watchdog has reopened it, which is
// when the pause after the reconnection begins.
void vanishAndReturn(test::Connected& c)
{
    c.device.unplug();
    // One second of virtual time covers a full CheckConnect tick (1000 ms), so the loss has been
    // seen before the device is plugged back in.
    c.p.clock().advance(1000ms);
    ASSERT_FALSE(c.w().portLink.isOpen());
    c.device.plugIn();
    // The clock steps one millisecond at a time, so the function returns in the very millisecond
    // of the reopen, and callers measure the two-second pause from there. The 1000-step cap is one
    // watchdog interval.
    for (int ms = 0; ms < 1000 && !c.w().portLink.isOpen(); ++ms)
        c.p.clock().advance(1ms);
    // An ASSERT in a helper returns only from the helper; the calling test goes on running after a
    // failure here.
    ASSERT_TRUE(c.w().portLink.isOpen());
}

TEST(ConnectionWatchdogTest,
     WithAutoConnectTheLostPortIsYellowThenLimeAndTheCommandGoesOnceAfterThePause)
{
    Connected c;
    auto& f = c.p.window();
    tick(f.AutoConnect);
    tick(f.SendAsReconn);
    f.MainStrCmd.user().editText("AT");
    // Three seconds with the box ticked and the port open show that ticking alone triggers no
    // send.
    c.p.clock().advance(3000ms);
    EXPECT_EQ(c.device.written, ""); // ticking the box sends nothing

    c.device.unplug();
    c.p.clock().advance(1000ms);
    expectLost(c.w(), kYellow);
    c.p.clock().advance(5000ms); // every tick tries again
    expectLost(c.w(), kYellow);
    EXPECT_TRUE(c.p.dialogs().messages.empty());

    c.device.plugIn();
    c.p.clock().advance(1000ms);
    EXPECT_EQ(f.ComPort.color(), kLime);
    EXPECT_TRUE(c.w().portLink.isOpen());
    EXPECT_EQ(f.BTConnect.caption(), "Disconnect");

    // The pause: the device that just came back gets two seconds before the command.
    c.p.clock().advance(1990ms);
    EXPECT_EQ(c.device.written, "");
    // Ten milliseconds on either side of two seconds bracket the end of the pause: nothing is sent
    // at 1990 ms, and the command has gone by 2010 ms.
    c.p.clock().advance(20ms);
    EXPECT_EQ(c.device.written, "AT\r");
    EXPECT_EQ(c.log(), std::vector<std::string>{"AT\r"});

    // Ten more seconds bring no second command, and the watchdog keeps its one-second interval.
    c.p.clock().advance(10000ms);
    EXPECT_EQ(c.device.written, "AT\r");
    EXPECT_EQ(f.CheckConnect.interval(), 1000ms);
}

TEST(ConnectionWatchdogTest, ADeviceThatGreetsOnReturnGetsOneCommandPerReturnAndOnePerAnswer)
{
    struct Case
    {
        const char* what;
        std::int32_t rxTimeoutMs;
        std::chrono::milliseconds greetingAfter; // into the pause
    };
    // With an 800 ms receive timeout, a greeting that arrives 1900 ms into the pause is still
    // being collected until 2700 ms, past the pause's end. With no timeout, a greeting 10 ms in is
    // complete well within the pause.
    const Case cases[] = {
        {"a greeting shown during the pause", 0, 10ms},
        {"a greeting still being collected when the pause ends", 800, 1900ms},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        test::Connected c(k.rxTimeoutMs);
        auto& f = c.p.window();
        tick(f.AutoConnect);
        tick(f.SendAsReconn);
        f.RBAfterAns.user().click();
        f.MainStrCmd.user().editText("AT");
        // The clock runs 5 ms past the receive timeout so the OK counts as a complete answer; in
        // after-answer mode each complete answer sends AT once more.
        const auto answer = [&] {
            c.device.arrive("OK\r");
            c.p.clock().advance(std::chrono::milliseconds(k.rxTimeoutMs) + 5ms);
        };

        // Five cycles show that the count grows by the same amounts on every return and does not
        // pile up from one cycle to the next.
        for (int cycle = 1; cycle <= 5; ++cycle) {
            SCOPED_TRACE(cycle);
            const std::size_t before = countOf(c.device.written, "AT\r");
            vanishAndReturn(c);
            c.p.clock().advance(k.greetingAfter);
            c.device.arrive("READY\r");
            // This stops 10 ms short of the pause's end: 10 + 1980 = 1990 in the first case, and
            // 1900 + 90 = 1990 in the second.
            c.p.clock().advance(2000ms - k.greetingAfter - 10ms);
            EXPECT_EQ(countOf(c.device.written, "AT\r"), before); // nothing during the pause
            c.p.clock().advance(20ms);
            EXPECT_EQ(countOf(c.device.written, "AT\r"), before + 1); // the send on connection

            answer();
            EXPECT_EQ(countOf(c.device.written, "AT\r"), before + 2);
            answer();
            EXPECT_EQ(countOf(c.device.written, "AT\r"), before + 3);
            // Without another answer, even the receive timeout plus three seconds sends nothing
            // further.
            c.p.clock().advance(std::chrono::milliseconds(k.rxTimeoutMs) + 3000ms);
            EXPECT_EQ(countOf(c.device.written, "AT\r"), before + 3);
            // Each return's greeting is shown once, so after cycle n exactly n READY lines are in
            // the window.
            EXPECT_EQ(countOf(c.p.window().MainWindow.joinedText(), "READY"), std::size_t(cycle));
        }
    }
}

TEST(ConnectionWatchdogTest, WithoutTheSendOnConnectionAGreetingDuringThePauseIsAnsweredOnceAfterIt)
{
    test::Connected c;
    auto& f = c.p.window();
    tick(f.AutoConnect);
    f.RBAfterAns.user().click();
    f.MainStrCmd.user().editText("AT");
    vanishAndReturn(c);
    c.device.arrive("READY\r");
    c.p.clock().advance(500ms);
    c.device.arrive("READY\r");
    // The two greetings come 500 ms apart, and 500 + 1490 = 1990 ms, just inside the pause.
    c.p.clock().advance(1490ms);
    EXPECT_EQ(c.device.written, "");

    c.p.clock().advance(20ms);
    EXPECT_EQ(c.device.written, "AT\r"); // as if the two had been read as one after the pause
}

TEST(ConnectionWatchdogTest, ThePeriodSendsNothingDuringThePauseAfterAReconnection)
{
    test::Connected c;
    auto& f = c.p.window();
    tick(f.AutoConnect);
    f.MainStrCmd.user().editText("AT");
    f.PeriodTX.user().editText("100");
    f.RBPeriod.user().click();
    c.p.clock().advance(1000ms);
    // At 100 ms a second holds ten periods; at least 9 are required.
    ASSERT_GE(countOf(c.device.written, "AT\r"), 9u);

    vanishAndReturn(c);
    const std::size_t atReturn = countOf(c.device.written, "AT\r");
    c.p.clock().advance(1990ms);
    EXPECT_EQ(countOf(c.device.written, "AT\r"), atReturn);
    // The timer has no pending wake-up while the pause lasts.
    EXPECT_FALSE(f.TimerPeriod.wakeWhen().after.has_value()); // nor does it wake to check

    c.p.clock().advance(20ms);
    EXPECT_EQ(countOf(c.device.written, "AT\r"), atReturn + 1); // resumed at once
    c.p.clock().advance(1000ms);
    // After the pause the period runs at its earlier rate again.
    EXPECT_GE(countOf(c.device.written, "AT\r"), atReturn + 9);
}

TEST(ConnectionWatchdogTest, NothingIsSentAfterThePauseToAPortThatWasDisconnectedOrLostMeanwhile)
{
    for (const bool userDisconnects : {true, false}) {
        SCOPED_TRACE(userDisconnects ? "the user disconnects" : "the device vanishes again");
        Connected c;
        auto& f = c.p.window();
        tick(f.AutoConnect);
        tick(f.SendAsReconn);
        f.MainStrCmd.user().editText("AT");
        c.device.unplug();
        c.p.clock().advance(1000ms);
        c.device.plugIn();
        c.p.clock().advance(1000ms);
        ASSERT_TRUE(c.w().portLink.isOpen());

        // The pause is broken 500 ms in, and 500 + 1600 = 2100 ms reaches past where the command
        // would have gone.
        c.p.clock().advance(500ms);
        if (userDisconnects) {
            f.BTConnect.user().click();
        } else {
            c.device.unplug();
        }
        c.p.clock().advance(1600ms);
        EXPECT_EQ(c.device.written, "");
        EXPECT_TRUE(c.p.dialogs().modalWindows.empty()); // no send was even tried
        EXPECT_EQ(f.CheckConnect.interval(), 1000ms);

        if (!userDisconnects) {
            // It comes back once more: this reconnection sends, once.
            EXPECT_EQ(f.ComPort.color(), kYellow);
            c.device.plugIn();
            // That is one watchdog tick to reopen, the two-second pause, and a 10 ms margin.
            c.p.clock().advance(1000ms + 2000ms + 10ms);
            EXPECT_EQ(c.device.written, "AT\r");
        }
    }
}

TEST(ConnectionWatchdogTest, SendOnConnectionByClickGoesAtOnceAndNotWithAnEmptyCommandLine)
{
    // With an empty line, neither the click's send nor a later reconnection's send writes
    // anything.
    for (const std::string command : {"AT", ""}) {
        SCOPED_TRACE(command);
        Program p;
        test::MemoryDevice& device = p.devices().addDevice("COM1");
        tick(p.window().SendAsReconn);
        p.window().MainStrCmd.user().editText(command);

        p.connectTo("COM1");

        // A connection made by the user's click sends at once, with no pause.
        EXPECT_EQ(device.written, command.empty() ? "" : command + "\r");
        EXPECT_TRUE(p.dialogs().modalWindows.empty());

        // A reconnection with an empty command line sends nothing either.
        tick(p.window().AutoConnect);
        device.unplug();
        p.clock().advance(1000ms);
        device.plugIn();
        // The four seconds cover the reopen tick plus the pause, so "AT" goes out a second time,
        // once.
        p.clock().advance(4000ms);
        EXPECT_EQ(device.written, command.empty() ? "" : command + "\r" + command + "\r");
    }
}

TEST(ConnectionWatchdogTest, WithACommandFileLoadedTheFileStartsInPlaceOfTheCommandLine)
{
    Connected c;
    tick(c.p.window().SendAsReconn);
    c.p.window().MainStrCmd.user().editText("AT");
    const std::filesystem::path file = c.p.directory() / "commands.txt";
    std::ofstream(file, std::ios::binary) << "FIRST\r\nSECOND\r\n";
    c.p.dialogs().openFileReplies.push_back(file.string());
    c.p.window().ButtonReadFile.user().click();
    ASSERT_TRUE(c.w().sendingModes.CommandFileMode());

    // Connected starts with the port open, so the first click disconnects and the second connects
    // again, which triggers the send on connection.
    c.p.window().BTConnect.user().click();
    c.p.window().BTConnect.user().click();
    ASSERT_TRUE(c.w().portLink.isOpen());

    // Only the file's first line is sent, with its CR LF ending sent as CR, and the command line's
    // "AT" is not sent.
    EXPECT_EQ(c.device.written, "FIRST\r");
}

TEST(ConnectionWatchdogTest, ACyclicFileLostOnItsLastLineGoesOnFromItsFirstAfterTheReconnection)
{
    Connected c;
    auto& f = c.p.window();
    tick(f.AutoConnect);
    tick(f.SendAsReconn);
    f.RBAfterAns.user().click();
    const std::filesystem::path file = c.p.directory() / "commands.txt";
    std::ofstream(file, std::ios::binary) << "FIRST\r\nLAST\r\n";
    c.p.dialogs().openFileReplies.push_back(file.string());
    f.ButtonReadFile.user().click();
    tick(f.CiklSend);
    f.SendStart.user().click();
    // The 2 ms after the OK are enough for the answer to be taken and LAST to follow, as the
    // assertion shows.
    c.device.arrive("OK\r\n");
    c.p.clock().advance(2ms);
    ASSERT_EQ(c.device.written, "FIRST\rLAST\r");

    // The port vanishes before LAST is answered, and comes back.
    c.device.unplug();
    c.p.clock().advance(1000ms);
    c.device.plugIn();
    // After the reopen and the pause, the file restarts from FIRST, and later answers carry on
    // through it in order.
    c.p.clock().advance(1000ms + 2000ms + 10ms);
    EXPECT_EQ(f.ComPort.color(), kLime);
    EXPECT_EQ(c.device.written, "FIRST\rLAST\rFIRST\r");
    EXPECT_TRUE(c.p.dialogs().messages.empty());
    c.device.arrive("OK\r\n");
    c.p.clock().advance(2ms);
    EXPECT_EQ(c.device.written, "FIRST\rLAST\rFIRST\rLAST\r");
}

TEST(ConnectionWatchdogTest, AnAdapterStillAwayAtTheEndIsThePortTheNextStartOffers)
{
    // Two adapters are listed, and selecting index 1 chooses ttyUSB1.
    Program p({.systemPorts = {usbAdapter("ttyUSB0", "A50285BI"), usbAdapter("ttyUSB1", "B7")}});
    auto& f = p.window();
    test::MemoryDevice& usb1 = p.devices().addDevice("/dev/ttyUSB1");
    f.ComPort.user().select(1);
    tick(f.AutoConnect);
    f.BTConnect.user().click();
    ASSERT_TRUE(usb1.openByProgram);

    usb1.unplug();
    // The system list no longer holds the lost adapter, so the watchdog cannot find it on any
    // tick.
    p.systemPorts().ports = {usbAdapter("ttyUSB0", "A50285BI")};
    p.clock().advance(3000ms); // every tick looks for it, and finds it nowhere
    ASSERT_EQ(f.ComPort.color(), kYellow);

    ASSERT_TRUE(p.application().close());
    // Read in binary mode, so decodeSettings sees the saved bytes unchanged.
    std::ifstream file(p.directory() / "CfgTerminal", std::ios::binary);
    const std::string saved{std::istreambuf_iterator<char>(file), {}};
    // The port kept is the one that was lost, even though it was absent from the system list at
    // close.
    EXPECT_EQ(settings::decodeSettings(saved).lastPort, "/dev/ttyUSB1");
}

} // namespace
} // namespace velmora::app
