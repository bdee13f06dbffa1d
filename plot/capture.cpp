/*
 * Stores the numbers parsed from received lines as series for plotting, in chunks of consecutive
 * lines that are dropped whole once all their lines fall outside the bound. Each chunk keeps every
 * line's time as an offset from its timeBase, and one Column per series with values, formats,
 * per-sample line offsets once the series has skipped a line, and a min/max Range per block of
 * samples. addLine finds each value's series through seriesOf, appends it, and lets
 * dropBeyondBound move firstLine_. Queries find a line's chunk by binary search on firstLine, and
 * every change bumps version_.
 */
#include "plot/capture.h"

#include <algorithm>
#include <cmath>

namespace velmora::plot {

namespace {

// Given by seriesOf when all kMostSeries names are taken; addLine counts such values as refused.
constexpr std::size_t kNoSeries = static_cast<std::size_t>(-1);
// Only columns below this are cached in recent_; a value in a later column searches names_ every
// time.
constexpr std::size_t kRecentColumns = 256; // columns whose series are remembered line to line
// Times are held as uint32 offsets from a chunk's timeBase, so a chunk may span at most this many
// milliseconds (about 49.7 days).
constexpr std::int64_t kLongestChunkSpanMs = std::numeric_limits<std::uint32_t>::max();

// Capacity, not size, so memoryBytes also counts room reserved but not yet filled.
template <typename T> std::size_t bytesOf(const std::vector<T>& v)
{
    return v.capacity() * sizeof(T);
}

} // namespace

void Capture::Range::take(double value)
{
    // Infinities and not-a-number never widen a range, so min and max come only from finite
    // samples.
    if (!std::isfinite(value)) return;
    min = std::min(min, value);
    max = std::max(max, value);
}

void Capture::Range::take(const Range& other)
{
    min = std::min(min, other.min);
    max = std::max(max, other.max);
}

std::size_t Capture::Column::lineOf(std::size_t sample) const
{
    // In a dense column the sample index is the line offset itself; otherwise lines holds each
    // sample's offset, in ascending order.
    return dense() ? sample : lines[sample];
}

std::pair<std::size_t, std::size_t> Capture::Column::samplesOf(std::size_t begin,
                                                               std::size_t end) const
{
    if (dense()) return {std::min(begin, values.size()), std::min(end, values.size())};
    const auto first = std::lower_bound(lines.begin(), lines.end(), begin);
    const auto last = std::lower_bound(first, lines.end(), end);
    return {static_cast<std::size_t>(first - lines.begin()),
            static_cast<std::size_t>(last - lines.begin())};
}

namespace {

// The smallest and largest finite value of a run of samples, without a branch a sample: four
// independent lanes, so that the loop runs at the speed of the memory.
void scan(const double* values, std::size_t count, double& low, double& high)
{
    double lows[4] = {low, low, low, low};
    double highs[4] = {high, high, high, high};
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        for (std::size_t lane = 0; lane < 4; ++lane) {
            const double v = values[i + lane];
            const bool finite = v - v == 0.0; // not for infinity or not-a-number
            lows[lane] = finite && v < lows[lane] ? v : lows[lane];
            highs[lane] = finite && v > highs[lane] ? v : highs[lane];
        }
    }
    for (; i < count; ++i) {
        const double v = values[i];
        const bool finite = v - v == 0.0;
        lows[0] = finite && v < lows[0] ? v : lows[0];
        highs[0] = finite && v > highs[0] ? v : highs[0];
    }
    // The lanes start from the caller's low and high, so the result also folds in the range passed
    // in.
    low = std::min(std::min(lows[0], lows[1]), std::min(lows[2], lows[3]));
    high = std::max(std::max(highs[0], highs[1]), std::max(highs[2], highs[3]));
}

} // namespace

