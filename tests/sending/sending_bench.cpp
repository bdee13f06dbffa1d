/*
 * Builds the sending bench over a port bench, drives the command-file button as a user does, and
 * connects a second bench to an in-memory COM1 device.
 */
#include "tests/sending/sending_bench.h"

#include "forms/user_input.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace velmora::sending {

using namespace std::chrono_literals;

SendingBench::SendingBench(test::PortBench::Options options)
    : b(std::move(options)), sendingModes(b.sendingModes)
{
}

void SendingBench::loadCommandFile(std::string_view bytes)
{
    const std::filesystem::path path = b.directory.path() / "commands.txt";
    // Binary mode writes the given line ends byte for byte.
    std::ofstream(path, std::ios::binary) << bytes;
    // Queued before the click, so that the dialog returns this path.
    b.dialogs.openFileReplies.push_back(path.string());
    b.form.ButtonReadFile.user().click();
}

void SendingBench::leaveCommandFile()
{
    b.form.ButtonReadFile.user().click();
}

ConnectedSendingBench::ConnectedSendingBench(std::int32_t rxTimeoutMs)
    : device(s.b.devices.addDevice("COM1"))
{
    s.b.receive.setRxTimeoutMs(rxTimeoutMs);
    s.b.connectTo("COM1");
    EXPECT_TRUE(s.b.portLink.isOpen());
    s.b.clock.advance(1ms);
}

} // namespace velmora::sending
