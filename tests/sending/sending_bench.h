#pragma once

#include "sending/sending_modes.h"
#include "tests/support/port_bench.h"

#include <cstdint>
#include <string_view>

namespace velmora::sending {

// The port bench for the sending modes: the mode buttons, the period timer and the command-file
// view, and the hooks by which the modes decide what the command list and the history drop-down
// show (with the drop-down's keys), as the engine builds and wires them. A command file is loaded
// from the bench's temporary directory.
struct SendingBench
{
    SendingBench() : SendingBench(test::PortBench::Options{}) {}
    explicit SendingBench(test::PortBench::Options options);

    // What a user does to send a command file: writes it (its bytes as they stand, line ends
    // included) into the directory, clicks "Из файла" and picks it in the dialog.
    void loadCommandFile(std::string_view bytes);
    // "Назад" after a loaded file: the command list shows the history from then on.
    void leaveCommandFile();

    test::PortBench b;
    SendingModes& sendingModes;
};

// The sending bench connected to a device held in memory on COM1, as ConnectedBench connects.
struct ConnectedSendingBench
{
    explicit ConnectedSendingBench(std::int32_t rxTimeoutMs = 0);

    SendingBench s;
    test::MemoryDevice& device;
};

} // namespace velmora::sending