Capture::Range Capture::Column::rangeOf(std::size_t begin, std::size_t end) const
{
    // The whole column is asked for, as summarize does for a chunk that lies fully inside the
    // lines it sums up.
    if (begin == 0 && end == values.size()) return whole;
    Range range;
    // Samples up to the first whole block, the blocks, then the rest: a pixel column over a
    // million samples reads a few dozen numbers, not the million.
    const std::size_t firstBlockStart = (begin + kBlockSamples - 1) / kBlockSamples * kBlockSamples;
    const std::size_t headEnd = std::min(end, firstBlockStart);
    scan(values.data() + begin, headEnd - begin, range.min, range.max);
    std::size_t at = headEnd;
    for (; at + kBlockSamples <= end; at += kBlockSamples)
        range.take(blocks[at / kBlockSamples]);
    scan(values.data() + at, end - at, range.min, range.max);
    return range;
}

// At least one line, so dropBeyondBound always keeps the newest line.
Capture::Capture(std::size_t boundLines) : bound_(std::max<std::size_t>(boundLines, 1)) {}

void Capture::clear(std::int64_t originMs)
{
    chunks_.clear();
    names_.clear();
    recent_.clear();
    originMs_ = originMs;
    lastTimeMs_ = originMs;
    firstLine_ = endLine_ = 0;
    linesAdded_ = linesSkipped_ = linesDropped_ = valuesRefused_ = valuesRepeated_ = 0;
    ++version_;
}

void Capture::setBound(std::size_t lines)
{
    bound_ = std::max<std::size_t>(lines, 1);
    dropBeyondBound();
    ++version_;
}

std::size_t Capture::seriesOf(const LineValue& value)
{
    Recent* recent = nullptr;
    if (value.column < kRecentColumns) {
        if (recent_.size() <= value.column) recent_.resize(value.column + 1);
        recent = &recent_[value.column];
        // The same column with the same name as on the last line reuses its series without a
        // search; a refused series is cached too, so it is refused again cheaply.
        if (recent->known && recent->name == value.name) return recent->series;
    }
    // An unnamed value is labelled by its 1-based column: column 0 becomes "1", the same series as
    // a value named "1".
    const std::string label =
        value.name.empty() ? std::to_string(value.column + 1) : std::string(value.name);
    auto found = std::find(names_.begin(), names_.end(), label);
    std::size_t series = kNoSeries;
    if (found != names_.end()) {
        series = static_cast<std::size_t>(found - names_.begin());
    } else if (names_.size() < kMostSeries) {
        series = names_.size();
        names_.push_back(label);
    }
    if (recent != nullptr) *recent = {std::string(value.name), series, true};
    return series;
}

void Capture::startChunk(std::int64_t timeMs)
{
    if (!chunks_.empty()) {
        // A full chunk gives back what its columns reserved while growing.
        for (Column& column : chunks_.back().columns) {
            column.values.shrink_to_fit();
            column.formats.shrink_to_fit();
            column.lines.shrink_to_fit();
            column.blocks.shrink_to_fit();
        }
    }
    Chunk& chunk = chunks_.emplace_back();
    // Chunks are contiguous: each starts where the line count stands, which chunkOf's search
    // relies on.
    chunk.firstLine = endLine_;
    chunk.timeBase = timeMs;
}

