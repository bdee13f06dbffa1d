#pragma once

#include "forms/timer.h"
#include "platform/serial_port.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace velmora::serial {

// One frame on its way out of the port. It is written as the port takes it and followed until
// the driver has sent it on the line, a step at a time, so the window never waits for it: the
// event loop calls step() when the port can take bytes or the line may have moved on.
class OutgoingFrame
{
public:
    enum class State
    {
        Leaving,
        Left,    // whole, and on the line
        Stalled, // the line stopped moving for twice the time the rest needs (a second at least)
        Failed,  // the device refused the bytes: it is gone
    };

    OutgoingFrame(std::vector<std::uint8_t> bytes, std::chrono::milliseconds now)
        : bytes_(std::move(bytes)), lastMove_(now)
    {
    }

    // Writes what the port takes now and looks how far the line has got.
    State step(SerialPort& port, const LineSettings& line, std::chrono::milliseconds now);
    // Only looks how far the line has got, writing nothing more.
    State look(SerialPort& port, const LineSettings& line, std::chrono::milliseconds now);

    // The bytes that have left on the line so far: taken by the driver and no longer held by it.
    std::size_t sent() const { return taken_ - held_; }
    // The bytes the driver took and still held when last looked at.
    std::size_t held() const { return held_; }
    std::size_t size() const { return bytes_.size(); }

    // When a step can next have something to do: as the port can take bytes while some are
    // still to be written, then when the line should have sent what the driver holds; by the
    // time the line counts as stalled at the latest.
    forms::Timer::Wake nextWake(int descriptor, const LineSettings& line,
                                std::chrono::milliseconds now) const;

private:
    // Looks how far the line has got with what the driver took.
    State follow(SerialPort& port, const LineSettings& line, std::chrono::milliseconds now);
    std::chrono::milliseconds stallLimit(const LineSettings& line) const;

    std::vector<std::uint8_t> bytes_;
    std::size_t taken_ = 0; // written to the driver
    std::size_t held_ = 0;  // of those, still in the driver's queue when last looked at
    std::chrono::milliseconds lastMove_; // when a byte was last taken or left the queue
};

} // namespace velmora::serial
