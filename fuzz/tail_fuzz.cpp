// The tail as it goes out behind a command: its checksum templates expanded over the command,
// then its "$XX" escapes turned into bytes. An input is the command, a line feed, and the
// tail; both display modes are tried. Properties: the expansion and the checksums agree with
// the templates' definitions, the command's bytes go out untouched, and nothing of the tail is
// lost or cut off.

#include "fuzz/property.h"
#include "tx/checksum.h"
#include "tx/frame_encoding.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace velmora;
using namespace velmora::tx;
using fuzz::require;

// A template's value from its definition: a sum, an exclusive or, or FF less the sum, of the
// command's bytes from byte 0, 1 or 2 on.
std::uint8_t definedValue(std::size_t templateIndex, const std::vector<std::uint8_t>& bytes)
{
    unsigned sum = 0;
    unsigned exclusiveOr = 0;
    for (std::size_t i = templateIndex % 3; i < bytes.size(); ++i) {
        sum += bytes[i];
        exclusiveOr ^= bytes[i];
    }
    const unsigned values[] = {sum & 0xFF, exclusiveOr, 0xFF - (sum & 0xFF)};
    return static_cast<std::uint8_t>(values[templateIndex / 3]);
}

std::string hexPair(std::uint8_t value)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    return {kDigits[value >> 4], kDigits[value & 0x0F]};
}

// The tail with its templates replaced, found by a plain left-to-right scan.
std::string expandedByDefinition(std::string_view tail, const std::vector<std::uint8_t>& bytes)
{
    std::string expanded;
    for (std::size_t i = 0; i < tail.size();) {
        std::size_t matched = kChecksumTemplates.size();
        for (std::size_t t = 0; t < kChecksumTemplates.size(); ++t) {
            if (tail.substr(i).starts_with(kChecksumTemplates[t])) {
                matched = t;
                break;
            }
        }
        if (matched == kChecksumTemplates.size()) {
            expanded += tail[i++];
        } else {
            expanded += hexPair(definedValue(matched, bytes));
            i += kChecksumTemplates[matched].size();
        }
    }
    return expanded;
}

void checkMode(std::string_view command, std::string_view tail, DisplayMode mode)
{
    const std::vector<std::uint8_t> summed = checksumInput(command, mode);
    if (mode == DisplayMode::Ascii) {
        require(summed == std::vector<std::uint8_t>(command.begin(), command.end()),
                "an ASCII checksum does not cover exactly the command's characters");
    } else {
        // The pairs of the grid, the lone digit at the end left out.
        std::vector<std::uint8_t> pairs;
        for (std::size_t i = 0; i + 1 < command.size(); i += 3)
            pairs.push_back(static_cast<std::uint8_t>(fuzz::digitValue(command[i]) * 16 +
                                                      fuzz::digitValue(command[i + 1])));
        require(summed == pairs, "a HEX checksum does not cover the command's whole pairs");
    }
    for (std::size_t t = 0; t < kChecksumTemplates.size(); ++t)
        require(CalcCsum(kChecksumTemplates[t], command, mode) == definedValue(t, summed),
                "a checksum differs from its template's definition");

    const std::string expanded = ConvAddStr(tail, command, mode);
    require(expanded == expandedByDefinition(tail, summed),
            "the tail's templates are not each replaced by their value");
    if (mode == DisplayMode::Hex) return; // the HEX frame has a target of its own

    // ASCII: the command as it is, then one byte for each "$XX" escape or other character.
    const Frame frame = EncodeFrame(command, expanded, mode);
    std::vector<std::uint8_t> expected(command.begin(), command.end());
    for (std::size_t i = 0; i < expanded.size();) {
        if (expanded[i] != '$') {
            expected.push_back(static_cast<std::uint8_t>(expanded[i++]));
            continue;
        }
        const char high = i + 1 < expanded.size() ? expanded[i + 1] : '0';
        const char low = i + 2 < expanded.size() ? expanded[i + 2] : '0';
        expected.push_back(
            static_cast<std::uint8_t>(fuzz::digitValue(high) * 16 + fuzz::digitValue(low)));
        i += 3;
    }
    require(frame.bytes == expected, "the frame is not the command and the tail's bytes");
    require(frame.logText == std::string(frame.bytes.begin(), frame.bytes.end()),
            "the transmit log shows other characters than went out");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\n');
    const std::string_view command = split == std::string_view::npos ? "" : input.substr(0, split);
    const std::string_view tail = split == std::string_view::npos ? input : input.substr(split + 1);
    checkMode(command, tail, DisplayMode::Ascii);
    checkMode(command, tail, DisplayMode::Hex);
    return 0;
}
