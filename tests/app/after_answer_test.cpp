// The receive tick and the sending modes together: an answer sends the next command, and a
// message the sending modes show from inside the tick.
#include "tests/support/connected.h"
#include "tests/support/program.h"

#include "forms/user_input.h"
#include "sending/texts.h"

#include <gtest/gtest.h>

namespace velmora::rx {
namespace {

using namespace std::chrono_literals;
using test::Connected;
using test::MemoryDevice;
using test::Program;
using Lines = std::vector<std::string>;
using sending::kAllCommandsSent;

TEST(ReceiveTest, AfterAnswerSendsTheCommandLineWhenNothingMoreIsWaiting)
{
    Connected c(0);
    auto& w = c.p.window();
    w.RBAfterAns.user().click();
    w.MainStrCmd.setText("AT");
    c.device.arrive("OK\r\n");
    c.p.clock().advance(2ms);
    EXPECT_EQ(c.device.written, "AT\r");

    c.device.arrive(std::string(2100, 'x')); // the buffer fills with bytes still waiting
    c.p.clock().advance(1ms);
    EXPECT_EQ(c.device.written, "AT\r");
    c.p.clock().advance(2ms); // the rest of the long answer is an answer of its own
    EXPECT_EQ(c.device.written, "AT\rAT\r");

    c.device.arrive("\n\n\n"); // no line, no answer
    c.p.clock().advance(5ms);
    EXPECT_EQ(c.device.written, "AT\rAT\r");
}

TEST(ReceiveTest, ATickStartedWhileAMessageIsOpenOnlyClearsTheBusyFlag)
{
    Program p;
    MemoryDevice& device = p.devices().addDevice("COM1");
    auto& w = p.window();
    auto& subsystems = p.main();
    // A command file that has been sent to its end, without cyclic sending: the next answer
    // shows the all-sent notice from inside the receive tick. Both lines were started while
    // the port was closed, so nothing reached the device or the log.
    p.loadCommandFile("A1\r\nA2\r\n");
    w.SendStart.user().click();
    w.SendStart.user().click();
    ASSERT_EQ(p.dialogs().modalWindows.size(), 2u); // the picture window, each time
    w.RBAfterAns.user().click();
    p.connectTo("COM1");
    p.clock().advance(1ms);
    std::vector<std::uint32_t> bytesReadInsideTheMessage;
    p.dialogs().whileOpen = [&] {
        device.arrive("more");
        p.clock().advance(1ms); // a nested tick: finds the flag set and only clears it
        bytesReadInsideTheMessage.push_back(subsystems.statistics.RxByteTotal());
        p.clock().advance(1ms); // the next one runs in full
        bytesReadInsideTheMessage.push_back(subsystems.statistics.RxByteTotal());
    };

    device.arrive("OK");
    p.clock().advance(2ms);

    EXPECT_EQ(p.dialogs().messages, Lines{kAllCommandsSent});
    EXPECT_EQ(bytesReadInsideTheMessage, (std::vector<std::uint32_t>{2, 6}));
    EXPECT_EQ(subsystems.sendingModes.CommandIndex(), 0);
    EXPECT_EQ(device.written, "");
}

} // namespace
} // namespace velmora::rx
