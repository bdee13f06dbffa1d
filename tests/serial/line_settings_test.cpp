// The line-settings window: parity, flow control, DTR and RTS, the pulses and the break, against
// real pseudo-terminals where Linux lets the flags be seen, and devices held in memory for the
// modem lines (a pseudo-terminal has none).
#include "tests/serial/serial_bench.h"
#include "tests/support/pty_peer.h"

#include "forms/user_input.h"
#include "serial/line_options.h"
#include "serial/texts.h"

#include <functional>
#include <gtest/gtest.h>

namespace velmora::serial {
namespace {

using namespace std::chrono_literals;
using test::PtyPeer;

// Opens the window as the user does (the port box's menu, or its keys), runs the script in it
// while it is open, and lets it close.
enum class OpenBy
{
    PortBoxMenu,
    Keys,
};

void inLineSettings(SerialBench& s, const std::function<void(window::TLineSettings&)>& script,
                    OpenBy openBy = OpenBy::PortBoxMenu)
{
    window::TLineSettings& dialog = s.LineSettings;
    s.b.dialogs.whileOpen = [&] { script(dialog); };
    if (openBy == OpenBy::PortBoxMenu) {
        s.b.form.ComPort.user().chooseFromContextMenu(0);
    } else {
        s.b.form.user().pressShortcut("Ctrl+Shift+P");
    }
    s.b.dialogs.whileOpen = nullptr;
}

// Chooses in the window: parity, flow control, DTR and RTS, as entry indices.
void choose(SerialBench& s, Parity parity, FlowControl flow, LineHold dtr = LineHold::Inactive,
            LineHold rts = LineHold::Inactive)
{
    inLineSettings(s, [&](window::TLineSettings& d) {
        d.ParityBox.user().select(static_cast<int>(parity));
        d.FlowBox.user().select(static_cast<int>(flow));
        d.DtrBox.user().select(static_cast<int>(dtr));
        if (d.RtsBox.enabled()) d.RtsBox.user().select(static_cast<int>(rts));
        d.CloseButton.user().click();
    });
}

TEST(LineSettingsTest, TheWindowOpensFromThePortBoxsMenuAndByItsKeysAlsoWhileConnected)
{
    ConnectedSerialBench c;
    ASSERT_FALSE(c.s.b.form.ComPort.enabled()); // locked while connected
    inLineSettings(c.s, [](window::TLineSettings& d) { d.CloseButton.user().click(); });
    inLineSettings(
        c.s, [](window::TLineSettings& d) { d.CloseButton.user().click(); }, OpenBy::Keys);
    EXPECT_EQ(c.s.b.dialogs.modalWindows,
              (std::vector<std::string>{"LineSettings", "LineSettings"}));
    EXPECT_NE(c.s.b.form.ComPort.contextMenu.front().caption.find("Ctrl+Shift+P"),
              std::string::npos);
    EXPECT_NE(c.s.LineSettings.caption().find("Ctrl+Shift+P"), std::string::npos);
    EXPECT_FALSE(c.s.LineSettings.visible());
}

// The defaults are the link the program has always opened.
TEST(LineSettingsTest, TheDefaultsAreTheTransparentLink)
{
    ConnectedSerialBench c;
    EXPECT_EQ(c.device.line.parity, Parity::None);
    EXPECT_EQ(c.device.line.flowControl, FlowControl::None);
    EXPECT_FALSE(c.device.dtr);
    EXPECT_FALSE(c.device.rts);
    inLineSettings(c.s, [](window::TLineSettings& d) {
        for (const forms::ComboBox* box : {&d.ParityBox, &d.FlowBox, &d.DtrBox, &d.RtsBox})
            EXPECT_EQ(box->itemIndex(), 0) << box->name();
        EXPECT_FALSE(d.DtrPulse.enabled());
        EXPECT_FALSE(d.RtsPulse.enabled());
        EXPECT_TRUE(d.SendBreak.enabled());
        d.CloseButton.user().click();
    });
    EXPECT_EQ(c.s.b.form.ComPort.hint(), "COM1\nPort: 8N1" + kPortHintHowToChange);
}

// A pseudo-terminal shows what it keeps of the line's flags: everything but PARENB (and the data
// bits), so odd, mark and space parity show, even parity shows as neither PARODD nor CMSPAR, and
// the flow control shows whole.
TEST(LineSettingsTest, ParityAndFlowControlChosenInTheWindowAreThePortsTermiosFlags)
{
    struct Case
    {
        Parity parity;
        FlowControl flow;
        tcflag_t parityFlags;
    };
    const Case cases[] = {
        {Parity::Even, FlowControl::RtsCts, 0},
        {Parity::Odd, FlowControl::XonXoff, PARODD},
        {Parity::Mark, FlowControl::None, CMSPAR | PARODD},
        {Parity::Space, FlowControl::RtsCts, CMSPAR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "parity " << static_cast<int>(c.parity) << ", flow "
                                        << static_cast<int>(c.flow));
        PtyPeer peer;
        SerialBench s({.systemPorts = {}, .serial = test::PortBench::Serial::Real});
        choose(s, c.parity, c.flow);

        s.b.connectTo(peer.portPath());

        ASSERT_TRUE(s.b.portLink.isOpen());
        EXPECT_TRUE(s.b.dialogs.messages.empty());
        const termios line = peer.lineSettings();
        EXPECT_EQ(line.c_cflag & (PARODD | CMSPAR), c.parityFlags);
        EXPECT_EQ((line.c_cflag & CRTSCTS) != 0, c.flow == FlowControl::RtsCts);
        EXPECT_EQ((line.c_iflag & (IXON | IXOFF)) != 0, c.flow == FlowControl::XonXoff);
        EXPECT_EQ(s.b.portLink.lineSettings().parity, c.parity);
        EXPECT_EQ(s.b.portLink.lineSettings().flowControl, c.flow);
    }
}

// What the window sets reaches the line at the next connect; the watchdog's reopen takes the
// same.
TEST(LineSettingsTest, ParityAndFlowControlTakeEffectAtTheNextConnect)
{
    ConnectedSerialBench c;
    choose(c.s, Parity::Odd, FlowControl::XonXoff);
    EXPECT_EQ(c.device.line.parity, Parity::None);

    c.s.b.form.BTConnect.user().click();
    c.s.b.form.BTConnect.user().click();
    ASSERT_TRUE(c.s.b.portLink.isOpen());
    EXPECT_EQ(c.device.line.parity, Parity::Odd);
    EXPECT_EQ(c.device.line.flowControl, FlowControl::XonXoff);

    c.s.b.form.AutoConnect.user().click();
    c.device.unplug();
    c.s.b.clock.advance(1000ms);
    c.device.line = {};
    c.device.plugIn();
    c.s.b.clock.advance(3000ms);
    ASSERT_TRUE(c.s.b.portLink.isOpen());
    EXPECT_EQ(c.device.line.parity, Parity::Odd);
    EXPECT_EQ(c.device.line.flowControl, FlowControl::XonXoff);
}

TEST(LineSettingsTest, HeldLinesAreDrivenAtOnceWhileConnectedAndAtEachOpen)
{
    ConnectedSerialBench c;
    choose(c.s, Parity::None, FlowControl::None, LineHold::Active, LineHold::Active);
    EXPECT_TRUE(c.device.dtr);
    EXPECT_TRUE(c.device.rts);

    choose(c.s, Parity::None, FlowControl::None, LineHold::Inactive, LineHold::Active);
    EXPECT_FALSE(c.device.dtr);
    EXPECT_TRUE(c.device.rts);

    c.s.b.form.BTConnect.user().click();
    c.s.b.form.BTConnect.user().click();
    EXPECT_FALSE(c.device.dtr);
    EXPECT_TRUE(c.device.rts);
}

// With RTS/CTS the driver drives RTS: the window offers no RTS choice, and the program leaves the
// line alone.
TEST(LineSettingsTest, WithRtsCtsTheDriverHasRts)
{
    ConnectedSerialBench c;
    choose(c.s, Parity::None, FlowControl::None, LineHold::Inactive, LineHold::Pulse);
    inLineSettings(c.s, [](window::TLineSettings& d) {
        EXPECT_TRUE(d.RtsPulse.enabled());
        d.FlowBox.user().select(static_cast<int>(FlowControl::RtsCts));
        EXPECT_FALSE(d.RtsBox.enabled());
        EXPECT_FALSE(d.RtsPulse.enabled());
        d.CloseButton.user().click();
    });
    c.s.b.form.BTConnect.user().click();
    c.device.lineEvents.clear();
    c.s.b.form.BTConnect.user().click();
    EXPECT_EQ(c.device.lineEvents, std::vector<std::string>{"DTR off"});
    EXPECT_EQ(c.s.b.form.ComPort.hint(), "COM1\nPort: 8N1, RTS/CTS" + kPortHintHowToChange);
}

// A board's reset: the line goes active for the stated time and back; the break likewise.
TEST(LineSettingsTest, PulsesAndTheBreakLastTheirStatedTime)
{
    ConnectedSerialBench c;
    c.device.stampLineEventsWith(c.s.b.clock);
    choose(c.s, Parity::None, FlowControl::None, LineHold::Pulse, LineHold::Pulse);
    const std::int64_t start = c.s.b.clock.elapsedMs();
    c.device.lineEvents.clear();

    inLineSettings(c.s, [](window::TLineSettings& d) {
        EXPECT_TRUE(d.DtrPulse.enabled());
        d.DtrPulse.user().click();
        d.RtsPulse.user().click();
        d.SendBreak.user().click();
        d.CloseButton.user().click();
    });

    const auto at = [&](std::int64_t ms) { return " @" + std::to_string(start + ms); };
    EXPECT_EQ(c.device.lineEvents,
              (std::vector<std::string>{"DTR on" + at(0), "DTR off" + at(100), "RTS on" + at(100),
                                        "RTS off" + at(200), "break on" + at(200),
                                        "break off" + at(450)}));
    EXPECT_TRUE(c.s.b.dialogs.messages.empty());
    EXPECT_EQ(kPulseLength, 100ms);
    EXPECT_EQ(kBreakLength, 250ms);
    EXPECT_NE(c.s.LineSettings.DtrPulse.caption().find("100"), std::string::npos);
    EXPECT_NE(c.s.LineSettings.SendBreak.caption().find("250"), std::string::npos);
}

TEST(LineSettingsTest, APulseOrBreakThatCannotBeDoneIsToldWithWhatToDo)
{
    struct Case
    {
        const char* what;
        bool connected;
        bool hasModemLines;
        std::function<void(window::TLineSettings&)> click;
        std::string message;
    };
    const Case cases[] = {
        {"a pulse while not connected", false, true,
         [](window::TLineSettings& d) { d.DtrPulse.user().click(); }, kConnectForLines},
        {"a break while not connected", false, true,
         [](window::TLineSettings& d) { d.SendBreak.user().click(); }, kConnectForLines},
        {"DTR on a device without it", true, false,
         [](window::TLineSettings& d) { d.DtrPulse.user().click(); }, kNoDtrLine},
        {"RTS on a device without it", true, false,
         [](window::TLineSettings& d) { d.RtsPulse.user().click(); }, kNoRtsLine},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ConnectedSerialBench c;
        c.device.hasModemLines = k.hasModemLines;
        if (!k.connected) c.s.b.form.BTConnect.user().click();
        choose(c.s, Parity::None, FlowControl::None, LineHold::Pulse, LineHold::Pulse);
        inLineSettings(c.s, [&](window::TLineSettings& d) {
            k.click(d);
            d.CloseButton.user().click();
        });
        EXPECT_EQ(c.s.b.dialogs.messages, std::vector<std::string>{k.message});
    }
}

// A device without modem lines (a pseudo-terminal) connects with any hold chosen.
TEST(LineSettingsTest, ADeviceWithoutModemLinesConnectsWhateverTheHolds)
{
    PtyPeer peer;
    SerialBench s({.systemPorts = {}, .serial = test::PortBench::Serial::Real});
    choose(s, Parity::None, FlowControl::None, LineHold::Active, LineHold::Active);
    s.b.connectTo(peer.portPath());
    EXPECT_TRUE(s.b.portLink.isOpen());
    EXPECT_TRUE(s.b.dialogs.messages.empty());
}

// The port box's hover text follows the top bar's data and stop bits and the window's choices.
TEST(LineSettingsTest, ThePortBoxsHoverTextShowsTheLine)
{
    SerialBench s;
    forms::ComboBox& port = s.b.form.ComPort;
    EXPECT_EQ(port.hint(), "Port: 8N1" + kPortHintHowToChange);
    choose(s, Parity::Even, FlowControl::RtsCts, LineHold::Active);
    EXPECT_EQ(port.hint(), "Port: 8E1, RTS/CTS, DTR on" + kPortHintHowToChange);
    s.b.form.ComBits.user().select(2);
    s.b.form.ComStopBits.user().select(1);
    EXPECT_EQ(port.hint(), "Port: 7E1.5, RTS/CTS, DTR on" + kPortHintHowToChange);
    choose(s, Parity::Mark, FlowControl::XonXoff, LineHold::Pulse, LineHold::Active);
    EXPECT_EQ(port.hint(), "Port: 7M1.5, XON/XOFF, DTR pulse, RTS on" + kPortHintHowToChange);
}

TEST(LineSettingsTest, TheShortFormOfTheLine)
{
    struct Case
    {
        const char* dataBits;
        const char* stopBits;
        LineOptions options;
        const char* summary;
    };
    const Case cases[] = {
        {"8", "1", {}, "8N1"},
        {"8", "2", {.parity = Parity::Odd}, "8O2"},
        {"7", "1,5", {.parity = Parity::Space}, "7S1.5"},
        {"", "", {}, "?N?"},
        {"8", "1", {.flowControl = FlowControl::RtsCts, .rts = LineHold::Active}, "8N1, RTS/CTS"},
        {"8", "1", {.dtr = LineHold::Pulse, .rts = LineHold::Pulse}, "8N1, DTR pulse, RTS pulse"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.summary);
        EXPECT_EQ(lineSummary(c.dataBits, c.stopBits, c.options), c.summary);
    }
}

} // namespace
} // namespace velmora::serial

