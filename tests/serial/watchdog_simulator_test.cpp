// The watchdog against the device simulator on a real pseudo-terminal: the device vanishes
// and comes back behind the same link, as an unplugged adapter does.
#include "tests/support/program.h"
#include "tests/support/temporary_folder.h"

#include "forms/user_input.h"
#include "sim/simulated_device.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace velmora::serial {
namespace {

using namespace std::chrono_literals;
using test::Program;

Program::Options realSerial()
{
    return {.systemPorts = {}, .serial = Program::Serial::Real, .start = true};
}

// The simulator's device behind a link in a folder of its own.
struct Simulated
{
    test::TemporaryFolder folder;
    sim::SimulatedDevice device{sim::Behaviour{}, folder.path() / "ttySIM"};

    // Serves the device until it has received the text, or a generous limit passed.
    bool receives(const std::string& text)
    {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (device.received().find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            device.serveFor(100ms);
        }
        return true;
    }
};

std::size_t openDescriptors()
{
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

TEST(WatchdogSimulatorTest, AVanishedDeviceTurnsTheBoxRedWithinOneTick)
{
    Simulated sim;
    Program p(realSerial());
    p.connectTo(sim.device.portName());
    ASSERT_TRUE(p.main().portLink.isOpen());
    p.clock().advance(1000ms);
    EXPECT_EQ(p.window().ComPort.color(), forms::colors::kLime);

    sim.device.vanish();
    p.clock().advance(1000ms);

    EXPECT_EQ(p.window().ComPort.color(), forms::colors::kRed);
    EXPECT_FALSE(p.main().portLink.isOpen());
    EXPECT_EQ(p.main().portLink.ConnectState(), 1);
}

TEST(WatchdogSimulatorTest, WithAutoConnectTheReturningDeviceIsReopenedAndGetsTheCommandOnce)
{
    Simulated sim;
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

TEST(WatchdogSimulatorTest, AHundredVanishAndReturnCyclesLeaveNoDescriptorBehind)
{
    Simulated sim;
    Program p(realSerial());
    p.window().AutoConnect.user().click();
    p.connectTo(sim.device.portName());
    ASSERT_TRUE(p.main().portLink.isOpen());
    const std::size_t before = openDescriptors();

    for (int cycle = 0; cycle < 100; ++cycle) {
        SCOPED_TRACE(cycle);
        sim.device.vanish();
        p.clock().advance(1000ms);
        ASSERT_EQ(p.window().ComPort.color(), forms::colors::kYellow);
        sim.device.comeBack();
        p.clock().advance(1000ms);
        ASSERT_EQ(p.window().ComPort.color(), forms::colors::kLime);
        p.clock().advance(2000ms); // the pause ends
    }

    EXPECT_TRUE(p.main().portLink.isOpen());
    EXPECT_EQ(openDescriptors(), before);
}

} // namespace
} // namespace velmora::serial
