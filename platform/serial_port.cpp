/*
 * Estimates how long some bytes take on the serial line.
 */
#include "platform/serial_port.h"

namespace velmora {

std::chrono::milliseconds timeOnLine(const LineSettings& line, std::size_t bytes)
{
    if (line.baudRate == 0) return std::chrono::milliseconds(0);
    const std::uint64_t stopBits = line.stopBits == 0 ? 1 : 2;
    const std::uint64_t parityBits = line.parity == Parity::None ? 0 : 1;
    const std::uint64_t bits = std::uint64_t{bytes} * (1 + line.dataBits + parityBits + stopBits);
    // Rounds up: 10 bytes with 8 data bits, no parity, stopBits 0 and 9600 baud are 100 bits, 10.4
    // ms, so 11.
    return std::chrono::milliseconds((bits * 1000 + line.baudRate - 1) / line.baudRate);
}

} // namespace velmora
