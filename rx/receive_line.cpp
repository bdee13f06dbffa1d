#include "rx/receive_line.h"

#include "text/utf8.h"

#include <algorithm>
#include <memory>

namespace velmora::rx {

namespace {
constexpr char kHexDigits[] = "0123456789ABCDEF";
}

std::string ReceiveLine(std::span<const std::uint8_t> packet, DisplayMode mode,
                        std::string_view timeStampPrefix)
{
    if (mode == DisplayMode::Hex) {
        // Written in place, straight behind the prefix: the hex view turns every byte into
        // three characters, and a stream of them is the most the log ever takes.
        if (packet.empty()) return {};
        std::string line(timeStampPrefix.size() + packet.size() * 3 - 1, ' ');
        timeStampPrefix.copy(line.data(), timeStampPrefix.size());
        char* out = line.data() + timeStampPrefix.size();
        for (const std::uint8_t byte : packet) {
            out[0] = kHexDigits[byte >> 4];
            out[1] = kHexDigits[byte & 0x0F];
            out += 3;
        }
        return line;
    }

    // Runs of ordinary bytes are copied whole; only CR, LF and NUL are rendered one by one.
    std::string line;
    line.reserve(timeStampPrefix.size() + packet.size() + packet.size() / 8 + 8);
    line += timeStampPrefix;
    const auto special = [](std::uint8_t byte) {
        return byte == '\r' || byte == '\n' || byte == 0;
    };
    for (auto at = packet.begin(); at != packet.end();) {
        const auto runEnd = std::find_if(at, packet.end(), special);
        line.append(reinterpret_cast<const char*>(std::to_address(at)),
                    static_cast<std::size_t>(runEnd - at));
        if (runEnd == packet.end()) break;
        if (*runEnd == '\r') line += "\r\n";
        if (*runEnd == 0) line += "<NULL>"; // and LF adds nothing
        at = runEnd + 1;
    }
    if (line.size() == timeStampPrefix.size()) return {};

    // The window ends every entry with its own line break: drop the one the packet brought, and
    // the pairs' separator; a device that ends its lines with LF alone loses nothing. (A line
    // feed here is always the second half of a rendered CR.)
    if (line.back() == '\n') line.pop_back();
    return line;
}

forms::LineEncoding ReceiveLineEncoding(std::span<const std::uint8_t> packet, DisplayMode mode)
{
    const std::string_view bytes(reinterpret_cast<const char*>(packet.data()), packet.size());
    return mode == DisplayMode::Ascii && text::isCutUtf8Text(bytes)
               ? forms::LineEncoding::Utf8
               : forms::LineEncoding::Windows1251;
}

} // namespace velmora::rx
