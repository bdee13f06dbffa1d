// The watchdog against the device simulator on a real pseudo-terminal: the device vanishes
// and comes back behind the same link, as an unplugged adapter does.
#include "tests/serial/serial_bench.h"
#include "tests/serial/simulated_link.h"

#include "forms/user_input.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace velmora::serial {
namespace {

using namespace std::chrono_literals;

// No listed system ports and real serial I/O, so the link opens the simulator's pseudo-terminal
// rather than a memory device.
test::PortBench::Options realSerial()
{
    return {.systemPorts = {}, .serial = test::PortBench::Serial::Real};
}

// Counts the process's open descriptors by listing /proc/self/fd, which is Linux-specific. The
// iterator holds one descriptor of its own while it runs, and it does so on every call, so two
// counts still compare evenly.
std::size_t openDescriptors()
{
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

TEST(WatchdogSimulatorTest, AVanishedDeviceTurnsTheBoxRedWithinOneTick)
{
    test::SimulatedLink sim;
    SerialBench s(realSerial());
    s.b.connectTo(sim.device.portName());
    ASSERT_TRUE(s.b.portLink.isOpen());
    // A full second lets the once-a-second watchdog tick, which colours the box lime for a live
    // link.
    s.b.clock.advance(1000ms);
    EXPECT_EQ(s.b.form.ComPort.color(), forms::colors::kLime);

    sim.device.vanish();
    s.b.clock.advance(1000ms);

    // One tick after the device vanished is enough for the watchdog to close the link and show
    // red. ConnectState reads 1 in this state.
    EXPECT_EQ(s.b.form.ComPort.color(), forms::colors::kRed);
    EXPECT_FALSE(s.b.portLink.isOpen());
    EXPECT_EQ(s.b.portLink.ConnectState(), 1);
}

TEST(WatchdogSimulatorTest, AHundredVanishAndReturnCyclesLeaveNoDescriptorBehind)
{
    test::SimulatedLink sim;
    SerialBench s(realSerial());
    // With AutoConnect on, a lost device shows yellow instead of red, and the watchdog reopens the
    // link once the device is back.
    s.b.form.AutoConnect.user().click();
    s.b.connectTo(sim.device.portName());
    ASSERT_TRUE(s.b.portLink.isOpen());
    const std::size_t before = openDescriptors();

    for (int cycle = 0; cycle < 100; ++cycle) {
        SCOPED_TRACE(cycle);
        sim.device.vanish();
        s.b.clock.advance(1000ms);
        ASSERT_EQ(s.b.form.ComPort.color(), forms::colors::kYellow);
        sim.device.comeBack();
        s.b.clock.advance(1000ms);
        ASSERT_EQ(s.b.form.ComPort.color(), forms::colors::kLime);
        s.b.clock.advance(2000ms); // the pause ends
    }

    EXPECT_TRUE(s.b.portLink.isOpen());
    // Equal counts after 100 cycles mean that each reopen released the descriptor of the link it
    // replaced.
    EXPECT_EQ(openDescriptors(), before);
}

} // namespace
} // namespace velmora::serial