void Capture::addLine(std::int64_t timeMs, std::span<const LineValue> values)
{
    // Times never go backward, so each chunk's times and the chunks' time bases stay sorted for
    // lineAtTime.
    timeMs = std::max(timeMs, lastTimeMs_);
    lastTimeMs_ = timeMs;
    // A new chunk starts when the current one is full, or when this time's offset would not fit in
    // uint32.
    if (chunks_.empty() || chunks_.back().times.size() >= kChunkLines ||
        timeMs - chunks_.back().timeBase > kLongestChunkSpanMs) {
        startChunk(timeMs);
    }
    Chunk& chunk = chunks_.back();
    // The line's offset within the chunk, which is also its index in times.
    const auto offset = static_cast<std::uint16_t>(chunk.times.size());
    chunk.times.push_back(static_cast<std::uint32_t>(timeMs - chunk.timeBase));

    for (const LineValue& value : values) {
        const std::size_t series = seriesOf(value);
        if (series == kNoSeries) {
            ++valuesRefused_;
            continue;
        }
        if (chunk.columns.size() <= series) chunk.columns.resize(series + 1);
        Column& column = chunk.columns[series];
        const std::size_t held = column.values.size();
        // The last sample already belongs to this line: the series appeared twice in it.
        if (held > 0 && column.lineOf(held - 1) == offset) {
            ++valuesRepeated_; // "a=1 a=2": the first one stands
            continue;
        }
        if (column.dense() && held != offset) {
            // The series skipped a line: from here on each sample notes its line.
            column.lines.reserve(held + 1);
            for (std::size_t i = 0; i < held; ++i)
                column.lines.push_back(static_cast<std::uint16_t>(i));
        }
        if (!column.dense() || held != offset) column.lines.push_back(offset);
        column.values.push_back(value.number.value);
        column.formats.push_back(value.number.format);
        // A new block starts every kBlockSamples samples, so blocks[i] covers samples [i *
        // kBlockSamples, (i + 1) * kBlockSamples), as rangeOf assumes.
        if (held % kBlockSamples == 0) column.blocks.emplace_back();
        column.blocks.back().take(value.number.value);
        column.whole.take(value.number.value);
    }
    ++endLine_;
    ++linesAdded_;
    ++version_;
    dropBeyondBound();
}

void Capture::dropBeyondBound()
{
    // Lines are dropped by moving firstLine_ alone; a chunk is freed only once all its lines are
    // before it, so the front chunk may still hold dropped lines, which every query skips.
    if (endLine_ - firstLine_ <= bound_) return;
    const std::uint64_t newFirst = endLine_ - bound_;
    linesDropped_ += newFirst - firstLine_;
    firstLine_ = newFirst;
    while (!chunks_.empty() && chunks_.front().endLine() <= firstLine_)
        chunks_.pop_front();
}

std::size_t Capture::chunkOf(std::uint64_t line) const
{
    // The first chunk starting after line, less one: the chunk holding it. The line must not be
    // before the first chunk's firstLine.
    const auto after = std::upper_bound(
        chunks_.begin(), chunks_.end(), line,
        [](std::uint64_t wanted, const Chunk& chunk) { return wanted < chunk.firstLine; });
    return static_cast<std::size_t>(after - chunks_.begin()) - 1;
}

std::int64_t Capture::timeOf(std::uint64_t line) const
{
    const Chunk& chunk = chunks_[chunkOf(line)];
    return chunk.timeBase + chunk.times[line - chunk.firstLine];
}

std::uint64_t Capture::lineAtTime(std::int64_t timeMs) const
{
    // The first chunk whose last line arrived at timeMs or later, then the line within it.
    const auto chunk = std::partition_point(chunks_.begin(), chunks_.end(), [&](const Chunk& c) {
        // Never empty: each chunk gets its first line's time as soon as it starts.
        return c.timeBase + c.times.back() < timeMs;
    });
    if (chunk == chunks_.end()) return endLine_;
    const std::int64_t after = timeMs - chunk->timeBase;
    // With timeBase 1000, times {0, 5, 5, 9} and timeMs 1005, after is 5 and lower_bound finds
    // index 1, the first line at 1005.
    const auto at = after <= 0 ? chunk->times.begin()
                               : std::lower_bound(chunk->times.begin(), chunk->times.end(),
                                                  static_cast<std::uint32_t>(after));
    const std::uint64_t line =
        chunk->firstLine + static_cast<std::uint64_t>(at - chunk->times.begin());
    // The first chunk may still hold lines already dropped; the answer is never one of them.
    return std::max(line, firstLine_);
}

