#pragma once

#include <cstdint>

namespace velmora {

// The line's speed in bits per second, set and read through the kernel's termios2 interface
// (TCSETS2 / TCGETS2 with BOTHER). The C library's termios carries only the fixed list of
// B-constants, so a rate such as 250000 or 1843200, which many adapters run at, can only be asked
// for this way; serial libraries on Linux do the same. Kept in a file of its own because the
// kernel's termios header and the C library's cannot be included together.

// Asks for the rate in both directions. False when the driver refuses the call.
bool setLineSpeed(int fd, std::uint32_t baudRate);

// The output rate the driver reports it runs at, which may differ a little from the rate asked
// for (the nearest its clock divides down to); 0 when it cannot be told.
std::uint32_t reportedLineSpeed(int fd);

} // namespace velmora
