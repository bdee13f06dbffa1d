// Connecting and disconnecting, against real pseudo-terminals and devices held in memory.
#include "tests/support/port_bench.h"
#include "tests/support/pty_peer.h"

#include "forms/user_input.h"
#include "serial/texts.h"

#include <gtest/gtest.h>

namespace velmora::serial {
namespace {

using test::PortBench;
using test::PtyPeer;
using namespace text::literals;

// Tests connecting and disconnecting through PortBench, driving the form as a user does (select,
// editText, clicks on BTConnect) and then checking PortLink's state, the form's captions, colors
// and locked controls, the messages shown, and the line the device ended up with. Benches built
// from realSerial have no system ports and open real pseudo-terminals from PtyPeer, whose termios
// flags can be read back; the other benches open MemoryDevice entries added by name. Every failed
// connect is expected to leave the state expectDisconnected checks and to leave the device free
// for another open.
PortBench::Options realSerial()
{
    return {.systemPorts = {}, .serial = PortBench::Serial::Real};
}

// The port box as the program starts without system ports: the fallback names COM1..COM9,
// none selected.
void listFallbackPorts(PortBench& b)
{
    b.portListing.ListPortsAtStartup();
}

// The state a disconnect or any failed connect must leave: the button reads Connect again,
// ConnectState is 0, the port is closed, and every control in lineControls is unlocked, since a
// successful connect locks them all.
void expectDisconnected(PortBench& b)
{
    EXPECT_EQ(b.form.BTConnect.caption(), "Connect");
    EXPECT_EQ(b.portLink.ConnectState(), 0);
    EXPECT_FALSE(b.portLink.isOpen());
    EXPECT_TRUE(b.form.BTConnect.enabled());
    for (const forms::Control* c : b.portLink.lineControls()) {
        EXPECT_TRUE(c->enabled()) << c->name();
    }
}

TEST(PortLinkTest, ConnectOpensATypedPortAndDisconnectReleasesIt)
{
    PtyPeer peer;
    PortBench b(realSerial());

    b.connectTo(peer.portPath());

    EXPECT_TRUE(b.dialogs.messages.empty());
    EXPECT_EQ(b.form.BTConnect.caption(), "Disconnect");
    EXPECT_EQ(b.portLink.ConnectState(), 1);
    EXPECT_TRUE(b.portLink.isOpen());
    EXPECT_TRUE(b.form.BTConnect.enabled());
    EXPECT_EQ(b.form.ComPort.color(), forms::colors::kLime);
    for (const forms::Control* c : b.portLink.lineControls()) {
        EXPECT_FALSE(c->enabled()) << c->name();
    }
    EXPECT_TRUE(b.form.AutoConnect.enabled());
    // A separate TermiosSerialSystem opens the same path as another program would, so a null port
    // here shows the bench's open holds the pseudo-terminal exclusively.
    EXPECT_EQ(TermiosSerialSystem().open(peer.portPath()).port, nullptr); // held exclusively

    b.form.BTConnect.user().click();

    expectDisconnected(b);
    // The port box goes from lime while connected back to the window color, not to an error color.
    EXPECT_EQ(b.form.ComPort.color(), forms::colors::kWindow);
    EXPECT_TRUE(b.dialogs.messages.empty());
    EXPECT_NE(TermiosSerialSystem().open(peer.portPath()).port, nullptr); // released
}

TEST(PortLinkTest, TheLineTakesTheSettingsOfTheTopBar)
{
    struct Case
    {
        // Indices into the BaudRate and ComStopBits boxes, with the B-constant and CSTOPB state
        // the pseudo-terminal must show for them.
        int baudEntry;
        int stopEntry;
        speed_t speed;
        bool twoStopBits;
    };
    const Case cases[] = {
        {0, 0, B1200, false},  // the design's selections
        {3, 2, B9600, true},   // "2"
        {7, 1, B115200, true}, // "1,5": Linux sends two
        {5, 0, B38400, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.baudEntry);
        PtyPeer peer;
        PortBench b(realSerial());
        b.form.BaudRate.user().select(c.baudEntry);
        b.form.ComStopBits.user().select(c.stopEntry);

        b.connectTo(peer.portPath());
        ASSERT_TRUE(b.portLink.isOpen());

        // The flags below check a raw line: eight data bits, no parity or hardware flow, no
        // software flow or CR translation, no canonical mode, echo or signals, and no output
        // processing.
        const termios line = peer.lineSettings();
        EXPECT_EQ(cfgetospeed(&line), c.speed);
        EXPECT_EQ(cfgetispeed(&line), c.speed);
        EXPECT_EQ(line.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
        EXPECT_EQ((line.c_cflag & CSTOPB) != 0, c.twoStopBits);
        EXPECT_EQ(line.c_cflag & (PARENB | CRTSCTS), 0u);
        EXPECT_EQ(line.c_iflag & (IXON | IXOFF | ICRNL), 0u);
        EXPECT_EQ(line.c_lflag & (ICANON | ECHO | ISIG), 0u);
        EXPECT_EQ(line.c_oflag & OPOST, 0u);
        // baudRate is compared with itself, so this checks only eight data bits, no parity and a
        // stop-bits value equal to the box index.
        EXPECT_EQ(b.portLink.lineSettings(),
                  (LineSettings{b.portLink.lineSettings().baudRate, 8, Parity::None,
                                static_cast<std::uint8_t>(c.stopEntry)}));
    }
}

TEST(PortLinkTest, TheFasterRatesFollowTheFirstEightInTheBaudBox)
{
    PortBench b;
    listFallbackPorts(b);
    EXPECT_EQ(b.form.BaudRate.items(),
              (std::vector<std::string>{"1200", "2400", "4800", "9600", "19200", "38400", "57600",
                                        "115200", "230400", "460800", "921600", "1000000",
                                        "1500000", "2000000", "3000000", "4000000"}));
    // COM1 exists only because listFallbackPorts put the fallback names in the box, so select(0)
    // picks it.
    test::MemoryDevice& device = b.devices.addDevice("COM1");
    b.form.ComPort.user().select(0);
    // Entries 8 to 15 are the rates above 115200; each is connected, read back as a decimal string
    // against the box's text, and disconnected before the next.
    for (int entry = 8; entry < 16; ++entry) {
        b.form.BaudRate.user().select(entry);
        b.form.BTConnect.user().click();
        EXPECT_EQ(std::to_string(device.line.baudRate), b.form.BaudRate.items()[entry]);
        b.form.BTConnect.user().click();
    }
    EXPECT_TRUE(b.dialogs.messages.empty());
}

// A rate typed into the box is used as it stands: one of the list selects its entry, any other
// goes to the driver by its number.
TEST(PortLinkTest, ATypedRateIsTheLinesRate)
{
    struct Case
    {
        const char* typed;
        std::uint32_t rate;
        bool standard; // the C library reads a standard rate back by its B-constant
    };
    const Case cases[] = {
        {"921600", 921600, true},
        {"250000", 250000, false},
        {"74880", 74880, false}, // what many boards print their boot messages at
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        PtyPeer peer;
        PortBench b(realSerial());
        b.form.BaudRate.user().editText(c.typed);

        b.connectTo(peer.portPath());

        ASSERT_TRUE(b.portLink.isOpen());
        EXPECT_TRUE(b.dialogs.messages.empty());
        EXPECT_EQ(peer.lineSpeed(), c.rate);
        const termios line = peer.lineSettings();
        // Of the three cases only 921600 has a B-constant, so cfgetospeed matches B921600 there;
        // the others are checked only through peer.lineSpeed.
        EXPECT_EQ(cfgetospeed(&line) == B921600, c.standard);
        EXPECT_EQ(b.portLink.lineSettings().baudRate, c.rate);
        // The box keeps the text as typed rather than snapping to a list entry.
        EXPECT_EQ(b.form.BaudRate.text(), c.typed);
    }
}

TEST(PortLinkTest, ARateOrDataBitsTheDriverRefusesAreToldLikeAnyRefusedSetting)
{
    // A rate above the device's fastest, zero and a negative rate, then nine data bits and 264,
    // which is 8 above 256, so a value cut to one byte would read as 8; every pair must be
    // refused.
    const std::pair<const char*, const char*> typed[] = {
        {"5000000", "8"}, {"0", "8"}, {"-9600", "8"}, {"9600", "9"}, {"9600", "264"},
    };
    for (const auto& [rate, dataBits] : typed) {
        SCOPED_TRACE(testing::Message() << rate << " baud, " << dataBits << " data bits");
        PortBench b;
        listFallbackPorts(b);
        test::MemoryDevice& device = b.devices.addDevice("COM1");
        // Set so the first pair's 5000000 lies above what this device takes.
        device.fastestRate = 4000000;
        b.form.ComPort.user().select(0);
        b.form.BaudRate.user().editText(rate);
        b.form.ComBits.user().editText(dataBits);

        b.form.BTConnect.user().click();

        EXPECT_EQ(b.dialogs.messages,
                  std::vector<std::string>{kPortWillNotOpen + "\n" + kSettingsRefused});
        // The refusal happens before the device counts as opened by the program.
        EXPECT_FALSE(device.openByProgram);
        expectDisconnected(b);
    }
}

TEST(PortLinkTest, ASecondInstanceCannotOpenTheSamePort)
{
    PtyPeer peer;
    PortBench first(realSerial());
    first.connectTo(peer.portPath());
    ASSERT_TRUE(first.portLink.isOpen());

    PortBench second(realSerial());
    // The first bench still holds the pseudo-terminal exclusively, so this open meets kPortBusy
    // while the first link stays open.
    second.connectTo(peer.portPath());

    EXPECT_EQ(second.dialogs.messages,
              std::vector<std::string>{kPortWillNotOpen + "\n" + kPortBusy});
    expectDisconnected(second);
    EXPECT_TRUE(first.portLink.isOpen());
}

TEST(PortLinkTest, FailuresToConnectAreToldAndLeaveTheLinkDisconnected)
{
    struct Case
    {
        const char* what;
        std::function<void(PortBench&)> prepare;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"no port chosen from the fallback list", [](PortBench&) {}, {kChoosePort}},
        {"a port that does not exist",
         [](PortBench& b) { b.form.ComPort.user().editText("/dev/velmora-no-such-port"); },
         {kPortWillNotOpen + "\n" + kNoSuchDevice}},
        {"a fallback name with no device behind it",
         [](PortBench& b) { b.form.ComPort.user().select(8); },
         {kPortWillNotOpen + "\n" + kNoSuchDevice}},
        {"a baud rate typed that is no number: the message quotes it",
         [](PortBench& b) {
             b.form.ComPort.user().editText("/dev/velmora-no-such-port");
             b.form.BaudRate.user().editText("115k");
         },
         {"'115k' is not a valid integer value"}},
        {"data bits typed that are no number",
         [](PortBench& b) {
             b.form.ComPort.user().editText("/dev/velmora-no-such-port");
             b.form.ComBits.user().editText("eight");
         },
         {"'eight' is not a valid integer value"}},

    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PortBench b(realSerial());
        listFallbackPorts(b);
        c.prepare(b);
        b.form.BTConnect.user().click();
        EXPECT_EQ(b.dialogs.messages, c.messages);
        expectDisconnected(b);
        // A refused connect leaves the port box at the window color, as an unchosen port would.
        EXPECT_EQ(b.form.ComPort.color(), forms::colors::kWindow);
    }
}

TEST(PortLinkTest, RefusedLineSettingsReleaseTheDevice)
{
    // A pseudo-terminal carries eight data bits only: five are refused after the open.
    PtyPeer peer;
    PortBench b(realSerial());
    // Index 0 of ComBits is five data bits, which the pseudo-terminal refuses after the open
    // succeeds.
    b.form.ComBits.user().select(0);

    b.connectTo(peer.portPath());

    EXPECT_EQ(b.dialogs.messages,
              std::vector<std::string>{kPortWillNotOpen + "\n" + kSettingsRefused});
    expectDisconnected(b);
    // A fresh open succeeding shows the refused connect closed the device rather than keeping it
    // held.
    EXPECT_NE(TermiosSerialSystem().open(peer.portPath()).port, nullptr);
}

TEST(PortLinkTest, DisconnectAfterTheAdapterVanishedRestoresEverythingQuietly)
{
    PtyPeer peer;
    PortBench b(realSerial());
    b.connectTo(peer.portPath());
    ASSERT_TRUE(b.portLink.isOpen());

    // The far end hangs up, so probe reports the port dead before Disconnect is clicked; the click
    // must still restore the form without a message.
    peer.hangUp();
    EXPECT_FALSE(b.portLink.probe());
    b.form.BTConnect.user().click();

    expectDisconnected(b);
    EXPECT_TRUE(b.dialogs.messages.empty());
}

TEST(PortLinkTest, ReconnectingToTheSamePortNeverFails)
{
    PortBench b;
    listFallbackPorts(b);
    test::MemoryDevice& device = b.devices.addDevice("COM3");
    // Index 2 of the fallback list is COM3, the name the device was added under.
    b.form.ComPort.user().select(2);
    // Three connect and disconnect rounds on one device, each reopen succeeding, give the three
    // purges checked at the end.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        b.form.BTConnect.user().click();
        EXPECT_TRUE(b.portLink.isOpen());
        EXPECT_TRUE(device.openByProgram);
        b.form.BTConnect.user().click();
        EXPECT_FALSE(device.openByProgram);
    }
    EXPECT_TRUE(b.dialogs.messages.empty());
    EXPECT_EQ(device.purges, 3); // each disconnect purges before it closes
}

TEST(PortLinkTest, EveryOpenStartsFromTheSameLineSettingsBlock)
{
    PortBench b;
    listFallbackPorts(b);
    test::MemoryDevice& device = b.devices.addDevice("COM1");
    b.form.ComPort.user().select(0);
    // Stop-bits index 2, which device.line shows as 2.
    b.form.ComStopBits.user().select(2);
    b.form.BTConnect.user().click();
    EXPECT_EQ(device.line, (LineSettings{1200, 8, Parity::None, 2}));
    b.form.BTConnect.user().click();

    b.form.BaudRate.user().select(7);
    b.form.ComBits.user().select(2);
    // The second open reads all settings again: 115200 and seven data bits from the new choices,
    // and the stop bits of 2 kept from before.
    b.form.BTConnect.user().click();
    EXPECT_EQ(device.line, (LineSettings{115200, 7, Parity::None, 2}));
}

TEST(PortLinkTest, RefusedSettingsOnAMemoryDeviceLeaveItFree)
{
    PortBench b;
    listFallbackPorts(b);
    test::MemoryDevice& device = b.devices.addDevice("COM2");
    device.refusesSettings = true;
    b.form.ComPort.user().select(1);

    b.form.BTConnect.user().click();

    EXPECT_EQ(b.dialogs.messages,
              std::vector<std::string>{kPortWillNotOpen + "\n" + kSettingsRefused});
    EXPECT_FALSE(device.openByProgram);
    expectDisconnected(b);
}

TEST(PortLinkTest, AFailedOpenSaysWhyAndWhatToDoOnASecondLine)
{
    using Reason = OpenFailure::Reason;
    // What a PermissionDenied failure with no group name must say: the text names the dialout
    // group in both places.
    const std::string noPermission =
        "Нет прав на порт: им могут пользоваться только участники группы dialout. Выполните "
        "sudo usermod -aG dialout $USER, затем выйдите из системы и войдите снова."_cp1251;
    struct Case
    {
        const char* what;
        std::function<void(test::MemoryDevice&)> prepare;
        std::string message;
    };
    const Case cases[] = {
        {"no permission: the device's group is named",
         [](test::MemoryDevice& d) {
             // The group the failure reports is put into both the sentence and the usermod
             // command.
             d.refusesOpen = OpenFailure{Reason::PermissionDenied, "uucp"};
         },
         kPortWillNotOpen + "\n" +
             "Нет прав на порт: им могут пользоваться только участники группы uucp. Выполните "
             "sudo usermod -aG uucp $USER, затем выйдите из системы и войдите снова."_cp1251},
        {"no permission, the device's group unknown: the usual one",
         [](test::MemoryDevice& d) {
             d.refusesOpen = OpenFailure{Reason::PermissionDenied, ""};
         },
         kPortWillNotOpen + "\n" + noPermission},
        {"held by another program",
         [](test::MemoryDevice& d) {
             d.refusesOpen = OpenFailure{Reason::Busy, ""};
         },
         kPortWillNotOpen + "\n" + kPortBusy},
        {"unplugged", [](test::MemoryDevice& d) { d.unplug(); },
         kPortWillNotOpen + "\n" + kNoSuchDevice},
        {"not a serial port",
         [](test::MemoryDevice& d) {
             d.refusesOpen = OpenFailure{Reason::NotASerialPort, ""};
         },
         kPortWillNotOpen + "\n" + kNotASerialPort},
        {"line settings refused", [](test::MemoryDevice& d) { d.refusesSettings = true; },
         kPortWillNotOpen + "\n" + kSettingsRefused},
        {"a refusal the program cannot explain",
         [](test::MemoryDevice& d) {
             // A reason with no explanation gets only the first line, with nothing after it.
             d.refusesOpen = OpenFailure{Reason::Other, ""};
         },
         kPortWillNotOpen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PortBench b;
        // The device is prepared under COM1 before connectTo opens it by that name.
        c.prepare(b.devices.addDevice("COM1"));
        b.connectTo("COM1");
        EXPECT_EQ(b.dialogs.messages, std::vector<std::string>{c.message});
        expectDisconnected(b);
    }
}

} // namespace
} // namespace velmora::serial
