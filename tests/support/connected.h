#pragma once

#include "tests/support/program.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::test {

// The program connected to a device held in memory on COM1, as a person connects: the port's
// name typed into the box, Connect clicked. The open paused the program for 5 ms; the clock
// then moves on a millisecond so its timers have caught up.
struct Connected
{
    explicit Connected(std::int32_t rxTimeoutMs = 0);

    app::TForm1& w() { return p.main(); }
    const std::vector<std::string>& log() { return p.window().MainWindow.lines(); }
    // Types the command and Enter into the command line.
    void enter(std::string_view command);

    Program p;
    MemoryDevice& device;
};

} // namespace velmora::test
