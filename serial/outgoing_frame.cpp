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
        if (put.failed) {
            held_ = 0; // what the driver held went with the device
            return State::Failed;
        }
        if (put.taken == 0) break;
        taken_ += put.taken;
        lastMove_ = now;
    }

    const std::size_t held = std::min(port.outputWaiting(), taken_);
    if (held < held_) lastMove_ = now;
    held_ = held;
    if (taken_ == bytes_.size() && held_ == 0) return State::Left;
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
