// What a device prints, read for the plot: the bytes fed in packets cut where the input's first
// byte says, and whole. Properties: the capture does not depend on where the packets were cut
// (the same lines, series, values and CSV); each value the CSV gives reads back as the value
// captured; the plot's section of the settings file reads back as it was written.

#include "fuzz/property.h"
#include "plot/csv_export.h"
#include "plot/number_text.h"
#include "plot/plot_feed.h"
#include "plot/plot_settings.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace {

using namespace velmora;
using fuzz::require;

std::string csvOf(const plot::Capture& capture)
{
    std::string csv;
    plot::writeCsv(capture, [&](std::string_view piece) { csv += piece; });
    return csv;
}

void checkPrintedValuesReadBack(const plot::Capture& capture)
{
    capture.forEachLine(
        [](std::uint64_t, std::int64_t, std::span<const plot::PrintedNumber* const> values) {
            char text[plot::kPrintedNumberCapacity];
            for (const plot::PrintedNumber* value : values) {
                if (value == nullptr) continue;
                const std::size_t length = plot::printNumber(*value, text);
                const auto back = plot::readNumber(std::string_view(text, length));
                require(back.has_value(), "a printed value is no number");
                require(std::isnan(back->value)
                            ? std::isnan(value->value)
                            : back->value == value->value &&
                                  std::signbit(back->value) == std::signbit(value->value),
                        "a printed value reads back as another");
            }
        });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const std::size_t step = data[0] % 17 + 1;
    const std::span<const std::uint8_t> bytes(data + 1, size - 1);

    plot::PlotFeed whole(1000);
    whole.clear(0);
    whole.receive(bytes, 5);
    plot::PlotFeed cut(1000);
    cut.clear(0);
    for (std::size_t at = 0; at < bytes.size(); at += step)
        cut.receive(bytes.subspan(at, std::min(step, bytes.size() - at)), 5);

    const plot::Capture& a = whole.capture();
    const plot::Capture& b = cut.capture();
    require(a.linesAdded() == b.linesAdded() && a.linesSkipped() == b.linesSkipped(),
            "cutting the packets elsewhere changes the lines");
    require(a.samplesHeld() == b.samplesHeld() && a.seriesCount() == b.seriesCount(),
            "cutting the packets elsewhere changes the samples");
    require(csvOf(a) == csvOf(b), "cutting the packets elsewhere changes the CSV");
    require(a.seriesCount() <= plot::Capture::kMostSeries, "more series than the plot takes");
    checkPrintedValuesReadBack(a);

    const std::string_view section(reinterpret_cast<const char*>(bytes.data()),
                                   std::min<std::size_t>(bytes.size(), 255));
    const plot::PlotSettings settings = plot::decodePlotSettings(section);
    const std::string encoded = plot::encodePlotSettings(settings);
    require(encoded.size() <= 255, "the plot's section outgrows its length byte");
    require(plot::decodePlotSettings(encoded) == settings, "the plot's section reads back changed");
    return 0;
}
