/*
 * Turns a capture into CSV text, gathering rows in one string and passing it to the caller's write
 * each time it reaches kPiece bytes, then once more for the rest. The header is built from the
 * series names. Each row comes from forEachLine: the time since the capture's origin, then each
 * series' number printed back in its recorded format, or an empty field.
 */
#include "plot/csv_export.h"

#include "plot/number_text.h"

#include <array>
#include <charconv>
#include <string>

namespace velmora::plot {

namespace {

constexpr std::size_t kPiece = 64 * 1024;

void appendField(std::string& out, std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

// Milliseconds as seconds with three decimals, exactly ("-0.005", "12.345").
void appendSeconds(std::string& out, std::int64_t ms)
{
    if (ms < 0) {
        out += '-';
        ms = -ms;
    }
    std::array<char, 24> digits{};
    auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), ms / 1000);
    (void)error;
    out.append(digits.data(), end);
    // For example, ms 12345 gives "12", then the fraction 345 as '3', '4' and '5'; ms -5 gives
    // "-", then "0", then ".005".
    const auto fraction = static_cast<int>(ms % 1000);
    out += '.';
    out += static_cast<char>('0' + fraction / 100);
    out += static_cast<char>('0' + fraction / 10 % 10);
    out += static_cast<char>('0' + fraction % 10);
}

} // namespace

void writeCsv(const Capture& capture, const std::function<void(std::string_view)>& write)
{
    std::string out;
    out.reserve(kPiece + 4096);
    out += kCsvTimeColumn;
    for (std::size_t s = 0; s < capture.seriesCount(); ++s) {
        out += ',';
        appendField(out, capture.seriesName(s));
    }
    out += '\n';

    std::array<char, kPrintedNumberCapacity> number{};
    capture.forEachLine(
        [&](std::uint64_t, std::int64_t timeMs, std::span<const PrintedNumber* const> values) {
            appendSeconds(out, timeMs - capture.originMs());
            for (const PrintedNumber* value : values) {
                out += ',';
                if (value != nullptr) out.append(number.data(), printNumber(*value, number.data()));
            }
            out += '\n';
            // Pieces are cut only between rows, so each piece ends with a line end. The reserve
            // above leaves room for the row that crosses kPiece.
            if (out.size() >= kPiece) {
                write(out);
                out.clear();
            }
        });
    if (!out.empty()) write(out);
}

} // namespace velmora::plot
