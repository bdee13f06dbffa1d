#include "tx/frame_encoding.h"

namespace velmora::tx {

namespace {

// The character at this position, or '0' (a digit worth 0) past the end: a '$' or a pair cut
// short by the end of the text never reads beyond it.
char digitAt(std::string_view text, std::size_t position)
{
    return position < text.size() ? text[position] : '0';
}

std::uint8_t pairAt(std::string_view text, std::size_t position)
{
    return static_cast<std::uint8_t>(HexToInt(digitAt(text, position)) * 16 +
                                     HexToInt(digitAt(text, position + 1)));
}

} // namespace

std::uint8_t HexToInt(char digit)
{
    if (digit >= '1' && digit <= '9') return static_cast<std::uint8_t>(digit - '0');
    if (digit >= 'A' && digit <= 'F') return static_cast<std::uint8_t>(digit - 'A' + 10);
    if (digit >= 'a' && digit <= 'f') return static_cast<std::uint8_t>(digit - 'a' + 10);
    return 0;
}

Frame EncodeFrame(std::string_view command, std::string_view expandedTail, DisplayMode mode)
{
    std::string text;
    text.reserve(command.size() + expandedTail.size());
    text.append(command);
    text.append(expandedTail);

    Frame frame;
    frame.bytes.reserve(text.size());
    if (mode == DisplayMode::Hex) {
        for (std::size_t i = 0; i < text.size(); i += 3) {
            frame.bytes.push_back(pairAt(text, i));
        }
        frame.logText = std::move(text);
        return frame;
    }

    // A '$' in the command is an ordinary character; in the tail it always starts an escape,
    // whatever follows it. A '$' that ends the tail has no digits and gives the byte 0x00,
    // as a missing digit reads 0 everywhere else.
    for (std::size_t i = 0; i < text.size();) {
        std::uint8_t byte = 0;
        if (text[i] == '$' && i >= command.size()) {
            byte = pairAt(text, i + 1);
            i += 3;
        } else {
            byte = static_cast<std::uint8_t>(text[i]);
            i += 1;
        }
        frame.bytes.push_back(byte);
        frame.logText.push_back(static_cast<char>(byte));
    }
    return frame;
}

} // namespace velmora::tx
