#include "rx/receive_line.h"

#include "text/utf8.h"

namespace velmora::rx {

namespace {
constexpr char kHexDigits[] = "0123456789ABCDEF";
}

std::string ReceiveLine(std::span<const std::uint8_t> packet, DisplayMode mode,
                        std::string_view timeStampPrefix)
{
    std::string body;
    if (mode == DisplayMode::Hex) {
        body.reserve(packet.size() * 3);
        for (const std::uint8_t byte : packet) {
            body += kHexDigits[byte >> 4];
            body += kHexDigits[byte & 0x0F];
            body += ' ';
        }
    } else {
        body.reserve(packet.size() + 8);
        for (const std::uint8_t byte : packet) {
            switch (byte) {
            case '\r':
                body += "\r\n";
                break;
            case '\n':
                break;
            case 0:
                body += "<NULL>";
                break;
            default:
                body += static_cast<char>(byte);
            }
        }
    }
    if (body.empty()) return body;

    // The window ends every entry with its own line break: drop the one the packet brought, and
    // the pairs' separator; a device that ends its lines with LF alone loses nothing.
    if (mode == DisplayMode::Hex || body.ends_with("\r\n")) body.pop_back();

    std::string line;
    line.reserve(timeStampPrefix.size() + body.size());
    line += timeStampPrefix;
    line += body;
    return line;
}

forms::LineEncoding ReceiveLineEncoding(std::span<const std::uint8_t> packet, DisplayMode mode)
{
    const std::string_view bytes(reinterpret_cast<const char*>(packet.data()), packet.size());
    return mode == DisplayMode::Ascii && text::isUtf8Text(bytes) ? forms::LineEncoding::Utf8
                                                                 : forms::LineEncoding::Windows1251;
}

} // namespace velmora::rx
