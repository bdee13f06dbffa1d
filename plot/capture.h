#pragma once

#include "plot/line_parser.h"
#include "plot/number_text.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::plot {

// What the samples of one series hold in a range of lines.
struct SeriesSummary
{
    std::size_t count = 0; // samples in the range, not-a-number and infinity included
    double min = std::numeric_limits<double>::infinity(); // of the finite ones
    double max = -std::numeric_limits<double>::infinity();
    double first = 0; // the first and the last sample, whatever their value
    double last = 0;
    std::uint64_t firstLine = 0;
    std::uint64_t lastLine = 0;

    bool hasFinite() const { return min <= max; }
};

// Everything plotted since the capture began or was cleared, line by line: for each line its
// arrival time and a value for each series it held, up to a bound of lines beyond which the
// oldest give way (and are counted). Up to kMostSeries series, named by their labels as they
// first came; a value for a series beyond them is counted, not kept.
//
// Memory: a sample takes 8 bytes for its value and 1 for how it was printed, 2 more for its line
// when its series skips lines, and a quarter of a byte for the minimum and maximum of each
// 64 samples; a line takes 4 bytes for its time, shared by its samples. So at most 16 bytes a
// sample, whatever the lines hold. The lines are kept in chunks of kChunkLines, so that adding
// one never moves what is held, and the oldest go a chunk at a time.
class Capture
{
public:
    static constexpr std::size_t kMostSeries = 64;
    static constexpr std::size_t kDefaultBound = 1'000'000;
    static constexpr std::size_t kChunkLines = 16384;
    static constexpr std::size_t kBlockSamples = 64;

    explicit Capture(std::size_t boundLines = kDefaultBound);

    // Starts again, empty, with the time origin at originMs (the clock addLine's times are on).
    void clear(std::int64_t originMs);
    // The most lines held; the oldest beyond it go now and from now on.
    void setBound(std::size_t lines);
    std::size_t bound() const { return bound_; }

    // A line of values that arrived at timeMs, on a clock that only moves forward (an earlier
    // time is taken as the last one).
    void addLine(std::int64_t timeMs, std::span<const LineValue> values);
    // A line without numbers (or cut off by the prefix).
    void countSkipped(std::uint64_t lines = 1) { linesSkipped_ += lines; }

    std::size_t seriesCount() const { return names_.size(); }
    const std::string& seriesName(std::size_t series) const { return names_[series]; }

    // Lines are numbered from 0 at the start or the last clear; the held ones are
    // [firstLine(), endLine()).
    std::uint64_t firstLine() const { return firstLine_; }
    std::uint64_t endLine() const { return endLine_; }
    std::uint64_t linesHeld() const { return endLine_ - firstLine_; }
    std::int64_t originMs() const { return originMs_; }
    std::int64_t timeOf(std::uint64_t line) const;
    // The first held line that arrived at timeMs or later; endLine() when none did.
    std::uint64_t lineAtTime(std::int64_t timeMs) const;

    SeriesSummary summarize(std::size_t series, std::uint64_t beginLine,
                            std::uint64_t endLine) const;

    // Each held line in order: its number, its time, and for each series its value or nullptr.
    using LineVisitor = std::function<void(std::uint64_t line, std::int64_t timeMs,
                                           std::span<const PrintedNumber* const> values)>;
    void forEachLine(const LineVisitor& visit) const;

    // The counts the status line tells.
    std::uint64_t linesAdded() const { return linesAdded_; }         // lines with values
    std::uint64_t linesSkipped() const { return linesSkipped_; }     // lines without
    std::uint64_t linesDropped() const { return linesDropped_; }     // gone past the bound
    std::uint64_t valuesRefused() const { return valuesRefused_; }   // beyond kMostSeries
    std::uint64_t valuesRepeated() const { return valuesRepeated_; } // a series twice in a line
    std::uint64_t samplesHeld() const;
    // Changes whenever a line is added or the capture cleared.
    std::uint64_t version() const { return version_; }

    // The memory the held samples take, for the figures: what the chunks have allocated.
    std::size_t memoryBytes() const;

private:
    struct Range
    {
        double min = std::numeric_limits<double>::infinity();
        double max = -std::numeric_limits<double>::infinity();
        void take(double value);
        void take(const Range& other);
    };
    struct Column
    {
        std::vector<double> values;
        std::vector<std::uint8_t> formats;
        std::vector<std::uint16_t> lines; // each sample's line in the chunk; none while dense
        std::vector<Range> blocks;        // of each kBlockSamples samples
        Range whole;
        bool dense() const { return lines.empty(); }
        std::size_t lineOf(std::size_t sample) const;
        // The samples of the chunk's lines [begin, end).
        std::pair<std::size_t, std::size_t> samplesOf(std::size_t begin, std::size_t end) const;
        Range rangeOf(std::size_t begin, std::size_t end) const;
    };
    struct Chunk
    {
        std::uint64_t firstLine = 0;
        std::int64_t timeBase = 0;
        std::vector<std::uint32_t> times; // after timeBase, one per line
        std::vector<Column> columns;      // by series
        std::uint64_t endLine() const { return firstLine + times.size(); }
    };

    std::size_t seriesOf(const LineValue& value);
    void startChunk(std::int64_t timeMs);
    void dropBeyondBound();
    // The chunk that holds a held line.
    std::size_t chunkOf(std::uint64_t line) const;

    std::size_t bound_;
    std::int64_t originMs_ = 0;
    std::int64_t lastTimeMs_ = std::numeric_limits<std::int64_t>::min();
    std::deque<Chunk> chunks_;
    std::vector<std::string> names_;
    // The series the values of the last line went to, by their column, so that a steady stream
    // of lines finds its series without a look-up by name.
    struct Recent
    {
        std::string name;
        std::size_t series = 0;
        bool known = false;
    };
    std::vector<Recent> recent_;
    std::uint64_t firstLine_ = 0;
    std::uint64_t endLine_ = 0;
    std::uint64_t linesAdded_ = 0;
    std::uint64_t linesSkipped_ = 0;
    std::uint64_t linesDropped_ = 0;
    std::uint64_t valuesRefused_ = 0;
    std::uint64_t valuesRepeated_ = 0;
    std::uint64_t version_ = 0;
};

} // namespace velmora::plot