namespace velmora::serial {
namespace {

// What a scripted run asks of the link: holds it is told were not taken, and a break of the
// length it asks for.
TEST(LineSettingsTest, AScriptIsToldOfHoldsNotTakenAndGetsTheBreakItAsksFor)
{
    ConnectedSerialBench c;
    c.device.stampLineEventsWith(c.s.b.clock);
    const std::int64_t start = c.s.b.clock.elapsedMs();
    c.device.lineEvents.clear();
    PortLink& link = c.s.b.portLink;
    EXPECT_TRUE(link.setLineOptions({.parity = Parity::None,
                                     .flowControl = FlowControl::None,
                                     .dtr = LineHold::Active,
                                     .rts = LineHold::Inactive}));
    EXPECT_EQ(link.sendBreak(40ms), PortLink::LineAction::Done);
    const auto at = [&](std::int64_t ms) { return " @" + std::to_string(start + ms); };
    EXPECT_EQ(c.device.lineEvents,
              (std::vector<std::string>{"DTR on" + at(0), "RTS off" + at(0), "break on" + at(0),
                                        "break off" + at(40)}));

    c.device.hasModemLines = false;
    EXPECT_FALSE(link.setLineOptions({}));
    c.s.b.form.BTConnect.user().click();
    EXPECT_TRUE(link.setLineOptions({})); // nothing to hold while the port is closed
}

} // namespace
} // namespace velmora::serial
