#pragma once

#include "plot/column_reduction.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::plot {

// What the plot window keeps between runs: where it was, and what the user chose in it.
struct PlotSettings
{
    // The window's place and size on the desktop; a width of 0 means never placed.
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;

    XAxis xAxis = XAxis::ArrivalTime;
    bool showAll = false;               // the whole capture, not a rolling window
    std::uint32_t windowMs = 10'000;    // the rolling window with arrival time on X
    std::uint32_t windowSamples = 1000; // and with sample numbers
    bool fixedY = false;                // Y holds [yMin, yMax] instead of scaling itself
    double yMin = 0;
    double yMax = 1;
    std::uint32_t boundLines = 1'000'000; // the most lines the capture holds
    std::string prefix;                   // only lines that begin with it are plotted
    std::vector<std::uint32_t> colors;    // 0xRRGGBB of the series, by their place

    bool operator==(const PlotSettings&) const = default;

    static constexpr std::uint32_t kLeastBound = 1000;
    static constexpr std::uint32_t kMostBound = 100'000'000;
    static constexpr std::size_t kLongestPrefix = 64;
    static constexpr std::size_t kMostColors = 32;
};

// The series' colours until the user picks others: distinct, and readable on white.
std::uint32_t defaultSeriesColor(std::size_t series);
// The colour a series is drawn in.
std::uint32_t seriesColor(const PlotSettings& settings, std::size_t series);

// The settings as the content of their section in the settings file's trailer (at most 255
// bytes), and back. A content cut short keeps the defaults for what it lacks; values out of
// their range take the nearest one that is in it.
std::string encodePlotSettings(const PlotSettings& settings);
PlotSettings decodePlotSettings(std::string_view content);

} // namespace velmora::plot
