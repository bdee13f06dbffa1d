// The port box: the system's ports, or COM1..COM9.
#include "tests/support/program.h"

#include "forms/user_input.h"
#include "serial/texts.h"

#include <gtest/gtest.h>

namespace velmora::serial {
namespace {

using test::Program;

const std::vector<std::string> kFallback{"COM1", "COM2", "COM3", "COM4", "COM5",
                                         "COM6", "COM7", "COM8", "COM9"};

TEST(PortListingTest, SystemPortsAreListedInOrderWithTheFirstSelected)
{
    Program p({.systemPorts = {{"/dev/ttyACM0", "Acme Board (2341:0043)"},
                               {"/dev/ttyUSB0", "FT232R USB UART"}}});
    const forms::ComboBox& box = p.window().ComPort;

    EXPECT_EQ(box.items(), (std::vector<std::string>{"/dev/ttyACM0", "/dev/ttyUSB0"}));
    EXPECT_EQ(box.itemIndex(), 0);
    EXPECT_EQ(box.text(), "/dev/ttyACM0");
    EXPECT_EQ(box.itemHints()[1], "FT232R USB UART");
    EXPECT_TRUE(p.dialogs().messages.empty());
}

TEST(PortListingTest, RescanWithoutPortsSaysSoAndOffersTheFallbackNames)
{
    Program p;
    p.window().BTRescan.user().click();

    EXPECT_EQ(p.dialogs().messages, (std::vector<std::string>{kNoPortsFound, kRunAsAdministrator}));
    EXPECT_EQ(p.window().ComPort.items(), kFallback);
    EXPECT_EQ(p.window().ComPort.itemIndex(), -1);
}

TEST(PortListingTest, RescanFindsAPluggedInAdapterAndDiscardsTypedText)
{
    Program p({.systemPorts = {{"/dev/ttyUSB1", ""}}});
    p.window().ComPort.user().editText("/tmp/my-virtual-port");
    p.systemPorts().ports = {{"/dev/ttyUSB0", ""}, {"/dev/ttyUSB1", ""}};

    p.window().BTRescan.user().click();

    EXPECT_EQ(p.window().ComPort.items(),
              (std::vector<std::string>{"/dev/ttyUSB0", "/dev/ttyUSB1"}));
    EXPECT_EQ(p.window().ComPort.text(), "/dev/ttyUSB0");
    EXPECT_TRUE(p.dialogs().messages.empty());
}

TEST(PortListingTest, TheSelectedAdapterConnectsWithoutTouchingTheBox)
{
    Program p({.systemPorts = {{"COM4", ""}}});
    test::MemoryDevice& device = p.devices().addDevice("COM4");

    p.window().BTConnect.user().click();

    EXPECT_TRUE(device.openByProgram);
    EXPECT_EQ(p.main().portLink.portName(), "COM4");
    EXPECT_EQ(p.window().ComPort.items(), std::vector<std::string>{"COM4"});
}

} // namespace
} // namespace velmora::serial
