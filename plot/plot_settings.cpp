/*
 * Turns PlotSettings into the byte layout below and back again. Writer appends little-endian
 * integers and raw text to a growing string. Reader walks the same layout with a cursor. Decoding
 * checks has() before each group of fields, so content that is cut short stops at a field boundary
 * and leaves every later field at its default. Decoding also pulls values that are out of range
 * back into range.
 */
#include "plot/plot_settings.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

namespace velmora::plot {

// The section's content, integers little-endian:
//   offset size
//        0   16  left, top, width, height, signed
//       16    1  choices: bit 0 sample numbers on X, bit 1 the whole capture, bit 2 fixed Y
//       17    4  the rolling window in milliseconds
//       21    4  the rolling window in samples
//       25    8  fixed Y from, a double          33  8  fixed Y to
//       41    4  the most lines held
//       45    1  the prefix's length, then its bytes (at most 64)
//       then 1  the number of colours, then 3 bytes each (red, green, blue)
// A later version appends its fields after these.

namespace {

constexpr std::uint8_t kSampleNumbers = 1;
constexpr std::uint8_t kShowAll = 2;
constexpr std::uint8_t kFixedY = 4;

class Writer
{
public:
    void u8(std::uint8_t value) { bytes_ += static_cast<char>(value); }
    void u32(std::uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            u8(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    void u64(std::uint64_t value)
    {
        u32(static_cast<std::uint32_t>(value));
        u32(static_cast<std::uint32_t>(value >> 32));
    }
    void text(std::string_view text) { bytes_ += text; }
    // Hands over the buffer and leaves the writer empty, so it is called once, at the end.
    std::string bytes() { return std::move(bytes_); }

private:
    std::string bytes_;
};

class Reader
{
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    // Decode calls this for a whole group before reading it, which keeps at_ within the content;
    // u8 itself checks nothing.
    bool has(std::size_t count) const { return bytes_.size() - at_ >= count; }
    std::uint8_t u8() { return static_cast<std::uint8_t>(bytes_[at_++]); }
    std::uint32_t u32()
    {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value |= std::uint32_t{u8()} << (8 * i);
        return value;
    }
    std::uint64_t u64()
    {
        const std::uint64_t low = u32();
        return low | std::uint64_t{u32()} << 32;
    }
    std::string_view text(std::size_t count)
    {
        // Clamped to what remains, so a length larger than the rest of the content yields just the
        // rest.
        count = std::min(count, bytes_.size() - at_);
        const std::string_view text = bytes_.substr(at_, count);
        at_ += count;
        return text;
    }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

constexpr std::array<std::uint32_t, 12> kPalette = {
    0x1f77b4, 0xd62728, 0x2ca02c, 0xff7f0e, 0x9467bd, 0x8c564b,
    0xe377c2, 0x7f7f7f, 0xbcbd22, 0x17becf, 0x000080, 0x808000,
};

} // namespace

std::uint32_t defaultSeriesColor(std::size_t series)
{
    // The palette has twelve entries, so series 12 gets the first entry again and series 13 the
    // second.
    return kPalette[series % kPalette.size()];
}

std::uint32_t seriesColor(const PlotSettings& settings, std::size_t series)
{
    // A colour the user stored wins; series past the end of the stored list fall back to the
    // palette.
    return series < settings.colors.size() ? settings.colors[series] : defaultSeriesColor(series);
}

std::string encodePlotSettings(const PlotSettings& s)
{
    Writer out;
    // Signed values are stored as their two's-complement bits, so -5 is written as 0xFFFFFFFB and
    // read back as -5.
    for (const std::int32_t value : {s.left, s.top, s.width, s.height})
        out.u32(static_cast<std::uint32_t>(value));
    out.u8(static_cast<std::uint8_t>((s.xAxis == XAxis::SampleNumber ? kSampleNumbers : 0) |
                                     (s.showAll ? kShowAll : 0) | (s.fixedY ? kFixedY : 0)));
    out.u32(s.windowMs);
    out.u32(s.windowSamples);
    // The double's exact bits are stored, low half first; decode keeps them only if they form a
    // finite, rising range.
    out.u64(std::bit_cast<std::uint64_t>(s.yMin));
    out.u64(std::bit_cast<std::uint64_t>(s.yMax));
    out.u32(s.boundLines);
    // Only the first 64 bytes of the prefix are kept, so its length always fits the single byte in
    // front of it.
    const std::string_view prefix =
        std::string_view(s.prefix).substr(0, PlotSettings::kLongestPrefix);
    out.u8(static_cast<std::uint8_t>(prefix.size()));
    out.text(prefix);
    // At most 32 colours of 3 bytes each: with a full prefix the content is 45 + 1 + 64 + 1 + 96 =
    // 207 bytes.
    const std::size_t colors = std::min(s.colors.size(), PlotSettings::kMostColors);
    out.u8(static_cast<std::uint8_t>(colors));
    for (std::size_t i = 0; i < colors; ++i) {
        // Only the low 24 bits are stored, high byte first: 0x123456 becomes 0x12, 0x34, 0x56.
        out.u8(static_cast<std::uint8_t>(s.colors[i] >> 16));
        out.u8(static_cast<std::uint8_t>(s.colors[i] >> 8));
        out.u8(static_cast<std::uint8_t>(s.colors[i]));
    }
    return out.bytes();
}

PlotSettings decodePlotSettings(std::string_view content)
{
    PlotSettings s;
    Reader in(content);
    // Each early return keeps the defaults for every field after the point reached.
    if (!in.has(16)) return s;
    s.left = static_cast<std::int32_t>(in.u32());
    s.top = static_cast<std::int32_t>(in.u32());
    // A negative stored size becomes 0, which means the window was never placed.
    s.width = std::max(static_cast<std::int32_t>(in.u32()), 0);
    s.height = std::max(static_cast<std::int32_t>(in.u32()), 0);
    if (!in.has(1)) return s;
    const std::uint8_t choices = in.u8();
    s.xAxis = (choices & kSampleNumbers) != 0 ? XAxis::SampleNumber : XAxis::ArrivalTime;
    s.showAll = (choices & kShowAll) != 0;
    s.fixedY = (choices & kFixedY) != 0;
    if (!in.has(8)) return s;
    // A zero time window becomes 1 ms, and a sample window of 0 or 1 becomes 2.
    s.windowMs = std::max<std::uint32_t>(in.u32(), 1);
    s.windowSamples = std::max<std::uint32_t>(in.u32(), 2);
    if (!in.has(16)) return s;
    const double from = std::bit_cast<double>(in.u64());
    const double to = std::bit_cast<double>(in.u64());
    // The bounds are taken together or not at all: from 5 to 2 keeps the default 0 to 1, and so
    // does a NaN on either side.
    if (std::isfinite(from) && std::isfinite(to) && from < to) {
        s.yMin = from;
        s.yMax = to;
    }
    if (!in.has(4)) return s;
    // A stored 10 becomes 1000, and a stored 200,000,000 becomes 100,000,000.
    s.boundLines = std::clamp(in.u32(), PlotSettings::kLeastBound, PlotSettings::kMostBound);
    if (!in.has(1)) return s;
    const std::size_t prefixLength = std::min<std::size_t>(in.u8(), PlotSettings::kLongestPrefix);
    s.prefix = std::string(in.text(prefixLength));
    if (!in.has(1)) return s;
    const std::size_t colors = std::min<std::size_t>(in.u8(), PlotSettings::kMostColors);
    // A colour triplet that is cut short ends the list; the colours already read are kept.
    for (std::size_t i = 0; i < colors && in.has(3); ++i) {
        const std::uint32_t red = in.u8();
        const std::uint32_t green = in.u8();
        const std::uint32_t blue = in.u8();
        s.colors.push_back(red << 16 | green << 8 | blue);
    }
    return s;
}

} // namespace velmora::plot
