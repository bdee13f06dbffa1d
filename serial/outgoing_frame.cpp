#include "serial/outgoing_frame.h"

#include <algorithm>
#include <span>

namespace velmora::serial {

using namespace std::chrono_literals;

namespace {
// A line that has not moved for this long, however short the rest of the frame, is dead.
constexpr std::chrono::milliseconds kShortestStall = 1s;
} // namespace

OutgoingFrame::State OutgoingFrame::step(SerialPort& port, const LineSettings& line,
                                         std::chrono::milliseconds now)
{
    while (taken_ < bytes_.size()) {
        const SerialPort::WriteNow put =
            port.writeNow(std::span<const std::uint8_t>(bytes_).subspan(taken_));
        // What the driver held when last looked at went with the device, and is not counted.
        if (put.failed) return State::Failed;
        if (put.taken == 0) break;
        taken_ += put.taken;
        lastMove_ = now;
    }
    return follow(port, line, now);
}

OutgoingFrame::State OutgoingFrame::look(SerialPort& port, const LineSettings& line,
                                         std::chrono::milliseconds now)
{
    // Nothing was written to find out whether the device is still there; a gone one holds
    // nothing, which is no sign that the bytes left.
    if (port.writeNow({}).failed) return State::Failed;
    return follow(port, line, now);
}

OutgoingFrame::State OutgoingFrame::follow(SerialPort& port, const LineSettings& line,
                                           std::chrono::milliseconds now)
{
    const std::size_t held = std::min(port.outputWaiting(), taken_);
    if (taken_ == bytes_.size() && held == 0) {
        // A device that is gone holds nothing either: the frame left only if it is still there.
        if (held_ > 0 && port.writeNow({}).failed) return State::Failed;
        held_ = 0;
        return State::Left;
    }
    if (held < held_) lastMove_ = now;
    held_ = held;
    if (now - lastMove_ >= stallLimit(line)) return State::Stalled;
    return State::Leaving;
}

std::chrono::milliseconds OutgoingFrame::stallLimit(const LineSettings& line) const
{
    const std::size_t rest = bytes_.size() - taken_ + held_;
    return std::max(2 * timeOnLine(line, rest), kShortestStall);
}

forms::Timer::Wake OutgoingFrame::nextWake(int descriptor, const LineSettings& line,
                                           std::chrono::milliseconds now) const
{
    const auto stalledIn = std::max(lastMove_ + stallLimit(line) - now, 0ms);
    if (taken_ < bytes_.size())
        return {.descriptor = -1, .after = stalledIn, .writable = descriptor};
    // What the driver holds leaves at the line's speed; looking again sooner finds it still there.
    const auto onLine = std::max(timeOnLine(line, held_), 1ms);
    return {.descriptor = -1, .after = std::min(onLine, stalledIn), .writable = -1};
}

} // namespace velmora::serial
