// The log line of a received packet, in both display modes, with and without a time stamp.
// Properties: no received character is lost (each is shown, a NUL as "<NULL>"; only LFs, which
// the window's own line breaks stand for, are left out); HEX lines read back as the packet; a line
// shown as UTF-8 is valid UTF-8 with a character beyond ASCII, and only such a line is.

#include "fuzz/property.h"
#include "rx/receive_line.h"
#include "text/utf8.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace velmora;
using fuzz::require;

constexpr std::string_view kStamp = "[12:34:56.789] ";
constexpr std::string_view kNull = "<NULL>";

using Counts = std::array<std::size_t, 256>;

template <typename Bytes> Counts countsOf(const Bytes& bytes)
{
    Counts counts{};
    for (const auto byte : bytes)
        ++counts[static_cast<unsigned char>(byte)];
    return counts;
}

void checkAscii(std::span<const std::uint8_t> packet, std::string_view prefix)
{
    const std::string line = rx::ReceiveLine(packet, log::DisplayMode::Ascii, prefix);
    const Counts received = countsOf(packet);
    if (received['\n'] == packet.size()) {
        require(line.empty(), "a packet of line feeds alone makes a line");
        return;
    }
    require(line.starts_with(prefix), "the time stamp does not lead the line");
    const std::string_view body = std::string_view(line).substr(prefix.size());

    // Every byte but LF, CR and NUL is shown as itself, once.
    const Counts shown = countsOf(body);
    const Counts inNull = countsOf(kNull);
    for (unsigned byte = 1; byte < 256; ++byte) {
        if (byte == '\n' || byte == '\r') continue;
        require(shown[byte] == received[byte] + received[0] * inNull[byte],
                "a received character is lost or added");
    }
    // Shown as UTF-8 exactly when the line is UTF-8 text; its body is the packet's bytes with
    // only ASCII changed, so the line is UTF-8 text just when the packet is.
    const bool utf8 =
        rx::ReceiveLineEncoding(packet, log::DisplayMode::Ascii) == forms::LineEncoding::Utf8;
    require(utf8 == text::isUtf8Text(body), "a line is shown in the wrong encoding");
    require(rx::ReceiveLineEncoding(packet, log::DisplayMode::Hex) ==
                forms::LineEncoding::Windows1251,
            "a HEX line is not plain digits");

    // Each CR starts a new line of the log; the window ends the last one itself.
    const std::size_t returns = received['\r'];
    require(shown['\r'] == returns, "a carriage return is lost or added");
    const bool endsOnReturn = body.ends_with('\r');
    require(shown['\n'] == returns - (endsOnReturn ? 1 : 0),
            "a carriage return does not start a new line");
}

void checkHex(std::span<const std::uint8_t> packet, std::string_view prefix)
{
    const std::string line = rx::ReceiveLine(packet, log::DisplayMode::Hex, prefix);
    if (packet.empty()) {
        require(line.empty(), "an empty packet makes a line");
        return;
    }
    require(line.starts_with(prefix), "the time stamp does not lead the line");
    const std::string_view body = std::string_view(line).substr(prefix.size());
    require(body.size() == packet.size() * 3 - 1, "a HEX line has pairs missing or extra");
    for (std::size_t i = 0; i < packet.size(); ++i) {
        const std::string_view pair = body.substr(3 * i, 2);
        auto value = [](char digit) { return digit <= '9' ? digit - '0' : digit - 'A' + 10; };
        require(value(pair[0]) * 16 + value(pair[1]) == packet[i],
                "a HEX pair is not the byte received");
        if (3 * i + 2 < body.size()) require(body[3 * i + 2] == ' ', "pairs are not spaced");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> packet(data, size);
    for (const std::string_view prefix : {std::string_view(), kStamp}) {
        checkAscii(packet, prefix);
        checkHex(packet, prefix);
    }
    return 0;
}
