// The watchdog as the main window wires it to the send on connection, against the device
// simulator on a real pseudo-terminal: the device that comes back gets the command once.
#include "tests/serial/simulated_link.h"
#include "tests/support/program.h"

#include "forms/user_input.h"

#include <gtest/gtest.h>

namespace velmora::app {
namespace {

using namespace std::chrono_literals;
using test::Program;

Program::Options realSerial()
{
    return {.systemPorts = {}, .serial = Program::Serial::Real, .start = true};
}

TEST(WatchdogSimulatorTest, WithAutoConnectTheReturningDeviceIsReopenedAndGetsTheCommandOnce)
{
    test::SimulatedLink sim;
    Program p(realSerial());
    auto& f = p.window();
    f.AutoConnect.user().click();
    f.SendAsReconn.user().click();
    f.MainStrCmd.user().editText("AT");
    p.connectTo(sim.device.portName());
    ASSERT_TRUE(sim.receives("AT\r")); // sent on connection by the click
    p.clock().advance(1000ms);

    sim.device.vanish();
    p.clock().advance(1000ms);
    EXPECT_EQ(f.ComPort.color(), forms::colors::kYellow);
    p.clock().advance(2000ms);
    EXPECT_EQ(f.ComPort.color(), forms::colors::kYellow);

    sim.device.comeBack();
    p.clock().advance(1000ms);
    EXPECT_EQ(f.ComPort.color(), forms::colors::kLime);
    EXPECT_TRUE(p.main().portLink.isOpen());
    p.clock().advance(2010ms);
    // Read before anything else is sent: every send clears what the line still holds, and on
    // a pseudo-terminal that includes what the device has not read yet.
    ASSERT_TRUE(sim.receives("AT\rAT\r"));
    p.clock().advance(5000ms);
    sim.device.serve(); // whatever a repeated send put on the line, read before END clears it

    // A command typed afterwards marks the end: all that came before it has arrived.
    f.MainStrCmd.user().editText("END");
    f.MainStrCmd.user().type("\r");
    ASSERT_TRUE(sim.receives("END\r"));
    EXPECT_EQ(sim.device.received(), "AT\rAT\rEND\r");
}

} // namespace
} // namespace velmora::app
