// When the receive tick asks to be woken, against a pseudo-terminal peer. The event loop asks
// before every wait, so the answer is told from what the port holds already and never asks the
// driver: bytes still in the driver make the descriptor readable, and that wakes the tick.
#include "tests/support/port_bench.h"
#include "tests/support/pty_peer.h"

#include <gtest/gtest.h>
#include <poll.h>

namespace velmora::rx {
namespace {

using namespace std::chrono_literals;
using test::PortBench;
using Lines = std::vector<std::string>;

TEST(ReceiveWakeTest, TheWakeLeavesBytesInTheDriverForTheDescriptorToTell)
{
    test::PtyPeer peer;
    PortBench b({.systemPorts = {}, .serial = PortBench::Serial::Real});
    b.receive.setRxTimeoutMs(20);
    b.connectTo(peer.portPath());
    ASSERT_TRUE(b.portLink.isOpen());
    b.clock.advance(1ms);
    const int descriptor = b.portLink.descriptor();
    const auto wake = [&] { return b.form.RxTimer.wakeWhen(); };

    const auto expectWaitingOnTheDescriptor = [&] {
        const forms::Timer::Wake asked = wake();
        EXPECT_EQ(asked.descriptor, descriptor);
        EXPECT_FALSE(asked.after.has_value());
    };
    expectWaitingOnTheDescriptor(); // idle

    peer.send("hello\r\n");
    ASSERT_TRUE(peer.waitUntilDelivered());
    for (int pass = 0; pass < 3; ++pass) // the loop's passes before it waits
        expectWaitingOnTheDescriptor();
    EXPECT_EQ(b.portLink.bytesHeld(), 0u) << "still in the driver";
    pollfd state{descriptor, POLLIN, 0};
    ASSERT_EQ(poll(&state, 1, 0), 1) << "the descriptor tells";

    b.clock.advance(1ms); // the tick the descriptor wakes
    EXPECT_EQ(b.statistics.RxByteTotal(), 7u);
    EXPECT_EQ(wake().after, 21ms) << "the packet's time-out";
    b.clock.advance(21ms);
    EXPECT_EQ(b.form.MainWindow.lines(), Lines{"hello\r"});
    expectWaitingOnTheDescriptor();
}

} // namespace
} // namespace velmora::rx
