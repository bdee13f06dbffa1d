// The watchdog against devices held in memory, on the virtual clock: colours, reopening, the
// pause after a reconnection, and an adapter found again under a new name.
#include "tests/serial/serial_bench.h"
#include "tests/support/fixed_port_list.h"

#include "forms/user_input.h"

#include <gtest/gtest.h>

namespace velmora::serial {
namespace {

using test::usbAdapter;
using namespace std::chrono_literals;

constexpr forms::Color kLime = forms::colors::kLime;
constexpr forms::Color kRed = forms::colors::kRed;
constexpr forms::Color kYellow = forms::colors::kYellow;
constexpr forms::Color kWindow = forms::colors::kWindow;

void tick(forms::CheckBox& box)
{
    box.user().click();
}

void expectLost(test::PortBench& b, forms::Color color)
{
    EXPECT_EQ(b.form.ComPort.color(), color);
    EXPECT_FALSE(b.portLink.isOpen());
    EXPECT_EQ(b.portLink.ConnectState(), 1);
    EXPECT_EQ(b.form.BTConnect.caption(), "Disconnect");
    for (const forms::Control* c : b.portLink.lineControls())
        EXPECT_FALSE(c->enabled()) << c->name();
}

TEST(ConnectionWatchdogTest, WithoutAutoConnectALostPortTurnsRedAndStaysLostWhenItReturns)
{
    ConnectedSerialBench c;
    c.device.unplug();
    c.s.b.clock.advance(1000ms);
    expectLost(c.s.b, kRed);
    EXPECT_TRUE(c.s.b.dialogs.messages.empty()); // the colour is the only sign

    c.device.plugIn();
    c.s.b.clock.advance(5000ms);
    expectLost(c.s.b, kRed);
    EXPECT_FALSE(c.device.openByProgram);

    // A send while lost shows the picture window; nothing is written.
    c.s.b.enter("AT");
    EXPECT_EQ(c.s.b.dialogs.modalWindows, std::vector<std::string>{"OpenPortError"});
    EXPECT_EQ(c.device.written, "");

    // Disconnect and Connect by hand.
    c.s.b.form.BTConnect.user().click();
    EXPECT_EQ(c.s.b.form.ComPort.color(), kWindow);
    c.s.b.form.BTConnect.user().click();
    EXPECT_TRUE(c.s.b.portLink.isOpen());
    EXPECT_EQ(c.s.b.form.ComPort.color(), kLime);
}

TEST(ConnectionWatchdogTest, TickingAutoConnectWhileLostReopensAtTheNextTick)
{
    ConnectedSerialBench c;
    c.device.unplug();
    c.s.b.clock.advance(1000ms);
    expectLost(c.s.b, kRed);
    c.device.plugIn();

    tick(c.s.b.form.AutoConnect);
    c.s.b.clock.advance(1000ms);

    EXPECT_TRUE(c.s.b.portLink.isOpen());
    EXPECT_TRUE(c.device.openByProgram);
    EXPECT_EQ(c.s.b.form.ComPort.color(), kLime);
}

TEST(ConnectionWatchdogTest, TheWindowKeepsWorkingDuringThePause)
{
    ConnectedSerialBench c;
    tick(c.s.b.form.AutoConnect);
    c.device.unplug();
    c.s.b.clock.advance(1000ms);
    c.device.plugIn();
    c.s.b.clock.advance(1000ms);
    ASSERT_EQ(c.s.b.form.ComPort.color(), kLime);

    c.device.arrive("READY\r");
    c.s.b.clock.advance(50ms);
    EXPECT_EQ(c.s.b.log(), std::vector<std::string>{"READY\r"});
    c.s.b.enter("AT");
    EXPECT_EQ(c.device.written, "AT\r");
}

TEST(ConnectionWatchdogTest, NotConnectedWithAutoConnectTheBoxHasTheWindowColourAndNothingOpens)
{
    SerialBench s;
    test::MemoryDevice& device = s.b.devices.addDevice("COM1");
    s.b.form.ComPort.user().editText("COM1");
    s.b.form.ComPort.setColor(kRed);
    tick(s.b.form.AutoConnect);

    s.b.clock.advance(5000ms);

    EXPECT_EQ(s.b.form.ComPort.color(), kWindow);
    EXPECT_FALSE(device.openByProgram);
    EXPECT_FALSE(s.b.portLink.isOpen());
}

TEST(ConnectionWatchdogTest, ItWakesOnlyWhenATickCanDoSomething)
{
    SerialBench s;
    s.b.devices.addDevice("COM1");
    auto& f = s.b.form;
    // The watchdog's own wake; the window's timer runs it with the clock's second.
    const auto wake = [&] { return s.watchdog.nextWake(); };

    EXPECT_FALSE(wake().after.has_value()); // nobody connected, AutoConnect off
    EXPECT_EQ(wake().descriptor, -1);

    tick(f.AutoConnect);
    f.ComPort.setColor(kRed);
    EXPECT_EQ(wake().after, 1000ms); // the colour is still to be put right
    s.b.clock.advance(1000ms);
    EXPECT_FALSE(wake().after.has_value());

    s.b.connectTo("COM1");
    EXPECT_EQ(wake().after, 1000ms); // the probe, once a second

    s.b.devices.device("COM1").unplug();
    s.b.clock.advance(1000ms);
    s.b.devices.device("COM1").plugIn();
    s.b.clock.advance(1000ms);
    EXPECT_EQ(wake().after, 2000ms); // the pause after the reconnection

    f.BTConnect.user().click();
    s.b.clock.advance(2000ms);
    tick(f.AutoConnect);
    EXPECT_FALSE(wake().after.has_value());
}

TEST(ConnectionWatchdogTest, TheSameAdapterIsReopenedUnderItsNewNameAndNeverAnotherOneUnderTheOld)
{
    const PortInfo mine = usbAdapter("ttyUSB0", "A50285BI");
    SerialBench s({.systemPorts = {mine}});
    s.b.portListing.ListPortsAtStartup(); // the box as the program starts: the adapter selected
    auto& f = s.b.form;
    test::MemoryDevice& usb0 = s.b.devices.addDevice("/dev/ttyUSB0");
    tick(f.AutoConnect);
    f.BTConnect.user().click();
    ASSERT_TRUE(usb0.openByProgram);

    // Unplugged; another adapter is plugged in and takes its name.
    usb0.unplug();
    s.b.ports.ports = {};
    s.b.clock.advance(1000ms);
    EXPECT_EQ(f.ComPort.color(), kYellow);
    usb0.plugIn();
    s.b.ports.ports = {usbAdapter("ttyUSB0", "FT9ZX1")};
    s.b.clock.advance(3000ms);
    EXPECT_EQ(f.ComPort.color(), kYellow);
    EXPECT_FALSE(usb0.openByProgram);

    // Ours comes back as ttyUSB1.
    test::MemoryDevice& usb1 = s.b.devices.addDevice("/dev/ttyUSB1");
    s.b.ports.ports = {usbAdapter("ttyUSB0", "FT9ZX1"), usbAdapter("ttyUSB1", "A50285BI")};
    s.b.clock.advance(1000ms);

    EXPECT_EQ(f.ComPort.color(), kLime);
    EXPECT_TRUE(usb1.openByProgram);
    EXPECT_FALSE(usb0.openByProgram);
    EXPECT_EQ(s.b.portLink.portName(), "/dev/ttyUSB1");
    EXPECT_EQ(f.ComPort.text(), "ttyUSB1"); // the box tells where it is now
    EXPECT_EQ(f.ComPort.itemHints().at(static_cast<std::size_t>(f.ComPort.itemIndex())),
              "/dev/ttyUSB1\nFT232R USB UART, serial A50285BI");

    // Disconnect and Connect again find it there.
    f.BTConnect.user().click();
    f.BTConnect.user().click();
    EXPECT_TRUE(usb1.openByProgram);
}

} // namespace
} // namespace velmora::serial
