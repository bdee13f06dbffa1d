/*
 * Connected adds a device COM1, sets the receive timeout, connects, checks the link opened and
 * moves the clock 1 ms; enter edits a command, then types CR.
 */
#include "tests/support/connected.h"

#include "forms/user_input.h"

#include <gtest/gtest.h>

namespace velmora::test {

using namespace std::chrono_literals;

Connected::Connected(std::int32_t rxTimeoutMs) : device(p.devices().addDevice("COM1"))
{
    p.main().receive.setRxTimeoutMs(rxTimeoutMs);
    p.connectTo("COM1");
    EXPECT_TRUE(p.main().portLink.isOpen());
    p.clock().advance(1ms);
}

void Connected::enter(std::string_view command)
{
    p.window().MainStrCmd.user().editText(command);
    p.window().MainStrCmd.user().type("\r");
}

} // namespace velmora::test
