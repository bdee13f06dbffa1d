/*
 * Builds the bench's engine over the window and the platform fakes, using the in-memory or the
 * termios serial system as the options choose. Tests then act through the window's controls as a
 * user would. ConnectedBench adds an open COM1 link on top.
 */
#include "tests/support/port_bench.h"

#include "forms/user_input.h"

#include <gtest/gtest.h>

namespace velmora::test {

using namespace std::chrono_literals;

namespace {

SerialSystem& chosenSerial(PortBench::Serial serial, MemorySerialSystem& inMemory,
                           TermiosSerialSystem& real)
{
    // Both arms are cast to the base so that the conditional yields a reference to whichever
    // system was chosen.
    return serial == PortBench::Serial::Real ? static_cast<SerialSystem&>(real)
                                             : static_cast<SerialSystem&>(inMemory);
}

} // namespace

PortBench::PortBench(Options options)
    : boundary([this](const std::string& text) { dialogs.message(text); }), form(boundary),
      OpenPortError(boundary), engine({.form = form, .OpenPortError = OpenPortError},
                                      {.serial = chosenSerial(options.serial, devices, realSerial),
                                       .ports = ports,
                                       .clock = clock,
                                       .dialogs = dialogs}),
      portListing(engine.portListing), portLink(engine.portLink), logOutput(engine.logOutput),
      statusLine(engine.statusLine), logRecording(engine.logRecording),
      displayMode(engine.displayMode), statistics(engine.statistics), history(engine.history),
      send(engine.send), sendingModes(engine.sendingModes), receive(engine.receive),
      watchdog(engine.watchdog)
{
    ports.ports = std::move(options.systemPorts);
    // The counters start from nothing, as the start-up's first step has them.
    statistics.BTClrStatClick();
    // Attaching the clock to the form is what lets advancing it fire the window's timers.
    clock.attach(form);
    form.setVisible(true); // the user reaches only a window on the screen
}

PortBench::~PortBench() = default;

void PortBench::connectTo(const std::string& portName)
{
    form.ComPort.user().editText(portName);
    form.BTConnect.user().click();
}

void PortBench::enter(std::string_view command)
{
    form.MainStrCmd.user().editText(command);
    form.MainStrCmd.user().type("\r");
}

ConnectedBench::ConnectedBench(std::int32_t rxTimeoutMs) : device(b.devices.addDevice("COM1"))
{
    b.receive.setRxTimeoutMs(rxTimeoutMs);
    b.connectTo("COM1");
    // EXPECT rather than ASSERT, since a fatal assertion cannot return from a constructor. A
    // failed open is reported and the test goes on.
    EXPECT_TRUE(b.portLink.isOpen());
    b.clock.advance(1ms);
}

} // namespace velmora::test
