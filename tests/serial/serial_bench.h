#pragma once

#include "serial/connection_watchdog.h"
#include "serial/line_settings_dialog.h"
#include "tests/support/port_bench.h"
#include "window/line_settings_window.h"

#include <cstdint>

namespace velmora::serial {

// The port bench with the rest of the link to the port: the line-settings window, opened from
// the port box's menu and by its keys, built and wired as the main window builds and wires it,
// and the engine's watchdog on its once-a-second timer.
struct SerialBench
{
    SerialBench() : SerialBench(test::PortBench::Options{}) {}
    explicit SerialBench(test::PortBench::Options options);

    test::PortBench b;
    window::TLineSettings LineSettings;
    LineSettingsDialog lineSettingsDialog;
    ConnectionWatchdog& watchdog;
};

// The serial bench connected to a device held in memory on COM1, as ConnectedBench connects.
struct ConnectedSerialBench
{
    explicit ConnectedSerialBench(std::int32_t rxTimeoutMs = 0);

    SerialBench s;
    test::MemoryDevice& device;
};

} // namespace velmora::serial
