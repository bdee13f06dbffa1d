// The port box: the system's ports, or COM1..COM9.
#include "tests/support/port_bench.h"

#include "forms/user_input.h"
#include "serial/texts.h"

#include <gtest/gtest.h>

namespace velmora::serial {
namespace {

using test::PortBench;

const std::vector<std::string> kFallback{"COM1", "COM2", "COM3", "COM4", "COM5",
                                         "COM6", "COM7", "COM8", "COM9"};

PortInfo systemPort(const std::string& name, const std::string& description = {})
{
    return {.name = name, .description = description, .path = "/dev/" + name, .identity = {}};
}

TEST(PortListingTest, SystemPortsAreListedInOrderByShortNamesWithTheFirstSelected)
{
    PortBench b({.systemPorts = {systemPort("ttyACM0", "Acme Board (2341:0043)"),
                                 systemPort("ttyUSB0", "FT232R USB UART, serial A5 (0403:6001)"),
                                 systemPort("ttyS0")}});
    b.portListing.ListPortsAtStartup(); // the start-up's listing, without its messages
    const forms::ComboBox& box = b.form.ComPort;

    EXPECT_EQ(box.items(), (std::vector<std::string>{"ttyACM0", "ttyUSB0", "ttyS0"}));
    EXPECT_EQ(box.itemIndex(), 0);
    EXPECT_EQ(box.text(), "ttyACM0");
    // The hover text: the full path, and what the system tells of the device.
    EXPECT_EQ(box.itemHints(),
              (std::vector<std::string>{"/dev/ttyACM0\nAcme Board (2341:0043)",
                                        "/dev/ttyUSB0\nFT232R USB UART, serial A5 (0403:6001)",
                                        "/dev/ttyS0"}));
    EXPECT_TRUE(b.dialogs.messages.empty());
}

TEST(PortListingTest, AListedPortOpensByItsFullPathAndATypedNameOrPathAsTyped)
{
    struct Case
    {
        std::string boxText;
        std::string opened;
    };
    const Case cases[] = {
        {"ttyUSB0", "/dev/ttyUSB0"},    // listed: its full path
        {"/tmp/ttySIM", "/tmp/ttySIM"}, // a typed path stays as typed
        {"ttyACM3", "ttyACM3"},         // a bare name the list does not offer, as typed
        {"COM2", "COM2"},               // the open maps COMn to the n-th UART
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boxText);
        PortBench b({.systemPorts = {systemPort("ttyUSB0")}});
        b.portListing.ListPortsAtStartup(); // the box offers the system's ports from the start
        test::MemoryDevice& device = b.devices.addDevice(c.opened);

        b.connectTo(c.boxText);

        EXPECT_TRUE(device.openByProgram);
        EXPECT_EQ(b.portLink.portName(), c.opened);
        EXPECT_EQ(b.form.ComPort.text(), c.boxText);
    }
}

TEST(PortListingTest, RescanWithoutPortsSaysSoAndOffersTheFallbackNames)
{
    PortBench b;
    b.form.BTRescan.user().click();

    EXPECT_EQ(b.dialogs.messages, (std::vector<std::string>{kNoPortsFound, kRunAsAdministrator}));
    EXPECT_EQ(b.form.ComPort.items(), kFallback);
    EXPECT_EQ(b.form.ComPort.itemIndex(), -1);
}

TEST(PortListingTest, RescanFindsAPluggedInAdapterAndDiscardsTypedText)
{
    PortBench b({.systemPorts = {systemPort("ttyUSB1")}});
    b.portListing.ListPortsAtStartup(); // the box as the program starts: the one adapter
    b.form.ComPort.user().editText("/tmp/my-virtual-port");
    b.ports.ports = {systemPort("ttyUSB0"), systemPort("ttyUSB1")};

    b.form.BTRescan.user().click();

    EXPECT_EQ(b.form.ComPort.items(), (std::vector<std::string>{"ttyUSB0", "ttyUSB1"}));
    EXPECT_EQ(b.form.ComPort.text(), "ttyUSB0");
    EXPECT_TRUE(b.dialogs.messages.empty());
}

TEST(PortListingTest, TheSelectedAdapterConnectsWithoutTouchingTheBox)
{
    PortBench b({.systemPorts = {{.name = "COM4", .description = {}, .path = {}, .identity = {}}}});
    b.portListing.ListPortsAtStartup(); // the box starts with the adapter selected
    test::MemoryDevice& device = b.devices.addDevice("COM4");

    b.form.BTConnect.user().click();

    EXPECT_TRUE(device.openByProgram);
    EXPECT_EQ(b.portLink.portName(), "COM4");
    EXPECT_EQ(b.form.ComPort.items(), std::vector<std::string>{"COM4"});
}

} // namespace
} // namespace velmora::serial
