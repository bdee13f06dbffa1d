#pragma once

#include "plot/capture.h"
#include "plot/line_parser.h"
#include "plot/line_splitter.h"

#include <cstdint>
#include <functional>
#include <span>

namespace velmora::plot {

// The way from received packets to the capture: lines cut and joined across packets, read for
// their numbers, and kept with the time their packet arrived.
class PlotFeed
{
public:
    explicit PlotFeed(std::size_t boundLines = Capture::kDefaultBound) : capture_(boundLines) {}

    // A packet of received bytes that arrived at timeMs (a clock that only moves forward).
    void receive(std::span<const std::uint8_t> packet, std::int64_t timeMs);

    // Starts again, empty: what was captured, a line begun, the header, the counts.
    void clear(std::int64_t originMs);

    Capture& capture() { return capture_; }
    const Capture& capture() const { return capture_; }
    LineParser& parser() { return parser_; }
    const LineSplitter& splitter() const { return splitter_; }

    // Runs after a packet that completed at least one line.
    std::function<void()> linesArrived;

private:
    LineSplitter splitter_;
    LineParser parser_;
    Capture capture_;
};

} // namespace velmora::plot
