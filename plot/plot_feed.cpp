/*
 * Carries each received packet through the line splitter and the parser into the capture, stamping
 * every completed line with its packet's arrival time and counting lines that hold no number.
 */
#include "plot/plot_feed.h"

namespace velmora::plot {

void PlotFeed::receive(std::span<const std::uint8_t> packet, std::int64_t timeMs)
{
    bool any = false;
    splitter_.feed(packet, [&](std::string_view line) {
        any = true;
        switch (parser_.parse(line)) {
        case LineParser::Outcome::Values:
            capture_.addLine(timeMs, parser_.values());
            break;
        case LineParser::Outcome::Skipped:
            capture_.countSkipped();
            break;
        case LineParser::Outcome::Blank:
            break;
        }
    });
    // Runs once per packet, not once per line, and only when someone has set it.
    if (any && linesArrived) linesArrived();
}

void PlotFeed::clear(std::int64_t originMs)
{
    splitter_.reset();
    parser_.reset();
    capture_.clear(originMs);
}

} // namespace velmora::plot
