#pragma once

#include "plot/capture.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace velmora::plot {

// What the X axis counts: seconds since the capture began, or the lines' numbers.
enum class XAxis : std::uint8_t
{
    ArrivalTime,
    SampleNumber,
};

// Where a line lies on the X axis.
double xOf(const Capture& capture, XAxis axis, std::uint64_t line);

// The lines that fall into each of `width` equal columns of [x0, x1): column c holds the lines
// [bounds[c], bounds[c + 1]). Shared by every series drawn over the same range.
std::vector<std::uint64_t> columnBounds(const Capture& capture, XAxis axis, double x0, double x1,
                                        int width);

// One pixel column of a series: the smallest and largest of its samples there, so that no
// sample, a one-sample spike least of all, falls between two columns unseen; and the first and
// the last, where the curve comes in from the column before and leaves for the next.
struct PixelColumn
{
    bool any = false; // a finite sample lies in the column
    double min = 0;
    double max = 0;
    double first = 0; // may be not-a-number: the curve breaks there
    double last = 0;
};

struct Reduction
{
    std::vector<PixelColumn> columns;
    // The nearest samples outside the range, so that the curve runs on to the edges.
    struct Neighbour
    {
        double x = 0;
        double value = 0;
    };
    std::optional<Neighbour> before;
    std::optional<Neighbour> after;
};

Reduction reduceToColumns(const Capture& capture, std::size_t series, XAxis axis,
                          const std::vector<std::uint64_t>& bounds);

} // namespace velmora::plot
