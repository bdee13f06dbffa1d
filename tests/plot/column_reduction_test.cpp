// The reduction of a series to pixel columns: every sample lands in a column, a one-sample spike
// shows, and the columns follow the X axis chosen.
#include "plot/column_reduction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace velmora::plot {
namespace {

// A capture of one series, "v", a line a millisecond from 0.
Capture oneSeries(const std::vector<double>& values)
{
    Capture capture(10'000'000);
    capture.clear(0);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const LineValue value{"v", 0, {values[i], 0}};
        capture.addLine(static_cast<std::int64_t>(i), std::span(&value, 1));
    }
    return capture;
}

TEST(ColumnReductionTest, AOneSampleSpikeShowsInItsColumnAtAnyWidth)
{
    std::vector<double> values(1'000'000, 1.0);
    values[654'321] = 1000.0; // one sample among a million
    values[123'457] = -500.0;
    const Capture capture = oneSeries(values);
    for (const int width : {1, 7, 640, 1000, 1920}) {
        SCOPED_TRACE(width);
        const auto bounds = columnBounds(capture, XAxis::SampleNumber, 0, 1'000'000, width);
        const Reduction r = reduceToColumns(capture, 0, XAxis::SampleNumber, bounds);
        ASSERT_EQ(r.columns.size(), static_cast<std::size_t>(width));
        double highest = -INFINITY;
        double lowest = INFINITY;
        for (const PixelColumn& column : r.columns) {
            ASSERT_TRUE(column.any); // a million samples fill every column
            highest = std::max(highest, column.max);
            lowest = std::min(lowest, column.min);
        }
        EXPECT_EQ(highest, 1000.0);
        EXPECT_EQ(lowest, -500.0);
        // In its own column, or where the columns follow the blocks' edges, at most one before.
        const auto spikeColumn = static_cast<std::size_t>(654'321.0 * width / 1'000'000);
        EXPECT_TRUE(r.columns[spikeColumn].max == 1000.0 ||
                    (spikeColumn > 0 && r.columns[spikeColumn - 1].max == 1000.0));
    }
}

TEST(ColumnReductionTest, EverySampleFallsIntoExactlyOneColumn)
{
    std::vector<double> values;
    for (int i = 0; i < 1000; ++i)
        values.push_back(i);
    const Capture capture = oneSeries(values);
    for (const XAxis axis : {XAxis::SampleNumber, XAxis::ArrivalTime}) {
        const double end = axis == XAxis::SampleNumber ? 1000 : 1.0;
        const auto bounds = columnBounds(capture, axis, 0, end, 333);
        EXPECT_EQ(bounds.front(), 0u);
        EXPECT_EQ(bounds.back(), 1000u);
        for (std::size_t c = 0; c + 1 < bounds.size(); ++c)
            EXPECT_LE(bounds[c], bounds[c + 1]);
    }
}

TEST(ColumnReductionTest, AZoomedRangeHasEmptyColumnsBetweenSamplesAndItsNeighboursOutside)
{
    const Capture capture = oneSeries({0, 10, 20, 30, 40});
    const auto bounds = columnBounds(capture, XAxis::SampleNumber, 1.5, 3.5, 8);
    const Reduction r = reduceToColumns(capture, 0, XAxis::SampleNumber, bounds);
    std::vector<int> filled;
    for (std::size_t c = 0; c < r.columns.size(); ++c)
        if (r.columns[c].any) filled.push_back(static_cast<int>(c));
    EXPECT_EQ(filled, (std::vector<int>{2, 6})); // lines 2 and 3
    EXPECT_EQ(r.columns[2].min, 20);
    ASSERT_TRUE(r.before && r.after);
    EXPECT_EQ(r.before->x, 1);
    EXPECT_EQ(r.before->value, 10);
    EXPECT_EQ(r.after->x, 4);
    EXPECT_EQ(r.after->value, 40);
}

TEST(ColumnReductionTest, NotANumberMakesAColumnWithoutValue)
{
    const Capture capture = oneSeries({1, std::nan(""), 3});
    const auto bounds = columnBounds(capture, XAxis::SampleNumber, 0, 3, 3);
    const Reduction r = reduceToColumns(capture, 0, XAxis::SampleNumber, bounds);
    EXPECT_TRUE(r.columns[0].any);
    EXPECT_FALSE(r.columns[1].any);
    EXPECT_TRUE(std::isnan(r.columns[1].first)); // the curve breaks there
    EXPECT_TRUE(r.columns[2].any);
}

TEST(ColumnReductionTest, TheTimeAxisPlacesLinesByArrival)
{
    Capture capture;
    capture.clear(1000);
    const LineValue value{"v", 0, {5, 0}};
    capture.addLine(1000, std::span(&value, 1)); // at 0 s
    capture.addLine(3000, std::span(&value, 1)); // at 2 s
    EXPECT_EQ(xOf(capture, XAxis::ArrivalTime, 1), 2.0);
    const auto bounds = columnBounds(capture, XAxis::ArrivalTime, 0, 4, 4);
    EXPECT_EQ(bounds, (std::vector<std::uint64_t>{0, 1, 1, 2, 2}));
}

} // namespace
} // namespace velmora::plot
