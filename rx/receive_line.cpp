#include "rx/receive_line.h"

#include "text/utf8.h"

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

    std::string body;
    {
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
    if (body.ends_with("\r\n")) body.pop_back();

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
