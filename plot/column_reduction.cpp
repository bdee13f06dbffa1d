#include "plot/column_reduction.h"

#include <algorithm>
#include <cmath>

namespace velmora::plot {

namespace {
// Lines a column spans from which its edges follow the blocks': 8 blocks, so that a block's
// samples lie within an eighth of a pixel of their column.
constexpr std::uint64_t kAlignedColumn = 8 * Capture::kBlockSamples;
} // namespace

double xOf(const Capture& capture, XAxis axis, std::uint64_t line)
{
    if (axis == XAxis::SampleNumber) return static_cast<double>(line);
    return static_cast<double>(capture.timeOf(line) - capture.originMs()) / 1000.0;
}

std::vector<std::uint64_t> columnBounds(const Capture& capture, XAxis axis, double x0, double x1,
                                        int width)
{
    const auto columns = static_cast<std::size_t>(std::max(width, 1));
    std::vector<std::uint64_t> bounds(columns + 1);
    const double step = (x1 - x0) / static_cast<double>(columns);
    for (std::size_t c = 0; c <= columns; ++c) {
        const double x = x0 + step * static_cast<double>(c);
        std::uint64_t line = 0;
        if (axis == XAxis::SampleNumber) {
            // The first whole line number at x or after it.
            const double ceiling = std::ceil(x);
            line = ceiling <= 0 ? 0
                   : ceiling >= static_cast<double>(capture.endLine())
                       ? capture.endLine()
                       : static_cast<std::uint64_t>(ceiling);
        } else {
            const double ms = std::ceil(x * 1000.0);
            const double limit = 9.0e15; // far beyond any capture, well inside int64
            line = capture.lineAtTime(capture.originMs() +
                                      static_cast<std::int64_t>(std::clamp(ms, -limit, limit)));
        }
        bounds[c] = std::clamp(line, capture.firstLine(), capture.endLine());
    }
    // Where a column spans many blocks of samples, its edges move to the blocks' edges: each
    // block, with its minimum and maximum, then falls wholly into one column, no sample is left
    // out, and none moves by more than a fraction of a pixel.
    const std::uint64_t span = bounds.back() - bounds.front();
    if (span / columns >= kAlignedColumn) {
        for (std::uint64_t& bound : bounds) {
            if (bound == capture.endLine()) continue;
            bound = std::max(bound / Capture::kBlockSamples * Capture::kBlockSamples,
                             capture.firstLine());
        }
    }
    return bounds;
}

Reduction reduceToColumns(const Capture& capture, std::size_t series, XAxis axis,
                          const std::vector<std::uint64_t>& bounds)
{
    Reduction reduction;
    if (bounds.size() < 2) return reduction;
    reduction.columns.resize(bounds.size() - 1);
    for (std::size_t c = 0; c + 1 < bounds.size(); ++c) {
        if (bounds[c] >= bounds[c + 1]) continue;
        const SeriesSummary s = capture.summarize(series, bounds[c], bounds[c + 1]);
        if (s.count == 0) continue;
        PixelColumn& column = reduction.columns[c];
        column.any = s.hasFinite();
        column.min = s.min;
        column.max = s.max;
        column.first = s.first;
        column.last = s.last;
        if (!column.any) column.first = column.last = std::nan("");
    }
    if (bounds.front() > capture.firstLine()) {
        const SeriesSummary s = capture.summarize(series, capture.firstLine(), bounds.front());
        if (s.count > 0)
            reduction.before = Reduction::Neighbour{xOf(capture, axis, s.lastLine), s.last};
    }
    if (bounds.back() < capture.endLine()) {
        const SeriesSummary s = capture.summarize(series, bounds.back(), capture.endLine());
        if (s.count > 0)
            reduction.after = Reduction::Neighbour{xOf(capture, axis, s.firstLine), s.first};
    }
    return reduction;
}

} // namespace velmora::plot