SeriesSummary Capture::summarize(std::size_t series, std::uint64_t beginLine,
                                 std::uint64_t endLine) const
{
    SeriesSummary summary;
    // Clamped to the lines held; an empty range or an unknown series gives the default summary.
    beginLine = std::max(beginLine, firstLine_);
    endLine = std::min(endLine, endLine_);
    if (beginLine >= endLine || series >= names_.size()) return summary;

    Range range;
    for (std::size_t c = chunkOf(beginLine); c < chunks_.size(); ++c) {
        const Chunk& chunk = chunks_[c];
        if (chunk.firstLine >= endLine) break;
        // A chunk whose lines never had this series has no column for it.
        if (series >= chunk.columns.size()) continue;
        const Column& column = chunk.columns[series];
        const std::size_t from = beginLine > chunk.firstLine ? beginLine - chunk.firstLine : 0;
        const std::size_t to = std::min<std::uint64_t>(endLine, chunk.endLine()) - chunk.firstLine;
        const auto [first, last] = column.samplesOf(from, to);
        if (first == last) continue;
        if (summary.count == 0) {
            summary.first = column.values[first];
            summary.firstLine = chunk.firstLine + column.lineOf(first);
        }
        summary.count += last - first;
        summary.last = column.values[last - 1];
        summary.lastLine = chunk.firstLine + column.lineOf(last - 1);
        // Whole blocks contribute their stored ranges, so a long span costs little more than a
        // short one.
        range.take(column.rangeOf(first, last));
    }
    summary.min = range.min;
    summary.max = range.max;
    return summary;
}

void Capture::forEachLine(const LineVisitor& visit) const
{
    // Indexed by series; a null entry means the series has no value on that line. The pointers
    // lead into numbers and hold only during each visit call.
    std::vector<const PrintedNumber*> row(names_.size());
    std::vector<PrintedNumber> numbers(names_.size());
    for (const Chunk& chunk : chunks_) {
        // Each series' next sample in this chunk.
        std::vector<std::size_t> next(chunk.columns.size());
        const std::size_t from = firstLine_ > chunk.firstLine ? firstLine_ - chunk.firstLine : 0;
        for (std::size_t s = 0; s < chunk.columns.size(); ++s)
            next[s] = chunk.columns[s].samplesOf(from, from).first;
        for (std::size_t line = from; line < chunk.times.size(); ++line) {
            std::fill(row.begin(), row.end(), nullptr);
            for (std::size_t s = 0; s < chunk.columns.size(); ++s) {
                const Column& column = chunk.columns[s];
                if (next[s] >= column.values.size() || column.lineOf(next[s]) != line) continue;
                numbers[s] = {column.values[next[s]], column.formats[next[s]]};
                row[s] = &numbers[s];
                ++next[s];
            }
            visit(chunk.firstLine + line, chunk.timeBase + chunk.times[line], row);
        }
    }
}

std::uint64_t Capture::samplesHeld() const
{
    std::uint64_t held = 0;
    for (const Chunk& chunk : chunks_) {
        const std::size_t from = firstLine_ > chunk.firstLine ? firstLine_ - chunk.firstLine : 0;
        for (const Column& column : chunk.columns) {
            // Counts only samples from firstLine_ on, not those of dropped lines still in the
            // front chunk.
            const auto [first, last] = column.samplesOf(from, chunk.times.size());
            held += last - first;
        }
    }
    return held;
}

std::size_t Capture::memoryBytes() const
{
    std::size_t bytes = 0;
    for (const Chunk& chunk : chunks_) {
        // The deque's own bookkeeping for the chunks is not counted.
        bytes += sizeof(Chunk) + bytesOf(chunk.times) + bytesOf(chunk.columns);
        for (const Column& column : chunk.columns)
            bytes += bytesOf(column.values) + bytesOf(column.formats) + bytesOf(column.lines) +
                     bytesOf(column.blocks);
    }
    return bytes;
}

} // namespace velmora::plot
