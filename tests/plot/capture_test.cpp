// The capture: every line kept in order with its time, series by their labels, the bound, the
// memory a sample takes, and the minimum and maximum of any range.
#include "plot/capture.h"
#include "plot/line_parser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace velmora::plot {
namespace {

// Parses and adds each line at its time.
void add(Capture& capture, LineParser& parser, std::int64_t timeMs, std::string_view line)
{
    // Only lines the parser found values in reach the capture; every other outcome, blank
    // included, goes to the skipped count.
    if (parser.parse(line) == LineParser::Outcome::Values) {
        capture.addLine(timeMs, parser.values());
    } else {
        capture.countSkipped();
    }
}

// The held lines as text: "time: value of each series or -".
std::vector<std::string> rows(const Capture& capture)
{
    std::vector<std::string> out;
    // forEachLine gives each held line its index, its time and one pointer per series, null where
    // that line had no value for the series.
    capture.forEachLine(
        [&](std::uint64_t, std::int64_t timeMs, std::span<const PrintedNumber* const> values) {
            std::string row = std::to_string(timeMs) + ":";
            for (const PrintedNumber* value : values) {
                // printNumber fills the buffer and returns the length written, and the string
                // takes exactly that many bytes.
                char text[kPrintedNumberCapacity];
                row += " ";
                row += value == nullptr ? std::string("-")
                                        : std::string(text, printNumber(*value, text));
            }
            out.push_back(row);
        });
    return out;
}

std::vector<std::string> names(const Capture& capture)
{
    std::vector<std::string> out;
    for (std::size_t s = 0; s < capture.seriesCount(); ++s)
        out.push_back(capture.seriesName(s));
    return out;
}

using Rows = std::vector<std::string>;

TEST(CaptureTest, KeepsEveryLineWithItsTimeAndEachSeriesWhereItWas)
{
    Capture capture;
    LineParser parser;
    // clear sets the capture's time zero; forEachLine still reports the raw milliseconds passed to
    // addLine, as the rows below show.
    capture.clear(100);
    add(capture, parser, 100, "t=1.5 v=3.30 i=0.12");
    add(capture, parser, 101, "Booting");
    add(capture, parser, 101, "v=3.31");
    add(capture, parser, 102, "t=1.7 i=0.14 w=9");
    // Unlabelled values take their column counted from 1 as their name, so "5 6" opens series "1"
    // and "2".
    add(capture, parser, 103, "5 6");
    // Series are numbered in the order they first appear: t, v and i from the first line, w from
    // the fourth, then the unlabelled pair.
    EXPECT_EQ(names(capture), (std::vector<std::string>{"t", "v", "i", "w", "1", "2"}));
    EXPECT_EQ(rows(capture), (Rows{"100: 1.5 3.30 0.12 - - -", "101: - 3.31 - - - -",
                                   "102: 1.7 - 0.14 9 - -", "103: - - - - 5 6"}));
    // "Booting" has no number, so it counts as one skipped line and gets no line index.
    EXPECT_EQ(capture.linesAdded(), 4u);
    EXPECT_EQ(capture.linesSkipped(), 1u);
    // samplesHeld counts values, not lines: 3 + 1 + 3 + 2 = 9.
    EXPECT_EQ(capture.samplesHeld(), 9u);
    // Index 2 is the line at 102, because the skipped line took no index.
    EXPECT_EQ(capture.timeOf(2), 102);
}

TEST(CaptureTest, ASixtyFifthSeriesIsCountedNotKept)
{
    Capture capture;
    LineParser parser;
    std::string line;
    // One line of 65 labelled values, s0 to s64, sent twice.
    for (int i = 0; i < 65; ++i)
        line += "s" + std::to_string(i) + "=" + std::to_string(i) + " ";
    add(capture, parser, 0, line);
    add(capture, parser, 1, line);
    // Only 64 series are kept. The 65th value is refused once per line, which gives 2 refusals and
    // 2 × 64 = 128 samples held.
    EXPECT_EQ(capture.seriesCount(), Capture::kMostSeries);
    EXPECT_EQ(capture.seriesName(63), "s63");
    EXPECT_EQ(capture.valuesRefused(), 2u);
    EXPECT_EQ(capture.samplesHeld(), 128u);
}

TEST(CaptureTest, ASeriesTwiceInALineKeepsItsFirstValue)
{
    Capture capture;
    LineParser parser;
    add(capture, parser, 0, "a=1 a=2");
    EXPECT_EQ(rows(capture), Rows{"0: 1"});
    // The second "a" is counted as repeated rather than stored, so the row shows only the 1.
    EXPECT_EQ(capture.valuesRepeated(), 1u);
}

TEST(CaptureTest, TheOldestLinesGiveWayAtTheBoundAndAreCounted)
{
    // The constructor argument bounds the held lines at 1000.
    Capture capture(1000);
    LineParser parser;
    for (int i = 0; i < 50'000; ++i)
        add(capture, parser, i, std::to_string(i) + (i % 3 == 0 ? " 1" : ""));
    EXPECT_EQ(capture.linesHeld(), 1000u);
    // 50,000 added minus 1,000 held leaves 49,000 dropped, oldest first.
    EXPECT_EQ(capture.linesDropped(), 49'000u);
    const Rows held = rows(capture);
    ASSERT_EQ(held.size(), 1000u);
    EXPECT_EQ(held.front(), "49000: 49000 -");
    EXPECT_EQ(held.back(), "49999: 49999 -");
    EXPECT_EQ(held[998], "49998: 49998 1");
    // A summary of series 0 over every line up to endLine starts at 49000, so dropped lines no
    // longer count.
    EXPECT_EQ(capture.summarize(0, 0, capture.endLine()).min, 49000);

    // A smaller bound drops at once; a larger one keeps what is there.
    capture.setBound(10);
    // Lowering the bound to 10 keeps only the newest ten, 49990 to 49999.
    EXPECT_EQ(rows(capture).front(), "49990: 49990 -");
    capture.setBound(1'000'000);
    // Raising the bound does not bring back dropped lines.
    EXPECT_EQ(capture.linesHeld(), 10u);
}

TEST(CaptureTest, FindsTheLineOfATimeAndTakesAClockThatWentBackAsStill)
{
    Capture capture;
    LineParser parser;
    const std::int64_t times[] = {10, 10, 20, 15, 40};
    for (const std::int64_t t : times)
        add(capture, parser, t, "1");
    // A time earlier than the one before it is raised to the last time seen, which keeps the times
    // in order for the search below.
    EXPECT_EQ(capture.timeOf(3), 20); // 15 came after 20
    EXPECT_EQ(capture.lineAtTime(0), 0u);
    EXPECT_EQ(capture.lineAtTime(10), 0u);
    EXPECT_EQ(capture.lineAtTime(11), 2u);
    EXPECT_EQ(capture.lineAtTime(21), 4u);
    // A time past every line gives one past the last line, here 5.
    EXPECT_EQ(capture.lineAtTime(41), 5u);
}

TEST(CaptureTest, ChunksStartAgainWhenTimesOutgrowThem)
{
    Capture capture;
    LineParser parser;
    // Ten days between lines spans 990 days, about 8.55e10 ms, far more than 32 bits hold.
    const std::int64_t day = 24LL * 3600 * 1000;
    for (int i = 0; i < 100; ++i)
        add(capture, parser, i * 10 * day, std::to_string(i)); // 1000 days
    EXPECT_EQ(capture.timeOf(99), 990 * day);
    EXPECT_EQ(capture.lineAtTime(500 * day), 50u);
    EXPECT_EQ(capture.summarize(0, 10, 20).max, 19);
}

TEST(CaptureTest, SummarizesAnyRangeAsTheSamplesThemselvesWould)
{
    // Random values with not-a-number among them, in series that skip lines, over several
    // chunks: each range's minimum, maximum, first and last against a plain scan.
    Capture capture(100'000);
    // A fixed seed makes every run draw the same values and ranges.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> value(-1000, 1000);
    std::vector<std::vector<std::pair<std::uint64_t, double>>> samples(2);
    // Three full chunks plus 123 lines, so ranges cross chunk edges and can end in the partial
    // last chunk.
    const std::size_t lines = Capture::kChunkLines * 3 + 123;
    for (std::size_t line = 0; line < lines; ++line) {
        std::vector<LineValue> values;
        for (std::size_t s = 0; s < 2; ++s) {
            if (s == 1 && random() % 4 == 0) continue; // the second series skips lines
            const double v = random() % 100 == 0 ? std::nan("") : value(random);
            // The series index is also used as the column, and the value is stored as the number's
            // first field.
            values.push_back({s == 0 ? "a" : "b", s, {v, 0}});
            // Each series keeps its own list of lines and values as the plain reference the
            // summaries are checked against.
            samples[s].emplace_back(line, v);
        }
        capture.addLine(static_cast<std::int64_t>(line), values);
    }
    for (int trial = 0; trial < 300; ++trial) {
        std::uint64_t begin = random() % lines;
        // The end may equal the line count, and after the swap the begin may equal the end, which
        // gives an empty range.
        std::uint64_t end = random() % (lines + 1);
        if (begin > end) std::swap(begin, end);
        for (std::size_t s = 0; s < 2; ++s) {
            SCOPED_TRACE(std::to_string(begin) + ".." + std::to_string(end) + " series " +
                         std::to_string(s));
            SeriesSummary expected;
            for (const auto& [line, v] : samples[s]) {
                if (line < begin || line >= end) continue;
                // The count is tested before it is raised, so only the first sample in range sets
                // first and firstLine.
                if (expected.count++ == 0) {
                    expected.first = v;
                    expected.firstLine = line;
                }
                expected.last = v;
                expected.lastLine = line;
                // A NaN still counts and can be first or last, but it never enters the minimum or
                // maximum.
                if (!std::isnan(v)) {
                    expected.min = std::min(expected.min, v);
                    expected.max = std::max(expected.max, v);
                }
            }
            const SeriesSummary got = capture.summarize(s, begin, end);
            ASSERT_EQ(got.count, expected.count);
            // For an empty or all-NaN range, both sides compare SeriesSummary's default min and
            // max.
            EXPECT_EQ(got.min, expected.min);
            EXPECT_EQ(got.max, expected.max);
            // First and last have no meaning with no samples, so they are left unchecked.
            if (expected.count == 0) continue;
            EXPECT_EQ(got.firstLine, expected.firstLine);
            EXPECT_EQ(got.lastLine, expected.lastLine);
            // NaN never equals itself, so the check is waived where the reference value is NaN.
            EXPECT_TRUE(got.first == expected.first || std::isnan(expected.first));
            EXPECT_TRUE(got.last == expected.last || std::isnan(expected.last));
        }
    }
}

TEST(CaptureTest, ASampleTakesAtMostSixteenBytesWhateverTheLinesHold)
{
    struct Case
    {
        const char* what;
        std::size_t series;  // in the capture
        std::size_t perLine; // of them in each line, taking turns
    };
    const Case cases[] = {
        {"one series, every line", 1, 1},
        {"ten series, every line", 10, 10},
        {"eight series, one a line in turn", 8, 1},
        {"sixty-four series, one a line in turn", 64, 1},
        {"three series, two a line in turn", 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A bound of two million lines keeps every line, since no case adds more than a million.
        Capture capture(2'000'000);
        std::vector<std::string> labels;
        for (std::size_t s = 0; s < c.series; ++s)
            labels.push_back("s" + std::to_string(s));
        std::vector<LineValue> values(c.perLine);
        // A million values in every case: two a line, for example, gives 500,000 lines.
        const std::size_t lines = 1'000'000 / c.perLine;
        for (std::size_t line = 0; line < lines; ++line) {
            for (std::size_t k = 0; k < c.perLine; ++k) {
                // Series are taken in turn across lines. With three series and two a line, the
                // pairs are s0 s1, then s2 s0, then s1 s2.
                const std::size_t s = (line * c.perLine + k) % c.series;
                values[k] = {labels[s], s, {static_cast<double>(line), 0}};
            }
            capture.addLine(static_cast<std::int64_t>(line), values);
        }
        ASSERT_EQ(capture.samplesHeld(), lines * c.perLine);
        // The capture's total memory divided by the values it holds, however sparse each series
        // is.
        const double perSample =
            static_cast<double>(capture.memoryBytes()) / static_cast<double>(capture.samplesHeld());
        EXPECT_LE(perSample, 16.0);
    }
}

} // namespace
} // namespace velmora::plot
